#pragma once

// What the guide report's four sections share while they draw: the report
// skeleton's drawing state with the report's settings (click areas and alert
// circles for items 1 to 671, the section mark), the report's model, and the
// four sections, each a band of the skeleton: the header, the price-earnings
// zones (section 1), the price zones (section 2) and the cumulative earnings
// with the ratio at each monthly meeting (section 3). The control stacks
// them: each band's top is the bottom of the band above, as the band left it.
//
// Positions are twips of the surface (the screen paper or the page); pen
// widths device pixels.

#include "FYNReportModel.h"
#include "ReportBand.h"
#include "ReportDrawState.h"

// The paper's colour.
namespace fynreport {
inline constexpr qint32 PaperWhite = 0xFFFFFF;
}

class FYNReportDraw
{
public:
    explicit FYNReportDraw(fynreport::FYNReportModel &model);

    // The skeleton's settings for the report's items.
    static ReportDrawSettings settings();

    ReportDrawState state;
    fynreport::FYNReportModel &model;

    TwipsSurface *surface() const { return state.surface; }
    // The value of an item as its click area keeps it: a number, a date, a
    // text, or empty when the user cleared it.
    ReportValue valueOf(int id) const;
};

class FYNReportBand : public ReportBand
{
public:
    FYNReportDraw *report = nullptr;
};

class FYNReportSection0 : public FYNReportBand
{
public:
    void Draw(bool blnClearArea = false) override;
};

class FYNReportSection1 : public FYNReportBand
{
public:
    void Draw(bool blnClearArea = false) override;
};

class FYNReportSection2 : public FYNReportBand
{
public:
    void Draw(bool blnClearArea = false) override;
};

class FYNReportSection3 : public FYNReportBand
{
public:
    void Draw(bool blnClearArea = false) override;
    // The smallest size the screen title shrinks to when it does not fit.
    static constexpr double MinTitleSize = 4;
};
