/*
 * Moves a company's quarterly figures between a ZRDCompany and a held copy, and works out from
 * that copy what the grid shows. LoadCompany brings the series to exactly Rows entries, the
 * editing code changes the copy, and StoreCompany writes it back. Row positions hang on two dates:
 * datLatestQData fixes the quarter of row 0 and datLatestQEnding marks one row as the latest, so
 * the distance, label and shift functions must count quarters alike. Entry texts pass through
 * IsNumberEntry, then FormatEntry, then EntryNumber.
 */
#include "DOLMDEValues.h"

#include "SafeDivide.h"
#include "VB.h"
#include "ZRDClock.h"
#include "mdlKDFMisc.h"
#include "mdlKDFMiscNumbers.h"

#include <cmath>

namespace dolmde {

namespace {

// A series longer than Rows loses its oldest entries and a shorter one gains zeros, so code
// indexing 0 to 35 needs no further size check.
QVector<double> padded(const QVector<double> &values)
{
    QVector<double> out = values.mid(0, Rows);
    out.resize(Rows);
    return out;
}

} // namespace

// blnTaxRate and intUnit keep their values, so a control that loses its company still shows the
// column choice and unit it had.
void DOLMDEValues::reset()
{
    for (QVector<double> *a : shiftedNumbers())
        *a = QVector<double>(Rows, 0.0);
    vntQExDiv = QVector<QDateTime>(Rows);
    vntMPrice.clear();
    const QDateTime today(ZRDClock::today(), QTime(0, 0));
    datLatestQData = today;
    datLatestQEnding = today;
}

QVector<QVector<double> *> DOLMDEValues::shiftedNumbers()
{
    return {&vntQCSO, &vntQDeprec, &vntQDiv, &vntQEPS, &vntQNetInc, &vntQPTI, &vntQSales, &vntQTaxRate};
}

void LoadCompany(DOLMDEValues &v, const ZRDCompany &c)
{
    v.vntMPrice = c.vntMPrice;
    v.vntQEPS = padded(c.vntQEPS);
    v.vntQCSO = padded(c.vntQCSO);
    v.vntQDeprec = padded(c.vntQDeprec);
    v.vntQDiv = padded(c.vntQDiv);
    v.vntQExDiv = c.vntQExDiv.mid(0, Rows);
    v.vntQExDiv.resize(Rows);
    v.vntQNetInc = padded(c.vntQNetInc);
    v.vntQPTI = padded(c.vntQPTI);
    v.vntQSales = padded(c.vntQSales);
    v.vntQTaxRate = padded(c.vntQTaxRate);
    v.datLatestQData = c.datLatestQData;
    v.datLatestQEnding = c.datLatestQEnding;
    // A company without options leaves the held choice and unit as they were.
    if (c.vntOption) {
        v.blnTaxRate = c.vntOption->blnTaxRate;
        v.intUnit = c.vntOption->intUnit;
    }
}

void StoreCompany(const DOLMDEValues &v, ZRDCompany &c)
{
    c.vntMPrice = v.vntMPrice;
    c.vntQEPS = v.vntQEPS;
    c.vntQCSO = v.vntQCSO;
    c.vntQDeprec = v.vntQDeprec;
    c.vntQDiv = v.vntQDiv;
    c.vntQExDiv = v.vntQExDiv;
    c.vntQNetInc = v.vntQNetInc;
    c.vntQPTI = v.vntQPTI;
    c.vntQSales = v.vntQSales;
    c.vntQTaxRate = v.vntQTaxRate;
    c.datLatestQData = v.datLatestQData;
    c.datLatestQEnding = v.datLatestQEnding;
    if (c.vntOption)
        c.vntOption->blnTaxRate = v.blnTaxRate;
}

int QuarterDistance(const QDateTime &a, const QDateTime &b)
{
    if (!a.isValid() || !b.isValid())
        return 0;
    // Numbers quarters on one running scale, so a year's end needs no special case: September 2007
    // is 4 * 2007 + 2 = 8030, March 2008 is 8032, two quarters apart.
    auto quarter = [](const QDate &d) { return 4 * d.year() + (d.month() - 1) / 3; };
    return quarter(b.date()) - quarter(a.date());
}

QDateTime MovedByQuarters(const QDateTime &date, int quarters)
{
    if (!date.isValid())
        return date;
    // Adding months keeps the day, so 30 September plus three months is 30 December; going to the
    // month's last day makes that 31 December and stops the drift.
    return mdlKDFMisc::LastDayOfMonth(vb::dateAdd(QStringLiteral("m"), 3 * quarters, date));
}

int LatestQuarterRow(const DOLMDEValues &v)
{
    // With the study ending September 2007 and data up to March 2008 the row is 2. A study ending
    // later than the data gives a negative distance and so -1.
    const int k = QuarterDistance(v.datLatestQEnding, v.datLatestQData);
    return k >= 0 && k < Rows ? k : -1;
}

QVector<RowLabel> RowLabels(const DOLMDEValues &v, const std::optional<QDateTime> &datLastFY, int intLastFY)
{
    QVector<RowLabel> rows(Rows);
    const QColor white(255, 255, 255), cyan(192, 255, 255), yellow(255, 255, 0);
    QDateTime d = v.datLatestQData;
    int n = datLastFY ? QuarterDistance(*datLastFY, d) : 0;
    // The remainder of a negative number is negative in C++: n = -1 gives -1, and the added 4
    // turns it into quarter 3.
    int q = ((n % 4) + 4) % 4;
    bool shade = true;
    for (int i = 0; i < Rows; ++i) {
        if (q == 0)
            q = 4;
        // Rows run back in time, so a fourth quarter is the first row of an older fiscal year and
        // flips the shade.
        if (q == 4)
            shade = !shade;
        QString caption = QStringLiteral("Q%1 FY ").arg(q);
        if (datLastFY) {
            n = QuarterDistance(*datLastFY, d);
            // With fiscal 2007 ended in December 2007, March 2008 has n = 1 and rounds up to 2008,
            // while September 2007 has n = -1, rounds up to 0 and stays in 2007.
            const int year = intLastFY + int(std::ceil(n / 4.0));
            caption += QStringLiteral("%1 (%2)").arg(year).arg(vb::formatDate(d, QStringLiteral("mmm yyyy")));
        }
        rows[i].caption = caption;
        rows[i].background = shade ? white : cyan;
        d = MovedByQuarters(d, -1);
        --q;
    }
    const int latest = LatestQuarterRow(v);
    if (latest >= 0) {
        rows[latest].background = yellow;
        rows[latest].latest = true;
    }
    return rows;
}

std::optional<double> EntryNumber(const QString &cleaned)
{
    if (cleaned.isEmpty())
        return std::nullopt;
    return vb::toNumber(QString(cleaned).remove(QLatin1Char(' ')));
}

bool IsNumberEntry(const QString &entry)
{
    const QString text = entry.trimmed();
    if (text.isEmpty() || text == QLatin1String("-"))
        return true;
    if (vb::toNumber(QString(text).remove(QLatin1Char(' '))))
        return true;
    // An empty conversion counts as no number here, whereas FormatEntry's second pass would read
    // it as 0; callers must therefore ask this function first.
    const QString decimal = mdlKDFMisc::FractionTextToDecimal(text).remove(QLatin1Char(' ')).trimmed();
    return !decimal.isEmpty() && vb::toNumber(decimal).has_value();
}

QString FormatEntry(const QString &entry, const QString &format, bool showZero)
{
    QString text = entry.trimmed();
    // The first pass tries the text as a plain number, the second what the fraction conversion
    // made of it: "12 3/4" fails as "123/4", comes back as 12.75 and is then formatted.
    for (int pass = 0; pass < 2; ++pass) {
        if (text == QLatin1String("-"))
            text.clear();
        if (text.isEmpty())
            text = QStringLiteral("0");
        const QString compact = QString(text).remove(QLatin1Char(' '));
        if (const auto value = vb::toNumber(compact)) {
            if (*value == 0 && !showZero)
                return QString();
            return vb::format(*value, format).trimmed();
        }
        if (pass == 1)
            break;
        text = mdlKDFMisc::FractionTextToDecimal(text).remove(QLatin1Char(' ')).trimmed();
    }
    return QString();
}

double UnitFactor(int from, int to)
{
    return mdlKDFMisc::SafeDivide(std::pow(10.0, from), std::pow(10.0, to));
}

QString UnitSuffix(int unit, const QString &suffixes)
{
    int field = 1;
    switch (unit) {
    case 3: field = 2; break;
    case 6: field = 3; break;
    case 9: field = 4; break;
    case 12: field = 5; break;
    default: break;
    }
    return mdlKDFMisc::GetDelimitedField(field, suffixes, '|');
}

// The viewport shows nine rows at a time, so rows 0-8, 9-17, 18-26 and 27-35 share one position
// each. With a maximum of 9836, row 12 gives 3295.
int ScrollValueForRow(int row, int maximum)
{
    double value = maximum;
    if (row <= 8)
        value = 0;
    else if (row <= 17)
        value = maximum * 0.335;
    else if (row <= 26)
        value = maximum * 0.67;
    return int(vb::roundHalfEven(value));
}

void AddNewQuarter(DOLMDEValues &v)
{
    v.datLatestQData = MovedByQuarters(v.datLatestQData, 1);
    v.datLatestQEnding = MovedByQuarters(v.datLatestQEnding, 1);
    for (QVector<double> *a : v.shiftedNumbers()) {
        a->resize(Rows);
        // Runs from the oldest entry down, since copying upwards from index 0 would spread the
        // newest value over the whole series.
        for (int i = Rows - 1; i >= 1; --i)
            (*a)[i] = (*a)[i - 1];
        (*a)[0] = 0;
    }
    v.vntQExDiv.resize(Rows);
    for (int i = Rows - 1; i >= 1; --i)
        v.vntQExDiv[i] = v.vntQExDiv[i - 1];
    v.vntQExDiv[0] = QDateTime();
}

} // namespace dolmde
