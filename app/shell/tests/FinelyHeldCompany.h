#pragma once

// A company whose figures hold more decimals than the data-entry boxes
// show them with: book values of 12.345 where a box shows 12.35, EPS of
// 2.125 (2.13), dividends of 0.0625 (0.06), sales of 100.4 million shown in
// billions (0.100), prices in sixteenths (40.0625, 40.063 or 40 in
// eighths), tax rates of 24.96 per cent (25.0), a 52-week low and a
// four-quarter EPS with more decimals than the data entries' four-decimal
// figures hold (33.333332 after a three-for-one split, 2.18753), an
// industry average whose percent does not divide back to the same single
// (4.1 %), and notes of two lines broken by CR LF. Every figure is a
// single, as a company read from the database holds it. The columns
// a data entry derives from others (pre-tax income from the tax rate,
// common equity from the book value) hold what it derives. heldFigures
// lists every figure a data-entry window shows, so that a test can tell
// whether a visit rewrote one.

#include "StudyCompany.h"

#include "ZRDCompany.h"
#include "ZRDJAnalysis.h"
#include "ZRDJGraph.h"
#include "ZRDJPrefProc.h"
#include "ZRDOption.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cmath>
#include <initializer_list>
#include <utility>

namespace finelyHeld {

inline double single(double value)
{
    return double(float(value));
}

inline ZRDCompanyPtr company(const QString &name, const QString &symbol)
{
    ZRDCompanyPtr c = studyCompany(name, symbol, 1.0);
    if (!c->vntOption)
        c->vntOption = std::make_shared<ZRDOption>();
    c->vntOption->intUnit = 9; // billions
    // Quarterly data a year past the latest quarter reported, as the data
    // entry keeps it.
    const QDate yearOn = c->datLatestQEnding.date().addMonths(12);
    c->datLatestQData = QDateTime(QDate(yearOn.year(), yearOn.month(), yearOn.daysInMonth()), QTime(0, 0));
    for (int y = 0; y < ZRDCompany::YearCount; ++y) {
        const double g = 1 + 0.05 * y;
        c->vntYSales[y] = single(100.4 / g);
        c->vntYNetInc[y] = single(10.04 / g);
        c->vntYTaxRate[y] = single(24.96);
        // The pre-tax income as the tax rate gives it, and the common
        // equity as the book value gives it: the columns the data entry
        // derives from the ones typed hold what it derives.
        c->vntYPTI[y] = c->vntYNetInc[y] / (1.0 - c->vntYTaxRate[y] / 100.0);
        c->vntYEPS[y] = single(2.125 - 0.0625 * y);
        c->vntYBookVal[y] = single(12.345 - 0.5 * y);
        c->vntYShareOust[y] = single(8.1234);
        c->vntYComEquity[y] = c->vntYShareOust[y] * c->vntYBookVal[y];
        c->vntYDiv[y] = single(0.0625);
        c->vntYHigh[y] = single(40.0625 - y);
        c->vntYLow[y] = single(30.1875 - 0.5 * y);
        c->vntYLongTDebt[y] = single(31.4159);
        c->vntYCashFlow[y] = single(2.7183);
    }
    for (int q = 0; q < ZRDCompany::QuarterCount; ++q) {
        c->vntQSales[q] = single(25.1 + 0.3 * q);
        c->vntQEPS[q] = single(0.5625 - 0.0025 * q);
        c->vntQNetInc[q] = single(2.51);
        c->vntQTaxRate[q] = single(24.96);
        c->vntQPTI[q] = c->vntQNetInc[q] / (1.0 - c->vntQTaxRate[q] / 100.0);
        c->vntQDiv[q] = single(0.0625);
        c->vntQCSO[q] = single(8.1234);
    }
    // The four quarters up to the latest reported (indexes 4 to 7) are all
    // entered, and the stored four-quarter EPS below is the source's own,
    // not their sum (2.195): a visit keeps it.
    for (int m = 0; m < ZRDCompany::MonthCount; ++m)
        c->vntMPrice[m] = single(40.0625 + 0.0625 * (m % 8));
    c->sngCurPrice = 41.0625f;
    c->sngHighPrice52W = 45.4375f;
    c->sngLowPrice52W = 33.333332f;
    c->sngCommDiv = 0.0625f;
    c->sngCurDiv = 0.0625f;
    c->sngCSO = 8.1234f;
    c->sngACS = 8.5678f;
    c->sngTotalDebt = 123.4567f;
    c->sngTotalCap = 456.7891f;
    c->sngPrefStock = 1.2345f;
    c->sngInsideOwnership = 0.1234f;
    c->sngInstHoldings = 45.678f;
    c->sngLatestQEPS = 2.18753f;
    c->sngEPSNextYearEst = 2.3456f;
    c->sngTaxRate = 24.96f;
    c->sngPrefDiv = 0.0125f;
    if (c->vntJAnalysis) {
        // Percentages the analysis shows times 100 and keeps divided again.
        c->vntJAnalysis->sngIndusAvgPTI = 0.041f;
        c->vntJAnalysis->sngIndusAvgROE = 0.25f;
    }
    if (c->vntJGraph) {
        // Projection lines that start from an EPS and sales of the latest
        // year, as the graph keeps them (logarithms of value / factor).
        c->vntJGraph->sngFactorEPS = 1;
        c->vntJGraph->sngEPSProjY1 = float(std::log(2.125));
        c->vntJGraph->sngFactorRev = 1;
        c->vntJGraph->sngRevProjY1 = float(std::log(100.4));
    }
    c->sngRevProjGrRate = 0.08f;
    // Notes as the data files give them back, with CR LF line breaks.
    c->strNotes = QStringLiteral("Bought in 2019.\r\nHold while sales grow.");
    if (c->vntJPrefProc) {
        c->vntJPrefProc->sngNumShares = 8.1234f;
        c->vntJPrefProc->sngTaxRate = 24.96f;
        c->vntJPrefProc->sngPTIRev = 13.337f;
    }
    return c;
}

// Every figure the data-entry windows show, one "name[index]=value" line
// each, at full precision.
inline QStringList heldFigures(const ZRDCompany &c)
{
    QStringList lines;
    const auto number = [](double v) { return QString::number(v, 'g', 17); };
    const std::pair<const char *, const QVector<double> *> arrays[] = {
        {"vntYSales", &c.vntYSales},     {"vntYNetInc", &c.vntYNetInc},       {"vntYPTI", &c.vntYPTI},
        {"vntYTaxRate", &c.vntYTaxRate}, {"vntYEPS", &c.vntYEPS},             {"vntYBookVal", &c.vntYBookVal},
        {"vntYShareOust", &c.vntYShareOust}, {"vntYComEquity", &c.vntYComEquity}, {"vntYDiv", &c.vntYDiv},
        {"vntYHigh", &c.vntYHigh},       {"vntYLow", &c.vntYLow},             {"vntYLongTDebt", &c.vntYLongTDebt},
        {"vntYCashFlow", &c.vntYCashFlow}, {"vntQSales", &c.vntQSales},       {"vntQEPS", &c.vntQEPS},
        {"vntQNetInc", &c.vntQNetInc},   {"vntQPTI", &c.vntQPTI},             {"vntQTaxRate", &c.vntQTaxRate},
        {"vntQDiv", &c.vntQDiv},         {"vntQCSO", &c.vntQCSO},             {"vntMPrice", &c.vntMPrice},
    };
    for (const auto &[name, values] : arrays) {
        for (qsizetype i = 0; i < values->size(); ++i)
            lines << QStringLiteral("%1[%2]=%3").arg(QLatin1String(name)).arg(i).arg(number(values->at(i)));
    }
    const std::pair<const char *, double> scalars[] = {
        {"sngCurPrice", c.sngCurPrice},
        {"sngHighPrice52W", c.sngHighPrice52W},
        {"sngLowPrice52W", c.sngLowPrice52W},
        {"sngCommDiv", c.sngCommDiv},
        {"sngCurDiv", c.sngCurDiv},
        {"sngCSO", c.sngCSO},
        {"sngACS", c.sngACS},
        {"sngTotalDebt", c.sngTotalDebt},
        {"sngTotalCap", c.sngTotalCap},
        {"sngPrefStock", c.sngPrefStock},
        {"sngInsideOwnership", c.sngInsideOwnership},
        {"sngInstHoldings", c.sngInstHoldings},
        {"sngLatestQEPS", c.sngLatestQEPS},
        {"sngEPSNextYearEst", c.sngEPSNextYearEst},
        {"sngTaxRate", c.sngTaxRate},
        {"sngPrefDiv", c.sngPrefDiv},
        {"intLastFY", double(c.intLastFY)},
        {"intUnit", c.vntOption ? double(c.vntOption->intUnit) : -1.0},
        {"sngIndusAvgPTI", c.vntJAnalysis ? double(c.vntJAnalysis->sngIndusAvgPTI) : -1.0},
        {"sngIndusAvgROE", c.vntJAnalysis ? double(c.vntJAnalysis->sngIndusAvgROE) : -1.0},
        {"JPrefProc.sngNumShares", c.vntJPrefProc ? double(c.vntJPrefProc->sngNumShares) : -1.0},
        {"JPrefProc.sngTaxRate", c.vntJPrefProc ? double(c.vntJPrefProc->sngTaxRate) : -1.0},
        {"JPrefProc.sngPTIRev", c.vntJPrefProc ? double(c.vntJPrefProc->sngPTIRev) : -1.0},
    };
    for (const auto &[name, value] : scalars)
        lines << QStringLiteral("%1=%2").arg(QLatin1String(name), number(value));
    // The notes with their line ends written out.
    QString notes = c.strNotes;
    notes.replace(QLatin1Char('\r'), QStringLiteral("\\r")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    lines << QStringLiteral("strNotes=") + notes;
    return lines;
}

// The lines of after that differ from before ("name=before -> after").
inline QStringList changedFigures(const QStringList &before, const QStringList &after)
{
    QStringList changed;
    for (qsizetype i = 0; i < before.size() || i < after.size(); ++i) {
        const QString b = before.value(i), a = after.value(i);
        if (a != b)
            changed << b + QStringLiteral(" -> ") + a.section(u'=', 1);
    }
    return changed;
}

} // namespace finelyHeld
