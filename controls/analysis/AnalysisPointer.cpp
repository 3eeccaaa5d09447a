/*
 * Turns a point on the analysis page into an item, a pointer shape and, on a click, a changed
 * strike. Tracking tests click areas in id order and stores the hit in the module's current item,
 * then greying and the strike cells decide the shape. Clicking goes from cell to row and year,
 * flips a flag in the study data, clears results saved for that row and redraws. Both paths share
 * one numbering of 35 strike cells, seven rows of five.
 */
#include "AnalysisModule.h"

#include "VB.h"

namespace {

struct AreaBox
{
    float top = 0;
    float bottom = 0;
    float height() const { return bottom - top; }
};

} // namespace

static AreaBox areaBox(AnalysisPage &page, int item)
{
    // A missing area counts as a rectangle at 0 with height 0.
    ClickArea *a = page.clickArea(item);
    if (!a)
        return {};
    return {a->objUpperLeft()->Y, a->objLowerRight()->Y};
}

// Section -1 greys nothing. Listed items go by the section that opens them: in section 2
// zrdPart3PrLo is grey (2 < 3) and zrdPart2TrendB is not. Other ids are judged by y against a
// boundary, with the page grey below it.
bool AnalysisModule::IsItemGreyed(int enumObject, float, float sngY)
{
    const int d = data.enumGraySection;
    if (d == -1)
        return false;
    const AreaBox strike = areaBox(page, zrdPart2Strike);
    // The strike area holds three rows with the debt row and two without: an area from 100 to 160
    // has rows 20 or 30 high.
    const float rowHeight = strike.height() / (data.blnDebt2Equity ? 3.0f : 2.0f);
    switch (enumObject) {
    case zrdPart2Strike:
        if (sngY < strike.top + rowHeight)
            return false;
        if (sngY < strike.top + 2 * rowHeight)
            return d == 0;
        if (sngY < strike.top + 3 * rowHeight)
            return d == 0 || d == 1;
        return false;
    case zrdPart2TrendA: return false;
    case zrdPart2TrendB: return d < 1;
    case zrdPart2TrendC: return data.blnDebt2Equity && d < 2;
    case zrdPart3PrLo:
    case zrdPart3PEHi:
    case zrdPart3PELo:
    case zrdPart3Payout: return d < 3;
    case zrdPart3PrLoAvg:
    case zrdPart3PEHiAvg:
    case zrdPart3PELoAvg:
    case zrdPart3PayoutAvg:
    case zrdPart3Projected: return d < 6;
    case zrdPart4A1:
    case zrdPart4A2:
    case zrdPart4A3: return d < 7;
    case zrdPart4Ba1:
    case zrdPart4Ba2:
    case zrdPart4Bb:
    case zrdPart4Bc:
    case zrdPart4Be: return d < 8;
    case zrdPart4Cm: return d < 9;
    default: break;
    }
    // For items not listed above, the last open row or table sets the boundary. Section 1, with
    // three rows in an area from 100 to 160, gives 100 + 2 * 20 = 140; y 140 itself is still open.
    float boundary = 0;
    switch (d) {
    case 0:
    case 1:
    case 2: boundary = strike.top + float(d + 1) * rowHeight; break;
    // The first and the later sections of the Part 3 table end where the
    // table's rows end.
    case 3:
    case 4:
    case 5: boundary = areaBox(page, zrdPart3PrLo).bottom; break;
    case 6: boundary = areaBox(page, zrdPart3PEHiAvg).bottom; break;
    case 7: {
        const AreaBox a1 = areaBox(page, zrdPart4A1);
        boundary = a1.top + 2 * a1.height();
        break;
    }
    case 8: boundary = areaBox(page, zrdPart4Be).bottom; break;
    case 9: boundary = areaBox(page, zrdPart4Cm).bottom; break;
    case 10: boundary = areaBox(page, zrdPart4Da).bottom; break;
    default: boundary = areaBox(page, zrdPart5Cc).bottom; break;
    }
    return sngY > boundary;
}

// The item is stored before greying is tested, so a greyed item is still named in item while its
// pointer stays the default.
PointerShape AnalysisModule::TrackPointer(float sngX, float sngY)
{
    item.enumObject = zrdKDFAnalysis;
    item.objLocation = {sngX, sngY};
    int found = -1;
    for (int i = 0; i <= zrdPart3EPSe; ++i) {
        ClickArea *a = page.clickArea(i);
        if (a && a->blnOnObject(sngX, sngY)) {
            found = i;
            break;
        }
    }
    // The bottoms are tried down the page, so the first one below the point decides. A missing
    // area has bottom 0 and is passed over for a y of 0 or more.
    if (found < 0) {
        // Off every item: the part whose band holds the point.
        if (sngY < areaBox(page, zrdPart3).bottom)
            item.enumObject = zrdPart2;
        else if (sngY < areaBox(page, zrdPart4).bottom)
            item.enumObject = zrdPart3;
        else if (sngY < areaBox(page, zrdPart5).bottom)
            item.enumObject = zrdPart4;
        else
            item.enumObject = zrdPart5;
        return PointerShape::Default;
    }
    item.enumObject = found;
    if (IsItemGreyed(found, sngX, sngY))
        return PointerShape::Default;
    switch (found) {
    case zrdPart2Strike:
    case zrdPart3PrLo:
    case zrdPart3PEHi:
    case zrdPart3PELo:
    case zrdPart3Payout:
        // IsStrikeCellEmpty answers false off the cells, so without the entry test the gaps
        // between cells would show the strike pointer.
        return StrikeEntryAt(sngX, sngY) >= 0 && !IsStrikeCellEmpty(sngX, sngY) ? PointerShape::Strike
                                                                                : PointerShape::Default;
    case zrdPart3EPS: {
        const AreaBox a = areaBox(page, zrdPart3EPS);
        // Five equal bands stand for the EPS rows. With top 200 and height 100, y 250 gives row 2,
        // and y 300 gives 5, clamped to 4. A height of 0 takes row 0 rather than dividing by it.
        const float band = a.height() / 5;
        int row = band > 0 ? int((sngY - a.top) / band) : 0;
        row = std::clamp(row, 0, 4);
        item.enumObject = zrdpart3epsa + row;
        return PointerShape::Default;
    }
    case zrdPart2TrendA: case zrdPart2TrendB: case zrdPart2TrendC:
    case zrdPart3PrLoAvg: case zrdPart3PEHiAvg: case zrdPart3PELoAvg: case zrdPart3PayoutAvg:
    case zrdPart4A1: case zrdPart4A2: case zrdPart4A3:
    case zrdPart4Ba1: case zrdPart4Ba2: case zrdPart4Bb: case zrdPart4Bc: case zrdPart4Be:
        return PointerShape::Change;
    case zrdPart4Cm: return data.enumUserMode == 1 ? PointerShape::Options : PointerShape::Default;
    case zrdPart2HeaderC: return data.blnDebt2Equity ? PointerShape::Options : PointerShape::Default;
    case zrdPart3Projected: return data.blnPart3Extras ? PointerShape::Options : PointerShape::Default;
    default: return PointerShape::Default;
    }
}

int AnalysisModule::StrikeEntryAt(float sngX, float sngY) const
{
    for (int n = 0; n < 35; ++n) {
        if (page.strike(n).blnOnObject(sngX, sngY))
            return n;
    }
    return -1;
}

// The result points into the module's own data, so writing through it changes the study. Entry 6
// is row 1, year 3; entry 16 is row 3, year 1. An entry out of range gives null and leaves
// yearIndex untouched.
QVector<bool> *AnalysisModule::StrikeFlags(int entry, int *yearIndex)
{
    // Part 2 cells run oldest to latest, so entry n of a row is year 4 - n;
    // the Part 3 rows are the years themselves. The year never depends on
    // how long a stored flag array is.
    QVector<bool> *flags[7] = {&data.vntExcPTI,  &data.vntExcROE,  &data.vntExcDbt2Eq, &data.vntExcPrice,
                               &data.vntExcHiPE, &data.vntExcLoPE, &data.vntExcPayout};
    if (entry < 0 || entry >= 35)
        return nullptr;
    const int group = entry / 5, n = entry % 5;
    if (yearIndex)
        *yearIndex = group < 3 ? 4 - n : n;
    return flags[group];
}

// In Part 2 a negative figure can be struck, and only 0 or a missing year is empty. Part 3 cells
// need a figure above 0; the negated tests make NaN empty too.
bool AnalysisModule::IsStrikeCellEmpty(float sngX, float sngY) const
{
    const int n = StrikeEntryAt(sngX, sngY);
    if (n < 0)
        return false;
    const AnalysisResults &r = page.results();
    const int group = n / 5, k = n % 5;
    switch (group) {
    case 0:
    case 1:
    case 2: return r.part2[size_t(group)].latestFive.value(4 - k, 0.0) == 0;
    case 3: return !(vb::at(data.vntLowPrice, k, 0.0) > 0);
    case 4: return !(r.sngHighPE[size_t(k)] > 0);
    case 5: return !(r.sngLowPE[size_t(k)] > 0);
    default: return !(r.sngPayout[size_t(k)] > 0);
    }
}

bool AnalysisModule::ClickStrike(float sngX, float sngY)
{
    const int n = StrikeEntryAt(sngX, sngY);
    if (n < 0 || IsStrikeCellEmpty(sngX, sngY))
        return false;
    const int d = data.enumGraySection;
    const int group = n / 5;
    // These conditions must agree with the greying of the same rows in IsItemGreyed, or a click
    // would work where the page shows grey. Section -1 opens the Part 3 rows as well.
    const bool enabled = group == 0   ? true
                         : group == 1 ? d != 0
                         : group == 2 ? data.blnDebt2Equity && d != 0 && d != 1
                                      : d != 0 && d != 1 && d != 2;
    if (!enabled)
        return false;
    int year = 0;
    QVector<bool> *flags = StrikeFlags(n, &year);
    // A short stored array grows: a missing year is a year not struck.
    if (flags->size() <= year)
        flags->resize(5);
    (*flags)[year] = !(*flags)[year];
    // Results saved for the struck row are dropped before the redraw. Cell 22 is in row 4, so the
    // average and judged high P/E and the selected high price all go to 0.
    switch (group) {
    case 0: data.strTrendPTI.clear(); break;
    case 1: data.strTrendROE.clear(); break;
    case 2: data.strTrendDbtEq.clear(); break;
    case 3: data.sngAvgLowPr = data.sngJudAvgLowPr = 0; break;
    case 4: data.sngAvgHighPE = data.sngJudAvgHighPE = data.sngSelHighPrice = 0; break;
    case 5: data.sngAvgLowPE = data.sngJudAvgLowPE = data.sngSelLowPrice = 0; break;
    default: data.sngAvgPayout = 0; break;
    }
    redrawFrom(group < 3 ? 2 : 3);
    return true;
}

// Filling keeps each array's length, so an empty one stays empty. Debt strikes are left alone
// while that row is off. Unlike ClickStrike, this neither clears saved trends nor redraws.
void AnalysisModule::ResetPart2Strikes()
{
    data.vntExcPTI.fill(false);
    data.vntExcROE.fill(false);
    if (data.blnDebt2Equity)
        data.vntExcDbt2Eq.fill(false);
}

void AnalysisModule::ResetPart3Strikes()
{
    // Each array is cleared over its own length, so a short one does not
    // stop the others half way.
    for (QVector<bool> *flags : {&data.vntExcPrice, &data.vntExcHiPE, &data.vntExcLoPE, &data.vntExcPayout})
        flags->fill(false);
}
