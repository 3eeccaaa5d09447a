// The road of a user who opens a file that is no company file from the
// desktop (the program started with it on its command line): the program's
// message about the file comes up while the program starts, in front of
// everything it shows, the splash picture included, and takes the user's
// answer; then the program goes on to its main window.

#include "ProgramWalk.h"

#include "OverlayPixels.h"
#include "StackingChecks.h"

#include "frmMarlow.h"
#include "mdlMarlow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QScreen>

#include <gtest/gtest.h>

using namespace programWalk;

namespace {

// The program's splash windows the user could see.
QList<QWidget *> shownSplashWindows()
{
    QList<QWidget *> shown;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->windowType() == Qt::SplashScreen && w->isVisible())
            shown << w;
    }
    return shown;
}

// What keeps the user from seeing and answering the message box: a splash
// over it, its pixels not on the screen, the keys and clicks not reaching
// it. Off a real desktop stacking is not known: a splash still shown there
// is a fault of its own.
QStringList messageBoxHidden(QWidget *box)
{
    QStringList faults;
    if (!box || !box->isVisible())
        return {QStringLiteral("no message box is shown")};
    for (QWidget *splash : shownSplashWindows()) {
        if (!onRealDesktop())
            faults << QStringLiteral("the splash is still shown with the message box");
        else if (!waitOnDesktop([&] { return desktopStacksAbove(box, splash); }))
            faults << QStringLiteral("the splash stands over the message box: ")
                          + stackingChecks::describe(splash);
    }
    if (!onRealDesktop())
        return faults;
    // The screen over the box shows the box itself.
    paintWaitingNow(box);
    const QImage screen = screenOver(box, box->rect());
    const PixelComparison seen = comparePixels(screen, ownRendering(box), QRegion(box->rect()), 8);
    if (!seen.matches(seen.compared / 50))
        faults << QStringLiteral("the screen does not show the message box: ") + QString::fromStdString(seen.describe());
    if (!desktopTakesInput(box))
        faults << QStringLiteral("the message box takes no keys or clicks");
    return faults;
}

void saveWholeScreen(const QString &name)
{
    const QString folder = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    QScreen *screen = QGuiApplication::primaryScreen();
    if (folder.isEmpty() || !screen || !onRealDesktop())
        return;
    desktopPixels(screen->geometry()).save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace

TEST(ProgramWalk, BadFileOnTheCommandLine)
{
    ProgramWalk walk(ProgramWalk::Beginner);
    const QString garbage = walk.file(QStringLiteral("garbage.sdf"));
    {
        QFile file(garbage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("This is no company file.\r\nJust some words.\r\n");
    }

    walk.setStep("start-up with a bad file");
    QStringList asked;
    walk.answerMessage = [&walk, &asked](const QString &text) {
        asked << text;
        if (!text.startsWith(QStringLiteral("Invalid file format.")))
            return QMessageBox::NoButton;
        QWidget *box = QApplication::activeModalWidget();
        saveWholeScreen(QStringLiteral("bad-file-message"));
        const QStringList faults = messageBoxHidden(box);
        EXPECT_TRUE(faults.isEmpty()) << walk.step() << ": " << faults.join(QStringLiteral("; ")).toStdString();
        return QMessageBox::Ok;
    };
    ASSERT_EQ(walk.start(garbage), mdlMarlow::StartResult::Running);
    walk.answerMessage = {};

    // The box shows the line break as a new line, and what the reader found.
    EXPECT_EQ(asked.join(QLatin1Char('|')).toStdString(),
              (QStringLiteral("Invalid file format.\n") + garbage
               + QStringLiteral("\n\nUnknown version \"This is no company file.\" on line 1."))
                  .toStdString());
    // A start with a file greets nobody: the message was all.
    EXPECT_EQ(walk.seen().join(QLatin1Char(' ')).toStdString(), "QMessageBox");
    EXPECT_FALSE(walk.ctx().objCurrentCompany);
    EXPECT_FALSE(walk.ctx().isSplashShown());
    EXPECT_TRUE(shownSplashWindows().isEmpty());

    // The main window is there for the user.
    frmMarlow &window = walk.window();
    ASSERT_TRUE(window.isVisible());
    const QStringList viewFaults = walk.viewFaults(VT::vtMainPage);
    EXPECT_TRUE(viewFaults.isEmpty()) << viewFaults.join(QStringLiteral("; ")).toStdString();
    if (onRealDesktop()) {
        EXPECT_TRUE(waitOnDesktop([&window] { return QApplication::activeWindow() == &window; }))
            << "the main window is not the active window after the message";
        EXPECT_TRUE(desktopTakesInput(&window));
        saveWholeScreen(QStringLiteral("bad-file-main-window"));
    }

    walk.setStep("File > Exit");
    walk.clearActions();
    walk.pick("mnuFileExit");
    EXPECT_TRUE(walk.ctx().programEnded());
}
