#pragma once

// Builds company databases of the two older layouts the upgrade chains
// start from, as a conversion of an old file gives them: plain columns
// (declared type only: no letter-case rule, check, default or relation),
// the counters as INTEGER PRIMARY KEY, an old-style index on a key column.
// The base layout lacks every table and column that 2.00 and 3.00 brought;
// the 2.00 layout lacks those of 3.00; a partly upgraded file is the base
// layout whose Company table already has datLatestMData and intLatestFYNFY.
//
// Also: a description of a database's schema (tables with their
// definitions, foreign keys and indexes) that two databases can be compared
// by.

#include "ZRDDB.h"
#include "zrdSchema.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

namespace olderschema {

enum class Layout { Base, Partial200, V200 };

inline QStringList tablesOf300() { return {"Currency", "Portfolio", "PortfolioSecurity"}; }
inline QStringList tablesOf200() { return {"JudgmentDOLM", "JudgmentFYN", "DOLMReport", "DOLMReportCompany"}; }

inline QSet<QString> columnsOf300()
{
    QSet<QString> s;
    for (const QString &c :
         QStringLiteral("sngSecInvest sngYearAgoSecInvest sngTotalPPE sngYearAgoTotalPPE sngTotalSHE "
                        "sngYearAgoTotalSHE sngCOGS sngYearAgoCOGS sngTotalIntPD sngYearAgoTotalIntPD sngNetCashOp "
                        "sngYearAgoNetCashOp sngAquirePPE sngYearAgoAquirePPE strReference strSPFinRating OpenPosGraph "
                        "OpenPosAnalysis OpenPosFYNRpt OpenPosFYNGraph OpenPosDolmA OpenPosDolmB OpenPosDolmGraph "
                        "OpenPosBSReport OpenPosBSAnalysis OpenPosCoData OpenPosTrendGraph")
             .split(' '))
        s << "Company." + c;
    s << "Comparison.ComparisonType" << "Comparison.OpenPos";
    for (const QString &c : QStringLiteral("strUserField1 strUserField2 strUserField3 intUserField1Fmt "
                                           "intUserField2Fmt intUserField3Fmt")
                                .split(' '))
        s << "Options." + c;
    s << "Yearly.UserField1" << "Yearly.UserField2" << "Yearly.UserField3";
    return s;
}

inline QSet<QString> columnsOf200()
{
    return {"Company.datLatestMData", "Company.intLatestFYNFY", "Company.intFYNGraphDisplay",
            "Company.datDataCreated", "Options.sngFYNPEScaleFactor", "Options.sngFYNPriceZoneScaleFactor",
            "Options.sngFYNRVScaleFactor"};
}

inline QStringList rowsOf(ZRDDB &db, const QString &sql, const QVariantList &binds = {})
{
    QStringList fields, out;
    ZRDDBData data;
    if (!db.blnExecute(sql, binds, fields, data))
        return {"error: " + db.errorDescription()};
    const qsizetype n = data.isEmpty() ? 0 : data[0].size();
    for (qsizetype r = 0; r < n; ++r) {
        QStringList cells;
        for (const auto &column : data)
            cells << column[r].toString();
        out << cells.join('|');
    }
    return out;
}

// Every column of every table ("Table.Column"), as text, row after row in
// key order, and the schema version ("user_version"): two databases with
// equal contents hold the same values.
inline QMap<QString, QStringList> contents(ZRDDB &db)
{
    QMap<QString, QStringList> values;
    values.insert("user_version", {QString::number(db.userVersion())});
    for (const QString &table : db.tableNames()) {
        for (const QString &column : db.columnNames(table))
            values.insert(table + "." + column,
                          rowsOf(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(column, table)));
    }
    return values;
}

// Writes the older layout into a new file at path; false on any failure.
inline bool build(const QString &path, Layout layout)
{
    const QString reference = path + ".reference";
    QFile::remove(reference);
    bool ok = true;
    QList<std::pair<QString, QStringList>> tables; // name, column definitions
    {
        ZRDDB fresh;
        ok = fresh.blnOpenDatabase(reference, ZRDDB::OpenMode::CreateIfMissing) && zrdSchema::createSchema(fresh);
        QSet<QString> skipColumns = layout == Layout::V200 ? columnsOf300() : columnsOf300() + columnsOf200();
        if (layout == Layout::Partial200)
            skipColumns -= QSet<QString>{"Company.datLatestMData", "Company.intLatestFYNFY"};
        QStringList skipTables = tablesOf300();
        if (layout != Layout::V200)
            skipTables += tablesOf200();
        for (const QString &table : fresh.tableNames()) {
            if (skipTables.contains(table))
                continue;
            QStringList defs;
            for (const QString &row : rowsOf(fresh, "SELECT name, type, pk FROM pragma_table_info(?)", {table})) {
                const QStringList cell = row.split('|');
                if (skipColumns.contains(table + "." + cell[0]))
                    continue;
                defs << cell[0] + " " + cell[1] + (cell[2] == "1" ? " PRIMARY KEY" : "");
            }
            tables.append({table, defs});
        }
    }
    QFile::remove(reference);
    QFile::remove(reference + "-wal");
    QFile::remove(reference + "-shm");
    if (!ok)
        return false;
    ZRDDB db;
    ok = db.blnOpenDatabase(path, ZRDDB::OpenMode::CreateIfMissing);
    for (const auto &t : tables)
        ok = ok && db.blnExecute(QStringLiteral("CREATE TABLE %1 (%2)").arg(t.first, t.second.join(", ")));
    // An index of the old file that the new schema does not have.
    ok = ok && db.blnExecute("CREATE INDEX Yearly_PrimaryKey ON Yearly (YearlyID)");
    if (layout == Layout::V200)
        ok = ok && db.setUserVersion(200);
    return ok;
}

// Every table with its definition (the part after the name), its foreign
// keys and its indexes, sorted: equal lists mean equal schemas.
inline QStringList describe(ZRDDB &db)
{
    QStringList out;
    static const QRegularExpression blanks("\\s+");
    for (const QString &table : db.tableNames()) {
        QString sql = rowsOf(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = ?", {table}).value(0);
        sql = sql.mid(sql.indexOf('(')).replace(blanks, " ");
        out << "table " + table + " " + sql;
        for (const QString &fk : rowsOf(db, "SELECT \"table\", \"from\", \"to\", on_delete FROM pragma_foreign_key_list(?)",
                                        {table}))
            out << "fk " + table + " " + fk;
    }
    for (QString index : rowsOf(db, "SELECT name || ' ' || sql FROM sqlite_schema WHERE type = 'index' AND sql IS NOT NULL"))
        out << "index " + index.replace(blanks, " ");
    out.sort();
    return out;
}

} // namespace olderschema
