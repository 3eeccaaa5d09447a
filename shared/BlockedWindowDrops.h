#pragma once

// Files dropped on a window of the program that a modal window blocks, on
// the X desktop. Qt answers the desktop's drop protocol (XDND) for such a
// window with a refusal, before anything of it reaches the program: a
// file dropped on the main window while the price window is up would be
// refused, and nothing would say so. For the windows Qt refuses drops on
// (blocked()), this answers the protocol itself: it accepts a drag that
// offers a list of files ("text/uri-list") as every window takes a file
// (FileDrops::takenAs: a copy, else a link, never a move), asks the source
// for the list at the drop, tells the source the drop is done, and hands
// the files to take once the event loop comes round (never inside the X
// event). The windows Qt takes drops on are left to Qt.

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>

#include <xcb/xcb.h>

class QWidget;

class BlockedWindowDrops : public QObject, public QAbstractNativeEventFilter
{
public:
    using Take = std::function<void(const QList<QUrl> &files)>;
    // Null off the X platform (the offscreen platform has no drops from
    // outside).
    static std::unique_ptr<BlockedWindowDrops> onX(Take take);
    ~BlockedWindowDrops() override;

    // Whether Qt refuses drops on the top-level window now: a modal window
    // is up that is neither the window nor one of its own.
    static bool blocked(const QWidget *window);

    // The files of a "text/uri-list" (lines, "#" comments, CR LF or LF).
    //   "file:///tmp/a.csv\r\n# x\r\nfile:///b%20c.txt\r\n" -> /tmp/a.csv, /b c.txt
    static QList<QUrl> uriList(const QByteArray &list);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    BlockedWindowDrops(xcb_connection_t *connection, Take take);

    // A drag over a blocked window of ours, from its entry to its end.
    struct Drag {
        xcb_window_t target = XCB_WINDOW_NONE;
        xcb_window_t source = XCB_WINDOW_NONE;
        unsigned version = 0;
        bool offersFiles = false;
        Qt::DropActions listed; // the source's list of actions
        xcb_atom_t action = XCB_ATOM_NONE; // as the drop is taken; none: refused
        bool dropped = false; // the list was asked for
    };

    bool clientMessage(const xcb_client_message_event_t &message);
    bool selectionNotify(const xcb_selection_notify_event_t &notify);
    bool offersFiles(const xcb_client_message_event_t &entry);
    Qt::DropActions actionOf(xcb_atom_t action) const;
    Qt::DropActions listedActions(xcb_window_t source);
    void send(xcb_window_t to, xcb_atom_t type, uint32_t d0, uint32_t d1, uint32_t d2 = 0, uint32_t d3 = 0,
              uint32_t d4 = 0);
    void finish(bool accepted);

    xcb_connection_t *m_connection;
    Take m_take;
    Drag m_drag;
    struct Atoms {
        xcb_atom_t enter, position, status, leave, drop, finished, selection, typeList, copy, move, link, actionList,
            uriList, property;
    } m_atoms{};
};
