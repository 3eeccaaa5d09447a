#pragma once

// The classic key codes and shift states the data-entry controls speak in
// their key handlers: 8 Backspace, 13 Enter, 32 space, 35 End, 36 Home, 37
// Left, 38 Up, 39 Right, 40 Down, 112 F1, and a character's code for a typed
// character. Shift states: 0 none, 1 Shift, 2 Ctrl, 4 Alt (added together).

#include <QtCore/qnamespace.h>

class QAbstractSlider;

namespace ClassicKeys {

inline constexpr int KeyBackspace = 8;
inline constexpr int KeyEnter = 13;
inline constexpr int KeySpace = 32;
inline constexpr int KeyEnd = 35;
inline constexpr int KeyHome = 36;
inline constexpr int KeyLeft = 37;
inline constexpr int KeyUp = 38;
inline constexpr int KeyRight = 39;
inline constexpr int KeyDown = 40;
inline constexpr int KeyF1 = 112;

// Qt key and modifiers as the classic key code and shift state (0 for a
// key without a classic code).
int vbKeyCode(int qtKey);
int vbShift(Qt::KeyboardModifiers modifiers);
// Mouse buttons as the classic button state: 1 left, 2 right, 4 middle
// (added together).
int vbButton(Qt::MouseButtons buttons);

// The keys a scrolled sheet view reads: F1, Down, Up, Home and End as their
// classic codes; 0 for any other key, which the view passes on.
int sheetKeyCode(int qtKey);
// Moves a sheet's scroll bar for a classic key code: Down and Up one step,
// Home and End to either end. False (the bar untouched) for any other code.
bool scrollSheet(QAbstractSlider &bar, int keyCode);

} // namespace ClassicKeys
