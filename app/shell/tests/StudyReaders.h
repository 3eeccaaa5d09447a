#pragma once

// What every view of a study reads of its trends and projections, beside
// what the graph shows once drawn: the check that no view reads another
// line than the graph's (a year moved, a data file brought in, a company
// read from a file put in a stored one's place).

#include "AnalysisLoad.h"
#include "ComparisonModel.h"
#include "DOLMAData.h"
#include "DOLMGraphData.h"
#include "DOLMReportRows.h"
#include "GraphController.h"
#include "GuiTestApp.h"
#include "MessageCenterConstants.h"
#include "MessageCenterFields.h"
#include "PrefProcModel.h"
#include "ProjectionLines.h"
#include "RecordingSurface.h"
#include "ReportItems.h"
#include "zrdCompute.h"
#include "zrdValue.h"

#include <QSizeF>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace studyReaders {

// The graph's captions of the two projections' methods: "EPS | sales".
inline std::string methodCaptions(const GraphController &graph)
{
    return (graph.screen.eps.methodCaption.caption + QStringLiteral(" | ") + graph.screen.sales.methodCaption.caption)
        .toStdString();
}

// The graph drawn on the company, on a screen of 1920 x 1080, as the main
// window opens it: the computer's projection while neither line is the
// study's.
inline std::unique_ptr<GraphController> drawnGraph(const ZRDCompanyPtr &company)
{
    guiTestApp();
    auto graph = std::make_unique<GraphController>();
    graph->setUserMode(1);
    graph->setComputerProjection(ProjectionLines::BothPlacedAnew(*company));
    graph->setObjCompany(company);
    RecordingSurface screen(QSizeF(1920, 1080), 96, false);
    graph->module.DrawGraph(screen, false);
    return graph;
}

// What the graph shows of a company's lines once drawn: each trend's and
// projection's rate, each projection's start and end.
struct Shown
{
    double epsTrend, epsRate, salesTrend, salesRate, epsStart, epsEnd, salesEnd;
};

inline Shown shownBy(const GraphController &graph)
{
    const GraphData &d = graph.data;
    return {d.sngHistEPSGr, d.sngProjEPSGr, d.sngHistRevGr, d.sngProjRevGr, graph.screen.eps.startValue.value,
            graph.screen.eps.endValue.value, graph.screen.sales.endValue.value};
}

// One figure a view shows of the study, and the figure of the graph it
// must equal.
struct Reading
{
    const char *name;
    std::function<double(const ZRDCompanyPtr &)> read;
    std::function<double(const Shown &)> shown;
    double tolerance; // relative, for figures shown rounded
};

inline double comparisonLine(const ZRDCompanyPtr &c, int number)
{
    ComparisonModel model;
    model.setObjCompare(std::make_shared<ZRDCompare>());
    model.setVntCompanies({c});
    model.CompileLines();
    return model.data().text(0, number - 1).toDouble();
}

inline double messageCenterField(const ZRDCompanyPtr &c, int id)
{
    MessageCenterFields fields;
    fields.BindCompany(c);
    return fields.GetDataFieldValue(id).toDouble();
}

inline AnalysisData analysisOf(const ZRDCompanyPtr &c)
{
    AnalysisData data;
    AnalysisResults results;
    mdlAnalysis::LoadAnalysisData(data, results, c);
    return data;
}

inline double worksheetA(const ZRDCompanyPtr &c, int id)
{
    const zrdValue value;
    const dolma::Projections projections{value.sngProjRev(c), value.sngProjEPS(c)};
    return dolma::BuildValues(*c, QString(), projections, {})[id].numberOrZero();
}

// Every view's reading of the study's trends and projections, each beside
// the graph's figure it must equal.
inline const Reading readings[] = {
    {"comparison line 1", [](const ZRDCompanyPtr &c) { return comparisonLine(c, 1) / 100; },
     [](const Shown &s) { return s.salesTrend; }, 5e-3},
    {"comparison line 2", [](const ZRDCompanyPtr &c) { return comparisonLine(c, 2) / 100; },
     [](const Shown &s) { return s.salesRate; }, 5e-3},
    {"comparison line 3", [](const ZRDCompanyPtr &c) { return comparisonLine(c, 3) / 100; },
     [](const Shown &s) { return s.epsTrend; }, 5e-3},
    {"comparison line 4", [](const ZRDCompanyPtr &c) { return comparisonLine(c, 4) / 100; },
     [](const Shown &s) { return s.epsRate; }, 5e-3},
    {"comparison line 8", [](const ZRDCompanyPtr &c) { return comparisonLine(c, 8); },
     [](const Shown &s) {
         double sum = 0;
         for (int k = 1; k <= 5; ++k)
             sum += s.epsStart * std::pow(1 + s.epsRate, k);
         return sum;
     },
     5e-4},
    {"worksheet A, projected EPS", [](const ZRDCompanyPtr &c) { return worksheetA(c, dolma::cloPart0g); },
     [](const Shown &s) { return s.epsEnd; }, 1e-5},
    {"worksheet A, projected sales", [](const ZRDCompanyPtr &c) { return worksheetA(c, dolma::cloPart0f); },
     [](const Shown &s) { return s.salesEnd; }, 1e-5},
    {"worksheet A, EPS growth", [](const ZRDCompanyPtr &c) { return worksheetA(c, dolma::cloPart0i); },
     [](const Shown &s) { return s.epsRate; }, 1e-6},
    {"review report, EPS growth",
     [](const ZRDCompanyPtr &c) { return double(dolmreport::ComputeRow(c).sngProj5YrEPSGrowth); },
     [](const Shown &s) { return s.epsRate; }, 1e-6},
    {"review report, sales growth",
     [](const ZRDCompanyPtr &c) { return double(dolmreport::ComputeRow(c).sngProj5YrSalesGrowth); },
     [](const Shown &s) { return s.salesRate; }, 1e-6},
    {"review graph of EPS",
     [](const ZRDCompanyPtr &c) { return double(dolmgraph::LoadGraphs(c.get(), {})[0].sngGrowthRate); },
     [](const Shown &s) { return s.epsRate; }, 1e-6},
    {"message center, EPS growth",
     [](const ZRDCompanyPtr &c) { return messageCenterField(c, idDOLMAProjEPSGrowth); },
     [](const Shown &s) { return s.epsRate; }, 1e-6},
    {"message center, EPS trend",
     [](const ZRDCompanyPtr &c) { return messageCenterField(c, idKDRHistEPSGrowth); },
     [](const Shown &s) { return s.epsTrend; }, 1e-6},
    {"preferred procedure, sales growth",
     [](const ZRDCompanyPtr &c) {
         PrefProcModel model;
         model.setObjCompanyData(c);
         return double(model.RevenueGrowth) / 100;
     },
     [](const Shown &s) { return s.salesRate; }, 1e-6},
    {"stock report, sales trend",
     [](const ZRDCompanyPtr &c) {
         const zrdValue value;
         const zrdCompute compute;
         const auto items = StockReport::LoadReportItems(c, &value, &compute, ZRD_Enum::ZoneType::Thirds);
         return StockReport::GetItemValue(items, clostrKDR2b).toDouble();
     },
     [](const Shown &s) { return s.salesTrend; }, 1e-6},
    {"analysis, projected EPS", [](const ZRDCompanyPtr &c) { return double(analysisOf(c).sngProjEPS); },
     [](const Shown &s) { return s.epsEnd; }, 1e-5},
    {"analysis, EPS growth", [](const ZRDCompanyPtr &c) { return double(analysisOf(c).sngEstEPSGrowth); },
     [](const Shown &s) { return s.epsRate; }, 1e-6},
};

// Each view reads what the graph shows of the company.
inline void expectEveryViewReads(const ZRDCompanyPtr &company, const Shown &shown, const char *when)
{
    for (const Reading &r : readings) {
        SCOPED_TRACE(std::string(r.name) + ", " + when);
        const double expected = r.shown(shown);
        ASSERT_NE(expected, 0);
        EXPECT_NEAR(r.read(company), expected, r.tolerance * std::abs(expected));
    }
}

} // namespace studyReaders
