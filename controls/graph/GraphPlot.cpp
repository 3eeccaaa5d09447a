// The series, price bars and buy, hold and sell zones on the paper.

#include "GraphModule.h"

#include "VB.h"
#include "SafeDivide.h"

#include <cmath>

namespace {

constexpr qint32 BrightGreen = 0x00FF00;

// ln(v) when v is positive, else 0.
float lnOrZero(double v)
{
    // The tests keep zero, negative, NaN and infinite values away from the logarithm. A value
    // between 0 and 1 still gives a negative result (0.5 gives -0.693), so a caller that needs a
    // height on the paper has to clamp or test it.
    return v > 0 && std::isfinite(v) ? float(std::log(v)) : 0.0f;
}

} // namespace

// Works in prices first and takes logarithms last: the zone limits are widened by range on both
// sides, scaled by the price factor and turned into heights. Nothing is computed unless 0 < buy <
// sell.
void GraphModule::DrawZones(PlotLayer &layer, bool paper)
{
    const GraphData &d = m_data;
    if (!(d.sngSellZone > d.sngBuyZone && d.sngBuyZone > 0))
        return;
    const double m = mdlKDFMisc::SafeDivide(1, d.sngHighPriceFactor);
    // The boxes span the whole projected price range.
    float range = d.sngSellZone - d.sngBuyZone;
    // With buy 20 and sell 30 the boxes run from 10 to 40; option 1 halves the margin, so they run
    // from 15 to 35.
    if (d.enumZoneOption == 1)
        range /= 2;
    geometry.zoneBottomY = lnOrZero((d.sngBuyZone - range) * m);
    geometry.zoneTopY = lnOrZero((d.sngSellZone + range) * m);
    geometry.buyZoneY = lnOrZero(d.sngBuyZone * m);
    geometry.sellZoneY = lnOrZero(d.sngSellZone * m);
    // The heights are stored before this test, so they are current even when the zones are hidden.
    // The bottom is not positive when the margin reaches down to the price factor or below it: buy
    // 20 and sell 50 give -10, hence height 0 and no boxes.
    if (!(geometry.zoneBottomY > 0) || !d.blnShowZone)
        return;
    const float l = 13.1f, r = 13.9f;
    layer.boxes << PlotBox{l, geometry.zoneBottomY, r, geometry.buyZoneY, 0xC0FFC0, vb::color::Green}
                << PlotBox{l, geometry.buyZoneY, r, geometry.sellZoneY, vb::color::Yellow, vb::color::Black}
                << PlotBox{l, geometry.sellZoneY, r, geometry.zoneTopY, 0xC0C0FF, vb::color::Purple};
    if (paper) {
        for (float y : {geometry.zoneTopY, geometry.zoneBottomY, geometry.buyZoneY, geometry.sellZoneY})
            layer.strokes << PlotStroke{l, y, r, y, d.lngForeColor, StrokeKind::ZoneEdge};
        for (float x : {l, r})
            layer.strokes << PlotStroke{x, geometry.zoneBottomY, x, geometry.zoneTopY, d.lngForeColor,
                                        StrokeKind::ZoneEdge};
    }
}

// Index 0 of the price arrays is the rightmost yearly column, x = 9, and higher indexes go left.
// Bars, the 52-week range at x = 10 and the current price share the scale m, so their heights can
// be compared directly.
void GraphModule::DrawPriceBars(PlotLayer &layer)
{
    const GraphData &d = m_data;
    if (!d.blnPlotPrice)
        return;
    const double m = mdlKDFMisc::SafeDivide(1, d.sngHighPriceFactor);
    int hiN = 0, loN = 0;
    for (int i = 0; i <= 9; ++i) {
        if (seriesValue(d.vntHighPrice, i) > 1)
            hiN = i;
        if (seriesValue(d.vntLowPrice, i) > 0)
            loN = i;
    }
    geometry.priceHighY.fill(0);
    geometry.priceLowY.fill(0);
    // Bars stop at the shorter of the two histories, so a year beyond the last low or the last
    // high is not drawn; its heights stay 0 from the fill.
    const int n = std::min(hiN, loN);
    auto bar = [&](float x, float yH, float yL, StrokeKind upright) {
        layer.strokes << PlotStroke{x - 0.2f, yH, x + 0.2f, yH, vb::color::Blue, StrokeKind::Tick}
                      << PlotStroke{x - 0.2f, yL, x + 0.2f, yL, vb::color::Blue, StrokeKind::Tick}
                      << PlotStroke{x - 0.05f, yH, x - 0.05f, yL, vb::color::Blue, upright}
                      << PlotStroke{x + 0.05f, yH, x + 0.05f, yL, vb::color::Blue, upright};
    };
    for (int i = 0; i <= n; ++i) {
        const int x = 9 - i;
        const float yH = std::clamp(lnOrZero(m * seriesValue(d.vntHighPrice, i)), 0.0f, PaperTopY);
        const float yL = std::clamp(lnOrZero(m * seriesValue(d.vntLowPrice, i)), 0.0f, PaperTopY);
        geometry.priceHighY[x] = yH;
        geometry.priceLowY[x] = yL;
        // Both heights are 0 when the prices are missing or not above the factor; a bar there
        // would only lie flat on the bottom edge.
        if (yL > 0 || yH > 0)
            bar(float(x), yH, yL, StrokeKind::Upright);
    }
    float high52 = 0, low52 = 0;
    // Every price stays on the paper: one beyond the top of the scale
    // stands at the top, never over the header above it.
    if (d.sngHighPrice52W > 0 && d.sngLowPrice52W > 0) {
        high52 = std::clamp(lnOrZero(d.sngHighPrice52W * m), 0.0f, PaperTopY);
        low52 = std::clamp(lnOrZero(d.sngLowPrice52W * m), 0.0f, PaperTopY);
        bar(10, high52, low52, StrokeKind::Tick);
        geometry.priceHighY[10] = high52;
        geometry.priceLowY[10] = low52;
    }
    const double p = d.sngCurrentPrice * m;
    if (p > 0 && std::isfinite(p)) {
        // The mark's upper black line is drawn at 1.005 times yC, so yC is capped a little below
        // the top to keep that line on the paper too.
        const float yC = std::clamp(float(std::log(p)), 0.0f, PaperTopY / 1.005f);
        // The price takes the colour of its zone; without zones (no low or
        // high price chosen yet) it has none to take and stays black.
        const bool zoned = d.sngBuyZone > 0 && d.sngSellZone > 0;
        // Both comparisons are strict, so a price exactly on a zone limit is yellow.
        const qint32 color = !zoned                             ? vb::color::Black
                             : d.sngCurrentPrice > d.sngSellZone ? vb::color::Red
                             : d.sngCurrentPrice < d.sngBuyZone  ? BrightGreen
                                                                 : vb::color::Yellow;
        layer.strokes << PlotStroke{10, 1.005f * yC, 10.3f, 1.005f * yC, vb::color::Black, StrokeKind::PriceMark}
                      << PlotStroke{10, yC, 10.3f, yC, color, StrokeKind::PriceMark}
                      << PlotStroke{10, 0.995f * yC, 10.3f, 0.995f * yC, vb::color::Black, StrokeKind::PriceMark};
        // The circle is a third as high as the 52-week bar and starts half its height above the
        // price, which centres it on the mark. Without both 52-week prices h is 0.
        const float h = std::fabs(high52 - low52) / 3;
        SetCircleArea(9.7f, yC + h / 2, 0.9f, h, QString(), 4);
    }
}

void GraphModule::PlotSeries(PlotLayer &layer)
{
    const GraphData &d = m_data;
    // Both bounds are indexes into the quarterly arrays, counted back from datLatestQData. If the
    // fiscal year ended three quarters before that date, last is 2; if it ended in the same
    // quarter, last is -1 and no quarterly point is made.
    const int first = int(vb::dateDiff(QStringLiteral("q"), d.datLatestQEnding, d.datLatestQData));
    const int last = int(vb::dateDiff(QStringLiteral("q"), d.datFYYrEnd, d.datLatestQData)) - 1;
    if (d.blnPlotRevenue)
        PlotOneSeries(layer, d.sngRevenueFactor, d.vntRevenue, vb::color::Blue, first, last, geometry.revPointY,
                      d.vntRevenueQ, geometry.revQPoints, QLatin1Char('S'));
    if (d.blnPlotPreTax)
        PlotOneSeries(layer, d.sngPreTaxFactor, d.vntPreTax, vb::color::Green, first, last, geometry.preTaxPointY,
                      d.vntPreTaxQ, geometry.preTaxQPoints, QLatin1Char('P'));
    if (d.blnPlotEPS)
        PlotOneSeries(layer, d.sngEPSFactor, d.vntEPS, vb::color::Purple, first, last, geometry.epsPointY, d.vntEPSQ,
                      geometry.epsQPoints, QLatin1Char('E'));
}

// Converts the yearly figures to heights first, then draws the connecting lines, then the points,
// and last the trailing quarterly sums. Results of an earlier call are cleared before the factor
// is tested, so a zero factor leaves no old points for the hover test.
void GraphModule::PlotOneSeries(PlotLayer &layer, float factor, const QVector<double> &yearly, qint32 color,
                                int first, int last, std::array<float, 10> &heights,
                                const QVector<double> &quarterly, QVector<std::optional<Point>> &points,
                                QChar letter)
{
    points = {std::nullopt};
    heights.fill(0);
    if (factor == 0)
        return;
    // Ratios and their logarithms are held to four decimals, as the stored
    // figures are.
    const double f = vb::roundHalfEven(factor, 4);
    std::array<float, 10> y{};
    int n = 0;
    for (int i = 0; i <= 9; ++i) {
        // n ends as the oldest year with a positive ratio. Years without one get r = 1 and so
        // height 0, which the loops below treat as no point. With factor 10, a figure of 25 gives
        // 2.5 and height 0.9163, while 5 gives -0.6931 and also counts as a gap.
        double r = vb::roundHalfEven(mdlKDFMisc::SafeDivide(seriesValue(yearly, i), f), 4);
        if (r > 0)
            n = i;
        else
            r = 1;
        y[i] = float(vb::roundHalfEven(std::log(r), 4));
    }

    // Lines: struck years are passed over; a gap shows as two stubs falling
    // towards it from its neighbours.
    float prevX = 0, prevY = 0;
    bool connected = false;
    for (int i = 0; i <= n; ++i) {
        const int x = 9 - i;
        // prevX and prevY stay as they are, so the next line spans the struck column. The point
        // itself is still drawn further down, where strikes are not tested.
        if (m_screen.yearStruck[x])
            continue;
        if (y[i] > 0) {
            if (prevX > 0 && i > 0 && prevY > 0)
                layer.strokes << PlotStroke{prevX, prevY, float(x), y[i], color, StrokeKind::SeriesLine};
            if (i < n) {
                prevX = float(x);
                prevY = y[i];
            }
            connected = true;
        } else {
            if (connected && prevX > 0 && i > 0 && prevY > 0) {
                // The falling stub covers 0.7 of a column and drops to 60 % of the height: from
                // (7, 2) towards a gap at x = 6 it ends at (6.3, 1.2).
                float endX = x + 0.3f, endY = 0.6f * y[i - 1];
                if (y[i - 1] < 0) {
                    float px = prevX, py = prevY;
                    m_compute.TrendLineBound(endX, endY, px, py, endY, prevY);
                }
                layer.strokes << PlotStroke{prevX, prevY, endX, endY, color, StrokeKind::SeriesLine};
                connected = false;
            }
            // Prepares the stub on the far side of the gap by faking a previous point, from which
            // the next pass draws its line. With the gap at x = 6 and height 3 at x = 5, it runs
            // from (5.7, 1.8) to (5, 3). In a longer gap only the last empty year qualifies.
            if (i < n && !connected && i + 1 <= 9 && y[i + 1] > 0) {
                prevX = x - 0.3f;
                prevY = 0.6f * y[i + 1];
            }
        }
    }
    for (int i = 0; i <= n; ++i) {
        const int x = 9 - i;
        if (y[i] <= 0) {
            // Marks a gap within the plotted span, as opposed to the 0 that columns older than
            // year n keep from the fill.
            heights[x] = -1;
            continue;
        }
        heights[x] = y[i];
        layer.circles << PlotCircle{float(x), y[i], color, false, letter};
    }
    // Trailing four-quarter sums after the fiscal year end, a quarter of a
    // column apart; a window with an empty quarter gets no point.
    const int to = std::min<qsizetype>(last, quarterly.size() - 1);
    for (int q = std::max(first, 0); q <= to; ++q) {
        double sum = 0;
        bool complete = true;
        for (int k = q; k < q + 4; ++k) {
            const double v = seriesValue(quarterly, k);
            // Only an exact zero counts as an empty quarter. Negative quarters are summed, so 5,
            // -2, 4 and 3 give 10 and a point.
            if (v == 0) {
                complete = false;
                break;
            }
            sum += v;
        }
        if (!complete || !(sum > 0))
            continue;
        const float qy = lnOrZero(mdlKDFMisc::SafeDivide(sum, f));
        // The oldest window, q = last, lands at x = 9.25 and each newer one a quarter further
        // right; with last = 2, q = 0 lands at 9.75.
        const Point point{9 + (last - q + 1) / 4.0f, qy};
        if (points.size() < q - first + 1)
            points.resize(q - first + 1);
        // The slot is the distance from first, so skipped windows leave empty slots and later
        // points keep their positions. The point is stored even when quarterly circles are
        // switched off.
        points[q - first] = point;
        if (m_data.blnPlotQuarter)
            layer.circles << PlotCircle{point.X, point.Y, color, true, QChar()};
    }
}
