#include "zrdValue.h"

#include "FourQuarterEPS.h"
#include "ProjectionLines.h"
#include "SafeDivide.h"
#include "VB.h"
#include "zrdCompute.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

// A value that a single can hold, or nothing: a step whose result would not
// fit (an overflow, an undefined power) is skipped and its target keeps what
// it held.
std::optional<float> single(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return float(value);
}

float singleOr(double value, float fallback)
{
    return single(value).value_or(fallback);
}

// An array element as a single: 0 past the array's end or where the value
// is not a usable number.
float element(const QVector<double> &values, qsizetype index)
{
    return singleOr(vb::at(values, index), 0.0f);
}

double guarded(double numerator, double denominator)
{
    return mdlKDFMisc::SafeDivide(numerator, denominator);
}

// An unset date is the zero date, so the distance from it is that of a date
// far in the past, never a distance of 0.
QDateTime orZeroDate(const QDateTime &date)
{
    return date.isValid() ? date : vb::zeroDate();
}

qint64 quarterDistance(const QDateTime &latestQEnding, const QDateTime &latestQData)
{
    return vb::dateDiff(QStringLiteral("q"), orZeroDate(latestQEnding), orZeroDate(latestQData));
}

// Sum of the four quarters from index first on; quarters outside the array
// add nothing.
float fourQuarters(const QVector<double> &quarters, qint64 first)
{
    float sum = 0;
    for (qint64 k = first; k < first + 4; ++k)
        sum += element(quarters, k);
    return std::isfinite(sum) ? sum : 0.0f;
}

// The value at height y of a curve with scale factor f on the log paper.
std::optional<float> onCurve(float height, float factor)
{
    return single(std::exp(double(height)) * double(factor));
}

// The five newest values of a series, as singles.
QVector<double> newestFive(const QVector<double> &series)
{
    QVector<double> five(5);
    for (int i = 0; i < 5; ++i)
        five[i] = element(series, i);
    return five;
}

} // namespace

zrdValue::zrdValue() : m_compute(std::make_shared<zrdCompute>()) {}

zrdValue::zrdValue(std::shared_ptr<const zrdCompute> compute) : m_compute(std::move(compute)) {}

zrdValue::~zrdValue() = default;

// ---------------------------------------------------------------------------
// Valuations

float zrdValue::Last4QuartersEPS(const QDateTime &datLatestQEnding, const QDateTime &datLatestQData,
                                 const QVector<double> &vntQEPS, float sngCurrentYearEPS) const
{
    return FourQuarterEPS::Sum(datLatestQEnding, datLatestQData, vntQEPS, sngCurrentYearEPS);
}

float zrdValue::sngEstimatedDividendYield(const ZRDCompanyPtr &objCompany) const
{
    const ZRDCompany *company = objCompany.get();
    if (!company)
        return 0;
    const ZRDJAnalysis *analysis = company->vntJAnalysis.get();

    float growth = ProjectionLines::Rate(*company, ProjectionLines::Line::EPS);
    if (growth == 0 && analysis) {
        const double ratio = guarded(analysis->sngEPSEstHigh, sngCurEPS(objCompany));
        // The yearly rate that turns the current EPS into the estimated high
        // EPS in five years; a ratio that is not positive is taken as it is.
        growth = ratio > 0 ? singleOr(std::pow(ratio, 0.2) - 1.0, growth) : singleOr(ratio, growth);
    }

    float dividend = 0;
    if (analysis)
        dividend = singleOr(double(analysis->sngEPSEstHigh) * analysis->sngAvgPayout, 0.0f);

    // A growth of -100 % or worse has no price path to divide by: there is no
    // yield to give, and the dividend figure itself is not one.
    const double base = 1.0 + double(growth);
    if (base < 0)
        return 0;
    const double denominator = double(company->sngCurPrice) * std::pow(base, 2.5);
    return singleOr(guarded(dividend, denominator), 0.0f);
}

float zrdValue::sngHistPEAverage(const QVector<double> &vntYPEHigh, const QVector<double> &vntYPELow,
                                 const QVector<bool> &vntYStrikePEHigh,
                                 const QVector<bool> &vntYStrikePELow) const
{
    // Unlike the struck-year average, a zero year counts here as a ratio of 0.
    float highSum = 0, lowSum = 0;
    int highCount = 0, lowCount = 0;
    for (int i = 0; i < 5; ++i) {
        if (!vb::at(vntYStrikePEHigh, i)) {
            highSum += element(vntYPEHigh, i);
            ++highCount;
        }
        if (!vb::at(vntYStrikePELow, i)) {
            lowSum += element(vntYPELow, i);
            ++lowCount;
        }
    }
    const float highAverage = singleOr(guarded(highSum, highCount), 0.0f);
    const float lowAverage = singleOr(guarded(lowSum, lowCount), 0.0f);
    return singleOr(guarded(double(highAverage) + lowAverage, 2), 0.0f);
}

// The end of the projection as the study has it: a line the graph places
// anew ends where the graph places it.
float zrdValue::sngProjEPS(const ZRDCompanyPtr &objCompany) const
{
    if (!objCompany)
        return 0;
    const auto end = ProjectionLines::End(*objCompany, ProjectionLines::Line::EPS);
    return end ? single(*end).value_or(0.0f) : 0.0f;
}

float zrdValue::sngProjRev(const ZRDCompanyPtr &objCompany) const
{
    if (!objCompany)
        return 0;
    const auto end = ProjectionLines::End(*objCompany, ProjectionLines::Line::Sales);
    return end ? single(*end).value_or(0.0f) : 0.0f;
}

float zrdValue::sngProjRV(const ZRDCompanyPtr &objCompany) const
{
    if (!objCompany || !objCompany->vntJAnalysis)
        return 0;
    const double projectedPE =
        guarded(objCompany->sngCurPrice, objCompany->vntJAnalysis->sngEPSEstHigh);
    return singleOr(guarded(float(projectedPE), sngPEAvg(objCompany)), 0.0f);
}

float zrdValue::sngRV(const ZRDCompanyPtr &objCompany) const
{
    if (!objCompany)
        return 0;
    return singleOr(guarded(objCompany->sngCurPE, sngPEAvg(objCompany)), 0.0f);
}

float zrdValue::sngPEAvg(const ZRDCompanyPtr &objCompany, int intYears) const
{
    if (!m_compute || !objCompany)
        return 0;
    if (intYears == 0)
        intYears = 10;
    QVector<double> high, low;
    vntPE(objCompany, high, low);
    // The same upper index for both arrays; an upper index of 0 (one year)
    // means the whole array to the average.
    const float h = m_compute->sngAverage(high, intYears - 1);
    const float l = m_compute->sngAverage(low, intYears - 1);
    return singleOr(guarded(double(h) + l, 2), 0.0f);
}

float zrdValue::sngCombinedEstYield(const ZRDCompanyPtr &objCompany) const
{
    const double base = 1.0 + double(sngPriceAppreciation(objCompany));
    if (base < 0)
        return 0;
    return singleOr(double(sngEstimatedDividendYield(objCompany)) + (std::pow(base, 0.2) - 1.0), 0.0f);
}

float zrdValue::sngPriceAppreciation(const ZRDCompanyPtr &objCompany) const
{
    if (!objCompany || !objCompany->vntJAnalysis)
        return 0;
    // A zero price gives the ratio 1, so no appreciation.
    const double ratio = mdlKDFMisc::SafeDivide(objCompany->vntJAnalysis->sngEstHighPrice,
                                                objCompany->sngCurPrice, true, 1.0);
    if (ratio == 0)
        return 0;
    return singleOr(ratio - 1.0, 0.0f);
}

float zrdValue::sngUpDownRatio(const ZRDCompanyPtr &objCompany) const
{
    if (!objCompany || !objCompany->vntJAnalysis)
        return 0;
    const ZRDJAnalysis &analysis = *objCompany->vntJAnalysis;
    const float price = objCompany->sngCurPrice;
    if (analysis.sngEstHighPrice == 0 || analysis.sngProjPriceLow == 0 || price == 0)
        return 0;
    const double upside = double(analysis.sngEstHighPrice) - price;
    const double downside = double(price) - analysis.sngProjPriceLow;
    return singleOr(guarded(float(upside), float(downside)), 0.0f);
}

bool zrdValue::blnDividendsPaid(const ZRDCompanyPtr &objCompany) const
{
    if (!objCompany)
        return false;
    const ZRDCompany &company = *objCompany;
    if (company.sngCurDiv != 0 || company.sngPrefDiv != 0)
        return true;
    for (qsizetype i = 0; i < company.vntYDiv.size(); ++i)
        if (element(company.vntYDiv, i) != 0)
            return true;
    for (qsizetype i = 0; i < company.vntQDiv.size(); ++i)
        if (element(company.vntQDiv, i) != 0)
            return true;
    return false;
}

float zrdValue::CalculateCompoundedGrowthRate(double vntProjValue, double vntCurrentValue,
                                              int nNumYears) const
{
    if (!(vntProjValue > 0) || !(vntCurrentValue > 0))
        return 0;
    const double ratio = 100.0 * guarded(vntProjValue, vntCurrentValue);
    if (!(ratio > 0))
        return 0;
    return singleOr(guarded(ratio - 100.0, nNumYears), 0.0f);
}

float zrdValue::sngCompoundedGrowthRate(const QVector<double> &vntYData, const QVector<bool> &vntYStrike,
                                        ZRD_Enum::ProjectionMethod ProjectionMethod) const
{
    if (!m_compute)
        return 0;
    if (ProjectionMethod == ZRD_Enum::ProjectionMethod::MidPoint)
        return m_compute->sngMidPoint(vntYData, true);
    float growth = 0, fit = 0;
    m_compute->LeastSquare(vntYData, growth, fit, vntYStrike, true);
    return growth;
}

float zrdValue::sngQGrowthRate(const QVector<double> &vntQData, const QDateTime &datLatestQEnding,
                               const QDateTime &datLatestQData) const
{
    // The year-earlier quarter (d + 4) must lie within the 36 quarters.
    const qint64 d = quarterDistance(datLatestQEnding, datLatestQData);
    if (d < 0 || d > 31)
        return 0;
    const double ratio = guarded(element(vntQData, d), element(vntQData, d + 4));
    if (ratio == 0)
        return 0;
    return singleOr((ratio - 1.0) * 100.0, 0.0f);
}

int zrdValue::NumYrsCurPriceInHistHiLowPrice(const ZRDCompanyPtr &objCompany) const
{
    if (!objCompany || !(objCompany->sngCurPrice > 0))
        return 0;
    int years = 0;
    for (int j = 0; j < 5; ++j)
        if (objCompany->sngCurPrice <= element(objCompany->vntYHigh, j))
            ++years;
    return years;
}

// ---------------------------------------------------------------------------
// Stock split

QVector<double> zrdValue::vntMultiplyArray(QVector<double> &vntArray, float sngFactor) const
{
    for (double &value : vntArray) {
        const double scaled = value * double(sngFactor);
        if (std::isfinite(scaled))
            value = scaled;
    }
    return vntArray;
}

void zrdValue::StockSplit(float sngSplitFactor, const QDateTime &dtSplit, const ZRDCompanyPtr &objCompany,
                          bool blnOptimizeGraphScale) const
{
    Q_UNUSED(blnOptimizeGraphScale);
    if (!objCompany)
        return;
    ZRDCompany &company = *objCompany;
    float s = sngSplitFactor;

    auto scale = [](float &value, float factor) {
        if (const auto scaled = single(double(value) * factor))
            value = *scaled;
    };

    // Per-share history and prices. The quarterly dividends are per share
    // like the yearly ones, so they split with them.
    for (QVector<double> *series :
         {&company.vntYEPS, &company.vntYCashFlow, &company.vntYHigh, &company.vntYLow, &company.vntYDiv,
          &company.vntYBookVal, &company.vntMPrice, &company.vntQEPS, &company.vntQDiv})
        vntMultiplyArray(*series, s);

    for (float *value :
         {&company.sngEPSACE5YrEst, &company.sngEPSNextYearEst, &company.sngEPSPrefProc,
          &company.sngEPSVisualEst, &company.sngEstAvgPrice, &company.sngEstLowPrice, &company.sngCurPrice,
          &company.sngHighPrice52W, &company.sngLowPrice52W, &company.sngLatestQEPS, &company.sngEPSPrevHigh,
          &company.sngYearAgoQEPS, &company.sngCommDiv, &company.sngPrefDiv, &company.sngCurDiv,
          &company.sngSellLevelPrice, &company.sngSevereLowPrice})
        scale(*value, s);

    company.sngSplitRatio = s;
    company.datDataUpdated = dtSplit;

    if (ZRDJAnalysis *analysis = company.vntJAnalysis.get()) {
        for (float *value :
             {&analysis->sngRecentLow, &analysis->sngEstLowEPS, &analysis->sngEPSEstHigh,
              &analysis->sngEPSMinEstHigh, &analysis->sngAvgLowPrice, &analysis->sngProjPriceLow,
              &analysis->sngEstHighPrice, &analysis->sngEstMinHighPrice, &analysis->sngProjAvgLowPrice,
              &analysis->sngSelHighPrice, &analysis->sngSelLowPrice})
            scale(*value, s);
    }

    // EPS heights are ln(EPS / factor): scaling the EPS by s moves every line
    // by ln s. A height of 0 marks a line or label not placed and stays 0.
    // No shift exists for s <= 0 or a factor <= 0 (the logarithm has no
    // value), and then the heights stay as they are.
    if (ZRDJGraph *graph = company.vntJGraph.get(); graph && graph->sngFactorEPS != 0) {
        const double scaledRatio = guarded(s, graph->sngFactorEPS);
        const double unitRatio = guarded(1, graph->sngFactorEPS);
        if (scaledRatio > 0 && unitRatio > 0) {
            const float shift = float(std::log(scaledRatio) - std::log(unitRatio));
            if (shift != 0) {
                for (float *height :
                     {&graph->sngEPSTrendY1, &graph->sngEPSTrendY2, &graph->sngEPSProjY1,
                      &graph->sngEPSMinProjY1, &graph->sngEPSProjY2, &graph->sngEPSMinProjY2,
                      &graph->sngEPSProjLabel1Y, &graph->sngEPSProjLabel2Y})
                    if (*height != 0)
                        *height += shift;
            }
        }
    }

    if (ZRDJPrefProc *prefProc = company.vntJPrefProc.get()) {
        scale(prefProc->sngStartEPS, s);
        scale(prefProc->sngPrefDivPaid, s);
        // A count, so divided; with s 0 there is no quotient and it stays.
        if (s != 0)
            prefProc->sngNumShares = singleOr(double(prefProc->sngNumShares) / s, prefProc->sngNumShares);
    }

    // Share counts go the other way: × 1 / s (0 when s is 0).
    s = float(guarded(1, s));
    for (float *count : {&company.sngCSO, &company.sngACS, &company.sngAPS, &company.sngProjOutstShares,
                         &company.sngPSO, &company.sngPrefStock, &company.sngInstHoldings})
        scale(*count, s);
    vntMultiplyArray(company.vntYShareOust, s);
    vntMultiplyArray(company.vntQCSO, s);
}

// ---------------------------------------------------------------------------
// Yearly ratio series and growth character

void zrdValue::UnexpectedOccurances(const QVector<double> &vntData, int &nNumOccurances,
                                    int &nNumYears) const
{
    nNumOccurances = 0;
    nNumYears = 0;
    if (vntData.isEmpty())
        return;
    nNumYears = int(vntData.size());

    // A drop to below 90 % of the year before (the older neighbour).
    constexpr float threshold = 1.0f - 0.1f;
    int drops = 0;
    for (qsizetype i = 0; i + 1 < vntData.size(); ++i) {
        const float newer = element(vntData, i);
        const float older = element(vntData, i + 1);
        if (older != 0 && double(newer) / double(older) < double(threshold))
            ++drops;
    }
    if (drops > 0)
        nNumOccurances = drops <= 2 ? 1 : drops <= 4 ? 2 : 9;
}

float zrdValue::Debt2CapitalRatio(const ZRDCompanyPtr &objCompany) const
{
    if (!objCompany)
        return 0;
    const double debt = double(objCompany->sngTotalDebt) + objCompany->sngShortTermDebt;
    return singleOr(guarded(float(debt), objCompany->sngTotalCap), 0.0f);
}

float zrdValue::DividendYield(const ZRDCompanyPtr &objCompany) const
{
    if (!objCompany)
        return 0;
    return singleOr(guarded(objCompany->sngCurDiv, objCompany->sngCurPrice), 0.0f);
}

void zrdValue::HighLowRange(int intYears, float &sngHigh, float &sngLow, const QVector<double> &vntHigh,
                            const QVector<double> &vntLow, const QVector<bool> *vntHighExclude,
                            const QVector<bool> *vntLowExclude) const
{
    // The extreme of the first intYears values (the first one always).
    auto extreme = [intYears](const QVector<double> &series, float &result, bool highest) {
        if (series.isEmpty())
            return;
        result = element(series, 0);
        for (qsizetype i = 1; i < intYears && i < series.size(); ++i) {
            const float value = element(series, i);
            if (highest ? value > result : value < result)
                result = value;
        }
    };
    auto remaining = [this](const QVector<double> &series,
                            const QVector<bool> *exclude) -> std::optional<QVector<double>> {
        if (!exclude)
            return series;
        if (!m_compute)
            return std::nullopt;
        return m_compute->vntExcludeElements(series, *exclude);
    };

    if (const auto high = remaining(vntHigh, vntHighExclude))
        extreme(*high, sngHigh, true);
    if (const auto low = remaining(vntLow, vntLowExclude))
        extreme(*low, sngLow, false);
}

void zrdValue::YearlyRatio(const QVector<double> &vntNumerator, const QVector<double> &vntDenominator,
                           QVector<double> &vntResult, float &sngLast5Avg,
                           const QVector<bool> &vntStrike) const
{
    if (!m_compute)
        return;
    vntResult = m_compute->vntDivide(vntNumerator, vntDenominator, 100.0f);
    if (vntResult.isEmpty())
        return;
    sngLast5Avg = mdlMath::StrikeAverage(newestFive(vntResult), vntStrike);
}

bool zrdValue::DebtOnEq(const ZRDCompanyPtr &objCompany, QVector<double> &vntResult,
                        float &sngLast5Avg) const
{
    if (!objCompany)
        return false;
    YearlyRatio(objCompany->vntYLongTDebt, objCompany->vntYComEquity, vntResult, sngLast5Avg);
    return true;
}

bool zrdValue::PTIOnRev(const ZRDCompanyPtr &objCompany, QVector<double> &vntResult, float &sngLast5Avg,
                        bool blnJudged) const
{
    if (!objCompany)
        return false;
    QVector<bool> strike;
    if (blnJudged) {
        if (!objCompany->vntJAnalysis)
            return false;
        strike = objCompany->vntJAnalysis->vntStrikePTI;
    }
    YearlyRatio(objCompany->vntYPTI, objCompany->vntYSales, vntResult, sngLast5Avg, strike);
    return true;
}

float zrdValue::sngCurEPS(const ZRDCompanyPtr &objCompany) const
{
    if (!objCompany)
        return 0;
    const ZRDCompany &company = *objCompany;
    // The start of the graph's EPS projection as the study has it (the start
    // the graph places for a line it places anew), else the latest year,
    // else the latest four quarters.
    float eps = 0;
    if (const auto start = ProjectionLines::Start(company, ProjectionLines::Line::EPS))
        eps = single(*start).value_or(0.0f);
    if (eps == 0)
        eps = element(company.vntYEPS, 0);
    if (eps == 0)
        eps = fourQuarters(company.vntQEPS, quarterDistance(company.datLatestQEnding, company.datLatestQData));
    return eps;
}

float zrdValue::sngCommonDiv(const ZRDCompanyPtr &objCompany) const
{
    if (!objCompany)
        return 0;
    // Slots 4 to 7 whatever the quarter dates say: with a new study's dates
    // the latest reported quarter sits at index 4.
    return fourQuarters(objCompany->vntQDiv, 4);
}

float zrdValue::sngPercentTotalCap(const ZRDCompanyPtr &objCompany) const
{
    if (!objCompany)
        return 0;
    return singleOr(100.0 * float(guarded(objCompany->sngTotalDebt, objCompany->sngTotalCap)), 0.0f);
}

void zrdValue::vntPE(const ZRDCompanyPtr &objCompany, QVector<double> &vntHigh, QVector<double> &vntLow) const
{
    if (!objCompany || !m_compute)
        return;
    vntHigh = m_compute->vntDivide(objCompany->vntYHigh, objCompany->vntYEPS);
    vntLow = m_compute->vntDivide(objCompany->vntYLow, objCompany->vntYEPS);
}

QVector<double> zrdValue::vntYPayout(const ZRDCompanyPtr &objCompany) const
{
    if (!objCompany || !m_compute)
        return {};
    return m_compute->vntDivide(objCompany->vntYDiv, objCompany->vntYEPS);
}

void zrdValue::ROE(const ZRDCompanyPtr &objCompany, QVector<double> &vntResult, float &sngLast5Avg,
                   bool blnJudged) const
{
    if (!objCompany)
        return;
    const ZRDCompany &company = *objCompany;
    QVector<double> onEquity, perShare;
    float unused = 0;
    YearlyRatio(company.vntYNetInc, company.vntYComEquity, onEquity, unused);
    YearlyRatio(company.vntYEPS, company.vntYBookVal, perShare, unused);
    if (onEquity.isEmpty())
        return;

    // A year without net income or equity falls back to the per-share ratio.
    QVector<double> result(onEquity.size());
    for (qsizetype i = 0; i < onEquity.size(); ++i)
        result[i] = onEquity[i] != 0 ? onEquity[i] : element(perShare, i);

    QVector<bool> strike;
    if (blnJudged && company.vntJAnalysis)
        strike = company.vntJAnalysis->vntStrikeROE;
    sngLast5Avg = mdlMath::StrikeAverage(newestFive(result), strike);
    vntResult = result;
}

QVector<double> zrdValue::vntYPTM(const ZRDCompanyPtr &objComany) const
{
    QVector<double> margins(10, 0.0);
    if (!objComany)
        return margins;
    const ZRDCompany &company = *objComany;
    for (int i = 0; i < 10; ++i) {
        const float pti = element(company.vntYPTI, i);
        const float sales = element(company.vntYSales, i);
        double margin;
        if (pti != 0) {
            margin = guarded(100.0 * pti, sales);
        } else {
            // Tax rates are stored in per cent.
            const double netIncome = element(company.vntYNetInc, i);
            const double untaxed = 1.0 - double(element(company.vntYTaxRate, i)) / 100.0;
            margin = 100.0 * guarded(guarded(netIncome, untaxed), sales);
        }
        margins[i] = singleOr(margin, 0.0f);
    }
    return margins;
}

QVector<double> zrdValue::vntYROE(const ZRDCompanyPtr &objCompany) const
{
    QVector<double> returns(10, 0.0);
    if (!objCompany)
        return returns;
    const ZRDCompany &company = *objCompany;
    for (int i = 0; i < 10; ++i) {
        // The choice rests on the equity itself: a year with equity but no
        // net income gives 0 here.
        const float equity = element(company.vntYComEquity, i);
        const double ratio = equity != 0
            ? guarded(element(company.vntYNetInc, i), equity)
            : guarded(element(company.vntYEPS, i), element(company.vntYBookVal, i));
        returns[i] = singleOr(100.0 * ratio, 0.0f);
    }
    return returns;
}

void zrdValue::GrowthCharacter(const QVector<double> &vntData, float &sngGrChar, float &sngQuality,
                               float sngGr) const
{
    if (vntData.isEmpty())
        return;

    // Span: from the newest year that holds a figure to the end of the
    // series, whatever the older years hold; 1 when no year has a figure.
    const qsizetype upper = vntData.size() - 1;
    qsizetype span = 0;
    for (qsizetype i = upper; i >= 0; --i)
        if (element(vntData, i) != 0)
            span = upper - i;
    span += 1;

    // Each fit leaves the previous fit's growth and R² when it cannot be
    // made.
    float growth = 0, fit = 0;
    auto fitAndGrade = [&](const QVector<double> &series, float &g, float &q) {
        if (m_compute)
            m_compute->LeastSquare(series, growth, fit);
        g = sngGr > 0 ? sngGr : growth;
        q = fit;
    };
    QVector<double> five(5), three(3);
    for (int i = 0; i < 5; ++i)
        five[i] = element(vntData, i);
    for (int i = 0; i < 3; ++i)
        three[i] = element(vntData, i);

    float g10 = 0, q10 = 0, g5 = 0, q5 = 0, g3 = 0, q3 = 0;
    if (span == 10)
        fitAndGrade(vntData, g10, q10);
    if (span >= 5)
        fitAndGrade(five, g5, q5);
    if (span >= 3)
        fitAndGrade(three, g3, q3);

    auto quality = [](std::initializer_list<float> fits) -> float {
        auto allAbove = [&](float limit) {
            for (float f : fits)
                if (!(f > limit))
                    return false;
            return true;
        };
        if (allAbove(0.95f))
            return 1;
        if (allAbove(0.85f))
            return 2;
        if (allAbove(0.70f))
            return 3;
        return 4;
    };

    float graded;
    if (span == 10) {
        graded = g10;
        sngQuality = quality({q10, q5, q3});
    } else if (span >= 5) {
        graded = g5;
        sngQuality = quality({q5, q3});
    } else if (span >= 3) {
        graded = g3;
        sngQuality = quality({q3});
    } else {
        graded = 0;
        sngQuality = 5;
    }

    if (graded > 0.17f)
        sngGrChar = 1;
    else if (graded > 0.08f)
        sngGrChar = 2;
    else if (graded > 0.05f)
        sngGrChar = 3;
    else
        sngGrChar = 4;
}

// ---------------------------------------------------------------------------
// Default judgements

bool zrdValue::SetDefaultValues(const ZRDCompanyPtr &objCompany, ZRD_Enum::enumProgramPlatform enumPlatform,
                                float sngProjEPSDiffPercent) const
{
    if (enumPlatform != ZRD_Enum::enumProgramPlatform::Sibling)
        return true;
    if (!objCompany || !objCompany->vntJGraph)
        return false;
    ZRDJGraph &graph = *objCompany->vntJGraph;
    // A line the graph places anew holds heights of an earlier placing
    // (after a new fiscal year, of the year before): no minimum line is
    // drawn from them. Its start and end are the ones the graph places.
    const bool kept = ProjectionLines::EPSLineKept(*objCompany);
    const auto lineStart = ProjectionLines::Start(*objCompany, ProjectionLines::Line::EPS);
    const auto lineEnd = ProjectionLines::End(*objCompany, ProjectionLines::Line::EPS);

    // Each test compares with 0, so a judgement already made is never
    // overwritten; each step uses what the steps before it wrote.
    if (kept && graph.sngEPSProjY1 != 0 && graph.sngEPSMinProjY1 == 0)
        graph.sngEPSMinProjY1 = graph.sngEPSProjY1;

    if (kept && graph.sngEPSProjY2 != 0 && graph.sngEPSMinProjY2 == 0) {
        // The height itself is scaled, not the EPS it stands for.
        const auto end = single(guarded(double(sngProjEPSDiffPercent) * graph.sngEPSProjY2, 100));
        if (!end)
            return false;
        graph.sngEPSMinProjY2 = *end;
        if (!objCompany->vntOption)
            return false;
        objCompany->vntOption->blnEPSMinProjLine = objCompany->vntOption->blnEPSProjLine;
    }

    if (!objCompany->vntJAnalysis)
        return false;
    ZRDJAnalysis &analysis = *objCompany->vntJAnalysis;

    auto fill = [](float &target, std::optional<float> value) {
        if (!value)
            return false;
        target = *value;
        return true;
    };
    auto product = [](float a, float b) { return single(double(a) * b); };

    if (analysis.sngProjAvgPEHigh == 0)
        analysis.sngProjAvgPEHigh = analysis.sngAvgPEHigh;
    if (analysis.sngEPSEstHigh == 0 && lineEnd && !fill(analysis.sngEPSEstHigh, single(*lineEnd)))
        return false;
    if (kept && analysis.sngEPSMinEstHigh == 0
        && !fill(analysis.sngEPSMinEstHigh, onCurve(graph.sngEPSMinProjY2, graph.sngFactorEPS)))
        return false;
    if (analysis.sngEstHighPrice == 0
        && !fill(analysis.sngEstHighPrice, product(analysis.sngEPSEstHigh, analysis.sngProjAvgPEHigh)))
        return false;
    if (analysis.sngEstMinHighPrice == 0
        && !fill(analysis.sngEstMinHighPrice, product(analysis.sngEPSMinEstHigh, analysis.sngProjAvgPEHigh)))
        return false;
    if (analysis.sngProjAvgPELow == 0)
        analysis.sngProjAvgPELow = analysis.sngAvgPELow;
    if (analysis.sngEstLowEPS == 0 && lineStart && !fill(analysis.sngEstLowEPS, single(*lineStart)))
        return false;
    if (analysis.sngProjPriceLow == 0
        && !fill(analysis.sngProjPriceLow, product(analysis.sngEstLowEPS, analysis.sngProjAvgPELow)))
        return false;
    return true;
}

void registerZRD_Values(ZRDFactory &factory)
{
    factory.registerClass<zrdValue>(QStringLiteral("IZRD_Values.ZRDValue"));
}
