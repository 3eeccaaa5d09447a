/*
 * Puts a company into one view at a time. LoadView picks the loader for a kind; each loader finds
 * its view through the lookup, hands it the company and, on the first load, also applies the
 * stored options and the starting marks. The loaded flags decide what counts as a first load, and
 * ResetViewLoadFlags makes the next load of each view a first one again. ApplyOptionsToAllViews
 * reads the same flags to pass over views that have not been loaded.
 */
#include "mdlLoad.h"

#include "ProjectionLines.h"
#include "ZRDCompany.h"
#include "ZRDRegistry.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace {

// The hourglass for one load.
class LoadCursor
{
public:
    LoadCursor()
    {
        // Override cursors belong to a GUI application. With a plain core application, or none at
        // all, the cast gives null and the cursor is left alone.
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            m_set = true;
        }
    }
    ~LoadCursor()
    {
        // Qt keeps override cursors on a stack, so just the one pushed here is popped; nested
        // loads each undo their own.
        if (m_set)
            QGuiApplication::restoreOverrideCursor();
    }
    // A copy would pop the stack a second time and take away a cursor set elsewhere.
    LoadCursor(const LoadCursor &) = delete;
    LoadCursor &operator=(const LoadCursor &) = delete;

private:
    bool m_set = false;
};

// True as soon as one answer is given: a text that is not empty, or a choice above 0. Choices of 0
// or below count as unanswered, so an empty text with intKDR0d = 2 gives true, and with all
// choices at 0 false.
bool anyReportSectionZeroAnswer(const ZRDJReport &r)
{
    if (!r.strKDR0a.isEmpty())
        return true;
    const int choices[] = {r.intKDR0b, r.intKDR0c, r.intKDR0d, r.intKDR0e, r.intKDR0f, r.intKDR0g, r.intKDR0h,
                           r.intKDR0i, r.intKDR0j, r.intKDR0k, r.intKDR0l, r.intKDR0m, r.intKDR0n};
    for (int choice : choices) {
        if (choice > 0)
            return true;
    }
    return false;
}

} // namespace

// The view lookup is kept here and also given to m_options, so options and companies reach the
// views by the same road.
mdlLoad::mdlLoad(ZRDRegistry &settings, mdlOption::ViewLookup views, mdlOption::MessageCenterLookup messageCenter)
    : m_settings(settings), m_views(views), m_options(settings, views, std::move(messageCenter))
{
}

template <typename T>
T *mdlLoad::view(ViewTypeConstants kind) const
{
    // Null when there is no lookup, when it has no view of this kind, or when the view does not
    // implement the interface asked for. The loaders test for this before they use the result.
    return m_views ? dynamic_cast<T *>(m_views(kind)) : nullptr;
}

void mdlLoad::ResetViewLoadFlags()
{
    // Only the flags go; the views keep what they show until their next load.
    m_loaded.clear();
}

bool mdlLoad::isLoaded(ViewTypeConstants kind) const
{
    // A kind that was never marked has no entry and reads as not loaded.
    return m_loaded.value(toInt(kind), false);
}

bool mdlLoad::firstLoad(ViewTypeConstants kind) const
{
    return !isLoaded(kind);
}

void mdlLoad::markLoaded(ViewTypeConstants kind)
{
    m_loaded.insert(toInt(kind), true);
}

void mdlLoad::refreshAlerts(ViewTypeConstants kind, const ZRDCompanyPtr &company)
{
    // The alert callback is optional; without one a load simply goes on.
    if (m_alerts)
        m_alerts(kind, company);
}

void mdlLoad::LoadCheckListView(ZRDCompanyPtr &company)
{
    auto *v = view<ICheckListView>(ViewTypeConstants::vtCheckList);
    // Returning here leaves the loaded flag unset, so the first-load work is still done once the
    // view and a company are there.
    if (!v || !company)
        return;
    LoadCursor busy;
    const bool first = firstLoad(ViewTypeConstants::vtCheckList);
    if (first) {
        v->Clear();
        m_options.ApplyCheckListOptions();
        if (const auto &j = company->vntJVNL) {
            // Section 10 is marked only when all four texts are filled in; a single empty one, say
            // the stock price, leaves it unmarked.
            if (!j->strRevObj.isEmpty() && !j->strEPSObj.isEmpty() && !j->strProjEPSObj.isEmpty()
                && !j->strStockPrice.isEmpty())
                v->setMarkSection(10);
        }
    }
    v->setObjCompany(company);
    refreshAlerts(ViewTypeConstants::vtCheckList, company);
    v->Refresh();
    if (first) {
        // The dirty flag is dropped on a first load only. A reload must not do so, or changes
        // still pending in the view would pass for none.
        v->setBlnDirty(false);
        markLoaded(ViewTypeConstants::vtCheckList);
    }
}

void mdlLoad::LoadGraphView(ZRDCompanyPtr &company)
{
    auto *v = view<IGraphView>(ViewTypeConstants::vtGraph);
    if (!v || !company)
        return;
    LoadCursor busy;
    const bool first = firstLoad(ViewTypeConstants::vtGraph);
    if (first) {
        v->Clear();
        m_options.ApplyGraphOptions(false);
    }
    // Worked out from the company on each load, not just the first, and set before the company is
    // handed over.
    v->setComputerProjection(ProjectionLines::BothPlacedAnew(*company));
    v->setObjCompany(company);
    // Runs after ApplyGraphOptions so that user mode 0 overrides the stored options. Being limited
    // to the first load, it leaves plot switches changed later as they are.
    if (first && m_settings.UserMode() == 0) {
        const ZRDOptionPtr option = company->vntOption;
        // A company without an option record takes the same branch as one with a projection line
        // missing.
        if (option && option->blnEPSProjLine && option->blnRevProjLine) {
            v->setPlotQuarter(true);
            v->setRecentQFigures(m_settings.ShowRecentQ());
        } else {
            // A beginner without both projection lines starts from an empty
            // graph.
            v->setPlotRevenue(false);
            v->setShowTrendRev(false);
            v->setShowProjRev(false);
            v->setPlotEPS(false);
            v->setShowTrendEPS(false);
            v->setShowProjEPS(false);
            v->setPlotPrice(false);
            v->setPlotQuarter(false);
            v->setRecentQFigures(false);
        }
    }
    // Drawn after the switches above are set, so the picture already follows them.
    v->Draw();
    refreshAlerts(ViewTypeConstants::vtGraph, company);
    if (first) {
        v->setBlnDirty(false);
        markLoaded(ViewTypeConstants::vtGraph);
    }
}

void mdlLoad::LoadAnalysisView(ZRDCompanyPtr &company)
{
    auto *v = view<IAnalysisView>(ViewTypeConstants::vtAnalysis);
    if (!v || !company)
        return;
    LoadCursor busy;
    const bool first = firstLoad(ViewTypeConstants::vtAnalysis);
    if (first) {
        v->Clear();
        v->setBlnSimpleLowPrice(true);
        // Starts without a marked section; the test below may set one.
        v->setMarkSection(-1);
        m_options.ApplyAnalysisOptions(false);
        const auto &j = company->vntJAnalysis;
        auto *graph = view<IGraphView>(ViewTypeConstants::vtGraph);
        // Section 11 is marked when the projected low price and the EPS rate are both above 0 and
        // the graph shows projected EPS. A low price of 12.5 with a rate of 0 leaves the mark
        // alone, as does a missing graph view.
        if (j && j->sngProjPriceLow > 0 && ProjectionLines::Rate(*company, ProjectionLines::Line::EPS) > 0 && graph
            && graph->ShowProjEPS())
            v->setMarkSection(11);
    }
    v->setObjCompany(company);
    v->Draw();
    refreshAlerts(ViewTypeConstants::vtAnalysis, company);
    if (first) {
        markLoaded(ViewTypeConstants::vtAnalysis);
        v->setBlnDirty(false);
    }
}

void mdlLoad::LoadStockReportView(ZRDCompanyPtr &company)
{
    auto *v = view<IStockReportView>(ViewTypeConstants::vtStockReport);
    if (!v || !company)
        return;
    {
        LoadCursor busy;
        const bool first = firstLoad(ViewTypeConstants::vtStockReport);
        if (first)
            m_options.ApplyStockReportOptions();
        // The load rebuilds the page from the company's answers record:
        // answers given since the last read-back would be lost, so a changed
        // report hands them to the company it is given first.
        if (v->IsDirty()) {
            // Read before setObjCompany below, since afterwards the view would name the new
            // company as its own. When the same company is loaded again there is nothing to hand
            // over.
            ZRDCompanyPtr held = v->objCompany();
            if (held && held != company)
                company->vntJKDR = held->vntJKDR;
        }
        v->setObjCompany(company);
        // Draws only once the report has been shown; its first Show draws.
        v->Refresh();
        if (first) {
            // Tested after the handover above, so answers carried from the held company count too.
            if (company->vntJKDR && anyReportSectionZeroAnswer(*company->vntJKDR))
                v->setHighlightSection(8);
            // Showing the control is the view switch's business: a load for
            // printing must not put the report over the view in front.
            markLoaded(ViewTypeConstants::vtStockReport);
        }
    }
}

void mdlLoad::LoadFYNReportView(ZRDCompanyPtr &company)
{
    auto *v = view<IFYNReportView>(ViewTypeConstants::vtFYNReport);
    if (!v || !company)
        return;
    LoadCursor busy;
    const bool first = firstLoad(ViewTypeConstants::vtFYNReport);
    if (first)
        m_options.ApplyFYNReportOptions();
    // A later load stops after this call: alerts, highlight and drawing belong to the first load.
    v->setObjCompany(company);
    if (first) {
        refreshAlerts(ViewTypeConstants::vtFYNReport, company);
        if (const auto &j = company->vntJFYN) {
            // Element 1 of each of the four arrays is looked at, and one zero is enough: 20, 0, 25
            // and 12 highlight section 1. This comes before Draw so that the drawing can show it.
            if (vb::at(j->vntBuyBelow, 1) == 0 || vb::at(j->vntSellAbove, 1) == 0 || vb::at(j->vntHiPE, 1) == 0
                || vb::at(j->vntLowPE, 1) == 0)
                v->setHighlightSection(1);
        }
        v->Draw();
        markLoaded(ViewTypeConstants::vtFYNReport);
    }
}

void mdlLoad::LoadFYNGraphView(ZRDCompanyPtr &company)
{
    auto *v = view<IFYNGraphView>(ViewTypeConstants::vtFYNGraph);
    if (!v || !company)
        return;
    LoadCursor busy;
    const bool first = firstLoad(ViewTypeConstants::vtFYNGraph);
    if (first)
        m_options.ApplyFYNGraphOptions();
    // Unlike the other first loads, this one asks for no drawing itself.
    v->setObjCompany(company);
    if (first) {
        refreshAlerts(ViewTypeConstants::vtFYNGraph, company);
        markLoaded(ViewTypeConstants::vtFYNGraph);
    }
}

void mdlLoad::LoadDOLMAView(ZRDCompanyPtr &company)
{
    auto *v = view<IDOLMAView>(ViewTypeConstants::vtDOLMA);
    if (!v || !company)
        return;
    LoadCursor busy;
    const bool first = firstLoad(ViewTypeConstants::vtDOLMA);
    if (first)
        m_options.ApplyDOLMAOptions();
    // A later load only hands over the company. This view gets no alert refresh, even on its first
    // load.
    v->setObjCompany(company);
    if (first) {
        v->Draw();
        markLoaded(ViewTypeConstants::vtDOLMA);
    }
}

void mdlLoad::LoadDOLMBView(ZRDCompanyPtr &company)
{
    auto *v = view<IDOLMBView>(ViewTypeConstants::vtDOLMB);
    if (!v || !company)
        return;
    LoadCursor busy;
    const bool first = firstLoad(ViewTypeConstants::vtDOLMB);
    if (first)
        m_options.ApplyDOLMBOptions();
    v->setObjCompany(company);
    if (first) {
        // Alerts are refreshed once the view has its company and before it is drawn.
        refreshAlerts(ViewTypeConstants::vtDOLMB, company);
        v->Draw();
        markLoaded(ViewTypeConstants::vtDOLMB);
    }
}

void mdlLoad::LoadDOLMGraphView(ZRDCompanyPtr &company)
{
    auto *v = view<IDOLMGraphView>(ViewTypeConstants::vtDOLMGraph);
    if (!v || !company)
        return;
    LoadCursor busy;
    const bool first = firstLoad(ViewTypeConstants::vtDOLMGraph);
    if (first)
        m_options.ApplyDOLMGraphOptions();
    v->setObjCompany(company);
    if (first) {
        v->Draw();
        markLoaded(ViewTypeConstants::vtDOLMGraph);
    }
}

// The result says whether the kind has a loader, not whether a view was filled: a missing view or
// a null company still gives true, and false means a kind not listed here.
bool mdlLoad::LoadView(ViewTypeConstants kind, ZRDCompanyPtr &company)
{
    switch (kind) {
    case ViewTypeConstants::vtCheckList: LoadCheckListView(company); return true;
    case ViewTypeConstants::vtGraph: LoadGraphView(company); return true;
    case ViewTypeConstants::vtAnalysis: LoadAnalysisView(company); return true;
    case ViewTypeConstants::vtStockReport: LoadStockReportView(company); return true;
    case ViewTypeConstants::vtFYNReport: LoadFYNReportView(company); return true;
    case ViewTypeConstants::vtFYNGraph: LoadFYNGraphView(company); return true;
    case ViewTypeConstants::vtDOLMA: LoadDOLMAView(company); return true;
    case ViewTypeConstants::vtDOLMB: LoadDOLMBView(company); return true;
    case ViewTypeConstants::vtDOLMGraph: LoadDOLMGraphView(company); return true;
    default: return false;
    }
}

// Applies changed options to views that are already loaded. The others are passed over, since
// their first load applies the options anyway.
void mdlLoad::ApplyOptionsToAllViews(bool comparisonOpen, bool dolmReportOpen)
{
    // The graph first: the analysis and the guide report take its zone split.
    if (isLoaded(ViewTypeConstants::vtGraph))
        m_options.ApplyGraphOptions(true);
    // The graph and the analysis get true here and false on a first load, which lets their options
    // tell the two cases apart.
    if (isLoaded(ViewTypeConstants::vtAnalysis))
        m_options.ApplyAnalysisOptions(true);
    if (isLoaded(ViewTypeConstants::vtCheckList))
        m_options.ApplyCheckListOptions();
    if (isLoaded(ViewTypeConstants::vtStockReport))
        m_options.ApplyStockReportOptions();
    // The comparison and the DOLM report below have no loader here and so no loaded flag; the
    // caller says whether they are open.
    if (comparisonOpen)
        m_options.ApplyComparisonOptions();
    if (isLoaded(ViewTypeConstants::vtFYNReport))
        m_options.ApplyFYNReportOptions();
    if (isLoaded(ViewTypeConstants::vtFYNGraph))
        m_options.ApplyFYNGraphOptions();
    if (isLoaded(ViewTypeConstants::vtDOLMA))
        m_options.ApplyDOLMAOptions();
    if (isLoaded(ViewTypeConstants::vtDOLMB))
        m_options.ApplyDOLMBOptions();
    if (isLoaded(ViewTypeConstants::vtDOLMGraph))
        m_options.ApplyDOLMGraphOptions();
    if (dolmReportOpen)
        m_options.ApplyDOLMReportOptions();
}
