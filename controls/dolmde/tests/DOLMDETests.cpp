// The review data-entry control: its held values and quarter rules, and the
// window as the user drives it (typing, leaving cells, keys, the quarter
// window, the menu and help).

#include "DOLMDEValues.h"
#include "GuiTestApp.h"
#include "QtPrinters.h"
#include "TestDates.h"
#include "ZRDClock.h"
#include "ZRDDOLMDE.h"
#include "ZRDFactory.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QComboBox>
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

using namespace dolmde;

namespace {

// Row 0 is the newest quarter, March 2008, and the latest study quarter, December 2007, lies one
// quarter below it, so tests start with row 1 marked. Sales rise by one a row (100, 101 ... 135),
// which lets a test see which row a figure came from after a shift. EPS and the tax rate carry
// more decimals than their cells show, so a value wrongly written back from its cell would differ.
ZRDCompanyPtr quarterlyCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->intLastFY = 2007;
    c->datLastFY = day(2007, 12, 31);
    c->datLatestQData = day(2008, 3, 31);
    c->datLatestQEnding = day(2007, 12, 31);
    for (int k = 0; k < 36; ++k) {
        c->vntQSales[k] = 100 + k;
        c->vntQEPS[k] = 1.234;
        c->vntQNetInc[k] = 10;
        c->vntQPTI[k] = 15;
        c->vntQTaxRate[k] = 33.3333;
        c->vntQDiv[k] = 0.1 * k;
    }
    c->vntOption->blnTaxRate = false;
    return c;
}

// Gives each test its own control, set up in the order a host uses. The order of the members
// matters: they are built from top to bottom and destroyed in reverse, so the application exists
// before the widget and the factory outlives the control that was given its address.
struct Window
{
    // The comma expression is there for its side effect: guiTestApp() runs before any widget is
    // built, since Qt needs an application object first. The value true is only a carrier.
    bool app = (guiTestApp(), true);
    ZRDFactory factory;
    ZRDDOLMDE w{nullptr, &factory};
    ZRDCompanyPtr company = quarterlyCompany();
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    int messages = 0;
    QString lastMessage;
    explicit Window(bool taxRate = false)
    {
        // Replaces the modal box, which would wait for a user and stall the run. It counts the
        // calls, keeps the last text and returns whatever answer holds at that moment, so a test
        // can change answer between two clicks.
        w.messageBox = [this](QMessageBox::Icon, const QString &, const QString &text, QMessageBox::StandardButtons,
                              QMessageBox::StandardButton) {
            ++messages;
            lastMessage = text;
            return answer;
        };
        // Set before the hand-over, because the control works on a copy of the company; a change
        // made to the company later shows only after setObjCompanyData is called again.
        company->vntOption->blnTaxRate = taxRate;
        w.setBlnShowAgain(true);
        w.setObjCompanyData(company);
        w.setShowTabs(1);
        w.setCurrentTab(1);
        // Comes after the other setters so that nothing done while setting up counts as an edit;
        // the IsDirty checks rely on this starting point.
        w.setIsDirty(false);
        w.show();
        // Focus events and QApplication::focusWidget() depend on an active window, and cells write
        // back on losing focus, so without this line the typing tests could not work.
        QApplication::setActiveWindow(&w);
    }
    // Types into a cell as a user would, then leaves it.
    void type(int column, int row, const QString &text)
    {
        QLineEdit *e = w.cell(column, row);
        e->setFocus();
        QApplication::processEvents();
        // With the old text selected, the first key replaces it; otherwise the keys would be added
        // to the figure already shown.
        e->selectAll();
        QTest::keyClicks(e, text);
        // Leaving the cell is what makes the control take the entry. The focus goes to the next
        // column of the same row, and the modulo brings net income (3) round to sales (0). That
        // neighbour is not edited, so its value stays as it was.
        w.cell((column + 1) % 4, row)->setFocus();
        QApplication::processEvents();
    }
};

} // namespace

// Row 0 stands for the newest data and each further row for one quarter earlier. With a fiscal
// year ending in December 2007, March 2008 is one quarter past the year end and so Q1 of 2008; row
// 4 is a year before row 0, Q1 of 2007.
TEST(DOLMDEValues, RowLabelsAndShading)
{
    DOLMDEValues v;
    v.reset();
    v.datLatestQData = day(2008, 3, 31);
    v.datLatestQEnding = day(2008, 3, 31);
    const QVector<RowLabel> rows = RowLabels(v, day(2007, 12, 31), 2007);
    EXPECT_EQ(rows[0].caption, QStringLiteral("Q1 FY 2008 (Mar 2008)"));
    EXPECT_EQ(rows[1].caption, QStringLiteral("Q4 FY 2007 (Dec 2007)"));
    EXPECT_EQ(rows[4].caption, QStringLiteral("Q1 FY 2007 (Mar 2007)"));
    EXPECT_EQ(rows[5].caption, QStringLiteral("Q4 FY 2006 (Dec 2006)"));
    EXPECT_TRUE(rows[0].latest);
    EXPECT_EQ(rows[0].background, QColor(255, 255, 0));
    const QColor cyan(192, 255, 255), white(255, 255, 255);
    // Rows 1 to 4 are the four quarters of fiscal 2007 and rows 5 to 8 those of 2006, so the shade
    // changes here where the fiscal year does. Row 0 would belong to 2008, but the yellow of the
    // latest quarter takes its place.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(rows[i].background, cyan) << i;
    for (int i = 5; i <= 8; ++i)
        EXPECT_EQ(rows[i].background, white) << i;

    // A new company: the latest quarter is row 4, the fourth quarter of the
    // last fiscal year; rows 0 to 3 shaded.
    ZRDCompany fresh;
    DOLMDEValues n;
    LoadCompany(n, fresh);
    // The row is the distance in quarters from the newest data down to the latest quarter. A new
    // company has four rows open above its last fiscal year end, which is why row 0 is the fourth
    // quarter of the following year.
    EXPECT_EQ(LatestQuarterRow(n), 4);
    const QVector<RowLabel> newRows = RowLabels(n, fresh.datLastFY, fresh.intLastFY);
    EXPECT_TRUE(newRows[0].caption.startsWith(QStringLiteral("Q4 FY %1").arg(fresh.intLastFY + 1)));
    EXPECT_EQ(newRows[0].background, cyan);

    // A fiscal year ending in January: April is Q1.
    v.datLatestQData = day(2008, 4, 30);
    EXPECT_TRUE(RowLabels(v, day(2008, 1, 31), 2008)[0].caption.startsWith(QStringLiteral("Q1 FY 2009")));
    // Without a company.
    EXPECT_EQ(RowLabels(v, std::nullopt, 0)[0].caption, QStringLiteral("Q4 FY "));
    // A latest quarter after the newest data marks no row.
    v.datLatestQEnding = day(2008, 7, 31);
    // July 2008 is one quarter newer than row 0, April 2008, so it has no place in the grid. Code
    // that uses the result as an index has to test for -1 first.
    EXPECT_EQ(LatestQuarterRow(v), -1);
}

// Covers the plain functions behind the cells without a window: turning typed text into shown
// text, the unit's suffix and factor, and the scroll position for a row.
TEST(DOLMDEValues, EntriesUnitsAndScroll)
{
    const struct
    {
        const char *entry, *format, *expected;
    } cases[] = {
        {"12 3/4", "0.000", "12.750"}, {"3/4", "0.000", "0.750"}, {"-2 1/2", "0.000", "-2.500"},
        {"0", "0.000", ""},            {"", "0.000", ""},        {"1 234", "0.000", "1234.000"},
        {"-", "0.00", ""},             {"1.234", "0.00", "1.23"}, {"abc", "0.00", ""},
        {"0.0004", "0.000", "0.000"},
    };
    // A sign covers the whole mixed number, so "-2 1/2" is -2.5 and not -1.5, and a blank without
    // a fraction is dropped, so "1 234" is 1234. Blank output is for a true zero: "0" gives
    // nothing, while "0.0004" is not zero before rounding and shows as "0.000".
    for (const auto &c : cases)
        EXPECT_EQ(FormatEntry(QString::fromLatin1(c.entry), QString::fromLatin1(c.format), false),
                  QString::fromLatin1(c.expected))
            << c.entry;
    EXPECT_EQ(FormatEntry(QStringLiteral("abc"), QStringLiteral("0.00"), true), QString());

    const QString suffixes = QStringLiteral("|(000)|(Mil.)|(Bil.)|(Tril.)|");
    const std::pair<int, const char *> units[] = {{3, "(000)"}, {6, "(Mil.)"}, {9, "(Bil.)"}, {12, "(Tril.)"},
                                                  {0, ""},      {4, ""},       {15, ""}};
    // The unit is a power of ten, and a third of it picks the field between the bars: 6 / 3 = 2
    // gives "(Mil.)". Unit 0 falls on the empty field before the first suffix, 15 on the empty one
    // after the last, and 4, no multiple of three, has no suffix.
    for (const auto &[unit, suffix] : units)
        EXPECT_EQ(UnitSuffix(unit, suffixes), QString::fromLatin1(suffix)) << unit;
    // The factor is ten to the first unit less the second: from millions to thousands 10^(6-3) =
    // 1000, from millions to billions 10^(6-9) = 0.001.
    EXPECT_DOUBLE_EQ(UnitFactor(6, 3), 1000);
    EXPECT_DOUBLE_EQ(UnitFactor(6, 9), 0.001);
    EXPECT_DOUBLE_EQ(UnitFactor(6, 6), 1);

    // The grid scrolls by pages of nine rows, 3295 apart, so moving within a page leaves the bar
    // still. The fourth page would start at 3 x 3295 = 9885, past the maximum of 9836, and
    // therefore gets the maximum.
    const std::pair<int, int> scroll[] = {{0, 0}, {8, 0}, {9, 3295}, {17, 3295}, {18, 6590}, {26, 6590}, {27, 9836}, {35, 9836}};
    for (const auto &[row, value] : scroll)
        EXPECT_EQ(ScrollValueForRow(row, 9836), value) << row;
}

TEST(DOLMDEValues, NewQuarterAndShortArrays)
{
    ZRDCompany c;
    c.vntQSales = QVector<double>(20, 5.0); // loaded with 20 quarters
    c.datLatestQData = day(2008, 2, 29);
    c.datLatestQEnding = day(2008, 2, 29);
    DOLMDEValues v;
    LoadCompany(v, c);
    // Loading fills the short array up to 36 entries, so each grid row has a value behind it and
    // the writes to rows 25 and 35 below stay within bounds.
    ASSERT_EQ(v.vntQSales.size(), 36);
    v.vntQSales[25] = 7; // a row past the loaded ones is held
    v.vntQSales[35] = 9;
    AddNewQuarter(v);
    // Three months after 29 February is 29 May by the calendar, but quarters end on the last day
    // of a month, so the date must become 31 May.
    EXPECT_EQ(v.datLatestQData.date(), QDate(2008, 5, 31));
    EXPECT_EQ(v.datLatestQEnding.date(), QDate(2008, 5, 31));
    EXPECT_EQ(v.vntQSales[0], 0);
    EXPECT_EQ(v.vntQSales[1], 5);
    // Each figure moves down one row, from 25 to 26 here. The array keeps its 36 entries, so the 9
    // put into row 35 drops off the end.
    EXPECT_EQ(v.vntQSales[26], 7);
    EXPECT_EQ(v.vntQSales.size(), 36);
    StoreCompany(v, c);
    // The company came with 20 quarters, yet row 26 can be read back: storing writes the full held
    // array, not just the rows that were loaded.
    EXPECT_EQ(c.vntQSales[26], 7);
}

TEST(ZRDDOLMDE, CopyInAndBack)
{
    Window f;
    EXPECT_FALSE(f.w.IsDirty());
    EXPECT_EQ(f.w.taxRateBox()->currentText(), QStringLiteral("Pre-Tax Income"));
    EXPECT_EQ(f.w.cell(ZRDDOLMDE::TaxRatePTI, 0)->text(), QStringLiteral("15.000"));
    // Reading back unchanged writes every held value as it came.
    const ZRDCompanyPtr back = f.w.objCompanyData();
    // Compares pointers: the host gets back the very object it handed in, not a new company with
    // equal values.
    EXPECT_EQ(back, f.company);
    // The cell shows this figure with two decimals, so 1.234 proves that reading back uses the
    // held value and not the text. Dividends have no column in the grid but must survive the round
    // trip as well.
    EXPECT_DOUBLE_EQ(back->vntQEPS[3], 1.234);
    EXPECT_DOUBLE_EQ(back->vntQDiv[7], 0.7);
    EXPECT_FALSE(f.w.IsDirty());
    // Switching to the tax rate shows it and changes the option on read-back.
    f.w.taxRateBox()->setCurrentIndex(1);
    EXPECT_EQ(f.w.cell(ZRDDOLMDE::TaxRatePTI, 0)->text(), QStringLiteral("33.33"));
    EXPECT_TRUE(f.w.IsDirty());
    // The choice of tax rate reaches the company only through this read; until then it exists in
    // the held copy alone.
    f.w.objCompanyData();
    EXPECT_TRUE(f.company->vntOption->blnTaxRate);
    EXPECT_EQ(f.company->vntOption->intUnit, 6);
    // The latest quarter's row is marked and the focus goes into it.
    EXPECT_TRUE(f.w.rowLabel(1)->font().bold());
    EXPECT_EQ(f.w.lastQuarterDate()->text(), QStringLiteral("Dec/31/2007"));
}

TEST(ZRDDOLMDE, EntriesByUnitAndCellsPassedThrough)
{
    Window f;
    // A cell passed through keeps its full value.
    f.w.cell(ZRDDOLMDE::EPS, 2)->setFocus();
    QApplication::processEvents();
    f.w.cell(ZRDDOLMDE::EPS, 3)->setFocus();
    QApplication::processEvents();
    // The cell shows "1.23"; had merely leaving it stored that text, the held value would have
    // lost its last digit.
    EXPECT_DOUBLE_EQ(f.w.values().vntQEPS[2], 1.234);
    EXPECT_FALSE(f.w.IsDirty());

    f.type(ZRDDOLMDE::EPS, 2, QStringLiteral("1.234"));
    EXPECT_EQ(f.w.cell(ZRDDOLMDE::EPS, 2)->text(), QStringLiteral("1.23"));
    // After a real edit the rounded figure is what is held, so the cell and the value agree: the
    // typed 1.234 becomes 1.23 in both.
    EXPECT_DOUBLE_EQ(f.w.values().vntQEPS[2], 1.23);
    EXPECT_TRUE(f.w.IsDirty());

    f.company->vntOption->intUnit = 3;
    // Handing the company in again makes the control take up the new unit. Held amounts stay in
    // millions whatever the unit shown.
    f.w.setObjCompanyData(f.company);
    f.type(ZRDDOLMDE::Sales, 5, QStringLiteral("1500"));
    EXPECT_EQ(f.w.cell(ZRDDOLMDE::Sales, 5)->text(), QStringLiteral("1500.000"));
    // 1500 thousand is 1.5 million. In the next entry 0.0004 is first rounded to the cell's three
    // decimals, and the resulting 0.000 is what gets stored.
    EXPECT_DOUBLE_EQ(f.w.values().vntQSales[5], 1.5);
    f.type(ZRDDOLMDE::Sales, 6, QStringLiteral("0.0004"));
    EXPECT_EQ(f.w.cell(ZRDDOLMDE::Sales, 6)->text(), QStringLiteral("0.000"));
    EXPECT_DOUBLE_EQ(f.w.values().vntQSales[6], 0);

    f.company->vntOption->intUnit = 9;
    f.w.setObjCompanyData(f.company);
    f.type(ZRDDOLMDE::NetIncome, 30, QStringLiteral("2"));
    // Two billion is held as 2000 million.
    EXPECT_DOUBLE_EQ(f.w.values().vntQNetInc[30], 2000);
    // A zero and a lone minus sign both empty the cell and store 0; neither counts as a refused
    // entry.
    for (const char *zero : {"0", "-"}) {
        f.type(ZRDDOLMDE::NetIncome, 30, QString::fromLatin1(zero));
        EXPECT_EQ(f.w.cell(ZRDDOLMDE::NetIncome, 30)->text(), QString()) << zero;
        EXPECT_DOUBLE_EQ(f.w.values().vntQNetInc[30], 0) << zero;
    }

    // The key filter: no sign in sales, one sign and one point elsewhere.
    f.type(ZRDDOLMDE::Sales, 7, QStringLiteral("-12a.5.6"));
    // The filter works key by key: the minus, the letter and the second point are dropped, leaving
    // 12.56, shown with three decimals.
    EXPECT_EQ(f.w.cell(ZRDDOLMDE::Sales, 7)->text(), QStringLiteral("12.560"));
    f.type(ZRDDOLMDE::EPS, 7, QStringLiteral("--1.5"));
    EXPECT_DOUBLE_EQ(f.w.values().vntQEPS[7], -1.5);

    // The tax rate is held unscaled; the pre-tax income keeps its values.
    f.w.taxRateBox()->setCurrentIndex(1);
    f.type(ZRDDOLMDE::TaxRatePTI, 0, QStringLiteral("35"));
    EXPECT_EQ(f.w.cell(ZRDDOLMDE::TaxRatePTI, 0)->text(), QStringLiteral("35.00"));
    // The unit is still billions, yet 35 is held as 35, since a percentage must not be scaled.
    // Both series share one column of cells but have their own arrays, so the pre-tax income of 15
    // is untouched.
    EXPECT_DOUBLE_EQ(f.w.values().vntQTaxRate[0], 35);
    EXPECT_DOUBLE_EQ(f.w.values().vntQPTI[0], 15);
}

TEST(ZRDDOLMDE, KeysWalkTheGrid)
{
    Window f;
    const struct
    {
        int column, row;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int toColumn, toRow;
    } cases[] = {
        {ZRDDOLMDE::NetIncome, 35, Qt::Key_Return, Qt::NoModifier, ZRDDOLMDE::Sales, 0},
        {ZRDDOLMDE::EPS, 35, Qt::Key_Down, Qt::NoModifier, ZRDDOLMDE::TaxRatePTI, 0},
        {ZRDDOLMDE::EPS, 0, Qt::Key_Up, Qt::NoModifier, ZRDDOLMDE::Sales, 35},
        {ZRDDOLMDE::Sales, 0, Qt::Key_Up, Qt::NoModifier, ZRDDOLMDE::Sales, 0},
        {ZRDDOLMDE::NetIncome, 4, Qt::Key_Right, Qt::ControlModifier, ZRDDOLMDE::Sales, 4},
        {ZRDDOLMDE::EPS, 4, Qt::Key_Left, Qt::ControlModifier, ZRDDOLMDE::EPS, 4},
        {ZRDDOLMDE::EPS, 4, Qt::Key_Right, Qt::NoModifier, ZRDDOLMDE::EPS, 4},
        // Tab and Shift+Tab go by the tab order: along the row, then on to
        // the next one.
        {ZRDDOLMDE::Sales, 0, Qt::Key_Tab, Qt::NoModifier, ZRDDOLMDE::EPS, 0},
        {ZRDDOLMDE::NetIncome, 8, Qt::Key_Tab, Qt::NoModifier, ZRDDOLMDE::Sales, 9},
        {ZRDDOLMDE::EPS, 0, Qt::Key_Backtab, Qt::ShiftModifier, ZRDDOLMDE::Sales, 0},
        {ZRDDOLMDE::Sales, 27, Qt::Key_Backtab, Qt::ShiftModifier, ZRDDOLMDE::NetIncome, 26},
        {ZRDDOLMDE::EPS, 20, Qt::Key_Home, Qt::ControlModifier, ZRDDOLMDE::Sales, 0},
        {ZRDDOLMDE::EPS, 2, Qt::Key_End, Qt::ControlModifier, ZRDDOLMDE::NetIncome, 35},
    };
    // Ctrl+End has to stay the last case, because the scroll bar checks after the loop read the
    // position it leaves behind.
    for (const auto &c : cases) {
        f.w.cell(c.column, c.row)->setFocus();
        QApplication::processEvents();
        const QString before = f.w.cell(c.column, c.row)->text();
        QTest::keyClick(f.w.cell(c.column, c.row), c.key, c.mods);
        EXPECT_EQ(QApplication::focusWidget(), f.w.cell(c.toColumn, c.toRow)) << c.column << "/" << c.row;
        // Moving about must not alter the cell that was left, even where its shown text is
        // rounded.
        EXPECT_EQ(f.w.cell(c.column, c.row)->text(), before) << c.column << "/" << c.row;
        if (c.key != Qt::Key_Tab && c.key != Qt::Key_Backtab)
            continue;
        // The cell Tab moved to is in view.
        QWidget *view = f.w.cell(c.toColumn, c.toRow)->parentWidget()->parentWidget();
        // The cells sit on a widget that slides inside its parent, so the position is taken
        // relative to that outer parent. The one-pixel rectangle tests the cell's top left corner.
        const QRect inView(f.w.cell(c.toColumn, c.toRow)->mapTo(view, QPoint(0, 0)), QSize(1, 1));
        EXPECT_TRUE(view->rect().contains(inView)) << c.toColumn << "/" << c.toRow;
    }
    // Ctrl+End scrolled its row into view.
    EXPECT_EQ(f.w.quarterBar()->value(), f.w.quarterBar()->maximum());
    EXPECT_EQ(f.w.quarterBar()->maximum(), 9836);
    // The steps are a tenth and a fifth of the range in whole numbers: 9836 / 10 gives 983 and
    // 9836 / 5 gives 1967.
    EXPECT_EQ(f.w.quarterBar()->singleStep(), 983);
    EXPECT_EQ(f.w.quarterBar()->pageStep(), 1967);
}

TEST(ZRDDOLMDE, QuarterWindow)
{
    Window f;
    // Row 1 is the latest quarter: down moves it to row 2, up back to 1.
    f.w.downButton()->click();
    EXPECT_EQ(LatestQuarterRow(f.w.values()), 2);
    EXPECT_TRUE(f.w.IsDirty());
    f.w.upButton()->click();
    f.w.upButton()->click();
    // Two clicks were needed, from row 2 to 1 and then to 0, the top of the grid.
    EXPECT_EQ(LatestQuarterRow(f.w.values()), 0);
    // At row 0 up asks to add a quarter; Cancel changes nothing.
    f.answer = QMessageBox::Cancel;
    f.w.upButton()->click();
    EXPECT_EQ(f.messages, 1);
    EXPECT_EQ(f.w.values().datLatestQData.date(), QDate(2008, 3, 31));
    // OK opens an empty row at the top.
    f.answer = QMessageBox::Ok;
    f.w.addQuarterButton()->click();
    // The new quarter again ends on the last day of its month, so 31 March leads to 30 June.
    EXPECT_EQ(f.w.values().datLatestQData.date(), QDate(2008, 6, 30));
    EXPECT_EQ(f.w.cell(ZRDDOLMDE::Sales, 0)->text(), QString());
    EXPECT_EQ(f.w.cell(ZRDDOLMDE::Sales, 1)->text(), QStringLiteral("100.000"));
    EXPECT_EQ(QApplication::focusWidget(), f.w.cell(ZRDDOLMDE::Sales, 0));
    f.w.objCompanyData();
    // Row 34 held 134 and is now the last row; the 135 that stood there has dropped out.
    EXPECT_DOUBLE_EQ(f.company->vntQSales[35], 134);
    // Down at row 35 moves nothing but marks the change.
    for (int i = 0; i < 40; ++i)
        f.w.downButton()->click();
    // At most 35 steps are possible from the top, so 40 clicks run past the end and show that the
    // row stops at 35.
    EXPECT_EQ(LatestQuarterRow(f.w.values()), 35);
}

TEST(ZRDDOLMDE, MenuTipsHelpAndClosing)
{
    Window f;
    QSignalSpy help(&f.w, &ZRDDOLMDE::MoreHelp);
    QSignalSpy unload(&f.w, &ZRDDOLMDE::UnloadRequest);
    QStringList shown;
    // Stands in for the open menu: it notes the entries without separators, marks disabled ones
    // with "~", and returns the entry whose data is 7, as if the user had chosen What's This.
    f.w.execMenu = [&](QMenu *menu, const QPoint &) -> QAction * {
        shown.clear();
        QAction *whatsThis = nullptr;
        for (QAction *a : menu->actions()) {
            if (a->isSeparator())
                continue;
            shown << a->text() + (a->isEnabled() ? QString() : QStringLiteral("~"));
            if (a->data().toInt() == 7)
                whatsThis = a;
        }
        return whatsThis;
    };
    // The clipboard decides whether Paste is offered: "12 3/4" reads as a number and enables it,
    // while "letters" further down disables it.
    QApplication::clipboard()->setText(QStringLiteral("12 3/4"));
    f.w.showEditMenuFor(f.w.cell(ZRDDOLMDE::EPS, 3));
    EXPECT_EQ(shown, (QStringList{"Undo~", "Cut~", "Copy~", "Paste", "Delete~", "Select All", "What's This"}));
    EXPECT_TRUE(f.w.tipVisible());
    QTest::mouseClick(f.w.moreHelpLink(), Qt::LeftButton);
    // The link in the tip asks for 22000 plus the item's number, whereas the Help button and F1
    // ask for the page's own topic, 2021.
    EXPECT_EQ(help.last().at(0).toInt(), 22000 + 2023);
    QApplication::clipboard()->setText(QStringLiteral("letters"));
    f.w.showEditMenuFor(f.w.cell(ZRDDOLMDE::EPS, 3));
    EXPECT_TRUE(shown.contains(QStringLiteral("Paste~")));
    f.w.showEditMenuFor(f.w.lastQuarterDate());
    EXPECT_EQ(shown, (QStringList{"What's This"}));

    f.w.helpButton()->click();
    EXPECT_EQ(help.last().at(0).toInt(), 2021);
    // keyClick sends a press and a release, and both are needed, since the control acts on the
    // release of a key that was pressed in it.
    QTest::keyClick(&f.w, Qt::Key_F1);
    EXPECT_EQ(help.last().at(0).toInt(), 2021);
    QTest::keyClick(&f.w, Qt::Key_Escape);
    EXPECT_EQ(unload.last().at(0).toInt(), -1);
    // Escape merely sent the request; closing is left to the host, so the window is still there
    // for OK to be tested.
    f.w.okButton()->click();
    EXPECT_EQ(unload.last().at(0).toInt(), 0);
}

// The tab strip's item is the tab under the pointer: 2020 + its number,
// 2020 + 99 beside the tabs.
TEST(ZRDDOLMDE, TabStripItemFollowsThePointer)
{
    Window f;
    QSignalSpy help(&f.w, &ZRDDOLMDE::MoreHelp);
    f.w.execMenu = [](QMenu *menu, const QPoint &) -> QAction * {
        for (QAction *a : menu->actions()) {
            if (a->data().toInt() == 7)
                return a;
        }
        return nullptr;
    };
    QTabBar *strip = f.w.tabStrip();
    const QRect firstTab = strip->tabRect(0);
    // The second case points 20 pixels to the right of the tab; on a narrower strip that point
    // would lie outside the widget and test nothing.
    ASSERT_LT(firstTab.right() + 20, strip->width());
    const struct
    {
        QPoint at;
        int item;
    } cases[] = {{firstTab.center(), 2021}, {QPoint(firstTab.right() + 20, firstTab.center().y()), 2119}};
    for (const auto &c : cases) {
        // Sends a true right press instead of calling showEditMenuFor, so the pointer position
        // takes the same path as a user's click. The topics are 22000 + 2021 = 24021 on the tab
        // and 22000 + 2119 = 24119 beside it.
        QTest::mousePress(strip, Qt::RightButton, {}, c.at);
        ASSERT_TRUE(f.w.tipVisible()) << c.item;
        QTest::mouseClick(f.w.moreHelpLink(), Qt::LeftButton);
        ASSERT_FALSE(help.isEmpty());
        EXPECT_EQ(help.last().at(0).toInt(), 22000 + c.item);
    }
}

TEST(ZRDDOLMDE, ShowAgainBoxSaysWhatItDoes)
{
    Window f;
    EXPECT_EQ(f.w.showAgainBox()->text(), QStringLiteral("Show this window automatically"));
    EXPECT_TRUE(f.w.showAgainBox()->isChecked());
    f.w.showAgainBox()->click();
    EXPECT_FALSE(f.w.blnShowAgain());
    // One message in total: setting the box from code in the fixture raised none, and clearing it
    // by a click raised this one. Ticking it again below adds no other.
    EXPECT_EQ(f.messages, 1);
    f.w.showAgainBox()->click();
    EXPECT_TRUE(f.w.blnShowAgain());
    EXPECT_EQ(f.messages, 1);
}

// The string table keeps a line break as a carriage return, which a label
// or a message box draws as a blank: the tax-rate heading stands on two
// lines and the show-again message in two paragraphs.
TEST(ZRDDOLMDE, StoredLineBreaksBreakTheTexts)
{
    // Starts with the tax rate, because the heading checked here belongs to that choice.
    Window f(true);
    auto *heading = f.w.findChild<QLabel *>(QStringLiteral("lblTRPTI"));
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->text().split(QLatin1Char('\n')), (QStringList{QStringLiteral("Tax Rate"), QStringLiteral("(%)")}));
    // Breaking the text is not enough: both lines must also fit the label's height, or the second
    // would be cut off.
    EXPECT_LE(2 * heading->fontMetrics().lineSpacing(), heading->contentsRect().height());
    for (const QLabel *label : f.w.findChildren<QLabel *>())
        EXPECT_FALSE(label->text().contains(QLatin1Char('\r'))) << label->objectName().toStdString();

    f.w.showAgainBox()->click();
    ASSERT_EQ(f.messages, 1);
    EXPECT_FALSE(f.lastMessage.contains(QLatin1Char('\r')));
    const QStringList paragraphs = f.lastMessage.split(QLatin1Char('\n'));
    // An assertion that ends the test here, as the lines below index both paragraphs.
    ASSERT_EQ(paragraphs.size(), 2) << f.lastMessage.toStdString();
    EXPECT_TRUE(paragraphs[0].endsWith(QStringLiteral("appear again.")));
    EXPECT_TRUE(paragraphs[1].startsWith(QStringLiteral("This window can be accessed")));
}

TEST(ZRDDOLMDE, StringListingGoesToTheTemporaryFolder)
{
    Window f;
    QUrl opened;
    // Keeps the test from starting an outside program; returning true reports the listing as
    // opened.
    f.w.openUrl = [&](const QUrl &url) {
        opened = url;
        return true;
    };
    // The folders in the name must be dropped, leaving "listing.txt" inside the temporary folder.
    const QString path = f.w.ListResourceItems(QStringLiteral("../../etc/listing.txt"));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.startsWith(QDir::tempPath()));
    EXPECT_TRUE(path.endsWith(QStringLiteral("listing.txt")));
    EXPECT_EQ(opened, QUrl::fromLocalFile(path));
    QFile::remove(path);
}

TEST(ZRDDOLMDE, Screenshot)
{
    const QString shots = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    // Writes pictures for people to look at and checks nothing, so it is skipped unless a folder
    // is named in the environment.
    if (shots.isEmpty())
        GTEST_SKIP() << "TESSEL_SCREENSHOT_DIR is not set";
    QDir().mkpath(shots);
    Window f;
    f.w.cell(ZRDDOLMDE::EPS, 1)->setFocus();
    // Gives the event loop time to lay out and paint the window before it is grabbed.
    QTest::qWait(50);
    f.w.grab().save(shots + QStringLiteral("/dolmde.png"));
    Window taxRate(true);
    QTest::qWait(50);
    taxRate.w.grab().save(shots + QStringLiteral("/dolmde-taxrate.png"));
}

// A pasted text that is no number is refused as every data entry refuses
// it: the held figure stays and shows again, the user is told why, and the
// focus comes back to the cell.
TEST(ZRDDOLMDE, APastedTextThatIsNoNumberIsRefusedAndTheFigureKept)
{
    struct Case {
        int column;
        int row;
        const char *pasted;
    };
    for (const Case &c : {Case{ZRDDOLMDE::Sales, 3, "letters"}, Case{ZRDDOLMDE::Sales, 3, "1.2.3"},
                          Case{ZRDDOLMDE::EPS, 2, "abc"}, Case{ZRDDOLMDE::EPS, 2, "/4"},
                          Case{ZRDDOLMDE::EPS, 2, "12-"}}) {
        const char *pasted = c.pasted;
        SCOPED_TRACE(pasted);
        Window f;
        QLineEdit *cell = f.w.cell(c.column, c.row);
        // A generic lambda, because it reads the same series from two types: the control's held
        // values and the company itself.
        const auto series = [&c](const auto &company) {
            return c.column == ZRDDOLMDE::Sales ? company.vntQSales[c.row] : company.vntQEPS[c.row];
        };
        const double held = series(f.w.values());
        const QString shown = cell->text();
        // With a held zero, a refused entry wrongly stored as 0 would go unnoticed.
        ASSERT_NE(held, 0.0);
        cell->setFocus();
        QApplication::processEvents();
        cell->selectAll();
        QApplication::clipboard()->setText(QString::fromLatin1(pasted));
        // Pasting brings the whole text in at once, past the filter that drops single keys, so the
        // check on leaving the cell has to catch it.
        QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier);
        f.w.cell(ZRDDOLMDE::EPS, 3)->setFocus();
        // Polls for up to a second, since the message need not appear within the focus change
        // itself; the return of the focus is awaited in the same way.
        EXPECT_TRUE(QTest::qWaitFor([&f] { return f.messages > 0; }, 1000));
        EXPECT_EQ(f.lastMessage,
                  QStringLiteral("\"%1\" is not a number. Type a number such as 12.5 or 12 1/2.").arg(pasted));
        EXPECT_TRUE(QTest::qWaitFor([cell] { return QApplication::focusWidget() == cell; }, 1000));
        EXPECT_EQ(cell->text(), shown);
        // For EPS the cell shows "1.23" again while 1.234 is still held, so restoring the text
        // must not count as an edit.
        EXPECT_DOUBLE_EQ(series(f.w.values()), held);
        EXPECT_DOUBLE_EQ(series(*f.w.objCompanyData()), held);
    }
}
