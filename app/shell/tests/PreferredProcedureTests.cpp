// The preferred-procedure calculator on the main window: View > Preferred
// Procedure and the graph's request open the real window on the current
// company taken back from the view; Cancel changes nothing (not even the
// defaults the calculator fills in), OK makes the calculator's copy with
// the calculation the current company, marks it changed and hands it to the
// view again with its alert marks refreshed.

#include "MainWindowFakes.h"

#include "NextModal.h"
#include "PreferredProcedureCommands.h"
#include "ZRDListBar.h"
#include "ZRDPrefProcedure.h"
#include "frmPrefProc.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using VT = ViewTypeConstants;

namespace {

// Ten years of falling figures and a graph whose start values the
// calculation can run from.
void fillCompany(ZRDCompany &c)
{
    c.intLastFY = 2023;
    c.datLastFY = QDateTime(QDate(2023, 12, 31), QTime(0, 0));
    c.datLatestQEnding = QDateTime(QDate(2024, 6, 30), QTime(0, 0));
    c.datLatestQData = c.datLatestQEnding;
    for (int i = 0; i < 10; ++i) {
        c.vntYSales[i] = 1000 - 50 * i;
        c.vntYPTI[i] = 0.1 * c.vntYSales[i];
        c.vntYEPS[i] = 2.0 - 0.1 * i;
        c.vntYShareOust[i] = 100;
    }
    c.vntYTaxRate = {34, 0, 35, 36, 37, 30, 30, 30, 30, 30};
    c.vntQEPS = {0.6, 0.55, 0.5, 0.45};
    c.vntQSales = {300, 280, 260, 240};
    c.vntQEPS.resize(36);
    c.vntQSales.resize(36);
    c.sngCSO = 20;
    c.sngRevProjGrRate = 0.08f;
    c.sngEPSProjGrRate = 0;
    c.vntJGraph->sngFactorEPS = 1;
    c.vntJGraph->sngFactorRev = 100;
    c.vntJGraph->sngEPSProjY1 = float(std::log(2.0));
    c.vntJGraph->sngRevProjY1 = float(std::log(9.0));
}

// Runs action on the calculator's window when it comes up.
void whenCalculatorShows(std::function<void(frmPrefProc &)> action, bool *seen)
{
    onNextModal([action, seen](QWidget *modal) {
        auto *form = qobject_cast<frmPrefProc *>(modal);
        if (seen)
            *seen = form != nullptr;
        if (!form) {
            modal->close();
            return;
        }
        action(*form);
    });
}

// Turns the event loop until done or two seconds passed.
void waitFor(const std::function<bool()> &done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

TEST(PreferredProcedureCommand, MenuCancelChangesNothingAndGraphRequestOKWrites)
{
    MainWindowFixture f(1);
    auto *graph = f.install<FakeGraph>();
    PreferredProcedureCommands::plug(*f.ctx, *f.window);
    QList<VT> alerts;
    f.window->services().refreshAlerts = [&alerts](VT kind, const ZRDCompanyPtr &) { alerts << kind; };

    // What the window holds is a copy; the view has the edited company.
    f.openCompany(QStringLiteral("Acme Tools"));
    auto edited = std::make_shared<ZRDCompany>(*f.ctx->objCurrentCompany);
    fillCompany(*edited);
    graph->handBack = edited;
    f.ctx->ActiveView = VT::vtGraph;
    f.window->ApplyUserLevelLayout();
    f.window->UpdateMenus();
    f.window->show();

    QAction *item = f.window->menuItem(QStringLiteral("mnuViewPreferredProcedure"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());

    // The menu: the window shows the view's company; Cancel keeps it as it
    // was and not changed.
    bool seen = false;
    float shownStart = 0;
    whenCalculatorShows(
        [&](frmPrefProc &form) {
            shownStart = form.zrdPrefProc()->model().StartEPS;
            form.zrdPrefProc()->Calculate();
            form.close(); // the close box answers Cancel
        },
        &seen);
    item->trigger();
    EXPECT_TRUE(seen);
    EXPECT_NEAR(shownStart, 2.0f, 1e-4f) << "the company taken back from the view";
    EXPECT_EQ(f.ctx->objCurrentCompany, edited);
    EXPECT_EQ(edited->sngEPSProjGrRate, 0.0f);
    EXPECT_EQ(edited->sngTaxRate, 0.0f) << "the tax rate the calculator filled in stays with it";
    EXPECT_FALSE(f.ctx->blnCompanyDirty);
    EXPECT_EQ(graph->shown, edited) << "handed to the view again";
    EXPECT_EQ(alerts, QList<VT>{VT::vtGraph});

    // The graph's request: nothing opens inside the graph's own event.
    graph->handBack = nullptr;
    alerts.clear();
    seen = false;
    bool inGraphEvent = true, openedInGraphEvent = false;
    whenCalculatorShows(
        [&](frmPrefProc &form) {
            openedInGraphEvent = inGraphEvent;
            form.zrdPrefProc()->Calculate();
            form.zrdPrefProc()->cmdOK()->click();
        },
        &seen);
    f.window->graphSalesBasedEPS();
    inGraphEvent = false;
    waitFor([&] { return seen && !QApplication::activeModalWidget(); });
    ASSERT_TRUE(seen);
    EXPECT_FALSE(openedInGraphEvent);
    const ZRDCompanyPtr accepted = f.ctx->objCurrentCompany;
    ASSERT_TRUE(accepted);
    EXPECT_NE(accepted, edited);
    EXPECT_GT(accepted->sngEPSProjGrRate, 0.0f) << "the calculated growth written in";
    EXPECT_GT(accepted->sngTaxRate, 0.0f);
    EXPECT_TRUE(f.ctx->blnCompanyDirty);
    EXPECT_EQ(graph->shown, accepted);
    EXPECT_EQ(alerts, QList<VT>{VT::vtGraph});
}

// Without a company the command only says so (the answer Cancel opens
// nothing either).
TEST(PreferredProcedureCommand, NoCompanyOpensNoWindow)
{
    MainWindowFixture f(1);
    f.install<FakeGraph>();
    PreferredProcedureCommands::plug(*f.ctx, *f.window);
    f.ctx->ActiveView = VT::vtGraph;
    f.window->graphSalesBasedEPS();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(f.asked.size(), 1);
    EXPECT_FALSE(f.ctx->objCurrentCompany);
}

// The keyboard alone: in the window opened from the View menu, Tab walks
// every field, Calculate, the resets, Help, OK and Cancel, and comes round
// to the first field; Shift+Tab walks the same stops backwards.
TEST(PreferredProcedureCommand, TabWalksEveryStopOfTheWindow)
{
    MainWindowFixture f(1);
    auto *graph = f.install<FakeGraph>();
    PreferredProcedureCommands::plug(*f.ctx, *f.window);
    f.openCompany(QStringLiteral("Acme Tools"));
    auto edited = std::make_shared<ZRDCompany>(*f.ctx->objCurrentCompany);
    fillCompany(*edited);
    graph->handBack = edited;
    f.ctx->ActiveView = VT::vtGraph;
    f.window->ApplyUserLevelLayout();
    f.window->UpdateMenus();
    f.window->show();

    QList<QWidget *> expected, forward, backward;
    bool seen = false;
    whenCalculatorShows(
        [&](frmPrefProc &form) {
            ZRDPrefProcedure *calc = form.zrdPrefProc();
            form.activateWindow();
            waitFor([&] { return QApplication::activeWindow() == &form; });
            // Enter in a field calculates, and OK can then be chosen.
            calc->field(idTaxRate)->setFocus();
            QTest::keyClick(calc->field(idTaxRate), Qt::Key_Return);
            ASSERT_TRUE(calc->cmdOK()->isEnabled());

            for (int id : {idStartRevenue, idRevenueGrowth, idPTIRev, idTaxRate, idPrefDivPaid, idNumShares,
                           idStartEPS, idResultEPSGrowth, idResultEPS})
                expected << calc->field(id);
            expected << calc->cmdCalculate();
            for (int id : {idStartRevenue, idRevenueGrowth, idPTIRev, idTaxRate, idPrefDivPaid, idNumShares,
                           idStartEPS})
                expected << calc->resetButton(id);
            expected << calc->cmdHelp() << calc->cmdOK() << calc->cmdCancel();

            calc->field(idStartRevenue)->setFocus();
            for (int i = 0; i < expected.size(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                forward << QApplication::focusWidget();
            }
            for (int i = 0; i < expected.size(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
                backward << QApplication::focusWidget();
            }
            form.close();
        },
        &seen);
    f.window->menuItem(QStringLiteral("mnuViewPreferredProcedure"))->trigger();
    ASSERT_TRUE(seen);
    ASSERT_EQ(expected.size(), 20);
    QList<QWidget *> round = expected.mid(1) << expected.first();
    EXPECT_EQ(forward, round);
    QList<QWidget *> back;
    for (int i = expected.size() - 1; i >= 0; --i)
        back << expected[i];
    EXPECT_EQ(backward, back);
}

// View > Preferred Procedure, taken from the analysis, makes the graph the
// study group's view: the group's list-bar item then opens the graph, where
// the calculation went, not the analysis the user came from.
TEST(PreferredProcedureCommand, MenuMakesTheGraphTheStudyGroupsView)
{
    MainWindowFixture f(1);
    f.install<FakeGraph>();
    auto *analysis = f.install<FakeAnalysis>();
    PreferredProcedureCommands::plug(*f.ctx, *f.window);
    f.openCompany(QStringLiteral("Acme Tools"));
    auto edited = std::make_shared<ZRDCompany>(*f.ctx->objCurrentCompany);
    fillCompany(*edited);
    analysis->handBack = edited;
    f.window->ApplyUserLevelLayout();
    f.window->show();
    f.window->UpdateMenus();
    f.window->menuItem(QStringLiteral("mnuViewKDFAnalysis"))->trigger();
    ASSERT_EQ(f.ctx->ActiveView, VT::vtAnalysis);
    ASSERT_EQ(f.ctx->StudyGroupView, VT::vtAnalysis);

    bool seen = false;
    whenCalculatorShows([](frmPrefProc &form) { form.close(); }, &seen);
    f.window->menuItem(QStringLiteral("mnuViewPreferredProcedure"))->trigger();
    ASSERT_TRUE(seen);
    EXPECT_EQ(f.ctx->StudyGroupView, VT::vtGraph);
    f.window->ShowView(VT::vtMainPage, false);
    f.window->listBar()->clickGroup(2);
    EXPECT_EQ(f.ctx->ActiveView, VT::vtGraph);
}
