/*
 * Runs ZRDDB against real SQLite files: each fixture test gets a fresh database with one empty
 * Item table in a temporary directory of its own. Statements go through blnExecute, which returns
 * success and fills the caller's field names and a column-first result, data[column][row]. Row
 * count, insert id and error texts are then read from the ZRDDB object and describe its latest
 * call, so they have to be checked before the next statement runs on it.
 */
#include "ZRDDB.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class ZRDDBTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("test.db");
        // The mode has to be given, as an open without it refuses a file that does not exist yet.
        ASSERT_TRUE(db.blnOpenDatabase(path, ZRDDB::OpenMode::CreateIfMissing)) << db.strErr().toStdString();
        ASSERT_TRUE(db.blnExecute("CREATE TABLE Item (ItemID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Price REAL, "
                                  "Made TEXT)"));
    }

    // Declared before db, so it is destroyed after it: the connection is closed before the
    // directory and its files are removed.
    QTemporaryDir dir;
    QString path;
    ZRDDB db;
};

TEST_F(ZRDDBTest, NewFileIsOwnerOnlyWithForeignKeysOn)
{
    // Masks out the owner's bits and expects none of the four group and other bits to remain.
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    QStringList fields;
    ZRDDBData data;
    ASSERT_TRUE(db.blnExecute("PRAGMA foreign_keys", {}, fields, data));
    // An ASSERT, since data[0][0] on an empty result would read out of range.
    ASSERT_EQ(db.lngRowCount(), 1);
    EXPECT_EQ(data[0][0].toInt(), 1);

    // A second object on the same file has its own connection, also with
    // foreign keys on; closing one leaves the other working.
    {
        // The inner block destroys this object before the last statement, which then shows that db
        // still has its own connection.
        ZRDDB other;
        ASSERT_TRUE(other.blnOpenDatabase(path));
        ASSERT_TRUE(other.blnExecute("PRAGMA foreign_keys", {}, fields, data));
        EXPECT_EQ(data[0][0].toInt(), 1);
    }
    EXPECT_TRUE(db.blnExecute("SELECT 1", {}, fields, data));
}

TEST_F(ZRDDBTest, OpenFailures)
{
    ZRDDB other;
    EXPECT_FALSE(other.blnOpenDatabase(dir.filePath("missing.db")));
    EXPECT_EQ(other.errorNumber(), "ZRD");
    EXPECT_TRUE(other.errorDescription().startsWith("ZRDDB.blnOpenDatabase Not found <"));
    EXPECT_TRUE(other.errorDescription().endsWith(">: no such file"));
    EXPECT_EQ(other.openFailure(), ZRDDB::OpenFailure::NotFound);
    // SQLite creates a missing file when asked to open it for writing; the refused open must not
    // leave an empty one behind.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing.db")));

    QFile junk(dir.filePath("junk.db"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The file exists but has no SQLite header. SQLite notices that only when it first reads the
    // file, so a plain open call would still succeed.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_FALSE(other.blnOpenDatabase(junk.fileName()));
    EXPECT_FALSE(other.isOpen());
}

TEST_F(ZRDDBTest, BoundValuesAndColumnFirstResult)
{
    // Pasted into the SQL, the quote after O would end the literal; as a bound value the whole
    // text is stored and read back unchanged.
    const QString hostile = "O'Neil'; DROP TABLE Item;--";
    ASSERT_TRUE(db.blnExecute("INSERT INTO Item (Name, Price, Made) VALUES (?, ?, ?)",
                              {hostile, 1.5, QDateTime(QDate(2024, 3, 15), QTime(9, 30, 5))}));
    // For a statement that changes data the count is the rows changed, for a select the rows
    // returned.
    EXPECT_EQ(db.lngRowCount(), 1);
    EXPECT_EQ(db.lastInsertId(), 1);
    ASSERT_TRUE(db.blnExecute("INSERT INTO Item (Name, Price, Made) VALUES (?, ?, ?)", {"b", 2.0f, QDateTime()}));
    EXPECT_EQ(db.lastInsertId(), 2);

    QStringList fields;
    ZRDDBData data;
    ASSERT_TRUE(db.blnExecute("SELECT Name, Price, Made FROM Item ORDER BY ItemID", {}, fields, data));
    EXPECT_EQ(fields, QStringList({"Name", "Price", "Made"}));
    EXPECT_EQ(db.lngRowCount(), 2);
    // Three columns of two rows each, so data[1][1] is the Price of the second item.
    ASSERT_EQ(data.size(), 3);
    ASSERT_EQ(data[0].size(), 2);
    EXPECT_EQ(data[0][0].toString(), hostile);
    EXPECT_EQ(data[1][1].toDouble(), 2.0);
    EXPECT_EQ(data[2][0].toString(), "2024-03-15 09:30:05"); // ISO text, blank separator
    EXPECT_TRUE(data[2][1].isNull());                          // a null date is NULL

    // Both prices, 1.5 and 2.0, are above 0, so two rows change. The insert id drops from 2 to 0,
    // as an update inserts nothing.
    ASSERT_TRUE(db.blnExecute("UPDATE Item SET Price = ? WHERE Price > ?", {3.0, 0.0}));
    EXPECT_EQ(db.lngRowCount(), 2);
    EXPECT_EQ(db.lastInsertId(), 0);

    // A select without rows clears what the caller held.
    ASSERT_TRUE(db.blnExecute("SELECT Name FROM Item WHERE ItemID = ?", {99}, fields, data));
    EXPECT_EQ(db.lngRowCount(), 0);
    // Not even an empty list for the Name column remains, so callers must look at the row count
    // before indexing data[0].
    EXPECT_TRUE(data.isEmpty());
}

TEST_F(ZRDDBTest, FailedStatementsKeepTheError)
{
    // Filled beforehand, so that finding it empty below proves the failed call cleared it.
    QStringList fields{"stale"};
    ZRDDBData data{{1}};
    EXPECT_FALSE(db.blnExecute("   ", {}, fields, data));
    // A text of blanks only counts as empty. The three parts are joined by a bare carriage return,
    // without a line feed.
    EXPECT_EQ(db.strErr(), "Error:  ZRD\rSource: CODE ERROR\rDetail: ZRDDB.blnExecute strExecute is empty");
    EXPECT_TRUE(fields.isEmpty());
    EXPECT_TRUE(data.isEmpty());

    EXPECT_FALSE(db.blnExecute("SELECT Nothing FROM Item"));
    EXPECT_EQ(db.lngRowCount(), 0);
    EXPECT_FALSE(db.errorDescription().isEmpty());
    EXPECT_GT(db.errorCode(), 0);

    // Two statements in one text are refused, not half run, also behind a
    // comment; a comment after the one statement is no second one.
    EXPECT_FALSE(db.blnExecute("INSERT INTO Item (Name) VALUES ('x'); DROP TABLE Item"));
    // The quotes sit inside comments: a scan that tracked quotes but not comments would take
    // everything between them for one literal and miss the DROP.
    EXPECT_FALSE(db.blnExecute("INSERT INTO Item (Name) VALUES ('x') /* ' */ ; DROP TABLE Item; /* ' */"));
    // The table was created as Item, so this also shows that the lookup ignores case.
    EXPECT_TRUE(db.tableExists("item"));
    EXPECT_TRUE(db.blnExecute("SELECT 1; -- and a note"));
    EXPECT_TRUE(db.blnExecute("SELECT 2 /* note */ ;;"));

    // A success clears the error texts.
    EXPECT_TRUE(db.blnExecute("SELECT 1"));
    EXPECT_EQ(db.strErr(), "Error:  \rSource: \rDetail: ");
}

TEST_F(ZRDDBTest, AddColumnReportsWhatHappened)
{
    using R = ZRDDB::ColumnResult;
    EXPECT_EQ(db.addColumn("Item", "Size", "REAL DEFAULT 0"), R::Added);
    // Finds the column added just above, although both names differ in case; the order of these
    // two calls matters.
    EXPECT_EQ(db.addColumn("item", "size", "REAL DEFAULT 0"), R::Present);
    EXPECT_EQ(db.addColumn("Nothing", "Size", "REAL"), R::TableMissing);
    EXPECT_EQ(db.addColumn("Item", "Bad name", "REAL"), R::Failed);
    EXPECT_TRUE(db.columnExists("Item", "Size"));
}

TEST_F(ZRDDBTest, ForeignKeysAndChecks)
{
    ASSERT_TRUE(db.blnExecute("CREATE TABLE Part (PartID INTEGER PRIMARY KEY, ItemID INTEGER NOT NULL "
                              "REFERENCES Item(ItemID) ON DELETE CASCADE)"));
    // The refused row is not stored, which is why the check that follows still passes.
    EXPECT_FALSE(db.blnExecute("INSERT INTO Part (ItemID) VALUES (42)")); // no such item
    EXPECT_TRUE(db.foreignKeyCheck());

    ASSERT_TRUE(db.BeginTrans());
    EXPECT_FALSE(db.setForeignKeys(false)); // not inside a transaction
    ASSERT_TRUE(db.RollbackTrans());
    ASSERT_TRUE(db.setForeignKeys(false));
    ASSERT_TRUE(db.blnExecute("INSERT INTO Part (ItemID) VALUES (42)"));
    // Switching enforcement back on does not examine rows already stored; only this check finds
    // the orphan with ItemID 42.
    EXPECT_FALSE(db.foreignKeyCheck());
    ASSERT_TRUE(db.setForeignKeys(true));
    // Passes with the orphan still in place: the quick check looks at the file's structure, not at
    // foreign keys.
    EXPECT_TRUE(db.quickCheck());
}

TEST_F(ZRDDBTest, Transactions)
{
    EXPECT_FALSE(db.RollbackTrans()); // nothing open: a harmless no-op
    EXPECT_FALSE(db.CommitTrans());

    ASSERT_TRUE(db.BeginTrans());
    // Transactions do not nest. The refused second call leaves the first one open, as the rollback
    // below still succeeds.
    EXPECT_FALSE(db.BeginTrans());
    ASSERT_TRUE(db.blnExecute("INSERT INTO Item (Name) VALUES (?)", {"gone"}));
    ASSERT_TRUE(db.RollbackTrans());

    {
        ZRDDBTransaction t(db);
        ASSERT_TRUE(t.isActive());
        ASSERT_TRUE(db.blnExecute("INSERT INTO Item (Name) VALUES (?)", {"also gone"}));
    } // rolled back by the guard
    {
        // After commit the guard has nothing left to roll back, so its destructor leaves the row
        // in place.
        ZRDDBTransaction t(db);
        ASSERT_TRUE(db.blnExecute("INSERT INTO Item (Name) VALUES (?)", {"kept"}));
        ASSERT_TRUE(t.commit());
    }
    QStringList fields;
    ZRDDBData data;
    ASSERT_TRUE(db.blnExecute("SELECT Name FROM Item", {}, fields, data));
    // Of the three inserts only the committed one is left.
    ASSERT_EQ(db.lngRowCount(), 1);
    EXPECT_EQ(data[0][0].toString(), "kept");
}

TEST_F(ZRDDBTest, CompactKeepsDataVersionAndModeAndReopens)
{
    ASSERT_TRUE(db.setUserVersion(300));
    ASSERT_TRUE(db.blnExecute("INSERT INTO Item (Name) VALUES (?)", {"x"}));
    ASSERT_TRUE(db.CloseNCompact(path));
    EXPECT_FALSE(db.isOpen());
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("test.BAK")));
    // The compacted file must be as private as a newly created one.
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

    // The next statement reopens the recorded file.
    EXPECT_EQ(db.userVersion(), 300);
    EXPECT_TRUE(db.isOpen());
    QStringList fields;
    ZRDDBData data;
    ASSERT_TRUE(db.blnExecute("SELECT Name FROM Item", {}, fields, data));
    EXPECT_EQ(db.lngRowCount(), 1);

    EXPECT_FALSE(db.CloseNCompact(dir.filePath("missing.db")));

    // An explicit close is final until the next open: the file may be
    // replaced meanwhile.
    ASSERT_TRUE(db.blnOpenDatabase(path));
    // Unlike CloseNCompact, after which the next statement reopened the file by itself.
    db.close();
    EXPECT_FALSE(db.blnExecute("SELECT 1"));
    EXPECT_FALSE(db.isOpen());
}

TEST(ZRDDBStatic, BackupPathAndDates)
{
    // The extensions .db and .MDB are replaced; another one, or none, is kept and .BAK appended.
    // The dot in the directory /d.db must not be taken for an extension.
    struct Case
    {
        const char *in;
        const char *out;
    } cases[] = {{"/d/Tessel.db", "/d/Tessel.BAK"},
                 {"/d/Stocks.MDB", "/d/Stocks.BAK"},
                 {"/d/plain", "/d/plain.BAK"},
                 {"/d.db/x.sqlite", "/d.db/x.sqlite.BAK"}};
    for (const Case &c : cases)
        EXPECT_EQ(ZRDDB::backupPath(c.in), c.out) << c.in;

    // Day zero of COM automation dates, which must survive the round trip and not be mistaken for
    // a missing date.
    const QDateTime d(QDate(1899, 12, 30), QTime(0, 0));
    EXPECT_EQ(ZRDDB::dateFromValue(ZRDDB::dateValue(d)), d);
    EXPECT_EQ(ZRDDB::dateFromValue(QString("2024-03-15")), QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
    EXPECT_EQ(ZRDDB::dateFromValue(QString("2024-03-15T10:11:12")), QDateTime(QDate(2024, 3, 15), QTime(10, 11, 12)));
    EXPECT_FALSE(ZRDDB::dateFromValue(QVariant()).isValid());
    EXPECT_FALSE(ZRDDB::dateFromValue(QString("not a date")).isValid());
    EXPECT_FALSE(ZRDDB::dateValue(QDateTime()).isValid());

    // Letters, digits and underscores pass, but a leading digit or any blank or semicolon does
    // not.
    EXPECT_TRUE(ZRDDB::isPlainIdentifier("Company_2"));
    EXPECT_FALSE(ZRDDB::isPlainIdentifier("Company; DROP"));
    EXPECT_FALSE(ZRDDB::isPlainIdentifier("2x"));
}

TEST_F(ZRDDBTest, LogLinesEndWithCrLf)
{
    QBuffer log;
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    ZRDDB other;
    // Set before the open, whose message is the one expected. The buffer is declared first and so
    // outlives the object that writes to it.
    other.setOutputFile(&log);
    EXPECT_TRUE(other.blnOpenDatabase(path));
    EXPECT_EQ(log.data(), QByteArray("Database opened Successfully\r\n"));
}

} // namespace
