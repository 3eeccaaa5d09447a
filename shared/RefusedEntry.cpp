#include "RefusedEntry.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace RefusedEntry {

namespace {

// How long the window manager has to give the focus back after a message.
constexpr int FocusBackWait = 250;

} // namespace

void selectWhole(QWidget *field)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(field); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
}

void returnTo(QWidget *field, std::function<void()> tell)
{
    if (!field)
        return;
    QPointer<QWidget> target(field);
    QTimer::singleShot(0, field, [target, tell = std::move(tell)] {
        if (!target || !target->window()->isVisible())
            return;
        if (tell)
            tell();
        // The message may have closed the window, or destroyed it; or the
        // field's page was left meanwhile (a click on another tab).
        if (!target || !target->isVisible() || !target->isEnabled())
            return;
        // Once a message has closed, the window manager gives the focus back
        // to the window under it as a rule, not always: the focus can end on
        // no window at all, and the keys the user types next go nowhere. The
        // window asks for it then, only then: asking while the manager is
        // already handing it back makes the focus flicker away and back.
        if (tell) {
            QPointer<QWidget> window(target->window());
            QTimer::singleShot(FocusBackWait, window, [window] {
                if (window && window->isVisible() && !QApplication::activeWindow()
                    && (!QApplication::activeModalWidget() || QApplication::activeModalWidget() == window))
                    window->activateWindow();
            });
        }
        target->setFocus(Qt::OtherFocusReason);
        selectWhole(target);
    });
}

QString messageTitle()
{
    return QGuiApplication::applicationDisplayName();
}

void refuse(QWidget *field, const QString &why, Teller tell)
{
    returnTo(field, [why, tell = std::move(tell)] {
        if (why.isEmpty() || !tell)
            QApplication::beep();
        else
            tell(messageTitle(), why);
    });
}

} // namespace RefusedEntry
