#include "mdlKDFMiscWidgets.h"

#include "mdlKDFMiscDraw.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QLocale>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace mdlKDFMisc {

int TabAtPosition(const QVector<double> &tabWidths, double sngX)
{
    double left = 0;
    for (int i = 0; i < tabWidths.size(); ++i) {
        const double width = tabWidths[i];
        // Both edges count: the boundary between two tabs belongs to the left one.
        if (left <= sngX && sngX <= left + width)
            return i + 1;
        left += width;
    }
    return 0;
}

int TabAtPosition(const QTabBar *tabStrip, double sngX)
{
    if (!tabStrip)
        return 0;
    // The tab bar knows where its tabs lie (they need not start at 0); the
    // right edge counts as the tab's, so the left tab wins on a boundary.
    for (int i = 0; i < tabStrip->count(); ++i) {
        const QRect r = tabStrip->tabRect(i);
        if (r.left() <= sngX && sngX <= r.right() + 1)
            return i + 1;
    }
    return 0;
}

namespace {
// Marks a window that has been unloaded but whose deletion is still queued.
const char *const kUnloadedProperty = "mdlKDFMiscUnloaded";
} // namespace

bool IsFormLoaded(const QWidget *form)
{
    if (!form || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    // Compared by address first, so a pointer to a deleted window is never
    // dereferenced.
    const QWidgetList windows = QApplication::topLevelWidgets();
    if (!windows.contains(const_cast<QWidget *>(form)))
        return false;
    return !form->property(kUnloadedProperty).toBool();
}

bool UnloadWindow(QWidget *form)
{
    if (!IsFormLoaded(form))
        return true;
    if (!form->close())
        return false; // the window refused to close
    form->setProperty(kUnloadedProperty, true);
    form->deleteLater();
    return true;
}

bool UnloadForm(QWidget *&form)
{
    if (!IsFormLoaded(form))
        return false;
    // close() asks the form (its closeEvent may refuse) and hides it when it
    // agrees; a form made to delete itself on close goes with it.
    if (!form->close())
        return false;
    form = nullptr;
    return true;
}

void ShowComboDropDown(QComboBox *combo, bool blnShow)
{
    if (!combo)
        return;
    if (blnShow)
        combo->showPopup();
    else
        combo->hidePopup();
}

int DateColumnWidth(const QWidget *grid)
{
    const QString widest = QLocale().toString(QDate(2000, 12, 28), QLocale::ShortFormat);
    return grid->fontMetrics().horizontalAdvance(widest) + 12;
}

namespace {

// Measures the texts of a table's cells as TextCellWidth tells it, the
// table's font and the style's margins taken once for many texts.
class CellTextMeasure
{
public:
    // As the style lays a cell's text out: its margin on either side, and
    // the grid line the table draws at the cell's right.
    explicit CellTextMeasure(const QTableView &table)
        : m_metrics(table.font(), &table),
          m_room(2 * (table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1)
                 + (table.showGrid() ? 1 : 0))
    {
    }

    int width(const QString &text) const
    {
        if (text.isEmpty())
            return 0;
        // The style cuts a text whose laid-out width passes the room by a
        // fraction of a pixel ("WWWWWWW" is 83.02 px in a 9-point sans, and
        // 83 px elide it), so the fractional width is rounded up.
        return int(std::ceil(m_metrics.horizontalAdvance(text))) + m_room;
    }

private:
    QFontMetricsF m_metrics;
    int m_room;
};

} // namespace

int TextCellWidth(const QTableView *table, const QString &text)
{
    if (!table || text.isEmpty())
        return 0;
    return CellTextMeasure(*table).width(text);
}

namespace {

// A table not shown is not laid out yet: it keeps the size it was made
// with, so it has no rows in view and no width to fit its columns to. Both
// wait until it is shown.
bool laidOut(const QTableView *table)
{
    return table && table->isVisible();
}

// The rows of the table's rows first..last (in view order), clipped to its
// rows; an empty range for none.
struct RowRange
{
    int first = 0;
    int last = -1;
};

RowRange rowsInView(const QTableView &table)
{
    const QAbstractItemModel *model = table.model();
    const int rows = model ? model->rowCount(table.rootIndex()) : 0;
    const int height = table.viewport()->height();
    // Inside a window never shown the viewport has no height, and every row
    // would count as in view.
    if (rows == 0 || !laidOut(&table) || height <= 0)
        return {};
    const int first = table.rowAt(0);
    if (first < 0)
        return {};
    // No row at the bottom: the rows end above it.
    const int last = table.rowAt(height - 1);
    return {first, last < 0 ? rows - 1 : last};
}

int widestOf(const QTableView &table, const CellTextMeasure &measure, int column, const RowRange &range)
{
    const QAbstractItemModel *model = table.model();
    const QModelIndex root = table.rootIndex();
    int widest = 0;
    for (int r = range.first; r <= range.last; ++r)
        widest = std::max(widest, measure.width(model->index(r, column, root).data(Qt::DisplayRole).toString()));
    return widest;
}

// How many of a column's longest texts are measured at a fill.
constexpr int kLongestTexts = 64;

// The widest of the texts of the column's rows with the most characters,
// most of them: the count of a text's characters is had without the font,
// so a list of 100,000 companies costs the font a few dozen texts.
int longestTextsWidth(const QTableView &table, int column, int most)
{
    const QAbstractItemModel *model = table.model();
    const QModelIndex root = table.rootIndex();
    const int rows = model->rowCount(root);
    // (count of characters, row), the shortest of the kept first.
    std::vector<std::pair<qsizetype, int>> longest;
    longest.reserve(size_t(std::max(most, 0)) + 1);
    const auto shorter = [](const std::pair<qsizetype, int> &a, const std::pair<qsizetype, int> &b) {
        return a.first > b.first;
    };
    for (int r = 0; r < rows; ++r) {
        const QModelIndex cell = model->index(r, column, root);
        const QVariant known = cell.data(TextLengthRole);
        const qsizetype count = known.isValid() ? known.toLongLong() : cell.data(Qt::DisplayRole).toString().size();
        if (count == 0 || (int(longest.size()) == most && count <= longest.front().first))
            continue;
        longest.emplace_back(count, r);
        std::push_heap(longest.begin(), longest.end(), shorter);
        if (int(longest.size()) > most) {
            std::pop_heap(longest.begin(), longest.end(), shorter);
            longest.pop_back();
        }
    }
    const CellTextMeasure measure(table);
    int widest = 0;
    for (const auto &kept : longest)
        widest = std::max(widest, widestOf(table, measure, column, {kept.second, kept.second}));
    return widest;
}

} // namespace

ColumnTextWidths::ColumnTextWidths(QTableView &table, std::function<void()> widened)
    : m_table(table), m_widened(std::move(widened))
{
    // Each of these may bring rows into view that were not measured; they
    // all come before the rows they bring are painted.
    if (QAbstractItemModel *model = table.model()) {
        connect(model, &QAbstractItemModel::modelReset, this, [this] { forget(); });
        connect(model, &QAbstractItemModel::layoutChanged, this, [this] { measureShown(); });
        connect(model, &QAbstractItemModel::rowsInserted, this, [this] { measureShown(); });
        connect(model, &QAbstractItemModel::dataChanged, this, [this] { measureShown(); });
    }
    connect(table.verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { measureShown(); });
    table.viewport()->installEventFilter(this);
}

ColumnTextWidths::~ColumnTextWidths() = default;

void ColumnTextWidths::forget()
{
    m_longest.clear();
    m_shown.clear();
    m_given.clear();
}

void ColumnTextWidths::followFont()
{
    const QString font = m_table.font().key();
    if (font != m_font) {
        forget();
        m_font = font;
    }
}

int ColumnTextWidths::shownWidth(int column) const
{
    const RowRange shown = rowsInView(m_table);
    return shown.last < shown.first ? 0 : widestOf(m_table, CellTextMeasure(m_table), column, shown);
}

int ColumnTextWidths::width(int column)
{
    if (!m_table.model() || m_table.isColumnHidden(column))
        return 0;
    followFont();
    auto longest = m_longest.find(column);
    if (longest == m_longest.end())
        longest = m_longest.insert(column, longestTextsWidth(m_table, column, kLongestTexts));
    int &shown = m_shown[column];
    shown = std::max(shown, shownWidth(column));
    const int needed = std::max(*longest, shown);
    m_given[column] = needed;
    return needed;
}

void ColumnTextWidths::measureShown()
{
    if (m_given.isEmpty())
        return;
    followFont();
    for (auto given = m_given.begin(); given != m_given.end(); ++given) {
        const int column = given.key();
        if (m_table.isColumnHidden(column))
            continue;
        int &shown = m_shown[column];
        shown = std::max(shown, shownWidth(column));
        if (shown > *given) {
            // Told once: the owner may give this column no width again.
            *given = shown;
            m_outgrown = true;
        }
    }
    tellOutgrown();
}

void ColumnTextWidths::tellOutgrown()
{
    // The owner's layout under way, or the one it runs on being told, gives
    // the widths at its end.
    if (m_layouts > 0 || !m_outgrown)
        return;
    m_outgrown = false;
    if (m_widened) {
        const Layout layout(*this);
        m_widened();
    }
}

ColumnTextWidths::Layout::Layout(ColumnTextWidths &widths) : m_widths(widths)
{
    ++m_widths.m_layouts;
}

ColumnTextWidths::Layout::~Layout()
{
    --m_widths.m_layouts;
    // The widths just given may have shown other rows (a scroll bar gone
    // below) that need more still.
    m_widths.tellOutgrown();
}

bool ColumnTextWidths::eventFilter(QObject *watched, QEvent *event)
{
    // A list shown for the first time may have taken its size before (the
    // rows in view are none until it is shown).
    if (watched == m_table.viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        measureShown();
    return QObject::eventFilter(watched, event);
}

int ColumnsMinimumWidth(const QTableView *table, const QVector<int> &floors)
{
    if (!table)
        return 0;
    const QHeaderView *header = table->horizontalHeader();
    int width = 0;
    for (int c = 0; c < header->count(); ++c) {
        if (!header->isSectionHidden(c))
            width += std::max(header->sectionSizeHint(c), floors.value(c));
    }
    const int scrollBar = table->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                              ? 0
                              : table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table);
    const QHeaderView *rows = table->verticalHeader();
    const int rowHeader = rows && !rows->isHidden() ? rows->sizeHint().width() : 0;
    return width + rowHeader + scrollBar + 2 * table->frameWidth();
}

void WidenColumnsToHeaders(QTableView *table)
{
    if (!table || !table->model())
        return;
    QHeaderView *header = table->horizontalHeader();
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        // The header's own measure of the caption (hidden sections give 0).
        const int needed = header->sectionSizeHint(c);
        if (header->sectionSize(c) < needed)
            header->resizeSection(c, needed);
    }
}

QVector<int> FitWidthsToRoom(const QVector<int> &widths, const QVector<int> &floors, int room)
{
    const int n = int(widths.size());
    QVector<int> floor(n);
    QVector<int> wanted(n);
    qint64 total = 0;
    qint64 floorTotal = 0;
    for (int i = 0; i < n; ++i) {
        floor[i] = std::max(0, floors.value(i));
        wanted[i] = std::max(widths[i], floor[i]);
        total += wanted[i];
        floorTotal += floor[i];
    }
    if (total == room || n == 0)
        return wanted;
    if (total < room) {
        // Each column takes of the spare room its share of the total.
        QVector<int> grown(n);
        qint64 spare = room;
        for (int i = 0; i < n; ++i) {
            grown[i] = total > 0 ? int(qint64(room) * wanted[i] / total) : room / n;
            spare -= grown[i];
        }
        for (int i = 0; spare > 0; i = (i + 1) % n, --spare)
            ++grown[i];
        return grown;
    }
    if (floorTotal >= room)
        return floor;
    // The widest level the columns may keep: every column wider than it is
    // cut to it, but not below its floor. The total grows with the level.
    const auto totalAt = [&](int level) {
        qint64 sum = 0;
        for (int i = 0; i < n; ++i)
            sum += std::max(floor[i], std::min(wanted[i], level));
        return sum;
    };
    int low = 0;
    int high = *std::max_element(wanted.cbegin(), wanted.cend());
    while (low < high) {
        const int mid = low + (high - low + 1) / 2;
        if (totalAt(mid) <= room)
            low = mid;
        else
            high = mid - 1;
    }
    QVector<int> narrowed(n);
    qint64 spare = room - totalAt(low);
    for (int i = 0; i < n; ++i) {
        narrowed[i] = std::max(floor[i], std::min(wanted[i], low));
        // A column cut to the level takes one of the pixels left over.
        if (spare > 0 && wanted[i] > low && floor[i] <= low) {
            ++narrowed[i];
            --spare;
        }
    }
    return narrowed;
}

void FitColumnsToViewport(QTableView *table, const QVector<int> &floors)
{
    ViewportColumnFit fit;
    fit.take(table, floors);
    fit.fit(table);
}

void ViewportColumnFit::take(QTableView *table, const QVector<int> &floors)
{
    clear();
    if (!table || !table->model())
        return;
    const QHeaderView *header = table->horizontalHeader();
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        m_columns.append(c);
        m_wanted.append(header->sectionSize(c));
        m_least.append(std::max(header->sectionSizeHint(c), floors.value(c)));
    }
}

bool ViewportColumnFit::fit(QTableView *table)
{
    if (!laidOut(table) || !table->model() || m_columns.isEmpty())
        return false;
    const int room = table->viewport()->width();
    if (room == m_room)
        return false;
    m_room = room;
    QHeaderView *header = table->horizontalHeader();
    const QVector<int> fitted = FitWidthsToRoom(m_wanted, m_least, room);
    for (int i = 0; i < m_columns.size(); ++i) {
        if (fitted[i] != header->sectionSize(m_columns[i]))
            header->resizeSection(m_columns[i], fitted[i]);
    }
    return true;
}

void ViewportColumnFit::clear()
{
    m_columns.clear();
    m_wanted.clear();
    m_least.clear();
    m_room = -1;
}

FittedFigure fitFigureToWidth(const QFont &font, const QString &strText, double widthPixels, double dblSmallest)
{
    FittedFigure fitted{font, strText};
    auto width = [&fitted](const QString &text) { return QFontMetricsF(fitted.font).horizontalAdvance(text); };
    if (width(strText) <= widthPixels)
        return fitted;
    // A font sized in pixels shrinks in pixels, one sized in points in
    // points.
    const bool pixels = font.pointSizeF() <= 0;
    const double size = pixels ? font.pixelSize() : font.pointSizeF();
    const double smallest = std::min(size, std::max(pixels ? 5.0 : 4.0, size * dblSmallest));
    for (int i = 0; i < 4; ++i) {
        const double now = pixels ? fitted.font.pixelSize() : fitted.font.pointSizeF();
        const double w = width(strText);
        if (w <= widthPixels || now <= smallest)
            break;
        const double next = std::max(smallest, now * widthPixels / w * (i == 0 ? 1.0 : 0.98));
        if (pixels)
            fitted.font.setPixelSize(std::max(1, int(next)));
        else
            fitted.font.setPointSizeF(next);
    }
    fitted.text = cutFigure(strText, widthPixels, width);
    return fitted;
}

void ShowFigureInLabel(QLabel *label, const QString &strText, const QFont &font)
{
    if (!label)
        return;
    const int frame = label->frameWidth();
    const double room = label->width() - 2 * frame - 2 * label->margin() - 2;
    const FittedFigure fitted = fitFigureToWidth(font, strText, room);
    label->setFont(fitted.font);
    label->setText(fitted.text);
    label->setToolTip(fitted.text == strText ? QString() : strText.trimmed());
}

void ShowFigureInEditBox(QLineEdit *box, const QString &strText, const QFont &font)
{
    if (!box)
        return;
    if (box->maxLength() < strText.size())
        box->setMaxLength(int(strText.size()));
    // The room for text: the box less its frame and the edit's own margins.
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect inside = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    const QMargins margins = box->textMargins();
    const double room = inside.width() - margins.left() - margins.right() - 4;
    box->setFont(fitFigureToWidth(font, strText, room).font);
    box->setText(strText);
    box->setCursorPosition(0);
}

} // namespace mdlKDFMisc
