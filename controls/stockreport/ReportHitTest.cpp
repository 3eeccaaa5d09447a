// Click areas of the drawn report and the hit test under the pointer.

#include "ReportPage.h"

namespace {

// Items that take an answer by a click: the 0a text, the sections' items.
bool isEditableItem(int code)
{
    return code == clostrKDR0a || (code >= 101 && code <= 110) || (code >= 201 && code <= 214)
           || (code >= 301 && code <= 313) || (code >= 401 && code <= 408) || (code >= 501 && code <= 511)
           || (code >= 601 && code <= 610) || (code >= 701 && code <= 704) || (code >= 801 && code <= 808);
}

bool isChoiceBox(int code)
{
    return code >= clogapKDR0b1 && code <= clogapKDR0n3;
}

} // namespace

void ReportPage::SaveClickArea(float sngX, float sngY, float sngWidth, float sngHeight, const QVariant &vntValue,
                               int intObject, bool blnReadOnly)
{
    auto area = std::make_shared<ClickArea>();
    area->Save(sngX, sngY, sngWidth, sngHeight, vntValue, blnReadOnly, intObject, 0, 0);
    // One area per item: a redrawn item replaces its earlier area, so a
    // wrapped answer's lines collapse into the one area drawn last for it.
    // The pieces of an inline answer wrapped over lines each keep theirs.
    if (m_keepItemAreas) {
        m_clickAreas.append(area);
        return;
    }
    for (auto &slot : m_clickAreas) {
        if (slot && slot->enumObject() == intObject) {
            slot = area;
            return;
        }
    }
    m_clickAreas.append(area);
}

ReportPointer ReportPage::MouseMoveAt(float sngX, float sngY)
{
    StockReportObject &item = GetReportObject();
    item.objLocation.X = sngX;
    item.objLocation.Y = sngY;

    // The section by height; below every band lies section 8.
    int section = 8;
    for (int n = 1; n <= 8; ++n) {
        if (sngY < top(n)) {
            section = n - 1;
            break;
        }
    }
    item.enumObject = StockReportObjectType(section * 100);

    std::shared_ptr<ClickArea> hit;
    for (const auto &area : m_clickAreas) {
        if (area && area->blnOnObject(sngX, sngY)) {
            hit = area;
            break;
        }
    }
    if (!hit)
        return ReportPointer::Default;

    const int code = hit->enumObject();
    item.enumObject = StockReportObjectType(code);
    item.vntValue = hit->vntValue();
    item.blnReadOnly = hit->ReadOnly();
    if (item.blnReadOnly)
        return ReportPointer::Default;

    ReportPointer pointer = ReportPointer::Default;
    if (isEditableItem(code))
        pointer = ReportPointer::EditValue;
    else if (isChoiceBox(code))
        pointer = ReportPointer::ChoiceBox;
    else
        return ReportPointer::Default;

    const int itemSection = code <= clogapKDR0n3 ? 0 : SectionOfItem(code);
    if (itemSection >= 0 && !enabled(itemSection))
        return ReportPointer::Default;
    return pointer;
}
