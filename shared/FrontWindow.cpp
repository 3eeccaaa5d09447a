#include "FrontWindow.h"

#include "XWindowSystem.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <cstring>

namespace {

// _NET_ACTIVE_WINDOW with the source of a pager (2): the window manager
// un-minimises the window into the state it had (maximised, at its place),
// raises and focuses it, without weighing that against the window the
// user last worked in. False where no window manager takes such requests
// (off the X platform, none running).
bool askWindowManagerToActivate(QWidget *window)
{
    xcb_connection_t *c = programXConnection();
    if (!c || !window->windowHandle())
        return false;
    const xcb_atom_t active = atomNamed(c, "_NET_ACTIVE_WINDOW");
    if (!windowManagerSupports(c, active))
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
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
