#pragma once

// The pop-up menu of an entry field, as a list of items built for one field
// and then shown in a QMenu: each item carries its command code (the
// control carries the commands out), a caption ("-" for a separator),
// whether it is greyed or ticked, and the items of its submenu when it has
// one. The edit block of a menu (undo, cut, copy, paste, delete, select
// all) is enabled from the field's own state, read by ReadEditState.

#include <QString>
#include <QVector>

class QMenu;
class QWidget;

namespace mdlMenu {

struct FieldMenuItem
{
    int code = 0;
    QString caption;       // "-" for a separator
    bool disabled = false; // the item is enabled exactly when this is false
    bool checked = false;  // ticked (a checkable item)
    QVector<FieldMenuItem> children; // a submenu's items; none for a plain item
};
using FieldMenu = QVector<FieldMenuItem>;

// What the edit block needs to know of a text box.
struct FieldEditState
{
    bool canUndo = false;
    bool hasSelection = false;
    bool isEmpty = true;
    bool clipboardHasText = false;
    bool readOnly = false;
    QString clipboardText; // the clipboard's plain text
};

void ClearFieldMenu(FieldMenu &group);
void AddFieldMenuItem(const QString &strCaption, int lngCode, FieldMenu &group, bool blnDisabled);

// The edit state of a field: a QLineEdit (or an editable combo box's line
// edit) answers its undo, selection, text and read-only state, and the
// clipboard's text; isTextBox (when given) tells whether it is one. Any
// other control gives the empty state.
FieldEditState ReadEditState(QWidget *control, bool *isTextBox = nullptr);

// Fills a menu with the items: separators for "-", a submenu for an item
// with children, else actions with the code in QAction::data(), enabled and
// ticked as the item says. The menu is cleared first.
void fillMenu(QMenu *menu, const FieldMenu &items);

} // namespace mdlMenu
