#pragma once

// A window the program opens from a modal window, as the user meets it on a
// real desktop (the test programs of tessel_add_desktop_test): it comes up
// above the modal window, takes the user's keys and clicks there, and is
// still shown in front once the modal window has closed.
//
//   EXPECT_TRUE(opensAboveModal(helpWindow, welcome));   // while it is up
//   ... the welcome window closes ...
//   EXPECT_TRUE(staysInFront(helpWindow, mainWindow));   // afterwards
//
// Both wait (up to ms) for the X server and the window manager to settle,
// and explain a failure by the stacking order they saw. Off a real desktop
// they fail: call them only where onRealDesktop() holds.

#include "DesktopChecks.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace stackingChecks {

// Counts the probes that reach a window and stops them there, so that
// nothing in the window acts on them.
class InputProbe : public QObject
{
public:
    int keys = 0;
    int clicks = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_F35) {
                ++keys;
                return true;
            }
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            ++clicks;
            return true;
        default:
            return false;
        }
    }
};

inline QString describe(const QWidget *w)
{
    if (!w)
        return QStringLiteral("(none)");
    const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                   : w->objectName();
    // Qt's and the X server's word on whether it is shown tell a window the
    // program hid from one the window manager has not taken on.
    QString shown = w->isVisible() ? QStringLiteral("visible") : QStringLiteral("hidden");
    if (xcb_connection_t *c = desktopConnection(); c && w->windowHandle()) {
        xcb_get_window_attributes_reply_t *a =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, xcb_window_t(w->winId())), nullptr);
        if (a) {
            shown += a->map_state == XCB_MAP_STATE_VIEWABLE ? QStringLiteral(", mapped")
                                                             : QStringLiteral(", unmapped");
            std::free(a);
        }
    }
    return QStringLiteral("%1 \"%2\" (%3) at %4 of the stack")
        .arg(name, w->windowTitle(), shown)
        .arg(desktopStackPosition(w));
}

} // namespace stackingChecks

// True when a key and a click made through the window system reach the
// window. Qt drops them before any widget sees them when a modal window
// blocks the window, as it drops the user's. The probes (the key F35, a
// click in the middle) are stopped at the window, so nothing in it acts.
inline bool desktopTakesInput(QWidget *window)
{
    if (!window || !window->isVisible() || !window->windowHandle())
        return false;
    QWindow *handle = window->windowHandle();
    stackingChecks::InputProbe probe;
    handle->installEventFilter(&probe);
    QTest::keyClick(handle, Qt::Key_F35);
    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, QPoint(window->width() / 2, window->height() / 2));
    handle->removeEventFilter(&probe);
    return probe.keys == 2 && probe.clicks == 2;
}

// The window opened from the modal window, while that is still up: shown,
// managed by the window manager above the modal window, the active window
// (what the user types goes there), and taking keys and clicks.
inline ::testing::AssertionResult opensAboveModal(QWidget *opened, QWidget *modal, int ms = 3000)
{
    using stackingChecks::describe;
    if (!opened)
        return ::testing::AssertionFailure() << "nothing opened";
    if (!waitOnDesktop([&] { return opened->isVisible() && desktopStacksAbove(opened, modal); }, ms))
        return ::testing::AssertionFailure() << qPrintable(describe(opened)) << " is not above "
                                             << qPrintable(describe(modal));
    if (!waitOnDesktop([&] { return QApplication::activeWindow() == opened; }, ms))
        return ::testing::AssertionFailure() << qPrintable(describe(opened)) << " is not the active window ("
                                             << qPrintable(describe(QApplication::activeWindow())) << " is)";
    if (!desktopTakesInput(opened))
        return ::testing::AssertionFailure() << qPrintable(describe(opened)) << " takes no input (blocked by "
                                             << qPrintable(describe(QApplication::activeModalWidget())) << ")";
    return ::testing::AssertionSuccess();
}

// The window after the modal window it was opened from has closed: still
// shown, not minimised, managed by the window manager above below (the
// window the modal one stood over, as the main window), and taking keys
// and clicks.
inline ::testing::AssertionResult staysInFront(QWidget *opened, QWidget *below, int ms = 3000)
{
    using stackingChecks::describe;
    if (!opened)
        return ::testing::AssertionFailure() << "the window is gone";
    if (!waitOnDesktop([&] { return opened->isVisible() && !opened->isMinimized()
                                    && desktopStacksAbove(opened, below); }, ms))
        return ::testing::AssertionFailure() << qPrintable(describe(opened)) << " is not shown above "
                                             << qPrintable(describe(below));
    if (!desktopTakesInput(opened))
        return ::testing::AssertionFailure() << qPrintable(describe(opened)) << " takes no input (blocked by "
                                             << qPrintable(describe(QApplication::activeModalWidget())) << ")";
    return ::testing::AssertionSuccess();
}
