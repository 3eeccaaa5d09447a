// The four sections of the comparison sheet and the company header.
//
// Each section draws from the print position it finds and leaves the print
// position at the top of the next section's title cell; the tops of the
// four title cells are kept in the sheet state (sngPart1Top to
// sngPart4Top) for the section frame, scrolling and drawing one section
// again. h is the height of a one-line row, H that of a row whose label
// takes two text lines.

#include "ComparisonSheet.h"

#include "TwipsSurface.h"
#include "VB.h"
#include "mdlKDFMiscCheckMark.h"
#include "mdlKDFMiscDraw.h"
#include "mdlKDFMiscPage.h"

#include <algorithm>
#include <functional>

using namespace ComparisonLayout;

namespace {

constexpr qint32 white = 0xFFFFFF;
constexpr qint32 lightYellow = 0x80FFFF;

// Left edge of company column c (0 to 4).
float columnLeft(int c)
{
    // The columns are counted back from the right edge, so the last one ends exactly at
    // SheetRight: column 4 starts one ColumnWidth left of it, column 0 five widths left.
    return SheetRight - float(ColumnCount - c) * ColumnWidth;
}

} // namespace

// ---------------------------------------------------------------------------
// What the sections share

void ComparisonSheet::rule(float y)
{
    objSurface->Line(SheetLeft, y, SheetRight, y);
}

// Six verticals bound the five company columns, the first 3.5 column widths right of SheetLeft and
// the last 8.5. columnLeft measures the same columns from the right edge, so a change to the
// layout constants must keep the two in agreement, or fills and rules drift apart.
void ComparisonSheet::columnRules(float top, float bottom)
{
    for (int k = 0; k <= 5; ++k) {
        const float x = SheetLeft + (float(k) + 3.5f) * ColumnWidth;
        objSurface->Line(x, top, x, bottom);
    }
}

void ComparisonSheet::printLabel(const QString &label, float y, float height)
{
    mdlKDFMisc::PrintInCell(label, LabelWidth, height, SheetLeft, y, *objSurface, 0, true, false);
}

void ComparisonSheet::printValue(int company, int row, float y, float height, bool range)
{
    if (!m_model.data().hasTexts(company) || company >= ColumnCount)
        return;
    QString value = m_model.data().text(company, row);
    // On screen the ranges show one decimal a side; paper prints them as
    // stored.
    if (range && !onPaper())
        value = FormatRange(value);
    mdlKDFMisc::PrintFigureInCell(value, ColumnWidth, height, columnLeft(company), y, *objSurface, 2, true);
}

// Lines 5 and 6 stand two text lines high beside their references "(2A)"
// or "(2B)" over "Trend": the value stands on the first text line and the
// trend the user judged for the company on the second, as the label cell
// places its lines. Without a judged trend the value keeps the middle of
// the cell.
void ComparisonSheet::printValueAndTrend(int company, int row, float y, float height)
{
    // The trend is asked for first because it decides the layout. The plain path goes through
    // printValue, which makes its own check for missing texts.
    const QString trend = m_model.JudgedTrend(company, row);
    if (trend.isEmpty() || company >= ColumnCount) {
        printValue(company, row, y, height, false);
        return;
    }
    TwipsSurface &s = *objSurface;
    // The line height is measured on the label's own text, and firstTop uses the same formula as
    // DrawLineCaption. With a height of 540 and text lines of 240, the value starts 30 below the
    // cell's top and the trend 270 below it, level with the two label lines.
    const float th = float(s.TextHeight(text(109)));
    const float firstTop = y + (height - 2 * th) / 2;
    const QString value = m_model.data().text(company, row);
    mdlKDFMisc::PrintInCell(value, ColumnWidth, th, columnLeft(company), firstTop, s, 2, true, false);
    mdlKDFMisc::PrintInCell(trend, ColumnWidth, th, columnLeft(company), firstTop + th, s, 2, true, false);
}

// Blanks the area of one section on screen and puts the print position back at its title cell,
// where the Part methods for sections 2 to 4 read their top. The early returns leave the print
// position as the caller set it, which a first drawing relies on while the later section tops are
// still zero.
void ComparisonSheet::clearForRedraw(int section)
{
    const ComparisonData &d = m_model.data();
    TwipsSurface &s = *objSurface;
    if (onPaper())
        return;
    const float h = sngLineHeight;
    float from = 0, height = 0, position = 0;
    switch (section) {
    case 1:
        if (!(d.sngPart2Top > 0))
            return;
        from = float(intTopOffset);
        height = d.sngPart2Top - h - 30;
        position = 0;
        break;
    case 2:
        if (!(d.sngPart3Top > 0))
            return;
        // The area starts 30 above the rule that DrawSectionTitle draws one line height over the
        // title, and ends 30 above the same rule of the next section. Neighbouring sections thus
        // keep their own rules when one is drawn again.
        from = d.sngPart2Top - h - 30;
        height = d.sngPart3Top - d.sngPart2Top;
        position = d.sngPart2Top;
        break;
    case 3:
        if (!(d.sngPart4Top > 0))
            return;
        from = d.sngPart3Top - h - 30;
        height = d.sngPart4Top - d.sngPart3Top;
        position = d.sngPart3Top;
        break;
    default:
        if (!(d.sngPart4Top > 0))
            return;
        // No section follows, so the lower bound comes from the surface's height instead of a
        // stored top.
        from = d.sngPart4Top;
        height = float(s.ScaleHeight()) - d.sngPart4Top - 1140;
        position = d.sngPart4Top;
        break;
    }
    if (height > 0)
        mdlKDFMisc::DrawBox(float(s.ScaleLeft()), from, float(s.ScaleWidth()), height, 0, white, white, true, false, s,
                            1);
    // Set after the box, so that the section starts at its title cell wherever the box drawing
    // left the print position.
    s.setCurrentY(position);
}

// Leaves its result in two places: the drawing itself and the print position under the last text.
// Sections 2 to 4 read that position to place their first row, so anything printed here moves the
// whole table below.
void ComparisonSheet::DrawSectionTitle(const QString &title, const QString &subtitle, float y, float height)
{
    TwipsSurface &s = *objSurface;
    const FontSpec remembered = s.font();
    if (onPaper())
        s.setFontName(QStringLiteral("Times New Roman"));
    // Steps back one line height from the print position, not from y, to draw the rule over the
    // title. The caller must therefore still have the print position at the title cell; both are
    // the same point for sections 2 to 4.
    s.setCurrentY(s.CurrentY() - sngLineHeight);
    rule(float(s.CurrentY()));
    s.setFontSize(s.FontSize() + 1.5);
    s.setFontBold(true);
    mdlKDFMisc::PrintInCell(title, 7.5f, height, SheetLeft, y, s, 0, true, false);
    s.setFontSize(s.FontSize() - 1.5);
    // Pulls the subtitle closer to the title. The step is taken without a subtitle too, so it also
    // affects where section 4 begins its rows.
    s.setCurrentY(s.CurrentY() - (onPaper() ? 60 : 30));
    if (!subtitle.isEmpty())
        mdlKDFMisc::PrintInCell(subtitle, 7.5f, height, SheetLeft, float(s.CurrentY()), s, 0, true, false);
    // Brings back size, weight and, on paper, the font name in one go, so the row labels that
    // follow are not drawn in the title's font.
    s.setFont(remembered);
}

void ComparisonSheet::DrawLineCaption(const QString &caption, const QString &caption2, QString reference,
                                      QString reference2, float x, float y, float width, float height)
{
    TwipsSurface &s = *objSurface;
    const float th = float(s.TextHeight(caption));
    // One line is centred in the row; two lines are centred together, the
    // second right under the first.
    auto firstTop = [&](bool twoLines) { return twoLines ? y + (height - 2 * th) / 2 : y + (height - th) / 2; };
    // Computed for two lines whatever the caption has, so a second reference stands level with a
    // second caption. For a height of 540 and text of 240, two lines start at 30 and 270 below y,
    // while a single line starts at 150.
    const float secondTop = firstTop(true) + th;
    mdlKDFMisc::PrintInCell(caption, width, th, x, firstTop(!caption2.isEmpty()), s, 0, true, false);
    if (!caption2.isEmpty())
        mdlKDFMisc::PrintInCell(caption2, width, th, x, secondTop, s, 0, true, false);
    if (!reference.isEmpty()) {
        reference += QLatin1Char(' ');
        mdlKDFMisc::PrintInCell(reference, width, th, x, firstTop(!reference2.isEmpty()), s, 1, true, false);
    }
    if (!reference2.isEmpty()) {
        reference2 += QLatin1Char(' ');
        mdlKDFMisc::PrintInCell(reference2, width, th, x, secondTop, s, 1, true, false);
    }
}

// Paints the company cells of one row, with row counted from zero. It has to run before the values
// of that row are printed, because the fills would cover them.
void ComparisonSheet::DrawLineCells(int row, float y, float height)
{
    const ComparisonData &d = m_model.data();
    for (int c = 0; c < ColumnCount; ++c) {
        // A column without a company (or one without figures) gets no cell.
        if (!d.hasTexts(c) || c >= d.vntSelected.size() || d.vntSelected[c].isEmpty())
            continue;
        DrawCell(columnLeft(c), y, height, d.mark(c, row), *objSurface);
    }
}

void ComparisonSheet::DrawCell(float x, float y, float height, bool selected, TwipsSurface &surface)
{
    const qint32 border = m_model.data().lngForeColor;
    // The unmarked cell is filled with white as well as framed, so drawing a cell again after its
    // mark is taken away removes the old highlight.
    if (!selected) {
        mdlKDFMisc::DrawBox(x, y, ColumnWidth, height, 0, white, border, true, true, surface, 1);
        return;
    }
    switch (m_model.data().enumCheckStyle) {
    case csCheck:
        mdlKDFMisc::DrawBox(x, y, ColumnWidth, height, 1, lightYellow, border, false, true, surface, 1);
        mdlKDFMisc::DrawCheckMark(x, y, ColumnWidth, height, surface, 1, 0, 3);
        break;
    case csCircle: {
        mdlKDFMisc::DrawBox(x, y, ColumnWidth, height, 1, lightYellow, border, false, true, surface, 1);
        // The circle is inset by the width of a blank at each side and by 30 above and below. The
        // sideways inset is measured from text because the printed page is only 8 units wide but
        // thousands of units high, so one fixed number could not serve both directions.
        const float blank = float(surface.TextWidth(QStringLiteral(" ")));
        mdlKDFMisc::DrawCircleAround(x + blank, y + 30, ColumnWidth - 2 * blank, height - 60, border, 1, 0, false, 0,
                                     0, surface);
        break;
    }
    case csSolidYellow:
        mdlKDFMisc::DrawBox(x, y, ColumnWidth, height, 0, lightYellow, border, true, true, surface, 1);
        break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// Section 1: growth comparisons, lines 1 to 4, under the company header rows

void ComparisonSheet::Part1()
{
    TwipsSurface &s = *objSurface;
    ComparisonData &d = m_model.data();
    clearForRedraw(1);
    const float h = sngLineHeight;
    // On paper the table moves down by 0.3 of a line. The shift is stored in the member, not in a
    // local, because DrawCompanyHeader reads intTopOffset later and must land on the same top.
    // DrawSheet sets the offset anew before each paper pass.
    if (onPaper())
        intTopOffset = int(vb::roundHalfEven(intTopOffset + 0.3 * h));
    const float T = float(intTopOffset);
    s.setCurrentY(T);
    SetSectionColors(1);
    d.sngPart1Top = onPaper() ? T + 0.5f * h : T;
    // Three line heights are kept for the company header, two for the name and one for the count.
    // The strip is exactly as high as these rows.
    const float y = T + 3 * h;
    if (objStrip)
        m_stripHeight = y;
    for (int k = 3; k <= 7; ++k)
        rule(T + float(k) * h);
    s.setCurrentY(T + 8 * h);
    // The bottom rule lies at T + 7h, so the next title cell starts 1.5h below it.
    // DrawSectionTitle goes back one h for its rule, which leaves half a line between the two
    // rules. Sections 2 and 3 leave the same distance.
    d.sngPart2Top = T + 8.5f * h;
    rule(T);
    s.Line(SheetLeft, T + 3 * h, SheetLeft, T + 7 * h);
    columnRules(T, T + 7 * h);
    // The strip repeats the column rules of the header rows at the same coordinates, so its
    // columns line up with those of the sheet.
    if (objStrip) {
        for (int k = 0; k <= 5; ++k) {
            const float x = SheetLeft + (float(k) + 3.5f) * ColumnWidth;
            objStrip->Line(x, T, x, m_stripHeight);
        }
    }
    SaveClickArea(SheetLeft, 0, 7.5f, 3 * h, coSection1Header);
    for (int k = 1; k <= 4; ++k)
        SaveClickArea(SheetLeft, float(k + 2) * h, 7.5f, h, k);
    DrawSectionTitle(text(101), text(102), T + 0.5f * h, h);
    for (int k = 1; k <= 4; ++k)
        printLabel(text(102 + k), T + float(k + 2) * h, h);

    // A grayed section gets no cells, but its values are still printed below. The cells come first
    // because their fill would hide the figures.
    if (!grayed(1)) {
        for (int k = 1; k <= 4; ++k)
            DrawLineCells(k - 1, T + float(k + 2) * h, h);
    }
    s.setForeColor(lngValueColor);
    for (int c = 0; c < d.vntData.size(); ++c) {
        for (int row = 0; row <= 3; ++row)
            printValue(c, row, T + float(row + 3) * h, h, false);
    }
    // Hands over to section 2, which takes its top from the print position when the whole sheet is
    // drawn.
    s.setCurrentY(d.sngPart2Top);
}

// ---------------------------------------------------------------------------
// Section 2: management comparisons, lines 5 to 7

void ComparisonSheet::Part2()
{
    TwipsSurface &s = *objSurface;
    ComparisonData &d = m_model.data();
    clearForRedraw(2);
    SetSectionColors(2);
    const float h = sngLineHeight, H = sngHeadLineHeight;
    // Must be read before the title is drawn, since that moves the print position.
    const float top = float(s.CurrentY());
    DrawSectionTitle(text(107), text(108), top, h);
    // The table starts 60 below the title block, so its place depends on the height of the title
    // and subtitle actually printed.
    const float B = float(s.CurrentY()) + 60;
    SaveClickArea(SheetLeft, top, 7.5f, B - top, coSection2Header);
    const float bottom = B + 2 * H + h;
    for (float y : {B, B + H, B + 2 * H, bottom})
        rule(y);
    d.sngPart3Top = bottom + 1.5f * h;
    s.Line(SheetLeft, B, SheetLeft, bottom);
    columnRules(B, bottom);
    SaveClickArea(SheetLeft, B, 7.5f, H, 6);
    SaveClickArea(SheetLeft, B + H, 7.5f, H, 7);
    SaveClickArea(SheetLeft, B + 2 * H, 7.5f, h, 8);
    DrawLineCaption(text(109), text(110), text(111), text(112), SheetLeft, B, LabelWidth, H);
    DrawLineCaption(text(113), text(114), text(115), text(112), SheetLeft, B + H, LabelWidth, H);
    printLabel(text(116), B + 2 * H, h);
    if (onPaper()) {
        rule(B + H);
        rule(B + 2 * H);
    }
    if (!grayed(2)) {
        DrawLineCells(4, B, H);
        DrawLineCells(5, B + H, H);
        DrawLineCells(6, B + 2 * H, h);
    }
    // DrawCell and the captions work in other colours, so the value colour is set only now, after
    // the last of them.
    s.setForeColor(lngValueColor);
    for (int c = 0; c < d.vntData.size(); ++c) {
        printValueAndTrend(c, 4, B, H);
        printValueAndTrend(c, 5, B + H, H);
        printValue(c, 6, B + 2 * H, h, false);
    }
    s.setCurrentY(d.sngPart3Top);
}

// ---------------------------------------------------------------------------
// Section 3: price comparisons, lines 8 to 23

void ComparisonSheet::Part3()
{
    TwipsSurface &s = *objSurface;
    ComparisonData &d = m_model.data();
    clearForRedraw(3);
    SetSectionColors(3);
    const float h = sngLineHeight, H = sngHeadLineHeight;
    const float top = float(s.CurrentY());
    DrawSectionTitle(text(117), text(118), top, h);
    const float B = float(s.CurrentY()) + 60;
    SaveClickArea(SheetLeft, top, 7.5f, B - top, coSection3Header);
    rule(B);
    rule(B + h);
    for (int k = 0; k <= 14; ++k)
        rule(B + h + H + float(k) * h);
    const float bottom = B + h + H + 14 * h;
    d.sngPart4Top = bottom + 1.5f * h;
    s.Line(SheetLeft, B, SheetLeft, bottom);
    columnRules(B, bottom);

    // Line n (10 to 23) starts at B + H + (n - 9) h.
    auto lineTop = [&](int line) { return line == 8 ? B : line == 9 ? B + h : B + H + float(line - 9) * h; };
    SaveClickArea(SheetLeft, B, 7.5f, h, 10);
    SaveClickArea(SheetLeft, B + h, 7.5f, H, 11);
    for (int line = 10; line <= 23; ++line)
        SaveClickArea(SheetLeft, lineTop(line), 7.5f, h, line + 2);

    // Lines 11 to 15 and 17 to 19 stand beside merged label cells.
    const float merged = 1.3f * ColumnWidth;
    const float indentX = merged + 0.1f;
    const float indentWidth = LabelWidth - merged - SheetLeft;
    printLabel(text(125), B, h);
    DrawLineCaption(text(126), QString(), text(127), text(128), SheetLeft, B + h, LabelWidth, H);
    printLabel(text(129), lineTop(10), h);
    for (int line = 11; line <= 23; ++line) {
        const int label = 130 + 2 * (line - 11);
        const bool indented = (line >= 11 && line <= 15) || (line >= 17 && line <= 19);
        DrawLineCaption(text(label), QString(), text(label + 1), QString(), indented ? indentX : SheetLeft,
                        lineTop(line), indented ? indentWidth : LabelWidth, h);
    }
    // Taken from the surface, not from the sheet data, so that the frames of the merged cells turn
    // grey with a grayed section.
    const qint32 border = s.ForeColor();
    mdlKDFMisc::DrawBox(SheetLeft, B + H + 2 * h, merged + SheetLeft, 5 * h, 0, white, border, true, true, s, 1);
    mdlKDFMisc::DrawBox(SheetLeft, B + H + 8 * h, merged + SheetLeft, 3 * h, 0, white, border, true, true, s, 1);
    // Three text lines in a box five rows high, so they begin one row below its top. Each
    // following line starts where PrintInCell left the print position.
    s.setCurrentY(B + H + 3 * h + 30);
    for (int id = 119; id <= 121; ++id)
        mdlKDFMisc::PrintInCell(text(id), merged + SheetLeft, h, SheetLeft, float(s.CurrentY()), s, 2, true, false);
    s.setCurrentY(B + H + 8 * h + 30);
    for (int id = 122; id <= 124; ++id)
        mdlKDFMisc::PrintInCell(text(id), merged + SheetLeft, h, SheetLeft, float(s.CurrentY()), s, 2, true, false);
    if (onPaper())
        rule(B + h + H);

    if (!grayed(3)) {
        DrawLineCells(7, B, h);
        DrawLineCells(8, B + h, H);
        for (int k = 2; k <= 15; ++k)
            DrawLineCells(k + 7, B + h + H + float(k - 2) * h, h);
    }
    s.setForeColor(lngValueColor);
    for (int c = 0; c < d.vntData.size(); ++c) {
        printValue(c, 7, B, h, false);
        printValue(c, 8, B + h, H, true);
        for (int k = 2; k <= 15; ++k) {
            const int row = k + 7;
            printValue(c, row, B + H + float(k - 1) * h, h, row >= 16 && row <= 18);
        }
    }
    s.setCurrentY(d.sngPart4Top);
}

// ---------------------------------------------------------------------------
// Section 4: other comparisons, lines 24 to 30

void ComparisonSheet::Part4()
{
    TwipsSurface &s = *objSurface;
    ComparisonData &d = m_model.data();
    clearForRedraw(4);
    SetSectionColors(4);
    const float h = sngLineHeight, H = sngHeadLineHeight;
    const float top = float(s.CurrentY());
    DrawSectionTitle(text(156), QString(), top, h);
    const float B = float(s.CurrentY()) + 60;
    SaveClickArea(SheetLeft, top, 7.5f, B - top, coSection4Header);
    rule(B);
    rule(B + h);
    rule(B + h + H);
    for (int k = 2; k <= 6; ++k)
        rule(B + H + float(k) * h);
    const float bottom = B + H + 6 * h;
    s.Line(SheetLeft, B, SheetLeft, bottom);
    columnRules(B, bottom);
    // Kept in device pixels, so the value does not depend on the surface's scale at the time it is
    // used.
    m_lastBottomPixels = s.toDevice(0, bottom).y();

    auto lineTop = [&](int line) { return line == 24 ? B : line == 25 ? B + h : B + H + float(line - 25) * h; };
    SaveClickArea(SheetLeft, B, 7.5f, h, 27);
    SaveClickArea(SheetLeft, B + h, 7.5f, H, 28);
    for (int line = 26; line <= 30; ++line)
        SaveClickArea(SheetLeft, lineTop(line), 7.5f, h, line + 3);

    printLabel(text(157), B, h);
    DrawLineCaption(text(158), text(159), QString(), QString(), SheetLeft, B + h, LabelWidth, H);
    DrawLineCaption(text(160), QString(), text(161), QString(), SheetLeft, lineTop(26), LabelWidth, h);
    // The user lines: the number in the section's colour, the chosen label
    // after it in the values' colour (a label wider than the cell is not
    // cut; the company cells drawn next cover what runs into them).
    const QString prefix27 = text(162), prefix28 = text(163);
    printLabel(prefix27, lineTop(27), h);
    printLabel(prefix28, lineTop(28), h);
    printLabel(text(164), lineTop(29), h);
    printLabel(text(165), lineTop(30), h);
    if (!onPaper())
        m_sheetHeight = float(s.CurrentY()) + 7 * h;
    else
        rule(B + h + H);
    const qint32 fore = s.ForeColor();
    s.setForeColor(lngValueColor);
    // The chosen label begins where the printed prefix ends, which holds only while the font is
    // the one the prefix was printed in.
    mdlKDFMisc::PrintInCell(d.strField27, LabelWidth, h, SheetLeft + float(s.TextWidth(prefix27)), lineTop(27), s, 0,
                            true, false);
    mdlKDFMisc::PrintInCell(d.strField28, LabelWidth, h, SheetLeft + float(s.TextWidth(prefix28)), lineTop(28), s, 0,
                            true, false);
    // DrawSectionTitle and the labels used the section's colour; it is put back so that the two
    // user labels alone differ from it.
    s.setForeColor(fore);

    if (!grayed(4)) {
        DrawLineCells(23, B, h);
        DrawLineCells(24, B + h, H);
        for (int k = 2; k <= 6; ++k)
            DrawLineCells(k + 23, B + h + H + float(k - 2) * h, h);
    }
    s.setForeColor(lngValueColor);
    for (int c = 0; c < d.vntData.size(); ++c) {
        printValue(c, 23, B, h, false);
        printValue(c, 24, B + h, H, false);
        for (int k = 2; k <= 6; ++k)
            printValue(c, k + 23, B + H + float(k - 1) * h, h, false);
    }
}

// ---------------------------------------------------------------------------
// The company header over section 1

void ComparisonSheet::DrawCompanyHeader()
{
    if (!objSurface)
        return;
    const ComparisonData &d = m_model.data();
    // Columns without a company keep a count of zero, so the vector can be indexed for all
    // columns.
    QVector<int> counts(ColumnCount, 0);
    for (int c = 0; c < ColumnCount && c < d.vntSelected.size(); ++c)
        counts[c] = CountSelected(d.vntSelected[c]);
    // The strict comparison keeps the leftmost of equal counts: 2, 5, 5, 0, 0 gives column 1. The
    // tie is settled in DrawCompanyTitles, which highlights every column with the leader's count.
    int leader = 0;
    for (int c = 0; c < ColumnCount; ++c) {
        if (counts[c] > counts[leader])
            leader = c;
    }
    // Section 4 was the last to set lngValueColor when the whole sheet is drawn and may have left
    // it grey. The header belongs to section 1 and takes its colours.
    SetSectionColors(1);
    objSurface->setForeColor(lngValueColor);
    DrawCompanyTitles(leader, counts);
}

void ComparisonSheet::DrawCompanyTitles(int leader, const QVector<int> &counts)
{
    TwipsSurface &s = *objSurface;
    const ComparisonData &d = m_model.data();
    const float h = sngLineHeight;
    const float T = float(intTopOffset);
    // Room for the blank that is put before and after each name line. It is measured before the
    // font is made smaller in the loop.
    const float fit = ColumnWidth - float(s.TextWidth(QStringLiteral("  ")));
    // Runs the same drawing on the sheet and, if there is one, on the strip. Size and colour are
    // copied each time because the loop changes the size on the sheet only; lines are measured on
    // the sheet, so both show the same breaks.
    auto both = [&](const std::function<void(TwipsSurface &)> &draw) {
        draw(s);
        if (objStrip) {
            objStrip->setFontSize(s.FontSize());
            objStrip->setForeColor(s.ForeColor());
            draw(*objStrip);
        }
    };
    for (int c = 0; c < d.vntData.size() && c < ColumnCount; ++c) {
        const float x = columnLeft(c);
        const QString name = d.text(c, NameIndex);
        // All columns that share the highest count are highlighted. Without any mark the highest
        // count is zero and no column leads, although leader is then 0.
        const bool lead = counts[leader] > 0 && counts[c] == counts[leader];
        both([&](TwipsSurface &on) { DrawCell(x, T, 3 * h, lead, on); });
        if (!name.trimmed().isEmpty() && counts[c] > 0) {
            both([&](TwipsSurface &on) {
                mdlKDFMisc::PrintInCell(QString::number(counts[c]), ColumnWidth, h, x, T + 2 * h, on, 2, true, false);
            });
        }
        // Names are printed one size smaller than the counts. The step back at the end of the loop
        // must stay paired with this one, or each further company would come out smaller than the
        // last.
        s.setFontSize(s.FontSize() - 1);
        const QString first = FitText(name, fit);
        const QString rest = name.mid(first.size());
        both([&](TwipsSurface &on) {
            mdlKDFMisc::PrintInCell(QLatin1Char(' ') + first + QLatin1Char(' '), ColumnWidth, h, x, T, on, 2, true,
                                    false);
        });
        // A name longer than the two lines ends its second with an ellipsis.
        QString second = FitText(rest, fit);
        if (!rest.mid(second.size()).trimmed().isEmpty())
            second = mdlKDFMisc::elideToWidth(s, rest.trimmed(), fit);
        both([&](TwipsSurface &on) {
            mdlKDFMisc::PrintInCell(QLatin1Char(' ') + second + QLatin1Char(' '), ColumnWidth, h, x, T + h, on, 2,
                                    true, false);
        });
        s.setFontSize(s.FontSize() + 1);
    }
    // Lies 10 above the strip's lower edge and so inside the header cells; drawn any earlier,
    // their fill would cover it.
    if (objStrip) {
        const float y = m_stripHeight - 10;
        objStrip->Line(SheetLeft, y, SheetRight, y, d.lngForeColor);
    }
}
