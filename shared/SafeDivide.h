#pragma once

// The one guarded division of company figures, and the average of a yearly
// series with struck-out and empty years left out. Every library that divides
// company figures goes through these, so that a zero divisor gives a chosen
// value instead of an error, and no result is ever NaN or infinite.

#include <QVariant>
#include <QVector>

#include <optional>

namespace mdlKDFMisc {

// General form over loosely typed values.
//
// Operands: an invalid QVariant counts as 0 (an empty value), a Boolean as
// -1 (true) or 0, a text is read as one number in the C locale (&H and &O
// forms included). The checks run in this order:
//   1. blnCheckNegative and an operand below 0: a copy of vntIfNegative;
//   2. a divisor of 0: a copy of vntIfZero;
//   3. blnFloatDivision: numerator / denominator as a double; otherwise both
//      operands are rounded to whole numbers (halves to the even neighbour)
//      and divided with the quotient truncated toward zero, giving a qint32.
// In whole-number division a divisor that rounds to 0 also gives vntIfZero.
// Returns std::nullopt where the division cannot be done: an operand that is
// not a number (a text that holds no number, an unsupported type), a
// quotient that is not finite, or a whole-number quotient or operand outside
// the 32-bit range.
std::optional<QVariant> SafeDivide(const QVariant &vntNumerator, const QVariant &vntDenominator,
                                   bool blnFloatDivision, const QVariant &vntIfZero,
                                   bool blnCheckNegative, const QVariant &vntIfNegative);

// Numeric form, the one arithmetic code uses. Same rules; a result that
// would not be finite gives vntIfZero, and a whole-number quotient is not
// limited to 32 bits.
double SafeDivide(double vntNumerator, double vntDenominator, bool blnFloatDivision = true,
                  double vntIfZero = 0.0, bool blnCheckNegative = false,
                  double vntIfNegative = 0.0);

} // namespace mdlKDFMisc

namespace mdlMath {

// Average of vntData(0 … intUpper), index 0 the newest year. A year is used
// when it is not struck (vntStrike true at its index) and its value is not 0;
// negative values are used. An index past the end of vntStrike counts as not
// struck; an index past the end of vntData is not used. intUpper 0 means the
// last index of vntData.
// Simple: the mean of the used values. Weighted: value j weighs
// intUpper - j + 1, so the newest year weighs most.
// 0 when no year is used.
float StrikeAverage(const QVector<double> &vntData, const QVector<bool> &vntStrike,
                    bool blnWeighted = false, int intUpper = 0);

// A figure against its base as a fraction, as the review worksheets and
// graphs compare quarters: value / base - 1; 0 when either is below 0 or the
// base is 0, and 0 for a value of 0 (a loss after a profit gives 0 on
// purpose; a caller that must tell a negative base apart does so itself).
// 0.6 on 0.5 gives 0.2; -0.2 on 0.5 gives 0; 0.5 on -0.5 gives 0.
float PercentChange(float value, float base);

} // namespace mdlMath
