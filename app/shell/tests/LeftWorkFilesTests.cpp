// What a restore or a run of the update utility leaves when it is killed
// part-way: hidden work files as large as the library (the restore's copy
// beside it, the safety copy's part in the backups' folder, the update's
// copy with its -wal and -shm, the update's backup's part). The work is
// killed just before each change it makes to a file, and at random moments;
// the next start of the program (a process of its own, on the user's
// folders) then removes what the killed run left, and never a file that a
// live writer (this test process) is writing at that moment.

#include "KillLoops.h"
#include "ProbeStarts.h"
#include "QtPrinters.h"
#include "WorkFiles.h"
#include "ZRDDB.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#if defined(TESSEL_FILE_OP_KILLER) && defined(MAINTENANCE_KILL_HELPER) && defined(UPDATE_KILL_HELPER)

namespace {

// The hidden files of database work in a folder.
QStringList hiddenWorkFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral(".*.restore-*"), QStringLiteral(".*.part-*"),
                                   QStringLiteral(".*.upgrade-*"), QStringLiteral(".*.new-*")},
                                  QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QStringList namesOf(const WorkFile &work)
{
    const QString name = QFileInfo(work.path()).fileName();
    return {name, name + QStringLiteral(".lock")};
}

} // namespace

class LeftWorkFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(user.valid());
        ASSERT_TRUE(scratch.isValid());
        // The library as the program makes it, and a backup to restore.
        const auto first = startAs({TESSEL_START_PROBE}, user);
        ASSERT_TRUE(ChildProcess::endedCleanly(first->waitForEnd(20000))) << first->output();
        seed = scratch.filePath(QStringLiteral("seed.db"));
        chosen = scratch.filePath(QStringLiteral("Saved.bak"));
        ASSERT_TRUE(ZRDDB::copyDatabaseFile(user.databaseFile(), seed, nullptr));
        ZRDDB backup;
        ASSERT_TRUE(ZRDDB::copyDatabaseFile(seed, chosen, nullptr));
        ASSERT_TRUE(backup.blnOpenDatabase(chosen));
        ASSERT_TRUE(backup.blnExecute(QStringLiteral("INSERT INTO Company (strName) VALUES ('Saved')")));
    }

    // The data folder as before the work: the library alone.
    void freshFolder()
    {
        QDir data(user.dataFolder());
        data.removeRecursively();
        ASSERT_TRUE(QDir().mkpath(user.dataFolder()));
        ASSERT_TRUE(ZRDDB::copyDatabaseFile(seed, user.databaseFile(), nullptr));
    }

    // The next start removes what the killed run left; the files a live
    // writer writes meanwhile (a restore beside the library, a backup in
    // the backups' folder) stay.
    void nextStartRemovesWhatWasLeft()
    {
        const QString backups = user.dataFolder() + QStringLiteral("/Backup");
        if (!hiddenWorkFiles(user.dataFolder()).isEmpty() || !hiddenWorkFiles(backups).isEmpty())
            ++leftBehind;
        ASSERT_TRUE(QDir().mkpath(backups));
        QString error;
        WorkFile restoring = WorkFile::create(user.databaseFile(), QStringLiteral("restore"), &error);
        WorkFile backingUp =
            WorkFile::create(backups + QStringLiteral("/Tessel-20261216-140500.bak"), QStringLiteral("part"), &error);
        ASSERT_TRUE(restoring.isValid() && backingUp.isValid()) << error.toStdString();

        const auto next = startAs({TESSEL_START_PROBE}, user);
        ASSERT_TRUE(next->started());
        EXPECT_TRUE(ChildProcess::endedCleanly(next->waitForEnd(20000))) << next->output();
        EXPECT_EQ(linesOf(next->output(), "window").size(), 1u) << next->output();

        EXPECT_EQ(hiddenWorkFiles(user.dataFolder()), namesOf(restoring));
        EXPECT_EQ(hiddenWorkFiles(backups), namesOf(backingUp));
        for (WorkFile *work : {&restoring, &backingUp}) {
            ZRDDB::removeDatabaseFile(work->path());
            work->release();
        }
    }

    void killLoops(const std::string &helper, const std::vector<std::string> &arguments)
    {
        runKillLoops(helper, arguments, scratch.filePath(QStringLiteral("count")), killRounds(3),
                     [this] { freshFolder(); }, [this] { nextStartRemovesWhatWasLeft(); });
        // The kills met the work with its files in the folder.
        EXPECT_GT(leftBehind, 0);
    }

    UserFolders user;
    QTemporaryDir scratch{killTestFolderTemplate()};
    QString seed, chosen;
    int leftBehind = 0;
};

TEST_F(LeftWorkFiles, TheNextStartRemovesWhatAKilledRestoreLeft)
{
    killLoops(MAINTENANCE_KILL_HELPER,
              {"restore", native(user.databaseFile()), native(user.dataFolder()), native(chosen)});
}

TEST_F(LeftWorkFiles, TheNextStartRemovesWhatAKilledUpdateLeft)
{
    killLoops(UPDATE_KILL_HELPER, {native(user.databaseFile()), native(user.dataFolder()), "backup"});
}

#endif
