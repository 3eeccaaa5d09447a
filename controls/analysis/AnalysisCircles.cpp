/*
 * Keeps one ring, with colour and pen width, per item number and draws those rings over a page
 * already laid out. DrawItemCircles decides from the module's data which items may show a ring and
 * whether it is greyed, then hands each to drawObjectCircle. That method looks up the colour in
 * the shared circles list, takes the rectangle from the page's click area, trims it to the value
 * and draws. The click areas must therefore be placed before rings are drawn.
 */
#include "AnalysisModule.h"
#include "AnalysisStrings.h"
#include "SafeDivide.h"
#include "TwipsSurface.h"
#include "mdlKDFMiscPage.h"

#include <cmath>

using AnalysisStrings::Text;

void AnalysisCircles::AddCircle(int enumObject, qint32 lngColor, float sngWidth)
{
    // Updating in place keeps each item number unique in the list, which the lookups by number
    // rely on.
    for (Entry &e : m_entries) {
        if (e.enumObject == enumObject) {
            e.lngColor = lngColor;
            e.sngWidth = sngWidth;
            return;
        }
    }
    m_entries.append({enumObject, lngColor, sngWidth});
}

void AnalysisCircles::RemoveCircle(int enumObject)
{
    m_entries.removeIf([enumObject](const Entry &e) { return e.enumObject == enumObject; });
}

// On false, lngColor keeps the caller's value, so the result must be tested before the colour is
// used.
bool AnalysisCircles::GetCircle(int enumObject, qint32 &lngColor) const
{
    for (const Entry &e : m_entries) {
        if (e.enumObject == enumObject) {
            lngColor = e.lngColor;
            return true;
        }
    }
    return false;
}

namespace {

// Items the page never rings: headings, labels and the page itself.
bool refused(int item)
{
    // DrawItemCircles walks whole number ranges, so this list filters out the gaps: of 13 to 23 it
    // drops 13, 14, 17, 18 and 21.
    static const int items[] = {0,  1,  2,  3,  4,  11, 13, 14, 17, 18, 21, 25, 28, 31, 32,
                                33, 37, 45, 59, 61, 63, 64, 66, 68, 75};
    return std::find(std::begin(items), std::end(items), item) != std::end(items);
}

} // namespace

float AnalysisModule::circleLabelWidth(int enumObject, TwipsSurface &surface) const
{
    // Runs of items map to runs of text numbers, so item 36 measures Text(203). The result is in
    // the surface's units; an item without a case, such as 40, gets 0 and is shifted by the gap
    // alone.
    QString label;
    switch (enumObject) {
    case 34: case 35: case 36: label = Text(201 + enumObject - 34); break;
    case 38: case 39: label = Text(151 + enumObject - 38); break;
    case 41: case 42: case 43: case 44: label = Text(153 + enumObject - 41); break;
    case 46: case 47: label = Text(141 + enumObject - 46); break;
    case 48: label = Text(143) + QString(7, u' '); break;
    case 50: label = Text(130); break;
    case 51: case 53: case 55: label = QString(5, u' '); break;
    case 52: label = Text(159); break;
    case 54: label = Text(200); break;
    case 56: label = Text(144); break;
    case 57: label = Text(148); break;
    case 58: label = Text(150) + QString(3, u' '); break;
    case 60: label = Text(136) + QString(3, u' '); break;
    case 65: label = Text(204) + QStringLiteral("X 100 ="); break;
    case 67: label = Text(207) + QStringLiteral(" ="); break;
    default: return 0;
    }
    return float(surface.TextWidth(label));
}

void AnalysisModule::drawObjectCircle(bool printing, int enumObject, int areaItem, bool greyed,
                                      TwipsSurface &surface)
{
    qint32 color = 0;
    if (refused(enumObject) || !circles.GetCircle(enumObject, color))
        return;
    ClickArea *area = page.clickArea(areaItem);
    if (!area)
        return; // an item the drawing did not place gets no ring
    float left = area->objUpperLeft()->X, top = area->objUpperLeft()->Y;
    float width = std::abs(area->objLowerRight()->X - left), height = std::abs(area->objLowerRight()->Y - top);
    const float gap = 0.1f;
    const float L = circleLabelWidth(enumObject, surface);
    const auto valueWidth = [&] {
        return float(surface.TextWidth(area->vntValue().toString() + QString(5, u' ')));
    };
    switch (enumObject) {
    case 24:
        // The ring takes the lowest fifth of the area: a height of 500 becomes 100, starting 400
        // down.
        height = float(mdlKDFMisc::SafeDivide(height, 5));
        top += 4 * height;
        break;
    case 29:
        // Left must move before width shrinks, since both use the full width: 1000 wide gives a
        // ring starting at 700 and 300 wide.
        left += 0.7f * width;
        width *= 0.3f;
        break;
    case 30:
        if (data.blnPart3Extras) {
            left += 0.33f * width;
            width *= 0.25f;
        } else {
            left += 0.72f * width;
            width *= 0.28f;
        }
        break;
    case 34: case 35: case 36: case 38: case 39: case 40: case 41: case 42: case 43:
    case 50: case 51: case 52: case 53: case 54: case 55: case 56: case 57: case 58:
        // Cuts the label off the left: with width 1000 and L 300, the ring starts 300.1 in and is
        // 699.85 wide.
        width = width - L - 1.5f * gap;
        left += L + gap;
        break;
    case 44:
        width = width - L - 1.5f * gap + 0.1f;
        left += L + gap;
        top -= 20;
        height += 100;
        break;
    // Left stays put here, so the label's width comes off the right end.
    case 46: case 47: case 48: width = width - L - 1.5f * gap; break;
    case 60:
    case 65:
    case 67: {
        // Round the value where the line printed it: the guess from the
        // label's width lands beside it once the figures are wider.
        width = valueWidth() + (enumObject == 60 ? 0.1f : 0.0f);
        // Centres the ring on the printed span: 1000 to 1400 with width 300 starts at 1050.
        // Without a recorded span, the label's width gives the estimate.
        if (const auto value = page.formulaValue(enumObject))
            left = (value->first + value->second) / 2 - width / 2;
        else
            left = enumObject == 60 ? 3 * left + L : left + L;
        // Height is reduced first and top then moves by half the new height: for items 65 and 67,
        // 400 becomes 200, starting 100 down.
        height = enumObject == 60 ? height / 2 + 50 : height / 2;
        top += height / 2;
        break;
    }
    case 69: case 70: case 71:
        left += (printing ? 0.88f : 0.84f) * width;
        width *= 0.14f;
        break;
    case 76: case 77: case 78: case 79: case 80:
        // The five items share one area, a fifth each: at height 500, item 78 starts 200 down.
        height = float(mdlKDFMisc::SafeDivide(height, 5));
        top += float(enumObject - 76) * height;
        break;
    default: break;
    }
    qint32 lineColor = greyed ? 0x808080 : color;
    float lineWidth = 2;
    for (const AnalysisCircles::Entry &e : circles.entries()) {
        if (e.enumObject == enumObject)
            lineWidth = e.sngWidth;
    }
    // Printing uses width 3 whatever width is stored.
    mdlKDFMisc::DrawCircleAround(left, top, width, height, lineColor, printing ? 3.0f : lineWidth, 0, false, 0,
                                 0.6f, surface);
}

void AnalysisModule::DrawItemCircles(bool printing, TwipsSurface &surface)
{
    if (!data.blnShowCircles || circles.entries().isEmpty())
        return;
    const int d = data.enumGraySection;
    // -1 greys nothing; otherwise the sections after d are greyed, so 3 leaves 0 to 3 in colour.
    const auto greyedBelow = [d](int section) { return d != -1 && d < section; };
    // The colour is looked up under item but the rectangle under areaItem, which falls back to
    // item when negative.
    const auto ring = [&](int item, int section, bool visit, int areaItem = -1) {
        if (visit)
            drawObjectCircle(printing, item, areaItem < 0 ? item : areaItem, greyedBelow(section), surface);
    };
    ring(5, 0, data.sngAvg5YrPTI != 0);
    ring(7, 0, !data.strTrendPTI.isEmpty());
    ring(6, 1, data.sngAvg5YrROE != 0);
    ring(8, 1, !data.strTrendROE.isEmpty());
    ring(9, 2, data.blnDebt2Equity && data.sngAvg5YrDbtEq != 0);
    ring(10, 2, data.blnDebt2Equity && !data.strTrendDbtEq.isEmpty());
    ring(12, 3, data.sngCurrentPrice > 0);
    // The emptiness test must come first, as it guards the read of element 0.
    ring(24, 3, !data.vntDiv.isEmpty() && data.vntDiv[0] > 0);
    for (int i = 76; i <= 80; ++i)
        ring(i, 3, true, zrdPart3EPS);
    for (int i = 13; i <= 23; ++i)
        ring(i, 6, true);
    for (int i = 25; i <= 31; ++i)
        ring(i, 6, true);
    ring(34, 7, data.sngJudAvgHighPE != 0);
    ring(35, 7, data.sngProjEPS > 0);
    ring(36, 7, data.sngSelHighPrice > 0);
    for (int i = 38; i <= 44; ++i)
        ring(i, 8, true);
    for (int i = 46; i <= 58; ++i)
        ring(i, 9, true);
    ring(60, 10, true);
    for (int i = 63; i <= 71; ++i)
        ring(i, 11, true);
}
