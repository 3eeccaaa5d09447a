#pragma once

// What the data-entry window tests share: a settings object in a temporary
// folder on a fixed 1024 x 768 screen (at 96 dots per inch, 15 twips a
// pixel), and a way to act on the modal window once it is up.

#include "GuiTestApp.h"
#include "Localizer.h"
#include "ZRDCompany.h"
#include "ZRDDataEntry.h"
#include "ZRDRegistry.h"
#include "frmDataEntry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The screen the settings clamp positions to, in twips.
inline QSizeF testScreenTwips() { return QSizeF(1024 * 15.0, 768 * 15.0); }

inline std::shared_ptr<ZRDRegistry> makeTestSettings(const QTemporaryDir &dir)
{
    ZRDRegistryLocation where;
    where.settingsFile = dir.filePath(QStringLiteral("Tessel.ini"));
    where.dataFolder = dir.filePath(QStringLiteral("data"));
    where.programFolder = dir.filePath(QStringLiteral("program"));
    auto settings = std::make_shared<ZRDRegistry>(where);
    settings->setScreenSizeProvider([] { return testScreenTwips(); });
    return settings;
}

inline frmDataEntry *shownDataEntryWindow()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *widget : windows) {
        if (auto *window = qobject_cast<frmDataEntry *>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

// Runs act on the data-entry window once the modal loop has shown and
// activated it. A
// window that act leaves open is cancelled, so a failing test never hangs.
inline void whenDataEntryShows(std::function<void(frmDataEntry &)> act, int triesLeft = 50)
{
    QTimer::singleShot(triesLeft == 50 ? 0 : 20, [act, triesLeft]() {
        frmDataEntry *window = shownDataEntryWindow();
        // The user works in an active window: wait for the activation too.
        if (window && QApplication::activeWindow() != window) {
            window->activateWindow();
            window = nullptr;
        }
        if (!window) {
            if (triesLeft > 0)
                whenDataEntryShows(act, triesLeft - 1);
            else
                ADD_FAILURE() << "the data-entry window did not show";
            return;
        }
        QPointer<frmDataEntry> acted(window);
        act(*window);
        // An access key clicks its button after a short animation, so the
        // window is given time to close before it counts as left open.
        QTimer::singleShot(2000, [acted] {
            if (acted && acted->isVisible()) {
                ADD_FAILURE() << "the data-entry window was left open";
                acted->reject();
            }
        });
    });
}

// Key presses as the user makes them, sent to the widget with the focus (a
// non-spontaneous key press goes through the window's shortcuts first).
// A button clicked as the mouse does it: the focus moves to the button
// first, then it acts.
inline void clickAsTheMouseDoes(QPushButton *button)
{
    button->setFocus(Qt::MouseFocusReason);
    button->click();
}

inline void pressKey(QWidget *target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString &text = QString())
{
    ASSERT_NE(target, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

inline void typeText(QWidget *target, const QString &text)
{
    for (const QChar ch : text) {
        const QChar upper = ch.toUpper();
        int key = upper.unicode();
        if (ch == QLatin1Char(' '))
            key = Qt::Key_Space;
        pressKey(target, key, Qt::NoModifier, QString(ch));
    }
}

// The field of the control that shows this text (the loaded company's name,
// symbol, ...): found as the user finds it, by what it shows.
inline QLineEdit *fieldShowing(frmDataEntry &window, const QString &shown)
{
    const auto edits = window.control()->findChildren<QLineEdit *>();
    for (QLineEdit *edit : edits) {
        if (edit->text() == shown && edit->isVisibleTo(&window))
            return edit;
    }
    return nullptr;
}

// Gives the field that shows one text the focus and types another over it,
// leaving the focus there.
inline void typeOver(frmDataEntry &window, const QString &shown, const QString &text)
{
    QLineEdit *edit = fieldShowing(window, shown);
    ASSERT_NE(edit, nullptr) << qPrintable(shown);
    window.activateWindow();
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    typeText(edit, text);
    ASSERT_EQ(edit->text(), text);
}

// Clicks the control's button of that caption as the mouse does: the focus
// moves to the button first, then it acts.
inline void clickButton(frmDataEntry &window, const QString &caption)
{
    const auto buttons = window.control()->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (button->text().remove(QLatin1Char('&')) == caption && button->isVisibleTo(&window)) {
            button->setFocus(Qt::MouseFocusReason);
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << qPrintable(caption);
}

// The shown window of a type, or null.
template <typename Window>
Window *shownWindowOf()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *widget : windows) {
        if (auto *window = qobject_cast<Window *>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

// Runs act on a window of that type once its modal loop has shown and
// activated it; a window that act leaves open is cancelled, so a failing
// test never hangs.
template <typename Window>
void whenWindowShows(std::function<void(Window &)> act, int triesLeft = 50)
{
    QTimer::singleShot(triesLeft == 50 ? 0 : 20, [act, triesLeft]() {
        Window *window = shownWindowOf<Window>();
        if (window && QApplication::activeWindow() != window) {
            window->activateWindow();
            window = nullptr;
        }
        if (!window) {
            if (triesLeft > 0)
                whenWindowShows<Window>(act, triesLeft - 1);
            else
                ADD_FAILURE() << "the window did not show";
            return;
        }
        QPointer<Window> acted(window);
        act(*window);
        QTimer::singleShot(2000, [acted] {
            if (acted && acted->isVisible()) {
                ADD_FAILURE() << "the window was left open";
                acted->reject();
            }
        });
    });
}
