#pragma once

// A company with nine years of quarterly figures for the worksheet tests:
// fiscal years end in December, the newest data is the quarter of
// 31 Dec 2007, and every series grows a little each quarter.

#include "TestDates.h"
#include "ZRDCompany.h"

#include <memory>

inline ZRDCompanyPtr reviewCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Tessel Tools Inc.");
    c->strSymbol = QStringLiteral("TTI");
    c->intLastFY = 2007;
    c->datLastFY = day(2007, 12, 31);
    c->datLatestQData = day(2007, 12, 31);
    c->datLatestQEnding = day(2007, 12, 31);
    c->sngRevProjGrRate = 0.10f;
    c->sngEPSProjGrRate = 0.12f;
    for (int k = 0; k < 36; ++k) {
        const double grow = 1.0 + 0.02 * (35 - k); // index 0 the newest and largest
        c->vntQSales[k] = 1000 * grow;
        c->vntQPTI[k] = 150 * grow;
        c->vntQNetInc[k] = 100 * grow;
        c->vntQEPS[k] = 0.50 * grow;
        c->vntQTaxRate[k] = 33.3;
    }
    for (int y = 0; y < 10; ++y) {
        c->vntYSales[y] = 4000 - 100 * y;
        c->vntYPTI[y] = 600 - 20 * y;
        c->vntYEPS[y] = 2.0 - 0.1 * y;
        c->vntYHigh[y] = 40 - y;
        c->vntYLow[y] = 25 - y;
        c->vntYDiv[y] = 0.4;
    }
    return c;
}
