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

#include <cmath>

namespace {

constexpr float Ln210 = 5.3471074f;
constexpr qint32 White = 0xFFFFFF;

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
        ComputeScaleFactors();
        ComputeMethodRates();
    }
    // Measured captions follow the label font on this target.
    auto previousMeasure = measure;
    measure = [&target, this](const QString &text) {
        const FontSpec keep = target.font();
        target.setFont(labelFont);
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
    // The screen shows the circles as overlay items; paper gets them drawn
    // where the printed graph carries the circled captions.
    t.setDrawWidth(4);
    for (int n : {0, 1, 2, 3, 4, 7, 8}) {
        const CircleShape shape = placeCircleShape(n, circles[n], m_data);
        if (!shape.visible)
            continue;
        if (const auto e = printedCircleEllipse(n, circles[n], shape); e && e->radius != 0)
            t.Circle(e->x, e->y, std::fabs(e->radius), circles[n].color, std::nullopt, std::nullopt, e->aspect);
    }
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
    labelFont = narrow(std::max(1.0, size - 1));
    yearFont = narrow(size);
    if (!paper) {
        t.setFont(labelFont);
        const double hl = t.TextHeight(QStringLiteral("0"));
        t.setFont(yearFont);
        t.Scale(-w, Ln210, 14 + w, -4 * hl);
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
    auto valueLine = [&](int n) {
        const double y = std::log(double(n));
        t.Line(-w, y, 14, y);
        if (!paper && (n == 8 || n == 9 || n == 80 || n == 90))
            return;
        const QString number = vb::strLong(n);
        printAt(t, -w, y + hText, QString(std::max<qsizetype>(0, 4 - number.size()), QLatin1Char(' ')) + number);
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
    DrawLegend(t, paper);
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
        const double y = paper ? (c.trend ? -0.254 : -0.42) : (c.trend ? sngTrendLegendY : sngProjLegendY);
        t.setForeColor(c.shown ? (c.sales ? vb::color::Blue : vb::color::Purple) : d.lngForeColor);
        const QString caption = text(c.id);
        printAt(t, x, y, caption);
        if (c.circle >= 0)
            SetCircleArea(float(x), float(y), float(t.TextWidth(caption)), float(t.TextHeight(caption)), QString(),
                          c.circle);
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
    quarterBox = QRectF();
    if (!d.blnShowRecentQFig)
        return;
    const FontSpec keep = t.font();
    t.setFont(paper ? narrow(10) : yearFont);
    const double mW = t.TextWidth(QStringLiteral("M"));
    const double mH = t.TextHeight(QStringLiteral("M"));
    const bool pti = d.blnRecentQPTI;
    const bool extra = d.blnRecentQExtra;
    const double width = (pti ? 28 : 23) * mW;
    const double height = (extra ? 11 : 7.8) * mH;
    const double top = PaperTopY;
    mdlKDFMisc::DrawBox(0, top, float(width), float(-height), 0, White, d.lngForeColor, true, true, t, paper ? 4 : 1);
    quarterBox = QRectF(0, top - height, width, height);

    auto rowY = [&](double m) { return top - m * mH; };
    t.setForeColor(d.lngForeColor);
    const QString title = text(142);
    printAt(t, (width - t.TextWidth(title)) / 2, rowY(0.25), title);
    if (mdlKDFMisc::IsValidDate(d.datLatestQEnding)) {
        t.setForeColor(d.lngDataColor);
        printAt(t, 0.1, rowY(1.8), vb::formatDate(d.datLatestQEnding, QStringLiteral("mmm yyyy")));
    }
    // Columns right-aligned on their captions.
    struct Column { int caption; double at; const QVector<double> *q; const QVector<double> *y; bool money; };
    QVector<Column> columns = {
        {305, (pti ? 0.57 : 0.73) * width, &d.vntRevenueQ, &d.vntRevenue, true},
        {304, (pti ? 0.77 : 0.98) * width, &d.vntEPSQ, &d.vntEPS, false},
    };
    if (pti)
        columns.append(Column{306, 0.98 * width, &d.vntPreTaxQ, &d.vntPreTax, true});
    t.setForeColor(d.lngForeColor);
    for (const Column &c : columns) {
        const QString caption = text(c.caption);
        printAt(t, c.at - t.TextWidth(caption), rowY(1.8), caption);
    }
    const double labelEdge = 0.1 + t.TextWidth(text(307) + QStringLiteral("  "));
    const int k = int(vb::dateDiff(QStringLiteral("q"), d.datLatestQEnding, d.datLatestQData));
    auto label = [&](double y, int id) {
        const QString s = text(id);
        t.setForeColor(d.lngForeColor);
        printAt(t, labelEdge - t.TextWidth(s), y, s);
    };
    auto cell = [&](const Column &c, double y, const QString &s) {
        if (s.isEmpty())
            return;
        t.setForeColor(d.lngDataColor);
        printAt(t, c.at - t.TextWidth(s), y, s);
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
    const double hW = t.TextHeight(QStringLiteral("W"));
    const double trendRow = -2.3 * hW, projRow = -3.8 * hW;
    auto line = [&](const UserLine &l) { t.Line(l.objPoint1.X, l.objPoint1.Y, l.objPoint2.X, l.objPoint2.Y, vb::color::Red); };
    if (d.blnTrendRev) {
        line(d.objRevLine);
        t.setForeColor(vb::color::Blue);
        printAt(t, 4.3, trendRow, m_screen.sales.trendGrowth.caption, true);
    }
    if (d.blnTrendEPS) {
        line(d.objEPSLine);
        t.setForeColor(vb::color::Purple);
        printAt(t, 10.3, trendRow, m_screen.eps.trendGrowth.caption, true);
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
        printAt(t, sales ? 4.3 : 10.3, projRow, o.estGrowth.caption, false);
        t.setForeColor(d.lngForeColor);
        t.Print(QStringLiteral("   ") + o.methodCaption.caption, true);
        if (!(l.objPoint1.Y == 0 && l.objPoint2.Y == 0)) {
            t.setForeColor(sales ? vb::color::Blue : vb::color::Purple);
            printAt(t, o.startValue.left, o.startValue.top, o.startValue.caption);
            printAt(t, o.endValue.left, o.endValue.top, o.endValue.caption);
        }
    }
    t.setDrawStyle(0);
    t.setDrawWidth(keepWidth);
    t.setForeColor(keepColor);
    t.setFont(keepFont);
}

// ---------------------------------------------------------------------------
// Study header

void GraphModule::DrawStudyHeader(TwipsSurface &t, bool paper, double width, double height, double top,
                                  double logoWidth)
{
    const GraphData &d = m_data;
    for (ClickArea &a : objHeaderAreas)
        a = ClickArea();
    markSection = QRectF();
    // Screen: twips of the header. Paper: a band 2120 twips high below the
    // top margin, the printable width spanning 15.5 units, y in twips.
    const double g = paper ? 0.3 : 30;
    double xT = 0;
    double f = 1;
    if (paper) {
        t.setDrawWidth(1);
        t.Scale(t.ScaleLeft(), t.ScaleTop(), 15.5, t.ScaleTop() + t.ScaleHeight());
        width = 15.5;
        xT = 4.5;
    } else {
        const double xLogo = logoWidth;
        xT = xLogo + 180;
        if (xLogo > 0)
            t.Line(xLogo, 0, xLogo, height);
        f = (width + height) / 4060;
    }
    t.setForeColor(d.lngForeColor);

    // Titles.
    FontSpec titleFont;
    titleFont.name = QStringLiteral("Times New Roman");
    titleFont.bold = titleFont.italic = true;
    titleFont.size = paper ? 21 : yearFont.size + 6;
    t.setFont(titleFont);
    const double h = t.TextHeight(text(348));
    const double y0 = paper ? top + (2120 - 4 * t.TextHeight(QStringLiteral("W"))) / 2 : (height - 4.2 * h) / 2;
    const double y1 = y0 + h - (paper ? 0 : 45);
    const double y2 = y1 + h - (paper ? 0 : 45);
    printAt(t, xT, y0, text(348));
    printAt(t, xT, y1, text(349));
    const QString title3 = text(350) + QLatin1Char(' ');
    printAt(t, xT, y2, title3);
    const double xMark = xT + t.TextWidth(title3);
    FontSpec signFont = titleFont;
    signFont.size = paper ? 9 : titleFont.size / 1.55;
    t.setFont(signFont);
    const QString sign(QChar(0x00AE));
    // The sign sits centred in the title line's height.
    printAt(t, xMark, y2 - (paper ? 60 : 30) + (h - t.TextHeight(sign)) / 2, sign);
    FontSpec subFont = titleFont;
    subFont.size = paper ? 9 : std::max(1.0, 3.5 * f);
    t.setFont(subFont);
    double h1 = t.TextHeight(text(351));
    const double y3 = y2 + h + (paper ? 0 : 30);
    if (!paper && h1 > 0) {
        // The size grows with the header's width, so on a wide header the
        // two subtitles ran out of the header's foot: make them smaller
        // where they would not fit below the titles.
        const double room = (height - y3 + 30) / 2;
        if (h1 > room && room > 0) {
            subFont.size = std::max(1.0, subFont.size * room / h1);
            t.setFont(subFont);
            h1 = t.TextHeight(text(351));
        }
    }
    const double y4 = y3 + h1 - 30;
    printAt(t, xT, y3, text(351));
    printAt(t, xT, y4, text(352));
    const double x351 = xT + t.TextWidth(text(351));

    // Data block.
    double DL = 0, DR = 0, yD = 0;
    if (paper) {
        t.setFont(narrow(9));
        DL = 8;
        DR = 15;
        yD = top + (2120 - 9 * t.TextHeight(QStringLiteral("W"))) / 2;
    } else {
        // The block's type is that of the year labels, made smaller only
        // where the header could not hold it.
        t.setFont(narrow(std::min(yearFont.size, height / (7.6 * 20 * 1.2))));
        DL = x351 + 180;
        DR = width - 45;
        yD = (height - 5.5 * t.TextHeight(QStringLiteral("A"))) / 2;
        markSection = QRectF(DL - 30, yD, DR - DL + 60, (height - 2 * yD) + 60);
    }
    const double lh = t.TextHeight(QStringLiteral("A"));
    // A study date never set prints nothing, not 30 Dec 1899.
    const QString studied = mdlKDFMisc::IsValidDate(d.datLastStudied)
                                ? vb::formatDate(d.datLastStudied, QStringLiteral(" MMM DD, YY"))
                                : QString();
    struct Identity { int leftLabel; QString left; int rightLabel; QString right; };
    const Identity rows[] = {
        {321, d.strCompany, 322, studied},
        {323, d.strUser, 324, QLatin1Char(' ') + d.strDataSource},
        {325, d.strSymbol + QStringLiteral(" - ") + d.strExchange, 326, QLatin1Char(' ') + d.strIndustry.left(30)},
    };
    double row = yD;
    double t3 = yD;
    for (int r = 0; r < 3; ++r) {
        const Identity &item = rows[r];
        const QString leftLabel = text(item.leftLabel) + QLatin1Char(' ');
        t.setForeColor(d.lngForeColor);
        printAt(t, DL, row, leftLabel, false);
        t.setForeColor(d.lngDataColor);
        t.Print(item.left, true);
        const QString label = text(item.rightLabel);
        const double rightStart = DR - (paper ? 2 * g : 0) - t.TextWidth(label + item.right);
        t.setForeColor(d.lngForeColor);
        printAt(t, rightStart, row, label, false);
        t.setForeColor(d.lngDataColor);
        t.Print(item.right, true);
        if (paper) {
            // The printed form's fill-in lines under the values.
            const double yLine = row + lh - (r == 0 ? 0 : 30);
            t.Line(DL + t.TextWidth(text(item.leftLabel)), yLine, rightStart, yLine, d.lngDataColor);
            t.Line(DR - t.TextWidth(item.right) - 2 * g, yLine, DR - g, yLine, d.lngDataColor);
        }
        t3 = row;
        row += lh + (paper ? 30 : -60);
    }

    // Capitalization table.
    const QString unitFormat = UnitFormat(d.intCompanyUnit);
    const QString preferred = d.sngPrefOustanding > 0 ? vb::formatSingle(d.sngPrefOustanding, unitFormat) : QString();
    const QString common = d.sngCommOustanding != 0
                               ? vb::formatSingle(d.sngCommOustanding * sngUnitFactor, unitFormat)
                               : QString();
    const QString debt = d.sngDebt != 0 ? d.strCurSymbol + vb::formatSingle(d.sngDebt * sngUnitFactor, unitFormat)
                                        : QString();
    const QString insider = vb::formatSingle(d.sngInsider, QStringLiteral("0.0"));
    const QString institutional = vb::formatSingle(d.sngInstPercent * 100, QStringLiteral("0.0"));
    const QString dilution = vb::formatSingle(d.sngPotDilPercent * 100, QStringLiteral("0.0"));
    const QString totalCap = vb::formatSingle(d.sngTotalCapPercent, QStringLiteral("0.0"));

    double c0 = t3 + lh + (paper ? 210 : 120);
    if (paper) {
        t.setForeColor(d.lngForeColor);
        printAt(t, DL, c0, text(139));
        c0 += lh + 0.25 * t.TextHeight(QStringLiteral("A"));
    }
    const double yT = c0 - 30;
    const double w2 = 1.25 * t.TextWidth(text(328));
    const double xB = DR - w2 - g;
    const double w1 = 1.25 * t.TextWidth(text(329));
    const double xA = xB - w1 - g;
    const double s = paper ? 15 : -15;
    const double r = paper ? 7.5 : -15;
    const double yA = yT + s, ruleA = yA + lh + r, yB = ruleA + s, ruleB = yB + lh + r, yC = ruleB + s,
                 ruleC = yC + lh + r;
    t.setForeColor(d.lngForeColor);
    for (double ry : {yT, ruleA, ruleB, ruleC})
        t.Line(DL, ry, DR - g, ry);
    t.Line(xA, yT, xA, ruleB);
    t.Line(xB, yT, xB, ruleB);
    t.Line(DL, yT, DL, ruleC);
    t.Line(DR - g, yT, DR - g, ruleC);
    auto pair = [&](double y0, int labelId, const QString &amount) {
        t.setForeColor(d.lngForeColor);
        printAt(t, DL, y0, text(labelId));
        t.setForeColor(d.lngDataColor);
        printAt(t, xA - (paper ? g : 2 * g) - t.TextWidth(amount), y0, amount);
    };
    pair(yA, 327, preferred);
    pair(yB, 330, common);
    auto centred = [&](const QString &str, double left, double w, double y0, qint32 color) {
        t.setForeColor(color);
        printAt(t, left + (w - t.TextWidth(str)) / 2, y0, str);
    };
    centred(text(329), xA, w1, yA, d.lngForeColor);
    centred(text(328), xB, w2, yA, d.lngForeColor);
    centred(insider, xA, xB - xA, yB, d.lngDataColor);
    centred(institutional, xB, DR - xB, yB, d.lngDataColor);

    // Row C from the right: dilution, its label, the debt share, its label,
    // the debt amount.
    const double wW = t.TextWidth(QStringLiteral("W"));
    const double wWW = t.TextWidth(QStringLiteral("WW"));
    const double wd = t.TextWidth(dilution);
    const double xD = DR - wd - (paper ? wWW : 0.5 * wW);
    t.setForeColor(d.lngDataColor);
    printAt(t, xD, yC, dilution);
    const double hd = t.TextHeight(dilution);
    SetCircleArea(float(xD), float(yC), float(wd), float(hd), dilution, 6);
    const QString l332 = paper ? text(332) : QLatin1Char(' ') + text(332);
    const double x332 = xD - t.TextWidth(l332) - (paper ? wWW : g);
    centred(l332, x332, t.TextWidth(l332) * (paper ? 1.3 : 1.0), yC, d.lngForeColor);
    const double wt = t.TextWidth(totalCap) + 0.5 * wW;
    const double xS = x332 - wt;
    const QString shownCap = paper ? totalCap : QLatin1Char(' ') + totalCap + QLatin1Char(' ');
    centred(shownCap, xS, wt, yC, d.lngDataColor);
    SetCircleArea(float(xS), float(yC), float(wt), float(t.TextHeight(shownCap)), shownCap, 5);
    const QString l333 = paper ? text(333) : QLatin1Char(' ') + text(333);
    const double x333 = xS - t.TextWidth(l333) - (paper ? wWW : 0.25 * wW);
    centred(l333, x333, t.TextWidth(l333) * (paper ? 1.2 : 1.0), yC, d.lngForeColor);
    t.setForeColor(d.lngForeColor);
    printAt(t, DL, yC, text(331));
    t.setForeColor(d.lngDataColor);
    printAt(t, x333 - t.TextWidth(debt) - (paper ? g : 2 * g), yC, debt);
    t.setForeColor(d.lngForeColor);
    if (paper) {
        for (double x : {xD - 0.5 * wW, x332, xS - 0.75 * wW, x333})
            t.Line(x, ruleB, x, ruleC);
    } else {
        for (double x : {x332, x333})
            t.Line(x, ruleB, x, yC + lh + 6);
    }

    const float th = float(t.TextHeight(text(328)));
    const float th333 = float(t.TextHeight(l333));
    const float tg = float(g);
    objHeaderAreas[3].Save(float(xB), float(yA), float(w2), 2 * th - 60, QString(), false, 0, 0, 0);
    objHeaderAreas[2].Save(float(xA), float(yA), float(w1), 2 * float(t.TextHeight(text(329))) - 60, QString(),
                           false, 0, 0, 0);
    objHeaderAreas[0].Save(float(DL), float(yA), float(xA - DL), th - 30, QString(), false, 0, 0, 0);
    objHeaderAreas[1].Save(float(DL), float(yA) + th - 30, float(xA - DL), th - 30, QString(), false, 0, 0, 0);
    objHeaderAreas[6].Save(float(x332), float(yC) + tg, float(DR - g - x332), float(hd) - 30 - tg, QString(), false,
                           0, 0, 0);
    objHeaderAreas[5].Save(float(x333), float(yC) + tg, float(x332 - x333), th333 - 30 - tg, QString(), false, 0, 0,
                           0);
    objHeaderAreas[4].Save(float(DL), float(yC) + tg, float(x333 - DL), th333 - 30 - tg, QString(), false, 0, 0, 0);

    if (paper) {
        t.setDrawWidth(4);
        if (circles[6].on)
            t.Circle(xD + 0.5 * wd, yC + 0.5 * hd, 0.7 * wd, circles[6].color, std::nullopt, std::nullopt, 0.4);
        if (circles[5].on)
            t.Circle(xS + 0.45 * wt, yC + 0.5 * hd, 0.75 * wt, circles[5].color, std::nullopt, std::nullopt, 0.4);
        t.setDrawWidth(1);
    } else {
        t.Line(0, height - 10, width, height - 10);
    }
}

void GraphModule::HeaderHoverTest(float x, float y)
{
    SelectCircleObject(-1);
    if (IsPointInCircle(x, y, 6))
        SelectCircleObject(6);
    else if (IsPointInCircle(x, y, 5))
        SelectCircleObject(5);
    m_object.objLocation = Point{x, y};
    m_object.intObject = 29;
    for (int n = 0; n < 7; ++n) {
        if (objHeaderAreas[n].blnOnObject(x, y)) {
            m_object.intObject = 32 + n;
            break;
        }
    }
}
