#pragma once

// Where a window of the program goes so that it covers none of another
// process's windows: a message that must be read beside windows the user
// has to answer in another program (a second start's message beside the
// running copy's questions), which it must not hide.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

// A window another process shows on the desktop.
struct ShownWindow
{
    quint32 id = 0; // the X window
    QRect box;      // on the screen with its frame, in pixels
};

// The windows of the process (by the process number its windows carry,
// _NET_WM_PID) that the window manager shows, mapped and not minimised,
// the top one first. None off the X platform, without a window manager
// that lists its windows, and for a process number of 0 or less.
QList<ShownWindow> shownWindowsOfProcess(qint64 pid);
// The same, of every process for which whose(pid) holds.
QList<ShownWindow> shownWindowsOfProcesses(const std::function<bool(qint64 pid)> &whose);

// True when the window manager gives the keyboard to no window: it names
// none as active, or one that is no longer shown (it offered the focus to
// a window that took none). False off the X platform and without a window
// manager that names the active window, where it is not known.
bool desktopKeyboardIsNowhere();

// Where a window of the outer size (frame included) goes on the area so
// that it covers as little as it can of the windows (their boxes, the top
// one first): first of all none of the top window, then none of the next,
// and so on down; of the places that do as well, the one nearest near
// (the centre of the window there). The outer box is returned, wholly on
// the area (cut to it when larger). Places tried: beside each window on
// each side (4 pixels off, lined up with either end of the side), the
// area's corners, and near itself.
//   a 400 x 150 window, a 600 x 400 question centred on a 1280 x 800
//   area and a 1280 x 800 main window under it: beside the question (to
//   its right, left, above or below, whichever is nearest near), over the
//   main window, which it cannot miss
//   no windows: near, moved onto the area
QRect placeClearOf(const QSize &outer, const QRect &area, const QList<QRect> &windows, const QPoint &near);

// How much of each window (top first) the outer box covers, in square
// pixels: a place is better than another when it covers less of the first
// window where they differ (as placeClearOf chooses).
QList<qint64> coverOf(const QRect &outer, const QList<QRect> &windows);
