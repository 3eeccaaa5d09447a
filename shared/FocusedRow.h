#pragma once

// In a list that chooses one row (the company list of the open and save
// windows, their file, folder and service lists), the row that shows the
// focus frame is the row chosen. Tab into a list whose rows none is chosen
// puts the frame on its first row; the frame alone would leave Enter and
// the window's OK with nothing to act on, and say nothing. So whenever the
// focus frame moves to a row that is not chosen (the list is entered from
// the keyboard, Ctrl and an arrow moves the frame alone), that row is
// chosen, as a click on it would choose it.
//
// A list that chooses several rows is left as it is: there the frame and
// the choice go apart by design, and Space chooses.

class QAbstractItemView;

namespace FocusedRow {

// Keeps the rule on the list for its life (also after its selection mode
// changes). The list has its model already.
void keepChosen(QAbstractItemView &list);

} // namespace FocusedRow
