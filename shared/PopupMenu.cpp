#include "PopupMenu.h"

#include <QAction>
#include <QMenu>

namespace mdlMenu {

namespace {

void addEntries(QMenu *menu, const MenuGroup &group)
{
    for (int i = 0; i < group.intCount && i < group.elements.size(); ++i) {
        const MenuElement &e = group.elements[i];
        if (!e.visible)
            continue;
        if (e.caption == QLatin1String("-")) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(e.caption);
        action->setData(e.tag.toInt());
        action->setCheckable(e.checked);
        action->setChecked(e.checked);
        action->setEnabled(e.enabled);
    }
}

} // namespace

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
    addEntries(menu, popup.mnuItem);
    // The one submenu: its entries sit under the heading in use.
    for (int i = 0; i < popup.mnuSubItem.intCount && i < popup.mnuSubItem.elements.size(); ++i) {
        const MenuElement &heading = popup.mnuSubItem.elements[i];
        if (!heading.visible)
            continue;
        QMenu *sub = menu->addMenu(heading.caption);
        addEntries(sub, popup.mnuSubItemItem);
        break;
    }
    addEntries(menu, popup.mnuItemBottom);
}

} // namespace mdlMenu
