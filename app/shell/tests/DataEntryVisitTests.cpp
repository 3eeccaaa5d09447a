// Every data-entry window passed through as a user passes through it,
// opened from the main window on a company whose figures hold more
// decimals than the boxes show: each page chosen on its tab strip, every
// box of it entered and left with Tab, then OK given with the focus in a
// box. Every figure comes back as it was held, and the company is not
// marked changed; a figure typed into one box is still taken, and only that
// one.

#include "DataEntryKeyboardWalks.h"
#include "FinelyHeldCompany.h"

#include "BoxVisit.h"
#include "DataEntryCells.h"
#include "PreferredProcedureCommands.h"
#include "frmPrefProc.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>

using VT = ViewTypeConstants;

namespace {

const BoxVisit::Input visitKeys{
    [] {
        if (QWidget *focus = QApplication::focusWidget())
            QTest::keyClick(focus, Qt::Key_Tab);
    },
    [](QWidget *w, QPoint at) { QTest::mouseClick(w, Qt::LeftButton, {}, at); },
    [](QWidget *w, int key, Qt::KeyboardModifiers modifiers) { QTest::keyClick(w, Qt::Key(key), modifiers); },
    [] { QApplication::processEvents(); }};

// How the user reaches a window from the main window, with its view in
// front, and the box a figure is typed into when the road types one.
struct Road
{
    const char *name;
    VT view;
    std::function<void(dataEntryKeys::Fixture &)> open;
    int editPage;          // the tab of the box typed into
    const char *editBox;   // its name
    const char *typed;
    QStringList taken;     // the figures the typed one changes ("name=before -> after")
    bool okAccepts = false; // OK hands back a calculation: the company is changed by it
    // Finds the box typed into where it has no name.
    std::function<QLineEdit *(QWidget &window)> findBox = {};
};

const Road roads[] = {
    {"company data entry", VT::vtGraph,
     [](dataEntryKeys::Fixture &f) { f.window->menuItem(QStringLiteral("mnuViewDataEntry"))->trigger(); }, 1,
     "txtDiv9", "0.5", {"vntYDiv[0]=0.0625 -> 0.5"}},
    {"company data entry, prices in eighths", VT::vtGraph,
     [](dataEntryKeys::Fixture &f) {
         f.ctx->registry().setFractionPrice(true);
         f.window->menuItem(QStringLiteral("mnuViewDataEntry"))->trigger();
     },
     1, "txtHigh9", "41", {"vntYHigh[0]=40.0625 -> 41"}},
    {"check list data entry", VT::vtCheckList,
     [](dataEntryKeys::Fixture &f) { f.window->services().editViewData(2, 4, DataEntryCommands::idCancel); }, 2,
     "txtYearlyEPS0", "0.5", {"vntYEPS[0]=2.125 -> 0.5"}},
    {"graph data entry", VT::vtGraph,
     [](dataEntryKeys::Fixture &f) { f.window->services().editViewData(3, 5, DataEntryCommands::idCancel); }, 2,
     "txtYearlyEPS0", "0.5", {"vntYEPS[0]=2.125 -> 0.5"}},
    {"analysis data entry", VT::vtAnalysis,
     [](dataEntryKeys::Fixture &f) { f.window->services().editViewData(4, 4, DataEntryCommands::idCancel); }, 2,
     "txtPriceYearlyDividend_0", "0.5", {"vntYDiv[0]=0.0625 -> 0.5"}},
    {"guide data entry", VT::vtGraph, [](dataEntryKeys::Fixture &f) { f.window->listBar()->clickItem(3, 1); }, 0,
     "txtQEPS0", "0.5", {"vntQEPS[0]=0.5625 -> 0.5"}},
    {"review data entry", VT::vtGraph, [](dataEntryKeys::Fixture &f) { f.window->listBar()->clickItem(4, 1); }, 0,
     "txtQEPS0", "0.5", {"vntQEPS[0]=0.5625 -> 0.5"}},
    {"preferred procedure", VT::vtGraph,
     [](dataEntryKeys::Fixture &f) { f.window->menuItem(QStringLiteral("mnuViewPreferredProcedure"))->trigger(); },
     0, "txtTaxRate", "30", {"JPrefProc.sngTaxRate=24.959999084472656 -> 30"}, true},
};

QPushButton *okButtonOf(QWidget *window)
{
    const auto buttons = window->findChildren<QPushButton *>();
    for (QPushButton *b : buttons) {
        if (b->isVisible() && (b->objectName() == QLatin1String("cmdOK") || b->text().remove(u'&') == u"OK"))
            return b;
    }
    return nullptr;
}

QTabBar *tabsOf(QWidget *window)
{
    const auto strips = window->findChildren<QTabBar *>();
    for (QTabBar *tabs : strips) {
        if (tabs->isVisible())
            return tabs;
    }
    return nullptr;
}

// Answers every message box that comes up while it lives with its
// Escape button, and keeps what it said: a visit asks nothing.
class MessageAnswerer
{
public:
    MessageAnswerer()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                said << box->text();
                if (QAbstractButton *escape = box->escapeButton())
                    escape->click();
                else
                    box->reject();
            }
        });
        m_timer.start(20);
    }
    QStringList said;

private:
    QTimer m_timer;
};

struct Outcome
{
    bool shown = false;
    QStringList said;
    BoxVisit::Visit visit;
    QString focusAtOk;
    QStringList changed;
    bool dirty = true;
    bool marked = true;
};

// Opens the road's window on the finely held company, visits every box of
// every page, types the road's figure when asked, and gives OK with the
// focus in a box.
Outcome visitAndOk(const Road &r, bool typeAFigure)
{
    Outcome out;
    dataEntryKeys::Fixture f;
    f.openStudy();
    PreferredProcedureCommands::plug(*f.ctx, *f.window);
    f.ctx->objCurrentCompany = finelyHeld::company(QStringLiteral("Fine Figures"), QStringLiteral("FINE"));
    f.ctx->ActiveView = r.view;
    f.ctx->blnCompanyDirty = false;
    f.window->UpdateMenus();
    const QStringList before = finelyHeld::heldFigures(*f.ctx->objCurrentCompany);
    MessageAnswerer answerer;

    whenWindowShows<QDialog>(
        [&](QDialog &window) {
            out.shown = true;
            out.visit = BoxVisit::everyPage(visitKeys, tabsOf(&window));
            QTabBar *tabs = tabsOf(&window);
            if (r.okAccepts) {
                // Enter in a box calculates, so that OK may be given.
                if (QLineEdit *box = BoxVisit::tabToABox(visitKeys))
                    QTest::keyClick(box, Qt::Key_Return);
            }
            if (typeAFigure) {
                if (tabs)
                    visitKeys.click(tabs, tabs->tabRect(r.editPage).center());
                auto *box = r.findBox ? r.findBox(window) : window.findChild<QLineEdit *>(QLatin1String(r.editBox));
                if (!box || !box->isVisible()) {
                    ADD_FAILURE() << "no box " << r.editBox;
                    window.reject();
                    return;
                }
                QTest::mouseClick(box, Qt::LeftButton);
                box->setFocus(Qt::MouseFocusReason);
                box->selectAll();
                QTest::keyClicks(box, QLatin1String(r.typed));
            } else if (tabs) {
                // Back on the first page, whose first field has the focus.
                visitKeys.click(tabs, tabs->tabRect(0).center());
            }
            QLineEdit *box = BoxVisit::tabToABox(visitKeys);
            out.focusAtOk = box ? box->objectName() : QString();
            BoxVisit::pressLeavingTheFocus(visitKeys, okButtonOf(&window));
            (void)QTest::qWaitFor([&] { return !window.isVisible(); }, 1000);
        },
        2000);
    r.open(f);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    out.changed = finelyHeld::changedFigures(before, finelyHeld::heldFigures(*f.ctx->objCurrentCompany));
    out.said = answerer.said;
    out.dirty = f.ctx->blnCompanyDirty;
    f.window->updateModifiedMarker();
    out.marked = f.window->isWindowModified();
    return out;
}

} // namespace

TEST(DataEntryVisit, EveryFigureComesBackAsHeldAfterAVisitAndOk)
{
    for (const Road &r : roads) {
        SCOPED_TRACE(r.name);
        const Outcome out = visitAndOk(r, false);
        ASSERT_TRUE(out.shown) << "no window";
        EXPECT_TRUE(out.said.isEmpty()) << out.said.join(u'|').toStdString();
        EXPECT_TRUE(out.visit.faults.isEmpty()) << out.visit.faults.join(u'|').toStdString();
        EXPECT_GE(out.visit.boxes.size(), 7) << out.visit.boxes.join(u' ').toStdString();
        EXPECT_FALSE(out.focusAtOk.isEmpty()) << "OK was not given from a box";
        EXPECT_TRUE(out.changed.isEmpty()) << out.changed.join(QStringLiteral("\n")).toStdString();
        if (!r.okAccepts) {
            EXPECT_FALSE(out.dirty);
            EXPECT_FALSE(out.marked);
        }
    }
}

TEST(DataEntryVisit, AFigureTypedAfterTheVisitIsTaken)
{
    for (const Road &r : roads) {
        SCOPED_TRACE(r.name);
        const Outcome out = visitAndOk(r, true);
        ASSERT_TRUE(out.shown) << "no window";
        EXPECT_TRUE(out.said.isEmpty()) << out.said.join(u'|').toStdString();
        EXPECT_EQ(out.focusAtOk.toStdString(), r.editBox) << "OK was not given from the box typed into";
        EXPECT_EQ(out.changed.join(QStringLiteral("\n")).toStdString(), r.taken.join(QStringLiteral("\n")).toStdString());
        EXPECT_TRUE(out.dirty);
        EXPECT_TRUE(out.marked);
    }
}


// A quarter's EPS typed over one of the latest four quarters (the
// company's latest quarter is index 4) in every window that stores
// quarterly EPS: the four-quarter EPS becomes their sum, and nothing else
// changes; the check list, its P/E and the other readers then give what
// the quarters give.
TEST(DataEntryVisit, AQuarterTypedAmongTheLatestFourGivesTheirSum)
{
    const Road latestQuarter[] = {
        {"company data entry", VT::vtGraph,
         [](dataEntryKeys::Fixture &f) { f.window->menuItem(QStringLiteral("mnuViewDataEntry"))->trigger(); }, 2,
         "the EPS of row 4", "0.65", {}, false, [](QWidget &w) { return quarterCell(w, 4, 1); }},
        {"graph data entry", VT::vtGraph,
         [](dataEntryKeys::Fixture &f) { f.window->services().editViewData(3, 5, DataEntryCommands::idCancel); }, 4,
         "txtQEPS0", "0.65", {}},
        {"guide data entry", VT::vtGraph, [](dataEntryKeys::Fixture &f) { f.window->listBar()->clickItem(3, 1); }, 0,
         "txtQEPS4", "0.65", {}},
        {"review data entry", VT::vtGraph, [](dataEntryKeys::Fixture &f) { f.window->listBar()->clickItem(4, 1); }, 0,
         "txtQEPS4", "0.65", {}},
    };
    const ZRDCompanyPtr held = finelyHeld::company(QStringLiteral("Fine Figures"), QStringLiteral("FINE"));
    const double sum = 0.65 + held->vntQEPS[5] + held->vntQEPS[6] + held->vntQEPS[7];
    for (const Road &r : latestQuarter) {
        SCOPED_TRACE(r.name);
        const Outcome out = visitAndOk(r, true);
        ASSERT_TRUE(out.shown) << "no window";
        EXPECT_TRUE(out.said.isEmpty()) << out.said.join(u'|').toStdString();
        ASSERT_EQ(out.changed.size(), 2) << out.changed.join(QStringLiteral("\n")).toStdString();
        EXPECT_TRUE(out.changed[0].startsWith(QStringLiteral("vntQEPS[4]="))) << out.changed[0].toStdString();
        EXPECT_TRUE(out.changed[1].startsWith(QStringLiteral("sngLatestQEPS=2.18753"))) << out.changed[1].toStdString();
        EXPECT_NEAR(out.changed[1].section(QStringLiteral(" -> "), 1).toDouble(), sum, 1e-5)
            << out.changed[1].toStdString();
        EXPECT_TRUE(out.dirty);
    }
}
