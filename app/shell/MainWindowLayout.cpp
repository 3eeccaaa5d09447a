/*
 * Turns the window's outer size and the wanted panel width into the places of the left panel and
 * the frame by plain arithmetic, with no stored state. The list bar is placed first and the
 * frame's bottom follows from it, so a change to the list height moves both.
 */
#include "MainWindowLayout.h"

#include "SafeDivide.h"

QRectF MainWindowLayout::viewArea() const
{
    // The 15 twips are kept only at the left and top; the right and bottom edges lie on the frame
    // lines.
    const double left = leftX + 15.0;
    const double top = topY + 15.0;
    return QRectF(left, top, rightX - left, bottomY - top);
}

MainWindowLayout computeMainWindowLayout(float outerWidth, float outerHeight, float panelWidth,
                                         float panelScale, int displayExtra)
{
    MainWindowLayout out;
    if (panelWidth == 0.0f)
        panelWidth = panelScale * outerWidth;

    // The panel at left 80, top 80, with 15 % of the window height for the
    // logo box.
    const float left = 80.0f;
    const float top = 80.0f;
    const float logoHeight = 0.15f * outerHeight;
    const float width = panelWidth < 0.0f ? 0.0f : panelWidth;
    out.panelWidth = width;

    const float listTop = top + logoHeight + 10.0f;
    // An outer height of 10000 with no extra gives a logo of 1500, a list top of 1590 and a list
    // height of 7665; the list ends at 9255, 80 above the client bottom of 9335.
    const float listHeight = outerHeight - 665.0f - logoHeight - 2.0f * top - 10.0f - float(displayExtra);
    out.listBar = QRectF(left, listTop, width, listHeight);
    out.logoBox = QRectF(left, top, width, logoHeight);
    out.logoImage = QRectF(2.0f * left, 2.0f * top, width - 2.0f * left, logoHeight - 2.0f * top);
    // A closed panel gives scale 0, and a later call with width 0 and that scale keeps it closed.
    out.panelScale = float(mdlKDFMisc::SafeDivide(width, outerWidth, true, 0.0));

    // The band and the frame, from the list bar's place.
    const float right = left + width;
    const float frameHeight = listTop + listHeight - top - 20.0f;
    out.markX = right;
    out.leftX = right + 100.0f;
    out.rightX = outerWidth - 200.0f;
    out.topY = top;
    out.bottomY = top + frameHeight;
    return out;
}

float hostedViewExtraWidth(ViewTypeConstants kind)
{
    switch (kind) {
    case ViewTypeConstants::vtCheckList:
    case ViewTypeConstants::vtFYNReport:
    case ViewTypeConstants::vtFYNGraph:
    case ViewTypeConstants::vtDOLMA:
    case ViewTypeConstants::vtDOLMB:
    case ViewTypeConstants::vtDOLMGraph:
        return 80.0f;
    default:
        return 0.0f;
    }
}
