// Handing the current company to the views: first-load preparation, the
// settings pushed into the views, and the new-company defaults.

#include "MainWindowFakes.h"

#include "mdlLoad.h"
#include "mdlOption.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Settings in a temporary file and the views the loader finds.
struct LoadFixture {
    explicit LoadFixture(qint32 userMode = 1)
    {
        settings = std::make_unique<ZRDRegistry>(dir.filePath(QStringLiteral("Tessel.ini")));
        settings->setUserMode(userMode);
        load = std::make_unique<mdlLoad>(*settings, [this](ViewTypeConstants kind) -> IHostedView * {
            switch (kind) {
            case ViewTypeConstants::vtGraph: return graph.get();
            case ViewTypeConstants::vtAnalysis: return analysis.get();
            case ViewTypeConstants::vtDOLMA: return worksheet.get();
            default: return nullptr;
            }
        });
    }

    // The application exists before the first view widget.
    struct Application {
        Application() { guiTestApp(); }
    } application;
    QTemporaryDir dir;
    std::unique_ptr<ZRDRegistry> settings;
    std::unique_ptr<FakeGraph> graph = std::make_unique<FakeGraph>();
    std::unique_ptr<FakeAnalysis> analysis = std::make_unique<FakeAnalysis>();
    std::unique_ptr<FakeDOLMA> worksheet = std::make_unique<FakeDOLMA>();
    std::unique_ptr<mdlLoad> load;
};

} // namespace

TEST(DocumentViewLoad, GraphIsPreparedOncePerCompanyObject)
{
    LoadFixture f;
    f.settings->setZonning(1);
    auto company = std::make_shared<ZRDCompany>();

    f.load->LoadGraphView(company);
    EXPECT_EQ(f.graph->calls.value(0), QStringLiteral("Clear"));
    EXPECT_EQ(f.graph->props.value(QStringLiteral("ZoneType")).toInt(), 1);
    EXPECT_TRUE(f.graph->props.value(QStringLiteral("OptimizeScale")).toBool());
    EXPECT_FALSE(f.graph->props.contains(QStringLiteral("PlotPreTax"))) << "only from the preferences";
    EXPECT_TRUE(f.graph->props.value(QStringLiteral("ComputerProjection")).toBool());
    EXPECT_EQ(f.graph->shown, company);
    EXPECT_EQ(f.graph->calls.count(QStringLiteral("Draw")), 1);
    EXPECT_EQ(f.graph->calls.last(), QStringLiteral("blnDirty"));
    EXPECT_TRUE(f.load->isLoaded(ViewTypeConstants::vtGraph));

    // Again for the same object: handed over and drawn, nothing prepared.
    f.graph->calls.clear();
    company->sngEPSProjGrRate = 0.1f;
    f.load->LoadGraphView(company);
    EXPECT_EQ(f.graph->calls,
              (QStringList{QStringLiteral("ComputerProjection"), QStringLiteral("setObjCompany"),
                           QStringLiteral("Draw")}));
    EXPECT_FALSE(f.graph->props.value(QStringLiteral("ComputerProjection")).toBool());

    // A new company object: prepared again.
    f.load->ResetViewLoadFlags();
    f.graph->calls.clear();
    f.load->LoadGraphView(company);
    EXPECT_EQ(f.graph->calls.value(0), QStringLiteral("Clear"));
}

TEST(DocumentViewLoad, BeginnersGraphStartsEmptyWithoutBothProjectionLines)
{
    const QStringList nine = {QStringLiteral("PlotRevenue"), QStringLiteral("ShowTrendRev"),
                              QStringLiteral("ShowProjRev"), QStringLiteral("PlotEPS"),
                              QStringLiteral("ShowTrendEPS"), QStringLiteral("ShowProjEPS"),
                              QStringLiteral("PlotPrice"), QStringLiteral("PlotQuarter"),
                              QStringLiteral("RecentQFigures")};
    {
        LoadFixture f(0);
        auto company = std::make_shared<ZRDCompany>();
        f.load->LoadGraphView(company);
        for (const QString &flag : nine) {
            ASSERT_TRUE(f.graph->props.contains(flag)) << flag.toStdString();
            EXPECT_FALSE(f.graph->props.value(flag).toBool()) << flag.toStdString();
        }
    }
    {
        LoadFixture f(0);
        f.settings->setShowRecentQ(true);
        auto company = std::make_shared<ZRDCompany>();
        company->vntOption->blnEPSProjLine = true;
        company->vntOption->blnRevProjLine = true;
        f.load->LoadGraphView(company);
        EXPECT_TRUE(f.graph->props.value(QStringLiteral("PlotQuarter")).toBool());
        EXPECT_TRUE(f.graph->props.value(QStringLiteral("RecentQFigures")).toBool());
        EXPECT_FALSE(f.graph->props.contains(QStringLiteral("PlotEPS")));
    }
    {
        LoadFixture f(1);
        auto company = std::make_shared<ZRDCompany>();
        f.load->LoadGraphView(company);
        EXPECT_FALSE(f.graph->props.contains(QStringLiteral("PlotEPS")));
        EXPECT_FALSE(f.graph->props.contains(QStringLiteral("PlotQuarter")));
    }
}

TEST(DocumentViewLoad, AnalysisMarkNeedsProjectionsAndTheGraphLine)
{
    struct Case {
        float projPriceLow;
        float epsGrowth;
        bool graphLine;
        qint32 mark;
    };
    const Case cases[] = {
        {12.0f, 0.1f, true, 11},
        {0.0f, 0.1f, true, -1},
        {12.0f, 0.0f, true, -1},
        {12.0f, 0.1f, false, -1},
    };
    for (const Case &c : cases) {
        LoadFixture f;
        f.graph->setShowProjEPS(c.graphLine);
        auto company = std::make_shared<ZRDCompany>();
        company->vntJAnalysis->sngProjPriceLow = c.projPriceLow;
        company->sngEPSProjGrRate = c.epsGrowth;
        f.load->LoadAnalysisView(company);
        EXPECT_EQ(f.analysis->props.value(QStringLiteral("MarkSection")).toInt(), c.mark);
        EXPECT_FALSE(f.analysis->dirty);
    }
}

TEST(DocumentViewLoad, PreferencesReachOnlyPreparedViewsGraphFirst)
{
    LoadFixture f(1);
    auto company = std::make_shared<ZRDCompany>();
    f.load->LoadGraphView(company);
    f.load->LoadAnalysisView(company);
    f.worksheet->calls.clear();

    f.settings->setZonning(1);
    f.settings->setShowPTI(true);
    f.settings->setShowPart3Extra(true);
    f.load->ApplyOptionsToAllViews(false, false);
    EXPECT_TRUE(f.worksheet->calls.isEmpty()) << "never loaded: gets the settings at its first load";
    EXPECT_TRUE(f.graph->props.value(QStringLiteral("PlotPreTax")).toBool());
    EXPECT_TRUE(f.analysis->props.value(QStringLiteral("Part3Extras")).toBool());
    // The analysis takes the zone split the graph has just been given.
    EXPECT_EQ(f.analysis->props.value(QStringLiteral("ZoneType")).toInt(), 1);

    // A worksheet is drawn on its first load only.
    f.load->LoadDOLMAView(company);
    f.load->LoadDOLMAView(company);
    EXPECT_EQ(f.worksheet->count(QStringLiteral("Draw")), 1);
    EXPECT_EQ(f.worksheet->count(QStringLiteral("setObjCompany")), 2);
}

TEST(DocumentViewLoad, NewCompanyDefaultsFollowTheDataSource)
{
    QTemporaryDir dir;
    ZRDRegistry settings(dir.filePath(QStringLiteral("Tessel.ini")));
    settings.setUserInitials(QStringLiteral("JD"));
    settings.setProjectionMethod(1);
    struct Case {
        QString source;
        bool flags;
    };
    const Case cases[] = {
        {QStringLiteral("S & P"), false},          {QStringLiteral("Aspen Data"), false},
        {QStringLiteral("Value Line"), true},      {QStringLiteral("VL and SP"), false},
        {QString(), false},                        {QStringLiteral("Other"), false},
    };
    for (qint32 level : {0, 1}) {
        settings.setUserMode(level);
        for (const Case &c : cases) {
            ZRDCompany company;
            company.strDataSource = c.source;
            const int defaultMethod = company.vntOption->intPEMethod;
            mdlOption::SetNewCompanyDefaults(settings, &company);
            EXPECT_EQ(company.strUpdatedPerson, QStringLiteral("JD"));
            EXPECT_EQ(company.vntOption->blnTaxRate, c.flags) << c.source.toStdString();
            EXPECT_EQ(company.vntOption->blnBookVal, c.flags) << c.source.toStdString();
            EXPECT_FALSE(company.vntOption->blnEPSProjLine);
            EXPECT_EQ(company.vntOption->intPEMethod, level == 1 ? 1 : defaultMethod);
        }
    }
    mdlOption::SetNewCompanyDefaults(settings, nullptr); // ignored
}
