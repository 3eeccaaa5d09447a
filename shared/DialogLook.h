#pragma once

// The look the small judgement dialogs share (the analysis page's value
// dialogs, the report's answer dialog, the check list's): edit, combo and
// list boxes white with blue text, every other control and the window in
// the button face with black text, an edit box that selects its whole
// text whenever it gets the focus, so that typing replaces the value, and a
// window wide enough for the desktop to show its whole title. Beside it the
// keys every dialog of the program shares: a Cancel that no letter
// presses, and Alt+letters that type nothing into a box.

#include <QPalette>
#include <QString>

class QLineEdit;
class QWidget;

namespace mdlDialogLook {

// The program's look, set once as it starts, before its first window: the
// desktop's style, with a focus frame drawn inside a push button while it
// holds the keyboard focus. The desktop's style draws a default button (the
// one Enter presses) with the same highlighted edge whether it has the
// focus or not, and in a dialog every button that takes the focus becomes
// the default one, so without the frame Tab onto a button shows nothing a
// user can tell from the default. As for every other control, the frame
// shows once a key has moved the focus. Calling it again changes nothing;
// without a QApplication it does nothing.
void UseProgramStyle();

// The frames the program's windows are designed with. None has a minimise
// or a maximise button; a fixed one cannot be resized (nor maximised) by
// the user; one without a control box has no close box either and closes
// through its own buttons (Cancel, Escape).
enum class DialogFrame {
    Fixed,             // "fixed dialog": title bar and close box
    FixedNoControlBox, // fixed, title bar only
    Sizable,           // resizable, title bar and close box
    SizableNoControlBox,
};

// Asks the desktop for the frame: the window flags, and for a fixed frame
// a least and greatest size of one, taken from the size the window has
// when it is shown (its layout's or the one it set), before the window
// manager frames it. Call in the window's constructor, before
// KeepTitleWhole.
void SetDialogFrame(QWidget *window, DialogFrame frame);

// Gives a colour role its colour while the control is enabled: the active
// and the inactive group. The disabled group keeps the desktop's greyed
// colours, so that a disabled control still looks disabled whatever
// colours the program gives it (QPalette::setColor(role, colour) would set
// the disabled group too). Every routine that colours controls sets their
// colours through it.
void SetEnabledColour(QPalette &palette, QPalette::ColorRole role, const QColor &colour);

// Colours the dialog and every child control as above. Controls added later
// are not coloured.
void ApplyDialogColours(QWidget *dialog);

// The caption of a Cancel button in the program's windows where the user
// types or chooses, whatever string table or host gives it: its access-key
// mark taken out ("&Cancel" -> "Cancel", "Cance&l" -> "Cancel"; an empty
// caption gives "Cancel"). Cancel throws away what was typed or chosen in
// the window, and no letter held with Alt (meant for another control, or a
// slip) may do that; Escape, where the window takes it, and the mouse still
// cancel. (The date picker, whose Escape ends nothing and which holds no
// typed work, keeps its letter.)
QString CancelCaption(const QString &caption = QString());

// From now on the whole text of the box is selected each time it gets the
// focus (by Tab, by a click or by the program). With blnHighlight the box
// turns light yellow while it has the focus and white again when it loses
// it.
void SelectAllOnFocus(QLineEdit *textBox, bool blnHighlight = false);

// The title of a window that a menu command opens, from the command's
// caption: the access-key marks and the closing "..." of the menu entry
// dropped, which in a caption bar would read as a title cut short.
// "&Explain Your Judgment..." -> "Explain Your Judgment"; "Price" -> "Price".
QString CommandTitle(const QString &caption);

// The width in pixels a caption bar needs to show the title whole: the
// title in the desktop's title font, bold as window managers draw it,
// beside the bar's icon and its three buttons.
int CaptionBarWidth(const QString &title);

// From now on the dialog is at least as wide as its caption bar needs for
// its title, measured again for each new title, and never wider than its
// screen. A dialog of fixed size stays fixed, at its own width or the
// title's, whichever is wider; a shorter title gives its own width back.
void KeepTitleWhole(QWidget *dialog);

} // namespace mdlDialogLook
