/*
 * Connects one main window to its document. A private host class carries out the document's
 * requests on the window, such as showing views, printing and listing recent files, while
 * plugCommands sends the window's menu commands the other way, into the document. The constructor
 * builds prompts, loader, host and document in that order, since each needs the earlier ones, then
 * registers the object and plugs the commands. The destructor undoes the outward links first, so
 * that neither a command nor a dropped file can reach a document that is going away.
 */
#include "MainWindowDocument.h"

#include "CommandGroups.h"
#include "FileDrops.h"
#include "QtDocumentPrompts.h"
#include "SideDocumentHooks.h"
#include "ViewInterfaces.h"
#include "ZRDRegistry.h"
#include "frmMarlow.h"
#include "mdlDocument.h"
#include "mdlLoad.h"
#include "mdlMarlow.h"
#include "zrdLoader.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QWidget>

#include <functional>

namespace {

// Maps each window to its document without owning either. Inserting a second document for the same
// window would replace the first.
QHash<const ICommandHost *, MainWindowDocument *> &documents()
{
    static QHash<const ICommandHost *, MainWindowDocument *> map;
    return map;
}

// The document's view of the main window.
class FrmMarlowHost : public DocumentHost
{
public:
    FrmMarlowHost(mdlMarlow &context, frmMarlow &window, mdlLoad &load)
        : m_ctx(context), m_window(window), m_load(load)
    {
    }

    // Set after construction, because the document itself needs a finished host to be built. Until
    // then a click on a recent file does nothing.
    void setDocument(mdlDocument *document) { m_document = document; }
    // Told when a view could not print its page.
    std::function<void(const QPrinter &)> printFailed;

    QWidget *ownerWindow() override { return &m_window; }

    void SyncView(int viewKind, bool enter) override
    {
        // Kind 0 means there is no view to synchronise.
        if (viewKind != 0)
            m_window.SyncView(toViewKind(viewKind), enter);
    }

    void ShowView(int viewKind, bool startPage) override { m_window.ShowView(toViewKind(viewKind), startPage); }

    void HideActiveView() override
    {
        // The lookup needs the old ActiveView, so the kind is cleared afterwards, and it is
        // cleared even when no control is installed for it.
        if (IHostedView *view = m_window.hostedView(m_ctx.ActiveView)) {
            if (QWidget *widget = view->widget())
                widget->hide();
        }
        m_ctx.ActiveView = vtNoView;
    }
    void RetireActiveView() override { m_window.RetireActiveView(); }

    void UpdateListBar(int viewKind) override { m_window.UpdateListBar(toViewKind(viewKind)); }
    void UpdateMenus() override { m_window.UpdateMenus(); }
    void EnableReplayCommand(bool enable) override
    {
        // Calling an empty std::function throws, so services and callbacks that may not be plugged
        // in yet are tested before use throughout this class.
        if (m_window.services().enableReplayCommand)
            m_window.services().enableReplayCommand(enable);
    }
    void SetCaption(const QString &caption) override
    {
        // "[*]" is where the desktop's marker of unsaved changes goes.
        m_window.setWindowTitle(caption + QStringLiteral("[*]"));
        m_window.updateModifiedMarker();
    }
    int GetDefaultCompanyView() override { return toInt(m_window.GetDefaultCompanyView()); }
    void ResetViewLoadFlags() override { m_load.ResetViewLoadFlags(); }
    void PromptNoCompany() override { m_window.PromptNoCompany(); }
    bool guidePagesAvailable() override { return m_window.messageCenter() != nullptr; }

    // The data-entry window of a new company (the New command).
    std::function<void(int kind, int page)> editViewData;
    void EditViewData(int dataEntryKind, int page) override
    {
        if (editViewData)
            editViewData(dataEntryKind, page);
    }

    int messageCenterPage() override
    {
        // Without a message center the page reads as 0, and setting one has no effect.
        return m_window.messageCenter() ? m_window.messageCenter()->CurrentPage() : 0;
    }
    void setMessageCenterPage(int page) override
    {
        if (m_window.messageCenter())
            m_window.messageCenter()->setCurrentPage(page);
    }

    void RestoreAndRaise() override
    {
        // showNormal is kept for the minimized case because it would also shrink a maximized
        // window. Raising changes the stacking order only; activating asks for the keyboard focus.
        if (m_window.isMinimized())
            m_window.showNormal();
        m_window.raise();
        m_window.activateWindow();
    }

    std::shared_ptr<ZRDCompany> viewCompany(int viewKind) override
    {
        // The result is null if the kind has no installed control or its control keeps no company.
        // For the graph, null can only mean the first, since GraphView::objCompany always returns
        // an object.
        auto *view = m_window.hostedViewAs<ICompanyView>(toViewKind(viewKind));
        return view ? view->objCompany() : nullptr;
    }

    void setViewCompany(int viewKind, const std::shared_ptr<ZRDCompany> &company) override
    {
        if (auto *view = m_window.hostedViewAs<ICompanyView>(toViewKind(viewKind)))
            view->setObjCompany(company);
    }

    bool PrintView(int viewKind, QPrinter &printer) override
    {
        const ViewTypeConstants kind = toViewKind(viewKind);
        auto *view = m_window.hostedViewAs<IPrintableView>(kind);
        // A kind that cannot be printed returns false silently. The failure message below is kept
        // for a control that tried to print and could not, so the caller cannot tell the two apart
        // by the result.
        if (!view)
            return false;
        // The control shows the current state of the company first; the
        // comparison and the review report print their own documents.
        if (m_ctx.objCurrentCompany)
            m_load.LoadView(kind, m_ctx.objCurrentCompany);
        const bool printed = view->PrintReport(printer);
        if (!printed && printFailed)
            printFailed(printer);
        return printed;
    }

    // The comparison, the review report and the print selection, once the
    // document commands are plugged in.
    std::shared_ptr<SideDocumentHooks> sideDocuments;
    // With no hooks plugged in nothing can be open, so the questions answer false, while closing
    // and saving answer true: there is nothing to do, and the caller is not held up.
    bool IsComparisonOpen() override { return sideDocuments && sideDocuments->IsComparisonOpen(); }
    bool CloseComparison(bool keepCaption) override
    {
        return !sideDocuments || sideDocuments->CloseComparison(keepCaption);
    }
    bool SaveComparison(bool saveAs) override { return !sideDocuments || sideDocuments->SaveComparison(saveAs); }
    QString GetComparisonName() override { return sideDocuments ? sideDocuments->GetComparisonName() : QString(); }
    void OpenComparison(qint32 id) override
    {
        if (sideDocuments)
            sideDocuments->OpenComparison(id);
    }
    bool IsDOLMReportOpen() override { return sideDocuments && sideDocuments->IsDOLMReportOpen(); }
    bool CloseDOLMReport(bool keepCaption) override
    {
        return !sideDocuments || sideDocuments->CloseDOLMReport(keepCaption);
    }
    bool SaveDOLMReport(bool saveAs) override { return !sideDocuments || sideDocuments->SaveDOLMReport(saveAs); }
    QString GetDOLMReportName() override { return sideDocuments ? sideDocuments->GetDOLMReportName() : QString(); }
    void OpenDOLMReport(qint32 id) override
    {
        if (sideDocuments)
            sideDocuments->OpenDOLMReport(id);
    }
    bool ShowPrintSelection(QPrinter &printer) override
    {
        return sideDocuments && sideDocuments->ShowPrintSelection(printer);
    }

    void UpdateFromPriceFile(const QString &path) override
    {
        if (m_ctx.updateFromPriceFile)
            m_ctx.updateFromPriceFile(path);
    }

    // The recent-file entries follow the disabled "&Recent Files" heading,
    // newest first. The items already there are reused, so that a list
    // that did not change (or changed its order) builds no menu item.
    void SetRecentMenu(const QVector<RecentMenuEntry> &entries) override
    {
        QAction *heading = m_window.menuItem(QStringLiteral("mnuFileRecent"));
        QMenu *file = m_window.menu(QStringLiteral("mnuFile"));
        // Items deleted elsewhere, for instance along with their menu, leave null pointers in the
        // list. They must go first, because the code below uses the remaining pointers without
        // testing them.
        m_recentActions.removeAll(QPointer<QAction>());
        if (!heading || !file) {
            clearRecentActions();
            return;
        }
        // Surplus items are deleted from the end, which also takes them out of the menu. The
        // menu's action list is read only after this, so it holds no deleted item.
        while (m_recentActions.size() > entries.size())
            delete m_recentActions.takeLast().data();
        // New items go after the last one kept, else after the heading.
        const QList<QAction *> actions = file->actions();
        const qsizetype at =
            actions.indexOf(m_recentActions.isEmpty() ? heading : m_recentActions.constLast().data());
        // With the heading at position 5 and three items kept at 6 to 8, new items go before
        // whatever stands at 9. If nothing follows, or the heading is not in the menu, this is
        // null and insertAction appends at the end.
        QAction *before = (at >= 0 && at + 1 < actions.size()) ? actions.at(at + 1) : nullptr;
        for (qsizetype index = 0; index < entries.size(); ++index) {
            const RecentMenuEntry &entry = entries[index];
            // The list grows as items are added, so the test keeps separating old from new: with
            // two items kept and four entries, indexes 0 and 1 are rewritten and 2 and 3 are
            // created.
            if (index < m_recentActions.size()) {
                QAction *action = m_recentActions[index].data();
                action->setText(entry.caption);
                action->setData(entry.tag);
                continue;
            }
            auto *action = new QAction(entry.caption, file);
            // Numbering starts at 1, so the first entry is mnuFileRecent1 and the plain name stays
            // with the heading.
            action->setObjectName(QStringLiteral("mnuFileRecent%1").arg(index + 1));
            action->setData(entry.tag);
            // The entry's tag is read when it is clicked: the item may have
            // been given another entry since it was made.
            QObject::connect(action, &QAction::triggered, action, [this, action]() {
                if (m_document)
                    m_document->OpenRecentEntry(action->data().toString());
            });
            file->insertAction(before, action);
            m_recentActions.append(action);
        }
    }

    // The click handlers hold a pointer to this host, so the items must not outlive it.
    ~FrmMarlowHost() override { clearRecentActions(); }

private:
    void clearRecentActions()
    {
        // The menu owns the items too and may already have deleted them. The QPointer is then
        // null, and deleting null does nothing.
        for (const QPointer<QAction> &action : std::as_const(m_recentActions))
            delete action.data();
        m_recentActions.clear();
    }

    // The three references are not owned and must outlive the host.
    mdlMarlow &m_ctx;
    frmMarlow &m_window;
    mdlLoad &m_load;
    mdlDocument *m_document = nullptr;
    QVector<QPointer<QAction>> m_recentActions;
};

} // namespace

MainWindowDocument::MainWindowDocument(mdlMarlow &context, frmMarlow &window,
                                       std::unique_ptr<DocumentPrompts> prompts)
    : m_ctx(context), m_window(window), m_prompts(std::move(prompts))
{
    // A caller may supply its own prompts; the Qt dialogs are made only when none are given.
    if (!m_prompts) {
        auto own = std::make_unique<QtDocumentPrompts>(&window, context.objLoader);
        own->setSettings([&context]() { return &context.registry(); });
        m_prompts = std::move(own);
    }
    // The loader receives functions instead of the views themselves, so a view or message center
    // installed later is still found when a load needs it.
    m_load = std::make_unique<mdlLoad>(
        context.registry(), [this](ViewTypeConstants kind) { return m_window.hostedView(kind); },
        [this]() { return m_window.messageCenter(); });
    // The views' alert circles after a load, once the guidance is plugged in.
    m_load->setAlertRefresh([this](ViewTypeConstants kind, const ZRDCompanyPtr &company) {
        if (m_window.services().refreshAlerts)
            m_window.services().refreshAlerts(kind, company);
    });
    auto host = std::make_unique<FrmMarlowHost>(context, window, *m_load);
    // m_host is held through its base type, so this pointer keeps the concrete class at hand for
    // the wiring below.
    FrmMarlowHost *hostPtr = host.get();
    m_host = std::move(host);
    m_document = std::make_unique<mdlDocument>(context, *m_host, *m_prompts);
    hostPtr->setDocument(m_document.get());
    hostPtr->printFailed = [this](const QPrinter &printer) {
        // The message names the output file if there is one, else the printer, else just "the
        // printer". Printing to report.pdf therefore reports a failure on report.pdf.
        const QString target = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        m_prompts->messageBox(QStringLiteral("The page could not be printed on %1. Check the printer and try again.")
                                  .arg(target.isEmpty() ? QStringLiteral("the printer") : target),
                              DocumentPrompts::Exclamation, mdlDocument::programTitle());
    };
    // Comes after the host has its document pointer and failure callback, so both are in place for
    // whatever this sets off.
    m_document->attach();
    // Registered before the commands are plugged, so that a command group looking for the window's
    // document through of() finds it.
    documents().insert(&window, this);
    plugCommands();
    // A file dropped on any window of the program goes the one way of a
    // dropped file: into the hand-over, or refused with the reason.
    m_drops = std::make_unique<FileDrops>([this](const QMimeData &dropped) { m_document->AcceptDroppedFile(&dropped); });
}

MainWindowDocument::~MainWindowDocument()
{
    // The drop handler calls m_document, so it goes before anything else is taken apart. The
    // window must still exist here, since the next steps use it.
    m_drops.reset();
    unplugCommands();
    documents().remove(&m_window);
}

MainWindowDocument *MainWindowDocument::of(const ICommandHost &window)
{
    // Gives null for a window without a document, which includes the time after the document's
    // destructor has run.
    return documents().value(&window, nullptr);
}

void MainWindowDocument::setEditViewData(std::function<void(int kind, int page)> editViewData)
{
    // The cast holds because the constructor puts nothing but a FrmMarlowHost into m_host.
    static_cast<FrmMarlowHost &>(*m_host).editViewData = std::move(editViewData);
}

void MainWindowDocument::setSideDocuments(std::shared_ptr<SideDocumentHooks> sideDocuments)
{
    static_cast<FrmMarlowHost &>(*m_host).sideDocuments = std::move(sideDocuments);
}

void MainWindowDocument::plugCommands()
{
    frmMarlow &w = m_window;
    // The handlers capture the document itself by reference, not a copy, so they are valid only
    // while it lives. unplugCommands has to clear each one before that ends.
    mdlDocument &doc = *m_document;

    w.setViewLoader([this](ViewTypeConstants kind, ZRDCompanyPtr &company) { m_load->LoadView(kind, company); });
    w.setMessageBoxFunction([this](const QString &text, int type, const QString &caption) {
        return m_prompts->messageBox(text, type, caption);
    });

    // Save and Save As share one method; true asks for Save As.
    w.setCommandHandler(QStringLiteral("mnuFileSave"), [&doc]() { doc.SaveCompanyCommand(false); });
    w.setCommandHandler(QStringLiteral("mnuFileSaveAs"), [&doc]() { doc.SaveCompanyCommand(true); });
    w.setCommandHandler(QStringLiteral("mnuFilePrint"), [&doc]() { doc.PrintViews(true); });
    w.setCommandHandler(QStringLiteral("mnuFileEMailSDF"),
                        [&doc]() { doc.EmailCompanyDatafile(enumDataFile::idZRD); });
    w.setCommandHandler(QStringLiteral("mnuFileEMailKDF"),
                        [&doc]() { doc.EmailCompanyDatafile(enumDataFile::idKDF); });
    w.setCommandHandler(QStringLiteral("mnuFileDeleteCompany"), [&doc]() { doc.DeleteCompany(); });
    w.setCommandHandler(QStringLiteral("mnuViewNotes"), [&doc]() { doc.ShowCompanyNotes(); });
    // New, Open and Close, and the list bar's company keys, are the
    // window's own commands; they call the document themselves.

    // The command groups that act on the document: data entry, the
    // comparison and review report, print selection, share split, reset
    // judgment and lookup lists.
    plugCommandGroups(CommandStage::Document, m_ctx, w, this);
}

void MainWindowDocument::unplugCommands()
{
    frmMarlow &w = m_window;
    // The menus are updated once, after the last command has gone.
    const frmMarlow::MenuUpdateBatch menus(w);
    w.setViewLoader({});
    w.setMessageBoxFunction({});
    // The groups go while the document and the host's hooks are still in place. The host drops its
    // hooks just after, and from then on answers as if no comparison or review report existed.
    unplugCommandGroups(CommandStage::Document, w);
    setEditViewData({});
    setSideDocuments({});
    // This list has to match the handlers set by name in plugCommands. One left out would keep a
    // reference to a destroyed document.
    for (const char *name : {"mnuFileSave", "mnuFileSaveAs", "mnuFilePrint", "mnuFileEMailSDF", "mnuFileEMailKDF",
                             "mnuFileDeleteCompany", "mnuViewNotes"})
        w.setCommandHandler(QString::fromLatin1(name), {});
}
