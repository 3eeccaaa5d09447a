/*
 * Keeps the list of ringed items and draws an item's ring on request. Adding, removing, querying
 * and drawing share one linear search, whose result -1 means the item is not listed. In a record,
 * -1 as the item number marks a free slot instead, and only slot 0 is ever freed that way by
 * removal.
 */
#include "ReportCircles.h"

#include "TwipsSurface.h"
#include "mdlKDFMiscPage.h"

int ReportCircles::find(qint32 enumObject) const
{
    for (int i = 0; i < m_circles.size(); ++i) {
        if (m_circles[i].enumObject == enumObject)
            return i;
    }
    return -1;
}

void ReportCircles::AddCircle(qint32 enumObject, qint32 enumColor, float sngWidth)
{
    const CircleItem record{enumObject, enumColor, sngWidth};
    if (m_circles.isEmpty()) {
        m_circles.append(record);
        return;
    }
    // The item's own record first: taking the first free slot before
    // looking further would leave a second ring for the item behind it.
    if (const int at = find(enumObject); at >= 0) {
        m_circles[at] = record;
        return;
    }
    if (m_circles[0].enumObject == -1) {
        m_circles[0] = record;
        return;
    }
    m_circles.append(record);
}

void ReportCircles::RemoveCircle(qint32 enumObject)
{
    const int at = find(enumObject);
    if (at < 0)
        return;
    // With records 5, 101, 205, removing 5 leaves -1, 101, 205; removing 101 after that leaves -1,
    // 205.
    if (at == 0)
        m_circles[0].enumObject = -1;
    else
        m_circles.removeAt(at);
}

void ReportCircles::ClearCircles()
{
    m_circles = {CircleItem{}};
}

void ReportCircles::GetItemCircle(qint32 enumObject, bool &blnCircleOn, qint32 &enumColor) const
{
    blnCircleOn = false;
    // Without this check -1 would match a free slot and be reported as a ringed item.
    if (enumObject == -1)
        return;
    if (const int at = find(enumObject); at >= 0) {
        blnCircleOn = true;
        enumColor = m_circles[at].enumColor;
    }
}

void ReportCircles::DrawItemCircle(qint32 enumObject, float sngLeft, float sngTop, float sngWidth, float sngHeight,
                                   bool blnIndent, TwipsSurface &surface) const
{
    if (enumObject == -1)
        return;
    const int at = find(enumObject);
    if (at < 0)
        return;
    const CircleItem &c = m_circles[at];
    // Measured in the surface's current font, so the caller's font size at this moment decides how
    // far the ring moves in.
    const float indent = blnIndent ? float(surface.TextWidth(QStringLiteral("       "))) : 0.0f;
    mdlKDFMisc::DrawCircleAround(sngLeft, sngTop, sngWidth, sngHeight, c.enumColor, c.sngWidth, indent, true, 0.0f,
                                 0.6f, surface);
}
