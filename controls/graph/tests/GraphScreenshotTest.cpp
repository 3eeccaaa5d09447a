// The graph as a user sees it, for looking at by hand: a window of the
// size given, the graph drawn while hidden and then shown (as the main
// window does), saved as PNG, and printed to PDF on Letter and A4.
//
// Run under a real X server with a 1920x1080 screen:
//   GRAPH_SCREENSHOTS=/tmp/graph xvfb-run -a -s "-screen 0 1920x1080x24"
//     bin/ZRD_Graph_tests --gtest_also_run_disabled_tests --gtest_filter=*Screenshot*
// then pdftoppm -png /tmp/graph-letter.pdf /tmp/graph-letter.

#include "GraphTestSupport.h"
#include "ZRDGraph.h"

#include <QPageSize>
#include <QPrinter>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>

namespace {

void showStudy(ZRDGraph &graph)
{
    graph.setShowHeader(true);
    graph.setObjCompany(fullStudyCompany());
    graph.setShowTrendRev(true);
    graph.setShowProjRev(true);
    graph.setShowTrendEPS(true);
    graph.setShowProjEPS(true);
    graph.Draw();
}

TEST(GraphScreenshot, DISABLED_Screenshot)
{
    graphTestApp();
    const QString base = qEnvironmentVariable("GRAPH_SCREENSHOTS", QStringLiteral("graph"));
    for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)}) {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *graph = new ZRDGraph(&window);
        layout->addWidget(graph);
        // Loaded and drawn while hidden, then shown, as the main window does.
        showStudy(*graph);
        window.resize(size);
        window.show();
        QTest::qWait(200);
        EXPECT_TRUE(window.grab().save(QStringLiteral("%1-%2.png").arg(base).arg(size.width())));
    }
    ZRDGraph graph;
    graph.resize(1280, 800);
    showStudy(graph);
    for (const auto &[name, id] : {std::pair{"letter", QPageSize::Letter}, std::pair{"a4", QPageSize::A4}}) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(id));
        printer.setOutputFileName(QStringLiteral("%1-%2.pdf").arg(base, QString::fromLatin1(name)));
        EXPECT_TRUE(graph.PrintReport(printer));
    }
}

} // namespace
