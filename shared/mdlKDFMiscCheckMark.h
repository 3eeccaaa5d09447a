#pragma once

// The tick of a ticked box, drawn on any twips surface (screen, paper,
// recording).

#include <QtGlobal>

class TwipsSurface;

namespace mdlKDFMisc {

// Draws a tick of two strokes into the box at (sngLeft, sngTop) of the size
// given, in lngColor and lngDrawWidth pixels: in the box's right third for
// lngPlacement 1, the middle third for 2, else the left third. The short
// stroke runs from 2/3 to 4/5 of the height, the long one up to 1/5 (y
// grows down). A box at (0, 0), 900 x 300, placement 2: (305, 200) to
// (405, 240) to (605, 60). The surface's ForeColor and DrawWidth are kept;
// its CurrentY ends at sngTop + sngHeight.
void DrawCheckMark(float sngLeft, float sngTop, float sngWidth, float sngHeight, TwipsSurface &surface,
                   qint32 lngPlacement, qint32 lngColor, int lngDrawWidth);

} // namespace mdlKDFMisc
