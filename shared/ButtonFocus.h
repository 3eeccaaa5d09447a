#pragma once

// Where the focus of a window's buttons shows and lands with the keys.
//
// A default button: the desktop's style draws it with the same highlighted
// edge whether it has the focus or not, so Tab onto it shows nothing; it is
// given a style of its own that draws the focus frame inside it while it
// holds the keyboard focus, as every other stop of the window shows its
// focus.
//
// A group of option buttons is one Tab stop, its chosen option: the option
// the program chooses (a company loaded, a setting read) takes the stop
// too, not only the one the user last moved to, so Tab never lands on an
// option that is not chosen, where Space would choose it.

#include <QList>

class QPushButton;
class QRadioButton;

namespace ButtonFocus {

void showOnDefault(QPushButton *button);

void tabToChosenOption(const QList<QRadioButton *> &group);

} // namespace ButtonFocus
