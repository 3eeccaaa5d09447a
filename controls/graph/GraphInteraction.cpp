// Dragging, striking years and hover hit-testing on the plot.

#include "GraphModule.h"
#include "GraphGeometry.h"

#include "VB.h"
#include "mdlKDFMiscNumbers.h"
#include "SafeDivide.h"

#include <cmath>

namespace {


} // namespace

// A year outside the series and a NaN or infinite entry both read as 0, so callers need only test
// for a value above 0. Index 0 is the latest year: plot column i reads index 9 - i.
double seriesValue(const QVector<double> &values, qsizetype i)
{
    if (i < 0 || i >= values.size() || !std::isfinite(values[i]))
        return 0;
    return values[i];
}

// ---------------------------------------------------------------------------
// Dragging

bool GraphModule::ClampToPlotArea(float &x, float &y)
{
    bool changed = false;
    // The paper runs from 0 to PaperTopY upwards and from 0 to 14 across. A point at x = 15.2
    // comes back as 14 with the result true; one already inside stays as it is and gives false.
    if (y > PaperTopY) {
        y = PaperTopY;
        changed = true;
    } else if (y < 0) {
        y = 0;
        changed = true;
    }
    if (x > 14) {
        x = 14;
        changed = true;
    } else if (x < 0) {
        x = 0;
        changed = true;
    }
    return changed;
}

namespace {

ScreenLabel &draggedObject(GraphScreen &screen, const DragSource &source)
{
    SeriesObjects &o = screen.of(source.series);
    // Markers come in pairs, start and end of the line; any index other than 0 means the end,
    // which keeps the array access in range.
    const int i = source.index == 0 ? 0 : 1;
    switch (source.kind) {
    case DragSource::TrendMarker: return o.trendMarker[i];
    case DragSource::ProjectionMarker: return o.projMarker[i];
    case DragSource::StartValueLabel: return o.startValue;
    case DragSource::EndValueLabel: break;
    }
    return o.endValue;
}

} // namespace

void GraphModule::BeginDrag(const DragSource &)
{
    // The whole data and screen state is kept, whichever object is dragged, because one marker
    // also moves lines, rates, labels and captions. A second call replaces the earlier snapshot.
    m_dragSnapshot = DragSnapshot{m_data, m_screen};
}

void GraphModule::CancelDrag()
{
    // DropDraggedObject clears the snapshot, so a cancel after a drop changes nothing.
    if (!m_dragSnapshot)
        return;
    m_data = m_dragSnapshot->data;
    m_screen = m_dragSnapshot->screen;
    m_dragSnapshot.reset();
    // The captions came back by assignment, not through setCaption, so the host is told of all
    // four here: 0 and 1 are the EPS and sales trend growth, 2 and 3 the EPS and sales projected
    // growth.
    for (int n = 0; n < 4; ++n)
        if (captionChanged)
            captionChanged(n);
}

void GraphModule::DragObjectOver(const DragSource &source, float x, float y, int state)
{
    // Only state 1 puts the dragged object itself at the pointer; the line and its figures below
    // follow in every state.
    if (state == 1) {
        ScreenLabel &object = draggedObject(m_screen, source);
        centreMarker(object, x, y);
        object.visible = true;
    }
    // A caption change inside this step raises CircleChange; what the host
    // starts from it must not edit a half-moved graph.
    const bool wasReady = blnGraphReady;
    blnGraphReady = false;
    const bool sales = source.series == Series::Sales;
    SeriesObjects &o = m_screen.of(source.series);
    if (source.kind == DragSource::ProjectionMarker) {
        // While this flag is set, DrawTrendAndProjectionLines fits the trends and places the
        // projections anew, which would discard the dragged line.
        m_data.blnCompProj = false;
        if (source.index == 0) {
            // Moving the base shifts both ends by the same height, so the slope and the stored
            // rate stay. Only the end marker changes the rate.
            MoveProjectionBase(source.series, y);
        } else {
            SetProjectionEnd(source.series, y);
            // SetProjectionEnd must have run first: the rate is read from the screen line it has
            // just moved. The kept line in m_data follows only at the drop.
            const float g = m_compute.sngGrowthFromLine(o.projLine.X1, o.projLine.Y1, o.projLine.X2,
                                                        o.projLine.Y2);
            projRateOf(source.series) = g;
            SetCircleValue(sales ? 3 : 2, growthText(g));
            setCaption(o.estGrowth, growthText(g), sales ? 3 : 2);
        }
        // Needed after a base drag too, since the far end has moved along with the base.
        centreMarker(o.projMarker[1], 14, o.projLine.Y2);
    } else if (source.kind == DragSource::TrendMarker) {
        m_data.blnCompProj = false;
        UserLine &line = trendOf(source.series);
        if (source.index == 0) {
            o.trendLine.X1 = x;
            o.trendLine.Y1 = y;
            // A trend drag writes the kept line along with the screen line, and the rate below is
            // taken from the kept one.
            line.objPoint1 = Point{x, y};
        } else {
            o.trendLine.X2 = x;
            o.trendLine.Y2 = y;
            line.objPoint2 = Point{x, y};
        }
        const float g = m_compute.sngGrowthFromLine(line.objPoint1.X, line.objPoint1.Y, line.objPoint2.X,
                                                    line.objPoint2.Y);
        histRateOf(source.series) = g;
        SetCircleValue(sales ? 1 : 0, growthText(g));
        setCaption(o.trendGrowth, growthText(g), sales ? 1 : 0);
    }
    blnGraphReady = wasReady;
}

void GraphModule::DropDraggedObject(const DragSource &source, float x, float y)
{
    ClampToPlotArea(x, y);
    SeriesObjects &o = m_screen.of(source.series);
    switch (source.kind) {
    case DragSource::ProjectionMarker: {
        // A projection marker moves only in height: a drop at x = 11.3 lands on 9 for the start or
        // 14 for the end.
        x = source.index == 0 ? 9 : 14;
        // The drag moved these labels and lines on the screen only; copying them into the kept
        // points is what makes the new projection last.
        startLabelPointOf(source.series) = Point{o.startValue.left, o.startValue.top};
        endLabelPointOf(source.series) = Point{o.endValue.left, o.endValue.top};
        trendOf(source.series).objPoint1 = Point{o.trendLine.X1, o.trendLine.Y1};
        trendOf(source.series).objPoint2 = Point{o.trendLine.X2, o.trendLine.Y2};
        projOf(source.series).objPoint1 = Point{o.projLine.X1, o.projLine.Y1};
        projOf(source.series).objPoint2 = Point{o.projLine.X2, o.projLine.Y2};
        m_data.enumMethod = 2;
        // This caption holds until ShowGrowthLabels works it out again from the kept line and
        // rates.
        setCaption(o.methodCaption, QStringLiteral("(User set)"));
        break;
    }
    case DragSource::StartValueLabel:
        startLabelPointOf(source.series) = Point{x, y};
        break;
    case DragSource::EndValueLabel:
        endLabelPointOf(source.series) = Point{x, y};
        break;
    case DragSource::TrendMarker:
        break;
    }
    ScreenLabel &object = draggedObject(m_screen, source);
    centreMarker(object, x, y);
    object.visible = true;
    // The drop is final from here on, as CancelDrag has nothing left to restore.
    m_dragSnapshot.reset();
}

// ---------------------------------------------------------------------------
// Year strikes

bool GraphModule::ToggleYearStrike(int index)
{
    if (!blnGraphReady || index < 0 || index > 9)
        return false;
    // Only the flag flips here. The fits read it through GetStruckYears, which turns column 0 into
    // data index 9.
    m_screen.yearStruck[index] = !m_screen.yearStruck[index];
    return true;
}

qint32 GraphModule::yearLabelColor(int k) const
{
    return (k >= 0 && k <= 9 && m_screen.yearStruck[k]) ? vb::color::Red : m_data.lngDataColor;
}

// ---------------------------------------------------------------------------
// Hover

void GraphModule::ShowValueBubble(const QString &text, float x, float y, qint32 color)
{
    if (blnToolTipShown)
        return;
    // Measured as the bubble shows it: one line per carriage return.
    const QSizeF size = measure ? measure(QString(text).replace(QChar(13), QLatin1Char('\n'))) : QSizeF();
    const QPointF corner = placeValueBubble(x, y, size, quarterBox);
    // The text keeps its carriage returns; only the measured copy had them replaced. Both the
    // anchor and the placed corner are stored.
    bubble = ValueBubble{text, x, y, color, float(corner.x()), float(corner.y())};
}

void GraphModule::GraphHoverTest(float x, float y)
{
    // Cleared before the ready test, so a graph that is not ready drops its old bubble as well.
    SelectCircleObject(-1);
    bubble.reset();
    if (!blnGraphReady)
        return;
    m_object.intObject = 0;
    m_object.objLocation = Point{x, y};

    // A hit here does not end the test, so a later match can still set another object.
    for (int n : {4, 7, 8})
        if (IsPointInCircle(x, y, n))
            SelectCircleObject(n);

    const GraphData &d = m_data;
    auto priceText = [&](double v) {
        if (d.blnFraction)
            return d.strCurSymbol + mdlKDFMisc::FormatFractionPrice(QString::number(v, 'g', 9), false);
        return d.strCurSymbol + vb::format(v, QStringLiteral("#0.00"));
    };
    // The price is put on the logarithmic paper like the plotted points: 50 with a factor of 10
    // gives ln 5, about 1.61. The guard keeps zero and negative prices away from the logarithm.
    const double p = d.sngCurrentPrice * mdlKDFMisc::SafeDivide(1, d.sngHighPriceFactor);
    const float yP = p > 0 ? float(std::log(p)) : 0.0f;

    // This strip belongs to the zone alone and returns on a miss too, so the quarter test below
    // never sees these x values. A zone hit shows no bubble.
    if (x >= 13.1f && x <= 13.9f) {
        if (d.blnShowZone && y >= geometry.zoneBottomY && y <= geometry.zoneTopY)
            m_object.intObject = 25;
        return;
    }

    // What the hit tests need of one series, so that one loop serves all three. The pointers lead
    // into the geometry and m_data and serve this call only. The codes are what intObject receives
    // for a year point, a quarter point or a line; amount chooses whole units with the unit letter
    // over two decimals.
    struct SeriesView
    {
        const std::array<float, 10> *pointY;
        const QVector<std::optional<Point>> *qPoints;
        const QVector<double> *yearly;
        float factor;
        bool plotted;
        int yearCode, quarterCode, lineCode;
        qint32 color;
        bool amount;
    };
    const SeriesView sales{&geometry.revPointY, &geometry.revQPoints, &d.vntRevenue, d.sngRevenueFactor,
                           d.blnPlotRevenue, 2, 9, 1, vb::color::Blue, true};
    const SeriesView preTax{&geometry.preTaxPointY, &geometry.preTaxQPoints, &d.vntPreTax, d.sngPreTaxFactor,
                            d.blnPlotPreTax, 20, 21, 19, vb::color::Green, true};
    const SeriesView eps{&geometry.epsPointY, &geometry.epsQPoints, &d.vntEPS, d.sngEPSFactor, d.blnPlotEPS,
                         11, 18, 10, vb::color::Purple, false};
    auto valueOf = [&](const SeriesView &s, double v) {
        if (s.amount)
            return d.strCurSymbol + vb::format(v * sngUnitFactor, QStringLiteral("###,##0")) + QLatin1Char(' ')
                   + strUnitLetter;
        return d.strCurSymbol + vb::format(v, QStringLiteral("#0.00"));
    };

    const bool onPriceMark = x >= 9.9f && x <= 10.3f && std::fabs(y - yP) <= 0.1f;
    if (onPriceMark && d.blnPlotPrice && d.sngCurrentPrice > 0) {
        m_object.intObject = 23;
        QString t = text(313) + priceText(d.sngCurrentPrice);
        if (d.sngBuyZone > 0 && d.sngSellZone > 0) {
            // A price exactly on a limit counts to the lower zone: at buyZoneY it is text 314, at
            // sellZoneY 315, above that 316.
            const int zone = yP <= geometry.buyZoneY ? 314 : (yP <= geometry.sellZoneY ? 315 : 316);
            t += QChar(13) + text(zone);
        }
        ShowValueBubble(t, x, y, vb::color::Black);
        return;
    }
    if (!onPriceMark && x >= 9.1f && x <= 13.9f) {
        if (d.blnPlotQuarter) {
            // The break below leaves only the quarter loop, so where points of several series
            // overlap, the last plotted one in this order, EPS before pre-tax before sales, gives
            // the code and bubble.
            for (const SeriesView *s : {&sales, &preTax, &eps}) {
                if (!s->plotted)
                    continue;
                for (const std::optional<Point> &q : *s->qPoints) {
                    if (!q || !(std::fabs(x - q->X) <= 0.1f && std::fabs(y - q->Y) <= 0.1f && q->Y > 0))
                        continue;
                    m_object.intObject = s->quarterCode;
                    // The value is recovered from the height: Y = 1.61 with a factor of 10 shows
                    // about 50. The bubble hangs on the point, not on the pointer.
                    ShowValueBubble(valueOf(*s, std::exp(double(q->Y)) * s->factor), q->X - 0.1f, q->Y + 0.1f,
                                    s->color);
                    break;
                }
            }
        }
        return;
    }

    if (IsPointInCircle(x, y, 1)) {
        SelectCircleObject(1);
        return;
    }
    if (IsPointInCircle(x, y, 0)) {
        SelectCircleObject(0);
        return;
    }
    if (x > 9.2f)
        return;

    const int i = int(vb::roundHalfEven(x));
    // The pointer must be within 0.1 of a whole column: x = 2.96 hits column 3, x = 2.8 hits none.
    if (std::fabs(x - i) < 0.1f && i >= 0 && i <= 9) {
        for (const SeriesView *s : {&sales, &preTax, &eps}) {
            if (!s->plotted)
                continue;
            const float h = (*s->pointY)[i];
            const double v = seriesValue(*s->yearly, 9 - i);
            // Requiring v above 0 keeps empty and loss years from answering. Unlike the quarter
            // test, the first series hit wins.
            if (std::fabs(h - y) < 0.05f && v > 0) {
                m_object.intObject = s->yearCode;
                // The bubble starts left of its point, at 2.9 for column 3, but at 0.1 for column
                // 0, where it would otherwise begin off the plot.
                ShowValueBubble(valueOf(*s, v), i == 0 ? 0.1f : i - 0.1f, h + 0.1f, s->color);
                return;
            }
        }
    }
    // The range check on i must precede the geometry lookups, since a pointer left of the plot can
    // round to -1. The bar is widened by 0.3 sideways and 0.1 at either end.
    if (d.blnPlotPrice && i >= 0 && i <= 9 && x >= i - 0.3f && x <= i + 0.3f
        && y >= geometry.priceLowY[i] - 0.1f && y <= geometry.priceHighY[i] + 0.1f
        && seriesValue(d.vntHighPrice, 9 - i) > 0 && seriesValue(d.vntLowPrice, 9 - i) > 0) {
        m_object.intObject = 24;
        const QString t = text(319) + QStringLiteral(" = ") + priceText(seriesValue(d.vntHighPrice, 9 - i))
                          + QChar(13) + text(320) + QStringLiteral(" = ")
                          + priceText(seriesValue(d.vntLowPrice, 9 - i));
        ShowValueBubble(t, x, y, vb::color::Black);
        return;
    }
    if (x >= 0 && x <= 9) {
        // The segment under x runs between the columns either side of it,
        // so every x between two points (whole x included) finds one.
        int x1 = int(std::floor(x));
        // At x = 9 the floor is 9 and its right neighbour would be column 10, past the ten points,
        // so the segment from 8 to 9 is used.
        if (x1 > 8)
            x1 = 8;
        const int x2 = x1 + 1;
        // The order decides where lines cross: EPS comes before pre-tax here, unlike in the point
        // tests.
        for (const SeriesView *s : {&sales, &eps, &preTax}) {
            if (!s->plotted)
                continue;
            const float h1 = (*s->pointY)[x1];
            const float h2 = (*s->pointY)[x2];
            // Columns without a point (0 or -1) have no segment drawn.
            if (!(h1 > 0) || !(h2 > 0))
                continue;
            // Straight interpolation along the segment: heights 1.0 and 1.4 at columns 3 and 4
            // give 1.1 at x = 3.25, and the pointer may be 0.1 off that.
            const float yL = h1 + (h2 - h1) * (x - x1);
            if (std::fabs(yL - y) <= 0.1f) {
                m_object.intObject = s->lineCode;
                return;
            }
        }
    }
}
