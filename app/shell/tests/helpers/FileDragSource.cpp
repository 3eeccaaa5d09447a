// A file manager's drag of one file onto a window, as the X drop protocol
// (XDND, version 5) carries it from another program: it enters the window,
// moves over its middle offering a copy, a move or a link and proposing a
// move (as a file manager does within one disk), drops when the window
// accepts, hands over the file's address when asked, and waits for the
// window to say the drop is done. No pointer moves: the messages go to the
// window directly, as a file manager sends them once the pointer is over it.
//
//   FileDragSource WINDOW-ID FILE [move]
// With "move" the drag offers a move alone (no list of actions), as a file
// manager does with Shift held. Prints "accepted ACTION" (copy, move,
// link or other), then "finished 1 ACTION" (taken) or "finished 0 none",
// or "refused" when the window did not accept the drag; ends with 0 once
// the window has answered, 2 when it has not within 10 seconds.
//
// It is written apart from the program's own side of the protocol, with
// nothing of it, so that one mistake cannot pass on both sides.

#include <xcb/xcb.h>

#include <poll.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

xcb_connection_t *c = nullptr;

xcb_atom_t atom(const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

void send(xcb_window_t to, xcb_atom_t type, uint32_t d0, uint32_t d1, uint32_t d2, uint32_t d3, uint32_t d4)
{
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = to;
    m.type = type;
    m.data.data32[0] = d0;
    m.data.data32[1] = d1;
    m.data.data32[2] = d2;
    m.data.data32[3] = d3;
    m.data.data32[4] = d4;
    xcb_send_event(c, 0, to, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&m));
    xcb_flush(c);
}

// The next event, or null once the deadline has passed.
xcb_generic_event_t *nextEvent(std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        if (xcb_generic_event_t *event = xcb_poll_for_event(c))
            return event;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || xcb_connection_has_error(c))
            return nullptr;
        pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
        ::poll(&fd, 1, int(left.count()));
    }
}

// A file's address as a list of addresses holds it.
std::string fileAddress(const char *path)
{
    std::string address = "file://";
    for (const unsigned char ch : std::string(path)) {
        if (std::isalnum(ch) || std::strchr("/-_.~", ch)) {
            address += char(ch);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", ch);
            address += hex;
        }
    }
    return address + "\r\n";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3 && !(argc == 4 && std::strcmp(argv[3], "move") == 0))
        return 64;
    const bool moveAlone = argc == 4;
    const xcb_window_t target = xcb_window_t(std::strtoul(argv[1], nullptr, 0));
    const std::string list = fileAddress(argv[2]);
    c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 3;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t source = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, source, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t enter = atom("XdndEnter"), position = atom("XdndPosition"), status = atom("XdndStatus"),
                     drop = atom("XdndDrop"), finished = atom("XdndFinished"), selection = atom("XdndSelection"),
                     copy = atom("XdndActionCopy"), move = atom("XdndActionMove"), link = atom("XdndActionLink"),
                     actionList = atom("XdndActionList"), uriList = atom("text/uri-list"), leave = atom("XdndLeave");
    const auto actionName = [&](xcb_atom_t action) {
        return action == copy ? "copy" : action == move ? "move" : action == link ? "link"
                                       : action == XCB_ATOM_NONE ? "none" : "other";
    };
    const xcb_atom_t offered[] = {copy, move, link};
    if (!moveAlone)
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, source, actionList, XCB_ATOM_ATOM, 32, 3, offered);
    xcb_set_selection_owner(c, source, selection, XCB_CURRENT_TIME);

    // The middle of the window, on the screen.
    int x = 0, y = 0;
    if (xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, target), nullptr)) {
        if (xcb_translate_coordinates_reply_t *t = xcb_translate_coordinates_reply(
                c, xcb_translate_coordinates(c, target, screen->root, int16_t(g->width / 2), int16_t(g->height / 2)),
                nullptr)) {
            x = t->dst_x;
            y = t->dst_y;
            std::free(t);
        }
        std::free(g);
    }
    send(target, enter, source, 5u << 24, uriList, 0, 0);
    send(target, position, source, 0, uint32_t(x) << 16 | uint32_t(y), XCB_CURRENT_TIME, move);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool dropped = false;
    while (xcb_generic_event_t *event = nextEvent(deadline)) {
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_SELECTION_REQUEST) {
            const auto *request = reinterpret_cast<xcb_selection_request_event_t *>(event);
            xcb_selection_notify_event_t notify{};
            notify.response_type = XCB_SELECTION_NOTIFY;
            notify.time = request->time;
            notify.requestor = request->requestor;
            notify.selection = request->selection;
            notify.target = request->target;
            notify.property = XCB_ATOM_NONE;
            if (request->target == uriList) {
                const xcb_atom_t property = request->property == XCB_ATOM_NONE ? request->target : request->property;
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, property, uriList, 8,
                                    uint32_t(list.size()), list.data());
                notify.property = property;
            }
            xcb_send_event(c, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&notify));
            xcb_flush(c);
        } else if (type == XCB_CLIENT_MESSAGE) {
            const auto *message = reinterpret_cast<xcb_client_message_event_t *>(event);
            if (message->type == status && !dropped) {
                const bool accepted = message->data.data32[1] & 1;
                const uint32_t action = message->data.data32[4];
                if (!accepted) {
                    std::printf("refused\n");
                    send(target, leave, source, 0, 0, 0, 0);
                    std::free(event);
                    return 0;
                }
                std::printf("accepted %s\n", actionName(action));
                dropped = true;
                send(target, drop, source, 0, XCB_CURRENT_TIME, 0, 0);
            } else if (message->type == finished) {
                std::printf("finished %u %s\n", unsigned(message->data.data32[1] & 1),
                            actionName(message->data.data32[2]));
                std::free(event);
                return 0;
            }
        }
        std::free(event);
    }
    std::printf("no answer\n");
    return 2;
}
