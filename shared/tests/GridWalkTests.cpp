// The focus moves along the columns of the data-entry grids.

#include "GridWalk.h"
#include "GuiTestApp.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace GridWalk;

// The tests check first the row and column arithmetic, on plain numbers, then the overloads that
// take lists of widgets and set the focus. A target of -1 from MoveInColumnKey means no move
// within the column.
TEST(MoveInColumnKey, UpDownAndEnterAlongTheColumn)
{
    struct Case { int row; int shift; int key; int target; int keyAfter; int shiftAfter; };
    const Case cases[] = {
        {3, 0, 40, 4, 13, 0},  // Down
        {3, 1, 40, 4, 13, 0},  // Down whatever shift was held
        {3, 0, 38, 2, 13, 1},  // Up
        {9, 0, 40, -1, 13, 0}, // last row: the caller decides
        {0, 1, 13, -1, 13, 1}, // Shift+Enter in the first row
        {4, 2, 13, -1, 13, 2}, // Ctrl+Enter moves nothing
        {4, 0, 37, -1, 37, 0}, // another key
    };
    for (const Case &c : cases) {
        // MoveInColumnKey changes both through references, so each case works on copies. Up comes
        // back as Enter (13) with shift 1, and Down as Enter with shift 0, even where the row
        // doesn't change.
        int shift = c.shift;
        int key = c.key;
        EXPECT_EQ(MoveInColumnKey(c.row, shift, key, 0, 9), c.target) << c.row << " " << c.key;
        EXPECT_EQ(key, c.keyAfter);
        EXPECT_EQ(shift, c.shiftAfter);
    }
}

TEST(NavigateGridKey, CtrlKeysCrossTheColumns)
{
    using G = Target;
    struct Case { int key; int row; G::Where where; int targetRow; };
    // Down in row 9, the last, goes to row 0 of the next column. Up in row 0 gives -1, as the
    // length of the previous column isn't passed in; the widget overload turns that into its last
    // row.
    const Case cases[] = {
        {39, 4, G::NextColumn, 4},   {37, 4, G::PreviousColumn, 4}, {40, 4, G::SameColumn, 5},
        {40, 9, G::NextColumn, 0},   {38, 4, G::SameColumn, 3},     {38, 0, G::PreviousColumn, -1},
        {36, 4, G::Home, 0},         {35, 4, G::End, 0},            {13, 4, G::None, 0},
    };
    for (const Case &c : cases) {
        const Target t = NavigateGridKey(c.key, c.row, 9);
        EXPECT_EQ(t.where, c.where) << c.key << " " << c.row;
        EXPECT_EQ(t.row, c.targetRow) << c.key << " " << c.row;
    }
}

TEST(NavigateGridKey, FocusSkipsCellsThatCannotTakeIt)
{
    guiTestApp();
    QWidget grid;
    QVector<QWidget *> left, right;
    for (int r = 0; r < 3; ++r) {
        left.append(new QLineEdit(&grid));
        right.append(new QLineEdit(&grid));
    }
    grid.show();
    grid.activateWindow();
    // hasFocus() is true only in the active window, so the checks below have to wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));

    // From the last row of a column to row 0 of the next one, and back up
    // from row 0 to the last row of the previous one.
    EXPECT_TRUE(NavigateGridKey(40, left, 2, right, {}, nullptr, nullptr));
    EXPECT_TRUE(right[0]->hasFocus());
    EXPECT_TRUE(NavigateGridKey(38, right, 0, {}, left, nullptr, nullptr));
    EXPECT_TRUE(left[2]->hasFocus());

    // Ctrl+Right from row 2 aims at this cell. Once it is disabled the call returns false and the
    // focus stays where it was.
    right[2]->setEnabled(false);
    EXPECT_FALSE(NavigateGridKey(39, left, 2, right, {}, nullptr, nullptr));
    EXPECT_TRUE(left[2]->hasFocus());
    EXPECT_FALSE(NavigateGridKey(39, left, 2, {}, {}, nullptr, nullptr)); // no next column

    int shift = 0;
    int key = 38;
    EXPECT_TRUE(MoveInColumnKey(2, shift, key, left));
    EXPECT_TRUE(left[1]->hasFocus());
}

// Row 0 is the bottom year and row 9 the top one, so Down lowers the index: 5 goes to 4, and from
// 0 it enters the next column at 9. Enter moves like Down, and with Shift like Up.
TEST(NavigateYearRows, RowsCountUpFromTheBottom)
{
    using W = Target;
    struct Case { int key; bool shift; int row; bool tabAfterLast; W::Where where; int target; };
    const Case yearly[] = {
        {Qt::Key_Down, false, 5, false, W::SameColumn, 4},     {Qt::Key_Down, false, 0, false, W::NextColumn, 9},
        {Qt::Key_Return, false, 0, true, W::TabOut, 0},        {Qt::Key_Return, true, 5, false, W::SameColumn, 6},
        {Qt::Key_Up, false, 9, false, W::PreviousColumn, 0},   {Qt::Key_Home, false, 3, false, W::Home, 0},
    };
    for (const Case &c : yearly) {
        const Target t = NavigateYearRows(c.key, c.shift, c.row, 9, c.tabAfterLast);
        EXPECT_EQ(t.where, c.where) << c.key << " row " << c.row;
        EXPECT_EQ(t.row, c.target) << c.key << " row " << c.row;
    }
    // Half-yearly quarters move two rows at a time.
    EXPECT_EQ(NavigateQuarterRows(Qt::Key_Down, false, 2, 8, 2, false).row, 4);
    // Quarter rows count downwards: 8 + 2 passes the last row, 8, and tabAfterLast turns that into
    // TabOut.
    EXPECT_EQ(NavigateQuarterRows(Qt::Key_Down, false, 8, 8, 2, true).where, W::TabOut);
    // 1 - 2 falls above row 0, so the move leaves for the previous column.
    EXPECT_EQ(NavigateQuarterRows(Qt::Key_Up, false, 1, 8, 2, false).where, W::PreviousColumn);
}
