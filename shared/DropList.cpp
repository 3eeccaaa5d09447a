#include "DropList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

namespace {

bool blank(const QModelIndex &index)
{
    return !index.isValid() || index.data(Qt::DisplayRole).toString().trimmed().isEmpty();
}

bool isListKey(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown
        || key == Qt::Key_F4;
}

// Opens the list with the text's selection as it was: opening takes the
// focus from the box, which drops the selection, and a text entered with
// Tab is selected whole so that typing replaces it.
void showList(QComboBox *combo)
{
    QLineEdit *edit = combo->lineEdit();
    const int start = edit ? edit->selectionStart() : -1;
    const int length = edit ? int(edit->selectedText().size()) : 0;
    const int cursor = edit ? edit->cursorPosition() : 0;
    combo->showPopup();
    if (!edit)
        return;
    if (start >= 0 && length > 0)
        edit->setSelection(start, length);
    else
        edit->setCursorPosition(cursor);
}

// Watches one combo box, its list and the list's window.
class TypingKeeper : public QObject
{
public:
    explicit TypingKeeper(QComboBox *combo)
        : QObject(combo)
        , m_combo(combo)
        , m_view(combo->view())
    {
        setObjectName(QStringLiteral("dropListTypingKeeper"));
        combo->installEventFilter(this);
        m_view->installEventFilter(this);
        m_view->viewport()->installEventFilter(this);
        if (QWidget *window = m_view->window(); window && window != combo->window())
            window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_combo || !m_view)
            return false;
        if (watched == m_combo)
            return fromBox(event);
        if (!m_view->isVisible())
            return false;
        switch (event->type()) {
        case QEvent::Show:
            m_moved = false;
            return false;
        case QEvent::ShortcutOverride:
            // The list takes Enter here, before the key is pressed: it
            // chooses the entry under the highlight. Keep the typed text
            // unless the user moved to a named entry.
            if (m_combo->isEditable() && isEnter(static_cast<QKeyEvent *>(event)) && !choosesEntry()) {
                event->accept();
                return true;
            }
            return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return fromList(static_cast<QKeyEvent *>(event));
        case QEvent::MouseButtonRelease:
            if (watched == m_view->viewport() && m_combo->isEditable()) {
                // An entry without text is no choice: the list closes and
                // the typed text stays.
                const auto *mouse = static_cast<QMouseEvent *>(event);
                if (blank(m_view->indexAt(mouse->position().toPoint()))) {
                    m_combo->hidePopup();
                    return true;
                }
            }
            return false;
        default:
            return false;
        }
    }

private:
    // Alt and a letter or a digit: an access key of the window.
    static bool isAccessKey(const QKeyEvent *key)
    {
        if (!(key->modifiers() & Qt::AltModifier) || (key->modifiers() & Qt::ControlModifier))
            return false;
        const int code = key->key();
        return (code >= Qt::Key_0 && code <= Qt::Key_9) || (code >= Qt::Key_A && code <= Qt::Key_Z);
    }

    static bool isEnter(const QKeyEvent *key)
    {
        return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    }

    bool choosesEntry() const { return m_moved && !blank(m_view->currentIndex()); }

    // Events of the combo box itself.
    bool fromBox(QEvent *event)
    {
        switch (event->type()) {
        case QEvent::FocusOut:
            // The list does not stay open over a field the user went on to.
            // Its own opening takes the focus away too, so what counts is
            // where the focus is once the change has settled.
            if (m_view->isVisible()) {
                QPointer<QComboBox> combo(m_combo);
                QTimer::singleShot(0, m_combo, [combo] {
                    QWidget *now = QApplication::focusWidget();
                    if (combo && combo->view()->isVisible() && now && now != combo
                        && now->window() == combo->window())
                        combo->hidePopup();
                });
            }
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The arrow of a list with nothing in it opens nothing.
            return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && !DropList::hasEntries(m_combo);
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool opens = key->key() == Qt::Key_F4
                || ((key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)
                    && (key->modifiers() & Qt::AltModifier));
            if (!opens || m_view->isVisible())
                return false;
            if (DropList::hasEntries(m_combo))
                showList(m_combo);
            return true;
        }
        default:
            return false;
        }
    }

    // A key pressed or released while the list is open.
    bool fromList(QKeyEvent *key)
    {
        const bool press = key->type() == QEvent::KeyPress;
        const int code = key->key();
        if (isAccessKey(key)) {
            // The window's access keys work with the list open as with it
            // shut: the open list is the desktop's window, whose keys the
            // window never sees. The list closes, choosing nothing, and the
            // key goes to the box, where the window's shortcuts take it.
            if (press) {
                m_combo->hidePopup();
                forward(key);
            }
            return true;
        }
        if (!m_combo->isEditable()) {
            // A pick list keeps its own keys (a letter finds a name, Enter
            // chooses it), but Tab still moves on, the choice unchanged.
            if (code != Qt::Key_Tab && code != Qt::Key_Backtab)
                return false;
            if (press)
                m_combo->hidePopup();
            forward(key);
            return true;
        }
        if (code == Qt::Key_Escape) {
            // Escape closes the list, and only the list.
            if (press)
                m_combo->hidePopup();
            return true;
        }
        if (isListKey(code) || (key->modifiers() & Qt::AltModifier)) {
            // Alt+Up and Alt+Down open and shut the list; Alt alone is
            // the start of an access key.
            if (press && code != Qt::Key_F4)
                m_moved = true;
            return false;
        }
        if (isEnter(key) && choosesEntry())
            return false;
        if (code == Qt::Key_Tab || code == Qt::Key_Backtab || isEnter(key)) {
            // The list closes with the typed text; the key then does in the
            // field what it does there (Tab moves on, Enter too).
            if (!press)
                return true;
            m_combo->hidePopup();
        }
        forward(key);
        if (press && code != Qt::Key_Tab && code != Qt::Key_Backtab && !isEnter(key))
            followText();
        return true;
    }

    // The key goes to the field as if the list were shut.
    void forward(QKeyEvent *key)
    {
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                       key->nativeModifiers(), key->text(), key->isAutoRepeat(), key->count());
        QApplication::sendEvent(m_combo.data(), &copy);
    }

    // Shows the first name that begins with the typed text, without
    // choosing it: the highlight leaves the list until the user moves in it.
    void followText()
    {
        if (!m_combo || !m_view || !m_view->isVisible())
            return;
        m_moved = false;
        const QString typed = m_combo->currentText();
        QAbstractItemModel *model = m_view->model();
        const QModelIndex root = m_view->rootIndex();
        const int column = m_combo->modelColumn();
        for (int row = 0; !typed.isEmpty() && row < model->rowCount(root); ++row) {
            const QModelIndex index = model->index(row, column, root);
            if (index.data(Qt::DisplayRole).toString().startsWith(typed, Qt::CaseInsensitive)) {
                m_view->scrollTo(index, QAbstractItemView::PositionAtTop);
                break;
            }
        }
        m_view->setCurrentIndex(QModelIndex());
        m_view->clearSelection();
    }

    QPointer<QComboBox> m_combo;
    QPointer<QAbstractItemView> m_view;
    bool m_moved = false; // moved in the list since it opened or since the last typed key
};

// The keeper of the combo box's list, made when it has none.
void watchList(QComboBox *combo)
{
    if (!combo->findChild<QObject *>(QStringLiteral("dropListTypingKeeper"), Qt::FindDirectChildrenOnly))
        new TypingKeeper(combo);
}

// A drop list of the rules above for a combo box of any window.
void keepList(QComboBox *combo)
{
    if (combo->isEditable())
        DropList::keepTyping(combo);
    else
        watchList(combo);
}

// Gives each combo box of the application its keeper as it is polished,
// which every widget is before it is first shown, and so before its list
// can open.
class EveryListKeeper : public QObject
{
public:
    explicit EveryListKeeper(QObject *application)
        : QObject(application)
    {
        setObjectName(QStringLiteral("dropListEveryListKeeper"));
        application->installEventFilter(this);
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *combo = qobject_cast<QComboBox *>(widget))
                keepList(combo);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish)
            if (auto *combo = qobject_cast<QComboBox *>(watched))
                keepList(combo);
        return false;
    }
};

} // namespace

namespace DropList {

void keepTyping(QComboBox *combo)
{
    if (!combo || !combo->isEditable())
        return;
    // What is typed stays as typed: no name of the list is filled in.
    combo->setCompleter(nullptr);
    watchList(combo);
}

void keepEveryList()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!qobject_cast<QApplication *>(application)
        || application->findChild<QObject *>(QStringLiteral("dropListEveryListKeeper"),
                                             Qt::FindDirectChildrenOnly))
        return;
    new EveryListKeeper(application);
}

bool hasEntries(const QComboBox *combo)
{
    if (!combo)
        return false;
    for (int i = 0; i < combo->count(); ++i)
        if (!combo->itemText(i).trimmed().isEmpty())
            return true;
    return false;
}

void openOnEntry(QComboBox *combo, Qt::FocusReason reason)
{
    if (!combo)
        return;
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason
        && reason != Qt::MouseFocusReason)
        return;
    watchList(combo);
    QPointer<QComboBox> held(combo);
    QTimer::singleShot(0, combo, [held] {
        if (held && held->hasFocus() && held->isVisible() && !held->view()->isVisible() && hasEntries(held))
            showList(held);
    });
}

} // namespace DropList
