#pragma once

// The arrangement of the main window computed from its size, in twips: the
// logo box and picture at the top of the left panel, the list bar (and the
// message center in the same place) below it, the band that resizes the
// panel, and the four frame lines around the view area.
//
// The layout works on the window's outer size, as the stored window
// position keeps it. The client area is taken as the outer size less
// windowChromeWidth across and windowChromeHeight down (borders, caption
// and menu bar), so that the frame ends 80 twips inside the client area on
// the right and the panel 80 twips above its bottom edge.

#include "ViewInterfaces.h"

#include <QRectF>

inline constexpr float windowChromeWidth = 120.0f;
inline constexpr float windowChromeHeight = 665.0f;

struct MainWindowLayout
{
    float panelWidth = 0;   // after a negative request became 0
    QRectF logoBox;         // lnLogoL/T/R/B
    QRectF logoImage;       // imgLogo
    QRectF listBar;         // SSListBar and zrdMessage; its height may come out negative
    float markX = 0;        // lnMark
    float leftX = 0;        // lnLeft, the frame's left side
    float rightX = 0;       // lnRight
    float topY = 0;         // lnTop
    float bottomY = 0;      // lnBottom
    float panelScale = 0;   // panel width / window width

    // The view area inside the frame lines.
    QRectF viewArea() const;
};

// The whole window: a panel width of 0 takes panelScale times the window
// width; a negative width closes the panel. displayExtra is the extra
// height kept free for large window captions (0, 66 or 150).
MainWindowLayout computeMainWindowLayout(float outerWidth, float outerHeight, float panelWidth,
                                         float panelScale, int displayExtra);

// How much wider than the view area a view is placed: 80 twips for the
// check list and the five portfolio sheets, which run on under the right
// frame line; 0 for the others.
float hostedViewExtraWidth(ViewTypeConstants kind);
