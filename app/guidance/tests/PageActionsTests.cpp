// The beginner's guide against recording views and the message center's
// own pages: what each page step marks, opens and switches on, the steps
// back past a data-entry window, the gestures, the start of a form's guide,
// the trend words, and the alert circles of the views.

#include "GuidanceFakes.h"
#include "Localizer.h"
#include "ProgramContext.h"
#include "ZRDRegistry.h"
#include "mdlAssistant.h"
#include "mdlMsgCenter.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using VT = ViewTypeConstants;

namespace {

// Settings file, program folder and data folder are all placed inside the temporary directory, so
// a setting a test writes, such as the pop-up switch in Guide, stays in that directory. Only paths
// are stored, so the directory must outlive the context built from them.
ProgramContext::Options optionsIn(const QTemporaryDir &dir)
{
    ZRDRegistryLocation where;
    where.settingsFile = dir.path() + QStringLiteral("/settings.ini");
    where.programFolder = dir.path();
    where.dataFolder = dir.path();
    ProgramContext::Options o;
    o.registryLocation = where;
    return o;
}

// One data-entry window the guide opened: view kind, tab, command, page.
struct Window
{
    qint32 kind, tab, command, page;
    // Compares all four fields, which lets the tests check one window or a whole list of them,
    // order included.
    bool operator==(const Window &) const = default;
};

// Runs the mdlAssistant and mdlMsgCenter classes against a fake host whose views record their
// calls. The constructor ties the loop together: the guide asks the host's services for windows
// and introductions, and those lambdas note the request and may step the guide on. A test then
// drives it through step, ShowStartPage or SetTrendChoice and reads the recorders.
struct Guide : AppFirst
{
    explicit Guide(bool autoPopUp = false) : context(optionsIn(dir))
    {
        // Written before the assistant is constructed with this registry, so the setting is
        // already in place when InitAssistant and LoadPelbo run.
        context.registry().setPelboAutoPopUp(autoPopUp);
        context.objLocalizer = std::make_shared<Localizer>();
        context.objCurrentCompany = std::make_shared<ZRDCompany>();
        // Host and context hold the same company object, so what the guide writes to it can be
        // read back through the context.
        host.company = context.objCurrentCompany;
        host.center = &center;
        // A Qt parent deletes its children, yet center is a plain member. It is declared after
        // host and so destroyed first, which takes it off the window's child list in time.
        center.setParent(&host.window);
        // Five kinds get a recording view. The stock report and the main page, which
        // EachFormStartsItsGuide also starts, are not added here.
        for (auto [kind, view] : std::initializer_list<std::pair<VT, IHostedView *>>{
                 {VT::vtCheckList, &checkList}, {VT::vtGraph, &graph}, {VT::vtAnalysis, &analysis},
                 {VT::vtDOLMA, &worksheetA}, {VT::vtFYNGraph, &fynGraph}})
            host.add(kind, view);
        auto fake = std::make_unique<FakeCharacter>();
        // Taken before the unique_ptr is moved into the assistant, which owns the character from
        // then on. The raw pointer is good only while the assistant lives.
        character = fake.get();
        assistant = std::make_unique<mdlAssistant>(host, context.objLocalizer, context.objRegistry(), std::move(fake));
        // An empty function stands in for the information box, so its text is dropped and no test
        // has to answer it.
        assistant->setInformationBox([](const QString &) {});
        assistant->InitAssistant();
        assistant->LoadPelbo();
        guide = std::make_unique<mdlMsgCenter>(host, context, assistant.get());
        center.setObjCompanyData(context.objCurrentCompany);

        ICommandHost::Services &s = host.services();
        // The lambdas capture the fixture and look up guide when called, so they need the guide to
        // exist by then but not to stay the same object.
        s.showStartPage = [this](VT kind, qint32 mode, const ZRDCompanyPtr &c) { guide->ShowStartPage(kind, mode, c); };
        s.showFormIntroduction = [this](VT kind) {
            introductions << toInt(kind);
            return introductionBegun;
        };
        // The data-entry window as the program's opens it for a beginner:
        // when it closes the guide steps on and follows the new page.
        s.editViewData = [this](qint32 kind, qint32 tab, qint32 command) {
            // The page is noted before any step, so a record names the page the window opened on,
            // not the one it led to.
            windows.push_back({kind, tab, command, center.CurrentPage()});
            if (!windowMoves)
                return;
            // Telling the guide of the new page can open another window and so enter this lambda
            // again. The record is pushed first, which keeps the list in the order of opening.
            if (command == mdlMsgCenter::idNext) {
                center.MoveNext();
                guide->OnMessageCenterPage(mdlMsgCenter::idNext);
            } else if (command == mdlMsgCenter::idPrevious) {
                // A MovePrevious that finds no earlier page leaves the number as it was. The guide
                // is then not told, or it would run the same page's action a second time.
                const qint32 before = center.CurrentPage();
                center.MovePrevious();
                if (center.CurrentPage() != before)
                    guide->OnMessageCenterPage(mdlMsgCenter::idPrevious);
            }
        };
        host.window.show();
    }

    // A Next or Previous of the message center, as the main window runs it.
    void step(qint32 from, qint32 command)
    {
        // The guide is told only after the move, so a test checks the action of the page landed
        // on. The page named by from is just the starting point and gets no OnMessageCenterPage
        // call here.
        center.setCurrentPage(from);
        command == mdlMsgCenter::idNext ? center.MoveNext() : center.MovePrevious();
        guide->OnMessageCenterPage(command);
    }

    // The order of the members matters. The directory must exist before context is initialized
    // from it, and destruction runs backwards: the guide goes before the assistant it points to,
    // and both go before the host, context and views.
    QTemporaryDir dir;
    ProgramContext context;
    FakeHost host;
    ModelMessageCenter center;
    RecordingCheckList checkList;
    RecordingGraph graph;
    RecordingAnalysis analysis;
    RecordingWorksheetA worksheetA;
    RecordingFYNGraph fynGraph;
    FakeCharacter *character = nullptr;
    std::unique_ptr<mdlAssistant> assistant;
    std::unique_ptr<mdlMsgCenter> guide;
    std::vector<Window> windows;
    QVector<qint32> introductions;
    bool introductionBegun = true; // false: the user leaves it with Escape
    // When false, a window is still recorded but closes without stepping, so the center stays on
    // the page that opened it.
    bool windowMoves = true;
};

QString lastOf(const Recorder &r, const QString &prefix)
{
    // The prefix is used as a regular expression anchored at the start, so special characters in
    // it would count as pattern signs. With no match the result is a null string, which fails a
    // comparison with the expected call instead of reading the end of an empty list.
    const QStringList found = r.calls.filter(QRegularExpression(QStringLiteral("^") + prefix));
    return found.isEmpty() ? QString() : found.last();
}

} // namespace

TEST(PageActions, NextThroughACheckListWindow)
{
    Guide g;
    g.step(1002, mdlMsgCenter::idNext);
    // The mark moves to section 1, the window opens at tab 2, and when it
    // closes the guide shows 1004 with the mark still on section 1.
    ASSERT_EQ(g.windows.size(), 1u);
    // Check list kind 2, tab 2, opened by Next on page 1003. The window's own step then accounts
    // for the move from 1003 to 1004.
    EXPECT_EQ(g.windows[0], (Window{2, 2, mdlMsgCenter::idNext, 1003}));
    EXPECT_EQ(g.center.CurrentPage(), 1004);
    EXPECT_EQ(lastOf(g.checkList, QStringLiteral("MarkSection")), QStringLiteral("MarkSection=1"));
}

TEST(PageActions, PreviousStepsPastTheWindowsPage)
{
    Guide g;
    // Going forward, 1003 is the page that opens a window. Going back from 1004 must pass over it
    // to 1002 without opening that window again.
    g.step(1004, mdlMsgCenter::idPrevious);
    EXPECT_TRUE(g.windows.empty());
    EXPECT_EQ(g.center.CurrentPage(), 1002);
    EXPECT_TRUE(g.checkList.called(QStringLiteral("MarkSection=0")));
}

// Back past a data-entry page, the page now shown highlights its own part
// of the form, not the columns the window's page highlighted.
TEST(PageActions, PreviousPastTheWindowsPageFramesThePageShown)
{
    Guide g;
    struct Case {
        qint32 from, shown, highlight;
    } const cases[] = {{2104, 2102, 0}, {2107, 2105, 2}, {2110, 2108, 4}};
    // One guide serves all the cases and its recorder keeps growing, so only the last highlight
    // belongs to the current step.
    for (const Case &c : cases) {
        g.step(c.from, mdlMsgCenter::idPrevious);
        EXPECT_EQ(g.center.CurrentPage(), c.shown) << c.from;
        EXPECT_EQ(lastOf(g.worksheetA, QStringLiteral("HighlightSection")),
                  QStringLiteral("HighlightSection=%1").arg(c.highlight))
            << c.from;
    }
    EXPECT_TRUE(g.windows.empty());
}

TEST(PageActions, PreviousFromTheAnalysisBackOntoTheGraph)
{
    Guide g;
    g.analysis.show();
    // Back from 1120 the guide passes over 1119, whose window the forward step opens, and lands on
    // 1118. That page belongs to the graph, so the host has to change views as well.
    g.step(1120, mdlMsgCenter::idPrevious);
    EXPECT_TRUE(g.analysis.called(QStringLiteral("MarkSection=0")));
    EXPECT_TRUE(g.windows.empty());
    EXPECT_EQ(g.center.CurrentPage(), 1118);
    EXPECT_TRUE(g.host.called(QStringLiteral("ShowView 3 0")));
    EXPECT_TRUE(g.graph.called(QStringLiteral("RecentQFigures=true")));
}

TEST(PageActions, GraphStepsAndGestures)
{
    for (bool autoPopUp : {true, false}) {
        Guide g(autoPopUp);
        g.graph.show();
        // The graph gets a company of its own, separate from the context's. The projection line is
        // checked on this one, so the guide has to change the company the view shows.
        g.graph.company = std::make_shared<ZRDCompany>();
        g.step(1105, mdlMsgCenter::idNext);
        ASSERT_EQ(g.center.CurrentPage(), 1106);
        EXPECT_TRUE(g.graph.company->vntOption->blnRevProjLine) << autoPopUp;
        EXPECT_TRUE(g.graph.called(QStringLiteral("Draw"))) << autoPopUp;
        // The line and the redraw come with either setting. Only the pointing gesture and its
        // text, string 660, depend on the pop-up switch.
        if (autoPopUp) {
            EXPECT_TRUE(g.graph.called(QStringLiteral("ProjLineLoc=3")));
            EXPECT_EQ(g.assistant->pendingText(), g.context.objLocalizer->LoadString(660));
        } else {
            EXPECT_FALSE(g.graph.called(QStringLiteral("ProjLineLoc=3")));
            EXPECT_TRUE(g.assistant->pendingText().isEmpty());
            EXPECT_FALSE(g.character->isVisible());
        }
    }
    // Back onto 1106: the line stays on and nothing points at it.
    Guide back(true);
    back.graph.company = std::make_shared<ZRDCompany>();
    back.step(1107, mdlMsgCenter::idPrevious);
    EXPECT_EQ(back.center.CurrentPage(), 1106);
    EXPECT_TRUE(back.graph.company->vntOption->blnRevProjLine);
    // Pop-ups are on for this guide, so it is the backward direction, not the setting, that keeps
    // the gesture away.
    EXPECT_FALSE(back.graph.called(QStringLiteral("ProjLineLoc=3")));
}

TEST(PageActions, PlotsOfTheGuideGraphOnlyGrow)
{
    Guide g;
    // The plots are bits of one number. Starting from 8, the price line adds 1 and gives 9, so the
    // plot already shown is kept.
    g.fynGraph.displayPlot = 8;
    g.step(1802, mdlMsgCenter::idNext);   // 1803: the price line
    EXPECT_EQ(g.fynGraph.displayPlot, 8 | 1);
    // Page 1803 is reached twice more, once from each side. The value stays 9, which a toggle or
    // an addition would not give.
    g.step(1804, mdlMsgCenter::idPrevious); // 1803 again
    g.step(1802, mdlMsgCenter::idNext);
    EXPECT_EQ(g.fynGraph.displayPlot, 8 | 1);
    EXPECT_EQ(lastOf(g.fynGraph, QStringLiteral("HighlightSection")), QStringLiteral("HighlightSection=2"));
}

TEST(PageActions, WorksheetAEndGoesToTheWorksheet)
{
    Guide g;
    g.worksheetA.show();
    g.step(2118, mdlMsgCenter::idNext);
    EXPECT_TRUE(g.worksheetA.called(QStringLiteral("ShowSectionOutline=false")));
    EXPECT_TRUE(g.worksheetA.called(QStringLiteral("Draw")));
    // Runs the pending events first, since a key press delivered through the event queue would not
    // be recorded before that.
    QCoreApplication::processEvents();
    EXPECT_TRUE(g.worksheetA.called(QStringLiteral("key End")));
    // Earlier pages outline a highlight of section 1.
    g.step(2111, mdlMsgCenter::idNext);
    EXPECT_EQ(lastOf(g.worksheetA, QStringLiteral("HighlightSection")), QStringLiteral("HighlightSection=7"));
    EXPECT_EQ(lastOf(g.worksheetA, QStringLiteral("GotoSection")), QStringLiteral("GotoSection=1"));
}

TEST(PageActions, TrendWordsOnTheirPagesOnly)
{
    Guide g;
    // Choice 111 on page 1121 has to reach two places: the analysis view and the company's own
    // record.
    g.guide->SetTrendChoice(1121, 111);
    EXPECT_TRUE(g.analysis.called(QStringLiteral("StrTrendPTI=UP")));
    EXPECT_EQ(g.context.objCurrentCompany->vntJAnalysis->strTrendPTI, QStringLiteral("UP"));
    g.guide->SetTrendChoice(1124, 114);
    EXPECT_EQ(g.context.objCurrentCompany->vntJAnalysis->strTrendROE, QStringLiteral("VARYING"));
    // Cleared so that the next check can compare the complete list of calls.
    g.analysis.calls.clear();
    // Choice 112 on page 1122 stores no word. The view is only redrawn, and the UP chosen earlier
    // stays.
    g.guide->SetTrendChoice(1122, 112);
    EXPECT_EQ(g.analysis.calls, QStringList({QStringLiteral("Draw"), QStringLiteral("DrawCircle")}));
    EXPECT_EQ(g.context.objCurrentCompany->vntJAnalysis->strTrendPTI, QStringLiteral("UP"));
}

TEST(PageActions, EachFormStartsItsGuide)
{
    struct Case
    {
        VT kind;
        qint32 page;          // shown once the start is done
        std::vector<Window> windows;
        QVector<qint32> introductions;
    };
    // In the check list row, the start opens tab 1 on page 1001 and the window's step leads to
    // 1002. Rows without windows reach their page directly.
    const Case cases[] = {
        {VT::vtCheckList, 1002, {{2, 1, mdlMsgCenter::idNext, 1001}}, {2}},
        {VT::vtGraph, 1102, {{3, 1, mdlMsgCenter::idNext, 1101}}, {3}},
        {VT::vtStockReport, 1302, {}, {5}},
        {VT::vtMainPage, 910, {}, {}},
        {VT::vtDOLMA, 2102, {}, {26}},
        {VT::vtFYNGraph, 1803, {{24, 2, mdlMsgCenter::idNext, 1802}}, {24}},
    };
    for (const Case &k : cases) {
        // A fresh guide for each case, because windows and introductions add up over a fixture's
        // life.
        Guide g;
        g.guide->ShowStartPage(k.kind, 0, g.context.objCurrentCompany);
        EXPECT_EQ(g.center.CurrentPage(), k.page) << toInt(k.kind);
        EXPECT_EQ(g.windows, k.windows) << toInt(k.kind);
        EXPECT_EQ(g.introductions, k.introductions) << toInt(k.kind);
    }
    // Escape on the introduction leaves the form on its first page, its
    // data-entry window not opened.
    for (const Case &k : cases) {
        Guide g;
        g.introductionBegun = false;
        g.guide->ShowStartPage(k.kind, 0, g.context.objCurrentCompany);
        // The introduction is still asked for; it is its false answer that stops the start before
        // a window opens.
        EXPECT_EQ(g.introductions, k.introductions) << toInt(k.kind);
        EXPECT_TRUE(g.windows.empty()) << toInt(k.kind);
    }
    // Without a company the start page is 900; an experienced user gets no
    // guide at all.
    Guide none;
    none.guide->ShowStartPage(VT::vtMainPage, 0, nullptr);
    EXPECT_EQ(none.center.CurrentPage(), 900);
    Guide experienced;
    // Page 1016 is a marker: finding it unchanged shows that mode 1 made no move, where mode 0
    // would have started the guide.
    experienced.center.setCurrentPage(1016);
    experienced.guide->ShowStartPage(VT::vtCheckList, 1, experienced.context.objCurrentCompany);
    EXPECT_EQ(experienced.center.CurrentPage(), 1016);
    EXPECT_TRUE(experienced.windows.empty());
}

TEST(PageActions, TheAnalysisPageOpensItsWindowOnce)
{
    Guide g;
    // A window that does not step on (no change made it move): the page
    // stays on 1119 after the analysis's own start.
    g.windowMoves = false;
    g.step(1118, mdlMsgCenter::idNext);
    EXPECT_TRUE(g.host.called(QStringLiteral("ShowView 4 1")));
    EXPECT_EQ(g.center.CurrentPage(), 1119);
    // With the center held on 1119, a second opening for the same page would appear here as a
    // second record.
    ASSERT_EQ(g.windows.size(), 1u);
    EXPECT_EQ(g.windows[0], (Window{4, 1, mdlMsgCenter::idNext, 1119}));
}

TEST(AlertCircles, RulesRingTheGraphsItems)
{
    Guide g;
    auto company = std::make_shared<ZRDCompany>();
    g.graph.props[QStringLiteral("sngEPSProjGr")] = 0.25f;
    g.graph.props[QStringLiteral("sngRevProjGr")] = 0.1f;
    // The second round starts from a cleared list and expects the full set again, so a refresh
    // must repeat every ring and not only the changed ones.
    for (int round = 0; round < 2; ++round) {
        g.graph.calls.clear();
        g.assistant->RefreshAlerts(VT::vtGraph, company);
        EXPECT_TRUE(g.graph.called(QStringLiteral("CircleOn 2 255 2"))) << round;
        EXPECT_TRUE(g.graph.called(QStringLiteral("CircleOff 1"))) << round;
        // Nine calls switch rings on or off. The filter also matches the closing DrawCircle, hence
        // the one more.
        EXPECT_EQ(g.graph.calls.filter(QStringLiteral("Circle")).size(), 9 + 1) << round;
        EXPECT_EQ(g.graph.calls.last(), QStringLiteral("DrawCircle"));
    }
    // Without a company every ring goes off.
    g.graph.calls.clear();
    g.assistant->RefreshAlerts(VT::vtGraph, nullptr);
    EXPECT_EQ(g.graph.calls.filter(QStringLiteral("CircleOff")).size(), 9);
    EXPECT_TRUE(g.graph.calls.filter(QStringLiteral("CircleOn")).isEmpty());
}

TEST(AlertCircles, CheckListItemsAndTheSheetsOwnChecks)
{
    Guide g;
    auto company = std::make_shared<ZRDCompany>();
    // The negative first value is the only one out of line, and it rings two items, 13 and 44.
    company->vntYEPS = {-1, 1, 1, 1, 1, 1, 1};
    g.assistant->RefreshAlerts(VT::vtCheckList, company);
    EXPECT_TRUE(g.checkList.called(QStringLiteral("CircleOn 13 255")));
    EXPECT_TRUE(g.checkList.called(QStringLiteral("CircleOn 44 255")));
    EXPECT_TRUE(g.checkList.called(QStringLiteral("CircleOff 87")));
    EXPECT_FALSE(g.checkList.called(QStringLiteral("CircleOff 88")));
    // This 88 counts the recorded calls containing "Circle"; it is not an item number like the 87
    // and 88 above.
    EXPECT_EQ(g.checkList.calls.filter(QStringLiteral("Circle")).size(), 88);

    g.assistant->RefreshAlerts(VT::vtDOLMA, company);
    // Anchored at both ends, so DrawCircle and calls with arguments are left out and exactly one
    // check followed by one redraw must remain.
    EXPECT_EQ(g.worksheetA.calls.filter(QRegularExpression(QStringLiteral("^(CheckAssistantData|Draw)$"))),
              QStringList({QStringLiteral("CheckAssistantData"), QStringLiteral("Draw")}));
}
