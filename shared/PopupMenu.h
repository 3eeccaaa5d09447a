#pragma once

// The pop-up menu of a report page, rebuilt for the item under the mouse
// each time it opens: a top block of entries, one submenu (its heading and
// its entries) and a bottom block, shown in that order. The builder calls
// ClearMenu first and then adds entries in the order they are to appear.
// Built on the menu groups of MenuGroups.h; each control keeps its own
// PopupMenu, so two reports never share counts.

#include "MenuGroups.h"

#include <QString>

class QMenu;

namespace mdlMenu {

struct PopupMenu
{
    MenuGroup mnuItem;        // top block
    MenuGroup mnuSubItem;     // the submenu heading
    MenuGroup mnuSubItemItem; // the submenu's entries
    MenuGroup mnuItemBottom;  // bottom block
};

// Empties all four blocks (element 0 of each is kept, hidden).
void ClearMenu(PopupMenu &menu);
// A top entry: enabled unless blnDisabled; "-" shows a separator line.
void AddItem(const QString &strCaption, qint32 lngCode, MenuGroup &mnuItem, bool blnChecked, bool blnDisabled);
// The submenu heading; the entries added with AddSubMenuItem go under it.
void AddSubMenu(const QString &strCaption, MenuGroup &mnuSubItem);
// A submenu entry, greyed when blnEnabled is false.
void AddSubMenuItem(const QString &strCaption, qint32 lngCode, MenuGroup &mnuSubItemItem, bool blnChecked,
                    bool blnEnabled);
// A bottom entry; bottom entries are always enabled.
void AddItemBottom(const QString &strCaption, qint32 lngCode, MenuGroup &mnuItemBottom, bool blnChecked);

// Fills a QMenu (cleared first) with the visible entries in use: the top
// block, the submenu (only when its heading is in use), the bottom block.
// Each action's data() is its command code as an int.
void fillMenu(QMenu *menu, const PopupMenu &popup);

} // namespace mdlMenu
