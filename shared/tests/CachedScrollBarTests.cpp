#include "GuiTestApp.h"

#include "CachedScrollBar.h"
#include "ScrollSteps.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

QImage pictureOf(QWidget &bar)
{
    return bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// A tall bar painted again unchanged shows its kept picture; a new value,
// size or state makes it anew, and it looks as the plain bar does.
TEST(CachedScrollBar, KeepsItsPictureUntilItsStateChanges)
{
    guiTestApp();
    CachedScrollBar cached(Qt::Vertical);
    QScrollBar plain(Qt::Vertical);
    for (QScrollBar *bar : {static_cast<QScrollBar *>(&cached), &plain}) {
        bar->resize(17, 600);
        bar->setRange(0, 1000);
        bar->setPageStep(100);
        bar->setValue(300);
    }
    const QImage first = pictureOf(cached);
    EXPECT_EQ(cached.pictureCount(), 1);
    EXPECT_TRUE(first == pictureOf(plain));
    pictureOf(cached);
    EXPECT_EQ(cached.pictureCount(), 1);

    cached.setValue(400);
    plain.setValue(400);
    const QImage moved = pictureOf(cached);
    EXPECT_EQ(cached.pictureCount(), 2);
    EXPECT_FALSE(moved == first);
    EXPECT_TRUE(moved == pictureOf(plain));

    cached.resize(17, 300);
    plain.resize(17, 300);
    EXPECT_TRUE(pictureOf(cached) == pictureOf(plain));
    EXPECT_EQ(cached.pictureCount(), 3);
    cached.setEnabled(false);
    plain.setEnabled(false);
    EXPECT_TRUE(pictureOf(cached) == pictureOf(plain));
    EXPECT_EQ(cached.pictureCount(), 4);
}

// A notch of the wheel over the bar moves it one line step, as a notch over
// its view does, whatever the desktop's lines per notch; a turn away from
// the user moves it back.
TEST(CachedScrollBar, ANotchOfTheWheelIsOneLineStep)
{
    guiTestApp();
    CachedScrollBar bar(Qt::Vertical);
    bar.resize(17, 600);
    bar.setRange(0, 1000);
    bar.setSingleStep(40);
    bar.setPageStep(500);
    auto notch = [&bar](int angle) {
        QWheelEvent event(QPointF(8, 300), bar.mapToGlobal(QPointF(8, 300)), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&bar, &event);
        return event.isAccepted();
    };
    ASSERT_GT(QApplication::wheelScrollLines(), 1);
    EXPECT_TRUE(notch(-120));
    EXPECT_EQ(bar.value(), 40);
    notch(-120);
    EXPECT_EQ(bar.value(), 80);
    notch(120);
    EXPECT_EQ(bar.value(), 40);
    bar.setValue(990);
    notch(-120);
    EXPECT_EQ(bar.value(), 1000) << "no further than the end";
}

// A page step is held to what the view shows, and the line step shrinks
// with it; steps that fit stay as the view set them.
TEST(ScrollSteps, StepsNeverPassWhatTheViewShows)
{
    guiTestApp();
    const struct {
        int line, page, shown;
        int wantLine, wantPage;
    } cases[] = {
        {9806, 19612, 13000, 6500, 13000}, // half and all of a range longer than the view
        {40, 600, 13000, 40, 600},         // steps that fit
        {900, 600, 13000, 600, 600},       // a line never more than a page
        {100, 200, 50, 25, 50},
        {0, 0, 0, 1, 1},
        {-5, 10, 100, 1, 10},
    };
    for (const auto &c : cases) {
        const ScrollSteps::Steps s = ScrollSteps::fitted(c.line, c.page, c.shown);
        EXPECT_EQ(s.line, c.wantLine) << c.line << " " << c.page << " " << c.shown;
        EXPECT_EQ(s.page, c.wantPage) << c.line << " " << c.page << " " << c.shown;
    }
    QScrollBar bar(Qt::Vertical);
    ScrollSteps::apply(bar, 9806, 19612, 13000);
    EXPECT_EQ(bar.singleStep(), 6500);
    EXPECT_EQ(bar.pageStep(), 13000);
}
