#pragma once

// The frame of a printed page: the page margins a printer allows, the box
// across the top of the printable area with the logo in its left quarter,
// and the footer line. All measures are twips of the printer surface, which
// the caller leaves in its twips scale (no Scale call) while these run. The
// routines leave the surface's drawing width, colour, font and print
// position as their last step set them. Without a surface nothing happens.

#include <QImage>
#include <QString>

struct PageGeometry;
class TwipsSurface;

namespace mdlPrint {

struct PrintMargins
{
    qint32 left = 0;
    qint32 right = 0;
    qint32 top = 0;
    qint32 bottom = 0;
};

// The margins of a sheet: the printable area's offset on the sheet plus 10
// twips on the left and top, what lies beyond the printable area on the
// right and bottom (plus 10, less the other side's margin). Each product of
// pixels and twips per pixel is rounded to a whole twip (halves to even).
// The left margin is at least 3 % of scaleWidth; left and right then both
// take the larger of the two. Top and bottom stay as they are.
// Example: 1.2 twips per pixel, a sheet 5100 pixels wide with 4800 printable
// from pixel 100, scale width 5760: left 130 (raised to 173), right 240; both
// become 240.
PrintMargins PrintableArea(const PageGeometry &page, double twipsPerPixelX, double twipsPerPixelY,
                           double scaleWidth);

// The same for a surface, written into the four out values; nothing changes
// without a surface.
void GetPrintableArea(const TwipsSurface *printer, qint32 &left, qint32 &right, qint32 &top, qint32 &bottom);

// Text drawn without a background box (intValue non-zero) or on one.
void SetTransparentText(int intValue, TwipsSurface *printer);

// A box outline of width 5 in lngColor from (left, top) to (ScaleWidth -
// left, top + lngHeight), a divider a quarter of the scale width right of
// the left margin, and the logo stretched into the left quarter less a
// tenth on every side. A height of 0 draws only a line across the top.
void PrintPageFrame(qint32 lngHeight, qint32 lngColor, const QImage *objLogo, TwipsSurface *printer);

// The footer: strLeft in bold italic 8-point "Arial" at the left margin, 10
// twips above the bottom of the page; strRight in plain 6-point type ending
// at the right margin, on the left text's line; a left text that would
// reach the right one is cut with an ellipsis. An empty text is not
// printed. The margin on both sides is the printable area's left one
// (GetPrintableArea), or lngMargin twips when that is 0 or more.
void PrintFooter(const QString &strLeft, const QString &strRight, qint32 lngColor, TwipsSurface *printer,
                 qint32 lngMargin = -1);

} // namespace mdlPrint
