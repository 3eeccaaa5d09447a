#pragma once

// Windows the program opens while a modal window is up (the welcome window,
// a data-entry window, the preferences...). Qt blocks every window that is
// neither the top modal window nor one of its own, and the window manager
// keeps such a window below the modal one: the user cannot raise it or type
// into it, and it stays behind the main window once the modal window
// closes. A window opened from a modal window therefore belongs to that
// window while it is up.

#include <QMargins>
#include <QRect>
#include <QSize>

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
// A window that comes up (was hidden) is placed by besidePlace beside the
// window it is asked for in, on the free area of that window's screen;
// readable is the least size at which it still serves (its text can be
// read), never below its layout's least. One already shown stays where it
// is. A window narrowed to come up beside a window with little room comes
// up at its own size again where there is more, unless the user has
// resized it meanwhile.
void showAboveModal(QWidget *window, QWidget *home, const QSize &readable = QSize());

// Where a lasting window of a preferred client size comes up beside the
// asking window (its outer box, frame included), all in pixels: area is
// the screen's free area, frame the desktop's frame round the window. The
// client box is returned.
// - On the side that has room for it at least at the readable size:
//   4 pixels off the asking window, narrowed to the room (width right or
//   left, height below or above), never larger than preferred; of the
//   sides with room, the one that leaves it largest, right before left
//   before below before above. It covers none of the asking window.
//     a 490 wide window centred on a 1920 wide screen (715 free on each
//     side), preferred 900, readable 480, no frame: 711 wide, to its right
// - Where no side has room: the readable size, on the side where it
//   covers the least of the asking window, and there off its buttons
//   (buttons, the box of its OK, Cancel, Help...): shortened to end short
//   of them, above or below (narrowed, left or right of them, on a side
//   above or below the window), where it still has its readable size.
//     a 782 x 448 window centred on a 1280 x 800 screen, its buttons along
//     its foot: at the readable width to its right, from the top of the
//     screen down to just above the buttons
// - Where it covers the asking window wholly wherever it goes (that fills
//   the screen): the preferred size over the middle of it.
// Always wholly on the area, cut to it.
QRect besidePlace(const QRect &asking, const QRect &area, const QMargins &frame, const QSize &preferred,
                  const QSize &readable, const QRect &buttons = QRect());

// The box on the screen of a window's own buttons (OK, Cancel, Help, the
// buttons of its foot), those on its pages left out; empty for a window
// with none.
QRect commandButtonsBox(const QWidget &window);

// Whether the window is a lasting window: one shown by showAboveModal (a
// help window, a text window), as against the program's other windows.
bool isLastingWindow(const QWidget *window);
// The window a lasting window belongs to when nothing modal is up (home,
// as showAboveModal was given it); null for none, or for another window.
QWidget *lastingWindowHome(const QWidget *window);
// A lasting window that was up before the asking window came over it is
// placed beside that window as it would come up there (besidePlace, at its
// size and readable size), when the two overlap; left where it is
// otherwise.
void moveBesideIfCovered(QWidget *window, QWidget *asking);

// The window a window stands over and belongs to while it is up (its
// transient parent): the modal window a lasting window was shown above,
// home again once that has closed; null for a window that stands over none.
QWidget *standsOver(const QWidget *window);
