#include "MenuGroups.h"

#include <QAction>
#include <QMenu>

namespace mdlMenu {

namespace {

MenuElement &nextElement(MenuGroup &group)
{
    if (group.intCount < 0)
        group.intCount = 0;
    while (group.elements.size() <= group.intCount)
        group.elements.append(MenuElement());
    return group.elements[group.intCount];
}

void addSubmenu(QMenu *menu, const MenuGroup &headings, const MenuGroup &items)
{
    for (int i = 0; i < headings.intCount && i < headings.elements.size(); ++i) {
        const MenuElement &e = headings.elements[i];
        if (!e.visible)
            continue;
        QMenu *sub = menu->addMenu(e.caption);
        // The items belong to the group's first heading.
        if (i == 0)
            addItems(sub, items);
    }
}

} // namespace

void addItems(QMenu *menu, const MenuGroup &group)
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

void AddMenuItemState(const QString &strCaption, qint32 lngCode, MenuGroup &group, bool blnChecked, bool blnDisabled)
{
    MenuElement &e = nextElement(group);
    e.checked = blnChecked;
    e.caption = strCaption;
    e.tag = QString::number(lngCode);
    e.enabled = !blnDisabled;
    e.visible = true;
    ++group.intCount;
}

void AddMenuItem(const QString &strCaption, qint32 lngCode, MenuGroup &group, bool blnChecked)
{
    MenuElement &e = nextElement(group);
    e.checked = blnChecked;
    e.caption = strCaption;
    e.tag = QString::number(lngCode);
    e.visible = true;
    ++group.intCount;
}

void AddMenuCaption(const QString &strCaption, MenuGroup &group)
{
    MenuElement &e = nextElement(group);
    e.caption = strCaption;
    e.visible = true;
    ++group.intCount;
}

void ClearMenuItems(MenuGroup &group)
{
    group.elements.resize(1);
    group.elements[0].visible = false;
    group.intCount = 0;
}

void PopupMenuGroups::InitMenu(const std::function<QString(int)> &loadString, int helpCaptionId,
                               int assistantCaptionId)
{
    if (blnCaptionsLoaded || !loadString)
        return;
    blnCaptionsLoaded = true;
    strHelpCaption = loadString(helpCaptionId);
    strAssistantCaption = loadString(assistantCaptionId);
}

void PopupMenuGroups::ClearAllMenus()
{
    ClearMenuItems(mnuItemTop);
    ClearMenuItems(mnuItemMiddle);
    for (std::size_t i = 0; i < mnuSubTop.size(); ++i) {
        ClearMenuItems(mnuSubTop[i]);
        ClearMenuItems(mnuSubTopItem[i]);
    }
    ClearMenuItems(mnuItemBottom);
}

void fillMenu(QMenu *menu, const PopupMenuGroups &groups)
{
    if (!menu)
        return;
    menu->clear();
    addItems(menu, groups.mnuItemTop);
    for (int i = 0; i < 3; ++i)
        addSubmenu(menu, groups.mnuSubTop[i], groups.mnuSubTopItem[i]);
    addItems(menu, groups.mnuItemMiddle);
    for (int i = 3; i < 6; ++i)
        addSubmenu(menu, groups.mnuSubTop[i], groups.mnuSubTopItem[i]);
    addItems(menu, groups.mnuItemBottom);
}

} // namespace mdlMenu
