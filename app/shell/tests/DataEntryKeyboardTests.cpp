// The data-entry windows with the keyboard alone, opened as a user opens
// them from the main window: Tab walks every stop of each page as the page
// reads and comes round, Shift+Tab walks back, and each stop shows that it
// has the focus. The arrows of an up-down take no Tab stop: Up and Down on
// its box step it. An Alt+letter that no control uses types nothing. OK on
// an entry the guide's window refuses keeps the window open and says why.

#include "DataEntryKeyboardWalks.h"

#include "../../documents/tests/DataEntryWindowSupport.h"

#include <QTest>

namespace {

void pressOffscreen(bool back)
{
    if (QWidget *focus = QApplication::focusWidget())
        QTest::keyClick(focus, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
}

const dataEntryKeys::Keyboard offscreen{pressOffscreen, [] { QApplication::processEvents(); },
                                         [](QWidget *w, Qt::Key key) { QTest::keyClick(w, key); },
                                         [](QWidget *w, QPoint at) { QTest::mouseClick(w, Qt::LeftButton, {}, at); },
                                         [](QWidget *w, QPoint at) { QTest::mouseDClick(w, Qt::LeftButton, {}, at); },
                                         [](QWidget *w, Qt::Key key) { QTest::keyClick(w, key, Qt::AltModifier); }};

} // namespace

TEST(DataEntryKeyboard, FullDataEntryTabComesRoundEveryFieldOfEveryPage)
{
    dataEntryKeys::walkFullDataEntry(offscreen);
}

TEST(DataEntryKeyboard, AnalysisTabReadsEachPageAndTheYearBoxSteps)
{
    dataEntryKeys::walkAnalysisDataEntry(offscreen);
}

TEST(DataEntryKeyboard, CheckListTabReadsEachPageAndItsCalendar)
{
    dataEntryKeys::walkCheckListDataEntry(offscreen);
}

TEST(DataEntryKeyboard, GuideAndReviewWindowsStepTheirLatestQuarterFromTheKeyboard)
{
    dataEntryKeys::walkGuideDataEntry(offscreen);
    dataEntryKeys::walkReviewDataEntry(offscreen);
}

TEST(DataEntryKeyboard, AnAccessKeyNoControlUsesTypesNothingInAnyWindow)
{
    dataEntryKeys::walkUnusedAccessKeys(offscreen);
}

// OK on a box whose entry the guide's window refuses (a figure too large
// for a price, a text that is no number): the box keeps its red mark, the
// window stays open and says why once, the focus is back in the box, and
// what is typed next there is what OK then hands back.
TEST(DataEntryKeyboard, GuideOkOnARefusedBoxKeepsTheWindowOpenAndSaysWhy)
{
    const struct
    {
        const char *typed;
        const char *said; // in the message
    } cases[] = {{"5000000000", "5000000000"}, {"12/", "12/"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        dataEntryKeys::Fixture f;
        f.openStudy();
        QStringList messages;
        bool openAfterOk = false, focusBack = false, marked = false;
        whenWindowShows<frmDEFYN>([&](frmDEFYN &window) {
            ZRDFYNDE *control = window.control();
            control->messageBox = [&](QMessageBox::Icon, const QString &, const QString &text,
                                      QMessageBox::StandardButtons, QMessageBox::StandardButton) {
                messages << text;
                return QMessageBox::Ok;
            };
            QLineEdit *box = control->priceBox(0); // December of last year
            ASSERT_TRUE(box && box->isEnabled());
            box->setFocus(Qt::OtherFocusReason);
            box->selectAll();
            typeText(box, QString::fromLatin1(c.typed));
            QTest::mouseClick(control->okButton(), Qt::LeftButton);
            (void)QTest::qWaitFor([&] { return !messages.isEmpty() || !window.isVisible(); }, 1000);
            QTest::qWait(20);
            openAfterOk = window.isVisible();
            focusBack = QApplication::focusWidget() == box;
            marked = control->entryRefused(box);
            if (!openAfterOk)
                return;
            typeText(box, QStringLiteral("42"));
            QTest::mouseClick(control->okButton(), Qt::LeftButton);
        });
        f.window->listBar()->clickItem(3, 1);
        EXPECT_TRUE(openAfterOk) << "OK closed the window over the refused entry";
        EXPECT_TRUE(marked);
        EXPECT_TRUE(focusBack);
        ASSERT_EQ(messages.size(), 1) << qPrintable(messages.join(u'|'));
        EXPECT_TRUE(messages[0].contains(QLatin1String(c.said))) << qPrintable(messages[0]);
        EXPECT_TRUE(f.ctx->blnCompanyDirty);
        EXPECT_DOUBLE_EQ(f.ctx->objCurrentCompany->vntMPrice[0], 42);
    }
}
