// Portfolio review worksheet A: the values and alerts of a company, a full
// draw of the worksheet at 1920 x 1080, and one scroll step (the worksheet
// shown in a window, timed up to its paint on screen), each beside a raw
// baseline doing the same physical work the plain way (a bare pass over the
// same quarterly arrays; a plain widget of the view's size whose paintEvent
// paints the same recorded texts, lines and boxes, scrolled by the same
// step for the scroll).

#include "BenchDrawing.h"
#include "BenchPairs.h"
#include "DOLMAAlerts.h"
#include "DOLMAData.h"
#include "ReportSurfaceView.h"
#include "ZRDDOLMA.h"

#include <QPainter>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace {

ZRDCompanyPtr benchCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Bench Company");
    c->strSymbol = QStringLiteral("BCH");
    c->intLastFY = 2007;
    c->datLastFY = QDateTime(QDate(2007, 12, 31), QTime(0, 0));
    c->datLatestQData = c->datLastFY;
    c->datLatestQEnding = c->datLastFY;
    c->sngRevProjGrRate = 0.1f;
    c->sngEPSProjGrRate = 0.12f;
    for (int k = 0; k < 36; ++k) {
        const double g = 1.0 + 0.02 * (35 - k);
        c->vntQSales[k] = 1000 * g;
        c->vntQPTI[k] = 150 * g;
        c->vntQNetInc[k] = 100 * g;
        c->vntQEPS[k] = 0.5 * g;
        c->vntQTaxRate[k] = 33.3;
    }
    for (int y = 0; y < 10; ++y) {
        c->vntYSales[y] = 4000 - 100 * y;
        c->vntYPTI[y] = 600 - 20 * y;
    }
    return c;
}

void BM_DOLMAValuesAndAlerts(benchmark::State &state)
{
    const ZRDCompanyPtr company = benchCompany();
    for (auto _ : state) {
        const QVector<ReportValue> values = dolma::BuildValues(*company, QStringLiteral("JS"), {}, {});
        const dolma::AlertResult alerts = dolma::CheckAlerts(values, dolma::GetAvgPreTaxMargin(*company));
        benchmark::DoNotOptimize(alerts.codes.data());
    }
}
BENCHMARK(BM_DOLMAValuesAndAlerts)->Unit(benchmark::kMicrosecond);

// The same arithmetic over the same arrays with nothing around it: 18
// columns of 36 doubles, sums of four, changes against four rows back.
void BM_DOLMAValuesAndAlertsRaw(benchmark::State &state)
{
    const ZRDCompanyPtr c = benchCompany();
    for (auto _ : state) {
        double v[18][36] = {};
        for (int r = 0; r < 36; ++r) {
            const int k = 35 - r;
            v[1][r] = c->vntQEPS[k];
            v[3][r] = c->vntQPTI[k];
            v[4][r] = c->vntQSales[k] != 0 ? c->vntQPTI[k] / c->vntQSales[k] : 0;
            v[6][r] = c->vntQSales[k];
            v[8][r] = c->vntQTaxRate[k] * 0.01;
            v[13][r] = c->vntQPTI[k] - c->vntQNetInc[k];
        }
        for (int r = 3; r < 36; ++r)
            for (int col : {1, 3, 6, 13}) {
                const double s = v[col][r] + v[col][r - 1] + v[col][r - 2] + v[col][r - 3];
                v[col == 1 ? 9 : col == 3 ? 10 : col == 6 ? 12 : 13][r] = s;
            }
        for (int r = 4; r < 36; ++r)
            for (int pair : {1, 3, 6, 9, 10, 12})
                v[pair + 1 < 18 ? pair + 1 : 17][r] = v[pair][r - 4] > 0 ? v[pair][r] / v[pair][r - 4] - 1 : 0;
        int alerts = 0;
        for (int col = 0; col < 18; ++col)
            alerts += v[col][35] < 0.9 * v[col][34];
        benchmark::DoNotOptimize(alerts);
        benchmark::DoNotOptimize(&v);
    }
}
BENCHMARK(BM_DOLMAValuesAndAlertsRaw)->Unit(benchmark::kMicrosecond);

struct Worksheet
{
    ZRDDOLMA w;
    Worksheet()
    {
        w.resize(1920, 1080);
        w.show();
        w.setObjCompany(benchCompany());
        w.CheckAssistantData();
        w.Draw();
        w.Draw();
        paintPending();
    }
};

// The worksheet's drawing as recorded items, on a surface of the same size.
QVector<DrawItem> recordedWorksheet(Worksheet &sheet)
{
    const QSize size = sheet.w.surfaceView()->fixedPaperSize();
    RecordingSurface recording(QSizeF(size), ImageSurface::screenDpi(), false);
    ReportDrawState &d = sheet.w.drawState();
    TwipsSurface *screen = d.surface;
    d.surface = &recording;
    recording.setFont(d.SmallFont);
    for (int section = 1; section <= 2; ++section)
        sheet.w.band(section)->Draw();
    d.surface = screen;
    return recording.items();
}

void BM_DOLMADraw(benchmark::State &state)
{
    benchApp();
    Worksheet sheet;
    for (auto _ : state) {
        sheet.w.Draw();
        paintPending();
    }
}
BENCHMARK(BM_DOLMADraw)->Unit(benchmark::kMillisecond);

void BM_DOLMADrawRaw(benchmark::State &state)
{
    benchApp();
    Worksheet sheet;
    directPaintRounds(state, recordedWorksheet(sheet), sheet.w.surfaceView()->size(), QPainter::Antialiasing);
}
BENCHMARK(BM_DOLMADrawRaw)->Unit(benchmark::kMillisecond);

void BM_DOLMAScroll(benchmark::State &state)
{
    benchApp();
    Worksheet sheet;
    QScrollBar *bar = sheet.w.verticalBar();
    bool down = true;
    for (auto _ : state) {
        bar->setValue(down ? bar->singleStep() : 0);
        down = !down;
        paintPending();
    }
}
BENCHMARK(BM_DOLMAScroll)->Unit(benchmark::kMillisecond);

// The window moved by one step and the band it newly shows painted from the
// same items.
void BM_DOLMAScrollRaw(benchmark::State &state)
{
    benchApp();
    Worksheet sheet;
    const double tpp = sheet.w.surfaceView()->paper().TwipsPerPixelY();
    const int step = std::max(1, int(sheet.w.verticalBar()->singleStep() / tpp));
    directScrollRounds(state, recordedWorksheet(sheet), sheet.w.surfaceView()->size(), step,
                       QPainter::Antialiasing);
}
BENCHMARK(BM_DOLMAScrollRaw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchApp();
    return benchpairs::run(argc, argv,
                           {
                               {"worksheet A values and alerts / bare pass", "BM_DOLMAValuesAndAlerts",
                                "BM_DOLMAValuesAndAlertsRaw", 0},
                               {"worksheet A draw 1920x1080 / direct paint", "BM_DOLMADraw", "BM_DOLMADrawRaw", 0},
                               {"worksheet A scroll step / direct scroll and paint", "BM_DOLMAScroll", "BM_DOLMAScrollRaw", 0},
                           });
}
