// Timings of the check list on screen at 1920 x 1080, as the user sees it:
// - the whole sheet laid out and drawn for a new size of the control: the
//   header block and every part computed, measured and recorded (the click
//   areas and section extents of the whole tall sheet), and the screen's
//   part of the header and the sheet painted (the sheet view paints only
//   what shows);
// - the header and the whole sheet computed and drawn again at the same size
//   (the host's Refresh);
// - one hover step: a mouse move over the sheet finds the item under the
//   pointer among the sheet's hit areas and sets the pointer's shape.
// The control is shown in a window of that size and each draw is timed up
// to its paint on screen. Each is paired with a raw baseline doing the same
// physical work the plain way: the layout's baseline is a plain widget of
// the same size whose paintEvent paints the lines, boxes and texts that the
// control paints on screen (recorded from the control's own drawing, what
// touches the screen); the hover's baseline tests the same rectangles with
// QRectF::contains and sets the same cursor.

#include "BenchDrawing.h"
#include "BenchPairs.h"
#include "CheckList.h"
#include "PainterSurface.h"
#include "RecordingSurface.h"
#include "TwipsView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

namespace {

ZRDCompanyPtr studiedCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Example Works");
    c->strUpdatedPerson = QStringLiteral("JD");
    c->datLastStudied = QDateTime(QDate(2024, 3, 15), QTime(0, 0));
    c->intLastFY = 2023;
    c->vntYSales = {1200, 1100, 1000, 900, 800, 600, 550, 500, 450, 400};
    c->vntYEPS = {2.0, 1.8, 1.6, 1.4, 1.2, 1.1, 1.0, 0.9, 0.8, 0.7};
    c->vntYHigh = {44, 38, 30, 27, 22, 20, 18, 16, 14, 12};
    c->vntYLow = {30, 26, 22, 18, 15, 13, 12, 11, 10, 9};
    c->sngCurPrice = 41;
    c->sngLatestQEPS = 2.2f;
    c->vntJVNL->strReason = QStringLiteral("Margins widened as the company bought back shares.");
    c->vntJVNL->vntDiscuss[1] = true;
    c->vntJVNL->vntStrikePEHigh[4] = true;
    c->vntJVNL->strRevObj = QStringLiteral("YES");
    return c;
}

struct Screen
{
    QApplication &application = benchApp(); // before the first widget
    CheckList view;
    Screen()
    {
        view.setUserMode(1);
        view.setShowHeader(true);
        view.setObjCompany(studiedCompany());
        view.CircleOn(cloPart1k, 0xFF, 2);
        view.CircleOn(cloPart3ck, 0xFF, 2);
        view.resize(1920, 1080);
        view.show();
        view.Refresh();
        paintPending();
    }
    TwipsView &sheet() { return *static_cast<TwipsView *>(view.sheetView()); }
    TwipsView &header() { return *static_cast<TwipsView *>(view.headerView()); }
};

// The lines, boxes and texts the control paints for its top screen, in the
// screen's pixels: the header block and the sheet below it.
QVector<DrawItem> recordScreen(Screen &s)
{
    QVector<DrawItem> all;
    const QSizeF headerSize = s.header().paperSurface().deviceSize();
    RecordingSurface header(headerSize, ImageSurface::screenDpi(), false);
    s.view.sheet().DrawSheetHeader(header, false, float(header.ScaleWidth() / 10));
    all += header.items();
    const QSizeF sheetSize = s.sheet().paperSurface().deviceSize();
    RecordingSurface sheet(sheetSize, ImageSurface::screenDpi(), false);
    sheet.setFontName(QStringLiteral("Arial Narrow"));
    sheet.Scale(0, 0, 7.6, sheetSize.height() * sheet.TwipsPerPixelY());
    s.view.sheet().DrawSheet(sheet, false);
    const QPointF offset(0, s.view.sheetView()->y());
    const QRectF screen(QPointF(0, 0), QSizeF(s.view.size()));
    for (DrawItem i : sheet.items()) {
        i.p1 += offset;
        i.p2 += offset;
        i.rect.translate(offset);
        const QRectF box = i.kind == DrawItem::Kind::Line ? QRectF(i.p1, i.p2).normalized() : i.rect.normalized();
        if (i.kind != DrawItem::Kind::Clear && box.adjusted(-3, -3, 3, 3).intersects(screen))
            all.append(i);
    }
    all.removeIf([](const DrawItem &i) { return i.kind == DrawItem::Kind::Clear; });
    return all;
}

void BM_CheckListLayout(benchmark::State &state)
{
    Screen s;
    const QSize sizes[2] = {QSize(1920, 1080), QSize(1910, 1080)};
    int k = 0;
    for (auto _ : state) {
        k ^= 1;
        s.view.resize(sizes[k]); // lays the sheet out and draws it for the new size
        paintPending();
        benchmark::DoNotOptimize(s.view.sheetHeightTwips());
    }
}
BENCHMARK(BM_CheckListLayout)->Unit(benchmark::kMillisecond);

// The header and the whole sheet computed and drawn again at the same size,
// the screen's part painted (what a command that changes the explanation,
// or the host's Refresh, costs).
void BM_CheckListDraw(benchmark::State &state)
{
    Screen s;
    for (auto _ : state) {
        s.view.Refresh();
        paintPending();
        benchmark::DoNotOptimize(s.view.sheetHeightTwips());
    }
}
BENCHMARK(BM_CheckListDraw)->Unit(benchmark::kMillisecond);

void BM_CheckListLayoutRaw(benchmark::State &state)
{
    Screen s;
    const QVector<DrawItem> items = recordScreen(s);
    directPaintRounds(state, items, s.view.size());
}
BENCHMARK(BM_CheckListLayoutRaw)->Unit(benchmark::kMillisecond);

// Points over Part 1 to Part 3 of the top screen, from item to item.
QVector<QPointF> hoverPoints(Screen &s)
{
    QVector<QPointF> points;
    for (int item : {cloPart1a, cloPart1k, cloPart2d, cloPart2l, cloPart2m, cloPart2q}) {
        const auto &area = s.view.sheet().objClickAreas[item];
        points.append(QPointF((area->objUpperLeft()->X + area->objLowerRight()->X) / 2,
                              (area->objUpperLeft()->Y + area->objLowerRight()->Y) / 2));
    }
    return points;
}

void BM_CheckListHover(benchmark::State &state)
{
    Screen s;
    QVector<QPoint> moves;
    for (const QPointF &p : hoverPoints(s))
        moves.append(s.view.viewPos(float(p.x()), float(p.y())));
    int k = 0;
    for (auto _ : state) {
        const QPointF at(moves[k++ % moves.size()]);
        QMouseEvent move(QEvent::MouseMove, at, s.view.sheetView()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(s.view.sheetView(), &move);
    }
}
BENCHMARK(BM_CheckListHover)->Unit(benchmark::kMicrosecond);

void BM_CheckListHoverRaw(benchmark::State &state)
{
    Screen s;
    QVector<QRectF> areas;
    for (const auto &a : s.view.sheet().objClickAreas)
        areas.append(a ? QRectF(QPointF(a->objUpperLeft()->X, a->objUpperLeft()->Y),
                                QPointF(a->objLowerRight()->X, a->objLowerRight()->Y))
                       : QRectF());
    const QVector<QPointF> points = hoverPoints(s);
    QWidget *target = s.view.sheetView();
    int k = 0;
    for (auto _ : state) {
        const QPointF p = points[k++ % points.size()];
        int found = -1;
        for (int i = 0; i < areas.size(); ++i) {
            if (!areas[i].isNull() && areas[i].contains(p)) {
                found = i;
                break;
            }
        }
        target->setCursor(found % 2 ? Qt::PointingHandCursor : Qt::CrossCursor);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_CheckListHoverRaw)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return benchpairs::run(argc, argv,
                           {
                               {"check list layout 1920x1080 / direct paint", "BM_CheckListLayout",
                                "BM_CheckListLayoutRaw", 0},
                               {"check list draw 1920x1080 / direct paint", "BM_CheckListDraw",
                                "BM_CheckListLayoutRaw", 0},
                               {"check list hover step / raw hit test", "BM_CheckListHover", "BM_CheckListHoverRaw", 0},
                           });
}
