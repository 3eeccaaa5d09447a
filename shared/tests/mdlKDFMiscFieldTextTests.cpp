// Field helpers shared by the data-entry controls: fraction prices back to
// decimals and month ends.

#include "mdlKDFMisc.h"
#include "mdlKDFMiscNumbers.h"

#include <gtest/gtest.h>

using namespace mdlKDFMisc;

// Runs the field helpers over tables of inputs and expected results: fraction texts to decimal
// texts, then dates moved to a month end or by whole years, where the result is at midnight.
TEST(FractionTextToDecimal, FractionsToDecimals)
{
    struct Case { const char *text; const char *expected; };
    // A minus counts even before a zero whole number, so "-0 1/2" gives -0.5. A zero denominator
    // drops the fraction, "/4" comes back as typed, and misplaced or non-numeric parts give an
    // empty text.
    const Case cases[] = {
        {"12 3/4", "12.75"}, {"3/4", "0.75"},  {"-12 3/4", "-12.75"}, {"-0 1/2", "-0.5"},
        {"-1/2", "-0.5"},    {"12 0/4", "12"}, {"12 3/0", "12"},      {"12.5", "12.5"},
        {"/4", "/4"},        {"12 a/4", ""},   {"3/4 12", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FractionTextToDecimal(QString::fromLatin1(c.text)), QString::fromLatin1(c.expected)) << c.text;
}

TEST(LastDayOfMonth, DropsTheTimeOfDay)
{
    EXPECT_EQ(LastDayOfMonth(QDateTime(QDate(2004, 2, 15), QTime(13, 30))), QDateTime(QDate(2004, 2, 29), QTime(0, 0)));
    EXPECT_EQ(LastDayOfMonth(QDateTime(QDate(2005, 1, 31), QTime(0, 0))), QDateTime(QDate(2005, 1, 31), QTime(0, 0)));
    EXPECT_EQ(LastDayOfMonth(QDateTime(QDate(2005, 12, 10), QTime(0, 0))), QDateTime(QDate(2005, 12, 31), QTime(0, 0)));
    EXPECT_FALSE(LastDayOfMonth(QDateTime()).isValid());
}

TEST(FiscalYearEndAfter, AMonthEndStaysAMonthEndAndAnyOtherDayKeepsItsDay)
{
    struct Case {
        QDate end;
        int years;
        QDate moved;
    };
    // February shows the rule: the 28th in 2023 is a month end, so a year later it becomes the
    // 29th, while September 27 stays the 27th.
    const Case cases[] = {
        {QDate(2025, 12, 31), 1, QDate(2026, 12, 31)},
        {QDate(2024, 2, 29), 1, QDate(2025, 2, 28)},
        {QDate(2023, 2, 28), 1, QDate(2024, 2, 29)},
        {QDate(2024, 2, 29), -1, QDate(2023, 2, 28)},
        {QDate(2025, 9, 27), 1, QDate(2026, 9, 27)},
        {QDate(2025, 6, 30), -1, QDate(2024, 6, 30)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FiscalYearEndAfter(QDateTime(c.end, QTime(9, 15)), c.years), QDateTime(c.moved, QTime(0, 0)))
            << c.end.toString(Qt::ISODate).toStdString() << " " << c.years;
    // An invalid date gives an invalid date back.
    EXPECT_FALSE(FiscalYearEndAfter(QDateTime(), 1).isValid());
}
