#pragma once

// Where the focus of a window's option buttons lands with the keys. (How a
// focused button shows is the program's style: mdlDialogLook::UseProgramStyle.)
//
// A group of option buttons is one Tab stop, its chosen option: the option
// the program chooses (a company loaded, a setting read) takes the stop
// too, not only the one the user last moved to, so Tab never lands on an
// option that is not chosen, where Space would choose it.

#include <QList>

class QRadioButton;

namespace ButtonFocus {

void tabToChosenOption(const QList<QRadioButton *> &group);

} // namespace ButtonFocus
