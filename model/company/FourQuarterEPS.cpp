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
    const int d = LatestIndex(latestQEnding, latestQData);
    float sum = 0;
    for (int k = d; k < d + 4; ++k) {
        const double v = vb::at(vntQEPS, k);
        if (std::isfinite(v) && std::fabs(v) <= double(std::numeric_limits<float>::max()))
            sum += float(v);
    }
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

namespace {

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
    for (qint64 q : m_changedQuarters) {
        if (q <= latest && q > latest - 4)
            return Sum(latestQEnding, latestQData, vntQEPS, lastYearEPS);
    }
    const bool moved = m_known && quarterNumber(m_latestQEnding) != latest;
    if (moved && AllFourHeld(latestQEnding, latestQData, vntQEPS))
        return Sum(latestQEnding, latestQData, vntQEPS, lastYearEPS);
    return m_known ? m_figure : stored;
}

void Edits::store(ZRDCompany &company) const
{
    company.sngLatestQEPS =
        figure(company.sngLatestQEPS, company.datLatestQEnding, company.datLatestQData, company.vntQEPS,
               lastYear(company));
}

} // namespace FourQuarterEPS
