// Share split and reset judgment on a company of a test database: the view
// hands its copy back first, the company is rewritten and marked changed,
// and the views are reloaded; the split window's entry rules; the reset
// window's boxes per view.

#include "CompanyCommands.h"
#include "DocumentCommandTestSupport.h"
#include "ZRDClock.h"
#include "frmResetJudgment.h"
#include "frmShareSplit.h"

#include <QCheckBox>
#include <QLineEdit>

using P = DocumentPrompts;

namespace {

// A stored company and the commands that act on it. The host is declared before the commands
// because they are constructed with it.
struct CompanyFixture : DocumentDatabase {
    CompanyFixture() : commands(std::make_shared<Localizer>(), host)
    {
        ZRDCompany stored;
        stored.strName = QStringLiteral("Alpha");
        stored.strSymbol = QStringLiteral("AAA");
        stored.sngCurPrice = 40;
        // Ten years of the same figure, and growth rates that are not zero, so that a halving or a
        // reset to zero shows up in the tests.
        stored.vntYEPS = QVector<double>(10, 2.0);
        stored.sngEPSHistGrowth = 0.12f;
        stored.sngRevHistGrowth = 0.10f;
        stored.sngEPSProjGrRate = 0.11f;
        stored.sngRevProjGrRate = 0.09f;
        loader->Access_Update(stored);
        host.company = std::make_shared<ZRDCompany>();
        // The host gets the company as read back from the database, found by the key that
        // Access_Update left in the stored record.
        loader->Access_Get(stored.lngCompanyID, QString(), QString(), *host.company);
    }
    FakeDocumentHost host;
    CompanyCommands commands;
};

} // namespace

TEST(ShareSplit, RescalesTheViewsCopyMarksItChangedAndReloads)
{
    CompanyFixture f;
    // Fixes today's date so that the update date checked below is predictable; it has to be in
    // place before the split is applied.
    ZRDFixedClock today(QDate(2026, 12, 17));
    f.host.active = 4;
    f.host.syncView(4, true); // the analysis holds a copy
    // The note exists only in the view's copy. It can reach the company only if the split takes
    // that copy back before it rescales.
    f.host.viewCopy->strNotes = QStringLiteral("typed in the view");
    f.host.calls.clear();

    f.commands.ApplyShareSplit(0.5f);
    // The order matters: the view is left first, which brings its copy back, and is entered again
    // only after the company has been rewritten.
    EXPECT_EQ(f.host.calls, (QStringList{QStringLiteral("leave 4"), QStringLiteral("reset flags"),
                                         QStringLiteral("enter 4"), QStringLiteral("layout"), QStringLiteral("alerts 4")}));
    ASSERT_TRUE(f.host.company);
    EXPECT_EQ(f.host.company->strNotes, QStringLiteral("typed in the view")) << "the view's work is kept";
    // The factor multiplies per-share figures: 40 * 0.5 = 20 for the price and 2.0 * 0.5 = 1.0 for
    // the earnings.
    EXPECT_FLOAT_EQ(f.host.company->sngCurPrice, 20.0f);
    EXPECT_DOUBLE_EQ(f.host.company->vntYEPS.value(0), 1.0);
    EXPECT_FLOAT_EQ(f.host.company->sngSplitRatio, 0.5f);
    EXPECT_EQ(f.host.company->datDataUpdated.date(), QDate(2026, 12, 17));
    EXPECT_TRUE(f.host.dirty);
}

// Zero is what the split window returns when it is dismissed, so a cancelled window must end here
// without even leaving the view.
TEST(ShareSplit, NoFactorNoChange)
{
    CompanyFixture f;
    f.commands.ApplyShareSplit(0);
    EXPECT_TRUE(f.host.calls.isEmpty());
    EXPECT_FALSE(f.host.dirty);
    EXPECT_FLOAT_EQ(f.host.company->sngCurPrice, 40.0f);
}

TEST(ShareSplit, EntryValuesAndKeys)
{
    struct Value {
        const char *text;
        float value;
    };
    // A whole number and a fraction add up: "1 1/2" is 1 + 1/2 = 1.5. Blank or unreadable text
    // counts as 0 and raises no error.
    for (const Value &v : {Value{"2", 2}, Value{"1.5", 1.5f}, Value{"1 1/2", 1.5f}, Value{"3/4", 0.75f}, Value{"", 0},
                           Value{"abc", 0}})
        EXPECT_FLOAT_EQ(frmShareSplit::entryValue(QString::fromLatin1(v.text)), v.value) << v.text;

    struct Key {
        const char *text;
        char key;
        bool accepted;
    };
    // Each row holds the text already entered, the next key, and whether it is accepted. A slash
    // needs a digit directly before it and may occur once; a period is refused after an earlier
    // period or a slash. "1 1" followed by a slash is accepted, as the start of a mixed number.
    const Key keys[] = {
        {"1", '5', true},  {"1", ' ', true},    {"1", '\b', true}, {"1", 'a', false}, {"1.5", '.', false},
        {"1/2", '.', false}, {"", '/', false},  {"1/", '/', false}, {"1.", '/', false}, {"1+", '/', false},
        {"1 1", '/', true}, {"1", '.', true},
    };
    for (const Key &k : keys)
        EXPECT_EQ(frmShareSplit::acceptsKey(QString::fromLatin1(k.text), QLatin1Char(k.key)), k.accepted)
            << "'" << k.key << "' after \"" << k.text << "\"";
}

TEST(ShareSplit, WindowEnablesOkOnlyForASplitAndAsksFirst)
{
    guiTestApp();
    frmShareSplit window;
    QStringList asked;
    // Answers are used from the front: the first click on OK gets No, the second gets Yes.
    std::deque<int> answers{P::No, P::Yes};
    window.setAsk([&](const QString &question) {
        asked << question;
        const int a = answers.front();
        answers.pop_front();
        return a;
    });
    float factor = -1;
    // The handler must be set before GetShareSplit is called, because that call blocks until the
    // window closes.
    onNextModal([&](QWidget *) {
        EXPECT_FALSE(window.okButton()->isEnabled()) << "both entries read 1";
        window.newEntry()->setText(QStringLiteral("0"));
        EXPECT_FALSE(window.okButton()->isEnabled());
        window.oldEntry()->setText(QStringLiteral("1 1/2"));
        window.newEntry()->setText(QStringLiteral("3"));
        ASSERT_TRUE(window.okButton()->isEnabled());
        window.okButton()->click(); // No: stays open
        EXPECT_TRUE(window.isVisible());
        window.okButton()->click(); // Yes
    });
    factor = window.GetShareSplit();
    // The factor is old shares over new: 1.5 / 3 = 0.5, the number by which prices are multiplied.
    EXPECT_FLOAT_EQ(factor, 0.5f);
    EXPECT_EQ(asked.value(0), QStringLiteral("Are you sure you want to issue a 3 for 1 1/2 stock split?"));

    onNextModal([&](QWidget *) { window.reject(); });
    EXPECT_FLOAT_EQ(window.GetShareSplit(), 0.0f) << "Escape or the close box: no split";
}

// The reset takes the view's copy back before it resets, so the view can
// never hand the old judgements back; and it marks the company changed, so
// closing asks to save it.
TEST(ResetJudgment, TakesTheCompanyBackFirstAndMarksItChanged)
{
    CompanyFixture f;
    f.host.active = 3;
    f.host.syncView(3, true);
    // The three marks are set in the view's copy, one each for the graph, the analysis and the
    // check list, so the test can tell which judgments were reset.
    f.host.viewCopy->vntJGraph->vntStrike[2] = true;  // a struck year in the graph
    f.host.viewCopy->vntJAnalysis->sngProjPriceLow = 17; // shown by the analysis
    f.host.viewCopy->vntJVNL->vntDiscuss[4] = true;     // a check-list answer
    f.host.calls.clear();

    f.commands.ApplyResetJudgment({3, 4});
    // Only the active view 3 is left, but both chosen kinds are loaded again, so view 4 does not
    // go on showing the old judgments.
    EXPECT_EQ(f.host.calls, (QStringList{QStringLiteral("leave 3"), QStringLiteral("load 3"), QStringLiteral("load 4")}));
    const ZRDCompany &c = *f.host.company;
    EXPECT_FALSE(c.vntJGraph->vntStrike[2]);
    // The strikes are cleared, not removed: the list keeps one entry for each of its ten years.
    EXPECT_EQ(c.vntJGraph->vntStrike.size(), 10);
    EXPECT_FLOAT_EQ(c.sngEPSHistGrowth, 0);
    EXPECT_FLOAT_EQ(c.sngRevHistGrowth, 0);
    EXPECT_FLOAT_EQ(c.sngEPSProjGrRate, 0);
    EXPECT_FLOAT_EQ(c.sngRevProjGrRate, 0);
    EXPECT_FLOAT_EQ(c.vntJAnalysis->sngProjPriceLow, 0);
    EXPECT_TRUE(c.vntJVNL->vntDiscuss[4]) << "the check list was not chosen";
    EXPECT_TRUE(f.host.dirty);
}

TEST(ResetJudgment, PortfolioScalesAndNothingForTheComparisonAlone)
{
    CompanyFixture f;
    ZRDCompany &c = *f.host.company;
    // The company read back may have no such object, so one is made before its scale is set.
    if (!c.vntJFYN)
        c.vntJFYN = std::make_shared<ZRDJFYN>();
    c.vntJFYN->sngPEScaleFactor = 3;
    // Without this check an empty list would let both loops below pass without testing anything.
    ASSERT_FALSE(c.vntJDOLM.isEmpty());
    for (const auto &graph : c.vntJDOLM)
        graph->sngScaleFactorPositive = 2;
    f.commands.ApplyResetJudgment({24, 28});
    EXPECT_FLOAT_EQ(f.host.company->vntJFYN->sngPEScaleFactor, 0);
    for (const auto &graph : f.host.company->vntJDOLM)
        EXPECT_FLOAT_EQ(graph->sngScaleFactorPositive, 0);

    // The comparison's selections change nothing in the company.
    FakeDocumentHost alone;
    // This host was given no company and the commands no localizer, so the call must manage
    // without either.
    CompanyCommands commands(nullptr, alone);
    commands.ApplyResetJudgment({8});
    EXPECT_FALSE(alone.dirty);
}

TEST(ResetJudgment, BoxesFollowTheViewAndResetNeedsACheck)
{
    guiTestApp();
    struct Case {
        int view;
        bool enabled[7];
    };
    // The view number, then which of the seven boxes it enables. Views 3 and 29 offer all but box
    // 4; view 8 offers only boxes 4 to 6.
    const Case cases[] = {
        {8, {false, false, false, false, true, true, true}},
        {3, {true, true, true, true, false, true, true}},
        {29, {true, true, true, true, false, true, true}},
    };
    for (const Case &c : cases) {
        // A new window for each case, so that boxes enabled for one view cannot carry over to the
        // next.
        frmResetJudgment window;
        window.prepare(c.view);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(window.box(i)->isEnabled(), c.enabled[i]) << "view " << c.view << " box " << i;
    }
    frmResetJudgment window;
    window.prepare(3);
    EXPECT_FALSE(window.resetButton()->isEnabled());
    window.box(1)->setChecked(true);
    EXPECT_TRUE(window.resetButton()->isEnabled());
    window.box(1)->setChecked(false);
    EXPECT_FALSE(window.resetButton()->isEnabled());
    window.box(0)->setChecked(true);
    window.box(2)->setChecked(true);
    // The result holds view kinds, not box positions: box 0 stands for kind 2 and box 2 for kind
    // 4.
    EXPECT_EQ(window.chosenKinds(), (QVector<int>{2, 4})) << "check list first";
}

// The window opens where the user left it, its client area where it was,
// not moved by its frame at each opening; a place the settings cannot hold
// on this screen centres it there.
TEST(ResetJudgment, WindowReopensWhereTheUserLeftIt)
{
    CompanyFixture f;
    // The window reads and stores its place through the host's registry, so the host needs the
    // fixture's settings.
    f.host.registry = f.settings.get();
    f.host.active = 3;
    QPoint left;
    onNextModal([&](QWidget *window) {
        // The user drags it by its frame.
        window->move(200, 150);
        // move() places the frame, while geometry() gives the client area inside it. Comparing
        // client corners shows up a window that shifts by its frame's thickness.
        left = window->geometry().topLeft();
        window->close();
    });
    f.commands.ShowResetJudgment();
    // Two more openings, because a shift that repeats each time would add up.
    for (int round = 0; round < 2; ++round) {
        QPoint opened;
        onNextModal([&](QWidget *window) {
            opened = window->geometry().topLeft();
            window->close();
        });
        f.commands.ShowResetJudgment();
        EXPECT_EQ(opened, left) << "opening " << round + 2;
    }

    // -1e39 is beyond the range of a float, 900000 lies far off the screen, and the size is zero.
    ASSERT_TRUE(f.settings->store().WriteRegistryValue(QStringLiteral("Location"), QStringLiteral("ResetJPos"),
                                                       QStringLiteral("-1e39,900000,0,0")));
    QRect frame;
    onNextModal([&](QWidget *window) {
        frame = window->frameGeometry();
        window->close();
    });
    f.commands.ShowResetJudgment();
    // The whole frame is checked, so the title bar has to be within the screen's free area too.
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(frame));
}
