// Opening checks a file before changing it, whole at once or later, in the
// background; every connection is durable; files are swapped and compacted
// without a moment in which the database is lost.

#include "DamagedDatabase.h"
#include "OrdinaryUser.h"
#include "ReadOnlyMount.h"
#include "Unwritable.h"
#include "ZRDDB.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>

#include <atomic>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray checksum(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// A database written by plain SQLite (rollback journal, as another program
// would leave it), so that any change ZRDDB makes shows in its bytes.
void writeDatabase(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char *message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

int fileMode(const QString &path)
{
    struct stat st = {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

const char *const kOurs = "CREATE TABLE Company (CompanyID INTEGER PRIMARY KEY, strName TEXT);"
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                          "INSERT INTO Company (strName) SELECT printf('company %04d with a longer name', i) FROM n;"
                          "PRAGMA user_version = 300;";

ZRDDB::SchemaCheck ourSchema()
{
    return ZRDDB::SchemaCheck{QStringLiteral("Company"), 0, 300};
}

QString pragma(ZRDDB &db, const QString &name)
{
    QStringList fields;
    ZRDDBData data;
    if (!db.blnExecute(QStringLiteral("PRAGMA ") + name, {}, fields, data) || data.isEmpty())
        return QString();
    return data[0][0].toString();
}

class ZRDDBSafetyTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString file(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
};

TEST_F(ZRDDBSafetyTest, RefusedFilesAreLeftUntouchedAndTheCauseIsNamed)
{
    using F = ZRDDB::OpenFailure;
    // Each case writes its file and may hold something (a lock) while it is
    // opened.
    struct Case
    {
        const char *name;
        std::function<std::shared_ptr<void>(const QString &)> make;
        ZRDDB::OpenMode mode;
        F failure;
        const char *cause;
    };
    const auto text = [](const QByteArray &bytes) {
        return [bytes](const QString &path) {
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
            return std::shared_ptr<void>();
        };
    };
    const auto database = [](const char *sql) {
        return [sql](const QString &path) {
            writeDatabase(path, sql);
            return std::shared_ptr<void>();
        };
    };
    const Case cases[] = {
        {"damaged",
         [](const QString &path) {
             writeDatabase(path, kOurs);
             // One page in the middle overwritten, header and all.
             QFile f(path);
             EXPECT_TRUE(f.open(QIODevice::ReadWrite));
             const qint64 page = 4096;
             EXPECT_GE(f.size(), 4 * page);
             f.seek((f.size() / page / 2) * page);
             f.write(QByteArray(int(page), '\xA5'));
             return std::shared_ptr<void>();
         },
         ZRDDB::OpenMode::MustExist, F::Damaged, "database disk image is malformed"},
        {"foreign", text("Name,Price\r\nAcme,12.5\r\n"), ZRDDB::OpenMode::MustExist, F::NotADatabase,
         "file is not a database"},
        {"foreign with a long first line", text(QByteArray(8192, 'S')), ZRDDB::OpenMode::CreateIfMissing,
         F::NotADatabase, "file is not a database"},
        {"zero bytes", text(QByteArray()), ZRDDB::OpenMode::MustExist, F::ZeroByte, "zero-byte file"},
        {"zero bytes, create if missing", text(QByteArray()), ZRDDB::OpenMode::CreateIfMissing, F::ZeroByte,
         "zero-byte file"},
        {"not ours", database("CREATE TABLE Recipe (Name TEXT); INSERT INTO Recipe VALUES ('soup');"),
         ZRDDB::OpenMode::MustExist, F::NotOurs, "file holds no table Company"},
        {"newer schema", database("CREATE TABLE Company (CompanyID INTEGER PRIMARY KEY); PRAGMA user_version = 999;"),
         ZRDDB::OpenMode::MustExist, F::NewerVersion, "made by a newer version of Tessel (schema version 999)"},
        {"locked",
         [](const QString &path) {
             writeDatabase(path, kOurs);
             // Another connection holds the file for itself.
             sqlite3 *other = nullptr;
             EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
             EXPECT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
             return std::shared_ptr<void>(other, [](void *db) {
                 sqlite3_exec(static_cast<sqlite3 *>(db), "ROLLBACK", nullptr, nullptr, nullptr);
                 sqlite3_close(static_cast<sqlite3 *>(db));
             });
         },
         ZRDDB::OpenMode::MustExist, F::Locked, "database is locked"},
    };
    // A deferred check refuses the same files: the damaged one is not yet
    // in write-ahead-log mode, and the switch would write to it.
    int n = 0;
    for (const ZRDDB::ContentCheck check : {ZRDDB::ContentCheck::AtOpen, ZRDDB::ContentCheck::Deferred}) {
        SCOPED_TRACE(check == ZRDDB::ContentCheck::AtOpen ? "checked at the open" : "check deferred");
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            const QString path = dir.filePath(QStringLiteral("case%1.db").arg(++n));
            const std::shared_ptr<void> held = c.make(path);
            const QByteArray before = checksum(path);
            const QStringList filesBefore = QDir(dir.path()).entryList(QDir::Files);

            ZRDDB db;
            db.setSchemaCheck(ourSchema());
            db.setBusyTimeout(100);
            EXPECT_FALSE(db.blnOpenDatabase(path, c.mode, check));
            EXPECT_FALSE(db.isOpen());
            EXPECT_EQ(db.openFailure(), c.failure);
            EXPECT_EQ(db.errorDescription(), QString::fromLatin1(c.cause)) << db.strErr().toStdString();
            // Nothing written: the same bytes, and no log or journal beside it.
            EXPECT_EQ(checksum(path), before);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), filesBefore);
            // A later statement does not slip past the check by reopening.
            EXPECT_FALSE(db.blnExecute("SELECT 1"));
            EXPECT_EQ(checksum(path), before);
        }
    }
}

// A file of ours damaged where only a read of its rows finds it (in
// write-ahead-log mode, as this program leaves its files): opened with the
// check deferred, the damage is found later, on demand or in the
// background, and from then on nothing is written to the file.
TEST_F(ZRDDBSafetyTest, DeferredCheckFindsTheDamageLaterAndNothingIsWrittenAfter)
{
    const QString path = file("ours.db");
    writeDatabase(path, kOurs);
    {
        ZRDDB db; // leaves it in write-ahead-log mode
        ASSERT_TRUE(db.blnOpenDatabase(path));
    }
    const QString sound = file("sound.db");
    ASSERT_TRUE(QFile::copy(path, sound));
    ASSERT_TRUE(damageTablePage(path, "Company"));
    const QByteArray before = checksum(path);

    // The background check, to its end.
    const auto checkInBackground = [](ZRDDB &db) {
        std::atomic<bool> finished{false};
        EXPECT_TRUE(db.startContentCheck([&finished] { finished = true; }));
        QElapsedTimer clock;
        clock.start();
        while (!finished && clock.elapsed() < 5000)
            QThread::msleep(5);
        EXPECT_TRUE(finished);
        return db.contentState();
    };
    const auto writesNothing = [&](ZRDDB &db) {
        EXPECT_TRUE(db.isDamaged());
        EXPECT_EQ(db.openFailure(), ZRDDB::OpenFailure::Damaged);
        EXPECT_EQ(db.errorDescription(), "database disk image is malformed");
        // Refused with the reason every road tells, which the save's
        // message shows.
        EXPECT_FALSE(db.blnExecute("INSERT INTO Company (strName) VALUES ('new')"));
        EXPECT_EQ(db.writeRefusal(), "The database cannot be changed: it is damaged (" + path + ").");
        EXPECT_EQ(db.errorDescription(), db.writeRefusal());
        EXPECT_EQ(db.errorCode(), SQLITE_CORRUPT);
        EXPECT_FALSE(db.verifyContents());
        EXPECT_FALSE(db.CloseNCompact(path));
        EXPECT_FALSE(QFileInfo::exists(ZRDDB::backupPath(path)));
        EXPECT_EQ(checksum(path), before);
    };

    {
        SCOPED_TRACE("checked at the open");
        ZRDDB db;
        EXPECT_FALSE(db.blnOpenDatabase(path));
        EXPECT_EQ(db.openFailure(), ZRDDB::OpenFailure::Damaged);
    }
    {
        SCOPED_TRACE("checked on demand");
        ZRDDB db;
        db.setSchemaCheck(ourSchema());
        ASSERT_TRUE(db.blnOpenDatabase(path, ZRDDB::OpenMode::MustExist, ZRDDB::ContentCheck::Deferred));
        EXPECT_EQ(db.contentState(), ZRDDB::ContentState::Unchecked);
        EXPECT_FALSE(db.verifyContents());
        EXPECT_EQ(db.contentState(), ZRDDB::ContentState::Damaged);
        writesNothing(db);
    }
    {
        SCOPED_TRACE("checked in the background");
        ZRDDB db;
        ASSERT_TRUE(db.blnOpenDatabase(path, ZRDDB::OpenMode::MustExist, ZRDDB::ContentCheck::Deferred));
        EXPECT_EQ(checkInBackground(db), ZRDDB::ContentState::Damaged);
        writesNothing(db);
    }
    {
        SCOPED_TRACE("a sound file");
        ZRDDB db;
        ASSERT_TRUE(db.blnOpenDatabase(sound, ZRDDB::OpenMode::MustExist, ZRDDB::ContentCheck::Deferred));
        EXPECT_EQ(checkInBackground(db), ZRDDB::ContentState::Sound);
        EXPECT_FALSE(db.startContentCheck());
        EXPECT_TRUE(db.verifyContents());
        EXPECT_TRUE(db.blnExecute("INSERT INTO Company (strName) VALUES ('new')"));
        // A check stopped by the close leaves nothing running.
        ASSERT_TRUE(db.blnOpenDatabase(sound, ZRDDB::OpenMode::MustExist, ZRDDB::ContentCheck::Deferred));
        EXPECT_TRUE(db.startContentCheck());
        db.close();
        EXPECT_EQ(db.contentState(), ZRDDB::ContentState::Unchecked);
        EXPECT_TRUE(db.CloseNCompact(sound)) << db.strErr().toStdString();
    }
}

TEST_F(ZRDDBSafetyTest, AcceptedFilesAndDurabilityOnEveryConnection)
{
    // Ours at a known version, and a file without any table (what an
    // interrupted first start leaves): both open.
    writeDatabase(file("ours.db"), kOurs);
    writeDatabase(file("empty.db"), "PRAGMA user_version = 0;");
    for (const char *name : {"ours.db", "empty.db"}) {
        SCOPED_TRACE(name);
        ZRDDB db;
        db.setSchemaCheck(ourSchema());
        ASSERT_TRUE(db.blnOpenDatabase(file(name))) << db.strErr().toStdString();
        EXPECT_EQ(db.openFailure(), ZRDDB::OpenFailure::None);
        EXPECT_FALSE(db.isReadOnly());
    }

    // Every connection: its own, a second object's, and the one reopened
    // after compaction.
    ZRDDB first;
    ASSERT_TRUE(first.blnOpenDatabase(file("ours.db")));
    ZRDDB second;
    ASSERT_TRUE(second.blnOpenDatabase(file("ours.db")));
    ZRDDB fresh;
    ASSERT_TRUE(fresh.blnOpenDatabase(file("new.db"), ZRDDB::OpenMode::CreateIfMissing));
    ZRDDB compacted;
    ASSERT_TRUE(compacted.blnOpenDatabase(file("empty.db")));
    ASSERT_TRUE(compacted.CloseNCompact(file("empty.db"))) << compacted.strErr().toStdString();
    for (ZRDDB *db : {&first, &second, &fresh, &compacted}) {
        EXPECT_EQ(pragma(*db, "journal_mode"), "wal");
        EXPECT_EQ(pragma(*db, "synchronous"), "2"); // FULL
        EXPECT_EQ(pragma(*db, "foreign_keys"), "1");
    }
    EXPECT_EQ(fileMode(file("new.db")), 0600);
}

// A new database appears under its name only once it is whole: a fill that
// fails leaves nothing behind, and a file that another program made under
// the name meanwhile is opened as it is, never replaced.
TEST_F(ZRDDBSafetyTest, NewDatabaseAppearsWholeOrNotAtAll)
{
    const QString path = file("Tessel.db");
    {
        ZRDDB db;
        db.setNewFileContents([&](ZRDDB &made) {
            EXPECT_FALSE(QFileInfo::exists(path)) << "the name is taken before the file is whole";
            return made.blnExecute("CREATE TABLE T (x)") && made.blnExecute("CREATE TABLE T (x)");
        });
        EXPECT_FALSE(db.blnOpenDatabase(path, ZRDDB::OpenMode::CreateIfMissing));
        EXPECT_FALSE(db.isOpen());
        EXPECT_TRUE(db.errorDescription().contains("already exists")) << db.errorDescription().toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
    {
        ZRDDB db;
        db.setNewFileContents([&](ZRDDB &made) {
            writeDatabase(path, "CREATE TABLE Theirs (y); INSERT INTO Theirs VALUES ('kept');");
            return made.blnExecute("CREATE TABLE Ours (x)");
        });
        ASSERT_TRUE(db.blnOpenDatabase(path, ZRDDB::OpenMode::CreateIfMissing)) << db.strErr().toStdString();
        EXPECT_EQ(db.tableNames(), QStringList{"Theirs"});
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(".new-"), QStringList());
    }
}

// A file damaged only in its list of free pages: a copy of its rows would
// come out whole, and so would pass the compaction's own checks of the copy.
// It is not compacted, whether this object holds it (opened with the check
// deferred) or not.
TEST_F(ZRDDBSafetyTest, DamagedFileIsNotCompacted)
{
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "held" : "not held");
        const QString path = file(held ? "held.db" : "free.db");
        writeDatabase(path, kOurs);
        {
            ZRDDB db;
            ASSERT_TRUE(db.blnOpenDatabase(path));
            ASSERT_TRUE(db.blnExecute("DELETE FROM Company WHERE CompanyID > 40"));
        }
        ASSERT_TRUE(damageFreeList(path));
        const QByteArray before = checksum(path);
        ZRDDB db;
        if (held) {
            ASSERT_TRUE(db.blnOpenDatabase(path, ZRDDB::OpenMode::MustExist, ZRDDB::ContentCheck::Deferred));
        }
        EXPECT_FALSE(db.CloseNCompact(path));
        EXPECT_TRUE(db.errorDescription().endsWith("database disk image is malformed")) << db.strErr().toStdString();
        EXPECT_EQ(checksum(path), before);
        EXPECT_FALSE(QFileInfo::exists(ZRDDB::backupPath(path)));
    }
}

TEST_F(ZRDDBSafetyTest, UnwritableFileOpensReadOnlyAndWritesFailClearly)
{
    const QString path = file("ours.db");
    writeDatabase(path, kOurs);
    const QByteArray before = checksum(path);
    Unwritable unwritable(path);
    if (!unwritable.done())
        GTEST_SKIP() << "this file system cannot make a file unwritable here";

    ZRDDB db;
    db.setSchemaCheck(ourSchema());
    ASSERT_TRUE(db.blnOpenDatabase(path)) << db.strErr().toStdString();
    EXPECT_TRUE(db.isReadOnly());
    EXPECT_EQ(db.readOnlyReason(), "no permission to write the file");
    QStringList fields;
    ZRDDBData data;
    ASSERT_TRUE(db.blnExecute("SELECT count(*) FROM Company", {}, fields, data));
    EXPECT_EQ(data[0][0].toInt(), 400);
    EXPECT_EQ(pragma(db, "journal_mode"), "delete"); // not switched

    // Refused before SQLite is asked, with the reason a user reads.
    EXPECT_FALSE(db.blnExecute("INSERT INTO Company (strName) VALUES (?)", {"new"}));
    EXPECT_EQ(db.errorDescription(),
              "The database cannot be changed: it is read-only (no permission to write the file: " + path + ").");
    EXPECT_EQ(db.errorDescription(), db.writeRefusal());
    EXPECT_EQ(db.errorCode(), SQLITE_READONLY);
    EXPECT_FALSE(db.CloseNCompact(path));
    EXPECT_TRUE(db.errorDescription().contains("read-only")) << db.strErr().toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"ours.db"});
    EXPECT_EQ(checksum(path), before);
}

TEST_F(ZRDDBSafetyTest, FileInAnUnwritableFolderOpensReadOnly)
{
    // A file in write-ahead-log mode needs its log and shared-memory files
    // beside it; in a folder that cannot be written it still opens, for
    // reading. One that keeps commits in a log there is refused, not shown
    // without them.
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
    const QString path = file("locked/ours.db");
    writeDatabase(path, kOurs);
    // A program that ended with its commit still in the log, and the log's
    // index beside it.
    const QString logged = file("locked/logged.db");
    writeDatabase(logged, kOurs);
    {
        sqlite3 *writer = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(logged).constData(), &writer), SQLITE_OK);
        ASSERT_EQ(sqlite3_db_config(writer, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr), SQLITE_OK);
        for (const char *sql : {"PRAGMA journal_mode=WAL", "PRAGMA wal_autocheckpoint=0",
                                "UPDATE Company SET strName = 'changed'"})
            EXPECT_EQ(sqlite3_exec(writer, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(writer);
    }
    ASSERT_GT(QFileInfo(logged + "-wal").size(), 0);
    {
        ZRDDB db;
        ASSERT_TRUE(db.blnOpenDatabase(path)); // the file now in write-ahead-log mode, as the program leaves it
    }
    const QByteArray before = checksum(path);
    Unwritable unwritable(file("locked"));
    if (!unwritable.done())
        GTEST_SKIP() << "this file system cannot make a folder unwritable here";
    const QStringList files = QDir(file("locked")).entryList(QDir::Files);

    ZRDDB db;
    db.setSchemaCheck(ourSchema());
    ASSERT_TRUE(db.blnOpenDatabase(path)) << db.strErr().toStdString();
    EXPECT_TRUE(db.isReadOnly());
    EXPECT_EQ(db.readOnlyReason(), "no permission to write the folder");
    QStringList fields;
    ZRDDBData data;
    ASSERT_TRUE(db.blnExecute("SELECT count(*) FROM Company", {}, fields, data)) << db.strErr().toStdString();
    EXPECT_EQ(data[0][0].toInt(), 400);
    EXPECT_FALSE(db.blnExecute("INSERT INTO Company (strName) VALUES (?)", {"new"}));
    // The cause is the folder's, and the folder is named.
    EXPECT_EQ(db.errorDescription(), "The database cannot be changed: it is read-only (no permission to write the folder: "
                                         + file("locked") + ").");
    db.close();
    EXPECT_EQ(checksum(path), before);

    // With the log's index beside it, the log is read too.
    {
        ZRDDB withLog;
        ASSERT_TRUE(withLog.blnOpenDatabase(logged)) << withLog.strErr().toStdString();
        ASSERT_TRUE(withLog.blnExecute("SELECT min(strName) FROM Company", {}, fields, data));
        EXPECT_EQ(data[0][0].toString(), "changed");
    }
    EXPECT_EQ(QDir(file("locked")).entryList(QDir::Files), files);
}

TEST_F(ZRDDBSafetyTest, LogThatCannotBeReadInAnUnwritableFolderIsRefused)
{
    // A log without its index cannot be read where the index cannot be
    // made: the file is refused rather than shown without its commits.
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
    const QString logged = file("locked/logged.db");
    writeDatabase(logged, kOurs);
    {
        sqlite3 *writer = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(logged).constData(), &writer), SQLITE_OK);
        ASSERT_EQ(sqlite3_db_config(writer, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr), SQLITE_OK);
        for (const char *sql : {"PRAGMA journal_mode=WAL", "PRAGMA wal_autocheckpoint=0",
                                "UPDATE Company SET strName = 'changed'"})
            EXPECT_EQ(sqlite3_exec(writer, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(writer);
    }
    QFile::remove(logged + "-shm");
    ASSERT_GT(QFileInfo(logged + "-wal").size(), 0);
    const QByteArray before = checksum(logged);
    Unwritable unwritable(file("locked"));
    if (!unwritable.done())
        GTEST_SKIP() << "this file system cannot make a folder unwritable here";

    ZRDDB refused;
    EXPECT_FALSE(refused.blnOpenDatabase(logged));
    EXPECT_EQ(refused.openFailure(), ZRDDB::OpenFailure::NoPermission);
    EXPECT_TRUE(refused.errorDescription().contains("logged.db-wal")) << refused.strErr().toStdString();
    EXPECT_EQ(QDir(file("locked")).entryList(QDir::Files), QStringList({"logged.db", "logged.db-wal"}));
    EXPECT_EQ(checksum(logged), before);
}

TEST_F(ZRDDBSafetyTest, OrdinaryUsersFileInAFolderTheyCannotWriteOpensReadOnly)
{
    // The user's own file (0600, in write-ahead-log mode as the program
    // leaves it, nothing beside it) in the user's folder closed to writing
    // (0500). Modes bind an ordinary user only: run as one.
    OrdinaryUser user;
    if (!user.ready())
        GTEST_SKIP() << "no ordinary user to run as";
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
    const QString path = file("locked/ours.db");
    writeDatabase(path, kOurs);
    {
        ZRDDB db;
        ASSERT_TRUE(db.blnOpenDatabase(path));
    }
    ASSERT_EQ(QDir(file("locked")).entryList(QDir::Files), QStringList{"ours.db"});
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    ASSERT_TRUE(user.giveTo(dir.path()));
    ASSERT_EQ(::chmod(QFile::encodeName(file("locked")).constData(), 0500), 0);
    const QByteArray before = checksum(path);

    const std::optional<std::string> seen = user.run([&] {
        ZRDDB db;
        db.setSchemaCheck(ourSchema());
        if (!db.blnOpenDatabase(path))
            return "refused: " + db.strErr().toStdString();
        std::string out = db.isReadOnly() ? "read-only (" + db.readOnlyReason().toStdString() + ")" : "writable";
        QStringList fields;
        ZRDDBData data;
        out += db.blnExecute("SELECT count(*) FROM Company", {}, fields, data) ? ", rows " + data[0][0].toString().toStdString()
                                                                             : ", unread";
        if (!db.blnExecute("INSERT INTO Company (strName) VALUES (?)", {"new"}))
            out += ", write refused: " + db.errorDescription().toStdString();
        return out;
    });
    ::chmod(QFile::encodeName(file("locked")).constData(), 0700);
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(*seen, "read-only (no permission to write the folder), rows 400, "
                     "write refused: The database cannot be changed: it is read-only (no permission to write "
                     "the folder: " + file("locked").toStdString() + ").");
    EXPECT_EQ(QDir(file("locked")).entryList(QDir::Files), QStringList{"ours.db"});
    EXPECT_EQ(checksum(path), before);
}

// The cause an open names is the one the system gave: a read-only mount is
// no matter of permission, and a file behind a folder the user cannot
// enter is there all the same.
TEST_F(ZRDDBSafetyTest, AnOpenNamesAReadOnlyMountAndAFolderThatCannotBeEntered)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("medium"));
    const QString onMedium = file("medium/ours.db");
    writeDatabase(onMedium, kOurs);
    const auto openAndWrite = [](const QString &path, ZRDDB::OpenMode mode) {
        ZRDDB db;
        db.setSchemaCheck(ourSchema());
        if (!db.blnOpenDatabase(path, mode))
            return "refused: " + db.openFailureCause().toStdString();
        std::string out = db.isReadOnly() ? "read-only (" + db.readOnlyReason().toStdString() + ")" : "writable";
        if (!db.blnExecute("INSERT INTO Company (strName) VALUES (?)", {"new"}))
            out += ", write refused: " + db.errorDescription().toStdString();
        return out;
    };
    const std::optional<std::string> mounted =
        ReadOnlyMount(file("medium")).run([&] { return openAndWrite(onMedium, ZRDDB::OpenMode::MustExist); });
    if (!mounted)
        GTEST_SKIP() << "no mount namespace on this machine to mount a folder read-only";
    EXPECT_EQ(*mounted, "read-only (on a read-only file system), write refused: The database cannot be changed: it is "
                        "read-only (on a read-only file system: "
                            + onMedium.toStdString() + ").");

    OrdinaryUser user;
    if (!user.ready())
        GTEST_SKIP() << "no ordinary user to run as";
    ASSERT_TRUE(QDir(dir.path()).mkdir("closed"));
    const QString behind = file("closed/ours.db");
    writeDatabase(behind, kOurs);
    const QByteArray before = checksum(behind);
    ASSERT_TRUE(user.giveTo(dir.path()));
    ASSERT_EQ(::chmod(QFile::encodeName(file("closed")).constData(), 0600), 0);
    const std::optional<std::string> seen = user.run([&] {
        return openAndWrite(behind, ZRDDB::OpenMode::MustExist) + " | "
               + openAndWrite(behind, ZRDDB::OpenMode::CreateIfMissing);
    });
    ::chmod(QFile::encodeName(file("closed")).constData(), 0700);
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(*seen, "refused: no permission to open its folder | refused: no permission to open its folder");
    EXPECT_EQ(QDir(file("closed")).entryList(QDir::Files), QStringList{"ours.db"});
    EXPECT_EQ(checksum(behind), before);
}

TEST_F(ZRDDBSafetyTest, ReplaceFileSwapsWholeAndDropsTheOldLog)
{
    const QString target = file("target.db");
    const QString next = file("next.db");
    writeDatabase(target, "CREATE TABLE T (x); INSERT INTO T VALUES ('old');");
    writeDatabase(next, "CREATE TABLE T (x); INSERT INTO T VALUES ('new');");
    const QByteArray nextSum = checksum(next);
    // Leftovers of the old file: they must not be replayed into the new one.
    for (const char *side : {"-wal", "-shm", "-journal"}) {
        QFile f(target + QLatin1String(side));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, '\x11'));
    }

    // Refusals leave the target as it was.
    const QByteArray targetSum = checksum(target);
    QString error;
    EXPECT_FALSE(ZRDDB::replaceFile(file("missing.db"), target, &error));
    EXPECT_TRUE(error.startsWith("no such file")) << error.toStdString();
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    writeDatabase(file("sub/other.db"), "CREATE TABLE T (x);");
    EXPECT_FALSE(ZRDDB::replaceFile(file("sub/other.db"), target, &error));
    EXPECT_TRUE(error.contains("not in the same folder")) << error.toStdString();
    EXPECT_EQ(checksum(target), targetSum);

    ASSERT_TRUE(ZRDDB::replaceFile(next, target, &error)) << error.toStdString();
    EXPECT_EQ(checksum(target), nextSum);
    EXPECT_FALSE(QFileInfo::exists(next));
    for (const char *side : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(QFileInfo::exists(target + QLatin1String(side))) << side;
    ZRDDB db;
    ASSERT_TRUE(db.blnOpenDatabase(target));
    QStringList fields;
    ZRDDBData data;
    ASSERT_TRUE(db.blnExecute("SELECT x FROM T", {}, fields, data));
    EXPECT_EQ(data[0][0].toString(), "new");
}

TEST_F(ZRDDBSafetyTest, CompactionKeepsAWholeBackupAndIgnoresLeftovers)
{
    const QString path = file("Tessel.db");
    ZRDDB db;
    ASSERT_TRUE(db.blnOpenDatabase(path, ZRDDB::OpenMode::CreateIfMissing));
    ASSERT_TRUE(db.blnExecute("CREATE TABLE Company (CompanyID INTEGER PRIMARY KEY, strName TEXT)"));
    ASSERT_TRUE(db.blnExecute("INSERT INTO Company (strName) VALUES ('before')"));
    ASSERT_TRUE(db.CloseNCompact(path));
    // Leftovers of a compaction that was killed: a half-written copy and a
    // half-made backup.
    for (const char *stale : {"Tessel.db.compact", "Tessel.BAK.new"}) {
        QFile f(file(stale));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("half");
    }
    ASSERT_TRUE(db.blnExecute("INSERT INTO Company (strName) VALUES ('after')"));
    ASSERT_TRUE(db.CloseNCompact(path)) << db.strErr().toStdString();

    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"Tessel.BAK", "Tessel.db"}));
    for (const char *name : {"Tessel.db", "Tessel.BAK"})
        EXPECT_EQ(fileMode(file(name)), 0600) << name;
    // The backup is the database as it was before this compaction.
    ZRDDB backup;
    ASSERT_TRUE(backup.blnOpenDatabase(file("Tessel.BAK")));
    QStringList fields;
    ZRDDBData data;
    ASSERT_TRUE(backup.blnExecute("SELECT strName FROM Company ORDER BY CompanyID", {}, fields, data));
    EXPECT_EQ(data[0], QVariantList({"before", "after"}));
}

TEST_F(ZRDDBSafetyTest, CompactionWithoutBackupLeavesTheEarlierBackupAlone)
{
    const QString path = file("Tessel.db");
    ZRDDB db;
    ASSERT_TRUE(db.blnOpenDatabase(path, ZRDDB::OpenMode::CreateIfMissing));
    ASSERT_TRUE(db.blnExecute("CREATE TABLE Company (CompanyID INTEGER PRIMARY KEY, strName TEXT)"));
    ASSERT_TRUE(db.blnExecute("INSERT INTO Company (strName) VALUES ('backed up')"));
    ASSERT_TRUE(db.CloseNCompact(path));
    const QByteArray backup = checksum(file("Tessel.BAK"));
    // A work file left by a compaction that was killed.
    QFile stale(file("Tessel.TMP"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("half");
    stale.close();

    ASSERT_TRUE(db.blnExecute("INSERT INTO Company (strName) VALUES ('later')"));
    ASSERT_TRUE(db.CloseNCompact(path, false)) << db.strErr().toStdString();
    EXPECT_EQ(checksum(file("Tessel.BAK")), backup);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"Tessel.BAK", "Tessel.db"}));
    EXPECT_EQ(fileMode(path), 0600);
    QStringList fields;
    ZRDDBData data;
    ASSERT_TRUE(db.blnExecute("SELECT count(*) FROM Company", {}, fields, data));
    EXPECT_EQ(data[0][0].toInt(), 2);
}

} // namespace
