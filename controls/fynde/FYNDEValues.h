#pragma once

// The figures the portfolio guide's data-entry control edits, and the rules
// that move them: the load from a company (every array padded to its full
// length, so each box maps to a stored element) and the write-back, the
// text a box shows for a figure, the month each price box stands for, the
// quarter rows with their fiscal labels, bands and marked row, and the
// shifts of Add Year, Add Quarter and the quarter up-down. None of it
// touches a widget, so the rules test without a window.
//
// Index conventions: prices[k] is the month k months before latestMonth;
// every quarterly series [k] the quarter k quarters before latestQData (row
// k of the quarterly page, row 0 at the top); the guide arrays [g] guide
// year g back from the newest.

#include "GuideRules.h"
#include "ZRDCompany.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QVector>

#include <optional>

namespace fynde {

inline constexpr int PriceBoxes = 72;
inline constexpr int QuarterRows = 36;
inline constexpr int GuideYears = 5;

// Number formats of the boxes by edition (1 the sibling edition).
struct EntryFormats
{
    QString price;
    QString eps;
};
EntryFormats FormatsFor(int edition);

// The control's own copy of a company's guide figures.
struct FYNDEValues
{
    QVector<double> prices = QVector<double>(PriceBoxes, 0.0);
    QVector<double> qEPS = QVector<double>(QuarterRows, 0.0);
    QVector<double> qCSO, qDeprec, qDiv, qNetInc, qPTI, qSales, qTaxRate;
    QVector<QDateTime> qExDiv;
    QVector<double> buyBelow = QVector<double>(GuideYears, 0.0);
    QVector<double> sellAbove = QVector<double>(GuideYears, 0.0);
    QVector<double> hiPE = QVector<double>(GuideYears, 0.0);
    QVector<double> lowPE = QVector<double>(GuideYears, 0.0);
    QDateTime latestMonth;   // the month of prices[0]
    QDateTime latestQData;   // the quarter of row 0
    QDateTime latestQEnding; // the latest reported quarter (the marked row)
    int latestGuideYear = 0;

    // The state of a control with no company: 72 zero prices and 36 zero
    // earnings, the three dates now (ZRDClock), guide year 0. The other
    // quarterly series and the guide arrays keep what they hold (no company
    // ever receives them) but are padded to full length.
    void reset();
    // Every guide figure of the company, each array copied and padded with
    // zeros to its full length (72, 36, 5): nothing of an earlier company
    // survives, and a figure typed into any box has an element to go to.
    void load(const ZRDCompany &company);
    // Writes every figure back, arrays whole; a company without a guide
    // judgement gets one.
    void store(ZRDCompany &company) const;

    // The nine quarterly number series and the guide arrays, for the shifts.
    QVector<QVector<double> *> quarterlyNumberSeries();
    QVector<QVector<double> *> guideSeries();
};

// ---------------------------------------------------------------------------
// Box texts

// The text a box shows for a typed or stored text, in the number format:
//   ""  "0"  "-"  "  "          -> ""          (an empty box is the figure 0)
//   " 1.5 " with "0.000"         -> "1.500"
//   "-.5" with "0.00"            -> "-0.50"
//   "12 3/4" with "0.000"        -> "12.750"    (a price with a fraction)
//   "3/4" with "0.00"            -> "0.75"
//   "/4", "abc", "5-"            -> unchanged, trimmed: no number (see EntryFigure)
// Numbers read in the C locale; halves round away from zero ("0.125" with
// "0.00" gives "0.13").
QString FormatEntry(const QString &text, const QString &format);
// The figure a box's text (as FormatEntry left it) stands for: 0 for an
// empty text, the number at single precision otherwise; nothing for a text
// that is no number or lies beyond the single range ("/4", "1e39").
std::optional<float> EntryFigure(const QString &shownText);
// The text of a stored figure: "" for 0, else the figure in the format.
QString FigureText(double figure, const QString &format);

// ---------------------------------------------------------------------------
// The price grid

// Box b of the grid stands in year column b div 12 (the latest month's year
// minus b div 12) and month row 12 - b mod 12 (1 January .. 12 December).
// Its price is element b - (12 - month of latestMonth): with a December
// latest month box b is element b; with a March one, boxes 0 to 8 (April to
// December of the newest year) lie after the latest price and hold no
// element (-1), and box 9 (March) is element 0.
int PriceIndexOfBox(int box, const QDateTime &latestMonth);
// The box of an element (its inverse); -1 when no box shows it (the up to
// eleven oldest elements when the latest month is not December).
int BoxOfPriceIndex(int index, const QDateTime &latestMonth);
// The year over column c (0 the right-most, the newest).
int YearOfColumn(int column, const QDateTime &latestMonth);

// Month and quarter counts and month ends, as the guide's views count them.
using GuideRules::MonthEndAfter;
using GuideRules::MonthsBetween;
using GuideRules::QuartersBetween;

// The price box the focus goes to on the price page: the box of today's
// month (ZRDClock); -1 when that month holds no element shown in the grid.
int PriceFocusBox(const QDateTime &latestMonth);

// ---------------------------------------------------------------------------
// The quarterly rows

struct QuarterRow
{
    QString caption;  // "Q3 FY 2001 (Sep 2001)"
    bool band = true; // white when true, light cyan when false
};
// The 36 row captions and fiscal-year bands from the quarter of row 0 (qDate)
// and the company's last fiscal year (its end and year number). Without a
// company (lastFY null) each caption is "Q" + number + " FY " alone.
QVector<QuarterRow> QuarterRowLabels(const QDateTime &qDate, const QDateTime &lastFY, int lastFYYear);
// The row of the latest reported quarter: quarters from latestQEnding to
// latestQData; -1 when it lies outside rows 0 to 35.
int MarkedRow(const FYNDEValues &values);
// Row colours: white, light cyan (a fiscal year's band) and the marked row's
// yellow.
QColor RowColor(bool band);
QColor MarkedRowColor();

// The value of the quarter scroll bar that shows a row, for a scroll range
// of max: rows 0-8 show at 0, 9-17 at max x 0.335, 18-26 at max x 0.67 (to
// the nearest whole number, halves to even), 27-35 at max.
int QuarterScrollValue(int row, int max);

// ---------------------------------------------------------------------------
// The shifts

// Add Quarter: both quarter dates one quarter on (month ends), the nine
// quarterly series one row down with a 0 on top; prices and the guide stay.
void AddNewQuarter(FYNDEValues &values);
// Add Year is refused once the guide stands a year beyond its start (the
// guide year two past the year of the last fiscal-year end), or without a
// company (lastFY null); GuideRules::GuideYears.
bool CanAddYear(const FYNDEValues &values, const QDateTime &lastFY);
// Add Year (when allowed): the guide year a year beyond its start (+ 1 for
// a guide at its start), the latest month and the latest quarter with data
// 12 months on (month ends), prices 12 places, quarterly series 4 places
// and guide arrays 1 place back, the vacated elements 0. The latest
// quarter ending stays.
void AddYear(FYNDEValues &values, const QDateTime &lastFY);
// The quarter up-down: Down moves the latest quarter ending one quarter
// back unless its row is 35 or more (true when it moved); Up moves it one
// on unless it is on row 0 or later, when the caller adds a quarter instead
// (UpNeedsNewQuarter).
bool SpinQuarterDown(FYNDEValues &values);
bool UpNeedsNewQuarter(const FYNDEValues &values);
void SpinQuarterUp(FYNDEValues &values);

} // namespace fynde
