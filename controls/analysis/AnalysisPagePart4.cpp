// Risk and reward on the analysis page: the layout of its sections, the
// forecast high and low prices and the zones. The numbers come from the
// compute steps; this file only places them.

#include "AnalysisPage.h"

#include "AnalysisMath.h"
#include "AnalysisPageText.h"
#include "AnalysisStrings.h"
#include "SafeDivide.h"
#include "TwipsSurface.h"
#include "VB.h"
#include "mdlKDFMiscDraw.h"
#include "mdlKDFMiscPage.h"

#include <cmath>

using AnalysisStrings::Text;
using mdlKDFMisc::PrintInCellAtTextLeft;

namespace {

// DrawPart4Zones passes this text as a label and DrawPart4Line compares against it to leave its
// usual path, so both must go on using the same constant. A differing text would be drawn as an
// ordinary line with a rule.
const QString CautionText = QStringLiteral("Caution-Estimated Lo Pr exceeds Forecast Hi Pr");
// The dividend line of 4B, recognised by its text to print its fraction.
const QString DividendLabel = QStringLiteral("(d) Price Dividend Will Support =");

// The form's small references beside the lines that carry one: where the
// line's figure comes from ("(3E7 as adj.)") or which line it feeds
// ("(4C2)"). The lines are recognised by their labels.
struct LabelReference
{
    const char *label;
    const char *text;
    // BeforeLabel stands left of the cell and AfterCell starts at its right edge, so neither takes
    // room inside the line. AfterLabel stands between label and figure, which is why DrawPart4Line
    // reserves its width.
    enum { BeforeLabel, AfterLabel, AfterCell } where;
    // Read only for BeforeLabel, hence nullptr in the other rows. The trailing blanks in some of
    // these texts widen the gap between the reference and the label.
    const char *measured; // the room kept before the label
};
// The match is on the whole label, character for character. If the wording that Text() returns for
// one of these lines changes, its reference is no longer printed and nothing reports it. A label
// may have several rows: "Buy Zone =" gets one reference before it and one after it.
const LabelReference LabelReferences[] = {
    {"Buy Zone =", "(4C2)", LabelReference::BeforeLabel, "(4C2)  "},
    {"Buy Zone =", "(4B1)", LabelReference::AfterLabel, nullptr},
    {"Hold Zone =", "(4C3)", LabelReference::BeforeLabel, "(4C3  )"},
    {"Sell Zone =", "(4C4)", LabelReference::BeforeLabel, "(4C4  )"},
    {"(a) Avg Low PE", " (3E7 as adj.)", LabelReference::AfterLabel, nullptr},
    {"(b) Avg Low Price of Last 5 Years =", " (3B7)", LabelReference::AfterCell, nullptr},
};

} // namespace

// The currency symbol is joined only to a value above zero, so the text N/A never carries one.
QString AnalysisPage::priceOrNA(double value) const
{
    const QString text = vb::format(value, QStringLiteral("##0.00;N/A"));
    return value > 0 ? m_data.strCurSymbol + text : text;
}

// Gives the inner rectangle of an item's click area, which the drawing methods use as the cell of
// that item. The area has to be added before its line is drawn: without one the result is an empty
// Cell and the line has no place of its own.
AnalysisPage::Cell AnalysisPage::cellOf(int item)
{
    ClickArea *area = clickArea(item);
    if (!area)
        return {};
    return {area->objUpperLeft()->X, area->objUpperLeft()->Y, area->sngInnerWidth(), area->sngInnerHeight()};
}

// Prints the letter large and the title smaller on the same line. The font name and size are put
// back, but bold is simply switched off at the end. Callers read CurrentY afterwards as the top of
// the first row below the heading.
void AnalysisPage::DrawSubHeading(const QString &caption, const QString &text)
{
    TwipsSurface &s = *m_surface;
    const QString name = s.FontName();
    const double size = s.FontSize();
    s.setFontName(QStringLiteral("Times New Roman"));
    s.setFontBold(true);
    s.setFontSize(m_fontSize[2]);
    s.setCurrentX(m_indent);
    s.Print(caption, false);
    s.setFontSize(m_fontSize[0]);
    // The smaller title is lowered by the difference of two line heights, so that it does not hang
    // at the top of the larger letter.
    s.setCurrentY(s.CurrentY() + m_lineHeight[2] - m_lineHeight[1]);
    s.Print(text, true);
    s.setFontBold(false);
    s.setFontName(name);
    s.setFontSize(size);
}

// Lays out sections A to E from top to bottom. Each takes its start from CurrentY as the section
// before left it, so the blocks cannot be reordered freely. Within a block the click areas come
// first, because the drawing method called after them looks up its cells by item number.
void AnalysisPage::DrawPart4()
{
    TwipsSurface &s = *m_surface;
    const float L = m_leftMargin, R = m_rightEdge, x0 = m_itemLeft, in = m_indent;
    // On paper the part starts at a fixed height in twips; on screen it follows whatever was drawn
    // before it.
    if (m_printing)
        s.setCurrentY(6048);
    SetItemColor(7, m_data.lngForeColor);
    const float top = float(s.CurrentY());
    m_data.sngSection4Top = top;
    DrawPartHeading(QStringLiteral("4"), Text(128));

    s.setFontSize(s.FontSize() - 1);
    // Measured while the font is one point smaller, and kept as the row height for the whole part,
    // also after the font size is put back below. The offsets further down are multiples of it.
    const float h = float(s.TextHeight(QString()));
    PrintParagraph(Text(129), L, R - L);
    AddClickArea(L, top, R - L, float(s.CurrentY()) - top, 32);
    s.setCurrentY(s.CurrentY() + 0.2 * s.TextHeight(QStringLiteral("A")));
    s.setFontSize(s.FontSize() + 1);

    // A: forecast high price.
    const float w3 = (R - x0) / 3;
    const float yA = float(s.CurrentY()) + 0.5f * h;
    s.setCurrentY(yA);
    DrawSubHeading(QStringLiteral("A "), Text(131));
    const float y1A = float(s.CurrentY());
    AddClickArea(L, yA, 1.5f * w3, y1A - yA, 33);
    AddClickArea(x0, y1A, w3, h, 34);
    AddClickArea(x0 + w3, y1A, w3, h, 35);
    AddClickArea(x0 + 2 * w3, y1A, w3, h, 36);
    SetSectionCorner(yA, 3 * h, 7);
    DrawPart4HighPrice();

    // B: forecast low price.
    SetItemColor(8, m_data.lngForeColor);
    const float yB = float(s.CurrentY()) + (m_printing ? 0.5f * h : h);
    s.setCurrentY(yB);
    DrawSubHeading(QStringLiteral("B "), Text(132));
    const float y1B = float(s.CurrentY());
    // A first band of the usual depth, in place before the lines are drawn. It is set again below,
    // once the real end of B is known.
    SetSectionCorner(yB, 6.3f * h, 8);
    AddClickArea(L, yB, R - L, y1B - yB, 37);
    AddClickArea(x0, y1B, w3, h, 38);
    AddClickArea(x0 + w3, y1B, w3, h, 39);
    AddClickArea(x0 + 2 * w3, y1B, 0.5f * w3, h, 40);
    // The lines of B follow each other by one and a quarter rows. With h = 200 they start at y1B,
    // y1B + 250, y1B + 500 and y1B + 750. Item 44 shares the last of these rows, in the third
    // column.
    AddClickArea(x0, y1B + 1.25f * h, 1.6f * w3, h, 41);
    AddClickArea(x0, y1B + 2.5f * h, 1.6f * w3, h, 42);
    AddClickArea(x0, y1B + 3.75f * h, 1.6f * w3, h, 43);
    AddClickArea(x0 + 2 * w3, y1B + 3.75f * h, w3, h, 44);
    DrawPart4LowPrice();
    // The guide's frame round B reaches below the divisor of the dividend
    // line's fraction, which stands a row under the line and below the
    // band's usual depth: the frame's edge must not run through it.
    const Cell dividend = cellOf(43);
    const float divisorBottom =
        dividend.top + 1.5f * dividend.height + 0.5f * float(s.TextHeight(QStringLiteral(" High Yield")));
    SetSectionCorner(yB, std::max(6.3f * h, std::max(float(s.CurrentY()), divisorBottom) - yB), 8);

    // C: zoning. The sub-heading sits half a line below B while the band
    // and area start lower.
    SetItemColor(9, m_data.lngForeColor);
    // Below all of B, the divisor of the dividend line's fraction included.
    s.setCurrentY(std::max(s.CurrentY(), double(dividend.top + 2 * h)) + h / 2);
    const float yC = float(s.CurrentY()) + (m_printing ? 0.5f * h : h);
    DrawSubHeading(QStringLiteral("C "), Text(133));
    const float y1C = float(s.CurrentY());
    // Three columns of this width, and a fourth that takes what is left up to R. With L = 0, x0 =
    // 300 and R = 11100, wC is 3000, so the fourth column runs from 9300 to 11100 and is 1800
    // wide.
    const float wC = (R - L) / 3.7f;
    SetSectionCorner(yC, 8.7f * h, 9);
    AddClickArea(L, yC, R - L, y1C - yC, 45);
    AddClickArea(x0, y1C, wC, h, 46);
    AddClickArea(x0 + wC, y1C, wC, h, 47);
    AddClickArea(x0 + 2 * wC, y1C, wC, h, 48);
    AddClickArea(x0 + 3 * wC, y1C, R - (x0 + 3 * wC), h, 49);
    const float w4 = (R - x0) / 4;
    const float c2 = 2 * x0;
    // The zones take two cells each, the lower bound with its label and the upper bound after
    // "to". These areas are one and a half rows apart, but DrawPart4Zones draws the first two
    // lines a little lower than their areas.
    AddClickArea(c2, y1C + 1.5f * h, 0.9f * w4, h, 50);
    AddClickArea(c2 + 0.9f * w4, y1C + 1.5f * h, 0.7f * w4, h, 51);
    AddClickArea(c2, y1C + 3 * h, 0.9f * w4, h, 52);
    AddClickArea(c2 + 0.9f * w4, y1C + 3 * h, 0.7f * w4, h, 53);
    AddClickArea(c2, y1C + 4.5f * h, 0.9f * w4, h, 54);
    AddClickArea(c2 + 0.9f * w4, y1C + 4.5f * h, 0.7f * w4, h, 55);
    AddClickArea(x0, y1C + 6 * h, w4 + 1.5f * in, h, 56);
    AddClickArea(x0 + w4 + 1.5f * in, y1C + 6 * h, w4 / 1.2f, h, 57);
    // The last cell of C is lined up with the third column of A. Only left and width are taken,
    // because DrawPart4HighPrice may have added item 36 again with another top and height.
    const Cell a3 = cellOf(36);
    AddClickArea(a3.left, y1C + 6 * h, a3.width, h, 58);
    DrawPart4Zones();

    // D and E: their lines are drawn last, in the space left for them.
    SetItemColor(10, m_data.lngForeColor);
    const float yD = float(s.CurrentY()) + (m_printing ? 0.5f * h : 1.3f * h);
    s.setCurrentY(yD);
    DrawSubHeading(QStringLiteral("D "), Text(134));
    // C's frame ends short of D's heading, whose letters its usual depth
    // would reach (the frame stands MarkMargin outside its band).
    SetSectionCorner(yC, std::min(8.7f * h, yD - 2 * MarkMargin - yC), 9);
    const float y1D = float(s.CurrentY()) + 0.1f * h;
    const float wD = (R - L) / 2;
    AddClickArea(L, yD, R - L, y1D - yD, 59);
    SetSectionCorner(yD, 3.8f * h, 10);
    AddClickArea(x0, y1D, wD, 2 * h, 60);
    SetItemColor(11, m_data.lngForeColor);
    // The formula of D is not drawn yet, so CurrentY still stands below D's heading. Three rows
    // are left free here for its dividend, rule and divisor; a taller formula line needs a larger
    // step.
    const float yE = float(s.CurrentY()) + 3 * h;
    s.setCurrentY(yE);
    DrawSubHeading(QStringLiteral("E "), Text(135));
    const float y1E = float(s.CurrentY()) + 0.1f * h;
    AddClickArea(L, yE, R - L, y1E - yE, 61);
    AddClickArea(x0, y1E, wD, 2 * h, 62);
    // The last formula line leaves y below itself, where Part 5 follows.
    DrawPart4Ratio();
}

// The magnitude is formatted and the minus sign put in front of the symbol. With "$" as the
// symbol, -1234.5 becomes "-$1,234.50" and not "$-1,234.50".
QString AnalysisPage::currency(double value) const
{
    // The company's own currency symbol, two decimals, grouped.
    const QString text = vb::format(std::fabs(value), QStringLiteral("#,##0.00"));
    return value < 0 ? QStringLiteral("-") + m_data.strCurSymbol + text : m_data.strCurSymbol + text;
}

QString AnalysisPage::chosenPrice(double value) const
{
    // A forecast price not chosen yet is not known: "n/a", never "$0.00".
    return value > 0 ? currency(value) : Text(225);
}

// Draws the formula lines of D and E in the cells reserved by DrawPart4. The operands are always
// printed, with a price not chosen as "n/a", while the results stay blank until both forecast
// prices are above zero. The click areas receive the same text that is printed.
void AnalysisPage::DrawPart4Ratio()
{
    TwipsSurface &s = *m_surface;
    const Cell d = cellOf(60), e = cellOf(62);
    const bool both = m_data.sngSelHighPrice > 0 && m_data.sngSelLowPrice > 0;
    const int rule = m_printing ? 2 : 1;

    // The ratio is taken over from the data and not worked out from the prices printed beside it.
    // For a high of 60, a current price of 40 and a low of 30, the line shows 60 - 40 over 40 -
    // 30, and a stored ratio of 2 prints as "2.0 : 1".
    const QString ratio = both ? vb::formatSingle(m_data.sngUpDownRatio, QStringLiteral("0.0;N/A")) + QStringLiteral(" : 1")
                               : QString();
    // SetItemColor settles the colour for the section and leaves it on the surface. Reading
    // ForeColor back is how the two colours that PrintFormulaLine wants are obtained, so each read
    // must directly follow its call.
    SetItemColor(10, m_data.lngDataColor);
    qint32 valueColor = s.ForeColor();
    SetItemColor(10, m_data.lngForeColor);
    qint32 lineColor = s.ForeColor();
    m_formulaValues[60] = AnalysisPageText::PrintFormulaLine(
        Text(136), Text(137), ratio, QString(), QString(), d.left, d.top, s, lineColor, valueColor, rule,
        chosenPrice(m_data.sngSelHighPrice) + QStringLiteral(" - ") + currency(m_data.sngCurrentPrice),
        currency(m_data.sngCurrentPrice) + QStringLiteral(" - ") + chosenPrice(m_data.sngSelLowPrice),
        QStringLiteral("(4D)"));
    if (ClickArea *a = clickArea(60))
        a->setVntValue(ratio);

    // The appreciation as Part 4 left it (Part 5 turns it into a rate
    // afterwards in the compute step), so take it from the prices again.
    const double quotient = mdlKDFMisc::SafeDivide(m_data.sngSelHighPrice, m_data.sngCurrentPrice);
    // A quotient of 0 counts as no appreciation; subtracting 1 from it would print -100%.
    // Otherwise a high of 60 over a current price of 40 gives 1.5, hence 0.5 and "50.0%".
    const double appreciation = quotient != 0 ? quotient - 1 : 0.0;
    const QString target = both ? vb::format(appreciation, QStringLiteral("##0.0%")) : QString();
    SetItemColor(11, m_data.lngDataColor);
    valueColor = s.ForeColor();
    SetItemColor(11, m_data.lngForeColor);
    lineColor = s.ForeColor();
    m_formulaValues[62] = AnalysisPageText::PrintFormulaLine(
        Text(138), Text(139), target, QStringLiteral("X 100 - 100"), both ? Text(140) : QString(), d.left, e.top, s,
        lineColor, valueColor, rule, chosenPrice(m_data.sngSelHighPrice), currency(m_data.sngCurrentPrice),
        QStringLiteral("(4E)"));
    if (ClickArea *a = clickArea(62))
        a->setVntValue(target);
}

// Returns the size found and also leaves the surface set to it, so that the caller can measure and
// print the label at once. The caller has to put its own size back afterwards.
double AnalysisPage::FitLabelFont(const QString &label, float room)
{
    // A line's label that would leave its figure no room is set smaller
    // (the figure keeps its size): at most to three fifths of its size, and
    // never larger than it was.
    TwipsSurface &s = *m_surface;
    const double entry = s.FontSize(), smallest = 0.6 * entry;
    double size = entry;
    for (int i = 0; i < 6 && size > smallest; ++i) {
        const double width = s.TextWidth(label);
        if (width <= room)
            break;
        // The size is scaled by the ratio of room to width, with one percent taken off so that
        // rounding of the font does not leave the label just too wide. Size 10, width 1000 and
        // room 800 give 7.92. Room 500 would give 4.95 and is held at 6, so the label may still be
        // wider than its room. A negative room counts as 0.
        size = std::max(smallest, size * std::max(0.0, double(room)) / width * 0.99);
        s.setFontSize(size);
    }
    return size;
}

// Draws one line of the form: the label at the left, a rule from its end to the cell's right edge,
// and the figure right-aligned above the rule. With a replacement, the value is printed together
// with it in two colours, one above the other if stacked. The room is worked out first, at the
// sizes used for printing later, and the entry size is restored at the end.
void AnalysisPage::DrawPart4Line(const QString &label, const QString &value, const QString &replacement,
                                 const Cell &cell, bool highlight, int section, bool stacked, const QString &tag,
                                 bool tagBelow)
{
    TwipsSurface &s = *m_surface;
    const float x = cell.left, W = cell.width, H = cell.height, top = cell.top, g = m_gap;
    s.setCurrentY(top);
    const double entrySize = s.FontSize();
    // The warning has no rule and no figure. Its cell is as wide as the text itself, so the width
    // of the cell passed in does not limit it.
    if (label == CautionText) {
        s.setFontSize(entrySize - 1);
        s.setForeColor(0x0000FF);
        s.setFontBold(true);
        PrintInCellAtTextLeft(label, float(s.TextWidth(label)), float(s.TextHeight(label)), x, top, s, 1, true);
        s.setFontBold(false);
        s.setForeColor(m_data.lngForeColor);
        s.setFontSize(entrySize);
        return;
    }
    SetItemColor(section, m_data.lngForeColor);
    // What the line prints between its label and its figure, and the figure.
    float between = 0;
    // The fraction and the equals sign stand between label and figure. The width of "AAA" is taken
    // off again because the rule of this line runs on past the cell by just that much.
    if (label == DividendLabel)
        between = float(s.TextWidth(QStringLiteral(" Present Divd. ") + QStringLiteral(" = "))
                        - s.TextWidth(QStringLiteral("AAA")));
    // The same size as in DrawPart4LabelReferences, which prints these references later. If the
    // two differ, the room kept here no longer fits the printed text.
    s.setFontSize(m_fontSize[4] - 3);
    float references = 0; // printed right after the label
    for (const LabelReference &r : LabelReferences) {
        if (r.where == LabelReference::AfterLabel && label == QLatin1String(r.label))
            references += float(s.TextWidth(QString::fromLatin1(r.text)));
    }
    between += references;
    s.setFontSize(m_fontSize[1]);
    // A figure claims at most half the line: a wider one is set smaller or
    // cut in its room, never the label squeezed away for it.
    const float figure = std::min(0.5f * W, float(replacement.isEmpty() ? s.TextWidth(value)
                                                  : stacked ? std::max(s.TextWidth(value), s.TextWidth(replacement))
                                                            : s.TextWidth(value + QStringLiteral("  ") + replacement)));
    s.setFontSize(entrySize);
    // The rule lies where a label of the line's size ends, also under a
    // label set smaller.
    const float yRule = top + (H + float(s.TextHeight(label))) / 2;
    // For W = 3000, a figure 1800 wide, nothing between and a gap of 50, the figure claims only
    // 1500 and the label gets 1450.
    const double labelSize = FitLabelFont(label, W - figure - between - g);
    PrintInCellAtTextLeft(label, W, H, x, top, s, 0, true);
    // Measured before the entry size is restored, so the rule starts where the label really ends,
    // even when it was set smaller.
    float xs = x + float(s.TextWidth(label));
    s.setFontSize(entrySize);
    s.setCurrentY(yRule);
    float xe = x + W;
    if (label == DividendLabel) {
        // "Present Divd." over "High Yield" after the label, then " = " and
        // the rule, which runs on past the cell by the fraction's room.
        const QString over = QStringLiteral(" Present Divd. "), under = QStringLiteral(" High Yield");
        const QString equals = QStringLiteral(" = "), h = QStringLiteral("(H)");
        const float E = float(s.TextWidth(over));
        // The dividend is raised by an eighth of the row to clear the fraction's rule, and the
        // divisor stands a full row lower. DrawPart4 relies on that full row when it computes the
        // depth of B's frame.
        PrintInCellAtTextLeft(over, E, H, xs, top - H / 8, s, 0, true);
        PrintInCellAtTextLeft(under, E, H, xs, top + H, s, 0, true);
        s.setCurrentY(yRule);
        s.Line(xs, yRule, xs + E, yRule);
        xs += E;
        PrintInCellAtTextLeft(equals, float(s.TextWidth(equals)), H, xs, top, s, 0, true);
        // By now xs is the right end of the fraction. The width is taken at the line's size and
        // the text printed smaller, so "(H)" starts far enough left to end within the fraction.
        const float hw = float(s.TextWidth(h));
        s.setFontSize(m_fontSize[4] - 3);
        PrintInCellAtTextLeft(h, float(s.TextWidth(h)), H, xs - hw, top + H, s, 0, true);
        s.setFontSize(entrySize);
        xs += float(s.TextWidth(equals));
        s.setCurrentY(yRule);
        xe += float(s.TextWidth(QStringLiteral("AAA")));
    }
    // Drawn before the rule and the figure, which would otherwise be covered, and left out on
    // paper. The average low PE line has a reference right after its label, so only the right half
    // is marked: with xs = 1000, xe = 3000 and a gap of 50, the box runs from 1950 to 2950, where
    // other lines have 1050 to 2950.
    if (highlight && m_itemHighlight && !m_printing) {
        if (label == QStringLiteral("(a) Avg Low PE"))
            mdlKDFMisc::DrawBox(xe - (xe - xs) / 2 - g, top, (xe - xs) / 2, yRule - top, 0, AnalysisHighlightYellow,
                                AnalysisHighlightYellow, true, false, s, 1);
        else
            mdlKDFMisc::DrawBox(xs + g, top, xe - xs - 2 * g, yRule - top, 0, AnalysisHighlightYellow, AnalysisHighlightYellow,
                                true, false, s, 1);
    }
    s.Line(xs, yRule, xe, yRule);
    s.setFontSize(m_fontSize[1]);
    SetItemColor(section, m_data.lngDataColor);
    const float wv = xe - xs, xv = xs - g;
    // The figure ends where the line does and keeps clear of the label and
    // of a tag beside it: one wider than its room is set smaller or cut.
    float figureLeft = xs + references;
    // The trailing blank in "(4A1) " matters. That tag, on a line without a replacement, is
    // printed after the end of the rule and needs no room before the figure, whereas "(4A1)"
    // without the blank is treated like other tags.
    const bool tagBeside = !tag.isEmpty() && !tagBelow && !(replacement.isEmpty() && tag == QStringLiteral("(4A1) "));
    if (tagBeside) {
        s.setFontSize(m_fontSize[4] - 2);
        figureLeft += float(s.TextWidth(tag + QLatin1Char(' ')));
        s.setFontSize(m_fontSize[1]);
    }
    // Since xv + wv is xe - g, the figure ends one gap before the end of the rule, however far its
    // left edge was moved by references or a tag. On a very narrow line the width stops at 0
    // instead of going negative.
    const float figureWidth = std::max(0.0f, xv + wv - figureLeft);
    if (replacement.isEmpty())
        PrintInCellAtTextLeft(value, figureWidth, H, figureLeft, top, s, 1, true, true);
    else
        AnalysisPageText::PrintTwoColorInCell(value, replacement, figureWidth, H, figureLeft, top, s, 1, stacked,
                                              m_itemStrikeColor, s.ForeColor());
    if (!tag.isEmpty()) {
        // The tag must not move the print position, because the sections that follow take their
        // start from CurrentY.
        const double keptY = s.CurrentY(), keptX = s.CurrentX();
        s.setFontSize(m_fontSize[4] - 2);
        s.setForeColor(m_data.lngForeColor);
        if (tagBelow)
            PrintInCellAtTextLeft(tag, wv, H, xv, top + H, s, 1, true);
        else if (replacement.isEmpty() && tag == QStringLiteral("(4A1) "))
            PrintInCellAtTextLeft(tag, wv, H, xe, top, s, 0, true);
        else
            PrintInCellAtTextLeft(tag, wv, H, xv, top, s, 0, true);
        s.setCurrentY(keptY);
        s.setCurrentX(keptX);
    }
    s.setFontSize(entrySize);
    SetItemColor(section, m_data.lngForeColor);
    DrawPart4LabelReferences(label, labelSize, cell);
}

// The references of a line, in the label's colour, a little smaller than
// the tags.
void AnalysisPage::DrawPart4LabelReferences(const QString &label, double labelSize, const Cell &cell)
{
    TwipsSurface &s = *m_surface;
    const double entrySize = s.FontSize();
    // The label is measured again at the size it was printed in, which FitLabelFont may have
    // reduced. At the entry size, a reference after a shortened label would stand too far right.
    s.setFontSize(labelSize);
    const float labelWidth = float(s.TextWidth(label)), labelHeight = float(s.TextHeight(label));
    s.setFontSize(entrySize);
    bool lowered = false;
    for (const LabelReference &r : LabelReferences) {
        if (label != QLatin1String(r.label))
            continue;
        // The font is changed at the first match only; a label without references keeps the entry
        // size throughout. The loop goes on after a match, since a second row may belong to the
        // same label.
        if (!lowered) {
            s.setFontSize(m_fontSize[4] - 3);
            lowered = true;
        }
        const QString text = QString::fromLatin1(r.text);
        float left = cell.left + labelWidth;
        if (r.where == LabelReference::BeforeLabel)
            left = cell.left - float(s.TextWidth(QString::fromLatin1(r.measured)));
        else if (r.where == LabelReference::AfterCell)
            left = cell.left + cell.width;
        PrintInCellAtTextLeft(text, float(s.TextWidth(text)), labelHeight, left, cell.top, s, 0, true);
    }
    s.setFontSize(entrySize);
}

// The mirror image of DrawPart4Line: the label is right-aligned in the cell, and the rule with the
// figure fills the space before it. For W = 3000 and a label 1200 wide, the rule covers the first
// 1800. An empty label leaves the rule running across the whole cell.
void AnalysisPage::DrawLabelledValue(const QString &label, const QString &value, const Cell &cell, int section,
                                     const QString &note, bool noteBelow)
{
    TwipsSurface &s = *m_surface;
    const float x = cell.left, W = cell.width, H = cell.height, top = cell.top;
    s.setCurrentY(top);
    const double entrySize = s.FontSize();
    SetItemColor(section, m_data.lngForeColor);
    // The figure stands on the rule before the label and never runs back
    // into the line before it.
    s.setFontSize(m_fontSize[1]);
    const float figure = std::min(0.5f * W, float(s.TextWidth(value)));
    s.setFontSize(entrySize);
    const float yRule = top + (H + float(s.TextHeight(label))) / 2;
    // The returned size is not needed here: the label is measured and printed while the fitted
    // size is still set, and the entry size is put back straight after.
    FitLabelFont(label, W - figure - m_gap);
    const float xl = x + W - float(s.TextWidth(label));
    PrintInCellAtTextLeft(label, W, H, xl, top, s, 0, true);
    s.setFontSize(entrySize);
    s.setCurrentY(yRule);
    s.Line(x, yRule, xl, yRule);
    SetItemColor(section, m_data.lngDataColor);
    s.setFontSize(m_fontSize[1]);
    const float wv = xl - x, xv = x - m_gap;
    PrintInCellAtTextLeft(value, wv, H, xv, top, s, 1, true, true);
    if (!note.isEmpty()) {
        s.setFontSize(m_fontSize[4] - 2);
        s.setForeColor(m_data.lngForeColor);
        if (noteBelow) // just under the figure
            PrintInCellAtTextLeft(note, wv, H, xv, top + H, s, 1, true);
        else
            PrintInCellAtTextLeft(note, wv, H, xv, top, s, 0, true);
    }
    s.setFontSize(entrySize);
}

// Fills the three cells of A. The second and third take their size from the first, so the lines
// match. A judged or selected figure is passed as replacement only if it reads differently from
// the computed one.
void AnalysisPage::DrawPart4HighPrice()
{
    const bool highlight = m_data.enumGraySection >= 7 || m_data.enumGraySection == -1;
    const Cell a1 = cellOf(34);
    Cell a2 = cellOf(35), a3 = cellOf(36);
    a2.width = a3.width = a1.width;
    a2.height = a3.height = a1.height;
    const QString value = m_data.sngAvgHighPE == 0 ? QString() : vb::formatSingle(m_data.sngAvgHighPE, QStringLiteral("##0.0"));
    QString replacement = vb::formatSingle(m_data.sngJudAvgHighPE, QStringLiteral("##0.0"));
    // Compared as printed text and not as numbers: 18.04 and 18.0 both read "18.0", and striking
    // one out for the other would make no sense to the reader.
    if (replacement.compare(value, Qt::CaseInsensitive) == 0)
        replacement.clear();
    DrawPart4Line(Text(201), value, replacement, a1, highlight, 7, false, QStringLiteral("(3D7 as adj.)"), true);
    const QString eps = m_data.sngProjEPS == 0 ? Text(225)
                                               : m_data.strCurSymbol + vb::formatSingle(m_data.sngProjEPS, QStringLiteral("##0.00"));
    // The figure is passed as the replacement with an empty value, so it is printed in the
    // replacement's colour with nothing struck beside it. DrawPart4LowPrice does the same for the
    // current EPS.
    DrawPart4Line(Text(202), QString(), eps, a2, highlight, 7, false, QString(), true);
    const float calc = m_results.sngCalcHighPrice;
    const QString computed = calc > 0 ? m_data.strCurSymbol + vb::formatSingle(calc, QStringLiteral("##0.00;N/A")) : Text(225);
    QString selected = m_data.sngSelHighPrice > 0
                           ? m_data.strCurSymbol + vb::formatSingle(m_data.sngSelHighPrice, QStringLiteral("##0.00;N/A"))
                           : QString();
    if (selected.compare(computed, Qt::CaseInsensitive) == 0)
        selected.clear();
    DrawPart4Line(Text(203), computed, selected, a3, highlight, 7, true, QStringLiteral("(4A1)"), true);
    if (!selected.isEmpty()) {
        // The selected price stands one row above the struck computed one;
        // the area covers both.
        m_surface->setCurrentY(m_surface->CurrentY() + m_surface->TextHeight(QStringLiteral("A")));
        // With rows of 200 and the line at 1000, the area becomes 800 to 1200. The left edge and
        // width stay as they were, and section C relies on them for its own last cell.
        AddClickArea(a3.left, a3.top - a1.height, cellOf(36).width, 2 * a1.height, 36);
    }
}

void AnalysisPage::DrawPart4LowPrice()
{
    const bool highlight = m_data.enumGraySection >= 8 || m_data.enumGraySection == -1;
    const AnalysisResults &r = m_results;
    const Cell a1 = cellOf(38);
    // Gives the cells the height of the first one, so the rules lie equally deep in their rows;
    // lines (c) and (d) also take over the width of (b).
    const auto withHeight = [&](Cell c, float width) {
        c.height = a1.height;
        c.width = width;
        return c;
    };
    const Cell a2 = withHeight(cellOf(39), a1.width);
    const Cell a3 = withHeight(cellOf(40), cellOf(40).width);
    const Cell b = withHeight(cellOf(41), cellOf(41).width);
    const Cell c = withHeight(cellOf(42), b.width);
    const Cell d = withHeight(cellOf(43), b.width);
    const Cell e = withHeight(cellOf(44), cellOf(44).width);
    const QString sym = m_data.strCurSymbol;

    const QString avgLowPE = vb::formatSingle(m_data.sngAvgLowPE, QStringLiteral("##0.0"));
    QString judged = vb::formatSingle(m_data.sngJudAvgLowPE, QStringLiteral("##0.0"));
    if (judged == avgLowPE)
        judged.clear();
    DrawPart4Line(Text(151), avgLowPE, judged, a1, highlight, 8, false, QString(), true);
    DrawPart4Line(Text(152), QString(), sym + vb::formatSingle(m_data.sngCurrentEPS, QStringLiteral("##0.00")), a2,
                  highlight, 8, false, QString(), true);
    DrawPart4Line(QStringLiteral("= "), priceOrNA(r.sngLowPriceA), QString(), a3, false, 8, false, QString(), true);
    QString judgedLow = priceOrNA(m_data.sngJudAvgLowPr);
    // The judged price is shown only if it differs at the two decimals printed: 21.504 against
    // 21.50 is no difference and leaves a single figure.
    if (mdlAnalysisMath::RoundShown(m_data.sngJudAvgLowPr, 2) == mdlAnalysisMath::RoundShown(m_data.sngAvgLowPr, 2))
        judgedLow.clear();
    DrawPart4Line(Text(153), sym + vb::formatSingle(m_data.sngAvgLowPr, QStringLiteral("##0.00")), judgedLow, b,
                  highlight, 8, false, QString(), true);
    DrawPart4Line(Text(154), priceOrNA(m_data.sngRecentLow), QString(), c, highlight, 8, false, QString(), true);
    // This label is the one that makes DrawPart4Line print the dividend fraction, so the line
    // reaches a row lower and past its cell on the right.
    DrawPart4Line(Text(155), sym + vb::formatSingle(r.sngLowPriceD, QStringLiteral("##0.00")), QString(), d, false, 8,
                  false, QString(), true);
    DrawPart4Line(Text(156), m_data.sngSelLowPrice == 0 ? Text(225) : priceOrNA(m_data.sngSelLowPrice), QString(), e,
                  highlight, 8, false, QStringLiteral("(4B1)"), true);
}

// Prints the zoning from the finished ZoneResult. The top row reads as a sum: high less low is the
// range, and a quarter or a third of it is the zone part. From 30 to 60 the range is 30; thirds
// give a part of 10 with bounds at 40 and 50, while quarters give 7.5 with bounds at 37.5 and
// 52.5.
void AnalysisPage::DrawPart4Zones()
{
    const ZoneResult &z = m_results.zones;
    const bool quarters = m_data.enumZoneOption == 1;
    const Cell ca = cellOf(46);
    const float H = ca.height;
    const auto cell = [&](int item, float top) {
        Cell c = cellOf(item);
        c.top = top;
        c.height = H;
        return c;
    };
    // The figures that depend on the forecast prices stay blank until both are set, so no
    // half-computed bound is shown. The current price below does not go through this and is
    // printed regardless.
    const auto price = [&](double v) { return z.blnBothSet ? priceOrNA(v) : QString(); };
    DrawLabelledValue(Text(141) + QStringLiteral("- "), price(m_data.sngSelHighPrice), cell(46, ca.top), 9,
                      QStringLiteral("(4A1)"), true);
    DrawLabelledValue(Text(142) + QStringLiteral(" ="), price(m_data.sngSelLowPrice), cell(47, ca.top), 9,
                      QStringLiteral("(4B1)"), true);
    DrawLabelledValue(Text(143) + (quarters ? QStringLiteral(" X 1/4 =") : QStringLiteral(" X 1/3 =")),
                      price(z.sngRange), cell(48, ca.top), 9, QStringLiteral("(C)"), true);
    DrawLabelledValue(QString(), price(z.sngZonePart), cell(49, ca.top), 9, QStringLiteral("(4CD)"), true);

    const Cell ce = cellOf(50), cg = cellOf(52), ci = cellOf(54);
    // The added half and quarter row even out the spacing: the areas start 1.5, 3 and 4.5 rows
    // below C's heading, but the lines are drawn at 2, 3.25 and 4.5, one and a quarter rows apart.
    DrawPart4Line(Text(130), price(m_data.sngSelLowPrice), QString(), cell(50, ce.top + H / 2), false, 9, false,
                  QString(), true);
    DrawPart4Line(QStringLiteral("  to  "), price(z.sngBuyTop), QString(), cell(51, ce.top + H / 2), false, 9, false,
                  QString(), true);
    DrawPart4Line(Text(159), price(z.sngBuyTop), QString(), cell(52, cg.top + H / 4), false, 9, false, QString(),
                  true);
    const Cell ch = cell(53, cg.top + H / 4);
    DrawPart4Line(QStringLiteral("  to  "), price(z.sngHoldTop), QString(), ch, false, 9, false, QString(), true);
    // Placed right after the cell with the hold zone's upper bound. The label text alone selects
    // the warning's style, so the other arguments have no effect beyond its position.
    if (z.blnCaution)
        DrawPart4Line(CautionText, QString(), QString(), Cell{ch.left + ch.width, ch.top, ch.width, H}, false, 9,
                      false, QString(), true);
    DrawPart4Line(Text(200), price(z.sngHoldTop), QString(), cell(54, ci.top), false, 9, false, QString(), true);
    DrawPart4Line(QStringLiteral("  to  "), price(m_data.sngSelHighPrice), QString(), cell(55, ci.top), false, 9,
                  false, QStringLiteral("(4A1) "), false);
    DrawPart4Line(Text(144), priceOrNA(m_data.sngCurrentPrice), QString(), cell(56, cellOf(56).top), false, 9, false,
                  QString(), true);
    // A zone number other than 0, 1 or 2 leaves the word empty, and the line then shows just its
    // label, rule and tag.
    const QString word = z.intZone == 0 ? Text(145) : z.intZone == 1 ? Text(146) : z.intZone == 2 ? Text(147) : QString();
    const Cell cl = cell(57, cellOf(57).top);
    DrawPart4Line(Text(148), word, QString(), cl, false, 9, false, QStringLiteral("(4C5)"), true);
    PrintInCellAtTextLeft(Text(149), cl.width, H, cl.left + cl.width, cl.top, *m_surface, 0, true);
    DrawPart4Line(Text(150) + QStringLiteral(" = "), quarters ? QStringLiteral("25/50/25") : QStringLiteral("33/33/33"),
                  QString(), cell(58, cl.top), false, 9, false, QString(), true);
}
