/*
 * Turns a company's figures into the data of the four graphs and writes their scales back to a
 * company. LoadGraphs reverses the newest-first company quarters into series that run from oldest
 * to newest, then derives sums, changes, a trend line and a scale, each step relying on the one
 * before. In the sums, the average margin and the trend, a 0 stands for a missing figure, and
 * non-finite inputs become 0 too. StoreScales fills the fields that LoadGraphs reads its stored
 * scales from.
 */
#include "DOLMGraphData.h"

#include "ProjectionLines.h"
#include "SafeDivide.h"
#include "VB.h"
#include "ZRDCloneCompany.h"
#include "ZRDCompany.h"

#include <cmath>
#include <tuple>

namespace dolmgraph {

namespace {

float div(double a, double b)
{
    return float(mdlKDFMisc::SafeDivide(a, b, true, 0.0, false, 0.0));
}

float element(const QVector<double> &values, int index)
{
    const double v = vb::at(values, index, 0.0);
    return std::isfinite(v) ? float(v) : 0.0f;
}

// Numbers calendar quarters without a break over the year's end: the last quarter of year Y is 4Y
// + 3 and the next is 4Y + 4, so a plain difference counts quarters.
int quarterNumber(const QDate &d)
{
    return 4 * d.year() + (d.month() - 1) / 3;
}

// The sum of four company quarters a - 3 .. a (newest first), 0 as soon as
// one is 0; nothing when a quarter lies before the array's start.
std::optional<float> companyFourQuarters(const QVector<double> &quarters, int a)
{
    if (a - 3 < 0)
        return std::nullopt;
    float sum = 0;
    for (int i = a; i >= a - 3; --i) {
        const float v = element(quarters, i);
        // One missing quarter voids the total, since a sum of three would pass for a fall in the
        // yearly figure.
        if (v == 0)
            return 0.0f;
        sum += v;
    }
    return sum;
}

// Positions off either end are dropped, so callers can shift by q without checking; the oldest
// quarters then fall away.
void put(Series &series, int position, float value)
{
    if (position >= 0 && position < positions)
        series[size_t(position)] = std::isfinite(value) ? value : 0.0f;
}

} // namespace

// Keeps the rule of companyFourQuarters, but this series runs oldest first, so i is the newest of
// its four quarters.
std::optional<float> SumFourQuartersOf(const Series &series, int i)
{
    if (i - 3 < 0 || i >= positions)
        return std::nullopt;
    float sum = 0;
    for (int k = i; k >= i - 3; --k) {
        const float v = series[size_t(k)];
        if (v == 0)
            return 0.0f;
        sum += v;
    }
    return sum;
}

// Moves the latest quarter's date forward to the month in which the fiscal year closes; only the
// month of datLastFY counts. From month 6 with a close in month 12 it takes six steps, and
// QuarterSpan then gives 2.
QDateTime EndDate(const QDateTime &datLatestQData, const QDateTime &datLastFY)
{
    if (!datLatestQData.isValid() || !datLastFY.isValid())
        return datLatestQData;
    QDateTime end = datLatestQData;
    // Every month comes round within a year, so the walk never needs more.
    for (int step = 0; step < 12 && end.date().month() != datLastFY.date().month(); ++step)
        end = vb::dateAdd(QStringLiteral("m"), 1, end);
    return end;
}

int QuarterSpan(const QDateTime &from, const QDateTime &to)
{
    if (!from.isValid() || !to.isValid())
        return 0;
    return quarterNumber(to.date()) - quarterNumber(from.date());
}

// Fits a least-squares line through the non-zero values, in percent, and returns its height at
// positions 3 and 35. With 0.10 at position 3 and 0.42 at 35 the slope is 1 and the intercept 7,
// giving 10 and 42.
std::pair<float, float> TrendLine(const Series &moving)
{
    int n = 0;
    float sx = 0, sy = 0, sxy = 0, sxx = 0;
    for (int p = positions - 1; p >= 3; --p) {
        const float m = moving[size_t(p)];
        if (m == 0)
            continue;
        const float x = float(p);
        const float y = 100.0f * m;
        ++n;
        sx += x;
        sy += y;
        sxy += x * y;
        sxx += x * x;
    }
    float slope = 0, intercept = 0;
    // This is 0 with no points or just one. One point then gives a level line at its own height,
    // and none gives 0 at both ends.
    const double denominator = double(n) * double(sxx) - double(sx) * double(sx);
    if (denominator != 0)
        slope = float((double(n) * double(sxy) - double(sx) * double(sy)) / denominator);
    if (n != 0)
        intercept = float((double(sy) - double(slope) * double(sx)) / double(n));
    return {slope * 3.0f + intercept, slope * 35.0f + intercept};
}

std::array<GraphData, graphCount> LoadGraphs(const ZRDCompany *companyIn, const TitleText &title)
{
    const ZRDCompany fresh;
    const ZRDCompany &c = companyIn ? *companyIn : fresh;
    const QDateTime end = EndDate(c.datLatestQData, c.datLastFY);
    const int q = QuarterSpan(c.datLatestQData, end);

    // The five-year average pre-tax margin of graph 4's growth line: struck
    // years and zero margins left out.
    float averageMargin = 0;
    {
        // Margins of 10%, 12% and 14%, with one year struck and one at zero, give 36 / 3 = 12%.
        float sum = 0;
        int count = 0;
        for (int y = 0; y <= 4; ++y) {
            if (c.vntJAnalysis && vb::at(c.vntJAnalysis->vntStrikePTI, y, false))
                continue;
            const float r = div(element(c.vntYPTI, y), element(c.vntYSales, y));
            if (r != 0) {
                sum += r;
                ++count;
            }
        }
        averageMargin = div(sum, count);
    }

    std::array<GraphData, graphCount> graphs;
    for (int i = 0; i < graphCount; ++i) {
        const int k = i + 1;
        GraphData &g = graphs[size_t(i)];
        g.sectionId = i + 2;
        g.strTitle = title ? title(21 + i) : QString();
        g.datEndDate = end;
        switch (k) {
        case 1: g.sngGrowthRate = ProjectionLines::Rate(c, ProjectionLines::Line::EPS); break;
        case 2: g.sngGrowthRate = ProjectionLines::Rate(c, ProjectionLines::Line::Sales); break;
        case 3: g.sngGrowthRate = 0; break;
        default: g.sngGrowthRate = averageMargin; break;
        }

        const QVector<double> &quarters = k == 1 ? c.vntQEPS : k == 2 ? c.vntQSales : c.vntQPTI;
        for (int a = 0; a < positions; ++a) {
            if (k < 4) {
                // With q = 2 the latest quarter (a = 0) lands at position 33, leaving 34 and 35
                // for the quarters still to come before the fiscal year closes.
                put(g.vntQData, positions - 1 - a - q, element(quarters, a));
            } else {
                put(g.vntQData, positions - 1 - a - q, div(element(c.vntQPTI, a), element(c.vntQSales, a)));
                const auto profit = companyFourQuarters(c.vntQPTI, a);
                const auto sales = companyFourQuarters(c.vntQSales, a);
                // The window's newest quarter is a - 3, three positions later than a, hence + 2 in
                // place of - 1. With a = 3 and q = 0 the result lands at position 35.
                if (profit && sales)
                    put(g.vntM4QData, positions + 2 - a - q, div(*profit, *sales));
            }
        }
        for (int p = 3; p < positions; ++p)
            g.vntSum4QData[size_t(p)] = SumFourQuartersOf(g.vntQData, p).value_or(0.0f);
        for (int p = positions - 1; p >= 3; --p) {
            if (k == 4) {
                g.vntQChangeData[size_t(p)] = g.vntQData[size_t(p)];
            } else if (p >= 4) {
                // Each quarter is compared with the same quarter a year earlier, four positions
                // back, so the first possible change is at position 4. Graph 4 plots the margins
                // themselves instead.
                g.vntQChangeData[size_t(p)] = mdlMath::PercentChange(g.vntQData[size_t(p)], g.vntQData[size_t(p - 4)]);
                g.vntM4QData[size_t(p)] = mdlMath::PercentChange(g.vntSum4QData[size_t(p)], g.vntSum4QData[size_t(p - 4)]);
            }
        }
        std::tie(g.TrendStart, g.TrendEnd) = TrendLine(g.vntM4QData);

        const ZRDJDOLM *judgment = i < c.vntJDOLM.size() ? c.vntJDOLM[i].get() : nullptr;
        const float storedMin = judgment ? judgment->sngScaleFactorNegative : 0.0f;
        const float storedMax = judgment ? judgment->sngScaleFactorPositive : 0.0f;
        // The fit serves only where the stored pair gives no scale, but as an argument of value_or
        // it is computed each time. It needs both change series complete.
        const ScalePair scale =
            SnapStoredScale(storedMin, storedMax).value_or(FitScaleFactors(g.vntQChangeData, g.vntM4QData));
        g.nMinScaleFactor = scale.nMin;
        g.nMaxScaleFactor = scale.nMax;
    }
    return graphs;
}

std::shared_ptr<ZRDCompany> StoreScales(const ZRDCompany *company, const std::array<GraphData, graphCount> &graphs)
{
    // The scales go into a clone, or a new company when there is none, so the caller must use the
    // returned object.
    std::shared_ptr<ZRDCompany> result =
        company ? ZRDCloneCompany().CloneZRDCompany(*company) : std::make_shared<ZRDCompany>();
    if (!result)
        return std::make_shared<ZRDCompany>();
    // Only entries already in the list are filled, creating a judgment where the pointer is null;
    // the list is not lengthened.
    for (int i = 0; i < result->vntJDOLM.size() && i < graphCount; ++i) {
        ZRDJDOLMPtr &judgment = result->vntJDOLM[i];
        if (!judgment)
            judgment = std::make_shared<ZRDJDOLM>();
        judgment->sngScaleFactorNegative = graphs[size_t(i)].nMinScaleFactor;
        judgment->sngScaleFactorPositive = graphs[size_t(i)].nMaxScaleFactor;
    }
    return result;
}

} // namespace dolmgraph
