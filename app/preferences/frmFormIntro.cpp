#include "frmFormIntro.h"

#include "DialogLook.h"
#include "HelpCatalogue.h"
#include "Localizer.h"
#include "ProgramContext.h"
#include "WindowFrame.h"
#include "ZRDRegistry.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRectF>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr double twipsPerInch = 1440.0;

double twipsPerPixel(const QWidget &window)
{
    const QScreen *screen = ProgramContext::screenOf(&window);
    const double dpi = screen && screen->logicalDotsPerInch() > 0 ? screen->logicalDotsPerInch() : 96.0;
    return twipsPerInch / dpi;
}

// Each form's help topic is the one the main window's F1 opens for it.
frmFormIntro::Entry introductionEntry(qint32 viewKind, int titleString, int textString)
{
    return {viewKind, titleString, textString, HelpCatalogue::viewTopic(viewKind)};
}

const frmFormIntro::Entry entries[] = {
    introductionEntry(2, 630, 631),   introductionEntry(3, 632, 633),   introductionEntry(4, 634, 635),
    introductionEntry(5, 636, 637),   introductionEntry(8, 640, 641),   introductionEntry(23, 710, 711),
    introductionEntry(24, 712, 713),  introductionEntry(26, 714, 715),  introductionEntry(27, 716, 717),
    introductionEntry(28, 718, 719),  introductionEntry(29, 700, 701),
};

} // namespace

const frmFormIntro::Entry *frmFormIntro::entryFor(qint32 viewKind)
{
    for (const Entry &e : entries)
        if (e.viewKind == viewKind)
            return &e;
    return nullptr;
}

frmFormIntro::frmFormIntro(const QString &title, const QString &text, const Localizer &strings, ShowHelp showHelp,
                           QWidget *parent)
    : QDialog(parent), m_showHelp(std::move(showHelp))
{
    setObjectName(QStringLiteral("frmFormIntro"));
    // No close box: Begin ends it, and Escape, which leaves it without
    // going on to the form's work.
    mdlDialogLook::SetDialogFrame(this, mdlDialogLook::DialogFrame::FixedNoControlBox);
    setWindowTitle(ProgramContext::programTitle());
    setAutoFillBackground(true);
    QPalette yellow = palette();
    yellow.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xE1)); // &HE1FFFF
    mdlDialogLook::SetEnabledColour(yellow, QPalette::WindowText, Qt::black);
    setPalette(yellow);

    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    m_title->setTextFormat(Qt::PlainText);
    QFont titleFont = m_title->font();
    titleFont.setPointSizeF(14.25);
    titleFont.setBold(true);
    titleFont.setUnderline(true);
    m_title->setFont(titleFont);
    QPalette red = m_title->palette();
    mdlDialogLook::SetEnabledColour(red, QPalette::WindowText, QColor(0xFF, 0, 0));
    m_title->setPalette(red);

    // Plain text: an ampersand shows as itself and underlines nothing.
    m_info = new QLabel(text, this);
    m_info->setObjectName(QStringLiteral("lblInfo"));
    m_info->setTextFormat(Qt::PlainText);
    m_info->setWordWrap(true);
    m_info->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    QFont infoFont = m_info->font();
    infoFont.setPointSizeF(9.75);
    m_info->setFont(infoFont);
    // The designed 7455 x 3975 twips, so that the window keeps its designed
    // size whatever the length of the paragraph; the text wraps, and the
    // window grows rather than cut a long one.
    m_info->setFixedWidth(qRound(7455 / twipsPerPixel(*this)));
    m_info->setMinimumHeight(qRound(3975 / twipsPerPixel(*this)));

    m_show = new QCheckBox(strings.LoadString(643, QStringLiteral("Show this &window next time")), this);
    m_show->setChecked(true);
    m_help = new QPushButton(QStringLiteral("&Help"), this);
    m_help->setAutoDefault(false);
    m_begin = new QPushButton(strings.LoadString(642, QStringLiteral("&Begin")), this);
    m_begin->setAutoDefault(false);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_show);
    bottom->addStretch(1);
    bottom->addWidget(m_help);
    bottom->addWidget(m_begin);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    auto *indent = new QHBoxLayout;
    indent->addSpacing(qRound(240 / twipsPerPixel(*this)));
    indent->addWidget(m_info, 1);
    layout->addLayout(indent, 1);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_begin, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_help, &QPushButton::clicked, this, [this] {
        if (m_showHelp)
            m_showHelp(FORM_HELP_ID);
    });
}

void frmFormIntro::keyReleaseEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F1:
        m_help->click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return;
    default:
        QDialog::keyReleaseEvent(event);
    }
}

bool frmFormIntro::ShowFormIntroduction(qint32 viewKind, const Localizer &strings, ZRDRegistry &settings,
                                        ShowHelp showHelp, QWidget *owner)
{
    const Entry *entry = entryFor(viewKind);
    if (!entry)
        return true;
    float left = 0, top = 0, width = 0, height = 0;
    bool show = true;
    settings.GetFormIntroDetails(viewKind, left, top, width, height, show);
    if (!show)
        return true;
    const QString title = strings.LoadString(entry->titleString);
    QString text = strings.LoadString(entry->textString);
    if (text.isEmpty())
        return true;
    // The string table gives "<CR>" as a carriage return; a label breaks
    // lines only at a line feed.
    text.replace(QStringLiteral("<CR>"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');

    frmFormIntro window(title, text, strings, std::move(showHelp), owner);
    window.FORM_HELP_ID = qint16(entry->helpTopic);
    window.adjustSize();
    // The client area is placed and stored, never the frame: a window not
    // yet shown does not know its frame, and some window managers place a
    // new window's client area where its frame was asked for, so a frame
    // position would move the window by its title bar at each showing.
    const double tpp = twipsPerPixel(window);
    placeWindow(window, QRectF(left / tpp, top / tpp, 0, 0), false, window.size());
    // Begin and Enter accept; Escape rejects.
    const bool begun = window.exec() == QDialog::Accepted;

    const QRect where = window.geometry();
    settings.SetFormIntroDetails(viewKind, float(where.x() * tpp), float(where.y() * tpp),
                                 float(where.width() * tpp), float(where.height() * tpp),
                                 window.showCheck()->isChecked());
    return begun;
}
