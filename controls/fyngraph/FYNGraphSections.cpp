// The guide chart's drawing state and its three sections: the header, the
// price and price-earnings chart with the guide's zones, and the relative
// value chart. Each draws on the skeleton's surface in twips, registers a
// click area for every month and zone it plots, and circles the items the
// alert checks flagged.

#include "FYNGraphDraw.h"

#include "TwipsSurface.h"
#include "VB.h"
#include "mdlKDFMisc.h"
#include "mdlKDFMiscDraw.h"
#include "mdlKDFMiscNumbers.h"

#include <algorithm>
#include <cmath>

using namespace fyngraph;

namespace {


QString priceText(double value, bool fractions)
{
    if (fractions)
        return mdlKDFMisc::FormatFractionPrice(vb::cstrDouble(value), true);
    return vb::format(value, QStringLiteral("#,##0.00;-#,##0.00 ;   ;  "));
}

QString ratioText(double value)
{
    return vb::format(value, QStringLiteral("#,##0.0;-#,##0.0 ;   ;  "));
}

FontSpec resized(FontSpec font, double by)
{
    font.size += by;
    return font;
}

// Prints a text with its top-left corner at (x, y) and leaves the pen after
// it on the same line.
void printAt(TwipsSurface &s, double x, double y, const QString &text)
{
    s.setCurrentX(x);
    s.setCurrentY(y);
    s.Print(text, false);
}

} // namespace

// ---------------------------------------------------------------------------
// The drawing state

FYNGraphDraw::FYNGraphDraw(FYNGraphModel &chartModel)
    : state(settings())
    , model(chartModel)
{
}

ReportDrawSettings FYNGraphDraw::settings()
{
    ReportDrawSettings s;
    s.lastItemId = LastCircledItem;
    s.generalId = cloGeneral;
    s.headerFirst = cloPart0a;
    s.headerLast = cloPart0b;
    s.gridFirst = cloPart1a;
    s.gridLast = cloPart2a71;
    // The ellipse reaches a little past the item on every side.
    s.circleHeightFactor = 1.2;
    s.circleLeftFactor = 0.05;
    s.circleTopFactor = 0.09;
    s.circleWidthFactor = 1.2;
    return s;
}

qint32 FYNGraphDraw::GetColor(int idColor, bool blnEnabled) const
{
    if (idColor < idPlotPrice)
        return state.GetColor(idColor, blnEnabled);
    if (!blnEnabled && !state.blnPrinter)
        return state.DisabledColor;
    switch (idColor) {
    case idPlotPrice: return 0xFF0000;
    case idPlotPE: return 0x0000FF;
    case idPlotPriceZone: return 0xFFFF80;
    case idPlotPEZone: return 0xC0C0FF;
    case idPlotRV: return 0x008000;
    default: return 0;
    }
}

// ---------------------------------------------------------------------------
// Header

void FYNGraphSection0::Draw(bool blnClearArea)
{
    if (!chart || !chart->surface())
        return;
    ReportDrawState &st = chart->state;
    TwipsSurface &s = *chart->surface();
    const bool paper = st.blnPrinter;
    const double tw = st.TabWidth;
    const double w = X2 - X1;
    if (blnClearArea)
        st.ClearSectionArea(X1, Y1, X2, MarkSectionY2);

    // "Company" and the name, with a rule under the name.
    FontSpec label = resized(st.LargeFont, paper ? 0 : -1);
    label.name = QStringLiteral("Times New Roman");
    label.bold = false;
    s.setFont(label);
    s.setForeColor(st.ForeColor);
    printAt(s, tw / 2, 0.08 * Y2, st.LoadString(7, QStringLiteral("Company")) + QStringLiteral("  "));
    const double x0 = s.CurrentX();
    FontSpec value = st.SmallFont;
    value.size = label.size;
    s.setFont(value);
    s.setForeColor(st.DataColor);
    s.setCurrentY(0.08 * Y2);
    // A long name is cut with an ellipsis at the rule's end.
    const QString blanks = QStringLiteral("  ");
    const double lineEnd = X2 - tw / 2;
    s.Print(blanks + mdlKDFMisc::elideToWidth(s, chart->model.title(), lineEnd - x0 - s.TextWidth(blanks)), true);
    s.Line(x0, s.CurrentY(), lineEnd, s.CurrentY(), chart->GetColor(fyngraph::idForeColor, Enabled));

    // The chart's title, with a rule under it.
    FontSpec title = st.TitleFont;
    title.bold = true;
    s.setFont(title);
    s.setForeColor(chart->GetColor(fyngraph::idForeColor, Enabled));
    s.setDrawStyle(0);
    s.setCurrentX(tw / 2);
    s.setCurrentY(0.4 * Y2);
    s.Print(st.LoadString(10, QStringLiteral("4  CHART OF MARKET PRICES AND PRICE-EARNINGS RATIO")), true);
    s.Line(tw / 2, s.CurrentY(), X2 - tw / 2, s.CurrentY(), chart->GetColor(fyngraph::idForeColor, Enabled));

    // The legend: each line's label, an arrow to the side of its scale, and
    // a sample of the line with a disc at each end.
    const FontSpec legend = resized(st.LargeFont, paper ? 0 : -2);
    s.setFont(legend);
    const double top = 0.7 * Y2;
    const double h = s.TextHeight(QStringLiteral("A"));
    const double m = top + h / 2;
    const int pen = paper ? 5 : 3;
    s.setDrawWidth(pen);
    s.setFillStyle(0);
    auto disc = [&](double x, qint32 colour) { s.Circle(x, m, 0.15 * h, colour); };

    const qint32 priceColour = chart->GetColor(idPlotPrice, Enabled);
    s.setForeColor(priceColour);
    s.setFillColor(priceColour);
    printAt(s, 0.15 * w, top, st.LoadString(11, QStringLiteral("MARKET PRICE")) + QStringLiteral("   "));
    const double x1 = s.CurrentX();
    s.Line(0.07 * w, m, 0.14 * w, m, priceColour);
    s.Line(0.07 * w, m, 0.08 * w, m - 0.15 * h, priceColour);
    s.Line(0.07 * w, m, 0.08 * w, m + 0.15 * h, priceColour);
    s.Line(x1, m, x1 + 0.07 * w, m, priceColour);
    disc(x1, priceColour);
    disc(x1 + 0.07 * w, priceColour);

    const qint32 peColour = chart->GetColor(idPlotPE, Enabled);
    s.setForeColor(peColour);
    s.setFillColor(peColour);
    s.setDrawStyle(1);
    s.Line(0.86 * w, m, 0.93 * w, m, peColour);
    s.setDrawStyle(0);
    s.Line(0.93 * w, m, 0.92 * w, m - 0.15 * h, peColour);
    s.Line(0.93 * w, m, 0.92 * w, m + 0.15 * h, peColour);
    const QString peLabel =
        QStringLiteral("   ") + st.LoadString(12, QStringLiteral("PRICE-EARNINGS RATIO")) + QStringLiteral("  ");
    const double x2 = 0.86 * w - s.TextWidth(peLabel);
    printAt(s, x2, top, peLabel);
    s.setDrawStyle(1);
    s.Line(x2 - 0.07 * w, m, x2, m, peColour);
    s.setDrawStyle(0);
    disc(x2 - 0.07 * w, peColour);
    disc(x2, peColour);

    // White solid fill is left for later drawing; the legend's pen stays.
    s.setFillColor(PaperWhite);
    s.setFillStyle(0);
    MarkSectionX1 = X1;
    MarkSectionY1 = 0;
    MarkSectionX2 = X2;
    MarkSectionY2 = 0.97f * Y2;
}

// ---------------------------------------------------------------------------
// Price and P/E chart

void FYNGraphSection1::drawGrid(TwipsSurface &s, double h)
{
    ReportDrawState &st = chart->state;
    const bool paper = st.blnPrinter;
    const qint32 fore = chart->GetColor(fyngraph::idForeColor, Enabled);
    const QDateTime d = chart->model.guideYearEnd();
    for (int i = 0; i <= 60; ++i) {
        const double x = chartLeft + chartWidth * i / 60;
        s.setDrawWidth(i % 12 == 0 ? (paper ? 4 : 2) : 1);
        s.Line(x, chartTop, x, chartTop + chartHeight, fore);
        if (d.isValid()) {
            const QString initial = vb::formatDate(vb::dateAdd(QStringLiteral("m"), i, d), QStringLiteral("mmm dd"))
                                        .left(1)
                                        .toUpper();
            s.setForeColor(fore);
            printAt(s, x - s.TextWidth(initial) / 2, chartTop + chartHeight, initial);
        }
    }
    for (int j = 0; j <= 50; ++j) {
        const double y = chartTop + chartHeight * j / 50;
        s.setDrawWidth(j % 10 == 0 ? (paper ? 4 : 2) : 1);
        s.Line(chartLeft, y, chartLeft + chartWidth, y, fore);
    }
    s.setDrawWidth(1);
    if (chart->model.value(cloPart0d) != 0) {
        // The years stand under the month initials, never over them.
        const double below = std::max((paper ? 1.2 : 0.8) * h, s.TextHeight(QStringLiteral("D")));
        for (int i = 0; i < 5; ++i) {
            const QString year = QString::number(chart->model.YearLabel(i));
            const double x = chartLeft + chartWidth * (i + 0.5) / 5;
            printAt(s, x - s.TextWidth(year) / 2, chartTop + chartHeight + below, year);
        }
    }
}

void FYNGraphSection1::drawZones(TwipsSurface &s, bool price)
{
    ReportDrawState &st = chart->state;
    const FYNGraphModel &m = chart->model;
    const double top = price ? m.scales().price : m.scales().pe;
    // Without an axis top there is no scale to place a zone on.
    if (!(top > 0))
        return;
    const bool paper = st.blnPrinter;
    const bool zrd = m.PlotZoneStyle == ZRD;
    const qint32 line = chart->GetColor(price ? idPlotPrice : idPlotPE, Enabled);
    const qint32 fill = chart->GetColor(price ? idPlotPriceZone : idPlotPEZone, Enabled);
    const double e = (chartWidth - chartLeft) * 0.25 / 60;
    if (!price && paper) {
        s.setFillStyle(6);
        s.setFillColor(fill);
    }
    for (int i = 0; i < 5; ++i) {
        double lower = price ? m.value(cloPart1i4 - i) : m.value(cloPart1G4 - i);
        double upper = price ? m.value(cloPart1j4 - i) : m.value(cloPart1M4 - i);
        lower = std::max(lower, 0.0);
        upper = std::max(upper, 0.0);
        if (lower == 0 && upper == 0)
            continue;
        double xL, xR;
        if (!zrd) {
            xL = xAt(12 * i + 24) + e;
            xR = xAt(12 * i + 12) - e;
        } else if (price) {
            xL = xAt(12 * i + 24) + e;
            xR = xAt(12 * i + 18) - e;
        } else {
            xL = xAt(12 * i + 18) + e;
            xR = xAt(12 * i + 12) - e;
        }
        xL = std::max(xL, chartLeft);
        xR = std::max(xR, chartLeft);
        const double yU = std::max(yAt(upper, top), chartTop);
        const double yL = std::max(yAt(lower, top), chartTop);
        if (zrd) {
            s.setDrawWidth(paper ? 3 : 1);
            s.Line(xL, yU, xR, yL, fill, LineBox::BoxFilled);
            if (!(!price && paper))
                s.setFillStyle(1);
            s.Line(xL, yU, xR, yL, line, LineBox::Box);
        } else {
            s.setDrawWidth(paper ? 9 : 3);
            s.setDrawStyle(price ? 0 : 1);
            s.Line(xL, yU, xR, yU, line);
            s.Line(xL, yL, xR, yL, line);
            s.setDrawStyle(0);
        }
        const int id = price ? cloPart1i4 - i : cloPart1G4 - i;
        QString tip = st.LoadString(price ? 30 : 31);
        const QString lowText = price ? priceText(lower, st.blnShowFractions) : ratioText(lower);
        const QString highText = price ? priceText(upper, st.blnShowFractions) : ratioText(upper);
        mdlKDFMisc::ReplaceString(tip, QStringLiteral("<%1>"), lowText.trimmed());
        mdlKDFMisc::ReplaceString(tip, QStringLiteral("<%2>"), highText.trimmed());
        st.SaveClickObject(float(xL), float(yU), float(xR - xL), float(yL - yU), ReportValue::fromText(tip), id, true);
        if (st.IsDataCircled(id))
            st.DrawCircle(id, Enabled);
    }
    s.setFillStyle(1);
    s.setDrawWidth(1);
    s.setForeColor(chart->GetColor(fyngraph::idForeColor, Enabled));
}

void FYNGraphSection1::plotLine(TwipsSurface &s, bool price, const AxisFit &fit)
{
    ReportDrawState &st = chart->state;
    const FYNGraphModel &m = chart->model;
    const double top = fit.top;
    if (!(top > 0))
        return;
    const bool paper = st.blnPrinter;
    const qint32 colour = chart->GetColor(price ? idPlotPrice : idPlotPE, Enabled);
    s.setFont(st.SmallFont);
    s.setForeColor(chart->GetColor(fyngraph::idForeColor, Enabled));
    s.setDrawWidth(paper ? 5 : 2);
    s.setDrawStyle(price ? 0 : 1);
    const int k = m.monthsToRightEdge();
    const int newest = price ? cloPart1c71 : cloPart1d71;
    bool started = false;
    double px = 0, py = 0;
    for (int i = 0; i < 72; ++i) {
        const int n = newest - i;
        if (n < fit.first || n > fit.last)
            continue;
        const double x = xAt(i + k);
        const double v = m.value(n);
        double y = chartTop;
        if (v != -1) {
            y = yAt(v, top);
            if (y > chartTop + chartHeight || y < chartTop)
                y = chartTop;
        }
        if (x >= chartLeft) {
            if (n == fit.last) {
                s.PSet(x, y, colour);
                started = true;
                px = x;
                py = y;
            } else if (v > 0) {
                if (started)
                    s.Line(px, py, x, y, colour);
                started = true;
                px = x;
                py = y;
            }
        }
        const QString text = price ? priceText(v, st.blnShowFractions).trimmed() : ratioText(v).trimmed();
        st.SaveClickObject(float(x - 75), float(y - 75), 150, 150, ReportValue::fromText(text), n, true);
        if (st.IsDataCircled(n))
            st.DrawCircle(n, Enabled);
    }
    // The scale of the line: at the left for prices, at the right for ratios.
    s.setFont(resized(st.SmallFont, paper ? 1 : -1));
    s.setForeColor(colour);
    const double a = s.TextWidth(QStringLiteral("A"));
    // Each label keeps to the margin beside the chart: one too wide for it
    // is set smaller or cut there, never printed off the page.
    const double room = price ? chartLeft - 0.75 * a - X1 : X2 - (chartLeft + chartWidth + 0.1 * a);
    const double topLabelWidth = std::min(room, s.TextWidth(vb::cstrDouble(top)));
    const double size = s.FontSize();
    for (int j = 0; j <= 5; ++j) {
        const QString label =
            mdlKDFMisc::fitFigure(s, vb::format(top * (5 - j) / 5, QStringLiteral("0;-0 ;   ;  ")), room);
        // On screen a label stands centred on the grid line of its value;
        // on paper its top sits just above the line.
        const double y = paper ? chartTop + chartHeight * (49.0 / 50) * (j / 5.0)
                               : chartTop + chartHeight * (j / 5.0) - s.TextHeight(label) / 2;
        const double x = price ? chartLeft - s.TextWidth(label) - 0.75 * a
                               : chartLeft + chartWidth + 0.1 * a + topLabelWidth - s.TextWidth(label);
        printAt(s, x, y, label);
        s.setFontSize(size);
    }
    s.setDrawStyle(0);
    s.setDrawWidth(1);
}

void FYNGraphSection1::Draw(bool blnClearArea)
{
    if (!chart || !chart->surface())
        return;
    ReportDrawState &st = chart->state;
    TwipsSurface &s = *chart->surface();
    FYNGraphModel &m = chart->model;
    if (blnClearArea)
        st.ClearSectionArea(X1, Y1, X2, MarkSectionY2);
    s.setFont(st.SmallFont);
    s.setForeColor(chart->GetColor(fyngraph::idForeColor, Enabled));
    s.setDrawStyle(0);
    chartLeft = 2.25 * st.TabWidth;
    chartTop = Y1;
    chartWidth = X2 - 4.5 * st.TabWidth;
    const double h = s.TextHeight(QStringLiteral("A"));
    s.setFont(resized(st.SmallFont, st.blnPrinter ? 2 : -2));
    // The grid leaves its band room for the month initials and the years
    // under it, whatever the text's size against the band's height.
    const double labels = s.TextHeight(QStringLiteral("D")) +
                          std::max((st.blnPrinter ? 1.2 : 0.8) * h, s.TextHeight(QStringLiteral("D")));
    chartHeight = std::max(0.0, std::min(0.89 * (Y2 - Y1), (Y2 - Y1) - labels));
    if (!st.blnPrinter) {
        // On screen the top axis labels stand centred on the chart's top
        // line: the grid starts half a label lower, so that they stay in
        // the section, clear of its frame, and the grid keeps its foot.
        s.setFont(resized(st.SmallFont, -1));
        const double halfLabel = s.TextHeight(QStringLiteral("0")) / 2;
        chartTop += std::min(halfLabel, chartHeight);
        chartHeight -= std::min(halfLabel, chartHeight);
        s.setFont(resized(st.SmallFont, -2));
    }
    drawGrid(s, h);

    // Both axes are fitted on every draw, whatever is shown.
    const AxisFit price = m.fitPrice(direction);
    const AxisFit pe = m.fitPE(direction);
    if (m.plotPriceZones)
        drawZones(s, true);
    if (m.plotPEZones)
        drawZones(s, false);
    if (m.plotMonthlyPrices)
        plotLine(s, true, price);
    if (m.plotPE)
        plotLine(s, false, pe);

    MarkSectionX1 = X1;
    MarkSectionY1 = 0.95f * Y1;
    MarkSectionX2 = X2;
    MarkSectionY2 = 0.98f * Y2;
}

// ---------------------------------------------------------------------------
// Relative value chart

void FYNGraphSection2::Draw(bool blnClearArea)
{
    if (!chart || !chart->surface())
        return;
    ReportDrawState &st = chart->state;
    TwipsSurface &s = *chart->surface();
    FYNGraphModel &m = chart->model;
    const bool paper = st.blnPrinter;
    if (blnClearArea)
        st.ClearSectionArea(X1, Y1, X2, MarkSectionY2);
    s.setDrawStyle(0);
    const double tw = st.TabWidth;
    chartLeft = 2.25 * tw;
    chartWidth = X2 - 4.5 * tw;
    chartTop = (paper ? 0.99 : 1.01) * Y1;
    chartHeight = (paper ? 0.91 : 0.93) * (Y2 - Y1);
    // The axis labels' type.
    s.setFont(resized(st.SmallFont, paper ? 1 : -1));
    const double labelHeight = s.TextHeight(QStringLiteral("0"));
    double titleRoom = 0;
    {
        // The title stands over the chart inside the band: a title taller
        // than the band's margin pushes the chart down rather than rise into
        // the chart above. On screen it leaves room under its rule for the
        // upper half of the top axis label, which stands centred on the
        // chart's top line.
        FontSpec title = st.TitleFont;
        title.bold = true;
        s.setFont(title);
        titleRoom = paper ? 2.0 * s.TextHeight(QStringLiteral("A"))
                          : 1.3 * s.TextHeight(QStringLiteral("A")) + labelHeight / 2;
        if (!paper && chartTop - titleRoom < Y1) {
            const double bottom = chartTop + chartHeight;
            chartTop = Y1 + titleRoom;
            chartHeight = std::max(0.0, bottom - chartTop);
        }
    }
    {
        // The chart's foot stays inside the band: the frame's bottom line
        // with its pen, and the lowest axis label, which on paper hangs from
        // a tenth of the chart above the bottom line and, in a short band,
        // is taller than that tenth, and on screen stands centred on the
        // bottom line. The band ends at the window's or page's edge, so
        // whatever passes it is cut off.
        const double pen = std::abs(s.ScaleY(paper ? 4 : 2, ScaleUnit::Pixels));
        const double limit = Y2 - pen;
        const double labelFoot = paper ? (limit - chartTop - labelHeight) / 0.9 : limit - chartTop - labelHeight / 2;
        chartHeight = std::max(0.0, std::min({chartHeight, limit - chartTop, labelFoot}));
    }
    const qint32 fore = chart->GetColor(fyngraph::idForeColor, Enabled);
    for (int i = 0; i <= 60; ++i) {
        const double x = chartLeft + chartWidth * i / 60;
        s.setDrawWidth(i % 12 == 0 ? (paper ? 4 : 2) : 1);
        s.Line(x, chartTop, x, chartTop + chartHeight, fore);
    }
    for (int i = 0; i <= 10; ++i) {
        const double y = chartTop + chartHeight * i / 10;
        s.setDrawWidth(i % 5 == 0 ? (paper ? 4 : 2) : 1);
        s.Line(chartLeft, y, chartLeft + chartWidth, y, fore);
    }
    s.setDrawWidth(1);

    const AxisFit fit = m.fitRV(direction);
    const double factor = fit.top;
    bool plotted = false;
    if (m.plotRV && factor > 0) {
        plotted = true;
        s.setFont(st.SmallFont);
        s.setDrawWidth(paper ? 5 : 2);
        const qint32 colour = chart->GetColor(idPlotRV, Enabled);
        const int k = m.monthsToRightEdge();
        bool started = false;
        double px = 0, py = 0;
        for (int i = 0; i < 72; ++i) {
            const int item = cloPart2a71 - i;
            if (item < fit.first || item > fit.last)
                continue;
            const double x = chartLeft + chartWidth - chartWidth * (i + k) / 60;
            const double v = m.value(item);
            double y = chartTop;
            if (v >= 0)
                y = std::max(chartTop + chartHeight - chartHeight * v / factor, chartTop);
            if (x >= chartLeft) {
                if (item == fit.last || (v > 0 && !started)) {
                    s.PSet(x, y, colour);
                    started = true;
                    px = x;
                    py = y;
                } else if (v > 0) {
                    s.Line(px, py, x, y, colour);
                    px = x;
                    py = y;
                }
            }
            st.SaveClickObject(float(x - 75), float(y - 75), 150, 150,
                               ReportValue::fromText(vb::format(v, QStringLiteral("0.0%;-0.0% ;   ;  ")).trimmed()),
                               item, true);
            if (st.IsDataCircled(item))
                st.DrawCircle(item, Enabled);
        }
        s.setFont(resized(st.SmallFont, paper ? 1 : -1));
        s.setForeColor(colour);
        const double a = s.TextWidth(QStringLiteral("A"));
        for (int i = 0; i <= 2; ++i) {
            const QString label = vb::format(factor * (2 - i) / 2 * 100, QStringLiteral("0"));
            const double y = paper ? chartTop + chartHeight * 0.9 * i / 2
                                   : chartTop + chartHeight * i / 2 - s.TextHeight(label) / 2;
            printAt(s, chartLeft - 0.75 * a - s.TextWidth(label), y, label);
        }
    }

    FontSpec title = st.TitleFont;
    title.bold = true;
    s.setFont(title);
    s.setForeColor(fore);
    s.setCurrentX(tw / 2);
    s.setCurrentY(chartTop - titleRoom);
    s.Print(st.LoadString(20, QStringLiteral("RELATIVE VALUE")), true);
    s.setDrawWidth(plotted ? (paper ? 5 : 2) : 1);
    s.Line(tw / 2, s.CurrentY(), X2 - tw / 2, s.CurrentY(), fore);
    s.setDrawWidth(1);

    MarkSectionX1 = X1;
    MarkSectionY1 = 0.955f * Y1;
    MarkSectionX2 = X2;
    MarkSectionY2 = Y2;
}
