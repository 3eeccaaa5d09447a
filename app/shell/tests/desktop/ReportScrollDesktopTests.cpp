// The review's scrolled reports in the main window on a real desktop, read
// back from the screen: after every key, right to the end and back left,
// down and left again, and after a window was closed over the report, what
// the screen shows of the report is what a fresh paint of the same place
// shows. A scroll that moved pixels of the frozen columns into the columns
// coming back into view left pieces of names and dates where the figures
// belong.

#include "DesktopChecks.h"
#include "DesktopInput.h"
#include "ModalWatcher.h"
#include "ReportSurfaceView.h"
#include "ScreenPixels.h"
#include "StartupTestSupport.h"
#include "StudyCompany.h"

#include "ZRDDOLMA.h"
#include "ZRDDOLMReportControl.h"
#include "frmMarlow.h"

#include <QDialog>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// Right to the end (and once more), back left to the start (and once more),
// then down, right, right, down, left, up, left.
std::vector<Qt::Key> rightAndBack(const QScrollBar *h)
{
    int presses = 1;
    for (int at = 0; at < h->maximum(); at += std::max(1, h->singleStep()))
        ++presses;
    std::vector<Qt::Key> keys(presses, Qt::Key_Right);
    keys.insert(keys.end(), presses, Qt::Key_Left);
    keys.insert(keys.end(), {Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up,
                             Qt::Key_Left});
    return keys;
}

} // namespace

class ReportScrollOnTheDesktop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        guiTestApp();
        ASSERT_TRUE(onRealDesktop()) << "not run on the X server of run-on-desktop.sh";
        ASSERT_TRUE(DesktopInput::available());
        ctx = box.context(QString());
        ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
        window = ctx->mainWindow();
        ASSERT_TRUE(giveKeyboardTo(window));
        ctx->objCurrentCompany = studyCompany(QStringLiteral("Acme Tools"), QStringLiteral("ACME"), 1.0);
    }

    void TearDown() override
    {
        if (ctx) {
            ctx->objCurrentCompany.reset();
            ctx->blnCompanyDirty = false;
        }
    }

    // Presses the keys on the X server's keyboard, into the report that has
    // the focus, and compares the screen with a fresh paint after each;
    // halfway back a window opens over the report and closes again.
    void pressAndCompare(QWidget *report, ReportSurfaceView *view, QScrollBar *h, QScrollBar *v,
                         const QString &name)
    {
        const QString folder = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
        const std::vector<Qt::Key> keys = rightAndBack(h);
        for (size_t i = 0; i < keys.size(); ++i) {
            const QPoint before(h->value(), v->value());
            ASSERT_TRUE(DesktopInput::key(keys[i]));
            DesktopInput::settle(100);
            SCOPED_TRACE(QStringLiteral("%1, press %2 (%3) from %4,%5 to %6,%7")
                             .arg(name).arg(i + 1).arg(QKeySequence(keys[i]).toString())
                             .arg(before.x()).arg(before.y()).arg(h->value()).arg(v->value())
                             .toStdString());
            ASSERT_TRUE(report->hasFocus()) << "the focus is on "
                                            << (QApplication::focusWidget()
                                                    ? ModalWatcher::windowName(QApplication::focusWidget()).toStdString()
                                                    : std::string("nothing"));
            const QString shot = folder.isEmpty() ? QString() : QStringLiteral("%1-%2").arg(name).arg(i + 1, 2, 10, QLatin1Char('0'));
            EXPECT_EQ(screenAgainstFreshPaint(view, folder, shot), "");
            if (i == keys.size() / 2 - 2) {
                // A window over the middle of the report, closed again.
                QDialog over(window);
                over.setWindowTitle(QStringLiteral("Over the report"));
                over.resize(view->width() / 2, view->height() / 2);
                over.move(view->mapToGlobal(QPoint(view->width() / 4, view->height() / 4)));
                over.show();
                ASSERT_TRUE(waitOnDesktop([&] { return desktopFramed(&over); }));
                DesktopInput::settle(100);
                over.close();
                window->activateWindow();
                ASSERT_TRUE(waitOnDesktop([&] { return keysGoTo(window) && report->hasFocus(); }));
                DesktopInput::settle(100);
                EXPECT_EQ(screenAgainstFreshPaint(view), "") << "after a window was closed over the report";
            }
        }
    }

    StartupSandbox box;
    ModalWatcher watcher{&ModalWatcher::turnDown};
    std::unique_ptr<mdlMarlow> ctx;
    frmMarlow *window = nullptr;
};

TEST_F(ReportScrollOnTheDesktop, SummaryReportShowsWhatAFreshPaintShows)
{
    window->ShowView(ViewTypeConstants::vtDOLMReport, false);
    auto *report = window->findChild<dolmreport::ZRDDOLMReport *>();
    ASSERT_TRUE(report);
    QVector<std::shared_ptr<ZRDCompany>> list;
    const char *names[] = {"Acme Tools", "Birch Foods", "Cobalt Mining", "Juniper Tools Inc", "Leeds Corp"};
    for (int i = 0; i < 5; ++i)
        list << studyCompany(QString::fromLatin1(names[i]), QStringLiteral("C%1").arg(i), 1.0 + 0.2 * i);
    report->setVntCompanies(list);
    report->Draw();
    report->setFocus();
    ASSERT_TRUE(waitOnDesktop([&] { return report->isVisible() && report->hasFocus(); }));
    ASSERT_GT(report->horizontalBar()->maximum(), 0);
    pressAndCompare(report, report->surfaceView(), report->horizontalBar(), report->verticalBar(),
                    QStringLiteral("summary"));
}

TEST_F(ReportScrollOnTheDesktop, WorksheetAShowsWhatAFreshPaintShows)
{
    window->ShowView(ViewTypeConstants::vtDOLMA, false);
    auto *report = window->findChild<ZRDDOLMA *>();
    ASSERT_TRUE(report);
    report->setFocus();
    ASSERT_TRUE(waitOnDesktop([&] { return report->isVisible() && report->hasFocus(); }));
    ASSERT_GT(report->horizontalBar()->maximum(), 0);
    pressAndCompare(report, report->surfaceView(), report->horizontalBar(), report->verticalBar(),
                    QStringLiteral("worksheetA"));
}
