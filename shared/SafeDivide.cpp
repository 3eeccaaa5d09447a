#include "SafeDivide.h"

#include "VB.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4),
// as whole-number division rounds its operands.
double roundToEven(double x)
{
    return vb::roundHalfEven(x);
}

// The number a loosely typed operand stands for: empty is 0, true is -1,
// text is read in the C locale. No value when it is not a number.
std::optional<double> operandValue(const QVariant &v)
{
    if (!v.isValid())
        return 0.0;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? -1.0 : 0.0;
    case QMetaType::QString: {
        const std::optional<double> d = vb::toNumber(v.toString());
        if (!d || !std::isfinite(*d))
            return std::nullopt;
        return d;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            return std::nullopt;
        return d;
    }
    default:
        return std::nullopt;
    }
}

bool fitsInt32(double x)
{
    return x >= double(std::numeric_limits<qint32>::min())
        && x <= double(std::numeric_limits<qint32>::max());
}

} // namespace

namespace mdlKDFMisc {

std::optional<QVariant> SafeDivide(const QVariant &vntNumerator, const QVariant &vntDenominator,
                                   bool blnFloatDivision, const QVariant &vntIfZero,
                                   bool blnCheckNegative, const QVariant &vntIfNegative)
{
    const std::optional<double> numerator = operandValue(vntNumerator);
    const std::optional<double> denominator = operandValue(vntDenominator);
    if (!numerator || !denominator)
        return std::nullopt;

    // The negative rule comes first: a refused negative over 0 is "negative".
    if (blnCheckNegative && (*numerator < 0 || *denominator < 0))
        return vntIfNegative;
    if (*denominator == 0)
        return vntIfZero;

    if (blnFloatDivision) {
        const double q = *numerator / *denominator;
        if (!std::isfinite(q))
            return std::nullopt;
        return QVariant(q);
    }

    const double a = roundToEven(*numerator);
    const double b = roundToEven(*denominator);
    if (!fitsInt32(a) || !fitsInt32(b))
        return std::nullopt;
    // A divisor such as 0.4 is not 0 but rounds to it: answer as for 0
    // rather than divide by zero.
    if (b == 0)
        return vntIfZero;
    const qint64 q = qint64(a) / qint64(b); // C++ truncates toward zero
    if (q < std::numeric_limits<qint32>::min() || q > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return QVariant(qint32(q));
}

double SafeDivide(double vntNumerator, double vntDenominator, bool blnFloatDivision,
                  double vntIfZero, bool blnCheckNegative, double vntIfNegative)
{
    if (blnCheckNegative && (vntNumerator < 0 || vntDenominator < 0))
        return vntIfNegative;
    if (vntDenominator == 0)
        return vntIfZero;

    double q;
    if (blnFloatDivision) {
        q = vntNumerator / vntDenominator;
    } else {
        const double b = roundToEven(vntDenominator);
        if (b == 0)
            return vntIfZero;
        q = std::trunc(roundToEven(vntNumerator) / b);
    }
    return std::isfinite(q) ? q : vntIfZero;
}

} // namespace mdlKDFMisc

namespace mdlMath {

float StrikeAverage(const QVector<double> &vntData, const QVector<bool> &vntStrike,
                    bool blnWeighted, int intUpper)
{
    if (intUpper == 0)
        intUpper = int(vntData.size()) - 1;
    const int last = std::min<qsizetype>(intUpper, vntData.size() - 1);

    float sum = 0; // a single-precision running sum, as the stored averages were made
    qint64 divisor = 0;
    for (int j = 0; j <= last; ++j) {
        const bool struck = j < vntStrike.size() && vntStrike[j];
        const double value = vntData[j];
        if (struck || value == 0 || !std::isfinite(value))
            continue;
        if (blnWeighted) {
            const int weight = intUpper - j + 1;
            sum += float(value) * float(weight);
            divisor += weight;
        } else {
            sum += float(value);
            divisor += 1;
        }
    }
    const double average = mdlKDFMisc::SafeDivide(double(sum), double(divisor));
    return std::isfinite(float(average)) ? float(average) : 0.0f;
}

float PercentChange(float value, float base)
{
    const float q = float(mdlKDFMisc::SafeDivide(double(value), double(base), true, 0.0, true, 0.0));
    return q != 0 ? q - 1.0f : 0.0f;
}

} // namespace mdlMath
