#pragma once

// In a list that chooses one row (a list of companies, files or folders to
// open or save), the row that shows the focus frame is the row chosen. Tab
// into a list with no row chosen puts the frame on its first row; the frame
// alone would leave Enter and the window's OK with nothing to act on, and
// they would say nothing. So whenever the focus frame comes to a row that is
// not chosen (the list is entered from the keyboard, Ctrl and an arrow move
// the frame alone), that row is chosen, as a click on it would choose it.
//
// A list that chooses several rows is left as it is: there the frame and
// the choice go apart by design, and Space chooses.

class QAbstractItemView;

namespace FocusedRow {

// Keeps the rule on the list for its life (also after its selection mode
// changes). The list has its model already.
void keepChosen(QAbstractItemView &list);

} // namespace FocusedRow
