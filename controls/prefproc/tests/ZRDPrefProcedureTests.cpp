// The calculator as the user drives it: typing and leaving fields, keys,
// the yearly values panel, the buttons and resets, the menus, and a
// picture of it.

#include "GuiTestApp.h"
#include "QtPrinters.h"
#include "ZRDPrefProcedure.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

ZRDCompanyPtr company()
{
    auto c = std::make_shared<ZRDCompany>();
    c->intLastFY = 2023;
    c->datLastFY = QDateTime(QDate(2023, 12, 31), QTime(0, 0));
    c->datLatestQEnding = QDateTime(QDate(2024, 6, 30), QTime(0, 0));
    c->datLatestQData = c->datLatestQEnding;
    for (int i = 0; i < 10; ++i) {
        c->vntYSales[i] = 1000 - 50 * i;
        c->vntYPTI[i] = 0.1 * c->vntYSales[i];
        c->vntYEPS[i] = 2.0 - 0.1 * i;
        c->vntYShareOust[i] = 100;
    }
    c->vntYTaxRate = {34, 0, 35, 36, 37, 30, 30, 30, 30, 30};
    c->sngCSO = 100;
    c->sngTaxRate = 35;
    c->sngRevProjGrRate = 0.08f;
    c->vntJGraph->sngFactorEPS = 1;
    c->vntJGraph->sngFactorRev = 100;
    c->vntJGraph->sngEPSProjY1 = float(std::log(2.0));
    c->vntJGraph->sngRevProjY1 = float(std::log(9.0));
    return c;
}

// The calculator shown with a company, as the host window shows it.
struct Open
{
    QApplication *app = guiTestApp();
    QWidget host;
    ZRDPrefProcedure *calc = new ZRDPrefProcedure(&host);
    ZRDCompanyPtr held = company();
    QStringList messages;
    QVector<int> requests;
    // The menu entry a test picks (its code, or none).
    int pick = -1;
    QStringList seen; // the captions of the last menu

    Open()
    {
        calc->setMessageBox([this](const QString &text, const QString &) { messages << text; });
        calc->setMenuRunner([this](QMenu &menu, const QPoint &) -> QAction * {
            seen.clear();
            QAction *chosen = nullptr;
            std::function<void(QMenu &)> walk = [&](QMenu &m) {
                for (QAction *a : m.actions()) {
                    if (a->menu()) {
                        walk(*a->menu());
                        continue;
                    }
                    if (a->isSeparator())
                        continue;
                    seen << a->text() + (a->isEnabled() ? "" : " (off)") + (a->isChecked() ? " (ticked)" : "");
                    if (a->data().toInt() == pick)
                        chosen = a;
                }
            };
            walk(menu);
            return chosen;
        });
        QObject::connect(calc, &ZRDPrefProcedure::UnloadRequest, [this](int mode) { requests << mode; });
        calc->setObjCompanyData(held);
        calc->setEnumDefaultMethod(1);
        host.resize(calc->size());
        host.show();
        // Focus moves need an active window (a real X server activates it
        // only when asked).
        host.activateWindow();
        (void)QTest::qWaitForWindowActive(&host, 2000);
        QApplication::processEvents();
    }
    QLineEdit *box(int id) { return calc->field(id); }
    void type(int id, const QString &keys)
    {
        box(id)->setFocus();
        QApplication::processEvents();
        box(id)->selectAll();
        QTest::keyClicks(box(id), keys);
    }
};

} // namespace

TEST(PrefProcWidget, TypingAndLeavingFields)
{
    Open o;
    PrefProcModel &m = o.calc->model();
    o.type(idStartEPS, QStringLiteral("1 1/2"));
    o.box(idTaxRate)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(o.box(idStartEPS)->text(), "1.50");
    EXPECT_FLOAT_EQ(m.StartEPS, 1.5f);

    // A second point, a second sign and letters are refused as typed; the
    // clipboard keys do nothing in a field.
    o.type(idRevenueGrowth, QStringLiteral("1.2.3x-"));
    EXPECT_EQ(o.box(idRevenueGrowth)->text(), "1.23-");
    QApplication::clipboard()->setText(QStringLiteral("99"));
    QTest::keyClick(o.box(idRevenueGrowth), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(o.box(idRevenueGrowth)->text(), "1.23-");

    // A text that is no number is refused, the stored value shows again,
    // and once told the user is back in the field.
    o.box(idTaxRate)->setFocus();
    QApplication::processEvents();
    EXPECT_FLOAT_EQ(m.RevenueGrowth, 8.0f);
    EXPECT_EQ(o.box(idRevenueGrowth)->text(), "8.0");
    EXPECT_EQ(QApplication::focusWidget(), o.box(idRevenueGrowth));
    o.type(idTaxRate, QStringLiteral("-"));
    o.box(idNumShares)->setFocus();
    QApplication::processEvents();
    EXPECT_FLOAT_EQ(m.WorkJPrefProc->sngTaxRate, 35.5f);
    EXPECT_EQ(o.box(idTaxRate)->text(), "35.5");
    EXPECT_EQ(o.messages, QStringList({"\"1.23-\" is not a number.", "\"-\" is not a number."}));

    // Leaving a field untouched keeps the stored value at full precision.
    m.StartRevenue = 1234.5678f;
    o.calc->Refresh();
    o.box(idStartRevenue)->setFocus();
    o.box(idPTIRev)->setFocus();
    QApplication::processEvents();
    EXPECT_FLOAT_EQ(m.StartRevenue, 1234.5678f);
}

TEST(PrefProcWidget, EnterCalculatesAndMoves)
{
    Open o;
    o.type(idTaxRate, QStringLiteral("40"));
    QTest::keyClick(o.box(idTaxRate), Qt::Key_Return);
    EXPECT_FLOAT_EQ(o.calc->model().WorkJPrefProc->sngTaxRate, 40.0f);
    EXPECT_EQ(QApplication::focusWidget(), o.box(idPrefDivPaid));
    EXPECT_NE(o.calc->model().ResultEPS, 0);
    EXPECT_FALSE(o.box(idResultEPS)->text().isEmpty());
    EXPECT_TRUE(o.calc->cmdOK()->isEnabled());

    // Leaving a field with the mouse stores it without recalculating.
    const double before = o.calc->model().ResultEPS;
    o.type(idTaxRate, QStringLiteral("20"));
    o.box(idStartRevenue)->setFocus();
    QApplication::processEvents();
    EXPECT_FLOAT_EQ(o.calc->model().WorkJPrefProc->sngTaxRate, 20.0f);
    EXPECT_EQ(o.calc->model().ResultEPS, before);
}

// A figure refused on the way to a command (Enter in its field, a click on
// Calculate or OK) stops there: nothing is calculated or committed from
// it, the user is told, and the focus is back in the field with the kept
// value selected.
TEST(PrefProcWidget, CommandsWaitForARefusedFigure)
{
    Open o;
    QTest::keyClick(o.box(idTaxRate), Qt::Key_Return); // a first result, so OK is offered
    ASSERT_TRUE(o.calc->cmdOK()->isEnabled());
    const double result = o.calc->model().ResultEPS;
    const QString kept = o.box(idRevenueGrowth)->text();
    const std::function<void()> roads[] = {
        [&] { QTest::keyClick(o.box(idRevenueGrowth), Qt::Key_Return); },
        [&] { QTest::mouseClick(o.calc->cmdCalculate(), Qt::LeftButton); },
        [&] { QTest::mouseClick(o.calc->cmdOK(), Qt::LeftButton); },
    };
    int road = 0;
    for (const auto &take : roads) {
        SCOPED_TRACE(road++);
        o.messages.clear();
        o.type(idRevenueGrowth, QStringLiteral("5000000"));
        take();
        QApplication::processEvents();
        EXPECT_EQ(o.messages.size(), 1);
        EXPECT_TRUE(o.requests.isEmpty()) << "the window was closed over the refused figure";
        EXPECT_EQ(o.calc->model().ResultEPS, result);
        EXPECT_EQ(QApplication::focusWidget(), o.box(idRevenueGrowth));
        EXPECT_EQ(o.box(idRevenueGrowth)->text(), kept);
        EXPECT_EQ(o.box(idRevenueGrowth)->selectedText(), kept);
    }
    // Told, the command goes on.
    QTest::mouseClick(o.calc->cmdOK(), Qt::LeftButton);
    EXPECT_EQ(o.requests, QVector<int>{0});
}

TEST(PrefProcWidget, KeysMoveBetweenFields)
{
    Open o;
    struct Case
    {
        int from;
        Qt::Key key;
        int to;
    };
    const Case cases[] = {
        {idStartRevenue, Qt::Key_Up, idStartRevenue}, {idStartRevenue, Qt::Key_Down, idRevenueGrowth},
        {idTaxRate, Qt::Key_Left, idPTIRev},          {idNumShares, Qt::Key_Home, idTaxRate},
        {idStartEPS, Qt::Key_Home, idStartRevenue},   {idPTIRev, Qt::Key_End, idResultEPS},
        {idResultEPS, Qt::Key_Right, idResultEPS},
    };
    for (const Case &k : cases) {
        o.box(k.from)->setFocus();
        QApplication::processEvents();
        QTest::keyClick(o.box(k.from), k.key);
        EXPECT_EQ(QApplication::focusWidget(), o.box(k.to)) << k.from << " " << k.key;
    }
    // F1 and Esc act on release, from any field.
    QSignalSpy help(o.calc, &ZRDPrefProcedure::MoreHelp);
    QTest::keyClick(o.box(idResultEPS), Qt::Key_F1);
    ASSERT_EQ(help.count(), 1);
    EXPECT_EQ(help.first().at(0).toInt(), 7999);
    QTest::keyClick(o.box(idTaxRate), Qt::Key_Escape);
    EXPECT_EQ(o.requests, QVector<int>({-1}));
}

TEST(PrefProcWidget, TheYearlyPanelFollowsTheFocus)
{
    Open o;
    o.box(idTaxRate)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(o.calc->lblValue(1)->text().trimmed(), "0.0");
    EXPECT_EQ(o.calc->lblValue(0)->palette().color(QPalette::Window), QColor(Qt::yellow));
    EXPECT_EQ(o.calc->lblValue(0)->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(o.calc->lblValue(7)->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_TRUE(o.calc->lblYear(9)->isVisible());
    EXPECT_EQ(o.calc->lblYear(0)->text(), "Fiscal Year 2023");

    // A click on a year among the latest five strikes it out of the average.
    QTest::mouseClick(o.calc->lblValue(2), Qt::LeftButton);
    EXPECT_TRUE(o.calc->lblValue(2)->font().strikeOut());
    EXPECT_EQ(o.calc->lblValue(2)->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(o.box(idTaxRate)->text(), "35.7");
    QTest::mouseClick(o.calc->lblValue(7), Qt::LeftButton);
    EXPECT_FALSE(o.calc->lblValue(7)->font().strikeOut());

    o.box(idPrefDivPaid)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(o.calc->lblYearlyValues()->text(), "");
    EXPECT_FALSE(o.calc->lblValue(0)->isEnabled());
    o.box(idResultEPS)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(o.calc->lblYearlyValues()->text(), "") << "the results leave the panel as it was";

    // The sibling edition shows five years.
    o.calc->setProgramPlatform(1);
    o.box(idStartEPS)->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(o.calc->lblValue(4)->isVisible());
    EXPECT_FALSE(o.calc->lblValue(5)->isVisible());
    EXPECT_TRUE(o.calc->model().CurrencySymbol.isEmpty());
}

TEST(PrefProcWidget, OKCommitsBeforeItAsksToClose)
{
    Open o;
    EXPECT_FALSE(o.calc->cmdOK()->isEnabled());
    EXPECT_TRUE(o.calc->cmdApply()->isHidden());
    o.calc->Calculate();
    ASSERT_TRUE(o.calc->cmdOK()->isEnabled());
    float growthWhenAsked = -1;
    QObject::connect(o.calc, &ZRDPrefProcedure::UnloadRequest,
                     [&](int) { growthWhenAsked = o.calc->model().HeldCompany->sngEPSProjGrRate; });
    o.calc->cmdOK()->click();
    EXPECT_EQ(o.requests, QVector<int>({0}));
    EXPECT_NEAR(growthWhenAsked, o.calc->model().ResultEPSGrowth / 100, 1e-6);
    const ZRDCompanyPtr back = o.calc->objCompanyData();
    ASSERT_TRUE(back);
    EXPECT_NE(back, o.held) << "the host takes the calculator's copy";
    EXPECT_NEAR(back->sngEPSProjGrRate, o.calc->model().ResultEPSGrowth / 100, 1e-6);
    o.calc->cmdCancel()->click();
    EXPECT_EQ(o.requests, QVector<int>({0, -1}));
}

// No letter throws typed figures away: Cancel is left to Escape and the
// mouse, as in every data-entry window, and the letter it once had types
// into the field.
TEST(PrefProcWidget, NoAccessKeyCancels)
{
    Open o;
    EXPECT_TRUE(QKeySequence::mnemonic(o.calc->cmdCancel()->text()).isEmpty())
        << o.calc->cmdCancel()->text().toStdString();
    o.type(idTaxRate, QStringLiteral("12"));
    QTest::keyClick(o.box(idTaxRate), Qt::Key_L, Qt::AltModifier);
    EXPECT_TRUE(o.requests.isEmpty()) << "Alt+L asked to close the calculator";
}

// The calculator never writes into the company the host handed over: the
// defaults a load fills in (a tax rate, a unit), a calculation, Apply and
// Cancel leave it as it was, so that nothing changes unmarked.
TEST(PrefProcWidget, TheHostsCompanyIsLeftAsItWas)
{
    Open o;
    ASSERT_EQ(o.held->vntJPrefProc->sngTaxRate, 0) << "a judgement without a tax rate";
    EXPECT_FLOAT_EQ(o.calc->model().WorkJPrefProc->sngTaxRate, 35.5f);
    o.calc->Calculate();
    o.calc->cmdApply()->click();
    o.calc->cmdCancel()->click();
    EXPECT_EQ(o.requests, QVector<int>({1, -1}));
    EXPECT_FLOAT_EQ(o.held->sngTaxRate, 35.0f);
    EXPECT_EQ(o.held->vntJPrefProc->sngTaxRate, 0);
    EXPECT_EQ(o.held->sngEPSProjGrRate, 0);
    EXPECT_NEAR(o.held->vntJGraph->sngEPSProjY1, std::log(2.0), 1e-6);
    EXPECT_EQ(o.held->vntJGraph->sngEPSProjY2, 0);

    // An unknown unit is corrected in the copy only.
    auto odd = company();
    odd->vntOption->intUnit = 4;
    o.calc->setObjCompanyData(odd);
    EXPECT_EQ(o.calc->model().unit(), 6);
    EXPECT_EQ(odd->vntOption->intUnit, 4);
}

TEST(PrefProcWidget, ResetsAndStartValueChoices)
{
    Open o;
    PrefProcModel &m = o.calc->model();
    m.NumShares = 5;
    o.calc->resetButton(idNumShares)->click();
    EXPECT_FLOAT_EQ(m.NumShares, 100.0f);
    EXPECT_EQ(QApplication::focusWidget(), o.box(idNumShares));

    // Start EPS with a four-quarter EPS: a choice; choosing the quarters.
    m.QuarterlyStartEPS = 2.2f;
    m.StartEPS = 1;
    o.pick = 6121;
    o.calc->resetButton(idStartEPS)->click();
    EXPECT_EQ(o.seen, QStringList({"Latest fiscal year's EPS = $2.00", "EPS of the last 4 quarters = $2.20",
                                   "&What's this?"}));
    EXPECT_FLOAT_EQ(m.StartEPS, 2.2f);
    EXPECT_EQ(o.box(idStartEPS)->text(), "2.20");
    // Without one: the yearly EPS at once, no menu.
    m.QuarterlyStartEPS = 0;
    o.seen.clear();
    o.calc->resetButton(idStartEPS)->click();
    EXPECT_TRUE(o.seen.isEmpty());
    EXPECT_FLOAT_EQ(m.StartEPS, 2.0f);
}

TEST(PrefProcWidget, TheEditMenuOfAField)
{
    Open o;
    o.calc->Calculate();
    // A result: locked, no reset.
    o.box(idResultEPS)->setFocus();
    o.box(idResultEPS)->selectAll();
    o.pick = -1;
    QApplication::clipboard()->setText(QStringLiteral("12.5"));
    o.calc->ShowEditPopupMenu(idResultEPS);
    EXPECT_EQ(o.seen, QStringList({"&Undo (off)", "Cu&t (off)", "&Copy", "&Paste (off)", "&Delete (off)",
                                   "Select &All", "&What's this?"}));

    // An input: paste a number, not letters; the reset to the default.
    o.box(idNumShares)->setFocus();
    o.box(idNumShares)->selectAll();
    o.calc->ShowEditPopupMenu(idNumShares);
    EXPECT_TRUE(o.seen.contains("&Paste"));
    EXPECT_TRUE(o.seen.contains("&Reset to default"));
    QApplication::clipboard()->setText(QStringLiteral("twelve"));
    o.calc->ShowEditPopupMenu(idNumShares);
    EXPECT_TRUE(o.seen.contains("&Paste (off)"));
    QApplication::clipboard()->setText(QStringLiteral("12.5"));
    o.box(idNumShares)->selectAll();
    o.pick = idPaste;
    o.calc->ShowEditPopupMenu(idNumShares);
    EXPECT_EQ(o.box(idNumShares)->text(), "12.5");

    o.calc->model().DefaultNumShares = 1234.5f;
    o.pick = idResetToDefault;
    o.calc->ShowEditPopupMenu(idNumShares);
    EXPECT_EQ(o.box(idNumShares)->text(), "1234.500");

    // The start EPS with a four-quarter alternative offers the choice.
    o.calc->model().QuarterlyStartEPS = 2.2f;
    o.pick = -1;
    o.calc->ShowEditPopupMenu(idStartEPS);
    EXPECT_FALSE(o.seen.contains("&Reset to default"));
    EXPECT_TRUE(o.seen.contains("EPS of the last 4 quarters = $2.20"));
}

TEST(PrefProcWidget, ALabelsActionCountsInTheNextCalculation)
{
    Open o;
    PrefProcModel &m = o.calc->model();
    m.HeldCompany->sngTaxRate = 35;
    o.pick = 6001;
    o.calc->ShowLabelPopupMenu(idTaxRate);
    EXPECT_EQ(o.box(idTaxRate)->text(), "35.0");
    EXPECT_FLOAT_EQ(m.WorkJPrefProc->sngTaxRate, 35.0f);
    o.calc->ShowLabelPopupMenu(idRevenueGrowth);
    EXPECT_EQ(o.box(idRevenueGrowth)->text(), "8.0") << "the growth in percent, as the field shows it";
    // The result labels offer only the tip, which the link closes with help.
    o.pick = idWhatsThis;
    o.calc->ShowLabelPopupMenu(idResultEPS);
    EXPECT_EQ(o.seen, QStringList({"&What's this?"}));
    ASSERT_TRUE(o.calc->toolTipVisible());
    EXPECT_TRUE(o.calc->toolTipText().startsWith("The EPS projected five years ahead"));
    QSignalSpy help(o.calc, &ZRDPrefProcedure::MoreHelp);
    QTest::mouseClick(o.calc->moreHelpLink(), Qt::LeftButton);
    ASSERT_EQ(help.count(), 1);
    EXPECT_EQ(help.first().at(0).toInt(), 7012);
    EXPECT_FALSE(o.calc->toolTipVisible());
}

TEST(PrefProcWidget, CaptionsFollowTheUnitAndCurrency)
{
    Open o;
    EXPECT_EQ(o.calc->fieldLabel(idStartRevenue)->text(), "Start Sales (Millions - $)");
    EXPECT_EQ(o.calc->fieldLabel(idStartEPS)->text(), "Start EPS ($)");
    EXPECT_EQ(o.calc->fieldLabel(idNumShares)->text(), "Number of Shares (Millions)");
    o.calc->setProgramPlatform(1);
    EXPECT_EQ(o.calc->fieldLabel(idStartRevenue)->text(), "Start Revenue (Millions)");
    EXPECT_EQ(o.calc->fieldLabel(idStartEPS)->text(), "Start EPS");
    // Every caption fits its control.
    for (QLabel *label : o.calc->findChildren<QLabel *>()) {
        if (label->isVisible() && !label->text().isEmpty() && label != o.calc->moreHelpLink()) {
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
                << label->text().toStdString();
        }
    }
    EXPECT_EQ(o.calc->WriteProperties().value("ProgramPlatform").toInt(), 0);
    EXPECT_EQ(o.calc->WriteProperties().size(), 10);
}

// Figures far too large for their boxes (a twenty-digit price history, a
// single's largest value) leave the calculator at its designed size: a
// figure that does not fit is set smaller or cut in its own box, and the
// fields show every figure whole, never cut short by their most
// characters.
TEST(PrefProcWidget, HugeFiguresKeepTheCalculatorItsSize)
{
    Open o;
    const QSize designed = o.calc->size();
    ZRDCompanyPtr huge = company();
    for (int i = 0; i < 10; ++i) {
        huge->vntYSales[i] = i % 2 == 0 ? 3e38 : 12345678901234567890.0;
        huge->vntYEPS[i] = i % 2 == 0 ? -3e38 : 12345678901234567890.0;
        huge->vntYShareOust[i] = 3e38;
    }
    huge->sngCSO = 3e38f;
    huge->vntJGraph->sngRevProjY1 = float(std::log(1.2345678901234567e19 / 100));
    o.calc->setObjCompanyData(huge);
    for (int id : {idStartRevenue, idRevenueGrowth, idTaxRate, idNumShares, idStartEPS}) {
        o.box(id)->setFocus(); // each series in the panel
        QApplication::processEvents();
        EXPECT_EQ(o.calc->size(), designed) << id;
        for (int row = 0; row < 10; ++row) {
            QLabel *value = o.calc->lblValue(row);
            if (value->isVisible()) {
                EXPECT_LE(value->fontMetrics().horizontalAdvance(value->text()), value->width())
                    << id << " row " << row << ": " << value->text().toStdString();
            }
        }
    }
    EXPECT_EQ(o.box(idNumShares)->text(), o.calc->model().fieldText(idNumShares)) << "never cut short";
    EXPECT_GT(o.box(idNumShares)->text().size(), 30);
    EXPECT_EQ(o.box(idNumShares)->cursorPosition(), 0) << "the figure's start shows";
}

// Each field shows its figure in its format as the single the calculator
// holds: no digits of the round trip through the graph's logarithm or of
// a product in the company's unit.
TEST(PrefProcWidget, EachFieldShowsItsFigureInItsFormat)
{
    Open o;
    ZRDCompanyPtr c = company();
    c->vntJGraph->sngRevProjY1 = float(std::log(2440.0 / 100));
    c->vntJGraph->sngEPSProjY1 = float(std::log(2.35));
    c->sngEPSProjGrRate = 0.1f; // the line is the study's: its start as stored
    c->vntOption->intUnit = 3; // thousands
    c->sngCSO = 45.3f;
    o.calc->setObjCompanyData(c);
    EXPECT_EQ(o.box(idStartRevenue)->text(), "2440000.000");
    EXPECT_EQ(o.box(idStartEPS)->text(), "2.35");
    EXPECT_EQ(o.box(idNumShares)->text(), "45300.000");
    c->vntOption->intUnit = 6;
    o.calc->setObjCompanyData(c);
    EXPECT_EQ(o.box(idStartRevenue)->text(), "2440.000");
    EXPECT_EQ(o.box(idNumShares)->text(), "45.300");
}

// A figure beyond what its field can hold is refused with a message that
// says so; the stored value stays.
TEST(PrefProcWidget, AFigureBeyondItsFieldIsRefused)
{
    Open o;
    o.type(idNumShares, QStringLiteral("9999999999"));
    o.box(idStartEPS)->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(o.messages.size(), 1);
    EXPECT_EQ(o.messages[0], "\"9999999999\" is too large for a share count. Type a share count of at most "
                             "1,000,000,000 (either sign).");
    EXPECT_EQ(o.box(idNumShares)->text(), "100.000");
    EXPECT_FLOAT_EQ(o.calc->model().NumShares, 100.0f);
}

TEST(PrefProcWidget, Screenshot)
{
    const QString folder = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "set TESSEL_SCREENSHOT_DIR to save the picture";
    Open o;
    o.box(idTaxRate)->setFocus();
    QTest::mouseClick(o.calc->lblValue(1), Qt::LeftButton);
    QTest::mouseClick(o.calc->lblValue(3), Qt::LeftButton);
    o.calc->Calculate();
    QTest::qWait(50);
    EXPECT_TRUE(o.host.grab().save(QDir(folder).filePath(QStringLiteral("prefproc.png"))));
}
