#pragma once

// The frame the desktop draws round a top-level window: its caption and
// borders, in pixels. Windows that are placed where the user left them
// count it, so that the whole window stays on the screen.
//
// And where such a window opens: every window that keeps its place in the
// settings goes through placeWindow, so that whatever the settings hold
// (not a number, negative, zero, far too large, the place of a larger
// screen) the window opens wholly on the screen with its title bar within
// reach, as near the stored place and size as the screen allows.

#include <QMargins>
#include <QRect>

class QPointF;
class QRectF;
class QSize;
class QString;
class QWidget;

// The window's own frame once the desktop has given it one. A window not yet
// shown may not know its frame (a window manager adds it when it maps the
// window): on X the window manager is asked what frame it will give it;
// where it does not say, the frame of standIn, a shown window framed by the
// same desktop (the window's owner), stands in for it. Empty when none of
// them knows one.
QMargins windowFrameMargins(QWidget &window, const QWidget *standIn);

// Where a window's client area goes, all in pixels, from what the window
// kept of its place: stored is its client area as read from the settings,
// and any number in it may be not a number, infinite, negative, zero or
// far beyond the present screen. frame is the desktop's frame round the
// client area, area the free area of the screen the window opens on.
//
// The size is the stored one when the window keeps its size (keepsSize)
// and the stored width and height are numbers above 0 and no less than
// what the window needs to be of use (needs; none when empty), cut to the
// area with the frame round it (1920 x 1050 on a 1280 x 800 screen fills
// the screen); otherwise it is design (stored 0, -50000, NaN, 1e39, and
// 1 x 1 for a window that needs 600 x 200). Neither is ever below minimum,
// and a design that with the frame does not fit the area is cut to it too.
//
// The place is the stored one, moved onto the area by the least move where
// the window, frame included, does not lie wholly on it there (a place
// kept on a larger screen ends at this one's edge, a title bar above the
// area comes down onto it); a window larger than the area keeps its title
// bar and left edge on it. A window never placed (0,0, or a place that is
// not a number) is centred on the area. Without an area (no screen) a
// stored place that is a number is kept.
struct WindowPlacement
{
    QRect client;
    bool storedSize = false; // the stored size was taken, not the design size
};
WindowPlacement placeStoredWindow(const QRectF &stored, bool keepsSize, const QSize &design, const QSize &minimum,
                                  const QMargins &frame, const QRect &area, const QSize &needs = QSize());

// Where the window stands on the screen, with its frame (withFrame) or
// without: as the X server has it once the window manager holds the
// window, Qt's geometry before that and off the X platform. Qt may be
// behind the server for a moment (it takes in the window manager's moves
// as their notices come), so what is placed beside a window, or pulled
// onto the screen, goes by the server.
QRect windowBoxOnScreen(const QWidget &window, bool withFrame);

// The free area of the screen that shows the point (pixels), else of the
// screen of the window's owner, else of the window's own or the primary
// screen; empty without a screen. A point that is not a number shows none.
QRect freeAreaAt(const QPointF &point, const QWidget &window);

// The least width (pixels) of a window's frame for the desktop to show its
// whole title beside the title bar's icon and buttons. The desktop's title
// font is not known to the program: the window's own font made bold stands
// in for it, and each of the bar's four parts (icon, iconify, maximise,
// close) counts as a square a little higher than a line of it.
int frameWidthForTitle(const QWidget &window, const QString &title);

// How a placed window is kept wholly on the free area while it is open:
// once the desktop has framed it (its frame was not known when it was
// placed, or was another than its owner's), and, for windows that grow
// with their content, whenever it grows. A move by the user is left alone.
enum class KeepOnScreen { OnceFramed, AlsoWhenItGrows };

// Gives a top-level window that is not yet shown its place by the rules of
// placeStoredWindow: its least size is its minimum size (or its layout's),
// its frame its own or its owner's (windowFrameMargins), its area the free
// area at the stored place (freeAreaAt). Keeps it there as keep says.
// True when the stored size was taken, false when the window has its
// design size.
bool placeWindow(QWidget &window, const QRectF &stored, bool keepsSize, const QSize &design,
                 KeepOnScreen keep = KeepOnScreen::OnceFramed, const QSize &needs = QSize());
