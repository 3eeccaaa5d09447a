// Five-year potential on the analysis page: present and average yield and
// the table of annual returns. The numbers come from the compute steps.

#include "AnalysisPage.h"

#include "AnalysisPageText.h"
#include "AnalysisStrings.h"
#include "TwipsSurface.h"
#include "VB.h"
#include "mdlKDFMiscDraw.h"
#include "mdlKDFMiscPage.h"

using AnalysisStrings::Text;
using mdlKDFMisc::PrintInCellAtTextLeft;

// Areas 63 to 71 are registered here first, because DrawPart5Returns, called last, takes the
// positions of the formulas and table rows from the same numbers through cellOf.
void AnalysisPage::DrawPart5()
{
    TwipsSurface &s = *m_surface;
    const float L = m_leftMargin, R = m_rightEdge, W = R - L;
    // On paper Part 5 has its place on the form, unless Part 4 ran longer.
    if (m_printing)
        s.setCurrentY(std::max(s.CurrentY(), 12168.0));
    const float top0 = float(s.CurrentY());
    m_data.sngSection5Top = top0;
    DrawPartHeading(QStringLiteral("5"), Text(157));
    // The paragraph is set one size smaller. The size has to be back up before lineH is measured,
    // or the spacing below would shrink with it.
    s.setFontSize(s.FontSize() - 1);
    s.setCurrentY(s.CurrentY() + (m_printing ? 0.25f : 0.1f) * float(s.TextHeight(QString())));
    PrintParagraph(Text(158), L, W);
    AddClickArea(L, top0, W, float(s.CurrentY()) - top0, 63);
    s.setFontSize(s.FontSize() + 1);
    // One line of Part 5 in the font of its lines and figures, which the
    // rows and the fraction of the appreciation are set by.
    const float lineH = float(s.TextHeight(QString()));
    const float gap = (m_printing ? 0.25f : 0.1f) * lineH;

    const float spacing = lineH * (m_printing ? 2.5f : 2.8f);
    const float topA = float(s.CurrentY()) + 0.25f * lineH;
    s.setCurrentY(topA);
    DrawSubHeading(QStringLiteral("A "), Text(160));
    const float yA = float(s.CurrentY()) + gap;
    AddClickArea(L, topA, W, yA - topA, 64);
    AddClickArea(m_itemLeft, yA, W - m_itemLeft - float(s.TextWidth(Text(160))), 2 * lineH, 65);
    // A formula takes about two lines, numerator over denominator, so a spacing of 2.5 lines on
    // paper leaves about half a line before the next sub-heading, and 2.8 on screen about 0.8.
    const float topB = yA + spacing;
    s.setCurrentY(topB);
    DrawSubHeading(QStringLiteral("B "), Text(161));
    const float yB = float(s.CurrentY()) + gap;
    AddClickArea(L, topB, W, yB - topB, 66);
    AddClickArea(m_itemLeft, yB, W - m_itemLeft - float(s.TextWidth(Text(161))), 2 * lineH, 67);
    const float topC = yB + spacing;
    s.setCurrentY(topC);
    DrawSubHeading(QStringLiteral("C "), Text(162));
    const float headingEnd = float(s.CurrentY());
    // On paper the column headings share the last line of the sub-heading; on screen they move one
    // line down. Area 68 is registered before that move, so it ends above them in both cases.
    float yH = headingEnd - lineH;
    AddClickArea(L, topC, R - L, yH - topC, 68);
    SetSectionCorner(topC, 6 * lineH, 11);
    if (!m_printing)
        yH += float(s.TextHeight(QStringLiteral("A")));

    // Three equal columns with the middle one left empty. With x0 = 3000 and R = 9000, cw is 2000
    // and the headings start at 3000 and 7000. DrawPart5ReturnLine repeats this division, so both
    // must change together.
    const float x0 = cellOf(36).left;
    const float cw = (R - x0) / 3;
    s.setFontUnderline(true);
    PrintInCellAtTextLeft(Text(163), cw, lineH, x0, yH, s, 1, true);
    PrintInCellAtTextLeft(Text(164), cw, lineH, R - cw, yH, s, 1, true);
    s.setFontUnderline(false);
    // The page ends a few lines below the table, where its last row and
    // the double rule under it are done.
    if (!m_printing)
        m_pageEnd = float(s.CurrentY()) + 4.5f * lineH;
    const float wr = W - m_itemLeft - 0.4f;
    // The first row carries the appreciation as a fraction half a line
    // above and below it: its top stays clear of the sub-heading.
    const float y1 = std::max(float(s.CurrentY()) + gap, headingEnd + lineH / 2 + gap);
    // Rows are one line plus the gap apart: with lineH = 240 on paper the gap is 60 and the tops
    // lie 300 apart.
    const float y2 = y1 + lineH + gap, y3 = y2 + lineH + gap;
    AddClickArea(m_itemLeft + 0.6f, y1, wr, lineH, 69);
    AddClickArea(m_itemLeft + 0.6f, y2, wr, lineH, 70);
    AddClickArea(m_itemLeft + 0.6f, y3, wr, lineH, 71);
    DrawPart5Returns();
}

void AnalysisPage::DrawPart5Returns()
{
    TwipsSurface &s = *m_surface;
    // Without both a selected high and a selected low price the results stay blank, while labels,
    // dividends, price and rules are still drawn.
    const bool shown = m_data.sngSelHighPrice > 0 && m_data.sngSelLowPrice > 0;
    // SetItemColor sets the surface's colour, so each colour for item 11 is read back from
    // ForeColor to be handed to PrintFormulaLine.
    SetItemColor(11, m_data.lngDataColor);
    const qint32 valueColor = s.ForeColor();
    SetItemColor(11, m_data.lngForeColor);
    const qint32 lineColor = s.ForeColor();
    const int rule = m_printing ? 2 : 1;
    const QString price = currency(m_data.sngCurrentPrice);

    const Cell a = cellOf(65);
    // The yield is held as a fraction and scaled here to match the printed "X 100": 0.025 gives
    // "2.5".
    const QString yieldA = shown ? vb::format(m_results.sngCurrentYield * 100.0, QStringLiteral("##0.0")) : QString();
    // The pair returned is the left and right x of the printed value. The tag is more than a
    // label: PrintFormulaLine also picks the offset of the second fraction by it.
    m_formulaValues[65] = AnalysisPageText::PrintFormulaLine(
        Text(204), Text(205), yieldA, QStringLiteral("X 100"), shown ? Text(206) : QString(), a.left, a.top, s,
        lineColor, valueColor, rule, currency(m_data.sngCommonDividends), price, QStringLiteral("(5A)"));
    if (ClickArea *area = clickArea(65))
        area->setVntValue(yieldA);

    const Cell b = cellOf(67);
    // Here the % in the pattern does the scaling, so the value is passed as a fraction.
    const QString yieldB = shown ? vb::formatSingle(m_data.sngDivYield, QStringLiteral("##0.0%")) : QString();
    const QString numeratorB = currency(m_results.sngProjEPSBack) + QStringLiteral(" x ")
                               + vb::formatSingle(m_data.sngAvgPayout, QStringLiteral("##0.0%"));
    m_formulaValues[67] = AnalysisPageText::PrintFormulaLine(Text(207), Text(205), yieldB, QString(), QString(),
                                                             b.left, b.top, s, lineColor, valueColor, rule,
                                                             numeratorB, price, QStringLiteral("(5B)"));
    if (ClickArea *area = clickArea(67))
        area->setVntValue(yieldB);

    const float x0 = cellOf(36).left;
    const Cell r1 = cellOf(69), r2 = cellOf(70), r3 = cellOf(71);
    const float width = r1.left + r1.width - x0;
    // The rows read as a sum, appreciation + yield = total, once for each column. The totals
    // arrive already computed and nothing is added here, so rounded figures can differ in the last
    // digit: 10.04% and 2.04% print as 10.0% and 2.0%, their sum 12.08% as 12.1%.
    DrawPart5ReturnLine(Text(208), m_results.sngSimpleAppreciation, m_data.sngPriceApp, x0, r1.top, width, r1.height,
                        shown, false, QString());
    DrawPart5ReturnLine(Text(209), m_data.sngDivYield, m_data.sngDivYield, x0, r2.top, width, r2.height, shown, false,
                        QStringLiteral("+"));
    DrawPart5ReturnLine(Text(210), m_results.sngSimpleTotal, m_data.sngTotalReturn, x0, r3.top, width, r3.height,
                        shown, true, QStringLiteral("="));
}

// The extras after the label are chosen by comparing its exact text, trailing space included.
// Rewording a label in the string table without changing it here drops its fraction or tag.
void AnalysisPage::DrawPart5ReturnLine(const QString &label, float simple, float compound, float x, float top,
                                       float width, float height, bool shown, bool last, const QString &sign)
{
    TwipsSurface &s = *m_surface;
    const float h = height, y = top, left = m_itemLeft;
    SetItemColor(11, m_data.lngForeColor);
    PrintInCellAtTextLeft(label, float(s.TextWidth(label)), h, left, y, s, 0, true);
    const double size = s.FontSize();
    if (label == QStringLiteral("Avg. 5 Year Appreciation Potential = ")) {
        // The numerator is the value stored in area 62. If the area is missing or its text empty,
        // the width of "AAA" keeps the rule over the 5 visible.
        ClickArea *e = clickArea(62);
        const QString eValue = e ? e->vntValue().toString() : QString();
        float f = float(s.TextWidth(eValue));
        if (f == 0)
            f = float(s.TextWidth(QStringLiteral("AAA")));
        const float xl = left + float(s.TextWidth(label + u'A'));
        s.setForeColor(m_data.lngDataColor);
        // The fraction straddles the row: with y = 1000 and h = 240 the numerator's cell starts at
        // 880, and the rule and the 5's cell at 1120.
        PrintInCellAtTextLeft(eValue, f, h, xl, y - h / 2, s, 2, true);
        s.setForeColor(m_data.lngForeColor);
        s.Line(xl, y + h / 2, xl + f, y + h / 2);
        PrintInCellAtTextLeft(QStringLiteral("5"), f, h, xl, y + h / 2, s, 2, true);
        const float xe = left + float(s.TextWidth(label + QStringLiteral("AAAA"))) + f;
        PrintInCellAtTextLeft(QStringLiteral("="), float(s.TextWidth(QStringLiteral("="))), h, xe, y, s, 2, true);
        // Measured in the row's font, before the size drops; the tag's own width is measured
        // after, in the font it is drawn with.
        const float shift = float(s.TextWidth(QStringLiteral("AAI")));
        s.setFontSize(m_fontSize[4] - 2);
        // Between the fraction and its "=", never over the "=".
        const QString tag = QStringLiteral("(4E)");
        const float tagWidth = float(s.TextWidth(tag));
        const float tagLeft = std::min(xe - shift, xe - tagWidth - float(s.TextWidth(QStringLiteral(" "))));
        PrintInCellAtTextLeft(tag, tagWidth, h, tagLeft, y - h / 2, s, 2, true);
    } else if (label == QStringLiteral("Average Yield")
               || label == QStringLiteral("Average Total Annual Return Over the Next 5 Years")) {
        const float tagX = left + float(s.TextWidth(label + u'A'));
        s.setFontSize(m_fontSize[4] - 2);
        PrintInCellAtTextLeft(label == QStringLiteral("Average Yield") ? QStringLiteral("(5B)") : QStringLiteral("(5C)"),
                              float(s.TextWidth(QStringLiteral("(4E)"))), h, tagX, y, s, 2, true);
    }
    // Both branches above may leave a smaller font, and the figures must print in the row's own
    // size.
    s.setFontSize(size);

    const float cw = (m_rightEdge - x) / 3;
    Q_UNUSED(width);
    SetItemColor(11, m_data.lngDataColor);
    // An exact 0 prints as blank, just like a missing result, while 0.0004 still prints as "0.0%".
    const auto shownValue = [&](float v) {
        return shown && v != 0 ? vb::formatSingle(v, QStringLiteral("##0.0%")) : QString();
    };
    PrintInCellAtTextLeft(shownValue(simple), cw, h, x, y, s, 1, true);
    PrintInCellAtTextLeft(shownValue(compound), cw, h, x + 2 * cw, y, s, 1, true);
    // Taken before the signs are printed, since printing them can move CurrentY.
    const float yEnd = float(s.CurrentY());
    SetItemColor(11, m_data.lngForeColor);
    s.Line(x, yEnd, x + cw, yEnd);
    s.Line(x + 2 * cw, yEnd, x + 3 * cw, yEnd);
    if (!sign.isEmpty()) {
        // Each sign ends at the left edge of its column, outside the cell of the figure.
        const float sw = float(s.TextWidth(sign));
        PrintInCellAtTextLeft(sign, sw, h, x - sw, y, s, 0, true);
        PrintInCellAtTextLeft(sign, sw, h, x + 2 * cw - sw, y, s, 0, true);
    }
    if (last) {
        // The second rule of the total lies about 1.11 row heights below the row's top: for h =
        // 240 some 27 units under the row's bottom.
        const float yd = y + h / 0.9f;
        s.Line(x, yd, x + cw, yd);
        s.Line(x + 2 * cw, yd, x + 3 * cw, yd);
    }
    s.setCurrentY(yEnd);
}
