// The whole-file check the start leaves for after the window is up, as the
// user meets it: what the start itself writes (a price file on the command
// line), a save and a backup while the check runs. Nothing goes into a file
// before it passed the check, and the user hears why a write did not.

#include "StartupTestSupport.h"
#include "StudyCompany.h"

#include "DamagedDatabase.h"
#include "HeldContentCheck.h"
#include "MainWindowDocument.h"
#include "NextModal.h"
#include "NoFreeDescriptors.h"
#include "TestFiles.h"
#include "ZRDCompany.h"
#include "frmMarlow.h"
#include "mdlDocument.h"
#include "zrdLoader.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <optional>

#include <gtest/gtest.h>

namespace databasecheck {

using Result = mdlMarlow::StartResult;

const QString kDamageNotice = QStringLiteral(
    "%1: database disk image is malformed\nNothing more is saved to it. Restore a backup of it with Restore "
    "Database in the Options menu.");

// A run of the program that stores a study and closes, so that the next
// start leaves the whole-file check for after its window is up. The key of
// the stored company. The pages of a second study it deleted are free:
// damage there (damageFreeList) is found by the whole-file check alone.
qint32 storeStudyAndClose(StartupSandbox &box)
{
    auto first = box.context(QString());
    EXPECT_EQ(first->Main(), Result::Running);
    const ZRDCompanyPtr company = studyCompany(QStringLiteral("Study"), QStringLiteral("STU"), 1.0);
    EXPECT_TRUE(first->objLoader->Access_Update(*company));
    const ZRDCompanyPtr gone = studyCompany(QStringLiteral("Gone"), QStringLiteral("GON"), 2.0);
    EXPECT_TRUE(first->objLoader->Access_Update(*gone));
    EXPECT_TRUE(first->objLoader->Access_Delete(gone->lngCompanyID));
    EXPECT_TRUE(first->Form_QueryUnload());
    return company->lngCompanyID;
}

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
        const QString notice = damaged ? QStringLiteral("The database is damaged:\n") + kDamageNotice.arg(box.databaseFile())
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

// The started program with its background check held where it runs.
struct RunningCheck
{
    explicit RunningCheck(StartupSandbox &box) : box(box)
    {
        box.databaseCheckDelayMs = 0;
        ctx = box.context(QString());
        EXPECT_EQ(ctx->Main(), Result::Running);
        hold = std::make_unique<HeldContentCheck>(ctx->objLoader->database());
        EXPECT_TRUE(waitUntil([this] { return hold->isHeld(); }, 5000));
    }
    ~RunningCheck()
    {
        hold->release();
        if (ctx)
            ctx->Form_QueryUnload();
    }

    StartupSandbox &box;
    std::unique_ptr<mdlMarlow> ctx;
    std::unique_ptr<HeldContentCheck> hold;
};

// A company opened and saved while the check runs on a damaged file: the
// open does not wait for the check, the save does, and says it failed and
// why; the file is left as it was.
TEST(DatabaseCheck, ASaveWhileTheCheckRunsWaitsForItAndSaysWhyItFailed)
{
    StartupSandbox box;
    const qint32 id = storeStudyAndClose(box);
    ASSERT_TRUE(damageFreeList(box.databaseFile()));
    const QByteArray bytes = readTestFile(box.databaseFile());
    {
        RunningCheck running(box);
        mdlMarlow &ctx = *running.ctx;
        MainWindowDocument *document = MainWindowDocument::of(*ctx.mainWindow());
        ASSERT_NE(document, nullptr);
        document->document().OpenRecentEntry(QString::number(id));
        ASSERT_TRUE(ctx.objCurrentCompany);
        EXPECT_EQ(ctx.objLoader->database().contentState(), ZRDDB::ContentState::Checking);

        ctx.objCurrentCompany->strName = QStringLiteral("Study renamed");
        ctx.blnCompanyDirty = true;
        box.script->asked.clear();
        running.hold->releaseSoon();
        QAction *save = ctx.mainWindow()->menuItem(QStringLiteral("mnuFileSave"));
        ASSERT_NE(save, nullptr);
        save->trigger();
        ASSERT_FALSE(box.script->asked.isEmpty());
        EXPECT_TRUE(box.script->asked.last().startsWith(
            QStringLiteral("Error saving to database.\r\rCode: 11\rError: database disk image is malformed")))
            << box.script->asked.last().toStdString();
        EXPECT_TRUE(ctx.blnCompanyDirty);
        // The check's own word follows once the program takes it.
        EXPECT_TRUE(waitUntil([&] { return !box.messages.isEmpty(); }, 2000));
        EXPECT_EQ(box.messages,
                  QStringList{QStringLiteral("The database is damaged:\n") + kDamageNotice.arg(box.databaseFile())});
        ctx.blnCompanyDirty = false;
    }
    EXPECT_TRUE(readTestFile(box.databaseFile()) == bytes);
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
        dialog->selectFile(target);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    QAction *backup = ctx.mainWindow()->menuItem(QStringLiteral("mnuOptionsBackup"));
    ASSERT_NE(backup, nullptr);
    backup->trigger();
    EXPECT_EQ(said, QStringLiteral("Back up database successful."));
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_EQ(ctx.objLoader->database().contentState(), ZRDDB::ContentState::Sound);
}

} // namespace databasecheck
