/*
 * Keeps a rectangle as two shared corner points, with the drawn item's data beside it, and answers
 * hit tests and size questions from them. Every access to a corner goes through its getter, which
 * creates the point when there is none, so no method meets a null corner. Sizes are not stored but
 * computed from the corners, so moving a shared point changes them at once.
 */
#include "ClickArea.h"

#include <algorithm>
#include <cmath>

namespace {

// The coordinate after adding a size; the old one when the sum leaves the
// float range.
float corner(float start, float size, float old)
{
    // Also catches a start or size that is itself infinite or not a number. Two values of 3e38 add
    // up to infinity, so old is kept.
    const float sum = start + size;
    return std::isfinite(sum) ? sum : old;
}

} // namespace

std::shared_ptr<Point> ClickArea::objUpperLeft()
{
    if (!m_upperLeft)
        m_upperLeft = std::make_shared<Point>();
    return m_upperLeft;
}

std::shared_ptr<Point> ClickArea::objLowerRight()
{
    if (!m_lowerRight)
        m_lowerRight = std::make_shared<Point>();
    return m_lowerRight;
}

void ClickArea::setObjUpperLeft(std::shared_ptr<Point> point)
{
    // A null point is ignored and the present corner stays, so a corner once set never becomes
    // null again.
    if (point)
        m_upperLeft = std::move(point);
}

void ClickArea::setObjLowerRight(std::shared_ptr<Point> point)
{
    if (point)
        m_lowerRight = std::move(point);
}

bool ClickArea::blnOnObject(float sngX, float sngY)
{
    const Point &a = *objUpperLeft();
    const Point &b = *objLowerRight();
    // Needed before std::minmax, whose result depends on the argument order when one value is not
    // a number.
    if (std::isnan(sngX) || std::isnan(sngY) || std::isnan(a.X) || std::isnan(a.Y) || std::isnan(b.X)
        || std::isnan(b.Y))
        return false;
    // Save with y 10 and height -4 leaves corners at 10 and 6; sorted, they cover 6 to 10, so a
    // point at y 8 is inside.
    const auto [left, right] = std::minmax(a.X, b.X);
    const auto [top, bottom] = std::minmax(a.Y, b.Y);
    return sngX >= left && sngY >= top && sngX <= right && sngY <= bottom;
}

void ClickArea::Save(float sngX, float sngY, float sngWidth, float sngHeight, const QVariant &vntValue,
                     bool blnReadOnly, int intObject, float sngVerticalBorderWidth, float sngHorizontalBorderHeight)
{
    Point &upperLeft = *objUpperLeft();
    Point &lowerRight = *objLowerRight();
    upperLeft.X = sngX;
    upperLeft.Y = sngY;
    // The corner's present value is passed as the fallback, so it must be read before it is
    // overwritten, as happens here.
    lowerRight.X = corner(sngX, sngWidth, lowerRight.X);
    lowerRight.Y = corner(sngY, sngHeight, lowerRight.Y);
    m_value = vntValue;
    m_readOnly = blnReadOnly;
    m_enumObject = intObject;
    m_verticalBorderWidth = sngVerticalBorderWidth;
    m_horizontalBorderHeight = sngHorizontalBorderHeight;
}

float ClickArea::sngInnerWidth()
{
    return objLowerRight()->X - objUpperLeft()->X;
}

float ClickArea::sngInnerHeight()
{
    return objLowerRight()->Y - objUpperLeft()->Y;
}

float ClickArea::sngOuterWidth()
{
    // The border is added to the signed width: corners 4 apart in reverse with a border of 1 give
    // -4 + 2 = -2.
    return sngInnerWidth() + 2 * m_verticalBorderWidth;
}

float ClickArea::sngOuterHeight()
{
    return sngInnerHeight() + 2 * m_horizontalBorderHeight;
}
