#pragma once

// A road of the keyboard month's walk (KeyboardMonthWalkTests.cpp): a figure the preferred procedure refuses, and the
// typing that follows. From the View menu the calculator opens on the company; the user goes with Tab from the
// first field to the sales growth, types a percentage far too large and presses Tab. The window says why; once
// that message is answered (on a desktop the window manager then puts the window back in front), the focus is back
// in the sales growth, which shows the growth kept, all of it selected, so that the next figure typed replaces it
// there and not the pre-tax margin in the next box. On a desktop the keys go through the X server, as the user's
// do. The calculator is then cancelled: the company stays as the later roads expect it.

#include "ProgramWalk.h"

#include "DesktopInput.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

namespace programWalk {

inline void walkARefusedFigureInThePreferredProcedure(ProgramWalk &walk)
{
    walk.setStep("preferred procedure: a refused figure, then more typing");
    walk.clearActions();
    QStringList told;
    walk.answerMessage = [&told](const QString &text) {
        if (text.contains(QStringLiteral("too large for a percentage"))) {
            told << text;
            return QMessageBox::Ok;
        }
        return QMessageBox::NoButton;
    };
    ZRDCompanyPtr company = walk.ctx().objCurrentCompany;
    ASSERT_TRUE(company) << walk.step() << ": no company is open";
    const ZRDCompany before = *company;

    const QString refused = QStringLiteral("5000000");
    const QString retyped = QStringLiteral("12.5");
    QString firstFocus, focusAfter, shownBefore, shownAfter, selectedAfter, typedAfter, marginBefore, marginAfter;
    bool settled = false;
    walk.on(QStringLiteral("frmPrefProc"), [&](QWidget *w) {
        auto *growth = w->findChild<QLineEdit *>(QStringLiteral("txtRevGrowth"));
        auto *margin = w->findChild<QLineEdit *>(QStringLiteral("txtPTI"));
        if (!growth || !margin || !growth->isVisible()) {
            ADD_FAILURE() << walk.step() << ": no sales growth or pre-tax margin box";
            walk.leaveWithEscape(w);
            return;
        }
        QWidget *first = QApplication::focusWidget();
        firstFocus = first ? first->objectName() : QString();
        // Tab from the first field to the sales growth.
        pressKey(Qt::Key_Tab);
        (void)QTest::qWaitFor([&] { return QApplication::focusWidget() == growth; }, 2000);
        if (QApplication::focusWidget() != growth) {
            ADD_FAILURE() << walk.step() << ": Tab from the first field does not reach the sales growth";
            growth->setFocus(Qt::TabFocusReason);
        }
        shownBefore = growth->text();
        marginBefore = margin->text();
        const int seenBefore = int(walk.seen().size());
        // The growth is all selected as the focus enters it: the keys replace it.
        typeAtTheFocus(refused);
        (void)QTest::qWaitFor([&] { return growth->text() == refused; }, 2000);
        pressKey(Qt::Key_Tab);
        // Until the message has been answered and the window is in front
        // again with the focus back in the box (offscreen the walk activates
        // the window, as a window manager does), and a moment more for what
        // a desktop sends late.
        settled = QTest::qWaitFor(
            [&] {
                if (walk.seen().size() == seenBefore || QApplication::activeModalWidget() != w)
                    return false;
                if (!onRealDesktop() && QApplication::activeWindow() != w)
                    w->activateWindow();
                return QApplication::activeWindow() == w && QApplication::focusWidget() == growth;
            },
            3000);
        QTest::qWait(onRealDesktop() ? 300 : 20);
        walk.screenshot(w, QStringLiteral("frmPrefProc-refused"));
        QWidget *focus = QApplication::focusWidget();
        focusAfter = focus ? focus->objectName() : QString();
        shownAfter = growth->text();
        selectedAfter = growth->selectedText();
        typeAtTheFocus(retyped);
        (void)QTest::qWaitFor([&] { return growth->text() == retyped; }, 2000);
        pressKey(Qt::Key_Tab);
        typedAfter = growth->text();
        marginAfter = margin->text();
        walk.click(w, QStringLiteral("Cancel"));
    });
    walk.clearSeen();
    walk.pick("mnuViewPreferredProcedure");
    EXPECT_TRUE(walk.seen().contains(QStringLiteral("frmPrefProc"))) << walk.step() << ": no calculator";
    EXPECT_EQ(firstFocus.toStdString(), "txtStartRevenue") << walk.step() << ": the calculator opens elsewhere";
    ASSERT_EQ(told.size(), 1) << walk.step() << ": the percentage was not refused with a message";
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("\"%1\"").arg(refused))) << walk.step() << ": "
                                                                            << told[0].toStdString();
    EXPECT_TRUE(settled) << walk.step() << ": the calculator did not come back to the front with the focus";
    EXPECT_EQ(focusAfter.toStdString(), "txtRevGrowth") << walk.step() << ": the focus is not back on the refused box";
    EXPECT_FALSE(shownBefore.isEmpty()) << walk.step() << ": the company has no sales growth to keep";
    EXPECT_EQ(shownAfter.toStdString(), shownBefore.toStdString())
        << walk.step() << ": the box does not show the growth kept";
    EXPECT_EQ(selectedAfter.toStdString(), shownBefore.toStdString())
        << walk.step() << ": the growth kept is not selected";
    EXPECT_EQ(typedAfter.toStdString(), "12.5") << walk.step() << ": the figure typed next did not go to the growth";
    EXPECT_EQ(marginAfter.toStdString(), marginBefore.toStdString())
        << walk.step() << ": the figure typed next went into the pre-tax margin";

    // Cancelled: nothing of the calculation reached the company (the
    // graph's copy taken back, its growth rates read again from its lines
    // to a single's last digits).
    const ZRDCompanyPtr after = walk.ctx().objCurrentCompany;
    ASSERT_TRUE(after) << walk.step();
    EXPECT_NEAR(after->sngRevProjGrRate, before.sngRevProjGrRate, 1e-5) << walk.step();
    EXPECT_NEAR(after->sngEPSProjGrRate, before.sngEPSProjGrRate, 1e-5) << walk.step();
    walk.answerMessage = {};
    walk.clearActions();
}

} // namespace programWalk
