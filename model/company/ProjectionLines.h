#pragma once

// Whose the graph's trend and projection lines are, and where each one lies.
//
// A projection line whose growth rate is 0 is not the study's: the graph
// places it anew from the latest figures each time it draws (a new study, a
// moved fiscal year), so the heights its record still holds (ZRDJGraph's
// sngEPSProjY1 and Y2, the ends of an earlier placing) are no judgement and
// nobody reads them as one. A trend line whose rate is 0 is fitted anew the
// same way. A rate once chosen, on the graph or by the analysis, keeps the
// line.
//
// This file holds the graph's rule for a line placed anew (the trend fitted
// to the yearly figures, the projection's rate drawn from it, its start and
// its end), so that the graph and every reader of the study's rates, its
// current EPS or sales and its projected EPS or sales (the analysis, the
// comparison, the review reports and worksheets, the preferred procedure,
// the value object) agree before the graph has been shown again (after a
// new fiscal year its record still holds the old year's placing) as well as
// after (the graph stores what it placed).
//
// The graph's paper: x counts years (the last fiscal year at 9, five years
// on at 14), y = ln(value / the curve's scale factor), the paper from 0 to
// ln 200.

#include "ZRDCompany.h"

#include <QDateTime>
#include <QVector>

#include <optional>

namespace ProjectionLines {

enum class Line { Sales, EPS };

// Top of the paper: ln 200, as a single.
inline constexpr float PaperTop = 5.2983174f;

// ln(value) into out, a height on the paper for a value over its factor,
// when value is positive and the result finite; out is left as it was
// otherwise (0, -1, NaN).
bool LogOf(double value, float &out);

// The stored projection is the study's: its growth rate is not 0.
bool Kept(const ZRDCompany &company, Line line);

// The stored EPS projection line (its start the study's current EPS, its
// end the projected EPS) is the study's.
inline bool EPSLineKept(const ZRDCompany &company)
{
    return Kept(company, Line::EPS);
}

// Neither projection is the study's: the graph opens with the computer's
// projection of both, which fits both trend lines anew too.
inline bool BothPlacedAnew(const ZRDCompany &company)
{
    return !Kept(company, Line::EPS) && !Kept(company, Line::Sales);
}

// The stored trend line is the study's: its rate is not 0, its two ends
// stand at two places of x, and the projections are not both placed anew.
// The company needs a graph record.
bool TrendKept(const ZRDCompany &company, Line line);

// ---------------------------------------------------------------------------
// A line placed anew

// A line on the paper, from (x1, y1) to (x2, y2).
struct PaperLine
{
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The growth rate of a line on the paper (zrdCompute::sngGrowthFromLine).
float RateOf(const PaperLine &line);

// The rate as a line's growth label shows it ("##0.0%") and the graph
// stores it, read back to five decimals: 0.12345 -> 0.123, -0.05 -> -0.05.
float RateAsShown(float rate);

// What a trend placed anew is fitted to.
struct Fitting
{
    QVector<double> yearly;  // index 0 the last fiscal year
    QVector<bool> struck;    // years struck out of the fits, index as yearly
    float factor = 0;        // the curve's scale factor
    int method = 0;          // the graph's: 1 least squares, else the midpoint
    Line line = Line::EPS;   // the flat default line stands at 10 (EPS) or 50 (sales) factors
};

// The x of the trend's two ends and the value at its right end, from the
// usable years (a figure above 0 on the paper, not struck): from half-way
// between the two oldest to half-way between the two newest, an end on a
// year where its neighbour is not usable; 0.5 to 8.5 at the value 50 when
// none is.
void TrendSpan(const Fitting &fitting, float &x1, float &x2, float &value);

// The default trend line, anchored at the right end of its span with the
// fitted rate (least squares without the struck years for method 1, else
// the midpoint rate; years without a figure stay out of both), kept on the
// paper; a series that ends higher than it began never falls, and a rate of
// 0 gives the flat line from 0.5 to 8.5.
PaperLine FitTrend(const Fitting &fitting);

// The two method rates of a series, each limited to ±0.2: the midpoint over
// every year with a figure, least squares without the struck years.
struct MethodRates
{
    float midPoint = 0, leastSquares = 0;
};
MethodRates MethodRatesOf(const QVector<double> &yearly, const QVector<bool> &struck);

// The rate a projection placed anew grows at: the trend's rate, 0 for a
// falling trend, and for a trend of 20 % or more the method rate (the
// midpoint for method 0, else least squares).
float DefaultRate(const PaperLine &trend, const MethodRates &rates, int method);

// The end height of a projection from its start: mirrored for a falling
// rate, start + sign(g) x years x ln(1 + |g|), so -10 % falls as far as
// +10 % rises and the line reads back as the same rate.
float ProjectedHeight(float startY, float rate, float years = 5);

// A projection placed anew from its start value at the rate, from x 9 to
// 14. Nothing when the start has no height over the factor (not positive).
std::optional<PaperLine> PlacedProjection(float start, float factor, float rate);

// What a line placed anew starts from: the series' yearly figures (index 0
// the last fiscal year), its quarterly figures and the company's dates.
struct Figures
{
    QVector<double> yearly;
    QVector<double> quarterly;
    QDateTime fiscalYearEnd;
    QDateTime latestQEnding;
    QDateTime latestQData;
};

// The company's sales (Line::Sales) or EPS figures.
Figures FiguresOf(const ZRDCompany &company, Line line);

// The trailing four quarters a line may start from: windows of four
// quarters from the latest quarter ending (index: the quarters from
// latestQEnding to latestQData) back to the first quarter after the fiscal
// year end; the first window of four figures, none of them 0, with a
// positive sum. Nothing without one, also where a window would reach before
// index 0 or past the stored quarters.
std::optional<float> TrailingFourQuarters(const Figures &figures);

// The start of a line placed anew, as a value: the latest yearly figure
// while annual is set, else the trailing four quarters; when the quarters
// give none, the latest yearly figure, and annual is set (the base goes
// back to the year, as the graph's base flag does). 0 or below when there
// is no figure to start from.
float PlacedStart(const Figures &figures, bool &annual);

// Whether a projection is the program's rather than the user's: the one the
// graph places at the default rate (DefaultRate of the trend shown). Its
// start lies on the latest year or the trailing four quarters of the
// figures (its height over the factor to two decimals, as the graph's
// method caption judges a start), and the rate it is labelled with and the
// rate of its line both show as that default rate. A start of 2.00 on a
// latest EPS of 2.00 at the trend's 11.0 % is the program's; the same line
// at 12.0 %, or from 2.10, the user's.
bool ProgramsPlacing(const PaperLine &projection, float rate, float defaultRate, const Figures &figures,
                     float factor);

// ---------------------------------------------------------------------------
// The company's lines as the graph shows them

// What the graph fits the company's trend to: the series' yearly figures,
// the struck years of the graph record, its scale factor (the one the
// graph chooses, optimized, for a curve that has none) and the method of
// the option record (the midpoint without one).
Fitting FittingOf(const ZRDCompany &company, Line line);

// One series as the graph shows it: the stored lines where the study keeps
// them, where the graph places them otherwise.
struct Placing
{
    PaperLine trend;
    float trendRate = 0;      // the trend's rate: stored, or as its label shows the fit
    PaperLine projection;     // x 9 to 14; the stored heights unless placed anew
    bool projectionPlaced = false; // placed anew by the rule, not stored
    float rate = 0;           // the projection's rate: stored, as labelled, or 0
    float factor = 0;         // the curve's scale factor the heights are over
    std::optional<double> end; // the projected value five years on
};

// How the graph shows the company's series, its base the latest year
// (annual) or the trailing four quarters. A trend placed anew is fitted; a
// projection placed anew starts at PlacedStart and grows at DefaultRate of
// the trend shown, unless the latest yearly figure is not above the factor
// (the graph then keeps the stored line, and the placing has no rate and no
// end). Without a graph record: the stored rates, nothing placed, no end.
Placing PlacingOf(const ZRDCompany &company, Line line, bool annual = true);

// The start of the company's line as the study has it, as a value: a kept
// line's stored start (e^height × the curve's factor, computed in double
// precision and not checked, as its readers always read it); a line placed
// anew, PlacedStart of the company's figures, annual being the graph's base
// flag (readers without a graph at hand take its default, the latest year).
// Nothing without a graph record, or for a line placed anew without a
// positive figure to start from.
std::optional<double> Start(const ZRDCompany &company, Line line, bool annual = true);

// The end of the company's line as the study has it, by the same rule: a
// kept line's stored end, a line placed anew the end the graph places, five
// years on at the rate it draws from the trend (PlacingOf, from the latest
// year). Nothing without a graph record or where the graph places no line.
std::optional<double> End(const ZRDCompany &company, Line line);

// The projection's growth rate as the study has it: a kept line's stored
// rate, else the rate the graph gives the line it places anew, as its label
// shows it (0 where it places none).
float Rate(const ZRDCompany &company, Line line);

// The trend's growth rate as the study has it: the stored rate of a kept
// trend, else the rate of the trend the graph fits, as its label shows it.
float HistoricalRate(const ZRDCompany &company, Line line);

// ---------------------------------------------------------------------------
// Refitting what the program fitted

// Which of the company's stored rates the program fitted rather than the
// user set, taken before its figures change: a trend whose rate shows as
// the fit of its yearly figures, a projection whose rate shows as the rate
// the graph draws from the trend and whose start lies on the latest year or
// the trailing four quarters (to two decimals of its height, as the graph's
// method caption judges it). A line already placed anew is no one's.
class FittedLines
{
public:
    explicit FittedLines(const ZRDCompany &company);

    // Every stored rate the program fitted from figures that have changed
    // since (the series' yearly figures or the graph's struck years), and
    // that nothing set since, goes back to 0: the graph fits the line anew
    // from the new figures, and every reader with it.
    void RefitChanged(ZRDCompany &company) const;

private:
    struct Series
    {
        QVector<double> yearly;
        QVector<bool> struck;
        float trendRate = 0, rate = 0;
        bool trendFitted = false, projectionFitted = false;
    };
    Series m_series[2];
};

// ---------------------------------------------------------------------------
// The study across a change of its figures

// What a study keeps of its lines when the figures under it change: a data
// file merged into the stored company, or a company read from a file put
// in the stored one's place. Taken from the company before anything moves
// or changes, and followed on the company after: one rule for every road.
// - Every rate the program fitted from figures that changed is fitted anew
//   (FittedLines::RefitChanged). A rate the user set stays, and so does one
//   that is no longer the rate it was (set since, or another file's).
// - After a move of the last fiscal year, each projection the study keeps
//   (its rate not 0) and still draws where it drew it before starts where
//   the graph places a start, at the latest year's figure: moved whole,
//   both heights by as much as its start, while it grows at the rate it
//   was drawn at; placed at its rate from that start where the company
//   grows it at another rate now. A line placed since, one never drawn (no
//   heights) and a latest figure without a height over the curve's factor
//   (none, a loss) leave it where it is.
// - After a move of the year, the analysis' projected EPS, where it showed
//   as the end of the EPS line before, is the end of the line after.
// So no view reads the old year's line.
class StudyAcrossFigures
{
public:
    explicit StudyAcrossFigures(const ZRDCompany &before);

    // yearMoved: the company's last fiscal year is not the one it was.
    void Follow(ZRDCompany &after, bool yearMoved) const;

private:
    struct Drawn
    {
        float start = 0, end = 0, rate = 0;
    };
    FittedLines m_fitted;
    Drawn m_drawn[2];
    std::optional<double> m_epsEnd;
};

} // namespace ProjectionLines
