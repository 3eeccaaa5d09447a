// A run of the update utility, driven through its prompts.

#include "DatabaseUpdateRun.h"

#include "OlderSchemaFixture.h"
#include "Unwritable.h"
#include "zrdSchema.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

#include <optional>

namespace {

class UpdateRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(olderschema::build(path(), olderschema::Layout::Base));
        ZRDDB db;
        ASSERT_TRUE(db.blnOpenDatabase(path()));
        ASSERT_TRUE(db.blnExecute("INSERT INTO Company (strName) VALUES ('Acme')"));
    }

    QString path() { return dir.filePath("Tessel.db"); }

    DatabaseUpdateRun::Outcome run(QList<bool> answers)
    {
        DatabaseUpdateRun::Prompts prompts;
        prompts.askYesNo = [this, answers](const QString &text) mutable {
            asked << text.section('\r', 0, 0).section('\n', 0, 0);
            return answers.isEmpty() ? false : answers.takeFirst();
        };
        prompts.message = [this](const QString &text) { messages << text; };
        prompts.status = [this](const QString &text) { statuses << text; };
        DatabaseUpdateRun r(path(), dir.path(), prompts);
        const auto outcome = r.run(QDateTime(QDate(2026, 12, 16), QTime(14, 5, 0)));
        succeeded = r.allSucceeded();
        return outcome;
    }

    QStringList logLines()
    {
        QFile f(dir.filePath("Update.Log"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll()).split("\r\n");
    }

    QTemporaryDir dir;
    QStringList asked, messages, statuses;
    bool succeeded = false;
};

const QStringList kHeader{"TARN Tessel update utility v2.2", QString(41, '*'), "Update Date: 12/16/2026 2:05:00 PM",
                          ""};

TEST_F(UpdateRunTest, DecliningLeavesTheFileAloneAndLogsIt)
{
    EXPECT_EQ(run({false}), DatabaseUpdateRun::Outcome::Cancelled);
    EXPECT_EQ(logLines(), kHeader + QStringList({"Update cancelled by user. No changes have been made.", "", "", ""}));
    EXPECT_EQ(statuses.last(), "You chose not to update! No changes made.");
    // A second run appends.
    run({false});
    EXPECT_EQ(logLines().count("TARN Tessel update utility v2.2"), 2);
}

TEST_F(UpdateRunTest, ConfirmedRunWithBackupUpgradesAndLogsEveryStep)
{
    EXPECT_EQ(run({true, true}), DatabaseUpdateRun::Outcome::Completed);
    EXPECT_TRUE(succeeded);
    const QString backup = ZRDDB::backupPath(path());
    EXPECT_TRUE(QFile::exists(backup));
    EXPECT_EQ(messages, QStringList{"The backup was performed successfully.\r\rThe backup filename is " + backup});
    const QStringList lines = logLines();
    EXPECT_EQ(lines.mid(0, 4), kHeader);
    for (const QString &expected :
         {QString("Database opened Successfully"), QString("User requested database backup."),
          "Backup completed successfully to " + backup, QString("Company Table Updated Successfully"),
          QString("Monthly FYN initialized"), QString("Checking Existing companies"),
          QString("Finished checking existing companies"), QString("Database brought to the current schema")})
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString();
    EXPECT_EQ(lines.mid(lines.size() - 3), (QStringList{"", "", ""}));
    EXPECT_EQ(statuses.last(), "Update completed successfully!");

    ZRDDB db;
    ASSERT_TRUE(db.blnOpenDatabase(path()));
    EXPECT_EQ(db.userVersion(), zrdSchema::kCurrentVersion);

    // A second run finds everything present.
    EXPECT_EQ(run({true, false}), DatabaseUpdateRun::Outcome::Completed);
    const QStringList second = logLines();
    EXPECT_TRUE(second.contains("Backup not requested"));
    EXPECT_TRUE(second.contains("Company table already updated"));
    EXPECT_TRUE(second.contains("Dolm Report Company area already present."));
}

// Only a running program is named as the cause; a lock that cannot be
// made at all, or a database that does not open, says its own.
TEST_F(UpdateRunTest, ARunningProgramOrAMissingFileStopsBeforeAnyChange)
{
    const QString lockFile = dir.filePath("Tessel.lock");
    QLockFile programLock(lockFile);
    ASSERT_TRUE(programLock.tryLock(0));
    EXPECT_EQ(run({true}), DatabaseUpdateRun::Outcome::NotAccessible);
    EXPECT_EQ(statuses.last(), "Cannot access database!\rPlease ensure TARN Tessel is not running.\r"
                               "Tessel database has not been updated.");
    programLock.unlock();
    {
        ZRDDB db;
        ASSERT_TRUE(db.blnOpenDatabase(path()));
        EXPECT_EQ(db.userVersion(), 0);
    }
    {
        Unwritable folder(dir.path());
        if (folder.done()) {
            EXPECT_EQ(run({true}), DatabaseUpdateRun::Outcome::NotAccessible);
            EXPECT_TRUE(statuses.last().startsWith("Cannot access database!\rThe program's lock file cannot be used:\r"
                                                   + lockFile + ": it cannot be made ("))
                << statuses.last().toStdString();
            EXPECT_TRUE(statuses.last().endsWith(")\rTessel database has not been updated."))
                << statuses.last().toStdString();
        }
    }
    QFile::remove(path());
    EXPECT_EQ(run({true}), DatabaseUpdateRun::Outcome::NotAccessible);
    EXPECT_EQ(statuses.last(), "Cannot access database!\r" + path() + ": no such file\rTessel database has not been updated.");
    EXPECT_FALSE(DatabaseUpdateRun::showsOkButton(DatabaseUpdateRun::Outcome::Aborted));
}

QByteArray fileChecksum(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

TEST_F(UpdateRunTest, FilesItMustNotUpdateAreLeftByteForByte)
{
    using Outcome = DatabaseUpdateRun::Outcome;
    struct Case
    {
        const char *name;
        const char *sql;
        Outcome outcome;
        const char *status;
        const char *logLine;
        bool unwritable = false;
    };
    const Case cases[] = {
        // A newer program's file: its tables and columns would be lost.
        {"newer version", "ALTER TABLE Company ADD COLUMN strFutureField TEXT; PRAGMA user_version = 400",
         Outcome::NewerVersion,
         "Cannot update database!\rIt was made by a newer version of TARN Tessel.\rTessel database has not been updated.",
         "The database was made by a newer version of TARN Tessel (made by a newer version of Tessel (schema version "
         "400)). No changes have been made."},
        // A step that fails part-way: no step and no fix of the run stays.
        {"failing upgrade", "INSERT INTO Quarterly (CompanyID, Quarter) VALUES (NULL, 0)", Outcome::Completed,
         "Update not completed!\rTessel database has not been updated.\rSee Update.Log for the steps that failed.",
         "Tessel database has not been updated."},
        // A file made read-only is not replaced by an updated copy either.
        {"read-only", "SELECT 1", Outcome::NotAccessible,
         "Cannot update database!\rThe database is read-only.\rTessel database has not been updated.",
         "The database is read-only (no permission to write the file). No changes have been made.", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dir.filePath("Update.Log"));
        ZRDDB::removeDatabaseFile(path());
        ASSERT_TRUE(olderschema::build(path(), olderschema::Layout::Base));
        {
            ZRDDB db;
            ASSERT_TRUE(db.blnOpenDatabase(path()));
            ASSERT_TRUE(db.blnExecute("INSERT INTO Company (strName) VALUES ('Acme')"));
            for (const QString &statement : QString::fromLatin1(c.sql).split("; "))
                ASSERT_TRUE(db.blnExecute(statement));
        }
        const QByteArray before = fileChecksum(path());
        std::optional<Unwritable> unwritable;
        if (c.unwritable) {
            unwritable.emplace(path());
            if (!unwritable->done())
                continue; // this file system cannot make a file unwritable here
        }
        EXPECT_EQ(run({true, false}), c.outcome);
        EXPECT_FALSE(succeeded);
        EXPECT_EQ(statuses.last(), c.status);
        EXPECT_TRUE(logLines().contains(c.logLine)) << logLines().join('\n').toStdString();
        EXPECT_EQ(fileChecksum(path()), before);
        EXPECT_FALSE(QFile::exists(ZRDDB::backupPath(path())));
        EXPECT_EQ(QDir(dir.path()).entryList({".Tessel.db.*"}, QDir::Files | QDir::Hidden), QStringList());
    }
}

} // namespace
