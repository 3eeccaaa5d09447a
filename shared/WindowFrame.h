#pragma once

// The frame the desktop draws round a top-level window: its caption and
// borders, in pixels. Windows that are placed where the user left them
// count it, so that the whole window stays on the screen.

#include <QMargins>

class QWidget;

// The window's own frame once the desktop has given it one. A window not yet
// shown may not know its frame (a window manager adds it when it maps the
// window); the frame of standIn, a shown window framed by the same desktop
// (the window's owner), stands in for it then. Empty when neither knows one.
QMargins windowFrameMargins(QWidget &window, const QWidget *standIn);
