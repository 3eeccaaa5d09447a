#pragma once

// Brings a window of the program to the front when the user asks for it
// from outside the program (a second start of the program, which hands a
// file over or asks to see the running copy): un-minimised into the state
// it had before (a maximised window comes back maximised, at its place and
// size), raised above every other window and given the focus. A modal
// window of the program that is up stays in front of it and takes the
// focus, as it would after a click on the window.
//
// A window manager keeps the focus from a program that asks for it while
// the user works in another one (openbox does), so on the X desktop the
// window manager is asked as a pager or task bar asks it, for the user:
// the request comes from the user's own act of starting the program again.

class QWidget;

void bringToFront(QWidget *window);
