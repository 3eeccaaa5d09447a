/*
 * Works out the figures that page texts name by data-field id and turns them into display text.
 * BindCompany comes first: it takes the company, its studies and its yearly price and P/E series,
 * which later calls read. displayText then asks fieldKind for the format, GetDataFieldValue for
 * the value and FormatValue for the text. A figure that can't be worked out travels as an empty
 * text or a 0, and both print as blank. For such a blank, missingReason supplies a hint on what to
 * enter.
 */
#include "MessageCenterFields.h"

#include "FourQuarterEPS.h"
#include "MessageCenterConstants.h"
#include "ProjectionLines.h"
#include "VB.h"

#include <cmath>

namespace {

// An element the array holds; nothing past its end.
std::optional<double> element(const QVector<double> &values, qsizetype index)
{
    // Series can be shorter than the years asked for, so a year without data comes back as no
    // value instead of an access out of bounds.
    if (index < 0 || index >= values.size())
        return std::nullopt;
    return values[index];
}

// A zero denominator gives 0, which FormatValue prints as blank, so a ratio with a missing base
// shows nothing instead of infinity.
float guardedDivide(float numerator, float denominator)
{
    return denominator == 0 ? 0.0f : numerator / denominator;
}

// A valid QVariant that holds an empty string, unlike the QVariant() that guidelines returns when
// it has no names to give. FormatValue prints both as blank.
QVariant emptyText()
{
    return QString();
}

} // namespace

MessageCenterFields::MessageCenterFields(LoadString loadString) : m_loadString(std::move(loadString)) {}

// Clears everything from the previous company first, so a null company leaves no old figures
// behind. The yearly prices and P/Es are taken over at this moment, so call it again after they
// change; the current price and the yearly sales and EPS are read from the company at each
// request. A latest EPS of 0 counts as not entered and is filled in; another value is kept.
void MessageCenterFields::BindCompany(const ZRDCompanyPtr &company)
{
    m_company = company;
    m_analysis.reset();
    m_checkList.reset();
    m_fyn.reset();
    m_yHigh.clear();
    m_yLow.clear();
    m_peHigh.clear();
    m_peLow.clear();
    if (!company)
        return;
    m_analysis = company->vntJAnalysis;
    m_checkList = company->vntJVNL;
    m_fyn = company->vntJFYN;
    m_yHigh = company->vntYHigh;
    m_yLow = company->vntYLow;
    m_value.vntPE(company, m_peHigh, m_peLow);
    // The figure is written into the company itself, so that the host and
    // every other reader of it see the four-quarter EPS this page shows.
    if (company->sngLatestQEPS == 0)
        company->sngLatestQEPS = FourQuarterEPS::SumOf(*company);
}

// Compares the mean of elements 0 and 1 with the mean of elements 5 and 6 and returns the yearly
// growth over the five years between them. With 160 and 162 against 100 and 100 the means are 161
// and 100, the total growth is 0.61, and the fifth root of 1.61 less 1 is about 0.10. No value
// means that no rate exists.
std::optional<float> MessageCenterFields::CheckListGrowthRate(const QVector<double> &series)
{
    auto mean = [&series](qsizetype first) -> float {
        const std::optional<double> a = element(series, first);
        const std::optional<double> b = element(series, first + 1);
        // If either year is absent the mean is 0. For the earlier pair this makes the guarded
        // division return 0, so a series of fewer than seven elements gives the rate 0, which
        // prints as blank.
        if (!a || !b)
            return 0.0f;
        return float(*a + *b) / 2.0f;
    };
    const float recent = mean(0);
    const float earlier = mean(5);
    // A growth from a negative base is not a growth rate: the ratio flips
    // its sign or has no fifth root.
    if (earlier < 0)
        return std::nullopt;
    float r = guardedDivide(recent - earlier, earlier);
    if (r != 0) {
        // Reached when the recent mean is 0 or negative over a positive base. For example, 0
        // against 100 gives r = -1, and there is no yearly rate that leads there.
        if (1 + r <= 0)
            return std::nullopt;
        r = std::pow(1 + r, 0.2f) - 1;
    }
    // Catches infinities and NaN that come from the figures themselves, such as an overflow in
    // single precision.
    if (!std::isfinite(r))
        return std::nullopt;
    return r;
}

// Looks the text up by its string id through the loader and passes the English default along.
// Without a loader the default itself is used.
QString MessageCenterFields::word(int id, const char *defaultText) const
{
    const QString fallback = QString::fromLatin1(defaultText);
    return m_loadString ? m_loadString(id, fallback) : fallback;
}

// Dereferences m_company, so it may be called only while a company is bound. GetDataFieldValue
// checks this before it reaches here, currentPE, verdict, guidelines or relativeValue.
float MessageCenterFields::currentEPS() const
{
    return FourQuarterEPS::CurrentOf(*m_company);
}

float MessageCenterFields::currentPE() const
{
    return guardedDivide(m_company->sngCurPrice, currentEPS());
}

// Judges today's price against the buy and sell prices that ChosenBuySellZone fills in. Both
// limits belong to the outer verdicts: with buy 20 and sell 30, a price of 20 is BUY, 25 is HOLD
// and 30 is SELL.
QVariant MessageCenterFields::verdict() const
{
    if (!m_analysis)
        return emptyText();
    float buy = 0;
    float sell = 0;
    // Until the study's low and high prices are both chosen there is no
    // zone to judge today's price by, so the page shows nothing rather
    // than a verdict against a buy price of 0.
    if (!m_compute.ChosenBuySellZone(m_analysis->sngProjPriceLow, m_analysis->sngEstHighPrice,
                                     static_cast<ZRD_Enum::ZoneType>(m_zoning), buy, sell))
        return emptyText();
    const float price = m_company->sngCurPrice;
    if (price <= buy)
        return word(10, "BUY");
    if (price >= sell)
        return word(11, "SELL");
    return word(12, "HOLD");
}

// Answers two fields with one set of rules, so they can't disagree on which guidelines are in
// force: names true says which ones exist, names false says where the current P/E lies against
// them.
QVariant MessageCenterFields::guidelines(bool names) const
{
    if (!m_fyn)
        return emptyText();
    const float p = currentPE();
    const std::optional<double> hiElement = element(m_fyn->vntHiPE, 0);
    const std::optional<double> loElement = element(m_fyn->vntLowPE, 0);
    if (!hiElement || !loElement)
        return emptyText();
    const float hi = float(*hiElement);
    const float lo = float(*loElement);
    // With both P/Es positive the lower guideline is their average. The upper one is the high P/E
    // itself under method 1, otherwise one and a half times the average. For 24 and 16 the low is
    // 20 and the high is 24 or 30. If only one of them is positive, it stands alone as its own
    // guideline.
    const bool both = hi > 0 && lo > 0;
    const float average = (hi + lo) / 2.0f;
    const float high = m_highPEMethod == 1 ? hi : (both ? average * 1.5f : hi);
    const float low = both ? average : lo;

    if (low > 0 && high > 0) {
        if (names)
            return QStringLiteral("Low and High");
        if (low <= p && p <= high)
            return QStringLiteral("in between");
        return p < low ? QStringLiteral("below") : QStringLiteral("above");
    }
    if (high > 0) {
        if (names)
            return QStringLiteral("High");
        // With a single guideline there is no range, so "in between" is left for a P/E exactly on
        // it.
        return p < high ? QStringLiteral("below") : p > high ? QStringLiteral("above") : QStringLiteral("in between");
    }
    if (low > 0) {
        if (names)
            return QStringLiteral("Low");
        return p < low ? QStringLiteral("below") : p > low ? QStringLiteral("above") : QStringLiteral("in between");
    }
    // No guideline in force: no names at all, an empty position.
    return names ? QVariant() : emptyText();
}

// Divides the current P/E by the study's average P/E. With a price of 34, an EPS of 2 and averages
// of 25 and 15 this is 17 / 20 = 0.85, shown as 85.0%. No value if there is no study or either
// divisor is 0.
std::optional<double> MessageCenterFields::relativeValue() const
{
    // Read from the company at each call instead of from m_analysis, so a study attached after
    // binding is taken into account.
    const ZRDJAnalysisPtr analysis = m_company->vntJAnalysis;
    const float eps = currentEPS();
    if (!analysis || eps == 0)
        return std::nullopt;
    // Widened to double before adding, so the ratio that is later compared with 0.9 and 1.1 isn't
    // rounded to single on the way.
    const double averagePE = (double(analysis->sngAvgPEHigh) + double(analysis->sngAvgPELow)) * 0.5;
    if (averagePE == 0)
        return std::nullopt;
    const double rv = (double(m_company->sngCurPrice) / double(eps)) / averagePE;
    if (!std::isfinite(rv))
        return std::nullopt;
    return rv;
}

// Returns the raw value of a field. Its type matters as much as its number: FormatValue passes a
// string through unchanged and formats a float in single precision. An unknown id, or no bound
// company, gives an empty text.
QVariant MessageCenterFields::GetDataFieldValue(int id) const
{
    if (!m_company)
        return emptyText();
    const ZRDCompany &c = *m_company;

    // The middle of the year's high and low P/E, so 20 and 12 give 16. Both must exist, since half
    // a pair would pass for a much lower P/E.
    auto yearlyPE = [this](qsizetype year) -> QVariant {
        const std::optional<double> high = element(m_peHigh, year);
        const std::optional<double> low = element(m_peLow, year);
        if (!high || !low)
            return emptyText();
        return guardedDivide(float(*high + *low), 2.0f);
    };
    auto yearlyHigh = [this](qsizetype year) -> QVariant {
        const std::optional<double> high = element(m_yHigh, year);
        return high ? QVariant(float(*high)) : emptyText();
    };
    // The test keeps an unset year from showing as a negative number: 2010 gives 2005, while 0
    // gives an empty text.
    auto fiveYearsBack = [&c]() -> QVariant { return c.intLastFY - 5 > 0 ? QVariant(c.intLastFY - 5) : emptyText(); };
    // The averages arrive in percent, but the percent pattern in FormatValue multiplies by 100. So
    // 12.5 is passed on as 0.125 and shows as 12.5%.
    auto percentOver100 = [](bool ok, float average) -> QVariant {
        return ok ? QVariant(guardedDivide(average, 100.0f)) : emptyText();
    };

    switch (id) {
    case idVNLHistSalesGrowth:
    case idVNLHistEPSGrowth: {
        const std::optional<float> rate = CheckListGrowthRate(id == idVNLHistSalesGrowth ? c.vntYSales : c.vntYEPS);
        return rate ? QVariant(*rate) : emptyText();
    }
    case idVNLCurrentPE:
    case idFYNraphCurrentPE:
        return currentPE();
    case idVNLHistAvgPE:
        if (!m_checkList)
            return emptyText();
        return m_value.sngHistPEAverage(m_peHigh, m_peLow, m_checkList->vntStrikePEHigh, m_checkList->vntStrikePELow);
    case idKDRHistSalesGrowth:
    case idDOLMAHistSalesGrowth:
        return ProjectionLines::HistoricalRate(c, ProjectionLines::Line::Sales);
    case idKDRHistEPSGrowth:
    case idDOLMAHistEpsGrowth:
        return ProjectionLines::HistoricalRate(c, ProjectionLines::Line::EPS);
    case idKDRHistAvgSharePriceGrowth:
        return m_compute.sngAvgSharePrice(m_yLow, m_yHigh);
    case idKDRHistAvgEOS: {
        QVector<double> yearly;
        float average = 0;
        const bool ok = m_value.PTIOnRev(m_company, yearly, average, false);
        return percentOver100(ok, average);
    }
    case idKDRHistAvgROE: {
        QVector<double> yearly;
        float average = 0;
        // The result of the call isn't consulted here. If average stays 0, the field prints as
        // blank like the others.
        m_value.ROE(m_company, yearly, average, false);
        return percentOver100(true, average);
    }
    case idKDRHistAvgDebtEquity: {
        QVector<double> yearly;
        float average = 0;
        const bool ok = m_value.DebtOnEq(m_company, yearly, average);
        return percentOver100(ok, average);
    }
    case idKDRHistAvgEOSTrend: return m_analysis ? QVariant(m_analysis->strTrendPTI) : emptyText();
    case idKDRHistAvgROETrend: return m_analysis ? QVariant(m_analysis->strTrendROE) : emptyText();
    case idKDRHistAvgDebtEquityTrend: return m_analysis ? QVariant(m_analysis->strTrendDebt2Eq) : emptyText();
    // The P/E stored with the company, whereas idVNLCurrentPE and idFYNraphCurrentPE divide the
    // price by the four-quarter EPS. The two can differ.
    case idKDRCurrentPE: return c.sngCurPE;
    case idKDRCurrentPE_FY:
    case idKDRHighPrice_FY:
        return c.intLastFY;
    case idKDRCurrentPE_Year1:
    case idKDRCurrentPE_Year2:
    case idKDRCurrentPE_Year3:
    case idKDRCurrentPE_Year4:
    case idKDRCurrentPE_Year5:
        return yearlyPE(id - idKDRCurrentPE_Year1);
    case idKDRHighPrice: return c.sngHighPrice52W;
    case idKDRHighPrice_Year1:
    case idKDRHighPrice_Year2:
    case idKDRHighPrice_Year3:
    case idKDRHighPrice_Year4:
    case idKDRHighPrice_Year5:
        return yearlyHigh(id - idKDRHighPrice_Year1);
    case idKDRCurrentPE_FYMinus5:
    case idKDRHighPrice_FYMinus5:
        return fiveYearsBack();
    case idFYNHighPE:
    case idFYNLowPE: {
        const ZRDJAnalysisPtr analysis = c.vntJAnalysis;
        if (!analysis)
            return emptyText();
        return id == idFYNHighPE ? analysis->sngProjAvgPEHigh : analysis->sngProjAvgPELow;
    }
    case idMainCompanyName: return c.strName;
    case idDOLMAProjEPSGrowth: return ProjectionLines::Rate(c, ProjectionLines::Line::EPS);
    case idDOLMAProjSalesGrowth: return ProjectionLines::Rate(c, ProjectionLines::Line::Sales);
    case idDOLMAPTIGrowth: {
        QVector<double> yearly;
        float average = 0;
        // Takes the same margin as idKDRHistAvgEOS but passes true as the last argument, so the
        // two fields aren't interchangeable.
        if (!m_value.PTIOnRev(m_company, yearly, average, true))
            return emptyText();
        return average != 0 ? guardedDivide(average, 100.0f) : 0.0f;
    }
    case idFYNraphCurrentPrice: return c.sngCurPrice;
    case idFYNraphBuyHoldSellZone: return verdict();
    case idFYNraphAboveBelowPE: return guidelines(false);
    case idFYNraphHighLowPEGuideline: return guidelines(true);
    case idFYNraphCurrentRV: {
        const std::optional<double> rv = relativeValue();
        return rv ? QVariant(*rv) : emptyText();
    }
    case idFYNraphValuation: {
        const std::optional<double> rv = relativeValue();
        if (!rv)
            return emptyText();
        // Both limits count as good: a relative value of 0.85 is under, 1.2 is over, and 0.9 and
        // 1.1 themselves are neither.
        if (*rv < 0.9)
            return word(13, "under");
        if (*rv > 1.1)
            return word(14, "over");
        return word(15, "good");
    }
    default: return emptyText();
    }
}

// Doubles as the list of known fields: an id absent here has no kind, and displayText then gives
// no value at all. The numbers are the ones FormatValue switches on.
std::optional<int> MessageCenterFields::fieldKind(int id)
{
    switch (id) {
    case idKDRCurrentPE_FY:
    case idKDRCurrentPE_FYMinus5:
    case idKDRHighPrice_FY:
    case idKDRHighPrice_FYMinus5:
        // Fiscal years take the plain format, because a thousands separator would turn 2010 into
        // 2,010.
        return 0;
    case idKDRHistAvgEOSTrend:
    case idKDRHistAvgROETrend:
    case idKDRHistAvgDebtEquityTrend:
    case idMainCompanyName:
    case idFYNraphBuyHoldSellZone:
    case idFYNraphAboveBelowPE:
    case idFYNraphHighLowPEGuideline:
    case idFYNraphValuation:
        // Fields whose value is a text. FormatValue returns strings before it looks at the kind,
        // so this number selects no pattern.
        return 1;
    case idVNLHistSalesGrowth:
    case idVNLHistEPSGrowth:
    case idKDRHistSalesGrowth:
    case idKDRHistEPSGrowth:
    case idKDRHistAvgSharePriceGrowth:
    case idKDRHistAvgEOS:
    case idKDRHistAvgROE:
    case idKDRHistAvgDebtEquity:
    case idDOLMAProjEPSGrowth:
    case idDOLMAProjSalesGrowth:
    case idDOLMAPTIGrowth:
    case idDOLMAHistEpsGrowth:
    case idDOLMAHistSalesGrowth:
    case idFYNraphCurrentRV:
        // These values are fractions, not percentages: 0.125 prints as 12.5%. The relative value
        // is among them, so 1 prints as 100.0%.
        return 4;
    case idFYNraphCurrentPrice:
        return 8;
    case idVNLCurrentPE:
    case idVNLHistAvgPE:
    case idKDRCurrentPE:
    case idKDRCurrentPE_Year1:
    case idKDRCurrentPE_Year2:
    case idKDRCurrentPE_Year3:
    case idKDRCurrentPE_Year4:
    case idKDRCurrentPE_Year5:
    case idFYNHighPE:
    case idFYNLowPE:
    case idFYNraphCurrentPE:
        return 11;
    case idKDRHighPrice:
    case idKDRHighPrice_Year1:
    case idKDRHighPrice_Year2:
    case idKDRHighPrice_Year3:
    case idKDRHighPrice_Year4:
    case idKDRHighPrice_Year5:
        return 13;
    default:
        return std::nullopt;
    }
}

// Zero counts as a missing figure and prints as blank, as do null, non-numeric and non-finite
// values. A growth rate of exactly 0 is therefore also shown as blank.
QString MessageCenterFields::FormatValue(const QVariant &value, int kind)
{
    if (!value.isValid() || value.isNull())
        return QString();
    // Must come before the conversion to a number, otherwise a company name made of digits would
    // be formatted as a figure, and the name "0" would vanish.
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    bool numeric = false;
    const double number = value.toDouble(&numeric);
    if (!numeric || number == 0 || !std::isfinite(number))
        return QString();
    // A float keeps its own formatting path, since widening it first would bring up digits it
    // never had: 0.1 in single becomes 0.10000000149 in double.
    const bool single = value.typeId() == QMetaType::Float;
    auto formatted = [&](const char *pattern) {
        const QString p = QString::fromLatin1(pattern);
        return single ? vb::formatSingle(value.toFloat(), p) : vb::format(number, p);
    };
    switch (kind) {
    case 4: return formatted("#,##0.0%");
    case 8: return formatted("#,##0.00");
    case 11: return formatted("#,##0.0");
    case 13: return formatted("#,##0.000");
    default:
        if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
            return QString::number(value.toLongLong());
        return single ? vb::cstrSingle(value.toFloat()) : vb::cstrDouble(number);
    }
}

// Separates two cases for the caller: no value means that the id is not a data field, while an
// empty string means that the field is known but has nothing to show. In the second case
// missingReason(id) has a hint to offer.
std::optional<QString> MessageCenterFields::displayText(int id) const
{
    const std::optional<int> kind = fieldKind(id);
    if (!kind)
        return std::nullopt;
    return FormatValue(GetDataFieldValue(id), *kind);
}

// Goes by the id alone and doesn't check whether the value is really missing, so ask for it only
// when displayText came back empty. An id without a hint gives an empty string.
QString MessageCenterFields::missingReason(int id) const
{
    struct Reason
    {
        int text;
        const char *defaultText;
    };
    // The lambda is called on the spot, which lets the switch return straight into one optional.
    // The hint numbers 20 to 41 are string ids for word(), kept apart from the verdict words 10 to
    // 15.
    auto reason = [id]() -> std::optional<Reason> {
        switch (id) {
        case idVNLHistSalesGrowth: return Reason{20, "(enter the sales of six years)"};
        case idVNLHistEPSGrowth: return Reason{21, "(enter the EPS of six years)"};
        case idVNLCurrentPE:
        case idKDRCurrentPE:
        case idFYNraphCurrentPE:
            return Reason{22, "(enter the price and the latest EPS)"};
        case idVNLHistAvgPE:
        case idKDRCurrentPE_Year1:
        case idKDRCurrentPE_Year2:
        case idKDRCurrentPE_Year3:
        case idKDRCurrentPE_Year4:
        case idKDRCurrentPE_Year5:
            return Reason{23, "(enter yearly prices and EPS)"};
        case idKDRHistSalesGrowth:
        case idDOLMAHistSalesGrowth:
            return Reason{24, "(draw the sales trend on the graph)"};
        case idKDRHistEPSGrowth:
        case idDOLMAHistEpsGrowth:
            return Reason{25, "(draw the EPS trend on the graph)"};
        case idKDRHistAvgSharePriceGrowth: return Reason{26, "(enter yearly high and low prices)"};
        case idKDRHistAvgEOS:
        case idDOLMAPTIGrowth:
            return Reason{27, "(enter yearly sales and pre-tax profit)"};
        case idKDRHistAvgROE: return Reason{28, "(enter yearly net income and equity)"};
        case idKDRHistAvgDebtEquity: return Reason{29, "(enter yearly long-term debt and equity)"};
        case idKDRHistAvgEOSTrend:
        case idKDRHistAvgROETrend:
        case idKDRHistAvgDebtEquityTrend:
            return Reason{30, "(not judged on the analysis)"};
        case idKDRCurrentPE_FY:
        case idKDRHighPrice_FY:
        case idKDRCurrentPE_FYMinus5:
        case idKDRHighPrice_FYMinus5:
            return Reason{31, "(enter the last fiscal year)"};
        case idKDRHighPrice: return Reason{32, "(enter the 52-week high)"};
        case idKDRHighPrice_Year1:
        case idKDRHighPrice_Year2:
        case idKDRHighPrice_Year3:
        case idKDRHighPrice_Year4:
        case idKDRHighPrice_Year5:
            return Reason{33, "(enter yearly high prices)"};
        case idFYNHighPE:
        case idFYNLowPE:
            return Reason{34, "(choose the P/E on the analysis)"};
        case idMainCompanyName: return Reason{35, "(enter the company's name)"};
        case idDOLMAProjEPSGrowth: return Reason{36, "(project EPS on the graph)"};
        case idDOLMAProjSalesGrowth: return Reason{37, "(project sales on the graph)"};
        case idFYNraphCurrentPrice: return Reason{38, "(enter the current price)"};
        case idFYNraphBuyHoldSellZone: return Reason{39, "(choose the low and high price on the analysis)"};
        case idFYNraphAboveBelowPE:
        case idFYNraphHighLowPEGuideline:
            return Reason{40, "(no P/E guideline on the guide report)"};
        case idFYNraphCurrentRV:
        case idFYNraphValuation:
            return Reason{41, "(needs the latest EPS and the analysis's average P/E)"};
        default: return std::nullopt;
        }
    }();
    return reason ? word(reason->text, reason->defaultText) : QString();
}
