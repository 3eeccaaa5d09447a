// The assistant's character and its speech balloon over the views, on a
// real X server with a window manager, read back from the screen: over each
// view it can point at or explain, before it shows, while it speaks, while
// it moves, after the move, while the view scrolls under it and after it
// hides, the pixels outside its boxes are the view's own rendering and its
// boxes show the character and the words over the view.
//
// Each case first opens and cancels a data-entry window, as a user does
// before the guide or the assistant gets to a view: the window's placement
// once turned every widget of the main window into a window of its own,
// and the translucent character then showed a stale, shifted copy of the
// view in place of itself.

#include "DesktopChecks.h"
#include "ModalWatcher.h"
#include "OverlayPixels.h"
#include "StartupTestSupport.h"
#include "StudyCompany.h"

#include "CharacterOverlay.h"
#include "ICommandHost.h"
#include "WelcomeAssistant.h"
#include "frmMarlow.h"

#include <QAction>
#include <QDialog>
#include <QScrollBar>

#include <gtest/gtest.h>

using VT = ViewTypeConstants;

namespace {

// Runs the event loop for a while.
void pause(int ms)
{
    waitUntil([] { return false; }, ms);
}

} // namespace

// A view kind in a case's name and messages.
void PrintTo(ViewTypeConstants kind, std::ostream *out)
{
    *out << "view " << toInt(kind);
}

// The whole program on the desktop, with a studied company, every modal
// window it opens answered with Escape (a pop-up menu closed).
class AssistantOverViews : public ::testing::Test
{
protected:
    void start(int userMode)
    {
        ASSERT_TRUE(onRealDesktop()) << "not run on the X server of run-on-desktop.sh";
        {
            auto settings = box.settings();
            settings->setPelboAutoPopUp(true);
            settings->setUserMode(userMode);
        }
        watcher = std::make_unique<ModalWatcher>(&ModalWatcher::turnDown);
        ctx = box.context(QString());
        ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
        window = ctx->mainWindow();
        ASSERT_TRUE(window);
        window->activateWindow();
        // The character shows only while the program is in front.
        ASSERT_TRUE(waitOnDesktop([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }));
        ctx->objCurrentCompany = studyCompany(QStringLiteral("Acme Tools"), QStringLiteral("ACME"), 1.0);
    }

    void TearDown() override
    {
        if (ctx) {
            ctx->objCurrentCompany.reset();
            ctx->blnCompanyDirty = false;
        }
        ctx.reset();
        watcher.reset();
    }

    // The view's widget once it is in front; null when it does not show.
    QWidget *show(VT kind)
    {
        window->ShowView(kind, false);
        pause(300);
        IHostedView *hosted = window->hostedView(kind);
        return hosted && window->isViewVisible(kind) ? hosted->widget() : nullptr;
    }

    // Waits until a data-entry window has come and been answered.
    void expectDataEntryWindow(int seenBefore)
    {
        EXPECT_TRUE(waitOnDesktop([&] {
            for (qsizetype i = seenBefore; i < watcher->seen().size(); ++i)
                if (watcher->seen()[i].startsWith(QLatin1String("frmD")))
                    return !QApplication::activeModalWidget();
            return false;
        })) << "no data-entry window came: " << watcher->seen().join(QLatin1Char(' ')).toStdString();
        pause(100);
    }

    CharacterOverlay *character() const { return window->findChild<CharacterOverlay *>(); }

    // The screen over the view as the view and the character stand now.
    // over: the character must stand (partly) over the view.
    void expectClean(QWidget *view, const QString &when, bool over = false)
    {
        CharacterOverlay *figure = character();
        const OverlayPixels seen = overlayPixelsOver(view, figure, when);
        EXPECT_TRUE(seen.outside.matches()) << when.toStdString() << ", outside the character: "
                                            << seen.outside.describe();
        if (over) {
            EXPECT_GT(seen.inside.compared, 0) << when.toStdString() << ": the character is not over the view";
        }
        // The character's own pixels: the figure and the words over the
        // view, apart from the edges that the two ways of blending round
        // apart.
        if (seen.inside.compared > 0) {
            EXPECT_TRUE(seen.inside.matches(seen.inside.compared / 50))
                << when.toStdString() << ", inside the character's boxes: " << seen.inside.describe();
        }
    }

    void hideAndCheck(QWidget *view, const QString &when)
    {
        window->services().showOrHidePelbo(false, false);
        pause(100);
        ASSERT_FALSE(character() && character()->isVisible());
        expectClean(view, when);
    }

    // Waits until the character starts moving away from where it stands.
    bool waitForMove(const QPoint &from)
    {
        return waitOnDesktop([&] { return character() && character()->characterRect().topLeft() != from; }, 5000);
    }

    // Waits until the character stands at `target` (its box's top-left
    // corner in the window) with all of `words` in its balloon.
    bool waitForRest(const QString &words, const QPoint &target)
    {
        return waitOnDesktop(
            [&] {
                CharacterOverlay *figure = character();
                return figure && figure->isVisible() && figure->balloon() == words
                       && figure->characterRect().topLeft() == target;
            },
            8000);
    }

    // The character's box to a point of the view, as the welcome tour
    // moves it (screen twips).
    void moveOver(QWidget *view, const QPoint &at)
    {
        const double tpp = 1440.0 / window->logicalDpiX();
        const QPoint global = view->mapToGlobal(at);
        welcomeAssistantOf(*window).moveTo(global.x() * tpp, global.y() * tpp, false, true);
    }

    StartupSandbox box;
    std::unique_ptr<ModalWatcher> watcher;
    std::unique_ptr<mdlMarlow> ctx;
    frmMarlow *window = nullptr;
};

// The guide's pointing steps as a beginner meets them, after the guide's
// data-entry step of the graph: the EPS projection on the graph, the high
// P/E and the low price on the analysis.
TEST_F(AssistantOverViews, PointingStepsOfTheGuide)
{
    ASSERT_NO_FATAL_FAILURE(start(0));
    IMessageCenter *center = window->messageCenter();
    ASSERT_TRUE(center);
    center->setObjCompanyData(ctx->objCurrentCompany);
    const struct {
        VT view;
        int page;
    } steps[] = {{VT::vtGraph, 1108}, {VT::vtGraph, 1111}, {VT::vtAnalysis, 1133}, {VT::vtAnalysis, 1136}};
    for (const auto &step : steps) {
        const QString name = QStringLiteral("page%1").arg(step.page);
        QWidget *view = show(step.view);
        ASSERT_TRUE(view) << name.toStdString();
        center->setCurrentPage(step.page);
        if (step.page == 1108) {
            // The graph's data-entry window, answered.
            const qsizetype seen = watcher->seen().size();
            window->services().onMessageCenterPage(100);
            expectDataEntryWindow(int(seen));
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(hideAndCheck(view, name + QStringLiteral("-before")));
        const QPoint from = character() ? character()->characterRect().topLeft() : QPoint();
        window->services().onMessageCenterPage(100);
        ASSERT_TRUE(character());
        if (waitForMove(from))
            expectClean(view, name + QStringLiteral("-moving"));
        ASSERT_TRUE(waitOnDesktop([&] { return character()->balloon().size() > 20; }, 5000))
            << name.toStdString() << ": no words";
        expectClean(view, name + QStringLiteral("-speaking"), true);
        ASSERT_NO_FATAL_FAILURE(hideAndCheck(view, name + QStringLiteral("-hidden")));
    }
}

// Each view the character explains things on: it speaks over the view,
// moves across it, stays while the view scrolls under it, and hides. The
// view's data-entry window has been opened and cancelled first.
class AssistantOverView : public AssistantOverViews, public ::testing::WithParamInterface<VT>
{
};

TEST_P(AssistantOverView, SpeaksMovesAndHidesCleanly)
{
    ASSERT_NO_FATAL_FAILURE(start(1));
    const VT kind = GetParam();
    const QString name = QStringLiteral("view%1").arg(toInt(kind));
    QWidget *view = show(kind);
    ASSERT_TRUE(view) << name.toStdString() << " does not show";
    QAction *dataEntry = window->menuItem(QStringLiteral("mnuViewDataEntry"));
    ASSERT_TRUE(dataEntry && dataEntry->isEnabled());
    const qsizetype seen = watcher->seen().size();
    dataEntry->trigger();
    expectDataEntryWindow(int(seen));
    ASSERT_NO_FATAL_FAILURE(hideAndCheck(view, name + QStringLiteral("-before")));

    // Over the view's left part, speaking.
    const QString words = QStringLiteral("These figures look right.");
    const QPoint left(view->width() / 4, view->height() / 3);
    moveOver(view, left);
    window->services().pelboSay(words);
    ASSERT_TRUE(character());
    ASSERT_TRUE(waitForRest(words, view->mapTo(window, left))) << name.toStdString();
    expectClean(view, name + QStringLiteral("-speaking"), true);

    // Across to the right part: during the move and after it.
    const QPoint from = character()->characterRect().topLeft();
    const QPoint right(view->width() * 2 / 3, view->height() / 2);
    moveOver(view, right);
    if (waitForMove(from))
        expectClean(view, name + QStringLiteral("-moving"), true);
    ASSERT_TRUE(waitForRest(words, view->mapTo(window, right))) << name.toStdString();
    expectClean(view, name + QStringLiteral("-moved"), true);

    // The view scrolls under the character, and back.
    for (QScrollBar *bar : view->findChildren<QScrollBar *>()) {
        if (!bar->isVisible() || bar->maximum() <= bar->minimum())
            continue;
        bar->setValue((bar->minimum() + bar->maximum()) / 2);
        pause(100);
        expectClean(view, name + QStringLiteral("-scrolled"), true);
        bar->setValue(bar->minimum());
        pause(100);
        expectClean(view, name + QStringLiteral("-scrolled-back"), true);
        break;
    }

    ASSERT_NO_FATAL_FAILURE(hideAndCheck(view, name + QStringLiteral("-hidden")));
}

INSTANTIATE_TEST_SUITE_P(Views, AssistantOverView,
                         ::testing::Values(VT::vtGraph, VT::vtAnalysis, VT::vtStockReport, VT::vtCheckList,
                                           VT::vtComparison, VT::vtDOLMA, VT::vtDOLMB, VT::vtDOLMGraph,
                                           VT::vtDOLMReport, VT::vtFYNReport, VT::vtFYNGraph),
                         [](const ::testing::TestParamInfo<VT> &info) {
                             return "View" + std::to_string(toInt(info.param));
                         });
