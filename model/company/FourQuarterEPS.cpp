#include "FourQuarterEPS.h"

#include "VB.h"
#include "ZRDCompany.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace FourQuarterEPS {

int LatestIndex(const QDateTime &latestQEnding, const QDateTime &latestQData)
{
    const QDateTime from = latestQEnding.isValid() ? latestQEnding : vb::zeroDate();
    const QDateTime to = latestQData.isValid() ? latestQData : vb::zeroDate();
    const qint64 d = vb::dateDiff(QStringLiteral("q"), from, to);
    // Far outside the arrays either way; kept within an int.
    return int(std::clamp<qint64>(d, -100000, 100000));
}

bool IsLatestFour(int index, const QDateTime &latestQEnding, const QDateTime &latestQData)
{
    const int d = LatestIndex(latestQEnding, latestQData);
    return index >= d && index <= d + 3;
}

float Sum(const QDateTime &latestQEnding, const QDateTime &latestQData, const QVector<double> &vntQEPS,
          float lastYearEPS)
{
    if (!AllFourHeld(latestQEnding, latestQData, vntQEPS))
        return lastYearEPS;
    const int d = LatestIndex(latestQEnding, latestQData);
    float sum = 0;
    for (int k = d; k < d + 4; ++k)
        sum += float(vntQEPS[k]);
    if (!std::isfinite(sum))
        sum = 0;
    return sum == 0 ? lastYearEPS : sum;
}

namespace {

// The last fiscal year's EPS as a single-precision figure; 0 when it has
// none that fits.
float lastYear(const ZRDCompany &c)
{
    const double v = vb::at(c.vntYEPS, 0);
    return std::isfinite(v) && std::fabs(v) <= double(std::numeric_limits<float>::max()) ? float(v) : 0.0f;
}

} // namespace

float SumOf(const ZRDCompany &c)
{
    return Sum(c.datLatestQEnding, c.datLatestQData, c.vntQEPS, lastYear(c));
}

bool AllFourHeld(const QDateTime &latestQEnding, const QDateTime &latestQData, const QVector<double> &vntQEPS)
{
    const int d = LatestIndex(latestQEnding, latestQData);
    for (int k = d; k < d + 4; ++k) {
        if (k < 0 || k >= vntQEPS.size())
            return false;
        const double v = vntQEPS[k];
        if (!std::isfinite(v) || v == 0 || std::fabs(v) > double(std::numeric_limits<float>::max()))
            return false;
    }
    return true;
}

float Current(float stored, const QDateTime &latestQEnding, const QDateTime &latestQData,
              const QVector<double> &vntQEPS, float lastYearEPS)
{
    if (std::isfinite(stored) && stored != 0)
        return stored;
    return Sum(latestQEnding, latestQData, vntQEPS, lastYearEPS);
}

float CurrentOf(const ZRDCompany &c)
{
    return Current(c.sngLatestQEPS, c.datLatestQEnding, c.datLatestQData, c.vntQEPS, lastYear(c));
}

namespace {

// A figure at single precision; no number when it does not fit one.
float single(double v)
{
    return std::fabs(v) <= double(std::numeric_limits<float>::max()) ? float(v)
                                                                      : std::numeric_limits<float>::quiet_NaN();
}

// The calendar quarter of a date, counted from year 0; a date not set is
// the zero date, as LatestIndex takes it.
qint64 quarterNumber(const QDateTime &date)
{
    const QDate d = (date.isValid() ? date : vb::zeroDate()).date();
    return qint64(d.year()) * 4 + (d.month() - 1) / 3;
}

} // namespace

void Edits::clear(const QDateTime &latestQEnding, float figure)
{
    m_changedQuarters.clear();
    m_latestQEnding = latestQEnding;
    m_figure = figure;
    m_known = true;
}

void Edits::clear()
{
    m_changedQuarters.clear();
    m_latestQEnding = QDateTime();
    m_figure = 0;
    m_known = false;
}

void Edits::quarterTaken(int index, const QDateTime &, const QDateTime &latestQData)
{
    m_changedQuarters.insert(quarterNumber(latestQData) - index);
}

float Edits::figure(float stored, const QDateTime &latestQEnding, const QDateTime &latestQData,
                    const QVector<double> &vntQEPS, float lastYearEPS) const
{
    const qint64 latest = quarterNumber(latestQEnding);
    bool changed = m_known && quarterNumber(m_latestQEnding) != latest;
    for (qint64 q : m_changedQuarters)
        changed = changed || (q <= latest && q > latest - 4);
    // A sum with one of the four empty is no four-quarter EPS, whether a
    // typed quarter is among them or not.
    if (changed && AllFourHeld(latestQEnding, latestQData, vntQEPS))
        return Sum(latestQEnding, latestQData, vntQEPS, lastYearEPS);
    return m_known ? m_figure : stored;
}

void Edits::store(ZRDCompany &company) const
{
    company.sngLatestQEPS =
        figure(company.sngLatestQEPS, company.datLatestQEnding, company.datLatestQData, company.vntQEPS,
               lastYear(company));
}

float AfterQuartersChanged(const ZRDCompany &before, const ZRDCompany &after)
{
    Edits edits;
    edits.clear(before.datLatestQEnding, before.sngLatestQEPS);
    // Index k of after holds the calendar quarter that index k - shift of
    // before held. Files and the library keep quarters in single
    // precision: a quarter that comes back at that precision is the same.
    const qint64 shift = quarterNumber(after.datLatestQData) - quarterNumber(before.datLatestQData);
    const int d = LatestIndex(after.datLatestQEnding, after.datLatestQData);
    for (int k = d; k < d + 4; ++k) {
        const float now = single(vb::at(after.vntQEPS, k));
        const float was = single(vb::at(before.vntQEPS, k - shift));
        if (!(now == was || (std::isnan(now) && std::isnan(was))))
            edits.quarterTaken(k, after.datLatestQEnding, after.datLatestQData);
    }
    return edits.figure(before.sngLatestQEPS, after.datLatestQEnding, after.datLatestQData, after.vntQEPS,
                        lastYear(after));
}

} // namespace FourQuarterEPS
