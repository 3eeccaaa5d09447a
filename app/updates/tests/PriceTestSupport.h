/*
 * Gives price update tests a throwaway database to store companies in and read single columns back
 * from. A test fills a StoredCompany, hands it to add, and later passes the returned id to value
 * to see what was stored. Database errors are reported as test failures without ending the test.
 */
#pragma once

// Fixtures of the price update tests: a database of a few companies, and
// grid rows made the way the window makes them.

#include "PriceGrid.h"
#include "UpdateGridTestSupport.h"
#include "ZRDDB.h"
#include "zrdLoader.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

struct StoredCompany
{
    QString name;
    QString symbol;
    QString exchange; // empty: none
    float price = 0;
    // Left unset, the date is stored as no value, whereas the unset figures are stored as 0.
    QDate updated;
    float high = 0;
    float low = 0;
    float pe = 0;
};

class PriceDatabase
{
public:
    PriceDatabase()
    {
        // EXPECT rather than ASSERT, because ASSERT returns from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(dir.isValid());
        EXPECT_TRUE(loader.Access_blnOpenDatabase(dir.filePath(QStringLiteral("Tessel.db")),
                                                  ZRDDB::OpenMode::CreateIfMissing))
            << loader.lastError().toStdString();
    }

    qint32 add(const StoredCompany &c)
    {
        QVariant exchange;
        if (!c.exchange.isEmpty()) {
            loader.Access_AddExchange(c.exchange);
            exchange = loader.LookupID(ZRDLookup::Exchange, c.exchange);
        }
        EXPECT_TRUE(loader.database().blnExecute(
            QStringLiteral("INSERT INTO Company (strName, strSymbol, ExchangeID, sngCurPrice, datDataUpdated, "
                           "sngHighPrice52W, sngLowPrice52W, sngCurPE) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {c.name, c.symbol, exchange, c.price,
             c.updated.isValid() ? ZRDDB::dateValue(QDateTime(c.updated, QTime(0, 0))) : QVariant(), c.high, c.low,
             c.pe}))
            << loader.database().strErr().toStdString();
        // Read after the Company insert, so it is the company's id.
        return qint32(loader.database().lastInsertId());
    }

    // One stored value of a company.
    QVariant value(qint32 id, const QString &column)
    {
        QStringList fields;
        ZRDDBData data;
        EXPECT_TRUE(loader.database().blnExecute(QStringLiteral("SELECT %1 FROM Company WHERE CompanyID = ?").arg(column),
                                                 {id}, fields, data));
        return data.isEmpty() || data[0].isEmpty() ? QVariant() : data[0][0];
    }

    // Declared before the loader so that the folder outlives it.
    QTemporaryDir dir;
    zrdLoader loader;
};
