/*
 * Turns quarter positions and percentages into points of a rectangular frame by straight-line
 * scaling. The vertical conversion sits in valueY, which the clamped value and the trend line both
 * build on; an empty result from it passes through them, so a caller must be ready to draw
 * nothing. The remaining functions choose the grid values and the plotted part of a series, and
 * nothing is remembered between calls.
 */
#include "DOLMGraphGeometry.h"

#include "DOLMGraphIds.h"

#include <algorithm>
#include <cmath>

namespace dolmgraph {

double positionX(const Frame &frame, int position)
{
    return frame.left + frame.width * double(position + 1) / double(positions);
}

std::optional<double> valueY(const Frame &frame, double percent, double nMin, double nMax)
{
    const double span = nMax - nMin;
    // A zero span would divide by zero below; a negative one is let through and places values
    // upside down.
    if (!(span != 0) || !std::isfinite(span) || !std::isfinite(percent))
        return std::nullopt;
    // y grows downwards: 25 on a scale of 0 to 50 in a frame with top 100 and height 200 gives 300
    // - 0.5 x 200 = 200.
    const double y = frame.top + frame.height - (percent - nMin) / span * frame.height;
    if (!std::isfinite(y))
        return std::nullopt;
    return y;
}

std::optional<double> clampedValueY(const Frame &frame, double percent, double nMin, double nMax)
{
    auto y = valueY(frame, percent, nMin, nMax);
    if (!y)
        return std::nullopt;
    if (*y > frame.bottom())
        return frame.bottom();
    if (*y < frame.top)
        return frame.top;
    return y;
}

int gridStep(double span)
{
    return span >= 170 ? 20 : 10;
}

QVector<double> gridValues(double nMin, double nMax)
{
    QVector<double> values;
    const double span = nMax - nMin;
    if (!std::isfinite(span) || !std::isfinite(nMax))
        return values;
    const double whole = std::max(0.0, std::trunc(span));
    double step = gridStep(span);
    // 31 lines enclose 30 intervals, hence the division by one less: a span of 1000 needs 50 steps
    // of 20, ceil(50 / 30) is 2, and a step of 40 gives 26 lines.
    if (whole / step >= maxGridLines)
        step *= std::ceil(whole / step / (maxGridLines - 1));
    // A span below a step (or none) still has its top line.
    for (int n = 0; n < maxGridLines && n * step <= whole; ++n)
        values.append(nMax - n * step);
    return values;
}

std::optional<QLineF> trendSegment(const Frame &frame, double startPercent, double endPercent, double nMin,
                                   double nMax)
{
    const auto y1u = valueY(frame, startPercent, nMin, nMax);
    const auto y2u = valueY(frame, endPercent, nMin, nMax);
    if (!y1u || !y2u)
        return std::nullopt;
    // The line starts where it was fitted: at position 3, not at the frame's
    // left edge.
    double x1 = positionX(frame, 3), x2 = positionX(frame, positions - 1);
    double y1 = *y1u, y2 = *y2u;
    const double top = frame.top, bottom = frame.bottom();
    // This has to come before the clipping, which would slide both ends to the same point of that
    // edge.
    if ((y1 < top && y2 < top) || (y1 > bottom && y2 > bottom))
        return std::nullopt;
    const bool outside = y1 < top || y1 > bottom || y2 < top || y2 > bottom;
    // Past the test above, an end outside means the two heights differ; the second condition keeps
    // the division by y1 - y2 from ever meeting 0.
    if (outside && y1 != y2) {
        // x = a y + b through both unclipped ends.
        const double a = (x1 - x2) / (y1 - y2);
        const double b = (x2 * y1 - x1 * y2) / (y1 - y2);
        // a and b are fixed before either end moves, so clipping the first does not bend the line
        // for the second. With a bottom of 100, a line from (0, 50) to (100, 150) has a = 1 and b
        // = -50 and ends at (50, 100).
        auto clip = [&](double &x, double &y) {
            if (y > bottom) {
                y = bottom;
                x = a * bottom + b;
            } else if (y < top) {
                y = top;
                x = a * top + b;
            }
        };
        clip(x1, y1);
        clip(x2, y2);
    }
    if (!std::isfinite(x1) || !std::isfinite(x2) || !std::isfinite(y1) || !std::isfinite(y2))
        return std::nullopt;
    return QLineF(x1, y1, x2, y2);
}

std::pair<int, int> seriesRange(const float *values, int count)
{
    int first = -1, last = -1;
    for (int i = 0; i < count; ++i) {
        if (values[i] != 0) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // A count of 0 also ends here and gives 0 to -1, so a loop from first to last does not run.
    if (first < 0)
        return {0, count - 1};
    return {first, last};
}

} // namespace dolmgraph
