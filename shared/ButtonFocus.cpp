/*
 * Keeps the Tab stop of a group on its checked button, set once from the present state and moved
 * whenever another button is toggled on.
 */
#include "ButtonFocus.h"

#include <QRadioButton>

namespace ButtonFocus {

void tabToChosenOption(const QList<QRadioButton *> &group)
{
    const auto takeStop = [group](const QRadioButton *chosen) {
        for (QRadioButton *option : group) {
            const Qt::FocusPolicy policy = option->focusPolicy();
            // Changes the Tab bit alone, so a button still takes focus by click as before.
            option->setFocusPolicy(option == chosen ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                    : Qt::FocusPolicy(policy & ~Qt::TabFocus));
        }
    };
    for (QRadioButton *option : group) {
        QObject::connect(option, &QAbstractButton::toggled, option, [takeStop, option](bool on) {
            if (on)
                takeStop(option);
        });
        if (option->isChecked())
            takeStop(option);
    }
}

} // namespace ButtonFocus
