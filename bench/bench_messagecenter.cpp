// Timing of the message center at 1920 x 1080: a long guidance page (titles,
// styles, live figures of a company and links, about 240 lines) laid out
// and drawn as the control does it on every page change: measured at the
// control's width as far as it reaches, then laid out and drawn on the page
// picture, and the part in view painted on the window. The raw baseline
// paints the same recorded words, lines and boxes in a plain widget's
// paintEvent in a window of the same size, so the ratio shows what the
// mark-up, the measuring and the layout cost over the painting.

#include "BenchDrawing.h"
#include "BenchPairs.h"
#include "Localizer.h"
#include "PagePictureView.h"
#include "RecordingSurface.h"
#include "ZRDCompany.h"
#include "ZRDMessageCenter.h"

#include <QFile>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace {

constexpr qint32 longPage = 2000;

// The page: sixty paragraphs, each a title, a styled sentence with figures
// and a line of links.
const Localizer &longPageStrings()
{
    static QTemporaryDir dir;
    static std::unique_ptr<Localizer> strings;
    if (!strings) {
        QByteArray page = QByteArray::number(longPage) + '\t';
        for (int k = 1; k <= 60; ++k) {
            page += "~T Step " + QByteArray::number(k) + " of the study ~/T ~CR The company grew its sales by ~2301 "
                    "and its earnings by ~2302 a year; ~B the current P/E is ~2310 ~/B against a five-year "
                    "average of ~2312 . ~I Look at the graph before you go on. ~/I ~CR ~CMD101 ~CMD100 ~CR ";
        }
        QFile file(dir.filePath(QStringLiteral("long.tsv")));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(page + "\n100\tNext >>\n101\t<< Back\n");
            file.close();
        }
        strings = std::make_unique<Localizer>(file.fileName());
    }
    return *strings;
}

ZRDCompanyPtr studiedCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Acme Tools");
    c->sngRevHistGrowth = 0.118f;
    c->sngEPSHistGrowth = 0.131f;
    c->sngCurPE = 17.4f;
    for (int i = 0; i < 10; ++i) {
        c->vntYEPS[i] = 2.0 * std::pow(0.9, i);
        c->vntYHigh[i] = 50 * std::pow(0.92, i);
        c->vntYLow[i] = 30 * std::pow(0.92, i);
    }
    return c;
}

struct Center
{
    Center()
    {
        center.model().setLocalizer(&longPageStrings());
        center.setObjCompanyData(studiedCompany());
        center.setFontSize(10);
        center.resize(1920, 1080);
        center.setCurrentPage(longPage);
        center.show();
        QCoreApplication::processEvents();
    }
    ZRDMessageCenter center;
};

// Runs the paints the last changes asked for.
void paintPending()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void BM_MessageCenterLongPage(benchmark::State &state)
{
    benchApp();
    Center c;
    paintPending();
    for (auto _ : state) {
        c.center.Refresh();
        paintPending(); // the part in view painted
        benchmark::DoNotOptimize(c.center.pageView()->paper().image().constBits());
    }
    state.counters["page_px"] = c.center.pageHeightTwips() / 15.0;
    state.counters["scrolls"] = c.center.scrollBar()->isVisible() ? 1 : 0;
}
BENCHMARK(BM_MessageCenterLongPage)->Unit(benchmark::kMillisecond);

void BM_RawLongPage(benchmark::State &state)
{
    benchApp();
    Center c;
    const int width = c.center.pageView()->width();
    const ImageSurface &paper = c.center.pageView()->paperSurface();
    RecordingSurface recording(QSizeF(width, 1080), paper.dpiY(), false);
    recording.Scale(0, 0, 7.6, 1080 * recording.TwipsPerPixelY());
    c.center.page().RenderPage(recording, longPage, c.center.drawnBaseSize(), true);
    const QVector<DrawItem> items = recording.items();
    const QColor background(0xFF, 0xFF, 0xE1);
    DirectPaintWindow window(
        [&](QPainter &painter, const QRect &area) {
            painter.fillRect(area, background);
            replayDrawing(painter, items);
        },
        QSize(1920, 1080));
    window.show();
    paintPending();
    for (auto _ : state) {
        window.update();
        paintPending();
    }
    state.counters["items"] = double(items.size());
}
BENCHMARK(BM_RawLongPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchApp();
    return benchpairs::run(argc, argv,
                           {{"message center long page, 1920x1080", "BM_MessageCenterLongPage", "BM_RawLongPage", 0}});
}
