/*
 * Drives the checklist control through its properties, menu commands, keys, mouse and printer,
 * then checks the answers it stores and where its sheet draws them. Tests of the live control
 * mostly start from ShownCheckList; the paper layout tests draw a DrawnSheet on a RecordingSurface
 * and measure the recorded texts. Commands that would open a dialog are answered by replaced
 * callbacks, or by a function queued before the command runs. A command works on the sheet's
 * current item, so a test sets objCurrentItem before it calls RunMenuCommand.
 */
#include "CheckList.h"
#include "CheckListFixture.h"
#include "CheckListValueDialog.h"
#include "Explanation.h"
#include "NextModal.h"

#include "LayoutChecks.h"
#include "QtPrinters.h"
#include "TwipsView.h"

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// A control with the company, shown at a size, as the host leaves it after
// its first load.
struct ShownCheckList
{
    // Must stay above the control: members are built in the order they are declared, and a widget
    // needs the application to exist first.
    QApplication *app = guiTestApp();
    CheckList w;
    explicit ShownCheckList(const QSize &size = QSize(1280, 800), float factor = 1)
    {
        w.setFontFactor(factor);
        w.Clear();
        w.setShowHeader(true);
        w.setObjCompany(checkListCompany());
        w.resize(size);
        w.show();
        w.Refresh();
        // Cleared last, after the company is assigned and the sheet refreshed, so a test that
        // later finds the flag true knows its own step raised it.
        w.setBlnDirty(false);
    }
};

TEST(CheckListControl, MarkSectionAndUserModeRules)
{
    guiTestApp();
    CheckList w;
    w.setUserMode(0);
    // In beginner mode the stored mark is held between -1 and 10: 12 comes back as 10, -5 as -1,
    // and 3 is kept.
    const struct
    {
        int assigned, stored;
    } clamp[] = {{12, 10}, {-5, -1}, {3, 3}};
    for (const auto &c : clamp) {
        w.setMarkSection(c.assigned);
        EXPECT_EQ(w.MarkSection(), c.stored) << c.assigned;
    }
    // The grey section only rises.
    w.data().enumGraySection = 5;
    // Marking section 3 leaves a grey section of 5 alone, but lifts one of -1 to 3.
    w.setMarkSection(3);
    EXPECT_EQ(w.data().enumGraySection, 5);
    w.data().enumGraySection = -1;
    w.setMarkSection(3);
    EXPECT_EQ(w.data().enumGraySection, 3);

    // Beginners get rings, decimals and simple averages.
    w.setFractionPrice(true);
    // The setters are given choices that beginner mode does not grant; what counts is that the
    // getters then answer by the mode's rules.
    w.setAverageMethod(avgWeighted);
    w.setShowCircles(false);
    EXPECT_FALSE(w.FractionPrice());
    EXPECT_EQ(w.AverageMethod(), avgSimple);
    EXPECT_TRUE(w.ShowCircles());
    EXPECT_FALSE(w.data().blnShowPriceFormat);

    // Going from mode 0 to mode 1 puts both the mark and the grey section back to -1 and turns the
    // price format on.
    w.setUserMode(1);
    EXPECT_EQ(w.MarkSection(), -1);
    EXPECT_EQ(w.data().enumGraySection, -1);
    EXPECT_TRUE(w.data().blnShowPriceFormat);
    w.setMarkSection(4); // ignored in experienced mode
    EXPECT_EQ(w.MarkSection(), -1);
    w.setFractionPrice(true);
    EXPECT_TRUE(w.FractionPrice());
    // The same mode again changes nothing, the marks included.
    w.data().enumGraySection = 7;
    // The 7 was put straight into the data, so a repeated mode that ran the reset again would show
    // up here as -1.
    w.setUserMode(1);
    EXPECT_EQ(w.data().enumGraySection, 7);
}

TEST(CheckListControl, StoredProperties)
{
    guiTestApp();
    CheckList w;
    EXPECT_EQ(w.UserMode(), 1);
    EXPECT_EQ(w.MarkWidth(), 2.0f);
    EXPECT_EQ(w.DataColor(), 0xFF0000);
    EXPECT_TRUE(w.ShowHighLight());
    EXPECT_FALSE(w.ShowHeader());
    // A control at its defaults writes nothing, so an entry in the map means a value that differs
    // from its default.
    EXPECT_TRUE(w.WriteProperties().isEmpty());

    // Read in beginner mode with the mode last: the saved choices read back
    // under the beginner rules, whatever the saved mode.
    CheckList saved;
    saved.ReadProperties({{QStringLiteral("MarkWidth"), 4.0f},
                          {QStringLiteral("FractionPrice"), true},
                          {QStringLiteral("AverageMethod"), 1},
                          {QStringLiteral("ShowCircles"), false}});
    EXPECT_EQ(saved.MarkWidth(), 4.0f);
    EXPECT_FALSE(saved.FractionPrice());
    EXPECT_EQ(saved.AverageMethod(), avgSimple);
    EXPECT_TRUE(saved.ShowCircles());
    // The three choices overruled by the beginner rules leave no entry; only MarkWidth, 4 against
    // the default 2, is written.
    EXPECT_EQ(saved.WriteProperties(), (QVariantMap{{QStringLiteral("MarkWidth"), 4.0f}}));
}

TEST(CheckListControl, DirtyFlagAndCompanyRoundTrip)
{
    guiTestApp();
    CheckList empty;
    EXPECT_FALSE(empty.blnDirty()); // no company: not an error, not dirty
    EXPECT_EQ(empty.objCompany(), nullptr);

    ShownCheckList s;
    EXPECT_FALSE(s.w.blnDirty());
    // Written straight into the data, with no setter that could raise the flag, so the control has
    // to find the change itself when blnDirty() is asked.
    s.w.data().strPriceCondition = checkListText(279);
    EXPECT_TRUE(s.w.blnDirty());
    // Once true it stays true when the answer is put back.
    s.w.data().strPriceCondition.clear();
    EXPECT_TRUE(s.w.blnDirty());
    s.w.data().strPriceCondition = checkListText(279);
    // The answer still differs from the one first loaded. Clearing the flag therefore has to take
    // the present answers as the new clean state, or the next call would report the old difference
    // again.
    s.w.setBlnDirty(false);
    EXPECT_FALSE(s.w.blnDirty());
    const ZRDCompanyPtr back = s.w.objCompany();
    ASSERT_TRUE(back);
    // The answer kept as strPriceCondition in the control's data leaves as strStockPrice in the
    // company's judgement.
    EXPECT_EQ(back->vntJVNL->strStockPrice, checkListText(279));
    const auto first = back->vntJVNL;
    EXPECT_NE(s.w.objCompany()->vntJVNL, first); // a new judgement each time
}

TEST(CheckListControl, ValueDialogNumbers)
{
    // Thousands commas and up to two decimals are taken; a third decimal, a sign, letters, an
    // exponent, blank and zero are not.
    const struct
    {
        const char *text;
        double value; // 0: refused
    } numbers[] = {{"12.5", 12.5}, {"1,250.00", 1250}, {"15", 15}, {"12.505", 0}, {"-5", 0},
                   {"abc", 0},     {"0", 0},          {"0.00", 0}, {"", 0},        {"1e3", 0}};
    for (const auto &n : numbers) {
        const auto value = CheckListValueDialog::NumberValue(QString::fromLatin1(n.text));
        // An empty result is folded into the table's 0, a value that no accepted row uses.
        EXPECT_EQ(value.value_or(0), n.value) << n.text;
    }
    // A key is judged by the text it would produce. A 5 at the end of 12.50 would be a third
    // decimal and is refused, while at caret 1 it gives 152.50 and passes. A second point is
    // refused unless, as in the fourth row, the selection it replaces covers the first.
    const struct
    {
        char key;
        const char *text;
        int caret, selected;
        bool accepted;
    } keys[] = {{'5', "12.50", 5, 0, false}, {'5', "12.50", 1, 0, true}, {'.', "12.5", 4, 0, false},
                {'.', "12.5", 0, 4, true},   {'-', "", 0, 0, false},      {'a', "", 0, 0, false},
                {'7', "12", 2, 0, true}};
    for (const auto &k : keys)
        EXPECT_EQ(CheckListValueDialog::AcceptsKey(QLatin1Char(k.key), QString::fromLatin1(k.text), k.caret,
                                                   k.selected),
                  k.accepted)
            << k.key << " in " << k.text;
}

TEST(CheckListControl, ValueDialogRefusesPastedTextOnOk)
{
    guiTestApp();
    CheckListValueDialog d;
    QString shown;
    // Takes the place of the message box, which would otherwise wait for a click; the text is kept
    // so the test can see that the refusal was reported.
    d.showMessage = [&shown](const QString &m) { shown = m; };
    QString typed;
    // Queued before enumJudgment() because that call runs the dialog and returns only when it
    // closes; the timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&d] {
        d.txtValue()->setText(QStringLiteral("-3")); // pasted: no key filter ran
        d.cmdOK()->click();                          // refused, the dialog stays
        d.txtValue()->setText(QStringLiteral("1,250.00"));
        d.cmdOK()->click();
    });
    // The result is 1 after an accepted OK, and the accepted text comes back in typed.
    EXPECT_EQ(d.enumJudgment(QStringLiteral("12.00"), true, typed), 1);
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(CheckListValueDialog::NumberValue(typed).value_or(0), 1250);
    // OK is disabled while the text holds no number but 0.
    d.txtValue()->setText(QStringLiteral("0.00"));
    EXPECT_FALSE(d.cmdOK()->isEnabled());
}

TEST(CheckListControl, MenuCommandsChangeTheAnswers)
{
    ShownCheckList s;
    CheckListSheet &sheet = s.w.sheet();
    QString shownValue;
    // Answers in place of the dialog: it records the text the box would open with and returns
    // 1,250.00 at once.
    sheet.valueDialog = [&shownValue](const QString &, const QString &value, bool) -> std::optional<QString> {
        shownValue = value;
        return QStringLiteral("1,250.00");
    };
    s.w.data().sngAdjustedHighPE = 1250;
    // Set beforehand so the test can see that entering an own value for this item also clears it.
    s.w.data().blnPEGrowthContinue = true;
    sheet.objCurrentItem.enumObject = cloPart3o;
    // Command 7 asks for an own value. The stored 1250 is offered as 1,250.00, and the returned
    // text must be read past its comma: stopping there would store 1.
    s.w.RunMenuCommand(7);
    EXPECT_EQ(shownValue, QStringLiteral("1,250.00"));
    EXPECT_EQ(s.w.data().sngAdjustedHighPE, 1250.0f); // the prefill reads back whole
    EXPECT_FALSE(s.w.data().blnPEGrowthContinue);
    // Command 22 takes the answer away again, which for a number means 0.
    s.w.RunMenuCommand(22);
    EXPECT_EQ(s.w.data().sngAdjustedHighPE, 0.0f);

    // An own answer is stored in upper case.
    sheet.valueDialog = [](const QString &, const QString &, bool) -> std::optional<QString> {
        return QStringLiteral("maybe");
    };
    sheet.objCurrentItem.enumObject = cloPart4a;
    s.w.RunMenuCommand(7);
    EXPECT_EQ(s.w.data().strSalesObjMeet, QStringLiteral("MAYBE"));
    s.w.RunMenuCommand(13); // the second word of question 1
    EXPECT_EQ(s.w.data().strSalesObjMeet, checkListText(275));
    // The commands above ran on item 4a, so the answer to another question of Part 4 must still be
    // empty.
    EXPECT_TRUE(s.w.data().strEPSObjMeet.isEmpty());

    // The explanation: a change of case alone is a change.
    s.w.data().strPart2Explanation = QStringLiteral("margins grew");
    // Cleared after the old text is in place, so the capital M is the only difference left to
    // raise the flag.
    s.w.setBlnDirty(false);
    sheet.explanationDialog = [](const QString &) { return QStringLiteral("Margins grew"); };
    sheet.objCurrentItem.enumObject = cloPart2m;
    s.w.RunMenuCommand(4);
    EXPECT_EQ(s.w.data().strPart2Explanation, QStringLiteral("Margins grew"));
    EXPECT_TRUE(s.w.blnDirty());
}

TEST(CheckListControl, AWrappingOwnAnswerMovesWhatLiesBelowIt)
{
    ShownCheckList s;
    // The phrase is 66 characters with its final space, so three of them trimmed make 197, meant
    // to need more than one line.
    const QString longAnswer = QStringLiteral("ABOVE IT IN TWO OF THE FIVE YEARS AND BELOW IT IN THE OTHER THREE ")
                                   .repeated(3)
                                   .trimmed();
    s.w.sheet().valueDialog = [&longAnswer](const QString &, const QString &, bool) -> std::optional<QString> {
        return longAnswer;
    };
    // Looks the item up afresh at each call, so it gives the top from the latest drawing and not
    // from one made before a command.
    const auto areaTop = [&s](int item) { return s.w.sheet().objClickAreas.value(item)->objUpperLeft()->Y; };
    // These starting values are taken before the first command; each later check compares with a
    // position from before its own step.
    const float part4Top = s.w.data().sngPart4top, question4d = areaTop(cloPart4d);
    const double height = s.w.sheetHeightTwips();
    const int range = s.w.verticalBar()->maximum();
    // An own answer in Part 3: Part 4 moves down; one in Part 4: the sheet
    // grows, and the bar reaches its new foot.
    s.w.sheet().objCurrentItem.enumObject = cloPart3h;
    s.w.RunMenuCommand(7);
    EXPECT_GT(s.w.data().sngPart4top, part4Top);
    EXPECT_GT(areaTop(cloPart4d), question4d);
    // A new starting point after the Part 3 answer, so the next comparison measures the Part 4
    // answer alone.
    const float movedTop = areaTop(cloPart4d);
    s.w.sheet().objCurrentItem.enumObject = cloPart4c;
    s.w.RunMenuCommand(7);
    EXPECT_EQ(s.w.data().strEPSGrObjMeet, longAnswer);
    EXPECT_GT(areaTop(cloPart4d), movedTop);
    EXPECT_GT(s.w.sheetHeightTwips(), height);
    EXPECT_GT(s.w.verticalBar()->maximum(), range);
    // Growing is not enough: the foot of the last question must lie within the new sheet height,
    // or scrolling could not bring it into view.
    EXPECT_LE(s.w.sheet().objClickAreas.value(cloPart4d)->objLowerRight()->Y, s.w.sheetHeightTwips());
}

TEST(CheckListControl, ExplanationWindowCloseBoxKeepsTheEdit)
{
    ShownCheckList s;
    s.w.data().strPart2Explanation = QStringLiteral("Margins grew");
    s.w.sheet().objCurrentItem.enumObject = cloPart2m;
    // Typed over two lines, then the window closed from its frame: the edit
    // is stored, on one line, as OK would store it.
    onNextModal([](QWidget *modal) {
        // The cast proves that the modal window is the explanation before keys are sent to it.
        auto *window = qobject_cast<Explanation *>(modal);
        ASSERT_TRUE(window);
        // Keys go in where the caret stands, so the expected text also relies on the window
        // opening with the caret after the old text.
        QTest::keyClicks(window->txtValue(), QStringLiteral(" fast"));
        // Ctrl+Return breaks the line in the edit; the stored text has a single space in its
        // place, between fast and again.
        QTest::keyClick(window->txtValue(), Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClicks(window->txtValue(), QStringLiteral("again"));
        window->close();
    });
    // The command opens the window and comes back once it is closed; the function queued above
    // does the typing and closing meanwhile.
    s.w.RunMenuCommand(4);
    EXPECT_EQ(s.w.data().strPart2Explanation, QStringLiteral("Margins grew fast again"));
    // Cancel still gives the old text back.
    onNextModal([](QWidget *modal) {
        auto *window = qobject_cast<Explanation *>(modal);
        ASSERT_TRUE(window);
        QTest::keyClicks(window->txtValue(), QStringLiteral(" not kept"));
        window->cmdCancel()->click();
    });
    s.w.RunMenuCommand(4);
    EXPECT_EQ(s.w.data().strPart2Explanation, QStringLiteral("Margins grew fast again"));
}

TEST(CheckListControl, PopupMenuOfAnItem)
{
    DrawnSheet s;
    s.sheet.LoadAnswerMenuTexts();
    mdlMenu::PopupMenuGroups menu;
    s.data.blnShowPriceFormat = true;
    // This answer belongs to command 17, which is why that entry carries the star in the expected
    // list.
    s.data.strPriceCondition = checkListText(278);
    s.sheet.BuildPopupMenu(menu, cloPart4d, true);
    QMenu shown;
    mdlMenu::fillMenu(&shown, menu);
    QStringList codes;
    for (QAction *a : shown.actions()) {
        if (a->menu()) {
            // Entries of a submenu are listed in line with the others, by command number, with a
            // star for a ticked one. A separator becomes a dash, so one string list checks order,
            // grouping and ticks together.
            for (QAction *sub : a->menu()->actions())
                codes << QStringLiteral("%1%2").arg(sub->data().toInt()).arg(sub->isChecked() ? "*" : "");
        } else {
            codes << (a->isSeparator() ? QStringLiteral("-") : QString::number(a->data().toInt()));
        }
    }
    EXPECT_EQ(codes, (QStringList{"20", "-", "16", "17*", "22", "7", "-", "21", "0"}));

    // An inactive item offers only the assistant and What's This.
    s.data.enumGraySection = 5;
    // The same group list and the same QMenu are filled a second time, so entries left over from
    // the first round would also fail the shorter list below.
    s.sheet.BuildPopupMenu(menu, cloPart4d, true);
    mdlMenu::fillMenu(&shown, menu);
    codes.clear();
    for (QAction *a : shown.actions())
        codes << (a->isSeparator() ? QStringLiteral("-") : QString::number(a->data().toInt()));
    EXPECT_EQ(codes, (QStringList{"21", "0"}));
}

TEST(CheckListControl, KeysTipAndHelp)
{
    ShownCheckList s;
    QSignalSpy help(&s.w, &CheckList::MoreHelp);
    // Key 112 asks for help on the whole control, which goes out as number 1999.
    s.w.UserControl_KeyDown(112, 0);
    ASSERT_EQ(help.count(), 1);
    // takeFirst() also empties the spy, so the count of 1 near the end of the test is for the
    // second request alone.
    EXPECT_EQ(help.takeFirst().at(0).toInt(), 1999);

    QScrollBar *bar = s.w.verticalBar();
    // Key 35 goes to the foot and key 36 to the top. Keys 40 and 38 are then pressed at the ends,
    // where the bar must hold its limit.
    s.w.UserControl_KeyDown(35, 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    s.w.UserControl_KeyDown(40, 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    s.w.UserControl_KeyDown(36, 0);
    EXPECT_EQ(bar->value(), 0);
    s.w.UserControl_KeyDown(38, 0);
    EXPECT_EQ(bar->value(), 0);

    // What's This on an item, then its More Help link.
    CheckListObject &item = s.w.sheet().objCurrentItem;
    item.enumObject = cloPart4;
    // No mouse has been over the sheet, so the item and the place that the command works from are
    // set by hand.
    item.objLocation = Point{3, 1000};
    s.w.RunMenuCommand(0);
    EXPECT_TRUE(s.w.tipVisible());
    EXPECT_EQ(s.w.tipText(), checkListText(150));
    QTest::mouseClick(s.w.moreHelpLink(), Qt::LeftButton);
    EXPECT_FALSE(s.w.tipVisible());
    ASSERT_EQ(help.count(), 1);
    // An item's help number is the item's own number plus 1000. The click on the link has to close
    // the tip as well as send it.
    EXPECT_EQ(help.takeFirst().at(0).toInt(), cloPart4 + 1000);
}

TEST(CheckListControl, ClickOnTheSheetStepsAnAnswer)
{
    ShownCheckList s;
    // Part 4 is inactive when the grey section is 5, as the popup menu test shows; -1 keeps the
    // item open to the click.
    s.w.data().enumGraySection = -1;
    // The areas tested below come from a drawing, so the sheet is drawn again after the grey
    // section changes.
    s.w.Draw();
    const auto &area = s.w.sheet().objClickAreas[cloPart4d];
    ASSERT_TRUE(area);
    // The middle of the item in sheet coordinates, which scrolling does not alter.
    const float x = (area->objUpperLeft()->X + area->objLowerRight()->X) / 2;
    const float y = (area->objUpperLeft()->Y + area->objLowerRight()->Y) / 2;
    s.w.UserControl_KeyDown(35, 0); // Part 4 is at the foot of the sheet
    // Converted only after the scroll: viewPos() gives a pixel in the view, and that depends on
    // where the sheet stands at the moment.
    const QPoint at = s.w.viewPos(x, y);
    // A click outside the visible part would not reach the item, so the test stops here if
    // scrolling did not bring it into view.
    ASSERT_TRUE(s.w.sheetView()->rect().contains(at));
    QTest::mouseMove(s.w.sheetView(), at);
    QTest::mouseClick(s.w.sheetView(), Qt::LeftButton, {}, at);
    EXPECT_EQ(s.w.data().strPriceCondition, checkListText(279));
    // The click has to reach the company handed to the host, not just the control's own data.
    EXPECT_EQ(s.w.objCompany()->vntJVNL->strStockPrice, checkListText(279));
}

TEST(CheckListControl, SheetScrollsToItsFootAtAnySize)
{
    // The cases vary what changes the scroll range: window size, font factor and whether the
    // header takes part of the height.
    const struct
    {
        QSize size;
        float factor;
        bool header;
    } cases[] = {{{1024, 700}, 1, true},   {{1280, 800}, 1, true},   {{1920, 1080}, 1, true},
                 {{2560, 1440}, 1, false}, {{1280, 800}, 1.5f, true}, {{600, 300}, 1, true}};
    for (const auto &c : cases) {
        ShownCheckList s(c.size, c.factor);
        s.w.setShowHeader(c.header);
        s.w.UserControl_KeyDown(35, 0);
        QWidget *view = s.w.sheetView();
        auto *paper = static_cast<TwipsView *>(view);
        // The offset is the paper position at the top edge of the view; adding the view's height
        // gives the lowest position that shows.
        const int bottomShown = paper->scrollOffset().y() + view->height();
        EXPECT_GE(bottomShown, paper->fixedPaperSize().height()) << c.size.width() << "x" << c.size.height();
        // The last answer of Part 4 lies in what shows.
        const auto &area = s.w.sheet().objClickAreas[cloPart4d];
        ASSERT_TRUE(area);
        // Only the vertical position matters here, so the x of 1 is arbitrary.
        const QPoint foot = s.w.viewPos(1, area->objLowerRight()->Y);
        EXPECT_LE(foot.y(), view->height()) << c.size.width();
    }
}

TEST(CheckListControl, ResizingKeepsTheReadingPlace)
{
    // Each bar keeps the share of its range it stood at, whichever way the
    // control grows or shrinks; with a font factor above 1 both bars do.
    const struct
    {
        float factor;
        bool header;
        QSize sizes[3];
    } cases[] = {{1, true, {{1280, 800}, {1400, 800}, {1024, 700}}},
                 {1, false, {{1400, 900}, {1024, 700}, {1920, 1080}}},
                 {1.5f, true, {{1280, 800}, {1024, 800}, {1400, 700}}}};
    for (const auto &c : cases) {
        ShownCheckList s(c.sizes[0], c.factor);
        s.w.setShowHeader(c.header);
        QScrollBar *v = s.w.verticalBar(), *h = s.w.horizontalBar();
        // Halving a whole number can lose a half: a maximum of 301 gives 150 against 150.5. The
        // tolerance of 1 in the checks below leaves room for that and for rounding after a resize.
        v->setValue(v->maximum() / 2);
        if (c.factor > 1)
            h->setValue(h->maximum() / 2);
        // Both sizes are applied to the same control in turn, so an error left by the first resize
        // carries into the second.
        for (const QSize &size : {c.sizes[1], c.sizes[2]}) {
            s.w.resize(size);
            // Lets events still waiting after the resize run before the bars are read.
            QCoreApplication::processEvents();
            ASSERT_EQ(s.w.size(), size);
            // With a short range a tolerance of 1 would accept almost any place, so the test
            // insists on more than 100 steps.
            ASSERT_GT(v->maximum(), 100);
            EXPECT_NEAR(v->value(), v->maximum() / 2.0, 1.0) << size.width() << " of " << v->maximum();
            if (c.factor > 1) {
                EXPECT_NEAR(h->value(), h->maximum() / 2.0, 1.0) << size.width();
            }
            // The sheet sits where the bar's value puts it.
            auto *paper = static_cast<TwipsView *>(s.w.sheetView());
            const int header = c.header ? s.w.headerView()->height() : 0;
            // The sheet can move by its own scroll offset or by the position of its view, so the
            // two are taken together. With a header 40 high and the bar at 0 the result is -40:
            // the sheet starts 40 pixels down, right under the header.
            EXPECT_EQ(paper->scrollOffset().y() - s.w.sheetView()->y(), v->value() - header) << size.width();
        }
    }
}

namespace {

// Reads one page back through the pdftotext program, which must be on the path. The page is both
// first and last of the range, and the final dash sends the text to standard output. If the
// program cannot start, the result is empty and the text checks fail.
QString pdfText(const QString &file, int page)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                             QStringLiteral("-l"), QString::number(page), file,
                                             QStringLiteral("-")});
    text.waitForFinished(20000);
    return QString::fromUtf8(text.readAllStandardOutput());
}

} // namespace

TEST(CheckListControl, PrintsTwoPages)
{
    for (const QPageSize::PageSizeId paperSize : {QPageSize::Letter, QPageSize::A4}) {
        ShownCheckList s;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("checklist.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(paperSize));
        printer.setOutputFileName(file);
        ASSERT_TRUE(s.w.PrintReport(printer));
        const QString page1 = pdfText(file, 1), page2 = pdfText(file, 2);
        for (const QString &t : {QStringLiteral("Example Works"), checkListText(200), checkListText(213),
                                 checkListText(224), checkListText(331)})
            EXPECT_TRUE(page1.contains(t)) << t.toStdString();
        // These texts may stand on either page; the two checks after the loop name those that must
        // be on the second.
        for (const QString &t : {checkListText(225), checkListText(236), checkListText(288).toUpper(),
                                 checkListText(330), QStringLiteral("14.87")})
            EXPECT_TRUE(page2.contains(t) || page1.contains(t)) << t.toStdString();
        EXPECT_TRUE(page2.contains(checkListText(236))) << "Part 3 on page 2";
        EXPECT_TRUE(page2.contains(checkListText(330))) << "footer on page 2";
        // The screen is drawn again with the screen's margins.
        EXPECT_FLOAT_EQ(s.w.sheet().sngLeftX, 0.05f);
        // The areas must reach past the last item again after printing, or a click on the screen
        // would have nothing to find.
        ASSERT_TRUE(s.w.sheet().objClickAreas.size() > cloPart4d);
    }
}

TEST(CheckListControl, PrintedPagesFitLetterAndA4)
{
    guiTestApp();
    // Printable areas of a 600 dpi printer with quarter-inch margins.
    for (const QSizeF inches : {QSizeF(8.0, 10.5), QSizeF(7.77, 11.19)}) {
        DrawnSheet s;
        // The surface is measured in dots: 8.0 by 10.5 inches at 600 dpi is 4800 by 6300.
        RecordingSurface paper(QSizeF(inches.width() * 600, inches.height() * 600), 600, true);
        // The page is set up first, then the header and the sheet are drawn on the same surface,
        // in the order they stand on paper.
        s.sheet.SetupPrintPage(paper, true);
        s.sheet.DrawSheetHeader(paper, true, 0);
        s.sheet.DrawSheet(paper, true);
        ASSERT_EQ(paper.pageCount(), 2);
        const QRectF page(QPointF(0, 0), paper.deviceSize());
        // Each page is checked by itself, since texts at the same place on different pages do not
        // collide.
        for (const QVector<DrawItem> &items : splitPages(paper)) {
            // Comparing with an empty list makes a failure print the texts concerned instead of a
            // bare count.
            EXPECT_EQ(textsOffPage(items, page), QStringList()) << inches.height();
            // The registered sign stands raised against the title's last line.
            const auto raisedSign = [](const DrawItem &a, const DrawItem &b) {
                return a.text.startsWith(QChar(0x00AE)) || b.text.startsWith(QChar(0x00AE));
            };
            EXPECT_EQ(overlappingTexts(items, 1.0, raisedSign), QStringList()) << inches.height();
        }
    }
}

// On paper the subtitle under the title ends well short of the notes
// beside it (they start at x 4 on its lines): set close, the two read as
// one line.
TEST(CheckListControl, PrintedSubtitleStandsApartFromTheNotes)
{
    guiTestApp();
    for (const QSizeF inches : {QSizeF(8.0, 10.5), QSizeF(7.77, 11.19)}) {
        DrawnSheet s;
        RecordingSurface paper(QSizeF(inches.width() * 600, inches.height() * 600), 600, true);
        s.sheet.SetupPrintPage(paper, true);
        // The subtitle and the notes both belong to the header, so the sheet below it need not be
        // drawn.
        s.sheet.DrawSheetHeader(paper, true, 0);
        const DrawItem *subtitle = paper.findText(checkListText(283));
        ASSERT_NE(subtitle, nullptr) << inches.height();
        int beside = 0;
        for (int id : {323, 324, 325, 326}) {
            const DrawItem *note = paper.findText(checkListText(id));
            ASSERT_NE(note, nullptr) << id;
            // A note wholly above or below the subtitle cannot be read as part of its line, so it
            // is passed over.
            if (note->rect.bottom() <= subtitle->rect.top() || note->rect.top() >= subtitle->rect.bottom())
                continue;
            ++beside;
            // A tenth of an inch, which is 60 dots at 600 dpi.
            EXPECT_GE(note->rect.left() - subtitle->rect.right(), 0.1 * paper.dpiX())
                << inches.height() << ": " << checkListText(id).toStdString();
        }
        // Without this the test would pass with nothing compared if no note shared the subtitle's
        // lines.
        EXPECT_GT(beside, 0) << inches.height();
    }
}

TEST(CheckListControl, Screenshots)
{
    // Runs only when a folder is named, and saves pictures and PDFs to look at; it checks nothing
    // itself.
    const QString shots = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    if (shots.isEmpty())
        GTEST_SKIP() << "TESSEL_SCREENSHOT_DIR not set";
    // Own answers as long as the answer box takes, and a few of middling
    // length on the lines that share a row.
    const auto ownAnswers = [](CheckListData &d, bool longest) {
        const QString words = QStringLiteral("ABOVE IT IN TWO OF THE FIVE YEARS AND BELOW IT IN THE OTHER THREE ");
        // Five repeats make 330 characters, enough to cut 255 from. The cut ignores words: 33 ends
        // neatly after YEARS, while 3 gives ABO.
        const auto answer = [&](int length) { return words.repeated(5).left(length).trimmed(); };
        const int n = longest ? 255 : 33;
        d.strPast5YSold = answer(n);
        d.strUnusualPE = answer(longest ? 255 : 30);
        d.strPEChangeCompare = answer(longest ? 255 : 12);
        d.strSalesObjMeet = answer(longest ? 255 : 3);
        d.strEPSObjMeet = answer(longest ? 255 : 2);
        d.strEPSGrObjMeet = answer(longest ? 255 : 3);
        d.strPriceCondition = answer(longest ? 255 : 10);
        d.strPart2Explanation = longest ? answer(255).toLower()
                                        : QStringLiteral("Margins widened as the company bought back shares.");
    };
    for (const bool longest : {false, true}) {
        const QString kind = longest ? QStringLiteral("longest") : QStringLiteral("middling");
        for (const QSize size : {QSize(1024, 768), QSize(1280, 800), QSize(1920, 1080), QSize(2560, 1440)}) {
            ShownCheckList s(size);
            s.w.CircleOn(cloPart1k, 0xFF, 2);
            ownAnswers(s.w.data(), longest);
            s.w.data().vntGrowthDiscuss[1] = true;
            s.w.data().vntPEHighStrike[4] = true;
            s.w.Refresh();
            const QString name = QStringLiteral("checklist-%1-%2").arg(kind).arg(size.width());
            s.w.grab().save(QDir(shots).filePath(name + QStringLiteral("-top.png")));
            // The sheet may be taller than the window, so a second picture is taken from its foot.
            s.w.UserControl_KeyDown(35, 0);
            s.w.grab().save(QDir(shots).filePath(name + QStringLiteral("-foot.png")));
        }
        for (const QPageSize::PageSizeId paperSize : {QPageSize::Letter, QPageSize::A4}) {
            // A fresh control for each paper size, so nothing from the earlier print run carries
            // over.
            ShownCheckList s;
            ownAnswers(s.w.data(), longest);
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setPageSize(QPageSize(paperSize));
            printer.setOutputFileName(QDir(shots).filePath(
                QStringLiteral("checklist-%1-%2.pdf").arg(kind, paperSize == QPageSize::A4 ? "a4" : "letter")));
            s.w.PrintReport(printer);
        }
    }
}
