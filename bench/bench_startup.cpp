// Start-up and exit of the program against a minimal Qt Widgets program (a
// main window with a menu bar, filling the screen as the program's main
// window does on a first start) doing the same physical work: a window made,
// shown and painted until the event loop is idle.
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
//   the minimal program (bench_minimal, which links Qt Widgets and nothing
//   of ours), each in a fresh home folder and each ending once its window
//   is painted. This is what a user waits for, dynamic linking included.
//
// With a display (DISPLAY or WAYLAND_DISPLAY set, e.g. under xvfb-run) every
// run uses it; without one, the offscreen platform.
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
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Made in main and gone before the libraries' own data: a static one
// would outlive what its clean-up routines reach.
QApplication &app()
{
    return *qobject_cast<QApplication *>(QCoreApplication::instance());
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
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window->setGeometry(screen->availableGeometry());
    window->showMaximized();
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
    auto ctx = std::make_unique<mdlMarlow>(options);
    // The start is timed to the idle window: no welcome or tip window waits
    // for a user.
    ctx->tipWindow = [](zrdLoader &, Localizer &, ZRDRegistry &) {};
    ctx->introductionWindow = [](Localizer &, qint32) { return true; };
    return ctx;
}

double seconds(const QElapsedTimer &clock)
{
    return clock.nsecsElapsed() / 1e9;
}

// Each iteration starts the minimal window and the program's context to an
// idle window, one after the other under the same load; the iteration's
// time is the program's, the counters give the minimal window's time and
// the ratio of the sums.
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
    double program = 0;
    double minimal = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto window = minimalWindow();
        runUntilIdle();
        const double minimalSeconds = seconds(clock);
        window.reset();

        auto dir = std::make_unique<QTemporaryDir>();
        const QString root = fresh ? dir->path() : existing.path();
        clock.restart();
        auto ctx = programContext(root);
        if (ctx->Main() != mdlMarlow::StartResult::Running) {
            state.SkipWithError("the program did not start");
            break;
        }
        runUntilIdle();
        const double programSeconds = seconds(clock);
        state.SetIterationTime(programSeconds);
        program += programSeconds;
        minimal += minimalSeconds;
        ctx->mainWindow()->close();
        ctx.reset();
    }
    if (minimal > 0) {
        state.counters["minimal_ms"] = 1000.0 * minimal / state.iterations();
        state.counters["ratio"] = program / minimal;
    }
    state.SetLabel(fresh ? "fresh data folder" : "existing data folder");
}
BENCHMARK(BM_ProgramStart)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The user's close of the program (documents, window state, release, end)
// against the minimal window's close, each after a start to idle.
void BM_ProgramExit(benchmark::State &state)
{
    app();
    QTemporaryDir dir;
    double program = 0;
    double minimal = 0;
    for (auto _ : state) {
        auto window = minimalWindow();
        runUntilIdle();
        QElapsedTimer clock;
        clock.start();
        window->close();
        window.reset();
        runUntilIdle();
        const double minimalSeconds = seconds(clock);

        auto ctx = programContext(dir.path());
        if (ctx->Main() != mdlMarlow::StartResult::Running) {
            state.SkipWithError("the program did not start");
            break;
        }
        runUntilIdle();
        clock.restart();
        ctx->mainWindow()->close();
        ctx.reset();
        runUntilIdle();
        const double programSeconds = seconds(clock);
        state.SetIterationTime(programSeconds);
        program += programSeconds;
        minimal += minimalSeconds;
    }
    if (minimal > 0) {
        state.counters["minimal_ms"] = 1000.0 * minimal / state.iterations();
        state.counters["ratio"] = program / minimal;
    }
}
BENCHMARK(BM_ProgramExit)->UseManualTime()->Unit(benchmark::kMillisecond);

// --- As a process ---------------------------------------------------------------

QProcessEnvironment childEnvironment(const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    // The platform is the bench's own (set in main when there is no display).
    return env;
}

// Seconds from start to end of a child process; -1 when it failed.
double runChild(const QString &program, const QStringList &arguments, const QString &home)
{
    QProcess process;
    process.setProcessEnvironment(childEnvironment(home));
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return -1;
    return seconds(clock);
}

QString programBinary()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Tessel");
}

QString minimalBinary()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/bench_minimal");
}

// The real program started with --quit-when-idle (start, painted idle main
// window, the user's close, end) and the minimal program, one after the
// other, each from a cold process: dynamic linking included.
void BM_ProgramProcess(benchmark::State &state)
{
    app();
    if (!QFileInfo(programBinary()).isExecutable() || !QFileInfo(minimalBinary()).isExecutable()) {
        state.SkipWithError("the program or bench_minimal is not built beside the bench");
        return;
    }
    const bool fresh = state.range(0) == 0;
    QTemporaryDir existing;
    if (!fresh && runChild(programBinary(), {QStringLiteral("--quit-when-idle")}, existing.path()) < 0) {
        state.SkipWithError("the program failed");
        return;
    }
    double program = 0;
    double minimal = 0;
    for (auto _ : state) {
        QTemporaryDir home;
        const double minimalSeconds =
            runChild(minimalBinary(), {QStringLiteral("--start"), QStringLiteral("0"), QStringLiteral("0")}, home.path());
        const double programSeconds =
            runChild(programBinary(), {QStringLiteral("--quit-when-idle")}, fresh ? home.path() : existing.path());
        if (minimalSeconds < 0 || programSeconds < 0) {
            state.SkipWithError("a child process failed");
            break;
        }
        state.SetIterationTime(programSeconds);
        program += programSeconds;
        minimal += minimalSeconds;
    }
    if (minimal > 0) {
        state.counters["minimal_ms"] = 1000.0 * minimal / state.iterations();
        state.counters["ratio"] = program / minimal;
    }
    state.SetLabel(fresh ? "fresh home" : "existing home");
}
BENCHMARK(BM_ProgramProcess)->Arg(0)->Arg(1)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
