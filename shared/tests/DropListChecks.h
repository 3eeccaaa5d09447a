#pragma once

// Types into every drop list of a window as a user does, on the X server of
// run-on-desktop.sh (keys and clicks through DesktopInput.h), and tells
// where a drop list lost what was typed. For each editable combo box shown
// on the window's page in view, in tab order:
//   1. Tab from the field before it into the box (its list may open);
//   2. type the text: the box shows it, whether the list is open or not;
//   3. Tab: the list is shut, the focus has left the box, the text stays;
//   4. Shift+Tab back; when the list opened, Escape shuts it: the text
//      stays and the window stays open;
//   5. click the box's arrow: a list with names opens, one without stays
//      shut (no empty strip); a blank entry is clicked, or else the arrow
//      again, and the list is shut with the text kept;
//   6. Tab out again, the text still as typed.
// The window must be shown and active. The boxes keep the typed texts, so
// the caller can then confirm the window and check what was written.
//
// And, for every drop list of any window (pick lists too), that the
// window's access keys work while its list is open
// (accessKeysWithEveryListOpen).

#include "AccessKeys.h"
#include "DesktopInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>

#include <map>

namespace DropListChecks {

// What was typed into each drop list (by object name), and what went wrong.
struct Outcome
{
    std::map<QString, QString> typed;
    QStringList faults;
};

// The shown, enabled, editable combo boxes of the window, in tab order.
inline QList<QComboBox *> dropListsOf(QWidget *window)
{
    QList<QComboBox *> lists;
    QWidget *start = window;
    for (QWidget *w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        auto *combo = qobject_cast<QComboBox *>(w);
        if (combo && combo->isEditable() && combo->isVisible() && combo->isEnabled() && window->isAncestorOf(combo)
            && !lists.contains(combo))
            lists << combo;
    }
    return lists;
}

// The widget the user tabs from to reach the box.
inline QWidget *fieldBefore(QComboBox *combo)
{
    for (QWidget *w = combo->previousInFocusChain(); w && w != combo; w = w->previousInFocusChain()) {
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && w->focusProxy() == nullptr
            && w->window() == combo->window())
            return w;
    }
    return nullptr;
}

inline bool listOpen(const QComboBox *combo) { return combo->view()->isVisible(); }

// Where the keys go now, for a fault's text.
inline QString focusName()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return QStringLiteral("an open list of ")
            + (popup->parentWidget() ? popup->parentWidget()->objectName() : QString());
    QWidget *w = QApplication::focusWidget();
    return w ? QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
             : QStringLiteral("nothing");
}

// Where the user clicks to open or shut the list: the arrow of the box.
inline QPoint arrowOf(QComboBox *combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QRect arrow =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
    return combo->mapToGlobal(arrow.isValid() ? arrow.center() : QPoint(combo->width() - 6, combo->height() / 2));
}

// Gives the widget the focus and waits until it keeps it (a window that
// has just opened may still put its first field in front).
inline bool focusSettlesOn(QWidget *w)
{
    for (int kept = 0, tries = 0; tries < 50; ++tries) {
        if (QApplication::activePopupWidget())
            DesktopInput::key(Qt::Key_Escape);
        if (!w->hasFocus()) {
            kept = 0;
            w->setFocus(Qt::OtherFocusReason);
        } else if (++kept >= 3) {
            return true;
        }
        QTest::qWait(30);
    }
    return false;
}

// A text for the box that its key filter and length take: letters and
// blanks, cut to what the box holds.
inline QString textFor(const QComboBox *combo, int n)
{
    QString text = QStringLiteral("Kept Name %1").arg(QChar(u'A' + n % 26));
    if (const QLineEdit *edit = combo->lineEdit(); edit && edit->maxLength() < text.size())
        text = text.left(edit->maxLength());
    return text;
}

// With TESSEL_SCREENSHOT_DIR set, a picture of the window with the text
// typed and the list as it stands, named after the window's title and the
// box.
inline void savePicture(QWidget *window, QComboBox *combo)
{
    const QString dir = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QRect area = window->frameGeometry();
    if (listOpen(combo))
        area |= combo->view()->window()->geometry();
    QString title = window->windowTitle();
    title.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    desktopPixels(area).save(QStringLiteral("%1/droplist-%2-%3.png").arg(dir, title, combo->objectName()));
}

// Types into every drop list of the window; texts gives the text for a box
// by its object name (none: textFor).
inline Outcome typeIntoEveryDropList(QWidget *window, const std::map<QString, QString> &texts = {})
{
    Outcome out;
    if (!onRealDesktop() || !DesktopInput::available()) {
        out.faults << QStringLiteral("not on an X server that takes test input");
        return out;
    }
    const QList<QComboBox *> lists = dropListsOf(window);
    int n = 0;
    for (QComboBox *combo : lists) {
        const QString name = combo->objectName();
        const auto given = texts.find(name);
        const QString text = given != texts.end() ? given->second : textFor(combo, n++);
        auto fault = [&](const QString &what) { out.faults << name + QStringLiteral(": ") + what; };
        // The box has the focus, or its open list has.
        auto inBox = [&] {
            return combo->hasFocus()
                || (listOpen(combo) && QApplication::activePopupWidget() == combo->view()->window());
        };

        // What the list holds: names, and a blank entry (where the first is).
        bool hasNames = false;
        int blankRow = -1;
        for (int i = 0; i < combo->count(); ++i) {
            if (combo->itemText(i).trimmed().isEmpty())
                blankRow = blankRow < 0 ? i : blankRow;
            else
                hasNames = true;
        }
        // A list with names may open as the box is entered; it is given
        // the time to, under a busy machine too.
        auto settleList = [&] {
            if (hasNames)
                waitOnDesktop([&] { return listOpen(combo); }, 300);
        };

        QWidget *before = fieldBefore(combo);
        if (!before) {
            fault(QStringLiteral("no field before it to tab from"));
            continue;
        }
        if (!focusSettlesOn(before)) {
            fault(QStringLiteral("%1 before it does not keep the focus: the keys go to %2")
                      .arg(before->objectName(), focusName()));
            continue;
        }
        DesktopInput::key(Qt::Key_Tab);
        if (!waitOnDesktop(inBox, 1000)) {
            fault(QStringLiteral("Tab from %1 did not reach it: the keys go to %2")
                      .arg(before->objectName(), focusName()));
            continue;
        }
        settleList();
        const bool opened = listOpen(combo);

        DesktopInput::type(text);
        savePicture(window, combo);
        if (combo->currentText() != text)
            fault(QStringLiteral("typed \"%1\" (list %2), shows \"%3\"")
                      .arg(text, opened ? QStringLiteral("open") : QStringLiteral("shut"), combo->currentText()));

        DesktopInput::key(Qt::Key_Tab);
        waitOnDesktop([&] { return !inBox(); }, 1000);
        if (listOpen(combo))
            fault(QStringLiteral("the list stays open after Tab"));
        if (inBox())
            fault(QStringLiteral("Tab did not leave it"));
        if (combo->currentText() != text)
            fault(QStringLiteral("Tab out left \"%1\"").arg(combo->currentText()));

        DesktopInput::key(Qt::Key_Tab, Qt::ShiftModifier);
        if (!waitOnDesktop(inBox, 1000)) {
            fault(QStringLiteral("Shift+Tab did not come back to it: the keys go to %1").arg(focusName()));
            continue;
        }
        settleList();
        if (listOpen(combo)) {
            DesktopInput::key(Qt::Key_Escape);
            waitOnDesktop([&] { return !listOpen(combo); }, 1000);
            if (listOpen(combo))
                fault(QStringLiteral("Escape did not shut the list"));
            if (!window->isVisible()) {
                fault(QStringLiteral("Escape in the open list closed the window"));
                return out;
            }
            if (combo->currentText() != text)
                fault(QStringLiteral("Escape left \"%1\"").arg(combo->currentText()));
        }

        DesktopInput::click(arrowOf(combo));
        waitOnDesktop([&] { return listOpen(combo); }, 500);
        if (!hasNames && listOpen(combo))
            fault(QStringLiteral("a list with nothing in it opened"));
        if (hasNames && !listOpen(combo))
            fault(QStringLiteral("the arrow did not open the list"));
        if (listOpen(combo)) {
            QAbstractItemView *view = combo->view();
            if (blankRow >= 0) {
                const QRect row = view->visualRect(view->model()->index(blankRow, combo->modelColumn()));
                DesktopInput::click(view->viewport()->mapToGlobal(row.center()));
            } else {
                DesktopInput::click(arrowOf(combo));
            }
            waitOnDesktop([&] { return !listOpen(combo); }, 1000);
            if (listOpen(combo))
                fault(QStringLiteral("the list did not shut"));
            if (combo->currentText() != text)
                fault(QStringLiteral("shutting the list %1 left \"%2\"")
                          .arg(blankRow >= 0 ? QStringLiteral("on its blank entry") : QStringLiteral("by its arrow"),
                               combo->currentText()));
        }
        if (!combo->hasFocus())
            combo->setFocus(Qt::OtherFocusReason);
        DesktopInput::key(Qt::Key_Tab);
        waitOnDesktop([&] { return !combo->hasFocus(); }, 1000);
        if (combo->currentText() != text)
            fault(QStringLiteral("leaving at last left \"%1\"").arg(combo->currentText()));
        out.typed[name] = text;
    }
    // No list is left open over the window (the field after the last box
    // may be a pick list that opens as it is entered).
    if (QApplication::activePopupWidget())
        DesktopInput::key(Qt::Key_Escape);
    if (lists.isEmpty())
        out.faults << QStringLiteral("no drop list in view");
    return out;
}

// The drop lists gone through, and what went wrong.
struct KeysOutcome
{
    int lists = 0;
    QStringList faults;
};

// A letter that none of the window's captions gives to a control: Alt with
// it is an access key only of what the caller gives it. Null when every
// letter is taken.
inline QChar freeAccessLetter(QWidget *window)
{
    QString taken;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        QStringList captions;
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            captions << button->text();
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            captions << group->title();
        else if (auto *label = qobject_cast<QLabel *>(w))
            captions << label->text();
        else if (auto *tabs = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < tabs->count(); ++i)
                captions << tabs->tabText(i);
        for (const QString &caption : std::as_const(captions))
            if (const QChar letter = AccessKeys::accessKeyOf(caption); !letter.isNull())
                taken += letter;
    }
    for (const QChar letter : QStringLiteral("QJZXKYVWGBUMPHFDLTRSNOIECA"))
        if (!taken.contains(letter))
            return letter;
    return QChar();
}

// A box's name for a fault: its object name, else the caption of the label
// that leads to it, else its place in the tab order.
inline QString boxName(QComboBox *combo, int place)
{
    if (!combo->objectName().isEmpty())
        return combo->objectName();
    for (QLabel *label : combo->window()->findChildren<QLabel *>())
        if (label->buddy() == combo)
            return QStringLiteral("the list \"%1\"").arg(label->text().remove(u'&'));
    return QStringLiteral("list %1 in the tab order").arg(place + 1);
}

// For each shown, enabled combo box of the window whose list holds names
// (editable or a pick list), in tab order, on each page of the window's
// tab widgets: the box is given the focus, F4 opens its list, Down moves
// the highlight, and Alt with a letter the window's access key stands on
// (a shortcut of the window, made for the check and taken away after, on a
// letter no caption takes) must act as it does with the list shut: the
// shortcut acts once, the list is shut and the box shows what it showed
// (the entry of a pick list, the text of an editable box), nothing chosen.
// The pages and the focus are given back as they were. The window must be
// shown and active, on the X server of run-on-desktop.sh.
inline KeysOutcome accessKeysWithEveryListOpen(QWidget *window)
{
    KeysOutcome out;
    // The boxes in view, not yet gone through.
    QList<QComboBox *> done;
    auto listsInView = [&] {
        QList<QComboBox *> lists;
        for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
            auto *combo = qobject_cast<QComboBox *>(w);
            bool hasNames = false;
            for (int i = 0; combo && i < combo->count() && !hasNames; ++i)
                hasNames = !combo->itemText(i).trimmed().isEmpty();
            if (combo && hasNames && combo->isVisible() && combo->isEnabled() && window->isAncestorOf(combo)
                && !lists.contains(combo) && !done.contains(combo))
                lists << combo;
        }
        return lists;
    };
    const QList<QComboBox *> first = listsInView();
    QList<QTabWidget *> tabs;
    for (QTabWidget *pages : window->findChildren<QTabWidget *>())
        if (pages->isVisible())
            tabs << pages;
    bool anyBox = !first.isEmpty();
    for (QTabWidget *pages : std::as_const(tabs))
        for (int i = 0; i < pages->count() && !anyBox; ++i)
            anyBox = !pages->widget(i)->findChildren<QComboBox *>().isEmpty();
    if (!anyBox)
        return out;
    if (!onRealDesktop() || !DesktopInput::available()) {
        out.faults << QStringLiteral("not on an X server that takes test input");
        return out;
    }
    const QChar letter = freeAccessLetter(window);
    if (letter.isNull()) {
        out.faults << QStringLiteral("every letter is an access key of the window");
        return out;
    }
    const auto key = Qt::Key(letter.unicode());
    QPointer<QWidget> focus = window->focusWidget();
    int acted = 0;
    QShortcut probe(QKeySequence(Qt::ALT | key), window);
    QObject::connect(&probe, &QShortcut::activated, [&acted] { ++acted; });
    QObject::connect(&probe, &QShortcut::activatedAmbiguously, [&out, letter] {
        out.faults << QStringLiteral("Alt+%1 is taken in the window").arg(letter);
    });
    // Goes through the boxes in view; false when the window closed.
    auto goThrough = [&](const QList<QComboBox *> &lists) {
        for (QComboBox *combo : lists) {
            done << combo;
            const QString name = boxName(combo, int(done.size()) - 1);
            auto fault = [&](const QString &what) { out.faults << name + QStringLiteral(": ") + what; };
            if (!combo->isVisible())
                continue;
            if (!focusSettlesOn(combo)) {
                fault(QStringLiteral("does not keep the focus: the keys go to %1").arg(focusName()));
                continue;
            }
            const QString shown = combo->currentText();
            const int index = combo->currentIndex();
            DesktopInput::key(Qt::Key_F4);
            if (!waitOnDesktop([&] { return listOpen(combo); }, 1000)) {
                fault(QStringLiteral("F4 did not open the list"));
                continue;
            }
            ++out.lists;
            DesktopInput::key(Qt::Key_Down);
            acted = 0;
            DesktopInput::key(key, Qt::AltModifier);
            waitOnDesktop([&] { return acted > 0 && !listOpen(combo); }, 1000);
            if (acted != 1)
                fault(QStringLiteral("Alt+%1, the window's access key, %2 while the list was open")
                          .arg(letter)
                          .arg(acted == 0 ? QStringLiteral("did nothing")
                                          : QStringLiteral("acted %1 times").arg(acted)));
            if (listOpen(combo)) {
                fault(QStringLiteral("the list stays open after an access key"));
                DesktopInput::key(Qt::Key_Escape);
                waitOnDesktop([&] { return !listOpen(combo); }, 1000);
            }
            if (!window->isVisible()) {
                fault(QStringLiteral("the window closed"));
                return false;
            }
            // What the box shows: the text of an editable one (whose entry
            // follows its text), the entry of a pick list.
            if (combo->currentText() != shown || (!combo->isEditable() && combo->currentIndex() != index))
                fault(QStringLiteral("shows \"%1\" (entry %2) after the access key, where it showed \"%3\" (entry %4)")
                          .arg(combo->currentText())
                          .arg(combo->currentIndex())
                          .arg(shown)
                          .arg(index));
        }
        return true;
    };
    if (!goThrough(first))
        return out;
    for (QTabWidget *pages : std::as_const(tabs)) {
        const int shownPage = pages->currentIndex();
        for (int i = 0; i < pages->count(); ++i) {
            if (i == shownPage || !pages->isTabEnabled(i))
                continue;
            pages->setCurrentIndex(i);
            DesktopInput::settle(50);
            if (!goThrough(listsInView()))
                return out;
        }
        pages->setCurrentIndex(shownPage);
    }
    if (focus && focus->isVisible())
        focusSettlesOn(focus);
    return out;
}

} // namespace DropListChecks
