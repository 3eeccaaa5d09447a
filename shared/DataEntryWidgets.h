#pragma once

// The pieces every data-entry control builds its pages from: lengths in
// twips turned into the control's pixels, caption labels and text boxes made
// and placed the same way. Each control keeps its own record of what a field
// is; these only make the widgets.

#include <QString>
#include <Qt>

class QComboBox;
class QFocusEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QObject;
class QWidget;

namespace DataEntryWidgets {

// Pixels for a length in twips at the resolution of scale (96 dots an inch
// when it reports none): 1440 -> 96 at 96 dpi, 15 -> 1, 7 -> 0.
int pixels(const QWidget &scale, int twips);

// Sets the geometry of w from twips measured at the resolution of scale.
void place(const QWidget &scale, QWidget *w, int x, int y, int width, int height);

// A stored text as a widget shows it: the string tables keep a line break
// as a carriage return, which labels and message boxes draw as a blank, so
// each one (alone or before a line feed) becomes the line feed they break
// at. "Tax Rate\r(%)" -> "Tax Rate\n(%)"; "Sales\r\n(Mil.)" -> "Sales\n(Mil.)".
QString shownLines(const QString &stored);
// The other way, for a text of several lines the user typed (the notes):
// every line break, a line feed as a text box gives it, becomes CR LF, the
// break the company keeps and its data files fold into one line.
// "a\nb" -> "a\r\nb"; "a\r\nb" stays; "" stays.
QString storedLines(const QString &shown);

// A caption on page, placed in twips; taller than 300 twips (more than one
// line) it wraps. watcher (may be null) gets its events, so that a press on
// a caption can hide the control's tip.
QLabel *caption(const QWidget &scale, QWidget *page, const QString &name, const QString &text, int x, int y, int w,
                int h, Qt::Alignment align, QObject *watcher);

// A text box on page, placed in twips, holding at most maxLength characters,
// aligned as asked and centred vertically. It has no menu of its own: the
// control's field menu stands in for it. It stays on one line
// (OneLineBox.h).
QLineEdit *textBox(const QWidget &scale, QWidget *page, const QString &name, int x, int y, int w, int h, int maxLength,
                   Qt::Alignment align);

// The colours of an entry field: white with blue text.
void setFieldColours(QWidget *field);

// The text a field shows: a line edit's, an editable combo box's, a
// label's, a plain text box's or a button's caption; "" for anything else.
QString fieldText(const QWidget *field);

// Whether a field holds an edit of the user's: one rule for every
// data-entry control. A field remembers the text the control last showed in
// it; leaving a field that still shows that text stores nothing, so a
// figure the user only passed through is never written back at the
// precision it was shown with (12.345 shown as "12.35" stays 12.345). The
// fields are text boxes, combo boxes (their edit text) and plain text
// boxes; a field never shown counts as showing "".

// Shows a value in the field and remembers it as shown: a load, a refill
// after a recomputation, a figure taken and shown in its format. A plain
// text box remembers the text as it shows it (its line breaks as line
// feeds, a no-break space as a space), so that a visit is no edit.
void setShownText(QWidget *field, const QString &value);
// Remembers value as what the field shows without touching its text (a
// routine of the control's own put the text there, or only the display
// form of the stored value changed).
void rememberShownText(QWidget *field, const QString &value);
// The text last shown.
QString shownText(const QWidget *field);
// Whether the field holds an edit: its text differs from what was shown
// (typed, pasted, cut, keys typed ahead of a busy program), or markEdited
// was called since. A text typed back to what was shown is no edit.
bool isEdited(const QWidget *field);
// Counts the field as edited, whatever it shows, until it is shown again:
// a value an action of the control puts into it (a default chosen from its
// menu) stands for one the user typed.
void markEdited(QWidget *field);
// Whether a name taken from a drop list (QComboBox::activated, with the row
// taken) is an edit: only when it changed what the field shows. An editable
// box takes the row of the name it shows as the focus leaves it, also from
// a list that opened as it was entered and was left on that row: that
// chooses nothing new. A row of -1 is no choice.
bool isChoiceAnEdit(const QComboBox *combo, int row);
// Takes the field's edit: when it holds one, what it shows becomes the
// shown text and the result is true; otherwise false and nothing changes.
bool takeEdit(QWidget *field);
// Shows again what setShownText last put there (an entry refused: nothing
// of it is kept, and the field shows what is stored).
void restoreShownText(QWidget *field);

// Whether a focus change takes the user out of a field or into it. A move
// within the window does (a click, Tab, an access key, the window's first
// activation, the program's own move). Another window taking the keyboard
// for a while (a message, a help window, the window manager's own window
// for a moment) or a pop-up menu over the field does not leave it: what
// was typed in it is neither taken nor refused. The focus coming back from
// another window is no entering either: what the field shows, its
// selection and its caret stay as the user left them. Every data-entry
// field decides by these.
//
// For a focus-out event of the field.
bool focusLeavesField(const QFocusEvent &event);
// For QApplication::focusChanged: the focus went from old to now, which is
// another window's widget (a pop-up's too), or none when another window
// took the keyboard.
bool focusLeavesField(const QWidget *old, const QWidget *now);
// For a focus-in event of the field: false when the focus comes back to it
// from another window that took it from the field.
bool focusEntersField(QWidget *field, const QFocusEvent &event);

// Selects the box's whole text once the event that gave it the focus is
// done (the press of a click would otherwise place the caret and drop the
// selection), so that the first key typed replaces the text. Keys the user
// typed ahead of a busy program and that the box took meanwhile are kept:
// a box whose text has changed since it took the focus stays as it is.
void selectWholeOnceFocused(QLineEdit *box);

// The field of control that has the focus: its window's focus widget, which
// stays known while another window is in front, an editable drop list
// standing for the box inside it. Null when the focus is outside control.
QWidget *focusedField(const QWidget *control);

// A sunken horizontal rule on page from x1 to x2 at y (twips).
QFrame *rule(const QWidget &scale, QWidget *page, int x1, int y, int x2);

} // namespace DataEntryWidgets
