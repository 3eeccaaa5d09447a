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

float SumOf(const ZRDCompany &c)
{
    const double lastYear = vb::at(c.vntYEPS, 0);
    const float y = std::isfinite(lastYear) && std::fabs(lastYear) <= double(std::numeric_limits<float>::max())
                        ? float(lastYear)
                        : 0.0f;
    return Sum(c.datLatestQEnding, c.datLatestQData, c.vntQEPS, y);
}

void Edits::quarterTaken(int index, const QDateTime &latestQEnding, const QDateTime &latestQData)
{
    if (IsLatestFour(index, latestQEnding, latestQData))
        m_latestFourChanged = true;
}

void Edits::store(ZRDCompany &company) const
{
    if (m_latestFourChanged)
        company.sngLatestQEPS = SumOf(company);
}

} // namespace FourQuarterEPS
