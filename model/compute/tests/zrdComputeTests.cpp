#include "zrdCompute.h"
#include "ZRDFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using ZRD_Enum::SeriesSource;
using ZRD_Enum::ZoneType;

namespace {

// Ten yearly values, newest first, each `rate` above the year before it;
// the oldest (index 9) is `oldest`.
QVector<double> growingSeries(double oldest, double rate, int years = 10)
{
    QVector<double> values(years);
    for (int k = 0; k < years; ++k)
        values[k] = oldest * std::pow(1.0 + rate, years - 1 - k);
    return values;
}

QVector<bool> strikeAt(int index, int size = 10)
{
    QVector<bool> strike(size, false);
    strike[index] = true;
    return strike;
}

constexpr float untouched = -77.0f;

} // namespace

class Compute : public ::testing::Test
{
protected:
    zrdCompute compute;
};

// ---------------------------------------------------------------------------
// LeastSquare

TEST_F(Compute, LeastSquareFitsAnExponentialSeries)
{
    float growth = untouched, quality = untouched;
    EXPECT_TRUE(compute.LeastSquare(growingSeries(1, 0.10), growth, quality));
    EXPECT_NEAR(growth, 0.10f, 1e-4);
    EXPECT_NEAR(quality, 1.0f, 1e-4);

    // A series all above 200 is not lifted and fits the same.
    compute.LeastSquare(growingSeries(500, 0.10), growth, quality);
    EXPECT_NEAR(growth, 0.10f, 1e-4);
    EXPECT_NEAR(quality, 1.0f, 1e-4);

    // Falling series.
    compute.LeastSquare(growingSeries(100, -0.05), growth, quality);
    EXPECT_NEAR(growth, -0.05f, 1e-4);
}

TEST_F(Compute, LeastSquareCapLimitsTheRateButNotTheQuality)
{
    float growth = 0, quality = 0;
    compute.LeastSquare(growingSeries(1, 0.35), growth, quality, {}, true);
    EXPECT_FLOAT_EQ(growth, 0.2f);
    EXPECT_NEAR(quality, 1.0f, 1e-4);
    compute.LeastSquare(growingSeries(100, -0.30), growth, quality, {}, true);
    EXPECT_FLOAT_EQ(growth, -0.2f);
    compute.LeastSquare(growingSeries(1, 0.35), growth, quality);
    EXPECT_NEAR(growth, 0.35f, 1e-4);
}

TEST_F(Compute, LeastSquareFitsOnlyThroughTheOldestFigure)
{
    QVector<double> series = growingSeries(1, 0.10);
    for (int k = 6; k < 10; ++k)
        series[k] = 0; // the four oldest years have no figures
    float growth = 0, quality = 0;
    compute.LeastSquare(series, growth, quality);
    EXPECT_NEAR(growth, 0.10f, 1e-4);
    EXPECT_NEAR(quality, 1.0f, 1e-4);
}

TEST_F(Compute, LeastSquareLeavesEmptyYearsOutAndANegativeOneInUnlessStruck)
{
    // A year of 0 has no figure: it stays out of the fit as a struck year
    // does, also the newest year just added and not yet typed. An unstruck
    // negative year enters as 1.01 against the other values lifted by 200.
    QVector<double> withZero = growingSeries(1, 0.10);
    withZero[3] = 0;
    QVector<double> newestEmpty = growingSeries(1, 0.10);
    newestEmpty[0] = 0;
    for (const QVector<double> &series : {withZero, newestEmpty}) {
        float growth = 0, quality = 0;
        compute.LeastSquare(series, growth, quality);
        EXPECT_NEAR(growth, 0.10f, 1e-4);
        EXPECT_NEAR(quality, 1.0f, 1e-4);
    }

    QVector<double> withNegative = withZero;
    withNegative[3] = -5;
    float growth = 0, quality = 0;
    compute.LeastSquare(withNegative, growth, quality);
    EXPECT_NEAR(growth, -0.0111765f, 2e-4);
    EXPECT_NEAR(quality, 0.000347603f, 5e-5);
    compute.LeastSquare(withNegative, growth, quality, strikeAt(3));
    EXPECT_NEAR(growth, 0.10f, 1e-4);
    EXPECT_NEAR(quality, 1.0f, 1e-4);

    // Indexes past a short exclusion array are not struck.
    compute.LeastSquare(withNegative, growth, quality, {false, false});
    EXPECT_NEAR(growth, -0.0111765f, 2e-4);
}

TEST_F(Compute, LeastSquareWritesNothingWithoutEnoughFigures)
{
    const QVector<double> cases[] = {
        {},
        {5, 4},                 // fewer than three elements
        {0, 0, 7, 0},           // a single figure
        {0, 0, 0},              // no figure
    };
    for (const QVector<double> &series : cases) {
        float growth = untouched, quality = untouched;
        EXPECT_FALSE(compute.LeastSquare(series, growth, quality));
        EXPECT_EQ(growth, untouched);
        EXPECT_EQ(quality, untouched);
    }
    // Two figures of which one is struck.
    float growth = untouched, quality = untouched;
    EXPECT_FALSE(compute.LeastSquare({4, 0, 3}, growth, quality, {true}));
    EXPECT_EQ(growth, untouched);
}

TEST_F(Compute, LeastSquareOfEqualValuesHasNoQuality)
{
    float growth = untouched, quality = untouched;
    EXPECT_TRUE(compute.LeastSquare({7, 7, 7, 7}, growth, quality));
    EXPECT_NEAR(growth, 0.0f, 1e-5); // single-precision sums leave a trace
    EXPECT_FLOAT_EQ(quality, 0.0f);
}

TEST_F(Compute, LeastSquareReadsUnusableElementsAsEmpty)
{
    QVector<double> series = growingSeries(1, 0.10);
    series[3] = std::numeric_limits<double>::quiet_NaN();
    float growth = 0, quality = 0;
    compute.LeastSquare(series, growth, quality);
    EXPECT_NEAR(growth, 0.10f, 1e-4);
    EXPECT_TRUE(std::isfinite(quality));
}

// ---------------------------------------------------------------------------
// sngMidPoint

TEST_F(Compute, MidPointComparesTheHalves)
{
    // Nine values: halves of five sharing index 4, (35 / 15)^(1 / 4.5) - 1.
    EXPECT_NEAR(compute.sngMidPoint({9, 8, 7, 6, 5, 4, 3, 2, 1}), 0.2071816f, 1e-6);
    EXPECT_FLOAT_EQ(compute.sngMidPoint({9, 8, 7, 6, 5, 4, 3, 2, 1}, true), 0.2f);
    // Four values: halves of two, (7 / 3)^(1 / 2) - 1; trailing empty years
    // do not count.
    EXPECT_NEAR(compute.sngMidPoint({4, 3, 2, 1, 0, 0}), 0.5275252f, 1e-6);
    // Too few values, a half not above 0, no array.
    EXPECT_FLOAT_EQ(compute.sngMidPoint({3, 2, 1}), 0.0f);
    EXPECT_FLOAT_EQ(compute.sngMidPoint({-4, -3, 2, 1}), 0.0f);
    EXPECT_FLOAT_EQ(compute.sngMidPoint({}), 0.0f);
}

// A year of 0 has no figure and is in neither half: the newest year just
// added and not yet typed fits as the nine years before it, a gap inside as
// the figures around it, over the years from the newest figure to the
// oldest; fewer than four figures give no rate.
TEST_F(Compute, MidPointLeavesYearsWithoutAFigureOut)
{
    const QVector<double> nine = {9, 8, 7, 6, 5, 4, 3, 2, 1};
    QVector<double> newestEmpty = nine;
    newestEmpty.prepend(0);
    EXPECT_FLOAT_EQ(compute.sngMidPoint(newestEmpty), compute.sngMidPoint(nine));

    // 10 % a year, the newest year empty: the nine years as the method
    // fits nine, (1.1^4)^(1 / 4.5) - 1, not pulled down by a 0.
    QVector<double> tenPercent = growingSeries(1, 0.10);
    tenPercent[0] = 0;
    EXPECT_NEAR(compute.sngMidPoint(tenPercent), std::pow(1.1, 4 / 4.5) - 1, 1e-5);

    // A gap inside: eight figures, halves {9, 8, 7, 5} and {4, 3, 2, 1},
    // over the nine years from the newest figure to the oldest.
    EXPECT_NEAR(compute.sngMidPoint({9, 8, 7, 0, 5, 4, 3, 2, 1}), std::pow(29.0 / 10, 1 / 4.5) - 1, 1e-6);
    EXPECT_FLOAT_EQ(compute.sngMidPoint({4, 0, 0, 1}), 0.0f);
}

// ---------------------------------------------------------------------------
// sngGrowthFromLine

TEST_F(Compute, GrowthFromLineMirrorsFallingLines)
{
    const float ln11 = float(std::log(1.1));
    struct Case { float x1, y1, x2, y2, expected; } cases[] = {
        {0, 0, 1, ln11, 0.1f},
        {0, 0, 1, -ln11, -0.1f},   // not -0.0909
        {1, 2, 3, 2 + 2 * ln11, 0.1f},
        {2, 1, 2, 3, 0.0f},        // vertical
        {0, 1, 5, 1, 0.0f},        // level
        {0, 0, 1e-30f, 100, 0.0f}, // overflows
        // ends dragged past each other: the slope decides, not the rise
        {8, 2, 5, 3, -0.3956124f},
        {5, 3, 8, 2, -0.3956124f},
        {3, 1, 1, 1 - 2 * ln11, 0.1f},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(compute.sngGrowthFromLine(c.x1, c.y1, c.x2, c.y2), c.expected, 1e-6)
            << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
}

// ---------------------------------------------------------------------------
// sngNormalize and sngNewFactor

TEST_F(Compute, NormalizeProposesAFactor)
{
    struct Case { QVector<double> data; SeriesSource source; bool optimize; float expected; } cases[] = {
        {{350, 20}, SeriesSource::Price, false, 10},
        {{150}, SeriesSource::Price, true, 1},
        {{0.5}, SeriesSource::Price, false, 1},
        {{0.05}, SeriesSource::Price, false, 0.1f},
        {{4.2, 1}, SeriesSource::EPS, true, 0.5f},
        {{7}, SeriesSource::EPS, true, 1},
        {{1.5}, SeriesSource::EPS, true, 0.2f},
        {{1234, 900}, SeriesSource::Sales, true, 20},
        {{22}, SeriesSource::Sales, true, 0.5f},   // 2.2 as a single is 2.2
        {{40}, SeriesSource::Sales, true, 1},
        {{7000}, SeriesSource::Sales, true, 200},
        {{4000}, SeriesSource::PreTaxProfit, true, 100},
        {{14}, SeriesSource::PreTaxProfit, true, 0.2f},
        {{700}, SeriesSource::Sales, false, 100},
        {{300}, SeriesSource::EPS, false, 10},
        {{-500, 30, 0}, SeriesSource::Sales, true, 0.5f}, // negatives never lead
        {{4.2}, SeriesSource(9), true, 0},
        {{4.2}, SeriesSource(9), false, 0.1f},
        {{0, 0}, SeriesSource::EPS, true, 0},
        {{-3, -1}, SeriesSource::EPS, true, 0},
        {{}, SeriesSource::EPS, true, 0},
    };
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(compute.sngNormalize(c.data, c.source, c.optimize), c.expected)
            << "largest " << (c.data.isEmpty() ? 0 : c.data[0]) << " source " << int(c.source);
}

TEST_F(Compute, NormalizeTakesAnExactPowerOfTenAsLeadingOne)
{
    struct Case { double largest; SeriesSource source; bool optimize; float expected; } cases[] = {
        {1000, SeriesSource::EPS, true, 200},
        {10, SeriesSource::EPS, true, 2},
        {1, SeriesSource::EPS, true, 0.2f},
        {0.1, SeriesSource::EPS, true, 0.02f},
        {1000, SeriesSource::Sales, false, 100},
        {1000, SeriesSource::Price, false, 100},
        {1e6, SeriesSource::PreTaxProfit, true, 20000},
    };
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(compute.sngNormalize({c.largest}, c.source, c.optimize), c.expected)
            << c.largest;
}

TEST_F(Compute, NewFactorStepsThroughOneTwoFive)
{
    struct Case { float factor; bool next; float expected; } cases[] = {
        {1, true, 2}, {1, false, 0.5f}, {5, true, 10}, {0.2f, false, 0.1f},
        {3, true, 3}, {1.4f, true, 2}, {20, true, 50}, {50, false, 20},
        {10, false, 5}, {0.05f, true, 0.1f}, {2000, false, 1000},
        {2.5f, true, 5},             // 2.5 rounds to 2
        {0, true, 0}, {-2, true, -2}, // not positive: unchanged
    };
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(compute.sngNewFactor(c.factor, c.next), c.expected)
            << c.factor << (c.next ? " next" : " previous");

    // Walking up and back down again.
    const float steps[] = {0.1f, 0.2f, 0.5f, 1, 2, 5, 10, 20, 50, 100};
    for (int i = 0; i + 1 < 10; ++i) {
        EXPECT_FLOAT_EQ(compute.sngNewFactor(steps[i], true), steps[i + 1]);
        EXPECT_FLOAT_EQ(compute.sngNewFactor(steps[i + 1], false), steps[i]);
    }
}

// ---------------------------------------------------------------------------
// DefaultGrowthLine and TrendLineBound

struct GrowthLine
{
    float projGr = untouched, histGr = untouched, r2 = untouched, project = untouched,
          current = untouched, endLabelY = untouched, endLabelX = untouched,
          projLabelY = untouched, projLabelX = untouched, projLnY1 = untouched,
          projLnY2 = untouched, trendX1 = untouched, trendY1 = untouched, trendX2 = untouched,
          trendY2 = untouched;

    bool run(const zrdCompute &compute, float factor, SeriesSource source, const QVector<double> &data)
    {
        return compute.DefaultGrowthLine(factor, source, data, projGr, histGr, r2, project, current,
                                         endLabelY, endLabelX, projLabelY, projLabelX, projLnY1,
                                         projLnY2, trendX1, trendY1, trendX2, trendY2);
    }
    QVector<float> all() const
    {
        return {projGr, histGr, r2, project, current, endLabelY, endLabelX, projLabelY, projLabelX,
                projLnY1, projLnY2, trendX1, trendY1, trendX2, trendY2};
    }
};

TEST_F(Compute, DefaultGrowthLineOfASteadySeries)
{
    // EPS from 2 (oldest) growing 10 % a year, factor 1.
    GrowthLine line;
    ASSERT_TRUE(line.run(compute, 1, SeriesSource::EPS, growingSeries(2, 0.10)));
    const double ln11 = std::log(1.1);
    EXPECT_NEAR(line.projGr, 0.10, 1e-4);
    EXPECT_NEAR(line.histGr, 0.10, 1e-4);
    EXPECT_NEAR(line.r2, 1.0, 1e-4);
    EXPECT_NEAR(line.current, 4.7158976, 1e-5);
    EXPECT_NEAR(line.project, 7.5949967, 1e-3);
    EXPECT_NEAR(line.projLnY1, 1.5509388, 1e-5);
    EXPECT_NEAR(line.projLnY2, 1.5509388 + 5 * ln11, 1e-3);
    EXPECT_FLOAT_EQ(line.endLabelX, 9);
    EXPECT_FLOAT_EQ(line.endLabelY, line.projLnY1);
    EXPECT_FLOAT_EQ(line.projLabelX, 13);
    EXPECT_FLOAT_EQ(line.projLabelY, line.projLnY2);
    // The trend line ends half-way between the two newest years, inside its
    // band; its start would lie above the oldest value and is moved down the
    // line to it, at x 0.
    EXPECT_FLOAT_EQ(line.trendX2, 8.5f);
    EXPECT_NEAR(line.trendY2, 1.5032837, 1e-5);
    EXPECT_NEAR(line.trendY1, std::log(2.0), 1e-4);
    EXPECT_NEAR(line.trendX1, 0.0, 2e-3);
}

TEST_F(Compute, DefaultGrowthLineCapsTheProjectionOnly)
{
    GrowthLine line;
    line.run(compute, 1, SeriesSource::Sales, growingSeries(1, 0.35));
    EXPECT_FLOAT_EQ(line.projGr, 0.2f);
    EXPECT_NEAR(line.histGr, 0.35, 1e-4);
    EXPECT_NEAR(line.projLnY2 - line.projLnY1, 5 * std::log(1.2), 1e-4);
}

TEST_F(Compute, DefaultGrowthLineSubstitutesAMissingNewestValue)
{
    const QVector<double> low{0.5, 0.4, 0.3, 0.2};
    struct Case { SeriesSource source; float times; } cases[] = {
        {SeriesSource::EPS, 10}, {SeriesSource::Sales, 50},
    };
    for (const Case &c : cases) {
        GrowthLine line;
        line.run(compute, 2, c.source, low);
        EXPECT_FLOAT_EQ(line.current, c.times * 2);
        EXPECT_NEAR(line.projLnY1, std::log(c.times), 1e-5);
    }
    // Other kinds keep the value as it is.
    GrowthLine line;
    line.run(compute, 2, SeriesSource::PreTaxProfit, low);
    EXPECT_FLOAT_EQ(line.current, 0.5f);
    EXPECT_NEAR(line.projLnY1, std::log(0.25), 1e-5);
}

TEST_F(Compute, DefaultGrowthLineWithoutAFitKeepsTheCallersRate)
{
    GrowthLine line;
    line.projGr = 0.05f;
    line.r2 = 0.5f;
    ASSERT_TRUE(line.run(compute, 1, SeriesSource::EPS, {30, 20}));
    EXPECT_FLOAT_EQ(line.histGr, 0.05f);
    EXPECT_FLOAT_EQ(line.r2, 0.5f);
    EXPECT_NEAR(line.project, 30 * std::pow(1.05, 5), 1e-4);
}

TEST_F(Compute, DefaultGrowthLineOnBadInputNeverGivesNaN)
{
    // No array or no usable factor: nothing is written.
    for (float factor : {1.0f, 0.0f, -1.0f}) {
        GrowthLine line;
        EXPECT_FALSE(line.run(compute, factor, SeriesSource::EPS, factor > 0 ? QVector<double>{} : growingSeries(1, 0.1)));
        for (float v : line.all())
            EXPECT_EQ(v, untouched);
    }
    // Values that are not positive have no logarithm.
    const QVector<double> bad[] = {
        {-5, -3, -2, -1}, {0, 0, 0, 0}, {-1, 4, 0, 2}, {1e30, 1e-30, 0, 1}, {3},
    };
    for (SeriesSource source : {SeriesSource::EPS, SeriesSource::Sales, SeriesSource::PreTaxProfit, SeriesSource::Price}) {
        for (const QVector<double> &data : bad) {
            GrowthLine line;
            line.projGr = 0;
            line.r2 = 0;
            line.run(compute, 1, source, data);
            for (float v : line.all())
                EXPECT_TRUE(std::isfinite(v)) << int(source);
        }
    }
}

TEST_F(Compute, DefaultGrowthLineSkipsASubstituteThatOverflowsASingle)
{
    // 10 or 50 times a factor near the largest single is no single: the
    // newest value stays as it is and every output stays finite.
    const float factor = 1e38f;
    for (SeriesSource source : {SeriesSource::EPS, SeriesSource::Sales}) {
        GrowthLine line;
        line.projGr = 0;
        line.r2 = 0;
        ASSERT_TRUE(line.run(compute, factor, source, {5, 4, 3, 2}));
        EXPECT_FLOAT_EQ(line.current, 5.0f);
        for (float v : line.all())
            EXPECT_TRUE(std::isfinite(v)) << int(source);
    }
    // A factor whose multiple still fits is lifted as before.
    GrowthLine line;
    line.run(compute, 1e36f, SeriesSource::EPS, {5, 4, 3, 2});
    EXPECT_FLOAT_EQ(line.current, 1e37f);
}

TEST_F(Compute, TrendLineBoundMovesEndsAlongTheLine)
{
    struct Case { float x1, y1, x2, y2, b1, b2, ex1, ey1, ex2, ey2; } cases[] = {
        {0.5f, 1, 8.5f, 6, 5, 5, 0.5f, 1, 6.9f, 5},   // end above its bound
        {0, -1, 4, 3, 5, 5, 1, 0, 4, 3},              // start below the paper
        {0, 1, 2, 3, -1, 5, -1, 0, 2, 3},             // a bound below 0 gives height 0
        {2, 7, 2, 1, 5, 5, 0, 5, 2, 1},               // vertical: slope 0, moved x 0
        {1, 2, 3, 4, 5, 5, 1, 2, 3, 4},               // inside: untouched
    };
    for (const Case &c : cases) {
        float x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        compute.TrendLineBound(x1, y1, x2, y2, c.b1, c.b2);
        EXPECT_NEAR(x1, c.ex1, 1e-5);
        EXPECT_NEAR(y1, c.ey1, 1e-5);
        EXPECT_NEAR(x2, c.ex2, 1e-5);
        EXPECT_NEAR(y2, c.ey2, 1e-5);
    }
}

// ---------------------------------------------------------------------------
// Zones, ratings, averages and arrays

TEST_F(Compute, BuySellZoneSplitsTheRange)
{
    struct Case { ZoneType zone; float buy, sell; } cases[] = {
        {ZoneType::Thirds, 40, 50}, {ZoneType::Quarters, 37.5f, 52.5f}, {ZoneType(7), 30, 30},
    };
    for (const Case &c : cases) {
        float buy = untouched, sell = untouched;
        compute.BuySellZone(30, 60, c.zone, buy, sell);
        EXPECT_FLOAT_EQ(buy, c.buy);
        EXPECT_FLOAT_EQ(sell, c.sell);
    }
}

// The views' zones: none until both prices are chosen, whatever the caller
// held before.
TEST_F(Compute, ChosenBuySellZoneNeedsBothPrices)
{
    struct Case { float low, high; bool known; float buy, sell; } cases[] = {
        {30, 60, true, 40, 50},
        {0, 100.71f, false, 0, 0},   // no low price chosen: not 33.57 and 67.14
        {30, 0, false, 0, 0},        // no high price
        {-5, 60, false, 0, 0},
        {60, 30, true, 50, 40},      // a low above the high still has zones
    };
    for (const Case &c : cases) {
        float buy = untouched, sell = untouched;
        EXPECT_EQ(compute.ChosenBuySellZone(c.low, c.high, ZoneType::Thirds, buy, sell), c.known) << c.low;
        EXPECT_FLOAT_EQ(buy, c.buy) << c.low << " " << c.high;
        EXPECT_FLOAT_EQ(sell, c.sell) << c.low << " " << c.high;
    }
}

TEST_F(Compute, TrendRatingTable)
{
    // Against an average of 10: 11 is above, 10.5 level, 9 below.
    const double above = 11, level = 10.5, below = 9;
    struct Case { double older, newer; float rating; } cases[] = {
        {above, above, 6}, {above, level, 5}, {above, below, 4},
        {level, above, 5}, {level, level, 3}, {level, below, 1},
        {below, above, 2}, {below, level, 1}, {below, below, 0},
    };
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(compute.sngTrendRating(10, c.newer, c.older), c.rating)
            << "older " << c.older << " newer " << c.newer;

    // The values are currency amounts: 10.526349 is taken as 10.5263, whose
    // 95 % no longer exceeds the average.
    EXPECT_FLOAT_EQ(compute.sngTrendRating(10, 10.526349, level), 3);
    EXPECT_FLOAT_EQ(compute.sngTrendRating(10, 10.5264, level), 5);
}

TEST_F(Compute, AverageOfPositiveValues)
{
    EXPECT_FLOAT_EQ(compute.sngAverage({4, 0, -2, 6}), 5);
    EXPECT_FLOAT_EQ(compute.sngAverage({0, 0}), 0);
    EXPECT_FLOAT_EQ(compute.sngAverage({4, 8, 100}, 1), 6);
    EXPECT_FLOAT_EQ(compute.sngAverage({4, 8}, 5), 6);
    EXPECT_FLOAT_EQ(compute.sngAverage({4, 8}, -3), 0);
    EXPECT_FLOAT_EQ(compute.sngAverage({}), 0);
}

TEST_F(Compute, EmberlinScalesTheYearHigh)
{
    EXPECT_FLOAT_EQ(compute.sngEmberlin({30, 50}, {20, 40}, 50), 37.5f);
    EXPECT_FLOAT_EQ(compute.sngEmberlin({}, {20, 40}, 50), 50);
    EXPECT_FLOAT_EQ(compute.sngEmberlin({30, 50}, {}, 50), 0);
}

TEST_F(Compute, ExcludeElementsKeepsUnstruckYearsInOrder)
{
    const QVector<double> tenYears{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(compute.vntExcludeElements(tenYears, {false, true, false, false, false}),
              (QVector<double>{1, 3, 4, 5}));
    EXPECT_TRUE(compute.vntExcludeElements(tenYears, {}).isEmpty());
    EXPECT_TRUE(compute.vntExcludeElements({}, {false}).isEmpty());
}

TEST_F(Compute, DivideElementWise)
{
    EXPECT_EQ(compute.vntDivide({1, 2, 3}, {2, 0, 4, 5}, 100), (QVector<double>{50, 0, 75, 0}));
    const QVector<double> ratio = compute.vntDivide({1}, {3});
    ASSERT_EQ(ratio.size(), 1);
    EXPECT_EQ(ratio[0], double(1.0f / 3.0f)); // held at single precision
    EXPECT_TRUE(compute.vntDivide({}, {}).isEmpty());
}

TEST_F(Compute, VarianceAndAveragePriceGrowth)
{
    EXPECT_NEAR(compute.sngVariance({10, 20}, {8, 14}), 8.0f / 30.0f, 1e-6);
    EXPECT_FLOAT_EQ(compute.sngVariance({0, 0}, {8, 14}), 0);
    EXPECT_FLOAT_EQ(compute.sngVariance({10, 20}, {8}), 0.2f); // only years both hold

    EXPECT_NEAR(compute.sngAvgSharePrice(growingSeries(10, 0.10), growingSeries(20, 0.20)), 0.15f, 1e-4);
    EXPECT_NEAR(compute.sngAvgSharePrice({1, 2}, growingSeries(20, 0.20)), 0.10f, 1e-4);
}

TEST(ComputeRegistration, CreatedByClassName)
{
    registerZRD_Compute();
    EXPECT_NE(ZRDFactory::instance().create<zrdCompute>("IZRD_Compute.ZRDCompute"), nullptr);
    EXPECT_NE(ZRDFactory::instance().create<zrdCompute>("izrd_compute.zrdcompute"), nullptr);
}
