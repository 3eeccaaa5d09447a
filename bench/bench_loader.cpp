// Timings of the company database: saving and loading one full company
// study (every array filled, every judgement record present), and listing
// stored companies as the open dialog lists them. Each is paired with a raw
// baseline that does the same physical work through the SQLite C API on the
// same file (the same rows, columns and durability), and the ratios are
// printed after the runs.

#include "BenchCompany.h"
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

using namespace benchcompany;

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
// UPDATEs with bound values, every column of each row the save writes; a
// history row by company and position, or, in the tables that address rows
// by their place in key order, by the key read first.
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
        bool failed = false;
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
            if (sqlite3_step(s) != SQLITE_DONE || sqlite3_changes(raw.handle()) != 1)
                failed = true;
        }
        // Rows addressed by their place in key order: the keys are read
        // once, then each row is updated by its key. Rows with a position
        // column are updated by company and position. The row's address
        // follows its values (no parameter numbered far beyond them: a
        // statement clears every slot up to its highest number on each
        // reset).
        struct Rows
        {
            const char *keys; // nullptr: addressed by position
            const char *sql;
            int count;
            int values;
        };
        const Rows history[] = {
            {"SELECT YearlyID FROM Yearly WHERE CompanyID=? ORDER BY YearlyID",
             "UPDATE Yearly SET Year=?,HighPrice=?,LowPrice=?,Sales=?,TaxRate=?,PretaxIncome=?,NetIncome=?,"
             "BookValue=?,EPS=?,DPS=?,LongTermDebt=?,CSO=?,CashFlow=?,CommonEquity=? WHERE YearlyID=?",
             10, 14},
            {nullptr,
             "UPDATE Quarterly SET Year=?,EPS=?,Sales=?,PretaxIncome=?,NetIncome=?,DPS=?,CSO=?,TaxRate=?,"
             "Depreciation=?,ExDividend=? WHERE CompanyID=? AND Quarter=?",
             36, 10},
            {nullptr, "UPDATE Monthly SET ClosingPrice=? WHERE CompanyID=? AND Month=?", 72, 1},
            {nullptr, "UPDATE JudgmentFYN SET HiPE=?,LowPE=?,BuyBelow=?,SellAbove=? WHERE CompanyID=? AND Year=?",
             5, 4},
            {"SELECT JudgmentDOLMID FROM JudgmentDOLM WHERE CompanyID=? ORDER BY GraphType, JudgmentDOLMID",
             "UPDATE JudgmentDOLM SET GraphType=?,ScaleFactorNegative=?,ScaleFactorPositive=? "
             "WHERE JudgmentDOLMID=?",
             4, 3},
        };
        for (const Rows &h : history) {
            std::vector<sqlite3_int64> keys;
            if (h.keys) {
                sqlite3_stmt *k = raw.statement(h.keys);
                sqlite3_bind_int(k, 1, id);
                while (sqlite3_step(k) == SQLITE_ROW)
                    keys.push_back(sqlite3_column_int64(k, 0));
                if (int(keys.size()) < h.count) {
                    state.SkipWithError("raw save found too few rows");
                    break;
                }
            }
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
                if (h.keys) {
                    sqlite3_bind_int64(s, h.values + 1, keys[row]);
                } else {
                    sqlite3_bind_int(s, h.values + 1, id);
                    sqlite3_bind_int(s, h.values + 2, row);
                }
                if (sqlite3_step(s) != SQLITE_DONE || sqlite3_changes(raw.handle()) != 1)
                    failed = true;
            }
        }
        // Every statement must have written its row, or the baseline did
        // less than the save.
        if (sqlite3_exec(raw.handle(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK || failed) {
            state.SkipWithError("raw save failed");
            break;
        }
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
    for (auto _ : state)
        rows = readCompanyRaw(raw, id, sink);
    benchmark::DoNotOptimize(sink);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_LoadCompanyRaw)->Unit(benchmark::kMillisecond);

void BM_ListCompanies(benchmark::State &state)
{
    Database db;
    const int companies = int(state.range(0));
    fillCompanies(db.loader.database(), companies);
    const ZRDListQuery query = benchcompany::companyListQuery();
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
        if (benchcompany::readCompanyListRaw(raw, sink) != companies)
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
                               {"company load / raw read", "BM_LoadCompany", "BM_LoadCompanyRaw", 1.3},
                               {"company save / raw transaction", "BM_SaveStoredCompany", "BM_SaveStoredCompanyRaw", 1.2},
                               {"list 1,000 / raw select", "BM_ListCompanies/1000", "BM_ListCompaniesRaw/1000", 3.0},
                               {"list 10,000 / raw select", "BM_ListCompanies/10000", "BM_ListCompaniesRaw/10000", 3.0},
                               {"list 100,000 / raw select", "BM_ListCompanies/100000", "BM_ListCompaniesRaw/100000", 3.0},
                           });
}
