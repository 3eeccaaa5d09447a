/*
 * Runs as a filter on X events ahead of Qt: returning true keeps an event from Qt, false passes it
 * on. An enter message on a blocked window starts a drag in m_drag, position messages settle its
 * action, and a drop asks the source to convert its list. The answer comes back as a selection
 * event, whose handler reads the list, tells the source the outcome and queues the files for
 * m_take. Later messages are matched to m_drag, which a leave, a finish or a new enter resets.
 */
#include "BlockedWindowDrops.h"

#include "FileDrops.h"
#include "XWindowSystem.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace {

// The protocol's own version this side speaks (the desktop's file managers
// speak 5).
constexpr unsigned kVersion = 5;
// A list longer than this (a quarter of a megabyte of addresses) comes in
// parts, which no single file drop needs.
constexpr uint32_t kLongestListLongs = 65536;

// Compares internalWinId, which, unlike winId, does not create a native window for a widget that
// has none. An id of no top-level window gives null, which blocked() answers with false, leaving
// the drag to Qt.
QWidget *windowOf(xcb_window_t id)
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->internalWinId() == WId(id))
            return window;
    return nullptr;
}

} // namespace

std::unique_ptr<BlockedWindowDrops> BlockedWindowDrops::onX(Take take)
{
    xcb_connection_t *connection = programXConnection();
    if (!connection)
        return nullptr;
    return std::unique_ptr<BlockedWindowDrops>(new BlockedWindowDrops(connection, std::move(take)));
}

BlockedWindowDrops::BlockedWindowDrops(xcb_connection_t *connection, Take take)
    : m_connection(connection), m_take(std::move(take))
{
    m_atoms.enter = atomNamed(connection, "XdndEnter");
    m_atoms.position = atomNamed(connection, "XdndPosition");
    m_atoms.status = atomNamed(connection, "XdndStatus");
    m_atoms.leave = atomNamed(connection, "XdndLeave");
    m_atoms.drop = atomNamed(connection, "XdndDrop");
    m_atoms.finished = atomNamed(connection, "XdndFinished");
    m_atoms.selection = atomNamed(connection, "XdndSelection");
    m_atoms.typeList = atomNamed(connection, "XdndTypeList");
    m_atoms.copy = atomNamed(connection, "XdndActionCopy");
    m_atoms.move = atomNamed(connection, "XdndActionMove");
    m_atoms.link = atomNamed(connection, "XdndActionLink");
    m_atoms.actionList = atomNamed(connection, "XdndActionList");
    m_atoms.uriList = atomNamed(connection, "text/uri-list");
    m_atoms.property = atomNamed(connection, "TESSEL_DROPPED_FILES");
    // Installed after the atoms are set, as the filter compares each message with them.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

BlockedWindowDrops::~BlockedWindowDrops()
{
    // The application may be gone before this object, and then there is no filter list to leave.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool BlockedWindowDrops::blocked(const QWidget *window)
{
    const QWidget *modal = QApplication::activeModalWidget();
    if (!window || !modal)
        return false;
    // A window of the modal window's own (opened from it) is not blocked.
    for (const QWidget *w = window; w; w = w->parentWidget())
        if (w == modal)
            return false;
    return true;
}

QList<QUrl> BlockedWindowDrops::uriList(const QByteArray &list)
{
    QList<QUrl> files;
    for (QByteArray line : list.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QUrl url = QUrl::fromEncoded(line);
        if (url.isValid())
            files << url;
    }
    return files;
}

bool BlockedWindowDrops::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks an event another client sent with SendEvent, as drag messages are: 161 &
    // 0x7f gives 33, XCB_CLIENT_MESSAGE.
    switch (event->response_type & 0x7f) {
    case XCB_CLIENT_MESSAGE:
        return clientMessage(*reinterpret_cast<const xcb_client_message_event_t *>(event));
    case XCB_SELECTION_NOTIFY:
        return selectionNotify(*reinterpret_cast<const xcb_selection_notify_event_t *>(event));
    default:
        return false;
    }
}

bool BlockedWindowDrops::offersFiles(const xcb_client_message_event_t &entry)
{
    // Up to three types in the message; more in the source's type list.
    if (!(entry.data.data32[1] & 1)) {
        for (int i = 2; i < 5; ++i)
            if (entry.data.data32[i] == m_atoms.uriList)
                return true;
        return false;
    }
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, entry.data.data32[0], m_atoms.typeList, XCB_ATOM_ATOM, 0, 1024), nullptr);
    bool found = false;
    if (reply && reply->format == 32) {
        const auto *types = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        // The length is in bytes and an atom takes four, so 12 bytes are three types.
        const int count = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i < count && !found; ++i)
            found = types[i] == m_atoms.uriList;
    }
    std::free(reply);
    return found;
}

Qt::DropActions BlockedWindowDrops::actionOf(xcb_atom_t action) const
{
    if (action == m_atoms.copy)
        return Qt::CopyAction;
    if (action == m_atoms.move)
        return Qt::MoveAction;
    if (action == m_atoms.link)
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}

// Read once, at the enter, and kept in m_drag.listed. A source without the list gives a reply of
// format 0 and so no actions, which leaves the action named in each position message to decide.
Qt::DropActions BlockedWindowDrops::listedActions(xcb_window_t source)
{
    Qt::DropActions listed;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, source, m_atoms.actionList, XCB_ATOM_ATOM, 0, 64), nullptr);
    if (reply && reply->format == 32) {
        const auto *actions = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i < count; ++i)
            listed |= actionOf(actions[i]);
    }
    std::free(reply);
    return listed;
}

void BlockedWindowDrops::send(xcb_window_t to, xcb_atom_t type, uint32_t d0, uint32_t d1, uint32_t d2,
                              uint32_t d3, uint32_t d4)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = to;
    message.type = type;
    message.data.data32[0] = d0;
    message.data.data32[1] = d1;
    message.data.data32[2] = d2;
    message.data.data32[3] = d3;
    message.data.data32[4] = d4;
    xcb_send_event(m_connection, 0, to, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
    // xcb keeps requests in a buffer; without the flush the source could wait for an answer not
    // yet sent.
    xcb_flush(m_connection);
}

void BlockedWindowDrops::finish(bool accepted)
{
    // Version 5 tells whether the drop was taken, and as what.
    send(m_drag.source, m_atoms.finished, m_drag.target, accepted ? 1 : 0,
         accepted && m_drag.version >= 5 ? m_drag.action : uint32_t(XCB_ATOM_NONE));
    // Cleared after the send, which still reads source, target and action from it.
    m_drag = Drag();
}

bool BlockedWindowDrops::clientMessage(const xcb_client_message_event_t &message)
{
    const xcb_atom_t type = message.type;
    if (message.format != 32
        || (type != m_atoms.enter && type != m_atoms.position && type != m_atoms.leave && type != m_atoms.drop))
        return false;
    const xcb_window_t source = message.data.data32[0];
    if (type == m_atoms.enter) {
        // Judged at the enter alone: a drag begun here stays here to its end, even if the modal
        // window closes meanwhile.
        if (!blocked(windowOf(message.window)))
            return false; // Qt's
        m_drag = Drag();
        m_drag.target = message.window;
        m_drag.source = source;
        // The top byte is the source's version, and the lower of the two sides counts: 0x05000001
        // gives 5, and a source of version 6 is also spoken to as 5.
        m_drag.version = qMin(kVersion, unsigned(message.data.data32[1] >> 24));
        m_drag.offersFiles = offersFiles(message);
        m_drag.listed = listedActions(source);
        return true;
    }
    // The rest of a drag this side took at its entry; any other is Qt's.
    if (message.window != m_drag.target || source != m_drag.source || m_drag.target == XCB_WINDOW_NONE)
        return false;
    if (type == m_atoms.position) {
        // Taken as every window takes a dropped file (a copy, else a link,
        // never a move), wherever it moves over the window (bit 1: the
        // source keeps telling where it is). Before version 2 a drag
        // offers a copy alone, and names no action.
        const Qt::DropActions offered =
            m_drag.version < 2 ? Qt::DropActions(Qt::CopyAction) : m_drag.listed | actionOf(message.data.data32[4]);
        // With copy and move listed and a move asked for, offered holds both and takenAs picks the
        // copy. Without a file list the drag is refused whatever it offers.
        const Qt::DropAction taken = m_drag.offersFiles ? FileDrops::takenAs(offered) : Qt::IgnoreAction;
        m_drag.action = taken == Qt::CopyAction   ? m_atoms.copy
                        : taken == Qt::LinkAction ? m_atoms.link
                                                  : uint32_t(XCB_ATOM_NONE);
        const bool accepted = m_drag.action != XCB_ATOM_NONE;
        // 3 is bit 0 (the drop would be taken) plus bit 1; 2 is bit 1 alone. The zeros are an
        // empty rectangle, so there is no area in which the source may stay silent.
        send(source, m_atoms.status, m_drag.target, accepted ? 3 : 2, 0, 0, m_drag.action);
    } else if (type == m_atoms.leave) {
        m_drag = Drag();
    } else if (type == m_atoms.drop) {
        // Without an accepted position there is no action to take the drop with, yet the source
        // still gets its finished message, as it waits for one.
        if (m_drag.action == XCB_ATOM_NONE || m_drag.dropped) {
            finish(false);
            return true;
        }
        m_drag.dropped = true;
        // The source puts the list on our window and says so.
        xcb_convert_selection(m_connection, m_drag.target, m_atoms.selection, m_atoms.uriList, m_atoms.property,
                              message.data.data32[2]);
        xcb_flush(m_connection);
    }
    return true;
}

bool BlockedWindowDrops::selectionNotify(const xcb_selection_notify_event_t &notify)
{
    // Other selection events, such as the clipboard's, go on to Qt.
    if (!m_drag.dropped || notify.requestor != m_drag.target || notify.selection != m_atoms.selection)
        return false;
    QList<QUrl> files;
    if (notify.property != XCB_ATOM_NONE) {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 1, m_drag.target, notify.property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                             kLongestListLongs),
            nullptr);
        // A list is bytes, format 8. A transfer in parts announces itself with format 32, so its
        // size is not misread as addresses.
        if (reply && reply->format == 8)
            files = uriList(QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                                       xcb_get_property_value_length(reply)));
        std::free(reply);
    }
    // Sent before the files are handled, so the source does not wait while take runs. The timer's
    // lambda holds its own copy of files and is dropped if this object is destroyed first.
    finish(!files.isEmpty());
    if (!files.isEmpty()) {
        // Taken once the X event is over: take may ask the user something.
        QTimer::singleShot(0, this, [this, files] {
            if (m_take)
                m_take(files);
        });
    }
    return true;
}
