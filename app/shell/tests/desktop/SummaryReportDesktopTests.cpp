// The summary report in the main window on a real desktop, read back from
// the screen: while the user scrolls it with the keys, across and down, the
// company column stays where it is and shows the companies of the rows in
// view, as the frozen strip holds them.

#include "DesktopChecks.h"
#include "ModalWatcher.h"
#include "ReportSurfaceView.h"
#include "StartupTestSupport.h"
#include "StudyCompany.h"

#include "ZRDDOLMReportControl.h"
#include "frmMarlow.h"

#include <QDialog>
#include <QScrollBar>

#include <gtest/gtest.h>

TEST(SummaryReportOnTheDesktop, TheCompanyColumnStaysWhileTheReportScrolls)
{
    guiTestApp();
    ASSERT_TRUE(onRealDesktop());
    StartupSandbox box;
    ModalWatcher watcher(&ModalWatcher::turnDown);
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
    frmMarlow *window = ctx->mainWindow();
    window->activateWindow();
    ctx->objCurrentCompany = studyCompany(QStringLiteral("Acme Tools"), QStringLiteral("ACME"), 1.0);
    window->ShowView(ViewTypeConstants::vtDOLMReport, false);
    auto *report = window->findChild<dolmreport::ZRDDOLMReport *>();
    ASSERT_TRUE(report);
    QVector<std::shared_ptr<ZRDCompany>> list;
    for (int i = 0; i < 12; ++i)
        list << studyCompany(QStringLiteral("Company %1").arg(i + 1), QStringLiteral("C%1").arg(i), 1.0 + 0.2 * i);
    report->setVntCompanies(list);
    report->Draw();
    ASSERT_TRUE(waitOnDesktop([&] { return report->isVisible(); }));
    ReportSurfaceView *view = report->surfaceView();

    const std::pair<Qt::Key, const char *> presses[] = {
        {Qt::Key_Right, "right"}, {Qt::Key_Right, "right again"}, {Qt::Key_Down, "down"},
        {Qt::Key_Right, "right once more"}, {Qt::Key_Down, "down again"}, {Qt::Key_Left, "left"}};
    for (const auto &[key, what] : presses) {
        SCOPED_TRACE(what);
        report->setFocus();
        QTest::keyClick(report, key);
        QTest::qWait(300);
        ASSERT_TRUE(report->stripsShown());
        const QImage &strip = view->rowStrip();
        const int top = view->columnStrip().height();
        const int offset = view->scrollOffset().y();
        const int rows = std::min(view->height(), strip.height() - offset) - top;
        ASSERT_GT(rows, 0);
        // Below the heading rows, the screen shows the strip's part for the
        // rows in view.
        const QImage shown = desktopPixels(QRect(view->mapToGlobal(QPoint(0, top)), QSize(strip.width(), rows)));
        ASSERT_FALSE(shown.isNull());
        int differing = 0;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < strip.width(); ++x)
                differing += shown.pixel(x, y) != strip.pixel(x, y + top + offset);
        EXPECT_EQ(differing, 0) << "of " << rows * strip.width() << " pixels of the company column";
    }
    ctx->objCurrentCompany.reset();
    ctx->blnCompanyDirty = false;
}
