// The review graphs and the review summary report as view kinds 28 and 29:
// installed from the program's table of views, their events routed to the
// host, the graphs' stored properties and options, and a review report of
// stored companies opened through the document and refreshed.

#include "MainWindowFakes.h"
#include "ViewHostRecord.h"
#include "StartupTestSupport.h"

#include "DOLMGraphView.h"
#include "DOLMReportView.h"
#include "InstalledViews.h"
#include "MainWindowDocument.h"
#include "mdlDocument.h"
#include "mdlLoad.h"
#include "mdlZRD.h"
#include "RecordingSurface.h"
#include "zrdLoader.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>

#include <limits>

#include <gtest/gtest.h>

using VT = ViewTypeConstants;

namespace {

// Each override turns one callback into a line of text on the inherited events list, and the tests
// then look for that exact text. The view kind is written as its number, so a request from the
// graphs reads "assistant 28 ..." and one from the report "advice 29 ...". A change of wording or
// spacing here has to be matched in the expectations below.
class ReviewHostRecord : public ViewHostRecord
{
public:
    void viewAssistantItem(VT from, qint32 item) override
    {
        events << QStringLiteral("assistant %1 %2").arg(toInt(from)).arg(item);
    }
    void viewAssistantText(VT from, const QString &text) override
    {
        // Ten characters are enough to recognise the advice without tying the test to its full
        // wording: "A relative" is exactly ten.
        events << QStringLiteral("advice %1 %2").arg(toInt(from)).arg(text.left(10));
    }
    void dolmReportRefresh(const QVector<qint32> &ids) override
    {
        QStringList text;
        // The ids are joined by commas without spaces, so 4 and 7 would read "refresh 4,7"; an
        // empty list leaves just "refresh " with its trailing space.
        for (qint32 id : ids)
            text << QString::number(id);
        events << QStringLiteral("refresh ") + text.join(QLatin1Char(','));
    }
};

// Builds an unsaved company with 36 quarters of smooth figures and leaves its company id unset.
// The callers that store it read the id afterwards.
ZRDCompanyPtr reviewedStudy(const QString &name, const QString &symbol)
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = name;
    c->strSymbol = symbol;
    c->strExchange = QStringLiteral("NYSE");
    c->sngCurPrice = 15;
    c->sngEPSProjGrRate = 0.12f;
    // The quarterly data runs to 30 September, one quarter past the latest quarter end of 30 June
    // set below.
    c->datLatestQData = QDateTime(QDate(2026, 9, 30), QTime(0, 0));
    c->datLatestQEnding = QDateTime(QDate(2026, 6, 30), QTime(0, 0));
    c->datLastFY = QDateTime(QDate(2025, 12, 31), QTime(0, 0));
    // The figures fall evenly as the index rises: EPS from 0.85 at index 0 to 0.50 at 35, sales
    // from 170 to 100, pre-tax income from 19 to 12. No quarter is empty, zero or negative.
    for (int a = 0; a < 36; ++a) {
        c->vntQEPS[a] = 0.5 + 0.01 * (35 - a);
        c->vntQSales[a] = 100 + 2 * (35 - a);
        c->vntQPTI[a] = 12 + 0.2 * (35 - a);
    }
    c->vntJAnalysis->sngAvgPEHigh = 25;
    c->vntJAnalysis->sngAvgPELow = 15;
    return c;
}

} // namespace

TEST(DOLMViewsShell, InstalledAsKinds28And29AndRouteTheirEvents)
{
    MainWindowFixture f;
    installViews(*f.window);
    // The window hands out the interface; the cast to the concrete class gives access to resizing,
    // pointer input and the drawn state, and yields null if some other implementation is installed
    // under this kind.
    auto *graph = dynamic_cast<DOLMGraphView *>(f.window->hostedViewAs<IDOLMGraphView>(VT::vtDOLMGraph));
    auto *report = dynamic_cast<DOLMReportView *>(f.window->hostedViewAs<IDOLMReportView>(VT::vtDOLMReport));
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(report, nullptr);
    // The graphs as the main window keeps them; the report as newly placed.
    EXPECT_EQ(graph->CurrentSection(), 2);
    EXPECT_EQ(graph->UserMode(), 1);
    EXPECT_TRUE(graph->ShowCircles());
    EXPECT_EQ(graph->LargeFont().name, QStringLiteral("Times New Roman"));
    EXPECT_TRUE(report->ShowCircles());
    EXPECT_EQ(report->MaxEnabledSection(), 2); // the table drawn enabled

    // From here on both views report to this record instead of the window, so the events can be
    // read back as text.
    ReviewHostRecord host;
    graph->setViewHost(&host);
    report->setViewHost(&host);
    IDOLMGraphView &g = *graph;
    g.setObjCompany(reviewedStudy(QStringLiteral("Acme"), QStringLiteral("ACM")));
    graph->resize(1000, 700);
    g.Draw();
    // Drawing twice and then finding the dirty flag clear shows that neither the first drawing nor
    // a repeat counts as an edit.
    g.Draw();
    EXPECT_FALSE(g.readDirty());
    int f1 = 112;
    graph->UserControl_KeyDown(f1, 0);
    EXPECT_TRUE(host.events.contains(QStringLiteral("help 28 25999")));
    graph->pointerMoved(0, 0, 10, 10);
    EXPECT_TRUE(host.events.contains(QStringLiteral("move 28")));
    graph->CircleData(dolmgraph::cloPart1b0, true);
    graph->pointerMoved(0, 0, 1, 1);
    graph->pointerPressed(1, 0, 1, 1);
    // The place of the item is taken from the drawn state, so the test does not depend on fixed
    // page coordinates.
    const auto area = graph->drawState().GetDataObject(dolmgraph::cloPart1b0 + 3);
    ASSERT_TRUE(area);
    // The menu command takes no position. The item it asks about is the one under the last pointer
    // move, so this move into the area has to come before it.
    graph->pointerMoved(0, 0, area->objUpperLeft()->X + 75, area->objUpperLeft()->Y + 75);
    graph->DoMenuCommand(54);
    EXPECT_TRUE(host.events.contains(QStringLiteral("assistant 28 %1").arg(dolmgraph::cloPart1b0 + 3)));
    EXPECT_EQ(g.objCompany()->strName, QStringLiteral("Acme"));

    IDOLMReportView &r = *report;
    // The one company here was not stored, which is why the refresh at the end is expected to
    // carry the single id 0.
    r.setVntCompanies({reviewedStudy(QStringLiteral("Acme"), QStringLiteral("ACM"))});
    r.setTitle(QStringLiteral("Club"));
    r.CheckAssistantData();
    report->resize(1000, 700);
    r.Draw();
    r.Draw();
    r.UserControl_KeyDown(112, 0);
    EXPECT_TRUE(host.events.contains(QStringLiteral("help 29 22600")));
    const auto cell = report->drawState().GetDataObject(dolmreport::itemId(0, dolmreport::cloColumnR1));
    ASSERT_TRUE(cell);
    report->pointerMoved(0, 0, cell->objUpperLeft()->X + 5, cell->objUpperLeft()->Y + 5);
    EXPECT_TRUE(host.events.contains(QStringLiteral("move 29")));
    report->DoMenuCommand(54);
    EXPECT_TRUE(host.events.contains(QStringLiteral("advice 29 A relative")));
    // With the recording host in place the command goes no further than the event; the last test
    // runs the same command through the real window.
    report->DoMenuCommand(59);
    EXPECT_TRUE(host.events.contains(QStringLiteral("refresh 0")));
}

TEST(DOLMViewsShell, FirstGraphLoadTakesTheOptionsWithoutMarkingAChange)
{
    // There is no window fixture in this test, and Qt widgets need the application object before
    // they are constructed.
    guiTestApp();
    QTemporaryDir dir;
    ZRDRegistry settings(dir.filePath(QStringLiteral("Tessel.ini")));
    settings.setUserMode(1);
    DOLMGraphView graph;
    graph.resize(900, 600);
    // The loader finds its views through this function: the graph for its own kind, null for the
    // others. It holds the graph by reference, so the graph is declared first and outlives it.
    mdlLoad load(settings, [&graph](VT kind) -> IHostedView * { return kind == VT::vtDOLMGraph ? &graph : nullptr; });
    auto company = reviewedStudy(QStringLiteral("Acme"), QStringLiteral("ACM"));
    load.LoadDOLMGraphView(company);
    graph.Draw();
    EXPECT_EQ(graph.UserMode(), 1);
    EXPECT_EQ(graph.PlotTrendLine(), settings.DOLMGraphicsPlotTrendLines());
    // The options reach the view through the load, and applying them must not look like an edit by
    // the user.
    EXPECT_FALSE(graph.IsDirty());
    EXPECT_EQ(graph.header().strName, QStringLiteral("Acme"));
}

TEST(DOLMViewsShell, ACompanyFileWithExtremeStoredScalesShowsAtOnce)
{
    // A company exchange file whose review-graph scale lines hold +-1e9,
    // +-100,000 and the infinities: read as a file is read and shown as
    // View > DOLM Graph shows it, every graph is fitted to its data and the
    // page draws in bounded work.
    guiTestApp();
    auto written = reviewedStudy(QStringLiteral("Acme"), QStringLiteral("ACM"));
    const float inf = std::numeric_limits<float>::infinity();
    // Three symmetric pairs, one of them infinite, and a lopsided one where just the lower bound
    // is extreme.
    const std::pair<float, float> scales[] = {{-1e9f, 1e9f}, {-100000, 100000}, {-inf, inf}, {-1e9f, 50}};
    for (int k = 0; k < 4; ++k) {
        written->vntJDOLM[k]->sngScaleFactorNegative = scales[k].first;
        written->vntJDOLM[k]->sngScaleFactorPositive = scales[k].second;
    }
    ZRDCompany read;
    ASSERT_EQ(mdlZRD::ReadZRD(mdlZRD::WriteZRD(*written), read), ExchangeStatus::Ok);
    // Makes sure the extreme value survived writing and reading; otherwise the checks below would
    // pass without testing anything. The exact comparison holds because 1e9 is representable as a
    // float.
    ASSERT_EQ(read.vntJDOLM[0]->sngScaleFactorPositive, 1e9f);
    auto company = std::make_shared<ZRDCompany>(read);

    QTemporaryDir dir;
    ZRDRegistry settings(dir.filePath(QStringLiteral("Tessel.ini")));
    DOLMGraphView graph;
    graph.resize(1280, 800);
    mdlLoad load(settings, [&graph](VT kind) -> IHostedView * { return kind == VT::vtDOLMGraph ? &graph : nullptr; });
    load.LoadDOLMGraphView(company);
    // Bands count from 1, the stored scale lines from 0. These are ASSERTs so that a scale left
    // unfitted ends the test here, before anything is drawn over a range of billions.
    for (int k = 1; k <= 4; ++k) {
        const dolmgraph::GraphData &data = graph.graphBand(k).data;
        ASSERT_GE(data.nMinScaleFactor, -100) << k;
        ASSERT_LE(data.nMaxScaleFactor, 200) << k;
    }
    graph.Draw();
    graph.Draw();
    // 816 by 1056 at 96 per inch is a page of 8.5 by 11 inches.
    RecordingSurface page(QSizeF(816, 1056), 96, true);
    static_cast<dolmgraph::ZRDDOLMGraph &>(graph).PrintReport(page);
    // The count of recorded items stands in for the work done: output that grew with the stored
    // scale would go far past this limit.
    EXPECT_LT(page.items().size(), 4000);
    EXPECT_FALSE(graph.IsDirty());
}

TEST(DOLMViewsShell, AReviewReportOfStoredCompaniesOpensAndRefreshes)
{
    StartupSandbox box;
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
    frmMarlow *window = ctx->mainWindow();
    ASSERT_NE(window, nullptr);
    std::shared_ptr<zrdLoader> loader = ctx->objLoader;
    ASSERT_TRUE(loader);

    QVector<qint32> ids;
    // The first pair is spelled out because the element type is deduced from it; the braced ones
    // after it are converted to that type.
    for (const auto &[name, symbol] : {std::pair{"Alpha Tools", "ALP"}, {"Beta Mills", "BET"}, {"Gamma Foods", "GAM"}}) {
        auto c = reviewedStudy(QString::fromLatin1(name), QString::fromLatin1(symbol));
        loader->Access_AddExchange(c->strExchange);
        ASSERT_TRUE(loader->Access_Update(*c));
        // Storing the company fills in its id, so the id can be read only after the update.
        ids << c->lngCompanyID;
    }
    ZRDDOLMReport record;
    record.strName = QStringLiteral("Club portfolio");
    record.vntCompanyID = ids;
    ASSERT_TRUE(loader->Access_UpdateDOLMReport(record));
    ASSERT_GT(record.lngDOLMReportID, 0);

    MainWindowDocument *document = MainWindowDocument::of(*window);
    ASSERT_NE(document, nullptr);
    // As the recent list opens a report: its id, "P" and a carriage return.
    document->document().OpenRecentEntry(QString::number(record.lngDOLMReportID) + QStringLiteral("P\r"));
    auto *report = dynamic_cast<DOLMReportView *>(window->hostedViewAs<IDOLMReportView>(VT::vtDOLMReport));
    ASSERT_NE(report, nullptr);
    ASSERT_EQ(report->model().rowCount(), 3);
    EXPECT_EQ(report->model().row(1)->strColumnC1, QStringLiteral("Beta Mills"));
    EXPECT_EQ(report->Title(), QStringLiteral("Club portfolio"));
    EXPECT_TRUE(report->isReady());

    // A company renamed in the database: Refresh brings the new name, drawn
    // inside the command.
    ZRDCompany beta;
    // This is a separate copy read from the database, so renaming and storing it leaves the open
    // report showing the old name until it is refreshed.
    ASSERT_TRUE(loader->Access_Get(ids[1], QString(), QString(), beta));
    beta.strName = QStringLiteral("Beta Mills Renamed");
    ASSERT_TRUE(loader->Access_Update(beta));
    const QPointF at(5, 5);
    report->pointerMoved(0, 0, float(at.x()), float(at.y()));
    // The model is read straight after this call with no event processing between, so the whole
    // reload has to finish inside the command. The rows must also keep the order of the stored
    // ids.
    report->DoMenuCommand(59);
    ASSERT_EQ(report->model().rowCount(), 3);
    EXPECT_EQ(report->model().row(1)->strColumnC1, QStringLiteral("Beta Mills Renamed"));
    EXPECT_EQ(report->model().row(2)->lCompanyID, ids[2]);
    ctx->mainWindow()->close();
}
