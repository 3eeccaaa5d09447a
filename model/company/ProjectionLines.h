#pragma once

// Whose the graph's projection lines are, and where each one starts.
//
// A projection line whose growth rate is 0 is not the study's: the graph
// places it anew from the latest figures each time it draws (a new study, a
// moved fiscal year), so the heights its record still holds (ZRDJGraph's
// sngEPSProjY1 and Y2, the ends of an earlier placing) are no judgement and
// nobody reads them as one. A rate once chosen, on the graph or by the
// analysis, keeps the line.
//
// Start is the one rule for where a line starts, for the graph as it places
// a line and for every reader of the study's current EPS or sales (the
// analysis, the comparison, the preferred procedure, the review reports,
// the value object). A line placed anew starts where the graph places it,
// so that a reader agrees with the graph before the graph has been shown
// again (after a new fiscal year its record still holds the old year's
// placing) as well as after (the graph stores the start it placed).

#include "ZRDCompany.h"

#include <QDateTime>
#include <QVector>

#include <optional>

namespace ProjectionLines {

enum class Line { Sales, EPS };

// The stored line is the study's: its growth rate is not 0.
bool Kept(const ZRDCompany &company, Line line);

// The stored EPS projection line (its start the study's current EPS, its
// end the projected EPS) is the study's.
inline bool EPSLineKept(const ZRDCompany &company)
{
    return Kept(company, Line::EPS);
}

// Neither line is the study's: the graph opens with the computer's
// projection of both.
inline bool BothPlacedAnew(const ZRDCompany &company)
{
    return !Kept(company, Line::EPS) && !Kept(company, Line::Sales);
}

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

// The start of the company's line as the study has it, as a value: a kept
// line's stored start (e^height × the curve's factor, computed in double
// precision and not checked, as its readers always read it); a line placed
// anew, PlacedStart of the company's figures, annual being the graph's base
// flag (readers without a graph at hand take its default, the latest year).
// Nothing without a graph record, or for a line placed anew without a
// positive figure to start from.
std::optional<double> Start(const ZRDCompany &company, Line line, bool annual = true);

// The end of the company's line as the study has it: a kept line's stored
// end, as a value like Start's. A line placed anew has none: its end is a
// judgement the study has not made (the graph makes one as it draws, from
// its trend line, and stores it with a rate).
std::optional<double> End(const ZRDCompany &company, Line line);

} // namespace ProjectionLines
