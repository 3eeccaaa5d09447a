// The draw sequence: the graph paper, the series, the recent-quarter box,
// the study header, and on paper the lines with their figures.

#include "GraphModule.h"
#include "GraphGeometry.h"

#include "Localizer.h"
#include "TwipsSurface.h"
#include "VB.h"
#include "mdlKDFMisc.h"
#include "mdlKDFMiscDraw.h"
#include "mdlPrint.h"
#include "SafeDivide.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float Ln210 = 5.3471074f;
constexpr qint32 White = 0xFFFFFF;
// The printed legend's two rows, plot units below the x axis.
constexpr double PaperTrendLegendY = -0.254;
constexpr double PaperProjLegendY = -0.42;

// Cuts the segment to the part with low <= y <= high; false when none of
// it lies there. The cut ends move along the segment, so its slope stays.
bool clipToBand(double &x1, double &y1, double &x2, double &y2, double low, double high)
{
    if ((y1 < low && y2 < low) || (y1 > high && y2 > high))
        return false;
    const double ox1 = x1, oy1 = y1, ox2 = x2, oy2 = y2;
    auto clip = [&](double &x, double &y) {
        const double bound = std::clamp(y, low, high);
        if (bound == y)
            return;
        x = ox1 + (bound - oy1) / (oy2 - oy1) * (ox2 - ox1);
        y = bound;
    };
    clip(x1, y1);
    clip(x2, y2);
    return true;
}

FontSpec narrow(double size, bool bold = false)
{
    FontSpec f;
    f.name = QStringLiteral("Arial Narrow");
    f.size = size;
    f.bold = bold;
    return f;
}

// Prints text with its top-left corner at (x, y).
void printAt(TwipsSurface &t, double x, double y, const QString &text, bool newLine = false)
{
    t.setCurrentX(x);
    t.setCurrentY(y);
    t.Print(text, newLine);
}

} // namespace

void GraphModule::DrawGraph(TwipsSurface &target, bool paper, double screenAreaRatio)
{
    if (!paper) {
        // A value bubble was read off the picture drawn before: another
        // company, another scale or another series would leave it telling
        // figures the graph no longer shows.
        bubble.reset();
        ComputeScaleFactors();
        ComputeMethodRates();
    }
    // Captions are measured on this target in the font they are shown in:
    // the screen's label font, or the paper's 9-point figures.
    auto previousMeasure = measure;
    const FontSpec paperFigures = narrow(9);
    measure = [&target, this, paper, paperFigures](const QString &text) {
        const FontSpec keep = target.font();
        target.setFont(paper ? paperFigures : labelFont);
        const QSizeF size(target.TextWidth(text), target.TextHeight(text));
        target.setFont(keep);
        return size;
    };
    DrawGridAndAxes(target, paper, screenAreaRatio);
    PlotLayer layer;
    DrawZones(layer, paper);
    DrawPriceBars(layer);
    PlotSeries(layer);
    PaintPlotLayer(target, layer, paper);
    DrawRecentQuarterBox(target, paper);
    if (paper)
        PrintAssistantCircles(target);
    DrawTrendAndProjectionLines();
    if (paper)
        PrintLinesAndFigures(target);
    // The target may not outlive this draw (a printer): measuring goes
    // back to what the owner set.
    measure = previousMeasure;
    blnGraphReady = true;
    m_object.intObject = 0;
}

void GraphModule::PrintAssistantCircles(TwipsSurface &t)
{
    // The screen shows the circles as overlay items. On paper the price
    // mark's circle is drawn here; the circles of the growth figures and
    // trend legends ring their texts where the page prints them.
    const CircleShape shape = placeCircleShape(4, circles[4], m_data);
    if (shape.visible)
        PrintCircle(t, 4, QRectF());
}

void GraphModule::PrintCircle(TwipsSurface &t, int n, const QRectF &textBox)
{
    const CircleShape shape = placeCircleShape(n, circles[n], m_data);
    const auto e = printedCircleEllipse(n, circles[n], shape, textBox);
    if (!shape.visible || !e || !(e->radiusX > 0) || !(e->radiusY > 0))
        return;
    // The surface takes a horizontal radius and the ratio of the two radii
    // in device pixels.
    const double pxX = std::fabs(t.deviceSize().width() / t.ScaleWidth());
    const double pxY = std::fabs(t.deviceSize().height() / t.ScaleHeight());
    const double aspect = (e->radiusY * pxY) / (e->radiusX * pxX);
    const int keepWidth = t.DrawWidth();
    t.setDrawWidth(4);
    // A taller than wide ellipse is given by its vertical radius.
    const double radius = aspect > 1 ? e->radiusX * aspect : e->radiusX;
    t.Circle(e->x, e->y, radius, circles[n].color, std::nullopt, std::nullopt, aspect);
    t.setDrawWidth(keepWidth);
}

void GraphModule::DrawGridAndAxes(TwipsSurface &t, bool paper, double screenAreaRatio)
{
    const GraphData &d = m_data;
    double a = screenAreaRatio + 0.25;
    if (a < 0.7)
        a += 0.3;
    const double size = paper ? 14 : 12 * a;
    t.setFont(narrow(size));
    double top = Ln210;
    if (paper) {
        const double hW = t.TextHeight(QStringLiteral("W"));
        top = Ln210 * (1 + mdlKDFMisc::SafeDivide(7 * hW + 2120, std::fabs(t.ScaleHeight())));
    }
    t.Scale(-0.6, Ln210, 14, 0);
    double w = t.TextWidth(QStringLiteral("XXXX"));
    const double h = t.TextHeight(QStringLiteral("0"));
    if (!paper) {
        // The screen's fonts; a printed page leaves them as the screen has
        // them, since the screen's objects keep showing in them.
        labelFont = narrow(std::max(1.0, size - 1));
        yearFont = narrow(size);
        t.setFont(labelFont);
        const double hl = t.TextHeight(QStringLiteral("0"));
        t.setFont(yearFont);
        // The right margin holds the fan's rate labels: where "XXXX" is
        // narrower than them (a large type), it is widened until they fit.
        double right = w;
        t.Scale(-w, Ln210, 14 + right, -4 * hl);
        for (int i = 0; i < 6; ++i) {
            const double need = 0.1 + 1.05 * t.TextWidth(QStringLiteral("30%"));
            if (need <= right)
                break;
            right = need;
            t.Scale(-w, Ln210, 14 + right, -4 * hl);
        }
    } else {
        t.Scale(-w - 0.42, top, 14 + w + 0.42, -8 * h);
    }
    t.setForeColor(d.lngForeColor);
    t.setDrawWidth(1);
    if (paper) {
        FontSpec title;
        title.name = QStringLiteral("Times New Roman");
        title.size = 14;
        title.bold = true;
        t.setFont(narrow(14, true));
        const double hA = t.TextHeight(QStringLiteral("A"));
        t.setFont(title);
        printAt(t, -0.7, Ln210 + 0.9 * hA, text(140));
        t.setFont(narrow(9));
    }

    // Grid: fifteen year columns and the value lines 1 to 200.
    for (int x = 0; x <= 14; ++x)
        t.Line(x, 0, x, PaperTopY);
    if (paper)
        w -= 0.08;
    const double hText = t.TextHeight(QStringLiteral("0"));
    // A label that would overlap the one below it is left out, as the
    // screen leaves out 8, 9, 80 and 90: on a low paper 6 and 7 collide.
    double labelsUpTo = -1e9;
    auto valueLine = [&](int n) {
        const double y = std::log(double(n));
        t.Line(-w, y, 14, y);
        if (!paper && (n == 8 || n == 9 || n == 80 || n == 90))
            return;
        if (y < labelsUpTo)
            return;
        const QString number = vb::strLong(n);
        printAt(t, -w, y + hText, QString(std::max<qsizetype>(0, 4 - number.size()), QLatin1Char(' ')) + number);
        labelsUpTo = y + hText;
    };
    for (int n = 1; n <= 10; ++n)
        valueLine(n);
    for (int n = 20; n <= 100; n += 10)
        valueLine(n);
    printAt(t, -w, PaperTopY, vb::strLong(200));
    t.Line(-w, PaperTopY, 14, PaperTopY);

    // The fan of growth guides from the origin, 5 % to 30 %.
    float r = 0;
    for (int i = 0; i < 6; ++i) {
        r += 0.05f;
        const double y = 14 * std::log1p(double(r));
        t.Line(0, 0, 14, y);
        printAt(t, 14.1, y + hText - 0.03, vb::formatSingle(r, QStringLiteral("##%")));
    }
    // History and projection divide at the latest year.
    t.setDrawWidth(paper ? 8 : 2);
    t.Line(9, 0, 9, PaperTopY);
    t.setDrawWidth(1);

    // Year labels.
    const int lastYear = d.intLastFullYear;
    const bool twoDigits = t.TextWidth(vb::strLong(lastYear)) > std::fabs(t.ScaleWidth()) / 20;
    auto yearText = [&](int year) {
        const QString s = vb::strLong(year);
        return s.right(twoDigits ? 2 : 4);
    };
    for (int i = 0; i < 10; ++i) {
        ScreenLabel &label = m_screen.yearLabels[i];
        label.caption = yearText(lastYear + i - 9);
        label.width = float(t.TextWidth(label.caption));
        label.height = float(t.TextHeight(label.caption));
        label.left = i - label.width / 2;
        label.top = -0.02f;
        label.visible = !paper && lastYear > 0;
    }
    if (lastYear > 0) {
        const double hZero = t.TextHeight(QStringLiteral("0"));
        for (int i = paper ? 0 : 10; i <= 14; ++i) {
            const QString caption = yearText(lastYear + i - 9);
            const bool struck = i < 10 && m_screen.yearStruck[i];
            t.setFontStrikethru(paper && struck);
            t.setForeColor(i >= 10 ? d.lngForeColor : (struck ? vb::color::Red : d.lngDataColor));
            const double top = paper ? -hZero / 4 : -0.02;
            printAt(t, i - t.TextWidth(caption) / 2, top, caption);
        }
        t.setFontStrikethru(false);
        t.setForeColor(d.lngForeColor);
    }
    if (paper)
        t.setFontSize(9);
    // Every caption is measured again for this target and this size, before
    // anything is placed by its size: a caption measured for an earlier
    // size of the paper would put its label anywhere.
    measureLabels();
    DrawLegend(t, paper);
}

void GraphModule::measureLabels()
{
    for (Series s : {Series::Sales, Series::EPS}) {
        SeriesObjects &o = m_screen.of(s);
        for (ScreenLabel *l : {&o.trendGrowth, &o.estGrowth, &o.methodCaption, &o.startValue, &o.endValue})
            sizeLabel(*l);
    }
    // The two estimates share the width of the wider one.
    const float w = std::max(m_screen.sales.estGrowth.width, m_screen.eps.estGrowth.width);
    m_screen.sales.estGrowth.width = m_screen.eps.estGrowth.width = w;
}

void GraphModule::DrawLegend(TwipsSurface &t, bool paper)
{
    const GraphData &d = m_data;
    const QString T = text(301);
    const double h = t.TextHeight(QStringLiteral("0"));
    if (!paper) {
        const ScreenLabel &year0 = m_screen.yearLabels[0];
        const double bottomYear = year0.top - year0.height;
        const double bottom = t.ScaleTop() + t.ScaleHeight();
        const double gap = (std::fabs(bottomYear - bottom) - 2 * h) / 3;
        SeriesObjects &s = m_screen.sales;
        SeriesObjects &e = m_screen.eps;
        sngTrendLegendY = float(bottomYear - gap);
        const float xs = float(0.5 + t.TextWidth(QStringLiteral("   ") + T));
        s.trendGrowth.left = xs;
        s.trendGrowth.top = sngTrendLegendY;
        sngProjLegendY = float(s.trendGrowth.top - std::max(s.trendGrowth.height, float(h)) - gap);
        s.estGrowth.left = xs;
        s.estGrowth.top = sngProjLegendY;
        const float xe = float(7.5 + t.TextWidth(QStringLiteral("  ") + T));
        e.trendGrowth.left = xe;
        e.trendGrowth.top = sngTrendLegendY;
        e.estGrowth.left = xe;
        e.estGrowth.top = s.estGrowth.top;
        s.methodCaption.left = s.estGrowth.left + s.estGrowth.width + 0.4f;
        s.methodCaption.top = s.estGrowth.top;
        e.methodCaption.left = e.estGrowth.left + e.estGrowth.width + 0.4f;
        e.methodCaption.top = s.methodCaption.top;
        const float wW = float(t.TextWidth(QStringLiteral("W")));
        const float wT = float(t.TextWidth(T));
        const float hl = float(h);
        SetCircleArea(xs - wW / 2, 1.15f * sngTrendLegendY, 1.675f * wT, 0.8f * hl, growthText(d.sngHistRevGr), 1);
        SetCircleArea(xs - wW / 2, 1.1f * sngProjLegendY, 1.675f * wT, 0.76f * hl, growthText(d.sngProjRevGr), 3);
        SetCircleArea(xe - wW / 2, 1.15f * sngTrendLegendY, 1.675f * wT, 0.8f * hl, growthText(d.sngHistEPSGr), 0);
        SetCircleArea(xe - wW / 2, 1.1f * e.estGrowth.top, 1.675f * wT, 0.76f * hl, growthText(d.sngProjEPSGr), 2);
    }
    struct Caption { int id; float sx; bool trend; bool sales; bool shown; int circle; };
    const Caption captions[] = {
        {302, 7.5f, true, false, d.blnTrendEPS, 7},
        {303, 7.5f, false, false, d.blnProjEPS, -1},
        {300, 0.5f, true, true, d.blnTrendRev, 8},
        {301, 0.5f, false, true, d.blnProjRev, -1},
    };
    for (const Caption &c : captions) {
        if (paper && !c.shown)
            continue;
        const double x = paper ? (c.sales ? 1.5 : 7.5) : c.sx;
        const double y = paper ? (c.trend ? PaperTrendLegendY : PaperProjLegendY)
                               : (c.trend ? sngTrendLegendY : sngProjLegendY);
        t.setForeColor(c.shown ? (c.sales ? vb::color::Blue : vb::color::Purple) : d.lngForeColor);
        const QString caption = text(c.id);
        printAt(t, x, y, caption);
        if (c.circle >= 0) {
            SetCircleArea(float(x), float(y), float(t.TextWidth(caption)), float(t.TextHeight(caption)), QString(),
                          c.circle);
            if (paper)
                PrintCircle(t, c.circle, QRectF(x, y, t.TextWidth(caption), t.TextHeight(caption)));
        }
    }
    t.setForeColor(d.lngForeColor);
}

void GraphModule::PaintPlotLayer(TwipsSurface &t, const PlotLayer &layer, bool paper)
{
    const int keepWidth = t.DrawWidth();
    for (const PlotBox &b : layer.boxes) {
        t.setFillStyle(0);
        t.setFillColor(b.fill);
        t.Line(b.x1, b.y1, b.x2, b.y2, b.outline, LineBox::Box);
    }
    t.setFillStyle(1);
    for (const PlotStroke &s : layer.strokes) {
        int width = 1;
        switch (s.kind) {
        case StrokeKind::SeriesLine: width = paper ? 6 : 2; break;
        case StrokeKind::Tick: width = paper ? 6 : 2; break;
        case StrokeKind::Upright: width = paper ? 4 : 1; break;
        case StrokeKind::PriceMark: width = paper ? 12 : 2; break;
        case StrokeKind::ZoneEdge: width = paper ? 4 : keepWidth; break;
        }
        t.setDrawWidth(width);
        t.Line(s.x1, s.y1, s.x2, s.y2, s.color);
    }
    t.setDrawWidth(paper ? 2 : 1);
    const FontSpec keep = t.font();
    t.setFontSize(8);
    for (const PlotCircle &c : layer.circles) {
        if (c.quarterly) {
            t.setFillStyle(1);
            t.Circle(c.x, c.y, 0.1, c.color);
            continue;
        }
        // Points print hollow with the series letter over them.
        t.setFillStyle(0);
        t.setFillColor(paper ? White : c.color);
        t.Circle(c.x, c.y, paper ? 0.14 : 0.1, c.color);
        if (paper) {
            t.setForeColor(c.color);
            printAt(t, c.x - 0.05, c.y + 0.05, QString(c.letter));
        }
    }
    t.setFillStyle(1);
    t.setFont(keep);
    t.setDrawWidth(keepWidth);
    t.setForeColor(m_data.lngForeColor);
}

void GraphModule::DrawRecentQuarterBox(TwipsSurface &t, bool paper)
{
    const GraphData &d = m_data;
    // The screen's box may be switched off; the printed page always
    // carries it, and it leaves the screen's hit area alone.
    if (!paper)
        quarterBox = QRectF();
    if (!paper && !d.blnShowRecentQFig)
        return;
    const FontSpec keep = t.font();
    t.setFont(paper ? narrow(10) : yearFont);
    const double mW = t.TextWidth(QStringLiteral("M"));
    const double mH = t.TextHeight(QStringLiteral("M"));
    const bool pti = d.blnRecentQPTI;
    const bool extra = d.blnRecentQExtra;
    // The screen's box is one M wider than the printed one, for its wider
    // label margin.
    const double width = ((pti ? 28 : 23) + (paper ? 0 : 1)) * mW;
    const double height = (extra ? 11 : 7.8) * mH;
    const double top = PaperTopY;
    mdlKDFMisc::DrawBox(0, top, float(width), float(-height), 0, White, d.lngForeColor, true, true, t, paper ? 4 : 1);
    if (!paper)
        quarterBox = QRectF(0, top - height, width, height);

    auto rowY = [&](double m) { return top - m * mH; };
    t.setForeColor(d.lngForeColor);
    const QString title = text(142);
    printAt(t, (width - t.TextWidth(title)) / 2, rowY(0.25), title);
    if (mdlKDFMisc::IsValidDate(d.datLatestQEnding)) {
        t.setForeColor(d.lngDataColor);
        printAt(t, 0.1, rowY(1.8), vb::formatDate(d.datLatestQEnding, QStringLiteral("mmm yyyy")));
    }
    // Columns right-aligned on their captions, at fractions of the width
    // that differ between the screen and the paper.
    struct Column { int caption; double at; const QVector<double> *q; const QVector<double> *y; bool money; };
    const double salesAt = paper ? (pti ? 0.57 : 0.73) : (pti ? 0.55 : 0.69);
    const double epsAt = pti ? 0.77 : (paper ? 0.98 : 0.97);
    QVector<Column> columns = {
        {305, salesAt * width, &d.vntRevenueQ, &d.vntRevenue, true},
        {304, epsAt * width, &d.vntEPSQ, &d.vntEPS, false},
    };
    if (pti)
        columns.append(Column{306, 0.98 * width, &d.vntPreTaxQ, &d.vntPreTax, true});
    t.setForeColor(d.lngForeColor);
    for (const Column &c : columns) {
        const QString caption = text(c.caption);
        printAt(t, c.at - t.TextWidth(caption), rowY(1.8), caption);
    }
    // The labels end on one edge: on screen six blanks beyond the widest
    // label, measured from the box's edge; on paper two blanks beyond it,
    // measured from the date's margin.
    const double labelEdge = (paper ? 0.1 : 0.0) + t.TextWidth(text(307) + QString(paper ? 2 : 6, QLatin1Char(' ')));
    const int k = int(vb::dateDiff(QStringLiteral("q"), d.datLatestQEnding, d.datLatestQData));
    auto label = [&](double y, int id) {
        const QString s = text(id);
        t.setForeColor(d.lngForeColor);
        printAt(t, labelEdge - t.TextWidth(s), y, s);
    };
    // A figure keeps to its cell, from the column (or label edge) before
    // it to its own edge: one too wide is set smaller or cut.
    auto cell = [&](const Column &c, double y, const QString &s) {
        if (s.isEmpty())
            return;
        const qsizetype i = &c - columns.data();
        const double from = (i == 0 ? labelEdge : columns[i - 1].at) + t.TextWidth(QStringLiteral(" "));
        const double size = t.FontSize();
        const QString shown = mdlKDFMisc::fitFigure(t, s, c.at - from);
        t.setForeColor(d.lngDataColor);
        printAt(t, c.at - t.TextWidth(shown), y, shown);
        t.setFontSize(size);
    };
    auto quarterText = [&](const Column &c, int index) {
        const double v = seriesValue(*c.q, index);
        if (v == 0)
            return QString();
        return d.strCurSymbol + vb::format(v, c.money ? QStringLiteral("###,##0") : QStringLiteral("#0.00"));
    };
    label(rowY(3.2), 308);
    // The latest reported quarter is shown also when it is the newest slot
    // (k 0), as the change row beneath it already compares it.
    if (k >= 0)
        for (const Column &c : columns)
            cell(c, rowY(3.2), quarterText(c, k));
    label(rowY(4.2), 307);
    label(rowY(5.2), 309);
    if (k + 4 < 24) {
        for (const Column &c : columns) {
            cell(c, rowY(4.2), quarterText(c, k + 4));
            // A change against a year-ago loss or nothing says nothing: the
            // same "NMF" on screen and on paper, in every column.
            const double now = seriesValue(*c.q, k), ago = seriesValue(*c.q, k + 4);
            const double ratio = mdlKDFMisc::SafeDivide(now, ago);
            if (!(ago > 0))
                cell(c, rowY(5.2), QStringLiteral("NMF"));
            else if (ratio != 0)
                cell(c, rowY(5.2), vb::format(ratio - 1, QStringLiteral("##0.0%")));
        }
    }
    double next = 6.5;
    if (extra) {
        label(rowY(6.5), 310);
        label(rowY(7.5), 312);
        label(rowY(8.5), 311);
        for (const Column &c : columns) {
            float g = 0, r2 = 0;
            m_compute.LeastSquare(*c.y, g, r2, GetStruckYears());
            if (g != 0)
                cell(c, rowY(6.5), vb::formatSingle(g, QStringLiteral("##0.0%")));
            if (r2 != 0)
                cell(c, rowY(7.5), vb::formatSingle(r2, QStringLiteral("0.00")));
            const float mid = m_compute.sngMidPoint(*c.y);
            if (mid != 0)
                cell(c, rowY(8.5), vb::formatSingle(mid, QStringLiteral("##0.0%")));
        }
        next = 9.8;
    }
    label(rowY(next), 347);
    const float factors[3] = {d.sngRevenueFactor, d.sngEPSFactor, d.sngPreTaxFactor};
    for (int i = 0; i < columns.size(); ++i) {
        const float f = factors[i == 0 ? 0 : (i == 1 ? 1 : 2)];
        const bool shown = paper ? vb::formatSingle(f, QStringLiteral("0.0")) != QLatin1String("0.0") : f != 0;
        if (!shown)
            continue;
        cell(columns[i], rowY(next),
             columns[i].money ? vb::formatSingle(f, UnitFormat(d.intCompanyUnit))
                              : vb::formatSingle(f, QStringLiteral("#0.00")));
    }
    t.setFont(keep);
    t.setForeColor(d.lngForeColor);
}

void GraphModule::PrintLinesAndFigures(TwipsSurface &t)
{
    const GraphData &d = m_data;
    const int keepWidth = t.DrawWidth();
    const qint32 keepColor = t.ForeColor();
    const FontSpec keepFont = t.font();
    t.setDrawWidth(8);
    t.setFontSize(9);
    // The figures stand on the rows of the legend captions they belong to.
    const double trendRow = PaperTrendLegendY, projRow = PaperProjLegendY;
    // A line is printed within the grid; a line running beyond stops at
    // its edge rather than crossing the years, the title or the header.
    auto line = [&](const UserLine &l) {
        double x1 = l.objPoint1.X, y1 = l.objPoint1.Y, x2 = l.objPoint2.X, y2 = l.objPoint2.Y;
        if (clipToBand(x1, y1, x2, y2, 0, PaperTopY))
            t.Line(x1, y1, x2, y2, vb::color::Red);
    };
    // A value label stays within the grid too, as a dragged one does.
    auto printValue = [&](const ScreenLabel &label) {
        const double top = std::min(std::max(double(label.top), double(label.height)), double(PaperTopY));
        printAt(t, label.left, top, label.caption);
    };
    auto figure = [&](double x, double row, const QString &caption, int circle, bool newLine) {
        printAt(t, x, row, caption, newLine);
        PrintCircle(t, circle, QRectF(x, row, t.TextWidth(caption), t.TextHeight(caption)));
    };
    if (d.blnTrendRev) {
        line(d.objRevLine);
        t.setForeColor(vb::color::Blue);
        figure(4.3, trendRow, m_screen.sales.trendGrowth.caption, 1, true);
    }
    if (d.blnTrendEPS) {
        line(d.objEPSLine);
        t.setForeColor(vb::color::Purple);
        figure(10.3, trendRow, m_screen.eps.trendGrowth.caption, 0, true);
    }
    for (Series s : {Series::EPS, Series::Sales}) {
        const bool sales = s == Series::Sales;
        if (!(sales ? d.blnProjRev : d.blnProjEPS))
            continue;
        const SeriesObjects &o = m_screen.of(s);
        const UserLine &l = sales ? d.objProjRevLine : d.objProjEPSLine;
        t.setDrawStyle(1);
        line(l);
        t.setDrawStyle(0);
        t.setForeColor(sales ? vb::color::Blue : vb::color::Purple);
        const double x = sales ? 4.3 : 10.3;
        figure(x, projRow, o.estGrowth.caption, sales ? 3 : 2, false);
        t.setCurrentX(x + t.TextWidth(o.estGrowth.caption));
        t.setCurrentY(projRow);
        t.setForeColor(d.lngForeColor);
        t.Print(QStringLiteral("   ") + o.methodCaption.caption, true);
        if (!(l.objPoint1.Y == 0 && l.objPoint2.Y == 0)) {
            t.setForeColor(sales ? vb::color::Blue : vb::color::Purple);
            printValue(o.startValue);
            printValue(o.endValue);
        }
    }
    t.setDrawStyle(0);
    t.setDrawWidth(keepWidth);
    t.setForeColor(keepColor);
    t.setFont(keepFont);
}
