#pragma once

// The bands of the review graph page, drawn on the screen paper or the
// printer through the control's drawing state:
// - the header: an outlined box with the logo cell, the page title, and the
//   company and preparer fields, each underlined;
// - a graph panel: 36 quarter columns ending at the fiscal year's closing
//   quarter with heavier year lines and eight "mm/YY" labels, the percentage
//   scale with its grid and labels, the quarterly and the moving
//   four-quarter changes, the growth line, the trend line and the title,
//   with a hit area for the plot, every point and the growth line, and the
//   alert circles.

#include "DOLMGraphData.h"
#include "ReportBand.h"

#include <QString>

class TwipsSurface;

namespace dolmgraph {

// Colour ids of the graphs beyond the report's own (1 to 8).
enum GraphColorIds : int {
    idPlotQuarterly = 9,
    idPlotMoving4Quarters = 10,
    idGridColor = 11,
    idGrowthRateColor = 12,
    idTrendColor = 13,
};

// The colour of an id: 1 to 8 as every report has them (the title colour,
// 2, is the data colour here); 9 blue, 10 red, 12 green and 13 black while
// the band is enabled or printed, else the disabled colour; 11, the grid,
// follows the band alone: black on paper and the inactive-border colour on
// screen when enabled, the disabled colour when not, on paper too.
qint32 GetColor(const ReportDrawState &draw, int idColor, bool blnEnabled);

class DOLMGraphHeader : public ReportBand
{
public:
    QString strName;
    QString strPreparedBy;
    void Draw(bool blnClearArea = false) override;
};

class DOLMGraphSection : public ReportBand
{
public:
    GraphData data;
    bool PlotTrendLine = false;
    int graph() const { return data.sectionId - 1; } // 1 to 4

    void Draw(bool blnClearArea = false) override;

private:
    // The horizontal grid lines of the scale, or (labels) their values left
    // of the frame.
    void DrawScaleGrid(TwipsSurface &s, bool labels);
    // One series with its hit areas and circles (no grid).
    void PlotQuarterSeries(TwipsSurface &s, const Series &series, int first, int last, int idSeriesColor,
                           int baseItemId, int printerWidth);
};

} // namespace dolmgraph
