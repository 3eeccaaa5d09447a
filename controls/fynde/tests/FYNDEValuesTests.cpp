// The guide data entry's figures without a window: the box texts, the month
// each price box stands for, the quarter rows, the load and write-back, and
// the shifts of Add Year, Add Quarter and the quarter up-down.

#include "FYNDEValues.h"

#include "QtPrinters.h"
#include "TestDates.h"
#include "ZRDClock.h"

#include <gtest/gtest.h>

using namespace fynde;

namespace {

struct EntryCase
{
    const char *typed;
    const char *format;
    const char *shown;
    bool number;
    float figure;
};

TEST(FYNDEEntryTexts, TypedTextsShowAndHoldTheirFigures)
{
    const EntryCase cases[] = {
        {"", "0.000", "", true, 0},
        {"0", "0.000", "", true, 0},
        {"-", "0.00", "", true, 0},
        {"   ", "0.00", "", true, 0},
        {" 1.5 ", "0.000", "1.500", true, 1.5f},
        {"12.5", "0.00", "12.50", true, 12.5f},
        {"-.5", "0.00", "-0.50", true, -0.5f},
        {"12 3/4", "0.000", "12.750", true, 12.75f},
        {"3/4", "0.00", "0.75", true, 0.75f},
        {"0.125", "0.00", "0.13", true, 0.13f},
        {"12.3456", "0.000", "12.346", true, 12.346f},
        {"/4", "0.000", "/4", false, 0},
        {"abc", "0.00", "abc", false, 0},
        {"5-", "0.00", "5-", false, 0},
        {"12 /4", "0.000", "12 /4", false, 0},
        {"1/", "0.000", "1/", false, 0},
        {"3/0", "0.000", "3/0", false, 0},
        {"12 0/4", "0.000", "12.000", true, 12},
        {"1e39", "0.000", "1e39", false, 0},
    };
    for (const EntryCase &c : cases) {
        SCOPED_TRACE(c.typed);
        const QString shown = FormatEntry(QString::fromLatin1(c.typed), QString::fromLatin1(c.format));
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        const std::optional<float> figure = EntryFigure(shown);
        ASSERT_EQ(figure.has_value(), c.number);
        if (c.number) {
            EXPECT_FLOAT_EQ(*figure, c.figure);
        }
    }
}

TEST(FYNDEEntryTexts, StoredFiguresShowInTheEditionsFormats)
{
    EXPECT_EQ(FigureText(0, FormatsFor(0).price), QString());
    EXPECT_EQ(FigureText(12.5, FormatsFor(0).price), QStringLiteral("12.500"));
    EXPECT_EQ(FigureText(12.5, FormatsFor(1).price), QStringLiteral("12.50"));
    EXPECT_EQ(FigureText(-0.25, FormatsFor(0).eps), QStringLiteral("-0.25"));
    // Any edition other than 1 is the main one.
    EXPECT_EQ(FormatsFor(5).price, QStringLiteral("0.000"));
}

// Box b stands for month 12 - b mod 12 of the year of its column; its
// element counts the months back from the latest price.
TEST(FYNDEPriceGrid, EachBoxHoldsItsOwnMonth)
{
    struct Case
    {
        QDateTime latest;
        int box;
        int index;
    };
    const Case cases[] = {
        {day(2008, 12, 31), 0, 0},   // December of the newest year
        {day(2008, 12, 31), 11, 11}, // January of the newest year
        {day(2008, 12, 31), 71, 71},
        {day(2024, 2, 29), 10, 0},   // the February box is the latest price
        {day(2024, 2, 29), 11, 1},   // January 2024
        {day(2024, 2, 29), 12, 2},   // December 2023
        {day(2024, 2, 29), 9, -1},   // March 2024: after the latest price
        {day(2024, 2, 29), 0, -1},
        {day(2024, 2, 29), 71, 61},
        {day(2008, 3, 31), 9, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        EXPECT_EQ(PriceIndexOfBox(c.box, c.latest), c.index);
        if (c.index >= 0) {
            EXPECT_EQ(BoxOfPriceIndex(c.index, c.latest), c.box);
        }
    }
    // The oldest elements of a March grid have no box.
    EXPECT_EQ(BoxOfPriceIndex(63, day(2008, 3, 31)), -1);
    EXPECT_EQ(BoxOfPriceIndex(62, day(2008, 3, 31)), 71);
    EXPECT_EQ(YearOfColumn(0, day(2004, 6, 30)), 2004);
    EXPECT_EQ(YearOfColumn(5, day(2004, 6, 30)), 1999);
}

TEST(FYNDEPriceGrid, FocusGoesToTodaysMonth)
{
    struct Case
    {
        QDate today;
        QDateTime latest;
        int box;
    };
    const Case cases[] = {
        {QDate(2008, 3, 15), day(2008, 12, 31), 9},  // March 2008
        {QDate(2009, 3, 15), day(2009, 12, 31), 9},
        {QDate(2008, 3, 15), day(2008, 3, 31), 9},   // the latest month itself
        {QDate(2008, 4, 15), day(2008, 3, 31), -1},  // after the latest price
        {QDate(2002, 1, 15), day(2008, 12, 31), -1}, // before the six years
    };
    for (const Case &c : cases) {
        ZRDFixedClock clock(c.today);
        EXPECT_EQ(PriceFocusBox(c.latest), c.box) << c.today.toString().toStdString();
    }
}

TEST(FYNDEDates, MonthEndsAndCountsAcrossMonthEnds)
{
    EXPECT_EQ(MonthEndAfter(day(2008, 3, 31), 3), day(2008, 6, 30));
    EXPECT_EQ(MonthEndAfter(day(2008, 9, 30), 3), day(2008, 12, 31));
    EXPECT_EQ(MonthEndAfter(day(2007, 11, 30), 3), day(2008, 2, 29));
    EXPECT_EQ(MonthEndAfter(day(2008, 5, 31), -3), day(2008, 2, 29));
    EXPECT_EQ(MonthEndAfter(day(2009, 5, 31), -3), day(2009, 2, 28));
    EXPECT_EQ(MonthEndAfter(day(2008, 8, 31), -3), day(2008, 5, 31));
    EXPECT_EQ(MonthEndAfter(day(2008, 3, 31), -3), day(2007, 12, 31));
    EXPECT_EQ(MonthEndAfter(dt(2008, 3, 15, 14, 30), 12), day(2009, 3, 31));
    EXPECT_EQ(QuartersBetween(day(2001, 6, 30), day(2001, 9, 30)), 1);
    EXPECT_EQ(QuartersBetween(day(2001, 9, 30), day(2001, 6, 30)), -1);
    EXPECT_EQ(MonthsBetween(dt(2008, 3, 15, 9, 0), day(2008, 12, 31)), 9);
}

TEST(FYNDEQuarterRows, LabelsBandsAndTheMarkedRow)
{
    // Fiscal years ending in December: the worked example.
    const QVector<QuarterRow> rows = QuarterRowLabels(day(2001, 9, 30), day(2000, 12, 31), 2000);
    ASSERT_EQ(rows.size(), QuarterRows);
    const char *captions[] = {"Q3 FY 2001 (Sep 2001)", "Q2 FY 2001 (Jun 2001)", "Q1 FY 2001 (Mar 2001)",
                              "Q4 FY 2000 (Dec 2000)", "Q3 FY 2000 (Sep 2000)"};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(rows[k].caption, QString::fromLatin1(captions[k])) << k;
    EXPECT_EQ(rows[35].caption, QStringLiteral("Q4 FY 1992 (Dec 1992)"));
    const bool bands[] = {true, true, true, false, false, false, false, true, true, true, true, false};
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(rows[k].band, bands[k]) << k;

    // A fiscal year ending in June.
    EXPECT_EQ(QuarterRowLabels(day(2000, 12, 31), day(2000, 6, 30), 2000)[0].caption,
              QStringLiteral("Q2 FY 2001 (Dec 2000)"));
    // The latest data on the fiscal-year end: the top row is the fourth
    // quarter of that year, light cyan.
    const QVector<QuarterRow> onEnd = QuarterRowLabels(day(2000, 12, 31), day(2000, 12, 31), 2000);
    EXPECT_EQ(onEnd[0].caption, QStringLiteral("Q4 FY 2000 (Dec 2000)"));
    EXPECT_FALSE(onEnd[0].band);
    // Before the fiscal-year end, and two years after it.
    EXPECT_EQ(QuarterRowLabels(day(2001, 9, 30), day(2001, 12, 31), 2001)[0].caption,
              QStringLiteral("Q3 FY 2001 (Sep 2001)"));
    const QVector<QuarterRow> later = QuarterRowLabels(day(2002, 12, 31), day(2000, 12, 31), 2000);
    EXPECT_EQ(later[0].caption, QStringLiteral("Q4 FY 2002 (Dec 2002)"));
    EXPECT_EQ(later[3].caption, QStringLiteral("Q1 FY 2002 (Mar 2002)"));
    for (int k = 0; k < 4; ++k)
        EXPECT_FALSE(later[k].band);
    // Without a company only the quarter numbers show.
    const QVector<QuarterRow> none = QuarterRowLabels(day(2001, 9, 30), QDateTime(), 0);
    EXPECT_EQ(none[0].caption, QStringLiteral("Q4 FY "));
    EXPECT_EQ(none[1].caption, QStringLiteral("Q3 FY "));
    EXPECT_FALSE(none[0].band);

    FYNDEValues v;
    v.latestQData = day(2001, 9, 30);
    v.latestQEnding = day(2001, 6, 30);
    EXPECT_EQ(MarkedRow(v), 1);
    v.latestQEnding = day(2001, 12, 31); // later than the data
    EXPECT_EQ(MarkedRow(v), -1);
    v.latestQEnding = day(1992, 9, 30); // 36 quarters back
    EXPECT_EQ(MarkedRow(v), -1);
}

TEST(FYNDEQuarterRows, ScrollValuesShowNineRowsAtATime)
{
    const int rows[] = {0, 8, 9, 17, 18, 26, 27, 35};
    const int values[] = {0, 0, 3275, 3275, 6550, 6550, 9776, 9776};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(QuarterScrollValue(rows[i], 9776), values[i]) << rows[i];
}

ZRDCompany guideCompany()
{
    ZRDCompany c;
    c.datLastFY = day(2007, 12, 31);
    c.intLastFY = 2007;
    c.intLatestFYNFY = 2008;
    c.datLatestMData = day(2008, 12, 31);
    c.datLatestQData = day(2008, 9, 30);
    c.datLatestQEnding = day(2008, 6, 30);
    for (int i = 0; i < 72; ++i)
        c.vntMPrice[i] = 100 + i;
    for (int k = 0; k < 36; ++k) {
        c.vntQEPS[k] = 1 + k * 0.01;
        c.vntQSales[k] = 1000 + k;
        c.vntQExDiv[k] = day(2008, 9, 1).addMonths(-3 * k);
    }
    for (int g = 0; g < 5; ++g) {
        c.vntJFYN->vntHiPE[g] = 20 + g;
        c.vntJFYN->vntLowPE[g] = 10 + g;
        c.vntJFYN->vntBuyBelow[g] = 30 + g;
        c.vntJFYN->vntSellAbove[g] = 50 + g;
    }
    return c;
}

TEST(FYNDELoadStore, AWriteBackWithoutEditsGivesBackWhatWasRead)
{
    const ZRDCompany original = guideCompany();
    FYNDEValues v;
    v.load(original);
    ZRDCompany back = guideCompany();
    back.vntMPrice.fill(0);
    back.vntJFYN = std::make_shared<ZRDJFYN>();
    v.store(back);
    EXPECT_EQ(back.vntMPrice, original.vntMPrice);
    EXPECT_EQ(back.vntQEPS, original.vntQEPS);
    EXPECT_EQ(back.vntQExDiv, original.vntQExDiv);
    EXPECT_EQ(back.vntJFYN->vntHiPE, original.vntJFYN->vntHiPE);
    EXPECT_EQ(back.vntJFYN->vntSellAbove, original.vntJFYN->vntSellAbove);
    EXPECT_EQ(back.datLatestQEnding, original.datLatestQEnding);
    EXPECT_EQ(back.intLatestFYNFY, 2008);
}

TEST(FYNDELoadStore, ShortArraysArePaddedAndWrittenBackWhole)
{
    ZRDCompany c = guideCompany();
    c.vntMPrice = {10, 11, 12};
    c.vntQEPS = {0.5};
    c.vntQSales.clear();
    c.vntQExDiv.clear();
    c.vntJFYN->vntHiPE = {18};
    FYNDEValues v;
    v.load(c);
    EXPECT_EQ(v.prices.size(), PriceBoxes);
    EXPECT_EQ(v.prices[2], 12);
    EXPECT_EQ(v.prices[40], 0);
    EXPECT_EQ(v.qEPS.size(), QuarterRows);
    EXPECT_EQ(v.qSales.size(), QuarterRows);
    EXPECT_EQ(v.qExDiv.size(), QuarterRows);
    EXPECT_EQ(v.hiPE.size(), GuideYears);
    // A figure typed into the 40th month is kept.
    v.prices[40] = 7.5;
    v.store(c);
    EXPECT_EQ(c.vntMPrice.size(), PriceBoxes);
    EXPECT_EQ(c.vntMPrice[40], 7.5);
    EXPECT_EQ(c.vntQEPS.size(), QuarterRows);
    EXPECT_EQ(c.vntJFYN->vntHiPE, QVector<double>({18, 0, 0, 0, 0}));
}

TEST(FYNDELoadStore, NothingOfAnEarlierCompanySurvivesALoad)
{
    FYNDEValues v;
    v.load(guideCompany());
    ZRDCompany second;
    second.vntJFYN.reset(); // a company without a guide judgement
    v.load(second);
    EXPECT_EQ(v.hiPE, QVector<double>(5, 0.0));
    ZRDCompany back;
    back.vntJFYN.reset();
    v.store(back);
    ASSERT_TRUE(back.vntJFYN);
    EXPECT_EQ(back.vntJFYN->vntBuyBelow, QVector<double>(5, 0.0));
}

TEST(FYNDELoadStore, ResetPadsEveryArray)
{
    ZRDFixedClock clock(dt(2009, 3, 15, 10, 0));
    FYNDEValues v;
    v.load(guideCompany());
    v.reset();
    EXPECT_EQ(v.prices, QVector<double>(72, 0.0));
    EXPECT_EQ(v.qEPS, QVector<double>(36, 0.0));
    EXPECT_EQ(v.qSales.size(), 36);
    EXPECT_EQ(v.latestMonth, dt(2009, 3, 15, 10, 0));
    EXPECT_EQ(v.latestGuideYear, 0);
    EXPECT_EQ(MarkedRow(v), 0);
}

TEST(FYNDEShifts, AddQuarterMovesEverySeriesOneRowAcrossMonthEnds)
{
    struct Case
    {
        QDateTime data, ending, dataAfter, endingAfter;
    };
    const Case cases[] = {
        {day(2008, 3, 31), day(2007, 12, 31), day(2008, 6, 30), day(2008, 3, 31)},
        {day(2008, 9, 30), day(2008, 9, 30), day(2008, 12, 31), day(2008, 12, 31)},
        {day(2007, 11, 30), day(2007, 8, 31), day(2008, 2, 29), day(2007, 11, 30)},
        {day(2008, 5, 31), day(2008, 2, 29), day(2008, 8, 31), day(2008, 5, 31)},
    };
    for (const Case &c : cases) {
        FYNDEValues v;
        v.load(guideCompany());
        v.latestQData = c.data;
        v.latestQEnding = c.ending;
        const int marked = MarkedRow(v);
        const FYNDEValues before = v;
        AddNewQuarter(v);
        EXPECT_EQ(v.latestQData, c.dataAfter);
        EXPECT_EQ(v.latestQEnding, c.endingAfter);
        EXPECT_EQ(MarkedRow(v), marked);
        EXPECT_EQ(v.qEPS[0], 0);
        EXPECT_EQ(v.qEPS[35], before.qEPS[34]);
        EXPECT_EQ(v.qSales[1], before.qSales[0]);
        EXPECT_FALSE(v.qExDiv[0].isValid());
        EXPECT_EQ(v.qExDiv[1], before.qExDiv[0]);
        EXPECT_EQ(v.prices, before.prices);
        EXPECT_EQ(v.hiPE, before.hiPE);
        EXPECT_EQ(v.latestGuideYear, before.latestGuideYear);
    }
}

TEST(FYNDEShifts, AddYearKeepsEveryFigureWithItsPeriod)
{
    FYNDEValues v;
    const ZRDCompany c = guideCompany();
    v.load(c);
    const FYNDEValues before = v;
    ASSERT_TRUE(CanAddYear(v, c.datLastFY)); // 2008 + 1 <= 2007 + 2
    AddYear(v, c.datLastFY);
    EXPECT_EQ(v.latestGuideYear, 2009);
    EXPECT_EQ(v.latestMonth, day(2009, 12, 31));
    EXPECT_EQ(v.latestQData, day(2009, 9, 30));
    EXPECT_EQ(v.latestQEnding, before.latestQEnding);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(v.prices[i], 0);
    EXPECT_EQ(v.prices[12], before.prices[0]);
    EXPECT_EQ(v.prices[71], before.prices[59]);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(v.qEPS[k], 0);
    EXPECT_EQ(v.qEPS[4], before.qEPS[0]);
    EXPECT_EQ(v.qTaxRate[4], before.qTaxRate[0]);
    EXPECT_EQ(v.qExDiv[4], before.qExDiv[0]);
    EXPECT_EQ(v.hiPE[0], 0);
    EXPECT_EQ(v.hiPE[1], before.hiPE[0]);
    EXPECT_EQ(v.sellAbove[4], before.sellAbove[3]);
    // The mark stays on its quarter, four rows lower.
    EXPECT_EQ(MarkedRow(v), MarkedRow(before) + 4);
    // Two years past the last fiscal year is the limit; without a company
    // there is no year to count from.
    EXPECT_FALSE(CanAddYear(v, c.datLastFY));
    EXPECT_FALSE(CanAddYear(before, QDateTime()));

    // A guide year that every view reads as the guide's start (one of the
    // last fiscal year itself, as a data file of this year's fiscal year
    // gives it) moves on to the year after that start, with its rows: a
    // year that still read as the start would leave each row under the
    // year below its own.
    FYNDEValues early;
    ZRDCompany e = guideCompany();
    e.intLatestFYNFY = 2007;
    early.load(e);
    ASSERT_TRUE(CanAddYear(early, e.datLastFY));
    AddYear(early, e.datLastFY);
    EXPECT_EQ(early.latestGuideYear, 2009);
    EXPECT_FALSE(CanAddYear(early, e.datLastFY));
}

TEST(FYNDEShifts, TheUpDownWalksTheMarkWithinTheRows)
{
    FYNDEValues v;
    v.latestQData = day(2008, 9, 30);
    v.latestQEnding = MonthEndAfter(v.latestQData, -3 * 34); // row 34
    ASSERT_EQ(MarkedRow(v), 34);
    EXPECT_TRUE(SpinQuarterDown(v));
    EXPECT_EQ(MarkedRow(v), 35);
    EXPECT_FALSE(SpinQuarterDown(v)); // the bottom row stops it
    EXPECT_EQ(MarkedRow(v), 35);

    // After Add Year the mark may lie below the rows (row 37): Down moves
    // nothing, and two Up clicks bring it to row 35.
    v.latestQEnding = MonthEndAfter(v.latestQData, -3 * 37);
    EXPECT_EQ(MarkedRow(v), -1);
    EXPECT_FALSE(SpinQuarterDown(v));
    EXPECT_FALSE(UpNeedsNewQuarter(v));
    SpinQuarterUp(v);
    SpinQuarterUp(v);
    EXPECT_EQ(MarkedRow(v), 35);

    v.latestQEnding = v.latestQData;
    EXPECT_TRUE(UpNeedsNewQuarter(v));
}

} // namespace
