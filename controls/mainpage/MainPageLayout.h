#pragma once

// The drawing of the start page on a twips surface: from 42.5 % of its
// height down, the study heading and choices, the data-source heading and
// choices and a closing text, in the reduced word mark-up (every word wraps
// by one rule, no data fields), and a blue tick on the chosen study and the
// chosen data source. The surface is 7.6 units across and counts twips down.

#include "MarkedText.h"

#include <QImage>

class MainPageModel;
class TwipsSurface;

class MainPageLayout
{
public:
    static constexpr double pageWidthUnits = 7.6;

    explicit MainPageLayout(MainPageModel &model);

    MarkedText &markup() { return m_markup; }

    // The base size in points for a control sngHeight twips high: the height
    // / 600, times 0.8 on a 24000-twip screen, 1.1 on 9600 or 15360, 1.25 on
    // 12000; at least 9.
    static float BaseFontSize(float sngHeight, float screenWidthTwips);
    // Prepares the surface for a control of that height: 7.6 units across,
    // twips down, "Arial Narrow" at the base less 2 (the size the page is
    // drawn at). Returns that size.
    float ScalePageSurface(TwipsSurface &surface, float sngHeight, float screenWidthTwips);

    // The whole page: the surface cleared to the background colour, the
    // picture stretched over it, the texts, then the choice marks.
    void Draw(TwipsSurface &surface, const QImage &background);
    // The texts over what the surface holds, in its current font size.
    void RenderStartPage(TwipsSurface &surface);
    // A tick in the click area of the chosen study and of the chosen data
    // source; the other choices' areas painted in the background colour.
    void DrawChoiceMarks(TwipsSurface &surface, qint32 study, qint32 data);

    // Pointer over a point: the custom pointer over every area that is not
    // read-only. Updates the model's page item.
    bool HoverAt(float x, float y);

private:
    MainPageModel &m_model;
    MarkedText m_markup;
};
