#pragma once

// What every band of a report needs to paint itself and to remember what it
// painted, shared by the report control and its bands: the surface (the
// screen paper, the printer or a recording), the three report fonts and the
// colours, the value array of the shown company, the layout unit TabWidth,
// the alert-circle flag and the click area of each item, and the highlight
// mark. One class serves every report; what differs from one report to the
// next is a ReportDrawSettings.
//
// Item ids index the value array, the circle flags and the click areas.
// Coordinates are in the surface's scale (twips). Colours are 0x00BBGGRR
// longs; 0x800000xx are desktop colours (vb::colorFromLong). Nothing here
// throws: an id out of range, a missing surface or a missing area makes the
// step concerned do nothing.

#include "ClickArea.h"
#include "FontSubstitution.h"
#include "ReportValue.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class QRandomGenerator;
class TwipsSurface;

// A report's string table: the text of an id, or the default given when the
// table has none.
using ReportStrings = std::function<QString(int id, const QString &fallback)>;

// Colour ids of GetColor.
enum ReportColorIds : int {
    idForeColor = 1,
    idTitleColor = 2,
    idDataColor = 3,
    idDisabledColor = 4,
    idEditBoxColor = 5,
    idCircleColor = 6,
    idStrikeOutColor = 7,
    idGridShadeColor = 8,
};

struct ReportDrawSettings
{
    int lastItemId = 985;     // items 1..lastItemId have a circle flag and a click area
    int generalId = 998;      // CircleData's "every item"
    int headerFirst = 1, headerLast = 2;   // items of band 1
    int gridFirst = 100, gridLast = 985;   // items of band 2
    // The alert ellipse around an item's area of width w and height h:
    // height h' = heightFactor x h, left = x - leftFactor x w, top = y -
    // topFactor x h', width = widthFactor x w.
    double circleHeightFactor = 1.1;
    double circleLeftFactor = 0.01;
    double circleTopFactor = 0.05;
    double circleWidthFactor = 0.99;
    // The item the template renderer centres and prints without spacing.
    int rendererSpacedItem = 335;
    // Colour id 2 gives the data colour instead of the title colour (the
    // summary report draws its titles in the data colour).
    bool titleColorIsData = false;
};

class ReportDrawState
{
public:
    explicit ReportDrawState(const ReportDrawSettings &settings = ReportDrawSettings());

    const ReportDrawSettings &settings() const { return m_settings; }

    // --- Set by the control before a pass ---------------------------------------
    TwipsSurface *surface = nullptr;
    double TabWidth = 0;
    QVector<ReportValue> vntData;
    FontSpec LargeFont, SmallFont, TitleFont;
    qint32 DataColor = 0xFF0000;
    qint32 ForeColor = 0;
    qint32 TitleColor = 0;
    qint32 EditBoxColor = 0x80FFFF;
    qint32 CircleColor = 255;
    qint32 DisabledColor = qint32(0x80000011);
    qint32 GridShadeColor = 0xFFFFFF;
    bool blnPrinter = false;
    bool blnShowHighlight = true;
    bool blnShowCircles = true;
    bool blnShowFractions = false;
    QImage imgLogo;
    int CurrentHighlightSection = 0;
    ReportStrings strings;
    // Where the circles take their random start (the program's generator
    // when null; tests seed their own).
    QRandomGenerator *random = nullptr;

    // The text of an id (the default without a string table).
    QString LoadString(int id, const QString &fallback = QString()) const;
    // The value of an item, an empty cell outside the array.
    ReportValue value(int id) const;

    // --- Colours ----------------------------------------------------------------
    // On paper every band counts as enabled. 1 fore, 2 title (data with
    // titleColorIsData), 3 data, 6 circle: the colour when shown, else the disabled colour; 4 the disabled
    // colour; 7 red (255) when shown; 8 the shade colour when shown, else
    // white; 5 white on paper, the edit-box colour on screen when enabled and
    // highlighting, else the surface's background colour; any other id 0.
    qint32 GetColor(int idColor, bool blnEnabled) const;

    // --- Circles ----------------------------------------------------------------
    // generalId sets or clears every flag; another id its own (ids outside
    // 1..lastItemId store nothing). Draws nothing.
    void CircleData(int id, bool blnCircle);
    bool IsDataCircled(int id) const;
    // The ellipse around the item's area, when circles are shown, the item is
    // circled and has an area.
    void DrawCircle(int id, bool blnEnabled);
    // The box the ellipse of an area is fitted to.
    QRectF circleBox(ClickArea &area) const;

    // --- Click areas ------------------------------------------------------------
    void ResetClickArea();
    // A new area (x, y)-(x + width, y + height) for the item, replacing its
    // last one; ids outside 1..lastItemId store nothing.
    void SaveClickObject(float x, float y, float width, float height, const ReportValue &value, int id,
                         bool blnReadOnly);
    // The area of the lowest item id whose rectangle holds the point (edges
    // included); null when none.
    std::shared_ptr<ClickArea> GetCurrentDataObject(float x, float y) const;
    std::shared_ptr<ClickArea> GetDataObject(int id) const;
    // 1 for the header items, 2 for the grid items, -1 otherwise.
    int GetSectionByDataItemID(int id) const;

    // --- Bands and the mark -----------------------------------------------------
    // Paints the rectangle in the surface's background colour (screen only).
    void ClearSectionArea(float x1, float y1, float x2, float y2);
    // The highlight mark: a red frame the control shows over the surface.
    struct Mark
    {
        bool visible = false;
        QRectF rect; // surface units
    };
    const Mark &mark() const { return m_mark; }
    void hideMark() { m_mark.visible = false; }
    void setMarkVisible(bool visible) { m_mark.visible = visible; }
    // Shows (or hides) the mark round (x1, y1)-(x2, y2), its left edge 30
    // twips in; a target within 30 twips of the mark on every edge leaves it
    // where it is. Nothing while printing.
    void DrawHighlight(bool blnShow, float x1, float x2, float y1, float y2);

    // --- Labelled values and templates ------------------------------------------
    // Prefix, the value in its box (edit-box fill on screen when editable,
    // underline except for item 100) and suffix on one line; the value in
    // the data colour (the strike-out colour when struck), the text shown
    // the default when the value is blank. Registers the value's area.
    // Leaves the surface's fore colour and font size as it found them.
    void PrintSection(int enumObject, const QString &strPrefix, const QString &strSuffix, const QString &strDefault,
                      const QString &strValue, float sngLeft, float sngTop, float sngWidth, float sngHeight,
                      int enumValueAlig, bool blnReadOnly, bool blnEnabled, bool blnStrikeThru);
    // Prints a "~" template with word wrap (ReportTemplate.cpp). The font
    // the surface had on entry is set back on every path.
    void PrintResourceSection(const QString &sItem, float sngLeft, float sngTop, bool blnEnabled);

private:
    bool inRange(int id) const { return id >= 1 && id <= m_settings.lastItemId; }

    ReportDrawSettings m_settings;
    QVector<bool> m_circles;                           // index = item id
    QVector<std::shared_ptr<ClickArea>> m_clickAreas;  // index = item id
    Mark m_mark;
};
