#pragma once

// Page helpers shared by the study pages that print a form: struck values,
// text cut to a width, rings around items, the framed footer block, and the
// five-year annual rate the result lines show. They keep no state; every
// coordinate is in the surface's current scale.

#include <QImage>
#include <QString>

class QRandomGenerator;
class TwipsSurface;

namespace mdlKDFMisc {

// Prints the figure strText in the cell (PrintInCellAtTextLeft as a figure
// that stays in its cell, line advance) with the font's strike-through set
// to blnStruck and ForeColor lngStrikeColor when struck, lngNormalColor
// otherwise. Either way the surface is left with
// strike-through off and ForeColor lngNormalColor.
void PrintStrikeText(bool blnStruck, qint32 lngStrikeColor, qint32 lngNormalColor, const QString &strText,
                     float sngWidth, float sngHeight, float sngLeft, float sngTop, qint32 lngAlign,
                     TwipsSurface &surface);

// The longest leading part of strText, cut after blanks, that fits
// sngWidth in the current font; each taken word keeps its trailing blank.
// A word followed by a blank is taken when result + word is not wider than
// sngWidth (equal fits); the last word only when strictly narrower. When not
// even the first word fits, characters are taken one by one until result +
// two blanks is wider than sngWidth, so the character that overflowed stays
// ("Extraordinary" in a width of "Ext" gives "Extr"). An empty text gives
// an empty text. Callers print the result and go on with the text less as
// many leading characters.
QString FitTextToWidth(const QString &strText, float sngWidth, const TwipsSurface &surface);

// An elliptical ring around the rectangle (sngLeft, sngTop, sngWidth,
// sngHeight) with a gap of |sngStartAngle - sngEndAngle| radians, drawn
// sngLineWidth pixels wide in lngColor. A margin above 0 narrows the ring
// from the left. The gap's place follows the item's position (the same
// item gets the same ring every time) or, with blnRandomGap, is drawn from
// random (the program's global generator when none is given; a seeded one
// gives the same rings again). On a surface whose scale width is 0 the
// aspect is 0.025. The line width is restored afterwards.
void DrawCircleAround(float sngLeft, float sngTop, float sngWidth, float sngHeight, qint32 lngColor,
                      float sngLineWidth, float sngMargin, bool blnRandomGap, float sngStartAngle,
                      float sngEndAngle, TwipsSurface &surface, QRandomGenerator *random = nullptr);

// The framed corner block and footer of a printed page. Sets DrawWidth to 5
// (not restored). blnFrame: outline (x1, y1)-(x2, y2). blnBlock: outline
// (x1, y1)-(x2, sngBlockBottom) and, with a picture, a divider a quarter in
// and the picture in the left quarter. blnTexts: the caption (bold italic 8
// pt) at x1 one line below y2 and the note (plain 6 pt) ending at x2 on the
// same line, both in lngColor; the font is left plain 6 pt.
void PrintLogoBlock(TwipsSurface &surface, float sngX1, float sngY1, float sngX2, float sngY2, qint32 lngColor,
                    bool blnBlock, bool blnTexts, float sngBlockBottom, const QString &strCaption,
                    const QString &strNote, const QImage &picture, bool blnFrame);

} // namespace mdlKDFMisc

namespace mdlMath {

// The annual rate of a total gain x over five years: (1 + x)^0.2 - 1.
// 1 (a doubling) gives 0.1487; -1 and anything below give -1.
float FiveYearAnnualRate(float sngTotalGain);

} // namespace mdlMath
