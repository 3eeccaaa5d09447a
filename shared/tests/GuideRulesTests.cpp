// The rules the guide's report and chart share: the window they show, the
// default guide ratio from the yearly history, and the newest price's alert.

#include "GuideRules.h"

#include "QtPrinters.h"
#include "TestDates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace GuideRules;

TEST(GuideRules, TheWindowEndsAQuarterAfterTheFiscalYear)
{
    struct Case
    {
        QDateTime latestQData, lastFY, fiscalYearEnd, end;
    };
    const Case cases[] = {
        {day(2008, 9, 30), day(2007, 12, 31), day(2008, 12, 31), day(2009, 3, 31)},
        {day(2008, 12, 31), day(2007, 12, 31), day(2008, 12, 31), day(2009, 3, 31)}, // on the year's end
        {day(2008, 7, 31), day(2007, 6, 30), day(2009, 6, 30), day(2009, 9, 30)},
        {day(2008, 2, 29), day(2007, 11, 30), day(2008, 11, 30), day(2009, 2, 28)},
        {day(2008, 9, 30), QDateTime(), QDateTime(), QDateTime()}, // no fiscal year: no window
    };
    for (const Case &c : cases) {
        const GuideWindow w = WindowAfter(c.latestQData, c.lastFY);
        EXPECT_EQ(w.fiscalYearEnd, c.fiscalYearEnd) << c.latestQData.toString().toStdString();
        EXPECT_EQ(w.end, c.end);
    }
}

// The year of each guide row, for a guide that starts with the year after
// the last fiscal year and for every move that takes its rows on.
TEST(GuideRules, EveryGuideRowHasItsYear)
{
    struct Case
    {
        const char *name;
        int latestGuideYear, lastFY;
        QDateTime lastFYEnd;
        int beyond, newestYear;
        QDateTime newestEnd, secondEnd;
        int studyRow, newestHistory;
        int movedOn; // the guide year its Add Year stores; 0 when refused
    };
    const QDateTime none;
    const Case cases[] = {
        // Never moved: row 0 is the year after the last fiscal year.
        {"fresh, December", 2026, 2025, day(2025, 12, 31), 0, 2026, day(2026, 12, 31), day(2025, 12, 31), 0, 0, 2027},
        {"fresh, September", 2026, 2025, day(2025, 9, 30), 0, 2026, day(2026, 9, 30), day(2025, 9, 30), 0, 0, 2027},
        {"fresh, February", 2008, 2007, day(2007, 2, 28), 0, 2008, day(2008, 2, 29), day(2007, 2, 28), 0, 0, 2009},
        // A study that names its year otherwise than the calendar year of
        // its end (2025 ends Jan 31, 2026) keeps its own count.
        {"fresh, years named by their start", 2027, 2025, day(2026, 1, 31), 0, 2026, day(2027, 1, 31),
         day(2026, 1, 31), 0, 0, 2028},
        // The guide's Add Year: a year beyond the study's, whose row the
        // history holds no years before for.
        {"the guide's Add Year", 2027, 2025, day(2025, 12, 31), 1, 2027, day(2027, 12, 31), day(2026, 12, 31), 1, -1, 0},
        // A fiscal year added anywhere takes the study and the guide on.
        {"a fiscal year added", 2027, 2026, day(2026, 12, 31), 0, 2027, day(2027, 12, 31), day(2026, 12, 31), 0, 0, 2028},
        {"both", 2028, 2026, day(2026, 12, 31), 1, 2028, day(2028, 12, 31), day(2027, 12, 31), 1, -1, 0},
        // Guide years that no move reaches read as the start.
        {"a guide year of the last fiscal year", 2025, 2025, day(2025, 12, 31), 0, 2026, day(2026, 12, 31),
         day(2025, 12, 31), 0, 0, 2027},
        {"far beyond", 2040, 2025, day(2025, 12, 31), 0, 2026, day(2026, 12, 31), day(2025, 12, 31), 0, 0, 2027},
        {"never set", 0, 2025, day(2025, 12, 31), 0, 2026, day(2026, 12, 31), day(2025, 12, 31), 0, 0, 2027},
        {"no fiscal-year end", 2027, 2025, none, 1, 2027, none, none, 1, -1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const GuideYears years(c.latestGuideYear, c.lastFY, c.lastFYEnd);
        EXPECT_EQ(years.beyondStart(), c.beyond);
        for (int row = 0; row < 5; ++row) {
            EXPECT_EQ(years.yearOfRow(row), c.newestYear - row);
            EXPECT_EQ(years.rowOfYear(c.newestYear - row), row);
            EXPECT_EQ(years.historyBefore(row), c.newestHistory + row);
        }
        EXPECT_EQ(years.rowOfYear(c.newestYear + 1), -1);
        EXPECT_EQ(years.rowOfYear(c.newestYear - 5), -1);
        EXPECT_EQ(years.endOfRow(0), c.newestEnd);
        EXPECT_EQ(years.endOfRow(1), c.secondEnd);
        EXPECT_EQ(years.studyRow(), c.studyRow);
        EXPECT_EQ(years.canMoveOn(), c.movedOn != 0);
        if (c.movedOn != 0) {
            EXPECT_EQ(years.latestGuideYear(years.beyondStart() + 1), c.movedOn);
        }
    }
}

// A month's relative value is measured by the row of the year after its
// own, the newest row for the newest year and the quarter after it: where
// the window of months closes a quarter after the newest year, month k of
// the window's 72 (0 the oldest) takes the row its bucket of twelve gives.
TEST(GuideRules, EachMonthIsMeasuredByTheRowAfterItsYear)
{
    const GuideYears years(2008, 2007, day(2007, 12, 31));
    struct Case
    {
        QDateTime month;
        int row;
    };
    const Case cases[] = {
        {day(2009, 3, 31), 0},  {day(2008, 12, 31), 0}, {day(2008, 1, 31), 0}, {day(2007, 12, 31), 0},
        {day(2007, 1, 31), 0},  {day(2006, 12, 31), 1}, {day(2006, 1, 31), 1}, {day(2005, 12, 31), 2},
        {day(2004, 12, 31), 3}, {day(2003, 12, 31), 4}, {day(2001, 12, 31), 4}, {day(2010, 6, 30), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(years.rowMeasuredBy(c.month), c.row) << c.month.toString().toStdString();
    const QDateTime windowEnd = day(2009, 3, 31);
    for (int k = 0; k < 72; ++k) {
        const int bucket = int(std::floor((k - 9) / 12.0)) + 1;
        EXPECT_EQ(years.rowMeasuredBy(MonthEndAfter(windowEnd, k - 71)), 4 - std::clamp(bucket, 0, 4)) << k;
    }
    // A year on, everything a year on.
    const GuideYears moved(2009, 2008, day(2008, 12, 31));
    EXPECT_EQ(moved.rowMeasuredBy(day(2007, 12, 31)), 1);
}

// The chart names each row's months by their calendar year, from the same
// month end that places them, however the study names its fiscal years:
// the year of the row's first month.
TEST(GuideRules, AChartNamesARowByTheCalendarYearOfItsMonths)
{
    struct Case
    {
        const char *name;
        int latestGuideYear, lastFY;
        QDateTime lastFYEnd;
        int rowZero, rowFour, yearAfter; // rows 0 and 4, and row -1
    };
    const Case cases[] = {
        {"December", 2026, 2025, day(2025, 12, 31), 2026, 2022, 2027},
        {"June", 2026, 2025, day(2025, 6, 30), 2025, 2021, 2026},
        {"January", 2026, 2025, day(2025, 1, 31), 2025, 2021, 2026},
        {"the guide's Add Year", 2027, 2025, day(2025, 12, 31), 2027, 2023, 2028},
        // The year left as it was, its end typed a year back: the months
        // of Jan to Dec 2029 stand under 2029, not under the study's 2030.
        {"a fiscal-year end typed a year back", 2029, 2029, day(2028, 12, 31), 2029, 2025, 2030},
        // 2025 ends Jan 31, 2026: its next year runs from Feb 2026.
        {"years named by their start", 2027, 2025, day(2026, 1, 31), 2026, 2022, 2027},
        {"no fiscal-year end", 2026, 2025, QDateTime(), 2025, 2021, 2026},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const GuideYears years(c.latestGuideYear, c.lastFY, c.lastFYEnd);
        EXPECT_EQ(years.calendarYearOfRow(0), c.rowZero);
        EXPECT_EQ(years.calendarYearOfRow(4), c.rowFour);
        EXPECT_EQ(years.calendarYearOfRow(-1), c.yearAfter);
        for (int row = 0; row < 5; ++row) {
            const QDateTime end = years.endOfRow(row);
            if (end.isValid()) {
                EXPECT_EQ(years.calendarYearOfRow(row), MonthEndAfter(end, -11).date().year()) << row;
            }
        }
    }
}

TEST(GuideRules, DefaultRatiosAverageOnlyPriceEarningsRatios)
{
    // Ratios of ten history years, newest first; year 3 a loss year.
    const QVector<double> ratios = {20, 22, 18, -50, 15, 16, 17, 0, 0, 0};
    const QVector<double> eps = {2, 1.5, 1, -0.4, 1, 1, 1, 0, 0, 0};
    EXPECT_EQ(YearsWithData(ratios), 7);
    EXPECT_EQ(YearsWithData(QVector<double>(10, 0.0)), 0);
    EXPECT_DOUBLE_EQ(DefaultGuideRatio(ratios, 7, 0, eps), 18.75); // 20, 22, 18, 15
    EXPECT_DOUBLE_EQ(DefaultGuideRatio(ratios, 7, 1, eps), double(float(71) / 4)); // 22, 18, 15, 16
    EXPECT_EQ(DefaultGuideRatio(ratios, 7, 2, eps), 0);  // history too short for year 2
    EXPECT_EQ(DefaultGuideRatio(ratios, 10, 4, eps), 0); // the year before it lost money
    EXPECT_EQ(DefaultGuideRatio(QVector<double>(10, -3.0), 10, 0, eps), 0);
    // A row beyond the year after the last fiscal year: no years to draw from.
    EXPECT_EQ(DefaultGuideRatio(ratios, 10, -1, eps), 0);

    EXPECT_EQ(YearlyRatios({40, 30}, {2, 0}), QVector<double>({20, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(GuideRules, TheNewestPriceMovesAgainstTheTypicalSwing)
{
    EXPECT_DOUBLE_EQ(TypicalYearlySwing({30, 0}, {10, 5}), 1.0); // 2 x 20 / 40; year 1 has no high
    EXPECT_EQ(TypicalYearlySwing({}, {}), 0);
    struct Case
    {
        double price, before;
        std::optional<double> threeBefore;
        double swing;
        int code;
    };
    const Case cases[] = {
        {10, 9, std::nullopt, 0.4, 104},  // 11 % between 8 % and 12 %
        {12, 9, std::nullopt, 0.4, 105},  // 33 %
        {10, 10, std::nullopt, 0.4, 0},
        {103, 100, 90.0, 0.2, 106},        // 3 % a month, 14 % in three
        {105, 100, 90.0, 0.2, 104},        // 5 %
        {108, 100, std::nullopt, 0.2, 105},
        {12, 9, 5.0, 0.0, 0},              // no swing: no alert, however large the move
        {10, 0, 5.0, 0.4, 106},            // no month before: only the three-month rule
    };
    for (const Case &c : cases)
        EXPECT_EQ(PriceMoveAlert(c.price, c.before, c.threeBefore, c.swing), c.code) << c.price << " " << c.before;
}
