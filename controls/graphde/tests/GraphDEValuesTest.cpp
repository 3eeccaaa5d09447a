// The held values of the graph data entry and their rules, without a window:
// load repairs, write-back, units and field texts, quarter captions and the
// shifts of a new year or quarter.

#include "GraphDEValues.h"

#include "VB.h"
#include "ZRDClock.h"
#include "TestDates.h"

#include <gtest/gtest.h>

using namespace graphde;

namespace {

// Each call hands out a new default company, so no case sees what another wrote. The tests reach
// straight into its option, graph and analysis records, so a default company has to come with all
// three in place.
ZRDCompanyPtr company()
{
    return std::make_shared<ZRDCompany>();
}

} // namespace

TEST(GraphDELoad, RepairsMissingOrBadValues)
{
    // The clock is handed to nobody: its being alive is what fixes today at 15 May 2004. The
    // expected dates in the first case and the study date case hang on that day.
    ZRDFixedClock clock(QDate(2004, 5, 15));
    struct Case {
        const char *what;
        // setUp spoils the company before the load and check looks at the held values after it.
        std::function<void(ZRDCompany &)> setUp;
        std::function<void(const GraphDEValues &)> check;
        // Stands last with a default, so that only the cases about edition 1 need to name it.
        int edition = 0;
    };
    const Case cases[] = {
        {"empty fiscal-year end and year",
         [](ZRDCompany &c) {
             // With nothing to go by, the fiscal year ends on the last 31 December before today,
             // and the year number follows from that. The newest quarter end of such a year not
             // after 15 May 2004 is 31 March.
             c.datLastFY = vb::zeroDate();
             c.intLastFY = 0;
             c.datLatestQEnding = vb::zeroDate();
             c.datLatestQData = vb::zeroDate();
         },
         [](const GraphDEValues &v) {
             EXPECT_EQ(v.m_datLastFY, day(2003, 12, 31));
             EXPECT_EQ(v.m_intLastFY, 2003);
             EXPECT_EQ(v.m_datLatestQEnding, day(2004, 3, 31));
             EXPECT_EQ(v.m_datLatestQData, day(2004, 3, 31));
         }},
        {"year out of range takes the year of the end",
         [](ZRDCompany &c) {
             // 3001 is one past the highest year FiscalYearFromText accepts. The date beside it is
             // good, so the year comes from there and not from today.
             c.intLastFY = 3001;
             c.datLastFY = day(2002, 6, 30);
         },
         [](const GraphDEValues &v) { EXPECT_EQ(v.m_intLastFY, 2002); }},
        {"unit 5 is millions", [](ZRDCompany &c) { c.vntOption->intUnit = 5; },
         [](const GraphDEValues &v) { EXPECT_EQ(v.m_intUnit, 6); }},
        {"unit 9 stays", [](ZRDCompany &c) { c.vntOption->intUnit = 9; },
         [](const GraphDEValues &v) { EXPECT_EQ(v.m_intUnit, 9); }},
        {"blank currency symbol", [](ZRDCompany &c) { c.vntOption->strCurSymbol = QStringLiteral("  "); },
         [](const GraphDEValues &v) { EXPECT_EQ(v.m_strCurSymbol, QStringLiteral("$")); }},
        {"semi-annual in edition 0", [](ZRDCompany &c) { c.vntOption->intReportPeriod = 1; },
         [](const GraphDEValues &v) { EXPECT_EQ(v.m_intReportPeriod, 0); }},
        {"semi-annual in edition 1", [](ZRDCompany &c) { c.vntOption->intReportPeriod = 1; },
         [](const GraphDEValues &v) { EXPECT_EQ(v.m_intReportPeriod, 1); }, 1},
        {"report period 7 in edition 1", [](ZRDCompany &c) { c.vntOption->intReportPeriod = 7; },
         [](const GraphDEValues &v) { EXPECT_EQ(v.m_intReportPeriod, 0); }, 1},
        {"study date unset is today", [](ZRDCompany &c) { c.datLastStudied = vb::zeroDate(); },
         [](const GraphDEValues &v) { EXPECT_EQ(v.m_datLastStudied.date(), QDate(2004, 5, 15)); }},
        {"short arrays padded",
         [](ZRDCompany &c) {
             // Both arrays are too short on purpose: what is there stays in its slot, and the rest
             // is filled with zeros up to the full length.
             c.vntYSales = {1.0, 2.0};
             c.vntQEPS = {0.5};
         },
         [](const GraphDEValues &v) {
             // The size is asserted before the index is used. A failed ASSERT leaves only this
             // lambda, so the loop still runs the cases after it.
             ASSERT_EQ(v.m_vntYSales.size(), YearRows);
             EXPECT_EQ(v.m_vntYSales[1], 2.0);
             ASSERT_EQ(v.m_vntQEPS.size(), QuarterSlots);
             EXPECT_EQ(v.m_vntQEPS[35], 0.0);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto co = company();
        c.setUp(*co);
        GraphDEValues v;
        LoadCompany(v, *co, c.edition);
        c.check(v);
    }
}

TEST(GraphDELoad, MissingRecordsDoNotCarryTheLastCompanysStrikes)
{
    auto first = company();
    first->vntJGraph->vntStrike[3] = true;
    first->vntJAnalysis->vntStrikePEHigh[1] = true;
    // One values object takes both companies in turn. That is the point of the test: a new object
    // for the second would have no marks to carry over.
    GraphDEValues v;
    LoadCompany(v, *first, 0);
    // Without a mark loaded here, the false results further down would prove nothing.
    ASSERT_TRUE(v.m_vntGraphStrike[3]);

    auto second = company();
    // With the records gone there is nothing to copy from, so the load has to clear the marks
    // itself and not just skip them.
    second->vntJGraph.reset();
    second->vntJAnalysis.reset();
    LoadCompany(v, *second, 0);
    EXPECT_FALSE(v.m_vntGraphStrike[3]);
    EXPECT_FALSE(v.m_vntAnalysisStrikePEHigh[1]);
}

TEST(GraphDEStore, WritesIntoTheSameCompanyAndKeepsWhatNoFieldShows)
{
    auto co = company();
    // This figure and the EPS factor below have no field in the data entry. A store that built a
    // new company or replaced the graph record would lose them.
    co->sngAPS = 12.5f;
    co->vntJGraph->sngFactorEPS = 3.0f;
    GraphDEValues v;
    LoadCompany(v, *co, 0);
    v.m_strName = QStringLiteral("Acme");
    v.m_vntYSales[0] = 1.5;
    v.m_vntGraphStrike[2] = true;
    // The last argument is false, so the data source has no say over the option flags in this
    // store.
    StoreCompany(v, *co, false);
    EXPECT_EQ(co->strName, QStringLiteral("Acme"));
    EXPECT_EQ(co->vntYSales[0], 1.5);
    EXPECT_TRUE(co->vntJGraph->vntStrike[2]);
    EXPECT_EQ(co->sngAPS, 12.5f);
    // The graph's own judgement is not the data entry's to touch.
    EXPECT_EQ(co->vntJGraph->sngFactorEPS, 3.0f);
}

TEST(GraphDEStore, DataSourceDecidesTheOptionFlagsOnlyWhenAsked)
{
    // An empty optional stands for a source that decides nothing, so that the flags stay as they
    // were.
    struct Case { const char *source; std::optional<bool> flags; };
    const Case cases[] = {
        {"Value Line", true},         {"S&P Stock Guide", false}, {"s & p", false},
        {"Spectrum", false},          {"VL and SP", false},       {"Analyst Weekly", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source);
        // Both starting values are needed: a flag that ends as it began would not show whether the
        // rule had set it.
        for (bool start : {true, false}) {
            auto co = company();
            co->vntOption->blnTaxRate = co->vntOption->blnBookVal = start;
            GraphDEValues v;
            LoadCompany(v, *co, 0);
            v.m_strDataSource = QString::fromLatin1(c.source);
            // First a store without the rule, which must leave the flag alone, then one with it on
            // the same company. For "VL and SP" and a start of true the flag is true after the
            // first and false after the second.
            StoreCompany(v, *co, false);
            EXPECT_EQ(co->vntOption->blnTaxRate, start);
            StoreCompany(v, *co, true);
            // value_or(start) covers "Analyst Weekly": no rule fits, so the starting value is
            // expected back.
            EXPECT_EQ(co->vntOption->blnTaxRate, c.flags.value_or(start));
            EXPECT_EQ(co->vntOption->blnBookVal, c.flags.value_or(start));
        }
    }
}

TEST(GraphDEQuarters, LatestPastQuarterEndIsNeverAfterToday)
{
    struct Case { QDate today; QDateTime from; QDateTime expected; };
    // The start gives the cycle of months, today the limit. From 31 December 2004 the search goes
    // back three quarters to 31 March. In the February cycle 31 May counts on the day itself but
    // not on the 30th. The 3 May start belongs to the quarter ending 31 May, which is still ahead
    // on the 15th, so 29 February is the answer.
    const Case cases[] = {
        {QDate(2004, 5, 15), day(2003, 12, 31), day(2004, 3, 31)},
        {QDate(2004, 5, 15), day(2004, 12, 31), day(2004, 3, 31)},
        {QDate(2004, 5, 30), day(2004, 2, 29), day(2004, 2, 29)},
        {QDate(2004, 5, 31), day(2004, 2, 29), day(2004, 5, 31)},
        {QDate(2004, 5, 15), day(2004, 5, 3), day(2004, 2, 29)},
    };
    for (const Case &c : cases) {
        // Must exist before the call below, which takes no date for today.
        ZRDFixedClock clock(c.today);
        const QDateTime got = LatestPastQuarterEnd(c.from);
        EXPECT_EQ(got, c.expected) << c.from.toString().toStdString();
        EXPECT_LE(got.date(), c.today);
    }
}

TEST(GraphDEQuarters, QuarterMonthsAndDistances)
{
    // The year and the direction do not matter, only whether the months lie a multiple of three
    // apart: December to March does, December to February does not.
    EXPECT_TRUE(IsQuarterMonthOf(day(2004, 12, 31), day(2005, 3, 31)));
    EXPECT_FALSE(IsQuarterMonthOf(day(2004, 12, 31), day(2005, 2, 28)));
    EXPECT_TRUE(IsQuarterMonthOf(day(2004, 12, 31), day(2003, 6, 30)));
    // A single day over the turn of the year already counts as one quarter, so this is no measure
    // of elapsed time. Going back gives a negative count.
    EXPECT_EQ(QuartersBetween(day(2004, 12, 31), day(2005, 1, 1)), 1);
    EXPECT_EQ(QuartersBetween(day(2005, 3, 31), day(2004, 12, 31)), -1);
    // The result is again the end of its month: 30 November and three months give 28 February, not
    // an overflow into March.
    EXPECT_EQ(MonthEndAfterQuarters(day(2004, 11, 30), 1), day(2005, 2, 28));
}

TEST(GraphDEQuarters, RowLabelsNameFiscalQuartersAndShadeByYear)
{
    const QColor white(255, 255, 255), cyan(192, 255, 255), yellow(255, 255, 0);
    // Rows run back from the newest quarter, row 0. The fiscal year 2007 ends in December 2007, so
    // September 2008, three quarters later, is Q3 of 2008.
    const auto rows = QuarterRowLabels(day(2008, 9, 30), day(2007, 12, 31), 2007, 0);
    ASSERT_EQ(rows.size(), QuarterRows);
    const char *captions[] = {"Q3 FY 2008 (Sep 2008)", "Q2 FY 2008 (Jun 2008)", "Q1 FY 2008 (Mar 2008)",
                              "Q4 FY 2007 (Dec 2007)", "Q3 FY 2007 (Sep 2007)", "Q2 FY 2007 (Jun 2007)",
                              "Q1 FY 2007 (Mar 2007)", "Q4 FY 2006 (Dec 2006)", "Q3 FY 2006 (Sep 2006)"};
    // Row 0 is yellow whatever its year. Below it the shade changes with the fiscal year: white
    // for 2008, cyan for the four quarters of 2007, white again for 2006.
    const QColor shades[] = {yellow, white, white, cyan, cyan, cyan, cyan, white, white};
    for (int i = 0; i < QuarterRows; ++i) {
        EXPECT_EQ(rows[i].caption, QString::fromLatin1(captions[i])) << i;
        EXPECT_EQ(rows[i].background, shades[i]) << i;
        EXPECT_EQ(rows[i].bold, i == 0);
    }
    EXPECT_EQ(rows[0].tag, QStringLiteral("Sep/30/2008"));

    // Eight quarters past the fiscal-year end, and quarters before it.
    const auto later = QuarterRowLabels(day(2009, 12, 31), day(2007, 12, 31), 2007, 0);
    // An exact multiple of four quarters closes a year and does not open the next: eight past
    // December 2007 is Q4 of 2009.
    EXPECT_EQ(later[0].caption, QStringLiteral("Q4 FY 2009 (Dec 2009)"));
    EXPECT_EQ(later[1].caption, QStringLiteral("Q3 FY 2009 (Sep 2009)"));
    EXPECT_EQ(later[4].caption, QStringLiteral("Q4 FY 2008 (Dec 2008)"));
    const auto earlier = QuarterRowLabels(day(2007, 6, 30), day(2007, 12, 31), 2007, 0);
    // Before the year end the count runs backwards. June 2007 is two quarters short of it and
    // still Q2 of 2007, while December 2006 is four short and so Q4 of 2006.
    EXPECT_EQ(earlier[0].caption, QStringLiteral("Q2 FY 2007 (Jun 2007)"));
    EXPECT_EQ(earlier[2].caption, QStringLiteral("Q4 FY 2006 (Dec 2006)"));

    const auto halfYears = QuarterRowLabels(day(2008, 6, 30), day(2007, 12, 31), 2007, 1);
    // With report period 1 this row carries no quarter number, and the caption begins with the
    // blank that would follow it.
    EXPECT_EQ(halfYears[0].caption, QStringLiteral(" FY 2008 (Jun 2008)"));
}

TEST(GraphDEUnits, FieldTextsInUnitAndFormat)
{
    struct Case { double held; int unit; int edition; const char *expected; };
    // Amounts are held in millions, unit 6, and the unit is a power of ten. 1.5 shown in unit 3 is
    // 1.5 times 1000, and 1500 in unit 9 is 1500 divided by 1000. Edition 0 pads to three
    // decimals, edition 1 leaves 1234.5 as it is.
    const Case cases[] = {
        {1234.5, 6, 0, "1234.500"}, {1234.5, 6, 1, "1234.5"}, {1.5, 3, 0, "1500.000"}, {1500, 9, 0, "1.500"},
    };
    for (const Case &c : cases) {
        const QString text = vb::cstrDouble(c.held * UnitScale(6, c.unit));
        EXPECT_EQ(FormatFieldText(text, FormatsFor(c.edition).amount, false), QString::fromLatin1(c.expected))
            << c.held << " unit " << c.unit;
    }
    // The other direction, from a shown figure to the held one: first argument the unit it is in,
    // second the unit wanted.
    EXPECT_DOUBLE_EQ(1500 * UnitScale(3, 6), 1.5);
    EXPECT_DOUBLE_EQ(2 * UnitScale(9, 6), 2000);
    EXPECT_EQ(UnitSuffix(3, {}), QStringLiteral(" (000)"));
    // A unit between millions and billions is still labelled as millions.
    EXPECT_EQ(UnitSuffix(7, {}), QStringLiteral(" (Mil.)"));
}

TEST(GraphDEUnits, FormatFieldTextCleansTypedText)
{
    struct Case { const char *text; const char *format; bool keepZero; const char *expected; };
    // Text that cannot be read comes back unchanged, so the caller can still see and refuse it. A
    // lone minus, a division by zero and a plain zero all end as an empty field, unless keepZero
    // asks for the zero to be written out. Whole number and fraction add up: 12 3/4 is 12.75.
    const Case cases[] = {
        {"12 3/4", "0.000", false, "12.750"}, {"-", "0.000", false, ""},      {"-", "0.000", true, "0.000"},
        {" 7 ", "0.0", false, "7.0"},         {"abc", "0.00", false, "abc"},  {"3/0", "0.00", false, ""},
        {"0", "0.00", false, ""},             {"", "0.0", true, "0.0"},       {"-0.25", "0.00", false, "-0.25"},
        {"Nov 20, 1998", "mmm/dd/yyyy", false, "Nov/20/1998"},
        {"next week", "mmm/dd/yyyy", false, "next week"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatFieldText(QString::fromLatin1(c.text), QString::fromLatin1(c.format), c.keepZero),
                  QString::fromLatin1(c.expected))
            << c.text;
    EXPECT_EQ(FieldNumber(QStringLiteral("1 1/2")), 1.5);
    // No value at all is how text that is no number differs from an empty field, which counts as
    // zero.
    EXPECT_FALSE(FieldNumber(QStringLiteral("abc")).has_value());
    EXPECT_EQ(FieldNumber(QString()), 0.0);
}

TEST(GraphDEUnits, YearRowCaptionsAndMonthNames)
{
    const QStringList rows = YearRowCaptions(2007, QStringLiteral("Sales for %1"), QStringLiteral(" (Mil.)"));
    // The newest year comes first. Ten rows from 2007 reach back to 2007 - 9 = 1998.
    EXPECT_EQ(rows.first(), QStringLiteral("Sales for 2007 (Mil.)"));
    EXPECT_EQ(rows.last(), QStringLiteral("Sales for 1998 (Mil.)"));
    // Months run from 1 to 12. The numbers on either side give an empty name, not a neighbouring
    // month.
    EXPECT_EQ(MonthName(0, {}), QString());
    EXPECT_EQ(MonthName(13, {}), QString());
}

TEST(GraphDEShifts, NewYearMovesFiguresAndStrikesWithTheirYears)
{
    GraphDEValues v;
    // Gives the arrays their full length, which the writes by index below depend on.
    v.reset();
    v.m_intLastFY = 2004;
    v.m_datLastFY = day(2004, 2, 29);
    v.m_vntYSales[0] = 100;
    // The oldest of the ten years, which has no slot left after the shift.
    v.m_vntYSales[9] = 9;
    v.m_vntGraphStrike[0] = true;
    v.m_vntAnalysisStrikePEHigh[4] = true; // five years: the oldest mark drops out
    v.m_vntAnalysisStrikePEHigh[1] = true;
    AddNewYear(v);
    EXPECT_EQ(v.m_intLastFY, 2005);
    // A year after 29 February 2004 there is no such day, so the end becomes 28 February.
    EXPECT_EQ(v.m_datLastFY, day(2005, 2, 28));
    EXPECT_EQ(v.m_vntYSales[0], 0);
    EXPECT_EQ(v.m_vntYSales[1], 100);
    EXPECT_EQ(v.m_vntYSales.size(), YearRows);
    EXPECT_FALSE(v.m_vntGraphStrike[0]);
    EXPECT_TRUE(v.m_vntGraphStrike[1]);
    // The mark in slot 1 has moved to slot 2, the one in slot 4 has dropped out, and the new year
    // starts unmarked.
    EXPECT_EQ(v.m_vntAnalysisStrikePEHigh, (QVector<bool>{false, false, true, false, false}));
}

TEST(GraphDEShifts, NewQuarterMovesEveryQuarterlyArrayByTheStep)
{
    for (int period : {0, 1}) {
        SCOPED_TRACE(period);
        GraphDEValues v;
        v.reset();
        v.m_intReportPeriod = period;
        v.m_datLatestQEnding = v.m_datLatestQData = day(2004, 12, 31);
        // Each slot holds its own number plus one, so a value tells where it came from. After a
        // shift by s, slot i holds i + 1 - s.
        for (int i = 0; i < QuarterSlots; ++i) {
            v.m_vntQEPS[i] = i + 1;
            v.m_vntQDiv[i] = i + 1;
        }
        const int s = period == 1 ? 2 : 1;
        AddQuarter(v);
        EXPECT_EQ(v.m_datLatestQEnding, MonthEndAfterQuarters(day(2004, 12, 31), s));
        // Both dates advance together, so the view still stands on the newest data.
        EXPECT_EQ(QuarterOffset(v), 0);
        for (int i = 0; i < s; ++i)
            EXPECT_EQ(v.m_vntQEPS[i], 0);
        EXPECT_EQ(v.m_vntQEPS[s], 1);
        // The last slot shows that the whole array moved: 35 after one step, 34 after the two of a
        // half-yearly report.
        EXPECT_EQ(v.m_vntQDiv[35], 36 - s);
    }
}

TEST(GraphDEShifts, AddingAQuarterAsksOnlyWhenDataWouldDrop)
{
    GraphDEValues v;
    v.reset();
    EXPECT_FALSE(AddingQuarterDropsData(v));
    // For quarterly reports slot 33 already counts as the end of the array. Slot 32, tried below
    // in another array, does not.
    v.m_vntQEPS[33] = 0.1;
    EXPECT_TRUE(AddingQuarterDropsData(v));
    v.m_vntQEPS[33] = 0;
    v.m_vntQSales[32] = 1;
    EXPECT_FALSE(AddingQuarterDropsData(v));
    // Half-yearly reports take two slots at a time, so the check reaches further in and the same
    // figure in slot 32 now counts.
    v.m_intReportPeriod = 1;
    EXPECT_TRUE(AddingQuarterDropsData(v));
}

TEST(GraphDEShifts, FiscalYearEndMovesTheQuarterDatesAlong)
{
    GraphDEValues v;
    v.reset();
    v.m_datLastFY = day(2004, 12, 31);
    v.m_datLatestQEnding = day(2004, 12, 31);
    v.m_datLatestQData = day(2005, 6, 30);
    // The typed day is moved to the end of its month, and the result is the distance in months.
    // Both quarter dates go the same distance: December to March, June to September.
    EXPECT_EQ(MoveFiscalYearEnd(v, day(2005, 3, 15)), 3);
    EXPECT_EQ(v.m_datLastFY, day(2005, 3, 31));
    EXPECT_EQ(v.m_datLatestQEnding, day(2005, 3, 31));
    EXPECT_EQ(v.m_datLatestQData, day(2005, 9, 30));
    // The way back must restore every date, month ends included: 30 September returns to 30 June,
    // and 31 March to 31 December.
    EXPECT_EQ(MoveFiscalYearEnd(v, day(2004, 12, 31)), -3);
    EXPECT_EQ(v.m_datLatestQEnding, day(2004, 12, 31));
    EXPECT_EQ(v.m_datLatestQData, day(2005, 6, 30));
}

TEST(GraphDEShifts, TypedLatestQuarterMovesTheViewWithinTheStoredQuarters)
{
    GraphDEValues v;
    v.reset();
    v.m_datLatestQData = day(2008, 12, 31);
    v.m_datLatestQEnding = day(2008, 12, 31);
    EXPECT_TRUE(MoveShownQuarter(v, day(2008, 3, 15)));
    // Only the view moves. The newest data stay at December 2008, and the three quarters between
    // the two are the offset.
    EXPECT_EQ(v.m_datLatestQEnding, day(2008, 3, 31));
    EXPECT_EQ(QuarterOffset(v), 3);
    EXPECT_FALSE(MoveShownQuarter(v, day(2009, 3, 31))); // after the newest data
    // Nine years back is 36 quarters, while the stored slots have offsets 0 to 35: this is the
    // first date outside.
    EXPECT_FALSE(MoveShownQuarter(v, day(1999, 12, 31))); // past the 36 quarters
    EXPECT_EQ(v.m_datLatestQEnding, day(2008, 3, 31));
}

TEST(GraphDEPrices, CurrentPriceWidensTheRangeOnlyFromAHeldPrice)
{
    // high2 and low2 are the range expected after the price has been typed.
    struct Case { float held, high, low, typed, high2, low2; };
    // No price held before: the range stays empty. 10 against 7 to 9 raises the high, 6 lowers the
    // low, and 8.5 lies inside. An empty range with a held price takes the typed price for both
    // ends. A typed 0 is stored as the price but does not pull the low down to 0.
    const Case cases[] = {
        {0, 0, 0, 10, 0, 0}, {8, 9, 7, 10, 10, 7}, {8, 9, 7, 6, 9, 6},
        {8, 9, 7, 8.5f, 9, 7}, {8, 0, 0, 10, 10, 10}, {8, 9, 7, 0, 9, 7},
    };
    for (const Case &c : cases) {
        GraphDEValues v;
        v.reset();
        v.m_sngCurPrice = c.held;
        v.m_sngHighPrice52W = c.high;
        v.m_sngLowPrice52W = c.low;
        ApplyCurrentPrice(v, c.typed);
        EXPECT_EQ(v.m_sngCurPrice, c.typed);
        EXPECT_EQ(v.m_sngHighPrice52W, c.high2) << c.typed;
        EXPECT_EQ(v.m_sngLowPrice52W, c.low2) << c.typed;
    }
}

TEST(GraphDEChecks, FiscalYearsAndDates)
{
    EXPECT_EQ(FiscalYearFromText(QStringLiteral("1900")), 1900);
    EXPECT_EQ(FiscalYearFromText(QStringLiteral("3000")), 3000);
    // A fraction is rounded, not cut off. 1900 and 3000 themselves are inside the range, their
    // outer neighbours are not.
    EXPECT_EQ(FiscalYearFromText(QStringLiteral("2005.5")), 2006);
    EXPECT_FALSE(FiscalYearFromText(QStringLiteral("1899")));
    EXPECT_FALSE(FiscalYearFromText(QStringLiteral("3001")));
    EXPECT_FALSE(FiscalYearFromText(QStringLiteral("soon")));
    EXPECT_TRUE(FiscalDateFromText(QStringLiteral("Jan/01/1900")));
    EXPECT_TRUE(FiscalDateFromText(QStringLiteral("Dec/31/3000")));
    // One day before the first date allowed.
    EXPECT_FALSE(FiscalDateFromText(QStringLiteral("Dec/31/1899")));
    EXPECT_FALSE(FiscalDateFromText(QStringLiteral("tomorrow")));
}
