#pragma once

// The base of the two update windows (companies from data files, company
// prices): a grid with one row per stored company and a tick column, the
// Select All / Clear All button, the header sort by hidden key columns, the
// stored box and column widths, F1 for help, and the run scope that every
// long step (download, file reading, update run) holds: the window disabled,
// the hourglass and a progress window whose Cancel is read between items.
//
// Columns and rows are 0-based here; column 0 is always the tick column.
// A cell holds text; the tick column's state lives in the row.
//
// The grid's data is plain (UpdateGridModel::rows()), so the update logic
// reads and fills rows without a window and the window shows the same rows.

#include <QAbstractTableModel>
#include <QColor>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

class QPushButton;
class QTableView;
class ZRDRegistry;
class clsProgressMeter;
class WaitCursor;

struct UpdateGridColumn
{
    enum class Kind { Check, ReadOnlyText, EditableText, WholeNumber, DecimalNumber };
    QString header;
    Kind kind = Kind::ReadOnlyText;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QColor colour; // invalid: the view's own
    bool hidden = false;
    // The column whose value orders this one in a header sort (a hidden
    // serial date behind a shown date); -1: the column itself.
    int sortKey = -1;
};

struct UpdateGridRow
{
    bool ticked = false;
    // The user changed a cell's text since the row was last left.
    bool edited = false;
    // One text per column; the tick column's entry is unused.
    QStringList cells;
};

class UpdateGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit UpdateGridModel(QObject *parent = nullptr);

    void setColumns(const QVector<UpdateGridColumn> &columns);
    const QVector<UpdateGridColumn> &columns() const { return m_columns; }

    // Replaces every row; a row's cells are padded to the column count.
    void setRows(QVector<UpdateGridRow> rows);
    const QVector<UpdateGridRow> &rows() const { return m_rows; }
    // For code that fills many rows at once: change them, then call
    // rowsChanged() once.
    QVector<UpdateGridRow> &mutableRows() { return m_rows; }
    void rowsChanged();

    // A row from one tab-separated line, its first text going into
    // firstColumn; the texts as they stand.
    static UpdateGridRow rowFromLine(const QString &line, int columnCount, int firstColumn);

    QString text(int row, int column) const;
    void setText(int row, int column, const QString &text);
    bool isTicked(int row) const;
    void setTicked(int row, bool ticked);

    // Orders every row by one key column: numbers by value for the number
    // kinds, other texts ignoring case; equal keys keep their order.
    void sortRows(int keyColumn, bool ascending);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // The user (or setData) changed a tick.
    void tickChanged(int row);
    // An editable cell got a new text from its editor.
    void cellEdited(int row, int column);

private:
    QVector<UpdateGridColumn> m_columns;
    QVector<UpdateGridRow> m_rows;
};

// Holds a window busy for one scope: disabled, the hourglass, and a progress
// window with or without Cancel. Every road out of the scope gives them back.
class UpdateRunScope
{
public:
    UpdateRunScope(QWidget *window, const QString &caption, const QString &message, bool cancel, bool bar);
    ~UpdateRunScope();
    UpdateRunScope(const UpdateRunScope &) = delete;
    UpdateRunScope &operator=(const UpdateRunScope &) = delete;

    clsProgressMeter &meter() { return *m_meter; }
    bool cancelled() const;
    void setMessage(const QString &message);
    void setValue(int value);
    // Gives everything back now (before a final message box).
    void release();

private:
    QWidget *m_window;
    std::unique_ptr<WaitCursor> m_cursor;
    std::unique_ptr<clsProgressMeter> m_meter;
    QVector<QPointer<QWidget>> m_disabled;
    bool m_released = false;
};

class UpdateGridWindow : public QDialog
{
    Q_OBJECT

public:
    // placementKind: the settings' window kind (15 data files, 16 prices).
    UpdateGridWindow(ZRDRegistry &settings, qint32 placementKind, QWidget *parent = nullptr);
    ~UpdateGridWindow() override;

    UpdateGridModel &gridModel() { return *m_model; }
    const UpdateGridModel &gridModel() const { return *m_model; }
    QTableView *grid() const { return m_grid; }
    QPushButton *selectButton() const { return m_select; }

    // --- The tick column -----------------------------------------------------
    qint32 GetTotalRowsSelected() const;
    // True when no row is unticked (a grid without rows included).
    bool AreAllRowsChecked() const;
    void SelectToUpdate(bool blnSelectAll);
    // The window's own enabling rules and the Select button's caption.
    virtual void AdjustForm() = 0;

    // --- Header sort ------------------------------------------------------------
    // A click on a header: the same column again flips the order (descending
    // becomes ascending, anything else descending); another column sorts
    // ascending. A click on the tick column sorts by column 1 ascending and
    // is remembered as column 1, so it never flips the order.
    void SortByHeader(int column);
    // -1 before the first sort.
    int lastSortColumn() const { return m_lastSortColumn; }
    // 1 ascending, 2 descending, 0 not sorted yet.
    int sortOrder() const { return m_sortOrder; }

    // --- Column widths (characters) and the stored box -------------------------
    // Shown columns take their field of the "|"-separated text; a field that
    // is missing, not a number or below 7 gives 7 ("3|abc|20" -> 7, 7, 20),
    // widened where the column's title needs more to show whole. Hidden
    // columns stay hidden whatever the text holds.
    void ApplyColumnWidths(const QString &widths);
    // Every column's width, joined by "|" (hidden ones as 0.01).
    QString columnWidthsText() const;
    double columnWidthChars(int column) const;
    // Pixels of one width unit in the grid's font.
    int characterWidth() const;

    // Reads the stored box, widths and folder of the window's kind, sizes
    // the window and the columns; returns the stored folder.
    QString restorePlacement();
    // Stores box, widths and the folder (empty keeps the stored one). Runs
    // once when the window closes, whichever way.
    void storePlacement();
    void setPlacementFolder(const QString &folder) { m_folder = folder; }
    QString placementFolder() const { return m_folder; }

    // The smallest outer size in twips.
    void setMinimumTwips(int width, int height);
    double twipsPerPixel() const;

    // True while a run scope holds the window: it is not closed meanwhile.
    bool isBusy() const { return m_busy > 0; }

    // --- Help --------------------------------------------------------------------
    void setHelp(std::function<void(qint32 topic)> showHelp, qint32 topic);
    void ShowHelp();

protected:
    // Sets the Select button to clearAll when every row is ticked (and there
    // is a row), else to selectAll; returns the ticked count.
    qint32 updateSelectCaption(const QString &selectAll, const QString &clearAll);
    // Select All / Clear All: flips every tick, then AdjustForm.
    void selectClicked();

    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

    ZRDRegistry &m_settings;

private:
    qint32 m_placementKind;
    UpdateGridModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QPushButton *m_select = nullptr;
    int m_lastSortColumn = -1;
    int m_sortOrder = 0;
    QString m_folder;
    bool m_placementStored = false;
    int m_busy = 0;
    friend class UpdateRunScope;
    std::function<void(qint32)> m_showHelp;
    qint32 m_helpTopic = 0;
};
