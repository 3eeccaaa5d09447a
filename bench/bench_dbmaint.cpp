// Timings of database maintenance: the 3.00 upgrade chain on a 2.00 file of
// 5,000 companies, and the migration of 1,000 companies of the older
// product. Each is paired with a raw baseline that writes the same rows
// through the same connection class, so the ratio shows the chain's own
// cost.

#include "DatabaseFiles.h"
#include "DatabaseMaintenance.h"
#include "OlderProductFixture.h"
#include "OlderSchemaFixture.h"
#include "zrdSchema.h"
#include "zrdSchemaUpgrade.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// The benchmark names spell out 5000 and 1000 as text, so a change to either constant needs the
// matching names changed too.
constexpr int kUpgradeCompanies = 5000;
constexpr int kMigratedCompanies = 1000;

// A 2.00 file with its companies, each with 10 yearly, 36 quarterly and 72
// monthly rows, made once.
struct Older200
{
    // Each company brings 1 + 10 + 36 + 72 = 119 rows, so the file ends up with 595,000.
    Older200()
    {
        path = dir.filePath(QStringLiteral("v200.db"));
        olderschema::build(path, olderschema::Layout::V200);
        ZRDDB db;
        db.blnOpenDatabase(path);
        // Declared after db, so it is destroyed first, while the connection it refers to still
        // exists.
        ZRDDBTransaction t(db);
        for (int c = 1; c <= kUpgradeCompanies; ++c) {
            db.blnExecute(QStringLiteral("INSERT INTO Company (CompanyID, strName) VALUES (?, ?)"),
                          {c, QStringLiteral("Company %1").arg(c)});
            for (int y = 0; y < 10; ++y)
                db.blnExecute(QStringLiteral("INSERT INTO Yearly (CompanyID, Year, Sales) VALUES (?, ?, ?)"),
                              {c, 2020 - y, 100.0 + y});
            // Integer division puts four quarters in each year: q 0 to 3 give 2020, and q 35 gives
            // 2020 - 8 = 2012.
            for (int q = 0; q < 36; ++q)
                db.blnExecute(QStringLiteral("INSERT INTO Quarterly (CompanyID, Quarter, Year, EPS) VALUES (?, ?, ?, ?)"),
                              {c, q, 2020 - q / 4, 1.5});
            for (int m = 0; m < 72; ++m)
                db.blnExecute(QStringLiteral("INSERT INTO Monthly (CompanyID, Month, ClosingPrice) VALUES (?, ?, ?)"),
                              {c, m, 40.0});
        }
        t.commit();
    }
    QTemporaryDir dir;
    QString path;
};

Older200 &older200()
{
    // Built by the first benchmark that calls this, ahead of its timed loop, then shared; a run
    // that filters out both upgrade benchmarks never builds it.
    static Older200 fixture;
    return fixture;
}

void BM_UpgradeTo300_5000Companies(benchmark::State &state)
{
    Older200 &f = older200();
    const QString work = f.dir.filePath(QStringLiteral("work.db"));
    for (auto _ : state) {
        state.PauseTiming();
        // The upgrade changes the file it runs on, so every pass starts from a new copy of the
        // untouched 2.00 file, made with the clock stopped.
        dbfiles::copyDatabase(f.path, work, nullptr);
        state.ResumeTiming();
        // Local to the pass, so opening the connection and destroying it both count in the
        // measured time.
        ZRDDB db;
        db.blnOpenDatabase(work);
        ZRDSchemaUpgrade upgrade(db);
        const bool ok = upgrade.upgradeTo300().ok;
        if (!ok)
            state.SkipWithError("upgrade failed");
    }
}

// The same physical work by hand: every table of the file written once
// more, in one transaction.
void BM_RewriteAllTables_5000Companies(benchmark::State &state)
{
    Older200 &f = older200();
    const QString work = f.dir.filePath(QStringLiteral("raw.db"));
    for (auto _ : state) {
        state.PauseTiming();
        dbfiles::copyDatabase(f.path, work, nullptr);
        state.ResumeTiming();
        ZRDDB db;
        db.blnOpenDatabase(work);
        ZRDDBTransaction t(db);
        // The table list is fetched once, before the first copy exists. arg() fills both places in
        // the statement: Yearly gives CREATE TABLE copy_Yearly AS SELECT * FROM Yearly.
        for (const QString &table : db.tableNames())
            db.blnExecute(QStringLiteral("CREATE TABLE copy_%1 AS SELECT * FROM %1").arg(table));
        t.commit();
    }
}

struct OlderProduct
{
    OlderProduct()
    {
        source = dir.filePath(QStringLiteral("old.mdb"));
        olderproduct::build(source, true, kMigratedCompanies - 2);
        live = dir.filePath(QStringLiteral("Tessel.db"));
        db.blnOpenDatabase(live, ZRDDB::OpenMode::CreateIfMissing);
        zrdSchema::createSchema(db);
    }
    // Members are destroyed in reverse order, so db goes first and the folder is removed last,
    // when the fixture no longer has a connection into it.
    QTemporaryDir dir;
    QString source, live;
    ZRDDB db;
};

OlderProduct &olderProduct()
{
    static OlderProduct fixture;
    return fixture;
}

void BM_Migrate_1000Companies(benchmark::State &state)
{
    OlderProduct &f = olderProduct();
    for (auto _ : state) {
        // f.db stays open across all passes and is handed over together with the path of its file.
        const RestorePreparation p = prepareRestore(f.source, f.live, &f.db);
        if (p.verdict != RestorePreparation::Verdict::Ready)
            state.SkipWithError("migration failed");
        state.PauseTiming();
        // Each pass leaves a work file behind; it is deleted off the clock so that files don't
        // pile up between passes.
        dbfiles::removeDatabase(p.workFile);
        state.ResumeTiming();
    }
}

// The same rows written by hand: per company one company row, 10 yearly,
// 36 quarterly, 72 monthly and 7 judgment rows, in one transaction of a
// fresh copy.
void BM_InsertSameRows_1000Companies(benchmark::State &state)
{
    OlderProduct &f = olderProduct();
    const QString work = f.dir.filePath(QStringLiteral("raw.db"));
    for (auto _ : state) {
        // The live file has the schema but gets no companies here, because the inserts go to the
        // copy. Unlike the copies in the upgrade pair, this one is timed.
        DatabaseBackup::backUp(&f.db, f.live, work);
        ZRDDB db;
        db.blnOpenDatabase(work);
        ZRDDBTransaction t(db);
        for (int c = 1; c <= kMigratedCompanies; ++c) {
            db.blnExecute(QStringLiteral("INSERT INTO Company (strName) VALUES (?)"), {QStringLiteral("x")});
            // Must be read straight after the company insert, since the inserts below would
            // replace it; the child rows use it as their CompanyID.
            const qint64 id = db.lastInsertId();
            for (int y = 0; y < 10; ++y)
                db.blnExecute(QStringLiteral("INSERT INTO Yearly (CompanyID, Year, Sales) VALUES (?, ?, ?)"), {id, y, 1.0});
            for (int q = 0; q < 36; ++q)
                db.blnExecute(QStringLiteral("INSERT INTO Quarterly (CompanyID, Quarter, Year) VALUES (?, ?, ?)"),
                              {id, q, 2000});
            for (int m = 0; m < 72; ++m)
                db.blnExecute(QStringLiteral("INSERT INTO Monthly (CompanyID, Month, ClosingPrice) VALUES (?, ?, ?)"),
                              {id, m, 1.0});
            db.blnExecute(QStringLiteral("INSERT INTO JudgmentGraph (CompanyID) VALUES (?)"), {id});
            db.blnExecute(QStringLiteral("INSERT INTO JudgmentAnalysis (CompanyID) VALUES (?)"), {id});
            // These 5 rows and the two above make the 7 judgment rows, bringing a company to 126
            // rows and a pass to 126,000.
            for (int k = 0; k < 5; ++k)
                db.blnExecute(QStringLiteral("INSERT INTO JudgmentFYN (CompanyID, Year) VALUES (?, ?)"), {id, k});
        }
        t.commit();
        // Closed by hand after the commit, because db would otherwise stay open until the end of
        // the pass, past the removal of its file.
        db.close();
        state.PauseTiming();
        dbfiles::removeDatabase(work);
        state.ResumeTiming();
    }
}

} // namespace

// A fixed count of three passes replaces the library's own search for a suitable number, which
// keeps these long runs short.
BENCHMARK(BM_UpgradeTo300_5000Companies)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RewriteAllTables_5000Companies)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Migrate_1000Companies)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_InsertSameRows_1000Companies)->Unit(benchmark::kMillisecond)->Iterations(3);
