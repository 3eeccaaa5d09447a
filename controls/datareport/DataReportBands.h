#pragma once

// The five bands of the data report, one under the other: 1 the framed
// header (logo, title lines, name, symbol and study date), 2 the company
// profile in three columns, 3 ten years of yearly data, 4 ten quarters, 5
// the notes. The frame sets a band's left, right and top edges and whether
// it is enabled; Draw draws it on the drawing state's surface and sets its
// bottom (where the next band starts) and its outline rectangle.
//
// Measures (twips of the surface): tab = TabWidth; R = ScaleWidth - tab is
// the right limit of the content; item columns start at A = 1.1 tab, B =
// tab + 0.3 (R - tab), C = tab + 0.6 (R - tab) from the surface's left edge
// (the band's X1 only places titles and rules). A band that is not enabled
// draws in the disabled colour on screen; paper always shows the colours.

class DataReportDraw;

struct DataReportBand
{
    float X1 = 0;
    float Y1 = 0;
    float X2 = 0;
    float Y2 = 0;
    float MarkSectionX1 = 0;
    float MarkSectionY1 = 0;
    float MarkSectionX2 = 0;
    float MarkSectionY2 = 0;
    bool Enabled = true;
};

namespace DataReportBands {

// Draws band 1..5 (DataReportSection); any other number draws nothing.
void Draw(int band, DataReportBand &b, DataReportDraw &draw, bool blnClearArea = false);

void DrawHeader(DataReportBand &b, DataReportDraw &draw, bool blnClearArea = false);
void DrawProfile(DataReportBand &b, DataReportDraw &draw, bool blnClearArea = false);
void DrawYearly(DataReportBand &b, DataReportDraw &draw, bool blnClearArea = false);
void DrawQuarterly(DataReportBand &b, DataReportDraw &draw, bool blnClearArea = false);
void DrawNotes(DataReportBand &b, DataReportDraw &draw, bool blnClearArea = false);

} // namespace DataReportBands
