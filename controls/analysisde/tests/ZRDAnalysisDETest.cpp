#include "ZRDAnalysisDE.h"

#include "ZRDClock.h"
#include "GuiTestApp.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace AnalysisDE;

namespace {

class WidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        guiTestApp();
        ZRDClock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(12, 0)));
        company = std::make_shared<ZRDCompany>();
        company->intLastFY = 2024;
        company->vntOption->blnTaxRate = true;
        company->vntOption->blnBookVal = false;
        for (int i = 0; i < 10; ++i) {
            company->vntYSales[i] = 12;
            company->vntYTaxRate[i] = 35;
        }
        w = std::make_unique<ZRDAnalysisDE>();
        w->setPromptFunction([this](const QString &text, const QString &, QMessageBox::StandardButtons,
                                    QMessageBox::StandardButton, QMessageBox::Icon) {
            prompts << text;
            return answer;
        });
        // The host's order.
        w->setBlnShowAgain(true);
        w->setObjCompanyData(company);
        w->setShowTabs(4);
        w->setCurrentTab(tabEOSData);
        w->setIsDirty(false);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    void TearDown() override
    {
        w.reset();
        ZRDClock::reset();
    }

    QLineEdit *box(const QString &name) { return w->findChild<QLineEdit *>(name); }
    QLineEdit *cell(const char *column, int row) { return box(QStringLiteral("%1_%2").arg(QLatin1String(column)).arg(row)); }
    template<typename T = QPushButton>
    T *control(const char *name) { return w->findChild<T *>(QLatin1String(name)); }

    // Types into a field as a user would and leaves it.
    void type(QLineEdit *field, const QString &text)
    {
        ASSERT_NE(field, nullptr);
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
        control("cmdHelp")->setFocus(Qt::MouseFocusReason);
    }

    ZRDCompanyPtr company;
    std::unique_ptr<ZRDAnalysisDE> w;
    QStringList prompts;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
};

TEST_F(WidgetTest, TypedFiguresReachTheCompanyOnlyOnRead)
{
    EXPECT_EQ(w->ShowTabs(), 4);
    EXPECT_FALSE(w->IsDirty());
    EXPECT_EQ(cell("txtEOSYearlySales", 0)->text(), QStringLiteral("12.000"));
    // The page opens in the top row of the typed income column.
    EXPECT_EQ(QApplication::focusWidget(), cell("txtEOSYearlyNetIncome", 9));

    type(cell("txtEOSYearlyNetIncome", 2), QStringLiteral("13"));
    EXPECT_TRUE(w->IsDirty());
    EXPECT_EQ(cell("txtEOSYearlyNetIncome", 2)->text(), QStringLiteral("13.000"));
    EXPECT_DOUBLE_EQ(company->vntYNetInc[2], 0.0);

    QSignalSpy unload(w.get(), &ZRDAnalysisDE::UnloadRequest);
    QTest::mouseClick(control("cmdOK"), Qt::LeftButton);
    ASSERT_EQ(unload.size(), 1);
    EXPECT_EQ(unload.at(0).at(0).toInt(), 0);
    EXPECT_EQ(w->objCompanyData(), company);
    EXPECT_DOUBLE_EQ(company->vntYNetInc[2], 13.0);
    EXPECT_NEAR(company->vntYPTI[2], 20.0, 1e-4); // 13 / (1 - 0.35)
}

// A box typed over is an edit whatever it shows: "1.2340" over a held
// 1.2344 (shown "1.234") is the figure the user wants, while a box only
// passed through keeps the figure as held.
TEST_F(WidgetTest, AFigureTypedOverIsTakenAsTypedAndOnePassedThroughIsKept)
{
    for (int row : {3, 4}) {
        company->vntYNetInc[row] = 1.2344f;
        company->vntYTaxRate[row] = 0;
    }
    w->setObjCompanyData(company);
    w->setCurrentTab(tabEOSData);
    ASSERT_EQ(cell("txtEOSYearlyNetIncome", 3)->text(), QStringLiteral("1.234"));

    type(cell("txtEOSYearlyNetIncome", 3), QStringLiteral("1.2340"));
    cell("txtEOSYearlyNetIncome", 4)->setFocus(Qt::TabFocusReason);
    control("cmdHelp")->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(control("cmdOK"), Qt::LeftButton);
    ASSERT_EQ(w->objCompanyData(), company); // the host takes the figures
    EXPECT_FLOAT_EQ(float(company->vntYNetInc[3]), 1.234f);
    EXPECT_FLOAT_EQ(float(company->vntYNetInc[4]), 1.2344f);
}

TEST_F(WidgetTest, KeyRulesOfTheBoxes)
{
    struct Case
    {
        const char *field;
        const char *keys;
        const char *shown; // after leaving
    } cases[] = {
        {"txtEOSYearlySales_3", "-5", "5.000"},       // unsigned: no sign
        {"txtEOSYearlyNetIncome_3", "-5", "-5.000"},  // signed
        {"txtEOSYearlyNetIncome_3", "5--", "-5.000"}, // one sign, after the digits
        {"txtEOSYearlySales_3", "1.2.3", "1.230"},   // one point
        {"txtEOSYearlySales_3", "1 1/2", "1.500"},   // fraction
        {"txtEOSYearlySales_3", "ab7", "7.000"},     // letters refused
    };
    for (const Case &c : cases) {
        QLineEdit *field = box(QLatin1String(c.field));
        type(field, QString::fromUtf8(c.keys));
        EXPECT_EQ(field->text(), QString::fromUtf8(c.shown)) << c.field << " " << c.keys;
    }
}

TEST_F(WidgetTest, GridNavigation)
{
    QLineEdit *start = cell("txtEOSYearlyNetIncome", 1);
    start->setFocus();
    QTest::keyClick(start, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), cell("txtEOSYearlyNetIncome", 0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), cell("txtEOSYearlyTaxRate", 9)); // top of the next column
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), cell("txtEOSYearlyNetIncome", 0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), cell("txtEOSYearlySales", 0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), cell("txtEOSYearlyTaxRate", 0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // leaves the grid
    EXPECT_NE(QApplication::focusWidget(), cell("txtEOSYearlySales", 9));
    QLineEdit *first = cell("txtEOSYearlySales", 9);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Up); // nothing above the first cell
    EXPECT_EQ(QApplication::focusWidget(), first);
}

TEST_F(WidgetTest, OptionsChangeColumnsUnitsAndDirtyOnlyOnChange)
{
    w->setCurrentTab(tabOptions);
    control<QRadioButton>("optOptionsUnits6")->click();
    EXPECT_FALSE(w->IsDirty()); // already selected
    control<QRadioButton>("optOptionsUnits3")->click();
    EXPECT_TRUE(w->IsDirty());
    EXPECT_EQ(cell("txtEOSYearlySales", 0)->text(), QStringLiteral("12000.000"));

    control<QRadioButton>("optOptionsBookValue1")->click();
    EXPECT_TRUE(cell("txtROEYearlyBookValue", 0)->isEnabled());
    EXPECT_FALSE(cell("txtROEYearlyComEquity", 0)->isEnabled());
    w->objCompanyData();
    EXPECT_EQ(company->vntOption->intUnit, 3);
    EXPECT_TRUE(company->vntOption->blnBookVal);
}

TEST_F(WidgetTest, AddNewYearAsksFirst)
{
    answer = QMessageBox::Cancel;
    QTest::mouseClick(control("cmdAddYear1"), Qt::LeftButton);
    EXPECT_EQ(prompts.size(), 1);
    EXPECT_FALSE(w->IsDirty());
    EXPECT_EQ(box(QStringLiteral("txtEOSLastFiscalYear"))->text(), QStringLiteral("2024"));

    answer = QMessageBox::Ok;
    QTest::mouseClick(control("cmdAddYear1"), Qt::LeftButton);
    EXPECT_TRUE(w->IsDirty());
    EXPECT_EQ(box(QStringLiteral("txtPriceLastFiscalYear"))->text(), QStringLiteral("2025"));
    EXPECT_EQ(cell("txtEOSYearlySales", 0)->text(), QString());
}

TEST_F(WidgetTest, FiscalYearBoxRefusesOutOfRange)
{
    // The year box of the page in view.
    QLineEdit *fy = box(QStringLiteral("txtEOSLastFiscalYear"));
    type(fy, QStringLiteral("1899"));
    // The warning comes once the focus has moved on, and takes it back to
    // the box, which shows the year kept.
    QApplication::processEvents();
    EXPECT_EQ(prompts.size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), fy);
    EXPECT_EQ(fy->text(), QStringLiteral("2024"));
    EXPECT_EQ(w->model().intLastFY, 2024);
    type(fy, QStringLiteral("2030"));
    EXPECT_EQ(w->model().intLastFY, 2030);
    EXPECT_EQ(box(QStringLiteral("txtROELastFiscalYear"))->text(), QStringLiteral("2030"));
    EXPECT_DOUBLE_EQ(w->model().vntYSales[0], 12.0); // relabelled, not shifted
}


// A refused figure is told by what is wrong with it: a text that is no
// number, a figure beyond what its kind can be (signed or not as its box
// takes a sign), and a figure within it that shows too long for its box,
// told by what it would show, not by the characters typed.
TEST_F(WidgetTest, ARefusalSaysWhatIsWrongWithTheEntry)
{
    company->vntOption->intUnit = 3; // thousands
    w->setObjCompanyData(company);
    struct Case
    {
        const char *field;
        const char *typed;
        const char *message;
    } cases[] = {
        {"txtEOSYearlyNetIncome_4", "/5", "\"/5\" is not a number. Type a number such as 12.5 or 12 1/2."},
        {"txtEOSYearlySales_4", "20000000000000000",
         "\"20000000000000000\" is too large for a company total. Type a company total of at most "
         "1,000,000,000,000,000."},
        {"txtEOSYearlyNetIncome_4", "20000000000000000",
         "\"20000000000000000\" is too large for a company total. Type a company total of at most "
         "1,000,000,000,000,000 (either sign)."},
        {"txtEOSYearlyNetIncome_4", "-1000000000000000",
         "\"-1000000000000000\" shows as \"-1000000000000000.000\" in this box, which holds at most 20 characters. "
         "Type a shorter number, such as 12.5 or 12 1/2."},
    };
    for (const Case &c : cases) {
        prompts.clear();
        QLineEdit *field = box(QLatin1String(c.field));
        const QString kept = field->text();
        type(field, QString::fromLatin1(c.typed));
        QApplication::processEvents();
        ASSERT_EQ(prompts.size(), 1) << c.field << " " << c.typed;
        EXPECT_EQ(prompts[0].toStdString(), c.message);
        EXPECT_EQ(field->text(), kept) << c.typed;
        EXPECT_EQ(QApplication::focusWidget(), field) << c.typed;
    }
}
// A click on another page's tab leaves the focus in the box being typed
// in: its figure is taken before the page goes, and a figure refused keeps
// its page in front, with the focus back in its box.
TEST_F(WidgetTest, AnotherPageChosenTakesTheFigureBeingTyped)
{
    auto *tabs = w->findChild<QTabBar *>(QStringLiteral("tbDataEntry"));
    ASSERT_NE(tabs, nullptr);
    QLineEdit *sales = cell("txtEOSYearlySales", 2);
    const auto typeInto = [&](const QString &text) {
        sales->setFocus(Qt::MouseFocusReason);
        sales->selectAll();
        QTest::keyClicks(sales, text);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tabROEData - 1).center());
        QApplication::processEvents();
    };
    typeInto(QStringLiteral("15"));
    EXPECT_EQ(w->CurrentTab(), tabROEData);
    EXPECT_TRUE(prompts.isEmpty());
    EXPECT_DOUBLE_EQ(w->model().vntYSales[2], 15.0);

    w->setCurrentTab(tabEOSData);
    typeInto(QStringLiteral("20000000000000000"));
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_TRUE(prompts[0].contains(QStringLiteral("too large"))) << prompts[0].toStdString();
    EXPECT_EQ(w->CurrentTab(), tabEOSData);
    EXPECT_EQ(tabs->currentIndex(), tabEOSData - 1);
    EXPECT_EQ(QApplication::focusWidget(), sales);
    EXPECT_EQ(sales->text(), QStringLiteral("15.000"));
    EXPECT_DOUBLE_EQ(w->model().vntYSales[2], 15.0);
}

TEST_F(WidgetTest, KeysHelpAndCancel)
{
    QSignalSpy help(w.get(), &ZRDAnalysisDE::MoreHelp);
    QSignalSpy unload(w.get(), &ZRDAnalysisDE::UnloadRequest);
    w->setCurrentTab(tabPriceData);
    EXPECT_EQ(QApplication::focusWidget(), cell("txtPriceYearlyDividend", 9));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    ASSERT_EQ(help.size(), 1);
    EXPECT_EQ(help.at(0).at(0).toInt(), 11903);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_EQ(unload.size(), 1);
    EXPECT_EQ(unload.at(0).at(0).toInt(), -1);
}

TEST_F(WidgetTest, EditionAndEPSColumnsAndShowAgain)
{
    type(cell("txtPriceYearlyEPS", 4), QStringLiteral("-1.5"));
    EXPECT_EQ(cell("txtROEYearlyEPS", 4)->text(), QStringLiteral("-1.50"));

    w->setProgramPlatform(1);
    EXPECT_EQ(w->DisplayYears(), 5);
    EXPECT_FALSE(cell("txtEOSYearlySales", 5)->isVisible());
    EXPECT_EQ(cell("txtEOSYearlySales", 0)->text(), QStringLiteral("12.0"));
    w->setDisplayYears(12);
    EXPECT_EQ(w->DisplayYears(), 10);

    control<QCheckBox>("chkShowAgain")->click();
    EXPECT_FALSE(w->blnShowAgain());
    EXPECT_EQ(prompts.size(), 1);
    control<QCheckBox>("chkShowAgain")->click();
    EXPECT_EQ(prompts.size(), 1);
}

TEST_F(WidgetTest, ClearForgetsTheCompanyAndListWritesTheTable)
{
    w->setCurrentTab(tabROEData);
    w->Clear();
    EXPECT_EQ(w->CurrentTab(), tabROEData);
    EXPECT_EQ(w->objCompanyData(), nullptr);
    EXPECT_EQ(cell("txtEOSYearlySales", 0)->text(), QString());
    EXPECT_FALSE(w->IsDirty());

    QTemporaryDir dir;
    const QString path = w->ListResourceItems(dir.filePath(QStringLiteral("list.txt")), false);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray all = file.readAll();
    EXPECT_TRUE(all.contains("104\tSales\r\n"));
}

TEST_F(WidgetTest, FieldPopUpWhatsThisAndMoreHelp)
{
    QStringList shown;
    int pick = 0; // the command chosen, by its caption
    QString pickCaption;
    w->setMenuRunner([&](QMenu &menu, const QPoint &) -> QAction * {
        shown.clear();
        QAction *chosen = nullptr;
        for (QAction *a : menu.actions()) {
            if (!a->isVisible() || a->isSeparator())
                continue;
            shown << a->text() + (a->isEnabled() ? "" : "~");
            if (a->text() == pickCaption)
                chosen = a;
        }
        Q_UNUSED(pick);
        return chosen;
    });
    QSignalSpy help(w.get(), &ZRDAnalysisDE::MoreHelp);

    // A number box: the edit commands, then What's This.
    QLineEdit *sales = cell("txtEOSYearlySales", 3);
    sales->deselect();
    pickCaption = QStringLiteral("What's This?");
    w->ShowFieldPopUp(sales, sales->mapToGlobal(QPoint(2, 2)));
    EXPECT_EQ(shown, (QStringList{"Undo~", "Cut~", "Copy~", "Paste" + QString(shown.value(3).endsWith('~') ? "~" : ""),
                                  "Delete~", "Select All", "What's This?"}));
    ASSERT_TRUE(w->tipVisible());
    EXPECT_TRUE(w->tipText().contains(QStringLiteral("Sales (revenue)")));
    QTest::mouseClick(w->moreHelpLink(), Qt::LeftButton);
    EXPECT_FALSE(w->tipVisible());
    ASSERT_EQ(help.size(), 1);
    EXPECT_EQ(help.at(0).at(0).toInt(), 11104);

    // An Add-year button and a page offer What's This alone.
    pickCaption.clear();
    w->ShowFieldPopUp(control("cmdAddYear1"), QPoint(0, 0));
    EXPECT_EQ(shown, QStringList{"What's This?"});

    // A mixed fraction on the clipboard may be pasted into a number box.
    QApplication::clipboard()->setText(QStringLiteral("12 3/4"));
    w->ShowFieldPopUp(sales, QPoint(0, 0));
    EXPECT_TRUE(shown.contains(QStringLiteral("Paste")));
    QApplication::clipboard()->setText(QStringLiteral("twelve"));
    w->ShowFieldPopUp(sales, QPoint(0, 0));
    EXPECT_TRUE(shown.contains(QStringLiteral("Paste~")));
}

TEST_F(WidgetTest, FirstCellGuardRowTabOrderAndStoredProperties)
{
    // Ctrl+Left and Up on the top cell of the first column stay put.
    QLineEdit *top = cell("txtEOSYearlySales", 9);
    top->setFocus();
    QTest::keyClick(top, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), top);
    QTest::keyClick(top, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), top);

    // Tab runs along the oldest row first.
    QTest::keyClick(top, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName().section(u'_', 1), QStringLiteral("9"));

    // Stored properties: defaults and a round trip.
    ZRDAnalysisDE fresh;
    fresh.ReadProperties({});
    EXPECT_EQ(fresh.CurrentTab(), 2);
    EXPECT_EQ(fresh.ShowTabs(), 2);
    EXPECT_EQ(fresh.ProgramPlatform(), 0);
    fresh.ReadProperties({{QStringLiteral("CurrentTab"), 1}, {QStringLiteral("ShowTabs"), 0}});
    EXPECT_EQ(fresh.WriteProperties().value(QStringLiteral("ShowTabs")).toInt(), 0);
    EXPECT_EQ(fresh.WriteProperties().value(QStringLiteral("CurrentTab")).toInt(), 1);

    // The listing goes to the temporary folder whatever folder is named.
    const QString path = w->ListResourceItems(QStringLiteral("../../elsewhere/listing.txt"), false);
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("listing.txt"));
    EXPECT_EQ(QFileInfo(path).absolutePath(),
              QFileInfo(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).absoluteFilePath());
    QFile::remove(path);

    // Text boxes are white with blue text.
    EXPECT_EQ(top->palette().color(QPalette::Text), QColor(0, 0, 255));
}

} // namespace
