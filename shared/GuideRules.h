#pragma once

// The rules the portfolio guide's report and chart share: the window of
// months and quarters they show, the yearly price-earnings ratios and the
// default guide ratio drawn from them, and the alert on the newest monthly
// price. Both views apply them to the same company, so they always agree.
// Dates are month ends; arrays count back from index 0, the newest period.

#include <QDateTime>
#include <QVector>

#include <optional>

namespace GuideRules {

// Where the guide's window of periods ends for the latest quarterly data and
// the last fiscal-year end:
//   fiscalYearEnd  the first month end at or after latestQData whose month
//                  is the fiscal year's closing month (Sep 30, 2008 with
//                  fiscal years ending in December gives Dec 31, 2008);
//   end            the month end three months after it (Mar 31, 2009): the
//                  close of the first quarter of the next fiscal year.
// The walk takes at most twelve months, so a date that is not valid ends
// it; both are null when either date is not valid.
struct GuideWindow
{
    QDateTime fiscalYearEnd;
    QDateTime end;
};
GuideWindow WindowAfter(const QDateTime &latestQData, const QDateTime &lastFY);

// The last day of the month n months after date's month (n may be
// negative); a null date stays null. The day form makes no local time, which
// a loop over many months would pay for on every step.
QDateTime MonthEndAfter(const QDateTime &date, int months);
QDate MonthEndAfter(const QDate &date, int months);
// Calendar months and quarters from a to b; negative when b lies before a;
// 0 when either date is not valid.
int MonthsBetween(const QDateTime &a, const QDateTime &b);
int QuartersBetween(const QDateTime &a, const QDateTime &b);

// The yearly ratio of a price to the year's earnings per share, for years
// 0 to 9: price / EPS, 0 where the EPS is 0 (or missing); a loss year gives
// a negative ratio.
QVector<double> YearlyRatios(const QVector<double> &prices, const QVector<double> &eps);
// Years of history a series of yearly ratios covers: 1 + the index of the
// oldest non-zero ratio; 0 when all are 0.
int YearsWithData(const QVector<double> &ratios);
// The ratio a guide year k (0 the newest) takes when the user has none: the
// mean of the ratios above 0 among history years k to k + 4, provided the
// history reaches further back than year 4 + k (yearsWithData > 5 + k) and
// the fiscal year before the guide year earned money (eps[k - 1] > 0; year 0
// needs no such test); 0 otherwise. Ratios of loss years (below 0) are no
// price-earnings ratios and do not count: 20, 22, 18, -50, 15 give 18.75.
double DefaultGuideRatio(const QVector<double> &ratios, int yearsWithData, int k, const QVector<double> &yearlyEPS);

// The company's typical yearly price swing: over the years 0 to 9 whose
// high and low price are both above 0, the mean of 2 x (high - low) /
// (high + low); 0 when no year qualifies.
double TypicalYearlySwing(const QVector<double> &highs, const QVector<double> &lows);

// The alert code of the newest monthly price against its neighbours, for a
// typical swing a (all at single precision):
//   104  the move from the month before lies strictly between 0.2 a and 0.3 a;
//   105  it is at least 0.3 a;
//   106  otherwise, the move from the price three months before is above 0.4 a;
//   0    none of them, or a not above 0: without a typical swing there is
//        nothing to compare a move with.
// A neighbour of 0 (or none) is not compared with.
int PriceMoveAlert(double price, double monthBefore, std::optional<double> threeMonthsBefore, double swing);

} // namespace GuideRules
