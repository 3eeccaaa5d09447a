#pragma once

// What the guide chart's three sections share while they draw: the report
// skeleton's drawing state with the chart's settings (its click areas and
// alert circles for items 1 to 381, the ellipse a little wider than the
// item, the red section mark), the chart's model (items, axis tops, display
// switches), the plot colours of the chart's lines and zones, and the three
// sections themselves, each a band of the skeleton.
//
// Positions are twips of the surface (the screen paper, or a page scaled to
// 11520 by 14400 twips); pen widths device pixels.

#include "FYNGraphModel.h"
#include "ReportBand.h"
#include "ReportDrawState.h"

// The paper's colour.
namespace fyngraph {
inline constexpr qint32 PaperWhite = 0xFFFFFF;
}

class FYNGraphDraw
{
public:
    explicit FYNGraphDraw(fyngraph::FYNGraphModel &model);

    // The skeleton's settings for the chart's items.
    static ReportDrawSettings settings();

    ReportDrawState state;
    fyngraph::FYNGraphModel &model;
    int UserMode = 0;

    // The skeleton's colours for ids 1 to 8 and the chart's plot colours:
    // 9 price blue, 10 P/E red, 11 price zone light cyan, 12 P/E zone light
    // red, 13 relative value green, the disabled colour on screen for a
    // disabled section.
    qint32 GetColor(int idColor, bool blnEnabled) const;
    TwipsSurface *surface() const { return state.surface; }
};

// A band of the chart: the skeleton's band with the chart's drawing state.
// direction is the scale step the price and relative value sections pass to
// their axes (0 everywhere the chart draws).
class FYNGraphBand : public ReportBand
{
public:
    FYNGraphDraw *chart = nullptr;
    int direction = 0;
};

// The header: company, title and the legend of the two lines.
class FYNGraphSection0 : public FYNGraphBand
{
public:
    void Draw(bool blnClearArea = false) override;
};

// Sixty months of prices and price-earnings ratios against the guide's
// zones.
class FYNGraphSection1 : public FYNGraphBand
{
public:
    void Draw(bool blnClearArea = false) override;

    // The grid rectangle of the latest draw.
    double chartLeft = 0, chartTop = 0, chartWidth = 0, chartHeight = 0;
    // The x of a moment m months before the chart's right edge, and the y of
    // value v on an axis from 0 to top.
    double xAt(double m) const { return chartLeft + chartWidth - chartWidth * m / 60; }
    double yAt(double v, double top) const { return chartTop + chartHeight - chartHeight * v / top; }

private:
    void drawGrid(TwipsSurface &s, double textHeight);
    void drawZones(TwipsSurface &s, bool price);
    void plotLine(TwipsSurface &s, bool price, const fyngraph::AxisFit &fit);
};

// Sixty months of relative value.
class FYNGraphSection2 : public FYNGraphBand
{
public:
    void Draw(bool blnClearArea = false) override;

    double chartLeft = 0, chartTop = 0, chartWidth = 0, chartHeight = 0;
};
