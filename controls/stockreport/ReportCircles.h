#pragma once

// The assistant's circles on the stock study report: the items the host
// asked to be ringed, each with its own colour and line width. The list
// keeps at most one record per item; adding an item that is already ringed
// gives it the new colour and width where it stands. The list draws nothing
// by itself: the item drawing asks it for each item it draws.

#include <QVector>
#include <QtGlobal>

class TwipsSurface;

struct CircleItem
{
    qint32 enumObject = -1; // the item's StockReportObjectType value; -1 a free slot
    qint32 enumColor = 0;   // colour value 0x00BBGGRR, as the host passed it
    float sngWidth = 0;     // line width in device pixels
};

class ReportCircles
{
public:
    // Rings the item, or gives an item already ringed the new colour and
    // width (never a second record for one item). A free slot 0 is reused
    // first; other new items go to the end.
    void AddCircle(qint32 enumObject, qint32 enumColor, float sngWidth);
    // Takes the item out: slot 0 is only marked free, a later slot closes
    // up behind it. An item that is not ringed changes nothing.
    void RemoveCircle(qint32 enumObject);
    // One free slot.
    void ClearCircles();
    // Whether the item is ringed, and its colour then; the colour is left as
    // the caller set it otherwise.
    void GetItemCircle(qint32 enumObject, bool &blnCircleOn, qint32 &enumColor) const;
    // Draws the item's ring around the rectangle (the surface's units) when
    // it is ringed. blnIndent moves the ring's left edge in by seven blanks
    // of the current font (a choice row, whose label lies left of its boxes).
    void DrawItemCircle(qint32 enumObject, float sngLeft, float sngTop, float sngWidth, float sngHeight,
                        bool blnIndent, TwipsSurface &surface) const;

    const QVector<CircleItem> &items() const { return m_circles; }

private:
    int find(qint32 enumObject) const;

    QVector<CircleItem> m_circles; // empty until first set up
};
