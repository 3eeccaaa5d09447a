#include "InstalledViews.h"

#include "AnalysisView.h"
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
        // The stock study graph, the analysis and the report.
        {ViewTypeConstants::vtGraph, makeView<GraphView>},
        {ViewTypeConstants::vtAnalysis, makeView<AnalysisView>},
        {ViewTypeConstants::vtStockReport, makeView<StockReportView>},
        // The start page.
        {ViewTypeConstants::vtMainPage, makeView<MainPageView>},
    };
    return views;
}

void installViews(frmMarlow &window)
{
    for (const InstalledView &view : installedViews())
        window.installView(view.make());
}
