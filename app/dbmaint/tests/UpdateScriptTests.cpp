// The start-up update script and its log.

#include "UpdateScript.h"

#include "DamagedDatabase.h"
#include "HeldContentCheck.h"
#include "TestFiles.h"
#include "Unwritable.h"
#include "ZRDDB.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>


namespace {

class UpdateScriptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(db.blnOpenDatabase(dir.filePath("Tessel.db"), ZRDDB::OpenMode::CreateIfMissing));
        ASSERT_TRUE(db.blnExecute("CREATE TABLE Sector (SectorID INTEGER PRIMARY KEY, Sector TEXT)"));
        ASSERT_TRUE(db.blnExecute("INSERT INTO Sector (Sector) VALUES ('Old')"));
    }

    void writeScript(const QByteArray &text)
    {
        QFile f(dir.filePath("UPDATE.TXT"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    UpdateScriptResult run() { return runUpdateScript(db, dir.path(), {"Tessel", "3.0", QDate(2026, 12, 16)}); }

    QStringList logBody()
    {
        QFile f(dir.filePath("UPDATE.LOG"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(f.readAll()).split("\r\n");
        // Header (5 lines) and the closing lines ("", "End of Update", "", and the last CR LF).
        EXPECT_EQ(lines.mid(0, 5), (QStringList{"", "Update of Tessel on 16-Dec-26", "", "  Version:       3.0", ""}));
        EXPECT_EQ(lines.mid(lines.size() - 4), (QStringList{"", "End of Update", "", ""}));
        return lines.mid(5, lines.size() - 9);
    }

    QStringList sectors()
    {
        QStringList fields, out;
        ZRDDBData data;
        db.blnExecute("SELECT Sector FROM Sector ORDER BY SectorID", {}, fields, data);
        for (const QVariant &v : data.value(0))
            out << v.toString();
        return out;
    }

    QTemporaryDir dir;
    ZRDDB db;
};

TEST_F(UpdateScriptTest, NoScriptNoLog)
{
    EXPECT_FALSE(run().ran);
    EXPECT_FALSE(QFile::exists(dir.filePath("UPDATE.LOG")));
}

TEST_F(UpdateScriptTest, CleanRunCommitsLogsAndDeletesTheScript)
{
    writeScript("; first fix|ignored\r\n"
                "\r\n"
                "  sql - update|UPDATE Sector SET Sector = 'Tech''s' WHERE Sector = 'Old';  \r\n"
                "SQL - INSERT|INSERT INTO Sector (Sector) VALUES ('New')|extra\r\n"
                "SQL - DELETE|DELETE FROM Sector\r\n"
                "SQL-UPDATE|UPDATE Sector SET Sector = 'x'\r\n");
    const auto result = run();
    EXPECT_TRUE(result.ran);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(logBody(), (QStringList{"; FIRST FIX", "UPDATE Sector SET Sector = 'Tech''s' WHERE Sector = 'Old';"
                                                     " - Successful",
                                      "INSERT INTO Sector (Sector) VALUES ('New') - Successful"}));
    EXPECT_EQ(sectors(), (QStringList{"Tech's", "New"}));
    EXPECT_FALSE(QFile::exists(dir.filePath("UPDATE.TXT")));
}

TEST_F(UpdateScriptTest, AnyFailureRollsBackEveryLineAndKeepsTheScript)
{
    // A refused kind mismatch, a second statement, and an engine error; the
    // good line still logs its own result but is not committed.
    writeScript("SQL - UPDATE|DROP TABLE Sector\n"
                "SQL - INSERT|INSERT INTO Sector (Sector) VALUES ('A'); DELETE FROM Sector\n"
                "SQL - INSERT|INSERT INTO Sector (Sector) VALUES ('B')\n"
                "SQL - UPDATE|UPDATE Nowhere SET x = 1\n");
    const auto result = run();
    EXPECT_TRUE(result.failed);
    const QStringList body = logBody();
    ASSERT_EQ(body.size(), 12);
    EXPECT_EQ(body[0], "DROP TABLE Sector - Error");
    EXPECT_EQ(body[1], "  Code:    ZRD");
    EXPECT_EQ(body[3], "INSERT INTO Sector (Sector) VALUES ('A'); DELETE FROM Sector - Error");
    // It ran, and went with the others: the log does not call it done.
    EXPECT_EQ(body[6], "INSERT INTO Sector (Sector) VALUES ('B') - Rolled back");
    EXPECT_EQ(body[7], "UPDATE Nowhere SET x = 1 - Error");
    EXPECT_TRUE(body[9].startsWith("  Details: ")) << body[9].toStdString();
    EXPECT_EQ(body.mid(10), (QStringList{"", "The update failed: the statements that ran were rolled back, and nothing "
                                             "of it was kept. The script is run again at the next start."}));
    EXPECT_EQ(sectors(), QStringList{"Old"});
    EXPECT_TRUE(QFile::exists(dir.filePath("UPDATE.TXT")));
    EXPECT_TRUE(db.tableExists("Sector"));
}

// SQLite's own parser says what a line holds: one statement, whatever
// strings and comments hide, and of the line's kind. Judging runs nothing.
TEST_F(UpdateScriptTest, OnlyOneStatementOfTheLinesKindRuns)
{
    // The database's own trigger does more than the statement: that is
    // not the line's doing.
    ASSERT_TRUE(db.blnExecute("CREATE TABLE Note (Text TEXT)"));
    ASSERT_TRUE(db.blnExecute("CREATE TRIGGER Noted AFTER UPDATE ON Sector BEGIN DELETE FROM Note; END"));
    const QString several = QStringLiteral("Only one statement may stand on a line");
    const QString notUpdate = QStringLiteral("Only UPDATE statements may run on a SQL - UPDATE line");
    const QString notInsert = QStringLiteral("Only INSERT statements may run on a SQL - INSERT line");
    const struct
    {
        const char *kind;
        const char *statement;
        QString refusal; // empty: it runs
    } cases[] = {
        {"SQL - UPDATE", "UPDATE Sector SET Sector = 'x'", {}},
        {"SQL - UPDATE", "update Sector set Sector = 'x';", {}},
        {"SQL - UPDATE", "UPDATE Sector SET Sector = 'a;b'", {}},
        {"SQL - UPDATE", "UPDATE Sector SET Sector = 'x'; -- a note", {}},
        {"SQL - UPDATE", "/* fix 12 */ UPDATE Sector SET Sector = 'x'", {}},
        {"SQL - UPDATE", "UPDATE Sector SET Sector = 'x' -- it's ; DELETE FROM Sector", {}},
        {"SQL - UPDATE", "WITH n AS (SELECT 'y') UPDATE Sector SET Sector = (SELECT * FROM n)", {}},
        {"SQL - UPDATE", "UPDATE Sector SET Sector = 'x' /* ' */ ; DELETE FROM Sector; /* ' */", several},
        {"SQL - UPDATE", "UPDATE Sector SET Sector = 'x'; DELETE FROM Sector", several},
        {"SQL - UPDATE", "UPDATE Sector SET Sector = 'x';;; PRAGMA writable_schema = 1", several},
        {"SQL - UPDATE", "UPDATE Sector SET Sector = 'x'; garbage", several},
        {"SQL - UPDATE", "DELETE FROM Sector", notUpdate},
        {"SQL - UPDATE", "INSERT INTO Sector (Sector) VALUES ('A')", notUpdate},
        {"SQL - UPDATE", "SELECT Sector FROM Sector", notUpdate},
        {"SQL - UPDATE", "PRAGMA user_version = 7", notUpdate},
        {"SQL - UPDATE", "ATTACH DATABASE 'other.db' AS other", notUpdate},
        {"SQL - UPDATE", "CREATE TRIGGER More AFTER INSERT ON Sector BEGIN DELETE FROM Sector; END", notUpdate},
        {"SQL - UPDATE", "COMMIT", notUpdate},
        {"SQL - UPDATE", "/* nothing */", notUpdate},
        {"SQL - UPDATE", "", notUpdate},
        {"SQL - INSERT", "INSERT INTO Sector (Sector) VALUES ('A')", {}},
        {"SQL - INSERT", "INSERT INTO Sector (Sector) SELECT Sector FROM Sector", {}},
        {"SQL - INSERT", "INSERT INTO Sector (SectorID, Sector) VALUES (1, 'A') "
                         "ON CONFLICT (SectorID) DO UPDATE SET Sector = 'B'", {}},
        {"SQL - INSERT", "INSERT INTO Sector (Sector) VALUES ('A'); DROP TABLE Sector", several},
        {"SQL - INSERT", "UPDATE Sector SET Sector = 'x'", notInsert},
        // The database's own error tells of a table it does not have, when
        // the line runs (and runs nothing).
        {"SQL - UPDATE", "UPDATE Nowhere SET x = 1; DELETE FROM Sector", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + "|" + c.statement);
        QString reason;
        EXPECT_EQ(updateScriptStatementAllowed(db, QString::fromLatin1(c.kind), QString::fromLatin1(c.statement), &reason),
                  c.refusal.isEmpty());
        EXPECT_EQ(reason, c.refusal);
    }
    EXPECT_EQ(sectors(), QStringList{"Old"});
    EXPECT_TRUE(db.tableExists("Note"));

    // As the start-up runs them: the hidden second statement is refused in
    // the log, a comment after a statement is no second one.
    writeScript("SQL - UPDATE|UPDATE Sector SET Sector = 'x' /* ' */ ; DELETE FROM Sector; /* ' */\r\n"
                "SQL - UPDATE|UPDATE Sector SET Sector = 'New' WHERE Sector = 'Old'; -- ticket 7\r\n"
                "SQL - UPDATE|UPDATE Nowhere SET x = 1; DELETE FROM Sector\r\n");
    EXPECT_TRUE(run().failed);
    EXPECT_EQ(logBody(),
              (QStringList{"UPDATE Sector SET Sector = 'x' /* ' */ ; DELETE FROM Sector; /* ' */ - Error",
                           "  Code:    ZRD", "  Details: " + several,
                           "UPDATE Sector SET Sector = 'New' WHERE Sector = 'Old'; -- ticket 7 - Rolled back",
                           "UPDATE Nowhere SET x = 1; DELETE FROM Sector - Error", "  Code:    1",
                           "  Details: no such table: Nowhere", "",
                           "The update failed: the statements that ran were rolled back, and nothing of it was "
                           "kept. The script is run again at the next start."}));
    EXPECT_EQ(sectors(), QStringList{"Old"});
}

// What a line could change on the program's own connection: its
// settings, and whether it still writes.
std::string connectionState(ZRDDB &db)
{
    std::string state;
    for (const char *setting : {"query_only", "writable_schema", "ignore_check_constraints", "foreign_keys",
                                "recursive_triggers", "defer_foreign_keys", "synchronous", "busy_timeout",
                                "trusted_schema", "cell_size_check", "reverse_unordered_selects"}) {
        QStringList fields;
        ZRDDBData data;
        const bool read = db.blnExecute(QStringLiteral("PRAGMA %1").arg(QLatin1String(setting)), {}, fields, data);
        state += std::string(setting) + "=" + (read && !data.isEmpty() ? data[0].value(0).toString().toStdString()
                                                                      : std::string("?"))
                 + " ";
    }
    const bool writes = db.blnExecute("UPDATE Sector SET Sector = Sector");
    return state + (writes ? "writes" : "does not write: " + db.errorDescription().toStdString());
}

// Judging a line prepares it, and SQLite applies a PRAGMA as it prepares
// it: a refused line, or the rest of a line after an allowed statement,
// must leave the connection as it was.
TEST_F(UpdateScriptTest, ARefusedLineLeavesTheConnectionAsItWas)
{
    const std::string before = connectionState(db);
    ASSERT_NE(before.find("query_only=0 writable_schema=0 ignore_check_constraints=0 foreign_keys=1"),
              std::string::npos)
        << before;
    const struct
    {
        const char *kind;
        const char *statement;
    } cases[] = {
        {"SQL - UPDATE", "PRAGMA query_only=1"},
        {"SQL - UPDATE", "PRAGMA writable_schema = ON"},
        {"SQL - INSERT", "PRAGMA ignore_check_constraints=1"},
        {"SQL - UPDATE", "PRAGMA foreign_keys=OFF"},
        {"SQL - INSERT", "PRAGMA recursive_triggers=1"},
        {"SQL - UPDATE", "PRAGMA defer_foreign_keys=1"},
        {"SQL - UPDATE", "PRAGMA synchronous=OFF"},
        {"SQL - UPDATE", "PRAGMA busy_timeout=0"},
        {"SQL - UPDATE", "PRAGMA trusted_schema=0"},
        {"SQL - INSERT", "PRAGMA cell_size_check=1"},
        {"SQL - UPDATE", "/* fix */ PRAGMA reverse_unordered_selects=1; -- note"},
        {"SQL - UPDATE", "UPDATE Sector SET Sector = 'x'; PRAGMA writable_schema=1"},
        {"SQL - UPDATE", "UPDATE Sector SET Sector = 'x';;; PRAGMA query_only = 1"},
        {"SQL - INSERT", "INSERT INTO Sector (Sector) VALUES ('A'); PRAGMA ignore_check_constraints=ON"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + "|" + c.statement);
        QString reason;
        EXPECT_FALSE(updateScriptStatementAllowed(db, QString::fromLatin1(c.kind), QString::fromLatin1(c.statement),
                                                  &reason));
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_EQ(connectionState(db), before);
    }

    // As the start runs a kept script, at every start: the failed run
    // leaves the program's connection writable for the saves of the run.
    writeScript("SQL - UPDATE|PRAGMA query_only=1\r\n"
                "SQL - INSERT|INSERT INTO Sector (Sector) VALUES ('B')\r\n");
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        EXPECT_TRUE(run().failed);
        EXPECT_TRUE(QFile::exists(dir.filePath("UPDATE.TXT")));
        EXPECT_EQ(connectionState(db), before);
        EXPECT_TRUE(db.blnExecute("INSERT INTO Sector (Sector) VALUES ('Saved')")) << db.errorDescription().toStdString();
    }
    EXPECT_EQ(sectors(), (QStringList{"Old", "Saved", "Saved"}));
}

// SQLite reads a text up to its first NUL: a line holding one would run
// the part before it and drop the rest unseen.
TEST_F(UpdateScriptTest, ALineHoldingANulIsRefused)
{
    writeScript(QByteArray("SQL - UPDATE|UPDATE Sector SET Sector = 'x' WHERE SectorID = 1\0; DELETE FROM Sector\r\n"
                           "SQL - INSERT|INSERT INTO Sector (Sector) VALUES ('New')\r\n",
                           142));
    EXPECT_TRUE(run().failed);
    EXPECT_EQ(logBody(),
              (QStringList{"UPDATE Sector SET Sector = 'x' WHERE SectorID = 1<NUL>; DELETE FROM Sector - Error",
                           "  Code:    ZRD",
                           "  Details: The line holds a NUL character, after which the database reads nothing",
                           "INSERT INTO Sector (Sector) VALUES ('New') - Rolled back", "",
                           "The update failed: the statements that ran were rolled back, and nothing of it was "
                           "kept. The script is run again at the next start."}));
    EXPECT_EQ(sectors(), QStringList{"Old"});
    // Nor does the database class run such a text.
    EXPECT_FALSE(db.blnExecute(QStringLiteral("UPDATE Sector SET Sector = 'x'") + QChar(0)
                               + QStringLiteral("; DELETE FROM Sector")));
    EXPECT_EQ(sectors(), QStringList{"Old"});
}

// A statement that could not be prepared for a cause of the moment says
// nothing of what it would do: it is refused, not run unchecked.
TEST_F(UpdateScriptTest, ALineThatCannotBeJudgedIsRefused)
{
    const QString deletion = QStringLiteral("DELETE FROM Sector WHERE Sector <> '%1'").arg(QString(200000, 'z'));
    QString reason;
    {
        // Out of memory as it is prepared.
        const sqlite3_int64 limit = sqlite3_hard_heap_limit64(-1);
        sqlite3_hard_heap_limit64(sqlite3_memory_used() + 64 * 1024);
        const bool allowed = updateScriptStatementAllowed(db, "SQL - UPDATE", deletion, &reason);
        sqlite3_hard_heap_limit64(limit);
        EXPECT_FALSE(allowed);
        EXPECT_EQ(reason, "The statement cannot be checked: out of memory");
    }
    // No connection to judge it on.
    db.close();
    EXPECT_FALSE(updateScriptStatementAllowed(db, "SQL - UPDATE", deletion, &reason));
    EXPECT_TRUE(reason.startsWith("The statement cannot be checked: ")) << reason.toStdString();
}

// Opened after a clean end, the database's whole-file check was left for
// later: the script, which would write to it, waits for a start that finds
// the file whole, and nothing is written.
TEST_F(UpdateScriptTest, ADamagedDatabaseIsNotChangedAndTheScriptWaits)
{
    const QString path = dir.filePath("Tessel.db");
    ASSERT_TRUE(db.blnExecute("CREATE TABLE Note (Text TEXT)"));
    db.close();
    ASSERT_TRUE(damageTablePage(path, "Sector"));
    const QByteArray before = readTestFile(path);
    ASSERT_TRUE(db.blnOpenDatabase(path, ZRDDB::OpenMode::MustExist, ZRDDB::ContentCheck::Deferred));
    writeScript("SQL - INSERT|INSERT INTO Note (Text) VALUES ('fix')\r\n");

    const auto result = run();
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(logBody(), (QStringList{"The database cannot be changed - Error", "  Code:    11",
                                      "  Details: database disk image is malformed"}));
    EXPECT_TRUE(QFile::exists(dir.filePath("UPDATE.TXT")));
    db.close();
    EXPECT_TRUE(readTestFile(path) == before);
}

// The script of a start whose whole-file check already runs in the
// background (or ended there, its verdict not taken): it waits for that
// verdict and then runs.
TEST_F(UpdateScriptTest, TheScriptWaitsForACheckThatRunsOrEndedUnseen)
{
    const QString path = dir.filePath("Tessel.db");
    for (const bool running : {true, false}) {
        SCOPED_TRACE(running ? "while the check runs" : "after the check ended, its verdict not taken");
        ASSERT_TRUE(db.blnOpenDatabase(path, ZRDDB::OpenMode::MustExist, ZRDDB::ContentCheck::Deferred));
        HeldContentCheck hold(db);
        ASSERT_TRUE(hold.startAndPlace(db, running));
        writeScript(running ? "SQL - INSERT|INSERT INTO Sector (Sector) VALUES ('During')\r\n"
                            : "SQL - INSERT|INSERT INTO Sector (Sector) VALUES ('After')\r\n");
        UpdateScriptResult result;
        EXPECT_NO_THROW(result = run());
        EXPECT_TRUE(result.ran);
        EXPECT_FALSE(result.failed) << logBody().join('|').toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath("UPDATE.TXT")));
        db.close();
    }
    ASSERT_TRUE(db.blnOpenDatabase(path));
    EXPECT_EQ(sectors(), (QStringList{"Old", "During", "After"}));
}

TEST_F(UpdateScriptTest, ScriptInTheOldCodePageIsRead)
{
    writeScript("SQL - INSERT|INSERT INTO Sector (Sector) VALUES ('Caf\xe9')\r\n");
    EXPECT_FALSE(run().failed);
    EXPECT_EQ(sectors(), (QStringList{"Old", QString::fromUtf8("Caf\xc3\xa9")}));
}

TEST_F(UpdateScriptTest, AScriptThatRanIsNotRunAgain)
{
    // The program ended after the script's changes were committed and
    // before the script was deleted: the same script is there again.
    const QByteArray script = "SQL - INSERT|INSERT INTO Sector (Sector) VALUES ('New')\r\n";
    writeScript(script);
    ASSERT_FALSE(run().failed);
    writeScript(script);
    const auto again = run();
    EXPECT_TRUE(again.ran);
    EXPECT_TRUE(again.alreadyApplied);
    EXPECT_FALSE(again.failed);
    EXPECT_EQ(sectors(), (QStringList{"Old", "New"}));
    EXPECT_EQ(logBody(), QStringList{"This update was applied on 16-Dec-26; it is not run again."});
    EXPECT_FALSE(QFile::exists(dir.filePath("UPDATE.TXT")));
    // Another script runs.
    writeScript(script + "SQL - INSERT|INSERT INTO Sector (Sector) VALUES ('Newer')\r\n");
    EXPECT_FALSE(run().alreadyApplied);
    EXPECT_EQ(sectors(), (QStringList{"Old", "New", "New", "Newer"}));
}

TEST_F(UpdateScriptTest, ADatabaseOpenedReadOnlyKeepsItsScriptForALaterStart)
{
    writeScript("SQL - INSERT|INSERT INTO Sector (Sector) VALUES ('New')\r\n");
    db.close();
    Unwritable unwritable(dir.filePath("Tessel.db"));
    if (!unwritable.done())
        GTEST_SKIP() << "this file system cannot make a file unwritable here";
    ASSERT_TRUE(db.blnOpenDatabase(dir.filePath("Tessel.db")));
    ASSERT_TRUE(db.isReadOnly());
    const auto result = run();
    EXPECT_FALSE(result.ran);
    EXPECT_FALSE(result.failed);
    EXPECT_TRUE(QFile::exists(dir.filePath("UPDATE.TXT")));
    EXPECT_FALSE(QFile::exists(dir.filePath("UPDATE.LOG")));
    EXPECT_EQ(sectors(), QStringList{"Old"});
}

} // namespace
