/*
 * Copies a company record into a flat set of values for editing, changes them in step and copies
 * them back. LoadCompany starts from reset, fills the values and repairs what is unusable;
 * StoreCompany writes them back as they stand. In the yearly and quarterly arrays element 0 is the
 * newest period, so adding a year or quarter moves the dates and shifts the arrays together.
 * m_datLatestQData dates the first quarterly element, while m_datLatestQEnding is the top quarter
 * on view and may lie further back. The other functions turn texts into numbers and dates, and
 * build captions and row labels.
 */
#include "GraphDEValues.h"

#include "VB.h"
#include "YearMove.h"
#include "ZRDClock.h"
#include "mdlKDFMisc.h"
#include "mdlKDFMiscNumbers.h"

#include <cmath>

namespace graphde {

namespace {

QDateTime midnight(const QDate &date)
{
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

QDateTime monthEnd(const QDate &date)
{
    if (!date.isValid())
        return QDateTime();
    // Going through the first of the next month copes with any month length: 10 February 2024
    // gives 1 February, then 1 March, then 29 February.
    return midnight(QDate(date.year(), date.month(), 1).addMonths(1).addDays(-1));
}

// Copies an array padded (or cut) to its full length, so that every cell on
// screen maps to a stored element.
template <typename T>
QVector<T> padded(const QVector<T> &source, int length, T fill = T())
{
    QVector<T> result = source.mid(0, length);
    while (result.size() < length)
        result.append(fill);
    return result;
}

// Blanks inside the text go too, so "1 250" becomes "1250"; tabs and other kinds of space stay.
QString stripBlanks(QString text)
{
    text.remove(u' ');
    return text;
}

} // namespace

int PreviousCalendarYear()
{
    return ZRDClock::today().year() - 1;
}

// The date steps build on one another: year, then fiscal year end, then latest quarter. With today
// at 20 May 2024 they give 2023, 31 December 2023 and 31 March 2024. The arrays get their full
// length here, so a row index is valid before any company is loaded. m_intReportPeriod is left
// alone.
void GraphDEValues::reset()
{
    m_strName.clear();
    m_strSymbol.clear();
    m_strExchange.clear();
    m_strIndustry.clear();
    m_strDataSource.clear();
    m_sngCurPrice = m_sngHighPrice52W = m_sngLowPrice52W = 0;
    m_sngTotalDebt = m_sngTotalCap = m_sngInsideOwnership = m_sngInstHoldings = 0;
    m_sngCSO = m_sngACS = m_sngPSO = m_sngAPS = 0;
    m_intLastFY = PreviousCalendarYear();
    m_datLastFY = midnight(QDate(m_intLastFY, 12, 31));
    m_datLatestQEnding = LatestPastQuarterEnd(m_datLastFY);
    m_datLatestQData = m_datLatestQEnding;
    m_datLastStudied = midnight(ZRDClock::today());
    m_strCurSymbol = QStringLiteral("$");
    // The unit is a power of ten, so 6 means millions; UnitScale and UnitSuffix read it the same
    // way.
    m_intUnit = 6;
    m_yearsMoved = 0;
    for (QVector<double> *a : yearlyArrays())
        *a = QVector<double>(YearRows, 0.0);
    for (QVector<double> *a : quarterlyNumberArrays())
        *a = QVector<double>(QuarterSlots, 0.0);
    m_vntQExDiv = QVector<QDateTime>(QuarterSlots);
    m_vntPrefProcStrikeTaxRate = m_vntGraphStrike = QVector<bool>(YearRows, false);
    for (QVector<bool> *a : {&m_vntAnalysisStrikeD2Eq, &m_vntAnalysisStrikeROE, &m_vntAnalysisStrikePTI,
                             &m_vntAnalysisStrikeLowPrice, &m_vntAnalysisStrikePEHigh, &m_vntAnalysisStrikePELow,
                             &m_vntAnalysisStrikePayout, &m_vntCheckListStrikePEHigh, &m_vntCheckListStrikePELow,
                             &m_vntAssessmentStrikePEHigh, &m_vntAssessmentStrikePELow})
        *a = QVector<bool>(5, false);
}

// LoadCompany pairs this list by position with its own list of record arrays. A member added or
// moved here must take the same place there, or one array's figures land in another. The pointers
// lead into this object and are good just as long as it lives.
QVector<QVector<double> *> GraphDEValues::yearlyArrays()
{
    return {&m_vntYBookVal, &m_vntYCashFlow, &m_vntYComEquity, &m_vntYDiv,     &m_vntYEPS,
            &m_vntYHigh,    &m_vntYLongTDebt, &m_vntYLow,      &m_vntYNetInc,  &m_vntYPTI,
            &m_vntYSales,   &m_vntYShareOust, &m_vntYTaxRate};
}

// Paired by position in LoadCompany like the yearly list. m_vntQExDiv holds dates, not numbers, so
// code that walks this list has to handle it separately.
QVector<QVector<double> *> GraphDEValues::quarterlyNumberArrays()
{
    return {&m_vntQCSO, &m_vntQDeprec, &m_vntQDiv, &m_vntQEPS, &m_vntQNetInc, &m_vntQPTI, &m_vntQSales, &m_vntQTaxRate};
}

// AddNewYear shifts these with the yearly figures, so that a strike stays with the year it was set
// on. Their lengths differ, so no common row count may be assumed.
QVector<QVector<bool> *> GraphDEValues::strikeArrays()
{
    return {&m_vntPrefProcStrikeTaxRate, &m_vntAnalysisStrikeD2Eq,   &m_vntAnalysisStrikeROE,
            &m_vntAnalysisStrikePTI,     &m_vntAnalysisStrikeLowPrice, &m_vntAnalysisStrikePEHigh,
            &m_vntAnalysisStrikePELow,   &m_vntAnalysisStrikePayout, &m_vntCheckListStrikePEHigh,
            &m_vntCheckListStrikePELow,  &m_vntAssessmentStrikePEHigh, &m_vntAssessmentStrikePELow,
            &m_vntGraphStrike};
}

// ---------------------------------------------------------------------------

int CalendarQuarter(const QDate &date)
{
    // Counts from 0: March gives 0, April gives 1 and December gives 3.
    return (date.month() - 1) / 3;
}

// Positive when b is later. Calendar quarters are compared, not days, so 31 December 2023 to 31
// January 2024 is already 1. An invalid date gives 0, which looks the same as two dates in one
// quarter; callers that care must test validity first.
int QuartersBetween(const QDateTime &a, const QDateTime &b)
{
    if (!a.isValid() || !b.isValid())
        return 0;
    const QDate da = a.date(), db = b.date();
    return (4 * db.year() + CalendarQuarter(db)) - (4 * da.year() + CalendarQuarter(da));
}

// Days are ignored, so 31 January to 1 February counts as one month. As in QuartersBetween, 0 also
// stands for an invalid date.
int MonthsBetween(const QDateTime &a, const QDateTime &b)
{
    if (!a.isValid() || !b.isValid())
        return 0;
    return (b.date().year() * 12 + b.date().month()) - (a.date().year() * 12 + a.date().month());
}

QDateTime MonthEndAfterMonths(const QDateTime &date, int months)
{
    if (!date.isValid())
        return QDateTime();
    // Taking the month end after the move keeps ends from drifting: 28 February 2023 plus three
    // months is 28 May, and then 31 May.
    return monthEnd(date.date().addMonths(months));
}

QDateTime MonthEndAfterQuarters(const QDateTime &date, int quarters)
{
    return MonthEndAfterMonths(date, 3 * quarters);
}

// Steps in threes from the month of d, so the company's own quarter cycle is kept. With d at 31
// January 2023 and today at 20 May 2024 the result is 30 April 2024, not 31 March. A quarter that
// ends today counts as past.
QDateTime LatestPastQuarterEnd(const QDateTime &d)
{
    if (!d.isValid())
        return QDateTime();
    const QDate today = ZRDClock::today();
    QDateTime result = monthEnd(d.date());
    // Back to the last quarter end that is not ahead of today, then forward
    // as long as the next one has passed too.
    while (result.date() > today)
        result = MonthEndAfterQuarters(result, -1);
    for (;;) {
        const QDateTime next = MonthEndAfterQuarters(result, 1);
        // An invalid date sorts before today, so without the validity test the loop would not end
        // on one.
        if (!next.isValid() || next.date() > today)
            break;
        result = next;
    }
    return result;
}

bool IsQuarterMonthOf(const QDateTime &a, const QDateTime &b)
{
    if (!a.isValid() || !b.isValid())
        return false;
    // The sign of the difference does not matter: January against October is -9, and -9 % 3 is 0.
    return (a.date().month() - b.date().month()) % 3 == 0;
}

// Gives the index of the top shown quarter in the quarterly arrays. With data up to 30 June 2024
// and 31 December 2023 on top the offset is 2, so the first row reads element 2.
int QuarterOffset(const GraphDEValues &values)
{
    return QuartersBetween(values.m_datLatestQEnding, values.m_datLatestQData);
}

// A report period of 1 stands for half-yearly figures, which fill every second quarter, so adding
// a period moves by two.
int QuarterStep(const GraphDEValues &values)
{
    return values.m_intReportPeriod == 1 ? 2 : 1;
}

// ---------------------------------------------------------------------------

void LoadCompany(GraphDEValues &v, const ZRDCompany &c, int edition)
{
    // A record without vntOption says nothing of the report period. The value held before then
    // stays in force, unless the repairs below set it to 0.
    const int reportPeriod = v.m_intReportPeriod;
    v.reset();
    v.m_intReportPeriod = reportPeriod;

    v.m_strName = c.strName;
    v.m_strSymbol = c.strSymbol;
    v.m_strExchange = c.strExchange;
    v.m_sngCurPrice = c.sngCurPrice;
    v.m_sngHighPrice52W = c.sngHighPrice52W;
    v.m_sngLowPrice52W = c.sngLowPrice52W;
    v.m_sngTotalDebt = c.sngTotalDebt;
    v.m_sngTotalCap = c.sngTotalCap;
    v.m_sngInsideOwnership = c.sngInsideOwnership;
    v.m_sngInstHoldings = c.sngInstHoldings;
    v.m_strIndustry = c.strIndustry;
    v.m_datLastStudied = c.datLastStudied;
    v.m_sngACS = c.sngACS;
    v.m_sngAPS = c.sngAPS;
    v.m_sngCSO = c.sngCSO;
    v.m_sngPSO = c.sngPSO;
    v.m_strDataSource = c.strDataSource;
    // Without an option block the currency sign and unit from reset remain.
    if (c.vntOption) {
        v.m_strCurSymbol = c.vntOption->strCurSymbol;
        v.m_intUnit = c.vntOption->intUnit;
        v.m_intReportPeriod = c.vntOption->intReportPeriod;
    }
    v.m_intLastFY = c.intLastFY;
    v.m_datLastFY = c.datLastFY;
    v.m_datLatestQEnding = c.datLatestQEnding;
    v.m_datLatestQData = c.datLatestQData;

    const QVector<const QVector<double> *> yearly = {&c.vntYBookVal, &c.vntYCashFlow, &c.vntYComEquity, &c.vntYDiv,
                                                     &c.vntYEPS,     &c.vntYHigh,     &c.vntYLongTDebt, &c.vntYLow,
                                                     &c.vntYNetInc,  &c.vntYPTI,      &c.vntYSales,     &c.vntYShareOust,
                                                     &c.vntYTaxRate};
    const QVector<QVector<double> *> heldYearly = v.yearlyArrays();
    // A short record array is filled up with zeros and a long one is cut at YearRows. StoreCompany
    // writes these lengths back to the record.
    for (int i = 0; i < heldYearly.size(); ++i)
        *heldYearly[i] = padded(*yearly[i], YearRows, 0.0);
    const QVector<const QVector<double> *> quarterly = {&c.vntQCSO, &c.vntQDeprec, &c.vntQDiv,   &c.vntQEPS,
                                                        &c.vntQNetInc, &c.vntQPTI, &c.vntQSales, &c.vntQTaxRate};
    const QVector<QVector<double> *> heldQuarterly = v.quarterlyNumberArrays();
    for (int i = 0; i < heldQuarterly.size(); ++i)
        *heldQuarterly[i] = padded(*quarterly[i], QuarterSlots, 0.0);
    v.m_vntQExDiv = padded(c.vntQExDiv, QuarterSlots, QDateTime());

    // A strike array keeps its record's own length (five or ten years).
    if (c.vntJPrefProc)
        v.m_vntPrefProcStrikeTaxRate = c.vntJPrefProc->vntStrikeTaxRate;
    if (const auto &a = c.vntJAnalysis) {
        v.m_vntAnalysisStrikeD2Eq = a->vntStrikeD2Eq;
        v.m_vntAnalysisStrikeROE = a->vntStrikeROE;
        v.m_vntAnalysisStrikePTI = a->vntStrikePTI;
        v.m_vntAnalysisStrikeLowPrice = a->vntStrikeLowPrice;
        v.m_vntAnalysisStrikePEHigh = a->vntStrikePEHigh;
        v.m_vntAnalysisStrikePELow = a->vntStrikePELow;
        v.m_vntAnalysisStrikePayout = a->vntStrikePayout;
    }
    if (c.vntJVNL) {
        v.m_vntCheckListStrikePEHigh = c.vntJVNL->vntStrikePEHigh;
        v.m_vntCheckListStrikePELow = c.vntJVNL->vntStrikePELow;
    }
    if (c.vntJAssessment) {
        v.m_vntAssessmentStrikePEHigh = c.vntJAssessment->vntStrikePEHigh;
        v.m_vntAssessmentStrikePELow = c.vntJAssessment->vntStrikePELow;
    }
    if (c.vntJGraph)
        v.m_vntGraphStrike = c.vntJGraph->vntStrike;

    // Repairs, in this order: each may use the one before.
    if (v.m_strCurSymbol.trimmed().isEmpty())
        v.m_strCurSymbol = QStringLiteral("$");
    // The fiscal date comes first because the year and the latest quarter are derived from it. A
    // year of 0 beside a fiscal end of 30 June 2022 becomes 2022, and a missing quarter end is
    // then searched from that same June date.
    if (!mdlKDFMisc::IsValidDate(v.m_datLastFY))
        v.m_datLastFY = midnight(QDate(PreviousCalendarYear(), 12, 31));
    if (v.m_intLastFY < 1900 || v.m_intLastFY > 3000)
        v.m_intLastFY = v.m_datLastFY.date().year();
    if (!mdlKDFMisc::IsValidDate(v.m_datLatestQEnding))
        v.m_datLatestQEnding = LatestPastQuarterEnd(v.m_datLastFY);
    // A missing data quarter is taken from the shown one, repaired just above, so that the first
    // stored element has a date.
    if (!mdlKDFMisc::IsValidDate(v.m_datLatestQData))
        v.m_datLatestQData = LatestPastQuarterEnd(v.m_datLatestQEnding);
    if (!mdlKDFMisc::IsValidDate(v.m_datLastStudied))
        v.m_datLastStudied = midnight(ZRDClock::today());
    if (v.m_intUnit != 3 && v.m_intUnit != 6 && v.m_intUnit != 9)
        v.m_intUnit = 6;
    // Edition 0 works with quarters alone, so it overrides both the record's setting and the one
    // kept from before.
    if (edition == 0 || v.m_intReportPeriod < 0 || v.m_intReportPeriod > 1)
        v.m_intReportPeriod = 0;
}

// Blanks and letter case do not matter, and the marks may stand anywhere in the text. The first
// pair is tested first, so a text that fits both kinds gets the first.
SourceKind DataSourceKind(const QString &source)
{
    const QString s = stripBlanks(source).toUpper();
    if (s.contains(QStringLiteral("S&P")) || s.contains(QStringLiteral("SP")))
        return SourceKind::StandardAndPoors;
    if (s.contains(QStringLiteral("VALUELINE")) || s.contains(QStringLiteral("VL")))
        return SourceKind::ValueLine;
    return SourceKind::Other;
}

// Copies without repairing, so the values must already be fit to store. Parts the record does not
// have are skipped, not created, and the values held for them are not written. v is const, so its
// count of moved years stays as it is after a store; reset is what clears it.
void StoreCompany(const GraphDEValues &v, ZRDCompany &c, bool applySourceRule)
{
    // The years Add New Year moved, and the last fiscal year as it stands
    // in the window, typed or moved.
    YearMove::StoreLastFY(c, v.m_yearsMoved, v.m_intLastFY, v.m_datLastFY);
    c.strName = v.m_strName;
    c.strSymbol = v.m_strSymbol;
    c.strExchange = v.m_strExchange;
    c.sngCurPrice = v.m_sngCurPrice;
    c.sngHighPrice52W = v.m_sngHighPrice52W;
    c.sngLowPrice52W = v.m_sngLowPrice52W;
    c.sngTotalDebt = v.m_sngTotalDebt;
    c.sngTotalCap = v.m_sngTotalCap;
    c.sngInsideOwnership = v.m_sngInsideOwnership;
    c.sngInstHoldings = v.m_sngInstHoldings;
    c.strIndustry = v.m_strIndustry;
    c.datLastStudied = v.m_datLastStudied;
    c.sngACS = v.m_sngACS;
    c.sngAPS = v.m_sngAPS;
    c.sngCSO = v.m_sngCSO;
    c.sngPSO = v.m_sngPSO;
    c.strDataSource = v.m_strDataSource;
    if (ZRDOption *option = c.vntOption.get()) {
        // The tax rate and book value flags follow the data source just when the caller asks for
        // it, and a source of kind Other leaves them as the record has them.
        if (applySourceRule) {
            switch (DataSourceKind(v.m_strDataSource)) {
            case SourceKind::StandardAndPoors:
                option->blnTaxRate = option->blnBookVal = false;
                break;
            case SourceKind::ValueLine:
                option->blnTaxRate = option->blnBookVal = true;
                break;
            case SourceKind::Other:
                break;
            }
        }
        option->strCurSymbol = v.m_strCurSymbol;
        option->intUnit = v.m_intUnit;
        option->intReportPeriod = v.m_intReportPeriod;
    }
    c.vntYBookVal = v.m_vntYBookVal;
    c.vntYCashFlow = v.m_vntYCashFlow;
    c.vntYComEquity = v.m_vntYComEquity;
    c.vntYDiv = v.m_vntYDiv;
    c.vntYEPS = v.m_vntYEPS;
    c.vntYHigh = v.m_vntYHigh;
    c.vntYLongTDebt = v.m_vntYLongTDebt;
    c.vntYLow = v.m_vntYLow;
    c.vntYNetInc = v.m_vntYNetInc;
    c.vntYPTI = v.m_vntYPTI;
    c.vntYSales = v.m_vntYSales;
    c.vntYShareOust = v.m_vntYShareOust;
    c.vntYTaxRate = v.m_vntYTaxRate;
    c.datLatestQData = v.m_datLatestQData;
    c.datLatestQEnding = v.m_datLatestQEnding;
    c.vntQCSO = v.m_vntQCSO;
    c.vntQDeprec = v.m_vntQDeprec;
    c.vntQDiv = v.m_vntQDiv;
    c.vntQEPS = v.m_vntQEPS;
    c.vntQExDiv = v.m_vntQExDiv;
    c.vntQNetInc = v.m_vntQNetInc;
    c.vntQPTI = v.m_vntQPTI;
    c.vntQSales = v.m_vntQSales;
    c.vntQTaxRate = v.m_vntQTaxRate;

    if (c.vntJPrefProc)
        c.vntJPrefProc->vntStrikeTaxRate = v.m_vntPrefProcStrikeTaxRate;
    if (const auto &a = c.vntJAnalysis) {
        a->vntStrikeD2Eq = v.m_vntAnalysisStrikeD2Eq;
        a->vntStrikeROE = v.m_vntAnalysisStrikeROE;
        a->vntStrikePTI = v.m_vntAnalysisStrikePTI;
        a->vntStrikeLowPrice = v.m_vntAnalysisStrikeLowPrice;
        a->vntStrikePEHigh = v.m_vntAnalysisStrikePEHigh;
        a->vntStrikePELow = v.m_vntAnalysisStrikePELow;
        a->vntStrikePayout = v.m_vntAnalysisStrikePayout;
    }
    if (c.vntJVNL) {
        c.vntJVNL->vntStrikePEHigh = v.m_vntCheckListStrikePEHigh;
        c.vntJVNL->vntStrikePELow = v.m_vntCheckListStrikePELow;
    }
    if (c.vntJAssessment) {
        c.vntJAssessment->vntStrikePEHigh = v.m_vntAssessmentStrikePEHigh;
        c.vntJAssessment->vntStrikePELow = v.m_vntAssessmentStrikePELow;
    }
    if (c.vntJGraph)
        c.vntJGraph->vntStrike = v.m_vntGraphStrike;
}

// One nonzero sales or EPS figure is enough. The texts count as well, so a figure on screen that
// the record lacks is found. Without a company the answer is false before the texts are looked at.
bool ExistsQuarterlyData(const ZRDCompany *company, const QStringList &shownTexts)
{
    if (!company)
        return false;
    for (double value : company->vntQSales)
        if (value != 0)
            return true;
    for (double value : company->vntQEPS)
        if (value != 0)
            return true;
    for (const QString &text : shownTexts)
        if (vb::val(text) != 0)
            return true;
    return false;
}

// ---------------------------------------------------------------------------

double UnitScale(int fromPower, int toPower)
{
    // The factor to multiply a figure by when its unit changes: from 6 to 3 it is 1000, so 5
    // million reads 5000 thousand, and from 6 to 9 it is 0.001.
    return std::pow(10.0, fromPower - toPower);
}

QString UnitSuffix(int unit, const StringSource &strings)
{
    // An unset string source and an empty string from it both lead to the built-in text, so a
    // suffix is not left blank.
    auto text = [&](int id, const char *fallback) {
        const QString found = strings ? strings(id) : QString();
        return found.isEmpty() ? QString::fromLatin1(fallback) : found;
    };
    if (unit == 3)
        return QStringLiteral(" ") + text(63, "(000)");
    if (unit == 9)
        return QStringLiteral(" ") + text(65, "(Bil.)");
    // A unit other than 3 or 9 ends up here, matching the default of 6. The leading blank lets the
    // suffix be joined straight to a caption.
    return QStringLiteral(" ") + text(64, "(Mil.)");
}

NumberFormats FormatsFor(int edition)
{
    if (edition == 1)
        return {QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.0"), QStringLiteral("0.0")};
    return {QStringLiteral("0.00"), QStringLiteral("0.000"), QStringLiteral("0.0"), QStringLiteral("0.000")};
}

namespace {

// Three outcomes that callers must keep apart: no value means the text is no number, an empty
// string means a zero that is to be shown blank, and anything else is the formatted number.
std::optional<QString> formatNumberText(const QString &text, const QString &format, bool keepZero)
{
    const std::optional<double> number = vb::toNumber(stripBlanks(text));
    if (!number)
        return std::nullopt;
    if (*number == 0 && !keepZero)
        return QString();
    return vb::format(*number, format);
}

} // namespace

// Tries the text as a plain number first, then as a fraction, and hands back unreadable text
// without its blanks. An empty text or a lone "-" counts as zero, so keepZero decides whether it
// shows as a formatted zero or as nothing.
QString FormatFieldText(const QString &text, const QString &format, bool keepZero)
{
    QString t = text.trimmed();
    if (t == QStringLiteral("-"))
        t.clear();
    // Dates leave before the step that turns an empty text into "0", so an empty date stays empty
    // and an unreadable one comes back as typed.
    if (format.compare(QStringLiteral("mmm/dd/yyyy"), Qt::CaseInsensitive) == 0) {
        const QDateTime date = vb::parseDate(t);
        return date.isValid() ? vb::formatDate(date, QStringLiteral("mmm/dd/yyyy")) : t;
    }
    if (t.isEmpty())
        t = QStringLiteral("0");
    if (const auto formatted = formatNumberText(t, format, keepZero))
        return formatted->trimmed();
    // The conversion gets t with its inner blanks, because "12 1/2" without them would be "121/2".
    QString converted = mdlKDFMisc::FractionTextToDecimal(t).trimmed();
    if (converted.isEmpty() || converted == QStringLiteral("-"))
        converted = QStringLiteral("0");
    if (const auto formatted = formatNumberText(converted, format, keepZero))
        return formatted->trimmed();
    return stripBlanks(t);
}

// No value means unreadable, while an empty field or "-" is a real 0. Unlike FormatFieldText, an
// empty result of the fraction conversion counts as unreadable here, not as zero.
std::optional<double> FieldNumber(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty() || t == QStringLiteral("-"))
        return 0.0;
    if (const auto number = vb::toNumber(stripBlanks(t)))
        return number;
    const QString converted = mdlKDFMisc::FractionTextToDecimal(t).trimmed();
    if (converted.isEmpty())
        return std::nullopt;
    return vb::toNumber(stripBlanks(converted));
}

QString MonthName(int month, const StringSource &strings)
{
    if (month < 1 || month > 12)
        return QString();
    // String ids run from 601 for January to 612 for December.
    const QString found = strings ? strings(600 + month) : QString();
    return found.isEmpty() ? vb::monthName(month) : found;
}

QStringList YearRowCaptions(int lastFY, const QString &pattern, const QString &suffix)
{
    QStringList captions;
    for (int i = 0; i < YearRows; ++i) {
        // ReplaceString works on the caption in place, so every row starts from a fresh copy of
        // the pattern. With lastFY 2023 the rows read 2023, 2022 and so on down.
        QString caption = pattern;
        mdlKDFMisc::ReplaceString(caption, QStringLiteral("%1"), QString::number(lastFY - i));
        captions.append(caption + suffix);
    }
    return captions;
}

QVector<QuarterRowLabel> QuarterRowLabels(const QDateTime &latest, const QDateTime &fiscalEnd, int lastFY,
                                          int reportPeriod)
{
    QVector<QuarterRowLabel> rows;
    if (!latest.isValid() || !fiscalEnd.isValid())
        return rows;
    // The quarter of the fiscal year the top quarter falls in, 1 to 4.
    int q = ((QuartersBetween(fiscalEnd, latest) % 4) + 4) % 4;
    // A remainder of 0 is a fiscal year end, the fourth quarter. The added 4 above handles dates
    // before it: three quarters earlier, -3 % 4 is -3, which becomes 1.
    if (q == 0)
        q = 4;
    const QColor white(255, 255, 255), cyan(192, 255, 255), yellow(255, 255, 0);
    QColor shade = white;
    bool toggle = true;
    QDateTime date = latest;
    for (int i = 0; i < QuarterRows; ++i) {
        if (i > 0)
            date = MonthEndAfterQuarters(date, -1);
        // q counts down with the rows, so after Q1 it reaches 0 and wraps to the Q4 of the year
        // before.
        if (q == 0)
            q = 4;
        const int n = QuartersBetween(fiscalEnd, date);
        // The shade changes at each Q4, the newest quarter of its year, so the rows of one fiscal
        // year share a colour. A Q4 in row 0 flips it too, although that row itself is painted
        // yellow.
        if (q == 4) {
            toggle = !toggle;
            shade = toggle ? white : cyan;
        }
        // The four quarters after a year end belong to the next fiscal
        // year: a true ceiling of n / 4, also for negative n.
        const int fiscalYear = lastFY + static_cast<int>(std::ceil(n / 4.0));
        // With a fiscal end of December 2023 and lastFY 2023, March 2024 has n = 1, ceiling 1, and
        // so "Q1 FY 2024 (Mar 2024)". March 2023 has n = -3, ceiling 0, and stays in 2023, while
        // December 2022 has n = -4 and falls in 2022.
        QuarterRowLabel row;
        row.caption = (reportPeriod == 0 ? QStringLiteral("Q%1").arg(q) : QString()) + QStringLiteral(" FY ") +
                      QString::number(fiscalYear) + QStringLiteral(" (") +
                      vb::formatDate(date, QStringLiteral("mmm yyyy")) + QStringLiteral(")");
        row.tag = vb::formatDate(date, QStringLiteral("mmm/dd/yyyy"));
        row.date = date;
        row.bold = i == 0;
        row.background = i == 0 ? yellow : shade;
        rows.append(row);
        --q;
    }
    return rows;
}

// ---------------------------------------------------------------------------

void AddNewYear(GraphDEValues &v)
{
    // Year, date, figures and strikes must move together, or the captions would name the wrong
    // year for a row. The quarterly side is left alone. m_yearsMoved passes the number of moves on
    // to StoreCompany.
    v.m_intLastFY += 1;
    v.m_datLastFY = mdlKDFMisc::FiscalYearEndAfter(v.m_datLastFY, 1);
    for (QVector<double> *a : v.yearlyArrays())
        YearMove::Shift(*a, 1);
    for (QVector<bool> *a : v.strikeArrays())
        YearMove::Shift(*a, 1);
    ++v.m_yearsMoved;
}

void AddQuarter(GraphDEValues &v)
{
    // Both quarter dates move by the same step as the arrays, so the view stays as many quarters
    // behind the data as it was. With a step of 1, 31 December 2023 becomes 31 March 2024.
    const int s = QuarterStep(v);
    v.m_datLatestQEnding = MonthEndAfterQuarters(v.m_datLatestQEnding, s);
    v.m_datLatestQData = MonthEndAfterQuarters(v.m_datLatestQData, s);
    for (QVector<double> *a : v.quarterlyNumberArrays())
        YearMove::Shift(*a, s);
    YearMove::Shift(v.m_vntQExDiv, s);
}

// Reads the arrays as they stand, so it has to be asked before AddQuarter shifts them. Just EPS
// and sales count as data here. An empty EPS array makes last -1, the loop does not run and the
// answer is false.
bool AddingQuarterDropsData(const GraphDEValues &v)
{
    const int s = QuarterStep(v);
    const int last = int(v.m_vntQEPS.size()) - 1;
    for (int i = last; i >= last - s - 1 && i >= 0; --i)
        if (vb::at(v.m_vntQEPS, i) != 0 || vb::at(v.m_vntQSales, i) != 0)
            return true;
    return false;
}

// Moves the quarter dates by as many months as the year end, so that they keep their place in the
// fiscal year: from 31 December 2023 to 30 June 2024 is 6, and a quarter end of 31 March 2024
// becomes 30 September 2024. m_intLastFY and the arrays do not change. newEnd must be valid, as
// FiscalDateFromText delivers it. The result is 0 when the month stays the same.
int MoveFiscalYearEnd(GraphDEValues &v, const QDateTime &newEnd)
{
    const QDateTime end = monthEnd(newEnd.date());
    const int months = MonthsBetween(v.m_datLastFY, end);
    if (months != 0) {
        v.m_datLatestQEnding = MonthEndAfterMonths(v.m_datLatestQEnding, months);
        v.m_datLatestQData = MonthEndAfterMonths(v.m_datLatestQData, months);
    }
    v.m_datLastFY = end;
    return months;
}

bool MoveShownQuarter(GraphDEValues &v, const QDateTime &date)
{
    if (!date.isValid())
        return false;
    const QDateTime end = monthEnd(date.date());
    // k is the array element the new top row would read. A negative k is a quarter newer than the
    // data and one from QuarterSlots up is older than the arrays reach; both are refused with
    // nothing changed. Data up to June 2024 and a date in December 2023 give 2.
    const int k = QuartersBetween(end, v.m_datLatestQData);
    if (k < 0 || k >= QuarterSlots)
        return false;
    v.m_datLatestQEnding = end;
    return true;
}

// The price is stored in any case; the result tells whether the 52-week range changed with it. A
// new price of 0, or a price entered where none stood before, leaves the range alone.
bool ApplyCurrentPrice(GraphDEValues &v, float newPrice)
{
    const float before = v.m_sngCurPrice;
    v.m_sngCurPrice = newPrice;
    if (newPrice == 0 || !(before > 0))
        return false;
    bool changed = false;
    // A bound of 0 counts as not set. With both at 0 a price of 20 sets high and low to 20; with
    // 50 and 30 a price of 55 raises just the high.
    if ((newPrice > 0 && v.m_sngHighPrice52W == 0) || newPrice > v.m_sngHighPrice52W) {
        v.m_sngHighPrice52W = newPrice;
        changed = true;
    }
    if ((newPrice > 0 && v.m_sngLowPrice52W == 0) || newPrice < v.m_sngLowPrice52W) {
        v.m_sngLowPrice52W = newPrice;
        changed = true;
    }
    return changed;
}

std::optional<int> FiscalYearFromText(const QString &text)
{
    const std::optional<double> year = vb::toNumber(text.trimmed());
    // Both limits are allowed, and they match the range LoadCompany accepts for the year.
    if (!year || *year < 1900 || *year > 3000)
        return std::nullopt;
    return vb::cint(*year);
}

// The day is returned as typed; MoveFiscalYearEnd is what takes it to the month end.
std::optional<QDateTime> FiscalDateFromText(const QString &text)
{
    const QDateTime date = vb::parseDate(text.trimmed());
    if (!date.isValid() || date.date().year() < 1900 || date.date().year() > 3000)
        return std::nullopt;
    return date;
}

} // namespace graphde
