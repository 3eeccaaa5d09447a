/*
 * Draws parts of a printed form on a surface and works out one yearly rate, which needs no
 * surface. What passes from one call to the next is the surface's own state: font, colour, line
 * width and print position. The order of calls therefore matters: the footer block leaves its line
 * width and, with texts, its font and colour behind, while the ring puts the line width back. The
 * text cutter only measures, so the font the text will be printed in must be set before it is
 * called.
 */
#include "mdlKDFMiscPage.h"

#include "SafeDivide.h"
#include "TwipsSurface.h"
#include "VB.h"
#include "mdlKDFMiscDraw.h"

#include <QRandomGenerator>

#include <cmath>

namespace mdlKDFMisc {

void PrintStrikeText(bool blnStruck, qint32 lngStrikeColor, qint32 lngNormalColor, const QString &strText,
                     float sngWidth, float sngHeight, float sngLeft, float sngTop, qint32 lngAlign,
                     TwipsSurface &surface)
{
    // Colour and strike-through are set outright and never saved, so a caller that had its own
    // must set them again afterwards.
    surface.setFontStrikethru(blnStruck);
    surface.setForeColor(blnStruck ? lngStrikeColor : lngNormalColor);
    PrintInCellAtTextLeft(strText, sngWidth, sngHeight, sngLeft, sngTop, surface, lngAlign, true, true);
    surface.setFontStrikethru(false);
    surface.setForeColor(lngNormalColor);
}

namespace {

QString joined(const QString &prefix, QStringView rest)
{
    QString text;
    text.reserve(prefix.size() + rest.size());
    text.append(prefix);
    text.append(rest);
    return text;
}

// Whether prefix followed by the whole of rest is narrower than width. A
// long rest is measured on growing pieces and given up on as soon as a
// piece is too wide, so a hostile text of a hundred thousand characters
// costs about what a line costs, not its whole length once per line.
bool fitsWhole(const QString &prefix, QStringView rest, float width, const TwipsSurface &surface)
{
    // The pieces are 64, 256, 1024 characters and so on: a rest of 300 is tried at 64 and 256,
    // then whole. This relies on a text not getting narrower as characters are added.
    for (qsizetype piece = 64;; piece *= 4) {
        if (piece >= rest.size())
            return surface.TextWidth(joined(prefix, rest)) < width;
        if (surface.TextWidth(joined(prefix, rest.left(piece))) >= width)
            return false;
    }
}

} // namespace

QString FitTextToWidth(const QString &strText, float sngWidth, const TwipsSurface &surface)
{
    QString result;
    // Where the words not yet taken start: the text is read in place, not
    // copied word by word.
    qsizetype from = 0;
    while (from < strText.size()) {
        const qsizetype blank = strText.indexOf(u' ', from);
        if (blank < 0) {
            if (fitsWhole(result, QStringView(strText).mid(from), sngWidth, surface)) {
                result += QStringView(strText).mid(from);
                from = strText.size();
            }
            break;
        }
        const QStringView word = QStringView(strText).mid(from, blank + 1 - from);
        // The line so far is measured together with the new word, trailing blank included, instead
        // of adding up word widths.
        if (surface.TextWidth(joined(result, word)) > sngWidth)
            break;
        result += word;
        from = blank + 1;
    }
    // Every word taken brings at least its blank, so an empty result means nothing was taken and
    // from is still 0. The width is tested after the character is added: even a width of 0 yields
    // one character, and a caller that prints the rest in a loop always moves on.
    if (result.isEmpty() && from < strText.size()) {
        for (const QChar ch : QStringView(strText).mid(from)) {
            result += ch;
            if (surface.TextWidth(result + QStringLiteral("  ")) > sngWidth)
                break;
        }
    }
    return result;
}

void DrawCircleAround(float sngLeft, float sngTop, float sngWidth, float sngHeight, qint32 lngColor,
                      float sngLineWidth, float sngMargin, bool blnRandomGap, float sngStartAngle,
                      float sngEndAngle, TwipsSurface &surface, QRandomGenerator *random)
{
    const int keptWidth = surface.DrawWidth();
    surface.setDrawWidth(int(vb::roundHalfEven(sngLineWidth)));
    // The right edge stays put: left 100, width 400 and margin 40 give left 140, width 360 and a
    // centre at 320 instead of 300.
    if (sngMargin > 0) {
        sngWidth -= sngMargin;
        sngLeft += sngMargin;
    }
    const float cx = sngLeft + sngWidth / 2;
    const float cy = sngTop + sngHeight / 2;
    const float radius = sngWidth / 2;
    const float gap = std::fabs(sngStartAngle - sngEndAngle);
    const float fullTurn = float(2 * M_PI);

    float start = 0;
    if (blnRandomGap) {
        // One number is drawn per ring, and only on this branch, so rings placed by position do
        // not disturb a seeded sequence.
        start = fullTurn * float((random ? random : QRandomGenerator::global())->generateDouble());
    } else {
        // The gap's place comes from the item's position, so a ring keeps its
        // look from one drawing to the next. Whole numbers are kept wide: a
        // page in twips runs past the 16-bit range.
        const qint64 ny = qint64(vb::roundHalfEven(cy));
        const qint64 nx = qint64(vb::roundHalfEven(cx));
        // A full turn rounds to 6, so the start moves in whole radians: a centre at x 1000, y 1500
        // gives 500 % 6 = 2 and a start of about 4.28.
        const qint64 turns = qint64(vb::roundHalfEven(fullTurn));
        start = fullTurn - float((ny - nx) % turns);
    }
    // The end lies one gap short of the start. With a gap of 0.5, a start of 4.28 ends at 3.78; a
    // start of 0.2 would end below zero, so a full turn is added and it ends at about 5.98.
    const float end = start >= gap ? start - gap : start + (fullTurn - gap);

    const double outerWidth = surface.deviceSize().width() * surface.TwipsPerPixelX();
    const double scaleRatio = SafeDivide(outerWidth, surface.ScaleWidth());
    // The width here is already less the margin. At a ratio of 1, a ring 400 wide and 200 high
    // gets 0.5 + 0.025 = 0.525.
    const double aspect = SafeDivide(sngHeight, sngWidth * scaleRatio) + 0.025;

    surface.Circle(cx, cy, radius, lngColor, start, end, aspect);
    surface.setDrawWidth(keptWidth);
}

void PrintLogoBlock(TwipsSurface &surface, float sngX1, float sngY1, float sngX2, float sngY2, qint32 lngColor,
                    bool blnBlock, bool blnTexts, float sngBlockBottom, const QString &strCaption,
                    const QString &strNote, const QImage &picture, bool blnFrame)
{
    surface.setDrawWidth(5);
    if (blnFrame)
        surface.Line(sngX1, sngY1, sngX2, sngY2, lngColor, LineBox::Box);
    if (blnBlock) {
        surface.Line(sngX1, sngY1, sngX2, sngBlockBottom, lngColor, LineBox::Box);
        if (!picture.isNull()) {
            // For a block from x 100 to 900 the quarter is 200 and the divider stands at 300.
            const float quarter = (sngX2 - sngX1) * 0.25f;
            surface.Line(sngX1 + quarter, sngY1, sngX1 + quarter, sngBlockBottom, lngColor);
            surface.PaintPicture(picture, sngX1 + 0.1f * quarter, sngY1 + 0.1f * sngBlockBottom,
                                 sngX1 + 0.65f * quarter, sngY1 + 0.5f * sngBlockBottom);
        }
    }
    if (blnTexts) {
        surface.setForeColor(lngColor);
        FontSpec spec = surface.font();
        spec.name = QStringLiteral("Arial");
        spec.bold = true;
        spec.italic = true;
        spec.size = 8;
        surface.setFont(spec);
        // The line height is measured after the 8 point font is set, so the font must come first.
        surface.setCurrentY(sngY2 + surface.TextHeight(QString()));
        surface.setCurrentX(sngX1);
        surface.Print(strCaption, false);
        surface.setFontBold(false);
        surface.setFontItalic(false);
        surface.setFontSize(6);
        // Measured only once the font is plain 6 point; a width taken in the caption's font would
        // move the note's end off x2.
        surface.setCurrentX(sngX2 - surface.TextWidth(strNote));
        surface.Print(strNote, false);
    }
}

} // namespace mdlKDFMisc

namespace mdlMath {

float FiveYearAnnualRate(float sngTotalGain)
{
    const double base = 1.0 + double(sngTotalGain);
    // Written as a negation so that NaN is caught too; a negative base would make pow return NaN.
    if (!(base > 0))
        return -1.0f;
    // A gain of 0.61051 gives 1.61051 to the power 0.2, less 1: about 0.1.
    const float rate = float(std::pow(base, double(0.2f)) - 1.0);
    // A finite gain cannot overflow here; an infinite one can, and gives -1.
    return std::isfinite(rate) ? rate : -1.0f;
}

} // namespace mdlMath
