/*
 * Judges key presses in data-entry fields and in the windows that hold them. A press on a filtered
 * field goes through KeyFilter to the event form of FilterNumericKey, which turns it into a key
 * code, lets the form that works on plain strings decide, and then carries the verdict out on the
 * control. FilterEntryKey decides on characters alone and touches no widget. Some steps send a new
 * key press to the same control; it comes back through the same filter and must pass it. The sign
 * for a refused key is one setting shared by the whole program.
 */
#include "EntryKeys.h"

#include "ClassicKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QObject>
#include <QWidget>

namespace EntryKeys {

using namespace ClassicKeys;

namespace {

// Gives the line edit that holds a control's text, or null: a combo box that is not editable has
// none, nor has another kind of widget. Callers test for null before they read or write the text.
QLineEdit *editOf(QWidget *control)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit;
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->lineEdit();
    return nullptr;
}

class KeyFilter : public QObject
{
public:
    KeyFilter(QWidget *field, bool digits, bool letters, bool negatives, bool upperCase)
        : QObject(field), m_digits(digits), m_letters(letters), m_negatives(negatives), m_upperCase(upperCase)
    {
    }

protected:
    // True keeps the press from the field; false lets the field's own key handling run. Key
    // releases and other events pass untouched.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        return FilterNumericKey(static_cast<QKeyEvent *>(event), m_digits, m_letters, widget, m_negatives,
                                m_upperCase);
    }

private:
    bool m_digits;
    bool m_letters;
    bool m_negatives;
    bool m_upperCase;
};

} // namespace

// Works on plain values and changes no field: the caller applies key, text, textChanged and
// moveToNext. The result starts as "the key passes, the text is unchanged". With digits and
// letters both set, or both clear, neither character rule runs and only upperCase can alter the
// key.
KeyFilterResult FilterNumericKey(int key, bool digits, bool letters, const QString &text,
                                 const QString &selectedText, bool negatives, bool upperCase, bool isTextBox,
                                 qsizetype selectionStart)
{
    KeyFilterResult result;
    result.key = key;
    result.text = text;

    if (key == KeyEnter) {
        // A combo box keeps Enter, which closes its list.
        if (isTextBox)
            result.key = 0;
        result.moveToNext = true;
        return result;
    }
    // Let through ahead of the numeric rule, which would refuse both as not being digits.
    if (key == KeyBackspace || key == KeySpace)
        return result;

    if (digits && !letters) {
        // A code that does not fit one QChar becomes the null character, which matches none of the
        // signs below and is refused as no digit.
        const QChar c = key > 0 && key < 0x10000 ? QChar(key) : QChar();
        // What the key goes in beside: the selection is typed over.
        QString stays = text;
        if (!selectedText.isEmpty()) {
            // The start matters when the selected text occurs more than once. With "3.5" and the
            // "." selected, from is 1 and stays becomes "35", so a typed "/" is allowed and gives
            // "3/5".
            const qsizetype from = selectionStart >= 0 ? selectionStart : text.indexOf(selectedText);
            // A start that does not fit the text removes nothing, and the key is then judged
            // against the whole text.
            if (from >= 0 && from + selectedText.size() <= text.size())
                stays.remove(from, selectedText.size());
        }
        bool refuse = false;
        if (c == u'.') {
            refuse = stays.contains(u'.') || stays.contains(u'/');
        } else if (c == u'/') {
            refuse = stays.isEmpty() || stays.contains(u'/') || stays.contains(u'.') || stays.endsWith(u'+')
                     || stays.endsWith(u'-');
        } else if (c == u'+') {
            refuse = !stays.isEmpty();
        } else if (c == u'-') {
            // With all of "-5" selected, stays is empty and the "-" passes, replacing the value.
            // With nothing selected it is refused and the sign comes off below.
            refuse = stays.contains(u'-') || stays.contains(u'+') || !negatives;
            if (refuse) {
                // A second "-" takes the sign away again.
                QString stripped = text;
                // Taken from the whole text, selection included: "-12" becomes "12" while the key
                // itself is refused, so no new minus follows. In an unsigned field holding "12"
                // nothing is removed, textChanged stays false, and the caller treats the key as
                // plainly refused.
                stripped.remove(u'-');
                result.textChanged = stripped != text;
                result.text = stripped;
            }
        } else {
            refuse = !(c >= u'0' && c <= u'9');
        }
        if (refuse)
            result.key = 0;
        return result;
    }

    if (letters && !digits) {
        const QChar upper = key > 0 && key < 0x10000 ? QChar(key).toUpper() : QChar();
        // Compared as a capital, so one range serves both cases. Digits, punctuation and accented
        // letters such as "É" lie outside it and are refused.
        if (!(upper >= u'A' && upper <= u'Z')) {
            result.key = 0;
            return result;
        }
    }
    if (upperCase && key > 0 && key < 0x10000)
        result.key = QChar(key).toUpper().unicode();
    return result;
}

// The decimal separator is dealt with before the key is judged, because the numeric rule would
// refuse a "," outright.
bool FilterNumericKey(QKeyEvent *event, bool digits, bool letters, QWidget *control, bool negatives,
                      bool upperCase)
{
    if (!event || !control)
        return false;
    // Shortcuts (copy, paste, undo) are the field's own business.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;

    // The decimal key of a desktop that writes a decimal comma.
    if (digits && !letters && retypeAsDecimalPoint(event, control))
        return true;

    int key = 0;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: key = KeyEnter; break;
    case Qt::Key_Backspace: key = KeyBackspace; break;
    default: {
        const QString typed = event->text();
        if (typed.isEmpty())
            return false; // arrows, Home, End, function keys
        const QChar c = typed.at(0);
        if (c.unicode() < 32 || c.unicode() == 127)
            return false; // Tab, Esc, Delete: navigation and editing keys
        // A typed character is judged by its own Unicode value, so a lower-case "a" arrives as 97
        // and its capital as 65.
        key = c.unicode();
        break;
    }
    }

    QLineEdit *edit = editOf(control);
    const bool isTextBox = qobject_cast<QLineEdit *>(control) != nullptr;
    const QString text = edit ? edit->text() : QString();
    const QString selected = edit ? edit->selectedText() : QString();
    const KeyFilterResult result = FilterNumericKey(key, digits, letters, text, selected, negatives, upperCase,
                                                    isTextBox, edit && edit->hasSelectedText() ? edit->selectionStart() : -1);

    if (result.textChanged && edit) {
        // setText moves the cursor to the end, so its place is read first and then shifted by the
        // minus signs that stood before it: in "-12" with the cursor at 3, one is removed and the
        // cursor goes to 2.
        const int cursor = edit->cursorPosition();
        const int removedBefore = int(text.left(cursor).count(u'-'));
        edit->setText(result.text);
        edit->setCursorPosition(qMax(0, cursor - removedBefore));
    }
    if (result.moveToNext) {
        // Enter moves on as Tab does. A combo box first takes the Enter
        // itself, so the move waits for the event loop.
        if (isTextBox) {
            // sendEvent delivers at once and takes no ownership, so the event can live on the
            // stack. The Tab passes the key filter on its way because it carries no text.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(control, &tab);
        } else {
            // The event queue owns a posted event and deletes it, so this one must come from the
            // heap.
            QCoreApplication::postEvent(control, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
        }
        // The key is 0 for a text box, which ends the press here, and still KeyEnter for a combo
        // box, which then gets its Enter.
        return result.key == 0;
    }
    if (result.key == 0) {
        // A second "-" that takes the sign away is seen in the field.
        if (!result.textChanged)
            refuseKey();
        return true;
    }
    // Only a key that really changed is inserted here: "a" becomes "A" and replaces the selection
    // as typing would, while an "A" typed as such goes to the field itself.
    if (result.key != key) {
        // The filter changed the key (upper case): type the new one instead.
        if (edit)
            edit->insert(QString(QChar(result.key)));
        return true;
    }
    return false;
}

void installKeyFilter(QWidget *field, bool digits, bool letters, bool negatives, bool upperCase)
{
    if (field)
        field->installEventFilter(new KeyFilter(field, digits, letters, negatives, upperCase));
}

// Looks only at whether the text and the selection hold a sign, not at where. An empty result
// refuses the key: its character is null and moveToNext is false.
FilterResult FilterEntryKey(QChar key, EntryKind kind, bool takesSign, const QString &text, const QString &selected)
{
    if (key == u'\r' || key == u'\n')
        return {QChar(), true};
    if (key == u'\b' || key == u' ')
        return {key, false};
    switch (kind) {
    case EntryKind::Free:
        return {key, false};
    case EntryKind::UpperCase:
        return {key.toUpper(), false};
    case EntryKind::Numeric:
        break;
    }
    auto holdsAny = [](const QString &s, QChar a, QChar b) { return s.contains(a) || s.contains(b); };
    if (key == u'.' || key == u'/') {
        // "." and "/" share one place: "1.5" refuses a "/", unless the selection covers the "."
        // that the key would replace.
        if (holdsAny(text, u'.', u'/') && !holdsAny(selected, u'.', u'/'))
            return {};
        return {key, false};
    }
    if (key == u'+' || key == u'-') {
        if (!takesSign || (holdsAny(text, u'+', u'-') && !holdsAny(selected, u'+', u'-')))
            return {};
        return {key, false};
    }
    if (key >= u'0' && key <= u'9')
        return {key, false};
    return {};
}

namespace {

KeyRefusedSign &keyRefusedSign()
{
    // Made at the first call and kept until the program ends; refuseKey and setKeyRefusedSign both
    // work on this one object.
    static KeyRefusedSign sign;
    return sign;
}

} // namespace

bool typesDecimalPoint(const QKeyEvent &event)
{
    if (event.type() != QEvent::KeyPress
        || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const QString typed = event.text();
    // The "." must be turned away here. The press that retypeAsDecimalPoint sends runs through the
    // same filter, and if a "." counted as a key to retype, each one would send another without
    // end.
    if (typed.size() != 1 || typed == QLatin1String("."))
        return false;
    if ((event.modifiers() & Qt::KeypadModifier) && typed == QLatin1String(","))
        return true;
    return figureCharacter(typed.front()) == u'.';
}

QChar figureCharacter(QChar typed)
{
    const QString separator = QLocale().decimalPoint();
    // A separator of more than one character is never matched, and the typed character then stays
    // as it is.
    return separator.size() == 1 && typed == separator.front() ? QChar(u'.') : typed;
}

bool retypeAsDecimalPoint(QKeyEvent *event, QWidget *box)
{
    if (!event || !box || !typesDecimalPoint(*event))
        return false;
    // Keeps the modifiers, repeat flag and count of the press it stands for; only the key and its
    // text differ.
    QKeyEvent point(QEvent::KeyPress, Qt::Key_Period, event->modifiers(), QStringLiteral("."), event->isAutoRepeat(),
                    ushort(event->count()));
    QCoreApplication::sendEvent(box, &point);
    event->accept();
    return true;
}

bool refuseKey()
{
    if (const KeyRefusedSign &sign = keyRefusedSign())
        sign();
    else
        QApplication::beep();
    return true;
}

KeyRefusedSign setKeyRefusedSign(KeyRefusedSign sign)
{
    // The old sign is moved out before the new one takes its place, so a caller can put it back
    // later.
    KeyRefusedSign before = std::move(keyRefusedSign());
    keyRefusedSign() = std::move(sign);
    return before;
}

namespace {

// Alt held (Ctrl and Meta not) with a key that types a character.
bool isAccessKeyCharacter(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (!(mods & Qt::AltModifier) || (mods & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    const QString typed = event.text();
    // Alt+Down has no text and Alt+Backspace gives a control character, so neither counts as
    // typing.
    return !typed.isEmpty() && typed.front().isPrint();
}

// Watches the key presses of the whole program, for those that reach a
// control inside its widget: the access keys (the shortcuts of the buttons,
// tabs and labels) have had their turn before a press reaches a control.
class UnusedAccessKeyDrop : public QObject
{
public:
    explicit UnusedAccessKeyDrop(QWidget &within) : QObject(&within), m_within(&within)
    {
        // Installed on the application, not on the widget, so that controls added to the widget
        // later are covered without further calls.
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A press also passes through objects that are not widgets, such as the native window;
        // those are let by, and the cast below relies on this test.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const auto *control = static_cast<QWidget *>(watched);
        // isAncestorOf holds only inside one window, so a dialog opened over this widget is not
        // covered, even as its child.
        if (!isAccessKeyCharacter(*key) || (control != m_within && !m_within->isAncestorOf(control)))
            return false;
        // Accepted as well as filtered, so that the press is not offered to the parent widgets
        // next.
        key->accept();
        return true;
    }

private:
    QWidget *m_within;
};

bool actsOnRelease(int key)
{
    return key == Qt::Key_F1 || key == Qt::Key_Escape;
}

} // namespace

void dropUnusedAccessKeys(QWidget &within)
{
    // Owned by the widget passed in, which deletes it along with its other children.
    new UnusedAccessKeyDrop(within);
}

void KeyReleasePairing::watch(const QKeyEvent *event)
{
    // Only the latest of the two keys is remembered; a press of another key leaves the note as it
    // is.
    if (event && event->type() == QEvent::KeyPress && actsOnRelease(event->key()))
        m_pressed = event->key();
}

bool KeyReleasePairing::releasedHere(const QKeyEvent *event)
{
    if (!event || event->type() != QEvent::KeyRelease || !actsOnRelease(event->key()))
        return false;
    const bool paired = m_pressed == event->key();
    // Cleared by a release of either key, paired or not. If F1 and then Escape go down and F1
    // comes up first, it does not match, and the Escape that follows finds no press either.
    m_pressed = 0;
    return paired;
}

} // namespace EntryKeys
