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

// The fiscal years of the guide's five rows, one decision for every view
// that reads them (the guide's report and chart, the study's analysis).
// Row 0 is the guide's latest year, each row one year older. The guide
// starts with the year after the last fiscal year and only its own Add Year
// takes it a year further; a fiscal year added anywhere moves the rows and
// the guide's latest year with it, so the rows keep their years, and a last
// fiscal year typed anew keeps the guide at its place beside the new start
// (YearMove::StoreLastFY). A latest
// year that none of these moves reaches (before the start, which the
// library raises to the start as it reads the company back, or more than a
// year beyond it) reads as the start.
// Years are counted as the study counts its last fiscal year (intLastFY),
// so a study whose years are named otherwise than the calendar year of
// their end reads its rows as always. With the last fiscal year 2025 ending
// Dec 31, 2025: a guide year of 2026 gives rows 2026 down to 2022, each
// closing on Dec 31; 2027 (after the guide's Add Year) rows 2027 to 2023.
class GuideYears
{
public:
    GuideYears(int latestGuideYear, int lastFY, const QDateTime &lastFYEnd);

    // Years the guide stands beyond its start: 0, or 1 after its Add Year.
    int beyondStart() const { return m_beyond; }
    // The guide's Add Year takes it from its start a year on, and no
    // further.
    bool canMoveOn() const { return m_beyond == 0; }
    // The latest guide year to store for a guide beyond its start by
    // `beyond` years, counted as the library counts it (the calendar year
    // after the last fiscal-year end, plus beyond). A guide year that reads
    // as the start stores as the start when the guide moves on, so that
    // its rows and their years move together.
    int latestGuideYear(int beyond) const { return m_start + beyond; }
    int yearOfRow(int row) const { return m_lastFY + 1 + m_beyond - row; }
    // The month end that closes row's year (the fiscal year's closing month
    // that many years after the last fiscal-year end); null without one.
    QDateTime endOfRow(int row) const;
    // The calendar year a chart names row's year by, taken from the month
    // end that places the row's months (endOfRow), so that every month
    // stands under its own year: the year of the row's first month, which
    // is the year it ends in for a year closing in December and the year it
    // begins in for any other. Row -1 is the year after the newest row.
    // With the newest row ending Dec 31, 2026: 2026 for row 0, 2023 for row
    // 3; ending Jun 30, 2026: 2025 for row 0. The study's own count of its
    // years (yearOfRow) does not enter, so a fiscal-year end typed a year
    // back with the year left as it was (2029 ending Dec 31, 2028) names
    // the months by their calendar years all the same. Without a
    // fiscal-year end, the year before yearOfRow.
    int calendarYearOfRow(int row) const;
    // The row of a fiscal year; -1 when the guide holds none for it.
    int rowOfYear(int year) const;
    // The row the study's own judgement belongs to: the year after the last
    // fiscal year, which its five-year averages look forward to; -1 when
    // the guide holds no row for it.
    int studyRow() const { return rowOfYear(m_lastFY + 1); }
    // History index (0 the last fiscal year) of the newest of the five
    // years before row's year, from which an empty ratio of the row is
    // drawn; negative when row's year lies beyond the year after the last
    // fiscal year, whose years before the history does not all hold.
    int historyBefore(int row) const { return row - m_beyond; }
    // The row a month's price-earnings ratio is measured against (its
    // relative value): the row of the year after the month's fiscal year;
    // the newest row for the months of the newest year and the quarter
    // after it; the oldest row for every month before the oldest row's
    // year. With the newest year ending Dec 2008: Mar 2009 and Dec 2008
    // give row 0, Dec 2007 row 0 too, Dec 2006 row 1, Dec 2001 row 4.
    int rowMeasuredBy(const QDateTime &month) const;

private:
    int m_lastFY = 0;
    int m_start = 0;
    int m_beyond = 0;
    QDateTime m_lastFYEnd;
};

// The yearly ratio of a price to the year's earnings per share, for years
// 0 to 9: price / EPS, 0 where the EPS is 0 (or missing); a loss year gives
// a negative ratio.
QVector<double> YearlyRatios(const QVector<double> &prices, const QVector<double> &eps);
// Years of history a series of yearly ratios covers: 1 + the index of the
// oldest non-zero ratio; 0 when all are 0.
int YearsWithData(const QVector<double> &ratios);
// The ratio a guide row takes when the user has none, for k the row's
// GuideYears::historyBefore (k = the row for a guide that starts with the
// year after the last fiscal year): the mean of the ratios above 0 among
// history years k to k + 4, provided the history reaches further back than
// year 4 + k (yearsWithData > 5 + k) and the row's own fiscal year earned
// money (eps[k - 1] > 0; k = 0 needs no such test); 0 otherwise, and 0 for
// a negative k. Ratios of loss years (below 0) are no price-earnings
// ratios and do not count: 20, 22, 18, -50, 15 give 18.75.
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
