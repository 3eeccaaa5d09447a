#include "ZRDSaveListModel.h"

#include <algorithm>

ZRDSaveListModel::ZRDSaveListModel(QObject *parent) : QAbstractTableModel(parent) {}

void ZRDSaveListModel::setContents(const QStringList &captions, QVector<Row> rows)
{
    beginResetModel();
    m_captions = captions;
    m_rows = std::move(rows);
    endResetModel();
}

const ZRDSaveListModel::Row *ZRDSaveListModel::row(int index) const
{
    return index >= 0 && index < m_rows.size() ? &m_rows[index] : nullptr;
}

void ZRDSaveListModel::sortByGridColumn(int gridColumn, bool ascending)
{
    if (gridColumn < 1 || gridColumn > 6 || m_rows.size() < 2)
        return;
    auto less = [gridColumn](const Row &a, const Row &b) {
        if (gridColumn <= 4)
            return QString::compare(a.text[gridColumn - 1], b.text[gridColumn - 1], Qt::CaseInsensitive) < 0;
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
            return r->text[column];
        if (column == 4)
            return r->hasSortDate ? QVariant(qint64(r->sortDate)) : QVariant();
        return r->hasId ? QVariant(r->id) : QVariant();
    }
    if (role == Qt::TextAlignmentRole)
        return column >= 4 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    return QVariant();
}

QVariant ZRDSaveListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical)
        return section + 1;
    return m_captions.value(section);
}
