/*
 * Drives the check-list control as a user and its host would, with key presses, focus changes and
 * clicks in an active window. ShownDE sets up a control with the sample company and collects
 * message texts in place of showing boxes. Its type and leave helpers switch the page, type and
 * move the focus on, because an entry is checked and stored when its field is left. The tests then
 * compare the text in the boxes, the control's values and the company itself, which must not
 * change while the user is still editing.
 */
#include "ZRDCheckListDE.h"

#include "GuiTestApp.h"
#include "QtPrinters.h"
#include "TestDates.h"
#include "ZRDClock.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

ZRDCompanyPtr deCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Example Works");
    c->strSymbol = QStringLiteral("EXW");
    c->intLastFY = 2004;
    c->datLastStudied = QDateTime(QDate(2005, 3, 1), QTime(0, 0));
    c->vntYSales = {12.5, 11, 10, 9, 8, 7, 6, 5, 4, 3};
    c->vntYEPS = {2.5, 2, 1.8, 1.6, 1.4, 1.2, 1, 0.8, 0.6, 0.4};
    c->vntYHigh = {30, 28, 26, 24, 22, 0, 0, 0, 0, 0};
    c->vntYLow = {20, 18, 16, 14, 12, 0, 0, 0, 0, 0};
    c->sngCurPrice = 25;
    c->sngLatestQEPS = 2.6f;
    return c;
}

} // namespace

// A control as the host window shows it: the host's calling order, shown
// and active.
struct ShownDE
{
    // Members are set up in the order they are declared, and a widget cannot be made without an
    // application object, so app has to stay above w.
    QApplication *app = guiTestApp();
    ZRDCheckListDE w;
    ZRDCompanyPtr company = deCompany();
    QStringList messages;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    explicit ShownDE(int edition = 0, int tab = ZRDCheckListDE::tabYearlySales)
    {
        // Put in place before the other calls, so that no real message box opens and blocks the
        // run. Each text is collected, and answer is returned as the button pressed. The lambda
        // holds this, so a ShownDE must stay where it was built.
        w.messageBox = [this](QMessageBox::Icon, const QString &, const QString &text, QMessageBox::StandardButtons,
                              QMessageBox::StandardButton) {
            messages << text;
            return answer;
        };
        w.setProgramPlatform(edition);
        w.setBlnShowAgain(true);
        w.setExchangeList(QStringList{QStringLiteral("NYSE"), QStringLiteral("AMEX")});
        w.setObjCompanyData(company);
        w.setShowTabs(4);
        w.setCurrentTab(tab);
        w.setIsDirty(false);
        w.show();
        w.activateWindow();
        // QApplication::focusWidget is null while no window of the program is active, so the tests
        // that go by focus depend on this wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    QLineEdit *edit(const char *name) { return qobject_cast<QLineEdit *>(w.field(QString::fromLatin1(name))); }
    // Types into a field and leaves it for another field.
    void type(const char *name, const QString &text, const char *leaveFor = "txtCoName")
    {
        // The page comes first, since a field on a hidden page cannot take the focus. With the old
        // text selected, the first key replaces it, and keyClicks goes through the control's key
        // filter, which setText would go around.
        w.setCurrentTab(pageOf(name));
        QLineEdit *e = edit(name);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        leave(leaveFor);
    }
    void leave(const char *to)
    {
        w.setCurrentTab(pageOf(to));
        w.field(QString::fromLatin1(to))->setFocus();
        QCoreApplication::processEvents();
    }
    // The order of the checks matters: txtYearlyPriceEPS1 does not start with txtYearlyEPS and so
    // falls through to "Price" and page 4, txtLast4QEPS is caught by "4Q", and names that match
    // nothing, such as txtCoName, count as page 1. A new field has to fit one of these patterns.
    static int pageOf(const char *name)
    {
        const QString n = QString::fromLatin1(name);
        if (n.contains(QLatin1String("Sales")) || n == QLatin1String("txtCurSymbol"))
            return 2;
        if (n.startsWith(QLatin1String("txtYearlyEPS")) || n == QLatin1String("txtEPSLastFiscalYear"))
            return 3;
        if (n.contains(QLatin1String("Price")) || n.contains(QLatin1String("4Q")) || n.contains(QLatin1String("High"))
            || n.contains(QLatin1String("Low")))
            return 4;
        return 1;
    }
};

TEST(ZRDCheckListDE, ShowingDoesNotMarkTheControlChangedAndTabbingRewritesNothing)
{
    // Edition 1 in billions: 12.5 million shows as "0.0".
    ShownDE s(1);
    s.company->vntOption->intUnit = 9;
    s.w.setObjCompanyData(s.company);
    EXPECT_FALSE(s.w.IsDirty());
    EXPECT_EQ(s.edit("txtYearlySales1")->text(), QStringLiteral("0.0"));
    // Row 1 holds 11 million, which is 0.011 in billions and shows as "0.0" with one decimal. If
    // leaving the box stored its text again, the 11 checked below would have turned into 0.
    s.edit("txtYearlySales1")->setFocus();
    s.leave("txtYearlySales2");
    s.leave("txtCurrentPrice");
    s.leave("txtLast4QEPS");
    EXPECT_FALSE(s.w.IsDirty());
    const ZRDCompanyPtr back = s.w.objCompanyData();
    EXPECT_EQ(back, s.company);
    EXPECT_EQ(back->vntYSales[1], 11.0);
    EXPECT_FLOAT_EQ(back->sngCurPrice, 25.0f);
}

TEST(ZRDCheckListDE, NumbersAreCheckedWhenAFieldIsLeft)
{
    ShownDE s;
    s.type("txtCurrentPrice", QStringLiteral("12 3/4"));
    EXPECT_EQ(s.edit("txtCurrentPrice")->text(), QStringLiteral("12.750"));
    EXPECT_DOUBLE_EQ(s.w.values().m_curCurrentPrice, 12.75);
    EXPECT_TRUE(s.w.IsDirty());

    // Text that is no number, or too large: refused, the stored value shown.
    for (const char *bad : {"1/2/3", "9999999999999"}) {
        s.messages.clear();
        s.w.setCurrentTab(4);
        s.edit("txtCurrentPrice")->setText(QString::fromLatin1(bad));
        s.edit("txtCurrentPrice")->setFocus();
        // setText goes around the key filter, so the text gets in as it is. It is set again once
        // the box has the focus, the way a paste would change it.
        s.edit("txtCurrentPrice")->setText(QString::fromLatin1(bad)); // as pasted
        s.leave("txtLast4QEPS");
        QCoreApplication::processEvents();
        // Exactly one: putting the old value back must not set off a second refusal.
        ASSERT_EQ(s.messages.size(), 1) << bad;
        // A figure too large says so, and names the largest a price may be.
        EXPECT_EQ(s.messages[0].contains(QStringLiteral("100,000,000")), QByteArray(bad) != "1/2/3")
            << s.messages[0].toStdString();
        EXPECT_EQ(s.edit("txtCurrentPrice")->text(), QStringLiteral("12.750")) << bad;
        EXPECT_DOUBLE_EQ(s.w.values().m_curCurrentPrice, 12.75) << bad;
    }

    // Sales are typed in the unit shown and held in millions.
    s.w.setCurrentTab(2);
    auto *units = qobject_cast<QComboBox *>(s.w.field(QStringLiteral("cmbUnits")));
    ASSERT_EQ(units->count(), 3);
    units->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, the signal a user's choice sends, so the test emits
    // it. The first unit is thousands: 12.5 million becomes 12500.000, and the 1500 typed below is
    // stored as 1.5.
    emit units->activated(0);
    EXPECT_EQ(s.edit("txtYearlySales0")->text(), QStringLiteral("12500.000"));
    s.type("txtYearlySales1", QStringLiteral("1500"), "txtSalesLastFiscalYear");
    EXPECT_DOUBLE_EQ(s.w.values().m_vntYSales[1], 1.5);
    EXPECT_DOUBLE_EQ(s.w.values().m_vntYSales[0], 12.5);
}

TEST(ZRDCheckListDE, EpsMirrorsBetweenItsTwoColumns)
{
    ShownDE s;
    s.type("txtYearlyEPS1", QStringLiteral("2.5"), "txtEPSLastFiscalYear");
    EXPECT_EQ(s.edit("txtYearlyPriceEPS1")->text(), QStringLiteral("2.500"));
    EXPECT_DOUBLE_EQ(s.w.values().m_vntYEPS[1], 2.5);
    // Row 5 has no cell on the prices page in edition 0.
    s.type("txtYearlyEPS5", QStringLiteral("-0.5"), "txtEPSLastFiscalYear");
    EXPECT_DOUBLE_EQ(s.w.values().m_vntYEPS[5], -0.5);
}

TEST(ZRDCheckListDE, FiscalYearBounds)
{
    ShownDE s;
    const struct
    {
        const char *typed;
        int stored;
        bool message;
    } cases[] = {{"1899", 2004, true}, {"3001", 2004, true}, {"1900", 1900, false}, {"3000", 3000, false}};
    for (const auto &c : cases) {
        s.messages.clear();
        s.type("txtSalesLastFiscalYear", QString::fromLatin1(c.typed), "txtYearlySales0");
        QCoreApplication::processEvents();
        EXPECT_EQ(s.w.values().m_intLastFiscalYear, c.stored) << c.typed;
        EXPECT_EQ(!s.messages.isEmpty(), c.message) << c.typed;
        if (c.message) {
            // Back in the box, which shows the year kept.
            EXPECT_EQ(QApplication::focusWidget(), s.w.field(QStringLiteral("txtSalesLastFiscalYear")));
            EXPECT_EQ(s.edit("txtSalesLastFiscalYear")->text(), QStringLiteral("2004"));
        } else {
            // One fiscal year serves the pages together, so a year accepted on the sales page has
            // to show in the EPS page's box too.
            EXPECT_EQ(s.edit("txtEPSLastFiscalYear")->text(), QString::fromLatin1(c.typed));
        }
        // After a refusal the focus is back in the year box, so the box is left once more with a
        // good year before the next case starts.
        s.edit("txtSalesLastFiscalYear")->setText(QStringLiteral("2004"));
        s.leave("txtYearlySales0");
    }
}

TEST(ZRDCheckListDE, AddYearWithOkAndWithCancel)
{
    {
        ShownDE s;
        s.company->vntJAnalysis->sngEstHighPrice = 50;
        // Handed in again because the constructor loaded the company before the estimate was set.
        s.w.setObjCompanyData(s.company);
        s.answer = QMessageBox::Cancel; // the question answered No
        s.w.setCurrentTab(2);
        s.w.findChild<QPushButton *>(QStringLiteral("cmdSalesAddYear"))->click();
        EXPECT_EQ(s.w.values().m_intLastFiscalYear, 2004);
        EXPECT_FALSE(s.w.IsDirty());
    }
    {
        // Yes, then the dialog cancelled: the company is untouched.
        ShownDE s;
        s.company->vntJAnalysis->sngEstHighPrice = 50;
        s.w.setObjCompanyData(s.company);
        QSignalSpy unload(&s.w, &ZRDCheckListDE::UnloadRequest);
        s.w.setCurrentTab(3);
        s.w.findChild<QPushButton *>(QStringLiteral("cmdEPSAddYear"))->click();
        EXPECT_EQ(s.w.values().m_intLastFiscalYear, 2005);
        EXPECT_TRUE(s.w.IsDirty());
        // The new year has no EPS yet, and zero is shown as an empty box, while the 2.5 of 2004
        // has moved on to row 1.
        EXPECT_EQ(s.edit("txtYearlyEPS0")->text(), QString());
        EXPECT_EQ(s.edit("txtYearlyEPS1")->text(), QStringLiteral("2.500"));
        s.w.cancelButton()->click();
        ASSERT_EQ(unload.count(), 1);
        // takeFirst also removes the signal from the spy, so the count of 1 further down belongs
        // to OK alone. The number sent tells the buttons apart: -1 for Cancel, 0 for OK.
        EXPECT_EQ(unload.takeFirst().at(0).toInt(), -1);
        EXPECT_EQ(s.company->intLastFY, 2004);
        EXPECT_EQ(s.company->vntJAnalysis->sngEstHighPrice, 50.0f);
        // OK hands it back: the years move and the estimates go.
        s.w.okButton()->click();
        ASSERT_EQ(unload.count(), 1);
        EXPECT_EQ(unload.takeFirst().at(0).toInt(), 0);
        // The result is not used. A host fetches the company after an OK, and that is the point by
        // which the values have to be written back, so the checks below come after this call.
        s.w.objCompanyData();
        EXPECT_EQ(s.company->intLastFY, 2005);
        EXPECT_EQ(s.company->vntYSales[1], 12.5);
        EXPECT_EQ(s.company->vntJAnalysis->sngEstHighPrice, 0.0f);
    }
}

TEST(ZRDCheckListDE, KeysAndHelp)
{
    ShownDE s;
    QSignalSpy help(&s.w, &ZRDCheckListDE::MoreHelp);
    QSignalSpy unload(&s.w, &ZRDCheckListDE::UnloadRequest);
    s.w.setCurrentTab(3);
    s.w.helpButton()->click();
    ASSERT_EQ(help.count(), 1);
    EXPECT_EQ(help.takeFirst().at(0).toInt(), 2903);
    // F1 and Esc act when released.
    QLineEdit *box = s.edit("txtEPSLastFiscalYear");
    box->setFocus();
    QTest::keyPress(box, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(help.count(), 0);
    QTest::keyRelease(box, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(help.count(), 1);
    QTest::keyPress(box, Qt::Key_Escape);
    EXPECT_EQ(unload.count(), 0);
    QTest::keyRelease(box, Qt::Key_Escape);
    EXPECT_EQ(unload.count(), 1);
    // Enter moves the focus on inside the control.
    s.w.setCurrentTab(1);
    s.edit("txtCoName")->setFocus();
    QTest::keyClick(s.edit("txtCoName"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s.edit("txtSymbol"));
}

TEST(ZRDCheckListDE, PropertiesAndReset)
{
    guiTestApp();
    ZRDCheckListDE w;
    EXPECT_EQ(w.CurrentTab(), 1);
    EXPECT_EQ(w.ProgramPlatform(), 0);
    EXPECT_EQ(w.ShowTabs(), 1);
    EXPECT_FALSE(w.IsDirty());
    EXPECT_TRUE(w.WriteProperties().isEmpty());
    w.ReadProperties({{QStringLiteral("IsDirty"), true}, {QStringLiteral("ShowTabs"), 4}});
    EXPECT_TRUE(w.IsDirty());
    // Tab indexes count from 0 and the keys from 1, so index 3 carries page 4.
    EXPECT_EQ(w.tabStrip()->tabData(3).toString(), QStringLiteral("CLDE4"));
    w.setShowTabs(0);
    // isHidden is asked and not isVisible: w itself is not shown, so isVisible would be false
    // whatever setShowTabs did.
    EXPECT_TRUE(w.tabStrip()->isHidden());

    // Handing in no company resets every value but keeps the edition.
    ShownDE s(1);
    s.w.Clear();
    EXPECT_EQ(s.w.objCompanyData(), nullptr);
    EXPECT_EQ(s.w.values().m_strCoName, QString());
    s.w.setCurrentTab(4);
    s.type("txtCurrentPrice", QStringLiteral("5"), "txtLast4QEPS");
    // Two decimals show that edition 1 outlived the Clear; edition 0 would give "5.000".
    EXPECT_EQ(s.edit("txtCurrentPrice")->text(), QStringLiteral("5.00"));
}

TEST(ZRDCheckListDE, Screenshots)
{
    // An ordinary run skips this test. With a directory set, it saves one picture per page for a
    // person to look at and compares nothing.
    const QString shots = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    if (shots.isEmpty())
        GTEST_SKIP() << "TESSEL_SCREENSHOT_DIR not set";
    ShownDE s;
    for (int page = 1; page <= 4; ++page) {
        s.w.setCurrentTab(page);
        QCoreApplication::processEvents();
        s.w.grab().save(QDir(shots).filePath(QStringLiteral("checklistde-page%1.png").arg(page)));
    }
}

TEST(ZRDCheckListDE, KeyFilterOfTheFields)
{
    ShownDE s;
    const struct
    {
        const char *field;
        const char *typed;
        const char *shown;
    } cases[] = {
        {"txtCurrentPrice", "12.5.3-x", "12.53"}, {"txtLast4QEPS", "-1.5-", "-1.5"},
        {"txtSymbol", "abc1", "ABC1"},            {"txtSalesLastFiscalYear", "20a5", "205"},
        {"txtYearlySales0", "-7/8/", "7/8"},      {"txtYearlyEPS1", "+2", "+2"},
        {"txtCoName", "A-b.c", "A-b.c"},
    };
    for (const auto &c : cases) {
        s.w.setCurrentTab(ShownDE::pageOf(c.field));
        QLineEdit *e = s.edit(c.field);
        e->setFocus();
        e->clear();
        QTest::keyClicks(e, QString::fromLatin1(c.typed));
        // Read while the box still has the focus, so this is the filter's work before any
        // formatting. A refused key is dropped and the rest kept: in "12.5.3-x" the second point,
        // the minus and the x go, leaving "12.53".
        EXPECT_EQ(e->text(), QString::fromLatin1(c.shown)) << c.field;
    }
}

TEST(ZRDCheckListDE, EditionZeroGridWalks)
{
    ShownDE s;
    // On the sales and EPS pages row 5 comes straight after row 1. On the prices page row 4 is on
    // top and row 0 at the bottom, so Down from High 0 goes on to the top of the Low column, and
    // from EPS 0 wraps to High 4. Up stops at the first cell, while Enter on the last one leaves
    // the grid.
    const struct
    {
        const char *from;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char *to; // "" : the focus leaves the grid
    } cases[] = {
        {"txtYearlySales1", Qt::Key_Down, Qt::NoModifier, "txtYearlySales5"},
        {"txtYearlySales6", Qt::Key_Down, Qt::NoModifier, "txtYearlySales0"},
        {"txtYearlySales0", Qt::Key_Up, Qt::NoModifier, "txtYearlySales0"},
        {"txtYearlySales0", Qt::Key_Return, Qt::ShiftModifier, "txtYearlySales6"},
        {"txtYearlySales6", Qt::Key_Return, Qt::NoModifier, "txtCurrentPrice"},
        {"txtYearlyEPS5", Qt::Key_Up, Qt::NoModifier, "txtYearlyEPS1"},
        {"txtYearlyEPS5", Qt::Key_Right, Qt::ControlModifier, "txtYearlyEPS5"},
        {"txtYearlyEPS5", Qt::Key_Home, Qt::ControlModifier, "txtYearlyEPS0"},
        {"txtYearlyHighPrice0", Qt::Key_Down, Qt::NoModifier, "txtYearlyLowPrice4"},
        {"txtYearlyPriceEPS0", Qt::Key_Down, Qt::NoModifier, "txtYearlyHighPrice4"},
        {"txtYearlyPriceEPS0", Qt::Key_Return, Qt::NoModifier, "txtCurrentPrice"},
        {"txtYearlyHighPrice4", Qt::Key_Up, Qt::NoModifier, "txtYearlyHighPrice4"},
        {"txtYearlyLowPrice4", Qt::Key_Up, Qt::NoModifier, "txtYearlyHighPrice0"},
        {"txtYearlyHighPrice4", Qt::Key_Return, Qt::ShiftModifier, "txtYearlyPriceEPS0"},
        {"txtYearlyHighPrice2", Qt::Key_Left, Qt::ControlModifier, "txtYearlyPriceEPS2"},
        {"txtYearlyLowPrice3", Qt::Key_End, Qt::ControlModifier, "txtYearlyPriceEPS0"},
    };
    for (const auto &c : cases) {
        s.w.setCurrentTab(ShownDE::pageOf(c.from));
        QLineEdit *e = s.edit(c.from);
        e->setFocus();
        QTest::keyClick(e, c.key, c.mods);
        QCoreApplication::processEvents();
        QWidget *now = QApplication::focusWidget();
        const QString want = QString::fromLatin1(c.to);
        // For a start outside the prices page, txtCurrentPrice just means that the focus left the
        // grid: that box is on another page, so the test checks that no txtYearly field has the
        // focus.
        if (want == QLatin1String("txtCurrentPrice") && ShownDE::pageOf(c.from) != 4)
            EXPECT_FALSE(now && now->objectName().startsWith(QLatin1String("txtYearly"))) << c.from;
        else
            EXPECT_EQ(now ? now->objectName() : QString(), want) << c.from << " key " << c.key;
    }
}

TEST(ZRDCheckListDE, StringTableListing)
{
    guiTestApp();
    ZRDCheckListDE w;
    QUrl opened;
    // Records the address in place of opening it, so no program starts and the test can compare
    // it.
    w.openUrl = [&opened](const QUrl &url) {
        opened = url;
        return true;
    };
    const QString path = w.ListResourceItems(QStringLiteral("../../elsewhere/list.txt"));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("list.txt"));
    // The folders in the given name, the ".." among them, have to be dropped, so that list.txt
    // lands directly in the temporary directory.
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_EQ(opened, QUrl::fromLocalFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("50\tEnter a fiscal year from 1900 to 3000.")));
    file.remove();
}
