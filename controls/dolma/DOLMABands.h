#pragma once

// Worksheet A's two bands: the header (logo, title, the Company and
// Prepared-by lines) and the grid of 18 lettered columns by 36 quarters,
// oldest at the top, with its headings, shading, the latest quarter marked,
// a click area for every cell, the alert circles and the highlight areas
// the guided mode points at. One drawing serves screen and paper; the
// drawing state's printer flag changes a few sizes and colours.

#include "ReportBand.h"

#include <QString>

class DOLMASection0 : public ReportBand
{
public:
    void Draw(bool blnClearArea = false) override;
};

class DOLMASection1 : public ReportBand
{
public:
    void Draw(bool blnClearArea = false) override;

    // The number pattern of a grid cell (column 0 A to 17 T) in quarter row
    // q: the change columns show a true absence of change as 0.0%.
    static QString cellPattern(const ReportDrawState &draw, int column, int row);
};
