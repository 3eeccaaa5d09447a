// The portfolio guide's report and chart as view kinds 23 and 24: installed
// from the program's table of views, their events routed to the host, their
// first load through the document's load routines, and both printed.

#include "MainWindowFakes.h"

#include "FYNGraphView.h"
#include "FYNReportView.h"
#include "InstalledViews.h"
#include "PdfPages.h"
#include "PrintJob.h"
#include "TestDates.h"
#include "mdlLoad.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using VT = ViewTypeConstants;

namespace {

// Keeps what the guide's views told their host.
class GuideHostRecord : public IViewHost
{
public:
    // Each entry is a word, the number of the sending view's kind and then the argument, such as
    // "help 23 23000". The tests look for whole strings, so a changed format here must be changed
    // there too.
    QStringList events;
    void viewMoreHelp(VT from, qint32 topic) override { events << QStringLiteral("help %1 %2").arg(toInt(from)).arg(topic); }
    void viewMouseMove(VT from) override
    {
        // A move is noted once for each view kind, however often the pointer moves, so the list
        // stays short.
        if (!events.contains(QStringLiteral("move %1").arg(toInt(from))))
            events << QStringLiteral("move %1").arg(toInt(from));
    }
    void viewAssistantItem(VT, qint32) override {}
    void viewAssistantText(VT from, const QString &text) override
    {
        events << QStringLiteral("assistant %1 %2").arg(toInt(from)).arg(text);
    }
    void viewCircleChange(VT) override {}
    void graphSalesBasedEPS() override {}
    void comparisonRemoveCompany(qint32) override {}
    std::optional<QVector<ZRDCompanyPtr>> comparisonRefreshCompanies(const QVector<qint32> &) override
    {
        return std::nullopt;
    }
    void fynReportCalcHighPEGuideMethod() override { events << QStringLiteral("method"); }
    void dolmReportRefresh(const QVector<qint32> &) override {}
    void mainPageAction(qint32, qint32) override {}
    void messageCenterAction(qint32, qint32) override {}
};

// Builds a new study at each call, so two views given one each share no figures. The values are
// flat enough to work by hand: any four quarters of 0.5 make 2.0, the same as the yearly EPS.
ZRDCompanyPtr guideStudy()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Acme Guide");
    c->datLastFY = day(2007, 12, 31);
    c->intLastFY = 2007;
    c->intLatestFYNFY = 2008;
    c->datLatestQData = day(2008, 9, 30);
    c->datLatestQEnding = day(2008, 9, 30);
    c->datLatestMData = day(2008, 12, 31);
    for (int k = 0; k < 36; ++k)
        c->vntQEPS[k] = 0.5;
    // Falls evenly from 40 to 25.8 at index 71, so the 55 put at index 0 afterwards stands far
    // above its neighbour of 39.8.
    for (int i = 0; i < 72; ++i)
        c->vntMPrice[i] = 40 - 0.2 * i;
    c->vntMPrice[0] = 55; // a jump the alerts circle
    // A high of 50 over an EPS of 2 is a P/E of 25, the figure expected in vntHiPE[0] once the
    // report has worked.
    for (int i = 0; i < 10; ++i) {
        c->vntYHigh[i] = 50;
        c->vntYLow[i] = 30;
        c->vntYEPS[i] = 2;
    }
    return c;
}

} // namespace

TEST(FYNViewsShell, InstalledAsKindsTwentyThreeAndTwentyFourAndRouteTheirEvents)
{
    MainWindowFixture f;
    installViews(*f.window);
    // The cast gives null when the window holds no view of this class under that kind; the
    // assertions below then end the test before a pointer is used.
    auto *report = dynamic_cast<FYNReportView *>(f.window->hostedViewAs<IFYNReportView>(VT::vtFYNReport));
    auto *chart = dynamic_cast<FYNGraphView *>(f.window->hostedViewAs<IFYNGraphView>(VT::vtFYNGraph));
    ASSERT_NE(report, nullptr);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(report->GridShadeColor(), 0xE0E0E0); // the stored shade of the installed report
    EXPECT_EQ(report->CurrentSection(), 2);
    EXPECT_TRUE(report->ShowCircles());

    GuideHostRecord host;
    report->setViewHost(&host);
    chart->setViewHost(&host);
    // The casts to the shared base give the braced list a single element type.
    for (IPortfolioSheetView *v : {static_cast<IPortfolioSheetView *>(report), static_cast<IPortfolioSheetView *>(chart)}) {
        v->setObjCompany(guideStudy());
        v->widget()->resize(1100, 700);
        v->widget()->show();
        v->Draw();
        // Drawn a second time over its own first drawing, so the checks that follow hold for a
        // redrawn view as well.
        v->Draw();
    }
    // 112 is the key code of F1. The report's handler is called directly, while the chart gets a
    // real press and release through Qt's event delivery.
    report->UserControl_KeyDown(112, 0);
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(chart, &key);
    }
    EXPECT_TRUE(host.events.contains(QStringLiteral("help 23 23000")));
    EXPECT_TRUE(host.events.contains(QStringLiteral("help 24 23600")));
    report->pointerMoved(0, 0, 100, 100);
    chart->pointerMoved(0, 0, 100, 100);
    EXPECT_TRUE(host.events.contains(QStringLiteral("move 23")));
    EXPECT_TRUE(host.events.contains(QStringLiteral("move 24")));

    // The assistant's text of a circled price, in the chart's own words.
    static_cast<IFYNGraphView *>(chart)->CheckAssistantData();
    const auto [price, item] = chart->model().GetLatestValue(91, 20);
    ASSERT_GT(price, 0);
    // The item must carry an alert, or the assistant would have no circled price to speak of and
    // the check below would test nothing.
    ASSERT_NE(chart->model().alertCode(item), 0);
    const auto area = chart->drawState().state.GetDataObject(item);
    ASSERT_TRUE(area);
    // The pointer goes inside the item's area, 75 right of and below its upper left corner, before
    // the command is given: the menu command itself carries no position.
    chart->pointerMoved(0, 0, area->objUpperLeft()->X + 75, area->objUpperLeft()->Y + 75);
    chart->DoMenuCommand(fyngraph::zrdAssistant);
    EXPECT_TRUE(std::any_of(host.events.begin(), host.events.end(),
                            [](const QString &e) { return e.startsWith(QStringLiteral("assistant 24 ")); }));

    // A new guide method from the report's menu reaches the host.
    report->pointerMoved(0, 0, 100, 100);
    report->DoMenuCommand(fynreport::zrdHighPEGuide, 0);
    EXPECT_TRUE(host.events.contains(QStringLiteral("method")));

    // Both print in one job, one page each in order, and their company
    // comes back with the chart's scales and the report's guide values.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("guide.pdf"));
    EXPECT_TRUE(printToPdf(pdf, [&](QPrinter &p) {
        // The views are handed the printer and not the job, yet the job must count two forms, so
        // it has to exist before they print.
        PrintJob job(p);
        const bool forms = report->PrintReport(p) && chart->PrintReport(p);
        // finish comes first in the condition, so the job is ended even when a form failed to
        // print.
        return job.finish() && forms && job.formCount() == 2;
    }));
    // Without the PDF tools the order and text of the pages go unchecked, and only the job's own
    // count of forms speaks for them.
    if (pdfToolsInstalled()) {
        const QStringList pages = pdfPageTexts(pdf);
        ASSERT_EQ(pages.size(), 2);
        EXPECT_TRUE(pages[0].contains(QStringLiteral("PRICE ZONES")));
        EXPECT_TRUE(pages[1].contains(QStringLiteral("RELATIVE VALUE")));
    }
    EXPECT_GT(static_cast<IFYNGraphView *>(chart)->objCompany()->vntJFYN->sngPriceZoneScaleFactor, 0);
    EXPECT_FLOAT_EQ(float(static_cast<IFYNReportView *>(report)->objCompany()->vntJFYN->vntHiPE[0]), 25.0f);
}

TEST(FYNViewsShell, FirstLoadsApplyTheSettings)
{
    guiTestApp();
    QTemporaryDir dir;
    // The settings live in a file of the temporary directory, so the values set here stay out of
    // any other settings.
    ZRDRegistry settings(dir.filePath(QStringLiteral("Tessel.ini")));
    settings.setUserMode(1);
    settings.setFractionPrice(true);
    FYNReportView report;
    FYNGraphView chart;
    // The loader finds its views through this lookup; a kind other than these two gets null. Both
    // views are locals declared before it, so they outlive the loader.
    mdlLoad load(settings, [&](VT kind) -> IHostedView * {
        if (kind == VT::vtFYNReport)
            return &report;
        if (kind == VT::vtFYNGraph)
            return &chart;
        return nullptr;
    });
    ZRDCompanyPtr company = guideStudy();
    load.LoadFYNReportView(company);
    load.LoadFYNGraphView(company);
    EXPECT_EQ(report.UserMode(), 1);
    EXPECT_TRUE(report.FractionPrice());
    EXPECT_EQ(chart.UserMode(), 1);
    EXPECT_TRUE(chart.FractionPrice());
    EXPECT_EQ(report.model().title(), QStringLiteral("Acme Guide"));
    EXPECT_EQ(chart.model().title(), QStringLiteral("Acme Guide"));
    // Taking in a company and the settings must not count as a change made by the user.
    EXPECT_FALSE(report.IsDirty());
}
