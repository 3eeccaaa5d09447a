/*
 * Works out which field takes the focus when a key is pressed in a grid of figures. The walks
 * themselves are plain arithmetic on row numbers and yield a row or a Target, leaving the caller
 * to find the widget. Two overloads go further: they run the arithmetic for a column of widgets,
 * look the row up and try to focus the result, returning false when the focus stays put.
 */
#include "GridWalk.h"

#include "ClassicKeys.h"

#include <QWidget>

namespace GridWalk {

using namespace ClassicKeys;

namespace {

// A target that is missing, hidden or disabled keeps the focus where it is.
bool focusIfPossible(QWidget *target)
{
    // isVisibleTo also catches a field whose parent is hidden, which isHidden alone would miss.
    if (!target || !target->isEnabled() || target->isHidden() || !target->isVisibleTo(target->window()))
        return false;
    // The focus policy governs Tab and clicks but not setFocus, so a field that declines focus has
    // to be turned away here.
    if (target->focusPolicy() == Qt::NoFocus)
        return false;
    target->setFocus(Qt::OtherFocusReason);
    return true;
}

// A row outside the column gives null, which focusIfPossible refuses, so columns of unequal length
// need no check by the callers.
QWidget *element(const QVector<QWidget *> &column, int row)
{
    return row >= 0 && row < column.size() ? column[row] : nullptr;
}

} // namespace

int MoveInColumnKey(int row, int &shift, int &key, int lowerBound, int upperBound)
{
    // The rewrite comes before the bounds are tested, so the caller sees Enter even when no move
    // follows: Down on the last row returns -1 with key already changed.
    if (key == KeyUp) {
        key = KeyEnter;
        shift = 1;
    } else if (key == KeyDown) {
        key = KeyEnter;
        shift = 0;
    }
    if (key != KeyEnter)
        return -1;
    if (shift == 0 && row < upperBound)
        return row + 1;
    if (shift == 1 && row > lowerBound)
        return row - 1;
    return -1;
}

bool MoveInColumnKey(int row, int &shift, int &key, const QVector<QWidget *> &column)
{
    const int target = MoveInColumnKey(row, shift, key, 0, int(column.size()) - 1);
    return target >= 0 && focusIfPossible(element(column, target));
}

Target NavigateGridKey(int key, int row, int upperBound)
{
    Target target;
    switch (key) {
    case KeyRight:
        target = {Target::NextColumn, row};
        break;
    case KeyLeft:
        target = {Target::PreviousColumn, row};
        break;
    case KeyDown:
        target = row < upperBound ? Target{Target::SameColumn, row + 1} : Target{Target::NextColumn, 0};
        break;
    case KeyUp:
        // The previous column's length is not known here, so -1 stands for its last row until the
        // widget overload resolves it.
        target = row > 0 ? Target{Target::SameColumn, row - 1} : Target{Target::PreviousColumn, -1};
        break;
    case KeyHome:
        target = {Target::Home, 0};
        break;
    case KeyEnd:
        target = {Target::End, 0};
        break;
    default:
        break;
    }
    return target;
}

bool NavigateGridKey(int key, const QVector<QWidget *> &column, int row, const QVector<QWidget *> &next,
                     const QVector<QWidget *> &previous, QWidget *home, QWidget *end)
{
    const Target target = NavigateGridKey(key, row, int(column.size()) - 1);
    auto pick = [&](const QVector<QWidget *> &col) {
        // In a column of 8 fields, -1 becomes row 7; in an empty one it stays -1 and finds no
        // field.
        return element(col, target.row < 0 ? int(col.size()) - 1 : target.row);
    };
    switch (target.where) {
    case Target::SameColumn: return focusIfPossible(pick(column));
    case Target::NextColumn: return focusIfPossible(pick(next));
    case Target::PreviousColumn: return focusIfPossible(pick(previous));
    case Target::Home: return focusIfPossible(home);
    case Target::End: return focusIfPossible(end);
    case Target::None:
    case Target::TabOut: break;
    }
    return false;
}

Target NavigateYearRows(int qtKey, bool shift, int row, int lastRow, bool tabAfterLast)
{
    const bool enterOrDown = qtKey == Qt::Key_Down || qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter;
    if (qtKey == Qt::Key_Right)
        return {Target::NextColumn, row};
    if (qtKey == Qt::Key_Left)
        return {Target::PreviousColumn, row};
    if (qtKey == Qt::Key_Home)
        return {Target::Home, 0};
    if (qtKey == Qt::Key_End)
        return {Target::End, 0};
    // This test must precede the plain enterOrDown one, which would otherwise take Shift+Enter as
    // a move down. Row numbers grow upwards here, so up adds 1.
    if ((enterOrDown && shift) || qtKey == Qt::Key_Up) {
        if (row < lastRow)
            return {Target::SameColumn, row + 1};
        return {Target::PreviousColumn, 0};
    }
    if (enterOrDown) {
        if (row > 0)
            return {Target::SameColumn, row - 1};
        if (tabAfterLast)
            return {Target::TabOut, 0};
        return {Target::NextColumn, lastRow};
    }
    return {};
}

Target NavigateQuarterRows(int qtKey, bool shift, int row, int lastRow, int step, bool tabAfterLast)
{
    const bool enterOrDown = qtKey == Qt::Key_Down || qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter;
    if (qtKey == Qt::Key_Right)
        return {Target::NextColumn, row};
    if (qtKey == Qt::Key_Left)
        return {Target::PreviousColumn, row};
    if (qtKey == Qt::Key_Home)
        return {Target::Home, 0};
    if (qtKey == Qt::Key_End)
        return {Target::End, 0};
    if ((enterOrDown && shift) || qtKey == Qt::Key_Up) {
        if (row >= step)
            return {Target::SameColumn, row - step};
        return {Target::PreviousColumn, lastRow};
    }
    if (enterOrDown) {
        // With lastRow 7 and step 2, row 5 moves to 7, while row 6 would reach 8 and so leaves the
        // column.
        if (row + step <= lastRow)
            return {Target::SameColumn, row + step};
        if (tabAfterLast)
            return {Target::TabOut, 0};
        return {Target::NextColumn, 0};
    }
    return {};
}

} // namespace GridWalk
