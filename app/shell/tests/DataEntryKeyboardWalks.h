#pragma once

// The keyboard walks of the data-entry windows, each opened through the
// road a user takes in the main window (View > Data Entry, the list bar's
// items, the analysis view's data-entry window), run offscreen with keys
// sent to the widget with the focus and on a real desktop with the
// keyboard's keys. Each page: Tab from the field the page opens on goes
// through every stop in the order the page reads and comes back to it,
// Shift+Tab goes the same way back, and every stop shows the focus.

#include "MainWindowFakes.h"
#include "StudyCompany.h"
#include "TabWalk.h"

#include "../../documents/tests/DataEntryWindowSupport.h"

#include "DataEntryCommands.h"
#include "NextModal.h"
#include "PreferredProcedureCommands.h"
#include "MainWindowDocument.h"
#include "ZRDAnalysisDE.h"
#include "ZRDCheckListDE.h"
#include "ZRDDOLMDE.h"
#include "ZRDFYNDE.h"
#include "ZRDListBar.h"
#include "frmCalendar.h"
#include "frmDEAnalysis.h"
#include "frmDECheckList.h"
#include "frmDEDOLM.h"
#include "frmDEFYN.h"

#include <QAbstractButton>
#include <QAction>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTabBar>
#include <QTest>

#include <functional>
#include <memory>

namespace dataEntryKeys {

// How the keys are pressed: Tab or Shift+Tab; a key on a widget (with
// the focus); a click on a widget's point; a key with Alt held (an access
// key) on the widget with the focus.
struct Keyboard
{
    std::function<void(bool back)> tab;
    std::function<void()> settle;
    std::function<void(QWidget *, Qt::Key)> key;
    std::function<void(QWidget *, QPoint)> click;
    std::function<void(QWidget *, QPoint)> doubleClick;
    std::function<void(QWidget *, Qt::Key)> alt;
};

// The main window with the study company open behind the graph, the
// analysis and the review, and the document's commands plugged in.
struct Fixture : MainWindowFixture
{
    Fixture() : MainWindowFixture(1) { ctx->registry().setScreenSizeProvider([] { return testScreenTwips(); }); }

    void openStudy()
    {
        install<FakeGraph>();
        install<FakeAnalysis>();
        install<FakeDOLMA>();
        ZRDCompanyPtr c = studyCompany(QStringLiteral("Acme Tools"), QStringLiteral("ACME"), 1.0);
        // Quarterly data a year past the latest quarter reported, as the
        // data entry keeps it; the prices up to the end of last year.
        const QDate yearOn = c->datLatestQEnding.date().addMonths(12);
        c->datLatestQData = QDateTime(QDate(yearOn.year(), yearOn.month(), yearOn.daysInMonth()), QTime(0, 0));
        c->datLatestMData = QDateTime(QDate(c->intLastFY, 12, 31), QTime(0, 0));
        ctx->objCurrentCompany = c;
        ctx->ActiveView = ViewTypeConstants::vtGraph;
        attached = std::make_unique<MainWindowDocument>(*ctx, *window, nullptr);
        window->ApplyUserLevelLayout();
        window->UpdateMenus();
    }

    std::unique_ptr<MainWindowDocument> attached;
};

// The stop with the focus.
inline QString focusedStop()
{
    return TabWalk::stopName(QApplication::focusWidget());
}

// From the focus, Tab once round the order (the focus on one of its
// stops), then Shift+Tab once round back; every stop shows the focus. The
// way back is the same order unless backOrder gives another one (read in
// the order of Tab, from its first stop).
inline void expectRound(const Keyboard &keys, const QStringList &order, const QString &page,
                        const QStringList &backOrder = {})
{
    SCOPED_TRACE(page.toStdString());
    const QString start = focusedStop();
    const qsizetype at = order.indexOf(start);
    ASSERT_GE(at, 0) << "the page opened on " << start.toStdString() << ", no stop of " << order.join(u' ').toStdString();
    const QStringList forward = order.mid(at + 1) + order.mid(0, at + 1);
    const QStringList &wayBack = backOrder.isEmpty() ? order : backOrder;
    const qsizetype backAt = wayBack.indexOf(start);
    ASSERT_GE(backAt, 0) << start.toStdString() << " is no stop of the way back";
    QStringList backward;
    for (qsizetype i = 1; i <= wayBack.size(); ++i)
        backward << wayBack[(backAt - i + 2 * wayBack.size()) % wayBack.size()];
    const TabWalk::Result ahead = TabWalk::walk(int(order.size()), [&] { keys.tab(false); }, keys.settle);
    EXPECT_EQ(ahead.stops.join(u' ').toStdString(), forward.join(u' ').toStdString()) << "Tab";
    EXPECT_TRUE(ahead.unseen.isEmpty()) << "no focus to be seen on " << ahead.unseen.join(u' ').toStdString();
    EXPECT_TRUE(ahead.unchosen.isEmpty()) << "Tab on an option not chosen: " << ahead.unchosen.join(u' ').toStdString();
    const TabWalk::Result back = TabWalk::walk(int(wayBack.size()), [&] { keys.tab(true); }, keys.settle);
    EXPECT_EQ(back.stops.join(u' ').toStdString(), backward.join(u' ').toStdString()) << "Shift+Tab";
    EXPECT_TRUE(back.unseen.isEmpty()) << "no focus to be seen on " << back.unseen.join(u' ').toStdString();
    EXPECT_TRUE(back.unchosen.isEmpty()) << "Shift+Tab on an option not chosen: " << back.unchosen.join(u' ').toStdString();
}

// A click on a page's tab, as the user chooses the page.
inline void choosePage(const Keyboard &keys, QTabBar *tabs, int index)
{
    ASSERT_TRUE(tabs);
    ASSERT_LT(index, tabs->count());
    keys.click(tabs, tabs->tabRect(index).center());
    keys.settle();
    ASSERT_EQ(tabs->currentIndex(), index);
}

inline QStringList numbered(const QStringList &names, int row)
{
    QStringList out;
    for (const QString &name : names)
        out << name + QString::number(row);
    return out;
}

// The company data entry (View > Data Entry), page by page. The order reads
// as the window is drawn: the tab strip at the top, the page's fields, the
// buttons below. Tab on Cancel goes round to the page's first field, past
// the strip, which Shift+Tab from that field reaches.
inline void walkFullDataEntry(const Keyboard &keys)
{
    Fixture f;
    f.openStudy();
    const QStringList below = {"chkLockInfo", "cmdHelp", "cmdOK", "cmdCancel"};
    QStringList yearly;
    const QStringList yearColumns = {"txtSales", "txtYOption", "txtYNetInc", "txtYOption2", "txtYEPS",
                                     "txtDiv",   "txtHigh",    "txtLow",     "txtCSO"};
    for (int r = 0; r < 10; ++r) {
        if (r == 9)
            yearly << "txtLastFY";
        yearly << numbered(yearColumns, r);
    }
    yearly << QStringList{"txtDateofLastFY", "txtLast4QEPS", "cmdAddYear", "cmdRemoveYear",
                          "chkLockInfo",     "cmdHelp",      "cmdOK",      "cmdCancel"};
    QStringList quarterly;
    for (int r = 0; r < 9; ++r)
        quarterly << numbered({"txtRevenue", "txtEPS", "txtQOption", "txtNetInc"}, r);
    quarterly << QStringList{"txtLastQDate", "cmdAddQuarter"} << below;
    const struct
    {
        QStringList order;
        const char *opensOn;
    } pages[] = {
        {QStringList{"txtName", "txtSymbol", "cmbExchange", "cmbIndustry", "cmbSource", "txtLastUpdate",
                     "txtDateOfSource", "txtCurrentPrice", "txt52WHigh", "txt52WLow", "txtPriceUpdate", "txtEPSProj",
                     "txtCommDiv", "txtTotalDebt", "txtTotalCap", "txtInsiderHolding", "txtInstitutional",
                     "txtPreferredShares", "txtCommonShares", "txtDilutedShares"}
             + below,
         "txtCurrentPrice"},
        {yearly, "txtLastFY"},
        {quarterly, "txtRevenue4"},
        {QStringList{"txtAddress1", "txtAddress2", "txtCity", "txtState", "txtZip", "txtCountry", "txtInternet",
                     "txtContactPerson", "txtTel", "txtNotes"}
             + below,
         "txtAddress1"},
        {QStringList{"optCurrency", "txtCurSymbol", "optDisplay", "optPTI", "optCommEq", "cmdColor0", "cmdColor2",
                     "cmdColor1"}
             + below,
         "optCurrency"},
    };
    bool shown = false;
    whenDataEntryShows([&](frmDataEntry &window) {
        shown = true;
        auto *tabs = window.findChild<QTabBar *>(QStringLiteral("tbsDataEntry"));
        for (int p = 0; p < 5; ++p) {
            choosePage(keys, tabs, p);
            EXPECT_EQ(focusedStop().toStdString(), pages[p].opensOn) << "page " << p + 1;
            expectRound(keys, pages[p].order, QStringLiteral("page %1").arg(p + 1),
                        QStringList{"tbsDataEntry"} + pages[p].order);
        }
        window.reject();
    });
    f.window->menuItem(QStringLiteral("mnuViewDataEntry"))->trigger();
    EXPECT_TRUE(shown);
}

// The analysis's data-entry window, as the analysis view opens it on each
// of its pages: a yearly page reads from its oldest row down to the latest
// (whose row the year box starts), the boxes beside the grid, the add-year
// button, then the buttons and the tab strip. Up and Down on the year box
// step the year as its up-down does.
inline void walkAnalysisDataEntry(const Keyboard &keys)
{
    const QStringList buttons = {"chkShowAgain", "cmdOK", "cmdCancel", "cmdHelp", "tbDataEntry"};
    const struct
    {
        QStringList columns;
        const char *year;
        QStringList beside;
    } pages[] = {
        {{"txtEOSYearlySales", "txtEOSYearlyNetIncome", "txtEOSYearlyPreTaxIncome", "txtEOSYearlyTaxRate"},
         "txtEOSLastFiscalYear",
         {"optTaxRatePTI", "cmdAddYear1"}},
        {{"txtROEYearlyNetIncome", "txtROEYearlyEPS", "txtROEYearlyComEquity", "txtROEYearlyBookValue"},
         "txtROELastFiscalYear",
         {"optComEqBkVal", "cmdAddYear2"}},
        {{"txtPriceYearlyHighPrice", "txtPriceYearlyLowPrice", "txtPriceYearlyEPS", "txtPriceYearlyDividend"},
         "txtPriceLastFiscalYear",
         {"txtPriceCurrentPrice", "txtPriceCommonDividends", "txtPrice52WHigh", "txtPrice52WLow", "cmdAddYear3"}},
        {{}, nullptr, {"optOptionsPTI", "optOptionsBookValue", "optOptionsUnits"}},
    };
    for (int p = 0; p < 4; ++p) {
        Fixture f;
        f.openStudy();
        f.ctx->ActiveView = ViewTypeConstants::vtAnalysis;
        bool shown = false;
        whenWindowShows<frmDEAnalysis>(
            [&](frmDEAnalysis &window) {
                shown = true;
                // The columns the page shows for the company's choices.
                QStringList order;
                for (int i = 9; i >= 0 && pages[p].year; --i) {
                    if (i == 0)
                        order << QString::fromLatin1(pages[p].year);
                    for (const QString &c : pages[p].columns) {
                        auto *box = window.findChild<QLineEdit *>(QStringLiteral("%1_%2").arg(c).arg(i));
                        if (box && box->isVisibleTo(&window))
                            order << box->objectName();
                    }
                }
                expectRound(keys, order + pages[p].beside + buttons, QStringLiteral("page %1").arg(p + 1));
                if (!pages[p].year) {
                    window.reject();
                    return;
                }

                // The year box's arrows: Up a year on, Down a year back.
                auto *year = window.findChild<QLineEdit *>(QString::fromLatin1(pages[p].year));
                ASSERT_TRUE(year);
                year->setFocus(Qt::TabFocusReason);
                keys.settle();
                const int before = year->text().toInt();
                keys.key(year, Qt::Key_Up);
                keys.settle();
                EXPECT_EQ(year->text().toInt(), before + 1);
                keys.key(year, Qt::Key_Down);
                keys.key(year, Qt::Key_Down);
                keys.settle();
                EXPECT_EQ(year->text().toInt(), before - 1);
                EXPECT_EQ(QApplication::focusWidget(), year);
                window.reject();
            },
            2000);
        ASSERT_TRUE(f.window->services().editViewData);
        f.window->services().editViewData(4, p + 1, DataEntryCommands::idCancel);
        EXPECT_TRUE(shown) << "page " << p + 1;
    }
}

// The check list's window, as the check list view opens it on each of its
// pages, and the calendar its date opens with a double click: the
// calendar, OK and Cancel; Enter on the calendar takes its day.
inline void walkCheckListDataEntry(const Keyboard &keys)
{
    const QStringList buttons = {"tbDataEntry", "cmdHelp", "cmdOK", "cmdCancel", "chkShowAgain"};
    QStringList prices;
    for (int r = 4; r >= 0; --r)
        prices << numbered({"txtYearlyHighPrice", "txtYearlyLowPrice", "txtYearlyPriceEPS"}, r);
    const QStringList pages[] = {
        {"txtCoName", "txtSymbol", "cmbExchange", "cmbIndustry", "txtDateKDF"},
        {"txtSalesLastFiscalYear", "txtYearlySales0", "txtYearlySales1", "txtYearlySales5", "txtYearlySales6",
         "cmbUnits", "cmdSalesAddYear"},
        {"txtEPSLastFiscalYear", "txtYearlyEPS0", "txtYearlyEPS1", "txtYearlyEPS5", "txtYearlyEPS6",
         "cmdEPSAddYear"},
        prices + QStringList{"txtCurrentPrice", "txtLast4QEPS", "txtPriceLastFiscalYear"},
    };
    for (int p = 0; p < 4; ++p) {
        Fixture f;
        f.openStudy();
        f.ctx->ActiveView = ViewTypeConstants::vtCheckList;
        bool shown = false;
        whenWindowShows<frmDECheckList>(
            [&](frmDECheckList &window) {
                shown = true;
                expectRound(keys, pages[p] + buttons, QStringLiteral("page %1").arg(p + 1));
                if (p > 0) {
                    window.reject();
                    return;
                }
                auto *date = qobject_cast<QLineEdit *>(window.control()->field(QStringLiteral("txtDateKDF")));
                ASSERT_TRUE(date);
                const QDate before = QDate::fromString(date->text(), QStringLiteral("MMM/dd/yyyy"));
                bool picked = false;
                whenWindowShows<frmCalendar>(
                    [&](frmCalendar &calendar) {
                        picked = true;
                        calendar.Calendar1()->setFocus(Qt::OtherFocusReason);
                        keys.settle();
                        expectRound(keys, {"qt_calendar_calendarview", "cmdOK", "cmdCancel"},
                                    QStringLiteral("calendar"));
                        keys.key(QApplication::focusWidget(), Qt::Key_Right);
                        keys.key(QApplication::focusWidget(), Qt::Key_Return);
                        keys.settle();
                        EXPECT_FALSE(calendar.isVisible()) << "Enter on the calendar takes its day";
                    },
                    2000);
                keys.doubleClick(date, date->rect().center());
                keys.settle();
                EXPECT_TRUE(picked);
                EXPECT_EQ(QDate::fromString(date->text(), QStringLiteral("MMM/dd/yyyy")), before.addDays(1))
                    << date->text().toStdString();
                window.reject();
            },
            2000);
        ASSERT_TRUE(f.window->services().editViewData);
        f.window->services().editViewData(2, p + 1, DataEntryCommands::idCancel);
        EXPECT_TRUE(shown) << "page " << p + 1;
    }
}

// The guide's window from the list bar's "FYN Data": the price page, then
// the quarterly page, whose latest quarter Up and Down move.
inline void walkGuideDataEntry(const Keyboard &keys)
{
    Fixture f;
    f.openStudy();
    bool shown = false;
    whenWindowShows<frmDEFYN>(
        [&](frmDEFYN &window) {
            shown = true;
            ZRDFYNDE *control = window.control();
            const QStringList buttons = {"cmdHelp", "cmdOK", "cmdCancel", "tbDataEntry"};
            auto *tabs = window.findChild<QTabBar *>(QStringLiteral("tbDataEntry"));
            ASSERT_TRUE(tabs);
            ASSERT_EQ(tabs->count(), 2);
            // The prices row by row, the months after the latest closed.
            QStringList prices;
            for (int month = 1; month <= 12; ++month) {
                for (int column = 5; column >= 0; --column) {
                    QLineEdit *box = control->priceBox(column * 12 + 12 - month);
                    if (box && box->isEnabled())
                        prices << box->objectName();
                }
            }
            control->priceBox(0)->setFocus(Qt::TabFocusReason);
            keys.settle();
            expectRound(keys, prices + QStringList{"cmdAddYear"} + buttons + QStringList{"chkShowAgain"},
                        QStringLiteral("prices"));

            choosePage(keys, tabs, 0);
            QStringList quarters;
            for (int k = 0; k < 36; ++k)
                quarters << QStringLiteral("txtQEPS%1").arg(k);
            expectRound(keys,
                        quarters + QStringList{"chkShowAgain"} + buttons + QStringList{"cmdAddQuarter", "txtLastQDate"},
                        QStringLiteral("quarters"));

            QLineEdit *latest = control->lastQuarterDateBox();
            latest->setFocus(Qt::TabFocusReason);
            keys.settle();
            const int row = control->markedRow();
            ASSERT_GE(row, 0);
            keys.key(latest, Qt::Key_Down);
            keys.settle();
            EXPECT_EQ(control->markedRow(), row + 1) << "Down moves the latest quarter one back";
            keys.key(latest, Qt::Key_Up);
            keys.settle();
            EXPECT_EQ(control->markedRow(), row);
            EXPECT_EQ(QApplication::focusWidget(), latest);
            window.reject();
        },
        2000);
    f.window->listBar()->clickItem(3, 1);
    EXPECT_TRUE(shown);
}

// The review's window from the list bar's "DOLM Data": its one page, whose
// latest quarter Up and Down move.
inline void walkReviewDataEntry(const Keyboard &keys)
{
    Fixture f;
    f.openStudy();
    bool shown = false;
    whenWindowShows<frmDEDOLM>(
        [&](frmDEDOLM &window) {
            shown = true;
            ZRDDOLMDE *control = window.control();
            QStringList order;
            for (int r = 0; r < 36; ++r) {
                for (int c = 0; c < 4; ++c) {
                    QLineEdit *cell = control->cell(c, r);
                    if (cell && cell->isVisibleTo(&window))
                        order << cell->objectName();
                }
            }
            order << QStringList{"txtLastQDate", "cboTaxRatePTI", "chkShowAgain", "cmdAddQuarter",
                                 "cmdHelp",      "cmdOK",         "cmdCancel",    "tbDataEntry"};
            expectRound(keys, order, QStringLiteral("quarters"));

            QLineEdit *latest = control->lastQuarterDate();
            latest->setFocus(Qt::TabFocusReason);
            keys.settle();
            const std::string before = latest->text().toStdString();
            keys.key(latest, Qt::Key_Down);
            keys.settle();
            EXPECT_NE(latest->text().toStdString(), before) << "Down moves the latest quarter one back";
            keys.key(latest, Qt::Key_Up);
            keys.settle();
            EXPECT_EQ(latest->text().toStdString(), before);
            EXPECT_EQ(QApplication::focusWidget(), latest);
            window.reject();
        },
        2000);
    f.window->listBar()->clickItem(4, 1);
    EXPECT_TRUE(shown);
}

// The letters the window's access keys use: those marked with "&" in the
// captions of its buttons, labels, group boxes and tabs, shown or not.
inline QSet<QChar> accessLetters(QWidget *window)
{
    QStringList captions;
    for (auto *b : window->findChildren<QAbstractButton *>())
        captions << b->text();
    for (auto *l : window->findChildren<QLabel *>())
        captions << l->text();
    for (auto *g : window->findChildren<QGroupBox *>())
        captions << g->title();
    for (auto *t : window->findChildren<QTabBar *>()) {
        for (int i = 0; i < t->count(); ++i)
            captions << t->tabText(i);
    }
    QSet<QChar> letters;
    for (const QString &caption : captions) {
        for (qsizetype i = caption.indexOf(u'&'); i >= 0 && i + 1 < caption.size(); i = caption.indexOf(u'&', i + 2)) {
            if (caption.at(i + 1) != u'&')
                letters << caption.at(i + 1).toUpper();
        }
    }
    return letters;
}

// Every data-entry window as the user opens it from the main window, each
// with the box it opens on holding its figure or name: Alt and a letter no
// control of the window uses types nothing into the box, and the window
// stays open with the focus where it was.
inline void walkUnusedAccessKeys(const Keyboard &keys)
{
    using Open = std::function<void(Fixture &)>;
    auto editViewData = [](ViewTypeConstants view, int kind) {
        return Open([view, kind](Fixture &f) {
            f.ctx->ActiveView = view;
            f.window->services().editViewData(kind, 1, DataEntryCommands::idCancel);
        });
    };
    const struct
    {
        const char *window;
        Open open;
    } windows[] = {
        {"full", [](Fixture &f) { f.window->menuItem(QStringLiteral("mnuViewDataEntry"))->trigger(); }},
        {"graph", editViewData(ViewTypeConstants::vtGraph, 3)},
        {"analysis", editViewData(ViewTypeConstants::vtAnalysis, 4)},
        {"check list", editViewData(ViewTypeConstants::vtCheckList, 2)},
        {"FYN", [](Fixture &f) { f.window->listBar()->clickItem(3, 1); }},
        {"DOLM", [](Fixture &f) { f.window->listBar()->clickItem(4, 1); }},
        {"preferred procedure",
         [](Fixture &f) {
             PreferredProcedureCommands::plug(*f.ctx, *f.window);
             f.window->UpdateMenus();
             f.window->menuItem(QStringLiteral("mnuViewPreferredProcedure"))->trigger();
         }},
    };
    for (const auto &w : windows) {
        SCOPED_TRACE(w.window);
        Fixture f;
        f.openStudy();
        f.window->show();
        bool shown = false;
        onNextModal([&](QWidget *window) {
            shown = true;
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitFor([window] { return window->isActiveWindow(); }, 3000));
            keys.settle();
            auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            if (!box || box->text().isEmpty()) {
                // The page opens on a box still empty or on a button: the
                // first box that shows a figure.
                box = nullptr;
                for (QLineEdit *edit : window->findChildren<QLineEdit *>()) {
                    if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly() && !edit->text().isEmpty()) {
                        box = edit;
                        break;
                    }
                }
                ASSERT_TRUE(box) << "no box shows a figure";
                keys.click(box, box->rect().center());
                keys.settle();
            }
            ASSERT_EQ(QApplication::focusWidget(), box);
            box->setCursorPosition(0);
            const QSet<QChar> used = accessLetters(window);
            QChar letter;
            for (const QChar c : QStringLiteral("BZXJWVGUNMIT")) {
                if (!used.contains(c)) {
                    letter = c;
                    break;
                }
            }
            ASSERT_FALSE(letter.isNull());
            const std::string before = box->text().toStdString();
            keys.alt(box, Qt::Key(letter.unicode()));
            keys.settle();
            EXPECT_EQ(box->text().toStdString(), before) << "Alt+" << char(letter.unicode()) << " in "
                                                         << box->objectName().toStdString();
            EXPECT_TRUE(window->isVisible()) << "Alt+" << char(letter.unicode()) << " closed the window";
            EXPECT_EQ(QApplication::focusWidget(), box);
            if (auto *dialog = qobject_cast<QDialog *>(window))
                dialog->reject();
            else
                window->close();
        });
        w.open(f);
        EXPECT_TRUE(shown);
    }
}

} // namespace dataEntryKeys
