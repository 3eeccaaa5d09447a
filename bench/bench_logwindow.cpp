// The program's own window of a long log: the log of a price update over a
// file of 2,000,000 lines, all but one for symbols the library does not
// hold (167 MB), shown as "review the details" shows it, then closed. Each
// run gives the time until the window is up and drawn, the peak resident
// memory above the start, and what stays resident once the window is gone,
// beside the bytes of the file it shows.
//
// The raw baseline, in the same run: the plain read of the same part of
// the file (its head and its tail, of the sizes the window shows), with
// nothing decoded or shown.
//
// Target: the window up at once, a peak within a small multiple of what it
// shows, and nearly all of it given back once it closes; the figures are
// printed at the end.

#include "BenchMemory.h"
#include "TextFileWindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kLines = 2000000;

struct Log
{
    Log()
    {
        path = dir.filePath(QStringLiteral("PRICE_UP.TXT"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        QByteArray chunk = "Update Company Prices Friday, December 18, 2026\r\n\r\n\r\n"
                           "Price file /home/user/prices.csv: 1999999 lines not used\r\n";
        for (int i = 1; i <= kLines; ++i) {
            if (i == 1000)
                continue; // the one line a company takes
            const QByteArray symbol = "XS" + QByteArray::number(i).rightJustified(7, '0');
            chunk += "  Line " + QByteArray::number(i) + ": " + symbol
                     + ",1045.25,12/16/2026 - no company has the symbol " + symbol + "\r\n";
            if (chunk.size() > (1 << 20)) {
                file.write(chunk);
                chunk.clear();
            }
        }
        chunk += "\r\n\r\n\r\nCompany number 0     XS0001000    1045.25   12/16/2026\r\n\r\n\r\n"
                 "1 companies selected to update\r\n1 companies updated.\r\n\r\n\r\n";
        file.write(chunk);
        fileBytes = file.size();
        file.close();
        shownBytes = qMin(fileBytes, TextFileWindow::kShownHeadBytes + TextFileWindow::kShownTailBytes);
    }

    QTemporaryDir dir;
    QString path;
    qint64 fileBytes = 0;
    qint64 shownBytes = 0;
};

Log &log()
{
    static Log made;
    return made;
}

struct Figures
{
    double peak = 0;
    double after = 0;
    double ms = 0;
};
Figures windowFigures, rawFigures;

template <typename Work>
Figures measure(Work &&work)
{
    QElapsedTimer clock;
    double ms = 0;
    const benchmemory::Held held = benchmemory::measureHeld([&] {
        clock.start();
        work();
        ms = double(clock.nsecsElapsed()) / 1e6;
    });
    return {held.peak, held.after, ms};
}

void keep(Figures &kept, const Figures &f)
{
    kept.peak = std::max(kept.peak, f.peak);
    kept.after = std::max(kept.after, f.after);
    kept.ms = kept.ms == 0 ? f.ms : std::min(kept.ms, f.ms);
}

void report(benchmark::State &state, const Figures &f)
{
    state.counters["file_MB"] = double(log().fileBytes) / 1e6;
    state.counters["shown_MB"] = double(log().shownBytes) / 1e6;
    state.counters["peak_MB"] = f.peak / 1e6;
    state.counters["after_MB"] = f.after / 1e6;
    state.counters["peak_per_shown"] = f.peak / double(log().shownBytes);
}

// The baseline first: the window's run would leave it freed memory to reuse,
// which no new peak would show.
void BM_LogWindowRaw(benchmark::State &state)
{
    const Log &made = log();
    for (auto _ : state) {
        keep(rawFigures, measure([&] {
                 QFile file(made.path);
                 file.open(QIODevice::ReadOnly);
                 const QByteArray head = file.read(TextFileWindow::kShownHeadBytes);
                 file.seek(made.fileBytes - TextFileWindow::kShownTailBytes);
                 const QByteArray tail = file.read(TextFileWindow::kShownTailBytes);
                 benchmark::DoNotOptimize(head.constData());
                 benchmark::DoNotOptimize(tail.constData());
             }));
    }
    report(state, rawFigures);
}
BENCHMARK(BM_LogWindowRaw)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Shown as the program shows it, drawn, then closed as the user closes it.
void BM_LogWindow(benchmark::State &state)
{
    const Log &made = log();
    for (auto _ : state) {
        keep(windowFigures, measure([&] {
                 QPointer<TextFileWindow> window = mdlKDFMisc::ShowTextFile(made.path, nullptr);
                 QCoreApplication::processEvents();
                 benchmark::DoNotOptimize(window->grab());
                 window->close();
                 QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             }));
    }
    report(state, windowFigures);
}
BENCHMARK(BM_LogWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The time until the window is up and drawn, alone.
void BM_LogWindowShowOnly(benchmark::State &state)
{
    const Log &made = log();
    Figures shown;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QPointer<TextFileWindow> window = mdlKDFMisc::ShowTextFile(made.path, nullptr);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window->grab());
        keep(shown, {0, 0, double(clock.nsecsElapsed()) / 1e6});
        state.PauseTiming();
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    windowFigures.ms = shown.ms;
}
BENCHMARK(BM_LogWindowShowOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    log();
    // What any first window costs once (the fixed-pitch font, the style's
    // caches) is spent on a short log before anything is measured: the
    // program has shown windows before the user reviews an update.
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("short.txt"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("1 companies updated.\r\n");
        file.close();
        QPointer<TextFileWindow> window = mdlKDFMisc::ShowTextFile(path, nullptr);
        QCoreApplication::processEvents();
        (void)window->grab();
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n%-40s %10s %10s %12s\n", "a 2,000,000-line PRICE_UP.TXT", "peak MB", "after MB", "up in ms");
    std::printf("%-40s %10.1f\n", "file size MB", double(log().fileBytes) / 1e6);
    std::printf("%-40s %10.1f\n", "shown MB (head and tail)", double(log().shownBytes) / 1e6);
    const auto row = [](const char *label, const Figures &f) {
        std::printf("%-40s %10.1f %10.1f %12.1f\n", label, f.peak / 1e6, f.after / 1e6, f.ms);
    };
    row("the log window, shown, drawn, closed", windowFigures);
    row("raw: the same part read", rawFigures);
    if (rawFigures.peak > 0)
        std::printf("%-40s %10.2f\n", "peak per byte shown (window)", windowFigures.peak / double(log().shownBytes));
    return 0;
}
