#pragma once

// A road of the walk: a figure the graph's data-entry window refuses, and
// the typing that follows. From the graph in front, its data-entry window
// opens on the yearly prices; the user clicks into the current price (not
// the page's first box), types a price far too large and presses Tab. The window says why; once that message is
// answered (on a desktop the window manager then puts the window back in
// front), the focus is back in that box, which shows the price kept, all of
// it selected, so the next keys replace it: the new price, Tab and OK. The
// company then holds the new price, and nothing else was typed over. The
// company is saved afterwards, as the walk keeps it between its steps.

#include "ProgramWalk.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

namespace programWalk {

inline void walkARefusedFigure(ProgramWalk &walk)
{
    walk.setStep("graph data entry: a refused price, then more typing");
    walk.clearActions();
    walk.answerMessage = [](const QString &text) {
        if (text.contains(QStringLiteral("too large")))
            return QMessageBox::Ok;
        return text.endsWith(QStringLiteral("Save changes?")) ? QMessageBox::No : QMessageBox::NoButton;
    };
    walk.window().ShowView(VT::vtGraph, false);
    ProgramWalk::settle();
    walk.on(QStringLiteral("frmFormIntro"), [&walk](QWidget *w) { walk.leaveWithEscape(w); });

    ZRDCompanyPtr company = walk.ctx().objCurrentCompany;
    ASSERT_TRUE(company) << walk.step() << ": no company is open";
    const double kept = company->sngCurPrice;
    const QString retyped = QString::number(kept + 1.25, 'f', 2);
    QString refusedField, focusAfter, shownAfter, selectedAfter, shownBefore;
    bool told = false;
    walk.on(QStringLiteral("frmDEGraph"), [&](QWidget *w) {
        auto *box = w->findChild<QLineEdit *>(QStringLiteral("txtCurrentPrice"));
        if (!box || !box->isVisible()) {
            ADD_FAILURE() << walk.step() << ": no current price box";
            walk.leaveWithEscape(w);
            return;
        }
        QTest::mouseClick(box, Qt::LeftButton);
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        refusedField = box->objectName();
        shownBefore = box->text();
        const int seenBefore = int(walk.seen().size());
        QTest::keyClicks(box, QStringLiteral("5000000000"));
        QTest::keyClick(box, Qt::Key_Tab);
        // Until the message has been answered and the window is in front
        // again (offscreen the walk activates it, as a window manager does),
        // and a moment more for what a desktop sends late.
        told = QTest::qWaitFor(
            [&] {
                if (walk.seen().size() == seenBefore || QApplication::activeModalWidget() != w)
                    return false;
                if (!onRealDesktop() && QApplication::activeWindow() != w)
                    w->activateWindow();
                return QApplication::activeWindow() == w;
            },
            3000);
        QTest::qWait(onRealDesktop() ? 300 : 20);
        walk.screenshot(w, QStringLiteral("frmDEGraph-refused"));
        QWidget *focus = QApplication::focusWidget();
        focusAfter = focus ? focus->objectName() : QString();
        shownAfter = box->text();
        selectedAfter = box->selectedText();
        if (focus)
            QTest::keyClicks(focus, retyped);
        if (QWidget *next = QApplication::focusWidget())
            QTest::keyClick(next, Qt::Key_Tab);
        walk.click(w, QStringLiteral("OK"));
    });
    walk.clearSeen();
    ASSERT_TRUE(walk.window().services().editViewData) << walk.step();
    walk.window().services().editViewData(3, 4, 104);
    ProgramWalk::settle();
    EXPECT_TRUE(walk.seen().contains(QStringLiteral("frmDEGraph"))) << walk.step() << ": no data-entry window";
    EXPECT_TRUE(told) << walk.step() << ": the price was not refused with a message";
    EXPECT_EQ(focusAfter.toStdString(), refusedField.toStdString()) << walk.step() << ": the focus is not back on the refused box";
    EXPECT_EQ(shownAfter.toStdString(), shownBefore.toStdString()) << walk.step() << ": the box does not show the price kept";
    EXPECT_EQ(selectedAfter.toStdString(), shownBefore.toStdString()) << walk.step() << ": the price kept is not selected";
    ASSERT_TRUE(walk.ctx().objCurrentCompany) << walk.step();
    EXPECT_FALSE(shownBefore.isEmpty()) << walk.step() << ": the company has no current price to keep";
    EXPECT_FLOAT_EQ(walk.ctx().objCurrentCompany->sngCurPrice, retyped.toFloat())
        << walk.step() << ": the price typed after the refusal was not kept";

    saveAfterRoad(walk, "File > Save after the refused price");
}

} // namespace programWalk
