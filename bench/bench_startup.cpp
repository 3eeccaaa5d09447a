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
//
// On a user's library (10,000 finished studies, ten years, 36 quarters and
// 72 months each, about 120 MB; built once and kept in the temporary
// folder, as it takes a while):
// - BM_StartOnLibrary: the start to an idle window in process on the
//   library against the same start on a database of one company;
// - BM_MainWindowMapped (only on an X server, e.g. under
//   cmake/run-on-desktop.sh): from the process start to the map of the main
//   window, the program on the library against bench_minimal;
// - BM_IdleMemory: the resident memory (VmRSS) of the program idle on the
//   library against bench_minimal idle, both read from outside alike.

#include "BenchCompany.h"
#include "ZRDDB.h"
#include "ZRDRegistry.h"
#include "frmMarlow.h"
#include "mdlMarlow.h"
#include "zrdSchema.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <memory>

#include <poll.h>
#include <signal.h>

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

// --- On a user's library --------------------------------------------------------

// Runs one statement on a raw connection; false (with the message on
// standard error) when it failed.
bool rawExec(sqlite3 *db, const std::string &sql)
{
    char *message = nullptr;
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
    if (!ok)
        std::fprintf(stderr, "bench: %s\n  in %s\n", message ? message : "?", sql.c_str());
    sqlite3_free(message);
    return ok;
}

// A database of `companies` finished studies: the first saved by the
// loader, the others copies of its rows made in SQL, each with its own key,
// name, symbol and a page of notes. Kept in the temporary folder between
// runs under a name that carries the schema version and the make of the
// rows; empty when it cannot be made.
QString libraryFile(int companies)
{
    const QString folder = QDir::tempPath() + QStringLiteral("/tessel-bench-cache");
    const QString path =
        folder + QStringLiteral("/library-%1-v%2-r2.db").arg(companies).arg(zrdSchema::kCurrentVersion);
    if (QFileInfo::exists(path))
        return path;
    QDir().mkpath(folder);
    const QString work = path + QStringLiteral(".part");
    ZRDDB::removeDatabaseFile(work);
    {
        zrdLoader loader;
        if (!loader.Access_blnOpenDatabase(work, ZRDDB::OpenMode::CreateIfMissing))
            return QString();
        loader.Access_AddSector(QStringLiteral("Technology"));
        loader.Access_AddExchange(QStringLiteral("NYSE"));
        loader.Access_AddDataSource(QStringLiteral("Own data"));
        loader.Access_AddIndustry(QStringLiteral("Software"));
        ZRDCompanyPtr study = benchcompany::fullStudy();
        if (!loader.Access_Update(*study) || study->lngCompanyID != 1)
            return QString();
    }
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(work).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return QString();
    }
    bool ok = rawExec(db, "BEGIN");
    // Every table that holds rows of a company.
    QStringList tables;
    {
        sqlite3_stmt *list = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT m.name FROM sqlite_schema m WHERE m.type = 'table' AND EXISTS "
                           "(SELECT 1 FROM pragma_table_info(m.name) WHERE name = 'CompanyID')",
                           -1, &list, nullptr);
        while (sqlite3_step(list) == SQLITE_ROW)
            tables << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(list, 0)));
        sqlite3_finalize(list);
    }
    const std::string numbers = "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < "
                                + std::to_string(companies) + ") ";
    for (const QString &table : std::as_const(tables)) {
        // The columns, without a key of the row's own (a counter), which
        // the copy gets anew.
        QStringList columns;
        QStringList keys;
        sqlite3_stmt *info = nullptr;
        sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info(?)", -1, &info, nullptr);
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(info, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(info) == SQLITE_ROW) {
            const QString column = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info, 0)));
            columns << column;
            if (sqlite3_column_int(info, 1) > 0)
                keys << column;
        }
        sqlite3_finalize(info);
        if (keys.size() == 1 && keys[0] != QLatin1String("CompanyID"))
            columns.removeAll(keys[0]);
        QStringList values;
        for (const QString &column : std::as_const(columns)) {
            if (column == QLatin1String("CompanyID"))
                values << QStringLiteral("n.i");
            else if (table == QLatin1String("Company") && column == QLatin1String("strName"))
                values << QStringLiteral("printf('Library Company %05d, Inc.', n.i)");
            else if (table == QLatin1String("Company") && column == QLatin1String("strSymbol"))
                values << QStringLiteral("printf('L%05d', n.i)");
            else if (table == QLatin1String("Notes") && column == QLatin1String("Notes"))
                // A page of the user's notes.
                values << QStringLiteral("substr(replace(printf('%.40c', '*'), '*', printf('Study %05d: steady "
                                         "growth, margins to watch, management to ask. ', n.i)), 1, 2000)");
            else
                values << QStringLiteral("t.\"") + column + QLatin1Char('"');
        }
        QStringList quoted;
        for (const QString &column : std::as_const(columns))
            quoted << QLatin1Char('"') + column + QLatin1Char('"');
        const std::string sql = numbers + "INSERT INTO \"" + table.toStdString() + "\" ("
                                + quoted.join(QLatin1Char(',')).toStdString() + ") SELECT "
                                + values.join(QLatin1Char(',')).toStdString() + " FROM n, \"" + table.toStdString()
                                + "\" t WHERE t.CompanyID = 1 ORDER BY n.i";
        ok = ok && rawExec(db, sql);
    }
    ok = ok && rawExec(db, "COMMIT") && rawExec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
    sqlite3_close(db);
    if (!ok || !QFile::rename(work, path)) {
        ZRDDB::removeDatabaseFile(work);
        return QString();
    }
    ZRDDB::removeDatabaseFile(work);
    return path;
}

// A program root (settings and data folder of programContext) holding a
// copy of the database.
bool prepareRoot(const QString &root, const QString &database)
{
    QDir().mkpath(root + QStringLiteral("/data"));
    QString error;
    return ZRDDB::copyDatabaseFile(database, root + QStringLiteral("/data/Tessel.db"), &error);
}

// Each iteration starts the program's context to an idle window on a
// database of one company and on the library, one after the other under the
// same load; the iteration's time is the library's start, the counters give
// the one company's and the ratio of the sums. Both end as the user ends
// the program, so every start follows a clean end.
void BM_StartOnLibrary(benchmark::State &state)
{
    app();
    const QString one = libraryFile(1);
    const QString library = libraryFile(10000);
    QTemporaryDir small;
    QTemporaryDir large;
    if (one.isEmpty() || library.isEmpty() || !prepareRoot(small.path(), one) || !prepareRoot(large.path(), library)) {
        state.SkipWithError("the databases could not be made");
        return;
    }
    const auto startToIdle = [](const QString &root) {
        QElapsedTimer clock;
        clock.start();
        auto ctx = programContext(root);
        if (ctx->Main() != mdlMarlow::StartResult::Running)
            return -1.0;
        runUntilIdle();
        const double elapsed = seconds(clock);
        ctx->mainWindow()->close();
        ctx.reset();
        return elapsed;
    };
    // The first start of each writes the settings' defaults.
    startToIdle(small.path());
    startToIdle(large.path());
    double program = 0;
    double baseline = 0;
    for (auto _ : state) {
        const double oneCompany = startToIdle(small.path());
        const double onLibrary = startToIdle(large.path());
        if (oneCompany < 0 || onLibrary < 0) {
            state.SkipWithError("the program did not start");
            break;
        }
        state.SetIterationTime(onLibrary);
        program += onLibrary;
        baseline += oneCompany;
    }
    if (baseline > 0) {
        state.counters["one_company_ms"] = 1000.0 * baseline / state.iterations();
        state.counters["ratio"] = program / baseline;
    }
    state.counters["library_MB"] = QFileInfo(library).size() / 1e6;
}
BENCHMARK(BM_StartOnLibrary)->UseManualTime()->Unit(benchmark::kMillisecond);

// A home folder for the real program, its data folder holding a copy of the
// database, its settings without the welcome and the tip (which would wait
// for a user).
bool prepareHome(const QString &home, const QString &database)
{
    const QString data = home + QStringLiteral("/.local/share/ZRD/Tessel");
    QDir().mkpath(data);
    QString error;
    if (!ZRDDB::copyDatabaseFile(database, data + QStringLiteral("/Tessel.db"), &error))
        return false;
    ZRDRegistryLocation where;
    where.settingsFile = home + QStringLiteral("/.config/ZRD/Tessel.ini");
    where.dataFolder = data;
    ZRDRegistry settings(where);
    settings.setShowIntroduction(false);
    settings.setShowTipOfTheDay(false);
    return settings.store().flush();
}

// The first map of a top-level window whose title starts with a text, seen
// on a connection of the bench's own to the X server.
class MapWatch
{
public:
    MapWatch()
    {
        m_c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_c))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_c);
        m_ok = true;
    }
    ~MapWatch()
    {
        if (m_c)
            xcb_disconnect(m_c);
    }
    bool ok() const { return m_ok; }

    // Waits up to `timeoutMs` for the map; the seconds from `clock`'s start,
    // or -1.
    double waitForMap(const QString &titlePrefix, const QElapsedTimer &clock, int timeoutMs)
    {
        while (clock.elapsed() < timeoutMs) {
            xcb_generic_event_t *event = xcb_poll_for_event(m_c);
            if (!event) {
                pollfd fd{xcb_get_file_descriptor(m_c), POLLIN, 0};
                ::poll(&fd, 1, 5);
                continue;
            }
            const uint8_t type = event->response_type & 0x7f;
            xcb_window_t window = XCB_WINDOW_NONE;
            bool mapped = false;
            if (type == XCB_CREATE_NOTIFY) {
                window = reinterpret_cast<xcb_create_notify_event_t *>(event)->window;
                // Its own map comes to whoever asked for its structure
                // events; asked late, it may be mapped already.
                const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                xcb_change_window_attributes(m_c, window, XCB_CW_EVENT_MASK, &mask);
                xcb_get_window_attributes_reply_t *attributes =
                    xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, window), nullptr);
                mapped = attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
                std::free(attributes);
            } else if (type == XCB_MAP_NOTIFY) {
                window = reinterpret_cast<xcb_map_notify_event_t *>(event)->window;
                mapped = true;
            }
            std::free(event);
            if (mapped && title(window).startsWith(titlePrefix))
                return seconds(clock);
        }
        return -1;
    }

private:
    QString title(xcb_window_t window)
    {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
        QString text;
        if (reply)
            text = QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(reply)),
                                     xcb_get_property_value_length(reply));
        std::free(reply);
        return text;
    }

    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    bool m_ok = false;
};

// From the process start to the map of its main window: bench_minimal, then
// the program on the library (ending once painted), each a cold process.
void BM_MainWindowMapped(benchmark::State &state)
{
    app();
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        state.SkipWithError("needs an X server (run under cmake/run-on-desktop.sh)");
        return;
    }
    if (!QFileInfo(programBinary()).isExecutable() || !QFileInfo(minimalBinary()).isExecutable()) {
        state.SkipWithError("the program or bench_minimal is not built beside the bench");
        return;
    }
    const QString library = libraryFile(10000);
    QTemporaryDir home;
    if (library.isEmpty() || !prepareHome(home.path(), library)) {
        state.SkipWithError("the library could not be made");
        return;
    }
    MapWatch watch;
    if (!watch.ok()) {
        state.SkipWithError("no connection to the X server");
        return;
    }
    const auto mapTime = [&watch](const QString &program, const QStringList &arguments, const QString &homePath,
                                  const QString &title) {
        QProcess process;
        process.setProcessEnvironment(childEnvironment(homePath));
        process.setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer clock;
        clock.start();
        process.start(program, arguments);
        const double mapped = watch.waitForMap(title, clock, 30000);
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            return -1.0;
        return mapped;
    };
    QTemporaryDir minimalHome;
    double program = 0;
    double minimal = 0;
    for (auto _ : state) {
        const double minimalSeconds = mapTime(minimalBinary(), {QStringLiteral("--start"), QStringLiteral("0"),
                                                                QStringLiteral("0")},
                                              minimalHome.path(), QStringLiteral("Minimal"));
        const double programSeconds =
            mapTime(programBinary(), {QStringLiteral("--quit-when-idle")}, home.path(), QStringLiteral("Tessel"));
        if (minimalSeconds < 0 || programSeconds < 0) {
            state.SkipWithError("a window was not mapped");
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
}
BENCHMARK(BM_MainWindowMapped)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

long residentKilobytesOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// The resident memory of a process started cold and left alone for a few
// seconds (start, paint, the first idle work), read from outside; ended by
// a termination signal. -1 when it failed.
long idleKilobytes(const QString &program, const QStringList &arguments, const QString &home)
{
    QProcess process;
    process.setProcessEnvironment(childEnvironment(home));
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted(30000))
        return -1;
    QThread::msleep(5000);
    const long kilobytes = process.state() == QProcess::Running ? residentKilobytesOf(process.processId()) : -1;
    ::kill(pid_t(process.processId()), SIGTERM);
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
    }
    return kilobytes;
}

// The program idle on the library against bench_minimal idle; the figures
// are the counters (the iteration time means nothing here).
void BM_IdleMemory(benchmark::State &state)
{
    app();
    if (!QFileInfo(programBinary()).isExecutable() || !QFileInfo(minimalBinary()).isExecutable()) {
        state.SkipWithError("the program or bench_minimal is not built beside the bench");
        return;
    }
    const QString library = libraryFile(10000);
    QTemporaryDir home;
    QTemporaryDir minimalHome;
    if (library.isEmpty() || !prepareHome(home.path(), library)) {
        state.SkipWithError("the library could not be made");
        return;
    }
    // The first start writes the settings' defaults.
    runChild(programBinary(), {QStringLiteral("--quit-when-idle")}, home.path());
    QList<long> program;
    QList<long> minimal;
    for (auto _ : state) {
        minimal << idleKilobytes(minimalBinary(), {QStringLiteral("--idle"), QStringLiteral("0"), QStringLiteral("0")},
                                 minimalHome.path());
        program << idleKilobytes(programBinary(), {}, home.path());
    }
    std::sort(program.begin(), program.end());
    std::sort(minimal.begin(), minimal.end());
    if (program.isEmpty() || program.first() <= 0 || minimal.first() <= 0) {
        state.SkipWithError("a child failed");
        return;
    }
    const long p = program[program.size() / 2];
    const long m = minimal[minimal.size() / 2];
    state.counters["program_MB"] = p / 1024.0;
    state.counters["minimal_MB"] = m / 1024.0;
    state.counters["ratio"] = double(p) / m;
}
BENCHMARK(BM_IdleMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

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
