#pragma once

// Worksheet B's values: sixteen fiscal years of a company's per-share
// record (row 15 the last fiscal year, each row above it one year earlier;
// the grid shows rows 1 to 15) in 13 lettered columns, the five-year
// averages, and the alert rules the assistant comments on. None of it
// touches a widget.
//
// Item ids: 1 to 5 the header items; column block k (0 A to 12 M) holds
// ids 100 + 20k to 100 + 20k + 15; 400 and 401 the years with high and low
// price-earnings data; 999 stands for every item and for "no value".

#include "ReportDrawState.h"
#include "ReportValue.h"
#include "ZRDCompany.h"

#include <QVector>

#include <optional>

namespace dolmb {

inline constexpr int ValueCount = 1000;
inline constexpr int cloGeneral = 999;
inline constexpr int Rows = 16;

enum DOLMBDataType : int {
    cloPart0a = 1, // company name and symbol
    cloPart0b = 2, // prepared by
    cloPart0c = 3, // latest quarter ending
    cloPart0d = 4, // currency symbol
    cloPart0e = 5, // not filled
    cloPart1a0 = 100, // A fiscal year
    cloPart1b0 = 120, // B EPS
    cloPart1c0 = 140, // C high price
    cloPart1d0 = 160, // D low price
    cloPart1e0 = 180, // E high P/E
    cloPart1f0 = 200, // F low P/E
    cloPart1g0 = 220, // G five-year average high P/E
    cloPart1h0 = 240, // H average P/E
    cloPart1i0 = 260, // I five-year average low P/E
    cloPart1j0 = 280, // J dividend
    cloPart1k0 = 300, // K payout of the year
    cloPart1l0 = 320, // L five-year average payout
    cloPart1m0 = 340, // M high yield
    cloPart1m15 = 355,
    cloHighYrsData = 400,
    cloLowYrsData = 401,
};

constexpr int columnFirst(int k) { return 100 + 20 * k; }
// The first id of the column block holding an id; the id itself outside
// the blocks.
int blockOf(int id);
// The help topic of a column block (24601 to 24619), 24600 for anything
// else.
int helpTopicOf(int blockId);

ReportDrawSettings drawSettings();

QVector<ReportValue> BuildValues(const ZRDCompany &company, const QString &preparedBy);

// 15 minus the first row (from row 0 down the years) whose cell holds data:
// a number other than 0, or the "NMF" of a year with a loss; 0 when none.
int GetYearsWithData(const QVector<ReportValue> &values, int first);
// The mean of the non-zero figures of ids id-4 to id ("NMF" counts as 0 and
// is left out); 0 without any.
float AverageFiveYears(const QVector<ReportValue> &values, int id);

std::optional<std::pair<float, int>> GetLatestValue(const QVector<ReportValue> &values, int first, int last);

struct AlertResult
{
    QVector<qint16> codes = QVector<qint16>(ValueCount, 0);
    QVector<int> circled;
};
// Codes 100 (the average P/E moved more than 20 %), 101 (it fell two years
// running), 102 (it rose two years running), 103 (the dividend was cut),
// 104 (a payout of 60 % or more).
AlertResult CheckAlerts(const QVector<ReportValue> &values);

} // namespace dolmb
