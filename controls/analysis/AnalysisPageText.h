#pragma once

// Two-colour printers of the analysis page: a struck value with its
// replacement, and two texts centred as one.

#include <QString>

#include <utility>

class TwipsSurface;

namespace AnalysisPageText {

// first and second read as one string centred in width from left, each in
// its colour; y is the caller's. ForeColor is restored.
void PrintTwoColorCentered(const QString &first, const QString &second, float width, float left,
                           TwipsSurface &s, qint32 firstColor, qint32 secondColor);

// first struck in firstColor, then second in secondColor: side by side,
// the pair aligned as one string "first  second" (align 0 left, 1 right,
// 2 centred), or stacked, each aligned by itself with second one row above.
void PrintTwoColorInCell(const QString &first, const QString &second, float width, float height, float left,
                         float top, TwipsSurface &s, int align, bool stacked, qint32 firstColor, qint32 secondColor);

} // namespace AnalysisPageText

namespace AnalysisPageText {

// One result line of the form "numerator over denominator = number over
// number  after = value  trailing", the labels in lineColor, the value in
// valueColor, with a small tag under the value. The first fraction's rule
// is ruleWidth pixels wide; tag is "(4D)", "(4E)", "(5A)" or "(5B)" and
// sets where the second fraction starts. x ends moved right by x; the line
// width and font size are as at entry, ForeColor is lineColor. Returns
// where the value was printed: its left and right x.
std::pair<float, float> PrintFormulaLine(const QString &numerator, const QString &denominator, const QString &value,
                                         const QString &afterSecond, const QString &trailing, float x, float y,
                                         TwipsSurface &s, qint32 lineColor, qint32 valueColor, int ruleWidth,
                                         const QString &secondNumerator, const QString &secondDenominator,
                                         const QString &tag);

} // namespace AnalysisPageText
