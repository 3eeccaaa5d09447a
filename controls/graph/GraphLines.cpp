// Trend lines, five-year projections and their labels.

#include "GraphModule.h"

#include "ProjectionLines.h"
#include "VB.h"
#include "SafeDivide.h"

#include <cmath>

namespace {

// The stored rate after a line was labelled: the rate shown, unless the
// stored rate already shows as that, in which case it is kept whole. A rate
// that came in with the company (0.1045256 from a file, shown as 10.5%)
// thus goes back out as it came, until the line really changes.
float storedRateAfterLabelling(float stored, float lineRate)
{
    if (growthText(stored) == growthText(lineRate))
        return stored;
    return ProjectionLines::RateAsShown(lineRate);
}

// The figures a projection of the series placed anew starts from, with
// these quarters.
ProjectionLines::Figures figuresOf(const GraphData &data, Series series, const QVector<double> &quarters)
{
    return ProjectionLines::Figures{series == Series::Sales ? data.vntRevenue : data.vntEPS, quarters,
                                    data.datFYYrEnd, data.datLatestQEnding, data.datLatestQData};
}

} // namespace

ProjectionLines::Fitting GraphModule::fittingOf(Series series) const
{
    ProjectionLines::Fitting f;
    f.yearly = yearlyOf(series);
    f.struck = GetStruckYears();
    f.factor = series == Series::Sales ? m_data.sngRevenueFactor : m_data.sngEPSFactor;
    f.method = m_data.enumMethod;
    f.line = series == Series::Sales ? ProjectionLines::Line::Sales : ProjectionLines::Line::EPS;
    return f;
}

// ---------------------------------------------------------------------------
// Trend lines

QVector<bool> GraphModule::GetStruckYears() const
{
    QVector<bool> struck(10, false);
    for (int k = 0; k < 10; ++k)
        struck[9 - k] = m_screen.yearStruck[k];
    return struck;
}

void GraphModule::GetTrendSpan(float factor, const QVector<double> &data, float &x1, float &x2,
                               float &value) const
{
    ProjectionLines::Fitting f;
    f.yearly = data;
    f.struck = GetStruckYears();
    f.factor = factor;
    ProjectionLines::TrendSpan(f, x1, x2, value);
}

void GraphModule::FitDefaultTrendLine(Series series)
{
    // The rule every reader of a trend placed anew follows too.
    const ProjectionLines::PaperLine fitted = ProjectionLines::FitTrend(fittingOf(series));
    UserLine &line = trendOf(series);
    line.objPoint1 = Point{fitted.x1, fitted.y1};
    line.objPoint2 = Point{fitted.x2, fitted.y2};
}

void GraphModule::ComputeMethodRates()
{
    const QVector<bool> struck = GetStruckYears();
    const ProjectionLines::MethodRates eps = ProjectionLines::MethodRatesOf(m_data.vntEPS, struck);
    const ProjectionLines::MethodRates sales = ProjectionLines::MethodRatesOf(m_data.vntRevenue, struck);
    sngEPSMidPoint = eps.midPoint;
    sngEPSLSq = eps.leastSquares;
    sngRevMidPoint = sales.midPoint;
    sngRevLSq = sales.leastSquares;
}

void GraphModule::ShowTrendLine(Series series)
{
    SeriesObjects &o = m_screen.of(series);
    const bool hasData = series == Series::Sales ? m_data.blnRevData : m_data.blnEPSData;
    if (!hasData) {
        o.trendLine.visible = false;
        o.trendMarker[0].visible = o.trendMarker[1].visible = false;
        return;
    }
    const UserLine &line = trendOf(series);
    o.trendLine.X1 = line.objPoint1.X;
    o.trendLine.Y1 = line.objPoint1.Y;
    o.trendLine.X2 = line.objPoint2.X;
    o.trendLine.Y2 = line.objPoint2.Y;
    centreMarker(o.trendMarker[0], o.trendLine.X1, o.trendLine.Y1);
    centreMarker(o.trendMarker[1], o.trendLine.X2, o.trendLine.Y2);
}

// ---------------------------------------------------------------------------
// Projections

float GraphModule::TrailingFourQuarterSum(const QVector<double> &quarters, float fallback, Series series)
{
    if (const auto sum = ProjectionLines::TrailingFourQuarters(figuresOf(m_data, series, quarters)))
        return *sum;
    baseFlagOf(series) = true;
    return fallback;
}

float GraphModule::ProjectionBase(Series series)
{
    // The rule every reader of the study's current figures follows too.
    return ProjectionLines::PlacedStart(figuresOf(m_data, series, quarterlyOf(series)), baseFlagOf(series));
}

float GraphModule::DefaultProjectedRate(Series series) const
{
    const UserLine &line = series == Series::Sales ? m_data.objRevLine : m_data.objEPSLine;
    const ProjectionLines::PaperLine trend{line.objPoint1.X, line.objPoint1.Y, line.objPoint2.X, line.objPoint2.Y};
    return ProjectionLines::DefaultRate(trend, {methodRate(series, false), methodRate(series, true)},
                                        m_data.enumMethod);
}

void GraphModule::SetInitialProjections(Series series)
{
    const float factor = factorOf(series);
    const double latest = seriesValue(yearlyOf(series), 0);
    SeriesObjects &o = m_screen.of(series);
    projectionUnplaced[int(series == Series::Sales)] = false;
    if (!(latest > factor)) {
        PlaceProjection(series);
        projectionUnplaced[int(series == Series::Sales)] = true;
        blnResizePending = false;
        return;
    }
    const float g = DefaultProjectedRate(series);
    UserLine &line = projOf(series);
    o.projLine.X1 = 9;
    // Where every reader of a line placed anew places it too.
    if (const auto placed = ProjectionLines::PlacedProjection(ProjectionBase(series), factor, g)) {
        line.objPoint1.Y = placed->y1;
        line.objPoint2.Y = placed->y2;
    } else {
        line.objPoint2.Y = 0;
    }
    o.projLine.Y1 = line.objPoint1.Y;
    o.projLine.X2 = 14;
    o.projLine.Y2 = line.objPoint2.Y;
    for (int i = 0; i < 2; ++i) {
        o.projMarker[i].width = o.trendMarker[i].width;
        o.projMarker[i].height = o.trendMarker[i].height;
    }
    centreMarker(o.projMarker[0], o.projLine.X1, o.projLine.Y1);
    centreMarker(o.projMarker[1], o.projLine.X2, o.projLine.Y2);
    if (series == Series::Sales) {
        const double endValue = factor * std::exp(double(o.projLine.Y2));
        const double startValue = factor * std::exp(double(o.projLine.Y1));
        o.endValue.value = endValue;
        setCaption(o.endValue, valueText(series, endValue, false));
        o.startValue.value = startValue;
        setCaption(o.startValue, valueText(series, startValue, false));
    }
    blnResizePending = false;
}

void GraphModule::PlaceProjection(Series series)
{
    UserLine &line = projOf(series);
    if (line.objPoint2.Y == 0)
        DrawProjectionFromRate(series, projRateOf(series));
    SeriesObjects &o = m_screen.of(series);
    o.projLine.X1 = line.objPoint1.X;
    o.projLine.Y1 = line.objPoint1.Y;
    o.projLine.X2 = line.objPoint2.X;
    o.projLine.Y2 = line.objPoint2.Y;
    centreMarker(o.projMarker[0], o.projLine.X1, o.projLine.Y1);
    centreMarker(o.projMarker[1], o.projLine.X2, o.projLine.Y2);
}

bool GraphModule::DrawProjectionFromRate(Series series, float rate)
{
    UserLine &line = projOf(series);
    SeriesObjects &o = m_screen.of(series);
    if (line.objPoint1.Y == 0) {
        // A loss or an empty year has no place on the paper: the start stays
        // unset, as the default projection leaves it.
        const double latest = seriesValue(yearlyOf(series), 0);
        if (latest > 0)
            ProjectionLines::LogOf(mdlKDFMisc::SafeDivide(latest, factorOf(series)), line.objPoint1.Y);
    }
    const auto rounded = vb::toNumber(vb::formatSingle(rate, QStringLiteral("0.000")));
    const float r = rounded ? float(*rounded) : 0;
    const float endY = projectedHeight(line.objPoint1.Y, r, line.objPoint2.X - line.objPoint1.X);
    o.projMarker[1].top = endY + o.projMarker[1].height / 2;
    line.objPoint2.Y = endY;
    // The line was built just now, so its figures are new whatever a resize
    // keeps: the texts the load gave the labels came from the company's
    // graph judgement, which may have had no line and no scale factor.
    o.projLine.Y1 = line.objPoint1.Y;
    o.projLine.Y2 = line.objPoint2.Y;
    captionProjectionValues(series, true);
    PlaceProjectionLabels(series);
    setCaption(o.estGrowth, vb::cstrSingle(rate), series == Series::Sales ? 3 : 2);
    return true;
}

void GraphModule::captionProjectionValues(Series series, bool salesStartToo)
{
    SeriesObjects &o = m_screen.of(series);
    const float factor = factorOf(series);
    const double endValue = std::exp(double(o.projLine.Y2)) * factor;
    o.endValue.value = endValue;
    setCaption(o.endValue, valueText(series, endValue, true));
    if (series == Series::EPS || salesStartToo) {
        const double startValue = std::exp(double(o.projLine.Y1)) * factor;
        o.startValue.value = startValue;
        setCaption(o.startValue, valueText(series, startValue, true));
    }
}

void GraphModule::PlaceProjectionLabels(Series series)
{
    SeriesObjects &o = m_screen.of(series);
    if (!blnResizePending)
        captionProjectionValues(series, false);
    const float endGap = series == Series::Sales ? 0.3f : 0.1f;
    o.startValue.left = o.projLine.X1 + 0.2f;
    o.startValue.top = o.projMarker[0].top - o.startValue.height + 0.03f;
    o.endValue.left = 14 - o.endValue.width - endGap;
    o.endValue.top = o.projMarker[1].top - o.endValue.height + 0.03f;
}

bool GraphModule::RebaseProjection(Series series)
{
    UserLine &line = projOf(series);
    const float base = ProjectionBase(series);
    float startY = 0;
    if (!ProjectionLines::LogOf(mdlKDFMisc::SafeDivide(base, factorOf(series)), startY))
        return false;
    line.objPoint2.Y += startY - line.objPoint1.Y;
    line.objPoint1.Y = startY;
    if (series == Series::Sales) {
        ScreenLabel &start = m_screen.sales.startValue;
        start.value = base;
        setCaption(start, valueText(series, base, false));
    }
    return true;
}

bool GraphModule::IsProjectionBase(Series series, bool annual)
{
    const double shown = m_screen.of(series).startValue.value;
    const float latest = float(seriesValue(yearlyOf(series), 0));
    const float candidate = annual ? latest : TrailingFourQuarterSum(quarterlyOf(series), latest, series);
    // Compared in the unit the label shows: whole units of the company's
    // unit for sales, cents for EPS.
    if (series == Series::Sales)
        return vb::format(candidate * double(sngUnitFactor), QStringLiteral("0"))
               == vb::format(shown * sngUnitFactor, QStringLiteral("0"));
    return vb::formatSingle(candidate, QStringLiteral("0.00")) == vb::format(shown, QStringLiteral("0.00"));
}

// ---------------------------------------------------------------------------
// Growth labels and line placement

void GraphModule::ShowGrowthLabels(Series series)
{
    const bool sales = series == Series::Sales;
    SeriesObjects &o = m_screen.of(series);
    const float factor = factorOf(series);
    const double latest = seriesValue(yearlyOf(series), 0);
    float yA = 0, yQ = 0;
    ProjectionLines::LogOf(mdlKDFMisc::SafeDivide(latest, factor), yA);
    const float fourQuarters = TrailingFourQuarterSum(quarterlyOf(series), float(latest), series);
    ProjectionLines::LogOf(mdlKDFMisc::SafeDivide(fourQuarters, factor), yQ);

    // The rates come from the lines the graph keeps, not from the screen.
    const UserLine &proj = projOf(series);
    const float g = m_compute.sngGrowthFromLine(proj.objPoint1.X, proj.objPoint1.Y, proj.objPoint2.X,
                                                proj.objPoint2.Y);
    setCaption(o.estGrowth, growthText(g), sales ? 3 : 2);

    auto f2 = [](double v) { return vb::format(v, QStringLiteral("0.00")); };
    const bool rateIsMidPoint = f2(g) == f2(methodRate(series, false));
    const bool rateIsLeastSquares = f2(g) == f2(methodRate(series, true));
    const bool startIsBase = f2(proj.objPoint1.Y) == f2(yA) || f2(proj.objPoint1.Y) == f2(yQ);
    // The caption names whose the rate is, by the rule every reader of the
    // study follows: a line the graph could not place anew (no rate of the
    // study's and no figure to start from) is the line an earlier placing
    // left, nobody's rate; one the graph placed at its default rate is the
    // program's fit, even where that rate is no method rate (a falling
    // trend's 0 %, a trend held on the paper).
    const bool nobodys = projectionUnplaced[int(sales)] && projRateOf(series) == 0;
    const bool programs = ProjectionLines::ProgramsPlacing(
        {proj.objPoint1.X, proj.objPoint1.Y, proj.objPoint2.X, proj.objPoint2.Y}, g, DefaultProjectedRate(series),
        figuresOf(m_data, series, quarterlyOf(series)), factor);
    if (nobodys)
        setCaption(o.methodCaption, QString());
    else if (!programs && (!(rateIsMidPoint || rateIsLeastSquares) || !startIsBase))
        setCaption(o.methodCaption, QStringLiteral("(User set)"));
    else if (m_data.enumMethod == 0)
        setCaption(o.methodCaption, QStringLiteral("(Mid Point)"));
    else if (m_data.enumMethod == 2 && !rateIsLeastSquares)
        // A series recomputed on its own (method 2) by the midpoint
        // method keeps that name at every later labelling.
        setCaption(o.methodCaption, QStringLiteral("(Mid Point)"));
    else
        setCaption(o.methodCaption, QStringLiteral("(Lst Square)"));

    const UserLine &trend = trendOf(series);
    const float t = m_compute.sngGrowthFromLine(trend.objPoint1.X, trend.objPoint1.Y, trend.objPoint2.X,
                                                trend.objPoint2.Y);
    // Circle values first, so that CircleChange sees them.
    histRateOf(series) = storedRateAfterLabelling(histRateOf(series), t);
    SetCircleValue(sales ? 1 : 0, growthText(t));
    setCaption(o.trendGrowth, growthText(t), sales ? 1 : 0);

    o.methodCaption.left = o.estGrowth.left + o.estGrowth.width + 0.4f;
    o.methodCaption.top = sales ? o.estGrowth.top : m_screen.sales.methodCaption.top;

    float &rate = projRateOf(series);
    if (!(projectionUnplaced[int(sales)] && rate == 0))
        rate = storedRateAfterLabelling(rate, g);
    SetCircleValue(sales ? 3 : 2, growthText(g));
    PlaceProjectionLabels(series);
}

void GraphModule::DrawTrendAndProjectionLines()
{
    // A trend whose two ends stand at one x is no line: a company that
    // brought growth rates but no graph judgement (an exchange file of the
    // older layout carries none) gets its trend fitted here, as one whose
    // rate is not set, and never shows a growth of 0.0 % for want of a line.
    auto unset = [this](Series s) {
        const UserLine &line = trendOf(s);
        return histRateOf(s) == 0 || m_data.blnCompProj || line.objPoint1.X == line.objPoint2.X;
    };
    if (unset(Series::EPS))
        FitDefaultTrendLine(Series::EPS);
    if (unset(Series::Sales))
        FitDefaultTrendLine(Series::Sales);
    ShowTrendLine(Series::Sales);
    ShowTrendLine(Series::EPS);
    for (Series s : {Series::EPS, Series::Sales}) {
        projectionUnplaced[int(s == Series::Sales)] = false;
        if (projRateOf(s) == 0 || m_data.blnCompProj)
            SetInitialProjections(s);
        else
            PlaceProjection(s);
        ShowGrowthLabels(s);
    }
    blnResizePending = false;
}

void GraphModule::SetProjectionEnd(Series series, float y)
{
    SeriesObjects &o = m_screen.of(series);
    o.projLine.X2 = 14;
    o.projLine.Y2 = y;
    const double v = factorOf(series) * std::exp(double(y));
    o.endValue.value = v;
    setCaption(o.endValue, valueText(series, v, false));
    o.endValue.top = y - o.endValue.height;
    o.endValue.left = 14 - o.endValue.width - 0.1f;
}

void GraphModule::MoveProjectionBase(Series series, float y)
{
    SeriesObjects &o = m_screen.of(series);
    const float factor = factorOf(series);
    o.projLine.X1 = 9;
    o.projLine.Y2 = o.projLine.Y2 - o.projLine.Y1 + y;
    o.projLine.Y1 = y;
    const double endValue = factor * std::exp(double(o.projLine.Y2));
    const double startValue = factor * std::exp(double(o.projLine.Y1));
    o.endValue.value = endValue;
    setCaption(o.endValue, valueText(series, endValue, false));
    o.startValue.value = startValue;
    setCaption(o.startValue, valueText(series, startValue, false));
    o.endValue.left = 14 - o.endValue.width - 0.1f;
    o.startValue.left = o.projLine.X1 + 0.2f;
    ScreenLabel &marker = o.projMarker[0];
    marker.left = 9 - marker.width / 2;
    marker.top = o.projLine.Y1 + marker.height / 2;
    // The end label stays between the x axis and the top of the paper; the
    // end itself may leave the paper.
    const float endTop = o.projLine.Y2 - o.endValue.height;
    o.endValue.top = endTop > PaperTopY ? PaperTopY : std::max(endTop, o.endValue.height);
    const float startTop = o.projLine.Y1 - o.startValue.height + 0.03f;
    o.startValue.top = std::max(startTop, o.startValue.height);
}
