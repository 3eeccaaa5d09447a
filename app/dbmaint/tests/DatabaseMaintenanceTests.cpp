// Backup, restore and the classification of a chosen file.

#include "DatabaseFiles.h"
#include "DatabaseMaintenance.h"
#include "ZRDUpgrade.h"

#include "DamagedDatabase.h"
#include "HeldContentCheck.h"
#include "OlderSchemaFixture.h"
#include "QtPrinters.h"
#include "Unwritable.h"
#include "zrdSchema.h"

#include <gtest/gtest.h>

#include <functional>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using olderschema::rowsOf;

namespace {

// The program as the commands see it: a live database, settings, dialogs
// that answer from a script, and a record of what was shown.
class FakeHost : public MaintenanceHost
{
public:
    // Creates the live database with one company, 'Live'. Tests later read that name to tell the
    // original data from restored data. The checks are EXPECT because the ASSERT macros return
    // from a void function and cannot be used in a constructor.
    explicit FakeHost(const QString &folder) : folder(folder), path(folder + "/Tessel.db")
    {
        EXPECT_TRUE(live.blnOpenDatabase(path, ZRDDB::OpenMode::CreateIfMissing));
        EXPECT_TRUE(zrdSchema::createSchema(live));
        EXPECT_TRUE(live.blnExecute("INSERT INTO Company (strName) VALUES ('Live')"));
    }

    QString databaseFile() override { return path; }
    QString dataFolder() override { return folder; }
    QString backupDatabaseFile() override { return backupSetting; }
    void setBackupDatabaseFile(const QString &p) override { backupSetting = p; }
    QString restoreDatabaseFile() override { return restoreSetting; }
    void setRestoreDatabaseFile(const QString &p) override { restoreSetting = p; }
    void saveOpenDocuments() override { events << "save prompts"; }
    // Logs the request and gives the scripted answer. Setting documentsClose to false plays a user
    // who keeps a document open.
    bool closeOpenDocuments() override
    {
        events << "close documents";
        return documentsClose;
    }
    // Gives null while the connection is closed, and the same object again after a reopen, so a
    // test can go on reading through host.live after a restore.
    ZRDDB *liveDatabase() override { return live.isOpen() ? &live : nullptr; }
    void closeLiveDatabase() override
    {
        events << "close live";
        live.close();
    }
    // Opens whatever file is at the path by then, so after a swap the same ZRDDB object shows the
    // restored data.
    bool reopenLiveDatabase() override
    {
        events << "reopen live";
        return live.blnOpenDatabase(path);
    }
    // Both choosers ignore the suggested path and return the same field, so a test sets chosen
    // before each command.
    QString chooseBackupFile(const QString &) override { return chosen; }
    QString chooseRestoreFile(const QString &) override { return chosen; }
    // Only the text is kept. The icon and the last argument are dropped, so no test here can
    // notice a change in them.
    void message(const QString &text, Icon, const QString &) override { messages << text; }
    // Questions go into the same list as messages. A test that compares the whole list therefore
    // also fails on an unexpected question.
    bool askYesNo(const QString &text) override
    {
        messages << text;
        return answerYes;
    }
    void progress(const QString &, const QString &) override {}
    // A fixed clock makes backup names predictable: 5 March 2007, 09:07:03 appears in them as
    // 20070305-090703.
    QDateTime now() override { return QDateTime(QDate(2007, 3, 5), QTime(9, 7, 3)); }

    QString folder, path, chosen, backupSetting, restoreSetting;
    bool documentsClose = true;
    bool answerYes = true;
    QStringList events, messages;
    ZRDDB live;
};

// Gives each test its own temporary folder. Objects local to a test body, such as its FakeHost,
// are destroyed before the fixture, so their databases are closed before the folder is deleted.
class MaintenanceTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test writes to an invalid
    // folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString file(const QString &name) { return dir.filePath(name); }
    // Work files of the live database's restores and backups.
    QStringList workFiles() { return QDir(dir.path()).entryList({".Tessel.db.*"}, QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
};

// Gives each file an extension that misleads: the Jet file is .bak, the text is .db and the SQLite
// database is .mdb. The right answers can then come only from the contents.
TEST_F(MaintenanceTest, FileKindComesFromTheHeader)
{
    QFile jet(file("old.bak"));
    ASSERT_TRUE(jet.open(QIODevice::WriteOnly));
    // The length is passed because the literal begins with a NUL, where a plain C string would
    // end. It counts 4 lead bytes, 15 characters of text and a closing NUL, 20 in all.
    jet.write(QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(100, '\0'));
    jet.close();
    QFile text(file("notes.db"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // These 44 bytes are more than SQLite's 16-byte header string, so the verdict Other is not
    // owed to a file too short to judge.
    text.write("just some text, long enough to have a header");
    text.close();
    ZRDDB sqlite;
    ASSERT_TRUE(sqlite.blnOpenDatabase(file("real.mdb"), ZRDDB::OpenMode::CreateIfMissing));
    // SQLite leaves a new database file empty until something is written to it. Creating a table
    // makes sure there is a header to recognise.
    ASSERT_TRUE(sqlite.blnExecute("CREATE TABLE t (x)"));
    sqlite.close();

    EXPECT_EQ(dbfiles::fileKind(file("old.bak")), dbfiles::FileKind::Jet);
    EXPECT_EQ(dbfiles::fileKind(file("notes.db")), dbfiles::FileKind::Other);
    EXPECT_EQ(dbfiles::fileKind(file("real.mdb")), dbfiles::FileKind::SQLite);
    EXPECT_EQ(dbfiles::fileKind(file("missing")), dbfiles::FileKind::Missing);
}

// Builds one database for each row of the case table and compares the number VerifyDatabase
// returns: 0 for the program's own tables, 1 when the four older tables are there too, 99 when a
// core table is absent.
TEST_F(MaintenanceTest, VerifyDatabaseTellsTheLayoutByExactTableNames)
{
    const QStringList core{"Company", "Exchange", "Industry", "Notes", "Options", "Sector", "Yearly"};
    // The brackets are SQL quoting for a name with a space, needed because these strings are
    // pasted into CREATE TABLE. The table itself is called Data Source.
    const QStringList older{"[Data Source]", "PortfolioAccount", "Version", "Websites"};
    QStringList withoutNotes = core + older;
    withoutNotes.removeAll("Notes");
    QStringList lowerCompany = core;
    // SQLite matches table names without regard to case in queries but stores them as written.
    // This row expects 99, so the layout test has to compare the stored spelling.
    lowerCompany[0] = "company";
    struct Case
    {
        const char *name;
        QStringList tables;
        int verdict;
    };
    // A single older table does not make the older layout: with Data Source alone the verdict
    // stays 0. A missing Notes gives 99 even when all four older tables are present.
    const Case cases[] = {
        {"own", core, 0},
        {"older", core + older, 1},
        {"older without Notes", withoutNotes, 99},
        {"own with Data Source only", core + QStringList{"[Data Source]"}, 0},
        {"company in lower case", lowerCompany, 99},
    };
    for (const Case &c : cases) {
        const QString path = file(QString::fromLatin1(c.name) + ".db");
        {
            // The connection ends with this block, so the file is finished before ZRDUpgrade opens
            // it.
            ZRDDB db;
            ASSERT_TRUE(db.blnOpenDatabase(path, ZRDDB::OpenMode::CreateIfMissing));
            for (const QString &t : c.tables)
                ASSERT_TRUE(db.blnExecute("CREATE TABLE " + t + " (x)"));
        }
        ZRDUpgrade upgrade;
        ASSERT_TRUE(upgrade.blnOpenDatabase(path));
        EXPECT_EQ(upgrade.VerifyDatabase(), c.verdict) << c.name;
    }
}

// Runs a query and then an insert against the source connection, and compares the source file's
// bytes from before and after. The insert is expected to succeed, which shows that it lands in a
// copy and not in the chosen file.
TEST_F(MaintenanceTest, SourceIsReadFromACopyAndNeverWritten)
{
    ASSERT_TRUE(olderschema::build(file("source.db"), olderschema::Layout::Base));
    {
        ZRDDB db;
        ASSERT_TRUE(db.blnOpenDatabase(file("source.db")));
        // Leaving write-ahead mode folds any log into the main file and removes it. The bytes read
        // next are then the whole database, and a -wal file found at the end could only come from
        // the upgrade's own access.
        ASSERT_TRUE(db.blnExecute("PRAGMA journal_mode=DELETE"));
    }
    const QByteArray before = [&] {
        QFile f(file("source.db"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    ZRDUpgrade upgrade;
    ASSERT_TRUE(upgrade.blnOpenSourceDatabase(file("source.db")));
    QStringList fields;
    ZRDDBData data;
    // The last argument, true, sends the statement to the source database. No main database is
    // open in this object, and the source works without one.
    EXPECT_TRUE(upgrade.blnExecute("SELECT count(*) FROM Company", {}, fields, data, true));
    EXPECT_TRUE(upgrade.blnExecute("INSERT INTO Company (strName) VALUES ('x')", {}, fields, data, true));
    // Closed before the comparison, so that anything written on closing would be caught as well.
    upgrade.close();
    QFile f(file("source.db"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_FALSE(QFileInfo::exists(file("source.db-wal")));
    // A main database never opened gives no source either.
    ZRDUpgrade other;
    EXPECT_FALSE(other.blnExecute("SELECT 1", {}, fields, data, true));
}

TEST_F(MaintenanceTest, AutomaticBackupNamesArePaddedAndNeverReused)
{
    const QDateTime at(QDate(2007, 3, 5), QTime(9, 7, 3));
    // The single-digit month, day, hour, minute and second must each be padded to two places:
    // 9:07:03 becomes 090703. Without the padding, names would not sort by time.
    const QString first = dbfiles::automaticBackupPath(dir.path(), at);
    EXPECT_EQ(QFileInfo(first).fileName(), "Tessel-20070305-090703.bak");
    // The temporary QFile creates an empty file and closes it at the end of the statement. Its
    // existence alone must push the next name for the same second to the suffix -2.
    QFile(first).open(QIODevice::WriteOnly);
    EXPECT_EQ(QFileInfo(dbfiles::automaticBackupPath(dir.path(), at)).fileName(), "Tessel-20070305-090703-2.bak");
}

// Runs three backups on one host: to a new file, onto the live database, and onto a folder. Only
// the first may succeed or change the remembered backup path.
TEST_F(MaintenanceTest, BackupWritesAConsistentCopyAndRefusesTheLiveFile)
{
    FakeHost host(dir.path());
    host.chosen = file("Saved.bak");
    DatabaseMaintenance(host).BackupDatabase();
    EXPECT_EQ(host.messages, QStringList{"Back up database successful.\r\n" + host.chosen});
    EXPECT_EQ(host.backupSetting, host.chosen);
    {
        ZRDDB copy;
        ASSERT_TRUE(copy.blnOpenDatabase(host.chosen));
        EXPECT_EQ(rowsOf(copy, "SELECT strName FROM Company"), QStringList{"Live"});
        EXPECT_TRUE(copy.quickCheck());
    }
    // Masks out the read bits of group and others and expects none to be set. Mode 0600 passes,
    // 0644 does not.
    EXPECT_EQ(QFileInfo(host.chosen).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());

    // A refused backup leaves the setting naming the last backup made.
    host.messages.clear();
    const QString saved = host.chosen;
    // Choosing the live file itself must be refused before anything is written, since the copy
    // would otherwise replace its own source.
    host.chosen = host.path;
    DatabaseMaintenance(host).BackupDatabase();
    EXPECT_EQ(host.messages,
              QStringList{"Back up database failed.\r\n" + host.path
                          + ": the backup cannot replace the database itself"});
    EXPECT_EQ(host.backupSetting, saved);
    EXPECT_EQ(rowsOf(host.live, "SELECT strName FROM Company"), QStringList{"Live"});

    // A folder in the chosen file's place: the failure names that file,
    // never the work file the copy was made under.
    host.messages.clear();
    host.chosen = file("Folder.bak");
    ASSERT_TRUE(QDir().mkdir(host.chosen));
    DatabaseMaintenance(host).BackupDatabase();
    EXPECT_EQ(host.messages, QStringList{"Back up database failed.\r\n" + host.chosen + ": it is a folder"});
    // Two patterns are needed because a work file is named after its target: .Tessel.db.* covers
    // the live database and .Folder.bak.* the chosen name.
    EXPECT_EQ(workFiles(), QStringList());
    EXPECT_EQ(QDir(dir.path()).entryList({".Folder.bak.*"}, QDir::Files | QDir::Hidden), QStringList());
}

// Follows a successful restore from end to end: the older file is upgraded, the live data is saved
// under Backup, the files are swapped and the connection is reopened.
TEST_F(MaintenanceTest, RestoreUpgradesACopyAndSwapsItIn)
{
    FakeHost host(dir.path());
    host.chosen = file("Old.bak");
    ASSERT_TRUE(olderschema::build(host.chosen, olderschema::Layout::Base));
    {
        ZRDDB old;
        ASSERT_TRUE(old.blnOpenDatabase(host.chosen));
        // This connection must be gone before the restore reads the file, hence the block around
        // it.
        ASSERT_TRUE(old.blnExecute("INSERT INTO Company (CompanyID, strName) VALUES (4, 'Old')"));
    }

    EXPECT_TRUE(DatabaseMaintenance(host).RestoreDatabase());
    const QString backup = dir.filePath("Backup/Tessel-20070305-090703.bak");
    EXPECT_EQ(host.messages, (QStringList{"Current database was backed up to:\r" + backup,
                                          "Database was successfuly restored"}));
    // The order matters: documents close while their database is still open, and the connection
    // closes before the file is replaced. The list is compared whole, so it also shows that no
    // save prompts were requested.
    EXPECT_EQ(host.events, (QStringList{"close documents", "close live", "reopen live"}));
    EXPECT_EQ(host.restoreSetting, host.chosen);
    // The safety copy never becomes Backup Database's offer.
    EXPECT_EQ(host.backupSetting, QString());
    // Only 'Old' is left, so a restore replaces the live data and does not merge with it.
    EXPECT_EQ(rowsOf(host.live, "SELECT strName FROM Company"), QStringList{"Old"});
    // The chosen file was in the Base layout. The current version number here shows that the copy
    // was upgraded on its way in.
    EXPECT_EQ(host.live.userVersion(), zrdSchema::kCurrentVersion);
    EXPECT_EQ(workFiles(), QStringList());
    ZRDDB saved;
    ASSERT_TRUE(saved.blnOpenDatabase(backup));
    EXPECT_EQ(rowsOf(saved, "SELECT strName FROM Company"), QStringList{"Live"});
}

// Tries four failing restores on one host. Events are not cleared between them, so the check at
// the end for "close live" covers all four.
TEST_F(MaintenanceTest, RestoreFailuresLeaveTheLiveDatabaseAlone)
{
    FakeHost host(dir.path());
    // Not a database.
    host.chosen = file("letter.bak");
    QFile text(host.chosen);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Dear member, ...");
    text.close();
    EXPECT_FALSE(DatabaseMaintenance(host).RestoreDatabase());
    // Messages pile up across the attempts, so each check looks at the last one.
    EXPECT_TRUE(host.messages.last().startsWith("Cannot restore. Invalid database format"));

    // A file of the older engine that the converter cannot read.
    host.chosen = file("old.mdb");
    QFile jet(host.chosen);
    ASSERT_TRUE(jet.open(QIODevice::WriteOnly));
    // The header passes for Jet, so the file gets beyond the first look at its kind. The 5000
    // filler bytes after it give the converter nothing it can read.
    jet.write(QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(5000, '\x5a'));
    jet.close();
    EXPECT_FALSE(DatabaseMaintenance(host).RestoreDatabase());
    EXPECT_TRUE(host.messages.last().startsWith("Cannot restore. Invalid database format\r\n"))
        << host.messages.last().toStdString();

    // A database that cannot be upgraded: a quarter row without its company
    // key breaks the rebuild.
    host.chosen = file("broken.bak");
    ASSERT_TRUE(olderschema::build(host.chosen, olderschema::Layout::Base));
    {
        ZRDDB old;
        ASSERT_TRUE(old.blnOpenDatabase(host.chosen));
        ASSERT_TRUE(old.blnExecute("INSERT INTO Quarterly (CompanyID, Quarter) VALUES (NULL, 0)"));
    }
    EXPECT_FALSE(DatabaseMaintenance(host).RestoreDatabase());
    // The wording differs from the two cases above: this file is a valid database in a known
    // layout, so it fails during the upgrade and not at the format check.
    EXPECT_TRUE(host.messages.last().startsWith("Restore has failed")) << host.messages.last().toStdString();

    // The user keeps a document open.
    host.documentsClose = false;
    host.messages.clear();
    EXPECT_FALSE(DatabaseMaintenance(host).RestoreDatabase());
    EXPECT_TRUE(host.messages.isEmpty());

    // No connection was ever closed, nothing replaced, nothing left behind.
    EXPECT_FALSE(host.events.contains("close live"));
    EXPECT_EQ(rowsOf(host.live, "SELECT strName FROM Company"), QStringList{"Live"});
    EXPECT_EQ(workFiles(), QStringList());
}

// A restore never replaces a database of which no copy was kept: with the
// backup folder impossible to make, it stops and says why, though the old
// question would have been answered yes.
TEST_F(MaintenanceTest, RestoreReplacesNothingThatCouldNotBeBackedUp)
{
    FakeHost host(dir.path());
    host.chosen = file("Old.bak");
    ASSERT_TRUE(olderschema::build(host.chosen, olderschema::Layout::V200));
    // The backup folder cannot be made: a file has its name.
    QFile blocker(dir.filePath("Backup"));
    // Opening for writing creates the file. A folder cannot then be made under the same name.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    host.answerYes = true;
    EXPECT_FALSE(DatabaseMaintenance(host).RestoreDatabase());
    // The list must hold this one text. askYesNo records into the same list, so a further question
    // would show up as a second entry.
    EXPECT_EQ(host.messages,
              QStringList{"Unable to backup current database file:\r" + host.path + "\r" + dir.filePath("Backup")
                          + ": no such folder\rNothing was restored: your current database is not replaced without "
                            "a backup of it."});
    EXPECT_FALSE(host.events.contains("close live"));
    EXPECT_EQ(rowsOf(host.live, "SELECT strName FROM Company"), QStringList{"Live"});
    EXPECT_EQ(workFiles(), QStringList());
}

// Returns a fixed marker if the file cannot be opened. Two missing files thus compare equal, while
// a missing and an empty one differ, because an empty file still has a 32-byte hash. That suits
// -wal files, which may or may not exist.
QByteArray checksum(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray("<none>");
}

// A failed ASSERT returns from this helper only, not from the test that called it. Callers that
// must stop have to look at HasFatalFailure themselves.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A backup of this program's own layout with one company.
void writeBackup(const QString &path, const QString &company)
{
    // The connection closes when the function returns, so the caller gets a finished file that it
    // can hash or damage.
    ZRDDB db;
    ASSERT_TRUE(db.blnOpenDatabase(path, ZRDDB::OpenMode::CreateIfMissing));
    ASSERT_TRUE(zrdSchema::createSchema(db));
    // The name is bound as a parameter, so a company name with quotes or dots needs no escaping.
    ASSERT_TRUE(db.blnExecute("INSERT INTO Company (strName) VALUES (?)", {company}));
}

// Runs a restore for each kind of unusable file. Each must give one message that names the file
// and the cause, and leave the live database, its log and the chosen file byte for byte the same.
TEST_F(MaintenanceTest, RefusedRestoresLeaveTheLiveDatabaseAndTheChosenFileAsTheyWere)
{
    FakeHost host(dir.path());
    struct Case
    {
        const char *name;
        const char *file;
        std::function<void(const QString &)> make;
        const char *cause;
    };
    // Two wordings for "not a database" are expected. Files without SQLite's header get "the file
    // is not a database". The last row has the correct 16-byte header followed by junk, so it
    // passes the first look and gets the engine's own "file is not a database".
    const Case cases[] = {
        {"newer version", "Newer.bak",
         [](const QString &path) {
             writeBackup(path, "Future");
             ZRDDB db;
             ASSERT_TRUE(db.blnOpenDatabase(path));
             ASSERT_TRUE(db.blnExecute("ALTER TABLE Company ADD COLUMN strFutureField TEXT"));
             // The version set here must come back in the message, so this number and the expected
             // text have to change together.
             ASSERT_TRUE(db.setUserVersion(400));
         },
         "made by a newer version of Tessel (schema version 400)"},
        {"damaged", "Damaged.bak",
         [](const QString &path) {
             writeBackup(path, "Broken");
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             // Makes sure there are at least 8 pages of 4096 bytes, so that the page overwritten
             // next lies well away from the first one, which holds the header.
             ASSERT_GE(f.size(), 8 * 4096);
             // Dividing before multiplying rounds down to the start of a page near the middle. For
             // a file of 40960 bytes: 10 pages, half is 5, offset 20480.
             f.seek((f.size() / 4096 / 2) * 4096);
             f.write(QByteArray(4096, '\xA5'));
         },
         "database disk image is malformed"},
        {"foreign", "prices.bak", [](const QString &path) { writeBytes(path, "Name,Price\r\nAcme,12.5\r\n"); },
         "the file is not a database"},
        {"zero bytes", "empty.bak", [](const QString &path) { writeBytes(path, QByteArray()); },
         "the file is empty (zero bytes)"},
        {"another program's database", "recipes.db",
         [](const QString &path) {
             ZRDDB db;
             ASSERT_TRUE(db.blnOpenDatabase(path, ZRDDB::OpenMode::CreateIfMissing));
             // A sound SQLite file that any format check accepts. It can be refused only because
             // the company tables are missing.
             ASSERT_TRUE(db.blnExecute("CREATE TABLE Recipe (Name TEXT)"));
         },
         "the file is not a company database"},
        // Named as a restore's work file once was, and as one is now.
        {"old work-file name", "Tessel.db.restore", [](const QString &path) { writeBytes(path, "not a database"); },
         "the file is not a database"},
        {"work-file name", ".Tessel.db.restore-Ab3dE9",
         [](const QString &path) { writeBytes(path, QByteArray("SQLite format 3\0", 16) + QByteArray(100, 'x')); },
         "file is not a database"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        host.chosen = file(QString::fromLatin1(c.file));
        c.make(host.chosen);
        // An ASSERT that fails inside make leaves only the lambda. Without this check the loop
        // would go on with a half-made file.
        if (HasFatalFailure())
            return;
        const QByteArray chosenBefore = checksum(host.chosen);
        // The live database is open, and recent commits may still be in its log. Hashing both
        // files also catches a restore that only moved the log's contents into the main file.
        const QByteArray liveBefore = checksum(host.path) + checksum(host.path + "-wal");
        // One host serves all the cases, so its records are emptied before each run.
        host.events.clear();
        host.messages.clear();

        EXPECT_FALSE(DatabaseMaintenance(host).RestoreDatabase());
        ASSERT_FALSE(host.messages.isEmpty());
        // The chosen file is named with the cause.
        EXPECT_EQ(host.messages.last(),
                  "Cannot restore. Invalid database format\r\n" + host.chosen + ": " + QString::fromLatin1(c.cause));
        EXPECT_EQ(checksum(host.path) + checksum(host.path + "-wal"), liveBefore);
        // Refused before anything else: the documents stay open, and no
        // safety copy is made.
        EXPECT_EQ(host.messages.size(), 1) << host.messages.join('|').toStdString();
        EXPECT_EQ(host.events, QStringList());
        // Listing a folder that does not exist also gives an empty list, so this holds whether
        // Backup was never made or is merely empty.
        EXPECT_EQ(QDir(dir.filePath("Backup")).entryList(QDir::Files | QDir::Hidden), QStringList());
        EXPECT_EQ(checksum(host.chosen), chosenBefore);
        // The last case's own file matches the .Tessel.db.* pattern, so there it is the one
        // expected entry. It stays in the folder afterwards, so a case added after it would find
        // it listed too.
        EXPECT_EQ(workFiles(), QStringList(c.file[0] == '.' ? QStringList{c.file} : QStringList()));
        EXPECT_EQ(rowsOf(host.live, "SELECT strName FROM Company"), QStringList{"Live"});
    }
}

TEST_F(MaintenanceTest, ChosenFileIsOnlyReadWhateverItsName)
{
    // A backup that happens to have the name of a restore's work file is
    // restored like any other, and stays where it was.
    FakeHost host(dir.path());
    // Both rounds use the same host and the fixed clock, so the second safety copy meets the name
    // of the first in the Backup folder. The restore has to succeed all the same.
    for (const char *name : {"Tessel.db.restore", ".Tessel.db.restore-Ab3dE9"}) {
        SCOPED_TRACE(name);
        host.chosen = file(QString::fromLatin1(name));
        // The company is named after the file, so the second round cannot pass on data left from
        // the first.
        writeBackup(host.chosen, QString::fromLatin1(name));
        if (HasFatalFailure())
            return;
        const QByteArray before = checksum(host.chosen);
        EXPECT_TRUE(DatabaseMaintenance(host).RestoreDatabase()) << host.messages.join("\n").toStdString();
        EXPECT_EQ(rowsOf(host.live, "SELECT strName FROM Company"), QStringList{QString::fromLatin1(name)});
        EXPECT_EQ(checksum(host.chosen), before);
    }
    // The only match left is the chosen file of the second round. Any work file of the two
    // restores would show up beside it.
    EXPECT_EQ(workFiles(), QStringList{".Tessel.db.restore-Ab3dE9"});
}

TEST_F(MaintenanceTest, ADatabaseOpenedReadOnlyIsNotRestoredOver)
{
    FakeHost host(dir.path());
    host.chosen = file("Saved.bak");
    writeBackup(host.chosen, "Saved");
    // The connection is closed first, because whether it is read-only is settled when the file is
    // opened.
    host.live.close();
    Unwritable unwritable(host.path);
    if (!unwritable.done())
        GTEST_SKIP() << "this file system cannot make a file unwritable here";
    ASSERT_TRUE(host.live.blnOpenDatabase(host.path));
    // Checks the setup itself: the refusal below has to come from a read-only connection.
    ASSERT_TRUE(host.live.isReadOnly());
    EXPECT_FALSE(DatabaseMaintenance(host).RestoreDatabase());
    EXPECT_EQ(host.messages, QStringList{"Restore has failed\r\nThe database cannot be changed: it is read-only (no "
                                         "permission to write the file: "
                                         + host.path + ")."});
    // Not even the documents were asked to close, so the check for read-only comes before anything
    // the user would notice.
    EXPECT_TRUE(host.events.isEmpty());
    EXPECT_EQ(rowsOf(host.live, "SELECT strName FROM Company"), QStringList{"Live"});
}

// Another library moved over the live one while it is open: Restore
// would put the backup in the place of that library without a copy of it
// (the program's own copy is of the file it still holds), so it is refused
// with the sentence of a refused write. Backup Database copies what the
// program holds and shows.
TEST_F(MaintenanceTest, ADatabaseReplacedWhileOpenIsNotRestoredOver)
{
    FakeHost host(dir.path());
    host.chosen = file("Saved.bak");
    writeBackup(host.chosen, "Saved");
    const QString movedIn = file("Moved in.db");
    writeBackup(movedIn, "Moved in");
    // The C function replaces an existing target, which QFile::rename refuses to do. The open
    // connection keeps the old file, while the path now leads to the new one.
    ASSERT_EQ(::rename(QFile::encodeName(movedIn).constData(), QFile::encodeName(host.path).constData()), 0);
    // Taken after the move, so this is the hash of the moved-in library, which must survive
    // everything that follows.
    const QByteArray before = checksum(host.path);

    EXPECT_FALSE(DatabaseMaintenance(host).RestoreDatabase());
    EXPECT_EQ(host.messages,
              QStringList{"Restore has failed\r\nThe database cannot be changed: another file was put in its place "
                          "while open ("
                          + host.path + "). Every save of this run is kept in " + file("Tessel-replaced.db")
                          + ". Start Tessel again to open the file that is now at that place."});
    EXPECT_TRUE(host.events.isEmpty());
    EXPECT_EQ(checksum(host.path), before);

    host.messages.clear();
    host.chosen = file("Kept.bak");
    DatabaseMaintenance(host).BackupDatabase();
    EXPECT_EQ(host.messages, QStringList{"Back up database successful.\r\n" + host.chosen});
    ZRDDB kept;
    ASSERT_TRUE(kept.blnOpenDatabase(host.chosen));
    // The backup holds 'Live' although the file at the path says 'Moved in': it was copied through
    // the open connection and not from the path.
    EXPECT_EQ(rowsOf(kept, "SELECT strName FROM Company"), QStringList{"Live"});
    // Closing is a step of the test in itself, since SQLite may write its log back at that moment.
    // None of it may reach the file now at the path.
    host.live.close();
    EXPECT_EQ(checksum(host.path), before);
    ZRDDB now;
    ASSERT_TRUE(now.blnOpenDatabase(host.path));
    EXPECT_EQ(rowsOf(now, "SELECT strName FROM Company"), QStringList{"Moved in"});
}

// Compacts the same database twice, first with a backup and then without. The second run must
// leave the backup of the first as it was.
TEST_F(MaintenanceTest, CompactionWithoutBackupKeepsTheEarlierBackup)
{
    const QString path = file("Tessel.db");
    writeBackup(path, "First");
    ZRDUpgrade upgrade;
    ASSERT_TRUE(upgrade.blnOpenDatabase(path));
    ASSERT_TRUE(upgrade.CloseNCompact(path, true));
    const QByteArray backup = checksum(ZRDDB::backupPath(path));
    ASSERT_TRUE(upgrade.blnOpenDatabase(path));
    QStringList fields;
    ZRDDBData data;
    // The second row makes the database differ from the earlier backup, so a backup wrongly made
    // by the next compaction would change the hash.
    ASSERT_TRUE(upgrade.blnExecute("INSERT INTO Company (strName) VALUES ('Second')", {}, fields, data));
    ASSERT_TRUE(upgrade.CloseNCompact(path, false)) << upgrade.strErr().toStdString();
    EXPECT_EQ(checksum(ZRDDB::backupPath(path)), backup);
    EXPECT_FALSE(QFileInfo::exists(ZRDDB::tmpPath(path)));
    ASSERT_TRUE(upgrade.blnOpenDatabase(path));
    EXPECT_EQ(rowsOf(upgrade.database(), "SELECT strName FROM Company ORDER BY CompanyID"),
              (QStringList{"First", "Second"}));
}

// A live database opened with its whole-file check left for later, with a
// commit still in its log alone, and damaged where a copy of its rows does
// not look (its list of free pages: the copy would pass for whole) or
// where it does (a page of its companies: the copy stops there). Neither
// is copied row by row; Backup Database and the restore's own backup copy
// its file and its log as they are, under a name that says it is damaged,
// and the restore then goes on over it. The library is only read.
TEST_F(MaintenanceTest, ADamagedLiveDatabaseIsCopiedAsItIsAndCanBeRestoredOver)
{
    enum class Damage { FreeList, CompanyPage };
    // Two kinds of damage times two commands give four rounds. Each has its own folder and host,
    // because the damage and the copies stay on disk.
    for (const Damage damage : {Damage::FreeList, Damage::CompanyPage}) {
        for (const bool restore : {false, true}) {
            SCOPED_TRACE(damage == Damage::FreeList ? "free list" : "a page of companies");
            SCOPED_TRACE(restore ? "restore" : "backup");
            // Declared before the host, so it is destroyed after it and the database is closed
            // when the folder goes.
            QTemporaryDir folder;
            FakeHost host(folder.path());
            for (int i = 0; i < 200; ++i)
                ASSERT_TRUE(host.live.blnExecute("INSERT INTO Company (strName) VALUES (?)",
                                                 {QString("Company %1 with a name long enough to fill pages").arg(i)}));
            // The long names spread the rows over many pages. Deleting the later ones empties
            // some, and SQLite puts those on its free list, which gives the first kind of damage
            // something to hit.
            ASSERT_TRUE(host.live.blnExecute("DELETE FROM Company WHERE CompanyID > 150"));
            // With the connection closed, the damage goes straight into the file and cannot be
            // overwritten from a cache or a log. The commit is added after that, so that it stays
            // in the log.
            host.live.close();
            ASSERT_TRUE(damage == Damage::FreeList ? damageFreeList(host.path) : damageTablePage(host.path, "Company"));
            // The returned value is the new row's key. It is used near the end to find this row in
            // the copy.
            const qint64 inTheLog = commitIntoTheLogOnly(host.path, "INSERT INTO Company (strName) VALUES ('In the log')");
            ASSERT_GT(inTheLog, 0);
            // From here on this name hides the fixture's file() method, so paths in this loop are
            // built with folder.filePath.
            const QByteArray file = checksum(host.path);
            const QByteArray log = checksum(host.path + "-wal");
            // Both hashes are taken before this open, so they describe the files as they lay on
            // disk. With the check deferred, finding the damage is left to the command under test.
            ASSERT_TRUE(host.live.blnOpenDatabase(host.path, ZRDDB::OpenMode::MustExist, ZRDDB::ContentCheck::Deferred));
            const QString malformed = host.path + ": database disk image is malformed";

            QString copy;
            if (restore) {
                host.chosen = folder.filePath("Good.bak");
                writeBackup(host.chosen, "Good");
                EXPECT_TRUE(DatabaseMaintenance(host).RestoreDatabase()) << host.messages.join("|").toStdString();
                copy = folder.filePath("Backup/Tessel-20070305-090703-damaged.bak");
                EXPECT_EQ(host.messages,
                          (QStringList{"Current database cannot be backed up whole:\r" + malformed
                                           + "\rIts file was copied as it is, for salvage, to:\r" + copy,
                                       "Database was successfuly restored"}));
                EXPECT_EQ(host.backupSetting, QString());
                EXPECT_EQ(rowsOf(host.live, "SELECT strName FROM Company"), QStringList{"Good"});
                // The same ZRDDB object held the damaged file before, so its verdict must not
                // carry over to the file swapped in.
                EXPECT_FALSE(host.live.isDamaged());
                EXPECT_FALSE(QFileInfo::exists(folder.filePath("Backup/Tessel-20070305-090703.bak")));
            } else {
                host.chosen = folder.filePath("Saved.bak");
                DatabaseMaintenance(host).BackupDatabase();
                copy = folder.filePath("Saved-damaged.bak");
                EXPECT_EQ(host.messages,
                          QStringList{"Back up database failed.\r\n" + malformed
                                      + "\r\nThe database's file was copied as it is to:\r\n" + copy
                                      + "\r\nThat copy keeps what the damaged database holds, for salvage; it "
                                        "cannot be restored."});
                EXPECT_FALSE(QFileInfo::exists(host.chosen));
                // The setting names the file the copy went to.
                EXPECT_EQ(host.backupSetting, copy);
                // Checked for a backup only, since a restore replaces the file at this path.
                EXPECT_EQ(checksum(host.path), file);
                EXPECT_EQ(checksum(host.path + "-wal"), log);
            }
            // The copy is the library's file and its log, byte for byte,
            // owner-only, with nothing of its work left beside it.
            EXPECT_EQ(checksum(copy), file);
            // The log must take the copy's name plus -wal, because SQLite looks for it there.
            // Under another name the last commit would be lost to anyone opening the copy.
            EXPECT_EQ(checksum(copy + "-wal"), log);
            EXPECT_EQ(QFileInfo(copy).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                      QFileDevice::Permissions());
            EXPECT_EQ(QDir(QFileInfo(copy).absolutePath()).entryList({".*part*"}, QDir::Files | QDir::Hidden),
                      QStringList());
            // The commit that was in the log alone is read from the copy.
            sqlite3 *salvage = nullptr;
            // The plain SQLite interface is used so that the program's own checks on opening do
            // not stand in the way of reading a damaged copy.
            ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(copy).constData(), &salvage, SQLITE_OPEN_READONLY, nullptr),
                      SQLITE_OK);
            sqlite3_stmt *read = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(salvage, "SELECT strName FROM Company WHERE CompanyID = ?", -1, &read, nullptr),
                      SQLITE_OK);
            sqlite3_bind_int64(read, 1, inTheLog);
            ASSERT_EQ(sqlite3_step(read), SQLITE_ROW) << sqlite3_errmsg(salvage);
            EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(read, 0)), "In the log");
            // The text from the row is valid only until the statement is finalized, so it is
            // compared first. sqlite3_close would refuse to close while a statement is still open.
            sqlite3_finalize(read);
            sqlite3_close(salvage);
            // And a restore takes no copy of a damaged file.
            if (!restore) {
                // Offers the copy just made to Restore. It must be turned down with the cause of
                // the damage, as the backup message told the user.
                host.chosen = copy;
                host.messages.clear();
                EXPECT_FALSE(DatabaseMaintenance(host).RestoreDatabase());
                ASSERT_FALSE(host.messages.isEmpty());
                EXPECT_EQ(host.messages.last(),
                          "Cannot restore. Invalid database format\r\n" + copy + ": database disk image is malformed");
            }
        }
    }
}

// The live database opened after a clean end, its whole-file check left
// for later and started in the background: a backup, or a restore with its
// own backup first, while the check runs or after it ended and before the
// program took its verdict, waits for (or takes) that verdict and goes on.
TEST_F(MaintenanceTest, BackupAndRestoreGoOnWhileTheBackgroundCheckRunsOrEndedUnseen)
{
    // The flag chooses the moment: true holds the check while it is running, false lets it end
    // with its verdict not yet taken. Both commands are tried at each moment.
    for (const bool running : {true, false}) {
        SCOPED_TRACE(running ? "while the check runs" : "after the check ended, its verdict not taken");
        for (const bool restore : {false, true}) {
            SCOPED_TRACE(restore ? "restore" : "backup");
            QTemporaryDir folder;
            FakeHost host(folder.path());
            host.live.close();
            ASSERT_TRUE(host.live.blnOpenDatabase(host.path, ZRDDB::OpenMode::MustExist,
                                                  ZRDDB::ContentCheck::Deferred));
            // Declared after the host, so it is destroyed first, while the connection it was given
            // still exists.
            HeldContentCheck hold(host.live);
            ASSERT_TRUE(hold.startAndPlace(host.live, running));

            host.chosen = folder.filePath("Chosen.bak");
            if (restore) {
                writeBackup(host.chosen, "Good");
                EXPECT_TRUE(DatabaseMaintenance(host).RestoreDatabase());
                ASSERT_FALSE(host.messages.isEmpty());
                // This opening is the one for a sound database. An unfinished check must not be
                // taken for damage, which would give the "cannot be backed up whole" text and a
                // copy marked damaged.
                EXPECT_TRUE(host.messages[0].startsWith("Current database was backed up to:"))
                    << host.messages[0].toStdString();
                EXPECT_EQ(host.messages.last(), "Database was successfuly restored");
                EXPECT_EQ(rowsOf(host.live, "SELECT strName FROM Company"), QStringList{"Good"});
            } else {
                DatabaseMaintenance(host).BackupDatabase();
                EXPECT_EQ(host.messages, QStringList{"Back up database successful.\r\n" + host.chosen});
                ZRDDB backup;
                ASSERT_TRUE(backup.blnOpenDatabase(host.chosen));
                // Reading the row back shows that the backup is a full database, and not just that
                // success was reported.
                EXPECT_EQ(rowsOf(backup, "SELECT strName FROM Company"), QStringList{"Live"});
            }
        }
    }
}

} // namespace
