#pragma once

// The classic key codes and shift states the data-entry controls speak in
// their key handlers: 8 Backspace, 13 Enter, 32 space, 35 End, 36 Home, 37
// Left, 38 Up, 39 Right, 40 Down, 112 F1, and a character's code for a typed
// character. Shift states: 0 none, 1 Shift, 2 Ctrl, 4 Alt (added together).

#include <QtCore/qnamespace.h>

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

} // namespace ClassicKeys
