// The data-entry windows with the keyboard alone on a real X server with a
// window manager, with keys pressed as a keyboard presses them: Tab and
// Shift+Tab walk every stop of every page and come round, the screen shows
// at every stop where the focus is, and an Alt+letter that no control uses
// types nothing.

#include "DataEntryKeyboardWalks.h"

#include "DesktopChecks.h"
#include "DesktopInput.h"

namespace {

dataEntryKeys::Keyboard desktopKeys()
{
    return {[](bool back) { DesktopInput::key(Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier); },
            [] { DesktopInput::settle(); },
            [](QWidget *, Qt::Key key) { DesktopInput::key(key); },
            [](QWidget *w, QPoint at) { DesktopInput::click(w->mapToGlobal(at)); },
            [](QWidget *w, QPoint at) {
                DesktopInput::click(w->mapToGlobal(at));
                DesktopInput::click(w->mapToGlobal(at));
            },
            [](QWidget *, Qt::Key key) { DesktopInput::key(key, Qt::AltModifier); }};
}

} // namespace

class DataEntryKeyboardOnDesktop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        guiTestApp();
        ASSERT_TRUE(onRealDesktop()) << "not run on the X server of run-on-desktop.sh";
        ASSERT_TRUE(DesktopInput::available());
    }
};

TEST_F(DataEntryKeyboardOnDesktop, FullDataEntry)
{
    dataEntryKeys::walkFullDataEntry(desktopKeys());
}

TEST_F(DataEntryKeyboardOnDesktop, AnalysisDataEntry)
{
    dataEntryKeys::walkAnalysisDataEntry(desktopKeys());
}

TEST_F(DataEntryKeyboardOnDesktop, CheckListDataEntry)
{
    dataEntryKeys::walkCheckListDataEntry(desktopKeys());
}

TEST_F(DataEntryKeyboardOnDesktop, GuideDataEntry)
{
    dataEntryKeys::walkGuideDataEntry(desktopKeys());
}

TEST_F(DataEntryKeyboardOnDesktop, ReviewDataEntry)
{
    dataEntryKeys::walkReviewDataEntry(desktopKeys());
}

TEST_F(DataEntryKeyboardOnDesktop, UnusedAccessKeyInEveryWindow)
{
    dataEntryKeys::walkUnusedAccessKeys(desktopKeys());
}

// OK clicked at a user's pace (the button held a moment) on a price too
// large for the guide's window: the refusal gives the focus back to the box
// while the button is still held, and the release on OK still keeps the
// window open and says why.
TEST_F(DataEntryKeyboardOnDesktop, GuideOkHeldOverARefusedPriceKeepsTheWindowOpen)
{
    dataEntryKeys::Fixture f;
    f.openStudy();
    QStringList messages;
    bool openAfterOk = false, focusBack = false;
    whenWindowShows<frmDEFYN>(
        [&](frmDEFYN &window) {
            ZRDFYNDE *control = window.control();
            control->messageBox = [&](QMessageBox::Icon, const QString &, const QString &text,
                                      QMessageBox::StandardButtons, QMessageBox::StandardButton) {
                messages << text;
                return QMessageBox::Ok;
            };
            QLineEdit *box = control->priceBox(0);
            ASSERT_TRUE(box && box->isEnabled());
            DesktopInput::click(box->mapToGlobal(box->rect().center()));
            box->selectAll();
            DesktopInput::type(QStringLiteral("5000000000"));
            QPushButton *ok = control->okButton();
            const QPoint at = ok->mapToGlobal(ok->rect().center());
            DesktopInput::fake(DesktopInput::Motion, 0, at.x(), at.y());
            DesktopInput::settle(20);
            DesktopInput::fake(DesktopInput::ButtonPress, 1);
            DesktopInput::settle(150);
            DesktopInput::fake(DesktopInput::ButtonRelease, 1);
            DesktopInput::settle(150);
            openAfterOk = window.isVisible();
            focusBack = QApplication::focusWidget() == box;
            if (!openAfterOk || !focusBack)
                return;
            // The price typed again, and OK: the window closes with it.
            DesktopInput::type(QStringLiteral("42"));
            DesktopInput::click(at);
        },
        2000);
    f.window->listBar()->clickItem(3, 1);
    EXPECT_TRUE(openAfterOk) << "OK closed the window over the refused price";
    EXPECT_TRUE(focusBack);
    EXPECT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(f.ctx->objCurrentCompany->vntMPrice[0], 42);
}
