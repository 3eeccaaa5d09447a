/*
 * Draws the page's two kinds of band, a title header and a percentage graph panel, onto the
 * surface held by the shared drawing state. Neither draws without that state and its surface. The
 * panel paints in layers: grid, title patch, outline and dates, then the quarterly and moving
 * series, the scale labels, and last the growth and trend lines, so later layers cover earlier
 * ones. Along the way it registers hit areas and circles marked points. Font, colour, pen width
 * and print position persist on the surface between steps, so moving a step can change how a later
 * one looks.
 */
#include "DOLMGraphBands.h"

#include "DOLMGraphGeometry.h"
#include "DOLMGraphIds.h"
#include "ReportDrawState.h"
#include "TwipsSurface.h"
#include "VB.h"
#include "mdlKDFMiscDraw.h"

#include <cmath>

namespace dolmgraph {

namespace {

// In Visual Basic's format convention the four sections serve positive, negative, zero and null
// values, so a change of exactly zero reads as blanks and not as 0.0%.
const QString bandPercent = QStringLiteral("0.0%;-0.0% ;   ;  ");

// The scale value of a grid line as a label: 50, 0, -20.
QString scaleLabel(double value)
{
    return vb::cstrDouble(value);
}

} // namespace

// The literals carry red in the low byte, as Visual Basic colours do, so 0xFF0000 is blue and
// 0x0000FF is red.
qint32 GetColor(const ReportDrawState &draw, int idColor, bool blnEnabled)
{
    const bool shown = blnEnabled || draw.blnPrinter;
    switch (idColor) {
    case idTitleColor: return shown ? draw.DataColor : draw.DisabledColor;
    case idPlotQuarterly: return shown ? 0xFF0000 : draw.DisabledColor;
    case idPlotMoving4Quarters: return shown ? 0x0000FF : draw.DisabledColor;
    case idGridColor:
        if (!blnEnabled)
            return draw.DisabledColor;
        return draw.blnPrinter ? 0 : qint32(0x8000000B);
    case idGrowthRateColor: return shown ? 0x008000 : draw.DisabledColor;
    case idTrendColor: return shown ? 0 : draw.DisabledColor;
    default: return draw.GetColor(idColor, blnEnabled);
    }
}

// --- Header ---------------------------------------------------------------------------------

void DOLMGraphHeader::Draw(bool blnClearArea)
{
    if (!draw || !draw->surface)
        return;
    TwipsSurface &s = *draw->surface;
    const bool paper = draw->blnPrinter;
    const float w = X2 - X1, h = Y2 - Y1;
    // The logo cell takes 17.5% of the width: for a width of 10000 it is 1750 wide and the picture
    // 1400. With no image it is 0, which drops the picture and its dividing line and moves the
    // texts left.
    const float logo = draw->imgLogo.isNull() ? 0 : 0.175f * w;
    if (blnClearArea)
        draw->ClearSectionArea(X1, Y1, X2, Y2);
    const qint32 fore = GetColor(*draw, idForeColor, Enabled);
    const qint32 data = GetColor(*draw, idDataColor, Enabled);
    s.setDrawWidth(1);
    s.setFont(draw->TitleFont);
    s.setForeColor(fore);
    s.Line(X1 + 0.01 * w, Y1 + 0.01 * h, X2 - 0.01 * w, Y2, fore, LineBox::Box);
    if (logo > 0) {
        s.PaintPicture(draw->imgLogo, X1 + 0.15 * logo, Y1 + 0.1 * h, 0.8 * logo, 0.8 * h);
        s.Line(X1 + logo, Y1 + 0.01 * h, X1 + logo, Y2, fore);
    }

    // The enlarged title font is a copy, so the state's TitleFont keeps its size for the next
    // draw.
    FontSpec title = draw->TitleFont;
    title.bold = title.italic = true;
    title.size = draw->TitleFont.size + (paper ? 18 : 12);
    s.setFont(title);
    // Without a logo the texts keep clear of the outline's left edge.
    const float textLeft = X1 + (logo > 0 ? 1.2f * logo : 0.03f * w);
    s.setCurrentX(textLeft);
    s.setCurrentY(Y1 + 0.15 * h);
    s.Print(draw->LoadString(10, QStringLiteral("D O L M   G r a p h i c s")), false);

    // A field: its label, then the value after two blanks, set smaller
    // where it would run into what follows (down to half its size), and
    // cut with an ellipsis where even that is too wide; its underline runs
    // up to lineEnd.
    auto field = [&](float x, int labelId, const char *label, const QString &value, double lineEnd) {
        FontSpec labelFont = draw->SmallFont;
        labelFont.name = QStringLiteral("Times New Roman");
        labelFont.bold = false;
        s.setFont(labelFont);
        s.setForeColor(fore);
        s.setCurrentX(x);
        s.setCurrentY(Y1 + 0.73 * h);
        s.Print(draw->LoadString(labelId, QString::fromLatin1(label)) + QStringLiteral("  "), false);
        // Printing has moved the position past the label and its blanks. The value and its
        // underline start there, so they follow labels of any length.
        const float x0 = float(s.CurrentX());
        const float top = float(s.CurrentY());
        s.setFont(draw->SmallFont);
        s.setForeColor(data);
        // Measured before shrinkToFit can change the font size, so the underlines of both fields
        // stay at the same depth however long a value is.
        const float lineHeight = float(s.TextHeight(QStringLiteral("A")));
        const float room = float(lineEnd) - x0;
        const QString blanks = QStringLiteral("  ");
        if (room > 0) {
            mdlKDFMisc::shrinkToFit(s, blanks + value, room);
            // The blanks are printed in the same cell as the value, so their width comes off the
            // room before the value is cut; otherwise the cut text would still overrun.
            mdlKDFMisc::PrintInCell(blanks + mdlKDFMisc::elideToWidth(s, value, room - s.TextWidth(blanks)), room,
                                    lineHeight, x0, top, s, 0, false, true);
        }
        const double underline = top + lineHeight;
        s.Line(x0, underline, lineEnd, underline, fore);
    };
    field(textLeft, 11, "Company", strName, 0.65 * X2);
    field(0.67f * X2, 12, "Prepared by", strPreparedBy, 0.98 * X2);

    MarkSectionX1 = X1;
    MarkSectionY1 = Y1;
    MarkSectionX2 = X2;
    MarkSectionY2 = Y2;
}

// --- Graph panel ----------------------------------------------------------------------------

void DOLMGraphSection::DrawScaleGrid(TwipsSurface &s, bool labels)
{
    const Frame frame{X1, Y1, X2 - X1, Y2 - Y1};
    const double nMin = data.nMinScaleFactor, nMax = data.nMaxScaleFactor;
    // Draw calls this method twice, for the lines before the series and for the values after them.
    // Both passes take the same values from gridValues, so each label meets its line.
    const QVector<double> lines = gridValues(nMin, nMax);
    if (!labels) {
        const bool paper = draw->blnPrinter;
        const qint32 grid = GetColor(*draw, idGridColor, Enabled);
        for (double value : lines) {
            // A scale without a span has only its top line.
            const double y = valueY(frame, value, nMin, nMax).value_or(frame.top);
            // The zero line is heavier than the others. The width stays on the surface, hence the
            // return to 1 after the loop.
            s.setDrawWidth(value == 0 ? (paper ? 8 : 2) : 1);
            s.Line(frame.left, y, frame.right(), y, grid);
        }
        s.setDrawWidth(1);
        return;
    }
    s.setFont(draw->SmallFont);
    s.setForeColor(GetColor(*draw, idForeColor, Enabled));
    const double half = 0.5 * s.TextHeight(QStringLiteral("A"));
    for (double value : lines) {
        const auto y = valueY(frame, value, nMin, nMax);
        if (!y)
            continue;
        const QString label = scaleLabel(value);
        // Taking off the width of the label plus one blank right-aligns the values beside the
        // frame, and half the text height centres each on its grid line.
        s.setCurrentX(frame.left - s.TextWidth(label + QLatin1Char(' ')));
        s.setCurrentY(*y - half);
        s.Print(label, false);
    }
}

// Walks from the newest position to the oldest and joins each placed point to the one placed
// before it. Both first and last are included in the range.
void DOLMGraphSection::PlotQuarterSeries(TwipsSurface &s, const Series &series, int first, int last,
                                         int idSeriesColor, int baseItemId, int printerWidth)
{
    const Frame frame{X1, Y1, X2 - X1, Y2 - Y1};
    const double nMin = data.nMinScaleFactor, nMax = data.nMaxScaleFactor;
    if (!valueY(frame, 0, nMin, nMax))
        return; // nothing can be placed on a scale without a span

    const bool paper = draw->blnPrinter;
    s.setDrawWidth(paper ? printerWidth : (idSeriesColor == idPlotMoving4Quarters ? 3 : 1));
    const qint32 colour = GetColor(*draw, idSeriesColor, Enabled);
    bool started = false;
    QPointF previous;
    for (int n = 0; n < positions; ++n) {
        const int k = positions - 1 - n; // newest first
        if (k < first || k > last)
            continue;
        // The series hold fractions and the scale is in percent, so 0.125 is placed at 12.5. A
        // point that cannot be placed leaves previous alone, and the line then runs straight on to
        // the next point.
        const double v = 100.0 * double(series[size_t(k)]);
        const auto y = clampedValueY(frame, v, nMin, nMax);
        if (!y)
            continue;
        const QPointF point(positionX(frame, k), *y);
        if (!started)
            s.PSet(point.x(), point.y(), colour);
        else
            s.Line(previous.x(), previous.y(), point.x(), point.y(), colour);
        started = true;
        previous = point;
        // The id follows the position, not the number of points drawn: position 35 has the base id
        // and position 32 has base + 3, even if those between are skipped. Alert circles are
        // looked up by this id, so the numbering must stay fixed.
        const int id = baseItemId + n;
        // The area is a 150-twip square centred on the point. Its text comes from the series
        // value, not from the drawn height, so it stays true where the point was clamped.
        draw->SaveClickObject(float(point.x() - 75), float(point.y() - 75), 150, 150,
                              ReportValue::fromText(FormatSingleFigure(float(v / 100.0), bandPercent)), id, true);
        if (draw->IsDataCircled(id))
            draw->DrawCircle(id, Enabled);
    }
    s.setDrawWidth(1);
}

void DOLMGraphSection::Draw(bool blnClearArea)
{
    if (!draw || !draw->surface)
        return;
    TwipsSurface &s = *draw->surface;
    const bool paper = draw->blnPrinter;
    const int k = graph();
    // Both measures use whatever font the surface holds on entry, because SmallFont is set only
    // after the clearing.
    const double aw = 0.5 * s.TextWidth(QStringLiteral("A"));
    const double ah = 0.3 * s.TextHeight(QStringLiteral("A"));
    // Ten half-letters, or five letter widths, are cleared to the left because the scale values
    // stand outside the frame.
    if (blnClearArea)
        draw->ClearSectionArea(float(X1 - 10 * aw), float(Y1 - ah), float(X2 + aw), float(Y2 + ah));
    s.setFont(draw->SmallFont);
    s.setDrawStyle(0);
    const Frame frame{X1, Y1, X2 - X1, Y2 - Y1};
    // The negated comparisons turn away a NaN size as well as a zero or negative one, before any
    // hit area is saved.
    if (!(frame.width > 0) || !(frame.height > 0))
        return;

    draw->SaveClickObject(X1, Y1, float(frame.width), float(frame.height), ReportValue::empty(), plotAreaId(k), true);

    const qint32 grid = GetColor(*draw, idGridColor, Enabled);
    // The 36 columns need 37 lines. Every fourth is heavier, and as 36 divides by 4, both outer
    // edges are heavy too.
    for (int i = 0; i <= positions; ++i) {
        const double x = frame.left + frame.width * i / positions;
        s.setDrawWidth(i % 4 == 0 ? (paper ? 6 : 2) : (paper ? 2 : 1));
        s.Line(x, frame.top, x, frame.bottom(), grid);
    }
    DrawScaleGrid(s, false);

    s.setDrawWidth(1);
    s.setForeColor(GetColor(*draw, idForeColor, Enabled));
    if (!data.strTitle.isEmpty()) {
        // The title stands on a patch of the page's own colour, so that no
        // grid line runs through it; the series are drawn over it.
        // It sits just above the frame's foot, which a zero line may make
        // 8 pixels wide, so that the patch leaves that line whole.
        s.setFontBold(true);
        const double titleLeft = frame.left + frame.width * 3 / positions;
        const double foot = frame.bottom() - 4 * s.TwipsPerPixelY();
        const double titleTop = foot - s.TextHeight(data.strTitle);
        const double pad = 0.25 * aw;
        const qint32 page = paper ? 0xFFFFFF : s.BackColor();
        s.Line(titleLeft - pad, titleTop, titleLeft + s.TextWidth(data.strTitle) + pad, foot, page, LineBox::BoxFilled);
        s.setCurrentX(titleLeft);
        s.setCurrentY(titleTop);
        s.Print(data.strTitle, false);
        s.setFontBold(false);
    }

    s.setDrawWidth(paper ? 6 : 2);
    s.Line(frame.left, frame.top, frame.right(), frame.bottom(), grid, LineBox::Box);
    s.setDrawWidth(1);

    if (data.datEndDate.isValid()) {
        // On paper the page leaves room above each graph: the labels stand
        // there, clear of the black grid; on screen they sit on the frame's
        // top edge, over the light grid.
        const double labelHeight = s.TextHeight(QStringLiteral("00/00"));
        const double labelTop = paper ? frame.top - 1.1 * labelHeight : frame.top - 0.15 * labelHeight;
        QDateTime date = vb::dateAdd(QStringLiteral("yyyy"), -9, data.datEndDate);
        for (int i = 3; i <= 31; i += 4) {
            date = vb::dateAdd(QStringLiteral("yyyy"), 1, date);
            const QString label = vb::formatDate(date, QStringLiteral("mm/yy"));
            const double x = frame.left + frame.width * i / positions;
            s.setCurrentX(x - s.TextWidth(label) / 5);
            s.setCurrentY(labelTop);
            s.Print(label, false);
        }
    }

    MarkSectionX1 = X1 * 0.99f;
    MarkSectionY1 = Y1 * 0.99f;
    MarkSectionX2 = X2 * 1.01f;
    MarkSectionY2 = Y2 * 1.01f;

    // The quarterly series goes first, so the moving series lies on top where the two cross.
    auto [qFirst, qLast] = seriesRange(data.vntQChangeData.data(), positions);
    PlotQuarterSeries(s, data.vntQChangeData, qFirst, qLast, idPlotQuarterly, quarterlyBase(k), 10);
    auto [mFirst, mLast] = seriesRange(data.vntM4QData.data(), positions);
    PlotQuarterSeries(s, data.vntM4QData, mFirst, mLast, idPlotMoving4Quarters, movingBase(k), 6);
    DrawScaleGrid(s, true);

    const double nMin = data.nMinScaleFactor, nMax = data.nMaxScaleFactor;
    // A rate of 0 means no growth line, which is what LoadGraphs sets for graph 3. A rate of 0.15
    // is placed at 15 on the scale. Outside the frame the line is left out together with its hit
    // area, while series points go through clampedValueY.
    if (data.sngGrowthRate != 0) {
        const auto y = valueY(frame, 100.0 * double(data.sngGrowthRate), nMin, nMax);
        if (y && *y >= frame.top && *y <= frame.bottom()) {
            s.setDrawWidth(paper ? 6 : 2);
            s.Line(frame.left, *y, frame.right(), *y, GetColor(*draw, idGrowthRateColor, Enabled));
            QString label;
            if (k != 3) {
                const int textId = k == 1 ? 13 : k == 2 ? 14 : 15;
                label = draw->LoadString(textId, QString()) + QLatin1Char(' ')
                        + FormatSingleFigure(data.sngGrowthRate, bandPercent);
            }
            // The area spans the whole width and reaches 75 twips above and below the line, which
            // would otherwise be too thin to hit easily.
            draw->SaveClickObject(X1, float(*y - 75), float(frame.width), 150, ReportValue::fromText(label),
                                  growthLineId(k), true);
        }
    }

    if (PlotTrendLine) {
        // The trend values are already in percent, unlike the growth rate, so they are not
        // multiplied by 100 here. Without a segment nothing is drawn.
        if (const auto line = trendSegment(frame, data.TrendStart, data.TrendEnd, nMin, nMax)) {
            s.setDrawWidth(paper ? 3 : 1);
            s.Line(line->x1(), line->y1(), line->x2(), line->y2(), GetColor(*draw, idTrendColor, Enabled));
        }
    }
    s.setDrawWidth(1);
}

} // namespace dolmgraph
