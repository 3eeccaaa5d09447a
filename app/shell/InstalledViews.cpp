#include "InstalledViews.h"

#include "AnalysisView.h"
#include "CheckListView.h"
#include "ComparisonView.h"
#include "DOLMAView.h"
#include "DOLMGraphView.h"
#include "DOLMReportView.h"
#include "FYNGraphView.h"
#include "FYNReportView.h"
#include "GraphView.h"
#include "MainPageView.h"
#include "StockReportView.h"
#include "frmMarlow.h"

namespace {

template <typename View>
IHostedView *makeView()
{
    return new View;
}

} // namespace

const std::vector<InstalledView> &installedViews()
{
    static const std::vector<InstalledView> views = {
        // The check list (its section mark drawn 4 pixels wide), the stock
        // study graph, the analysis and the report (its controls' defaults).
        {ViewTypeConstants::vtCheckList, makeView<CheckListView>, {{QStringLiteral("MarkWidth"), 4.0f}}},
        {ViewTypeConstants::vtGraph, makeView<GraphView>},
        {ViewTypeConstants::vtAnalysis, makeView<AnalysisView>},
        {ViewTypeConstants::vtStockReport, makeView<StockReportView>, QVariantMap()},
        // The comparison guide: its section frame 4 pixels wide, the header
        // shown, no assistant circles.
        {ViewTypeConstants::vtComparison, makeView<ComparisonView>,
         {{QStringLiteral("MarkWidth"), 4.0f}, {QStringLiteral("ShowHeader"), true},
          {QStringLiteral("ShowCircles"), false}}},
        // The portfolio review worksheets, at their controls' own defaults.
        {ViewTypeConstants::vtDOLMA, makeView<DOLMAView>, QVariantMap()},
        {ViewTypeConstants::vtDOLMB, makeView<DOLMBView>, QVariantMap()},
        // The review graphs as the main window keeps them (its fonts, the
        // experienced level, circles on); the summary report as newly placed.
        {ViewTypeConstants::vtDOLMGraph, makeView<DOLMGraphView>,
         {{QStringLiteral("LargeFont"), QStringLiteral("Times New Roman,8.25,0,0,0,0")},
          {QStringLiteral("SmallFont"), QStringLiteral("Arial Narrow,8.25,0,0,0,0")},
          {QStringLiteral("TitleFont"), QStringLiteral("Times New Roman,8.25,0,0,0,0")},
          {QStringLiteral("CurrentSection"), 2}, {QStringLiteral("UserMode"), 1},
          {QStringLiteral("ShowCircles"), true}, {QStringLiteral("AutoRedraw"), false},
          {QStringLiteral("blnResetScrollBar"), false}}},
        {ViewTypeConstants::vtDOLMReport, makeView<DOLMReportView>},
        // The portfolio guide: the report with the properties the main window
        // keeps for it, and its chart at its own defaults.
        {ViewTypeConstants::vtFYNReport, makeView<FYNReportView>, FYNReportView::storedProperties()},
        {ViewTypeConstants::vtFYNGraph, makeView<FYNGraphView>},
        // The start page, with the choices the main window's form stores.
        {ViewTypeConstants::vtMainPage, makeView<MainPageView>,
         {{QStringLiteral("DefaultStudyChoice"), 110}, {QStringLiteral("DefaultDataChoice"), 120}}},
    };
    return views;
}

void installViews(frmMarlow &window)
{
    for (const InstalledView &row : installedViews()) {
        IHostedView *view = row.make();
        if (auto *stored = dynamic_cast<IStoredPropertiesView *>(view))
            stored->ReadProperties(row.properties);
        window.installView(view);
    }
}
