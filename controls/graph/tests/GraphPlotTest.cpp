// What the series, price and zone steps put on the paper.

#include "GraphTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Each test fills the graph's data, runs one plotting step of the module and looks at the strokes,
// circles and boxes it put in the layer and at the heights it kept in its geometry. The module
// works on the fixture's own data and screen, so a test changes those between calls without
// building a new module. Both are declared before it because members are initialised in that
// order. Yearly values are listed latest first while plot positions run left to right, so index i
// stands at x = 9 - i.
class Plot : public ::testing::Test
{
protected:
    GraphData data;
    GraphScreen screen;
    GraphModule module{data, screen};
    PlotLayer layer;

    void SetUp() override
    {
        data.blnPlotRevenue = true;
        // With factor 1 a value's height is its plain natural logarithm, so 16 stands at ln 16,
        // about 2.77.
        data.sngRevenueFactor = 1;
    }
    // Direction counts: a stroke drawn from the other end does not match. The tolerance absorbs
    // single-precision rounding.
    bool hasStroke(float x1, float y1, float x2, float y2) const
    {
        for (const PlotStroke &s : layer.strokes)
            if (std::fabs(s.x1 - x1) < 1e-3 && std::fabs(s.y1 - y1) < 1e-3 && std::fabs(s.x2 - x2) < 1e-3
                && std::fabs(s.y2 - y2) < 1e-3)
                return true;
        return false;
    }
};

TEST_F(Plot, GapsShowAsStubsAndStruckYearsAreJoinedOver)
{
    // The 0 at index 3 is the year at x = 6. Its neighbours, 16 at x = 7 and 12 at x = 5, each
    // send a stub 0.7 towards it, ending at 0.6 of their own height.
    data.vntRevenue = {20, 18, 16, 0, 12, 10, 8, 6, 4, 2};
    module.PlotSeries(layer);
    const auto &h = module.geometry.revPointY;
    const float y7 = lnf(16), y5 = lnf(12);
    EXPECT_EQ(h[6], -1);
    EXPECT_NEAR(h[7], y7, 1e-4);
    EXPECT_TRUE(hasStroke(7, h[7], 6.3f, 0.6f * h[7]));
    EXPECT_TRUE(hasStroke(5.7f, 0.6f * h[5], 5, h[5]));
    EXPECT_NEAR(h[5], y5, 1e-4);
    // The stubs end exactly at 6.3 and 5.7 and so pass; a line straight from 7 to 5 would be
    // caught. Vertical strokes are left out.
    for (const PlotStroke &s : layer.strokes)
        EXPECT_FALSE(s.x1 > 5.7f && s.x2 < 6.3f && s.x1 != s.x2) << "no line crosses the gap";

    layer = {};
    data.vntRevenue = {20, 18, 16, 14, 12, 10, 8, 6, 4, 2};
    screen.yearStruck[8] = true; // index 1
    module.PlotSeries(layer);
    EXPECT_TRUE(hasStroke(9, h[9], 7, h[7]));
    EXPECT_GT(h[8], 0); // the struck year keeps its point
    EXPECT_EQ(layer.circles.size(), 10);
}

TEST_F(Plot, SeriesWithoutValues)
{
    data.vntRevenue = QVector<double>(10, 0.0);
    module.PlotSeries(layer);
    // An empty series marks its latest year with -1 but leaves the earliest at 0.
    EXPECT_EQ(module.geometry.revPointY[9], -1);
    EXPECT_EQ(module.geometry.revPointY[0], 0);
    EXPECT_TRUE(layer.strokes.isEmpty());
    data.sngRevenueFactor = 0; // no scale: nothing, heights emptied
    module.PlotSeries(layer);
    EXPECT_EQ(module.geometry.revPointY[9], 0);
}

TEST_F(Plot, QuarterlyPointsFollowTheFiscalYear)
{
    data.vntRevenue = {10};
    data.datFYYrEnd = day(2003, 12, 31);
    data.datLatestQData = day(2004, 12, 31);
    data.datLatestQEnding = day(2004, 6, 30);
    // The list starts at the December 2004 quarter and the latest one ended is June 2004, index 2.
    // Four quarters of 3 add up to 12, plotted half a year past x = 9; the sum one quarter earlier
    // stands at 9.25.
    data.vntRevenueQ = {0, 0, 3, 3, 3, 3, 3, 0};
    data.blnPlotQuarter = true;
    module.PlotSeries(layer);
    const auto &q = module.geometry.revQPoints;
    ASSERT_EQ(q.size(), 2);
    ASSERT_TRUE(q[0] && q[1]);
    EXPECT_FLOAT_EQ(q[0]->X, 9.5f);  // quarters 2 to 5
    EXPECT_FLOAT_EQ(q[1]->X, 9.25f); // quarters 3 to 6
    EXPECT_NEAR(q[0]->Y, std::log(12.0), 1e-5);

    data.datLatestQEnding = data.datFYYrEnd;
    module.PlotSeries(layer);
    // With no quarter after the fiscal year there is still one entry, without a point, so check an
    // entry before reading it.
    EXPECT_EQ(module.geometry.revQPoints.size(), 1);
    EXPECT_FALSE(module.geometry.revQPoints[0].has_value());
}

TEST_F(Plot, PriceBarsAndZones)
{
    data.blnPlotPrice = true;
    data.sngHighPriceFactor = 1;
    data.vntHighPrice = {300, 0.8, 0.8};
    data.vntLowPrice = {0.5, 0.4, 0.4};
    module.DrawPriceBars(layer);
    EXPECT_FLOAT_EQ(module.geometry.priceHighY[9], PaperTopY); // above the paper: its top
    EXPECT_FLOAT_EQ(module.geometry.priceLowY[9], 0);          // below the factor: 0
    EXPECT_EQ(module.geometry.priceHighY[8], 0);               // highs of 0.80: only the latest bar

    data.blnShowZone = true;
    // The zones grow outward from the buy and sell prices. For 30 and 40, split 0 gives three
    // equal zones, 20 to 50; split 1 makes the outer ones half as wide, 25 to 45. For 20 and 40
    // the bottom would be 20 - 20 = 0, which has no logarithm, and no box is drawn.
    struct Case { float buy, sell; int split; int boxes; float bottom, top; } cases[] = {
        {20, 40, 0, 0, 0, 0}, {30, 40, 0, 3, 20, 50}, {30, 40, 1, 3, 25, 45},
    };
    for (const Case &c : cases) {
        layer = {};
        data.sngBuyZone = c.buy;
        data.sngSellZone = c.sell;
        data.enumZoneOption = c.split;
        module.DrawZones(layer, false);
        EXPECT_EQ(layer.boxes.size(), c.boxes) << c.buy;
        if (c.boxes) {
            EXPECT_NEAR(module.geometry.zoneBottomY, std::log(c.bottom), 1e-5);
            EXPECT_NEAR(module.geometry.zoneTopY, std::log(c.top), 1e-5);
        }
    }
}

// Prices far above the scale (a twenty-digit price, a single's largest
// value) stand at the paper's top, never in the header above it; prices
// below it at the bottom.
TEST_F(Plot, PricesBeyondTheScaleStayOnThePaper)
{
    data.blnPlotPrice = true;
    data.sngHighPriceFactor = 1;
    data.vntHighPrice = {3e38, 1.2345678901234567e19, 40};
    data.vntLowPrice = {20, 20, 20};
    // Unclamped, ln 3e38 is about 88.6 and ln 0.001 about -6.9, far off the paper on either side.
    for (const float price : {3e38f, 1.2345678e19f, 0.001f}) {
        layer = {};
        data.sngCurrentPrice = price;
        data.sngHighPrice52W = 3e38f;
        data.sngLowPrice52W = price;
        module.DrawPriceBars(layer);
        // Without any strokes the loop below would pass without checking anything.
        ASSERT_FALSE(layer.strokes.isEmpty());
        for (const PlotStroke &s : layer.strokes) {
            EXPECT_LE(std::max(s.y1, s.y2), PaperTopY + 1e-5f) << price << " stroke kind " << int(s.kind);
            EXPECT_GE(std::min(s.y1, s.y2), 0) << price << " stroke kind " << int(s.kind);
        }
    }
}

// The current price's mark takes the colour of its zone, and none while no
// zones are known (the study's low or high price not chosen yet).
TEST_F(Plot, PriceMarkColourFollowsTheZones)
{
    data.blnPlotPrice = true;
    data.sngHighPriceFactor = 1;
    // Above the sell price is red, below the buy price 0x00FF00, between them yellow. Zones of 0
    // and 0 count as unknown, so 50 is black there although it is above both.
    struct Case { float buy, sell, price; qint32 color; } cases[] = {
        {20, 40, 50, vb::color::Red}, {20, 40, 10, 0x00FF00}, {20, 40, 30, vb::color::Yellow},
        {0, 0, 50, vb::color::Black}, {0, 0, 10, vb::color::Black},
    };
    for (const Case &c : cases) {
        layer = {};
        data.sngBuyZone = c.buy;
        data.sngSellZone = c.sell;
        data.sngCurrentPrice = c.price;
        module.DrawPriceBars(layer);
        QList<qint32> marks;
        for (const PlotStroke &s : layer.strokes)
            if (s.kind == StrokeKind::PriceMark)
                marks << s.color;
        // The mark is made of three strokes, kept in drawing order; the middle one carries the
        // zone's colour. The count must hold before marks[1] is read.
        ASSERT_EQ(marks.size(), 3) << c.price;
        EXPECT_EQ(marks[1], c.color) << c.buy << " " << c.price;
    }
}

} // namespace
