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
#include <QStringList>

#include <memory>

class QTemporaryDir;
class QWidget;
class clsProgressMeter;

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
    // Both, the second only when the first succeeded.
    ZRDSchemaUpgrade::ChainResult UpgradeToCurrent();

    // Compacts the main database file in place; with blnDoBackup the copy
    // before compaction becomes the backup (ZRDDB::backupPath), else no
    // backup is made and an earlier one stays as it was.
    bool CloseNCompact(const QString &strDBFile, bool blnDoBackup);

    // Closes both connections (a pending transaction is rolled back).
    void close();

    // --- Migration from the older product's database ----------------------
    // The main database is the target (at the current schema), the source
    // the older file. Every value is bound; rows the target refuses, or
    // that belong to no migrated company, are skipped and noted.
    //
    // The whole run: empties the document tables, runs the thirteen steps
    // below in order, all in one transaction on the target, committed only
    // when every step succeeded. False (nothing changed) otherwise, with
    // the failed steps in failures.
    bool CopyFromSourceDatabase(QStringList *failures = nullptr);

    // srcID columns (with an index each) on the seven tables that keep the
    // source key, present ones left as they are; the lookup tables emptied.
    bool QLN_ClearSupportData();
    bool QLN_CopyCurrency();
    bool QLN_CopyDataSource();
    bool QLN_CopyExchange();
    bool QLN_CopyIndustry();
    bool QLN_CopySector();
    bool QLN_CopyCompanies();
    bool QLN_CopyNotes();
    bool QLN_CopyPortfolios();
    bool QLN_CopyPortfolioItems();
    bool QLN_CopyYearlyData();
    bool QLN_CopyQuarterly_MonthlyData();
    bool QLN_CopyKDFJudgment();

    // The target value for a source key: key "Sector", "Exchange",
    // "Industry", "DataSource", "Company", "Portfolio", "Currency" give the
    // target's key; "LatestYear", "LatestQYear", "LatestMYear",
    // "LatestFYYear" a migrated company's intLastFY, datLatestQData,
    // datLatestMData, datLastFY. 0 when nothing matches or the key is
    // unknown.
    QVariant MapSourceID(const QString &key, qint32 sourceID);

    // Struck years as text, ten characters, the lowest bit first: of a mask
    // below 1024 bits 0 to 9 (0 -> "0000000000", 5 -> "1010000000",
    // 512 -> "0000000001"), of a wider one its ten highest bits
    // (1024 -> "0000000001", 1536 -> "0000000011").
    static QString StrikeMaskToText(qint32 mask);
    // "+" / "++" -> "UP", "-" / "--" -> "DOWN", "+-" / "-+" -> "VARYING",
    // anything else "".
    static QString TrendSignsToWord(const QString &signs);

    // The long steps show their progress here while they run.
    void setProgressMeter(clsProgressMeter *meter, QWidget *owner)
    {
        m_meter = meter;
        m_owner = owner;
    }
    // Rows skipped by the last run, and why.
    QStringList migrationNotes() const { return m_notes; }

    ZRDDB &database() { return m_db; }
    ZRDDB &source() { return m_src; }
    QString sourceFile() const { return m_strSourceFile; }
    QString strErr() const { return m_db.strErr(); }

private:
    ZRDDB m_db;
    ZRDDB m_src;
    QString m_strSourceFile;
    std::unique_ptr<QTemporaryDir> m_sourceCopy;
    clsProgressMeter *m_meter = nullptr;
    QWidget *m_owner = nullptr;
    QStringList m_notes;

    struct SourceRows;
    bool readSource(const QString &sql, SourceRows &rows);
    bool copyLookup(const QString &select, const QString &insert, bool numberSecond);
    void progressStart(const QString &title);
    void progressStep(const QString &text, double value);
    void progressEnd();
};
