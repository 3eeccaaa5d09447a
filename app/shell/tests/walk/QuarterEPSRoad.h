#pragma once

// Two roads of the keyboard month's walk (KeyboardMonthWalkTests.cpp) on a
// company whose four-quarter EPS is the source's own: 2.4056 stored beside
// quarters of 0.6111, 0.6, 0.6 and 0.5945, at a price of 33.25. The check
// list shows "Current EPS (last 4 quarters) $ 2.41" and a current P/E of
// 13.8.
//
// The graph's data entry visited through its drop lists: the window opens
// on the company's name, Tab goes on through the symbol into the exchange
// and the industry (whose lists open as they are entered, on the names the
// boxes show), and Alt+O, the OK button's access key, is pressed with the
// industry's list still open. The window closes, the title shows no
// unsaved changes, and the four-quarter EPS is still 2.4056.
//
// A quarter's EPS typed in DOLM Data: 0.65 over the latest quarter's
// 0.6111, then OK. The check list then shows the sum of the four quarters,
// 2.44, and a current P/E of 13.6. The company the walk had open is opened
// again afterwards, its changes not saved. Offscreen the keys go to the
// widget with the focus; on a desktop they are the keyboard's.

#include "ProgramWalk.h"

#include "CheckListData.h"
#include "CheckListView.h"
#include "DesktopInput.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

namespace programWalk {

namespace quarterEPSRoad {

inline const QString companyName = QStringLiteral("Quarter Sums");

inline bool listOpen(const QComboBox *combo)
{
    return combo && combo->view()->isVisible();
}

// What the check list in front shows of an item (its answer as drawn).
inline QString checkListShows(ProgramWalk &walk, int item)
{
    walk.pick("mnuViewVarnet");
    auto *view = dynamic_cast<CheckListView *>(walk.window().hostedView(ViewTypeConstants::vtCheckList));
    if (!view)
        return QStringLiteral("<no check list>");
    view->widget()->grab(); // drawn as the screen shows it
    const auto &areas = view->sheet().objClickAreas;
    const auto &area = item < areas.size() ? areas[item] : nullptr;
    return area ? area->vntValue().toString() : QStringLiteral("<not drawn>");
}

} // namespace quarterEPSRoad

inline void walkTheFourQuarterEPSThroughTheDataEntries(ProgramWalk &walk)
{
    using namespace quarterEPSRoad;
    walk.setStep("four-quarter EPS: a company with the source's own figure");
    walk.clearActions();
    walk.answerMessage = [](const QString &text) {
        return text.endsWith(QStringLiteral("Save changes?")) ? QMessageBox::No : QMessageBox::NoButton;
    };
    ASSERT_TRUE(walk.ctx().objCurrentCompany) << walk.step() << ": no company is open";
    const QString before = walk.ctx().objCurrentCompany->strName;

    ZRDCompanyPtr study = studyCompany(companyName, QStringLiteral("QSUM"), 0.5);
    study->sngCurPrice = 33.25f;
    const double quarters[] = {0.6111, 0.6, 0.6, 0.5945};
    for (int k = 0; k < 4; ++k)
        study->vntQEPS[k] = quarters[k];
    study->sngLatestQEPS = 2.4056f;
    ASSERT_TRUE(walk.ctx().objLoader) << walk.step();
    walk.ctx().objLoader->ComputeDefaults(*study);
    study->sngCurDiv = study->sngCommDiv;
    ASSERT_TRUE(walk.ctx().objLoader->Access_Update(*study)) << walk.step();
    openCompanyNamed(walk, companyName);
    EXPECT_EQ(checkListShows(walk, cloPart3b).toStdString(), "2.41") << walk.step();
    EXPECT_EQ(checkListShows(walk, cloPart3j).toStdString(), "13.8") << walk.step();

    walk.setStep("graph data entry: Tab through the exchange's and the industry's lists, Alt+O");
    walk.clearActions();
    walk.on(QStringLiteral("frmFormIntro"), [&walk](QWidget *w) { walk.leaveWithEscape(w); });
    bool listOpenAtOk = false;
    walk.on(QStringLiteral("frmDEGraph"), [&](QWidget *w) {
        auto *exchange = w->findChild<QComboBox *>(QStringLiteral("cmbExchange"));
        auto *industry = w->findChild<QComboBox *>(QStringLiteral("cmbIndustry"));
        if (!exchange || !industry) {
            ADD_FAILURE() << walk.step() << ": no exchange or industry box";
            walk.leaveWithEscape(w);
            return;
        }
        // The window opens on the name; the walk's own look at a new
        // window has Tabbed on to the symbol already.
        settleKeys(80);
        for (int i = 0; i < 3 && !listOpen(exchange); ++i) {
            pressKey(Qt::Key_Tab, Qt::NoModifier, 80);
            (void)QTest::qWaitFor([&] { return listOpen(exchange); }, 300);
        }
        EXPECT_TRUE(listOpen(exchange)) << walk.step() << ": Tab did not open the exchange's list";
        pressKey(Qt::Key_Tab, Qt::NoModifier, 80); // the industry
        (void)QTest::qWaitFor([&] { return listOpen(industry); }, 1000);
        listOpenAtOk = listOpen(industry);
        walk.screenshot(w, QStringLiteral("frmDEGraph-lists-visited"));
        pressKey(Qt::Key_O, Qt::AltModifier, 80);
        (void)QTest::qWaitFor([w] { return !w->isVisible(); }, 2000);
        if (w->isVisible()) {
            ADD_FAILURE() << walk.step() << ": Alt+O did nothing while the industry's list was open";
            pressKey(Qt::Key_Escape, Qt::NoModifier, 80);
            walk.click(w, QStringLiteral("OK"));
        }
    });
    walk.clearSeen();
    ASSERT_TRUE(walk.window().services().editViewData) << walk.step();
    walk.window().services().editViewData(3, 1, 104);
    ProgramWalk::settle();
    EXPECT_TRUE(walk.seen().contains(QStringLiteral("frmDEGraph"))) << walk.step() << ": no data-entry window";
    EXPECT_TRUE(listOpenAtOk) << walk.step() << ": the industry's list was not open at Alt+O";
    ASSERT_TRUE(walk.ctx().objCurrentCompany) << walk.step();
    EXPECT_EQ(walk.ctx().objCurrentCompany->sngLatestQEPS, 2.4056f) << walk.step();
    EXPECT_FALSE(walk.ctx().blnCompanyDirty) << walk.step();
    walk.window().updateModifiedMarker();
    EXPECT_FALSE(walk.window().isWindowModified()) << walk.step() << ": the title shows unsaved changes";

    walk.setStep("DOLM data entry: 0.65 typed over the latest quarter's EPS, OK");
    walk.clearActions();
    walk.on(QStringLiteral("frmFormIntro"), [&walk](QWidget *w) { walk.leaveWithEscape(w); });
    walk.on(QStringLiteral("frmDEDOLM"), [&](QWidget *w) {
        auto *eps = w->findChild<QLineEdit *>(QStringLiteral("txtQEPS0"));
        if (!eps) {
            ADD_FAILURE() << walk.step() << ": no EPS box of the latest quarter";
            walk.leaveWithEscape(w);
            return;
        }
        EXPECT_EQ(eps->text().toStdString(), "0.61") << walk.step();
        ProgramWalk::typeInto(eps, QStringLiteral("0.65"));
        walk.click(w, QStringLiteral("OK"));
        (void)QTest::qWaitFor([w] { return !w->isVisible(); }, 2000);
    });
    walk.clearSeen();
    walk.window().listBar()->clickItem(4, 1);
    ProgramWalk::settle();
    EXPECT_TRUE(walk.seen().contains(QStringLiteral("frmDEDOLM"))) << walk.step() << ": no data-entry window";
    ASSERT_TRUE(walk.ctx().objCurrentCompany) << walk.step();
    EXPECT_NEAR(walk.ctx().objCurrentCompany->sngLatestQEPS, 2.4445, 1e-5) << walk.step();
    EXPECT_EQ(checkListShows(walk, cloPart3b).toStdString(), "2.44") << walk.step();
    EXPECT_EQ(checkListShows(walk, cloPart3j).toStdString(), "13.6") << walk.step();

    walk.setStep("File > Open the company of the walk again");
    openCompanyNamed(walk, before);
    walk.answerMessage = {};
    walk.clearActions();
}

} // namespace programWalk
