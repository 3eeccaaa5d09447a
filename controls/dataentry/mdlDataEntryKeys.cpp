// Key filtering and grid navigation of the data-entry fields.

#include "mdlDataEntry.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QWidget>

namespace mdlDataEntry {

namespace {

// These codes serve two kinds of callers. FilterNumericKey takes characters, while the grid
// functions take the result of vbKeyCode. The two must not be mixed: 38 is Up in the grid but "&"
// as a character, and 40 is Down but "(".
constexpr int KeyBackspace = 8;
constexpr int KeyEnter = 13;
constexpr int KeySpace = 32;
constexpr int KeyEnd = 35;
constexpr int KeyHome = 36;
constexpr int KeyLeft = 37;
constexpr int KeyUp = 38;
constexpr int KeyRight = 39;
constexpr int KeyDown = 40;

QLineEdit *editOf(QWidget *control)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit;
    // A combo box that cannot be edited has no line edit, so the result may be null for a combo
    // box too.
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->lineEdit();
    return nullptr;
}

// A target that is missing, hidden or disabled keeps the focus where it is.
bool focusIfPossible(QWidget *target)
{
    // isHidden() covers only the widget itself. isVisibleTo() also finds a hidden parent between
    // it and the window, such as a tab page not in front.
    if (!target || !target->isEnabled() || target->isHidden() || !target->isVisibleTo(target->window()))
        return false;
    // setFocus() works whatever the focus policy is, so a widget that wants no focus has to be
    // turned away here.
    if (target->focusPolicy() == Qt::NoFocus)
        return false;
    target->setFocus(Qt::OtherFocusReason);
    return true;
}

QWidget *element(const QVector<QWidget *> &column, int row)
{
    // A row outside the column gives null, which focusIfPossible turns down, so callers need no
    // range check of their own.
    return row >= 0 && row < column.size() ? column[row] : nullptr;
}

class KeyFilter : public QObject
{
public:
    // The field is the parent, so the filter is deleted together with it.
    KeyFilter(QWidget *field, bool digits, bool letters, bool negatives, bool upperCase)
        : QObject(field), m_digits(digits), m_letters(letters), m_negatives(negatives), m_upperCase(upperCase)
    {
    }

protected:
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
    case Qt::Key_F1: return 112;
    default: break;
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return qtKey; // same codes
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey;
    // NavigateGridKey and MoveInColumnKey have no case for 0, so other keys move nothing.
    return 0;
}

int vbShift(Qt::KeyboardModifiers modifiers)
{
    // The flags add up: Shift with Ctrl gives 3. MoveInColumnKey compares with exactly 0 and 1, so
    // Enter with Ctrl or Alt does not move.
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= 1;
    if (modifiers & Qt::ControlModifier)
        shift |= 2;
    if (modifiers & Qt::AltModifier)
        shift |= 4;
    return shift;
}

KeyFilterResult FilterNumericKey(int key, bool digits, bool letters, const QString &text,
                                 const QString &selectedText, bool negatives, bool upperCase, bool isTextBox)
{
    KeyFilterResult result;
    // The result starts as "let the key through unchanged". Key 0 means the key is swallowed.
    result.key = key;
    result.text = text;

    if (key == KeyEnter) {
        // A combo box keeps Enter, which closes its list.
        if (isTextBox)
            result.key = 0;
        result.moveToNext = true;
        return result;
    }
    // These pass before the character tests, which would refuse them. The blank is needed to type
    // "12 3/4".
    if (key == KeyBackspace || key == KeySpace)
        return result;

    if (digits && !letters) {
        const QChar c = key > 0 && key < 0x10000 ? QChar(key) : QChar();
        bool refuse = false;
        if (c == u'.' || c == u'/' || c == u'+') {
            // Part of a number ("12.5", "12 3/4", "+5"). A misplaced one is
            // refused with the whole text when the field is left: dropping
            // the key here would change the number silently ("1.2.3" read
            // as 1.23).
            refuse = false;
        } else if (c == u'-') {
            // A first minus sign is accepted at any cursor position, as FieldTextToNumber reads it
            // anywhere. In "-5" another one is swallowed and leaves "5"; in "+5" it is swallowed
            // and the text stays.
            refuse = text.contains(u'-') || text.contains(u'+') || !negatives;
            if (refuse) {
                // A second "-" takes the sign away again.
                QString stripped = text;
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
        // Only the test uses the capital letter; the key keeps its case unless upperCase is set.
        // Accented letters fall outside A to Z and are refused.
        const QChar upper = key > 0 && key < 0x10000 ? QChar(key).toUpper() : QChar();
        if (!(upper >= u'A' && upper <= u'Z')) {
            result.key = 0;
            return result;
        }
    }
    // With digits and letters both set, or both clear, no character is refused and only the case
    // may change.
    if (upperCase && key > 0 && key < 0x10000)
        result.key = QChar(key).toUpper().unicode();
    return result;
}

bool FilterNumericKey(QKeyEvent *event, bool digits, bool letters, QWidget *control, bool negatives,
                      bool upperCase)
{
    if (!event || !control)
        return false;
    // Shortcuts (copy, paste, undo) are the field's own business.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;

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
        // The typed character is filtered, not the key code, so Shift and the keyboard layout are
        // already accounted for.
        key = c.unicode();
        break;
    }
    }

    QLineEdit *edit = editOf(control);
    const bool isTextBox = qobject_cast<QLineEdit *>(control) != nullptr;
    const QString text = edit ? edit->text() : QString();
    const QString selected = edit ? edit->selectedText() : QString();
    const KeyFilterResult result =
        FilterNumericKey(key, digits, letters, text, selected, negatives, upperCase, isTextBox);

    if (result.textChanged && edit) {
        // setText() moves the cursor to the end, so its place is worked out first. In "-12" with
        // the cursor at 3, one sign is removed before it and it returns to 2.
        const int cursor = edit->cursorPosition();
        const int removedBefore = int(text.left(cursor).count(u'-'));
        edit->setText(result.text);
        edit->setCursorPosition(qMax(0, cursor - removedBefore));
    }
    if (result.moveToNext) {
        // Enter moves on as Tab does. A combo box first takes the Enter
        // itself, so the move waits for the event loop.
        if (isTextBox) {
            // This Tab passes through the installed filter again. It carries no text, so the
            // filter lets it go and the widget moves the focus.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(control, &tab);
        } else {
            // The event queue takes ownership of a posted event, hence the allocation, whereas the
            // sent one can live on the stack.
            QCoreApplication::postEvent(control, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
        }
        // True for a text box, whose Enter is used up; false for a combo box, which still has to
        // receive it.
        return result.key == 0;
    }
    if (result.key == 0)
        return true;
    if (result.key != key) {
        // The filter changed the key (upper case): type the new one instead.
        if (edit)
            edit->insert(QString(QChar(result.key)));
        // insert() replaces the selection as typing does. The original key must be swallowed, or
        // "a" would enter both "A" and "a".
        return true;
    }
    return false;
}

void installKeyFilter(QWidget *field, bool digits, bool letters, bool negatives, bool upperCase)
{
    // A second call for the same field does not replace the first filter but puts another in front
    // of it.
    if (field)
        field->installEventFilter(new KeyFilter(field, digits, letters, negatives, upperCase));
}

int MoveInColumnKey(int row, int &shift, int &key, int lowerBound, int upperBound)
{
    // Up and Down are rewritten as Enter with and without Shift, in the caller's variables too,
    // even when no move follows. Down in the last row thus returns -1 and leaves key at 13.
    if (key == KeyUp) {
        key = KeyEnter;
        shift = 1;
    } else if (key == KeyDown) {
        key = KeyEnter;
        shift = 0;
    }
    if (key != KeyEnter)
        return -1;
    if (shift == 0 && row < upperBound)
        return row + 1;
    if (shift == 1 && row > lowerBound)
        return row - 1;
    return -1;
}

bool MoveInColumnKey(int row, int &shift, int &key, const QVector<QWidget *> &column)
{
    const int target = MoveInColumnKey(row, shift, key, 0, int(column.size()) - 1);
    // False can also mean that the target cannot take the focus; key and shift may have been
    // changed all the same.
    return target >= 0 && focusIfPossible(element(column, target));
}

GridTarget NavigateGridKey(int key, int row, int upperBound)
{
    GridTarget target;
    switch (key) {
    case KeyRight:
        target = {GridTarget::NextColumn, row};
        break;
    case KeyLeft:
        target = {GridTarget::PreviousColumn, row};
        break;
    case KeyDown:
        target = row < upperBound ? GridTarget{GridTarget::SameColumn, row + 1} : GridTarget{GridTarget::NextColumn, 0};
        break;
    case KeyUp:
        // The length of the previous column is not known here, so row -1 stands for its last row.
        // Down past the bottom needs no such mark, as it goes to row 0.
        target = row > 0 ? GridTarget{GridTarget::SameColumn, row - 1} : GridTarget{GridTarget::PreviousColumn, -1};
        break;
    case KeyHome:
        target = {GridTarget::Home, 0};
        break;
    case KeyEnd:
        target = {GridTarget::End, 0};
        break;
    default:
        break;
    }
    return target;
}

bool NavigateGridKey(int key, const QVector<QWidget *> &column, int row, const QVector<QWidget *> &next,
                     const QVector<QWidget *> &previous, QWidget *home, QWidget *end)
{
    const GridTarget target = NavigateGridKey(key, row, int(column.size()) - 1);
    auto pick = [&](const QVector<QWidget *> &col) {
        // Row -1 becomes the last index of the column picked. An empty column gives -1 again, and
        // moving right from row 7 into a column of four finds no element; in both cases the focus
        // stays.
        return element(col, target.row < 0 ? int(col.size()) - 1 : target.row);
    };
    switch (target.where) {
    case GridTarget::SameColumn: return focusIfPossible(pick(column));
    case GridTarget::NextColumn: return focusIfPossible(pick(next));
    case GridTarget::PreviousColumn: return focusIfPossible(pick(previous));
    case GridTarget::Home: return focusIfPossible(home);
    case GridTarget::End: return focusIfPossible(end);
    case GridTarget::None: break;
    }
    return false;
}

void SelectAllTextBox(QLineEdit *textBox)
{
    if (textBox)
        textBox->setSelection(0, int(textBox->text().size()));
}

} // namespace mdlDataEntry
