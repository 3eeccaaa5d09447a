/*
 * Draws the worksheet's grid with the same steps on screen and on paper, on the surface held in
 * the draw state. Column width and row height come from the band's edges and the surface height,
 * and the later positions are reckoned from them. Shading goes down first, then headings and
 * boxes, then figures with their click areas and circles, and last the column letters and most
 * heavy rules. At the end the drawing sets Y2, the mark area and the highlight areas, which follow
 * the layout just made.
 */
#include "DOLMBBands.h"

#include "DOLMBData.h"
#include "ReportDrawState.h"
#include "TwipsSurface.h"
#include "VB.h"
#include "mdlKDFMiscDraw.h"
#include "mdlKDFMiscNumbers.h"

#include <cmath>

using namespace dolmb;

// --- Header band ------------------------------------------------------------------------------

DOLMBSection0::DOLMBSection0()
    : ReportHeaderBand(ReportHeaderLook{QStringLiteral("D O L M    W o r k s h e e t   -   B"), 0.1, 0.75, 0.7, true, false})
{
}

// --- Grid band ----------------------------------------------------------------------------------

void DOLMBSection1::Draw(bool blnClearArea)
{
    if (!draw || !draw->surface)
        return;
    ReportDrawState &d = *draw;
    TwipsSurface &s = *d.surface;
    const bool printing = d.blnPrinter;
    // The share of a column's width at which its figures end. On screen a figure's cell starts
    // 0.04 of a column in and is 2 * 0.96 - 1 = 0.92 wide, so it ends at 0.96; on paper it runs
    // from 0.1 to 0.9.
    const double f = printing ? 0.9 : 0.96;
    // This clears down to the MarkSectionY2 left by the previous drawing, so it must come before
    // the new layout overwrites that value.
    if (blnClearArea)
        d.ClearSectionArea(X1, Y1, X2, MarkSectionY2);
    const int drawWidth = s.DrawWidth();
    const FontSpec base = d.SmallFont;
    s.setFont(base);
    s.setFillStyle(1);
    const double t = d.TabWidth;
    const double c = (X2 - X1 - t) / 13.0;
    // The row height depends on the text height, so the base font must be set before this line.
    // The grid and its letters take 20 of the 22 rows, and the rest stays free below.
    const double r = (s.ScaleHeight() - 1.5 * s.TextHeight(QStringLiteral("A")) - Y1) / 22.0;
    const double x0 = X1 + t / 2.0;
    const double y0 = Y1 + r / 10.0;
    // Positions are counted in columns and rows from the grid's corner. Fractions are allowed:
    // y(2.05) lies just below the top of the third row.
    auto x = [&](double k) { return x0 + k * c; };
    auto y = [&](double m) { return y0 + m * r; };
    const qint32 fore = d.GetColor(idForeColor, Enabled);
    s.setForeColor(fore);
    FontSpec headingFont = base;
    if (!printing)
        headingFont.size -= 3;
    s.setFont(headingFont);

    // The shading covers two blocks of four rows. It is filled before any box or figure is drawn,
    // since it would otherwise cover them.
    for (int top : {7, 15})
        s.Line(x(0), y(top), x(13), y(top + 4), d.GetColor(idGridShadeColor, Enabled), LineBox::BoxFilled);

    auto box = [&](double k1, double m1, double k2, double m2) { s.Line(x(k1), y(m1), x(k2), y(m2), fore, LineBox::Box); };
    // A heading keeps as clear of its box's sides as the values keep of
    // their cell's, and within its row: one that does not fit is set
    // smaller.
    const float margin = float((1 - f) * c);
    auto heading = [&](int id, const char *fallback) { return d.LoadString(id, QString::fromLatin1(fallback)); };
    auto centred = [&](int id, const char *fallback, double k, double columns, double m) {
        mdlKDFMisc::PrintCaptionInCell(heading(id, fallback), float(columns * c), float(r), float(x(k)), float(y(m)), s,
                                       2, margin);
    };
    box(10, 0, 12, 1);
    centred(10, "% PAYOUT", 10, 2, 0);
    box(2, 1, 4, 2);
    centred(11, "PRICE RANGE", 2, 2, 1);
    box(4, 1, 6, 2);
    centred(12, "P/E RATIO", 4, 2, 1);
    box(6, 1, 9, 2);
    centred(13, "5 YEAR AVERAGE P/E RATIO", 6, 3, 1);
    const struct
    {
        int id;
        const char *text;
        int column;
    } lowers[] = {{14, "YEAR", 0}, {15, "EPS", 1}, {16, "HIGH", 2}, {17, "LOW", 3}, {18, "HIGH", 4},
                  {19, "LOW", 5},  {20, "HIGH", 6}, {21, "AVG", 7}, {22, "LOW", 8}};
    for (const auto &l : lowers) {
        box(l.column, 2, l.column + 1, 3);
        centred(l.id, l.text, l.column, 1, 2);
    }
    // These headings have no lower heading of their own, so each box spans rows 1 and 2 and holds
    // two stacked lines.
    const struct
    {
        int id1;
        const char *text1;
        int id2;
        const char *text2;
        int column;
    } twoLines[] = {{23, "DIV /", 24, "SHARE", 9}, {25, "THIS", 26, "YEAR", 10}, {27, "5 YEAR", 28, "AVERAGE", 11},
                    {29, "% HIGH", 30, "YIELD", 12}};
    for (const auto &l : twoLines) {
        box(l.column, 1, l.column + 1, 3);
        // Two lines 0.6 of a row apart, or a line's height where the font
        // is taller, kept clear of each other and of the box's rules.
        mdlKDFMisc::PrintStackedCaption({heading(l.id1, l.text1), heading(l.id2, l.text2)}, float(c),
                                        float(x(l.column)), float(y(2.05)), float(0.6 * r), float(y(1.04)),
                                        float(y(2.96)), s, margin);
    }

    s.setFont(base);
    // Rows 0 to 2 belong to the headings, so the boxes run from y(3) to y(19). The figures below
    // fill the first 15 of these 16 rows.
    for (int i = 1; i <= 16; ++i)
        for (int j = 1; j <= 13; ++j)
            box(j - 1, i + 2, j, i + 3);
    // Half-even rounding matters on screen: a width of 1 gives 2.5 and becomes 2, while a width of
    // 2 gives 3.5 and becomes 4.
    const int thick = printing ? drawWidth + 5 : int(vb::roundHalfEven(drawWidth + 1.5));
    // The normal width is put back after each heavy rule, so that whatever is drawn next keeps its
    // thin lines.
    auto rule = [&](double xa, double ya, double xb, double yb) {
        s.setDrawWidth(thick);
        s.Line(xa, ya, xb, yb, fore);
        s.setDrawWidth(drawWidth);
    };
    rule(x(0), y(19), x(13), y(19));

    s.setForeColor(d.GetColor(idDataColor, Enabled));
    FontSpec values = base;
    if (printing)
        values.size += 1;
    s.setFont(values);
    // The figures' lines are no taller than the rows, so that a figure never
    // reaches the one above or below it.
    mdlKDFMisc::shrinkToHeight(s, r);
    // One format per column, A to M, with sections for positive, negative and zero. The zero
    // section is blank, so a year without a figure shows an empty cell instead of 0.
    static const char *const formats[] = {
        "0;-0 ;   ;  ",          "#,##0.00;-#,##0.00 ;   ;  ", "#,##0.00;-#,##0.00 ;   ;  ",
        "#,##0.00;-#,##0.00 ;   ;  ", "#,##0.0;-#,##0.0 ;   ;  ", "#,##0.0;-#,##0.0 ;   ;  ",
        "#,##0.0;-#,##0.0 ;   ;  ", "#,##0.0;-#,##0.0 ;   ;  ", "#,##0.0;-#,##0.0 ;   ;  ",
        "#,##0.00;-#,##0.00 ;   ;  ", "0.0%;-0.0% ;   ;  ", "0.0%;-0.0% ;   ;  ", "0.0%;-0.0% ;   ;  "};
    // Offset 0 of each block is skipped: that oldest year has no row in the grid and serves only
    // the averages. Column E in the last row is 180 + 15 = 195.
    for (int i = 1; i <= 15; ++i) {
        for (int j = 0; j < 13; ++j) {
            const int id = columnFirst(j) + i;
            const ReportValue value = d.value(id);
            QString text;
            // Only the high and low prices, columns C and D, can be shown as fractions.
            if (d.blnShowFractions && (j == 2 || j == 3))
                text = mdlKDFMisc::FormatFractionPrice(value.toText(), false) + QStringLiteral("  ");
            else
                text = FormatReportValue(value, QString::fromLatin1(formats[j])) + QStringLiteral("  ");
            // Right-aligned short of the cell's right line, and as far clear
            // of its left one.
            mdlKDFMisc::PrintFigureInCell(text, float((2 * f - 1) * c), float(r), float(x(j) + (1 - f) * c),
                                          float(y(i + 2)), s, 1, false);
            // The click area takes the whole cell, not just the text, so an empty cell can be
            // pointed at as well.
            d.SaveClickObject(float(x(j)), float(y(i + 2)), float(c), float(r), value, id, !Enabled);
            if (d.IsDataCircled(id))
                d.DrawCircle(id, Enabled);
        }
    }

    s.setForeColor(fore);
    s.setFontBold(false);
    s.setFontItalic(false);
    // Heavy rules separate the groups of columns. Those at 10 and 12 start one row higher because
    // they also enclose the "% PAYOUT" box in row 0.
    for (int k = 0; k <= 12; ++k) {
        if (k == 2 || k == 4 || k == 6 || k == 9)
            rule(x(k), y(1), x(k), y(19));
        else if (k == 10 || k == 12)
            rule(x(k), y(0), x(k), y(19));
        mdlKDFMisc::PrintInCell(QString(QChar(u'A' + k)), float(c), float(r), float(x(k)), float(y(19)), s, 2, false,
                                false);
    }

    Y2 = float(y(20));
    MarkSectionY1 = float(Y1 - r / 2);
    MarkSectionY2 = float(Y2 - r / 2);
    MarkSectionX1 = X1;
    MarkSectionX2 = X2;
    // Each area reaches 0.05 of a column past its group on both sides, so its outline clears the
    // heavy rules. The fourth starts at Y1 because its heading sits in the top row.
    setHighlight(1, makeHighlight(float(x(1.95)), float(Y1 + r), float(x(4.05)), Y2));
    setHighlight(2, makeHighlight(float(x(3.95)), float(Y1 + r), float(x(6.05)), Y2));
    setHighlight(3, makeHighlight(float(x(5.95)), float(Y1 + r), float(x(9.05)), Y2));
    setHighlight(4, makeHighlight(float(x(9.95)), Y1, float(x(12.05)), Y2));
    setHighlight(5, makeHighlight(float(x(11.95)), float(Y1 + r), float(x(13.05)), Y2));
}
