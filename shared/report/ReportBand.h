#pragma once

// One band ("section") of a report: it draws itself between the edges the
// control gives it and reports back where it ended, the rectangle the
// control outlines and scrolls to, and the highlight areas it owns.
//
// The control sets X1, X2, Y1 (and, for the first band, a provisional Y2),
// Enabled, the highlight array and the drawing state, calls Draw, then reads
// Y2 (the next band's Y1), X3 and Y3 (the frozen row-label and heading
// strips of a grid band), the mark members and the highlight array.
// Coordinates are in the surface's scale (twips).

#include "ClickArea.h"

#include <QVector>

#include <memory>

class ReportDrawState;

// The highlight areas a report's bands fill: only the two corners of each
// are set; an empty slot has no area yet.
using ReportHighlights = QVector<std::shared_ptr<ClickArea>>;

// A highlight area from (x1, y1) to (x2, y2).
inline std::shared_ptr<ClickArea> makeHighlight(float x1, float y1, float x2, float y2)
{
    auto area = std::make_shared<ClickArea>();
    area->objUpperLeft()->X = x1;
    area->objUpperLeft()->Y = y1;
    area->objLowerRight()->X = x2;
    area->objLowerRight()->Y = y2;
    return area;
}

class ReportBand
{
public:
    virtual ~ReportBand() = default;

    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    float X3 = 0, Y3 = 0;
    float MarkSectionX1 = 0, MarkSectionY1 = 0, MarkSectionX2 = 0, MarkSectionY2 = 0;
    bool Enabled = true;
    ReportHighlights *vntHighlight = nullptr; // the control's array
    ReportDrawState *draw = nullptr;

    // Draws the band; with blnClearArea its old area (down to the last
    // MarkSectionY2) is wiped first, on screen only.
    virtual void Draw(bool blnClearArea = false) = 0;

protected:
    void setHighlight(int index, std::shared_ptr<ClickArea> area)
    {
        if (vntHighlight && index >= 0 && index < vntHighlight->size())
            (*vntHighlight)[index] = std::move(area);
    }
};

// A band's rectangle with the id of its band, as the report libraries
// publish it. Save takes the left and top edges with a width and a height.
class MarkSection
{
public:
    void Save(float x1, float y1, float width, float height, int section)
    {
        m_x1 = x1;
        m_y1 = y1;
        m_x2 = x1 + width;
        m_y2 = y1 + height;
        m_section = section;
    }
    int sectionId() const { return m_section; }
    float X1() const { return m_x1; }
    float Y1() const { return m_y1; }
    float X2() const { return m_x2; }
    float Y2() const { return m_y2; }

private:
    float m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    int m_section = 0;
};
