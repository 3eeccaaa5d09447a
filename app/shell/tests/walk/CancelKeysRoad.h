#pragma once

// A road of the keyboard month's walk (KeyboardMonthWalkTests.cpp): work
// typed or chosen in the windows the main window's menus open, then Alt
// with the letter their Cancel once had.
//
// The company's notes, its share split, its Save As, a new favourite web
// site and the price files' field order: in each the user types (or adds a
// field), presses Alt with Cancel's old letter, and the window stays open
// with the work in it and no letter typed into it. Escape then leaves the
// window, and nothing of the work reaches the company or the settings.
// Offscreen the keys go to the widget with the focus; on a desktop they
// are the keyboard's.

#include "ProgramWalk.h"

#include "AccessKeysRoad.h"
#include "DesktopInput.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QPlainTextEdit>

namespace programWalk {

namespace cancelKeysRoad {

// What the user has put into the box or list.
inline QString workIn(QWidget *holder)
{
    if (auto *line = qobject_cast<QLineEdit *>(holder))
        return line->text();
    if (auto *text = qobject_cast<QPlainTextEdit *>(holder))
        return text->toPlainText();
    if (auto *list = qobject_cast<QListWidget *>(holder)) {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
        return rows.join(u'|');
    }
    return QString();
}

// A click into the box, all of it selected, the text typed over it.
inline void typeOver(QWidget *box, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(box)) {
        accessKeysRoad::typeOver(line, text);
        return;
    }
    auto *plain = qobject_cast<QPlainTextEdit *>(box);
    if (onRealDesktop()) {
        DesktopInput::click(box->mapToGlobal(box->rect().center()));
        settleKeys();
        if (plain)
            plain->selectAll();
        DesktopInput::type(text);
    } else {
        QTest::mouseClick(box, Qt::LeftButton);
        box->setFocus(Qt::MouseFocusReason);
        if (plain)
            plain->selectAll();
        QTest::keyClicks(box, text);
    }
    settleKeys();
}

// Alt with the letter, then Escape: the faults met on the way.
inline QStringList letterThenEscape(ProgramWalk &walk, QWidget *window, QWidget *holder, Qt::Key letter)
{
    QStringList faults;
    const QString work = workIn(holder);
    const QString key = QKeySequence(letter).toString();
    accessKeysRoad::pressKeys(letter, Qt::AltModifier);
    // A button reached by its letter shows pressed at once and clicks a
    // moment later.
    QStringList pressed;
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (button->isDown())
            pressed << button->text();
    }
    if (onRealDesktop())
        DesktopInput::settle(200);
    if (!pressed.isEmpty() || !window->isVisible())
        return faults << QStringLiteral("Alt+%1 pressed %2").arg(key, pressed.isEmpty() ? QStringLiteral("a button")
                                                                                       : pressed.join(u','));
    if (workIn(holder) != work)
        faults << QStringLiteral("after Alt+%1 it holds \"%2\", not \"%3\"").arg(key, workIn(holder), work);
    walk.screenshot(window, ModalWatcher::windowName(window) + QStringLiteral("-alt-") + key);
    accessKeysRoad::pressKeys(Qt::Key_Escape, Qt::NoModifier);
    if (onRealDesktop())
        waitOnDesktop([window] { return !window->isVisible(); });
    if (window->isVisible()) {
        faults << QStringLiteral("Escape leaves it open");
        walk.closeAnyway(window);
    }
    return faults;
}

} // namespace cancelKeysRoad

inline void walkCancelLettersKeepTheWork(ProgramWalk &walk)
{
    using namespace cancelKeysRoad;
    ZRDCompanyPtr company = walk.ctx().objCurrentCompany;
    ASSERT_TRUE(company) << "no company is open";
    const QString notes = company->strNotes;
    const double eps = double(company->vntYEPS[0]);
    const QString name = company->strName;
    const QString order = walk.ctx().registry().PriceUpdateFieldOrder();

    struct Window
    {
        const char *item;     // the menu item that opens it
        const char *window;   // the window the letter is pressed in
        const char *outer;    // a window that opens it by its button, and the button; null: none
        const char *button;
        const char *box;      // where the user types; null: a field added to the order
        const char *text;
        Qt::Key letter;       // Cancel's old letter
    } const windows[] = {
        {"mnuViewNotes", "frmNotes", nullptr, nullptr, "txtNotes", "Call the plant manager", Qt::Key_C},
        {"mnuOptionsShareSplit", "frmShareSplit", nullptr, nullptr, "txtNew", "2", Qt::Key_C},
        {"mnuFileSaveAs", "frmSave", nullptr, nullptr, "txtCompany", "Acme Holdings", Qt::Key_C},
        {"mnuViewWebSites", "frmEditWebSite", "frmWebSites", "Add site", "txtName", "Club forum", Qt::Key_C},
        {"mnuFileUpdatePrice", "frmPriceConfig", "frmPriceUpdate", "Setup", nullptr, nullptr, Qt::Key_L},
    };
    for (const Window &w : windows) {
        walk.setStep(std::string("Alt with Cancel's old letter in ") + w.window);
        walk.clearActions();
        walk.answerMessage = {};
        QStringList faults;
        const QString window = QString::fromLatin1(w.window);
        walk.on(window, [&](QWidget *shown) {
            QWidget *holder = nullptr;
            if (w.box) {
                holder = shown->findChild<QWidget *>(QString::fromLatin1(w.box));
                if (holder)
                    typeOver(holder, QString::fromLatin1(w.text));
            } else if (auto *fields = shown->findChild<QListWidget *>(QStringLiteral("lstFields"))) {
                // The exchange joins the order, with a click on its row and on Add.
                fields->setCurrentRow(3);
                walk.click(shown, QStringLiteral("Add field"));
                settleKeys();
                holder = shown->findChild<QListWidget *>(QStringLiteral("lstSelected"));
            }
            if (!holder) {
                faults << QStringLiteral("nothing to work in");
                walk.closeAnyway(shown);
                return;
            }
            faults << letterThenEscape(walk, shown, holder, w.letter);
        });
        if (w.outer)
            walk.on(QString::fromLatin1(w.outer), [&walk, &w](QWidget *outer) {
                walk.click(outer, QString::fromLatin1(w.button));
                if (outer->isVisible())
                    walk.leaveWithEscape(outer);
            });
        walk.clearSeen();
        walk.pick(w.item);
        EXPECT_TRUE(walk.seen().contains(window)) << walk.step() << ": it did not open ("
                                                  << walk.seen().join(u' ').toStdString() << ")";
        EXPECT_TRUE(faults.isEmpty()) << walk.step() << ": " << faults.join(QStringLiteral("; ")).toStdString();
    }
    walk.clearActions();
    // The views hand back copies: the company is the one still open.
    const qint32 id = company->lngCompanyID;
    company = walk.ctx().objCurrentCompany;
    ASSERT_TRUE(company && company->lngCompanyID == id) << "another company is open";
    walk.window().updateModifiedMarker();
    EXPECT_FALSE(walk.window().isWindowModified()) << "the company is marked changed";
    EXPECT_EQ(company->strNotes.toStdString(), notes.toStdString()) << "the notes changed";
    // A split by two would halve it; the views may hand it back in single
    // precision.
    EXPECT_NEAR(double(company->vntYEPS[0]), eps, 1e-5) << "the company was split";
    EXPECT_EQ(company->strName.toStdString(), name.toStdString()) << "the company was renamed";
    EXPECT_EQ(walk.ctx().registry().PriceUpdateFieldOrder().toStdString(), order.toStdString())
        << "the field order was stored";
}

} // namespace programWalk
