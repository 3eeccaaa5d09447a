#pragma once

// A window walked with Tab or Shift+Tab as a user walks it: each key press
// moves the focus to the next stop, which is named, and each stop must show
// that it holds the focus (its pixels differ once the focus has gone on).
// The keys are pressed by the caller's function: sent to the widget with the
// focus offscreen, pressed on the keyboard of a real desktop. The pixels are
// the screen's on a desktop (run-on-desktop.sh), the window's own picture
// elsewhere.

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

#include <functional>

namespace TabWalk {

// A stop by its name; an option button by its group (its name without the
// number of the option, as the focus takes the group's chosen one); a widget
// without a name by its kind and caption.
inline QString stopName(const QWidget *w)
{
    if (!w)
        return QStringLiteral("(nothing)");
    QString name = w->objectName();
    if (!name.isEmpty()) {
        if (qobject_cast<const QRadioButton *>(w))
            name.remove(QRegularExpression(QStringLiteral("\\d+$")));
        return name;
    }
    name = QString::fromLatin1(w->metaObject()->className());
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        name += QLatin1Char(' ') + b->text().remove(QLatin1Char('&'));
    return name;
}

// What the widget shows where it stands, as the user sees it.
inline QImage pixelsOf(QWidget *w)
{
    if (!w || !w->isVisible())
        return QImage();
    QWidget *window = w->window();
    const QPoint inWindow = w->mapTo(window, QPoint(0, 0));
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // Where the window stands as the window manager placed it.
        const QPoint at = window->geometry().topLeft() + inWindow;
        return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), w->width(), w->height()).toImage();
    }
    return window->grab(QRect(inWindow, w->size())).toImage();
}

struct Result
{
    QStringList stops;  // the stop reached by each press
    QStringList unseen; // stops that looked the same with the focus as without it
    QStringList unchosen; // option buttons reached that are not their group's chosen one
};

// Presses count times; before the first press the focus is where the walk
// starts. settle runs after each press (a desktop takes a moment).
inline Result walk(int count, const std::function<void()> &press, const std::function<void()> &settle = {})
{
    Result result;
    QWidget *last = QApplication::focusWidget();
    QImage lastFocused = pixelsOf(last);
    for (int i = 0; i < count; ++i) {
        press();
        if (settle)
            settle();
        QWidget *now = QApplication::focusWidget();
        result.stops << stopName(now);
        if (auto *option = qobject_cast<QRadioButton *>(now); option && !option->isChecked())
            result.unchosen << option->objectName();
        if (last && now != last && last->isVisible() && pixelsOf(last) == lastFocused)
            result.unseen << stopName(last);
        last = now;
        lastFocused = pixelsOf(now);
    }
    return result;
}

} // namespace TabWalk
