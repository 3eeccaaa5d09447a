#pragma once

// A road of the keyboard month's walk (KeyboardMonthWalkTests.cpp): figures
// typed into the full data-entry window, then the access keys of its tabs.
// The window opens from View > Data Entry; the user types a new current
// price (and leaves it still being typed), presses Alt+O for "Company
// &Other", types a telephone number there, then Alt+C for "&Company Data"
// (Cancel shares no letter with it) and the letters of the other tabs. Each
// letter opens its tab, the window stays open and shows what was typed; OK
// then keeps both figures in the company, which is saved afterwards, as the
// walk keeps it between its roads. Offscreen the keys go to the widget with
// the focus; on a desktop they are the keyboard's.

#include "ProgramWalk.h"

#include "DesktopInput.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabBar>
#include <QTest>

#include <iterator>

namespace programWalk {

namespace accessKeysRoad {

inline void pressKeys(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (onRealDesktop())
        DesktopInput::key(key, modifiers);
    else if (QWidget *at = QApplication::focusWidget())
        QTest::keyClick(at, key, modifiers);
    settleKeys();
}

// A click into the field, all of it selected, the text typed; the focus
// stays there.
inline void typeOver(QLineEdit *field, const QString &text)
{
    if (onRealDesktop()) {
        DesktopInput::click(field->mapToGlobal(field->rect().center()));
        settleKeys();
        field->selectAll();
        DesktopInput::type(text);
    } else {
        QTest::mouseClick(field, Qt::LeftButton);
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    settleKeys();
}

} // namespace accessKeysRoad

inline void walkAccessKeysKeepTypedWork(ProgramWalk &walk)
{
    using namespace accessKeysRoad;
    walk.setStep("full data entry: access keys with typed figures");
    walk.clearActions();
    walk.answerMessage = [](const QString &text) {
        return text.endsWith(QStringLiteral("Save changes?")) ? QMessageBox::No : QMessageBox::NoButton;
    };
    ZRDCompanyPtr company = walk.ctx().objCurrentCompany;
    ASSERT_TRUE(company) << walk.step() << ": no company is open";
    const QString price = QString::number(company->sngCurPrice + 1.25, 'f', 2);
    const QString phone = QStringLiteral("555 0142");

    struct Press
    {
        Qt::Key key;
        int tab; // the tab it opens, 0-based
    };
    // Alt+O, the telephone typed, then Alt+C and every other tab's letter.
    const Press presses[] = {{Qt::Key_O, 3}, {Qt::Key_C, 0}, {Qt::Key_Y, 1}, {Qt::Key_Q, 2},
                             {Qt::Key_P, 4}, {Qt::Key_O, 3}, {Qt::Key_C, 0}};
    QStringList faults;
    bool reachedOk = false;
    walk.on(QStringLiteral("frmDataEntry"), [&](QWidget *w) {
        auto *tabs = w->findChild<QTabBar *>(QStringLiteral("tbsDataEntry"));
        auto *priceBox = w->findChild<QLineEdit *>(QStringLiteral("txtCurrentPrice"));
        QLineEdit *phoneBox = nullptr; // on a page that joins the window when it is first shown
        if (!tabs || !priceBox || !priceBox->isVisible()) {
            ADD_FAILURE() << walk.step() << ": the company page with its current price is not in view";
            walk.leaveWithEscape(w);
            return;
        }
        typeOver(priceBox, price); // still being typed when the first letter comes
        for (qsizetype i = 0; i < qsizetype(std::size(presses)); ++i) {
            const Press &p = presses[i];
            const QString letter = QKeySequence(p.key).toString();
            pressKeys(p.key, Qt::AltModifier);
            if (!w->isVisible()) {
                faults << QStringLiteral("Alt+%1 closed the window").arg(letter);
                return;
            }
            if (tabs->currentIndex() != p.tab)
                faults << QStringLiteral("Alt+%1 shows tab %2, not \"%3\"")
                              .arg(letter)
                              .arg(tabs->currentIndex() + 1)
                              .arg(tabs->tabText(p.tab));
            if (priceBox->text() != price)
                faults << QStringLiteral("after Alt+%1 the price shows \"%2\"").arg(letter, priceBox->text());
            if (i == 0) {
                walk.screenshot(w, QStringLiteral("frmDataEntry-alt-o"));
                phoneBox = w->findChild<QLineEdit *>(QStringLiteral("txtTel"));
                if (!phoneBox || !phoneBox->isVisible()) {
                    faults << QStringLiteral("Alt+O shows no telephone box");
                    break;
                }
                typeOver(phoneBox, phone);
            } else if (phoneBox->text() != phone) {
                faults << QStringLiteral("after Alt+%1 the telephone shows \"%2\"").arg(letter, phoneBox->text());
            }
        }
        walk.screenshot(w, QStringLiteral("frmDataEntry-alt-c"));
        reachedOk = true;
        walk.click(w, QStringLiteral("OK"));
    });
    walk.clearSeen();
    walk.pick("mnuViewDataEntry");
    ProgramWalk::settle();
    EXPECT_TRUE(walk.seen().contains(QStringLiteral("frmDataEntry"))) << walk.step() << ": no data-entry window";
    EXPECT_TRUE(faults.isEmpty()) << walk.step() << ": " << faults.join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(reachedOk) << walk.step() << ": the window was gone before OK";
    ASSERT_TRUE(walk.ctx().objCurrentCompany) << walk.step();
    EXPECT_EQ(QString::number(walk.ctx().objCurrentCompany->sngCurPrice, 'f', 2).toStdString(), price.toStdString())
        << walk.step() << ": the price typed is not in the company";
    EXPECT_EQ(walk.ctx().objCurrentCompany->strPhoneNumber.toStdString(), phone.toStdString())
        << walk.step() << ": the telephone typed is not in the company";

    saveAfterRoad(walk, "File > Save after the access keys");
}

} // namespace programWalk
