// The rules the guide's report and chart share: the window they show, the
// default guide ratio from the yearly history, and the newest price's alert.

#include "GuideRules.h"

#include "QtPrinters.h"
#include "TestDates.h"

#include <gtest/gtest.h>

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
