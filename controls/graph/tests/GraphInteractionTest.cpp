// Dragging, strikes, hover hit-testing and object identification.

#include "GraphTestSupport.h"
#include "Localizer.h"

#include <gtest/gtest.h>

namespace {

// Checks how the graph module answers the mouse: drags, year strikes, hover lookups and circled
// areas, and how object names and codes map to texts. Each step of a projection drag rewrites the
// screen line and the live rate; the drop then stores the line in the data record, while a cancel
// returns to the state at BeginDrag. Steps within a test share one module, so later checks build
// on earlier ones. X counts years, with 9 the latest and 14 five years on; Y is the natural log of
// value over scale factor.
class Interaction : public ::testing::Test
{
protected:
    GraphData data;
    GraphScreen screen;
    // Declared after the data and screen it is built from, because members are initialised in that
    // order.
    GraphModule module{data, screen};

    void SetUp() override
    {
        useFixedMeasure(module);
        data.strCurSymbol = QStringLiteral("$");
        data.sngEPSFactor = 1;
        // Data and screen start with the same two lines, so a test can tell which copy a step has
        // changed. The projection rises 0.5 in five years, which is exp(0.1) - 1 = 10.5 % a year.
        data.objProjEPSLine = UserLine{{9, 1}, {14, 1.5f}};
        data.objEPSLine = UserLine{{0.5f, 0.5f}, {8.5f, 1}};
        screen.eps.projLine = ScreenLine{9, 1, 14, 1.5f, true};
        screen.eps.trendLine = ScreenLine{0.5f, 0.5f, 8.5f, 1, true};
        module.blnGraphReady = true;
    }
    // The last number picks the end of the line: 1 is the far end at x 14, 0 the start at x 9.
    const DragSource projEnd{DragSource::ProjectionMarker, Series::EPS, 1};
    const DragSource projStart{DragSource::ProjectionMarker, Series::EPS, 0};
};

TEST_F(Interaction, ClampKeepsPointsOnThePaper)
{
    struct Case { float x, y, cx, cy; bool changed; } cases[] = {
        {3, 6, 3, PaperTopY, true}, {-3, 2, 0, 2, true}, {15, -1, 14, 0, true},
        {14, 0, 14, 0, false},      {7, 2, 7, 2, false},
    };
    for (const Case &c : cases) {
        float x = c.x, y = c.y;
        // The arguments are changed in place and the result tells whether they were: (15, -1)
        // becomes (14, 0), while (14, 0) is already on the edge.
        EXPECT_EQ(GraphModule::ClampToPlotArea(x, y), c.changed) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(x, c.cx);
        EXPECT_FLOAT_EQ(y, c.cy);
    }
}

TEST_F(Interaction, DraggingAProjectionEndSetsItsRateLive)
{
    QVector<int> changed;
    module.captionChanged = [&](int n) { changed << n; };
    data.blnCompProj = true;
    module.BeginDrag(projEnd);
    float x = 12, y = 9; // above the paper
    GraphModule::ClampToPlotArea(x, y);
    module.DragObjectOver(projEnd, x, y, 2);
    // The marker is held at x 12, yet the rate is spread over the line's full five years and not
    // over three.
    EXPECT_NEAR(data.sngProjEPSGr, std::exp((PaperTopY - 1) / 5) - 1, 1e-5);
    EXPECT_FALSE(data.blnCompProj);
    EXPECT_EQ(changed, QVector<int>{2});
    EXPECT_EQ(module.circles[2].value, screen.eps.estGrowth.caption);

    // A fall mirrors a rise: 5 * ln 1.1 = 0.477 below the start reads as -10.0 %, where plain
    // compounding would give exp(-0.0953) - 1 = -9.1 %.
    module.DragObjectOver(projEnd, 12, 1 - 5 * lnf(1.1), 2);
    EXPECT_NEAR(data.sngProjEPSGr, -0.1, 1e-5);
    EXPECT_EQ(screen.eps.estGrowth.caption, QStringLiteral("-10.0%"));
    // The line reaches the state record only at the drop.
    EXPECT_FLOAT_EQ(data.objProjEPSLine.objPoint2.Y, 1.5f);

    // The drop height of 0.2 is not stored; the line keeps the height of the last drag step, 1 -
    // 0.477 = 0.523.
    module.DropDraggedObject(projEnd, 3, 0.2f);
    EXPECT_NEAR(data.objProjEPSLine.objPoint2.Y, 1 - 5 * std::log(1.1), 1e-5);
    EXPECT_EQ(data.enumMethod, 2);
    EXPECT_EQ(screen.eps.methodCaption.caption, QStringLiteral("(User set)"));
    // A projection marker lands on its column whatever x it was dropped at.
    EXPECT_FLOAT_EQ(screen.eps.projMarker[1].left, 14 - screen.eps.projMarker[1].width / 2);
    EXPECT_FALSE(module.isDragging());
}

TEST_F(Interaction, DraggingAProjectionStartMovesItInParallel)
{
    // This caption differs from the line's own 10.5 %, so a step that rewrote it would show.
    screen.eps.estGrowth.caption = QStringLiteral("8.4%");
    module.DragObjectOver(projStart, 9, 2, 2);
    EXPECT_FLOAT_EQ(screen.eps.projLine.Y1, 2);
    EXPECT_FLOAT_EQ(screen.eps.projLine.Y2, 2.5f);
    EXPECT_EQ(screen.eps.estGrowth.caption, QStringLiteral("8.4%"));
    EXPECT_EQ(screen.eps.startValue.caption, QStringLiteral("$7.39"));
    EXPECT_TRUE(module.blnGraphReady); // the step gives readiness back as it found it
}

TEST_F(Interaction, TrendMarkersMoveTheStoredLine)
{
    const DragSource start{DragSource::TrendMarker, Series::EPS, 0};
    // Both ends now share x 8.5, and a span of zero years must not be divided by.
    module.DragObjectOver(start, 8.5f, 2, 2); // on the end's x: no growth
    EXPECT_EQ(data.sngHistEPSGr, 0);
    EXPECT_EQ(screen.eps.trendGrowth.caption, QStringLiteral("0.0%"));
    // Markers dragged past each other still read as the line they draw.
    module.DragObjectOver(start, 11.5f, 0, 2);
    // The rate is read from left to right, from 1 at x 8.5 down to 0 at x 11.5, though the stored
    // start is now the right-hand point.
    EXPECT_NEAR(data.sngHistEPSGr, -(std::exp(1.0 / 3) - 1), 1e-5); // falls 1 over 3 years
    EXPECT_FLOAT_EQ(data.objEPSLine.objPoint1.X, 11.5f);
}

TEST_F(Interaction, DragReleasedOffTheGraphIsUndone)
{
    const GraphData before = data;
    module.BeginDrag(projEnd);
    module.DragObjectOver(projEnd, 12, 4, 2);
    module.DragObjectOver(projEnd, 14, 4, 1); // leaves the plot
    // Leaving the plot undoes nothing by itself. Without this check the ones below could pass
    // although no step had changed the rate.
    ASSERT_NE(data.sngProjEPSGr, before.sngProjEPSGr);
    module.CancelDrag();
    EXPECT_EQ(data.sngProjEPSGr, before.sngProjEPSGr);
    EXPECT_EQ(data.blnCompProj, before.blnCompProj);
    EXPECT_FLOAT_EQ(screen.eps.projLine.Y2, 1.5f);
    EXPECT_FALSE(module.isDragging());
}

TEST_F(Interaction, DroppedValueLabelKeepsItsPoint)
{
    const DragSource label{DragSource::EndValueLabel, Series::Sales, 0};
    module.DropDraggedObject(label, 12.5f, 3);
    EXPECT_FLOAT_EQ(data.objlblProjRev.X, 12.5f);
    EXPECT_FLOAT_EQ(data.objlblProjRev.Y, 3);
}

TEST_F(Interaction, YearStrikesToggleOnlyOnAReadyGraph)
{
    data.lngDataColor = 0xFF0000;
    EXPECT_TRUE(module.ToggleYearStrike(9));
    EXPECT_EQ(module.yearLabelColor(9), 255);
    // Labels count up to the latest year and the struck list counts back from it.
    EXPECT_EQ(module.GetStruckYears()[0], true); // label 9 is the latest year
    EXPECT_TRUE(module.ToggleYearStrike(9));
    EXPECT_EQ(module.yearLabelColor(9), 0xFF0000);
    EXPECT_FALSE(module.ToggleYearStrike(10));
    module.blnGraphReady = false;
    EXPECT_FALSE(module.ToggleYearStrike(3));
    EXPECT_FALSE(screen.yearStruck[3]);
}

TEST_F(Interaction, HoverFindsWhatLiesUnderTheMouse)
{
    data.blnPlotRevenue = data.blnPlotPrice = data.blnShowZone = true;
    data.sngRevenueFactor = 1;
    data.vntRevenue = QVector<double>(10, 0.0);
    for (int x = 3; x <= 9; ++x) {
        // Heights are indexed by x and figures by 9 - x, and the two must agree: at x 5 the height
        // is 2 and the revenue exp(2) = 7.39, shown as $7 M.
        module.geometry.revPointY[x] = float(x - 3);
        data.vntRevenue[9 - x] = std::exp(double(x - 3));
    }
    module.geometry.revPointY[3] = 0.5f; // a point just above the axis
    data.vntRevenue[6] = std::exp(0.5);
    module.geometry.revPointY[7] = -1;   // a year without a point
    data.vntRevenue[2] = 0;
    // At a factor of 1 the price stands at ln 20 = 3.0, the height its case points at.
    data.sngCurrentPrice = 20;
    data.sngHighPriceFactor = 1;
    module.geometry.zoneBottomY = 1;
    module.geometry.zoneTopY = 3;
    module.sngUnitFactor = 1;

    struct Case { float x, y; int code; const char *bubble; } cases[] = {
        {13.5f, 2, 25, nullptr},          // zone boxes
        {10, 3.0f, 23, "Current price"},  // price mark
        {5.05f, 2.02f, 2, "$7 M"},        // yearly point
        {5.5f, 2.5f, 1, nullptr},         // between two points
        {5, 2.08f, 1, nullptr},           // whole x, off the point: still on the line
        {4, 1.08f, 1, nullptr},
        {6.5f, 2.5f, 0, nullptr},         // no segment into a year without a point
        {9.5f, 0.2f, 0, nullptr},         // projection area, no quarter points
    };
    module.strings = nullptr;
    for (const Case &c : cases) {
        module.GraphHoverTest(c.x, c.y);
        EXPECT_EQ(module.currentObject().intObject, c.code) << c.x << "," << c.y;
        if (c.bubble) {
            ASSERT_TRUE(module.bubble.has_value()) << c.x;
            if (QString::fromLatin1(c.bubble) == QLatin1String("Current price"))
                EXPECT_TRUE(module.bubble->text.contains(QStringLiteral("$20.00")));
            else
                EXPECT_EQ(module.bubble->text, QString::fromLatin1(c.bubble));
        }
        // The place is recorded even where no object was found.
        EXPECT_FLOAT_EQ(module.currentObject().objLocation.X, c.x);
    }
    // Not drawn yet: nothing is looked at.
    module.blnGraphReady = false;
    module.GraphHoverTest(5.05f, 2.02f);
    EXPECT_FALSE(module.bubble.has_value());
}

TEST_F(Interaction, CirclesTestTheirAreaWhicheverWayItWasGiven)
{
    module.SetCircleArea(1, 3, 2, 0.5f, QString(), 0);  // plot: y up
    module.SetCircleArea(1, 3, 2, -0.5f, QString(), 1); // a negative height
    module.SetCircleArea(100, 200, 50, 20, QString(), 5); // header: y down
    // Circle 0 covers Y 2.5 to 3 and circle 1 covers 3 to 3.5. Edges count as inside: (3, 3.5) is
    // a corner of circle 1.
    EXPECT_TRUE(module.IsPointInCircle(2, 2.6f, 0));
    EXPECT_TRUE(module.IsPointInCircle(3, 3.5f, 1));
    EXPECT_TRUE(module.IsPointInCircle(150, 220, 5));
    EXPECT_FALSE(module.IsPointInCircle(2, 3.6f, 0));
    // Circle 9 was given no area here; with edges counted in, an all-zero area would hold (0, 0).
    EXPECT_FALSE(module.IsPointInCircle(0, 0, 9));
}

TEST(GraphObjects, NamesAndTooltips)
{
    struct Case { const char *name; int before; int code; } cases[] = {
        {"lblEstEPS", 0, 14}, {"lblRevMax", 0, 4},  {"lblProjRevMarker", 0, 7}, {"picQuarterInfo", 0, 28},
        {"picHeader", 33, 33}, {"imgLogo", 12, 29}, {"lnSomething", 12, 12},
    };
    for (const Case &c : cases) {
        GraphObject o;
        o.intObject = c.before;
        // A known name replaces the code, as imgLogo turns 12 into 29, while lnSomething leaves
        // the earlier code standing.
        o.SetObjectFromControl(QString::fromLatin1(c.name), 1.5f, 2.5f);
        EXPECT_EQ(o.intObject, c.code) << c.name;
    }
    // Several codes share one text, and -1 and 39 fall back to the text of code 0.
    struct Id { int code, id; } ids[] = {{0, 137}, {39, 137}, {-1, 137}, {1, 101}, {2, 101}, {12, 109},
                                         {30, 109}, {3, 102}, {31, 102}, {26, 132}, {27, 132}, {38, 121}};
    for (const Id &i : ids)
        EXPECT_EQ(GraphObject::toolTipTextId(i.code), i.id) << i.code;

    GraphObject o;
    o.intObject = 4;
    const Localizer missing(QStringLiteral(":/graph/no-such-table.tsv"));
    EXPECT_EQ(o.strToolTipText(&missing), QStringLiteral("Resource ID: 122"));
    const Localizer graphTexts(QStringLiteral(":/graph/strings.tsv"));
    o.intObject = 30;
    EXPECT_EQ(o.strToolTipText(&graphTexts), graphTexts.LoadString(109));
    EXPECT_FALSE(graphTexts.LoadString(109).isEmpty());
}

} // namespace
