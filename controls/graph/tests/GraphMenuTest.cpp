// The pop-up menu's items for each kind of object, and its commands.

#include "GraphTestSupport.h"
#include "Localizer.h"
#include "RecordingSurface.h"

#include <gtest/gtest.h>

namespace {

// The tests here set up a graph controller, name the object under the pointer by number, build its
// pop-up menu and compare the item codes, or pick a command and look at what it did to the graph's
// data. The menu is made from the controller's state at the moment of the call, so a test sets
// user mode, data and current object first and builds the menu again after a change. Commands
// report back through callbacks such as redraw, which the tests replace with counters, flags or a
// real drawing.
class Menu : public ::testing::Test
{
protected:
    GraphController graph;
    Localizer texts{QStringLiteral(":/graph/strings.tsv")};
    int redraws = 0;

    void SetUp() override
    {
        useFixedMeasure(graph.module);
        graph.strings = &texts;
        // Counts redraw requests instead of drawing, so a test can tell that a command asked for
        // none.
        graph.redraw = [this] { ++redraws; };
        graph.setPlotRevenue(true);
        graph.setPlotEPS(true);
    }
    // Leaves the given object as the current one, so a later command or menu in the same test
    // still works on it.
    QVector<int> codesFor(int object, bool assistant = false)
    {
        graph.module.currentObject().intObject = object;
        return menuCodes(graph.BuildGraphMenu(assistant));
    }
    // Looks at plain items and one level of submenu; a submenu's own heading is never matched. The
    // result points into the menu passed in, so that menu has to outlive it, and it is null when
    // no item has the code.
    static const GraphMenuItem *find(const GraphMenu &menu, int code)
    {
        for (const GraphMenuEntry &e : menu) {
            if (!e.isSubmenu() && e.item.code == code)
                return &e.item;
            for (const GraphMenuItem &i : e.items)
                if (i.code == code)
                    return &i;
        }
        return nullptr;
    }
};

TEST_F(Menu, PlotMenuFollowsUserModeAndEdition)
{
    EXPECT_EQ(codesFor(0), (QVector<int>{12, 1, 19, 20, 21, 16, 17, 18, 22, 30, 1, 11, 1, 0}));
    // Without the revenue series the items 20 and 21 go; the rest keep their order.
    graph.setPlotRevenue(false);
    EXPECT_EQ(codesFor(0), (QVector<int>{12, 1, 19, 16, 17, 18, 22, 30, 1, 11, 1, 0}));

    graph.setUserMode(1);
    graph.setPlotRevenue(true);
    // User mode 1 adds 15, 13, 7, 2, 3 and 6 among the items already there, without moving those.
    EXPECT_EQ(codesFor(0), (QVector<int>{12, 1, 19, 20, 21, 16, 17, 18, 15, 22, 13, 7, 30, 1, 11, 2, 3, 6, 1, 0}));

    graph.setPlatform(1);
    graph.setRecentQFigures(true);
    // The object is set by hand here because the checks below need the menu itself, where codesFor
    // gives back only codes.
    graph.module.currentObject().intObject = 0;
    const GraphMenu menu = graph.BuildGraphMenu(true);
    const QVector<int> codes = menuCodes(menu);
    EXPECT_FALSE(codes.contains(11));
    // 23, 24 and 25 exclude one another: the sum of their check marks has to be 1 before it
    // matters which one is set.
    int checked = 0;
    for (int c : {23, 24, 25})
        checked += find(menu, c)->checked;
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(find(menu, 25)->checked);
    // With the assistant asked for, item 14 stands directly before the closing 0.
    EXPECT_EQ(codes.mid(codes.size() - 2), (QVector<int>{14, 0}));
}

TEST_F(Menu, MethodItemsCheckTheCaptionThatApplies)
{
    graph.setUserMode(1);
    graph.screen.eps.methodCaption.caption = QStringLiteral("(Lst Square)");
    // The lower-case spelling is deliberate: the check mark must not depend on the caption's case.
    graph.screen.sales.methodCaption.caption = QStringLiteral("(lst square)");
    graph.module.currentObject().intObject = 0;
    EXPECT_TRUE(find(graph.BuildGraphMenu(false), 3)->checked);
    // Only the sales caption changes. EPS still says least squares, yet neither method item is
    // checked for the graph as a whole.
    graph.screen.sales.methodCaption.caption = QStringLiteral("(User set)");
    EXPECT_FALSE(find(graph.BuildGraphMenu(false), 3)->checked);
    EXPECT_FALSE(find(graph.BuildGraphMenu(false), 2)->checked);
    graph.module.currentObject().intObject = 14; // the clicked estimate's own caption
    const GraphMenu menu = graph.BuildGraphMenu(false);
    EXPECT_TRUE(find(menu, 28)->checked);
    EXPECT_EQ(menuCodes(menu), (QVector<int>{12, 1, 26, 29, 28, 1, 0}));
}

TEST_F(Menu, ObjectsWithoutCommandsOfTheirOwn)
{
    // The four codes expected here are the frame that the other menus in this test fill with their
    // own items.
    for (int object : {29, 22, 12, 26, 30})
        EXPECT_EQ(codesFor(object), (QVector<int>{12, 1, 1, 0})) << object;
    EXPECT_EQ(codesFor(28), (QVector<int>{12, 1, 11, 1, 0}));
    graph.setUserMode(1);
    EXPECT_EQ(codesFor(25), (QVector<int>{12, 1, 4, 5, 6, 1, 0}));
    EXPECT_EQ(codesFor(13), (QVector<int>{12, 1, 32, 33, 2, 3, 1, 0}));
}

TEST_F(Menu, ScaleItemsAreOfferedWhileTheSeriesStaysOnThePaper)
{
    // Item 8 tries factor 0.5: 150 / 0.5 = 300 leaves the paper but 60 / 0.5 = 120 does not, so a
    // scale is offered although part of the series falls outside it.
    graph.data.vntRevenue = {150, 100, 60};
    graph.data.sngRevenueFactor = 1;
    graph.module.currentObject().intObject = 2;
    GraphMenu menu = graph.BuildGraphMenu(false);
    EXPECT_TRUE(find(menu, 8)->enabled);  // 0.5: 300 is off, 120 still on the paper
    EXPECT_TRUE(find(menu, 9)->enabled);  // 2: 75 lies on the paper
    EXPECT_TRUE(find(menu, 10)->enabled);
    graph.data.vntRevenue = {190, 150};
    graph.data.sngRevenueFactor = 100;
    // The enabled flags are fixed when the menu is built, so new data needs a new menu.
    menu = graph.BuildGraphMenu(false);
    EXPECT_FALSE(find(menu, 9)->enabled); // 200: 0.95 and 0.75, both below the paper
    EXPECT_TRUE(find(menu, 10)->enabled);
}

TEST_F(Menu, CommandsChangeTheGraph)
{
    graph.markDrawn();
    graph.setShowTrendEPS(true);
    graph.setShowProjEPS(true);
    graph.setShowTrendRev(true);
    // Command 30 treats the four lines as one switch. Only the sales projection is still off, so a
    // mixed state turns everything on, and the second pick, finding all on, turns everything off.
    graph.DispatchMenuPick(30); // three of four shown: all on
    EXPECT_TRUE(graph.data.blnProjRev);
    graph.DispatchMenuPick(30); // all shown: all off
    EXPECT_FALSE(graph.data.blnTrendEPS || graph.data.blnProjEPS || graph.data.blnTrendRev || graph.data.blnProjRev);

    // Drops what the commands above may have counted, so the zero below speaks for command 4
    // alone.
    redraws = 0;
    graph.DispatchMenuPick(4); // already thirds
    EXPECT_EQ(redraws, 0);

    // Both start values are the opposite of what is expected, so the test fails if the callback
    // never runs.
    int object = -1;
    bool on = true;
    graph.assistant = [&](int n, bool alertOn, qint32, const QString &) {
        object = n;
        on = alertOn;
    };
    graph.module.currentObject().intObject = 22;
    graph.DispatchMenuPick(14);
    // Object 22 reaches the assistant as 122.
    EXPECT_EQ(object, 122);
    EXPECT_FALSE(on);

    bool helped = false;
    graph.showObjectHelp = [&] { helped = true; };
    graph.popupShown = true;
    graph.DispatchMenuPick(0);
    EXPECT_TRUE(helped);
    EXPECT_TRUE(graph.popupShown); // help keeps the pop-up pending
    graph.DispatchMenuPick(6);
    EXPECT_FALSE(graph.popupShown);
}

TEST_F(Menu, RecomputeOneProjectionLeavesTheOtherAlone)
{
    graph.markDrawn();
    GraphData &d = graph.data;
    d.vntRevenue = {100, 90, 80, 70, 60, 50, 45, 40, 35, 30};
    d.vntEPS = {2, 1.8, 1.6, 1.4, 1.2, 1, 0.9, 0.8, 0.7, 0.6};
    d.blnRevData = d.blnEPSData = true;
    graph.module.ComputeScaleFactors();
    graph.module.ComputeMethodRates();
    // A copy taken after the rates are computed and before the command; a reference would compare
    // the line with itself.
    const UserLine epsBefore = d.objEPSLine;
    // Object 5 belongs to the sales series, so command 27 may touch the sales line and growth rate
    // only.
    graph.module.currentObject().intObject = 5;
    graph.DispatchMenuPick(27);
    EXPECT_EQ(d.enumMethod, 2);
    EXPECT_NE(d.objRevLine.objPoint2.Y, 0);
    EXPECT_EQ(d.objEPSLine.objPoint2.Y, epsBefore.objPoint2.Y);
    EXPECT_NE(d.sngProjRevGr, 0);
    EXPECT_EQ(d.sngProjEPSGr, 0);
}

// A recompute command refits the clicked series by its method and the
// redraw that follows keeps it: the other series is not refitted, and the
// chosen series is not refitted again by another method.
TEST_F(Menu, RecomputedProjectionSurvivesTheRedraw)
{
    graphTestApp();
    // One recompute command, the object clicked (5 for sales, 14 for EPS), the method it should
    // use and the caption it should leave.
    struct Case { int code; int object; bool leastSquares; const char *caption; };
    const Case cases[] = {
        {27, 5, true, "(Lst Square)"},
        {28, 14, true, "(Lst Square)"},
        {29, 5, false, "(Mid Point)"},
    };
    for (const Case &c : cases) {
        // Each case gets its own controller, so no fit or method left by the previous command can
        // carry over.
        GraphController g;
        g.module.strings = &texts;
        g.strings = &texts;
        auto company = std::make_shared<ZRDCompany>();
        company->intLastFY = 2006;
        // Uneven years, so that the two methods give different rates.
        company->vntYSales = {180, 120, 150, 90, 100, 60, 75, 50, 40, 45};
        company->vntYEPS = {3.1, 2.0, 2.6, 1.5, 1.7, 1.0, 1.3, 0.8, 0.7, 0.75};
        company->vntOption->blnRevProjLine = company->vntOption->blnEPSProjLine = true;
        company->vntOption->blnRevTrendLine = company->vntOption->blnEPSTrendLine = true;
        company->vntOption->intPEMethod = 1; // the graph fits by least squares
        g.setObjCompany(company);
        g.setComputerProjection(true);
        RecordingSurface screen(QSizeF(1280, 800), 96, false);
        auto draw = [&] { g.module.DrawGraph(screen, false); };
        // Redraw and repaint both draw for real, so a drawing the command asks for has already
        // happened when DispatchMenuPick returns.
        g.redraw = draw;
        g.repaint = draw;
        draw();
        g.markDrawn();
        // If both methods gave the same sales rate to two decimals, a refit by the wrong one would
        // go unnoticed, so the case stops here.
        ASSERT_NE(vb::format(g.module.sngRevLSq, QStringLiteral("0.00")),
                  vb::format(g.module.sngRevMidPoint, QStringLiteral("0.00")));

        const Series chosen = c.object == 5 ? Series::Sales : Series::EPS;
        const Series other = chosen == Series::Sales ? Series::EPS : Series::Sales;
        // The plain auto return type makes this return a copy, which is why otherBefore and fitted
        // stay as they were while later draws change the graph.
        auto trendOf = [&](Series s) { return s == Series::Sales ? g.data.objRevLine : g.data.objEPSLine; };
        const UserLine otherBefore = trendOf(other);
        const float otherProjBefore = other == Series::Sales ? g.data.sngProjRevGr : g.data.sngProjEPSGr;
        g.module.currentObject().intObject = c.object;
        g.DispatchMenuPick(c.code);
        // What the command left is what a fit by its method gives.
        const UserLine fitted = trendOf(chosen);
        // A second controller does the reference fit, so g is left alone. The method is set to 1
        // for least squares or 0 for mid point, because the command leaves 2 in the data, as
        // checked at the end.
        GraphController expected;
        expected.data = g.data;
        expected.screen = g.screen;
        expected.data.enumMethod = c.leastSquares ? 1 : 0;
        expected.module.FitDefaultTrendLine(chosen);
        const UserLine &want = chosen == Series::Sales ? expected.data.objRevLine : expected.data.objEPSLine;
        EXPECT_FLOAT_EQ(fitted.objPoint1.Y, want.objPoint1.Y) << c.code;

        draw(); // any later redraw, a resize or a switch
        const UserLine kept = trendOf(chosen);
        EXPECT_FLOAT_EQ(kept.objPoint1.Y, want.objPoint1.Y) << c.code;
        EXPECT_FLOAT_EQ(kept.objPoint2.Y, want.objPoint2.Y) << c.code;
        EXPECT_EQ(g.screen.of(chosen).methodCaption.caption, QString::fromLatin1(c.caption)) << c.code;
        EXPECT_FLOAT_EQ(trendOf(other).objPoint1.Y, otherBefore.objPoint1.Y) << c.code;
        EXPECT_FLOAT_EQ(trendOf(other).objPoint2.Y, otherBefore.objPoint2.Y) << c.code;
        EXPECT_FLOAT_EQ(other == Series::Sales ? g.data.sngProjRevGr : g.data.sngProjEPSGr, otherProjBefore) << c.code;
        // Still 2 after the extra draw: the redraw has not put back a method of its own.
        EXPECT_EQ(g.data.enumMethod, 2);
    }
}

} // namespace
