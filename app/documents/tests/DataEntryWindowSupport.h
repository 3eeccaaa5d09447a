#pragma once

// What the data-entry window tests share: a settings object in a temporary
// folder on a fixed 1024 x 768 screen (at 96 dots per inch, 15 twips a
// pixel), and a way to act on the modal window once it is up.

#include "DesktopChecks.h"
#include "GuiTestApp.h"
#include "Localizer.h"
#include "TestDates.h"
#include "ZRDCompany.h"
#include "ZRDDataEntry.h"
#include "ZRDRegistry.h"
#include "frmDataEntry.h"
#include "mdlDataEntryWindow.h"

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

// A study with a latest quarter, so that every window has a field to put
// the focus in.
inline ZRDCompanyPtr studyWithQuarters()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Acme Tools");
    c->strSymbol = QStringLiteral("ACM");
    c->intLastFY = 2023;
    c->datLastFY = day(2023, 12, 31);
    c->datLatestQData = day(2024, 3, 31);
    c->datLatestQEnding = day(2024, 3, 31);
    c->datLatestMData = day(2024, 4, 30);
    for (int k = 0; k < 10; ++k) {
        c->vntYSales[k] = 900 - 50 * k;
        c->vntYEPS[k] = 2.5 - 0.1 * k;
        c->vntYHigh[k] = 40 - k;
        c->vntYLow[k] = 25 - k;
    }
    for (int k = 0; k < 36; ++k) {
        c->vntQSales[k] = 220 - k;
        c->vntQEPS[k] = 0.6;
    }
    return c;
}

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
template <typename Window>
void clickButton(Window &window, const QString &caption)
{
    const auto buttons = window.control()->template findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (button->text().remove(QLatin1Char('&')) == caption && button->isVisibleTo(&window)) {
            button->setFocus(Qt::MouseFocusReason);
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << qPrintable(caption);
}

// Gives the control's field of that name the focus and types the text over
// what it shows.
template <typename Window>
void typeIntoField(Window &window, const char *name, const QString &text)
{
    auto *field = qobject_cast<QLineEdit *>(window.control()->field(QString::fromLatin1(name)));
    ASSERT_NE(field, nullptr) << name;
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    typeText(field, text);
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
// activated it; a window that act leaves open for longer than
// leftOpenAfterMs is cancelled, so a failing test never hangs.
template <typename Window>
void whenWindowShows(std::function<void(Window &)> act, int leftOpenAfterMs = 2000, int triesLeft = 50)
{
    QTimer::singleShot(triesLeft == 50 ? 0 : 20, [act, leftOpenAfterMs, triesLeft]() {
        Window *window = shownWindowOf<Window>();
        if (window && QApplication::activeWindow() != window) {
            window->activateWindow();
            window = nullptr;
        }
        if (!window) {
            if (triesLeft > 0)
                whenWindowShows<Window>(act, leftOpenAfterMs, triesLeft - 1);
            else
                ADD_FAILURE() << "the window did not show";
            return;
        }
        QPointer<Window> acted(window);
        act(*window);
        QTimer::singleShot(leftOpenAfterMs, [acted] {
            if (acted && acted->isVisible()) {
                ADD_FAILURE() << "the window was left open";
                acted->reject();
            }
        });
    });
}

// The data-entry module on test settings, with a new company to edit.
struct DataEntryModuleFixture
{
    DataEntryModuleFixture()
    {
        guiTestApp();
        settings = makeTestSettings(dir);
        module.InitDataEntry(std::make_shared<Localizer>(), settings, nullptr);
        company = std::make_shared<ZRDCompany>();
    }

    QTemporaryDir dir;
    std::shared_ptr<ZRDRegistry> settings;
    mdlDataEntryWindow module;
    ZRDCompanyPtr company;
};

inline frmDataEntry *shownDataEntryWindow()
{
    return shownWindowOf<frmDataEntry>();
}

// Runs act on the data-entry window once the modal loop has shown and
// activated it. An access key clicks its button after a short animation, so
// the window is given two seconds to close before it counts as left open.
inline void whenDataEntryShows(std::function<void(frmDataEntry &)> act)
{
    whenWindowShows<frmDataEntry>(std::move(act));
}

// What whenModalActive does with a window its act leaves open: cancels it,
// or cancels it and fails the test (an act that should have closed it).
enum class LeftOpen { Cancel, Fail };

// Runs act on the modal window once it is up and active (on a desktop,
// once the window manager has shown and activated it); a window act leaves
// open is cancelled.
inline void whenModalActive(std::function<void(QDialog &)> act, LeftOpen leftOpen = LeftOpen::Cancel,
                            int triesLeft = 150)
{
    QTimer::singleShot(20, [act, leftOpen, triesLeft] {
        auto *window = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (window && QApplication::activeWindow() != window && !onRealDesktop())
            window->activateWindow();
        if (!window || QApplication::activeWindow() != window) {
            if (triesLeft > 0)
                whenModalActive(act, leftOpen, triesLeft - 1);
            else
                ADD_FAILURE() << "no window became active";
            return;
        }
        QPointer<QDialog> acted(window);
        act(*window);
        if (acted && acted->isVisible()) {
            if (leftOpen == LeftOpen::Fail)
                ADD_FAILURE() << "the window was left open";
            acted->reject();
        }
    });
}
