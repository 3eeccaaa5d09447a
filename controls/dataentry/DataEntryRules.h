#pragma once

// Calculations of the data-entry control that need no widget: the quarter
// calendar of the quarterly rows, the derived yearly and quarterly columns,
// the unit factor and the reading of typed numbers and dates. The control
// calls these; the tests check them as tables.

#include "ZRDCompany.h"

#include <QDateTime>
#include <QString>
#include <QVector>

#include <optional>

namespace DataEntryRules {

// Rows that fit the quarterly window without scrolling.
constexpr int FittingQuarterRows = 9;
// Height of one row of fields, in pixels (300 twips).
constexpr int RowStep = 20;
// Quarterly rows the control can show (the arrays hold 36 quarters).
constexpr int MaxQuarterRows = 35;
// Years shown on the yearly page, the range of the last fiscal year.
constexpr int YearRows = 10;
constexpr int MinLastFY = 1980;
constexpr int MaxLastFY = 9900;
// The most characters typed or pasted into the Symbol box, as the graph
// data entry's ticker box takes; a longer stored symbol still shows whole.
constexpr int SymbolLength = 20;

// Calendar-quarter boundaries from a to b (b later: positive).
int quarterDiff(const QDateTime &a, const QDateTime &b);
// Month boundaries from a to b.
int monthDiff(const QDateTime &a, const QDateTime &b);
// a plus n quarters (three months each), the day clamped to the month's end.
QDateTime addQuarters(const QDateTime &a, int n);
// The last day of the date's month, at midnight.
QDateTime lastDayOfMonth(const QDateTime &a);

// Array index shown in quarterly row 0: the quarters from the latest
// quarter shown to the newest slot, minus 4. Empty when either date is not
// a date.
std::optional<int> quarterOffset(const QDateTime &latestQuarter, const QDateTime &datLatestQData);

// True when the months of the two dates are a multiple of three apart.
bool IsQuarterMonth(const QDateTime &a, const QDateTime &b);

// One quarterly row: its quarter end, its quarter number in the fiscal
// year (1..4), the fiscal year it belongs to and whether it takes the
// quarter shade (alternate fiscal years, the top group shaded).
struct QuarterRow
{
    QDateTime date;
    int quarter = 0;
    int fiscalYear = 0;
    bool shaded = false;
};

// The rows of the quarterly page: row 0 ends four quarters after the
// latest quarter, each row one quarter earlier. fyEnd is the end of the
// last fiscal year, lastFY its number. A quarter that ends k quarter
// boundaries after fyEnd belongs to fiscal year lastFY + ceil(k / 4)
// (k <= 0: lastFY - floor(|k| / 4)).
QVector<QuarterRow> quarterRows(const QDateTime &fyEnd, int lastFY, const QDateTime &latestQuarter, int count);

// The fiscal-year offset of a quarter k quarter boundaries after the
// fiscal-year end.
int fiscalYearOffset(int k);

// New newest-slot date after the latest quarter moved from previous to
// latest with a new fiscal-year end: datLatestQData moved by the same
// number of months, so every quarterly value keeps its index.
QDateTime realignQuarterDataDate(const QDateTime &latest, const QDateTime &previous,
                                 const QDateTime &datLatestQData);

// 10 to the power (6 - unit): the factor between millions and the unit.
// A unit of 0 counts as 6.
float unitFactor(int intUnit);

// Pre-tax income from tax rate and net income wherever both are above 0
// (rate 100 gives 0); other elements keep their value. Walks the indexes
// of pti that every input also has.
void derivePreTaxIncome(QVector<double> &pti, const QVector<double> &taxRate, const QVector<double> &netInc);
// Tax rate (in percent) from pre-tax income and net income wherever both
// are above 0.
void deriveTaxRate(QVector<double> &taxRate, const QVector<double> &pti, const QVector<double> &netInc);
// Common equity = shares outstanding x book value per share wherever both
// are above 0.
void deriveCommonEquity(QVector<double> &comEquity, const QVector<double> &shares, const QVector<double> &bookVal);

// Grows an array to at least n elements with zeros.
void padArray(QVector<double> &values, int n);
void padArray(QVector<QDateTime> &values, int n);
// Pads every yearly and quarterly array of the company to its full length.
void padCompanyArrays(ZRDCompany &company);

// A date the user typed, read without regard to the locale (English month
// names, month/day/year). Null when the text is not a date.
QDateTime parseEnteredDate(const QString &text);

// True when the text holds a complete date for the display format: a date
// whose trimmed length equals the format's length.
bool isCompleteDate(const QString &text, const QString &dateFormat);

} // namespace DataEntryRules
