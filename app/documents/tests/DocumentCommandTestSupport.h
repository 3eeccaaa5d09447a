/*
 * Tests load the host's queues and flags before running a command, then read its lists to see what
 * the command asked and did. Message boxes and text prompts use up one queued answer per call,
 * while the company and record dialogs answer the same way until the test changes them. An empty
 * queue or an unset answer counts as a cancelled dialog, but the save prompt and the printer
 * dialog go through by default. The host also keeps a current company and a view's copy of it, and
 * syncView passes edits between the two.
 */
#pragma once

// What the document command tests share: a database with its loader and
// settings in a temporary folder, and a host that answers every question
// from a script and records what the commands asked of the main window.

#include "DataEntryWindowSupport.h"
#include "DocumentCommandHost.h"
#include "NextModal.h"
#include "ViewInterfaces.h"
#include "ZRDCloneCompany.h"
#include "ZRDCompany.h"
#include "zrdLoader.h"

#include <QTemporaryDir>

#include <deque>
#include <functional>

struct DocumentDatabase {
    DocumentDatabase()
    {
        guiTestApp();
        settings = makeTestSettings(dir);
        // The database goes into a subfolder that a new temporary folder does not have yet, so it
        // is made before the open.
        QDir().mkpath(dir.filePath(QStringLiteral("data")));
        loader = std::make_shared<zrdLoader>();
        loader->Access_blnOpenDatabase(dir.filePath(QStringLiteral("data/Tessel.db")), ZRDDB::OpenMode::CreateIfMissing);
    }

    qint32 store(const QString &name, const QString &symbol)
    {
        ZRDCompany c;
        c.strName = name;
        c.strSymbol = symbol;
        loader->Access_Update(c);
        // The id is read from the local record after the save, because Access_Update fills it in
        // on the object it is given.
        return c.lngCompanyID;
    }

    // Declared first and so destroyed last: the settings and loader members let go of their files
    // before the folder is removed.
    QTemporaryDir dir;
    std::shared_ptr<ZRDRegistry> settings;
    std::shared_ptr<zrdLoader> loader;
};

class FakeDocumentHost : public DocumentCommandHost
{
public:
    int messageBox(const QString &text, int type, const QString &caption) override
    {
        (void)type;
        (void)caption;
        // Recorded before the answer is looked up, so a question beyond the script still shows.
        // With one queued answer and two questions, asked holds both and the second gets Cancel.
        asked << text;
        if (answers.empty())
            return DocumentPrompts::Cancel;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    bool askText(const QString &prompt, const QString &, QString &text) override
    {
        textPrompts << prompt;
        if (textAnswers.empty())
            return false;
        text = textAnswers.front();
        textAnswers.pop_front();
        return true;
    }
    bool companyDialog(CompanyDialogMode mode, int maxChoices, QStringList &ids, QStringList &) override
    {
        companyDialogs << QPair<int, int>(int(mode), maxChoices);
        // Unset means cancelled, while a set but empty list means the dialog was accepted with
        // nothing chosen. The value is not used up, so later calls get the same ids.
        if (!chosenCompanies)
            return false;
        ids = *chosenCompanies;
        return true;
    }
    bool recordDialog(int kind, QVector<qint32> &ids, QString *name, QString *description, qint32 *id) override
    {
        recordDialogs << kind;
        if (!recordAnswer)
            return false;
        return recordAnswer(kind, ids, name, description, id);
    }
    bool promptSaveIfCompanyInList(const QStringList &entries) override
    {
        promptedLists << entries;
        return !cancelCompanyPrompt;
    }
    void addRecentEntry(const QString &name, qint32 id, bool comparison, bool report) override
    {
        // A comparison with the name Sheet and id 4 is recorded as "Sheet|4|C". The comparison
        // flag wins if both flags are set, and "-" stands for neither.
        recent << QStringLiteral("%1|%2|%3").arg(name).arg(id).arg(comparison ? QStringLiteral("C") : report ? QStringLiteral("R") : QStringLiteral("-"));
    }
    void updateCaption() override { ++captions; }
    void showView(int kind) override { shownViews << kind; }
    int activeView() override { return active; }
    int userMode() override { return mode; }
    void showFormIntroduction(int kind) override { introductions << kind; }
    QString userInitials() override { return QStringLiteral("JQ"); }
    ZRDRegistry *settings() override { return registry; }

    ZRDCompanyPtr currentCompany() override { return company; }
    void setCurrentCompany(const ZRDCompanyPtr &c) override { company = c; }
    void setCompanyDirty(bool d) override { dirty = d; }
    // Leaving makes the view's copy the current company and clears it, so a second leave cannot
    // bring back old work. Entering replaces any earlier copy. Without a current company nothing
    // moves and a held copy stays where it is.
    void syncView(int kind, bool enter) override
    {
        calls << QStringLiteral("%1 %2").arg(enter ? QStringLiteral("enter") : QStringLiteral("leave")).arg(kind);
        // The view holds a copy with its own unsaved work.
        if (!enter && viewCopy && company) {
            company = viewCopy;
            viewCopy.reset();
        }
        if (enter && company)
            viewCopy = ZRDCloneCompany().CloneZRDCompany(company);
    }
    void resetViewLoadFlags() override { calls << QStringLiteral("reset flags"); }
    void layoutActiveView() override { calls << QStringLiteral("layout"); }
    void loadView(int kind) override { calls << QStringLiteral("load %1").arg(kind); }
    void refreshAlerts(int kind) override { calls << QStringLiteral("alerts %1").arg(kind); }
    bool hasView(int kind) override { return installedViews.contains(kind); }
    bool selectPrinter(QPrinter &, int &c) override
    {
        ++printerDialogs;
        // The copy count is handed back even when printerChosen is false.
        c = copies;
        return printerChosen;
    }
    bool printView(int kind, QPrinter &) override
    {
        printed << kind;
        return true;
    }

    std::deque<int> answers;
    QStringList asked;
    std::deque<QString> textAnswers;
    QStringList textPrompts;
    std::optional<QStringList> chosenCompanies;
    QList<QPair<int, int>> companyDialogs;
    // Gets the caller's own arguments, so it can change the ids, name and id in place as a dialog
    // would. Left empty, each record dialog is cancelled.
    std::function<bool(int, QVector<qint32> &, QString *, QString *, qint32 *)> recordAnswer;
    QList<int> recordDialogs;
    QList<QStringList> promptedLists;
    bool cancelCompanyPrompt = false;
    QStringList recent;
    int captions = 0;
    QList<int> shownViews;
    int active = 0;
    int mode = 1;
    QList<int> introductions;
    // Not owned: the test sets it and keeps the settings alive while the host is in use.
    ZRDRegistry *registry = nullptr;

    ZRDCompanyPtr company;
    ZRDCompanyPtr viewCopy;
    bool dirty = false;
    // One list for several kinds of view call, so a test can check their order, not just that they
    // happened.
    QStringList calls;
    QList<int> installedViews;
    int printerDialogs = 0;
    int copies = 1;
    bool printerChosen = true;
    QList<int> printed;
};

// The save dialog's answer: the name typed (the record becomes new when the
// name differs, as the real window does).
inline std::function<bool(int, QVector<qint32> &, QString *, QString *, qint32 *)> saveAs(const QString &newName)
{
    // The name is captured by value because the returned function outlives this call. Kinds other
    // than 13 and 32 are answered as cancelled.
    return [newName](int kind, QVector<qint32> &, QString *name, QString *, qint32 *id) {
        if (kind != 13 && kind != 32)
            return false;
        // With name "Sheet" and id 7, saveAs("Copy") gives "Copy" and id 0, while saveAs("SHEET")
        // leaves both as they were, old spelling included.
        if (name && name->compare(newName, Qt::CaseInsensitive) != 0) {
            *name = newName;
            if (id)
                *id = 0;
        }
        return true;
    };
}
