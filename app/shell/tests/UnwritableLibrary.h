#pragma once

// The program on a company library that takes no writes, as a user meets
// it: a library damaged where only the whole-file check finds it, or one
// on a file that cannot be written. The program's questions are answered
// from a script; the company save window is the real one, answered by the
// test.

#include "StartupTestSupport.h"
#include "StudyCompany.h"

#include "DamagedDatabase.h"
#include "MainWindowDocument.h"
#include "QtDocumentPrompts.h"
#include "TestFiles.h"
#include "ZRDCompany.h"
#include "frmMarlow.h"
#include "mdlDocument.h"
#include "zrdLoader.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>

// The notice every road gives once when it finds the library damaged.
inline QString damageNotice(const QString &databaseFile)
{
    return QStringLiteral("The database is damaged:\n") + databaseFile
           + QStringLiteral(": database disk image is malformed\nNothing more is saved to it, but a company can "
                            "still be saved to a data file with Save As in the File menu. Restore a backup of it "
                            "with Restore Database in the Options menu.");
}

// A run of the program that stores a study and closes, so that the next
// start leaves the whole-file check for after its window is up. The key of
// the stored company. The pages of a second study it deleted are free:
// damage there (damageFreeList) is found by the whole-file check alone.
// `more` stores what else the library is to hold, given the study's key.
inline qint32 storeStudyAndClose(StartupSandbox &box, const std::function<void(zrdLoader &, qint32)> &more = {})
{
    auto first = box.context(QString());
    EXPECT_EQ(first->Main(), mdlMarlow::StartResult::Running);
    // The study keeps its exchange, which a data file needs.
    first->objLoader->Access_AddExchange(QStringLiteral("NYSE"));
    const ZRDCompanyPtr company = studyCompany(QStringLiteral("Study"), QStringLiteral("STU"), 1.0);
    EXPECT_TRUE(first->objLoader->Access_Update(*company));
    if (more)
        more(*first->objLoader, company->lngCompanyID);
    const ZRDCompanyPtr gone = studyCompany(QStringLiteral("Gone"), QStringLiteral("GON"), 2.0);
    EXPECT_TRUE(first->objLoader->Access_Update(*gone));
    EXPECT_TRUE(first->objLoader->Access_Delete(gone->lngCompanyID));
    EXPECT_TRUE(first->Form_QueryUnload());
    return company->lngCompanyID;
}

// The script's answers for messages; the company dialog of Save is the
// program's own window, that of Delete and Open the script's choice.
class LibraryPrompts : public ScriptedPrompts
{
public:
    struct Dialogs
    {
        mdlMarlow *ctx = nullptr;
        int shown = 0;
        // The companies a delete chooses (the real window would ask "Are
        // you sure?" itself).
        QStringList chosen;
    };

    LibraryPrompts(std::shared_ptr<Script> script, std::shared_ptr<Dialogs> dialogs)
        : ScriptedPrompts(std::move(script)), m_dialogs(std::move(dialogs))
    {
    }

    bool companyDialog(CompanyDialogMode mode, bool several, const QString &file, int most, ZRDCompany *company,
                       QStringList &ids, QStringList &files, bool startPage) override
    {
        ++m_dialogs->shown;
        if (mode != CompanyDialogMode::Save) {
            ids = m_dialogs->chosen;
            return !ids.isEmpty();
        }
        QtDocumentPrompts own(m_dialogs->ctx->mainWindow(), m_dialogs->ctx->objLoader);
        mdlMarlow *ctx = m_dialogs->ctx;
        own.setSettings([ctx]() { return &ctx->registry(); });
        return own.companyDialog(mode, several, file, most, company, ids, files, startPage);
    }

private:
    std::shared_ptr<Dialogs> m_dialogs;
};

// The program started in the sandbox with those prompts.
inline std::unique_ptr<mdlMarlow> startOnLibrary(StartupSandbox &box,
                                                 const std::shared_ptr<LibraryPrompts::Dialogs> &dialogs)
{
    mdlMarlow::Options options;
    options.registryLocation = box.location();
    options.commandLine = QString();
    options.programFile = box.programFolder() + QStringLiteral("/Tessel");
    options.databaseCheckDelayMs = box.databaseCheckDelayMs;
    auto script = box.script;
    options.documentPrompts = [script, dialogs] { return std::make_unique<LibraryPrompts>(script, dialogs); };
    auto startScript = box.startScript;
    options.startupPrompts = [startScript] { return std::make_unique<ScriptedStartupPrompts>(startScript); };
    auto ctx = std::make_unique<mdlMarlow>(options);
    dialogs->ctx = ctx.get();
    ctx->tipWindow = [](zrdLoader &, Localizer &, ZRDRegistry &) {};
    ctx->introductionWindow = [](Localizer &, qint32) { return true; };
    QStringList *sink = &box.messages;
    ctx->setMessageHandler([sink](const QString &text, mdlMarlow::MessageIcon) { *sink << text; });
    EXPECT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
    return ctx;
}

// The stored company opened from the recent-file list, and a change typed
// into it as its view holds it.
inline void openAndChange(mdlMarlow &ctx, qint32 id, float price)
{
    frmMarlow &window = *ctx.mainWindow();
    MainWindowDocument::of(window)->document().OpenRecentEntry(QString::number(id));
    ASSERT_TRUE(ctx.objCurrentCompany);
    ctx.objCurrentCompany->sngCurPrice = price;
    ctx.blnCompanyDirty = true;
    window.SyncView(ctx.ActiveView, true);
    window.UpdateMenus();
}

// A key pressed in the main window, where the focus is, as the user
// presses it.
inline void pressInMainWindow(mdlMarlow &ctx, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    frmMarlow &window = *ctx.mainWindow();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window, 2000))
        QApplication::setActiveWindow(&window);
    QWidget *at = QApplication::focusWidget() && QApplication::focusWidget()->window() == &window
                      ? QApplication::focusWidget()
                      : &window;
    QTest::keyClick(at, key, modifiers);
}
