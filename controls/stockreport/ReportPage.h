#pragma once

// The drawing of the stock study report page, one instance per control: the
// page geometry and fonts, the nine section routines, the label texts with
// their word mark-up, the answer and choice boxes, the click areas and hit
// test, and the assistant's circles. It draws on whatever twips surface it
// is given (the screen picture, a printer or PDF, a recording in tests).
//
// Units: across, the page is 7.6 units wide on screen and on paper. Down,
// the screen picture counts in twips from its top; a printed page is 11
// units high. Every vertical distance of the sections is a multiple of the
// line height lh = TextHeight("A"), so the same code serves both.
//
// Sections follow each other down the page; each one records its band (top
// and height) on screen and hands on to the next one. A redraw of one
// section goes down the chain only as long as heights change, so an edit
// that keeps its section's height repaints that section alone.

#include "ClickArea.h"
#include "ReportCircles.h"
#include "StockReportModel.h"
#include "ReportCatalogue.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <array>
#include <functional>
#include <memory>

class TwipsSurface;

// What the pointer looks like over the item under it.
enum class ReportPointer { Default, EditValue, ChoiceBox };

class ReportPage
{
public:
    // The host of the page: the state holder and item values it draws, its
    // string table and what a screen drawing asks of the picture.
    struct Host
    {
        // The text with that number, "" when the table has none.
        std::function<QString(int)> loadString;
        // The screen picture must become this many twips high; what is drawn
        // on it stays. Not called while printing.
        std::function<void(float heightTwips)> setPictureHeight;
        // The section outline moved (shown or hidden), for the widget.
        std::function<void()> outlineChanged;
    };

    ReportPage(ZRDStockReportModel &model, Host host);

    ZRDStockReportModel &model() { return m_model; }
    StockReportData &data() { return m_model.reportData(); }
    ReportCircles &circles() { return m_circles; }
    const ReportCircles &circles() const { return m_circles; }

    // --- Page fonts (screen) -------------------------------------------------
    // The base font size in points for a control sngWidth twips wide, on a
    // screen screenWidthTwips wide: width / 1000, times 0.8 on a 1600-pixel
    // screen, 1.1 on 640 and 1024, 1.25 on 800; no minimum here.
    static float ScreenFontSize(float sngWidth, float screenWidthTwips);
    // Five sizes (base, at least 7, at index 1; base - 1, + 1, + 3, - 2),
    // the line height of each on the picture, the picture's height (125
    // base lines, at least the control's height, in twips) and its scale
    // width 7.6. The picture is left at size index 4, the size the page is
    // drawn in. Returns the picture height in twips.
    float SetupPageFonts(float sngWidth, float sngHeight, TwipsSurface &picture, float screenWidthTwips);
    float fontSize(int index) const { return m_fontSizes[size_t(index)]; }
    float lineHeight(int index) const { return m_lineHeights[size_t(index)]; }

    // --- Drawing ---------------------------------------------------------------
    // The whole page on the screen picture (blnPrint false) or on a printer
    // (blnPrint true: two pages, the job is not ended here).
    void DrawReport(TwipsSurface &target, bool blnPrint);
    // The screen picture was made anew (a resize): the next full drawing
    // clears all of it.
    void pictureReset() { m_clearedBottom = -1; }
    // Redraws one section on the screen picture last drawn (and the sections
    // below it while heights change). Nothing before a screen drawing.
    void RedrawSection(int section);
    // The section an item code belongs to: 0..99 section 0 … 700..799
    // section 7, 800..999 section 8; -1 outside 0..999.
    static int SectionOfItem(int code);

    void DrawSection(int section, bool blnPrint);
    void DrawSection0(bool blnPrint);
    void DrawSection1(bool blnPrint);
    void DrawSection2(bool blnPrint);
    void DrawSection3(bool blnPrint);
    void DrawSection4(bool blnPrint);
    void DrawSection5(bool blnPrint);
    void DrawSection6(bool blnPrint);
    void DrawSection7(bool blnPrint);
    void DrawSection8(bool blnPrint);

    // How many times each section routine ran since the counters were reset
    // (diagnostics and tests of the redraw chain).
    const std::array<int, 9> &sectionDrawCounts() const { return m_drawCounts; }
    void resetSectionDrawCounts() { m_drawCounts.fill(0); }

    // --- Section outline ---------------------------------------------------------
    // Guided mode: puts the outline around a drawn section and makes it the
    // marked one; a section not drawn hides the outline and keeps the marked
    // section. Outline off: no marked section (-1), outline hidden.
    void MarkSection(int section);
    bool outlineVisible() const { return m_outlineVisible; }
    // The outline's rectangle in page units across and twips down.
    QRectF outlineRect() const { return m_outlineRect; }
    // The band of a section (0..8); out values unchanged for another number.
    void GetSectionBand(int section, float &top, float &height) const;

    // --- Hit test ------------------------------------------------------------------
    // Records the area of a drawn item (one per item code; a later area of
    // the same code replaces the earlier one).
    void SaveClickArea(float sngX, float sngY, float sngWidth, float sngHeight, const QVariant &vntValue,
                       int intObject, bool blnReadOnly);
    // The item under a point of the screen picture becomes the current item:
    // the section by height (below every band: section 8, code 800), then
    // the first click area holding the point. Returns the pointer to show.
    ReportPointer MouseMoveAt(float sngX, float sngY);
    StockReportObject &GetReportObject() { return m_model.GetReportObject(); }
    const QVector<std::shared_ptr<ClickArea>> &clickAreas() const { return m_clickAreas; }

    // --- Pieces of a section (public for the tests) ---------------------------------
    void DrawLabelText(bool blnPrint, int lngTextID, float sngX, float sngY, float sngMaxWidth, float sngLineLeft,
                       bool blnEnabled);
    void DrawWrappedAnswer(bool blnPrint, const QString &strLabel, const QString &strAnswer, float sngLeft,
                           float sngTop, float sngWidth, float sngLineHeight, int lngItem, bool blnEnabled);
    void DrawItemValue(bool blnPrint, const QString &strPrefix, const QString &strSuffix, const QVariant &vntValue,
                       const QString &strFormat, float sngX, float sngY, float sngWidth, float sngHeight,
                       int intAlign, int lngObject, bool blnNewLine, bool blnDoubleLine, const QString &strBlank,
                       bool blnReadOnly, bool blnEnabled, bool blnShowZero);
    void DrawChoiceBoxes(bool blnPrint, const QString &strLabel, const QString &strMiddle, qint32 lngChoice,
                         float sngX, float sngY, float sngWidth, float sngHeight, int intFirstObject,
                         bool blnEnabled);
    // The stored value of an item; a box of a section 0 row reads its row's
    // first box. An empty value outside the array.
    QVariant GetItemValue(int code) const;
    // The text an inline field of a label shows for the item.
    QString FormatInlineItem(int code) const;
    // A label text by number, "Resource ID: n" when the table lacks it.
    QString LabelText(int id) const;

    // Page geometry of the drawing under way (page units).
    float sngLeftMargin = 0.1f;
    float sngRightEdge = 7.55f;
    float sngTitleRuleLeft = 0.05f;
    float sngValueLeft = 3.99f;
    float sngLabelWidth = 3.3915f;

    TwipsSurface *target() const { return m_target; }
    // Points the page pieces at a surface without drawing (tests draw one
    // label or box at a time).
    void setTarget(TwipsSurface *surface) { m_target = surface; }
    // The page height the sections asked for last, in twips.
    float pictureHeight() const { return m_pictureHeight; }
    int printedPages() const { return m_pageNumber; }

private:
    void runSection(int n, bool blnPrint);
    // An inline answer of a label at the print position, in boxes of the
    // answers' font size: one box where it fits, else wrapped within the
    // line's left edge and right end (right). Leaves x after the last box
    // and returns the piece drawn last (the whole value when unwrapped).
    QString drawInlineAnswer(bool blnPrint, const QString &value, int fieldId, double boxSize, float sngLineLeft,
                             double right, bool readOnly, bool blnEnabled, bool showZero);
    float sectionContent(int n, bool blnPrint);
    float section0(bool blnPrint);
    float section1(bool blnPrint);
    float section2(bool blnPrint);
    float section3(bool blnPrint);
    float lowerSection(int n, bool blnPrint);
    // The height a section takes on paper from the print position, drawn
    // on a recording that is thrown away.
    float measureSection(int n);
    void endFirstPrintedPage();
    void ResetScreenPage();
    void SetupPrintedPage();
    void eraseBand(float top, float height);
    void foreColorFor(bool enabled, bool blnPrint);
    // Starts a printed page anew when a section would not fit on this one.
    void breakPageIfFull(bool blnPrint, float neededHeight);
    void setPictureHeight(float heightTwips);
    float &top(int section);
    float &height(int section);
    bool enabled(int section) const;

    ZRDStockReportModel &m_model;
    Host m_host;
    ReportCircles m_circles;
    TwipsSurface *m_target = nullptr;
    bool m_drawnOnScreen = false;
    // Everything below the section being drawn is blank: the chain runs on
    // to the last section without comparing heights.
    bool m_pageClean = false;
    bool m_pictureGrew = false;
    // How far down the screen picture may hold drawing (twips), and in which
    // colour it was cleared; -1: the whole picture needs clearing.
    float m_clearedBottom = -1;
    qint32 m_clearedColor = 0;
    const TwipsSurface *m_clearedSurface = nullptr;

    std::array<float, 5> m_fontSizes{};
    std::array<float, 5> m_lineHeights{};
    float m_pictureHeight = 0; // twips

    QVector<std::shared_ptr<ClickArea>> m_clickAreas;
    // While set, a saved area is added beside the item's earlier ones (the
    // pieces of a wrapped answer) instead of replacing them.
    bool m_keepItemAreas = false;
    bool m_outlineVisible = false;
    QRectF m_outlineRect;
    std::array<int, 9> m_drawCounts{};
    int m_pageNumber = 1;

    // The words of each label, by text number, with the text they were
    // split from: every drawing prints the same labels, and a changed
    // string table is split again.
    const QStringList &labelWords(int textId, const QString &text);
    QHash<int, std::pair<QString, QStringList>> m_labelWords;
};
