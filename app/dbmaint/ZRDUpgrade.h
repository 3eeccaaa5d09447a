#pragma once

// ZRDUpgrade: the engine of database upgrades and of the migration from the
// older product's database. It holds two connections, each with its own
// recorded path:
//  - the main database, which is changed (a restore's working copy, never
//    the live file while the program uses it);
//  - the source database, which is only read. It is opened on a private
//    copy of the chosen file (with its write-ahead log, when it has one),
//    so that nothing, not even SQLite's journal settings, touches the
//    user's file.
//
// Nothing here repairs a file: one that does not open, or fails the quick
// check, is reported and left as it is.

#include "ZRDDB.h"
#include "zrdSchemaUpgrade.h"

#include <QString>

#include <memory>

class QTemporaryDir;

class ZRDUpgrade
{
public:
    ZRDUpgrade();
    ~ZRDUpgrade();
    ZRDUpgrade(const ZRDUpgrade &) = delete;
    ZRDUpgrade &operator=(const ZRDUpgrade &) = delete;

    // The verdicts of VerifyDatabase.
    static constexpr int kOwnLayout = 0;
    static constexpr int kOlderLayout = 1;
    static constexpr int kUnusable = 99;

    // Opens the main database (it must exist).
    bool blnOpenDatabase(const QString &strDBFile);
    // Opens a private copy of the source file for reading.
    bool blnOpenSourceDatabase(const QString &strDBFile);
    // Runs a statement on the main connection, or on the source when
    // blnSource is true; false for a source that was never opened (it is
    // not opened on demand).
    bool blnExecute(const QString &strSQL, const QVariantList &binds, QStringList &vntField, ZRDDBData &vntData,
                    bool blnSource = false);

    // Classifies the main database: 99 when it fails the quick check or one
    // of the core tables (Company, Exchange, Industry, Notes, Options,
    // Sector, Yearly; exact names) is missing; 1 when the older product's
    // tables ("Data Source", PortfolioAccount, Version, Websites) are all
    // there too; else 0.
    int VerifyDatabase();

    // The schema chains on the main database.
    ZRDSchemaUpgrade::ChainResult UpgradeTo200();
    ZRDSchemaUpgrade::ChainResult UpgradeTo300();

    // Compacts the main database file in place; with blnDoBackup the copy
    // before compaction stays under ZRDDB::backupPath, else it is removed.
    bool CloseNCompact(const QString &strDBFile, bool blnDoBackup);

    // Closes both connections (a pending transaction is rolled back).
    void close();

    ZRDDB &database() { return m_db; }
    ZRDDB &source() { return m_src; }
    QString sourceFile() const { return m_strSourceFile; }
    QString strErr() const { return m_db.strErr(); }

private:
    ZRDDB m_db;
    ZRDDB m_src;
    QString m_strSourceFile;
    std::unique_ptr<QTemporaryDir> m_sourceCopy;
};
