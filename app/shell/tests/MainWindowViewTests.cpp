#include "MainWindowFakes.h"

#include "InstalledViews.h"
#include "mdlLoad.h"
#include "TwipsView.h"
#include "ZRDListBar.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QScreen>

#include <gtest/gtest.h>

using VT = ViewTypeConstants;

TEST(MainWindowViews, LeavingAViewFoldsItsChangesIntoTheCurrentCompany)
{
    MainWindowFixture f;
    auto *graph = f.install<FakeGraph>();
    auto *sheetA = f.install<FakeDOLMA>();
    f.openCompany();

    // With no change nothing is marked.
    f.window->SyncView(VT::vtGraph, true);
    f.window->SyncView(VT::vtGraph, false);
    EXPECT_FALSE(f.ctx->blnCompanyDirty);

    // A moved trend line: the window takes the change and the graph's copy,
    // and the graph's own flag is reset.
    auto graphCopy = std::make_shared<ZRDCompany>();
    graph->handBack = graphCopy;
    graph->dirty = true;
    f.window->SyncView(VT::vtGraph, false);
    EXPECT_TRUE(f.ctx->blnCompanyDirty);
    EXPECT_EQ(f.ctx->objCurrentCompany, graphCopy);
    EXPECT_FALSE(graph->dirty);
    // Again without a change: the flag stays set, the graph's stays clear.
    f.window->SyncView(VT::vtGraph, false);
    EXPECT_TRUE(f.ctx->blnCompanyDirty);
    EXPECT_FALSE(graph->dirty);

    // Worksheet A hands back its copy but never touches the flag.
    f.ctx->blnCompanyDirty = false;
    auto sheetCopy = std::make_shared<ZRDCompany>();
    sheetA->handBack = sheetCopy;
    f.window->SyncView(VT::vtDOLMA, false);
    EXPECT_EQ(f.ctx->objCurrentCompany, sheetCopy);
    EXPECT_FALSE(f.ctx->blnCompanyDirty);
}

TEST(MainWindowViews, WithoutACompanyOrForDocumentViewsNothingTravels)
{
    MainWindowFixture f;
    auto *graph = f.install<FakeGraph>();
    EXPECT_EQ(f.window->SyncView(VT::vtGraph, true), graph);
    f.window->SyncView(VT::vtGraph, false);
    EXPECT_TRUE(graph->calls.isEmpty());
    EXPECT_EQ(f.ctx->objCurrentCompany, nullptr);

    // An absent control, and a kind that names no view, yield nothing.
    f.openCompany();
    EXPECT_EQ(f.window->SyncView(VT::vtAnalysis, true), nullptr);
    EXPECT_EQ(f.window->SyncView(toViewKind(6), true), nullptr);
    EXPECT_EQ(f.window->SyncView(VT::vtComparison, false), nullptr);
}

TEST(MainWindowViews, ShowingAViewMovesTheCompanyAndTheViewState)
{
    MainWindowFixture f;
    auto *graph = f.install<FakeGraph>();
    auto *analysis = f.install<FakeAnalysis>();
    auto company = f.openCompany();
    company->vntOption->blnBookVal = false;

    f.window->ShowView(VT::vtGraph, true);
    EXPECT_EQ(f.ctx->ActiveView, VT::vtGraph);
    EXPECT_EQ(graph->shown, company);
    EXPECT_FALSE(graph->isHidden());
    EXPECT_EQ(f.window->listBar()->currentGroup(), 2);
    EXPECT_TRUE(f.window->listBar()->isItemMarked(2, 3));

    // To the analysis: the zone split and the company's options go along,
    // the graph is left (its change taken) and hidden.
    graph->setZoneType(1);
    graph->dirty = true;
    f.window->ShowView(VT::vtAnalysis, true);
    EXPECT_EQ(analysis->props.value(QStringLiteral("ZoneType")).toInt(), 1);
    EXPECT_EQ(analysis->props.value(QStringLiteral("UseBookValue")), QVariant(false));
    EXPECT_TRUE(f.ctx->blnCompanyDirty);
    EXPECT_TRUE(graph->isHidden());
    EXPECT_FALSE(analysis->isHidden());
    EXPECT_EQ(f.ctx->PreviousView, VT::vtGraph);
    EXPECT_EQ(f.ctx->ActiveView, VT::vtAnalysis);

    // And back: the analysis value goes into the graph.
    analysis->setZoneType(0);
    f.window->ShowView(vtPreviousView, false);
    EXPECT_EQ(f.ctx->ActiveView, VT::vtGraph);
    EXPECT_EQ(graph->ZoneType(), 0);

    // Asking for the shown view with the start page hidden takes nothing back.
    graph->calls.clear();
    f.window->ShowView(VT::vtGraph, false);
    EXPECT_FALSE(graph->calls.contains(QStringLiteral("getObjCompany")));
}

// Opening another company in the view in front marks what is marked
// already: the list bar is neither hidden nor changed, so nothing of it is
// painted again.
TEST(MainWindowViews, ShowingTheViewInFrontAgainLeavesTheListBarAlone)
{
    MainWindowFixture f;
    f.install<FakeGraph>();
    f.openCompany();
    f.window->ShowView(VT::vtGraph, true);
    struct Hides : QObject
    {
        int count = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            count += event->type() == QEvent::HideToParent;
            return false;
        }
    } hides;
    f.window->listBar()->installEventFilter(&hides);
    f.openCompany();
    f.window->ShowView(VT::vtGraph, true);
    EXPECT_EQ(hides.count, 0);
    EXPECT_EQ(f.window->listBar()->currentGroup(), 2);
    EXPECT_TRUE(f.window->listBar()->isItemMarked(2, 3));
}

TEST(MainWindowViews, KindsWithoutAControlOnlyHideTheShownView)
{
    MainWindowFixture f;
    auto *graph = f.install<FakeGraph>();
    f.openCompany();
    f.window->ShowView(VT::vtGraph, false);

    for (qint32 kind : {1, 22, 25, 6}) {
        SCOPED_TRACE(kind);
        f.window->ShowView(VT::vtGraph, false);
        f.window->ShowView(toViewKind(kind), false);
        EXPECT_TRUE(graph->isHidden());
        EXPECT_EQ(f.ctx->ActiveView, toViewKind(kind));
    }
}

TEST(MainWindowViews, PreviousViewRules)
{
    // Experienced, nothing shown before: -1 changes nothing.
    MainWindowFixture experienced(1);
    experienced.window->ShowView(vtPreviousView, false);
    EXPECT_EQ(experienced.ctx->ActiveView, vtNoView);

    // Beginner: -1 with no previous view is the start page.
    MainWindowFixture beginner(0);
    beginner.window->ShowView(vtPreviousView, false);
    EXPECT_EQ(beginner.ctx->ActiveView, VT::vtMainPage);

    // Without a company a company view clears the previous view.
    MainWindowFixture f;
    f.install<FakeGraph>();
    f.window->ShowView(VT::vtMainPage, false);
    f.window->ShowView(VT::vtGraph, false);
    EXPECT_EQ(f.ctx->PreviousView, vtNoView);
    EXPECT_EQ(f.ctx->ActiveView, VT::vtGraph);
}

TEST(MainWindowViews, UserLevelSwitchParksAndRestoresTheShownView)
{
    MainWindowFixture f(1);
    auto *graph = f.install<FakeGraph>();
    f.openCompany();
    f.window->ShowView(VT::vtGraph, true);

    // With a company open the switch asks; No changes nothing.
    f.answers = {7};
    f.window->SetUserLevel(0);
    EXPECT_EQ(f.asked.size(), 1);
    EXPECT_EQ(f.ctx->registry().UserMode(), 1);
    EXPECT_FALSE(graph->isHidden());

    // Yes: the graph is left, hidden and remembered; the start page is next.
    f.answers = {6};
    graph->dirty = true;
    f.window->SetUserLevel(0);
    EXPECT_EQ(f.ctx->registry().UserMode(), 0);
    EXPECT_TRUE(graph->isHidden());
    EXPECT_TRUE(f.ctx->blnCompanyDirty);
    EXPECT_EQ(f.ctx->PreviousView, VT::vtGraph);
    EXPECT_EQ(f.ctx->ActiveView, VT::vtMainPage);
    EXPECT_TRUE(f.window->menuItem(QStringLiteral("mnuOptionsUserLevelBeginner"))->isChecked());

    // Back to experienced: the graph comes back with every plot but the
    // yearly price bars.
    f.answers = {6};
    f.window->SetUserLevel(1);
    EXPECT_EQ(f.ctx->ActiveView, VT::vtGraph);
    EXPECT_FALSE(graph->isHidden());
    for (const char *on : {"PlotRevenue", "ShowTrendRev", "ShowProjRev", "PlotEPS", "ShowTrendEPS", "ShowProjEPS",
                           "PlotQuarter"})
        EXPECT_EQ(graph->props.value(QString::fromLatin1(on)), QVariant(true)) << on;
    EXPECT_EQ(graph->props.value(QStringLiteral("PlotPrice")), QVariant(false));

    // The stored level again: nothing is asked.
    f.asked.clear();
    f.window->SetUserLevel(1);
    EXPECT_TRUE(f.asked.isEmpty());
}

TEST(MainWindowViews, TheWheelScrollsOnlyTheViewsThatScroll)
{
    MainWindowFixture f;
    auto *graph = f.install<FakeGraph>();
    auto *analysis = f.install<FakeAnalysis>();
    f.openCompany();

    f.window->ShowView(VT::vtAnalysis, false);
    f.window->ScrollActiveView(120);
    f.window->ScrollActiveView(-120);
    QStringList keys;
    for (const QString &call : analysis->calls)
        if (call == QLatin1String("KeyDown"))
            keys << call;
    EXPECT_EQ(keys.size(), 2);
    EXPECT_EQ(analysis->props.value(QStringLiteral("KeyDown")).toInt(), 40);

    f.window->ShowView(VT::vtGraph, false);
    graph->calls.clear();
    f.window->ScrollActiveView(120);
    EXPECT_FALSE(graph->calls.contains(QStringLiteral("KeyDown")));
    // The company was taken back first, as when leaving the view.
    EXPECT_TRUE(graph->calls.contains(QStringLiteral("getObjCompany")));
}

TEST(MainWindowViews, MessageCenterPaging)
{
    MainWindowFixture f(0);
    auto *mc = new FakeMessageCenter;
    f.window->installMessageCenter(mc);
    std::vector<qint32> helpTopics;
    f.window->services().showHelp = [&helpTopics](qint32 topic, const QString &) { helpTopics.push_back(topic); };

    // Stepping back from 1803 stays on 1803.
    mc->current = 1803;
    mc->previous = 1802;
    mc->skip = {};
    f.window->MessageCenterAction(1803, 101);
    EXPECT_EQ(mc->current, 1803);

    // Back from 1129 skips 1127 and 1128 by starting at 1126.
    mc->current = 1129;
    mc->skip = {1125};
    f.window->MessageCenterAction(1129, 101);
    EXPECT_EQ(mc->current, 1124);

    // Help opens page + 18100.
    f.window->MessageCenterAction(1501, 108);
    EXPECT_EQ(helpTopics, std::vector<qint32>{19601});
}

TEST(MainWindowViews, PageKeysFollowTheMessageCenterOnlyWhereItPages)
{
    MainWindowFixture f(0);
    auto *mc = new FakeMessageCenter;
    f.window->installMessageCenter(mc);
    mc->setVisible(true);
    f.window->show();
    QApplication::processEvents();

    auto pageDown = [&f] {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier);
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : f.window.get();
        QApplication::sendEvent(target, &release);
    };
    for (qint32 quiet : {0, 1, 2, 900, 910, 960, 970}) {
        mc->current = quiet;
        pageDown();
        EXPECT_EQ(mc->current, quiet) << quiet;
    }
    mc->current = 1101;
    pageDown();
    EXPECT_EQ(mc->current, 1102);
    // Hidden (as for an experienced user), the keys do nothing.
    mc->setVisible(false);
    pageDown();
    EXPECT_EQ(mc->current, 1102);
}

// Every view that pages paints what shows from its kept drawing, a band at a
// time while scrolling: the window equals the same part of the whole page
// painted as one picture, at the top, after small steps, in the middle and
// at the end.
TEST(MainWindowViews, ShownPartsEqualTheWholePageWhileScrolling)
{
    MainWindowFixture f;
    installViews(*f.window);
    f.openCompany();
    f.window->resize(1280, 800);
    f.window->show();
    QStringList checked;
    // The check list is left out: a filled box cut by a band's edge can
    // differ from the whole picture by its corner pixel (the painter rounds
    // a clipped fractional box differently).
    for (VT kind : {VT::vtAnalysis, VT::vtStockReport, VT::vtComparison, VT::vtDOLMReport, VT::vtFYNReport,
                    VT::vtDOLMA, VT::vtDOLMB}) {
        IHostedView *hosted = f.window->hostedView(kind);
        if (!hosted)
            continue;
        f.window->ShowView(kind, false);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        for (TwipsView *view : hosted->widget()->findChildren<TwipsView *>()) {
            const QSize paper = view->paperSurface().deviceSize().toSize();
            if (!view->isVisible() || paper.height() <= view->height() + 40)
                continue;
            const int last = paper.height() - view->height();
            const QList<int> tops{0, 13, 26, 39, last / 2, last / 2 - 7, last, last - 20, 5};
            QList<QImage> shown;
            for (int top : tops) {
                view->setScrollOffset(QPoint(0, top));
                QCoreApplication::processEvents();
                const QPoint corner = view->mapTo(f.window.get(), QPoint(0, 0));
                shown << view->screen()
                             ->grabWindow(f.window->winId(), corner.x(), corner.y(), view->width(), view->height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
            }
            // The whole page as one picture (its drawing is not made again).
            view->setPaintShownPartOnly(false);
            for (int i = 0; i < tops.size(); ++i) {
                view->setScrollOffset(QPoint(0, tops[i]));
                const QImage whole = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
                EXPECT_TRUE(shown[i] == whole) << toInt(kind) << " " << view->objectName().toStdString() << " top "
                                              << tops[i];
            }
            checked << QString::number(toInt(kind));
        }
    }
    // The analysis, the report, the comparison and the portfolio guide's
    // report page with an empty company; the others fit their window.
    EXPECT_GE(checked.size(), 4) << checked.join(QLatin1Char(' ')).toStdString();
}

namespace {

int paperDraws(QWidget *view)
{
    int draws = 0;
    for (TwipsView *picture : view->findChildren<TwipsView *>())
        draws += picture->paperDrawCount();
    return draws;
}

} // namespace

// Opening a company in the view in front, and switching to a view, draws
// each of the view's pictures once: the load draws at the size the view
// shows at, and neither the layout step nor the show draws it again.
TEST(MainWindowViews, OpeningOrSwitchingDrawsTheViewOnce)
{
    MainWindowFixture f;
    installViews(*f.window);
    mdlLoad load(f.ctx->registry(), [&f](VT kind) { return f.window->hostedView(kind); });
    f.window->setViewLoader([&load](VT kind, ZRDCompanyPtr &company) { load.LoadView(kind, company); });
    f.window->resize(1280, 800);
    f.window->show();
    auto settle = [] {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    };
    f.openCompany();
    f.window->ShowView(VT::vtCheckList, false);
    settle();
    // The analysis learns where its page ends from its first drawing at a
    // width (and then fits the paper to it): each view is shown once first.
    for (VT kind : {VT::vtGraph, VT::vtAnalysis, VT::vtStockReport}) {
        f.window->ShowView(kind, false);
        settle();
    }
    f.window->ShowView(VT::vtCheckList, false);
    settle();
    for (VT kind : {VT::vtGraph, VT::vtAnalysis, VT::vtStockReport}) {
        QWidget *view = f.window->hostedView(kind)->widget();
        const int pictures = int(view->findChildren<TwipsView *>().size());
        int before = paperDraws(view);
        f.window->ShowView(kind, false);
        settle();
        EXPECT_LE(paperDraws(view) - before, pictures) << "switch " << toInt(kind);
        // Another company opened in the view in front: the document closes
        // the old one (hiding the view) and the open shows the view again.
        before = paperDraws(view);
        view->hide();
        f.ctx->ActiveView = vtNoView;
        f.openCompany(QStringLiteral("Other"));
        f.window->ShowView(kind, true);
        settle();
        EXPECT_LE(paperDraws(view) - before, pictures) << "open " << toInt(kind);
        EXPECT_TRUE(view->isVisible());
        f.window->ShowView(VT::vtCheckList, false);
        settle();
    }
}

// A company loaded into the graph asks the guidance for its alerts once,
// after the graph has drawn: the captions the load clears and sets do not
// each ask again through the graph's circle changes.
TEST(MainWindowViews, LoadingTheGraphRefreshesItsAlertsOnce)
{
    MainWindowFixture f;
    installViews(*f.window);
    mdlLoad load(f.ctx->registry(), [&f](VT kind) { return f.window->hostedView(kind); });
    f.window->setViewLoader([&load](VT kind, ZRDCompanyPtr &company) { load.LoadView(kind, company); });
    QList<VT> alerts;
    f.window->services().refreshAlerts = [&alerts](VT kind, const ZRDCompanyPtr &) { alerts << kind; };
    load.setAlertRefresh([&f](VT kind, const ZRDCompanyPtr &company) { f.window->services().refreshAlerts(kind, company); });
    f.window->resize(1280, 800);
    f.window->show();
    auto settle = [] {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    };
    f.openCompany();
    f.window->ShowView(VT::vtGraph, false);
    settle();
    QWidget *view = f.window->hostedView(VT::vtGraph)->widget();
    for (const QString &name : {QStringLiteral("Other"), QStringLiteral("Third")}) {
        alerts.clear();
        view->hide();
        load.ResetViewLoadFlags(); // as closing the company does
        f.ctx->ActiveView = vtNoView;
        f.openCompany(name);
        f.window->ShowView(VT::vtGraph, true);
        settle();
        EXPECT_EQ(alerts.count(VT::vtGraph), 1) << name.toStdString();
    }
}
