// The price update of a whole library: a 10,000-line price file read into
// the grid rows of 10,000 stored companies and every row written to the
// database (the window's reading and its Start Update, without the window).
// The raw baseline does the same physical work in the same run: it reads
// and splits the file, finds each symbol's company in a hash, and runs the
// same three statements per company (read the old price, write the new
// figures, write the month's closing price) in one transaction, straight
// through SQLite's C API.
//
// Target: the measured run under 300 ms; the ratio printed at the end.

#include "BenchPairs.h"

#include "PriceApply.h"
#include "PriceFile.h"
#include "PriceGrid.h"
#include "ZRDDB.h"
#include "zrdLoader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

constexpr int kCompanies = 10000;

struct Library
{
    Library()
    {
        loader.Access_blnOpenDatabase(dir.filePath(QStringLiteral("bench.db")), ZRDDB::OpenMode::CreateIfMissing);
        ZRDDB &db = loader.database();
        {
            ZRDDBTransaction transaction(db);
            for (int i = 0; i < kCompanies; ++i) {
                db.blnExecute(QStringLiteral("INSERT INTO Company (strName, strSymbol, sngCurPrice, datDataUpdated, "
                                             "sngHighPrice52W, sngLowPrice52W, sngCurPE) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                              {QStringLiteral("Company number %1").arg(i), symbol(i), 20.0 + i % 50,
                               ZRDDB::dateValue(QDateTime(QDate(2026, 11, 1), QTime(0, 0))), 80.0, 10.0, 15.0});
            }
            transaction.commit();
        }
        QByteArray text;
        for (int i = 0; i < kCompanies; ++i)
            text += symbol(i).toLatin1() + ',' + QByteArray::number(25.5 + i % 40) + ",12/16/2026\r\n";
        path = dir.filePath(QStringLiteral("prices.csv"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text);
        file.close();

        PriceGrid::loadRows(loader, nullptr, texts, rows);
        for (const UpdateGridRow &row : std::as_const(rows))
            ids.insert(row.cells[PriceGrid::colSymbol], row.cells[PriceGrid::colCompanyID].toInt());

        sqlite3_open_v2(QFile::encodeName(dir.filePath(QStringLiteral("bench.db"))).constData(), &raw,
                        SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(raw, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        sqlite3_prepare_v3(raw,
                           "SELECT CompanyID, sngCurPrice, sngHighPrice52W, sngLowPrice52W, datLastFY, datDataUpdated, "
                           "sngCurPE, datLatestMData FROM Company WHERE CompanyID = ?",
                           -1, SQLITE_PREPARE_PERSISTENT, &select, nullptr);
        sqlite3_prepare_v3(raw,
                           "UPDATE Company SET sngCurPrice = ?, sngHighPrice52W = ?, sngLowPrice52W = ?, "
                           "datDataUpdated = ?, sngCurPE = ? WHERE CompanyID = ?",
                           -1, SQLITE_PREPARE_PERSISTENT, &update, nullptr);
        sqlite3_prepare_v3(raw, "UPDATE Monthly SET ClosingPrice = ? WHERE CompanyID = ? AND Month = ?", -1,
                           SQLITE_PREPARE_PERSISTENT, &monthly, nullptr);
    }
    ~Library()
    {
        sqlite3_finalize(select);
        sqlite3_finalize(update);
        sqlite3_finalize(monthly);
        sqlite3_close(raw);
    }
    static QString symbol(int i) { return QStringLiteral("S%1").arg(i, 5, 10, QLatin1Char('0')); }

    // The program's way: read the file into the rows, write the ticked rows.
    int run()
    {
        QVector<UpdateGridRow> grid = rows;
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const PriceFile::Lines lines = PriceFile::splitLines(file.readAll());
        PriceFile::applyLines(lines, PriceFile::parseFieldOrder(QStringLiteral("1|2|3")), grid, nullptr, false, texts);
        QStringList rowLines;
        const PriceApply::RunResult result =
            PriceApply::ApplyPriceUpdates(grid, loader, nullptr, QDateTime(QDate(2026, 12, 17), QTime(9, 0)), rowLines);
        return result.updated;
    }

    // The same work with nothing in between.
    int runRaw()
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QString text = QString::fromLatin1(file.readAll());
        int updated = 0;
        sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
        for (const QStringView line : QStringView(text).split(u'\n')) {
            const QList<QStringView> fields = line.trimmed().split(u',');
            if (fields.size() < 3)
                continue;
            const int id = ids.value(fields[0].toString().toUpper(), 0);
            const double price = fields[1].toDouble();
            if (id <= 0 || price <= 0)
                continue;
            sqlite3_bind_int(select, 1, id);
            double old = 0, pe = 0;
            if (sqlite3_step(select) == SQLITE_ROW) {
                old = sqlite3_column_double(select, 1);
                pe = sqlite3_column_double(select, 6);
            }
            sqlite3_reset(select);
            sqlite3_bind_double(update, 1, price);
            sqlite3_bind_double(update, 2, price > 80 ? price : 80);
            sqlite3_bind_double(update, 3, price < 10 ? price : 10);
            sqlite3_bind_text(update, 4, "2026-12-16 00:00:00", -1, SQLITE_STATIC);
            sqlite3_bind_double(update, 5, old == 0 ? 0 : pe * price / old);
            sqlite3_bind_int(update, 6, id);
            updated += sqlite3_step(update) == SQLITE_DONE ? 1 : 0;
            sqlite3_reset(update);
            sqlite3_bind_double(monthly, 1, price);
            sqlite3_bind_int(monthly, 2, id);
            sqlite3_bind_int(monthly, 3, 0);
            sqlite3_step(monthly);
            sqlite3_reset(monthly);
        }
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        return updated;
    }

    QTemporaryDir dir;
    zrdLoader loader;
    QString path;
    PriceGrid::AlertTexts texts;
    QVector<UpdateGridRow> rows;
    QHash<QString, int> ids;
    sqlite3 *raw = nullptr;
    sqlite3_stmt *select = nullptr;
    sqlite3_stmt *update = nullptr;
    sqlite3_stmt *monthly = nullptr;
};

Library &library()
{
    static Library lib;
    return lib;
}

void BM_PriceFileRun(benchmark::State &state)
{
    Library &lib = library();
    for (auto _ : state) {
        if (lib.run() != kCompanies)
            state.SkipWithError("not every company was updated");
    }
    state.SetItemsProcessed(state.iterations() * kCompanies);
}
BENCHMARK(BM_PriceFileRun)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PriceFileRunRaw(benchmark::State &state)
{
    Library &lib = library();
    for (auto _ : state) {
        if (lib.runRaw() != kCompanies)
            state.SkipWithError("not every company was updated");
    }
    state.SetItemsProcessed(state.iterations() * kCompanies);
}
BENCHMARK(BM_PriceFileRunRaw)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // As the program does at start: the system zone named once, so that
    // local dates are not re-read from the zone file at every conversion.
    if (qEnvironmentVariableIsEmpty("TZ") && QFile::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
    QCoreApplication app(argc, argv);
    return benchpairs::run(argc, argv,
                           {{"price file of 10,000 lines, read and stored", "BM_PriceFileRun/real_time",
                             "BM_PriceFileRunRaw/real_time", 4.0}});
}
