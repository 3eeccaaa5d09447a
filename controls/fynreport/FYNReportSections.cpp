// The guide report's drawing state and its four sections: the header, the
// price-earnings zones, the price zones and the cumulative earnings with the
// ratio at each monthly meeting. Each draws on the skeleton's surface in
// twips, registers a click area for every value cell, circles the items the
// alert checks flagged, sets its own bottom and its highlight areas.

#include "FYNReportDraw.h"

#include "TwipsSurface.h"
#include "VB.h"
#include "mdlKDFMiscDraw.h"
#include "mdlKDFMiscNumbers.h"

#include <cmath>

using namespace fynreport;

namespace {


// PrintInCell as the sections use it: the line ends after the text, nothing
// is cut.
void cell(TwipsSurface &s, const QString &text, double left, double top, double width, double height, int align)
{
    // PrintInCell takes width and height before left and top, the reverse of this wrapper's own
    // order, so the two pairs change places in the call.
    mdlKDFMisc::PrintInCell(text, float(width), float(height), float(left), float(top), s, align, true, false);
}

// A figure in its cell: set smaller or cut there, never run into the cell
// beside it.
void figureCell(TwipsSurface &s, const QString &text, double left, double top, double width, double height,
                int align)
{
    mdlKDFMisc::PrintFigureInCell(text, float(width), float(height), float(left), float(top), s, align, true);
}

// Works on its own copy of the font, so a caller can derive a heading or note font from the shared
// state fonts without altering them.
FontSpec resized(FontSpec font, double by)
{
    font.size += by;
    return font;
}

// Draws only a frame: fill style 1 is transparent, so what already lies inside the rectangle stays
// visible. The caller's fill style is put back afterwards.
void box(TwipsSurface &s, double x1, double y1, double x2, double y2, qint32 colour)
{
    const int fill = s.FillStyle();
    s.setFillStyle(1);
    s.Line(x1, y1, x2, y2, colour, LineBox::Box);
    s.setFillStyle(fill);
}

// Covers whatever was drawn in the rectangle before, frames included. Callers therefore fill first
// and then draw frames and text on top.
void filled(TwipsSurface &s, double x1, double y1, double x2, double y2, qint32 colour)
{
    s.Line(x1, y1, x2, y2, colour, LineBox::BoxFilled);
}

// A number item in a four-part pattern; a cleared item shows nothing.
QString numberText(const FYNReportModel &m, int id, const QString &pattern)
{
    // The test comes first because a cleared item is stored as 0 and would otherwise be formatted
    // as a number. The patterns used here have a blank third part, so an uncleared 0 prints as
    // blanks too.
    if (m.isCleared(id))
        return QString();
    return vb::format(m.number(id), pattern);
}

// A price in decimals, or as a whole number and eighths.
QString priceText(const FYNReportModel &m, int id, bool fractions)
{
    if (m.isCleared(id))
        return QString();
    // The switch affects the display only: the model keeps the same decimal number, and the
    // fraction routine receives it as text.
    if (fractions)
        return mdlKDFMisc::FormatFractionPrice(vb::cstrDouble(m.number(id)), false);
    return vb::format(m.number(id), QStringLiteral("#,##0.00;-#,##0.00;   ;  "));
}

// One decimal with thousands separators for ratios: 12.34 shows as 12.3. The year pattern below
// has no separator, so 2004 is not shown as 2,004.
const QString RatioPattern = QStringLiteral("#,##0.0;-#,##0.0 ;   ;  ");
const QString YearPattern = QStringLiteral("0;-0 ;   ;  ");

} // namespace

// ---------------------------------------------------------------------------
// The drawing state

FYNReportDraw::FYNReportDraw(FYNReportModel &reportModel)
    : state(settings())
    , model(reportModel)
{
}

// Uses constants only and nothing from the model, so the constructor can call it while the members
// are still being set up.
ReportDrawSettings FYNReportDraw::settings()
{
    ReportDrawSettings s;
    s.lastItemId = LastClickItem;
    s.generalId = cloGeneral;
    s.headerFirst = cloPart0a;
    s.headerLast = cloPart0b;
    s.gridFirst = cloPart1a0;
    s.gridLast = cloPart3f71;
    // The ellipse reaches a little past the cell on every side.
    s.circleHeightFactor = 1.2;
    s.circleLeftFactor = 0.05;
    s.circleTopFactor = 0.09;
    s.circleWidthFactor = 1.2;
    return s;
}

// The order of the tests matters. Cleared comes first, since a cleared item would otherwise be
// reported as the number 0. The two texts are picked by id, dates by holding a valid date, and
// whatever is left counts as a number, so a date item without a valid date also ends there.
ReportValue FYNReportDraw::valueOf(int id) const
{
    if (model.isCleared(id))
        return ReportValue::empty();
    if (id == cloPart0a)
        return ReportValue::fromText(model.title());
    if (id == cloPart0b)
        return ReportValue::fromText(model.preparedBy());
    if (model.date(id).isValid())
        return ReportValue::fromDate(model.date(id));
    return ReportValue::fromNumber(model.number(id));
}

// ---------------------------------------------------------------------------
// Header

void FYNReportSection0::Draw(bool blnClearArea)
{
    // Without a report or a surface nothing is drawn, and the section's bottom, marks and
    // highlight keep the values of the previous draw.
    if (!report || !report->surface())
        return;
    ReportDrawState &st = report->state;
    TwipsSurface &s = *report->surface();
    const bool paper = st.blnPrinter;
    // An unset right edge becomes the full width of the surface and is stored, so later draws keep
    // that width. The other three sections use their X2 as they find it.
    if (X2 == 0)
        X2 = float(s.ScaleWidth());
    // MarkSectionY2 still holds the bottom found by the previous draw, so this clears the extent
    // that draw covered. It has to run before the value is computed anew at the end.
    if (blnClearArea)
        st.ClearSectionArea(X1, Y1, X2, MarkSectionY2);
    const double t = st.TabWidth;
    const qint32 fore = st.GetColor(idForeColor, Enabled);
    s.setCurrentY(Y1);
    s.setFont(st.TitleFont);
    s.setForeColor(fore);
    // The title font's line height is the vertical unit of the whole header: the frame is 5 of
    // them high on screen and 7 on paper, where the title is enlarged by 12 instead of 4.
    const double th = s.TextHeight(QStringLiteral("A"));
    const double bottom = Y1 + (paper ? 7 : 5) * th;
    const double split = X1 + (X2 - X1) / 5;

    box(s, X1 + t / 2, Y1, X2 - t / 2, bottom, fore);
    // The logo fills 80 percent of the left fifth in each direction, with width and height scaled
    // separately. The dividing line is drawn only with a logo, but the titles start right of the
    // split either way.
    if (!st.imgLogo.isNull()) {
        const double w = split - X1 - t / 4;
        const double h = bottom - Y1;
        s.PaintPicture(st.imgLogo, X1 + t / 4 + 0.1 * w, Y1 + 0.1 * h, 0.8 * w, 0.8 * h);
        s.Line(split, Y1, split, bottom, fore);
    }

    FontSpec title = resized(st.TitleFont, paper ? 12 : 4);
    title.bold = true;
    title.italic = true;
    s.setFont(title);
    s.setCurrentX(split + t / 2);
    s.setCurrentY(0.15 * bottom);
    s.Print(st.LoadString(3, QStringLiteral("B r e n m a r k")), false);
    s.setCurrentX(split + t / 2);
    s.setCurrentY(0.45 * bottom);
    s.Print(st.LoadString(4, QStringLiteral("G u i d e")), false);

    FontSpec label = resized(st.LargeFont, paper ? 0 : -2);
    label.name = QStringLiteral("Times New Roman");
    label.bold = false;
    FontSpec value = st.SmallFont;
    value.size = label.size;
    const double labelY = 0.825 * bottom;
    // A label, then its value on a rule that ends at lineEnd; a value longer
    // than its rule is cut there with an ellipsis rather than run over its
    // neighbour.
    auto field = [&](double x, const QString &caption, const QString &text, double lineEnd) {
        s.setFont(label);
        s.setForeColor(fore);
        s.setCurrentX(x);
        s.setCurrentY(labelY);
        s.Print(caption + QStringLiteral("  "), false);
        // Print was told not to end the line, so CurrentX is now the end of the caption. A longer
        // caption from the string table moves the value to the right and shortens its rule, while
        // lineEnd stays fixed.
        const double xEnd = s.CurrentX();
        s.setFont(value);
        s.setForeColor(st.GetColor(idDataColor, Enabled));
        const double room = lineEnd - xEnd;
        // A caption that reaches lineEnd leaves no room, and the value is then left out instead of
        // being printed with a negative width.
        if (room > 0 && !text.isEmpty()) {
            const double h = s.TextHeight(QStringLiteral("A"));
            const QString blanks = QStringLiteral("  ");
            // The two leading blanks take part of the room, so their width is subtracted before
            // the text is shortened. Blanks and text together then fit the cell.
            mdlKDFMisc::PrintInCell(blanks + mdlKDFMisc::elideToWidth(s, text, room - s.TextWidth(blanks)),
                                    float(room), float(h), float(xEnd), float(labelY - 0.1 * th), s, 0, false, true);
        }
        s.Line(xEnd, labelY + 0.7 * th, lineEnd, labelY + 0.7 * th, fore);
    };
    field(split + t / 2, st.LoadString(7, QStringLiteral("Company")), report->model.title(), 0.6 * X2);
    field(0.6 * X2 + t / 2, st.LoadString(8, QStringLiteral("Prepared by")), report->model.preparedBy(), X2 - t);

    FontSpec note = resized(label, paper ? 1 : -1);
    note.italic = true;
    s.setForeColor(fore);
    s.setFont(note);
    const QString note1 = st.LoadString(5, QStringLiteral("See chapter 12 of the Brenmark guide book for instructions on"));
    // The first line is set against the right edge, one tab in. Its start is kept in xn because
    // ending the line moves CurrentX, and the second line must begin at the same place.
    const double xn = X2 - t - s.TextWidth(note1);
    s.setCurrentX(xn);
    s.setCurrentY(Y1 + 0.5 * th);
    s.Print(note1, true);
    s.setCurrentX(xn);
    s.Print(st.LoadString(6, QStringLiteral("the use of this guide.")), false);

    Y2 = float(bottom + th);
    MarkSectionY1 = 0;
    // The mark and the highlight stop half a line above Y2, which leaves a strip between this
    // section's highlight and its bottom. The next clearing draw reads this mark.
    MarkSectionY2 = float(Y2 - th / 2);
    setHighlight(csHighlight0, makeHighlight(X1, 0, X2, float(Y2 - th / 2)));
}

// ---------------------------------------------------------------------------
// Section 1: price-earnings zones

void FYNReportSection1::Draw(bool blnClearArea)
{
    if (!report || !report->surface())
        return;
    ReportDrawState &st = report->state;
    TwipsSurface &s = *report->surface();
    const FYNReportModel &m = report->model;
    const bool paper = st.blnPrinter;
    if (blnClearArea)
        st.ClearSectionArea(X1, Y1, X2, MarkSectionY2);
    const double t = st.TabWidth;
    const qint32 fore = st.GetColor(idForeColor, Enabled);
    const qint32 data = st.GetColor(idDataColor, Enabled);
    const double x0 = X1 + t / 2;

    s.setCurrentY(Y1);
    s.setFont(resized(st.TitleFont, paper ? -2 : -4));
    s.setForeColor(fore);
    const double tt = s.TextHeight(QStringLiteral("A"));
    s.setCurrentY(s.CurrentY() + tt / 4);
    s.setFontBold(true);
    cell(s, st.LoadString(10, QStringLiteral("1  PRICE EARNINGS ZONES")), x0, s.CurrentY(), X2 - X1, 0, 0);

    s.setFont(st.SmallFont);
    // Six equal columns, with half a tab left free at both sides: a section 12240 wide with a tab
    // of 240 gives columns of 2000.
    const double c = (X2 - X1 - t) / 6;
    const double r = 1.4 * s.TextHeight(QStringLiteral("A"));
    // The grid hangs from where the heading's line ended, so the heading must be printed first.
    // The row height comes from the small font, which is why the font is changed before measuring.
    const double top = s.CurrentY() + r / 4;
    for (int n = 1; n <= 6; ++n) {
        const double x = x0 + (n - 1) * c;
        box(s, x, top, x + c, top + r, fore);
        const QString number = QString::number(n);
        s.setCurrentY(top + 0.2 * r);
        s.setCurrentX(x + c / 2 - s.TextWidth(number) / 2);
        s.Print(number, false);
    }
    const double h = top + r;
    // The heading block is three rows high. YEAR takes its full height, columns 2 and 3 share one
    // upper cell, and the lower half is divided by column. Edges without a box of their own come
    // from the neighbouring boxes.
    box(s, x0, h, x0 + 6 * c, h + 3 * r, fore);
    box(s, x0, h, x0 + c, h + 3 * r, fore);
    box(s, x0 + c, h, x0 + 3 * c, h + 1.5 * r, fore);
    box(s, x0 + 4 * c, h, x0 + 5 * c, h + 1.5 * r, fore);
    box(s, x0 + 5 * c, h, x0 + 6 * c, h + 1.5 * r, fore);
    for (int n = 3; n <= 6; ++n)
        box(s, x0 + (n - 1) * c, h + 1.5 * r, x0 + n * c, h + 3 * r, fore);

    // The heading of column 6 says how its guide line is worked out: the
    // year's high P/E under method 1, the average times 1 1/2 otherwise.
    const bool highPEMethod = m.number(cloPart04) == 1;
    struct Head
    {
        int id;
        const char *fallback;
        double left, top, width, height; // in columns and rows from (x0, h)
    };
    const Head heads[] = {
        {13, "YEAR", 0, 0, 1, 2.5},
        {14, "Average Price Earnings", 1, 0, 2, 0.75},
        {15, "Ratios for Previous Five Years", 1, 0.75, 2, 0.75},
        {18, "Sum of Cols.", 3, 0, 1, 0.75},
        {19, "2 and 3", 3, 0.75, 1, 0.75},
        {20, "Column 4", 4, 0, 1, 0.75},
        {21, "Divided by 2", 4, 0.75, 1, 0.75},
        {highPEMethod ? 47 : 24, highPEMethod ? "Column 2" : "Column 5", 5, 0, 1, 0.75},
        {highPEMethod ? 48 : 25, highPEMethod ? "Average High P/E" : "Multiplied by 1 1/2", 5, 0.75, 1, 0.75},
        {16, "High", 1, 1.75, 1, 1},
        {17, "Low", 2, 1.75, 1, 1},
        {22, "Low P/E", 4, 1.5, 1, 0.75},
        {23, "Guide Line", 4, 2.25, 1, 0.75},
        {26, "High P/E", 5, 1.5, 1, 0.75},
        {27, "Guide Line", 5, 2.25, 1, 0.75},
    };
    // Positions are multiples of a column and a row: "High" with left 1 and top 1.75 is printed at
    // x0 + c and h + 1.75 r, inside the lower half that begins at h + 1.5 r. The texts in the
    // table are used only as defaults for LoadString.
    for (const Head &head : heads)
        cell(s, st.LoadString(head.id, QString::fromLatin1(head.fallback)), x0 + head.left * c, h + head.top * r,
             head.width * c, head.height * r, 2);

    // One row of column numbers and three heading rows come first, so the five years occupy rows 4
    // to 8 counted from top.
    for (int j = 4; j <= 8; ++j)
        for (int n = 1; n <= 6; ++n)
            box(s, x0 + (n - 1) * c, top + j * r, x0 + n * c, top + (j + 1) * r, fore);
    s.setForeColor(data);
    for (int k = 0; k < 5; ++k) {
        const double y = top + (k + 4) * r;
        // Only columns 2 and 3, the values the user can edit, get the edit box colour. The fill
        // covers the grid lines drawn above, so both cells are framed again.
        filled(s, x0 + c, y, x0 + 3 * c, y + r, st.GetColor(idEditBoxColor, Enabled));
        box(s, x0 + c, y, x0 + 2 * c, y + r, fore);
        box(s, x0 + 2 * c, y, x0 + 3 * c, y + r, fore);
        s.setForeColor(data);
        const int yearItem = cloPart1a0 + k;
        cell(s, numberText(m, yearItem, YearPattern), x0, y, c, r, 2);
        // Registers the cell before any circle is drawn: DrawCircle is given just the id and no
        // coordinates. Keep this order in the other cells too.
        st.SaveClickObject(float(x0), float(y), float(c), float(r), report->valueOf(yearItem), yearItem, !Enabled);
        if (st.IsDataCircled(yearItem))
            st.DrawCircle(yearItem, Enabled);
        for (int n = 2; n <= 6; ++n) {
            // The printed column number gives the item block: column 2 in the first row is 110,
            // and column 6 in the last row is 154. Row k of each block belongs to the year in item
            // 100 + k.
            const int item = 100 + 10 * (n - 1) + k;
            const double xn = x0 + (n - 1) * c;
            s.setForeColor(data);
            // The figure gets only 0.7 of the column, which keeps it off the right edge, while the
            // click area below spans the whole cell.
            figureCell(s, numberText(m, item, RatioPattern), xn, y, 0.7 * c, r, 1);
            st.SaveClickObject(float(xn), float(y), float(c), float(r), report->valueOf(item), item, !Enabled);
            if (st.IsDataCircled(item))
                st.DrawCircle(item, Enabled);
        }
    }

    s.setForeColor(fore);
    // The size is reduced only after the grid is finished, so its cells keep the small font. The
    // note's width is measured after the change, since its right alignment depends on the final
    // size.
    s.setFontSize(s.FontSize() - (paper ? 1 : 2));
    const QString note1 = st.LoadString(
        11, QStringLiteral("Refer to 3, columns D and E, line 7, of your Quorvel study of this company for"));
    const double xt = X2 - s.TextWidth(note1) - t;
    s.setCurrentY(Y1 - 0.8 * s.TextHeight(QStringLiteral("A")));
    s.setCurrentX(xt);
    s.Print(note1, true);
    s.setCurrentX(xt);
    s.Print(st.LoadString(12, QStringLiteral("the information in columns 2 and 3 below.")), true);

    // The last year row ends at top + 9 r. Y2 adds three quarters of a row, and the mark and
    // highlight end at top + 9.25 r, just below the grid.
    Y2 = float(top + 9.75 * r);
    MarkSectionY1 = float(Y1 - r / 2);
    MarkSectionY2 = float(Y2 - r / 2);
    setHighlight(csHighlight1, makeHighlight(X1, float(Y1 - r / 2), X2, float(Y2 - r / 2)));
}

// ---------------------------------------------------------------------------
// Section 2: price zones

void FYNReportSection2::Draw(bool blnClearArea)
{
    if (!report || !report->surface())
        return;
    ReportDrawState &st = report->state;
    TwipsSurface &s = *report->surface();
    const FYNReportModel &m = report->model;
    const bool paper = st.blnPrinter;
    if (blnClearArea)
        st.ClearSectionArea(X1, Y1, X2, MarkSectionY2);
    const double t = st.TabWidth;
    const qint32 fore = st.GetColor(idForeColor, Enabled);
    const qint32 data = st.GetColor(idDataColor, Enabled);
    const double x0 = X1 + t / 2;

    s.setCurrentY(Y1);
    s.setFont(resized(st.TitleFont, paper ? -2 : -4));
    s.setForeColor(fore);
    const double tt = s.TextHeight(QStringLiteral("A"));
    s.setCurrentY(s.CurrentY() + tt / 4);
    s.setFontBold(true);
    cell(s, st.LoadString(28, QStringLiteral("2  PRICE ZONES")), x0, s.CurrentY(), X2 - X1, 0, 0);

    s.setFont(st.SmallFont);
    // The width is still divided into six units, but only three columns are drawn: one unit for
    // the year and 2.5 for each price.
    const double c = (X2 - X1 - t) / 6;
    const double r = 1.4 * s.TextHeight(QStringLiteral("A"));
    const double top = s.CurrentY() + r / 4;
    // Row 0 is the heading and rows 1 to 5 are the years, so year k is drawn at row k + 1 below.
    for (int j = 0; j <= 5; ++j) {
        const double y = top + j * r;
        box(s, x0, y, x0 + c, y + r, fore);
        box(s, x0 + c, y, x0 + 3.5 * c, y + r, fore);
        box(s, x0 + 3.5 * c, y, x0 + 6 * c, y + r, fore);
    }
    cell(s, st.LoadString(30, QStringLiteral("YEAR")), x0, top, c, r, 2);
    cell(s, st.LoadString(31, QStringLiteral("1. Consider Buying Below")), x0 + c, top, 2.5 * c, r, 2);
    cell(s, st.LoadString(32, QStringLiteral("2. Consider Selling Above")), x0 + 3.5 * c, top, 2.5 * c, r, 2);
    s.setForeColor(data);
    for (int k = 0; k < 5; ++k) {
        const double y = top + (k + 1) * r;
        filled(s, x0 + c, y, x0 + 6 * c, y + r, st.GetColor(idEditBoxColor, Enabled));
        box(s, x0 + c, y, x0 + 3.5 * c, y + r, fore);
        box(s, x0 + 3.5 * c, y, x0 + 6 * c, y + r, fore);
        s.setForeColor(data);
        struct Cell
        {
            int item;
            double left, width;
            QString text;
        };
        // Left and width are in column units. For k = 0 the items are 200, 210 and 220. Only the
        // two prices follow the fraction setting; the year has its own pattern.
        const Cell cells[] = {
            {cloPart2a0 + k, 0, 1, numberText(m, cloPart2a0 + k, QStringLiteral("0;-0;   ;  "))},
            {cloPart2b0 + k, 1, 2.5, priceText(m, cloPart2b0 + k, st.blnShowFractions)},
            {cloPart2c0 + k, 3.5, 2.5, priceText(m, cloPart2c0 + k, st.blnShowFractions)},
        };
        for (const Cell &cl : cells) {
            // These figures are centred over the full cell width, so drawing and click area use
            // the same rectangle, unlike the ratios of section 1.
            figureCell(s, cl.text, x0 + cl.left * c, y, cl.width * c, r, 2);
            st.SaveClickObject(float(x0 + cl.left * c), float(y), float(cl.width * c), float(r),
                               report->valueOf(cl.item), cl.item, !Enabled);
            if (st.IsDataCircled(cl.item))
                st.DrawCircle(cl.item, Enabled);
        }
    }

    s.setForeColor(fore);
    s.setFontSize(s.FontSize() - (paper ? 1 : 2));
    const QString note = st.LoadString(
        29, QStringLiteral("See Section 4C of Quorvel. 1 below is top of Buy Zone. 2 below is bottom of Sell Zone."));
    s.setCurrentX(X2 - s.TextWidth(note) - t);
    s.setCurrentY(Y1 - s.TextHeight(QStringLiteral("A")) / 2);
    s.Print(note, true);

    // Six rows end at top + 6 r, and the mark falls a quarter of a row below them.
    Y2 = float(top + 6.75 * r);
    MarkSectionY1 = float(Y1 - r / 2);
    MarkSectionY2 = float(Y2 - r / 2);
    setHighlight(csHighlight2, makeHighlight(X1, float(Y1 - r / 2), X2, float(Y2 - r / 2)));
}

// ---------------------------------------------------------------------------
// Section 3: cumulative earnings and the ratio at each meeting

void FYNReportSection3::Draw(bool blnClearArea)
{
    if (!report || !report->surface())
        return;
    ReportDrawState &st = report->state;
    TwipsSurface &s = *report->surface();
    const FYNReportModel &m = report->model;
    const bool paper = st.blnPrinter;
    if (blnClearArea)
        st.ClearSectionArea(X1, Y1, X2, MarkSectionY2);
    const double t = st.TabWidth;
    const qint32 fore = st.GetColor(idForeColor, Enabled);
    const qint32 data = st.GetColor(idDataColor, Enabled);
    const double x0 = X1 + t / 2;
    // The surface's line width is kept here because the heavy rules between the years change it
    // and must put it back for the thin frames.
    const int w = s.DrawWidth();

    s.setCurrentY(Y1);
    s.setFont(resized(st.TitleFont, paper ? -2 : -4));
    s.setForeColor(fore);
    const double tt = s.TextHeight(QStringLiteral("A"));
    s.setCurrentY(s.CurrentY() + tt / 4);
    s.setFontBold(true);
    const QString title =
        st.LoadString(33, QStringLiteral("3  CUMULATIVE EARNINGS AND CURRENT PRICE-EARNINGS RATIO COMPUTATIONS"));
    // On screen the title shrinks until it fits, but no smaller than a
    // legible size.
    if (!paper) {
        // The next size is tested before it is set, so the title never goes below MinTitleSize and
        // the loop ends even if the text still does not fit. It is then drawn too wide.
        while (s.TextWidth(title) > X2 - X1 && s.FontSize() - 1 >= MinTitleSize)
            s.setFontSize(s.FontSize() - 1);
    }
    cell(s, title, x0, s.CurrentY(), X2 - X1, 0, 0);

    s.setFont(st.SmallFont);
    const double c = (X2 - X1 - t) / 12;
    const double a = s.TextHeight(QStringLiteral("A"));
    double r = 1.4 * a;
    if (paper) {
        // The grid fills the rest of the page, its rows never lower than a
        // line of text.
        const double fill = (s.ScaleHeight() - Y1 - 3 * a) / 28;
        r = std::max(fill, a);
    }
    const double top = s.CurrentY() + r / 4;

    qint32 shade = PaperWhite;
    const qint32 gridShade = st.GetColor(idGridShadeColor, Enabled);
    for (int i = 1; i <= 28; ++i) {
        // Each band covers four quarters, from row i to i + 3. Bands start at rows 4, 8 and so on
        // to 24, white first and then alternating with the grid shade. The fill must precede the
        // rule and the frames of those rows, which later passes draw over it.
        if (i % 4 == 0 && i <= 24) {
            filled(s, x0, top + i * r, x0 + 12 * c, top + (i + 4) * r, shade);
            shade = shade == gridShade ? PaperWhite : gridShade;
        }
        if (i % 4 == 0) {
            // Heavy rules separate the years and close the grid at row 28. On screen the sum is
            // rounded half to even: a width of 1 gives 2.5 and becomes 2, a width of 2 gives 3.5
            // and becomes 4.
            s.setDrawWidth(paper ? w + 5 : int(vb::roundHalfEven(w + 1.5)));
            s.Line(x0, top + i * r, x0 + 12 * c, top + i * r, fore);
            s.setDrawWidth(w);
        }
        // Pass i frames the row that ends at i. Passes 2 to 4 are skipped because the three
        // heading rows are framed as one tall cell per column just after the loop.
        if (i == 1 || i >= 5) {
            for (int col = 0; col < 12; ++col)
                box(s, x0 + col * c, top + (i - 1) * r, x0 + (col + 1) * c, top + i * r, fore);
        }
    }
    for (int col = 0; col < 12; ++col)
        box(s, x0 + col * c, top + r, x0 + (col + 1) * c, top + 4 * r, fore);
    for (int n = 1; n <= 12; ++n)
        cell(s, QString::number(n), x0 + (n - 1) * c, top, c, r, 2);
    struct Head
    {
        int column, id;
        const char *fallback;
        double offset;
    };
    QVector<Head> heads = {
        {0, 34, "3 Months", 1.7},  {0, 35, "Ending", 2.4},    {1, 36, "Earnings", 1.7},  {1, 37, "per Share", 2.4},
        {2, 38, "Total", 1.0},     {2, 39, "Earnings", 1.7},  {2, 40, "for last", 2.4},  {2, 41, "4 Quarters", 3.1},
    };
    // The three months of a quarter repeat the same group of date, price and ratio, in zero-based
    // columns 3 to 5, 6 to 8 and 9 to 11.
    for (int k = 0; k < 3; ++k) {
        heads.append({3 + 3 * k, 42, "Date", 2.1});
        heads.append({4 + 3 * k, 43, "Price", 2.1});
        heads.append({5 + 3 * k, 44, "P/E Ratio", 1.4});
        heads.append({5 + 3 * k, 45, "at Time", 2.1});
        heads.append({5 + 3 * k, 46, "of Meeting", 2.8});
    }
    for (const Head &head : heads)
        cell(s, st.LoadString(head.id, QString::fromLatin1(head.fallback)), x0 + head.column * c,
             top + head.offset * r, c, r, 2);

    // With no matching quarter this is -1, which equals no j, so no row stands out.
    const int boldRow = m.HighlightedQuarterRow();
    for (int j = 0; j < 24; ++j) {
        const double y = top + (j + 4) * r;
        const bool highlighted = j == boldRow;
        s.setFontBold(highlighted);
        s.setFontItalic(highlighted);
        if (highlighted) {
            // The fill hides the year shading and the thin frames of this row, so the frames are
            // drawn again before the figures.
            filled(s, x0, y, x0 + 12 * c, y + r, st.GetColor(idEditBoxColor, Enabled));
            for (int col = 0; col < 12; ++col)
                box(s, x0 + col * c, y, x0 + (col + 1) * c, y + r, fore);
        }
        s.setForeColor(data);
        auto value = [&](int column, int item, const QString &text) {
            s.setForeColor(data);
            // A tenth of the column stays free beside the figure, but the whole cell reacts to a
            // click.
            figureCell(s, text, x0 + column * c, y, 0.9 * c, r, 1);
            st.SaveClickObject(float(x0 + column * c), float(y), float(c), float(r), report->valueOf(item), item,
                               !Enabled);
            if (st.IsDataCircled(item))
                st.DrawCircle(item, Enabled);
        };
        const QString money = QStringLiteral("#,##0.00;-#,##0.00;   ;  ");
        // Rows use 300 to 323; the reference quarter in item 324 has no row in this grid.
        value(0, cloPart3a0 + j, vb::formatDate(m.date(cloPart3a0 + j), QStringLiteral("mm/yy")));
        value(1, cloPart3b0 + j, numberText(m, cloPart3b0 + j, money));
        value(2, cloPart3c0 + j, numberText(m, cloPart3c0 + j, money));
        for (int k = 1; k <= 3; ++k) {
            // k starts at 1, hence the bases one below each block: j = 0, k = 1 gives 400, 500 and
            // 600, and j = 23, k = 3 gives 471, 571 and 671.
            const int date = 399 + 3 * j + k, price = 499 + 3 * j + k, ratio = 599 + 3 * j + k;
            value(3 * k, date, vb::formatDate(m.date(date), QStringLiteral("mmm dd")));
            value(3 * k + 1, price, priceText(m, price, st.blnShowFractions));
            // Negative is the model's sign for a month without a ratio and must be caught before
            // formatting, or -1.0 would be printed. A ratio of 0 stays blank through the pattern.
            const double pe = m.number(ratio);
            value(3 * k + 2, ratio,
                  pe < 0 ? QStringLiteral("N/A") : numberText(m, ratio, QStringLiteral("#,##0.0;-#,##0.0;  ;  ")));
        }
        // Ends the row in plain type, so that a highlighted last row does not leave the surface's
        // font bold and italic.
        s.setFontBold(false);
        s.setFontItalic(false);
    }

    Y2 = float(top + 29 * r);
    MarkSectionY1 = float(Y1 - r / 2);
    MarkSectionY2 = float(Y2 - r / 2);
    // This section has two highlight areas that meet at x0 + 3 c: the quarterly earnings on the
    // left and the monthly prices and ratios on the right. Both start half a row below Y1, whereas
    // the section mark starts half a row above it.
    setHighlight(csHighlight3, makeHighlight(X1, float(Y1 + r / 2), float(x0 + 3 * c), float(Y2 - r / 2)));
    setHighlight(csHighlight4, makeHighlight(float(x0 + 3 * c), float(Y1 + r / 2), X2, float(Y2 - r / 2)));
}
