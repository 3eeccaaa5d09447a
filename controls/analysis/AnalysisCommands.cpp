/*
 * Turns a numbered command on the current item of the analysis page into a change of the study's
 * data, followed by a recompute. ExecuteItemCommand picks the action by tag and hands over to the
 * choose, enter and reset methods, which write to data and then call redrawFrom. For the stored
 * averages and the selected high price, 0 means not set: a method clears the value, and the
 * compute functions fill in the computed one. A command that returns false has left the data as it
 * was.
 */
#include "AnalysisLoad.h"
#include "AnalysisMath.h"
#include "AnalysisModule.h"
#include "AnalysisStrings.h"
#include "SafeDivide.h"

#include <cmath>

using AnalysisStrings::Text;
using mdlKDFMisc::SafeDivide;

namespace {

QVector<double> toVector(const std::array<float, 5> &values)
{
    return QVector<double>(values.begin(), values.end());
}

// An index outside the list gives 0, so a command on a list that is still empty does not read past
// its end. The callers pass that 0 on as an average, where it means not set.
double listEntry(const QVector<double> &list, int index)
{
    return index >= 0 && index < list.size() ? list[index] : 0.0;
}

} // namespace

AnalysisModule::AnalysisModule()
{
    item.setObjLocalizer([](int id) { return Text(id); });
}

// Callers change data first and then name the section to redraw from. Without a redraw callback
// the section has no effect: the whole page is recomputed at once, and averages cleared to 0 are
// filled again on return.
void AnalysisModule::redrawFrom(int section)
{
    if (redraw)
        redraw(section);
    else
        mdlAnalysis::ComputeAnalysisPage(data, page.results());
}

// The text ids do not follow the order of the tags, hence the table. A tag outside 2 to 5 gives a
// null string, which empties the word it is assigned to.
QString AnalysisModule::TrendWordText(int intTag)
{
    switch (intTag) {
    case 2: return Text(223);
    case 3: return Text(222);
    case 4: return Text(173);
    case 5: return Text(221);
    default: return QString();
    }
}

// Moves the word of one trend item on to the one NextTrendWord gives. For another item the words
// stay, but the page is still redrawn.
void AnalysisModule::CycleTrendWord(int enumObject)
{
    QString *word = enumObject == zrdPart2TrendA   ? &data.strTrendPTI
                    : enumObject == zrdPart2TrendB ? &data.strTrendROE
                    : enumObject == zrdPart2TrendC ? &data.strTrendDbtEq
                                                   : nullptr;
    if (word)
        *word = mdlAnalysis::NextTrendWord(*word);
    redrawFrom(2);
}

// Stores the buy-below and sell-above prices for the study's year, taken from the selected high
// and low price. It reads the prices as they stand, so when one was just cleared to 0 the
// recompute has to come first.
void AnalysisModule::guideUpdate()
{
    // The guide lists are sized for at least five years. An offset outside 0 to 4 has no row here,
    // and a negative one would index before the start of the lists.
    const int row = data.intFYNYearOffset;
    if (row < 0 || row >= 5)
        return;
    const float high = data.sngSelHighPrice, low = data.sngSelLowPrice;
    // The part of the range is a third or a quarter, as in ComputeZones. With a high of 90 and a
    // low of 30, thirds give buy 50 and sell 70, quarters give buy 45 and sell 75.
    const float k = data.enumZoneOption == 0 ? 1.0f / 3.0f : 0.25f;
    float buy = 0, sell = 0;
    // If either price is missing, both guides are stored as 0 and replace an earlier pair.
    if (high > 0 && low > 0) {
        buy = low + k * (high - low);
        sell = high - k * (high - low);
    }
    if (data.vntFYNBuyBelow.size() < 5)
        data.vntFYNBuyBelow.resize(5);
    if (data.vntFYNSellAbove.size() < 5)
        data.vntFYNSellAbove.resize(5);
    data.vntFYNBuyBelow[row] = buy;
    data.vntFYNSellAbove[row] = sell;
}

// Derives a yearly growth rate over five years from the current to the projected EPS. From 2 to 4
// the ratio is 2, and 2^0.2 - 1 is about 0.149.
void AnalysisModule::growthUpdate(float projected, float current)
{
    // Only earnings growing from a profit to a profit give a rate. Without
    // current earnings, from a loss, or to a loss or nothing, the ratio says
    // nothing about growth (its root would read as -100 % or a sign the
    // other way round): the growth the study had stays, and so do the ratios
    // and yields that follow from it.
    if (!(current > 0) || !(projected > 0))
        return;
    const double ratio = SafeDivide(projected, current, true, 0.0);
    if (ratio > 0 && std::isfinite(ratio))
        data.sngEstEPSGrowth = float(std::pow(ratio, 0.2) - 1);
}

// Averages the years anew with the present method and strike marks, whereas the stored average may
// be one the user entered. The dialogs get this as their reset value.
float AnalysisModule::freshAverage(const QVector<double> &values, const QVector<bool> &struck) const
{
    return mdlAnalysisMath::AverageOfYears(values, struck, data.enumAverageMethod == 1, 4, false);
}

// Asks for one number through the oneValue callback. The result is written only when true is
// returned, so callers test the return value before they read it. They also compare it with the
// stored value themselves, since a changed answer can still equal that one.
bool AnalysisModule::askOneValue(int captionId, float shown, float reset, bool currency, const QString &format,
                                 bool allowNegative, float &result)
{
    if (!dialogs.oneValue)
        return false;
    OneValueRequest request;
    request.caption = Text(captionId);
    request.value = shown;
    request.reset = reset;
    request.prefix = currency ? data.strCurSymbol : QString();
    request.format = format;
    request.allowNegative = allowNegative;
    const OneValueAnswer answer = dialogs.oneValue(request);
    // Cancel and an untouched OK change nothing, whatever value the dialog
    // opened with.
    if (!answer.changed || !std::isfinite(answer.value))
        return false;
    result = answer.value;
    return true;
}

// Runs a command on the item in item.enumObject. Ranges of tags stand for consecutive choices, and
// the tag less a base number gives the index, so tags and list entries must keep the same order.
// True means that redrawFrom was called.
bool AnalysisModule::ExecuteItemCommand(int intTag, float sngX, float sngY)
{
    const int current = item.enumObject;
    // A command that comes without a position, both coordinates being 0, skips the greyed test.
    if ((sngX > 0 || sngY > 0) && IsItemGreyed(current, sngX, sngY))
        return false;
    switch (intTag) {
    case 2:
    case 3:
    case 4:
    case 5: {
        QString *word = current == zrdPart2TrendA   ? &data.strTrendPTI
                        : current == zrdPart2TrendB ? &data.strTrendROE
                        : current == zrdPart2TrendC ? &data.strTrendDbtEq
                                                    : nullptr;
        if (word)
            *word = TrendWordText(intTag);
        redrawFrom(2);
        return true;
    }
    case 6: return resetToDefault(current);
    case 7:
        data.blnDebt2Equity = !data.blnDebt2Equity;
        redrawFrom(0);
        return true;
    case 8:
    case 9: {
        const int method = intTag - 8;
        if (data.enumAverageMethod == method)
            return false;
        data.enumAverageMethod = method;
        // These values were made with the old method. The compute functions keep whatever is not
        // 0, so without this clearing the new method would not reach the averages in use or the
        // selected high price.
        data.sngAvgLowPE = data.sngAvgHighPE = data.sngAvgLowPr = data.sngAvgPayout = 0;
        data.sngSelHighPrice = data.sngJudAvgLowPE = data.sngJudAvgHighPE = data.sngJudAvgLowPr = 0;
        redrawFrom(0);
        return true;
    }
    case 10:
        data.blnPart3Extras = !data.blnPart3Extras;
        redrawFrom(0);
        return true;
    case 11: return enterValue(current);
    case 12:
    case 13: {
        const int zone = intTag - 12;
        if (data.enumZoneOption == zone)
            return false;
        data.enumZoneOption = zone;
        // The recompute can still fill the high price or move the low price, so the guides are
        // taken from the prices it leaves.
        redrawFrom(6);
        guideUpdate();
        return true;
    }
    // These tags are entries 0 to 6 of the low price list; tags 36 and 54 reach entries 7 and 8.
    case 14: case 15: case 16: case 17: case 18: case 19: case 20:
        return chooseLowPrice(intTag - 14);
    case 21:
        redrawFrom(6);
        return true;
    case 22:
        data.blnShowHighlight = !data.blnShowHighlight;
        redrawFrom(0);
        return true;
    case 23:
    case 24:
    case 25:
        if (data.enumEPSType == intTag - 23)
            return false;
        data.enumEPSType = intTag - 23;
        redrawFrom(0);
        return true;
    // The lead runs from 1 to 8 quarters. Tag 29 gives 4, which ProjectedEPS counts as one year.
    case 26: case 27: case 28: case 29: case 30: case 31: case 32: case 33:
        data.intLeadPeriod = intTag - 25;
        redrawFrom(3);
        return true;
    case 34:
        data.blnFraction = !data.blnFraction;
        redrawFrom(0);
        return true;
    case 36: return chooseLowPrice(7);
    case 41: case 42: case 43: case 44: case 45: case 46: case 47:
        return chooseHighPE(float(listEntry(data.vntHighPEList, intTag - 41)));
    // Both PE lists end in the same two means, and these tags serve both. Tag 48 is entry 7 of the
    // high list on zrdPart4A1 but entry 4 of the low list on zrdPart4Ba1.
    case 48:
    case 49:
        if (current == zrdPart4A1)
            return chooseHighPE(float(listEntry(data.vntHighPEList, intTag - 41)));
        if (current == zrdPart4Ba1)
            return chooseLowPE(float(listEntry(data.vntLowPEList, intTag - 44)));
        return false;
    case 50: case 51: case 52: case 53:
        return chooseLowPE(float(listEntry(data.vntLowPEList, intTag - 50)));
    case 54: return chooseLowPrice(8);
    case 55: return enterAveragePEs(current);
    default: return false;
    }
}

// Stores an average high PE and clears what follows from it. The recompute then sets
// sngJudAvgHighPE from the new average and the selected high price from the new forecast; left
// uncleared, both would keep their old values. A value of 0 brings the computed average back.
bool AnalysisModule::chooseHighPE(float value)
{
    if (data.sngAvgHighPE == value)
        return false;
    data.sngAvgHighPE = value;
    data.sngJudAvgHighPE = 0;
    data.sngSelHighPrice = 0;
    redrawFrom(3);
    return true;
}

// Works like chooseHighPE, except that ComputePart4Low does not fill a selected low price of 0.
// The low price is therefore unset until one is chosen again.
bool AnalysisModule::chooseLowPE(float value)
{
    if (data.sngAvgLowPE == value)
        return false;
    data.sngAvgLowPE = value;
    data.sngJudAvgLowPE = 0;
    data.sngSelLowPrice = 0;
    redrawFrom(3);
    return true;
}

bool AnalysisModule::chooseLowPrice(int index)
{
    if (index < 0 || index >= data.vntLowPriceList.size())
        return false; // not computed yet: nothing to choose
    // ComputePart4Low later finds the chosen entry by an exact comparison with the same float
    // cast, which lets the price move along with its candidate.
    data.sngSelLowPrice = float(data.vntLowPriceList[index]);
    guideUpdate();
    redrawFrom(6);
    return true;
}

// Puts one item back on its computed value. The cases that store 0 rely on the recompute to fill
// it. The two EPS items and the selected low price are copied here, because the compute functions
// do not fill them from 0.
bool AnalysisModule::resetToDefault(int enumObject)
{
    const AnalysisResults &r = page.results();
    switch (enumObject) {
    case zrdPart2TrendA: data.strTrendPTI.clear(); redrawFrom(2); return true;
    case zrdPart2TrendB: data.strTrendROE.clear(); redrawFrom(2); return true;
    case zrdPart2TrendC: data.strTrendDbtEq.clear(); redrawFrom(2); return true;
    case zrdPart3PrLoAvg:
        // The exact comparison works because ComputePart3 copies the computed average unchanged
        // when it fills an unset one.
        if (data.sngAvgLowPr == r.sngCalcAvgLowPrice)
            return false;
        data.sngAvgLowPr = data.sngJudAvgLowPr = 0;
        redrawFrom(3);
        return true;
    case zrdPart3PEHiAvg:
        if (data.sngAvgHighPE == r.sngCalcAvgHighPE)
            return false;
        data.sngAvgHighPE = data.sngSelHighPrice = data.sngJudAvgHighPE = 0;
        redrawFrom(3);
        return true;
    case zrdPart3PELoAvg:
        if (data.sngAvgLowPE == r.sngCalcAvgLowPE)
            return false;
        data.sngAvgLowPE = data.sngSelLowPrice = data.sngJudAvgLowPE = 0;
        redrawFrom(3);
        return true;
    case zrdPart3PayoutAvg:
        if (data.sngAvgPayout == r.sngCalcAvgPayout)
            return false;
        data.sngAvgPayout = 0;
        redrawFrom(3);
        return true;
    case zrdPart4A1:
        // The average PE itself stays. sngJudAvgHighPE falls back to it, and the forecast price
        // follows.
        data.sngSelHighPrice = data.sngJudAvgHighPE = 0;
        redrawFrom(6);
        return true;
    case zrdPart4A2: {
        data.sngSelHighPrice = 0;
        data.sngProjEPS = r.sngCalcProjEPS;
        growthUpdate(r.sngCalcProjEPS, data.sngCurrentEPS);
        redrawFrom(6);
        return true;
    }
    case zrdPart4A3:
        // The recompute turns this 0 into the forecast price. Taken before it, the guides would be
        // stored as 0.
        data.sngSelHighPrice = 0;
        redrawFrom(6);
        guideUpdate();
        return true;
    case zrdPart4Ba1:
        data.sngJudAvgLowPE = 0;
        redrawFrom(6);
        guideUpdate();
        return true;
    case zrdPart4Ba2:
        data.sngCurrentEPS = r.sngLatestYearEPS;
        growthUpdate(r.sngCalcProjEPS, data.sngCurrentEPS);
        redrawFrom(6);
        return true;
    case zrdPart4Bb: data.sngJudAvgLowPr = 0; redrawFrom(6); return true;
    case zrdPart4Bc: data.sngRecentLow = 0; redrawFrom(6); return true;
    case zrdPart4Be:
        // The default is the first candidate, current EPS times sngJudAvgLowPE. Before the first
        // computation there is none.
        if (data.vntLowPriceList.isEmpty())
            return false;
        data.sngSelLowPrice = float(data.vntLowPriceList[0]);
        redrawFrom(6);
        return true;
    default: return false;
    }
}

// Asks for a new value of one item, stores it and clears or updates what depends on it. An answer
// of 0 for an average is stored too, but the recompute then replaces it with the computed average.
bool AnalysisModule::enterValue(int enumObject)
{
    const AnalysisResults &r = page.results();
    const QString price = QStringLiteral("##0.00");
    const QString ratio = QStringLiteral("##0.0");
    float v = 0;
    // Each dialog opens on the value in use; a value is stored when the user
    // confirmed a new one and it differs from the value in use, also when it
    // equals the computed one.
    switch (enumObject) {
    case zrdPart3PrLoAvg: {
        const float shown = data.sngAvgLowPr > 0 ? data.sngAvgLowPr : r.sngCalcAvgLowPrice;
        if (!askOneValue(211, shown, freshAverage(data.vntLowPrice, data.vntExcPrice), true, price, false, v)
            || v == data.sngAvgLowPr)
            return false;
        data.sngAvgLowPr = v;
        data.sngJudAvgLowPr = 0;
        redrawFrom(3);
        return true;
    }
    case zrdPart3PEHiAvg: {
        const float shown = data.sngAvgHighPE > 0 ? data.sngAvgHighPE : r.sngCalcAvgHighPE;
        if (!askOneValue(212, shown, freshAverage(toVector(r.sngHighPE), data.vntExcHiPE), false, ratio, false, v)
            || v == data.sngAvgHighPE)
            return false;
        data.sngAvgHighPE = v;
        data.sngJudAvgHighPE = data.sngSelHighPrice = 0;
        redrawFrom(3);
        return true;
    }
    case zrdPart3PELoAvg: {
        const float shown = data.sngAvgLowPE > 0 ? data.sngAvgLowPE : r.sngCalcAvgLowPE;
        if (!askOneValue(213, shown, freshAverage(toVector(r.sngLowPE), data.vntExcLoPE), false, ratio, false, v)
            || v == data.sngAvgLowPE)
            return false;
        data.sngAvgLowPE = v;
        data.sngJudAvgLowPE = data.sngSelLowPrice = 0;
        redrawFrom(3);
        return true;
    }
    case zrdPart3PayoutAvg: {
        // Shown and typed as a percentage, kept as a fraction.
        const float shown = data.sngAvgPayout > 0 ? data.sngAvgPayout : r.sngCalcAvgPayout;
        if (!askOneValue(214, shown, freshAverage(toVector(r.sngPayout), data.vntExcPayout), false,
                         QStringLiteral("##0.0%"), false, v))
            return false;
        // An answer of 35 is stored as 0.35. The comparison waits for this division, because v and
        // the stored payout are on different scales.
        const float fraction = float(SafeDivide(v, 100.0));
        if (fraction == data.sngAvgPayout)
            return false;
        data.sngAvgPayout = fraction;
        redrawFrom(3);
        return true;
    }
    case zrdPart4A2:
        if (!askOneValue(215, data.sngProjEPS, r.sngCalcProjEPS, true, price, true, v) || v == data.sngProjEPS)
            return false;
        data.sngProjEPS = v;
        data.sngSelHighPrice = 0;
        growthUpdate(v, data.sngCurrentEPS);
        redrawFrom(6);
        // Entries 3 to 5 of the high PE list are multiples of the growth, which growthUpdate may
        // just have changed, and ComputeAnalysisPage does not rebuild that list.
        mdlAnalysis::ComputePEHistory(data);
        return true;
    case zrdPart4A3:
        if (!askOneValue(216, data.sngSelHighPrice, r.sngCalcHighPrice, true, price, false, v)
            || v == data.sngSelHighPrice)
            return false;
        data.sngSelHighPrice = v;
        guideUpdate();
        redrawFrom(6);
        return true;
    case zrdPart4Ba2:
        if (!askOneValue(217, data.sngCurrentEPS, r.sngLatestYearEPS, true, price, true, v)
            || v == data.sngCurrentEPS)
            return false;
        data.sngCurrentEPS = v;
        // The growth follows the projected EPS in use, as entering one does.
        growthUpdate(data.sngProjEPS, v);
        redrawFrom(6);
        return true;
    case zrdPart4Bb:
        if (!askOneValue(211, data.sngJudAvgLowPr, r.sngCalcAvgLowPrice, true, price, false, v)
            || v == data.sngJudAvgLowPr)
            return false;
        data.sngJudAvgLowPr = v;
        redrawFrom(6);
        return true;
    case zrdPart4Bc:
        if (!askOneValue(224, data.sngRecentLow, r.sngCalcRecentLow, true, price, false, v)
            || v == data.sngRecentLow)
            return false;
        data.sngRecentLow = v;
        redrawFrom(6);
        return true;
    case zrdPart4Be:
        // The low price is a choice among several candidates, so the reset value is simply the
        // price in use.
        if (!askOneValue(219, data.sngSelLowPrice, data.sngSelLowPrice, true, price, false, v)
            || v == data.sngSelLowPrice)
            return false;
        data.sngSelLowPrice = v;
        guideUpdate();
        redrawFrom(6);
        return true;
    default: return false;
    }
}

// Asks for both average PEs at once. The two sides are stored independently, so a new high PE
// alone leaves the low PE and the selected low price untouched. One redraw serves both.
bool AnalysisModule::enterAveragePEs(int enumObject)
{
    if ((enumObject != zrdPart4A1 && enumObject != zrdPart4Ba1) || !dialogs.twoValue)
        return false;
    const AnalysisResults &r = page.results();
    TwoValueRequest request;
    request.caption = QStringLiteral("Avg. High and Low PE");
    request.high = data.sngAvgHighPE > 0 ? data.sngAvgHighPE : r.sngCalcAvgHighPE;
    request.highReset = freshAverage(toVector(r.sngHighPE), data.vntExcHiPE);
    request.low = data.sngAvgLowPE > 0 ? data.sngAvgLowPE : r.sngCalcAvgLowPE;
    request.lowReset = freshAverage(toVector(r.sngLowPE), data.vntExcLoPE);
    request.format = QStringLiteral("##0.0");
    request.item = enumObject;
    const TwoValueAnswer answer = dialogs.twoValue(request);
    if (!answer.changed)
        return false;
    bool stored = false;
    // The opening value may be the computed average rather than a stored one. Comparing with it as
    // well keeps an untouched side from being stored as a choice.
    if (std::isfinite(answer.high) && answer.high != request.high && answer.high != data.sngAvgHighPE) {
        data.sngAvgHighPE = answer.high;
        data.sngJudAvgHighPE = data.sngSelHighPrice = 0;
        stored = true;
    }
    if (std::isfinite(answer.low) && answer.low != request.low && answer.low != data.sngAvgLowPE) {
        data.sngAvgLowPE = answer.low;
        data.sngJudAvgLowPE = data.sngSelLowPrice = 0;
        stored = true;
    }
    if (stored)
        redrawFrom(3);
    return stored;
}

// Searches the candidates of the last computation, so after a change of data the page has to be
// recomputed first.
float AnalysisModule::sngLowPriceSearch(bool blnLow) const
{
    return mdlAnalysisMath::LowPriceSearchValue(page.results().sngLowPriceCandidates, blnLow);
}
