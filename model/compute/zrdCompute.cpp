#include "zrdCompute.h"

#include "SafeDivide.h"
#include "VB.h"
#include "ZRDFactory.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

using ZRD_Enum::SeriesSource;
using ZRD_Enum::ZoneType;

namespace {

// Top of the graph paper: ln 200, held as a single.
constexpr float paperTop = 5.2983174f;

// Guarded floating division: 0 for a zero divisor.
double divide(double numerator, double denominator)
{
    return mdlKDFMisc::SafeDivide(numerator, denominator);
}

bool finiteSingle(double value)
{
    return std::isfinite(value) && std::fabs(value) <= double(std::numeric_limits<float>::max());
}

// An array element read as a single; a value that is not finite or does not
// fit a single has no usable figure and reads as 0.
float single(double value)
{
    return finiteSingle(value) ? float(value) : 0.0f;
}

float element(const QVector<double> &values, qsizetype index)
{
    return index >= 0 && index < values.size() ? single(values[index]) : 0.0f;
}

bool struck(const QVector<bool> &strike, qsizetype index)
{
    return index >= 0 && index < strike.size() && strike[index];
}

// Natural logarithm as a single; no value when the argument is not positive
// or the result does not fit.
std::optional<float> logOf(double value)
{
    if (!(value > 0) || !std::isfinite(value))
        return std::nullopt;
    const double l = std::log(value);
    if (!finiteSingle(l))
        return std::nullopt;
    return float(l);
}

float capped(float rate)
{
    if (rate > 0.2f)
        return 0.2f;
    if (rate < -0.2f)
        return -0.2f;
    return rate;
}

} // namespace

void zrdCompute::BuySellZone(float sngLowPrice, float sngHighPrice, ZoneType enumZone,
                             float &sngBuyPrice, float &sngSellPrice) const
{
    const float range = sngHighPrice - sngLowPrice;
    float buyOffset = 0;
    float sellOffset = 0;
    switch (enumZone) {
    case ZoneType::Thirds:
        buyOffset = float(double(range) * divide(1, 3));
        sellOffset = float(double(range) * divide(2, 3));
        break;
    case ZoneType::Quarters:
        buyOffset = float(double(range) * divide(1, 4));
        sellOffset = float(double(range) * divide(3, 4));
        break;
    default:
        break;
    }
    const float buy = sngLowPrice + buyOffset;
    const float sell = sngLowPrice + sellOffset;
    if (std::isfinite(buy))
        sngBuyPrice = buy;
    if (std::isfinite(sell))
        sngSellPrice = sell;
}

bool zrdCompute::ChosenBuySellZone(float sngLowPrice, float sngHighPrice, ZoneType enumZone, float &sngBuyPrice,
                                   float &sngSellPrice) const
{
    sngBuyPrice = 0;
    sngSellPrice = 0;
    if (!(sngLowPrice > 0) || !(sngHighPrice > 0))
        return false;
    BuySellZone(sngLowPrice, sngHighPrice, enumZone, sngBuyPrice, sngSellPrice);
    return true;
}

float zrdCompute::sngVariance(const QVector<double> &vntData1, const QVector<double> &vntData2) const
{
    float spread = 0;
    float total = 0;
    const qsizetype count = std::min(vntData1.size(), vntData2.size());
    for (qsizetype i = 0; i < count; ++i) {
        const float a = single(vntData1[i]);
        spread += a - single(vntData2[i]);
        total += a;
    }
    const double result = divide(spread, total);
    return finiteSingle(result) ? float(result) : 0.0f;
}

float zrdCompute::sngAvgSharePrice(const QVector<double> &vntLowPrice,
                                   const QVector<double> &vntHighPrice) const
{
    float lowGrowth = 0;
    float highGrowth = 0;
    float quality = 0;
    LeastSquare(vntLowPrice, lowGrowth, quality);
    LeastSquare(vntHighPrice, highGrowth, quality);
    return float(divide(double(lowGrowth) + double(highGrowth), 2));
}

QVector<double> zrdCompute::vntDivide(const QVector<double> &vntNumerator,
                                      const QVector<double> &vntDenominator, float sngFactor) const
{
    const qsizetype last = std::max(vntNumerator.size(), vntDenominator.size()) - 1;
    QVector<double> result(last + 1, 0.0);
    for (qsizetype i = 0; i <= last; ++i) {
        if (i >= vntNumerator.size() || i >= vntDenominator.size())
            continue;
        const double n = vntNumerator[i];
        const double d = vntDenominator[i];
        if (!std::isfinite(n) || !std::isfinite(d))
            continue;
        const double value = double(sngFactor) * divide(n, d);
        if (finiteSingle(value))
            result[i] = double(float(value));
    }
    return result;
}

float zrdCompute::sngTrendRating(float sng5YrAvg, double sngPrevAvg, double sngPrevPrevAvg) const
{
    constexpr float tolerance = 0.95f;
    const double average = sng5YrAvg;
    // Currency amounts carry four decimals.
    auto currency = [](double v) { return std::isfinite(v) ? vb::roundHalfEven(v, 4) : 0.0; };
    auto above = [&](double v) { return float(v * double(tolerance)) > sng5YrAvg; };
    auto below = [&](double v) { return average > v / double(tolerance); };

    const double newer = currency(sngPrevAvg);
    const double older = currency(sngPrevPrevAvg);

    int rating = 3;
    if (above(older))
        rating = 5;
    else if (below(older))
        rating = 1;

    if (above(newer))
        rating = rating == 3 ? 5 : rating + 1;
    else if (below(newer))
        rating = rating == 3 ? 1 : rating - 1;
    return float(rating);
}

float zrdCompute::sngNewFactor(float sngCurrentFactor, bool blnNext) const
{
    // Only positive factors have a place in the sequence; scaling any other
    // value into 1..10 would never end.
    if (!(sngCurrentFactor > 0) || !std::isfinite(sngCurrentFactor))
        return sngCurrentFactor;

    float f = sngCurrentFactor;
    int k = 0;
    if (f > 1) {
        while (f >= 10) {
            f = float(divide(f, 10));
            ++k;
        }
    } else {
        while (f < 1) {
            f = f * 10;
            --k;
        }
    }

    const double n = vb::roundHalfEven(f); // halves to the even neighbour
    if (n == 1) {
        if (blnNext) {
            f = 2;
        } else {
            f = 5;
            --k;
        }
    } else if (n == 2) {
        f = blnNext ? 5 : 1;
    } else if (n == 5) {
        if (blnNext) {
            f = 1;
            ++k;
        } else {
            f = 2;
        }
    }
    const double result = std::pow(10.0, k) * double(f);
    return finiteSingle(result) ? float(result) : sngCurrentFactor;
}

float zrdCompute::sngMidPoint(const QVector<double> &vntData, bool blnCapValue) const
{
    // The years that hold a figure, newest first. A year without one (an
    // empty newest year just added, a gap) is left out of both halves, so
    // that it pulls neither half down.
    QVector<qsizetype> years;
    for (qsizetype i = 0; i < vntData.size(); ++i) {
        if (element(vntData, i) != 0)
            years.append(i);
    }
    const qsizetype count = years.size();
    if (count < 4)
        return 0;
    // Figures in each half; an odd count shares the middle one.
    const qsizetype half = (count + 1) / 2;

    float newer = 0;
    for (qsizetype k = 0; k < half; ++k)
        newer += element(vntData, years[k]);
    float older = 0;
    for (qsizetype k = count - 1; k > count - 1 - half; --k)
        older += element(vntData, years[k]);

    if (!(newer > 0 && older > 0))
        return 0;

    // Half the years from the newest figure to the oldest, both counted.
    const float distance = float(years.last() - years.first() + 1) / 2;
    const double growth = std::pow(divide(newer, older), divide(1, distance)) - 1;
    if (!finiteSingle(growth))
        return 0;
    return blnCapValue ? capped(float(growth)) : float(growth);
}

bool zrdCompute::LeastSquare(const QVector<double> &vntData, float &sngLSq, float &sngR2,
                             const QVector<bool> &vntExclude, bool blnCapValue) const
{
    const qsizetype upper = vntData.size() - 1;
    if (upper < 2)
        return false;

    QVector<float> w(upper + 1);
    for (qsizetype i = 0; i <= upper; ++i)
        w[i] = element(vntData, i);

    qsizetype last = 0;  // the oldest index holding a figure
    qsizetype used = 0;  // figures that are not struck
    for (qsizetype i = 0; i <= upper; ++i) {
        if (w[i] != 0) {
            last = i;
            if (!struck(vntExclude, i))
                ++used;
        }
    }
    if (used < 2)
        return false;

    // Lift small series by 200 so that the placeholder 1.01 of a negative
    // year lies well below every real figure. Struck and empty years take
    // part in this choice.
    float smallest = 200;
    for (qsizetype i = 0; i <= last; ++i)
        smallest = std::min(smallest, w[i]);
    const float lift = smallest < 200 ? 200.0f : 1.0f;
    for (qsizetype i = 0; i <= last; ++i) {
        if (double(w[i]) <= 0.01) {
            w[i] = 1.01f;
        } else {
            const float lifted = w[i] * lift;
            if (std::isfinite(lifted)) // a lift that overflows leaves the value as it was
                w[i] = lifted;
        }
    }

    float sx = 0, sy = 0, sxy = 0, sxx = 0, syy = 0;
    qsizetype excluded = 0;
    for (qsizetype i = 0; i <= last; ++i) {
        // A year without a figure stays out of the fit, as a struck one does.
        if (struck(vntExclude, i) || element(vntData, i) == 0) {
            ++excluded;
            continue;
        }
        const auto y = logOf(w[i]);
        if (!y)
            continue; // every w is at least 1.01 here; this only guards the logarithm
        const float x = float(last + 1 - i); // oldest point x = 1, newest x = last + 1
        sx += x;
        sy += *y;
        sxy += x * *y;
        sxx += x * x;
        syy += *y * *y;
    }
    const float n = float(last + 1 - excluded);

    const float meanY = float(divide(sy, n));
    const float meanX = float(divide(sx, n));
    const float cxy = sxy - meanY * sx;
    const float cxx = sxx - meanX * sx;
    const float cyy = syy - meanY * sy;

    const float slope = float(divide(cxy, cxx));
    const double r2 = double(cxy) * divide(cxy, double(cxx) * double(cyy));
    const double growth = std::exp(double(slope)) - 1;

    if (finiteSingle(r2))
        sngR2 = float(r2);
    if (finiteSingle(growth))
        sngLSq = blnCapValue ? capped(float(growth)) : float(growth);
    return true;
}

float zrdCompute::sngGrowthFromLine(float sngX1, float sngY1, float sngX2, float sngY2) const
{
    // Sign and size come from the slope, so a line whose ends were dragged
    // past each other (x2 < x1) reads as the same line drawn left to right.
    const double slope = divide(double(sngY2 - sngY1), double(sngX2 - sngX1));
    const double sign = slope > 0 ? 1.0 : (slope < 0 ? -1.0 : 0.0);
    const double growth = sign * (std::exp(std::fabs(slope)) - 1);
    return finiteSingle(growth) ? float(growth) : 0.0f;
}

float zrdCompute::sngNormalize(const QVector<double> &vntData, SeriesSource enumSource,
                               bool blnOptimize) const
{
    float largest = 0;
    for (qsizetype i = 0; i < vntData.size(); ++i) {
        const float v = element(vntData, i);
        if (v != 0 && v > largest)
            largest = v;
    }
    // No positive value: there is nothing to scale.
    if (!(largest > 0))
        return 0;

    const double m = largest;
    int p = int(std::floor(divide(std::log(m), std::log(10.0))));
    float r = float(divide(m, std::pow(10.0, p)));
    // The quotient of the logarithms can land just below a whole number for
    // an exact power of ten (1000 would give p = 2, r = 10): keep the leading
    // digits within 1 up to 10 so that 1000 gives p = 3, r = 1.
    if (r >= 10.0f * (1.0f - 1e-6f)) {
        ++p;
        r = float(divide(m, std::pow(10.0, p)));
    } else if (r < 1.0f * (1.0f - 1e-6f)) {
        --p;
        r = float(divide(m, std::pow(10.0, p)));
    }

    double result = 0;
    if (enumSource == SeriesSource::Price) {
        if (largest > 200)
            result = std::pow(10.0, p - 1);
        else if (largest > 1)
            result = 1;
        else
            result = std::pow(10.0, p + 1);
    } else if (!blnOptimize) {
        result = r > 5 ? std::pow(10.0, p) : 0.1 * std::pow(10.0, p);
    } else {
        double f = 0;
        switch (enumSource) {
        case SeriesSource::EPS:
            f = r > 6 ? 1 : (r >= 2 ? 0.5 : 0.2);
            break;
        case SeriesSource::Sales:
            f = r > 6 ? 0.2 : (r > 3.5f ? 0.1 : (r >= 2.2f ? 0.05 : 0.02));
            break;
        case SeriesSource::PreTaxProfit:
            f = r > 5 ? 0.2 : (r > 3 ? 0.1 : (r >= 1.5f ? 0.05 : 0.02));
            break;
        default:
            f = 0;
            break;
        }
        result = f * std::pow(10.0, p);
    }
    return finiteSingle(result) ? float(result) : 0.0f;
}

bool zrdCompute::DefaultGrowthLine(float sngFactor, SeriesSource enumSource,
                                   const QVector<double> &vntData, float &sngProjGr,
                                   float &sngHistGr, float &sngR2, float &sngProject,
                                   float &sngCurrent, float &sngEndLabelY, float &sngEndLabelX,
                                   float &sngProjLabelY, float &sngProjLabelX, float &sngProjLnY1,
                                   float &sngProjLnY2, float &sngTrendLnX1, float &sngTrendLnY1,
                                   float &sngTrendLnX2, float &sngTrendLnY2) const
{
    // Without a positive factor no value has a height on the paper.
    if (vntData.isEmpty() || !(sngFactor > 0) || !std::isfinite(sngFactor))
        return false;
    const float factor = sngFactor;

    // Height of a value on the paper; a value that is not positive has no
    // logarithm and sits at the bottom of the paper.
    auto height = [&](float v) { return logOf(divide(v, factor)).value_or(0.0f); };

    // A missing newest value is replaced by a multiple of the factor; with a
    // factor near the largest single that multiple would be infinite, and
    // the step is skipped so that no output becomes infinite.
    float current = element(vntData, 0);
    const double lift = enumSource == SeriesSource::EPS ? 10.0 : (enumSource == SeriesSource::Sales ? 50.0 : 0.0);
    if (lift > 0 && current < factor && finiteSingle(lift * double(factor)))
        current = float(lift * double(factor));
    const float currentHeight = height(current);

    LeastSquare(vntData, sngProjGr, sngR2);
    sngHistGr = sngProjGr;
    sngProjGr = capped(sngProjGr);

    sngCurrent = current;
    const double projected = double(current) * std::pow(1.0 + double(sngProjGr), 5);
    if (finiteSingle(projected))
        sngProject = float(projected);

    sngProjLnY1 = currentHeight;
    if (const auto step = logOf(1.0 + double(sngProjGr)))
        sngProjLnY2 = float(double(currentHeight) + 5.0 * double(*step));
    sngEndLabelX = 9;
    sngEndLabelY = sngProjLnY1;
    sngProjLabelX = 13;
    sngProjLabelY = sngProjLnY2;

    float previous = element(vntData, 1);
    if (previous < factor)
        previous = current;
    sngTrendLnX2 = 8.5f;
    sngTrendLnY2 = (height(previous) + currentHeight) / 2;
    sngTrendLnX1 = 0.5f;
    if (const auto step = logOf(1.0 + double(sngHistGr)))
        sngTrendLnY1 = float(double(sngTrendLnY2) - 8.0 * double(*step));

    // Band of the historical line: its start no higher than the oldest value
    // present, its end no higher than the newest value on the paper.
    std::optional<float> oldest;
    std::optional<float> newestOnPaper;
    for (qsizetype i = 0; i < vntData.size(); ++i) {
        const float v = element(vntData, i);
        if (!(v > 0))
            continue;
        const auto lv = logOf(divide(v, factor));
        if (!lv)
            continue;
        oldest = *lv;
        if (!newestOnPaper && *lv <= paperTop)
            newestOnPaper = *lv;
    }
    float bound1 = oldest.value_or(currentHeight);
    float bound2 = newestOnPaper.value_or(6.2983174f);
    if (bound1 < 0)
        bound1 = 0;
    if (bound2 > paperTop)
        bound2 = paperTop;

    TrendLineBound(sngTrendLnX1, sngTrendLnY1, sngTrendLnX2, sngTrendLnY2, bound1, bound2);
    return true;
}

void zrdCompute::TrendLineBound(float &sngX1, float &sngY1, float &sngX2, float &sngY2,
                                float sngB1, float sngB2) const
{
    // Both ends move along the line as it was before either moved.
    const float slope = float(divide(double(sngY2 - sngY1), double(sngX2 - sngX1)));
    const float intercept = sngY1 - slope * sngX1;
    if (!std::isfinite(slope) || !std::isfinite(intercept))
        return;

    auto bound = [&](float &x, float &y, float b) {
        if (y >= 0 && y <= b)
            return;
        if (y > b)
            y = b;
        if (y < 0)
            y = 0;
        const double moved = divide(double(y - intercept), slope);
        if (finiteSingle(moved))
            x = float(moved);
    };
    bound(sngX1, sngY1, sngB1);
    bound(sngX2, sngY2, sngB2);
}

float zrdCompute::sngEmberlin(const QVector<double> &vntHiPrice, const QVector<double> &vntLowPrice,
                              float sngHiPr52Wk) const
{
    const float averageHigh = vntHiPrice.isEmpty() ? 0.0f : sngAverage(vntHiPrice);
    const float averageLow = vntLowPrice.isEmpty() ? 0.0f : sngAverage(vntLowPrice);
    const float ratio = float(divide(double(averageHigh - averageLow), averageHigh));
    const float result = (1 - ratio) * sngHiPr52Wk;
    return std::isfinite(result) ? result : 0.0f;
}

float zrdCompute::sngAverage(const QVector<double> &vntData, int intUBound) const
{
    if (vntData.isEmpty())
        return 0;
    if (intUBound == 0)
        intUBound = int(vntData.size()) - 1;

    // Only positive values count; places past the end of the array hold no
    // value and so drop out of the count like zeros.
    const qsizetype last = std::min<qsizetype>(intUBound, vntData.size() - 1);
    qsizetype count = 0;
    float sum = 0;
    for (qsizetype i = 0; i <= last; ++i) {
        const float x = element(vntData, i);
        if (x > 0) {
            sum += x;
            ++count;
        }
    }
    const double average = divide(sum, double(count));
    return finiteSingle(average) ? float(average) : 0.0f;
}

QVector<double> zrdCompute::vntExcludeElements(const QVector<double> &vntDataArray,
                                               const QVector<bool> &vntExcludeArray) const
{
    QVector<double> kept;
    for (qsizetype j = 0; j < vntDataArray.size(); ++j) {
        if (j < vntExcludeArray.size() && !vntExcludeArray[j])
            kept.append(vntDataArray[j]);
    }
    return kept;
}

void registerZRD_Compute()
{
    ZRDFactory::instance().registerClass<zrdCompute>(QStringLiteral("IZRD_Compute.ZRDCompute"));
}
