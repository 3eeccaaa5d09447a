// The start-up update script and its log.

#include "UpdateScript.h"

#include "DamagedDatabase.h"
#include "HeldContentCheck.h"
#include "TestFiles.h"
#include "Unwritable.h"
#include "ZRDDB.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <atomic>
#include <thread>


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

// The log's words for a line of another kind, passed over.
QString passedOverDetails(const QString &kind)
{
    return QStringLiteral("  Details: \"%1\" is no kind of line this program runs: a statement line begins with "
                          "\"SQL - UPDATE|\" or \"SQL - INSERT|\", a note with \";\"")
        .arg(kind);
}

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
                "SQL - INSERT|INSERT INTO Sector (Sector) VALUES ('New')|\r\n"
                "SQL - DELETE|DELETE FROM Sector\r\n"
                "SQL-UPDATE|UPDATE Sector SET Sector = 'x'\r\n");
    const auto result = run();
    EXPECT_TRUE(result.ran);
    EXPECT_FALSE(result.failed);
    // Lines of another kind are passed over, each named in the log.
    EXPECT_EQ(result.passedOver, 2);
    EXPECT_EQ(logBody(), (QStringList{"; FIRST FIX", "UPDATE Sector SET Sector = 'Tech''s' WHERE Sector = 'Old';"
                                                     " - Successful",
                                      "INSERT INTO Sector (Sector) VALUES ('New') - Successful",
                                      "SQL - DELETE|DELETE FROM Sector - Passed over", passedOverDetails("SQL - DELETE"),
                                      "SQL-UPDATE|UPDATE Sector SET Sector = 'x' - Passed over",
                                      passedOverDetails("SQL-UPDATE")}));
    EXPECT_EQ(sectors(), (QStringList{"Tech's", "New"}));
    EXPECT_FALSE(QFile::exists(dir.filePath("UPDATE.TXT")));
}

// A script is read as the text it was written in, as every file a user
// writes: UTF-16 by its mark (an editor saving "Unicode"), UTF-8, and the
// old ANSI code page, Windows-1252, with its letters above Latin-1.
TEST_F(UpdateScriptTest, AScriptIsReadAsTheTextItWasWrittenIn)
{
    const QString line = QStringLiteral(u"SQL - UPDATE|UPDATE Sector SET Sector = 'O\u2019Neil \u20AC' WHERE SectorID = 1\r\n");
    const struct
    {
        const char *form;
        QByteArray bytes;
    } scripts[] = {
        {"UTF-16", utf16TestText(line)},
        {"UTF-16, big end first", utf16TestText(line, false)},
        {"UTF-8", line.toUtf8()},
        {"Windows-1252", "SQL - UPDATE|UPDATE Sector SET Sector = 'O\x92Neil \x80' WHERE SectorID = 1\r\n"},
    };
    for (const auto &s : scripts) {
        SCOPED_TRACE(s.form);
        ASSERT_TRUE(db.blnExecute("UPDATE Sector SET Sector = 'Old'"));
        writeScript(s.bytes);
        const auto result = run();
        EXPECT_TRUE(result.ran);
        EXPECT_FALSE(result.failed) << logBody().join('\n').toStdString();
        EXPECT_EQ(sectors(), QStringList{QStringLiteral(u"O\u2019Neil \u20AC")});
        EXPECT_FALSE(QFile::exists(dir.filePath("UPDATE.TXT")));
    }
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

// A statement written over two lines ran as its first line ("... SET
// strName = 'x'" for every row) and the rest was passed over: the line that
// goes on with it fails the run, and nothing of the script is kept.
TEST_F(UpdateScriptTest, AStatementWrittenOverTwoLinesDoesNotRunCutShort)
{
    ASSERT_TRUE(db.blnExecute("INSERT INTO Sector (Sector) VALUES ('Other')"));
    writeScript("SQL - UPDATE|UPDATE Sector SET Sector = 'Marlpit Valves'\r\n"
                "    WHERE SectorID = 1\r\n");
    const UpdateScriptResult result = run();
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(logBody(), (QStringList{"UPDATE Sector SET Sector = 'Marlpit Valves' - Rolled back",
                                      "WHERE SectorID = 1 - Error", "  Code:    ZRD",
                                      "  Details: The line goes on with the statement before it, which ran cut "
                                      "short: write each statement whole on one line",
                                      "",
                                      "The update failed: the statements that ran were rolled back, and nothing of "
                                      "it was kept. The script is run again at the next start."}));
    EXPECT_EQ(sectors(), (QStringList{"Old", "Other"}));
    EXPECT_TRUE(QFile::exists(dir.filePath("UPDATE.TXT")));

    // The rest of the statement holds a bar: it begins with one ("|| ..."),
    // or has one further on. Both went past the check (a line of no kind,
    // a line of another kind passed over) and the cut statement was kept.
    for (const char *rest : {"    || ' Valves' WHERE SectorID = 1", "WHERE Sector = 'Ol' || 'd'"}) {
        SCOPED_TRACE(rest);
        writeScript(QByteArray("SQL - UPDATE|UPDATE Sector SET Sector = 'Marlpit'\r\n\r\n") + rest + "\r\n");
        const UpdateScriptResult cut = run();
        EXPECT_TRUE(cut.failed);
        EXPECT_EQ(cut.failedLine, 3);
        EXPECT_EQ(cut.passedOver, 0);
        EXPECT_EQ(sectors(), (QStringList{"Old", "Other"}));
        EXPECT_TRUE(QFile::exists(dir.filePath("UPDATE.TXT")));
    }

    // A line of no kind elsewhere is passed over without a word, as ever.
    writeScript("a note without a kind\r\n; fixed\r\nSQL - UPDATE|UPDATE Sector SET Sector = 'New' WHERE SectorID = 1\r\n");
    EXPECT_FALSE(run().failed);
    EXPECT_EQ(sectors(), (QStringList{"New", "Other"}));
}

// The time bound is asked between lines too: a script of many short
// statements, none of which runs long, still ends within it, and nothing
// of it is kept.
TEST_F(UpdateScriptTest, AScriptOfManyShortLinesEndsWithinItsTime)
{
    QByteArray script;
    for (int i = 0; i < 20000; ++i)
        script += "SQL - INSERT|INSERT INTO Sector (Sector) VALUES ('n" + QByteArray::number(i) + "')\r\n";
    writeScript(script);
    UpdateScriptInfo info{"Tessel", "3.0", QDate(2026, 12, 16)};
    info.bound.milliseconds = 1;
    const UpdateScriptResult result = runUpdateScript(db, dir.path(), info);
    EXPECT_TRUE(result.failed);
    EXPECT_FALSE(result.stopped);
    const QStringList body = logBody();
    EXPECT_TRUE(body.contains("The update was stopped: the update ran longer than the 0.001 s it may take."))
        << body.mid(body.size() - 3).join('\n').toStdString();
    EXPECT_TRUE(body.last().contains(" of its statements did not run.")) << body.last().toStdString();
    EXPECT_EQ(sectors(), QStringList{"Old"});
    EXPECT_TRUE(QFile::exists(dir.filePath("UPDATE.TXT")));
}

// A script far larger than a script is read no further, runs nothing and
// stays; a log that cannot be written is said in place of the file to
// review, and the question names the script that runs again at every start.
TEST_F(UpdateScriptTest, ALargeScriptAndALogThatCannotBeWrittenAreTold)
{
    QByteArray script = "SQL - INSERT|INSERT INTO Sector (Sector) VALUES ('New')\r\n";
    script += QByteArray(9 * 1024 * 1024, ' ');
    writeScript(script);
    UpdateScriptResult result = run();
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(logBody(), QStringList{"The script is larger than a script can be (8 MB): nothing of it ran."});
    EXPECT_EQ(sectors(), QStringList{"Old"});
    EXPECT_TRUE(QFile::exists(dir.filePath("UPDATE.TXT")));
    QString text = updateScriptFailureText(result, "help@example.com", "https://example.com");
    EXPECT_TRUE(text.startsWith("There was a problem running the update. \r\n\r\nThe script is larger than a script "
                                "can be (8 MB): nothing of it ran.\r\n\r\nPlease contact Dovecrest"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("and have the contents of the file " + dir.filePath("UPDATE.LOG") + " available."));
    EXPECT_TRUE(text.contains("The script " + dir.filePath("UPDATE.TXT") + " runs again at every start"))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("Click OK to review this file"));

    ASSERT_TRUE(QFile::remove(dir.filePath("UPDATE.LOG")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("UPDATE.LOG"));
    writeScript("SQL - UPDATE|UPDATE NoSuchTable SET x = 1\r\n");
    result = run();
    EXPECT_TRUE(result.failed);
    EXPECT_FALSE(result.logUnwritten.isEmpty());
    text = updateScriptFailureText(result, "help@example.com", "https://example.com");
    EXPECT_TRUE(text.contains("The log " + dir.filePath("UPDATE.LOG") + " could not be written: "))
        << text.toStdString();
    EXPECT_FALSE(text.contains("Click OK to review this file")) << text.toStdString();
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

TEST(UpdateScriptLine, ALineIsReadIntoItsFields)
{
    const struct
    {
        QString line;
        QString kind, statement, rest;
        bool hasRest;
    } cases[] = {
        {"  sql - update|UPDATE t SET a = 1  ", "SQL - UPDATE", "UPDATE t SET a = 1", "", false},
        {"SQL - UPDATE", "SQL - UPDATE", "", "", false},
        {"SQL - UPDATE|", "SQL - UPDATE", "", "", false},
        {"SQL - INSERT|INSERT INTO t VALUES (1)|", "SQL - INSERT", "INSERT INTO t VALUES (1)", "", true},
        {"SQL - INSERT|INSERT INTO t VALUES (1)|note", "SQL - INSERT", "INSERT INTO t VALUES (1)", "note", true},
        {"SQL - UPDATE|UPDATE t SET a = 'x' || 'y'", "SQL - UPDATE", "UPDATE t SET a = 'x' ", "| 'y'", true},
        {"SQL - UPDATE|UPDATE t SET a = 'A|B'", "SQL - UPDATE", "UPDATE t SET a = 'A", "B'", true},
        {"; note|more|and more", "; NOTE", "more", "and more", true},
        {QStringLiteral("SQL - UPDATE|UPDATE t SET a = 1|") + QChar(0), "SQL - UPDATE", "UPDATE t SET a = 1",
         QString(QChar(0)), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const UpdateScriptLine line = readUpdateScriptLine(c.line);
        EXPECT_EQ(line.kind, c.kind);
        EXPECT_EQ(line.statement, c.statement);
        EXPECT_EQ(line.rest, c.rest);
        EXPECT_EQ(line.hasRest, c.hasRest);
    }
}

// A statement cannot hold "|": the text after the bar that ends it would
// be left out, and what runs is a fragment of what the line says
// ("'Marlpit' || ' Valves'" ran as "'Marlpit'" and renamed every row). A
// line with text there is refused, whatever that text is; the line forms
// that carry nothing after the statement still run.
TEST_F(UpdateScriptTest, AStatementThatGoesOnAfterABarNeverRunsCutShort)
{
    ASSERT_TRUE(db.blnExecute("INSERT INTO Sector (Sector) VALUES ('Other')"));
    const QString cut = QStringLiteral("  Details: Text follows the \"|\" that ends the statement: a statement "
                                       "cannot hold \"|\", and would run cut short there (for \"||\" write "
                                       "printf('%s%s', a, b), for a \"|\" in a text char(124))");
    const struct
    {
        QByteArray line;
        QString logged; // the line as the log shows it
    } refused[] = {
        {"SQL - UPDATE|UPDATE Sector SET Sector = 'Marlpit' || ' Valves' WHERE SectorID = 1",
         "UPDATE Sector SET Sector = 'Marlpit' || ' Valves' WHERE SectorID = 1"},
        {"SQL - UPDATE|UPDATE Sector SET Sector = 'A|B' WHERE SectorID = 1",
         "UPDATE Sector SET Sector = 'A|B' WHERE SectorID = 1"},
        // SQLite's bitwise or, or a note after the statement: no telling.
        {"SQL - UPDATE|UPDATE Sector SET Sector = SectorID|2", "UPDATE Sector SET Sector = SectorID|2"},
        {"SQL - INSERT|INSERT INTO Sector (Sector) VALUES ('New')|ticket 7",
         "INSERT INTO Sector (Sector) VALUES ('New')|ticket 7"},
        {QByteArray("SQL - UPDATE|UPDATE Sector SET Sector = 'x'|") + '\0' + "; DELETE FROM Sector",
         "UPDATE Sector SET Sector = 'x'|<NUL>; DELETE FROM Sector"},
    };
    QByteArray script;
    QStringList expected;
    for (const auto &c : refused) {
        script += c.line + "\r\n";
        expected << c.logged + " - Error" << "  Code:    ZRD" << cut;
    }
    writeScript(script);
    EXPECT_TRUE(run().failed);
    expected << ""
             << "The update failed: nothing of it was kept. The script is run again at the next start.";
    EXPECT_EQ(logBody(), expected);
    EXPECT_EQ(sectors(), (QStringList{"Old", "Other"}));
    EXPECT_TRUE(QFile::exists(dir.filePath("UPDATE.TXT")));

    // What the lines may still carry after a bar: an empty last field, a
    // comment's words, the fields of a kind that is passed over.
    writeScript("SQL - UPDATE|UPDATE Sector SET Sector = 'Marlpit Valves' WHERE SectorID = 1|\r\n"
                "SQL - INSERT|INSERT INTO Sector (Sector) VALUES ('New')|   \r\n"
                "; fixed|by|support\r\n"
                "SQL - DELETE|DELETE FROM Sector|WHERE 1\r\n");
    EXPECT_FALSE(run().failed);
    EXPECT_EQ(logBody(), (QStringList{"UPDATE Sector SET Sector = 'Marlpit Valves' WHERE SectorID = 1 - Successful",
                                      "INSERT INTO Sector (Sector) VALUES ('New') - Successful", "; FIXED",
                                      "SQL - DELETE|DELETE FROM Sector|WHERE 1 - Passed over",
                                      passedOverDetails("SQL - DELETE")}));
    EXPECT_EQ(sectors(), (QStringList{"Marlpit Valves", "Other", "New"}));
}

// The largest hidden temporary file SQLite holds open in this process
// while it lives (SQLite's temporary files are named "etilqs_..." and
// unlinked at once: only their descriptors show them).
class TemporaryFileWatch
{
public:
    TemporaryFileWatch()
        : m_thread([this] {
              while (!m_stop) {
                  qint64 total = 0;
                  const QDir fds(QStringLiteral("/proc/self/fd"));
                  for (const QFileInfo &fd : fds.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
                      if (fd.symLinkTarget().contains(QLatin1String("etilqs")))
                          total += QFileInfo(fd.filePath()).size();
                  }
                  m_largest = std::max(m_largest.load(), total);
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          })
    {
    }
    ~TemporaryFileWatch() { stop(); }
    qint64 stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_largest;
    }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_largest{0};
    std::thread m_thread;
};

// What the bound could leave behind on the program's connection and in
// the process: a setting, a limit, or a handler that stops what runs next.
std::string boundState(ZRDDB &db)
{
    std::string state;
    for (const char *setting : {"temp_store", "max_page_count", "cache_size"}) {
        QStringList fields;
        ZRDDBData data;
        db.blnExecute(QStringLiteral("PRAGMA %1").arg(QLatin1String(setting)), {}, fields, data);
        state += std::string(setting) + "=" + (data.isEmpty() ? std::string("?") : data[0].value(0).toString().toStdString())
                 + " ";
    }
    state += "hard=" + std::to_string(sqlite3_hard_heap_limit64(-1)) + " soft=" + std::to_string(sqlite3_soft_heap_limit64(-1));
    // Thousands of steps: a handler left in place would stop it.
    QStringList fields;
    ZRDDBData data;
    const bool ran = db.blnExecute(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                                                  "LIMIT 100000) SELECT count(*) FROM c"),
                                   {}, fields, data);
    return state + (ran ? " runs" : " stopped: " + db.errorDescription().toStdString());
}

// A line that never ends (or grows without end) would hang every start:
// the script is kept until it succeeds. Each bound stops it, the log says
// which, nothing of the script is kept, the lines after it do not run, and
// the connection is given back as it was. Its temporary tables and sorts
// never reach a file on the disk.
TEST_F(UpdateScriptTest, ABoundStopsALineThatDoesNotEndAndNothingIsKept)
{
    const QString endless = QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) "
                                           "UPDATE Sector SET Sector = (SELECT max(x) FROM c) WHERE SectorID=1");
    // A sort that grows without end, and rows added without end.
    const QString sorting = QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) "
                                           "UPDATE Sector SET Sector = (SELECT group_concat(y) FROM "
                                           "(SELECT printf('%2000d', x) AS y FROM c ORDER BY x DESC))");
    const QString adding = QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) "
                                          "INSERT INTO Sector (Sector) SELECT printf('%2000d', x) FROM c");
    constexpr qint64 MB = 1024 * 1024;
    const struct
    {
        const char *name;
        QString kind;
        QString statement;
        UpdateScriptBound bound;
        int stopAfter; // asks to stop from its n-th look on; 0: never
        QStringList error;
    } cases[] = {
        {"time", "SQL - UPDATE", endless, {300, 64 * MB, 64 * MB}, 0,
         {"  Code:    9", "  Details: interrupted: the update ran longer than the 0.3 s it may take"}},
        {"working space", "SQL - UPDATE", sorting, {20000, 16 * MB, 64 * MB}, 0,
         {"  Code:    7", "  Details: out of memory: the update needed more than the 16 MB of working space it "
                         "may take"}},
        {"growth", "SQL - INSERT", adding, {20000, 64 * MB, 2 * MB}, 0,
         {"  Code:    13", "  Details: database or disk is full: the update would grow the library by more than "
                          "the 2 MB it may add, or the disk is full"}},
        {"asked to end", "SQL - UPDATE", endless, {20000, 64 * MB, 64 * MB}, 10,
         {"  Code:    9", "  Details: interrupted: the program was asked to end"}},
    };
    const std::string before = connectionState(db) + " " + boundState(db);
    const qint64 size = QFileInfo(dir.filePath("Tessel.db")).size();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeScript(("SQL - INSERT|INSERT INTO Sector (Sector) VALUES ('Before')\r\n" + c.kind + "|" + c.statement
                     + "\r\nSQL - INSERT|INSERT INTO Sector (Sector) VALUES ('After')\r\n")
                        .toUtf8());
        int looks = 0;
        UpdateScriptInfo info{"Tessel", "3.0", QDate(2026, 12, 16), c.bound};
        if (c.stopAfter > 0)
            info.stopRequested = [&looks, &c] { return ++looks >= c.stopAfter; };
        TemporaryFileWatch temporary;
        QElapsedTimer clock;
        clock.start();
        const UpdateScriptResult result = runUpdateScript(db, dir.path(), info);
        const qint64 took = clock.elapsed();
        EXPECT_EQ(temporary.stop(), 0) << "a temporary file on the disk";
        EXPECT_LT(took, 15000);
        EXPECT_TRUE(result.failed);
        EXPECT_EQ(result.stopped, c.stopAfter > 0);
        const QStringList expected = QStringList{"INSERT INTO Sector (Sector) VALUES ('Before') - Rolled back",
                                                 c.statement + " - Error"}
                                     + c.error
                                     + QStringList{"", "The update failed: the statements that ran were rolled "
                                                       "back, and nothing of it was kept. It was stopped there: 1 "
                                                       "of its statements did not run. The script is run again at "
                                                       "the next start."};
        EXPECT_EQ(logBody(), expected);
        EXPECT_EQ(sectors(), QStringList{"Old"});
        EXPECT_TRUE(QFile::exists(dir.filePath("UPDATE.TXT")));
        EXPECT_EQ(connectionState(db) + " " + boundState(db), before);
    }
    // Nothing of the growth stayed in the library.
    db.close();
    EXPECT_LE(QFileInfo(dir.filePath("Tessel.db")).size(), size + 64 * 1024);
}

} // namespace
