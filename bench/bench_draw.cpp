// The twips drawing surface against raw QPainter work on the same image:
// - a full paper at 1920 x 1080 (clear, 120 lines, 60 texts, the amount a
//   ten-year growth graph draws), through ImageSurface in a y-up plot scale,
//   and the same lines and texts drawn by QPainter at precomputed pixels;
// - a drag step: the backing image copied to the window plus an overlay of
//   12 lines, 12 labels and 8 markers, against QPainter drawing the image
//   and the same items itself.
// Each pair runs in the same program; the ratios are printed at the end.

#include "FontSubstitution.h"
#include "PainterSurface.h"
#include "TwipsOverlay.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr int LineCount = 120;
constexpr int TextCount = 60;
constexpr double Dpi = 96;

// The plot scale of a growth graph: x -0.6 .. 14.6, y ln 210 at the top
// down to -0.8.
constexpr double Left = -0.6, Top = 5.3471074, Right = 14.6, Bottom = -0.8;

struct Segment { double x1, y1, x2, y2; qint32 color; };
struct Label { double x, y; QString text; };

const std::vector<Segment> &segments()
{
    static const std::vector<Segment> list = [] {
        std::vector<Segment> s;
        for (int i = 0; i < LineCount; ++i) {
            const double t = i / double(LineCount);
            if (i % 3 == 0)
                s.push_back({t * 14, 0, t * 14, 5.2983174, 0x000000});  // grid columns
            else if (i % 3 == 1)
                s.push_back({-0.5, t * 5.2, 14, t * 5.2, 0x808080});     // value lines
            else
                s.push_back({t * 9, t * 4, t * 9 + 1, t * 4 + 0.3, 0xFF0000}); // series steps
        }
        return s;
    }();
    return list;
}

const std::vector<Label> &labels()
{
    static const std::vector<Label> list = [] {
        std::vector<Label> l;
        for (int i = 0; i < TextCount; ++i)
            l.push_back({(i % 15) - 0.2, 5.0 - (i / 15) * 1.3, QString::number(1995 + i)});
        return l;
    }();
    return list;
}

FontSpec graphFont()
{
    return FontSpec{QStringLiteral("Arial Narrow"), 12, false, false, false, false};
}

QPointF toPixels(double x, double y)
{
    return QPointF((x - Left) * Width / (Right - Left), (y - Top) * Height / (Bottom - Top));
}

QImage blankImage()
{
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    const int dpm = int(std::lround(Dpi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    return image;
}

void BM_SurfacePaper(benchmark::State &state)
{
    ImageSurface surface(QSize(Width, Height), Dpi);
    surface.setFont(graphFont());
    for (auto _ : state) {
        surface.Scale(Left, Top, Right, Bottom);
        surface.Cls();
        for (const Segment &s : segments())
            surface.Line(s.x1, s.y1, s.x2, s.y2, s.color);
        for (const Label &l : labels()) {
            surface.setCurrentX(l.x);
            surface.setCurrentY(l.y);
            surface.Print(l.text, false);
        }
        benchmark::DoNotOptimize(surface.image().constBits());
    }
}
BENCHMARK(BM_SurfacePaper)->Unit(benchmark::kMicrosecond);

void BM_RawPaper(benchmark::State &state)
{
    QImage image = blankImage();
    const QFont font = FontSubstitution::fontFor(graphFont());
    // The pixels are worked out once: the baseline is only the drawing.
    std::vector<QLineF> lines;
    std::vector<QColor> colors;
    for (const Segment &s : segments()) {
        lines.emplace_back(toPixels(s.x1, s.y1), toPixels(s.x2, s.y2));
        colors.emplace_back(QColor(s.color & 0xFF, (s.color >> 8) & 0xFF, (s.color >> 16) & 0xFF));
    }
    for (auto _ : state) {
        QPainter p(&image);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.fillRect(image.rect(), Qt::white);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            p.setPen(QPen(colors[i], 1));
            p.drawLine(lines[i]);
        }
        p.setFont(font);
        p.setPen(Qt::black);
        const QFontMetricsF fm(font, &image);
        for (const Label &l : labels())
            p.drawText(toPixels(l.x, l.y) + QPointF(0, fm.ascent()), l.text);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RawPaper)->Unit(benchmark::kMicrosecond);

// --- A drag step ----------------------------------------------------------------

TwipsOverlay makeOverlay()
{
    TwipsOverlay overlay;
    overlay.setMapping(QTransform(Width / (Right - Left), 0, 0, Height / (Bottom - Top), -Left * Width / (Right - Left),
                                  -Top * Height / (Bottom - Top)));
    for (int i = 0; i < 12; ++i) {
        OverlayItem line;
        line.kind = OverlayItem::Kind::Line;
        line.p1 = QPointF(i, 1);
        line.p2 = QPointF(i + 5, 3);
        line.color = Qt::blue;
        line.penWidth = 2;
        overlay.add(line);
        OverlayItem label;
        label.kind = OverlayItem::Kind::Text;
        label.p1 = QPointF(i, 4);
        label.text = QStringLiteral("%1.5%").arg(i);
        label.font = graphFont();
        overlay.add(label);
    }
    for (int i = 0; i < 8; ++i) {
        OverlayItem marker;
        marker.kind = OverlayItem::Kind::Marker;
        marker.p1 = QPointF(i + 0.5, 2);
        marker.color = Qt::red;
        overlay.add(marker);
    }
    return overlay;
}

void BM_SurfaceDragStep(benchmark::State &state)
{
    const QImage paper = blankImage();
    QImage window = blankImage();
    TwipsOverlay overlay = makeOverlay();
    int step = 0;
    for (auto _ : state) {
        // Move one line end, as a drag does, then repaint the window.
        overlay.setPoints(1, QPointF(0, 1), QPointF(5, 3 + (step++ % 10) * 0.01));
        QPainter p(&window);
        p.drawImage(QPointF(0, 0), paper);
        overlay.paint(p);
        p.end();
        benchmark::DoNotOptimize(window.constBits());
    }
}
BENCHMARK(BM_SurfaceDragStep)->Unit(benchmark::kMicrosecond);

void BM_RawDragStep(benchmark::State &state)
{
    const QImage paper = blankImage();
    QImage window = blankImage();
    const QFont font = FontSubstitution::fontFor(graphFont());
    const QFontMetricsF fm(font, &window);
    for (auto _ : state) {
        QPainter p(&window);
        p.drawImage(QPointF(0, 0), paper);
        for (int i = 0; i < 12; ++i) {
            p.setPen(QPen(Qt::blue, 2));
            p.drawLine(toPixels(i, 1), toPixels(i + 5, 3));
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(toPixels(i, 4) + QPointF(0, fm.ascent()), QStringLiteral("%1.5%").arg(i));
        }
        for (int i = 0; i < 8; ++i) {
            const QPointF c = toPixels(i + 0.5, 2);
            p.fillRect(QRectF(c.x() - 3.5, c.y() - 3.5, 7, 7), Qt::red);
        }
        p.end();
        benchmark::DoNotOptimize(window.constBits());
    }
}
BENCHMARK(BM_RawDragStep)->Unit(benchmark::kMicrosecond);

// Prints each run as usual and keeps its CPU time (steadier than the wall
// clock on a shared machine), for the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> times;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            times[run.benchmark_name()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

void printRatio(const RatioReporter &reporter, const char *what, const std::string &ours, const std::string &raw)
{
    // With --benchmark_repetitions the medians are compared.
    const auto pick = [&](const std::string &name) {
        const auto median = reporter.times.find(name + "_median");
        return median != reporter.times.end() ? median : reporter.times.find(name);
    };
    const auto a = pick(ours), b = pick(raw);
    if (a == reporter.times.end() || b == reporter.times.end() || b->second <= 0)
        return;
    std::printf("%s: %.1f us CPU through the surface, %.1f us raw, ratio %.2f\n", what, a->second, b->second,
                a->second / b->second);
}

} // namespace

int main(int argc, char **argv)
{
    // Fonts need a GUI application; benchmarks run without a display.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    int qtArgc = 1;
    char name[] = "bench_draw";
    char *qtArgv[] = {name, nullptr};
    QApplication app(qtArgc, qtArgv);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatio(reporter, "Paper at 1920x1080 (120 lines, 60 texts)", "BM_SurfacePaper", "BM_RawPaper");
    printRatio(reporter, "Drag step (paper copy, 12 lines, 12 labels, 8 markers)", "BM_SurfaceDragStep",
               "BM_RawDragStep");
    benchmark::Shutdown();
    return 0;
}
