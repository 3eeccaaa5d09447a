/*
 * Places and fits text in rectangular cells and draws boxes, all through a surface whose font size
 * and print position are shared state. Fitting goes in stages: the font is made smaller by
 * measuring again and again, then the text is cut by a binary search over its length. The fitting
 * helpers can leave the surface at a smaller size, because the text they return fits only at that
 * size. The printing routines that use them therefore read the size first, print, and then set it
 * back. PrintInCell does the final placing for them.
 */
#include "mdlKDFMiscDraw.h"

#include "TwipsSurface.h"
#include "VB.h"

#include <algorithm>

namespace mdlKDFMisc {

void PrintInCell(const QString &strText, float sngWidth, float sngHeight, float sngLeft, float sngTop,
                 TwipsSurface &surface, qint32 lngAlign, bool blnNewLine, bool blnCut)
{
    const float w = float(surface.TextWidth(strText));
    const float h = float(surface.TextHeight(strText));
    const float offsetY = (sngHeight - h) / 2;
    float offsetX = 0;
    // A text wider than the cell gives a negative offset: 1200 in a cell 1000 wide starts 200 left
    // of it for 1, and 100 left for 2.
    if (lngAlign == 1)
        offsetX = sngWidth - w;
    else if (lngAlign == 2)
        offsetX = (sngWidth - w) / 2;
    surface.setCurrentY(sngTop + offsetY);
    surface.setCurrentX(sngLeft + offsetX);

    QString text = strText;
    if (blnCut) {
        // A single character is kept even when it is wider than the cell. The inner loop drops the
        // blanks a cut lays bare, and can empty a text that begins with blanks.
        while (text.size() > 1 && surface.TextWidth(text) > sngWidth) {
            text.chop(1);
            while (text.endsWith(u' '))
                text.chop(1);
        }
    }
    surface.Print(text, blnNewLine);
}

void PrintInCellAtTextLeft(const QString &strText, float sngWidth, float sngHeight, float sngLeft, float sngTop,
                           TwipsSurface &surface, qint32 lngAlign, bool blnNewLine, bool blnFigure)
{
    // Read before fitFigure, which may lower the size.
    const double size = surface.FontSize();
    const QString text = blnFigure ? fitFigure(surface, strText, sngWidth) : strText;
    // Measured at the fitted size, so the offset matches what PrintInCell works out for the same
    // text.
    const float w = float(surface.TextWidth(text));
    float offsetX = 0;
    if (lngAlign == 1)
        offsetX = sngWidth - w;
    else if (lngAlign == 2)
        offsetX = (sngWidth - w) / 2;
    PrintInCell(text, sngWidth, sngHeight, sngLeft, sngTop, surface, lngAlign, blnNewLine, false);
    // Print has moved x on, or to the next line, so the text's left edge is set again here.
    surface.setCurrentX(sngLeft + offsetX);
    if (blnFigure)
        surface.setFontSize(size);
}

void DrawBox(float sngX, float sngY, float sngWidth, float sngHeight, qint32 lngFillStyle, qint32 lngFillColor,
             qint32 lngBorderColor, bool blnFill, bool blnBorder, TwipsSurface &surface, float sngDrawWidth)
{
    const float right = sngX + sngWidth;
    const float bottom = sngY + sngHeight;
    const qint32 keptColor = surface.ForeColor();
    const int keptWidth = surface.DrawWidth();
    // A half goes to the even neighbour: 1.5 and 2.5 both give 2.
    surface.setDrawWidth(int(vb::roundHalfEven(sngDrawWidth)));

    if (blnFill) {
        surface.setFillColor(lngFillColor);
        surface.setFillStyle(int(lngFillStyle));
        surface.Line(sngX, sngY, right, bottom, lngFillColor, LineBox::Box);
        surface.setFillStyle(1);
    }
    // Drawn after the fill, so the frame lies on top of the fill's own outline.
    if (blnBorder) {
        surface.setForeColor(lngBorderColor);
        surface.Line(sngX, sngY, right, sngY, lngBorderColor);
        surface.Line(sngX, bottom, right, bottom, lngBorderColor);
        surface.Line(sngX, bottom, sngX, sngY, lngBorderColor);
        surface.Line(right, sngY, right, bottom, lngBorderColor);
    }
    surface.setForeColor(keptColor);
    surface.setDrawWidth(keptWidth);
}

void shrinkToFit(TwipsSurface &surface, const QString &strText, double sngWidth, double dblSmallest)
{
    const double size = surface.FontSize();
    // At size 10 a factor of 0.5 gives a floor of 5 points; at size 6 the floor is 4, not 3. A
    // factor of 0 leaves a floor of a quarter point.
    const double smallest = dblSmallest > 0 ? std::max(4.0, size * dblSmallest) : 0.25;
    // Glyph widths do not scale exactly with the size: measure again.
    for (int i = 0; i < 4; ++i) {
        const double width = surface.TextWidth(strText);
        const double now = surface.FontSize();
        // A size already at or below the floor must return here, or the max below would raise it.
        // A width of 0 must not reach the division.
        if (width <= sngWidth || width <= 0 || now <= smallest)
            return;
        // The first step is in proportion: 12 points, 200 wide in a room of 150, gives 9. Later
        // steps take a further 2 per cent off, so that a small measuring difference does not use
        // up the passes. The text can still be too wide after the last one, so a caller that needs
        // it to fit has to measure again.
        surface.setFontSize(std::max(smallest, now * sngWidth / width * (i == 0 ? 1.0 : 0.98)));
    }
}

void shrinkToHeight(TwipsSurface &surface, double sngHeight, double dblSmallest)
{
    // Unlike in shrinkToFit, a factor of 0 has no meaning of its own here: the floor stays at 4
    // points.
    const double smallest = std::max(4.0, surface.FontSize() * dblSmallest);
    // Line heights do not scale exactly with the size either.
    for (int i = 0; i < 4; ++i) {
        const double height = surface.TextHeight(QStringLiteral("A"));
        const double now = surface.FontSize();
        if (height <= sngHeight || height <= 0 || now <= smallest)
            return;
        surface.setFontSize(std::max(smallest, now * sngHeight / height * (i == 0 ? 1.0 : 0.98)));
    }
}

QString elideToWidth(const TwipsSurface &surface, const QString &strText, double sngWidth)
{
    if (surface.TextWidth(strText) <= sngWidth)
        return strText;
    // A trailing part in brackets (a ticker symbol) stays whole.
    QString head = strText;
    QString tail;
    // For "Consolidated Holdings (CHX)" open is 21: head is the name and tail is " (CHX)", with
    // its blank. A bracket needs at least one character before it to count as a tail.
    const qsizetype open = strText.lastIndexOf(QStringLiteral(" ("));
    if (strText.endsWith(QLatin1Char(')')) && open > 0) {
        head = strText.left(open);
        tail = strText.mid(open);
        // When the ellipsis and the bracket alone are too wide, the bracket loses its protection
        // and the whole text is cut from its end.
        if (surface.TextWidth(QChar(0x2026) + tail) > sngWidth) {
            head = strText;
            tail.clear();
        }
    }
    const QString more = QString(QChar(0x2026)) + tail;
    const qsizetype n =
        longestFittingStart(head, more, sngWidth, [&surface](const QString &text) { return surface.TextWidth(text); });
    // Trimmed just as longestFittingStart trims it, so the text returned is the one that was
    // measured. With n at 0 only the ellipsis and the tail remain.
    return n < 0 ? QString() : head.left(n).trimmed() + more;
}

QString fitFigure(TwipsSurface &surface, const QString &strText, double sngWidth, double dblSmallest)
{
    // A cell measured from the figure itself and passed on as a float is a
    // hair narrower than the figure: that still fits.
    sngWidth += std::abs(sngWidth) * 1e-5;
    // For a cell 1000 wide the limit is now 1000.01.
    if (surface.TextWidth(strText) <= sngWidth)
        return strText;
    shrinkToFit(surface, strText, sngWidth, dblSmallest);
    if (surface.TextWidth(strText) <= sngWidth)
        return strText;
    // The measure runs on the surface as shrinkToFit left it, so the cut suits the lowered size.
    return cutFigure(strText, sngWidth, [&surface](const QString &text) { return surface.TextWidth(text); });
}

QString cutFigure(const QString &strText, double sngWidth, const std::function<double(const QString &)> &width)
{
    if (width(strText) <= sngWidth)
        return strText;
    qsizetype first = 0;
    while (first < strText.size() && strText[first].isSpace())
        ++first;
    // What follows the last digit (a unit, a per cent sign, the column's
    // margin) stays after the ellipsis.
    qsizetype last = strText.size();
    while (last > first && !strText[last - 1].isDigit())
        --last;
    // No digit was found, so the figure runs to its last character that is not blank, and only the
    // blanks after it are kept.
    if (last == first) {
        last = strText.size();
        while (last > first && strText[last - 1].isSpace())
            --last;
    }
    const QString before = strText.left(first);
    const QString after = QString(QChar(0x2026)) + strText.mid(last);
    // In "  300,000,000.00 M  " first is 2 and last is 16: figure is the 14 characters between,
    // and after is the ellipsis with " M  ".
    const QString figure = strText.mid(first, last - first);
    // The leading blanks are added inside the measure, because longestFittingStart would trim them
    // off the head and not count them.
    const qsizetype n =
        longestFittingStart(figure, after, sngWidth, [&](const QString &text) { return width(before + text); });
    return n < 0 ? QString() : before + figure.left(n).trimmed() + after;
}

QString PrintFigureInCell(const QString &strText, float sngWidth, float sngHeight, float sngLeft, float sngTop,
                          TwipsSurface &surface, qint32 lngAlign, bool blnNewLine, double dblSmallest)
{
    const double size = surface.FontSize();
    // A negative width counts as no room at all.
    const QString shown = fitFigure(surface, strText, std::max(0.0f, sngWidth), dblSmallest);
    PrintInCell(shown, sngWidth, sngHeight, sngLeft, sngTop, surface, lngAlign, blnNewLine, false);
    surface.setFontSize(size);
    return shown;
}

QString PrintCaptionInCell(const QString &strText, float sngWidth, float sngHeight, float sngLeft, float sngTop,
                           TwipsSurface &surface, qint32 lngAlign, float sngMargin, float sngLineHeight)
{
    const double size = surface.FontSize();
    const double room = std::max(0.0, double(sngWidth) - 2.0 * sngMargin);
    shrinkToHeight(surface, sngLineHeight > 0 ? sngLineHeight : sngHeight);
    shrinkToFit(surface, strText, room, 0.5 * surface.FontSize() / size);
    // Measured at the size the two shrinking steps left, so it must come after them and before the
    // size is set back.
    const QString shown = elideToWidth(surface, strText, room);
    PrintInCell(shown, sngWidth, sngHeight, sngLeft, sngTop, surface, lngAlign, false, false);
    surface.setFontSize(size);
    return shown;
}

void PrintStackedCaption(const QStringList &lines, float sngWidth, float sngLeft, float sngMiddle, float sngPitch,
                         float sngTop, float sngBottom, TwipsSurface &surface, float sngMargin)
{
    const qsizetype n = lines.size();
    // An empty list would otherwise divide the box's height by 0 below.
    if (n == 0)
        return;
    const double size = surface.FontSize();
    const double room = std::max(0.0, double(sngWidth) - 2.0 * sngMargin);
    shrinkToHeight(surface, std::max(0.0, double(sngBottom) - sngTop) / double(n));
    // Each line is measured at the size the lines before it left, so the size only goes down. The
    // factor is worked out anew each time to hold the floor at half the first size: 12 points
    // lowered to 9 gives 0.667 of 9, which is 6.
    for (const QString &line : lines)
        shrinkToFit(surface, line, room, 0.5 * size / surface.FontSize());
    const double lineHeight = surface.TextHeight(QStringLiteral("A"));
    const double pitch = std::max(double(sngPitch), lineHeight);
    // The centre of the first line: where the pitch puts it, moved into the
    // box where the wider pitch would push the block out of it.
    double first = sngMiddle - double(n - 1) * pitch / 2;
    first = std::min(first, sngBottom - double(n - 1) * pitch - lineHeight / 2);
    first = std::max(first, sngTop + lineHeight / 2);
    for (qsizetype i = 0; i < n; ++i) {
        const double top = first + double(i) * pitch - lineHeight / 2;
        PrintCaptionInCell(lines[i], sngWidth, float(lineHeight), sngLeft, float(top), surface, 2, sngMargin);
    }
    surface.setFontSize(size);
}

// The search relies on a longer start never being narrower than a shorter one.
qsizetype longestFittingStart(const QString &strHead, const QString &strAfter, double sngWidth,
                              const std::function<double(const QString &)> &width)
{
    auto fits = [&](qsizetype n) { return width(strHead.left(n).trimmed() + strAfter) <= sngWidth; };
    qsizetype low = 0;
    qsizetype high = strHead.size();
    while (low < high) {
        // Rounded up so that low = mid always moves on: with low 5 and high 6, rounding down would
        // give 5 for ever. For 14 characters of which 6 fit, it tries 7, 3, 5 and 6.
        const qsizetype mid = (low + high + 1) / 2;
        if (fits(mid))
            low = mid;
        else
            high = mid - 1;
    }
    // The loop never tries 0, so a low of 0 may mean that nothing fits and needs its own test.
    return low == 0 && !fits(0) ? -1 : low;
}

} // namespace mdlKDFMisc
