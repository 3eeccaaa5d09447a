#pragma once

// The look the small judgement dialogs share (the analysis page's value
// dialogs, the report's answer dialog, the check list's): edit, combo and
// list boxes white with blue text, every other control and the window in
// the button face with black text, and an edit box that selects its whole
// text whenever it gets the focus, so that typing replaces the value.

class QLineEdit;
class QWidget;

namespace mdlDialogLook {

// Colours the dialog and every child control as above. Controls added later
// are not coloured.
void ApplyDialogColours(QWidget *dialog);

// From now on the whole text of the box is selected each time it gets the
// focus (by Tab, by a click or by the program). With blnHighlight the box
// turns light yellow while it has the focus and white again when it loses
// it.
void SelectAllOnFocus(QLineEdit *textBox, bool blnHighlight = false);

} // namespace mdlDialogLook
