#pragma once

// Fixtures of the current-company document tests: a program context in a
// temporary folder with a real database and loader, a main window stand-in
// whose company views keep deep copies as the study controls do, and prompts
// answered from a script.

#include "GuiTestApp.h"

#include "DocumentPrompts.h"
#include "Localizer.h"
#include "ViewInterfaces.h"
#include "ZRDCloneCompany.h"
#include "ZRDCompany.h"
#include "ZRDRegistry.h"
#include "mdlDocument.h"
#include "mdlMarlow.h"
#include "zrdLoader.h"

#include <QDir>
#include <QMap>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>

// Prompts answered by the test. Message boxes take answers from a queue
// (Cancel when it runs dry) and keep every text asked; the company dialog,
// the notes window and the printer dialog call the test's functions.
class FakePrompts : public DocumentPrompts
{
public:
    int messageBox(const QString &text, int type, const QString &caption) override
    {
        asked << text;
        captions << caption;
        types << type;
        if (answers.empty())
            return Cancel;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    bool companyDialog(CompanyDialogMode mode, bool, const QString &currentFile, int, ZRDCompany *company,
                       QStringList &ids, QStringList &files, bool) override
    {
        dialogModes << mode;
        dialogFiles << currentFile;
        if (!dialog)
            return false;
        return dialog(mode, company, ids, files);
    }

    bool editNotes(const QString &title, QString &notes, bool &changed) override
    {
        notesTitles << title;
        changed = false;
        if (!notesEdit)
            return false;
        const QString before = notes;
        const bool ok = notesEdit(notes);
        changed = ok && notes != before;
        if (!ok)
            notes = before;
        return ok;
    }

    bool selectPrinter(QPrinter &printer, int &copies) override
    {
        ++printerDialogs;
        if (!printerChoice)
            return false;
        return printerChoice(printer, copies);
    }

    StartResult startProgram(const QString &program, const QStringList &arguments) override
    {
        started << (QStringList{program} + arguments);
        return startResult;
    }

    bool askText(const QString &prompt, const QString &, QString &text) override
    {
        textPrompts << prompt;
        return textAnswer && textAnswer(prompt, text);
    }

    std::deque<int> answers;
    QStringList asked;
    QStringList captions;
    QList<int> types;
    QList<CompanyDialogMode> dialogModes;
    QStringList dialogFiles;
    QStringList notesTitles;
    int printerDialogs = 0;
    QList<QStringList> started;
    StartResult startResult = StartResult::Started;

    std::function<bool(CompanyDialogMode, ZRDCompany *, QStringList &, QStringList &)> dialog;
    std::function<bool(QString &)> notesEdit;
    std::function<bool(QPrinter &, int &)> printerChoice;
    // The one-line text questions asked, and the test's answer to each.
    QStringList textPrompts;
    std::function<bool(const QString &prompt, QString &text)> textAnswer;
};

// The answers the tests queue for message boxes.
inline constexpr int Yes = DocumentPrompts::Yes;
inline constexpr int No = DocumentPrompts::No;
inline constexpr int Cancel = DocumentPrompts::Cancel;

// A company dialog that saves to the given file (renaming the company first
// when asked to); any other use of the dialog is cancelled.
inline std::function<bool(CompanyDialogMode, ZRDCompany *, QStringList &, QStringList &)>
saveTo(const QString &file, const QString &rename = {})
{
    return [file, rename](CompanyDialogMode mode, ZRDCompany *company, QStringList &, QStringList &files) {
        if (mode != CompanyDialogMode::Save)
            return false;
        if (company && !rename.isEmpty())
            company->strName = rename;
        files << file;
        return true;
    };
}

// The main window as the document sees it. Company views (2-5, 23, 24,
// 26-28) keep a deep copy of the company they are given and a dirty flag,
// as the study controls do; the start page (7) holds nothing.
class FakeHost : public DocumentHost
{
public:
    explicit FakeHost(mdlMarlow &ctx) : m_ctx(ctx) {}

    struct View {
        ZRDCompanyPtr company;
        bool dirty = false;
    };

    // Whether the beginner's guide pages are installed.
    bool guidePages = false;

    static bool isCompanyView(int kind)
    {
        return (kind >= 2 && kind <= 5) || kind == 23 || kind == 24 || (kind >= 26 && kind <= 28);
    }

    void SyncView(int kind, bool enter) override
    {
        if (!isCompanyView(kind))
            return;
        View &view = views[kind];
        if (enter) {
            view.company = m_ctx.objCurrentCompany ? ZRDCloneCompany().CloneZRDCompany(m_ctx.objCurrentCompany)
                                                   : nullptr;
        } else if (view.company && m_ctx.objCurrentCompany) {
            m_ctx.blnCompanyDirty = m_ctx.blnCompanyDirty || view.dirty;
            m_ctx.objCurrentCompany = ZRDCloneCompany().CloneZRDCompany(view.company);
            view.dirty = false;
        }
    }

    void ShowView(int kind, bool) override
    {
        shown << kind;
        const int old = toInt(m_ctx.ActiveView);
        if (old == kind)
            return;
        SyncView(old, false);
        m_ctx.PreviousView = m_ctx.ActiveView;
        m_ctx.ActiveView = toViewKind(kind);
        SyncView(kind, true);
    }

    void HideActiveView() override
    {
        ++hidden;
        m_ctx.ActiveView = vtNoView;
    }

    void UpdateMenus() override { ++menuUpdates; }
    void SetCaption(const QString &text) override { caption = text; }
    void SetRecentMenu(const QVector<RecentMenuEntry> &entries) override
    {
        recentMenu = entries;
        ++recentBuilds;
    }
    int GetDefaultCompanyView() override { return m_ctx.registry().UserMode() == 0 ? 2 : 3; }
    void ResetViewLoadFlags() override { ++loadFlagResets; }
    void PromptNoCompany() override { ++noCompanyPrompts; }
    void EditViewData(int kind, int page) override { dataEntry << QPair<int, int>(kind, page); }
    bool guidePagesAvailable() override { return guidePages; }
    void RestoreAndRaise() override { ++raised; }

    ZRDCompanyPtr viewCompany(int kind) override
    {
        return isCompanyView(kind) && views.contains(kind) ? views[kind].company : nullptr;
    }
    void setViewCompany(int kind, const ZRDCompanyPtr &company) override
    {
        if (isCompanyView(kind))
            views[kind].company = company;
    }

    // Company views print one page naming the company.
    bool PrintView(int kind, QPrinter &printer) override
    {
        if (!isCompanyView(kind))
            return false;
        ++printed;
        QPainter painter;
        if (!painter.begin(&printer))
            return true;
        painter.drawText(QPointF(100, 100), m_ctx.objCurrentCompany ? m_ctx.objCurrentCompany->strName : QString());
        painter.end();
        return true;
    }

    void OpenComparison(qint32 id) override { openedComparisons << id; }
    void OpenDOLMReport(qint32 id) override { openedReports << id; }

    QMap<int, View> views;
    QList<int> shown;
    int hidden = 0;
    int menuUpdates = 0;
    QString caption;
    QVector<RecentMenuEntry> recentMenu;
    int recentBuilds = 0;
    int loadFlagResets = 0;
    int noCompanyPrompts = 0;
    QList<QPair<int, int>> dataEntry;
    int raised = 0;
    int printed = 0;
    QList<qint32> openedComparisons;
    QList<qint32> openedReports;

private:
    mdlMarlow &m_ctx;
};

// A context with settings, database and string table in a temporary folder,
// the fake window and prompts, and the document on them.
class DocumentFixture
{
public:
    explicit DocumentFixture(qint32 userMode = 1)
    {
        guiTestApp();
        QDir().mkpath(m_dir.filePath(QStringLiteral("data")));
        mdlMarlow::Options options;
        ZRDRegistryLocation where;
        where.settingsFile = m_dir.filePath(QStringLiteral("Tessel.ini"));
        where.dataFolder = m_dir.filePath(QStringLiteral("data"));
        where.programFolder = m_dir.path();
        options.registryLocation = where;
        options.commandLine = QString();
        ctx = std::make_unique<mdlMarlow>(options);
        ctx->registry().setUserMode(userMode);
        loader = std::make_shared<zrdLoader>();
        loader->Access_blnOpenDatabase(databasePath(), ZRDDB::OpenMode::CreateIfMissing);
        ctx->objLoader = loader;
        ctx->objLocalizer = std::make_shared<Localizer>();
        host = std::make_unique<FakeHost>(*ctx);
        doc = std::make_unique<mdlDocument>(*ctx, *host, prompts);
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString databasePath() const { return m_dir.filePath(QStringLiteral("data/Tessel.db")); }

    // A study with the identity a file needs.
    static ZRDCompanyPtr company(const QString &name, const QString &symbol)
    {
        auto c = std::make_shared<ZRDCompany>();
        c->strName = name;
        c->strSymbol = symbol;
        c->strExchange = QStringLiteral("NYSE");
        c->vntYSales[0] = 123.5;
        return c;
    }

    // A company stored in the database; its new identifier.
    qint32 storeCompany(const QString &name, const QString &symbol)
    {
        auto c = company(name, symbol);
        loader->Access_AddExchange(c->strExchange);
        loader->Access_Update(*c);
        return c->lngCompanyID;
    }

    // Makes a company current as an open from the database would.
    void openStored(qint32 id)
    {
        auto c = std::make_shared<ZRDCompany>();
        loader->Access_Get(id, QString(), QString(), *c);
        ctx->objCurrentCompany = c;
        ctx->blnCompanyDirty = false;
        ctx->strCompanyStoredName = c->strName;
    }

    QString storedName(qint32 id)
    {
        ZRDCompany c;
        return loader->Access_Get(id, QString(), QString(), c) ? c.strName : QString();
    }

    FakePrompts prompts;
    std::unique_ptr<mdlMarlow> ctx;
    std::shared_ptr<zrdLoader> loader;
    std::unique_ptr<FakeHost> host;
    std::unique_ptr<mdlDocument> doc;

private:
    QTemporaryDir m_dir;
};
