#pragma once

// The header band of the review worksheets: the logo in the left fifth,
// the worksheet's title beside it, and two labelled lines under the title,
// the company (item 1) and the preparer (item 2), each value in the data
// colour on an underline that ends where the next label starts. The
// worksheets differ only in what their look says.

#include "ReportBand.h"

#include <QString>

struct ReportHeaderLook
{
    QString titleFallback;        // text 3 when the string table has none
    double screenLogoTop = 0.1;   // of the header's height, on screen
    double screenLogoWidth = 0.75; // of the logo's room, on screen
    double companyLineEnd = 0.7;  // of the band's right edge
    bool blanksBeforeValue = true; // the value's two blanks lead (else trail)
    // The highlight runs over the surface's whole width (to 0.99 of it)
    // rather than from the band's left to its right edge.
    bool highlightWholeWidth = false;
};

class ReportHeaderBand : public ReportBand
{
public:
    explicit ReportHeaderBand(ReportHeaderLook look)
        : m_look(std::move(look))
    {
    }

    void Draw(bool blnClearArea = false) override;

private:
    ReportHeaderLook m_look;
};
