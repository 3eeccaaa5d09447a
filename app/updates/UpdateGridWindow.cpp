/*
 * Implements a dialog with a table of tickable rows, and the busy state it is in while an update
 * runs. UpdateGridModel owns the rows, each with text cells and a tick kept apart from them;
 * UpdateGridWindow sorts, ticks and sizes that table and calls AdjustForm after a click that
 * changes order or ticks. UpdateRunScope raises the window's m_busy for the length of a run, and
 * closeEvent and done refuse to close until it drops. Columns must be set before restorePlacement,
 * which fits the stored widths to them, and storePlacement writes position and widths back on
 * closing.
 */
#include "UpdateGridWindow.h"

#include "DialogLook.h"
#include "VB.h"
#include "WaitCursor.h"
#include "WindowFrame.h"
#include "ZRDRegistry.h"
#include "clsProgressMeter.h"
#include "frmOpenSavePlacement.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRectF>
#include <QTableView>

#include <algorithm>

namespace {

// Decides whether sortRows compares a column by value or as text.
bool isNumberKind(UpdateGridColumn::Kind kind)
{
    return kind == UpdateGridColumn::Kind::WholeNumber || kind == UpdateGridColumn::Kind::DecimalNumber;
}

// Hidden columns keep a sliver of width in the stored text, as the windows
// always wrote them.
constexpr double kHiddenWidth = 0.01;
// A stored width below this, such as 0.01, or a text that is no number is read as 7 units.
constexpr double kMinimumWidth = 7;

} // namespace

// ---------------------------------------------------------------------------
// UpdateGridModel

UpdateGridModel::UpdateGridModel(QObject *parent) : QAbstractTableModel(parent) {}

// Fills short rows with empty cells, as setRows does, so columns and rows may be set in either
// order and each row then has a cell for each column. Extra cells are kept when there are fewer
// columns. setData relies on this when it indexes a cell directly.
void UpdateGridModel::setColumns(const QVector<UpdateGridColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    for (UpdateGridRow &row : m_rows)
        while (row.cells.size() < m_columns.size())
            row.cells.append(QString());
    endResetModel();
}

void UpdateGridModel::setRows(QVector<UpdateGridRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    for (UpdateGridRow &row : m_rows)
        while (row.cells.size() < m_columns.size())
            row.cells.append(QString());
    endResetModel();
}

// For callers that changed rows through mutableRows: one signal covers the whole table. With no
// rows or columns there is no last cell to name, so nothing is sent.
void UpdateGridModel::rowsChanged()
{
    if (m_rows.isEmpty() || m_columns.isEmpty())
        return;
    emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, int(m_columns.size()) - 1));
}

// Places the tab-separated parts from firstColumn on, which must not be negative. With 4 columns
// and firstColumn 1, "A\tB\tC\tD" gives "", "A", "B", "C": the tick column stays empty and the
// part that does not fit is dropped.
UpdateGridRow UpdateGridModel::rowFromLine(const QString &line, int columnCount, int firstColumn)
{
    UpdateGridRow row;
    row.cells.reserve(columnCount);
    for (int i = 0; i < columnCount; ++i)
        row.cells.append(QString());
    const QStringList parts = line.split(QLatin1Char('\t'));
    for (int i = 0; i < parts.size() && firstColumn + i < columnCount; ++i)
        row.cells[firstColumn + i] = parts[i];
    return row;
}

QString UpdateGridModel::text(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows[row].cells.size())
        return QString();
    return m_rows[row].cells[column];
}

// The path for changes made by code: unlike setData it neither marks the row as edited nor emits
// cellEdited.
void UpdateGridModel::setText(int row, int column, const QString &text)
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows[row].cells.size())
        return;
    if (m_rows[row].cells[column] == text)
        return;
    m_rows[row].cells[column] = text;
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at);
}

bool UpdateGridModel::isTicked(int row) const
{
    return row >= 0 && row < m_rows.size() && m_rows[row].ticked;
}

// Does not emit tickChanged, so the window's AdjustForm does not run by itself after this call.
// The repaint is asked for column 0, where the window expects the tick.
void UpdateGridModel::setTicked(int row, bool ticked)
{
    if (row < 0 || row >= m_rows.size() || m_rows[row].ticked == ticked)
        return;
    m_rows[row].ticked = ticked;
    const QModelIndex at = index(row, 0);
    emit dataChanged(at, at);
}

// Reorders the rows themselves, so a row number held from before the sort may mean another row
// afterwards.
void UpdateGridModel::sortRows(int keyColumn, bool ascending)
{
    if (keyColumn < 0 || keyColumn >= m_columns.size())
        return;
    const bool numeric = isNumberKind(m_columns[keyColumn].kind);
    const bool tick = m_columns[keyColumn].kind == UpdateGridColumn::Kind::Check;
    emit layoutAboutToBeChanged();
    // Unticked rows come before ticked ones. Number columns compare values, so "9" stands before
    // "10", which text order would reverse.
    auto less = [&](const UpdateGridRow &a, const UpdateGridRow &b) {
        if (tick)
            return int(a.ticked) < int(b.ticked);
        const QString &x = a.cells.value(keyColumn);
        const QString &y = b.cells.value(keyColumn);
        if (numeric)
            return vb::val(x) < vb::val(y);
        return QString::compare(x, y, Qt::CaseInsensitive) < 0;
    };
    // Descending swaps the arguments instead of negating the result, since a comparison that is
    // true for equal rows is not allowed in std::stable_sort. Equal rows therefore keep their
    // order both ways: 5a, 5b, 9 becomes 9, 5a, 5b.
    if (ascending)
        std::stable_sort(m_rows.begin(), m_rows.end(), less);
    else
        std::stable_sort(m_rows.begin(), m_rows.end(),
                         [&](const UpdateGridRow &a, const UpdateGridRow &b) { return less(b, a); });
    emit layoutChanged();
}

// A table has no child rows, so a valid parent must give 0.
int UpdateGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int UpdateGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant UpdateGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return QVariant();
    const UpdateGridColumn &column = m_columns[index.column()];
    const UpdateGridRow &row = m_rows[index.row()];
    // A tick column answers from the row's flag and shows no text, even if its cell holds some.
    if (column.kind == UpdateGridColumn::Kind::Check) {
        if (role == Qt::CheckStateRole)
            return row.ticked ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return QVariant();
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return row.cells.value(index.column());
    case Qt::TextAlignmentRole:
        return int(column.alignment);
    case Qt::ForegroundRole:
        // An empty value leaves the view to use its normal text colour.
        return column.colour.isValid() ? QVariant(column.colour) : QVariant();
    default:
        return QVariant();
    }
}

// The path for changes made by the user in the grid. Ticks come with CheckStateRole and text with
// EditRole, and a column of any other kind refuses both.
bool UpdateGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return false;
    const UpdateGridColumn &column = m_columns[index.column()];
    if (column.kind == UpdateGridColumn::Kind::Check) {
        if (role != Qt::CheckStateRole)
            return false;
        const bool ticked = value.toInt() == Qt::Checked;
        if (m_rows[index.row()].ticked != ticked) {
            m_rows[index.row()].ticked = ticked;
            emit dataChanged(index, index);
        }
        // Sent even when the tick was already in the wanted state, so a listener must not count
        // these signals as changes.
        emit tickChanged(index.row());
        return true;
    }
    if (role != Qt::EditRole || column.kind != UpdateGridColumn::Kind::EditableText)
        return false;
    QString &cell = m_rows[index.row()].cells[index.column()];
    // Only a real difference marks the row as edited; leaving the editor with the same text does
    // not, although cellEdited is still sent.
    if (cell != value.toString()) {
        cell = value.toString();
        m_rows[index.row()].edited = true;
    }
    emit dataChanged(index, index);
    emit cellEdited(index.row(), index.column());
    return true;
}

Qt::ItemFlags UpdateGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    switch (m_columns[index.column()].kind) {
    case UpdateGridColumn::Kind::Check:
        f |= Qt::ItemIsUserCheckable;
        break;
    case UpdateGridColumn::Kind::EditableText:
        f |= Qt::ItemIsEditable;
        break;
    default:
        break;
    }
    return f;
}

QVariant UpdateGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[section].header;
    return QVariant();
}

// ---------------------------------------------------------------------------
// UpdateRunScope

UpdateRunScope::UpdateRunScope(QWidget *window, const QString &caption, const QString &message, bool cancel,
                               bool bar)
    : m_window(window), m_cursor(std::make_unique<WaitCursor>()), m_meter(std::make_unique<clsProgressMeter>())
{
    // The window's own controls are disabled rather than the window, which
    // would disable the progress window (its child) and its Cancel too.
    if (m_window) {
        // Only children that are enabled now are remembered, so release does not switch on a
        // control that was off before the run. A second scope on the same window finds them
        // disabled and remembers none, so they stay off until the first one is released.
        for (QWidget *child : m_window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!child->isWindow() && child->isEnabled()) {
                child->setEnabled(false);
                m_disabled.append(child);
            }
        }
    }
    // A count rather than a flag, so overlapping runs keep the window busy until the last is
    // released. It is raised before the progress window shows, so a close arriving meanwhile is
    // refused.
    if (auto *grid = qobject_cast<UpdateGridWindow *>(m_window))
        ++grid->m_busy;
    m_meter->Show(caption, message, cancel, 0, m_window, bar);
    m_meter->Refresh();
}

UpdateRunScope::~UpdateRunScope()
{
    release();
}

// Can still be asked after release, which hides the meter but keeps the object.
bool UpdateRunScope::cancelled() const
{
    return m_meter && m_meter->Cancelled();
}

void UpdateRunScope::setMessage(const QString &message)
{
    if (m_meter)
        m_meter->SetMessage(message);
}

void UpdateRunScope::setValue(int value)
{
    if (m_meter)
        m_meter->SetValue(value);
}

// May be called early, for instance before a closing message; the destructor calls it again and
// m_released makes that a no-op. Without the guard m_busy would drop twice and could let the
// window close during another run.
void UpdateRunScope::release()
{
    if (m_released)
        return;
    m_released = true;
    if (m_meter)
        m_meter->Hide();
    // The guarded pointers turn null when a control is deleted during the run, and such entries
    // are skipped.
    for (const QPointer<QWidget> &child : std::as_const(m_disabled)) {
        if (child)
            child->setEnabled(true);
    }
    m_disabled.clear();
    if (auto *grid = qobject_cast<UpdateGridWindow *>(m_window))
        --grid->m_busy;
    m_cursor.reset();
}

// ---------------------------------------------------------------------------
// UpdateGridWindow

UpdateGridWindow::UpdateGridWindow(ZRDRegistry &settings, qint32 placementKind, QWidget *parent)
    : QDialog(parent), m_settings(settings), m_placementKind(placementKind)
{
    mdlDialogLook::SetDialogFrame(this, mdlDialogLook::DialogFrame::Sizable);
    m_model = new UpdateGridModel(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("spdCompany"));
    m_grid->setModel(m_model);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    m_grid->horizontalHeader()->setSectionsClickable(true);
    m_grid->horizontalHeader()->setHighlightSections(false);
    // Connected as a lambda, so AdjustForm runs on a later click and not during construction.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        SortByHeader(column);
        AdjustForm();
    });
    connect(m_model, &UpdateGridModel::tickChanged, this, [this]() { AdjustForm(); });

    m_select = new QPushButton(this);
    m_select->setObjectName(QStringLiteral("cmdSelect"));
    connect(m_select, &QPushButton::clicked, this, &UpdateGridWindow::selectClicked);
}

UpdateGridWindow::~UpdateGridWindow() = default;

qint32 UpdateGridWindow::GetTotalRowsSelected() const
{
    qint32 n = 0;
    for (const UpdateGridRow &row : m_model->rows())
        n += row.ticked ? 1 : 0;
    return n;
}

// True for an empty grid as well, unlike the test in updateSelectCaption, which also wants at
// least one tick.
bool UpdateGridWindow::AreAllRowsChecked() const
{
    return std::all_of(m_model->rows().cbegin(), m_model->rows().cend(),
                       [](const UpdateGridRow &row) { return row.ticked; });
}

// Writes the flags directly and sends one repaint for all rows. No tickChanged comes from this,
// which is why selectClicked calls AdjustForm itself.
void UpdateGridWindow::SelectToUpdate(bool blnSelectAll)
{
    for (UpdateGridRow &row : m_model->mutableRows())
        row.ticked = blnSelectAll;
    m_model->rowsChanged();
}

void UpdateGridWindow::selectClicked()
{
    SelectToUpdate(!AreAllRowsChecked());
    AdjustForm();
}

// Shows the clearing text only when every row is ticked: with 3 rows, 3 ticks give clearAll and 2
// give selectAll. An empty grid shows selectAll. Returns the number of ticks.
qint32 UpdateGridWindow::updateSelectCaption(const QString &selectAll, const QString &clearAll)
{
    const qint32 n = GetTotalRowsSelected();
    const bool all = n > 0 && n == m_model->rowCount();
    m_select->setText(all ? clearAll : selectAll);
    return n;
}

// m_sortOrder is 1 for ascending and 2 for descending. A click on a column other than the
// remembered one sorts ascending, and further clicks on it alternate. After a click on the tick
// column, column 1 is the remembered one, so a click on column 1 then turns to descending.
void UpdateGridWindow::SortByHeader(int column)
{
    const int count = m_model->columnCount();
    if (column < 0 || column >= count)
        return;
    if (column == m_lastSortColumn) {
        m_sortOrder = m_sortOrder == 2 ? 1 : 2;
    } else {
        // The tick column has no order of its own: it sorts by name, and
        // is remembered as the name column.
        m_lastSortColumn = column == 0 ? 1 : column;
        m_sortOrder = 1;
    }
    // A column may name another one to sort by through sortKey; a number outside the table means
    // it sorts by its own cells.
    const int keyFromColumn = m_model->columns().value(m_lastSortColumn).sortKey;
    const int key = keyFromColumn >= 0 && keyFromColumn < count ? keyFromColumn : m_lastSortColumn;
    m_model->sortRows(key, m_sortOrder == 1);
}

void UpdateGridWindow::ApplyColumnWidths(const QString &widths)
{
    const QStringList fields = widths.split(QLatin1Char('|'));
    const QVector<UpdateGridColumn> &columns = m_model->columns();
    const int charWidth = characterWidth();
    int field = 0;
    for (int c = 0; c < columns.size(); ++c) {
        if (columns[c].hidden) {
            m_grid->setColumnHidden(c, true);
            continue;
        }
        m_grid->setColumnHidden(c, false);
        // A missing, unreadable or too small field leaves the minimum. With a unit of 9 pixels, 7
        // becomes 7 * 9 + 8 = 71 pixels, unless the title needs more.
        double w = kMinimumWidth;
        if (field < fields.size()) {
            const std::optional<double> n = vb::toNumber(fields[field]);
            if (n && *n >= kMinimumWidth)
                w = *n;
        }
        ++field;
        // A character of the grid's font plus the cell's margins, and never
        // narrower than the column's title: a width stored short, or none
        // stored for a column, would cut it ("52 Week Low Pr").
        const int title = m_grid->horizontalHeader()->sectionSizeHint(c);
        m_grid->setColumnWidth(c, std::max(qRound(w * charWidth) + 8, title));
    }
}

// The reverse of the pixel width set in ApplyColumnWidths, to two decimals: 100 pixels with a unit
// of 11 give 92 / 11, stored as 8.36. The 8 pixels of margin must be the same in both places, or
// widths would drift with each opening.
double UpdateGridWindow::columnWidthChars(int column) const
{
    if (column < 0 || column >= m_model->columnCount() || m_grid->isColumnHidden(column))
        return kHiddenWidth;
    const int charWidth = characterWidth();
    return vb::roundHalfEven(double(m_grid->columnWidth(column) - 8) / charWidth, 2);
}

int UpdateGridWindow::characterWidth() const
{
    // A unit is an eighth of a date as the grid shows it, and at least a
    // digit of the grid's font and a little air, so that the stored widths
    // show a date ("30-Jun-2003" in 8) or a price whole. A digit alone was
    // too narrow: the month's letters and the dashes are wider.
    const QFontMetrics metrics = m_grid->fontMetrics();
    // Adding 7 rounds the division up, so eight units are not narrower than the date: 81 pixels
    // give 88 / 8 = 11, where plain division would give 10.
    const int date = (metrics.horizontalAdvance(QStringLiteral("30-Jun-2003")) + 7) / 8;
    // At least 1, because columnWidthChars divides by it.
    return qMax(1, qMax(metrics.horizontalAdvance(QLatin1Char('0')) + 1, date));
}

QString UpdateGridWindow::columnWidthsText() const
{
    QStringList parts;
    for (int c = 0; c < m_model->columnCount(); ++c)
        parts << vb::cstrDouble(columnWidthChars(c));
    return parts.join(QLatin1Char('|'));
}

double UpdateGridWindow::twipsPerPixel() const
{
    return frmOpenSavePlacement::twipsPerPixel(*this);
}

// Takes twips and sets pixels: with 15 twips to a pixel, a width of 6000 becomes 400.
void UpdateGridWindow::setMinimumTwips(int width, int height)
{
    const double tpp = twipsPerPixel();
    setMinimumSize(qRound(width / tpp), qRound(height / tpp));
}

// Needs the model's columns in place, since ApplyColumnWidths walks over them. The folder is
// returned and also kept in m_folder, which storePlacement writes back with the position.
QString UpdateGridWindow::restorePlacement()
{
    float left = 0, top = 0, width = 0, height = 0;
    QString widths;
    QString folder;
    m_settings.GetOpenSavePos(m_placementKind, left, top, width, height, widths, folder);
    ApplyColumnWidths(widths);
    const double tpp = twipsPerPixel();
    // The window comes at its design size; the stored size, cut to the
    // screen, replaces it unless it is no size.
    placeWindow(*this, QRectF(left / tpp, top / tpp, width / tpp, height / tpp), true, size());
    m_folder = folder;
    return folder;
}

void UpdateGridWindow::storePlacement()
{
    // One close comes here twice: closeEvent stores, then QDialog::closeEvent rejects the dialog
    // and so reaches done. The flag lets only the first call write.
    if (m_placementStored)
        return;
    m_placementStored = true;
    const double tpp = twipsPerPixel();
    const QRect box = geometry();
    m_settings.SetOpenSavePos(m_placementKind, float(box.x() * tpp), float(box.y() * tpp),
                              float(box.width() * tpp), float(box.height() * tpp), columnWidthsText(), m_folder);
}

void UpdateGridWindow::setHelp(std::function<void(qint32)> showHelp, qint32 topic)
{
    m_showHelp = std::move(showHelp);
    m_helpTopic = topic;
}

void UpdateGridWindow::ShowHelp()
{
    if (m_showHelp)
        m_showHelp(m_helpTopic);
}

void UpdateGridWindow::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        // F1 counts as handled even when no help function is set, so it does not travel on to the
        // parent.
        ShowHelp();
        event->accept();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

void UpdateGridWindow::closeEvent(QCloseEvent *event)
{
    // A download or run in hand finishes (or is cancelled) first.
    if (isBusy()) {
        // An ignored close event leaves the window open, so the run keeps the window it works on.
        event->ignore();
        return;
    }
    storePlacement();
    QDialog::closeEvent(event);
}

// Accept, reject and Escape end here without passing closeEvent first, so the busy test and the
// storing are needed in both places.
void UpdateGridWindow::done(int result)
{
    if (isBusy())
        return;
    storePlacement();
    QDialog::done(result);
}
