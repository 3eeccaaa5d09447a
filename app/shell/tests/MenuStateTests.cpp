/*
 * These tests check which menu items and list-bar items the main window enables, shows, captions
 * and marks for a given program state. The first two need no window: they hand inputs to the rule
 * function and fold the settings it returns into one lookup per item. The others build a real
 * window over a test fixture, change the company, the view, the user level or the installed parts,
 * and read the result from the actions and the list bar. Where a test changes the context or the
 * installed views directly, it calls UpdateMenus before it looks at the menu again. The final test
 * walks the finished menus and compares their access keys.
 */
#include "DocumentTestSupport.h"
#include "MainWindowFakes.h"

#include "MainMenuModel.h"
#include "MainWindowDocument.h"
#include "ZRDListBar.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

using VT = ViewTypeConstants;

namespace {

// The last value each rule gives an item (the rules run in order).
struct MenuState
{
    // Keyed by item name. An item that no rule mentions has no entry, and value() then answers
    // false or an empty string, the same as for one set to that; contains() tells the two apart.
    QHash<QString, bool> enabled;
    QHash<QString, bool> visible;
    QHash<QString, QString> caption;
};

// Replays the settings in the order they come, so a later one overwrites an earlier one for the
// same item. The three parts are folded separately: a setting that carries only a visibility
// leaves the enabled state and caption from earlier settings in place.
MenuState stateFor(const MenuStateInputs &in, const Localizer *localizer)
{
    MenuState state;
    for (const MenuSetting &s : menuStateSettings(in, localizer)) {
        // This asks whether the setting carries a value, not whether that value is true. A setting
        // that disables an item passes the test and stores false.
        if (s.enabled)
            state.enabled[s.item] = *s.enabled;
        if (s.visible)
            state.visible[s.item] = *s.visible;
        if (s.caption)
            state.caption[s.item] = *s.caption;
    }
    return state;
}

// Enabled as soon as anything is open, be it a company, a comparison or a review report.
const QStringList documentItems = {"mnuFileClose", "mnuFilePrint", "mnuFileSave", "mnuFileSaveAs", "mnuOptionsReset"};
// These need a company; a comparison or a review report alone leaves them disabled. An item
// belongs in one of the two lists only, since the comparison case expects opposite results from
// them.
const QStringList companyItems = {"mnuFilePrintReport", "mnuOptionsShareSplit", "mnuViewVarnet",  "mnuViewKDFraph",
                                  "mnuViewKDFAnalysis", "mnuViewWenzor",        "mnuViewFYN",     "mnuViewDOLM",
                                  "mnuViewNotes",       "mnuViewPreferredProcedure"};

} // namespace

TEST(MenuState, EnableRulesFollowWhatIsOpen)
{
    const Localizer texts;
    struct Case
    {
        const char *what;
        bool company, comparison, dolmReport;
    };
    // At most one thing is open in each case, so a failure points to a single input. With only the
    // comparison open, for example, mnuFileSave must be enabled and mnuViewKDFraph disabled.
    for (const Case &c : {Case{"nothing open", false, false, false}, Case{"a comparison", false, true, false},
                          Case{"a review report", false, false, true}, Case{"a company", true, false, false}}) {
        SCOPED_TRACE(c.what);
        MenuStateInputs in;
        in.companyOpen = c.company;
        in.comparisonOpen = c.comparison;
        in.dolmReportOpen = c.dolmReport;
        in.userMode = 1;
        // Held true in all four cases, so that the results differ by what is open and by nothing
        // else, the print item included.
        in.printableViewShown = true;
        const MenuState state = stateFor(in, &texts);
        for (const QString &item : documentItems)
            EXPECT_EQ(state.enabled.value(item), c.company || c.comparison || c.dolmReport) << item.toStdString();
        for (const QString &item : companyItems)
            EXPECT_EQ(state.enabled.value(item), c.company) << item.toStdString();
    }
}

TEST(MenuState, DataEntryItemFollowsTheLevelAndTheView)
{
    const Localizer texts;
    struct Case
    {
        qint32 level;
        bool company;
        qint32 view;
        bool enabled;
        const char *caption;
    };
    // At level 0 the view decides: view 5 disables the item even with a company, while view 3 with
    // a company and view 2 without one enable it. At level 1 the company decides: view 5 with a
    // company enables it, view 3 without one does not. The caption changes with the level too.
    for (const Case &c : {Case{0, true, 5, false, "Review / Enter &Data"}, Case{0, true, 3, true, "Review / Enter &Data"},
                          Case{0, false, 2, true, "Review / Enter &Data"}, Case{1, true, 5, true, "&Data Entry"},
                          Case{1, false, 3, false, "&Data Entry"}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " view " << c.view);
        MenuStateInputs in;
        in.companyOpen = c.company;
        in.userMode = c.level;
        in.activeView = toViewKind(c.view);
        const MenuState state = stateFor(in, &texts);
        EXPECT_EQ(state.enabled.value(QStringLiteral("mnuViewDataEntry")), c.enabled);
        EXPECT_EQ(state.caption.value(QStringLiteral("mnuViewDataEntry")), QString::fromLatin1(c.caption));
        // Visibility depends on the level alone: the main page item and its separator belong to
        // level 0, the preferred procedure to level 1. The five cases mix views and companies, so
        // a dependence on either would show here.
        EXPECT_EQ(state.visible.value(QStringLiteral("mnuViewMainPage")), c.level == 0);
        EXPECT_EQ(state.visible.value(QStringLiteral("mnuSeparator9")), c.level == 0);
        EXPECT_EQ(state.visible.value(QStringLiteral("mnuViewPreferredProcedure")), c.level == 1);
    }
    // Another stored level leaves the caption alone.
    MenuStateInputs odd;
    odd.userMode = 2;
    // Asks contains() because value() would give an empty caption for a missing entry and hide the
    // difference between no caption rule and an empty caption.
    EXPECT_FALSE(stateFor(odd, &texts).caption.contains(QStringLiteral("mnuViewDataEntry")));
}

TEST(MenuState, TheMenuBarCarriesItsCaptionsAndShortcuts)
{
    MainWindowFixture f;
    struct Case
    {
        const char *item;
        const char *caption;
        QKeySequence shortcut;
    };
    // An empty QKeySequence states that the item must have no shortcut. The one for Exit is Qt's
    // standard Quit key, which differs by platform, so no fixed key is written for it. The "&&" is
    // how a caption holds a plain ampersand.
    for (const Case &c : {Case{"mnuFileSave", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S)},
                          Case{"mnuFileSaveAs", "Save &As", QKeySequence(Qt::Key_F12)},
                          Case{"mnuFileClose", "&Close", QKeySequence(Qt::CTRL | Qt::Key_L)},
                          Case{"mnuFilePrint", "&Print", QKeySequence(Qt::CTRL | Qt::Key_P)},
                          Case{"mnuFileExit", "E&xit", QKeySequence(QKeySequence::Quit)},
                          Case{"mnuShowManual", "DOLM && FYN &Manual", QKeySequence()},
                          Case{"mnuAboutMarlow", "About Tessel", QKeySequence()},
                          Case{"mnuHelpSupportWebSite", "Tessel Support Website", QKeySequence()}}) {
        QAction *a = f.window->menuItem(QString::fromLatin1(c.item));
        ASSERT_NE(a, nullptr) << c.item;
        EXPECT_EQ(a->text(), QString::fromLatin1(c.caption)) << c.item;
        EXPECT_EQ(a->shortcut(), c.shortcut) << c.item;
    }
    EXPECT_FALSE(f.window->menuItem(QStringLiteral("mnuFilePrintSetup"))->isVisible());
    EXPECT_FALSE(f.window->menuItem(QStringLiteral("mnuFileEMail"))->isVisible());
    EXPECT_FALSE(f.window->menuItem(QStringLiteral("mnuShowQuickStart"))->isVisible());
    // The tree: Halvern under View, the portfolio guide items in their submenu.
    EXPECT_TRUE(f.window->menu(QStringLiteral("mnuViewFYN"))->actions().contains(
        f.window->menuItem(QStringLiteral("mnuViewFYNGraph"))));
    // Counts the entries of the bar itself; items inside the menus do not add to it, and hidden
    // entries would.
    EXPECT_EQ(f.window->menuBar()->actions().size(), 4);
}

TEST(MenuState, CommandsOfMissingPartsStayDisabled)
{
    MainWindowFixture f;
    // With a company open, the items that need one are not held back by that rule, so what is
    // disabled below is disabled for want of a view or handler.
    f.openCompany();
    f.window->UpdateMenus();
    // Views, dialogs and services that are not part of the program.
    for (const char *item : {"mnuViewKDFraph", "mnuViewVarnet", "mnuViewFYN", "mnuViewDOLM", "mnuViewMainPage",
                             "mnuViewDataEntry", "mnuViewPreferredProcedure", "mnuViewHalvern", "mnuOptionsReset",
                             "mnuOptionsShareSplit", "mnuOptionsPreferences", "mnuOptionsBackup", "mnuHelpContents",
                             "mnuHelpGetUpdates", "mnuAboutMarlow", "mnuFileNewComparison"})
        EXPECT_FALSE(f.window->menuItem(QString::fromLatin1(item))->isEnabled()) << item;
    // The price update plugs itself into the window.
    EXPECT_TRUE(f.window->menuItem(QStringLiteral("mnuFileUpdatePrice"))->isEnabled());
    // The window's own commands are there.
    for (const char *item : {"mnuFileExit", "mnuOptionsUserLevelBeginner", "mnuOptionsUserLevelAdvance",
                             "mnuShowManual", "mnuFileUpdate"})
        EXPECT_TRUE(f.window->menuItem(QString::fromLatin1(item))->isEnabled()) << item;

    // A view that is installed comes alive, and follows the company rule.
    f.install<FakeGraph>();
    // Installing the graph must enable its own item only; mnuViewVarnet, still without a view, is
    // checked next to it.
    f.window->UpdateMenus();
    EXPECT_TRUE(f.window->menuItem(QStringLiteral("mnuViewKDFraph"))->isEnabled());
    EXPECT_FALSE(f.window->menuItem(QStringLiteral("mnuViewVarnet"))->isEnabled());
    // An installed view is not enough by itself: once the company is gone, its item must be
    // disabled again.
    f.ctx->objCurrentCompany.reset();
    f.window->UpdateMenus();
    EXPECT_FALSE(f.window->menuItem(QStringLiteral("mnuViewKDFraph"))->isEnabled());

    // A command plugged in later is enabled by the same rules.
    bool reset = false;
    // No company is open at this point, so the new handler alone must not enable the item. It
    // takes both the handler and the company opened below.
    f.window->setCommandHandler(QStringLiteral("mnuOptionsReset"), [&reset] { reset = true; });
    EXPECT_FALSE(f.window->menuItem(QStringLiteral("mnuOptionsReset"))->isEnabled());
    f.openCompany();
    f.window->UpdateMenus();
    // An assertion that ends the test, since trigger() does nothing on a disabled action and the
    // check of the flag would then fail for a less obvious reason.
    ASSERT_TRUE(f.window->menuItem(QStringLiteral("mnuOptionsReset"))->isEnabled());
    f.window->menuItem(QStringLiteral("mnuOptionsReset"))->trigger();
    EXPECT_TRUE(reset);
}

// The menu state set again where nothing changed touches no item: none is
// set off and on again, and no list-bar item is drawn again.
TEST(MenuState, AnUnchangedStateChangesNoItem)
{
    MainWindowFixture f;
    f.install<FakeGraph>();
    f.openCompany();
    // Shown before the signals are connected, so the changes this makes are not counted.
    f.window->ShowView(VT::vtGraph, false);
    int changes = 0;
    // The context object of the connections. It is declared after the count and the fixture and so
    // is destroyed before both, which cuts the connections before the window is torn down and
    // before the count goes out of scope.
    QObject counter;
    for (QAction *a : f.window->findChildren<QAction *>())
        QObject::connect(a, &QAction::changed, &counter, [&changes] { ++changes; });
    // The list bar keeps its items in list widgets, whose models report a change to an item
    // through dataChanged; counting it catches needless redraws that the actions would not show.
    for (QListWidget *list : f.window->listBar()->findChildren<QListWidget *>())
        QObject::connect(list->model(), &QAbstractItemModel::dataChanged, &counter, [&changes] { ++changes; });
    f.window->UpdateMenus();
    EXPECT_EQ(changes, 0);

    // A change still reaches its items.
    f.ctx->objCurrentCompany.reset();
    f.window->UpdateMenus();
    // Shows that the counting works: without it, a zero above could also come from signals that
    // were never connected.
    EXPECT_GT(changes, 0);
    EXPECT_FALSE(f.window->menuItem(QStringLiteral("mnuViewKDFraph"))->isEnabled());
}

// Commands plugged in while a batch holds the menus update them once, when
// the last batch ends; nested batches wait for the outermost.
TEST(MenuState, ABatchUpdatesTheMenusOnceAtItsEnd)
{
    MainWindowFixture f;
    // Both items watched here need a company, so opening one first leaves the missing handlers as
    // the only reason they are disabled.
    f.openCompany();
    f.window->UpdateMenus();
    QAction *reset = f.window->menuItem(QStringLiteral("mnuOptionsReset"));
    QAction *split = f.window->menuItem(QStringLiteral("mnuOptionsShareSplit"));
    int changes = 0;
    QObject counter;
    for (QAction *a : {reset, split})
        QObject::connect(a, &QAction::changed, &counter, [&changes] { ++changes; });
    {
        // The batch lasts as long as this object, so it needs a name: an unnamed temporary would
        // end the batch on the same line. The braces around it decide when the menus are released.
        const frmMarlow::MenuUpdateBatch outer(*f.window);
        {
            const frmMarlow::MenuUpdateBatch inner(*f.window);
            f.window->setCommandHandler(QStringLiteral("mnuOptionsReset"), [] {});
        }
        // The inner batch has ended by now but the outer one still holds the menus. Neither the
        // handler set inside the inner batch nor this one may show yet, so the count must still be
        // zero.
        f.window->setCommandHandler(QStringLiteral("mnuOptionsShareSplit"), [] {});
        EXPECT_FALSE(reset->isEnabled());
        EXPECT_FALSE(split->isEnabled());
        EXPECT_EQ(changes, 0);
    }
    EXPECT_TRUE(reset->isEnabled());
    EXPECT_TRUE(split->isEnabled());
}

TEST(MenuState, ABeginnersDataEntryItemFollowsTheViewShown)
{
    MainWindowFixture f(0);
    f.install<FakeDOLMA>();
    f.openCompany();
    // Without a handler the item would stay disabled whatever the view. With one in place, only
    // the view rule for level 0 is left to decide.
    f.window->setCommandHandler(QStringLiteral("mnuViewDataEntry"), [] {});
    QAction *dataEntry = f.window->menuItem(QStringLiteral("mnuViewDataEntry"));
    f.window->ShowView(VT::vtDOLMA, false);
    EXPECT_TRUE(dataEntry->isEnabled());
    for (VT kind : {VT::vtStockReport, VT::vtComparison}) {
        // There is no UpdateMenus call here on purpose of the check: ShowView has to bring the
        // menu up to date itself.
        f.window->ShowView(kind, false);
        EXPECT_FALSE(dataEntry->isEnabled());
    }
    EXPECT_EQ(dataEntry->text(), QStringLiteral("Review / Enter &Data"));
}

TEST(MenuState, ListBarFollowsTheShownView)
{
    MainWindowFixture f(1);
    ZRDListBar *bar = f.window->listBar();
    // Returns every marked position of a group, so comparing with a one-element list also proves
    // that no earlier mark was left behind. Positions in the list bar count from 1.
    auto marked = [bar](int group) {
        QList<int> positions;
        for (int i = 1; i <= bar->itemCount(group); ++i)
            if (bar->isItemMarked(group, i))
                positions << i;
        return positions;
    };

    f.window->UpdateListBar(VT::vtFYNReport);
    EXPECT_EQ(bar->currentGroup(), 3);
    EXPECT_EQ(marked(3), QList<int>{2});
    EXPECT_FALSE(bar->isHidden());

    f.window->UpdateListBar(VT::vtDOLMGraph);
    EXPECT_EQ(bar->currentGroup(), 4);
    EXPECT_EQ(marked(4), QList<int>{4});

    f.window->UpdateListBar(VT::vtGraph);
    // Kinds 7 and 0 open group 1, but the mark that the graph set on item 3 of group 2 stays.
    // Running both in a row shows that neither clears it.
    for (qint32 other : {7, 0}) {
        f.window->UpdateListBar(toViewKind(other));
        EXPECT_EQ(bar->currentGroup(), 1);
        EXPECT_EQ(marked(2), QList<int>{3});
    }
    f.window->UpdateListBar(toViewKind(34));
    EXPECT_EQ(bar->currentGroup(), 1);
    // The mark in group 2 moves from item 3 to item 1, and the list must hold the new position
    // alone.
    f.window->UpdateListBar(VT::vtDataEntry);
    EXPECT_EQ(marked(2), QList<int>{1});
    f.window->UpdateListBar(VT::vtFYNDataEntry);
    EXPECT_EQ(marked(3), QList<int>{1});
    f.window->UpdateListBar(VT::vtComparison);
    EXPECT_EQ(bar->currentGroup(), 6);
    f.window->UpdateListBar(VT::vtDOLMReport);
    EXPECT_EQ(bar->currentGroup(), 5);
}

TEST(MenuState, ViewCommandsWithoutACompanyAskForOne)
{
    MainWindowFixture f;
    f.install<FakeGraph>();
    // "graph" in any case names the same command; Cancel leaves all as it was.
    f.window->ListBarItemKeyClick(2, QStringLiteral("gRAPH"));
    // The graph is remembered as the group's view although the question was cancelled and no view
    // became active.
    EXPECT_EQ(f.ctx->StudyGroupView, VT::vtGraph);
    ASSERT_EQ(f.asked.size(), 1);
    EXPECT_EQ(f.asked.front(), QStringLiteral("You do not have a company opened.  Click OK to open a company."));
    EXPECT_EQ(f.ctx->ActiveView, vtNoView);

    f.window->DoCommand(QStringLiteral("report"), false, VT::vtMainPage);
    EXPECT_EQ(f.asked.size(), 2);

    // With a company the view is shown; a group click returns to the
    // family's remembered view.
    f.openCompany();
    f.window->ListBarItemKeyClick(2, QStringLiteral("Graph"));
    EXPECT_EQ(f.ctx->ActiveView, VT::vtGraph);
    // Leaving for the main page must not clear the remembered view, or the group click below would
    // have nothing to return to.
    f.window->ShowView(VT::vtMainPage, false);
    f.window->listBar()->clickGroup(2);
    EXPECT_EQ(f.ctx->ActiveView, VT::vtGraph);
    EXPECT_EQ(f.ctx->ListBarGroup, 2);
}

TEST(MenuState, ListBarItemsOfMissingPartsAreDisabled)
{
    MainWindowFixture f;
    ZRDListBar *bar = f.window->listBar();
    // Looks an item up by key instead of position. It answers false for an unknown key as well, so
    // the check after the graph is installed also proves that the "Graph" key exists.
    auto enabled = [bar](int group, const QString &key) {
        for (int i = 1; i <= bar->itemCount(group); ++i)
            if (bar->itemKey(group, i) == key)
                return bar->isItemEnabled(group, i);
        return false;
    };
    EXPECT_FALSE(enabled(2, QStringLiteral("Graph")));
    EXPECT_FALSE(enabled(6, QStringLiteral("NewCompare")));
    EXPECT_FALSE(enabled(7, QStringLiteral("TARN")));
    // No company is open and UpdateMenus is not called, yet the item must be enabled at once. This
    // differs from the menu item for the same view, which also needs a company.
    f.install<FakeGraph>();
    EXPECT_TRUE(enabled(2, QStringLiteral("Graph")));
    // A disabled item does not report clicks.
    int clicks = 0;
    QObject::connect(bar, &ZRDListBar::itemClick, [&clicks] { ++clicks; });
    // Item 1 of group 7 is disabled and item 3 of group 2, the graph, is now enabled, so two
    // clicks must give one report.
    bar->clickItem(7, 1);
    bar->clickItem(2, 3);
    EXPECT_EQ(clicks, 1);
}

// File > Print (Ctrl+P is its shortcut) and the list bar follow the view on
// screen whichever road showed it: a company opened into a view that is not
// part of the program, the list bar's items and groups, the View menu and a
// change of user level. A beginner's company opens into the check list,
// which is not built here.
TEST(MenuState, PrintAndListBarFollowTheViewShownWhicheverRoadShowedIt)
{
    DocumentFixture f(0);
    const qint32 id = f.storeCompany(QStringLiteral("Acme"), QStringLiteral("ACM"));
    frmMarlow window(*f.ctx);
    window.installView(new FakeGraph);
    window.installView(new FakeAnalysis);
    auto prompts = std::make_unique<FakePrompts>();
    // Taken before the prompts are moved into the document. Moving the unique_ptr leaves the
    // object where it is, so this pointer stays valid as long as its new owner keeps it.
    FakePrompts *answers = prompts.get();
    MainWindowDocument attached(*f.ctx, window, std::move(prompts));
    QAction *print = window.menuItem(QStringLiteral("mnuFilePrint"));
    ZRDListBar *bar = window.listBar();
    // Reads the open group anew at each call, because the steps below move between groups 1 and 2.
    auto marked = [bar] {
        QList<int> positions;
        for (int i = 1; i <= bar->itemCount(bar->currentGroup()); ++i)
            if (bar->isItemMarked(bar->currentGroup(), i))
                positions << i;
        return positions;
    };

    struct Step {
        const char *road;
        std::function<void()> act;
        VT active;
        bool printable;
        int group;            // the list bar's open group
        QList<int> marks;     // its marked items
    };
    // The order matters, as each step starts from the state the one before it left. The group
    // click, for instance, expects the graph because an earlier step chose it; the change to the
    // beginner level in between showed the main page. In the first and last steps the active view
    // has no window, so nothing can be printed and no item is marked.
    const Step steps[] = {
        {"open from the recent files", [&] { attached.document().OpenRecentEntry(QString::number(id)); },
         VT::vtCheckList, false, 2, {}},
        {"list bar item", [&] { bar->clickItem(2, 3); }, VT::vtGraph, true, 2, {3}},
        {"View menu", [&] { window.menuItem(QStringLiteral("mnuViewKDFAnalysis"))->trigger(); }, VT::vtAnalysis, true,
         2, {4}},
        {"to the experienced level",
         [&] {
             // The answer is laid ready before the trigger, since the level change asks its
             // question while the command runs.
             answers->answers = {Yes};
             window.menuItem(QStringLiteral("mnuOptionsUserLevelAdvance"))->trigger();
         },
         VT::vtAnalysis, true, 2, {4}},
        {"list bar item", [&] { bar->clickItem(2, 3); }, VT::vtGraph, true, 2, {3}},
        {"back to the beginner level",
         [&] {
             answers->answers = {Yes};
             window.menuItem(QStringLiteral("mnuOptionsUserLevelBeginner"))->trigger();
         },
         VT::vtMainPage, false, 1, {}},
        {"list bar group", [&] { bar->clickGroup(2); }, VT::vtGraph, true, 2, {3}},
        {"open from the recent files again",
         [&] { attached.document().OpenRecentEntry(QString::number(id)); }, VT::vtCheckList, false, 2, {}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.road);
        step.act();
        EXPECT_EQ(f.ctx->ActiveView, step.active);
        EXPECT_EQ(print->isEnabled(), step.printable);
        EXPECT_EQ(bar->currentGroup(), step.group);
        EXPECT_EQ(marked(), step.marks);
    }
    // One question for each of the two level changes; a third would mean that opening a company or
    // switching views had started to ask.
    EXPECT_EQ(answers->asked.size(), 2) << "only the level changes asked";
}

namespace {

// The access key of a caption: the letter after a single "&", lower case.
QChar accessKeyOf(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            return caption[i + 1].toLower();
        // Together with the loop's own step this passes both characters; otherwise the second "&"
        // would be taken as the start of an access key.
        ++i; // "&&" shows an ampersand
    }
    return {};
}

// The items of a menu that share an access key, as "key: caption, caption".
QStringList sharedAccessKeys(QMenu *menu)
{
    // The null key serves as a separate slot for lines already finished by submenus. It cannot
    // clash with an item, since items without an access key are not entered.
    QMap<QChar, QStringList> byKey;
    for (QAction *action : menu->actions()) {
        // Hidden items cannot be reached by a key, so they may share one. The result therefore
        // depends on the level and menu state at the time of the call.
        if (action->isSeparator() || !action->isVisible())
            continue;
        if (const QChar key = accessKeyOf(action->text()); !key.isNull())
            byKey[key] << action->text();
        if (action->menu())
            for (const QString &shared : sharedAccessKeys(action->menu()))
                byKey[QChar()] << shared;
    }
    // Takes the submenu lines out first, so the loop below sees captions only and does not report
    // two such lines as a shared key.
    QStringList shared = byKey.take(QChar());
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it) {
        // A menu titled "&File" with the items "&Save" and "&Send" would give the line "&File s:
        // &Save, &Send".
        if (it->size() > 1)
            shared << menu->title() + QStringLiteral(" ") + QString(it.key()) + QStringLiteral(": ")
                          + it->join(QStringLiteral(", "));
    }
    return shared;
}

} // namespace

// At either level, with a company open, no two items of a menu share an
// access key: Alt and the letter opens the one item, it does not step
// between two.
TEST(MainMenu, NoTwoItemsOfAMenuShareAnAccessKey)
{
    for (int level : {0, 1}) {
        SCOPED_TRACE(level);
        MainWindowFixture f(level);
        f.openCompany();
        // Layout and menu state are applied before the walk because captions and visibility change
        // with the level, and with them the keys that can meet in one menu.
        f.window->ApplyUserLevelLayout();
        f.window->UpdateMenus();
        QStringList shared;
        // Each top menu is checked by itself, as the same letter in two different menus is no
        // conflict.
        for (QAction *top : f.window->menuBar()->actions()) {
            if (top->menu())
                shared << sharedAccessKeys(top->menu());
        }
        EXPECT_TRUE(shared.isEmpty()) << qPrintable(shared.join(u'\n'));
    }
}
