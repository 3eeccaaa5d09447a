// Timings of the stock study analysis on screen at 1920 x 1080, as the user
// sees it:
// - the whole page: every section computed and laid out (the click areas,
//   struck cells and section bands of the whole tall page), and the screen's
//   part of the page painted (the page view paints only what shows);
// - the redraw an item command causes with Part 4 on screen (the zone split
//   of Part 4 switched): the command, the guide update, every section
//   computed again, Parts 4 and 5 laid out and drawn again, and the screen
//   painted again below the top of Part 4.
// Each is paired with a raw baseline that does the same physical painting:
// a plain widget's paintEvent replays the lines, boxes and texts that the
// control paints (recorded from the page's own drawing and picked by the same
// rule, what touches the screen's part of the page, from the top of Part 4
// down for the command) into a window of the screen's size. The ratio shows
// what the page's own work costs over that painting.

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
#include <QScrollBar>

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
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    TwipsView &page() { return *static_cast<TwipsView *>(view.pageView()); }
    // The page pixels on screen.
    QRect shown() { return QRect(page().scrollOffset(), page().size()); }
    // Scrolls the top of Part 4 to the top of the screen (as far as the
    // page goes).
    void showPart4()
    {
        const double pixel = page().paperSurface().TwipsPerPixelY();
        view.verticalBar()->setValue(int(view.data().sngSection4Top / pixel));
    }
};

// The lines, boxes and texts the page draws, recorded in device pixels.
QVector<DrawItem> recordPage(ZRDAnalysis &view)
{
    const QSizeF size = static_cast<TwipsView *>(view.pageView())->paperSurface().deviceSize();
    RecordingSurface recording(size, ImageSurface::screenDpi(), false);
    // The page keeps the fonts the control laid it out with.
    recording.Scale(0, 0, 7.6, size.height() * recording.TwipsPerPixelY());
    view.module().page.DrawAnalysisPage(false, recording);
    return recording.items();
}

// The items that touch the area, as the page view picks what to paint: a
// pen's reach around lines and boxes, a line of text above and below a text
// and everything to its right (the view does not measure texts).
QVector<DrawItem> touching(const QVector<DrawItem> &items, const QRect &area)
{
    QVector<DrawItem> picked;
    for (const DrawItem &i : items) {
        QRectF box = i.rect.normalized();
        if (i.kind == DrawItem::Kind::Text) {
            const qreal line = box.height();
            box = QRectF(QPointF(box.left() - line, box.top() - line), QPointF(1e9, box.top() + 2 * line));
        } else {
            const qreal reach = std::max(1, i.penWidth) / 2.0 + 2;
            box.adjust(-reach, -reach, reach, reach);
        }
        if (i.kind == DrawItem::Kind::Clear || box.intersects(QRectF(area)))
            picked.append(i);
    }
    return picked;
}


// Paints the items from a plain widget's paintEvent into a window of the
// screen's size, the area's part of the page white first.
void rawPaint(benchmark::State &state, const QVector<DrawItem> &items, const QRect &screen, const QRect &blank)
{
    DirectPaintWindow window(
        [&](QPainter &painter, const QRect &) {
            painter.translate(-screen.topLeft());
            painter.fillRect(blank, Qt::white);
            replayDrawing(painter, items);
        },
        screen.size());
    window.show();
    paintPending();
    for (auto _ : state) {
        window.update();
        paintPending();
    }
    state.counters["items"] = double(items.size());
}

void BM_AnalysisPage(benchmark::State &state)
{
    Screen s;
    for (auto _ : state) {
        s.view.Draw(); // computes every section and lays the page out
        paintPending(); // the screen's part painted
        benchmark::DoNotOptimize(s.page().paperSurface().deviceSize());
    }
}
BENCHMARK(BM_AnalysisPage)->Unit(benchmark::kMillisecond);

void BM_AnalysisPageRaw(benchmark::State &state)
{
    Screen s;
    const QRect screen = s.shown();
    QVector<DrawItem> items = touching(recordPage(s.view), screen);
    items.removeIf([](const DrawItem &i) { return i.kind == DrawItem::Kind::Clear; });
    rawPaint(state, items, screen, screen);
}
BENCHMARK(BM_AnalysisPageRaw)->Unit(benchmark::kMillisecond);

// A zone split chosen from the Part 4 menu with Part 4 on screen: the
// command, the guide update and the redraw it causes.
void BM_AnalysisCommandRedraw(benchmark::State &state)
{
    Screen s;
    s.showPart4();
    s.view.module().item.enumObject = zrdPart4C;
    int tag = 12;
    for (auto _ : state) {
        tag = tag == 12 ? 13 : 12;
        benchmark::DoNotOptimize(s.view.Analysis_MenuClick(tag));
        paintPending();
    }
}
BENCHMARK(BM_AnalysisCommandRedraw)->Unit(benchmark::kMillisecond);

// The items of Parts 4 and 5 on screen, over the screen below the top of
// Part 4 made white.
void BM_AnalysisCommandRedrawRaw(benchmark::State &state)
{
    Screen s;
    s.showPart4();
    const QRect screen = s.shown();
    const double top = s.view.data().sngSection4Top / s.page().paperSurface().TwipsPerPixelY();
    QVector<DrawItem> items = touching(recordPage(s.view), screen);
    items.removeIf([top](const DrawItem &i) { return i.kind == DrawItem::Kind::Clear || i.rect.top() < top - 1; });
    const QRect below = QRect(QPoint(screen.left(), int(top)), screen.bottomRight()) & screen;
    rawPaint(state, items, screen, below);
}
BENCHMARK(BM_AnalysisCommandRedrawRaw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return benchpairs::run(argc, argv,
                           {
                               {"analysis page 1920x1080 / raw painter", "BM_AnalysisPage", "BM_AnalysisPageRaw", 0},
                               {"Part 4 command redraw / raw painter", "BM_AnalysisCommandRedraw",
                                "BM_AnalysisCommandRedrawRaw", 0},
                           });
}
