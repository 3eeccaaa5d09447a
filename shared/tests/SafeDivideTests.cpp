/*
 * Checks division and averaging helpers that must give a usable answer for zero, negative, missing
 * or unreadable figures. SafeDivide has two forms: the QVariant one returns an optional that is
 * empty when an operand or the quotient cannot be used, while the double one returns a plain
 * number and falls back to the caller's zero value. StrikeAverage and PercentChange have no such
 * refusal and answer 0 when no figure counts. The tests share no state and can run in any order.
 */
#include "SafeDivide.h"

#include <gtest/gtest.h>

#include <QDate>

#include <cmath>
#include <limits>

using mdlKDFMisc::SafeDivide;
using mdlMath::StrikeAverage;

namespace {

struct DivideCase
{
    const char *name;
    QVariant numerator;
    QVariant denominator;
    // False means whole-number division: both operands are rounded first, then the quotient is cut
    // toward zero.
    bool floating;
    QVariant ifZero;
    // When set, a negative operand gives the caller's negative value instead of a quotient.
    bool checkNegative;
    QVariant expected;
};

} // namespace

TEST(SafeDivide, VariantFormFollowsTheCheckOrderAndRounding)
{
    const QVariant none;
    const QVariant emptyText = QString();
    // Order matters in these rows. In whole division 7.5 and 2.5 become 8 and 2, giving 4 where
    // the plain quotient is 3. The zero test comes after that rounding, so 0.4 counts as 0, and
    // the negative test comes before it, so -1 over 0 gives the negative value.
    const DivideCase cases[] = {
        {"zero divisor gives the zero value", 6, 0, true, 0, false, 0},
        {"zero value is the caller's", 6, 0, true, 1, false, 1},
        {"an empty divisor counts as zero", 1, none, true, 7, false, 7},
        {"floating division", 7, 2, true, 0, false, 3.5},
        {"negatives pass when not refused", 6, -3, true, 0, false, -2.0},
        {"whole division truncates", 7, 2, false, 0, false, 3},
        {"operands round halves to even first", 7.5, 2.5, false, 0, false, 4},
        {"truncation goes toward zero", -7, 2, false, 0, false, -3},
        {"2.5 rounds down to 2", 2.5, 1, false, 0, false, 2},
        {"3.5 rounds up to 4", 3.5, 1, false, 0, false, 4},
        {"a divisor that rounds to 0 answers as 0", 7, 0.4, false, 9, false, 9},
        {"negative rule before the zero rule", -1, 0, true, 0, true, emptyText},
        {"refused negative divisor", 6, -3, true, 0, true, emptyText},
        {"text operands are read as numbers", QString("6"), QString(" 2 "), true, 0, false, 3.0},
        {"true counts as -1", true, 1, true, 0, false, -1.0},
    };
    for (const DivideCase &c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = SafeDivide(c.numerator, c.denominator, c.floating, c.ifZero,
                                       c.checkNegative, emptyText);
        // ASSERT leaves the test here on an empty optional, before the lines below dereference it.
        ASSERT_TRUE(result.has_value());
        // Only the refused negatives expect a text, so there the type is checked too; numeric rows
        // compare as doubles whatever type the quotient has.
        if (c.expected.typeId() == QMetaType::QString) {
            EXPECT_EQ(result->typeId(), QMetaType::QString);
            EXPECT_EQ(result->toString(), c.expected.toString());
        } else {
            EXPECT_DOUBLE_EQ(result->toDouble(), c.expected.toDouble());
        }
    }
}

TEST(SafeDivide, VariantFormRefusesWhatIsNoNumber)
{
    const QVariant none;
    EXPECT_FALSE(SafeDivide(QString("abc"), 2, true, 0, false, none).has_value());
    EXPECT_FALSE(SafeDivide(6, QString(""), true, 0, false, none).has_value());
    EXPECT_FALSE(SafeDivide(QVariant(QDate(2024, 1, 1)), 2, true, 0, false, none).has_value());
    // Past the 32-bit range of whole-number division.
    EXPECT_FALSE(SafeDivide(1e10, 1, false, 0, false, none).has_value());
    // A quotient that is not finite.
    EXPECT_FALSE(SafeDivide(1e308, 1e-308, true, 0, false, none).has_value());
}

TEST(SafeDivide, NumericFormNeverGivesNaNOrInfinity)
{
    EXPECT_EQ(SafeDivide(6.0, 0.0), 0.0);
    EXPECT_EQ(SafeDivide(6.0, 0.0, true, 1.0), 1.0);
    EXPECT_EQ(SafeDivide(-1.0, 0.0, true, 0.0, true, 9.0), 9.0);
    EXPECT_EQ(SafeDivide(7.5, 2.5, false), 4.0);
    EXPECT_EQ(SafeDivide(7.0, 0.4, false, 5.0), 5.0);
    // The true quotient, 1e616, is beyond the range of a double and would be infinity, so the zero
    // value 2 is returned.
    EXPECT_EQ(SafeDivide(1e308, 1e-308, true, 2.0), 2.0);
    EXPECT_EQ(SafeDivide(std::numeric_limits<double>::quiet_NaN(), 1.0), 0.0);
    EXPECT_DOUBLE_EQ(SafeDivide(1.0, 4.0), 0.25);
}

// Zero years count neither in the sum nor in the divisor: 10, 0, 20, 30 gives 60 / 3 = 20, and
// striking the 30 gives 30 / 2 = 15.
TEST(StrikeAverage, SimpleMeanLeavesOutZeroAndStruckYears)
{
    const QVector<double> series{10, 0, 20, 30};
    EXPECT_FLOAT_EQ(StrikeAverage(series, {}), 20.0f);
    EXPECT_FLOAT_EQ(StrikeAverage(series, {false, false, false, true}), 15.0f);
    EXPECT_FLOAT_EQ(StrikeAverage({10, -4}, {}), 3.0f); // negatives are figures
    EXPECT_FLOAT_EQ(StrikeAverage({0, 0, 0}, {}), 0.0f);
    EXPECT_FLOAT_EQ(StrikeAverage({5, 6}, {true, true}), 0.0f);
    EXPECT_FLOAT_EQ(StrikeAverage({}, {}), 0.0f);
}

TEST(StrikeAverage, UpperIndexAndShortStrikeArray)
{
    const QVector<double> tenYears{1, 2, 3, 4, 5, 100, 100, 100, 100, 100};
    // The upper index is inclusive: 4 takes the first five years, 15 / 5 = 3.
    EXPECT_FLOAT_EQ(StrikeAverage(tenYears, {}, false, 4), 3.0f);
    // A five-element strike array leaves indexes 5 to 9 unstruck.
    EXPECT_FLOAT_EQ(StrikeAverage(tenYears, {true, true, true, true, true}), 100.0f);
    // An upper index past the series' end uses only the years it holds.
    EXPECT_FLOAT_EQ(StrikeAverage({10, 20}, {}, false, 5), 15.0f);
}

TEST(StrikeAverage, WeightedMeanFavoursTheNewestYears)
{
    // The struck year's weight must leave the divisor as well: (3 * 10 + 2 * 10) / 5 = 10.
    EXPECT_FLOAT_EQ(StrikeAverage({10, 10, 10}, {false, false, true}, true), 10.0f);
    // Weights 3, 2, 1.
    EXPECT_FLOAT_EQ(StrikeAverage({30, 20, 10}, {}, true), 140.0f / 6.0f);
    // A zero year drops its weight too: weights 2 and 1 remain.
    EXPECT_FLOAT_EQ(StrikeAverage({0, 10, 20}, {}, true), 40.0f / 3.0f);
    // A struck newest year, weights taken from intUpper.
    EXPECT_FLOAT_EQ(StrikeAverage({50, 20, 10, 99}, {true}, true, 2), (40.0f + 10.0f) / 3.0f);
}

// Both figures must be above zero. For -2 on -1 the plain formula would give 1, yet 0 is expected.
TEST(PercentChange, NegativeOrMissingFiguresGiveNoChange)
{
    struct Case
    {
        float value, base, expected;
    } cases[] = {{0.6f, 0.5f, 0.6f / 0.5f - 1.0f}, {0, 0.5f, 0}, {-0.2f, 0.5f, 0}, {0.5f, -0.5f, 0},
                 {0.5f, 0, 0},                     {-2, -1, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(mdlMath::PercentChange(c.value, c.base), c.expected) << c.value << " on " << c.base;
}
