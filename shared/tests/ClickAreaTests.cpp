// Hit-test areas: inclusive edges, corners in either order, shared corner
// points and the border strips that only widen the outer size.

#include "ClickArea.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(ClickArea, HitsInsideTheInnerRectangleEdgesIncluded)
{
    ClickArea area;
    area.Save(100, 200, 50, 20, QStringLiteral("12.5"), true, 33, 10, 5);
    struct Case { float x, y; bool inside; };
    const Case cases[] = {
        {150, 220, true}, {100, 200, true}, {125, 210, true},
        {150.5f, 210, false}, {99.9f, 210, false}, {120, 220.1f, false},
        {std::nanf(""), 210, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(area.blnOnObject(c.x, c.y), c.inside) << c.x << "," << c.y;

    EXPECT_EQ(area.enumObject(), 33);
    EXPECT_TRUE(area.ReadOnly());
    EXPECT_EQ(area.vntValue().toString(), QStringLiteral("12.5"));
    // Borders widen the outer size only.
    EXPECT_FLOAT_EQ(area.sngInnerWidth(), 50);
    EXPECT_FLOAT_EQ(area.sngOuterWidth(), 70);
    EXPECT_FLOAT_EQ(area.sngOuterHeight(), 30);
    EXPECT_FLOAT_EQ(area.sngVerticalBorderWidth(), 10);
    EXPECT_FLOAT_EQ(area.sngHorizontalBorderHeight(), 5);
}

TEST(ClickArea, CornersInEitherOrder)
{
    // Saved with a negative height, as a text height comes under an upward
    // y axis: the area still covers the rectangle between its corners.
    ClickArea plot;
    plot.Save(0.5f, 2.0f, 1.5f, -0.3f, QVariant(), false, 7, 0, 0);
    EXPECT_FLOAT_EQ(plot.sngInnerHeight(), -0.3f);
    EXPECT_TRUE(plot.blnOnObject(1.0f, 1.8f));
    EXPECT_TRUE(plot.blnOnObject(2.0f, 1.7f));
    EXPECT_FALSE(plot.blnOnObject(1.0f, 2.1f));
    EXPECT_FALSE(plot.blnOnObject(1.0f, 1.6f));

    ClickArea leftward;
    leftward.Save(100, 0, -40, 10, QVariant(), false, 0, 0, 0);
    EXPECT_FLOAT_EQ(leftward.sngInnerWidth(), -40);
    EXPECT_TRUE(leftward.blnOnObject(70, 5));
    EXPECT_FALSE(leftward.blnOnObject(101, 5));

    // Width and height 0: only the point itself; a new area only (0, 0).
    ClickArea dot;
    dot.Save(5, 5, 0, 0, QVariant(), false, 0, 0, 0);
    EXPECT_TRUE(dot.blnOnObject(5, 5));
    EXPECT_FALSE(dot.blnOnObject(5, 5.001f));
    ClickArea fresh;
    EXPECT_TRUE(fresh.blnOnObject(0, 0));
    EXPECT_FALSE(fresh.blnOnObject(0, 1));
}

TEST(ClickArea, SharedPointsMoveWithSaveAndValuesAreCopies)
{
    auto corner = std::make_shared<Point>();
    ClickArea area;
    area.setObjUpperLeft(corner);
    area.Save(10, 20, 5, 5, 42, false, 0, 0, 0);
    EXPECT_FLOAT_EQ(corner->X, 10);
    EXPECT_FLOAT_EQ(corner->Y, 20);

    QVariant value = area.vntValue();
    value = 7;
    EXPECT_EQ(area.vntValue().toInt(), 42);

    // A corner sum beyond the float range leaves that coordinate; the rest
    // of the call still takes effect.
    const float huge = std::numeric_limits<float>::max();
    area.Save(huge, 1, huge, 1, 1, true, 3, 0, 0);
    EXPECT_FLOAT_EQ(area.objLowerRight()->X, 15);
    EXPECT_FLOAT_EQ(area.objLowerRight()->Y, 2);
    EXPECT_TRUE(area.ReadOnly());
    EXPECT_EQ(area.enumObject(), 3);
}
