#pragma once

// What the four review graphs show of a company, worked out when the company
// is handed over: per graph 36 quarter positions ending at the fiscal year's
// closing quarter, the quarterly values and their four-quarter sums, the
// change of each against four positions earlier, the growth line, the trend
// of the moving change and the scale; and the company handed back with the
// scales shown.
//
// Positions run oldest first (35 is the end quarter); the company's arrays
// run newest first, so company quarter a lands at position 35 - a - q, q
// being the quarters from the newest data to the end quarter. Values are
// fractions (0.125 is 12.5 %); scale bounds and trend ends are per cent.
// Graph 1 is EPS, 2 sales, 3 pre-tax profit, 4 the pre-tax margin.

#include "DOLMGraphIds.h"
#include "DOLMGraphScale.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class ZRDCompany;

namespace dolmgraph {

using Series = std::array<float, 36>;

struct GraphData
{
    int sectionId = 0;      // 2 to 5
    QString strTitle;
    QDateTime datEndDate;   // the end of the quarter at position 35
    float sngGrowthRate = 0; // the growth line, 0 for none
    Series vntQData{};
    Series vntSum4QData{};
    Series vntQChangeData{}; // the "Quarterly" line (graph 4: the quarterly margin)
    Series vntM4QData{};     // the "Moving 4 Quarter" line (graph 4: the four-quarter margin)
    float TrendStart = 0;    // the trend of the moving line at position 3, per cent
    float TrendEnd = 0;      // at position 35
    float nMinScaleFactor = 0;
    float nMaxScaleFactor = 0;
};

// The sum of series(i) .. series(i - 3); 0 as soon as one of them is 0;
// nothing when i - 3 lies before the first position.
std::optional<float> SumFourQuartersOf(const Series &series, int i);

// The end quarter: from datLatestQData a month at a time (a day cut back to
// a shorter month stays cut back) until the month of datLastFY, at most 12
// steps. 31 Mar with a December year end gives 30 Dec.
QDateTime EndDate(const QDateTime &datLatestQData, const QDateTime &datLastFY);
// Calendar quarters from one date to a later one (31 Mar to 30 Dec: 3).
int QuarterSpan(const QDateTime &from, const QDateTime &to);

// The least-squares line through 100 x the non-zero moving values of
// positions 3 to 35, taken at positions 3 and 35: (start, end). One point
// gives a flat line through it; none gives 0 and 0.
std::pair<float, float> TrendLine(const Series &moving);

// The four graphs of a company (a null company reads as a new one). The
// title of graph k is text 21 + k - 1 of the string table (empty without
// one). A stored scale is brought out to the scale steps; one that cannot
// show anything, or lies beyond the steps, is fitted to the data
// (SnapStoredScale).
using TitleText = std::function<QString(int id)>;
std::array<GraphData, graphCount> LoadGraphs(const ZRDCompany *company, const TitleText &title);

// A copy of the company with the scales of the graphs written into its four
// review judgments; a new company when none is given.
std::shared_ptr<ZRDCompany> StoreScales(const ZRDCompany *company, const std::array<GraphData, graphCount> &graphs);

} // namespace dolmgraph
