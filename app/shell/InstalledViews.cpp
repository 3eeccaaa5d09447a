#include "InstalledViews.h"

#include "AnalysisView.h"
#include "CheckListView.h"
#include "DOLMAView.h"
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
        // The portfolio review worksheets, at their controls' own defaults.
        {ViewTypeConstants::vtDOLMA, makeView<DOLMAView>, QVariantMap()},
        {ViewTypeConstants::vtDOLMB, makeView<DOLMBView>, QVariantMap()},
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
