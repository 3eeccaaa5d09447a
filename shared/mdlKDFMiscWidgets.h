#pragma once

// Widget helpers the controls share: the tab under a mouse position,
// closing a form the caller holds, grid columns wide enough for their
// headers and fitted to their list, and a figure fitted to its box.

#include <QFont>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVector>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabBar;
class QTableView;
class QWidget;

namespace mdlKDFMisc {

// 1-based index of the tab whose span holds x, 0 when none does. The tabs
// lie side by side from x = 0 with the given widths; both edges of a span
// count, so a position on the boundary between two tabs gives the left one.
int TabAtPosition(const QVector<double> &tabWidths, double sngX);
// The same over a tab bar, x in the tab bar's own pixels, taking each
// tab where the tab bar placed it.
int TabAtPosition(const QTabBar *tabStrip, double sngX);

// True when the form is one of the application's open windows (shown, or
// made and not yet closed for good) and was not unloaded. Safe with a
// pointer to a window that no longer exists.
bool IsFormLoaded(const QWidget *form);

// Closes and releases a loaded window (deleted later: the call may come
// from one of its own handlers). Returns true when the window is gone or
// was not loaded; false when it refused to close, which leaves it loaded.
bool UnloadWindow(QWidget *form);

// Closes a loaded form; when it accepted the close (it may refuse, as a
// dialog with unsaved input does), the caller's pointer is cleared. A form
// that is not loaded is left alone and the pointer stays set. Returns
// whether the form was closed.
bool UnloadForm(QWidget *&form);

// Opens (true) or closes (false) the combo box's list. Nothing without a
// combo box.
void ShowComboDropDown(QComboBox *combo, bool blnShow);

// Pixels a column of the grid needs for the locale's short dates: the
// widest one (a two-digit day and month) and the cell's margins.
int DateColumnWidth(const QWidget *grid);

// Pixels a column of the table needs for one text of its cells, measured
// in the table's font, with the margins the style keeps round a cell's text
// and the grid line: a column of symbols holds "S0000001" whole. 0 for an
// empty text.
int TextCellWidth(const QTableView *table, const QString &text);

// The count of characters of a cell's shown text (its DisplayRole text),
// which a model of many rows may give without making the text; a model
// that does not answer it has its texts made and counted.
constexpr int TextLengthRole = Qt::UserRole + 0x7E1;

// The width each column of a table needs for its widest text, measured
// without a pass of the font over every row: the texts of the 64 rows with
// the longest texts by count of characters (TextLengthRole), and those of
// the rows in view. In a proportional font a text with fewer characters
// may still be wider ("WWWW" beside "iiiiii"), so each row is measured as
// it comes into view (scrolled to, sorted into place, shown by a taller
// view, or the list shown at last: a list not shown has no rows in view,
// however many rows it holds) and none is ever shown cut. Widths are kept
// for the rows and the font they were measured for (a window applies its
// widths several times as it opens). When a row in view holds a text
// wider than the width last given for its column, widened is called, and
// the owner gives its columns their widths again (width() then holds the
// new need). Measured anew once the table's model (set before) is reset or
// the table's font changes. 0 for a hidden column or one without text.
class ColumnTextWidths : public QObject
{
public:
    ColumnTextWidths(QTableView &table, std::function<void()> widened);
    ~ColumnTextWidths() override;
    ColumnTextWidths(const ColumnTextWidths &) = delete;
    ColumnTextWidths &operator=(const ColumnTextWidths &) = delete;

    int width(int column);

    // Held while the owner gives its columns their widths: a row that comes
    // into view meanwhile (a scroll bar come or gone) is taken in, and a
    // column it widens is told once the outermost scope ends.
    class Layout
    {
    public:
        explicit Layout(ColumnTextWidths &widths);
        ~Layout();
        Layout(const Layout &) = delete;
        Layout &operator=(const Layout &) = delete;

    private:
        ColumnTextWidths &m_widths;
    };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The widest text of a column among the rows in view.
    int shownWidth(int column) const;
    // Takes in the rows now in view; widened when one needs more.
    void measureShown();
    void tellOutgrown();
    void forget();
    void followFont();

    QTableView &m_table;
    std::function<void()> m_widened;
    QString m_font;
    QHash<int, int> m_longest; // by column: the widest of its longest texts
    QHash<int, int> m_shown;   // by column: the widest text shown so far
    QHash<int, int> m_given;   // by column: the width last given
    // Layouts of the owner under way; a widening met meanwhile waits.
    int m_layouts = 0;
    bool m_outgrown = false;
};

// Pixels the table needs to show its shown columns side by side, none
// narrower than its caption or its floor in floors (pixels, by column), as
// FitColumnsToViewport keeps them, without a scroll bar across: the
// columns, the row header, the table's frame and the scroll bar down.
int ColumnsMinimumWidth(const QTableView *table, const QVector<int> &floors);

// Widens each shown column of the table that is narrower than its header's
// caption as the header draws it (its margins, a bold face and a sort arrow
// counted), so that a width kept in characters never cuts a caption: a
// column of six digits holds "Updated" whole. Wider columns keep their
// width. Call it after setting the widths or the captions.
void WidenColumnsToHeaders(QTableView *table);

// Column widths that fill room: no column narrower than its floor (floors
// by index, a missing one 0). Where the widths add up to less than room,
// each grows in proportion to its width; where to more, the widest give
// way first, each down to the next widest, so that the short columns keep
// theirs. Where even the floors do not fit, each column gets its floor.
//   {102, 132, 86}, no floors, room 380                  -> {122, 156, 102}
//   {184, 54, 136, 89}, floors {67, 54, 61, 89}, room 380 -> {119, 54, 118, 89}
//   {120, 240, 89}, floors {43, 82, 89}, room 380       -> {120, 171, 89}
// The columns fill the room to the pixel, the leftmost taking the odd
// pixels.
QVector<int> FitWidthsToRoom(const QVector<int> &widths, const QVector<int> &floors, int room);

// Fits the shown columns of a shown table to its viewport as
// FitWidthsToRoom does, none below its caption (as WidenColumnsToHeaders
// measures it) or its floor in floors (pixels, by column; a date column's
// DateColumnWidth). A table not shown has no width to fit yet: nothing.
void FitColumnsToViewport(QTableView *table, const QVector<int> &floors = {});

// A table's columns kept fitted to its viewport as FitColumnsToViewport
// fits them, once for each width the viewport takes: the widths the
// columns were given are kept, so every width is fitted from them (never
// from an earlier fit), and a viewport whose width did not change (a
// scroll bar coming or going below, a window made taller) costs nothing.
class ViewportColumnFit
{
public:
    // Takes the widths of the table's shown columns as the ones wanted,
    // with their floors as FitColumnsToViewport takes them, and fits them
    // when the table is shown.
    void take(QTableView *table, const QVector<int> &floors = {});
    // Fits the wanted widths to the viewport unless they were last fitted
    // to its present width; nothing for a table not shown, or when nothing
    // was taken. True when it fitted.
    bool fit(QTableView *table);
    // Forgets the widths taken: fit() does nothing until the next take().
    void clear();

private:
    QVector<int> m_columns; // the shown columns, by index
    QVector<int> m_wanted;
    QVector<int> m_least;
    int m_room = -1; // the viewport width last fitted to
};

// A figure made to fit a box widthPixels wide, as fitFigure fits one into a
// page's cell: the font set smaller, to no less than dblSmallest times its
// size (and 4 points), then the figure cut from its end with an ellipsis
// (" 123,456,789,012.000 " -> " 123,456,7… "; blanks round it stay). A
// figure that fits keeps the font and its text.
struct FittedFigure
{
    QFont font;
    QString text;
};
FittedFigure fitFigureToWidth(const QFont &font, const QString &strText, double widthPixels,
                              double dblSmallest = 0.6);

// A label that shows a figure in its own box: the text fitted to the
// label's inside, in the font given when it fits. The label's tool tip
// carries the whole figure when it had to be cut.
void ShowFigureInLabel(QLabel *label, const QString &strText, const QFont &font);

// An edit box that shows a figure: the whole figure, whatever the box's
// most characters, in a font set smaller (down to the floor) when the box
// is too narrow, and scrolled to its start when even that is not enough.
// Nothing is cut: the text is the value the box holds.
void ShowFigureInEditBox(QLineEdit *box, const QString &strText, const QFont &font);

} // namespace mdlKDFMisc
