/*
 * Serves a table view from one of two stores: rows of ready texts given to setContents, or a typed
 * column list given to setList, with m_typed telling which is in use. Cells are formatted when
 * asked for, through cell() and, for the typed list, listCell(). sortRows physically reorders the
 * text rows and their keys, but leaves the typed list alone and records the new sequence in
 * m_order. Row numbers passed in are therefore shown rows, which sourceRow() turns into rows of
 * the list.
 */
#include "RecordGridModel.h"

#include "mdlKDFMiscWidgets.h"

#include <QLocale>

#include <algorithm>
#include <numeric>

RecordGridModel::RecordGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void RecordGridModel::setContents(const QStringList &headers, QVector<QStringList> rows,
                                  QVector<ColumnKind> kinds, QVector<QVector<double>> sortKeys)
{
    beginResetModel();
    m_typed = false;
    m_list.clear();
    m_order.clear();
    m_headers = headers;
    m_rows = std::move(rows);
    m_kinds = std::move(kinds);
    // Brings the kinds to one per header, whatever number the caller passed.
    m_kinds.resize(m_headers.size());
    m_keys = std::move(sortKeys);
    // Keys are matched to rows by position, so a set of another size is dropped whole. Date
    // columns then sort by their shown text.
    if (m_keys.size() != m_rows.size())
        m_keys.clear();
    endResetModel();
}

void RecordGridModel::setList(ZRDListResult list)
{
    beginResetModel();
    m_typed = true;
    m_list = std::move(list);
    m_order.clear();
    m_rows.clear();
    m_keys.clear();
    m_headers = m_list.captions();
    // A column sorts as numbers or dates only when it holds some value, as
    // a column of NULLs says nothing of its kind.
    m_kinds = QVector<ColumnKind>(m_headers.size(), ColumnKind::Text);
    for (qsizetype c = 0; c < m_list.columns.size(); ++c) {
        const ZRDListColumn &column = m_list.columns.at(c);
        if (!column.nulls.contains(false))
            continue;
        if (column.kind == ZRDListColumn::Kind::Integer)
            m_kinds[c] = ColumnKind::Integer;
        else if (column.kind == ZRDListColumn::Kind::Date)
            m_kinds[c] = ColumnKind::Date;
    }
    endResetModel();
}

// Headers, column kinds and the store in use are kept, so the view still shows its columns over an
// empty table.
void RecordGridModel::clearRows()
{
    beginResetModel();
    m_rows.clear();
    m_keys.clear();
    m_list.clear();
    m_order.clear();
    endResetModel();
}

QString RecordGridModel::listCell(int row, int column) const
{
    // The bounds are checked on the shown row, before sourceRow() turns it into a row of the list.
    if (row < 0 || row >= m_list.rowCount() || column < 0 || column >= m_list.columns.size())
        return {};
    const ZRDListColumn &c = m_list.columns.at(column);
    const qsizetype r = sourceRow(row);
    if (c.isNull(r))
        return {};
    switch (c.kind) {
    case ZRDListColumn::Kind::Text: {
        QString text = c.text(r);
        // Older stored texts keep an apostrophe as the character of code 255.
        if (text.contains(QChar(0xFF)))
            text.replace(QChar(0xFF), QLatin1Char('\''));
        return text;
    }
    case ZRDListColumn::Kind::Integer:
        return QString::number(c.integer(r));
    case ZRDListColumn::Kind::Real:
        // Writes the fewest digits that read back as the same value, so 0.1 shows as "0.1" without
        // trailing noise.
        return QString::number(c.number(r), 'g', QLocale::FloatingPointShortest);
    case ZRDListColumn::Kind::Date:
        return QLocale().toString(c.date(r), QLocale::ShortFormat);
    }
    return {};
}

QString RecordGridModel::cell(int row, int column) const
{
    if (m_typed)
        return listCell(row, column);
    if (row < 0 || row >= m_rows.size() || column < 0)
        return {};
    const QStringList &r = m_rows.at(row);
    // A row may hold fewer fields than there are headers; the missing cells read as empty.
    return column < r.size() ? r.at(column) : QString();
}

// Gives the length of a cell without building its text. An invalid QVariant means the length is
// not known without formatting the value, or that the cell does not exist; 0 means a cell that is
// known to be empty.
QVariant RecordGridModel::textLength(int row, int column) const
{
    if (!m_typed) {
        if (row < 0 || row >= m_rows.size() || column < 0)
            return {};
        const QStringList &r = m_rows.at(row);
        return column < r.size() ? r.at(column).size() : 0;
    }
    // A stored text is shown as it is stored (an apostrophe for the
    // character of code 255 is one for one); other kinds are formatted.
    if (row < 0 || row >= m_list.rowCount() || column < 0 || column >= m_list.columns.size())
        return {};
    const ZRDListColumn &c = m_list.columns.at(column);
    if (c.kind != ZRDListColumn::Kind::Text)
        return {};
    const qsizetype r = sourceRow(row);
    return c.isNull(r) ? 0 : c.textView(r).size();
}

int RecordGridModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent gets 0, as Qt's item models require.
    if (parent.isValid())
        return 0;
    return m_typed ? int(m_list.rowCount()) : int(m_rows.size());
}

int RecordGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant RecordGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return cell(index.row(), index.column());
    if (role == mdlKDFMisc::TextLengthRole)
        return textLength(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        const bool right = index.column() < m_kinds.size() && m_kinds.at(index.column()) == ColumnKind::Integer;
        return QVariant::fromValue(Qt::Alignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    return {};
}

QVariant RecordGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_headers.size() ? m_headers.at(section) : QString();
    // Numbers the shown position from 1, so row numbers stay in sequence after a sort.
    return section + 1;
}

void RecordGridModel::sortRows(int column, Qt::SortOrder order)
{
    const int n = rowCount();
    if (column < 0 || column >= m_headers.size() || n < 2)
        return;
    const ColumnKind kind = m_kinds.value(column, ColumnKind::Text);

    // Keys computed once per row, so the comparisons stay cheap.
    QVector<double> numbers;
    QVector<QString> texts;
    if (kind == ColumnKind::Integer) {
        numbers.resize(n);
        for (int i = 0; i < n; ++i) {
            bool ok = false;
            const double v = cell(i, column).toDouble(&ok);
            // An empty or unreadable cell gets a value below any real one, so it comes first in
            // ascending order and last in descending order. The date keys use the same value.
            numbers[i] = ok ? v : -1e300;
        }
    } else if (kind == ColumnKind::Date && m_typed) {
        // Day and time as one number, without a look at the time zone.
        const ZRDListColumn &c = m_list.columns.at(column);
        numbers.resize(n);
        for (int i = 0; i < n; ++i) {
            const QDateTime when = c.dateTime(sourceRow(i));
            // Seconds counted from the Julian day, with the time of day as a part of it:
            // 00:00:01.500 adds 1.5. The shown date is in the locale's short format, whose text
            // order need not follow the calendar.
            numbers[i] = when.isValid() ? double(when.date().toJulianDay()) * 86400.0 + when.time().msecsSinceStartOfDay() / 1000.0
                                        : -1e300;
        }
    } else if (kind == ColumnKind::Date && !m_keys.isEmpty()) {
        numbers.resize(n);
        for (int i = 0; i < n; ++i)
            numbers[i] = m_keys.at(i).value(column, -1e300);
    } else {
        texts.resize(n);
        for (int i = 0; i < n; ++i)
            texts[i] = cell(i, column).toCaseFolded();
    }

    // Sorts row numbers instead of rows: order_[i] is the present row that moves to place i.
    QVector<int> order_(n);
    std::iota(order_.begin(), order_.end(), 0);
    const bool descending = order == Qt::DescendingOrder;
    // There are at least two rows here, so an empty numbers means that the text keys were filled.
    if (!numbers.isEmpty()) {
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
            // Descending order swaps the operands instead of reversing the result, so equal rows
            // keep their present order both ways. Sorting by one column and then by another thus
            // leaves the first as the order within ties.
            return descending ? numbers[b] < numbers[a] : numbers[a] < numbers[b];
        });
    } else {
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
            return descending ? texts[b] < texts[a] : texts[a] < texts[b];
        });
    }

    // Has to be sent before any row moves, so that views can save their selection and current cell
    // as persistent indexes.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QVector<int> newPlace(n);
    // The inverse of order_: with order_ {2, 0, 1}, old row 2 moves to place 0, old row 0 to place
    // 1 and old row 1 to place 2, so newPlace is {1, 2, 0}.
    for (int i = 0; i < n; ++i)
        newPlace[order_[i]] = i;
    if (m_typed) {
        QVector<int> sourceOrder(n);
        // order_ speaks of rows as shown now, so it is combined with the earlier sort: m_order {2,
        // 0, 1} and order_ {1, 0, 2} give {0, 2, 1}. m_order must stay unchanged until the loop is
        // done.
        for (int i = 0; i < n; ++i)
            sourceOrder[i] = int(sourceRow(order_[i]));
        m_order = std::move(sourceOrder);
    } else {
        QVector<QStringList> rows(n);
        QVector<QVector<double>> keys(m_keys.isEmpty() ? 0 : n);
        for (int i = 0; i < n; ++i) {
            // Each old row occurs once in order_, so it can be moved out. The sort keys were taken
            // from the cells beforehand, as the old rows are empty after this.
            rows[i] = std::move(m_rows[order_[i]]);
            if (!keys.isEmpty())
                keys[i] = std::move(m_keys[order_[i]]);
        }
        m_rows = std::move(rows);
        m_keys = std::move(keys);
    }
    // Fetched after the signal above, so indexes that views made in answer to it are included.
    // Each is pointed at its row's new place, which keeps a selection on the same record.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &idx : before)
        after.append(index(newPlace.value(idx.row(), idx.row()), idx.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
