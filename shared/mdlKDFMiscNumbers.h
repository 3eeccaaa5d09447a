#pragma once

// Number texts the controls share: prices as whole numbers and eighths, the
// greatest common divisor, and the number a typed text holds.

#include <QString>

namespace mdlKDFMisc {

// |a| and |b| reduced by Euclid; 0 when b is 0, |b| when a is 0.
qint32 GreatestCommonDivisor(qint32 lngA, qint32 lngB);

// A decimal price text ("." as decimal point) as whole number and eighths:
// "12.5" -> "12 1/2", "0.75" -> "3/4", "12.06" -> "12". Thousandths are
// taken to the nearest eighth (63 and up go up); an eighth that reaches a
// whole carries into the whole number ("12.95" -> "13", never "12 1/1"). A
// text without "." or with only zeros after it comes back as its whole
// part. An empty text, or one whose leading number is 0 or missing ("0",
// "abc", "$12.5"), gives "" unless blnShowZero is set (then "0" for a zero,
// the text itself for "abc"). A value between -1 and 0 keeps its sign
// ("-0.5" -> "-1/2"). A text with a "." that is not one number ("12.5x")
// comes back unchanged.
QString FormatFractionPrice(const QString &strText, bool blnShowZero);

// The number a typed text holds, stray characters ignored: digits are kept,
// the first "-" is kept wherever it stands, the first "." is kept (as "0."
// when nothing but a sign or zeros came before); the kept text is then read
// as a leading number. "12.5%" -> 12.5, ".5" -> 0.5, "-.5" -> -0.5,
// "1.2.3" -> 1.23, "5-3" -> 5 (the kept "-" ends the number), "abc" -> 0.
// A number beyond the float range gives 0.
float ParseNumber(const QString &strText);

// "12 3/4" -> "12.75", "3/4" -> "0.75", "-12 3/4" -> "-12.75" (the whole
// number's sign applies to the fraction; "-0 1/2" and "-1/2" give "-0.5").
// A text without "/" after its first character comes back unchanged; a
// numerator that is not a number, or a "/" before the blank, gives "";
// a zero numerator or denominator gives the whole number alone
// ("12 0/4" -> "12").
QString FractionTextToDecimal(const QString &text);

} // namespace mdlKDFMisc
