// What a user does all day: open a company from a database of 10,000 and see
// its study in the graph, the analysis or the report, in the real program
// (settings, database, document, main window 1920 x 1080, the view in front),
// until the window is painted and the event loop idle. Paired with the raw
// work: the company's rows read through the SQLite C API, and the same texts,
// lines and shapes the view shows painted by a plain widget's paintEvent into
// a window of the same size; measured on its own and, in the counters of the
// open, in turn with each open.
//
// Also per view: a full paint of what the view shows and its redraw (its
// Draw, shown) against the plain widget's paint, a scroll step (analysis, report) against the same plain repaint,
// and the resident memory of the program after showing the views against a
// minimal Qt Widgets program (a main window with a menu bar of the same
// size), each measured in a fresh process.
//
// Counters: paints of the view's pictures and drawings of its paper per open,
// settings-file writes per open, and per open the times the view was shown
// again and the list bar painted again.

#include "BenchCompany.h"
#include "BenchDrawing.h"
#include "BenchPairs.h"

#include "DocumentPrompts.h"
#include "MainWindowDocument.h"
#include "RecordingSurface.h"
#include "TwipsView.h"
#include "ViewInterfaces.h"
#include "ZRDAnalysis.h"
#include "ZRDGraph.h"
#include "ZRDListBar.h"
#include "ZRDRegistry.h"
#include "ZRDStockReport.h"
#include "frmMarlow.h"
#include "mdlDocument.h"
#include "mdlMarlow.h"
#include "ReportPage.h"
#include "ReportPageView.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using namespace benchcompany;
using VT = ViewTypeConstants;

constexpr int Companies = 10000;
const QSize WindowSize(1920, 1080);

// Everything posted so far handled, the pending paints included.
void runUntilIdle()
{
    QCoreApplication::sendPostedEvents();
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

// Counts the paint events of the widgets it watches, and the times they
// are shown.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    int shows = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        else if (event->type() == QEvent::Show)
            ++shows;
        return false;
    }
};

// Prompts that nobody answers: a question (a study that counts as changed
// when it should not) is counted and answered No.
class CountedPrompts : public DocumentPrompts
{
public:
    explicit CountedPrompts(int *asked) : m_asked(asked) {}
    int messageBox(const QString &, int, const QString &) override
    {
        ++*m_asked;
        return No;
    }
    bool companyDialog(CompanyDialogMode, bool, const QString &, int, ZRDCompany *, QStringList &, QStringList &,
                       bool) override
    {
        return false;
    }
    bool editNotes(const QString &, QString &, bool &) override { return false; }
    bool selectPrinter(QPrinter &, int &) override { return false; }
    StartResult startProgram(const QString &, const QStringList &) override { return StartResult::Failed; }

private:
    int *m_asked;
};

// The program over a folder of its own: settings (expert mode, nothing shown
// at start but the main window), its database with 10,000 companies, two of
// them full studies.
struct Program
{
    explicit Program(const QString &root, bool fill)
    {
        const QString settingsFile = root + QStringLiteral("/config/Tessel.ini");
        if (fill) {
            ZRDRegistry settings(settingsFile);
            settings.setUserMode(1);
            settings.setShowSplash(false);
            settings.setShowTipOfTheDay(false);
            settings.setShowIntroduction(false);
        }
        mdlMarlow::Options options;
        ZRDRegistryLocation where;
        where.settingsFile = settingsFile;
        where.dataFolder = root + QStringLiteral("/data");
        where.programFolder = root + QStringLiteral("/program");
        options.registryLocation = where;
        options.commandLine = QString();
        options.documentPrompts = [this] { return std::make_unique<CountedPrompts>(&prompts); };
        ctx = std::make_unique<mdlMarlow>(options);
        started = ctx->Main() == mdlMarlow::StartResult::Running;
        if (!started)
            return;
        window()->resize(WindowSize);
        if (fill) {
            zrdLoader &loader = *ctx->objLoader;
            loader.Access_AddSector(QStringLiteral("Technology"));
            loader.Access_AddExchange(QStringLiteral("NYSE"));
            loader.Access_AddDataSource(QStringLiteral("Own data"));
            loader.Access_AddIndustry(QStringLiteral("Software"));
            fillCompanies(loader.database(), Companies - 2);
            for (int n = 0; n < 2; ++n) {
                ZRDCompanyPtr study = fullStudy();
                study->strName = QStringLiteral("Benchmark Industries %1").arg(n + 1);
                study->strSymbol = QStringLiteral("BM%1").arg(n + 1);
                loader.Access_Update(*study);
            }
        }
        runUntilIdle();
    }

    frmMarlow *window() const { return ctx->mainWindow(); }
    mdlDocument &document() { return ctx->document()->document(); }
    QWidget *view(VT kind) const { return window()->hostedView(kind)->widget(); }
    // The two full studies are the last companies stored.
    qint32 study(int n) const { return Companies - 1 + (n % 2); }
    // Opens a study as the open command does, and shows it in the view.
    bool open(int n, VT kind)
    {
        if (!document().OpenCurrentCompany(false, QString(), false, study(n)))
            return false;
        window()->ShowView(kind, true);
        return true;
    }
    // Opens the first study and shows it in the view, painted.
    bool showFirst(VT kind)
    {
        if (!open(0, kind))
            return false;
        runUntilIdle();
        return view(kind)->isVisible();
    }

    std::unique_ptr<mdlMarlow> ctx;
    bool started = false;
    int prompts = 0;
};

// One folder holding the program's settings and filled database, made once
// and copied for each benchmark (the copy is what the program then changes).
QString preparedFolder()
{
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        made = true;
        Program program(dir.path(), true);
        program.window()->close();
    }
    return dir.path();
}

bool copyFolder(const QString &from, const QString &to)
{
    QProcess copy;
    copy.start(QStringLiteral("cp"), {QStringLiteral("-a"), from + QStringLiteral("/."), to});
    return copy.waitForFinished() && copy.exitCode() == 0;
}

// --- What a view shows, recorded for the raw side -----------------------------------------

struct RawOverlayItem
{
    OverlayItem::Kind kind;
    QPointF a, b;
    QString text;
    QFont font;
    QColor color;
    int width;
};

// One picture of a view: where it sits in the view, which part of its paper
// shows, the recorded items that touch that part, and its overlay.
struct ShownPart
{
    QRect geometry;
    QPoint scroll;
    QVector<DrawItem> items;
    QVector<RawOverlayItem> overlay;
};

QRectF itemBox(const DrawItem &i)
{
    const qreal reach = std::max(1, i.penWidth) / 2.0 + 1;
    return i.rect.normalized().adjusted(-reach, -reach, reach, reach);
}

ShownPart shownPart(TwipsView *picture, QWidget *view, const RecordingSurface &recording)
{
    ShownPart part;
    part.geometry = QRect(picture->mapTo(view, QPoint(0, 0)), picture->size());
    part.scroll = picture->scrollOffset();
    const QRectF shown(QRect(part.scroll, picture->size()));
    for (const DrawItem &i : recording.items()) {
        if (i.kind != DrawItem::Kind::Clear && itemBox(i).intersects(shown))
            part.items.append(i);
    }
    const TwipsOverlay &overlay = picture->overlay();
    int found = 0;
    for (int id = 1; id < 100000 && found < overlay.count(); ++id) {
        const OverlayItem *item = overlay.item(id);
        if (!item)
            continue;
        ++found;
        if (item->visible)
            part.overlay.append({item->kind, overlay.mapping().map(item->p1), overlay.mapping().map(item->p2),
                                 item->text, FontSubstitution::fontFor(item->font), item->color, item->penWidth});
    }
    return part;
}

QVector<ShownPart> recordShown(Program &program, VT kind)
{
    QWidget *view = program.view(kind);
    QVector<ShownPart> parts;
    const double dpi = ImageSurface::screenDpi();
    if (auto *graph = qobject_cast<ZRDGraph *>(view)) {
        for (TwipsView *picture : {graph->headerView(), graph->plotView()}) {
            RecordingSurface recording(QSizeF(picture->size()), dpi, false);
            recording.ScaleTwips();
            if (picture == graph->plotView()) {
                graph->drawPlot(recording, false);
            } else {
                graph->drawHeader(recording, false, picture->width() * recording.TwipsPerPixelX(),
                                  picture->height() * recording.TwipsPerPixelY(), 0);
            }
            parts.append(shownPart(picture, view, recording));
        }
    } else if (auto *analysis = qobject_cast<ZRDAnalysis *>(view)) {
        auto *picture = static_cast<TwipsView *>(analysis->pageView());
        const QSizeF size = picture->paperSurface().deviceSize();
        RecordingSurface recording(size, dpi, false);
        recording.Scale(0, 0, 7.6, size.height() * recording.TwipsPerPixelY());
        analysis->module().page.DrawAnalysisPage(false, recording);
        parts.append(shownPart(picture, view, recording));
    } else if (auto *report = qobject_cast<ZRDStockReport *>(view)) {
        TwipsView *picture = report->pageView();
        const QSizeF size = picture->paperSurface().deviceSize();
        RecordingSurface recording(size, dpi, false);
        recording.Scale(0, 0, 7.6, size.height() * recording.TwipsPerPixelY());
        recording.setFontName(QStringLiteral("Arial Narrow"));
        recording.setFontSize(report->page().fontSize(4));
        report->page().DrawReport(recording, false);
        parts.append(shownPart(picture, view, recording));
        // The page draws on the screen's paper again.
        report->Draw();
    }
    return parts;
}

void paintOverlayRaw(QPainter &painter, const QVector<RawOverlayItem> &items)
{
    for (const RawOverlayItem &i : items) {
        painter.setPen(QPen(i.color, i.width));
        painter.setBrush(Qt::NoBrush);
        switch (i.kind) {
        case OverlayItem::Kind::Line: painter.drawLine(i.a, i.b); break;
        case OverlayItem::Kind::Marker: painter.fillRect(QRectF(i.a - QPointF(3, 3), QSizeF(7, 7)), i.color); break;
        case OverlayItem::Kind::Box: painter.drawRect(QRectF(i.a, i.b).normalized()); break;
        case OverlayItem::Kind::Ellipse: painter.drawEllipse(QRectF(i.a, i.b).normalized()); break;
        case OverlayItem::Kind::Text:
            painter.setFont(i.font);
            painter.drawText(i.a, i.text);
            break;
        }
    }
}

// The plain window showing the recorded parts.
std::unique_ptr<DirectPaintWindow> rawWindow(const QVector<ShownPart> &parts, const QSize &size)
{
    auto paint = [parts](QPainter &painter, const QRect &) {
        for (const ShownPart &part : parts) {
            painter.save();
            painter.setClipRect(part.geometry);
            painter.translate(part.geometry.topLeft() - part.scroll);
            replayDrawing(painter, part.items);
            paintOverlayRaw(painter, part.overlay);
            painter.restore();
        }
    };
    auto window = std::make_unique<DirectPaintWindow>(paint, size);
    window->show();
    runUntilIdle();
    return window;
}

VT viewOf(const benchmark::State &state)
{
    switch (state.range(0)) {
    case 0: return VT::vtGraph;
    case 1: return VT::vtAnalysis;
    default: return VT::vtStockReport;
    }
}

const char *viewName(VT kind)
{
    switch (kind) {
    case VT::vtGraph: return "graph";
    case VT::vtAnalysis: return "analysis";
    default: return "report";
    }
}

// A fresh copy of the prepared folder and the program over it.
struct Session
{
    QTemporaryDir dir;
    std::unique_ptr<Program> program;
    Session()
    {
        if (copyFolder(preparedFolder(), dir.path()))
            program = std::make_unique<Program>(dir.path(), false);
    }
    ~Session()
    {
        if (program && program->started)
            program->window()->close();
    }
    bool ready(benchmark::State &state, VT kind)
    {
        if (!program || !program->started || !program->showFirst(kind)) {
            state.SkipWithError("the program did not show the company");
            return false;
        }
        return true;
    }
};

// --- Open and show -----------------------------------------------------------------------

// Each open runs in turn with the raw work of BM_OpenAndShowRaw (the rows
// read raw and the same items painted by the plain window), so that both
// meet the same machine, however busy: the time is the program's, the
// counters raw_ms and ratio give the raw work's of the same iterations.
void BM_OpenAndShow(benchmark::State &state)
{
    benchApp();
    const VT kind = viewOf(state);
    Session s;
    if (!s.ready(state, kind))
        return;
    Program &p = *s.program;
    auto rawShown = rawWindow(recordShown(p, kind), p.view(kind)->size());
    RawConnection raw(p.ctx->registry().DatabaseFile(), p.ctx->objLoader->database());
    double sink = 0;
    using Clock = std::chrono::steady_clock;
    Clock::duration own{}, rawTime{};
    PaintCounter counter;
    int draws = 0;
    QList<TwipsView *> pictures = p.view(kind)->findChildren<TwipsView *>();
    for (TwipsView *picture : pictures) {
        picture->installEventFilter(&counter);
        draws -= picture->paperDrawCount();
    }
    // The window around the view: the view shown again, the list bar
    // painted again.
    PaintCounter view;
    p.view(kind)->installEventFilter(&view);
    PaintCounter listBar;
    for (QListWidget *list : p.window()->listBar()->findChildren<QListWidget *>())
        list->viewport()->installEventFilter(&listBar);
    const int syncs = p.ctx->registry().store().syncCount();
    auto *report = qobject_cast<ZRDStockReport *>(p.view(kind));
    if (report)
        report->page().resetSectionDrawCounts();
    int n = 1;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (!p.open(n, kind)) {
            state.SkipWithError("open failed");
            break;
        }
        runUntilIdle();
        const auto t1 = Clock::now();
        if (readCompanyRaw(raw, p.study(n), sink) == 0) {
            state.SkipWithError("raw read failed");
            break;
        }
        rawShown->update();
        runUntilIdle();
        const auto t2 = Clock::now();
        ++n;
        own += t1 - t0;
        rawTime += t2 - t1;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    benchmark::DoNotOptimize(sink);
    for (TwipsView *picture : pictures)
        draws += picture->paperDrawCount();
    const double opens = double(state.iterations());
    state.counters["paints"] = counter.paints / opens;
    state.counters["paper_draws"] = draws / opens;
    state.counters["settings_writes"] = (p.ctx->registry().store().syncCount() - syncs) / opens;
    state.counters["questions"] = p.prompts / opens;
    state.counters["view_shows"] = view.shows / opens;
    state.counters["list_bar_paints"] = listBar.paints / opens;
    if (report)
        state.counters["paper_draws"] = report->page().sectionDrawCounts()[0] / opens;
    state.counters["raw_ms"] = std::chrono::duration<double, std::milli>(rawTime).count() / opens;
    state.counters["ratio"] = std::chrono::duration<double>(own).count() / std::chrono::duration<double>(rawTime).count();
    state.SetLabel(viewName(kind));
}
BENCHMARK(BM_OpenAndShow)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseManualTime();

// The company's rows read raw, then the same items painted by a plain widget.
void BM_OpenAndShowRaw(benchmark::State &state)
{
    benchApp();
    const VT kind = viewOf(state);
    Session s;
    if (!s.ready(state, kind))
        return;
    Program &p = *s.program;
    auto window = rawWindow(recordShown(p, kind), p.view(kind)->size());
    RawConnection raw(p.ctx->registry().DatabaseFile(), p.ctx->objLoader->database());
    double sink = 0;
    int n = 1;
    for (auto _ : state) {
        if (readCompanyRaw(raw, p.study(n++), sink) == 0) {
            state.SkipWithError("raw read failed");
            break;
        }
        window->update();
        runUntilIdle();
    }
    benchmark::DoNotOptimize(sink);
    state.SetLabel(viewName(kind));
}
BENCHMARK(BM_OpenAndShowRaw)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// --- Full paint and scroll step -----------------------------------------------------------

// The view draws its study again (its Draw) and the window shows it.
void redrawView(QWidget *view)
{
    if (auto *graph = qobject_cast<ZRDGraph *>(view))
        graph->Draw();
    else if (auto *analysis = qobject_cast<ZRDAnalysis *>(view))
        analysis->Draw();
    else if (auto *report = qobject_cast<ZRDStockReport *>(view))
        report->Draw();
}

// Counts the pixels painted by the paint events of what it watches.
class PaintedArea : public QObject
{
public:
    double pixels = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            for (const QRect &r : static_cast<QPaintEvent *>(event)->region())
                pixels += double(r.width()) * r.height();
        }
        return false;
    }
};

// Everything the view shows painted again (an expose), from what it keeps.
void BM_FullPaint(benchmark::State &state)
{
    benchApp();
    const VT kind = viewOf(state);
    Session s;
    if (!s.ready(state, kind))
        return;
    const QList<TwipsView *> pictures = s.program->view(kind)->findChildren<TwipsView *>();
    for (auto _ : state) {
        for (TwipsView *picture : pictures)
            picture->update();
        runUntilIdle();
    }
    state.SetLabel(viewName(kind));
}
BENCHMARK(BM_FullPaint)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The view draws its study again and shows it: its own work (computing,
// layout, measuring) and the paint.
void BM_Redraw(benchmark::State &state)
{
    benchApp();
    const VT kind = viewOf(state);
    Session s;
    if (!s.ready(state, kind))
        return;
    QWidget *view = s.program->view(kind);
    for (auto _ : state) {
        redrawView(view);
        runUntilIdle();
    }
    state.SetLabel(viewName(kind));
}
BENCHMARK(BM_Redraw)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_FullPaintRaw(benchmark::State &state)
{
    benchApp();
    const VT kind = viewOf(state);
    Session s;
    if (!s.ready(state, kind))
        return;
    auto window = rawWindow(recordShown(*s.program, kind), s.program->view(kind)->size());
    for (auto _ : state) {
        window->update();
        runUntilIdle();
    }
    state.SetLabel(viewName(kind));
}
BENCHMARK(BM_FullPaintRaw)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

QScrollBar *pageBar(QWidget *view)
{
    if (auto *analysis = qobject_cast<ZRDAnalysis *>(view))
        return analysis->verticalBar();
    if (auto *report = qobject_cast<ZRDStockReport *>(view))
        return report->scrollBar();
    return nullptr;
}

// One step down or up the page with the bar's arrow, painted.
void BM_ScrollStep(benchmark::State &state)
{
    benchApp();
    const VT kind = viewOf(state);
    Session s;
    if (!s.ready(state, kind))
        return;
    QScrollBar *bar = pageBar(s.program->view(kind));
    if (!bar || bar->maximum() <= bar->singleStep()) {
        state.SkipWithError("the page does not scroll");
        return;
    }
    PaintedArea area;
    const QList<TwipsView *> pictures = s.program->view(kind)->findChildren<TwipsView *>();
    for (TwipsView *picture : pictures)
        picture->installEventFilter(&area);
    bool down = true;
    for (auto _ : state) {
        bar->triggerAction(down ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
        down = !down;
        runUntilIdle();
    }
    double shown = 0;
    for (TwipsView *picture : pictures)
        shown += double(picture->width()) * picture->height();
    state.counters["painted_share"] = area.pixels / shown / double(state.iterations());
    state.SetLabel(viewName(kind));
}
BENCHMARK(BM_ScrollStep)->DenseRange(1, 2)->Unit(benchmark::kMillisecond);

// --- Memory ------------------------------------------------------------------------------------

long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// A child: the program over the folder shows the first study in each view in
// turn and prints its resident memory after each.
int memoryChild(int argc, char **argv, const QString &root)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Program program(root, false);
    if (!program.started || !program.open(0, VT::vtGraph))
        return 1;
    for (VT kind : {VT::vtGraph, VT::vtAnalysis, VT::vtStockReport}) {
        program.window()->ShowView(kind, true);
        runUntilIdle();
        std::printf("%ld\n", residentKilobytes());
    }
    std::fflush(stdout);
    program.window()->close();
    return 0;
}

// The output lines of a child run with the offscreen platform, as numbers;
// empty when it failed.
QList<long> childKilobytes(const QString &program, const QStringList &arguments)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start(program, arguments);
    QList<long> values;
    if (!child.waitForFinished(60000) || child.exitCode() != 0)
        return values;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (!line.trimmed().isEmpty())
            values << line.trimmed().toLong();
    }
    return values;
}

// Resident memory in MB as the iteration "time" is meaningless here: the
// counters carry the figures and the ratios.
void BM_ResidentMemory(benchmark::State &state)
{
    benchApp();
    QTemporaryDir dir;
    if (!copyFolder(preparedFolder(), dir.path())) {
        state.SkipWithError("no folder");
        return;
    }
    // The minimal program is a binary of its own (bench_minimal): this one
    // loads every library of the program, which a minimal program would not.
    const QString minimalProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_minimal");
    const QStringList minimalArguments{QStringLiteral("--memory"), QString::number(WindowSize.width()),
                                       QString::number(WindowSize.height())};
    QList<long> program;
    QList<long> minimal;
    for (auto _ : state) {
        program = childKilobytes(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory-child"), dir.path()});
        minimal = childKilobytes(minimalProgram, minimalArguments);
    }
    if (program.size() != 3 || minimal.size() != 1 || minimal[0] <= 0) {
        state.SkipWithError("a child failed");
        return;
    }
    const char *names[] = {"graph", "analysis", "report"};
    state.counters["minimal_MB"] = minimal[0] / 1024.0;
    for (int i = 0; i < 3; ++i) {
        state.counters[std::string(names[i]) + "_MB"] = program[i] / 1024.0;
        state.counters[std::string(names[i]) + "_ratio"] = double(program[i]) / minimal[0];
    }
}
BENCHMARK(BM_ResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (argc > 2 && std::strcmp(argv[1], "--memory-child") == 0)
        return memoryChild(argc, argv, QString::fromLocal8Bit(argv[2]));
    benchApp();
    std::vector<benchpairs::Pair> pairs;
    const char *names[] = {"graph", "analysis", "report"};
    for (int v = 0; v < 3; ++v) {
        const std::string arg = "/" + std::to_string(v);
        pairs.push_back({std::string("open and show, ") + names[v] + " / raw read + paint",
                         "BM_OpenAndShow" + arg + "/manual_time", "BM_OpenAndShowRaw" + arg, 2.0});
    }
    for (int v = 0; v < 3; ++v) {
        const std::string arg = "/" + std::to_string(v);
        pairs.push_back({std::string("full paint, ") + names[v] + " / direct paint", "BM_FullPaint" + arg,
                         "BM_FullPaintRaw" + arg, 1.3});
    }
    for (int v = 0; v < 3; ++v) {
        const std::string arg = "/" + std::to_string(v);
        pairs.push_back({std::string("redraw, ") + names[v] + " / direct paint", "BM_Redraw" + arg,
                         "BM_FullPaintRaw" + arg, 0});
    }
    for (int v = 1; v < 3; ++v) {
        const std::string arg = "/" + std::to_string(v);
        pairs.push_back({std::string("scroll step, ") + names[v] + " / direct paint", "BM_ScrollStep" + arg,
                         "BM_FullPaintRaw" + arg, 1.0});
    }
    return benchpairs::run(argc, argv, pairs);
}
