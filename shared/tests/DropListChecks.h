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

#include "DesktopInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>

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

} // namespace DropListChecks
