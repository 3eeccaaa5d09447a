#pragma once

// Keys and clicks as a user makes them, through the X server of
// run-on-desktop.sh: the server's test extension (XTEST) presses the keys
// and moves and presses the mouse, so the events reach the program the way
// a keyboard's and a mouse's do. A drop list that grabs the keyboard gets
// the keys, the window manager's focus decides which window is typed into,
// and a click lands on whatever lies under the pointer. On any other
// platform nothing is sent and the functions answer false.
//
// Link the program with xcb (target_link_libraries(... xcb)).

#include "DesktopChecks.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPoint>
#include <QString>
#include <QTest>
#include <QVector>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <sys/uio.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

namespace DesktopInput {

// The XTEST request that fakes one input event (its number is 2).
struct FakeInputRequest
{
    uint8_t majorOpcode;
    uint8_t minorOpcode;
    uint16_t length;
    uint8_t type;
    uint8_t detail;
    uint8_t pad0[2];
    uint32_t time;
    xcb_window_t root;
    uint8_t pad1[8];
    int16_t rootX;
    int16_t rootY;
    uint8_t pad2[7];
    uint8_t deviceId;
};
static_assert(sizeof(FakeInputRequest) == 36, "the request is nine words long");

inline xcb_extension_t xtestExtension = {"XTEST", 0};

// The input event kinds of the core protocol that XTEST fakes.
enum : uint8_t { KeyPress = 2, KeyRelease = 3, ButtonPress = 4, ButtonRelease = 5, Motion = 6 };

// True when the X server takes test input (the tests' server does).
inline bool available()
{
    xcb_connection_t *c = desktopConnection();
    const xcb_query_extension_reply_t *ext = c ? xcb_get_extension_data(c, &xtestExtension) : nullptr;
    return ext && ext->present;
}

// Sends one fake event; rootX and rootY only for a move.
inline bool fake(uint8_t type, uint8_t detail, int rootX = 0, int rootY = 0)
{
    if (!available())
        return false;
    xcb_connection_t *c = desktopConnection();
    FakeInputRequest request;
    std::memset(&request, 0, sizeof request);
    request.type = type;
    request.detail = detail;
    request.root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    request.rootX = int16_t(rootX);
    request.rootY = int16_t(rootY);
    static const xcb_protocol_request_t kind = {2, &xtestExtension, 2, 1};
    iovec parts[4];
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    parts[3].iov_base = nullptr;
    parts[3].iov_len = 0;
    xcb_send_request(c, 0, parts + 2, &kind);
    return true;
}

// A mark put into the program's stream of X events behind the events the
// requests sent so far make: a property of a window of its own is changed,
// and the program sees the change only once it has taken in every event
// before it. On a loaded machine the program takes its events in later
// than the server sends them; a wait of fixed length would then read what
// the keys have not done yet.
class EventMark : public QAbstractNativeEventFilter
{
public:
    static EventMark &instance()
    {
        static EventMark mark;
        return mark;
    }

    // Puts a mark behind the events so far and takes events in until the
    // program reaches it (at most timeoutMs); false when it never did.
    bool reach(int timeoutMs = 5000)
    {
        xcb_connection_t *c = desktopConnection();
        if (!c || m_window == XCB_NONE)
            return false;
        const quint64 wanted = ++m_put;
        const char value = 'x';
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 1, &value);
        xcb_flush(c);
        return QTest::qWaitFor([&] { return m_seen >= wanted; }, timeoutMs);
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY
            && reinterpret_cast<const xcb_property_notify_event_t *>(event)->window == m_window)
            ++m_seen;
        return false;
    }

private:
    EventMark()
    {
        xcb_connection_t *c = desktopConnection();
        if (!c)
            return;
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        m_window = xcb_generate_id(c);
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, m_window, screen->root, -10, -10, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    xcb_window_t m_window = XCB_NONE;
    quint64 m_put = 0;
    quint64 m_seen = 0;
};

// Waits until the program has taken in the events of the requests sent so
// far, then lets it act on them for ms more.
inline void settle(int ms = 30)
{
    if (!EventMark::instance().reach()) {
        if (xcb_connection_t *c = desktopConnection())
            std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }
    QTest::qWait(ms);
}

// Key codes by key symbol, column 0 (plain) or 1 (with Shift), read from the
// server's keyboard map once.
struct KeyOnBoard
{
    uint8_t code = 0;
    bool shift = false;
};

inline KeyOnBoard keyFor(uint32_t keysym)
{
    static std::map<uint32_t, KeyOnBoard> table;
    if (table.empty()) {
        xcb_connection_t *c = desktopConnection();
        if (!c)
            return {};
        const xcb_setup_t *setup = xcb_get_setup(c);
        const int first = setup->min_keycode;
        const int count = setup->max_keycode - first + 1;
        xcb_get_keyboard_mapping_reply_t *map =
            xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, uint8_t(first), uint8_t(count)), nullptr);
        if (!map)
            return {};
        const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map);
        const int per = map->keysyms_per_keycode;
        for (int column = 0; column < 2 && column < per; ++column)
            for (int k = 0; k < count; ++k) {
                const uint32_t sym = syms[k * per + column];
                if (sym != 0 && !table.count(sym))
                    table[sym] = {uint8_t(first + k), column == 1};
            }
        std::free(map);
    }
    const auto it = table.find(keysym);
    return it == table.end() ? KeyOnBoard{} : it->second;
}

// The key symbol of a Qt key (the keys the tests press), 0 for one not known.
inline uint32_t keysymOf(Qt::Key key)
{
    switch (key) {
    case Qt::Key_Tab: return 0xff09;
    case Qt::Key_Return: return 0xff0d;
    case Qt::Key_Enter: return 0xff8d;
    case Qt::Key_Escape: return 0xff1b;
    case Qt::Key_Backspace: return 0xff08;
    case Qt::Key_Delete: return 0xffff;
    case Qt::Key_Home: return 0xff50;
    case Qt::Key_End: return 0xff57;
    case Qt::Key_PageUp: return 0xff55;
    case Qt::Key_PageDown: return 0xff56;
    case Qt::Key_Left: return 0xff51;
    case Qt::Key_Up: return 0xff52;
    case Qt::Key_Right: return 0xff53;
    case Qt::Key_Down: return 0xff54;
    case Qt::Key_F1: return 0xffbe;
    case Qt::Key_F4: return 0xffc1;
    case Qt::Key_F12: return 0xffc9;
    default:
        if (key >= 0x20 && key < 0x7f)
            return uint32_t(QChar(key).toLower().unicode());
        return 0;
    }
}

// Sends a key's press and release, Shift held when asked, without waiting
// for the program.
inline bool sendWithShift(KeyOnBoard key, bool shift)
{
    if (key.code == 0)
        return false;
    const KeyOnBoard shiftKey = keyFor(0xffe1); // Shift_L
    if (shift && shiftKey.code == 0)
        return false;
    if (shift)
        fake(KeyPress, shiftKey.code);
    fake(KeyPress, key.code);
    fake(KeyRelease, key.code);
    if (shift)
        fake(KeyRelease, shiftKey.code);
    return true;
}

inline bool pressWithShift(KeyOnBoard key, bool shift)
{
    if (!sendWithShift(key, shift))
        return false;
    settle();
    return true;
}

// Presses and releases a key; Shift held when asked (Shift+Tab goes back),
// Alt too (Alt and a letter: an access key), and Ctrl (Ctrl+S).
inline bool key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QVector<KeyOnBoard> held;
    for (const auto &[modifier, sym] : {std::pair{Qt::ControlModifier, 0xffe3u}, std::pair{Qt::AltModifier, 0xffe9u}}) {
        if (!(modifiers & modifier))
            continue;
        const KeyOnBoard down = keyFor(sym); // Control_L, Alt_L
        if (down.code == 0)
            return false;
        held << down;
    }
    for (const KeyOnBoard &down : std::as_const(held))
        fake(KeyPress, down.code);
    const bool pressed = sendWithShift(keyFor(keysymOf(k)), modifiers & Qt::ShiftModifier);
    // Every key is up before the program takes the press in: a press that
    // opens a modal window (Ctrl+S asking a question) runs that window's
    // event loop inside the wait, where a Ctrl still held would go with
    // every key pressed in it.
    for (const KeyOnBoard &down : std::as_const(held))
        fake(KeyRelease, down.code);
    settle();
    return pressed;
}

// Types the text key by key; a character with no key on the board (none of
// the tests' letters, digits, blanks and signs) makes it false.
inline bool type(const QString &text)
{
    for (const QChar ch : text) {
        const uint32_t sym = ch == QLatin1Char(' ') ? 0x20 : ch.unicode();
        KeyOnBoard k = keyFor(sym);
        if (k.code == 0)
            return false;
        if (!pressWithShift(k, k.shift))
            return false;
    }
    return true;
}

// Moves the pointer to a point of the screen and clicks the left button.
inline bool click(const QPoint &global)
{
    if (!fake(Motion, 0, global.x(), global.y()))
        return false;
    settle(20);
    fake(ButtonPress, 1);
    fake(ButtonRelease, 1);
    settle();
    return true;
}

// Moves the pointer to a point of the screen and turns the wheel there,
// one click of the wheel a notch: down (towards the user, button 5) for a
// positive count, up (button 4) for a negative one.
inline bool wheel(const QPoint &global, int notches)
{
    if (!fake(Motion, 0, global.x(), global.y()))
        return false;
    settle(20);
    const uint8_t button = notches > 0 ? 5 : 4;
    for (int i = 0; i < std::abs(notches); ++i) {
        fake(ButtonPress, button);
        fake(ButtonRelease, button);
    }
    settle();
    return true;
}

// Presses the left button at one point of the screen, moves the pointer to
// another in a few steps, as a hand drags, and lets go there.
inline bool drag(const QPoint &from, const QPoint &to, int steps = 8)
{
    if (!fake(Motion, 0, from.x(), from.y()))
        return false;
    settle(20);
    fake(ButtonPress, 1);
    settle(20);
    for (int i = 1; i <= steps; ++i) {
        const QPoint at = from + (to - from) * i / steps;
        fake(Motion, 0, at.x(), at.y());
        settle(10);
    }
    fake(ButtonRelease, 1);
    settle();
    return true;
}

} // namespace DesktopInput
