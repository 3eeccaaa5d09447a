/*
 * Keeps, for each item id, a circle flag and the rectangle where the item was last painted, and
 * paints values, circles and section backgrounds from that shared state. A pass sets the surface
 * first; PrintSection then paints a value and registers its area, which pointer lookups and
 * DrawCircle read afterwards. A circle therefore needs its item painted before it. Flags and areas
 * are kept apart, so resetting the areas leaves the flags as they are.
 */
#include "ReportDrawState.h"

#include "TwipsSurface.h"
#include "mdlKDFMiscDraw.h"
#include "mdlKDFMiscPage.h"

#include <cmath>

ReportDrawState::ReportDrawState(const ReportDrawSettings &settings)
    : m_settings(settings)
{
    // One slot more than the last id, so that ids index directly; slot 0 stays unused.
    m_circles = QVector<bool>(m_settings.lastItemId + 1, false);
    ResetClickArea();
}

QString ReportDrawState::LoadString(int id, const QString &fallback) const
{
    return strings ? strings(id, fallback) : fallback;
}

ReportValue ReportDrawState::value(int id) const
{
    return id >= 0 && id < vntData.size() ? vntData[id] : ReportValue::empty();
}

qint32 ReportDrawState::GetColor(int idColor, bool blnEnabled) const
{
    const bool shown = blnEnabled || blnPrinter;
    switch (idColor) {
    case idForeColor: return shown ? ForeColor : DisabledColor;
    case idTitleColor: return shown ? (m_settings.titleColorIsData ? DataColor : TitleColor) : DisabledColor;
    case idDataColor: return shown ? DataColor : DisabledColor;
    case idDisabledColor: return DisabledColor;
    case idEditBoxColor:
        // Paper is tested first, so a printed box is white whatever the band's state.
        if (blnPrinter)
            return 0xFFFFFF;
        if (blnEnabled && blnShowHighlight)
            return EditBoxColor;
        // Filling with the background colour makes the box vanish into the paper while still
        // wiping what stood there.
        return surface ? surface->BackColor() : 0xFFFFFF;
    case idCircleColor: return shown ? CircleColor : DisabledColor;
    case idStrikeOutColor: return shown ? 255 : DisabledColor;
    case idGridShadeColor: return shown ? GridShadeColor : 0xFFFFFF;
    default: return 0;
    }
}

void ReportDrawState::CircleData(int id, bool blnCircle)
{
    // Tested before the range check, because the general id, 998 by default, lies beyond the last
    // item and would be dropped as out of range.
    if (id == m_settings.generalId) {
        m_circles.fill(blnCircle);
        m_circles[0] = false; // item 0 is no item
        return;
    }
    if (inRange(id))
        m_circles[id] = blnCircle;
}

bool ReportDrawState::IsDataCircled(int id) const
{
    return inRange(id) && m_circles[id];
}

// An area at (500, 300), 1000 wide and 200 high, gives with the default factors a height of 220,
// left 490, top 289 and width 990. The top shift uses the enlarged height, not the area's own.
QRectF ReportDrawState::circleBox(ClickArea &area) const
{
    const double w = area.sngOuterWidth();
    const double h = area.sngOuterHeight();
    const double hc = m_settings.circleHeightFactor * h;
    const double left = area.objUpperLeft()->X - m_settings.circleLeftFactor * w;
    const double top = area.objUpperLeft()->Y - m_settings.circleTopFactor * hc;
    return QRectF(left, top, m_settings.circleWidthFactor * w, hc);
}

void ReportDrawState::DrawCircle(int id, bool blnEnabled)
{
    if (!blnShowCircles || !IsDataCircled(id) || !surface)
        return;
    const std::shared_ptr<ClickArea> area = GetDataObject(id);
    if (!area)
        return;
    const QRectF box = circleBox(*area);
    mdlKDFMisc::DrawCircleAround(float(box.left()), float(box.top()), float(box.width()), float(box.height()),
                                 GetColor(idCircleColor, blnEnabled), 2, 0, true, 0, 0, *surface, random);
}

void ReportDrawState::ResetClickArea()
{
    // Whoever still holds an area from before, such as the control for its pointer, keeps a valid
    // object that lookups no longer find.
    m_clickAreas = QVector<std::shared_ptr<ClickArea>>(m_settings.lastItemId + 1);
}

void ReportDrawState::SaveClickObject(float x, float y, float width, float height, const ReportValue &value, int id,
                                      bool blnReadOnly)
{
    if (!inRange(id))
        return;
    // A new object is made instead of changing the old one, so a holder of the earlier area does
    // not see its rectangle move.
    auto area = std::make_shared<ClickArea>();
    area->Save(x, y, width, height, value.toVariant(), blnReadOnly, id, 0, 0);
    m_clickAreas[id] = std::move(area);
}

std::shared_ptr<ClickArea> ReportDrawState::GetCurrentDataObject(float x, float y) const
{
    for (int id = 1; id < m_clickAreas.size(); ++id) {
        const std::shared_ptr<ClickArea> &area = m_clickAreas[id];
        if (area && area->blnOnObject(x, y))
            return area;
    }
    return nullptr;
}

std::shared_ptr<ClickArea> ReportDrawState::GetDataObject(int id) const
{
    return inRange(id) ? m_clickAreas[id] : nullptr;
}

int ReportDrawState::GetSectionByDataItemID(int id) const
{
    if (id >= m_settings.headerFirst && id <= m_settings.headerLast)
        return 1;
    if (id >= m_settings.gridFirst && id <= m_settings.gridLast)
        return 2;
    // Covers the gap between header and grid, ids 3 to 99 by default; callers must be ready for
    // -1.
    return -1;
}

void ReportDrawState::ClearSectionArea(float x1, float y1, float x2, float y2)
{
    if (blnPrinter || !surface)
        return;
    const qint32 back = surface->BackColor();
    surface->Line(x1, y1, x2, y2, back, LineBox::BoxFilled);
}

// Takes both x values before both y values, unlike ClearSectionArea.
void ReportDrawState::DrawHighlight(bool blnShow, float x1, float x2, float y1, float y2)
{
    if (blnPrinter)
        return;
    // Set before the distance test, so a hidden mark shows again even when its rectangle is kept.
    m_mark.visible = blnShow;
    if (!blnShow)
        return;
    // The width shrinks by the same 30, so the right edge stays: 100 to 500 becomes left 130 and
    // width 370.
    const QRectF target(x1 + 30, y1, x2 - x1 - 30, y2 - y1);
    const QRectF &now = m_mark.rect;
    const bool close = std::fabs(now.left() - target.left()) <= 30 && std::fabs(now.top() - target.top()) <= 30
                       && std::fabs(now.width() - target.width()) <= 30
                       && std::fabs(now.height() - target.height()) <= 30;
    if (!close)
        m_mark.rect = target;
}

// Works from left to right: prefix, box, value, underline, suffix. The box fill has to come before
// the value, which it would otherwise cover.
void ReportDrawState::PrintSection(int enumObject, const QString &strPrefix, const QString &strSuffix,
                                   const QString &strDefault, const QString &strValue, float sngLeft, float sngTop,
                                   float sngWidth, float sngHeight, int enumValueAlig, bool blnReadOnly,
                                   bool blnEnabled, bool blnStrikeThru)
{
    if (!surface)
        return;
    TwipsSurface &s = *surface;
    // The default is only for show; the area registered below keeps the blank value itself.
    const QString shown = strValue.trimmed().isEmpty() ? strDefault : strValue;
    s.setCurrentY(sngTop);
    const double keptSize = s.FontSize();
    const float x = sngLeft + float(s.TextWidth(strPrefix));
    mdlKDFMisc::PrintInCell(strPrefix, sngWidth, sngHeight, sngLeft, sngTop, s, 0, true, false);
    const qint32 keptColor = s.ForeColor();
    s.setForeColor(blnStrikeThru ? GetColor(idStrikeOutColor, blnEnabled) : GetColor(idDataColor, blnEnabled));
    // The position left by the prefix sets the line for both box and underline, so it is read
    // before the value is printed. With lineY 1240 and a height of 240 the box starts at 1240 -
    // 252 = 988.
    const double lineY = s.CurrentY();
    if (!blnReadOnly && !blnPrinter)
        s.Line(x, lineY - 1.05 * sngHeight, x + sngWidth, lineY, GetColor(idEditBoxColor, blnEnabled),
               LineBox::BoxFilled);
    mdlKDFMisc::PrintInCell(shown, sngWidth, sngHeight, x, sngTop, s, enumValueAlig, false, false);
    s.setForeColor(GetColor(idForeColor, blnEnabled));
    s.setFontSize(keptSize);
    SaveClickObject(x, sngTop, sngWidth, sngHeight, ReportValue::fromText(strValue), enumObject, blnReadOnly);
    // The after-text position is kept for the suffix; the underline is a
    // line of its own.
    const double afterX = s.CurrentX(), afterY = s.CurrentY();
    if (enumObject != 100)
        s.Line(x, lineY, x + sngWidth, lineY);
    s.setCurrentX(afterX);
    s.setCurrentY(afterY);
    // Set back before the suffix, which is therefore printed in the colour the surface had on
    // entry and not in the data colour.
    s.setForeColor(keptColor);
    mdlKDFMisc::PrintInCell(strSuffix, sngWidth, sngHeight, x + sngWidth, sngTop, s, 0, false, false);
}
