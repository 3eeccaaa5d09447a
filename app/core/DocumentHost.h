#pragma once

// DocumentHost: what the current-company document (mdlDocument) needs of
// the main window, and the entries of the File menu's recent-file list it
// hands the window. The main window's side (app/shell) implements it, so
// the document logic runs in tests without a window.

#include <QString>
#include <QVector>

#include <memory>

class QPrinter;
class QWidget;
class ZRDCompany;

// One shown entry of the File menu's recent-file list.
struct RecentMenuEntry {
    // CompanyFile: a company saved to a data file while the library took
    // no writes; the entry opens that file.
    enum class Kind { Company, Comparison, DOLMReport, CompanyFile };
    QString caption; // "&1  Name", every "&" of the name doubled
    QString tag;     // the identifier part; a comparison's ends in CR, a review report's in "P" CR
    Kind kind = Kind::Company;
    qint32 id = 0;   // the library's key (a company file's: 0 when the library held it not)
    QString name;
    QString file;    // a company file's path
    QString entry;   // the stored text of the entry
};

// What the document needs of the main window. The comparison and review
// report members answer "none open" until those documents exist; the other
// defaults do nothing.
class DocumentHost
{
public:
    virtual ~DocumentHost() = default;

    // The window that owns message boxes and dialogs (may be null).
    virtual QWidget *ownerWindow() { return nullptr; }

    // The company hand-over with the shown view: leave (enter false) takes
    // the view's copy and dirty flag back into the context; enter hands the
    // context's company to the view through its load routine.
    virtual void SyncView(int viewKind, bool enter) = 0;
    // Shows a view (the message center turned to its page when startPage).
    virtual void ShowView(int viewKind, bool startPage) = 0;
    // Hides the control of the shown view; ActiveView becomes 0.
    virtual void HideActiveView() = 0;
    // The same when a company is closed for another that takes its place:
    // ActiveView becomes 0 at once, but the control (and the list bar) may
    // stay as they are until the next view is shown, which is usually the
    // same one. By default the view is hidden and the list bar opens its
    // company group, as on a plain close.
    virtual void RetireActiveView()
    {
        HideActiveView();
        UpdateListBar(7);
    }
    virtual void UpdateListBar(int viewKind) { (void)viewKind; }
    virtual void UpdateMenus() {}
    virtual void SetCaption(const QString &caption) { (void)caption; }
    // Replaces the recent-file entries of the File menu.
    virtual void SetRecentMenu(const QVector<RecentMenuEntry> &entries) { (void)entries; }
    // The check list (2) for a beginner, the graph (3) for an experienced user.
    virtual int GetDefaultCompanyView() = 0;
    // Clears the views' first-load flags (a new company object).
    virtual void ResetViewLoadFlags() {}
    // The no-company prompt that offers the open dialog.
    virtual void PromptNoCompany() {}
    // The full data-entry window for a new company (kind 1, page 1).
    virtual void EditViewData(int dataEntryKind, int page) { (void)dataEntryKind; (void)page; }
    // The message center's page (a beginner's dialogs park it on 0).
    // Whether the beginner's guide pages are there to lead a new company's
    // entry; without them every level enters it in the data-entry window.
    virtual bool guidePagesAvailable() { return false; }
    virtual int messageCenterPage() { return 0; }
    virtual void setMessageCenterPage(int page) { (void)page; }
    virtual void EnableReplayCommand(bool enable) { (void)enable; }
    // Restores a minimised main window, raises it and gives it the focus.
    virtual void RestoreAndRaise() {}

    // The company copy a view's control holds (kinds 2-5, 23, 24, 26-28),
    // null when the kind has no control; and handing one back to it.
    virtual std::shared_ptr<ZRDCompany> viewCompany(int viewKind) { (void)viewKind; return nullptr; }
    virtual void setViewCompany(int viewKind, const std::shared_ptr<ZRDCompany> &company)
    {
        (void)viewKind; (void)company;
    }

    // Loads the current company into the view of that kind (when the kind
    // has a load routine) and prints it once on the printer. False when the
    // kind has no printed form or no control.
    virtual bool PrintView(int viewKind, QPrinter &printer) { (void)viewKind; (void)printer; return false; }
    // The print-selection dialog on the printer (true when it printed).
    virtual bool ShowPrintSelection(QPrinter &printer) { (void)printer; return false; }

    // The comparison and review-report documents.
    virtual bool IsComparisonOpen() { return false; }
    virtual bool CloseComparison(bool keepCaption) { (void)keepCaption; return true; }
    virtual bool SaveComparison(bool saveAs) { (void)saveAs; return true; }
    virtual QString GetComparisonName() { return QString(); }
    virtual void OpenComparison(qint32 id) { (void)id; }
    virtual bool IsDOLMReportOpen() { return false; }
    virtual bool CloseDOLMReport(bool keepCaption) { (void)keepCaption; return true; }
    virtual bool SaveDOLMReport(bool saveAs) { (void)saveAs; return true; }
    virtual QString GetDOLMReportName() { return QString(); }
    virtual void OpenDOLMReport(qint32 id) { (void)id; }

    // The price update with a price file.
    virtual void UpdateFromPriceFile(const QString &path) { (void)path; }
};
