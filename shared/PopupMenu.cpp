#include "PopupMenu.h"

#include <QMenu>

namespace mdlMenu {

void ClearMenu(PopupMenu &menu) {}
void AddItem(const QString &, qint32, MenuGroup &, bool, bool) {}
void AddSubMenu(const QString &, MenuGroup &) {}
void AddSubMenuItem(const QString &, qint32, MenuGroup &, bool, bool) {}
void AddItemBottom(const QString &, qint32, MenuGroup &, bool) {}
void fillMenu(QMenu *menu, const PopupMenu &popup) {}

} // namespace mdlMenu
