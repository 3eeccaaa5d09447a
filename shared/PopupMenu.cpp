/*
 * Builds a pop-up menu in two stages: the adding functions record entries in the groups of a
 * PopupMenu, and fillMenu turns them into QMenu actions, so later additions show only after it
 * runs again.
 */
#include "PopupMenu.h"

#include <QAction>
#include <QMenu>

namespace mdlMenu {

void ClearMenu(PopupMenu &menu)
{
    ClearMenuItems(menu.mnuItem);
    ClearMenuItems(menu.mnuSubItem);
    ClearMenuItems(menu.mnuSubItemItem);
    ClearMenuItems(menu.mnuItemBottom);
}

void AddItem(const QString &strCaption, qint32 lngCode, MenuGroup &mnuItem, bool blnChecked, bool blnDisabled)
{
    AddMenuItemState(strCaption, lngCode, mnuItem, blnChecked, blnDisabled);
}

void AddSubMenu(const QString &strCaption, MenuGroup &mnuSubItem)
{
    AddMenuCaption(strCaption, mnuSubItem);
}

void AddSubMenuItem(const QString &strCaption, qint32 lngCode, MenuGroup &mnuSubItemItem, bool blnChecked,
                    bool blnEnabled)
{
    // The helper takes a disabled flag, as in AddItem, hence the negation: blnEnabled false
    // arrives as true.
    AddMenuItemState(strCaption, lngCode, mnuSubItemItem, blnChecked, !blnEnabled);
}

void AddItemBottom(const QString &strCaption, qint32 lngCode, MenuGroup &mnuItemBottom, bool blnChecked)
{
    AddMenuItem(strCaption, lngCode, mnuItemBottom, blnChecked);
}

void fillMenu(QMenu *menu, const PopupMenu &popup)
{
    if (!menu)
        return;
    menu->clear();
    addItems(menu, popup.mnuItem);
    // The one submenu: its entries sit under the heading in use.
    for (int i = 0; i < popup.mnuSubItem.intCount && i < popup.mnuSubItem.elements.size(); ++i) {
        const MenuElement &heading = popup.mnuSubItem.elements[i];
        if (!heading.visible)
            continue;
        QMenu *sub = menu->addMenu(heading.caption);
        addItems(sub, popup.mnuSubItemItem);
        // Stops at the first visible heading: of hidden, visible, visible, only the second gets a
        // submenu, since all headings would share the same entries.
        break;
    }
    addItems(menu, popup.mnuItemBottom);
}

} // namespace mdlMenu
