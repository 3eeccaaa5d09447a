// The update window and the prompt, driven as the user drives them; with
// TESSEL_SCREENSHOT_DIR set the test also saves pictures of both.

#include "ProgramUpdate.h"
#include "ProgramUpdateTestSupport.h"
#include "frmUpdateProgress.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Exercises the progress text and width helpers, the case-insensitive collector, the update window
// and the prompt, using real widgets and simulated input. The window tests feed in statuses and
// counts, then read back what is shown. The prompt tests pass a question in through a collector
// under "prompt" and look for the answer under "result" in the same collector. Tests that build
// widgets call guiTestApp() first.
void pressEscape(QWidget *widget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent() runs the handler before it returns, so callers can assert straight away and the
    // event can live on the stack.
    QApplication::sendEvent(widget, &press);
}

// Runs a local event loop rather than sleeping, so timers and repaints go on during the pause.
void wait(int msec)
{
    QEventLoop loop;
    QTimer::singleShot(msec, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST(UpdateProgressTest, TextAndBarFollowTheCount)
{
    struct Case {
        qint64 count;
        qint64 total;
        QString text;
        int width; // of an outline 300 wide
    };
    // Zero percent is expected without a digit: 4 of 1000 is 0.4%, shown as "(%)", yet the bar
    // gets 4 * 300 / 1000 = 1.2, cut to 1. Past the total the percentage keeps rising while the
    // width stops at 300. A total of 0 gives empty text and no bar.
    const Case cases[] = {
        {0, 1000, QStringLiteral("0 of 1000  (%)"), 0},
        {4, 1000, QStringLiteral("4 of 1000  (%)"), 1},
        {500, 1000, QStringLiteral("500 of 1000  (50%)"), 150},
        {1000, 1000, QStringLiteral("1000 of 1000  (100%)"), 300},
        {1500, 1000, QStringLiteral("1500 of 1000  (150%)"), 300}, // more than announced
        {10, 0, QString(), 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(UpdateProgressText(c.count, c.total), c.text) << c.count;
        EXPECT_EQ(UpdateProgressWidth(c.count, c.total, 300), c.width) << c.count;
    }
}

TEST(UpdateProgressTest, CollectorKeysIgnoreCase)
{
    clsCollector collector;
    EXPECT_TRUE(collector.Add(QStringLiteral("question"), QStringLiteral("Prompt")));
    // Add() takes the value first and the key second. It refuses a key already present in any case
    // and keeps the old value, whereas setItem() below overwrites.
    EXPECT_FALSE(collector.Add(QStringLiteral("again"), QStringLiteral("PROMPT")));
    EXPECT_EQ(collector.item(QStringLiteral("prompt")).toString(), QStringLiteral("question"));
    EXPECT_FALSE(collector.item(QStringLiteral("result")).isValid());
    EXPECT_TRUE(collector.keyIsMissing(QStringLiteral("Result")));
    collector.setItem(QStringLiteral("RESULT"), true);
    collector.setItem(QStringLiteral("result"), false);
    EXPECT_EQ(collector.Count(), 2);
    EXPECT_FALSE(collector.item(QStringLiteral("Result")).toBool());
    collector.Remove(QStringLiteral("ReSuLt"));
    EXPECT_EQ(collector.Count(), 1);
}

TEST(UpdateWindowTest, BarStatusNotesAndCancel)
{
    guiTestApp();
    FrmUpdate window;
    window.show();
    QList<bool> cancels;
    QObject::connect(&window, &FrmUpdate::ClickedCancel, [&cancels](bool cancelled) { cancels << cancelled; });

    // Counts before the total is known change nothing on screen.
    window.setItemNum(50);
    EXPECT_FALSE(window.progressShown());
    EXPECT_EQ(window.progressText(), QString());
    // The 50 set earlier was kept, so the bar starts at 50 of 200, a quarter of the outline.
    window.initProgress(200);
    EXPECT_TRUE(window.progressShown());
    EXPECT_EQ(window.progressText(), QStringLiteral("50 of 200  (25%)"));
    EXPECT_EQ(window.donePartWidth(), window.outlineWidth() / 4);
    window.terminateProgress();
    EXPECT_FALSE(window.progressShown());

    window.UpdateStatusProcess(QStringLiteral("Checking for update..."), false);
    window.UpdateStatusProcess(QStringLiteral("Tessel Version Current..."), true);
    EXPECT_EQ(window.statusText(), QStringLiteral("Tessel Version Current..."));
    // The notes hold only the message passed with true, while the status line shows the latest
    // one.
    EXPECT_EQ(window.notesText(), QStringLiteral("Tessel Version Current..."));

    // A disabled Cancel (while a patch is applied) does nothing; Escape is
    // the keyboard's Cancel.
    window.setCancelEnabled(false);
    pressEscape(&window);
    EXPECT_TRUE(cancels.isEmpty());
    window.setCancelEnabled(true);
    pressEscape(&window);
    // One entry only: the press made while Cancel was disabled is not delivered later.
    EXPECT_EQ(cancels, QList<bool>{true});
    bool cancel = false;
    // The earlier Escape is remembered and reaches the caller through the second argument, even
    // after terminateProgress().
    window.incrementProgress(60, cancel);
    EXPECT_TRUE(cancel);
}

TEST(UpdateWindowTest, PromptStoresTheAnswer)
{
    guiTestApp();
    for (const bool ok : {true, false}) {
        clsCollector collector;
        collector.Add(QStringLiteral("Is the program closed?"), QStringLiteral("prompt"));
        frmPrompt prompt(collector);
        EXPECT_EQ(prompt.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("Is the program closed?"));
        // exec() blocks until the prompt closes, so the click must be queued beforehand; the zero
        // timer fires once the dialog's own loop runs.
        QTimer::singleShot(0, &prompt, [&prompt, ok] { (ok ? prompt.okButton() : prompt.cancelButton())->click(); });
        prompt.exec();
        EXPECT_EQ(collector.item(QStringLiteral("result")).toBool(), ok);
    }
    // Closed without a choice: no answer.
    clsCollector collector;
    frmPrompt prompt(collector);
    QTimer::singleShot(0, &prompt, [&prompt] { pressEscape(&prompt); });
    prompt.exec();
    // Tests for the key itself, since toBool() would also read false for an absent entry.
    EXPECT_TRUE(collector.keyIsMissing(QStringLiteral("result")));
}

TEST(UpdateWindowTest, Screenshots)
{
    const QString folder = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    // GTEST_SKIP() returns from the test, so no window is created without a folder.
    if (folder.isEmpty())
        GTEST_SKIP() << "set TESSEL_SCREENSHOT_DIR to save the pictures";
    guiTestApp();
    FrmUpdate window;
    window.show();
    window.UpdateStatusProcess(QStringLiteral("Beginning Update Process..."), true);
    window.UpdateStatusProcess(QStringLiteral("Update Available..."), false);
    window.UpdateStatusProcess(QStringLiteral("Downloading Patchfile...tessel-0.1.1.zip"), false);
    window.initProgress(2400000);
    window.setItemNum(1500000);
    wait(450); // let the arrow grow
    // save() picks the format from the suffix and returns false if the folder doesn't exist, which
    // fails the test.
    EXPECT_TRUE(window.grab().save(QDir(folder).filePath(QStringLiteral("update-window.png"))));

    clsCollector collector;
    collector.Add(QStringLiteral("The update process could NOT continue because the application, TARN Tessel Plus, is "
                                 "still running.  Please close the application then click on \"Ok\" to continue.  "
                                 "Otherwise please click on \"Cancel\"."),
                  QStringLiteral("prompt"));
    frmPrompt prompt(collector);
    // show() returns at once, where exec() would wait for an answer nobody gives.
    prompt.show();
    EXPECT_TRUE(prompt.grab().save(QDir(folder).filePath(QStringLiteral("update-prompt.png"))));
}

} // namespace
