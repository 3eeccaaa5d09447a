// Where a window opens from what it kept of its place in the settings:
// whatever the settings hold, the window opens wholly on the screen's free
// area with its title bar in reach, as near the stored place and size as
// the area allows; only a stored size that is no size gives the design.

#include "WindowFrame.h"

#include "GuiTestApp.h"

#include <QDialog>
#include <QLabel>
#include <QGuiApplication>
#include <QRectF>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinite = std::numeric_limits<double>::infinity();

std::string described(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

} // namespace

TEST(WindowPlacement, WhateverIsStoredTheWindowOpensWhollyOnTheFreeArea)
{
    // A 1280 x 800 screen with a panel along its bottom, an openbox-like
    // frame, a window designed at 600 x 400 that cannot be smaller than
    // 100 x 80.
    const QRect area(0, 0, 1280, 770);
    const QMargins frame(4, 27, 4, 4);
    const QSize design(600, 400);
    const QSize minimum(100, 80);
    // The design size centred on the area, frame included.
    const QRect centred(QPoint((1280 - 608) / 2 + 4, (770 - 431) / 2 + 27), design);
    // The whole free area but the frame.
    const QRect whole(4, 27, 1272, 739);
    struct Case
    {
        const char *what;
        QRectF stored;
        bool keepsSize;
        QRect expected;
        bool storedSize;
        QSize needs = QSize(); // what the window needs to be of use
    };
    const Case cases[] = {
        {"a place and size that fit", {100, 100, 700, 500}, true, {100, 100, 700, 500}, true},
        {"a window that keeps only its place", {100, 100, 700, 500}, false, {100, 100, 600, 400}, false},
        // No size at all: the design size, at the stored place.
        {"negative size", {100, 100, -50000, -50000}, true, {100, 100, 600, 400}, false},
        {"zero size", {100, 100, 0, 0}, true, {100, 100, 600, 400}, false},
        {"not a number", {notANumber, notANumber, notANumber, notANumber}, true, centred, false},
        {"infinite", {infinite, infinite, infinite, infinite}, true, centred, false},
        {"-1e39", {-1e39, -1e39, -1e39, -1e39}, true, {4, 27, 600, 400}, false},
        // The user's size, cut to the screen, and the place moved onto it
        // by the least move.
        {"huge size", {100, 100, 5e9, 4e9}, true, whole, true},
        {"1e39", {1e39, 1e39, 1e39, 1e39}, true, whole, true},
        {"smaller than the window can be", {100, 100, 20, 20}, true, {100, 100, 100, 80}, true},
        // Too small for the window to be of use: no size at all.
        {"1 x 1 for a window that needs 200 x 150", {100, 100, 1, 1}, true, {100, 100, 600, 400}, false, {200, 150}},
        {"lower than the window needs", {100, 100, 700, 100}, true, {100, 100, 600, 400}, false, {200, 150}},
        {"as large as the window needs", {100, 100, 200, 150}, true, {100, 100, 200, 150}, true, {200, 150}},
        {"as large as the area, no room for the frame", {4, 27, 1280, 770}, true, whole, true},
        {"wholly off the area", {2000, 300, 700, 500}, true, {576, 266, 700, 500}, true},
        {"far off the area", {-90000, 40000, 700, 500}, true, {4, 266, 700, 500}, true},
        {"partly off the area", {1000, 500, 700, 500}, true, {576, 266, 700, 500}, true},
        {"title bar above the area", {200, 10, 600, 400}, true, {200, 27, 600, 400}, true},
        {"the whole of a 1920 x 1080 screen", {0, 23, 1920, 1057}, true, whole, true},
        {"centred on a 1920 x 1080 screen", {660, 351, 600, 400}, true, {660, 351, 600, 400}, true},
        {"low on a 1920 x 1080 screen", {900, 600, 600, 400}, true, {676, 366, 600, 400}, true},
        {"0,0: never placed", {0, 0, 700, 500}, true, {290, 146, 700, 500}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const WindowPlacement placed =
            placeStoredWindow(c.stored, c.keepsSize, design, minimum, frame, area, c.needs);
        EXPECT_EQ(placed.client, c.expected) << described(placed.client);
        EXPECT_EQ(placed.storedSize, c.storedSize);
        EXPECT_TRUE(area.contains(placed.client.marginsAdded(frame))) << described(placed.client);
    }
}

TEST(WindowPlacement, AWindowLargerThanTheScreenKeepsItsTitleBarOnIt)
{
    const QRect area(0, 24, 1280, 776);
    const QMargins frame(4, 27, 4, 4);
    // A design too large for the screen is cut to it.
    WindowPlacement placed = placeStoredWindow(QRectF(), true, QSize(1500, 900), QSize(100, 80), frame, area);
    EXPECT_EQ(placed.client, QRect(4, 51, 1272, 745));
    // One that cannot shrink that far keeps its top left corner, and with
    // it the title bar, on the area.
    placed = placeStoredWindow(QRectF(300, 300, 0, 0), false, QSize(1500, 900), QSize(1400, 900), frame, area);
    EXPECT_EQ(placed.client, QRect(4, 51, 1400, 900));
}

TEST(WindowPlacement, WithoutAScreenAStoredPlaceThatIsANumberIsKept)
{
    const QSize design(600, 400);
    EXPECT_EQ(placeStoredWindow(QRectF(100, 120, 0, 0), false, design, QSize(), QMargins(), QRect()).client,
              QRect(100, 120, 600, 400));
    EXPECT_EQ(placeStoredWindow(QRectF(notANumber, 1e39, 700, 500), true, design, QSize(), QMargins(), QRect()).client,
              QRect(0, 0, 700, 500));
}

// The window itself: placed on the screen's free area with its design size
// and kept there when it grows past the screen's edge.
TEST(WindowPlacement, AWindowIsPlacedAndKeptOnTheScreen)
{
    guiTestApp();
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(free.topLeft(), QPoint(0, 0));
    QDialog window;
    window.resize(300, 200);
    EXPECT_FALSE(placeWindow(window, QRectF(40, 30, -5, 1e39), true, QSize(320, 240), KeepOnScreen::AlsoWhenItGrows));
    EXPECT_EQ(window.geometry(), QRect(40, 30, 320, 240));
    EXPECT_TRUE(placeWindow(window, QRectF(50, 60, 330, 250), true, QSize(320, 240), KeepOnScreen::AlsoWhenItGrows));
    EXPECT_EQ(window.geometry(), QRect(50, 60, 330, 250));

    window.show();
    window.resize(free.width() - 20, 250);
    QCoreApplication::processEvents();
    EXPECT_TRUE(free.contains(window.frameGeometry())) << described(window.frameGeometry());
    EXPECT_EQ(window.width(), free.width() - 20);
}

// A window that grows between its placing and its showing (its layout
// done at show, a font that came in late) still opens wholly on the free
// area, pulled up by the least move, not left hanging off its bottom edge.
TEST(WindowPlacement, AWindowThatGrowsBeforeItIsShownOpensOnTheScreen)
{
    guiTestApp();
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog window;
    window.resize(300, 200);
    placeWindow(window, QRectF(free.left() + 40, free.bottom() - 220, 0, 0), false, window.size(),
                KeepOnScreen::AlsoWhenItGrows);
    ASSERT_TRUE(free.contains(window.frameGeometry())) << described(window.frameGeometry());
    window.resize(300, 260);

    window.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(free.contains(window.frameGeometry())) << described(window.frameGeometry());
    EXPECT_EQ(window.geometry().x(), free.left() + 40);
    EXPECT_EQ(window.size(), QSize(300, 260));
}

// A window manager that reads the asked place as its frame's corner puts
// a window a title bar lower than asked, off the bottom edge for one asked
// near it; such a move while the window is being shown is undone. A move
// the user makes later, partly off the screen, stays.
TEST(WindowPlacement, AMoveWhileTheWindowIsShownStaysOnTheScreenButTheUsersLaterMoveStands)
{
    guiTestApp();
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog window;
    window.resize(300, 200);
    placeWindow(window, QRectF(free.left() + 40, free.bottom() - 220, 0, 0), false, window.size(),
                KeepOnScreen::AlsoWhenItGrows);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QRect placed = window.geometry();
    window.setGeometry(placed.translated(0, 30));
    QCoreApplication::processEvents();
    EXPECT_TRUE(free.contains(window.frameGeometry())) << described(window.frameGeometry());
    EXPECT_EQ(window.geometry().x(), placed.x());

    QTest::qWait(1100);
    window.setGeometry(placed.translated(0, 30));
    QCoreApplication::processEvents();
    EXPECT_EQ(window.geometry(), placed.translated(0, 30));
}

// Measuring the frame of a window placed before it is shown gives the
// window a handle of its own and nothing else. The owner's widgets stay
// part of the owner's window, so that a translucent widget laid over them
// is drawn over them (as a window of their own they would be painted past
// it, leaving it stale pixels).
TEST(WindowFrame, MeasuringADialogLeavesItsOwnersWidgetsInTheOwnersWindow)
{
    guiTestApp();
    QWidget owner;
    owner.resize(400, 300);
    auto *content = new QLabel(QStringLiteral("content"), &owner);
    auto *overlay = new QWidget(&owner);
    overlay->setAttribute(Qt::WA_TranslucentBackground);
    owner.show();

    QDialog dialog(&owner);
    dialog.resize(200, 100);
    windowFrameMargins(dialog, &owner);

    EXPECT_TRUE(dialog.windowHandle()) << "the dialog has a handle to ask its frame of";
    for (const QWidget *child : {static_cast<const QWidget *>(content), static_cast<const QWidget *>(overlay)}) {
        EXPECT_FALSE(child->testAttribute(Qt::WA_NativeWindow));
        EXPECT_EQ(child->internalWinId(), WId(0));
    }
    // A child the owner gains afterwards is no window of its own either.
    QWidget later(&owner);
    later.show();
    EXPECT_EQ(later.internalWinId(), WId(0));
    EXPECT_FALSE(QCoreApplication::testAttribute(Qt::AA_DontCreateNativeWidgetSiblings))
        << "the program's own setting is left as it was";
}
