/*
 * Computes the quarter calendar, the derived money columns and the reading of typed dates in
 * functions that keep no state. quarterRows builds the page from addQuarters, quarterDiff and
 * fiscalYearOffset, and quarterOffset ties its row 0 to the data arrays. The derive functions
 * overwrite their first argument in place and stop at the shortest array, so a company goes
 * through padCompanyArrays first if every year is to be reached.
 */
#include "DataEntryRules.h"

#include "mdlKDFMisc.h"
#include "VB.h"

#include <cmath>
#include <limits>

namespace DataEntryRules {

int quarterDiff(const QDateTime &a, const QDateTime &b)
{
    if (!a.isValid() || !b.isValid())
        return 0;
    // Numbers the quarters in one unbroken series, so a year's end needs no special case: Nov 2023
    // is 8092 + 3 = 8095, Feb 2024 is 8096 + 0, one apart.
    const int qa = a.date().year() * 4 + (a.date().month() - 1) / 3;
    const int qb = b.date().year() * 4 + (b.date().month() - 1) / 3;
    return qb - qa;
}

int monthDiff(const QDateTime &a, const QDateTime &b)
{
    if (!a.isValid() || !b.isValid())
        return 0;
    return (b.date().year() * 12 + b.date().month()) - (a.date().year() * 12 + a.date().month());
}

QDateTime addQuarters(const QDateTime &a, int n)
{
    if (!a.isValid())
        return QDateTime();
    return QDateTime(a.date().addMonths(3 * n), QTime(0, 0));
}

QDateTime lastDayOfMonth(const QDateTime &a)
{
    return ::mdlKDFMisc::LastDayOfMonth(a);
}

std::optional<int> quarterOffset(const QDateTime &latestQuarter, const QDateTime &datLatestQData)
{
    if (!latestQuarter.isValid() || !datLatestQData.isValid())
        return std::nullopt;
    // Row 0 lies four quarters after the latest quarter. With the newest slot two quarters after
    // it, the result is 2 - 4 = -2, so rows 0 and 1 have no element and row 2 shows index 0.
    return quarterDiff(latestQuarter, datLatestQData) - 4;
}

bool IsQuarterMonth(const QDateTime &a, const QDateTime &b)
{
    if (!a.isValid() || !b.isValid())
        return false;
    return std::abs(b.date().month() - a.date().month()) % 3 == 0;
}

int fiscalYearOffset(int k)
{
    if (k >= 1)
        return (k + 3) / 4; // the smallest whole number not below k / 4
    // Negated first because integer division rounds towards zero: k = -3 gives 0, still the last
    // fiscal year, and k = -4 gives -1.
    return -((-k) / 4);
}

QVector<QuarterRow> quarterRows(const QDateTime &fyEnd, int lastFY, const QDateTime &latestQuarter, int count)
{
    QVector<QuarterRow> rows;
    // A field without a date counts as the zero date, so the rows still get
    // captions and colours.
    const QDateTime f = fyEnd.isValid() ? fyEnd : vb::zeroDate();
    QDateTime d = addQuarters(latestQuarter.isValid() ? latestQuarter : vb::zeroDate(), 4);
    int topYear = 0;
    for (int r = 0; r < count; ++r) {
        QuarterRow row;
        row.date = d;
        const int k = quarterDiff(f, d);
        // The remainder of a negative number is negative in C++, hence the added 4: k = 0 gives
        // -1, then 3, so the fiscal year's own end is quarter 4; k = 1 gives quarter 1.
        row.quarter = 1 + (((k - 1) % 4) + 4) % 4;
        row.fiscalYear = lastFY + fiscalYearOffset(k);
        if (r == 0)
            topYear = row.fiscalYear;
        row.shaded = ((topYear - row.fiscalYear) % 2) == 0;
        rows.append(row);
        d = addQuarters(d, -1);
    }
    return rows;
}

QDateTime realignQuarterDataDate(const QDateTime &latest, const QDateTime &previous,
                                 const QDateTime &datLatestQData)
{
    if (!latest.isValid() || !previous.isValid() || !datLatestQData.isValid())
        return datLatestQData;
    const int months = monthDiff(previous, latest);
    return QDateTime(datLatestQData.date().addMonths(months), datLatestQData.time());
}

float unitFactor(int intUnit)
{
    if (intUnit == 0)
        intUnit = 6;
    return static_cast<float>(std::pow(10.0, 6 - intUnit));
}

void derivePreTaxIncome(QVector<double> &pti, const QVector<double> &taxRate, const QVector<double> &netInc)
{
    for (int i = 0; i < pti.size() && i < taxRate.size() && i < netInc.size(); ++i) {
        if (taxRate[i] > 0 && netInc[i] > 0) {
            // Net income 60 at a rate of 40 gives 60 / 0.6 = 100.
            const double divisor = 1.0 - taxRate[i] / 100.0;
            pti[i] = divisor == 0.0 ? 0.0 : netInc[i] / divisor;
        }
    }
}

void deriveTaxRate(QVector<double> &taxRate, const QVector<double> &pti, const QVector<double> &netInc)
{
    for (int i = 0; i < taxRate.size() && i < pti.size() && i < netInc.size(); ++i) {
        if (pti[i] > 0 && netInc[i] > 0)
            taxRate[i] = (1.0 - netInc[i] / pti[i]) * 100.0;
    }
}

void deriveCommonEquity(QVector<double> &comEquity, const QVector<double> &shares, const QVector<double> &bookVal)
{
    for (int i = 0; i < comEquity.size() && i < shares.size() && i < bookVal.size(); ++i) {
        if (bookVal[i] > 0 && shares[i] > 0)
            comEquity[i] = shares[i] * bookVal[i];
    }
}

void padArray(QVector<double> &values, int n)
{
    // Only grows: a longer array keeps its extra elements.
    if (values.size() < n)
        values.resize(n, 0.0);
}

void padArray(QVector<QDateTime> &values, int n)
{
    // The added elements are null dates.
    if (values.size() < n)
        values.resize(n);
}

void padCompanyArrays(ZRDCompany &c)
{
    for (QVector<double> *a : {&c.vntYSales, &c.vntYPTI, &c.vntYTaxRate, &c.vntYNetInc, &c.vntYComEquity,
                               &c.vntYBookVal, &c.vntYEPS, &c.vntYDiv, &c.vntYHigh, &c.vntYLow,
                               &c.vntYShareOust, &c.vntYLongTDebt, &c.vntYCashFlow})
        padArray(*a, ZRDCompany::YearCount);
    for (QVector<double> *a : {&c.vntQSales, &c.vntQEPS, &c.vntQPTI, &c.vntQTaxRate, &c.vntQNetInc,
                               &c.vntQDeprec, &c.vntQCSO, &c.vntQDiv})
        padArray(*a, ZRDCompany::QuarterCount);
    padArray(c.vntQExDiv, ZRDCompany::QuarterCount);
    padArray(c.vntMPrice, ZRDCompany::MonthCount);
}

QDateTime parseEnteredDate(const QString &text)
{
    const QDateTime d = vb::parseDate(text.trimmed());
    return d.isValid() ? d : QDateTime();
}

bool isCompleteDate(const QString &text, const QString &dateFormat)
{
    // The length test holds back a text that already reads as a date but is shorter than the
    // format: "1/2/2024" has 8 characters where "mm/dd/yyyy" wants 10.
    return text.trimmed().size() == dateFormat.size() && parseEnteredDate(text).isValid();
}

} // namespace DataEntryRules
