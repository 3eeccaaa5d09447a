// Pop-up menus filled anew on each opening: elements reused after a clear,
// enabled states, captions loaded once, and the order the QMenu shows.

#include "GuiTestApp.h"
#include "MenuGroups.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

using namespace mdlMenu;

TEST(MenuGroups, ClearKeepsElementZeroHiddenAndAddsReuseIt)
{
    MenuGroup group;
    // The last two arguments are the checked and the disabled state, so "Rescale" below ends up
    // ticked and greyed.
    AddMenuItemState(QStringLiteral("Help"), 0, group, false, false);
    AddMenuItemState(QStringLiteral("-"), PopupSeparatorCode, group, false, false);
    AddMenuItemState(QStringLiteral("Rescale"), 9, group, true, true);
    EXPECT_EQ(group.intCount, 3);
    EXPECT_EQ(group.elements[2].tag, QStringLiteral("9"));
    EXPECT_FALSE(group.elements[2].enabled) << "a disabled item keeps its code";
    EXPECT_TRUE(group.elements[2].checked);

    // After a clear, intCount is 0 while elements still has one entry, so intCount and not the
    // list's size tells how many items are in use.
    ClearMenuItems(group);
    EXPECT_EQ(group.intCount, 0);
    ASSERT_EQ(group.elements.size(), 1);
    EXPECT_FALSE(group.elements[0].visible);
    EXPECT_EQ(group.elements[0].caption, QStringLiteral("Help")) << "kept until the next add";

    // AddMenuItem leaves the enabled state as it stands.
    group.elements[0].enabled = false;
    // With intCount at 0 this add takes element 0 again and shows it; the heading added next then
    // lands at index 1.
    AddMenuItem(QStringLiteral("Sales"), 21, group, false);
    EXPECT_TRUE(group.elements[0].visible);
    EXPECT_FALSE(group.elements[0].enabled);
    AddMenuCaption(QStringLiteral("Scale"), group);
    EXPECT_EQ(group.elements[1].tag, QString()) << "a heading has no command";
    EXPECT_EQ(group.intCount, 2);
}

TEST(MenuGroups, CaptionsLoadOnceAndTheMenuShowsGroupsInOrder)
{
    guiTestApp();
    PopupMenuGroups groups;
    groups.InitMenu([](int id) { return QStringLiteral("text %1").arg(id); });
    // The second loader returns different text, so captions that still read "text ..." prove the
    // first call's results were kept.
    groups.InitMenu([](int id) { return QStringLiteral("other %1").arg(id); });
    EXPECT_EQ(groups.strHelpCaption, QStringLiteral("text 346"));
    EXPECT_EQ(groups.strAssistantCaption, QStringLiteral("text 353"));

    AddMenuItemState(QStringLiteral("Top"), 5, groups.mnuItemTop, false, false);
    // The heading in mnuSubTop[0] and the items in mnuSubTopItem[0] share an index, which joins
    // them into one submenu.
    AddMenuCaption(QStringLiteral("Scale"), groups.mnuSubTop[0]);
    AddMenuItem(QStringLiteral("Larger"), 40, groups.mnuSubTopItem[0], false);
    AddMenuItem(QStringLiteral("Smaller"), 41, groups.mnuSubTopItem[0], true);
    AddMenuItemState(QStringLiteral("-"), PopupSeparatorCode, groups.mnuItemMiddle, false, false);
    AddMenuItemState(QStringLiteral("Bottom"), 0, groups.mnuItemBottom, false, true);

    QMenu menu;
    fillMenu(&menu, groups);
    const QList<QAction *> actions = menu.actions();
    // Four entries at the top level: "Top", the "Scale" submenu, the separator and "Bottom".
    // "Larger" and "Smaller" count inside the submenu.
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Top"));
    EXPECT_EQ(actions[0]->data().toInt(), 5);
    ASSERT_NE(actions[1]->menu(), nullptr);
    EXPECT_EQ(actions[1]->menu()->title(), QStringLiteral("Scale"));
    ASSERT_EQ(actions[1]->menu()->actions().size(), 2);
    EXPECT_TRUE(actions[1]->menu()->actions()[1]->isChecked());
    EXPECT_TRUE(actions[2]->isSeparator());
    EXPECT_FALSE(actions[3]->isEnabled());

    groups.ClearAllMenus();
    // The same QMenu is filled a second time, so an empty result shows both that fillMenu drops
    // the four earlier actions and that cleared groups add none.
    fillMenu(&menu, groups);
    EXPECT_TRUE(menu.actions().isEmpty());
}
