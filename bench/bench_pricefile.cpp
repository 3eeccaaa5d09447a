// A long price file read by the price update window: 2,000,000 lines over a
// library of 10,000 companies, each company's prices of 200 days in the
// order of their dates, so that every line fills its company's row (the
// window's own reading, shown, with its progress window moving and its
// Cancel answering, as File > Update > From Price files reads a file).
//
// The raw baseline does the same physical work the plainest way, in the
// same run: the whole file read into one text, cut into lines and fields,
// each line's symbol found among the rows by a hash, its price and its date
// read, and the row given the price and the date as the grid shows them.
//
// Target: the window's reading within a few times the raw read (the ratio
// printed at the end).

#include "BenchDrawing.h"
#include "BenchPairs.h"
#include "Localizer.h"
#include "PricePrompts.h"
#include "UpdateGridTestSupport.h"
#include "ZRDDB.h"
#include "ZRDRegistry.h"
#include "frmPriceUpdate.h"
#include "zrdLoader.h"

#include <QApplication>
#include <QDate>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>

#include <vector>

namespace {

constexpr int kCompanies = 10000;
constexpr int kDays = 200;

// Answers every question at once, as a user reading nothing would.
class SilentPrompts : public PricePrompts
{
public:
    qint32 message(QWidget *, const QString &, qint32) override { return 1; }
    void openDocument(QWidget *, const QString &) override {}
    void beep() override {}
};

QString symbol(int i)
{
    return QStringLiteral("S%1").arg(i, 5, 10, QLatin1Char('0'));
}

struct Library
{
    Library()
    {
        settings = updateTestSettings(dir);
        settings->setPriceUpdateFieldOrder(QStringLiteral("1|2|3"));
        loader.Access_blnOpenDatabase(dir.filePath(QStringLiteral("bench.db")), ZRDDB::OpenMode::CreateIfMissing);
        ZRDDB &db = loader.database();
        {
            ZRDDBTransaction transaction(db);
            for (int i = 0; i < kCompanies; ++i) {
                db.blnExecute(QStringLiteral("INSERT INTO Company (strName, strSymbol, sngCurPrice, datDataUpdated, "
                                             "sngHighPrice52W, sngLowPrice52W, sngCurPE) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                              {QStringLiteral("Company number %1").arg(i), symbol(i), 20.0 + i % 50,
                               ZRDDB::dateValue(QDateTime(QDate(2025, 1, 1), QTime(0, 0))), 80.0, 10.0, 15.0});
            }
            transaction.commit();
        }
        // Day by day, every company's price of the day.
        path = dir.filePath(QStringLiteral("prices.csv"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        QByteArray chunk;
        for (int d = 0; d < kDays; ++d) {
            const QDate day = QDate(2026, 1, 1).addDays(d);
            const QByteArray date =
                QByteArray::number(day.month()) + '/' + QByteArray::number(day.day()) + '/' + QByteArray::number(day.year());
            for (int i = 0; i < kCompanies; ++i) {
                chunk += symbol(i).toLatin1() + ',' + QByteArray::number(25.5 + (i + d) % 40) + ',' + date + "\r\n";
                if (chunk.size() > (1 << 20)) {
                    file.write(chunk);
                    chunk.clear();
                }
            }
        }
        file.write(chunk);
    }

    QTemporaryDir dir;
    std::unique_ptr<ZRDRegistry> settings;
    Localizer localizer;
    zrdLoader loader;
    SilentPrompts prompts;
    QString path;
};

Library &library()
{
    static Library lib;
    return lib;
}

void runUntilIdle()
{
    QCoreApplication::sendPostedEvents();
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

// The window, filled with the library's companies and shown, reads the file.
void BM_PriceFileReadInWindow(benchmark::State &state)
{
    benchApp();
    Library &lib = library();
    frmPriceUpdate window(*lib.settings, lib.localizer, lib.loader, nullptr, &lib.prompts);
    window.prepare(QString());
    window.show();
    runUntilIdle();
    for (auto _ : state) {
        if (!window.ReadPriceFile(lib.path, false))
            state.SkipWithError("no row was filled");
        runUntilIdle();
    }
    state.SetItemsProcessed(state.iterations() * kCompanies * kDays);
}
BENCHMARK(BM_PriceFileReadInWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// One row of the raw side: the cells a line fills.
struct RawRow
{
    QString date;
    QString price;
    qint64 day = 0;
};

void BM_PriceFileReadRaw(benchmark::State &state)
{
    benchApp();
    Library &lib = library();
    QHash<QString, int> rowOf;
    for (int i = 0; i < kCompanies; ++i)
        rowOf.insert(symbol(i), i);
    const QLocale locale;
    for (auto _ : state) {
        std::vector<RawRow> rows(kCompanies);
        QFile file(lib.path);
        file.open(QIODevice::ReadOnly);
        const QString text = QString::fromLatin1(file.readAll());
        int used = 0;
        for (const QStringView line : QStringView(text).split(u'\n')) {
            const QList<QStringView> fields = line.trimmed().split(u',');
            if (fields.size() < 3)
                continue;
            const auto found = rowOf.constFind(fields[0].toString().toUpper());
            if (found == rowOf.constEnd())
                continue;
            bool ok = false;
            const double price = fields[1].toDouble(&ok);
            const QList<QStringView> parts = fields[2].split(u'/');
            if (!ok || parts.size() != 3)
                continue;
            const QDate day(parts[2].toInt(), parts[0].toInt(), parts[1].toInt());
            RawRow &row = rows[size_t(found.value())];
            if (!day.isValid() || day.toJulianDay() < row.day)
                continue;
            row.day = day.toJulianDay();
            row.date = locale.toString(day, QLocale::ShortFormat);
            row.price = QString::number(price, 'f', 2);
            ++used;
        }
        if (used != kCompanies * kDays)
            state.SkipWithError("not every line was used");
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * kCompanies * kDays);
}
BENCHMARK(BM_PriceFileReadRaw)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // As the program does at start: the system zone named once.
    if (qEnvironmentVariableIsEmpty("TZ") && QFile::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
    benchApp();
    return benchpairs::run(argc, argv,
                           {{"price file of 2,000,000 lines read in the window / raw read",
                             "BM_PriceFileReadInWindow/real_time", "BM_PriceFileReadRaw/real_time", 4.0}});
}
