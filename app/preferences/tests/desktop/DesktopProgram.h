#pragma once

// The program as the desktop tests of the preferences meet it: the main
// window (a stand-in of its size) shown on a real desktop with the
// preferences group plugged in, and the user's keys and clicks through the
// window system.

#include "../PreferencesTestSupport.h"

#include "DesktopChecks.h"
#include "DesktopInput.h"
#include "NextModal.h"
#include "PreferencesCommands.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <functional>

// The program as the user has it: the main window shown, the preferences
// group plugged in (through it goes every help request of the program).
struct DesktopProgram : PreferencesSandbox
{
    PreferencesCommands *group = nullptr;

    DesktopProgram()
    {
        host.window.setObjectName(QStringLiteral("frmMarlow"));
        host.window.setWindowTitle(QStringLiteral("Tessel"));
        host.window.setGeometry(40, 40, 1100, 700);
        host.window.show();
        EXPECT_TRUE(waitOnDesktop([this] { return desktopStackPosition(&host.window) >= 0; }));
        PreferencesCommands::plug(*ctx, host);
        group = PreferencesCommands::of(host);
    }

    QWidget *mainWindow() { return &host.window; }
    QWidget *helpWindow() { return group ? group->help().viewer() : nullptr; }
};

// A click as the user makes it: through the window system, in the middle
// of the widget (a window that a modal one blocks never gets it).
inline void userClicks(QWidget *widget)
{
    if (!widget)
        return;
    QWidget *window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(window, widget->rect().center()));
}

// A key as the user presses it: through the window system, to the widget
// that has the window's focus.
inline void userPresses(QWidget *window, Qt::Key key)
{
    QTest::keyClick(window->windowHandle(), key);
}

inline QPushButton *buttonCaptioned(QWidget *window, const QString &caption)
{
    for (QPushButton *button : window->findChildren<QPushButton *>())
        if (button->text().remove(QLatin1Char('&')) == caption && button->isVisibleTo(window))
            return button;
    ADD_FAILURE() << "no button " << qPrintable(caption) << " in " << qPrintable(window->objectName());
    return nullptr;
}

// With TESSEL_SCREENSHOT_DIR set, the whole screen as the user sees it, for
// the eye.
inline void saveScreen(const QString &name)
{
    const QString folder = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    if (folder.isEmpty() || !QGuiApplication::primaryScreen())
        return;
    QTest::qWait(300);
    const QImage screen = desktopPixels(QGuiApplication::primaryScreen()->geometry());
    screen.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

inline void closeModal(QWidget *modal)
{
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else if (modal)
        modal->close();
}

// Takes a road inside the next modal window, once the window manager shows
// it: road(modal) asks for what it opens. The modal window is closed
// afterwards whatever happened, so a failing road never leaves the test
// waiting. Set up before the call that opens the modal window.
inline void inNextModal(std::function<void(QWidget *modal)> road, QWidget *skip = nullptr)
{
    onNextModal(
        [road](QWidget *modal) {
            QPointer<QWidget> guard(modal);
            if (waitOnDesktop([&] { return guard && desktopStackPosition(guard) >= 0; })) {
                modal->activateWindow();
                waitOnDesktop([&] { return guard && keysGoTo(guard); });
                // A user takes a moment before the first key: the window's
                // own activations, still on their way, come first.
                DesktopInput::settle(150);
                if (guard)
                    road(modal);
            } else {
                ADD_FAILURE() << "the window manager never showed " << qPrintable(modal->objectName());
            }
            if (guard && guard->isVisible() && QApplication::activeModalWidget() == guard)
                closeModal(guard);
        },
        skip);
}

