#include "FocusedRow.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFocusEvent>
#include <QItemSelectionModel>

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

} // namespace

void keepChosen(QAbstractItemView &list, Entry entry)
{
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
