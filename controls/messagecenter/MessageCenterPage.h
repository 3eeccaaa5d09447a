#pragma once

// The drawing of one guidance page on a twips surface: its text laid out in
// the page mark-up (MarkedText) with the live figures of the bound company
// (a figure the company lacks shows why, in its place), the click areas of
// its links and values, and the hit test under the pointer. It draws on
// whatever surface it is given: the control's page picture, or a recording
// in tests.
//
// Units: the page is 7.6 units across and counts twips down (the surface's
// vertical scale is twips). The page is laid out whole, however long.

#include "MarkedText.h"

#include <QString>

#include <limits>
#include <optional>

class MessageCenterModel;
class TwipsSurface;

class MessageCenterPage
{
public:
    static constexpr double pageWidthUnits = 7.6;
    // The page's font, drawn in the face the font substitution gives it
    // (the same on every machine, so the pages break their lines alike).
    static QString pageFontName() { return QStringLiteral("Comic Sans MS"); }

    explicit MessageCenterPage(MessageCenterModel &model);

    MarkedText &markup() { return m_markup; }

    // The automatic base size in points for a control sngWidth twips wide on
    // a screen screenWidthTwips wide: the width / 275, times 0.8 on a
    // 24000-twip screen, 1.1 on 9600 or 15360, 1.25 on 12000; at least 9.
    static float BaseFontSize(float sngWidth, float screenWidthTwips);
    // Prepares the surface for a control of that size: font "Arial Narrow"
    // at the base size less 2 (the size the page then takes), 7.6 units
    // across, twips down. Returns that size.
    float ScalePageSurface(TwipsSurface &surface, float sngWidth, float screenWidthTwips);

    // Lays out the page on the surface at the base size, from its top: the
    // surface is cleared to the background colour first and the click
    // areas are made anew. With draw false it only measures. Returns the
    // page's height in twips (the end of its text and a tenth of a line).
    // Measuring may stop once the page passes stopBelow twips (the height
    // then only tells that the page is taller).
    double RenderPage(TwipsSurface &surface, qint32 page, double baseSize, bool draw = true,
                      double stopBelow = std::numeric_limits<double>::infinity());

    // The pointer over a point of the page.
    enum class Pointer { Default, Link };
    struct Hover
    {
        Pointer pointer = Pointer::Default;
        // The surface's tooltip: a new text, or nothing to leave it as it is.
        std::optional<QString> toolTip;
    };
    // Updates the model's page item (the item under the point, 0 for none).
    Hover HoverAt(float x, float y, bool showTips);

private:
    // The page text with a figure the company lacks replaced by why, in
    // words that wrap as the text does (in italics: they are no figure).
    QString withReasons(const QString &text) const;

    MessageCenterModel &m_model;
    MarkedText m_markup;
};
