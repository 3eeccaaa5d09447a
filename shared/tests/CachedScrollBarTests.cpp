#include "GuiTestApp.h"

#include "CachedScrollBar.h"

#include <QScrollBar>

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
