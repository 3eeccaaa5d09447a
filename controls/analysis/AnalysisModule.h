#pragma once

// What one analysis control keeps for its page besides the widgets: the
// page record, the page with its registers, the item under the pointer,
// the assistant's circles, and the page's reactions to the user: pointer
// tracking and the greyed test, struck values, the item commands, the
// pop-up menus and the drawing of the circles. Nothing here touches a
// widget: the control hands in the dialogs (a test scripts them) and the
// redraw, so every reaction runs without a window.

#include "AnalysisObject.h"
#include "AnalysisPage.h"
#include "MenuGroups.h"

#include <QString>
#include <QVector>

#include <functional>

class TwipsSurface;

// The one-value and two-value judgement dialogs as the commands call them.
struct OneValueRequest
{
    QString caption;
    float value = 0;
    float reset = 0;
    QString prefix;
    QString format;
    bool allowNegative = false;
};
struct OneValueAnswer
{
    float value = 0;
    bool changed = false; // false after Cancel, Esc or the close box
};
struct TwoValueRequest
{
    QString caption;
    float high = 0, highReset = 0, low = 0, lowReset = 0;
    QString prefix;
    QString format;
    bool allowNegative = false;
    int item = 0; // zrdPart4A1 starts in the high box, else the low box
};
struct TwoValueAnswer
{
    float high = 0, low = 0;
    bool changed = false;
};
struct AnalysisDialogs
{
    std::function<OneValueAnswer(const OneValueRequest &)> oneValue;
    std::function<TwoValueAnswer(const TwoValueRequest &)> twoValue;
};

// The assistant's rings: at most one per item.
class AnalysisCircles
{
public:
    struct Entry
    {
        int enumObject = 0;
        qint32 lngColor = 0;
        float sngWidth = 2;
    };
    // A second call for the same item replaces its colour and width.
    void AddCircle(int enumObject, qint32 lngColor, float sngWidth);
    void RemoveCircle(int enumObject);
    void ClearCircles() { m_entries.clear(); }
    // True and the colour when the item has a ring; colour untouched else.
    bool GetCircle(int enumObject, qint32 &lngColor) const;
    const QVector<Entry> &entries() const { return m_entries; }

private:
    QVector<Entry> m_entries;
};

// The shape the pointer takes over an item.
enum class PointerShape { Default, Strike, Change, Options };

class AnalysisModule
{
public:
    AnalysisModule();
    AnalysisModule(const AnalysisModule &) = delete;
    AnalysisModule &operator=(const AnalysisModule &) = delete;

    AnalysisData data;
    AnalysisPage page{data};
    AnalysisObject item;
    AnalysisCircles circles;
    AnalysisDialogs dialogs;
    // Draws the page again after a change (from Part 2, 3 or 4 on: 2, 3, 6;
    // 0 the whole page). Without one the page's numbers are only computed
    // again.
    std::function<void(int fromSection)> redraw;

    // --- Pointer, greyed part, struck values --------------------------------
    // Makes the item under (x, y) the current item (the part whose band
    // holds y when no item does) and says which pointer to show.
    PointerShape TrackPointer(float sngX, float sngY);
    // Whether the item at height y lies in the part the guided study has not
    // come to yet.
    bool IsItemGreyed(int enumObject, float sngX, float sngY);
    // The strike entry under the point, -1 when none.
    int StrikeEntryAt(float sngX, float sngY) const;
    bool IsStrikeCellEmpty(float sngX, float sngY) const;
    // Strikes or restores the value under the point and clears what
    // depended on it; true when a flag changed (the page is redrawn).
    bool ClickStrike(float sngX, float sngY);
    // The struck flag an entry 0 to 34 stands for, null for another index.
    QVector<bool> *StrikeFlags(int entry, int *yearIndex);
    // Every struck year of Part 2 (row C only while it is shown) or Part 3
    // is cleared; the page is not redrawn.
    void ResetPart2Strikes();
    void ResetPart3Strikes();

    // --- Commands -----------------------------------------------------------
    // Runs a click or menu command on the current item. With a point (x or y
    // above 0) an item of the greyed part does nothing. True when the
    // analysis changed (the page has been redrawn).
    bool ExecuteItemCommand(int intTag, float sngX = 0, float sngY = 0);
    // The trend word of commands 2 to 5, "" for another code.
    static QString TrendWordText(int intTag);
    // The next trend word of a Part 2 trend cell; the page is redrawn.
    void CycleTrendWord(int enumObject);

    // --- Menus and circles ---------------------------------------------------
    // Fills the pop-up menu of the item right-clicked at (x, y).
    void BuildItemMenu(float sngX, float sngY, int enumObject, bool blnCircled, mdlMenu::PopupMenuGroups &menu);
    // The rings of the circled items in the page's order, grey in the
    // greyed part; nothing while circles are off.
    void DrawItemCircles(bool printing, TwipsSurface &surface);

    // The extreme of low-price candidates 0, 5 and 6 of the last drawing.
    float sngLowPriceSearch(bool blnLow) const;

private:
    void redrawFrom(int section);
    void guideUpdate();
    void growthUpdate(float projected, float current);
    float freshAverage(const QVector<double> &values, const QVector<bool> &struck) const;
    bool askOneValue(int captionId, float shown, float reset, bool currency, const QString &format,
                     bool allowNegative, float &result);
    bool resetToDefault(int enumObject);
    bool enterValue(int enumObject);
    bool enterAveragePEs(int enumObject);
    bool chooseHighPE(float value);
    bool chooseLowPE(float value);
    bool chooseLowPrice(int index);
    float circleLabelWidth(int enumObject, TwipsSurface &surface) const;
    void drawObjectCircle(bool printing, int enumObject, int areaItem, bool greyed, TwipsSurface &surface);
};
