// How a load and a save use the connection: the load's read transaction,
// and the inserts of a company's history rows.

#include "zrdLoader.h"

#include "ZRDClock.h"
#include "ZRDCompany.h"
#include "zrdLoaderSql.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

class CompanyStatementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(loader.Access_blnOpenDatabase(dir.filePath("Tessel.db"), ZRDDB::OpenMode::CreateIfMissing))
            << loader.lastError().toStdString();
    }

    ZRDDB &db() { return loader.database(); }

    qint32 number(const QString &sql, const QVariantList &binds = {})
    {
        QStringList fields;
        ZRDDBData data;
        EXPECT_TRUE(db().blnExecute(sql, binds, fields, data)) << db().strErr().toStdString();
        return zrdLoaderSql::CellLong(zrdLoaderSql::Cell(data, 0, 0));
    }

    ZRDFixedClock clock{QDate(2024, 3, 15)};
    QTemporaryDir dir;
    zrdLoader loader;
};

TEST_F(CompanyStatementTest, LoadEndsItsOwnTransactionAndKeepsTheCallers)
{
    ZRDCompany company;
    company.strName = "Stored";
    ASSERT_TRUE(loader.Access_Update(company));

    ZRDCompany loaded;
    ASSERT_TRUE(loader.Access_Get(company.lngCompanyID, {}, {}, loaded));
    EXPECT_FALSE(db().inTransaction());

    // Inside the caller's transaction the load sees its changes and leaves
    // the transaction to the caller.
    ASSERT_TRUE(db().BeginTrans());
    ASSERT_TRUE(db().blnExecute("UPDATE Company SET strName=? WHERE CompanyID=?", {"Pending", company.lngCompanyID}));
    ASSERT_TRUE(loader.Access_Get(company.lngCompanyID, {}, {}, loaded));
    EXPECT_EQ(loaded.strName, "Pending");
    EXPECT_TRUE(db().inTransaction());
    ASSERT_TRUE(db().RollbackTrans());

    // A failed load ends its transaction too.
    EXPECT_FALSE(loader.Access_Get(company.lngCompanyID + 100, {}, {}, loaded));
    EXPECT_FALSE(db().inTransaction());
    ASSERT_TRUE(loader.Access_Get(company.lngCompanyID, {}, {}, loaded));
    EXPECT_EQ(loaded.strName, "Stored");
}

TEST_F(CompanyStatementTest, NewCompanyTakesOverRowsLeftUnderItsKey)
{
    // Monthly rows of a company that has gone, under the key the next
    // company gets.
    ASSERT_TRUE(db().setForeignKeys(false));
    for (int m = 0; m < 10; ++m)
        ASSERT_TRUE(db().blnExecute("INSERT INTO Monthly (CompanyID, Month, ClosingPrice) VALUES (1, ?, -1)", {m}));
    ASSERT_TRUE(db().setForeignKeys(true));

    ZRDCompany company;
    company.strName = "New";
    for (int m = 0; m < company.vntMPrice.size(); ++m)
        company.vntMPrice[m] = 10 + m;
    ASSERT_TRUE(loader.Access_Update(company)) << loader.lastError().toStdString();
    ASSERT_EQ(company.lngCompanyID, 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM Monthly WHERE CompanyID=1"), 72);
    EXPECT_EQ(number("SELECT COUNT(*) FROM Monthly WHERE ClosingPrice < 0"), 0);
    EXPECT_EQ(number("SELECT ClosingPrice FROM Monthly WHERE CompanyID=1 AND Month=5"), 15);
    EXPECT_EQ(number("SELECT ClosingPrice FROM Monthly WHERE CompanyID=1 AND Month=71"), 81);
    // Inserted rows keep the order of their positions.
    EXPECT_EQ(number("SELECT COUNT(*) FROM Monthly A JOIN Monthly B ON A.CompanyID = B.CompanyID "
                     "WHERE A.Month < B.Month AND A.MonthlyID > B.MonthlyID"),
              0);
}

} // namespace
