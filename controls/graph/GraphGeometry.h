#pragma once

// Where the graph puts its surfaces, its assistant circles and its help box:
// plain arithmetic on sizes, so that the widget only copies the results
// onto its children and the rules test without a window.
//
// Units: the layout and the help box work in twips of the control; circle
// shapes in the units of the surface they lie on (plot units with y up for
// circles 0 to 4, 7 and 8; header twips with y down for 5 and 6).

#include "GraphModule.h"

#include <QRectF>

class QPaintDevice;
#include <QString>

#include <optional>

// --- Layout of the control ---------------------------------------------------

// The width of the vertical scroll bar, twips.
inline constexpr double ScrollBarWidthTwips = 255;

struct GraphLayoutInput
{
    double width = 0;        // the control's inner size, twips
    double height = 0;
    double headerHeight = 0; // 6.5 text heights of the header font
    bool showHeader = false;
    bool showScroll = true;
    QString scrollTag;       // the bar's last position as a fraction of its maximum, as text
};

struct GraphLayout
{
    QRectF header; // twips; the header's top is 0 before any scrolling
    QRectF plot;
    // The scroll bar. It only scrolls the header away, so it is shown only
    // while there is a header to scroll.
    bool scrollShown = false;
    QRectF scroll;
    int scrollMax = 0;      // the header's height in whole twips
    int smallChange = 0;    // the maximum
    int largeChange = 0;    // twice the small change
    int scrollValue = 0;    // the kept fraction of the new maximum
};

// The header's height, twips, in a control of that inner size (pixels) on a
// screen of that area (pixels): six and a half lines of the header's type,
// whose size grows with the share of the screen the header takes (16.5 x f
// points, f = a quarter of the control's area over the screen's area +
// 0.25, raised by 0.3 below 0.7). The type is measured on device.
double graphHeaderHeight(double widthPixels, double heightPixels, double screenAreaPixels,
                         const QPaintDevice *device, double twipsPerPixelY);

// Lays the header, the plot and the scroll bar out in a control of the
// given size. With the bar shown the plot is as tall as the control (less
// 100 twips) and starts below the header, so that scrolling the header away
// shows the plot's lower part. With the header hidden the plot takes the
// whole control and no bar is shown.
// Example: 9000 x 6000 twips, header 1200, bar shown, tag "0.5" -> header
// 0,0 8745 x 1200; plot 0,1200 8745 x 5900; bar max 1200, steps 1200 and
// 2400, value 600.
GraphLayout layoutGraph(const GraphLayoutInput &in);

// Where the header and the plot stand with the bar at value (twips): the
// header scrolls up out of view, the plot follows it.
struct ScrolledTops
{
    double header = 0;
    double plot = 0;
};
ScrolledTops scrolledTops(int value, double headerHeight);

// The bar's position kept as a fraction of its maximum, as text: "0.25" for
// 300 of 1200, "0" when the maximum is 0.
QString scrollTagFor(int value, int maximum);

// --- Assistant circles ------------------------------------------------------

// A circle's shape: its left and top edge and its size (magnitudes), in the
// units of its surface. On the plot (y up) the shape covers y from
// top - height to top; on the header (y down) from top to top + height.
struct CircleShape
{
    double left = 0, top = 0, width = 0, height = 0;
    bool visible = false;
};

// The shape around circle n's registered area, grown so that the ellipse
// clears the object's text, and whether it shows (the circle is on, circles
// are shown and, for a line's circles, the line is shown).
// Example: circle 3 registered at (9.5, 2.0), 1.0 wide and 0.2 high ->
// left 9.35, top 2.06, width 1.105, height 0.3.
CircleShape placeCircleShape(int n, const AssistantCircle &circle, const GraphData &data);

// The ellipse a visible plot circle gets on paper: its centre and its
// horizontal and vertical radius in plot units. The growth figures' and
// trend legends' circles (0 to 3, 7 and 8) ring the text they belong to
// where the page prints it: textBox is that text's box in plot units (left,
// top as its upper edge, width and height as positive sizes). The
// current-price circle (4) follows its shape. Nothing for circles 5 and 6
// (the header draws its own) or an index outside 0 to 8.
// Example: circle 2 around a figure at (10.3, -0.42), 0.4 wide and 0.1
// high -> centre (10.5, -0.47), radii 0.3 and 0.08.
struct PrintedEllipse
{
    double x = 0, y = 0, radiusX = 0, radiusY = 0;
};
std::optional<PrintedEllipse> printedCircleEllipse(int n, const AssistantCircle &circle, const CircleShape &shape,
                                                   const QRectF &textBox = QRectF());

// --- Help box ----------------------------------------------------------------

// The widest the explanation may be before it wraps, twips: the control's
// width / 1.2 when it is narrower than a third of the screen, else / 1.3,
// less the scroll bar's width. 6000 on a 19200-wide screen -> 4745.
double toolTipWrapWidth(double controlWidth, double screenWidth);

// The box's parts, twips, in the box's own coordinates.
struct ToolTipBoxLayout
{
    QRectF text;       // the explanation (its height takes the link's too)
    QRectF link;
    QRectF background;
    QRectF shadow;
    QSizeF box;
    bool wrap = false; // the explanation wraps at text.width()
};
// textSize: the explanation on one line; wrappedHeight(width) its height
// when wrapped at that width.
ToolTipBoxLayout sizeToolTipBox(const QSizeF &textSize, const QSizeF &linkSize, double wrapWidth,
                                const std::function<double(double)> &wrappedHeight);

// The box's top-left corner in twips of the control, so that its lower
// right corner lies on the object's point. scale: the surface's user
// scale (left, top, width, height as its Scale call set them);
// surfaceSize: its size in twips. onPlotUnderHeader: the surface is the
// plot and the header is shown above it, so the header's height is added
// and the scroll value taken off. The corner never leaves the control on
// the left or at the top.
QPointF placeToolTipBox(const QRectF &scale, const QSizeF &surfaceSize, double x, double y, const QSizeF &box,
                        bool onPlotUnderHeader, double headerHeight, bool showScroll, double scrollValue);

// --- Value bubble -------------------------------------------------------------

// The bubble's upper-left corner (plot units, y up) for a bubble of size
// bubbleSize whose lower right corner goes to (x, y): moved to the lower
// right of the point when it would cover the recent-quarter box (given as
// the plot rectangle it covers, empty when hidden), and kept below the
// top of the plot (ln 210) and right of x -0.6.
QPointF placeValueBubble(float x, float y, const QSizeF &bubbleSize, const QRectF &quarterBox);
