// Scale factors, trend fits, projections and growth labels, with worked
// numbers.

#include "GraphTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Checks the arithmetic that turns a company's figures into lines on the paper: scale factors,
// trend fits, projections and the labels that report their rates. A figure stands at the natural
// log of value over factor, so a line's slope gives its yearly growth. Factors therefore have to
// be computed before lines, and method rates before a projection that may fall back on them.
// Yearly series are stored latest first, so index i belongs to x 9 - i. The second fixture builds
// on the first and adds an EPS series with a projection from x 9 to 14.
class Lines : public ::testing::Test
{
protected:
    GraphData data;
    GraphScreen screen;
    GraphModule module{data, screen};

    void SetUp() override
    {
        useFixedMeasure(module);
        data.strCurSymbol = QStringLiteral("$");
    }
};

TEST_F(Lines, UnitFactorAndLetterFollowTheCompanyUnit)
{
    // The factor is 10 to the power 6 - unit, so figures in millions are left as they are: 3 gives
    // 1000 and 9 gives 0.001. Unit 0 follows the same rule, but its letter falls back to M.
    struct Case { int unit; float factor; const char *letter; } cases[] = {
        {3, 1000, "T"}, {9, 0.001f, "B"}, {6, 1, "M"}, {0, 1e6f, "M"},
    };
    for (const Case &c : cases) {
        data.intCompanyUnit = c.unit;
        module.ComputeScaleFactors();
        EXPECT_FLOAT_EQ(module.sngUnitFactor, c.factor) << c.unit;
        EXPECT_EQ(module.strUnitLetter, QString::fromLatin1(c.letter));
    }
    EXPECT_EQ(GraphModule::UnitFormat(9), QStringLiteral("###0.0 B"));
}

TEST_F(Lines, ChosenFactorStaysAndUnsetOneTakesTheDefault)
{
    data.vntEPS = {7, 6, 5};
    data.vntRevenue = {700, 600};
    // The EPS factor counts as chosen and survives the call; the revenue factor is left unset, so
    // the default replaces it.
    data.sngEPSFactor = 0.5f;
    module.ComputeScaleFactors();
    EXPECT_FLOAT_EQ(data.sngEPSFactor, 0.5f);
    EXPECT_FLOAT_EQ(data.sngRevenueFactor, module.sngDefaultRevFactor);
    EXPECT_GT(data.sngRevenueFactor, 0);
    EXPECT_TRUE(module.blnNoPreTaxFactor); // no pre-tax figures, no scale
    // The call also puts the projection ends on their columns, although no line was given here.
    EXPECT_EQ(data.objProjEPSLine.objPoint1.X, 9);
    EXPECT_EQ(data.objProjRevLine.objPoint2.X, 14);
}

TEST_F(Lines, OffScaleOnlyWhenNeitherEndOfTheSeriesLiesOnThePaper)
{
    // One end on the paper is enough: at a factor of 1 the 10 lies on it, so the 500 at the other
    // end does no harm, while 300 and 500 are both too high. A zero has no place on a log scale,
    // and a factor of 0 puts even 10 and 100 off it.
    struct Case { QVector<double> values; float factor; bool off; } cases[] = {
        {{10, 100, 500}, 1, false}, {{300, 500}, 1, true}, {{0.5, 0.9}, 1, true},
        {{0, 100}, 1, false},       {{0, 500}, 1, true},   {{10, 100}, 0, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GraphModule::IsSeriesOffScale(c.values, c.factor), c.off) << c.values.size();
}

TEST_F(Lines, RescaleKeepsLinesOnTheirValues)
{
    data.vntRevenue = {10, 8};
    data.sngRevenueFactor = 0.002f;
    module.ComputeScaleFactors();
    // Set after the factors are computed, so the shift below is measured from known heights.
    data.objRevLine = UserLine{{1, 3}, {8, 4}};
    data.objProjRevLine = UserLine{{9, 4}, {14, 4.5f}};
    data.objlblRevMax = Point{9.2f, 4.1f};
    // The command rescales the series of the current object; code 2 is a yearly sales point.
    module.currentObject().intObject = 2;

    EXPECT_EQ(module.RescaleSeries(9), RescaleOutcome::Redraw);
    // 0.002 steps to 0.005, which the floor of the command raises to 0.02.
    EXPECT_FLOAT_EQ(data.sngRevenueFactor, 0.02f);
    // Height ln(v / 0.002) becomes ln(v / 0.02), a shift of ln 0.1 = -2.303, so the trend's start
    // goes from 3 to 0.697. Trend, projection and label have to shift alike, or they would stand
    // for other values than before.
    const float d = lnf(0.002) - lnf(0.02);
    EXPECT_NEAR(data.objRevLine.objPoint1.Y, 3 + d, 1e-5);
    EXPECT_NEAR(data.objProjRevLine.objPoint2.Y, 4.5f + d, 1e-5);
    EXPECT_NEAR(data.objlblRevMax.Y, 4.1f + d, 1e-5);

    EXPECT_EQ(module.RescaleSeries(8), RescaleOutcome::Redraw);
    EXPECT_FLOAT_EQ(data.sngRevenueFactor, 0.01f); // no floor going down

    // A series without a scale is left alone, and nothing is redrawn.
    module.currentObject().intObject = 20;
    EXPECT_EQ(module.RescaleSeries(8), RescaleOutcome::Nothing);
    // Code 13 only flips fraction prices; 26 opens the dialog on an estimate.
    EXPECT_EQ(module.RescaleSeries(13), RescaleOutcome::Nothing);
    EXPECT_TRUE(data.blnFraction);
    module.currentObject().intObject = 14;
    EXPECT_EQ(module.RescaleSeries(26), RescaleOutcome::OpenGrowthDialog);
}

TEST_F(Lines, TrendSpanAnchorsAtUsableYears)
{
    struct Case
    {
        const char *name;
        QVector<double> values; // index 0 the latest year
        int struckLabel;        // year label struck, -1 none
        float x1, x2, value;
    } cases[] = {
        {"all ten", {20, 18, 16, 14, 12, 10, 8, 6, 4, 2}, -1, 0.5f, 8.5f, 19},
        {"one year", {0, 0, 0, 5, 0, 0, 0, 0, 0, 0}, -1, 5.5f, 6, 5},
        {"two next to each other", {0, 0, 0, 6, 4, 0, 0, 0, 0, 0}, -1, 5, 5.5f, 5},
        {"gap before the latest", {20, 0, 16, 0, 0, 0, 0, 0, 0, 0}, -1, 7, 9, 20},
        {"latest but one struck", {20, 18, 16, 14, 12, 10, 8, 6, 4, 2}, 8, 0.5f, 9, 20},
        {"none usable", {0, -3, 500, 0, 0, 0, 0, 0, 0, 0}, -1, 0.5f, 8.5f, 50},
    };
    for (const Case &c : cases) {
        // The module is shared by the cases, so a strike left over from one would change the span
        // of the next.
        screen.yearStruck = {};
        if (c.struckLabel >= 0)
            screen.yearStruck[c.struckLabel] = true;
        float x1 = 0, x2 = 0, v = 0;
        // With all ten years the span runs from midway between the first two, 0.5, to midway
        // between the last two, 8.5, and the value is the mean (20 + 18) / 2 = 19. If year 8 is
        // missing or struck, the latest year stands alone: the span ends at 9 with the value 20. A
        // single year at x 6 still gets half a year of span, 5.5 to 6.
        module.GetTrendSpan(1, c.values, x1, x2, v);
        EXPECT_FLOAT_EQ(x1, c.x1) << c.name;
        EXPECT_FLOAT_EQ(x2, c.x2) << c.name;
        EXPECT_FLOAT_EQ(v, c.value) << c.name;
    }
}

TEST_F(Lines, LeastSquaresTrendLineCarriesTheSeriesGrowth)
{
    for (int i = 0; i < 10; ++i)
        data.vntEPS[i] = std::pow(1.1, 9 - i); // 10 % a year
    data.sngEPSFactor = 0.5f;
    data.enumMethod = 1;
    module.FitDefaultTrendLine(Series::EPS);
    const UserLine &line = data.objEPSLine;
    EXPECT_FLOAT_EQ(line.objPoint1.X, 0.5f);
    EXPECT_FLOAT_EQ(line.objPoint2.X, 8.5f);
    // The fit gives the slope, but the height comes from the latest two years, averaged at x 8.5:
    // (2.358 + 2.144) / 2 / 0.5 = 4.50, and ln 4.50 = 1.504.
    EXPECT_NEAR(line.objPoint2.Y, std::log((data.vntEPS[0] + data.vntEPS[1]) / 2 / 0.5), 1e-5);
    EXPECT_NEAR(module.compute().sngGrowthFromLine(line.objPoint1.X, line.objPoint1.Y, line.objPoint2.X,
                                                    line.objPoint2.Y),
                0.1, 1e-4);
}

TEST_F(Lines, SeriesWithoutGrowthGetsTheFlatDefaultLine)
{
    data.sngEPSFactor = 1;
    data.sngRevenueFactor = 1;
    module.FitDefaultTrendLine(Series::EPS);  // all zeros
    module.FitDefaultTrendLine(Series::Sales);
    EXPECT_FLOAT_EQ(data.objEPSLine.objPoint1.X, 0.5f);
    EXPECT_FLOAT_EQ(data.objEPSLine.objPoint2.X, 8.5f);
    // With a factor of 1 the flat EPS line stands at the value 10, and the sales line below at 50.
    EXPECT_FLOAT_EQ(data.objEPSLine.objPoint1.Y, lnf(10));
    EXPECT_FLOAT_EQ(data.objEPSLine.objPoint2.Y, lnf(10));
    EXPECT_FLOAT_EQ(data.objRevLine.objPoint2.Y, lnf(50));
}

TEST_F(Lines, MethodRatesAreCapped)
{
    for (int i = 0; i < 10; ++i)
        data.vntRevenue[i] = 10 * std::pow(1.3, 9 - i);
    module.ComputeMethodRates();
    // The series grows 30 % a year, so both methods are cut to 20 %.
    EXPECT_FLOAT_EQ(module.sngRevLSq, 0.2f);
    EXPECT_FLOAT_EQ(module.sngRevMidPoint, 0.2f);
}

TEST_F(Lines, TrailingFourQuarterSumTakesTheFirstPositiveWindow)
{
    data.datFYYrEnd = day(2008, 12, 31);
    struct Case
    {
        const char *name;
        QDateTime ending, latestData;
        QVector<double> quarters;
        // Latest quarter first. In the second case the newest four add up to 0.9 but include an
        // empty quarter, so the window one step back is taken: 4 * 0.3 = 1.2.
        float expected;
        bool flagAfter; // base flag after the call (starts false)
    } cases[] = {
        {"negative windows", day(2009, 6, 30), day(2009, 6, 30), {0.30, 0.25, 0.28, -0.90, 0.22, 0.2}, 9, true},
        {"empty latest quarter", day(2009, 6, 30), day(2009, 6, 30), {0, 0.3, 0.3, 0.3, 0.3}, 1.2f, false},
        {"latest quarter is the year end", day(2008, 12, 31), day(2008, 12, 31), {1, 1, 1, 1, 1}, 9, true},
        // Windows past the stored quarters are passed over: the annual
        // figure, never a stale end.
        {"window past the array", day(2009, 6, 30), day(2009, 12, 31), {1, 1, 1, 1, 1}, 9, true},
    };
    for (const Case &c : cases) {
        data.datLatestQEnding = c.ending;
        data.datLatestQData = c.latestData;
        // Falling back on the annual figure raises this flag, so it is cleared before each call.
        data.blnEPSProjYData = false;
        // The 9 is the annual figure to fall back on, unlike any quarter sum in the table so that
        // its use shows. In the first case the windows give 0.30 + 0.25 + 0.28 - 0.90 = -0.07 and
        // then -0.15, so 9 is returned.
        EXPECT_NEAR(module.TrailingFourQuarterSum(c.quarters, 9, Series::EPS), c.expected, 1e-6) << c.name;
        EXPECT_EQ(data.blnEPSProjYData, c.flagAfter) << c.name;
    }
}

// Adds a growing EPS series whose latest figure, 2, stands at ln(2 / 0.5) = 1.386. The projection
// has its columns but heights of 0, which mark it as not yet set.
class Projections : public Lines
{
protected:
    void SetUp() override
    {
        Lines::SetUp();
        data.vntEPS = {2, 1.8, 1.6, 1.4, 1.2, 1, 0.9, 0.8, 0.7, 0.6};
        data.sngEPSFactor = 0.5f;
        data.objProjEPSLine = UserLine{{9, 0}, {14, 0}};
        screen.eps.projLine = ScreenLine{9, 0, 14, 0, true};
    }
    void setTrendGrowth(double g)
    {
        // Eight years lie between the ends, so 25 % a year lifts the line by 8 * ln 1.25 = 1.785,
        // from 1 to 2.785.
        data.objEPSLine = UserLine{{0.5f, 1}, {8.5f, float(1 + 8 * std::log1p(g))}};
    }
};

TEST_F(Projections, DefaultRateComesFromTheTrendOrTheMethod)
{
    module.sngEPSLSq = 0.18f;
    module.sngEPSMidPoint = 0.12f;
    // A trend of 19.99 % is used as it is, even above the mid point rate of 12 %, while 25 % gives
    // way to the rate of the method: 0 takes the mid point, 1 and 2 take least squares. A falling
    // trend projects no growth.
    struct Case { double trend; int method; float expected; } cases[] = {
        {0.10, 1, 0.10f},  {0.25, 1, 0.18f}, {0.25, 0, 0.12f},
        {0.25, 2, 0.18f},  {-0.1, 1, 0.0f},  {0.1999, 0, 0.1999f},
    };
    for (const Case &c : cases) {
        setTrendGrowth(c.trend);
        data.enumMethod = c.method;
        EXPECT_NEAR(module.DefaultProjectedRate(Series::EPS), c.expected, 1e-4) << c.trend << " " << c.method;
    }
}

TEST_F(Projections, DefaultProjectionRunsFiveYearsFromTheBase)
{
    module.sngEPSLSq = 0.18f;
    data.enumMethod = 1;
    setTrendGrowth(0.25);
    module.SetInitialProjections(Series::EPS);
    EXPECT_NEAR(data.objProjEPSLine.objPoint1.Y, std::log(4.0), 1e-6);
    // The 25 % trend is replaced by the 18 % method rate, so the end stands at 1.386 + 5 * 0.1655
    // = 2.214.
    EXPECT_NEAR(data.objProjEPSLine.objPoint2.Y, std::log(4.0) + 5 * std::log(1.18), 1e-5);
    EXPECT_FLOAT_EQ(screen.eps.projLine.Y2, data.objProjEPSLine.objPoint2.Y);
    // The end marker is centred on the end of the line.
    EXPECT_FLOAT_EQ(screen.eps.projMarker[1].left, 14 - screen.eps.projMarker[1].width / 2);
}

TEST_F(Projections, StoredRateBuildsAMirroredEnd)
{
    data.vntEPS[0] = 0.5; // at the factor: the stored projection is shown
    // The ends lie equally far from the start at 1: 5 * ln 1.15 = 0.699 up for 15 % and down for
    // -15 %. The rate is rounded to three decimals first, so 0.12345 is drawn as 0.123.
    struct Case { float rate; float endY; } cases[] = {
        {0.15f, 1.6988097f}, {-0.15f, 0.3011903f}, {0.12345f, 1 + 5 * lnf(1.123)},
    };
    for (const Case &c : cases) {
        data.objProjEPSLine = UserLine{{9, 1}, {14, 0}};
        data.sngProjEPSGr = c.rate;
        module.SetInitialProjections(Series::EPS);
        EXPECT_NEAR(data.objProjEPSLine.objPoint2.Y, c.endY, 1e-5) << c.rate;
        EXPECT_NEAR(screen.eps.projLine.Y2, c.endY, 1e-5);
    }
    // A fall of 10 % goes down as far as a rise of 10 % goes up, to 0.523; compounding 0.9 would
    // end at 0.473.
    EXPECT_NEAR(projectedHeight(1, -0.1f), 1 - 5 * std::log(1.1), 1e-6);
}

TEST_F(Projections, LossLeavesTheStoredStartUnset)
{
    // A negative figure has no logarithm, so the start stays at 0 even though a rate is stored.
    data.vntEPS[0] = -2;
    data.objProjEPSLine = UserLine{{9, 0}, {14, 0}};
    data.sngProjEPSGr = 0.1f;
    module.SetInitialProjections(Series::EPS);
    EXPECT_EQ(data.objProjEPSLine.objPoint1.Y, 0);
}

TEST_F(Projections, RebaseKeepsTheSlope)
{
    data.vntRevenue = {100};
    data.vntRevenueQ = {30, 30, 25, 25, 20};
    data.sngRevenueFactor = 1;
    data.datFYYrEnd = day(2008, 12, 31);
    data.datLatestQEnding = day(2009, 6, 30);
    data.datLatestQData = day(2009, 6, 30);
    data.objProjRevLine = UserLine{{9, lnf(100)}, {14, lnf(100) + 0.5f}};
    data.blnREVProjYData = false;
    ASSERT_TRUE(module.RebaseProjection(Series::Sales));
    // The latest four quarters make 30 + 30 + 25 + 25 = 110. The start moves from ln 100 to ln
    // 110, up 0.095, and the end moves by the same amount, which keeps the rise of 0.5.
    EXPECT_NEAR(data.objProjRevLine.objPoint1.Y, std::log(110.0), 1e-5);
    EXPECT_NEAR(data.objProjRevLine.objPoint2.Y, std::log(110.0) + 0.5, 1e-5);
    EXPECT_EQ(screen.sales.startValue.caption, QStringLiteral("$110 M"));
    // The second argument selects the annual figure. The start now shows 110, the quarter sum, and
    // not the annual 100.
    EXPECT_TRUE(module.IsProjectionBase(Series::Sales, false));
    EXPECT_FALSE(module.IsProjectionBase(Series::Sales, true));

    // An annual base in a loss year cannot be taken: nothing moves.
    data.vntRevenue = {-5};
    data.blnREVProjYData = true;
    EXPECT_FALSE(module.RebaseProjection(Series::Sales));
    EXPECT_NEAR(data.objProjRevLine.objPoint1.Y, std::log(110.0), 1e-5);
}

TEST_F(Projections, BaseTestReadsTheStartInTheUnitItShows)
{
    data.vntRevenue = {1234.4};
    data.vntRevenueQ = {310, 310, 310, 310};
    data.datFYYrEnd = day(2008, 12, 31);
    data.datLatestQEnding = data.datLatestQData = day(2009, 3, 31);
    data.blnREVProjYData = false;
    screen.sales.startValue.value = 1234; // "$1,234 M"
    // The comparison is made on rounded values: the annual 1234.4 also shows as 1,234, while the
    // quarters add up to 1,240.
    EXPECT_TRUE(module.IsProjectionBase(Series::Sales, true));
    EXPECT_FALSE(module.IsProjectionBase(Series::Sales, false));
    // In thousands the same value shows as 1,234,000 and 1,234,400.
    module.sngUnitFactor = 1000;
    EXPECT_FALSE(module.IsProjectionBase(Series::Sales, true));

    screen.eps.startValue.value = 1.23;
    data.vntEPS = {1.234};
    // EPS is compared to the cent, so 1.234 matches 1.23.
    EXPECT_TRUE(module.IsProjectionBase(Series::EPS, true));
    screen.eps.startValue.value = 0; // blank label
    EXPECT_FALSE(module.IsProjectionBase(Series::EPS, true));
}

TEST_F(Projections, GrowthLabelsShowAndStoreTheRatesOfTheKeptLines)
{
    // A method is named while the projection starts at the latest figure, ln 2 = 0.693, and runs
    // at a method rate. The 17 % matches neither rate, and the last case starts 0.2 too high, so
    // both read (User set). Rates are stored as rounded for display: 0.1449 becomes 0.145.
    data.vntEPS = {2};
    data.sngEPSFactor = 1;
    module.sngEPSLSq = 0.1449f;
    module.sngEPSMidPoint = 0.10f;
    const float start = lnf(2);
    struct Case
    {
        const char *name;
        float trend, proj, startY;
        int method;
        const char *trendText, *projText, *caption;
        float storedTrend, storedProj;
    } cases[] = {
        {"method rate, mid point", 0.1234f, 0.1449f, start, 0, "12.3%", "14.5%", "(Mid Point)", 0.123f, 0.145f},
        {"method rate, set by user", 0.1234f, 0.1449f, start, 2, "12.3%", "14.5%", "(Lst Square)", 0.123f, 0.145f},
        {"other rate", -0.05f, 0.17f, start, 0, "-5.0%", "17.0%", "(User set)", -0.05f, 0.17f},
        {"start moved", 1.5f, 0.10f, start + 0.2f, 1, "150.0%", "10.0%", "(User set)", 1.5f, 0.1f},
    };
    for (const Case &c : cases) {
        data.enumMethod = c.method;
        // The trend spans eight years, not the five of a projection, hence the extra argument.
        data.objEPSLine = UserLine{{0.5f, 1}, {8.5f, projectedHeight(1, c.trend, 8)}};
        data.objProjEPSLine = UserLine{{9, c.startY}, {14, projectedHeight(c.startY, c.proj)}};
        // Read by mistake, this line would show exp(3 / 5) - 1 = 82.2 %.
        screen.eps.projLine = ScreenLine{9, 0, 14, 3, true}; // the screen line does not count
        module.ShowGrowthLabels(Series::EPS);
        EXPECT_EQ(screen.eps.trendGrowth.caption, QString::fromLatin1(c.trendText)) << c.name;
        EXPECT_EQ(screen.eps.estGrowth.caption, QString::fromLatin1(c.projText)) << c.name;
        EXPECT_EQ(screen.eps.methodCaption.caption, QString::fromLatin1(c.caption)) << c.name;
        EXPECT_FLOAT_EQ(data.sngHistEPSGr, c.storedTrend) << c.name;
        EXPECT_FLOAT_EQ(data.sngProjEPSGr, c.storedProj) << c.name;
    }
}

TEST_F(Projections, DrawStepRefitsUnsetLinesAndLabelsThem)
{
    data.vntEPS = {2, 1.8, 1.6, 1.4, 1.2, 1, 0.9, 0.8, 0.7, 0.6};
    data.blnEPSData = true;
    data.vntRevenue = QVector<double>(10, 0.0);
    data.intCompanyUnit = 6;
    // The order matters: line heights need the factors, and a steep trend needs the method rates
    // for its projection.
    module.ComputeScaleFactors();
    module.ComputeMethodRates();
    module.DrawTrendAndProjectionLines();
    EXPECT_NE(data.sngHistEPSGr, 0);
    EXPECT_NE(data.sngProjEPSGr, 0);
    EXPECT_TRUE(screen.eps.estGrowth.caption.endsWith(QLatin1Char('%')));
    EXPECT_FALSE(screen.eps.endValue.caption.isEmpty());
    // Sales without figures: no scale, no line on the paper, captions 0.0 %.
    EXPECT_EQ(screen.sales.trendGrowth.caption, QStringLiteral("0.0%"));
    EXPECT_FALSE(screen.sales.trendLine.visible);
}

} // namespace
