/*
 * Turns one company into the display texts of the data report, held in an array indexed by item
 * id. Build empties the array, derives unit words, scale factor and currency symbol from the
 * company's options, then fills the items band by band. Yearly and quarterly columns go through
 * two series helpers that map display positions to storage positions and keep a default where the
 * stored array is too short. Prices come last through FormatPriceItems, which also works alone on
 * a filled array when the fraction setting changes. No state is kept between calls; results go
 * back through the reference parameters.
 */
#include "DataReportItems.h"

#include "DataReportEnums.h"
#include "FourQuarterEPS.h"
#include "Localizer.h"
#include "SafeDivide.h"
#include "VB.h"
#include "ZRDCompany.h"
#include "mdlKDFMisc.h"
#include "mdlKDFMiscNumbers.h"

#include <cmath>

namespace DataReportItems {

namespace {

const QString dateFormat = QStringLiteral("mmm d, yyyy");
// The year has no grouping comma, so 2007 prints as 2007 and not as 2,007.
const QString yearFormat = QStringLiteral("0;-0 ;   ;  ");
const QString amountFormat = QStringLiteral("#,##0.0;-#,##0.0 ;   ;  ");
const QString percentFormat = QStringLiteral("0.0%;-0.0% ;   ;  ");
const QString monthFormat = QStringLiteral("mmm yyyy");

QString loadText(const Localizer *strings, int id)
{
    // A null Localizer gives an empty text, so the headings and unit words built on it come out
    // empty instead of failing.
    return strings ? strings->LoadString(id) : QString();
}

// The series every yearly and quarterly item starts from.
QStringList defaultSeries()
{
    // Elements 1 to 10 start as "0", so a position with no stored value shows "0", while a stored
    // zero goes through its format and prints blanks. The helpers below write by index up to 10,
    // so all 11 elements must exist first.
    QStringList series;
    series.reserve(11);
    series << QString();
    for (int k = 1; k <= 10; ++k)
        series << QStringLiteral("0");
    return series;
}

QString dateText(const QDateTime &date)
{
    return vb::formatDate(date, dateFormat);
}

// A value in a format, the symbol (possibly empty) in front of the format.
QString numberText(float value, const QString &symbol, const QString &format)
{
    // Joining the symbol to the format puts it into the first section only: with "$" and the
    // amount format, 5 prints as "$5.0" and -5 as "-5.0 " without the symbol.
    return vb::formatSingle(value, symbol + format);
}

// Field 1 or 2 of a heading that holds two variants cut at "~".
QString headingVariant(const QString &heading, int field)
{
    // For "A~B" field 1 is "A" and field 2 is "B". A heading without the mark counts as field 1
    // alone, so field 2 is then empty.
    const qsizetype cut = heading.indexOf(QLatin1Char('~'));
    if (cut < 0)
        return field == 1 ? heading : QString();
    return field == 1 ? heading.left(cut) : heading.mid(cut + 1);
}

// Builds a column heading: load the string, pick a variant if one is asked for, then put the unit
// word in place of %1. Variant 0 leaves the text uncut, so it suits strings without "~".
QString heading(const Localizer *strings, int id, const QString &unitWord, int variant = 0)
{
    QString text = loadText(strings, id);
    if (variant > 0)
        text = headingVariant(text, variant);
    mdlKDFMisc::ReplaceString(text, QStringLiteral("%1"), unitWord);
    return text;
}

// An amount item of the profile: the amount in the unit, then a blank and
// the unit word when the stored value is above 0.
QString amountWithUnit(float stored, float factor, const QString &symbol, const QString &unitWord)
{
    // A stored 2500 at unit 9 has the factor 0.001 and gives "$2.5" plus the unit word. The test
    // below uses the stored value, so a positive amount that rounds to 0.0 still gets its word;
    // zero and negative amounts get none.
    QString text = numberText(stored * factor, symbol, amountFormat);
    if (stored > 0)
        text += QLatin1Char(' ') + unitWord;
    return text;
}

// Yearly element k (1..10) holds array element 10 - k: the oldest year
// first.
template <typename Fn>
QStringList yearlySeries(const QString &headingText, const QVector<double> &values, Fn format)
{
    QStringList series = defaultSeries();
    series[0] = headingText;
    for (int k = 1; k <= 10; ++k) {
        // Storage runs newest first: index 0 lands in element 10 and index 9 in element 1. This
        // has to match the years of item 204, where element 10 is intLastFY.
        const qsizetype index = 10 - k;
        if (index >= 0 && index < values.size())
            series[k] = format(float(values[index]));
    }
    return series;
}

// Quarterly element k (1..10) holds array element d + k - 1.
template <typename Fn>
QStringList quarterlySeries(const QString &headingText, const QVector<double> &values, int d, Fn format)
{
    QStringList series = defaultSeries();
    series[0] = headingText;
    for (int k = 1; k <= 10; ++k) {
        // d comes from QuarterDistance and lines the data up with the quarter headings. With d = 1
        // the data are a quarter newer, so element 1 takes index 1 and index 0 is not shown; with
        // d = -1 element 1 would need index -1 and keeps its "0".
        const qsizetype index = qsizetype(d) + k - 1;
        if (index >= 0 && index < values.size())
            series[k] = format(float(values[index]));
    }
    return series;
}

// An entry is either a text or a series, so setting one clears the other. The id is used as an
// index unchecked, so the array must already reach past it.
void setText(DataReportValues &values, int id, const QString &text)
{
    values[id].series.clear();
    values[id].text = text;
}

// The series passed in must not be empty, or isSeries() would take the entry for a single item.
void setSeries(DataReportValues &values, int id, const QStringList &series)
{
    values[id].text.clear();
    values[id].series = series;
}

} // namespace

QString NumberFormatFor(qint32 platform)
{
    return platform == 0 ? QStringLiteral("#,##0.000;-#,##0.000 ;   ;  ")
                         : QStringLiteral("#,##0.00;-#,##0.00 ;   ;  ");
}

float GetUnitFactor(qint32 a, qint32 b)
{
    // For a = 6 and b = 3 this is 1000000 / 1000 = 1000; for b = 9 it is 0.001. The division runs
    // in double and is narrowed once at the end.
    const double value = mdlKDFMisc::SafeDivide(std::pow(10.0, a), std::pow(10.0, b), true, 0.0);
    return float(value);
}

QString GetUnitCaption(const Localizer *strings, qint32 unit, bool heading)
{
    int field = 3;
    switch (unit) {
    case 1: field = 1; break;
    case 3: field = 2; break;
    case 6: field = 3; break;
    case 9: field = 4; break;
    case 12: field = 5; break;
    default: break;
    }
    // Fields count from 1 here and from 0 in section(), hence field - 1: unit 9 is field 4 and
    // index 3. A string with fewer fields yields an empty word.
    const QString words = loadText(strings, heading ? 20 : 21);
    // The n-th "|" field; the last one runs to the end.
    return words.section(QLatin1Char('|'), field - 1, field - 1);
}

int QuarterDistance(const QDateTime &datLatestQEnding, const QDateTime &datLatestQData)
{
    // Quarters are numbered consecutively across years: Dec 2007 gives 2007 x 4 + 4 = 8032 and Mar
    // 2008 gives 8033, so the distance over the turn of the year is 1. These are calendar
    // quarters, whatever the fiscal year.
    auto quarterNumber = [](const QDateTime &d) {
        const QDate day = d.date();
        return day.year() * 4 + (day.month() - 1) / 3 + 1;
    };
    // A missing date counts as no shift, so storage index 0 goes to element 1.
    if (!datLatestQEnding.isValid() || !datLatestQData.isValid())
        return 0;
    return quarterNumber(datLatestQData) - quarterNumber(datLatestQEnding);
}

QString QuarterHeading(const QDateTime &datLatestQEnding, const QDateTime &datLastFY, int k)
{
    // k = 1 moves nothing, k = 3 moves six months back. Sep 30 becomes Mar 30 that way, and
    // LastDayOfMonth then brings it to Mar 31.
    const QDateTime moved = vb::dateAdd(QStringLiteral("m"), -3 * qint64(k - 1), datLatestQEnding);
    const QDateTime q = mdlKDFMisc::LastDayOfMonth(moved);
    if (!q.isValid())
        return QString();
    // The month difference tells the fiscal quarter. With a year ending in December, September
    // gives 12 - 9 = 3, so Q3; with one ending in June it gives 6 - 9 = -3, so Q1. Negative values
    // are quarters whose fiscal year ends in the next calendar year.
    const int diff = (datLastFY.isValid() ? datLastFY.date().month() : 0) - q.date().month();
    QString number = QStringLiteral("?");
    switch (diff) {
    case 0: number = QStringLiteral("4"); break;
    case 3:
    case -9: number = QStringLiteral("3"); break;
    case 6:
    case -6: number = QStringLiteral("2"); break;
    case 9:
    case -3: number = QStringLiteral("1"); break;
    default: break;
    }
    return QStringLiteral("  Q") + number + QStringLiteral(" - ") + vb::formatDate(q, monthFormat);
}

QStringList NotesParagraphs(const QString &notes)
{
    // CR LF is folded first; were the lone CR replaced first, a pair would become two breaks and
    // add an empty paragraph. Blank lines stay as empty paragraphs, and empty notes give a list
    // with one empty text.
    QString text = notes;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

QString PriceText(float value, const QString &currencySymbol, const QString &numberFormat, bool fractionPrice)
{
    if (fractionPrice)
        return currencySymbol + mdlKDFMisc::FormatFractionPrice(vb::cstrSingle(value), false);
    return numberText(value, currencySymbol, numberFormat);
}

void FormatPriceItems(const ZRDCompany &company, const QString &currencySymbol, const QString &numberFormat,
                      bool fractionPrice, DataReportValues &values)
{
    // A shorter array is grown so that the writes by id below stay in range; entries already
    // present are kept.
    if (values.size() < ItemCount)
        values.resize(ItemCount);
    auto price = [&](float v) { return PriceText(v, currencySymbol, numberFormat, fractionPrice); };
    setText(values, cloPart1f, price(company.sngCurPrice));
    setText(values, cloPart1g, price(company.sngHighPrice52W));
    setText(values, cloPart1h, price(company.sngLowPrice52W));
    for (int id : {int(cloPart2k), int(cloPart2l)}) {
        const QVector<double> &source = id == cloPart2k ? company.vntYHigh : company.vntYLow;
        // The existing series is taken over so that its heading in element 0 survives; elements 1
        // to 10 are overwritten where a stored price exists. An entry without a series starts from
        // the defaults, with an empty heading.
        QStringList series = values[id].isSeries() ? values[id].series : defaultSeries();
        while (series.size() < 11)
            series << QStringLiteral("0");
        for (int k = 1; k <= 10; ++k) {
            const qsizetype index = 10 - k;
            if (index >= 0 && index < source.size())
                series[k] = price(float(source[index]));
        }
        setSeries(values, id, series);
    }
}

void Build(const ZRDCompany &company, const BuildOptions &options, DataReportValues &values, QString &currencySymbol)
{
    values = DataReportValues(ItemCount);
    const Localizer *strings = options.strings;
    const ZRDOption defaults;
    // A company without options takes a default-constructed ZRDOption. The local must live as long
    // as this reference, which is still read in the quarterly part.
    const ZRDOption &option = company.vntOption ? *company.vntOption : defaults;

    const QString headingUnit = GetUnitCaption(strings, option.intUnit, true);
    const QString amountUnit = GetUnitCaption(strings, option.intUnit, false);
    const float factor = GetUnitFactor(6, option.intUnit);
    currencySymbol = options.platform == 0 ? option.strCurSymbol : QString();
    // This is another name for the output parameter, so currencySymbol must be set above and stay
    // unchanged until the last item is written.
    const QString &symbol = currencySymbol;
    const QString &perShare = options.numberFormat;

    // --- Header -----------------------------------------------------------------
    setText(values, cloPart0a, company.strName);
    setText(values, cloPart0b, company.strSymbol);
    setText(values, cloPart0d, company.strExchange);
    // Item 2 is written again if an exchange is left after trimming: symbol "ABC" and exchange
    // "XYZ" give "ABC (XYZ)". An exchange made of blanks adds no empty brackets.
    const QString exchange = mdlKDFMisc::TrimBlanks(company.strExchange);
    if (!exchange.isEmpty())
        setText(values, cloPart0b, company.strSymbol + QStringLiteral(" (") + exchange + QLatin1Char(')'));
    setText(values, cloPart0c, dateText(company.datLastStudied));

    // --- Company profile --------------------------------------------------------
    setText(values, cloPart1a, company.strSymbol);
    setText(values, cloPart1b, company.strExchange);
    setText(values, cloPart1c, company.strIndustry);
    setText(values, cloPart1d, company.strDataSource);
    setText(values, cloPart1e, dateText(company.datLastStudied));
    setText(values, cloPart1i, dateText(company.datDataUpdated));
    setText(values, cloPart1j, numberText(company.sngEPSNextYearEst, symbol, perShare));
    setText(values, cloPart1k, numberText(company.sngCommDiv, symbol, perShare));
    setText(values, cloPart1l, amountWithUnit(company.sngTotalDebt, factor, symbol, amountUnit));
    setText(values, cloPart1m, amountWithUnit(company.sngTotalCap, factor, symbol, amountUnit));
    // The percent sign in the format multiplies by 100, so this value is taken as a fraction: 0.12
    // prints as "12.0%". The tax rates further down are taken as percentages and scaled by 0.01
    // first.
    setText(values, cloPart1n, numberText(company.sngInsideOwnership, QString(), percentFormat));
    {
        // No unit factor applies here: the stored number is printed as it is.
        QString holdings = numberText(company.sngInstHoldings, QString(), amountFormat);
        if (company.sngInstHoldings > 0)
            holdings += QStringLiteral(" (000)");
        setText(values, cloPart1o, holdings);
    }
    setText(values, cloPart1p, amountWithUnit(company.sngPrefStock, factor, QString(), amountUnit));
    setText(values, cloPart1q, amountWithUnit(company.sngCSO, factor, QString(), amountUnit));
    setText(values, cloPart1r, amountWithUnit(company.sngACS, factor, QString(), amountUnit));
    setText(values, cloPart1s, company.strAddress1);
    setText(values, cloPart1t, company.strAddress2);
    setText(values, cloPart1u, company.strCity);
    setText(values, cloPart1v, company.strProvState);
    setText(values, cloPart1w, company.strPostalCode);
    setText(values, cloPart1x, company.strCountry);
    setText(values, cloPart1y, company.strURLAddress);
    setText(values, cloPart1z, company.strContactName);
    setText(values, cloPart1aa, company.strPhoneNumber);

    // --- Yearly data ------------------------------------------------------------
    setText(values, cloPart2a, dateText(company.datLastFY));
    setText(values, cloPart2b, vb::format(company.intLastFY, yearFormat));
    setText(values, cloPart2c, numberText(FourQuarterEPS::CurrentOf(company), symbol, perShare));
    auto amount = [&](float v) { return numberText(v * factor, symbol, amountFormat); };
    auto amountNoSymbol = [&](float v) { return numberText(v * factor, QString(), amountFormat); };
    // A rate of 35 becomes 0.35 and prints as "35.0%".
    auto percent = [&](float v) { return numberText(v * 0.01f, QString(), percentFormat); };
    auto perShareText = [&](float v) { return numberText(v, symbol, perShare); };
    {
        QStringList years = defaultSeries();
        years[0] = loadText(strings, cloPart2d);
        // With intLastFY = 2007 element 1 is 1998 and element 10 is 2007. The years are computed,
        // not read from stored data, so they are complete even where a value column is short.
        for (int k = 1; k <= 10; ++k)
            years[k] = vb::format(company.intLastFY - 10 + k, yearFormat);
        setSeries(values, cloPart2d, years);
    }
    setSeries(values, cloPart2e, yearlySeries(heading(strings, cloPart2e, headingUnit), company.vntYSales, amount));
    // The option decides both the source array and the half of the heading, so the two must change
    // together. The tax rate takes the second half, while the book value below takes the first.
    if (option.blnTaxRate)
        setSeries(values, cloPart2f,
                  yearlySeries(heading(strings, cloPart2f, headingUnit, 2), company.vntYTaxRate, percent));
    else
        setSeries(values, cloPart2f, yearlySeries(heading(strings, cloPart2f, headingUnit, 1), company.vntYPTI, amount));
    setSeries(values, cloPart2g, yearlySeries(heading(strings, cloPart2g, headingUnit), company.vntYNetInc, amount));
    if (option.blnBookVal)
        setSeries(values, cloPart2h,
                  yearlySeries(heading(strings, cloPart2h, headingUnit, 1), company.vntYBookVal, perShareText));
    else
        setSeries(values, cloPart2h,
                  yearlySeries(heading(strings, cloPart2h, headingUnit, 2), company.vntYComEquity, amount));
    setSeries(values, cloPart2i, yearlySeries(heading(strings, cloPart2i, headingUnit), company.vntYEPS, perShareText));
    setSeries(values, cloPart2j, yearlySeries(heading(strings, cloPart2j, headingUnit), company.vntYDiv, perShareText));
    // The prices are written by FormatPriceItems; their headings here.
    setSeries(values, cloPart2k, yearlySeries(heading(strings, cloPart2k, headingUnit), {}, perShareText));
    // An empty source leaves the defaults, so the entry holds its heading and ten "0" elements for
    // FormatPriceItems to fill.
    setSeries(values, cloPart2l, yearlySeries(heading(strings, cloPart2l, headingUnit), {}, perShareText));
    setSeries(values, cloPart2m,
              yearlySeries(heading(strings, cloPart2m, headingUnit), company.vntYShareOust, amountNoSymbol));

    // --- Quarterly data ---------------------------------------------------------
    setText(values, cloPart3a, dateText(company.datLatestQEnding));
    {
        QStringList quarters = defaultSeries();
        quarters[0] = heading(strings, cloPart3b, headingUnit);
        for (int k = 1; k <= 10; ++k) {
            // An empty heading means that the quarter's date is invalid; the element then keeps
            // its "0".
            const QString text = QuarterHeading(company.datLatestQEnding, company.datLastFY, k);
            if (!text.isEmpty())
                quarters[k] = text;
        }
        setSeries(values, cloPart3b, quarters);
    }
    // One distance serves the four quarterly value columns, which keeps them in line with each
    // other and with the headings of item 302.
    const int d = QuarterDistance(company.datLatestQEnding, company.datLatestQData);
    setSeries(values, cloPart3c, quarterlySeries(heading(strings, cloPart3c, headingUnit), company.vntQSales, d, amount));
    setSeries(values, cloPart3d,
              quarterlySeries(heading(strings, cloPart3d, headingUnit), company.vntQEPS, d, perShareText));
    // The same option as for the yearly item 206, so both bands show the same measure.
    if (option.blnTaxRate)
        setSeries(values, cloPart3e,
                  quarterlySeries(heading(strings, cloPart3e, headingUnit, 2), company.vntQTaxRate, d, percent));
    else
        setSeries(values, cloPart3e,
                  quarterlySeries(heading(strings, cloPart3e, headingUnit, 1), company.vntQPTI, d, amount));
    setSeries(values, cloPart3f,
              quarterlySeries(heading(strings, cloPart3f, headingUnit), company.vntQNetInc, d, amount));

    // --- Notes: every line break becomes the renderer's line-break tag --------------
    {
        QString notes = company.strNotes;
        mdlKDFMisc::ReplaceString(notes, QStringLiteral("\r\n"), QStringLiteral(" ~CR~"));
        setText(values, cloPart4a, notes);
    }

    // This needs the currency symbol set above, and the headings of 211 and 212 must already be
    // stored for it to keep them.
    FormatPriceItems(company, currencySymbol, options.numberFormat, options.fractionPrice, values);
}

} // namespace DataReportItems
