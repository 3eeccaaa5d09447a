// The graph control as a widget: its scroll bar, border, look without a
// company, a missing string table, and the pointers its objects show.

#include "GraphControls.h"
#include "GraphTestSupport.h"
#include "TwipsOverlay.h"
#include "TwipsView.h"
#include "ZRDFactory.h"
#include "ZRDGraph.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

ZRDCompanyPtr company()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Widget Works");
    c->intLastFY = 2006;
    c->datLastFY = day(2006, 12, 31);
    c->datLatestQEnding = day(2006, 12, 31);
    c->datLatestQData = day(2006, 12, 31);
    for (int i = 0; i < 10; ++i) {
        c->vntYSales[i] = 500 * std::pow(1.1, 9 - i);
        c->vntYEPS[i] = 0.5 * std::pow(1.12, 9 - i);
        c->vntYHigh[i] = 20;
        c->vntYLow[i] = 12;
    }
    c->sngCurPrice = 18;
    return c;
}

void hover(QWidget *w, const QPoint &at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
}

class GraphWidget : public ::testing::Test
{
protected:
    std::unique_ptr<ZRDGraph> graph;

    void SetUp() override
    {
        graphTestApp();
        graph = std::make_unique<ZRDGraph>();
        graph->resize(900, 700);
        graph->show();
    }
    void load()
    {
        graph->setObjCompany(company());
        graph->setShowTrendEPS(true);
        graph->setShowProjEPS(true);
        graph->setShowTrendRev(true);
        graph->setShowProjRev(true);
        graph->Draw();
    }
};

// The plot and header paint straight from their kept drawings: what shows
// equals the same drawing painted whole into one picture first, overlay
// (markers, labels, lines) included; a drawing asked for while the
// graph is hidden waits for its show.
TEST_F(GraphWidget, PicturesPaintedFromTheKeptDrawingEqualTheWholePicture)
{
    load();
    QCoreApplication::processEvents();
    for (TwipsView *picture : {graph->plotView(), graph->headerView()}) {
        EXPECT_TRUE(picture->paperSurface().window().isEmpty()) << "no pixels kept";
        const QImage direct = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
        picture->setPaintShownPartOnly(false);
        const QImage whole = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(direct == whole) << picture->objectName().toStdString();
        picture->setPaintShownPartOnly(true);
    }

    graph->hide();
    const int draws = graph->plotView()->paperDrawCount();
    graph->setShowTrendEPS(false);
    graph->setShowProjEPS(false);
    EXPECT_EQ(graph->plotView()->paperDrawCount(), draws) << "property setters wait for the show";
    graph->resize(1000, 760);
    graph->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(graph->plotView()->paperDrawCount(), draws + 1);
    EXPECT_EQ(graph->plotView()->paperSurface().deviceSize().toSize(), graph->plotView()->size());
}

// A view switch loads and draws the graph while it is hidden, at the size
// it shows at: showing it then draws nothing again; a new size or a
// property set while hidden still does.
TEST_F(GraphWidget, DrawnHiddenAtItsShownSizeShowsWithoutDrawingAgain)
{
    load();
    QCoreApplication::processEvents();
    graph->hide();
    graph->setObjCompany(company());
    graph->Draw();
    const int draws = graph->plotView()->paperDrawCount();
    graph->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(graph->plotView()->paperDrawCount(), draws);

    graph->hide();
    graph->Draw();
    graph->resize(950, 700);
    graph->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(graph->plotView()->paperDrawCount(), draws + 2) << "drawn again for the new size";
    EXPECT_EQ(graph->plotView()->paperSurface().deviceSize().toSize(), graph->plotView()->size());

    graph->hide();
    graph->Draw();
    graph->setShowTrendEPS(false);
    graph->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(graph->plotView()->paperDrawCount(), draws + 4) << "drawn again for the change";
}

// Properties set one after another on a shown graph (a load sets a dozen)
// draw it once, when the setting is over; a Draw of the caller's own is that
// one draw.
TEST_F(GraphWidget, PropertiesSetInARowOnAShownGraphDrawItOnce)
{
    load();
    QCoreApplication::processEvents();
    int draws = graph->plotView()->paperDrawCount();
    graph->setShowTrendEPS(false);
    graph->setShowProjEPS(false);
    graph->setPlotPrice(false);
    graph->setShowHeader(false);
    EXPECT_TRUE(graph->headerView()->isHidden()) << "laid out at once";
    QCoreApplication::processEvents();
    EXPECT_EQ(graph->plotView()->paperDrawCount(), draws + 1);

    draws = graph->plotView()->paperDrawCount();
    graph->setShowTrendEPS(true);
    graph->setShowHeader(true);
    graph->Draw();
    QCoreApplication::processEvents();
    EXPECT_EQ(graph->plotView()->paperDrawCount(), draws + 1);
}

// The labels a draw places are the graph's own: a redraw, even at a new size,
// asks the host for no alert refresh. Turning off circles that are already
// off leaves the overlay as it was, so the assistant's clear-then-draw does
// not repaint the plot for nothing.
TEST_F(GraphWidget, ARedrawRaisesNoCircleChangeAndAnIdleCircleOffNoRepaint)
{
    load();
    QSignalSpy circles(graph.get(), &ZRDGraph::CircleChange);
    graph->Draw();
    graph->resize(1100, 760);
    QCoreApplication::processEvents();
    graph->Draw();
    EXPECT_EQ(circles.count(), 0);

    graph->setShowCircles(true);
    graph->CircleOff(-1);
    const quint64 before = graph->plotView()->overlay().revision();
    graph->CircleOff(-1);
    graph->CircleOff(4);
    EXPECT_EQ(graph->plotView()->overlay().revision(), before);
    graph->CircleOn(4, 255, 2);
    graph->DrawCircle();
    const quint64 drawn = graph->plotView()->overlay().revision();
    EXPECT_NE(drawn, before);
    graph->CircleOff(4);
    EXPECT_NE(graph->plotView()->overlay().revision(), drawn);
}

TEST_F(GraphWidget, WithoutACompanyOnlyItsPictureShows)
{
    graph->Draw();
    EXPECT_FALSE(graph->plotView()->isVisible());
    EXPECT_FALSE(graph->headerView()->isVisible());
    EXPECT_FALSE(graph->scrollBar()->isVisible());
    const QImage look = graph->grab().toImage();
    // The picture at the top-left corner; the rest stays white.
    EXPECT_NE(look.pixelColor(look.width() - 5, look.height() - 5), QColor());
    EXPECT_EQ(look.pixelColor(look.width() - 5, look.height() - 5), QColor(Qt::white));
    bool drawn = false;
    for (int x = 0; x < 20 && !drawn; ++x)
        for (int y = 0; y < 20 && !drawn; ++y)
            drawn = look.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(drawn);

    load();
    EXPECT_TRUE(graph->plotView()->isVisible());
}

TEST_F(GraphWidget, ScrollBarScrollsTheHeaderAwayAndKeepsItsPlace)
{
    load();
    graph->setShowHeader(true);
    QScrollBar *bar = graph->scrollBar();
    ASSERT_TRUE(bar->isVisible());
    const int headerPixels = graph->headerView()->height();
    ASSERT_GT(headerPixels, 0);
    // The maximum is the header's height in twips; one step scrolls it all.
    EXPECT_NEAR(bar->maximum(), headerPixels * 15, 15);
    EXPECT_EQ(bar->singleStep(), bar->maximum());
    EXPECT_EQ(bar->pageStep(), 2 * bar->maximum());
    EXPECT_EQ(graph->plotView()->y(), headerPixels);

    bar->setValue(bar->maximum());
    EXPECT_EQ(graph->plotView()->y(), 0);
    EXPECT_EQ(graph->headerView()->y(), -headerPixels);

    // A new size keeps the bar at its end.
    graph->resize(1000, 760);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(graph->plotView()->y(), 0);

    QStringList told;
    QObject::connect(graph.get(), &ZRDGraph::propertyChanged, [&](const QString &name) { told << name; });
    graph->setShowScroll(false);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(graph->plotView()->y(), graph->headerView()->height());
    EXPECT_EQ(graph->plotView()->width(), graph->width());
    EXPECT_TRUE(told.contains(QStringLiteral("ShowScroll")));

    // Without a header there is nothing to scroll.
    graph->setShowScroll(true);
    graph->setShowHeader(false);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(graph->plotView()->geometry(), graph->contentsRect().adjusted(0, 0, 0, -7));
}

// A header switched on before the control is shown starts above the plot.
TEST(GraphWidgetHeader, HeaderSetBeforeTheControlShows)
{
    graphTestApp();
    ZRDGraph graph;
    graph.resize(900, 700);
    graph.setObjCompany(company());
    graph.setShowHeader(true);
    graph.show();
    graph.Draw();
    ASSERT_TRUE(graph.headerView()->isVisible());
    EXPECT_EQ(graph.headerView()->y(), 0);
    EXPECT_EQ(graph.plotView()->y(), graph.headerView()->height());
}

TEST_F(GraphWidget, BorderStyleFramesTheControl)
{
    load();
    graph->setBorderStyle(1);
    EXPECT_EQ(graph->BorderStyle(), 1);
    EXPECT_EQ(graph->contentsRect(), graph->rect().adjusted(1, 1, -1, -1));
    EXPECT_EQ(graph->plotView()->x(), 1);
    const QImage framed = graph->grab().toImage();
    EXPECT_NE(framed.pixelColor(0, framed.height() / 2), QColor(Qt::white));

    graph->setBorderStyle(7); // refused
    EXPECT_EQ(graph->BorderStyle(), 1);
    graph->setBorderStyle(0);
    EXPECT_EQ(graph->contentsRect(), graph->rect());
    EXPECT_EQ(graph->WriteProperties().value(QStringLiteral("BorderStyle")).toInt(), 0);
}

TEST_F(GraphWidget, ObjectsShowTheirPointers)
{
    load();
    const ScreenLabel marker = graph->controller().screen.eps.projMarker[1];
    const QPoint onMarker = graph->plotViewPos(marker.left + marker.width / 2, marker.top - marker.height / 2);
    EXPECT_EQ(graph->controlAt(onMarker), gcLblProjEPSMarker);
    EXPECT_EQ(graph->pointerPictureAt(onMarker), 101);
    hover(graph->plotView(), onMarker);
    EXPECT_NE(graph->plotView()->cursor().shape(), Qt::ArrowCursor);

    const ScreenLabel year = graph->controller().screen.yearLabels[4];
    const QPoint onYear = graph->plotViewPos(year.left + year.width / 2, year.top - year.height / 2);
    EXPECT_EQ(graph->controlAt(onYear), gcLblYear);
    EXPECT_EQ(graph->pointerPictureAt(onYear), 102);

    const QPoint empty = graph->plotViewPos(5, 4.9);
    EXPECT_EQ(graph->pointerPictureAt(empty), 0);
    EXPECT_EQ(graph->control(gcPicGraph), graph->plotView());
    EXPECT_EQ(graph->control(gcLblYear), nullptr); // painted by the plot
}

// The bubble of a price bar shows the high and the low price on two lines,
// and goes when another company is drawn.
TEST_F(GraphWidget, PriceBarBubbleShowsTwoLinesAndGoesWithTheCompany)
{
    load();
    graph->setPlotPrice(true);
    graph->Draw();
    QCoreApplication::processEvents();
    TwipsView *plot = graph->plotView();
    const GraphModule &m = graph->controller().module;
    const auto bubbleItem = [plot]() {
        for (int id : plot->overlay().ids()) {
            const OverlayItem *item = plot->overlay().item(id);
            if (item->kind == OverlayItem::Kind::Text && item->fillColor == QColor(0xFF, 0xFF, 0xE1))
                return id;
        }
        return -1;
    };

    // A yearly sales point first: a bubble of one line.
    hover(plot, graph->plotViewPos(5, m.geometry.revPointY[5]));
    ASSERT_TRUE(m.bubble.has_value());
    ASSERT_GE(bubbleItem(), 0);
    const QRectF oneLine = plot->overlay().deviceBounds(bubbleItem(), plot);

    const float middle = (m.geometry.priceLowY[4] + m.geometry.priceHighY[4]) / 2;
    hover(plot, graph->plotViewPos(4.25, middle));
    ASSERT_TRUE(m.bubble.has_value());
    EXPECT_EQ(graph->controller().module.currentObject().intObject, 24);
    const int id = bubbleItem();
    ASSERT_GE(id, 0);
    const QRectF box = plot->overlay().deviceBounds(id, plot);
    EXPECT_NEAR(box.height(), 2 * oneLine.height(), 0.5);
    // Ink on both lines of the box as the plot paints it.
    const QImage shown = plot->grab().toImage();
    const auto inkRows = [&shown](const QRectF &part) {
        int rows = 0;
        for (int y = int(part.top()) + 1; y < int(part.bottom()); ++y) {
            bool ink = false;
            for (int x = int(part.left()) + 1; x < int(part.right()) && !ink; ++x)
                ink = qGray(shown.pixel(x, y)) < 100;
            rows += ink;
        }
        return rows;
    };
    const double half = box.height() / 2;
    EXPECT_GT(inkRows(QRectF(box.left(), box.top(), box.width(), half)), 2);
    EXPECT_GT(inkRows(QRectF(box.left(), box.top() + half, box.width(), half)), 2);

    // Another company drawn: the bubble told the old one's prices.
    ZRDCompanyPtr other = company();
    other->strName = QStringLiteral("Other Works");
    graph->setObjCompany(other);
    graph->Draw();
    QCoreApplication::processEvents();
    EXPECT_FALSE(m.bubble.has_value());
    EXPECT_EQ(bubbleItem(), -1);
}

TEST(GraphWidgetStrings, MissingStringTableIsSaidAndTheGraphWorksOn)
{
    graphTestApp();
    ZRDFactory empty; // knows no string table
    ZRDGraph graph(nullptr, &empty);
    QStringList said;
    graph.setMessageFunction([&](const QString &text) { said << text; });
    QCoreApplication::processEvents();
    ASSERT_EQ(said.size(), 1);
    EXPECT_EQ(said.front(), QStringLiteral("KDF Graph\rBad or missing localizer object"));

    graph.resize(800, 600);
    graph.show();
    graph.setObjCompany(company());
    graph.Draw();
    EXPECT_TRUE(graph.controller().module.blnGraphReady);
    // Help opens with an empty explanation and the link.
    graph.ShowObjectHelp();
    EXPECT_TRUE(graph.helpBoxVisible());
    EXPECT_TRUE(graph.helpText()->text().isEmpty());
    // No custom pointers without the table.
    const ScreenLabel year = graph.controller().screen.yearLabels[4];
    hover(graph.plotView(), graph.plotViewPos(year.left + year.width / 2, year.top - year.height / 2));
    EXPECT_EQ(graph.plotView()->cursor().shape(), Qt::ArrowCursor);

    // A factory that has the table gives it without a word.
    ZRDFactory full;
    registerZRD_Graph(full);
    ZRDGraph second(nullptr, &full);
    QStringList none;
    second.setMessageFunction([&](const QString &text) { none << text; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(GraphWidget, HelpBoxOpensAtTheObjectAndClosesOnKeysAndClicks)
{
    load();
    GraphObject &object = graph->controller().module.currentObject();
    object.intObject = 22;
    object.objLocation = Point{12, 0.5f};
    graph->ShowObjectHelp();
    ASSERT_TRUE(graph->helpBoxVisible());
    // Its lower right corner at the object's point on the plot.
    const QPoint point = graph->plotViewPos(12, 0.5) + graph->plotView()->pos();
    const QRect box = graph->helpBox()->geometry();
    EXPECT_NEAR(box.right() + 1, point.x(), 2);
    EXPECT_NEAR(box.bottom() + 1, point.y(), 2);
    EXPECT_FALSE(graph->helpText()->text().isEmpty());
    // The link sits at the lower right of the explanation.
    EXPECT_GE(graph->helpLink()->geometry().top(), graph->helpText()->geometry().top());

    // A click on the explanation closes the box, as does any key.
    QTest::mouseClick(graph->helpText(), Qt::LeftButton);
    EXPECT_FALSE(graph->helpBoxVisible());
    graph->ShowObjectHelp();
    QTest::keyClick(graph.get(), Qt::Key_A);
    EXPECT_FALSE(graph->helpBoxVisible());

    // Near the top-left corner it stays inside the control.
    object.objLocation = Point{-0.5f, 5.3f};
    graph->ShowObjectHelp();
    EXPECT_EQ(graph->helpBox()->pos(), graph->contentsRect().topLeft());
}

} // namespace
