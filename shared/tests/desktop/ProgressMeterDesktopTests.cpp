// The progress window on a real desktop, framed by a window manager: its
// title bar is wide enough for the whole title beside the bar's icon and
// buttons, whatever the message line holds, so the user reads what runs
// ("Updating Price List", never "Updat…ce List").

#include "GuiTestApp.h"
#include "PlacementChecks.h"

#include "clsProgressMeter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

TEST(ProgressMeterOnTheDesktop, TheTitleBarHoldsTheWholeTitle)
{
    guiTestApp();
    ASSERT_TRUE(onRealDesktop()) << "not run on the X server of run-on-desktop.sh";
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Owner"));
    owner.setGeometry(100, 100, 900, 600);
    owner.show();
    ASSERT_TRUE(waitOnDesktop([&] { return desktopFramed(&owner); }));
    const QString captions[] = {QStringLiteral("Updating Price List"), QStringLiteral("Copying KDF and FYN Judgment"),
                                QStringLiteral("Saving")};
    int shot = 0;
    for (const QString &caption : captions) {
        for (const QString &message : {QString(), QStringLiteral("Reading ACME ...")}) {
            SCOPED_TRACE((caption + QStringLiteral(" / ") + message).toStdString());
            clsProgressMeter meter;
            meter.Show(caption, message, true, 0, &owner, true);
            auto *window = owner.findChild<QProgressDialog *>(QStringLiteral("clsProgressMeter"));
            ASSERT_TRUE(window);
            ASSERT_TRUE(waitOnDesktop([&] { return desktopFramed(window); }));
            const QRect frame = desktopFrameGeometry(window);
            const int titleBar = window->windowHandle()->frameMargins().top();
            // The title in a bold face at least as large as the title bar's,
            // beside four square parts as high as the bar: its icon, and its
            // buttons to iconify, maximise and close.
            QFont bold = window->font();
            bold.setBold(true);
            const int needed = QFontMetrics(bold).horizontalAdvance(caption) + 4 * titleBar;
            EXPECT_GE(frame.width(), needed) << "title bar " << titleBar;
            EXPECT_EQ(placementFault(window), QString());
            const QString folder = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
            if (!folder.isEmpty()) {
                QTest::qWait(200);
                QGuiApplication::primaryScreen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                    .save(QDir(folder).filePath(QStringLiteral("progress-%1.png").arg(++shot)));
            }
        }
    }
}

// Work that keeps the event loop waiting (a long price-file read) still
// sees the window painted on the screen: its message line and its bar as
// they stand, after Show and after each new message.
TEST(ProgressMeterOnTheDesktop, PaintsWhileTheWorkKeepsTheEventLoop)
{
    guiTestApp();
    ASSERT_TRUE(onRealDesktop()) << "not run on the X server of run-on-desktop.sh";
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Owner"));
    owner.setGeometry(100, 100, 900, 600);
    owner.show();
    ASSERT_TRUE(waitOnDesktop([&] { return desktopFramed(&owner); }));
    for (const bool bar : {false, true}) {
        SCOPED_TRACE(bar ? "a measured bar" : "a busy bar");
        clsProgressMeter meter;
        // From here on nothing returns to the event loop until the end.
        meter.Show(QStringLiteral("Loading price update file"), QStringLiteral("Reading file /home/club/prices.csv"),
                   false, 0, &owner, bar);
        meter.Refresh();
        auto *window = owner.findChild<QProgressDialog *>(QStringLiteral("clsProgressMeter"));
        ASSERT_TRUE(window);
        auto *label = window->findChild<QLabel *>();
        auto *progress = window->findChild<QProgressBar *>();
        ASSERT_TRUE(label && progress);
        // The screen shows what a fresh paint shows; a busy bar's stripes
        // move with the clock, so for it the same colours in about the same
        // amounts will do.
        const auto onScreen = [](QWidget *part, bool moving = false) {
            const QImage shown = desktopPixels(QRect(part->mapToGlobal(QPoint(0, 0)), part->size()));
            const QImage fresh = part->grab().toImage().convertToFormat(QImage::Format_RGB32);
            if (shown.size() != fresh.size())
                return false;
            if (!moving)
                return shown == fresh;
            QHash<QRgb, int> difference;
            for (int y = 0; y < fresh.height(); ++y) {
                for (int x = 0; x < fresh.width(); ++x) {
                    ++difference[shown.pixel(x, y)];
                    --difference[fresh.pixel(x, y)];
                }
            }
            int apart = 0;
            for (const int n : std::as_const(difference))
                apart += std::abs(n);
            return apart < fresh.width() * fresh.height() / 5;
        };
        EXPECT_TRUE(onScreen(label)) << "after Show";
        QElapsedTimer work;
        for (int company = 1; company <= 40; ++company) {
            meter.SetMessage(QStringLiteral("Updating Company %1").arg(company));
            if (bar)
                meter.SetValue(company * 100 / 40);
            work.start();
            while (work.elapsed() < 5) {
            }
        }
        // A moment after the last message, as the next line of the file is
        // read.
        work.start();
        while (work.elapsed() < 100) {
        }
        meter.SetMessage(QStringLiteral("Updating Company 41"));
        EXPECT_TRUE(onScreen(label)) << "the message line";
        EXPECT_TRUE(onScreen(progress, !bar)) << "the bar";
        EXPECT_EQ(label->text(), QStringLiteral("Updating Company 41"));
    }
}
