// A year added and a latest quarter moved in every data-entry window that
// does either, each opened from the main window as a user opens it. A year
// added moves every row the company keeps by year with its year (the
// guide's rows and year too) and gives both projections a fresh start; a
// latest quarter moved gives the four-quarter EPS of the new latest four
// when each holds a figure, and keeps it when one is empty. A last fiscal
// year typed anew adds no year: the guide keeps its place beside its
// start, also once saved and read back from the library.

#include "DataEntryCells.h"
#include "DataEntryKeyboardWalks.h"
#include "FinelyHeldCompany.h"

#include "FYNDEValues.h"
#include "GuideChartMonths.h"
#include "FYNReportModel.h"
#include "GuideRules.h"
#include "ZRDJFYN.h"
#include "zrdLoader.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using VT = ViewTypeConstants;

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
// as the main window then holds it.
ZRDCompanyPtr takeTheRoad(const Road &r, const ZRDCompanyPtr &company, QStringList *asked = nullptr)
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
    EXPECT_TRUE(f.ctx->blnCompanyDirty);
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
// and the graph places both projections anew (four rates of 0).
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
