#pragma once

// DocumentCommands: puts the document commands on the main window: the
// comparison and review report documents (File > New, Open, Delete, the
// list bar's document items, Save from their views), File > Print Report
// Selections, Options > Issue Share Split and Reset Judgment, and the
// lookup list editor the preferences open. It is the program's
// DocumentCommandHost (the main window, its views and the real dialogs)
// and answers the current-company document's questions about the other
// documents (SideDocumentHooks).
//
// plugInto makes the object for a window's current-company document (the
// document, its prompts and its view load routines, which outlive the
// commands) and plugs the menu items, list-bar items and window services in
// through the window's command host; the window's handlers share its
// ownership with the caller.

#include "DocumentCommandHost.h"
#include "SideDocumentHooks.h"

#include <memory>

class CompanyCommands;
class ICommandHost;
class mdlCompare;
class mdlDOLMReport;
class mdlDocument;
class mdlList;
class mdlLoad;
class ProgramContext;
class mdlOpenSave;

class DocumentCommands : public DocumentCommandHost, public SideDocumentHooks
{
public:
    DocumentCommands(ProgramContext &context, ICommandHost &window, mdlDocument &document, DocumentPrompts &prompts,
                     mdlLoad &load);
    ~DocumentCommands() override;
    DocumentCommands(const DocumentCommands &) = delete;
    DocumentCommands &operator=(const DocumentCommands &) = delete;

    static std::shared_ptr<DocumentCommands> plugInto(ProgramContext &context, ICommandHost &window,
                                                      mdlDocument &document, DocumentPrompts &prompts, mdlLoad &load);
    static void unplugFrom(ICommandHost &window);

    mdlCompare &comparison() { return *m_compare; }
    mdlDOLMReport &dolmReport() { return *m_dolmReport; }
    CompanyCommands &companyCommands() { return *m_company; }
    // The lookup list editor (0 industries, 1 exchanges, 2 data sources).
    void EditLookupList(int kind);

    // --- SideDocumentHooks -----------------------------------------------------
    bool IsComparisonOpen() override;
    bool CloseComparison(bool keepCaption) override;
    bool SaveComparison(bool saveAs) override;
    QString GetComparisonName() override;
    void OpenComparison(int id) override;
    bool IsDOLMReportOpen() override;
    bool CloseDOLMReport(bool keepCaption) override;
    bool SaveDOLMReport(bool saveAs) override;
    QString GetDOLMReportName() override;
    void OpenDOLMReport(int id) override;
    bool ShowPrintSelection(QPrinter &printer) override;

    // --- DocumentCommandHost ---------------------------------------------------
    QWidget *ownerWindow() override;
    int messageBox(const QString &text, int type, const QString &caption) override;
    bool askText(const QString &prompt, const QString &caption, QString &text) override;
    void showHelp(int topic) override;
    bool companyDialog(CompanyDialogMode mode, int maxChoices, QStringList &ids, QStringList &files) override;
    bool recordDialog(int dialogKind, QVector<qint32> &ids, QString *name, QString *description, qint32 *id) override;
    bool promptSaveIfCompanyInList(const QStringList &entries) override;
    void addRecentEntry(const QString &name, qint32 id, bool blnComparison, bool blnDOLMReport) override;
    void updateCaption() override;
    void updateMenus() override;
    void showView(int viewKind) override;
    int activeView() override;
    int messageCenterPage() override;
    void setMessageCenterPage(int page) override;
    ZRDRegistry *settings() override;
    int userMode() override;
    void showFormIntroduction(int viewKind) override;
    QString userInitials() override;
    QString libraryWriteRefusal() override;
    bool tellLibraryDamage() override;
    void showProgress(bool show) override;
    ZRDCompanyPtr currentCompany() override;
    void setCurrentCompany(const ZRDCompanyPtr &company) override;
    void setCompanyDirty(bool dirty) override;
    void syncView(int viewKind, bool enter) override;
    void resetViewLoadFlags() override;
    void layoutActiveView() override;
    void loadView(int viewKind) override;
    void refreshAlerts(int viewKind) override;
    bool hasView(int viewKind) override;
    bool optimizeGraphScale() override;
    bool selectPrinter(QPrinter &printer, int &copies) override;
    bool printView(int viewKind, QPrinter &printer) override;
    IComparisonView *comparisonView() override;
    IDOLMReportView *dolmReportView() override;
    void applyComparisonOptions() override;
    void applyDOLMReportOptions() override;

private:
    ProgramContext &m_ctx;
    ICommandHost &m_window;
    mdlDocument &m_document;
    DocumentPrompts &m_prompts;
    mdlLoad &m_load;
    std::unique_ptr<mdlOpenSave> m_openSave;
    std::unique_ptr<mdlCompare> m_compare;
    std::unique_ptr<mdlDOLMReport> m_dolmReport;
    std::unique_ptr<CompanyCommands> m_company;
    std::unique_ptr<mdlList> m_list;
};
