/*
 * Drives an AnalysisModule without a widget and checks what pointer moves, strikes, commands,
 * menus, tips and circles do to the study data and to the drawing. Page couples a module to a
 * recording surface: a test finds an item's place from the last drawing, hands that point to the
 * module, and the module's redraw callback draws the page again. The dialog callbacks are replaced
 * by prepared answers. Cells and click areas come from a drawing, so the order is fonts, drawing,
 * lookup, then command. The redraw tests compare a drawing resumed part way down with a complete
 * one, item by item.
 */
#include "AnalysisLoad.h"
#include "AnalysisModule.h"
#include "AnalysisStrings.h"
#include "RecordingSurface.h"
#include "GuiTestApp.h"

#include <QApplication>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A company whose figures can be checked by hand, with index 0 as the latest year. Each test gets
// its own copy and changes just the fields it is about, so a change here moves expected numbers in
// many tests.
AnalysisData studyData()
{
    AnalysisData d;
    d.strCompany = QStringLiteral("Fixture Tools");
    d.intLastFullYear = 2025;
    d.vntRev = QVector<double>(10, 100.0);
    d.vntPreTax = {14, 13, 12, 11, 10, 9, 9, 9, 9, 9};
    d.vntComEquity = QVector<double>(10, 100.0);
    d.vntNetInc = {10, 11, 12, 13, 14, 15, 15, 15, 15, 15};
    d.vntTDebt = {11, 13, 12, 12, 12, 12, 12, 12, 12, 12};
    d.vntYEPS = {2.0, 1.8, 1.6, 1.5, 1.25, 1.2, 1.1, 1.0, 0.9, 0.8};
    // With the yearly earnings above, the high ratios are 44 / 2.0 = 22, then 20, 20, 18 and 20,
    // average 20. The low prices below give 12, 10, 11, 10 and 10, average 10.6.
    d.vntHighPrice = {44, 36, 32, 27, 25};
    d.vntLowPrice = {24, 18, 17.6, 15, 12.5};
    d.vntDiv = {0.5, 0.45, 0.4, 0.375, 0};  // the oldest year pays nothing
    d.datLatestQEnding = QDateTime(QDate(2025, 12, 31), QTime(0, 0));
    d.datLatestQData = d.datLatestQEnding;
    d.vntQEPS = QVector<double>(36, 0.0);
    // The four quarters add up to 0.55 + 0.5 + 0.5 + 0.45 = 2.00, the same as the latest yearly
    // earnings, so both sources agree.
    d.vntQEPS[0] = 0.55;
    d.vntQEPS[1] = 0.5;
    d.vntQEPS[2] = 0.5;
    d.vntQEPS[3] = 0.45;
    d.sngCurrentPrice = 30;
    d.sngHighPrice52W = 33;
    d.sngLowPrice52W = 22;
    d.sngCommonDividends = 0.6f;
    d.sngEstEPSGrowth = 0.1f;
    d.sngEstEPS = 2.4f;
    d.sngCurrentEPS = 2.0f;
    // Current earnings grown for five years: 2.00 x 1.1^5 = 3.22. With the average high ratio of
    // 20 this makes a forecast high price of 64.4.
    d.sngProjEPS = 3.22f;
    d.strCurSymbol = QStringLiteral("$");
    d.sngSelLowPrice = 17.6f; // the user chose the recent low
    // With -1 no section is greyed; the tests of the guided study set a section number themselves.
    d.enumGraySection = -1;
    d.enumMarkSection = -1;
    return d;
}

// The page of one control drawn on a recording surface; every command
// redraws it there.
struct Page
{
    // Members are built in the order they are declared, so this one has to stay first: the surface
    // and the module below it may measure text while they are set up.
    QApplication *application = guiTestApp(); // before anything measures text
    RecordingSurface surface{QSizeF(1200, 4000), 96};
    AnalysisModule m;
    int redraws = 0;
    QVector<OneValueRequest> asked;

    explicit Page(const AnalysisData &d = studyData())
    {
        // The data must be in the module before the price earnings lists are computed from it, and
        // both come before the first drawing.
        m.data = d;
        mdlAnalysis::ComputePEHistory(m.data); // as a load does
        // 18000 twips is the surface's width: 1200 pixels at 96 dpi, 15 twips to a pixel. The
        // fonts must be set up before a drawing, on the same surface that the page is then drawn
        // on.
        m.page.SetupPageFonts(18000, 9000, 1, surface, 19200);
        // Ignores the section the module asks to redraw from and draws the whole page, so these
        // tests don't depend on partial drawing. The lambda holds this, so a Page must not be
        // copied or moved once built.
        m.redraw = [this](int) {
            ++redraws;
            draw();
        };
        draw();
    }
    void draw()
    {
        // Without clearing, the surface would hold the items of several drawings and searches by
        // text or kind would find old ones.
        surface.clear();
        surface.ScaleTwips();
        // 60000 twips is the surface's full height, 4000 pixels x 15, so y stays in twips while x
        // runs from 0 to 7.6.
        surface.Scale(0, 0, 7.6, 60000);
        m.page.DrawAnalysisPage(false, surface);
    }
    // The middle of a strike cell in page units, as the last drawing placed it. Ask again after a
    // command, since a redraw may place the cells anew.
    QPointF strikeCentre(int entry) const
    {
        const StrikeObject &s = m.page.strike(entry);
        return {(s.objUpperLeft.X + s.objLowerRight.X) / 2, (s.objUpperLeft.Y + s.objLowerRight.Y) / 2};
    }
    QPointF areaCentre(int item)
    {
        ClickArea *a = m.page.clickArea(item);
        // An item that has no click area gives the point (0, 0), so a wrong item number shows up
        // as a failed expectation rather than a crash.
        if (!a)
            return {};
        return {(a->objUpperLeft()->X + a->objLowerRight()->X) / 2, (a->objUpperLeft()->Y + a->objLowerRight()->Y) / 2};
    }
    // Makes the item current as the pointer does, and returns its centre.
    QPointF hover(int item)
    {
        const QPointF c = areaCentre(item);
        // ExecuteItemCommand works on the module's current item, which TrackPointer sets. A
        // command given without this step would act on whatever item was current before.
        m.TrackPointer(float(c.x()), float(c.y()));
        return c;
    }
    // Answers every one-value dialog with value (OK after typing) or Cancel.
    void answerOneValue(std::optional<float> typed)
    {
        // Typing the value the dialog opened with counts as unchanged, as does Cancel. The
        // requests are kept in asked, so a test can also check what the dialog was offered, or
        // that it never opened.
        m.dialogs.oneValue = [this, typed](const OneValueRequest &r) {
            asked.append(r);
            return typed ? OneValueAnswer{*typed, *typed != r.value} : OneValueAnswer{r.value, false};
        };
    }
};

// ---------------------------------------------------------------------------
// Struck values

TEST(AnalysisStrikes, EachEntryTogglesItsOwnYearAndClearsWhatDependedOnIt)
{
    struct Case
    {
        int entry;
        // A pointer to the flag array the entry belongs to, so that one loop body can check seven
        // different arrays.
        QVector<bool> AnalysisData::*flags;
        int year;
    };
    // Part 2 cells run oldest to latest (entry n is year 4 - n of its row);
    // Part 3 rows are the years themselves.
    const Case cases[] = {
        {0, &AnalysisData::vntExcPTI, 4},    {4, &AnalysisData::vntExcPTI, 0},
        {5, &AnalysisData::vntExcROE, 4},    {8, &AnalysisData::vntExcROE, 1},
        {14, &AnalysisData::vntExcDbt2Eq, 0}, {15, &AnalysisData::vntExcPrice, 0},
        {22, &AnalysisData::vntExcHiPE, 2},  {29, &AnalysisData::vntExcLoPE, 4},
        {30, &AnalysisData::vntExcPayout, 0},
    };
    for (const Case &c : cases) {
        Page p;
        // These words and the numbers below stand for the user's own choices. They differ from the
        // computed numbers (30 against an average high ratio of 20, 5 against 10.6), so a value
        // left behind after the strike is noticed.
        p.m.data.strTrendPTI = p.m.data.strTrendROE = p.m.data.strTrendDbtEq = QStringLiteral("UP");
        p.m.data.sngAvgHighPE = 30;
        p.m.data.sngSelHighPrice = 99;
        p.m.data.sngAvgLowPE = 5;
        const QPointF at = p.strikeCentre(c.entry);
        ASSERT_TRUE(p.m.ClickStrike(float(at.x()), float(at.y()))) << c.entry;
        const QVector<bool> &flags = p.m.data.*c.flags;
        // The loop covers the whole row, so a strike that lands on the wrong year or on a second
        // year fails too. value() reads a year beyond the end of a short array as not struck.
        for (int y = 0; y < 5; ++y)
            EXPECT_EQ(flags.value(y), y == c.year) << "entry " << c.entry << " year " << y;
        if (c.entry < 5) {
            // The stored word gave way to the computed one.
            EXPECT_EQ(p.m.data.strTrendPTI, p.m.page.results().part2[0].strComputedWord);
        }
        if (c.entry >= 20 && c.entry < 25) {
            // Striking entry 22 leaves the ratios 22, 20, 18 and 20, whose average is 20 again,
            // not the stored 30. The high price rests on that ratio, so the stored 99 has to go
            // with it.
            EXPECT_NE(p.m.data.sngAvgHighPE, 30.0f) << "recomputed without the struck year";
            EXPECT_NE(p.m.data.sngSelHighPrice, 99.0f);
        }
        if (c.entry >= 25 && c.entry < 30) {
            // Entry 29 strikes the oldest low ratio; the other four average (12 + 10 + 11 + 10) /
            // 4 = 10.75.
            EXPECT_NE(p.m.data.sngAvgLowPE, 5.0f);
        }
        // A second click brings the year back.
        const QPointF again = p.strikeCentre(c.entry);
        // The first click redrew the page, so the centre is looked up again rather than reusing
        // the earlier point.
        ASSERT_TRUE(p.m.ClickStrike(float(again.x()), float(again.y())));
        EXPECT_FALSE((p.m.data.*c.flags).value(c.year));
    }
}

TEST(AnalysisStrikes, RefusedCellsAndShortArrays)
{
    {
        // The oldest year paid no dividend: its payout cell cannot be struck.
        Page p;
        // Entry 34 is the last payout cell, 34 - 30 = year 4, whose dividend is 0 in studyData.
        const QPointF at = p.strikeCentre(34);
        EXPECT_TRUE(p.m.IsStrikeCellEmpty(float(at.x()), float(at.y())));
        EXPECT_FALSE(p.m.ClickStrike(float(at.x()), float(at.y())));
        EXPECT_EQ(p.m.data.vntExcPayout.value(4), false);
    }
    struct Grey
    {
        int section;
        int entry;
        bool accepted;
    };
    // The grey section number names the last section still open. Each row is tested on both sides
    // of its border: with 1, entry 5 of the second row is accepted and entry 10, the first of the
    // third row, is refused. Section 3 opens the price column of Part 3.
    const Grey greys[] = {{0, 4, true}, {0, 5, false}, {1, 5, true}, {1, 10, false}, {2, 10, true},
                          {2, 15, false}, {3, 15, true}};
    for (const Grey &g : greys) {
        Page p;
        // Set after the first drawing, so the click itself has to check the section; nothing has
        // been drawn grey yet.
        p.m.data.enumGraySection = g.section;
        const QPointF at = p.strikeCentre(g.entry);
        EXPECT_EQ(p.m.ClickStrike(float(at.x()), float(at.y())), g.accepted)
            << "grey " << g.section << " entry " << g.entry;
    }
    {
        // A company stored without Part 2 flags: the year is struck all the
        // same, and a missing year counts as not struck.
        AnalysisData d = studyData();
        d.vntExcPTI.clear();
        Page p(d);
        const QPointF at = p.strikeCentre(4);
        ASSERT_TRUE(p.m.ClickStrike(float(at.x()), float(at.y())));
        // Entry 4 is the latest year of the first row, so the flag goes to index 0, and the empty
        // array is filled up to five years.
        EXPECT_EQ(p.m.data.vntExcPTI, (QVector<bool>{true, false, false, false, false}));
    }
    {
        // A short array does not stop the reset of the others half way.
        Page p;
        p.m.data.vntExcPrice = {true, true, true, true, true};
        // One flag in the second of the four arrays: the two arrays after it must still be cleared
        // in full.
        p.m.data.vntExcHiPE = {true};
        p.m.data.vntExcLoPE = {true, false, true, false, true};
        p.m.data.vntExcPayout = {true, true, true, true, true};
        p.m.ResetPart3Strikes();
        for (const QVector<bool> *flags :
             {&p.m.data.vntExcPrice, &p.m.data.vntExcHiPE, &p.m.data.vntExcLoPE, &p.m.data.vntExcPayout})
            EXPECT_FALSE(flags->contains(true));
        p.m.data.vntExcDbt2Eq = {true, true, true, true, true};
        p.m.data.vntExcPTI = {true, true, true, true, true};
        // The third row is hidden before the reset, so its five flags have to survive while those
        // of the first row are cleared.
        p.m.data.blnDebt2Equity = false;
        p.m.ResetPart2Strikes();
        EXPECT_FALSE(p.m.data.vntExcPTI.contains(true));
        EXPECT_TRUE(p.m.data.vntExcDbt2Eq.contains(true)) << "a hidden row keeps its flags";
    }
}

// ---------------------------------------------------------------------------
// Commands

TEST(AnalysisCommands, OneValueDialogsStoreOnlyAConfirmedNewValue)
{
    struct Case
    {
        const char *name;
        int item;
        // An empty optional means Cancel. A number would not do for this, since 0 and negative
        // values can be typed.
        std::optional<float> typed; // nothing: Cancel
        float AnalysisData::*field;
        bool changed;
        float expected; // the field afterwards (NAN: as before)
    };
    // The payout is typed as a percentage and stored as a fraction: 35 becomes 0.35. The other
    // values are stored as typed, the negative current earnings among them.
    const Case cases[] = {
        {"cancel keeps the value in use", zrdPart3PrLoAvg, std::nullopt, &AnalysisData::sngAvgLowPr, false, NAN},
        {"a typed low price", zrdPart3PrLoAvg, 16.5f, &AnalysisData::sngAvgLowPr, true, 16.5f},
        {"payout typed as a percentage", zrdPart3PayoutAvg, 35.0f, &AnalysisData::sngAvgPayout, true, 0.35f},
        {"cancel on the recent low", zrdPart4Bc, std::nullopt, &AnalysisData::sngRecentLow, false, NAN},
        {"a forecast high price", zrdPart4A3, 61.0f, &AnalysisData::sngSelHighPrice, true, 61.0f},
        {"a selected low price", zrdPart4Be, 14.0f, &AnalysisData::sngSelLowPrice, true, 14.0f},
        {"a negative current EPS", zrdPart4Ba2, -0.5f, &AnalysisData::sngCurrentEPS, true, -0.5f},
    };
    for (const Case &c : cases) {
        Page p;
        // 20 differs from the computed average of 17.42, so the Cancel case shows that the user's
        // own value is kept and not replaced by the average.
        p.m.data.sngAvgLowPr = 20; // a value of the user's in use
        p.draw();
        // Read after the drawing, because drawing fills in values that were still empty, such as
        // the recent low.
        const float before = p.m.data.*c.field;
        p.answerOneValue(c.typed);
        p.hover(c.item);
        EXPECT_EQ(p.m.ExecuteItemCommand(11), c.changed) << c.name;
        // Checked for Cancel as well: a command that returned false without opening the dialog
        // would otherwise pass.
        ASSERT_EQ(p.asked.size(), 1) << c.name;
        // NAN compares unequal to everything, itself included, so isnan is the way to recognise
        // the cases that expect the old value.
        if (std::isnan(c.expected))
            EXPECT_EQ(p.m.data.*c.field, before) << c.name;
        else
            EXPECT_NEAR(p.m.data.*c.field, c.expected, 1e-5) << c.name;
    }
    // The low price dialog opens on the value in use and resets to the
    // average of the years not struck.
    Page p;
    p.m.data.sngAvgLowPr = 20;
    p.draw();
    p.answerOneValue(std::nullopt);
    p.hover(zrdPart3PrLoAvg);
    p.m.ExecuteItemCommand(11);
    EXPECT_EQ(p.asked.at(0).value, 20.0f);
    // The reset value is 87.1 / 5 = 17.42 while the dialog opens on 20: the two fields of the
    // request come from different sources.
    EXPECT_NEAR(p.asked.at(0).reset, (24 + 18 + 17.6 + 15 + 12.5) / 5, 1e-4);
    EXPECT_EQ(p.asked.at(0).prefix, QStringLiteral("$"));
    EXPECT_EQ(p.asked.at(0).caption, AnalysisStrings::Text(211));
}

TEST(AnalysisCommands, TypingTheComputedAverageReplacesTheUsersValue)
{
    Page p;
    // The drawing has already computed this average, 20 for studyData. The test then puts 23 in
    // use and types 20.
    const float computed = p.m.page.results().sngCalcAvgHighPE;
    ASSERT_GT(computed, 0);
    p.m.data.sngAvgHighPE = computed + 3;
    p.answerOneValue(computed);
    p.hover(zrdPart3PEHiAvg);
    // Whether the value changed is judged against the value in use, 23, and not against the
    // computed 20. Otherwise the user could not get back to the average by typing it.
    EXPECT_TRUE(p.m.ExecuteItemCommand(11));
    EXPECT_NEAR(p.m.data.sngAvgHighPE, computed, 1e-5);
}

TEST(AnalysisCommands, MenuCommandsAsATable)
{
    Page p;
    // Offset 0 gives the study a guide year, so the zone split below also writes the first entry
    // of the guide arrays.
    p.m.data.intFYNYearOffset = 0;
    struct Step
    {
        int item;
        int tag;
        bool result;
    };
    // The steps share one page and build on each other, so their order counts: tag 8 returns false
    // because simple averages are still in use, and tag 12 because the thirds are. After tags 9
    // and 13 both would change something.
    const Step steps[] = {
        {zrdPart2TrendB, 2, true},  // DOWN
        {zrdPart2TrendB, 6, true},  // back to the computed word
        {zrdPart3CurPE, 8, false},  // simple averages already
        {zrdPart3CurPE, 9, true},   // weighted
        {zrdPart3CurPE, 12, false}, // thirds already
        {zrdPart3CurPE, 13, true},  // 25/50/25
        {zrdPart3CurPE, 27, true},  // lead period 2
        {zrdPart3CurPE, 27, true},  // the same period still redraws
        {zrdPart4A1, 11, false},    // no one-value dialog on 4A1
        {zrdPart3CurPE, 40, false}, // preferred procedure: nothing here
        {zrdPart3CurPE, 99, false},
    };
    // The item is made current before each step, since the commands before it redrew the page.
    for (const Step &s : steps) {
        p.hover(s.item);
        EXPECT_EQ(p.m.ExecuteItemCommand(s.tag), s.result) << "tag " << s.tag;
    }
    EXPECT_EQ(p.m.data.enumAverageMethod, 1);
    EXPECT_EQ(p.m.data.enumZoneOption, 1);
    EXPECT_EQ(p.m.data.intLeadPeriod, 2);
    EXPECT_EQ(p.m.data.strTrendROE, p.m.page.results().part2[1].strComputedWord);

    // The zone split moved the guide's buy-below and sell-above.
    const float high = p.m.data.sngSelHighPrice, low = p.m.data.sngSelLowPrice;
    // Without a real distance between the two prices the formulas below would hold for a split of
    // any size.
    ASSERT_GT(high, low);
    // A quarter of the range is taken from each end. With a low of 20 and a high of 60 the range
    // is 40, so buying ends at 30 and selling starts at 50.
    EXPECT_NEAR(p.m.data.vntFYNBuyBelow[0], low + 0.25 * (high - low), 1e-3);
    EXPECT_NEAR(p.m.data.vntFYNSellAbove[0], high - 0.25 * (high - low), 1e-3);

    // Choosing the high ratio already in use changes nothing; another one
    // drops the chosen high price.
    const float inUse = p.m.data.sngAvgHighPE;
    // Tags from 41 on choose an entry of the high ratio list: tag 41 + k takes index k. The ratio
    // in use need not be in the list; indexOf then gives -1 and the check is skipped.
    const int k = int(p.m.data.vntHighPEList.indexOf(inUse));
    if (k >= 0) {
        EXPECT_FALSE(p.m.ExecuteItemCommand(41 + k));
    }
    ASSERT_EQ(p.m.data.vntHighPEList.size(), 9);
    // Tag 43 takes index 43 - 41 = 2. The size check above keeps a short list from being read past
    // its end.
    EXPECT_TRUE(p.m.ExecuteItemCommand(43));
    EXPECT_NEAR(p.m.data.sngAvgHighPE, p.m.data.vntHighPEList[2], 1e-4);

    // Without a guide year the guide arrays stay as they are.
    Page q;
    q.m.data.vntFYNBuyBelow = {7, 7, 7, 7, 7};
    q.hover(zrdPart3CurPE);
    // The split itself still changes and the command still returns true; it is just the guide
    // arrays, filled with 7 beforehand, that are left alone.
    EXPECT_TRUE(q.m.ExecuteItemCommand(13));
    EXPECT_EQ(q.m.data.vntFYNBuyBelow[0], 7);
}

TEST(AnalysisCommands, GreyedItemsRefuseClicksButNotMenus)
{
    Page p;
    p.m.data.enumGraySection = 2;
    // The page is drawn again with Part 3 greyed before the item's place is looked up.
    p.draw();
    p.answerOneValue(15.0f);
    const QPointF at = p.hover(zrdPart3PrLoAvg);
    EXPECT_TRUE(p.m.IsItemGreyed(zrdPart3PrLoAvg, float(at.x()), float(at.y())));
    // The refusal depends on the point passed in: with a point the command counts as a click and
    // is refused, before any dialog opens. Below, the same command without a point counts as a
    // menu choice and is carried out.
    EXPECT_FALSE(p.m.ExecuteItemCommand(11, float(at.x()), float(at.y())));
    EXPECT_TRUE(p.asked.isEmpty());
    EXPECT_TRUE(p.m.ExecuteItemCommand(11));
    EXPECT_EQ(p.m.data.sngAvgLowPr, 15.0f);
    p.m.data.enumGraySection = -1;
    // With -1 even a point far below the page is not greyed, so the value must be treated as "no
    // limit" and not compared as a section number.
    EXPECT_FALSE(p.m.IsItemGreyed(zrdPart5Cc, 1, 1e6f));
}

// The estimated growth is the fifth root of projected over current
// earnings. Where that ratio says nothing (no current earnings, a loss, a
// ratio of opposite signs), the growth the study had stays, and with it the
// growth-based high ratios and the average yield of Part 5.
TEST(AnalysisCommands, EstimatedGrowthFollowsTheEarningsOnlyWhenTheRatioHasMeaning)
{
    struct Case
    {
        const char *name;
        // Current and projected earnings are set apart, so that the table can cover a zero, a loss
        // and opposite signs on either side of the ratio.
        float current;              // current EPS before the command
        float projected;            // projected EPS in use before the command
        double latestYearEPS;       // the yearly EPS a reset of 4Ba2 takes (negative: 0)
        int item;
        int tag;                    // 11: typed in the one-value dialog, 6: reset
        std::optional<float> typed;
        double growth;              // expected afterwards
    };
    const double kept = 0.07;
    // Typing 4 over current earnings of 2 gives (4 / 2)^0.2 - 1 = 14.9 %; typing current earnings
    // of 1 under 4 gives 4^0.2 - 1 = 32 %. Two losses, -1 over -2, have a positive ratio of 0.5,
    // yet the growth is kept: the signs of both numbers must be looked at, not just the sign of
    // the ratio.
    const Case cases[] = {
        {"projected EPS typed, no current EPS", 0, 3.22f, 2.0, zrdPart4A2, 11, 4.0f, kept},
        {"projected EPS typed, a current loss", -0.5f, 3.22f, 2.0, zrdPart4A2, 11, 4.0f, kept},
        {"projected EPS typed over current EPS 2", 2, 3.22f, 2.0, zrdPart4A2, 11, 4.0f, std::pow(2.0, 0.2) - 1},
        {"current EPS typed of opposite sign", 2, 3.22f, 2.0, zrdPart4Ba2, 11, -1.0f, kept},
        {"current loss typed under a projected loss", 2, -1.0f, 2.0, zrdPart4Ba2, 11, -2.0f, kept},
        {"current EPS typed under a projected 4", 2, 4.0f, 2.0, zrdPart4Ba2, 11, 1.0f, std::pow(4.0, 0.2) - 1},
        {"current EPS reset to a latest-year loss", 2, 3.22f, -0.4, zrdPart4Ba2, 6, {}, kept},
        {"projected EPS reset with no current EPS", 0, 3.22f, 2.0, zrdPart4A2, 6, {}, kept},
    };
    for (const Case &c : cases) {
        AnalysisData d = studyData();
        d.sngEstEPSGrowth = float(kept);
        d.sngCurrentEPS = c.current;
        d.sngProjEPS = c.projected;
        d.vntYEPS[0] = c.latestYearEPS;
        // A chosen high price and payout are given, so the yield at the end can be worked out from
        // known numbers.
        d.sngSelHighPrice = 60;
        d.sngAvgPayout = 0.25f;
        Page p(d);
        p.answerOneValue(c.typed);
        p.hover(c.item);
        ASSERT_TRUE(p.m.ExecuteItemCommand(c.tag)) << c.name;
        EXPECT_NEAR(p.m.data.sngEstEPSGrowth, c.growth, 1e-6) << c.name;
        // The exact comparison of doubles works because the table holds the constant kept itself,
        // not a computed number. Cases with a new growth end here, as the checks below are written
        // for the kept one.
        if (c.growth != kept)
            continue;
        // What follows the growth follows the kept one.
        mdlAnalysis::ComputePEHistory(p.m.data);
        p.draw();
        ASSERT_GE(p.m.data.vntHighPEList.size(), 6) << c.name;
        // The growth-based entries are 150 % and 100 % of the growth rate in percent: 0.07 gives
        // 10.5 at index 3 and 7 at index 5.
        EXPECT_NEAR(p.m.data.vntHighPEList[3], 150 * kept, 1e-4) << c.name;
        EXPECT_NEAR(p.m.data.vntHighPEList[5], 100 * kept, 1e-4) << c.name;
        // The yield is measured against the price half way through the five years, hence the power
        // 2.5. With projected earnings of 4: 0.25 x 4 / (30 x 1.07^2.5) = 1 / 35.5, about 2.8 %.
        const double yield = 0.25 * p.m.data.sngProjEPS / (p.m.data.sngCurrentPrice * std::pow(1 + kept, 2.5));
        EXPECT_NEAR(p.m.data.sngDivYield, yield, 1e-6) << c.name;
    }
}

TEST(AnalysisCommands, TwoValueDialogStoresEachChangedRatio)
{
    struct Case
    {
        int item;
        float high, low;
        bool changed;
        bool highStored, lowStored;
    };
    // A 0 means that this ratio is confirmed as it was offered. The third case types both numbers
    // but cancels, so neither may be stored.
    const Case cases[] = {
        {zrdPart4A1, 25, 0, true, true, false},
        {zrdPart4Ba1, 0, 9, true, false, true},
        {zrdPart4A1, 25, 9, false, false, false}, // Cancel
    };
    for (const Case &c : cases) {
        Page p;
        TwoValueRequest seen;
        // Captures by reference, so it is set anew for each case and must not be called after the
        // loop turn that made it.
        p.m.dialogs.twoValue = [&](const TwoValueRequest &r) {
            seen = r;
            TwoValueAnswer a{c.high ? c.high : r.high, c.low ? c.low : r.low, c.changed};
            if (!c.changed)
                a = {r.high, r.low, false};
            return a;
        };
        // Taken after Page has drawn: the averages start empty and the drawing fills them, with 20
        // and 10.6 here.
        const float high = p.m.data.sngAvgHighPE, low = p.m.data.sngAvgLowPE;
        p.hover(c.item);
        // One changed ratio is enough for the command to report a change.
        EXPECT_EQ(p.m.ExecuteItemCommand(55), c.highStored || c.lowStored);
        EXPECT_EQ(seen.item, c.item);
        EXPECT_EQ(seen.caption, QStringLiteral("Avg. High and Low PE"));
        EXPECT_EQ(p.m.data.sngAvgHighPE == c.high, c.highStored);
        EXPECT_EQ(p.m.data.sngAvgLowPE == c.low, c.lowStored);
        if (!c.highStored) {
            EXPECT_NEAR(p.m.data.sngAvgHighPE, high, 1e-4);
        }
        if (!c.lowStored) {
            EXPECT_NEAR(p.m.data.sngAvgLowPE, low, 1e-4);
        }
    }
}

// ---------------------------------------------------------------------------
// Pointer, menus, tips and circles

TEST(AnalysisPointer, ItemsUnderThePointerAndTheirShapes)
{
    Page p;
    // TrackPointer returns the pointer shape and also sets m.item; both results are checked,
    // because the host needs the shape and the commands need the item.
    EXPECT_EQ(p.m.TrackPointer(float(p.areaCentre(zrdPart2TrendA).x()), float(p.areaCentre(zrdPart2TrendA).y())),
              PointerShape::Change);
    EXPECT_EQ(p.m.item.enumObject, zrdPart2TrendA);
    const QPointF strike = p.strikeCentre(2);
    EXPECT_EQ(p.m.TrackPointer(float(strike.x()), float(strike.y())), PointerShape::Strike);
    // The strike cells of Part 2 share one item number. Which cell was hit is worked out later
    // from the point, by ClickStrike.
    EXPECT_EQ(p.m.item.enumObject, zrdPart2Strike);

    // The EPS column tells its five rows apart; the bottom edge is row 4.
    ClickArea *eps = p.m.page.clickArea(zrdPart3EPS);
    ASSERT_TRUE(eps);
    const float x = (eps->objUpperLeft()->X + eps->objLowerRight()->X) / 2;
    // One twip below the upper edge is surely inside the first row.
    p.m.TrackPointer(x, eps->objUpperLeft()->Y + 1);
    EXPECT_EQ(p.m.item.enumObject, zrdpart3epsa);
    // Exactly on the lower edge: dividing the distance by the row height gives 5 here, one more
    // than the last row index, so the result has to be held to 4.
    p.m.TrackPointer(x, eps->objLowerRight()->Y);
    EXPECT_EQ(p.m.item.enumObject, zrdPart3EPSe);

    // Off every item: the part whose band holds the point.
    ClickArea *part4 = p.m.page.clickArea(zrdPart4);
    ASSERT_TRUE(part4);
    // x is just inside the paper's width of 7.6 and y just below the part's own area, a spot with
    // no item of its own.
    p.m.TrackPointer(7.59f, part4->objLowerRight()->Y + 10);
    EXPECT_EQ(p.m.item.enumObject, zrdPart4);
    EXPECT_EQ(p.m.item.objLocation.X, 7.59f);
}

// Flattens a menu into text lines so that a whole menu can be compared at once. A line is
// caption|tag, with * when checked and ~ when disabled; ">" starts a submenu and its entries are
// indented by two spaces. A separator comes out as "-|1".
QStringList menuLines(const mdlMenu::PopupMenuGroups &g)
{
    QStringList lines;
    const auto group = [&lines](const mdlMenu::MenuGroup &m, const QString &indent) {
        for (int i = 0; i < m.intCount; ++i)
            lines << indent + m.elements[i].caption + u'|' + m.elements[i].tag + (m.elements[i].checked ? "*" : "")
                         + (m.elements[i].enabled ? "" : "~");
    };
    group(g.mnuItemTop, QString());
    for (int s = 0; s < 2; ++s) {
        // An unused submenu has a count of 0 and is left out; its elements may still hold the
        // captions of an earlier menu.
        if (g.mnuSubTop[size_t(s)].intCount) {
            lines << QStringLiteral(">") + g.mnuSubTop[size_t(s)].elements[0].caption;
            group(g.mnuSubTopItem[size_t(s)], QStringLiteral("  "));
        }
    }
    group(g.mnuItemBottom, QString());
    return lines;
}

TEST(AnalysisMenus, MenusFollowTheItemAndTheMode)
{
    using AnalysisStrings::Text;
    const auto tagged = [](int id, int tag) { return Text(id) + u'|' + QString::number(tag); };
    Page p;
    p.m.data.blnPart3Extras = false;
    mdlMenu::PopupMenuGroups menu;

    // The zeros for the point mean that no click position is given. The same menu object is used
    // for the whole test, so entries left from an earlier build would show up in the comparisons.
    p.m.BuildItemMenu(0, 0, zrdPart3PrLoAvg, false, menu);
    EXPECT_EQ(menuLines(menu).join('\n'), QStringList({tagged(166, 10), tagged(167, 34), "-|1", ">" + Text(169),
                                            "  33/33/33|12*", "  25/50/25|13", "-|1", tagged(172, 11),
                                            tagged(174, 6), "-|1", tagged(182, 0)}).join('\n'));

    p.m.BuildItemMenu(0, 0, zrdPart2TrendA, true, menu);
    // The stored word is in lower case, yet the DOWN line (tag 2) must be the checked one: the
    // comparison ignores case.
    p.m.data.strTrendPTI = QStringLiteral("down");
    p.m.BuildItemMenu(0, 0, zrdPart2TrendA, true, menu);
    EXPECT_EQ(menuLines(menu).join('\n'), QStringList({tagged(166, 10), tagged(167, 34), "-|1", ">" + Text(172),
                                            "  " + tagged(221, 5), "  " + tagged(223, 2) + "*", "  " + tagged(222, 3),
                                            "  " + tagged(173, 4), tagged(174, 6), "-|1", tagged(220, 35),
                                            tagged(182, 0)}).join('\n'));

    // Beginner mode: the low price candidates in a submenu, without the
    // seventh; a simple low price leaves out the further candidates.
    p.m.data.enumUserMode = 0;
    p.m.BuildItemMenu(0, 0, zrdPart4Be, false, menu);
    QStringList lines = menuLines(menu);
    EXPECT_EQ(lines.first(), ">" + Text(181));
    // The indent of two spaces marks submenu entries, so this counts the candidates without the
    // lines around them.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^  "))).size(), 7) << lines.join('\n').toStdString();
    EXPECT_FALSE(lines.join('\n').contains(QStringLiteral("|36")));
    p.m.data.blnSimpleLowPrice = true;
    p.m.BuildItemMenu(0, 0, zrdPart4Be, false, menu);
    // A simple low price leaves four candidates in the menu; tag 18 belongs to one that is
    // dropped.
    EXPECT_EQ(menuLines(menu).filter(QStringLiteral(" 4B(")).size(), 4);
    EXPECT_FALSE(menuLines(menu).join('\n').contains(QStringLiteral("|18")));

    // Full mode: 4A1 lists the nine high ratios and the two-value dialog.
    p.m.data.enumUserMode = 1;
    p.m.BuildItemMenu(0, 0, zrdPart4A1, false, menu);
    lines = menuLines(menu);
    ASSERT_EQ(lines.size(), 11);
    // The first ratio carries the check mark when it is the one in use, so both forms are
    // accepted.
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" - 5Yr Avg High PE|41")) || lines[0].endsWith("|41*"));
    EXPECT_EQ(lines[9], tagged(172, 55));

    // 31: a kind without earnings falls back; lead periods only without the
    // quarters kind.
    p.m.data.enumEPSType = 1;
    p.m.data.sngCurrentEPS = 0; // no earnings to carry over the lead period
    p.m.data.blnShowFYNProjEPS = true;
    p.m.BuildItemMenu(0, 0, zrdPart3Projected, false, menu);
    // Building the menu has an effect on the study here: the kind that can't be computed without
    // current earnings is set back to 0 in the data, not just shown as unavailable.
    EXPECT_EQ(p.m.data.enumEPSType, 0);
    lines = menuLines(menu);
    EXPECT_TRUE(lines.contains("  " + tagged(177, 24) + "~"));
    // The lead period submenu is tied to a kind other than 0. As the kind has just gone back to 0,
    // the submenu has to be missing.
    EXPECT_EQ(lines.contains(">" + Text(179)), p.m.data.enumEPSType != 0);

    // A greyed item in full mode: only the explanation.
    p.m.data.enumGraySection = 0;
    p.m.BuildItemMenu(1, 1e6f, zrdPart5Cc, false, menu);
    EXPECT_EQ(menuLines(menu), QStringList{tagged(182, 0)});
}

TEST(AnalysisTips, TextsAreJoinedFromTheirParts)
{
    using AnalysisStrings::Text;
    AnalysisObject item;
    // The item fetches its texts through this function. Without it the tip is empty, as the last
    // lines of the test show.
    item.setObjLocalizer([](int id) { return Text(id); });
    struct Case
    {
        int object;
        int method;
        QString expected;
    };
    const QString cr = QStringLiteral("\r");
    // The second column picks the opening words: for the same item, method 0 starts with text 163,
    // method 1 with text 171, and method 7 has no opening at all. Numbers that belong to no item,
    // such as -3 and 99, get the general text 388.
    const Case cases[] = {
        {zrdPart3PrLoTot, 0, Text(163) + " " + Text(323)},
        {zrdPart3PrLoTot, 1, Text(171) + " " + Text(323)},
        {zrdPart3PrLoTot, 7, Text(323)},
        {zrdPart3PrLoAvg, 1, Text(316) + cr + cr + Text(171) + " " + Text(324) + cr + Text(317)},
        {zrdPart2Strike, 0, Text(312) + cr + cr + Text(313)},
        {zrdPart3HiYield, 0, Text(339) + cr + cr + Text(340) + QChar(0xF7) + " " + Text(331) + "X 100"},
        {zrdPart3EPSc, 0, Text(325)},
        {zrdPart4Cb, 0, Text(360)},
        {zrdKDFAnalysis, 0, Text(388)},
        {-3, 0, Text(388)},
        {99, 0, Text(388)},
    };
    for (const Case &c : cases) {
        item.enumObject = c.object;
        EXPECT_EQ(item.strToolTipText(c.method), c.expected) << c.object;
    }

    // Where the item stands: greyed items tell how to get to them, and the
    // menu's page options are named only where the menu offers them.
    struct Access
    {
        int object;
        ItemAccess access;
        QString expected;
    };
    // Greyed replaces the opening text where there is one: 316 becomes 396 for the low price, and
    // a strike cell gets 397. Items without an opening, such as zrdPart4Cb, read the same greyed
    // or not.
    const Access byAccess[] = {
        {zrdPart4Be, ItemAccess::Open, Text(316) + cr + cr + Text(357) + cr + Text(317)},
        {zrdPart4Be, ItemAccess::NoPageOptions, Text(316) + cr + cr + Text(357) + cr + Text(317)},
        {zrdPart4Be, ItemAccess::Greyed, Text(396) + cr + cr + Text(357) + cr + Text(317)},
        {zrdPart3PrLo, ItemAccess::Greyed, Text(397) + cr + cr + Text(322) + cr + Text(313)},
        {zrdPart4Cm, ItemAccess::Open, Text(307) + cr + cr + Text(371) + cr + Text(372)},
        {zrdPart4Cm, ItemAccess::NoPageOptions, Text(371)},
        {zrdPart3Projected, ItemAccess::Greyed, Text(343)},
        {zrdPart4Cb, ItemAccess::Greyed, Text(360)},
    };
    for (const Access &c : byAccess) {
        item.enumObject = c.object;
        EXPECT_EQ(item.strToolTipText(0, c.access), c.expected) << c.object << " " << int(c.access);
    }
    AnalysisObject empty;
    EXPECT_EQ(empty.enumObject, zrdKDFAnalysis);
    EXPECT_TRUE(empty.strToolTipText(0).isEmpty());
}

TEST(AnalysisCircles, TableAndDrawing)
{
    Page p;
    AnalysisCircles &c = p.m.circles;
    c.AddCircle(zrdPart4A3, 0x0000FF, 2);
    // A second circle on the same item replaces colour and width instead of adding an entry, so
    // four calls leave three entries.
    c.AddCircle(zrdPart4A3, 0x00FF00, 3);
    c.AddCircle(zrdPart2, 0x0000FF, 2);        // kept, never drawn
    c.AddCircle(zrdPart2TrendC, 0x0000FF, 2);  // row C hidden below
    // 7 is a marker: when an item has no circle, GetCircle returns false and must leave the
    // caller's variable alone.
    qint32 colour = 7;
    ASSERT_TRUE(c.GetCircle(zrdPart4A3, colour));
    EXPECT_EQ(colour, 0x00FF00);
    EXPECT_EQ(c.entries().size(), 3);
    c.RemoveCircle(zrdPart2);
    colour = 7;
    EXPECT_FALSE(c.GetCircle(zrdPart2, colour));
    EXPECT_EQ(colour, 7);

    p.m.data.blnDebt2Equity = false;
    // The row gets a word, so the missing ring must come from the row being hidden and not from an
    // empty value.
    p.m.data.strTrendDbtEq = QStringLiteral("UP");
    p.surface.clear();
    p.m.DrawItemCircles(false, p.surface);
    QVector<DrawItem> rings = p.surface.itemsOf(DrawItem::Kind::Ellipse);
    // Two entries are left in the table, but the one on the hidden row is passed over.
    ASSERT_EQ(rings.size(), 1);
    EXPECT_EQ(rings[0].color, QColor(0, 255, 0));

    p.m.data.enumGraySection = 3; // 4A lies beyond the guided study
    p.surface.clear();
    p.m.DrawItemCircles(false, p.surface);
    rings = p.surface.itemsOf(DrawItem::Kind::Ellipse);
    ASSERT_EQ(rings.size(), 1);
    // A greyed item's ring is drawn in grey in place of its own colour; the table keeps the
    // colour, so it returns when the section opens.
    EXPECT_EQ(rings[0].color, QColor(128, 128, 128));

    p.m.data.blnShowCircles = false;
    p.surface.clear();
    p.m.DrawItemCircles(false, p.surface);
    EXPECT_TRUE(p.surface.itemsOf(DrawItem::Kind::Ellipse).isEmpty());
    EXPECT_EQ(c.entries().size(), 2) << "drawing never changes the table";
}

// The rings of the result lines (4D, 5A, 5B) surround the values the lines
// printed, at any width of the page.
TEST(AnalysisCircles, ResultRingsSurroundTheirValues)
{
    guiTestApp();
    // Text widths don't grow in exact proportion to the page, so a ring placed by fixed fractions
    // of the width could fit at one size and miss at another.
    for (const int width : {1200, 1920, 2560}) {
        RecordingSurface surface(QSizeF(width, 6000), 96);
        AnalysisModule m;
        m.data = studyData();
        // With a chosen high price and payout the three result lines have values to print; an
        // empty value would leave nothing to compare.
        m.data.sngSelHighPrice = 60;
        m.data.sngAvgPayout = 0.25f;
        mdlAnalysis::ComputePEHistory(m.data);
        // 15 twips to a pixel at 96 dpi, so the page fills the surface's width. The returned
        // height becomes the y scale, which keeps one unit equal to one twip.
        const float height = m.page.SetupPageFonts(float(width * 15), 9000, 1, surface, 38400);
        surface.Scale(0, 0, 7.6, height);
        m.page.DrawAnalysisPage(false, surface);
        const int items[] = {zrdPart4Da, zrdPart5Aa, zrdPart5Ba};
        QVector<QRectF> values;
        for (int item : items) {
            ClickArea *area = m.page.clickArea(item);
            ASSERT_TRUE(area);
            const QString value = area->vntValue().toString();
            ASSERT_FALSE(value.isEmpty()) << item;
            // The value on the line's own rows (the same text may stand
            // elsewhere on the page).
            const double top = surface.toDevice(0, area->objUpperLeft()->Y).y();
            const double bottom = surface.toDevice(0, area->objLowerRight()->Y).y();
            const DrawItem *text = nullptr;
            for (const DrawItem &t : surface.items()) {
                if (t.kind == DrawItem::Kind::Text && t.text == value && t.rect.center().y() >= top
                    && t.rect.center().y() <= bottom)
                    text = &t;
            }
            ASSERT_TRUE(text) << value.toStdString();
            // The rectangle is copied, because the surface is cleared before the rings are drawn.
            values << text->rect;
            m.circles.AddCircle(item, 0x0000FF, 2);
        }
        surface.clear();
        m.DrawItemCircles(false, surface);
        const QVector<DrawItem> rings = surface.itemsOf(DrawItem::Kind::Ellipse);
        ASSERT_EQ(rings.size(), 3) << width;
        // Rings are expected in the order the circles were added, so index i stands for the same
        // item in both lists.
        for (int i = 0; i < 3; ++i) {
            EXPECT_LE(rings[i].rect.left(), values[i].left()) << width << " item " << items[i];
            EXPECT_GE(rings[i].rect.right(), values[i].right()) << width << " item " << items[i];
            // The centre may be off by a tenth of the text's width plus one pixel: for a value 50
            // pixels wide that is 6 pixels.
            EXPECT_NEAR(rings[i].rect.center().x(), values[i].center().x(), 0.1 * values[i].width() + 1)
                << width << " item " << items[i];
        }
    }
}

// ---------------------------------------------------------------------------
// Redrawing from the part a command changed

// One line per drawn item: what it is, where, in which pen, fill and font.
QStringList drawn(const QVector<DrawItem> &items)
{
    // Two decimals are enough to see a shifted item and hide rounding noise between two ways of
    // reaching the same position.
    const auto n = [](double v) { return QString::number(v, 'f', 2); };
    QStringList lines;
    for (const DrawItem &i : items) {
        const QRectF r = i.rect;
        lines.append(QStringList{QString::number(int(i.kind)), n(r.x()), n(r.y()), n(r.width()), n(r.height()), i.text,
                                 i.color.name(), QString::number(i.penWidth), QString::number(int(i.penStyle)),
                                 i.fillColor.isValid() ? i.fillColor.name() : QStringLiteral("-"),
                                 i.background.isValid() ? i.background.name() : QStringLiteral("-"), i.font.name,
                                 n(i.font.size), QString::number(i.font.bold), QString::number(i.font.italic),
                                 QString::number(i.font.underline), QString::number(i.font.strikethru),
                                 QString::number(i.startAngle16), QString::number(i.spanAngle16)}
                         .join(u'|'));
    }
    return lines;
}

// The first line where two drawings differ, empty when they are the same.
QString firstDifference(const QStringList &a, const QStringList &b)
{
    // Runs to the end of the longer list. Past its end value(i) gives an empty string, which no
    // line from drawn() equals, so missing or extra items count as a difference.
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (a.value(i) != b.value(i))
            return QStringLiteral("item %1: %2 | %3").arg(i).arg(a.value(i), b.value(i));
    }
    return {};
}

TEST(AnalysisRedraw, CommandsRedrawFromTheirPartAsTheWholePageWould)
{
    struct Case
    {
        const char *name;
        int item;
        int tag;                     // 0: strike Part 3 price cell 17
        std::optional<float> typed;  // the one-value dialog's answer
        // An option changed before the command, without a drawing, and the
        // whole drawings that it then takes.
        void (*before)(AnalysisData &) = nullptr;
        // How often RedrawFromSection is expected to refuse, making the callback draw the whole
        // page instead.
        int wholeDrawings = 0;
    };
    // The zone split belongs to Part 4, but this option shows in Part 3 too. The partial drawing
    // has to include Part 3 by itself, without a whole drawing.
    const auto fractions = [](AnalysisData &d) { d.blnFraction = true; };       // Part 3 shows it
    // This option also touches Part 2, which a partial drawing doesn't cover, so one whole drawing
    // is expected.
    const auto noHighlight = [](AnalysisData &d) { d.blnShowHighlight = false; }; // Part 2 too
    const Case cases[] = {
        {"zone split", zrdPart4C, 13, {}},
        {"low price candidate", zrdPart4Be, 15, {}},
        {"forecast high price reset", zrdPart4A3, 6, {}},
        {"projected earnings reset: Part 3 shows the growth", zrdPart4A2, 6, {}},
        {"current earnings reset: Part 3 shows the ratio", zrdPart4Ba2, 6, {}},
        {"typed recent low", zrdPart4Bc, 11, 9.5f},
        {"average high ratio chosen", zrdPart4A1, 43, {}},
        {"lead period", zrdPart3Projected, 28, {}},
        {"typed average low price", zrdPart3PrLoAvg, 11, 14.25f},
        {"struck price", 0, 0, {}},
        {"prices in fractions set before the command", zrdPart4C, 13, {}, fractions},
        {"highlight switched off before the command", zrdPart4C, 13, {}, noHighlight, 1},
    };
    for (const Case &c : cases) {
        // The same command runs on both pages. One redraws in part where it can, the other keeps
        // Page's own callback, which draws everything and so gives the picture to match.
        Page partial, whole;
        int wholeDrawings = 0;
        partial.m.redraw = [&](int from) {
            // A refusal must be answered with a whole drawing, otherwise the surface would keep
            // showing the old values.
            if (!partial.m.page.RedrawFromSection(from, partial.surface)) {
                ++wholeDrawings;
                partial.draw();
            }
        };
        for (Page *p : {&partial, &whole}) {
            p->m.data.intFYNYearOffset = 0;
            // With 2.0 the reset of the current earnings would change nothing and the case would
            // prove nothing.
            p->m.data.sngCurrentEPS = 1.9f; // not the latest year's, so a reset changes it
            p->draw();
            // Changed after the drawing and without a new one, so the redraw that the command
            // causes has to notice the option itself.
            if (c.before)
                c.before(p->m.data);
            p->answerOneValue(c.typed);
            bool changed = false;
            if (c.tag == 0) {
                // Entry 17 is 17 - 15 = year 2 of the price column.
                const QPointF at = p->strikeCentre(17);
                changed = p->m.ClickStrike(float(at.x()), float(at.y()));
            } else {
                p->hover(c.item);
                changed = p->m.ExecuteItemCommand(c.tag);
            }
            EXPECT_TRUE(changed) << c.name;
        }
        // Counts the refusals as well as comparing the pictures: a partial drawing that gave up
        // each time would still produce the right page.
        EXPECT_EQ(wholeDrawings, c.wholeDrawings) << c.name;
        const QString difference = firstDifference(drawn(partial.surface.items()), drawn(whole.surface.items()));
        EXPECT_TRUE(difference.isEmpty()) << c.name << ": " << difference.toStdString();
        // The registers are the whole drawing's too.
        for (int item : {zrdPart3Projected, zrdPart4A3, zrdPart4Be, zrdPart5Cc}) {
            // The click areas matter as much as the picture: if they stayed at their old height,
            // the next click would hit the wrong item.
            ClickArea *a = partial.m.page.clickArea(item), *b = whole.m.page.clickArea(item);
            ASSERT_TRUE(a && b) << c.name << " item " << item;
            EXPECT_EQ(a->objUpperLeft()->Y, b->objUpperLeft()->Y) << c.name << " item " << item;
            EXPECT_EQ(a->vntValue(), b->vntValue()) << c.name << " item " << item;
        }
        for (int section : {3, 6, 9, 11})
            EXPECT_EQ(partial.m.page.sectionCorner(section).X, whole.m.page.sectionCorner(section).X) << c.name;
    }
}

TEST(AnalysisRedraw, AWholeDrawingIsNeededAfterANewLayoutOrOnAnotherSurface)
{
    Page p;
    p.hover(zrdPart4C);
    // Part 2 changed: only a whole drawing shows it.
    p.m.data.strTrendPTI = QStringLiteral("DOWN");
    // Starting at section 6 would leave the old word standing above it, so the call refuses.
    EXPECT_FALSE(p.m.page.RedrawFromSection(6, p.surface));
    p.draw();
    EXPECT_TRUE(p.m.page.RedrawFromSection(6, p.surface));
    EXPECT_FALSE(p.m.page.RedrawFromSection(2, p.surface)) << "Part 2 is drawn with the whole page";
    RecordingSurface other(QSizeF(1200, 4000), 96);
    // The second surface has the same size and resolution, but the page was never drawn on it, so
    // there is nothing to continue from.
    EXPECT_FALSE(p.m.page.RedrawFromSection(6, other));
    // The sizes are the same as before; setting up the fonts is by itself enough to make the last
    // drawing unusable as a start.
    p.m.page.SetupPageFonts(18000, 9000, 1, p.surface, 19200);
    EXPECT_FALSE(p.m.page.RedrawFromSection(6, p.surface));
}

} // namespace
