#pragma once

// The analysis page's arithmetic over yearly series: averages and totals
// with struck, empty and (optionally) negative years left out, the trend
// signs of a five-year row, and the rounding the page's shown values use.
// Index 0 of every series is the latest year. A year missing from a short
// series is absent: it adds nothing and weighs nothing.

#include <QString>
#include <QVector>

#include <array>

namespace mdlAnalysisMath {

// Average of values(0 … last) (last 0 = the whole series) leaving out struck
// years, zeros and, with blnSkipNegatives, negative values. Weighted: year
// i weighs last - i + 1 and only the weights of the years taken divide.
// (10, 0, 20) simple gives 15; (10, 20, 30) weighted gives 16.67, with
// year 0 struck 23.33. No year taken gives 0.
float AverageOfYears(const QVector<double> &values, const QVector<bool> &struck, bool blnWeighted, int intLast,
                     bool blnSkipNegatives);

// The sum the average above divides: simple the plain sum, weighted the sum
// of value x weight; zeros add nothing. Lows 10, 20, 30, 40, 50 weighted
// over last 4 give 350.
float TotalOfYears(const QVector<double> &values, const QVector<bool> &struck, bool blnWeighted, int intLast,
                   bool blnSkipNegatives);

// "+" for a year (index 1, then index 0) whose value exceeds the average by
// more than 1/0.95, "-" for one below it by more than 5 %; "EVEN" when
// neither year adds a sign. Struck or missing years add nothing.
QString TrendSigns(const QVector<double> &values, const QVector<bool> &struck, float sngAverage);

// The stored trend word of a sign string: "+"/"++" UP, "-"/"--" DOWN,
// "+-"/"-+" VARYING, anything else EVEN.
QString TrendWordFromSigns(const QString &signs);

// A value rounded as the page shows it with that many decimals: the
// single's 7-digit decimal form, halves away from zero (2.345 -> 2.35).
double RoundShown(double value, int digits);

// The mean of two ratios as the page shows it: each rounded to one
// decimal, halved, and rounded again (20.04 and 11.0 give 15.5).
float PEMean(float sngHigh, float sngLow);

// The positive values of source in order; all zeros of the full length
// when none is positive.
QVector<double> CopyPositiveValues(const QVector<double> &source);

// The largest (blnLargest) or smallest of candidates 0, 5 and 6.
float LowPriceSearchValue(const std::array<float, 9> &candidates, bool blnLargest);

} // namespace mdlAnalysisMath
