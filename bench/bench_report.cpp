// Timings of the stock study report on screen at 1920 x 1080: a full draw of
// sections 0 to 8 of a studied company with the screen's part shown, and the
// redraw of one section after an edit that keeps its height. The full draw
// is paired with a plain widget's paintEvent painting the same lines, boxes
// and texts (recorded from the report's own drawing) on the screen, so the
// ratio shows what the report's own work (mark-up, layout, measuring) costs
// over the painting; the section redraw with the same items replayed.

#include "BenchDrawing.h"
#include "Localizer.h"
#include "PainterSurface.h"
#include "RecordingSurface.h"
#include "ReportPage.h"
#include "StockReportModel.h"
#include "ZRDCompany.h"
#include "ZRDJAnalysis.h"
#include "ZRDJReport.h"

#include "BenchPairs.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

std::shared_ptr<ZRDCompany> studiedCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strIndustry = QStringLiteral("Machine tools");
    c->intLastFY = 2023;
    c->sngCurPrice = 42.5f;
    c->sngRevHistGrowth = 0.118f;
    for (int i = 0; i < 10; ++i) {
        c->vntYSales[i] = 1200 * std::pow(1.11, 9 - i);
        c->vntYPTI[i] = c->vntYSales[i] * (0.12 + 0.004 * i);
        c->vntYNetInc[i] = c->vntYPTI[i] * 0.7;
        c->vntYComEquity[i] = c->vntYNetInc[i] * (5 + 0.1 * i);
        c->vntYHigh[i] = 50 * std::pow(1.08, 9 - i);
        c->vntYLow[i] = 30 * std::pow(1.08, 9 - i);
    }
    if (!c->vntJAnalysis)
        c->vntJAnalysis = std::make_shared<ZRDJAnalysis>();
    c->vntJAnalysis->sngEstHighPrice = 85;
    c->vntJAnalysis->sngProjPriceLow = 31.5f;
    auto r = std::make_shared<ZRDJReport>();
    r->strKDR0a = QStringLiteral("Maker of precision tools for small workshops; steady growth and little debt.");
    r->intKDR0b = 1;
    r->intKDR0d = 2;
    r->intKDR0g = 3;
    r->strKDR1a = QStringLiteral("steadily");
    r->strKDR1j = QStringLiteral("New product lines and a growing share of the repair market.");
    r->strKDR2a = QStringLiteral("above average");
    r->strKDR5a = QStringLiteral("Strong");
    r->strKDR5b = QStringLiteral("Leading");
    r->strKDR7a = QStringLiteral("Buy");
    r->sngKDR8b = 10250;
    r->datKDR8g = QDateTime(QDate(2024, 3, 15), QTime(0, 0));
    c->vntJKDR = r;
    return c;
}

const Localizer &pageStrings()
{
    static const Localizer strings(QStringLiteral(":/stockreport/strings.tsv"), QStringLiteral(":/stockreport/page.tsv"));
    return strings;
}

// The report as the control holds it: a model with the company, a page
// with its fonts set for a control 1920 x 1080 pixels (the page less its
// scroll bar), and the picture it draws on.
struct Report
{
    ZRDStockReportModel model;
    ReportPage page{model, host()};
    QSize pictureSize;

    Report()
    {
        model.setShowHighLight(true);
        model.setObjCompany(studiedCompany());
        ImageSurface probe(QSize(1903, 100));
        probe.Scale(0, 0, 7.6, 100 * probe.TwipsPerPixelY());
        const double tpp = probe.TwipsPerPixelY();
        const float height = page.SetupPageFonts(float(1920 * tpp), float(1080 * tpp), probe, 0);
        pictureSize = QSize(1903, int(std::ceil(height / tpp)));
    }

    static ReportPage::Host host()
    {
        ReportPage::Host h;
        h.loadString = [](int id) { return pageStrings().LoadString(id); };
        return h;
    }

    template <typename Surface> void prepare(Surface &s)
    {
        s.Scale(0, 0, 7.6, pictureSize.height() * s.TwipsPerPixelY());
        s.setFontName(QStringLiteral("Arial Narrow"));
        s.setFontSize(page.fontSize(4));
    }
};

// The screen of the report: 1903 x 1080 at the page's top.
const QSize ScreenPart(1903, 1080);


// The whole page drawn as the report view keeps it (its operations, no
// pixels) and the screen's part painted from it into a window.
void BM_ReportFullDraw(benchmark::State &state)
{
    benchApp();
    Report report;
    ImageSurface paper(report.pictureSize);
    paper.keepDrawingOnly();
    report.prepare(paper);
    DirectPaintWindow window([&paper](QPainter &painter, const QRect &area) { paper.paintKept(painter, area); },
                             ScreenPart);
    window.show();
    paintPending();
    for (auto _ : state) {
        report.page.DrawReport(paper, false);
        window.update();
        paintPending();
    }
    state.counters["kept"] = paper.keptCount();
}
BENCHMARK(BM_ReportFullDraw)->Unit(benchmark::kMillisecond);

// The items on the screen's part painted by a plain widget's paintEvent.
void BM_RawFullDraw(benchmark::State &state)
{
    benchApp();
    Report report;
    RecordingSurface recording(QSizeF(report.pictureSize), ImageSurface::screenDpi(), false);
    report.prepare(recording);
    report.page.DrawReport(recording, false);
    QVector<DrawItem> items;
    for (const DrawItem &i : recording.items()) {
        if (i.kind != DrawItem::Kind::Clear && i.rect.normalized().adjusted(-2, -2, 2, 2).intersects(QRectF(QRect(QPoint(0, 0), ScreenPart))))
            items.append(i);
    }
    DirectPaintWindow window([&items](QPainter &painter, const QRect &) { replayDrawing(painter, items); },
                             ScreenPart);
    window.show();
    paintPending();
    for (auto _ : state) {
        window.update();
        paintPending();
    }
    state.counters["items"] = double(items.size());
}
BENCHMARK(BM_RawFullDraw)->Unit(benchmark::kMillisecond);

// An answer of section 5 changed to one of the same width: the section is
// cleared and drawn again in its band, nothing else.
void BM_ReportSectionRedraw(benchmark::State &state)
{
    benchApp();
    Report report;
    ImageSurface paper(report.pictureSize);
    report.prepare(paper);
    report.page.DrawReport(paper, false);
    report.page.resetSectionDrawCounts();
    for (auto _ : state) {
        report.page.RedrawSection(5);
        benchmark::DoNotOptimize(paper.image().constBits());
    }
    state.counters["other_sections"] = double(report.page.sectionDrawCounts()[4] + report.page.sectionDrawCounts()[6]);
}
BENCHMARK(BM_ReportSectionRedraw)->Unit(benchmark::kMillisecond);

void BM_RawSectionRedraw(benchmark::State &state)
{
    benchApp();
    Report report;
    RecordingSurface recording(QSizeF(report.pictureSize), ImageSurface::screenDpi(), false);
    report.prepare(recording);
    report.page.DrawReport(recording, false);
    recording.clear();
    report.page.RedrawSection(5);
    const QVector<DrawItem> items = recording.items();
    QImage image(report.pictureSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    for (auto _ : state) {
        QPainter painter(&image);
        replayDrawing(painter, items);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["items"] = double(items.size());
}
BENCHMARK(BM_RawSectionRedraw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchApp();
    return benchpairs::run(argc, argv,
                           {{"report full draw and screen painted / direct paint", "BM_ReportFullDraw", "BM_RawFullDraw", 0},
                            {"report one-section redraw", "BM_ReportSectionRedraw", "BM_RawSectionRedraw", 0}});
}
