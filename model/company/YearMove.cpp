#include "YearMove.h"

#include "GuideRules.h"
#include "ZRDCompany.h"

namespace YearMove {

namespace {

template <typename T>
void shiftAtLeast(QVector<T> &values, int n, qsizetype length)
{
    if (values.size() < length)
        values.resize(length, T());
    Shift(values, n);
}

void shiftStruck(QVector<bool> &struck, int n, qsizetype years = 5)
{
    shiftAtLeast(struck, n, years);
}

} // namespace

void MoveKeptByYear(ZRDCompany &c, int n)
{
    if (n == 0)
        return;
    if (const auto &analysis = c.vntJAnalysis) {
        for (QVector<bool> *struck : {&analysis->vntStrikeD2Eq, &analysis->vntStrikeROE, &analysis->vntStrikePTI,
                                      &analysis->vntStrikeLowPrice, &analysis->vntStrikePEHigh,
                                      &analysis->vntStrikePELow, &analysis->vntStrikePayout})
            shiftStruck(*struck, n);
        // Averages and estimates drawn from the old years no longer hold.
        for (float *f : {&analysis->sngAvgLowPrice, &analysis->sngAvgPEHigh, &analysis->sngAvgPELow,
                         &analysis->sngAvgPayout, &analysis->sngProjAvgPEHigh, &analysis->sngProjAvgPELow,
                         &analysis->sngProjAvgLowPrice, &analysis->sngRecentLow, &analysis->sngEstHighPrice,
                         &analysis->sngProjPriceLow, &analysis->sngEstLowEPS, &analysis->sngEPSEstHigh})
            *f = 0;
    }
    if (const auto &checkList = c.vntJVNL) {
        shiftStruck(checkList->vntStrikePEHigh, n);
        shiftStruck(checkList->vntStrikePELow, n);
    }
    if (const auto &assessment = c.vntJAssessment) {
        shiftStruck(assessment->vntStrikePEHigh, n);
        shiftStruck(assessment->vntStrikePELow, n);
    }
    if (const auto &graph = c.vntJGraph)
        shiftStruck(graph->vntStrike, n, 10);
    if (const auto &prefProc = c.vntJPrefProc)
        shiftStruck(prefProc->vntStrikeTaxRate, n);

    // The guide's row k belongs to the guide's latest year less k: the rows
    // and that year move together, so that every row keeps its year.
    if (const auto &guide = c.vntJFYN) {
        for (QVector<double> *row : {&guide->vntHiPE, &guide->vntLowPE, &guide->vntBuyBelow, &guide->vntSellAbove})
            shiftAtLeast(*row, n, 5);
    }
    if (c.intLatestFYNFY > 0)
        c.intLatestFYNFY += n;

    // Rates of 0: the graph places both projection lines anew.
    c.sngEPSProjGrRate = 0;
    c.sngRevProjGrRate = 0;
    c.sngEPSHistGrowth = 0;
    c.sngRevHistGrowth = 0;
}

void MoveYearlyRows(ZRDCompany &c, int n)
{
    if (n == 0)
        return;
    for (QVector<double> *a : {&c.vntYSales, &c.vntYTaxRate, &c.vntYPTI, &c.vntYNetInc, &c.vntYComEquity,
                               &c.vntYBookVal, &c.vntYEPS, &c.vntYDiv, &c.vntYHigh, &c.vntYLow, &c.vntYShareOust,
                               &c.vntYLongTDebt, &c.vntYCashFlow})
        shiftAtLeast(*a, n, ZRDCompany::YearCount);
    MoveKeptByYear(c, n);
}

void StoreLastFY(ZRDCompany &c, int n, int lastFY, const QDateTime &lastFYEnd)
{
    // Where the guide stands beside its start, read before anything moves:
    // a year moved takes the start and the guide on together, and a typed
    // date only moves the start.
    const int beyond = GuideRules::GuideYears(c.intLatestFYNFY, c.intLastFY, c.datLastFY).beyondStart();
    const bool guideYearSet = c.intLatestFYNFY > 0;
    const bool unchanged = c.intLastFY == lastFY && c.datLastFY == lastFYEnd;
    MoveKeptByYear(c, n);
    if (n == 0 && unchanged)
        return;
    c.intLastFY = lastFY;
    c.datLastFY = lastFYEnd;
    if (guideYearSet)
        c.intLatestFYNFY = GuideRules::GuideYears(0, lastFY, lastFYEnd).latestGuideYear(beyond);
}

} // namespace YearMove
