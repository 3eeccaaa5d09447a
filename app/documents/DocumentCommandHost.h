#pragma once

// DocumentCommandHost: what the document commands (the comparison and review
// report documents, the print selection, share split, reset judgment, notes
// and lookup lists) need of the main window and of the user. The program's
// implementation drives the main window through its command host and shows
// the real windows (DocumentCommands.cpp); tests answer from a script, so
// every road runs without a window.
//
// Message boxes take and give the flags of mdlKDFMisc::ShowMessageBox
// (DocumentPrompts' constants).

#include "DocumentPrompts.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class IComparisonView;
class QPrinter;
class ZRDRegistry;
class ZRDCompany;
using ZRDCompanyPtr = std::shared_ptr<ZRDCompany>;
class IDOLMReportView;
class QWidget;

class DocumentCommandHost
{
public:
    virtual ~DocumentCommandHost() = default;

    // The window that owns dialogs and message boxes (may be null).
    virtual QWidget *ownerWindow() { return nullptr; }
    // A modal message box; the button pressed (Cancel when closed).
    virtual int messageBox(const QString &text, int type, const QString &caption) = 0;
    // One line of text: text holds the proposal and receives the answer.
    // False when cancelled (text unchanged).
    virtual bool askText(const QString &prompt, const QString &caption, QString &text)
    {
        (void)prompt; (void)caption; (void)text;
        return false;
    }
    // Help at a topic.
    virtual void showHelp(int topic) { (void)topic; }

    // The company choice of a new comparison (CompanyDialogMode::Comparison)
    // or review report (CompanyDialogMode::DOLMReport): database ids as
    // texts, or file paths. False when cancelled.
    virtual bool companyDialog(CompanyDialogMode mode, int maxChoices, QStringList &ids, QStringList &files) = 0;
    // The open (12, 31), save (13, 32) and delete (14, 33) windows of stored
    // comparisons and review reports. Open and delete give the chosen id in
    // ids (0 when the list had no row); save may rename the record through
    // name and description and then sets *id to 0. False when cancelled.
    virtual bool recordDialog(int dialogKind, QVector<qint32> &ids, QString *name, QString *description,
                              qint32 *id) = 0;

    // Offers to save the current company when it is one of the entries;
    // false when the user cancelled.
    virtual bool promptSaveIfCompanyInList(const QStringList &entries)
    {
        (void)entries;
        return true;
    }
    virtual void addRecentEntry(const QString &name, qint32 id, bool blnComparison, bool blnDOLMReport)
    {
        (void)name; (void)id; (void)blnComparison; (void)blnDOLMReport;
    }
    virtual void updateCaption() {}
    virtual void updateMenus() {}
    // Shows the view of that kind (8, 29) with its guidance page.
    virtual void showView(int viewKind) { (void)viewKind; }
    virtual int activeView() { return 0; }
    // The beginner's message center page (0 when there is none).
    virtual int messageCenterPage() { return 0; }
    virtual void setMessageCenterPage(int page) { (void)page; }
    // The short introduction of a form (8 the comparison guide), unless the
    // user switched it off.
    virtual void showFormIntroduction(int viewKind) { (void)viewKind; }
    // The settings object (window places, print choices); may be null.
    virtual ZRDRegistry *settings() { return nullptr; }
    virtual int userMode() { return 1; }
    virtual QString userInitials() { return QString(); }
    // The "please wait" window of a save.
    virtual void showProgress(bool show) { (void)show; }
    // Why the company library takes no writes now, empty while it takes
    // them; and the notice of a damage found, told once (true when it was
    // told now). As the program's context answers them.
    virtual QString libraryWriteRefusal() { return QString(); }
    virtual bool tellLibraryDamage() { return false; }

    // --- The current company (the context's) and its views ----------------
    virtual ZRDCompanyPtr currentCompany() { return nullptr; }
    virtual void setCurrentCompany(const ZRDCompanyPtr &company) { (void)company; }
    virtual void setCompanyDirty(bool dirty) { (void)dirty; }
    // The company hand-over with the view of that kind: leave (false) takes
    // the view's copy and changed flag back, enter loads it into the view.
    virtual void syncView(int viewKind, bool enter) { (void)viewKind; (void)enter; }
    virtual void resetViewLoadFlags() {}
    virtual void layoutActiveView() {}
    // Loads the current company into the view of that kind (its load
    // routine: settings, company, redraw).
    virtual void loadView(int viewKind) { (void)viewKind; }
    // The assistant's alert marks of the view on screen.
    virtual void refreshAlerts(int viewKind) { (void)viewKind; }
    // Whether the control of a view kind is installed.
    virtual bool hasView(int viewKind) { (void)viewKind; return false; }
    // The graph's "optimise scale" setting, handed to the split.
    virtual bool optimizeGraphScale() { return false; }
    // The printer dialog on the printer; copies receives the number of
    // copies. False when cancelled.
    virtual bool selectPrinter(QPrinter &printer, int &copies) { (void)printer; (void)copies; return false; }
    // Loads the current company into the view and prints its form once.
    // False when the form did not print.
    virtual bool printView(int viewKind, QPrinter &printer) { (void)viewKind; (void)printer; return false; }

    // The sheets of the documents, null while their controls are absent.
    virtual IComparisonView *comparisonView() { return nullptr; }
    virtual IDOLMReportView *dolmReportView() { return nullptr; }
    // The display settings of those sheets.
    virtual void applyComparisonOptions() {}
    virtual void applyDOLMReportOptions() {}
};
