// Timings of the portfolio review summary report with fifty companies:
// - the rows and alert rules worked out when the companies are handed over,
//   against a bare pass over the same company arrays;
// - a full draw of the report in a control of 1920 x 1080 pixels shown in
//   a window, timed up to its paint on screen, against a plain widget of
//   the shown part's size whose paintEvent paints the same recorded texts,
//   lines and boxes;
// - one step of scrolling, which paints only the band newly shown from the
//   kept drawing, against the plain widget scrolled by the same step and
//   painting the recorded drawing into the band it exposes.

#include "BenchDrawing.h"
#include "BenchPairs.h"
#include "ReportSurfaceView.h"
#include "RecordingSurface.h"
#include "ZRDCompany.h"
#include "ZRDDOLMReportControl.h"

#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace {

QVector<std::shared_ptr<ZRDCompany>> fiftyCompanies()
{
    QVector<std::shared_ptr<ZRDCompany>> list;
    for (int n = 0; n < 50; ++n) {
        auto c = std::make_shared<ZRDCompany>();
        c->lngCompanyID = n + 1;
        c->strName = QStringLiteral("Reviewed Company Number %1").arg(n + 1);
        c->sngCurPrice = 20 + n;
        c->sngCurDiv = 0.5f;
        c->sngEPSProjGrRate = 0.1f + 0.002f * n;
        c->sngRevProjGrRate = 0.09f;
        c->datLatestQData = QDateTime(QDate(2026, 9, 30), QTime(0, 0));
        c->datLatestQEnding = QDateTime(QDate(2026, 6, 30), QTime(0, 0));
        for (int a = 0; a < 36; ++a) {
            const double g = std::pow(1.02, 35 - a);
            c->vntQEPS[a] = 0.4 * g;
            c->vntQSales[a] = 150 * g;
            c->vntQPTI[a] = 20 * g;
        }
        for (int y = 0; y < 10; ++y) {
            c->vntYPTI[y] = 70 - y;
            c->vntYSales[y] = 600 - 10 * y;
            c->vntYEPS[y] = 1.6 - 0.1 * y;
        }
        c->vntJAnalysis->sngAvgPEHigh = 24;
        c->vntJAnalysis->sngAvgPELow = 14;
        c->vntJAnalysis->sngProjPriceLow = 15 + n;
        c->vntJAnalysis->sngEstHighPrice = 45 + 2 * n;
        c->vntJAnalysis->sngAvgPayout = 0.25f;
        c->vntJGraph->sngFactorEPS = 1.7f;
        list.append(c);
    }
    return list;
}

const QVector<std::shared_ptr<ZRDCompany>> &companies()
{
    static const QVector<std::shared_ptr<ZRDCompany>> list = fiftyCompanies();
    return list;
}

// The control as the main window shows it, drawn once.
dolmreport::ZRDDOLMReport &shownReport()
{
    static dolmreport::ZRDDOLMReport *report = [] {
        benchApp();
        auto *r = new dolmreport::ZRDDOLMReport;
        r->resize(1920, 1080);
        r->show();
        r->setGridShadeColor(0xE0E0E0);
        r->setVntCompanies(companies());
        r->CheckAssistantData();
        r->Draw();
        r->Draw();
        paintPending();
        return r;
    }();
    return *report;
}

// What the report draws, recorded at the size of its paper.
const RecordingSurface &recordedReport()
{
    static RecordingSurface *recording = [] {
        dolmreport::ZRDDOLMReport &r = shownReport();
        const QSize paper = r.surfaceView()->fixedPaperSize();
        auto *rec = new RecordingSurface(QSizeF(paper), r.surfaceView()->paperSurface().dpiX());
        rec->ScaleTwips();
        ReportDrawState &state = r.drawState();
        TwipsSurface *screen = state.surface;
        state.surface = rec;
        r.headerBand().Draw();
        r.tableBand().Draw();
        state.surface = screen;
        r.Draw(); // the hit areas back on the screen's paper
        return rec;
    }();
    return *recording;
}

void BM_RowsAndAlerts(benchmark::State &state)
{
    benchApp();
    dolmreport::DOLMReportModel model;
    for (auto _ : state) {
        model.setCompanies(companies());
        model.CheckAssistantData();
        benchmark::DoNotOptimize(model.rows().data());
    }
}
BENCHMARK(BM_RowsAndAlerts)->Unit(benchmark::kMillisecond);

// The plainest pass over the same figures: each company's quarters, years
// and judgement read and summed once.
void BM_RowsAndAlertsRaw(benchmark::State &state)
{
    for (auto _ : state) {
        double total = 0;
        for (const auto &c : companies()) {
            for (int i = 0; i < 9; ++i)
                total += c->vntQEPS[i] + c->vntQSales[i] + c->vntQPTI[i];
            for (int y = 0; y < 5; ++y)
                total += c->vntYPTI[y] / c->vntYSales[y];
            total += c->sngCurPrice / (c->vntQEPS[1] + c->vntQEPS[2] + c->vntQEPS[3] + c->vntQEPS[4]);
            total += std::pow(1.0 + c->sngEPSProjGrRate, 0.2) + c->vntJAnalysis->sngEstHighPrice;
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_RowsAndAlertsRaw)->Unit(benchmark::kMillisecond);

void BM_FullDraw(benchmark::State &state)
{
    dolmreport::ZRDDOLMReport &r = shownReport();
    for (auto _ : state) {
        r.Draw();
        paintPending();
    }
}
BENCHMARK(BM_FullDraw)->Unit(benchmark::kMillisecond);

void BM_FullDrawRaw(benchmark::State &state)
{
    const RecordingSurface &rec = recordedReport();
    dolmreport::ZRDDOLMReport &r = shownReport();
    directPaintRounds(state, rec.items(), r.surfaceView()->size(), QPainter::Antialiasing);
}
BENCHMARK(BM_FullDrawRaw)->Unit(benchmark::kMillisecond);

void BM_ScrollStep(benchmark::State &state)
{
    dolmreport::ZRDDOLMReport &r = shownReport();
    paintPending();
    const int draws = r.surfaceView()->paperDrawCount();
    int direction = 40;
    for (auto _ : state) {
        QScrollBar *v = r.verticalBar();
        direction = v->value() >= v->maximum() ? 38 : v->value() <= 0 ? 40 : direction;
        int key = direction;
        r.UserControl_KeyDown(key, 0);
        paintPending(); // what the window paints after the step
    }
    if (r.surfaceView()->paperDrawCount() != draws)
        state.SkipWithError("scrolling drew the report again");
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);

// The same step done plainly: the window's picture moved by the step and the
// recorded drawing painted into the band that comes into view.
void BM_ScrollStepRaw(benchmark::State &state)
{
    const RecordingSurface &rec = recordedReport();
    dolmreport::ZRDDOLMReport &r = shownReport();
    const int step = int(std::lround(r.verticalBar()->singleStep() / r.surfaceView()->paperSurface().TwipsPerPixelY()));
    directScrollRounds(state, rec.items(), r.surfaceView()->size(), step, QPainter::Antialiasing);
}
BENCHMARK(BM_ScrollStepRaw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchApp();
    return benchpairs::run(argc, argv,
                           {{"rows and alerts, 50 companies", "BM_RowsAndAlerts", "BM_RowsAndAlertsRaw", 0},
                            {"full draw, 50 rows at 1920x1080 / direct paint", "BM_FullDraw", "BM_FullDrawRaw", 0},
                            {"scroll step / direct scroll and paint", "BM_ScrollStep", "BM_ScrollStepRaw", 0}});
}
