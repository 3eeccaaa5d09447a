// The review graph control: the changed flag, the scale bars, the points
// and their tips, the menu, circles, drawing without non-finite
// coordinates, printing on one page and the stored properties.

#include "DOLMGraphIds.h"
#include "ReportSurfaceView.h"
#include "DOLMGraphBands.h"
#include "GuiTestApp.h"
#include "ReportDrawState.h"
#include "LayoutChecks.h"
#include "PdfPages.h"
#include "RecordingSurface.h"
#include "TestDates.h"
#include "WhatsThisTip.h"
#include "ZRDClock.h"
#include "ZRDCompany.h"
#include "ZRDDOLMGraph.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace dolmgraph;

namespace {

// Builds a fresh company on every call, so a test can change one and then load an untouched copy.
// The quarterly figures rise towards index 0: before the sine and cosine terms, growth is 1 at
// index 35 and 1.03^35, about 2.8, at index 0.
std::shared_ptr<ZRDCompany> reviewedCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Acme Tools");
    // The latest data lies three quarters after the last year end; PointsTipsMenuAndHelp counts on
    // that when it expects the newest point at position 32.
    c->datLatestQData = day(2026, 9, 30);
    c->datLastFY = day(2025, 12, 31);
    c->sngEPSProjGrRate = 0.12f;
    c->sngRevProjGrRate = 0.10f;
    for (int a = 0; a < 36; ++a) {
        // Without the sine term the quarters would all show the same growth rate.
        const double growth = std::pow(1.03, 35 - a) * (1 + 0.05 * std::sin(a));
        c->vntQEPS[a] = 0.5 * growth;
        c->vntQSales[a] = 100 * growth;
        c->vntQPTI[a] = 12 * growth * (1 + 0.1 * std::cos(a));
    }
    for (int y = 0; y < 5; ++y) {
        // Profits of 10 to 14 on sales of 100 give yearly margins of 10% to 14%.
        c->vntYPTI[y] = 10 + y;
        c->vntYSales[y] = 100;
    }
    // Graph 2 keeps a stored scale; one bound is no step.
    c->vntJDOLM[1]->sngScaleFactorNegative = -20;
    c->vntJDOLM[1]->sngScaleFactorPositive = 35;
    return c;
}

// A graph control with a company loaded and drawn. Members are built in the order they are
// declared and destroyed in reverse, so the application and the fixed clock exist before the graph
// and outlive it. Moving graph above them would create a widget without an application, which Qt
// does not allow.
struct ShownGraph
{
    // The size is set before the drawing, so the click areas that exist after both Draw calls
    // belong to this size. Tests take their pointer positions from those areas.
    explicit ShownGraph(QSize size = QSize(1280, 800))
    {
        graph.resize(size);
        graph.setUserMode(1);
        graph.setPlotTrendLine(true);
        graph.setObjCompany(reviewedCompany());
        graph.Draw(); // arms
        graph.Draw();
    }
    struct Application
    {
        Application() { guiTestApp(); }
    } application;
    ZRDFixedClock today{QDate(2026, 12, 17)};
    ZRDDOLMGraph graph;
};

// Gives the middle of an item's click area, in the units that pointerMoved takes. An item without
// an area gives (0, 0), which looks like a real position, so PointsTipsMenuAndHelp first asserts
// that its point has one.
QPointF areaCentre(ZRDDOLMGraph &graph, int item)
{
    const auto area = graph.drawState().GetDataObject(item);
    if (!area)
        return {};
    return QPointF((area->objUpperLeft()->X + area->objLowerRight()->X) / 2,
                   (area->objUpperLeft()->Y + area->objLowerRight()->Y) / 2);
}

} // namespace

// Loading, correcting a stored bound, resizing and a refused bar move leave the flag clear. An
// accepted bar move or a reset that alters the scale sets it, and loading a company clears it
// again. The steps share one control, so their order matters: the bar moves start from the
// corrected scale of -20 to 50.
TEST(DOLMGraphControl, ShowingACompanyNeverMarksItChanged)
{
    ShownGraph shown;
    ZRDDOLMGraph &g = shown.graph;
    EXPECT_FALSE(g.IsDirty());
    // The stored bound that is no step is brought out to the next one; the
    // change is no change of the user's.
    EXPECT_EQ(g.graphBand(2).data.nMaxScaleFactor, 50);
    // The bar holds the id of a step, not a percentage, so values pass through GetScaleIDbyValue
    // before they are set or compared.
    EXPECT_EQ(g.upperBar(2)->value(), GetScaleIDbyValue(50));
    // The corrected bound is written back to the company too, although the flag stays clear.
    EXPECT_EQ(g.objCompany()->vntJDOLM[1]->sngScaleFactorPositive, 50);
    g.resize(1000, 700);
    g.Draw();
    EXPECT_FALSE(g.IsDirty());

    // The user's bar: a step below the bottom is refused, one above taken.
    g.upperBar(2)->setValue(GetScaleIDbyValue(-50));
    // With -20 at the bottom, a top of -50 would turn the scale upside down. The bar goes back to
    // 50, and neither the band nor the flag changes.
    EXPECT_FALSE(g.IsDirty());
    EXPECT_EQ(g.graphBand(2).data.nMaxScaleFactor, 50);
    EXPECT_EQ(g.upperBar(2)->value(), GetScaleIDbyValue(50));
    g.upperBar(2)->setValue(GetScaleIDbyValue(100));
    EXPECT_TRUE(g.IsDirty());
    EXPECT_EQ(g.graphBand(2).data.nMaxScaleFactor, 100);
    EXPECT_EQ(g.objCompany()->vntJDOLM[1]->sngScaleFactorPositive, 100);

    // Reset Scale marks a change only when the fit differs from what shows.
    g.setObjCompany(reviewedCompany());
    EXPECT_FALSE(g.IsDirty());
    const QPointF plot = areaCentre(g, plotAreaId(1));
    g.Draw();
    // DoMenuCommand is given no graph: Reset Scale works on the one the pointer was last moved
    // over, so the pointer goes to a plot area first.
    g.pointerMoved(0, 0, float(plot.x()), float(plot.y()));
    g.DoMenuCommand(52); // graph 1 was fitted at load: no change
    EXPECT_FALSE(g.IsDirty());
    const QPointF plot2 = areaCentre(g, plotAreaId(2));
    g.pointerMoved(0, 0, float(plot2.x()), float(plot2.y()));
    // Graph 2 shows its corrected stored scale and not a fitted one, so here the same command does
    // change something.
    g.DoMenuCommand(52);
    EXPECT_TRUE(g.IsDirty());
    EXPECT_NE(g.graphBand(2).data.nMaxScaleFactor, 35);
}

// The pointer's position decides the current item, and the item decides the tip text, the menu and
// the help topic. The steps build on one another: the circle and the section limit set midway stay
// in force afterwards.
TEST(DOLMGraphControl, PointsTipsMenuAndHelp)
{
    ShownGraph shown;
    ZRDDOLMGraph &g = shown.graph;
    // The newest quarter with a figure is position 32 (data to Sep, a
    // December year end): id b0 + 3.
    const int newest = pointId(quarterlyBase(2), 32);
    EXPECT_EQ(newest, cloPart2b0 + 3);
    const auto area = g.drawState().GetDataObject(newest);
    ASSERT_TRUE(area);
    const QPointF point = areaCentre(g, newest);
    g.pointerMoved(0, 0, float(point.x()), float(point.y()));
    EXPECT_EQ(g.currentItem(), newest);
    EXPECT_EQ(g.pointerText(), area->vntValue().toString().trimmed());
    EXPECT_TRUE(g.pointerText().endsWith(QLatin1Char('%')));
    const QPointF plot = areaCentre(g, plotAreaId(3));
    g.pointerMoved(0, 0, float(plot.x()), float(plot.y()));
    EXPECT_EQ(g.pointerText(), QString()); // the plot area has no value

    QVector<int> offered;
    int choose = 0;
    // Takes the place of running the menu, which would wait for a user. It records the data of the
    // offered actions in menu order and returns the one that equals choose, or null when none
    // does, as if the menu had been dismissed. choose is captured by reference, so it must be set
    // before the press.
    g.execMenu = [&](QMenu *menu, const QPoint &) -> QAction * {
        offered.clear();
        QAction *chosen = nullptr;
        for (QAction *a : menu->actions()) {
            offered << a->data().toInt();
            if (a->data().toInt() == choose)
                chosen = a;
        }
        return chosen;
    };
    // The signals are kept as text in the order they arrive, so events.last() is the latest one.
    QStringList events;
    QObject::connect(&g, &ZRDDOLMGraph::MoreHelp, [&](int id) { events << QString::number(id); });
    QObject::connect(&g, &ZRDDOLMGraph::Assistant, [&](int item, bool on, qint32 colour, double) {
        events << QStringLiteral("assistant %1 %2 %3").arg(item).arg(on).arg(colour);
    });

    // The pointer was last on graph 3's plot area. It goes back to the point because the menu is
    // built for the current item.
    g.pointerMoved(0, 0, float(point.x()), float(point.y()));
    choose = 50;
    g.pointerPressed(2, 0, float(point.x()), float(point.y()));
    // A point without a circle on an enabled graph: the assistant's 54 is missing and Reset
    // Scale's 52 is there.
    EXPECT_EQ(offered, (QVector<int>{55, 52, 50}));
    EXPECT_FALSE(g.toolTip()->isHidden());
    EXPECT_TRUE(g.upperBar(1)->isHidden()); // the tip hides the bars
    // Calls the tip's handler directly in place of a click. MoreHelp then carries the help number,
    // and the scale bars come back.
    g.toolTip()->onMoreHelp(g.toolTip()->topic());
    EXPECT_EQ(events.last(), QStringLiteral("25350"));
    EXPECT_FALSE(g.upperBar(1)->isHidden());

    // A circled point offers the assistant; a disabled graph no Reset Scale.
    g.CircleData(newest, true);
    // The limit counts sections, not graphs: at 2, the point's graph 2 is already disabled.
    g.setMaxEnabledSection(2);
    g.Draw();
    choose = 54;
    g.pointerMoved(0, 0, float(point.x()), float(point.y()));
    g.pointerPressed(2, 0, float(point.x()), float(point.y()));
    EXPECT_EQ(offered, (QVector<int>{55, 54, 50}));
    // The text holds the item, the on flag and the colour; arg() writes true as 1.
    EXPECT_EQ(events.last(), QStringLiteral("assistant %1 1 255").arg(newest));

    // Empty space and F1 give the general help.
    g.pointerMoved(0, 0, 1, 1);
    choose = 50;
    g.pointerPressed(2, 0, 1, 1);
    // cloGeneral stands for no particular item here; given to CircleData below, the same id means
    // the whole set.
    EXPECT_EQ(g.currentItem(), cloGeneral);
    g.toolTip()->onMoreHelp(g.toolTip()->topic());
    EXPECT_EQ(events.last(), QStringLiteral("25999"));
    int f1 = 112;
    g.UserControl_KeyDown(f1, 0);
    EXPECT_EQ(events.last(), QStringLiteral("25999"));

    // Every item at once: 1 to 998.
    g.CircleData(cloGeneral, true);
    EXPECT_TRUE(g.drawState().IsDataCircled(1));
    EXPECT_TRUE(g.drawState().IsDataCircled(998));
    EXPECT_TRUE(g.drawState().IsDataCircled(cloPart4z3));
    g.CircleData(cloGeneral, false);
    EXPECT_FALSE(g.drawState().IsDataCircled(893));
}

// The band is drawn directly onto a recording surface, with its edges and scale set here, so that
// the expected coordinates can be worked out by hand and the drawn numbers inspected.
TEST(DOLMGraphControl, TrendLineAndNoNonFiniteCoordinates)
{
    ShownGraph shown;
    ZRDDOLMGraph &g = shown.graph;
    RecordingSurface recording(QSizeF(1600, 1000));
    recording.ScaleTwips();
    ReportDrawState &state = g.drawState();
    // The band reaches its surface through the shared draw state, so pointing the state at the
    // recording is enough to catch what it draws.
    state.surface = &recording;
    state.blnPrinter = false;
    DOLMGraphSection &band = g.graphBand(1);
    // A width of 3600 for 36 positions gives 100 units to a position.
    band.X1 = 1000;
    band.X2 = 4600;
    band.Y1 = 1000;
    band.Y2 = 5000;
    band.PlotTrendLine = true;
    band.data.TrendStart = 0;
    band.data.TrendEnd = 5;
    band.data.nMinScaleFactor = -10;
    band.data.nMaxScaleFactor = 10;
    band.Draw(false);
    // The trend line: the black line that starts at position 3's x.
    bool found = false;
    // Position p lies at X1 + (p + 1) * 100, so position 3 is at 1400, and the line must end on
    // the right edge at 4600. Both ends may be off by less than 1, which allows for rounding.
    for (const DrawItem &item : recording.itemsOf(DrawItem::Kind::Line)) {
        if (item.color == QColor(0, 0, 0) && std::fabs(item.user1.x() - (1000 + 3600.0 * 4 / 36)) < 1
            && std::fabs(item.user2.x() - 4600) < 1)
            found = true;
    }
    EXPECT_TRUE(found);

    // A scale without a span, and values that are not numbers.
    recording.clear();
    // Equal bounds make the span zero, and dividing by it would give infinity or NaN. The next two
    // lines bring such values in through the data itself.
    band.data.nMinScaleFactor = band.data.nMaxScaleFactor = 20;
    band.data.vntQChangeData[10] = std::nanf("");
    band.data.TrendEnd = std::numeric_limits<float>::infinity();
    band.Draw(false);
    // An empty recording would pass the loop below without a single number checked.
    ASSERT_FALSE(recording.items().isEmpty());
    for (const DrawItem &item : recording.items()) {
        for (double v : {item.p1.x(), item.p1.y(), item.p2.x(), item.p2.y(), item.rect.x(), item.rect.height()})
            ASSERT_TRUE(std::isfinite(v));
    }
}

// Prints through a real QPrinter into a PDF and reads the pages back with outside tools. Without
// those tools the test is skipped, not failed.
TEST(DOLMGraphControl, PrintsOnePortraitPage)
{
    if (!pdfToolsInstalled())
        GTEST_SKIP() << "pdftotext is not installed";
    ShownGraph shown;
    shown.graph.setShowHeader(false);
    // The folder and the PDF in it are deleted when the test ends.
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("graphs.pdf")));
    ASSERT_TRUE(shown.graph.PrintReport(printer));
    const QStringList pages = pdfPageTexts(dir.filePath(QStringLiteral("graphs.pdf")));
    // Ends the test here on a wrong count, before pages[0] could index an empty list.
    ASSERT_EQ(pages.size(), 1);
    const QVector<QSizeF> sizes = pdfPageSizes(dir.filePath(QStringLiteral("graphs.pdf")));
    ASSERT_EQ(sizes.size(), 1);
    EXPECT_LT(sizes[0].width(), sizes[0].height());
    for (const char *text : {"Quarterly EPS", "Quarterly Sales", "Pre-Tax Profit", "Moving 4 Quarter", "Acme Tools",
                             "TARN Tessel"})
        EXPECT_TRUE(pages[0].contains(QString::fromLatin1(text))) << text;
    // Printed with its header; the screen keeps it hidden, the bars shown.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Company")));
    EXPECT_FALSE(shown.graph.ShowHeader());
    // Printing and the screen share one draw state. A printer flag left on would give the next
    // screen drawing the paper layout.
    EXPECT_FALSE(shown.graph.drawState().blnPrinter);
    EXPECT_FALSE(shown.graph.IsDirty());

    // The folder does not exist, so the file cannot be opened, and PrintReport has to tell its
    // caller by returning false.
    QPrinter broken(QPrinter::HighResolution);
    broken.setOutputFormat(QPrinter::PdfFormat);
    broken.setOutputFileName(QStringLiteral("/nonexistent-folder/graphs.pdf"));
    EXPECT_FALSE(shown.graph.PrintReport(broken));
}

TEST(DOLMGraphControl, ACompanyWithExtremeStoredScalesShowsAtOnce)
{
    // A company file whose review-graph scales hold +-1e9, +-100,000, the
    // infinities and a value that is no number: each graph is fitted to its
    // data like a graph never set, and the page draws in bounded work.
    auto company = reviewedCompany();
    const float inf = std::numeric_limits<float>::infinity();
    // One pair for each graph. This loop counts the graphs from 0 as the company does, the later
    // one from 1 as graphBand does.
    const std::pair<float, float> stored[] = {{-1e9f, 1e9f}, {-100000, 100000}, {-inf, inf},
                                              {std::nanf(""), 50}};
    for (int k = 0; k < 4; ++k) {
        company->vntJDOLM[k]->sngScaleFactorNegative = stored[k].first;
        company->vntJDOLM[k]->sngScaleFactorPositive = stored[k].second;
    }
    // Application, clock, control: the same order as in ShownGraph, whose constructor would
    // already have loaded a company with ordinary scales.
    guiTestApp();
    ZRDFixedClock today{QDate(2026, 12, 17)};
    ZRDDOLMGraph g;
    g.resize(1280, 800);
    g.setObjCompany(company);
    for (int k = 1; k <= 4; ++k) {
        const GraphData &data = g.graphBand(k).data;
        // These assertions end the test at the first failure, so a scale of 1e9 does not reach the
        // Draw calls below. A NaN bound fails them as well, because comparisons with NaN are
        // false.
        ASSERT_GE(data.nMinScaleFactor, -100) << k;
        ASSERT_LE(data.nMaxScaleFactor, 200) << k;
        ASSERT_LT(data.nMinScaleFactor, data.nMaxScaleFactor) << k;
    }
    g.Draw(); // arms
    g.Draw();
    RecordingSurface page(QSizeF(816, 1056), 96, true);
    g.PrintReport(page);
    // Counting the drawn items shows that the work is bounded without depending on the speed of
    // the machine.
    EXPECT_LT(page.items().size(), 4000);
    EXPECT_FALSE(g.IsDirty());
}

// The page sizes are pixels at 96 to the inch: 816 by 1056 is 8.5 by 11 inches, and 794 by 1123 is
// A4. The page is printed from three window widths, since measures left over from the screen
// layout could move labels on paper.
TEST(DOLMGraphControl, PrintedLabelsStayClearOfTheGridAndTheHeaderFits)
{
    auto explain = [](const QStringList &found) { return found.join(QLatin1Char('\n')).toStdString(); };
    for (const auto &[name, pixels] : {std::pair{"Letter", QSizeF(816, 1056)}, std::pair{"A4", QSizeF(794, 1123)}}) {
        for (int width : {1024, 1920, 2560}) {
            ShownGraph shown(QSize(width, 900));
            shown.graph.setUserMode(0); // no trend line: the black lines left are the grid's
            shown.graph.setPreparedBy(QStringLiteral("Springfield Investment Club"));
            shown.graph.setObjCompany(reviewedCompany()); // the header takes the preparer with a company
            RecordingSurface page(pixels, 96, true);
            shown.graph.PrintReport(page);
            const QString where = QStringLiteral("%1, window %2 px").arg(QLatin1String(name)).arg(width);
            const QStringList overlaps = overlappingTexts(page.items());
            EXPECT_TRUE(overlaps.isEmpty()) << where.toStdString() << "\n" << explain(overlaps);
            const QStringList off = textsOffPage(page.items(), QRectF(QPointF(0, 0), pixels));
            EXPECT_TRUE(off.isEmpty()) << where.toStdString() << "\n" << explain(off);
            // The grid and the frames are the black lines of the page; the
            // header's outline and rules are drawn above the graphs.
            const double graphsTop = 0.12 * pixels.height();
            const QStringList crossed = textsCrossedByLines(page.items(), 1.0, [&](const DrawItem &item) {
                // A line may be drawn from either end, so the smaller y is its top; a box keeps
                // its top in rect.
                const double top =
                    item.kind == DrawItem::Kind::Box ? item.rect.top() : std::min(item.p1.y(), item.p2.y());
                return item.color == QColor(Qt::black) && top > graphsTop;
            });
            EXPECT_TRUE(crossed.isEmpty()) << where.toStdString() << "\n" << explain(crossed);
            // The preparer's line holds its whole date.
            bool dated = false;
            for (const QString &text : page.texts())
                dated = dated || text.contains(QStringLiteral("Dec 17, 2026"));
            EXPECT_TRUE(dated) << where.toStdString() << "\n" << page.texts().join(QLatin1Char('|')).toStdString();
        }
    }
}

// A company name of 300 letters is cut with an ellipsis on its line of the
// header, short of the preparer's label.
TEST(DOLMGraphControl, ALongCompanyNameIsCutShortOfThePreparer)
{
    guiTestApp();
    RecordingSurface surface(QSizeF(1600, 140), 96);
    // The header band is drawn without a control, so the test itself fills in the surface, both
    // fonts and the band's edges.
    ReportDrawState state;
    state.surface = &surface;
    state.TitleFont.name = state.SmallFont.name = QStringLiteral("Arial");
    state.TitleFont.size = state.SmallFont.size = 10;
    DOLMGraphHeader header;
    header.draw = &state;
    header.strName = longCompanyName();
    header.strPreparedBy = QStringLiteral("Study group    Mar 5, 2024");
    header.X1 = 0;
    header.Y1 = 0;
    header.X2 = float(surface.ScaleWidth());
    header.Y2 = float(surface.ScaleHeight());
    header.Draw();
    EXPECT_EQ(overlappingTexts(surface.items()), QStringList());
    const DrawItem *name = longNameText(surface.items());
    // Ends the test when the name was not found, before the pointer is used.
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->text.endsWith(QChar(0x2026))) << name->text.toStdString();
    const DrawItem *preparer = surface.findText(QStringLiteral("Prepared by  "));
    ASSERT_TRUE(preparer);
    EXPECT_LT(name->rect.right(), preparer->rect.left());
}

TEST(DOLMGraphControl, StoredPropertiesAndPreparer)
{
    guiTestApp();
    ZRDFixedClock today{QDate(2007, 1, 5)};
    ZRDDOLMGraph g;
    EXPECT_TRUE(g.ShowCircles()); // a new instance
    // Without a name the date stands alone; with one, four blanks separate the two.
    g.setPreparedBy(QString());
    EXPECT_EQ(g.PreparedBy(), QStringLiteral("Jan 5, 2007"));
    g.setPreparedBy(QStringLiteral("Club"));
    EXPECT_EQ(g.PreparedBy(), QStringLiteral("Club    Jan 5, 2007"));

    ZRDDOLMGraph loaded;
    // An empty property set turns the circles off although a new instance shows them: the default
    // for a missing stored value is not the constructor's value.
    loaded.ReadProperties({});
    EXPECT_EQ(loaded.CurrentSection(), 1);
    EXPECT_FALSE(loaded.ShowCircles());
    EXPECT_EQ(loaded.MaxEnabledSection(), 5);
    EXPECT_TRUE(loaded.PlotTrendLine());
    ZRDDOLMGraph again;
    again.ReadProperties(g.WriteProperties());
    EXPECT_EQ(again.PreparedBy(), g.PreparedBy()); // no second date
    EXPECT_TRUE(again.ShowCircles());
}

// Writes pictures to be looked at, and runs only when the variable names a folder, which is
// created if needed.
TEST(DOLMGraphControl, Screenshots)
{
    const QString folder = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "TESSEL_SCREENSHOT_DIR is not set";
    QDir().mkpath(folder);
    for (QSize size : {QSize(1024, 700), QSize(1280, 800), QSize(1920, 1040), QSize(2560, 1400)}) {
        ShownGraph shown(size);
        shown.graph.setPreparedBy(QStringLiteral("Springfield Investment Club"));
        shown.graph.setObjCompany(reviewedCompany());
        shown.graph.CircleData(pointId(quarterlyBase(1), 30), true);
        shown.graph.show();
        shown.graph.Draw();
        // Pending show, resize and paint events are handled before the window is grabbed.
        QCoreApplication::processEvents();
        // The width is part of the name, as in dolmgraph-1280.png, so the sizes do not overwrite
        // one another.
        shown.graph.grab().save(QStringLiteral("%1/dolmgraph-%2.png").arg(folder).arg(size.width()));
    }
    // One control at the default size prints both papers, and the PDFs are then turned into
    // pictures as well.
    ShownGraph shown;
    shown.graph.setPreparedBy(QStringLiteral("Springfield Investment Club"));
    shown.graph.setObjCompany(reviewedCompany());
    for (const auto &[name, paper] : {std::pair{"letter", QPageSize::Letter}, std::pair{"a4", QPageSize::A4}}) {
        const QString pdf = QStringLiteral("%1/dolmgraph-%2.pdf").arg(folder, QLatin1String(name));
        EXPECT_TRUE(printToPdf(pdf, [&](QPrinter &p) { return shown.graph.PrintReport(p); }, paper));
        pdfToPngs(pdf, QStringLiteral("%1/dolmgraph-%2").arg(folder, QLatin1String(name)));
    }
}
