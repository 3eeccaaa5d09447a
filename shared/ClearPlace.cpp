/*
 * Asks the X server which windows are shown and computes where a new window hides least of them.
 * The queries read window manager properties from the root window, then the owner, map state and
 * framed box of each listed window, top one first. Those boxes go to placeClearOf as its windows,
 * and their order is their priority there. The placement part is plain geometry and needs no X
 * connection.
 */
#include "ClearPlace.h"

#include "XWindowSystem.h"

#include <QMargins>

#include <cstdlib>
#include <limits>
#include <vector>

namespace {

// The 32-bit values of a window's property; none when it has none.
std::vector<quint32> property32(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name)
{
    std::vector<quint32> values;
    // An atom of none names no property, so the server is not asked.
    if (name == XCB_ATOM_NONE)
        return values;
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr);
    // A property the window does not have comes back with format 0, and a failed request as a null
    // reply; both give an empty list. The length is in bytes, hence the division by 4: 16 bytes
    // are four values.
    if (reply && reply->format == 32) {
        const auto *v = static_cast<const quint32 *>(xcb_get_property_value(reply));
        values.assign(v, v + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

// Viewable means mapped with every ancestor mapped too. A window that vanished since it was listed
// gives a null reply and counts as not shown.
bool viewable(xcb_connection_t *c, xcb_window_t window)
{
    xcb_get_window_attributes_reply_t *reply =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    const bool mapped = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return mapped;
}

// The window's box on the screen with the frame the window manager drew
// round it (_NET_FRAME_EXTENTS: left, right, top, bottom).
QRect outerBox(xcb_connection_t *c, xcb_window_t window, xcb_window_t root, xcb_atom_t extents)
{
    xcb_translate_coordinates_reply_t *at =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr);
    xcb_get_geometry_reply_t *size = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    // Either reply can be null when the window is destroyed between the calls; the empty box then
    // makes the caller drop the window.
    QRect box = at && size ? QRect(at->dst_x, at->dst_y, size->width, size->height) : QRect();
    std::free(at);
    std::free(size);
    const std::vector<quint32> frame = property32(c, window, extents);
    // QMargins takes left, top, right, bottom, while the property holds left, right, top, bottom,
    // so the indices run 0, 2, 1, 3. Extents 1, 1, 30, 1 turn a 400 x 300 box at (100, 100) into
    // 402 x 331 at (99, 70).
    if (!box.isEmpty() && frame.size() == 4)
        box = box.marginsAdded(QMargins(int(frame[0]), int(frame[2]), int(frame[1]), int(frame[3])));
    return box;
}

qint64 overlapOf(const QRect &a, const QRect &b)
{
    const QRect both = a & b;
    // Widened before multiplying, so that the area of large boxes cannot overflow an int.
    return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

// Between the window and the one it stands beside (pixels).
constexpr int kGap = 4;

} // namespace

QList<ShownWindow> shownWindowsOfProcess(qint64 pid)
{
    if (pid <= 0)
        return {};
    return shownWindowsOfProcesses([pid](qint64 owner) { return owner == pid; });
}

QList<ShownWindow> shownWindowsOfProcesses(const std::function<bool(qint64 pid)> &whose)
{
    QList<ShownWindow> shown;
    xcb_connection_t *c = programXConnection();
    if (!c)
        return shown;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // Bottom to top, as the window manager stacks them.
    std::vector<quint32> windows = property32(c, root, atomNamed(c, "_NET_CLIENT_LIST_STACKING"));
    // The fallback list is in mapping order, not stacking order, so the "top first" result then
    // means the most recently mapped first.
    if (windows.empty())
        windows = property32(c, root, atomNamed(c, "_NET_CLIENT_LIST"));
    const xcb_atom_t pidAtom = atomNamed(c, "_NET_WM_PID");
    const xcb_atom_t extents = atomNamed(c, "_NET_FRAME_EXTENTS");
    // Walked backwards, because the property lists the bottom window first.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        const std::vector<quint32> owner = property32(c, *it, pidAtom);
        // The owner is tested before the map state, so the extra round trip to the server is made
        // just for windows whose accepts. A window without a process number is skipped, and whose
        // is never called with 0 or less.
        if (owner.empty() || qint64(owner.front()) <= 0 || !whose(qint64(owner.front())) || !viewable(c, *it))
            continue;
        const QRect box = outerBox(c, *it, root, extents);
        if (!box.isEmpty())
            shown.append({*it, box});
    }
    return shown;
}

bool desktopKeyboardIsNowhere()
{
    xcb_connection_t *c = programXConnection();
    if (!c)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t active = atomNamed(c, "_NET_ACTIVE_WINDOW");
    // Without this test a missing property would read as "no active window" under a window manager
    // that never sets it.
    if (!windowManagerSupports(c, active))
        return false;
    const std::vector<quint32> window = property32(c, root, active);
    return window.empty() || window.front() == XCB_WINDOW_NONE || !viewable(c, window.front());
}

QList<qint64> coverOf(const QRect &outer, const QList<QRect> &windows)
{
    QList<qint64> covered;
    covered.reserve(windows.size());
    for (const QRect &window : windows)
        covered << overlapOf(outer, window);
    return covered;
}

QRect placeClearOf(const QSize &outer, const QRect &area, const QList<QRect> &windows, const QPoint &near)
{
    // Cutting the size to the area also keeps the lower bound of each qBound in onArea from
    // passing its upper one.
    const QSize size = area.isEmpty() ? outer : outer.boundedTo(area.size());
    // A box of the size with its top left corner there, moved onto the
    // area by the least move.
    const auto onArea = [&](QPoint at) {
        // QRect::right() is the last pixel inside, so the + 1 gives the exclusive edge: on an area
        // 1280 wide from 0, a 400 wide box may start at 880 at most. An empty area leaves the box
        // where it was asked for.
        if (!area.isEmpty()) {
            at.setX(qBound(area.left(), at.x(), area.right() + 1 - size.width()));
            at.setY(qBound(area.top(), at.y(), area.bottom() + 1 - size.height()));
        }
        return QRect(at, size);
    };
    QList<QRect> places{onArea(near - QPoint(size.width() / 2, size.height() / 2))};
    for (const QRect &w : windows) {
        // On each side, lined up with either end of that side.
        const int right = w.right() + 1 + kGap, left = w.left() - kGap - size.width();
        const int below = w.bottom() + 1 + kGap, above = w.top() - kGap - size.height();
        // Places pushed back by the area edge may overlap the window again; they stay in the list
        // and the cover comparison ranks them.
        places << onArea(QPoint(right, w.top())) << onArea(QPoint(right, w.bottom() + 1 - size.height()))
               << onArea(QPoint(left, w.top())) << onArea(QPoint(left, w.bottom() + 1 - size.height()))
               << onArea(QPoint(w.left(), below)) << onArea(QPoint(w.right() + 1 - size.width(), below))
               << onArea(QPoint(w.left(), above)) << onArea(QPoint(w.right() + 1 - size.width(), above));
    }
    // The bare corner points are enough: onArea pulls the box back until its own corner meets the
    // area's.
    if (!area.isEmpty()) {
        places << onArea(area.topLeft()) << onArea(QPoint(area.right(), area.top()))
               << onArea(QPoint(area.left(), area.bottom())) << onArea(area.bottomRight());
    }
    // The squared distance orders the places as the true one would, without a root.
    const auto distance = [&near](const QRect &box) {
        const QPoint d = box.center() - near;
        return qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
    };
    QRect best = places.front();
    QList<qint64> bestCover = coverOf(best, windows);
    for (const QRect &place : std::as_const(places)) {
        const QList<qint64> cover = coverOf(place, windows);
        // Lists compare element by element, so the top window decides first. With the 400 x 150
        // window and the centred 600 x 400 question on a 1280 x 800 area, the right side is pushed
        // back to x = 880 and covers 60 x 150 = 9000 of the question, while below covers 0; {0,
        // 60000} beats {9000, 60000}. On a full tie the place tried earlier stays.
        if (cover < bestCover || (cover == bestCover && distance(place) < distance(best))) {
            best = place;
            bestCover = cover;
        }
    }
    return best;
}
