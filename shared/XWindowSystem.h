#pragma once

// The few questions the program puts to the X server and its window
// manager itself, where Qt has no call for them (a window's frame, who it
// stands over, a request to bring it to the front).

#include <xcb/xcb.h>

class QWidget;

// The program's connection to the X server; null off the X platform (the
// offscreen platform answers for X as well, with no server behind it).
xcb_connection_t *programXConnection();

// The atom of that name, made when missing; XCB_ATOM_NONE when the server
// does not answer.
xcb_atom_t atomNamed(xcb_connection_t *c, const char *name);

// Whether the window manager says it takes the hint or request (an atom
// of its _NET_SUPPORTED list); false with no window manager running.
bool windowManagerSupports(xcb_connection_t *c, xcb_atom_t atom);

// Whether the window manager may give the top-level window the keyboard:
// as it shows, when the window that had the keyboard closes and it looks
// for the next one, and on a click. A window it may not give it to keeps
// its buttons for the mouse. Two things tell it: the window's input hint
// (Qt::WindowDoesNotAcceptFocus) and the WM_TAKE_FOCUS protocol, which Qt
// offers for every window. The hint alone is not enough: openbox then
// still counts the window among those it may focus, offers it the focus
// through the protocol, Qt takes none for a window that does not accept
// it, and the keyboard goes nowhere. Off the X platform only Qt's flag is
// set. The window's native window is made when it has none yet.
void letWindowManagerFocus(QWidget &window, bool may);
