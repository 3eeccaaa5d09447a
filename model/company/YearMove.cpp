#include "YearMove.h"

#include "GuideRules.h"
#include "ZRDCompany.h"

#include <algorithm>

namespace YearMove {

namespace {

template <typename T>
void shiftAtLeast(QVector<T> &values, int n, qsizetype length)
{
    if (values.size() < length)
        values.resize(length, T());
    Shift(values, n);
}

// A list kept by year, with the length it is made before it moves.
template <typename T>
struct KeptList
{
    QVector<T> *values;
    qsizetype length;
};

// Everything a move of the years shifts or starts afresh, in one order for
// the move itself and for what a move back gives back.
struct KeptByYear
{
    QVector<KeptList<double>> figures;
    QVector<KeptList<bool>> struck;
    // Drawn from the old years: 0 once the years move.
    QVector<float *> drawn;
};

KeptByYear keptByYear(ZRDCompany &c, bool withYearlyFigures)
{
    KeptByYear kept;
    if (withYearlyFigures) {
        for (QVector<double> *a : {&c.vntYSales, &c.vntYTaxRate, &c.vntYPTI, &c.vntYNetInc, &c.vntYComEquity,
                                   &c.vntYBookVal, &c.vntYEPS, &c.vntYDiv, &c.vntYHigh, &c.vntYLow,
                                   &c.vntYShareOust, &c.vntYLongTDebt, &c.vntYCashFlow})
            kept.figures.append({a, ZRDCompany::YearCount});
    }
    // Struck years move with their year; a list shorter than the years a
    // view strikes (five, or the graph's ten) is first made that long.
    if (const auto &analysis = c.vntJAnalysis) {
        for (QVector<bool> *struck : {&analysis->vntStrikeD2Eq, &analysis->vntStrikeROE, &analysis->vntStrikePTI,
                                      &analysis->vntStrikeLowPrice, &analysis->vntStrikePEHigh,
                                      &analysis->vntStrikePELow, &analysis->vntStrikePayout})
            kept.struck.append({struck, 5});
        for (float *f : {&analysis->sngAvgLowPrice, &analysis->sngAvgPEHigh, &analysis->sngAvgPELow,
                         &analysis->sngAvgPayout, &analysis->sngProjAvgPEHigh, &analysis->sngProjAvgPELow,
                         &analysis->sngProjAvgLowPrice, &analysis->sngRecentLow, &analysis->sngEstHighPrice,
                         &analysis->sngProjPriceLow, &analysis->sngEstLowEPS, &analysis->sngEPSEstHigh})
            kept.drawn.append(f);
    }
    if (const auto &checkList = c.vntJVNL) {
        kept.struck.append({&checkList->vntStrikePEHigh, 5});
        kept.struck.append({&checkList->vntStrikePELow, 5});
    }
    if (const auto &assessment = c.vntJAssessment) {
        kept.struck.append({&assessment->vntStrikePEHigh, 5});
        kept.struck.append({&assessment->vntStrikePELow, 5});
    }
    if (const auto &graph = c.vntJGraph)
        kept.struck.append({&graph->vntStrike, 10});
    if (const auto &prefProc = c.vntJPrefProc)
        kept.struck.append({&prefProc->vntStrikeTaxRate, 5});
    // The guide's row k belongs to the guide's latest year less k: the rows
    // and that year move together, so that every row keeps its year.
    if (const auto &guide = c.vntJFYN) {
        for (QVector<double> *row : {&guide->vntHiPE, &guide->vntLowPE, &guide->vntBuyBelow, &guide->vntSellAbove})
            kept.figures.append({row, 5});
    }
    // Rates of 0: the graph places both projection lines anew.
    for (float *rate : {&c.sngEPSProjGrRate, &c.sngRevProjGrRate, &c.sngEPSHistGrowth, &c.sngRevHistGrowth})
        kept.drawn.append(rate);
    return kept;
}

void move(ZRDCompany &c, int n, bool withYearlyFigures, Afresh afresh)
{
    if (n == 0)
        return;
    const KeptByYear kept = keptByYear(c, withYearlyFigures);
    for (const KeptList<double> &list : kept.figures)
        shiftAtLeast(*list.values, n, list.length);
    for (const KeptList<bool> &list : kept.struck)
        shiftAtLeast(*list.values, n, list.length);
    if (afresh == Afresh::DrawnFromTheYears) {
        for (float *f : kept.drawn)
            *f = 0;
    }
    if (c.intLatestFYNFY > 0)
        c.intLatestFYNFY += n;
}

// The entries at the old end of `values` that a move of `years` on pushed
// out, back from `before` (the list as it stood before that move).
template <typename T>
void giveBackOldest(QVector<T> &values, const QVector<T> &before, int years)
{
    for (qsizetype k = std::max<qsizetype>(0, values.size() - years); k < values.size(); ++k) {
        if (k < before.size())
            values[k] = before[k];
    }
}

} // namespace

void MoveKeptByYear(ZRDCompany &c, int n, Afresh afresh)
{
    move(c, n, false, afresh);
}

void MoveYearlyRows(ZRDCompany &c, int n, Afresh afresh)
{
    move(c, n, true, afresh);
}

YearsAdded AddYears(ZRDCompany &c, int n)
{
    YearsAdded added;
    if (n <= 0)
        return added;
    added.m_years = n;
    const KeptByYear kept = keptByYear(c, true);
    for (const KeptList<double> &list : kept.figures)
        added.m_figures.append(*list.values);
    for (const KeptList<bool> &list : kept.struck)
        added.m_struck.append(*list.values);
    for (const float *f : kept.drawn)
        added.m_drawn.append(*f);
    move(c, n, true, Afresh::DrawnFromTheYears);
    return added;
}

void TakeBack(ZRDCompany &c, const YearsAdded &added)
{
    if (added.m_years <= 0)
        return;
    move(c, -added.m_years, true, Afresh::DrawnFromTheYears);
    // The same records as at the add, in the same order; should one have
    // come or gone since, nothing can be placed back for sure, and the
    // move back stays a plain one.
    const KeptByYear kept = keptByYear(c, true);
    if (kept.figures.size() != added.m_figures.size() || kept.struck.size() != added.m_struck.size()
        || kept.drawn.size() != added.m_drawn.size())
        return;
    for (qsizetype i = 0; i < kept.figures.size(); ++i)
        giveBackOldest(*kept.figures[i].values, added.m_figures[i], added.m_years);
    for (qsizetype i = 0; i < kept.struck.size(); ++i)
        giveBackOldest(*kept.struck[i].values, added.m_struck[i], added.m_years);
    for (qsizetype i = 0; i < kept.drawn.size(); ++i)
        *kept.drawn[i] = added.m_drawn[i];
}

void StoreLastFY(ZRDCompany &c, int n, int lastFY, const QDateTime &lastFYEnd)
{
    // Where the guide stands beside its start, read before anything moves:
    // a year moved takes the start and the guide on together, and a typed
    // date only moves the start.
    const int beyond = GuideRules::GuideYears(c.intLatestFYNFY, c.intLastFY, c.datLastFY).beyondStart();
    const bool guideYearSet = c.intLatestFYNFY > 0;
    const bool unchanged = c.intLastFY == lastFY && c.datLastFY == lastFYEnd;
    MoveKeptByYear(c, n, Afresh::DrawnFromTheYears);
    if (n == 0 && unchanged)
        return;
    c.intLastFY = lastFY;
    c.datLastFY = lastFYEnd;
    if (guideYearSet)
        c.intLatestFYNFY = GuideRules::GuideYears(0, lastFY, lastFYEnd).latestGuideYear(beyond);
}

} // namespace YearMove
