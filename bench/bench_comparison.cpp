// Timings of the comparison guide:
// - the lines and marks of five companies: every line computed from the
//   companies and formatted, the user lines refreshed and the best marks
//   set, against formatting the same figures with QString::number (the
//   numbers the sheet shows, one decimal or two, nothing computed);
// - a full draw of the sheet at 1920 x 1080 as the user sees it (the whole
//   sheet laid out, its hit areas registered, the screen's part painted in
//   the shown window), against a plain widget of the sheet view's size
//   whose paintEvent paints the lines, boxes and texts that touch the
//   screen's part.

#include "BenchDrawing.h"
#include "BenchPairs.h"
#include "ComparisonModel.h"
#include "PainterSurface.h"
#include "RecordingSurface.h"
#include "TwipsView.h"
#include "VB.h"
#include "ZRDComparison.h"

#include <QPainter>

#include <cmath>

namespace {

ZRDCompanyPtr company(int i)
{
    auto c = std::make_shared<ZRDCompany>();
    c->lngCompanyID = 100 + i;
    c->strName = QStringLiteral("Company number %1 Incorporated").arg(i + 1);
    c->strSymbol = QStringLiteral("C%1").arg(i);
    c->strExchange = QStringLiteral("NYSE");
    c->intLastFY = 2023;
    c->datLatestQEnding = QDateTime(QDate(2024, 6, 30), QTime(0, 0));
    c->datLatestQData = c->datLatestQEnding;
    c->datDataCreated = QDateTime(QDate(2024, 7, 15), QTime(0, 0));
    for (int y = 0; y < 10; ++y) {
        const double growth = std::pow(1.08 + 0.01 * i, 9 - y);
        c->vntYSales[y] = 1000 * growth;
        c->vntYPTI[y] = 150 * growth;
        c->vntYNetInc[y] = 100 * growth;
        c->vntYComEquity[y] = 500 * growth;
        c->vntYEPS[y] = 2.0 * growth;
        c->vntYHigh[y] = 40 * growth;
        c->vntYLow[y] = 24 * growth;
        c->vntYDiv[y] = 0.5 * growth;
        c->vntYBookVal[y] = 10 * growth;
    }
    for (int q = 0; q < 8; ++q) {
        c->vntQEPS[q] = 1.0 - 0.01 * q;
        c->vntQSales[q] = 500 - 5.0 * q;
    }
    c->sngCurPrice = 90.0f + 10 * i;
    c->sngCurDiv = 2;
    c->sngCSO = 250;
    c->sngRevHistGrowth = 0.1f;
    c->sngRevProjGrRate = 0.09f;
    c->sngEPSHistGrowth = 0.12f;
    c->sngEPSProjGrRate = 0.08f + 0.01f * i;
    c->sngInsideOwnership = 0.05f;
    c->sngTotalDebt = 50;
    c->sngTotalCap = 200;
    c->vntJAnalysis->sngProjPriceLow = 80;
    c->vntJAnalysis->sngEstHighPrice = 160;
    c->vntJAnalysis->sngAvgPayout = 0.25f;
    c->vntJGraph->sngFactorEPS = 1;
    c->vntJGraph->sngEPSProjY1 = float(std::log(2.0));
    return c;
}

QVector<ZRDCompanyPtr> fiveCompanies()
{
    QVector<ZRDCompanyPtr> out;
    for (int i = 0; i < 5; ++i)
        out << company(i);
    return out;
}

void BM_ComparisonLines(benchmark::State &state)
{
    benchApp();
    ComparisonModel model;
    model.setObjCompare(std::make_shared<ZRDCompare>());
    model.setVntCompanies(fiveCompanies());
    model.data().strField27 = QStringLiteral("Debt to Capital (%)");
    for (auto _ : state) {
        model.CompileLines();
        benchmark::DoNotOptimize(model.data().vntSelected.constData());
    }
}
BENCHMARK(BM_ComparisonLines)->Unit(benchmark::kMicrosecond);

void BM_ComparisonLinesRaw(benchmark::State &state)
{
    benchApp();
    // The figures the sheet shows, read back from one compile.
    ComparisonModel model;
    model.setObjCompare(std::make_shared<ZRDCompare>());
    model.setVntCompanies(fiveCompanies());
    model.data().strField27 = QStringLiteral("Debt to Capital (%)");
    model.CompileLines();
    struct Figure
    {
        double value;
        int decimals;
    };
    QVector<Figure> figures;
    for (const QStringList &texts : std::as_const(model.data().vntData)) {
        for (const QString &text : texts) {
            const qsizetype point = text.indexOf(u'.');
            if (point >= 0)
                figures.push_back({vb::val(text), int(text.size() - point - 1 > 1 ? 2 : 1)});
        }
    }
    QStringList out;
    for (auto _ : state) {
        out.clear();
        for (const Figure &f : std::as_const(figures))
            out << QString::number(f.value, 'f', f.decimals);
        benchmark::DoNotOptimize(out.constData());
    }
    state.counters["figures"] = double(figures.size());
}
BENCHMARK(BM_ComparisonLinesRaw)->Unit(benchmark::kMicrosecond);

// The control at 1920 x 1080 showing five companies.
struct Screen
{
    QApplication &application = benchApp();
    ZRDComparison control;
    Screen()
    {
        auto record = std::make_shared<ZRDCompare>();
        const QVector<ZRDCompanyPtr> companies = fiveCompanies();
        for (const ZRDCompanyPtr &c : companies)
            record->vntCompanyID << c->lngCompanyID;
        control.ReadProperties({{QStringLiteral("MarkWidth"), 4}, {QStringLiteral("ShowHeader"), true}});
        control.Clear();
        control.setObjCompare(record);
        control.setVntCompanies(companies);
        control.CompileData();
        control.resize(1920, 1080);
        control.show();
        control.Refresh();
        paintPending();
    }
    TwipsView &sheet() { return *static_cast<TwipsView *>(control.sheetView()); }
};

void BM_ComparisonSheetDraw(benchmark::State &state)
{
    Screen s;
    for (auto _ : state) {
        s.control.Draw(); // the whole sheet drawn, the screen's part painted
        paintPending();
        benchmark::DoNotOptimize(s.sheet().paperSurface().deviceSize());
    }
}
BENCHMARK(BM_ComparisonSheetDraw)->Unit(benchmark::kMillisecond);

void BM_ComparisonSheetDrawRaw(benchmark::State &state)
{
    Screen s;
    TwipsView &view = s.sheet();
    const QRect screen(view.scrollOffset(), view.size());
    // The sheet's lines, boxes and texts in device pixels, recorded from the
    // control's own drawing.
    const QSizeF size = view.paperSurface().deviceSize();
    RecordingSurface recording(size, view.paperSurface().dpiY(), false);
    recording.Scale(0, 0, 7.6, size.height() * recording.TwipsPerPixelY());
    recording.setFont(view.paperSurface().font());
    s.control.sheet().DrawSheet(recording, nullptr);
    s.control.sheet().detach();
    QVector<DrawItem> items;
    for (const DrawItem &i : recording.items()) {
        QRectF box = i.rect.normalized().adjusted(-2, -2, 2, 2);
        if (i.kind != DrawItem::Kind::Clear && box.intersects(QRectF(screen)))
            items.append(i);
    }
    directPaintRounds(state, items, screen.size(), {}, screen.topLeft());
}
BENCHMARK(BM_ComparisonSheetDrawRaw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return benchpairs::run(argc, argv,
                           {
                               {"lines and marks, five companies / QString::number", "BM_ComparisonLines",
                                "BM_ComparisonLinesRaw", 0},
                               {"sheet draw 1920x1080 / direct paint", "BM_ComparisonSheetDraw",
                                "BM_ComparisonSheetDrawRaw", 0},
                           });
}
