/*
 * Places the start page's texts down a scaled surface and finds the choices again through the
 * click areas the mark-up keeps. RenderStartPage fills those areas, and DrawChoiceMarks and
 * HoverAt look them up, so both depend on an earlier rendering. ScalePageSurface has to come
 * before Draw, because the text sizes are derived from the font size it sets.
 */
#include "MainPageLayout.h"

#include "MainPageModel.h"
#include "TwipsSurface.h"
#include "mdlKDFMiscCheckMark.h"
#include "mdlKDFMiscDraw.h"

#include <algorithm>

namespace {

constexpr qint32 tickColour = 0xFF0000; // blue
constexpr int tickWidth = 3;

} // namespace

MainPageLayout::MainPageLayout(MainPageModel &model) : m_model(model), m_markup(MarkedText::Variant::StartPage)
{
    MarkedText::Host host;
    // The callback holds this object's address, so the layout must stay where it was built, and
    // the model must outlive it.
    host.loadString = [this](int id) { return m_model.loadString(id); };
    m_markup.setHost(std::move(host));
}

float MainPageLayout::BaseFontSize(float sngHeight, float screenWidthTwips)
{
    float factor = 1;
    // Widths are matched exactly; others keep 1. At 15 twips a pixel, 800 pixels make 12000, so a
    // control 7200 twips high gets 12 * 1.25 = 15 points.
    if (screenWidthTwips == 24000)
        factor = 0.8f;
    else if (screenWidthTwips == 9600 || screenWidthTwips == 15360)
        factor = 1.1f;
    else if (screenWidthTwips == 12000)
        factor = 1.25f;
    return std::max(9.0f, sngHeight / 600.0f * factor);
}

float MainPageLayout::ScalePageSurface(TwipsSurface &surface, float sngHeight, float screenWidthTwips)
{
    const float base = BaseFontSize(sngHeight, screenWidthTwips);
    surface.setFontName(QStringLiteral("Arial Narrow"));
    surface.setFontSize(base - 2);
    surface.Scale(0, 0, pageWidthUnits, sngHeight > 0 ? sngHeight : 1);
    return base - 2;
}

void MainPageLayout::Draw(TwipsSurface &surface, const QImage &background)
{
    // Cleared first, so that no text of an earlier drawing shows through.
    surface.setBackColor(m_model.BackColor());
    surface.Cls();
    if (!background.isNull())
        surface.PaintPicture(background, 0, 0, surface.ScaleWidth(), surface.ScaleHeight());
    RenderStartPage(surface);
    // The marks come last because they need the areas RenderStartPage has just filled.
    DrawChoiceMarks(surface, m_model.DefaultStudyChoice(), m_model.DefaultDataChoice());
}

void MainPageLayout::RenderStartPage(TwipsSurface &surface)
{
    m_markup.clearAreas();
    m_model.pageItem().vntValue = QString();
    surface.setForeColor(0);
    surface.setFontName(QStringLiteral("Comic Sans MS"));
    // The base is read from the surface, so the method sets it back at its end; a second rendering
    // would otherwise start from another size.
    const double base = surface.FontSize();
    const double small = base * 0.75;
    const double width = surface.ScaleWidth();
    double y = 0.425 * surface.ScaleHeight();

    auto lay = [&](int id, double startX, double available, double margin) {
        MarkedText::Options o;
        o.startX = startX;
        o.startY = y;
        o.availableWidth = available;
        o.margin = margin;
        o.finalNewLine = true;
        // All calls share y, so each text starts where the one before it ended.
        y = m_markup.Layout(surface, m_model.loadString(id), o).endY;
    };
    auto gap = [&] {
        surface.setFontSize(small);
        y += 0.5 * m_markup.textHeight(surface, QStringLiteral("A"));
        surface.setFontSize(base);
    };

    lay(1000, 0.1, width - 0.1, 0.1);
    surface.setFontSize(small);
    lay(1001, 0.5, width - 0.5, 0.5);
    surface.setFontSize(small);
    lay(1002, 0.5, width - 0.5, 0.5);
    gap();
    lay(1100, 0.1, width - 0.1, 0.1);
    for (int id = 1101; id <= 1104; ++id) {
        surface.setFontSize(small);
        lay(id, 0.5, width - 0.5, 0.5);
    }
    gap();
    lay(501, 0.1, width * 0.66, 0.025);
    surface.setFontSize(base);
}

// A click calls this without a full redraw, so unchosen areas are painted over to remove an
// earlier tick. A choice of 0 matches no id and leaves no tick.
void MainPageLayout::DrawChoiceMarks(TwipsSurface &surface, qint32 study, qint32 data)
{
    auto mark = [&](qint32 id, qint32 chosen) {
        const auto it = m_markup.areas().find(id);
        if (it == m_markup.areas().end())
            return;
        ClickArea area = it->second;
        const float x = area.objUpperLeft()->X;
        const float y = area.objUpperLeft()->Y;
        const float w = area.objLowerRight()->X - x;
        const float h = area.objLowerRight()->Y - y;
        if (id == chosen)
            mdlKDFMisc::DrawCheckMark(x, y, w, h, surface, 2, tickColour, tickWidth);
        else
            mdlKDFMisc::DrawBox(x, y, w, h, 0, surface.BackColor(), surface.BackColor(), true, false, surface, 1);
    };
    for (qint32 id = cmdCheckList; id <= cmdAssessment; ++id)
        mark(id, study);
    for (qint32 id = cmdDatabase; id <= cmdKUDdata; ++id)
        mark(id, data);
}

bool MainPageLayout::HoverAt(float x, float y)
{
    MainPageModel::PageItem &item = m_model.pageItem();
    item.objLocation = Point{x, y};
    // Reset before the lookup, so that a point outside the areas leaves item 0, for which a left
    // click does nothing.
    item.enumObject = 0;
    ClickArea *area = m_markup.areaAt(x, y);
    if (!area)
        return false;
    item.enumObject = area->enumObject();
    item.vntValue = area->vntValue();
    return !area->ReadOnly();
}
