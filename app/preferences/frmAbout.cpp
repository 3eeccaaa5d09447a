/*
 * Builds the about window in code and runs its two live parts, the links and the system facts. The
 * link labels have no click handling of their own: the dialog filters their events, marks the one
 * under the pointer bold and passes its address to the opener given at construction. Moves over
 * the rest of the window clear the bold again. The system facts are gathered afresh at each press
 * and go to the caller's ShowText or, without one, to a message box.
 */
#include "frmAbout.h"

#include "DialogLook.h"
#include "ProgramContext.h"
#include "WaitCursor.h"
#include "ZRDRegistry.h"
#include "mdlKDFMiscShell.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QSysInfo>
#include <QVBoxLayout>

namespace {

const QString programVersion = QStringLiteral("2.3.2");

// Plain text is set outright because a label otherwise guesses the format, and a text that looks
// like HTML, such as an address read from the settings, would be rendered as markup.
QLabel *plainLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(8.25);
    label->setFont(f);
    return label;
}

QFrame *rule()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    QPalette p = line->palette();
    p.setColor(QPalette::WindowText, QColor(0x40, 0x40, 0x40));
    line->setPalette(p);
    return line;
}

} // namespace

frmAbout::frmAbout(ZRDRegistry &settings, OpenAddress openAddress, ShowText showText, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_open(std::move(openAddress))
    , m_show(std::move(showText))
{
    const QString title = ProgramContext::programTitle();
    setWindowTitle(QStringLiteral("About ") + title + QStringLiteral("..."));
    mdlDialogLook::SetDialogFrame(this, mdlDialogLook::DialogFrame::Fixed);
    // Without tracking, moves arrive only while a button is held, and mouseMoveEvent could not
    // clear the bold when the pointer leaves a link.
    setMouseTracking(true);

    auto *panel = new QFrame;
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setMinimumSize(81, 125);
    auto *panelLayout = new QVBoxLayout(panel);
    auto *icon = new QLabel;
    icon->setPixmap(QPixmap(ZRDRegistry::builtInPicture(QStringLiteral("ZRD.png"))).scaled(
        64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    icon->setAlignment(Qt::AlignCenter);
    panelLayout->addWidget(icon);

    m_title = plainLabel(title + QChar(174) + QStringLiteral(" for the Linux desktop"));
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_version = plainLabel(QStringLiteral("Version ") + programVersion + QStringLiteral("\nDovecrest Software"));
    auto *description = plainLabel(QStringLiteral(
        "A workbench for studying stocks: a library of companies with their yearly and quarterly figures and "
        "prices, studied on a growth graph, an analysis, a report, a check list, comparison, portfolio guide and "
        "review forms."));
    description->setWordWrap(true);
    auto *publisher = plainLabel(QStringLiteral("Dovecrest Software\nsupport@dovecrest.example"));
    auto *organisation = plainLabel(QStringLiteral("TARN\nThe investors' organisation\nwww.tarn.example"));
    auto *organisationPhone = plainLabel(QStringLiteral("Member services:\n555-0100"));
    auto *supportLabel = plainLabel(QStringLiteral("Support:"));
    auto *webLabel = plainLabel(QStringLiteral(" Web and:"));
    supportLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    webLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The stored addresses themselves are the captions. Both labels must exist before the loop
    // below installs the filter, because the filter touches both whichever one the event is for.
    m_email = plainLabel(m_settings.DovecrestSupportURL());
    m_web = plainLabel(m_settings.DovecrestURL());
    for (QLabel *link : {m_email, m_web}) {
        QFont f = link->font();
        f.setUnderline(true);
        link->setFont(f);
        QPalette p = link->palette();
        mdlDialogLook::SetEnabledColour(p, QPalette::WindowText, Qt::blue);
        link->setPalette(p);
        link->setCursor(Qt::PointingHandCursor);
        link->setMouseTracking(true);
        // Lets Tab reach the link; a label takes no focus by default, and the filter's Space and
        // Return would then never arrive.
        link->setFocusPolicy(Qt::TabFocus);
        link->installEventFilter(this);
    }
    m_ok = new QPushButton(QStringLiteral("OK"));
    m_ok->setDefault(true);
    m_sysInfo = new QPushButton(QStringLiteral("&System Info..."));
    // Keeps OK the default button even while this one has the focus.
    m_sysInfo->setAutoDefault(false);

    // Four columns: the picture panel and the support captions share column 0, and the rules span
    // all four. The buttons span rows 3 and 4, so they sit at the bottom beside the organisation's
    // address and phone.
    auto *grid = new QGridLayout(this);
    auto *head = new QVBoxLayout;
    head->addWidget(m_title);
    head->addWidget(m_version);
    head->addStretch(1);
    grid->addWidget(panel, 0, 0);
    grid->addLayout(head, 0, 1, 1, 3);
    grid->addWidget(description, 1, 0, 1, 4);
    grid->addWidget(rule(), 2, 0, 1, 4);
    grid->addWidget(publisher, 3, 0, 1, 2, Qt::AlignTop);
    grid->addWidget(organisation, 3, 2, Qt::AlignTop);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_sysInfo);
    grid->addLayout(buttons, 3, 3, 2, 1, Qt::AlignBottom);
    grid->addWidget(organisationPhone, 4, 2, Qt::AlignTop);
    grid->addWidget(rule(), 5, 0, 1, 4);
    grid->addWidget(supportLabel, 6, 0);
    grid->addWidget(m_email, 6, 1, 1, 3);
    grid->addWidget(webLabel, 7, 0);
    grid->addWidget(m_web, 7, 1, 1, 3);
    grid->setColumnStretch(2, 1);
    // 6105 x 5685 twips as designed.
    setMinimumSize(407, 300);
    // The standard colours, then blue links.
    ProgramContext::ApplyFormColors(this, false);
    for (QLabel *link : {m_email, m_web}) {
        QPalette p = link->palette();
        mdlDialogLook::SetEnabledColour(p, QPalette::WindowText, Qt::blue);
        link->setPalette(p);
    }

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_sysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
}

// Leaves early when nothing changes, since this runs at every pointer move and setting a font
// makes the label lay out and paint again.
void frmAbout::setBold(QLabel *label, bool bold)
{
    QFont f = label->font();
    if (f.bold() == bold)
        return;
    f.setBold(bold);
    label->setFont(f);
}

// Sees the events of the two links before the labels do. For any other sender the cast gives null
// or another label, neither matches, and the event takes its normal way.
bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    auto *link = qobject_cast<QLabel *>(watched);
    if (link == m_email || link == m_web) {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
            // Both labels are set each time, so going straight from one link to the other leaves
            // only the new one bold.
            setBold(m_email, link == m_email);
            setBold(m_web, link == m_web);
            // Taken here: the window's own move would clear the bold again.
            return event->type() == QEvent::MouseMove;
        } else if (event->type() == QEvent::MouseButtonRelease
                   || (event->type() == QEvent::KeyPress
                       && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space
                           || static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return))) {
            WaitCursor wait;
            // Read from the settings at the click, not from the caption, so an address changed
            // while the window is open is the one used.
            const QString address = link == m_email ? m_settings.DovecrestSupportURL() : m_settings.DovecrestURL();
            if (m_open)
                m_open(address);
            // The event ends here. A Return passed on would reach the dialog, press the default OK
            // and close the window.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::mouseMoveEvent(QMouseEvent *event)
{
    setBold(m_email, false);
    setBold(m_web, false);
    QDialog::mouseMoveEvent(event);
}

QString frmAbout::SystemFacts()
{
    QStringList lines;
    // Drops a fact with a blank value together with its label. The trim matters for the kernel
    // line: with type and version both empty its value is still one space, which counts as blank.
    auto add = [&lines](const char *label, const QString &value) {
        if (!value.trimmed().isEmpty())
            lines << QString::fromLatin1(label) + QStringLiteral(": ") + value;
    };
    add("Operating system", QSysInfo::prettyProductName());
    add("Kernel", QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion());
    add("Processor", QSysInfo::currentCpuArchitecture());
    // qVersion gives the Qt library running now, which can differ from the one the program was
    // built with.
    add("Qt", QString::fromLatin1(qVersion()));
    return lines.join(QLatin1Char('\n'));
}

void frmAbout::StartSysInfo()
{
    const QString facts = SystemFacts();
    const QString text = facts.isEmpty() ? QStringLiteral("System Information Is Unavailable At This Time") : facts;
    // The caller's ShowText gets the facts and the substitute sentence alike; only the message box
    // tells them apart, with type 64 for facts and 0 for the sentence.
    if (m_show)
        m_show(ProgramContext::programTitle(), text);
    else
        mdlKDFMisc::ShowMessageBox(this, text, facts.isEmpty() ? 0 : 64, ProgramContext::programTitle());
}
