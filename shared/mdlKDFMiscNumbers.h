#pragma once

// Number texts the controls share: prices as whole numbers and eighths, the
// greatest common divisor, the number a typed text holds, and the largest
// figure a data-entry field takes.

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

// The kinds of figure a data-entry field holds, for the largest one it
// takes. A figure beyond it is no company's (a price of twenty digits is a
// slip of the keyboard or a broken file) and no form has room to show it,
// so the field refuses it with a message rather than store it.
enum class FigureKind {
    Price,    // a share price: at most 100,000,000
    PerShare, // earnings, dividends, book value per share: at most 100,000,000
    Total,    // sales, incomes, equity, debt in millions: at most 1,000,000,000,000 millions
    Shares,   // a share count in millions: at most 1,000,000,000 millions
    Percent,  // a rate, margin or holding in percent: at most 1,000,000
};

// The largest magnitude of a figure of that kind, in the unit the company
// keeps it in (millions for totals and shares, percent for percentages).
double LargestFigure(FigureKind kind);

// Whether a field takes a sign: the message then says that its largest
// figure holds for a negative one too.
enum class FieldSign { Either, None };

// "" while the value lies within its kind's largest magnitude (either
// sign); otherwise the message that refuses it, naming what was typed and
// the largest the field takes in the unit it shows: shownPerKept turns the
// kept unit into the shown one (1000 for totals shown in thousands, 100
// for a fraction shown in percent). A value that is not a number is
// refused too.
//   ("12345678901234567890", 1.23e19, Price, None) ->
//   "12345678901234567890" is too large for a price. Type a price of at
//   most 100,000,000.
//   ("-5e9", -5e9, PerShare, Either) ->
//   "-5e9" is too large for a per-share figure. Type a per-share figure of
//   at most 100,000,000 (either sign).
QString FigureLimitMessage(const QString &strTyped, double value, FigureKind kind, FieldSign sign,
                           double shownPerKept = 1);

} // namespace mdlKDFMisc
