// A library that a run opened read-only stays one the next run can write:
// the read-only run leaves no side file beside it at the file's mode, a side
// file such a run left (killed before its close, or an older program) is
// removed before the next open, one that cannot be removed is the read-only
// cause, named with its file, and a write SQLite refuses as read-only later
// ends in the refusal every other refused write gives. File modes bind an
// ordinary user only: the work runs as one.

#include "OrdinaryUser.h"
#include "ZRDDB.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char *const kRows = "CREATE TABLE Company (CompanyID INTEGER PRIMARY KEY, strName TEXT);"
                          "INSERT INTO Company (strName) VALUES ('Acme'), ('Marlpit');";

void setMode(const QString &path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

int modeOf(const QString &path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 0777) : -1;
}

// What an open as the user finds: read-only with its cause or writable, the
// rows it reads, and what became of a write.
std::string openReadAndWrite(const QString &path)
{
    ZRDDB db;
    if (!db.blnOpenDatabase(path))
        return "refused: " + db.openFailureCause().toStdString();
    std::string out = db.isReadOnly() ? "read-only" : "writable";
    QStringList fields;
    ZRDDBData data;
    out += db.blnExecute("SELECT count(*) FROM Company", {}, fields, data)
               ? ", rows " + data[0][0].toString().toStdString()
               : ", unread: " + db.errorDescription().toStdString();
    if (db.blnExecute("INSERT INTO Company (strName) VALUES (?)", {QStringLiteral("written")}))
        out += ", written";
    else
        out += ", refused: " + db.errorDescription().toStdString();
    return out;
}

} // namespace

class ZRDDBReadOnlyRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        if (!user.ready())
            GTEST_SKIP() << "no ordinary user to run as";
        path = dir.filePath(QStringLiteral("Tessel.db"));
        // The library as the program leaves it: in write-ahead-log mode,
        // nothing beside it.
        {
            ZRDDB db;
            ASSERT_TRUE(db.blnOpenDatabase(path, ZRDDB::OpenMode::CreateIfMissing));
            ASSERT_TRUE(db.blnExecute(QStringLiteral("CREATE TABLE Company (CompanyID INTEGER PRIMARY KEY, strName TEXT)")));
            ASSERT_TRUE(db.blnExecute(QStringLiteral("INSERT INTO Company (strName) VALUES ('Acme'), ('Marlpit')")));
        }
        ASSERT_EQ(files(), "Tessel.db");
        ASSERT_TRUE(user.giveTo(dir.path()));
    }

    std::string files() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(QStringLiteral(", ")).toStdString();
    }

    // A read-only connection as SQLite makes one by itself (as the program
    // did before, and as another program does): its side files stay beside
    // the file at the file's mode.
    std::string readAsPlainSqlite() const
    {
        const QByteArray name = QFile::encodeName(path);
        return *user.run([name] {
            sqlite3 *db = nullptr;
            std::string out = sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
                                      && sqlite3_exec(db, "SELECT count(*) FROM Company", nullptr, nullptr, nullptr)
                                             == SQLITE_OK
                                  ? "read"
                                  : "unread";
            sqlite3_close(db);
            return out;
        });
    }

    QTemporaryDir dir;
    OrdinaryUser user;
    QString path;
};

// One start on the library at mode 0444 in the user's own folder, then the
// write permission given back, then the next start.
TEST_F(ZRDDBReadOnlyRunTest, AReadOnlyRunLeavesNothingThatKeepsTheNextRunFromWriting)
{
    setMode(path, 0444);
    const std::optional<std::string> readOnly = user.run([this] { return openReadAndWrite(path); });
    ASSERT_TRUE(readOnly.has_value());
    EXPECT_EQ(*readOnly, "read-only, rows 2, refused: The database cannot be changed: it is read-only (no permission "
                         "to write the file: " + path.toStdString() + ").");
    EXPECT_EQ(files(), "Tessel.db");

    setMode(path, 0644);
    const std::optional<std::string> next = user.run([this] { return openReadAndWrite(path); });
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(*next, "writable, rows 2, written");
}

// A read-only run whose side files stayed (killed before its close, or a
// program that leaves them): the next start, with the file writable again,
// removes them and writes; one a connection still holds is not removed,
// and is the cause named with its file.
TEST_F(ZRDDBReadOnlyRunTest, SideFilesARunLeftAreMendedOrNamed)
{
    setMode(path, 0444);
    ASSERT_EQ(readAsPlainSqlite(), "read");
    ASSERT_EQ(files(), "Tessel.db, Tessel.db-shm, Tessel.db-wal");
    ASSERT_EQ(modeOf(path + "-shm"), 0444);
    setMode(path, 0644);

    // Held by a connection: the lock every connection keeps on the index.
    {
        const int fd = ::open(QFile::encodeName(path + "-shm").constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        struct flock lock = {};
        lock.l_type = F_RDLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 128;
        lock.l_len = 1;
        ASSERT_EQ(::fcntl(fd, F_SETLK, &lock), 0);
        const std::optional<std::string> held = user.run([this] {
            ZRDDB db;
            std::string out = openReadAndWrite(path);
            if (db.blnOpenDatabase(path))
                out += " | " + db.readOnlyReason().toStdString() + ": " + db.readOnlyFile().toStdString();
            return out;
        });
        ::close(fd);
        ASSERT_TRUE(held.has_value());
        const std::string shm = (path + "-shm").toStdString();
        EXPECT_EQ(*held, "read-only, rows 2, refused: The database cannot be changed: it is read-only (no "
                         "permission to write the file: " + shm + "). | no permission to write the file: " + shm);
        EXPECT_EQ(modeOf(path + "-shm"), 0444);
    }

    // Nobody holds it any more.
    const std::optional<std::string> next = user.run([this] { return openReadAndWrite(path); });
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(*next, "writable, rows 2, written");
    for (const QString &side : {path + "-shm", path + "-wal"}) {
        if (QFileInfo::exists(side)) {
            EXPECT_EQ(modeOf(side) & 0200, 0200) << side.toStdString() << " left unwritable";
        }
    }
}

// A file at mode 0444 whose log still holds commits (a writable run ended
// without folding them in): read with them, and the index the read made
// goes at the close; the log stays with its commits.
TEST_F(ZRDDBReadOnlyRunTest, AReadOnlyRunOverALogWithCommitsTakesItsIndexAway)
{
    {
        const QByteArray name = QFile::encodeName(path);
        const std::optional<std::string> logged = user.run([name] {
            sqlite3 *writer = nullptr;
            if (sqlite3_open_v2(name.constData(), &writer, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
                return std::string("unopened");
            sqlite3_db_config(writer, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            const bool ok = sqlite3_exec(writer, "PRAGMA wal_autocheckpoint=0; "
                                                 "INSERT INTO Company (strName) VALUES ('logged')",
                                         nullptr, nullptr, nullptr)
                            == SQLITE_OK;
            sqlite3_close(writer);
            return std::string(ok ? "logged" : "unlogged");
        });
        ASSERT_EQ(logged, std::optional<std::string>("logged"));
    }
    ASSERT_GT(QFileInfo(path + "-wal").size(), 0);
    QFile::remove(path + "-shm");
    setMode(path, 0444);
    setMode(path + "-wal", 0444);

    const std::optional<std::string> readOnly = user.run([this] { return openReadAndWrite(path); });
    ASSERT_TRUE(readOnly.has_value());
    EXPECT_EQ(*readOnly, "read-only, rows 3, refused: The database cannot be changed: it is read-only (no permission "
                         "to write the file: " + path.toStdString() + ").");
    EXPECT_EQ(files(), "Tessel.db, Tessel.db-wal");
    EXPECT_GT(QFileInfo(path + "-wal").size(), 0) << "the log lost its commits";
}

// A write SQLite itself refuses as read-only, on a connection that opened
// writable, ends as every refused write does: the refusal with its cause
// (code SQLITE_READONLY), and every later write is refused before it runs.
TEST(ZRDDBLateRefusal, AWriteSqliteRefusesAsReadOnlyIsTheRefusal)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Tessel.db"));
    ZRDDB db;
    ASSERT_TRUE(db.blnOpenDatabase(path, ZRDDB::OpenMode::CreateIfMissing));
    ASSERT_TRUE(db.blnExecute(QString::fromLatin1(kRows).section(';', 0, 0)));
    ASSERT_FALSE(db.isReadOnly());
    ASSERT_TRUE(db.writeRefusal().isEmpty());
    // SQLite refuses every write from here on with SQLITE_READONLY.
    ASSERT_TRUE(db.blnExecute(QStringLiteral("PRAGMA query_only=1")));

    const QString refusal =
        QStringLiteral("The database cannot be changed: it is read-only (the file cannot be written: ") + path
        + QStringLiteral(").");
    EXPECT_FALSE(db.blnExecute(QStringLiteral("INSERT INTO Company (strName) VALUES (?)"), {QStringLiteral("one")}));
    EXPECT_EQ(db.errorDescription().toStdString(), refusal.toStdString());
    EXPECT_EQ(db.errorCode(), SQLITE_READONLY);
    EXPECT_TRUE(db.isReadOnly());
    EXPECT_EQ(db.writeRefusal().toStdString(), refusal.toStdString());

    // In a transaction, and through a prepared statement, the same.
    ZRDDBTransaction batch(db);
    ZRDStatement *insert = db.prepared("INSERT INTO Company (strName) VALUES (?)");
    ASSERT_TRUE(insert);
    insert->bindText(1, QStringLiteral("two"));
    EXPECT_FALSE(insert->exec());
    EXPECT_EQ(db.errorDescription().toStdString(), refusal.toStdString());
    QStringList fields;
    ZRDDBData data;
    ASSERT_TRUE(db.blnExecute(QStringLiteral("SELECT count(*) FROM Company"), {}, fields, data));
    EXPECT_EQ(data[0][0].toInt(), 0);
}
