#pragma once

// The few questions the program puts to the X server and its window
// manager itself, where Qt has no call for them (a window's frame, who it
// stands over, a request to bring it to the front).

#include <xcb/xcb.h>

// The program's connection to the X server; null off the X platform (the
// offscreen platform answers for X as well, with no server behind it).
xcb_connection_t *programXConnection();

// The atom of that name, made when missing; XCB_ATOM_NONE when the server
// does not answer.
xcb_atom_t atomNamed(xcb_connection_t *c, const char *name);

// Whether the window manager says it takes the hint or request (an atom
// of its _NET_SUPPORTED list); false with no window manager running.
bool windowManagerSupports(xcb_connection_t *c, xcb_atom_t atom);
