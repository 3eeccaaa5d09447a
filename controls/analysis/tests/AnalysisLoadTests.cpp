#include "AnalysisLoad.h"
#include "ProjectionLines.h"
#include "YearMove.h"
#include "ZRDClock.h"
#include "zrdCompute.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace mdlAnalysis;

namespace {

ZRDCompanyPtr studyCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Fixture Tools");
    c->intLastFY = 2025;
    c->datLastFY = QDateTime(QDate(2025, 12, 31), QTime(0, 0));
    c->datLatestQEnding = c->datLastFY;
    c->datLatestQData = c->datLastFY;
    c->sngCurPrice = 30;
    c->sngCurDiv = 0.6f;
    c->sngEPSProjGrRate = 0.1f;
    c->vntYEPS = {2.0, 1.8, 1.6, 1.5, 1.25};  // five years only: a short array
    c->vntYHigh = {44, 36, 32, 27, 25};
    c->vntYLow = {-1, 18, 17.6, 15, 12.5};    // a negative first low
    c->vntYDiv = {0.5, 0.45, 0.4, 0.375, 0.3125};
    c->vntQEPS = {0.55, 0.5, 0.5, 0.45};
    c->vntJGraph->sngFactorEPS = 1;
    c->vntJGraph->sngEPSProjY1 = float(std::log(2.0));
    c->vntJGraph->sngEPSProjY2 = float(std::log(3.22));
    c->vntOption->blnEPSPlot = true;
    c->vntOption->blnEPSProjLine = true;
    c->vntOption->strCurSymbol = QStringLiteral("  ");
    c->vntJAnalysis->sngProjPriceLow = 17.6f;
    c->vntJAnalysis->sngEPSEstHigh = 3.22f; // the graph's projection end
    c->vntJAnalysis->strTrendPTI = QStringLiteral("up");
    c->vntJAnalysis->vntStrikeLowPrice = {false, true, false, false, false};
    c->vntJAnalysis->intLeadPeriod = 9;
    return c;
}

TEST(AnalysisLoad, FillsTheRecordFromTheCompany)
{
    ZRDFixedClock clock(QDateTime(QDate(2026, 3, 1), QTime(12, 0)));
    ZRDCompanyPtr company = studyCompany();
    AnalysisData d;
    AnalysisResults r;
    LoadAnalysisData(d, r, company);
    EXPECT_EQ(d.strCompany, QStringLiteral("Fixture Tools"));
    EXPECT_NEAR(d.sngCurrentEPS, 2.0, 1e-5);
    EXPECT_NEAR(d.sngProjEPS, 3.22, 1e-5);
    EXPECT_FLOAT_EQ(d.sngSelLowPrice, 17.6f);
    EXPECT_FLOAT_EQ(d.sngCommonDividends, 0.6f);
    EXPECT_FLOAT_EQ(company->sngCommDiv, 0.6f) << "the dividend is completed in the company";
    EXPECT_EQ(d.vntYEPS.size(), 10) << "padded to ten years";
    EXPECT_EQ(d.vntQEPS.size(), 36);
    EXPECT_FLOAT_EQ(d.sngCalc10YrLow, 12.5f) << "the negative first low is not the ten-year low";
    EXPECT_EQ(d.intLeadPeriod, 4);
    EXPECT_EQ(d.strCurSymbol, QStringLiteral("$"));
    EXPECT_EQ(d.vntExcPrice, (QVector<bool>{false, true, false, false, false}));
    EXPECT_EQ(d.vntHighPEList.size(), 9);

    // Projection options off: the chosen prices and the projected EPS stay 0.
    company->vntOption->blnEPSProjLine = false;
    LoadAnalysisData(d, r, company);
    EXPECT_EQ(d.sngProjEPS, 0);
    EXPECT_EQ(d.sngSelLowPrice, 0);
}

TEST(AnalysisLoad, TheNextCompanyStartsClean)
{
    AnalysisData d;
    AnalysisResults r;
    ZRDCompanyPtr first = studyCompany();
    first->intLastFY = 2019;
    LoadAnalysisData(d, r, first);
    d.enumAverageMethod = 1; // an option the host set stays
    ComputeAnalysisPage(d, r);
    ASSERT_NE(r.sngCalcRecentLow, 0);
    ASSERT_NE(d.sngRelVal, 0);

    auto second = std::make_shared<ZRDCompany>();
    second->vntJAnalysis.reset(); // no judgement record at all
    second->vntYLow = {5, 6};
    second->intLastFY = 0; // no year at all
    second->datLastFY = vb::zeroDate();
    LoadAnalysisData(d, r, second);
    EXPECT_EQ(d.enumAverageMethod, 1);
    EXPECT_EQ(d.intLastFullYear, 0) << "no year of the first company";
    EXPECT_EQ(d.sngSelLowPrice, 0);
    EXPECT_TRUE(d.strTrendPTI.isEmpty());
    EXPECT_EQ(d.vntExcPrice, QVector<bool>(5, false));
    EXPECT_EQ(d.sngRelVal, 0);
    EXPECT_EQ(r.sngCalcRecentLow, 0);
    EXPECT_EQ(d.vntLowPriceList, QVector<double>());
}

TEST(AnalysisStore, WritesTheJudgementIntoACopyAndReloadsClean)
{
    ZRDCompanyPtr company = studyCompany();
    AnalysisData d;
    AnalysisResults r;
    LoadAnalysisData(d, r, company);
    EXPECT_FALSE(IsAnalysisChanged(d, company)) << "a load alone is no change";

    // The page fills its defaults: the judgement now differs.
    ComputeAnalysisPage(d, r);
    EXPECT_TRUE(IsAnalysisChanged(d, company));

    const ZRDCompanyPtr stored = StoreAnalysisData(d, company);
    ASSERT_TRUE(stored);
    EXPECT_NE(stored, company);
    EXPECT_EQ(company->vntJAnalysis->sngAvgPEHigh, 0) << "the held company is not written";
    EXPECT_NEAR(stored->vntJAnalysis->sngAvgPEHigh, d.sngAvgHighPE, 1e-6);
    EXPECT_NEAR(stored->sngCurPE, 15, 1e-4);
    EXPECT_NEAR(stored->vntJGraph->sngEPSProjY1, std::log(2.0), 1e-5);
    EXPECT_EQ(stored->vntJAnalysis->strTrendPTI, QStringLiteral("up"));
    EXPECT_FALSE(IsAnalysisChanged(d, stored));

    // Load the stored copy into a new record: still no change.
    AnalysisData again;
    AnalysisResults r2;
    LoadAnalysisData(again, r2, stored);
    EXPECT_FALSE(IsAnalysisChanged(again, stored));
    EXPECT_FLOAT_EQ(again.sngAvgHighPE, d.sngAvgHighPE);

    // No company: no copy, no change.
    EXPECT_FALSE(StoreAnalysisData(d, nullptr));
    EXPECT_FALSE(IsAnalysisChanged(d, nullptr));
}

TEST(AnalysisChange, WhatCountsAsAChange)
{
    ZRDCompanyPtr company = studyCompany();
    AnalysisData base;
    AnalysisResults r;
    LoadAnalysisData(base, r, company);

    struct Case { const char *name; std::function<void(AnalysisData &)> edit; bool changed; };
    const Case cases[] = {
        {"third decimal only", [](AnalysisData &d) { d.sngRecentLow += 0.003f; }, false},
        {"second decimal", [](AnalysisData &d) { d.sngRecentLow += 0.02f; }, true},
        {"struck year", [](AnalysisData &d) { d.vntExcPTI[0] = true; }, true},
        // A year the stored array does not hold counts as not struck.
        {"struck year past a short array", [](AnalysisData &d) { d.vntExcPrice = {false, true, false, false, false, true}; }, true},
        {"same array longer with False", [](AnalysisData &d) { d.vntExcPrice.append(false); }, false},
        {"trend word in other capitals", [](AnalysisData &d) { d.strTrendPTI = QStringLiteral("UP"); }, false},
        {"trend word", [](AnalysisData &d) { d.strTrendROE = QStringLiteral("DOWN"); }, true},
        {"lead period", [](AnalysisData &d) { d.intLeadPeriod = 6; }, true},
        {"extra rows option in full mode", [](AnalysisData &d) { d.blnPart3Extras = !d.blnPart3Extras; }, true},
        {"extra rows option in beginner mode",
         [](AnalysisData &d) {
             d.enumUserMode = 0;
             d.blnPart3Extras = !d.blnPart3Extras;
         },
         false},
        // The main edition takes the debt row from the host, not the company.
        {"debt row option, main edition", [](AnalysisData &d) { d.blnDebt2Equity = !d.blnDebt2Equity; }, false},
        {"debt row option, sibling edition",
         [](AnalysisData &d) {
             d.enumPlatform = 1;
             d.blnDebt2Equity = true; // the company's option is off
         },
         true},
        {"current EPS moves the projection start", [](AnalysisData &d) { d.sngCurrentEPS = 2.5f; }, true},
    };
    for (const Case &c : cases) {
        AnalysisData d = base;
        c.edit(d);
        EXPECT_EQ(IsAnalysisChanged(d, company), c.changed) << c.name;
    }
}

TEST(AnalysisChange, TrendWordCycle)
{
    QString word;
    QStringList seen;
    for (int i = 0; i < 5; ++i) {
        word = NextTrendWord(word);
        seen << word;
    }
    EXPECT_EQ(seen, (QStringList{"UP", "DOWN", "EVEN", "VARYING", "UP"}));
    EXPECT_EQ(NextTrendWord(QStringLiteral("rising")), QString());
    EXPECT_EQ(NextTrendWord(QStringLiteral("  ")), QStringLiteral("UP"));
}

} // namespace

// A new fiscal year (YearMove): the rates are 0, so the graph places its
// EPS projection anew, and the line the company still holds starts on the
// old last year. The analysis starts and ends where the graph places the
// line, at the new year's EPS (not at that old start, nor at four quarters
// the graph does not start from) and five years on at the rate the graph
// draws (not at the old end), and its write-back gives the line no rate:
// the graph still places it anew, and showing the analysis is no change.
TEST(AnalysisStore, ALineTheGraphPlacesAnewIsNoCurrentEPS)
{
    ZRDCompanyPtr company = studyCompany();
    // The study as the year move leaves it, with the new year's EPS typed.
    YearMove::MoveYearlyRows(*company, 1, YearMove::Afresh::DrawnFromTheYears);
    company->intLastFY = 2026;
    company->vntYEPS[0] = 2.86;
    company->vntQEPS = {0.7, 0.7, 0.7, 0.6};
    ASSERT_NEAR(company->vntJGraph->sngFactorEPS * std::exp(company->vntJGraph->sngEPSProjY1), 2.0, 1e-5);

    AnalysisData d;
    AnalysisResults r;
    LoadAnalysisData(d, r, company);
    EXPECT_NEAR(d.sngCurrentEPS, 2.86, 1e-5) << "where the graph starts the line, not the old start";
    const auto placedEnd = ProjectionLines::End(*company, ProjectionLines::Line::EPS);
    ASSERT_TRUE(placedEnd);
    EXPECT_NEAR(d.sngProjEPS, *placedEnd, 1e-5) << "where the graph ends the line, not the old end";
    EXPECT_GT(d.sngProjEPS, 2.86f * 1.1f) << "five years of growth from the new year";
    EXPECT_FLOAT_EQ(d.sngEstEPSGrowth, ProjectionLines::Rate(*company, ProjectionLines::Line::EPS));
    EXPECT_NE(d.sngEstEPSGrowth, 0.0f);
    EXPECT_FALSE(IsAnalysisChanged(d, company)) << "a load alone is no change";

    ComputeAnalysisPage(d, r);
    const ZRDCompanyPtr stored = StoreAnalysisData(d, company);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->sngEPSProjGrRate, 0.0f) << "a rate from the old heights or the graph's end";
    EXPECT_TRUE(ProjectionLines::BothPlacedAnew(*stored));
    EXPECT_EQ(stored->vntJAnalysis->sngEPSEstHigh, 0.0f) << "the graph's end is no estimate of the study's";
    EXPECT_NEAR(stored->vntJGraph->sngEPSProjY1, std::log(2.86), 1e-5) << "the start of the new four quarters";
    AnalysisData again;
    AnalysisResults r2;
    LoadAnalysisData(again, r2, stored);
    EXPECT_NEAR(again.sngCurrentEPS, 2.86, 1e-5);
    EXPECT_FALSE(IsAnalysisChanged(again, stored));

    // A projected EPS the user chooses in the analysis places the line: it
    // has a rate from then on.
    d.sngProjEPS = 3.5f;
    const ZRDCompanyPtr chosen = StoreAnalysisData(d, company);
    EXPECT_NEAR(chosen->sngEPSProjGrRate, std::pow(3.5 / 2.86, 0.2) - 1, 1e-4);
}

// A year just added in the data entry: the rates are 0 and the new year has
// no EPS yet, so the graph cannot place its projection anew and draws the
// line an earlier placing left as it stands. Showing the analysis and
// writing it back leaves that line where it was: a start moved to the
// four-quarter EPS under the old end would give the graph a rate nobody
// chose (6.3 % where the line had read 12 %).
TEST(AnalysisStore, ALineTheGraphCannotPlaceKeepsItsHeights)
{
    ZRDCompanyPtr company = studyCompany();
    YearMove::MoveYearlyRows(*company, 1, YearMove::Afresh::DrawnFromTheYears);
    company->intLastFY = 2026;
    company->sngEPSProjGrRate = 0;
    company->vntYEPS[0] = 0; // the new year, not typed yet
    company->sngLatestQEPS = 2.6f;
    const float y1 = company->vntJGraph->sngEPSProjY1;
    const float y2 = company->vntJGraph->sngEPSProjY2;
    ASSERT_FALSE(ProjectionLines::EPSLineKept(*company));
    ASSERT_FALSE(ProjectionLines::PlacingOf(*company, ProjectionLines::Line::EPS).projectionPlaced);

    AnalysisData d;
    AnalysisResults r;
    LoadAnalysisData(d, r, company);
    ASSERT_NEAR(d.sngCurrentEPS, 2.6, 1e-5) << "the four-quarter EPS, not the old line's start";
    ComputeAnalysisPage(d, r);
    const ZRDCompanyPtr stored = StoreAnalysisData(d, company);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->vntJGraph->sngEPSProjY1, y1);
    EXPECT_EQ(stored->vntJGraph->sngEPSProjY2, y2);
    EXPECT_EQ(stored->sngEPSProjGrRate, 0.0f);
    EXPECT_NEAR(stored->sngCurPE, 30 / 2.6, 1e-3) << "the P/E still divides by the EPS shown";
}

// A rate the user set stays as it was set when the analysis is only shown
// and written back: its line, read back at single precision, gives the same
// rate to the shown tenth of a percent but not the same figure.
TEST(AnalysisStore, ShowingTheAnalysisKeepsTheRateTheUserSet)
{
    ZRDCompanyPtr company = studyCompany();
    company->sngEPSProjGrRate = 0.12f;
    ZRDJGraph &graph = *company->vntJGraph;
    graph.sngEPSProjY2 = ProjectionLines::ProjectedHeight(graph.sngEPSProjY1, 0.12f);
    company->vntJAnalysis->sngEPSEstHigh = float(std::exp(double(graph.sngEPSProjY2)));
    ASSERT_NE(zrdCompute().sngGrowthFromLine(9, graph.sngEPSProjY1, 14, graph.sngEPSProjY2), 0.12f)
        << "the line reads back as another figure of the same rate";

    AnalysisData d;
    AnalysisResults r;
    LoadAnalysisData(d, r, company);
    ComputeAnalysisPage(d, r);
    const ZRDCompanyPtr stored = StoreAnalysisData(d, company);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->sngEPSProjGrRate, 0.12f);

    // A projected EPS the user changes moves the line, and the rate follows.
    d.sngProjEPS = 3.6f;
    const ZRDCompanyPtr moved = StoreAnalysisData(d, company);
    EXPECT_NEAR(moved->sngEPSProjGrRate, std::pow(3.6 / 2.0, 0.2) - 1, 1e-4);
}
