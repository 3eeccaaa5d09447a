#include "FocusedRow.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTableView>

namespace FocusedRow {

namespace {

void chooseCurrent(QAbstractItemView &list)
{
    if (list.selectionMode() != QAbstractItemView::SingleSelection)
        return;
    QItemSelectionModel *selection = list.selectionModel();
    const QModelIndex current = selection ? selection->currentIndex() : QModelIndex();
    if (!current.isValid() || selection->isSelected(current))
        return;
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (list.selectionBehavior() == QAbstractItemView::SelectRows)
        flags |= QItemSelectionModel::Rows;
    selection->select(current, flags);
}

// A list entered from the keyboard whose frame stands on a row not chosen
// (its choice taken away by a Ctrl+click): the frame's row is chosen.
class FocusWatch : public QObject
{
public:
    explicit FocusWatch(QAbstractItemView &list) : QObject(&list), m_list(list) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
                chooseCurrent(m_list);
        }
        return false;
    }

private:
    QAbstractItemView &m_list;
};

// Home and End in a table whose rows are its entries: to the first and the
// last shown row, in the column the frame stands in, as an arrow moves the
// frame (choosing as an arrow chooses). The table's own keys would move the
// frame to the first or last column of its row, which in a list of rows
// moves nothing the user can see.
class RowKeys : public QObject
{
public:
    explicit RowKeys(QTableView &table) : QObject(&table), m_table(table) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || m_table.selectionBehavior() != QAbstractItemView::SelectRows)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Home && key->key() != Qt::Key_End)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        QAbstractItemModel *model = m_table.model();
        QItemSelectionModel *selection = m_table.selectionModel();
        if (!model || !selection)
            return false;
        const QModelIndex root = m_table.rootIndex();
        const int rows = model->rowCount(root), columns = model->columnCount(root);
        const bool end = key->key() == Qt::Key_End;
        int row = end ? rows - 1 : 0;
        while (row >= 0 && row < rows && m_table.isRowHidden(row))
            row += end ? -1 : 1;
        int column = m_table.currentIndex().isValid() ? m_table.currentIndex().column() : 0;
        while (column < columns && m_table.isColumnHidden(column))
            ++column;
        if (row < 0 || row >= rows || column >= columns)
            return true;
        // As an arrow without Shift or Ctrl: a list of one choice chooses
        // the row, a list of several only moves the frame.
        QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::NoUpdate;
        const QAbstractItemView::SelectionMode mode = m_table.selectionMode();
        if (mode == QAbstractItemView::SingleSelection || mode == QAbstractItemView::ExtendedSelection
            || mode == QAbstractItemView::ContiguousSelection)
            flags = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
        const QModelIndex to = model->index(row, column, root);
        selection->setCurrentIndex(to, flags);
        m_table.scrollTo(to);
        return true;
    }

private:
    QTableView &m_table;
};

// The keys and the leaving of a pick list that stands for a list whose
// choice moves the window.
class PlacesWatch : public QObject
{
public:
    explicit PlacesWatch(QComboBox &places) : QObject(&places), m_places(places)
    {
        // A choice made in its open list (a click, or Enter there) is the
        // user's: nothing stays framed.
        QObject::connect(&places, &QComboBox::activated, this, [this] { m_framed = false; });
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (m_places.isEditable())
            return false;
        if (event->type() == QEvent::FocusOut) {
            // Passed through with an entry framed: the one chosen shows
            // again. (Its own open list takes the focus for a while.)
            if (m_framed && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
                showChosen();
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Select:
            // The entry framed is chosen. With none framed the keys keep
            // their ways: Space opens the list, Enter is the window's.
            if (!m_framed || modifiers != Qt::NoModifier || m_places.currentIndex() < 0)
                return false;
            m_framed = false;
            emit m_places.activated(m_places.currentIndex());
            emit m_places.textActivated(m_places.currentText());
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            // Alt and an arrow open the list, as F4 does.
            return modifiers == Qt::NoModifier ? frame(key) : false;
        default:
            // A letter finds an entry as an arrow moves to one.
            if ((modifiers & ~Qt::ShiftModifier) == Qt::NoModifier && !key->text().isEmpty()
                && key->text().at(0).isPrint())
                return frame(key);
            return false;
        }
    }

private:
    // The list's own handling of the key, with its signals held: the entry
    // it moves to is shown and not chosen.
    bool frame(QKeyEvent *key)
    {
        if (!m_framed) {
            m_chosen = m_places.currentIndex();
            m_framed = true;
        }
        {
            const QSignalBlocker hold(&m_places);
            static_cast<QObject &>(m_places).event(key);
        }
        if (m_places.currentIndex() == m_chosen)
            m_framed = false;
        return true;
    }

    void showChosen()
    {
        m_framed = false;
        const QSignalBlocker hold(&m_places);
        m_places.setCurrentIndex(m_chosen);
    }

    QComboBox &m_places;
    bool m_framed = false;
    int m_chosen = -1;
};

} // namespace

void keepChosen(QComboBox &places)
{
    places.installEventFilter(new PlacesWatch(places));
}

void keepChosen(QAbstractItemView &list, Entry entry)
{
    if (auto *table = qobject_cast<QTableView *>(&list))
        table->installEventFilter(new RowKeys(*table));
    // The view's own rules are those of a list that fills a box: entered
    // by Tab it puts the frame on a row without choosing it, and an arrow,
    // a click or Space chooses.
    if (entry == Entry::FramesOnly)
        return;
    QItemSelectionModel *selection = list.selectionModel();
    if (!selection)
        return;
    QObject::connect(selection, &QItemSelectionModel::currentChanged, &list, [&list] { chooseCurrent(list); });
    list.installEventFilter(new FocusWatch(list));
}

} // namespace FocusedRow
