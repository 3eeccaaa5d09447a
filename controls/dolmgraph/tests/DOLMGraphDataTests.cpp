// The review graphs without a window: item ids, scale steps and fitting, the
// scale bars, the four graphs' load and store, and the panel's geometry.

#include "DOLMGraphData.h"
#include "DOLMGraphGeometry.h"
#include "DOLMGraphIds.h"
#include "DOLMGraphScale.h"
#include "TestDates.h"
#include "ZRDCompany.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

using namespace dolmgraph;

namespace {

Series flat(float value)
{
    Series s;
    s.fill(value);
    return s;
}

// A company whose quarterly figures grow 2 % a quarter from the oldest,
// with data to Sep 30 2026 and a December year end.
std::shared_ptr<ZRDCompany> growingCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Acme Tools");
    c->datLatestQData = day(2026, 9, 30);
    c->datLastFY = day(2025, 12, 31);
    c->sngEPSProjGrRate = 0.12f;
    c->sngRevProjGrRate = 0.10f;
    for (int a = 0; a < 36; ++a) {
        const double growth = std::pow(1.02, 35 - a);
        c->vntQEPS[a] = 0.5 * growth;
        c->vntQSales[a] = 100 * growth;
        c->vntQPTI[a] = 12 * growth;
    }
    for (int y = 0; y < 5; ++y) {
        c->vntYPTI[y] = 10 + y;
        c->vntYSales[y] = 100;
    }
    return c;
}

} // namespace

TEST(DOLMGraphIds, IdsAndBands)
{
    // Graph 1's z ids equal its first d ids; the newest quarter has the first id.
    EXPECT_EQ(cloPart1z0, cloPart1d0);
    EXPECT_EQ(cloPart1z3, 243);
    EXPECT_EQ(pointId(quarterlyBase(1), 35), cloPart1b0);
    EXPECT_EQ(pointId(quarterlyBase(1), 0), cloPart1b35);
    EXPECT_EQ(pointId(movingBase(4), 35), cloPart4c0);
    EXPECT_EQ(growthLineId(2), cloPart2z2);
    EXPECT_EQ(plotAreaId(4), cloPart4z3);

    struct Case
    {
        int item, band, text;
    } cases[] = {
        {1, 1, 1001},    {3, 1, 1003},    {0, -1, 1000},   {100, 2, 1100},  {185, 2, 1150},
        {243, 2, 1243},  {244, -1, 1244}, {299, -1, 1299}, {357, 3, 1350},  {435, 3, 1400},
        {493, 3, 1493},  {550, 4, 1550},  {692, 4, 1692},  {835, 5, 1800},  {893, 5, 1893},
        {999, -1, 1999},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GetSectionByDataItemID(c.item), c.band) << c.item;
        EXPECT_EQ(whatsThisTextId(c.item), c.text) << c.item;
    }
    EXPECT_EQ(moreHelpTopic(whatsThisTextId(357)), 25350);
    EXPECT_EQ(moreHelpTopic(whatsThisTextId(cloGeneral)), generalHelpTopic);
}

TEST(DOLMGraphScale, StepsAndLookups)
{
    struct Case
    {
        double value;
        int up, down;
    } cases[] = {
        {37, 50, 20},      {-12, -10, -20}, {15, 20, 10}, {0, 0, 0},        {250, 200, 200},
        {-150, -100, -100}, {200, 200, 200}, {20, 20, 20}, {-100, -100, -100},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GetScaleValue(c.value, true), c.up) << c.value;
        EXPECT_EQ(GetScaleValue(c.value, false), c.down) << c.value;
    }
    EXPECT_EQ(GetScaleIDbyValue(20), 6);
    EXPECT_EQ(GetScaleIDbyValue(25), 0); // no step
    EXPECT_EQ(NearestScaleID(25), 6);
    EXPECT_EQ(NearestScaleID(-35), 1);
    EXPECT_EQ(NearestScaleID(500), 9);
    EXPECT_EQ(GetScaleFactorByItemID(9), 200);
    EXPECT_FALSE(GetScaleFactorByItemID(10));
    EXPECT_FALSE(GetScaleFactorByItemID(-1));
}

TEST(DOLMGraphScale, FittingInSinglePrecision)
{
    struct Case
    {
        float high, low;
        float nMax, nMin;
    } cases[] = {
        {0.37f, -0.12f, 50, -20}, {0.2f, -0.1f, 20, -10},  {0.21f, -0.11f, 50, -20},
        {2.5f, -1.5f, 200, -100}, {0.05f, 0.01f, 10, 0},  {0, -0.3f, 0, -50},
        {0, 0, 10, 0}, // nothing but 0: the next step up gives the scale a span
    };
    for (const Case &c : cases) {
        Series quarterly = flat(0), moving = flat(0);
        quarterly[10] = c.high;
        moving[20] = c.low;
        const ScalePair pair = FitScaleFactors(quarterly, moving);
        EXPECT_EQ(pair.nMax, c.nMax) << c.high;
        EXPECT_EQ(pair.nMin, c.nMin) << c.low;
    }
    EXPECT_TRUE(NeedsFitting(0, 0));
    EXPECT_TRUE(NeedsFitting(20, 20));
    EXPECT_TRUE(NeedsFitting(50, -20));
    EXPECT_FALSE(NeedsFitting(-20, 0));
    EXPECT_FALSE(NeedsFitting(0, 50));
}

TEST(DOLMGraphScale, StoredPairsAreSnappedToTheStepsOrRefitted)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float storedMin, storedMax;
        std::optional<std::pair<float, float>> taken; // nothing: fitted to the data
    } cases[] = {
        {-20, 50, std::pair{-20.0f, 50.0f}},
        {-100, 200, std::pair{-100.0f, 200.0f}},
        {15, 45, std::pair{10.0f, 50.0f}},
        {-35, 0.5f, std::pair{-50.0f, 10.0f}},
        {0, 0, std::nullopt},
        {20, 20, std::nullopt},
        {50, -20, std::nullopt},
        {-1e9f, 1e9f, std::nullopt},
        {-100000, 100000, std::nullopt},
        {-150, 50, std::nullopt},
        {-20, 250, std::nullopt},
        {-inf, inf, std::nullopt},
        {nan, 50, std::nullopt},
        {-20, nan, std::nullopt},
    };
    for (const Case &c : cases) {
        const auto pair = SnapStoredScale(c.storedMin, c.storedMax);
        ASSERT_EQ(pair.has_value(), c.taken.has_value()) << c.storedMin << " to " << c.storedMax;
        if (pair) {
            EXPECT_EQ(pair->nMin, c.taken->first) << c.storedMin;
            EXPECT_EQ(pair->nMax, c.taken->second) << c.storedMax;
        }
    }

    // On load, a pair the steps cannot show is fitted like one never set.
    auto c = growingCompany();
    const auto fitted = LoadGraphs(c.get(), nullptr);
    c->vntJDOLM[0]->sngScaleFactorNegative = -1e9f;
    c->vntJDOLM[0]->sngScaleFactorPositive = 1e9f;
    c->vntJDOLM[1]->sngScaleFactorNegative = -inf;
    c->vntJDOLM[1]->sngScaleFactorPositive = inf;
    c->vntJDOLM[2]->sngScaleFactorNegative = nan;
    c->vntJDOLM[2]->sngScaleFactorPositive = 20;
    c->vntJDOLM[3]->sngScaleFactorNegative = -100000;
    c->vntJDOLM[3]->sngScaleFactorPositive = 100000;
    const auto loaded = LoadGraphs(c.get(), nullptr);
    for (int k = 0; k < graphCount; ++k) {
        EXPECT_EQ(loaded[size_t(k)].nMinScaleFactor, fitted[size_t(k)].nMinScaleFactor) << "graph " << k + 1;
        EXPECT_EQ(loaded[size_t(k)].nMaxScaleFactor, fitted[size_t(k)].nMaxScaleFactor) << "graph " << k + 1;
    }
}

TEST(DOLMGraphScale, BarsKeepTheTopAboveTheBottom)
{
    struct Case
    {
        const char *name;
        bool upper;
        int newId;
        float bound, other;
        bool accepted;
        float after;
        int barId;
    } cases[] = {
        {"top to 50 over 0", true, 7, 20, 0, true, 50, 7},
        {"top to 0 over 0 refused", true, 4, 20, 0, false, 20, 6},
        {"bottom to -10 under 10", false, 3, -20, 10, true, -10, 3},
        {"bottom to 10 under 10 refused", false, 5, -20, 10, false, -20, 2},
        {"a stored bound that is no step stays", true, 4, 35, 0, false, 35, 6},
        {"a bar beyond the steps", true, 10, 20, 0, false, 20, 6},
    };
    for (const Case &c : cases) {
        const BarMove move = c.upper ? MoveUpperBar(c.newId, c.bound, c.other) : MoveLowerBar(c.newId, c.bound, c.other);
        EXPECT_EQ(move.accepted, c.accepted) << c.name;
        EXPECT_EQ(move.bound, c.after) << c.name;
        EXPECT_EQ(move.barId, c.barId) << c.name;
    }
}

TEST(DOLMGraphData, EndDateAndQuarterPositions)
{
    struct Case
    {
        QDateTime data, fiscalYear, end;
        int q;
    } cases[] = {
        {day(2026, 3, 31), day(2025, 12, 31), day(2026, 12, 30), 3}, // the 30th from April on
        {day(2026, 12, 31), day(2025, 12, 31), day(2026, 12, 31), 0},
        {day(2026, 9, 30), day(2025, 6, 30), day(2027, 6, 28), 3}, // cut back in February
        {vb::zeroDate(), vb::zeroDate(), vb::zeroDate(), 0},
    };
    for (const Case &c : cases) {
        const QDateTime end = EndDate(c.data, c.fiscalYear);
        EXPECT_EQ(end, c.end) << c.data.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(QuarterSpan(c.data, end), c.q);
    }
    // A year end that is no date cannot make the walk run on.
    EXPECT_EQ(EndDate(day(2026, 3, 31), QDateTime()), day(2026, 3, 31));

    // Data to Mar 31 with a December year end: the newest quarter sits at
    // position 32; positions 33 to 35 are empty.
    auto c = growingCompany();
    c->datLatestQData = day(2026, 3, 31);
    const auto graphs = LoadGraphs(c.get(), nullptr);
    EXPECT_FLOAT_EQ(graphs[0].vntQData[32], float(c->vntQEPS[0]));
    EXPECT_FLOAT_EQ(graphs[0].vntQData[0], float(c->vntQEPS[32]));
    for (int p : {33, 34, 35})
        EXPECT_EQ(graphs[0].vntQData[size_t(p)], 0) << p;
}

TEST(DOLMGraphData, FourGraphsOfACompany)
{
    auto c = growingCompany();
    c->datLatestQData = day(2026, 12, 31); // the year's closing quarter: q = 0
    c->vntJDOLM[1]->sngScaleFactorNegative = -20;
    c->vntJDOLM[1]->sngScaleFactorPositive = 50;
    c->vntJDOLM[2]->sngScaleFactorNegative = 20; // top not above bottom: refitted
    c->vntJDOLM[2]->sngScaleFactorPositive = 20;
    const auto graphs = LoadGraphs(c.get(), [](int id) { return QStringLiteral("Title %1").arg(id); });

    const GraphData &eps = graphs[0];
    EXPECT_EQ(eps.sectionId, 2);
    EXPECT_EQ(eps.strTitle, QStringLiteral("Title 21"));
    EXPECT_EQ(eps.datEndDate, day(2026, 12, 31));
    EXPECT_FLOAT_EQ(eps.sngGrowthRate, 0.12f);
    // 2 % a quarter: about 8.24 % a year, quarterly and moving alike.
    const float yearly = float(std::pow(1.02, 4) - 1);
    EXPECT_NEAR(eps.vntQChangeData[35], yearly, 1e-5);
    EXPECT_NEAR(eps.vntM4QData[35], yearly, 1e-5);
    EXPECT_NEAR(eps.vntQChangeData[4], yearly, 1e-5);
    EXPECT_EQ(eps.vntQChangeData[3], 0); // no base four positions earlier
    EXPECT_EQ(eps.vntM4QData[6], 0);     // its window starts before position 0
    EXPECT_NEAR(eps.vntM4QData[7], yearly, 1e-5);
    EXPECT_NEAR(eps.TrendStart, 100 * yearly, 1e-3);
    EXPECT_NEAR(eps.TrendEnd, 100 * yearly, 1e-3);
    EXPECT_EQ(eps.nMaxScaleFactor, 10); // fitted: 8.2 % up to 10
    EXPECT_EQ(eps.nMinScaleFactor, 0);

    EXPECT_FLOAT_EQ(graphs[1].sngGrowthRate, 0.10f);
    EXPECT_EQ(graphs[1].nMinScaleFactor, -20); // stored and kept
    EXPECT_EQ(graphs[1].nMaxScaleFactor, 50);
    EXPECT_EQ(graphs[2].sngGrowthRate, 0);
    EXPECT_EQ(graphs[2].nMaxScaleFactor, 10);
    EXPECT_EQ(graphs[2].nMinScaleFactor, 0);

    // Graph 4: the margins themselves (12 %), and the five-year average margin.
    const GraphData &margin = graphs[3];
    EXPECT_NEAR(margin.vntQChangeData[35], 0.12f, 1e-6);
    EXPECT_NEAR(margin.vntM4QData[35], 0.12f, 1e-6);
    EXPECT_NEAR(margin.vntM4QData[3], 0.12f, 1e-6);
    EXPECT_EQ(margin.vntM4QData[2], 0); // the oldest three quarters have no window
    EXPECT_NEAR(margin.sngGrowthRate, 0.12f, 1e-6); // (10 + 11 + 12 + 13 + 14) % / 5
    EXPECT_NEAR(margin.TrendEnd, 12, 1e-3);
}

TEST(DOLMGraphData, ChangesFollowWorksheetARule)
{
    auto c = growingCompany();
    c->datLatestQData = day(2026, 12, 31);
    c->vntQEPS[0] = -0.2;  // a loss after a profit
    c->vntQEPS[1] = 0;     // a quarter without figure
    c->vntQEPS[8] = -0.4;  // a loss a year before a profit
    const auto graphs = LoadGraphs(c.get(), nullptr);
    const GraphData &eps = graphs[0];
    EXPECT_EQ(eps.vntQChangeData[35], 0); // value below 0
    EXPECT_EQ(eps.vntQChangeData[34], 0); // value 0
    EXPECT_EQ(eps.vntQChangeData[31], 0); // base below 0
    EXPECT_EQ(eps.vntM4QData[34], 0);     // a sum over a zero quarter is 0
    EXPECT_EQ(SumFourQuartersOf(flat(1), 2), std::nullopt);
    EXPECT_EQ(SumFourQuartersOf(flat(1), 3), 4.0f);
}

TEST(DOLMGraphData, NoDataFitsANonEmptyScaleAndTheStoreKeepsWhatIsShown)
{
    const auto graphs = LoadGraphs(nullptr, nullptr);
    for (const GraphData &g : graphs) {
        EXPECT_EQ(g.nMinScaleFactor, 0);
        EXPECT_EQ(g.nMaxScaleFactor, 10);
        EXPECT_EQ(g.TrendStart, 0);
        EXPECT_EQ(g.TrendEnd, 0);
    }

    auto c = growingCompany();
    auto shown = LoadGraphs(c.get(), nullptr);
    shown[3].nMinScaleFactor = -50;
    shown[3].nMaxScaleFactor = 35; // a bound the user never chose stays as it is
    const auto stored = StoreScales(c.get(), shown);
    ASSERT_NE(stored, c);
    EXPECT_EQ(stored->vntJDOLM[3]->sngScaleFactorNegative, -50);
    EXPECT_EQ(stored->vntJDOLM[3]->sngScaleFactorPositive, 35);
    EXPECT_EQ(stored->vntJDOLM[0]->sngScaleFactorPositive, shown[0].nMaxScaleFactor);
    EXPECT_EQ(c->vntJDOLM[3]->sngScaleFactorPositive, 0); // the caller's company is left alone
    EXPECT_EQ(stored->strName, c->strName);
    // Loaded again, the stored pair is brought out to the steps.
    const auto again = LoadGraphs(stored.get(), nullptr);
    EXPECT_EQ(again[3].nMinScaleFactor, -50);
    EXPECT_EQ(again[3].nMaxScaleFactor, 50);
    EXPECT_EQ(StoreScales(nullptr, shown)->vntJDOLM.size(), 4);
}

TEST(DOLMGraphGeometry, ScaleGridAndPlacement)
{
    const Frame frame{1000, 2000, 3600, 700};
    EXPECT_DOUBLE_EQ(positionX(frame, 35), 4600);
    EXPECT_DOUBLE_EQ(positionX(frame, 0), 1100);
    EXPECT_DOUBLE_EQ(*valueY(frame, 50, -20, 50), 2000);
    EXPECT_DOUBLE_EQ(*valueY(frame, -20, -20, 50), 2700);
    EXPECT_DOUBLE_EQ(*valueY(frame, 0, -20, 50), 2500);
    EXPECT_FALSE(valueY(frame, 0, 0, 0));                 // no span: nothing is placed
    EXPECT_FALSE(valueY(frame, std::nan(""), -20, 50));
    EXPECT_DOUBLE_EQ(*clampedValueY(frame, 250, 0, 200), 2000); // beyond the scale: on the edge

    struct GridCase
    {
        double nMin, nMax;
        int lines;
        double last;
    } grids[] = {{-20, 50, 8, -20},         {-50, 200, 13, -40},          {-100, 50, 16, -100},
                 {-100, 100, 11, -100},     {0, 0, 1, 0},
                 // Whatever the scale, a grid of at most 31 lines.
                 {-100000, 100000, 30, -93720}, {-1e9, 1e9, 30, -933333720}, {0, 620, 16, 20}};
    for (const GridCase &g : grids) {
        const QVector<double> values = gridValues(g.nMin, g.nMax);
        ASSERT_EQ(values.size(), g.lines) << g.nMax << " to " << g.nMin;
        EXPECT_EQ(values.front(), g.nMax);
        EXPECT_EQ(values.back(), g.last);
    }
    EXPECT_TRUE(gridValues(-std::numeric_limits<double>::infinity(), 0).isEmpty());
    EXPECT_LE(gridValues(-1e300, 1e300).size(), maxGridLines);
    EXPECT_EQ(gridStep(170), 20);
    EXPECT_EQ(gridStep(150), 10);

    const float values[36] = {0, 0, 0, 0, 1, 2, 0, 3};
    EXPECT_EQ(seriesRange(values, 36), (std::pair<int, int>{4, 7}));
    const float none[36] = {};
    EXPECT_EQ(seriesRange(none, 36), (std::pair<int, int>{0, 35}));
}

TEST(DOLMGraphGeometry, TrendLineStartsWhereItWasFitted)
{
    const Frame frame{0, 0, 3600, 1000};
    // Inside the frame: from position 3 (x 400) to the right edge.
    auto line = trendSegment(frame, 0, 50, -50, 50);
    ASSERT_TRUE(line);
    EXPECT_DOUBLE_EQ(line->x1(), 400);
    EXPECT_DOUBLE_EQ(line->y1(), 500);
    EXPECT_DOUBLE_EQ(line->x2(), 3600);
    EXPECT_DOUBLE_EQ(line->y2(), 0);
    // From inside to below the bottom: the lower end slides to the edge,
    // half-way along (the end lies 1000 below the start, 500 of it inside).
    line = trendSegment(frame, 0, -100, -50, 50);
    ASSERT_TRUE(line);
    EXPECT_DOUBLE_EQ(line->y2(), 1000);
    EXPECT_DOUBLE_EQ(line->x2(), 2000);
    // Both ends above the top: no line. No span: no line.
    EXPECT_FALSE(trendSegment(frame, 80, 90, -50, 50));
    EXPECT_FALSE(trendSegment(frame, 0, 10, 0, 0));
}
