#pragma once

// Worksheet A's alert rules and the assistant's messages for them. The
// rules read the value array (and the five-year pre-tax margin) and flag
// what a reviewer should question: falling or negative earnings, growth
// below the projected rates, margins below their five-year average, three
// declines in a row and jumps of the tax rate. Each flagged item gets an
// alert code; the message of a circled item is built from its code.
//
// Figures are compared in single precision with single-precision
// constants; a product such as 0.9 x a reference is rounded to single
// before the comparison.

#include "DOLMAData.h"

#include <QString>
#include <QVector>

namespace dolma {

// Codes: bit 1 (1) "too low" and bit 2 (2) "three declines" (or, in K L, a
// negative figure) in the flag columns; whole codes 100, 101 (B C), 110 (J)
// and 115 (Q).
struct AlertResult
{
    QVector<qint16> codes = QVector<qint16>(ValueCount, 0); // index = item id
    QVector<int> circled;                                    // ids to circle, in rule order
};

// Runs the 22 rules over the values. averageMargin is GetAvgPreTaxMargin
// (none when it has no result: the margin rules do not run).
AlertResult CheckAlerts(const QVector<ReportValue> &values, std::optional<float> averageMargin);

// The message of an item with its alert code: in the columns D, F, G, I,
// K L, N, R, S and T the bit-1 text (its "<%1>" the column's latest figure,
// its "<%2>" the rule's reference, both "0.0%;-0.0% ;   ;  ", blanks when a
// figure cannot be read) and a line break, then the bit-2 text; elsewhere
// the text of the code itself, "Pelbo ID: " and the code without one.
QString AlertMessage(int item, qint16 code, const QVector<ReportValue> &values, std::optional<float> averageMargin,
                     const ReportStrings &strings);

} // namespace dolma
