/*
 * Lays out the analysis page, draws its header and second part, and can redraw the lower parts
 * alone when nothing above them has changed. DrawAnalysisPage empties the registers, sets margins
 * and fonts, computes the results and runs the parts from top to bottom, each starting from the
 * CurrentY left before it. The drawing fills the registers that the lookup methods answer from.
 * After a screen drawing the data and results are copied; RedrawFromSection compares with those
 * copies, rewinds the surface to a saved start and goes on with DrawFromPart. On the screen
 * SetupPageFonts has to run first.
 */
#include "AnalysisPage.h"

#include "AnalysisStrings.h"
#include "SafeDivide.h"
#include "TwipsSurface.h"
#include "VB.h"
#include "mdlKDFMiscDraw.h"
#include "mdlKDFMiscPage.h"

using AnalysisStrings::Text;

namespace {

constexpr qint32 Grey = 0x808080;

// Restores the surface's font name and size when a heading is done.
class FontKeeper
{
public:
    // Only the name and size are kept; bold stays as the caller leaves it. The surface is held by
    // reference and must outlive the keeper.
    explicit FontKeeper(TwipsSurface &surface) : m_surface(surface), m_name(surface.FontName()), m_size(surface.FontSize()) {}
    ~FontKeeper()
    {
        m_surface.setFontName(m_name);
        m_surface.setFontSize(m_size);
    }

private:
    TwipsSurface &m_surface;
    QString m_name;
    double m_size;
};

} // namespace

AnalysisPage::AnalysisPage(AnalysisData &data) : m_data(data) {}

// The base size grows with the control's width: 10000 twips with a font factor and a screen factor
// of 1 give 10, hence the sizes 9, 10, 11, 13 and 8. The same control on a screen of 24000 twips
// gets 8, and so 7, 8, 9, 11 and 6.
float AnalysisPage::SetupPageFonts(float controlWidth, float controlHeight, float fontFactor, TwipsSurface &picture,
                                   float screenWidthTwips)
{
    float factor = 1;
    if (screenWidthTwips == 24000)
        factor = 0.8f;
    else if (screenWidthTwips == 9600 || screenWidthTwips == 15360)
        factor = 1.1f;
    else if (screenWidthTwips == 12000)
        factor = 1.25f;
    float base = float(mdlKDFMisc::SafeDivide(controlWidth, 1000)) * factor * fontFactor;
    // Written as a negated comparison so that a base that is not a number also becomes 7; base < 7
    // would let it through.
    if (!(base >= 7))
        base = 7;
    m_fontSize = {base - 1, base, base + 1, base + 3, base - 2};
    picture.setFontName(QStringLiteral("Arial Narrow"));
    for (size_t i = 0; i < 5; ++i) {
        picture.setFontSize(m_fontSize[i]);
        m_lineHeight[i] = float(picture.TextHeight(QStringLiteral("A")));
    }
    float height = 10 * m_lineHeight[3] + 12 * m_lineHeight[2] + 50 * m_lineHeight[1];
    if (height < controlHeight)
        height = controlHeight;
    picture.setFontSize(m_fontSize[4]);
    // A new layout: only a whole drawing fits it.
    m_drawnValid = false;
    return height;
}

// Everything the previous drawing registered is dropped first, so that its items cannot mix with
// the new ones. The surface pointer is kept after the call, as RedrawFromSection accepts only that
// same surface.
void AnalysisPage::DrawAnalysisPage(bool printing, TwipsSurface &surface)
{
    m_surface = &surface;
    m_printing = printing;
    m_partStarts = {};
    m_drawnValid = false;
    m_clickAreas.clear();
    m_formulaValues.clear();
    m_strikes = {};
    m_sectionCorners = {};
    if (printing) {
        m_leftMargin = 0.3f;
        m_rightEdge = 7.7f;
        m_gap = 0.2f;
        surface.Scale(0, 0, 8, 16000);
        mdlKDFMisc::PrintLogoBlock(surface, 0.25f, 360, m_rightEdge + 0.05f, 15480, m_data.lngForeColor, false, true,
                                   0, Text(2), QStringLiteral("\u00A9 ") + Text(1), QImage(), false);
        surface.setCurrentY(288);
        m_fontSize = {8, 9, 10, 12, 7};
        for (size_t i = 0; i < 5; ++i) {
            surface.setFontSize(m_fontSize[i]);
            m_lineHeight[i] = 1.15f * float(surface.TextHeight(QStringLiteral("A")));
        }
        surface.setFontSize(m_fontSize[1]);
        surface.setFontName(QStringLiteral("Arial Narrow"));
    } else {
        m_leftMargin = 0.05f;
        m_rightEdge = 7.55f;
        m_gap = 0.1f;
        // A size of 0 means that SetupPageFonts has not run, as it stores at least 7 here. The
        // surface is left as it is, but the registers are already empty.
        if (m_fontSize[1] == 0)
            return;
        surface.Cls();
        surface.setFontSize(m_fontSize[1]);
        surface.setFontName(QStringLiteral("Arial Narrow"));
    }
    // 18 columns of 0.4167 make 7.5, the screen's span from 0.05 to 7.55: four for the row labels,
    // ten for the years, two for the average and two for the trend word.
    m_columnWidth = 0.4167f;
    m_indent = 0.4f;
    m_itemLeft = 0.65f;

    // The numbers of every section first, so that each part draws values
    // that belong to this company and this drawing.
    mdlAnalysis::ComputeAnalysisPage(m_data, m_results);
    DrawHeaderAndPart2();
    surface.setCurrentY(surface.CurrentY() + 100);
    DrawFromPart(0);
    if (!printing) {
        // Copied after the drawing, because the drawing itself writes section tops into m_data. A
        // copy taken earlier could hold an old top and look like a change at the next
        // RedrawFromSection.
        m_drawnData = m_data;
        m_drawnResults = m_results;
        m_drawnValid = true;
    }
}

// Serves both the whole drawing and the partial one, so that the two take the same steps. Each
// start is saved just before its part draws; with part 1, the start saved for Part 3 stays usable
// for a later call.
void AnalysisPage::DrawFromPart(int part)
{
    TwipsSurface &s = *m_surface;
    if (part == 0) {
        SavePartStart(0);
        DrawPart3();
        s.setCurrentY(s.CurrentY() + 100);
    }
    SavePartStart(1);
    DrawPart4();
    s.setCurrentY(s.CurrentY() + 100);
    DrawPart5();
}

void AnalysisPage::SavePartStart(int part)
{
    PartStart &start = m_partStarts[size_t(part)];
    start = {};
    const TwipsSurface &s = *m_surface;
    // A negative mark, from paper or from a surface that gives none, leaves the start invalid, and
    // RedrawFromSection then refuses.
    start.mark = m_printing ? -1 : s.drawingMark();
    if (start.mark < 0)
        return;
    start.valid = true;
    // The values go in by position and must follow the member order of SurfaceState. Neighbours
    // such as the three colours share a type, so a swap would compile unnoticed.
    start.surface = {s.font(),      s.ForeColor(), s.BackColor(),       s.FillColor(), s.FillStyle(),
                     s.DrawWidth(), s.DrawStyle(), s.FontTransparent(), s.CurrentX(),  s.CurrentY()};
    start.clickAreas = m_clickAreas;
    start.strikes = m_strikes;
    start.sectionCorners = m_sectionCorners;
    start.itemStrikeColor = m_itemStrikeColor;
    start.itemHighlight = m_itemHighlight;
}

bool AnalysisPage::RedrawFromSection(int section, TwipsSurface &surface)
{
    int part = section == 3 ? 0 : section == 6 ? 1 : -1;
    if (part < 0 || m_printing || m_surface != &surface || !m_drawnValid)
        return false;
    // The results have to be new before the comparisons, which set them against those of the last
    // drawing. When the method returns false after this line, m_results is already updated while
    // the picture is still the old one.
    mdlAnalysis::ComputeAnalysisPage(m_data, m_results);
    if (part == 1 && !SameAbovePart4())
        part = 0;
    if (part == 0 && !SameAbovePart3())
        return false;
    const PartStart start = m_partStarts[size_t(part)];
    // Validity is tested first, so rewindDrawing is not called with a mark of -1. Once it has
    // succeeded, the drawing after the mark is gone and the method has no failing return left.
    if (!start.valid || !surface.rewindDrawing(start.mark))
        return false;
    const SurfaceState &state = start.surface;
    surface.setFont(state.font);
    surface.setForeColor(state.foreColor);
    surface.setBackColor(state.backColor);
    surface.setFillColor(state.fillColor);
    surface.setFillStyle(state.fillStyle);
    surface.setDrawWidth(state.drawWidth);
    surface.setDrawStyle(state.drawStyle);
    surface.setFontTransparent(state.fontTransparent);
    surface.setCurrentX(state.x);
    surface.setCurrentY(state.y);
    // Going back to the saved registers drops the areas and cells of the parts about to be drawn,
    // so an item that no longer appears leaves nothing behind.
    m_clickAreas = start.clickAreas;
    m_strikes = start.strikes;
    m_sectionCorners = start.sectionCorners;
    m_itemStrikeColor = start.itemStrikeColor;
    m_itemHighlight = start.itemHighlight;

    DrawFromPart(part);
    // The base of comparison moves on with the picture; otherwise the next call would compare with
    // a drawing that is no longer on the surface.
    m_drawnData = m_data;
    m_drawnResults = m_results;
    return true;
}

// Whether the header and Part 2 would be drawn as they were: the fields
// they read.
bool AnalysisPage::SameAbovePart3() const
{
    // This names the fields that count, so a field that the header or Part 2 starts to read must
    // be added here. A forgotten one would leave an outdated picture standing.
    const AnalysisData &a = m_data, &b = m_drawnData;
    return m_results.part2 == m_drawnResults.part2 && a.strCompany == b.strCompany
           && a.datLastStudied == b.datLastStudied && a.intLastFullYear == b.intLastFullYear
           && a.lngForeColor == b.lngForeColor && a.lngDataColor == b.lngDataColor
           && a.lngStrikeColor == b.lngStrikeColor && a.blnDebt2Equity == b.blnDebt2Equity
           && a.blnShowHighlight == b.blnShowHighlight && a.enumGraySection == b.enumGraySection
           && a.vntExcPTI == b.vntExcPTI && a.vntExcROE == b.vntExcROE && a.vntExcDbt2Eq == b.vntExcDbt2Eq
           && a.sngSection2Top == b.sngSection2Top;
}

// Whether Parts 2 and 3 would be drawn as they were: everything but what
// only Parts 4 and 5 show. A field missing from the lists below only costs
// a redraw from higher up.
bool AnalysisPage::SameAbovePart4() const
{
    // Works the other way round from SameAbovePart3: the fields of the lower parts are blanked in
    // copies of both sides, and all the rest must match. A field may be blanked here only if
    // neither Part 2 nor Part 3 shows it.
    const auto part4On = [](AnalysisData d) {
        d.sngSelHighPrice = d.sngSelLowPrice = 0;
        d.sngJudAvgHighPE = d.sngJudAvgLowPE = d.sngJudAvgLowPr = 0;
        d.sngRecentLow = d.sngProjEPS = d.sngCurrentEPS = d.sngCalc10YrLow = 0;
        d.enumZoneOption = 0;
        d.vntFYNHiPE = d.vntFYNLowPE = d.vntFYNBuyBelow = d.vntFYNSellAbove = {};
        d.vntHighPEList = d.vntLowPEList = d.vntLowPriceList = {};
        d.sngSection4Top = d.sngSection5Top = 0;
        d.sngUpDownRatio = d.sngPriceApp = d.sngDivYield = d.sngTotalReturn = 0;
        return d;
    };
    const auto part3Up = [](AnalysisResults r) {
        r.sngCalcHighPrice = r.sngCalcProjEPS = r.sngLowPriceA = r.sngLatestYearEPS = 0;
        r.sngCalcRecentLow = r.sngLowPriceD = 0;
        r.sngLowPriceCandidates = {};
        r.zones = {};
        r.sngSimpleAppreciation = r.sngSimpleTotal = r.sngProjEPSBack = 0;
        return r;
    };
    return part3Up(m_results) == part3Up(m_drawnResults) && part4On(m_data) == part4On(m_drawnData);
}

// ---------------------------------------------------------------------------
// Registers

ClickArea *AnalysisPage::clickArea(int item)
{
    // The pointer leads into the map and holds only until a drawing replaces the areas; an item
    // that was not registered gives null.
    const auto it = m_clickAreas.find(item);
    return it != m_clickAreas.end() ? &it->second : nullptr;
}

float AnalysisPage::ClickAreaTop(int item)
{
    ClickArea *area = clickArea(item);
    return area ? area->objUpperLeft()->Y : 0.0f;
}

std::optional<std::pair<float, float>> AnalysisPage::formulaValue(int item) const
{
    const auto it = m_formulaValues.find(item);
    if (it == m_formulaValues.end())
        return std::nullopt;
    return it->second;
}

Point AnalysisPage::sectionCorner(int section) const
{
    return section >= 0 && section < 12 ? m_sectionCorners[size_t(section)] : Point();
}

void AnalysisPage::AddClickArea(float left, float top, float width, float height, int item, const QVariant &value)
{
    ClickArea area;
    area.Save(left, top, width, height, value.isValid() ? value : QVariant(QString()), false, item, 0, 0);
    m_clickAreas[item] = area;
}

void AnalysisPage::AddStrikeObject(float left, float top, float right, float bottom, float fontSize,
                                   const QString &text, int index)
{
    // The 35 cells run in fives: 0 to 14 for the three rows of Part 2, then from 15 the low
    // prices, from 20 the high ratios, from 25 the low ratios and from 30 the payouts. Any other
    // index is ignored.
    if (index < 0 || index >= int(m_strikes.size()))
        return;
    StrikeObject &s = m_strikes[size_t(index)];
    s.objUpperLeft = {left, top};
    s.objLowerRight = {right, bottom};
    s.sngFontSize = fontSize;
    s.strValue = text;
    s.saved = true;
}

void AnalysisPage::SetSectionCorner(float top, float height, int section)
{
    // The Point serves as a band here: X holds the top and Y the height, not a second coordinate.
    if (section >= 0 && section < 12)
        m_sectionCorners[size_t(section)] = {top, height};
}

void AnalysisPage::SetItemColor(int section, qint32 color)
{
    // Besides the pen colour this sets the strike colour and the highlight flag, so it must run
    // before code that reads either. With enumGraySection at 3, section 3 keeps its colours while
    // section 6 turns grey and loses its highlight; -1 greys nothing, and paper is never greyed.
    m_itemHighlight = m_data.blnShowHighlight;
    m_itemStrikeColor = m_data.lngStrikeColor;
    if (!m_printing && m_data.enumGraySection != -1 && m_data.enumGraySection < section) {
        m_itemStrikeColor = Grey;
        m_itemHighlight = false;
        color = Grey;
    }
    m_surface->setForeColor(color);
}

void AnalysisPage::DrawPartHeading(const QString &number, const QString &title)
{
    TwipsSurface &s = *m_surface;
    FontKeeper keep(s);
    s.setCurrentY(s.CurrentY() + 0.25 * s.TextHeight(QStringLiteral("A")));
    s.setFontName(QStringLiteral("Times New Roman"));
    s.setFontBold(true);
    s.setFontSize(m_fontSize[3] + 1);
    s.setCurrentX(m_leftMargin);
    if (!number.isEmpty())
        s.Print(number + u' ', false);
    s.setFontSize(m_fontSize[2]);
    // The title is smaller than the number before it, so it is moved down, on the screen by the
    // difference of the two line heights, to stand level with the number's foot.
    s.setCurrentY(s.CurrentY()
                  + (m_printing ? 0.15 * s.TextHeight(QStringLiteral("A")) : m_lineHeight[3] - m_lineHeight[2]));
    s.Print(title, true);
    s.setDrawWidth(m_printing ? 5 : 2);
    s.Line(m_leftMargin, s.CurrentY(), m_rightEdge, s.CurrentY());
    s.setCurrentX(m_leftMargin);
    s.setDrawWidth(1);
    // FontKeeper does not restore bold, so it is cleared here.
    s.setFontBold(false);
    s.setCurrentY(s.CurrentY() + 0.25 * s.TextHeight(QStringLiteral("A")));
}

void AnalysisPage::PrintParagraph(const QString &text, float left, float width)
{
    TwipsSurface &s = *m_surface;
    const float lineH = float(s.TextHeight(QString()));
    QString rest = text;
    do {
        const QString line = mdlKDFMisc::FitTextToWidth(rest, width, s);
        mdlKDFMisc::PrintInCellAtTextLeft(line, width, lineH, left, float(s.CurrentY()), s, 0, true);
        // At least one character is taken off each time, so the loop ends even when the width is
        // too small for a single one. An empty text still goes through once.
        rest.remove(0, std::max<qsizetype>(line.size(), 1));
    } while (!rest.isEmpty());
}

// ---------------------------------------------------------------------------
// Part 2

void AnalysisPage::DrawHeaderAndPart2()
{
    TwipsSurface &s = *m_surface;
    const float L = m_leftMargin, R = m_rightEdge, w = m_columnWidth;
    const float x0 = L + 4 * w;
    const float y0 = float(s.CurrentY());
    m_data.sngSection2Top = y0;

    // Page header: company and study date, right-aligned. A long name is
    // cut with an ellipsis rather than run over the page's left edge.
    s.setForeColor(m_data.lngDataColor);
    const QString studied = QString(10, u' ')
                            + (m_data.datLastStudied.isValid() && !vb::isZeroDate(m_data.datLastStudied)
                                   ? vb::formatDate(m_data.datLastStudied, QStringLiteral("mmm d, yyyy"))
                                   : QString());
    const float headerWidth = R - L - float(s.TextWidth(QStringLiteral("A")));
    // The part's heading shares the line on the left; the name gives way
    // to it.
    double headingWidth = 0;
    {
        // Uses the same typeface, weight and sizes as DrawPartHeading; if that method changes,
        // this measurement has to follow, or the name could run into the heading.
        FontKeeper keep(s);
        s.setFontName(QStringLiteral("Times New Roman"));
        s.setFontBold(true);
        s.setFontSize(m_fontSize[3] + 1);
        headingWidth = s.TextWidth(QStringLiteral("2 "));
        s.setFontSize(m_fontSize[2]);
        headingWidth += s.TextWidth(Text(102));
    }
    const QString header =
        mdlKDFMisc::elideToWidth(s, m_data.strCompany,
                                 headerWidth - headingWidth - s.TextWidth(QStringLiteral("WW") + studied))
        + studied;
    const float headerHeight = float(s.TextHeight(header));
    mdlKDFMisc::PrintInCellAtTextLeft(header, headerWidth, headerHeight, L, y0 + 0.2f * headerHeight, s, 1, true);

    s.setForeColor(m_data.lngForeColor);
    s.setCurrentY(y0);
    DrawPartHeading(QStringLiteral("2"), Text(102));
    AddClickArea(L, y0, R - L, float(s.CurrentY()) - y0, 0);

    const float y2 = float(s.CurrentY());
    const float h = m_lineHeight[1] * 1.1f * 1.4f;
    s.setDrawWidth(m_printing ? 2 : 1);
    s.Line(x0, y2, R, y2);
    s.Line(R, y2, R, y2 + h);
    for (int r = 0; r < 3; ++r) {
        if (r < 2 || m_data.blnDebt2Equity)
            DrawPart2RowFrame(r, h, y2, x0);
    }

    SetItemColor(0, m_data.lngForeColor);
    for (int i = 0; i < 10; ++i)
        mdlKDFMisc::PrintInCellAtTextLeft(QString::number(m_data.intLastFullYear - 9 + i), w, h, x0 + i * w, y2, s,
                                          2, true);
    mdlKDFMisc::PrintInCellAtTextLeft(Text(190), 2 * w, h, R - 2 * w, y2, s, 2, true);

    float small = m_fontSize[4] / 1.2f;
    s.setFontSize(small);
    if (small < 7)
        s.setFontName(QStringLiteral("Small Fonts"));
    if (m_printing)
        s.setFontSize(5);
    const float xa = R - 4 * w + (m_printing ? float(s.TextWidth(QStringLiteral("    "))) : 0.0f);
    mdlKDFMisc::PrintInCellAtTextLeft(Text(191), 2 * w, h / 2, xa, y2, s, 2, true);
    mdlKDFMisc::PrintInCellAtTextLeft(Text(103), 2 * w, h / 2, xa, y2 + h / 2, s, 2, true);

    s.setFontSize(m_fontSize[4]);
    s.setFontName(QStringLiteral("Arial Narrow"));
    DrawPart2Label(QStringLiteral("A"), Text(104), 4 * w, h, y2 + h, L + 0.05f);
    SetItemColor(1, m_data.lngForeColor);
    DrawPart2Label(QStringLiteral("B"), Text(105), 4 * w, h, y2 + 2 * h, L + 0.05f);
    if (m_data.blnDebt2Equity) {
        SetItemColor(2, m_data.lngForeColor);
        DrawPart2Label(QStringLiteral("C"), Text(106), 4 * w, h, y2 + 3 * h, L + 0.05f);
    }
    // Taken after the last label, so the part ends higher when row C is hidden. The table drawn
    // below moves CurrentY, and this value puts it back.
    const float ye = float(s.CurrentY());
    // Both must be set before the next two calls, which place everything by them. The areas come
    // before the table because the table writes its averages and trend words into them.
    m_rowHeight[0] = h;
    m_part2Top = y2 + h;
    AddPart2ClickAreas();
    DrawPart2Table(x0);
    s.setCurrentY(ye - 0.25 * s.TextHeight(QStringLiteral("A")));
}

void AnalysisPage::DrawPart2RowFrame(int row, float h, float y2, float x0)
{
    TwipsSurface &s = *m_surface;
    const float w = m_columnWidth;
    SetItemColor(row, m_data.lngForeColor);
    const float t = y2 + (row + 1) * h;
    if (m_itemHighlight && !m_printing) {
        // The yellow goes behind the five latest years and the trend word, and is drawn before the
        // lines so that these stay visible.
        mdlKDFMisc::DrawBox(x0 + 5 * w, t, 5 * w, h, 0, AnalysisHighlightYellow, AnalysisHighlightYellow, true, false, s, 1);
        mdlKDFMisc::DrawBox(x0 + 12 * w, t, 2 * w, h, 0, AnalysisHighlightYellow, AnalysisHighlightYellow, true, false, s, 1);
    }
    SetSectionCorner(t, h, row);
    const int keptWidth = s.DrawWidth();
    if (m_printing)
        s.setDrawWidth(2);
    s.Line(m_leftMargin, t, m_rightEdge, t + h, std::nullopt, LineBox::Box);
    s.setDrawWidth(keptWidth);
    if (row == 0)
        DrawPart2ColumnLines(x0, y2, 2 * h, row);
    else
        DrawPart2ColumnLines(x0, t, h, row);
}

void AnalysisPage::DrawPart2ColumnLines(float x0, float top, float height, int section)
{
    SetItemColor(section, m_data.lngForeColor);
    for (int k = 0; k <= 12; ++k) {
        if (k == 11)
            continue;
        const float x = x0 + k * m_columnWidth;
        m_surface->Line(x, top, x, top + height);
    }
}

void AnalysisPage::DrawPart2Label(const QString &letter, const QString &text, float w, float h, float top,
                                  float left)
{
    TwipsSurface &s = *m_surface;
    s.setFontSize(m_fontSize[0]);
    s.setFontBold(true);
    mdlKDFMisc::PrintInCellAtTextLeft(letter, w, h, left, top, s, 0, true);
    s.setFontBold(false);
    s.setFontSize(m_fontSize[4]);
    mdlKDFMisc::PrintInCellAtTextLeft(text, w, h, left + float(s.TextWidth(letter)) + m_gap, top, s, 0, true);
}

void AnalysisPage::AddPart2ClickAreas()
{
    const float L = m_leftMargin, R = m_rightEdge, w = m_columnWidth, h = m_rowHeight[0], T = m_part2Top;
    const bool rowC = m_data.blnDebt2Equity;
    AddClickArea(L, T, 9 * w, h, 1);
    AddClickArea(L, T + h, 9 * w, h, 2);
    // A hidden row C gets no area at all, so no point of the page is in it.
    if (rowC)
        AddClickArea(L, T + 2 * h, 9 * w, h, 3);
    AddClickArea(L + 9 * w, T, 5 * w, (rowC ? 3 : 2) * h, 4);
    AddClickArea(L + 14 * w, T, 2 * w, h, 5);
    AddClickArea(L + 14 * w, T + h, 2 * w, h, 6);
    AddClickArea(L + 14 * w, T + 2 * h, 2 * w, h, 9);
    AddClickArea(R - 2 * w, T, 2 * w, h, 7);
    AddClickArea(R - 2 * w, T + h, 2 * w, h, 8);
    AddClickArea(R - 2 * w, T + 2 * h, 2 * w, h, 10);
}

void AnalysisPage::DrawPart2Table(float x0)
{
    TwipsSurface &s = *m_surface;
    const float w = m_columnWidth, h = m_rowHeight[0], T = m_part2Top;
    const float c = w - 0.025f;
    s.setFontSize(m_fontSize[1]);
    const QVector<bool> *flags[3] = {&m_data.vntExcPTI, &m_data.vntExcROE, &m_data.vntExcDbt2Eq};
    for (int i = 0; i < 10; ++i) {
        // The lists hold the latest year first: column 0 shows entry 9 and column 9 shows entry 0.
        const int year = 9 - i;
        for (int r = 0; r < 3; ++r) {
            const Part2Row &row = m_results.part2[size_t(r)];
            if (!row.blnShown)
                continue;
            const float top = T + r * h;
            SetItemColor(r, m_data.lngDataColor);
            const QString text = vb::format(row.values[size_t(year)], QStringLiteral("##0.0"));
            // Only the five latest years can be struck. Row 1, column 7 gets cell 5 + 2 = 7 and
            // shows entry 2.
            if (i >= 5) {
                // Cells run oldest to latest from left to right: cell n of a row
                // holds year 4 - n, whose flag is the year's own.
                AddStrikeObject(x0 + i * w, top, x0 + i * w + c, top + h, float(s.FontSize()), text, 5 * r + i - 5);
                if (vb::at(*flags[r], year, false)) {
                    s.setFontStrikethru(true);
                    s.setForeColor(m_itemStrikeColor);
                }
            }
            // A figure keeps clear of the cell's left edge as of its right one.
            mdlKDFMisc::PrintInCellAtTextLeft(text, c - 0.025f, h, x0 + i * w + 0.025f, top, s, 1, true, true);
            s.setFontStrikethru(false);
        }
    }
    const int averageItems[3] = {5, 6, 9};
    const int trendItems[3] = {7, 8, 10};
    for (int r = 0; r < 3; ++r) {
        const Part2Row &row = m_results.part2[size_t(r)];
        if (!row.blnShown)
            continue;
        const float top = T + r * h;
        SetItemColor(r, m_data.lngDataColor);
        // The average is held in percent and the format multiplies by 100, so 12.5 is divided
        // first to show as 12.5%.
        mdlKDFMisc::PrintInCellAtTextLeft(vb::format(row.sngAverage / 100.0, QStringLiteral("##0.0%")), 2 * w - 0.05f,
                                          h, m_leftMargin + 14 * w + 0.025f, top, s, 2, true, true);
        mdlKDFMisc::PrintInCellAtTextLeft(row.strShownWord, 2 * w, h, m_leftMargin + 16 * w, top, s, 2, true);
        if (ClickArea *a = clickArea(averageItems[r]))
            a->setVntValue(row.sngAverage);
        if (ClickArea *a = clickArea(trendItems[r]))
            a->setVntValue(row.strShownWord);
    }
}
