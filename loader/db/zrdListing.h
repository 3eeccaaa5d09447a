#pragma once

// The typed form of the main program's list queries. The caller chooses a
// table, the columns, conditions, order and a row limit; the loader builds
// the statement from these, after checking every table and column name
// against the open database, and binds every value. No statement text
// comes from outside.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// Tables a listing reads from, with the alias their columns may carry.
enum class ZRDListTable {
    Company,    // alias C
    Comparison, // alias P
    DOLMReport, // alias R
    Sector,     // alias S
    Exchange,   // alias E
    Industry,   // alias I
    DataSource, // alias D
    WebGroup,   // alias G
    WebEntry,   // alias W
    URLTag,     // alias U
    Tip,        // alias T
};

// Tables joined to the main one. For Company: the lookup tables (LEFT JOIN
// on their ID column), so that a listing can show E.Exchange, I.Industry,
// S.Sector, D.DataSource.
enum ZRDListJoin {
    ZRDJoinNone = 0,
    ZRDJoinExchange = 1,
    ZRDJoinIndustry = 2,
    ZRDJoinSector = 4,
    ZRDJoinDataSource = 8,
    // WebGroup only: LEFT JOIN WebEntry W ON W.WebGroupID = G.WebGroupID.
    ZRDJoinWebEntry = 16,
};

enum class ZRDListOp { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, Like, IsNull, IsNotNull };

struct ZRDListCondition
{
    QString strColumn; // "C.strSymbol" or "strSymbol"
    ZRDListOp op = ZRDListOp::Equal;
    QVariant value; // bound; a QDateTime is bound as ISO local text
};

struct ZRDListOrder
{
    QString strColumn;
    bool blnDescending = false;
    // Texts sorted without regard to letter case ("apple" before "Banana").
    bool blnNoCase = false;
};

struct ZRDListQuery
{
    ZRDListTable table = ZRDListTable::Company;
    int joins = ZRDJoinNone; // ZRDListJoin flags valid for the main table
    // Columns in result order, each "Alias.Column" or "Column" (of the main
    // table). Empty: every column of the main table.
    QStringList columns;
    // Optional, parallel to columns: the field names handed back in their
    // place (grid headings such as "Last Update"); an empty entry keeps the
    // column's own name.
    QStringList captions;
    // Count the rows instead: one column "Count", one row.
    bool blnCount = false;
    QVector<ZRDListCondition> conditions; // joined by AND
    QVector<ZRDListOrder> orderBy;
    int intLimit = 0; // 0: no limit
};
