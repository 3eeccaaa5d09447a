/*
 * Puts an AnalysisView into the main window fixture and checks what it passes to its host for
 * keys, pointer events and a menu command. studyCompany gives the page figures to draw, sendMouse
 * plays the pointer, and RecordingHost turns the calls it receives into short texts that the test
 * looks up. Host and company are set and the page is drawn before the click area is fetched,
 * because the pointer position is worked out from that area's corners.
 */
#include "MainWindowFakes.h"
#include "ViewHostRecord.h"

#include "AnalysisView.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

using VT = ViewTypeConstants;

namespace {

void sendMouse(QWidget *w, QEvent::Type type, const QPoint &at, Qt::MouseButton button = Qt::LeftButton)
{
    const QPointF pos(at);
    // A move names no button, neither as its cause nor as held down, so the view gets a plain
    // pointer move and not a drag.
    QMouseEvent event(type, pos, w->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button,
                      type == QEvent::MouseMove ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Keeps what the view told its host.
class RecordingHost : public ViewHostRecord
{
public:
    void viewAssistantItem(VT from, qint32 item) override
    {
        events << QStringLiteral("assistant %1 %2").arg(toInt(from)).arg(item);
    }
    void viewCircleChange(VT from) override { events << QStringLiteral("circles %1").arg(toInt(from)); }
};

ZRDCompanyPtr studyCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Acme Analysis");
    c->intLastFY = 2025;
    c->sngCurPrice = 30;
    c->vntYSales = QVector<double>(10, 100.0);
    c->vntYPTI = {14, 13, 12, 11, 10, 9, 9, 9, 9, 9};
    c->vntYNetInc = QVector<double>(10, 12.0);
    c->vntYComEquity = QVector<double>(10, 100.0);
    // The yearly prices give round ratios to these earnings: 44 / 2.0 is 22 and 24 / 2.0 is 12 for
    // the first year, 25 / 1.25 is 20 and 12.5 / 1.25 is 10 for the last.
    c->vntYEPS = {2.0, 1.8, 1.6, 1.5, 1.25};
    c->vntYHigh = {44, 36, 32, 27, 25};
    c->vntYLow = {24, 18, 17.6, 15, 12.5};
    return c;
}

TEST(AnalysisViewShell, InstalledAsKindFourAndRoutesItsEvents)
{
    MainWindowFixture f;
    auto *view = f.install<AnalysisView>();
    EXPECT_EQ(f.window->hostedViewAs<IAnalysisView>(VT::vtAnalysis), view);
    EXPECT_EQ(view->viewKind(), VT::vtAnalysis);
    EXPECT_TRUE(view->objCompany()) << "never null, even before a company";

    RecordingHost host;
    view->setViewHost(&host);
    IAnalysisView &v = *view;
    v.setObjCompany(studyCompany());
    view->resize(900, 600);
    view->show();
    v.Draw();

    // F1 and the "More Help..." topics go to the host's help.
    v.UserControl_KeyDown(112, 0);
    EXPECT_TRUE(host.events.contains(QStringLiteral("help 4 9999")));

    // A pointer move and a click on a trend cell.
    ClickArea *trend = view->module().page.clickArea(zrdPart2TrendA);
    ASSERT_TRUE(trend);
    const QPoint at = view->viewPos((trend->objUpperLeft()->X + trend->objLowerRight()->X) / 2,
                                    (trend->objUpperLeft()->Y + trend->objLowerRight()->Y) / 2);
    sendMouse(view->pageView(), QEvent::MouseMove, at);
    sendMouse(view->pageView(), QEvent::MouseButtonPress, at);
    sendMouse(view->pageView(), QEvent::MouseButtonRelease, at);
    EXPECT_TRUE(host.events.contains(QStringLiteral("move 4")));
    EXPECT_TRUE(host.events.contains(QStringLiteral("circles 4")));
    EXPECT_TRUE(v.blnDirty());

    // The assistant entry of the pop-up menu.
    v.CircleOn(zrdPart2TrendA, 0x0000FF, 2);
    view->DispatchMenuCommand(35);
    EXPECT_TRUE(host.events.contains(QStringLiteral("assistant 4 %1").arg(zrdPart2TrendA)));

    // A double click raises the window position, which the host leaves be.
    const int before = int(host.events.size());
    sendMouse(view->pageView(), QEvent::MouseButtonDblClick, at);
    EXPECT_EQ(host.events.size(), before);

    // What the assistant reads and where it points.
    EXPECT_EQ(v.sngRV(), view->data().sngRelVal);
    EXPECT_EQ(v.sngPriceApp(), view->data().sngPriceApp);
    // 123 is a marker: the first item must overwrite x with 0, the second must leave x as it was
    // passed in.
    float x = 123, y = 0;
    v.ObjectLocation(zrdPart4A1, x, y);
    EXPECT_EQ(x, 0);
    x = 123;
    v.ObjectLocation(zrdPart3CurPE, x, y);
    EXPECT_EQ(x, 123);
    v.CircleOff(zrdPart2TrendA);
    qint32 colour = 0;
    EXPECT_FALSE(view->module().circles.GetCircle(zrdPart2TrendA, colour));

    // Detached, it tells nobody.
    view->setViewHost(nullptr);
    // The same key added a help event above; with no host set, the call only has to return.
    v.UserControl_KeyDown(112, 0);
}

} // namespace
