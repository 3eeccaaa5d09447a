#pragma once

// The commands of the data-entry control's field pop-up menu and the edit
// mark of a field. The control owns the state (current field, dirty flag,
// tip box); these routines act on the field they are given and report back.

#include <QString>

#include <functional>

class DataEntryLocalizer;
class QLineEdit;
class QMenu;
class QWidget;

namespace zrdde {

// What some commands need of the control.
struct FieldCommandContext
{
    QLineEdit *lastFiscalYear = nullptr;       // txtLastFY, for 8 and 9
    std::function<void(QLineEdit *)> pickDate; // 12: the calendar on a date field
};

// Runs command code c on the field: 1 undo, 2 cut (the whole text goes to
// the clipboard and the field is emptied), 3 copy (the whole text), 4 paste
// at the selection (no key filter: the write-back refuses what is not a
// number), 5 delete the whole text, 6 select all, 8 and 9 the last fiscal
// year's number + 1 and - 1 (an empty or non-numeric text counts as 0),
// 12 the calendar. Cut, paste and delete go through the box's own editing,
// so undo brings the text back. 0, 7 and other codes do nothing. Commands 1 to 6 and 12
// need a QLineEdit (or an editable combo box); without one they do nothing.
// Returns true when a command was carried out.
bool RunFieldCommand(int command, QWidget *control, const FieldCommandContext &context);

// The edit mark. Only keyCode 13 (taking the field) looks at the field:
// when it holds an edit of the user's (DataEntryWidgets::isEdited), the
// edit is taken as typed (DataEntryWidgets::takeEdit) and the result is
// true, so that the caller sets its dirty flag and writes the value back;
// otherwise false and nothing changes. A text typed over a figure is the
// figure the user wants, also where it shows the same as the one held
// ("1.2340" over a held 1.2344 stores 1.234).
bool MarkFieldEdited(QWidget *control, int keyCode);

// A pop-up menu for the field with the items of mdlMenu::BuildFieldMenu,
// each action's data its command code; nullptr when there are no items
// (no string table). The caller pops it up and deletes it.
QMenu *CreateFieldMenu(QWidget *parent, const DataEntryLocalizer *strings, int field, QWidget *control);

} // namespace zrdde
