// Loading a company, handing it back, change detection, the display
// switches and the projection rates set from outside.

#include "GraphTestSupport.h"
#include "ProjectionLines.h"
#include "RecordingSurface.h"
#include "YearMove.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

ZRDCompanyPtr studyCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Example Works");
    c->intLastFY = 2006;
    c->vntYSales = {110, 100, 90, 80, 70, 60, 50, 45, 40, 35};
    c->vntYEPS = {2.2, 2.0, 1.8, 1.6, 1.4, 1.2, 1.0, 0.9, 0.8, 0.7};
    c->sngACS = 110;
    c->sngCSO = 100;
    c->sngInstHoldings = 5000;
    c->sngInsideOwnership = 0.125f;
    c->sngEPSProjGrRate = 0.12f;
    c->vntOption->intUnit = 6;
    c->vntOption->intPEMethod = 1;
    c->vntOption->strCurSymbol = QStringLiteral("$");
    c->vntJGraph->sngFactorEPS = 1;
    c->vntJGraph->sngFactorRev = 1;
    c->vntJGraph->sngEPSProjY1 = lnf(2);
    c->vntJGraph->sngEPSProjY2 = lnf(2.5);
    c->vntJGraph->sngEPSProjLabel1X = 9.2f;
    c->vntJGraph->vntStrike[0] = true;
    c->vntJAnalysis->sngEstHighPrice = 80;
    c->vntJAnalysis->sngProjPriceLow = 20;
    return c;
}

class Controller : public ::testing::Test
{
protected:
    GraphController graph;
    QStringList notified;

    void SetUp() override
    {
        useFixedMeasure(graph.module);
        graph.propertyChanged = [this](const QString &name) { notified << name; };
        graph.setUserMode(1);
    }
};

TEST_F(Controller, NewRecordStartsEmpty)
{
    const GraphData d;
    EXPECT_EQ(d.vntEPS, QVector<double>(10, 0.0));
    EXPECT_EQ(d.vntRevenueQ, QVector<double>(8, 0.0));
    EXPECT_TRUE(d.blnREVProjYData);
    EXPECT_TRUE(d.blnEPSProjYData);
    EXPECT_FALSE(d.blnFraction);
    EXPECT_EQ(d.sngEPSFactor, 0);
    EXPECT_TRUE(d.strCompany.isEmpty());
    EXPECT_EQ(d.objProjEPSLine.objPoint2.Y, 0);
}

TEST_F(Controller, LoadFillsTheStateRecord)
{
    const ZRDCompanyPtr c = studyCompany();
    graph.setObjCompany(c);
    const GraphData &d = graph.data;
    EXPECT_EQ(d.intLastFullYear, 2006);
    EXPECT_FLOAT_EQ(c->sngPotDilution, 0.1f); // the one value written into the company
    EXPECT_FLOAT_EQ(d.sngPotDilPercent, 0.1f);
    EXPECT_FLOAT_EQ(d.sngInstPercent, 5000.0f * 1000 / (1e6f * 110)); // of the diluted shares
    EXPECT_FLOAT_EQ(d.sngInsider, 12.5f);
    EXPECT_FLOAT_EQ(d.sngBuyZone, 40);
    EXPECT_FLOAT_EQ(d.sngSellZone, 60);
    // A study whose low price is not chosen yet has no zones, also after a
    // study that had some.
    const ZRDCompanyPtr unchosen = studyCompany();
    unchosen->vntJAnalysis->sngProjPriceLow = 0;
    graph.setObjCompany(unchosen);
    EXPECT_EQ(d.sngBuyZone, 0);
    EXPECT_EQ(d.sngSellZone, 0);
    graph.setObjCompany(c);
    EXPECT_EQ(d.enumMethod, 1);
    EXPECT_TRUE(d.blnRevData);
    EXPECT_EQ(graph.screen.eps.endValue.caption, QStringLiteral("$2.50"));
    EXPECT_EQ(graph.screen.sales.startValue.caption, QStringLiteral("$1 M")); // height 0 is the factor itself
    // Strike element 0 (the latest year) marks the rightmost label.
    EXPECT_TRUE(graph.screen.yearStruck[9]);
    EXPECT_FALSE(graph.screen.yearStruck[0]);
    EXPECT_FALSE(graph.busy());
}

TEST_F(Controller, LoadEdgeCases)
{
    struct Case
    {
        int lastFY;
        QDateTime lastFYDate;
        float acs, cso;
        const char *symbol;
        int unit;
        int fullYear;
        float dilution, inst;
        const char *curSymbol, *salesCaption;
    } cases[] = {
        {0, day(2005, 6, 30), 20, 20, "$", 6, 2005, 0, 0.25f, "$", " M"},
        {0, day(1900, 1, 1), 0, 20, "   ", 3, 2005, 0, 250, "$", " T"},
        {0, day(1900, 1, 1), 90, 100, "EUR ", 6, 2005, -0.1f, 5.0f / 90, "EUR ", " M"},
        {0, day(1900, 1, 1), 0, 0, "$", 6, 2005, 0, 0, "$", " M"},
    };
    for (const Case &k : cases) {
        auto c = std::make_shared<ZRDCompany>();
        c->intLastFY = k.lastFY;
        c->datLastFY = k.lastFYDate;
        c->sngACS = k.acs;
        c->sngCSO = k.cso;
        c->sngInstHoldings = 5000;
        c->vntOption->strCurSymbol = QString::fromLatin1(k.symbol);
        c->vntOption->intUnit = k.unit;
        graph.setObjCompany(c);
        EXPECT_EQ(graph.data.intLastFullYear, k.fullYear) << k.symbol;
        EXPECT_FLOAT_EQ(graph.data.sngPotDilPercent, k.dilution) << k.symbol;
        EXPECT_FLOAT_EQ(graph.data.sngInstPercent, k.inst) << k.symbol;
        EXPECT_EQ(graph.data.strCurSymbol, QString::fromLatin1(k.curSymbol));
        EXPECT_EQ(graph.screen.sales.endValue.caption, QString::fromLatin1(k.salesCaption));
        EXPECT_EQ(graph.screen.eps.endValue.caption, QString());
    }
}

TEST_F(Controller, HandBackCarriesTheGraphsWork)
{
    const ZRDCompanyPtr held = studyCompany();
    graph.setObjCompany(held);
    graph.data.sngProjEPSGr = 0.15f;
    graph.data.objProjEPSLine.objPoint1.Y = lnf(2);
    graph.data.sngEPSFactor = 1.5f;
    graph.screen.yearStruck[7] = true;

    const ZRDCompanyPtr copy = graph.objCompany();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), held.get());
    EXPECT_FLOAT_EQ(copy->sngEPSProjGrRate, 0.15f);
    EXPECT_FLOAT_EQ(copy->vntJPrefProc->sngStartEPS, 3.0f);
    EXPECT_FLOAT_EQ(copy->vntJGraph->sngFactorEPS, 1.5f);
    EXPECT_EQ(copy->vntJGraph->vntStrike, (QVector<bool>{true, false, true, false, false, false, false, false, false, false}));
    // A changed EPS rate makes the copy's estimated high price stale; the
    // held company's own analysis is left alone and shared with nobody.
    EXPECT_EQ(copy->vntJAnalysis->sngEstHighPrice, 0);
    EXPECT_EQ(held->vntJAnalysis->sngEstHighPrice, 80);
    EXPECT_NE(copy->vntJAnalysis.get(), held->vntJAnalysis.get());
    EXPECT_EQ(held->vntJGraph->vntStrike[2], false);

    // A rate that was 0 resets nothing.
    held->sngEPSProjGrRate = 0;
    EXPECT_EQ(graph.objCompany()->vntJAnalysis->sngEstHighPrice, 80);

    // Beginner mode does not hand back the method or the pre-tax plot.
    graph.setUserMode(0);
    graph.data.enumMethod = 2;
    EXPECT_EQ(graph.objCompany()->vntOption->intPEMethod, 1);

    GraphController empty;
    EXPECT_EQ(empty.objCompany(), nullptr);
}

// A study shown and handed back goes out as it came in: a rate keeps every
// digit it was given while its line shows it, and the estimated high price
// that rests on the EPS rate stays. A line that shows another rate stores
// that rate as shown, and a new EPS rate makes the price stale.
TEST_F(Controller, RatesComeBackAsTheyCameUntilTheirLinesChange)
{
    graphTestApp();
    ZRDCompanyPtr c = fullStudyCompany();
    ZRDJGraph &j = *c->vntJGraph;
    j.sngFactorEPS = 0.1f;
    j.sngFactorRev = 100;
    j.sngEPSTrendX1 = 0.5f;
    j.sngEPSTrendY1 = 1;
    j.sngEPSTrendX2 = 8.5f;
    j.sngEPSTrendY2 = float(1 + 8 * std::log(1.1234567));
    j.sngRevTrendX1 = 0.5f;
    j.sngRevTrendY1 = 0.5f;
    j.sngRevTrendX2 = 8.5f;
    j.sngRevTrendY2 = float(0.5 + 8 * std::log(1.0876543));
    c->sngEPSHistGrowth = 0.1234567f;
    c->sngRevHistGrowth = 0.20f; // not what its line shows (8.8 %)
    c->sngEPSProjGrRate = 0.1045256f;
    c->sngRevProjGrRate = 0.0987654f;
    c->vntJAnalysis->sngEstHighPrice = 100.182f;
    graph.setComputerProjection(false);
    graph.setObjCompany(c);
    RecordingSurface screen(QSizeF(1920, 1080), 96, false);
    graph.module.DrawGraph(screen, false);
    EXPECT_EQ(graph.screen.eps.trendGrowth.caption, QStringLiteral("12.3%"));
    EXPECT_EQ(graph.screen.eps.estGrowth.caption, QStringLiteral("10.5%"));

    ZRDCompanyPtr back = graph.objCompany();
    EXPECT_EQ(back->sngEPSHistGrowth, 0.1234567f);
    EXPECT_EQ(back->sngEPSProjGrRate, 0.1045256f);
    EXPECT_EQ(back->sngRevProjGrRate, 0.0987654f);
    EXPECT_FLOAT_EQ(back->sngRevHistGrowth, 0.088f);
    EXPECT_EQ(back->vntJAnalysis->sngEstHighPrice, 100.182f);

    // Shown again from what it handed back: still as it came.
    graph.setObjCompany(back);
    graph.module.DrawGraph(screen, false);
    back = graph.objCompany();
    EXPECT_EQ(back->sngEPSProjGrRate, 0.1045256f);
    EXPECT_EQ(back->vntJAnalysis->sngEstHighPrice, 100.182f);

    // A new EPS rate is stored as shown; the price resting on the old one
    // goes, and the sales rate nobody touched stays whole.
    graph.setSngEPSProjGr(0.15f);
    graph.module.DrawGraph(screen, false);
    back = graph.objCompany();
    EXPECT_FLOAT_EQ(back->sngEPSProjGrRate, 0.15f);
    EXPECT_EQ(back->vntJAnalysis->sngEstHighPrice, 0);
    EXPECT_EQ(back->sngRevProjGrRate, 0.0987654f);
}

// A line the graph places anew starts where ProjectionLines::Start puts
// it, the rule every reader of the study's current figures follows: what a
// reader takes before the graph is shown again is what the graph then
// shows and stores, for a new study and after a new fiscal year, from the
// latest year and from the trailing four quarters.
TEST_F(Controller, ALinePlacedAnewStartsWhereTheStudysReadersStartIt)
{
    graphTestApp();
    using ProjectionLines::Line;
    for (const bool moved : {false, true}) {
        for (const bool annual : {true, false}) {
            SCOPED_TRACE(std::string(moved ? "a year moved, " : "a new study, ") + (annual ? "the year" : "quarters"));
            ZRDCompanyPtr c = fullStudyCompany();
            if (moved) {
                // A study of 2006 with both lines its own, then 2007 added
                // and typed, its quarters after the new year end.
                ZRDJGraph &j = *c->vntJGraph;
                j.sngFactorEPS = 0.5f;
                j.sngFactorRev = 1000;
                j.sngEPSProjY1 = lnf(c->vntYEPS[0] / 0.5);
                j.sngEPSProjY2 = j.sngEPSProjY1 + 0.6f;
                j.sngRevProjY1 = lnf(c->vntYSales[0] / 1000);
                j.sngRevProjY2 = j.sngRevProjY1 + 0.5f;
                c->sngEPSProjGrRate = 0.12f;
                c->sngRevProjGrRate = 0.1f;
                YearMove::MoveYearlyRows(*c, 1, YearMove::Afresh::DrawnFromTheYears);
                c->intLastFY = 2007;
                c->datLastFY = day(2007, 12, 31);
                c->datLatestQEnding = c->datLatestQData = day(2008, 6, 30);
                c->vntYEPS[0] = 3.3;
                c->vntYSales[0] = 4100;
            }
            const std::optional<double> eps = ProjectionLines::Start(*c, Line::EPS, annual);
            const std::optional<double> sales = ProjectionLines::Start(*c, Line::Sales, annual);
            ASSERT_TRUE(eps && sales);
            if (!annual) {
                EXPECT_NEAR(*eps, 0.75 + 0.74 + 0.73 + 0.72, 1e-5);
            }

            GraphController shown;
            useFixedMeasure(shown.module);
            shown.setUserMode(1);
            shown.setEPSProjYData(annual ? -1 : 0);
            shown.setREVProjYData(annual ? -1 : 0);
            shown.setComputerProjection(ProjectionLines::BothPlacedAnew(*c));
            shown.setObjCompany(c);
            RecordingSurface screen(QSizeF(1920, 1080), 96, false);
            shown.module.DrawGraph(screen, false);
            EXPECT_NEAR(shown.screen.eps.startValue.value, *eps, 1e-5 * *eps);
            EXPECT_NEAR(shown.screen.sales.startValue.value, *sales, 1e-5 * *sales);

            // Stored, the line has the rate the graph gave it, and every
            // reader reads the start it placed.
            const ZRDCompanyPtr back = shown.objCompany();
            ASSERT_TRUE(back);
            EXPECT_NE(back->sngEPSProjGrRate, 0.0f);
            EXPECT_NEAR(*ProjectionLines::Start(*back, Line::EPS), *eps, 1e-5 * *eps);
            EXPECT_NEAR(*ProjectionLines::Start(*back, Line::Sales), *sales, 1e-5 * *sales);
        }
    }
}

// A study of 2006 saved with both lines its own (EPS 15 % a year, sales
// 12 %), then 2007 added and typed as the years before it grew.
ZRDCompanyPtr studyWithAYearAdded()
{
    ZRDCompanyPtr c = fullStudyCompany();
    ZRDJGraph &j = *c->vntJGraph;
    j.sngFactorEPS = 0.5f;
    j.sngFactorRev = 1000;
    j.sngFactorPTI = 100;
    j.sngFactorPrice52W = 1;
    j.sngEPSProjY1 = lnf(c->vntYEPS[0] / 0.5);
    j.sngEPSProjY2 = j.sngEPSProjY1 + 0.6f;
    j.sngRevProjY1 = lnf(c->vntYSales[0] / 1000);
    j.sngRevProjY2 = j.sngRevProjY1 + 0.5f;
    j.sngEPSTrendX1 = j.sngRevTrendX1 = 0.5f;
    j.sngEPSTrendX2 = j.sngRevTrendX2 = 8.5f;
    c->sngEPSHistGrowth = 0.15f;
    c->sngRevHistGrowth = 0.12f;
    c->sngEPSProjGrRate = 0.12f;
    c->sngRevProjGrRate = 0.1f;
    YearMove::MoveYearlyRows(*c, 1, YearMove::Afresh::DrawnFromTheYears);
    c->intLastFY = 2007;
    c->datLastFY = day(2007, 12, 31);
    c->datLatestQEnding = c->datLatestQData = day(2008, 6, 30);
    c->vntYEPS[0] = c->vntYEPS[1] * 1.15;
    c->vntYSales[0] = c->vntYSales[1] * 1.12;
    return c;
}

// The graph drawn on the company as the main window opens it (the
// computer's projection while neither line is the study's), on a screen of
// 1920 x 1080, captions measured by the fixed rule.
std::unique_ptr<GraphController> drawnAsOpened(const ZRDCompanyPtr &company)
{
    auto shown = std::make_unique<GraphController>();
    useFixedMeasure(shown->module);
    shown->setUserMode(1);
    shown->setComputerProjection(ProjectionLines::BothPlacedAnew(*company));
    shown->setObjCompany(company);
    RecordingSurface screen(QSizeF(1920, 1080), 96, false);
    shown->module.DrawGraph(screen, false);
    return shown;
}

// After a year move the graph places both lines anew. What every reader of
// the study takes before the graph is shown (the trends' and projections'
// rates, their starts and ends) is what the graph then draws and labels,
// and what it hands back; showing it is no change, and a line the user then
// moves or sets is one.
TEST_F(Controller, AfterAYearMoveTheGraphShowsTheProjectionEveryReaderReads)
{
    graphTestApp();
    using ProjectionLines::Line;
    const ZRDCompanyPtr c = studyWithAYearAdded();
    struct Read
    {
        float trendRate, rate;
        double start, end;
    };
    auto read = [](const ZRDCompany &k, Line line) {
        const auto start = ProjectionLines::Start(k, line);
        const auto end = ProjectionLines::End(k, line);
        return Read{ProjectionLines::HistoricalRate(k, line), ProjectionLines::Rate(k, line),
                    start.value_or(0), end.value_or(0)};
    };
    const Read eps = read(*c, Line::EPS), sales = read(*c, Line::Sales);
    EXPECT_NEAR(eps.trendRate, 0.15, 1e-6);
    EXPECT_NEAR(eps.rate, 0.15, 1e-6);
    EXPECT_NEAR(eps.end, c->vntYEPS[0] * std::pow(1.15, 5), 1e-5 * eps.end);
    EXPECT_NEAR(sales.trendRate, 0.12, 1e-6);
    EXPECT_NEAR(sales.rate, 0.12, 1e-6);
    EXPECT_NEAR(sales.end, c->vntYSales[0] * std::pow(1.12, 5), 1e-5 * sales.end);

    const auto graph = drawnAsOpened(c);
    GraphController &shown = *graph;
    for (const auto &[line, r] : {std::pair{Line::EPS, eps}, std::pair{Line::Sales, sales}}) {
        SCOPED_TRACE(line == Line::EPS ? "EPS" : "sales");
        const bool isSales = line == Line::Sales;
        const SeriesObjects &o = isSales ? shown.screen.sales : shown.screen.eps;
        EXPECT_EQ(isSales ? shown.data.sngHistRevGr : shown.data.sngHistEPSGr, r.trendRate);
        EXPECT_EQ(isSales ? shown.data.sngProjRevGr : shown.data.sngProjEPSGr, r.rate);
        EXPECT_NEAR(o.startValue.value, r.start, 1e-5 * r.start);
        EXPECT_NEAR(o.endValue.value, r.end, 1e-5 * r.end);

        const ZRDCompanyPtr back = shown.objCompany();
        ASSERT_TRUE(back);
        const Read stored = read(*back, line);
        EXPECT_EQ(stored.trendRate, r.trendRate);
        EXPECT_EQ(stored.rate, r.rate);
        EXPECT_NEAR(stored.end, r.end, 1e-5 * r.end);
    }
    EXPECT_FALSE(shown.IsGraphChanged(c.get())) << "showing what the study holds";
    EXPECT_FALSE(shown.blnDirty());

    // A trend moved, a rate typed: changes.
    GraphData drawn = shown.data;
    shown.data.objEPSLine.objPoint1.Y += 0.1f;
    EXPECT_TRUE(shown.IsGraphChanged(c.get()));
    shown.data = drawn;
    ASSERT_EQ(shown.ChangeProjPercent(QStringLiteral("9"), 5, false), std::optional<bool>(true));
    EXPECT_TRUE(shown.IsGraphChanged(c.get()));
}

// A year added and its EPS not typed yet: the graph fits the EPS trend to
// the nine years that hold a figure (the midpoint's rate of nine years),
// not pulling it down with a 0, and has no projection to place from an
// empty year, so the line stays unplaced (its rate 0), not the old year's
// line made the study's. Once the EPS is typed the rate the graph fitted
// is fitted again, from the ten years: 15 %.
TEST_F(Controller, AYearAddedWithoutItsEPSIsFittedAgainOnceTheEPSIsTyped)
{
    graphTestApp();
    const ZRDCompanyPtr c = studyWithAYearAdded();
    c->vntYEPS[0] = 0;
    const auto first = drawnAsOpened(c);
    EXPECT_FLOAT_EQ(first->data.sngHistEPSGr, ProjectionLines::RateAsShown(float(std::pow(1.15, 4 / 4.5) - 1)));
    EXPECT_EQ(first->data.sngProjEPSGr, 0.0f) << "the old year's line is no projection of the study's";
    EXPECT_FLOAT_EQ(first->data.sngProjRevGr, 0.12f);
    EXPECT_FALSE(first->blnDirty());

    const ZRDCompanyPtr back = first->objCompany();
    ASSERT_TRUE(back);
    const ProjectionLines::FittedLines fitted(*back);
    back->vntYEPS[0] = back->vntYEPS[1] * 1.15;
    fitted.RefitChanged(*back);
    const auto again = drawnAsOpened(back);
    EXPECT_FLOAT_EQ(again->data.sngHistEPSGr, 0.15f);
    EXPECT_FLOAT_EQ(again->data.sngProjEPSGr, 0.15f);
    EXPECT_NEAR(again->screen.eps.startValue.value, back->vntYEPS[0], 1e-5);
}

// The projection's method caption names whose its rate is, by the rule the
// study's readers follow: the user's rate, the program's fit (also a fit
// that is no method rate, as a falling trend's 0 %), or nobody's, for the
// line an earlier placing left where a year added has no figure yet to
// place one from (the study holds no rate, the readers read none).
TEST_F(Controller, TheMethodCaptionNamesWhoseTheRateIs)
{
    graphTestApp();
    using ProjectionLines::Line;
    struct Case
    {
        const char *name;
        std::function<ZRDCompanyPtr()> study;
        QString eps, sales;
    };
    const Case cases[] = {
        {"a year added, its figures not typed",
         [] {
             ZRDCompanyPtr c = studyWithAYearAdded();
             c->vntYEPS[0] = c->vntYSales[0] = 0;
             return c;
         },
         QString(), QString()},
        {"a year added and typed", studyWithAYearAdded, QStringLiteral("(Lst Square)"), QStringLiteral("(Lst Square)")},
        {"a falling EPS placed anew",
         [] {
             ZRDCompanyPtr c = studyWithAYearAdded();
             std::reverse(c->vntYEPS.begin(), c->vntYEPS.end());
             c->vntOption->intPEMethod = 1;
             return c;
         },
         QStringLiteral("(Lst Square)"), QStringLiteral("(Lst Square)")},
        {"the user's rates on the new year",
         [] {
             ZRDCompanyPtr c = studyWithAYearAdded();
             ZRDJGraph &j = *c->vntJGraph;
             c->sngEPSProjGrRate = 0.12f;
             c->sngRevProjGrRate = 0.085f;
             j.sngEPSProjY1 = lnf(c->vntYEPS[0] / j.sngFactorEPS);
             j.sngEPSProjY2 = j.sngEPSProjY1 + 5 * std::log1p(0.12f);
             j.sngRevProjY1 = lnf(c->vntYSales[0] / j.sngFactorRev);
             j.sngRevProjY2 = j.sngRevProjY1 + 5 * std::log1p(0.085f);
             return c;
         },
         QStringLiteral("(User set)"), QStringLiteral("(User set)")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ZRDCompanyPtr study = c.study();
        const auto shown = drawnAsOpened(study);
        EXPECT_EQ(shown->screen.eps.methodCaption.caption, c.eps);
        EXPECT_EQ(shown->screen.sales.methodCaption.caption, c.sales);
        // The same after the graph stored what it shows and drew again.
        const auto again = drawnAsOpened(shown->objCompany());
        EXPECT_EQ(again->screen.eps.methodCaption.caption, c.eps);
        EXPECT_EQ(again->screen.sales.methodCaption.caption, c.sales);
        if (c.eps.isEmpty()) {
            EXPECT_EQ(ProjectionLines::Rate(*study, Line::EPS), 0.0f) << "the readers read no rate";
            EXPECT_EQ(shown->data.sngProjEPSGr, 0.0f);
        }
    }
}

TEST_F(Controller, ChangeDetectionComparesExactly)
{
    graph.setObjCompany(studyCompany());
    EXPECT_FALSE(graph.IsGraphChanged(graph.heldCompany().get()));

    graph.data.objlblEPSMax.X = std::nextafter(9.2f, 10.0f);
    EXPECT_TRUE(graph.IsGraphChanged(graph.heldCompany().get()));
    graph.data.objlblEPSMax.X = 9.2f;

    graph.screen.yearStruck[4] = !graph.screen.yearStruck[4];
    EXPECT_TRUE(graph.IsGraphChanged(graph.heldCompany().get()));
    graph.screen.yearStruck[4] = !graph.screen.yearStruck[4];
    EXPECT_FALSE(graph.IsGraphChanged(graph.heldCompany().get()));

    graph.data.enumMethod = 0; // stored 1
    EXPECT_TRUE(graph.IsGraphChanged(graph.heldCompany().get()));
    graph.setUserMode(0); // the method is not the beginner's to set
    graph.data.enumMethod = 0;
    EXPECT_FALSE(graph.IsGraphChanged(graph.heldCompany().get()));

    graph.heldCompany()->vntJGraph->vntStrike.clear();
    EXPECT_TRUE(graph.IsGraphChanged(graph.heldCompany().get()));
    EXPECT_TRUE(graph.IsGraphChanged(nullptr));
}

TEST_F(Controller, DirtyFlagIsStickyUntilTheHostResetsIt)
{
    const ZRDCompanyPtr host = studyCompany();
    graph.setObjCompany(host);
    EXPECT_FALSE(graph.blnDirty());
    graph.data.sngRevenueFactor = 2;
    EXPECT_TRUE(graph.blnDirty());
    graph.data.sngRevenueFactor = 1; // undone, still dirty
    EXPECT_TRUE(graph.blnDirty());

    graph.data.sngRevenueFactor = 5;
    graph.setBlnDirty(false); // new baseline: the graph as it is now
    EXPECT_FALSE(graph.blnDirty());
    host->strName = QStringLiteral("Changed by the host");
    EXPECT_EQ(graph.objCompany()->strName, QStringLiteral("Example Works"));
    graph.data.sngRevenueFactor = 10;
    EXPECT_TRUE(graph.blnDirty());
}

TEST_F(Controller, SeriesSwitchesRememberTheirLines)
{
    // Experienced: the lines come back as they were.
    graph.setPlotEPS(true);
    graph.setShowTrendEPS(true);
    graph.setShowProjEPS(false);
    graph.setPlotEPS(false);
    EXPECT_FALSE(graph.data.blnTrendEPS);
    graph.setPlotEPS(true);
    EXPECT_TRUE(graph.data.blnTrendEPS);
    EXPECT_FALSE(graph.data.blnProjEPS);
    EXPECT_TRUE(graph.screen.eps.trendLine.visible);

    notified.clear();
    graph.setPlotEPS(true); // same value: nothing, not even a notification
    EXPECT_TRUE(notified.isEmpty());

    // Beginner: they stay hidden.
    graph.setUserMode(0);
    graph.setShowProjEPS(true);
    graph.setPlotEPS(false);
    graph.setPlotEPS(true);
    EXPECT_FALSE(graph.data.blnTrendEPS);
    EXPECT_FALSE(graph.data.blnProjEPS);
}

TEST_F(Controller, BeginnerModeRestrictsSwitches)
{
    graph.data.sngBuyZone = 20;
    graph.data.sngSellZone = 30;
    graph.setZoneType(1);
    EXPECT_FLOAT_EQ(graph.data.sngBuyZone, 17.5f);
    EXPECT_FLOAT_EQ(graph.data.sngSellZone, 32.5f);
    graph.setZoneType(0);
    EXPECT_FLOAT_EQ(graph.data.sngBuyZone, 20);
    EXPECT_FLOAT_EQ(graph.data.sngSellZone, 30);

    graph.setUserMode(0);
    EXPECT_EQ(graph.data.enumMethod, 1);
    graph.setZoneType(1);
    EXPECT_EQ(graph.data.enumZoneOption, 0);
    EXPECT_FLOAT_EQ(graph.data.sngBuyZone, 20);
    graph.setShowZone(true);
    graph.setShowCircles(false);
    graph.setFractionPrice(true);
    EXPECT_FALSE(graph.data.blnShowZone);
    EXPECT_TRUE(graph.data.blnShowCircles);
    EXPECT_FALSE(graph.data.blnFraction);

    graph.setREVProjYData(5);
    EXPECT_TRUE(graph.data.blnREVProjYData);
    graph.setPlatform(1);
    EXPECT_TRUE(graph.data.blnRecentQExtra && graph.data.blnRecentQPTI);
    graph.setPlatform(0);
    EXPECT_FALSE(graph.data.blnRecentQExtra);
    EXPECT_TRUE(notified.contains(QStringLiteral("ShowRecentQExtra")));
}

TEST_F(Controller, ExperiencedModeWithoutScalesHidesTheLines)
{
    GraphController fresh;
    fresh.setShowTrendEPS(true);
    fresh.setShowProjRev(true);
    fresh.setUserMode(1);
    EXPECT_FALSE(fresh.data.blnTrendEPS);
    EXPECT_FALSE(fresh.data.blnProjRev);
    EXPECT_FALSE(fresh.showMarkSection());
}

class OutsideRates : public Controller
{
protected:
    void SetUp() override
    {
        Controller::SetUp();
        graph.data.vntEPS = {2};
        graph.data.sngEPSFactor = 1;
        graph.data.objProjEPSLine = UserLine{{9, lnf(2)}, {14, lnf(2)}};
        graph.data.objEPSLine = UserLine{{0.5f, 0.2f}, {8.5f, 0.6f}};
        graph.data.blnCompProj = true;
        graph.screen.eps.projLine = ScreenLine{9, lnf(2), 14, lnf(2), true};
        graph.screen.eps.estGrowth.caption = QStringLiteral("0.0%");
    }
};

TEST_F(OutsideRates, RateSetterEndsFiveYearsOn)
{
    graph.setSngEPSProjGr(0.10f);
    EXPECT_NEAR(std::exp(graph.data.objProjEPSLine.objPoint2.Y), 2 * 1.61051, 1e-4);
    EXPECT_FALSE(graph.data.blnCompProj);
    EXPECT_EQ(graph.screen.eps.methodCaption.caption, QStringLiteral("(User set)"));
    EXPECT_EQ(graph.screen.eps.estGrowth.caption, QStringLiteral("10.0%"));

    // A falling rate mirrors a rising one and reads back as given.
    graph.setSngEPSProjGr(-0.10f);
    EXPECT_NEAR(graph.data.objProjEPSLine.objPoint2.Y, std::log(2) - 5 * std::log(1.1), 1e-5);
    EXPECT_EQ(graph.screen.eps.estGrowth.caption, QStringLiteral("-10.0%"));

    // The same value again changes nothing.
    graph.data.blnCompProj = true;
    graph.setSngEPSProjGr(graph.data.sngProjEPSGr);
    EXPECT_TRUE(graph.data.blnCompProj);
}

// A line the graph places anew (after a new fiscal year its rate is 0, and
// the start it still holds lies on the old last year): a rate set from
// outside starts from the latest figures, as the graph's own placing does.
TEST_F(OutsideRates, ARateOnALinePlacedAnewStartsFromTheLatestYear)
{
    graph.data.vntEPS = {2.86, 2.36};
    graph.data.objProjEPSLine = UserLine{{9, lnf(1.18f)}, {14, lnf(1.9f)}};
    graph.data.sngProjEPSGr = 0;
    graph.setSngEPSProjGr(0.10f);
    EXPECT_NEAR(std::exp(graph.data.objProjEPSLine.objPoint1.Y), 2.86, 1e-4);
    EXPECT_NEAR(std::exp(graph.data.objProjEPSLine.objPoint2.Y), 2.86 * 1.61051, 1e-3);

    // A line of the study's keeps its start.
    graph.data.objProjEPSLine.objPoint1.Y = lnf(2.5f);
    graph.setSngEPSProjGr(0.12f);
    EXPECT_NEAR(std::exp(graph.data.objProjEPSLine.objPoint1.Y), 2.5, 1e-4);
}

TEST_F(OutsideRates, TypedPercentIsAppliedAndKept)
{
    const auto result = graph.ChangeProjPercent(QStringLiteral("-10"), 14, false);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(*result);
    EXPECT_NEAR(graph.screen.eps.projLine.Y2, std::log(2) - 5 * std::log(1.1), 1e-5);
    EXPECT_EQ(graph.screen.eps.estGrowth.caption, QStringLiteral("-10.0%"));
    EXPECT_EQ(graph.data.enumMethod, 2);
    EXPECT_FALSE(graph.data.blnCompProj);
    // Kept in the state record at the precision typed, not rounded to 0.00.
    EXPECT_FLOAT_EQ(graph.data.sngProjEPSGr, -0.1f);
    EXPECT_FLOAT_EQ(graph.data.objProjEPSLine.objPoint2.Y, graph.screen.eps.projLine.Y2);

    EXPECT_EQ(graph.ChangeProjPercent(QStringLiteral("-10.0"), 14, false), std::optional<bool>(false));
    EXPECT_EQ(graph.ChangeProjPercent(QStringLiteral("0.4"), 14, false), std::optional<bool>(true));
    EXPECT_FLOAT_EQ(graph.data.sngProjEPSGr, 0.004f);

    // Not a number: refused, nothing changed.
    const float before = graph.screen.eps.projLine.Y2;
    EXPECT_FALSE(graph.ChangeProjPercent(QStringLiteral("abc"), 14, false).has_value());
    EXPECT_EQ(graph.screen.eps.projLine.Y2, before);

    // Blank is 0 %: the projection becomes flat.
    EXPECT_EQ(graph.ChangeProjPercent(QString(), 14, false), std::optional<bool>(true));
    EXPECT_FLOAT_EQ(graph.screen.eps.projLine.Y2, graph.screen.eps.projLine.Y1);

    // Reset applies the default method's rate to the nearest 0.1 %.
    graph.module.sngEPSMidPoint = 0.1246f;
    EXPECT_EQ(graph.ChangeProjPercent(QStringLiteral("anything"), 14, true), std::optional<bool>(true));
    EXPECT_EQ(graph.screen.eps.estGrowth.caption, QStringLiteral("12.5%"));

    // Neither projection: nothing.
    EXPECT_EQ(graph.ChangeProjPercent(QStringLiteral("5"), 3, false), std::optional<bool>(false));
}

} // namespace

namespace {

class GrowthDialog : public OutsideRates
{
protected:
    QVector<int> circles;
    GraphController::GrowthDialogInput seen;

    void SetUp() override
    {
        OutsideRates::SetUp();
        graph.data.vntRevenue = {100};
        graph.data.sngRevenueFactor = 1;
        graph.screen.sales.projLine = ScreenLine{9, lnf(100), 14, lnf(100), true};
        graph.screen.sales.estGrowth.caption = QStringLiteral("0.0%");
        graph.data.enumMethod = 1;
        graph.module.blnGraphReady = true;
        graph.markDrawn();
        graph.circleChange = [this](int n) { circles << n; };
    }
    void answer(int result, const char *eps, const char *sales, bool epsReset = false)
    {
        graph.runGrowthDialog = [=, this](const GraphController::GrowthDialogInput &in) {
            seen = in;
            GraphController::GrowthDialogOutcome out;
            out.result = result;
            out.epsText = QString::fromLatin1(eps);
            out.salesText = QString::fromLatin1(sales);
            out.epsReset = epsReset;
            return out;
        };
    }
};

TEST_F(GrowthDialog, CancelLeavesTheGraphAsItWas)
{
    answer(2, "0.0%", "0.0%");
    EXPECT_FALSE(graph.EditProjectedGrowth(14));
    EXPECT_TRUE(graph.data.blnCompProj);
    EXPECT_EQ(graph.data.enumMethod, 1);
    EXPECT_TRUE(circles.isEmpty());
}

TEST_F(GrowthDialog, OkCommitsBothSeriesAtTheTypedPrecision)
{
    graph.module.sngEPSMidPoint = 0.1234f;
    answer(1, "0.4%", "-10%");
    ASSERT_TRUE(graph.EditProjectedGrowth(5));
    EXPECT_EQ(seen.epsResetText, QStringLiteral("12.3"));
    EXPECT_EQ(seen.item, 5);
    EXPECT_FLOAT_EQ(graph.data.sngProjEPSGr, 0.004f);  // not 0.00
    EXPECT_FLOAT_EQ(graph.data.sngProjRevGr, -0.1f);   // the other series too
    EXPECT_NEAR(graph.data.objProjRevLine.objPoint2.Y, std::log(100) - 5 * std::log(1.1), 1e-5);
    EXPECT_NEAR(graph.data.objProjEPSLine.objPoint2.Y, std::log(2) + 5 * std::log(1.004), 1e-5);
    EXPECT_EQ(graph.data.enumMethod, 2);
    EXPECT_FALSE(graph.data.blnCompProj);
    EXPECT_EQ(graph.screen.sales.methodCaption.caption, QStringLiteral("(User set)"));
    ASSERT_GE(circles.size(), 2);
    EXPECT_EQ(circles.mid(circles.size() - 2), (QVector<int>{3, 2})); // the clicked estimate first
}

// A pasted rate with stray characters, which let OK through, is applied at
// the number the dialog read from it and shown as a plain rate.
TEST_F(GrowthDialog, PastedTextIsAppliedAtTheNumberTheDialogRead)
{
    answer(1, "$12.5%", "0.0%");
    ASSERT_TRUE(graph.EditProjectedGrowth(14));
    EXPECT_EQ(graph.screen.eps.estGrowth.caption, QStringLiteral("12.5%"));
    EXPECT_FLOAT_EQ(graph.data.sngProjEPSGr, 0.125f);
    EXPECT_NEAR(graph.data.objProjEPSLine.objPoint2.Y, std::log(2) + 5 * std::log(1.125), 1e-5);
}

TEST_F(GrowthDialog, EmptyBoxCountsAsZeroAndResetRefits)
{
    graph.screen.eps.estGrowth.caption = QStringLiteral("8.0%");
    answer(1, "-%", "0.0%");
    ASSERT_TRUE(graph.EditProjectedGrowth(14));
    EXPECT_EQ(graph.screen.eps.estGrowth.caption, QStringLiteral("0.0%"));
    EXPECT_FLOAT_EQ(graph.screen.eps.projLine.Y2, graph.screen.eps.projLine.Y1);

    graph.data.enumDefaultMethod = 0;
    answer(2, "8.0%", "0.0%", true); // Reset still set when the dialog closed
    EXPECT_TRUE(graph.EditProjectedGrowth(14));
    EXPECT_EQ(graph.data.enumMethod, 0);

    graph.module.blnGraphReady = false;
    bool asked = false;
    graph.runGrowthDialog = [&](const GraphController::GrowthDialogInput &) {
        asked = true;
        return GraphController::GrowthDialogOutcome{};
    };
    EXPECT_FALSE(graph.EditProjectedGrowth(14));
    EXPECT_FALSE(asked);
}

} // namespace
