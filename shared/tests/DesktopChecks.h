#pragma once

// What a user sees on a real desktop: the window manager's stacking order
// and the screen's pixels. For the test programs made with
// tessel_add_desktop_test, which run on an X server of their own with a
// window manager (cmake/run-on-desktop.sh); on any other platform these
// answer "not known" (an empty list, a null image) so a test can skip.
//
// Link the program with xcb (target_link_libraries(... xcb)).

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>

// True when the tests run on the X server of run-on-desktop.sh.
inline bool onRealDesktop()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

inline xcb_connection_t *desktopConnection()
{
    if (!onRealDesktop())
        return nullptr;
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The top-level windows the window manager manages, bottom first, as it
// publishes them (_NET_CLIENT_LIST_STACKING on the root window). Empty when
// not known.
inline std::vector<quint32> desktopStackingOrder()
{
    std::vector<quint32> order;
    xcb_connection_t *c = desktopConnection();
    if (!c)
        return order;
    const char name[] = "_NET_CLIENT_LIST_STACKING";
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
    if (!atom)
        return order;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 4096), nullptr);
    std::free(atom);
    if (!reply)
        return order;
    const auto *windows = static_cast<const xcb_window_t *>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_window_t));
    order.assign(windows, windows + count);
    std::free(reply);
    return order;
}

// Where the window stands in the stacking order (0 the bottom), or -1 when
// the window manager does not manage it (hidden, or not a top-level window).
inline int desktopStackPosition(const QWidget *window)
{
    if (!window || !window->isWindow() || !window->windowHandle())
        return -1;
    const std::vector<quint32> order = desktopStackingOrder();
    const quint32 id = quint32(window->winId());
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == id)
            return int(i);
    return -1;
}

// True when `upper` is managed and stands above `lower` in the stacking
// order (or `lower` is not managed at all, being hidden or closed).
inline bool desktopStacksAbove(const QWidget *upper, const QWidget *lower)
{
    const int up = desktopStackPosition(upper);
    if (up < 0)
        return false;
    return up > desktopStackPosition(lower);
}

// Lets the X server and the window manager catch up: the event loop runs
// until `done` holds or `ms` pass. True when it held. The bound is for a
// machine kept busy (the suite runs many X servers, window managers and
// programs side by side): it ends only a wait for what never comes.
template <class Done>
bool waitOnDesktop(Done done, int ms = 15000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QTest::qWait(20);
    }
    return true;
}

// The X window the server sends the keys to now; 0 where not on a real
// desktop.
inline quint32 desktopKeyboardWindow()
{
    xcb_connection_t *c = desktopConnection();
    if (!c)
        return 0;
    xcb_get_input_focus_reply_t *focus = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const quint32 window = focus ? focus->focus : 0;
    std::free(focus);
    return window;
}

// True when the user's keys go to the window: Qt marks it active and, on
// a real desktop, the X server sends it the keys. The window manager hands
// the focus over a while after Qt has marked a window active (after a
// message closes, it holds the focus itself until then): keys pressed
// before that go to the window manager, and are lost.
inline bool keysGoTo(const QWidget *window)
{
    if (!window || QApplication::activeWindow() != window)
        return false;
    return !onRealDesktop() || desktopKeyboardWindow() == quint32(window->winId());
}

// Asks for the keyboard for a window, as the program does when it raises
// one, and waits until the keys go to it (at most ms). Offscreen nothing
// else activates a window, so the test does what a window manager would.
// False when the window never got the keyboard.
inline bool giveKeyboardTo(QWidget *window, int ms = 20000)
{
    if (!window)
        return false;
    window->activateWindow();
    if (!onRealDesktop()) {
        if (!QTest::qWaitForWindowActive(window, 1000))
            QApplication::setActiveWindow(window);
        return QApplication::activeWindow() == window;
    }
    return waitOnDesktop([&] { return keysGoTo(window); }, ms);
}

// The pixels on the screen in the rectangle (global coordinates), as the
// X server composes them; a null image where not on a real desktop.
inline QImage desktopPixels(const QRect &global)
{
    if (!onRealDesktop())
        return QImage();
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QImage();
    return screen->grabWindow(0, global.x(), global.y(), global.width(), global.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// With TESSEL_SCREENSHOT_DIR set, the screen as the user sees it, once the
// windows have painted, saved there under the file name.
inline void saveDesktopScreenshot(const QString &fileName)
{
    const QString folder = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    if (folder.isEmpty() || !QGuiApplication::primaryScreen())
        return;
    QTest::qWait(300);
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + QLatin1Char('/') + fileName);
}
