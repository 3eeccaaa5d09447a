// Statements kept prepared between runs, the write-ahead log, and dates read
// and written without the general date parser.

#include "ZRDDB.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <optional>

namespace {

class ZRDDBStatementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("test.db");
        ASSERT_TRUE(db.blnOpenDatabase(path, ZRDDB::OpenMode::CreateIfMissing)) << db.strErr().toStdString();
        ASSERT_TRUE(db.blnExecute("CREATE TABLE Item (ItemID INTEGER PRIMARY KEY, Name TEXT)"));
        ASSERT_TRUE(db.blnExecute("CREATE TABLE Part (PartID INTEGER PRIMARY KEY, ItemID INTEGER NOT NULL "
                                  "REFERENCES Item(ItemID))"));
    }

    QStringList select(ZRDDB &on, const QString &sql, const QVariantList &binds = {})
    {
        QStringList fields;
        ZRDDBData data;
        EXPECT_TRUE(on.blnExecute(sql, binds, fields, data)) << on.strErr().toStdString();
        QStringList cells;
        for (int r = 0; !data.isEmpty() && r < data[0].size(); ++r)
            for (const QVariantList &column : data)
                cells << column[r].toString();
        return cells;
    }

    QTemporaryDir dir;
    QString path;
    ZRDDB db;
};

TEST_F(ZRDDBStatementTest, RepeatedStatementsTakeTheirNewValues)
{
    const QString insert = "INSERT INTO Item (Name) VALUES (?)";
    ASSERT_TRUE(db.blnExecute(insert, {"first"}));
    ASSERT_TRUE(db.blnExecute(insert, {"second"}));
    EXPECT_EQ(db.lastInsertId(), 2);
    EXPECT_EQ(select(db, "SELECT Name FROM Item WHERE ItemID = ?", {2}), QStringList{"second"});
    EXPECT_EQ(select(db, "SELECT Name FROM Item WHERE ItemID = ?", {1}), QStringList{"first"});

    // Too few values is still a failure, not a run with the last ones.
    EXPECT_FALSE(db.blnExecute("SELECT Name FROM Item WHERE ItemID = ?"));
    EXPECT_EQ(select(db, "SELECT Name FROM Item WHERE ItemID = ?", {1}), QStringList{"first"});

    // A refused run does not spoil the next one.
    const QString part = "INSERT INTO Part (ItemID) VALUES (?)";
    EXPECT_FALSE(db.blnExecute(part, {42}));
    EXPECT_TRUE(db.blnExecute(part, {1}));
    EXPECT_EQ(db.lngRowCount(), 1);
}

TEST_F(ZRDDBStatementTest, RepeatedStatementsFollowSchemaChanges)
{
    ASSERT_TRUE(db.blnExecute("INSERT INTO Item (Name) VALUES (?)", {"x"}));
    QStringList fields;
    ZRDDBData data;
    ASSERT_TRUE(db.blnExecute("SELECT * FROM Item", {}, fields, data));
    EXPECT_EQ(fields.size(), 2);
    ASSERT_EQ(db.addColumn("Item", "Size", "REAL DEFAULT 3"), ZRDDB::ColumnResult::Added);
    ASSERT_TRUE(db.blnExecute("SELECT * FROM Item", {}, fields, data));
    EXPECT_EQ(fields, QStringList({"ItemID", "Name", "Size"}));

    // A statement run before holds no lock: the table can go.
    ASSERT_TRUE(db.blnExecute("DROP TABLE Part"));
    EXPECT_TRUE(db.blnExecute("DROP TABLE Item"));
    EXPECT_FALSE(db.blnExecute("SELECT * FROM Item"));
}

TEST_F(ZRDDBStatementTest, CompactKeepsCommitsOfTheLog)
{
    // Another connection keeps the log from being folded into the file when
    // this one closes.
    ZRDDB other;
    ASSERT_TRUE(other.blnOpenDatabase(path));
    EXPECT_EQ(select(other, "SELECT COUNT(*) FROM Item"), QStringList{"0"});
    for (const char *name : {"a", "b", "c"})
        ASSERT_TRUE(db.blnExecute("INSERT INTO Item (Name) VALUES (?)", {name}));
    ASSERT_TRUE(db.CloseNCompact(path)) << db.strErr().toStdString();
    other.close();

    ZRDDB reopened;
    ASSERT_TRUE(reopened.blnOpenDatabase(path));
    EXPECT_EQ(select(reopened, "SELECT Name FROM Item ORDER BY ItemID"), QStringList({"a", "b", "c"}));
    EXPECT_TRUE(reopened.quickCheck());
}

TEST_F(ZRDDBStatementTest, PreparedStatementBindsAndReadsPlainValues)
{
    ASSERT_TRUE(db.blnExecute("CREATE TABLE Cell (CellID INTEGER PRIMARY KEY, Num INTEGER, Real REAL, Txt TEXT, "
                              "Made TEXT)"));
    ZRDStatement *insert = db.prepared("INSERT INTO Cell (Num, Real, Txt, Made) VALUES (?, ?, ?, ?)");
    ASSERT_NE(insert, nullptr) << db.strErr().toStdString();
    const QDateTime made(QDate(2024, 3, 15), QTime(9, 30, 5));
    const QString hostile = QString::fromUtf8("O'Neil'; DROP TABLE Cell;-- \xC3\xBF\xE2\x82\xAC");
    insert->bindInt(1, 1LL << 40);
    insert->bindDouble(2, 2.5);
    insert->bindText(3, hostile);
    insert->bindDate(4, made);
    ASSERT_TRUE(insert->exec());
    EXPECT_EQ(db.lngRowCount(), 1);
    EXPECT_EQ(db.lastInsertId(), 1);

    // Handed out again: the same statement, with the last values cleared
    // (unbound values are NULL), not run again with them.
    ASSERT_EQ(db.prepared("INSERT INTO Cell (Num, Real, Txt, Made) VALUES (?, ?, ?, ?)"), insert);
    insert->bindText(3, QString(""));
    insert->bindDate(4, QDateTime());
    ASSERT_TRUE(insert->exec());
    EXPECT_EQ(db.lastInsertId(), 2);

    ZRDStatement *read = db.prepared("SELECT Num AS Number, Real, Txt, Made FROM Cell ORDER BY CellID");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->columnCount(), 4);
    EXPECT_EQ(read->columnIndex("number"), 0);
    EXPECT_EQ(read->columnIndex("MADE"), 3);
    EXPECT_EQ(read->columnIndex("Num"), -1); // the alias names the column
    EXPECT_EQ(read->columnIndex("Mad"), -1);
    ASSERT_TRUE(read->next());
    EXPECT_EQ(read->toInt(0), 1LL << 40);
    EXPECT_EQ(read->toDouble(1), 2.5);
    EXPECT_EQ(read->toText(2), hostile);
    EXPECT_EQ(read->toDate(3), made);
    EXPECT_EQ(read->toText(3), "2024-03-15 09:30:05");
    ASSERT_TRUE(read->next());
    EXPECT_TRUE(read->isNull(0));
    EXPECT_EQ(read->toInt(0), 0);
    EXPECT_FALSE(read->isNull(2));
    EXPECT_TRUE(read->toText(2).isEmpty());
    EXPECT_FALSE(read->toText(2).isNull()); // empty text is not NULL
    EXPECT_TRUE(read->isNull(3));
    EXPECT_FALSE(read->toDate(3).isValid());
    EXPECT_TRUE(read->isNull(7)); // past the last column: NULL, no crash
    EXPECT_FALSE(read->next());
    EXPECT_TRUE(read->ok());

    // Dates in other stored forms, and text that is no date.
    ZRDStatement *dates = db.prepared("SELECT '2024-03-15T10:11', '2024-03-15 10:11:12.345', 'soon', 45000");
    ASSERT_TRUE(dates && dates->next());
    EXPECT_EQ(dates->toDate(0), QDateTime(QDate(2024, 3, 15), QTime(10, 11)));
    EXPECT_EQ(dates->toDate(1), QDateTime(QDate(2024, 3, 15), QTime(10, 11, 12)));
    EXPECT_FALSE(dates->toDate(2).isValid());
    EXPECT_FALSE(dates->toDate(3).isValid());
}

TEST_F(ZRDDBStatementTest, PreparedStatementFailures)
{
    EXPECT_EQ(db.prepared("SELECT Missing FROM Item"), nullptr);
    EXPECT_NE(db.errorDescription().indexOf("no such column"), -1) << db.strErr().toStdString();
    EXPECT_EQ(db.prepared("SELECT 1; DROP TABLE Part"), nullptr);
    EXPECT_TRUE(db.tableExists("Part"));
    EXPECT_EQ(db.prepared("  "), nullptr);

    // A refused run: false, the cause recorded, and ok() false until the
    // statement is handed out again.
    ZRDStatement *part = db.prepared("INSERT INTO Part (ItemID) VALUES (?)");
    ASSERT_NE(part, nullptr);
    part->bindInt(1, 42);
    EXPECT_FALSE(part->exec());
    EXPECT_FALSE(part->ok());
    EXPECT_EQ(db.errorCode(), 19); // constraint
    EXPECT_NE(db.errorDescription().indexOf("FOREIGN KEY"), -1);
    EXPECT_FALSE(part->exec());
    part = db.prepared("INSERT INTO Part (ItemID) VALUES (?)");
    EXPECT_TRUE(part->ok());
    part->bindInt(7, 1); // no such position
    EXPECT_FALSE(part->ok());
    EXPECT_FALSE(part->exec());

    ASSERT_TRUE(db.blnExecute("INSERT INTO Item (Name) VALUES ('a')"));
    part = db.prepared("INSERT INTO Part (ItemID) VALUES (?)");
    EXPECT_TRUE(part->ok());
    part->bindInt(1, 1);
    EXPECT_TRUE(part->exec());
    EXPECT_EQ(db.strErr(), "Error:  \rSource: \rDetail: ");

    // After close, a statement is no longer handed out (the pointer is gone
    // with its connection).
    db.close();
    EXPECT_EQ(db.prepared("SELECT 1"), nullptr);
}

TEST_F(ZRDDBStatementTest, HandedOutStatementsOutliveManyOtherTexts)
{
    ZRDStatement *kept = db.prepared("SELECT count(*) FROM Item");
    ASSERT_NE(kept, nullptr);
    // Texts built at run time are dropped past a bound; a statement a
    // caller holds is not.
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(db.blnExecute(QStringLiteral("SELECT %1 FROM Item").arg(i)));
    ASSERT_EQ(db.prepared("SELECT count(*) FROM Item"), kept);
    ASSERT_TRUE(kept->next());
    EXPECT_EQ(kept->toInt(0), 0);
}

TEST_F(ZRDDBStatementTest, StatementLeftPartWayDoesNotBlockCompaction)
{
    for (const char *name : {"a", "b", "c"})
        ASSERT_TRUE(db.blnExecute("INSERT INTO Item (Name) VALUES (?)", {name}));
    ZRDStatement *read = db.prepared("SELECT Name FROM Item ORDER BY ItemID");
    ASSERT_TRUE(read->next()); // one row of three read, then left
    ASSERT_TRUE(db.CloseNCompact(path)) << db.strErr().toStdString();
    EXPECT_EQ(select(db, "SELECT Name FROM Item ORDER BY ItemID"), QStringList({"a", "b", "c"}));
}

// Sets TZ for one test (local time follows it) and puts it back.
class TimeZone
{
public:
    explicit TimeZone(const char *zone)
        : m_before(qEnvironmentVariableIsSet("TZ") ? std::optional(qgetenv("TZ")) : std::nullopt)
    {
        qputenv("TZ", zone);
    }
    ~TimeZone()
    {
        if (m_before)
            qputenv("TZ", *m_before);
        else
            qunsetenv("TZ");
    }

private:
    std::optional<QByteArray> m_before;
};

TEST(ZRDDBDates, StoredTextsAndLocalTime)
{
    const QDateTime none;
    struct Case
    {
        const char *text;
        QDateTime expected;
    } cases[] = {
        {"2024-03-15 10:11:12", QDateTime(QDate(2024, 3, 15), QTime(10, 11, 12))},
        {" 2024-03-15T10:11 ", QDateTime(QDate(2024, 3, 15), QTime(10, 11))},
        {"2024-03-15 10:11:12.345", QDateTime(QDate(2024, 3, 15), QTime(10, 11, 12))},
        {"0001-01-01", QDateTime(QDate(1, 1, 1), QTime(0, 0))},
        {"2024-02-29", QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
        {"2023-02-29", none},
        {"2024-03-15 24:00:00", none},
        {"2024-03-15 10:60", none},
        {"2024-03-15 10:11:1x", none},
        {"2024/03/15", none},
        {"45000", none},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ZRDDB::dateFromValue(QString::fromLatin1(c.text)), c.expected) << c.text;

    // Text is local time, whatever the time spec of the value written.
    TimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    const QDateTime noonUtc(QDate(2024, 7, 1), QTime(10, 0), Qt::UTC);
    EXPECT_EQ(ZRDDB::dateText(noonUtc), "2024-07-01 12:00:00");
    EXPECT_EQ(ZRDDB::dateText(noonUtc.toLocalTime()), "2024-07-01 12:00:00");
    EXPECT_EQ(ZRDDB::dateFromValue(QString("2024-07-01 12:00:00")).toUTC(), noonUtc);
    EXPECT_EQ(ZRDDB::dateText(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), "1899-12-30 00:00:00");
}

} // namespace
