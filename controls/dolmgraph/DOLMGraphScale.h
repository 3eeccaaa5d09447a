#pragma once

// The ten scale steps of the review graphs and the fitting of a graph's
// scale to its data. A graph's scale runs from its lower bound to its upper
// bound, both in per cent; the scale bars show a bound as the id of its step
// (0 for -100 at the top of a bar, 9 for 200 at its bottom).

#include <array>
#include <optional>

namespace dolmgraph {

constexpr std::array<int, 10> scaleSteps = {-100, -50, -20, -10, 0, 10, 20, 50, 100, 200};
constexpr int scaleUpperId = 9;

// The step of an id; nothing outside 0..9.
std::optional<int> GetScaleFactorByItemID(int id);
constexpr int GetScaleFactorUpperBound() { return scaleUpperId; }
// The id whose step equals the value; 0 when none does (25 gives 0, the id
// of -100).
int GetScaleIDbyValue(double step);
// The id of the step nearest to a value (the lower one on a tie): where a
// bar shows a stored bound that is no step. 25 gives 6 (20), 35 gives 6.
int NearestScaleID(double value);
// The step enclosing a value in per cent: with blnUpper the smallest step
// at or above it (200 above 200), else the largest at or below it (-100
// below -100). 37 up gives 50, -12 down -20, 15 up 20 and down 10.
int GetScaleValue(double value, bool blnUpper);

struct ScalePair
{
    float nMin = 0;
    float nMax = 0;
};

// Fits a scale to a graph's two series (fractions, 36 values each): the
// lowest value and 0 brought down to a step, the highest value and 0 brought
// up to one, each percentage taken in single precision first (0.2 gives 20,
// 0.21 gives 50). A graph whose values never leave 0 would get 0 to 0: it
// gets 0 to 10, the next step up, so that the scale always has a span.
ScalePair FitScaleFactors(const std::array<float, 36> &quarterly, const std::array<float, 36> &moving);

// A stored scale pair is fitted to the data when it cannot show anything:
// both 0 (never set) or a top not above the bottom.
bool NeedsFitting(float storedMin, float storedMax);

// A stored scale pair as a graph takes it when a company is handed over:
// each bound brought out to a step, the bottom down and the top up (15 to
// 45 gives 10 to 50), so that what the pair showed still shows. Nothing
// (fit the scale to the data) for a pair that needs fitting or a bound that
// is no number, infinite, or beyond the steps (below -100, above 200): a
// company file cannot ask for a scale the bars cannot show.
std::optional<ScalePair> SnapStoredScale(float storedMin, float storedMax);

// A scale bar moved by the user to a step id. The upper bar's step is taken
// when it stays above the lower bound, the lower bar's when it stays below
// the upper bound; otherwise the bound keeps its value and the bar goes back
// to the bound's step.
struct BarMove
{
    bool accepted = false;
    float bound = 0; // the bound after the move
    int barId = 0;   // where the bar is to stand
};
BarMove MoveUpperBar(int newId, float currentMax, float currentMin);
BarMove MoveLowerBar(int newId, float currentMin, float currentMax);

} // namespace dolmgraph
