// Timings of the data report: building its items from a company (every
// stored figure formatted as text), and a full screen pass at 1920 x 1080
// as the control draws it (the surface keeps the report and paints the
// part that shows), the control shown in a window and timed up to its paint
// on screen. Each is paired with a raw baseline in the same run: the same
// numbers and dates turned into text with plain formatting, and the same
// recorded texts and lines painted by a plain widget's paintEvent in a
// window of the shown part's size.

#include "BenchDrawing.h"
#include "BenchPairs.h"
#include "DataReportModel.h"
#include "PainterSurface.h"
#include "RecordingSurface.h"
#include "ZRDCompany.h"
#include "ZRDDataReport.h"

#include <QApplication>
#include <QPainter>

#include <cmath>
#include <vector>

namespace {

constexpr int screenWidth = 1920;
constexpr int screenHeight = 1080;
constexpr int surfaceWidth = 1903; // the control less its scroll bar

std::shared_ptr<ZRDCompany> reportedCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Example Works");
    c->strSymbol = QStringLiteral("EXW");
    c->strExchange = QStringLiteral("NYSE");
    c->strIndustry = QStringLiteral("Machine tools");
    c->datLastStudied = QDateTime(QDate(2024, 3, 15), QTime(0, 0));
    c->datLastFY = QDateTime(QDate(2023, 12, 31), QTime(0, 0));
    c->datLatestQEnding = QDateTime(QDate(2023, 9, 30), QTime(0, 0));
    c->datLatestQData = c->datLatestQEnding;
    c->intLastFY = 2023;
    c->sngCurPrice = 42.5f;
    c->sngTotalDebt = 120.5f;
    c->sngTotalCap = 980.25f;
    for (int i = 0; i < 10; ++i) {
        c->vntYSales[i] = 1200 * std::pow(1.11, 9 - i);
        c->vntYTaxRate[i] = 30 + i * 0.5;
        c->vntYNetInc[i] = c->vntYSales[i] * 0.1;
        c->vntYBookVal[i] = 18 - i;
        c->vntYEPS[i] = 2.9 - 0.2 * i;
        c->vntYDiv[i] = 0.8 - 0.05 * i;
        c->vntYHigh[i] = 50 - 2.5 * i;
        c->vntYLow[i] = 30 - 1.5 * i;
        c->vntYShareOust[i] = 45.5;
    }
    for (int i = 0; i < ZRDCompany::QuarterCount; ++i) {
        c->vntQSales[i] = 400 - 2 * i;
        c->vntQEPS[i] = 0.75 - 0.01 * i;
        c->vntQTaxRate[i] = 31;
        c->vntQNetInc[i] = 39 - 0.5 * i;
    }
    c->strNotes = QStringLiteral("Steady maker of small machine tools.\r\nWatch the debt.");
    return c;
}

// A model with the company, ready for screen passes.
struct Report
{
    DataReportModel model;
    std::shared_ptr<ZRDCompany> company = reportedCompany();

    Report()
    {
        model.InitProperties();
        model.setShowHeader(true);
        model.setUserMode(1);
        model.setObjCompany(company.get());
        model.setReady();
    }
    // The surface height of a pass: 200 rows, as the control sizes it.
    QSize surfaceSize(TwipsSurface &probe)
    {
        const double h = model.SetupScreenPass(probe, screenWidth * probe.TwipsPerPixelX(),
                                               screenWidth * probe.TwipsPerPixelX());
        return QSize(surfaceWidth, int(std::ceil(200 * h / probe.TwipsPerPixelY())));
    }
};

void BM_DataReportItems(benchmark::State &state)
{
    benchApp();
    Report report;
    for (auto _ : state) {
        report.model.setObjCompany(report.company.get());
        benchmark::DoNotOptimize(report.model.values().constData());
    }
}
BENCHMARK(BM_DataReportItems)->Unit(benchmark::kMicrosecond);

// The same figures and dates as text, each formatted the plain way.
void BM_RawNumberFormatting(benchmark::State &state)
{
    benchApp();
    const auto c = reportedCompany();
    std::vector<double> numbers = {c->sngCurPrice, c->sngHighPrice52W, c->sngLowPrice52W, c->sngEPSNextYearEst,
                                   c->sngCommDiv,  c->sngTotalDebt,    c->sngTotalCap,    c->sngInsideOwnership,
                                   c->sngInstHoldings, c->sngPrefStock, c->sngCSO,        c->sngACS};
    for (const QVector<double> *series : {&c->vntYSales, &c->vntYTaxRate, &c->vntYNetInc, &c->vntYBookVal,
                                          &c->vntYEPS, &c->vntYDiv, &c->vntYHigh, &c->vntYLow, &c->vntYShareOust,
                                          &c->vntYHigh, &c->vntYLow})
        for (int i = 0; i < 10; ++i)
            numbers.push_back((*series)[i]);
    for (const QVector<double> *series : {&c->vntQSales, &c->vntQEPS, &c->vntQTaxRate, &c->vntQNetInc})
        for (int i = 0; i < 10; ++i)
            numbers.push_back((*series)[i]);
    const std::vector<QDate> dates = {c->datLastStudied.date(), c->datDataUpdated.date(), c->datLastFY.date(),
                                      c->datLatestQEnding.date(), c->datLastStudied.date()};
    QStringList texts;
    for (auto _ : state) {
        texts.clear();
        for (double v : numbers)
            texts << QStringLiteral("$") + QString::number(v, 'f', 3);
        for (const QDate &d : dates)
            texts << d.toString(QStringLiteral("MMM d, yyyy"));
        for (int k = 0; k < 10; ++k)
            texts << QString::number(2014 + k) << QStringLiteral("  Q%1 - Sep 2023").arg(k % 4 + 1);
        benchmark::DoNotOptimize(texts.constData());
    }
    state.counters["texts"] = double(texts.size());
}
BENCHMARK(BM_RawNumberFormatting)->Unit(benchmark::kMicrosecond);

// The control shown at 1920 x 1080 with the company, drawn once (the first
// Draw arms it).
struct Shown
{
    QApplication &application = benchApp(); // before the first widget
    std::shared_ptr<ZRDCompany> company = reportedCompany();
    ZRDDataReport control;

    Shown()
    {
        control.setUserMode(1);
        control.setShowHeader(true);
        control.setObjCompany(company.get());
        control.resize(screenWidth, screenHeight);
        control.show();
        control.Draw();
        control.Draw();
        paintPending();
    }
};

// A full screen pass and its paint on screen.
void BM_DataReportFullDraw(benchmark::State &state)
{
    Shown shown;
    for (auto _ : state) {
        shown.control.Draw();
        paintPending();
    }
}
BENCHMARK(BM_DataReportFullDraw)->Unit(benchmark::kMillisecond);

void BM_RawFullDraw(benchmark::State &state)
{
    benchApp();
    Report report;
    RecordingSurface recording(QSizeF(surfaceWidth, 1), ImageSurface::screenDpi(), false);
    const QSize size = report.surfaceSize(recording);
    RecordingSurface full(QSizeF(size), ImageSurface::screenDpi(), false);
    report.model.SetupScreenPass(full, screenWidth * full.TwipsPerPixelX(), screenWidth * full.TwipsPerPixelX());
    report.model.DrawScreenBands(full);
    // What shows in the window.
    const QRectF window(0, 0, surfaceWidth, screenHeight);
    QVector<DrawItem> items;
    for (const DrawItem &item : full.items()) {
        const QRectF box = item.kind == DrawItem::Kind::Line ? QRectF(item.p1, item.p2).normalized().adjusted(-1, -1, 1, 1)
                                                             : item.rect;
        if (box.intersects(window))
            items << item;
    }
    directPaintRounds(state, items, QSize(surfaceWidth, screenHeight));
}
BENCHMARK(BM_RawFullDraw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchApp();
    return benchpairs::run(argc, argv,
                           {{"data report items of a company", "BM_DataReportItems", "BM_RawNumberFormatting", 0},
                            {"data report full draw 1920x1080 / direct paint", "BM_DataReportFullDraw", "BM_RawFullDraw", 0}});
}
