#pragma once

// The report's vocabulary and its item array.
//
// Every thing on the stock study report that the user can point at, click,
// ask about or edit has one number, a StockReportObjectType value: the items
// of the nine sections, each section as a whole, the report as a whole and
// the control's own pop-up commands. The same number indexes the item array
// (one cell per item, 809 cells), keys the localizer's choice text of an
// item (number + 1000) and its What's This text (13000 + assistant id).
//
// Conventions:
// - A cell is a QVariant: invalid (empty), QString, int (the 16-bit fields
//   and the good/average/poor choices), float (single fields), double (2j,
//   2k) or QDateTime (8g).
// - Item numbers: section 0 holds 0..99, section n (1..8) holds n * 100 ..
//   n * 100 + 99; the item with letter L of section n is n * 100 + (L - 'a'
//   + 1). The three boxes of section 0 row r (b = 1 .. n = 13) are
//   3r - 1, 3r, 3r + 1 (good, average, poor); the row's choice lives in the
//   cell of its first box.
// - Items 2h to 2j are computed, while the answers typed into items 2l to
//   2n are kept in the answers record's strKDR2h to strKDR2j. Stored answers
//   rely on this pairing: never "straighten" it.

#include "ZRD_Enum.h"

#include <QVariant>
#include <QVector>

#include <memory>

class ZRDCompany;
class ZRDJReport;
class zrdValue;
class zrdCompute;

enum StockReportObjectType : qint32 {
    clogapKDR0 = 0,
    clostrKDR0a = 1,
    clogapKDR0b1 = 2, clogapKDR0b2 = 3, clogapKDR0b3 = 4,
    clogapKDR0c1 = 5, clogapKDR0c2 = 6, clogapKDR0c3 = 7,
    clogapKDR0d1 = 8, clogapKDR0d2 = 9, clogapKDR0d3 = 10,
    clogapKDR0e1 = 11, clogapKDR0e2 = 12, clogapKDR0e3 = 13,
    clogapKDR0f1 = 14, clogapKDR0f2 = 15, clogapKDR0f3 = 16,
    clogapKDR0g1 = 17, clogapKDR0g2 = 18, clogapKDR0g3 = 19,
    clogapKDR0h1 = 20, clogapKDR0h2 = 21, clogapKDR0h3 = 22,
    clogapKDR0i1 = 23, clogapKDR0i2 = 24, clogapKDR0i3 = 25,
    clogapKDR0j1 = 26, clogapKDR0j2 = 27, clogapKDR0j3 = 28,
    clogapKDR0k1 = 29, clogapKDR0k2 = 30, clogapKDR0k3 = 31,
    clogapKDR0l1 = 32, clogapKDR0l2 = 33, clogapKDR0l3 = 34,
    clogapKDR0m1 = 35, clogapKDR0m2 = 36, clogapKDR0m3 = 37,
    clogapKDR0n1 = 38, clogapKDR0n2 = 39, clogapKDR0n3 = 40,
    clogapKDR0o = 41,
    clostrKDR1 = 100,
    clostrKDR1a = 101, clostrKDR1b = 102, clostrKDR1c = 103, clostrKDR1d = 104, clostrKDR1e = 105, clostrKDR1f = 106,
    clostrKDR1g = 107, clostrKDR1h = 108, clostrKDR1i = 109, clostrKDR1j = 110,
    clostrKDR2 = 200,
    clostrKDR2a = 201, clostrKDR2b = 202, clostrKDR2c = 203, clostrKDR2d = 204, clostrKDR2e = 205, clostrKDR2f = 206,
    clostrKDR2g = 207, clostrKDR2h = 208, clostrKDR2i = 209, clostrKDR2j = 210, clostrKDR2k = 211, clostrKDR2l = 212,
    clostrKDR2m = 213, clostrKDR2n = 214,
    clostrKDR3 = 300,
    clostrKDR3a = 301, clostrKDR3b = 302, clostrKDR3c = 303, clostrKDR3d = 304, clostrKDR3e = 305, clostrKDR3f = 306,
    clostrKDR3g = 307, clostrKDR3h = 308, clostrKDR3i = 309, clostrKDR3j = 310, clostrKDR3k = 311, clostrKDR3l = 312,
    clostrKDR3m = 313,
    clostrKDR4 = 400,
    clostrKDR4a = 401, clostrKDR4b = 402, clostrKDR4c = 403, clostrKDR4d = 404, clostrKDR4e = 405, clostrKDR4f = 406,
    clostrKDR4g = 407, clostrKDR4h = 408,
    clostrKDR5 = 500,
    clostrKDR5a = 501, clostrKDR5b = 502, clostrKDR5c = 503, clostrKDR5d = 504, clostrKDR5e = 505, clostrKDR5f = 506,
    clostrKDR5g = 507, clostrKDR5h = 508, clostrKDR5i = 509, clostrKDR5j = 510, clostrKDR5k = 511,
    clostrKDR6 = 600,
    clostrKDR6a = 601, clostrKDR6b = 602, clostrKDR6c = 603, clostrKDR6d = 604, clostrKDR6e = 605, clostrKDR6f = 606,
    clostrKDR6g = 607, clostrKDR6h = 608, clostrKDR6i = 609, clostrKDR6j = 610,
    clostrKDR7 = 700,
    clostrKDR7a = 701, clostrKDR7b = 702, clostrKDR7c = 703, clostrKDR7d = 704,
    clostrKDR8 = 800,
    clostrKDR8a = 801, clostrKDR8b = 802, clostrKDR8c = 803, clostrKDR8d = 804, clostrKDR8e = 805, clostrKDR8f = 806,
    clostrKDR8g = 807, clostrKDR8h = 808,
    cloStockReport = 999,
    zrdWhatsThis = 1000, zrdSeparator = 1001, zrdShowHighlight = 1002, zrdFraction = 1003, zrdAssistant = 1004,
    zrdDefine = 1005,
};

enum StockReportSection : qint32 {
    csSectionInvalid = -1,
    csSection0 = 0, csSection1 = 1, csSection2 = 2, csSection3 = 3, csSection4 = 4,
    csSection5 = 5, csSection6 = 6, csSection7 = 7, csSection8 = 8,
};

// The choice made in a row of section 0.
enum GoodAvgPoorConstants : qint32 {
    gapNone = 0,
    gapGood = 1,
    gapAverage = 2,
    gapPoor = 3,
};

namespace StockReport {

// Cells 0 .. 808; the values from 999 on have no cell.
inline constexpr int ItemCount = 809;

// The report's values while it is shown. Empty (size 0) before the first
// load; a loaded array always has ItemCount cells.
using ReportItemArray = QVector<QVariant>;

// Section of a number by its hundreds: 0..99 -> 0, 100..199 -> 1, ...,
// 700..799 -> 7, 800..999 -> 8 (999, the report as a whole, counts as
// section 8); below 0 or above 999 -> csSectionInvalid.
StockReportSection SectionOfCode(int code);

// Section of an item that the commands act on, by the item ranges of the
// sections: 1..40 -> 0, 101..110 -> 1, 201..214 -> 2, 301..313 -> 3,
// 401..408 -> 4, 501..511 -> 5, 601..610 -> 6, 701..704 -> 7, 801..808 -> 8;
// anything else (0, 41, the section numbers 100 .. 800, 999, commands) ->
// csSectionInvalid.
StockReportSection SectionOfItem(int code);

// The cell that holds the choice of the row of a section 0 box: 2..4 -> 2,
// 5..7 -> 5, ..., 38..40 -> 38; -1 for any other number.
int ChoiceRowSlot(int code);

// Items the load computes from the company (2b, 2e..2k, 3d..3f, 3h..3m,
// 4a, 4c, 4f..4h, 6a, 8a): shown, never stored, never typed into.
bool IsComputedItem(int code);
// Items stored in the answers record (the 68 answers; for a row of
// section 0 only the row's first box counts).
bool IsAnswerItem(int code);

// The value an item shows: a section 0 box reads its row's cell; a number
// outside the array, or an empty cell, gives an empty text.
QVariant GetItemValue(const ReportItemArray &items, int code);

// The smallest non-zero element (negatives included); 0 when every element
// is 0 or the array is empty. {30, 10, 0, -3, 22} -> -3.
double MinNonZero(const QVector<double> &values);
// The largest non-zero element (negatives included); 0 when every element
// is 0 or the array is empty. {0, -4, -2} -> -2, {30, 0, 22} -> 30.
double MaxNonZero(const QVector<double> &values);

// Builds the item array of a company: the answers of its answers record and
// the values computed from the company, its analysis record and the values
// and compute objects (either may be null: their items then stay empty or
// 0). A missing answers or analysis record leaves its items empty.
// The only change made to the company: the report date rule. When the
// record's datKDR8g is no valid date (2 Jan 1900 .. 30 Nov 2999), the
// company's datLastStudied (set to today first when it is no valid date
// either) is written into datKDR8g. A null company gives an empty array.
ReportItemArray LoadReportItems(const std::shared_ptr<ZRDCompany> &company, const zrdValue *values, const zrdCompute *compute,
                                ZRD_Enum::ZoneType zone);

// The buy and sell limits of items 309..312 worked out again from 308 (the
// projected low price) and 313 (the estimated high price) for the zone
// kind. An array that was never loaded is left alone.
void ApplyZoning(ReportItemArray &items, const zrdCompute *compute, ZRD_Enum::ZoneType zone);

// A new answers record holding the 68 answers of the array. A text field
// takes the cell as text; a number field the cell read as a number (a text
// that is no number, or a value out of the field's range, leaves the
// field's start value: 0); 8g a date (an empty cell gives the zero date).
// An empty array gives a record of start values (8g today).
std::shared_ptr<ZRDJReport> StoreReportItems(const ReportItemArray &items);

} // namespace StockReport
