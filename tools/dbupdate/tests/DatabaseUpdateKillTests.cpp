// The update utility killed at any moment, or just before any change it
// makes to a file, leaves the database whole with either its old contents
// or the upgraded ones, never a mix; the next run then finishes the upgrade
// with the same result.

#include "ChildProcess.h"
#include "DatabaseUpdateRun.h"
#include "OlderSchemaFixture.h"
#include "QtPrinters.h"
#include "WorkFiles.h"
#include "zrdSchema.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

class UpdateKillTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir("live"));
        folder = dir.filePath("live");
        path = folder + "/Tessel.db";
        seed = dir.filePath("seed.db");
        // An older file with a company whose texts carry the older
        // program's apostrophe, 24 quarters to complete, and prices.
        ASSERT_TRUE(olderschema::build(seed, olderschema::Layout::Base));
        {
            ZRDDB db;
            ASSERT_TRUE(db.blnOpenDatabase(seed));
            ASSERT_TRUE(db.blnExecute("INSERT INTO Company (CompanyID, strName, datLastFY, datLatestQData) VALUES "
                                      "(7, ?, '2004-02-29 00:00:00', '2004-03-31 00:00:00')",
                                      {QString("O") + QChar(0xFF) + "Hara"}));
            for (int slot = 0; slot < 24; ++slot)
                ASSERT_TRUE(db.blnExecute("INSERT INTO Quarterly (CompanyID, Quarter, Year, EPS) VALUES (7, ?, ?, 1.5)",
                                          {slot, 2004 - slot / 4}));
            ASSERT_TRUE(db.blnExecute("INSERT INTO Monthly (CompanyID, Month, ClosingPrice) VALUES (7, 0, 12.5)"));
            ASSERT_TRUE(db.blnExecute("INSERT INTO Options (CompanyID, intUnit) VALUES (7, 2)"));
            oldContents = olderschema::contents(db);
        }
        // The upgraded contents, from a run that nothing interrupted.
        ASSERT_TRUE(QDir(dir.path()).mkdir("reference"));
        const QString reference = dir.filePath("reference/Tessel.db");
        ASSERT_TRUE(ZRDDB::copyDatabaseFile(seed, reference, nullptr));
        ASSERT_TRUE(finishingRun(reference, dir.filePath("reference")));
        ZRDDB db;
        ASSERT_TRUE(db.blnOpenDatabase(reference));
        newContents = olderschema::contents(db);
        ASSERT_EQ(newContents.value("user_version"), QStringList{"300"});
        ASSERT_EQ(newContents.value("Company.strName"), QStringList{"O'Hara"});
        ASSERT_EQ(newContents.value("Quarterly.Quarter").size(), 36);
    }

    static bool finishingRun(const QString &database, const QString &logFolder)
    {
        int questions = 0;
        DatabaseUpdateRun::Prompts prompts;
        prompts.askYesNo = [&questions](const QString &) { return ++questions == 1; };
        DatabaseUpdateRun run(database, logFolder, prompts);
        return run.run() == DatabaseUpdateRun::Outcome::Completed && run.allSucceeded();
    }

    // The database as the seed, in a folder as a first run finds it.
    void freshFolder()
    {
        QDir live(folder);
        for (const QString &name : live.entryList(QDir::Files | QDir::Hidden))
            ASSERT_TRUE(live.remove(name)) << name.toStdString();
        ASSERT_TRUE(ZRDDB::copyDatabaseFile(seed, path, nullptr));
    }

    // The database opens whole, with the old or the new contents.
    void expectOldOrNew()
    {
        ZRDDB db;
        ASSERT_TRUE(db.blnOpenDatabase(path)) << db.strErr().toStdString();
        EXPECT_TRUE(db.quickCheck());
        const auto now = olderschema::contents(db);
        EXPECT_TRUE(now == oldContents || now == newContents)
            << "version " << now.value("user_version").join("").toStdString() << ", names "
            << now.value("Company.strName").join("|").toStdString() << ", prices "
            << now.value("Monthly.ClosingPrice").join("|").toStdString();
    }

    // The next run brings the database to the new contents and leaves no
    // work file behind.
    void expectNextRunFinishes()
    {
        // A lock that a run was killed while making names no owner; the
        // next run, some while later, takes it over.
        const QString lock = folder + "/Tessel.lock";
        if (QFileInfo::exists(lock) && QFileInfo(lock).size() == 0) {
            QFile file(lock);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        }
        // A work file that a running writer writes meanwhile stays.
        QString error;
        WorkFile live = WorkFile::create(path, QStringLiteral("restore"), &error);
        ASSERT_TRUE(live.isValid()) << error.toStdString();
        ASSERT_TRUE(finishingRun(path, folder)) << lastLogLines().toStdString();
        ZRDDB db;
        ASSERT_TRUE(db.blnOpenDatabase(path));
        EXPECT_EQ(olderschema::contents(db), newContents);
        const QString liveName = QFileInfo(live.path()).fileName();
        EXPECT_EQ(QDir(folder).entryList({".Tessel.*"}, QDir::Files | QDir::Hidden, QDir::Name),
                  QStringList({liveName, liveName + ".lock"}));
        QFile::remove(live.path());
    }

    // The end of the update log, shown when a run failed.
    QString lastLogLines()
    {
        QFile log(folder + "/Update.Log");
        if (!log.open(QIODevice::ReadOnly))
            return QString();
        const QStringList lines = QString::fromUtf8(log.readAll()).split("\r\n");
        return lines.mid(std::max<qsizetype>(0, lines.size() - 14)).join(u'\n');
    }

    std::vector<std::string> arguments(const char *backup) const
    {
        return {path.toStdString(), folder.toStdString(), backup};
    }

    const std::string helper = UPDATE_KILL_HELPER;
    QTemporaryDir dir{killTestFolderTemplate()};
    QString folder, path, seed;
    QMap<QString, QStringList> oldContents, newContents;
};

TEST_F(UpdateKillTest, KilledBeforeEachChangeToAFileTheDatabaseIsOldOrNew)
{
    // A clean run, counting its changes to files. The backup before the
    // update is a compaction, which has kill tests of its own.
    freshFolder();
    const QString count = dir.filePath("count");
    {
        ChildProcess child(helper, arguments("nobackup"), countFileOperations(count));
        ASSERT_TRUE(ChildProcess::endedCleanly(child.waitForEnd(10000))) << child.output();
        ASSERT_NE(child.output().find("done"), std::string::npos);
    }
    const long changes = countedFileOperations(count);
    ASSERT_GT(changes, 0);
    HelperServer server(helper, arguments("nobackup"));
    for (long n = 1; n <= changes; ++n) {
        SCOPED_TRACE(::testing::Message() << "killed before change " << n << " of " << changes);
        freshFolder();
        const int status = server.runKilledAt(n, 10000);
        ASSERT_TRUE(ChildProcess::endedBySigkill(status)) << "status " << status << ": " << server.runOutput();
        expectOldOrNew();
        if (HasFailure())
            return;
    }
    // The next run after the kill at the last change (the swap itself).
    expectNextRunFinishes();
}

TEST_F(UpdateKillTest, KilledAtRandomMomentsTheDatabaseIsOldOrNewAndTheNextRunFinishes)
{
    freshFolder();
    QElapsedTimer clock;
    {
        ChildProcess child(helper, arguments("backup"));
        ASSERT_TRUE(child.waitFor("ready\n", 5000));
        clock.start();
        ASSERT_TRUE(ChildProcess::endedCleanly(child.waitForEnd(10000))) << child.output();
    }
    const int runMicroseconds = int(std::max<qint64>(clock.elapsed(), 1) * 1000);
    // Seed shown in a failure, so that a run can be repeated.
    QRandomGenerator random{quint32(::getpid())};
    HelperServer withBackup(helper, arguments("backup"));
    HelperServer withoutBackup(helper, arguments("nobackup"));
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round << ", seed " << ::getpid());
        // The folder as the last round's runs left it.
        ZRDDB::removeDatabaseFile(path);
        ASSERT_TRUE(ZRDDB::copyDatabaseFile(seed, path, nullptr));
        HelperServer &server = round % 2 ? withBackup : withoutBackup;
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(server.waitFor("ready\n", 5000)) << server.runOutput();
        ::usleep(useconds_t(random.bounded(runMicroseconds)));
        server.killRun();
        ASSERT_NE(server.waitForEnd(5000), -1);
        expectOldOrNew();
        expectNextRunFinishes();
        if (HasFailure())
            return;
    }
}
