// A year added and a latest quarter moved in every data-entry window that
// does either, each opened from the main window as a user opens it. A year
// added moves every row the company keeps by year with its year (the
// guide's rows and year too) and gives both projections a fresh start; a
// latest quarter moved gives the four-quarter EPS of the new latest four
// when each holds a figure, and keeps it when one is empty. A last fiscal
// year typed anew adds no year: the guide keeps its place beside its
// start, also once saved and read back from the library. After a year
// added every view shows the projection the graph shows, drawn or not,
// and a rate the graph fitted is fitted again once its figures are typed;
// the graph names no one's rate for a line it has no figure to place yet.
// A data file of the next year, through the data-file update's run, moves
// the years as well and keeps the user's rates and judgement: every view
// shows the lines the graph shows from the new year.

#include "DataEntryCells.h"
#include "DataEntryKeyboardWalks.h"
#include "DrawnStudy.h"
#include "StudyReaders.h"
#include "FinelyHeldCompany.h"

#include "AnalysisLoad.h"
#include "ComparisonModel.h"
#include "DOLMAData.h"
#include "DOLMGraphData.h"
#include "DOLMReportRows.h"
#include "FYNDEValues.h"
#include "GuideChartMonths.h"
#include "FYNReportModel.h"
#include "GraphController.h"
#include "GuideRules.h"
#include "MessageCenterConstants.h"
#include "MessageCenterFields.h"
#include "PrefProcModel.h"
#include "ProjectionLines.h"
#include "RecordingSurface.h"
#include "ReportItems.h"
#include "ZRDCloneCompany.h"
#include "ZRDJFYN.h"
#include "zrdLoader.h"
#include "DataFileMerge.h"
#include "DataFileUpdate.h"
#include "Localizer.h"
#include "ZRDDB.h"

#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using VT = ViewTypeConstants;
using namespace studyReaders;

namespace {

// Answers every question that comes while it lives with Yes or OK, and
// keeps what was asked.
class AnswerYes
{
public:
    AnswerYes()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                asked << box->text();
                QAbstractButton *yes = box->button(QMessageBox::Yes);
                if (!yes)
                    yes = box->button(QMessageBox::Ok);
                if (yes)
                    yes->click();
                else
                    box->reject();
            }
        });
        m_timer.start(20);
    }
    QStringList asked;

private:
    QTimer m_timer;
};

// The window's widget of that name, its page chosen on the tab strip
// until it shows (a page may join the window only when it is first shown).
template <typename W>
W *shownOnItsPage(QWidget &window, const QString &name)
{
    const auto shown = [&]() -> W * {
        W *w = window.findChild<W *>(name);
        return w && w->isVisible() ? w : nullptr;
    };
    if (W *w = shown())
        return w;
    const auto strips = window.findChildren<QTabBar *>();
    for (QTabBar *tabs : strips) {
        if (!tabs->isVisible())
            continue;
        for (int i = 0; i < tabs->count(); ++i) {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
            QApplication::processEvents();
            if (W *w = shown())
                return w;
        }
    }
    return nullptr;
}

void pressOk(QWidget &window)
{
    const auto buttons = window.findChildren<QPushButton *>();
    for (QPushButton *b : buttons) {
        if (b->isVisible() && (b->objectName() == QLatin1String("cmdOK") || b->text().remove(u'&') == u"OK")) {
            b->click();
            break;
        }
    }
    (void)QTest::qWaitFor([&] { return !window.isVisible(); }, 1000);
}

// A window reached from the main window with its view in front, and what
// the user does in it before OK.
struct Road
{
    const char *name;
    VT view;
    std::function<void(dataEntryKeys::Fixture &)> open;
    std::function<void(QWidget &window)> act;
};

void openCompanyDataEntry(dataEntryKeys::Fixture &f)
{
    f.window->menuItem(QStringLiteral("mnuViewDataEntry"))->trigger();
}

// Opens the road's window on the company, acts and gives OK; the company
// as the main window then holds it, marked changed unless nothing of the
// road was kept.
ZRDCompanyPtr takeTheRoad(const Road &r, const ZRDCompanyPtr &company, QStringList *asked = nullptr,
                          bool keepsSomething = true)
{
    dataEntryKeys::Fixture f;
    f.openStudy();
    f.ctx->objCurrentCompany = company;
    f.ctx->ActiveView = r.view;
    f.ctx->blnCompanyDirty = false;
    f.window->UpdateMenus();
    AnswerYes answerer;
    bool shown = false;
    whenWindowShows<QDialog>(
        [&](QDialog &window) {
            shown = true;
            r.act(window);
            pressOk(window);
        },
        3000);
    r.open(f);
    EXPECT_TRUE(shown) << "no window";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    if (keepsSomething) {
        EXPECT_TRUE(f.ctx->blnCompanyDirty);
    }
    if (asked)
        *asked = answerer.asked;
    return f.ctx->objCurrentCompany;
}

std::function<void(QWidget &)> click(const char *button)
{
    return [button](QWidget &window) {
        auto *b = shownOnItsPage<QAbstractButton>(window, QLatin1String(button));
        if (!b) {
            ADD_FAILURE() << "no button " << button;
            return;
        }
        b->click();
        QApplication::processEvents();
    };
}

// The finely held company as a study saved it: the guide's rows of the
// year after the last fiscal year and the four before it, the analysis'
// averages, the graph's rates and a placed EPS projection.
ZRDCompanyPtr studied()
{
    ZRDCompanyPtr c = finelyHeld::company(QStringLiteral("Fine Figures"), QStringLiteral("FINE"));
    c->intLatestFYNFY = c->intLastFY + 1;
    c->vntJFYN->vntHiPE = {20.5, 20.2, 19.9, 19.6, 19.3};
    c->vntJFYN->vntLowPE = {14.3, 14.1, 13.9, 13.7, 13.5};
    c->vntJFYN->vntBuyBelow = {30, 29, 28, 27, 26};
    c->vntJFYN->vntSellAbove = {50, 49, 48, 47, 46};
    c->vntJAnalysis->sngAvgPEHigh = 20.2f;
    c->vntJAnalysis->sngAvgPELow = 14.1f;
    c->sngEPSProjGrRate = 0.1000097f;
    c->sngEPSHistGrowth = 0.09f;
    c->sngRevHistGrowth = 0.07f;
    return c;
}


} // namespace

// Add New Year in every window that adds one, then OK: every row the
// company keeps by year stands under its own year, the guide's included,
// and the graph places both projections anew (four rates of 0) once the new
// year has its figures.
TEST(PeriodMoves, AYearAddedInAnyWindowMovesEveryStoredRowWithItsYear)
{
    const Road roads[] = {
        {"company data entry", VT::vtGraph, openCompanyDataEntry, click("cmdAddYear")},
        {"check list data entry", VT::vtCheckList,
         [](dataEntryKeys::Fixture &f) { f.window->services().editViewData(2, 4, DataEntryCommands::idCancel); },
         click("cmdEPSAddYear")},
        {"graph data entry", VT::vtGraph,
         [](dataEntryKeys::Fixture &f) { f.window->services().editViewData(3, 5, DataEntryCommands::idCancel); },
         click("cmdSalesAddYear")},
        {"analysis data entry", VT::vtAnalysis,
         [](dataEntryKeys::Fixture &f) { f.window->services().editViewData(4, 4, DataEntryCommands::idCancel); },
         click("cmdAddYear1")},
    };
    for (const Road &r : roads) {
        SCOPED_TRACE(r.name);
        const ZRDCompanyPtr before = studied();
        QStringList asked;
        const ZRDCompanyPtr after = takeTheRoad(r, studied(), &asked);
        ASSERT_TRUE(after);
        EXPECT_EQ(asked.size(), 1) << asked.join(u'|').toStdString();
        EXPECT_EQ(after->intLastFY, before->intLastFY + 1);
        EXPECT_EQ(after->vntYEPS.value(0), 0.0);
        EXPECT_EQ(after->vntYEPS.value(1), before->vntYEPS[0]);

        EXPECT_EQ(after->intLatestFYNFY, before->intLatestFYNFY + 1);
        EXPECT_EQ(after->vntJFYN->vntHiPE, (QVector<double>{0, 20.5, 20.2, 19.9, 19.6}));
        EXPECT_EQ(after->vntJFYN->vntLowPE, (QVector<double>{0, 14.3, 14.1, 13.9, 13.7}));
        EXPECT_EQ(after->vntJFYN->vntBuyBelow, (QVector<double>{0, 30, 29, 28, 27}));
        EXPECT_EQ(after->vntJFYN->vntSellAbove, (QVector<double>{0, 50, 49, 48, 47}));

        EXPECT_EQ(after->vntJAnalysis->sngAvgPEHigh, 0.0f);
        EXPECT_EQ(after->vntJAnalysis->sngAvgPELow, 0.0f);
        EXPECT_EQ(after->sngEPSProjGrRate, 0.0f);
        EXPECT_EQ(after->sngRevProjGrRate, 0.0f);
        EXPECT_EQ(after->sngEPSHistGrowth, 0.0f);
        EXPECT_EQ(after->sngRevHistGrowth, 0.0f);
        // The graph keeps drawing the lines an earlier placing left until
        // the new year has figures to place them from, and names no one's
        // rate for them: the study holds none, and its readers read none.
        const auto graph = drawnGraph(after);
        EXPECT_EQ(methodCaptions(*graph), " | ");
        EXPECT_EQ(graph->data.sngProjEPSGr, 0.0f);
    }
}

// Add New Year and then Remove Year in the company data entry, OK: the
// years end where they started, and so does all the add took (the oldest
// year, the guide's oldest row, the analysis' averages, the graph's rates).
TEST(PeriodMoves, AYearTakenBackGivesBackWhatAddingItTook)
{
    const Road road{"company data entry, Add New Year and Remove Year", VT::vtGraph, openCompanyDataEntry,
                    [](QWidget &window) {
                        click("cmdAddYear")(window);
                        click("cmdRemoveYear")(window);
                    }};
    const ZRDCompanyPtr before = studied();
    QStringList asked;
    const ZRDCompanyPtr after = takeTheRoad(road, studied(), &asked);
    ASSERT_TRUE(after);
    EXPECT_EQ(asked.size(), 2) << asked.join(u'|').toStdString();
    EXPECT_EQ(after->intLastFY, before->intLastFY);
    EXPECT_EQ(after->datLastFY, before->datLastFY);
    EXPECT_EQ(after->vntYEPS, before->vntYEPS);
    EXPECT_EQ(after->intLatestFYNFY, before->intLatestFYNFY);
    EXPECT_EQ(after->vntJFYN->vntHiPE, before->vntJFYN->vntHiPE);
    EXPECT_EQ(after->vntJFYN->vntSellAbove, before->vntJFYN->vntSellAbove);
    EXPECT_EQ(after->vntJAnalysis->sngAvgPEHigh, 20.2f);
    EXPECT_EQ(after->vntJAnalysis->sngAvgPELow, 14.1f);
    EXPECT_EQ(after->sngEPSProjGrRate, before->sngEPSProjGrRate);
    EXPECT_EQ(after->sngEPSHistGrowth, before->sngEPSHistGrowth);
    EXPECT_EQ(after->sngRevHistGrowth, before->sngRevHistGrowth);
}

namespace {

// The sum of four quarters' EPS from index first on, as singles: the finely
// held company's quarterly EPS are all entered, and its four-quarter EPS
// is the source's own (2.18753).
double sumOf(const ZRDCompany &c, int first)
{
    float sum = 0;
    for (int k = first; k < first + 4; ++k)
        sum += float(c.vntQEPS[k]);
    return sum;
}

} // namespace

// The latest quarter moved a quarter back in every window that moves it:
// the four-quarter EPS the check list reads is the sum of the four to the
// new latest quarter. A quarter added, still empty, keeps it.
TEST(PeriodMoves, AMovedLatestQuarterGivesTheSumOfTheNewLatestFour)
{
    // The latest quarter is the newest one held (index 0).
    const auto studied = [] {
        ZRDCompanyPtr c = ::studied();
        c->datLatestQData = c->datLatestQEnding;
        return c;
    };
    const ZRDCompanyPtr held = studied();
    const double newFour = sumOf(*held, 1);
    ASSERT_GT(std::abs(newFour - double(held->sngLatestQEPS)), 1e-3);
    const std::function<void(QWidget &)> typeAQuarterBack = [](QWidget &window) {
        auto *date = shownOnItsPage<QLineEdit>(window, QStringLiteral("txtLastQDate"));
        if (!date) {
            ADD_FAILURE() << "no latest-quarter box";
            return;
        }
        const QDate shown = vb::parseDate(date->text()).date();
        const QDate back = shown.addMonths(-3);
        QTest::mouseClick(date, Qt::LeftButton);
        date->selectAll();
        QTest::keyClicks(date, vb::formatDate(QDateTime(QDate(back.year(), back.month(), back.daysInMonth()),
                                                        QTime(0, 0)),
                                              QStringLiteral("mm/dd/yyyy")));
        QTest::keyClick(date, Qt::Key_Tab);
        QApplication::processEvents();
    };
    const struct
    {
        Road road;
        double expected;
    } cases[] = {
        {{"review data entry, the down arrow", VT::vtGraph,
          [](dataEntryKeys::Fixture &f) { f.window->listBar()->clickItem(4, 1); }, click("spnQuarterDown")},
         newFour},
        {{"company data entry, the down arrow", VT::vtGraph, openCompanyDataEntry, click("spnQuarterDown")},
         newFour},
        {{"company data entry, the latest quarter typed", VT::vtGraph, openCompanyDataEntry, typeAQuarterBack},
         newFour},
        {{"graph data entry, the quarter's down arrow", VT::vtGraph,
          [](dataEntryKeys::Fixture &f) { f.window->services().editViewData(3, 5, DataEntryCommands::idCancel); },
          click("spnQuarterDown")},
         newFour},
        {{"guide data entry, the down arrow", VT::vtGraph,
          [](dataEntryKeys::Fixture &f) { f.window->listBar()->clickItem(3, 1); }, click("spnQuarterDown")},
         newFour},
        {{"company data entry, Add New Quarter", VT::vtGraph, openCompanyDataEntry, click("cmdAddQuarter")},
         double(held->sngLatestQEPS)},
        {{"review data entry, Add Quarter", VT::vtGraph,
          [](dataEntryKeys::Fixture &f) { f.window->listBar()->clickItem(4, 1); }, click("cmdAddQuarter")},
         double(held->sngLatestQEPS)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.road.name);
        const ZRDCompanyPtr after = takeTheRoad(c.road, studied());
        ASSERT_TRUE(after);
        EXPECT_NEAR(after->sngLatestQEPS, c.expected, 1e-5);
    }

    // A figure the user types after the move is the one kept.
    const Road typedAfterTheMove{"company data entry, the down arrow and a figure typed", VT::vtGraph,
                                 openCompanyDataEntry, [](QWidget &window) {
                                     auto *box = shownOnItsPage<QLineEdit>(window, QStringLiteral("txtLast4QEPS"));
                                     ASSERT_TRUE(box);
                                     const QString before = box->text();
                                     click("spnQuarterDown")(window);
                                     box = shownOnItsPage<QLineEdit>(window, QStringLiteral("txtLast4QEPS"));
                                     ASSERT_TRUE(box);
                                     EXPECT_NE(box->text(), before) << "the new four's sum is not shown";
                                     QTest::mouseClick(box, Qt::LeftButton);
                                     box->selectAll();
                                     QTest::keyClicks(box, QStringLiteral("2.3"));
                                     QTest::keyClick(box, Qt::Key_Tab);
                                 }};
    const ZRDCompanyPtr typed = takeTheRoad(typedAfterTheMove, studied());
    ASSERT_TRUE(typed);
    EXPECT_FLOAT_EQ(typed->sngLatestQEPS, 2.3f);
}

// A quarter's EPS typed over the latest quarter, then the latest quarter
// moved onto the empty quarter after it (the up arrow, or Add Quarter), in
// every window that does both: the new four hold three figures, which are
// no four-quarter EPS, and the figure the check list reads stays.
TEST(PeriodMoves, AQuarterTypedThenMovedOntoAnEmptyQuarterKeepsTheFourQuarterEPS)
{
    // The latest quarter is index 4; the quarter after it is empty.
    const auto studied = [] {
        ZRDCompanyPtr c = ::studied();
        for (int k = 0; k < 4; ++k)
            c->vntQEPS[k] = 0;
        return c;
    };
    const double kept = double(studied()->sngLatestQEPS);
    // Types 0.65 into the box (left with Tab), then clicks the button.
    const auto typeThenClick = [](std::function<QLineEdit *(QWidget &)> box, const char *button) {
        return [box, button](QWidget &window) {
            QLineEdit *eps = box(window);
            if (!eps) {
                ADD_FAILURE() << "no EPS box of the latest quarter";
                return;
            }
            QTest::mouseClick(eps, Qt::LeftButton);
            eps->selectAll();
            QTest::keyClicks(eps, QStringLiteral("0.65"));
            QTest::keyClick(eps, Qt::Key_Tab);
            QApplication::processEvents();
            click(button)(window);
        };
    };
    const auto named = [](const char *name) {
        return [name](QWidget &window) { return shownOnItsPage<QLineEdit>(window, QLatin1String(name)); };
    };
    const auto fullDataEntryRow4 = [](QWidget &window) {
        (void)shownOnItsPage<QAbstractButton>(window, QStringLiteral("cmdAddQuarter")); // the quarterly page
        return quarterCell(window, 4, 1);
    };
    const auto review = [](dataEntryKeys::Fixture &f) { f.window->listBar()->clickItem(4, 1); };
    const auto guide = [](dataEntryKeys::Fixture &f) { f.window->listBar()->clickItem(3, 1); };
    const auto graph = [](dataEntryKeys::Fixture &f) {
        f.window->services().editViewData(3, 5, DataEntryCommands::idCancel);
    };
    const Road roads[] = {
        {"company data entry, the up arrow", VT::vtGraph, openCompanyDataEntry,
         typeThenClick(fullDataEntryRow4, "spnQuarterUp")},
        {"company data entry, Add New Quarter", VT::vtGraph, openCompanyDataEntry,
         typeThenClick(fullDataEntryRow4, "cmdAddQuarter")},
        {"graph data entry, the quarter's up arrow", VT::vtGraph, graph,
         typeThenClick(named("txtQEPS0"), "spnQuarterUp")},
        {"graph data entry, Add Quarter", VT::vtGraph, graph, typeThenClick(named("txtQEPS0"), "cmdAddQuarter")},
        {"guide data entry, the up arrow", VT::vtGraph, guide, typeThenClick(named("txtQEPS4"), "spnQuarterUp")},
        {"guide data entry, Add Quarter", VT::vtGraph, guide, typeThenClick(named("txtQEPS4"), "cmdAddQuarter")},
        {"review data entry, the up arrow", VT::vtGraph, review, typeThenClick(named("txtQEPS4"), "spnQuarterUp")},
        {"review data entry, Add Quarter", VT::vtGraph, review, typeThenClick(named("txtQEPS4"), "cmdAddQuarter")},
    };
    for (const Road &r : roads) {
        SCOPED_TRACE(r.name);
        const ZRDCompanyPtr before = studied();
        const ZRDCompanyPtr after = takeTheRoad(r, studied());
        ASSERT_TRUE(after);
        // The figure was typed into the quarter that was the latest, and
        // the latest quarter moved on...
        const qint64 typed = vb::dateDiff(QStringLiteral("q"), before->datLatestQEnding, after->datLatestQData);
        EXPECT_NEAR(vb::at(after->vntQEPS, typed, 0.0), 0.65, 1e-6);
        EXPECT_GT(after->datLatestQEnding, before->datLatestQEnding);
        // ...and the four-quarter EPS is the one the company had.
        EXPECT_NEAR(after->sngLatestQEPS, kept, 1e-5);
    }
}

// A figure still in its box, the focus left in it, when an arrow or a
// button's accelerator (neither takes the focus) moves the years or the
// quarters, in every window that moves them: the figure is taken first and
// moves with its period. One the box refuses (too large for an EPS) is
// told, and nothing moves.
TEST(PeriodMoves, AFigureStillInItsBoxIsTakenBeforeThePeriodsMove)
{
    // Types the figure into the box and clicks the button, as its
    // accelerator would: the focus stays in the box.
    const auto typeThenPress = [](std::function<QLineEdit *(QWidget &)> box, const char *button,
                                  const QString &figure, bool refused) {
        return [box, button, figure, refused](QWidget &window) {
            QLineEdit *cell = box(window);
            if (!cell) {
                ADD_FAILURE() << "no box";
                return;
            }
            QTest::mouseClick(cell, Qt::LeftButton);
            cell->selectAll();
            QTest::keyClicks(cell, figure);
            ASSERT_EQ(window.focusWidget(), cell);
            click(button)(window);
            // A refusal is told once the press is done.
            if (refused && QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 3000))
                (void)QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 3000);
        };
    };
    const auto named = [](const char *name) {
        return [name](QWidget &window) { return shownOnItsPage<QLineEdit>(window, QLatin1String(name)); };
    };
    const auto fullDataEntryRow4 = [](QWidget &window) {
        (void)shownOnItsPage<QAbstractButton>(window, QStringLiteral("cmdAddQuarter")); // the quarterly page
        return quarterCell(window, 4, 1);
    };
    const auto graph = [](dataEntryKeys::Fixture &f) {
        f.window->services().editViewData(3, 5, DataEntryCommands::idCancel);
    };
    const auto analysis = [](dataEntryKeys::Fixture &f) {
        f.window->services().editViewData(4, 4, DataEntryCommands::idCancel);
    };
    const auto checkList = [](dataEntryKeys::Fixture &f) {
        f.window->services().editViewData(2, 4, DataEntryCommands::idCancel);
    };
    const auto review = [](dataEntryKeys::Fixture &f) { f.window->listBar()->clickItem(4, 1); };
    const auto guide = [](dataEntryKeys::Fixture &f) { f.window->listBar()->clickItem(3, 1); };
    // The newest year's EPS, or the latest quarter's (index 4).
    const struct
    {
        const char *name;
        VT view;
        std::function<void(dataEntryKeys::Fixture &)> open;
        std::function<QLineEdit *(QWidget &)> box;
        const char *button;
        bool yearly;
        int yearsAdded; // a year the move adds puts the figure a row further
    } cases[] = {
        {"graph data entry, Add New Year", VT::vtGraph, graph, named("txtYearlyEPS0"), "cmdEPSAddYear", true, 1},
        {"graph data entry, the year's up arrow", VT::vtGraph, graph, named("txtYearlyEPS0"), "spnEPSLastFYUp",
         true, 0},
        {"graph data entry, the quarter's down arrow", VT::vtGraph, graph, named("txtQEPS0"), "spnQuarterDown",
         false, 0},
        {"graph data entry, Add Quarter", VT::vtGraph, graph, named("txtQEPS0"), "cmdAddQuarter", false, 0},
        {"analysis data entry, Add New Year", VT::vtAnalysis, analysis, named("txtROEYearlyEPS_0"), "cmdAddYear2",
         true, 1},
        {"analysis data entry, the year's up arrow", VT::vtAnalysis, analysis, named("txtROEYearlyEPS_0"),
         "spnROELastFYUp", true, 0},
        {"check list data entry, Add New Year", VT::vtCheckList, checkList, named("txtYearlyEPS0"),
         "cmdEPSAddYear", true, 1},
        {"review data entry, the down arrow", VT::vtGraph, review, named("txtQEPS4"), "spnQuarterDown", false, 0},
        {"review data entry, Add Quarter", VT::vtGraph, review, named("txtQEPS4"), "cmdAddQuarter", false, 0},
        {"guide data entry, the down arrow", VT::vtGraph, guide, named("txtQEPS4"), "spnQuarterDown", false, 0},
        {"guide data entry, Add Quarter", VT::vtGraph, guide, named("txtQEPS4"), "cmdAddQuarter", false, 0},
        {"company data entry, the down arrow", VT::vtGraph, openCompanyDataEntry, fullDataEntryRow4,
         "spnQuarterDown", false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ZRDCompanyPtr before = studied();
        const ZRDCompanyPtr taken =
            takeTheRoad({c.name, c.view, c.open, typeThenPress(c.box, c.button, QStringLiteral("0.77"), false)},
                        studied());
        ASSERT_TRUE(taken);
        if (c.yearly) {
            EXPECT_EQ(taken->intLastFY, before->intLastFY + 1);
            EXPECT_NEAR(vb::at(taken->vntYEPS, c.yearsAdded, 0.0), 0.77, 1e-6);
        } else {
            // The quarter that was the latest, wherever the move put it.
            const qint64 typed = vb::dateDiff(QStringLiteral("q"), before->datLatestQEnding, taken->datLatestQData);
            EXPECT_NE(taken->datLatestQEnding, before->datLatestQEnding);
            EXPECT_NEAR(vb::at(taken->vntQEPS, typed, 0.0), 0.77, 1e-6);
        }

        QStringList asked;
        const ZRDCompanyPtr refused = takeTheRoad(
            {c.name, c.view, c.open, typeThenPress(c.box, c.button, QStringLiteral("999999999"), true)}, studied(),
            &asked, false);
        ASSERT_TRUE(refused);
        EXPECT_EQ(asked.size(), 1) << asked.join(u'|').toStdString();
        EXPECT_TRUE(asked.value(0).contains(QStringLiteral("999999999"))) << asked.value(0).toStdString();
        EXPECT_EQ(refused->intLastFY, before->intLastFY);
        EXPECT_EQ(refused->datLatestQEnding, before->datLatestQEnding);
        EXPECT_EQ(refused->datLatestQData, before->datLatestQData);
        EXPECT_EQ(refused->vntYEPS, before->vntYEPS);
        EXPECT_EQ(refused->vntQEPS, before->vntQEPS);
    }
}

namespace {

// Types the last fiscal year a year back in whichever window is up (the
// company data entry, or the graph data entry's sales page), the year and
// then its Dec 31, each box left with Tab as the user leaves it.
void typeTheLastFiscalYearBack(QWidget &window)
{
    const auto shownBox = [&](std::initializer_list<const char *> names) -> QLineEdit * {
        for (const char *name : names) {
            if (auto *box = shownOnItsPage<QLineEdit>(window, QLatin1String(name)))
                return box;
        }
        return nullptr;
    };
    QLineEdit *year = shownBox({"txtLastFY", "txtSalesLastFiscalYear"});
    if (!year) {
        ADD_FAILURE() << "no last fiscal year box";
        return;
    }
    const int back = year->text().toInt() - 1;
    const auto type = [](QLineEdit *box, const QString &text) {
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
    };
    type(year, QString::number(back));
    QLineEdit *date = shownBox({"txtDateofLastFY", "txtSalesDateLastFY"});
    if (!date) {
        ADD_FAILURE() << "no date box of the last fiscal year";
        return;
    }
    type(date, vb::formatDate(QDateTime(QDate(back, 12, 31), QTime(0, 0)), QStringLiteral("mm/dd/yyyy")));
}

// How the guide reads the company: years beyond its start, whether its own
// Add Year is allowed, the year its report puts on row 0 and the row of
// the study's own judgement.
struct GuideReading
{
    int beyond = -1;
    bool canAddYear = false;
    int rowZeroYear = 0;
    int studyRow = -2;
};

GuideReading readTheGuide(const ZRDCompanyPtr &c)
{
    const GuideRules::GuideYears years(c->intLatestFYNFY, c->intLastFY, c->datLastFY);
    fynde::FYNDEValues values;
    values.load(*c);
    fynreport::FYNReportModel report;
    report.setCompany(c);
    return {years.beyondStart(), fynde::CanAddYear(values, c->datLastFY),
            int(report.number(fynreport::cloPart1a4)), years.studyRow()};
}

} // namespace

// The last fiscal year typed a year back (2025 not yet reported) in every
// window that takes it, File > New's company included: the guide reads at
// the new start, its Add Year allowed and its row 0 the start year; a guide
// its own Add Year took a year on stays a year beyond. The library gives
// back what was saved.
TEST(PeriodMoves, ALastFiscalYearTypedBackKeepsTheGuideBesideItsStart)
{
    const auto companyDataEntry = [](dataEntryKeys::Fixture &f) { openCompanyDataEntry(f); };
    const auto graphDataEntry = [](dataEntryKeys::Fixture &f) {
        f.window->services().editViewData(3, 5, DataEntryCommands::idCancel);
    };
    const auto fileNew = [](dataEntryKeys::Fixture &f) { f.window->menuItem(QStringLiteral("mnuFileNewKDF"))->trigger(); };
    const auto atItsStart = [] { return studied(); };
    const auto movedOn = [] {
        ZRDCompanyPtr c = studied();
        c->intLatestFYNFY = c->intLastFY + 2; // after the guide's own Add Year
        return c;
    };
    const struct
    {
        const char *name;
        Road road;
        std::function<ZRDCompanyPtr()> company;
        int beyond;
        bool made = false; // a company of its own, made by the road
    } cases[] = {
        {"company data entry, the guide at its start",
         {"company data entry", VT::vtGraph, companyDataEntry, typeTheLastFiscalYearBack}, atItsStart, 0},
        {"company data entry, the guide a year on",
         {"company data entry", VT::vtGraph, companyDataEntry, typeTheLastFiscalYearBack}, movedOn, 1},
        {"graph data entry, the guide at its start",
         {"graph data entry", VT::vtGraph, graphDataEntry, typeTheLastFiscalYearBack}, atItsStart, 0},
        {"graph data entry, the guide a year on",
         {"graph data entry", VT::vtGraph, graphDataEntry, typeTheLastFiscalYearBack}, movedOn, 1},
        {"File > New", {"File > New", VT::vtGraph, fileNew, typeTheLastFiscalYearBack}, atItsStart, 0, true},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    zrdLoader loader;
    ASSERT_TRUE(loader.Access_blnOpenDatabase(dir.filePath(QStringLiteral("Tessel.db")), ZRDDB::OpenMode::CreateIfMissing))
        << loader.lastError().toStdString();
    loader.Access_AddExchange(QStringLiteral("NYSE"));
    loader.Access_AddIndustry(QStringLiteral("Tools"));
    const int lastFY = ZRDClock::today().year() - 2; // the study's last year, a year back
    const int start = lastFY + 1;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ZRDCompanyPtr before = c.company();
        const ZRDCompanyPtr after = takeTheRoad(c.road, c.company());
        ASSERT_TRUE(after);
        ASSERT_EQ(after->intLastFY, lastFY);
        ASSERT_EQ(after->datLastFY, QDateTime(QDate(lastFY, 12, 31), QTime(0, 0)));
        if (c.made)
            EXPECT_TRUE(after->strName.isEmpty() && after->lngCompanyID == 0) << "not the new company";
        // A typed year adds none: the guide's rows stay as stored.
        else
            EXPECT_EQ(after->vntJFYN->vntHiPE, before->vntJFYN->vntHiPE);
        const auto expectTheReading = [&](const ZRDCompanyPtr &company) {
            EXPECT_EQ(company->intLatestFYNFY, start + c.beyond);
            const GuideReading guide = readTheGuide(company);
            EXPECT_EQ(guide.beyond, c.beyond);
            EXPECT_EQ(guide.canAddYear, c.beyond == 0);
            EXPECT_EQ(guide.rowZeroYear, start + c.beyond);
            EXPECT_EQ(guide.studyRow, c.beyond);
        };
        expectTheReading(after);

        if (c.made) {
            after->strName = QStringLiteral("New Study");
            after->strSymbol = QStringLiteral("NEW");
        }
        ASSERT_TRUE(loader.Access_Update(*after)) << loader.lastError().toStdString();
        auto read = std::make_shared<ZRDCompany>();
        ASSERT_TRUE(loader.Access_Get(after->lngCompanyID, QString(), QString(), *read))
            << loader.lastError().toStdString();
        SCOPED_TRACE("saved and read back");
        expectTheReading(read);
    }
}

namespace {

// Types the last fiscal year's end a year back, or forward, the year left
// as it is, in whichever window is up (the company data entry, or the graph
// data entry's sales page), the box left with Tab.
std::function<void(QWidget &)> typeTheFiscalYearEnd(int years)
{
    return [years](QWidget &window) {
        QLineEdit *date = nullptr;
        for (const char *name : {"txtDateofLastFY", "txtSalesDateLastFY"}) {
            if (!date)
                date = shownOnItsPage<QLineEdit>(window, QLatin1String(name));
        }
        if (!date) {
            ADD_FAILURE() << "no date box of the last fiscal year";
            return;
        }
        const QDate shown = vb::parseDate(date->text()).date();
        QTest::mouseClick(date, Qt::LeftButton);
        date->selectAll();
        QTest::keyClicks(date, vb::formatDate(QDateTime(shown.addYears(years), QTime(0, 0)), QStringLiteral("mm/dd/yyyy")));
        QTest::keyClick(date, Qt::Key_Tab);
        QApplication::processEvents();
    };
}

// The study as the graph drew and handed it back: every line where the
// graph placed it anew, its rate the one the graph fitted.
ZRDCompanyPtr asTheGraphDrewIt(const ZRDCompanyPtr &company)
{
    return drawnGraph(company)->objCompany();
}

// Types the figure into the first of the named boxes the window shows,
// leaving it with Tab.
std::function<void(QWidget &)> typeInto(std::initializer_list<const char *> names, const QString &figure)
{
    return [names, figure](QWidget &window) {
        QLineEdit *box = nullptr;
        for (const char *name : names) {
            if ((box = shownOnItsPage<QLineEdit>(window, QLatin1String(name))))
                break;
        }
        if (!box) {
            ADD_FAILURE() << "no box " << *names.begin();
            return;
        }
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClicks(box, figure);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
    };
}

} // namespace

// The last fiscal year's end typed a year back, the year left as it was, in
// every window that takes it: the guide chart puts every monthly price in
// its own month under its own year's label, and the end typed forward again
// gives the labels the chart had.
TEST(PeriodMoves, AFiscalYearEndTypedBackKeepsTheGuideChartsMonthsUnderTheirYears)
{
    const auto graphDataEntry = [](dataEntryKeys::Fixture &f) {
        f.window->services().editViewData(3, 5, DataEntryCommands::idCancel);
    };
    const struct
    {
        const char *name;
        std::function<void(dataEntryKeys::Fixture &)> open;
    } windows[] = {
        {"company data entry", openCompanyDataEntry},
        {"graph data entry", graphDataEntry},
    };
    const auto labels = [](const fyngraph::FYNGraphModel &chart) {
        QList<int> years;
        for (int i = 0; i < 5; ++i)
            years << chart.YearLabel(i);
        return years;
    };
    for (const auto &w : windows) {
        SCOPED_TRACE(w.name);
        const ZRDCompanyPtr c = studied();
        for (int m = 0; m < ZRDCompany::MonthCount; ++m)
            c->vntMPrice[m] = guideChartMonths::priceOf(m);
        fyngraph::FYNGraphModel chart;
        chart.setCompany(c);
        const QList<int> before = labels(chart);
        // The road's window may write into the company it is given.
        const int lastFY = c->intLastFY;
        const QDateTime end = c->datLastFY;

        const ZRDCompanyPtr back = takeTheRoad({w.name, VT::vtGraph, w.open, typeTheFiscalYearEnd(-1)}, c);
        ASSERT_TRUE(back);
        ASSERT_EQ(back->intLastFY, lastFY);
        ASSERT_EQ(back->datLastFY, QDateTime(end.date().addYears(-1), QTime(0, 0)));
        chart.setCompany(back);
        int placed = 0;
        EXPECT_EQ(guideChartMonths::pricesOutOfPlace(chart, back->datLatestMData, &placed), QStringList());
        EXPECT_GT(placed, 12);
        EXPECT_EQ(labels(chart), QList<int>({before[0] - 1, before[1] - 1, before[2] - 1, before[3] - 1, before[4] - 1}))
            << "the chart a year back with its end";

        const ZRDCompanyPtr again = takeTheRoad({w.name, VT::vtGraph, w.open, typeTheFiscalYearEnd(1)}, back);
        ASSERT_TRUE(again);
        ASSERT_EQ(again->intLastFY, lastFY);
        ASSERT_EQ(again->datLastFY, end);
        chart.setCompany(again);
        EXPECT_EQ(guideChartMonths::pricesOutOfPlace(chart, again->datLatestMData), QStringList());
        EXPECT_EQ(labels(chart), before);
    }
}

// The newest year's EPS typed anew in every window that takes it, then OK:
// the EPS trend and projection rates the graph fitted from the figures
// before are fitted again (0: the graph places both lines anew, and every
// reader with it), and the sales rates, whose figures did not change, stay.
// An EPS rate the user set stays too.
TEST(PeriodMoves, ARateTheGraphFittedIsFittedAgainOnceItsFiguresAreTyped)
{
    const QString typed = QStringLiteral("2.20");
    const Road roads[] = {
        {"company data entry", VT::vtGraph, openCompanyDataEntry, typeInto({"txtYEPS9"}, typed)},
        {"check list data entry", VT::vtCheckList,
         [](dataEntryKeys::Fixture &f) { f.window->services().editViewData(2, 4, DataEntryCommands::idCancel); },
         typeInto({"txtYearlyEPS0"}, typed)},
        {"graph data entry", VT::vtGraph,
         [](dataEntryKeys::Fixture &f) { f.window->services().editViewData(3, 3, DataEntryCommands::idCancel); },
         typeInto({"txtYearlyEPS0"}, typed)},
        {"analysis data entry", VT::vtAnalysis,
         [](dataEntryKeys::Fixture &f) { f.window->services().editViewData(4, 3, DataEntryCommands::idCancel); },
         typeInto({"txtPriceYearlyEPS_0", "txtROEYearlyEPS_0"}, typed)},
    };
    for (const bool userSet : {false, true}) {
        for (const Road &r : roads) {
            SCOPED_TRACE(std::string(r.name) + (userSet ? ", an EPS rate the user set" : ""));
            ZRDCompanyPtr study = asTheGraphDrewIt(studyCompany(QStringLiteral("Fitted"), QStringLiteral("FIT"), 1.0));
            ASSERT_TRUE(study);
            ASSERT_FLOAT_EQ(study->sngEPSHistGrowth, 0.1f);
            ASSERT_FLOAT_EQ(study->sngEPSProjGrRate, 0.1f);
            if (userSet)
                study->sngEPSProjGrRate = 0.125f;
            const ZRDCompanyPtr after = takeTheRoad(r, study);
            ASSERT_TRUE(after);
            EXPECT_FLOAT_EQ(float(after->vntYEPS.value(0)), 2.2f);
            EXPECT_EQ(after->sngEPSHistGrowth, 0.0f);
            EXPECT_EQ(after->sngEPSProjGrRate, userSet ? 0.125f : 0.0f);
            EXPECT_FLOAT_EQ(after->sngRevHistGrowth, 0.1f);
            EXPECT_FLOAT_EQ(after->sngRevProjGrRate, 0.1f);
        }
    }
}


// A year added in the company data entry and its EPS and sales typed, the
// graph not shown since: every view reads the trends and projections the
// graph shows once it is drawn (10 % a year, from the new year), not
// blanks, and reads them again from the company the graph hands back.
// Drawing them is no change of the study.
TEST(PeriodMoves, AfterAYearAddedEveryViewShowsTheProjectionTheGraphShows)
{
    const Road addAYear{"company data entry", VT::vtGraph, openCompanyDataEntry, [](QWidget &window) {
                            click("cmdAddYear")(window);
                            // The question answered, the window is the
                            // active one again before the user types.
                            window.activateWindow();
                            EXPECT_TRUE(QTest::qWaitForWindowActive(&window, 2000));
                            typeInto({"txtYEPS9"}, QStringLiteral("2.31"))(window);
                            typeInto({"txtSales9"}, QStringLiteral("2640"))(window);
                        }};
    const ZRDCompanyPtr study = studyCompany(QStringLiteral("Moved"), QStringLiteral("MOV"), 1.0);
    ZRDOption &option = *study->vntOption;
    option.blnEPSPlot = option.blnEPSTrendLine = option.blnEPSProjLine = true;
    option.blnRevPlot = option.blnRevTrendLine = option.blnRevProjLine = true;
    const ZRDCompanyPtr saved = asTheGraphDrewIt(study);
    ASSERT_TRUE(saved);
    const ZRDCompanyPtr moved = takeTheRoad(addAYear, saved);
    ASSERT_TRUE(moved);
    ASSERT_FLOAT_EQ(float(moved->vntYEPS.value(0)), 2.31f);
    ASSERT_TRUE(ProjectionLines::BothPlacedAnew(*moved));
    const ZRDCompanyPtr untouched = ZRDCloneCompany().CloneZRDCompany(*moved);

    const auto graph = drawnGraph(moved);
    const Shown shown = shownBy(*graph);
    EXPECT_FLOAT_EQ(float(shown.epsRate), 0.1f);
    EXPECT_FLOAT_EQ(float(shown.salesTrend), 0.1f);
    EXPECT_NEAR(shown.epsEnd, 2.31 * std::pow(1.1, 5), 1e-4);
    EXPECT_EQ(methodCaptions(*graph), "(Lst Square) | (Lst Square)") << "the program's fit";
    EXPECT_FALSE(graph->IsGraphChanged(moved.get())) << "drawing what the study holds";

    const ZRDCompanyPtr handedBack = graph->objCompany();
    ASSERT_TRUE(handedBack);
    expectEveryViewReads(untouched, shown, "before the graph is shown");
    expectEveryViewReads(handedBack, shown, "from the company the graph hands back");
}

namespace {

// Answers every question of the data-file update No; none is expected.
class NoQuestions : public DataFileMerge::Prompter
{
public:
    bool askUpdateAnyway(const QString &text) override
    {
        asked << text;
        return false;
    }
    void tellOutOfRange(const QString &text) override { asked << text; }
    bool askReplaceAll(const QString &text) override
    {
        asked << text;
        return false;
    }
    QStringList asked;
};

} // namespace

// Two studies the graph drew, in one of them the rates then set on the
// graph (EPS 12 %, sales 8.5 %) and the analysis judged (P/Es 20 / 13, a
// low price of 30), updated by the data-file update from a data file of
// the next fiscal year (New info only, no question). The user's study keeps
// its rates and judgement, and the graph shows both lines from the new
// year at the user's rates, captioned as the user's; the other's rates,
// which the program fitted, are fitted anew from the new years, captioned
// as the program's. Every view reads the lines the graph shows, and
// drawing them is no change.
TEST(PeriodMoves, AfterADataFileOfTheNextYearEveryViewShowsTheNewYearsLines)
{
    const ZRDCompanyPtr fitted = drawnStudy(QStringLiteral("Filed Fits"), QStringLiteral("FFIT"), false);
    const ZRDCompanyPtr users = drawnStudy(QStringLiteral("Filed Rates"), QStringLiteral("FRAT"), true);
    ASSERT_TRUE(fitted && users);
    ASSERT_NE(fitted->sngEPSProjGrRate, 0.0f);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    zrdLoader loader;
    ASSERT_TRUE(loader.Access_blnOpenDatabase(dir.filePath(QStringLiteral("Tessel.db")), ZRDDB::OpenMode::CreateIfMissing));
    QVector<DataFileUpdate::Row> rows;
    for (const ZRDCompanyPtr &c : {users, fitted}) {
        c->lngCompanyID = 0;
        ASSERT_TRUE(loader.Access_Update(*c));
        ZRDCompany file = nextFiscalYearsFile(*c);
        ASSERT_TRUE(loader.KDF_Update(file, dir.filePath(c->strSymbol + QStringLiteral(".KDF"))));
        DataFileUpdate::Row row;
        row.ticked = true;
        row.symbol = c->strSymbol;
        row.companyId = c->lngCompanyID;
        rows << row;
    }
    DataFileUpdate::Settings settings;
    settings.updateTypeText = QStringLiteral("New info only");
    settings.logPath = dir.filePath(QStringLiteral("KDF_UPDT.TXT"));
    settings.today = QDate(2026, 3, 4);
    NoQuestions prompter;
    const Localizer localizer;
    const QString folder = dir.path();
    DataFileUpdate::Run run(loader, localizer, prompter, nullptr,
                            [folder](const QString &symbol) { return DataFileUpdate::FindDataFile(folder, symbol); });
    EXPECT_EQ(run.run(rows, settings).companiesUpdated, 2);
    EXPECT_TRUE(prompter.asked.isEmpty()) << prompter.asked.join(u'|').toStdString();

    for (const ZRDCompanyPtr &before : {users, fitted}) {
        const bool userSet = before == users;
        SCOPED_TRACE(userSet ? "the user's rates" : "rates the program fitted");
        const auto updated = std::make_shared<ZRDCompany>();
        ASSERT_TRUE(loader.Access_Get(before->lngCompanyID, QString(), QString(), *updated));
        ASSERT_EQ(updated->intLastFY, before->intLastFY + 1);
        const double newEPS = updated->vntYEPS.value(0);
        ASSERT_NEAR(newEPS, before->vntYEPS[0] * 1.1, 1e-4);
        EXPECT_EQ(updated->sngEPSProjGrRate, userSet ? 0.12f : 0.0f);
        EXPECT_EQ(updated->sngRevProjGrRate, userSet ? 0.085f : 0.0f);
        const ZRDCompanyPtr untouched = ZRDCloneCompany().CloneZRDCompany(*updated);

        const auto graph = drawnGraph(updated);
        const Shown shown = shownBy(*graph);
        EXPECT_EQ(methodCaptions(*graph), userSet ? "(User set) | (User set)" : "(Lst Square) | (Lst Square)");
        EXPECT_NEAR(shown.epsStart, newEPS, 1e-4) << "the EPS line starts from the new year";
        if (userSet) {
            EXPECT_FLOAT_EQ(float(shown.epsRate), 0.12f);
            EXPECT_FLOAT_EQ(float(shown.salesRate), 0.085f);
        }
        EXPECT_FALSE(graph->IsGraphChanged(updated.get())) << "drawing what the study holds";
        expectEveryViewReads(untouched, shown, "before the graph is shown");
        expectEveryViewReads(graph->objCompany(), shown, "from the company the graph hands back");

        const AnalysisData analysis = analysisOf(untouched);
        EXPECT_FLOAT_EQ(analysis.sngJudAvgHighPE, userSet ? 20 : 0);
        EXPECT_FLOAT_EQ(analysis.sngJudAvgLowPE, userSet ? 13 : 0);
        EXPECT_FLOAT_EQ(analysis.sngSelLowPrice, userSet ? 30 : 0);
        EXPECT_NEAR(analysis.sngCurrentEPS, newEPS, 1e-4);
    }
}
