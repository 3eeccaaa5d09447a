// The message center as a user meets it: nothing drawn before it shows, the
// page on screen, clicks on its links, F1, the What's This tip with its help
// link, the menu's swallowed click, a long page with its scroll bar, and the
// figures of a bound company on the page.

#include "GuiTestApp.h"
#include "Localizer.h"
#include "PagePictureView.h"
#include "PageTipBox.h"
#include "RecordingSurface.h"
#include "ZRDCompany.h"
#include "ZRDMessageCenter.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Made before the widgets of the fixture.
struct AppFirst
{
    AppFirst() { guiTestApp(); }
};

struct Shown : AppFirst
{
    Shown()
    {
        center.resize(320, 600);
        center.setFontSize(10);
        center.setObjCompanyData(std::make_shared<ZRDCompany>());
        center.setCurrentPage(1016);
        center.show();
        QCoreApplication::processEvents();
    }

    // The widget point over the middle of a click area.
    QPoint pointOf(int id)
    {
        ClickArea area = center.page().markup().areas().at(id);
        const QPointF middle((area.objUpperLeft()->X + area.objLowerRight()->X) / 2,
                             (area.objUpperLeft()->Y + area.objLowerRight()->Y) / 2);
        const QPointF device = center.pageView()->paperSurface().toDevice(middle);
        return (device - QPointF(center.pageView()->scrollOffset())).toPoint();
    }

    ZRDMessageCenter center;
};

} // namespace

TEST(ZRDMessageCenter, NothingIsDrawnBeforeTheControlShows)
{
    guiTestApp();
    ZRDMessageCenter center;
    center.resize(300, 400);
    center.setCurrentPage(1003);
    center.MoveNext();
    center.Refresh();
    EXPECT_EQ(center.pageView()->paperDrawCount(), 0);
    center.show();
    QCoreApplication::processEvents();
    EXPECT_GE(center.pageView()->paperDrawCount(), 1);
    // No company is bound: the start page shows instead.
    EXPECT_EQ(center.CurrentPage(), 900);
}

TEST(ZRDMessageCenter, LinksReportTheirCommandAndF1AsksForHelp)
{
    Shown s;
    QSignalSpy actions(&s.center, &ZRDMessageCenter::Action);
    ASSERT_EQ(s.center.page().markup().areas().count(151), 1u);
    const QPoint link = s.pointOf(151);
    QTest::mouseMove(s.center.pageView(), link);
    EXPECT_EQ(s.center.pageView()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(s.center.pageView(), Qt::LeftButton, {}, link);
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions[0][0].toInt(), 1016);
    EXPECT_EQ(actions[0][1].toInt(), 151);

    // A click beside the links does nothing.
    QTest::mouseClick(s.center.pageView(), Qt::LeftButton, {}, QPoint(5, 590));
    EXPECT_EQ(actions.size(), 1);

    QTest::keyClick(&s.center, Qt::Key_F1);
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[1][1].toInt(), 108);
}

TEST(ZRDMessageCenter, AClickThatClosesTheMenuDoesNothingElse)
{
    Shown s;
    QSignalSpy actions(&s.center, &ZRDMessageCenter::Action);
    const QPoint link = s.pointOf(151);
    QTest::mouseMove(s.center.pageView(), link);
    s.center.HandleMouseDown(2, 0, 0);
    EXPECT_EQ(s.center.popupMenu()->actions().size(), 1);
    EXPECT_EQ(s.center.popupMenu()->actions().first()->text(), QStringLiteral("What's This?"));
    s.center.popupMenu()->hide();
    QTest::mouseClick(s.center.pageView(), Qt::LeftButton, {}, link);
    EXPECT_EQ(actions.size(), 0);
    QTest::mouseClick(s.center.pageView(), Qt::LeftButton, {}, link);
    EXPECT_EQ(actions.size(), 1);
}

TEST(ZRDMessageCenter, WhatsThisTipAndItsHelpLink)
{
    Shown s;
    QSignalSpy help(&s.center, &ZRDMessageCenter::MoreHelp);
    const QPoint back = s.pointOf(101);
    QTest::mouseMove(s.center.pageView(), back);
    s.center.HandleMouseDown(2, 0, 0);
    s.center.popupMenu()->actions().first()->trigger();
    ASSERT_TRUE(s.center.toolTipVisible());
    EXPECT_EQ(s.center.tipBox()->textLabel()->text(), QStringLiteral("Goes back to the page before."));
    // The tip's lower right corner sits at the item, pushed inside the
    // control at its top and left edges (where the item stands depends on
    // how the page's lines break).
    const QWidget *box = s.center.moreHelpLink()->parentWidget();
    EXPECT_NEAR(box->x(), std::max(0, back.x() - box->width()), 2);
    EXPECT_NEAR(box->y(), std::max(0, back.y() - box->height()), 2);
    QTest::mouseClick(s.center.moreHelpLink(), Qt::LeftButton);
    ASSERT_EQ(help.size(), 1);
    EXPECT_EQ(help[0][0].toInt(), 5101);
    EXPECT_FALSE(s.center.toolTipVisible());
}

TEST(ZRDMessageCenter, ALongPageIsDrawnWholeBesideAScrollBar)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("long.tsv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray page = "2000\t~T A long page ~/T";
    for (int line = 1; line <= 150; ++line)
        page += " ~CR line" + QByteArray::number(line);
    file.write(page + '\n');
    file.close();
    const Localizer strings(file.fileName());

    guiTestApp();
    ZRDMessageCenter center;
    center.model().setLocalizer(&strings);
    center.resize(300, 400);
    center.setFontSize(10);
    center.setCurrentPage(2000);
    center.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(center.scrollBar()->isVisible());
    EXPECT_LT(center.pageView()->width(), 300);

    RecordingSurface recording(QSizeF(center.pageView()->width(), 100), center.pageView()->paperSurface().dpiY());
    recording.Scale(0, 0, 7.6, 100 * recording.TwipsPerPixelY());
    const double height = center.page().RenderPage(recording, 2000, 10, true);
    EXPECT_TRUE(recording.findText(QStringLiteral("line150")));
    EXPECT_NEAR(center.pageHeightTwips(), height, 1e-6);
    // Scrolled to its end, the last line is where the page ends.
    EXPECT_GE(center.scrollBar()->maximum(), int(height / recording.TwipsPerPixelY()) - 1);
}

TEST(ZRDMessageCenter, BoundFiguresShowOnThePage)
{
    guiTestApp();
    ZRDMessageCenter center;
    auto company = std::make_shared<ZRDCompany>();
    company->vntYSales = {120, 100, 90, 80, 70, 60, 50, 0, 0, 0};
    center.setObjCompanyData(company);
    RecordingSurface recording(QSizeF(400, 100), 96);
    recording.Scale(0, 0, 7.6, 1500);
    center.page().RenderPage(recording, 1005, 10, true);
    EXPECT_TRUE(recording.findText(QStringLiteral("14.9%")));
    EXPECT_EQ(center.page().markup().areas().count(2001), 1u);
    // Over a value: its id and text, no link pointer.
    ClickArea area = center.page().markup().areas().at(2001);
    const MessageCenterPage::Hover over =
        center.page().HoverAt(area.objUpperLeft()->X + 0.01f, area.objUpperLeft()->Y + 1, true);
    EXPECT_EQ(over.pointer, MessageCenterPage::Pointer::Default);
    EXPECT_EQ(over.toolTip.value_or(QString()), QStringLiteral("14.9%"));
    EXPECT_EQ(center.model().pageItem().enumObject, 2001);
}

// The links from the keyboard: Tab comes in at the first link and steps
// through them all in reading order before it leaves the control, Shift+Tab
// comes back in at the last, the link stepped to shows its frame, and Enter
// or Space uses it as a click does; after "Next >>" the new page's
// "Next >>" has the keyboard, so that Enter goes on again.
TEST(ZRDMessageCenter, TheKeyboardStepsThroughTheLinksAndUsesThem)
{
    guiTestApp();
    QWidget window;
    auto *before = new QPushButton(QStringLiteral("Before"), &window);
    auto *center = new ZRDMessageCenter(&window);
    auto *after = new QPushButton(QStringLiteral("After"), &window);
    before->setGeometry(0, 0, 80, 24);
    center->setGeometry(0, 30, 320, 600);
    after->setGeometry(0, 640, 80, 24);
    center->setFontSize(10);
    center->setObjCompanyData(std::make_shared<ZRDCompany>());
    center->setCurrentPage(1003);
    window.resize(340, 680);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The host carries "Next >>" and "<< Back" out.
    QSignalSpy actions(center, &ZRDMessageCenter::Action);
    QObject::connect(center, &ZRDMessageCenter::Action, center, [center](qint32, qint32 command) {
        if (command == 100)
            center->MoveNext();
        else if (command == 101)
            center->MovePrevious();
    });

    const QVector<qint32> links = center->links();
    ASSERT_GE(links.size(), 2) << "page 1003 has Next and Back at least";
    ASSERT_TRUE(links.contains(100) && links.contains(101));
    before->setFocus(Qt::OtherFocusReason);
    QVector<qint32> stepped;
    for (int i = 0; i < links.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), center) << "step " << i;
        stepped << center->focusedLink();
        // The frame shows round the link stepped to.
        const QRect frame = center->focusFrameRect();
        ClickArea area = center->page().markup().areas().at(center->focusedLink());
        const QPointF middle((area.objUpperLeft()->X + area.objLowerRight()->X) / 2,
                             (area.objUpperLeft()->Y + area.objLowerRight()->Y) / 2);
        const QPoint inView = (center->pageView()->paperSurface().toDevice(middle)
                               - QPointF(center->pageView()->scrollOffset()))
                                  .toPoint();
        EXPECT_TRUE(frame.contains(inView + center->pageView()->pos())) << "step " << i;
    }
    EXPECT_EQ(stepped, links);
    QTest::keyClick(center, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_TRUE(center->focusFrameRect().isEmpty()) << "no frame without the focus";
    QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), center);
    EXPECT_EQ(center->focusedLink(), links.last());

    // To "Next >>" and on, twice, with Enter and Space.
    while (center->focusedLink() != 100)
        QTest::keyClick(center, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(center, Qt::Key_Return);
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions[0][0].toInt(), 1003);
    EXPECT_EQ(actions[0][1].toInt(), 100);
    const qint32 second = center->CurrentPage();
    EXPECT_NE(second, 1003);
    EXPECT_EQ(center->focusedLink(), 100) << "Next again on the new page";
    QTest::keyClick(center, Qt::Key_Space);
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[1][0].toInt(), second);
    EXPECT_NE(center->CurrentPage(), second);
}
