/*
 * Shows one row of the Tip table at a time and remembers the place reached in the setting LastTip.
 * The constructor builds the window and ends by calling ShowNextTip, so creating the dialog
 * already moves LastTip on. The choice of tip sits in the static NextTip, which asks firstTipAbove
 * once or twice and changes nothing itself. SeedTips works apart from the window and fills an
 * empty table, without which the text stays blank.
 */
#include "frmTip.h"

#include "DialogLook.h"
#include "Localizer.h"
#include "ProgramContext.h"
#include "ZRDRegistry.h"
#include "mdlKDFMiscShell.h"
#include "zrdListing.h"
#include "ZRDDB.h"
#include "zrdLoader.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr qint32 tipHelpTopic = 21000;

// The ascending sort with a limit of one makes the query return the smallest TipID above floor:
// with tips 3, 7 and 9, a floor of 3 gives 7. The row and column counts are checked before the
// cells are read, and a failed read looks the same to the caller as no tip.
std::optional<std::pair<qint32, QString>> firstTipAbove(zrdLoader &loader, qint32 floor)
{
    ZRDListQuery query;
    query.table = ZRDListTable::Tip;
    query.columns = {QStringLiteral("TipID"), QStringLiteral("Tip")};
    query.conditions = {{QStringLiteral("TipID"), ZRDListOp::Greater, floor}};
    query.orderBy = {{QStringLiteral("TipID")}};
    query.intLimit = 1;
    ZRDListResult rows;
    if (!loader.Access_GetCompanies(query, rows) || rows.rowCount() < 1 || rows.columnCount() < 2)
        return std::nullopt;
    return std::make_pair(qint32(rows.columns[0].integer(0)), rows.columns[1].text(0));
}

} // namespace

// The loader and the settings are kept by reference and must outlive the dialog; strings is used
// only while the window is built.
frmTip::frmTip(zrdLoader &loader, const Localizer &strings, ZRDRegistry &settings, ShowHelp showHelp,
               QWidget *parent)
    : QDialog(parent), m_loader(loader), m_settings(settings), m_help(std::move(showHelp))
{
    setObjectName(QStringLiteral("frmTip"));
    mdlDialogLook::SetDialogFrame(this, mdlDialogLook::DialogFrame::Fixed);
    setWindowTitle(strings.LoadString(680, QStringLiteral("Tip of the Day")));
    ProgramContext::ApplyFormColors(this, false);

    // The white panel with the picture, the heading and the tip.
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Picture1"));
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    // The text colour is fixed together with the white background, or a theme with light text
    // would leave it unreadable.
    mdlDialogLook::SetEnabledColour(white, QPalette::WindowText, Qt::black);
    panel->setPalette(white);
    auto *picture = new QLabel(panel);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    picture->setAlignment(Qt::AlignTop);
    auto *heading = new QLabel(strings.LoadString(681, QStringLiteral("Did you know...")), panel);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    heading->setFont(bold);
    m_text = new QLabel(panel);
    m_text->setObjectName(QStringLiteral("lblTipText"));
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Plain text shows a tip holding < or & as it is stored instead of reading it as markup.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setMinimumSize(240, 140);
    auto *grid = new QGridLayout(panel);
    grid->addWidget(picture, 0, 0, 2, 1);
    grid->addWidget(heading, 0, 1);
    grid->addWidget(m_text, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);

    m_ok = new QPushButton(strings.LoadString(682, QStringLiteral("&OK")), this);
    m_ok->setDefault(true);
    m_next = new QPushButton(strings.LoadString(683, QStringLiteral("&Next Tip")), this);
    m_show = new QCheckBox(strings.LoadString(684, QStringLiteral("Show this &window the next time program starts")), this);
    m_show->setChecked(m_settings.ShowTipOfTheDay());

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_next);
    buttons->addStretch(1);
    auto *top = new QHBoxLayout;
    top->addWidget(panel, 1);
    top->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(m_show);
    // The layout holds the window at its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_next, &QPushButton::clicked, this, &frmTip::ShowNextTip);
    // Connected after setChecked above, so loading the stored state does not write it back.
    connect(m_show, &QCheckBox::toggled, this, [this](bool on) { m_settings.setShowTipOfTheDay(on); });

    ShowNextTip();
}

std::optional<std::pair<qint32, QString>> frmTip::NextTip(zrdLoader &loader, qint32 lastTip)
{
    // A negative LastTip (edited by hand) still never reaches tips at or below 0.
    if (auto tip = firstTipAbove(loader, qMax(lastTip, 0)))
        return tip;
    // Wraps round to the first tip. With lastTip at -5 both queries use floor 0, so this second
    // one makes a difference only for a positive lastTip.
    return firstTipAbove(loader, 0);
}

// With a single tip 5 and LastTip 5, the first search finds nothing and the second finds 5 again,
// so the same tip stays.
void frmTip::ShowNextTip()
{
    const auto tip = NextTip(m_loader, m_settings.LastTip());
    if (!tip)
        return;
    m_settings.setLastTip(tip->first);
    m_text->setText(tip->second);
}

void frmTip::keyReleaseEvent(QKeyEvent *event)
{
    // Without a help function F1 goes on to the base class like any other key.
    if (event->key() == Qt::Key_F1 && m_help) {
        m_help(tipHelpTopic);
        return;
    }
    QDialog::keyReleaseEvent(event);
}

bool frmTip::SeedTips(zrdLoader &loader)
{
    // The query has no conditions, so a row that is never shown, such as one with TipID 0, still
    // counts and prevents seeding.
    ZRDListQuery count;
    count.table = ZRDListTable::Tip;
    if (loader.Access_CountRows(count) > 0)
        return false;
    static const char *const tips[] = {
        "Right-click any item of a form and choose What's This? to read what it means.",
        "The check list walks a beginner through the figures a study needs, one section at a time.",
        "On the graph, drag a projection line to try another growth rate; the analysis follows it.",
        "Back up the database from the File menu before you update many companies at once.",
        "A comparison sets up to five studied companies side by side; the best value of each line is marked.",
        "The review worksheets keep a company's quarterly figures, so you can see whether growth holds.",
        "Press F1 in any window to open the help page written for it.",
    };
    // One commit for all the tips (a flush per row slowed a first start);
    // a tip that cannot be stored leaves none, to be seeded again.
    ZRDDBTransaction transaction(loader.database());
    bool stored = true;
    qint32 id = 1;
    // The insert stands left of &&, so it runs for each tip even after one has failed, and a
    // single failure keeps stored false. The ids follow the order of the array from 1.
    for (const char *tip : tips)
        stored = loader.Access_InsertRow(ZRDListTable::Tip, {QStringLiteral("TipID"), QStringLiteral("Tip")},
                                         {id++, QString::fromUtf8(tip)})
                 && stored;
    // With no transaction active there is nothing to commit or roll back, so the result is just
    // whether every insert succeeded.
    if (!transaction.isActive())
        return stored;
    if (!stored) {
        transaction.rollback();
        return false;
    }
    return transaction.commit();
}
