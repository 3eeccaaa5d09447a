// Where a window goes beside another program's windows: clear of the top
// one first, then of the next, on the area, as near as it can be to where
// it would stand.

#include "ClearPlace.h"

#include <gtest/gtest.h>

namespace {

std::string describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

} // namespace

TEST(ClearPlace, StandsClearOfTheTopWindowsFirst)
{
    const QRect small(0, 0, 1280, 800);
    const QRect large(0, 0, 1920, 1080);
    const struct Case
    {
        const char *what;
        QSize outer;
        QRect area;
        QList<QRect> windows; // top first
        QList<qint64> covered; // -1: any
    } cases[] = {
        {"no window: where it would stand", QSize(400, 150), small, {}, {}},
        {"a question over a main window that fills the screen", QSize(400, 150), small,
         {QRect(340, 200, 600, 400), small}, {0, 400 * 150}},
        {"a progress window over the price window over the main window", QSize(500, 140), small,
         {QRect(548, 314, 251, 117), QRect(395, 189, 559, 407), small}, {0, 0, 500 * 140}},
        {"the same on a large screen", QSize(500, 140), large,
         {QRect(868, 454, 251, 117), QRect(715, 329, 559, 407), QRect(0, 0, 1920, 1050)}, {0, 0, -1}},
        {"clear of the top window, over the one under it where it must be", QSize(300, 200), QRect(0, 0, 800, 600),
         {QRect(250, 200, 300, 200), QRect(0, 0, 800, 330)}, {0, -1}},
        {"windows that fill the area: where it would stand", QSize(300, 200), QRect(0, 0, 800, 600),
         {QRect(0, 0, 800, 600)}, {300 * 200}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QPoint near = c.area.center();
        const QRect box = placeClearOf(c.outer, c.area, c.windows, near);
        EXPECT_EQ(box.size(), c.outer);
        EXPECT_TRUE(c.area.contains(box)) << describe(box);
        const QList<qint64> covered = coverOf(box, c.windows);
        ASSERT_EQ(covered.size(), c.covered.size());
        for (qsizetype i = 0; i < covered.size(); ++i)
            if (c.covered[i] >= 0) {
                EXPECT_EQ(covered[i], c.covered[i]) << "window " << i << ", at " << describe(box);
            }
        if (c.windows.isEmpty() || covered.front() > 0) {
            EXPECT_LE((box.center() - near).manhattanLength(), 2) << describe(box);
        }
    }
    // Larger than the area: cut to it. Off the area: moved onto it.
    EXPECT_EQ(placeClearOf(QSize(900, 700), QRect(0, 0, 800, 600), {}, QPoint(400, 300)), QRect(0, 0, 800, 600));
    EXPECT_EQ(placeClearOf(QSize(200, 100), QRect(0, 0, 800, 600), {}, QPoint(-500, 900)), QRect(0, 500, 200, 100));
}
