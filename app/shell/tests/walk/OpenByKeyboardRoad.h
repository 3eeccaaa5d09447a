#pragma once

// A road of the keyboard month's walk (KeyboardMonthWalkTests.cpp): File >
// Open Company with the keys alone. Tab goes from where the window opens
// into the company list; the row that shows the focus frame is the chosen
// one, and Enter opens it. Offscreen the keys go to the widget with the
// focus; on a desktop they are the keyboard's.

#include "ProgramWalk.h"

#include "DesktopInput.h"
#include "TabWalk.h"

#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>

namespace programWalk {

// Opens the company of the list's first row ("Acme Tools" in the walk's
// library) with Tab and Enter.
inline void walkOpenTheFirstCompanyWithTheKeys(ProgramWalk &walk)
{
    walk.setStep("File > Open Company with Tab and Enter");
    walk.clearActions();
    QString framed;
    bool chosen = false, opened = false;
    walk.on(QStringLiteral("frmOpen"), [&](QWidget *w) {
        auto *list = w->findChild<QTableView *>(QStringLiteral("lstSelection"));
        if (!list) {
            ADD_FAILURE() << walk.step() << ": the open window has no company list";
            walk.leaveWithEscape(w);
            return;
        }
        for (int i = 0; i < 20 && QApplication::focusWidget() != list; ++i)
            pressKey(Qt::Key_Tab);
        if (QApplication::focusWidget() != list) {
            ADD_FAILURE() << walk.step() << ": Tab stays at " << TabWalk::stopName(QApplication::focusWidget()).toStdString()
                          << " and never reaches the company list";
            walk.leaveWithEscape(w);
            return;
        }
        const QModelIndex current = list->currentIndex();
        framed = current.sibling(current.row(), 0).data().toString();
        chosen = current.isValid() && list->selectionModel()->isSelected(current);
        walk.screenshot(w, QStringLiteral("frmOpen-tab-into-list"));
        pressKey(Qt::Key_Return);
        opened = QTest::qWaitFor([w] { return !w->isVisible(); }, 2000);
        if (!opened)
            walk.leaveWithEscape(w);
    });
    walk.pick("mnuFileOpenKDF");
    ProgramWalk::settle();
    EXPECT_EQ(framed.toStdString(), "Acme Tools") << walk.step() << ": the focus frame is not on the first row";
    EXPECT_TRUE(chosen) << walk.step() << ": the row with the focus frame is not chosen";
    EXPECT_TRUE(opened) << walk.step() << ": Enter on the list leaves the window open";
    ASSERT_TRUE(walk.ctx().objCurrentCompany) << walk.step() << ": no company is open";
    EXPECT_EQ(walk.ctx().objCurrentCompany->strName.toStdString(), framed.toStdString()) << walk.step();
}

} // namespace programWalk
