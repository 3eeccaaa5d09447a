#pragma once

// What every data-entry window does with the control it hosts: the control
// sits in the window's top left corner at its own fixed size, the window is
// never smaller than the size it was designed at, and Enter belongs to the
// control's fields (it moves on), so no button of the control may become the
// dialog's default and turn Enter into a click. The window shows where its
// focus is from the moment it opens, and an Alt+letter that no control of
// it takes types nothing into the field being edited.

#include <QSize>

class QDialog;
class QWidget;

namespace dataEntryWindow {

// Lays the control into the window with the given margin (pixels) on every
// side, takes the default-button role from each of its buttons, has the
// focus frame drawn before the first Tab and drops the unused access keys.
// The window's inside is the control with its margins, and at least
// leastSize (pixels): a control smaller than the design leaves room to its
// right and below, a larger one widens the window.
void hostControl(QDialog &window, QWidget &control, int margin, const QSize &leastSize);

// A length in twips in the window's pixels (at least 1 for a length above 0).
int pixels(const QWidget &window, int twips);

// Takes the focus away from a field inside the window, so that no focus
// handler of the control runs while the window is being destroyed.
void releaseFocus(QWidget &window);

} // namespace dataEntryWindow
