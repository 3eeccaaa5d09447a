#pragma once

// A road of the keyboard month's walk (KeyboardMonthWalkTests.cpp): File >
// Save As of the open company under the name and symbol of another company
// the library holds. The save window asks whether to replace it: No leaves
// the user in the name box with the name typed; then the user takes that
// company from the list with an arrow and Enter, and Yes stores the open
// company in its record: the library holds one company of that name, the
// open company is that record, its own record stays as it was, and the
// comparison that held the replaced company still holds it. Offscreen the
// keys go to the widget with the focus; on a desktop they are the
// keyboard's.

#include "ProgramWalk.h"

#include "DesktopInput.h"
#include "TabWalk.h"
#include "ZRDCompare.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTest>

namespace programWalk {

namespace saveOverStoredRoad {

// The keys of the stored companies of that name, as the library holds them.
inline QVector<qint32> storedCompanies(ProgramWalk &walk, const QString &name)
{
    ZRDListQuery query;
    query.table = ZRDListTable::Company;
    query.columns = {QStringLiteral("strName"), QStringLiteral("CompanyID")};
    ZRDListResult list;
    QVector<qint32> ids;
    if (!walk.ctx().objLoader || !walk.ctx().objLoader->Access_GetCompanies(query, list) || list.columnCount() != 2)
        return ids;
    for (qsizetype row = 0; row < list.rowCount(); ++row) {
        if (list.columns[0].text(row) == name)
            ids << qint32(list.columns[1].number(row));
    }
    return ids;
}

// The companies of every stored comparison.
inline QVector<qint32> comparedCompanies(ProgramWalk &walk)
{
    ZRDListQuery query;
    query.table = ZRDListTable::Comparison;
    query.columns = {QStringLiteral("ComparisonID")};
    ZRDListResult list;
    QVector<qint32> ids;
    if (!walk.ctx().objLoader || !walk.ctx().objLoader->Access_GetCompanies(query, list) || list.columnCount() != 1)
        return ids;
    for (qsizetype row = 0; row < list.rowCount(); ++row) {
        ZRDCompare comparison;
        comparison.lngComparisonID = qint32(list.columns[0].number(row));
        if (walk.ctx().objLoader->Access_GetComparison(comparison))
            ids += comparison.vntCompanyID;
    }
    return ids;
}

// The window has the keyboard again: on a desktop the window manager gives
// it back once a question over it closes; the offscreen platform has no
// window manager, and the walk gives it as one would.
inline void waitForTheFocusIn(QWidget *window)
{
    if (onRealDesktop()) {
        waitOnDesktop([window] {
            return keysGoTo(window) && QApplication::focusWidget() && QApplication::focusWidget()->window() == window;
        });
    } else if (window->isVisible() && !window->isActiveWindow()) {
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window, 1000);
    }
    settleKeys();
}

} // namespace saveOverStoredRoad

inline void walkSaveOverAStoredCompany(ProgramWalk &walk)
{
    using namespace saveOverStoredRoad;
    walk.setStep("Save As under a stored company's name: No, then the company taken from the list, Yes");
    walk.clearActions();
    ASSERT_TRUE(walk.ctx().objCurrentCompany) << walk.step();
    const qint32 own = walk.ctx().objCurrentCompany->lngCompanyID;
    const QString ownName = walk.ctx().objCurrentCompany->strName;
    const QString name = QStringLiteral("Birch Foods");
    const QVector<qint32> before = storedCompanies(walk, name);
    ASSERT_EQ(before.size(), 1) << walk.step() << ": the library holds " << before.size() << " Birch Foods";
    ASSERT_NE(before.value(0), own) << walk.step();
    const bool compared = comparedCompanies(walk).contains(before.value(0));

    QStringList asked;
    walk.answerMessage = [&asked](const QString &text) {
        asked << text;
        if (!text.startsWith(QStringLiteral("The database already holds")))
            return QMessageBox::NoButton;
        return asked.size() == 1 ? QMessageBox::No : QMessageBox::Yes;
    };
    QStringList faults;
    bool closed = false;
    walk.on(QStringLiteral("frmSave"), [&](QWidget *w) {
        auto *nameBox = w->findChild<QLineEdit *>(QStringLiteral("txtCompany"));
        auto *list = w->findChild<QTableView *>(QStringLiteral("lstSelection"));
        if (!nameBox || !list) {
            faults << QStringLiteral("the window has no name box or company list");
            walk.closeAnyway(w);
            return;
        }
        waitForTheFocusIn(w);
        // The names typed, each box entered selecting what it shows.
        typeAtTheFocus(name);
        pressKey(Qt::Key_Tab);
        typeAtTheFocus(QStringLiteral("BRCH"));
        walk.screenshot(w, QStringLiteral("frmSave-stored-name"));
        pressKey(Qt::Key_Return);
        waitForTheFocusIn(w);
        if (!w->isVisible()) {
            faults << QStringLiteral("No closed the window");
            return;
        }
        if (nameBox->text() != name)
            faults << QStringLiteral("after No the name box shows \"%1\"").arg(nameBox->text());
        if (QApplication::focusWidget() != nameBox)
            faults << QStringLiteral("after No the focus is on %1, not in the name box")
                          .arg(TabWalk::stopName(QApplication::focusWidget()));
        // The company taken from the list: Tab into it, an arrow to its row.
        for (int i = 0; i < 6 && QApplication::focusWidget() != list; ++i)
            pressKey(Qt::Key_Tab);
        if (QApplication::focusWidget() != list) {
            faults << QStringLiteral("Tab never reaches the company list");
            walk.closeAnyway(w);
            return;
        }
        const auto framed = [list] { return list->currentIndex().siblingAtColumn(0).data().toString(); };
        pressKey(Qt::Key_Home);
        for (int i = 0; i < 10 && framed() != name; ++i)
            pressKey(Qt::Key_Down);
        if (framed() != name)
            faults << QStringLiteral("the arrows never reach %1").arg(name);
        walk.screenshot(w, QStringLiteral("frmSave-stored-row"));
        pressKey(Qt::Key_Return);
        closed = QTest::qWaitFor([w] { return !w->isVisible(); }, 2000);
        if (!closed)
            walk.closeAnyway(w);
    });
    walk.pick("mnuFileSaveAs");
    ProgramWalk::settle();
    walk.clearActions();
    walk.answerMessage = {};

    EXPECT_TRUE(faults.isEmpty()) << walk.step() << ": " << faults.join(QStringLiteral("; ")).toStdString();
    ASSERT_EQ(asked.size(), 2) << walk.step() << ": asked \"" << asked.join(QStringLiteral("\", \"")).toStdString()
                               << "\"";
    for (const QString &question : std::as_const(asked))
        EXPECT_TRUE(question.startsWith(QStringLiteral("The database already holds the company Birch Foods (BRCH).")))
            << walk.step() << ": asked \"" << question.toStdString() << "\"";
    EXPECT_TRUE(closed) << walk.step() << ": Yes leaves the window open";
    EXPECT_EQ(storedCompanies(walk, name), before) << walk.step() << ": the library does not hold one Birch Foods";
    ASSERT_TRUE(walk.ctx().objCurrentCompany) << walk.step();
    EXPECT_EQ(walk.ctx().objCurrentCompany->lngCompanyID, before.value(0))
        << walk.step() << ": the open company is not the replaced record";
    EXPECT_EQ(walk.ctx().objCurrentCompany->strName.toStdString(), name.toStdString()) << walk.step();
    EXPECT_EQ(storedCompanies(walk, ownName), QVector<qint32>{own}) << walk.step() << ": its own record went";
    // The comparison the walk stored at its first save holds Birch Foods.
    EXPECT_TRUE(compared) << walk.step() << ": no stored comparison holds " << name.toStdString();
    EXPECT_TRUE(comparedCompanies(walk).contains(before.value(0)))
        << walk.step() << ": the comparison lost the replaced company";
}

} // namespace programWalk
