// The desktop the real-desktop tests run on: a window manager stacks and
// frames the windows, and the screen's pixels can be read back. Fails when
// the X server or the window manager is missing, so the other desktop tests
// cannot pass by finding nothing to check.

#include "DesktopChecks.h"
#include "GuiTestApp.h"

#include <QDialog>
#include <QPalette>

#include <gtest/gtest.h>

TEST(DesktopHarness, WindowManagerStacksAndScreenShowsPixels)
{
    guiTestApp();
    ASSERT_TRUE(onRealDesktop()) << "not run on the X server of run-on-desktop.sh";

    QWidget below;
    below.setGeometry(200, 200, 400, 300);
    QPalette green;
    green.setColor(QPalette::Window, Qt::green);
    below.setPalette(green);
    below.setAutoFillBackground(true);
    below.show();
    ASSERT_TRUE(waitOnDesktop([&] { return desktopStackPosition(&below) >= 0; }));

    QDialog above(&below);
    above.setGeometry(260, 260, 200, 100);
    above.show();
    ASSERT_TRUE(waitOnDesktop([&] { return desktopStacksAbove(&above, &below); }));
    // The window manager frames what it manages: the client sits inside.
    EXPECT_TRUE(waitOnDesktop([&] { return above.geometry().top() > above.frameGeometry().top(); }));

    const QPoint corner = below.mapToGlobal(QPoint(below.width() - 20, below.height() - 20));
    ASSERT_TRUE(waitOnDesktop([&] {
        const QImage shot = desktopPixels(QRect(corner, QSize(4, 4)));
        return !shot.isNull() && shot.pixelColor(1, 1) == QColor(Qt::green);
    }));
}
