// The start page and the message center in the started program: installed
// (the start page as view kind 7, the message center in the left panel),
// shown to a beginner, their events reaching the window's answers, and the
// guidance's services plugged in.

#include "MainWindowFakes.h"
#include "StartupTestSupport.h"

#include "MainPageView.h"
#include "MessageCenterView.h"
#include "DOLMReportView.h"
#include "FYNGraphView.h"
#include "ZRDListBar.h"
#include "frmMarlow.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(GuidanceInstall, BeginnerSeesTheStartPageAndTheMessageCenter)
{
    StartupSandbox box;
    box.settings()->setUserMode(0);
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
    frmMarlow *window = ctx->mainWindow();
    ASSERT_NE(window, nullptr);

    auto *start = dynamic_cast<MainPageView *>(window->hostedView(ViewTypeConstants::vtMainPage));
    auto *center = dynamic_cast<MessageCenterView *>(window->messageCenter());
    ASSERT_NE(start, nullptr);
    ASSERT_NE(center, nullptr);
    EXPECT_TRUE(start->isVisible());
    EXPECT_TRUE(center->isVisible());
    EXPECT_EQ(center->CurrentPage(), 900);
    EXPECT_FLOAT_EQ(center->FontSize(), 10);
    // The message center lies where the list bar lies, and the start page
    // fills the view area.
    EXPECT_EQ(center->geometry(), window->listBar()->geometry());
    EXPECT_GT(start->width(), center->width());

    // The guidance's services are there.
    const ICommandHost::Services &services = window->services();
    EXPECT_TRUE(services.pelboExplain && services.pelboSay && services.showOrHidePelbo && services.refreshAlerts
                && services.showStartPage && services.onMessageCenterPage && services.setTrendChoice
                && services.enableReplayCommand && services.editViewData && services.applyPelboSound);
}

TEST(GuidanceInstall, EventsOfBothReachTheWindow)
{
    StartupSandbox box;
    box.settings()->setUserMode(0);
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
    frmMarlow *window = ctx->mainWindow();
    auto *start = dynamic_cast<MainPageView *>(window->hostedView(ViewTypeConstants::vtMainPage));
    auto *center = dynamic_cast<MessageCenterView *>(window->messageCenter());
    ASSERT_TRUE(start && center);

    int tutorials = 0;
    QList<qint32> topics;
    window->services().showTutorial = [&tutorials] { ++tutorials; };
    window->services().showHelp = [&topics](qint32 topic, const QString &) { topics << topic; };

    // The start page's Tutorial, its help key and the message center's help
    // link and command.
    emit start->Action(101, 0);
    EXPECT_EQ(tutorials, 1);
    // The guide pane's Tutorial link opens it as well.
    emit center->Action(900, 109);
    EXPECT_EQ(tutorials, 2);
    emit start->MoreHelp(4100);
    emit center->MoreHelp(5101);
    emit center->Action(900, 108);
    EXPECT_EQ(topics, QList<qint32>({4100, 5101, 19000}));

    // A Next link moves the guide's page (here within the welcome pages'
    // single page: it stays).
    emit center->Action(900, 100);
    EXPECT_EQ(center->CurrentPage(), 900);
}

TEST(GuidanceInstall, StartPageIsLeftForACompanysView)
{
    MainWindowFixture f(0);
    auto *start = f.install<MainPageView>();
    auto *center = new MessageCenterView;
    f.window->installMessageCenter(center);
    auto *graph = f.install<FakeGraph>();
    f.window->show();
    f.window->ApplyUserLevelLayout();
    EXPECT_TRUE(start->isVisible());
    f.openCompany();
    f.window->ShowView(ViewTypeConstants::vtGraph, false);
    EXPECT_FALSE(start->isVisible());
    EXPECT_TRUE(graph->isVisible());
    // The beginner's guide pages show the open company's figures.
    EXPECT_EQ(center->model().fields().company(), f.ctx->objCurrentCompany);
}

// The guide walks the sections of every installed sheet and the assistant
// rings the check list's items: each installed view offers what the guide
// asks of it, and what it is given reaches the control.
TEST(GuidanceInstall, InstalledSheetsTakeTheGuidesSectionsAndTheCheckListItsRings)
{
    StartupSandbox box;
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
    frmMarlow *window = ctx->mainWindow();
    using VT = ViewTypeConstants;
    for (VT kind : {VT::vtDOLMA, VT::vtDOLMB, VT::vtDOLMGraph, VT::vtDOLMReport, VT::vtFYNReport, VT::vtFYNGraph}) {
        IHostedView *view = window->hostedView(kind);
        ASSERT_NE(view, nullptr) << toInt(kind);
        EXPECT_NE(dynamic_cast<IGuidedSheet *>(view), nullptr) << toInt(kind);
    }
    EXPECT_NE(dynamic_cast<IAlertCircleView *>(window->hostedView(VT::vtCheckList)), nullptr);
    EXPECT_NE(dynamic_cast<IPlotChoiceView *>(window->hostedView(VT::vtFYNGraph)), nullptr);

    auto *report = dynamic_cast<DOLMReportView *>(window->hostedView(VT::vtDOLMReport));
    ASSERT_NE(report, nullptr);
    static_cast<IGuidedSheet *>(report)->setMaxEnabledSection(3);
    EXPECT_EQ(report->MaxEnabledSection(), 3);
    auto *graph = dynamic_cast<FYNGraphView *>(window->hostedView(VT::vtFYNGraph));
    ASSERT_NE(graph, nullptr);
    graph->setDisplayPlot(5);
    EXPECT_EQ(static_cast<IPlotChoiceView *>(graph)->DisplayPlot(), 5);
}

// A beginner at the keyboard alone goes on through the guide: Tab reaches
// the guide pane in the main window, steps to its "Next >>", and Enter
// turns the page there, as a click does.
TEST(GuidanceInstall, TheKeyboardGoesOnThroughTheGuide)
{
    StartupSandbox box;
    box.settings()->setUserMode(0);
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
    frmMarlow *window = ctx->mainWindow();
    auto *center = dynamic_cast<MessageCenterView *>(window->messageCenter());
    ASSERT_TRUE(center && center->isVisible());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The welcome page's one link, the tutorial, from the keyboard.
    int tutorials = 0;
    window->services().showTutorial = [&tutorials] { ++tutorials; };
    ASSERT_EQ(center->links(), QVector<qint32>{109});
    if (!QApplication::focusWidget())
        window->setFocus(Qt::OtherFocusReason);
    for (int i = 0; i < 60 && QApplication::focusWidget() != center; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), center) << "Tab never reaches the guide pane";
    EXPECT_EQ(center->focusedLink(), 109);
    EXPECT_FALSE(center->focusFrameRect().isEmpty()) << "the link does not show the focus";
    QTest::keyClick(center, Qt::Key_Return);
    EXPECT_EQ(tutorials, 1);

    // A study page: Tab on to "Next >>", and Enter turns the page.
    center->setObjCompanyData(std::make_shared<ZRDCompany>());
    center->setCurrentPage(1004);
    ASSERT_EQ(center->links(), (QVector<qint32>{101, 100}));
    EXPECT_EQ(center->focusedLink(), 101) << "a new page's first link";
    QTest::keyClick(center, Qt::Key_Tab);
    ASSERT_EQ(center->focusedLink(), 100);
    // With TESSEL_SCREENSHOT_DIR set, the pane as the user sees it then.
    if (const QString folder = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR"); !folder.isEmpty())
        center->grab().save(folder + QStringLiteral("/guide-keyboard-on-next.png"));
    QTest::keyClick(center, Qt::Key_Return);
    EXPECT_EQ(center->CurrentPage(), 1005);
    EXPECT_EQ(QApplication::focusWidget(), center);
    EXPECT_EQ(center->focusedLink(), 100) << "Next again on the new page";
}
