#include "AnalysisCompute.h"
#include "AnalysisMath.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace mdlAnalysis;
using namespace mdlAnalysisMath;

namespace {

// One company with round figures, whose every section is worked out by
// hand below. Index 0 is the latest year.
AnalysisData fixtureCompany()
{
    AnalysisData d;
    d.strCompany = QStringLiteral("Fixture Tools");
    d.intLastFullYear = 2025;
    d.vntRev = QVector<double>(10, 100.0);
    d.vntPreTax = {14, 13, 12, 11, 10, 9, 9, 9, 9, 9};        // row A: 14 … 10 %
    d.vntComEquity = QVector<double>(10, 100.0);
    d.vntNetInc = {10, 11, 12, 13, 14, 15, 15, 15, 15, 15};    // row B: 10 … 14 %
    d.vntTDebt = {11, 13, 12, 12, 12, 12, 12, 12, 12, 12};     // row C: average 12
    d.vntYEPS = {2.0, 1.8, 1.6, 1.5, 1.25, 1.2, 1.1, 1.0, 0.9, 0.8};
    d.vntHighPrice = {44, 36, 32, 27, 25};                     // high PE 22, 20, 20, 18, 20
    d.vntLowPrice = {24, 18, 17.6, 15, 12.5};                  // low PE 12, 10, 11, 10, 10
    d.vntDiv = {0.5, 0.45, 0.4, 0.375, 0.3125};                // payout 25 % every year
    d.datLatestQEnding = QDateTime(QDate(2025, 12, 31), QTime(0, 0));
    d.datLatestQData = d.datLatestQEnding;
    d.vntQEPS = QVector<double>(36, 0.0);
    d.vntQEPS[0] = 0.55;
    d.vntQEPS[1] = 0.5;
    d.vntQEPS[2] = 0.5;
    d.vntQEPS[3] = 0.45;
    d.sngCurrentPrice = 30;
    d.sngHighPrice52W = 33;
    d.sngLowPrice52W = 22;
    d.sngCommonDividends = 0.6f;
    d.sngEstEPSGrowth = 0.1f;
    d.sngEstEPS = 2.4f;
    d.sngCurrentEPS = 2.0f;
    d.sngProjEPS = 3.22f;
    d.sngCalc10YrLow = Calc10YrLow(d.vntLowPrice);
    d.sngSelLowPrice = 17.6f; // typed as the recent low
    d.strCurSymbol = QStringLiteral("$");
    return d;
}

TEST(AnalysisMath, AveragesTotalsAndTrendSigns)
{
    const QVector<bool> none;
    EXPECT_NEAR(AverageOfYears({10, 0, 20}, none, false, 2, false), 15, 1e-5);
    EXPECT_NEAR(AverageOfYears({10, 20, 30}, none, true, 2, false), 16.6667, 1e-3);
    EXPECT_NEAR(AverageOfYears({10, 20, 30}, {true}, true, 2, false), 23.3333, 1e-3);
    EXPECT_NEAR(AverageOfYears({10, -20, 30}, none, false, 0, false), 6.6667, 1e-3);
    EXPECT_NEAR(AverageOfYears({10, -20, 30}, none, false, 0, true), 20, 1e-5);
    // Years a short series does not hold weigh nothing: (10 x 5 + 20 x 4) / 9.
    EXPECT_NEAR(AverageOfYears({10, 20}, none, true, 4, false), 14.4444, 1e-3);

    const QVector<double> lows{10, 20, 30, 40, 50};
    EXPECT_NEAR(TotalOfYears(lows, none, false, 4, true), 150, 1e-4);
    EXPECT_NEAR(TotalOfYears(lows, none, true, 4, true), 350, 1e-4);
    EXPECT_NEAR(TotalOfYears(lows, {true}, false, 4, true), 140, 1e-4);

    struct Case { QVector<double> values; QVector<bool> struck; float average; QString signs; };
    const Case cases[] = {
        {{10.4, 11}, {}, 10, QStringLiteral("+")},
        {{10.4, 11}, {true, true}, 10, QStringLiteral("EVEN")},
        {{14, 13}, {}, 12, QStringLiteral("++")},
        {{-10}, {}, -10.2f, QStringLiteral("+-")},  // a negative year can add both
        {{}, {}, 10, QStringLiteral("EVEN")},       // missing years add nothing
    };
    for (const Case &c : cases)
        EXPECT_EQ(TrendSigns(c.values, c.struck, c.average), c.signs) << c.signs.toStdString();
    EXPECT_EQ(TrendWordFromSigns(QStringLiteral("++")), QStringLiteral("UP"));
    EXPECT_EQ(TrendWordFromSigns(QStringLiteral("-")), QStringLiteral("DOWN"));
    EXPECT_EQ(TrendWordFromSigns(QStringLiteral("-+")), QStringLiteral("VARYING"));
    EXPECT_EQ(TrendWordFromSigns(QStringLiteral("+-+")), QStringLiteral("EVEN"));

    EXPECT_DOUBLE_EQ(RoundShown(2.345, 2), 2.35);
    EXPECT_DOUBLE_EQ(RoundShown(2.675f, 2), 2.68);
    EXPECT_FLOAT_EQ(PEMean(20.04f, 11.0f), 15.5f);
    std::array<float, 9> candidates{12, 0, 0, 0, 0, 15, 9, 0, 0};
    EXPECT_EQ(LowPriceSearchValue(candidates, true), 15);
    EXPECT_EQ(LowPriceSearchValue(candidates, false), 9);
}

TEST(AnalysisCompute, Part2AveragesAndTrendWords)
{
    AnalysisData d = fixtureCompany();
    AnalysisResults r;
    ComputePart2(d, r);
    EXPECT_NEAR(d.sngAvg5YrPTI, 12, 1e-4);
    EXPECT_NEAR(d.sngAvg5YrROE, 12, 1e-4);
    EXPECT_NEAR(d.sngAvg5YrDbtEq, 12, 1e-4);
    EXPECT_EQ(d.strTrendPTI, QStringLiteral("UP"));
    EXPECT_EQ(d.strTrendROE, QStringLiteral("DOWN"));
    EXPECT_EQ(d.strTrendDbtEq, QStringLiteral("VARYING"));
    EXPECT_NEAR(r.part2[0].values[9], 9, 1e-5);

    // Weighted: (14 x 5 + 13 x 4 + 12 x 3 + 11 x 2 + 10) / 15. A stored word
    // wins; beginner mode leaves an empty word empty.
    d = fixtureCompany();
    d.enumAverageMethod = 1;
    d.strTrendPTI = QStringLiteral("EVEN");
    d.enumUserMode = 0;
    ComputePart2(d, r);
    EXPECT_NEAR(d.sngAvg5YrPTI, 12.6667, 1e-3);
    EXPECT_EQ(d.strTrendPTI, QStringLiteral("EVEN"));
    EXPECT_EQ(r.part2[0].strComputedWord, QStringLiteral("UP"));
    EXPECT_TRUE(d.strTrendROE.isEmpty());

    // A zero year still counts (as 0.001); a struck year does not.
    d = fixtureCompany();
    d.vntPreTax[2] = 0;
    d.vntExcPTI = {true, false, false, false, false};
    ComputePart2(d, r);
    EXPECT_NEAR(d.sngAvg5YrPTI, (13 + 0.001 + 11 + 10) / 4.0, 1e-4);

    // Row C hidden: no average written for it. Short flag arrays read as
    // not struck, and the values keep their own years.
    d = fixtureCompany();
    d.blnDebt2Equity = false;
    d.vntExcROE = {false, true};
    ComputePart2(d, r);
    EXPECT_FALSE(r.part2[2].blnShown);
    EXPECT_EQ(d.sngAvg5YrDbtEq, 0);
    EXPECT_NEAR(d.sngAvg5YrROE, (10 + 12 + 13 + 14) / 4.0, 1e-4);
    EXPECT_NEAR(r.part2[1].latestFive[0], 10, 1e-5);
}

TEST(AnalysisCompute, PriceEarningsHistoryLists)
{
    AnalysisData d = fixtureCompany();
    ComputePEHistory(d);
    ASSERT_EQ(d.vntHighPEList.size(), 9);
    ASSERT_EQ(d.vntLowPEList.size(), 6);
    const double high[] = {20, 20, 20.6667, 15, 12.5, 10, 20.4, 15.3333, 15.3};
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(d.vntHighPEList[i], high[i], 1e-3) << i;
    const double low[] = {10.6, 10.6, 10, 10.8667, 15.3333, 15.3};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(d.vntLowPEList[i], low[i], 1e-3) << i;

    // Ten years of high ratios 20, 18, 22, 16, 24, 14, 19, 21, 17, 15.
    AnalysisData ten;
    ten.vntYEPS = QVector<double>(10, 1.0);
    ten.vntHighPrice = {20, 18, 22, 16, 24, 14, 19, 21, 17, 15};
    ten.vntLowPrice = QVector<double>(10, 10.0);
    ComputePEHistory(ten);
    EXPECT_NEAR(ten.vntHighPEList[1], 18.6, 1e-4);
    EXPECT_NEAR(ten.vntHighPEList[0], 20, 1e-4);
    EXPECT_NEAR(ten.vntHighPEList[2], 21.2, 1e-4);
    EXPECT_NEAR(ten.vntHighPEList[6], 19.6, 1e-4);

    // A cleared record: only the growth entries are not 0.
    AnalysisData cleared;
    cleared.sngEstEPSGrowth = 0.08f;
    ComputePEHistory(cleared);
    EXPECT_EQ(cleared.vntHighPEList, (QVector<double>{0, 0, 0, 12, 10, 8, 0, 0, 0}));
    EXPECT_EQ(cleared.vntLowPEList, QVector<double>(6, 0.0));
}

TEST(AnalysisCompute, Part3TableRatiosAndRelativeValue)
{
    AnalysisData d = fixtureCompany();
    AnalysisResults r;
    ComputePart3(d, r);
    EXPECT_NEAR(r.sngHighPE[0], 22, 1e-4);
    EXPECT_NEAR(r.sngLowPE[2], 11, 1e-4);
    EXPECT_NEAR(r.sngPayout[4], 0.25, 1e-6);
    EXPECT_NEAR(r.sngHighYield, 0.025, 1e-6);
    EXPECT_NEAR(r.sngCurrentYield, 0.02, 1e-6);
    EXPECT_NEAR(r.sngTotalLowPrice, 87.1, 1e-3);
    // The judgement was empty, so every average takes the computed value.
    EXPECT_NEAR(d.sngAvgLowPr, 17.42, 1e-4);
    EXPECT_NEAR(d.sngAvgHighPE, 20, 1e-4);
    EXPECT_NEAR(d.sngAvgLowPE, 10.6, 1e-4);
    EXPECT_NEAR(d.sngAvgPayout, 0.25, 1e-6);
    EXPECT_NEAR(d.sngJudAvgHighPE, 20, 1e-4);
    EXPECT_NEAR(d.sngJudAvgLowPE, 10.6, 1e-4);
    EXPECT_FLOAT_EQ(r.sngAvgPE, 15.3f);
    EXPECT_FLOAT_EQ(r.sngBaseAvgPE, 15.3f);
    EXPECT_NEAR(r.sngCurrentPE, 15, 1e-4);
    EXPECT_NEAR(d.sngRelVal, 15 / 15.3, 1e-4);
    // Projected: the estimate basis, current 2.00 grown to 2.40 over 4 quarters.
    EXPECT_EQ(r.projected.basisUsed, 1);
    EXPECT_NEAR(r.projected.sngEPS, 2.4, 1e-5);
    EXPECT_NEAR(r.projected.sngRatio, 12.5, 1e-4);

    // A chosen average wins over the computed one; a struck year leaves it.
    d = fixtureCompany();
    d.sngAvgHighPE = 21;
    d.vntExcPrice = {true};
    ComputePart3(d, r);
    EXPECT_NEAR(r.sngCalcAvgLowPrice, (18 + 17.6 + 15 + 12.5) / 4, 1e-4);
    EXPECT_EQ(d.sngAvgHighPE, 21);
    EXPECT_FLOAT_EQ(r.sngAvgPE, 15.8f);
    EXPECT_FLOAT_EQ(r.sngBaseAvgPE, 15.3f);

    // Weighted base high average over the positive ratios only.
    AnalysisData w;
    w.enumAverageMethod = 1;
    w.vntYEPS = {1, 1, 1, 1, 1};
    w.vntHighPrice = {20, 0, 22, 18, 20};
    w.vntLowPrice = {10, 0, 10, 10, 10};
    ComputePart3(w, r);
    EXPECT_NEAR(r.sngBaseAvgHighPE, 20.2, 1e-4);
}

TEST(AnalysisCompute, ProjectedEarningsBases)
{
    AnalysisData d = fixtureCompany();
    d.datLatestQData = QDateTime(QDate(2026, 6, 30), QTime(0, 0)); // two quarters on
    d.vntQEPS = QVector<double>(36, 0.0);
    d.vntQEPS[1] = 0.5;
    for (int i = 2; i < 6; ++i)
        d.vntQEPS[i] = 0.4;
    struct Case { double q0; int count; double eps; };
    for (const Case &c : {Case{0, 1, 0.5 + 0.4 * 3}, Case{0.6, 2, 0.6 + 0.5 + 0.4 + 0.4}}) {
        d.vntQEPS[0] = c.q0;
        int count = -1;
        EXPECT_NEAR(ProjectedEPS(d, 0, &count), c.eps, 1e-5);
        EXPECT_EQ(count, c.count);
    }
    // No quarters at all: the latest yearly earnings.
    d.vntQEPS = QVector<double>(36, 0.0);
    EXPECT_NEAR(ProjectedEPS(d, 0), 2.0, 1e-6);

    struct Lead { int lead; float est; double ace; double growth; };
    for (const Lead &c : {Lead{4, 2.4f, 2.4, 2.2}, Lead{2, 2.4f, 2 * std::sqrt(1.2), 2 * std::sqrt(1.1)},
                          Lead{0, 2.4f, 2.0, 2.2}, Lead{6, 2.4f, 2 * std::pow(1.2, 1.5), 2 * std::pow(1.1, 1.5)},
                          Lead{4, 1.8f, 2.0, 2.2}}) {
        d.intLeadPeriod = c.lead;
        d.sngEstEPS = c.est;
        EXPECT_NEAR(ProjectedEPS(d, 1), c.ace, 1e-4) << c.lead;
        EXPECT_NEAR(ProjectedEPS(d, 2), c.growth, 1e-4) << c.lead;
    }
    EXPECT_EQ(ProjectedEPS(d, 7), 0);

    // The estimate basis without current earnings falls back to the quarters.
    d = fixtureCompany();
    d.sngCurrentEPS = 0;
    const ProjectedPE line = ProjectedPELine(d, 15.5f);
    EXPECT_EQ(line.basisUsed, 0);
    EXPECT_NEAR(line.sngEPS, 2.0, 1e-5);
    EXPECT_NEAR(line.sngRelative, 15 / 15.5, 1e-4);
}

TEST(AnalysisCompute, Part4HighLowZonesAndRatio)
{
    AnalysisData d = fixtureCompany();
    AnalysisResults r;
    ComputePart3(d, r);
    ComputePart4High(d, r);
    EXPECT_NEAR(r.sngCalcHighPrice, 64.4, 1e-4);
    EXPECT_NEAR(d.sngSelHighPrice, 64.4, 1e-4);
    EXPECT_NEAR(r.sngCalcProjEPS, 2 * std::pow(1.1, 5), 1e-4);

    ComputePart4Low(d, r);
    const auto &c = r.sngLowPriceCandidates;
    EXPECT_NEAR(c[0], 21.2, 1e-4);                       // 2.00 x 10.6
    EXPECT_NEAR(c[1], 17.42, 1e-4);
    EXPECT_NEAR(c[2], 17.6, 1e-4);                       // lowest of the three latest lows
    EXPECT_NEAR(c[3], 24, 1e-4);                         // 0.60 / 2.5 %
    EXPECT_NEAR(c[4], (21.2 + 17.42 + 17.6 + 24) / 4, 1e-4);
    EXPECT_NEAR(c[5], (1 - (32.8 - 17.42) / 32.8) * 33, 1e-3);
    EXPECT_NEAR(c[6], 24, 1e-4);
    EXPECT_NEAR(c[7], 12.5, 1e-5);
    EXPECT_NEAR(c[8], 11, 1e-5);
    EXPECT_EQ(d.vntLowPriceList.size(), 9);
    EXPECT_FLOAT_EQ(d.sngSelLowPrice, c[2]);

    const ZoneResult z = ComputeZones(d);
    EXPECT_TRUE(z.blnBothSet);
    EXPECT_NEAR(z.sngRange, 46.8, 1e-4);
    EXPECT_NEAR(z.sngZonePart, 15.6, 1e-4);
    EXPECT_NEAR(z.sngBuyTop, 33.2, 1e-4);
    EXPECT_NEAR(z.sngHoldTop, 48.8, 1e-4);
    EXPECT_EQ(z.intZone, 0);
    EXPECT_FALSE(z.blnCaution);

    ComputePart4Ratio(d);
    EXPECT_NEAR(d.sngUpDownRatio, 34.4 / 12.4, 1e-4);
    EXPECT_NEAR(d.sngPriceApp, 64.4 / 30 - 1, 1e-5);

    // No low price chosen: no up/down ratio (not 34.4 / 30 as if the price
    // could fall to nothing); the appreciation needs only the high price.
    d.sngSelLowPrice = 0;
    ComputePart4Ratio(d);
    EXPECT_EQ(d.sngUpDownRatio, 0);
    EXPECT_NEAR(d.sngPriceApp, 64.4 / 30 - 1, 1e-5);
}

TEST(AnalysisCompute, ZonesByOptionAndBoundary)
{
    AnalysisData d;
    d.sngSelHighPrice = 60;
    d.sngSelLowPrice = 20;
    struct Case { int option; float price; int zone; };
    const Case cases[] = {{0, 20 + 40.0f / 3, 1}, {0, 19, 0}, {0, 60, 2}, {1, 30, 1}, {1, 29.99f, 0},
                          {1, 50, 2}, {0, 0, 0}};
    for (const Case &c : cases) {
        d.enumZoneOption = c.option;
        d.sngCurrentPrice = c.price;
        EXPECT_EQ(ComputeZones(d).intZone, c.zone) << c.option << " " << c.price;
    }
    d.sngSelLowPrice = 70; // low above high: the caution
    EXPECT_TRUE(ComputeZones(d).blnCaution);
    d.sngSelLowPrice = 0;
    const ZoneResult none = ComputeZones(d);
    EXPECT_EQ(none.intZone, -1);
    EXPECT_FALSE(none.blnCaution);
}

TEST(AnalysisCompute, Part5ReturnsAndTheWholePage)
{
    AnalysisData d = fixtureCompany();
    AnalysisResults r;
    ComputeAnalysisPage(d, r);
    const double grown = std::pow(1.1, 2.5);
    EXPECT_NEAR(d.sngDivYield, 0.25 * 3.22 / (30 * grown), 1e-5);
    EXPECT_NEAR(r.sngProjEPSBack, 3.22 / grown, 1e-4);
    const double appreciation = 64.4 / 30 - 1;
    EXPECT_NEAR(r.sngSimpleAppreciation, appreciation / 5, 1e-5);
    EXPECT_NEAR(d.sngPriceApp, std::pow(1 + appreciation, 0.2) - 1, 1e-5);
    EXPECT_NEAR(d.sngTotalReturn, d.sngDivYield + d.sngPriceApp, 1e-6);

    // A second drawing does not compound the annual rate.
    const float annual = d.sngPriceApp;
    ComputeAnalysisPage(d, r);
    EXPECT_FLOAT_EQ(d.sngPriceApp, annual);
}

TEST(AnalysisCompute, ForecastRulesThatWereFaults)
{
    // A negative computed high price never becomes the selected price.
    AnalysisData d = fixtureCompany();
    d.sngProjEPS = -1;
    AnalysisResults r;
    ComputePart3(d, r);
    ComputePart4High(d, r);
    EXPECT_LT(r.sngCalcHighPrice, 0);
    EXPECT_EQ(d.sngSelHighPrice, 0);

    // The forecast multiplies the shown numbers: 2.35 x 25.0.
    d = fixtureCompany();
    d.sngProjEPS = 2.346f;
    d.sngJudAvgHighPE = 25.04f;
    ComputePart4High(d, r);
    EXPECT_NEAR(r.sngCalcHighPrice, 58.75, 1e-4);

    // A low price chosen from candidate (a) follows it when the earnings change.
    d = fixtureCompany();
    d.sngSelLowPrice = 0;
    ComputeAnalysisPage(d, r);
    d.sngSelLowPrice = r.sngLowPriceCandidates[0];
    d.sngCurrentEPS = 2.2f;
    ComputeAnalysisPage(d, r);
    EXPECT_NEAR(d.sngSelLowPrice, 2.2 * 10.6, 1e-4);

    // The ten-year low starts from the first positive year.
    EXPECT_FLOAT_EQ(Calc10YrLow({-3, 0, 12, 9.5, 14}), 9.5f);
    EXPECT_EQ(Calc10YrLow({}), 0);
}

TEST(AnalysisCompute, NothingCarriesOverAndEveryValueIsFinite)
{
    AnalysisResults r;
    AnalysisData a = fixtureCompany();
    ComputeAnalysisPage(a, r);
    ASSERT_NEAR(r.sngCalcRecentLow, 17.6, 1e-4);

    // The next company: every low price struck, one short year, no quarters,
    // no price. Nothing of the first company may show through.
    ResetAnalysisResults(r);
    AnalysisData b;
    b.vntYEPS = {0.5};
    b.vntHighPrice = {8};
    b.vntLowPrice = {4};
    b.vntDiv = {};
    b.vntQEPS = {};
    b.vntRev = {10};
    b.vntPreTax = {-2};
    b.vntExcPrice = QVector<bool>(5, true);
    b.sngLowPrice52W = 30;
    b.sngEstEPSGrowth = -1.5f; // below -100 %: no rate, no NaN
    b.sngProjEPS = 1;
    ComputeAnalysisPage(b, r);
    EXPECT_EQ(r.sngCalcRecentLow, 0);
    EXPECT_EQ(b.sngRecentLow, 0);
    EXPECT_EQ(b.sngRelVal, 0);
    EXPECT_EQ(r.sngHighPE[1], 0);
    EXPECT_NEAR(r.sngHighPE[0], 16, 1e-5);

    const float values[] = {b.sngAvg5YrPTI, b.sngAvg5YrROE, b.sngAvgHighPE, b.sngAvgLowPE, b.sngAvgPayout,
                            b.sngRelVal, b.sngUpDownRatio, b.sngPriceApp, b.sngDivYield, b.sngTotalReturn,
                            r.sngAvgPE, r.sngCurrentPE, r.sngCalcHighPrice, r.sngCalcProjEPS,
                            r.sngProjEPSBack, r.projected.sngRatio, r.projected.sngRelative, r.sngSimpleTotal};
    for (float v : values)
        EXPECT_TRUE(std::isfinite(v));
    for (double v : b.vntLowPriceList)
        EXPECT_TRUE(std::isfinite(v));
    for (double v : b.vntHighPEList)
        EXPECT_TRUE(std::isfinite(v));
}

} // namespace
