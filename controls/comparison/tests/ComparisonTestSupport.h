#pragma once

// Companies and comparisons the comparison tests build: a small, fully
// studied company whose lines are easy to work out by hand, and a record of
// several of them.

#include "GuiTestApp.h"
#include "QtPrinters.h"
#include "ZRDCompany.h"

#include <QDateTime>

#include <cmath>

// A studied company: ten years of figures, a current price, judged prices
// and a graph projection starting at EPS 2.00.
inline ZRDCompanyPtr studiedCompany(const QString &name, const QString &symbol, qint32 id = 0)
{
    auto c = std::make_shared<ZRDCompany>();
    c->lngCompanyID = id;
    c->strName = name;
    c->strSymbol = symbol;
    c->strExchange = QStringLiteral("NYSE");
    c->intLastFY = 2023;
    c->datLastFY = QDateTime(QDate(2023, 12, 31), QTime(0, 0));
    c->datLatestQEnding = QDateTime(QDate(2024, 6, 30), QTime(0, 0));
    c->datLatestQData = c->datLatestQEnding;
    c->datDataCreated = QDateTime(QDate(2024, 7, 15), QTime(0, 0));
    for (int i = 0; i < 10; ++i) {
        const double growth = std::pow(1.1, 9 - i);
        c->vntYSales[i] = 1000 * growth;
        c->vntYPTI[i] = 150 * growth;
        c->vntYNetInc[i] = 100 * growth;
        c->vntYComEquity[i] = 500 * growth;
        c->vntYEPS[i] = 2.0 * growth;
        c->vntYHigh[i] = 2.0 * growth * 20;
        c->vntYLow[i] = 2.0 * growth * 12;
        c->vntYDiv[i] = 0.5 * growth;
        c->vntYBookVal[i] = 10 * growth;
    }
    for (int q = 0; q < 8; ++q) {
        c->vntQEPS[q] = 1.0 - 0.01 * q;
        c->vntQSales[q] = 500 - 5.0 * q;
    }
    c->sngCurPrice = 100;
    c->sngCurDiv = 2;
    c->sngCSO = 250;
    // Rates the study set, the trend lines with them (a trend without a
    // line the graph fits anew).
    c->sngRevHistGrowth = 0.1f;
    c->sngRevProjGrRate = 0.09f;
    c->sngEPSHistGrowth = 0.12f;
    c->sngEPSProjGrRate = 0.1f;
    ZRDJGraph &graph = *c->vntJGraph;
    graph.sngRevTrendX1 = graph.sngEPSTrendX1 = 0.5f;
    graph.sngRevTrendX2 = graph.sngEPSTrendX2 = 8.5f;
    c->sngInsideOwnership = 0.05f;
    c->sngTotalDebt = 50;
    c->sngTotalCap = 200;
    c->vntJAnalysis->sngProjPriceLow = 80;
    c->vntJAnalysis->sngEstHighPrice = 160;
    c->vntJAnalysis->sngAvgPayout = 0.25f;
    c->vntJGraph->sngFactorEPS = 1;
    c->vntJGraph->sngEPSProjY1 = float(std::log(2.0));
    return c;
}
