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
