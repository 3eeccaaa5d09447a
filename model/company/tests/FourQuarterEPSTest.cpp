#include "FourQuarterEPS.h"
#include "ZRDCompany.h"

#include "TestDates.h"

#include <gtest/gtest.h>

#include <functional>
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
    // Four quarters of which one is empty, outside the arrays or no number
    // are no four-quarter EPS: the last year stands in, not a sum of three.
    eps[1] = 0;
    EXPECT_FLOAT_EQ(Sum(day(2024, 9, 30), day(2024, 12, 31), eps, 2.15f), 2.15f);
    eps[33] = eps[34] = 1;
    eps[35] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FLOAT_EQ(Sum(day(2016, 6, 30), day(2024, 12, 31), eps, 0), 0.0f);
    EXPECT_FLOAT_EQ(Sum(day(2016, 9, 30), day(2024, 12, 31), eps, 2.15f), 2.15f);
}

// What every view takes: the stored figure; when there is none, the four
// quarters when each holds a figure, else the last year.
TEST(FourQuarterEPS, EveryViewTakesTheStoredFigureFirst)
{
    ZRDCompany c;
    c.datLatestQEnding = day(2026, 9, 30);
    c.datLatestQData = day(2026, 12, 31); // the latest quarter is index 1
    c.vntQEPS[2] = 0.60;
    c.vntQEPS[3] = 0.63;
    c.vntQEPS[4] = 0.65;
    c.vntYEPS[0] = 2.2;
    struct Case
    {
        const char *what;
        float stored;
        double latestQuarter;
        float expected;
    };
    const Case cases[] = {
        {"stored, the latest quarter empty", 2.36f, 0, 2.36f},
        {"stored, the four whole", 2.36f, 0.5, 2.36f},
        {"none stored, the four whole", 0, 0.5, 2.38f},
        {"none stored, the latest quarter empty", 0, 0, 2.2f},
        {"a stored figure that is no number", std::numeric_limits<float>::quiet_NaN(), 0.5, 2.38f},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        c.sngLatestQEPS = k.stored;
        c.vntQEPS[1] = k.latestQuarter;
        EXPECT_NEAR(CurrentOf(c), k.expected, 1e-5);
        EXPECT_NEAR(Current(k.stored, c.datLatestQEnding, c.datLatestQData, c.vntQEPS, 2.2f), k.expected, 1e-5);
    }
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
        edits.clear(co.datLatestQEnding, co.sngLatestQEPS);
        for (int index : c.taken)
            edits.quarterTaken(index, co.datLatestQEnding, co.datLatestQData);
        edits.store(co);
        if (c.summed)
            EXPECT_NEAR(co.sngLatestQEPS, 2.45, 1e-5);
        else
            EXPECT_EQ(co.sngLatestQEPS, 2.4056f);
    }

    // Taken while the window showed the latest quarter a quarter later, and
    // the window then moved it back: what counts is the quarter taken, by
    // its date, and the four the company is stored with.
    ZRDCompany co = company();
    Edits edits;
    edits.clear(day(2024, 12, 31), co.sngLatestQEPS);
    edits.quarterTaken(1, day(2024, 12, 31), co.datLatestQData); // Sep 2024
    edits.store(co);
    EXPECT_NEAR(co.sngLatestQEPS, 2.45, 1e-5);
    // A new company loaded forgets the change.
    co = company();
    edits.clear(co.datLatestQEnding, co.sngLatestQEPS);
    edits.store(co);
    EXPECT_EQ(co.sngLatestQEPS, 2.4056f);
}

// The latest quarter moved (an arrow, a typed date, Add Quarter): the
// figure is the sum of the new latest four when each holds a figure, and
// stays when one is empty. A move back, or a figure the user typed after
// the move, stands.
TEST(FourQuarterEPS, AMovedLatestQuarterGivesTheNewFourWhenTheyAreWhole)
{
    // Quarters to Dec 2026 (index 0); the stored figure is the four to Dec.
    auto company = [] {
        ZRDCompany c;
        c.datLatestQEnding = day(2026, 12, 31);
        c.datLatestQData = day(2026, 12, 31);
        const double eps[] = {0.40, 0.36, 0.34, 0.33, 0.35, 0.30};
        for (int k = 0; k < 6; ++k)
            c.vntQEPS[k] = eps[k];
        c.sngLatestQEPS = 1.43f;
        return c;
    };
    struct Case
    {
        const char *what;
        QDateTime latest;     // where the window leaves the latest quarter
        int quartersAdded;    // Add Quarter: the arrays move, an empty quarter on top
        float expected;
    };
    const Case cases[] = {
        {"one quarter back", day(2026, 9, 30), 0, 0.36f + 0.34f + 0.33f + 0.35f},
        {"two quarters back", day(2026, 6, 30), 0, 0.34f + 0.33f + 0.35f + 0.30f},
        {"back where the oldest of the four is empty", day(2026, 3, 31), 0, 1.43f},
        {"not moved", day(2026, 12, 31), 0, 1.43f},
        {"a quarter added, still empty", day(2027, 3, 31), 1, 1.43f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ZRDCompany co = company();
        Edits edits;
        edits.clear(co.datLatestQEnding, co.sngLatestQEPS);
        for (int k = 0; k < c.quartersAdded; ++k) {
            co.vntQEPS.prepend(0.0);
            co.vntQEPS.removeLast();
            co.datLatestQData = c.latest;
        }
        co.datLatestQEnding = c.latest;
        edits.store(co);
        EXPECT_NEAR(co.sngLatestQEPS, c.expected, 1e-5);
    }

    // A quarter added and its EPS typed: the four are whole again.
    ZRDCompany co = company();
    Edits edits;
    edits.clear(co.datLatestQEnding, co.sngLatestQEPS);
    co.vntQEPS.prepend(0.0);
    co.datLatestQEnding = co.datLatestQData = day(2027, 3, 31);
    co.vntQEPS[0] = 0.42;
    edits.quarterTaken(0, co.datLatestQEnding, co.datLatestQData);
    edits.store(co);
    EXPECT_NEAR(co.sngLatestQEPS, 0.42 + 0.40 + 0.36 + 0.34, 1e-5);

    // A window that shows the figure as it goes: moved back and forth, the
    // figure is again the one it had.
    co = company();
    edits.clear(co.datLatestQEnding, co.sngLatestQEPS);
    float shown = edits.figure(co.sngLatestQEPS, day(2026, 9, 30), co.datLatestQData, co.vntQEPS, 0);
    EXPECT_NEAR(shown, 1.38, 1e-5);
    shown = edits.figure(shown, day(2026, 12, 31), co.datLatestQData, co.vntQEPS, 0);
    EXPECT_FLOAT_EQ(shown, 1.43f);
    // A figure the user typed after a move stands, until the next move.
    edits.clear(day(2026, 9, 30), 1.5f);
    co.datLatestQEnding = day(2026, 9, 30);
    edits.store(co);
    EXPECT_FLOAT_EQ(co.sngLatestQEPS, 1.5f);
}

// A sum with one of the four empty is no four-quarter EPS, whether a typed
// quarter is among the four or not: the figure stays as it was until each
// of the four holds a figure.
TEST(FourQuarterEPS, ATypedQuarterAmongFourWithAnEmptyOneLeavesTheFigure)
{
    // The latest quarter is index 1 (Sep 2026); index 0 (Dec 2026) is empty.
    auto company = [] {
        ZRDCompany c;
        c.datLatestQEnding = day(2026, 9, 30);
        c.datLatestQData = day(2026, 12, 31);
        const double eps[] = {0, 0.60, 0.63, 0.65, 0.48};
        for (int k = 0; k < 5; ++k)
            c.vntQEPS[k] = eps[k];
        c.sngLatestQEPS = 2.36f;
        return c;
    };
    struct Case
    {
        const char *what;
        int typed;           // the quarter typed, by index
        QDateTime latest;    // where the window leaves the latest quarter
        double emptyTyped;   // what the user then types into index 0
        float expected;
    };
    const Case cases[] = {
        {"typed, then moved onto the empty quarter", 2, day(2026, 12, 31), 0, 2.36f},
        {"typed the empty quarter of the four, nothing moved", 4, day(2026, 9, 30), 0, 2.36f},
        {"moved onto the empty quarter, then its EPS typed", 0, day(2026, 12, 31), 0.7, 0.7f + 0.60f + 0.63f + 0.65f},
        {"typed, the four whole", 2, day(2026, 9, 30), 0, 0.60f + 0.63f + 0.65f + 0.48f},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        ZRDCompany co = company();
        Edits edits;
        edits.clear(co.datLatestQEnding, co.sngLatestQEPS);
        if (k.typed == 4)
            co.vntQEPS[4] = 0; // the oldest of the four cleared
        edits.quarterTaken(k.typed, co.datLatestQEnding, co.datLatestQData);
        co.datLatestQEnding = k.latest;
        if (k.emptyTyped != 0) {
            co.vntQEPS[0] = k.emptyTyped;
            edits.quarterTaken(0, co.datLatestQEnding, co.datLatestQData);
        }
        // What the window shows as it goes, and what it stores.
        EXPECT_NEAR(edits.figure(co.sngLatestQEPS, co.datLatestQEnding, co.datLatestQData, co.vntQEPS, 2.2f),
                    k.expected, 1e-5);
        edits.store(co);
        EXPECT_NEAR(co.sngLatestQEPS, k.expected, 1e-5);
    }
}

// Quarters that came in from a data file: the rule of the windows, as if
// the user had typed each quarter of the new four that differs.
TEST(FourQuarterEPS, QuartersFromElsewhereFollowTheWindowsRule)
{
    ZRDCompany before;
    before.datLatestQEnding = day(2026, 9, 30);
    before.datLatestQData = day(2026, 9, 30); // the latest quarter is index 0
    const double eps[] = {0.60, 0.63, 0.65, 0.48, 0.40};
    for (int k = 0; k < 5; ++k)
        before.vntQEPS[k] = eps[k];
    before.sngLatestQEPS = 2.30f; // the user's own figure
    before.vntYEPS[0] = 2.2;

    struct Case
    {
        const char *what;
        std::function<void(ZRDCompany &)> change;
        float expected;
    };
    const Case cases[] = {
        {"the same quarters, aligned otherwise", [](ZRDCompany &c) {
             // A year of data after the latest quarter: the arrays move four on.
             c.vntQEPS = QVector<double>(36, 0.0);
             const double moved[] = {0.60, 0.63, 0.65, 0.48, 0.40};
             for (int k = 0; k < 5; ++k)
                 c.vntQEPS[k + 4] = moved[k];
             c.datLatestQData = day(2027, 9, 30);
         }, 2.30f},
        {"a new latest quarter, the four whole", [](ZRDCompany &c) {
             c.vntQEPS.prepend(0.70);
             c.vntQEPS.removeLast();
             c.datLatestQEnding = c.datLatestQData = day(2026, 12, 31);
         }, 0.70f + 0.60f + 0.63f + 0.65f},
        {"a new latest quarter without its EPS", [](ZRDCompany &c) {
             c.vntQEPS.prepend(0.0);
             c.vntQEPS.removeLast();
             c.datLatestQEnding = c.datLatestQData = day(2026, 12, 31);
         }, 2.30f},
        {"one of the four changed", [](ZRDCompany &c) { c.vntQEPS[2] = 0.66; }, 0.60f + 0.63f + 0.66f + 0.48f},
        {"one of the four emptied", [](ZRDCompany &c) { c.vntQEPS[2] = 0; }, 2.30f},
        {"an older quarter changed", [](ZRDCompany &c) { c.vntQEPS[4] = 0.41; }, 2.30f},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        ZRDCompany after = before;
        k.change(after);
        EXPECT_NEAR(AfterQuartersChanged(before, after), k.expected, 1e-5);
    }
}
