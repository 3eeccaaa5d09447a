/*
 * Checks how zrdValue changes a company record in place, first for a stock split and then for
 * filling in default judgements. The split tests are driven by tables that pair a member with the
 * way it must move: times the factor, divided by it, or not at all. filledCompany gives the listed
 * members values, and expected computes the result to compare with. The tests of the defaults
 * start from studyWithLines and follow a chain in which graph heights give earnings per share and
 * these, times a price-earnings ratio, give prices. Later steps use the results of earlier ones,
 * so order matters.
 */
#include "zrdValue.h"

#include <gtest/gtest.h>

#include <cmath>

using ZRD_Enum::enumProgramPlatform;

namespace {

// A fixed day at midnight, so the update date stamped on the record can be compared exactly.
const QDateTime splitDay(QDate(2024, 3, 15), QTime(0, 0));

// Names one float member of a record and how a split by factor s must change it. The pointer to
// member lets one loop write and check all the rows of a table; the name is there for failure
// messages.
template <typename Record>
struct Scaled
{
    const char *name;
    float Record::*member;
    int direction; // +1 × s, -1 ÷ s, 0 unchanged
};

// The same for a yearly, quarterly or monthly series of the company, where each element must move
// in the given direction.
struct ScaledSeries
{
    const char *name;
    QVector<double> ZRDCompany::*member;
    int direction;
};

// Amounts per share are multiplied by the factor and share counts divided by it: at 0.5 a price of
// 40 becomes 20 and 100 shares become 200. Rows with direction 0 matter just as much, since they
// show that ratios, totals and growth rates are left alone. A price-earnings ratio stays because
// both of its parts scale alike.
const Scaled<ZRDCompany> companyValues[] = {
    {"sngEPSACE5YrEst", &ZRDCompany::sngEPSACE5YrEst, 1},
    {"sngEPSNextYearEst", &ZRDCompany::sngEPSNextYearEst, 1},
    {"sngEPSPrefProc", &ZRDCompany::sngEPSPrefProc, 1},
    {"sngEPSVisualEst", &ZRDCompany::sngEPSVisualEst, 1},
    {"sngEstAvgPrice", &ZRDCompany::sngEstAvgPrice, 1},
    {"sngEstLowPrice", &ZRDCompany::sngEstLowPrice, 1},
    {"sngCurPrice", &ZRDCompany::sngCurPrice, 1},
    {"sngHighPrice52W", &ZRDCompany::sngHighPrice52W, 1},
    {"sngLowPrice52W", &ZRDCompany::sngLowPrice52W, 1},
    {"sngLatestQEPS", &ZRDCompany::sngLatestQEPS, 1},
    {"sngEPSPrevHigh", &ZRDCompany::sngEPSPrevHigh, 1},
    {"sngYearAgoQEPS", &ZRDCompany::sngYearAgoQEPS, 1},
    {"sngCommDiv", &ZRDCompany::sngCommDiv, 1},
    {"sngPrefDiv", &ZRDCompany::sngPrefDiv, 1},
    {"sngCurDiv", &ZRDCompany::sngCurDiv, 1},
    {"sngSellLevelPrice", &ZRDCompany::sngSellLevelPrice, 1},
    {"sngSevereLowPrice", &ZRDCompany::sngSevereLowPrice, 1},
    {"sngCSO", &ZRDCompany::sngCSO, -1},
    {"sngACS", &ZRDCompany::sngACS, -1},
    {"sngAPS", &ZRDCompany::sngAPS, -1},
    {"sngProjOutstShares", &ZRDCompany::sngProjOutstShares, -1},
    {"sngPSO", &ZRDCompany::sngPSO, -1},
    {"sngPrefStock", &ZRDCompany::sngPrefStock, -1},
    {"sngInstHoldings", &ZRDCompany::sngInstHoldings, -1},
    {"sngCurPE", &ZRDCompany::sngCurPE, 0},
    {"sngTotalDebt", &ZRDCompany::sngTotalDebt, 0},
    {"sngTotalCap", &ZRDCompany::sngTotalCap, 0},
    {"sngEPSProjGrRate", &ZRDCompany::sngEPSProjGrRate, 0},
    {"sngLatestQRev", &ZRDCompany::sngLatestQRev, 0},
};

// Per-share series and share counts follow the same rule. Sales, income, equity and debt are
// company totals, which a split does not touch.
const ScaledSeries companySeries[] = {
    {"vntYEPS", &ZRDCompany::vntYEPS, 1},
    {"vntYCashFlow", &ZRDCompany::vntYCashFlow, 1},
    {"vntYHigh", &ZRDCompany::vntYHigh, 1},
    {"vntYLow", &ZRDCompany::vntYLow, 1},
    {"vntYDiv", &ZRDCompany::vntYDiv, 1},
    {"vntYBookVal", &ZRDCompany::vntYBookVal, 1},
    {"vntMPrice", &ZRDCompany::vntMPrice, 1},
    {"vntQEPS", &ZRDCompany::vntQEPS, 1},
    {"vntQDiv", &ZRDCompany::vntQDiv, 1},
    {"vntYShareOust", &ZRDCompany::vntYShareOust, -1},
    {"vntQCSO", &ZRDCompany::vntQCSO, -1},
    {"vntYSales", &ZRDCompany::vntYSales, 0},
    {"vntYNetInc", &ZRDCompany::vntYNetInc, 0},
    {"vntYComEquity", &ZRDCompany::vntYComEquity, 0},
    {"vntYLongTDebt", &ZRDCompany::vntYLongTDebt, 0},
    {"vntQSales", &ZRDCompany::vntQSales, 0},
    {"vntQPTI", &ZRDCompany::vntQPTI, 0},
};

// Estimated prices and earnings per share scale. The price-earnings ratios and the payout are
// quotients of two per-share amounts, so the factor cancels out.
const Scaled<ZRDJAnalysis> analysisValues[] = {
    {"sngRecentLow", &ZRDJAnalysis::sngRecentLow, 1},
    {"sngEstLowEPS", &ZRDJAnalysis::sngEstLowEPS, 1},
    {"sngEPSEstHigh", &ZRDJAnalysis::sngEPSEstHigh, 1},
    {"sngEPSMinEstHigh", &ZRDJAnalysis::sngEPSMinEstHigh, 1},
    {"sngAvgLowPrice", &ZRDJAnalysis::sngAvgLowPrice, 1},
    {"sngProjPriceLow", &ZRDJAnalysis::sngProjPriceLow, 1},
    {"sngEstHighPrice", &ZRDJAnalysis::sngEstHighPrice, 1},
    {"sngEstMinHighPrice", &ZRDJAnalysis::sngEstMinHighPrice, 1},
    {"sngProjAvgLowPrice", &ZRDJAnalysis::sngProjAvgLowPrice, 1},
    {"sngSelHighPrice", &ZRDJAnalysis::sngSelHighPrice, 1},
    {"sngSelLowPrice", &ZRDJAnalysis::sngSelLowPrice, 1},
    {"sngAvgPEHigh", &ZRDJAnalysis::sngAvgPEHigh, 0},
    {"sngProjAvgPELow", &ZRDJAnalysis::sngProjAvgPELow, 0},
    {"sngAvgPayout", &ZRDJAnalysis::sngAvgPayout, 0},
};

// The number of shares moves against the factor, while revenue and the tax rate do not depend on
// how many shares there are.
const Scaled<ZRDJPrefProc> prefProcValues[] = {
    {"sngStartEPS", &ZRDJPrefProc::sngStartEPS, 1},
    {"sngPrefDivPaid", &ZRDJPrefProc::sngPrefDivPaid, 1},
    {"sngNumShares", &ZRDJPrefProc::sngNumShares, -1},
    {"sngStartRevenue", &ZRDJPrefProc::sngStartRevenue, 0},
    {"sngTaxRate", &ZRDJPrefProc::sngTaxRate, 0},
};

// EPS heights move by ln s (direction 1 here); everything else on the graph
// stays.
const Scaled<ZRDJGraph> graphValues[] = {
    {"sngEPSTrendY1", &ZRDJGraph::sngEPSTrendY1, 1},
    {"sngEPSTrendY2", &ZRDJGraph::sngEPSTrendY2, 1},
    {"sngEPSProjY1", &ZRDJGraph::sngEPSProjY1, 1},
    {"sngEPSMinProjY1", &ZRDJGraph::sngEPSMinProjY1, 1},
    {"sngEPSProjY2", &ZRDJGraph::sngEPSProjY2, 1},
    {"sngEPSMinProjY2", &ZRDJGraph::sngEPSMinProjY2, 1},
    {"sngEPSProjLabel1Y", &ZRDJGraph::sngEPSProjLabel1Y, 1},
    {"sngEPSProjLabel2Y", &ZRDJGraph::sngEPSProjLabel2Y, 1},
    {"sngFactorEPS", &ZRDJGraph::sngFactorEPS, 0},
    {"sngEPSTrendX1", &ZRDJGraph::sngEPSTrendX1, 0},
    {"sngRevTrendY1", &ZRDJGraph::sngRevTrendY1, 0},
    {"sngRevProjY2", &ZRDJGraph::sngRevProjY2, 0},
    {"sngRevProjLabel1Y", &ZRDJGraph::sngRevProjLabel1Y, 0},
    {"sngFactorRev", &ZRDJGraph::sngFactorRev, 0},
};

// A company whose every listed member holds its own nonzero value.
ZRDCompanyPtr filledCompany()
{
    // A new company already comes with its analysis, preferred procedure and graph records, which
    // is why they can be dereferenced below without a check.
    auto company = std::make_shared<ZRDCompany>();
    // Runs on through all the tables, so the first value is 3 and later ones keep rising. Distinct
    // values expose a member scaled from another one, and nonzero values expose one that was not
    // scaled. The graph's sngFactorEPS also ends up positive, which the shift of the heights
    // needs.
    float next = 2;
    for (const auto &m : companyValues)
        (*company).*m.member = (next += 1);
    for (const auto &m : companySeries) {
        // The series keeps the length it was built with. An empty one would get no values, and the
        // comparison loops would then check nothing for it.
        QVector<double> &series = (*company).*m.member;
        for (qsizetype i = 0; i < series.size(); ++i)
            series[i] = (next += 0.25f);
    }
    for (const auto &m : analysisValues)
        (*company->vntJAnalysis).*m.member = (next += 1);
    for (const auto &m : prefProcValues)
        (*company->vntJPrefProc).*m.member = (next += 1);
    for (const auto &m : graphValues)
        (*company->vntJGraph).*m.member = (next += 0.1f);
    return company;
}

// For 10 and a factor of 0.5 this gives 5 for direction 1, 20 for direction -1 and 10 for
// direction 0. Graph heights do not go through here, since they shift by a sum and not by a
// product.
double expected(double before, int direction, double s)
{
    return direction > 0 ? before * s : direction < 0 ? before / s : before;
}

} // namespace

// The factors cover a two-for-one split (0.5), a consolidation that triples per-share values (3)
// and the neutral case (1), which must leave the figures as they were but still record the ratio
// and the date.
TEST(ValueStockSplit, RescalesPerShareFiguresAndShareCounts)
{
    const zrdValue value;
    for (const float s : {0.5f, 3.0f, 1.0f}) {
        SCOPED_TRACE(s);
        // filledCompany gives equal contents on each call, so this second record serves as the
        // state before the split. It has to be a separate object because StockSplit changes the
        // one it is given.
        const ZRDCompanyPtr before = filledCompany();
        const ZRDCompanyPtr company = filledCompany();
        value.StockSplit(s, splitDay, company, true);

        // The members are single precision, so the permitted error grows with the size of the
        // value.
        for (const auto &m : companyValues)
            EXPECT_NEAR((*company).*m.member, expected((*before).*m.member, m.direction, s),
                        1e-5 * std::fabs((*before).*m.member))
                << m.name;
        for (const auto &m : companySeries) {
            const QVector<double> &was = (*before).*m.member;
            const QVector<double> &now = (*company).*m.member;
            // Stops before the loop if the lengths differ, as the loop indexes both series by the
            // old length.
            ASSERT_EQ(now.size(), was.size()) << m.name;
            for (qsizetype i = 0; i < was.size(); ++i)
                EXPECT_NEAR(now[i], expected(was[i], m.direction, s), 1e-5 * std::fabs(was[i])) << m.name << i;
        }
        for (const auto &m : analysisValues)
            EXPECT_NEAR((*company->vntJAnalysis).*m.member,
                        expected((*before->vntJAnalysis).*m.member, m.direction, s), 1e-4)
                << m.name;
        for (const auto &m : prefProcValues)
            EXPECT_NEAR((*company->vntJPrefProc).*m.member,
                        expected((*before->vntJPrefProc).*m.member, m.direction, s), 1e-4)
                << m.name;
        // Heights are natural logarithms of earnings per share, so multiplying the earnings by s
        // means adding ln s to the height. At 0.5 the shift is -0.6931, at 3 it is +1.0986 and at
        // 1 it is 0.
        for (const auto &m : graphValues) {
            const float was = (*before->vntJGraph).*m.member;
            const double shift = m.direction ? std::log(double(s)) : 0.0;
            EXPECT_NEAR((*company->vntJGraph).*m.member, was + shift, 1e-5) << m.name;
        }
        EXPECT_EQ(company->sngSplitRatio, s);
        EXPECT_EQ(company->datDataUpdated, splitDay);
    }
}

// Follows one split with round numbers: twice the shares, half of each per-share amount. A check
// by hand can start here before going to the tables above.
TEST(ValueStockSplit, TwoForOneWorkedExample)
{
    const zrdValue value;
    auto company = std::make_shared<ZRDCompany>();
    company->sngCurPrice = 40;
    company->vntYEPS[0] = 2;
    company->sngCSO = 100;
    // Refers to the company's own graph record, so the checks after the split see the changed
    // heights.
    ZRDJGraph &graph = *company->vntJGraph;
    graph.sngFactorEPS = 1;
    graph.sngEPSProjY2 = 1.2f;
    company->sngEPSProjGrRate = 0.1f; // the projection is the study's
    graph.sngEPSTrendY1 = 0;          // a trend not placed
    company->vntJPrefProc->sngNumShares = 1000;
    company->vntJPrefProc->sngStartEPS = 3;
    // Has to be taken before the split, because the record is changed in place and the old
    // projection cannot be read afterwards.
    const float projectedBefore = value.sngProjEPS(company);

    value.StockSplit(0.5f, splitDay, company, false);

    EXPECT_FLOAT_EQ(company->sngCurPrice, 20);
    EXPECT_FLOAT_EQ(company->vntYEPS[0], 1);
    EXPECT_FLOAT_EQ(company->sngCSO, 200);
    EXPECT_FLOAT_EQ(company->sngSplitRatio, 0.5f);
    EXPECT_EQ(company->datDataUpdated, splitDay);
    // 1.2 + ln 0.5 = 1.2 - 0.6931 = 0.5069. Lowering the height by ln 2 halves the earnings it
    // stands for, which the check of sngProjEPS confirms.
    EXPECT_NEAR(graph.sngEPSProjY2, 0.5069, 1e-4);
    // A height of 0 marks a line that has not been placed. Shifting it to -0.6931 would make it
    // look like a placed one.
    EXPECT_EQ(graph.sngEPSTrendY1, 0);
    EXPECT_NEAR(value.sngProjEPS(company), projectedBefore / 2, 1e-5);
    EXPECT_FLOAT_EQ(company->vntJPrefProc->sngNumShares, 2000);
    EXPECT_FLOAT_EQ(company->vntJPrefProc->sngStartEPS, 1.5f);
}

// With a scale factor of zero or below, a height stands for no positive earnings, so there is no
// logarithm to shift by. The height must come out exactly as it went in, hence the exact
// comparison.
TEST(ValueStockSplit, HeightsStayWhereNoShiftExists)
{
    const zrdValue value;
    for (const float factorEPS : {0.0f, -1.0f}) {
        auto company = std::make_shared<ZRDCompany>();
        company->vntJGraph->sngFactorEPS = factorEPS;
        company->vntJGraph->sngEPSProjY2 = 1.2f;
        value.StockSplit(0.5f, splitDay, company, false);
        EXPECT_EQ(company->vntJGraph->sngEPSProjY2, 1.2f) << factorEPS;
    }
}

// Each part of the record is optional to StockSplit. With the analysis, graph and preferred
// procedure gone and a series emptied, the company's own price and share count must still be
// scaled, and the empty series must stay empty.
TEST(ValueStockSplit, MissingRecordsArePassedOver)
{
    const zrdValue value;
    value.StockSplit(0.5f, splitDay, nullptr, false); // nothing to do, no crash

    auto company = std::make_shared<ZRDCompany>();
    company->vntJAnalysis.reset();
    company->vntJGraph.reset();
    company->vntJPrefProc.reset();
    company->sngCurPrice = 40;
    company->sngCSO = 100;
    company->vntYShareOust = {};
    value.StockSplit(0.5f, splitDay, company, false);
    EXPECT_FLOAT_EQ(company->sngCurPrice, 20);
    EXPECT_FLOAT_EQ(company->sngCSO, 200);
    EXPECT_TRUE(company->vntYShareOust.isEmpty());
}

// A factor of 0 has neither a reciprocal nor a logarithm. Prices become 0 by plain multiplication,
// and the company's share count becomes 0 because the reciprocal is taken as 0. The graph heights
// and the share count of the preferred procedure keep their values instead.
TEST(ValueStockSplit, ZeroFactorClearsScaledValuesButNotTheGraph)
{
    const zrdValue value;
    auto company = std::make_shared<ZRDCompany>();
    company->sngCurPrice = 40;
    company->sngCSO = 100;
    company->vntJGraph->sngFactorEPS = 1;
    company->vntJGraph->sngEPSProjY2 = 1.2f;
    company->vntJPrefProc->sngNumShares = 1000;

    value.StockSplit(0, splitDay, company, false);
    EXPECT_EQ(company->sngCurPrice, 0);
    EXPECT_EQ(company->sngCSO, 0); // × the guarded reciprocal 0
    EXPECT_EQ(company->vntJGraph->sngEPSProjY2, 1.2f);
    EXPECT_EQ(company->vntJPrefProc->sngNumShares, 1000); // no quotient by 0
    // An unguarded division by 0 would leave infinities or NaN in the series.
    for (double v : company->vntYShareOust)
        EXPECT_TRUE(std::isfinite(v));
}

// ---------------------------------------------------------------------------
// Default judgements

namespace {

// A study whose projection line runs from height 0.5 to 1.0 at scale 2, so its earnings go from 2
// × e^0.5 = 3.2974 to 2 × e^1 = 5.4366. The rate must not be 0, or the stored heights would be
// ignored and the line placed anew. The minimum line and the estimates are left at 0 for
// SetDefaultValues to fill.
ZRDCompanyPtr studyWithLines()
{
    auto company = std::make_shared<ZRDCompany>();
    ZRDJGraph &graph = *company->vntJGraph;
    graph.sngEPSProjY1 = 0.5f;
    graph.sngEPSProjY2 = 1.0f;
    graph.sngFactorEPS = 2;
    company->sngEPSProjGrRate = 0.1f; // the line is the study's
    company->vntJAnalysis->sngAvgPEHigh = 20;
    company->vntJAnalysis->sngAvgPELow = 12;
    company->vntOption->blnEPSProjLine = true;
    return company;
}

} // namespace

// For the main edition the call succeeds without writing anything, and it does so even for a null
// company, which makes the sibling edition fail.
TEST(ValueDefaults, MainEditionChangesNothing)
{
    const zrdValue value;
    auto company = studyWithLines();
    EXPECT_TRUE(value.SetDefaultValues(company, enumProgramPlatform::Main, 90));
    EXPECT_EQ(company->vntJGraph->sngEPSMinProjY1, 0);
    EXPECT_EQ(company->vntJGraph->sngEPSMinProjY2, 0);
    EXPECT_EQ(company->vntJAnalysis->sngProjAvgPEHigh, 0);
    EXPECT_EQ(company->vntJAnalysis->sngEPSEstHigh, 0);
    EXPECT_EQ(company->vntJAnalysis->sngProjPriceLow, 0);
    EXPECT_FALSE(company->vntOption->blnEPSMinProjLine);
    EXPECT_TRUE(value.SetDefaultValues(nullptr, enumProgramPlatform::Main));
}

// The 90 percent applies to the height and not to the earnings: 0.9 × 1.0 = 0.9, which gives 2 ×
// e^0.9 = 4.9192, about 90.5 percent of 5.4366. The prices follow as ratio times earnings: 20 ×
// 5.4366 = 108.73, 20 × 4.9192 = 98.38 and 12 × 3.2974 = 39.57.
TEST(ValueDefaults, SiblingEditionFillsJudgementsFromTheGraph)
{
    const zrdValue value;
    auto company = studyWithLines();
    ASSERT_TRUE(value.SetDefaultValues(company, enumProgramPlatform::Sibling, 90));
    const ZRDJGraph &graph = *company->vntJGraph;
    const ZRDJAnalysis &analysis = *company->vntJAnalysis;
    EXPECT_FLOAT_EQ(graph.sngEPSMinProjY1, 0.5f);
    EXPECT_FLOAT_EQ(graph.sngEPSMinProjY2, 0.9f);
    EXPECT_TRUE(company->vntOption->blnEPSMinProjLine);
    EXPECT_FLOAT_EQ(analysis.sngProjAvgPEHigh, 20);
    EXPECT_NEAR(analysis.sngEPSEstHigh, 2 * std::exp(1.0), 1e-4);      // 5.4366
    EXPECT_NEAR(analysis.sngEPSMinEstHigh, 2 * std::exp(0.9), 1e-4);   // 4.9192
    EXPECT_NEAR(analysis.sngEstHighPrice, 108.73, 1e-2);
    EXPECT_NEAR(analysis.sngEstMinHighPrice, 98.38, 1e-2);
    EXPECT_FLOAT_EQ(analysis.sngProjAvgPELow, 12);
    EXPECT_NEAR(analysis.sngEstLowEPS, 2 * std::exp(0.5), 1e-4);       // 3.2974
    EXPECT_NEAR(analysis.sngProjPriceLow, 39.57, 1e-2);
}

// A line the graph places anew (its rate 0, as after a new fiscal year)
// holds the heights of an earlier placing: the estimates start and end
// where the graph places the line, from the latest year at the rate of its
// trend (10 % a year here), and no minimum line is drawn from the old
// heights.
TEST(ValueDefaults, ALinePlacedAnewGivesTheStartAndEndTheGraphPlaces)
{
    // Index 0 is the latest year. Each older year is smaller by the factor 1.1, so the trend grows
    // by exactly 10 percent and the projected end can be computed directly.
    const zrdValue value;
    auto company = studyWithLines();
    company->sngEPSProjGrRate = 0;
    for (int i = 0; i < 10; ++i)
        company->vntYEPS[i] = 2.86 / std::pow(1.1, i);
    ASSERT_TRUE(value.SetDefaultValues(company, enumProgramPlatform::Sibling, 90));
    const ZRDJGraph &graph = *company->vntJGraph;
    const ZRDJAnalysis &analysis = *company->vntJAnalysis;
    EXPECT_EQ(graph.sngEPSMinProjY1, 0);
    EXPECT_EQ(graph.sngEPSMinProjY2, 0);
    EXPECT_FALSE(company->vntOption->blnEPSMinProjLine);
    EXPECT_NEAR(analysis.sngEstLowEPS, 2.86, 1e-5);
    EXPECT_NEAR(analysis.sngProjPriceLow, 12 * 2.86, 1e-4);
    // Five years on from the latest one: 2.86 × 1.61051 = 4.6061, and at a ratio of 20 a high
    // price of about 92.12. The low side starts from the latest year itself, 12 × 2.86 = 34.32.
    const double end = 2.86 * std::pow(1.1, 5);
    EXPECT_NEAR(analysis.sngEPSEstHigh, end, 1e-4);
    EXPECT_EQ(analysis.sngEPSMinEstHigh, 0);
    EXPECT_NEAR(analysis.sngEstHighPrice, 20 * end, 1e-3);
}

// Values other than 0 count as judgements already made and are kept. The later steps build on
// them: 20 × 7 = 140 replaces the 108.73 the graph would give, and a low ratio of 10 gives 10 ×
// 3.2974 = 32.97.
TEST(ValueDefaults, JudgementsAlreadyMadeStayAndFeedTheLaterSteps)
{
    const zrdValue value;
    auto company = studyWithLines();
    company->vntJGraph->sngEPSMinProjY1 = 0.3f;
    company->vntJAnalysis->sngEPSEstHigh = 7;
    company->vntJAnalysis->sngProjAvgPELow = 10;
    ASSERT_TRUE(value.SetDefaultValues(company, enumProgramPlatform::Sibling, 90));
    EXPECT_FLOAT_EQ(company->vntJGraph->sngEPSMinProjY1, 0.3f);
    EXPECT_FLOAT_EQ(company->vntJAnalysis->sngEPSEstHigh, 7);
    EXPECT_FLOAT_EQ(company->vntJAnalysis->sngEstHighPrice, 140);
    EXPECT_NEAR(company->vntJAnalysis->sngProjPriceLow, 10 * 2 * std::exp(0.5), 1e-3);
}

// An omitted percent acts as 0, which puts the end of the minimum line at height 0 and its
// earnings at 2. The line is still switched on, unlike the line placed anew above, where the flag
// stays off and the minimum estimate stays 0.
TEST(ValueDefaults, OmittedPercentLeavesTheMinimumEndAtZero)
{
    const zrdValue value;
    auto company = studyWithLines();
    ASSERT_TRUE(value.SetDefaultValues(company, enumProgramPlatform::Sibling));
    EXPECT_EQ(company->vntJGraph->sngEPSMinProjY2, 0);
    EXPECT_TRUE(company->vntOption->blnEPSMinProjLine);
    EXPECT_FLOAT_EQ(company->vntJAnalysis->sngEPSMinEstHigh, 2); // e^0 × 2
}

// The fill is not undone on failure: what was written before the failing step stays. The cases
// remove one record at a time and so show the order, which is the graph's minimum line, the option
// flag, then the analysis from the high ratio onwards.
TEST(ValueDefaults, FirstFailingStepEndsTheFill)
{
    const zrdValue value;
    EXPECT_FALSE(value.SetDefaultValues(nullptr, enumProgramPlatform::Sibling));

    auto noGraph = studyWithLines();
    noGraph->vntJGraph.reset();
    EXPECT_FALSE(value.SetDefaultValues(noGraph, enumProgramPlatform::Sibling, 90));
    EXPECT_EQ(noGraph->vntJAnalysis->sngProjAvgPEHigh, 0);

    // Without the option record: the minimum end is written, then it stops.
    auto noOption = studyWithLines();
    noOption->vntOption.reset();
    EXPECT_FALSE(value.SetDefaultValues(noOption, enumProgramPlatform::Sibling, 90));
    EXPECT_FLOAT_EQ(noOption->vntJGraph->sngEPSMinProjY2, 0.9f);
    EXPECT_EQ(noOption->vntJAnalysis->sngProjAvgPEHigh, 0);

    // The minimum line needs only the graph and the option record, so it is complete before the
    // missing analysis ends the fill.
    auto noAnalysis = studyWithLines();
    noAnalysis->vntJAnalysis.reset();
    EXPECT_FALSE(value.SetDefaultValues(noAnalysis, enumProgramPlatform::Sibling, 90));
    EXPECT_FLOAT_EQ(noAnalysis->vntJGraph->sngEPSMinProjY1, 0.5f);

    // An EPS too large for a single: the ratio before it is set, nothing after.
    auto overflow = studyWithLines();
    // 2 × e^200 is about 1.4 × 10^87, far above the largest float, about 3.4 × 10^38.
    overflow->vntJGraph->sngEPSProjY2 = 200;
    EXPECT_FALSE(value.SetDefaultValues(overflow, enumProgramPlatform::Sibling, 90));
    EXPECT_FLOAT_EQ(overflow->vntJAnalysis->sngProjAvgPEHigh, 20);
    EXPECT_EQ(overflow->vntJAnalysis->sngEPSEstHigh, 0);
    EXPECT_EQ(overflow->vntJAnalysis->sngProjAvgPELow, 0);
}
