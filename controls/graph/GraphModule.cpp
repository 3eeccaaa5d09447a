/*
 * Turns the graph's data into scale factors, caption texts and the areas of the assistant circles.
 * ComputeScaleFactors has to run before RescaleSeries, since it sets the default factors and the
 * no-factor flags that the rescale commands read. RescaleSeries acts on the current object, which
 * SelectCircleObject can set, and its outcome tells the caller whether to redraw or to open a
 * dialog. Line points are kept as logarithms relative to the factor, so a new factor for Sales or
 * EPS also moves that series' stored lines and label points.
 */
#include "GraphModule.h"

#include "Localizer.h"
#include "VB.h"
#include "SafeDivide.h"

#include <cmath>

GraphModule::GraphModule(GraphData &data, GraphScreen &screen)
    : m_data(data)
    , m_screen(screen)
{
    // Markers are small squares; the widget gives them their measured size.
    for (Series s : {Series::Sales, Series::EPS}) {
        for (ScreenLabel *m : {&screen.of(s).trendMarker[0], &screen.of(s).trendMarker[1],
                               &screen.of(s).projMarker[0], &screen.of(s).projMarker[1]}) {
            m->width = 0.1f;
            m->height = 0.1f;
        }
    }
}

// ---------------------------------------------------------------------------
// Per-series access

float &GraphModule::factorOf(Series s)
{
    // This and the similar accessors below hand out references into m_data, so assigning through a
    // non-const one changes the graph's data itself. Whatever is not Series::Sales is treated as
    // EPS.
    return s == Series::Sales ? m_data.sngRevenueFactor : m_data.sngEPSFactor;
}
UserLine &GraphModule::trendOf(Series s)
{
    return s == Series::Sales ? m_data.objRevLine : m_data.objEPSLine;
}
UserLine &GraphModule::projOf(Series s)
{
    return s == Series::Sales ? m_data.objProjRevLine : m_data.objProjEPSLine;
}
float &GraphModule::histRateOf(Series s)
{
    return s == Series::Sales ? m_data.sngHistRevGr : m_data.sngHistEPSGr;
}
float &GraphModule::projRateOf(Series s)
{
    return s == Series::Sales ? m_data.sngProjRevGr : m_data.sngProjEPSGr;
}
bool &GraphModule::baseFlagOf(Series s)
{
    // True stands for the annual base, false for the quarterly one, as menu commands 32 to 35 set
    // it.
    return s == Series::Sales ? m_data.blnREVProjYData : m_data.blnEPSProjYData;
}
const QVector<double> &GraphModule::yearlyOf(Series s) const
{
    return s == Series::Sales ? m_data.vntRevenue : m_data.vntEPS;
}
const QVector<double> &GraphModule::quarterlyOf(Series s) const
{
    return s == Series::Sales ? m_data.vntRevenueQ : m_data.vntEPSQ;
}
Point &GraphModule::startLabelPointOf(Series s)
{
    return s == Series::Sales ? m_data.objlblRevMax : m_data.objlblEPSMax;
}
Point &GraphModule::endLabelPointOf(Series s)
{
    return s == Series::Sales ? m_data.objlblProjRev : m_data.objlblProjEPS;
}

float GraphModule::methodRate(Series s, bool leastSquares) const
{
    if (s == Series::Sales)
        return leastSquares ? sngRevLSq : sngRevMidPoint;
    return leastSquares ? sngEPSLSq : sngEPSMidPoint;
}

// Sales amounts are written in the company's unit with its letter
// ("$1,234 M"); EPS as money per share ("$2.50"). Every sales value label
// uses this one rule, and the base test reads the value back in that unit.
QString GraphModule::valueText(Series s, double v, bool emptyWhenZero) const
{
    if (s == Series::Sales) {
        // A zero sales amount loses its number but keeps the space and letter, giving " M";
        // emptyWhenZero affects EPS alone, where zero otherwise reads "$0.00" with a dollar
        // symbol.
        const QString amount = v != 0 ? m_data.strCurSymbol + vb::format(v * sngUnitFactor, QStringLiteral("###,##0"))
                                      : QString();
        return amount + QLatin1Char(' ') + strUnitLetter;
    }
    if (v == 0 && emptyWhenZero)
        return QString();
    return m_data.strCurSymbol + vb::format(v, QStringLiteral("#0.00"));
}

void GraphModule::sizeLabel(ScreenLabel &label) const
{
    if (!measure)
        return;
    const QSizeF size = measure(label.caption);
    label.width = float(size.width());
    label.height = float(size.height());
}

void GraphModule::setCaption(ScreenLabel &label, const QString &text, int circle)
{
    // An unchanged text costs neither a measurement nor a notification. Otherwise the label is
    // sized before captionChanged runs, so the listener finds the new size; a negative circle
    // means nobody is told.
    if (label.caption == text)
        return;
    label.caption = text;
    sizeLabel(label);
    if (circle >= 0 && captionChanged)
        captionChanged(circle);
}

QString GraphModule::text(int id) const
{
    const QString t = strings ? strings->LoadString(id) : QString();
    // A missing text stays visible, as "Resource ID: 356" for id 356, whereas the menu leaves such
    // an item out.
    return t.isEmpty() ? QStringLiteral("Resource ID: %1").arg(id) : t;
}

void GraphModule::centreMarker(ScreenLabel &marker, float x, float y)
{
    // The y axis points up here, so the top edge lies above the centre: a marker 0.1 wide and high
    // centred on (5, 2) gets left 4.95 and top 2.05.
    marker.left = x - marker.width / 2;
    marker.top = y + marker.height / 2;
}

QString growthText(float rate)
{
    return vb::formatSingle(rate, QStringLiteral("##0.0%"));
}

// ---------------------------------------------------------------------------
// Scale factors

QString GraphModule::UnitLetter(int unit)
{
    if (unit == 3)
        return QStringLiteral("T");
    if (unit == 9)
        return QStringLiteral("B");
    return QStringLiteral("M");
}

QString GraphModule::UnitFormat(int unit)
{
    return QStringLiteral("###0.0 ") + UnitLetter(unit);
}

void GraphModule::ComputeScaleFactors()
{
    blnGraphReady = false;
    sngRevMidPoint = sngRevLSq = sngEPSMidPoint = sngEPSLSq = 0;
    geometry.buyZoneY = geometry.sellZoneY = geometry.zoneBottomY = geometry.zoneTopY = 0;

    // Unit 6 gives 1, unit 3 gives 1000 and unit 9 gives 0.001, so a stored 2000 is written as
    // 2,000 M, 2,000,000 T or 2 B.
    sngUnitFactor = float(std::pow(10.0, 6 - m_data.intCompanyUnit));
    strUnitLetter = UnitLetter(m_data.intCompanyUnit);

    using ZRD_Enum::SeriesSource;
    const bool optimize = m_data.blnOptimizeScale;
    // The defaults are computed even when a chosen factor stands, because command 10 returns to
    // them.
    sngDefaultPreTaxFactor = m_compute.sngNormalize(m_data.vntPreTax, SeriesSource::PreTaxProfit, optimize);
    sngDefaultEPSFactor = m_compute.sngNormalize(m_data.vntEPS, SeriesSource::EPS, optimize);
    sngDefaultRevFactor = m_compute.sngNormalize(m_data.vntRevenue, SeriesSource::Sales, optimize);
    sngDefaultPriceFactor = m_compute.sngNormalize(m_data.vntHighPrice, SeriesSource::Price, optimize);

    // A factor once chosen stays; only an unset one takes the computed one.
    if (m_data.sngPreTaxFactor == 0)
        m_data.sngPreTaxFactor = sngDefaultPreTaxFactor;
    if (m_data.sngEPSFactor == 0)
        m_data.sngEPSFactor = sngDefaultEPSFactor;
    if (m_data.sngRevenueFactor == 0)
        m_data.sngRevenueFactor = sngDefaultRevFactor;
    if (m_data.sngHighPriceFactor == 0)
        m_data.sngHighPriceFactor = sngDefaultPriceFactor;

    // A factor still zero at this point could not be computed either; RescaleSeries then refuses
    // to rescale that series.
    blnNoPreTaxFactor = m_data.sngPreTaxFactor == 0;
    blnNoEPSFactor = m_data.sngEPSFactor == 0;
    blnNoRevFactor = m_data.sngRevenueFactor == 0;
    blnNoPriceFactor = m_data.sngHighPriceFactor == 0;

    for (UserLine *line : {&m_data.objProjRevLine, &m_data.objProjEPSLine}) {
        line->objPoint1.X = 9;
        line->objPoint2.X = 14;
    }
}

bool GraphModule::IsSeriesOffScale(const QVector<double> &data, float factor)
{
    // Just the two extremes are tested, and one of them between 1 and 200 after division is
    // enough. With factor 1, values from 50 to 500 are on the scale, as 50 fits though 500 does
    // not; 0.5 to 300 is off. Non-finite values are skipped. An empty series keeps the start
    // values 0 and 1e9 and so counts as off scale for ordinary factors.
    double largest = 0;
    double smallest = 1e9;
    for (double v : data) {
        if (!std::isfinite(v))
            continue;
        largest = std::max(largest, v);
        smallest = std::min(smallest, v);
    }
    const double high = mdlKDFMisc::SafeDivide(largest, factor);
    if (high >= 1 && high <= 200)
        return false;
    const double low = mdlKDFMisc::SafeDivide(smallest, factor);
    return low < 1 || low > 200;
}

RescaleOutcome GraphModule::RescaleSeries(int command)
{
    const int code = m_object.intObject;
    if (command == 26)
        return (code == 5 || code == 14) ? RescaleOutcome::OpenGrowthDialog : RescaleOutcome::Nothing;
    if (command == 13) {
        m_data.blnFraction = !m_data.blnFraction;
        return RescaleOutcome::Nothing;
    }
    if (command != 8 && command != 9 && command != 10)
        return RescaleOutcome::Nothing;

    enum { None, Sales, EPS, PreTax, Price } series = None;
    if (code == 1 || code == 2 || code == 9)
        series = Sales;
    else if (code == 10 || code == 11 || code == 18)
        series = EPS;
    else if (code >= 19 && code <= 21)
        series = PreTax;
    else if (code == 24)
        series = Price;
    // Over an object that belongs to no series the command changes no factor but still asks for a
    // redraw.
    if (series == None)
        return RescaleOutcome::Redraw;

    float *factor = nullptr;
    bool noFactor = true;
    float defaultFactor = 0;
    switch (series) {
    case Sales: factor = &m_data.sngRevenueFactor; noFactor = blnNoRevFactor; defaultFactor = sngDefaultRevFactor; break;
    case EPS: factor = &m_data.sngEPSFactor; noFactor = blnNoEPSFactor; defaultFactor = sngDefaultEPSFactor; break;
    case PreTax: factor = &m_data.sngPreTaxFactor; noFactor = blnNoPreTaxFactor; defaultFactor = sngDefaultPreTaxFactor; break;
    case Price: factor = &m_data.sngHighPriceFactor; noFactor = blnNoPriceFactor; defaultFactor = sngDefaultPriceFactor; break;
    case None: break;
    }
    if (noFactor || !factor)
        return RescaleOutcome::Nothing;

    // Command 10 keeps this default; 8 and 9 replace it with a step from the current factor.
    float next = defaultFactor;
    if (command == 8) {
        next = m_compute.sngNewFactor(*factor, false);
    } else if (command == 9) {
        next = m_compute.sngNewFactor(*factor, true);
        // Keeps the factor from shrinking towards zero: a step to 0.008 becomes 0.02.
        if (next < 0.01f)
            next = 0.02f;
    }
    if (series == PreTax || series == Price) {
        *factor = next;
        return RescaleOutcome::Redraw;
    }
    // Both factors must be positive for the logarithms below, and the negated comparisons also
    // catch NaN. In these cases the old factor stays and the lines are not moved.
    if (next == *factor || !(next > 0) || !(*factor > 0))
        return RescaleOutcome::Redraw;

    // The lines keep their values: y = ln v - ln f, so under the new factor
    // every point lies d higher.
    const float d = float(std::log(double(*factor)) - std::log(double(next)));
    const Series s = series == Sales ? Series::Sales : Series::EPS;
    // Going from factor 2 to 1 gives d = ln 2 - ln 1, about 0.69. Both ends of a line move by the
    // same amount, so its slope and the growth it shows are kept. The label points follow, and the
    // factor is stored last because d needs the old one.
    for (UserLine *line : {&trendOf(s), &projOf(s)}) {
        line->objPoint1.Y += d;
        line->objPoint2.Y += d;
    }
    startLabelPointOf(s).Y += d;
    endLabelPointOf(s).Y += d;
    *factor = next;
    return RescaleOutcome::Redraw;
}

// ---------------------------------------------------------------------------
// Assistant circles

void GraphModule::SetCircleArea(float x, float y, float width, float height, const QString &value, int n)
{
    if (n < 0 || n > 8)
        return;
    AssistantCircle &c = circles[n];
    c.upperLeft = Point{x, y};
    // Heights come as distances. The plot's circles (all but 5 and 6) lie
    // on a surface with y up, so their area runs down from the corner; the
    // header's run down a surface with y down.
    const bool header = n == 5 || n == 6;
    // With a corner at y 10 and a height of 3, the far edge lies at 7 for a plot circle and at 13
    // for a header circle.
    c.lowerRight = Point{x + width, header ? y + height : y - height};
    c.value = value;
}

void GraphModule::SetCircleValue(int n, const QString &value)
{
    if (n >= 0 && n <= 8)
        circles[n].value = value;
}

bool GraphModule::IsPointInCircle(float x, float y, int n) const
{
    if (n < 0 || n > 8)
        return false;
    // Corners are ordered here, so an area given with y up or y down, or
    // with a negative height, tests the same rectangle.
    const AssistantCircle &c = circles[n];
    const float left = std::min(c.upperLeft.X, c.lowerRight.X);
    const float right = std::max(c.upperLeft.X, c.lowerRight.X);
    const float bottom = std::min(c.upperLeft.Y, c.lowerRight.Y);
    const float top = std::max(c.upperLeft.Y, c.lowerRight.Y);
    return x >= left && x <= right && y >= bottom && y <= top;
}

void GraphModule::SelectCircleObject(int n)
{
    // A circle that is off cannot become active, yet its object is still selected below. Circle 4
    // has no object code, so it leaves the current object as it was, and circles 5 and 6 share 29.
    activeCircle = (n >= 0 && n <= 8 && circles[n].on) ? n : -1;
    static constexpr int codes[9] = {12, 3, 14, 5, -1, 29, 29, 30, 31};
    if (n >= 0 && n <= 8 && codes[n] >= 0)
        m_object.intObject = codes[n];
}
