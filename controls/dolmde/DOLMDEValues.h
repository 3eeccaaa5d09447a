#pragma once

// What the review data-entry control holds and the rules that move it: the
// copy of a company's quarterly series, dates and two options, the write
// back, the quarter arithmetic of the quarter window, the fiscal labels of
// the grid rows, the cleaning of a typed entry, the unit of money amounts
// and the new quarter. None of it touches a widget.
//
// Quarterly arrays run from index 0, the quarter ending on datLatestQData,
// to 35, the oldest; they are held at their full 36 entries, so every grid
// row maps to a stored element and nothing typed or shifted is dropped.
// Amounts are held in millions and shown in the company's unit.

#include "ZRDCompany.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

namespace dolmde {

inline constexpr int Rows = 36;

struct DOLMDEValues
{
    QVector<double> vntQSales, vntQNetInc, vntQEPS, vntQPTI, vntQTaxRate, vntQDiv, vntQDeprec, vntQCSO;
    QVector<QDateTime> vntQExDiv;
    QVector<double> vntMPrice; // never changed, written back as it came
    QDateTime datLatestQData;
    QDateTime datLatestQEnding;
    bool blnTaxRate = true;
    int intUnit = 6;

    // The held values of a control without a company: empty series, both
    // quarter dates today.
    void reset();
    // The nine quarterly series that a new quarter shifts.
    QVector<QVector<double> *> shiftedNumbers();
};

// Copies the company in, every quarterly series padded to 36 entries.
void LoadCompany(DOLMDEValues &values, const ZRDCompany &company);
// Writes the held series, the two dates and the tax-rate choice back into
// the company (the unit is not written back).
void StoreCompany(const DOLMDEValues &values, ZRDCompany &company);

// Quarters from a to b: 4 x (year of b - year of a) + quarter of b - quarter
// of a; 0 when a date is missing.
int QuarterDistance(const QDateTime &a, const QDateTime &b);
// The month end three months on (quarters > 0) or back.
QDateTime MovedByQuarters(const QDateTime &date, int quarters);
// The row of the study's latest quarter, or -1 outside 0..35.
int LatestQuarterRow(const DOLMDEValues &values);

// One grid row as the quarter window labels it.
struct RowLabel
{
    QString caption; // "Q1 FY 2008 (Mar 2008)"
    QColor background;
    bool latest = false;
};
// The 36 rows: fiscal quarter and year from the last fiscal year's end and
// number, white and light cyan by fiscal year, the latest quarter yellow.
// Without a company (no fiscal year) the labels hold only "Q", the quarter
// number and " FY ", counting from 4 at row 0.
QVector<RowLabel> RowLabels(const DOLMDEValues &values, const std::optional<QDateTime> &datLastFY, int intLastFY);

// The cleaned text of an entry in a format with fixed decimals ("0.000"):
// blanks trimmed; a lone "-" and "" are 0; a number (blanks inside
// dropped, a fraction "12 3/4" read as 12.75) in the format, 0 as "" unless
// showZero; anything else "". "1 234" gives "1234.000".
QString FormatEntry(const QString &entry, const QString &format, bool showZero);
// The number a cleaned entry holds (C locale); none for "".
std::optional<double> EntryNumber(const QString &cleaned);
// Whether a typed entry reads as a figure, as FormatEntry reads it: "", a
// lone "-", "1 234" and "12 3/4" do; "letters", "1.2.3" and "12 a/4" do
// not, and are refused rather than kept as 0.
bool IsNumberEntry(const QString &entry);

// 10^from / 10^to.
double UnitFactor(int from, int to);
// Field 2 to 5 of the suffix list ("|(000)|(Mil.)|(Bil.)|(Tril.)|") for units
// 3, 6, 9 and 12; the empty field 1 otherwise.
QString UnitSuffix(int unit, const QString &suffixes);

// The scroll value that shows a row: 0, 0.335, 0.67 or 1 times the
// maximum, nearest, halves to even.
int ScrollValueForRow(int row, int maximum);

// A new quarter: both dates a quarter on, every quarterly series one place
// older (the oldest entry goes), entry 0 emptied.
void AddNewQuarter(DOLMDEValues &values);

} // namespace dolmde
