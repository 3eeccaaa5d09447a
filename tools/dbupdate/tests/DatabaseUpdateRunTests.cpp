// A run of the update utility, driven through its prompts.

#include "DatabaseUpdateRun.h"
#include "ProgramLock.h"

#include "OlderSchemaFixture.h"
#include "OrdinaryUser.h"
#include "ReadOnlyMount.h"
#include "Unwritable.h"
#include "zrdSchema.h"

#include <gtest/gtest.h>

#include <memory>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <optional>

#include <sys/stat.h>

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

    DatabaseUpdateRun::Outcome run(QList<bool> answers) { return runOn(path(), answers); }

    DatabaseUpdateRun::Outcome runOn(const QString &databaseFile, QList<bool> answers)
    {
        return runIn(dir.path(), databaseFile, answers);
    }

    DatabaseUpdateRun::Outcome runIn(const QString &dataFolder, const QString &databaseFile, QList<bool> answers)
    {
        DatabaseUpdateRun::Prompts prompts;
        const auto pending = std::make_shared<QList<bool>>(answers);
        prompts.askYesNo = [this, pending](const QString &text) {
            questions << text;
            asked << text.section('\r', 0, 0).section('\n', 0, 0);
            return pending->isEmpty() ? false : pending->takeFirst();
        };
        // A question whose Enter says No is asked as any other, and noted.
        prompts.askYesNoDefaultNo = [this, ask = prompts.askYesNo](const QString &text) {
            askedNoByDefault << text;
            return ask(text);
        };
        prompts.message = [this](const QString &text) { messages << text; };
        prompts.status = [this](const QString &text) { statuses << text; };
        DatabaseUpdateRun r(databaseFile, dataFolder, prompts);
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
    // The questions asked: whole, and their first lines.
    QStringList questions, asked, messages, statuses;
    QStringList askedNoByDefault;
    bool succeeded = false;
};

QByteArray fileChecksum(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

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
    // The log names the cause the window names.
    EXPECT_TRUE(logLines().contains("Cannot access database: TARN Tessel is running. No changes have been made."))
        << logLines().join('\n').toStdString();
    programLock.unlock();
    {
        // A copy of the program that has the library open, its lock in
        // another data folder (its folder renamed under it, or the
        // library named by other settings): the library is its still.
        LibraryLock copysMark;
        ASSERT_EQ(copysMark.take(path()), LibraryLock::Result::Taken);
        EXPECT_EQ(run({true}), DatabaseUpdateRun::Outcome::NotAccessible);
        EXPECT_EQ(statuses.last(), "Cannot access database!\rPlease ensure TARN Tessel is not running.\r"
                                   "Tessel database has not been updated.");
        EXPECT_FALSE(QFileInfo::exists(lockFile));
    }
    {
        ZRDDB db;
        ASSERT_TRUE(db.blnOpenDatabase(path()));
        EXPECT_EQ(db.userVersion(), 0);
    }
    {
        // The data folder, which holds the lock, cannot be written; the
        // database's own folder can.
        ASSERT_TRUE(QDir(dir.path()).mkdir("data"));
        const QString dataLock = dir.filePath("data/Tessel.lock");
        Unwritable folder(dir.filePath("data"));
        if (folder.done()) {
            EXPECT_EQ(runIn(dir.filePath("data"), path(), {true}), DatabaseUpdateRun::Outcome::NotAccessible);
            EXPECT_TRUE(statuses.last().startsWith("Cannot access database!\rThe program's lock file cannot be used:\r"
                                                   + dataLock + ": it cannot be made ("))
                << statuses.last().toStdString();
            // The log, which goes into that folder too, is said as not written.
            EXPECT_TRUE(statuses.last().endsWith(")\rTessel database has not been updated.\r\r"
                                                 "The log could not be written:\r"
                                                 + dir.filePath("data/Update.Log") + ": no permission to write the folder"))
                << statuses.last().toStdString();
        }
    }
    QFile::remove(path());
    EXPECT_EQ(run({true}), DatabaseUpdateRun::Outcome::NotAccessible);
    EXPECT_EQ(statuses.last(), "Cannot access database!\r" + path() + ": no such file\rTessel database has not been updated.");
    EXPECT_TRUE(logLines().contains("Cannot access database: " + path() + ": no such file. No changes have been made."))
        << logLines().join('\n').toStdString();
    EXPECT_FALSE(logLines().join('\n').contains("Missing or currently in use")) << logLines().join('\n').toStdString();
    // Every end, the abort too, leaves the window a button to go.
    EXPECT_TRUE(DatabaseUpdateRun::showsOkButton(DatabaseUpdateRun::Outcome::Aborted));
}

// The cause the system gives, in the window and in the log alike: a
// database behind a folder that cannot be entered is there, not missing,
// and one on a read-only mount is read-only for that reason.
TEST_F(UpdateRunTest, TheWindowAndTheLogNameTheCauseTheSystemGave)
{
    // What a run said: its outcome, its last status and the lines it logged
    // that name a cause.
    const auto account = [this](const QString &databaseFile) {
        QFile::remove(dir.filePath("Update.Log"));
        const auto outcome = runOn(databaseFile, {true, false});
        QStringList said{QString::number(int(outcome)), statuses.last()};
        for (const QString &line : logLines()) {
            if (line.contains(databaseFile) || line.contains("read-only"))
                said << line;
        }
        said << QStringLiteral("questions: %1").arg(questions.size());
        questions.clear();
        return said.join('\n').toStdString();
    };
    const QString notAccessible = QString::number(int(DatabaseUpdateRun::Outcome::NotAccessible));

    ASSERT_TRUE(QDir(dir.path()).mkdir("medium"));
    const QString onMedium = dir.filePath("medium/Tessel.db");
    ASSERT_TRUE(QFile::copy(path(), onMedium));
    const QByteArray before = fileChecksum(onMedium);
    const std::optional<std::string> mounted = ReadOnlyMount(dir.filePath("medium")).run([&] { return account(onMedium); });
    if (!mounted)
        GTEST_SKIP() << "no mount namespace on this machine to mount a folder read-only";
    const QString refusal =
        "The database cannot be changed: it is read-only (on a read-only file system: " + onMedium + ").";
    EXPECT_EQ(*mounted, (QStringList{notAccessible,
                                     "Cannot update database!\r" + refusal + "\rTessel database has not been updated.",
                                     refusal + " No changes have been made.", "questions: 0"})
                            .join('\n')
                            .toStdString());
    EXPECT_EQ(fileChecksum(onMedium), before);

    OrdinaryUser user;
    if (!user.ready())
        GTEST_SKIP() << "no ordinary user to run as";
    ASSERT_TRUE(QDir(dir.path()).mkdir("closed"));
    const QString behind = dir.filePath("closed/Tessel.db");
    ASSERT_TRUE(QFile::copy(path(), behind));
    ASSERT_TRUE(user.giveTo(dir.path()));
    ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath("closed")).constData(), 0600), 0);
    const std::optional<std::string> seen = user.run([&] { return account(behind); });
    ::chmod(QFile::encodeName(dir.filePath("closed")).constData(), 0700);
    ASSERT_TRUE(seen.has_value());
    const QString cause = behind + ": no permission to open its folder";
    EXPECT_EQ(*seen, (QStringList{notAccessible,
                                  "Cannot access database!\r" + cause + "\rTessel database has not been updated.",
                                  "Unable to open database.  " + cause,
                                  "Cannot access database: " + cause + ". No changes have been made.",
                                  "questions: 1"})
                         .join('\n')
                         .toStdString());
}

// A data folder the user may write but not enter (mode 0600): the window
// names that as the cause of the lock that cannot be made, and says, under
// every status, that Update.Log could not be written there.
TEST_F(UpdateRunTest, AFolderThatCannotBeEnteredIsNamedAndTheLogNotWrittenIsSaid)
{
    OrdinaryUser user;
    if (!user.ready())
        GTEST_SKIP() << "no ordinary user to run as";
    const QString folder = dir.filePath("data");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(user.giveTo(dir.path()));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0600), 0);
    const QByteArray before = fileChecksum(path());
    const std::optional<std::string> seen = user.run([&] {
        const auto outcome = runIn(folder, path(), {true});
        return (QString::number(int(outcome)) + '\n' + statuses.join('\n')).toStdString();
    });
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    ASSERT_TRUE(seen.has_value());
    const QString notWritten =
        QStringLiteral("\r\rThe log could not be written:\r") + folder + "/Update.Log: no permission to open its folder";
    EXPECT_EQ(*seen,
              (QStringList{QString::number(int(DatabaseUpdateRun::Outcome::NotAccessible)),
                           "Update existing TARN Tessel database" + notWritten, "Opening database..." + notWritten,
                           "Cannot access database!\rThe program's lock file cannot be used:\r" + folder
                               + "/Tessel.lock: it cannot be made (no permission to open its folder)\rTessel database "
                                 "has not been updated."
                               + notWritten})
                   .join('\n')
                   .toStdString());
    EXPECT_FALSE(QFileInfo::exists(folder + "/Update.Log"));
    EXPECT_EQ(fileChecksum(path()), before);
}

// A data folder the user may enter and write but not list (mode 0300)
// cannot be opened to be synced; that keeps neither the backup nor the
// update from being made there, and nothing says it failed.
TEST_F(UpdateRunTest, AFolderThatCannotBeListedTakesTheBackupAndTheUpdate)
{
    OrdinaryUser user;
    if (!user.ready())
        GTEST_SKIP() << "no ordinary user to run as";
    const QString folder = dir.filePath("data");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString library = folder + "/Tessel.db";
    ASSERT_TRUE(QFile::copy(path(), library));
    ASSERT_TRUE(user.giveTo(dir.path()));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0300), 0);
    const std::optional<std::string> seen = user.run([&] {
        const auto outcome = runIn(folder, library, {true, true});
        QStringList said{QString::number(int(outcome)), succeeded ? "every step" : "not every step"};
        said << asked << messages << statuses.last();
        return said.join('\n').toStdString();
    });
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    ASSERT_TRUE(seen.has_value());
    const QString backup = ZRDDB::backupPath(library);
    EXPECT_EQ(*seen, (QStringList{QString::number(int(DatabaseUpdateRun::Outcome::Completed)), "every step",
                                  "You are about to run an update on an existing TARN Tessel database.",
                                  "It is recommended that before any update, a backup of your database be performed.",
                                  "The backup was performed successfully.\r\rThe backup filename is " + backup,
                                  "Update completed successfully!"})
                         .join('\n')
                         .toStdString());
    QFile log(folder + "/Update.Log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(logged.contains("Backup completed successfully to " + backup)) << logged.toStdString();
    EXPECT_FALSE(logged.contains("cannot open")) << logged.toStdString();
    ZRDDB db;
    ASSERT_TRUE(db.blnOpenDatabase(library));
    EXPECT_EQ(db.userVersion(), zrdSchema::kCurrentVersion);
    ZRDDB copy;
    ASSERT_TRUE(copy.blnOpenDatabase(backup));
    EXPECT_EQ(copy.userVersion(), 0);
}

// A backup that fails names the file and the cause in the question, as in
// the log; No leaves the library as it was.
TEST_F(UpdateRunTest, AFailedBackupNamesTheFileAndTheCause)
{
    const QString backup = ZRDDB::backupPath(path());
    // A folder has the backup's name.
    ASSERT_TRUE(QDir().mkdir(backup));
    const QByteArray before = fileChecksum(path());
    EXPECT_EQ(run({true, true, false}), DatabaseUpdateRun::Outcome::Aborted);
    ASSERT_EQ(questions.size(), 3);
    // The file the user knows, never the work file it was written under.
    const QString cause = backup + ": it is a folder";
    EXPECT_EQ(questions[2], "The database could not be backed up:\r" + cause
                                + "\r\rWould you like to continue with the update?");
    // Going on without a backup is not what Enter does.
    EXPECT_EQ(askedNoByDefault, QStringList{questions[2]});
    const QStringList lines = logLines();
    const qsizetype at = lines.indexOf("Could not back up the database.");
    ASSERT_GE(at, 0) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.value(at + 1), cause);
    EXPECT_TRUE(questions[2].contains(lines.value(at + 1)));
    EXPECT_EQ(fileChecksum(path()), before);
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
        // A file made read-only is not replaced by an updated copy either;
        // the refusal is the sentence of every refused write (<library>
        // stands for the file's path).
        {"read-only", "SELECT 1", Outcome::NotAccessible,
         "Cannot update database!\rThe database cannot be changed: it is read-only (no permission to write the "
         "file: <library>).\rTessel database has not been updated.",
         "The database cannot be changed: it is read-only (no permission to write the file: <library>). No changes "
         "have been made.",
         true},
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
        questions.clear();
        EXPECT_EQ(run({true, false}), c.outcome);
        EXPECT_FALSE(succeeded);
        // A file that cannot be written is refused before any question.
        if (c.unwritable) {
            EXPECT_EQ(questions, QStringList());
        }
        EXPECT_EQ(statuses.last(), QString::fromLatin1(c.status).replace("<library>", path()));
        EXPECT_TRUE(logLines().contains(QString::fromLatin1(c.logLine).replace("<library>", path())))
            << logLines().join('\n').toStdString();
        EXPECT_EQ(fileChecksum(path()), before);
        EXPECT_FALSE(QFile::exists(ZRDDB::backupPath(path())));
        EXPECT_EQ(QDir(dir.path()).entryList({".Tessel.db.*"}, QDir::Files | QDir::Hidden), QStringList());
    }
}

} // namespace
