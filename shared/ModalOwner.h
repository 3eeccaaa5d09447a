#pragma once

// Windows the program opens while a modal window is up (the welcome window,
// a data-entry window, the preferences...). Qt blocks every window that is
// neither the top modal window nor one of its own, and the window manager
// keeps such a window below the modal one: the user cannot raise it or type
// into it, and it stays behind the main window once the modal window
// closes. A window opened from a modal window therefore belongs to that
// window while it is up.

class QWidget;

// The window a window opened now for owner belongs to: the top modal window
// when one is up and owner is not that window or one of its own; owner
// otherwise (also when owner is null and nothing modal is up).
//   main window, preferences modal      -> the preferences
//   preferences, its list editor modal  -> the list editor
//   main window, nothing modal          -> the main window
QWidget *modalAwareOwner(QWidget *owner);

// Shows a lasting window (one that outlives the call that opens it, as the
// help window) in front, raised and active, and un-minimised. While a
// modal window is up the window becomes that window's own, so it stands
// above it and takes input; when that window closes, the window goes back
// to the next modal window up, or to home, at the same place and size, and
// stays shown in front (a window the user closed meanwhile goes back
// hidden). home is the window it belongs to when nothing modal is up (the
// main window). The window stays the child of home throughout: only the
// window it stands over changes, and the window manager is told of it, so
// that the window stays above a modal window the user clicks into, and
// above the main window while the next modal window is up.
// A window that comes up (was hidden) is placed beside the window it is
// asked for in, covering as little of it as it can, wholly on the free
// area of the screen; one already shown stays where it is.
void showAboveModal(QWidget *window, QWidget *home);

// The window a window stands over and belongs to while it is up (its
// transient parent): the modal window a lasting window was shown above,
// home again once that has closed; null for a window that stands over none.
QWidget *standsOver(const QWidget *window);
