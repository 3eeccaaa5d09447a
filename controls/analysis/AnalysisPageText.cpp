#include "AnalysisPageText.h"

#include "TwipsSurface.h"
#include "mdlKDFMiscDraw.h"

#include <algorithm>

namespace AnalysisPageText {

// Two texts read as one centred string, each in its own colour.
void PrintTwoColorCentered(const QString &first, const QString &second, float width, float left,
                           TwipsSurface &s, qint32 firstColor, qint32 secondColor)
{
    const qint32 kept = s.ForeColor();
    s.setCurrentX(left + (width - s.TextWidth(first + second)) / 2);
    s.setForeColor(firstColor);
    s.Print(first, false);
    s.setForeColor(secondColor);
    s.Print(second, false);
    s.setForeColor(kept);
}

// A struck value followed by its replacement, side by side (the pair
// aligned as one string) or stacked (the replacement one row above).
void PrintTwoColorInCell(const QString &first, const QString &second, float width, float height, float left,
                         float top, TwipsSurface &s, int align, bool stacked, qint32 firstColor, qint32 secondColor)
{
    const qint32 kept = s.ForeColor();
    const double size = s.FontSize();
    // Figures too wide for the cell are set smaller, then each cut to its
    // share of the cell, so that the pair never reaches its neighbours.
    QString shownFirst = first, shownSecond = second;
    const QString gap = stacked ? QString() : QStringLiteral("  ");
    auto widthOf = [&s](const QString &text) { return s.TextWidth(text); };
    const double pair = stacked ? std::max(widthOf(first), widthOf(second)) : widthOf(first + gap + second);
    if (pair > width) {
        mdlKDFMisc::shrinkToFit(s, stacked ? (widthOf(first) > widthOf(second) ? first : second)
                                           : first + gap + second,
                                width, 0.6);
        if (stacked) {
            shownFirst = mdlKDFMisc::cutFigure(first, width, widthOf);
            shownSecond = mdlKDFMisc::cutFigure(second, width, widthOf);
        } else if (widthOf(first + gap + second) > width) {
            const double room = std::max(0.0, width - widthOf(gap));
            const double a = widthOf(first), b = widthOf(second);
            const double forFirst = a + b > 0 ? room * a / (a + b) : room / 2;
            shownFirst = mdlKDFMisc::cutFigure(first, forFirst, widthOf);
            shownSecond = mdlKDFMisc::cutFigure(second, room - widthOf(shownFirst), widthOf);
        }
    }
    const float dy = (height - float(s.TextHeight(shownSecond))) / 2;
    const auto aligned = [&](float w) {
        if (align == 1)
            return left + width - w;
        if (align == 2)
            return left + (width - w) / 2;
        return left;
    };
    float x1 = 0, x2 = 0, y1 = top + dy, y2 = top + dy;
    if (!stacked) {
        const QString joined = shownFirst + gap + shownSecond;
        x1 = aligned(float(s.TextWidth(joined)));
        x2 = x1 + float(s.TextWidth(shownFirst + gap));
    } else {
        x1 = aligned(float(s.TextWidth(shownFirst)));
        x2 = aligned(float(s.TextWidth(shownSecond)));
        // The row above: a whole line of the replacement's text higher, so
        // that a figure taller than the row does not run into the other.
        y2 = y1 - std::max(height, float(s.TextHeight(shownSecond)));
    }
    s.setFontStrikethru(true);
    s.setForeColor(firstColor);
    s.setCurrentX(x1);
    s.setCurrentY(y1);
    s.Print(shownFirst, true);
    s.setFontStrikethru(false);
    s.setForeColor(secondColor);
    s.setCurrentX(x2);
    s.setCurrentY(y2);
    s.Print(shownSecond, true);
    s.setForeColor(kept);
    s.setFontSize(size);
}

} // namespace AnalysisPageText

#include "mdlKDFMiscDraw.h"

namespace AnalysisPageText {

std::pair<float, float> PrintFormulaLine(const QString &numerator, const QString &denominator, const QString &value,
                                         const QString &afterSecond, const QString &trailing, float x, float y,
                                         TwipsSurface &s, qint32 lineColor, qint32 valueColor, int ruleWidth,
                                         const QString &secondNumerator, const QString &secondDenominator,
                                         const QString &tag)
{
    using mdlKDFMisc::PrintInCellAtTextLeft;
    const float H = float(s.TextHeight(numerator));
    const float W = float(std::max(s.TextWidth(numerator), s.TextWidth(denominator)));
    const int keptWidth = s.DrawWidth();
    const double size = s.FontSize();
    s.setForeColor(lineColor);

    // The references of the label fraction: "(4A1)" before the high price,
    // "(4B1)" after the low price. Each stands clear of the words it marks,
    // and the " = " after the fraction makes room for the second.
    const float numeratorLeft = x + (W - float(s.TextWidth(numerator))) / 2;
    const float denominatorTop = y + H + 0.02f * float(s.TextHeight(denominator)); // under the rule
    float equalsLeft = x + W;
    const auto reference = [&](const QString &tag, float left, float top) {
        s.setFontSize(size - 5);
        const float w = float(s.TextWidth(tag));
        PrintInCellAtTextLeft(tag, w, H, left, top, s, 2, true);
        s.setFontSize(size);
        return w;
    };
    const auto referenceWidth = [&](const QString &tag) {
        s.setFontSize(size - 5);
        const float w = float(s.TextWidth(tag)) + float(s.TextWidth(QStringLiteral(" ")));
        s.setFontSize(size);
        return w;
    };
    const QString a1 = QStringLiteral("(4A1)"), b1 = QStringLiteral("(4B1)");
    if (numerator == QStringLiteral("High Price - Present Price")) {
        reference(a1, std::min(x - 0.14f * W, numeratorLeft - referenceWidth(a1)), y);
        reference(b1, x + W, denominatorTop);
        equalsLeft += referenceWidth(b1);
    } else if (numerator == QStringLiteral("High Price")) {
        reference(a1, std::min(x, numeratorLeft - referenceWidth(a1)), y);
    }
    PrintInCellAtTextLeft(numerator, W, H, x, y, s, 2, true);
    const float yr = float(s.CurrentY());
    s.setCurrentX(x + W);
    s.setDrawWidth(ruleWidth);
    s.Line(x, yr, x + W, yr, lineColor);
    s.setCurrentX(equalsLeft);
    s.setCurrentY(yr - H / 2);
    s.Print(QStringLiteral(" = "), false);
    PrintInCellAtTextLeft(denominator, W, H, x, denominatorTop, s, 2, true);
    s.setDrawWidth(keptWidth);

    const float firstWidth = float(s.TextWidth(numerator));
    // The figures of the second fraction stand in a cell as wide as the
    // label's numerator: a figure wider than that is cut, so that it never
    // runs back over the label.
    auto widthOf = [&s](const QString &text) { return s.TextWidth(text); };
    const QString topFigure = mdlKDFMisc::cutFigure(secondNumerator, firstWidth, widthOf);
    const QString bottomFigure = mdlKDFMisc::cutFigure(secondDenominator, firstWidth, widthOf);
    const float w2 = float(std::max(s.TextWidth(topFigure), s.TextWidth(bottomFigure)));
    float offset = W;
    if (tag == QStringLiteral("(4E)"))
        offset = W + float(s.TextWidth(QStringLiteral(" = ")));
    else if (tag == QStringLiteral("(5A)"))
        offset = W - float(s.TextWidth(QStringLiteral("AAAA")));
    else if (tag == QStringLiteral("(5B)"))
        offset = W - float(s.TextWidth(QStringLiteral("AAAAAAAAAA")));
    // The figures are centred in a cell as wide as the label; the cell
    // never starts so far left that they run into the label and its " = "
    // (a long label such as 5B's would be written over).
    const float labelEnd = equalsLeft + float(s.TextWidth(QStringLiteral(" = ")));
    const float cellLeft = std::max(x + offset, labelEnd - (firstWidth - w2) / 2);
    PrintInCellAtTextLeft(topFigure, firstWidth, H, cellLeft, y, s, 2, true);
    // The rule spans the wider of the two figures, which both stand centred
    // on it; from the numerator's edge it would run into what follows a
    // wider divisor.
    const float x2 = std::min(float(s.CurrentX()), cellLeft + (firstWidth - w2) / 2);
    s.Line(x2, yr, x2 + w2, yr, lineColor);
    PrintInCellAtTextLeft(bottomFigure, firstWidth, H, cellLeft, denominatorTop, s, 2, true);
    s.setCurrentY(s.CurrentY() - 1.5 * H);
    s.setCurrentX(s.CurrentX() + w2);
    s.Print(QStringLiteral(" ") + afterSecond + QStringLiteral(" = "), false);
    s.setForeColor(valueColor);
    const float xv = float(s.CurrentX());
    // The tag stands under the value, clear of it.
    const float yt = float(s.CurrentY() + s.TextHeight(value));
    s.Print(value, false);
    const float valueRight = float(s.CurrentX());
    s.setForeColor(lineColor);
    s.Print(QStringLiteral("  ") + trailing, true);
    s.setFontSize(size - 5);
    PrintInCellAtTextLeft(tag, float(s.TextWidth(value)), H, xv, yt, s, 2, true);
    s.setFontSize(size);
    s.setCurrentX(s.CurrentX() + x);
    return {xv, valueRight};
}

} // namespace AnalysisPageText
