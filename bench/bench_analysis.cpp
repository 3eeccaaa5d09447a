// Timings of the stock study analysis on screen at 1920 x 1080: the whole
// page computed and drawn, and the redraw an item command causes (the zone
// split of Part 4 switched; the control draws the whole page again). Each
// is paired with a raw QPainter baseline that draws the same lines, boxes
// and texts (recorded from the page's own drawing) straight into an image,
// so the ratio shows what the page's own work costs over the painting.

#include "BenchDrawing.h"
#include "AnalysisObject.h"
#include "BenchPairs.h"
#include "FontSubstitution.h"
#include "PainterSurface.h"
#include "RecordingSurface.h"
#include "TwipsView.h"
#include "ZRDAnalysis.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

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
    c->vntYSales.resize(10);
    for (QVector<double> *v : {&c->vntYSales, &c->vntYPTI, &c->vntYNetInc, &c->vntYComEquity, &c->vntYLongTDebt,
                               &c->vntYEPS, &c->vntYHigh, &c->vntYLow, &c->vntYDiv, &c->vntYBookVal})
        v->resize(10);
    for (int i = 0; i < 10; ++i) {
        const double growth = std::pow(1.11, 9 - i), wobble = 1.0 + 0.03 * ((i % 3) - 1);
        c->vntYSales[i] = 1200 * growth * wobble;
        c->vntYPTI[i] = 180 * growth / wobble;
        c->vntYNetInc[i] = 115 * growth;
        c->vntYComEquity[i] = 700 * growth;
        c->vntYLongTDebt[i] = 250;
        c->vntYEPS[i] = 2.3 * growth * wobble;
        c->vntYHigh[i] = 2.3 * growth * 22 * wobble;
        c->vntYLow[i] = 2.3 * growth * 13 / wobble;
        c->vntYDiv[i] = 0.6 * growth;
        c->vntYBookVal[i] = 14 * growth;
    }
    c->vntQEPS = {1.9, 1.8, 1.8, 1.7};
    c->sngCurPrice = 110;
    c->sngHighPrice52W = 130;
    c->sngLowPrice52W = 90;
    c->sngCurDiv = 1.6f;
    c->sngEPSProjGrRate = 0.1f;
    c->vntJAnalysis->sngProjPriceLow = 80;
    return c;
}

// The page of a control sized to the screen, with a company loaded.
struct Screen
{
    QApplication &application = benchApp(); // before the first widget
    ZRDAnalysis view;
    Screen()
    {
        view.resize(1920, 1080);
        view.setObjCompany(tenYearCompany());
        view.show();
        view.Draw();
    }
};

// The lines, boxes and texts the page draws, recorded in device pixels.
QVector<DrawItem> recordPage(ZRDAnalysis &view, QSize &size)
{
    size = static_cast<TwipsView *>(view.pageView())->paperSurface().deviceSize().toSize();
    RecordingSurface recording(QSizeF(size), ImageSurface::screenDpi(), false);
    // The page keeps the fonts the control laid it out with.
    recording.Scale(0, 0, 7.6, size.height() * recording.TwipsPerPixelY());
    view.module().page.DrawAnalysisPage(false, recording);
    return recording.items();
}

void rawPage(benchmark::State &state)
{
    Screen s;
    QSize size;
    const QVector<DrawItem> items = recordPage(s.view, size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        replayDrawing(painter, items);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["items"] = double(items.size());
}

void BM_AnalysisPage(benchmark::State &state)
{
    Screen s;
    for (auto _ : state) {
        s.view.Draw(); // computes every section and draws the page
        benchmark::DoNotOptimize(static_cast<TwipsView *>(s.view.pageView())->paperSurface().deviceSize());
    }
}
BENCHMARK(BM_AnalysisPage)->Unit(benchmark::kMillisecond);

void BM_AnalysisPageRaw(benchmark::State &state) { rawPage(state); }
BENCHMARK(BM_AnalysisPageRaw)->Unit(benchmark::kMillisecond);

// A zone split chosen from the Part 4 menu: the command, the guide update
// and the redraw it causes.
void BM_AnalysisCommandRedraw(benchmark::State &state)
{
    Screen s;
    s.view.module().item.enumObject = zrdPart4C;
    int tag = 12;
    for (auto _ : state) {
        tag = tag == 12 ? 13 : 12;
        benchmark::DoNotOptimize(s.view.Analysis_MenuClick(tag));
    }
}
BENCHMARK(BM_AnalysisCommandRedraw)->Unit(benchmark::kMillisecond);

void BM_AnalysisCommandRedrawRaw(benchmark::State &state) { rawPage(state); }
BENCHMARK(BM_AnalysisCommandRedrawRaw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return benchpairs::run(argc, argv,
                           {
                               {"analysis page 1920x1080 / raw painter", "BM_AnalysisPage", "BM_AnalysisPageRaw", 0},
                               {"command redraw / raw painter", "BM_AnalysisCommandRedraw",
                                "BM_AnalysisCommandRedrawRaw", 0},
                           });
}
