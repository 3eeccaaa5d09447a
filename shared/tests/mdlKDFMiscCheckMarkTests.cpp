// The tick of a ticked box on a recording surface.

#include "GuiTestApp.h"
#include "RecordingSurface.h"
#include "mdlKDFMiscCheckMark.h"

#include <gtest/gtest.h>

// Draws a tick in a 900 by 300 box once per placement and checks the recorded strokes: a short one
// down to the right, then a longer one up.
TEST(DrawCheckMark, TwoStrokesInTheChosenThird)
{
    guiTestApp();
    struct Case { int placement; double x0; };
    // The thirds of the box start at 0, 300 and 600, and the tick starts 5 further in: placement 2
    // gives 305, 1 gives 605, and 0 or the unlisted 7 gives 5.
    const Case cases[] = {{2, 305}, {1, 605}, {0, 5}, {7, 5}};
    for (const Case &c : cases) {
        RecordingSurface page(QSizeF(2000, 2000), 1440);
        page.setForeColor(0x123456);
        page.setDrawWidth(2);
        mdlKDFMisc::DrawCheckMark(0, 0, 900, 300, page, c.placement, 0x0000FF, 3);
        const QVector<DrawItem> lines = page.itemsOf(DrawItem::Kind::Line);
        ASSERT_EQ(lines.size(), 2) << c.placement;
        EXPECT_NEAR(lines[0].user1.x(), c.x0, 1e-3);
        EXPECT_NEAR(lines[0].user1.y(), 200, 1e-3);
        EXPECT_NEAR(lines[0].user2.x(), c.x0 + 100, 1e-3);
        EXPECT_NEAR(lines[0].user2.y(), 240, 1e-3);
        EXPECT_NEAR(lines[1].user2.x(), c.x0 + 300, 1e-3);
        EXPECT_NEAR(lines[1].user2.y(), 60, 1e-3);
        EXPECT_EQ(lines[1].color, QColor(255, 0, 0));
        EXPECT_EQ(lines[1].penWidth, 3);
        // The surface's own pen comes back; the print position ends below the box.
        EXPECT_EQ(page.ForeColor(), 0x123456);
        EXPECT_EQ(page.DrawWidth(), 2);
        EXPECT_NEAR(page.CurrentY(), 300, 1e-3);
    }
}
