#include "GuideRules.h"

#include "VB.h"
#include "SafeDivide.h"

#include <algorithm>
#include <cmath>

namespace GuideRules {

namespace {

int quarterOf(const QDate &d)
{
    return (d.month() - 1) / 3 + 1;
}

double at(const QVector<double> &values, int index)
{
    return vb::at(values, index, 0.0);
}

} // namespace

QDate MonthEndAfter(const QDate &date, int months)
{
    if (!date.isValid())
        return date;
    const QDate moved = QDate(date.year(), date.month(), 1).addMonths(months);
    return QDate(moved.year(), moved.month(), moved.daysInMonth());
}

QDateTime MonthEndAfter(const QDateTime &date, int months)
{
    if (!date.isValid())
        return date;
    return QDateTime(MonthEndAfter(date.date(), months), QTime(0, 0));
}

int MonthsBetween(const QDateTime &a, const QDateTime &b)
{
    if (!a.isValid() || !b.isValid())
        return 0;
    return (b.date().year() - a.date().year()) * 12 + (b.date().month() - a.date().month());
}

int QuartersBetween(const QDateTime &a, const QDateTime &b)
{
    if (!a.isValid() || !b.isValid())
        return 0;
    return (b.date().year() * 4 + quarterOf(b.date())) - (a.date().year() * 4 + quarterOf(a.date()));
}

GuideWindow WindowAfter(const QDateTime &latestQData, const QDateTime &lastFY)
{
    if (!latestQData.isValid() || !lastFY.isValid())
        return {};
    QDateTime e = latestQData;
    // Twelve steps reach every month, so the walk always ends.
    for (int step = 0; step < 12 && e.date().month() != lastFY.date().month(); ++step)
        e = MonthEndAfter(e, 1);
    return {e, MonthEndAfter(e, 3)};
}

GuideYears::GuideYears(int latestGuideYear, int lastFY, const QDateTime &lastFYEnd)
    : m_lastFY(lastFY)
    , m_lastFYEnd(lastFYEnd.isValid() ? MonthEndAfter(lastFYEnd, 0) : QDateTime())
{
    // The guide's start as the library reads it: the calendar year after
    // the last fiscal-year end. Its Add Year takes it one year further, and
    // no further; a guide year that no move of the guide's own reaches (one
    // an older file or library left, or never set) reads as the start. A
    // last fiscal year typed anew takes the guide's year with it
    // (YearMove::StoreLastFY), so that the guide keeps its place.
    m_start = (lastFYEnd.isValid() ? lastFYEnd.date().year() : lastFY) + 1;
    const int beyond = latestGuideYear - m_start;
    m_beyond = beyond == 1 ? 1 : 0;
}

QDateTime GuideYears::endOfRow(int row) const
{
    return MonthEndAfter(m_lastFYEnd, 12 * (1 + m_beyond - row));
}

int GuideYears::calendarYearOfRow(int row) const
{
    const QDateTime end = endOfRow(row);
    if (!end.isValid())
        return yearOfRow(row) - 1;
    return MonthEndAfter(end.date(), -11).year();
}

int GuideYears::rowOfYear(int year) const
{
    const int row = yearOfRow(0) - year;
    return row >= 0 && row < 5 ? row : -1;
}

int GuideYears::rowMeasuredBy(const QDateTime &month) const
{
    const QDateTime newest = endOfRow(0);
    if (!newest.isValid() || !month.isValid())
        return 0;
    // Months counted back from the quarter after the newest year, in
    // buckets of twelve that end nine months back; the first two buckets
    // (the newest year and the quarter after it, and the year before) take
    // the newest row.
    const int back = MonthsBetween(month, MonthEndAfter(newest, 3));
    const int bucket = int(std::floor((62 - back) / 12.0)) + 1;
    return 4 - std::clamp(bucket, 0, 4);
}

QVector<double> YearlyRatios(const QVector<double> &prices, const QVector<double> &eps)
{
    QVector<double> ratios(10, 0.0);
    for (int i = 0; i < 10; ++i) {
        const double e = at(eps, i);
        ratios[i] = e == 0 ? 0.0 : at(prices, i) / e;
        if (!std::isfinite(ratios[i]))
            ratios[i] = 0;
    }
    return ratios;
}

int YearsWithData(const QVector<double> &ratios)
{
    for (int i = int(ratios.size()) - 1; i >= 0; --i) {
        if (ratios[i] != 0)
            return i + 1;
    }
    return 0;
}

double DefaultGuideRatio(const QVector<double> &ratios, int yearsWithData, int k, const QVector<double> &yearlyEPS)
{
    if (k < 0 || (k > 0 && !(at(yearlyEPS, k - 1) > 0)))
        return 0;
    if (yearsWithData - 5 - k <= 0)
        return 0;
    float sum = 0;
    int count = 0;
    for (int i = k; i <= k + 4; ++i) {
        const float r = float(at(ratios, i));
        if (r > 0) {
            sum += r;
            ++count;
        }
    }
    return count > 0 && sum != 0 ? double(sum / float(count)) : 0.0;
}

double TypicalYearlySwing(const QVector<double> &highs, const QVector<double> &lows)
{
    double sum = 0;
    int years = 0;
    for (int i = 0; i < 10; ++i) {
        const double high = at(highs, i);
        const double low = at(lows, i);
        if (high > 0 && low > 0) {
            sum += mdlKDFMisc::SafeDivide(2 * (high - low), high + low);
            ++years;
        }
    }
    return mdlKDFMisc::SafeDivide(sum, double(years));
}

int PriceMoveAlert(double price, double monthBefore, std::optional<double> threeMonthsBefore, double swing)
{
    const float a = float(swing);
    if (!(a > 0))
        return 0;
    const float x = float(price);
    if (monthBefore != 0) {
        const float p = float(monthBefore);
        const float r = std::fabs(x - p) / p;
        if (0.2f * a < r && r < 0.3f * a)
            return 104;
        if (r >= 0.3f * a)
            return 105;
    }
    if (threeMonthsBefore && *threeMonthsBefore != 0) {
        const float p3 = float(*threeMonthsBefore);
        const float r3 = std::fabs(x - p3) / p3;
        if (r3 > 0.4f * a)
            return 106;
    }
    return 0;
}

} // namespace GuideRules
