/*
 * Keeps the guide report's values in flat arrays indexed by item id and works out everything the
 * report derives from them. Setting a company clones it and reloads every item: the guide's own
 * columns first, gaps filled from the study and then from history, next the derived ratios, and
 * last the quarters, months and monthly ratios built on them. Edits and clearings change single
 * items and refresh the derived ratios, and company() hands the four editable columns back in a
 * new clone. The alert check reads the loaded values and leaves a code per item, from which the
 * messages are made. Throughout, 0 stands for an empty number.
 */
#include "FYNReportModel.h"

#include "GuideRules.h"
#include "SafeDivide.h"
#include "VB.h"
#include "ZRDCloneCompany.h"
#include "mdlKDFMisc.h"
#include "zrdCompute.h"

namespace fynreport {

using GuideRules::MonthEndAfter;

namespace {

bool inRange(int id, int first, int last)
{
    return id >= first && id <= last;
}

bool isHighOrLowPE(int id)
{
    return inRange(id, cloPart1b0, cloPart1c4);
}

} // namespace

FYNReportModel::FYNReportModel()
    : m_company(std::make_shared<ZRDCompany>())
    , m_numbers(ItemCount, 0.0)
    , m_cleared(ItemCount, false)
    , m_dates(ItemCount)
    , m_alertCodes(ItemCount, 0)
{
}

// An id out of range and a cleared item both read as 0, so calculations treat them like an item
// that never had a value.
double FYNReportModel::number(int id) const
{
    if (id < 0 || id >= ItemCount || m_cleared[id])
        return 0.0;
    return m_numbers[id];
}

QDate FYNReportModel::date(int id) const
{
    return id >= 0 && id < ItemCount ? m_dates[id] : QDate();
}

void FYNReportModel::setNumber(int id, double value)
{
    if (id < 0 || id >= ItemCount)
        return;
    // Storing a number also lifts the cleared mark, so a cleared item shows a value again as soon
    // as one is set, even 0.
    m_numbers[id] = value;
    m_cleared[id] = false;
}

void FYNReportModel::setHighPEGuideCalcMethod(int method)
{
    // Column 1f follows the new method at the next CalcSection1, which load and edits of the
    // ratios run.
    m_method = method;
    setNumber(cloPart04, method);
}

// ---------------------------------------------------------------------------
// Load and store

void FYNReportModel::setCompany(const ZRDCompanyPtr &company)
{
    // The model works on its own clone, so edits here do not reach the caller's company. Null
    // gives an empty company, and m_company is thus never null when load reads it.
    m_company = company ? ZRDCloneCompany().CloneZRDCompany(*company) : std::make_shared<ZRDCompany>();
    m_hasCompany = true;
    load();
}

void FYNReportModel::load()
{
    const ZRDCompany &c = *m_company;
    m_numbers.fill(0.0);
    m_cleared.fill(false);
    m_dates.fill(QDate());
    m_alertCodes.fill(0);

    m_title = c.strName;
    if (!c.strSymbol.isEmpty())
        m_title = (c.strName + QStringLiteral(" (") + c.strSymbol + QStringLiteral(")")).trimmed();
    m_latestQEnding = c.datLatestQEnding;
    m_dates[cloPart0c] = c.datLatestQEnding.date();
    setNumber(cloPart04, m_method);
    setNumber(cloPart0d, c.intLastFY);

    const QVector<double> high = GuideRules::YearlyRatios(c.vntYHigh, c.vntYEPS);
    const QVector<double> low = GuideRules::YearlyRatios(c.vntYLow, c.vntYEPS);
    for (int i = 0; i < 10; ++i) {
        setNumber(cloHighPE + i, high[i]);
        setNumber(cloLowPE + i, low[i]);
    }
    const int highYears = GuideRules::YearsWithData(high);
    const int lowYears = GuideRules::YearsWithData(low);
    setNumber(cloHighYrsData, highYears);
    setNumber(cloLowYrsData, lowYears);

    // Columns: k = 0 is the guide's latest year, on the bottom row of each
    // table.
    const GuideRules::GuideYears years(c.intLatestFYNFY, c.intLastFY, c.datLastFY);
    const ZRDJFYN guide = c.vntJFYN ? *c.vntJFYN : ZRDJFYN();
    for (int k = 0; k < 5; ++k) {
        setNumber(cloPart1a4 - k, years.yearOfRow(k));
        setNumber(cloPart2a4 - k, years.yearOfRow(k));
        setNumber(clopart1b4 - k, vb::at(guide.vntHiPE, k, 0.0));
        setNumber(cloPart1c4 - k, vb::at(guide.vntLowPE, k, 0.0));
        setNumber(cloPart2b4 - k, vb::at(guide.vntBuyBelow, k, 0.0));
        setNumber(cloPart2c4 - k, vb::at(guide.vntSellAbove, k, 0.0));
    }
    // The study's own column (the year after the last fiscal year) takes
    // its empty values from the study's analysis. The zone prices only once
    // the study's low and high price are both chosen: a price made up from
    // an unchosen one would be stored with the guide and kept from then on.
    const int studyRow = years.studyRow();
    if (const ZRDJAnalysisPtr &analysis = c.vntJAnalysis; analysis && studyRow >= 0) {
        float buy = 0, sell = 0;
        zrdCompute().ChosenBuySellZone(analysis->sngProjPriceLow, analysis->sngEstHighPrice,
                                       static_cast<ZRD_Enum::ZoneType>(m_zoneType), buy, sell);
        // A figure already in the guide wins over the study's. Buy and sell are still 0 when the
        // zone was not worked out, and filling with 0 leaves the item empty.
        const auto fill = [&](int id, double value) {
            if (number(id) == 0)
                setNumber(id, value);
        };
        fill(clopart1b4 - studyRow, analysis->sngAvgPEHigh);
        fill(cloPart1c4 - studyRow, analysis->sngAvgPELow);
        fill(cloPart2b4 - studyRow, buy);
        fill(cloPart2c4 - studyRow, sell);
    }
    // Any P/E still empty from the history of the five years before it.
    for (int k = 0; k < 5; ++k) {
        // History comes after the study, so the study's averages take precedence and only what is
        // still 0 gets a default.
        const int before = years.historyBefore(k);
        if (number(clopart1b4 - k) == 0)
            setNumber(clopart1b4 - k, GuideRules::DefaultGuideRatio(high, highYears, before, c.vntYEPS));
        if (number(cloPart1c4 - k) == 0)
            setNumber(cloPart1c4 - k, GuideRules::DefaultGuideRatio(low, lowYears, before, c.vntYEPS));
    }
    // Runs once both ratio columns have their final values, and before section 3, whose early
    // return would otherwise leave the derived columns at 0.
    CalcSection1();

    // Section 3: 25 quarters and 72 months ending at the reference date, the
    // close of the first quarter after the fiscal year of the latest data.
    const QDateTime referenceEnd = GuideRules::WindowAfter(c.datLatestQData, c.datLastFY).end;
    if (!referenceEnd.isValid())
        return;
    const QDate reference = referenceEnd.date();
    // The offset lines up the company's newest-first list with the reference quarter. At -2, q = 2
    // reads entry 0, the newest, and the two later quarters fall before the list and stay empty.
    const int qOffset = GuideRules::QuartersBetween(referenceEnd, c.datLatestQData);
    for (int q = 0; q <= 24; ++q) {
        m_dates[cloPart3a23 - q] = MonthEndAfter(reference, -3 * q);
        setNumber(cloPart3b23 - q, vb::at(c.vntQEPS, qOffset + q, 0.0));
    }
    for (int j = 3; j <= 24; ++j) {
        // Row j sums its own quarter and the three before it, so rows 0 to 2 have no sum. One
        // empty quarter empties the whole sum: four times 0.5 gives 2, but 0.5, 0.5, 0 and 0.5
        // give 0, not 1.5. Losses count as values.
        double sum = 0;
        bool whole = true;
        for (int i = 0; i < 4; ++i) {
            const float eps = float(number(cloPart3b0 + j - i));
            whole = whole && eps != 0;
            sum += eps;
        }
        setNumber(cloPart3c0 + j, whole ? double(float(sum)) : 0.0);
    }
    // Without a valid price date the offset is so far below zero that all 72 months read as empty.
    const int mOffset =
        c.datLatestMData.isValid() ? GuideRules::MonthsBetween(referenceEnd, c.datLatestMData) : -ItemCount;
    for (int m = 0; m <= 71; ++m) {
        m_dates[cloPart3d71 - m] = MonthEndAfter(reference, -m);
        setNumber(cloPart3e71 - m, vb::at(c.vntMPrice, mOffset + m, 0.0));
    }
    for (int n = 0; n <= 71; ++n) {
        // Three months share one sum, that of the last quarter closed before them: months 69 to 71
        // use row 23. A price of 38 over a sum of 2 gives 19. A negative sum is marked with -1,
        // which GetCurrentPE takes as a loss.
        const float sum = float(number(cloPart3c0 + n / 3));
        setNumber(cloPart3f0 + n, sum < 0 ? -1.0 : mdlKDFMisc::SafeDivide(number(cloPart3e0 + n), double(sum)));
    }
}

ZRDCompanyPtr FYNReportModel::company() const
{
    ZRDCompanyPtr copy = ZRDCloneCompany().CloneZRDCompany(*m_company);
    if (!copy->vntJFYN)
        copy->vntJFYN = std::make_shared<ZRDJFYN>();
    // Turns rows back into the guide's order, index 0 being the newest year, at single precision.
    // Cleared items go back as 0, and defaults filled in by load go back like typed values.
    auto column = [this](int newest) {
        QVector<double> values(5, 0.0);
        for (int k = 0; k < 5; ++k)
            values[k] = double(float(number(newest - k)));
        return values;
    };
    copy->vntJFYN->vntHiPE = column(clopart1b4);
    copy->vntJFYN->vntLowPE = column(cloPart1c4);
    copy->vntJFYN->vntBuyBelow = column(cloPart2b4);
    copy->vntJFYN->vntSellAbove = column(cloPart2c4);
    return copy;
}

void FYNReportModel::CalcSection1()
{
    for (int k = 0; k < 5; ++k) {
        // Both ratios must be above 0, or the three results are emptied. A high of 25 and a low of
        // 15 give a sum of 40, an average of 20 and a guide line of 30.
        const double h = number(clopart1b4 - k);
        const double l = number(cloPart1c4 - k);
        if (h > 0 && l > 0) {
            setNumber(cloPart1d4 - k, double(float(h + l)));
            setNumber(cloPart1e4 - k, (h + l) * 0.5);
            setNumber(cloPart1f4 - k, (h + l) * 0.5 * 1.5);
        } else {
            setNumber(cloPart1d4 - k, 0);
            setNumber(cloPart1e4 - k, 0);
            setNumber(cloPart1f4 - k, 0);
        }
        // Method 1 uses the high ratio itself as the guide line, 25 instead of 30 in that case,
        // and does so even when the low ratio is empty.
        if (m_method == 1)
            setNumber(cloPart1f4 - k, h);
    }
}

// ---------------------------------------------------------------------------
// Editing

bool FYNReportModel::isEditable(int id)
{
    return inRange(id, cloPart1b0, cloPart1c4) || inRange(id, cloPart2b0, cloPart2c4);
}

QString FYNReportModel::EditPrompt(int id) const
{
    QString prompt;
    int yearItem = 0;
    if (inRange(id, cloPart1b0, clopart1b4)) {
        prompt = QStringLiteral("Enter High P/E Ratio for ");
        yearItem = id - 10;
    } else if (inRange(id, cloPart1c0, cloPart1c4)) {
        prompt = QStringLiteral("Enter Low P/E Ratio for ");
        yearItem = id - 20;
    } else if (inRange(id, cloPart2b0, cloPart2b4)) {
        prompt = QStringLiteral("Enter Buy Price for ");
        yearItem = id - 10;
    } else if (inRange(id, cloPart2c0, cloPart2c4)) {
        prompt = QStringLiteral("Enter Sell Price for ");
        yearItem = id - 20;
    } else {
        return QString();
    }
    return prompt + QString::number(qint64(number(yearItem)));
}

bool FYNReportModel::setEditedValue(int id, double value)
{
    if (!isEditable(id))
        return false;
    // Compared before the value is stored and at the precision it will have, so typing the same
    // figure again is no change. Typing 0 over a cleared item is one, although both read as 0.
    const bool changed = isCleared(id) || number(id) != double(float(value));
    // Held at single precision, as the judgement stores it.
    setNumber(id, double(float(value)));
    if (isHighOrLowPE(id))
        CalcSection1();
    return changed;
}

bool FYNReportModel::clearValue(int id)
{
    if (id < 0 || id >= ItemCount)
        return false;
    // The mark is read before it is set, so clearing an item twice reports a change only the first
    // time.
    const bool wasCleared = m_cleared[id];
    m_numbers[id] = 0;
    m_cleared[id] = true;
    if (isEditable(id))
        CalcSection1();
    return !wasCleared;
}

// ---------------------------------------------------------------------------
// Alerts

std::optional<std::pair<double, int>> FYNReportModel::GetCurrentPE() const
{
    // Searches from the newest month back and skips empty ones. A -1 met first ends the search:
    // while the latest earnings are a loss there is no current ratio, and an older one is not used
    // in its place.
    for (int id = cloPart3f71; id >= cloPart3f0; --id) {
        const double pe = number(id);
        if (pe == 0)
            continue;
        if (pe == -1)
            return std::nullopt;
        return std::make_pair(double(float(pe)), id);
    }
    return std::nullopt;
}

QVector<int> FYNReportModel::CheckAssistantData()
{
    m_alertCodes.fill(0);
    QVector<int> circled;
    // An item is listed once but keeps the last code given. A quarter that both fell and is
    // negative gets 100 first and then 101, so the order of the checks below decides which message
    // it shows.
    auto flag = [&](int id, int code) {
        if (!circled.contains(id))
            circled.append(id);
        m_alertCodes[id] = code;
    };
    auto newest = [this](int last, int first) {
        for (int id = last; id >= first; --id) {
            if (number(id) != 0)
                return id;
        }
        return -1;
    };
    // A fall of more than 10 % against the value three quarters before; a
    // base below 0 is a loss, from which any value is a recovery.
    auto fall = [&](int last, int first, int lowest, int code) {
        // The limit is the fourth row, so n - 3 stays within the column; it also turns away the -1
        // of an empty column. A fall from 0.50 to 0.44 is 12 % and is flagged, one to 0.46 is 8 %
        // and is not.
        const int n = newest(last, first);
        if (n < lowest)
            return;
        const float base = float(number(n - 3));
        if (!(base > 0))
            return;
        const float change = (float(number(n)) - base) / base;
        if (change < -0.1f)
            flag(n, code);
    };
    fall(cloPart3b23, cloPart3b0, cloPart3b0 + 3, 100);
    for (int id = cloPart3b0; id <= cloPart3b23; ++id) {
        if (float(number(id)) < 0)
            flag(id, 101);
    }
    fall(cloPart3c23, cloPart3c0, cloPart3c0 + 3, 102);
    for (int id = cloPart3c0; id <= cloPart3c23; ++id) {
        if (float(number(id)) < 0)
            flag(id, 103);
    }

    const ZRDCompany &c = *m_company;
    const double swing = GuideRules::TypicalYearlySwing(c.vntYHigh, c.vntYLow);
    const int n = newest(cloPart3e71, cloPart3e0);
    // One earlier month is needed for a comparison at all, and the value three months back is
    // passed only when the column reaches that far.
    if (n >= cloPart3e0 + 1) {
        const std::optional<double> three =
            n >= cloPart3e0 + 3 ? std::optional<double>(number(n - 3)) : std::nullopt;
        if (const int code = GuideRules::PriceMoveAlert(number(n), number(n - 1), three, swing))
            flag(n, code);
    }

    if (const auto current = GetCurrentPE()) {
        const auto [pe, id] = *current;
        // The current ratio is judged against the newest year's row, and an empty bound is
        // skipped. With a low of 15 and a guide line of 30, a ratio of 12 gets 107 and one of 31
        // gets 108.
        const float low = float(number(cloPart1c4));
        const float guideLine = float(number(cloPart1f4));
        if (pe != 0 && low != 0 && float(pe) < low)
            flag(id, 107);
        if (pe != 0 && guideLine != 0 && float(pe) > guideLine)
            flag(id, 108);
    }
    return circled;
}

QString FYNReportModel::AssistantMessage(int id, const std::function<QString(int, const QString &)> &loadString) const
{
    const int code = alertCode(id);
    const QString fallback = QStringLiteral("Pelbo ID: ") + QString::number(code);
    QString message = loadString ? loadString(code, fallback) : fallback;
    // The placeholder takes the current ratio, not that of the item asked about, and N/A when
    // there is none.
    if (inRange(id, cloPart3f0, cloPart3f71)) {
        const auto current = GetCurrentPE();
        mdlKDFMisc::ReplaceString(message, QStringLiteral("<%1>"),
                                  current ? vb::format(current->first, QStringLiteral("#,##0.0;-#,##0.0 ;   ;  "))
                                          : QStringLiteral("N/A"));
    }
    return message;
}

// ---------------------------------------------------------------------------
// Sections, menus and help

int FYNReportModel::GetSectionByDataItemID(int id)
{
    if (id == cloPart0a || id == cloPart0b)
        return csSection0;
    if (inRange(id, cloPart1a0, cloPart1f4))
        return csSection1;
    if (inRange(id, cloPart2a0, cloPart2c4))
        return csSection2;
    if (inRange(id, cloPart3a0, cloPart3f71))
        return csSection3;
    return csSectionInvalid;
}

namespace {

struct Block
{
    int first, last, topic;
};
// The ranges do not overlap, so the first match is the only one: item 213 belongs to block 210
// with topic 23008.
constexpr Block reportBlocks[] = {
    {100, 104, 23001}, {110, 114, 23002}, {120, 124, 23003}, {130, 134, 23004}, {140, 144, 23005},
    {150, 154, 23006}, {200, 204, 23007}, {210, 214, 23008}, {220, 224, 23009}, {300, 324, 23010},
    {325, 349, 23011}, {350, 374, 23012}, {400, 471, 23013}, {500, 571, 23014}, {600, 671, 23015},
};

} // namespace

int FYNReportModel::ItemBlock(int id)
{
    for (const Block &b : reportBlocks) {
        if (inRange(id, b.first, b.last))
            return b.first;
    }
    return id;
}

int FYNReportModel::BlockHelpTopic(int block)
{
    for (const Block &b : reportBlocks) {
        if (inRange(block, b.first, b.last))
            return b.topic;
    }
    return 23000;
}

QStringList FYNReportModel::GuideMethodNames(const QString &list)
{
    if (list.isEmpty())
        return {};
    QStringList names = list.split(QLatin1Char('|'));
    // Only trailing blanks are dropped. A blank name in the middle stays, because a name's
    // position is its method number: "A||C|" keeps three entries, with C as method 3.
    while (!names.isEmpty() && names.last().trimmed().isEmpty())
        names.removeLast();
    if (names.size() > MaxGuideMethods)
        names = names.mid(0, MaxGuideMethods);
    return names;
}

QVector<FYNReportModel::MenuEntry> FYNReportModel::PopupEntries(int id, const MenuState &state) const
{
    QVector<MenuEntry> entries;
    if (state.userMode == 1) {
        entries.append({MenuEntry::Top, zrdShowHeader, state.showHeader, {}});
        entries.append({MenuEntry::Top, zrdShowShading, state.shading, {}});
        entries.append({MenuEntry::Top, zrdShowHighlight, state.highlight, {}});
        entries.append({MenuEntry::Top, zrdFraction, state.fractions, {}});
    }
    if (state.sectionEnabled && !state.areaReadOnly && isEditable(id)) {
        entries.append({MenuEntry::Bottom, zrdDefine, false, {}});
        entries.append({MenuEntry::Bottom, zrdClear, false, {}});
    }
    if (inRange(id, cloPart1f0, cloPart1f4) && !state.methods.isEmpty()) {
        entries.append({MenuEntry::SubMenu, 0, false, {}});
        // Methods count from 1, so the first name is checked when m_method is 1 and none is when
        // it is 0.
        for (int i = 0; i < state.methods.size(); ++i)
            entries.append({MenuEntry::SubItem, zrdHighPEGuide, i + 1 == m_method, state.methods[i]});
    }
    // The separator is added only when commands stand above it, so a menu with nothing but help
    // does not open with a line.
    if (!entries.isEmpty())
        entries.append({MenuEntry::Bottom, zrdSeparator, false, {}});
    if (state.circled)
        entries.append({MenuEntry::Bottom, zrdAssistant, false, {}});
    entries.append({MenuEntry::Bottom, zrdWhatsThis, false, {}});
    return entries;
}

int FYNReportModel::HighlightedQuarterRow() const
{
    const QDate latest = m_latestQEnding.date();
    if (!latest.isValid())
        return -1;
    for (int j = 0; j < 24; ++j) {
        // Only year and month are compared, so a quarter end stored with another day of the month
        // still finds its row. The result is a row number, not an item id.
        const QDate d = date(cloPart3a0 + j);
        if (d.isValid() && d.year() == latest.year() && d.month() == latest.month())
            return j;
    }
    return -1;
}

} // namespace fynreport
