#pragma once

// A road of the keyboard month's walk (KeyboardMonthWalkTests.cpp): the
// analysis data entry visited and closed with OK. The library holds a
// company whose figures carry more decimals than the boxes show them with
// (../FinelyHeldCompany.h: a book value of 12.345, an EPS of 2.125, a
// dividend of 0.0625, sales of 100.4 million shown in billions, prices in
// sixteenths). The user opens it, puts the analysis in front and opens its
// data-entry window, chooses every page with a click on its tab and goes
// through every box of it with Tab, then presses OK with the focus in a box
// (its access key, which leaves the focus there). Every figure is then as
// the library holds it, and the title shows no unsaved changes. The company
// the walk had open is opened again afterwards. Offscreen the keys go to
// the widget with the focus; on a desktop they are the keyboard's and the
// mouse's.

#include "ProgramWalk.h"

#include "../FinelyHeldCompany.h"

#include "BoxVisit.h"
#include "DesktopInput.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace programWalk {

namespace analysisVisitRoad {

inline BoxVisit::Input keys()
{
    if (onRealDesktop())
        return {[] { DesktopInput::key(Qt::Key_Tab); },
                [](QWidget *w, QPoint at) { DesktopInput::click(w->mapToGlobal(at)); },
                [](QWidget *, int key, Qt::KeyboardModifiers modifiers) { DesktopInput::key(Qt::Key(key), modifiers); },
                [] { DesktopInput::settle(); }};
    return {[] {
                if (QWidget *focus = QApplication::focusWidget())
                    QTest::keyClick(focus, Qt::Key_Tab);
            },
            [](QWidget *w, QPoint at) { QTest::mouseClick(w, Qt::LeftButton, {}, at); },
            [](QWidget *w, int key, Qt::KeyboardModifiers modifiers) { QTest::keyClick(w, Qt::Key(key), modifiers); },
            [] { ProgramWalk::settle(); }};
}

} // namespace analysisVisitRoad

inline void walkAVisitOfTheAnalysisDataEntry(ProgramWalk &walk)
{
    using namespace analysisVisitRoad;
    walk.setStep("analysis data entry: every box visited, then OK");
    walk.clearActions();
    QStringList asked;
    walk.answerMessage = [&asked](const QString &text) {
        asked << text;
        return text.endsWith(QStringLiteral("Save changes?")) ? QMessageBox::No : QMessageBox::NoButton;
    };
    ASSERT_TRUE(walk.ctx().objCurrentCompany) << walk.step() << ": no company is open";
    const QString before = walk.ctx().objCurrentCompany->strName;

    // The company in the library, saved as the program saves a study.
    ZRDCompanyPtr fine = finelyHeld::company(QStringLiteral("Fine Figures"), QStringLiteral("FINE"));
    ASSERT_TRUE(walk.ctx().objLoader) << walk.step();
    walk.ctx().objLoader->ComputeDefaults(*fine);
    fine->sngCurDiv = fine->sngCommDiv;
    ASSERT_TRUE(walk.ctx().objLoader->Access_Update(*fine)) << walk.step();
    openCompanyNamed(walk, QStringLiteral("Fine Figures"));
    const QStringList held = finelyHeld::heldFigures(*walk.ctx().objCurrentCompany);
    walk.pick("mnuViewKDFAnalysis");
    asked.clear();

    BoxVisit::Visit visit;
    QString focusAtOk;
    QStringList handedIn;
    walk.on(QStringLiteral("frmFormIntro"), [&walk](QWidget *w) { walk.leaveWithEscape(w); });
    walk.on(QStringLiteral("frmDEAnalysis"), [&](QWidget *w) {
        if (walk.ctx().objCurrentCompany)
            handedIn = finelyHeld::heldFigures(*walk.ctx().objCurrentCompany);
        auto *tabs = w->findChild<QTabBar *>(QStringLiteral("tbDataEntry"));
        auto *ok = w->findChild<QPushButton *>(QStringLiteral("cmdOK"));
        if (!tabs || !ok) {
            ADD_FAILURE() << walk.step() << ": no tab strip or OK";
            walk.leaveWithEscape(w);
            return;
        }
        const BoxVisit::Input in = keys();
        visit = BoxVisit::everyPage(in, tabs);
        // The first page again, which opens with the focus in a box.
        in.click(tabs, tabs->tabRect(0).center());
        in.settle();
        QLineEdit *box = BoxVisit::tabToABox(in);
        focusAtOk = box ? box->objectName() : QString();
        walk.screenshot(w, QStringLiteral("frmDEAnalysis-visited"));
        BoxVisit::pressLeavingTheFocus(in, ok);
        (void)QTest::qWaitFor([w] { return !w->isVisible(); }, 2000);
    });
    walk.clearSeen();
    ASSERT_TRUE(walk.window().services().editViewData) << walk.step();
    walk.window().services().editViewData(4, 4, 104);
    ProgramWalk::settle();
    EXPECT_TRUE(walk.seen().contains(QStringLiteral("frmDEAnalysis"))) << walk.step() << ": no data-entry window";
    EXPECT_TRUE(asked.isEmpty()) << walk.step() << ": a visit asked " << asked.join(u'|').toStdString();
    EXPECT_TRUE(visit.faults.isEmpty()) << walk.step() << ": " << visit.faults.join(QStringLiteral("; ")).toStdString();
    EXPECT_GE(visit.boxes.size(), 60) << walk.step() << ": the visit passed " << visit.boxes.join(u' ').toStdString();
    EXPECT_FALSE(focusAtOk.isEmpty()) << walk.step() << ": OK was not given from a box";
    EXPECT_EQ(finelyHeld::changedFigures(held, handedIn).join(u'\n').toStdString(), "")
        << walk.step() << ": the analysis handed the window other figures than the library's";
    ASSERT_TRUE(walk.ctx().objCurrentCompany) << walk.step();
    EXPECT_EQ(finelyHeld::changedFigures(held, finelyHeld::heldFigures(*walk.ctx().objCurrentCompany))
                  .join(u'\n')
                  .toStdString(),
              "")
        << walk.step() << ": figures passed through were rewritten";
    EXPECT_FALSE(walk.ctx().blnCompanyDirty) << walk.step();
    walk.window().updateModifiedMarker();
    EXPECT_FALSE(walk.window().isWindowModified()) << walk.step() << ": the title shows unsaved changes";

    walk.setStep("File > Open the company of the walk again");
    openCompanyNamed(walk, before);
    walk.answerMessage = {};
    walk.clearActions();
}

} // namespace programWalk
