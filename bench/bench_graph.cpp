// Timings of the stock study graph on screen: a full redraw of a ten-year
// company at 1920 x 1080, and one drag step of a projection marker. Each is
// paired with a raw baseline that paints the same lines, circles and texts
// (recorded from the graph's own drawing) and the overlay's items from a
// plain widget's paintEvent, so the ratio shows what the graph's own work
// costs over the painting itself.

#include "BenchDrawing.h"
#include "BenchPairs.h"
#include "GraphController.h"
#include "Localizer.h"
#include "PainterSurface.h"
#include "RecordingSurface.h"
#include "TwipsView.h"
#include "ZRDGraph.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

ZRDCompanyPtr tenYearCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Example Works");
    c->intLastFY = 2023;
    c->datLastFY = QDateTime(QDate(2023, 12, 31), QTime(0, 0));
    c->datLatestQEnding = QDateTime(QDate(2024, 6, 30), QTime(0, 0));
    c->datLatestQData = c->datLatestQEnding;
    for (int i = 0; i < 10; ++i) {
        const double wobble = 1.0 + 0.03 * ((i % 3) - 1);
        c->vntYSales[i] = 1200 * std::pow(1.11, 9 - i) * wobble;
        c->vntYPTI[i] = 180 * std::pow(1.11, 9 - i) / wobble;
        c->vntYEPS[i] = 2.3 * std::pow(1.13, 9 - i) * wobble;
        c->vntYHigh[i] = 50 * std::pow(1.1, 9 - i);
        c->vntYLow[i] = 30 * std::pow(1.1, 9 - i);
    }
    for (int q = 0; q < 36; ++q) {
        c->vntQSales[q] = 900 - 8 * q;
        c->vntQEPS[q] = 1.6 - 0.02 * q;
        c->vntQPTI[q] = 130 - q;
    }
    c->sngCurPrice = 110;
    c->sngHighPrice52W = 130;
    c->sngLowPrice52W = 90;
    c->vntJAnalysis->sngProjPriceLow = 80;
    c->vntJAnalysis->sngEstHighPrice = 220;
    for (bool *line : {&c->vntOption->blnRevTrendLine, &c->vntOption->blnRevProjLine,
                       &c->vntOption->blnEPSTrendLine, &c->vntOption->blnEPSProjLine})
        *line = true;
    return c;
}

const Localizer &strings()
{
    static const Localizer texts(QStringLiteral(":/graph/strings.tsv"));
    return texts;
}

// Runs the event loop until the posted paints are done.

// The graph control shown at 1920 x 1080 with the company drawn.
struct ShownGraph
{
    ZRDGraph graph;
    ShownGraph()
    {
        graph.resize(1920, 1080);
        graph.setObjCompany(tenYearCompany());
        graph.show();
        graph.Draw();
        paintPending();
    }
    TwipsView *plot() const { return graph.plotView(); }
};

// The plot's lines, circles and texts as the graph draws them, recorded in
// device pixels, with the overlay's items mapped to device pixels.
struct PlotItems
{
    QVector<DrawItem> items;
    QVector<OverlayItem> overlay;
    QTransform mapping;
    explicit PlotItems(ShownGraph &s)
    {
        RecordingSurface recording(QSizeF(s.plot()->size()), ImageSurface::screenDpi(), false);
        recording.ScaleTwips();
        s.graph.drawPlot(recording, false);
        items = recording.items();
        const TwipsOverlay &o = s.plot()->overlay();
        mapping = o.mapping();
        for (int id : o.ids()) {
            if (const OverlayItem *item = o.item(id); item && item->visible)
                overlay.append(*item);
        }
    }
    // Everything painted straight with the painter, the plain way.
    void paint(QPainter &painter) const
    {
        replayDrawing(painter, items);
        for (const OverlayItem &i : overlay) {
            painter.setPen(QPen(i.color, std::max(1, i.penWidth)));
            painter.setBrush(Qt::NoBrush);
            const QPointF a = mapping.map(i.p1), b = mapping.map(i.p2);
            switch (i.kind) {
            case OverlayItem::Kind::Line: painter.drawLine(a, b); break;
            case OverlayItem::Kind::Marker: painter.fillRect(QRectF(a - QPointF(3, 3), QSizeF(7, 7)), i.color); break;
            case OverlayItem::Kind::Text:
                painter.setFont(FontSubstitution::fontFor(i.font));
                painter.drawText(a, i.text);
                break;
            case OverlayItem::Kind::Box: painter.drawRect(QRectF(a, b).normalized()); break;
            case OverlayItem::Kind::Ellipse: painter.drawEllipse(QRectF(a, b).normalized()); break;
            }
        }
    }
};

// The plot drawn again (the graph's own work: scales, lines, labels) and
// shown: the paint goes straight from the kept drawing into the window.
void BM_GraphFullRedraw(benchmark::State &state)
{
    benchApp();
    ShownGraph s;
    const int draws = s.plot()->paperDrawCount();
    for (auto _ : state) {
        s.plot()->drawNow();
        paintPending();
    }
    state.counters["paints_per_draw"] = double(s.plot()->paintCount()) / std::max(1, s.plot()->paperDrawCount() - draws);
}
BENCHMARK(BM_GraphFullRedraw)->Unit(benchmark::kMillisecond);

// The same lines, circles and texts painted by a plain widget's paintEvent
// into a window of the plot's size.
void BM_RawFullRedraw(benchmark::State &state)
{
    benchApp();
    ShownGraph s;
    const PlotItems items(s);
    DirectPaintWindow window([&items](QPainter &painter, const QRect &) { items.paint(painter); }, s.plot()->size());
    window.show();
    paintPending();
    for (auto _ : state) {
        window.update();
        paintPending();
    }
    state.counters["items"] = double(items.items.size() + items.overlay.size());
}
BENCHMARK(BM_RawFullRedraw)->Unit(benchmark::kMillisecond);

// One drag step: the marker follows the pointer, the line, growth label and
// value label move, and the view repaints where they were and are.
void BM_GraphDragStep(benchmark::State &state)
{
    benchApp();
    ShownGraph s;
    TwipsView *plot = s.plot();
    const ScreenLabel end = s.graph.controller().screen.eps.projMarker[1];
    const QPoint at = s.graph.plotViewPos(end.left + end.width / 2, end.top - end.height / 2);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), plot->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(plot, &press);
    int step = 0;
    const int paperDraws = plot->paperDrawCount();
    for (auto _ : state) {
        const QPointF to(at.x(), at.y() - 40 + (step++ % 80));
        QMouseEvent move(QEvent::MouseMove, to, plot->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(plot, &move);
        paintPending();
    }
    state.counters["paper_redraws"] = double(plot->paperDrawCount() - paperDraws);
}
BENCHMARK(BM_GraphDragStep)->Unit(benchmark::kMillisecond);

// The plain way to show the same frame: the plot's items and the overlay
// painted directly by a plain widget's paintEvent.
void BM_RawDragStep(benchmark::State &state)
{
    BM_RawFullRedraw(state);
}
BENCHMARK(BM_RawDragStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchApp();
    return benchpairs::run(argc, argv,
                           {{"graph plot redraw, 1920x1080 / direct paint", "BM_GraphFullRedraw", "BM_RawFullRedraw", 0},
                            {"graph drag step / direct paint", "BM_GraphDragStep", "BM_RawDragStep", 1.0}});
}
