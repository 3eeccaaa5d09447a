#pragma once

// In a list that chooses one row (a list of companies, files or folders to
// open or save), what the focus frame has to do with the row chosen. Two
// kinds of list keep two rules:
//
// - A list whose chosen row is the window's answer (the company or the file
//   to open, a folder to go into): the row that shows the focus frame is the
//   row chosen. Tab into a list with no row chosen puts the frame on its
//   first row; the frame alone would leave Enter and the window's OK with
//   nothing to act on, and they would say nothing. So whenever the frame
//   comes to a row that is not chosen (the list is entered from the
//   keyboard, Ctrl and an arrow move the frame alone), that row is chosen,
//   as a click on it would choose it.
//     Open window: Tab into the company list, Enter -> the first company opens
//
// - A list that offers names for a box the user types in (the files beside
//   a save window's file-name box: choosing one writes its name into the
//   box): entering the list from the keyboard shows the frame and chooses
//   nothing, so that Tab passes through the list without putting a name
//   over the one typed. A click, an arrow key or Space chooses, as the
//   user's own act.
//     Save window: "keepme" typed, Tab through the file list -> still "keepme"
//
// A list that chooses several rows is left as it is: there the frame and
// the choice go apart by design, and Space chooses.
//
// In each of these lists (keepChosen, either kind, one choice or several)
// the keys move the frame from row to row: in a table of rows Home and End
// go to the first and the last row (a table's own Home and End go along
// the row), as arrows and Page Up and Page Down do, and choose as an arrow
// chooses there.
//     Open window: End, Enter -> the last company opens
//     New DOLM Report window: End, Space, Enter -> the last company
//
// A pick list that stands for a list whose choice moves the window (the
// places of an open or save window, which stand for the drive list: the
// folder lists follow the place chosen) keeps the rule of a folder list: an
// arrow key, or a letter typed, only moves the entry it shows (the frame),
// and Enter, Space or a click on an entry of its open list chooses. Leaving
// it with an entry framed and not chosen shows the chosen one again.
//     Save window: Documents shown, Down, Tab -> still in Documents
//     Save window: Documents shown, Down, Enter -> in Desktop

class QAbstractItemView;
class QComboBox;

namespace FocusedRow {

enum class Entry {
    ChoosesFramedRow, // the list's choice is the window's answer
    FramesOnly,       // the list's choice fills a box the user types in
};

// Keeps the list's rule for its life (also after its selection mode
// changes). The list has its model already.
void keepChosen(QAbstractItemView &list, Entry entry = Entry::ChoosesFramedRow);

// The rule of a pick list that stands for such a list, for its life: its
// activated signal comes only when the user chooses, never from an arrow
// or a letter. A list that is editable is left as it is.
void keepChosen(QComboBox &places);

} // namespace FocusedRow
