// Where the graph puts its surfaces, scroll bar, assistant circles, help box
// and value bubble; the control table; circles printed on paper.

#include "GraphControls.h"
#include "GraphGeometry.h"
#include "GraphTestSupport.h"
#include "Localizer.h"
#include "RecordingSurface.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// --- Layout and scroll bar ---------------------------------------------------

struct LayoutCase
{
    const char *name;
    bool showHeader, showScroll;
    // The kept scroll position, written as text: a fraction of the scroll range from 0 to 1, not a
    // distance in twips.
    const char *tag;
    QRectF plot;
    // The expected state of the bar, which can differ from showScroll: with no header there is
    // nothing to scroll away, so a requested bar stays hidden and its four numbers are 0.
    bool barShown;
    int max, small, large, value;
};

// With the bar, the plot gives up 255 twips of width (9000 - 255 = 8745) and keeps a height of
// 6000 - 100 = 5900, although it starts at 1200. It therefore ends at 7100, and scrolling by the
// header's 1200 brings that end back to 5900. Without the bar the header's height comes off the
// plot instead: 5900 - 1200 = 4700.
TEST(GraphLayout, PlotHeaderAndScrollBarRanges)
{
    // A control of 9000 x 6000 twips whose header is 1200 twips high.
    const LayoutCase cases[] = {
        {"bar and header: the plot runs under the header, full height", true, true, "0", {0, 1200, 8745, 5900},
         true, 1200, 1200, 2400, 0},
        {"the kept fraction is applied to the new maximum", true, true, "0.5", {0, 1200, 8745, 5900}, true, 1200,
         1200, 2400, 600},
        {"scrolled to the end", true, true, "1", {0, 1200, 8745, 5900}, true, 1200, 1200, 2400, 1200},
        {"an empty or unreadable tag gives 0", true, true, "", {0, 1200, 8745, 5900}, true, 1200, 1200, 2400, 0},
        {"a tag past the end is held at the end", true, true, "7", {0, 1200, 8745, 5900}, true, 1200, 1200, 2400,
         1200},
        {"no bar: the plot fills what the header leaves", true, false, "0.5", {0, 1200, 9000, 4700}, false, 0, 0, 0,
         0},
        {"no header: the plot takes the whole width, no bar", false, true, "0.5", {0, 0, 9000, 5900}, false, 0, 0, 0,
         0},
        {"neither", false, false, "", {0, 0, 9000, 5900}, false, 0, 0, 0, 0},
    };
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(c.name);
        GraphLayoutInput in;
        in.width = 9000;
        in.height = 6000;
        in.headerHeight = 1200;
        in.showHeader = c.showHeader;
        in.showScroll = c.showScroll;
        in.scrollTag = QString::fromLatin1(c.tag);
        const GraphLayout out = layoutGraph(in);
        EXPECT_EQ(out.plot, c.plot);
        EXPECT_EQ(out.scrollShown, c.barShown);
        // The range equals the header height, so one small change already runs from one end to the
        // other. The large change is twice that, 2400.
        EXPECT_EQ(out.scrollMax, c.max);
        EXPECT_EQ(out.smallChange, c.small);
        EXPECT_EQ(out.largeChange, c.large);
        // The fraction times the maximum, held to the range: 0.5 gives 0.5 * 1200 = 600, while 7
        // would give 8400 and is held at 1200.
        EXPECT_EQ(out.scrollValue, c.value);
        // The rectangles of bar and header are compared just for the cases with a bar, since the
        // expected header here is as wide as the plot beside a bar, 8745.
        if (c.barShown) {
            EXPECT_EQ(out.scroll, QRectF(8725, 0, 255, 5900)); // header width - 20
            EXPECT_EQ(out.header, QRectF(0, 0, 8745, 1200));
        }
    }
}

TEST(GraphLayout, ScrollingMovesHeaderAwayAndKeepsTheFraction)
{
    // Both tops move up by the scroll value: the header sits at -value and the plot at 1200 -
    // value, so they stay joined while scrolling.
    const ScrolledTops start = scrolledTops(0, 1200);
    EXPECT_EQ(start.header, 0);
    EXPECT_EQ(start.plot, 1200);
    const ScrolledTops end = scrolledTops(1200, 1200);
    EXPECT_EQ(end.header, -1200);
    EXPECT_EQ(end.plot, 0); // the plot starts at the top
    EXPECT_EQ(scrollTagFor(300, 1200), QStringLiteral("0.25"));
    // A maximum of 0 means there is no range to divide by; the tag must still be a readable "0".
    EXPECT_EQ(scrollTagFor(0, 0), QStringLiteral("0"));
    EXPECT_EQ(scrollTagFor(1200, 1200), QStringLiteral("1"));

    // A control too small for its header keeps a plot of no height.
    GraphLayoutInput tiny;
    tiny.width = 500;
    tiny.height = 50;
    tiny.headerHeight = 1200;
    tiny.showHeader = true;
    tiny.showScroll = false;
    // Subtracting the margin and the header gives 50 - 100 - 1200, far below zero. The height has
    // to stop at 0, because a negative one would turn the plot's rectangle inside out.
    EXPECT_EQ(layoutGraph(tiny).plot.height(), 0);
}

// --- Control table ----------------------------------------------------------

TEST(GraphControlTable, FixedOrderNamesAndPointers)
{
    const struct
    {
        int index;
        const char *name;
        // 0 marks a control without a pointer picture of its own; the labels listed here use 101
        // to 103.
        int pointer;
    } rows[] = {
        {0, "picGraph", 0},          {1, "picHeader", 0},         {3, "lblYear", 102},
        {4, "lblEstRev", 103},       {6, "lblEstEPS", 103},       {9, "picQuarterInfo", 0},
        {10, "lblRevMax", 101},      {13, "lblProjEPS", 101},     {15, "lblRevMarker", 101},
        {19, "lblProjEPSMarker", 101}, {21, "lblProjRevMarker", 101}, {22, "imgLogo", 0},
        {24, "picToolTip", 0},       {25, "shpCircles", 0},       {26, "shpMarkSection", 0},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(graphControlName(r.index), QString::fromLatin1(r.name));
        EXPECT_EQ(graphControlIndex(QString::fromLatin1(r.name)), r.index);
        EXPECT_EQ(graphPointerPicture(r.index), r.pointer);
    }
    // The round trip also covers indexes the rows leave out, such as 2 and 5. It would fail if two
    // controls shared a name, as the reverse lookup can return one index for a name.
    for (int i = 0; i < GraphControlCount; ++i)
        EXPECT_EQ(graphControlIndex(graphControlName(i)), i);
    // Indexes outside the table give an empty name, and an unknown name gives -1, so callers can
    // test for both without a range check of their own.
    EXPECT_TRUE(graphControlName(27).isEmpty());
    EXPECT_TRUE(graphControlName(-1).isEmpty());
    EXPECT_EQ(graphControlIndex(QStringLiteral("lblNothing")), -1);
}

// --- Assistant circles ---------------------------------------------------------

GraphData allLinesShown()
{
    // Starts with every switch that the circle cases test turned on, so a case that turns one off
    // shows the effect of that switch alone.
    GraphData d;
    d.blnShowCircles = true;
    d.blnTrendEPS = d.blnTrendRev = d.blnProjEPS = d.blnProjRev = d.blnPlotPrice = true;
    return d;
}

// The plot's y grows upward, so a circle's height is subtracted from its corner: 2.0 - 0.2 = 1.8.
// The header's y grows downward in twips, so there the height is added: 200 + 200 = 400. The hit
// test has to follow the direction that belongs to the circle's number.
TEST(GraphCircles, RegisteredAreaHitTestAndShape)
{
    GraphData data = allLinesShown();
    GraphScreen screen;
    GraphModule m(data, screen);
    m.circles[3].on = true;
    m.SetCircleArea(9.5f, 2.0f, 1.0f, 0.2f, QStringLiteral("12.0%"), 3);
    EXPECT_FLOAT_EQ(m.circles[3].lowerRight.Y, 1.8f); // runs down from the corner
    EXPECT_TRUE(m.IsPointInCircle(10.5f, 1.8f, 3));    // edges included
    // Here y lies well within 1.8 to 2.0, so the miss comes from x alone: the right edge is 9.5 +
    // 1.0 = 10.5.
    EXPECT_FALSE(m.IsPointInCircle(10.51f, 1.9f, 3));
    const CircleShape shape = placeCircleShape(3, m.circles[3], data);
    // The drawn shape is larger than the registered area and shifted from it: it starts 0.15
    // further left and 0.06 higher than the corner given. Hit testing keeps using the registered
    // area, not this shape.
    EXPECT_NEAR(shape.left, 9.35, 1e-5);
    EXPECT_NEAR(shape.top, 2.06, 1e-5);
    EXPECT_NEAR(shape.width, 1.105, 1e-5);
    EXPECT_NEAR(shape.height, 0.3, 1e-5);
    EXPECT_TRUE(shape.visible);

    // A legend caption on the plot: its area also runs down from the print
    // position, so the caption's own text is inside.
    m.SetCircleArea(2.0f, -0.3f, 1.2f, 0.2f, QString(), 8);
    EXPECT_TRUE(m.IsPointInCircle(2.5f, -0.4f, 8));
    // The legend's area spans y from -0.3 down to -0.5, so -0.2 lies above it.
    EXPECT_FALSE(m.IsPointInCircle(2.5f, -0.2f, 8));
    const CircleShape legend = placeCircleShape(8, m.circles[8], data);
    EXPECT_FLOAT_EQ(float(legend.top), -0.3f); // set to y
    EXPECT_NEAR(legend.width, 1.2 * 1.155, 1e-5);
    EXPECT_NEAR(legend.height, 0.2 * 1.3, 1e-5);

    // The header runs down in twips.
    m.circles[5].on = true;
    m.SetCircleArea(1000, 200, 600, 200, QStringLiteral("40.0%"), 5);
    EXPECT_TRUE(m.IsPointInCircle(1600, 400, 5));
    EXPECT_FALSE(m.IsPointInCircle(1600, 401, 5));
    const CircleShape header = placeCircleShape(5, m.circles[5], data);
    EXPECT_NEAR(header.left, 946, 1e-3);
    EXPECT_NEAR(header.top, 230, 1e-3);
    EXPECT_NEAR(header.width, 753, 1e-3);
    EXPECT_NEAR(header.height, 220, 1e-3);
}

TEST(GraphCircles, ShownOnlyWithTheirObject)
{
    struct Case
    {
        const char *name;
        int n;
        bool on;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*adjust)(GraphData &);
        bool visible;
    };
    const Case cases[] = {
        {"on, everything shown", 2, true, [](GraphData &) {}, true},
        {"off", 2, false, [](GraphData &) {}, false},
        {"projection of EPS hidden", 2, true, [](GraphData &d) { d.blnProjEPS = false; }, false},
        {"circles switched off", 0, true, [](GraphData &d) { d.blnShowCircles = false; }, false},
        {"sales legend follows the sales trend", 8, true, [](GraphData &d) { d.blnTrendRev = false; }, false},
        {"price mark follows the price plot", 4, true, [](GraphData &d) { d.blnPlotPrice = false; }, false},
        {"header figures ignore the line switches", 6, true,
         [](GraphData &d) { d.blnTrendEPS = d.blnTrendRev = d.blnProjEPS = d.blnProjRev = false; }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh data for each case, so a switch turned off by one adjustment can't carry over into
        // the next.
        GraphData d = allLinesShown();
        c.adjust(d);
        AssistantCircle circle;
        circle.on = c.on;
        // A circle needs its own flag, the general circle switch and, for some numbers, the switch
        // of the line it belongs to. Circle 6 stays visible with the trend and projection lines
        // hidden.
        EXPECT_EQ(placeCircleShape(c.n, circle, d).visible, c.visible);
    }
}

// On paper a growth figure's or trend legend's circle rings the text where
// the page prints it; the current-price circle follows its shape.
TEST(GraphCircles, PrintedAroundTheirTexts)
{
    AssistantCircle c;
    c.lowerRight = Point{0.9f, -0.2f};
    const CircleShape shape{9.4, 2.2, 1.0, 0.3, true};
    // The rectangle's y is its upper edge and its height runs downward in plot units, so the
    // middle is at -0.42 - 0.05 = -0.47, not at -0.37 as QRectF::center() would give.
    const QRectF figure(10.3, -0.42, 0.4, 0.1);
    for (int n : {0, 1, 2, 3, 7, 8}) {
        SCOPED_TRACE(n);
        const auto e = printedCircleEllipse(n, c, shape, figure);
        ASSERT_TRUE(e.has_value());
        EXPECT_NEAR(e->x, 10.5, 1e-9);
        EXPECT_NEAR(e->y, -0.47, 1e-9);
        // Through the box's corners: wider and higher than the text.
        EXPECT_NEAR(e->radiusX, 0.3, 1e-9);
        EXPECT_NEAR(e->radiusY, 0.08, 1e-9);
        EXPECT_GT(e->radiusX, figure.width() / 2);
        EXPECT_GT(e->radiusY, figure.height() / 2);
    }
    // No text box is passed for the price circle, so it is placed from its shape. Its centre lies
    // one vertical radius below the shape's top: 2.2 - 0.18 = 2.02.
    const auto price = printedCircleEllipse(4, c, shape);
    ASSERT_TRUE(price.has_value());
    EXPECT_NEAR(price->x, 10.0, 1e-9);
    EXPECT_NEAR(price->y, 2.02, 1e-9);
    EXPECT_NEAR(price->radiusX, 0.45, 1e-6);
    EXPECT_NEAR(price->radiusY, 0.18, 1e-9);
    // An empty result tells the caller to draw no ring here; 9 gets the same answer as the
    // header's circle 5.
    EXPECT_FALSE(printedCircleEllipse(5, c, shape).has_value()); // the header draws its own
    EXPECT_FALSE(printedCircleEllipse(9, c, shape).has_value());
}

// --- Help box -----------------------------------------------------------------

TEST(GraphHelpBox, WrapSizeAndPlace)
{
    // By the formula of the next check, 6000 / 1.3 - 255 would be about 4360; the result is held
    // at 4745. At 9000 the formula gives about 6668, which is wide enough to be used.
    EXPECT_NEAR(toolTipWrapWidth(6000, 19200), 4745, 1e-9);
    EXPECT_NEAR(toolTipWrapWidth(9000, 19200), 9000 / 1.3 - 255, 1e-9);

    // A one-word explanation narrower than the link: 1.5 link widths, the
    // link at the lower right.
    const ToolTipBoxLayout small = sizeToolTipBox(QSizeF(300, 200), QSizeF(900, 200), 4745, nullptr);
    EXPECT_FALSE(small.wrap);
    // The width is 1.5 * 900 = 1350 and the height is one text line plus the link, 200 + 200. A
    // margin of 150 on every side makes the background 1650 x 700, and the shadow's offset of 90
    // brings the whole box to 1740 x 790.
    EXPECT_EQ(small.text, QRectF(150, 150, 1350, 400));
    EXPECT_EQ(small.link, QRectF(450, 400, 900, 200));
    EXPECT_EQ(small.background, QRectF(0, 0, 1650, 700));
    EXPECT_EQ(small.shadow, QRectF(90, 90, 1650, 700));
    EXPECT_EQ(small.box, QSizeF(1740, 790));

    // A long one wraps at the width given and grows in height.
    const ToolTipBoxLayout wide =
        sizeToolTipBox(QSizeF(9000, 200), QSizeF(900, 200), 4745, [](double w) { return w > 4000 ? 600.0 : 0; });
    EXPECT_TRUE(wide.wrap);
    EXPECT_EQ(wide.text.width(), 4745);
    // The wrapped text height reported by the callback plus the link's height: 600 + 200. The
    // callback returns 0 for widths up to 4000, so measuring at too small a width would show up
    // here.
    EXPECT_EQ(wide.text.height(), 800);

    // The plot's scale: x -0.6 .. 14, y 5.35 down to -0.5 over a surface of
    // 14600 x 5850 twips (1000 twips a unit).
    const QRectF scale(-0.6, 5.35, 14.6, -5.85);
    const QSizeF surface(14600, 5850);
    const QSizeF box(1740, 790);
    struct Case
    {
        const char *name;
        double x, y;
        bool underHeader, scroll;
        QPointF at;
    };
    const Case cases[] = {
        {"lower right corner on the point", 9.4, 2.35, false, false, QPointF(10000 - 1740, 3000 - 790)},
        {"near the top-left corner: held inside the control", -0.5, 5.3, false, false, QPointF(0, 0)},
        {"header shown: its height added", 9.4, 2.35, true, false, QPointF(10000 - 1740, 3000 - 790 + 1200)},
        {"and scrolled: the scroll value taken off", 9.4, 2.35, true, true,
         QPointF(10000 - 1740, 3000 - 790 + 1200 - 400)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The point is first converted to twips, then the box size is taken off: x is (9.4 + 0.6)
        // * 1000 = 10000 and y is (5.35 - 2.35) * 1000 = 3000. The header height of 1200 and the
        // scroll value of 400 then shift y to where the plot really sits in the control.
        const QPointF at = placeToolTipBox(scale, surface, c.x, c.y, box, c.underHeader, 1200, c.scroll, 400);
        EXPECT_NEAR(at.x(), c.at.x(), 1e-6);
        EXPECT_NEAR(at.y(), c.at.y(), 1e-6);
    }
    // A surface without size places the box as for its top-left corner.
    EXPECT_EQ(placeToolTipBox(scale, QSizeF(0, 0), 9.4, 2.35, box, false, 0, false, 0), QPointF(0, 0));
}

// --- Value bubble -------------------------------------------------------------

TEST(GraphBubble, DodgesTheQuarterBoxAndStaysInsideTopAndLeft)
{
    const QSizeF size(1.0, 0.3);
    // Unlike the scale used for the help box, this rectangle has a positive height, so its y is
    // the lower edge in plot units.
    const QRectF quarterBox(0, 4.0, 3.0, 1.3); // x 0..3, y 4.0..5.3
    struct Case
    {
        const char *name;
        float x, y;
        QRectF box;
        QPointF at;
    };
    const Case cases[] = {
        {"lower right corner at the point", 6.0f, 2.0f, quarterBox, {5.0, 2.3}},
        {"over the quarter box: moved to the lower right", 2.0f, 4.5f, quarterBox, {2.75, 4.2}},
        {"left of the box's right edge but below it: stays", 2.0f, 3.0f, quarterBox, {1.0, 3.3}},
        {"no quarter box: no dodge", 2.0f, 4.5f, QRectF(), {1.0, 4.8}},
        {"above the plot: held at its top", 6.0f, 5.2f, QRectF(), {5.0, 5.3471074}},
        {"left of the plot: held at -0.6", 0.1f, 2.0f, QRectF(), {-0.6, 2.3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Normally left is x minus the width and top is y plus the height: 6 - 1 = 5 and 2 + 0.3 =
        // 2.3. Over the quarter box the bubble goes to the other side of the point: 2 + 0.75 =
        // 2.75 and 4.5 - 0.3 = 4.2. Tops above 5.3471074 and lefts below -0.6 are pulled back to
        // those limits.
        const QPointF at = placeValueBubble(c.x, c.y, size, c.box);
        EXPECT_NEAR(at.x(), c.at.x(), 1e-5);
        EXPECT_NEAR(at.y(), c.at.y(), 1e-5);
    }
}

TEST(GraphBubble, HoverPlacesItAndHelpBoxSuppressesIt)
{
    graphTestApp();
    GraphData data = allLinesShown();
    GraphScreen screen;
    GraphModule m(data, screen);
    // A fixed text measure makes the bubble's size, and so its position, independent of the fonts
    // installed.
    useFixedMeasure(m);
    m.blnGraphReady = true;
    data.sngCurrentPrice = 50;
    data.sngHighPriceFactor = 1;
    data.strCurSymbol = QStringLiteral("$");
    data.blnFraction = true;
    // Eighths are exact in binary, so 12.375 can be expected as "12 3/8" without rounding. The
    // data is changed after the module was built, so the module has to read it when hovering.
    data.sngCurrentPrice = 12.375f;
    // Prices are plotted by their natural logarithm, so the mark for 12.375 lies at about 2.516.
    // The mouse is put 0.05 above it, near enough to count as a hit.
    const float yP = std::log(12.375f);
    m.GraphHoverTest(10.1f, yP + 0.05f);
    ASSERT_TRUE(m.bubble.has_value());
    EXPECT_EQ(m.currentObject().intObject, 23);
    EXPECT_TRUE(m.bubble->text.contains(QStringLiteral("$12 3/8"))) << m.bubble->text.toStdString();
    // Placed by its measured size: lower right corner at the mouse.
    const QSizeF size = m.measure(m.bubble->text);
    EXPECT_NEAR(m.bubble->left, 10.1 - size.width(), 1e-4);
    EXPECT_NEAR(m.bubble->top, yP + 0.05 + size.height(), 1e-4);

    // With the help box open the same hover must remove the bubble left by the first one, yet
    // still report object 23, so code relying on the current object keeps working.
    m.blnToolTipShown = true;
    m.GraphHoverTest(10.1f, yP + 0.05f);
    EXPECT_FALSE(m.bubble.has_value());
    EXPECT_EQ(m.currentObject().intObject, 23); // the code is still set
}

// --- Paper --------------------------------------------------------------------

ZRDCompanyPtr smallCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Circle Co");
    c->intLastFY = 2006;
    c->datLastFY = day(2006, 12, 31);
    c->datLatestQEnding = day(2006, 12, 31);
    c->datLatestQData = day(2006, 12, 31);
    for (int i = 0; i < 10; ++i) {
        // Values fall by a factor of 1.1 from one index to the next: index 0 holds about 2358 and
        // index 9 holds 1000. This gives steady, positive figures that can be drawn on a
        // logarithmic scale.
        c->vntYSales[i] = 1000 * std::pow(1.1, 9 - i);
        c->vntYEPS[i] = 1.0 * std::pow(1.1, 9 - i);
        c->vntYHigh[i] = 30;
        c->vntYLow[i] = 20;
    }
    c->sngCurPrice = 25;
    return c;
}

TEST(GraphCircles, PaperDrawsTheCirclesThatAreOnAndShown)
{
    graphTestApp();
    GraphController graph;
    // The module keeps a pointer to this object, so it has to outlive the graph; being static, it
    // does.
    static const Localizer texts(QStringLiteral(":/graph/strings.tsv"));
    graph.module.strings = &texts;
    graph.setUserMode(1);
    graph.setObjCompany(smallCompany());
    graph.setShowCircles(true);
    graph.setShowTrendRev(true);
    graph.setShowTrendEPS(true);
    graph.setShowProjRev(true);
    graph.setShowProjEPS(true);
    RecordingSurface screen(QSizeF(1200, 800), 96, false);
    graph.module.DrawGraph(screen, false);
    for (int n : {0, 8}) {
        graph.module.circles[n].on = true;
        // Colors are stored with red in the lowest byte, so 0x0000FF is red and not blue as in the
        // usual RGB notation.
        graph.module.circles[n].color = 0x0000FF; // red
    }
    graph.module.circles[7].on = true; // EPS legend, whose line is then hidden
    graph.module.circles[7].color = 0x00FF00;
    // Hiding the line leaves the flags of circles 0 and 7 set, which is why both can return later
    // without being turned on again.
    graph.setShowTrendEPS(false);

    // A page of 8 x 10.5 inches at 300 dots per inch, 2400 x 3150 pixels.
    RecordingSurface paper(QSizeF(8 * 300, 10.5 * 300), 300, true);
    graph.module.DrawGraph(paper, true);
    QVector<DrawItem> rings;
    // Assistant rings are told from other ellipses by their pen width of 4 and the lack of a fill.
    for (const DrawItem &i : paper.itemsOf(DrawItem::Kind::Ellipse))
        if (i.penWidth == 4 && !i.fillColor.isValid())
            rings << i;
    // Circles 0 and 7 follow the hidden EPS trend line: only the sales
    // legend's ring is printed, around its caption under the plot.
    ASSERT_EQ(rings.size(), 1);
    // Taking the front element relies on the assertion before it, which ends the test if the list
    // is empty.
    const DrawItem &ring = rings.front();
    EXPECT_EQ(ring.color, QColor(255, 0, 0));
    const DrawItem *caption = paper.findText(texts.LoadString(300));
    ASSERT_TRUE(caption);
    EXPECT_NEAR(ring.rect.center().x(), caption->rect.center().x(), 1);
    EXPECT_NEAR(ring.rect.center().y(), caption->rect.center().y(), 1);
    EXPECT_TRUE(ring.rect.contains(caption->rect.center()));

    graph.setShowTrendEPS(true);
    // A new surface, because the first one still holds the items recorded with the EPS line
    // hidden.
    RecordingSurface again(QSizeF(8 * 300, 10.5 * 300), 300, true);
    graph.module.DrawGraph(again, true);
    int red = 0, green = 0;
    for (const DrawItem &i : again.itemsOf(DrawItem::Kind::Ellipse)) {
        if (i.penWidth != 4 || i.fillColor.isValid())
            continue;
        // The comparison counts as 0 or 1. Circles 0 and 8 give the two red rings, circle 7 the
        // green one.
        red += i.color == QColor(255, 0, 0);
        green += i.color == QColor(0, 255, 0);
    }
    EXPECT_EQ(red, 2);
    EXPECT_EQ(green, 1);
}

} // namespace
