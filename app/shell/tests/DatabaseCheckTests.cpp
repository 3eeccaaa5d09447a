// The whole-file check the start leaves for after the window is up, as the
// user meets it: what the start itself writes (a price file on the command
// line), a save and a backup while the check runs. Nothing goes into a file
// before it passed the check, and the user hears why a write did not.

#include "UnwritableLibrary.h"

#include "FileCommandRun.h"
#include "HeldContentCheck.h"
#include "NextModal.h"
#include "NoFreeDescriptors.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <optional>

#include <gtest/gtest.h>

namespace databasecheck {

using Result = mdlMarlow::StartResult;

float storedPrice(StartupSandbox &box, qint32 id)
{
    zrdLoader loader;
    ZRDCompany company;
    EXPECT_TRUE(loader.Access_blnOpenDatabase(box.databaseFile()));
    EXPECT_TRUE(loader.Access_Get(id, QString(), QString(), company));
    return company.sngCurPrice;
}

// A price file opened from the file manager starts the program, which
// updates the prices before its window has checked the database: the
// update checks the file first, and nothing of it goes into a file that is
// damaged or cannot be checked; the user hears of either at the end of the
// start. A file that could not be checked is tried again at the next save.
TEST(DatabaseCheck, APriceFileAtTheStartWritesNothingUnlessTheFileIsWhole)
{
    for (const bool damaged : {true, false}) {
        SCOPED_TRACE(damaged ? "damaged" : "cannot be checked (no file descriptor left)");
        StartupSandbox box;
        const qint32 id = storeStudyAndClose(box);
        ASSERT_GT(id, 0);
        const float before = storedPrice(box, id);
        if (damaged) {
            ASSERT_TRUE(damageTablePage(box.databaseFile(), "Monthly"));
        }
        const QByteArray bytes = readTestFile(box.databaseFile());
        const QString prices = box.root() + QStringLiteral("/prices.csv");
        ASSERT_TRUE(writeTestFile(prices, "STU,99.50\n"));

        auto ctx = box.context(prices);
        bool written = true;
        // What the price window's run writes for the file's one row.
        ctx->updateFromPriceFile = [&](const QString &) {
            std::optional<NoFreeDescriptors> none;
            if (!damaged)
                none.emplace();
            written = ctx->objLoader->Access_UpdateCompanyPrice(id, 99.5f, QDateTime::currentDateTime(), 100, 50);
        };
        ASSERT_EQ(ctx->Main(), Result::Running);
        EXPECT_FALSE(written);
        const QString notice = damaged ? damageNotice(box.databaseFile())
                                       : QStringLiteral("The database could not be checked:\n") + box.databaseFile()
                                             + QStringLiteral(": unable to open database file\nNothing is saved to "
                                                              "it until a check succeeds; it is tried again at the "
                                                              "next save.");
        EXPECT_TRUE(box.messages.contains(notice)) << box.messages.join(QLatin1Char('|')).toStdString();
        if (!damaged) {
            // The next write checks the file again, and goes in.
            EXPECT_TRUE(ctx->objLoader->Access_UpdateCompanyPrice(id, 98.0f, QDateTime::currentDateTime(), 100, 50))
                << ctx->objLoader->lastError().toStdString();
        }
        EXPECT_TRUE(ctx->Form_QueryUnload());
        ctx.reset();
        if (damaged) {
            EXPECT_TRUE(readTestFile(box.databaseFile()) == bytes);
        } else {
            EXPECT_NE(storedPrice(box, id), before);
            EXPECT_FLOAT_EQ(storedPrice(box, id), 98.0f);
        }
    }
}

// The check after the window is up could not read the file: the user hears
// of it, and the next save checks the file again.
TEST(DatabaseCheck, ABackgroundCheckThatCouldNotReadTheFileIsSaidAndTriedAgain)
{
    StartupSandbox box;
    const qint32 id = storeStudyAndClose(box);
    box.databaseCheckDelayMs = 0;
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), Result::Running);
    {
        NoFreeDescriptors none;
        ASSERT_TRUE(none.done());
        EXPECT_TRUE(waitUntil([&] { return !box.messages.isEmpty(); }, 5000));
    }
    EXPECT_EQ(box.messages, QStringList{QStringLiteral("The database could not be checked:\n") + box.databaseFile()
                                        + QStringLiteral(": unable to open database file\nNothing is saved to it "
                                                         "until a check succeeds; it is tried again at the next "
                                                         "save.")});
    EXPECT_TRUE(ctx->objLoader->Access_UpdateCompanyPrice(id, 98.0f, QDateTime::currentDateTime(), 100, 50))
        << ctx->objLoader->lastError().toStdString();
    EXPECT_EQ(ctx->objLoader->database().contentState(), ZRDDB::ContentState::Sound);
    EXPECT_TRUE(ctx->Form_QueryUnload());
}

// The started program with its background check held where it runs, or
// (running false) with no check started during the test: the first write
// then runs the check itself.
struct RunningCheck
{
    explicit RunningCheck(StartupSandbox &box, bool running = true) : box(box)
    {
        box.databaseCheckDelayMs = running ? 0 : 600000;
        ctx = startOnLibrary(box, dialogs);
        if (!running)
            return;
        hold = std::make_unique<HeldContentCheck>(ctx->objLoader->database());
        EXPECT_TRUE(waitUntil([this] { return hold->isHeld(); }, 5000));
    }
    ~RunningCheck()
    {
        if (hold)
            hold->release();
        if (ctx)
            ctx->Form_QueryUnload();
    }

    StartupSandbox &box;
    std::shared_ptr<LibraryPrompts::Dialogs> dialogs = std::make_shared<LibraryPrompts::Dialogs>();
    std::unique_ptr<mdlMarlow> ctx;
    std::unique_ptr<HeldContentCheck> hold;
};

// A damaged file, and a write that comes before the check's verdict: before
// the check started (the write runs it itself) or while it runs (the write
// waits for it). The open does not wait; the write is refused, and the user
// hears of the damage once, with the notice every road gives, and not the
// database's raw error. Then nothing is offered that would write the file:
// Save is grey with the reason, and Ctrl+S says why and offers a data file.
// The file is left as it was.
TEST(DatabaseCheck, AWriteBeforeTheVerdictTellsTheDamageOnceAndTurnsWritingOff)
{
    enum class Road { CtrlS, DeleteCompany };
    for (const Road road : {Road::CtrlS, Road::DeleteCompany}) {
        for (const bool running : {false, true}) {
            SCOPED_TRACE(road == Road::CtrlS ? "Ctrl+S" : "File > Delete > Company");
            SCOPED_TRACE(running ? "while the check runs" : "before the check started");
            StartupSandbox box;
            const qint32 id = storeStudyAndClose(box);
            ASSERT_TRUE(damageFreeList(box.databaseFile()));
            const QByteArray bytes = readTestFile(box.databaseFile());
            {
                RunningCheck program(box, running);
                mdlMarlow &ctx = *program.ctx;
                frmMarlow &window = *ctx.mainWindow();
                openAndChange(ctx, id, 77.5f);
                EXPECT_EQ(ctx.objLoader->database().contentState(),
                          running ? ZRDDB::ContentState::Checking : ZRDDB::ContentState::Unchecked);
                QAction *save = window.menuItem(QStringLiteral("mnuFileSave"));
                QAction *deleteCompany = window.menuItem(QStringLiteral("mnuFileDeleteCompany"));
                ASSERT_TRUE(save && deleteCompany);
                ASSERT_TRUE(save->isEnabled());
                if (running)
                    program.hold->releaseSoon();
                if (road == Road::CtrlS) {
                    pressInMainWindow(ctx, Qt::Key_S, Qt::ControlModifier);
                } else {
                    program.dialogs->chosen = {QString::number(id)};
                    deleteCompany->trigger();
                }
                EXPECT_EQ(box.messages, QStringList{damageNotice(box.databaseFile())});
                EXPECT_TRUE(box.script->asked.isEmpty()) << box.script->asked.join(QLatin1Char('|')).toStdString();
                EXPECT_TRUE(ctx.blnCompanyDirty);
                EXPECT_EQ(ctx.objLoader->database().contentState(), ZRDDB::ContentState::Damaged);

                const QString refusal = QStringLiteral("The database cannot be changed: it is damaged (")
                                        + box.databaseFile() + QStringLiteral(").");
                EXPECT_EQ(ctx.libraryWriteRefusal(), refusal);
                EXPECT_FALSE(save->isEnabled());
                EXPECT_EQ(save->toolTip(), refusal);
                EXPECT_FALSE(deleteCompany->isEnabled());
                EXPECT_TRUE(window.menuItem(QStringLiteral("mnuFileSaveAs"))->isEnabled());

                // Asked again, the save says why, without the raw error.
                box.script->answers = {DocumentPrompts::No};
                pressInMainWindow(ctx, Qt::Key_S, Qt::ControlModifier);
                EXPECT_EQ(box.script->asked,
                          QStringList{refusal + QStringLiteral("\r\rSave the company to a data file instead?")});
                // The background check's own word adds nothing.
                waitUntil([] { return false; }, 200);
                EXPECT_EQ(box.messages.size(), 1) << box.messages.join(QLatin1Char('|')).toStdString();
                ctx.blnCompanyDirty = false;
            }
            EXPECT_TRUE(readTestFile(box.databaseFile()) == bytes);
        }
    }
}

// Back up Database from the menu while the check runs: it waits for the
// check and makes the backup.
TEST(DatabaseCheck, ABackupFromTheMenuWhileTheCheckRunsIsMade)
{
    StartupSandbox box;
    storeStudyAndClose(box);
    RunningCheck running(box);
    mdlMarlow &ctx = *running.ctx;
    const QString target = box.root() + QStringLiteral("/Saved.bak");
    QString said;
    onNextModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
        running.hold->releaseSoon();
        onNextModal(
            [&](QWidget *box) {
                if (auto *message = qobject_cast<QMessageBox *>(box))
                    said = message->text();
                box->close();
            },
            dialog);
        enterFileName(*dialog, target);
    });
    QAction *backup = ctx.mainWindow()->menuItem(QStringLiteral("mnuOptionsBackup"));
    ASSERT_NE(backup, nullptr);
    backup->trigger();
    EXPECT_EQ(said, QStringLiteral("Back up database successful.\r\n") + target);
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_EQ(ctx.objLoader->database().contentState(), ZRDDB::ContentState::Sound);
}

// The user told that the library is damaged does as the notice says: backs
// it up, and restores a backup over it. Neither can copy it row by row;
// both keep its file as it is under a name that says it is damaged, and
// the restore then replaces it.
TEST(DatabaseCheck, BackupAndRestoreOnADamagedLibraryKeepItsFileAsItIs)
{
    StartupSandbox box;
    storeStudyAndClose(box);
    const QString good = box.root() + QStringLiteral("/Good.bak");
    ASSERT_TRUE(ZRDDB::copyDatabaseFile(box.databaseFile(), good, nullptr));
    ASSERT_TRUE(damageFreeList(box.databaseFile()));
    const QByteArray damaged = readTestFile(box.databaseFile());
    // The check after the window is up finds the damage and says so.
    box.databaseCheckDelayMs = 0;
    const std::unique_ptr<mdlMarlow> program = startOnLibrary(box, std::make_shared<LibraryPrompts::Dialogs>());
    mdlMarlow &ctx = *program;
    EXPECT_TRUE(waitUntil([&] { return !box.messages.isEmpty(); }, 5000));
    ASSERT_EQ(box.messages, QStringList{damageNotice(box.databaseFile())});
    const QString malformed = box.databaseFile() + QStringLiteral(": database disk image is malformed");

    const QString copy = box.root() + QStringLiteral("/Saved-damaged.bak");
    EXPECT_EQ(runFileCommand(*ctx.mainWindow(), "mnuOptionsBackup", box.root() + QStringLiteral("/Saved.bak")),
              QStringList{QStringLiteral("Back up database failed.\r\n") + malformed
                          + QStringLiteral("\r\nThe database's file was copied as it is to:\r\n") + copy
                          + QStringLiteral("\r\nThat copy keeps what the damaged database holds, for salvage; it "
                                           "cannot be restored.")});
    EXPECT_TRUE(readTestFile(copy) == damaged);

    const QStringList said = runFileCommand(*ctx.mainWindow(), "mnuOptionsRestore", good);
    const QStringList kept = QDir(box.dataFolder() + QStringLiteral("/Backup")).entryList({QStringLiteral("*.bak")});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(kept[0].endsWith(QStringLiteral("-damaged.bak"))) << kept[0].toStdString();
    const QString automatic = box.dataFolder() + QStringLiteral("/Backup/") + kept[0];
    EXPECT_EQ(said, (QStringList{QStringLiteral("Current database cannot be backed up whole:\r") + malformed
                                     + QStringLiteral("\rIts file was copied as it is, for salvage, to:\r")
                                     + automatic,
                                 QStringLiteral("Database was successfuly restored")}));
    EXPECT_TRUE(readTestFile(automatic) == damaged);
    // Backup Database goes on offering the file its own last backup went
    // to, not the restore's safety copy.
    EXPECT_EQ(ctx.registry().BackupDatabaseFile(), copy);
    // The library is the backup now, and takes writes again.
    EXPECT_TRUE(readTestFile(box.databaseFile()) != damaged);
    EXPECT_TRUE(ctx.libraryWriteRefusal().isEmpty()) << ctx.libraryWriteRefusal().toStdString();
    EXPECT_TRUE(ctx.objLoader->database().verifyContents());
    EXPECT_TRUE(ctx.Form_QueryUnload());
}

} // namespace databasecheck
