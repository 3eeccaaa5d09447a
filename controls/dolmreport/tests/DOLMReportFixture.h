#pragma once

// A stored company of the review tests with figures chosen so that every
// column of its row can be worked out by hand: the latest reported quarter
// ends Jun 30 2026 and the quarterly data run to Sep 30 2026 (offset q = 1).

#include "TestDates.h"
#include "ZRDCompany.h"

#include <memory>

inline std::shared_ptr<ZRDCompany> reviewFixtureCompany(qint32 id = 42, const QString &name = QStringLiteral("Acme Tools"))
{
    auto c = std::make_shared<ZRDCompany>();
    c->lngCompanyID = id;
    c->strName = name;
    c->sngCurPrice = 40;
    c->sngCurDiv = 0.8f;
    c->sngEPSProjGrRate = 0.12f;
    c->sngRevProjGrRate = 0.10f;
    c->datLatestQData = day(2026, 9, 30);
    c->datLatestQEnding = day(2026, 6, 30);
    c->datLastFY = day(2025, 12, 31);
    const double eps[] = {0.55, 0.50, 0.48, 0.45, 0.42, 0.40, 0.38, 0.36, 0.35};
    for (int i = 0; i < 9; ++i)
        c->vntQEPS[i] = eps[i];
    c->vntQSales[1] = 200;
    c->vntQSales[5] = 180;
    c->vntQPTI[1] = 30;
    c->vntQPTI[5] = 24;
    const double pti[] = {10, 12, 0, 9, 8};
    for (int i = 0; i < 5; ++i) {
        c->vntYPTI[i] = pti[i];
        c->vntYSales[i] = 100;
    }
    c->vntYEPS[0] = 1.9;
    c->vntJAnalysis->vntStrikePTI[3] = true;
    c->vntJAnalysis->intLeadPeriod = 4;
    c->vntJAnalysis->sngAvgPEHigh = 25;
    c->vntJAnalysis->sngAvgPELow = 15;
    c->vntJAnalysis->sngSelLowPrice = 30;
    c->vntJAnalysis->sngProjPriceLow = 30;
    c->vntJAnalysis->sngEstHighPrice = 80;
    c->vntJAnalysis->sngAvgPayout = 0.3f;
    c->vntJGraph->sngFactorEPS = 2.0f;
    c->vntJGraph->sngEPSProjY1 = 0;
    c->vntOption->intPEMethod = 2;
    return c;
}
