// A window the user asks for while the program starts is never left under
// the main window or the windows the start opens after it. The start asks
// of the update script before its main window is there, so the log's
// window that OK opens had no window of the program to stand over, and the
// main window and the welcome came up over it: asked for then, it stays in
// front of each start window (the welcome, the tip of the day), with the
// keyboard, beside it and off its buttons. A log shown for no window while
// the welcome is up (the desktop's failure to open it, told a moment after
// it was asked for) stands over the welcome, lets the tip come up in front
// as any window the program opens, and is in front of the main window
// once the start is over.

#include "NextModal.h"
#include "OnlyTesselReadsText.h"
#include "StartupTestSupport.h"
#include "TestFiles.h"

#include "ModalOwner.h"
#include "TextFileWindow.h"
#include "frmMarlow.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QVBoxLayout>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Whether the window stands over front (what the window manager keeps it
// above) and, asked for, has the keyboard.
::testing::AssertionResult inFrontOf(QWidget *window, QWidget *front, bool keyboard = true)
{
    if (!window || !window->isVisible())
        return ::testing::AssertionFailure() << "the log's window is not shown";
    const bool ok = QTest::qWaitFor(
        [&] { return standsOver(window) == front && (!keyboard || QApplication::activeWindow() == window); }, 5000);
    if (ok)
        return ::testing::AssertionSuccess();
    const auto name = [](const QWidget *w) { return w ? w->windowTitle().toStdString() : std::string("nothing"); };
    return ::testing::AssertionFailure() << "the log's window stands over " << name(standsOver(window))
                                         << ", not " << name(front) << "; the active window is "
                                         << name(QApplication::activeWindow());
}

} // namespace

TEST(StartWindows, AWindowAskedForAtTheStartIsNotLeftUnderTheWindowsTheStartOpensAfter)
{
    struct Road
    {
        const char *name;
        bool askedBeforeTheMainWindow; // else while the welcome is up, for no window
    };
    const Road roads[] = {
        {"OK on the update script's question, before the main window", true},
        {"a log shown for no window while the welcome is up", false},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        StartupSandbox box;
        {
            auto first = box.context(QString());
            ASSERT_EQ(first->Main(), mdlMarlow::StartResult::Running);
        }
        const QString log = box.dataFolder() + QStringLiteral("/UPDATE.LOG");
        if (road.askedBeforeTheMainWindow) {
            ASSERT_TRUE(writeTestFile(box.dataFolder() + QStringLiteral("/UPDATE.TXT"),
                                      "SQL - UPDATE|UPDATE NoSuchTable SET a = 1\r\n"));
            box.startScript->reviewLog = true;
        } else {
            ASSERT_TRUE(writeTestFile(log, "\r\nUpdate of Tessel\r\n"));
        }
        const OnlyTesselReadsText desktop;
        auto ctx = box.context(QString());
        TextFileWindow *shown = nullptr;
        // The start's own windows: each asks the user, modal over the main
        // window, with OK and Cancel, and is answered once the log's
        // window is seen where it belongs.
        const auto startWindow = [&](const QString &title, bool showLog) {
            QDialog window(ctx->mainWindow());
            window.setWindowTitle(title);
            window.resize(400, 200);
            auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &window);
            (new QVBoxLayout(&window))->addWidget(buttons, 0, Qt::AlignBottom);
            onNextModal([&](QWidget *modal) {
                EXPECT_EQ(modal, &window);
                if (showLog)
                    mdlKDFMisc::ShowTextFile(log, nullptr);
                shown = shownTextWindow(log);
                if (road.askedBeforeTheMainWindow || showLog) {
                    EXPECT_TRUE(inFrontOf(shown, &window)) << title.toStdString();
                    if (shown) {
                        EXPECT_FALSE(shown->frameGeometry().intersects(commandButtonsBox(window)))
                            << title.toStdString() << ": the log lies over its buttons";
                    }
                } else {
                    // A later window comes up in front of it.
                    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, 5000))
                        << title.toStdString();
                    EXPECT_NE(standsOver(shown), &window) << title.toStdString();
                }
                window.reject();
            });
            window.exec();
        };
        ctx->introductionWindow = [&](Localizer &, qint32) {
            startWindow(QStringLiteral("Welcome"), !road.askedBeforeTheMainWindow);
            return true;
        };
        ctx->tipWindow = [&](zrdLoader &, Localizer &, ZRDRegistry &) { startWindow(QStringLiteral("Tip"), false); };
        {
            auto settings = box.settings();
            settings->setShowIntroduction(true);
            settings->setShowTipOfTheDay(true);
        }
        ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
        if (road.askedBeforeTheMainWindow) {
            EXPECT_EQ(box.startScript->messages.size(), 1);
        }
        // Once the start is done, in front of the main window; the user
        // gives either window the keyboard.
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shownTextWindow(log), shown);
        EXPECT_TRUE(inFrontOf(shown, ctx->mainWindow(), false));
        EXPECT_FALSE(desktop.programStarted());
        shown->close();
        EXPECT_TRUE(ctx->Form_QueryUnload());
    }
}
