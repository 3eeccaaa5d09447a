// Timings of the stock study graph on screen: a full redraw of a ten-year
// company at 1920 x 1080, and one drag step of a projection marker. Each is
// paired with a raw QPainter baseline that draws the same lines, circles
// and texts (recorded from the graph's own drawing), so the ratio shows what
// the graph's own work costs over the painting itself.

#include "BenchDrawing.h"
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

// Draws what a recording holds straight through QPainter, in device pixels.
void BM_GraphFullRedraw(benchmark::State &state)
{
    benchApp();
    GraphController graph;
    graph.module.strings = &strings();
    graph.setUserMode(1);
    graph.setObjCompany(tenYearCompany());
    ImageSurface paper(QSize(1920, 1080));
    for (auto _ : state) {
        paper.ScaleTwips();
        paper.Cls();
        graph.module.DrawGraph(paper, false);
        benchmark::DoNotOptimize(paper.image().constBits());
    }
}
BENCHMARK(BM_GraphFullRedraw)->Unit(benchmark::kMillisecond);

void BM_RawFullRedraw(benchmark::State &state)
{
    benchApp();
    GraphController graph;
    graph.module.strings = &strings();
    graph.setUserMode(1);
    graph.setObjCompany(tenYearCompany());
    RecordingSurface recording(QSizeF(1920, 1080), ImageSurface::screenDpi(), false);
    graph.module.DrawGraph(recording, false);
    const QVector<DrawItem> items = recording.items();
    replayRounds(state, items, QSize(1920, 1080));
}
BENCHMARK(BM_RawFullRedraw)->Unit(benchmark::kMillisecond);

// One drag step: the marker follows the pointer, the line, growth label and
// value label move, and the view repaints its paper image and overlay.
void BM_GraphDragStep(benchmark::State &state)
{
    benchApp();
    ZRDGraph graph;
    graph.resize(1920, 1080);
    graph.setObjCompany(tenYearCompany());
    graph.show();
    graph.Draw();
    TwipsView *plot = graph.plotView();
    const ScreenLabel end = graph.controller().screen.eps.projMarker[1];
    const QPoint at = graph.plotViewPos(end.left + end.width / 2, end.top - end.height / 2);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), plot->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(plot, &press);
    QImage frame(plot->size(), QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    const int paperDraws = plot->paperDrawCount();
    for (auto _ : state) {
        const QPointF to(at.x(), at.y() - 40 + (step++ % 80));
        QMouseEvent move(QEvent::MouseMove, to, plot->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(plot, &move);
        plot->render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["paper_redraws"] = double(plot->paperDrawCount() - paperDraws);
}
BENCHMARK(BM_GraphDragStep)->Unit(benchmark::kMillisecond);

// The same frame painted raw: the paper image and the overlay's lines and
// texts.
void BM_RawDragStep(benchmark::State &state)
{
    benchApp();
    ZRDGraph graph;
    graph.resize(1920, 1080);
    graph.setObjCompany(tenYearCompany());
    graph.show();
    graph.Draw();
    TwipsView *plot = graph.plotView();
    const QImage paper = plot->grab().toImage();
    // The overlay's items as device pixels, drawn without the overlay.
    struct RawItem { OverlayItem::Kind kind; QPointF a, b; QString text; QFont font; QColor color; };
    QVector<RawItem> items;
    const TwipsOverlay &overlay = plot->overlay();
    for (int id = 1; id < 100000 && items.size() < overlay.count(); ++id) {
        const OverlayItem *item = overlay.item(id);
        if (!item || !item->visible)
            continue;
        items.append({item->kind, overlay.mapping().map(item->p1), overlay.mapping().map(item->p2), item->text,
                      FontSubstitution::fontFor(item->font), item->color});
    }
    QImage frame(plot->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&frame);
        painter.drawImage(QPointF(0, 0), paper);
        for (const RawItem &i : items) {
            painter.setPen(i.color);
            switch (i.kind) {
            case OverlayItem::Kind::Line: painter.drawLine(i.a, i.b); break;
            case OverlayItem::Kind::Marker: painter.fillRect(QRectF(i.a - QPointF(4, 4), QSizeF(9, 9)), i.color); break;
            case OverlayItem::Kind::Text:
                painter.setFont(i.font);
                painter.drawText(i.a, i.text);
                break;
            default: painter.drawEllipse(QRectF(i.a, i.b)); break;
            }
        }
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["items"] = double(items.size());
}
BENCHMARK(BM_RawDragStep)->Unit(benchmark::kMillisecond);

} // namespace
