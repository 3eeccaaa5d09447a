// The guide data-entry control driven as a user would: typing and leaving
// boxes, pasting, the keys of the two grids, the up-down, the scroll bar,
// Add Year and Add Quarter, the buttons, the menu, and what the company
// carries afterwards.

#include "ZRDFYNDE.h"
#include "FigureKeys.h"

#include "GuiTestApp.h"
#include "QtPrinters.h"
#include "TestDates.h"
#include "ZRDClock.h"
#include "ZRDFactory.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>

namespace {

// One recorded call of the control's messageBox hook. Its icon and buttons are not kept, so the
// tests tell a question from a refusal by the title, the text or the number of messages.
struct Message
{
    QString title, text;
};

// A shown, active control on a company (latest price December 2008, latest
// quarter with data Sep 2008, latest quarter ending Jun 2008), every message
// recorded and answered by `answer`.
struct FYNDEFixture
{
    // Today is fixed at March 15, 2008, so the box that takes the focus on the price page can be
    // given as a number: box 9 while box 0 is December 2008.
    ZRDFixedClock clock{QDate(2008, 3, 15)};
    ZRDFactory factory;
    ZRDCompanyPtr company = std::make_shared<ZRDCompany>();
    std::unique_ptr<ZRDFYNDE> control;
    QVector<Message> messages;
    // Read at the moment a message comes up, so a test sets it before the click that raises the
    // question and can change it between clicks.
    QMessageBox::StandardButton answer = QMessageBox::Ok;

    // setUp changes the company after the defaults are in and before the control sees it. tab is
    // the page the control opens on, counted from 1: 1 holds the EPS rows, 2 the price grid.
    explicit FYNDEFixture(const std::function<void(ZRDCompany &)> &setUp = {}, int tab = 2)
    {
        guiTestApp();
        company->datLastFY = day(2007, 12, 31);
        company->intLastFY = 2007;
        company->intLatestFYNFY = 2008;
        company->datLatestMData = day(2008, 12, 31);
        company->datLatestQData = day(2008, 9, 30);
        company->datLatestQEnding = day(2008, 6, 30);
        // Element 0 is the latest month and the prices rise by 0.5 going back, so a shown figure
        // tells which element it came from: 25.500 can only be element 11, and box 3 starts at
        // 21.5.
        for (int i = 0; i < 72; ++i)
            company->vntMPrice[i] = 20 + i * 0.5;
        // The same idea for the quarters, newest first, in steps of 0.01: row 0 shows 0.50 and row
        // 2 holds 0.52.
        for (int k = 0; k < 36; ++k)
            company->vntQEPS[k] = 0.5 + k * 0.01;
        if (setUp)
            setUp(*company);
        control = std::make_unique<ZRDFYNDE>(nullptr, &factory);
        // Replaced before the company is set, so that a message raised during the set-up is
        // recorded too and no modal dialog stops the run.
        control->messageBox = [this](QMessageBox::Icon, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons, QMessageBox::StandardButton) {
            messages.append({title, text});
            return answer;
        };
        control->ReadProperties({});
        control->setBlnShowAgain(true);
        control->setObjCompanyData(company);
        control->setShowTabs(2);
        control->setCurrentTab(tab);
        // Cleared last, after the company and the tab are set, so that IsDirty in a test speaks
        // only of what the test itself did.
        control->setIsDirty(false);
        control->show();
        control->activateWindow();
        // QApplication::focusWidget() gives null while no window of the application is active, so
        // the focus checks would fail without this wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(control.get()));
    }

    // Types into a box and leaves it for another, as Tab would.
    void type(QLineEdit *box, const QString &text, QWidget *leaveTo)
    {
        // Selecting the whole text first makes the typed keys replace the old figure instead of
        // adding to it. The entry is stored when the focus moves to leaveTo, and processEvents
        // then runs what the control has queued by that time.
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        leaveTo->setFocus();
        QCoreApplication::processEvents();
    }
    QWidget *focused() const { return QApplication::focusWidget(); }
};

// Checks the numbering the later tests build on. Price boxes count back from December of the
// newest year, 12 to a year, so box 11 is January 2008 and box 71 January 2003, although the month
// labels start with January. The EPS rows count back from the latest quarter with data.
TEST(ZRDFYNDEWidget, FillsTheGridAndTheRowsFromTheCompany)
{
    FYNDEFixture f;
    EXPECT_EQ(f.control->yearLabel(0)->text(), QStringLiteral("2008"));
    EXPECT_EQ(f.control->yearLabel(5)->text(), QStringLiteral("2003"));
    EXPECT_EQ(f.control->monthLabel(0)->text(), QStringLiteral("January"));
    EXPECT_EQ(f.control->priceBox(0)->text(), QStringLiteral("20.000"));  // Dec 2008
    EXPECT_EQ(f.control->priceBox(11)->text(), QStringLiteral("25.500")); // Jan 2008
    EXPECT_EQ(f.control->epsBox(0)->text(), QStringLiteral("0.50"));
    EXPECT_EQ(f.control->quarterLabel(0)->text(), QStringLiteral("Q3 FY 2008 (Sep 2008)"));
    EXPECT_EQ(f.control->lastQuarterDateBox()->text(), QStringLiteral("Jun/30/2008"));
    EXPECT_EQ(f.control->lastFiscalYearLabel()->text(), QStringLiteral("Dec/31/2007"));
    // Row 0 is September 2008 and the latest quarter ending is June 2008, one quarter earlier, so
    // the mark stands on row 1.
    EXPECT_EQ(f.control->markedRow(), 1);
    EXPECT_TRUE(f.control->quarterLabel(1)->font().bold());
    EXPECT_EQ(f.control->epsBox(1)->palette().color(QPalette::Active, QPalette::Base), QColor(255, 255, 0));
    // The price page opens on today's month (March 2008, box 9).
    EXPECT_EQ(f.focused(), f.control->priceBox(9));
    // Filling the boxes is no edit.
    EXPECT_FALSE(f.control->IsDirty());
}

// A box left stores what it shows; a text that is no number (a paste) is
// refused: the stored figure stays and shows again, the user is told why,
// and the focus comes back to the box.
TEST(ZRDFYNDEWidget, ALeftBoxStoresWhatItShows)
{
    // price picks the box, price box 3 or EPS row 2. shown and stored are what the box and the
    // control's values hold once the box is left, and refused tells whether the entry was turned
    // down.
    struct Case
    {
        bool price;
        const char *typed;
        const char *shown;
        double stored;
        bool refused;
    };
    // Before the entry: a price of 21.5 in box 3, an EPS of 0.52 in row 2.
    const Case cases[] = {
        {true, "12.5", "12.500", 12.5, false},
        {true, "12 3/4", "12.750", 12.75, false},
        {true, "0", "", 0, false},
        {true, "/4", "21.500", 21.5, true},
        {true, "1/", "21.500", 21.5, true},
        {false, "-.5", "-0.50", -0.5, false},
        {false, "1.234", "1.23", double(1.23f), false},
        {false, "5-", "0.52", 0.5 + 2 * 0.01, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // A fresh control for each case, so an earlier entry, refusal or message cannot reach the
        // next one.
        FYNDEFixture f({}, c.price ? 2 : 1);
        QLineEdit *box = c.price ? f.control->priceBox(3) : f.control->epsBox(2);
        QWidget *other = c.price ? f.control->priceBox(4) : f.control->epsBox(3);
        f.type(box, QString::fromLatin1(c.typed), other);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
        const double held = c.price ? f.control->values().prices[3] : f.control->values().qEPS[2];
        EXPECT_DOUBLE_EQ(held, c.stored);
        EXPECT_EQ(f.control->entryRefused(box), c.refused);
        EXPECT_EQ(!box->toolTip().isEmpty(), c.refused);
        // Holds for the refused entries too: typing already counts as a change, whether or not the
        // figure is taken.
        EXPECT_TRUE(f.control->IsDirty());
        if (c.refused) {
            // The message and the returning focus may come in a later turn of the event loop than
            // the leaving itself, so both are waited for, up to a second each.
            EXPECT_TRUE(QTest::qWaitFor([&f] { return !f.messages.isEmpty(); }, 1000));
            EXPECT_EQ(f.messages.value(0).text,
                      QStringLiteral("\"%1\" is not a number. Type a number such as 12.5 or 12 3/4.")
                          .arg(QString::fromLatin1(c.typed)));
            EXPECT_TRUE(QTest::qWaitFor([&f, box] { return f.focused() == box; }, 1000));
            // Reading the company back while the box is still refused must hand out the old
            // figure, not the refused text.
            ZRDCompanyPtr back = f.control->objCompanyData();
            EXPECT_DOUBLE_EQ(c.price ? back->vntMPrice[3] : back->vntQEPS[2], c.stored);
            // Typing again takes the cue away.
            f.type(box, QStringLiteral("7"), other);
            EXPECT_FALSE(f.control->entryRefused(box));
        }
    }
}

// Entering and leaving a box without typing must not store its rounded text. 12.34567 shows as
// 12.346, and storing that would lose digits the user never touched.
TEST(ZRDFYNDEWidget, AnUntouchedBoxIsNeverRewritten)
{
    FYNDEFixture f([](ZRDCompany &c) {
        c.vntMPrice[5] = 12.34567;
        c.vntQEPS[0] = 0.4567;
    });
    f.control->priceBox(5)->setFocus();
    f.control->priceBox(6)->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.control->priceBox(5)->text(), QStringLiteral("12.346"));
    // EXPECT_EQ asks for exactly the same double here. EXPECT_DOUBLE_EQ would let the last bits
    // differ.
    EXPECT_EQ(f.control->values().prices[5], 12.34567);
    ZRDCompanyPtr back = f.control->objCompanyData();
    // The control hands back the very object it was given, not a copy of it.
    EXPECT_EQ(back.get(), f.company.get());
    EXPECT_EQ(back->vntMPrice[5], 12.34567);
    EXPECT_EQ(back->vntQEPS[0], 0.4567);
    EXPECT_FALSE(f.control->IsDirty());
}

// The grid keeps whole calendar years while the price array starts at the latest month, so box and
// element differ by the closed months: with February 2008 as the latest month, element = box - 10.
TEST(ZRDFYNDEWidget, APriceLandsAtItsMonthWhenTheLatestMonthIsNotDecember)
{
    FYNDEFixture f([](ZRDCompany &c) {
        c.datLatestMData = day(2008, 2, 29);
        c.vntMPrice = QVector<double>(40, 0.0); // a short array, as the database may give
    });
    // February 2008 is box 10, element 0; March to December are closed.
    QLineEdit *february = f.control->priceBox(10);
    EXPECT_TRUE(february->isEnabled());
    // Boxes 0 to 9 are December back to March 2008, months after the latest price. They are empty
    // and take no entry.
    for (int box = 0; box < 10; ++box) {
        EXPECT_FALSE(f.control->priceBox(box)->isEnabled()) << box;
        EXPECT_TRUE(f.control->priceBox(box)->text().isEmpty()) << box;
    }
    f.type(february, QStringLiteral("33"), f.control->priceBox(11));
    // Box 71 is element 61, past the end of the 40 elements given, so this entry also shows that
    // the array grows.
    f.type(f.control->priceBox(71), QStringLiteral("8"), f.control->priceBox(11)); // Jan 2003
    EXPECT_EQ(f.control->values().prices[0], 33);
    ZRDCompanyPtr back = f.control->objCompanyData();
    ASSERT_EQ(back->vntMPrice.size(), 72);
    EXPECT_EQ(back->vntMPrice[0], 33);
    EXPECT_EQ(back->vntMPrice[61], 8); // 61 months before Feb 2008
    // Today (March 2008) lies after the latest price: no box takes the
    // focus on the page.
    EXPECT_NE(f.focused(), f.control->priceBox(9));
}

// Pasted text goes through the same rules as typed keys: characters the figure cannot take are
// dropped and the rest is kept, so a paste is cleaned up, not turned down as a whole.
TEST(ZRDFYNDEWidget, PastingPassesTheKeyFilter)
{
    FYNDEFixture f;
    QLineEdit *price = f.control->priceBox(2);
    QClipboard *clip = QApplication::clipboard();
    // Held in an optional so that the English number format can be ended in the middle of the test
    // and set again after the German part.
    std::optional<ScopedNumberLocale> english(std::in_place, ScopedNumberLocale::english());
    RefusedKeys refused;

    // What the figure cannot take is left out, with a sign.
    clip->setText(QStringLiteral("-1,234.5abc"));
    price->setFocus();
    price->selectAll();
    QTest::keyClick(price, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(price->text(), QStringLiteral("1234.5"));
    // One sign for the whole paste, although five characters were dropped: the minus, the comma
    // and the three letters.
    EXPECT_EQ(refused.count, 1);
    // On a German desktop the decimal comma is the point.
    english.reset();
    {
        const ScopedNumberLocale german(ScopedNumberLocale::german());
        clip->setText(QStringLiteral("1234,5"));
        price->selectAll();
        QTest::keyClick(price, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(price->text(), QStringLiteral("1234.5"));
        // Still 1: turning the decimal comma into a point drops nothing, so it gives no sign.
        EXPECT_EQ(refused.count, 1);
    }
    english.emplace(ScopedNumberLocale::english());

    // Only the first point survives, so 7.2.5 becomes 7.25. Shift+Insert is the second paste key
    // and has to take the same path as Ctrl+V.
    clip->setText(QStringLiteral("7.2.5"));
    price->selectAll();
    QTest::keyClick(price, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(price->text(), QStringLiteral("7.25"));

    // EPS boxes take one sign.
    f.control->setCurrentTab(1);
    QLineEdit *eps = f.control->epsBox(0);
    clip->setText(QStringLiteral("--0.25"));
    eps->setFocus();
    eps->selectAll();
    f.control->pasteInto(eps, clip->text());
    EXPECT_EQ(eps->text(), QStringLiteral("-0.25"));
    EXPECT_TRUE(f.control->IsDirty());

    // The menu's Paste goes the same way and puts the focus in the box.
    clip->setText(QStringLiteral("12 3/4"));
    f.control->setCurrentTab(2);
    price->selectAll();
    // Stands in for the popup, which would otherwise wait for a click. It picks Paste only when
    // the entry is enabled, so a disabled Paste leaves the box unchanged and fails the check
    // below.
    f.control->execMenu = [](QMenu *menu, const QPoint &) -> QAction * {
        for (QAction *a : menu->actions())
            if (a->text() == QStringLiteral("Paste") && a->isEnabled())
                return a;
        return nullptr;
    };
    QTest::mouseClick(price, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(price->text(), QStringLiteral("12 3/4"));
    EXPECT_EQ(f.focused(), price);
}

// A lower box number is a later month, so Down, which goes on in time, lowers the number by one
// and Up raises it. Down wraps from box 0 to 71, while Up stops at 71.
TEST(ZRDFYNDEWidget, TheKeysWalkThePriceGrid)
{
    struct Case
    {
        int from;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int to; // -1: the Add Year button
    };
    // Shift with Enter walks backwards in time and does wrap, from 71 to 0, unlike Up. Enter on
    // box 0, the newest month, goes on to the Add Year button and not round to the oldest.
    // Ctrl+Home is the oldest month and Ctrl+End the newest.
    const Case cases[] = {
        {5, Qt::Key_Down, Qt::NoModifier, 4},
        {0, Qt::Key_Down, Qt::NoModifier, 71},
        {11, Qt::Key_Down, Qt::ControlModifier, 10},
        {12, Qt::Key_Down, Qt::NoModifier, 11},   // December to January of the next year
        {11, Qt::Key_Up, Qt::NoModifier, 12},
        {71, Qt::Key_Up, Qt::NoModifier, 71},     // nowhere to go
        {5, Qt::Key_Up, Qt::ShiftModifier, 5},    // Shift moves nothing
        {5, Qt::Key_Down, Qt::ShiftModifier, 5},
        {5, Qt::Key_Left, Qt::ControlModifier, 5},
        {5, Qt::Key_Home, Qt::ControlModifier, 71},
        {5, Qt::Key_End, Qt::ControlModifier, 0},
        {5, Qt::Key_Return, Qt::NoModifier, 4},
        {71, Qt::Key_Return, Qt::ShiftModifier, 0},
        {0, Qt::Key_Return, Qt::NoModifier, -1},
    };
    FYNDEFixture f;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from);
        SCOPED_TRACE(int(c.key));
        // Each case sets its own starting box, so no case depends on where the one before it
        // ended.
        f.control->priceBox(c.from)->setFocus();
        QTest::keyClick(f.control->priceBox(c.from), c.key, c.mods);
        QWidget *expected = c.to >= 0 ? static_cast<QWidget *>(f.control->priceBox(c.to))
                                      : static_cast<QWidget *>(f.control->addYearButton());
        EXPECT_EQ(f.focused(), expected);
    }
    // Enter never reaches a box's text.
    EXPECT_EQ(f.control->priceBox(4)->text().indexOf(QLatin1Char('\n')), -1);
}

// The rows run the other way from the price boxes: row 0 is the newest quarter at the top, and
// Down raises the number. Enter moves as Down does, including the wrap from 35 to 0.
TEST(ZRDFYNDEWidget, TheKeysWalkTheQuarterRowsAndScrollThem)
{
    struct Case
    {
        int from;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int to;
        // The scroll bar's value after the move, which shows that the newly focused row was
        // brought into view.
        int scroll;
    };
    // Staying within the first rows leaves the bar at 0. Row 9 moves it to 3275, and the last row
    // to 9776, the same value the up-down test expects at the bottom.
    const Case cases[] = {
        {3, Qt::Key_Down, Qt::NoModifier, 4, 0},
        {8, Qt::Key_Down, Qt::NoModifier, 9, 3275},
        {35, Qt::Key_Down, Qt::NoModifier, 0, 0},
        {35, Qt::Key_Return, Qt::NoModifier, 0, 0},
        {20, Qt::Key_Return, Qt::ShiftModifier, 21, 6550}, // Enter goes down with Shift too
        {0, Qt::Key_Up, Qt::NoModifier, 0, 0},
        {0, Qt::Key_End, Qt::ControlModifier, 35, 9776},
        {30, Qt::Key_Home, Qt::ControlModifier, 0, 0},
    };
    FYNDEFixture f({}, 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from);
        f.control->epsBox(c.from)->setFocus();
        QTest::keyClick(f.control->epsBox(c.from), c.key, c.mods);
        EXPECT_EQ(f.focused(), f.control->epsBox(c.to));
        EXPECT_EQ(f.control->quarterScroll()->value(), c.scroll);
    }
    // The panel follows the bar: row 35 shows in the viewport.
    f.control->quarterScroll()->setValue(9776);
    QWidget *row35 = f.control->epsBox(35);
    // The panel moves inside its parent widget, which clips it. The row's position is taken in
    // that parent, and both its top and its bottom have to lie within the parent's height.
    const QPoint inViewport = row35->mapTo(f.control->quarterPanel()->parentWidget(), QPoint(0, 0));
    EXPECT_GE(inViewport.y(), 0);
    EXPECT_LE(inViewport.y() + row35->height(), f.control->quarterPanel()->parentWidget()->height());
}

// The up arrow moves the mark towards newer quarters. At row 0 there is none left, so the next
// click offers to add one, and only Ok adds it.
TEST(ZRDFYNDEWidget, TheUpDownMovesTheMarkAndMayAddAQuarter)
{
    FYNDEFixture f({}, 1);
    // Row 1 to row 0, then a quarter is asked for.
    f.control->spinUp()->click();
    EXPECT_EQ(f.control->markedRow(), 0);
    EXPECT_TRUE(f.control->IsDirty());
    // Cleared so that the check after the cancelled question proves that this click alone marks a
    // change.
    f.control->setIsDirty(false);
    f.answer = QMessageBox::Cancel;
    f.control->spinUp()->click();
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_EQ(f.messages[0].title, QStringLiteral("Add Quarter"));
    EXPECT_EQ(f.control->values().latestQData, day(2008, 9, 30));
    EXPECT_TRUE(f.control->IsDirty()); // every click counts as a change
    f.answer = QMessageBox::Ok;
    f.control->spinUp()->click();
    EXPECT_EQ(f.control->values().latestQData, day(2008, 12, 31));
    // The mark stays on row 0, but the row now stands for December 2008. The old figures moved
    // down by one, so 0.50 is in row 1 and the new quarter is empty.
    EXPECT_EQ(f.control->markedRow(), 0);
    EXPECT_TRUE(f.control->epsBox(0)->text().isEmpty());
    EXPECT_EQ(f.control->epsBox(1)->text(), QStringLiteral("0.50"));
    EXPECT_EQ(f.focused(), f.control->epsBox(0));

    // Down to the bottom row, scrolling along; no further.
    for (int i = 0; i < 40; ++i)
        f.control->spinDown()->click();
    EXPECT_EQ(f.control->markedRow(), 35);
    EXPECT_EQ(f.control->quarterScroll()->value(), 9776);
    EXPECT_EQ(f.control->lastQuarterDateBox()->text(), QStringLiteral("Mar/31/2000"));
}

// Answering No must leave the control as it was, clean flag included. Answering Yes adds a guide
// year on top and moves the existing figures down by a year.
TEST(ZRDFYNDEWidget, AddYearAsksAndKeepsItsLimit)
{
    FYNDEFixture f;
    f.answer = QMessageBox::No;
    f.control->addYearButton()->click();
    EXPECT_EQ(f.messages.size(), 1);
    EXPECT_EQ(f.messages[0].title, QStringLiteral("Add Year"));
    EXPECT_EQ(f.control->values().latestGuideYear, 2008);
    EXPECT_FALSE(f.control->IsDirty());

    f.answer = QMessageBox::Yes;
    f.control->addYearButton()->click();
    EXPECT_EQ(f.control->values().latestGuideYear, 2009);
    EXPECT_EQ(f.control->yearLabel(0)->text(), QStringLiteral("2009"));
    EXPECT_TRUE(f.control->priceBox(0)->text().isEmpty());
    // One year is 12 boxes and 4 rows: the December 2008 price goes from box 0 to box 12, and the
    // mark from row 1 to row 5.
    EXPECT_EQ(f.control->priceBox(12)->text(), QStringLiteral("20.000"));
    EXPECT_EQ(f.control->markedRow(), 5);
    EXPECT_TRUE(f.control->IsDirty());
    // Today's month (March 2008) is box 21 now.
    EXPECT_EQ(f.focused(), f.control->priceBox(21));

    // A third guide year past the last fiscal year is refused, before the
    // question whose Yes could do nothing.
    f.messages.clear();
    // The last fiscal year is 2007, so 2009 is the second guide year past it and 2010 would be the
    // third. The answer is still Yes, so the single message and the unchanged year show that
    // nothing was added.
    f.control->addYearButton()->click();
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_TRUE(f.messages[0].text.contains(QStringLiteral("two years")));
    EXPECT_EQ(f.control->values().latestGuideYear, 2009);
}

// The host learns of help and closing through signals alone. The help number follows the page
// shown, 22002 for the prices and 22001 for the EPS rows. Escape asks to unload with -1 and OK
// with 0.
TEST(ZRDFYNDEWidget, ButtonsKeysAndTabsTellTheHost)
{
    FYNDEFixture f;
    QSignalSpy help(f.control.get(), &ZRDFYNDE::MoreHelp);
    QSignalSpy unload(f.control.get(), &ZRDFYNDE::UnloadRequest);
    f.control->helpButton()->click();
    f.control->setCurrentTab(1);
    QTest::keyClick(f.control->epsBox(0), Qt::Key_F1);
    ASSERT_EQ(help.size(), 2);
    EXPECT_EQ(help[0][0].toInt(), 22002);
    EXPECT_EQ(help[1][0].toInt(), 22001);
    QTest::keyClick(f.control->epsBox(0), Qt::Key_Escape);
    f.control->okButton()->click();
    ASSERT_EQ(unload.size(), 2);
    EXPECT_EQ(unload[0][0].toInt(), -1);
    EXPECT_EQ(unload[1][0].toInt(), 0);

    // A click on the second tab opens the price page on today's month,
    // without a change.
    QTabBar *tabs = f.control->tabStrip();
    // The tab bar counts from 0 and CurrentTab from 1, so tab 1 of the strip is page 2. Only the
    // page in front is enabled.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(f.control->CurrentTab(), 2);
    EXPECT_TRUE(f.control->page(2)->isEnabled());
    EXPECT_FALSE(f.control->page(1)->isEnabled());
    EXPECT_EQ(f.focused(), f.control->priceBox(9));
    EXPECT_FALSE(f.control->IsDirty());

    // Typing one digit is a change.
    QTest::keyClicks(f.control->priceBox(9), QStringLiteral("4"));
    EXPECT_TRUE(f.control->IsDirty());
}

// Clearing the box brings one message and ticking it again brings none. The choice belongs to the
// window and not to the company's figures, so it marks no change.
TEST(ZRDFYNDEWidget, ClearingTheShowAgainBoxExplainsItOnce)
{
    FYNDEFixture f;
    QCheckBox *box = f.control->showAgainBox();
    EXPECT_EQ(box->text(), QStringLiteral("Show this window automatically"));
    EXPECT_TRUE(box->isChecked());
    box->click();
    EXPECT_FALSE(f.control->blnShowAgain());
    ASSERT_EQ(f.messages.size(), 1);
    box->click();
    EXPECT_TRUE(f.control->blnShowAgain());
    EXPECT_EQ(f.messages.size(), 1);
    EXPECT_FALSE(f.control->IsDirty());

    // Before the first display the host's false shows nothing.
    ZRDFactory factory;
    ZRDFYNDE fresh(nullptr, &factory);
    int shown = 0;
    fresh.messageBox = [&shown](QMessageBox::Icon, const QString &, const QString &, QMessageBox::StandardButtons,
                                QMessageBox::StandardButton) {
        ++shown;
        return QMessageBox::Ok;
    };
    // Set to true first, so that the false after it is a real change and the silence is not due to
    // an unchanged value.
    fresh.setBlnShowAgain(true);
    fresh.setBlnShowAgain(false);
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(fresh.blnShowAgain());
}

// Checks which entries a right click offers in an EPS box, on the up-down and on the tab strip,
// and which help number the tip's link then sends for the last two.
TEST(ZRDFYNDEWidget, TheMenuOffersWhatThePartTakes)
{
    FYNDEFixture f({}, 1);
    QStringList offered;
    QAction *pick = nullptr;
    QString wanted;
    // Records the visible entries instead of showing the menu, with a trailing - on the disabled
    // ones, and returns the entry whose text is in wanted.
    f.control->execMenu = [&](QMenu *menu, const QPoint &) -> QAction * {
        offered.clear();
        pick = nullptr;
        for (QAction *a : menu->actions()) {
            if (a->isVisible() && !a->isSeparator())
                offered << a->text() + (a->isEnabled() ? QString() : QStringLiteral("-"));
            if (a->text() == wanted)
                pick = a;
        }
        return pick;
    };
    QApplication::clipboard()->setText(QStringLiteral("0.25"));
    QLineEdit *eps = f.control->epsBox(0);
    eps->setFocus();
    // Without a selection Cut, Copy and Delete have nothing to work on, so they are expected
    // disabled.
    eps->deselect();
    QTest::mouseClick(eps, Qt::RightButton, {}, QPoint(4, 4));
    EXPECT_EQ(offered, QStringList({QStringLiteral("Undo-"), QStringLiteral("Cut-"), QStringLiteral("Copy-"),
                                    QStringLiteral("Paste"), QStringLiteral("Delete-"), QStringLiteral("Select All"),
                                    QStringLiteral("What's This")}));
    // The clipboard holds text, but no character an EPS box takes, so Paste is disabled.
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    QTest::mouseClick(eps, Qt::RightButton, {}, QPoint(4, 4));
    EXPECT_TRUE(offered.contains(QStringLiteral("Paste-")));

    // The date box, its caption and its up-down offer What's This alone, as
    // the date box; its link asks for help 22007.
    wanted = QStringLiteral("What's This");
    QTest::mouseClick(f.control->spinUp(), Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_EQ(offered, QStringList({QStringLiteral("What's This")}));
    ASSERT_TRUE(f.control->tipVisible());
    EXPECT_TRUE(f.control->tipText().contains(QStringLiteral("latest quarter")));
    // Created before the link is clicked, since a spy records only signals sent after it exists.
    QSignalSpy help(f.control.get(), &ZRDFYNDE::MoreHelp);
    QLabel *link = f.control->findChild<QLabel *>(QStringLiteral("lblMoreHelp"));
    ASSERT_TRUE(link);
    QTest::mouseClick(link, Qt::LeftButton);
    ASSERT_EQ(help.size(), 1);
    EXPECT_EQ(help[0][0].toInt(), 22007);
    EXPECT_FALSE(f.control->tipVisible());

    // The tab strip past its last tab.
    QTabBar *tabs = f.control->tabStrip();
    // The strip is wider than its tabs, so a point two pixels from its right edge lies on none of
    // them. wanted still holds What's This, which opens the tip again with its own help number.
    QTest::mouseClick(tabs, Qt::RightButton, {}, QPoint(tabs->width() - 2, tabs->height() / 2));
    QTest::mouseClick(link, Qt::LeftButton);
    ASSERT_EQ(help.size(), 2);
    EXPECT_EQ(help[1][0].toInt(), 22026);
}

// Clear must leave a usable control: no company, empty boxes, yet arrays still at full length so
// the rows can be read. The second part checks which properties a new control takes and saves.
TEST(ZRDFYNDEWidget, ResetAndPropertiesStartAFreshControl)
{
    FYNDEFixture f;
    f.control->Clear();
    EXPECT_EQ(f.control->objCompanyData(), nullptr);
    EXPECT_EQ(f.control->CurrentTab(), 2);
    for (int box = 0; box < 72; ++box)
        EXPECT_TRUE(f.control->priceBox(box)->text().isEmpty()) << box;
    for (int k = 0; k < 36; ++k)
        EXPECT_TRUE(f.control->epsBox(k)->text().isEmpty()) << k;
    EXPECT_EQ(f.control->values().qEPS.size(), 36);
    EXPECT_FALSE(f.control->IsDirty());
    // A second reset behaves as the first.
    f.control->Clear();
    // 72 price boxes, 36 EPS boxes and one more. A higher count would mean that a reset builds
    // boxes again without removing the old ones.
    EXPECT_EQ(f.control->findChildren<QLineEdit *>().size(), 72 + 36 + 1);

    ZRDFactory factory;
    ZRDFYNDE fresh(nullptr, &factory);
    // IsDirty is passed in on purpose: it is neither read nor written back, so a new control
    // starts clean.
    fresh.ReadProperties({{QStringLiteral("IsDirty"), true}});
    EXPECT_EQ(fresh.CurrentTab(), 2);
    EXPECT_EQ(fresh.ProgramPlatform(), 0);
    EXPECT_EQ(fresh.ShowTabs(), 2);
    EXPECT_FALSE(fresh.IsDirty());
    EXPECT_EQ(fresh.WriteProperties().value(QStringLiteral("ShowTabs")).toInt(), 2);
    EXPECT_FALSE(fresh.WriteProperties().contains(QStringLiteral("IsDirty")));
    fresh.setProgramPlatform(1);
    EXPECT_EQ(fresh.formats().price, QStringLiteral("0.00"));
    fresh.setShowTabs(0);
    // isVisibleTo is needed because this control was never shown, and isVisible() would be false
    // whatever ShowTabs says.
    EXPECT_FALSE(fresh.tabStrip()->isVisibleTo(&fresh));
}

} // namespace
