#include "ProjectionLines.h"

#include "VB.h"

#include <algorithm>
#include <cmath>

namespace ProjectionLines {

namespace {

// Element i as the graph reads it: 0 past either end and for a value that
// is not finite.
double figure(const QVector<double> &values, qsizetype i)
{
    if (i < 0 || i >= values.size() || !std::isfinite(values[i]))
        return 0;
    return values[i];
}

// The stored heights of the line and its curve's factor.
struct Stored
{
    float start, end, factor;
};

Stored storedOf(const ZRDJGraph &graph, Line line)
{
    if (line == Line::Sales)
        return {graph.sngRevProjY1, graph.sngRevProjY2, graph.sngFactorRev};
    return {graph.sngEPSProjY1, graph.sngEPSProjY2, graph.sngFactorEPS};
}

double valueAt(float height, float factor)
{
    return std::exp(double(height)) * double(factor);
}

} // namespace

bool Kept(const ZRDCompany &company, Line line)
{
    return (line == Line::Sales ? company.sngRevProjGrRate : company.sngEPSProjGrRate) != 0;
}

Figures FiguresOf(const ZRDCompany &company, Line line)
{
    const bool sales = line == Line::Sales;
    return Figures{sales ? company.vntYSales : company.vntYEPS, sales ? company.vntQSales : company.vntQEPS,
                   company.datLastFY, company.datLatestQEnding, company.datLatestQData};
}

std::optional<float> TrailingFourQuarters(const Figures &figures)
{
    const QVector<double> &quarters = figures.quarterly;
    const int first = int(vb::dateDiff(QStringLiteral("q"), figures.latestQEnding, figures.latestQData));
    const int last = int(vb::dateDiff(QStringLiteral("q"), figures.fiscalYearEnd, figures.latestQData)) - 1;
    const int from = std::max(first, 0);
    const int to = int(std::min<qsizetype>(last, quarters.size() - 4));
    for (int i = from; i <= to; ++i) {
        float sum = 0;
        bool complete = true;
        for (int k = i; k < i + 4; ++k) {
            const double v = figure(quarters, k);
            if (v == 0) {
                complete = false;
                break;
            }
            sum += float(v);
        }
        if (complete && sum > 0)
            return sum;
    }
    return std::nullopt;
}

float PlacedStart(const Figures &figures, bool &annual)
{
    const float latest = float(figure(figures.yearly, 0));
    if (annual)
        return latest;
    if (const auto quarters = TrailingFourQuarters(figures))
        return *quarters;
    annual = true;
    return latest;
}

std::optional<double> Start(const ZRDCompany &company, Line line, bool annual)
{
    const ZRDJGraph *graph = company.vntJGraph.get();
    if (!graph)
        return std::nullopt;
    if (Kept(company, line)) {
        const Stored stored = storedOf(*graph, line);
        return valueAt(stored.start, stored.factor);
    }
    const float start = PlacedStart(FiguresOf(company, line), annual);
    if (!(start > 0) || !std::isfinite(start))
        return std::nullopt;
    return double(start);
}

std::optional<double> End(const ZRDCompany &company, Line line)
{
    const ZRDJGraph *graph = company.vntJGraph.get();
    if (!graph || !Kept(company, line))
        return std::nullopt;
    const Stored stored = storedOf(*graph, line);
    return valueAt(stored.end, stored.factor);
}

} // namespace ProjectionLines
