#pragma once

// Where the windows a user sees stand: each shown window with a title bar
// lies wholly on the free area of its screen, so that its title bar and
// its buttons are in reach. On a real desktop (the test programs of
// tessel_add_desktop_test) the frame is the window manager's, read from the
// X server: the client window's place on the root window and the frame
// extents the window manager publishes (_NET_FRAME_EXTENTS). Elsewhere it
// is the frame Qt knows (none on the offscreen platform).
//
// A program that includes this links xcb, as for DesktopChecks.h.

#include "DesktopChecks.h"

#include <QApplication>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <functional>

inline xcb_atom_t desktopAtom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, quint16(std::strlen(name)), name), nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// The window's box on the screen with the frame the window manager drew
// round it, title bar included; Qt's frame geometry where not on a real
// desktop, or while the window manager has not framed the window.
inline QRect desktopFrameGeometry(const QWidget *window)
{
    xcb_connection_t *c = desktopConnection();
    if (!c || !window || !window->windowHandle())
        return window ? window->frameGeometry() : QRect();
    const xcb_window_t id = xcb_window_t(window->winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_translate_coordinates_reply_t *at =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, root, 0, 0), nullptr);
    xcb_get_geometry_reply_t *size = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    QRect client;
    if (at && size)
        client = QRect(at->dst_x, at->dst_y, size->width, size->height);
    std::free(at);
    std::free(size);
    if (client.isNull())
        return window->frameGeometry();
    const xcb_atom_t extentsAtom = desktopAtom(c, "_NET_FRAME_EXTENTS");
    xcb_get_property_reply_t *extents = xcb_get_property_reply(
        c, xcb_get_property(c, 0, id, extentsAtom, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    QMargins frame;
    if (extents && xcb_get_property_value_length(extents) == 4 * int(sizeof(quint32))) {
        const auto *v = static_cast<const quint32 *>(xcb_get_property_value(extents));
        frame = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3])); // left, right, top, bottom
    }
    std::free(extents);
    return client.marginsAdded(frame);
}

// Whether the window manager has mapped the frame it put round the window
// (the window is viewable): it takes the window into its list, publishes
// the frame's extents and may move frame and window about as it places
// them before that, so that what the server says of the window's place
// until then is not yet where the user will see it.
inline bool desktopViewable(const QWidget *window)
{
    xcb_connection_t *c = desktopConnection();
    if (!c || !window || !window->windowHandle())
        return false;
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, xcb_window_t(window->winId())), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    return viewable;
}

// Whether the window manager has framed the window with a title bar and
// shows it: it publishes the frame's extents once it has framed it, and
// maps the frame once it has placed it. True where not on a real desktop.
inline bool desktopFramed(const QWidget *window)
{
    if (!desktopConnection())
        return true;
    return window && window->isVisible() && desktopFrameGeometry(window).top() < window->geometry().top()
           && desktopStackPosition(window) >= 0 && desktopViewable(window);
}

// Runs act on the next modal window once the window manager has mapped
// and framed it.
inline void whenFramedModalShows(std::function<void(QWidget &)> act)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        timer->stop();
        timer->deleteLater();
        EXPECT_TRUE(waitOnDesktop([modal] { return desktopFramed(modal); }));
        act(*modal);
    });
    timer->start();
}

// Runs act on each of the next count modal windows, one after another, once
// the window manager has framed it, and then cancels it: the windows a
// start opens in turn (the welcome, then the tip of the day).
inline void answerFramedModals(int count, std::function<void(QWidget &)> act)
{
    if (count <= 0)
        return;
    whenFramedModalShows([count, act](QWidget &modal) {
        act(modal);
        answerFramedModals(count - 1, act);
        QTimer::singleShot(0, &modal, [&modal] {
            if (auto *dialog = qobject_cast<QDialog *>(&modal))
                dialog->reject();
            else
                modal.close();
        });
    });
}

// Whether the window manager holds the window maximised both ways
// (_NET_WM_STATE); Qt's own state where not on a real desktop.
inline bool desktopMaximised(const QWidget *window)
{
    xcb_connection_t *c = desktopConnection();
    if (!c || !window || !window->windowHandle())
        return window && window->isMaximized();
    const xcb_atom_t state = desktopAtom(c, "_NET_WM_STATE");
    const xcb_atom_t vertical = desktopAtom(c, "_NET_WM_STATE_MAXIMIZED_VERT");
    const xcb_atom_t horizontal = desktopAtom(c, "_NET_WM_STATE_MAXIMIZED_HORZ");
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, xcb_window_t(window->winId()), state, XCB_ATOM_ATOM, 0, 64), nullptr);
    if (!reply)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
    bool across = false, down = false;
    for (int i = 0; i < count; ++i) {
        across = across || atoms[i] == horizontal;
        down = down || atoms[i] == vertical;
    }
    std::free(reply);
    return across && down;
}

// What is wrong with where a shown window stands: empty when the window,
// frame included, lies wholly on the free area of its screen.
inline QString placementFault(const QWidget *window)
{
    if (!window || !window->isVisible())
        return QString();
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return QString();
    const QRect free = screen->availableGeometry();
    const QRect frame = desktopFrameGeometry(window);
    if (free.contains(frame))
        return QString();
    const auto box = [](const QRect &r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    const QString name = window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                        : window->objectName();
    return QStringLiteral("%1 (\"%2\") stands at %3, not wholly on the screen's free area %4%5")
        .arg(name, window->windowTitle(), box(frame), box(free),
             frame.top() < free.top() ? QStringLiteral(": its title bar is out of reach") : QString());
}

// The faults of every shown window that has a title bar (menus, drop
// lists, tool tips and frameless windows such as the splash have none).
inline QStringList shownWindowPlacementFaults()
{
    QStringList faults;
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (!window->isVisible() || (type != Qt::Window && type != Qt::Dialog)
            || window->windowFlags().testFlag(Qt::FramelessWindowHint))
            continue;
        const QString fault = placementFault(window);
        if (!fault.isEmpty())
            faults << fault;
    }
    return faults;
}
