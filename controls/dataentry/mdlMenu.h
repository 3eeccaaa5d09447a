#pragma once

// The field pop-up menu of the data-entry control, built for one field on
// the shared field menu (FieldMenu.h). Each item carries its command
// code (the control carries the commands out):
//   0 the field's help tip (text 422)      1 undo (413)     2 cut (414)
//   3 copy (415)   4 paste (416)   5 delete (417)   6 select all (418)
//   7 separator ("-")   8 next fiscal year (419)   9 previous fiscal year
//   (420)   12 pick a date with the month calendar (428)

#include "FieldMenu.h"

#include <QString>

class DataEntryLocalizer;
class QWidget;

namespace mdlMenu {

inline constexpr int SeparatorCode = 7;

// The menu of the field whose DataEntryObject value is enumObject. With a
// text box (textBox not null) first the edit block: undo (disabled when the
// box cannot undo), "-", cut (no selection), copy (empty), paste (no text on
// the clipboard), delete (no selection), "-", select all (empty), "-".
// Then: on the date fields (6, 11, 21, 69) the calendar item, "-"; on the
// last fiscal year, the yearly figures and the year labels (20, 22-32, 60)
// the next- and previous-year items, "-"; and last the help item on every
// field. Without a string table the menu is empty (no menu opens).
FieldMenu BuildFieldMenu(const DataEntryLocalizer *objLocalizer, int enumObject, const FieldEditState *textBox);
// The same, asking the control itself: a QLineEdit (or an editable combo
// box's line edit) counts as a text box, its undo and selection state and
// the clipboard's plain text fill the edit block. Other controls (option
// groups, the lock box, labels, none) get no edit block.
FieldMenu BuildFieldMenu(const DataEntryLocalizer *objLocalizer, int enumObject, QWidget *control);

} // namespace mdlMenu
