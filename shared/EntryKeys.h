#pragma once

// The key filters of the data-entry fields. Both judge a key by the text
// that stays once the key has replaced the selection, so that typing over
// a selected value is judged as typing into an empty field. Two rules are
// in use:
//   FilterNumericKey (classic key codes, the company data entry): one "."
//   and no "." beside a fraction bar, a "/" only after a number, a "+" only
//   first; a refused "-" takes every minus sign out of the text.
//   FilterEntryKey (characters, the other data entries) refuses a second
//   "." or "/" and a second sign.
// A text pasted in is not filtered: the field checks it when it is left.

#include <QChar>
#include <QString>

#include <functional>

class QKeyEvent;
class QWidget;

namespace EntryKeys {

// ---------------------------------------------------------------------------
// Number fields checked when left

// What the key filter did with one key press.
struct KeyFilterResult
{
    int key = 0;            // the key to insert; 0 refuses it
    QString text;           // the field's text after the filter (before the key)
    bool textChanged = false;
    bool moveToNext = false; // Enter: move on to the next field as Tab does
};

// The key filter of every field, on the text before the key is inserted
// (keys as classic codes, ClassicKeys.h).
// Modes as the fields use them (digits always set):
//   free text        letters set, negatives set (upperCase for the symbol)
//   signed number    letters clear, negatives set
//   unsigned number  letters clear, negatives clear
// Enter: key 0 in a text box (a combo box keeps it) and a move to the next
// field. Backspace and space always pass. In numeric mode, on the text
// that stays beside the selection: digits pass; "." is refused when that
// text holds a "." or a "/" ("1.2.3" cannot be typed); "/" when it is empty,
// holds a "/" or a ".", or ends with "+" or "-" ("12 3/4" is typed as
// digits, blank, digits, "/", digits); "+" unless it is empty; "-" when it
// holds a sign or negatives are clear, and then every "-" is taken out of
// the text, so that a second "-" takes the sign away. Everything else is
// refused.
// Letters only (letters set, digits clear): A-Z of either case. upperCase
// turns the key that passes into its capital.
// selectionStart: where selectedText starts in text (-1: where text first
// holds it).
KeyFilterResult FilterNumericKey(int key, bool digits, bool letters, const QString &text,
                                 const QString &selectedText, bool negatives, bool upperCase,
                                 bool isTextBox = true, qsizetype selectionStart = -1);

// The same on a key press event for a line edit or combo box. Returns true
// when the event was taken (a refused key, with refuseKey's sign; Enter in
// a text box; a changed key inserted by the filter itself; in numeric mode
// a key that types the decimal point, retypeAsDecimalPoint); false lets
// the field handle it.
// Keys with Ctrl or Alt held (shortcuts) and keys that type nothing
// (arrows, Delete, Home) are left to the field. Enter moves the focus to
// the next field in tab order.
bool FilterNumericKey(QKeyEvent *event, bool digits, bool letters, QWidget *control, bool negatives,
                      bool upperCase);

// Installs the key filter on a field for its life: key presses pass the
// filter above with these flags. The filter object is a child of the field.
void installKeyFilter(QWidget *field, bool digits, bool letters, bool negatives, bool upperCase = false);

// ---------------------------------------------------------------------------
// Fields that take one number form while typing

enum class EntryKind { Numeric, Free, UpperCase };

// What the key filter makes of one typed character: the character to insert
// (0 refuses it), or Enter moving to the next field.
struct FilterResult
{
    QChar key;
    bool moveToNext = false;
};
// Numeric: digits pass; "." and "/" only when the text holds neither (or the
// selection holds the one there); "+" and "-" only in a field that takes a
// sign and holds none yet (or the selection does); anything else refused.
// Free: every key. UpperCase: every key, as its capital. Enter (CR) is
// refused and moves on; Backspace and blank always pass.
FilterResult FilterEntryKey(QChar key, EntryKind kind, bool takesSign, const QString &text,
                            const QString &selected);

// ---------------------------------------------------------------------------
// The decimal point, and a refused key, in every box a figure is typed into

// Figures are typed and read with "." as the decimal point, whatever the
// desktop's language. Where the desktop writes numbers with another
// decimal separator (QLocale(): the "," of a German desktop), the key
// that types that separator types the decimal point; so does the keypad's
// decimal key where the keyboard makes it ",". Keys with Ctrl, Alt or
// Meta held are shortcuts, never the point.
//   "," on a German desktop -> true    "," on an English one -> false
//   the keypad's "," anywhere -> true  "." -> false (the point already)
bool typesDecimalPoint(const QKeyEvent &event);

// The character a figure takes for one typed or pasted: the desktop's own
// decimal separator, where it is not ".", is the decimal point.
//   ',' on a German desktop -> '.'   ',' on an English one -> ','
QChar figureCharacter(QChar typed);

// When typesDecimalPoint: the box (the widget the key press went to) is
// sent a press of the "." key in its place, which its key rule and its
// editing take as a typed "." (its length limit, its undo, the edit it
// marks), so the box shows "." as it shows every figure; returns true,
// and the caller takes the event. False, and nothing done, for any other
// key.
bool retypeAsDecimalPoint(QKeyEvent *event, QWidget *box);

// A key the box's rule refused types nothing, and the desktop's beep says
// so, as for an entry refused without a message: no key of a figure is
// dropped without a sign. Returns true (the caller takes the event).
bool refuseKey();

// What refuseKey gives in place of the beep (a test counts it); returns
// the one before. Empty: the beep.
using KeyRefusedSign = std::function<void()>;
KeyRefusedSign setKeyRefusedSign(KeyRefusedSign sign);

// ---------------------------------------------------------------------------
// Access keys that no control of a window takes

// In a window where figures and names are typed, Alt and a letter is an
// access key: it runs the control whose underlined letter it is, and where
// no control has that letter it does nothing. Without this rule the field
// being edited took the letter as typed, as if Alt were not held ("bAcme"
// for an Alt+B; "Nimbus" then Alt+C gave "Nimbusc" once Cancel had lost its
// letter). Installs the rule on within (a window, or the part of one a
// control fills) for its life: a key press with Alt held that no access key
// took, and that would type a character, is dropped, whichever control
// inside within has the focus, those made later included. Alt with Ctrl
// (AltGr on some keyboards) and the keys that type nothing (Alt+Down,
// Alt+Backspace) still reach the control.
void dropUnusedAccessKeys(QWidget &within);

// ---------------------------------------------------------------------------
// F1 and Escape, which the controls act on when the key is released

// Pairs the releases of F1 and Escape with their presses. A control that
// acts on the release watches every key event of itself and its fields; a
// release counts only when its press went to the control too. The Escape
// that closes a question of the control is pressed in the question and
// released over the control's field once the question is gone: that
// release is nobody's, and must not cancel the control's window.
class KeyReleasePairing
{
public:
    // Notes a press of F1 or Escape (other keys and other events pass).
    void watch(const QKeyEvent *event);
    // True when event is the release of F1 or Escape whose press was
    // noted; the press is then forgotten, so one press acts once.
    bool releasedHere(const QKeyEvent *event);

private:
    int m_pressed = 0;
};

} // namespace EntryKeys
