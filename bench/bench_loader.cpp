// Timings of the company database: saving and loading one full company
// study (every array filled, every judgement record present), and listing
// stored companies as the open dialog lists them. Each is paired with a raw
// baseline that does the same physical work through the SQLite C API on the
// same file (the same rows, columns and durability), and the ratios are
// printed after the runs.

#include "BenchPairs.h"
#include "ZRDCompany.h"
#include "zrdLoader.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The program names the system time zone when it starts (without TZ the C
// library re-reads the zone file for every local date it converts); the
// timings are taken under the same condition.
const bool g_zoneNamed = [] {
    if (qEnvironmentVariableIsEmpty("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
    return true;
}();

// A finished study: ten years, thirty-six quarters, seventy-two months, and
// answers on every judgement form.
ZRDCompanyPtr fullStudy()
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
const char *const kCompanyTables[][2] = {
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

void BM_SaveNewCompany(benchmark::State &state)
{
    Database db;
    const ZRDCompanyPtr company = fullStudy();
    for (auto _ : state) {
        company->lngCompanyID = 0;
        if (!db.loader.Access_Update(*company))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveNewCompany)->Unit(benchmark::kMillisecond);

void BM_SaveStoredCompany(benchmark::State &state)
{
    Database db;
    const ZRDCompanyPtr company = fullStudy();
    db.loader.Access_Update(*company);
    for (auto _ : state) {
        if (!db.loader.Access_Update(*company))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveStoredCompany)->Unit(benchmark::kMillisecond);

// The same rows written the plainest way: one transaction of prepared
// UPDATEs with bound values, every column of each row the save writes, each
// history row by company and position.
void BM_SaveStoredCompanyRaw(benchmark::State &state)
{
    Database db;
    const ZRDCompanyPtr company = fullStudy();
    db.loader.Access_Update(*company);
    const qint32 id = company->lngCompanyID;
    RawConnection raw(db.path(), db.loader.database());

    // Columns of each single-row table, as the file has them (all but the
    // key and the company reference).
    struct Table
    {
        std::string name;
        std::vector<std::string> columns;
    };
    std::vector<Table> tables;
    for (const char *name : {"Company", "Notes", "Options", "JudgmentGraph", "JudgmentAnalysis", "JudgmentPrefProc",
                             "JudgmentCheckList", "JudgmentStockReport"}) {
        Table t{name, {}};
        for (const QString &c : db.loader.database().columnNames(QString::fromLatin1(name))) {
            if (c != QLatin1String("CompanyID"))
                t.columns.push_back(c.toStdString());
        }
        tables.push_back(t);
    }
    auto update = [](const Table &t) {
        std::string sql = "UPDATE " + t.name + " SET ";
        for (size_t i = 0; i < t.columns.size(); ++i)
            sql += (i ? "," : "") + t.columns[i] + "=?";
        return sql + " WHERE CompanyID=?";
    };
    const QByteArray text = QByteArrayLiteral("A text of an answer");
    for (auto _ : state) {
        raw.exec("BEGIN IMMEDIATE");
        for (const Table &t : tables) {
            sqlite3_stmt *s = raw.statement(update(t));
            for (size_t i = 0; i < t.columns.size(); ++i) {
                const char k = t.columns[i][0];
                if (k == 's' && t.columns[i][1] == 't') // strXxx
                    sqlite3_bind_text(s, int(i) + 1, text.constData(), int(text.size()), SQLITE_STATIC);
                else if (k == 'd')
                    sqlite3_bind_text(s, int(i) + 1, "2024-03-15 00:00:00", 19, SQLITE_STATIC);
                else
                    sqlite3_bind_double(s, int(i) + 1, 1.25 + double(i));
            }
            sqlite3_bind_int(s, int(t.columns.size()) + 1, id);
            sqlite3_step(s);
        }
        struct Rows
        {
            const char *sql;
            int count;
            int values;
        };
        const Rows history[] = {
            {"UPDATE Yearly SET Year=?,HighPrice=?,LowPrice=?,Sales=?,TaxRate=?,PretaxIncome=?,NetIncome=?,"
             "BookValue=?,EPS=?,DPS=?,LongTermDebt=?,CSO=?,CashFlow=?,CommonEquity=? "
             "WHERE YearlyID=(SELECT YearlyID FROM Yearly WHERE CompanyID=?1000 ORDER BY YearlyID LIMIT 1 OFFSET ?1001)",
             10, 14},
            {"UPDATE Quarterly SET Year=?,EPS=?,Sales=?,PretaxIncome=?,NetIncome=?,DPS=?,CSO=?,TaxRate=?,"
             "Depreciation=?,ExDividend=? WHERE CompanyID=?1000 AND Quarter=?1001",
             36, 10},
            {"UPDATE Monthly SET ClosingPrice=? WHERE CompanyID=?1000 AND Month=?1001", 72, 1},
            {"UPDATE JudgmentFYN SET HiPE=?,LowPE=?,BuyBelow=?,SellAbove=? WHERE CompanyID=?1000 AND Year=?1001", 5,
             4},
            {"UPDATE JudgmentDOLM SET GraphType=?,ScaleFactorNegative=?,ScaleFactorPositive=? "
             "WHERE JudgmentDOLMID=(SELECT JudgmentDOLMID FROM JudgmentDOLM WHERE CompanyID=?1000 "
             "ORDER BY GraphType, JudgmentDOLMID LIMIT 1 OFFSET ?1001)",
             4, 3},
        };
        for (const Rows &h : history) {
            for (int row = 0; row < h.count; ++row) {
                sqlite3_stmt *s = raw.statement(h.sql);
                for (int v = 1; v <= h.values; ++v) {
                    if (v == 10 && h.values == 10)
                        sqlite3_bind_text(s, v, "2024-03-01 00:00:00", 19, SQLITE_STATIC);
                    else if (v == 1 && h.values == 3) // the review graph's type
                        sqlite3_bind_int(s, v, row + 1);
                    else
                        sqlite3_bind_double(s, v, 10.0 + row + v * 0.25);
                }
                sqlite3_bind_int(s, 1000, id);
                sqlite3_bind_int(s, 1001, row);
                sqlite3_step(s);
            }
        }
        if (sqlite3_exec(raw.handle(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("raw save failed");
    }
}
BENCHMARK(BM_SaveStoredCompanyRaw)->Unit(benchmark::kMillisecond);

void BM_LoadCompany(benchmark::State &state)
{
    Database db;
    const ZRDCompanyPtr company = fullStudy();
    db.loader.Access_Update(*company);
    for (auto _ : state) {
        ZRDCompany loaded;
        if (!db.loader.Access_Get(company->lngCompanyID, {}, {}, loaded))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(loaded.vntMPrice.data());
    }
}
BENCHMARK(BM_LoadCompany)->Unit(benchmark::kMillisecond);

// The same rows read the plainest way: one read transaction, every row of
// the company in each of its tables (about 136), each column read by its
// storage type, and the industry's name.
void BM_LoadCompanyRaw(benchmark::State &state)
{
    Database db;
    const ZRDCompanyPtr company = fullStudy();
    db.loader.Access_Update(*company);
    const qint32 id = company->lngCompanyID;
    RawConnection raw(db.path(), db.loader.database());
    double sink = 0;
    int rows = 0;
    for (auto _ : state) {
        raw.exec("BEGIN");
        rows = 0;
        for (const auto &table : kCompanyTables) {
            sqlite3_stmt *s = raw.statement(std::string("SELECT * FROM ") + table[0] + " WHERE CompanyID=?"
                                            + table[1]);
            sqlite3_bind_int(s, 1, id);
            rows += raw.readAll(s, sink);
        }
        sqlite3_stmt *s = raw.statement("SELECT Industry FROM Industry WHERE IndustryID=?");
        sqlite3_bind_int(s, 1, 1);
        rows += raw.readAll(s, sink);
        raw.exec("COMMIT");
    }
    benchmark::DoNotOptimize(sink);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_LoadCompanyRaw)->Unit(benchmark::kMillisecond);

// Companies for the list: name, symbol, industry, date last studied.
void fillCompanies(ZRDDB &sql, int companies)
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

// The query of the open and save dialogs.
ZRDListQuery companyListQuery()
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

void BM_ListCompanies(benchmark::State &state)
{
    Database db;
    const int companies = int(state.range(0));
    fillCompanies(db.loader.database(), companies);
    const ZRDListQuery query = companyListQuery();
    for (auto _ : state) {
        ZRDListResult list;
        if (!db.loader.Access_GetCompanies(query, list) || list.rowCount() != companies)
            state.SkipWithError("listing failed");
        benchmark::DoNotOptimize(list.columns.data());
    }
    state.SetComplexityN(companies);
    state.SetItemsProcessed(state.iterations() * companies);
}
BENCHMARK(BM_ListCompanies)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The same select read the plainest way, each column by its storage type
// into a QString or a number.
void BM_ListCompaniesRaw(benchmark::State &state)
{
    Database db;
    const int companies = int(state.range(0));
    fillCompanies(db.loader.database(), companies);
    RawConnection raw(db.path(), db.loader.database());
    double sink = 0;
    for (auto _ : state) {
        sqlite3_stmt *s = raw.statement("SELECT C.strName, C.strSymbol, I.Industry, C.datLastStudied, C.CompanyID "
                                        "FROM Company AS C LEFT JOIN Industry AS I ON I.IndustryID = C.IndustryID "
                                        "WHERE C.CompanyID > ? ORDER BY C.strName ASC");
        sqlite3_bind_int(s, 1, 0);
        if (raw.readAll(s, sink) != companies)
            state.SkipWithError("raw listing failed");
    }
    benchmark::DoNotOptimize(sink);
    state.SetComplexityN(companies);
    state.SetItemsProcessed(state.iterations() * companies);
}
BENCHMARK(BM_ListCompaniesRaw)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

int main(int argc, char **argv)
{
    return benchpairs::run(argc, argv,
                           {
                               {"company load / raw read", "BM_LoadCompany", "BM_LoadCompanyRaw", 2.0},
                               {"company save / raw transaction", "BM_SaveStoredCompany", "BM_SaveStoredCompanyRaw", 2.0},
                               {"list 1,000 / raw select", "BM_ListCompanies/1000", "BM_ListCompaniesRaw/1000", 3.0},
                               {"list 10,000 / raw select", "BM_ListCompanies/10000", "BM_ListCompaniesRaw/10000", 3.0},
                               {"list 100,000 / raw select", "BM_ListCompanies/100000", "BM_ListCompaniesRaw/100000", 3.0},
                           });
}
