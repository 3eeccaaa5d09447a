/*
 * Turns a company's yearly record into one flat table of values indexed by item id, and looks for
 * alerts in such a table. BuildValues fills the yearly columns first and then the averages, which
 * read the ratios already stored and the counts of years with data. CheckAlerts needs only the
 * finished table and returns codes and ids, leaving the circling to its caller. A loss is stored
 * as the text "NMF", which counts as data but adds nothing to an average.
 */
#include "DOLMBData.h"

#include "SafeDivide.h"
#include "VB.h"

#include <cmath>

namespace dolmb {

namespace {

// An id outside the table reads as 0, while a cell without a number gives no value, so a caller
// can tell the two apart.
std::optional<float> number(const QVector<ReportValue> &v, int id)
{
    if (id < 0 || id >= v.size())
        return 0.0f;
    if (const auto n = v[id].toNumber())
        return float(*n);
    return std::nullopt;
}

// A ratio of a year: the quotient for a positive EPS, "NMF" for a loss, 0
// without EPS.
ReportValue perShareRatio(double numerator, double eps)
{
    if (eps > 0)
        return ReportValue::fromNumber(float(numerator / eps));
    if (eps < 0)
        return ReportValue::fromText(QStringLiteral("NMF"));
    return ReportValue::fromNumber(0);
}

} // namespace

int blockOf(int id)
{
    // Blocks are 20 ids apart but hold only 16. Id 187 gives 100 + 87 / 20 * 20 = 180, while 117
    // lies in the gap after 115 and comes back unchanged.
    if (id >= 100 && id <= cloPart1m15) {
        const int first = 100 + (id - 100) / 20 * 20;
        if (id <= first + 15)
            return first;
    }
    return id;
}

int helpTopicOf(int blockId)
{
    // One topic per column, A to M. Column C breaks the numerical order, so the topic has to be
    // looked up and cannot be computed from the column.
    static const int topics[] = {24601, 24602, 24619, 24603, 24605, 24606, 24607,
                                 24608, 24609, 24610, 24611, 24612, 24613};
    for (int k = 0; k < 13; ++k)
        if (blockId >= columnFirst(k) && blockId <= columnFirst(k) + 15)
            return topics[k];
    return 24600;
}

ReportDrawSettings drawSettings()
{
    ReportDrawSettings s;
    s.lastItemId = cloPart1m15;
    s.generalId = cloGeneral;
    s.gridFirst = 100;
    s.gridLast = cloPart1m15;
    s.circleHeightFactor = 1.05;
    s.circleLeftFactor = 0.02;
    s.circleTopFactor = 0.02;
    s.circleWidthFactor = 1.02;
    s.rendererSpacedItem = cloPart1m15;
    return s;
}

QVector<ReportValue> BuildValues(const ZRDCompany &company, const QString &preparedBy)
{
    // Each id starts as the number 0, so cells that are not filled below can still be read as
    // figures.
    QVector<ReportValue> v(ValueCount, ReportValue::fromNumber(0));
    QString name = company.strName;
    // Trimming matters when the name is empty: the symbol then stands alone as "(TTI)", without a
    // leading space.
    if (!company.strSymbol.isEmpty())
        name = (name + QStringLiteral(" (") + company.strSymbol + QStringLiteral(")")).trimmed();
    v[cloPart0a] = ReportValue::fromText(name);
    v[cloPart0b] = ReportValue::fromText(preparedBy);
    v[cloPart0c] = ReportValue::fromDate(company.datLatestQEnding.date());
    v[cloPart0d] = ReportValue::fromText(company.vntOption ? company.vntOption->strCurSymbol : QString());

    // The company's lists run back from the last fiscal year, the table's rows run forward. With
    // 2007 as the last year, f = 0 goes to row 15 and f = 15 puts 1992 in row 0.
    for (int f = 0; f < Rows; ++f) {
        const int r = Rows - 1 - f;
        v[cloPart1a0 + r] = ReportValue::fromNumber(company.intLastFY - f);
        const bool known = f < company.vntYEPS.size();
        const double eps = vb::at(company.vntYEPS, f);
        const double high = vb::at(company.vntYHigh, f);
        const double low = vb::at(company.vntYLow, f);
        const double dividend = vb::at(company.vntYDiv, f);
        v[cloPart1b0 + r] = ReportValue::fromNumber(eps);
        v[cloPart1c0 + r] = ReportValue::fromNumber(high);
        v[cloPart1d0 + r] = ReportValue::fromNumber(low);
        // Years past the end of the EPS list keep the initial 0 in the three ratio columns.
        if (known) {
            v[cloPart1e0 + r] = perShareRatio(high, eps);
            v[cloPart1f0 + r] = perShareRatio(low, eps);
            v[cloPart1k0 + r] = perShareRatio(dividend, eps);
        }
        v[cloPart1j0 + r] = ReportValue::fromNumber(dividend);
        v[cloPart1m0 + r] = ReportValue::fromNumber(float(mdlKDFMisc::SafeDivide(dividend, low)));
    }

    // The counts read columns E and F, so the loop above must have filled them completely.
    const int highYears = GetYearsWithData(v, cloPart1e0);
    const int lowYears = GetYearsWithData(v, cloPart1f0);
    v[cloHighYrsData] = ReportValue::fromNumber(highYears);
    v[cloLowYrsData] = ReportValue::fromNumber(lowYears);
    for (int d = 0; d < Rows; ++d) {
        const int r = Rows - 1 - d;
        // An average is made only where five rows lie within the data. With data from row 6 on the
        // count is 9, so d runs from 0 to 5 and the earliest average stands in row 10, over rows 6
        // to 10.
        const bool high = highYears - 3 - d > 0;
        const bool low = lowYears - 3 - d > 0;
        if (high)
            v[cloPart1g0 + r] = ReportValue::fromNumber(AverageFiveYears(v, cloPart1e0 + 15 - d));
        if (low)
            v[cloPart1i0 + r] = ReportValue::fromNumber(AverageFiveYears(v, cloPart1f0 + 15 - d));
        // The middle P/E needs both averages. The payout average follows the same condition, so it
        // appears in the same rows although it reads column K.
        if (high && low) {
            v[cloPart1h0 + r] = ReportValue::fromNumber(
                (float(v[cloPart1g0 + r].number) + float(v[cloPart1i0 + r].number)) / 2.0f);
            v[cloPart1l0 + r] = ReportValue::fromNumber(AverageFiveYears(v, cloPart1k0 + 15 - d));
        }
    }
    return v;
}

int GetYearsWithData(const QVector<ReportValue> &v, int first)
{
    // The oldest cell with data decides, and later gaps do not lower the count. Data in row 15
    // alone gives 0, the same as no data, which makes no difference to averages that need a count
    // of 4.
    for (int i = 0; i < Rows; ++i) {
        const ReportValue &cell = v.value(first + i, ReportValue::fromNumber(0));
        // A year with a loss ("NMF") is a year with data: the averages then
        // leave it out rather than losing every window that follows it.
        if (cell.isText() || (cell.isNumber() && cell.number != 0))
            return Rows - 1 - i;
    }
    return 0;
}

float AverageFiveYears(const QVector<ReportValue> &v, int id)
{
    float sum = 0;
    int count = 0;
    for (int n = 0; n <= 4; ++n) {
        const float value = number(v, id - n).value_or(0.0f);
        if (value != 0)
            ++count;
        sum += value;
    }
    // The sum is divided by the number of non-zero figures, not by five: 10, 20, 30 and 40 with
    // one "NMF" give 100 / 4 = 25.
    return sum != 0 && count >= 1 ? sum / float(count) : 0.0f;
}

std::optional<std::pair<float, int>> GetLatestValue(const QVector<ReportValue> &values, int first, int last)
{
    // Passing 999 makes it the id that stands for "no value", which is why CheckAlerts tests for
    // an id below it.
    return LatestReportFigure(values, first, last, cloGeneral);
}

AlertResult CheckAlerts(const QVector<ReportValue> &v)
{
    AlertResult result;
    auto set = [&](int id, qint16 code) {
        result.codes[id] = code;
        result.circled << id;
    };
    if (const auto l = GetLatestValue(v, cloPart1h0 + 15, cloPart1h0); l && l->first != 0 && l->second < cloGeneral) {
        const float value = l->first;
        const int id = l->second;
        const float p1 = number(v, id - 1).value_or(0);
        const float p2 = number(v, id - 2).value_or(0);
        // The large move is tested first, so a steep change within a run of rises or falls gets
        // code 100 alone. From 14 to 18 is 4 / 14, about 0.29. A previous average of 0 skips this
        // test and so avoids the division.
        if (id > cloPart1h0 + 1 && p1 != 0 && float(std::fabs(value - p1) / p1) > 0.2f)
            set(id, 100);
        else if (id > cloPart1h0 + 2 && value < p1 && p1 < p2)
            set(id, 101);
        else if (id > cloPart1h0 + 2 && value > p1 && p1 > p2)
            set(id, 102);
    }
    if (const auto l = GetLatestValue(v, cloPart1j0 + 15, cloPart1j0);
        l && l->first != 0 && l->second < cloGeneral && l->second > cloPart1j0 + 1) {
        // A previous cell without a number gives no value here, so it cannot pass for a higher
        // dividend.
        if (const auto before = number(v, l->second - 1); before && l->first < *before)
            set(l->second, 103);
    }
    // Both sides are compared as float, so a payout of exactly 0.6 reaches the limit; as a double
    // it would fall just short of 0.6f.
    if (const auto l = GetLatestValue(v, cloPart1k0 + 15, cloPart1k0);
        l && l->first != 0 && l->second < cloGeneral && l->second > cloPart1k0 + 1 && l->first >= 0.6f)
        set(l->second, 104);
    return result;
}

} // namespace dolmb
