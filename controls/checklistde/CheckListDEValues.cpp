/*
 * Copies a company's figures into a flat set of values for editing and back again, and turns typed
 * text into numbers and display text. LoadCompany starts from reset() and fills arrays up to a
 * fixed length; AddFiscalYear moves the year-based ones and counts the years added; StoreCompany
 * passes that count on and then writes the values back. The yearly arrays are matched by position
 * alone, so yearlyArrays() and the lists in LoadCompany and StoreCompany must keep the same order.
 * EntryNumber sets what counts as an entry, and FormatEntry relies on it.
 */
#include "CheckListDEValues.h"

#include "FourQuarterEPS.h"

#include "VB.h"
#include "YearMove.h"
#include "ZRDClock.h"
#include "mdlKDFMisc.h"
#include "mdlKDFMiscNumbers.h"

#include <cmath>
#include <limits>

namespace checklistde {

namespace {

// Only lengthens: three values padded to five gain two zeros, while an array already longer keeps
// all its values.
QVector<double> padded(const QVector<double> &values, int count)
{
    QVector<double> copy = values;
    if (copy.size() < count)
        copy.resize(count, 0.0);
    return copy;
}

QVector<bool> paddedFlags(const QVector<bool> &values, int count)
{
    QVector<bool> copy = values;
    if (copy.size() < count)
        copy.resize(count, false);
    return copy;
}

// Four decimals, which also drops the noise of a float: 14.87 held as a float widens to about
// 14.8699999 and becomes 14.87 again.
double currency(double value) { return vb::roundHalfEven(value, 4); }

// Both limits are excluded. For a date that fails, LoadCompany keeps the current day set by
// reset().
bool isValidStudyDate(const QDateTime &date)
{
    return date.isValid() && date > QDateTime(QDate(1900, 1, 1), QTime(0, 0))
           && date < QDateTime(QDate(2999, 12, 1), QTime(0, 0));
}

} // namespace

int DefaultLastFiscalYear() { return ZRDClock::now().date().addYears(-1).year(); }

// Edition 0 shows three decimals in both formats; any other edition shows two in the first and one
// in the second.
NumberFormats FormatsFor(int edition)
{
    if (edition == 0)
        return {QStringLiteral("0.000"), QStringLiteral("0.000")};
    return {QStringLiteral("0.00"), QStringLiteral("0.0")};
}

void CheckListDEValues::reset()
{
    *this = CheckListDEValues();
    // The whole object has just been replaced by a new one, so only fields that need something
    // other than their initial value are set from here on.
    m_intLastFiscalYear = DefaultLastFiscalYear();
    m_dtmStudyDate = QDateTime(ZRDClock::now().date(), QTime(0, 0));
    for (QVector<double> *a : yearlyArrays())
        *a = QVector<double>(YearRows, 0.0);
    for (QVector<double> *a : {&m_vntQCSO, &m_vntQDeprec, &m_vntQDiv, &m_vntQEPS, &m_vntQNetInc, &m_vntQPTI,
                               &m_vntQSales, &m_vntQTaxRate})
        *a = QVector<double>(QuarterSlots, 0.0);
    // The slots hold null dates, meaning no date entered.
    m_vntQExDiv = QVector<QDateTime>(QuarterSlots);
    for (QVector<bool> *a : strikeArrays())
        *a = QVector<bool>(5, false);
}

// The pointers lead into this object, so they are good only while it lives. Their order is a
// contract with the lists in LoadCompany and StoreCompany.
QVector<QVector<double> *> CheckListDEValues::yearlyArrays()
{
    return {&m_vntYBookVal, &m_vntYCashFlow, &m_vntYComEquity, &m_vntYDiv,      &m_vntYEPS,
            &m_vntYHigh,    &m_vntYLongTDebt, &m_vntYLow,      &m_vntYNetInc,   &m_vntYPTI,
            &m_vntYSales,   &m_vntYShareOust, &m_vntYTaxRate};
}

// Used where all strike flags are treated alike, so unlike the yearly list its order carries no
// meaning.
QVector<QVector<bool> *> CheckListDEValues::strikeArrays()
{
    return {&m_vntPPStrikeTaxRate, &m_vntAnStrikeD2Eq,   &m_vntAnStrikeROE,    &m_vntAnStrikePTI,
            &m_vntAnStrikeLowPrice, &m_vntAnStrikePEHigh, &m_vntAnStrikePELow,  &m_vntAnStrikePayout,
            &m_vntCLStrikePEHigh,  &m_vntCLStrikePELow,  &m_vntAsStrikePEHigh, &m_vntAsStrikePELow,
            &m_vntGrStrike};
}

void LoadCompany(CheckListDEValues &v, const ZRDCompany &c)
{
    v.reset();
    v.m_strCoName = c.strName;
    v.m_strSymbol = c.strSymbol;
    v.m_strExchange = c.strExchange;
    v.m_strIndustry = c.strIndustry;
    if (isValidStudyDate(c.datLastStudied))
        v.m_dtmStudyDate = c.datLastStudied;
    v.m_curCurrentPrice = currency(c.sngCurPrice);
    // Keeps the rounded price beside the float it came from. StoreCompany gives both to backOut(),
    // so a price left alone need not lose digits to the rounding.
    v.m_loadedCurrentPrice = {v.m_curCurrentPrice, c.sngCurPrice};
    v.m_curLast4QEPS = currency(c.sngLatestQEPS);
    // Recorded before the sum below may replace a zero, so the pair describes what the company
    // itself held.
    v.m_loadedLast4QEPS = {v.m_curLast4QEPS, c.sngLatestQEPS};
    if (v.m_curLast4QEPS == 0)
        v.m_curLast4QEPS = currency(FourQuarterEPS::SumOf(c));
    if (c.vntOption) {
        v.m_strCurSymbol = c.vntOption->strCurSymbol;
        v.m_lngUnit = c.vntOption->intUnit;
    }
    if (v.m_strCurSymbol.trimmed().isEmpty())
        v.m_strCurSymbol = QStringLiteral("$");
    // Only 3, 6 and 9 are accepted; any other unit becomes 6.
    if (v.m_lngUnit != 3 && v.m_lngUnit != 6 && v.m_lngUnit != 9)
        v.m_lngUnit = 6;
    // Both ends count, as in IsValidFiscalYear: 1900 and 3000 are kept, 1899 gives the default
    // year.
    v.m_intLastFiscalYear = c.intLastFY >= 1900 && c.intLastFY <= 3000 ? c.intLastFY : DefaultLastFiscalYear();
    v.m_datLastFY = c.datLastFY;

    // Must follow yearlyArrays() item for item. All are arrays of double, so a swapped pair would
    // compile and quietly load one figure as another.
    const QVector<const QVector<double> *> yearly = {&c.vntYBookVal, &c.vntYCashFlow, &c.vntYComEquity, &c.vntYDiv,
                                                     &c.vntYEPS,     &c.vntYHigh,     &c.vntYLongTDebt, &c.vntYLow,
                                                     &c.vntYNetInc,  &c.vntYPTI,      &c.vntYSales,     &c.vntYShareOust,
                                                     &c.vntYTaxRate};
    const auto mine = v.yearlyArrays();
    for (int i = 0; i < mine.size(); ++i)
        *mine[i] = padded(*yearly[i], YearRows);
    v.m_vntQCSO = padded(c.vntQCSO, QuarterSlots);
    v.m_vntQDeprec = padded(c.vntQDeprec, QuarterSlots);
    v.m_vntQDiv = padded(c.vntQDiv, QuarterSlots);
    v.m_vntQEPS = padded(c.vntQEPS, QuarterSlots);
    v.m_vntQNetInc = padded(c.vntQNetInc, QuarterSlots);
    v.m_vntQPTI = padded(c.vntQPTI, QuarterSlots);
    v.m_vntQSales = padded(c.vntQSales, QuarterSlots);
    v.m_vntQTaxRate = padded(c.vntQTaxRate, QuarterSlots);
    v.m_vntQExDiv = c.vntQExDiv;
    if (v.m_vntQExDiv.size() < QuarterSlots)
        v.m_vntQExDiv.resize(QuarterSlots);

    // A part the company lacks leaves its flags as reset() made them, five times false.
    if (c.vntJPrefProc)
        v.m_vntPPStrikeTaxRate = paddedFlags(c.vntJPrefProc->vntStrikeTaxRate, 5);
    if (const auto &a = c.vntJAnalysis) {
        v.m_vntAnStrikeD2Eq = paddedFlags(a->vntStrikeD2Eq, 5);
        v.m_vntAnStrikeROE = paddedFlags(a->vntStrikeROE, 5);
        v.m_vntAnStrikePTI = paddedFlags(a->vntStrikePTI, 5);
        v.m_vntAnStrikeLowPrice = paddedFlags(a->vntStrikeLowPrice, 5);
        v.m_vntAnStrikePEHigh = paddedFlags(a->vntStrikePEHigh, 5);
        v.m_vntAnStrikePELow = paddedFlags(a->vntStrikePELow, 5);
        v.m_vntAnStrikePayout = paddedFlags(a->vntStrikePayout, 5);
    }
    if (const auto &j = c.vntJVNL) {
        v.m_vntCLStrikePEHigh = paddedFlags(j->vntStrikePEHigh, 5);
        v.m_vntCLStrikePELow = paddedFlags(j->vntStrikePELow, 5);
    }
    if (const auto &s = c.vntJAssessment) {
        v.m_vntAsStrikePEHigh = paddedFlags(s->vntStrikePEHigh, 5);
        v.m_vntAsStrikePELow = paddedFlags(s->vntStrikePELow, 5);
    }
    if (c.vntJGraph)
        v.m_vntGrStrike = paddedFlags(c.vntJGraph->vntStrike, 5);
}

void StoreCompany(const CheckListDEValues &v, ZRDCompany &c)
{
    // Comes first, while the company still holds its old figures; the lines below overwrite them.
    YearMove::StoreLastFY(c, v.m_intYearsAdded, v.m_intLastFiscalYear, v.m_datLastFY);
    c.strName = v.m_strCoName;
    c.strSymbol = v.m_strSymbol;
    c.strExchange = v.m_strExchange;
    c.strIndustry = v.m_strIndustry;
    c.datLastStudied = v.m_dtmStudyDate;
    c.sngCurPrice = v.m_loadedCurrentPrice.backOut(v.m_curCurrentPrice, float(v.m_curCurrentPrice));
    c.sngLatestQEPS = v.m_loadedLast4QEPS.backOut(v.m_curLast4QEPS, float(v.m_curLast4QEPS));
    if (c.vntOption) {
        c.vntOption->strCurSymbol = v.m_strCurSymbol;
        c.vntOption->intUnit = v.m_lngUnit;
    }
    // yearlyArrays() is not const because it hands out writable pointers. Here they are only read,
    // so v stays unchanged.
    auto &w = const_cast<CheckListDEValues &>(v);
    QVector<QVector<double> *> yearly = {&c.vntYBookVal, &c.vntYCashFlow, &c.vntYComEquity, &c.vntYDiv,
                                         &c.vntYEPS,     &c.vntYHigh,     &c.vntYLongTDebt, &c.vntYLow,
                                         &c.vntYNetInc,  &c.vntYPTI,      &c.vntYSales,     &c.vntYShareOust,
                                         &c.vntYTaxRate};
    const auto mine = w.yearlyArrays();
    for (int i = 0; i < mine.size(); ++i)
        *yearly[i] = *mine[i];
    c.vntQCSO = v.m_vntQCSO;
    c.vntQDeprec = v.m_vntQDeprec;
    c.vntQDiv = v.m_vntQDiv;
    c.vntQEPS = v.m_vntQEPS;
    c.vntQExDiv = v.m_vntQExDiv;
    c.vntQNetInc = v.m_vntQNetInc;
    c.vntQPTI = v.m_vntQPTI;
    c.vntQSales = v.m_vntQSales;
    c.vntQTaxRate = v.m_vntQTaxRate;
    // Flags are written only into parts the company already has; none is created here.
    if (auto &a = c.vntJAnalysis) {
        a->vntStrikeD2Eq = v.m_vntAnStrikeD2Eq;
        a->vntStrikeROE = v.m_vntAnStrikeROE;
        a->vntStrikePTI = v.m_vntAnStrikePTI;
        a->vntStrikeLowPrice = v.m_vntAnStrikeLowPrice;
        a->vntStrikePEHigh = v.m_vntAnStrikePEHigh;
        a->vntStrikePELow = v.m_vntAnStrikePELow;
        a->vntStrikePayout = v.m_vntAnStrikePayout;
    }
    if (auto &j = c.vntJVNL) {
        j->vntStrikePEHigh = v.m_vntCLStrikePEHigh;
        j->vntStrikePELow = v.m_vntCLStrikePELow;
    }
    if (auto &s = c.vntJAssessment) {
        s->vntStrikePEHigh = v.m_vntAsStrikePEHigh;
        s->vntStrikePELow = v.m_vntAsStrikePELow;
    }
    if (auto &g = c.vntJGraph)
        g->vntStrike = v.m_vntGrStrike;
    if (auto &p = c.vntJPrefProc)
        p->vntStrikeTaxRate = v.m_vntPPStrikeTaxRate;
}

// Moves the fiscal year, its end date, the yearly figures and the strike flags together, so each
// figure stays with its year. The quarterly arrays are left alone. The count adds up over several
// calls until StoreCompany uses it.
void AddFiscalYear(CheckListDEValues &v)
{
    v.m_intLastFiscalYear += 1;
    v.m_datLastFY = mdlKDFMisc::FiscalYearEndAfter(v.m_datLastFY, 1);
    ++v.m_intYearsAdded;
    for (QVector<double> *a : v.yearlyArrays())
        YearMove::Shift(*a, 1);
    for (QVector<bool> *a : v.strikeArrays())
        YearMove::Shift(*a, 1);
}

// The factor between two powers of ten: 6 and 3 give 1000, 3 and 6 give 0.001.
double UnitFactor(int a, int b) { return std::pow(10.0, a) / std::pow(10.0, b); }

namespace {

// The number a typed text holds, of any size.
std::optional<double> typedNumberOfAnySize(const QString &text)
{
    if (text.count(QLatin1Char('/')) > 1)
        return std::nullopt;
    // Fractions are converted before the spaces go: in 12 1/2 the space parts the whole number
    // from the fraction, and without it the text would read 121/2.
    QString plain = mdlKDFMisc::FractionTextToDecimal(text.trimmed());
    plain.remove(QLatin1Char(' '));
    // Blank text is a zero, not a refusal.
    if (plain.isEmpty())
        return 0.0;
    // In Visual Basic notation & can start a hexadecimal number and e or d an exponent. Such text
    // is refused here before toNumber() sees it, so 1e3 is not an entry.
    if (plain.contains(QLatin1Char('&')) || plain.contains(QLatin1Char('e'), Qt::CaseInsensitive)
        || plain.contains(QLatin1Char('d'), Qt::CaseInsensitive))
        return std::nullopt;
    return vb::toNumber(plain);
}

} // namespace

std::optional<double> EntryNumber(const QString &text)
{
    const auto value = typedNumberOfAnySize(text);
    // The limit itself is refused too, with either sign.
    if (!value || !std::isfinite(*value) || std::fabs(*value) >= MaxEntry)
        return std::nullopt;
    return value;
}

QString EntrySizeMessage(const QString &text, mdlKDFMisc::FigureKind kind, mdlKDFMisc::FieldSign sign,
                         double shownPerKept)
{
    const auto value = typedNumberOfAnySize(text);
    // Text that is no number at all gets no message here, since its size is not what is wrong with
    // it.
    if (!value)
        return QString();
    const QString message = mdlKDFMisc::FigureLimitMessage(text, *value, kind, sign, shownPerKept);
    if (!message.isEmpty() || std::fabs(*value) < MaxEntry)
        return message;
    // The value passed the limit for its kind but is still too big for EntryNumber. Infinity is
    // passed in its place because it exceeds any finite limit, so the message does not hinge on
    // the kind's own.
    return mdlKDFMisc::FigureLimitMessage(text, std::numeric_limits<double>::infinity(), kind, sign, shownPerKept);
}

QString FormatEntry(const QString &text, const QString &format, bool keepZero)
{
    QString t = text.trimmed();
    // A lone dash counts as blank.
    if (t == QLatin1String("-"))
        t.clear();
    if (format.compare(QLatin1String("mmm/dd/yyyy"), Qt::CaseInsensitive) == 0) {
        const QDateTime date = vb::parseDate(t);
        // Text that cannot be read as a date goes back trimmed but otherwise as typed, so the user
        // can correct it.
        return date.isValid() ? vb::formatDate(date, format) : t;
    }
    if (t.isEmpty())
        t = QStringLiteral("0");
    const auto value = EntryNumber(t);
    if (!value)
        return t;
    // Blank was turned into 0 above, so blank and zero end alike: empty text, or with keepZero a
    // formatted zero such as 0.00.
    if (*value == 0 && !keepZero)
        return QString();
    return vb::format(*value, format);
}

bool IsValidFiscalYear(const QString &text)
{
    const auto value = vb::toNumber(text.trimmed());
    return value && *value >= 1900 && *value <= 3000;
}

QString YearCaption(const QString &pattern, int year)
{
    QString caption = pattern;
    // Replaces each %1 and touches nothing else, so a pattern without the mark comes back as it
    // was.
    caption.replace(QStringLiteral("%1"), QString::number(year));
    return caption;
}

} // namespace checklistde
