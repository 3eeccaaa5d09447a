#include "MainWindowFakes.h"

#include "MainWindowLayout.h"
#include "ViewKinds.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

TEST(MainWindowLayout, PanelBandAndFrameFromTheWindowSize)
{
    // A window 9000 twips high with a panel 1500 wide.
    const MainWindowLayout l = computeMainWindowLayout(12000, 9000, 1500, 0.15f, 0);
    EXPECT_EQ(l.logoBox, QRectF(80, 80, 1500, 1350));
    // The image sits 80 twips inside the box on each side: 1500 - 160 = 1340 and 1350 - 160 =
    // 1190.
    EXPECT_EQ(l.logoImage, QRectF(160, 160, 1340, 1190));
    // Starts 10 below the logo box (80 + 1350 + 10) and ends at 8255, 20 below the frame's bottom
    // line.
    EXPECT_EQ(l.listBar, QRectF(80, 1440, 1500, 6815));
    EXPECT_FLOAT_EQ(l.markX, 1580);
    // The strip between the panel's edge at 1580 and the frame is 100 wide; the drag test below
    // aims at its middle.
    EXPECT_FLOAT_EQ(l.leftX, 1680);
    EXPECT_FLOAT_EQ(l.rightX, 11800);
    EXPECT_FLOAT_EQ(l.topY, 80);
    EXPECT_FLOAT_EQ(l.bottomY, 8235);
    // The width passed in wins over the scale passed in: the result is 0.125, not 0.15.
    EXPECT_FLOAT_EQ(l.panelScale, 1500.0f / 12000.0f);
    // Only the left and top edges move in, by 15; the right and bottom edges stay on the frame
    // lines.
    EXPECT_EQ(l.viewArea(), QRectF(1695, 95, 11800 - 1695, 8235 - 95));
}

TEST(MainWindowLayout, PanelWidthRules)
{
    // 0 takes the width from the panel scale.
    EXPECT_FLOAT_EQ(computeMainWindowLayout(10000, 9000, 0, 0.2f, 0).panelWidth, 2000);
    // A drag beyond the left edge closes the panel, and the scale follows.
    const MainWindowLayout closed = computeMainWindowLayout(10000, 9000, -300, 0.2f, 0);
    EXPECT_FLOAT_EQ(closed.panelWidth, 0);
    EXPECT_FLOAT_EQ(closed.panelScale, 0);
    // A window of no width gives a scale of 0, not a division fault.
    EXPECT_FLOAT_EQ(computeMainWindowLayout(0, 9000, 1500, 0.2f, 0).panelScale, 0);
    // Large captions shorten the list bar.
    const double standard = computeMainWindowLayout(10000, 9000, 1500, 0, 0).listBar.height();
    EXPECT_DOUBLE_EQ(computeMainWindowLayout(10000, 9000, 1500, 0, 150).listBar.height(), standard - 150);
    // A second amount shows that the height follows the value itself and not a fixed step.
    EXPECT_DOUBLE_EQ(computeMainWindowLayout(10000, 9000, 1500, 0, 66).listBar.height(), standard - 66);
}

TEST(MainWindowLayout, ViewKindTable)
{
    QList<qint32> hosted, company;
    // Runs past both ends of the table, so numbers that stand for no view are tried too.
    for (qint32 k = -1; k <= 35; ++k) {
        if (isHostedKind(toViewKind(k)))
            hosted << k;
        if (isCompanyViewKind(toViewKind(k)))
            company << k;
    }
    EXPECT_EQ(hosted, (QList<qint32>{2, 3, 4, 5, 7, 8, 23, 24, 26, 27, 28, 29}));
    // Each of these is hosted as well; 7, 8 and 29 are hosted without being company views.
    EXPECT_EQ(company, (QList<qint32>{2, 3, 4, 5, 23, 24, 26, 27, 28}));
    EXPECT_EQ(viewKindInfo(ViewTypeConstants::vtStockReport)->dirtyMember, ViewDirtyMember::IsDirty);
    EXPECT_EQ(viewKindInfo(ViewTypeConstants::vtDOLMA)->dirtyMember, ViewDirtyMember::None);
    EXPECT_FALSE(viewKindInfo(toViewKind(6)).has_value());
}

TEST(MainWindowLayout, SheetsRunOnUnderTheRightFrameLineAndOnlyTheFirstChosenViewMoves)
{
    MainWindowFixture f;
    auto *analysis = f.install<FakeAnalysis>();
    auto *graph = f.install<FakeGraph>();
    auto *a = f.install<FakeDOLMA>();
    auto *b = f.install<FakeDOLMB>();
    // The view area is read below, so the window has to be laid out first.
    f.window->LayoutMainWindow(0);
    const double tpp = f.window->twipsPerPixel();
    const QRectF area = f.window->viewAreaTwips();

    f.window->LayoutActiveView(ViewTypeConstants::vtDOLMA);
    // The sheet is 80 twips wider than the area. At 15 twips to a pixel, an area of 10105 gives
    // 10185 / 15 = 679 pixels.
    EXPECT_EQ(a->geometry().width(), qRound((area.width() + 80) / tpp));
    EXPECT_EQ(a->props.value(QStringLiteral("BlnResetScrollBar")), QVariant(true));
    EXPECT_EQ(a->count(QStringLiteral("Draw")), 0);
    f.window->LayoutActiveView(ViewTypeConstants::vtDOLMB);
    // Laying out this sheet draws it once, whereas the one before was not drawn at all.
    EXPECT_EQ(b->count(QStringLiteral("Draw")), 1);

    // -1 with the analysis and the graph both visible: the analysis only.
    analysis->setVisible(true);
    graph->setVisible(true);
    // Taken right before the call, so that any move of the graph during it is noticed.
    const QRect graphBefore = graph->geometry();
    f.window->LayoutActiveView(vtPreviousView);
    // Position and size are each rounded on their own; rounding the edges instead could differ by
    // a pixel.
    EXPECT_EQ(analysis->geometry(),
              QRect(qRound(area.left() / tpp), qRound(area.top() / tpp), qRound(area.width() / tpp),
                    qRound(area.height() / tpp)));
    EXPECT_EQ(graph->geometry(), graphBefore);
    EXPECT_EQ(graph->count(QStringLiteral("Draw")), 0);
}

TEST(MainWindowLayout, DraggingTheBandStopsAtOneFifthOfTheWindow)
{
    MainWindowFixture f;
    f.window->show();
    // Lets the pending show and resize events run before any geometry is read.
    QApplication::processEvents();
    QWidget *area = f.window->centralWidget();
    const double tpp = f.window->twipsPerPixel();
    const QRectF list = f.window->listBarTwips();
    // 50 twips right of the list bar is the middle of the strip, and 500 below its top is well
    // within its height.
    const QPoint band(qRound((list.right() + 50) / tpp), qRound((list.top() + 500) / tpp));

    auto send = [area](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        // In a move event Qt gives no button as the cause and lists the held ones separately,
        // hence the two arguments.
        QMouseEvent event(type, at, area->mapToGlobal(at), button, buttons, {});
        QApplication::sendEvent(area, &event);
    };
    send(QEvent::MouseMove, band, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(area->cursor().shape(), Qt::SizeHorCursor);
    // The right button starts the drag.
    send(QEvent::MouseButtonPress, band, Qt::RightButton, Qt::RightButton);
    // Far to the right, past 20 % of the window's width.
    const QPoint far(area->width() - 20, band.y());
    send(QEvent::MouseMove, far, Qt::NoButton, Qt::RightButton);

    // The limit is a share of the outer window's width, so the frame's width is added to the
    // central widget's.
    const double outerWidth = area->width() * tpp + windowChromeWidth;
    EXPECT_NEAR(f.window->listBarTwips().width(), 0.2 * outerWidth, 1.0);
    EXPECT_NEAR(f.ctx->sngPanelScale, 0.2, 0.001);
    // The drag ended there: moving on changes nothing.
    const QRectF stopped = f.window->listBarTwips();
    // The button still counts as held here, so the panel stays put because the drag is over and
    // not because of a release.
    send(QEvent::MouseMove, band, Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(f.window->listBarTwips(), stopped);
}
