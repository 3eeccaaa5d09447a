#pragma once

// Figures typed as on a desktop of another language: the language the
// program reads numbers in (QLocale's default, set here, so that no test
// needs the system to have that locale installed) and the keys a box
// refuses, counted in place of the desktop's beep.

#include "EntryKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QWidget>

// The desktop's language for numbers while it lives: a German desktop
// writes "1.234,5".
class ScopedNumberLocale
{
public:
    explicit ScopedNumberLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~ScopedNumberLocale() { QLocale::setDefault(m_before); }
    ScopedNumberLocale(const ScopedNumberLocale &) = delete;
    ScopedNumberLocale &operator=(const ScopedNumberLocale &) = delete;

    static QLocale german() { return QLocale(QLocale::German, QLocale::Germany); }
    static QLocale english() { return QLocale(QLocale::English, QLocale::UnitedStates); }

private:
    QLocale m_before;
};

// Counts the signs of refused keys (EntryKeys::refuseKey) while it lives.
class RefusedKeys
{
public:
    RefusedKeys() : m_before(EntryKeys::setKeyRefusedSign([this] { ++count; })) {}
    ~RefusedKeys() { EntryKeys::setKeyRefusedSign(m_before); }
    RefusedKeys(const RefusedKeys &) = delete;
    RefusedKeys &operator=(const RefusedKeys &) = delete;

    int count = 0;

private:
    EntryKeys::KeyRefusedSign m_before;
};

// Types the text into the widget key by key, as QTest's keyClicks does,
// for the test programs that do without the test library.
inline void typeKeysInto(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        const int key = ch.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(widget, &release);
    }
}
