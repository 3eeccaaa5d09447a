// The data-entry library's helper routines: fraction prices back to
// decimals and month ends.

#include "DataEntryMisc.h"

#include <gtest/gtest.h>

using namespace zrdde::mdlKDFMisc;

TEST(FractionTextToDecimal, FractionsToDecimals)
{
    struct Case { const char *text; const char *expected; };
    // The minus sign must survive a whole part of zero, so "-0 1/2" gives -0.5. A zero denominator
    // drops the fraction instead of dividing, a lone "/4" comes back unchanged, and misplaced
    // parts give an empty text.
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
    // 2004 is a leap year, so 15 February at 13:30 becomes 29 February at midnight.
    EXPECT_EQ(LastDayOfMonth(QDateTime(QDate(2004, 2, 15), QTime(13, 30))), QDateTime(QDate(2004, 2, 29), QTime(0, 0)));
    EXPECT_EQ(LastDayOfMonth(QDateTime(QDate(2005, 1, 31), QTime(0, 0))), QDateTime(QDate(2005, 1, 31), QTime(0, 0)));
    EXPECT_EQ(LastDayOfMonth(QDateTime(QDate(2005, 12, 10), QTime(0, 0))), QDateTime(QDate(2005, 12, 31), QTime(0, 0)));
    // An invalid date stays invalid.
    EXPECT_FALSE(LastDayOfMonth(QDateTime()).isValid());
}
