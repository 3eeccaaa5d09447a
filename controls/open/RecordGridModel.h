#pragma once

// The rows of one of the open panel's lists: texts per cell, the column
// kind that decides how a column sorts, and a stable sort that keeps the
// selection with its rows. Rows and columns count from 0 here; the panel's
// row 0 and column 0 are the view's headers.

#include "ZRDListResult.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

class RecordGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class ColumnKind { Text, Integer, Date };

    explicit RecordGridModel(QObject *parent = nullptr);

    // Replaces headers and rows in one reset. Each row holds at most
    // headers.size() cells; missing cells read as empty. kinds gives the
    // kind of each column (missing entries are Text); sortKeys, when given,
    // holds per row one key per column for the Date columns (the date as a
    // sortable number), since their display text does not sort.
    void setContents(const QStringList &headers, QVector<QStringList> rows,
                     QVector<ColumnKind> kinds = {}, QVector<QVector<double>> sortKeys = {});
    // Replaces headers and rows by a typed list, kept as it is: a cell is
    // formatted only when it is asked for (shown, sorted, searched), so that
    // a list of many rows costs no more to hand over than a short one. The
    // headers are the list's captions. Texts are those setContents gives for
    // the same values: a date as the locale's short date, a whole number in
    // digits, the character of code 255 as an apostrophe.
    void setList(ZRDListResult list);
    void clearRows();

    QString cell(int row, int column) const;
    const QVector<QStringList> &rows() const { return m_rows; }
    QStringList headers() const { return m_headers; }
    // The kind of each column, one per header.
    const QVector<ColumnKind> &columnKinds() const { return m_kinds; }

    // Sorts every row by one column; equal keys keep their order. Views keep
    // their selection on the same records.
    void sortRows(int column, Qt::SortOrder order);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString listCell(int row, int column) const;
    // The count of characters of a cell's text where it is had without
    // making the text; invalid where it is not.
    QVariant textLength(int row, int column) const;
    // The typed list's row shown at a place (its order after sorting).
    qsizetype sourceRow(int row) const { return m_order.isEmpty() ? row : m_order.at(row); }

    bool m_typed = false;
    ZRDListResult m_list;
    QVector<int> m_order; // empty: the list's own order
    QStringList m_headers;
    QVector<QStringList> m_rows;
    QVector<ColumnKind> m_kinds;
    QVector<QVector<double>> m_keys;
};
