#pragma once

// Where the parts of a graph panel go, in the twips of its frame: the
// quarter columns, the percentage scale and its grid lines, and the trend
// line clipped to the frame. Nothing here draws; every coordinate handed
// out is finite.

#include <QLineF>
#include <QVector>

#include <optional>

namespace dolmgraph {

struct Frame
{
    double left = 0, top = 0, width = 0, height = 0;
    double bottom() const { return top + height; }
    double right() const { return left + width; }
};

// The x of quarter position p (0 oldest .. 35 newest): grid line p + 1, so
// the end quarter sits on the right edge and no point on the left one.
double positionX(const Frame &frame, int position);

// The y of a value in per cent on a scale from nMin to nMax: the top of the
// scale on the frame's top edge, its bottom on the bottom edge. Nothing for
// a scale without a span (its values cannot be placed) or a value that is
// not a number.
std::optional<double> valueY(const Frame &frame, double percent, double nMin, double nMax);
// The same, held inside the frame (a value beyond the scale sits on its edge).
std::optional<double> clampedValueY(const Frame &frame, double percent, double nMin, double nMax);

// The grid step of a scale: 20 for a span of 170 or more, else 10.
int gridStep(double span);
// At most this many horizontal grid lines, whatever the scale: the scale
// steps give at most 16.
constexpr int maxGridLines = 31;
// The scale values that get a horizontal grid line and a label, from the top
// down: nMax, nMax - step, ... while the distance from the top stays within
// the span taken as a whole number (50 to -20: 50, 40, ..., -20; 200 to -50:
// 200, 180, ..., -40). Only the top line for a scale without a span. A span
// that would need more than maxGridLines lines gets a step of a whole
// multiple of the usual one, so that the grid stays a grid (-1e9 to 1e9:
// 30 lines, 66,666,680 apart).
QVector<double> gridValues(double nMin, double nMax);

// The trend line from its value at position 3 to its value at position 35,
// clipped to the frame: an end beyond the top or bottom edge slides along
// the line to that edge. Nothing when both ends lie beyond the same edge, or
// when the scale has no span.
std::optional<QLineF> trendSegment(const Frame &frame, double startPercent, double endPercent, double nMin,
                                   double nMax);

// The first and last position whose value is not 0 (the whole range when
// every value is 0): the part of a series that is plotted.
std::pair<int, int> seriesRange(const float *values, int count);

} // namespace dolmgraph
