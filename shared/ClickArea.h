#pragma once

// Hit-test areas: a control registers one ClickArea for each item it draws
// (a label, a value, a header field) with the item's object code, the value
// shown and whether it may be edited; mouse handling then asks the areas
// whether a point lies inside. Point is a pair of coordinates in the units
// of the surface it belongs to (twips on a control or the printer, the
// plot's own units inside a plot); nothing is normalised.

#include <QVariant>

#include <memory>

struct Point
{
    float X = 0;
    float Y = 0;
};

class ClickArea
{
public:
    int enumObject() const { return m_enumObject; }
    void setEnumObject(int value) { m_enumObject = value; }
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }
    // A copy of the value shown in the area (a number or a text).
    QVariant vntValue() const { return m_value; }
    void setVntValue(const QVariant &value) { m_value = value; }

    // The corners, created at (0, 0) on first use. A point handed in is
    // shared, not copied: Save then moves the caller's point too.
    std::shared_ptr<Point> objUpperLeft();
    std::shared_ptr<Point> objLowerRight();
    void setObjUpperLeft(std::shared_ptr<Point> point);
    void setObjLowerRight(std::shared_ptr<Point> point);

    // Whether (sngX, sngY) lies in the rectangle between the two corners,
    // all four edges included. The corners are taken in either order, so an
    // area saved with a negative width or height (as text heights come under
    // an upward y axis) still answers for the rectangle it covers. A
    // coordinate that is not a number is never inside.
    bool blnOnObject(float sngX, float sngY);

    // Registers the area: upper-left (sngX, sngY), lower-right (sngX +
    // sngWidth, sngY + sngHeight) written into the existing corner points,
    // the value, read-only flag, object code and the two border sizes. A
    // corner sum that leaves the float range leaves that coordinate as it
    // was; the rest still takes effect.
    void Save(float sngX, float sngY, float sngWidth, float sngHeight, const QVariant &vntValue, bool blnReadOnly,
              int intObject, float sngVerticalBorderWidth, float sngHorizontalBorderHeight);

    // Lower-right minus upper-left; negative when the corners run the other
    // way.
    float sngInnerWidth();
    float sngInnerHeight();
    // Inner size plus a border strip on each side.
    float sngOuterWidth();
    float sngOuterHeight();
    float sngVerticalBorderWidth() const { return m_verticalBorderWidth; }
    float sngHorizontalBorderHeight() const { return m_horizontalBorderHeight; }

private:
    std::shared_ptr<Point> m_upperLeft;
    std::shared_ptr<Point> m_lowerRight;
    QVariant m_value;
    bool m_readOnly = false;
    int m_enumObject = 0;
    float m_verticalBorderWidth = 0;
    float m_horizontalBorderHeight = 0;
};
