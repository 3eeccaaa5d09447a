#pragma once

// The company the shell's tests study: figures enough for every view to
// draw its lines, figures and alerts.

#include "ZRDClock.h"
#include "ZRDCompany.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <cmath>
#include <memory>

// A company with ten years of figures, 36 quarters and 72 months of prices,
// growing steadily, and no judgement made yet: no estimated low price is
// chosen, so no view may show a buy or sell zone for it.
inline ZRDCompanyPtr studyCompany(const QString &name, const QString &symbol, double scale)
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = name;
    c->strSymbol = symbol;
    c->strExchange = QStringLiteral("NYSE");
    c->strIndustry = QStringLiteral("Tools");
    c->strDataSource = QStringLiteral("Annual reports");
    const QDate today = ZRDClock::today();
    const QDate lastYearEnd(today.year() - 1, 12, 31);
    c->datLastFY = QDateTime(lastYearEnd, QTime(0, 0));
    c->intLastFY = lastYearEnd.year();
    c->intNumDataYears = ZRDCompany::YearCount;
    c->sngCurPrice = float(61.20 * scale);
    c->sngHighPrice52W = float(66.00 * scale);
    c->sngLowPrice52W = float(48.50 * scale);
    c->sngCSO = float(120 * scale);
    c->sngTaxRate = 25; // per cent
    for (int y = 0; y < ZRDCompany::YearCount; ++y) {
        const double g = std::pow(1.10, y);
        c->vntYSales[y] = 2400 * scale / g;
        c->vntYPTI[y] = c->vntYSales[y] * 0.14;
        c->vntYNetInc[y] = c->vntYPTI[y] * 0.75;
        c->vntYShareOust[y] = 120;
        c->vntYEPS[y] = c->vntYNetInc[y] / 120;
        c->vntYDiv[y] = c->vntYEPS[y] * 0.3;
        c->vntYHigh[y] = 64 * scale / std::pow(1.09, y);
        c->vntYLow[y] = 40 * scale / std::pow(1.09, y);
        c->vntYBookVal[y] = 18 * scale / g;
        c->vntYComEquity[y] = c->vntYBookVal[y] * 120;
        c->vntYLongTDebt[y] = 300 * scale / g;
        // The years' tax rates average other than the company's own rate,
        // which a calculator opened and cancelled must leave as it is.
        c->vntYTaxRate[y] = 20 + y;
    }
    const QDate lastQuarterEnd = QDate(today.year(), ((today.month() - 1) / 3) * 3 + 1, 1).addDays(-1);
    c->datLatestQEnding = QDateTime(lastQuarterEnd, QTime(0, 0));
    c->datLatestQData = c->datLatestQEnding;
    for (int q = 0; q < ZRDCompany::QuarterCount; ++q) {
        const double g = std::pow(1.024, q);
        c->vntQSales[q] = 640 * scale / g;
        c->vntQPTI[q] = c->vntQSales[q] * 0.14;
        c->vntQNetInc[q] = c->vntQPTI[q] * 0.75;
        c->vntQEPS[q] = c->vntQNetInc[q] / 120;
        c->vntQDiv[q] = c->vntQEPS[q] * 0.3;
        c->vntQCSO[q] = 120;
        c->vntQTaxRate[q] = 25;
    }
    const QDate lastMonthEnd = QDate(today.year(), today.month(), 1).addDays(-1);
    c->datLatestMData = QDateTime(lastMonthEnd, QTime(0, 0));
    for (int m = 0; m < ZRDCompany::MonthCount; ++m)
        c->vntMPrice[m] = 61.2 * scale / std::pow(1.007, m) * (1 + 0.05 * std::sin(m / 3.0));
    return c;
}

// The study's figures as a data file of its next fiscal year brings them:
// each year's figures a year older, the new year's grown 10 % on the last.
inline ZRDCompany nextFiscalYearsFile(const ZRDCompany &study)
{
    ZRDCompany file = study;
    file.lngCompanyID = 0;
    for (QVector<double> *series : {&file.vntYSales, &file.vntYPTI, &file.vntYNetInc, &file.vntYEPS, &file.vntYDiv,
                                    &file.vntYHigh, &file.vntYLow, &file.vntYBookVal, &file.vntYComEquity,
                                    &file.vntYLongTDebt, &file.vntYShareOust, &file.vntYTaxRate}) {
        const double latest = series->value(0);
        for (qsizetype y = series->size() - 1; y > 0; --y)
            (*series)[y] = (*series)[y - 1];
        (*series)[0] = latest * 1.1;
    }
    file.intLastFY = study.intLastFY + 1;
    file.datLastFY = study.datLastFY.addYears(1);
    return file;
}
