#pragma once

// The analysis page of one control: its layout state (margins, font sizes,
// line heights), the registers a drawing rebuilds (click areas, struck
// value cells, section bands) and the drawing of the page on a twips
// surface (the screen picture or the printer). Nothing is shared between
// pages: two controls draw two pages.
//
// Units: x in page units (7.6 across the screen picture, 8 across the
// printable width), y in twips on the screen and 0 … 16000 on paper.

#include "AnalysisCompute.h"
#include "AnalysisData.h"
#include "ClickArea.h"
#include "FontSubstitution.h"

#include <QString>

#include <array>
#include <map>
#include <optional>
#include <utility>

class TwipsSurface;

// The pale yellow behind the items a beginner should look at first.
constexpr qint32 AnalysisHighlightYellow = 0x80FFFF;

// How far the guide's frame round a section stands outside the section's
// band, above and below (twips).
constexpr float MarkMargin = 30;

// One struck-able value cell: its corners, font size and the text shown.
struct StrikeObject
{
    Point objUpperLeft;
    Point objLowerRight;
    float sngFontSize = 0;
    QString strValue;
    bool saved = false;
    bool blnOnObject(float x, float y) const
    {
        return saved && objUpperLeft.X <= x && x <= objLowerRight.X && objUpperLeft.Y <= y && y <= objLowerRight.Y;
    }
};

class AnalysisPage
{
public:
    explicit AnalysisPage(AnalysisData &data);

    AnalysisData &data() { return m_data; }
    AnalysisResults &results() { return m_results; }
    const AnalysisResults &results() const { return m_results; }

    // Font sizes and line heights of the screen page from the control's
    // size (twips) and font factor; the screen's width in twips picks a
    // size factor. Sets the picture's scale width to 7.6 and returns the
    // page height in twips (never less than the control's height).
    float SetupPageFonts(float controlWidth, float controlHeight, float fontFactor, TwipsSurface &picture,
                         float screenWidthTwips);

    // Computes every section and draws the page. On the screen nothing is
    // drawn before SetupPageFonts has run.
    void DrawAnalysisPage(bool printing, TwipsSurface &surface);

    // Draws the screen page again from Part 3 (section 3) or Part 4
    // (section 6) down, after a command changed what those parts show:
    // every section is computed again, the surface takes back its drawing
    // from where that part began, and the parts from there on are drawn
    // anew, exactly as a whole-page drawing would draw them (a part that
    // now ends higher or lower moves everything below it). When something
    // a part above shows has changed too (the current ratio of Part 3 after
    // the current earnings of 4B were reset), the drawing starts from that
    // part. False, with nothing drawn, when only a whole-page drawing gives
    // the right picture: no screen drawing of this page on this surface, a
    // surface that cannot take back its drawing, a new layout, or a change
    // of what Part 2 shows. The caller then draws the whole page.
    bool RedrawFromSection(int section, TwipsSurface &surface);

    // The registers of the last drawing.
    ClickArea *clickArea(int item);
    float ClickAreaTop(int item);
    const StrikeObject &strike(int index) const { return m_strikes.at(size_t(index)); }
    Point sectionCorner(int section) const;
    // Where the last drawing printed the value of a result line (items 60,
    // 62, 65, 67): its left and right x; nothing for a line not drawn.
    std::optional<std::pair<float, float>> formulaValue(int item) const;
    float fontSize(int i) const { return m_fontSize[size_t(i)]; }
    // Where the last screen drawing of the page ends (y, twips): a few lines
    // below the last part. The picture need not be taller than this.
    float pageEnd() const { return m_pageEnd; }

private:
    void DrawHeaderAndPart2();
    void DrawPart2RowFrame(int row, float h, float y2, float x0);
    void DrawPart2ColumnLines(float x0, float top, float height, int section);
    void DrawPart2Label(const QString &letter, const QString &text, float w, float h, float top, float left);
    void AddPart2ClickAreas();
    void DrawPart2Table(float x0);

    void DrawPart3();
    void PrintPairHeader(int k, float c, float y0, const QString &title, const QString &left, const QString &right);
    void PrintCellPair(int k, float c, float y0, const QString &a, const QString &b, const QString &d);
    void AddPart3ClickAreas();
    void DrawPart3Averages();
    // The line of the present price, the year's high and low and the
    // dividend (labels at the even places, figures at the odd ones) made to
    // fit room: the figures too wide for their share are cut.
    static void FitFiguresToLine(QString (&pieces)[8], float room, const TwipsSurface &s);
    float DrawTotalAndAverage(const QVector<double> &values, const QVector<bool> &struck, const QString &format,
                              float x, float y, float stored, bool rightAligned, float computed);
    void DrawAveragePE();
    void DrawCurrentPELine();
    QString priceText(double price) const;

    void DrawPart4();
    void DrawSubHeading(const QString &caption, const QString &text);
    struct Cell
    {
        float left = 0, top = 0, width = 0, height = 0;
    };
    Cell cellOf(int item);
    void DrawPart4Line(const QString &label, const QString &value, const QString &replacement, const Cell &cell,
                       bool highlight, int section, bool stacked, const QString &tag, bool tagBelow);
    void DrawPart4LabelReferences(const QString &label, double labelSize, const Cell &cell);
    // Sets the surface's font so that the label fits in room; the size set.
    double FitLabelFont(const QString &label, float room);
    void DrawLabelledValue(const QString &label, const QString &value, const Cell &cell, int section,
                           const QString &note, bool noteBelow);
    void DrawPart4HighPrice();
    void DrawPart4LowPrice();
    void DrawPart4Zones();
    QString priceOrNA(double value) const;
    QString currency(double value) const;
    // A forecast high or low price as the formula lines show it: "n/a"
    // until it is chosen (above 0).
    QString chosenPrice(double value) const;
    void DrawPart4Ratio();
    void DrawPart5();
    void DrawPart5Returns();
    void DrawPart5ReturnLine(const QString &label, float simple, float compound, float x, float top, float width,
                             float height, bool shown, bool last, const QString &sign);

    void DrawPartHeading(const QString &number, const QString &title);
    // A part's introduction: the text cut into lines no wider than width,
    // each printed one line below the other in the current font.
    void PrintParagraph(const QString &text, float left, float width);
    void SetItemColor(int section, qint32 color);
    void AddClickArea(float left, float top, float width, float height, int item, const QVariant &value = {});
    void AddStrikeObject(float left, float top, float right, float bottom, float fontSize, const QString &text,
                         int index);
    void SetSectionCorner(float top, float height, int section);

    // Where a part began in the last screen drawing: the surface's mark and
    // state and the registers as they stood, so that the drawing can go on
    // from there as if the parts above had just been drawn.
    struct SurfaceState
    {
        FontSpec font;
        qint32 foreColor = 0, backColor = 0, fillColor = 0;
        int fillStyle = 0, drawWidth = 1, drawStyle = 0;
        bool fontTransparent = true;
        double x = 0, y = 0;
    };
    struct PartStart
    {
        bool valid = false;
        int mark = -1;
        SurfaceState surface;
        std::map<int, ClickArea> clickAreas;
        std::array<StrikeObject, 35> strikes;
        std::array<Point, 12> sectionCorners{};
        qint32 itemStrikeColor = 0;
        bool itemHighlight = true;
    };
    void SavePartStart(int part);
    void DrawFromPart(int part);
    bool SameAbovePart3() const;
    bool SameAbovePart4() const;

    AnalysisData &m_data;
    AnalysisResults m_results;
    std::array<PartStart, 2> m_partStarts; // Part 3, Part 4
    // What the screen page was last drawn from.
    AnalysisData m_drawnData;
    AnalysisResults m_drawnResults;
    bool m_drawnValid = false;
    TwipsSurface *m_surface = nullptr;
    bool m_printing = false;

    float m_leftMargin = 0.05f;
    float m_rightEdge = 7.55f;
    float m_gap = 0.1f;
    float m_columnWidth = 0.4167f;
    float m_indent = 0.4f;
    float m_itemLeft = 0.65f;
    std::array<float, 5> m_fontSize{};
    std::array<float, 5> m_lineHeight{};
    std::array<float, 2> m_rowHeight{};
    float m_part2Top = 0;
    float m_part3ColumnWidth = 0;
    float m_part3RowsTop = 0;
    float m_part3LineX = 0; // kept from the drawing before, as the projected line's area uses it
    float m_pageEnd = 0;

    qint32 m_itemStrikeColor = 0xFF;
    bool m_itemHighlight = true;

    std::map<int, ClickArea> m_clickAreas;
    std::map<int, std::pair<float, float>> m_formulaValues;
    std::array<StrikeObject, 35> m_strikes;
    std::array<Point, 12> m_sectionCorners{};
};
