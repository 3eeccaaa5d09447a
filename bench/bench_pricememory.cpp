// The memory a long price file costs: a file of 2,000,000 lines read by the
// price update window over a library of 10,000 companies (the window's own
// reading, as a file handed to the program is read), then the window
// closed. Each run gives the peak resident memory above the start and what
// stays resident after the window is gone, beside the file's size.
//
// The raw baseline does the same physical work the plainest way, in the
// same run: the whole file read into one buffer, cut into lines, each
// line's symbol looked up among the companies' symbols, and the line
// number of every line no company takes kept.
//
// Target: a peak within a few times the file's size, and nearly all of it
// given back once the window closes; the figures are printed at the end.

#include "BenchMemory.h"
#include "Localizer.h"
#include "PricePrompts.h"
#include "UpdateGridTestSupport.h"
#include "ZRDDB.h"
#include "ZRDRegistry.h"
#include "frmPriceUpdate.h"
#include "zrdLoader.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArrayView>
#include <QDateTime>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int kCompanies = 10000;
constexpr int kLines = 2000000;

// Answers every question at once, as a user reading nothing would.
class SilentPrompts : public PricePrompts
{
public:
    qint32 message(QWidget *, const QString &, qint32) override { return 1; }
    void openDocument(QWidget *, const QString &) override {}
    void beep() override {}
};

struct Library
{
    Library()
    {
        settings = updateTestSettings(dir);
        loader.Access_blnOpenDatabase(dir.filePath(QStringLiteral("bench.db")), ZRDDB::OpenMode::CreateIfMissing);
        ZRDDB &db = loader.database();
        {
            ZRDDBTransaction transaction(db);
            for (int i = 0; i < kCompanies; ++i) {
                db.blnExecute(QStringLiteral("INSERT INTO Company (strName, strSymbol, sngCurPrice, datDataUpdated, "
                                             "sngHighPrice52W, sngLowPrice52W, sngCurPE) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                              {QStringLiteral("Company number %1").arg(i), symbol(i * (kLines / kCompanies)),
                               20.0 + i % 50, ZRDDB::dateValue(QDateTime(QDate(2026, 11, 1), QTime(0, 0))), 80.0,
                               10.0, 15.0});
                symbols.insert(symbol(i * (kLines / kCompanies)).toLatin1());
            }
            transaction.commit();
        }
        // One company in every 200 lines: the rest name symbols the library
        // does not hold, as a whole exchange's quotes would.
        path = dir.filePath(QStringLiteral("prices.csv"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        QByteArray chunk;
        for (int i = 0; i < kLines; ++i) {
            chunk += symbol(i).toLatin1() + ',' + QByteArray::number(25.5 + i % 40) + ",12/16/2026\r\n";
            if (chunk.size() > (1 << 20)) {
                file.write(chunk);
                chunk.clear();
            }
        }
        file.write(chunk);
        fileBytes = file.size();
        file.close();
        settings->setPriceUpdateFieldOrder(QStringLiteral("1|2|3"));
    }
    static QString symbol(int i) { return QStringLiteral("S%1").arg(i, 7, 10, QLatin1Char('0')); }

    QTemporaryDir dir;
    std::unique_ptr<ZRDRegistry> settings;
    Localizer localizer;
    zrdLoader loader;
    QString path;
    qint64 fileBytes = 0;
    QSet<QByteArray> symbols;
};

Library &library()
{
    static Library lib;
    return lib;
}

struct Figures
{
    double peak = 0;
    double after = 0;
};
Figures measuredFigures, rawFigures;

// Runs work once and gives its peak and what it left, above the start.
template <typename Work>
Figures measure(Work &&work)
{
    const benchmemory::Held held = benchmemory::measureHeld(work);
    return {held.peak, held.after};
}

void report(benchmark::State &state, const Figures &f)
{
    const double size = double(library().fileBytes);
    state.counters["file_MB"] = size / 1e6;
    state.counters["peak_MB"] = f.peak / 1e6;
    state.counters["after_MB"] = f.after / 1e6;
    state.counters["peak_per_file"] = f.peak / size;
}

// The baseline first: the window's run would leave it freed memory to reuse,
// which no new peak would show.
void BM_PriceFileWindowMemoryRaw(benchmark::State &state)
{
    Library &lib = library();
    for (auto _ : state) {
        rawFigures = measure([&] {
            QFile file(lib.path);
            file.open(QIODevice::ReadOnly);
            const QByteArray bytes = file.readAll();
            std::vector<QByteArrayView> lines;
            std::vector<int> refused;
            qsizetype from = 0;
            while (from < bytes.size()) {
                qsizetype end = bytes.indexOf('\n', from);
                if (end < 0)
                    end = bytes.size();
                lines.emplace_back(bytes.constData() + from, end - from);
                from = end + 1;
            }
            for (size_t n = 0; n < lines.size(); ++n) {
                const QByteArrayView line = lines[n];
                const qsizetype comma = line.indexOf(',');
                if (!lib.symbols.contains(line.first(comma < 0 ? line.size() : comma).toByteArray()))
                    refused.push_back(int(n + 1));
            }
            benchmark::DoNotOptimize(refused.data());
        });
    }
    report(state, rawFigures);
}
BENCHMARK(BM_PriceFileWindowMemoryRaw)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_PriceFileWindowMemory(benchmark::State &state)
{
    Library &lib = library();
    SilentPrompts prompts;
    for (auto _ : state) {
        measuredFigures = measure([&] {
            auto window = std::make_unique<frmPriceUpdate>(*lib.settings, lib.localizer, lib.loader, nullptr,
                                                           &prompts);
            window->prepare(lib.path);
            window.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
    }
    report(state, measuredFigures);
}
BENCHMARK(BM_PriceFileWindowMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TZ") && QFile::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    library();
    benchmark::RunSpecifiedBenchmarks();
    const double size = double(library().fileBytes);
    std::printf("\n%-38s %10s %10s %10s\n", "2,000,000-line price file", "peak MB", "after MB", "peak/file");
    const auto row = [size](const char *label, const Figures &f) {
        std::printf("%-38s %10.1f %10.1f %10.2f\n", label, f.peak / 1e6, f.after / 1e6, f.peak / size);
    };
    std::printf("%-38s %10.1f\n", "file size MB", size / 1e6);
    row("the price window, read then closed", measuredFigures);
    row("raw: read, cut, looked up", rawFigures);
    if (rawFigures.peak > 0)
        std::printf("%-38s %10.2f %10s\n", "ratio of peaks (window / raw)", measuredFigures.peak / rawFigures.peak,
                    "");
    return 0;
}
