// The log of a failed update script, asked for at the start (OK on "Click
// OK to review this file") where the desktop lists only this program for
// text files, as the user meets it on a real desktop: the log's own window
// comes up in front of the main window and of the program's welcome and
// tip of the day as they open, with the keyboard, beside each and off its
// buttons, and stays in front of the main window once they are closed. It
// came up before the main window and was covered by it and by the
// welcome, found only by the desktop's window switcher.

#include "../OnlyTesselReadsText.h"
#include "../StartupTestSupport.h"

#include "PlacementChecks.h"
#include "StackingChecks.h"
#include "TestFiles.h"

#include "ModalOwner.h"
#include "TextFileWindow.h"
#include "frmMarlow.h"

#include <QDialog>
#include <QDir>
#include <QScreen>

#include <gtest/gtest.h>


namespace {

QString screenshotName(const QString &what)
{
    const QSize size = QGuiApplication::primaryScreen()->size();
    return QStringLiteral("start-windows-%1x%2-%3.png").arg(size.width()).arg(size.height()).arg(what);
}

} // namespace

TEST(StartWindowsOnTheDesktop, TheLogAskedForAtTheStartComesUpInFront)
{
    guiTestApp();
    ASSERT_TRUE(onRealDesktop());
    StartupSandbox box;
    {
        auto first = box.context(QString());
        ASSERT_EQ(first->Main(), mdlMarlow::StartResult::Running);
    }
    const QString log = box.dataFolder() + QStringLiteral("/UPDATE.LOG");
    ASSERT_TRUE(writeTestFile(box.dataFolder() + QStringLiteral("/UPDATE.TXT"),
                              "SQL - UPDATE|UPDATE NoSuchTable SET a = 1\r\n"));
    box.startScript->reviewLog = true;
    box.settings()->setShowIntroduction(true);
    box.settings()->setShowTipOfTheDay(true);
    const OnlyTesselReadsText desktop;
    auto ctx = box.context(QString());
    // The program's own start-up windows.
    ctx->introductionWindow = nullptr;
    ctx->tipWindow = nullptr;
    QStringList seen;
    TextFileWindow *shown = nullptr;
    answerFramedModals(2, [&](QWidget &modal) {
        const QString kind = QString::fromLatin1(modal.metaObject()->className());
        seen << kind;
        shown = shownTextWindow(log);
        EXPECT_TRUE(opensAboveModal(shown, &modal)) << kind.toStdString();
        // Beside the window that asks, off its buttons (which answer it),
        // once the window manager has moved it there.
        const auto besideIt = [&] {
            return inSightAbove(shown, {&modal, ctx->mainWindow()})
                   && !desktopFrameGeometry(shown).intersects(commandButtonsBox(modal));
        };
        waitOnDesktop(besideIt);
        EXPECT_TRUE(inSightAbove(shown, {&modal, ctx->mainWindow()})) << kind.toStdString();
        if (shown) {
            EXPECT_FALSE(desktopFrameGeometry(shown).intersects(commandButtonsBox(modal)))
                << kind.toStdString() << ": the log lies over its buttons";
        }
        saveDesktopScreenshot(screenshotName(kind));
    });
    ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("frmIntroduction"), QStringLiteral("frmTip")}));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shownTextWindow(log), shown);
    EXPECT_TRUE(staysInFront(shown, ctx->mainWindow()));
    EXPECT_TRUE(inSightAbove(shown, {ctx->mainWindow()}));
    saveDesktopScreenshot(screenshotName(QStringLiteral("after")));
    EXPECT_FALSE(desktop.programStarted());
    shown->close();
    EXPECT_TRUE(ctx->Form_QueryUnload());
}
