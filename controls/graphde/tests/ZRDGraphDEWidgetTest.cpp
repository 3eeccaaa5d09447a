// The graph data-entry control driven as a user would: typing, leaving
// fields, the buttons and keys, and what the company carries afterwards.

#include "ZRDGraphDE.h"

#include "Localizer.h"
#include "VB.h"
#include "ZRDClock.h"
#include "ZRDFactory.h"
#include "TestDates.h"
#include "GuiTestApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QComboBox>
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// One recorded call of the control's message box. The tests count these and search their text.
struct Message
{
    QString title, text;
};

// A shown, active control on a company, with every message recorded and
// answered by `answer`.
struct Fixture
{
    // Comes before the control, so it is set before the control is built and, as members go in
    // reverse order, still there while it is destroyed.
    ZRDFixedClock clock{QDate(2008, 11, 20)};
    // The control gets a bare pointer to the factory, so the factory has to outlive it. The order
    // of the members sees to that.
    ZRDFactory factory;
    ZRDCompanyPtr company = std::make_shared<ZRDCompany>();
    std::unique_ptr<ZRDGraphDE> control;
    QVector<Message> messages;
    // Read when a message comes up, so a test can still change it after the fixture has been
    // built.
    QMessageBox::StandardButton answer = QMessageBox::Ok;

    Fixture(const std::function<void(ZRDCompany &)> &setUp = {})
    {
        // Qt needs the application object before the first widget. That is also why the control is
        // made in this body and not in its member initializer.
        guiTestApp();
        company->strName = QStringLiteral("Acme Tools");
        company->intLastFY = 2007;
        company->datLastFY = day(2007, 12, 31);
        // With a December year the quarters end in March, June, September and December. The view
        // and the newest data both start at September 2008, so the quarter offset is 0.
        company->datLatestQEnding = day(2008, 9, 30);
        company->datLatestQData = day(2008, 9, 30);
        company->vntYSales[0] = 1.23456;
        company->vntYEPS[0] = 2.5;
        company->vntQEPS[0] = 0.4;
        if (setUp)
            setUp(*company);
        // Built after setUp, so a test can change or spoil any of the values above before the
        // control reads them.
        control = std::make_unique<ZRDGraphDE>(nullptr, &factory);
        // Takes the place of the real box, which would wait for a click. The handler holds this,
        // so the fixture must stay where it was built.
        control->messageBox = [this](QMessageBox::Icon, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons, QMessageBox::StandardButton) {
            messages.append({title, text});
            return answer;
        };
        // The edition comes before the company, because the load judges the report period by it.
        control->setProgramPlatform(0);
        control->setObjCompanyData(company);
        // All five tabs have to be on offer before a test switches to them.
        control->setShowTabs(5);
        control->setCurrentTab(1);
        // Setting up is no edit: from here on a changed flag comes from what the test does.
        control->setIsDirty(false);
        control->show();
        control->activateWindow();
        // Focus changes reach the fields only in an active window, and nearly all checks hang on
        // leaving a field. An EXPECT is used since ASSERT cannot stand in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(control.get()));
    }

    // Gives null for a field that is no line edit, such as a combo box. Those are fetched by their
    // own cast in the tests.
    QLineEdit *edit(const char *name) const
    {
        return qobject_cast<QLineEdit *>(control->field(QString::fromLatin1(name)));
    }

    // Types into a field and leaves it for another, as Tab would.
    void type(const char *name, const QString &text, const char *leaveTo = "txtCoName")
    {
        // The field has to be on the current tab, and so does the one it is left for. The default
        // txtCoName is on tab 1, so tests on other tabs name a neighbour.
        QLineEdit *e = edit(name);
        EXPECT_TRUE(e) << name;
        e->setFocus();
        // With everything selected the first key replaces the old text.
        e->selectAll();
        // Real key events pass the control's key filter and mark the field as modified. setText
        // does neither.
        QTest::keyClicks(e, text);
        leave(leaveTo);
    }
    // Looks among the control's data fields first and then among all its children by object name,
    // so a test can also leave for a button or a label.
    void leave(const char *to)
    {
        QWidget *target = control->field(QString::fromLatin1(to));
        if (!target)
            target = control->findChild<QWidget *>(QString::fromLatin1(to));
        target->setFocus();
        // Lets anything queued by the focus change run, so that the test sees the settled state,
        // with the focus back in the field if the entry was refused.
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST(ZRDGraphDEWidget, EditsReachTheCompanyOnlyWhenTyped)
{
    Fixture f;
    f.control->setCurrentTab(2);
    // Thousands: 1500 typed holds 1.5 (millions).
    QComboBox *units = qobject_cast<QComboBox *>(f.control->field(QStringLiteral("cmbUnits")));
    ASSERT_TRUE(units);
    f.control->setCurrentTab(1);
    // The lists of units are in order of size, so one step up from Millions is Thousands, unit 3.
    QTest::keyClick(units, Qt::Key_Up); // Millions -> Thousands
    EXPECT_EQ(f.control->values().m_intUnit, 3);
    f.control->setCurrentTab(2);
    f.type("txtYearlySales1", QStringLiteral("1500"), "txtYearlySales2");
    f.control->setCurrentTab(3);
    // The sign covers the whole number and its fraction: the result is -1.5, not -0.5.
    f.type("txtYearlyEPS1", QStringLiteral("-1 1/2"), "txtYearlyEPS2");
    // Tabbing through an untouched field keeps its precision.
    f.control->setCurrentTab(2);
    // Entering and leaving without a key in between. The held 1.23456 millions are shown as
    // 1234.560 thousands, and the figure itself must come through unaltered.
    f.edit("txtYearlySales0")->setFocus();
    f.leave("txtYearlySales3");
    EXPECT_EQ(f.edit("txtYearlySales0")->text(), QStringLiteral("1234.560"));

    EXPECT_TRUE(f.control->IsDirty());
    ZRDCompanyPtr back = f.control->objCompanyData();
    // The same object comes back, not a copy: the edits are written into the company that was
    // handed in.
    ASSERT_EQ(back, f.company);
    EXPECT_DOUBLE_EQ(back->vntYSales[1], double(1.5f));
    // Earnings per share take no unit, so the switch to thousands does not scale them as it does
    // the sales.
    EXPECT_DOUBLE_EQ(back->vntYEPS[1], -1.5);
    EXPECT_DOUBLE_EQ(back->vntYSales[0], 1.23456);
    EXPECT_EQ(back->vntOption->intUnit, 3);
}

TEST(ZRDGraphDEWidget, TextThatIsNoNumberIsRefusedAndKeepsTheValue)
{
    Fixture f;
    f.control->setCurrentTab(3);
    QLineEdit *eps = f.edit("txtYearlyEPS0");
    eps->setFocus();
    eps->setText(QStringLiteral("abc")); // pasted: the key filter never saw it
    // setText clears the modified mark that typing would set, so it is put back by hand.
    eps->setModified(true);
    f.leave("txtYearlyEPS1");
    ASSERT_EQ(f.messages.size(), 1);
    // The refusal brings the focus back to the field it came from.
    EXPECT_EQ(QApplication::focusWidget(), eps);
    EXPECT_EQ(eps->text(), QStringLiteral("2.50")); // what is kept
    EXPECT_EQ(f.control->values().m_vntYEPS[0], 2.5);
    // OK pressed straight after such an entry (the press leaves the field)
    // does not close: the message comes first.
    QSignalSpy unload(f.control.get(), &ZRDGraphDE::UnloadRequest);
    eps->setText(QStringLiteral("abc"));
    // click() alone does not move the focus as a press of the mouse would. Moving it first makes
    // the field notice that it is being left.
    f.control->okButton()->setFocus(Qt::MouseFocusReason);
    f.control->okButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(unload.count(), 0);
    // The count runs over the whole test: one message from leaving for the next field, one from
    // OK.
    EXPECT_EQ(f.messages.size(), 2);
    EXPECT_EQ(QApplication::focusWidget(), eps);
}

TEST(ZRDGraphDEWidget, KeyFilterOnTheFields)
{
    Fixture f;
    f.control->setCurrentTab(2);
    QLineEdit *sales = f.edit("txtYearlySales5");
    sales->setFocus();
    sales->clear();
    // The minus, the second point, the letter and the slash are all swallowed. Earnings do accept
    // a minus, so the filter depends on the field.
    QTest::keyClicks(sales, QStringLiteral("-12.5.x/"));
    EXPECT_EQ(sales->text(), QStringLiteral("12.5"));
    f.control->setCurrentTab(1);
    QLineEdit *symbol = f.edit("txtSymbol");
    symbol->setFocus();
    symbol->clear();
    QTest::keyClicks(symbol, QStringLiteral("acm"));
    // Small letters are turned into capitals as they are typed, not when the field is left.
    EXPECT_EQ(symbol->text(), QStringLiteral("ACM"));
    // Return moves on as Tab does. It must not stay in the field.
    QTest::keyClick(symbol, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), symbol);
}

TEST(ZRDGraphDEWidget, GridRowsMoveWithArrowsAndEnter)
{
    Fixture f;
    f.control->setCurrentTab(4);
    f.edit("txtYearlyHighPrice0")->setFocus();
    // Row 9 begins a column and row 0 ends it, so Return at row 0 of the high prices goes on at
    // row 9 of the low prices.
    QTest::keyClick(f.edit("txtYearlyHighPrice0"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.edit("txtYearlyLowPrice9"));
    // Up is the exact way back, over the border between the columns too.
    QTest::keyClick(f.edit("txtYearlyLowPrice9"), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), f.edit("txtYearlyHighPrice0"));
    f.edit("txtYearlyHighPrice9")->setFocus();
    // The first field of the first column has nothing before it, so the focus stays and does not
    // wrap round.
    QTest::keyClick(f.edit("txtYearlyHighPrice9"), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), f.edit("txtYearlyHighPrice9"));
}

TEST(ZRDGraphDEWidget, NegativeQuarterOffsetRefillsEveryFieldAndDisablesQuarterRows)
{
    Fixture f([](ZRDCompany &c) {
        // March 2009 is two quarters after September 2008, which makes the offset -2 and points
        // the rows at slots that do not exist.
        c.datLatestQEnding = day(2009, 3, 31); // after the newest data
        c.datLatestQData = day(2008, 9, 30);
    });
    // The quarter rows are the only thing an offset like this may stop. The fields of the other
    // tabs must be filled all the same.
    EXPECT_EQ(f.edit("txtCoName")->text(), QStringLiteral("Acme Tools"));
    EXPECT_EQ(f.edit("txtYearlyEPS0")->text(), QStringLiteral("2.50"));
    for (int r = 0; r < 9; ++r) {
        // The name is built as a temporary that lives to the end of the statement, which is as
        // long as edit() needs it.
        EXPECT_FALSE(f.edit(QStringLiteral("txtQEPS%1").arg(r).toLatin1().constData())->isEnabled()) << r;
    }
    // The up-down brings the view back onto stored quarters.
    f.control->setCurrentTab(5);
    auto *down = f.control->findChild<QToolButton *>(QStringLiteral("spnQuarterDown"));
    ASSERT_TRUE(down);
    // Each click takes the view back one quarter: March 2009, December 2008, September 2008. At
    // the last one the offset is 0 and the rows are usable again.
    down->click();
    down->click();
    EXPECT_TRUE(f.edit("txtQEPS0")->isEnabled());
    EXPECT_EQ(f.edit("txtQEPS0")->text(), QStringLiteral("0.40"));
}

TEST(ZRDGraphDEWidget, QuarterRowsAndTheUpDown)
{
    Fixture f;
    f.control->setCurrentTab(5);
    auto *label0 = f.control->findChild<QLabel *>(QStringLiteral("lblQuarter0"));
    auto *label3 = f.control->findChild<QLabel *>(QStringLiteral("lblQuarter3"));
    // September 2008 is three quarters after the year end of December 2007, and row 3 is that year
    // end itself.
    EXPECT_EQ(label0->text(), QStringLiteral("Q3 FY 2008 (Sep 2008)"));
    EXPECT_EQ(label3->text(), QStringLiteral("Q4 FY 2007 (Dec 2007)"));
    // k = 0 and nothing at the end: up adds a quarter without asking.
    auto *up = f.control->findChild<QToolButton *>(QStringLiteral("spnQuarterUp"));
    up->click();
    EXPECT_TRUE(f.messages.isEmpty());
    // The newest data move on with the view, as this is a new quarter and not just another look at
    // stored ones.
    EXPECT_EQ(f.control->values().m_datLatestQData, day(2008, 12, 31));
    // The new quarter holds zero, which is shown as an empty field. The 0.40 has gone one row down
    // with its quarter.
    EXPECT_EQ(f.edit("txtQEPS0")->text(), QString());
    EXPECT_EQ(f.edit("txtQEPS1")->text(), QStringLiteral("0.40"));
    EXPECT_TRUE(f.control->IsDirty());
}

TEST(ZRDGraphDEWidget, TypedLatestQuarterMovesTheViewOrIsRefused)
{
    Fixture f;
    f.control->setCurrentTab(5);
    // A day within the month is enough: the field and the held date both go to the end of June.
    // This moves the view only, so there is no question.
    f.type("txtLastQDate", QStringLiteral("Jun/15/2008"), "txtQSales0");
    EXPECT_EQ(f.control->values().m_datLatestQEnding, day(2008, 6, 30));
    EXPECT_EQ(f.edit("txtLastQDate")->text(), QStringLiteral("Jun/30/2008"));
    EXPECT_TRUE(f.messages.isEmpty());
    // Not a quarter month of a December year: the months are listed.
    f.type("txtLastQDate", QStringLiteral("Aug/31/2008"), "txtQSales0");
    ASSERT_EQ(f.messages.size(), 1);
    // The message has to name the months that would be accepted, of which December is one.
    EXPECT_TRUE(f.messages[0].text.contains(QStringLiteral("December")));
    EXPECT_EQ(f.control->values().m_datLatestQEnding, day(2008, 6, 30));
    // After the newest stored quarter: refused, not dropped silently.
    f.type("txtLastQDate", QStringLiteral("Dec/31/2008"), "txtQSales0");
    // December is a quarter month of this year, but one after the stored data of September. It is
    // refused for that second reason, with a message of its own.
    EXPECT_EQ(f.messages.size(), 2);
    EXPECT_EQ(f.control->values().m_datLatestQEnding, day(2008, 6, 30));
}

TEST(ZRDGraphDEWidget, FiscalYearEndQuestionCommitsOnlyOnOK)
{
    // Each answer gets its own fixture, as OK changes the held dates for good.
    for (auto answer : {QMessageBox::Cancel, QMessageBox::Ok}) {
        Fixture f;
        f.answer = answer;
        f.control->setCurrentTab(2);
        // Typed as 10 February 2008, held as the end of that month, the 29th in a leap year.
        f.type("txtSalesDateLastFY", QStringLiteral("Feb/10/2008"), "txtYearlySales9");
        ASSERT_EQ(f.messages.size(), 1);
        if (answer == QMessageBox::Cancel) {
            // Cancel undoes everything: the held date, the text in the field, and the focus, which
            // returns for another try.
            EXPECT_EQ(f.control->values().m_datLastFY, day(2007, 12, 31));
            EXPECT_EQ(f.edit("txtSalesDateLastFY")->text(), QStringLiteral("Dec/31/2007"));
            EXPECT_EQ(QApplication::focusWidget(), f.edit("txtSalesDateLastFY"));
        } else {
            EXPECT_EQ(f.control->values().m_datLastFY, day(2008, 2, 29));
            EXPECT_EQ(f.control->values().m_datLatestQEnding, day(2008, 9, 30)); // not moved on this road
            // September is no quarter month of a year that ends in February, so the user is taken
            // to the latest quarter on tab 5 to settle it.
            EXPECT_EQ(f.control->CurrentTab(), 5);
            EXPECT_EQ(QApplication::focusWidget(), f.edit("txtLastQDate"));
        }
    }
}

TEST(ZRDGraphDEWidget, CancelIsJudgedForEachFocusChange)
{
    // Takes out the one quarterly figure the fixture puts in.
    Fixture f([](ZRDCompany &c) { c.vntQEPS.fill(0); });
    f.control->setCurrentTab(3);
    QLineEdit *date = f.edit("txtEPSDateLastFY");
    date->setFocus();
    date->selectAll();
    // No date at all, which leaving the field for any ordinary place would bring up as an error.
    QTest::keyClicks(date, QStringLiteral("nonsense"));
    f.control->cancelButton()->setFocus(); // towards Cancel: not checked
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.messages.isEmpty());
    // Back in the field and out to another: checked again.
    date->setFocus();
    // Having headed for Cancel once must not switch the check off for later. The text is still
    // nonsense, and this time the message comes.
    f.leave("txtYearlyEPS9");
    EXPECT_EQ(f.messages.size(), 1);
    f.type("txtEPSDateLastFY", QStringLiteral("Mar/31/2008"), "txtYearlyEPS9");
    EXPECT_EQ(f.control->values().m_datLastFY, day(2008, 3, 31));
    // The year end went from December to March, so the shown quarter moves three months too, from
    // September to December 2008.
    EXPECT_EQ(f.control->values().m_datLatestQEnding, day(2008, 12, 31));
}

TEST(ZRDGraphDEWidget, ButtonsKeysAndHelp)
{
    Fixture f;
    QSignalSpy help(f.control.get(), &ZRDGraphDE::MoreHelp);
    QSignalSpy unload(f.control.get(), &ZRDGraphDE::UnloadRequest);
    // The help topic depends on the tab, so the tab is set before help is asked for.
    f.control->setCurrentTab(3);
    f.control->helpButton()->click();
    // F1 in a field and the help button ask for the same topic.
    QTest::keyClick(f.edit("txtYearlyEPS4"), Qt::Key_F1);
    // Escape does what Cancel does. The control only asks to be closed and stays alive, so OK can
    // still be tried after it.
    QTest::keyClick(f.edit("txtYearlyEPS4"), Qt::Key_Escape);
    f.control->okButton()->click();
    ASSERT_EQ(help.count(), 2);
    EXPECT_EQ(help[0][0].toInt(), 12903);
    EXPECT_EQ(help[1][0].toInt(), 12903);
    ASSERT_EQ(unload.count(), 2);
    // The argument tells the host how the user left: -1 for Escape, 0 for OK.
    EXPECT_EQ(unload[0][0].toInt(), -1);
    EXPECT_EQ(unload[1][0].toInt(), 0);
}

TEST(ZRDGraphDEWidget, ClearKeepsTheEditionAndEmptiesTheFields)
{
    Fixture f([](ZRDCompany &c) { c.vntOption->intReportPeriod = 1; });
    f.control->setProgramPlatform(1);
    // The fixture loaded this company under edition 0, which turned its report period 1 into 0 in
    // the held values. The company itself still has the 1, so a second load under edition 1 brings
    // it back.
    f.control->setObjCompanyData(f.company);
    EXPECT_EQ(f.control->values().m_intReportPeriod, 1);
    f.control->Clear();
    // Clear drops the company and the values but not the edition. If it fell back to 0, the load
    // at the end would turn the half-yearly report into a quarterly one.
    EXPECT_EQ(f.control->ProgramPlatform(), 1);
    EXPECT_EQ(f.edit("txtCoName")->text(), QString());
    // Without a company there is nothing to write into, and asking for it gives null.
    EXPECT_EQ(f.control->objCompanyData(), nullptr);
    EXPECT_FALSE(f.control->IsDirty());
    f.control->setObjCompanyData(f.company);
    EXPECT_EQ(f.control->values().m_intReportPeriod, 1); // not forced to quarterly
}

TEST(ZRDGraphDEWidget, DataSourceRuleRunsOnlyWhenTheSourceChangedHere)
{
    // A source that would clear the flag, next to a flag that is set. If the rule ran on every
    // write-back, the first check would fail.
    Fixture f([](ZRDCompany &c) {
        c.strDataSource = QStringLiteral("S&P Stock Guide");
        c.vntOption->blnTaxRate = true;
    });
    // Called for its effect: asking for the company is what writes the held values into it.
    f.control->objCompanyData();
    EXPECT_TRUE(f.company->vntOption->blnTaxRate); // kept as set elsewhere
    auto *source = qobject_cast<QComboBox *>(f.control->field(QStringLiteral("cmbDataSource")));
    source->setFocus();
    source->lineEdit()->selectAll();
    // The new text is again one the rule reads as S&P. What matters is that it differs from the
    // loaded one and was entered here.
    QTest::keyClicks(source->lineEdit(), QStringLiteral("S&P 500 Guide"));
    f.leave("txtCoName");
    f.control->objCompanyData();
    EXPECT_FALSE(f.company->vntOption->blnTaxRate);
}

TEST(ZRDGraphDEWidget, StringTableListingGoesToATemporaryFileThatIsOpened)
{
    Fixture f;
    QUrl opened;
    // Keeps the test from starting a program for the file and notes what would have been opened.
    // Returning true reports success.
    f.control->openUrl = [&](const QUrl &url) {
        opened = url;
        return true;
    };
    // The folders in the name must not decide where the file goes. It has to land in the temporary
    // directory all the same.
    const QString path = f.control->ListResourceItems(QStringLiteral("../../etc/KDFraphDE.txt"));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.startsWith(QStandardPaths::writableLocation(QStandardPaths::TempLocation)));
    EXPECT_EQ(opened, QUrl::fromLocalFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // Each entry is its number, a tab, the text and a line end of two characters. The file is read
    // without text mode, so the line end is compared as it stands.
    EXPECT_TRUE(content.contains("509\tAdd new &quarter\r\n"));
    // Nobody else clears the listing away after the test.
    file.remove();
}

TEST(ZRDGraphDEWidget, FieldMenuOffersWhatFitsTheField)
{
    Fixture f;
    QVector<QPair<QString, bool>> offered; // visible items: caption, enabled
    QString choose;
    // Stands in for the menu on screen, which would wait for the user. It notes what is offered
    // and returns the item to be picked, or null as if the menu had been closed.
    f.control->execMenu = [&](QMenu *menu, const QPoint &) -> QAction * {
        // Keeps the list to the latest menu, so each check is about the field pressed last.
        offered.clear();
        QAction *chosen = nullptr;
        for (QAction *a : menu->actions()) {
            if (a->isVisible() && !a->isSeparator())
                offered.append({a->text(), a->isEnabled()});
            if (a->text() == choose)
                chosen = a;
        }
        return chosen;
    };
    // A missing Paste item is reported as a failure, so that it cannot pass for one that is merely
    // disabled.
    auto pasteEnabled = [&]() {
        for (const auto &item : offered)
            if (item.first == QStringLiteral("Paste"))
                return item.second;
        ADD_FAILURE() << "no Paste item";
        return false;
    };
    // Text that is no number: of no use in a sales field, fine in a company name.
    QApplication::clipboard()->setText(QStringLiteral("hello"));
    f.control->setCurrentTab(2);
    QTest::mousePress(f.edit("txtYearlySales3"), Qt::RightButton);
    EXPECT_FALSE(pasteEnabled());
    f.control->setCurrentTab(1);
    QTest::mousePress(f.edit("txtCoName"), Qt::RightButton);
    EXPECT_TRUE(pasteEnabled());

    // An up-down offers its help alone; the tip's link asks for the topic.
    f.control->setCurrentTab(3);
    choose = QStringLiteral("What's This");
    // The button belongs to no text field, so cutting and pasting make no sense on it.
    auto *spin = f.control->findChild<QToolButton *>(QStringLiteral("spnEPSLastFYUp"));
    QTest::mousePress(spin, Qt::RightButton);
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered[0].first, QStringLiteral("What's This"));
    auto *tip = f.control->findChild<QLabel *>(QStringLiteral("lblToolTip"));
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->text(), QStringLiteral("The number of the last fiscal year."));
    QSignalSpy help(f.control.get(), &ZRDGraphDE::MoreHelp);
    // The link needs the tip that the pick above has just opened, as it asks for the topic of
    // whatever that tip is about.
    QTest::mousePress(f.control->findChild<QLabel *>(QStringLiteral("lblMoreHelp")), Qt::LeftButton);
    ASSERT_EQ(help.count(), 1);
    // The topic of this up-down, not the 12903 that the help button gives on the same tab.
    EXPECT_EQ(help[0][0].toInt(), 12302);
    EXPECT_FALSE(tip->isVisible());
}

// The box says what a tick means (the window opens by itself again), and
// clearing it says the window will not.
TEST(ZRDGraphDEWidget, ClearingShowAgainExplainsOnce)
{
    Fixture f;
    auto *box = f.control->findChild<QCheckBox *>(QStringLiteral("chkShowAgain"));
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(f.control->blnShowAgain());
    EXPECT_EQ(box->text(), QStringLiteral("Show this window again"));
    // The first click takes the tick away and brings the message. The second puts it back and must
    // stay silent, which is why one message is expected at the end.
    box->click();
    EXPECT_FALSE(f.control->blnShowAgain());
    box->click();
    EXPECT_TRUE(f.control->blnShowAgain());
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_TRUE(f.messages[0].text.contains(QStringLiteral("will not open by itself"))) << f.messages[0].text.toStdString();
}

TEST(ZRDGraphDEWidget, ComboListsOpenOnFocusButNotAfterAUnitPick)
{
    Fixture f;
    f.control->setCurrentTab(1);
    auto combo = [&](const char *name) { return qobject_cast<QComboBox *>(f.control->field(QString::fromLatin1(name))); };
    QComboBox *exchange = combo("cmbExchange");
    QComboBox *units = combo("cmbUnits");
    ASSERT_TRUE(exchange && units);
    // Qt opens no list for a combo box without items, so the exchanges have to be filled in first.
    f.control->setExchangeList(QVariant(QStringList{QStringLiteral("NYSE"), QStringLiteral("NASDAQ")}));
    ASSERT_GT(exchange->count(), 0);

    // The reason is given because the test plays a user arriving by Tab.
    exchange->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(exchange->view()->isVisible()) << "Tab into a list box opens its list";
    // Closing the list hands the focus back to the box, which looks much like a new visit.
    exchange->hidePopup();
    QCoreApplication::processEvents();
    // The focus coming back from the closed list does not open it again.
    EXPECT_FALSE(exchange->view()->isVisible());

    // Picking a unit returns the focus to the box with its list closed.
    f.leave("txtCoName");
    // The items carry their unit number as data. The position in the list is something else, so it
    // has to be looked up.
    const int thousands = units->findData(3);
    ASSERT_GE(thousands, 0);
    units->setCurrentIndex(thousands);
    // setCurrentIndex does not send activated, which Qt keeps for a choice by the user, so the
    // signal is sent by hand.
    emit units->activated(thousands);
    QCoreApplication::processEvents();
    // Both must hold together: the box has the focus, yet its list stays shut.
    EXPECT_TRUE(units->hasFocus());
    EXPECT_FALSE(units->view()->isVisible());
    // The next visit opens it as usual.
    f.leave("txtCoName");
    // Skipping the list is good for one return of the focus only. After a real departure the box
    // behaves as before.
    units->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(units->view()->isVisible());
    // No open list may be left over when the fixture takes the control down.
    units->hidePopup();
}

TEST(ZRDGraphDEWidget, StoredPropertiesAndTheLinkPointer)
{
    Fixture f;
    // The defaults of a control saved without any of them.
    f.control->ReadProperties(QVariantMap());
    // Names that are missing from the set do not leave the old values standing: ShowTabs was 5 in
    // the fixture and is 1 again here.
    EXPECT_EQ(f.control->CurrentTab(), 1);
    EXPECT_EQ(f.control->ProgramPlatform(), 0);
    EXPECT_FALSE(f.control->IsDirty());
    EXPECT_EQ(f.control->ShowTabs(), 1);

    // The reading above has cut the tabs down to one, so they are raised again before tab 3 is
    // chosen.
    f.control->setShowTabs(5);
    f.control->setCurrentTab(3);
    // Set so that its absence from the stored set below means something.
    f.control->setIsDirty(true);
    const QVariantMap bag = f.control->WriteProperties();
    EXPECT_EQ(bag.value(QStringLiteral("CurrentTab")).toInt(), 3);
    EXPECT_EQ(bag.value(QStringLiteral("ShowTabs")).toInt(), 5);
    // The changed flag is never part of the stored set, and a set that
    // holds one does not make a control changed.
    EXPECT_FALSE(bag.contains(QStringLiteral("IsDirty")));
    f.control->setIsDirty(false);
    f.control->ReadProperties({{QStringLiteral("IsDirty"), QStringLiteral("1")}});
    EXPECT_FALSE(f.control->IsDirty());

    ZRDFactory factory;
    // Declared after its factory and so destroyed before it.
    ZRDGraphDE other(nullptr, &factory);
    // As the settings hand them back: texts.
    QVariantMap stored;
    // Turns every value into text. Truth values are written as 1 and 0, since their own text form
    // would be true and false.
    for (auto it = bag.constBegin(); it != bag.constEnd(); ++it)
        stored.insert(it.key(), it.value().typeId() == QMetaType::Bool ? QVariant(it.value().toBool() ? "1" : "0")
                                                                        : QVariant(it.value().toString()));
    other.ReadProperties(stored);
    // Holds only if each text was turned back into a value of its proper kind, so this checks the
    // types as well as the contents.
    EXPECT_EQ(other.WriteProperties(), bag);

    // The help link shows the string table's link pointer.
    auto *link = f.control->findChild<QLabel *>(QStringLiteral("lblMoreHelp"));
    ASSERT_TRUE(link);
    // A move without any button held, which is all that hovering over the link amounts to.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), link->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers at once, so the cursor can be checked straight after it.
    QCoreApplication::sendEvent(link, &move);
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
}
