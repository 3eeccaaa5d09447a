// The progress window of long runs: a stop request is seen by the run that
// reads it, and a window shown again for the next run starts without one.

#include "clsProgressMeter.h"
#include "GuiTestApp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>

#include <gtest/gtest.h>

namespace {

QProgressDialog *shownProgressDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QProgressDialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

TEST(clsProgressMeter, StopRequestLastsOneRun)
{
    guiTestApp();
    clsProgressMeter meter;
    meter.Show(QStringLiteral("Tessel"), QStringLiteral("Downloading"), true, 0, nullptr, true);
    meter.SetValue(40);
    meter.Refresh();
    EXPECT_FALSE(meter.Cancelled());

    QProgressDialog *dialog = shownProgressDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->cancel(); // the user's Cancel
    EXPECT_TRUE(meter.Cancelled());

    meter.Show(QStringLiteral("Tessel"), QStringLiteral("Updating"), true, 0, nullptr, true);
    EXPECT_FALSE(meter.Cancelled()) << "the next run starts without the old stop request";
    EXPECT_TRUE(meter.isShown());
    EXPECT_EQ(meter.message(), QStringLiteral("Updating"));
    meter.Hide();
    meter.Refresh(); // nothing to paint, nothing happens
    EXPECT_FALSE(meter.isShown());
}

// Without "shown at once" a run that ends quickly never flashes a window;
// one that lasts brings it up after the short delay.
TEST(clsProgressMeter, HeldBackWindowAppearsOnlyForWorkThatLasts)
{
    guiTestApp();
    auto waitPastDelay = []() {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < clsProgressMeter::showDelayMs + 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };

    clsProgressMeter quick;
    quick.Show(QStringLiteral("Tessel"), QStringLiteral("Checking"), false, 0, nullptr, false, false);
    EXPECT_FALSE(quick.isShown());
    quick.Hide();
    waitPastDelay();
    EXPECT_FALSE(quick.isShown()) << "hidden before the delay: never shown";

    clsProgressMeter slow;
    slow.Show(QStringLiteral("Tessel"), QStringLiteral("Checking"), false, 0, nullptr, false, false);
    EXPECT_FALSE(slow.isShown());
    waitPastDelay();
    EXPECT_TRUE(slow.isShown());
    slow.Hide();
}

// A long run gives a message for every item (each line of a price file it
// uses): the message line is laid out as the window is painted, a few
// times a second, with the latest message, never for every item. The pace
// clock is the test's own.
TEST(clsProgressMeter, TheMessageLineFollowsAFewTimesASecondNotEveryItem)
{
    guiTestApp();
    qint64 now = 1000;
    clsProgressMeter::setClock([&now] { return now; });
    struct SteadyAgain
    {
        ~SteadyAgain() { clsProgressMeter::setClock({}); }
    } steadyAgain;
    {
        clsProgressMeter meter;
        meter.Show(QStringLiteral("Tessel"), QStringLiteral("Reading file"), true, 0, nullptr, true);
        for (int i = 0; i < 10000; ++i)
            meter.SetMessage(QStringLiteral("Updating company %1").arg(i));
        EXPECT_EQ(meter.message(), QStringLiteral("Reading file")) << "laid out for an item before its paint was due";

        // Once a paint is due, the latest message comes with it.
        now += clsProgressMeter::paintIntervalMs;
        meter.SetMessage(QStringLiteral("Updating company 10000"));
        EXPECT_EQ(meter.message(), QStringLiteral("Updating company 10000"));
        now += 1;
        meter.SetMessage(QStringLiteral("Updating company 10001"));
        EXPECT_EQ(meter.message(), QStringLiteral("Updating company 10000"));
        now += clsProgressMeter::paintIntervalMs;
        meter.SetValue(60);
        EXPECT_EQ(meter.message(), QStringLiteral("Updating company 10001")) << "a step of the bar paints it too";

        // Refresh shows the latest at once, and a new run its own message.
        meter.SetMessage(QStringLiteral("Generating report..."));
        EXPECT_EQ(meter.message(), QStringLiteral("Updating company 10001"));
        meter.Refresh();
        EXPECT_EQ(meter.message(), QStringLiteral("Generating report..."));
        meter.SetMessage(QStringLiteral("Left behind"));
        meter.Show(QStringLiteral("Tessel"), QStringLiteral("Next run"), true, 0, nullptr, true);
        now += clsProgressMeter::paintIntervalMs;
        meter.SetValue(10);
        EXPECT_EQ(meter.message(), QStringLiteral("Next run"));
        meter.Hide();
    }
}
