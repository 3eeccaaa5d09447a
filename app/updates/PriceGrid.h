#pragma once

// The price update grid's rows as plain data: the columns, the alert rule,
// how a stored company becomes a row, and the rules of editing a cell
// (normalising a typed price, the key filter, what leaving a cell or a row
// ticks and recomputes). The window shows these rows; the file reader and
// the update run work on them without a window.

#include "UpdateGridWindow.h"

#include <QDateTime>
#include <QString>

class ZRDCompany;
class zrdLoader;
struct ZRDListResult;

namespace PriceGrid {

// Columns of the grid (0-based). Hidden: the last accepted date as a day
// number (sort key of Date), the stored price (base of "changed" and sort
// key of Price), the 52-week bases (sort keys of the 52-week columns and
// the bases of their rules), the company's identifier.
enum Column : int {
    colUpdate = 0,
    colCompany,
    colSymbol,
    colExchange,
    colDate,
    colPrice,
    colHigh,
    colLow,
    colAlert,
    colInternalDate,
    colOldPrice,
    colHighBase,
    colLowBase,
    colCompanyID,
    ColumnCount
};

// The texts of the two alerts, from the string table (251, 252).
struct AlertTexts
{
    QString high = QStringLiteral("New 52 week high price");
    QString low = QStringLiteral("New 52 week low price");
};

// "" when any of price, high, low is 0 or below; the high text when
// price >= high (first, so high <= low gives the high text); the low text
// when price <= low; otherwise "".
QString GetPriceAlert(float price, float high, float low, const AlertTexts &texts);

// The grid's date form: "30-Jun-2003" (English month, four-digit year, so
// that it reads back the same whatever the user's locale). Null: "".
QString formatGridDate(const QDateTime &date);
// A date typed or shown in the grid, a price file or a reply; null when the
// text is no date. A month and day alone take this year, as in a typed
// cell; yearTaken, when given, tells whether that happened (a price file
// refuses such a date).
QDateTime parseGridDate(const QString &text, bool *yearTaken = nullptr);
// A price in the grid's form "0.000".
QString formatGridPrice(double value);

// The column set of the grid, headers from the string table texts given
// (index 0..8 for the shown columns).
QVector<UpdateGridColumn> columns(const QStringList &shownHeaders);

// The list of stored companies, ordered by name, as grid rows. The open
// company's row shows the open company's own (possibly unsaved) price,
// date and 52-week figures, so the grid and the company the user sees
// agree. False when the query fails.
bool loadRows(zrdLoader &loader, const ZRDCompany *openCompany, const AlertTexts &texts,
              QVector<UpdateGridRow> &rows);

// --- Editing --------------------------------------------------------------

// Normalises a typed price: "12 3/4" -> "12.750", "12 5" -> "125.000",
// "0" and "0.000" -> "", "abc" -> "abc" (left as typed).
QString FormatPriceText(const QString &text);

// The key filter of the price cells: true when the character may be typed
// into a cell holding text. Backspace and space always; digits; "." once
// and not after "/"; "/" only after something, once, not after "." or a
// trailing sign; "-" once and not after "+"; "+" only into an empty cell.
bool FilterPriceKey(QChar key, const QString &text);

// Leaving an edited cell of a row; the cell already holds the typed text.
// Returns false only for a Date cell whose text is not a date (the editor
// then stays open and the row is unchanged). today is the date written into
// the Date cell when a typed price changes.
bool leaveCell(UpdateGridRow &row, int column, const QDateTime &today, const AlertTexts &texts);

} // namespace PriceGrid
