#pragma once

// The access keys a window offers, as a user finds them with Alt: the
// letter of each caption, and every letter the window's controls in view
// share or give to Cancel.

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

namespace AccessKeys {

// The letter Alt takes to a caption's access key ("&Cancel": C), or none.
inline QChar accessKeyOf(const QString &caption)
{
    const QKeySequence key = QKeySequence::mnemonic(caption);
    return key.isEmpty() ? QChar() : QChar(key[0].key()).toUpper();
}

// Every access key the window offers on the page in view, by letter, with
// the captions that own it: the buttons, group boxes, labels that lead to a
// field, and the tabs of its tab strips.
inline QMap<QChar, QStringList> accessKeysInView(QWidget &window)
{
    QMap<QChar, QStringList> keys;
    auto add = [&](const QString &what, const QString &caption) {
        if (const QChar letter = accessKeyOf(caption); !letter.isNull())
            keys[letter] << QStringLiteral("%1 \"%2\"").arg(what, caption);
    };
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&window) || !w->isEnabled())
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            add(QStringLiteral("button"), button->text());
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            add(QStringLiteral("group"), group->title());
        else if (auto *label = qobject_cast<QLabel *>(w); label && label->buddy())
            add(QStringLiteral("label"), label->text());
        else if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->isTabEnabled(i) && tabs->isTabVisible(i))
                    add(QStringLiteral("tab"), tabs->tabText(i));
            }
        }
    }
    return keys;
}

// What is wrong with the access keys of the page in view: a letter that
// belongs to two things (Alt then does one of them by chance), and a
// Cancel on a letter. where names the page in each fault.
inline QStringList accessKeyFaults(QWidget &window, const QString &where)
{
    QStringList faults;
    const QMap<QChar, QStringList> keys = accessKeysInView(window);
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        if (it.value().size() > 1)
            faults << QStringLiteral("%1: Alt+%2 for %3").arg(where, it.key(), it.value().join(u','));
    }
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        QString plain = button->text();
        plain.remove(u'&');
        if (button->isVisibleTo(&window) && plain.trimmed() == QLatin1String("Cancel")
            && !accessKeyOf(button->text()).isNull())
            faults << QStringLiteral("%1: Cancel on Alt+%2").arg(where, accessKeyOf(button->text()));
    }
    return faults;
}

} // namespace AccessKeys
