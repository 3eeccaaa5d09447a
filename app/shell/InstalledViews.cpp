#include "InstalledViews.h"

#include "AnalysisView.h"
#include "CheckListView.h"
#include "DOLMAView.h"
#include "FYNGraphView.h"
#include "FYNReportView.h"
#include "GraphView.h"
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
        // The portfolio guide: the report with the properties the main window
        // keeps for it, and its chart at its own defaults.
        {ViewTypeConstants::vtFYNReport, makeView<FYNReportView>, FYNReportView::storedProperties()},
        {ViewTypeConstants::vtFYNGraph, makeView<FYNGraphView>},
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
