#pragma once

// A window passed through as a user passes through it without typing: each
// page chosen in turn with a click on its tab, and walked with Tab from the
// field the page opens on until the focus comes round to it again, so that
// every box of every page is entered and left; then a command of the window
// (OK) given while the focus is in a text box, as its access key or a
// press of its default button gives it. The keys and clicks are the
// caller's: sent to the widget with the focus offscreen, the keyboard's and
// the mouse's on a desktop.

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QPoint>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

#include <functional>

namespace BoxVisit {

struct Input
{
    std::function<void()> tab;                          // one press of Tab
    std::function<void(QWidget *, QPoint)> click;       // a click at a point of a widget
    std::function<void(QWidget *, int, Qt::KeyboardModifiers)> key; // a key on the widget with the focus
    std::function<void()> settle;                       // what a desktop sends late
};

struct Visit
{
    QStringList boxes;  // the text boxes the focus passed through, in order
    QStringList faults; // where the walk did not come round
};

inline void settled(const Input &in)
{
    if (in.settle)
        in.settle();
}

// A text box that takes typing (an editable combo box's edit included).
inline QLineEdit *typingBox(QWidget *w)
{
    auto *box = qobject_cast<QLineEdit *>(w);
    if (!box) {
        const auto edits = w ? w->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly) : QList<QLineEdit *>();
        box = edits.size() == 1 ? edits.first() : nullptr;
    }
    return box && !box->isReadOnly() && box->isEnabled() ? box : nullptr;
}

// Tab from the focus until it is back where it started, at most limit
// presses; the text boxes passed are added to visit.
inline void tabRound(const Input &in, Visit &visit, const QString &where, int limit = 600)
{
    QWidget *start = QApplication::focusWidget();
    if (!start) {
        visit.faults << where + QStringLiteral(": nothing has the focus");
        return;
    }
    for (int i = 0; i < limit; ++i) {
        in.tab();
        settled(in);
        QWidget *now = QApplication::focusWidget();
        if (!now) {
            visit.faults << where + QStringLiteral(": the focus went out of the window");
            return;
        }
        if (QLineEdit *box = typingBox(now))
            visit.boxes << (box->objectName().isEmpty() ? now->objectName() : box->objectName());
        if (now == start)
            return;
    }
    visit.faults << where + QStringLiteral(": Tab does not come round to ") + start->objectName();
}

// Every page of tabs in turn, each chosen with a click on its tab and
// walked round with Tab; without a tab strip, the one page from the focus.
inline Visit everyPage(const Input &in, QTabBar *tabs)
{
    Visit visit;
    if (!tabs || tabs->count() == 0) {
        tabRound(in, visit, QStringLiteral("the page"));
        return visit;
    }
    for (int p = 0; p < tabs->count(); ++p) {
        const QString where = QStringLiteral("page \"%1\"").arg(tabs->tabText(p).remove(QLatin1Char('&')));
        in.click(tabs, tabs->tabRect(p).center());
        settled(in);
        if (tabs->currentIndex() != p) {
            visit.faults << where + QStringLiteral(": a click on its tab does not show it");
            continue;
        }
        tabRound(in, visit, where);
    }
    return visit;
}

// Tab on until the focus is in a text box that takes typing, at most limit
// presses; that box, or null.
inline QLineEdit *tabToABox(const Input &in, int limit = 100)
{
    for (int i = 0; i <= limit; ++i) {
        if (QLineEdit *box = typingBox(QApplication::focusWidget()))
            return box;
        in.tab();
        settled(in);
    }
    return nullptr;
}

// The button given with the focus left where it is: its access key when
// its caption has one, else a press that moves no focus (as Enter on a
// default button, or a shortcut, gives it).
inline void pressLeavingTheFocus(const Input &in, QAbstractButton *button)
{
    if (!button)
        return;
    const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
    if (!mnemonic.isEmpty() && QApplication::focusWidget()) {
        const QKeyCombination combination = mnemonic[0];
        in.key(QApplication::focusWidget(), combination.key(), combination.keyboardModifiers());
    } else {
        button->click();
    }
    settled(in);
}

} // namespace BoxVisit
