/*
 * Draws two bands of a report, on paper or on screen: a header with logo, titles and date, and a
 * table that gives a company three text lines under lettered columns. Both work through a shared
 * draw state, which supplies the surface, fonts, colours and circled items and takes the click
 * areas. The table first settles its width unit and line height, then draws a frame and fills it
 * row by row, opening a new page on paper when one is full. Both bands end by storing their lower
 * edge, mark range and highlights; the next drawing clears down to the stored mark before it lays
 * out anew.
 */
#include "DOLMReportBands.h"

#include "DOLMReportCells.h"
#include "ReportDrawState.h"
#include "TwipsSurface.h"
#include "VB.h"
#include "ZRDClock.h"
#include "mdlKDFMiscDraw.h"

#include <algorithm>
#include <cmath>

namespace dolmreport {

namespace {

// Also the value of m_shade that means a group of lines without shading.
constexpr qint32 paperWhite = 0xFFFFFF;

} // namespace

// Text that fits goes out in one call with the caller's newLine and clip. Longer text is broken at
// blanks, or between characters when it has none; newLine is then ignored and clip limits the
// number of lines.
void PrintWrappedInCell(const QString &text, float width, float height, float left, float top,
                        TwipsSurface &surface, int alignment, bool newLine, bool clip)
{
    if (surface.TextWidth(text) <= width) {
        mdlKDFMisc::PrintInCell(text, width, height, left, top, surface, alignment, newLine, clip);
        return;
    }
    QString line, rest = text;
    float y = top;
    const float step = float(surface.TextHeight(QStringLiteral("A")));
    // Prints the line gathered so far and moves down; false when the next
    // line would start at or below the cell's bottom.
    auto flush = [&]() {
        mdlKDFMisc::PrintInCell(line, width, height, left, y, surface, alignment, false, false);
        line.clear();
        y += step;
        // With a height of 400 and a step of 180, lines start 0, 180 and 360 below top; the next
        // would start at 540, so the rest of the text is dropped. Without clip it runs on.
        return !(clip && y >= top + height);
    };
    if (rest.contains(QLatin1Char(' '))) {
        qsizetype p = rest.indexOf(QLatin1Char(' ')) + 1;
        while (!rest.isEmpty()) {
            if (surface.TextWidth(line) + surface.TextWidth(rest.left(p)) >= width) {
                if (!flush())
                    return;
            }
            line += rest.left(p);
            rest.remove(0, p);
            const qsizetype blank = rest.indexOf(QLatin1Char(' '));
            // The blank stays with the word before it. The last word has none, so p points past
            // the end of rest, which QString::left and remove take as all of it.
            p = blank >= 0 ? blank + 1 : rest.size() + 1;
        }
    } else {
        while (!rest.isEmpty()) {
            // The character is taken before the width is measured, so rest shrinks on every pass
            // and the loop ends even if one character is wider than the cell.
            line += rest.at(0);
            rest.remove(0, 1);
            if (surface.TextWidth(line) >= width) {
                if (!flush())
                    return;
            }
        }
    }
    if (!line.isEmpty())
        mdlKDFMisc::PrintInCell(line, width, height, left, y, surface, alignment, false, false);
}

// --- Header band ----------------------------------------------------------------------

void DOLMReportSection0::Draw(bool blnClearArea)
{
    if (!draw || !draw->surface)
        return;
    TwipsSurface &s = *draw->surface;
    const bool paper = draw->blnPrinter;
    // Zero stands for a right edge not yet set: the band then takes the surface's width.
    if (X2 == 0)
        X2 = float(s.ScaleWidth());
    // MarkSectionY2 still holds the value of the last drawing here; it is renewed at the end.
    if (blnClearArea)
        draw->ClearSectionArea(X1, Y1, X2, MarkSectionY2);

    s.setFont(draw->TitleFont);
    s.setForeColor(draw->GetColor(idForeColor, Enabled));
    const float th = float(s.TextHeight(QStringLiteral("A")));
    const float tab = float(draw->TabWidth);
    // The heights follow from the title font. With Y1 = 0 and th = 200, base is 1400 on paper and
    // 1000 on screen, the date stands at 910 or 650, and Y2 becomes 1260 or 900.
    const float base = Y1 + (paper ? 7 : 5) * th;
    const float xf = X1 + (X2 - X1) / 5;
    const float xt = xf + 10 * tab;
    const float yd = 0.65f * base;
    const float w = xf - X1 - tab / 4;
    const float h = base - Y1;

    if (!draw->imgLogo.isNull()) {
        s.PaintPicture(draw->imgLogo, X1 + tab / 4 + 0.1f * w, Y1 + 0.0025f * h, paper ? 0.65f * w : w / 2,
                       paper ? 0.75f * h : 0.8f * h);
    }

    FontSpec mark = draw->TitleFont;
    mark.bold = mark.italic = true;
    mark.size = draw->TitleFont.size + (paper ? 20 : 14);
    s.setFont(mark);
    const QString dolm = draw->LoadString(3, QStringLiteral("DOLM"));
    // Measured with two extra blanks, so the text ends just short of xt, where the titles begin.
    s.setCurrentX(xt - s.TextWidth(dolm + QStringLiteral("  ")));
    s.setCurrentY(0.2 * base);
    s.Print(dolm, true);

    FontSpec titles = mark;
    titles.size = draw->TitleFont.size + (paper ? 14 : 6);
    s.setFont(titles);
    s.setCurrentX(xt);
    s.setCurrentY(0.05 * s.TextHeight(QStringLiteral("A")));
    s.Print(draw->LoadString(5, QStringLiteral("Dolmaris")), true);
    s.setCurrentX(xt);
    s.Print(draw->LoadString(6, QStringLiteral("Review Technique")), true);

    FontSpec dateFont = draw->LargeFont;
    if (!paper)
        dateFont.size -= 2;
    dateFont.name = QStringLiteral("Times New Roman");
    dateFont.bold = false;
    s.setCurrentX(xt);
    s.setFont(dateFont);
    s.setForeColor(draw->TitleColor);
    s.setCurrentY(yd);
    s.Print(draw->LoadString(4, QStringLiteral("Date")) + QStringLiteral("  "), false);
    // Printing without a new line leaves CurrentX behind the label, and the rule under the date
    // starts there.
    const float xd = float(s.CurrentX());

    FontSpec dataFont = draw->SmallFont;
    dataFont.size = dateFont.size;
    s.setFont(dataFont);
    s.setForeColor(draw->DataColor);
    s.setCurrentY(yd - 0.1 * th);
    s.Print(QStringLiteral("  ") + vb::formatDate(ZRDClock::now(), QStringLiteral("mmm dd, yyyy")) + QStringLiteral("    ")
                + Title,
            false);

    s.Line(xd, yd + 0.7 * th, 0.75 * X2, yd + 0.7 * th, draw->GetColor(idForeColor, Enabled));

    Y2 = 0.9f * base;
    MarkSectionY1 = 0;
    MarkSectionY2 = Y2 - 0.5f * th;
    setHighlight(0, makeHighlight(0, 0, X2, Y2));
}

// --- Table band -------------------------------------------------------------------------

void DOLMReportSection1::setTableFont(TwipsSurface &s)
{
    // m_fontFactor must be set before this call. Draw sets it to 1, measures, and calls again if
    // the font has to shrink.
    FontSpec f = draw->SmallFont;
    if (!draw->blnPrinter)
        f.size -= 1;
    f.size *= m_fontFactor;
    s.setFont(f);
}

// Works from the origin and unit kept by the last Draw, so after a change of width the positions
// are right again once the band has been redrawn. The list is empty while there is no positive
// unit.
QVector<float> DOLMReportSection1::columnLines() const
{
    QVector<float> lines;
    if (m_u > 0) {
        for (double p : separatorPositions())
            lines << float(m_x0 + p * m_u);
    }
    return lines;
}

void DOLMReportSection1::DrawColumnHeadings(TwipsSurface &s, float x0, float t, float u, float h)
{
    // Four heading lines stand 0.65 line heights apart: a font taller than
    // that would run them into each other, so it is made smaller to fit.
    const double keptSize = s.FontSize();
    const double textHeight = s.TextHeight(QStringLiteral("A"));
    // With h = 200 the limit is 128, so text 160 high is set at 0.8 of its size.
    if (textHeight > 0.64 * h && textHeight > 0)
        s.setFontSize(keptSize * 0.64 * h / textHeight);
    for (const HeadingSpec &head : headingTable()) {
        // An id of 0 marks a fixed text that is not looked up.
        const QString text = head.id ? draw->LoadString(head.id, QString::fromLatin1(head.text))
                                     : QString::fromLatin1(head.text);
        mdlKDFMisc::PrintInCell(text, float(head.width * u), h, float(x0 + head.left * u), float(t + head.top * h), s,
                                2, true, false);
    }
    const qint32 line = draw->GetColor(idForeColor, Enabled);
    s.Line(x0, t, x0 + 25 * u, t, line);
    s.Line(x0, t + 3 * h, x0 + 25 * u, t + 3 * h, line);
    for (double p : separatorPositions())
        s.Line(x0 + p * u, t, x0 + p * u, t + 3 * h, line);
    // These two rules split the headings over units 6 to 16 and 19 to 22 into an upper and a lower
    // level.
    s.Line(x0 + 6 * u, t + 1.45 * h, x0 + 16 * u, t + 1.45 * h, line);
    s.Line(x0 + 19 * u, t + 1.45 * h, x0 + 22 * u, t + 1.45 * h, line);
    // The column letters are drawn next and need the table's size again.
    s.setFontSize(keptSize);
}

void DOLMReportSection1::DrawColumnLetters(TwipsSurface &s, float x0, float t, float u, float h)
{
    // y1 is also the bottom of the grid, so the letters fill the line below it.
    const float y1 = t + (intTableLines + 2) * h;
    const float y2 = t + (intTableLines + 3) * h;
    const qint32 line = draw->GetColor(idForeColor, Enabled);
    for (const LetterSpec &letter : letterTable()) {
        const double left = x0 + letter.cellLeft * u, right = x0 + letter.cellRight * u;
        // The fill goes first, as it would cover the frame and the letter.
        s.Line(left, y1, right, y2, paperWhite, LineBox::BoxFilled);
        s.Line(left, y1, right, y2, line, LineBox::Box);
        mdlKDFMisc::PrintInCell(QStringLiteral("  ") + QString::fromLatin1(letter.letter),
                                float((letter.textRight - letter.textLeft) * u), h, float(x0 + letter.textLeft * u), y1,
                                s, 2, true, false);
    }
}

void DOLMReportSection1::DrawGrid(TwipsSurface &s, float x0, float u, float top, float bottom)
{
    const int lines = intTableLines;
    if (lines <= 0)
        return;
    const qint32 line = draw->GetColor(idForeColor, Enabled);
    auto y = [&](int j) { return top + double(j) / lines * (bottom - top); };
    for (int j = 0; j <= lines; j += 3) {
        // The shade flips at each group of three lines. Draw starts it at white, so the first
        // group is shaded. 39 lines give 14 flips and 45 give 16, both even, so later pages start
        // shaded too. The last pass draws just the closing line.
        m_shade = m_shade == paperWhite ? draw->GridShadeColor : paperWhite;
        if (m_shade != paperWhite && j < lines)
            s.Line(x0, y(j), x0 + 25 * u, y(j + 3), m_shade, LineBox::BoxFilled);
        s.Line(x0, y(j), x0 + 25 * u, y(j), line);
    }
    // Drawn after the fills, which would hide them.
    for (double p : separatorPositions())
        s.Line(x0 + p * u, top, x0 + p * u, bottom, line);
}

// Leaves the surface in 6 point type, so the caller has to set the table font again.
void DOLMReportSection1::DrawFooter(TwipsSurface &s)
{
    FontSpec f;
    f.name = QStringLiteral("Arial");
    f.italic = f.bold = true;
    f.size = 8;
    s.setFont(f);
    const double lineY = s.ScaleHeight() - s.TextHeight(QStringLiteral("A"));
    s.setCurrentY(lineY);
    s.setCurrentX(288);
    s.Print(draw->LoadString(2, QStringLiteral("TARN Tessel")), false);
    // The notice ends 288 twips before the right edge, on the product name's
    // line, so that it stays on the page.
    f.italic = f.bold = false;
    f.size = 6;
    s.setFont(f);
    const QString notice = draw->LoadString(1, QStringLiteral("\u00A9 TARN Tessel"));
    // Measured after setFont, because the width depends on the font. 288 twips are a fifth of an
    // inch.
    s.setCurrentX(s.ScaleWidth() - s.TextWidth(notice) - 288);
    s.setCurrentY(lineY + s.TextHeight(QStringLiteral("A")) * 0.3);
    s.Print(notice, false);
}

void DOLMReportSection1::DrawPageNumber(TwipsSurface &s, int page, float h)
{
    const QString text = QStringLiteral("Page: ") + QString::number(page);
    // The four blanks are measured but not printed; they form the right margin.
    s.setCurrentX(s.ScaleWidth() - s.TextWidth(text + QStringLiteral("    ")));
    s.setCurrentY(s.ScaleHeight() - 1.1 * h);
    s.Print(text, false);
}

// Draws one company's three text lines and saves the click areas of its cells. r goes into the
// item ids, so it must be the index in the whole list, not the place on the page.
void DOLMReportSection1::DrawRow(TwipsSurface &s, const DOLMReportData &row, int r, float x0, float y, float u,
                                 float h, float a)
{
    // Entry 0 is filler: the text lines of a slot are counted from 1.
    const float textTop[4] = {0, y, y + 0.9f * h, y + 1.8f * h};
    const float hitTop[4] = {0, y + 0.2f * h, y + 1.15f * h, y + 2.2f * h};
    auto finish = [&](int cell, float left, float top, float width, float height, const QString &text) {
        // DrawCircle is given the id alone, so the area is saved before it.
        draw->SaveClickObject(left, top, width, height, ReportValue::fromText(text), itemId(r, cell), true);
        if (draw->IsDataCircled(itemId(r, cell)))
            draw->DrawCircle(itemId(r, cell), Enabled);
    };

    // The name, wrapped over two lines of the slot.
    PrintWrappedInCell(row.strColumnC1, 3.5f * u - 2 * a, 2 * h, x0 + a, y - 0.5f * h, s, 0, false, true);
    finish(cloColumnC1, x0 + a, y + 0.2f * h, 2.9f * u, 2.5f * h, row.strColumnC1);
    X3 = x0 + a + 3.4f * u;

    // Where the last figure of each line ends: a right-aligned figure keeps
    // clear of it and of the column line before its box, a figure too wide
    // for that room ("1,227.80" in a narrow column) is set smaller to fit.
    const float gap = 0.06f * u;
    float lineEnd[4] = {x0, x0, x0, x0};
    const double tableSize = s.FontSize();
    for (const CellSpec &cell : cellTable()) {
        // A cell without text gets no click area and no circle, and leaves its room to the next
        // figure on the line.
        const std::optional<QString> text = cellText(row, cell.id);
        if (!text)
            continue;
        const double boxUnits = cell.id == cloColumnE1 || cell.id == cloColumnE2 ? 1.5 : 1.0;
        const float boxWidth = float(boxUnits) * u;
        const float boxLeft = x0 + float(cell.textLeft) * u;
        float room = boxWidth - gap;
        if (cell.align == 1) {
            const float column = x0 + float(separatorBefore(cell.textLeft + boxUnits)) * u;
            // With u = 400 the gap is 24. A box from 4000 to 4400 with a column line at 4000 has
            // room for 376; if an earlier figure on the line ends at 4100, 276 remain.
            room = boxLeft + boxWidth - std::max(lineEnd[cell.line], column) - gap;
        }
        mdlKDFMisc::shrinkToFit(s, *text, room, 0);
        mdlKDFMisc::PrintInCell(*text, boxWidth, h, boxLeft, textTop[cell.line], s, cell.align, false, false);
        lineEnd[cell.line] = cell.align == 1 ? boxLeft + boxWidth : boxLeft + float(s.TextWidth(*text));
        float left, width;
        // With a hitWidth of 0, hitLeft gives the right edge, and the area reaches left from it by
        // 1.25 times the text's width. Otherwise hitLeft gives the left edge.
        if (cell.hitWidth == 0) {
            width = 1.25f * float(s.TextWidth(*text));
            left = x0 + a + float(cell.hitLeft) * u - width;
        } else {
            left = (cell.id == cloColumnE1 || cell.id == cloColumnE2 ? x0 + 1.5f * a : x0 + a) + float(cell.hitLeft) * u;
            width = float(cell.hitWidth) * u;
        }
        finish(cell.id, left, hitTop[cell.line], width, 0.7f * h, *text);
        // Put back after the text has been measured for its click area. Without this, one figure
        // set smaller would shrink those after it.
        s.setFontSize(tableSize);
    }
}

void DOLMReportSection1::Draw(bool blnClearArea)
{
    // With no rows nothing is drawn, and the bounds of the last drawing stay.
    if (!draw || !draw->surface || !vntDOLMReportData || vntDOLMReportData->isEmpty())
        return;
    TwipsSurface &s = *draw->surface;
    const QVector<DOLMReportData> &rows = *vntDOLMReportData;
    const bool paper = draw->blnPrinter;
    const bool single = rows.size() == 1;
    int page = 0;
    m_shade = paperWhite;
    // Later pages move Y1 to the top of the sheet, so the caller's value is kept and put back
    // after the rows.
    const float callerY1 = Y1;
    Y3 = 0;
    // Paper starts with a grid for 13 companies, 39 lines, however few there are; the screen gets
    // three lines per company.
    intTableLines = paper ? 39 : 3 * int(rows.size());
    if (blnClearArea)
        draw->ClearSectionArea(X1, Y1, X2, MarkSectionY2);

    m_fontFactor = 1;
    setTableFont(s);
    const float tab = float(draw->TabWidth);
    // The table is 25 units wide. A band of 10250 with a tab of 250 gives 10000 / 25 * 0.992 =
    // 396.8.
    const float u = (X2 - X1 - tab) / 25 * 0.992f;
    // The estimate's method ("Gr = 12.5%") must stay inside its column and
    // a figure inside its unit: a wider font is made smaller to fit.
    {
        const double wide = s.TextWidth(QStringLiteral("Gr = 00.0%"));
        if (wide > 1.4 * u && wide > 0) {
            // At u = 400 the limit is 560, so a sample 700 wide gives a factor of 0.8.
            m_fontFactor = 1.4 * u / wide;
            setTableFont(s);
        }
    }
    // The page's own height: on paper the printable area, so that the
    // footer and the page number stay on the sheet.
    float h = float((s.ScaleHeight() - 1.3 * s.TextHeight(QStringLiteral("A")) - Y1) / (intTableLines + 6));
    // A surface too low for the table gives zero or less; written this way, the test catches NaN
    // as well.
    if (!(h > 0))
        h = float(s.TextHeight(QStringLiteral("A")));
    s.setForeColor(draw->GetColor(idForeColor, Enabled));
    s.setFontBold(false);
    s.setFontItalic(false);
    const float x0 = X1 + tab / 4;
    m_x0 = x0;
    m_u = u;
    float t = Y1 + 0.1f * h;
    const float a = float(s.TextWidth(QStringLiteral("A")));
    float y = 0, bodyTop = 0, bodyBottom = 0;

    for (int r = 0; r < rows.size(); ++r) {
        // A page frame for the first row and, on paper, after 13 rows and
        // then every 15 rows, so that no company falls off the last page.
        if (r == 0 || (paper && r >= 13 && (r - 13) % 15 == 0)) {
            ++page;
            if (paper && page > 1) {
                s.NewPage();
                // No header is drawn on later pages, so the table starts near the top and holds 45
                // lines; h stays as worked out for the first page.
                Y1 = float(s.ScaleTop());
                t = Y1 + 1.5f * h;
                intTableLines = 45;
            }
            y = t + 0.25f * h;
            s.setForeColor(draw->GetColor(idForeColor, true));
            DrawColumnHeadings(s, x0, t, u, h);
            DrawColumnLetters(s, x0, t, u, h);
            if (paper && r == 0)
                DrawFooter(s);
            // DrawFooter has changed the font.
            setTableFont(s);
            s.setForeColor(draw->GetColor(idForeColor, true));
            bodyTop = t + 3 * h;
            bodyBottom = t + (intTableLines + 2) * h;
            if (paper && page >= 2)
                DrawPageNumber(s, page, h);
            if (!paper && Y3 == 0)
                Y3 = t + 3 * h;
            DrawGrid(s, x0, u, bodyTop, bodyBottom);
        }
        s.setForeColor(draw->GetColor(idDataColor, true));
        // A slot is three of the grid's lines, not 3 * h: the body is intTableLines - 1 line
        // heights tall, so with 39 lines a slot is about 2.92 * h.
        y += 3 * (bodyBottom - bodyTop) / intTableLines;
        if (!paper && single) {
            // A single company on screen gets tighter lines. h stays reduced after the loop, so
            // Y2, the marks and the highlights below are worked out from the smaller value.
            h *= 0.7f;
            y += h;
        }
        DrawRow(s, rows[r], r, x0, y, u, h, a);
    }

    Y1 = callerY1;
    s.setFontBold(false);
    s.setFontItalic(false);
    Y2 = t + (intTableLines + 4) * h;
    MarkSectionY1 = Y1 - 0.5f * h;
    MarkSectionY2 = Y2 - 0.5f * h;
    m_h = h;
    // Makes up for the reduced h. On screen, with h cut from 100 to 70, the highlights run from Y1
    // + 315 to Y1 + 521, close to the body at Y1 + 310 to Y1 + 510.
    const float shift = single ? 1.3f * h : 0;
    const QVector<HighlightSpan> spans(highlightSpans().begin(), highlightSpans().end());
    for (int i = 0; i < spans.size(); ++i)
        setHighlight(i + 1, makeHighlight(float(x0 + spans[i].left * u), Y1 + 3.2f * h + shift,
                                          float(x0 + spans[i].right * u), Y2 - h + shift));
}

} // namespace dolmreport
