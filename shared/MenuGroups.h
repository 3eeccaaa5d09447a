#pragma once

// Pop-up menus filled anew each time they open: a menu is made of groups,
// each a list of elements of which element 0 always exists and the first
// intCount are in use. A control empties its groups, adds the items for the
// object under the mouse and shows the result as a QMenu. Each control keeps
// its own groups and captions (PopupMenuGroups); nothing is shared between
// controls.

#include <QString>
#include <QVector>

#include <array>
#include <functional>

class QMenu;

namespace mdlMenu {

// The command code of a separator item; its caption is "-".
inline constexpr int PopupSeparatorCode = 1;

struct MenuElement
{
    QString caption;   // "-" shows a separator line
    QString tag;       // the command code as decimal text
    bool checked = false;
    bool enabled = true;
    bool visible = false;
};

struct MenuGroup
{
    QVector<MenuElement> elements{MenuElement()}; // element 0 always exists
    int intCount = 0;                             // elements 0 .. intCount - 1 in use
};

// Add an element at index intCount (element 0 is reused) and count it.
// AddMenuItemState writes check mark, caption, code, enabled (not
// blnDisabled) and shows it; AddMenuItem the same without touching the
// enabled state; AddMenuCaption (a submenu heading) only caption and
// visibility.
void AddMenuItemState(const QString &strCaption, qint32 lngCode, MenuGroup &group, bool blnChecked, bool blnDisabled);
void AddMenuItem(const QString &strCaption, qint32 lngCode, MenuGroup &group, bool blnChecked);
void AddMenuCaption(const QString &strCaption, MenuGroup &group);
// Drops the elements beyond 0, hides element 0 (which keeps its settings
// until the next add writes them) and sets the count to 0.
void ClearMenuItems(MenuGroup &group);

// The groups of a control's pop-up menu. Shown top to bottom: the top
// items, submenus 1 to 3, the middle items, submenus 4 to 6, the bottom
// items. A submenu heading (mnuSubTop[n]) carries the items of
// mnuSubTopItem[n].
struct PopupMenuGroups
{
    MenuGroup mnuItemTop;
    MenuGroup mnuItemMiddle;
    MenuGroup mnuItemBottom;
    std::array<MenuGroup, 6> mnuSubTop;     // headings of submenus 1 to 6
    std::array<MenuGroup, 6> mnuSubTopItem; // their items

    // Captions of the help item (command 0) and the assistant item (14),
    // loaded by the first InitMenu that has a string source.
    QString strHelpCaption;
    QString strAssistantCaption;
    bool blnCaptionsLoaded = false;

    // loadString gives the text of a string number ("" when missing). A
    // later call keeps the captions of the first.
    void InitMenu(const std::function<QString(int)> &loadString, int helpCaptionId = 346,
                  int assistantCaptionId = 353);
    // Empties every group.
    void ClearAllMenus();
};

// Fills the menu (cleared first) with the visible elements in use: a
// separator for "-", else an action whose data() is the command code as an
// int, checkable and checked when checked, enabled as the element says. A
// heading in use becomes a submenu holding its group's items.
void fillMenu(QMenu *menu, const PopupMenuGroups &groups);

// Adds the group's visible entries to the menu, each action carrying its
// tag as data; a "-" caption is a separator.
void addItems(QMenu *menu, const MenuGroup &group);

} // namespace mdlMenu
