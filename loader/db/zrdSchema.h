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

class ZRDDB;

namespace zrdSchema {

// Schema 3.00, which holds the base tables and both later generations.
constexpr int kCurrentVersion = 300;

// The statements that create the current schema, in order.
QStringList createStatements();

// True when the database holds no table yet (a new file).
bool isEmptyDatabase(ZRDDB &db);

// Creates the current schema in one transaction and sets user_version.
bool createSchema(ZRDDB &db);

} // namespace zrdSchema
