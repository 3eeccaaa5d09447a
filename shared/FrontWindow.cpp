#include "FrontWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t atomOf(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// _NET_ACTIVE_WINDOW with the source of a pager (2): the window manager
// un-minimises the window into the state it had (maximised, at its place),
// raises and focuses it, without weighing that against the window the
// user last worked in. False where no window manager takes such requests
// (off the X platform, none running).
bool askWindowManagerToActivate(QWidget *window)
{
    // Only on the X platform: the offscreen one answers for X as well, with
    // no server behind it.
    auto *x11 = QGuiApplication::platformName() == QLatin1String("xcb")
                    ? qApp->nativeInterface<QNativeInterface::QX11Application>()
                    : nullptr;
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c || !window->windowHandle())
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t supported = atomOf(c, "_NET_SUPPORTED");
    const xcb_atom_t active = atomOf(c, "_NET_ACTIVE_WINDOW");
    if (supported == XCB_ATOM_NONE || active == XCB_ATOM_NONE)
        return false;
    bool takes = false;
    if (xcb_get_property_reply_t *list = xcb_get_property_reply(
            c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 1024), nullptr)) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(list));
        const int count = xcb_get_property_value_length(list) / int(sizeof(xcb_atom_t));
        for (int i = 0; i < count && !takes; ++i)
            takes = atoms[i] == active;
        std::free(list);
    }
    if (!takes)
        return false;
    xcb_client_message_event_t ask;
    std::memset(&ask, 0, sizeof ask);
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = xcb_window_t(window->winId());
    ask.type = active;
    ask.data.data32[0] = 2; // a pager's request, for the user
    ask.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&ask));
    xcb_flush(c);
    return true;
}

} // namespace

void bringToFront(QWidget *window)
{
    if (!window)
        return;
    window = window->window();
    if (!window->isVisible())
        return;
    // Where the window manager takes the request it restores the window
    // itself: Qt forgets that a minimised window was maximised, and would
    // bring it back at its normal size.
    if (!askWindowManagerToActivate(window)) {
        if (window->isMinimized())
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->raise();
        window->activateWindow();
    }
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->window() != window) {
        QWidget *front = modal->window();
        if (!askWindowManagerToActivate(front)) {
            front->raise();
            front->activateWindow();
        }
    }
}
