// The quarter calendar and the derived columns, as tables of cases.

#include "DataEntryRules.h"
#include "TestDates.h"

#include <gtest/gtest.h>

using namespace DataEntryRules;

namespace {

} // namespace

TEST(QuarterCalendar, DifferencesAndSteps)
{
    EXPECT_EQ(quarterDiff(day(2007, 9, 30), day(2008, 9, 30)), 4);
    EXPECT_EQ(quarterDiff(day(2005, 12, 31), day(2006, 1, 1)), 1); // a boundary, not a length
    EXPECT_EQ(quarterDiff(day(2008, 3, 31), day(2007, 12, 31)), -1);
    EXPECT_EQ(monthDiff(day(2006, 12, 1), day(2007, 1, 31)), 1);
    EXPECT_EQ(addQuarters(day(2007, 9, 30), 1), day(2007, 12, 30));
    EXPECT_EQ(addQuarters(day(2007, 11, 30), 1), day(2008, 2, 29));
    EXPECT_EQ(lastDayOfMonth(day(2004, 2, 15)), day(2004, 2, 29));

    // Row r shows index r + offset: a latest quarter four quarters before
    // the newest slot puts it at row 4.
    EXPECT_EQ(quarterOffset(day(2005, 3, 31), day(2006, 3, 31)), 0);
    EXPECT_EQ(quarterOffset(day(2005, 9, 30), day(2006, 3, 31)), -2);
    EXPECT_EQ(quarterOffset(day(2005, 12, 31), day(2006, 3, 31)), -3);
    EXPECT_FALSE(quarterOffset(QDateTime(), day(2006, 3, 31)).has_value());

    EXPECT_TRUE(IsQuarterMonth(day(2005, 3, 31), day(2005, 12, 31)));
    EXPECT_FALSE(IsQuarterMonth(day(2005, 3, 31), day(2005, 4, 30)));
}

TEST(QuarterCalendar, FiscalYearOfAQuarter)
{
    // k quarter boundaries after the fiscal-year end: the quarters 1 to 4
    // after it belong to the next fiscal year, and so on in fours.
    const std::pair<int, int> cases[] = {{-8, -2}, {-7, -1}, {-4, -1}, {-3, 0}, {0, 0}, {1, 1},
                                         {4, 1},   {5, 2},   {8, 2},   {9, 3},  {12, 3}, {13, 4}};
    for (auto [k, offset] : cases)
        EXPECT_EQ(fiscalYearOffset(k), offset) << "k = " << k;
}

TEST(QuarterCalendar, RowsOfTheQuarterlyPage)
{
    // Fiscal year 2006 ends on 31 December; the latest quarter is September 2007.
    const QVector<QuarterRow> rows = quarterRows(day(2006, 12, 31), 2006, day(2007, 9, 30), 9);
    struct Expected
    {
        QDateTime date;
        int quarter;
        int year;
        bool shaded;
    };
    const Expected expected[] = {
        {day(2008, 9, 30), 3, 2008, true},  {day(2008, 6, 30), 2, 2008, true},
        {day(2008, 3, 30), 1, 2008, true},  {day(2007, 12, 30), 4, 2007, false},
        {day(2007, 9, 30), 3, 2007, false}, {day(2007, 6, 30), 2, 2007, false},
        {day(2007, 3, 30), 1, 2007, false}, {day(2006, 12, 30), 4, 2006, true},
        {day(2006, 9, 30), 3, 2006, true},
    };
    ASSERT_EQ(rows.size(), 9);
    for (int r = 0; r < 9; ++r) {
        EXPECT_EQ(rows[r].date, expected[r].date) << "row " << r;
        EXPECT_EQ(rows[r].quarter, expected[r].quarter) << "row " << r;
        EXPECT_EQ(rows[r].fiscalYear, expected[r].year) << "row " << r;
        EXPECT_EQ(rows[r].shaded, expected[r].shaded) << "row " << r;
    }

    // The fourth quarter of a fiscal year is captioned with that year.
    const QVector<QuarterRow> q4 = quarterRows(day(2006, 12, 31), 2006, day(2007, 12, 31), 5);
    EXPECT_EQ(q4[0].date, day(2008, 12, 31));
    EXPECT_EQ(q4[0].fiscalYear, 2008);
    EXPECT_EQ(q4[0].quarter, 4);
    EXPECT_EQ(q4[4].fiscalYear, 2007);
}

TEST(QuarterCalendar, RealignKeepsEveryValueAtItsIndex)
{
    // The latest quarter moved one month on: the newest slot moves as far.
    EXPECT_EQ(realignQuarterDataDate(day(2008, 1, 31), day(2007, 12, 31), day(2008, 12, 31)),
              day(2009, 1, 31));
    EXPECT_EQ(realignQuarterDataDate(day(2008, 1, 31), QDateTime(), day(2008, 12, 31)), day(2008, 12, 31));
}

TEST(DerivedColumns, FromTheEnteredColumnAndNetIncome)
{
    QVector<double> pti = {0, 7, 9, 5};
    derivePreTaxIncome(pti, {35, 100, 0, 25}, {65, 5, 3, 7.5});
    EXPECT_NEAR(pti[0], 100.0, 1e-9);
    EXPECT_DOUBLE_EQ(pti[1], 0.0); // a rate of 100 gives 0
    EXPECT_DOUBLE_EQ(pti[2], 9.0); // no rate: kept
    EXPECT_NEAR(pti[3], 10.0, 1e-9);

    QVector<double> rate = {0, 20, 0};
    deriveTaxRate(rate, {100, 10}, {65, -3, 1}); // shorter inputs are not read past their end
    EXPECT_NEAR(rate[0], 35.0, 1e-9);
    EXPECT_DOUBLE_EQ(rate[1], 20.0); // a loss keeps its rate
    EXPECT_DOUBLE_EQ(rate[2], 0.0);

    QVector<double> equity = {1, 1, 1};
    deriveCommonEquity(equity, {40, 0, 2}, {2.5, 3, 12.5});
    EXPECT_DOUBLE_EQ(equity[0], 100.0);
    EXPECT_DOUBLE_EQ(equity[1], 1.0);
    EXPECT_DOUBLE_EQ(equity[2], 25.0);
}

TEST(DerivedColumns, UnitFactorAndPadding)
{
    EXPECT_FLOAT_EQ(unitFactor(3), 1000.0f);
    EXPECT_FLOAT_EQ(unitFactor(6), 1.0f);
    EXPECT_FLOAT_EQ(unitFactor(0), 1.0f);
    EXPECT_FLOAT_EQ(unitFactor(9), 0.001f);

    ZRDCompany c;
    c.vntYSales = {1, 2};
    c.vntQEPS.clear();
    padCompanyArrays(c);
    EXPECT_EQ(c.vntYSales.size(), 10);
    EXPECT_DOUBLE_EQ(c.vntYSales[1], 2.0);
    EXPECT_EQ(c.vntQEPS.size(), 36);
    EXPECT_EQ(c.vntQExDiv.size(), 36);
}
