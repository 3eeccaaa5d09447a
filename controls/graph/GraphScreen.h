#pragma once

// The graph's movable objects as the screen shows them: the four user lines,
// their end markers, growth and value labels, the method captions and the
// year labels, all in plot units (y up; a label's top is its upper edge and
// it covers y from top - height to top). The widget paints this model above
// the paper; the printed page reads the same texts and positions, so paper
// shows what the screen shows.

#include <QString>

#include <array>

// A line control: two ends in plot units.
struct ScreenLine
{
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    bool visible = false;
};

// A label or marker: position, size (positive distances), caption. value is
// the number a value label shows, kept beside its text so that nothing reads
// a number back out of a caption.
struct ScreenLabel
{
    float left = 0, top = 0, width = 0, height = 0;
    QString caption;
    double value = 0;
    bool visible = false;
};

// One series' set of objects. Markers: index 0 the start of a line, 1 its end.
struct SeriesObjects
{
    ScreenLine trendLine;                   // lnUserRev / lnUserEPS
    std::array<ScreenLabel, 2> trendMarker; // lblRevMarker / lblEPSMarker
    ScreenLabel trendGrowth;                // lblRev / lblEPS
    ScreenLine projLine;                    // lnUserProjRev / lnUserProjEPS
    std::array<ScreenLabel, 2> projMarker;  // lblProjRevMarker / lblProjEPSMarker
    ScreenLabel estGrowth;                  // lblEstRev / lblEstEPS
    ScreenLabel methodCaption;              // lblCompRev / lblCompEPS
    ScreenLabel startValue;                 // lblRevMax / lblEPSMax
    ScreenLabel endValue;                   // lblProjRev / lblProjEPS
};

enum class Series { Sales, EPS };

struct GraphScreen
{
    SeriesObjects sales;
    SeriesObjects eps;
    // Year label k stands at x = k, yearly index 9 - k. The struck state is
    // the truth the fits read; the colour follows from it.
    std::array<bool, 10> yearStruck{};
    std::array<ScreenLabel, 10> yearLabels; // lblYear: captions and places
    ScreenLabel bubble;                      // lblBubble

    SeriesObjects &of(Series s) { return s == Series::Sales ? sales : eps; }
    const SeriesObjects &of(Series s) const { return s == Series::Sales ? sales : eps; }
};
