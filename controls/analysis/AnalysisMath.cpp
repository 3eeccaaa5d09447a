/*
 * Turns yearly series and their struck flags into the averages, totals, trend signs and rounded
 * numbers of the page. Average and total first settle the last index and then leave out years; the
 * average passes the division to the shared StrikeAverage, while the total adds up by itself.
 * Trend signs need an average worked out beforehand and become a word in a second step. No state
 * is kept between calls.
 */
#include "AnalysisMath.h"

#include "SafeDivide.h"

#include <cmath>

namespace mdlAnalysisMath {

namespace {

// Struck flags with the negative values marked as well, so that the shared
// strike average can leave them out.
QVector<bool> withNegativesStruck(const QVector<double> &values, const QVector<bool> &struck, int last)
{
    // Sized to the longer input, so a flag without a value or a value without a flag keeps its
    // index.
    QVector<bool> flags(std::max<qsizetype>(values.size(), struck.size()), false);
    for (qsizetype i = 0; i < flags.size(); ++i) {
        const bool isStruck = i < struck.size() && struck[i];
        const bool negative = i < values.size() && values[i] < 0 && i <= last;
        flags[i] = isStruck || negative;
    }
    return flags;
}

int resolvedLast(const QVector<double> &values, int intLast)
{
    // An empty series resolves to -1, so the loop of TotalOfYears does not run.
    return intLast == 0 ? int(values.size()) - 1 : intLast;
}

} // namespace

float AverageOfYears(const QVector<double> &values, const QVector<bool> &struck, bool blnWeighted, int intLast,
                     bool blnSkipNegatives)
{
    if (values.isEmpty())
        return 0.0f;
    const int last = resolvedLast(values, intLast);
    const QVector<bool> flags = blnSkipNegatives ? withNegativesStruck(values, struck, last) : struck;
    return mdlMath::StrikeAverage(values, flags, blnWeighted, last);
}

float TotalOfYears(const QVector<double> &values, const QVector<bool> &struck, bool blnWeighted, int intLast,
                   bool blnSkipNegatives)
{
    const int last = resolvedLast(values, intLast);
    float sum = 0;
    for (int i = 0; i <= last && i < values.size(); ++i) {
        const bool isStruck = i < struck.size() && struck[i];
        const double value = values[i];
        if (isStruck || !std::isfinite(value) || (blnSkipNegatives && value < 0))
            continue;
        // Over last 2, the values 10, 20, 30 add 10 x 3 + 20 x 2 + 30 x 1 = 100.
        sum += blnWeighted ? float(value) * float(last - i + 1) : float(value);
    }
    return std::isfinite(sum) ? sum : 0.0f;
}

QString TrendSigns(const QVector<double> &values, const QVector<bool> &struck, float sngAverage)
{
    QString signs;
    for (int i : {1, 0}) {
        if (i >= values.size() || (i < struck.size() && struck[i]))
            continue;
        const float value = float(values[i]);
        // With an average of 10, a value of 12 gives 11.4 and adds "+"; 9 gives 9.47 below and
        // adds "-"; 10 lies between 9.5 and 10.53 and adds nothing.
        if (sngAverage < 0.95f * value)
            signs += u'+';
        if (sngAverage > float(mdlKDFMisc::SafeDivide(value, 0.95f)))
            signs += u'-';
    }
    return signs.isEmpty() ? QStringLiteral("EVEN") : signs;
}

QString TrendWordFromSigns(const QString &signs)
{
    const QString s = signs.toUpper();
    if (s == u"+" || s == u"++")
        return QStringLiteral("UP");
    if (s == u"-" || s == u"--")
        return QStringLiteral("DOWN");
    if (s == u"+-" || s == u"-+")
        return QStringLiteral("VARYING");
    return QStringLiteral("EVEN");
}

double RoundShown(double value, int digits)
{
    if (!std::isfinite(value))
        return 0.0;
    // The single's shortest decimal form first, so that 2.675f (stored as
    // 2.67499995…) rounds as it reads.
    const double decimal = QString::number(float(value), 'g', 7).toDouble();
    const double scale = std::pow(10.0, digits);
    const double scaled = decimal * scale;
    // The tiny push away from zero carries a product that falls just short of a half over it:
    // 1.005 x 100 comes out slightly under 100.5, yet must give 1.01.
    const double rounded = std::round(scaled + std::copysign(1e-9 * std::max(1.0, std::fabs(scaled)), scaled));
    return rounded / scale;
}

float PEMean(float sngHigh, float sngLow)
{
    return float(RoundShown((RoundShown(sngHigh, 1) + RoundShown(sngLow, 1)) / 2.0, 1));
}

QVector<double> CopyPositiveValues(const QVector<double> &source)
{
    QVector<double> positive;
    for (double v : source) {
        if (v > 0)
            positive.append(v);
    }
    // Dropped values close up, so an index in the result no longer stands for a year.
    return positive.isEmpty() ? QVector<double>(source.size(), 0.0) : positive;
}

float LowPriceSearchValue(const std::array<float, 9> &candidates, bool blnLargest)
{
    float value = candidates[0];
    for (int i : {5, 6}) {
        if (blnLargest ? candidates[i] > value : candidates[i] < value)
            value = candidates[i];
    }
    return value;
}

} // namespace mdlAnalysisMath
