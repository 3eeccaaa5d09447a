/*
 * Translates Qt input into the classic numeric codes and acts on some of them. A key handler turns
 * the Qt key, modifiers or buttons into integers first; a sheet view passes its key through
 * sheetKeyCode and hands the result to scrollSheet. Both use 0 or false to say the key is not
 * theirs. Nothing is stored between calls.
 */
#include "ClassicKeys.h"

#include <QAbstractSlider>

#include <algorithm>

namespace ClassicKeys {

int vbKeyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Backspace: return KeyBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyEnter;
    case Qt::Key_Space: return KeySpace;
    case Qt::Key_End: return KeyEnd;
    case Qt::Key_Home: return KeyHome;
    case Qt::Key_Left: return KeyLeft;
    case Qt::Key_Up: return KeyUp;
    case Qt::Key_Right: return KeyRight;
    case Qt::Key_Down: return KeyDown;
    case Qt::Key_F1: return KeyF1;
    default: break;
    }
    // Qt numbers these keys by their character codes, so Key_A is 65 whether or not Shift is held;
    // case has to come from vbShift.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return qtKey; // same codes
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey;
    return 0;
}

int vbShift(Qt::KeyboardModifiers modifiers)
{
    // Each modifier owns one bit, so Shift with Alt gives 1 | 4 = 5.
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= 1;
    if (modifiers & Qt::ControlModifier)
        shift |= 2;
    if (modifiers & Qt::AltModifier)
        shift |= 4;
    return shift;
}

int vbButton(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
           | (buttons & Qt::MiddleButton ? 4 : 0);
}

int sheetKeyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_F1: return KeyF1;
    case Qt::Key_Down: return KeyDown;
    case Qt::Key_Up: return KeyUp;
    case Qt::Key_Home: return KeyHome;
    case Qt::Key_End: return KeyEnd;
    default: return 0;
    }
}

bool scrollSheet(QAbstractSlider &bar, int keyCode)
{
    switch (keyCode) {
    // The step is clamped: at 95 of 100 with a step of 10 the bar goes to 100. True means the key
    // was recognised, even when the bar was already at its end.
    case KeyDown: bar.setValue(std::min(bar.maximum(), bar.value() + bar.singleStep())); return true;
    case KeyUp: bar.setValue(std::max(bar.minimum(), bar.value() - bar.singleStep())); return true;
    case KeyHome: bar.setValue(bar.minimum()); return true;
    case KeyEnd: bar.setValue(bar.maximum()); return true;
    default: return false;
    }
}

} // namespace ClassicKeys
