// The data-entry library's helper routines: prices in eighths and back,
// the greatest common divisor, month ends and the tab under the mouse.

#include "DataEntryMisc.h"
#include "TestApplication.h"

#include <QTabBar>

#include <gtest/gtest.h>

#include <limits>

using namespace zrdde::mdlKDFMisc;

TEST(FormatFractionPrice, PricesToEighths)
{
    struct Case { const char *text; bool showZero; const char *expected; };
    const Case cases[] = {
        {"12.5", false, "12 1/2"},
        {"12.125", false, "12 1/8"},
        {"12.06", false, "12"},
        {"12.07", false, "12 1/8"},
        {"12.0625", false, "12 1/8"},   // 12.063 after rounding to thousandths
        {"12.375", false, "12 3/8"},
        {"12.8", false, "12 3/4"},       // 800: 812 and below go to 3/4
        {"12.813", false, "12 7/8"},
        {"0.75", false, "3/4"},
        {".5", false, "1/2"},
        {"012.5", false, "12 1/2"},
        {"9.9999", false, "10"},
        {"12", false, "12"},
        {"12.000", false, "12"},
        {"0.03", false, "0"},
        {"0", false, ""},
        {"0.00", false, ""},
        {"", true, ""},
        {"0", true, "0"},
        {"-12.5", false, "-12 1/2"},
        // An eighth that reaches a whole carries into the whole number.
        {"12.95", false, "13"},
        {"-12.95", false, "-13"},
        {"0.97", false, "1"},
        // A value between -1 and 0 keeps its sign.
        {"-0.5", false, "-1/2"},
        {"-0.125", false, "-1/8"},
        // Not a price: left as typed.
        {"12 3/4", false, "12 3/4"},
        {"ab.5", false, "ab.5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatFractionPrice(QString::fromLatin1(c.text), c.showZero), QString::fromLatin1(c.expected))
            << c.text;
}

TEST(FractionTextToDecimal, FractionsToDecimals)
{
    struct Case { const char *text; const char *expected; };
    const Case cases[] = {
        {"12 3/4", "12.75"}, {"3/4", "0.75"},  {"-12 3/4", "-12.75"}, {"-0 1/2", "-0.5"},
        {"-1/2", "-0.5"},    {"12 0/4", "12"}, {"12 3/0", "12"},      {"12.5", "12.5"},
        {"/4", "/4"},        {"12 a/4", ""},   {"3/4 12", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FractionTextToDecimal(QString::fromLatin1(c.text)), QString::fromLatin1(c.expected)) << c.text;
}

TEST(GreatestCommonDivisor, Euclid)
{
    EXPECT_EQ(GreatestCommonDivisor(875, 1000), 125);
    EXPECT_EQ(GreatestCommonDivisor(0, 1000), 1000);
    EXPECT_EQ(GreatestCommonDivisor(250, 0), 0);
    EXPECT_EQ(GreatestCommonDivisor(-6, 4), 2);
    EXPECT_EQ(GreatestCommonDivisor(std::numeric_limits<qint32>::min(), 6), 2);
}

TEST(LastDayOfMonth, DropsTheTimeOfDay)
{
    EXPECT_EQ(LastDayOfMonth(QDateTime(QDate(2004, 2, 15), QTime(13, 30))), QDateTime(QDate(2004, 2, 29), QTime(0, 0)));
    EXPECT_EQ(LastDayOfMonth(QDateTime(QDate(2005, 1, 31), QTime(0, 0))), QDateTime(QDate(2005, 1, 31), QTime(0, 0)));
    EXPECT_EQ(LastDayOfMonth(QDateTime(QDate(2005, 12, 10), QTime(0, 0))), QDateTime(QDate(2005, 12, 31), QTime(0, 0)));
    EXPECT_FALSE(LastDayOfMonth(QDateTime()).isValid());
}

TEST(TabAtPosition, BoundaryBelongsToTheLeftTab)
{
    const QVector<double> widths{1200, 1500, 1000};
    const std::pair<double, int> cases[] = {{0, 1},    {1200, 1}, {1200.5, 2}, {3700, 3},
                                            {3700.1, 0}, {-1, 0}};
    for (const auto &[x, tab] : cases)
        EXPECT_EQ(TabAtPosition(widths, x), tab) << x;
    EXPECT_EQ(TabAtPosition(QVector<double>{}, 0), 0);
}

TEST(TabAtPosition, OnATabBar)
{
    dataEntryTestApp();
    QTabBar tabs;
    tabs.addTab(QStringLiteral("Company"));
    tabs.addTab(QStringLiteral("Yearly"));
    const int boundary = tabs.tabRect(1).left();
    EXPECT_EQ(TabAtPosition(&tabs, tabs.tabRect(0).left()), 1);
    EXPECT_EQ(TabAtPosition(&tabs, boundary), 1);
    EXPECT_EQ(TabAtPosition(&tabs, boundary + 1), 2);
    EXPECT_EQ(TabAtPosition(&tabs, tabs.tabRect(1).right() + 2), 0);
    EXPECT_EQ(TabAtPosition(static_cast<const QTabBar *>(nullptr), 0), 0);
}
