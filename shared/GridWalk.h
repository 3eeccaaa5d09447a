#pragma once

// Where the focus goes when a key moves it along the columns of figures in
// the data-entry grids. Three walks are in use and they differ on purpose:
//   MoveInColumnKey and NavigateGridKey: classic key codes (ClassicKeys.h),
//   row 0 at the top, Enter apart from the arrows.
//   NavigateYearRows: Qt keys, row 0 (the last fiscal year) at the bottom,
//   Enter as Down.
//   NavigateQuarterRows: Qt keys, row 0 at the top, a step of rows at a time
//   (two for half-yearly figures), Enter as Down.

#include <QVector>

class QWidget;

namespace GridWalk {

// Where a key moves the focus, or nothing.
struct Target
{
    enum Where { None, SameColumn, NextColumn, PreviousColumn, Home, End, TabOut };
    Where where = None;
    int row = 0; // in the target column (see each walk for -1)
};

// Enter, Shift+Enter, Up and Down along a grid column. Up becomes Enter with
// shift 1, Down Enter with shift 0 (key and shift are written back). Then
// Enter with shift 0 goes to row + 1 below the upper bound, with shift 1 to
// row - 1 above the lower bound. Returns the row to focus, or -1 for none
// (first or last row, another shift state, another key).
int MoveInColumnKey(int row, int &shift, int &key, int lowerBound, int upperBound);
// The same over a column of fields, focusing the target when it can take
// the focus. Returns true when the focus moved.
bool MoveInColumnKey(int row, int &shift, int &key, const QVector<QWidget *> &column);

// Where Ctrl with an arrow, Home or End goes in the grids. Right: same row
// of the next column; Left: of the previous one; Down: row + 1, from the
// last row (upperBound) row 0 of the next column; Up: row - 1, from row 0
// the last row of the previous column (row -1: that column's last row);
// Home, End: the home and end fields. Never TabOut.
Target NavigateGridKey(int key, int row, int upperBound);
// The same over widgets. A target that does not exist or cannot take the
// focus (hidden, disabled) leaves the focus where it is. Returns true when
// the focus moved.
bool NavigateGridKey(int key, const QVector<QWidget *> &column, int row, const QVector<QWidget *> &next,
                     const QVector<QWidget *> &previous, QWidget *home, QWidget *end);

// The yearly grids (row 0 at the bottom, lastRow at the top). Keys: Qt key
// codes Right, Left, Down, Up, Home, End, Return/Enter (as Down; with Shift
// as Up). Down from row 0 goes to the next column's top row (lastRow), or
// out of the grid (TabOut) when tabAfterLast; Up from the top row to row 0
// of the previous column.
Target NavigateYearRows(int qtKey, bool shift, int row, int lastRow, bool tabAfterLast);
// The quarterly grid (row 0 at the top), moving step rows at a time. Down
// past lastRow goes to row 0 of the next column, or TabOut when
// tabAfterLast; Up above row 0 to row lastRow of the previous column.
Target NavigateQuarterRows(int qtKey, bool shift, int row, int lastRow, int step, bool tabAfterLast);

} // namespace GridWalk
