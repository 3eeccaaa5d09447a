// Timings of the portfolio guide's report and chart: computing their items
// and alerts from a company, each paired with a raw baseline that makes the
// same pass over the same company arrays in plain loops (the window's
// quarters and months, the four-quarter sums, the monthly ratios, the yearly
// history and the alert comparisons), so the ratio shows what the models'
// design costs over the arithmetic; and a full draw of each at 1920 x 1080,
// shown in a window and timed up to its paint on screen, paired with a plain
// widget of the view's size whose paintEvent paints the same recorded lines,
// boxes, ellipses and texts.

#include "BenchDrawing.h"
#include "BenchPairs.h"

#include "FYNGraphModel.h"
#include "FYNReportModel.h"
#include "ZRDCompany.h"
#include "ZRDFYNGraph.h"
#include "ZRDFYNReport.h"

#include <QDateTime>
#include <QPainter>

#include <cmath>

namespace {

ZRDCompanyPtr guideCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Acme Tools");
    c->strSymbol = QStringLiteral("ACME");
    c->datLastFY = QDateTime(QDate(2023, 12, 31), QTime(0, 0));
    c->intLastFY = 2023;
    c->intLatestFYNFY = 2024;
    c->datLatestQData = QDateTime(QDate(2024, 9, 30), QTime(0, 0));
    c->datLatestQEnding = QDateTime(QDate(2024, 6, 30), QTime(0, 0));
    c->datLatestMData = QDateTime(QDate(2024, 11, 30), QTime(0, 0));
    for (int k = 0; k < 36; ++k)
        c->vntQEPS[k] = 0.6 * std::pow(0.985, k);
    for (int i = 0; i < 72; ++i)
        c->vntMPrice[i] = 48 * std::pow(0.995, i) + (i % 7) * 0.4;
    for (int i = 0; i < 10; ++i) {
        c->vntYHigh[i] = 55 * std::pow(0.93, i);
        c->vntYLow[i] = 33 * std::pow(0.93, i);
        c->vntYEPS[i] = 2.4 * std::pow(0.93, i);
    }
    c->vntJAnalysis->sngAvgPEHigh = 22;
    c->vntJAnalysis->sngAvgPELow = 13;
    c->vntJAnalysis->sngProjPriceLow = 31;
    c->vntJAnalysis->sngEstHighPrice = 86;
    return c;
}

// The plain pass: the same arrays read, the same quarters summed, the same
// ratios and yearly history divided out, and the same alert comparisons
// made, into plain arrays.
double rawGuidePass(const ZRDCompany &c, double *items)
{
    const int fyMonth = c.datLastFY.date().month();
    QDate e = c.datLatestQData.date();
    for (int step = 0; step < 12 && e.month() != fyMonth; ++step) {
        const QDate next = QDate(e.year(), e.month(), 1).addMonths(1);
        e = QDate(next.year(), next.month(), next.daysInMonth());
    }
    const QDate r0 = QDate(e.year(), e.month(), 1).addMonths(3);
    const QDate r(r0.year(), r0.month(), r0.daysInMonth());
    const QDate qd = c.datLatestQData.date(), md = c.datLatestMData.date();
    const int qOffset = (qd.year() * 4 + (qd.month() - 1) / 3) - (r.year() * 4 + (r.month() - 1) / 3);
    const int mOffset = (md.year() * 12 + md.month()) - (r.year() * 12 + r.month());
    double eps[25], sums[25], prices[72];
    for (int q = 0; q < 25; ++q) {
        const int i = qOffset + q;
        eps[24 - q] = i >= 0 && i < c.vntQEPS.size() ? c.vntQEPS[i] : 0;
    }
    for (int j = 0; j < 25; ++j)
        sums[j] = j < 3 || !eps[j] || !eps[j - 1] || !eps[j - 2] || !eps[j - 3]
                      ? 0
                      : eps[j] + eps[j - 1] + eps[j - 2] + eps[j - 3];
    for (int m = 0; m < 72; ++m) {
        const int i = mOffset + m;
        prices[71 - m] = i >= 0 && i < c.vntMPrice.size() ? c.vntMPrice[i] : 0;
    }
    for (int n = 0; n < 72; ++n) {
        const double s = sums[n / 3];
        items[n] = s < 0 ? -1 : (s == 0 ? 0 : prices[n] / s);
    }
    double swing = 0;
    int years = 0;
    for (int i = 0; i < 10; ++i) {
        items[100 + i] = c.vntYEPS[i] ? c.vntYHigh[i] / c.vntYEPS[i] : 0;
        items[110 + i] = c.vntYEPS[i] ? c.vntYLow[i] / c.vntYEPS[i] : 0;
        if (c.vntYHigh[i] > 0 && c.vntYLow[i] > 0) {
            swing += 2 * (c.vntYHigh[i] - c.vntYLow[i]) / (c.vntYHigh[i] + c.vntYLow[i]);
            ++years;
        }
    }
    swing = years ? swing / years : 0;
    int newest = 71;
    while (newest > 0 && prices[newest] == 0)
        --newest;
    const double move = newest > 0 && prices[newest - 1] ? std::fabs(prices[newest] / prices[newest - 1] - 1) : 0;
    return move > 0.3 * swing ? 105 : sums[24] + items[0];
}

void BM_FYNReportData(benchmark::State &state)
{
    const ZRDCompanyPtr company = guideCompany();
    fynreport::FYNReportModel model;
    for (auto _ : state) {
        model.setCompany(company);
        benchmark::DoNotOptimize(model.CheckAssistantData());
    }
}

void BM_FYNGraphData(benchmark::State &state)
{
    const ZRDCompanyPtr company = guideCompany();
    fyngraph::FYNGraphModel model;
    for (auto _ : state) {
        model.setCompany(company);
        benchmark::DoNotOptimize(model.CheckAssistantData());
    }
}

void BM_RawGuideData(benchmark::State &state)
{
    const ZRDCompanyPtr company = guideCompany();
    double items[200] = {};
    for (auto _ : state) {
        // The views keep a copy of the company; so does the plain pass.
        const ZRDCompany copy = *company;
        benchmark::DoNotOptimize(rawGuidePass(copy, items));
        benchmark::ClobberMemory();
    }
}

// The report and the chart shown at 1920 x 1080 with the bench company,
// its alerts circled, drawn once.
struct ShownGuide
{
    ZRDFYNReport report;
    ZRDFYNGraph chart;
    ShownGuide()
    {
        for (QWidget *w : {static_cast<QWidget *>(&report), static_cast<QWidget *>(&chart)}) {
            w->resize(1920, 1080);
            w->show();
        }
        report.setObjCompany(guideCompany());
        chart.setObjCompany(guideCompany());
        report.CheckAssistantData();
        chart.CheckAssistantData();
        // The first draw arms each control; the second draws.
        report.Draw();
        report.Draw();
        chart.Draw();
        chart.Draw();
        paintPending();
    }
};

// A control's sections recorded on a surface of its paper's size, the
// screen's surface given back after.
template <typename Control>
QVector<DrawItem> recorded(Control &control, const QSize &paper, int sections)
{
    RecordingSurface recording(QSizeF(paper), ImageSurface::screenDpi(), false);
    ReportDrawState &state = control.drawState().state;
    TwipsSurface *screen = state.surface;
    state.surface = &recording;
    for (int n = 1; n <= sections; ++n)
        control.section(n)->Draw(false);
    state.surface = screen;
    return recording.items();
}

// The recorded items painted by a plain window of the shown size, with the
// screen surface's render hints (shapes not smoothed, texts smoothed), so
// both paint the same pixels.
void replayInWindow(benchmark::State &state, const QVector<DrawItem> &items, const QSize &shown)
{
    directPaintRounds(state, items, shown, QPainter::TextAntialiasing);
}

void BM_FYNReportDraw(benchmark::State &state)
{
    benchApp();
    ShownGuide guide;
    for (auto _ : state) {
        guide.report.Draw();
        paintPending();
    }
}

void BM_FYNReportDrawRaw(benchmark::State &state)
{
    benchApp();
    ShownGuide guide;
    replayInWindow(state, recorded(guide.report, guide.report.sheetView()->fixedPaperSize(), 4),
                  guide.report.sheetView()->size());
}

void BM_FYNGraphDraw(benchmark::State &state)
{
    benchApp();
    ShownGuide guide;
    for (auto _ : state) {
        guide.chart.Draw();
        paintPending();
    }
}

void BM_FYNGraphDrawRaw(benchmark::State &state)
{
    benchApp();
    ShownGuide guide;
    replayInWindow(state, recorded(guide.chart, guide.chart.chartView()->fixedPaperSize(), 3),
                  guide.chart.chartView()->size());
}

} // namespace

BENCHMARK(BM_FYNReportData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FYNGraphData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawGuideData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FYNReportDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FYNReportDrawRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FYNGraphDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FYNGraphDrawRaw)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    benchApp();
    return benchpairs::run(argc, argv,
                           {{"guide report data and alerts", "BM_FYNReportData", "BM_RawGuideData", 0},
                            {"guide chart data and alerts", "BM_FYNGraphData", "BM_RawGuideData", 0},
                            {"guide report draw 1920x1080 / direct paint", "BM_FYNReportDraw", "BM_FYNReportDrawRaw", 0},
                            {"guide chart draw 1920x1080 / direct paint", "BM_FYNGraphDraw", "BM_FYNGraphDrawRaw", 0}});
}
