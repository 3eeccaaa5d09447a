/*
 * Works out the trend line and the projection line of a company's EPS and sales graphs, in paper
 * coordinates where x is the year and height is the natural log of a value over the curve's
 * factor. A rate of 0 stored in the company marks a line as not kept. PlacingOf returns a kept
 * line as stored and otherwise fits or places one; End, Rate and HistoricalRate read its result.
 * FittedLines and StudyAcrossFigures are built from the company before its figures change.
 * Afterwards RefitChanged and Follow compare the company with that record, clear the rates of
 * lines that match the program's own fit, and move the rest of the study along.
 */
#include "ProjectionLines.h"

#include "SafeDivide.h"
#include "VB.h"
#include "zrdCompute.h"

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

// The stored heights of the projection and its curve's factor.
struct Stored
{
    // Both heights are logs of value over factor, so they mean nothing without the factor they
    // were taken with; valueAt turns them back.
    float start, end, factor;
};

Stored storedOf(const ZRDJGraph &graph, Line line)
{
    if (line == Line::Sales)
        return {graph.sngRevProjY1, graph.sngRevProjY2, graph.sngFactorRev};
    return {graph.sngEPSProjY1, graph.sngEPSProjY2, graph.sngFactorEPS};
}

PaperLine storedTrendOf(const ZRDJGraph &graph, Line line)
{
    if (line == Line::Sales)
        return {graph.sngRevTrendX1, graph.sngRevTrendY1, graph.sngRevTrendX2, graph.sngRevTrendY2};
    return {graph.sngEPSTrendX1, graph.sngEPSTrendY1, graph.sngEPSTrendX2, graph.sngEPSTrendY2};
}

float storedRate(const ZRDCompany &company, Line line)
{
    return line == Line::Sales ? company.sngRevProjGrRate : company.sngEPSProjGrRate;
}

// Returns a reference into the company, so that RefitChanged can clear the rate through it.
float &storedRate(ZRDCompany &company, Line line)
{
    return line == Line::Sales ? company.sngRevProjGrRate : company.sngEPSProjGrRate;
}

float storedTrendRate(const ZRDCompany &company, Line line)
{
    return line == Line::Sales ? company.sngRevHistGrowth : company.sngEPSHistGrowth;
}

float &storedTrendRate(ZRDCompany &company, Line line)
{
    return line == Line::Sales ? company.sngRevHistGrowth : company.sngEPSHistGrowth;
}

// The inverse of the log taken in PlacedProjection: with a factor of 2, a value of 4 has height
// log(4 / 2) = 0.693, and exp(0.693) * 2 gives 4 again.
double valueAt(float height, float factor)
{
    return std::exp(double(height)) * double(factor);
}

// The years struck out of the graph's fits, index as the yearly figures.
QVector<bool> struckOf(const ZRDCompany &company)
{
    QVector<bool> struck = company.vntJGraph ? company.vntJGraph->vntStrike : QVector<bool>();
    // Guarantees a flag for each of the ten years 0 to 9, all false when there is no graph.
    if (struck.size() < 10)
        struck.resize(10, false);
    return struck;
}

// Runs to the longer of the two, a missing or non-finite element counting as 0, so 1.2, 1.0 and
// 1.2, 1.0, 0 are the same figures and a mere change of length refits nothing.
bool sameFigures(const QVector<double> &a, const QVector<double> &b)
{
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (figure(a, i) != figure(b, i))
            return false;
    }
    return true;
}

bool sameFlags(const QVector<bool> &a, const QVector<bool> &b)
{
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (vb::at(a, i, false) != vb::at(b, i, false))
            return false;
    }
    return true;
}

} // namespace

// On false, out is left untouched; callers set it beforehand and some go on with that value. The
// negated test also turns away a value that is not a number.
bool LogOf(double value, float &out)
{
    if (!(value > 0) || !std::isfinite(value))
        return false;
    const double y = std::log(value);
    if (!std::isfinite(y))
        return false;
    out = float(y);
    return true;
}

// The rate alone decides, not the heights: setting it to 0 is how RefitChanged hands a line back
// to the program.
bool Kept(const ZRDCompany &company, Line line)
{
    return storedRate(company, line) != 0;
}

bool TrendKept(const ZRDCompany &company, Line line)
{
    if (!company.vntJGraph || storedTrendRate(company, line) == 0 || BothPlacedAnew(company))
        return false;
    const PaperLine trend = storedTrendOf(*company.vntJGraph, line);
    // A trend with both ends at one x has no slope to read, so it counts as not kept and PlacingOf
    // fits a new one.
    return trend.x1 != trend.x2;
}

// ---------------------------------------------------------------------------
// A line placed anew

float RateOf(const PaperLine &line)
{
    return zrdCompute().sngGrowthFromLine(line.x1, line.y1, line.x2, line.y2);
}

float RateAsShown(float rate)
{
    const auto shown = vb::toNumber(vb::formatSingle(rate * 100, QStringLiteral("0.0")));
    if (!shown)
        return 0;
    const auto kept = vb::toNumber(vb::format(*shown / 100, QStringLiteral("0.00000")));
    return kept ? float(*kept) : 0;
}

// Chooses the x range of the fitted trend and the value at its right end. Index 0 is the latest
// year and x runs the other way, so index 9 lies at x 0 and index 0 at x 9.
void TrendSpan(const Fitting &fitting, float &x1, float &x2, float &value)
{
    const QVector<double> &data = fitting.yearly;
    auto usable = [&](int i) {
        const double v = figure(data, i);
        float y = 0;
        if (!(v > 0) || vb::at(fitting.struck, i, false) || !LogOf(mdlKDFMisc::SafeDivide(v, fitting.factor), y))
            return false;
        // A year counts only if its point lies strictly inside the paper. Height 0 is the factor
        // itself, so a value at or below the factor is passed over.
        return y > 0 && y < PaperTop;
    };
    auto x = [](int i) { return float(9 - i); };

    // The first two usable years met going from index `from` by `step`;
    // -1 for one not met.
    auto firstTwo = [&](int from, int step, int &first, int &second) {
        first = second = -1;
        for (int i = from; i >= 0 && i <= 9; i += step) {
            if (!usable(i))
                continue;
            if (first >= 0) {
                second = i;
                return;
            }
            first = i;
        }
    };

    // Left end: from the oldest year toward the latest.
    int a = -1, b = -1;
    firstTwo(9, -1, a, b);
    if (a < 0)
        x1 = 0.5f;
    else if (b == a - 1)
        x1 = x(b) - 0.5f;
    else
        x1 = x(a);

    // Right end: from the latest year toward the oldest.
    int c = -1, d = -1;
    firstTwo(0, 1, c, d);
    if (c < 0) {
        x2 = 8.5f;
        value = 50;
    } else if (d == c + 1) {
        // With years 0 and 1 both usable the end is at x 8.5 and its value is the mean of the two,
        // so one unusual latest year does not fix the height alone.
        x2 = x(c) - 0.5f;
        value = (float(figure(data, c)) + float(figure(data, d))) / 2;
    } else {
        x2 = x(c);
        value = float(figure(data, c));
    }
    // A single usable year in the middle gives both ends the same x, for example 5 and 5; moving
    // the left one to 4.5 keeps a length to draw and to take a rate from.
    if (x1 == x2)
        x1 -= 0.5f;
}

// Anchors the line at its right end, takes a yearly growth g from the chosen method, and works
// back to the left end's height.
PaperLine FitTrend(const Fitting &fitting)
{
    const zrdCompute compute;
    const QVector<double> &data = fitting.yearly;
    float x1 = 0, x2 = 0, v = 0;
    TrendSpan(fitting, x1, x2, v);
    float y2 = 0;
    // When no log can be taken, y2 stays at the 0 set above.
    LogOf(mdlKDFMisc::SafeDivide(v, fitting.factor), y2);

    float g = 0;
    if (fitting.method == 1) {
        float r2 = 0;
        compute.LeastSquare(data, g, r2, fitting.struck, false);
    } else {
        g = compute.sngMidPoint(data, false);
    }
    if (!std::isfinite(g))
        g = 0;

    // A series that ends higher than it began never gets a falling line.
    double latest = 0, oldest = 0;
    // Takes the first positive figure from each end, struck years included, since only the
    // direction of the whole series matters here.
    for (int i = 0; i <= 9 && latest == 0; ++i)
        if (figure(data, i) > 0)
            latest = figure(data, i);
    for (int i = 9; i >= 0 && oldest == 0; --i)
        if (figure(data, i) > 0)
            oldest = figure(data, i);
    if (latest > oldest && g < 0)
        g = 0;

    float y1 = y2;
    // Growth of 0 covers the non-finite and the refused falling cases above; at -100% or less
    // there is no log to take. All of them get a level line from x 0.5 to 8.5, at height 2.30 for
    // EPS and 3.91 for sales.
    if (g == 0 || !(1 + double(g) > 0)) {
        x1 = 0.5f;
        x2 = 8.5f;
        y1 = y2 = float(std::log(fitting.line == Line::EPS ? 10.0 : 50.0));
    } else {
        // Constant growth is a straight line in logs, rising log(1 + g) a year: with g 0.1 and x
        // from 0.5 to 8.5, y1 lies 8 * 0.0953 = 0.76 below y2.
        y1 = float(y2 - (x2 - x1) * std::log1p(double(g)));
    }
    const float b1 = std::clamp(y1, 0.0f, PaperTop);
    const float b2 = std::min(y2, PaperTop);
    compute.TrendLineBound(x1, y1, x2, y2, b1, b2);
    return {x1, y1, x2, y2};
}

MethodRates MethodRatesOf(const QVector<double> &yearly, const QVector<bool> &struck)
{
    const zrdCompute compute;
    MethodRates rates;
    rates.midPoint = compute.sngMidPoint(yearly, true);
    float r2 = 0;
    compute.LeastSquare(yearly, rates.leastSquares, r2, struck, true);
    return rates;
}

// A trend of 0.12 is projected at 0.12, and a falling one, or one whose rate is not a number, at
// 0. From 0.2 up the trend is not carried on, and the rate of the chosen method is used instead.
float DefaultRate(const PaperLine &trend, const MethodRates &rates, int method)
{
    float t = RateOf(trend);
    if (!(t >= 0))
        t = 0;
    if (t < 0.2f)
        return t;
    return method != 0 ? rates.leastSquares : rates.midPoint;
}

// A negative rate mirrors the positive one: over five years 0.1 raises the height by 5 * 0.0953 =
// 0.477 and -0.1 lowers it by the same, dividing by 1.1 a year rather than multiplying by 0.9. A
// rate that is 0 or not finite gives a level line.
float ProjectedHeight(float startY, float rate, float years)
{
    if (!std::isfinite(rate) || rate == 0)
        return startY;
    const double rise = years * std::log1p(std::fabs(double(rate)));
    const double end = startY + (rate > 0 ? rise : -rise);
    return std::isfinite(end) ? float(end) : startY;
}

std::optional<PaperLine> PlacedProjection(float start, float factor, float rate)
{
    float startY = 0;
    if (!LogOf(mdlKDFMisc::SafeDivide(start, factor), startY))
        return std::nullopt;
    return PaperLine{9, startY, 14, ProjectedHeight(startY, rate)};
}

Figures FiguresOf(const ZRDCompany &company, Line line)
{
    const bool sales = line == Line::Sales;
    return Figures{sales ? company.vntYSales : company.vntYEPS, sales ? company.vntQSales : company.vntQEPS,
                   company.datLastFY, company.datLatestQEnding, company.datLatestQData};
}

// The newest run of four filled quarters that ends later than the fiscal year. Index 0 is the
// quarter of latestQData. With latest data in the third quarter and a year that ended in the
// fourth quarter before, first is 0 and last is 3 - 1 = 2, so runs starting at 0, 1 and 2 are
// tried.
std::optional<float> TrailingFourQuarters(const Figures &figures)
{
    const QVector<double> &quarters = figures.quarterly;
    const int first = int(vb::dateDiff(QStringLiteral("q"), figures.latestQEnding, figures.latestQData));
    const int last = int(vb::dateDiff(QStringLiteral("q"), figures.fiscalYearEnd, figures.latestQData)) - 1;
    const int from = std::max(first, 0);
    // Keeps all four elements inside the array; with fewer than four quarters the bound is
    // negative and the loop does not run.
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
        // A complete run whose sum is not positive has no log to start a line from, so the next
        // older run is tried.
        if (complete && sum > 0)
            return sum;
    }
    return std::nullopt;
}

// annual is both request and answer: passed as false, it comes back true when no four quarters
// could be used and the yearly figure stands in.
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

// Judges whether a projection could be the program's own: its start must match the yearly or the
// trailing start to two decimals of height, and its rates must match as labelled.
bool ProgramsPlacing(const PaperLine &projection, float rate, float defaultRate, const Figures &figures,
                     float factor)
{
    auto f2 = [](double v) { return vb::format(v, QStringLiteral("0.00")); };
    bool onBase = false;
    for (bool annual : {true, false}) {
        // A copy, because PlacedStart may write to the flag it is given.
        bool base = annual;
        float y = 0;
        if (LogOf(mdlKDFMisc::SafeDivide(PlacedStart(figures, base), factor), y))
            onBase = onBase || f2(y) == f2(projection.y1);
    }
    // The rate the graph labels such a line with, and the rate of the line
    // and the rate given, each as its label shows it.
    const float placedRate = RateAsShown(RateOf({9, 0, 14, ProjectedHeight(0, defaultRate)}));
    // The stored rate and the rate read off the line are both checked, so a line moved without its
    // rate, or a rate changed without its line, is not taken for the program's.
    return onBase && RateAsShown(rate) == placedRate && RateAsShown(RateOf(projection)) == placedRate;
}

// ---------------------------------------------------------------------------
// The company's lines as the graph shows them

Fitting FittingOf(const ZRDCompany &company, Line line)
{
    Fitting f;
    f.line = line;
    f.yearly = line == Line::Sales ? company.vntYSales : company.vntYEPS;
    f.struck = struckOf(company);
    f.method = company.vntOption ? company.vntOption->intPEMethod : 0;
    if (company.vntJGraph)
        f.factor = storedOf(*company.vntJGraph, line).factor;
    // A curve without a factor gets the one the graph chooses as it draws.
    if (f.factor == 0)
        f.factor = zrdCompute().sngNormalize(
            f.yearly, line == Line::Sales ? ZRD_Enum::SeriesSource::Sales : ZRD_Enum::SeriesSource::EPS, true);
    return f;
}

Placing PlacingOf(const ZRDCompany &company, Line line, bool annual)
{
    Placing p;
    const ZRDJGraph *graph = company.vntJGraph.get();
    // Without a graph there are no heights or factor, so only the stored rates can be given.
    if (!graph) {
        p.trendRate = storedTrendRate(company, line);
        p.rate = storedRate(company, line);
        return p;
    }
    const Fitting fitting = FittingOf(company, line);
    p.factor = fitting.factor;

    if (TrendKept(company, line)) {
        p.trend = storedTrendOf(*graph, line);
        p.trendRate = storedTrendRate(company, line);
    } else {
        p.trend = FitTrend(fitting);
        p.trendRate = RateAsShown(RateOf(p.trend));
    }

    const Stored stored = storedOf(*graph, line);
    p.projection = {9, stored.start, 14, stored.end};
    if (Kept(company, line)) {
        p.rate = storedRate(company, line);
        p.factor = stored.factor;
        p.end = valueAt(stored.end, stored.factor);
        return p;
    }
    // The graph places no default projection from a latest figure at or
    // below the factor: it keeps the line it holds, which is no judgement.
    if (!(figure(fitting.yearly, 0) > fitting.factor))
        return p;
    // The default rate depends on the trend, so the trend has to be settled first.
    const float rate = DefaultRate(p.trend, MethodRatesOf(fitting.yearly, fitting.struck), fitting.method);
    const auto placed = PlacedProjection(PlacedStart(FiguresOf(company, line), annual), fitting.factor, rate);
    if (!placed)
        return p;
    p.projection = *placed;
    p.projectionPlaced = true;
    p.rate = RateAsShown(RateOf(*placed));
    p.end = valueAt(placed->y2, fitting.factor);
    return p;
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
    return PlacingOf(company, line).end;
}

float Rate(const ZRDCompany &company, Line line)
{
    return PlacingOf(company, line).rate;
}

float HistoricalRate(const ZRDCompany &company, Line line)
{
    return PlacingOf(company, line).trendRate;
}

// ---------------------------------------------------------------------------
// Refitting what the program fitted

FittedLines::FittedLines(const ZRDCompany &company)
{
    // Records figures, flags and rates as they stand, and whether each kept line equals what the
    // program would draw from them. Without a graph neither line is judged.
    for (Line line : {Line::EPS, Line::Sales}) {
        Series &s = m_series[line == Line::EPS ? 0 : 1];
        s.yearly = line == Line::Sales ? company.vntYSales : company.vntYEPS;
        s.struck = struckOf(company);
        s.trendRate = storedTrendRate(company, line);
        s.rate = storedRate(company, line);
        if (!company.vntJGraph)
            continue;
        const Fitting fitting = FittingOf(company, line);
        const PaperLine fitted = FitTrend(fitting);
        s.trendFitted = TrendKept(company, line) && RateAsShown(s.trendRate) == RateAsShown(RateOf(fitted));

        if (!Kept(company, line))
            continue;
        // The projection the graph would place from the trend it shows,
        // against the stored one.
        const PaperLine trend = TrendKept(company, line) ? storedTrendOf(*company.vntJGraph, line) : fitted;
        const float rate = DefaultRate(trend, MethodRatesOf(fitting.yearly, fitting.struck), fitting.method);
        const Stored stored = storedOf(*company.vntJGraph, line);
        s.projectionFitted = ProgramsPlacing({9, stored.start, 14, stored.end}, s.rate, rate,
                                             FiguresOf(company, line), stored.factor);
    }
}

// Clearing a rate to 0 is the whole refit: the next PlacingOf finds the line not kept and works it
// out from the new figures. Only yearly figures and struck years count as a change, separately for
// EPS and sales.
void FittedLines::RefitChanged(ZRDCompany &company) const
{
    const QVector<bool> struck = struckOf(company);
    for (Line line : {Line::EPS, Line::Sales}) {
        const Series &s = m_series[line == Line::EPS ? 0 : 1];
        const QVector<double> &yearly = line == Line::Sales ? company.vntYSales : company.vntYEPS;
        if (sameFigures(yearly, s.yearly) && sameFlags(struck, s.struck))
            continue;
        // A rate that is not what it was has been set since: it stays.
        if (s.trendFitted && storedTrendRate(company, line) == s.trendRate)
            storedTrendRate(company, line) = 0;
        if (s.projectionFitted && storedRate(company, line) == s.rate)
            storedRate(company, line) = 0;
    }
}

// ---------------------------------------------------------------------------
// The study across a change of its figures

namespace {

int indexOf(Line line)
{
    return line == Line::EPS ? 0 : 1;
}

// The projection the study drew before, started again at the latest year
// (see StudyAcrossFigures).
void startAtTheLatestYear(ZRDCompany &c, Line line, float startBefore, float endBefore, float rateBefore)
{
    ZRDJGraph *graph = c.vntJGraph.get();
    if (!graph || !Kept(c, line))
        return;
    const bool sales = line == Line::Sales;
    float &y1 = sales ? graph->sngRevProjY1 : graph->sngEPSProjY1;
    float &y2 = sales ? graph->sngRevProjY2 : graph->sngEPSProjY2;
    const float factor = sales ? graph->sngFactorRev : graph->sngFactorEPS;
    // Heights that differ from those recorded before were set by something else in the meantime
    // and stay; so does a line with an end at 0.
    if (y1 == 0 || y2 == 0 || y1 != startBefore || y2 != endBefore)
        return;
    bool annual = true;
    const float start = PlacedStart(FiguresOf(c, line), annual);
    float startY = 0;
    if (!LogOf(mdlKDFMisc::SafeDivide(double(start), double(factor)), startY))
        return;
    const float rate = storedRate(c, line);
    // With an unchanged rate both ends shift alike: a start going from 2.0 to 2.1 takes an end of
    // 2.5 to 2.6. This must come before y1 is overwritten, as it needs the old start.
    y2 = rate == rateBefore ? y2 + (startY - y1) : ProjectedHeight(startY, rate);
    y1 = startY;
}

} // namespace

// Has to be built while the company still holds its old figures, since End and the fitted
// judgement are worked out from them here.
StudyAcrossFigures::StudyAcrossFigures(const ZRDCompany &before)
    : m_fitted(before), m_epsEnd(End(before, Line::EPS))
{
    if (!before.vntJGraph)
        return;
    for (Line line : {Line::EPS, Line::Sales}) {
        const Stored stored = storedOf(*before.vntJGraph, line);
        m_drawn[indexOf(line)] = {stored.start, stored.end, storedRate(before, line)};
    }
}

void StudyAcrossFigures::Follow(ZRDCompany &c, bool yearMoved) const
{
    // Comes first, so that lines handed back to the program are no longer kept and the loop below
    // passes over them.
    m_fitted.RefitChanged(c);
    if (!yearMoved)
        return;
    for (Line line : {Line::EPS, Line::Sales}) {
        const Drawn &drawn = m_drawn[indexOf(line)];
        startAtTheLatestYear(c, line, drawn.start, drawn.end, drawn.rate);
    }
    ZRDJAnalysis *analysis = c.vntJAnalysis.get();
    // Read only after the lines have moved. The estimated high follows only if it showed the old
    // end to two decimals: 3.204 against an old end of 3.1996 both show 3.20 and follow, while an
    // estimate of 3.50 stays.
    const std::optional<double> movedEnd = End(c, Line::EPS);
    if (analysis && m_epsEnd && movedEnd
        && vb::format(analysis->sngEPSEstHigh, QStringLiteral("0.00"))
               == vb::format(*m_epsEnd, QStringLiteral("0.00")))
        analysis->sngEPSEstHigh = float(*movedEnd);
}

} // namespace ProjectionLines
