#pragma once

// The company database schema as SQLite DDL, created in a new database.
//
// Mapping: counters are INTEGER PRIMARY KEY AUTOINCREMENT; long, integer
// and yes/no columns INTEGER (yes/no as 1/0); single, double and currency
// REAL; texts TEXT COLLATE NOCASE (text compared and sorted without regard
// to letter case, as the stored data expect); dates TEXT in the form
// "YYYY-MM-DD HH:MM:SS", local time. A company's rows in every other table
// refer to Company with ON DELETE CASCADE, as do a comparison's, a review
// report's and a portfolio's rows to theirs. PRAGMA user_version holds the
// schema version.

#include <QStringList>
#include <QVector>

#include <vector>

class ZRDDB;

namespace zrdSchema {

// Schema 3.00, which holds the base tables and both later generations.
constexpr int kCurrentVersion = 300;

// The tables that hold a company's own rows (its notes, options, history
// and judgements), each by CompanyID. The rows of other tables that name a
// company (comparisons, review reports, portfolios) are not its own.
const QStringList &companyRowTables();

// The statements that create the current schema, in order.
QStringList createStatements();

// True when the database holds no table yet (a new file).
bool isEmptyDatabase(ZRDDB &db);

// Creates the current schema in one transaction and sets user_version.
bool createSchema(ZRDDB &db);

// The indexes the loader's own statements need beyond the keys and the
// CompanyID indexes: history rows by company and position, and the company
// list by name with the columns it shows.
struct QueryIndex
{
    const char *name;
    const char *table;
    std::vector<const char *> columns;
};
const QVector<QueryIndex> &queryIndexes();
QString indexStatement(const QueryIndex &index);

// Creates those of the indexes that the open database lacks, in one
// transaction (a file written before they existed gets them when it is
// opened), after the whole file passed its check (ZRDDB::verifyContents).
// An index whose table or column the file lacks is left out. True when
// nothing was missing or every missing index was created.
bool ensureQueryIndexes(ZRDDB &db);

} // namespace zrdSchema
