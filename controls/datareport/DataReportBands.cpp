/*
 * Draws the five bands of the data report on a TwipsSurface, working down from the Y1 the caller
 * has set. Draw picks the band by number; the yearly and quarterly bands only describe their table
 * and hand it to drawTable, while the other three do their own layout. The bands share the
 * surface's font, colour and print position, and text is measured in the font currently set, so
 * setting a font, measuring and printing must keep their order. Each band finishes by storing its
 * lower edge in Y2 and copying its bounds to the mark fields.
 */
#include "DataReportBands.h"

#include "DataReportDraw.h"
#include "DataReportEnums.h"
#include "TwipsSurface.h"

#include <algorithm>
#include <vector>

namespace {

// The three item columns of the profile and table bands.
struct Columns
{
    // A, B and C are the left edges of the three columns, which lie between tab and R; P is the
    // shift of the values on a printer.
    double tab = 0, R = 0, cw = 0, A = 0, B = 0, C = 0, P = 0;
    // Where the values of the three columns start (V) and where their room ends (E).
    double V1 = 0, V2 = 0, V3 = 0, E1 = 0, E2 = 0, E3 = 0;
};

// The caller must set the font first, because cw is measured in it. With a ScaleWidth of 11000 and
// a tab of 500, R is 10500, A 550, B 3500 and C 6500; on screen V1 is 550 + 0.55 * 2950 = 2172.5.
Columns columnsFor(const TwipsSurface &s, const DataReportDraw &draw)
{
    Columns c;
    c.tab = draw.TabWidth;
    c.R = s.ScaleWidth() - c.tab;
    c.cw = s.TextWidth(QStringLiteral("A"));
    c.A = 1.1 * c.tab;
    c.B = c.tab + 0.3 * (c.R - c.tab);
    c.C = c.tab + 0.6 * (c.R - c.tab);
    // On a printer the values start one tab further left than on screen; the labels at A, B and C
    // stay where they are.
    c.P = draw.blnPrinter ? c.tab : 0;
    c.V1 = c.A + 0.55 * (c.B - c.A) - c.P;
    c.V2 = c.B + 0.55 * (c.C - c.B) - c.P;
    c.V3 = c.C + 0.4 * (c.R - c.C) - c.P;
    c.E1 = c.B - c.cw;
    c.E2 = c.C - c.cw;
    c.E3 = c.R;
    return c;
}

// Call this only once Y2 is final, since it copies the bounds as they stand.
void setMarks(DataReportBand &b)
{
    b.MarkSectionX1 = b.X1;
    b.MarkSectionY1 = b.Y1;
    b.MarkSectionX2 = b.X2;
    b.MarkSectionY2 = b.Y2;
}

// The heading bands 2 to 5 share: the band's template in the title font
// from X1, and a rule under it to ScaleWidth - tab / 2. Returns the rule's
// y; the print position stays on it.
double sectionHeading(DataReportBand &b, DataReportDraw &draw, int templateId)
{
    // There is no null check here: the callers return early when there is no surface.
    TwipsSurface &s = *draw.picDataReportReport;
    s.setCurrentY(b.Y1);
    const double R = s.ScaleWidth() - draw.TabWidth;
    s.setFont(draw.TitleFont);
    s.setForeColor(draw.GetColor(idForeColor, b.Enabled));
    s.setCurrentY(s.CurrentY() + s.TextHeight(QStringLiteral("A")) / 4);
    draw.PrintResourceSection(draw.loadString(templateId), b.X1, float(s.CurrentY()), b.Enabled);
    // The rule goes where printing the template left the print position, so a taller heading
    // pushes it down.
    const double y = s.CurrentY();
    s.Line(b.X1, y, R + draw.TabWidth / 2, y, draw.GetColor(idForeColor, b.Enabled));
    // Set again after the rule is drawn, because DrawProfile starts its rows from the print
    // position and not from the returned value.
    s.setCurrentY(y);
    return y;
}

// Measure the returned text, not the original, when placing it. The callers set their own font
// again after printing, so a font changed for one fitted text does not carry over to the next.
QString fitted(TwipsSurface &s, const QString &text, double room)
{
    return DataReportDraw::FitText(s, text, room);
}

// Parameters of the table procedure of the yearly and quarterly bands.
struct TableSpec
{
    int templateId = 0;
    std::vector<int> singles; // item columns 1, 2, 3 (0: empty)
    // Data id of the leftmost table column; the columns to its right take the ids that follow.
    int firstColumn = 0;
    // Must be above zero, as the table width is divided by it.
    int columns = 0;
    int headingRows = 0;
    // Counts the heading rows too: 13 rows with 3 heading rows leave 10 for values.
    int rows = 0;
    bool firstColumnCentred = true; // else the first column's values start at its left edge
};

void drawTable(DataReportBand &b, DataReportDraw &draw, const TableSpec &spec, bool blnClearArea)
{
    if (!draw.picDataReportReport)
        return;
    TwipsSurface &s = *draw.picDataReportReport;
    // Clear before drawing and before Y2 is reassigned: the area erased is the one the band holds
    // on entry.
    if (blnClearArea)
        draw.ClearSectionArea(b.X1, b.Y1, b.X2, b.Y2);
    const double y = sectionHeading(b, draw, spec.templateId);

    // Must precede columnsFor and the row height, which both measure in the current font.
    s.setFont(draw.LargeFont);
    const Columns c = columnsFor(s, draw);
    const double rh = 1.1 * s.TextHeight(QStringLiteral("A"));
    const double Yi = y + 0.5 * rh;
    const double positions[3][3] = {{c.A, c.V1, c.E1}, {c.B, c.V2, c.E2}, {c.C, c.V3, c.E3}};
    for (size_t i = 0; i < spec.singles.size() && i < 3; ++i) {
        if (spec.singles[i] > 0)
            draw.PrintItem(float(positions[i][0]), float(positions[i][1]), float(positions[i][2]), float(Yi),
                           float(rh), spec.singles[i], 0, b.Enabled);
    }
    // The table starts two row heights below the rule, leaving the single items their own line.
    // With y = 1000 and rh = 220, Yi is 1110 and T is 1440.
    const double T = Yi + 1.5 * rh;
    const double colW = (c.R - c.A) / spec.columns;
    const FontSpec large = s.font();

    for (int col = 0; col < spec.columns; ++col) {
        const int id = spec.firstColumn + col;
        const double X = c.A + col * colW;
        // An id past the end of vntData yields a default value instead of an access outside the
        // container.
        const DataReportValue value = id < draw.vntData.size() ? draw.vntData[id] : DataReportValue();
        if (value.isSeries()) {
            for (int k = 1; k <= spec.headingRows; ++k) {
                // Element 0 of a series holds the heading lines joined by "|". From "2005|Sep", k
                // = 2 takes "Sep" and k = 3 an empty text.
                const QString line = value.series[0].section(QLatin1Char('|'), k - 1, k - 1);
                s.setForeColor(draw.GetColor(idForeColor, b.Enabled));
                const QString shown = fitted(s, line, colW);
                s.setCurrentX(X + (colW - s.TextWidth(shown)) / 2);
                s.setCurrentY(T + (k - 1) * rh);
                s.Print(shown);
                s.setFont(large);
            }
            // Right-aligned values keep half a blank from the grid line.
            const double pad = 0.5 * s.TextWidth(QStringLiteral(" "));
            // Values start at element 1, as element 0 is the heading. With three heading rows, j =
            // 1 lands in row 3, just under rows 0 to 2, and j = 10 in row 12, the last of 13.
            for (qsizetype j = 1; j < value.series.size(); ++j) {
                // The two blanks keep a first-column value that starts at the left edge off the
                // grid line. They also count in the width being fitted.
                const QString text = QStringLiteral("  ") + value.series[j];
                s.setForeColor(draw.GetColor(idDataColor, b.Enabled));
                const QString shown = fitted(s, text, colW - pad);
                if (col == 0 && spec.firstColumnCentred)
                    s.setCurrentX(X + (colW - s.TextWidth(shown.trimmed())) / 2);
                else if (col == 0)
                    s.setCurrentX(X);
                else
                    s.setCurrentX(X + colW - pad - s.TextWidth(shown));
                s.setCurrentY(T + (j + spec.headingRows - 1) * rh);
                s.Print(shown);
                s.setFont(large);
            }
        }
        // Stands outside the series test, so a column without values can still be clicked. The
        // area covers heading rows and value rows alike.
        draw.SaveClickObject(float(X), float(T), float(colW), float(spec.rows * rh), QString(), id, true);
    }
    const qint32 grid = draw.GetColor(idForeColor, b.Enabled);
    // One line more than there are columns, the last one closing the table at R.
    for (int k = 0; k <= spec.columns; ++k) {
        const double x = c.A + k * colW;
        s.Line(x, T, x, T + spec.rows * rh, grid);
    }
    for (int a = 0; a <= spec.rows; ++a) {
        if (a >= 1 && a <= spec.headingRows - 1)
            continue;
        const double yLine = T + a * rh;
        s.Line(c.A, yLine, c.R, yLine, grid, LineBox::Box);
    }
    b.Y2 = float(T + (spec.rows + 0.5) * rh);
    setMarks(b);
}

} // namespace

namespace DataReportBands {

void Draw(int band, DataReportBand &b, DataReportDraw &draw, bool blnClearArea)
{
    switch (band) {
    case csSection0: DrawHeader(b, draw, blnClearArea); break;
    case csSection1: DrawProfile(b, draw, blnClearArea); break;
    case csSection2: DrawYearly(b, draw, blnClearArea); break;
    case csSection3: DrawQuarterly(b, draw, blnClearArea); break;
    case csSection4: DrawNotes(b, draw, blnClearArea); break;
    // An unknown band number draws nothing and leaves the band's bounds as they were.
    default: break;
    }
}

void DrawHeader(DataReportBand &b, DataReportDraw &draw, bool blnClearArea)
{
    if (!draw.picDataReportReport)
        return;
    TwipsSurface &s = *draw.picDataReportReport;
    const double tab = draw.TabWidth;
    // An X2 of 0 stands for the full width. It has to be replaced before the clearing and the
    // layout below, which both use it.
    if (b.X2 == 0)
        b.X2 = float(s.ScaleWidth());
    if (blnClearArea)
        draw.ClearSectionArea(b.X1, b.Y1, b.X2, b.Y2);

    s.setCurrentY(b.Y1);
    s.setFont(draw.TitleFont);
    const qint32 fore = draw.GetColor(idForeColor, b.Enabled);
    s.setForeColor(fore);
    const double hT = s.TextHeight(QStringLiteral("A"));
    const double top = b.Y1;
    // The height is counted in lines of the title font, so that font must be set before hT is
    // measured.
    const double bottom = b.Y1 + (draw.blnPrinter ? 7 : 5) * hT;
    // The logo box takes the left fifth of the band: from 0 to 2200 in a width of 11000.
    const double xL = b.X1 + (b.X2 - b.X1) / 5.0;
    b.Y2 = float(bottom + hT / 4);

    const bool logo = !draw.imgLogo.isNull();
    if (logo) {
        const double wL = xL - b.X1 - tab / 4;
        const double hB = bottom - top;
        // The picture fills the middle 80 percent of its box in both directions, leaving a tenth
        // free on each side.
        s.PaintPicture(draw.imgLogo, b.X1 + tab / 4 + 0.1 * wL, top + 0.1 * hB, 0.8 * wL, 0.8 * hB);
        s.Line(xL, top, xL, bottom, fore, LineBox::Box);
    }
    s.Line(b.X1 + tab / 4, top, b.X2 - tab / 2, bottom, fore, LineBox::Box);

    const double pT = (bottom - top) / 3;
    const double xT = logo ? xL + tab / 2 : b.X1 + tab;
    FontSpec title = draw.TitleFont;
    title.bold = true;
    title.italic = true;
    title.size = draw.TitleFont.size + (draw.blnPrinter ? 8 : 2);
    s.setFont(title);
    // The title lines end before the identity labels at 0.6 of the width.
    const double titleRoom = 0.6 * b.X2 - (xT + tab / 4) - tab / 4;
    for (int i = 3; i <= 5; ++i) {
        s.setCurrentX(xT + tab / 4);
        // Puts each line a quarter into its own third of the box: i = 3, 4 and 5 give 0.25, 1.25
        // and 2.25 times pT.
        s.setCurrentY(b.Y1 + pT * (i - 2.75));
        const QString shown = fitted(s, draw.loadString(i), titleRoom);
        s.Print(shown, false);
        s.setFont(title);
    }

    s.setFont(draw.LargeFont);
    const double hL = s.TextHeight(QStringLiteral("A"));
    s.setCurrentY(b.Y1 + hL);
    for (int i = 7; i <= 9; ++i) {
        // The label texts 7 to 9 belong to the data items 1 to 3.
        const int item = i - 6;
        s.setForeColor(fore);
        // Only the font name changes, so the label keeps the size of LargeFont, in which hL was
        // measured.
        s.setFontName(draw.TitleFont.name);
        const double y = s.CurrentY() - 0.05 * hL;
        s.setCurrentX(0.6 * b.X2);
        s.Print(draw.loadString(i) + QStringLiteral("  "), false);
        // Labels differ in length, so the value and its rule begin where the label ended. This
        // works only while the label is printed without a line break.
        const double xV = s.CurrentX();
        s.setFontName(draw.LargeFont.name);
        s.Line(xV, y + hL, b.X2 - tab, y + hL, fore);
        s.setForeColor(draw.GetColor(idDataColor, b.Enabled));
        const QString value = draw.itemText(item);
        const FontSpec large = s.font();
        const QString shown = fitted(s, value, b.X2 - tab - xV);
        s.setCurrentX(xV + ((b.X2 - xV) - s.TextWidth(shown)) / 2);
        s.setCurrentY(y);
        s.Print(shown, true);
        s.setFont(large);
        draw.SaveClickObject(float(xV), float(y), float(b.X2 - xV), float(hL), value, item, true);
        // Counted from y because printing has moved the position. The next pass takes 0.05 hL off
        // again, so the rows lie 1.35 line heights apart on screen and 1.95 on a printer.
        s.setCurrentY(y + (draw.blnPrinter ? 2.0 : 1.4) * hL);
    }
    setMarks(b);
}

void DrawProfile(DataReportBand &b, DataReportDraw &draw, bool blnClearArea)
{
    if (!draw.picDataReportReport)
        return;
    TwipsSurface &s = *draw.picDataReportReport;
    if (blnClearArea)
        draw.ClearSectionArea(b.X1, b.Y1, b.X2, b.Y2);
    sectionHeading(b, draw, 100);

    s.setFont(draw.LargeFont);
    const Columns c = columnsFor(s, draw);
    const double th = s.TextHeight(QStringLiteral("A"));
    const bool edition0 = draw.ProgramPlatform == 0;
    // Rows of three cells (0: empty); the money, share and holding rows
    // belong to edition 0 only.
    struct Row
    {
        int cells[3];
        bool edition0Only = false;
    };
    const Row rows[] = {
        {{cloPart1a, cloPart1d, cloPart1s}},  {{cloPart1b, cloPart1e, cloPart1t}},
        {{cloPart1c, 0, cloPart1u}},          {{0, 0, cloPart1v}},
        {{cloPart1f, cloPart1i, cloPart1w}},  {{cloPart1g, cloPart1j, cloPart1x}},
        {{cloPart1h, cloPart1k, 0}},          {{0, 0, cloPart1y}},
        {{cloPart1l, cloPart1p, cloPart1z}},  {{cloPart1m, cloPart1q, cloPart1aa}},
        {{cloPart1n, cloPart1r, 0}, true},    {{cloPart1o, 0, 0}, true},
    };
    const double positions[3][3] = {{c.A, c.V1, c.E1}, {c.B, c.V2, c.E2}, {c.C, c.V3, c.E3}};
    // Starts from the print position that sectionHeading left on the rule.
    double y = s.CurrentY() + 0.5 * th;
    bool first = true;
    for (const Row &row : rows) {
        // Stopping here is right only while the rows marked for edition 0 are the last ones; a
        // common row added after them would be lost in other editions.
        if (row.edition0Only && !edition0)
            break;
        // Moving down before a row rather than after it leaves y on the last row drawn, so rows
        // left out add no empty space: ten rows take 9 * 1.1 line heights, twelve take 11 * 1.1.
        if (!first)
            y += 1.1 * th;
        first = false;
        for (int col = 0; col < 3; ++col) {
            const int id = row.cells[col];
            if (id == 0)
                continue;
            // Money, shares and holdings (rows 9 and 10, columns 1 and 2)
            // are shown in edition 0 only.
            const bool moneyCell = (id >= cloPart1l && id <= cloPart1r);
            // Skips just this cell, so the third column of the same rows still appears in other
            // editions. The range test needs the ids from cloPart1l to cloPart1r to stay together,
            // with no other cell's id between them.
            if (moneyCell && !edition0)
                continue;
            // The second cell of this row is empty, so the value may run on into that column.
            const double end = id == cloPart1c ? 2 * c.E1 - c.cw : positions[col][2];
            draw.PrintItem(float(positions[col][0]), float(positions[col][1]), float(end), float(y), float(th), id,
                           0, b.Enabled);
        }
    }
    s.setCurrentY(y + 1.5 * th);
    b.Y2 = float(s.CurrentY());
    setMarks(b);
}

void DrawYearly(DataReportBand &b, DataReportDraw &draw, bool blnClearArea)
{
    TableSpec spec;
    spec.templateId = 200;
    // One item for each of the three columns above the table.
    spec.singles = {cloPart2a, cloPart2b, cloPart2c};
    spec.firstColumn = cloPart2d;
    spec.columns = 10;
    spec.headingRows = 3;
    spec.rows = 13;
    spec.firstColumnCentred = true;
    drawTable(b, draw, spec, blnClearArea);
}

void DrawQuarterly(DataReportBand &b, DataReportDraw &draw, bool blnClearArea)
{
    TableSpec spec;
    spec.templateId = 300;
    // With a single entry the other two columns above the table stay empty, as drawTable stops at
    // the end of the list.
    spec.singles = {cloPart3a};
    spec.firstColumn = cloPart3b;
    spec.columns = 5;
    spec.headingRows = 2;
    spec.rows = 12;
    // The first column's values line up at the left here, unlike the centred ones of the yearly
    // table.
    spec.firstColumnCentred = false;
    drawTable(b, draw, spec, blnClearArea);
}

void DrawNotes(DataReportBand &b, DataReportDraw &draw, bool blnClearArea)
{
    if (!draw.picDataReportReport)
        return;
    TwipsSurface &s = *draw.picDataReportReport;
    if (blnClearArea)
        draw.ClearSectionArea(b.X1, b.Y1, b.X2, b.Y2);
    const double y = sectionHeading(b, draw, 400);
    s.setFont(draw.LargeFont);
    const double th = s.TextHeight(QStringLiteral("A"));
    s.setForeColor(draw.GetColor(idDataColor, b.Enabled));
    // The notes are the user's own words: printed as typed, each line break
    // starting a new line; a "~" in them is no mark-up.
    draw.PrintLiteralText(draw.notesParagraphs, float(1.1 * draw.TabWidth), float(y + 0.5 * th), false);
    // Taken from the print position after the notes, so the band's height follows the length of
    // the text.
    b.Y2 = float(s.CurrentY());
    setMarks(b);
}

} // namespace DataReportBands
