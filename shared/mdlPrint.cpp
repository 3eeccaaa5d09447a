/*
 * Works out the margins around a printer surface's printable area and draws a page's frame and
 * footer inside them. Both drawing routines get their margins from GetPrintableArea, which reads
 * geometry and scale from the surface and leaves the arithmetic to PrintableArea. Nothing is kept
 * here between calls. The surface carries colour, font and print position from one step to the
 * next, so the order of steps within a routine matters.
 */
#include "mdlPrint.h"

#include "TwipsSurface.h"
#include "VB.h"
#include "mdlKDFMiscDraw.h"

#include <algorithm>

namespace mdlPrint {

namespace {

qint32 wholeTwips(double value)
{
    return qint32(vb::roundHalfEven(value));
}

} // namespace

PrintMargins PrintableArea(const PageGeometry &page, double twipsPerPixelX, double twipsPerPixelY, double scaleWidth)
{
    PrintMargins m;
    m.left = wholeTwips(page.offsetX * twipsPerPixelX) + 10;
    m.top = wholeTwips(page.offsetY * twipsPerPixelY) + 10;
    // The 10 already inside m.left cancels against the one added here. In the header's example
    // that is 6120 - 5760 - 130 + 10 = 240.
    m.right = wholeTwips(page.physicalWidth * twipsPerPixelX) - wholeTwips(page.printableWidth * twipsPerPixelX)
              - m.left + 10;
    m.bottom = wholeTwips(page.physicalHeight * twipsPerPixelY) - wholeTwips(page.printableHeight * twipsPerPixelY)
               - m.top + 10;
    // The minimum comes after the right margin, which is therefore taken from the unraised left:
    // 0.03 * 5760 = 172.8 lifts 130 to 173, while right stays 240.
    const double leastLeft = 0.03 * scaleWidth;
    if (m.left < leastLeft)
        m.left = wholeTwips(leastLeft);
    m.left = m.right = std::max(m.left, m.right);
    return m;
}

void GetPrintableArea(const TwipsSurface *printer, qint32 &left, qint32 &right, qint32 &top, qint32 &bottom)
{
    if (!printer)
        return;
    const PrintMargins m = PrintableArea(printer->pageGeometry(), printer->TwipsPerPixelX(),
                                         printer->TwipsPerPixelY(), printer->ScaleWidth());
    left = m.left;
    right = m.right;
    top = m.top;
    bottom = m.bottom;
}

void SetTransparentText(int intValue, TwipsSurface *printer)
{
    if (printer)
        printer->setFontTransparent(intValue != 0);
}

void PrintPageFrame(qint32 lngHeight, qint32 lngColor, const QImage *objLogo, TwipsSurface *printer)
{
    if (!printer)
        return;
    qint32 left = 0, right = 0, top = 0, bottom = 0;
    GetPrintableArea(printer, left, right, top, bottom);
    printer->setDrawWidth(5);
    printer->setForeColor(lngColor);

    // An outline only: the box is not filled whatever fill the page had.
    const int fillStyle = printer->FillStyle();
    printer->setFillStyle(1);
    printer->Line(left, top, printer->ScaleWidth() - left, top + lngHeight, lngColor, LineBox::Box);
    printer->setFillStyle(fillStyle);

    const qint32 column = wholeTwips(printer->ScaleWidth() / 4);
    printer->Line(left + column, top, left + column, top + lngHeight, lngColor);

    if (!objLogo || objLogo->isNull())
        return;
    // The logo is laid out in thirtieths: 3 of padding, 24 of picture, 3 left over. A column of
    // 3000 gives padX 100, so the picture starts 300 in and is 2400 wide.
    const qint32 padX = wholeTwips(column / 30.0);
    const qint32 padY = wholeTwips(lngHeight / 30.0);
    printer->PaintPicture(*objLogo, left + 3 * padX, top + 3 * padY, 24 * padX, 24 * padY);
}

void PrintFooter(const QString &strLeft, const QString &strRight, qint32 lngColor, TwipsSurface *printer,
                 qint32 lngMargin)
{
    if (!printer)
        return;
    qint32 left = 0, right = 0, top = 0, bottom = 0;
    GetPrintableArea(printer, left, right, top, bottom);
    // 0 is a real margin; a negative value keeps the printer's own.
    if (lngMargin >= 0)
        left = lngMargin;
    printer->setForeColor(lngColor);

    // The right text's room, in its own type, so that the left one (which
    // may carry a long company name) ends short of it.
    double rightWidth = 0;
    if (!strRight.isEmpty()) {
        FontSpec font = printer->font();
        font.name = QStringLiteral("Arial");
        font.italic = false;
        font.bold = false;
        font.size = 6;
        printer->setFont(font);
        // The four blanks are only measured, not printed; they keep a gap between the two texts.
        rightWidth = printer->TextWidth(strRight + QStringLiteral("    "));
    }
    if (!strLeft.isEmpty()) {
        FontSpec font = printer->font();
        font.name = QStringLiteral("Arial");
        font.italic = true;
        font.bold = true;
        font.size = 8;
        printer->setFont(font);
        const QString shown =
            mdlKDFMisc::elideToWidth(*printer, strLeft, printer->ScaleWidth() - 2.0 * left - rightWidth);
        printer->setCurrentY(printer->ScaleHeight() - printer->TextHeight(strLeft) - 10);
        printer->setCurrentX(left);
        printer->Print(shown, false);
    }
    if (!strRight.isEmpty()) {
        // The font name is still the one set while measuring, which ran under the same condition.
        // TextWidth below needs this font set first to align the text's right end.
        FontSpec font = printer->font();
        font.italic = false;
        font.bold = false;
        font.size = 6;
        printer->setFont(font);
        printer->setCurrentX(printer->ScaleWidth() - printer->TextWidth(strRight) - left);
        printer->Print(strRight, false);
    }
}

} // namespace mdlPrint
