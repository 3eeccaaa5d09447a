// The bound on statements that come from outside the program: what it stops,
// and the transaction a stopped statement ends.

#include "ZRDDB.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

const QString kEndless = QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) "
                                        "UPDATE Item SET Name = (SELECT max(x) FROM c) WHERE ItemID = 1");

qint64 itemCount(ZRDDB &db)
{
    QStringList fields;
    ZRDDBData data;
    return db.blnExecute(QStringLiteral("SELECT count(*) FROM Item"), {}, fields, data) && !data.isEmpty()
               ? data[0].value(0).toLongLong()
               : -1;
}

// SQLite rolls the whole transaction back when it interrupts a change: the
// database class must not go on as if it were open, or every statement
// after it would be committed on its own, and a commit said to fail.
TEST(ZRDDBBound, AStoppedStatementEndsItsTransactionAndNothingOfItStays)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ZRDDB db;
    ASSERT_TRUE(db.blnOpenDatabase(dir.filePath("test.db"), ZRDDB::OpenMode::CreateIfMissing));
    ASSERT_TRUE(db.blnExecute("CREATE TABLE Item (ItemID INTEGER PRIMARY KEY, Name TEXT)"));
    ASSERT_TRUE(db.blnExecute("INSERT INTO Item (Name) VALUES ('kept')"));

    for (const bool byTime : {true, false}) {
        SCOPED_TRACE(byTime ? "time" : "stop");
        ZRDDB::StatementBound bound;
        int looks = 0;
        if (byTime)
            bound.milliseconds = 200;
        else
            bound.stop = [&looks] { return ++looks > 3; };
        {
            ZRDDBStatementBound bounded(db, bound);
            ASSERT_TRUE(bounded.isSet()) << db.strErr().toStdString();
            // No bound is set on a transaction that is open.
            ASSERT_TRUE(db.BeginTrans());
            EXPECT_FALSE(db.setStatementBound({}));
            ASSERT_TRUE(db.blnExecute("INSERT INTO Item (Name) VALUES ('added')"));
            EXPECT_FALSE(db.blnExecute(kEndless));
            EXPECT_EQ(db.errorDescription(), "interrupted");
            EXPECT_EQ(db.boundReached(), byTime ? ZRDDB::BoundReached::Time : ZRDDB::BoundReached::Stopped);
            EXPECT_FALSE(db.inTransaction());
            EXPECT_FALSE(db.CommitTrans());
        }
        EXPECT_EQ(db.boundReached(), ZRDDB::BoundReached::None);
        EXPECT_EQ(itemCount(db), 1);
        // Without the bound a long statement runs to its end.
        EXPECT_TRUE(db.blnExecute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c LIMIT 200000) "
                                  "UPDATE Item SET Name = (SELECT max(x) FROM c) WHERE ItemID = 1"))
            << db.strErr().toStdString();
    }
}

} // namespace
