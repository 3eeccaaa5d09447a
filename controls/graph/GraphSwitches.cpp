// Display switches, user mode and the projection rates set from outside.

#include "GraphController.h"

#include "VB.h"
#include "SafeDivide.h"
#include "mdlKDFMiscNumbers.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// Reads a caption or typed text as a fraction: outer spaces go, one trailing percent sign is cut,
// and the rest is divided by 100, so "12.5%" gives 0.125. A text that is no number gives nullopt,
// which lets callers tell "no rate" from a rate of 0.
std::optional<double> captionRate(const QString &caption)
{
    QString t = caption.trimmed();
    if (t.endsWith(QLatin1Char('%')))
        t.chop(1);
    const auto n = vb::toNumber(t);
    if (!n)
        return std::nullopt;
    return *n / 100;
}

// What a box of the growth-rate dialog hands back, as the graph applies it:
// a typed rate as it was typed ("12.5%"); a text that is no rate, such as
// an emptied box, a lone sign or a paste with stray characters, as the
// number the dialog read from it when it let OK through ("$12.5" gives
// 12.5%, "" and "-" give 0.0%).
QString typedRateText(const QString &typed)
{
    // What the dialog's keys let through: digits, one point, a leading
    // minus, the percent sign behind.
    static const QRegularExpression asTyped(QStringLiteral("^-?[0-9]*\\.?[0-9]*%?$"));
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    // Each piece of the pattern is optional, so it also matches "", "-", "." and "%". The digit
    // test sends those to the parsing branch below.
    if (asTyped.match(typed).hasMatch() && typed.contains(digit))
        return typed;
    // ParseNumber reads percent and growthText takes a fraction, hence the division: "$12.5" is
    // read as 12.5 and passed on as 0.125.
    return growthText(mdlKDFMisc::ParseNumber(typed) / 100);
}

} // namespace

// These setters store the flag and announce the property name. They call neither repaint nor
// redraw themselves, unlike the line, header and colour setters further down.
void GraphController::setPlotQuarter(bool v) { data.blnPlotQuarter = v; notify("PlotQuarter"); }
void GraphController::setPlotPrice(bool v) { data.blnPlotPrice = v; notify("PlotPrice"); }
void GraphController::setOptimizeScale(bool v) { data.blnOptimizeScale = v; notify("OptimizeScale"); }
void GraphController::setComputerProjection(bool v) { data.blnCompProj = v; notify("ComputerProjection"); }
// Takes a number, not a bool: any nonzero value counts as true, and ReadProperties passes -1 for
// it.
void GraphController::setREVProjYData(qint32 v) { data.blnREVProjYData = v != 0; notify("REVProjYData"); }
void GraphController::setEPSProjYData(qint32 v) { data.blnEPSProjYData = v != 0; notify("EPSProjYData"); }

// Beginner mode keeps the study simple: circles always on, no zones, no
// pre-tax plot, no fraction prices, thirds.
void GraphController::setShowCircles(bool v)
{
    // In mode 0 the forced value is what gets stored, so the value asked for is not kept for a
    // later change of mode. The next three setters work the same way with false.
    data.blnShowCircles = data.enumUserMode == 0 ? true : v;
    notify("ShowCircles");
}
void GraphController::setShowZone(bool v)
{
    data.blnShowZone = data.enumUserMode == 0 ? false : v;
    notify("ShowZone");
}
void GraphController::setPlotPreTax(bool v)
{
    data.blnPlotPreTax = data.enumUserMode == 0 ? false : v;
    notify("PlotPreTax");
}
void GraphController::setFractionPrice(bool v)
{
    data.blnFraction = data.enumUserMode == 0 ? false : v;
    notify("FractionPrice");
}

// Copies one line's switch from data to the screen objects that belong to that line. It reads the
// flag itself, so a caller must store the new value in data before calling it.
void GraphController::applyLineVisibility(Series series, bool trend)
{
    SeriesObjects &o = screen.of(series);
    const bool shown = series == Series::Sales ? (trend ? data.blnTrendRev : data.blnProjRev)
                                               : (trend ? data.blnTrendEPS : data.blnProjEPS);
    if (trend) {
        o.trendMarker[0].visible = o.trendMarker[1].visible = shown;
        o.trendGrowth.visible = shown;
        o.trendLine.visible = shown;
    } else {
        // A projection takes more objects with it than a trend line: the estimate, the start and
        // end values and the method caption go on and off together with the line and its markers.
        o.projMarker[0].visible = o.projMarker[1].visible = shown;
        o.projLine.visible = shown;
        o.estGrowth.visible = shown;
        o.startValue.visible = shown;
        o.endValue.visible = shown;
        o.methodCaption.visible = shown;
    }
    // The legend entry and the circles follow at once once the graph is up.
    if (!m_notDrawn && !m_busy && repaint)
        repaint();
}

void GraphController::setShowTrendEPS(bool v)
{
    data.blnTrendEPS = v;
    applyLineVisibility(Series::EPS, true);
    notify("ShowTrendEPS");
}
void GraphController::setShowProjEPS(bool v)
{
    data.blnProjEPS = v;
    applyLineVisibility(Series::EPS, false);
    notify("ShowProjEPS");
}
void GraphController::setShowTrendRev(bool v)
{
    data.blnTrendRev = v;
    applyLineVisibility(Series::Sales, true);
    notify("ShowTrendRev");
}
void GraphController::setShowProjRev(bool v)
{
    data.blnProjRev = v;
    applyLineVisibility(Series::Sales, false);
    notify("ShowProjRev");
}

void GraphController::setPlotEPS(bool v)
{
    // The early return protects the remembered line switches. A second call with false would
    // otherwise store the flags the first call had just cleared, and switching the plot on again
    // would bring no line back.
    if (v == data.blnPlotEPS)
        return;
    data.blnPlotEPS = v;
    if (v) {
        // A line that is already on is left alone; one that is off gets the state it had when the
        // plot was last switched off.
        if (!data.blnTrendEPS)
            setShowTrendEPS(m_rememberTrendEPS);
        if (!data.blnProjEPS)
            setShowProjEPS(m_rememberProjEPS);
    } else {
        // In mode 0 both lines go off before they are remembered, so false is what gets remembered
        // and switching the plot on again leaves them off.
        if (data.enumUserMode == 0) {
            setShowProjEPS(false);
            setShowTrendEPS(false);
        }
        // The flags have to be saved before the two calls below, which clear them.
        m_rememberProjEPS = data.blnProjEPS;
        m_rememberTrendEPS = data.blnTrendEPS;
        setShowTrendEPS(false);
        setShowProjEPS(false);
    }
    notify("PlotEPS");
}

void GraphController::setPlotRevenue(bool v)
{
    // Guards the remembered sales line switches in the same way as in setPlotEPS.
    if (v == data.blnPlotRevenue)
        return;
    data.blnPlotRevenue = v;
    if (v) {
        if (!data.blnTrendRev)
            setShowTrendRev(m_rememberTrendRev);
        if (!data.blnProjRev)
            setShowProjRev(m_rememberProjRev);
    } else {
        if (data.enumUserMode == 0) {
            setShowProjRev(false);
            setShowTrendRev(false);
        }
        m_rememberProjRev = data.blnProjRev;
        m_rememberTrendRev = data.blnTrendRev;
        setShowTrendRev(false);
        setShowProjRev(false);
    }
    notify("PlotRevenue");
}

void GraphController::setUserMode(qint32 mode)
{
    if (mode == data.enumUserMode)
        return;
    // Stored before the switches are set, because setShowCircles, setShowZone, setPlotPreTax,
    // setFractionPrice and setZoneType look at the mode to decide what they force.
    data.enumUserMode = mode;
    if (mode == 0) {
        setShowCircles(true);
        setShowZone(false);
        setPlotPreTax(false);
        data.enumMethod = 1;
        setFractionPrice(false);
        setZoneType(0);
    } else if (mode == 1) {
        setShowMarkSection(false);
        // Without a company or without its stored options, the present plot and line switches
        // simply carry over into mode 1.
        if (m_company && m_company->vntOption) {
            const ZRDOption &o = *m_company->vntOption;
            data.enumMethod = o.intPEMethod;
            // The plot switch goes before its two line switches. Switching a plot changes its
            // lines as well, so in the other order it could undo the stored line choices. The EPS
            // calls below keep the same order.
            setPlotRevenue(o.blnRevPlot);
            setShowTrendRev(o.blnRevTrendLine);
            setShowProjRev(o.blnRevProjLine);
            setPlotEPS(o.blnEPSPlot);
            setShowTrendEPS(o.blnEPSTrendLine);
            setShowProjEPS(o.blnEPSProjLine);
            setPlotPreTax(o.blnPTIPlot);
            setPlotPrice(o.blnPricePlot);
        }
    }
    // Lines of a series without a scale cannot be shown.
    if (data.sngRevenueFactor == 0) {
        // Runs for every mode and after the stored options, so a factor of 0 wins over a line
        // those options have just switched on.
        setShowTrendRev(false);
        setShowProjRev(false);
    }
    if (data.sngEPSFactor == 0) {
        setShowTrendEPS(false);
        setShowProjEPS(false);
    }
    notify("UserMode");
}

void GraphController::setZoneType(qint32 zone)
{
    // Mode 0 does not take option 1; the request is turned into 0 before it is compared with the
    // present option.
    if (data.enumUserMode == 0 && zone == 1)
        zone = 0;
    // The bounds move only when the option changes, since each pass through this block shifts them
    // again.
    if (zone != data.enumZoneOption) {
        // The same price range, split the other way.
        const float hold = data.sngSellZone - data.sngBuyZone;
        // The outer range stays put while the inner bounds move. With a range of 10 to 70 in
        // thirds, buy is 30 and sell 50, so hold is 20 and the bounds become 25 and 55, a quarter
        // from each end. Going back, hold is 30 and a sixth of it, 5, restores 30 and 50.
        if (zone != 0) {
            data.sngBuyZone -= hold / 4;
            data.sngSellZone += hold / 4;
        } else {
            data.sngBuyZone += hold / 6;
            data.sngSellZone -= hold / 6;
        }
    }
    data.enumZoneOption = zone;
    notify("ZoneType");
}

void GraphController::setPlatform(qint32 edition)
{
    data.enumPlatform = edition;
    setShowRecentQExtra(edition == 1);
    notify("Platform");
}

void GraphController::setShowRecentQExtra(bool v)
{
    // One switch sets two flags, so the two are equal after each call.
    data.blnRecentQExtra = v;
    data.blnRecentQPTI = v;
    notify("ShowRecentQExtra");
}

void GraphController::setRecentQFigures(bool v)
{
    data.blnShowRecentQFig = v;
    if (repaint)
        repaint();
    notify("RecentQFigures");
}

void GraphController::setShowHeader(bool v)
{
    if (v != data.blnShowHeader) {
        data.blnShowHeader = v;
        // This calls redraw and not repaint because the header takes part in the layout: the
        // widget has to place its views anew as well as draw them.
        if (redraw)
            redraw();
    }
    notify("ShowHeader");
}

void GraphController::setShowHighlight(bool v)
{
    m_showHighlight = v;
    if (repaint)
        repaint();
}

void GraphController::setDataColor(qint32 color)
{
    if (color != data.lngDataColor) {
        data.lngDataColor = color;
        if (repaint)
            repaint();
    }
    notify("DataColor");
}

void GraphController::setForeColor(qint32 color)
{
    data.lngForeColor = color;
    if (repaint)
        repaint();
    notify("ForeColor");
}

void GraphController::setEnumDefaultMethod(qint32 method)
{
    // The method in use follows the new default at once, replacing a method 2 left by a typed
    // rate.
    data.enumDefaultMethod = method;
    data.enumMethod = method;
}

void GraphController::setShowMarkSection(bool v)
{
    m_showMarkSection = v;
    notify("ShowMarkSection");
}

// ---------------------------------------------------------------------------
// Projection rates from outside the plot

void GraphController::setProjectedRate(Series series, float g)
{
    const bool sales = series == Series::Sales;
    // A reference into the state record, so the assignment further down stores the new rate there.
    float &rate = sales ? data.sngProjRevGr : data.sngProjEPSGr;
    // An unchanged rate leaves line, captions and computer projection as they are; the method
    // caption does not turn to "(User set)".
    if (g == rate)
        return;
    // A line the graph places anew (no rate yet, or the computer's
    // projection) starts from the latest figures, not from a start an
    // earlier placing left, which may stand on the years before a new one.
    const bool placedAnew = rate == 0 || data.blnCompProj;
    // The old rate is lost here, which is why placedAnew was worked out first.
    rate = g;
    UserLine &line = sales ? data.objProjRevLine : data.objProjEPSLine;
    const float factor = sales ? data.sngRevenueFactor : data.sngEPSFactor;
    // Heights are natural logarithms of value over factor: a base of 200 with a factor of 100 puts
    // the start at ln 2, about 0.693. Writing the test as "not greater than 0" also catches a
    // height that is not a number.
    if (placedAnew || !(line.objPoint1.Y > 0)) {
        const float base = module.ProjectionBase(series);
        // A quotient of 0 or less has no usable logarithm, so the start then keeps the height it
        // had.
        const double quotient = mdlKDFMisc::SafeDivide(base, factor);
        if (quotient > 0)
            line.objPoint1.Y = float(std::log(quotient));
    }
    // The same rule as every other projection: a falling rate mirrors a
    // rising one, so the label reads the rate back as it was given.
    line.objPoint2.Y = projectedHeight(line.objPoint1.Y, g);
    SeriesObjects &o = screen.of(series);
    o.projLine.Y2 = line.objPoint2.Y;
    ScreenLabel &marker = o.projMarker[1];
    marker.width = o.trendMarker[1].width;
    marker.height = o.trendMarker[1].height;
    // Centres the marker on the end of the line. As y runs upward and top is the upper edge, half
    // the height is added: a marker 0.2 high on a line ending at 1.0 has its top at 1.1.
    marker.left = o.projLine.X2 - marker.width / 2;
    marker.top = o.projLine.Y2 + marker.height / 2;
    module.setCaption(o.methodCaption, QStringLiteral("(User set)"));
    // With this cleared and a rate other than 0 stored, the next call keeps the start of the line
    // instead of placing it anew.
    data.blnCompProj = false;
    module.ShowGrowthLabels(series);
}

// Sets one projection from a percent text. True means the projection was changed, false that the
// object code is no growth estimate or that the label already shows this rate, and nullopt that
// the text could not be read as a number. In the last two cases nothing has been altered.
std::optional<bool> GraphController::ChangeProjPercent(const QString &strNewValue, int intObject, bool blnReset)
{
    // 5 is the sales estimate and 14 the EPS estimate, the codes objectCode in the widget gives
    // them.
    if (intObject != 14 && intObject != 5)
        return false;
    const Series series = intObject == 5 ? Series::Sales : Series::EPS;
    QString typed = strNewValue;
    if (blnReset) {
        // A reset ignores the text passed in and takes the rate of the default method. A rate of
        // 0.085 becomes "8.5", which then takes the same path as a typed percent.
        const bool lsq = data.enumDefaultMethod == 1;
        const float r = series == Series::Sales ? (lsq ? module.sngRevLSq : module.sngRevMidPoint)
                                                : (lsq ? module.sngEPSLSq : module.sngEPSMidPoint);
        typed = vb::formatSingle(r * 100, QStringLiteral("0.0"));
    }
    // An emptied text means a rate of 0, not a failure.
    if (typed.trimmed().isEmpty())
        typed = QStringLiteral("0");
    const auto percent = vb::toNumber(typed);
    if (!percent)
        return std::nullopt;
    const QString labelText = growthText(float(*percent / 100));

    SeriesObjects &o = screen.of(series);
    const auto shownRate = captionRate(o.estGrowth.caption);
    // The rate is read back from the label text, so the line is drawn for the rate the caption
    // shows and not for a finer one that was typed.
    const auto newRate = captionRate(labelText);
    if (!newRate)
        return std::nullopt;
    // Both rates are compared as fractions with three decimals, that is, to a tenth of a percent:
    // 12.5% compares as "0.125".
    if (shownRate && vb::format(*shownRate, QStringLiteral("0.000")) == vb::format(*newRate, QStringLiteral("0.000")))
        return false;

    // The optional can be dereferenced without a test because its text is a number formatted on
    // the same line.
    const double g = *vb::toNumber(vb::format(*newRate, QStringLiteral("0.000")));
    // On the logarithmic scale a steady rate is a straight line rising by ln(1 + rate) per unit of
    // x. Over 5 units, 10% gives 5 x 0.0953, about 0.477, and -10% gives the same distance
    // downward.
    const float rise = float((g > 0 ? 1 : (g < 0 ? -1 : 0)) * (o.projLine.X2 - o.projLine.X1)
                             * std::log1p(std::fabs(g)));
    ScreenLabel &marker = o.projMarker[1];
    marker.top = o.projLine.Y1 + rise + marker.height / 2;
    o.projLine.Y2 = o.projLine.Y1 + rise;
    // Places the label's right edge 0.1 to the left of x = 14; a label 1.5 wide starts at 12.4.
    o.endValue.left = 14 - o.endValue.width - 0.1f;
    o.endValue.top = marker.top - o.endValue.height + 0.03f;
    module.setCaption(o.estGrowth, labelText, series == Series::Sales ? 3 : 2);
    data.enumMethod = 2;
    data.blnCompProj = false;
    module.setCaption(o.methodCaption, QStringLiteral("(User set)"));
    module.PlaceProjectionLabels(series);
    // What the user typed is kept: the line and its rate go into the state
    // record, so the next draw shows them instead of the old projection.
    UserLine &line = series == Series::Sales ? data.objProjRevLine : data.objProjEPSLine;
    line.objPoint1.Y = o.projLine.Y1;
    line.objPoint2.Y = o.projLine.Y2;
    (series == Series::Sales ? data.sngProjRevGr : data.sngProjEPSGr) = float(g);
    return true;
}

// ---------------------------------------------------------------------------
// Growth-rate dialog

bool GraphController::applyTypedRate(Series series, const QString &typed)
{
    // Moves the line by the same arithmetic as ChangeProjPercent but leaves the method, the "(User
    // set)" caption and the state record to EditProjectedGrowth. False means the text is no rate
    // or the line already stands at it.
    SeriesObjects &o = screen.of(series);
    const auto shown = captionRate(o.estGrowth.caption);
    const auto wanted = captionRate(typed);
    if (!wanted)
        return false;
    if (shown && vb::format(*shown, QStringLiteral("0.000")) == vb::format(*wanted, QStringLiteral("0.000")))
        return false;
    const double g = *vb::toNumber(vb::format(*wanted, QStringLiteral("0.000")));
    const float rise = float((g > 0 ? 1 : (g < 0 ? -1 : 0)) * (o.projLine.X2 - o.projLine.X1)
                             * std::log1p(std::fabs(g)));
    ScreenLabel &marker = o.projMarker[1];
    marker.top = o.projLine.Y1 + rise + marker.height / 2;
    o.projLine.Y2 = o.projLine.Y1 + rise;
    o.endValue.left = 14 - o.endValue.width - 0.1f;
    o.endValue.top = marker.top - o.endValue.height + 0.03f;
    module.PlaceProjectionLabels(series);
    module.setCaption(o.estGrowth, typed, series == Series::Sales ? 3 : 2);
    return true;
}

// Runs the growth dialog and applies its outcome in a fixed order: resets first, then the typed
// rates, then the state record, then the circle announcements. Returns false when the graph is not
// ready, no dialog is installed or nothing changed, so the caller can skip refreshing the overlay.
bool GraphController::EditProjectedGrowth(int clickedCode)
{
    if (!module.blnGraphReady || !runGrowthDialog)
        return false;
    const bool lsq = data.enumDefaultMethod == 1;
    auto resetText = [](float rate) { return vb::formatSingle(rate * 100, QStringLiteral("0.0")); };
    GrowthDialogInput input;
    input.epsText = screen.eps.estGrowth.caption;
    input.salesText = screen.sales.estGrowth.caption;
    input.epsResetText = resetText(lsq ? module.sngEPSLSq : module.sngEPSMidPoint);
    input.salesResetText = resetText(lsq ? module.sngRevLSq : module.sngRevMidPoint);
    input.item = clickedCode;
    GrowthDialogOutcome out = runGrowthDialog(input);
    for (QString *typed : {&out.epsText, &out.salesText})
        *typed = typedRateText(*typed);

    const bool accepted = out.result == 1;
    bool changed = false;
    if (out.epsReset || out.revReset) {
        // A reset of either series puts the method back to the default, even when the other rate
        // was typed in the same dialog.
        data.enumMethod = data.enumDefaultMethod;
        for (Series s : {Series::EPS, Series::Sales}) {
            if (!(s == Series::EPS ? out.epsReset : out.revReset))
                continue;
            module.FitDefaultTrendLine(s);
            module.ShowTrendLine(s);
            module.SetInitialProjections(s);
            module.ShowGrowthLabels(s);
        }
        // A reset counts as a change even if it arrives at the rate already shown.
        changed = true;
    } else if (accepted) {
        // Cancel leaves method and computer projection as they were.
        data.enumMethod = 2;
        data.blnCompProj = false;
    }
    if (accepted) {
        for (Series s : {Series::Sales, Series::EPS}) {
            const QString &typed = s == Series::Sales ? out.salesText : out.epsText;
            // This comparison has to come before applyTypedRate, which writes the typed text into
            // the caption and would leave no difference to find.
            if (screen.of(s).estGrowth.caption != typed)
                module.setCaption(screen.of(s).methodCaption, QStringLiteral("(User set)"));
        }
        // The call stands to the left of the "or", so it runs even when changed is already true.
        // Turned round, a reset of one series would suppress the typed rate of the other.
        changed = applyTypedRate(Series::EPS, out.epsText) || changed;
        changed = applyTypedRate(Series::Sales, out.salesText) || changed;
    }
    if (!changed)
        return false;

    // Both projections go into the state record, each at the rate its label
    // shows (12.5 % stays 0.125, 0.4 % stays 0.004).
    for (Series s : {Series::EPS, Series::Sales}) {
        const SeriesObjects &o = screen.of(s);
        UserLine &line = s == Series::Sales ? data.objProjRevLine : data.objProjEPSLine;
        line.objPoint1.Y = o.projLine.Y1;
        line.objPoint2.Y = o.projLine.Y2;
        // A caption that cannot be read as a rate leaves the recorded rate untouched.
        if (const auto rate = captionRate(o.estGrowth.caption))
            (s == Series::Sales ? data.sngProjRevGr : data.sngProjEPSGr) = float(*rate);
    }
    if (!m_busy && !m_notDrawn && circleChange) {
        // The series that was clicked is announced first: code 5, the sales estimate, gives 3 and
        // then 2, anything else 2 and then 3.
        const bool salesFirst = clickedCode == 5;
        circleChange(salesFirst ? 3 : 2);
        circleChange(salesFirst ? 2 : 3);
    }
    return true;
}
