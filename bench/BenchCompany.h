#pragma once

// What the company benchmarks share: a finished study to store, a database
// with its lookup lists, and the raw side of the pairs, a second SQLite
// connection that reads a company's rows the plainest way.

#include "ZRDCompany.h"
#include "zrdLoader.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <string>

namespace benchcompany {

// The program names the system time zone when it starts (without TZ the C
// library re-reads the zone file for every local date it converts); the
// timings are taken under the same condition.
inline const bool g_zoneNamed = [] {
    if (qEnvironmentVariableIsEmpty("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
    return true;
}();

// A finished study: ten years, thirty-six quarters, seventy-two months, and
// answers on every judgement form.
inline ZRDCompanyPtr fullStudy()
{
    auto company = std::make_shared<ZRDCompany>();
    ZRDCompany &c = *company;
    c.strName = QStringLiteral("Benchmark Industries, Inc.");
    c.strSymbol = QStringLiteral("BMK");
    c.strExchange = QStringLiteral("NYSE");
    c.strSector = QStringLiteral("Technology");
    c.strIndustry = QStringLiteral("Software");
    c.strDataSource = QStringLiteral("Own data");
    c.strNotes = QStringLiteral("Notes of the study.\r\nA second line.");
    c.sngCurPrice = 42.5f;
    c.sngCSO = 50;
    c.sngACS = 52;
    for (QVector<double> *a : {&c.vntYSales, &c.vntYPTI, &c.vntYNetInc, &c.vntYTaxRate, &c.vntYShareOust, &c.vntYEPS,
                               &c.vntYDiv, &c.vntYCashFlow, &c.vntYBookVal, &c.vntYComEquity, &c.vntYLongTDebt,
                               &c.vntYHigh, &c.vntYLow})
        for (int k = 0; k < a->size(); ++k)
            (*a)[k] = 100.0 / (k + 1) + 0.125;
    for (QVector<double> *a : {&c.vntQEPS, &c.vntQSales, &c.vntQPTI, &c.vntQNetInc, &c.vntQDiv, &c.vntQCSO,
                               &c.vntQTaxRate, &c.vntQDeprec})
        for (int k = 0; k < a->size(); ++k)
            (*a)[k] = 10.0 + k * 0.25;
    for (int k = 0; k < c.vntQExDiv.size(); ++k)
        c.vntQExDiv[k] = QDateTime(QDate(2024, 3, 1).addMonths(-3 * k), QTime(0, 0));
    for (int k = 0; k < c.vntMPrice.size(); ++k)
        c.vntMPrice[k] = 40.0 + (k % 7);
    c.vntJGraph->sngFactorEPS = 0.5f;
    c.vntJGraph->vntStrike[3] = true;
    c.vntJAnalysis->strTrendROE = QStringLiteral("Up");
    c.vntJAnalysis->vntStrikePTI[1] = true;
    c.vntJVNL->strReason = QStringLiteral("Steady growth");
    c.vntJKDR->strKDR5a = QStringLiteral("An answer of the stock report");
    c.vntJKDR->intKDR0b = 3;
    c.vntJPrefProc->sngTaxRate = 35;
    for (int k = 0; k < 5; ++k)
        c.vntJFYN->vntHiPE[k] = 20 + k;
    return company;
}

// A database with its lookup lists, in a folder of its own.
struct Database
{
    Database()
    {
        loader.Access_blnOpenDatabase(dir.filePath(QStringLiteral("bench.db")), ZRDDB::OpenMode::CreateIfMissing);
        loader.Access_AddSector(QStringLiteral("Technology"));
        loader.Access_AddExchange(QStringLiteral("NYSE"));
        loader.Access_AddDataSource(QStringLiteral("Own data"));
        loader.Access_AddIndustry(QStringLiteral("Software"));
    }
    QString path() const { return dir.filePath(QStringLiteral("bench.db")); }

    QTemporaryDir dir;
    zrdLoader loader;
};

// A second connection to the same file, for the raw baselines, with the
// loader connection's journal and durability settings.
class RawConnection
{
public:
    RawConnection(const QString &path, ZRDDB &loaderConnection)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        QStringList fields;
        ZRDDBData data;
        QString synchronous = QStringLiteral("2");
        if (loaderConnection.blnExecute(QStringLiteral("PRAGMA synchronous"), {}, fields, data) && !data.isEmpty()
            && !data[0].isEmpty())
            synchronous = data[0][0].toString();
        exec("PRAGMA foreign_keys=ON");
        exec("PRAGMA journal_mode=WAL");
        exec(("PRAGMA synchronous=" + synchronous.toStdString()).c_str());
    }
    ~RawConnection()
    {
        for (auto &s : m_statements)
            sqlite3_finalize(s.second);
        sqlite3_close_v2(m_db);
    }
    RawConnection(const RawConnection &) = delete;
    RawConnection &operator=(const RawConnection &) = delete;

    void exec(const char *sql) { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

    // Prepared once and kept, as the loader keeps its statements.
    sqlite3_stmt *statement(const std::string &sql)
    {
        auto it = m_statements.find(sql);
        if (it == m_statements.end()) {
            sqlite3_stmt *s = nullptr;
            sqlite3_prepare_v3(m_db, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr);
            it = m_statements.emplace(sql, s).first;
        }
        sqlite3_reset(it->second);
        sqlite3_clear_bindings(it->second);
        return it->second;
    }

    // Reads every row, each column by its storage type, as a reader of
    // typed values would. Returns the rows read.
    int readAll(sqlite3_stmt *s, double &sink)
    {
        int rows = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            ++rows;
            const int n = sqlite3_column_count(s);
            for (int c = 0; c < n; ++c) {
                switch (sqlite3_column_type(s, c)) {
                case SQLITE_INTEGER: sink += double(sqlite3_column_int64(s, c)); break;
                case SQLITE_FLOAT: sink += sqlite3_column_double(s, c); break;
                case SQLITE_TEXT: {
                    const auto *text = reinterpret_cast<const char16_t *>(sqlite3_column_text16(s, c));
                    const int bytes = sqlite3_column_bytes16(s, c);
                    sink += QString::fromUtf16(text, bytes / 2).size();
                    break;
                }
                default: break;
                }
            }
        }
        return rows;
    }

    sqlite3 *handle() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
    std::map<std::string, sqlite3_stmt *> m_statements;
};

// The tables of one company in the main edition, with the order each is
// read in.
inline const char *const kCompanyTables[][2] = {
    {"Company", ""},
    {"Notes", ""},
    {"Options", ""},
    {"JudgmentGraph", ""},
    {"JudgmentAnalysis", ""},
    {"JudgmentPrefProc", ""},
    {"JudgmentCheckList", ""},
    {"JudgmentStockReport", ""},
    {"Yearly", " ORDER BY YearlyID"},
    {"Monthly", " ORDER BY Month"},
    {"Quarterly", " ORDER BY Quarter"},
    {"JudgmentFYN", " ORDER BY Year"},
    {"JudgmentDOLM", " ORDER BY GraphType"},
};

// One company read raw: one read transaction, every row of the company in
// each of its tables, each column by its storage type, and the industry's
// name. Returns the rows read.
inline int readCompanyRaw(RawConnection &raw, qint32 id, double &sink)
{
    raw.exec("BEGIN");
    int rows = 0;
    for (const auto &table : kCompanyTables) {
        sqlite3_stmt *s = raw.statement(std::string("SELECT * FROM ") + table[0] + " WHERE CompanyID=?" + table[1]);
        sqlite3_bind_int(s, 1, id);
        rows += raw.readAll(s, sink);
    }
    sqlite3_stmt *s = raw.statement("SELECT Industry FROM Industry WHERE IndustryID=?");
    sqlite3_bind_int(s, 1, 1);
    rows += raw.readAll(s, sink);
    raw.exec("COMMIT");
    return rows;
}

// Companies for the list: name, symbol, industry, date last studied.
inline void fillCompanies(ZRDDB &sql, int companies)
{
    ZRDDBTransaction transaction(sql);
    for (int i = 0; i < companies; ++i)
        sql.blnExecute(QStringLiteral("INSERT INTO Company (strName, strSymbol, ExchangeID, IndustryID, datLastStudied) "
                                      "VALUES (?, ?, 1, 1, ?)"),
                       {QStringLiteral("Company %1 Holdings").arg((i * 7919) % companies, 6, 10, QLatin1Char('0')),
                        QStringLiteral("S%1").arg(i),
                        QStringLiteral("2024-%1-%2 00:00:00")
                            .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                            .arg(1 + i % 28, 2, 10, QLatin1Char('0'))});
    transaction.commit();
}

// The query of the open and save windows' company list.
inline ZRDListQuery companyListQuery()
{
    ZRDListQuery query;
    query.table = ZRDListTable::Company;
    query.joins = ZRDJoinIndustry;
    query.columns = {QStringLiteral("C.strName"), QStringLiteral("C.strSymbol"), QStringLiteral("I.Industry"),
                     QStringLiteral("C.datLastStudied"), QStringLiteral("C.CompanyID")};
    query.captions = {QStringLiteral("Company"), QStringLiteral("Symbol"), QString(), QStringLiteral("Updated"),
                      QString()};
    query.conditions = {ZRDListCondition{QStringLiteral("C.CompanyID"), ZRDListOp::Greater, 0}};
    query.orderBy = {ZRDListOrder{QStringLiteral("C.strName"), false}};
    return query;
}

// The same select read the plainest way, each column by its storage type
// into a QString or a number; the rows read.
inline int readCompanyListRaw(RawConnection &raw, double &sink)
{
    sqlite3_stmt *s = raw.statement("SELECT C.strName, C.strSymbol, I.Industry, C.datLastStudied, C.CompanyID "
                                    "FROM Company AS C LEFT JOIN Industry AS I ON I.IndustryID = C.IndustryID "
                                    "WHERE C.CompanyID > ? ORDER BY C.strName ASC");
    sqlite3_bind_int(s, 1, 0);
    return raw.readAll(s, sink);
}

} // namespace benchcompany
