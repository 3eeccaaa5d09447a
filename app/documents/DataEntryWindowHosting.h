#pragma once

// What every data-entry window does with the control it hosts: the control
// sits in the window's top left corner at its own fixed size, and Enter
// belongs to the control's fields (it moves on), so no button of the control
// may become the dialog's default and turn Enter into a click.

class QDialog;
class QWidget;

namespace dataEntryWindow {

// Lays the control into the window with the given margin (pixels) on every
// side and takes the default-button role from each of its buttons.
void hostControl(QDialog &window, QWidget &control, int margin);

// Takes the focus away from a field inside the window, so that no focus
// handler of the control runs while the window is being destroyed.
void releaseFocus(QWidget &window);

} // namespace dataEntryWindow
