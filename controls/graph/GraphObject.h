#pragma once

// The graph object under the mouse: its code (0 none, 1 to 38, below), where
// it was hit, and its tooltip text from the control's string table.
//
// Codes: 1/2 sales line and yearly point, 3 sales trend growth label, 4 and
// 8 sales projection start and end value labels, 5 estimated sales growth,
// 6/7 sales trend and projection markers, 9 quarterly sales point; 10 to 18
// the same for EPS (12 trend growth, 13/17 value labels, 14 estimated
// growth, 15/16 markers, 18 quarterly point); 19 to 21 pre-tax line, yearly
// and quarterly point; 22 year label; 23 current price; 24 price bar; 25
// zones; 26/27 method captions; 28 recent-quarter box; 29 header or logo;
// 30/31 EPS and sales trend legend captions; 32 to 38 header areas 0 to 6.

#include "GraphData.h"

#include <QString>

class Localizer;

class GraphObject
{
public:
    qint32 intObject = 0;
    Point objLocation;

    // The string-table number of a code's tooltip: 137 for a code outside
    // 1..38; codes 1 and 2 share 101, 12 and 30 share 109, and so on.
    static int toolTipTextId(qint32 code);
    // The tooltip of the current code, "Resource ID: n" when the table has
    // no text for it (or there is no table).
    QString strToolTipText(const Localizer *strings) const;

    // Sets the code from a child's name as the widget calls its objects
    // ("lblEstEPS" -> 14); names of labels also set the location to the
    // label's left and top. "picHeader"/"imgLogo" keep 29 and 32..38 and
    // give 29 otherwise. Any other name leaves the object as it was.
    void SetObjectFromControl(const QString &name, float left = 0, float top = 0);
};
