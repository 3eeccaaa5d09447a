/*
 * Puts percentages on the ten ascending steps by walking the table from one end. Fitting a scale
 * to data and snapping a stored one both go through GetScaleValue, downwards for the bottom and
 * upwards for the top, so a range inside the steps is widened and not cut. The bar moves work the
 * other way, from a step id to a bound, and test it against the opposite bound. Results are handed
 * back by value and no state is kept.
 */
#include "DOLMGraphScale.h"

#include "DOLMGraphIds.h"

#include <algorithm>
#include <cmath>

namespace dolmgraph {

std::optional<int> GetScaleFactorByItemID(int id)
{
    if (id < 0 || id > scaleUpperId)
        return std::nullopt;
    return scaleSteps[size_t(id)];
}

int GetScaleIDbyValue(double step)
{
    // A miss looks the same as a match with -100, so this suits only values known to be steps.
    int found = 0;
    for (int id = 0; id <= scaleUpperId; ++id) {
        if (double(scaleSteps[size_t(id)]) == step)
            found = id;
    }
    return found;
}

int NearestScaleID(double value)
{
    if (!std::isfinite(value))
        return 0;
    int best = 0;
    for (int id = 1; id <= scaleUpperId; ++id) {
        // Strictly less, so a tie stays with the id reached first: 15 is 5 away from both 10 and
        // 20 and gives id 5.
        if (std::fabs(scaleSteps[size_t(id)] - value) < std::fabs(scaleSteps[size_t(best)] - value))
            best = id;
    }
    return best;
}

int GetScaleValue(double value, bool blnUpper)
{
    if (blnUpper) {
        int result = scaleSteps.back();
        // For 37 the walk takes 200, 100 and 50 and stops at 20, leaving 50. A value above 200
        // stops it at once, and the starting result stands.
        for (int id = scaleUpperId; id >= 0 && value <= scaleSteps[size_t(id)]; --id)
            result = scaleSteps[size_t(id)];
        return result;
    }
    int result = scaleSteps.front();
    for (int id = 0; id <= scaleUpperId && value >= scaleSteps[size_t(id)]; ++id)
        result = scaleSteps[size_t(id)];
    return result;
}

ScalePair FitScaleFactors(const std::array<float, 36> &quarterly, const std::array<float, 36> &moving)
{
    // Starting both at 0 keeps the zero line on the scale: values from 0.12 to 0.37 give 0 to 50,
    // not 10 to 50.
    float low = 0, high = 0;
    for (size_t a = 0; a < quarterly.size(); ++a) {
        for (float v : {quarterly[a], moving[a]}) {
            if (!std::isfinite(v))
                continue;
            if (v < low)
                low = v;
            if (v > high)
                high = v;
        }
    }
    // The percentages are singles before they are compared with the steps,
    // so that a change of exactly 0.2 lands on 20 and not just above it.
    const float highPercent = high * 100.0f;
    const float lowPercent = low * 100.0f;
    ScalePair pair;
    pair.nMax = float(GetScaleValue(highPercent, true));
    pair.nMin = float(GetScaleValue(lowPercent, false));
    if (!(pair.nMax > pair.nMin)) {
        // Only 0 to 0 gets here (the fit never gives a top below 0 or a
        // bottom above it).
        const int id = GetScaleIDbyValue(pair.nMin);
        pair.nMax = float(scaleSteps[size_t(std::min(id + 1, scaleUpperId))]);
    }
    return pair;
}

bool NeedsFitting(float storedMin, float storedMax)
{
    // The negated comparison also holds when a bound is not a number, so such a pair is fitted
    // too.
    return (storedMin == 0 && storedMax == 0) || !(storedMax > storedMin);
}

std::optional<ScalePair> SnapStoredScale(float storedMin, float storedMax)
{
    const auto onScale = [](float v) { return std::isfinite(v) && v >= scaleSteps.front() && v <= scaleSteps.back(); };
    // The range is tested before snapping because GetScaleValue would quietly turn 500 into 200.
    if (!onScale(storedMin) || !onScale(storedMax) || NeedsFitting(storedMin, storedMax))
        return std::nullopt;
    const ScalePair pair{float(GetScaleValue(storedMin, false)), float(GetScaleValue(storedMax, true))};
    if (NeedsFitting(pair.nMin, pair.nMax))
        return std::nullopt;
    return pair;
}

BarMove MoveUpperBar(int newId, float currentMax, float currentMin)
{
    BarMove move;
    const auto step = GetScaleFactorByItemID(newId);
    // Equality is refused, as it would leave a scale without a span: on 0 to 50, id 4 (0) is
    // turned down and the bar returns to id 7.
    if (step && float(*step) > currentMin) {
        move.accepted = true;
        move.bound = float(*step);
        move.barId = newId;
    } else {
        move.bound = currentMax;
        move.barId = NearestScaleID(currentMax);
    }
    return move;
}

BarMove MoveLowerBar(int newId, float currentMin, float currentMax)
{
    BarMove move;
    const auto step = GetScaleFactorByItemID(newId);
    // An id outside the table has no step and is refused like a bound on the wrong side.
    if (step && float(*step) < currentMax) {
        move.accepted = true;
        move.bound = float(*step);
        move.barId = newId;
    } else {
        move.bound = currentMin;
        move.barId = NearestScaleID(currentMin);
    }
    return move;
}

} // namespace dolmgraph
