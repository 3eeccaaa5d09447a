// Windows opened while a modal window is up: they belong to the top modal
// window, so Qt lets the user's keys reach them; a lasting window goes back
// to its home window when the modal window closes, at its place, still
// shown (or still hidden, when the user closed it), and never goes down
// with the modal window.

#include "GuiTestApp.h"
#include "ModalOwner.h"
#include "NextModal.h"
#include "StackingChecks.h"

#include <QDialog>
#include <QScreen>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// A modal dialog of the owner, run by the test: act runs while it is up.
void whileModal(QWidget *owner, const std::function<void(QDialog &)> &act)
{
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("modal"));
    onNextModal(
        [&](QWidget *) {
            act(dialog);
            if (dialog.isVisible())
                dialog.reject();
        },
        QApplication::activeModalWidget());
    dialog.exec();
}

} // namespace

TEST(ModalOwner, NewWindowsBelongToTheTopModalWindow)
{
    guiTestApp();
    QWidget home;
    home.show();
    EXPECT_EQ(modalAwareOwner(&home), &home);
    EXPECT_EQ(modalAwareOwner(nullptr), nullptr);
    bool ran = false;
    whileModal(&home, [&](QDialog &outer) {
        EXPECT_EQ(modalAwareOwner(&home), &outer);
        EXPECT_EQ(modalAwareOwner(nullptr), &outer);
        QWidget inside(&outer);
        EXPECT_EQ(modalAwareOwner(&inside), &inside) << "a part of the modal window keeps its own";
        whileModal(&outer, [&](QDialog &inner) {
            EXPECT_EQ(modalAwareOwner(&home), &inner);
            EXPECT_EQ(modalAwareOwner(&outer), &inner);
            ran = true;
        });
    });
    EXPECT_TRUE(ran);
}

TEST(ModalOwner, ALastingWindowTakesInputOverTheModalWindowAndGoesBackHome)
{
    guiTestApp();
    QWidget home;
    home.setGeometry(50, 50, 600, 400);
    home.show();
    QPointer<QWidget> lasting = new QWidget(&home, Qt::Window);
    lasting->setGeometry(100, 120, 300, 200);
    showAboveModal(lasting, &home);
    const QRect place = lasting->geometry();
    EXPECT_TRUE(desktopTakesInput(lasting));

    bool ran = false;
    whileModal(&home, [&](QDialog &outer) {
        EXPECT_FALSE(desktopTakesInput(lasting)) << "the modal window blocks it where it stands";
        showAboveModal(lasting, &home);
        EXPECT_EQ(standsOver(lasting), &outer);
        EXPECT_TRUE(desktopTakesInput(lasting));
        EXPECT_EQ(lasting->geometry(), place);
        whileModal(&outer, [&](QDialog &inner) {
            showAboveModal(lasting, &home);
            EXPECT_EQ(standsOver(lasting), &inner);
            EXPECT_TRUE(desktopTakesInput(lasting));
        });
        // The inner window closed: the next modal window up takes it.
        ASSERT_TRUE(lasting);
        EXPECT_EQ(standsOver(lasting), &outer);
        EXPECT_TRUE(lasting->isVisible());
        EXPECT_TRUE(desktopTakesInput(lasting));
        ran = true;
    });
    EXPECT_TRUE(ran);
    ASSERT_TRUE(lasting) << "gone with the modal window";
    EXPECT_EQ(standsOver(lasting), &home);
    EXPECT_TRUE(lasting->isVisible());
    EXPECT_EQ(lasting->geometry(), place);
    EXPECT_TRUE(desktopTakesInput(lasting));
    delete lasting;
}

// Hidden and shown anew on its way to a modal window, a lasting window can
// stay off the screen for good: the window manager, not having seen it go
// yet, takes the new showing for the old one. A shown window is never
// hidden on its way there and back, nor does it leave its home.
TEST(ModalOwner, AShownLastingWindowIsNeverHiddenOnItsWay)
{
    guiTestApp();
    QWidget home;
    home.show();
    QPointer<QWidget> lasting = new QWidget(&home, Qt::Window);
    showAboveModal(lasting, &home);
    struct HideCounter : QObject
    {
        int hides = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            hides += event->type() == QEvent::Hide;
            return false;
        }
    } counter;
    lasting->installEventFilter(&counter);
    whileModal(&home, [&](QDialog &outer) {
        showAboveModal(lasting, &home);
        whileModal(&outer, [&](QDialog &) {
            showAboveModal(lasting, &home);
            EXPECT_EQ(lasting->parentWidget(), &home);
        });
    });
    ASSERT_TRUE(lasting);
    EXPECT_EQ(counter.hides, 0);
    EXPECT_TRUE(lasting->isVisible());
    lasting->removeEventFilter(&counter);
    delete lasting;
}

// A lasting window shown for the first time above a modal window gets a
// handle of its own and no other: the home's widgets stay part of the
// home's window, so a translucent widget laid over them (the assistant's
// character) is still drawn over them.
TEST(ModalOwner, ALastingWindowLeavesItsHomesWidgetsInTheHomesWindow)
{
    guiTestApp();
    QWidget home;
    home.resize(400, 300);
    auto *content = new QWidget(&home);
    auto *overlay = new QWidget(&home);
    overlay->setAttribute(Qt::WA_TranslucentBackground);
    home.show();
    QPointer<QWidget> lasting = new QWidget(&home, Qt::Window);
    whileModal(&home, [&](QDialog &outer) {
        showAboveModal(lasting, &home);
        EXPECT_EQ(standsOver(lasting), &outer);
    });
    EXPECT_FALSE(content->internalWinId());
    EXPECT_FALSE(overlay->internalWinId());
    EXPECT_FALSE(content->testAttribute(Qt::WA_NativeWindow));
    delete lasting;
}

TEST(ModalOwner, AClosedLastingWindowGoesBackHomeHidden)
{
    guiTestApp();
    QWidget home;
    home.show();
    QPointer<QWidget> lasting = new QWidget(&home, Qt::Window);
    whileModal(&home, [&](QDialog &) {
        showAboveModal(lasting, &home);
        lasting->close();
    });
    ASSERT_TRUE(lasting);
    EXPECT_EQ(standsOver(lasting), &home);
    EXPECT_FALSE(lasting->isVisible());
    // Shown again over the next modal window, it stands over that one.
    whileModal(&home, [&](QDialog &modal) {
        showAboveModal(lasting, &home);
        EXPECT_EQ(standsOver(lasting), &modal);
        EXPECT_TRUE(desktopTakesInput(lasting));
    });
    delete lasting;
}

TEST(ModalOwner, AModalWindowDestroyedWhileShownLeavesTheLastingWindow)
{
    guiTestApp();
    QWidget home;
    home.show();
    QPointer<QWidget> lasting = new QWidget(&home, Qt::Window);
    auto *modal = new QDialog(&home);
    modal->setModal(true);
    modal->show();
    showAboveModal(lasting, &home);
    EXPECT_EQ(standsOver(lasting), modal);
    delete modal;
    ASSERT_TRUE(lasting);
    EXPECT_EQ(standsOver(lasting), &home);
    EXPECT_TRUE(lasting->isVisible());
    delete lasting;
}

TEST(ModalOwner, ALastingWindowKeepsItsStateAndComesUpWhenMinimised)
{
    guiTestApp();
    QWidget home;
    home.show();
    QPointer<QWidget> lasting = new QWidget(&home, Qt::Window);
    showAboveModal(lasting, &home);
    lasting->showMaximized();
    whileModal(&home, [&](QDialog &modal) {
        showAboveModal(lasting, &home);
        EXPECT_EQ(standsOver(lasting), &modal);
        EXPECT_TRUE(lasting->isMaximized());
    });
    ASSERT_TRUE(lasting);
    EXPECT_TRUE(lasting->isMaximized());
    lasting->showMinimized();
    showAboveModal(lasting, &home);
    EXPECT_FALSE(lasting->isMinimized());
    EXPECT_TRUE(lasting->isVisible());
    delete lasting;
}

// A lasting window comes up beside the window it is asked for in, covering
// as little of it as it can, and wholly on the screen's free area: where
// the window manager would put it, it could stand mostly off the screen,
// or over the very window the user asked help for. One already shown stays
// where the user has it.
TEST(ModalOwner, ALastingWindowComesUpBesideTheWindowItIsAskedForOnTheScreen)
{
    guiTestApp();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct
    {
        const char *name;
        QRect asking;
        QSize lasting;
        bool besideIt; // room enough to cover none of it
    } cases[] = {
        {"room to its right", QRect(area.topLeft() + QPoint(50, 50), QSize(300, 200)), QSize(300, 250), true},
        {"at the screen's lower right corner",
         QRect(area.bottomRight() - QPoint(320, 220), QSize(300, 200)), QSize(400, 300), true},
        {"filling the screen", area, QSize(300, 200), false},
        {"larger than the screen", QRect(area.topLeft() + QPoint(50, 50), QSize(300, 200)),
         area.size() + QSize(400, 300), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget home;
        home.setGeometry(c.asking);
        home.show();
        QPointer<QWidget> lasting = new QWidget(&home, Qt::Window);
        lasting->resize(c.lasting);
        showAboveModal(lasting, &home);
        const QRect placed = lasting->frameGeometry();
        EXPECT_TRUE(area.contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width() << "x"
                                           << placed.height();
        if (c.besideIt) {
            EXPECT_FALSE(placed.intersects(home.frameGeometry()));
        }
        if (c.asking == area) {
            EXPECT_LE((placed.center() - area.center()).manhattanLength(), 2)
                << "over the middle of a window that fills the screen";
        }
        // Moved by the user once it is up (the window manager has placed
        // it), and asked for again.
        QTest::qWait(1100);
        const QPoint userPlace = area.topLeft() + QPoint(5, 5);
        lasting->move(userPlace);
        showAboveModal(lasting, &home);
        EXPECT_EQ(lasting->pos(), userPlace);
        delete lasting;
    }
}

// Where a lasting window comes up beside the window it is asked for in, on
// a 1920 x 1080 screen with a frame of 1, 24, 1, 1: on a side with room,
// a gap off it and narrowed to the room down to the readable width; with
// no side room enough, at the readable width where it covers the least,
// and off the window's buttons where it still reads there (on a 1280 x 800
// screen); over the middle of a window that fills the screen.
TEST(ModalOwner, ALastingWindowStandsBesideOnTheSideWithRoom)
{
    const QRect area(0, 0, 1920, 1080);
    const QMargins frame(1, 24, 1, 1);
    const QSize preferred(900, 640);
    const QSize readable(480, 374);
    const struct
    {
        const char *name;
        QRect asking; // frame included
        QRect client; // where the window comes up
        QRect buttons = QRect();
        QRect screen = QRect(0, 0, 1920, 1080);
    } cases[] = {
        {"centred, narrowed to the room on its right", QRect(715, 329, 490, 407), QRect(1210, 353, 709, 640)},
        {"at the left edge, whole on its right", QRect(0, 20, 770, 565), QRect(775, 44, 900, 640)},
        {"at the right edge, whole on its left", QRect(1268, 40, 652, 445), QRect(363, 64, 900, 640)},
        {"wide and low: above it", QRect(100, 500, 1800, 560), QRect(101, 24, 900, 471)},
        {"no side with room: the readable width on the side that covers least",
         QRect(400, 100, 1200, 900), QRect(1, 124, 480, 640)},
        {"filling the screen: over its middle", area, QRect(509, 231, 900, 640)},
        {"no side with room, buttons at the foot: to the right, down to just above them",
         QRect(248, 117, 666, 448), QRect(799, 24, 480, 501), QRect(259, 530, 644, 24), QRect(0, 0, 1280, 800)},
        {"no side with room, buttons out of its way: as without them", QRect(400, 100, 1200, 900),
         QRect(1, 124, 480, 640), QRect(1400, 960, 180, 30)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QRect placed = besidePlace(c.asking, c.screen, frame, preferred, readable, c.buttons);
        EXPECT_EQ(placed, c.client) << placed.x() << "," << placed.y() << " " << placed.width() << "x"
                                    << placed.height();
        EXPECT_TRUE(c.screen.contains(placed.marginsAdded(frame)));
        EXPECT_FALSE(placed.marginsAdded(frame).intersects(c.buttons)) << "it covers the buttons";
    }
}

// A window narrowed to stand beside a window with little room comes up at
// its own size again beside one with more; one the user resized keeps the
// user's size.
TEST(ModalOwner, ANarrowedLastingWindowComesUpAtItsOwnSizeWhereThereIsRoom)
{
    guiTestApp();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget home;
    home.setGeometry(QRect(area.center() - QPoint(area.width() / 4, area.height() / 2 - 40),
                           QSize(area.width() / 2, area.height() - 80)));
    home.show();
    QPointer<QWidget> lasting = new QWidget(&home, Qt::Window);
    const QSize own(area.width() / 2, 300);
    lasting->resize(own);
    const QSize readable(area.width() / 8, 100);
    showAboveModal(lasting, &home, readable);
    EXPECT_LT(lasting->width(), own.width());
    EXPECT_GE(lasting->width(), readable.width());
    EXPECT_FALSE(lasting->frameGeometry().intersects(home.frameGeometry()));
    lasting->close();
    home.setGeometry(QRect(area.topLeft() + QPoint(20, 40), QSize(300, 200)));
    showAboveModal(lasting, &home, readable);
    EXPECT_EQ(lasting->size(), own);

    lasting->close();
    home.setGeometry(QRect(area.center() - QPoint(area.width() / 4, area.height() / 2 - 40),
                           QSize(area.width() / 2, area.height() - 80)));
    showAboveModal(lasting, &home, readable);
    const QSize users = lasting->size() - QSize(10, 10);
    lasting->resize(users);
    lasting->close();
    home.setGeometry(QRect(area.topLeft() + QPoint(20, 40), QSize(300, 200)));
    showAboveModal(lasting, &home, readable);
    EXPECT_EQ(lasting->size(), users);
    delete lasting;
}
