#pragma once

// The compute steps of the analysis page's sections, without any drawing:
// each takes the page record and the page's results of one control and
// fills in what its section shows. The drawing steps call them and only
// place the numbers; tests call them directly.
//
// Every result is a finite number: divisions go through the guarded
// division (0 for a zero divisor), powers of a non-positive base give 0 or
// the documented fallback. Nothing is carried from one company to the next:
// ResetAnalysisResults clears every result at each load.

#include "AnalysisData.h"

#include <QString>
#include <QVector>

#include <array>

// One row of Part 2 (management): percentages of the ten years, the five
// latest as the average takes them, the average and the words.
struct Part2Row
{
    bool blnShown = false;
    std::array<double, 10> values{};      // year index 0 … 9, percent
    QVector<double> latestFive = QVector<double>(5, 0.0); // year 0 … 4; an exact 0 is kept as 0.001
    float sngAverage = 0;                 // percent
    QString strComputedWord;
    QString strShownWord;                 // the stored word, or the computed one in full mode

    bool operator==(const Part2Row &) const = default;
};

// The figures of one projected price-earnings line.
struct ProjectedPE
{
    float sngEPS = 0;
    int basisUsed = -1;      // the ProjectedEPSType that gave the earnings, -1 none
    int intQuarterCount = 0; // quarter basis: quarters reported after the latest quarter ending
    float sngRatio = 0;      // present price / eps, 0 without earnings
    float sngRelative = 0;   // ratio / average PE (the sibling edition shows it)

    bool operator==(const ProjectedPE &) const = default;
};

// The zones of 4C.
struct ZoneResult
{
    bool blnBothSet = false;
    float sngRange = 0;
    float sngZonePart = 0;
    float sngBuyTop = 0;
    float sngHoldTop = 0;
    bool blnCaution = false;
    int intZone = -1; // 0 buy, 1 hold, 2 sell; -1 while not both prices are set

    bool operator==(const ZoneResult &) const = default;
};

// What the page's sections compute, per control.
struct AnalysisResults
{
    // Part 2
    std::array<Part2Row, 3> part2;

    // Part 3 table: yearly ratios of the five latest years, index 0 latest
    std::array<float, 5> sngHighPE{};
    std::array<float, 5> sngLowPE{};
    std::array<float, 5> sngPayout{};
    std::array<float, 5> sngYield{};
    float sngTotalLowPrice = 0, sngTotalHighPE = 0, sngTotalLowPE = 0, sngTotalPayout = 0;
    float sngCalcAvgLowPrice = 0, sngCalcAvgHighPE = 0, sngCalcAvgLowPE = 0, sngCalcAvgPayout = 0;
    float sngBaseAvgHighPE = 0, sngBaseAvgLowPE = 0, sngBaseAvgPE = 0;
    float sngAvgPE = 0;
    float sngCurrentYield = 0;
    float sngHighYield = 0;
    float sngCurrentPE = 0;
    float sngQuarterEPS = 0; // the earnings the current ratio divides by
    ProjectedPE projected;

    // Part 4
    float sngCalcHighPrice = 0;
    float sngCalcProjEPS = 0; // computed once per company, the reset value of the projected EPS
    float sngLowPriceA = 0;
    float sngLatestYearEPS = 0;
    float sngCalcRecentLow = 0;
    float sngLowPriceD = 0;
    std::array<float, 9> sngLowPriceCandidates{};
    ZoneResult zones;

    // Part 5
    float sngSimpleAppreciation = 0;
    float sngSimpleTotal = 0;
    float sngProjEPSBack = 0; // projected EPS taken back 2.5 years (the 5B numerator)

    bool operator==(const AnalysisResults &) const = default;
};

namespace mdlAnalysis {

// Clears every result of the previous company: called at each load.
void ResetAnalysisResults(AnalysisResults &results);

// Calendar quarters from datLatestQEnding to datLatestQData (the index of
// the quarter that ended at datLatestQEnding); 0 when a date is missing.
int QuarterOffset(const AnalysisData &data);

// The lowest positive yearly low price of the series; 0 when none is.
float Calc10YrLow(const QVector<double> &lows);

// Part 2: the rows' percentages, averages and trend words; writes the
// averages and (in full mode, when empty) the trend words into data.
void ComputePart2(AnalysisData &data, AnalysisResults &results);

// The high and low price-earnings candidate lists (nine and six entries).
void ComputePEHistory(AnalysisData &data);

// Quarters reported after the latest quarter ending (11.106).
int ReportedQuarterCount(const AnalysisData &data);
// The earnings of one basis; 0 for an unknown basis.
float ProjectedEPS(const AnalysisData &data, int basis, int *quarterCount = nullptr);
// The projected line: the basis in use with its fallbacks.
ProjectedPE ProjectedPELine(const AnalysisData &data, float sngAvgPE);

// Part 3: yearly ratios, totals, averages (defaults of the judgement),
// average, current and projected price-earnings ratios, relative value.
void ComputePart3(AnalysisData &data, AnalysisResults &results);

// 4A: the forecast high price and its defaults.
void ComputePart4High(AnalysisData &data, AnalysisResults &results);
// 4B: the low-price candidates, their defaults and the chosen low price.
void ComputePart4Low(AnalysisData &data, AnalysisResults &results);
// 4C: the zones (displays only; writes nothing into data).
ZoneResult ComputeZones(const AnalysisData &data);
// 4D and 4E: up-down ratio and total price appreciation.
void ComputePart4Ratio(AnalysisData &data);
// Part 5: yields, annual appreciation and total return.
void ComputePart5(AnalysisData &data, AnalysisResults &results);

// Every section in page order, as a drawing of the whole page does.
void ComputeAnalysisPage(AnalysisData &data, AnalysisResults &results);

} // namespace mdlAnalysis
