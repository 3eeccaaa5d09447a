/*
 * Asks the X server directly over Qt's own xcb connection, and blocks for each reply. The two
 * property readers turn names into atoms through atomNamed first, and give up when an atom comes
 * back as XCB_ATOM_NONE. Changing a window's focus sets the widget's flags, then the native
 * window's, and last rewrites the protocol list on the server.
 */
#include "XWindowSystem.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <cstring>
#include <vector>

xcb_connection_t *programXConnection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atomNamed(xcb_connection_t *c, const char *name)
{
    // The 0 (only_if_exists) makes the server create a missing atom. xcb hands over replies as
    // malloc'd memory, so the caller frees them.
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

bool windowManagerSupports(xcb_connection_t *c, xcb_atom_t atom)
{
    const xcb_atom_t supported = atomNamed(c, "_NET_SUPPORTED");
    if (supported == XCB_ATOM_NONE || atom == XCB_ATOM_NONE)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    bool takes = false;
    // The length counts 32-bit units, so up to 1024 atoms are read. A missing property gives an
    // empty value and the loop never runs.
    if (xcb_get_property_reply_t *list = xcb_get_property_reply(
            c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 1024), nullptr)) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(list));
        const int count = xcb_get_property_value_length(list) / int(sizeof(xcb_atom_t));
        for (int i = 0; i < count && !takes; ++i)
            takes = atoms[i] == atom;
        std::free(list);
    }
    return takes;
}

void letWindowManagerFocus(QWidget &window, bool may)
{
    // The widget's record of its flags follows without making the window
    // anew (setWindowFlags would hide it).
    window.overrideWindowFlags(may ? window.windowFlags() & ~Qt::WindowDoesNotAcceptFocus
                                   : window.windowFlags() | Qt::WindowDoesNotAcceptFocus);
    // winId() comes before windowHandle(), which is null until the native window exists.
    const xcb_window_t id = xcb_window_t(window.winId());
    if (QWindow *handle = window.windowHandle())
        handle->setFlag(Qt::WindowDoesNotAcceptFocus, !may);
    xcb_connection_t *c = programXConnection();
    if (!c)
        return;
    const xcb_atom_t protocols = atomNamed(c, "WM_PROTOCOLS");
    const xcb_atom_t takeFocus = atomNamed(c, "WM_TAKE_FOCUS");
    if (protocols == XCB_ATOM_NONE || takeFocus == XCB_ATOM_NONE)
        return;
    std::vector<xcb_atom_t> kept;
    if (xcb_get_property_reply_t *reply = xcb_get_property_reply(
            c, xcb_get_property(c, 0, id, protocols, XCB_ATOM_ATOM, 0, 64), nullptr)) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        const int count = reply->format == 32 ? xcb_get_property_value_length(reply) / 4 : 0;
        for (int i = 0; i < count; ++i)
            if (atoms[i] != takeFocus)
                kept.push_back(atoms[i]);
        std::free(reply);
    }
    // takeFocus was filtered out above, so repeated calls with may true still leave it listed
    // once.
    if (may)
        kept.push_back(takeFocus);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, protocols, XCB_ATOM_ATOM, 32, uint32_t(kept.size()),
                        kept.data());
    // The change has no reply to wait for, so without the flush it could sit in xcb's buffer.
    xcb_flush(c);
}
