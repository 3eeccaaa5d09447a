// Reading rows through the database class: the statement API (plain values
// per cell) and blnExecute (a QVariant per cell), each against a raw SQLite
// read of the same rows in the same run. The raw read does the same work as
// the statement API: it steps the rows and makes a QString of each text.
//
// Counters: ns_per_row of each read, and ratio = the class's time over the
// raw read's (1.0 would be no cost at all).

#include "ZRDDB.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>

namespace {

constexpr int kRows = 10000;
const char *const kSelect = "SELECT ItemID, Price, Name FROM Item ORDER BY ItemID";

// A database of kRows rows, opened by ZRDDB and by a raw connection.
struct Rows
{
    Rows()
    {
        path = dir.filePath(QStringLiteral("bench.db"));
        db.blnOpenDatabase(path, ZRDDB::OpenMode::CreateIfMissing);
        db.blnExecute(QStringLiteral("CREATE TABLE Item (ItemID INTEGER PRIMARY KEY, Price REAL, Name TEXT)"));
        ZRDDBTransaction transaction(db);
        ZRDStatement *insert = db.prepared("INSERT INTO Item (Price, Name) VALUES (?, ?)");
        for (int i = 0; i < kRows; ++i) {
            insert = db.prepared("INSERT INTO Item (Price, Name) VALUES (?, ?)");
            insert->bindDouble(1, 10.0 + i * 0.25);
            insert->bindText(2, QStringLiteral("Company number %1 of the list").arg(i));
            insert->exec();
        }
        transaction.commit();
        sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_prepare_v3(raw, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &rawSelect, nullptr);
    }
    ~Rows()
    {
        sqlite3_finalize(rawSelect);
        sqlite3_close(raw);
    }

    // Each read returns a checksum of what it read, so nothing is skipped.
    qint64 readStatement()
    {
        ZRDStatement *select = db.prepared(kSelect);
        qint64 sum = 0;
        while (select->next()) {
            sum += select->toInt(0) + qint64(select->toDouble(1));
            sum += select->toText(2).size();
        }
        return sum;
    }
    qint64 readVariants()
    {
        QStringList fields;
        ZRDDBData data;
        db.blnExecute(QString::fromLatin1(kSelect), {}, fields, data);
        qint64 sum = 0;
        for (int r = 0; r < db.lngRowCount(); ++r) {
            sum += data[0][r].toLongLong() + qint64(data[1][r].toDouble());
            sum += data[2][r].toString().size();
        }
        return sum;
    }
    qint64 readRaw()
    {
        qint64 sum = 0;
        while (sqlite3_step(rawSelect) == SQLITE_ROW) {
            sum += sqlite3_column_int64(rawSelect, 0) + qint64(sqlite3_column_double(rawSelect, 1));
            const char *text = reinterpret_cast<const char *>(sqlite3_column_text(rawSelect, 2));
            sum += QString::fromUtf8(text, sqlite3_column_bytes(rawSelect, 2)).size();
        }
        sqlite3_reset(rawSelect);
        return sum;
    }

    QTemporaryDir dir;
    QString path;
    ZRDDB db;
    sqlite3 *raw = nullptr;
    sqlite3_stmt *rawSelect = nullptr;
};

// Times read and the raw read alternately, so that both see the same
// machine state; reports both and their ratio.
template<class Read>
void pairedWithRaw(benchmark::State &state, Read read)
{
    Rows rows;
    if (rows.readRaw() != (rows.*read)()) {
        state.SkipWithError("the two reads disagree");
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration own{}, raw{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize((rows.*read)());
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(rows.readRaw());
        own += t1 - t0;
        raw += Clock::now() - t1;
    }
    const double n = double(state.iterations()) * kRows;
    state.counters["ns_per_row"] = std::chrono::duration<double, std::nano>(own).count() / n;
    state.counters["raw_ns_per_row"] = std::chrono::duration<double, std::nano>(raw).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(own).count() / std::chrono::duration<double>(raw).count();
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_StatementReadVsRaw(benchmark::State &state)
{
    pairedWithRaw(state, &Rows::readStatement);
}
BENCHMARK(BM_StatementReadVsRaw)->Unit(benchmark::kMillisecond);

void BM_BlnExecuteReadVsRaw(benchmark::State &state)
{
    pairedWithRaw(state, &Rows::readVariants);
}
BENCHMARK(BM_BlnExecuteReadVsRaw)->Unit(benchmark::kMillisecond);

} // namespace
