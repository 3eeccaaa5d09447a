#pragma once

// A company with nine years of quarterly figures for the worksheet tests:
// fiscal years end in December, the newest data is the quarter of
// 31 Dec 2007, and every series grows a little each quarter.

#include "LayoutChecks.h"
#include "TestDates.h"
#include "ZRDCompany.h"

#include <algorithm>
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

// What is wrong with a worksheet's drawing (device pixels): texts over each
// other, and texts that a rule of the grid runs through. The header band's
// fill-in values stand on their underlines by design, and those lie above
// the foot of the header's labels: only lines below that are looked at.
inline QStringList worksheetLayoutFaults(const QVector<DrawItem> &items)
{
    double gridTop = 0;
    for (const DrawItem &item : items) {
        if (item.kind == DrawItem::Kind::Text && item.text.startsWith(QStringLiteral("Company")))
            gridTop = item.rect.bottom();
    }
    QStringList faults = overlappingTexts(items);
    faults << textsCrossedByLines(items, 1.0, [&](const DrawItem &item) {
        return std::min(item.p1.y(), item.p2.y()) >= gridTop;
    });
    if (gridTop == 0)
        faults << QStringLiteral("no header labels drawn");
    return faults;
}
