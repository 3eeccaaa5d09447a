// The price-earnings history part of the analysis page: the table frame,
// the yearly values, totals and averages, and the ratio lines below it.

#include "AnalysisPage.h"

#include "AnalysisMath.h"
#include "AnalysisPageText.h"
#include "AnalysisStrings.h"
#include "SafeDivide.h"
#include "TwipsSurface.h"
#include "VB.h"
#include "mdlKDFMiscDraw.h"
#include "mdlKDFMiscNumbers.h"
#include "mdlKDFMiscPage.h"

using AnalysisStrings::Text;
using mdlKDFMisc::PrintInCellAtTextLeft;
using mdlKDFMisc::SafeDivide;
using namespace AnalysisPageText;

namespace {

// The price in eighths. The number goes in without the blank that a
// printed positive number carries in front, which the formatter hands back
// unchanged for a whole price ("$ 48" for "$48").
QString fractionPriceText(double price)
{
    return mdlKDFMisc::FormatFractionPrice(vb::cstrDouble(price), false);
}

} // namespace

QString AnalysisPage::priceText(double price) const
{
    const QString &sym = m_data.strCurSymbol;
    // A zero price shows as 0.00 after the company's own currency symbol.
    if (price == 0)
        return sym + QStringLiteral("0.00");
    if (m_data.blnFraction)
        return sym + fractionPriceText(price);
    // The second half of the format serves negative numbers: with $ as the symbol, 12.5 gives
    // $12.50 and -1 gives plain N/A. Zero does not reach this line.
    const QString text = vb::format(price, QStringLiteral("##0.00;N/A"));
    return price > 0 ? sym + text : text;
}

// k counts columns from the page's left margin, where 0 is the year column. The title spans both
// columns in the second caption row and the two captions stand below it in the third; the first
// row is left to the column letters.
void AnalysisPage::PrintPairHeader(int k, float c, float y0, const QString &title, const QString &left,
                                   const QString &right)
{
    TwipsSurface &s = *m_surface;
    const float r = m_rowHeight[1];
    const float x = m_leftMargin + k * c;
    PrintInCellAtTextLeft(title, 2 * c, r, x, y0 + r, s, 2, true);
    PrintInCellAtTextLeft(left, c, r, x, y0 + 2 * r, s, 2, true);
    PrintInCellAtTextLeft(right, c, r, x + c, y0 + 2 * r, s, 2, true);
    s.Line(x + c, y0 + 2 * r, x + c, y0 + 3 * r);
}

// The caption of column C or F: its first line in the title row, the other
// two joined in the row below ("Earnings", "Per Share"), as the columns
// beside them set their captions. Three lines stacked in those two rows
// would run into each other.
void AnalysisPage::PrintCellPair(int k, float c, float y0, const QString &a, const QString &b, const QString &d)
{
    TwipsSurface &s = *m_surface;
    const float r = m_rowHeight[1];
    const float x = m_leftMargin + k * c;
    PrintInCellAtTextLeft(a, c, r, x, y0 + r, s, 2, true);
    PrintInCellAtTextLeft(b + u' ' + d, c, r, x, y0 + 2 * r, s, 2, true);
}

// Draws the frame first and then the figures. Rows are counted in steps of r from y0: 0 to 2 hold
// the captions, 3 to 7 the five years, 8 the total, 9 the average and 10 the two ratios, so the
// table ends at y0 + 11 r. The years are coloured as section 3 and the rows from 8 on as section
// 6, which is why the colour is set again so often.
void AnalysisPage::DrawPart3()
{
    TwipsSurface &s = *m_surface;
    const float L = m_leftMargin, R = m_rightEdge;
    const qint32 colour = m_data.lngForeColor;
    const float top = float(s.CurrentY());
    m_data.sngSection3Top = top;
    // Nine equal columns, one for the years and eight lettered A to H, each about 0.833 wide on
    // the screen.
    const float c = float(SafeDivide(R - L, 9));
    SetItemColor(3, colour);
    DrawPartHeading(QStringLiteral("3"), Text(107));

    s.setFontSize(s.FontSize() - 1);
    const float lineH = float(s.TextHeight(QString()));
    PrintParagraph(Text(108), L, R - L);
    AddClickArea(L, top, R - L, float(s.CurrentY()) - top, 11);
    s.setCurrentY(s.CurrentY() + 0.2 * s.TextHeight(QStringLiteral("A")));
    s.setFontSize(s.FontSize() + 1);

    const float r = m_rowHeight[1] = m_lineHeight[1] * 1.1f;
    s.setCurrentY(s.CurrentY() - lineH / 2);
    // The gap above the frame holds the price line, which DrawPart3Averages prints at y0 - r. With
    // 1.8 line heights there is room for that row of 1.1.
    const float y0 = float(s.CurrentY()) + 1.8f * m_lineHeight[1];
    s.Line(L, y0, R, y0);

    // The yellow boxes come before the lines, which they would otherwise cover. They mark columns
    // B, D, E and G, whose yearly figures can be struck.
    if (m_itemHighlight && !m_printing) {
        for (const auto &[x, w] : {std::pair{L + 2 * c, c}, std::pair{L + 4 * c, 2 * c}, std::pair{L + 7 * c, c}})
            mdlKDFMisc::DrawBox(x, y0 + 3 * r, w, 5 * r, 0, AnalysisHighlightYellow, AnalysisHighlightYellow, true, false, s, 1);
    }
    // Asked again for section 6, whose average row can be grey and without yellow while the years
    // above it still have theirs.
    SetItemColor(6, colour);
    if (m_itemHighlight && !m_printing) {
        for (const auto &[x, w] : {std::pair{L + 2 * c, c}, std::pair{L + 4 * c, 2 * c}, std::pair{L + 7 * c, c}})
            mdlKDFMisc::DrawBox(x, y0 + 9 * r, w, r, 0, AnalysisHighlightYellow, AnalysisHighlightYellow, true, false, s, 1);
    }

    SetItemColor(3, colour);
    s.setDrawWidth(2);
    s.Line(L, y0 + 3 * r, R, y0 + 3 * r);
    s.Line(L, y0 + 8 * r, R, y0 + 8 * r);
    s.setDrawWidth(m_printing ? 2 : 1);
    for (int n = 3; n <= 8; ++n)
        s.Line(L, y0 + n * r, R, y0 + n * r);
    SetItemColor(6, colour);
    for (int n = 9; n <= 11; ++n)
        s.Line(L, y0 + n * r, R, y0 + n * r);
    // Sections 3 to 5 share one band, from the price line at y0 - r down to the foot of the years
    // at y0 + 8 r.
    for (int n : {3, 4, 5})
        SetSectionCorner(y0 - r, 9 * r, n);
    SetSectionCorner(y0 + 9 * r, 2 * r, 6);

    // Each column line is drawn in two pieces, since the years and the totals may differ in
    // colour. It stops at y0 + 10 r, because the last row holds two wide fields with divisions of
    // their own.
    for (int k = 1; k <= 8; ++k) {
        const float x = L + k * c;
        SetItemColor(3, colour);
        s.Line(x, y0 + 3 * r, x, y0 + 8 * r);
        SetItemColor(6, colour);
        s.Line(x, y0 + 8 * r, x, y0 + 10 * r);
    }
    s.Line(L, y0, L, y0 + 11 * r);
    s.Line(R, y0, R, y0 + 11 * r);

    const float xm = (R - L) / 2;
    s.setFontSize(m_fontSize[0]);
    const float w9 = float(s.TextWidth(QStringLiteral("9"))) + m_gap;
    const float pad = (r - float(s.TextHeight(QStringLiteral("9")))) / 2;
    s.Line(xm, y0 + 11 * r, xm, y0 + 10 * r);
    s.setCurrentX(xm + 0.05);
    s.setCurrentY(y0 + 10 * r + pad);
    s.Print(QStringLiteral("9"), false);
    const float xm2 = xm + float(s.TextWidth(QStringLiteral("99 ")));
    s.Line(xm2, y0 + 11 * r, xm2, y0 + 10 * r);

    const float xs = m_printing ? L + float(s.TextWidth(QStringLiteral("999"))) : L + w9;
    s.Line(xs, y0 + 8 * r, xs, y0 + 11 * r);
    SetItemColor(3, colour);
    s.Line(xs, y0 + 3 * r, xs, y0 + 8 * r);
    // Number 1 stands in row 3, beside the oldest year, and number 8 in row 10; from 6 on the
    // colour of section 6 applies.
    for (int n = 1; n <= 8; ++n) {
        if (n == 6)
            SetItemColor(6, colour);
        s.setCurrentX(L + 0.05);
        s.setCurrentY((n + 2) * r + y0 + pad);
        s.Print(QString::number(n), false);
    }
    const float labelX = L + 0.05f + w9;
    if (m_data.enumAverageMethod == 0 || m_data.enumAverageMethod == 1) {
        const bool weighted = m_data.enumAverageMethod == 1;
        PrintInCellAtTextLeft(Text(weighted ? 112 : 110), c, r, labelX, y0 + 8 * r, s, 0, true);
        PrintInCellAtTextLeft(Text(weighted ? 113 : 111), c, r, labelX, y0 + 9 * r, s, 0, true);
    }
    PrintInCellAtTextLeft(Text(192), c, r, labelX, y0 + 10 * r, s, 0, true);
    PrintInCellAtTextLeft(Text(193), c, r, L + (R - L) / 2 + float(s.TextWidth(QStringLiteral("999"))),
                          y0 + 10 * r, s, 0, true);

    SetItemColor(3, colour);
    // The oldest year is on top: with 2020 as the last full year, n = 5 puts 2016 in row 3 and n =
    // 1 puts 2020 in row 7.
    for (int n = 5; n >= 1; --n)
        PrintInCellAtTextLeft(QString::number(m_data.intLastFullYear - n + 1), c - w9, r, L + w9,
                              y0 + (8 - n) * r, s, 2, true);
    PrintInCellAtTextLeft(Text(194), c, 3 * r, L, y0, s, 2, true);

    for (float x : {L + 3 * c, L + c})
        s.Line(x, y0, x, y0 + 3 * r);
    s.Line(L + c, y0 + 2 * r, L + 3 * c, y0 + 2 * r);
    s.Line(L + 4 * c, y0 + 2 * r, L + 6 * c, y0 + 2 * r);
    for (float x : {L + 6 * c, L + 4 * c, L + 7 * c, L + 8 * c})
        s.Line(x, y0, x, y0 + 3 * r);

    const float letterW = float(s.TextWidth(QStringLiteral("A")));
    const float letterY = y0 + (r - float(s.TextHeight(QStringLiteral("A")))) / 2;
    // The captions below refer to these letters in their formulas, so moving a column means
    // changing the formulas that name it.
    for (int k = 1; k <= 8; ++k) {
        s.setCurrentX(L + k * c + (c - letterW) / 2);
        s.setCurrentY(letterY);
        s.Print(QString(QChar(u'A' + k - 1)), false);
    }
    PrintPairHeader(1, c, y0, Text(114), Text(115), Text(116));
    PrintPairHeader(4, c, y0, Text(117), Text(115) + QStringLiteral(" (A") + AnalysisStrings::DivideSign + QStringLiteral("C)"),
                    Text(116) + QStringLiteral(" (B") + AnalysisStrings::DivideSign + QStringLiteral("C)"));
    PrintCellPair(3, c, y0, Text(118), Text(119), Text(120));
    PrintCellPair(6, c, y0, Text(121), Text(119), Text(120));
    PrintInCellAtTextLeft(Text(122), c, r, L + 7 * c, y0 + r, s, 2, true);
    // The formula goes where the caption just printed left CurrentY, so nothing may be printed
    // between the two.
    PrintInCellAtTextLeft(QStringLiteral("F") + AnalysisStrings::DivideSign + QStringLiteral("C X 100"), c, r, L + 7 * c,
                          float(s.CurrentY()), s, 2, true);
    PrintInCellAtTextLeft(Text(123), c, r, L + 8 * c, y0 + r, s, 2, true);
    PrintInCellAtTextLeft(QStringLiteral("F") + AnalysisStrings::DivideSign + QStringLiteral("B X 100"), c, r, L + 8 * c,
                          float(s.CurrentY()), s, 2, true);

    // Columns A, C, F and H have no total or average, so their cells in those two rows are
    // hatched. The hatching takes the section's own colour, grey included.
    SetItemColor(6, colour);
    s.setDrawWidth(1);
    const qint32 drawColour = s.ForeColor();
    s.setFillColor(drawColour);
    s.setFillStyle(5);
    for (int k : {1, 3, 6, 8})
        s.Line(L + k * c, y0 + 8 * r, L + (k + 1) * c, y0 + 10 * r, std::nullopt, LineBox::Box);
    // Ends the hatching, which would otherwise stay in force for later drawing.
    s.setFillStyle(1);

    m_part3ColumnWidth = c;
    m_part3RowsTop = y0 + 3 * r;
    AddPart3ClickAreas();
    DrawPart3Averages();

    const float yb = y0 + 11 * r;
    const float th = float(s.TextHeight(QStringLiteral("A")));
    // CurrentY is set outright, because the methods above leave it wherever they printed last, and
    // Part 4 starts from here.
    s.setCurrentY(m_printing ? yb - 0.25f * th : (m_data.blnPart3Extras ? yb + 0.5f * th : yb));
}

void AnalysisPage::AddPart3ClickAreas()
{
    const float L = m_leftMargin, R = m_rightEdge, T = m_part3RowsTop, c = m_part3ColumnWidth, r = m_rowHeight[1];
    const float sx = m_part3LineX;
    // The five years of a column form one area; B, D, E and G have two more, for their total and
    // their average.
    AddClickArea(L + c, T, c, 5 * r, 13);
    AddClickArea(L + 2 * c, T, c, 5 * r, 14);
    AddClickArea(L + 2 * c, T + 5 * r, c, r, 15);
    AddClickArea(L + 2 * c, T + 6 * r, c, r, 16);
    AddClickArea(L + 3 * c, T, c, 5 * r, 17);
    AddClickArea(L + 4 * c, T, c, 5 * r, 18);
    AddClickArea(L + 4 * c, T + 5 * r, c, r, 19);
    AddClickArea(L + 4 * c, T + 6 * r, c, r, 20);
    AddClickArea(L + 5 * c, T, c, 5 * r, 21);
    AddClickArea(L + 5 * c, T + 5 * r, c, r, 22);
    AddClickArea(L + 5 * c, T + 6 * r, c, r, 23);
    AddClickArea(L + 6 * c, T, c, 5 * r, 24);
    AddClickArea(L + 7 * c, T, c, 5 * r, 25);
    AddClickArea(L + 7 * c, T + 5 * r, c, r, 26);
    AddClickArea(L + 7 * c, T + 6 * r, c, r, 27);
    AddClickArea(L + 8 * c, T, c, 5 * r, 28);
    AddClickArea(L, T + 7 * r, 4 * c + c / 5, r, 29);
    AddClickArea(L + 4 * c + c / 5, T + 7 * r, R - (L + 4 * c + c / 5), r, 30);
    AddClickArea(sx + 0.3f * (R - sx), T + 8 * r, 0.7f * (R - sx), r, 31);
}

void AnalysisPage::DrawPart3Averages()
{
    TwipsSurface &s = *m_surface;
    const float L = m_leftMargin, R = m_rightEdge, G = m_gap, c = m_part3ColumnWidth, r = m_rowHeight[1];
    // x0 lies one gap left of the margin, so x0 + k c + 2 G is one gap inside column k, and a
    // width of c - 2 G leaves one gap free on the right too.
    const float T = m_part3RowsTop, x0 = L - G;
    const QString &sym = m_data.strCurSymbol;
    const AnalysisResults &res = m_results;
    s.setForeColor(m_data.lngDataColor);
    s.setFontSize(m_fontSize[1]);

    const auto money = [&](double v) {
        return m_data.blnFraction ? sym + fractionPriceText(v)
                                  : sym + vb::format(v, QStringLiteral("##0.00"));
    };
    QString pieces[8] = {Text(124), money(m_data.sngCurrentPrice), Text(125), money(m_data.sngHighPrice52W),
                         Text(126), money(m_data.sngLowPrice52W), Text(127),
                         sym + vb::format(m_data.sngCommonDividends, QStringLiteral("##0.00"))};
    // Cut before the texts are joined and measured, so that the line's start and the click areas
    // follow the texts actually printed.
    FitFiguresToLine(pieces, R - L - float(s.TextWidth(QString(12, u' '))), s);
    QString joined;
    for (const QString &p : pieces)
        joined += p;
    // Four rows above the first year is the row just above the frame: y0 + 3 r - 4 r = y0 - r.
    const float yLine = T - 4 * r;
    const float xLine = ((R - L) - float(s.TextWidth(joined + QString(12, u' ')))) / 2;
    AddClickArea(xLine + float(s.TextWidth(pieces[0]) - s.TextWidth(QStringLiteral("  "))), yLine,
                 float(s.TextWidth(pieces[1] + QString(5, u' '))), r, 12, pieces[1]);
    s.setCurrentX(xLine);
    s.setCurrentY(yLine);
    // Indexed by i / 2, so the figures at places 3, 5 and 7 get items 72, 73 and 74. The first
    // figure has no entry, as its area was registered above as item 12.
    const int valueItems[4] = {-1, 72, 73, 74};
    for (int i = 0; i < 8; ++i) {
        if (i % 2 == 0) {
            SetItemColor(3, m_data.lngForeColor);
            s.Print(pieces[i], false);
        } else {
            SetItemColor(3, m_data.lngDataColor);
            // The area is registered before the figure is printed, while CurrentX still stands at
            // the figure's left end.
            if (i > 1)
                AddClickArea(float(s.CurrentX()), float(s.CurrentY()), float(s.TextWidth(pieces[i])), r,
                             valueItems[i / 2]);
            s.Print(pieces[i] + QString(5, u' '), false);
        }
    }

    SetItemColor(3, m_data.lngDataColor);
    // Entry 0 is the latest year, so k runs from 4 in the top row to 0 in the bottom one. The
    // strike cells are numbered by k: the low price of the latest year is cell 15 and that of the
    // oldest is cell 19. In Part 2 the cells run the other way, with the oldest of the five years
    // first.
    for (int i = 0; i < 5; ++i) {
        const int k = 4 - i;
        const float y = T + i * r;
        const qint32 normal = s.ForeColor();
        PrintInCellAtTextLeft(priceText(vb::at(m_data.vntHighPrice, k, 0.0)), c - 2 * G, r, x0 + c + 2 * G, y, s, 1,
                              true, true);
        const QString low = priceText(vb::at(m_data.vntLowPrice, k, 0.0));
        mdlKDFMisc::PrintStrikeText(vb::at(m_data.vntExcPrice, k, false), m_itemStrikeColor, normal, low, c - 2 * G,
                                    r, x0 + 2 * c + 2 * G, y, 1, s);
        AddStrikeObject(L + 2 * c, y, L + 3 * c, y + r, float(s.FontSize()), low, 15 + k);
        const double eps = vb::at(m_data.vntYEPS, k, 0.0);
        // Zero earnings leave the cell blank, whereas a zero price shows as 0.00.
        PrintInCellAtTextLeft(eps == 0 ? QString() : sym + vb::format(eps, QStringLiteral("##0.00")), c - 2 * G, r,
                              x0 + 3 * c + 2 * G, y, s, 1, true, true);
        const QString hi = vb::format(res.sngHighPE[size_t(k)], QStringLiteral("0.0;N/A"));
        mdlKDFMisc::PrintStrikeText(vb::at(m_data.vntExcHiPE, k, false), m_itemStrikeColor, normal, hi, c - 2 * G,
                                    r, x0 + 4 * c + 2 * G, y, 1, s);
        AddStrikeObject(L + 4 * c, y, L + 5 * c, y + r, float(s.FontSize()), hi, 20 + k);
        const QString lo = vb::format(res.sngLowPE[size_t(k)], QStringLiteral("0.0;N/A"));
        mdlKDFMisc::PrintStrikeText(vb::at(m_data.vntExcLoPE, k, false), m_itemStrikeColor, normal, lo, c - 2 * G,
                                    r, x0 + 5 * c + 2 * G, y, 1, s);
        AddStrikeObject(L + 5 * c, y, L + 6 * c, y + r, float(s.FontSize()), lo, 25 + k);
        PrintInCellAtTextLeft(sym + vb::format(vb::at(m_data.vntDiv, k, 0.0), QStringLiteral("##0.00")), c - 2 * G, r,
                              x0 + 6 * c + 2 * G, y, s, 1, true, true);
        const QString payout = vb::format(res.sngPayout[size_t(k)], QStringLiteral("##0.0%;N/A"));
        mdlKDFMisc::PrintStrikeText(vb::at(m_data.vntExcPayout, k, false), m_itemStrikeColor, normal, payout,
                                    c - 2 * G, r, x0 + 7 * c + 2 * G, y, 1, s);
        AddStrikeObject(L + 7 * c, y, L + 8 * c, y + r, float(s.FontSize()), payout, 30 + k);
        PrintInCellAtTextLeft(vb::format(res.sngYield[size_t(k)], QStringLiteral("##0.0%")), c - 2 * G, r,
                              x0 + 8 * c + 2 * G, y, s, 1, true, true);
    }

    const QVector<double> highPE(res.sngHighPE.begin(), res.sngHighPE.end());
    const QVector<double> lowPE(res.sngLowPE.begin(), res.sngLowPE.end());
    const QVector<double> payout(res.sngPayout.begin(), res.sngPayout.end());
    const float y = T + 5 * r;
    // The flag says to which side a pair of averages spreads on the screen when it is wider than
    // its column. B and D grow to the left over A and C, E and G to the right over F and H, the
    // hatched neighbours that hold no figure of their own in this row.
    DrawTotalAndAverage(m_data.vntLowPrice, m_data.vntExcPrice, QStringLiteral("##0.00"), x0 + 2 * c, y,
                        m_data.sngAvgLowPr, true, res.sngCalcAvgLowPrice);
    DrawTotalAndAverage(highPE, m_data.vntExcHiPE, QStringLiteral("0.0;N/A"), x0 + 4 * c, y, m_data.sngAvgHighPE,
                        true, res.sngCalcAvgHighPE);
    DrawTotalAndAverage(lowPE, m_data.vntExcLoPE, QStringLiteral("0.0;N/A"), x0 + 5 * c, y, m_data.sngAvgLowPE,
                        false, res.sngCalcAvgLowPE);
    DrawTotalAndAverage(payout, m_data.vntExcPayout, QStringLiteral("##0.0%"), x0 + 7 * c, y, m_data.sngAvgPayout,
                        false, res.sngCalcAvgPayout);
    // Neither method sets a colour before its first figure, so both depend on the one left by
    // DrawTotalAndAverage.
    DrawAveragePE();
    DrawCurrentPELine();
}

void AnalysisPage::FitFiguresToLine(QString (&pieces)[8], float room, const TwipsSurface &s)
{
    // Labels at the even places, figures at the odd ones, five blanks
    // after each figure. Figures that fit their share keep their width;
    // the others share what is left, each cut to its part.
    double labels = 0;
    for (int i = 0; i < 8; i += 2)
        labels += s.TextWidth(pieces[i]) + s.TextWidth(QString(5, u' '));
    double left = room - labels;
    double widths[4];
    double total = 0;
    for (int i = 0; i < 4; ++i)
        total += widths[i] = s.TextWidth(pieces[2 * i + 1]);
    if (total <= left)
        return;
    bool keeps[4] = {false, false, false, false};
    int wide = 4;
    // Each pass lets the figures within an equal share keep their width, which enlarges the share
    // of the others. With 100 left and widths of 20, 20, 50 and 60 the share is 25: the two narrow
    // ones stay, leaving 60 for two. At 30 each neither wide one fits, the loop ends, and both are
    // cut to 30.
    for (bool settled = false; !settled && wide > 0;) {
        settled = true;
        const double share = left / wide;
        for (int i = 0; i < 4; ++i) {
            if (!keeps[i] && widths[i] <= share) {
                keeps[i] = true;
                left -= widths[i];
                --wide;
                settled = false;
            }
        }
    }
    // Labels wider than the room make left negative; the share is then 0 rather than less.
    const double share = wide > 0 ? std::max(0.0, left / wide) : 0.0;
    for (int i = 0; i < 4; ++i) {
        if (!keeps[i])
            pieces[2 * i + 1] = mdlKDFMisc::cutFigure(pieces[2 * i + 1], share,
                                                      [&s](const QString &text) { return s.TextWidth(text); });
    }
}

// Prints the total in the row at y and the average in the row below. A stored average above 0 is
// shown in place of the computed one, and when the two read differently both appear, the computed
// one in the strike colour. The computed value is returned in either case.
float AnalysisPage::DrawTotalAndAverage(const QVector<double> &values, const QVector<bool> &struck,
                                        const QString &format, float x, float y, float stored, bool rightAligned,
                                        float computed)
{
    TwipsSurface &s = *m_surface;
    const float c = m_part3ColumnWidth, r = m_rowHeight[1], G = m_gap;
    SetItemColor(6, m_data.lngDataColor);
    // The box that covers the neighbour's hatching is yellow only in user mode 1 with the
    // highlight on; otherwise it takes the surface's background colour.
    const qint32 box = (m_itemHighlight && !m_printing && m_data.enumUserMode == 1) ? AnalysisHighlightYellow : s.BackColor();
    const bool money = format.compare(QStringLiteral("##0.00"), Qt::CaseInsensitive) == 0;
    const QString prefix = money ? m_data.strCurSymbol : QString();
    const bool weighted = m_data.enumAverageMethod == 1;
    const float total = mdlAnalysisMath::TotalOfYears(values, struck, weighted, 4, true);
    // Figures keep a gap clear of the column's left line as of its right one.
    PrintInCellAtTextLeft(prefix + vb::formatSingle(total, format), c - 2 * G, r, x + 2 * G, y, s, 1, true, true);
    const QString shown = prefix + vb::formatSingle(stored > 0 ? stored : computed, format);
    const QString calc = prefix + vb::formatSingle(computed, format);
    // The printed texts are compared, not the numbers: 12.301 and 12.299 both read 12.30, so a
    // single figure is shown.
    if (shown.compare(calc, Qt::CaseInsensitive) == 0) {
        PrintInCellAtTextLeft(shown, c - 2 * G, r, x + 2 * G, y + r, s, 1, true, true);
        return computed;
    }
    const float W = float(s.TextWidth(calc) + s.TextWidth(shown)) + 3 * G;
    const float start = x + m_leftMargin + 0.05f + G;
    if (m_printing) {
        // Paper has no box to cover the hatched cell beside: the pair stays
        // in its own column, in a smaller font when it is wider.
        const float cellLeft = x + G, cellRight = cellLeft + c, pad = 0.05f;
        const double size = s.FontSize();
        const QString pair = calc + QStringLiteral("  ") + shown;
        const double wide = s.TextWidth(pair);
        // The font shrinks in proportion, but not below 70 percent. On paper c is about 0.822 and
        // the usable width 0.722, so a pair 0.9 wide at size 9 goes down to about 7.2.
        if (wide > c - 2 * pad)
            s.setFontSize(std::max(0.7 * size, size * (c - 2 * pad) / wide));
        const float w = float(s.TextWidth(pair));
        const float left = rightAligned ? std::min(start - 2 * G + c, cellRight - pad) - w
                                        : std::min(start, cellRight - pad - w);
        // The limit on the left is applied last, so a pair that is still too wide runs out to the
        // right rather than across the cell's left line.
        PrintTwoColorInCell(calc, shown, w, r, std::max(left, cellLeft + pad), y + r, s, 0, false, m_itemStrikeColor,
                            s.ForeColor());
        s.setFontSize(size);
        return computed;
    }
    if (rightAligned) {
        // Only the excess W - c is covered: a pair 1.1 wide in a column of 0.83 gets a box of
        // 0.27. The box is drawn before the text that lies on it, and its height of 0.8 r keeps it
        // off the lines above and below the row.
        if (W > c && !m_printing)
            mdlKDFMisc::DrawBox(start - (W - c), y + 1.1f * r, W - c, 0.8f * r, 0, box, m_data.lngForeColor, true,
                                false, s, 1);
        PrintTwoColorInCell(calc, shown, c, r, start - 2 * G, y + r, s, 1, false, m_itemStrikeColor, s.ForeColor());
    } else {
        if (W > c && !m_printing)
            mdlKDFMisc::DrawBox(start + c - 2 * G, y + 1.1f * r, W - c, 0.8f * r, 0, box, m_data.lngForeColor, true,
                                false, s, 1);
        PrintTwoColorInCell(calc, shown, c, r, start, y + r, s, 0, false, m_itemStrikeColor, s.ForeColor());
    }
    return computed;
}

void AnalysisPage::DrawAveragePE()
{
    TwipsSurface &s = *m_surface;
    const float c = m_part3ColumnWidth, r = m_rowHeight[1], G = m_gap;
    const float y = m_part3RowsTop + 7 * r, x = m_leftMargin - G + 3 * c;
    // Both ratios are compared as they would be shown, with one decimal. When they differ,
    // sngBaseAvgPE comes first in the strike colour, followed by sngAvgPE.
    const QString a = vb::formatSingle(m_results.sngAvgPE, QStringLiteral("0.0;N/A"));
    const QString b = vb::formatSingle(m_results.sngBaseAvgPE, QStringLiteral("0.0;N/A"));
    if (a.compare(b, Qt::CaseInsensitive) == 0) {
        PrintInCellAtTextLeft(a, c - 2 * G, r, x + 2 * G, y, s, 1, true, true);
        return;
    }
    const float W = float(s.TextWidth(a) + s.TextWidth(b)) + 3 * G;
    const float start = x + m_leftMargin + 0.05f + G;
    if (W > c && !m_printing)
        mdlKDFMisc::DrawBox(start + c - 2 * G, y + 0.1f * r, W - c, 0.8f * r, 0, s.BackColor(), m_data.lngForeColor,
                            true, false, s, 1);
    PrintTwoColorInCell(b, a, c, r, start, y, s, 0, false, m_itemStrikeColor, s.ForeColor());
}

void AnalysisPage::DrawCurrentPELine()
{
    TwipsSurface &s = *m_surface;
    const float L = m_leftMargin, R = m_rightEdge, c = m_part3ColumnWidth, r = m_rowHeight[1];
    const float T = m_part3RowsTop, y = T + 7 * r;
    const QString pe = vb::format(m_results.sngCurrentPE, QStringLiteral("0.0;N/A"));
    // Without the extras only the ratio is printed; the projected line is not drawn and
    // m_part3LineX keeps its value.
    if (!m_data.blnPart3Extras) {
        PrintInCellAtTextLeft(pe, c, r, L + 8 * c, y, s, 0, true, true);
        return;
    }
    // The ratio, the current earnings and the relative value, each centred
    // on its column; where the texts are wider than their columns they move
    // left just enough to end at the page's edge and to keep a blank
    // between them.
    const QString eps = m_data.strCurSymbol + vb::format(m_results.sngQuarterEPS, QStringLiteral("##0.00"));
    // Platform 1 shows the relative value as a plain ratio, the others in percent: 1.05 reads 1.05
    // or 105.0.
    const QString rv = m_data.enumPlatform == 1 ? vb::format(m_data.sngRelVal, QStringLiteral("#0.00"))
                                                : vb::format(m_data.sngRelVal * 100.0, QStringLiteral("0.0"));
    const float blank = float(s.TextWidth(QStringLiteral(" ")));
    const float wPE = float(s.TextWidth(pe)), wEPS = float(s.TextWidth(Text(195) + eps)),
                wRV = float(s.TextWidth(Text(196) + rv));
    // Worked out from right to left, because each text is limited by the one to its right: xRV
    // must be known before xEPS, and xEPS before xPE.
    const float xRV = std::min(L + 8 * c + (c - wRV) / 2, R - blank - wRV);
    const float xEPS = std::min(L + 7 * c + (c - wEPS) / 2, xRV - blank - wEPS);
    const float xPE = std::min(L + 6 * c + (c - wPE) / 2, xEPS - blank - wPE);
    PrintInCellAtTextLeft(pe, wPE, r, xPE, y, s, 0, true);
    // PrintTwoColorCentered is given no height, so the line is set here, with half of the row's
    // spare height above the text.
    s.setCurrentY(y + (r - s.TextHeight(Text(195))) / 2);
    const qint32 fore = s.ForeColor();
    PrintTwoColorCentered(Text(195), eps, wEPS, xEPS, s, fore, fore);
    PrintTwoColorCentered(Text(196), rv, wRV, xRV, s, fore, fore);

    const ProjectedPE &p = m_results.projected;
    QString basisLabel, detail;
    switch (p.basisUsed) {
    case 0:
        basisLabel = Text(197);
        // A blank stands where a negative count has its minus sign: 4 is printed after a blank, -1
        // without one.
        detail = (p.intQuarterCount < 0 ? QString() : QStringLiteral(" ")) + QString::number(p.intQuarterCount);
        break;
    case 1:
        basisLabel = Text(199) + u' ' + QString::number(m_data.intLeadPeriod) + u'Q';
        break;
    case 2:
        basisLabel = Text(198);
        detail = u' ' + vb::format(m_data.sngEstEPSGrowth, QStringLiteral("##0.0%"));
        break;
    default:
        break;
    }
    // Labels and figures alternate, and the printing loop picks the colour by position. Anything
    // added has to come as a pair, as basisLabel and detail do even when they are empty.
    QStringList pieces = {Text(109), vb::format(p.sngRatio, QStringLiteral("0.0;N/A")), Text(195),
                          m_data.strCurSymbol + vb::format(p.sngEPS, QStringLiteral("##0.00"))};
    if (m_data.enumPlatform == 1)
        pieces << Text(196) << vb::format(p.sngRelative, QStringLiteral("#0.00")) << basisLabel << detail;
    else
        pieces << basisLabel << detail;
    const QString joined = pieces.join(QString());
    const float yp = T + 8 * r + (m_printing ? 0.15f * float(s.TextHeight(QStringLiteral("A"))) : 0.0f);
    s.setForeColor(m_data.lngForeColor);
    // The blanks measured here are those the loop prints, three after each figure: four figures
    // make 12 on platform 1, three figures make 9 elsewhere. A new pair needs three more.
    m_part3LineX = R - float(s.TextWidth(QStringLiteral("AAA") + joined + Text(101)
                                         + QString(m_data.enumPlatform == 1 ? 12 : 9, u' ')));
    s.setCurrentX(m_part3LineX);
    s.setCurrentY(yp);
    s.Print(Text(101) + QStringLiteral("   "), false);
    for (int i = 0; i < pieces.size(); ++i) {
        if (i % 2 == 0) {
            s.setForeColor(m_data.lngForeColor);
            s.Print(pieces[i], false);
        } else {
            s.setForeColor(m_data.lngDataColor);
            s.Print(pieces[i] + QStringLiteral("   "), false);
        }
    }
}
