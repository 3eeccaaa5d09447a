/*
 * Connects the main window's menu, list bar and service table to the comparison, review report,
 * company and lookup-list helpers, and answers those helpers' requests in turn. plugInto builds
 * one object and registers its handlers; a click then runs a helper, which calls back through the
 * DocumentCommandHost methods, and these pass the request on to the window, the document module,
 * the load module or the program context. The SideDocumentHooks methods go the other way, from the
 * program into the two document helpers. The company, its changed flag and the active view are
 * kept in the context, not here. The registered handlers keep the object alive until unplugFrom
 * removes them.
 */
#include "DocumentCommands.h"

#include "CompanyCommands.h"
#include "ICommandHost.h"
#include "Localizer.h"
#include "ViewInterfaces.h"
#include "ZRDCompany.h"
#include "ZRDRegistry.h"
#include "frmPrintDialog.h"
#include "mdlCompare.h"
#include "mdlDOLMReport.h"
#include "mdlDocument.h"
#include "mdlList.h"
#include "mdlLoad.h"
#include "ProgramContext.h"
#include "mdlOpenSave.h"

#include <QPrinter>

namespace {

// The menu items and list-bar keys these commands serve.
constexpr const char *menuItems[] = {
    "mnuFileNewComparison", "mnuFileOpenComparison", "mnuFileDeleteComparison", "mnuFileNewDOLMReport",
    "mnuFileOpenDOLMReport", "mnuFileDeleteDOLMReport", "mnuFilePrintReport", "mnuOptionsReset",
    "mnuOptionsShareSplit", "mnuViewHalvern", "mnuViewDOLMReport",
};
// unplugFrom walks these two tables, while plugInto spells the names out again. A name added there
// must be added here too, or its handler stays on the window after unplugging and keeps the whole
// object alive.
constexpr const char *listBarKeys[] = {
    "NewCompare", "OpenCompare", "SaveCompare", "DeleteCompare",
    "NewDOLMReport", "OpenDOLMReport", "SaveDOLMReport", "DeleteDOLMReport",
};

} // namespace

// The helpers receive this object as their host while it is still being built, so they must not
// call back into it from their own constructors: members such as m_company and m_list are not
// ready then.
DocumentCommands::DocumentCommands(ProgramContext &context, ICommandHost &window, mdlDocument &document,
                                   DocumentPrompts &prompts, mdlLoad &load)
    : m_ctx(context), m_window(window), m_document(document), m_prompts(prompts), m_load(load)
{
    m_openSave = std::make_unique<mdlOpenSave>(context.objLoader, context.objLocalizer, &context.registry());
    m_openSave->setOwner(window.ownerWindow());
    // These callbacks capture this without owning it. That holds because m_openSave belongs to
    // this object and goes away with it.
    m_openSave->setHelpHandler([this](int topic) { showHelp(topic); });
    m_openSave->setGuidePage([this]() { return messageCenterPage(); }, [this](int page) { setMessageCenterPage(page); });
    m_compare = std::make_unique<mdlCompare>(context.objLoader, context.objLocalizer, *this);
    m_dolmReport = std::make_unique<mdlDOLMReport>(context.objLoader, context.objLocalizer, *this);
    m_company = std::make_unique<CompanyCommands>(context.objLocalizer, *this);
    m_list = std::make_unique<mdlList>(context.objLoader, context.objLocalizer, *this);
}

// Defaulted here, where the helpers' headers are included, because a unique_ptr can delete only a
// complete type.
DocumentCommands::~DocumentCommands() = default;

std::shared_ptr<DocumentCommands> DocumentCommands::plugInto(ProgramContext &context, ICommandHost &window,
                                                            mdlDocument &document, DocumentPrompts &prompts,
                                                            mdlLoad &load)
{
    auto commands = std::make_shared<DocumentCommands>(context, window, document, prompts, load);
    DocumentCommands *c = commands.get();
    // Each handler stores its own copy of the shared pointer and of fn, so the object lives as
    // long as one handler is registered. The reference to window is used only while plugInto runs
    // and is not kept in the handler. The functions take the object as a parameter and may reach
    // its private helpers because they are written inside a member function.
    auto menu = [&window, commands](const char *name, std::function<void(DocumentCommands &)> fn) {
        window.setCommandHandler(QString::fromLatin1(name), [commands, fn]() { fn(*commands); });
    };
    menu("mnuFileNewComparison", [](DocumentCommands &d) { d.m_compare->NewComparison(); });
    menu("mnuFileOpenComparison", [](DocumentCommands &d) { d.m_compare->OpenComparison(0); });
    menu("mnuFileDeleteComparison", [](DocumentCommands &d) { d.m_compare->DeleteComparisons(); });
    menu("mnuFileNewDOLMReport", [](DocumentCommands &d) { d.m_dolmReport->NewDOLMReport(); });
    menu("mnuFileOpenDOLMReport", [](DocumentCommands &d) { d.m_dolmReport->OpenDOLMReport(0); });
    menu("mnuFileDeleteDOLMReport", [](DocumentCommands &d) { d.m_dolmReport->DeleteDOLMReports(); });
    menu("mnuFilePrintReport", [](DocumentCommands &d) { d.m_document.PrintViews(false); });
    menu("mnuOptionsReset", [](DocumentCommands &d) { d.m_company->ShowResetJudgment(); });
    menu("mnuOptionsShareSplit", [](DocumentCommands &d) { d.m_company->IssueShareSplit(); });
    // View > Halvern and View > DOLM Report show the open document, or
    // start a new one when none is open.
    menu("mnuViewHalvern", [](DocumentCommands &d) {
        if (d.m_compare->IsComparisonOpen())
            d.m_window.ShowView(ViewTypeConstants::vtComparison, true);
        else
            d.m_compare->NewComparison();
    });
    menu("mnuViewDOLMReport", [](DocumentCommands &d) {
        if (d.m_dolmReport->IsDOLMReportOpen())
            d.m_window.ShowView(ViewTypeConstants::vtDOLMReport, true);
        else
            d.m_dolmReport->NewDOLMReport();
    });

    auto bar = [&window, commands](const char *key, std::function<void(DocumentCommands &)> fn) {
        window.setListBarHandler(QString::fromLatin1(key), [commands, fn]() { fn(*commands); });
    };
    bar("NewCompare", [](DocumentCommands &d) { d.m_compare->NewComparison(); });
    bar("OpenCompare", [](DocumentCommands &d) { d.m_compare->OpenComparison(0); });
    bar("SaveCompare", [](DocumentCommands &d) { d.m_compare->SaveComparison(false); });
    bar("DeleteCompare", [](DocumentCommands &d) { d.m_compare->DeleteComparisons(); });
    bar("NewDOLMReport", [](DocumentCommands &d) { d.m_dolmReport->NewDOLMReport(); });
    bar("OpenDOLMReport", [](DocumentCommands &d) { d.m_dolmReport->OpenDOLMReport(0); });
    bar("SaveDOLMReport", [](DocumentCommands &d) { d.m_dolmReport->SaveDOLMReport(false); });
    bar("DeleteDOLMReport", [](DocumentCommands &d) { d.m_dolmReport->DeleteDOLMReports(); });

    // The services capture the bare pointer c, not the shared one, so they add nothing to the
    // object's lifetime. They are good only while a handler above, or the caller's returned
    // pointer, holds the object, which is why unplugFrom clears both groups together.
    ICommandHost::Services &services = window.services();
    services.isComparisonOpen = [c]() { return c->m_compare->IsComparisonOpen(); };
    services.isDOLMReportOpen = [c]() { return c->m_dolmReport->IsDOLMReportOpen(); };
    services.newComparison = [c]() { c->m_compare->NewComparison(); };
    services.newDOLMReport = [c]() { c->m_dolmReport->NewDOLMReport(); };
    services.comparisonRemoveCompany = [c](qint32 id) { c->m_compare->DeleteComparisonCompany(id, false); };
    services.comparisonCompanies = [c](const QVector<qint32> &ids) {
        return c->m_compare->SupplyComparisonCompanies(ids);
    };
    services.dolmReportCompanies = [c](const QVector<qint32> &ids) { c->m_dolmReport->ShowDOLMReportCompanies(ids); };
    services.editLookupList = [c](int kind) { c->EditLookupList(kind); };
    // Whether the two documents are open is asked at the moment the options are applied, not when
    // the service is plugged in.
    services.applyOptionsToAllViews = [c]() {
        c->m_load.ApplyOptionsToAllViews(c->m_compare->IsComparisonOpen(), c->m_dolmReport->IsDOLMReportOpen());
    };
    // Runs last, so the menu refresh finds every handler and service already in place.
    window.UpdateMenus();
    return commands;
}

// Undoes plugInto. Removing the last handler can destroy the object if nobody else holds the
// pointer plugInto returned, so the services, which do not own it, have to be emptied in the same
// call, before anything can use them again.
void DocumentCommands::unplugFrom(ICommandHost &window)
{
    for (const char *name : menuItems)
        window.setCommandHandler(QString::fromLatin1(name), {});
    for (const char *key : listBarKeys)
        window.setListBarHandler(QString::fromLatin1(key), {});
    ICommandHost::Services &services = window.services();
    services.isComparisonOpen = {};
    services.isDOLMReportOpen = {};
    services.newComparison = {};
    services.newDOLMReport = {};
    services.comparisonRemoveCompany = {};
    services.comparisonCompanies = {};
    services.dolmReportCompanies = {};
    services.editLookupList = {};
    services.applyOptionsToAllViews = {};
}

void DocumentCommands::EditLookupList(int kind)
{
    m_list->EditLookupList(kind);
}

// --- SideDocumentHooks -----------------------------------------------------

bool DocumentCommands::IsComparisonOpen() { return m_compare->IsComparisonOpen(); }
bool DocumentCommands::CloseComparison(bool keepCaption) { return m_compare->CloseComparison(keepCaption); }
// Reduces the save result to yes or no: only Saved gives true. Every other outcome gives false, so
// a caller must read false as "not stored" and cannot tell the reasons apart.
bool DocumentCommands::SaveComparison(bool saveAs)
{
    return m_compare->SaveComparison(saveAs) == mdlCompare::SaveResult::Saved;
}
QString DocumentCommands::GetComparisonName() { return m_compare->GetComparisonName(); }
void DocumentCommands::OpenComparison(int id) { m_compare->OpenComparison(id); }
bool DocumentCommands::IsDOLMReportOpen() { return m_dolmReport->IsDOLMReportOpen(); }
bool DocumentCommands::CloseDOLMReport(bool keepCaption) { return m_dolmReport->CloseDOLMReport(keepCaption); }
bool DocumentCommands::SaveDOLMReport(bool saveAs)
{
    return m_dolmReport->SaveDOLMReport(saveAs) == mdlDOLMReport::SaveResult::Saved;
}
QString DocumentCommands::GetDOLMReportName() { return m_dolmReport->GetDOLMReportName(); }
void DocumentCommands::OpenDOLMReport(int id) { m_dolmReport->OpenDOLMReport(id); }

// Taking the view's copy back has to come before the print window opens, since printView loads the
// context's company into a view and would otherwise print the older figures. The result is true
// however the window was left, so it does not tell whether anything was printed.
bool DocumentCommands::ShowPrintSelection(QPrinter &printer)
{
    // The printed forms show the view's unsaved changes.
    syncView(activeView(), false);
    frmPrintDialog window(*this, m_ctx.objLocalizer, m_window.ownerWindow());
    window.Me_Load(printer);
    return true;
}

// --- DocumentCommandHost ---------------------------------------------------

QWidget *DocumentCommands::ownerWindow() { return m_window.ownerWindow(); }

// An empty caption is replaced by the program title, so helpers can leave the caption out.
int DocumentCommands::messageBox(const QString &text, int type, const QString &caption)
{
    const QString title = caption.isEmpty() ? ProgramContext::programTitle() : caption;
    return m_prompts.messageBox(text, type, title);
}

bool DocumentCommands::askText(const QString &prompt, const QString &caption, QString &text)
{
    return m_prompts.askText(prompt, caption, text);
}

// The help service is optional. Calling an empty std::function throws, hence the test; without the
// service the request is dropped silently.
void DocumentCommands::showHelp(int topic)
{
    if (m_window.services().showHelp)
        m_window.services().showHelp(topic, QString());
}

bool DocumentCommands::companyDialog(CompanyDialogMode mode, int maxChoices, QStringList &ids, QStringList &files)
{
    return m_document.RunCompanyDialog(mode, true, ids, files, maxChoices, false);
}

// Kinds 12 to 14 go to the comparison windows and every other number to the review report windows.
// So 13 saves a comparison and 32 saves a review report; a new kind needs its own branch or it
// ends up with the reports.
bool DocumentCommands::recordDialog(int dialogKind, QVector<qint32> &ids, QString *name, QString *description,
                                    qint32 *id)
{
    if (dialogKind >= 12 && dialogKind <= 14)
        return m_openSave->ShowComparisonDialog(dialogKind, ids, name, description, id);
    return m_openSave->ShowDOLMReportDialog(dialogKind, ids, name, description, id);
}

bool DocumentCommands::promptSaveIfCompanyInList(const QStringList &entries)
{
    return m_document.PromptSaveIfCompanyInList(entries);
}

void DocumentCommands::addRecentEntry(const QString &name, qint32 id, bool blnComparison, bool blnDOLMReport)
{
    m_document.AddRecentEntry(name, id, blnComparison, blnDOLMReport);
}

void DocumentCommands::updateCaption()
{
    m_document.UpdateCaption();
}

void DocumentCommands::updateMenus() { m_window.UpdateMenus(); }
void DocumentCommands::showView(int viewKind) { m_window.ShowView(toViewKind(viewKind), true); }
int DocumentCommands::activeView() { return toInt(m_ctx.ActiveView); }

// The message center is fetched on each call and may be null; reading then gives 0 and setting a
// page does nothing.
int DocumentCommands::messageCenterPage()
{
    IMessageCenter *center = m_window.messageCenter();
    return center ? center->CurrentPage() : 0;
}

void DocumentCommands::setMessageCenterPage(int page)
{
    if (IMessageCenter *center = m_window.messageCenter())
        center->setCurrentPage(page);
}

// Unlike the interface's default, this never returns null, as it is the address of the context's
// registry object.
ZRDRegistry *DocumentCommands::settings() { return &m_ctx.registry(); }
int DocumentCommands::userMode() { return m_ctx.registry().UserMode(); }

void DocumentCommands::showFormIntroduction(int viewKind)
{
    if (m_window.services().showFormIntroduction)
        m_window.services().showFormIntroduction(toViewKind(viewKind));
}
QString DocumentCommands::userInitials() { return m_ctx.registry().UserInitials(); }
QString DocumentCommands::libraryWriteRefusal() { return m_ctx.libraryWriteRefusal(); }
bool DocumentCommands::tellLibraryDamage() { return m_ctx.tellLibraryDamage(); }

void DocumentCommands::showProgress(bool show)
{
    m_document.ShowProgressMeter(show);
}

ZRDCompanyPtr DocumentCommands::currentCompany() { return m_ctx.objCurrentCompany; }
// Replaces only the context's pointer. The views and the changed flag stay as they were, so a
// caller that wants the new company on screen must also load or sync the view.
void DocumentCommands::setCurrentCompany(const ZRDCompanyPtr &company) { m_ctx.objCurrentCompany = company; }

// The flag is stored first because the marker update is given no value of its own.
void DocumentCommands::setCompanyDirty(bool dirty)
{
    m_ctx.blnCompanyDirty = dirty;
    m_window.updateModifiedMarker();
}

// Kind 0 means no view and is skipped, so ShowPrintSelection can pass on activeView() without
// checking it.
void DocumentCommands::syncView(int viewKind, bool enter)
{
    if (viewKind != 0)
        m_window.SyncView(toViewKind(viewKind), enter);
}

void DocumentCommands::resetViewLoadFlags()
{
    m_load.ResetViewLoadFlags();
}

void DocumentCommands::layoutActiveView() { m_window.LayoutActiveView(m_ctx.ActiveView); }

// Does nothing without a current company; the view then keeps what it holds.
void DocumentCommands::loadView(int viewKind)
{
    if (m_ctx.objCurrentCompany)
        m_load.LoadView(toViewKind(viewKind), m_ctx.objCurrentCompany);
}

void DocumentCommands::refreshAlerts(int viewKind)
{
    if (m_window.services().refreshAlerts && m_ctx.objCurrentCompany)
        m_window.services().refreshAlerts(toViewKind(viewKind), m_ctx.objCurrentCompany);
}

// Asks for the same printable interface as printView, so a hosted view that lacks it counts as
// absent here too.
bool DocumentCommands::hasView(int viewKind)
{
    return m_window.hostedViewAs<IPrintableView>(toViewKind(viewKind)) != nullptr;
}

bool DocumentCommands::optimizeGraphScale()
{
    // The graph is always set to optimise its scale when it is installed.
    return m_window.hostedView(ViewTypeConstants::vtGraph) != nullptr;
}

// On cancel, copies keeps the caller's value. The number is read from the context only after the
// dialog was accepted.
bool DocumentCommands::selectPrinter(QPrinter &printer, int &copies)
{
    if (!m_document.SelectPrinter())
        return false;
    (void)printer; // the document's printer is the print target handed in
    copies = m_ctx.intPrintCopies;
    return true;
}

// The view is looked up first, so a missing one returns false before anything is loaded. Loading
// must precede printing, as the form prints from the view; with no current company the load is
// skipped and PrintReport still runs on the view as it stands.
bool DocumentCommands::printView(int viewKind, QPrinter &printer)
{
    auto *view = m_window.hostedViewAs<IPrintableView>(toViewKind(viewKind));
    if (!view)
        return false;
    loadView(viewKind);
    return view->PrintReport(printer);
}

// Looked up afresh on each call rather than stored, so the answer follows what the window hosts at
// that moment.
IComparisonView *DocumentCommands::comparisonView()
{
    return m_window.hostedViewAs<IComparisonView>(ViewTypeConstants::vtComparison);
}

IDOLMReportView *DocumentCommands::dolmReportView()
{
    return m_window.hostedViewAs<IDOLMReportView>(ViewTypeConstants::vtDOLMReport);
}

void DocumentCommands::applyComparisonOptions()
{
    m_load.options().ApplyComparisonOptions();
}

void DocumentCommands::applyDOLMReportOptions()
{
    m_load.options().ApplyDOLMReportOptions();
}
