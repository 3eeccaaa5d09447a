#pragma once

// Worksheet A's values: the 36 quarters of a company (nine fiscal years of
// four quarters, row 35 the quarter ending in the fiscal-year-end month at
// or after the newest data) in 18 lettered columns, every derived column
// (four-quarter sums, margins, tax rates, year-on-year changes) computed
// once from the company, and the value routines the alert rules and the
// assistant messages read. None of it touches a widget.
//
// Item ids: 1 to 9 the header items; column block c (0 to 17) holds ids
// 100 + 50c to 100 + 50c + 35, row r at first + r; 998 stands for every item
// and for "no value". Amounts are in the company's unit (held in millions,
// times 10^(6 - intUnit)); margins, rates and changes are fractions.

#include "ReportDrawState.h"
#include "ReportValue.h"
#include "ZRDCompany.h"

#include <QVector>

#include <optional>
#include <utility>

namespace dolma {

inline constexpr int ValueCount = 999;
inline constexpr int cloGeneral = 998;
inline constexpr int Rows = 36;

enum DOLMADataType : int {
    cloPart0a = 1, // company name and symbol
    cloPart0b = 2, // prepared by
    cloPart0c = 3, // latest quarter ending (a date)
    cloPart0d = 4, // currency symbol
    cloPart0e = 5, // unit word
    cloPart0f = 6, // projected sales
    cloPart0g = 7, // projected EPS
    cloPart0h = 8, // projected sales growth rate
    cloPart0i = 9, // projected EPS growth rate
    cloPart1a0 = 100,  // A quarter end date
    cloPart1bc0 = 150, // B C quarterly EPS
    cloPart1d0 = 200,  // D change of B C
    cloPart1e0 = 250,  // E quarterly pre-tax profit
    cloPart1f0 = 300,  // F pre-tax margin
    cloPart1g0 = 350,  // G change of E
    cloPart1h0 = 400,  // H quarterly sales
    cloPart1i0 = 450,  // I change of H
    cloPart1j0 = 500,  // J quarterly tax rate
    cloPart1kl0 = 550, // K L four-quarter EPS
    cloPart1m0 = 600,  // M four-quarter pre-tax profit
    cloPart1n0 = 650,  // N M over O
    cloPart1o0 = 700,  // O four-quarter sales
    cloPart1p0 = 750,  // P four-quarter income tax
    cloPart1q0 = 800,  // Q P over M
    cloPart1r0 = 850,  // R change of K L
    cloPart1s0 = 900,  // S change of M
    cloPart1t0 = 950,  // T change of O
    cloPart1t35 = 985,
};

// The first id of column c (0 A to 17 T).
constexpr int columnFirst(int c) { return 100 + 50 * c; }
// The first id of the column block holding an id; the id itself outside
// the blocks (header items, 998).
int blockOf(int id);

// What the drawing state of worksheet A is set to.
ReportDrawSettings drawSettings();

// The unit word of header item 5: field 2 to 5 of text 6
// ("|THOU|MIL|BIL|TRIL|") for units 3, 6, 9 and 12; the empty field 1 for
// any other unit.
QString GetUnitCaption(int unit, const ReportStrings &strings);
// 10^a / 10^b.
double GetUnitFactor(int a, int b);
// a against b as a fraction: 0 when a or b is negative or b is 0, and 0 for
// a fall to exactly 0 (a loss after a profit gives 0 on purpose; the "NMF"
// of a negative base is decided by the caller).
float GetPercentChange(float a, float b);

// The quarter alignment: the first date at or after datLatestQData in the
// month of datLastFY (at most 12 steps), and the calendar-quarter offset
// from that date back to datLatestQData (0 or negative).
struct QuarterAlignment
{
    QDate start;
    int offset = 0;
};
QuarterAlignment AlignQuarters(const QDateTime &datLatestQData, const QDateTime &datLastFY);

// Header item 6 and 7 come from the value functions; the caller passes
// what they give.
struct Projections
{
    double revenue = 0;
    double eps = 0;
};

// The whole value array of a company. preparedBy is item 2 as the control
// keeps it.
QVector<ReportValue> BuildValues(const ZRDCompany &company, const QString &preparedBy, const Projections &projections,
                                 const ReportStrings &strings);

// The newest non-zero number of the ids first down to last (first >= last)
// with its id; (0, 998) when every cell is 0. A text met before a non-zero
// number gives no result.
std::optional<std::pair<float, int>> GetLatestValue(const QVector<ReportValue> &values, int first, int last);

// The mean pre-tax margin (vntYPTI / vntYSales) of the last five fiscal
// years, leaving out the years struck in the analysis judgement; 0 when no
// year counts. A counted year without sales gives no result.
std::optional<float> GetAvgPreTaxMargin(const ZRDCompany &company);

} // namespace dolma
