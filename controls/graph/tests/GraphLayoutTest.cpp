// The graph's layout as a user meets it: at the window widths people use
// and on Letter and A4 paper, no two texts overlap and none leaves its page
// (the header, the plot with the objects shown above it, the printed
// sheet); a graph drawn while hidden is laid out again when shown; the
// mouse wheel scrolls it.

#include "GraphControls.h"
#include "GraphGeometry.h"
#include "GraphTestSupport.h"
#include "LayoutChecks.h"
#include "Localizer.h"
#include "RecordingSurface.h"
#include "TwipsOverlay.h"
#include "TwipsView.h"
#include "ZRDGraph.h"

#include <QPageSize>
#include <QPrinter>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The study the layout is checked with, all four lines shown and the
// header on.
void loadStudy(ZRDGraph &graph, const QString &name = QString())
{
    graph.setShowHeader(true);
    ZRDCompanyPtr company = fullStudyCompany();
    if (!name.isEmpty())
        company->strName = name;
    graph.setObjCompany(company);
    graph.setShowTrendRev(true);
    graph.setShowProjRev(true);
    graph.setShowTrendEPS(true);
    graph.setShowProjEPS(true);
}

// A 1 x 1 image at 96 dots per inch: text measured as on the screen.
QImage screenMetrics()
{
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    const int dpm = int(std::lround(96 / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    return image;
}

// The texts the overlay shows, as recorded text items with their boxes.
QVector<DrawItem> overlayTexts(const TwipsOverlay &overlay, const QPaintDevice *metrics)
{
    QVector<DrawItem> texts;
    // A fresh overlay numbers its items from 1.
    for (int id = 1; id <= overlay.count(); ++id) {
        const OverlayItem *item = overlay.item(id);
        if (!item || item->kind != OverlayItem::Kind::Text || !item->visible)
            continue;
        DrawItem text;
        text.kind = DrawItem::Kind::Text;
        text.text = item->text;
        text.rect = overlay.deviceBounds(id, metrics);
        texts.push_back(text);
    }
    return texts;
}

// A finding list is empty; a failure names every text it found.
#define EXPECT_NONE(list, where) \
    do { \
        const QStringList found_ = (list); \
        EXPECT_TRUE(found_.isEmpty()) << (where) << ":\n" << found_.join(QLatin1Char('\n')).toStdString(); \
    } while (false)

// The last (lowest on the page) text item with exactly that text.
const DrawItem *lowestText(const RecordingSurface &surface, const QString &text)
{
    const DrawItem *found = nullptr;
    for (const DrawItem &item : surface.items()) {
        if (item.kind == DrawItem::Kind::Text && item.text == text && (!found || item.rect.y() > found->rect.y()))
            found = &item;
    }
    return found;
}

struct ScreenSize
{
    int width, height;
};
// The window is the screen less its title, menu and task bars.
constexpr int WindowChrome = 150;

TEST(GraphLayout, NoTextOverlapsOrLeavesTheViewAtCommonWidths)
{
    graphTestApp();
    const QImage metrics = screenMetrics();
    const Localizer strings(QStringLiteral(":/graph/strings.tsv"));
    // Each width with the study's own name, then with a company name of 300
    // letters, which is cut in the header and leaves the titles their
    // column: the subtitles keep to one line each.
    struct Case
    {
        ScreenSize screen;
        QString name;
    };
    QVector<Case> cases;
    for (const ScreenSize screen : {ScreenSize{1024, 768}, ScreenSize{1280, 800}, ScreenSize{1920, 1080},
                                    ScreenSize{2560, 1440}})
        cases << Case{screen, QString()} << Case{screen, longCompanyName()};
    for (const auto &[screen, name] : cases) {
        const int width = screen.width, height = screen.height - WindowChrome;
        const double screenArea = double(screen.width) * screen.height;
        ZRDGraph graph;
        loadStudy(graph, name);
        GraphLayoutInput in;
        in.width = width * 15.0;
        in.height = height * 15.0;
        in.headerHeight = graphHeaderHeight(width, height, screenArea, &metrics, 15);
        in.showHeader = true;
        const GraphLayout layout = layoutGraph(in);
        const QSizeF plotSize = layout.plot.size() / 15;
        const QSizeF headerSize = layout.header.size() / 15;

        // A control is first drawn at the size it has before its window is
        // laid out; its labels must follow the real size at the next draw.
        RecordingSurface first(QSizeF(83, 23), 96, false);
        graph.controller().module.DrawGraph(first, false, 0.001);
        RecordingSurface plot(plotSize, 96, false);
        graph.controller().module.DrawGraph(plot, false, plotSize.width() * plotSize.height() / screenArea);
        graph.controller().markDrawn();
        TwipsOverlay overlay;
        overlay.setMapping(plot.userToDevice());
        ZRDGraph::fillPlotOverlay(overlay, graph.controller(), QColor());
        QVector<DrawItem> plotTexts = plot.items();
        plotTexts += overlayTexts(overlay, &metrics);
        const QRectF plotPage(QPointF(0, 0), plotSize);
        const std::string plotAt = "plot at " + std::to_string(width);
        EXPECT_NONE(overlappingTexts(plotTexts), plotAt);
        EXPECT_NONE(textsOffPage(plotTexts, plotPage), plotAt);

        RecordingSurface header(headerSize, 96, false);
        graph.drawHeader(header, false, layout.header.width(), layout.header.height(), 0);
        const QRectF headerPage(QPointF(0, 0), headerSize);
        const std::string headerAt = "header at " + std::to_string(width);
        EXPECT_NONE(overlappingTexts(header.items()), headerAt);
        EXPECT_NONE(textsOffPage(header.items(), headerPage), headerAt);
        // Every header text is legible: no smaller than the labels' type.
        for (const DrawItem &text : layoutTexts(header.items()))
            EXPECT_GE(text.font.size, 8.25 - 1e-6) << text.text.toStdString() << " at " << width;
        for (int subtitle : {351, 352})
            EXPECT_TRUE(header.findText(strings.LoadString(subtitle))) << "on one line: " << subtitle << ", " << headerAt;
        if (!name.isEmpty()) {
            const DrawItem *shown = longNameText(header.items());
            ASSERT_TRUE(shown) << headerAt;
            EXPECT_TRUE(shown->text.endsWith(QChar(0x2026))) << shown->text.toStdString();
        }
    }
}

// The guide's frame round the header's data block shows all four edges on
// the desktops people use, in the main window beside its list bar: the
// block and its frame stand inside the header, above its bottom rule, and
// the frame runs through none of the block's texts.
TEST(GraphLayout, TheHeadersFrameStandsWhollyInTheHeader)
{
    graphTestApp();
    const QImage metrics = screenMetrics();
    constexpr int ListBar = 240;
    for (const ScreenSize screen : {ScreenSize{1024, 768}, ScreenSize{1280, 800}, ScreenSize{1920, 1080},
                                    ScreenSize{2560, 1440}}) {
        const int width = screen.width - ListBar, height = screen.height - 120;
        const double screenArea = double(screen.width) * screen.height;
        ZRDGraph graph;
        loadStudy(graph);
        graph.setShowMarkSection(true);
        GraphLayoutInput in;
        in.width = width * 15.0;
        in.height = height * 15.0;
        in.headerHeight = graphHeaderHeight(width, height, screenArea, &metrics, 15);
        in.showHeader = true;
        const GraphLayout layout = layoutGraph(in);
        const QSizeF plotSize = layout.plot.size() / 15;
        RecordingSurface plot(plotSize, 96, false);
        graph.controller().module.DrawGraph(plot, false, plotSize.width() * plotSize.height() / screenArea);
        graph.controller().markDrawn();
        const QSizeF headerSize = layout.header.size() / 15;
        RecordingSurface header(headerSize, 96, false);
        graph.drawHeader(header, false, layout.header.width(), layout.header.height(), 0);
        TwipsOverlay overlay;
        overlay.setMapping(header.userToDevice());
        const int penWidth = 2;
        ZRDGraph::fillHeaderOverlay(overlay, graph.controller(), 0x0000FF, penWidth);
        const std::string at = "header " + std::to_string(int(headerSize.height())) + " px high at "
                               + std::to_string(screen.width);
        QVector<DrawItem> items = header.items();
        const qsizetype drawn = items.size();
        for (int id : overlay.ids()) {
            const OverlayItem *item = overlay.item(id);
            if (!item || item->kind != OverlayItem::Kind::Box)
                continue;
            DrawItem frame;
            frame.kind = DrawItem::Kind::Box;
            frame.rect = overlay.deviceBounds(id, &metrics);
            items.push_back(frame);
        }
        ASSERT_EQ(items.size(), drawn + 1) << at;
        const QRectF frame = items.back().rect;
        // The frame's pen, and the block, above the rule 10 twips over the
        // header's bottom.
        const double rule = headerSize.height() - 10.0 / 15;
        const double halfPen = penWidth / 2.0;
        EXPECT_GE(frame.top() - halfPen, 0) << at;
        EXPECT_LT(frame.bottom() + halfPen, rule) << at << ": the frame's bottom at " << frame.bottom();
        EXPECT_LE(frame.right() + halfPen, headerSize.width()) << at;
        for (const DrawItem &item : header.items()) {
            if (item.kind != DrawItem::Kind::Line || item.rect.left() < frame.left())
                continue;
            const QRectF inside = frame.adjusted(-0.5, -0.5, 0.5, 0.5);
            EXPECT_TRUE(inside.contains(item.p1) && inside.contains(item.p2))
                << at << ": a rule of the block at " << item.rect.y();
        }
        EXPECT_NONE(textsCrossedByLines(items, 1.0,
                                        [&](const DrawItem &item) { return &item >= items.constData() + drawn; }),
                    at);
    }
}

TEST(GraphLayout, PrintedPageFitsLetterAndA4)
{
    graphTestApp();
    for (const QPageSize::PageSizeId id : {QPageSize::Letter, QPageSize::A4}) {
        // A 300-letter company name is cut in the header and the footer.
        for (const QString &company : {QString(), longCompanyName()}) {
            // The printable area a PDF printer gives that sheet.
            QPrinter printer(QPrinter::HighResolution);
            printer.setPageSize(QPageSize(id));
            const QSizeF area = printer.pageRect(QPrinter::DevicePixel).size();
            const double dpi = printer.resolution();
            ZRDGraph graph;
            graph.resize(1280, 800);
            loadStudy(graph, company);
            graph.Draw();
            graph.CircleOn(2, 0x0000FF, 3); // the EPS estimate
            RecordingSurface sheet(area, dpi, true);
            graph.printPage(sheet);
            const QString name = QPageSize::name(id);
            const QVector<DrawItem> &items = sheet.items();
            // Each growth figure stands on its caption's row; the EPS estimate's
            // ring is around its figure.
            const GraphScreen &shown = graph.controller().screen;
            const Localizer texts(QStringLiteral(":/graph/strings.tsv"));
            const DrawItem *trendCaption = sheet.findText(texts.LoadString(300));
            const DrawItem *trendFigure = sheet.findText(shown.sales.trendGrowth.caption);
            const DrawItem *estimateCaption = sheet.findText(texts.LoadString(303));
            // The EPS trend may show the same rate: the estimate is the lower.
            const DrawItem *estimateFigure = lowestText(sheet, shown.eps.estGrowth.caption);
            ASSERT_TRUE(trendCaption && trendFigure && estimateCaption && estimateFigure);
            EXPECT_NEAR(trendFigure->rect.center().y(), trendCaption->rect.center().y(), dpi / 96);
            EXPECT_NEAR(estimateFigure->rect.center().y(), estimateCaption->rect.center().y(), dpi / 96);
            int rings = 0;
            for (const DrawItem &item : sheet.itemsOf(DrawItem::Kind::Ellipse)) {
                if (item.color != QColor(255, 0, 0) || item.penWidth != 4)
                    continue;
                ++rings;
                EXPECT_TRUE(item.rect.contains(estimateFigure->rect.center())) << name.toStdString();
                EXPECT_LT(item.rect.width(), 3 * estimateFigure->rect.width()) << name.toStdString();
            }
            EXPECT_EQ(rings, 1) << name.toStdString();
            EXPECT_NONE(overlappingTexts(items, dpi / 96), name.toStdString());
            EXPECT_NONE(textsOffPage(items, QRectF(QPointF(0, 0), area), dpi / 96), name.toStdString());
            // Every line and ellipse stays on the sheet.
            const QRectF sheetArea = QRectF(QPointF(0, 0), area).adjusted(-1, -1, 1, 1);
            for (const DrawItem &item : items) {
                if (item.kind != DrawItem::Kind::Line && item.kind != DrawItem::Kind::Ellipse)
                    continue;
                EXPECT_TRUE(sheetArea.contains(item.rect.topLeft()) && sheetArea.contains(item.rect.bottomRight()))
                    << name.toStdString() << ": a figure at " << item.rect.x() << "," << item.rect.y() << " "
                    << item.rect.width() << "x" << item.rect.height();
            }
        }
    }
}

// A projection set far above the paper stays within the printed graph: its
// line stops at the graph's top and its value labels stay below it, out of
// the header band.
TEST(GraphLayout, PrintedProjectionBeyondThePaperStaysInTheGraph)
{
    graphTestApp();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    const QSizeF area = printer.pageRect(QPrinter::DevicePixel).size();
    const double dpi = printer.resolution();
    ZRDGraph graph;
    graph.resize(1280, 800);
    loadStudy(graph);
    graph.Draw();
    graph.controller().module.blnGraphReady = true;
    ASSERT_EQ(graph.ChangeProjPercent(QStringLiteral("150"), 5, false), std::optional<bool>(true));
    RecordingSurface sheet(area, dpi, true);
    graph.printPage(sheet);
    // The header band ends 2120 twips below the top margin; the graph's
    // title is printed below it.
    const DrawItem *title = sheet.findText(Localizer(QStringLiteral(":/graph/strings.tsv")).LoadString(140));
    ASSERT_TRUE(title);
    const double graphTop = title->rect.bottom();
    int userLines = 0;
    for (const DrawItem &item : sheet.itemsOf(DrawItem::Kind::Line)) {
        if (item.color != QColor(255, 0, 0) || item.penWidth != 8)
            continue;
        ++userLines;
        EXPECT_GE(std::min(item.p1.y(), item.p2.y()), graphTop) << item.p1.y() << " " << item.p2.y();
    }
    EXPECT_EQ(userLines, 4);
    const SeriesObjects &sales = graph.controller().screen.sales;
    for (const QString &value : {sales.startValue.caption, sales.endValue.caption}) {
        const DrawItem *printed = sheet.findText(value);
        ASSERT_TRUE(printed) << value.toStdString();
        EXPECT_GE(printed->rect.top(), graphTop) << value.toStdString();
    }
    EXPECT_NONE(overlappingTexts(sheet.items(), dpi / 96), "Letter");
}

// The main window loads and draws the graph while it is hidden, before its
// layout gives the graph its size, and shows it afterwards: what the graph
// shows above its paper, and what a click finds, follow the shown size.
TEST(GraphLayout, DrawnWhileHiddenIsLaidOutAgainWhenShown)
{
    graphTestApp();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *graph = new ZRDGraph(&window);
    layout->addWidget(graph);
    loadStudy(*graph);
    graph->Draw();
    window.resize(1000, 700);
    window.show();
    QTest::qWait(20);
    ASSERT_GT(graph->plotView()->width(), 500);
    const GraphScreen &shown = graph->controller().screen;
    struct Expect { const ScreenLabel *label; int control; };
    const Expect labels[] = {
        {&shown.sales.startValue, gcLblRevMax}, {&shown.sales.endValue, gcLblProjRev},
        {&shown.eps.startValue, gcLblEPSMax},   {&shown.eps.endValue, gcLblProjEPS},
        {&shown.eps.estGrowth, gcLblEstEPS},    {&shown.sales.trendGrowth, gcLblRev},
    };
    const QRect plotArea = graph->plotView()->rect();
    for (const Expect &e : labels) {
        SCOPED_TRACE(e.label->caption.toStdString());
        const QPoint centre = graph->plotViewPos(e.label->left + e.label->width / 2, e.label->top - e.label->height / 2);
        EXPECT_TRUE(plotArea.contains(centre)) << centre.x() << "," << centre.y();
        EXPECT_EQ(graph->controlAt(centre), e.control);
    }
}

// The wheel scrolls the header away and back, wherever over the graph it
// turns.
TEST(GraphLayout, WheelScrollsTheGraph)
{
    graphTestApp();
    ZRDGraph graph;
    graph.resize(900, 700);
    loadStudy(graph);
    graph.show();
    graph.Draw();
    QScrollBar *bar = graph.scrollBar();
    ASSERT_TRUE(bar->isVisible());
    ASSERT_EQ(bar->value(), 0);
    auto turn = [&](QWidget *over, int delta) {
        const QPointF at(over->width() / 2.0, over->height() / 2.0);
        QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &wheel);
    };
    turn(graph.plotView(), -120); // towards the user: down the page
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(graph.plotView()->y(), 0);
    turn(graph.plotView(), 120);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(graph.plotView()->y(), graph.headerView()->height());
    turn(graph.headerView(), -120);
    EXPECT_EQ(bar->value(), bar->maximum());
}

} // namespace
