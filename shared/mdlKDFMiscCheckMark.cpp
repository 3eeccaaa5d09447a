/*
 * Draws a tick as two joined strokes scaled to the box, borrowing the surface's pen colour and
 * width and handing both back at the end.
 */
#include "mdlKDFMiscCheckMark.h"

#include "SafeDivide.h"
#include "TwipsSurface.h"

namespace mdlKDFMisc {

void DrawCheckMark(float sngLeft, float sngTop, float sngWidth, float sngHeight, TwipsSurface &surface,
                   qint32 lngPlacement, qint32 lngColor, int lngDrawWidth)
{
    const qint32 keptColor = surface.ForeColor();
    const int keptWidth = surface.DrawWidth();

    // The tick fills one third of the box's width.
    const float third = float(SafeDivide(double(sngWidth), 3.0));
    float left = sngLeft;
    if (lngPlacement == 1)
        left += 2 * third;
    else if (lngPlacement == 2)
        left += third;

    surface.setForeColor(lngColor);
    surface.setDrawWidth(lngDrawWidth);
    // s is a ninth of the box's width, so the short stroke goes s across and the long one 2 * s,
    // together one third.
    const float s = third / 3;
    const float h = sngHeight / 3;
    left += s / 20;
    surface.Line(left, sngTop + 2 * h, left + s, sngTop + 0.8f * sngHeight, lngColor);
    // Starts exactly where the short stroke ended, so the two meet in one corner.
    surface.Line(left + s, sngTop + 0.8f * sngHeight, left + 3 * s, sngTop + 0.2f * sngHeight, lngColor);
    surface.setCurrentY(sngTop + sngHeight);

    surface.setForeColor(keptColor);
    surface.setDrawWidth(keptWidth);
}

} // namespace mdlKDFMisc
