#include "FourQuarterEPS.h"
#include "ZRDCompany.h"

#include "TestDates.h"

#include <gtest/gtest.h>

#include <limits>

using namespace FourQuarterEPS;

// The latest quarter sits where the two dates put it: a year of data after
// it is index 4; a datLatestQData in the same quarter (a day apart) is
// index 0; a latest quarter after the newest data lies before the arrays.
TEST(FourQuarterEPS, TheLatestFourFollowTheLatestQuarter)
{
    struct Case
    {
        QDateTime ending, data;
        int first;
    };
    const Case cases[] = {
        {day(2024, 3, 31), day(2025, 3, 31), 4},
        {day(2024, 3, 31), day(2024, 3, 1), 0},
        {day(2024, 12, 31), day(2025, 1, 31), 1},
        {day(2025, 6, 30), day(2024, 12, 31), -2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ending.toString().toStdString());
        EXPECT_EQ(LatestIndex(c.ending, c.data), c.first);
        EXPECT_FALSE(IsLatestFour(c.first - 1, c.ending, c.data));
        EXPECT_TRUE(IsLatestFour(c.first, c.ending, c.data));
        EXPECT_TRUE(IsLatestFour(c.first + 3, c.ending, c.data));
        EXPECT_FALSE(IsLatestFour(c.first + 4, c.ending, c.data));
    }
    // A date never set lies far in the past: no quarter is the latest.
    EXPECT_FALSE(IsLatestFour(0, QDateTime(), day(2025, 3, 31)));
}

TEST(FourQuarterEPS, SumOfTheFourOrTheLastYear)
{
    QVector<double> eps(36, 0.0);
    eps[1] = 0.6111;
    eps[2] = 0.6;
    eps[3] = 0.59;
    eps[4] = 0.6;
    eps[5] = 9; // the quarter before the four
    EXPECT_NEAR(Sum(day(2024, 9, 30), day(2024, 12, 31), eps, 2.15f), 2.4011, 1e-5);
    // Four empty quarters: the last fiscal year stands in.
    EXPECT_FLOAT_EQ(Sum(day(2022, 12, 31), day(2024, 12, 31), eps, 2.15f), 2.15f);
    // Quarters outside the arrays, and figures that are no number, add nothing.
    eps[34] = 1;
    eps[35] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FLOAT_EQ(Sum(day(2016, 6, 30), day(2024, 12, 31), eps, 0), 1.0f);
}

// After the user changed one of the latest four, the stored figure is
// their sum as stored; any other change, or none, leaves it as it was.
TEST(FourQuarterEPS, AChangeOfTheLatestFourGivesTheirSum)
{
    auto company = [] {
        ZRDCompany c;
        c.datLatestQEnding = day(2024, 9, 30);
        c.datLatestQData = day(2024, 12, 31);
        for (int k = 0; k < 8; ++k)
            c.vntQEPS[k] = 0.6;
        c.vntQEPS[1] = 0.65;
        c.sngLatestQEPS = 2.4056f; // the source's own figure
        return c;
    };
    struct Case
    {
        const char *what;
        QVector<int> taken;
        bool summed;
    };
    const Case cases[] = {
        {"nothing taken", {}, false},
        {"the latest quarter", {1}, true},
        {"the oldest of the four", {4}, true},
        {"the quarter after the latest", {0}, false},
        {"an older quarter", {5, 20}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ZRDCompany co = company();
        Edits edits;
        for (int index : c.taken)
            edits.quarterTaken(index, co.datLatestQEnding, co.datLatestQData);
        edits.store(co);
        if (c.summed)
            EXPECT_NEAR(co.sngLatestQEPS, 2.45, 1e-5);
        else
            EXPECT_EQ(co.sngLatestQEPS, 2.4056f);
    }

    // Taken while the window showed the latest quarter a quarter later:
    // what counts is the latest quarter the window had then, the sum is of
    // the four the company is stored with.
    ZRDCompany co = company();
    Edits edits;
    edits.quarterTaken(0, day(2024, 12, 31), co.datLatestQData);
    edits.store(co);
    EXPECT_NEAR(co.sngLatestQEPS, 2.45, 1e-5);
    // A new company loaded forgets the change.
    co = company();
    edits.clear();
    edits.store(co);
    EXPECT_EQ(co.sngLatestQEPS, 2.4056f);
}
