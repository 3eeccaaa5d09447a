// The report pages' pop-up menu: four blocks filled after a clear, shown
// top, submenu, bottom.

#include "GuiTestApp.h"
#include "PopupMenu.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

using namespace mdlMenu;

namespace {

QStringList shown(const QMenu &menu)
{
    QStringList out;
    for (QAction *a : menu.actions()) {
        if (a->isSeparator())
            out << QStringLiteral("-");
        else if (a->menu())
            out << a->text() + QStringLiteral(" >") + shown(*a->menu()).join(u',');
        else
            out << a->text() + u'/' + QString::number(a->data().toInt()) + (a->isEnabled() ? "" : "~") +
                       (a->isChecked() ? "*" : "");
    }
    return out;
}

} // namespace

TEST(PopupMenu, BlocksAfterAClear)
{
    guiTestApp();
    PopupMenu popup;
    // First use: entry 0 of the top block.
    AddItem(QStringLiteral("Fractions"), 1003, popup.mnuItem, true, false);
    EXPECT_EQ(popup.mnuItem.intCount, 1);
    EXPECT_TRUE(popup.mnuItem.elements[0].visible);

    AddItemBottom(QStringLiteral("One"), 5, popup.mnuItemBottom, false);
    AddItemBottom(QStringLiteral("Two"), 5, popup.mnuItemBottom, false);
    AddItemBottom(QStringLiteral("Three"), 5, popup.mnuItemBottom, false);
    EXPECT_EQ(popup.mnuItemBottom.elements[2].caption, QStringLiteral("Three"));

    ClearMenu(popup);
    EXPECT_EQ(popup.mnuItemBottom.elements.size(), 1);
    EXPECT_FALSE(popup.mnuItemBottom.elements[0].visible);
    EXPECT_FALSE(popup.mnuItem.elements[0].visible);

    // No top entries: none shown. A submenu, a greyed entry, a separator.
    AddSubMenu(QStringLiteral("Choices"), popup.mnuSubItem);
    AddSubMenuItem(QStringLiteral("A"), 101, popup.mnuSubItemItem, false, true);
    AddSubMenuItem(QStringLiteral("B"), 101, popup.mnuSubItemItem, true, false);
    AddItemBottom(QStringLiteral("Clear"), 101, popup.mnuItemBottom, false);
    AddItemBottom(QStringLiteral("-"), 1001, popup.mnuItemBottom, false);
    AddItemBottom(QStringLiteral("What's This?"), 101, popup.mnuItemBottom, false);

    QMenu menu;
    fillMenu(&menu, popup);
    EXPECT_EQ(shown(menu), (QStringList{"Choices >A/101,B/101~*", "Clear/101", "-", "What's This?/101"}));

    // A disabled top entry is greyed; the code comes back from the action.
    ClearMenu(popup);
    AddItem(QStringLiteral("Off"), 1003, popup.mnuItem, false, true);
    fillMenu(&menu, popup);
    EXPECT_EQ(shown(menu), (QStringList{"Off/1003~"}));
    EXPECT_EQ(menu.actions().first()->data().toInt(), 1003);
}
