/*
 * Draws worksheet A's grid and sets the title and proportions of its header band. The grid's Draw
 * divides the band into 18 column widths and 42 line heights and places everything through the
 * helpers x and y, which take column and line numbers, fractions included. It paints from back to
 * front: shading, headings, cell outlines, figures, then the column letters and heavy group rules.
 * Along the way it registers a click area for each cell, sets the highlight areas and updates the
 * band's edges, which the next Draw uses when it clears.
 */
#include "DOLMABands.h"

#include "DOLMAData.h"
#include "ReportDrawState.h"
#include "TwipsSurface.h"
#include "VB.h"
#include "mdlKDFMiscDraw.h"

#include <cmath>

using namespace dolma;

namespace {

// The sections apply to positive, negative and zero numbers in that order. The zero section is
// only blanks, so a cell without data prints as empty.
const QString Amount2 = QStringLiteral("#,##0.00;-#,##0.00 ;   ;  ");
const QString Amount1 = QStringLiteral("#,##0.0;-#,##0.0 ;   ;  ");
const QString Percent = QStringLiteral("0.0%;-0.0% ;   ;  ");

// The base column of each change column (0 for the others).
int changeBase(int column)
{
    switch (column) {
    case 2: return cloPart1bc0;
    case 5: return cloPart1e0;
    case 7: return cloPart1h0;
    case 15: return cloPart1kl0;
    case 16: return cloPart1m0;
    case 17: return cloPart1o0;
    default: return 0;
    }
}

int thickRule(int drawWidth, bool printing)
{
    // The heavier line needs more extra width on paper: a pen of 1 becomes 6 there.
    return printing ? drawWidth + 5 : int(vb::roundHalfEven(drawWidth + 1.5));
}

} // namespace

// --- Header band ---------------------------------------------------------------------------

DOLMASection0::DOLMASection0()
    : ReportHeaderBand(ReportHeaderLook{QStringLiteral("D O L M    W o r k s h e e t   -   A"), 0.06, 0.5, 0.6, false, true})
{
}

// --- Grid band -------------------------------------------------------------------------------

QString DOLMASection1::cellPattern(const ReportDrawState &d, int column, int row)
{
    switch (column) {
    case 0: return QStringLiteral("MM/YY");
    case 1: case 9: return Amount2;
    case 3: case 6: case 10: case 12: case 13: return Amount1;
    case 4: case 8: case 11: case 14: return Percent;
    default: break;
    }
    // The change columns hold 0 both for "unchanged" and for "cannot be computed", so the two base
    // figures decide which one it is. Rows 0 to 3 have no quarter a year earlier to compare with.
    const int base = changeBase(column);
    if (base && row >= 4) {
        const auto value = d.value(columnFirst(column) + row).toNumber();
        const auto now = d.value(base + row).toNumber();
        const auto before = d.value(base + row - 4).toNumber();
        // Earnings of 0.50 now and 0.50 four rows earlier are a real zero change. This pattern has
        // no zero section, so the 0 falls to the first one and prints as 0.0%.
        if (value && *value == 0 && now && *now != 0 && before && *now == *before)
            return QStringLiteral("0.0%;-0.0%");
    }
    return Percent;
}

void DOLMASection1::Draw(bool blnClearArea)
{
    if (!draw || !draw->surface)
        return;
    ReportDrawState &d = *draw;
    TwipsSurface &s = *d.surface;
    const bool printing = d.blnPrinter;
    // The share of a cell's width at which a figure ends. On paper 0.9 leaves 0.1 free on either
    // side and 0.8 for the figure (2 x 0.9 - 1); on screen the shares are 0.04 and 0.92.
    const double valueWidth = printing ? 0.9 : 0.96;
    if (blnClearArea)
        d.ClearSectionArea(X1, Y1, X2, MarkSectionY2);

    const int drawWidth = s.DrawWidth();
    const FontSpec base = d.SmallFont;
    s.setFont(base);
    s.setFillStyle(1);
    const double tab = d.TabWidth;
    const double w = (X2 - X1 - tab) / 18.0;
    const double x0 = X1 + tab / 2.0;
    // Three heading lines, 36 quarters and the letter line take 40 of the 42 parts; the rest is
    // spare, together with one and a half text lines kept free at the bottom.
    const double h = (s.ScaleHeight() - 1.5 * s.TextHeight(QStringLiteral("A")) - Y1) / 42.0;
    const double y0 = Y1 + 0.1 * h;
    auto x = [&](double c) { return x0 + c * w; };
    auto y = [&](double line) { return y0 + line * h; };
    const qint32 fore = d.GetColor(idForeColor, Enabled);
    s.setForeColor(fore);

    // Shading of the second, fourth, sixth and eighth year.
    for (int top : {7, 15, 23, 31})
        s.Line(x(0), y(top), x(18), y(top + 4), d.GetColor(idGridShadeColor, Enabled), LineBox::BoxFilled);

    auto box = [&](double c1, double l1, double c2, double l2) { s.Line(x(c1), y(l1), x(c2), y(l2), fore, LineBox::Box); };
    // A heading keeps as clear of its box's sides as the values keep of
    // their cell's, and within its row: one that does not fit is set
    // smaller.
    const float margin = float((1 - valueWidth) * w);
    auto centred = [&](const QString &text, double c, double columns, double line) {
        mdlKDFMisc::PrintCaptionInCell(text, float(columns * w), float(h), float(x(c)), float(y(line)), s, 2, margin);
    };
    auto label = [&](int id, const char *fallback) { return d.LoadString(id, QString::fromLatin1(fallback)); };

    // Banner.
    box(0, 0, 9, 1);
    centred(label(10, "DATA"), 0, 9, 0);
    box(9, 0, 18, 1);
    centred(label(11, "DATA"), 9, 9, 0);

    // Headings, in a smaller font.
    FontSpec heading = base;
    heading.size -= printing ? 2 : 3;
    s.setFont(heading);
    const QString currency = d.value(cloPart0d).toText().trimmed();
    const QString unitWord = d.value(cloPart0e).toText();
    // Trimmed so that a missing currency or unit leaves no stray space to push the caption off
    // centre.
    const QString money = (currency + QStringLiteral(" ") + unitWord).trimmed();
    box(0, 1, 1, 3);
    centred(label(12, "PERIOD"), 0, 1, 1.5);
    box(1, 1, 3, 2);
    centred(label(13, "EPS"), 1, 2, 1);
    box(1, 2, 2, 3);
    centred(currency, 1, 1, 2);
    box(2, 2, 3, 3);
    centred(label(15, "% CHANGE"), 2, 1, 2);
    box(3, 1, 6, 2);
    centred(label(16, "PRE-TAX PROFIT"), 3, 3, 1);
    box(3, 2, 4, 3);
    centred(money, 3, 1, 2);
    box(4, 2, 5, 3);
    centred(label(18, "% SALES"), 4, 1, 2);
    box(5, 2, 6, 3);
    centred(label(19, "% CHANGE"), 5, 1, 2);
    box(6, 1, 8, 2);
    centred(label(20, "SALES"), 6, 2, 1);
    box(6, 2, 7, 3);
    centred(money, 6, 1, 2);
    box(7, 2, 8, 3);
    centred(label(22, "% CHANGE"), 7, 1, 2);
    box(8, 1, 9, 3);
    // Three lines 0.64 of a row apart about the box's middle, kept clear of
    // each other and of the box's rules.
    mdlKDFMisc::PrintStackedCaption({label(23, "INCOME"), label(24, "TAX"), label(25, "RATE")}, float(w),
                                    float(x(8)), float(y(2)), float(0.64 * h), float(y(1.04)), float(y(2.96)), s,
                                    margin);
    box(9, 1, 10, 3);
    centred(label(26, "EPS"), 9, 1, 1);
    centred(currency, 9, 1, 2);
    box(10, 1, 12, 2);
    centred(label(28, "PRE-TAX PROFIT"), 10, 2, 1);
    box(10, 2, 11, 3);
    centred(money, 10, 1, 2);
    box(11, 2, 12, 3);
    centred(label(30, "% SALES"), 11, 1, 2);
    box(12, 1, 13, 3);
    centred(label(31, "SALES"), 12, 1, 1);
    centred(unitWord, 12, 1, 2);
    box(13, 1, 15, 2);
    centred(label(33, "INCOME TAX"), 13, 2, 1);
    box(13, 2, 14, 3);
    centred(money, 13, 1, 2);
    box(14, 2, 15, 3);
    centred(label(35, "% RATE"), 14, 1, 2);
    box(15, 1, 18, 2);
    centred(label(36, "%CHANGE"), 15, 3, 1);
    box(15, 2, 16, 3);
    centred(label(37, "EPS"), 15, 1, 2);
    box(16, 2, 17, 3);
    centred(label(38, "PRE-TAX"), 16, 1, 2);
    box(17, 2, 18, 3);
    centred(label(40, "SALES"), 17, 1, 2);

    // The top edge of the first quarter row, below the headings.
    Y3 = float(y(3));
    s.setFont(base);

    // Cell outlines, with a thick rule over every fiscal year.
    const int thick = thickRule(drawWidth, printing);
    // Puts the pen back to its normal width each time, since the thin boxes drawn in between rely
    // on it.
    auto rule = [&](double xa, double ya, double xb, double yb) {
        s.setDrawWidth(thick);
        s.Line(xa, ya, xb, yb, fore);
        s.setDrawWidth(drawWidth);
    };
    for (int q = 0; q < Rows; ++q) {
        for (int c = 0; c < 18; ++c)
            box(c, q + 3, c + 1, q + 4);
        if (q % 4 == 3)
            rule(x(0), y(q), x(18), y(q));
    }
    rule(x(0), y(39), x(18), y(39));

    // Values.
    FontSpec values = base;
    if (printing)
        values.size += 1;
    s.setFont(values);
    // The figures' lines are no taller than the rows, so that a figure never
    // reaches the one above or below it.
    mdlKDFMisc::shrinkToHeight(s, h);
    // An item 3 that is no date leaves this invalid, and then no row is marked as the latest.
    const QDate latestQuarter = d.value(cloPart0c).isDate() ? d.value(cloPart0c).date : QDate();
    for (int q = 0; q < Rows; ++q) {
        const ReportValue date = d.value(cloPart1a0 + q);
        // Only year and month are compared, so a different day of the month does not hide the
        // match.
        const bool latest = date.isDate() && latestQuarter.isValid() && date.date.year() == latestQuarter.year()
                            && date.date.month() == latestQuarter.month();
        s.setFontBold(latest);
        s.setFontItalic(latest);
        s.setForeColor(d.GetColor(idDataColor, Enabled));
        if (latest) {
            // The fill covers this row's outlines, which is why its boxes are drawn once more.
            s.Line(x(0), y(q + 3), x(18), y(q + 4), d.GetColor(idEditBoxColor, Enabled), LineBox::BoxFilled);
            for (int c = 0; c < 18; ++c)
                box(c, q + 3, c + 1, q + 4);
            s.setForeColor(d.GetColor(idDataColor, Enabled));
            // Areas 2, 4 and 6 frame the latest quarter in D, in F and G, and in H and I, reaching
            // 0.05 of a column past the cells. They depend on the matching row, so they are set
            // here and not in the table at the end.
            setHighlight(2, makeHighlight(float(x(1.95)), float(y0 + (q + 2.95) * h), float(x(3.05)),
                                          float(y0 + (q + 4.1) * h)));
            setHighlight(4, makeHighlight(float(x(3.95)), float(y0 + (q + 2.95) * h), float(x(6.05)),
                                          float(y0 + (q + 4.1) * h)));
            setHighlight(6, makeHighlight(float(x(5.95)), float(y0 + (q + 2.95) * h), float(x(8.05)),
                                          float(y0 + (q + 4.1) * h)));
        }
        for (int c = 0; c < 18; ++c) {
            const int id = columnFirst(c) + q;
            const ReportValue value = d.value(id);
            QString text = FormatReportValue(value, cellPattern(d, c, q));
            // The text is right-aligned, so the trailing blanks move the date away from the cell's
            // right line.
            if (c == 0)
                text += QStringLiteral("   ");
            // Right-aligned short of the cell's right line, and as far clear
            // of its left one.
            mdlKDFMisc::PrintFigureInCell(text, float((2 * valueWidth - 1) * w), float(h),
                                          float(x(c) + (1 - valueWidth) * w), float(y(q + 3)), s, 1, false);
            // Takes the full cell, not the narrower strip the figure is printed in.
            d.SaveClickObject(float(x(c)), float(y(q + 3)), float(w), float(h), value, id, !Enabled);
            if (d.IsDataCircled(id))
                d.DrawCircle(id, Enabled);
            // The right edge of the period column, moved out by 2 % of a column.
            if (c == 0)
                X3 = float(x0 + 1.02 * w);
        }
    }

    // Column letters under the grid.
    s.setForeColor(fore);
    // The last row drawn may have been the latest quarter, which would leave bold and italic
    // switched on for the letters.
    s.setFontBold(false);
    s.setFontItalic(false);
    static const char *const letters[] = {"A", "B    C", "D", "E", "F", "G", "H", "I", "J",
                                          "K    L", "M", "N", "O", "P", "Q", "R", "S", "T"};
    for (int c = 0; c < 18; ++c) {
        s.Line(x(c), y(39), x(c + 1), y(40), 0xFFFFFF, LineBox::BoxFilled);
        box(c, 39, c + 1, 40);
        centred(QString::fromLatin1(letters[c]), c, 1, 39);
    }

    // Rules between the column groups.
    for (int c : {0, 1, 3, 6, 8, 10, 12, 13, 15, 18})
        rule(x(c), y(3), x(c), y(39));
    // Starts at the banner, since it parts the quarterly half from the four-quarter half.
    rule(x(9), y(0), x(9), y(39));

    s.setFontBold(false);
    s.setFontItalic(false);
    Y2 = float(y(40));
    MarkSectionX1 = X1;
    // The marked area lies half a row higher than the band itself. Its lower edge is what the next
    // Draw clears down to.
    MarkSectionY1 = float(Y1 - h / 2);
    MarkSectionX2 = X2;
    MarkSectionY2 = float(Y2 - h / 2);

    const float dataTop = float(Y1 + 3.1 * h);
    const float dataBottom = float(Y2 - h);
    // Column edges as passed to x: 3 to 6 covers E, F and G. Numbers 2, 4 and 6 are left out
    // because the latest row sets them.
    const struct
    {
        int index;
        double from, to;
    } spans[] = {{1, 1, 3}, {3, 3, 6}, {5, 6, 8}, {7, 8, 9}, {8, 10, 12}, {9, 13, 15},
                 {10, 15, 16}, {11, 16, 17}, {12, 17, 18}, {13, 15, 18}};
    for (const auto &span : spans)
        setHighlight(span.index, makeHighlight(float(x(span.from)), dataTop, float(x(span.to)), dataBottom));
}
