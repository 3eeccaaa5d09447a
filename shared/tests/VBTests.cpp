/*
 * Checks the text, number, date, code page and colour functions of namespace vb against literal
 * expected results. Many tests are a table of rows walked by one loop, which streams the row's
 * input into the failure message so that the failing row can be told. The expected values come
 * from fixed rules, not from the machine's settings, so the tests that change the default locale
 * or the application palette save it first and put it back at the end. Those two check with
 * EXPECT, which carries on after a failure, so the restoring lines are still reached.
 */
#include "GuiTestApp.h"
#include "QtPrinters.h"
#include "TestDates.h"
#include "VB.h"
#include "ZRDClock.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLocale>
#include <QPalette>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

// A row for the numeric tables of two tests. Both texts go through QString::fromLatin1, so keep
// them to ASCII: a UTF-8 character in a row would turn into several wrong ones.
struct FormatCase
{
    double value;
    const char *pattern;
    const char *expected;
};

TEST(VBFormat, NumericPatterns)
{
    // Rounding works on the decimal digits. As a double 1.005 lies slightly below 1.005, so
    // rounding the binary value would give 1.00; its 15-digit form ends in an exact 5 and goes up
    // to 1.01.
    const FormatCase cases[] = {
        {1234.567, "#0.00", "1234.57"},
        {0.5, "#0.00", "0.50"},
        {-3.14159, "#0.000", "-3.142"},
        {0.1234, "#0.00%", "12.34%"},
        {0.1234, "##0.0%", "12.3%"},
        {1.005, "0.00", "1.01"},           // rounds the decimal form, not the binary one
        {2.5, "0", "3"},                   // halves away from zero
        {-2.5, "0", "-3"},
        {1234567.891, "#,##0", "1,234,568"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {999.995, "#,##0.00", "1,000.00"}, // carry into a new group
        {123, "###,##0", "123"},
        {0, "#,###", ""},
        {0.004, "###%", "%"},              // below half a percent: only the sign
        {0.5, "#.00", ".50"},
        {5, "0.", "5."},
        {1.5, "#.##", "1.5"},
        {-0.001, "0.00", "0.00"},          // no "-0.00"
        {12.3, "###0.0 T", "12.3 T"},
        {5, "$0.00", "$5.00"},
        {5551234, "000-0000", "555-1234"},
        {7, "(000)", "(007)"},
        {1234567, "#,##0,", "1,235"},      // trailing comma scales by 1000
        {12, "0\\%", "12%"},               // an escaped percent does not scale
        {1, "\"x\"0", "x1"},
        {12345.678, "0.00E+00", "1.23E+04"},
        {0.000123, "0.00E-00", "1.23E-04"},
        {99999, "0.0E+0", "1.0E+5"},
    };
    for (const FormatCase &c : cases)
        EXPECT_EQ(vb::format(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.expected))
            << c.value << " with " << c.pattern;
    // Singles round on the digits they show, not on their binary value.
    EXPECT_EQ(vb::format(double(2.675f), "0.00"), "2.67");
    // The float 2.675f widens to about 2.67499995, which is why vb::format above gives 2.67. The
    // single version starts from the seven-digit form 2.675 and rounds up to 2.68, so widening a
    // float before formatting changes the result.
    EXPECT_EQ(vb::formatSingle(2.675f, "0.00"), "2.68");
    EXPECT_EQ(vb::formatSingle(0.1234f, "#0.00%"), "12.34%");
    // An empty pattern gives the plain number text, here with the seven digits of a single rather
    // than the fifteen of a double.
    EXPECT_EQ(vb::formatSingle(1.0f / 3.0f, ""), "0.3333333");
    // Large values keep every integer digit of their 15-digit form.
    EXPECT_EQ(vb::format(1e20, "#,##0"), "100,000,000,000,000,000,000");
}

TEST(VBFormat, SectionsAndNamedFormats)
{
    // Sections stand for positive; negative; zero. A negative section formats the magnitude, so
    // its minus must be written in the pattern: -1234.5 with "-#,##0.0 " shows one minus, not two.
    // An empty section falls back to the first, and then the minus is added for it. A section of
    // blanks is not empty: zero with "0;-0 ;   ;  " gives three spaces. Named formats ignore case.
    const FormatCase cases[] = {
        {-5, "0.0;N/A", "N/A"},
        {5, "0.0;N/A", "5.0"},
        {0, "0.0;N/A", "0.0"},
        {0, "0.0%;-0.0%; ; ", " "},
        {-0.125, "0.0%;-0.0% ;   ;  ", "-12.5% "},
        {0.125, "0.0%;-0.0% ;   ;  ", "12.5%"},
        {0, "#0.00;-#0.00;;", "0.00"},              // empty zero section: first section
        {-0.05, "#,###.0%;;;", "-5.0%"},            // empty negative section: first, with minus
        {-1234.5, "#,##0.0;-#,##0.0 ;   ;  ", "-1,234.5 "},
        {0, "0;-0 ;   ;  ", "   "},
        {-1234.5, "Currency", "($1,234.50)"},
        {1234.5, "currency", "$1,234.50"},
        {1234.5, "Standard", "1,234.50"},
        {0.256, "Percent", "25.60%"},
        {3.14159, "Fixed", "3.14"},
        {0, "Yes/No", "No"},
        {2, "True/False", "True"},
        {0.1 + 0.2, "General Number", "0.3"},
        {0.1 + 0.2, "", "0.3"},
    };
    for (const FormatCase &c : cases)
        EXPECT_EQ(vb::format(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.expected))
            << c.value << " with " << c.pattern;
    // NaN is formatted as zero instead of giving a text such as "nan".
    EXPECT_EQ(vb::format(std::numeric_limits<double>::quiet_NaN(), "0.00"), "0.00");
}

TEST(VBFormat, DatePatterns)
{
    // Month 12 and minute 5 differ, so a pattern that mixes up the two meanings of "mm" shows at
    // once. Hour 14 tells the 24-hour clock from the 12-hour one, and the single-digit minute and
    // second show the padding.
    const QDateTime d = dt(2026, 12, 16, 14, 5, 9); // a Wednesday
    // "mm" is the month, as in "mm/YY", but the minutes right after an hour, as in "hh:mm"; "nn"
    // is the minutes. An AM/PM mark switches the hour to 12-hour form and sets the case of the
    // result. In the last row Wednesday is day 4 counted from Sunday, and December 16 is day 350
    // of the year. Week 1 holds only January 1 to 3, which makes this week 51.
    const struct
    {
        const char *pattern;
        const char *expected;
    } cases[] = {
        {"MMM/DD/YYYY", "Dec/16/2026"},
        {"mmm/dd/yyyy", "Dec/16/2026"},
        {"MMM YYYY", "Dec 2026"},
        {"MM/DD/YYYY", "12/16/2026"},
        {"YYYY", "2026"},
        {"mm/YY", "12/26"},
        {"DD MMM YYYY", "16 Dec 2026"},
        {"MMM D, YYYY", "Dec 16, 2026"},
        {"mmmm", "December"},
        {"dddd", "Wednesday"},
        {"ddd", "Wed"},
        {"hh:mm", "14:05"},
        {"h:mm:ss AM/PM", "2:05:09 PM"},
        {"h:nn am/pm", "2:05 pm"},
        {"\"Q\"q yyyy", "Q4 2026"},
        {"\\m\\m", "mm"},
        {"Short Date", "12/16/2026"},
        {"Medium Date", "16-Dec-26"},
        {"Long Date", "Wednesday, December 16, 2026"},
        {"General Date", "12/16/2026 2:05:09 PM"},
        {"w ww y", "4 51 350"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(vb::formatDate(d, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.expected)) << c.pattern;

    EXPECT_EQ(vb::formatDate(QDate(2004, 3, 5), "MMM/DD/YYYY"), "Mar/05/2004");
    EXPECT_EQ(vb::formatDate(QDate(2004, 3, 5), "m/d/yy"), "3/5/04");
    // An invalid date gives an empty text, so blank dates stay blank on output.
    EXPECT_EQ(vb::formatDate(QDateTime(), "MMM/DD/YYYY"), "");
    // At midnight "General Date" leaves the time out; the row above with 14:05:09 keeps it.
    EXPECT_EQ(vb::formatDate(dt(2026, 1, 1), "General Date"), "1/1/2026");
}

TEST(VBFormat, MonthAndDayNames)
{
    EXPECT_EQ(vb::monthName(1, true), "Jan");
    EXPECT_EQ(vb::monthName(9, false), "September");
    // Numbers outside the valid range give an empty text, so callers need no range check of their
    // own.
    EXPECT_EQ(vb::monthName(0, true), "");
    EXPECT_EQ(vb::monthName(13, false), "");
    // Day 7 is Sunday, so this function counts from Monday, while the "w" pattern of formatDate
    // counts from Sunday. A number from one must not be passed to the other unchanged.
    EXPECT_EQ(vb::weekdayName(7, false), "Sunday");
    EXPECT_EQ(vb::weekdayName(8, true), "");
}

TEST(VBFormat, NumberText)
{
    // Singles show at most seven significant digits. 1234567 still fits and stays plain, while
    // 12345678 needs eight and becomes 1.234568E+07. The exponent has at least two digits, and
    // negative zero loses its sign.
    const struct
    {
        float value;
        const char *expected;
    } singles[] = {
        {1.5f, "1.5"},          {-0.25f, "-0.25"},         {12.34567f, "12.34567"}, {0.0f, "0"},
        {-0.0f, "0"},           {1.0f / 3.0f, "0.3333333"}, {100.0f, "100"},         {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"}, {0.00001f, "1E-05"}, {0.1f, "0.1"},
    };
    for (const auto &c : singles)
        EXPECT_EQ(vb::cstrSingle(c.value), QString::fromLatin1(c.expected)) << c.value;

    // Doubles show at most fifteen significant digits, which hides the binary error in 0.1 + 0.2.
    // The limit also decides the form: 123456789012345 has fifteen digits and stays plain, while
    // 1e15 has sixteen and turns to an exponent.
    EXPECT_EQ(vb::cstrDouble(0.1 + 0.2), "0.3");
    EXPECT_EQ(vb::cstrDouble(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(vb::cstrDouble(123456789012345.0), "123456789012345");
    EXPECT_EQ(vb::cstrDouble(1e15), "1E+15");

    // The str functions keep the first place for the sign: a space for zero and above, a minus
    // below. The cstr functions add no such space.
    EXPECT_EQ(vb::strSingle(1.5f), " 1.5");
    EXPECT_EQ(vb::strSingle(-1.5f), "-1.5");
    EXPECT_EQ(vb::strDouble(0), " 0");
    EXPECT_EQ(vb::strLong(2005), " 2005");
    EXPECT_EQ(vb::strLong(-5), "-5");
}

TEST(VBVal, LeadingNumber)
{
    // Reading stops at the first character that cannot continue the number, and what was read so
    // far counts: "1,5" gives 1 and the unfinished exponent in "1e" is dropped. Blanks, tabs and
    // line ends are skipped even between digits, so "  12 34 " is 1234. D marks an exponent as E
    // does. Four hex digits are a signed 16-bit value, so "&hffff" is -1, but "&H10000" is 65536.
    // Values too large give 0.
    const struct
    {
        const char *text;
        double expected;
    } cases[] = {
        {"123abc", 123},   {"  12 34 ", 1234}, {"1,5", 1},       {"-1.5e2", -150}, {"1.5D2", 150},
        {"&HFF", 255},     {"&hffff", -1},     {"&H10000", 65536}, {"&O17", 15},   {"&H", 0},
        {"&HFFFFFFFFF", 0}, {"abc", 0},        {"", 0},          {".5", 0.5},      {"-.5", -0.5},
        {"1.2.3", 1.2},    {"1e", 1},          {"1e+", 1},       {"+7", 7},        {"\t3\n4", 34},
        {"--5", 0},        {"1e999", 0},       {"- 5", -5},      {"1.01", 1.01},   {"\r5", 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(vb::val(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(VBVal, StrictNumber)
{
    // Unlike val, toNumber takes the whole text or nothing. Blanks around the number are allowed,
    // and the result is optional, so a bad text can be told from a real zero.
    EXPECT_EQ(vb::toNumber(" 12.5 "), 12.5);
    EXPECT_EQ(vb::toNumber("-1e3"), -1000.0);
    EXPECT_EQ(vb::toNumber("&HFF"), 255.0);
    EXPECT_EQ(vb::toNumber("5."), 5.0);
    // Several of these are texts that val reads in part: it makes 1 of "1,5" and of "1e". "nan"
    // and "inf" are listed because common library conversions accept them as numbers.
    for (const char *bad : {"", " ", "12.5x", "1,5", ".", "-", "&H", "1e", "1 2", "1e999", "nan", "inf"})
        EXPECT_FALSE(vb::toNumber(QString::fromLatin1(bad)).has_value()) << bad;
    EXPECT_TRUE(vb::isNumeric("42"));
    EXPECT_FALSE(vb::isNumeric("yes"));
}

TEST(VBRound, HalfEven)
{
    // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. This differs from
    // vb::format, which rounds 2.5 to 3 and 1.005 to 1.01, where this gives 1.0. The half is
    // judged on the decimal form: 2.675 lies just below the half in binary, yet it counts as a tie
    // and goes to the even 2.68.
    const struct
    {
        double value;
        int digits;
        double expected;
    } cases[] = {
        {2.5, 0, 2},      {3.5, 0, 4},       {-2.5, 0, -2},     {-3.5, 0, -4},   {2.4999, 0, 2},
        {0.125, 2, 0.12}, {0.375, 2, 0.38},  {2.675, 2, 2.68},  {1.005, 2, 1.0}, {1.0051, 2, 1.01},
        {-0.125, 2, -0.12}, {123.456, 1, 123.5}, {9.995, 2, 10.0}, {1e20, 2, 1e20}, {0, 3, 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(vb::roundHalfEven(c.value, c.digits), c.expected) << c.value << " to " << c.digits;
    // Infinity comes back unchanged.
    EXPECT_TRUE(std::isinf(vb::roundHalfEven(std::numeric_limits<double>::infinity(), 2)));
}

TEST(VBRound, WholeNumberConversions)
{
    // The value is rounded half to even first and checked against the range afterwards. So
    // -32768.5 goes to the even -32768 and fits, while 32767.5 goes to 32768 and gives no value. A
    // check before rounding would reject the first one.
    EXPECT_EQ(vb::cint(2.5), 2);
    EXPECT_EQ(vb::cint(3.5), 4);
    EXPECT_EQ(vb::cint(-2.5), -2);
    EXPECT_EQ(vb::cint(32767.4), 32767);
    EXPECT_EQ(vb::cint(-32768.5), -32768);
    EXPECT_FALSE(vb::cint(32767.5).has_value());
    EXPECT_FALSE(vb::cint(-32769).has_value());
    EXPECT_FALSE(vb::cint(std::numeric_limits<double>::quiet_NaN()).has_value());
    EXPECT_EQ(vb::clng(2147483647.4), 2147483647);
    EXPECT_EQ(vb::clng(-0.5), 0);
    EXPECT_FALSE(vb::clng(2147483647.5).has_value());
    EXPECT_FALSE(vb::clng(1e19).has_value());
    EXPECT_EQ(vb::csng(0.1), 0.1f);
    // 1e39 is beyond the largest float, about 3.4e38; the result is empty rather than infinite.
    EXPECT_FALSE(vb::csng(1e39).has_value());
}

TEST(VBDate, DateAddClampsToMonthEnd)
{
    // Month, quarter and year steps keep the day where they can and otherwise take the last day of
    // the target month: 13 months after January 31, 2000 is February 28, 2001, with the time kept.
    // "m" is months and "n" minutes. "y" adds days, not years: 365 of them from January 1, 2000
    // reach December 31, as that is a leap year.
    const struct
    {
        const char *interval;
        qint64 n;
        QDateTime from;
        QDateTime expected;
    } cases[] = {
        {"m", 1, dt(2000, 1, 31), dt(2000, 2, 29)},
        {"m", 1, dt(2001, 1, 31), dt(2001, 2, 28)},
        {"m", -1, dt(2001, 3, 31), dt(2001, 2, 28)},
        {"m", 13, dt(2000, 1, 31, 9, 30), dt(2001, 2, 28, 9, 30)},
        {"q", 1, dt(2001, 11, 30), dt(2002, 2, 28)},
        {"q", -4, dt(2004, 2, 29), dt(2003, 2, 28)},
        {"yyyy", 1, dt(2000, 2, 29), dt(2001, 2, 28)},
        {"YYYY", -10, dt(2010, 6, 1), dt(2000, 6, 1)},
        {"d", -1, dt(2000, 3, 1), dt(2000, 2, 29)},
        {"y", 365, dt(2000, 1, 1), dt(2000, 12, 31)},
        {"ww", 2, dt(2000, 1, 1), dt(2000, 1, 15)},
        {"h", 25, dt(2000, 1, 1, 23), dt(2000, 1, 3, 0)},
        {"n", -1, dt(2000, 1, 1), dt(1999, 12, 31, 23, 59)},
        {"s", 86400, dt(2000, 1, 1), dt(2000, 1, 2)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(vb::dateAdd(QString::fromLatin1(c.interval), c.n, c.from), c.expected)
            << c.interval << " " << c.n << " " << c.from.toString().toStdString();

    // An unknown interval, an invalid start, a year past 9999 and a count that would overflow the
    // day arithmetic all give an invalid date.
    EXPECT_FALSE(vb::dateAdd("x", 1, dt(2000, 1, 1)).isValid());
    EXPECT_FALSE(vb::dateAdd("m", 1, QDateTime()).isValid());
    EXPECT_FALSE(vb::dateAdd("yyyy", 9000, dt(2000, 1, 1)).isValid());
    EXPECT_FALSE(vb::dateAdd("d", std::numeric_limits<qint64>::max(), dt(2000, 1, 1)).isValid());
}

TEST(VBDate, DateDiffCountsBoundaries)
{
    // The result counts the calendar boundaries crossed, not the time elapsed. December 31 to
    // January 1 is one "yyyy", and 23:00 to 01:00 is one "d". For quarters, December 2000 to
    // January 2002 is 2 * 4 + (1 - 4) = 5. "ww" counts the Sundays reached, while "w" counts full
    // spans of seven days, so 13 days make 1 and 14 make 2. An earlier second date gives a
    // negative count.
    const struct
    {
        const char *interval;
        QDateTime d1;
        QDateTime d2;
        qint64 expected;
    } cases[] = {
        {"yyyy", dt(2000, 12, 31), dt(2001, 1, 1), 1},
        {"yyyy", dt(2000, 1, 1), dt(2000, 12, 31), 0},
        {"q", dt(2001, 3, 31), dt(2001, 4, 1), 1},
        {"q", dt(2001, 1, 1), dt(2001, 3, 31), 0},
        {"q", dt(2000, 12, 31), dt(2002, 1, 1), 5},
        {"m", dt(2001, 1, 31), dt(2001, 2, 1), 1},
        {"m", dt(2001, 1, 1), dt(2001, 1, 31), 0},
        {"m", dt(2001, 2, 1), dt(2001, 1, 31), -1},
        {"m", dt(1999, 12, 15), dt(2001, 1, 14), 13},
        {"d", dt(2000, 1, 1, 23), dt(2000, 1, 2, 1), 1},
        {"d", dt(2000, 1, 1, 1), dt(2000, 1, 1, 23), 0},
        {"ww", dt(2000, 1, 1), dt(2000, 1, 2), 1},  // Saturday to Sunday
        {"ww", dt(2000, 1, 2), dt(2000, 1, 8), 0},  // Sunday to Saturday
        {"w", dt(2000, 1, 1), dt(2000, 1, 15), 2},
        {"w", dt(2000, 1, 1), dt(2000, 1, 14), 1},
        {"h", dt(2000, 1, 1, 10, 59), dt(2000, 1, 1, 11, 1), 1},
        {"n", dt(2000, 1, 1, 10, 59, 59), dt(2000, 1, 1, 11, 0, 0), 1},
        {"s", dt(2000, 1, 1), dt(2000, 1, 2), 86400},
    };
    for (const auto &c : cases)
        EXPECT_EQ(vb::dateDiff(QString::fromLatin1(c.interval), c.d1, c.d2), c.expected)
            << c.interval << " " << c.d1.toString().toStdString() << " " << c.d2.toString().toStdString();
    // Bad input gives 0, the same as two equal dates, so callers that care must check the interval
    // and the dates first.
    EXPECT_EQ(vb::dateDiff("x", dt(2000, 1, 1), dt(2001, 1, 1)), 0);
    EXPECT_EQ(vb::dateDiff("d", QDateTime(), dt(2001, 1, 1)), 0);
}

TEST(VBDate, DateSerialNormalises)
{
    // Month and day may lie outside their ranges and carry over. Day 0 is the last day of the
    // month before, and month 0 is December of the year before, which puts month -11 in January
    // 1999.
    EXPECT_EQ(vb::dateSerial(2000, 13, 1), dt(2001, 1, 1));
    EXPECT_EQ(vb::dateSerial(2000, 3, 0), dt(2000, 2, 29));
    EXPECT_EQ(vb::dateSerial(2000, 0, 1), dt(1999, 12, 1));
    EXPECT_EQ(vb::dateSerial(2000, -11, 1), dt(1999, 1, 1));
    EXPECT_EQ(vb::dateSerial(2000, 1, 32), dt(2000, 2, 1));
    // Short years are completed to four digits: 99 becomes 1999 and 5 becomes 2005.
    EXPECT_EQ(vb::dateSerial(99, 1, 1), dt(1999, 1, 1));
    EXPECT_EQ(vb::dateSerial(5, 1, 1), dt(2005, 1, 1));
    EXPECT_FALSE(vb::dateSerial(10000, 1, 1).isValid());
}

TEST(VBDate, SerialNumbers)
{
    // Serials count days from December 30, 1899, with the time of day as the fraction.
    EXPECT_EQ(vb::toSerial(vb::zeroDate()), 0.0);
    EXPECT_EQ(vb::fromSerial(0), vb::zeroDate());
    EXPECT_EQ(vb::toSerial(dt(2000, 1, 1)), 36526.0);
    EXPECT_EQ(vb::fromSerial(36526.5), dt(2000, 1, 1, 12));
    EXPECT_EQ(vb::fromSerial(1.5), dt(1899, 12, 31, 12));
    // Below zero the whole part counts days back, but the fraction still runs forward from
    // midnight. So -1.25 is December 29 at 06:00, not December 28 at 18:00 as plain subtraction
    // would give.
    EXPECT_EQ(vb::fromSerial(-1.25), dt(1899, 12, 29, 6));
    EXPECT_EQ(vb::toSerial(dt(1899, 12, 29, 6)), -1.25);
    // A time such as 14:05:09 is 50709/86400 of a day, which no double holds exactly, so the way
    // back has to round to get the same second.
    EXPECT_EQ(vb::fromSerial(vb::toSerial(dt(2026, 12, 16, 14, 5, 9))), dt(2026, 12, 16, 14, 5, 9));
    EXPECT_EQ(vb::fromSerial(0.99999999999), dt(1899, 12, 31)); // rounds into the next day
    // An invalid date has the same serial as the zero date; after a round trip the two cannot be
    // told apart.
    EXPECT_EQ(vb::toSerial(QDateTime()), 0.0);
    EXPECT_FALSE(vb::fromSerial(std::numeric_limits<double>::quiet_NaN()).isValid());
    EXPECT_FALSE(vb::fromSerial(1e12).isValid());
}

TEST(VBDate, ParseDate)
{
    // Texts without a year take the current one, so the date is fixed to 2024. The clock object
    // must stay in scope for both loops below, since each of them parses such texts.
    ZRDFixedClock clock(QDate(2024, 3, 15));
    // Month comes before day unless that is impossible. Of the two-digit years, 26 and 29 fall in
    // the 2000s and 49 in the 1900s. A month with a year alone means its first day, and a time
    // alone falls on the zero date, December 30, 1899.
    const struct
    {
        const char *text;
        QDateTime expected;
    } good[] = {
        {"Dec/16/2026", dt(2026, 12, 16)},
        {"dec/16/2026", dt(2026, 12, 16)},
        {"  Dec/6/2026 ", dt(2026, 12, 6)},
        {"Dec 16, 2026", dt(2026, 12, 16)},
        {"16 Dec 2026", dt(2026, 12, 16)},
        {"16-Dec-26", dt(2026, 12, 16)},
        {"December 2026", dt(2026, 12, 1)},
        {"Wednesday, December 16, 2026", dt(2026, 12, 16)},
        {"Sept 1, 2026", dt(2026, 9, 1)},
        {"12/16/2026", dt(2026, 12, 16)},
        {"12-16-26", dt(2026, 12, 16)},
        {"1/5/49", dt(1949, 1, 5)},
        {"1/5/29", dt(2029, 1, 5)},
        {"13/12/2004", dt(2004, 12, 13)}, // no month 13: read day first
        {"2026-12-16", dt(2026, 12, 16)},
        {"2026-12-16 14:05:09", dt(2026, 12, 16, 14, 5, 9)},
        {"2026-12-16T14:05:09", dt(2026, 12, 16, 14, 5, 9)},
        {"12/16/2026 2:05 PM", dt(2026, 12, 16, 14, 5)},
        {"12/16/2026 12:00 AM", dt(2026, 12, 16, 0, 0)},
        {"14:05", dt(1899, 12, 30, 14, 5)},
        {"Dec 16", dt(2024, 12, 16)},
        {"12/16", dt(2024, 12, 16)},
        {"2/2026", dt(2026, 2, 1)},
    };
    for (const auto &c : good)
        EXPECT_EQ(vb::parseDate(QString::fromLatin1(c.text)), c.expected) << c.text;
    // Which of them took this year for a year they do not name.
    for (const auto &c : good) {
        const QString text = QString::fromLatin1(c.text);
        // Starts as true so that the rows with a year also prove that parseDate writes false, and
        // does not merely leave the flag alone.
        bool taken = true;
        vb::parseDate(text, &taken);
        EXPECT_EQ(taken, text == "Dec 16" || text == "12/16") << c.text;
    }

    // Plain numbers such as "5", "1.5" and "2026" are no dates. "13/13/2026" fails in either order
    // of day and month, unlike "13/12/2004" above.
    for (const char *bad : {"", "abc", "1.5", "1,5", "1 5", "5", "2026", "Feb/30/2026", "13/13/2026", "25:00",
                            "12/16/2026 junk", "Foo 16 2026", "Dec/16/2026/5", "Dec Jan 2026", "1:2:3:4",
                            "12/16/20261", "0/0/0", "/", "Mr 5 2026"})
        EXPECT_FALSE(vb::isDate(QString::fromLatin1(bad))) << bad;
}

// Files are read and written the same way whatever the user's locale.
TEST(VBLocale, IndependentOfGermanLocale)
{
    const QLocale saved;
    // Copied into a std::string because the pointer setlocale returns may be overwritten by the
    // next call, and the name is needed again for restoring.
    const std::string savedC = std::setlocale(LC_ALL, nullptr);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Sets the locale of the C library, which Qt's default locale does not touch; conversions such
    // as strtod would then expect a decimal comma. Where the locale is not installed, the call
    // returns null and changes nothing, and the checks still run under the Qt locale.
    const bool haveCLocale = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;

    // German habits would give "1.234,50" here.
    EXPECT_EQ(vb::format(1234.5, "#,##0.00"), "1,234.50");
    EXPECT_EQ(vb::format(0.1234, "#0.00%"), "12.34%");
    EXPECT_EQ(vb::formatDate(dt(2026, 3, 16), "MMM/DD/YYYY"), "Mar/16/2026");
    EXPECT_EQ(vb::formatDate(dt(2026, 12, 16), "mmmm"), "December");
    EXPECT_EQ(vb::parseDate("Mar/16/2026"), dt(2026, 3, 16));
    // "Dez" is the German short name of December; accepting it would mean that the month names
    // come from the locale.
    EXPECT_FALSE(vb::isDate("Dez/16/2026"));
    EXPECT_EQ(vb::parseDate("3/16/2026"), dt(2026, 3, 16));
    EXPECT_DOUBLE_EQ(vb::val("1.5"), 1.5);
    EXPECT_EQ(vb::toNumber("2.25"), 2.25);
    EXPECT_EQ(vb::cstrSingle(1.5f), "1.5");
    EXPECT_EQ(vb::cstrDouble(-0.25), "-0.25");
    EXPECT_DOUBLE_EQ(vb::roundHalfEven(2.675, 2), 2.68);

    std::setlocale(LC_ALL, savedC.c_str());
    QLocale::setDefault(saved);
    if (!haveCLocale)
        GTEST_LOG_(INFO) << "de_DE.UTF-8 is not installed; only the Qt default locale was German";
}

TEST(VBCodec, Cp1252RoundTripsEveryByte)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = vb::fromCp1252(all);
    // An ASSERT, because the lines below index text by byte value and would read past the end of a
    // shorter one.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(vb::toCp1252(text), all);

    // Bytes 0x80 to 0x9F are where this code page departs from Latin-1. 0x81 has no character
    // there and decodes to the control character of the same number, which lets it survive the
    // round trip.
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0x92], QChar(0x2019));
    EXPECT_EQ(text[0x9F], QChar(0x0178));
    EXPECT_EQ(text[0xFE], QChar(0x00FE));
    EXPECT_EQ(text[0x81], QChar(0x0081));
    EXPECT_EQ(vb::toCp1252(QString::fromUtf8("€ Œ – ™")), QByteArray("\x80 \x8C \x96 \x99"));

    // Long texts are converted in blocks: every byte at every place in one
    // decodes as it does alone.
    QByteArray mixed;
    // The product alone would repeat every 256 bytes and keep each byte value at the same place of
    // every 16-byte block. Adding i / 13 shifts the sequence, so that values meet different
    // places.
    for (int i = 0; i < 1000; ++i)
        mixed.append(char((i * 7919 + i / 13) % 256));
    // The length is given explicitly and brings the total to 1004, which is no multiple of 8 or
    // 16, so a shorter rest is left after the full blocks. That rest mixes bytes above and below
    // 0x80.
    mixed.append("\x80\x9f\x7f\xa0", 4);
    const QString decoded = vb::fromCp1252(mixed);
    ASSERT_EQ(decoded.size(), mixed.size());
    // The cast to quint8 is needed because char may be signed, and a byte from 0x80 up would then
    // be a negative index.
    for (qsizetype i = 0; i < mixed.size(); ++i)
        ASSERT_EQ(decoded[i], text[quint8(mixed[i])]) << "byte " << i;
    // Empty input gives an empty string, not a null one.
    EXPECT_FALSE(vb::fromCp1252(QByteArray()).isNull());
}

TEST(VBCodec, UnmappableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(vb::toCp1252(QString::fromUtf8("a日本b")), QByteArray("a??b"));
    // This character takes two UTF-16 units but must give a single question mark.
    EXPECT_EQ(vb::toCp1252(QString::fromUtf8("x\U0001F600y")), QByteArray("x?y"));
    // U+0080 cannot become byte 0x80, since that byte is the euro sign and would read back as
    // another character.
    EXPECT_EQ(vb::toCp1252(QString(QChar(0x0080))), QByteArray("?"));
    EXPECT_EQ(vb::toCp1252(QString()), QByteArray());
}

TEST(VBColor, LongValuesAreBgr)
{
    // Red is in the lowest byte, the reverse of the usual RRGGBB order: 0x123456 has red 0x56,
    // green 0x34 and blue 0x12.
    EXPECT_EQ(vb::colorFromLong(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(vb::colorFromLong(0x00FF00), QColor(0, 255, 0));
    EXPECT_EQ(vb::colorFromLong(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(vb::colorFromLong(0x00123456), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(vb::colorToLong(QColor(0x56, 0x34, 0x12)), 0x00123456);
    EXPECT_EQ(vb::colorToLong(QColor(Qt::white)), 0x00FFFFFF);
    // An invalid colour becomes 0, which is also black.
    EXPECT_EQ(vb::colorToLong(QColor()), 0);
    // The colour is held as hue, saturation and value, so it has to be converted to RGB before its
    // parts are packed.
    EXPECT_EQ(vb::colorToLong(QColor::fromHsv(120, 255, 255)), 0x0000FF00);
}

// A colour with the top bit set names a colour of the desktop by its index:
// the colours follow the application's palette, whatever it is.
TEST(VBColor, SystemColoursFollowThePalette)
{
    // Called before anything else, since the palette below belongs to the GUI application.
    guiTestApp();
    const QPalette kept = QGuiApplication::palette();
    QPalette pal = kept;
    const QPalette::ColorRole roles[] = {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text,
                                         QPalette::Button, QPalette::ButtonText, QPalette::Light, QPalette::Dark,
                                         QPalette::Shadow, QPalette::Highlight, QPalette::HighlightedText,
                                         QPalette::ToolTipBase, QPalette::ToolTipText, QPalette::Link};
    // Each role gets a colour of its own, from (10, 245, 100) to (140, 115, 100), so an index
    // mapped to the wrong role cannot pass by chance.
    int shade = 10;
    for (QPalette::ColorRole role : roles) {
        pal.setColor(QPalette::All, role, QColor(shade, 255 - shade, 100));
        shade += 10;
    }
    // Has to follow the loop, which sets every group and would overwrite it. Grey text is then the
    // only row that tells the disabled group from the active one.
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(1, 2, 3));
    QGuiApplication::setPalette(pal);

    struct Case
    {
        // Unsigned, because values with the top bit set do not fit a qint32 and would be a
        // narrowing error in the table; the loop casts them for the call.
        quint32 value;
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
    };
    const Case cases[] = {
        {0x80000005, QPalette::Active, QPalette::Base},          // window background
        {0x80000008, QPalette::Active, QPalette::Text},          // window text
        {0x8000000F, QPalette::Active, QPalette::Button},        // button face
        {0x80000012, QPalette::Active, QPalette::ButtonText},    // button text
        {0x80000011, QPalette::Disabled, QPalette::Text},        // grey text
        {0x8000000D, QPalette::Active, QPalette::Highlight},     // selection
        {0x8000000E, QPalette::Active, QPalette::HighlightedText},
        {0x80000010, QPalette::Active, QPalette::Dark},          // button shadow
        {0x80000014, QPalette::Active, QPalette::Light},         // button highlight
        {0x80000018, QPalette::Active, QPalette::ToolTipBase},   // tool-tip background
        {0x80000017, QPalette::Active, QPalette::ToolTipText},
        {0x80000004, QPalette::Active, QPalette::Window},        // menu
        {0x80000007, QPalette::Active, QPalette::WindowText},    // menu text
    };
    for (const Case &c : cases)
        EXPECT_EQ(vb::colorFromLong(qint32(c.value)), pal.color(c.group, c.role)) << std::hex << c.value;
    // An index the desktop does not know gives black; a plain colour with
    // the same low bits stays itself.
    EXPECT_EQ(vb::colorFromLong(qint32(0x800000FF)), QColor(0, 0, 0));
    // 0x0F is also the index of the button face, but without the top bit it is simply a red of 15.
    EXPECT_EQ(vb::colorFromLong(0x0000000F), QColor(15, 0, 0));

    QGuiApplication::setPalette(kept);
}

} // namespace
