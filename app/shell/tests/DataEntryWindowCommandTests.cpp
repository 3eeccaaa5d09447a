// The commands that edit the data behind the shown view: which window and
// pages they ask for, how the company goes to and from the view, the
// beginner's guide steps, and the whole road from the View menu and the list
// bar through the real window.

#include "../../documents/tests/DataEntryWindowSupport.h"

#include "MainWindowFakes.h"

#include "DataEntryCommands.h"
#include "MainWindowDocument.h"
#include "ZRDListBar.h"
#include "ZRDFYNDE.h"
#include "frmDEFYN.h"

#include <QAction>
#include <QClipboard>
#include <QTest>

using VT = ViewTypeConstants;

namespace {

class FakeStockReport : public FakeCompanyView<IStockReportView>
{
public:
    bool IsDirty() override { return dirty; }
    void setIsDirty(bool value) override
    {
        record(QStringLiteral("IsDirty"), value);
        dirty = value;
    }
    void UserControl_KeyDown(qint32, qint32) override {}
    FAKE_CALL(Refresh)
    FAKE_SET(HighlightSection, qint32)
    FAKE_SET(Zoning, qint32)
    FAKE_SET(FractionPrice, bool)
    FAKE_SET(ShowCircles, bool)
    FAKE_SET(ShowHighLight, bool)
};

// One call of the window service.
struct WindowCall
{
    int tab = 0, kind = 0, showTabs = 0;
    ZRDCompanyPtr company;
};

struct CommandFixture : MainWindowFixture
{
    explicit CommandFixture(qint32 userMode) : MainWindowFixture(userMode)
    {
        commands = std::make_unique<DataEntryCommands>(*ctx, *window);
        commands->setWindowFunction([this](int tab, int kind, bool &dirty, ZRDCompanyPtr &company, int showTabs) {
            calls.push_back({tab, kind, showTabs, company});
            if (edit) {
                company = edit(company);
                dirty = true;
            }
            return 0;
        });
        window->services().refreshAlerts = [this](VT kind, const ZRDCompanyPtr &) { alerts << toInt(kind); };
        window->services().onMessageCenterPage = [this](qint32 command) { pageActions << command; };
    }

    // The window "edits" by returning this company (no change when unset).
    std::function<ZRDCompanyPtr(const ZRDCompanyPtr &)> edit;
    std::unique_ptr<DataEntryCommands> commands;
    std::vector<WindowCall> calls;
    QList<int> alerts;
    QList<int> pageActions;
};

ZRDCompanyPtr editedCopy(const ZRDCompanyPtr &company)
{
    auto copy = std::make_shared<ZRDCompany>(*company);
    copy->strName = QStringLiteral("Edited");
    return copy;
}

} // namespace

TEST(DataEntryCommands, NoCompanyOnlyPrompts)
{
    CommandFixture f(0);
    auto *center = new FakeMessageCenter;
    f.window->installMessageCenter(center);
    center->current = 1101;
    f.commands->EditViewData(1, 1, DataEntryCommands::idNext);
    EXPECT_TRUE(f.calls.empty());
    ASSERT_EQ(f.asked.size(), 1);
    EXPECT_TRUE(f.asked.first().startsWith(QStringLiteral("You do not have a company opened.")));
    EXPECT_EQ(center->current, 1101) << "the guide does not move";
}

// Experienced user on the graph: the window opens even with the setting
// "DataEntry" off; a change marks the company, goes back to the graph and
// redraws it, and the list bar shows the data-entry entry meanwhile.
TEST(DataEntryCommands, GraphChangeGoesBackToTheGraph)
{
    CommandFixture f(1);
    f.ctx->registry().setShowDataEntry(false);
    auto *graph = f.install<FakeGraph>();
    f.openCompany();
    f.ctx->ActiveView = VT::vtGraph;
    auto fromGraph = std::make_shared<ZRDCompany>();
    graph->handBack = fromGraph;
    bool markedWhileOpen = false;
    f.edit = [&](const ZRDCompanyPtr &company) {
        markedWhileOpen = f.window->listBar()->isItemMarked(2, 1);
        return editedCopy(company);
    };

    f.commands->EditViewData(1, 1, DataEntryCommands::idCancel);

    ASSERT_EQ(f.calls.size(), 1u);
    EXPECT_EQ(f.calls[0].kind, 1);
    EXPECT_EQ(f.calls[0].tab, 1);
    EXPECT_EQ(f.calls[0].showTabs, -1);
    EXPECT_EQ(f.calls[0].company, fromGraph) << "the graph's company is edited";
    EXPECT_TRUE(f.ctx->blnCompanyDirty);
    EXPECT_EQ(f.ctx->objCurrentCompany->strName, QStringLiteral("Edited"));
    EXPECT_EQ(graph->shown, f.ctx->objCurrentCompany);
    EXPECT_EQ(graph->count(QStringLiteral("Draw")), 1);
    EXPECT_EQ(f.alerts, QList<int>{3});
    EXPECT_TRUE(markedWhileOpen);
    EXPECT_TRUE(f.window->listBar()->isItemMarked(2, 3)) << "the graph's entry afterwards";
}

// OK without a change: the view keeps its state, but its copy is now the
// current company.
TEST(DataEntryCommands, NoChangeLeavesTheViewAlone)
{
    CommandFixture f(1);
    auto *graph = f.install<FakeGraph>();
    f.openCompany();
    f.ctx->ActiveView = VT::vtGraph;
    auto fromGraph = std::make_shared<ZRDCompany>();
    graph->handBack = fromGraph;

    f.commands->EditViewData(1, 1, DataEntryCommands::idCancel);

    EXPECT_EQ(f.ctx->objCurrentCompany, fromGraph);
    EXPECT_FALSE(f.ctx->blnCompanyDirty);
    EXPECT_EQ(graph->count(QStringLiteral("setObjCompany")), 0);
    EXPECT_EQ(graph->count(QStringLiteral("Draw")), 0);
}

// A view without a data-entry road of its own (the start page): the full
// window opens on the current company and a change goes to the stock
// report.
TEST(DataEntryCommands, OtherViewHandsTheChangeToTheReport)
{
    CommandFixture f(1);
    auto *report = f.install<FakeStockReport>();
    f.openCompany();
    f.ctx->ActiveView = VT::vtMainPage;
    f.edit = editedCopy;

    f.commands->EditViewData(1, 1, DataEntryCommands::idCancel);

    ASSERT_EQ(f.calls.size(), 1u);
    EXPECT_EQ(f.calls[0].showTabs, -1);
    EXPECT_TRUE(f.ctx->blnCompanyDirty);
    EXPECT_EQ(report->shown, f.ctx->objCurrentCompany);
    EXPECT_EQ(report->count(QStringLiteral("Refresh")), 1);
}

// The page counts each view asks for, from the menu and from the guide.
TEST(DataEntryCommands, PagesOfTheWindowFollowTheView)
{
    CommandFixture f(1);
    f.install<FakeGraph>();
    f.install<FakeAnalysis>();
    f.install<FakeDOLMA>();
    f.openCompany();
    struct Case
    {
        VT view;
        bool fromGuide;
        int kind, tab, showTabs;
    };
    const Case cases[] = {
        {VT::vtGraph, false, 3, 3, -1},
        {VT::vtGraph, true, 3, 2, 5},
        {VT::vtAnalysis, true, 4, 1, 4},
        {VT::vtDOLMA, false, 25, 1, 1},
        {VT::vtDOLMA, true, 26, 1, 1},
    };
    for (const Case &c : cases) {
        f.calls.clear();
        f.ctx->ActiveView = c.view;
        if (c.fromGuide)
            f.commands->EditViewDataFromMessageCenter(c.kind, c.tab);
        else
            f.commands->EditViewData(c.kind, c.tab, DataEntryCommands::idCancel);
        ASSERT_EQ(f.calls.size(), 1u) << toInt(c.view);
        EXPECT_EQ(f.calls[0].kind, c.kind);
        EXPECT_EQ(f.calls[0].tab, c.tab);
        EXPECT_EQ(f.calls[0].showTabs, c.showTabs) << toInt(c.view) << (c.fromGuide ? " guide" : " menu");
    }
}

// The analysis gets its book-value and tax-rate modes again after the
// menu's edit, not after the guide's.
TEST(DataEntryCommands, AnalysisModesArePushedOnlyFromTheMenu)
{
    CommandFixture f(1);
    auto *analysis = f.install<FakeAnalysis>();
    f.openCompany();
    f.ctx->ActiveView = VT::vtAnalysis;
    f.edit = editedCopy;

    f.commands->EditViewDataFromMessageCenter(4, 1);
    EXPECT_EQ(analysis->count(QStringLiteral("UseBookValue")), 0);
    EXPECT_EQ(analysis->count(QStringLiteral("Draw")), 1);
    EXPECT_EQ(f.alerts, QList<int>{4});

    f.commands->EditViewData(1, 1, DataEntryCommands::idCancel);
    EXPECT_EQ(analysis->count(QStringLiteral("UseBookValue")), 1);
    EXPECT_EQ(analysis->count(QStringLiteral("UseTaxRate")), 1);
    EXPECT_EQ(analysis->count(QStringLiteral("Draw")), 2);
}

// The beginner's guide: with the setting "DataEntry" off no window opens,
// but the message center gets the company and the guide moves on.
TEST(DataEntryCommands, BeginnerGuideMovesOnWithoutAWindow)
{
    CommandFixture f(0);
    f.ctx->registry().setShowDataEntry(false);
    auto *center = new FakeMessageCenter;
    f.window->installMessageCenter(center);
    f.install<FakeGraph>();
    const ZRDCompanyPtr company = f.openCompany();
    f.ctx->ActiveView = VT::vtGraph;
    center->current = 1103;

    f.commands->EditViewData(3, 2, DataEntryCommands::idNext);

    EXPECT_TRUE(f.calls.empty());
    EXPECT_EQ(center->data, company);
    EXPECT_EQ(center->current, 1104);
    EXPECT_EQ(f.pageActions, QList<int>{DataEntryCommands::idNext});
}

// Previous: a guide that cannot step back runs no page action; stepping
// back onto page 1118 puts the graph in front of the analysis without
// making it the current view.
TEST(DataEntryCommands, BeginnerGuideStepsBack)
{
    struct FirstPageCenter : FakeMessageCenter
    {
        void MovePrevious() override
        {
            if (current > 1001)
                FakeMessageCenter::MovePrevious();
        }
    };
    CommandFixture f(0);
    auto *center = new FirstPageCenter;
    f.window->installMessageCenter(center);
    auto *graph = f.install<FakeGraph>();
    auto *analysis = f.install<FakeAnalysis>();
    f.openCompany();
    f.ctx->ActiveView = VT::vtAnalysis;
    analysis->setVisible(true);

    center->current = 1001;
    f.commands->EditViewData(4, 1, DataEntryCommands::idPrevious);
    EXPECT_TRUE(f.pageActions.isEmpty());
    EXPECT_TRUE(analysis->isVisibleTo(f.window.get()));

    center->current = 1119;
    f.commands->EditViewData(4, 1, DataEntryCommands::idPrevious);
    EXPECT_EQ(f.pageActions, QList<int>{DataEntryCommands::idPrevious});
    EXPECT_EQ(center->current, 1118);
    EXPECT_FALSE(analysis->isVisibleTo(f.window.get()));
    EXPECT_TRUE(graph->isVisibleTo(f.window.get()));
    EXPECT_EQ(f.ctx->ActiveView, VT::vtAnalysis);
}

TEST(DataEntryCommands, GuidePagesPickWindowAndPage)
{
    struct Case
    {
        int page, kind, tab;
    };
    const Case cases[] = {
        {1001, 2, 1}, {1016, 2, 4}, {1103, 3, 2}, {1118, 3, 5}, {1140, 4, 3},
        {1705, 23, 1}, {1801, 24, 2}, {1810, 24, 1}, {2119, 26, 1},
    };
    for (const Case &c : cases) {
        int kind = 0, tab = 0;
        ASSERT_TRUE(DataEntryCommands::dataEntryForGuidePage(c.page, kind, tab)) << c.page;
        EXPECT_EQ(kind, c.kind) << c.page;
        EXPECT_EQ(tab, c.tab) << c.page;
    }
    for (const int page : {1000, 1017, 1706, 1141, 2120}) {
        int kind = 0, tab = 0;
        EXPECT_FALSE(DataEntryCommands::dataEntryForGuidePage(page, kind, tab)) << page;
    }
}

// The whole road on the main window: View > Data Entry and the list bar's
// "Data Entry" item open the real window on the current company; OK hands
// the edit back and marks the company changed.
TEST(DataEntryCommands, MenuAndListBarOpenTheWindow)
{
    MainWindowFixture f(1);
    f.ctx->registry().setScreenSizeProvider([] { return testScreenTwips(); });
    auto *graph = f.install<FakeGraph>();
    f.openCompany(QStringLiteral("Acme Tools"));
    f.ctx->ActiveView = VT::vtGraph;
    MainWindowDocument attached(*f.ctx, *f.window, nullptr);
    f.window->ApplyUserLevelLayout();
    f.window->UpdateMenus();

    QAction *item = f.window->menuItem(QStringLiteral("mnuViewDataEntry"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(f.window->listBar()->isItemEnabled(2, 1));

    whenDataEntryShows([](frmDataEntry &window) {
        typeOver(window, QStringLiteral("Acme Tools"), QStringLiteral("Zenith Works"));
        clickButton(window, QStringLiteral("OK"));
    });
    item->trigger();
    EXPECT_TRUE(f.ctx->blnCompanyDirty);
    EXPECT_EQ(f.ctx->objCurrentCompany->strName, QStringLiteral("Zenith Works"));
    EXPECT_EQ(graph->shown, f.ctx->objCurrentCompany);

    // The list bar's item: Cancel changes nothing.
    f.ctx->blnCompanyDirty = false;
    graph->handBack = nullptr;
    const ZRDCompanyPtr before = f.ctx->objCurrentCompany;
    whenDataEntryShows([](frmDataEntry &window) { window.reject(); });
    f.window->listBar()->clickItem(2, 1);
    EXPECT_FALSE(f.ctx->blnCompanyDirty);
    EXPECT_EQ(f.ctx->objCurrentCompany, before);
}

// File > New for an experienced user opens the full window on the new
// company once the view shows it.
TEST(DataEntryCommands, NewCompanyOpensTheWindow)
{
    MainWindowFixture f(1);
    f.ctx->registry().setScreenSizeProvider([] { return testScreenTwips(); });
    f.install<FakeGraph>();
    MainWindowDocument attached(*f.ctx, *f.window, nullptr);
    f.window->ApplyUserLevelLayout();

    bool opened = false;
    whenDataEntryShows([&](frmDataEntry &window) {
        opened = true;
        window.reject();
    });
    f.window->DoCommand(QStringLiteral("New"), false, VT::vtGraph);
    EXPECT_TRUE(opened);
    ASSERT_TRUE(f.ctx->objCurrentCompany);
    EXPECT_EQ(f.ctx->ActiveView, VT::vtGraph);
    EXPECT_TRUE(f.ctx->blnCompanyDirty) << "a new company counts as changed";
}

// The list bar's "FYN Data" item opens the guide's window on its price page
// with both pages; OK hands the typed price back and marks the company
// changed.
TEST(DataEntryCommands, ListBarGuideItemOpensTheGuideWindow)
{
    MainWindowFixture f(1);
    f.ctx->registry().setScreenSizeProvider([] { return testScreenTwips(); });
    auto *graph = f.install<FakeGraph>();
    f.openCompany(QStringLiteral("Acme Tools"));
    f.ctx->objCurrentCompany->datLatestMData = QDateTime(QDate(2008, 12, 31), QTime(0, 0));
    f.ctx->ActiveView = VT::vtGraph;
    MainWindowDocument attached(*f.ctx, *f.window, nullptr);
    f.window->ApplyUserLevelLayout();
    f.window->UpdateMenus();
    EXPECT_TRUE(f.window->listBar()->isItemEnabled(3, 1));

    int tab = 0, pages = 0;
    whenWindowShows<frmDEFYN>([&](frmDEFYN &window) {
        tab = window.control()->CurrentTab();
        pages = window.control()->ShowTabs();
        QLineEdit *box = window.control()->priceBox(0); // December 2008
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        typeText(box, QStringLiteral("42"));
        QPushButton *ok = window.control()->okButton();
        ok->setFocus(Qt::MouseFocusReason);
        ok->click();
    });
    f.window->listBar()->clickItem(3, 1);
    EXPECT_EQ(tab, 2);
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(f.ctx->blnCompanyDirty);
    EXPECT_DOUBLE_EQ(f.ctx->objCurrentCompany->vntMPrice[0], 42);
    EXPECT_EQ(graph->shown, f.ctx->objCurrentCompany);
}

// A two-line text pasted into the Symbol box of the window the list bar
// opens keeps its first line, within the box's 20 characters, and OK writes
// that one line; the text pasted keeps its letters' case.
TEST(DataEntryCommands, APastedTwoLineSymbolKeepsItsFirstLine)
{
    MainWindowFixture f(1);
    f.ctx->registry().setScreenSizeProvider([] { return testScreenTwips(); });
    f.install<FakeGraph>();
    f.openCompany(QStringLiteral("Acme Tools"))->strSymbol = QStringLiteral("ACM");
    f.ctx->ActiveView = VT::vtGraph;
    MainWindowDocument attached(*f.ctx, *f.window, nullptr);
    f.window->ApplyUserLevelLayout();
    f.window->UpdateMenus();

    QStringList shown;
    whenDataEntryShows([&](frmDataEntry &window) {
        QLineEdit *symbol = fieldShowing(window, QStringLiteral("ACM"));
        ASSERT_NE(symbol, nullptr);
        window.activateWindow();
        symbol->setFocus(Qt::OtherFocusReason);
        for (const QString &pasted : {QStringLiteral("Acme Tools Inc.\r\nNYSE"),
                                      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ\nsecond line"),
                                      QStringLiteral("Zen\nWorks")}) {
            QApplication::clipboard()->setText(pasted);
            symbol->selectAll();
            QTest::keyClick(symbol, Qt::Key_V, Qt::ControlModifier);
            shown << symbol->text();
        }
        clickButton(window, QStringLiteral("OK"));
    });
    f.window->listBar()->clickItem(2, 1);
    EXPECT_EQ(shown, QStringList({QStringLiteral("Acme Tools Inc."), QStringLiteral("ABCDEFGHIJKLMNOPQRST"),
                                  QStringLiteral("Zen")}));
    EXPECT_EQ(f.ctx->objCurrentCompany->strSymbol, QStringLiteral("Zen"));
    EXPECT_TRUE(f.ctx->blnCompanyDirty);
}
