#pragma once

// Worksheet B's two bands: the header (logo, title, the Company and
// Prepared-by lines) and the yearly grid of 13 lettered columns with its
// headings, shading, click areas, alert circles and highlight areas. One
// drawing serves screen and paper.

#include "ReportBand.h"

class DOLMBSection0 : public ReportBand
{
public:
    void Draw(bool blnClearArea = false) override;
};

class DOLMBSection1 : public ReportBand
{
public:
    void Draw(bool blnClearArea = false) override;
};
