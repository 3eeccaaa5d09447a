/*
 * Opens the data-entry window on the current company from the menu, the list bar and the
 * beginner's guide, and brings the edits back into the program. plugInto hangs the handlers on the
 * host; they lead to EditViewData or, for a guide page, to EditViewDataFromMessageCenter. On a
 * served view both take the company from that view, run showWindow and, after a change, set the
 * dirty flag, return the company to the view and call afterChange to redraw. The handlers share
 * ownership of the command object, so it lives at least until unplugFrom clears them.
 */
#include "DataEntryCommands.h"

#include "ICommandHost.h"
#include "ProjectionLines.h"
#include "ViewInterfaces.h"
#include "ZRDCompany.h"
#include "ZRDRegistry.h"
#include "ProgramContext.h"

#include <QAction>
#include <QWidget>

#include <optional>

using VT = ViewTypeConstants;

namespace {

// The company views these commands serve (check list, graph, analysis, the
// portfolio guide's report and graph, the portfolio review's sheets).
bool isServedView(int kind)
{
    // Decides the route for both ways in: EditViewData treats other views in its second branch,
    // while the guide's route opens nothing for them.
    switch (kind) {
    case 2: case 3: case 4: case 23: case 24: case 26: case 27: case 28:
        return true;
    default:
        return false;
    }
}

// The pages the window's tab strip offers: -1 asks for pages 1 to the
// chosen page.
int pagesForEditViewData(int view)
{
    // The argument is the active view, not the kind of window being opened. On view 3 with page 3
    // chosen, -1 offers pages 1 to 3.
    if (view == 23 || view == 24)
        return 2;
    if (view >= 26 && view <= 28)
        return 1;
    return -1;
}

// From the guide every page of the window is offered.
int pagesForGuide(int view)
{
    // Each count must reach the highest tab that dataEntryForGuidePage gives for the same kind,
    // such as 5 for kind 3; otherwise the guide would ask for a page that is not offered.
    switch (view) {
    case 2: return 4;
    case 3: return 5;
    case 4: return 4;
    case 23: case 24: return 2;
    default: return 1;
    }
}

// The list-bar entry marked while the window is open.
VT listBarBefore(int view)
{
    if (view == 23 || view == 24)
        return VT::vtFYNDataEntry;
    if (view >= 26 && view <= 28)
        return VT::vtDOLMDataEntry;
    return VT::vtDataEntry;
}

// The list-bar items that open a data-entry window: key, kind, page.
struct ListBarEntry
{
    const char *key;
    int kind;
    int page;
};
// Read by both plugInto and unplugFrom, so a row added here is hooked up and released without
// further code. Kinds 1, 22 and 25 are window kinds that isServedView does not know as views.
constexpr ListBarEntry listBarEntries[] = {
    {"DataEntry", 1, 1},
    {"FYNDE", 22, 2},
    {"DOLMDE", 25, 1},
};

} // namespace

// The callbacks set here capture this and are kept inside the member m_dataEntry, so they rely on
// the object staying at its address. The context and the host are held by reference and must
// outlive it.
DataEntryCommands::DataEntryCommands(ProgramContext &context, ICommandHost &window) : m_ctx(context), m_frm(window)
{
    m_dataEntry.InitDataEntry(context.objLocalizer, context.objRegistry(), context.objLoader);
    mdlDataEntryWindow::Services &services = m_dataEntry.services();
    services.owner = [this]() -> QWidget * { return m_frm.ownerWindow(); };
    services.factory = &context.factory();
    services.showHelp = [this](qint32 topic) {
        // Looked up at each call rather than copied now, so a service the host sets later is still
        // found.
        if (m_frm.services().showHelp)
            m_frm.services().showHelp(topic, QString());
    };
    services.explain = [this](qint32 itemID, int viewKind, const ZRDCompanyPtr &company) {
        if (m_frm.services().pelboExplain)
            m_frm.services().pelboExplain(itemID, toViewKind(viewKind), company);
    };
    services.guidePage = [this]() {
        IMessageCenter *center = m_frm.messageCenter();
        return center ? center->CurrentPage() : 0;
    };
    services.libraryWriteRefusal = [this] { return m_ctx.libraryWriteRefusal(); };
}

DataEntryCommands::~DataEntryCommands() = default;

std::shared_ptr<DataEntryCommands> DataEntryCommands::plugInto(ProgramContext &context, ICommandHost &window)
{
    // Each handler captures this shared pointer by value, which keeps the object alive even if the
    // caller drops the returned one.
    auto commands = std::make_shared<DataEntryCommands>(context, window);
    window.setCommandHandler(QStringLiteral("mnuViewDataEntry"), [commands]() { commands->ViewDataEntryCommand(); });
    for (const ListBarEntry &entry : listBarEntries) {
        // An item whose window is not part of the program stays disabled.
        if (!mdlDataEntryWindow::hasWindow(entry.kind))
            continue;
        const int kind = entry.kind;
        const int page = entry.page;
        // idCancel stands for no step in the guide: EditViewData moves the guide only for idNext
        // and idPrevious.
        window.setListBarHandler(QString::fromLatin1(entry.key),
                                 [commands, kind, page]() { commands->EditViewData(kind, page, idCancel); });
    }
    // The beginner's guide opens the windows of its steps through the host.
    window.services().editViewData = [commands](qint32 kind, qint32 page, qint32 command) {
        commands->EditViewData(kind, page, command);
    };
    return commands;
}

void DataEntryCommands::unplugFrom(ICommandHost &window)
{
    // Empty handlers release the shared pointers taken in plugInto. After the last one the object
    // is destroyed, unless someone else still holds it.
    window.setCommandHandler(QStringLiteral("mnuViewDataEntry"), {});
    for (const ListBarEntry &entry : listBarEntries)
        window.setListBarHandler(QString::fromLatin1(entry.key), {});
    window.services().editViewData = {};
}

int DataEntryCommands::showWindow(int intTab, int intKind, bool &blnDirty, ZRDCompanyPtr &objCompany,
                                  int intShowTabs)
{
    // Which rates the program fitted from the figures the window may change:
    // those it then changes are fitted again, by the graph and every reader.
    const std::optional<ProjectionLines::FittedLines> fitted =
        objCompany ? std::optional<ProjectionLines::FittedLines>(std::in_place, *objCompany) : std::nullopt;
    // A function set in m_window takes the place of the real window and gets the same arguments.
    // The company goes by reference, so either may put another object there.
    const int result = m_window ? m_window(intTab, intKind, blnDirty, objCompany, intShowTabs)
                                : m_dataEntry.ShowDataEntryWindow(intTab, intKind, blnDirty, objCompany, intShowTabs);
    // The fitted lines were noted before the window opened; the refit compares them with the
    // company as it stands now, which may be a different object.
    if (blnDirty && fitted && objCompany)
        fitted->RefitChanged(*objCompany);
    return result;
}

void DataEntryCommands::ViewDataEntryCommand()
{
    // A missing menu item counts as a beginner, who gets the window that belongs to the guide's
    // current page.
    const QAction *experienced = m_frm.menuItem(QStringLiteral("mnuOptionsUserLevelAdvance"));
    if (experienced && experienced->isChecked())
        EditViewData(1, 1, idCancel);
    else
        ShowDataEntryForPage();
}

bool DataEntryCommands::dataEntryForGuidePage(int page, int &intKind, int &intTab)
{
    struct Range
    {
        int first, last, kind, tab;
    };
    static constexpr Range ranges[] = {
        {1001, 1002, 2, 1},  {1003, 1005, 2, 2},  {1006, 1010, 2, 3},  {1011, 1016, 2, 4},
        {1101, 1102, 3, 1},  {1103, 1107, 3, 2},  {1108, 1112, 3, 3},  {1113, 1115, 3, 4},
        {1116, 1118, 3, 5},  {1119, 1121, 4, 1},  {1122, 1127, 4, 2},  {1128, 1140, 4, 3},
        {1701, 1705, 23, 1}, {1707, 1709, 23, 2}, {1801, 1803, 24, 2}, {1804, 1810, 24, 1},
        {2101, 2119, 26, 1},
    };
    // Page 1109 falls in 1108 to 1112 and gives kind 3, tab 3. Page 1706 is in no range, so the
    // result is false and both outputs keep their values. The ranges do not overlap, so their
    // order does not matter.
    for (const Range &r : ranges) {
        if (page >= r.first && page <= r.last) {
            intKind = r.kind;
            intTab = r.tab;
            return true;
        }
    }
    return false;
}

void DataEntryCommands::ShowDataEntryForPage()
{
    IMessageCenter *center = m_frm.messageCenter();
    if (!center)
        return;
    int kind = 0, tab = 0;
    if (dataEntryForGuidePage(center->CurrentPage(), kind, tab))
        EditViewDataFromMessageCenter(kind, tab);
}

void DataEntryCommands::refreshAlerts(int viewKind)
{
    // The alerts are computed for the company in the context, so an edited company has to be
    // stored there before this call.
    if (m_frm.services().refreshAlerts)
        m_frm.services().refreshAlerts(toViewKind(viewKind), m_ctx.objCurrentCompany);
}

void DataEntryCommands::afterChange(int viewKind, bool pushModes)
{
    // Callers give the edited company to the view first; the redraws below take no company and
    // would otherwise show the old one. A view that is not hosted is skipped.
    const VT kind = toViewKind(viewKind);
    switch (viewKind) {
    case 2:
        refreshAlerts(viewKind);
        if (auto *view = m_frm.hostedViewAs<ICheckListView>(kind))
            view->Refresh();
        break;
    case 3:
        if (auto *view = m_frm.hostedViewAs<IGraphView>(kind))
            view->Draw();
        refreshAlerts(viewKind);
        break;
    case 4:
        if (auto *view = m_frm.hostedViewAs<IAnalysisView>(kind)) {
            const ZRDCompanyPtr &company = m_ctx.objCurrentCompany;
            // The two modes must reach the view before Draw to show in this drawing. The guide's
            // route passes false and leaves the view's own modes alone.
            if (pushModes && company && company->vntOption) {
                view->setUseBookValue(company->vntOption->blnBookVal);
                view->setUseTaxRate(company->vntOption->blnTaxRate);
            }
            view->Draw();
        }
        refreshAlerts(viewKind);
        break;
    case 23:
    case 24:
    case 26:
    case 27:
        // The alert refresh of these sheets recomputes and redraws them.
        refreshAlerts(viewKind);
        break;
    case 28:
        if (auto *view = m_frm.hostedViewAs<IDOLMGraphView>(kind))
            view->Draw();
        break;
    default:
        break;
    }
}

void DataEntryCommands::EditViewData(int intKind, int intTab, int intCommand)
{
    // Without a company the guide does not move either, whatever the command.
    if (!m_ctx.objCurrentCompany) {
        m_frm.PromptNoCompany();
        return;
    }
    ZRDRegistry &settings = m_ctx.registry();
    // 1 is the experienced user and 0 the beginner with the guide; for other values the method
    // ends before the guide part.
    const qint32 userMode = settings.UserMode();
    const bool experienced = userMode == 1;
    const VT active = m_ctx.ActiveView;
    const int a = toInt(active);

    if (isServedView(a)) {
        // With data entry switched off, a beginner sees no window here but the guide still steps
        // on below.
        if (settings.ShowDataEntry() || experienced) {
            if (experienced)
                m_frm.UpdateListBar(listBarBefore(a));
            auto *view = m_frm.hostedViewAs<ICompanyView>(active);
            // The view hands out the company with its judgements written
            // in; some views hand out a copy, which becomes the current
            // company whether or not anything is changed.
            if (view) {
                if (ZRDCompanyPtr company = view->objCompany())
                    m_ctx.objCurrentCompany = company;
            }
            bool changed = false;
            // The context's own pointer is passed, so an object the window puts there is at once
            // the current company.
            showWindow(intTab, intKind, changed, m_ctx.objCurrentCompany, pagesForEditViewData(a));
            if (changed) {
                m_ctx.blnCompanyDirty = true;
                // Needed because the view may have handed out a copy: without this it would go on
                // showing its old company.
                if (view)
                    view->setObjCompany(m_ctx.objCurrentCompany);
                afterChange(a, true);
            }
            if (experienced)
                m_frm.UpdateListBar(active);
        }
    } else {
        m_frm.UpdateListBar(VT::vtDataEntry);
        // The stock report holds judgement edits of its own; take them back
        // first, so that handing the edited company to it keeps them.
        if (active == VT::vtStockReport)
            m_frm.SyncView(active, false);
        bool changed = false;
        showWindow(intTab, intKind, changed, m_ctx.objCurrentCompany, -1);
        if (changed) {
            m_ctx.blnCompanyDirty = true;
            if (auto *report = m_frm.hostedViewAs<IStockReportView>(VT::vtStockReport)) {
                report->setObjCompany(m_ctx.objCurrentCompany);
                report->Refresh();
            }
        }
        // Puts the mark back on the view that was active before the window opened.
        m_frm.UpdateListBar(active);
    }

    // The rest is the beginner's guide.
    if (userMode != 0)
        return;
    IMessageCenter *center = m_frm.messageCenter();
    if (!center)
        return;
    // Done before any step, and also when nothing was edited, since taking the company from the
    // view may already have replaced the current one.
    center->setObjCompanyData(m_ctx.objCurrentCompany);
    if (intCommand == idNext) {
        center->MoveNext();
        if (m_frm.services().onMessageCenterPage)
            m_frm.services().onMessageCenterPage(idNext);
    } else if (intCommand == idPrevious) {
        // At a page with nothing before it the number stays the same, and the method ends without
        // telling the host of a move.
        const qint32 before = center->CurrentPage();
        center->MovePrevious();
        if (center->CurrentPage() == before)
            return;
        if (m_frm.services().onMessageCenterPage)
            m_frm.services().onMessageCenterPage(idPrevious);
        // Stepping back onto the graph's last data page brings the graph in
        // front of the view shown, without making it the current view.
        const VT shown = m_ctx.ActiveView;
        // The active view was read after the page service ran, as that may have switched it. The
        // shown view is synced out and hidden first, then the graph is synced in, shown and laid
        // out.
        if (center->CurrentPage() == 1118 && shown != VT::vtGraph) {
            if (IHostedView *view = m_frm.SyncView(shown, false)) {
                if (QWidget *widget = view->widget())
                    widget->setVisible(false);
            }
            if (IHostedView *graph = m_frm.SyncView(VT::vtGraph, true)) {
                if (QWidget *widget = graph->widget()) {
                    widget->setVisible(true);
                    m_frm.LayoutActiveView(VT::vtGraph);
                }
            }
        }
    }
}

// The guide's route asks neither the user mode nor the data-entry setting, leaves the list bar
// alone and does not move the guide.
void DataEntryCommands::EditViewDataFromMessageCenter(int intKind, int intTab)
{
    const VT active = m_ctx.ActiveView;
    const int a = toInt(active);
    if (!isServedView(a))
        return;
    auto *view = m_frm.hostedViewAs<ICompanyView>(active);
    if (view) {
        if (ZRDCompanyPtr company = view->objCompany())
            m_ctx.objCurrentCompany = company;
    }
    bool changed = false;
    showWindow(intTab, intKind, changed, m_ctx.objCurrentCompany, pagesForGuide(a));
    if (changed) {
        m_ctx.blnCompanyDirty = true;
        if (view)
            view->setObjCompany(m_ctx.objCurrentCompany);
        afterChange(a, false);
    }
}
