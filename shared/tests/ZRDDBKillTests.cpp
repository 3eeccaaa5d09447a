// A program killed at any moment of a compaction or a save leaves the
// database whole under its own name, with every save it reported; killed
// while it makes a new database, it leaves none or a whole one. A helper
// program does the work; this test kills it (SIGKILL) at random moments,
// or just before a chosen change to a file.

#include "ChildProcess.h"
#include "KillLoops.h"
#include "WorkFiles.h"
#include "ZRDDB.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <string>

#include <unistd.h>

namespace {

QString contents(ZRDDB &db, const QString &sql)
{
    QStringList fields;
    ZRDDBData data;
    if (!db.blnExecute(sql, {}, fields, data) || data.isEmpty())
        return QStringLiteral("<%1>").arg(db.strErr());
    return data[0][0].toString();
}

class ZRDDBKillTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("Tessel.db"));
        ZRDDB db;
        ASSERT_TRUE(db.blnOpenDatabase(path, ZRDDB::OpenMode::CreateIfMissing));
        ASSERT_TRUE(db.blnExecute("CREATE TABLE Item (ItemID INTEGER PRIMARY KEY, Number INTEGER UNIQUE, Name TEXT)"));
        ASSERT_TRUE(db.blnExecute("CREATE TABLE Note (NoteID INTEGER PRIMARY KEY, Number INTEGER NOT NULL "
                                  "REFERENCES Item(Number) ON DELETE CASCADE)"));
        ASSERT_TRUE(db.setUserVersion(7));
    }

    // Seed shown in a failure, so that a run can be repeated.
    QRandomGenerator random{quint32(::getpid())};
    QTemporaryDir dir;
    QString path;
};

TEST_F(ZRDDBKillTest, CompactionKilledAtAnyMomentLeavesTheDatabaseWhole)
{
    {
        ZRDDB db;
        ASSERT_TRUE(db.blnOpenDatabase(path));
        ZRDDBTransaction t(db);
        for (int i = 1; i <= 300; ++i) {
            ASSERT_TRUE(db.blnExecute("INSERT INTO Item (Number, Name) VALUES (?, ?)",
                                      {i, QStringLiteral("item %1 ").arg(i).repeated(4)}));
            ASSERT_TRUE(db.blnExecute("INSERT INTO Note (Number) VALUES (?)", {i}));
        }
        // Deleted rows leave free pages, so compaction has work to do.
        ASSERT_TRUE(db.blnExecute("DELETE FROM Item WHERE Number % 3 = 0"));
        ASSERT_TRUE(t.commit());
    }
    const QString all = QStringLiteral("SELECT group_concat(Number || ':' || Name, ',') FROM "
                                       "(SELECT Number, Name FROM Item ORDER BY Number)");
    QString expected;
    {
        ZRDDB db;
        ASSERT_TRUE(db.blnOpenDatabase(path));
        expected = contents(db, all);
    }

    int compactions = 0;
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round << ", seed " << ::getpid());
        {
            ChildProcess helper(ZRDDB_KILL_HELPER, {"compact", QFile::encodeName(path).toStdString()});
            ASSERT_TRUE(helper.started());
            ASSERT_TRUE(helper.waitFor("ready\n", 5000)) << helper.output();
            ::usleep(useconds_t(random.bounded(60000)));
            ASSERT_TRUE(helper.kill()) << "the helper failed by itself: " << helper.output();
            for (char c : helper.output())
                compactions += c == 'c';
        }
        ZRDDB db;
        db.setSchemaCheck(ZRDDB::SchemaCheck{QStringLiteral("Item"), 7, 7});
        ASSERT_TRUE(db.blnOpenDatabase(path)) << db.strErr().toStdString();
        EXPECT_TRUE(db.quickCheck());
        EXPECT_TRUE(db.foreignKeyCheck());
        ASSERT_EQ(contents(db, all), expected);
        EXPECT_EQ(contents(db, "SELECT count(*) FROM Note"), "200"); // the deleted items took theirs along
        EXPECT_EQ(db.userVersion(), 7);
    }
    // The helper does compact (it starts at once after "ready", so the
    // kills fall inside its compactions).
    EXPECT_GT(compactions, 0);
}

TEST_F(ZRDDBKillTest, SaveKilledAtAnyMomentKeepsEveryReportedSaveWhole)
{
    qint64 reported = 0;
    for (int round = 0; round < 15; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round << ", seed " << ::getpid());
        {
            ChildProcess helper(ZRDDB_KILL_HELPER, {"save", QFile::encodeName(path).toStdString()});
            ASSERT_TRUE(helper.started());
            ASSERT_TRUE(helper.waitFor("ready\n", 5000)) << helper.output();
            ::usleep(useconds_t(random.bounded(40000)));
            ASSERT_TRUE(helper.kill()) << "the helper failed by itself: " << helper.output();
            // The last complete line is the last save reported as done.
            const std::string &out = helper.output();
            const std::size_t end = out.rfind('\n');
            const std::size_t start = out.rfind('\n', end - 1);
            const std::string last = out.substr(start + 1, end - start - 1);
            if (last != "ready")
                reported = std::stoll(last);
        }
        ZRDDB db;
        ASSERT_TRUE(db.blnOpenDatabase(path)) << db.strErr().toStdString();
        EXPECT_TRUE(db.quickCheck());
        // Every save reported is there; every save there is whole (its Item
        // and its Note), with no gap.
        const qint64 items = contents(db, "SELECT count(*) FROM Item").toLongLong();
        EXPECT_GE(items, reported);
        EXPECT_EQ(contents(db, "SELECT coalesce(max(Number), 0) FROM Item").toLongLong(), items);
        EXPECT_EQ(contents(db, "SELECT count(*) FROM Note").toLongLong(), items);
        EXPECT_EQ(contents(db, "SELECT count(*) FROM Item JOIN Note USING (Number)").toLongLong(), items);
    }
    EXPECT_GT(reported, 0);
}

TEST_F(ZRDDBKillTest, FileSwapRefusedWhileAnotherProgramHasTheDatabaseOpen)
{
    const QString next = dir.filePath(QStringLiteral("next.db"));
    {
        ZRDDB db;
        ASSERT_TRUE(db.blnOpenDatabase(next, ZRDDB::OpenMode::CreateIfMissing));
        ASSERT_TRUE(db.blnExecute("CREATE TABLE Item (Number INTEGER)"));
    }
    {
        ChildProcess helper(ZRDDB_KILL_HELPER, {"save", QFile::encodeName(path).toStdString()});
        ASSERT_TRUE(helper.started());
        ASSERT_TRUE(helper.waitFor("ready\n", 5000)) << helper.output();
        QString error;
        EXPECT_FALSE(ZRDDB::replaceFile(next, path, &error));
        EXPECT_TRUE(error.startsWith("database is locked")) << error.toStdString();
        EXPECT_TRUE(QFileInfo::exists(next));
        ASSERT_TRUE(helper.kill());
    }
    // With the other program gone, the swap goes through.
    QString error;
    EXPECT_TRUE(ZRDDB::replaceFile(next, path, &error)) << error.toStdString();
}

#ifdef TESSEL_FILE_OP_KILLER
// Kills the making of a new database at every change and at random
// moments, and looks at what each kill left.
void killCreationAtEveryMoment()
{
    QTemporaryDir dir{killTestFolderTemplate()};
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("data"));
    const QString path = folder + QStringLiteral("/Tessel.db");
    const std::vector<std::string> arguments{"create", QFile::encodeName(path).toStdString()};
    const auto reset = [&] {
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
    };
    const auto expectWhole = [&] {
        ZRDDB db;
        db.setSchemaCheck(ZRDDB::SchemaCheck{QStringLiteral("Item"), 7, 7});
        ASSERT_TRUE(db.blnOpenDatabase(path)) << db.strErr().toStdString();
        EXPECT_TRUE(db.quickCheck());
        EXPECT_EQ(contents(db, "SELECT count(*) FROM Item"), "100");
        EXPECT_EQ(contents(db, "SELECT count(*) FROM Item JOIN Note USING (Number)"), "100");
    };
    int whole = 0;
    int none = 0;
    runKillLoops(ZRDDB_KILL_HELPER, arguments, dir.filePath(QStringLiteral("count")), killRounds(30), reset, [&] {
        if (QFileInfo::exists(path)) {
            ++whole;
            expectWhole();
        } else {
            ++none;
        }
        // The next start clears what the killed one left unfinished (as
        // the program does at its start) and has its database.
        removeLeftWorkFiles(folder, {QStringLiteral("new")});
        ChildProcess next(ZRDDB_KILL_HELPER, arguments);
        ASSERT_TRUE(ChildProcess::endedCleanly(next.waitForEnd(10000))) << next.output();
        expectWhole();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Tessel.db")});
    });
    EXPECT_GT(whole, 0);
    EXPECT_GT(none, 0);
}

// A later start after the killed one finds no database (and makes it) or a
// whole one (and opens it), never a file without its tables or its first
// rows, which would stand in the way of every later start.
//
// Also where the file system has neither a rename that keeps an existing
// name nor hard links (SMB/CIFS, several FUSE file systems): the database
// is still made (the clean run must end well), and a kill still leaves
// none or a whole one.
TEST(ZRDDBCreateKillTest, CreationKilledAtAnyMomentLeavesNoDatabaseOrAWholeOne)
{
    for (const char *unsupported : {"", "renameat2,link"}) {
        SCOPED_TRACE(*unsupported ? "without a no-replace rename or hard links" : "on this file system");
        qputenv("TESSEL_FILE_OP_UNSUPPORTED", unsupported);
        killCreationAtEveryMoment();
        qunsetenv("TESSEL_FILE_OP_UNSUPPORTED");
        if (HasFailure())
            return;
    }
}
#endif

} // namespace
