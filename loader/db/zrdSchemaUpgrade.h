#pragma once

// Brings an older company database up to the current schema, in the two
// generations the files went through: 2.00 (four review tables, Options and
// Company columns, 36 quarter slots per company) and 3.00 (currencies,
// portfolios, holdings and more Company, Comparison, Options and Yearly
// columns). The definitions of every table, column and index come from
// zrdSchema itself, so an upgraded file ends at exactly the schema a new
// database gets.
//
// Each step looks at the tables and columns themselves: what is present is
// skipped, the rest is added in the step's own transaction. A step reports
// Added, Present, TableMissing or Failed; a chain sets PRAGMA user_version
// (200, 300) only when every step of its generation succeeded.
//
// Log lines go to the database object's log (ZRDDB::setOutputFile); an
// object without a log writes none.

#include "ZRDDB.h"

#include <QString>
#include <QStringList>

#include <functional>

class ZRDSchemaUpgrade
{
public:
    using StepResult = ZRDDB::ColumnResult; // Added, Present, TableMissing, Failed

    explicit ZRDSchemaUpgrade(ZRDDB &db);

    // --- 2.00 ---------------------------------------------------------------
    StepResult UPDATE200_UpdateCompanyTable();
    StepResult UPDATE200_CreateJudgmentDOLMTable();
    StepResult UPDATE200_CreateJudgmentFYNTable();
    StepResult UPDATE200_UpdateOptionTable();
    StepResult UPDATE200_CreateDOLMReportTable();
    StepResult UPDATE200_CreateDOLMReportCompanyTable();
    // Adds quarter slots 24..35 to a company whose rows (QuarterlyID, Year,
    // read in QuarterlyID order) are exactly the 24 slots 0..23; the new
    // slots go on backwards in time, four to a year. Years of slots 20..23
    // 1999, 1998, 1998, 1998: slot 24 is 1998, 25..28 1997, 33..35 1995.
    // All twelve rows or none; logs "<name> updated".
    bool UPDATE200_AddNewQData(qint32 companyID, const ZRDDBData &quarterRows, const QString &name);

    // --- 3.00 ---------------------------------------------------------------
    StepResult UPDATE300_CreateCurrencyTable();
    StepResult UPDATE300_CreatePortfolioTable();
    StepResult UPDATE300_CreatePortfolioSecurityTable();
    StepResult UPDATE300_UpdateCompanyTable();
    StepResult UPDATE300_UpdateComparisonTable();
    StepResult UPDATE300_UpdateOptionsTable();
    StepResult UPDATE300_UpdateYearlyTable();

    // --- Chains -------------------------------------------------------------
    struct ChainResult
    {
        bool ok = false;            // every step succeeded (added or present)
        bool anythingAdded = false; // some step added something
        QStringList failures;       // what failed, for the caller's message
    };
    // The six 2.00 steps, the value fixes (only on the columns their steps
    // just added, so a partly upgraded file keeps its monthly prices and
    // dates), and the quarter completion of every company with exactly 24
    // quarter rows. A fix that fails fails the chain. user_version becomes
    // 200 when all succeeded and it was lower. status, when set, receives
    // the progress texts.
    ChainResult upgradeTo200(const std::function<void(const QString &)> &status = {});
    // The seven 3.00 steps, then the conformance pass below; user_version
    // 300 when all succeeded. A file below 300 gets the apostrophes of its
    // texts back (restoreStoredApostrophes) with the version, in one
    // transaction.
    ChainResult upgradeTo300();
    // Both chains, the second only when the first succeeded.
    ChainResult upgradeToCurrent(const std::function<void(const QString &)> &status = {});

    // The older programs stored every apostrophe of a text as the
    // character 255 (U+00FF): that character becomes an apostrophe again.
    // Only for text those programs wrote (the upgrade chain and the
    // migration): text stored by this program is kept as typed.
    static QString apostrophesRestored(QString text);
    // Turns them back in every text column the older program wrote that
    // way (not in lookup names, which it stored as typed).
    bool restoreStoredApostrophes();

    // Rebuilds every table whose definition differs from a new database's
    // (letter-case rules, checks, cascades, defaults the ADD COLUMN could not
    // take), creates missing tables, makes the index list equal the new
    // database's, and checks the foreign keys. Rows whose parent row is
    // missing cannot be kept under the enforced relations: they are removed
    // and counted in removedOrphans. One transaction, foreign keys off
    // around it.
    bool conformToCurrentSchema(QStringList *failures = nullptr, int *removedOrphans = nullptr);

    // The value fixes of the 2.00 run, each only on the columns named in
    // `added` (those its step just added): monthly prices to 0; the
    // portfolio guide fields to 0 and datLatestMData to datLastFY plus one
    // year (29 Feb + 1 year = 28 Feb); the Options scale factors to 0.
    bool fixMonthlyPrices();
    bool fixCompanyFields(const QStringList &added);
    bool fixOptionFields(const QStringList &added);
    // Completes the quarters of every company with exactly 24 rows; false
    // when the company list cannot be read or a completion failed.
    bool completeQuarters();

    // The years of quarter slots 24..35 from the years of slots 20..23
    // (oldest last), as UPDATE200_AddNewQData assigns them.
    static QVector<int> newQuarterYears(int year20, int year21, int year22, int year23);

private:
    struct TableLines
    {
        QString present, added, failed;
    };
    struct ColumnLines
    {
        QString notFound, updated, already, notUpdated;
    };
    StepResult createTableStep(const QString &table, const TableLines &lines);
    StepResult addColumnsStep(const QString &table, const QStringList &columns, const ColumnLines &lines,
                              const std::function<bool(const QStringList &added)> &afterAdd = {});
    bool hasTableExactly(const QString &table);
    void log(const QString &line);

    ZRDDB &m_db;
    // The columns the last column step added, and those the 2.00 Company
    // and Options steps added: the value fixes run on these only.
    QStringList m_lastAdded;
    QStringList m_companyAdded;
    QStringList m_optionsAdded;
};
