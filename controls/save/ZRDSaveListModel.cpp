/*
 * Holds the rows behind a grid and turns a cell into text, a number or an alignment when the view
 * asks for it. A row either carries its own four texts (source below 0) or points into the typed
 * list in m_list, and text(), sortDate() and data() branch on that. setContents and setList swap
 * rows, list and captions inside one model reset. sortByGridColumn reorders m_rows and leaves
 * m_list alone, so a row's source still names the same list row afterwards.
 */
#include "ZRDSaveListModel.h"

#include "VB.h"
#include "mdlKDFMiscWidgets.h"

#include <QLocale>

#include <algorithm>

ZRDSaveListModel::ZRDSaveListModel(QObject *parent) : QAbstractTableModel(parent) {}

void ZRDSaveListModel::setContents(const QStringList &captions, QVector<Row> rows)
{
    beginResetModel();
    // With no list columns left, text() and data() fall back to the texts the rows carry.
    m_list.clear();
    m_captions = captions;
    m_rows = std::move(rows);
    endResetModel();
}

// Each source that is not negative must be a row of the list, because text() and sortDate() hand
// it to the columns as it is.
void ZRDSaveListModel::setList(const QStringList &captions, ZRDListResult list, QVector<Row> rows)
{
    beginResetModel();
    m_list = std::move(list);
    m_captions = captions;
    m_rows = std::move(rows);
    endResetModel();
}

QString ZRDSaveListModel::text(int index, int column) const
{
    const Row *r = row(index);
    if (!r || column < 0 || column >= 4)
        return QString();
    // A list with fewer than four columns leaves the remaining cells to the row's own texts, which
    // are empty unless the caller filled them.
    if (r->source < 0 || column >= m_list.columns.size())
        return r->text[column];
    const ZRDListColumn &c = m_list.columns.at(column);
    if (c.isNull(r->source))
        return QString();
    QString text;
    switch (c.kind) {
    case ZRDListColumn::Kind::Date: {
        const QDateTime date = c.dateTime(r->source);
        if (date.isValid() && !vb::isZeroDate(date))
            text = QLocale().toString(date.date(), QLocale::ShortFormat);
        break;
    }
    case ZRDListColumn::Kind::Integer: text = QString::number(c.integer(r->source)); break;
    case ZRDListColumn::Kind::Real:
        // The shortest form that reads back as the same double, so 0.1 shows as "0.1" without
        // trailing digits.
        text = QString::number(c.number(r->source), 'g', QLocale::FloatingPointShortest);
        break;
    case ZRDListColumn::Kind::Text: text = c.text(r->source); break;
    }
    // Older stored texts keep an apostrophe as character 255.
    if (text.contains(QChar(0xFF)))
        text.replace(QChar(0xFF), QLatin1Char('\''));
    return text;
}

std::optional<double> ZRDSaveListModel::sortDate(const Row &r) const
{
    if (r.source < 0)
        return r.hasSortDate ? std::optional<double>(r.sortDate) : std::nullopt;
    // Four columns give no sort date even when the last one holds dates; a fifth has to follow it.
    if (m_list.columnCount() < 5 || m_list.columns[3].kind != ZRDListColumn::Kind::Date)
        return std::nullopt;
    const QDateTime when = m_list.columns[3].dateTime(r.source);
    return when.isValid() ? std::optional<double>(vb::toSerial(when)) : std::nullopt;
}

// The pointer goes into m_rows: after a sort it may show another record, and after a reset it must
// not be used.
const ZRDSaveListModel::Row *ZRDSaveListModel::row(int index) const
{
    return index >= 0 && index < m_rows.size() ? &m_rows[index] : nullptr;
}

void ZRDSaveListModel::sortByGridColumn(int gridColumn, bool ascending)
{
    if (gridColumn < 1 || gridColumn > 6 || m_rows.size() < 2)
        return;
    // Texts of a typed list are formatted once for the sort, not per
    // comparison.
    QVector<QString> shown;
    // The texts are stored by list row, not by grid position, because the sort moves the rows
    // while it compares them.
    if (gridColumn <= 4 && !m_list.columns.isEmpty()) {
        shown.resize(m_list.rowCount());
        for (int i = 0; i < m_rows.size(); ++i) {
            if (m_rows[i].source >= 0 && m_rows[i].source < shown.size())
                shown[m_rows[i].source] = text(i, gridColumn - 1);
        }
    }
    // Returns a reference so that comparing copies no string; shown must therefore not change size
    // during the sort.
    auto textOf = [&shown, gridColumn](const Row &r) -> const QString & {
        return r.source >= 0 && r.source < shown.size() ? shown[r.source] : r.text[gridColumn - 1];
    };
    // The dates of a typed list too, once for the sort; a row without one
    // sorts as 0.
    if (gridColumn == 5) {
        for (Row &r : m_rows) {
            if (r.source < 0)
                continue;
            // The value kept in the row serves the comparison. The cell asks sortDate() again, so
            // a row without a date sorts as 0 but still shows blank.
            const std::optional<double> date = sortDate(r);
            r.sortDate = date.value_or(0.0);
            r.hasSortDate = date.has_value();
        }
    }
    auto less = [gridColumn, &textOf](const Row &a, const Row &b) {
        // Grid column 4 compares the date as shown, as text; order by time comes from column 5.
        if (gridColumn <= 4)
            return QString::compare(textOf(a), textOf(b), Qt::CaseInsensitive) < 0;
        if (gridColumn == 5)
            return a.sortDate < b.sortDate;
        return a.id < b.id;
    };
    emit layoutAboutToBeChanged();
    if (ascending)
        std::stable_sort(m_rows.begin(), m_rows.end(), less);
    else
        std::stable_sort(m_rows.begin(), m_rows.end(), [&less](const Row &a, const Row &b) { return less(b, a); });
    emit layoutChanged();
}

int ZRDSaveListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ZRDSaveListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 6;
}

QVariant ZRDSaveListModel::data(const QModelIndex &index, int role) const
{
    const Row *r = index.isValid() ? row(index.row()) : nullptr;
    if (!r)
        return QVariant();
    const int column = index.column();
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        if (column < 4)
            return text(index.row(), column);
        if (column == 4) {
            const std::optional<double> date = sortDate(*r);
            // The cell drops the time of day, so 45000.75 shows as 45000, while the sort compares
            // the full value.
            return date ? QVariant(qint64(*date)) : QVariant();
        }
        return r->hasId ? QVariant(r->id) : QVariant();
    }
    if (role == Qt::TextAlignmentRole)
        return column >= 4 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    // Answers the length without building the text. Date, integer and real cells of a typed list
    // fall through to the empty value at the end, which tells the asker that no length is known.
    if (role == mdlKDFMisc::TextLengthRole && column < 4) {
        // A stored text is shown as it is stored (an apostrophe for the
        // character of code 255 is one for one); other kinds are formatted.
        if (r->source < 0 || column >= m_list.columns.size())
            return r->text[column].size();
        const ZRDListColumn &c = m_list.columns.at(column);
        if (c.kind == ZRDListColumn::Kind::Text)
            return c.isNull(r->source) ? 0 : c.textView(r->source).size();
    }
    return QVariant();
}

QVariant ZRDSaveListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Numbers the position, not the record, so the rows count from 1 again after a sort.
    if (orientation == Qt::Vertical)
        return section + 1;
    // A section without a caption gets an empty one instead of an out-of-range read.
    return m_captions.value(section);
}
