#pragma once

// The check list's sheet: the drawing state of one control (target surface,
// font-size ladder, row heights, content edges, section colours, hit areas,
// section extents, circles, the current item, the remembered own answers),
// the drawing of the header block and of Parts 1 to 4 on any twips surface
// (the screen paper, the printer, a recording), and the sheet's reactions
// to the user: hover, clicks, the pop-up menu and its commands. Nothing here
// touches a widget: the control hands in the dialogs (a test scripts them)
// and the whole-sheet redraw.
//
// Coordinates: the sheet and the printed page are 7.6 units wide; y runs
// down in twips. The screen header block is in twips both ways.

#include "CheckListData.h"
#include "ClickArea.h"
#include "MenuGroups.h"

#include <QRandomGenerator>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class TwipsSurface;

// The one current item: set by the hover, used by clicks, the menu, the
// tip and the assistant request.
struct CheckListObject
{
    QVariant vntValue;
    Point objLocation;           // last mouse position, in the units of its surface
    int enumObject = cloCheckList;
};

// One assistant ring.
struct CircleEntry
{
    int enumObject = -1; // -1 a free entry
    qint32 lngColor = 0;
    float sngWidth = 2;
};

// Where the section mark stands after a pass.
struct MarkPlacement
{
    bool visible = false;
    bool onHeader = false; // section 0: header coordinates (twips)
    QRectF rect;           // sheet units: x 0..7.6, y twips
    qint32 color = 0;
    int width = 1;
};

// What a pointer over an item says a left click would do.
enum class CheckListPointer { Arrow, OpensOrSteps, Ticks, Picks };

class CheckListSheet
{
public:
    explicit CheckListSheet(CheckListData &data);
    CheckListSheet(const CheckListSheet &) = delete;
    CheckListSheet &operator=(const CheckListSheet &) = delete;

    CheckListData &data;

    // --- Texts ----------------------------------------------------------------
    // The text table; a number it lacks gives "". Without a table every
    // text is empty and an explanation shows its own number.
    std::function<QString(int)> loadString;
    QString text(int id) const { return loadString ? loadString(id) : QString(); }

    // --- Dialogs and redraws, handed in by the control ------------------------
    // The value dialog: the typed text after OK, nothing after Cancel.
    // number: only a number above 0 with at most two decimals is accepted.
    std::function<std::optional<QString>(const QString &caption, const QString &value, bool number)> valueDialog;
    // The explanation window: the edited text (line breaks joined) after OK
    // or the window's close box, the old text after Cancel.
    std::function<QString(const QString &oldValue)> explanationDialog;
    // The whole sheet drawn again on the screen (its height may change).
    std::function<void()> redrawSheet;

    // The width of the screen in twips (the base font scales only for four
    // exact widths).
    float screenWidthTwips = 0;

    // --- Drawing state (one set per control) ----------------------------------
    TwipsSurface *objTarget = nullptr;
    std::array<float, 5> sngFontSize{};
    std::array<float, 5> sngRowHeight{};
    float sngLeftX = 0.05f, sngRightX = 7.55f, sngIndentX = 0.3f, sngPadX = 0.16f;
    qint32 lngCurDataColor = 0;
    qint32 lngCurStrikeColor = 0;
    bool blnCurHighlight = false;
    QVector<std::shared_ptr<ClickArea>> objClickAreas; // by item code; null where none
    std::array<Point, 11> objSectionExtents{};         // X the top, Y the height
    float sngHeaderMarkLeft = 0, sngHeaderMarkWidth = 0;
    float sngPEColumnX = 0;
    std::array<float, 5> sngTablePEHigh{};
    std::array<float, 5> sngTablePELow{};
    std::array<QString, 7> strPriorAnswer;
    QVector<CircleEntry> udtCircles; // empty until the first CircleOn or Clear
    CheckListObject objCurrentItem;
    // The sheet's height in twips as the last screen pass left it (Part 4
    // ends the sheet two lines below its last answer).
    float sngSheetHeight = 0;
    MarkPlacement mark;
    // The rings open at random places: seeded from the clock at the start
    // of every pass, or by a test that wants the same rings again.
    QRandomGenerator random;
    std::optional<quint32> fixedSeed;

    // --- Metrics --------------------------------------------------------------
    float ScreenFontSize(float controlWidthTwips) const;
    // Fills the ladder and the row heights on the surface (its font is left
    // "Arial Narrow" at step 4) and returns the sheet height: 87 rows of the
    // base size, at least the control's height.
    float SetSheetMetrics(TwipsSurface &surface, float controlWidthTwips, float controlHeightTwips);

    // --- Primitives -------------------------------------------------------------
    void DrawPartHeading(bool printing, const QString &number, const QString &title, float y, int object);
    void DrawLeaderLine(bool printing, const QString &label, const QString &tag, double value, float x, float y,
                        float width, float height, float valueShare, int object, bool currency, bool showZero,
                        bool doubleRule, bool unit);
    void DrawFillInValue(bool printing, const QString &label, const QString &value, float x, float y, float width,
                         float height, int align, TwipsSurface &surface, bool doubleRule, bool highlight,
                         float valueWidthAdd);
    // A question, its answer cell (ruled, with the choice words under it)
    // and the trailing words, at (x, y) rows of the height given. An answer
    // too long for what is left of the line wraps within the cell; the
    // number of the cell's lines is returned (1 unless it wrapped).
    int DrawAnswerLine(bool printing, QString question, const QString &answer, QString trailing,
                       QString choice1, QString choice2, float x, float y, float height, float widthFactor,
                       int object, bool highlight, int align, bool checkMark, int choice1Object,
                       int choice2Object);
    // The width the same line takes when its answer does not wrap, and the
    // number of lines its answer takes when the line starts at x.
    float AnswerLineWidth(QString question, const QString &answer, const QString &trailing,
                          const QString &choice1, const QString &choice2, float widthFactor) const;
    int AnswerLineRows(QString question, const QString &answer, const QString &trailing, const QString &choice1,
                       const QString &choice2, float x, float widthFactor) const;
    // On paper: a new page (set up as the second) when less than height is
    // left above the notes at the foot of the last page.
    void KeepRoomOnPrintedPage(bool printing, float height);
    // The top of the notes printed at the foot of the last page.
    float PrintedNotesTop();
    // An answer as the sheet shows it: one longer than the answer boxes take
    // is cut to their length, its last character "…" ("" stays "").
    static QString ShownAnswer(const QString &stored);
    // The text in lines no wider than width in the surface's font, cut at
    // blanks where it can (a word wider than the width is split); "" gives
    // one empty line.
    static QStringList WrapToWidth(const QString &text, float width, const TwipsSurface &surface);
    void RegisterClickArea(float x, float y, float width, float height, const QVariant &value, int object);
    void SetSectionExtent(float top, float height, int section);
    void SetSectionColours(bool printing, int section, qint32 colour);
    static QString FormatChoiceWord(const QString &text);

    // --- Answer cycling -----------------------------------------------------------
    // The next answer of a two-choice question: the first word gives the
    // second, the second the own answer last remembered in the slot, anything
    // else (remembered first) the first word. Case-blind.
    QString CycleAnswer(const QString &choice1, const QString &choice2, const QString &current, int slot);

    // --- The sheet --------------------------------------------------------------
    // The header block: on screen (twips both ways, logoWidth the screen
    // logo's width) or at the top of the first printed page.
    void DrawSheetHeader(TwipsSurface &surface, bool printing, float logoWidthTwips);
    // One whole pass: Parts 1 to 4 and the section mark.
    void DrawSheet(TwipsSurface &surface, bool printing);
    void BeginSheetPass(bool printing);
    void DrawPart1(bool printing);
    void DrawPart2(bool printing);
    void DrawPart2B(bool printing);
    void DrawExplanation(bool printing, const QString &label, float x, float y, float width, float rowHeight,
                         int object);
    void DrawSubHeading(const QString &text, float width, int object);
    void DrawPart3(bool printing);
    void DrawPriceEarningsTable(bool printing, float y);
    void DrawColumnHeader(const QString &line1, const QString &line2, const QString &line3, float x, float y,
                          float w, float h);
    void FillPriceEarningsTable(bool printing, float x0, float top, float w, float h);
    void RegisterTableClickAreas(bool printing, float x0, float top, float w, float h);
    QString FormatPE(float value, const QString &format, bool showZero) const;
    void DrawPart4(bool printing);
    // A printed page: scale 7.6 by 15840 over the printable area, the corner
    // block on the first page, the footer on every page.
    void SetupPrintPage(TwipsSurface &printer, bool firstPage);
    void PlaceSectionMark();
    // The extent of a section as the mark frames it: top, height + 30.
    Point MarkExtent(int section) const;

    // --- Circles --------------------------------------------------------------------
    void SetCircle(int item, qint32 colour, float width);
    void RemoveCircle(int item);
    void ClearCircles();
    bool FindCircle(int item, qint32 &colour) const;
    void DrawItemCircle(bool printing, int item, float x, float y, float width, float height, bool skipLead);

    // --- Hover, clicks, menus -----------------------------------------------------------
    // Makes the item under (x, y) current; onHeader: the whole header is one
    // item. Returns the pointer a click there calls for.
    CheckListPointer HitTestItem(float x, float y, bool onHeader);
    bool IsItemInactive(int item) const;
    // The left click on the current item; true when an answer changed. The
    // part concerned is drawn again on surface (the screen paper).
    bool ClickItem(TwipsSurface &surface);
    void BuildPopupMenu(mdlMenu::PopupMenuGroups &menu, int item, bool circled);
    // A menu command (2 to 22 but 21) on the current item; true when an
    // answer changed.
    bool ApplyMenuCommand(TwipsSurface &surface, int command);
    // The What's-This text number of an item, and its text (the number
    // itself when the table has none).
    static int WhatsThisId(int item);
    QString strWhatThis(int item) const;

    // Menu captions kept at start-up.
    QString strClearText, strOwnAnswerText, strChoiceHeading;
    void LoadAnswerMenuTexts();

private:
    float AnswerCellWidth(float questionWidth, const QString &answer, const QString &choice1,
                          const QString &choice2, float widthFactor) const;
    // The lines of an answer cell starting at answerLeft: the answer whole,
    // or wrapped within a cell narrowed to what is left of the line.
    QStringList AnswerCellLines(float answerLeft, const QString &answer, float trailingWidth, bool checkMark,
                                float &cellWidth) const;
    bool setAnswer(QString &field, const QString &value);
    void redrawPart(int part, TwipsSurface &surface);
    void addAnswerMenu(mdlMenu::PopupMenuGroups &menu, const QString &current, const QString &first,
                       const QString &second, int firstCode, int secondCode);
    void drawTotalAndAverage(const QVector<double> &values, float x, float y, float wv, float h,
                             const QString &format, float &total, float &average, const QVector<bool> *strikes,
                             bool dropNegatives);
};

namespace mdlCheckList {

// How many of values[first..last] are at or above the threshold; an index
// past the array's end counts nothing.
int CountYearsAtOrAbove(int first, int last, double threshold, const QVector<double> &values);

// The total of the values not struck; weighted: value i times
// (last - i + 1). last 0 means the array's last index.
float StrikeTotal(const QVector<double> &values, const QVector<bool> &strikes, bool weighted, int last = 0);

} // namespace mdlCheckList
