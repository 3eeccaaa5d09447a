#pragma once

// The program on a company library that takes no writes, as a user meets
// it: a library damaged where only the whole-file check finds it, or one
// on a file that cannot be written. The program's questions are answered
// from a script; the company save window is the real one, answered by the
// test.

#include "StartupTestSupport.h"
#include "StudyCompany.h"

#include "DamagedDatabase.h"
#include "DesktopChecks.h"
#include "MainWindowDocument.h"
#include "NextModal.h"
#include "QtDocumentPrompts.h"
#include "TestFiles.h"
#include "Unwritable.h"
#include "ZRDCompany.h"
#include "ZRDSave.h"
#include "frmMarlow.h"
#include "mdlDocument.h"
#include "zrdLoader.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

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

// The price the library's record of the company holds, read by a loader
// of its own after the program ended; -1 when it cannot be read.
inline float storedPrice(const QString &library, qint32 id)
{
    zrdLoader loader;
    ZRDCompany company;
    if (!loader.Access_blnOpenDatabase(library) || !loader.Access_Get(id, QString(), QString(), company))
        return -1;
    return company.sngCurPrice;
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

// The open company renamed in its data entry window (View > Data Entry):
// the name typed over the name box, then OK.
inline void renameInTheDataEntry(mdlMarlow &ctx, const QString &name)
{
    QStringList faults;
    onNextModal([&name, &faults](QWidget *window) {
        auto *box = window->findChild<QLineEdit *>(QStringLiteral("txtName"));
        auto *ok = window->findChild<QPushButton *>(QStringLiteral("cmdOK"));
        if (!box || !ok) {
            faults << QStringLiteral("no data entry with a name box");
            window->close();
            return;
        }
        // Typed where the user types: the window has the keyboard, so the
        // box left by Tab takes the name.
        window->activateWindow();
        if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 2000)) {
            faults << QStringLiteral("the data entry does not get the keyboard");
            window->close();
            return;
        }
        QTest::mouseClick(box, Qt::LeftButton);
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClicks(box, name);
        QTest::keyClick(box, Qt::Key_Tab);
        QTest::mouseClick(ok, Qt::LeftButton);
        if (window->isVisible()) {
            faults << QStringLiteral("OK left the data entry open");
            window->close();
        }
    });
    ctx.mainWindow()->menuItem(QStringLiteral("mnuViewDataEntry"))->trigger();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();
    ASSERT_TRUE(ctx.objCurrentCompany);
    EXPECT_EQ(ctx.objCurrentCompany->strName, name);
}

// A key pressed in the main window, where the focus is, as the user
// presses it.
inline void pressInMainWindow(mdlMarlow &ctx, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    frmMarlow &window = *ctx.mainWindow();
    ASSERT_TRUE(giveKeyboardTo(&window)) << "the keyboard never came to the main window";
    QWidget *at = QApplication::focusWidget() && QApplication::focusWidget()->window() == &window
                      ? QApplication::focusWidget()
                      : &window;
    QTest::keyClick(at, key, modifiers);
}

namespace unwritablelibrary {

// Replaced: another copy of the library moved over its file while the
// program runs, as a file manager's replace or a sync tool does.
enum class Library { Damaged, ReadOnly, Replaced };

inline const char *libraryName(Library library)
{
    return library == Library::Damaged    ? "a damaged library"
           : library == Library::ReadOnly ? "a read-only library"
                                          : "a library replaced while the program runs";
}

// The program on a library of one stored study (and `more`), which a start
// finds damaged (its background check tells it) or read-only, or which is
// replaced once the program runs (nothing is said of it at the start).
struct UnwritableProgram
{
    UnwritableProgram(Library library, const std::function<void(zrdLoader &, qint32)> &more = {})
    {
        id = storeStudyAndClose(box, more);
        const QString copy = box.root() + QStringLiteral("/Tessel copy.db");
        if (library == Library::Damaged) {
            EXPECT_TRUE(damageFreeList(box.databaseFile()));
            box.databaseCheckDelayMs = 0;
        } else if (library == Library::ReadOnly) {
            unwritable.emplace(box.databaseFile());
            if (!unwritable->done())
                return;
        } else {
            EXPECT_TRUE(QFile::copy(box.databaseFile(), copy));
        }
        bytes = readTestFile(library == Library::Replaced ? copy : box.databaseFile());
        ctx = startOnLibrary(box, dialogs);
        if (library == Library::Damaged) {
            EXPECT_TRUE(waitUntil([this] { return !box.messages.isEmpty(); }, 5000));
        }
        if (library == Library::Replaced) {
            EXPECT_EQ(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(box.databaseFile()).constData()), 0);
            startNotices = 0;
        }
        EXPECT_EQ(box.messages.size(), startNotices) << box.messages.join(QLatin1Char('|')).toStdString();
        if (startNotices > 0) {
            EXPECT_TRUE(box.messages.value(0).startsWith(library == Library::Damaged
                                                             ? QStringLiteral("The database is damaged:")
                                                             : QStringLiteral("The database is read-only:")));
        }
        refusal = ctx->libraryWriteRefusal();
        EXPECT_TRUE(refusal.startsWith(library == Library::Replaced
                                           ? QStringLiteral("The database cannot be changed: another file was put in its place")
                                           : QStringLiteral("The database cannot be changed: it is ")))
            << refusal.toStdString();
    }
    ~UnwritableProgram()
    {
        if (ctx) {
            ctx->blnCompanyDirty = false;
            ctx->Form_QueryUnload();
        }
    }
    bool started() const { return ctx != nullptr; }
    frmMarlow &window() { return *ctx->mainWindow(); }
    QAction *item(const char *name) { return window().menuItem(QString::fromLatin1(name)); }
    // The file is as it was before the start (the one moved over it, as it
    // was moved), and nothing of the program's run lies beside it.
    bool libraryUntouched() const
    {
        return readTestFile(box.databaseFile()) == bytes && !QFileInfo::exists(box.databaseFile() + QStringLiteral("-wal"));
    }

    StartupSandbox box;
    std::optional<Unwritable> unwritable;
    std::shared_ptr<LibraryPrompts::Dialogs> dialogs = std::make_shared<LibraryPrompts::Dialogs>();
    std::unique_ptr<mdlMarlow> ctx;
    qint32 id = 0;
    QByteArray bytes;
    QString refusal;
    // The notices the start gave: that the library is damaged or read-only.
    int startNotices = 1;
};

// What the save window showed: the file name it proposed, and the
// question it asked before writing over a file.
struct FilePageSeen
{
    QString proposed;
    QString replaceQuestion;
};

// The company save window as the user finds it with the library closed to
// writes: on its file page, the database page off and saying why; the
// path typed into its name box, then OK. With seen, a question before a
// file is written over is answered Yes, and seen keeps it.
inline void saveOnTheFilePage(const QString &refusal, const QString &path, QStringList &faults,
                              FilePageSeen *seen = nullptr)
{
    onNextModal([refusal, path, &faults, seen](QWidget *window) {
        auto *panel = window->findChild<ZRDSave *>(QStringLiteral("ZRDSave"));
        auto *tabs = window->findChild<QTabBar *>(QStringLiteral("tabCompany"));
        auto *name = window->findChild<QLineEdit *>(QStringLiteral("txtFile"));
        auto *ok = window->findChild<QPushButton *>(QStringLiteral("cmdOK"));
        if (!panel || !tabs || !name || !ok || tabs->count() < 2) {
            faults << QStringLiteral("no company save window with two pages");
            window->close();
            return;
        }
        if (tabs->isTabEnabled(0) || tabs->tabToolTip(0) != refusal)
            faults << QStringLiteral("the database page is on, or does not say why it is off: ") + tabs->tabToolTip(0);
        if (panel->CurrentTab() != ZRDSave::idTabCompanyDataFileList || !name->isVisible())
            faults << QStringLiteral("the file page is not shown");
        if (seen) {
            seen->proposed = name->text();
            onNextModal(
                [seen](QWidget *question) {
                    auto *box = qobject_cast<QMessageBox *>(question);
                    if (!box || !box->button(QMessageBox::Yes)) {
                        question->close();
                        return;
                    }
                    seen->replaceQuestion = box->text();
                    box->button(QMessageBox::Yes)->click();
                },
                window);
        }
        name->setText(path);
        QTest::mouseClick(ok, Qt::LeftButton);
        if (window->isVisible()) {
            faults << QStringLiteral("OK left the save window open");
            window->close();
        }
    });
}

inline float priceInFile(const QString &path)
{
    zrdLoader loader;
    ZRDCompany company;
    EXPECT_TRUE(loader.ZRD_Get(path, company));
    return company.sngCurPrice;
}

} // namespace unwritablelibrary
