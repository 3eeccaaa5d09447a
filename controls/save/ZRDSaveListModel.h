#pragma once

// The records of the save panel's grid: six columns (grid columns 1 to 6:
// three texts, the shown date, the sortable date, the record id). The
// view's row header shows the row numbers. Sorting moves whole rows, so the
// record id always stays with its row.

#include "ZRDListResult.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <optional>

class ZRDSaveListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Row {
        QString text[4];      // grid columns 1-4 as shown (rows of setContents)
        qsizetype source = -1; // the list's row (rows of setList)
        double sortDate = 0;  // grid column 5 (of a typed list's row: as last sorted)
        bool hasSortDate = false;
        qint32 id = 0;        // grid column 6
        bool hasId = false;
    };

    explicit ZRDSaveListModel(QObject *parent = nullptr);

    // Replaces captions and rows in one step (one reset, no per-cell signals).
    void setContents(const QStringList &captions, QVector<Row> rows);
    // Replaces captions and rows by a typed list whose columns 0-3 give grid
    // columns 1-4; each row names its list row (source). Those cells are
    // formatted only when asked for, with the texts setContents rows would
    // hold: a date (not the zero date) as the locale's short date, the
    // character of code 255 as an apostrophe. Grid column 5 of such a row is
    // the serial day number of the list's date (column 3 of a list of five
    // columns or more, when it holds dates; none for a row without one),
    // also worked out only when asked for: by a sort on it or for its cell.
    void setList(const QStringList &captions, ZRDListResult list, QVector<Row> rows);
    const Row *row(int index) const;
    // The shown text of grid column 1-4 (column 0-3 here) of a row.
    QString text(int index, int column) const;
    // Sorts the rows by grid column 1..6 (other columns leave the order),
    // ascending or descending; equal keys keep their order.
    void sortByGridColumn(int gridColumn, bool ascending);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // Grid column 5 of a row, as a serial day number; nothing for none.
    std::optional<double> sortDate(const Row &r) const;

    ZRDListResult m_list;
    QStringList m_captions;
    QVector<Row> m_rows;
};
