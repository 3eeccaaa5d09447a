#pragma once

// What a window asks of the window manager for its frame, and what the
// window manager then lets the user do with it, read on the X server of
// run-on-desktop.sh: the window's Motif hints (_MOTIF_WM_HINTS, the buttons
// and functions the window asks for), its size hints (WM_NORMAL_HINTS: a
// window whose least and greatest sizes are one cannot be resized) and the
// actions the window manager allows (_NET_WM_ALLOWED_ACTIONS).
//
// Link the program with xcb.

#include "DesktopChecks.h"

#include <QStringList>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

struct DesktopFrameHints
{
    bool known = false;
    // The Motif hints; hasFunctions/hasDecorations tell which parts the
    // window set (a part not set leaves the window manager its default).
    bool hasFunctions = false;
    bool hasDecorations = false;
    quint32 functions = 0;
    quint32 decorations = 0;
    // The size hints: the least and the greatest size are one.
    bool fixedSize = false;
    // The window manager's allowed actions, without "_NET_WM_ACTION_":
    // "MOVE", "RESIZE", "MINIMIZE", "MAXIMIZE_HORZ", "CLOSE"...
    QStringList allowed;

    // Motif function and decoration bits.
    static constexpr quint32 FunctionAll = 1, FunctionResize = 2, FunctionMove = 4, FunctionMinimize = 8,
                             FunctionMaximize = 16, FunctionClose = 32;
    static constexpr quint32 DecorationAll = 1, DecorationMenu = 16, DecorationMinimize = 32,
                             DecorationMaximize = 64;

    // What the window asks for. A function is asked for when the hints
    // name it or leave the functions to the window manager; a button when
    // the hints name it (decorations left to the window manager follow the
    // functions: no button for a function the window does not have).
    bool asksFunction(quint32 bit) const
    {
        return !hasFunctions || (functions & FunctionAll) || (functions & bit);
    }
    bool asksDecoration(quint32 bit) const
    {
        return hasDecorations && ((decorations & DecorationAll) || (decorations & bit));
    }
    bool allows(const char *action) const { return allowed.contains(QString::fromLatin1(action)); }
};

namespace frameChecks {

inline xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, quint16(std::strlen(name)), name), nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t a = reply->atom;
    std::free(reply);
    return a;
}

inline std::vector<quint32> property(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name)
{
    std::vector<quint32> values;
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
    if (!reply)
        return values;
    if (reply->format == 32) {
        const auto *data = static_cast<const quint32 *>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

inline QString atomName(xcb_connection_t *c, xcb_atom_t a)
{
    xcb_get_atom_name_reply_t *reply = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, a), nullptr);
    if (!reply)
        return QString();
    const QString name = QString::fromLatin1(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
    std::free(reply);
    return name;
}

} // namespace frameChecks

// The hints of a shown top-level window; known is false off the real
// desktop or before the window is made.
inline DesktopFrameHints desktopFrameHints(const QWidget *window)
{
    DesktopFrameHints hints;
    xcb_connection_t *c = desktopConnection();
    if (!c || !window || !window->isWindow() || !window->windowHandle())
        return hints;
    const xcb_window_t id = xcb_window_t(window->winId());
    hints.known = true;

    const std::vector<quint32> motif = frameChecks::property(c, id, frameChecks::atom(c, "_MOTIF_WM_HINTS"));
    if (motif.size() >= 3) {
        hints.hasFunctions = motif[0] & 1;
        hints.hasDecorations = motif[0] & 2;
        hints.functions = motif[1];
        hints.decorations = motif[2];
    }
    // WM_SIZE_HINTS: flags, four unused, least width and height, greatest
    // width and height; PMinSize 16, PMaxSize 32.
    const std::vector<quint32> size = frameChecks::property(c, id, XCB_ATOM_WM_NORMAL_HINTS);
    if (size.size() >= 9 && (size[0] & 16) && (size[0] & 32))
        hints.fixedSize = size[5] == size[7] && size[6] == size[8];

    const QString prefix = QStringLiteral("_NET_WM_ACTION_");
    for (const quint32 a :
         frameChecks::property(c, id, frameChecks::atom(c, "_NET_WM_ALLOWED_ACTIONS"))) {
        QString name = frameChecks::atomName(c, a);
        if (name.startsWith(prefix))
            name = name.mid(prefix.size());
        hints.allowed << name;
    }
    return hints;
}
