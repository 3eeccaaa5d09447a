// Number texts shared by the controls: prices in eighths, the greatest
// common divisor and the number a typed text holds.

#include "mdlKDFMiscNumbers.h"

#include <gtest/gtest.h>

#include <limits>

using namespace mdlKDFMisc;

TEST(FormatFractionPrice, PricesToEighths)
{
    struct Case { const char *text; bool showZero; const char *expected; };
    const Case cases[] = {
        {"12.5", false, "12 1/2"},
        {"12.125", false, "12 1/8"},
        {"12.3", false, "12 1/4"},       // 300: remainder 50 goes down
        {"12.063", false, "12 1/8"},     // remainder 63 goes up
        {"12.062", false, "12"},         // remainder 62 goes down to no eighths
        {"12.05", false, "12"},
        {"0.375", false, "3/8"},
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
        {"12.97", false, "13"},
        {"9.9996", false, "10"},         // the rounding to thousandths carries too
        {"-12.95", false, "-13"},
        {"0.97", false, "1"},
        // A value between -1 and 0 keeps its sign.
        {"-0.5", false, "-1/2"},
        {"-0.125", false, "-1/8"},
        {"-12.97", false, "-13"},
        {"0.00", true, "0"},
        // A text that starts with no number reads as 0: nothing is shown.
        {"abc", false, ""},
        {"ab.5", false, ""},
        {"$12.5", false, ""},
        // Kept as typed: a number with no decimals to convert, and any
        // text once zeros are to be shown.
        {"12 3/4", false, "12 3/4"},
        {"12.5x", false, "12.5x"},
        {"abc", true, "abc"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatFractionPrice(QString::fromLatin1(c.text), c.showZero), QString::fromLatin1(c.expected))
            << c.text;
}

TEST(GreatestCommonDivisor, Euclid)
{
    EXPECT_EQ(GreatestCommonDivisor(875, 1000), 125);
    EXPECT_EQ(GreatestCommonDivisor(0, 1000), 1000);
    EXPECT_EQ(GreatestCommonDivisor(250, 0), 0);
    EXPECT_EQ(GreatestCommonDivisor(-6, 4), 2);
    EXPECT_EQ(GreatestCommonDivisor(std::numeric_limits<qint32>::min(), 6), 2);
}

TEST(ParseNumber, KeepsDigitsOneSignAndOnePoint)
{
    struct Case { const char *text; float expected; };
    const Case cases[] = {
        {"12.5%", 12.5f}, {".5", 0.5f},     {"-.5", -0.5f}, {"1.2.3", 1.23f}, {"5-3", 5.0f},
        {"abc", 0.0f},    {"", 0.0f},       {"-", 0.0f},    {"$1,234.5", 1234.5f},
        {"00.25", 0.25f}, {"12.5-", 12.5f}, {"- 7", -7.0f}, {"--3", -3.0f},
        {"1e5", 15.0f},   // the letter is stray, not an exponent
    };
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(ParseNumber(QString::fromLatin1(c.text)), c.expected) << c.text;
    EXPECT_EQ(ParseNumber(QString(400, u'9')), 0.0f) << "beyond the float range";
}

TEST(FigureLimitMessage, RefusesAFigureBeyondItsKindInTheUnitShown)
{
    struct Case
    {
        const char *typed;
        double value;
        FigureKind kind;
        FieldSign sign;
        double shownPerKept;
        const char *message; // "" when taken
    };
    const FieldSign either = FieldSign::Either, none = FieldSign::None;
    const Case cases[] = {
        {"12.5", 12.5, FigureKind::Price, none, 1, ""},
        {"-100000000", -1e8, FigureKind::Price, either, 1, ""},
        // A field that takes no sign is not said to take either.
        {"12345678901234567890", 1.2345678901234567e19, FigureKind::Price, none, 1,
         "\"12345678901234567890\" is too large for a price. Type a price of at most 100,000,000."},
        {"-3e38", -3e38, FigureKind::PerShare, either, 1,
         "\"-3e38\" is too large for a per-share figure. Type a per-share figure of at most 100,000,000 (either "
         "sign)."},
        {"900000000000000", 9e14, FigureKind::Total, either, 1000, ""},
        {"2000000000000000", 2e15, FigureKind::Total, either, 1000,
         "\"2000000000000000\" is too large for a company total. Type a company total of at most "
         "1,000,000,000,000,000 (either sign)."},
        {"2000000000000000", 2e15, FigureKind::Total, none, 1000,
         "\"2000000000000000\" is too large for a company total. Type a company total of at most "
         "1,000,000,000,000,000."},
        {"5000000", 5e6, FigureKind::Percent, either, 1,
         "\"5000000\" is too large for a percentage. Type a percentage of at most 1,000,000 (either sign)."},
        {"inf", std::numeric_limits<double>::infinity(), FigureKind::Percent, either, 1,
         "\"inf\" is too large for a percentage. Type a percentage of at most 1,000,000 (either sign)."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FigureLimitMessage(QString::fromLatin1(c.typed), c.value, c.kind, c.sign, c.shownPerKept),
                  QString::fromLatin1(c.message))
            << c.typed;
    // Every kind's largest figure fits a single with room to spare.
    for (FigureKind kind :
         {FigureKind::Price, FigureKind::PerShare, FigureKind::Total, FigureKind::Shares, FigureKind::Percent})
        EXPECT_LT(LargestFigure(kind) * 1000, double(std::numeric_limits<float>::max()));
}
