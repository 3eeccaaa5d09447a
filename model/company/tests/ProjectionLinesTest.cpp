#include "ProjectionLines.h"
#include "YearMove.h"
#include "ZRDCompany.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using ProjectionLines::Line;

namespace projectionLinesTest {

QDateTime day(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

// A study of 2025 as a saved one keeps it: EPS and sales of ten years, the
// EPS up 10 % a year and the sales 8 %, the four quarters after the fiscal
// year, and both projection lines placed by the graph from the latest year
// (EPS $2.10 on a factor of 0.5, sales $2,400 on a factor of 200), with
// their rates.
ZRDCompany studyOf2025()
{
    ZRDCompany c;
    c.intLastFY = 2025;
    c.datLastFY = day(2025, 12, 31);
    c.datLatestQEnding = day(2026, 12, 31);
    c.datLatestQData = day(2026, 12, 31);
    for (int y = 0; y < 10; ++y) {
        c.vntYEPS[y] = 2.10 / std::pow(1.1, y);
        c.vntYSales[y] = 2400 / std::pow(1.08, y);
    }
    c.vntQEPS = {0.74, 0.72, 0.71, 0.69, 0.6, 0.55, 0.5, 0.45};
    c.vntQSales = {700, 680, 660, 610, 600, 590, 580, 570};
    ZRDJGraph &g = *c.vntJGraph;
    g.sngFactorEPS = 0.5f;
    g.sngFactorRev = 200;
    g.sngEPSProjY1 = float(std::log(2.10 / 0.5));
    g.sngEPSProjY2 = float(std::log(2.10 * std::pow(1.1, 5) / 0.5));
    g.sngRevProjY1 = float(std::log(2400 / 200.0));
    g.sngRevProjY2 = float(std::log(2400 * std::pow(1.08, 5) / 200.0));
    c.sngEPSProjGrRate = 0.1f;
    c.sngRevProjGrRate = 0.08f;
    return c;
}

// What every reader read before there was one rule: the stored heights.
double storedStart(const ZRDCompany &c, Line line)
{
    const ZRDJGraph &g = *c.vntJGraph;
    return line == Line::EPS ? std::exp(double(g.sngEPSProjY1)) * g.sngFactorEPS
                             : std::exp(double(g.sngRevProjY1)) * g.sngFactorRev;
}

} // namespace projectionLinesTest

using namespace projectionLinesTest;

// The start and end of each line as the study has it: a kept line as
// stored; a line placed anew where the graph places it (from the latest
// year, at the rate of the trend it fits to the yearly figures, five years
// on), before the graph has been shown again as after; nothing without a
// figure to start from.
TEST(ProjectionLines, StartAndEndAsTheStudyHasThem)
{
    struct Case
    {
        const char *name;
        std::function<void(ZRDCompany &)> make;
        Line line;
        std::optional<double> start; // nothing: no start
        std::optional<double> end;
    };
    const double epsEnd = 2.10 * std::pow(1.1, 5), salesEnd = 2400 * std::pow(1.08, 5);
    const Case cases[] = {
        {"kept EPS line", [](ZRDCompany &) {}, Line::EPS, 2.10, epsEnd},
        {"kept sales line", [](ZRDCompany &) {}, Line::Sales, 2400, salesEnd},
        // A kept line reads as stored, whatever the figures say now.
        {"kept line, a figure typed since", [](ZRDCompany &c) { c.vntYEPS[0] = 2.5; }, Line::EPS, 2.10, epsEnd},
        // A fresh study's line the graph placed, its rate still 0: the
        // start it stored is the start it places, the end too.
        {"placed anew, fresh", [](ZRDCompany &c) { c.sngEPSProjGrRate = 0; }, Line::EPS, 2.10, epsEnd},
        {"placed anew, fresh sales", [](ZRDCompany &c) { c.sngRevProjGrRate = 0; }, Line::Sales, 2400, salesEnd},
        // A new year added and typed, 10 % and 8 % on: the old year's
        // placing is no start and no end.
        {"placed anew after a year move",
         [](ZRDCompany &c) {
             YearMove::MoveYearlyRows(c, 1, YearMove::Afresh::DrawnFromTheYears);
             c.intLastFY = 2026;
             c.vntYEPS[0] = 2.31;
             c.vntYSales[0] = 2592;
         },
         Line::EPS, 2.31, 2.31 * std::pow(1.1, 5)},
        {"placed anew after a year move, sales",
         [](ZRDCompany &c) {
             YearMove::MoveYearlyRows(c, 1, YearMove::Afresh::DrawnFromTheYears);
             c.vntYSales[0] = 2592;
         },
         Line::Sales, 2592, 2592 * std::pow(1.08, 5)},
        {"placed anew, no figures",
         [](ZRDCompany &c) {
             YearMove::MoveYearlyRows(c, 1, YearMove::Afresh::DrawnFromTheYears);
         },
         Line::EPS, std::nullopt, std::nullopt},
        {"placed anew, a loss year", [](ZRDCompany &c) {
             c.sngEPSProjGrRate = 0;
             c.vntYEPS[0] = -0.4;
         },
         Line::EPS, std::nullopt, std::nullopt},
        {"no graph record", [](ZRDCompany &c) { c.vntJGraph.reset(); }, Line::EPS, std::nullopt, std::nullopt},
        {"no graph record, placed anew",
         [](ZRDCompany &c) {
             c.vntJGraph.reset();
             c.sngEPSProjGrRate = 0;
         },
         Line::EPS, std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ZRDCompany company = studyOf2025();
        c.make(company);
        const auto start = ProjectionLines::Start(company, c.line);
        ASSERT_EQ(start.has_value(), c.start.has_value());
        if (start) {
            EXPECT_NEAR(*start, *c.start, 1e-6 * *c.start);
        }
        const auto end = ProjectionLines::End(company, c.line);
        ASSERT_EQ(end.has_value(), c.end.has_value());
        if (end) {
            EXPECT_NEAR(*end, *c.end, 1e-5 * *c.end);
        }
    }
}

// A kept line reads exactly as its readers read the stored heights, and a
// fresh study's line placed anew gives the start the graph stored to a
// single's precision; after a year move the two part.
TEST(ProjectionLines, WhatReadersReadStaysForAFreshStudy)
{
    for (Line line : {Line::EPS, Line::Sales}) {
        SCOPED_TRACE(line == Line::EPS ? "EPS" : "sales");
        ZRDCompany kept = studyOf2025();
        kept.vntJGraph->sngEPSProjY1 = 1.2345f;
        kept.vntJGraph->sngRevProjY1 = 2.3456f;
        EXPECT_EQ(*ProjectionLines::Start(kept, line), storedStart(kept, line));
        EXPECT_EQ(*ProjectionLines::End(kept, line), line == Line::EPS
                                                         ? std::exp(double(kept.vntJGraph->sngEPSProjY2)) * 0.5
                                                         : std::exp(double(kept.vntJGraph->sngRevProjY2)) * 200);

        ZRDCompany fresh = studyOf2025();
        fresh.sngEPSProjGrRate = fresh.sngRevProjGrRate = 0;
        const double stored = storedStart(fresh, line);
        EXPECT_NEAR(*ProjectionLines::Start(fresh, line), stored, 1e-6 * stored);

        ZRDCompany moved = fresh;
        YearMove::MoveYearlyRows(moved, 1, YearMove::Afresh::DrawnFromTheYears);
        moved.vntYEPS[0] = 2.86;
        moved.vntYSales[0] = 2650;
        EXPECT_GT(std::abs(*ProjectionLines::Start(moved, line) - storedStart(moved, line)), 0.5);
    }
}

// The graph's base: the latest year, or the trailing four quarters where
// its flag asks for them; a base the quarters cannot give goes back to the
// year, and the flag with it.
TEST(ProjectionLines, PlacedStartTakesTheBaseTheFlagAsks)
{
    const ZRDCompany c = studyOf2025();
    ProjectionLines::Figures eps = ProjectionLines::FiguresOf(c, Line::EPS);
    bool annual = true;
    EXPECT_FLOAT_EQ(ProjectionLines::PlacedStart(eps, annual), 2.10f);
    annual = false;
    EXPECT_FLOAT_EQ(ProjectionLines::PlacedStart(eps, annual), 0.74f + 0.72f + 0.71f + 0.69f);
    EXPECT_FALSE(annual);
    EXPECT_NEAR(*ProjectionLines::Start(c, Line::Sales, false), 2400, 1e-3) << "a kept line stays as stored";
    ZRDCompany anew = c;
    anew.sngRevProjGrRate = 0;
    EXPECT_NEAR(*ProjectionLines::Start(anew, Line::Sales, false), 700 + 680 + 660 + 610, 1e-3);

    // An empty quarter in every window: the year, and the flag goes back.
    eps.quarterly[3] = 0;
    EXPECT_FALSE(ProjectionLines::TrailingFourQuarters(eps));
    EXPECT_FLOAT_EQ(ProjectionLines::PlacedStart(eps, annual), 2.10f);
    EXPECT_TRUE(annual);
}

namespace projectionLinesTest {

// The study's lines as the graph hands them back once it has drawn them:
// each trend and projection where the graph places it, its rate as labelled.
void storedAsTheGraphDrewThem(ZRDCompany &c)
{
    ZRDJGraph &g = *c.vntJGraph;
    const ProjectionLines::Placing eps = ProjectionLines::PlacingOf(c, Line::EPS);
    const ProjectionLines::Placing sales = ProjectionLines::PlacingOf(c, Line::Sales);
    c.sngEPSHistGrowth = eps.trendRate;
    c.sngRevHistGrowth = sales.trendRate;
    c.sngEPSProjGrRate = eps.rate;
    c.sngRevProjGrRate = sales.rate;
    g.sngEPSTrendX1 = eps.trend.x1, g.sngEPSTrendY1 = eps.trend.y1;
    g.sngEPSTrendX2 = eps.trend.x2, g.sngEPSTrendY2 = eps.trend.y2;
    g.sngRevTrendX1 = sales.trend.x1, g.sngRevTrendY1 = sales.trend.y1;
    g.sngRevTrendX2 = sales.trend.x2, g.sngRevTrendY2 = sales.trend.y2;
    g.sngEPSProjY1 = eps.projection.y1, g.sngEPSProjY2 = eps.projection.y2;
    g.sngRevProjY1 = sales.projection.y1, g.sngRevProjY2 = sales.projection.y2;
}

} // namespace projectionLinesTest

// Every reader's rates: a kept line's as stored; a line placed anew at the
// rates the graph labels the trend it fits and the projection it draws from
// it. A year without a figure stays out of the fit; a trend of 20 % or more
// is projected at the capped method rate; a falling trend gives a flat
// projection; a latest figure at or below the factor gives no projection.
TEST(ProjectionLines, RatesAsTheStudyHasThem)
{
    const float nineYearsMidPoint = float(std::pow(1.1, 4 / 4.5) - 1); // 8.8 %
    struct Case
    {
        const char *name;
        std::function<void(ZRDCompany &)> make;
        float trendRate, rate; // EPS
        bool ends;
    };
    const Case cases[] = {
        {"kept",
         [](ZRDCompany &c) {
             c.sngEPSHistGrowth = 0.111f;
             c.vntJGraph->sngEPSTrendX1 = 0.5f;
             c.vntJGraph->sngEPSTrendX2 = 8.5f;
         },
         0.111f, 0.1f, true},
        {"a year added and typed",
         [](ZRDCompany &c) {
             YearMove::MoveYearlyRows(c, 1, YearMove::Afresh::DrawnFromTheYears);
             c.vntYEPS[0] = 2.31;
         },
         0.1f, 0.1f, true},
        {"a year added, its EPS not typed: the nine years fitted",
         [](ZRDCompany &c) { YearMove::MoveYearlyRows(c, 1, YearMove::Afresh::DrawnFromTheYears); },
         ProjectionLines::RateAsShown(nineYearsMidPoint), 0, false},
        {"the same by least squares",
         [](ZRDCompany &c) {
             YearMove::MoveYearlyRows(c, 1, YearMove::Afresh::DrawnFromTheYears);
             c.vntOption->intPEMethod = 1;
         },
         0.1f, 0, false},
        {"a trend of 25 %: the capped midpoint rate",
         [](ZRDCompany &c) {
             c.sngEPSProjGrRate = 0;
             c.vntOption->intPEMethod = 0;
             for (int y = 0; y < 10; ++y)
                 c.vntYEPS[y] = 9.0 / std::pow(1.25, y);
         },
         0.25f, 0.2f, true},
        // The line falls by ln 1.05 a year, which the graph labels -5.0 %.
        {"a falling trend: a flat projection",
         [](ZRDCompany &c) {
             c.sngEPSProjGrRate = 0;
             for (int y = 0; y < 10; ++y)
                 c.vntYEPS[y] = 2.10 * std::pow(1.05, y);
         },
         -0.05f, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ZRDCompany company = studyOf2025();
        c.make(company);
        EXPECT_FLOAT_EQ(ProjectionLines::HistoricalRate(company, Line::EPS), c.trendRate);
        EXPECT_FLOAT_EQ(ProjectionLines::Rate(company, Line::EPS), c.rate);
        const auto start = ProjectionLines::Start(company, Line::EPS);
        const auto end = ProjectionLines::End(company, Line::EPS);
        ASSERT_EQ(end.has_value(), c.ends);
        if (end && !ProjectionLines::EPSLineKept(company)) {
            EXPECT_NEAR(*end, *start * std::pow(1 + c.rate, 5), 1e-3 * *end);
        }
    }
}

// A rate the program fitted, not one the user set, is fitted again once
// the figures it came from change (a rate of 0: the graph places the line
// anew, and every reader with it); one the user set, one set again in the
// same change, and the other series' stay.
TEST(ProjectionLines, ARateTheProgramFittedIsFittedAgainWhenItsFiguresChange)
{
    struct Case
    {
        const char *name;
        std::function<void(ZRDCompany &)> user;   // before the figures change
        std::function<void(ZRDCompany &)> change; // the change
        bool epsTrendRefitted, epsRefitted, salesRefitted;
    };
    auto typed = [](ZRDCompany &c) { c.vntYEPS[0] = 2.2; };
    const Case cases[] = {
        {"the newest EPS typed anew", {}, typed, true, true, false},
        {"nothing changed", {}, [](ZRDCompany &) {}, false, false, false},
        {"a year struck", {}, [](ZRDCompany &c) { c.vntJGraph->vntStrike[4] = true; }, true, true, true},
        {"a rate the user set",
         [](ZRDCompany &c) {
             c.sngEPSProjGrRate = 0.125f;
             c.vntJGraph->sngEPSProjY2 = c.vntJGraph->sngEPSProjY1 + 5 * std::log(1.125f);
         },
         typed, true, false, false},
        {"a trend the user set", [](ZRDCompany &c) { c.sngEPSHistGrowth = 0.14f; }, typed, false, true, false},
        {"a start the user moved",
         [](ZRDCompany &c) {
             c.vntJGraph->sngEPSProjY1 += 0.2f;
             c.vntJGraph->sngEPSProjY2 += 0.2f;
         },
         typed, true, false, false},
        {"a rate set again with the figures",
         {},
         [](ZRDCompany &c) {
             c.vntYEPS[0] = 2.2;
             c.sngEPSProjGrRate = 0.13f;
         },
         true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh study as the graph drew and stored it.
        ZRDCompany company = studyOf2025();
        company.sngEPSProjGrRate = company.sngRevProjGrRate = 0;
        storedAsTheGraphDrewThem(company);
        ASSERT_FLOAT_EQ(company.sngEPSHistGrowth, 0.1f);
        ASSERT_FLOAT_EQ(company.sngEPSProjGrRate, 0.1f);
        ASSERT_FLOAT_EQ(company.sngRevProjGrRate, 0.08f);
        if (c.user)
            c.user(company);
        const ProjectionLines::FittedLines fitted(company);
        c.change(company);
        fitted.RefitChanged(company);
        EXPECT_EQ(company.sngEPSHistGrowth == 0, c.epsTrendRefitted);
        EXPECT_EQ(company.sngEPSProjGrRate == 0, c.epsRefitted);
        EXPECT_EQ(company.sngRevHistGrowth == 0, c.salesRefitted);
        EXPECT_EQ(company.sngRevProjGrRate == 0, c.salesRefitted);
    }

    // A year added, its EPS not yet typed: the graph fits the trend to the
    // nine years before (the midpoint's 8.8 %) and has no projection to
    // place. Once the EPS is typed the trend comes out of the ten years, at
    // 10 %, and the projection with it.
    ZRDCompany company = studyOf2025();
    YearMove::MoveYearlyRows(company, 1, YearMove::Afresh::DrawnFromTheYears);
    storedAsTheGraphDrewThem(company);
    EXPECT_FLOAT_EQ(company.sngEPSHistGrowth, 0.088f);
    EXPECT_FLOAT_EQ(company.sngEPSProjGrRate, 0.0f);
    const ProjectionLines::FittedLines fitted(company);
    company.vntYEPS[0] = 2.31;
    fitted.RefitChanged(company);
    EXPECT_FLOAT_EQ(ProjectionLines::HistoricalRate(company, Line::EPS), 0.1f);
    EXPECT_FLOAT_EQ(ProjectionLines::Rate(company, Line::EPS), 0.1f);
}

// The study's lines across a new fiscal year that a file brings (its
// figures a year on at 10 %, the rows moved as a data file moves them): a
// kept line starts at the new latest year, moved whole at the rate it was
// drawn at, or placed from that start at the company's rate where the
// company grows it at another one now (the file's); a line placed since
// stays where it is placed; the analysis' projected EPS follows the end of
// the EPS line it was.
TEST(ProjectionLines, TheStudysLinesStartFromTheNewYearAtTheirRates)
{
    const struct
    {
        const char *name;
        std::function<void(ZRDCompany &)> since; // after the move, before Follow
        double rate;                             // the EPS line's rate after
        bool started;                            // starts at the new latest EPS
    } cases[] = {
        {"the rate it was drawn at", {}, 0.12, true},
        {"another rate for it now", [](ZRDCompany &c) { c.sngEPSProjGrRate = 0.15f; }, 0.15, true},
        {"a line placed since",
         [](ZRDCompany &c) {
             c.vntJGraph->sngEPSProjY1 += 0.1f;
             c.vntJGraph->sngEPSProjY2 += 0.1f;
         },
         0.12, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ZRDCompany company = studyOf2025();
        ZRDJGraph &g = *company.vntJGraph;
        company.sngEPSProjGrRate = 0.12f;
        g.sngEPSProjY2 = g.sngEPSProjY1 + 5 * std::log1p(0.12f);
        company.vntJAnalysis->sngEPSEstHigh = float(2.10 * std::pow(1.12, 5));
        const ProjectionLines::StudyAcrossFigures study(company);
        YearMove::MoveYearlyRows(company, 1, YearMove::Afresh::Nothing);
        company.vntYEPS[0] = 2.31;
        company.vntYSales[0] = 2592;
        company.intLastFY = 2026;
        company.datLastFY = projectionLinesTest::day(2026, 12, 31);
        if (c.since)
            c.since(company);
        const float y1Before = g.sngEPSProjY1, y2Before = g.sngEPSProjY2;
        study.Follow(company, true);

        EXPECT_FLOAT_EQ(company.sngEPSProjGrRate, float(c.rate)) << "the user's rate stays";
        if (!c.started) {
            EXPECT_EQ(g.sngEPSProjY1, y1Before);
            EXPECT_EQ(g.sngEPSProjY2, y2Before);
            continue;
        }
        EXPECT_NEAR(*ProjectionLines::Start(company, Line::EPS), 2.31, 1e-5);
        EXPECT_NEAR(*ProjectionLines::End(company, Line::EPS), 2.31 * std::pow(1 + c.rate, 5), 1e-4);
        EXPECT_NEAR(company.vntJAnalysis->sngEPSEstHigh, 2.31 * std::pow(1 + c.rate, 5), 1e-4);
        EXPECT_NEAR(*ProjectionLines::Start(company, Line::Sales), 2592, 1e-2) << "the sales line too";
    }
}
