// The memory a long price file costs, read by the price update window over a
// library of 10,000 companies (the window's own reading, as a file handed to
// the program is read). Two files: one of 2,000,000 lines, and one of about
// 60 MB with no line end at all (its quotes joined by commas, as a file whose
// line ends were lost). Each run gives the peak resident memory above the
// start, what stays resident while the window stays open, and what stays once
// it is closed, beside the file's size.
//
// The raw baseline does the same physical work the plainest way, in the same
// run: the whole file read into one buffer, cut into lines, each line's
// symbol looked up among the companies' symbols, and the line number of
// every line no company takes kept.
//
// Target: any file peaks within a few times its size, and nearly all of it is
// given back once the reading is done; the figures are printed at the end.

#include "BenchMemory.h"
#include "FreedMemory.h"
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
// Quotes of the file without line ends: about 60 MB of them.
constexpr int kJoinedQuotes = 2400000;

enum FileKind { LongFile = 0, OneLineFile = 1 };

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
    return QStringLiteral("S%1").arg(i, 7, 10, QLatin1Char('0'));
}

// Quotes 0..count-1 each followed by end: one company in every 200 quotes is
// in the library, the rest name symbols it does not hold, as a whole
// exchange's quotes would.
qint64 writeQuotes(const QString &path, int count, const QByteArray &end)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray chunk;
    for (int i = 0; i < count; ++i) {
        chunk += symbol(i).toLatin1() + ',' + QByteArray::number(25.5 + i % 40) + ",12/16/2026";
        if (i + 1 < count)
            chunk += end;
        if (chunk.size() > (1 << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
    return file.size();
}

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
        paths[LongFile] = dir.filePath(QStringLiteral("prices.csv"));
        fileBytes[LongFile] = writeQuotes(paths[LongFile], kLines, "\r\n");
        paths[OneLineFile] = dir.filePath(QStringLiteral("joined.csv"));
        fileBytes[OneLineFile] = writeQuotes(paths[OneLineFile], kJoinedQuotes, ",");
        settings->setPriceUpdateFieldOrder(QStringLiteral("1|2|3"));
    }

    QTemporaryDir dir;
    std::unique_ptr<ZRDRegistry> settings;
    Localizer localizer;
    zrdLoader loader;
    QString paths[2];
    qint64 fileBytes[2] = {0, 0};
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
    double open = 0;  // resident while the window stays open (raw: as after)
    double after = 0; // resident once it is gone
};
Figures measuredFigures[2], rawFigures[2];

// Each measure starts from a heap with no freed pages kept resident, so that
// an earlier run's leavings neither lower a peak nor raise what is left.
qint64 trimmedStart()
{
    giveBackFreedMemory();
    const qint64 start = benchmemory::statusBytes("VmRSS");
    benchmemory::resetPeak();
    return start;
}

void report(benchmark::State &state, FileKind kind, const Figures &f)
{
    const double size = double(library().fileBytes[kind]);
    state.counters["file_MB"] = size / 1e6;
    state.counters["peak_MB"] = f.peak / 1e6;
    state.counters["open_MB"] = f.open / 1e6;
    state.counters["after_MB"] = f.after / 1e6;
    state.counters["peak_per_file"] = f.peak / size;
}

void BM_PriceFileWindowMemoryRaw(benchmark::State &state)
{
    Library &lib = library();
    const auto kind = FileKind(state.range(0));
    for (auto _ : state) {
        const qint64 start = trimmedStart();
        {
            QFile file(lib.paths[kind]);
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
        }
        Figures &f = rawFigures[kind];
        f.peak = double(benchmemory::statusBytes("VmHWM") - start);
        f.after = f.open = double(benchmemory::statusBytes("VmRSS") - start);
    }
    report(state, kind, rawFigures[kind]);
}

void BM_PriceFileWindowMemory(benchmark::State &state)
{
    Library &lib = library();
    const auto kind = FileKind(state.range(0));
    SilentPrompts prompts;
    for (auto _ : state) {
        const qint64 start = trimmedStart();
        auto window = std::make_unique<frmPriceUpdate>(*lib.settings, lib.localizer, lib.loader, nullptr, &prompts);
        window->prepare(lib.paths[kind]);
        QCoreApplication::sendPostedEvents();
        Figures &f = measuredFigures[kind];
        f.open = double(benchmemory::statusBytes("VmRSS") - start);
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f.peak = double(benchmemory::statusBytes("VmHWM") - start);
        f.after = double(benchmemory::statusBytes("VmRSS") - start);
    }
    report(state, kind, measuredFigures[kind]);
}

// The baseline of each file first: the window's run would leave it freed
// memory to reuse, which no new peak would show.
BENCHMARK(BM_PriceFileWindowMemoryRaw)->Arg(LongFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_PriceFileWindowMemory)->Arg(LongFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_PriceFileWindowMemoryRaw)->Arg(OneLineFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_PriceFileWindowMemory)->Arg(OneLineFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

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
    const char *titles[2] = {"2,000,000-line price file", "one line of 60 MB"};
    for (int kind : {LongFile, OneLineFile}) {
        const double size = double(library().fileBytes[kind]);
        std::printf("\n%-36s %9s %9s %9s %10s %10s\n", titles[kind], "peak MB", "open MB", "after MB", "peak/file",
                    "open/file");
        const auto row = [size](const char *label, const Figures &f) {
            std::printf("%-36s %9.1f %9.1f %9.1f %10.2f %10.2f\n", label, f.peak / 1e6, f.open / 1e6, f.after / 1e6,
                        f.peak / size, f.open / size);
        };
        std::printf("%-36s %9.1f\n", "file size MB", size / 1e6);
        row("the price window: read, then closed", measuredFigures[kind]);
        row("raw: read, cut, looked up", rawFigures[kind]);
        if (rawFigures[kind].peak > 0)
            std::printf("%-36s %9.2f\n", "ratio of peaks (window / raw)", measuredFigures[kind].peak / rawFigures[kind].peak);
    }
    return 0;
}
