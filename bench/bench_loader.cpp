// Timings of the company database: saving and loading one full company
// study (every array filled, every judgement record present), and listing
// 10,000 stored companies as the open dialog lists them.

#include "ZRDCompany.h"
#include "zrdLoader.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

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
    QTemporaryDir dir;
    zrdLoader loader;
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

// The open dialog's list: name, symbol, exchange and industry of every
// company, ordered by name.
void BM_ListCompanies(benchmark::State &state)
{
    Database db;
    ZRDDB &sql = db.loader.database();
    const int companies = int(state.range(0));
    {
        // Company rows alone: the list reads nothing else.
        ZRDDBTransaction transaction(sql);
        for (int i = 0; i < companies; ++i)
            sql.blnExecute(QStringLiteral("INSERT INTO Company (strName, strSymbol, ExchangeID, IndustryID) "
                                          "VALUES (?, ?, 1, 1)"),
                           {QStringLiteral("Company %1").arg((i * 7919) % companies), QStringLiteral("S%1").arg(i)});
        transaction.commit();
    }
    ZRDListQuery query;
    query.table = ZRDListTable::Company;
    query.joins = ZRDJoinExchange | ZRDJoinIndustry;
    query.columns = {QStringLiteral("C.CompanyID"), QStringLiteral("C.strName"), QStringLiteral("C.strSymbol"),
                     QStringLiteral("E.Exchange"), QStringLiteral("I.Industry")};
    query.orderBy = {ZRDListOrder{QStringLiteral("C.strName"), false}};
    for (auto _ : state) {
        ZRDDBData data;
        QStringList fields;
        if (!db.loader.Access_GetCompanies(query, data, fields) || data.isEmpty() || data[0].size() != companies)
            state.SkipWithError("listing failed");
        benchmark::DoNotOptimize(data.data());
    }
    state.SetItemsProcessed(state.iterations() * companies);
}
BENCHMARK(BM_ListCompanies)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
