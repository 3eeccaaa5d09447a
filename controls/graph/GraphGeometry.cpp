/*
 * Turns sizes, scales and registered areas into positions for the graph's surfaces, circles, help
 * box and value bubble. The functions keep no state and return their results by value. The scroll
 * position makes a round trip as text: scrollTagFor writes the fraction that layoutGraph reads
 * from scrollTag. placeCircleShape yields the shape printedCircleEllipse takes, and sizeToolTipBox
 * the box size placeToolTipBox needs.
 */
#include "GraphGeometry.h"

#include "FontSubstitution.h"

#include <QFontMetricsF>
#include <QLocale>

#include <algorithm>
#include <cmath>

double graphHeaderHeight(double widthPixels, double heightPixels, double screenAreaPixels,
                         const QPaintDevice *device, double twipsPerPixelY)
{
    // A control no larger than its screen gives f from 0.25 to 0.5, so the raise below applies and
    // the type runs from about 9.1 to 13.2 points. A screen area of zero counts as no share,
    // avoiding the division.
    double f = screenAreaPixels > 0 ? widthPixels * (heightPixels / 4.0) / screenAreaPixels + 0.25 : 0.25;
    if (f < 0.7)
        f += 0.3;
    FontSpec font;
    font.name = QStringLiteral("Times New Roman");
    font.size = 16.5 * f;
    const QFont qfont = FontSubstitution::fontFor(font);
    const double line = device ? QFontMetricsF(qfont, device).height() : QFontMetricsF(qfont).height();
    return 6.5 * line * twipsPerPixelY;
}

GraphLayout layoutGraph(const GraphLayoutInput &in)
{
    GraphLayout out;
    double s = in.showScroll ? ScrollBarWidthTwips : 0;
    // Taken before s is cleared below: a hidden header gives the bar's strip back to the plot
    // only.
    const double headerWidth = in.width - s;
    const double headerHeight = std::max(0.0, in.headerHeight);
    out.header = QRectF(0, 0, headerWidth, headerHeight);
    double top = headerHeight;
    if (!in.showHeader) {
        top = 0;
        s = 0;
    }
    // With the bar shown, top is not subtracted: height 6000 and header 1200 give a plot 5900 high
    // instead of 4700, running past the control's lower edge until scrolled.
    const double plotHeight = in.showScroll ? in.height - 100 : in.height - top - 100;
    // A control too small for its header keeps a plot of no height rather
    // than a negative one.
    out.plot = QRectF(0, top, in.width - s, std::max(0.0, plotHeight));
    out.scrollShown = in.showScroll && in.showHeader;
    if (out.scrollShown) {
        out.scrollMax = int(std::lround(headerHeight));
        out.smallChange = out.scrollMax;
        out.largeChange = 2 * out.smallChange;
        out.scroll = QRectF(headerWidth - 20, 0, ScrollBarWidthTwips, out.plot.height());
        bool ok = false;
        // The C locale matches the decimal point QString::number writes in scrollTagFor, whatever
        // the user's locale.
        const double fraction = QLocale::c().toDouble(in.scrollTag, &ok);
        const double kept = ok && std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
        out.scrollValue = int(std::lround(out.scrollMax * kept));
    }
    return out;
}

ScrolledTops scrolledTops(int value, double headerHeight)
{
    return ScrolledTops{-double(value), headerHeight - value};
}

QString scrollTagFor(int value, int maximum)
{
    if (maximum == 0)
        return QStringLiteral("0");
    // Without the cast, integer division would give 0 for every position below the maximum.
    return QString::number(double(value) / maximum);
}

CircleShape placeCircleShape(int n, const AssistantCircle &c, const GraphData &d)
{
    CircleShape shape;
    // Any other index would reach the default branch and be placed as a legend caption.
    if (n < 0 || n > 8)
        return shape;
    const double x = c.upperLeft.X;
    const double y = c.upperLeft.Y;
    const double w = std::fabs(c.lowerRight.X - c.upperLeft.X);
    const double h = std::fabs(c.lowerRight.Y - c.upperLeft.Y);
    const double dw = w / 10;
    const double dh = h / 10;
    shape.left = x - 1.5 * dw;
    shape.top = y + 1.5 * dh;
    shape.width = w + 0.55 * dw;
    shape.height = h + dh;
    bool lineShown = true;
    switch (n) {
    case 0:
    case 1:
        shape.height += 2 * dh;
        lineShown = n == 0 ? d.blnTrendEPS : d.blnTrendRev;
        break;
    case 2:
    case 3:
        shape.top += 1.5 * dh;
        shape.width += 0.5 * dw;
        shape.height += 4 * dh;
        lineShown = n == 2 ? d.blnProjEPS : d.blnProjRev;
        break;
    case 4: lineShown = d.blnPlotPrice; break;
    case 5:
    case 6:
        shape.left += 0.6 * dw;
        shape.width += 2 * dw;
        break;
    default: // 7 and 8, the legend captions
        shape.left += 0.5 * dw;
        // Discards the 1.5 dh raise made above, so a caption's shape starts at the registered top.
        shape.top = y;
        shape.width += dw;
        shape.height += 2 * dh;
        lineShown = n == 7 ? d.blnTrendEPS : d.blnTrendRev;
        break;
    }
    shape.visible = c.on && d.blnShowCircles && lineShown;
    return shape;
}

std::optional<PrintedEllipse> printedCircleEllipse(int n, const AssistantCircle &c, const CircleShape &shape,
                                                   const QRectF &textBox)
{
    switch (n) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 7:
    case 8:
        // Through the box's corners, with a little room at its ends.
        return PrintedEllipse{textBox.x() + textBox.width() / 2, textBox.y() - textBox.height() / 2,
                              0.75 * textBox.width(), 0.8 * textBox.height()};
    case 4: {
        const double w = c.lowerRight.X - c.upperLeft.X;
        // Centre offset and vertical radius are both 0.6 of the height, so the ellipse just
        // reaches shape.top: top 2.0 and height 0.2 give centre 1.88, radius 0.12.
        return PrintedEllipse{shape.left + 0.6, shape.top - 0.6 * shape.height, 0.5 * w, 0.6 * shape.height};
    }
    default: return std::nullopt;
    }
}

double toolTipWrapWidth(double controlWidth, double screenWidth)
{
    // A control of 306 twips or less gives a width of zero or below, which sizeToolTipBox takes as
    // no wrapping.
    const double w = controlWidth < screenWidth / 3 ? controlWidth / 1.2 : controlWidth / 1.3;
    return w - ScrollBarWidthTwips;
}

ToolTipBoxLayout sizeToolTipBox(const QSizeF &textSize, const QSizeF &linkSize, double wrapWidth,
                                const std::function<double(double)> &wrappedHeight)
{
    ToolTipBoxLayout out;
    double tw = textSize.width();
    double th = textSize.height();
    if (tw > wrapWidth && wrapWidth > 0) {
        out.wrap = true;
        tw = wrapWidth;
        th = wrappedHeight ? wrappedHeight(tw) : th;
    }
    if (tw < linkSize.width())
        tw = 1.5 * linkSize.width();
    const double margin = 300.0 / 2;
    // Text 2000 x 200 and link 600 x 200 give text 2000 x 400, background 2300 x 700, box 2390 x
    // 790.
    out.text = QRectF(margin, margin, tw, th + linkSize.height());
    out.background = QRectF(0, 0, out.text.width() + 300, out.text.height() + 300);
    out.shadow = QRectF(90, 90, out.background.width(), out.background.height());
    out.box = QSizeF(out.background.width() + 90, out.background.height() + 90);
    out.link = QRectF(out.text.width() - linkSize.width(), out.text.height(), linkSize.width(), linkSize.height());
    return out;
}

QPointF placeToolTipBox(const QRectF &scale, const QSizeF &surfaceSize, double x, double y, const QSizeF &box,
                        bool onPlotUnderHeader, double headerHeight, bool showScroll, double scrollValue)
{
    auto divide = [](double a, double b) { return b != 0 ? a / b : 0.0; };
    // Scale units per twip of the surface.
    const double rx = divide(scale.width(), surfaceSize.width());
    const double ry = divide(scale.height(), surfaceSize.height());
    // Magnitudes, because a y-up scale has a negative height: top 5 and height -5 over 5000 twips
    // put y = 3 at 2000 twips.
    double left = std::fabs(divide(scale.left() - x, rx)) - box.width();
    double top = std::fabs(divide(scale.top() - y, ry)) - box.height();
    if (onPlotUnderHeader) {
        top += headerHeight;
        if (showScroll)
            top -= scrollValue;
    }
    return QPointF(std::max(left, 0.0), std::max(top, 0.0));
}

QPointF placeValueBubble(float x, float y, const QSizeF &bubbleSize, const QRectF &quarterBox)
{
    // ln 210 in single precision: the top of the plot.
    constexpr float PlotTop = 5.3471074f;
    const float bw = float(bubbleSize.width());
    const float bh = float(bubbleSize.height());
    float qR = 0, qB = 0;
    if (!quarterBox.isEmpty()) {
        qR = float(quarterBox.right());
        qB = float(quarterBox.top()); // the box's lower edge, y up
    }
    float left = x - bw;
    float top = y + bh;
    // Both zero means no box. A 1.0 x 0.3 bubble for (2, 4.9) starts at (1, 5.2); a box reaching
    // right to 3 and down to 4.5 moves it to (2.75, 4.6).
    if ((qR != 0 || qB != 0) && left < qR && top > qB) {
        left += 1.75f * bw;
        top -= 2 * bh;
    }
    // The limits come last so that they hold for a moved bubble too.
    if (top > PlotTop)
        top = PlotTop;
    if (left < -0.6f)
        left = -0.6f;
    return QPointF(left, top);
}
