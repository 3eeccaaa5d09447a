/*
 * Turns a company into the numbers the guide chart draws, and keeps the chart's axis tops, display
 * switches and alerts. setCompany clones the company and load() fills one array indexed by item
 * id, in an order where later figures are computed from earlier ones: guide ratios, averages,
 * quarters, prices, P/E, relative value. The fit functions read that array and write the chosen
 * top and floor into m_scales, where ApplyScaleCommand moves them and company() picks them up for
 * the copy it returns. A fit has to come before a scale command, because the command uses the
 * floor the fit left.
 */
#include "FYNGraphModel.h"

#include "GuideRules.h"
#include "SafeDivide.h"
#include "VB.h"
#include "ZRDCloneCompany.h"
#include "mdlKDFMisc.h"

#include <cmath>

namespace fyngraph {

using GuideRules::MonthEndAfter;
using GuideRules::MonthsBetween;
using GuideRules::QuartersBetween;

// ---------------------------------------------------------------------------
// The 1-2-5 table

const QVector<int> &ScaleFactorTable()
{
    // Must stay in ascending order without gaps in the pattern: the searches below stop at the
    // first match, and one step on a scale is one index here.
    static const QVector<int> table = {1,    2,    5,     10,    20,    50,     100,    200,    500,    1000,
                                       2000, 5000, 10000, 20000, 50000, 100000, 200000, 500000, 1000000};
    return table;
}

namespace {

// Highest tops of the P/E and relative value axes. The price axis has none and passes 0 for its
// cap.
constexpr double PECap = 1000;
constexpr double RVCap = 20;
// Starting value of the search for the smallest positive figure. It equals the table's last
// factor, so a series without one gets a floor of 1,000,000.
constexpr double NoPositive = 1000000;

// The next 1-2-5 number at or above a value beyond the table.
double beyondTable(double value)
{
    double decade = 1000000;
    while (decade < 1e30) {
        for (double step : {1.0, 2.0, 5.0}) {
            if (step * decade >= value)
                return step * decade;
        }
        decade *= 10;
    }
    return value;
}

// The factor just above the smallest positive value p, at most 1,000,000;
// 1 when even the first factor lies above p.
int priceFloor(double p)
{
    const QVector<int> &t = ScaleFactorTable();
    for (int k = int(t.size()) - 2; k >= 0; --k) {
        if (t[k] <= p)
            return t[k + 1];
    }
    return 1;
}

// The relative value chart's floor: as above, but 1,000,000 when no factor
// lies at or below p (values below 1, or none at all).
int rvFloor(double p)
{
    const QVector<int> &t = ScaleFactorTable();
    for (int k = int(t.size()) - 2; k >= 0; --k) {
        if (t[k] <= p)
            return t[k + 1];
    }
    return int(NoPositive);
}

// The largest value above 0 among items first..last; 0 when none.
double maxPositive(const FYNGraphModel &m, int first, int last)
{
    double best = 0;
    for (int id = first; id <= last; ++id)
        best = std::max(best, m.value(id));
    return best;
}

// The scan of one price or P/E series: its run of values, its smallest
// positive value's floor, and whether it holds anything to fit.
AxisFit scanSeries(const FYNGraphModel &m, double zoneMax, int first, int last)
{
    AxisFit fit;
    double minimum = 0, maximum = 0, p = NoPositive;
    bool seen = false;
    for (int id = first; id <= last; ++id) {
        const double v = m.value(id);
        if (v == 0)
            continue;
        if (!seen) {
            minimum = maximum = v;
            fit.first = id;
            seen = true;
        }
        minimum = std::min(minimum, v);
        maximum = std::max(maximum, v);
        fit.last = id;
        if (v > 0 && v < p)
            p = v;
    }
    // The zones join only now: they can raise the axis but have no part in the floor or the run. A
    // series without figures but with a zone still counts as something to fit.
    maximum = std::max(maximum, zoneMax);
    fit.anyValue = minimum > 0 || maximum > 0;
    // No figure found, so the whole block is given as the run.
    if (!fit.first) {
        fit.first = first;
        fit.last = last;
    }
    fit.floor = priceFloor(p);
    return fit;
}

// The stored top through the fitting rule; the floor and the fitted top
// are written back into the caller's fit.
void chooseTop(AxisFit &fit, double storedTop, double maximum, int direction, double cap)
{
    double top = storedTop;
    if (cap > 0 && top > cap)
        top = cap;
    if (fit.anyValue) {
        // With direction 0 GetScaleValue always has an answer, so the 0 in value_or is not reached
        // from here.
        if (top == 0)
            top = GetScaleValue(maximum, fit.floor, 0).value_or(0);
        else if (top < fit.floor)
            top = GetNextScaleFactor(top, fit.floor, direction);
    }
    // The cap holds at once: what is drawn is what is stored.
    if (cap > 0 && top > cap)
        top = cap;
    fit.top = top;
}

// Finds the maximum again because scanSeries does not return its own. It starts from zoneMax, so
// the axis also covers the zones.
double maximumOf(const FYNGraphModel &m, int first, int last, double zoneMax)
{
    double maximum = zoneMax;
    for (int id = first; id <= last; ++id)
        maximum = std::max(maximum, m.value(id));
    return maximum;
}

} // namespace

// With a floor of 20, a value of 50 goes up to 100 and down to 20, where a further step down
// stays. A value between factors is first taken up to the next one: 43 gives 50 for direction 0,
// 100 for up and 20 for down. An empty result means there is no factor above.
std::optional<double> GetScaleValue(double value, double floor, int direction)
{
    const QVector<int> &t = ScaleFactorTable();
    if (direction < 0 && value == floor)
        return floor;
    int i = 0;
    while (i < t.size() && t[i] < value)
        ++i;
    if (i == t.size()) {
        // Above the table: a fit still covers the value; down goes to the
        // table's last factor; up has nowhere to go.
        if (direction == 0)
            return beyondTable(value);
        if (direction < 0)
            return double(t.last());
        return std::nullopt;
    }
    // At or below the first factor a step down stays at 1, so the top cannot become 0, which would
    // ask for a new fit.
    if (direction < 0)
        return double(t[i > 0 ? i - 1 : 0]);
    if (direction == 0)
        return double(t[i]);
    if (i + 1 >= t.size())
        return std::nullopt;
    return double(t[i + 1]);
}

// Moves only a factor that is exactly in the table. 2.4 is looked up as 2, fails the comparison
// and comes back unchanged. direction is added to the index, so its size is the number of steps,
// and maxFactor limits upward moves only.
double GetNextScaleFactor(double factor, double maxFactor, int direction)
{
    const QVector<int> &t = ScaleFactorTable();
    const int index = int(t.indexOf(int(std::lround(factor))));
    if (index < 0 || double(t[index]) != factor || direction == 0)
        return factor;
    if (direction > 0) {
        if (factor >= maxFactor || index + direction >= t.size())
            return factor;
        return t[index + direction];
    }
    return index + direction >= 0 ? double(t[index + direction]) : factor;
}

// Only the sell-above zone counts for the maximum. The trailing 0 means no cap.
AxisFit FitPriceAxis(const FYNGraphModel &model, double storedTop, int direction)
{
    const double zoneMax = maxPositive(model, cloPart1j0, cloPart1j4);
    AxisFit fit = scanSeries(model, zoneMax, cloPart1c0, cloPart1c71);
    chooseTop(fit, storedTop, maximumOf(model, cloPart1c0, cloPart1c71, zoneMax), direction, 0);
    return fit;
}

// Works as the price axis does, with the 1h items as the zone and the cap of 1000: a maximum of
// 1300 would fit 2000 and is cut to 1000.
AxisFit FitPEAxis(const FYNGraphModel &model, double storedTop, int direction)
{
    const double zoneMax = maxPositive(model, cloPart1h0, cloPart1H4);
    AxisFit fit = scanSeries(model, zoneMax, cloPart1d0, cloPart1d71);
    chooseTop(fit, storedTop, maximumOf(model, cloPart1d0, cloPart1d71, zoneMax), direction, PECap);
    return fit;
}

// Has its own scan because smallest and largest include the zeros here and there are no zones to
// cover. Its floor comes from rvFloor. A largest value of 1.3 with no stored top gives a top of 2.
AxisFit FitRVAxis(const FYNGraphModel &model, double storedTop, int direction)
{
    AxisFit fit;
    double smallest = model.value(cloPart2a0), largest = smallest, p = NoPositive;
    for (int id = cloPart2a0; id <= cloPart2a71; ++id) {
        const double v = model.value(id);
        smallest = std::min(smallest, v);
        largest = std::max(largest, v);
        if (v != 0) {
            if (!fit.first)
                fit.first = id;
            fit.last = id;
        }
        if (v > 0 && v < p)
            p = v;
    }
    if (!fit.first) {
        fit.first = cloPart2a0;
        fit.last = cloPart2a71;
    }
    fit.floor = rvFloor(p);
    fit.anyValue = largest > 0 || smallest > 0;
    double top = storedTop > RVCap ? RVCap : storedTop;
    if (fit.anyValue) {
        if (top == 0)
            top = GetScaleValue(largest, fit.floor, 0).value_or(0);
        else if (top < fit.floor)
            top = GetNextScaleFactor(std::round(top), fit.floor, direction);
    }
    fit.top = top > RVCap ? RVCap : top;
    return fit;
}

// ---------------------------------------------------------------------------
// Load

FYNGraphModel::FYNGraphModel()
    : m_company(std::make_shared<ZRDCompany>())
    , m_numbers(ItemCount, 0.0)
    , m_alertCodes(ItemCount, 0)
{
}

// Works on a clone, so the caller's company stays as it is. A null company gives an empty chart
// but still counts as a company, so setDisplayPlot writes into it.
void FYNGraphModel::setCompany(const ZRDCompanyPtr &company)
{
    m_company = company ? ZRDCloneCompany().CloneZRDCompany(*company) : std::make_shared<ZRDCompany>();
    m_hasCompany = true;
    load();
}

// The axis tops live in m_scales while the chart is in use and are written only into the copy
// returned here. A company without a guide gets a new one to hold them.
ZRDCompanyPtr FYNGraphModel::company() const
{
    ZRDCompanyPtr copy = ZRDCloneCompany().CloneZRDCompany(*m_company);
    if (!copy->vntJFYN)
        copy->vntJFYN = std::make_shared<ZRDJFYN>();
    copy->vntJFYN->sngPEScaleFactor = float(m_scales.pe);
    copy->vntJFYN->sngPriceZoneScaleFactor = float(m_scales.price);
    copy->vntJFYN->sngRVScaleFactor = float(m_scales.rv);
    return copy;
}

void FYNGraphModel::load()
{
    // Both arrays are emptied first, so figures and alert codes of the former company cannot
    // remain in items this company does not fill.
    const ZRDCompany &c = *m_company;
    m_numbers.fill(0.0);
    m_alertCodes.fill(0);
    m_title = c.strName;
    // Trimmed so that a company with a symbol but no name gives "(ABC)" without the leading blank.
    if (!c.strSymbol.isEmpty())
        m_title = (c.strName + QStringLiteral(" (") + c.strSymbol + QStringLiteral(")")).trimmed();
    m_latestQEnding = c.datLatestQEnding;
    m_numbers[cloPart0d] = c.intLastFY;
    const ZRDJFYN guide = c.vntJFYN ? *c.vntJFYN : ZRDJFYN();
    // A whole new set of scales, floors included. The three tops come from the guide, and the
    // floors wait for the next fit.
    m_scales = Scales();
    m_scales.pe = guide.sngPEScaleFactor;
    m_scales.price = guide.sngPriceZoneScaleFactor;
    m_scales.rv = guide.sngRVScaleFactor;

    // The company's yearly ratio history.
    const QVector<double> high = GuideRules::YearlyRatios(c.vntYHigh, c.vntYEPS);
    const QVector<double> low = GuideRules::YearlyRatios(c.vntYLow, c.vntYEPS);
    for (int i = 0; i < 10; ++i) {
        m_numbers[cloHighPE + i] = high[i];
        m_numbers[cloLowPE + i] = low[i];
    }
    const int highYears = GuideRules::YearsWithData(high);
    const int lowYears = GuideRules::YearsWithData(low);
    m_numbers[cloHighYrsData] = highYears;
    m_numbers[cloLowYrsData] = lowYears;

    // The guide, newest guide year in the highest id; an empty ratio is
    // taken from the history of the five years before its year.
    m_years = GuideRules::GuideYears(c.intLatestFYNFY, c.intLastFY, c.datLastFY);
    for (int g = 0; g < 5; ++g) {
        m_numbers[clopart1e4 - g] = vb::at(guide.vntHiPE, g);
        m_numbers[cloPart1f4 - g] = vb::at(guide.vntLowPE, g);
        m_numbers[cloPart1i4 - g] = vb::at(guide.vntBuyBelow, g);
        m_numbers[cloPart1j4 - g] = vb::at(guide.vntSellAbove, g);
        // The history's ratio goes only into the chart's numbers. The company's guide keeps its
        // empty entry, so company() does not return a computed ratio as if it had been entered.
        if (m_numbers[clopart1e4 - g] == 0)
            m_numbers[clopart1e4 - g] =
                GuideRules::DefaultGuideRatio(high, highYears, m_years.historyBefore(g), c.vntYEPS);
        if (m_numbers[cloPart1f4 - g] == 0)
            m_numbers[cloPart1f4 - g] =
                GuideRules::DefaultGuideRatio(low, lowYears, m_years.historyBefore(g), c.vntYEPS);
    }
    // Has to stand after the ratios above and before the relative values below, which divide by
    // these averages.
    RecalcGuideAverages();

    // The window: the quarters up to the fiscal-year end after the latest
    // data, the months up to the close of the next quarter.
    const GuideRules::GuideWindow window = GuideRules::WindowAfter(c.datLatestQData, c.datLastFY);
    m_windowEnd = window.end;
    // Without a valid end there is no window: quarters and prices stay 0, and the ratios below are
    // computed from those zeros.
    if (window.end.isValid()) {
        // The extra 1 sets the quarters one behind the window's end: the newest quarter item
        // closes three months before the last month item, so a month is measured by earnings of a
        // quarter that has already closed.
        const int q0 = QuartersBetween(window.end, c.datLatestQData) + 1;
        for (int k = 0; k < 24; ++k)
            m_numbers[cloPart1k23 - k] = vb::at(c.vntQEPS, q0 + k, 0.0);
        // Sum of a quarter and the three before it, so it starts at 3. With 0.50, 0.51, 0.52 and
        // 0.53 it is 2.06. A single 0 among the four counts as missing and leaves the sum at 0,
        // since three quarters would understate a year.
        for (int k = 3; k < 24; ++k) {
            double sum = 0;
            bool whole = true;
            for (int j = 0; j < 4; ++j) {
                const float q = float(m_numbers[cloPart1k0 + k - j]);
                whole = whole && q != 0;
                sum += q;
            }
            m_numbers[cloPart1l0 + k] = whole ? double(float(sum)) : 0.0;
        }
        if (c.datLatestMData.isValid()) {
            const int m0 = MonthsBetween(window.end, c.datLatestMData);
            for (int k = 0; k < 72; ++k)
                m_numbers[cloPart1c71 - k] = vb::at(c.vntMPrice, m0 + k, 0.0);
        }
    }
    // Three months share one quarter sum: months 69 to 71 use sum 23. Sums 0 to 2 are never
    // filled, so months 0 to 8 have no yearly earnings to divide by. The last 60 months, which the
    // chart shows, start at month 12.
    for (int k = 0; k < 72; ++k) {
        m_numbers[cloPart1d0 + k] =
            mdlKDFMisc::SafeDivide(m_numbers[cloPart1c0 + k], m_numbers[cloPart1l0 + k / 3]);
    }
    // Each month's ratio against the average of the guide row its month
    // is measured by.
    for (int k = 0; k < 72; ++k) {
        // Row 0 is the highest id of the block, so the row is subtracted. It has to be 0 to 4 to
        // stay on the guide averages.
        const double average = m_numbers[cloPart1G4 - RelativeValueRow(k)];
        m_numbers[cloPart2a0 + k] = double(float(mdlKDFMisc::SafeDivide(m_numbers[cloPart1d0 + k], average)));
    }

    // The end of the newest guide fiscal year, which the chart's years
    // stand by.
    m_guideYearEnd = m_years.endOfRow(0);
}

// Month 71 is the end of the window and month 0 lies 71 months before it, the same numbering
// load() uses for prices and ratios.
int FYNGraphModel::RelativeValueRow(int k) const
{
    return m_years.rowMeasuredBy(MonthEndAfter(m_windowEnd, k - 71));
}

// With a high ratio of 20 and a low of 12 the average is 16 and the 1H item 24. The 1M item, which
// the P/E alert uses, is 20 for method 1 and 24 otherwise. A missing or negative ratio gives no
// average, but method 1 still takes the high ratio alone.
void FYNGraphModel::RecalcGuideAverages()
{
    for (int g = 0; g < 5; ++g) {
        const float h = float(m_numbers[clopart1e4 - g]);
        const float l = float(m_numbers[cloPart1f4 - g]);
        const bool both = h > 0 && l > 0;
        m_numbers[cloPart1G4 - g] = both ? double((h + l) * 0.5f) : 0.0;
        m_numbers[cloPart1H4 - g] = both ? 1.5 * m_numbers[cloPart1G4 - g] : 0.0;
        if (m_method == 1)
            m_numbers[cloPart1M4 - g] = h;
        else
            m_numbers[cloPart1M4 - g] = both ? 1.5 * m_numbers[cloPart1G4 - g] : 0.0;
    }
}

// Only the 1M items depend on the method. The averages come out the same, so the relative values
// need no new load. False tells the caller that nothing changed.
bool FYNGraphModel::setHighPEGuideCalcMethod(int method)
{
    if (method == m_method)
        return false;
    m_method = method;
    RecalcGuideAverages();
    return true;
}

// Searches downwards, so first is the larger id and last the smaller. When nothing is found the id
// is cloGeneral, which callers check before they use it as an item.
std::pair<double, int> FYNGraphModel::GetLatestValue(int first, int last) const
{
    for (int id = first; id >= last; --id) {
        if (value(id) != 0)
            return {double(float(value(id))), id};
    }
    return {0.0, cloGeneral};
}

// Storing the top makes it stick: the next fit finds it above 0 and keeps it as long as it is not
// below the floor. Only a reset to 0 or a new load lets the axis fit again.
AxisFit FYNGraphModel::fitPrice(int direction)
{
    AxisFit fit = FitPriceAxis(*this, m_scales.price, direction);
    m_scales.price = fit.top;
    m_scales.priceFloor = fit.floor;
    return fit;
}

AxisFit FYNGraphModel::fitPE(int direction)
{
    AxisFit fit = FitPEAxis(*this, m_scales.pe, direction);
    m_scales.pe = fit.top;
    m_scales.peFloor = fit.floor;
    return fit;
}

AxisFit FYNGraphModel::fitRV(int direction)
{
    AxisFit fit = FitRVAxis(*this, m_scales.rv, direction);
    m_scales.rv = fit.top;
    m_scales.rvFloor = fit.floor;
    return fit;
}

// ---------------------------------------------------------------------------
// Display switches

int FYNGraphModel::DisplayPlot()
{
    int mask = 0;
    if (plotMonthlyPrices)
        mask |= PriceLine;
    if (plotPE)
        mask |= PELine;
    if (plotPriceZones)
        mask |= PriceZone;
    if (plotPEZones)
        mask |= PEZone;
    if (plotRV)
        mask |= RV;
    m_displayMask = mask;
    return mask;
}

// An unchanged mask returns false before anything is written. PlotAll is compared as a whole value
// and turns on the five switches together, whatever its bits are.
bool FYNGraphModel::setDisplayPlot(int mask)
{
    if (mask == m_displayMask)
        return false;
    m_displayMask = mask;
    const bool all = mask == PlotAll;
    plotMonthlyPrices = all || (mask & PriceLine);
    plotPE = all || (mask & PELine);
    plotPriceZones = all || (mask & PriceZone);
    plotPEZones = all || (mask & PEZone);
    plotRV = all || (mask & RV);
    // The company keeps "all" or the five switches, nothing beyond them.
    if (m_hasCompany)
        m_company->intFYNGraphDisplay = all ? PlotAll : (mask & 31);
    return true;
}

// ---------------------------------------------------------------------------
// Alerts

QVector<int> FYNGraphModel::CheckAssistantData()
{
    // Codes of an earlier check must go first, or an item that no longer has an alert would keep
    // its message.
    m_alertCodes.fill(0);
    QVector<int> circled;
    // An item is listed once, but a later code replaces an earlier one. A P/E both under the low
    // ratio and over the guide line ends with 108.
    auto flag = [&](int id, int code) {
        if (!circled.contains(id))
            circled.append(id);
        m_alertCodes[id] = code;
    };
    const ZRDCompany &c = *m_company;
    const double swing = GuideRules::TypicalYearlySwing(c.vntYHigh, c.vntYLow);

    int j = cloGeneral;
    for (int id = cloPart1c71; id >= cloPart1c0; --id) {
        if (value(id) != 0) {
            j = id;
            break;
        }
    }
    // The move needs the month before, so a price in the very first item gives no alert. The month
    // three back is passed only when j - 3 is still a price item, that is from the fourth item on.
    if (j != cloGeneral && j > cloPart1c0) {
        const std::optional<double> three = j > cloPart1c0 + 2 ? std::optional<double>(value(j - 3)) : std::nullopt;
        if (const int code = GuideRules::PriceMoveAlert(value(j), value(j - 1), three, swing))
            flag(j, code);
    }

    // Read from the company's guide and not from the chart's numbers, so a low ratio filled in
    // from the history raises no alert 107.
    const double low = c.vntJFYN ? vb::at(c.vntJFYN->vntLowPE, 0, 0.0) : 0.0;
    const auto [pe, peItem] = GetLatestValue(cloPart1d71, cloPart1d0);
    if (pe != 0 && peItem != cloGeneral) {
        if (low != 0 && pe < float(low))
            flag(peItem, 107);
        const double guideLine = value(cloPart1M4);
        if (guideLine != 0 && pe > float(guideLine))
            flag(peItem, 108);
    }
    const auto [rv, rvItem] = GetLatestValue(cloPart2a71, cloPart2a0);
    if (rv != 0 && rvItem != cloGeneral) {
        // Both sides are single precision, so a value stored as 0.8f or 1.5f is equal to its limit
        // and not flagged. A negative relative value falls under 109.
        if (float(rv) < 0.8f)
            flag(rvItem, 109);
        else if (float(rv) > 1.5f)
            flag(rvItem, 110);
    }
    return circled;
}

// Codes are there only after CheckAssistantData. The marker is replaced by the latest figure of
// the series, whichever of its items was asked for, and the message for a price item has no figure
// filled in.
QString FYNGraphModel::AssistantMessage(int id, const std::function<QString(int, const QString &)> &loadString) const
{
    const int code = alertCode(id);
    const QString fallback = QStringLiteral("Pelbo ID: ") + QString::number(code);
    QString message = loadString ? loadString(code, fallback) : fallback;
    if (id >= cloPart1d0 && id <= cloPart1d71) {
        mdlKDFMisc::ReplaceString(message, QStringLiteral("<%1>"),
                                  vb::format(GetLatestValue(cloPart1d71, cloPart1d0).first,
                                             QStringLiteral("#,##0.0;-#,##0.0 ;   ;  ")));
    } else if (id >= cloPart2a0 && id <= cloPart2a71) {
        mdlKDFMisc::ReplaceString(message, QStringLiteral("<%1>"),
                                  vb::format(GetLatestValue(cloPart2a71, cloPart2a0).first,
                                             QStringLiteral("0.0%;-0.0% ;   ;  ")));
    }
    return message;
}

// ---------------------------------------------------------------------------
// Sections, menus and help

int FYNGraphModel::GetSectionByDataItemID(int id)
{
    if (id == cloPart0a || id == cloPart0b)
        return csSection0;
    if (id >= cloPart1a && id <= cloPart1l23)
        return csSection1;
    if (id >= cloPart2a0 && id <= cloPart2a71)
        return csSection2;
    return csSectionInvalid;
}

// Gives the first id of the block an item belongs to, so a whole series can share one entry: 130
// gives 100. An id outside the blocks, such as 95, is its own block.
int FYNGraphModel::ItemBlock(int id)
{
    struct Block
    {
        int first, last;
    };
    static constexpr Block blocks[] = {{20, 91},   {100, 171}, {180, 184}, {190, 194}, {200, 204}, {210, 214},
                                       {220, 224}, {230, 234}, {240, 263}, {270, 293}, {310, 381}};
    for (const Block &b : blocks) {
        if (id >= b.first && id <= b.last)
            return b.first;
    }
    return id;
}

// Blocks without a topic, such as those from 240 to 293, give -1. Two neighbouring blocks may
// share one topic, as 180 and 190 do.
int FYNGraphModel::BlockHelpTopic(int block)
{
    if (block >= 20 && block <= 91)
        return 23620;
    if (block >= 100 && block <= 171)
        return 23700;
    if (block >= 180 && block <= 194)
        return 23780;
    if (block >= 200 && block <= 214)
        return 23800;
    if (block >= 220 && block <= 234)
        return 23820;
    if (block >= 310 && block <= 381)
        return 23910;
    return -1;
}

namespace {

enum class Axis { None, Price, PE, RV };

// The axis an item is drawn against decides which scale its menu moves. The high and low guide
// ratios, 1e and 1f, belong to none and so get no scale commands.
Axis axisOf(int id)
{
    if ((id >= cloPart1c0 && id <= cloPart1c71) || (id >= cloPart1i0 && id <= cloPart1j4))
        return Axis::Price;
    if ((id >= cloPart1d0 && id <= cloPart1d71) || (id >= cloPart1g0 && id <= cloPart1H4))
        return Axis::PE;
    if (id >= cloPart2a0 && id <= cloPart2a71)
        return Axis::RV;
    return Axis::None;
}

} // namespace

QVector<FYNGraphModel::MenuEntry> FYNGraphModel::PopupEntries(int id, int userMode, bool sectionEnabled, bool circled,
                                                              bool fractions) const
{
    QVector<MenuEntry> entries;
    if (userMode == 1)
        entries.append({true, zrdFraction, fractions});
    if (sectionEnabled && axisOf(id) != Axis::None) {
        entries.append({false, zrdMoveDown, false});
        entries.append({false, zrdMoveUp, false});
        entries.append({false, zrdResetScale, false});
    }
    // Added only when something stands above it, so the menu never opens with a separator. What's
    // This always closes the list.
    if (!entries.isEmpty())
        entries.append({false, zrdSeparator, false});
    if (circled)
        entries.append({false, zrdAssistant, false});
    entries.append({false, zrdWhatsThis, false});
    return entries;
}

// With a price top of 50 and a floor of 20, up gives 100 and down gives 20, where further steps
// down stay. Where there is no next factor the top is kept. True means only that the item has an
// axis, not that the scale moved.
bool FYNGraphModel::ApplyScaleCommand(int id, int command)
{
    double *top = nullptr;
    int floor = 0;
    switch (axisOf(id)) {
    case Axis::Price: top = &m_scales.price; floor = m_scales.priceFloor; break;
    case Axis::PE: top = &m_scales.pe; floor = m_scales.peFloor; break;
    case Axis::RV: top = &m_scales.rv; floor = m_scales.rvFloor; break;
    case Axis::None: return false;
    }
    // 0 is no scale of its own but the sign for the next fit to choose the top from the figures.
    if (command == zrdResetScale) {
        *top = 0;
    } else if (command == zrdMoveUp || command == zrdMoveDown) {
        if (const std::optional<double> moved = GetScaleValue(*top, floor, command == zrdMoveUp ? 1 : -1))
            *top = *moved;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Geometry

int FYNGraphModel::monthsToRightEdge() const
{
    if (!m_windowEnd.isValid() || !m_guideYearEnd.isValid())
        return 0;
    return MonthsBetween(m_windowEnd, MonthEndAfter(m_guideYearEnd, 12));
}

// Labels count forwards in time and guide rows backwards, so label 0 is row 3 and label 3 is row
// 0, the newest guide year.
int FYNGraphModel::YearLabel(int i) const
{
    // Label i stands under the months of guide row 3 - i, and names them by
    // the same month end that places them.
    return m_years.calendarYearOfRow(3 - i);
}

} // namespace fyngraph
