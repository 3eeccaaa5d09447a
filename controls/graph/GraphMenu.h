#pragma once

// The graph's pop-up menu as a plain model: built anew for the object under
// the mouse and the control's settings, rendered into a QMenu by the widget
// (the command code travels in QAction::data). Entries come in the block
// order top items, submenus 1 to 3, middle items, submenus 4 to 6, bottom
// items; a separator is an item with the caption "-" and code 1.

#include <QString>
#include <QVector>

struct GraphMenuItem
{
    QString caption;
    int code = 1;
    bool checked = false;
    bool enabled = true;
    bool isSeparator() const { return caption == QLatin1String("-"); }
};

struct GraphMenuEntry
{
    GraphMenuItem item;           // a command, when submenu is empty
    QString submenu;              // heading of a submenu
    QVector<GraphMenuItem> items; // the submenu's commands
    bool isSubmenu() const { return !submenu.isEmpty(); }
};

using GraphMenu = QVector<GraphMenuEntry>;

// Every command code of a menu, submenus included, in order (tests and
// keyboard access use it).
QVector<int> menuCodes(const GraphMenu &menu);
