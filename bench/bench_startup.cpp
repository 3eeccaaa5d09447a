// Start-up and exit of the program against a minimal Qt Widgets program (a
// main window with a menu bar, shown) doing the same physical work: a
// window made and shown until the event loop is idle.
//
// Two measures:
// - In process: the program's context (settings, string table, loader,
//   database, main window) made and run to an idle main window, with a fresh
//   data folder (first run: settings defaults and database created) and with
//   an existing one; then its exit (the close of the main window, which
//   stores the window state and releases everything) against the minimal
//   window's close.
// - As a process, cold: the real program started with --quit-when-idle
//   (start, idle main window, the user's close, end) against this bench
//   started as the minimal program, each in a fresh home folder. This is
//   what a user waits for, dynamic linking included.
//
// The ratios (program / minimal) are printed as the counters "ratio".

#include "ZRDRegistry.h"
#include "frmMarlow.h"
#include "mdlMarlow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {

QApplication &app()
{
    static int argc = 1;
    static char name[] = "bench_startup";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication instance(argc, argv);
    return instance;
}

// Runs the event loop until everything posted so far is handled.
void runUntilIdle()
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

std::unique_ptr<QMainWindow> minimalWindow()
{
    auto window = std::make_unique<QMainWindow>();
    window->setWindowTitle(QStringLiteral("Minimal"));
    for (const char *title : {"&File", "&Edit", "&View", "&Help"}) {
        QMenu *menu = window->menuBar()->addMenu(QString::fromLatin1(title));
        menu->addAction(QStringLiteral("Item"));
    }
    window->resize(1000, 700);
    window->show();
    return window;
}

// A program context whose settings and data live in one folder.
std::unique_ptr<mdlMarlow> programContext(const QString &root)
{
    mdlMarlow::Options options;
    ZRDRegistryLocation where;
    where.settingsFile = root + QStringLiteral("/config/Tessel.ini");
    where.dataFolder = root + QStringLiteral("/data");
    where.programFolder = root + QStringLiteral("/program");
    options.registryLocation = where;
    options.commandLine = QString();
    return std::make_unique<mdlMarlow>(options);
}

// Nanoseconds of the minimal window's start, measured once per bench run so
// each program bench reports its ratio against the same run's baseline.
double minimalStartSeconds()
{
    static const double seconds = [] {
        app();
        constexpr int runs = 20;
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < runs; ++i) {
            auto window = minimalWindow();
            runUntilIdle();
        }
        return clock.nsecsElapsed() / 1e9 / runs;
    }();
    return seconds;
}

void BM_MinimalStart(benchmark::State &state)
{
    app();
    for (auto _ : state) {
        auto window = minimalWindow();
        runUntilIdle();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MinimalStart)->Unit(benchmark::kMillisecond);

void BM_ProgramStart(benchmark::State &state)
{
    app();
    const bool fresh = state.range(0) == 0;
    QTemporaryDir existing;
    if (!fresh) {
        auto ctx = programContext(existing.path());
        if (ctx->Main() != mdlMarlow::StartResult::Running) {
            state.SkipWithError("the program did not start");
            return;
        }
        ctx->mainWindow()->close();
    }
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<QTemporaryDir>();
        const QString root = fresh ? dir->path() : existing.path();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        auto ctx = programContext(root);
        if (ctx->Main() != mdlMarlow::StartResult::Running) {
            state.SkipWithError("the program did not start");
            break;
        }
        runUntilIdle();
        total += clock.nsecsElapsed() / 1e9;
        state.PauseTiming();
        ctx->mainWindow()->close();
        ctx.reset();
        dir.reset();
        state.ResumeTiming();
    }
    if (state.iterations() > 0)
        state.counters["ratio"] = total / state.iterations() / minimalStartSeconds();
    state.SetLabel(fresh ? "fresh data folder" : "existing data folder");
}
BENCHMARK(BM_ProgramStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MinimalExit(benchmark::State &state)
{
    app();
    for (auto _ : state) {
        state.PauseTiming();
        auto window = minimalWindow();
        runUntilIdle();
        state.ResumeTiming();
        window->close();
        window.reset();
        runUntilIdle();
    }
}
BENCHMARK(BM_MinimalExit)->Unit(benchmark::kMillisecond);

void BM_ProgramExit(benchmark::State &state)
{
    app();
    QTemporaryDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        auto ctx = programContext(dir.path());
        if (ctx->Main() != mdlMarlow::StartResult::Running) {
            state.SkipWithError("the program did not start");
            break;
        }
        runUntilIdle();
        state.ResumeTiming();
        // The user's close: documents, window state, release, end.
        ctx->mainWindow()->close();
        ctx.reset();
        runUntilIdle();
    }
}
BENCHMARK(BM_ProgramExit)->Unit(benchmark::kMillisecond);

// --- As a process ---------------------------------------------------------------

// Seconds from start to end of a child process with a fresh home folder.
double runChild(const QString &program, const QStringList &arguments)
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/.cache"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return -1;
    return clock.nsecsElapsed() / 1e9;
}

QString programBinary()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Tessel");
}

double minimalProcessSeconds()
{
    static const double seconds = [] {
        constexpr int runs = 10;
        double total = 0;
        for (int i = 0; i < runs; ++i)
            total += runChild(QCoreApplication::applicationFilePath(), {QStringLiteral("--minimal-child")});
        return total / runs;
    }();
    return seconds;
}

void BM_MinimalProcess(benchmark::State &state)
{
    app();
    for (auto _ : state) {
        const double seconds = runChild(QCoreApplication::applicationFilePath(), {QStringLiteral("--minimal-child")});
        if (seconds < 0) {
            state.SkipWithError("the minimal program failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_MinimalProcess)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_ProgramProcess(benchmark::State &state)
{
    app();
    if (!QFileInfo(programBinary()).isExecutable()) {
        state.SkipWithError("the program is not built beside the bench");
        return;
    }
    double total = 0;
    for (auto _ : state) {
        const double seconds = runChild(programBinary(), {QStringLiteral("--quit-when-idle")});
        if (seconds < 0) {
            state.SkipWithError("the program failed");
            break;
        }
        total += seconds;
        state.SetIterationTime(seconds);
    }
    if (state.iterations() > 0)
        state.counters["ratio"] = total / state.iterations() / minimalProcessSeconds();
}
BENCHMARK(BM_ProgramProcess)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// The minimal program run as a child: a main window with a menu bar, shown,
// ended once the event loop is idle.
int minimalChild(int argc, char **argv)
{
    QApplication application(argc, argv);
    auto window = minimalWindow();
    QTimer::singleShot(0, window.get(), [&window] { window->close(); });
    return application.exec();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--minimal-child") == 0)
        return minimalChild(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
