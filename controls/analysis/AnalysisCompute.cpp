/*
 * Computes the figures of the analysis page: averages and trends, price-earnings ratios, forecast
 * high and low prices, price zones and expected return. ComputeAnalysisPage runs the parts in an
 * order where later ones read what earlier ones wrote; the price-earnings history is computed by a
 * separate call. AnalysisData holds the inputs and the values in use, AnalysisResults the computed
 * figures beside them. An average in use that is 0 gets the computed value and then keeps it, so
 * it follows later inputs only after being cleared to 0 again.
 */
#include "AnalysisCompute.h"

#include "AnalysisMath.h"
#include "FourQuarterEPS.h"
#include "SafeDivide.h"
#include "VB.h"
#include "mdlKDFMiscPage.h"
#include "zrdCompute.h"

#include <algorithm>
#include <cmath>

using mdlAnalysisMath::AverageOfYears;
using mdlAnalysisMath::RoundShown;
using mdlAnalysisMath::TotalOfYears;
using mdlKDFMisc::SafeDivide;

namespace mdlAnalysis {

namespace {

// An element of a series; a year or quarter the series does not hold is 0.
double at(const QVector<double> &values, qsizetype index)
{
    const double v = vb::at(values, index, 0.0);
    return std::isfinite(v) ? v : 0.0;
}

float finite(double value)
{
    // The test comes after the narrowing, because a double such as 1e39 is finite but becomes
    // infinite as a float.
    const float f = float(value);
    return std::isfinite(f) ? f : 0.0f;
}

// base^exponent, 0 when the base is not positive (a growth of -100 % or
// below has no rate).
double power(double base, double exponent)
{
    if (!(base > 0))
        return 0.0;
    const double p = std::pow(base, exponent);
    return std::isfinite(p) ? p : 0.0;
}

// Two prices count as the same when they round to the same cents: 12.339 and 12.341 both show as
// 12.34.
bool sameAtTwoDecimals(double a, double b)
{
    return RoundShown(a, 2) == RoundShown(b, 2);
}

// A chosen low price follows a candidate it shows the same as.
void followCheck(AnalysisData &data, float candidate)
{
    // A price of 0 means none is chosen and stays so. The match changes the price at once, so
    // later checks in the same pass compare with the moved value.
    if (data.sngSelLowPrice > 0 && sameAtTwoDecimals(data.sngSelLowPrice, candidate))
        data.sngSelLowPrice = candidate;
}

} // namespace

// ComputeAnalysisPage does not call this. It matters for sngCalcProjEPS, which ComputePart4High
// fills only while it is 0 and which would otherwise keep its earlier value.
void ResetAnalysisResults(AnalysisResults &results)
{
    results = AnalysisResults();
}

// Counts the quarters from the latest quarter's end to the date of the quarterly data. If either
// date is missing the offset is 0, so the quarterly series is read from its start.
int QuarterOffset(const AnalysisData &data)
{
    if (!data.datLatestQEnding.isValid() || !data.datLatestQData.isValid())
        return 0;
    return int(vb::dateDiff(QStringLiteral("q"), data.datLatestQEnding, data.datLatestQData));
}

// Finds the lowest positive price in the whole list, however many years it holds. Zeros are gaps
// and are passed over: 0, 12, 9 gives 9. A result of 0 means there was no usable price.
float Calc10YrLow(const QVector<double> &lows)
{
    float lowest = 0;
    for (double v : lows) {
        if (v > 0 && std::isfinite(v) && (lowest == 0 || float(v) < lowest))
            lowest = float(v);
    }
    return lowest;
}

// ---------------------------------------------------------------------------
// Part 2

void ComputePart2(AnalysisData &data, AnalysisResults &results)
{
    // The three arrays below are parallel: index r picks the strike marks, the word and the
    // average of one row, and the switch on r must keep the same order.
    const bool weighted = data.enumAverageMethod == 1;
    const QVector<bool> *flags[3] = {&data.vntExcPTI, &data.vntExcROE, &data.vntExcDbt2Eq};
    QString *words[3] = {&data.strTrendPTI, &data.strTrendROE, &data.strTrendDbtEq};
    float *averages[3] = {&data.sngAvg5YrPTI, &data.sngAvg5YrROE, &data.sngAvg5YrDbtEq};

    for (int r = 0; r < 3; ++r) {
        Part2Row row;
        row.blnShown = r < 2 || data.blnDebt2Equity;
        for (int y = 0; y < 10; ++y) {
            double v = 0;
            switch (r) {
            case 0:
                v = 100 * SafeDivide(at(data.vntPreTax, y), at(data.vntRev, y));
                break;
            case 1:
                // Return on equity comes from per-share figures or from company totals, depending
                // on blnBookValue. Numerator and denominator have to switch together, or the
                // percentage would mix the two scales.
                v = data.blnBookValue ? 100 * SafeDivide(at(data.vntYEPS, y), at(data.vntYBookVal, y))
                                      : 100 * SafeDivide(at(data.vntNetInc, y), at(data.vntComEquity, y));
                break;
            default:
                v = SafeDivide(at(data.vntTDebt, y) * 100, at(data.vntComEquity, y));
                break;
            }
            row.values[y] = finite(v);
        }
        // The five latest years by their own year index; an exact 0 still
        // counts as a year in the average.
        for (int y = 0; y < 5; ++y)
            row.latestFive[y] = row.values[y] == 0 ? 0.001 : row.values[y];
        // A hidden debt row still gets its yearly values, but its average and word in data stay as
        // they were.
        if (row.blnShown) {
            row.sngAverage = AverageOfYears(row.latestFive, *flags[r], weighted, 0, false);
            // The signs are taken against the average, so that has to be computed first.
            row.strComputedWord = mdlAnalysisMath::TrendWordFromSigns(
                mdlAnalysisMath::TrendSigns(row.latestFive, *flags[r], row.sngAverage));
            // The computed word fills only an empty one, and only in this user mode; a word
            // already set is kept. In other modes an empty word is shown empty.
            if (words[r]->isEmpty() && data.enumUserMode == 1)
                *words[r] = row.strComputedWord;
            row.strShownWord = *words[r];
            *averages[r] = row.sngAverage;
        }
        results.part2[r] = row;
    }
}

// ---------------------------------------------------------------------------
// Price-earnings history

void ComputePEHistory(AnalysisData &data)
{
    std::array<float, 10> h{}, l{};
    int lastHigh = 0, lastLow = 0;
    for (int i = 0; i < 10; ++i) {
        h[i] = finite(SafeDivide(at(data.vntHighPrice, i), at(data.vntYEPS, i)));
        // Remembers the oldest year with a ratio. Empty years after it are left out of the
        // averages, while a gap between filled years counts as 0.
        if (h[i] != 0)
            lastHigh = i;
        l[i] = finite(SafeDivide(at(data.vntLowPrice, i), at(data.vntYEPS, i)));
        if (l[i] != 0)
            lastLow = i;
    }

    struct Summary
    {
        float all = 0, five = 0, forecast = 0, weighted = 0;
    };
    // Summarises the years 0 to last in four ways. The averages that depend on the order of the
    // years are gathered before the sort, which destroys that order.
    auto summarise = [](const std::array<float, 10> &ratios, int last, bool descending) {
        Summary s;
        QVector<float> years(ratios.begin(), ratios.begin() + last + 1);
        QVector<double> latestFive(5, 0.0);
        float sum = 0;
        for (int i = 0; i <= last; ++i) {
            sum += years[i];
            if (i < 5)
                latestFive[i] = years[i];
        }
        s.all = finite(SafeDivide(sum, last + 1));
        // With fewer than five years of ratios the five-year average is the average of what there
        // is.
        s.five = last < 4 ? s.all
                          : finite((double(years[0]) + years[1] + years[2] + years[3] + years[4]) / 5.0);
        if (descending)
            std::stable_sort(years.begin(), years.end(), std::greater<float>());
        else
            std::stable_sort(years.begin(), years.end());
        // Averages roughly the first half of the sorted ratios: the highest for the high list, the
        // lowest for the low list. For last = 9, 4.5 rounds to 4 and five ratios count; for last =
        // 7, 3.5 also rounds to 4. The index k does not exceed last.
        const int k = int(vb::roundHalfEven(last / 2.0));
        float top = 0;
        for (int i = 0; i <= k; ++i)
            top += years[i];
        s.forecast = finite(SafeDivide(top, k + 1));
        // No strike marks are passed, so years struck on the page still count here.
        s.weighted = AverageOfYears(latestFive, {}, true, 0, false);
        return s;
    };
    const bool anyHigh = std::any_of(h.begin(), h.end(), [](float v) { return v != 0; });
    const bool anyLow = std::any_of(l.begin(), l.end(), [](float v) { return v != 0; });
    const Summary hi = anyHigh ? summarise(h, lastHigh, true) : Summary();
    const Summary lo = anyLow ? summarise(l, lastLow, false) : Summary();

    const float growth = data.sngEstEPSGrowth;
    const float forecastMean = finite(SafeDivide(double(hi.forecast + lo.forecast), 2.0));
    const float historicalMean = finite(SafeDivide(double(hi.five + lo.five), 2.0));
    // The position in these lists is the index the menu tags are turned into, so a new order would
    // make a tag choose another PE. Entries 3 to 5 set the PE against the growth in percent: a
    // growth of 0.12 gives 18, 15 and 12.
    data.vntHighPEList = {hi.five, hi.all, hi.forecast, finite(150.0 * growth), finite(125.0 * growth),
                          finite(100.0 * growth), hi.weighted, forecastMean, historicalMean};
    data.vntLowPEList = {lo.five, lo.all, lo.forecast, lo.weighted, forecastMean, historicalMean};
}

// ---------------------------------------------------------------------------
// Projected earnings

int ReportedQuarterCount(const AnalysisData &data)
{
    const int n = QuarterOffset(data);
    for (int i = 0; i < n; ++i) {
        if (at(data.vntQEPS, i) > 0)
            return n - i;
    }
    return 0;
}

// Gives the EPS on one basis, or 0 if the basis is unknown. The quarter count is written on the
// four-quarter basis only, so the caller sets it beforehand; a null pointer is allowed.
float ProjectedEPS(const AnalysisData &data, int basis, int *quarterCount)
{
    switch (ProjectedEPSType(basis)) {
    case ProjectedEPSType::peFYN4Q: {
        const int n = QuarterOffset(data);
        const int q = ReportedQuarterCount(data);
        if (quarterCount)
            *quarterCount = q;
        // The sum starts at the quarter where the count stopped. With n = 3 and q = 2 it covers
        // quarters 1 to 4. If no quarter in the offset has a positive EPS, it starts at n.
        const int d = n - q;
        float eps = 0;
        for (int i = d; i < d + 4; ++i)
            eps += float(at(data.vntQEPS, i));
        // A sum of exactly 0 is taken as no quarterly data, and the latest year's EPS stands in.
        return eps == 0 ? float(at(data.vntYEPS, 0)) : finite(eps);
    }
    case ProjectedEPSType::peACE: {
        const double cur = data.sngCurrentEPS;
        const double est = data.sngEstEPS;
        // Growth counts only when the estimate is not below the current EPS and neither is
        // negative; otherwise the current EPS is returned unchanged. With 2.00 now, 2.20 estimated
        // and a lead of 6 quarters, the result is 2 * 1.1^1.5, about 2.31.
        const double g = (est >= 0 && cur >= 0 && est >= cur) ? SafeDivide(est, cur) - 1 : 0.0;
        return finite(cur * power(1 + g, data.intLeadPeriod / 4.0));
    }
    case ProjectedEPSType::peEPSGrowth: {
        // The lead is in quarters, the growth is yearly. A lead of 0 counts as one year.
        double x = data.intLeadPeriod / 4.0;
        if (x == 0)
            x = 1;
        return finite(power(1.0 + data.sngEstEPSGrowth, x) * data.sngCurrentEPS);
    }
    }
    return 0.0f;
}

// Tries the bases in order until one gives an EPS other than 0: type 1 tries 1, then 0, then 2. If
// all give 0, the line keeps the last basis tried. An unknown type tries none and leaves the
// defaults.
ProjectedPE ProjectedPELine(const AnalysisData &data, float sngAvgPE)
{
    ProjectedPE line;
    QVector<int> order;
    switch (data.enumEPSType) {
    case 0:
        order = {0, 2};
        break;
    case 1:
        order = {1, 0, 2};
        break;
    case 2:
        order = {2};
        break;
    default:
        break;
    }
    for (int basis : order) {
        // Starts at 0 for every basis, so the count from a basis that gave nothing does not stay
        // on the line.
        int count = 0;
        line.sngEPS = ProjectedEPS(data, basis, &count);
        line.basisUsed = basis;
        line.intQuarterCount = count;
        if (line.sngEPS != 0)
            break;
    }
    line.sngRatio = finite(SafeDivide(data.sngCurrentPrice, line.sngEPS));
    line.sngRelative = finite(SafeDivide(line.sngRatio, sngAvgPE));
    return line;
}

// ---------------------------------------------------------------------------
// Part 3

void ComputePart3(AnalysisData &data, AnalysisResults &results)
{
    const bool weighted = data.enumAverageMethod == 1;
    results.sngCurrentYield = finite(SafeDivide(data.sngCommonDividends, data.sngCurrentPrice));

    // The maximum below is gathered over the years and would keep a value from an earlier run
    // without this. ComputePart4Low divides the dividend by it.
    results.sngHighYield = 0;
    for (int k = 0; k < 5; ++k) {
        const double eps = at(data.vntYEPS, k);
        results.sngHighPE[k] = finite(SafeDivide(at(data.vntHighPrice, k), eps));
        results.sngLowPE[k] = finite(SafeDivide(at(data.vntLowPrice, k), eps));
        results.sngPayout[k] = finite(SafeDivide(at(data.vntDiv, k), eps));
        results.sngYield[k] = finite(SafeDivide(at(data.vntDiv, k), at(data.vntLowPrice, k)));
        results.sngHighYield = std::max(results.sngHighYield, results.sngYield[k]);
    }
    const QVector<double> highPE(results.sngHighPE.begin(), results.sngHighPE.end());
    const QVector<double> lowPE(results.sngLowPE.begin(), results.sngLowPE.end());
    const QVector<double> payout(results.sngPayout.begin(), results.sngPayout.end());

    auto column = [&](const QVector<double> &values, const QVector<bool> &struck, float &total, float &average) {
        total = TotalOfYears(values, struck, weighted, 4, true);
        average = AverageOfYears(values, struck, weighted, 4, true);
    };
    column(data.vntLowPrice, data.vntExcPrice, results.sngTotalLowPrice, results.sngCalcAvgLowPrice);
    // A 0 means no average was set and takes the computed one. From then on it is no longer 0, so
    // code that wants a new average must clear it before the recompute. The other averages below
    // work the same way.
    if (data.sngAvgLowPr == 0)
        data.sngAvgLowPr = results.sngCalcAvgLowPrice;
    // The base averages are given no strike marks, so they show the PE with struck years included.
    results.sngBaseAvgHighPE = AverageOfYears(mdlAnalysisMath::CopyPositiveValues(highPE), {}, weighted, 0, false);
    column(highPE, data.vntExcHiPE, results.sngTotalHighPE, results.sngCalcAvgHighPE);
    if (data.sngAvgHighPE == 0)
        data.sngAvgHighPE = results.sngCalcAvgHighPE;
    results.sngBaseAvgLowPE = AverageOfYears(lowPE, {}, weighted, 4, true);
    column(lowPE, data.vntExcLoPE, results.sngTotalLowPE, results.sngCalcAvgLowPE);
    if (data.sngAvgLowPE == 0)
        data.sngAvgLowPE = results.sngCalcAvgLowPE;
    column(payout, data.vntExcPayout, results.sngTotalPayout, results.sngCalcAvgPayout);
    if (data.sngAvgPayout == 0)
        data.sngAvgPayout = results.sngCalcAvgPayout;

    results.sngBaseAvgPE = mdlAnalysisMath::PEMean(results.sngBaseAvgHighPE, results.sngBaseAvgLowPE);
    if (data.sngJudAvgHighPE == 0)
        data.sngJudAvgHighPE = data.sngAvgHighPE;
    if (data.sngJudAvgLowPE == 0)
        data.sngJudAvgLowPE = data.sngAvgLowPE;
    // Uses the averages in use, not the computed ones, and so has to follow the fills above. The
    // relative value and the projected line are both measured against it.
    results.sngAvgPE = mdlAnalysisMath::PEMean(data.sngAvgHighPE, data.sngAvgLowPE);

    // The current ratio on the four-quarter EPS as every view takes it:
    // four quarters of which one is empty are no four-quarter EPS.
    results.sngQuarterEPS = finite(FourQuarterEPS::Current(data.sngLatestQEPS, data.datLatestQEnding,
                                                           data.datLatestQData, data.vntQEPS,
                                                           float(at(data.vntYEPS, 0))));
    results.sngCurrentPE = finite(SafeDivide(data.sngCurrentPrice, results.sngQuarterEPS));
    data.sngRelVal = finite(SafeDivide(results.sngCurrentPE, results.sngAvgPE));
    results.projected = ProjectedPELine(data, results.sngAvgPE);
}

// ---------------------------------------------------------------------------
// Part 4

void ComputePart4High(AnalysisData &data, AnalysisResults &results)
{
    // Part 3 fills this as well; repeating it lets Part 4 run without Part 3 just before it.
    if (data.sngJudAvgHighPE == 0)
        data.sngJudAvgHighPE = data.sngAvgHighPE;
    if (const int row = data.intFYNYearOffset; row >= 0 && row < 5) {
        if (data.vntFYNHiPE.size() < 5)
            data.vntFYNHiPE.resize(5);
        data.vntFYNHiPE[row] = data.sngAvgHighPE;
    }
    // Five years of growth on the current EPS: 2.00 at 0.10 gives 2 * 1.1^5, about 3.22. A value
    // already present is kept.
    if (results.sngCalcProjEPS == 0 && data.sngEstEPSGrowth != 0)
        results.sngCalcProjEPS = finite(data.sngCurrentEPS * power(1.0 + data.sngEstEPSGrowth, 5));
    // The forecast multiplies the two numbers as the lines show them.
    results.sngCalcHighPrice = finite(RoundShown(data.sngProjEPS, 2) * RoundShown(data.sngJudAvgHighPE, 1));
    // A negative or zero forecast is no forecast: it is shown as missing and
    // never becomes the selected price.
    if (data.sngSelHighPrice == 0 && results.sngCalcHighPrice > 0)
        data.sngSelHighPrice = results.sngCalcHighPrice;
}

// Computes nine candidates for the low price and moves a chosen price with its candidate. The
// slots of c are the entries that the low price commands choose by index, so their order is fixed.
void ComputePart4Low(AnalysisData &data, AnalysisResults &results)
{
    auto &c = results.sngLowPriceCandidates;
    // Copied before the list is rebuilt at the end, where the old entries show which candidate was
    // chosen.
    const QVector<double> previousList = data.vntLowPriceList;
    c = {};

    if (data.sngJudAvgLowPE == 0)
        data.sngJudAvgLowPE = data.sngAvgLowPE;
    if (const int row = data.intFYNYearOffset; row >= 0 && row < 5) {
        if (data.vntFYNLowPE.size() < 5)
            data.vntFYNLowPE.resize(5);
        data.vntFYNLowPE[row] = data.sngAvgLowPE;
    }
    results.sngLatestYearEPS = std::max(0.0f, float(at(data.vntYEPS, 0)));

    results.sngLowPriceA = finite(double(data.sngCurrentEPS) * data.sngJudAvgLowPE);
    followCheck(data, results.sngLowPriceA);
    c[0] = results.sngLowPriceA;

    QVector<double> highs(5), lows(5);
    for (int i = 0; i < 5; ++i) {
        highs[i] = at(data.vntHighPrice, i);
        lows[i] = at(data.vntLowPrice, i);
    }
    const float estimate = finite(zrdCompute().sngEmberlin(highs, lows, data.sngHighPrice52W));
    followCheck(data, estimate);
    c[5] = estimate;
    const float eightyPercent = finite(data.sngCurrentPrice * 0.8);
    followCheck(data, eightyPercent);
    c[6] = eightyPercent;
    c[7] = data.sngCalc10YrLow;

    if (data.sngJudAvgLowPr == 0)
        data.sngJudAvgLowPr = data.sngAvgLowPr;
    followCheck(data, data.sngJudAvgLowPr);
    c[1] = data.sngJudAvgLowPr;

    // Recent severe low: the lowest of the three latest years not struck.
    int taken = 0;
    // With lows of 30, 25, 28, 22 and 10 and the second year struck, the years 30, 28 and 22 are
    // taken and the result is 22. The first year taken overwrites the result of an earlier run.
    for (int y = 0; y < 5 && y < data.vntLowPrice.size() && taken < 3; ++y) {
        if (y < data.vntExcPrice.size() && data.vntExcPrice[y])
            continue;
        const float low = float(at(data.vntLowPrice, y));
        if (taken == 0 || low < results.sngCalcRecentLow)
            results.sngCalcRecentLow = low;
        ++taken;
    }
    if (results.sngCalcRecentLow > data.sngLowPrice52W)
        results.sngCalcRecentLow = data.sngLowPrice52W;
    if (data.sngRecentLow == 0)
        data.sngRecentLow = results.sngCalcRecentLow;
    followCheck(data, data.sngRecentLow);
    c[2] = data.sngRecentLow;

    // The price at which the present dividend would pay the highest yield of the five years: 1.20
    // at 0.06 gives 20.
    results.sngLowPriceD = finite(SafeDivide(data.sngCommonDividends, results.sngHighYield));
    followCheck(data, results.sngLowPriceD);
    c[3] = results.sngLowPriceD;

    // The mean of four approaches; a company without a dividend has no fourth, so the divisor is
    // 3. Values of 30, 28, 26 and 20 give 26, and without the 20 they give 28. The recent low must
    // be filled before this.
    const double sum = double(data.sngCurrentEPS) * data.sngAvgLowPE + data.sngAvgLowPr + data.sngRecentLow
                       + results.sngLowPriceD;
    c[4] = finite(sum / (results.sngLowPriceD > 0 ? 4 : 3));

    c[8] = finite(SafeDivide(data.sngLowPrice52W, 2.0));

    // A price chosen from the list moves with its candidate.
    if (!previousList.isEmpty() && data.sngSelLowPrice > 0) {
        for (qsizetype i = 0; i < previousList.size(); ++i) {
            // The first equal entry wins if two candidates had the same price. If the chosen price
            // was entry 1 at 28 and entry 1 is now 27, it becomes 27. A price already moved by
            // followCheck, or typed by the user, usually matches nothing and stays.
            if (float(previousList[i]) == data.sngSelLowPrice) {
                if (i < qsizetype(c.size()))
                    data.sngSelLowPrice = c[i];
                break;
            }
        }
    }
    data.vntLowPriceList = QVector<double>(c.begin(), c.end());
}

// Splits the range between the selected prices into buy, hold and sell zones. From 30 to 90 in
// thirds, buying ends at 50 and holding at 70. Without both prices the zone keeps its default.
ZoneResult ComputeZones(const AnalysisData &data)
{
    ZoneResult z;
    z.blnBothSet = data.sngSelHighPrice > 0 && data.sngSelLowPrice > 0;
    const bool quarters = data.enumZoneOption == 1;
    const double part = quarters ? SafeDivide(1, 4) : SafeDivide(1, 3);
    const double holdPart = quarters ? SafeDivide(3, 4) : SafeDivide(2, 3);
    if (z.blnBothSet)
        z.sngRange = data.sngSelHighPrice - data.sngSelLowPrice;
    z.sngZonePart = finite(z.sngRange * part);
    const float buyWidth = z.sngZonePart;
    const float holdOffset = finite(z.sngRange * holdPart);
    z.sngBuyTop = data.sngSelLowPrice + buyWidth;
    z.sngHoldTop = data.sngSelLowPrice + holdOffset;
    // True only for a negative range, when the high price is below the low one. From 60 down to 30
    // the widths are -10 and -20, and -10 is the greater.
    z.blnCaution = buyWidth > holdOffset;
    if (z.blnBothSet) {
        // The comparison is strict, so a price exactly on a border belongs to the zone above it:
        // 50 is already hold in the example.
        if (z.sngBuyTop > data.sngCurrentPrice)
            z.intZone = 0;
        else if (z.sngHoldTop > data.sngCurrentPrice)
            z.intZone = 1;
        else
            z.intZone = 2;
    }
    return z;
}

void ComputePart4Ratio(AnalysisData &data)
{
    // Gain against loss needs both forecast prices: a low price not chosen
    // yet is no loss of the whole price, so the ratio stays 0 (not known).
    const bool bothChosen = data.sngSelHighPrice > 0 && data.sngSelLowPrice > 0;
    data.sngUpDownRatio = bothChosen ? finite(SafeDivide(double(data.sngSelHighPrice) - data.sngCurrentPrice,
                                                         double(data.sngCurrentPrice) - data.sngSelLowPrice))
                                     : 0.0f;
    data.sngPriceApp = finite(SafeDivide(data.sngSelHighPrice, data.sngCurrentPrice));
    // A quotient of 0 means there is no forecast. Subtracting 1 from it would show a loss of 100
    // %.
    if (data.sngPriceApp != 0)
        data.sngPriceApp -= 1;
}

// ---------------------------------------------------------------------------
// Part 5

void ComputePart5(AnalysisData &data, AnalysisResults &results)
{
    // The dividend is set against the price half way through the five years, grown like the
    // earnings. At 0.10 growth the factor is 1.1^2.5, about 1.27, so a price of 50 counts as about
    // 63.5.
    const double grown = power(1.0 + data.sngEstEPSGrowth, 2.5);
    const double price = double(data.sngCurrentPrice) * grown;
    const float paid = data.sngAvgPayout * data.sngProjEPS;
    data.sngDivYield = finite(SafeDivide(paid, price));
    results.sngProjEPSBack = finite(SafeDivide(data.sngProjEPS, grown));
    // The simple rate needs the whole gain and is taken before the conversion below: 0.80 gives
    // 0.16 a year.
    results.sngSimpleAppreciation = finite(SafeDivide(data.sngPriceApp, 5));
    results.sngSimpleTotal = data.sngDivYield + results.sngSimpleAppreciation;
    data.sngPriceApp = mdlMath::FiveYearAnnualRate(data.sngPriceApp);
    data.sngTotalReturn = data.sngDivYield + data.sngPriceApp;
}

// The order matters. Part 3 fills the averages and the highest yield that Part 4 reads, the zones
// and the ratio need the selected prices Part 4 leaves, and Part 5 converts the gain that
// ComputePart4Ratio stores.
void ComputeAnalysisPage(AnalysisData &data, AnalysisResults &results)
{
    ComputePart2(data, results);
    ComputePart3(data, results);
    ComputePart4High(data, results);
    ComputePart4Low(data, results);
    results.zones = ComputeZones(data);
    ComputePart4Ratio(data);
    ComputePart5(data, results);
}

} // namespace mdlAnalysis
