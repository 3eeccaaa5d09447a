// The progress window on a real desktop, framed by a window manager: its
// title bar is wide enough for the whole title beside the bar's icon and
// buttons, whatever the message line holds, so the user reads what runs
// ("Updating Price List", never "Updat…ce List").

#include "GuiTestApp.h"
#include "PlacementChecks.h"

#include "clsProgressMeter.h"

#include <QDir>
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
