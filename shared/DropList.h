#pragma once

// The drop lists of the data-entry fields: editable combo boxes (exchange,
// industry, data source) whose list opens as the field is entered, while
// the user goes on typing a name that need not be in the list.
//
// Qt's list of a combo box is a pop-up window that takes every key while it
// is open: typed letters only search the list, Tab stays in it, and a click
// on an entry writes that entry's text over what was typed, a blank entry
// (an empty name list holds one) erasing it. keepTyping makes the open list
// behave as the field's own: typed keys go on into the text, Tab and
// Shift+Tab close the list and move on, Escape only closes it, Enter keeps
// the typed text, an access key of the window (Alt and a letter) closes it
// and acts as with the list shut, and an entry without text is no choice.
// A pick list (not editable) keeps its own keys but Tab and the access
// keys. An entry is
// chosen by a click on it, or by Enter after moving to it with the arrow
// keys.
//
// Every combo box of the program is such a drop list, whichever window
// made it (a data entry, the preferences, the open and save windows, the
// desktop's file and print dialogs): keepEveryList, called once as the
// program starts, gives each one the keeper as it is first shown, so that
// no window can have a list that swallows the window's access keys.

#include <Qt>

class QComboBox;

namespace DropList {

// Makes the list of an editable combo box keep the user's typing, as said
// above, for the combo box's life; the text is also never completed from
// the list while it is typed. Call once, after the box is made editable;
// nothing for a box that is not.
void keepTyping(QComboBox *combo);

// From now on every combo box of the application is a drop list as above,
// those made before the call and those made later: a pick list takes the
// window's access keys and Tab while its list is open, and an editable one
// also keeps typing as keepTyping makes it. Call once, with the
// QApplication made, before the first window; calling again changes
// nothing, and without a QApplication it does nothing.
void keepEveryList();

// True when the list holds an entry with text to choose: an empty list, or
// one of blank entries only, has nothing to show.
bool hasEntries(const QComboBox *combo);

// Opens the list of a combo box the user has just entered (from its focus
// event), once the focus change is done: when it was entered by the keys
// (Tab, Shift+Tab, an access key) or the mouse, still has the focus and is
// shown, and its list has entries. The focus coming back from the list or
// from another window opens nothing.
void openOnEntry(QComboBox *combo, Qt::FocusReason reason);

} // namespace DropList
