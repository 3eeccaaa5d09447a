#pragma once

// The comparison sheet drawn on a twips surface: the four sections with
// their rules, labels, company cells and best marks, the company header
// with each company's count of marks, the header band with the preparer
// and the date, and the printed page around them. The same calls draw the
// screen picture, the printed page and a recording in tests.
//
// Units: on the sheet x is in sheet units (7.6 across on screen; -0.2 to
// 7.8 on paper) and y in twips from the sheet's top (on paper: units of the
// printed page's scale). The header band on screen keeps its twips.
//
// While drawing, every line and section header registers the rectangle it
// covers; the pointer routine finds the object under the pointer from them
// (the last drawing's), so hit tests use the drawing's own units.

#include "ClickArea.h"
#include "ComparisonModel.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <memory>

class TwipsSurface;

// The pointer a position asks for.
enum class SheetPointer { Default, Cell, UserLine };

// Which surface a pointer position was taken on.
enum class SheetSurface { Sheet, Strip, Header };

class ComparisonSheet
{
public:
    explicit ComparisonSheet(ComparisonModel &model);

    // --- Sizes ----------------------------------------------------------------------
    // The sheet's text size for a control width (twips): a thousandth of
    // the width, scaled for a few screen widths (twips): 24000 x 0.8, 9600
    // and 15360 x 1.1, 12000 x 1.25.
    static float BaseFontSize(float widthTwips, float screenWidthTwips);
    // Sets the sheet's font for the control's size and the font factor (at
    // least 7 points) and answers the height the sheet takes before it is
    // drawn: 59 text lines, at least the control's height.
    float SizeSheet(TwipsSurface &sheet, float controlWidth, float controlHeight, float fontFactor,
                    float screenWidth);

    // --- Drawing --------------------------------------------------------------------
    // Draws the whole sheet on target: on screen (not paper) the strip (may
    // be null) gets the company-name rows again; afterwards sheetHeight()
    // is the height the sheet takes on screen.
    void DrawSheet(TwipsSurface &target, TwipsSurface *strip);
    // One section (1 to 4) drawn again on the last target over a white box
    // that leaves its neighbours untouched, as a click or a user-line change
    // needs; then the company header when asked.
    void DrawSection(int section, bool companyHeader);
    // The company names and counts of marks over the company columns.
    void DrawCompanyHeader();
    // The header band: title, preparer, date and the caption over the
    // company columns; on screen also its frame (logoWidth: the logo's width
    // in twips, the divider sits one and a half of it in).
    void DrawHeader(TwipsSurface &surface, float logoWidth);

    // The printed page before the header and the sheet: margins, the page
    // frame with the print logo, the footer and the sheet's scale.
    void PreparePrintPage(TwipsSurface &printer);
    // The font size of the printed sheet (9 points unless set smaller to fit).
    void setPrintFontSize(double points) { m_printFontSize = points; }
    double printFontSize() const { return m_printFontSize; }
    // Where the last drawing's sheet ended (its last rule), in device
    // pixels of the surface it was drawn on.
    double lastBottomPixels() const { return m_lastBottomPixels; }
    // Where the footer of the last printed page starts, in device pixels.
    double footerTopPixels() const { return m_footerTopPixels; }

    // Forgets the surfaces of the last drawing (a recording or a printer that
    // is about to go); DrawSection does nothing until the next DrawSheet.
    void detach()
    {
        objSurface = nullptr;
        objStrip = nullptr;
    }

    // Heights of the last screen drawing, twips.
    float sheetHeight() const { return m_sheetHeight; }
    float stripHeight() const { return m_stripHeight; }
    float lineHeight() const { return sngLineHeight; }

    // The section frame of the marked section (enumMarkSection 1 to 4) in
    // sheet units and twips; empty when none shows.
    QRectF sectionMarkRect() const;

    // --- Pointer --------------------------------------------------------------------
    // Makes the object under (x, y) the current one and answers the pointer
    // a click there would call for.
    SheetPointer TrackPointer(float x, float y, SheetSurface surface);
    // The hit area registered for an object code, null when none.
    ClickArea *clickArea(int code) const;

    // A formatted range: "45.26-30.1" -> "45.3-30.1"; a text without "-"
    // unchanged; each side read as a leading number ("-2-3" -> "0.0-2.0").
    static QString FormatRange(const QString &text);
    // The leading part of a name that fits a width in the current font:
    // the whole trimmed name when it fits, else up to the first blank of
    // the part that fits, else the characters that fit.
    QString FitText(const QString &text, float width) const;
    static int CountSelected(const QVector<bool> &marks);

    // --- Header fields --------------------------------------------------------------
    // A labelled field: the label, a rule from its end, the value centred
    // (or as aligned) in the value colour.
    void PrintSection(const QString &label, const QString &value, float left, float top, float width, float height,
                      TwipsSurface &surface, int alignment, bool doubleRule, bool shade, float valueOffset);

private:
    bool onPaper() const;
    QString text(int id) const { return m_model.text(id); }
    void SaveClickArea(float x, float y, float width, float height, int code);
    void SetSectionColors(int section);
    bool grayed(int section) const;
    void rule(float y);
    void columnRules(float top, float bottom);

    void DrawSectionTitle(const QString &title, const QString &subtitle, float y, float height);
    void DrawLineCaption(const QString &caption, const QString &caption2, QString reference, QString reference2,
                         float x, float y, float width, float height);
    void DrawLineCells(int row, float y, float height);
    void DrawCell(float x, float y, float height, bool selected, TwipsSurface &surface);
    void printValue(int company, int row, float y, float height, bool range);
    // A value of line 5 or 6 with the company's judged trend under it.
    void printValueAndTrend(int company, int row, float y, float height);
    void printLabel(const QString &label, float y, float height);
    // The white box of a section drawn alone; false when the section is
    // drawn as part of the whole sheet for the first time.
    void clearForRedraw(int section);

    void Part1();
    void Part2();
    void Part3();
    void Part4();
    void DrawCompanyTitles(int leader, const QVector<int> &counts);

    ComparisonModel &m_model;
    TwipsSurface *objSurface = nullptr;
    TwipsSurface *objStrip = nullptr;
    int intTopOffset = 0;
    float sngLineHeight = 0;
    float sngHeadLineHeight = 0;
    qint32 lngValueColor = 0;
    qint32 lngPageTop = 0;
    qint32 lngPageHeight = 0;
    double m_printFontSize = 9;
    float m_sheetHeight = 0;
    float m_stripHeight = 0;
    double m_lastBottomPixels = 0;
    double m_footerTopPixels = 0;
    QVector<std::shared_ptr<ClickArea>> objClickAreas;
};
