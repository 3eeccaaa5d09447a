#include "ZRDCompany.h"

#include "ZRDClock.h"

ZRDCompany::ZRDCompany()
{
    const QDate today = ZRDClock::today();
    const QTime midnight(0, 0);

    // The study starts one year behind: the last complete fiscal year is
    // last calendar year, and the newest quarter slot is the end of this
    // year, which puts the latest reported quarter at quarter index 4.
    intLastFY = today.year() - 1;
    datLastFY = QDateTime(QDate(intLastFY, 12, 31), midnight);
    datLatestQData = datLastFY.addYears(1);
    datLatestQEnding = datLastFY;
    datDataUpdated = QDateTime(today, midnight);
    datLastStudied = datDataUpdated;
    datDataCreated = datDataUpdated;
    // Month index 0 is the last complete month.
    datLatestMData = QDateTime(QDate(today.year(), today.month(), 1).addDays(-1), midnight);
    intLatestFYNFY = datLastFY.date().year() + 1;

    vntJAnalysis = std::make_shared<ZRDJAnalysis>();
    vntJVNL = std::make_shared<ZRDJCheckList>();
    vntJGraph = std::make_shared<ZRDJGraph>();
    vntJKDR = std::make_shared<ZRDJReport>();
    vntOption = std::make_shared<ZRDOption>();
    vntJPrefProc = std::make_shared<ZRDJPrefProc>();
    vntJFYN = std::make_shared<ZRDJFYN>();

    vntJDOLM.reserve(DOLMCount);
    for (int i = 0; i < DOLMCount; ++i) {
        auto graph = std::make_shared<ZRDJDOLM>();
        graph->GraphType = static_cast<GraphTypeConstants>(i + 1);
        vntJDOLM.append(graph);
    }
}
