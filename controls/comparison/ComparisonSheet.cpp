/*
 * Draws the comparison sheet on screen or paper, keeps its hit areas and turns pointer positions
 * into the current object of the model. DrawSheet fixes the target, top offset, font and row
 * heights, then runs the four section methods in order, since each starts at the print position
 * the one before it leaves, and draws the company header last. DrawSection repeats one section
 * from the tops stored in the sheet data and so needs an earlier DrawSheet. On paper
 * PreparePrintPage must come first, because DrawHeader and DrawSheet convert twips with the page
 * top and height it records. The value colour is shared state that is set before values are
 * printed.
 */
#include "ComparisonSheet.h"

#include "TwipsSurface.h"
#include "VB.h"
#include "mdlKDFMiscDraw.h"
#include "mdlPrint.h"

#include <algorithm>
#include <cmath>

using namespace ComparisonLayout;

namespace {

constexpr qint32 grey = 0x808080;
constexpr qint32 shadeYellow = 0x80FFFF;
constexpr float headerBand = 1920; // twips of the printed header band
constexpr int textFooterTitle = 166;
constexpr int textFooterNote = 173;

FontSpec withName(FontSpec font, const QString &name)
{
    font.name = name;
    return font;
}

} // namespace

ComparisonSheet::ComparisonSheet(ComparisonModel &model) : m_model(model) {}

bool ComparisonSheet::onPaper() const
{
    // Without a surface the answer is false, so the sheet counts as a screen until DrawSheet has
    // been given a target.
    return objSurface && objSurface->isPaper();
}

// ---------------------------------------------------------------------------
// Sizes

float ComparisonSheet::BaseFontSize(float widthTwips, float screenWidthTwips)
{
    // One point for each 1000 twips of control width, corrected for certain screen widths. A
    // control of 10000 twips gives 10, which becomes 8 on a screen of 24000 and 12.5 on one of
    // 12000.
    float size = widthTwips / 1000;
    // Rounded to a whole number first, so that the comparisons below do not fail on a small
    // fraction in the float.
    const int screen = int(std::lround(screenWidthTwips));
    if (screen == 24000)
        size *= 0.8f;
    else if (screen == 9600 || screen == 15360)
        size *= 1.1f;
    else if (screen == 12000)
        size *= 1.25f;
    return size;
}

// Sets the font before measuring, since the returned height is 59 text lines in that very font.
// The sheet is never lower than the control, and the size never falls under 7: a width of 6000 on
// a screen of 9600 gives 6.6 and is raised to 7.
float ComparisonSheet::SizeSheet(TwipsSurface &sheet, float controlWidth, float controlHeight, float fontFactor,
                                 float screenWidth)
{
    const float size = std::max(7.0f, BaseFontSize(controlWidth, screenWidth) * fontFactor);
    FontSpec font = sheet.font();
    font.name = QStringLiteral("Arial Narrow");
    font.size = size;
    font.bold = font.italic = font.underline = font.strikethru = false;
    sheet.setFont(font);
    const float height = float(59 * sheet.TextHeight(QStringLiteral("A")));
    return std::max(height, controlHeight);
}

// ---------------------------------------------------------------------------
// Hit areas, pointer, colours

void ComparisonSheet::SaveClickArea(float x, float y, float width, float height, int code)
{
    if (code < 0)
        return;
    // The code is the index. Codes need not arrive in order, and the slots skipped by the growth
    // stay null, which readers of the list must check for.
    if (code >= objClickAreas.size())
        objClickAreas.resize(code + 1);
    // A new object replaces the old one at each drawing, so the areas follow the sheet when it is
    // laid out again.
    auto area = std::make_shared<ClickArea>();
    area->Save(x, y, width, height, QString(), false, code, 0, 0);
    objClickAreas[code] = area;
}

// Returns a borrowed pointer, or null for a code out of range or never saved. Do not keep it over
// a redraw, as SaveClickArea puts another object in the slot.
ClickArea *ComparisonSheet::clickArea(int code) const
{
    return code >= 0 && code < objClickAreas.size() ? objClickAreas[code].get() : nullptr;
}

// Updates the current object of the model even when the pointer shape stays the default, so
// callers can rely on the location and object after each call.
SheetPointer ComparisonSheet::TrackPointer(float x, float y, SheetSurface surface)
{
    ComparisonObject &current = m_model.current();
    current.objLocation = Point{x, y};
    if (surface == SheetSurface::Header) {
        current.enumObject = coHeader;
        return SheetPointer::Default;
    }
    current.enumObject = coComparison;
    // The lowest code wins where areas overlap. Outside all areas the object remains coComparison,
    // and vntValue is left as it was.
    for (int code = 0; code < objClickAreas.size(); ++code) {
        ClickArea *area = objClickAreas[code].get();
        if (area && area->blnOnObject(x, y)) {
            current.enumObject = code;
            current.vntValue = area->vntValue();
            break;
        }
    }
    const int code = current.enumObject;
    // This check asks about the current object, so it can only follow the search that sets it.
    // Objects without a data row, for which rowOfObject is negative, end here as well.
    if (m_model.IsCurrentObjectGrayed() || rowOfObject(code) < 0)
        return SheetPointer::Default;
    switch (code) {
    case 11: case 12: case 19: case 20: case 21: case 32: case 33: return SheetPointer::Default;
    default: break;
    }
    const int column = columnAt(x);
    if (column == -2)
        return SheetPointer::Default;
    // Column -1 is accepted only for the two user lines; -2 never leads to a special pointer.
    if (column == -1)
        return code == coSection4Row4 || code == coSection4Row5 ? SheetPointer::UserLine : SheetPointer::Default;
    // column counts from zero and intCompanyCount from one: with three companies, columns 0 to 2
    // pass and column 3 is refused.
    if (column + 1 > m_model.data().intCompanyCount)
        return SheetPointer::Default;
    return m_model.data().text(column, rowOfObject(code)).isEmpty() ? SheetPointer::Default : SheetPointer::Cell;
}

bool ComparisonSheet::grayed(int section) const
{
    return m_model.isSectionGrayed(section);
}

// Sets the label colour on the surfaces directly but keeps the value colour in lngValueColor,
// because the sections switch to it only after labels and cells are drawn. It stays in force until
// the next call.
void ComparisonSheet::SetSectionColors(int section)
{
    const ComparisonData &d = m_model.data();
    qint32 fore = d.lngForeColor;
    lngValueColor = d.lngDataColor;
    // Sections not yet reached are grey on screen; the printed page shows
    // every section in its colours.
    if (grayed(section) && !onPaper())
        fore = lngValueColor = grey;
    if (objSurface)
        objSurface->setForeColor(fore);
    if (objStrip)
        objStrip->setForeColor(fore);
}

// ---------------------------------------------------------------------------
// Small texts

QString ComparisonSheet::FormatRange(const QString &text)
{
    // Only a text with a dash is treated as a range; all others come back unchanged. For example,
    // 8.26-9.5 becomes 8.3-9.5.
    const qsizetype dash = text.indexOf(u'-');
    if (dash < 0)
        return text;
    const float low = float(vb::val(text.left(dash)));
    const float high = float(vb::val(text.mid(dash + 1)));
    const QString one = QStringLiteral("0.0");
    // A side that is not a finite number is shown as 0.0.
    return vb::formatSingle(std::isfinite(low) ? low : 0.0f, one) + QLatin1Char('-')
           + vb::formatSingle(std::isfinite(high) ? high : 0.0f, one);
}

QString ComparisonSheet::FitText(const QString &text, float width) const
{
    const QString trimmed = text.trimmed();
    if (!objSurface)
        return trimmed;
    // Tries ever longer beginnings until one is too wide. A part without a blank is cut between
    // letters, so a ten-letter word of which seven fit gives seven letters; if not even the first
    // letter fits, the result is empty.
    for (qsizetype n = 1; n <= trimmed.size(); ++n) {
        const QString part = trimmed.left(n);
        if (objSurface->TextWidth(part) <= width)
            continue;
        const qsizetype blank = part.indexOf(u' ');
        return blank >= 0 ? part.left(blank) : trimmed.left(n - 1);
    }
    return trimmed;
}

int ComparisonSheet::CountSelected(const QVector<bool> &marks)
{
    return int(std::count(marks.cbegin(), marks.cend(), true));
}

// ---------------------------------------------------------------------------
// Header fields

void ComparisonSheet::PrintSection(const QString &label, const QString &value, float left, float top, float width,
                                   float height, TwipsSurface &surface, int alignment, bool doubleRule, bool shade,
                                   float valueOffset)
{
    surface.setCurrentY(top);
    // Remembered together with the text colour further down, so that the field after this one
    // starts from the same settings.
    const double fontSize = surface.FontSize();
    const float right = left + width;
    // The rule, the shading and the value all depend on the label's measured width, so the label
    // must be printed in the font that is set on entry.
    const float labelEnd = left + float(surface.TextWidth(label));
    mdlKDFMisc::PrintInCell(label, width, height, left, top, surface, 0, true, false);
    if (shade)
        mdlKDFMisc::DrawBox(labelEnd, top, right - labelEnd, height, 0, shadeYellow, shadeYellow, true, false,
                            surface, 1);
    // The rule lies where printing the label left the print position. The second rule follows a
    // tenth of the field's height lower, so 30 below for a height of 300.
    const double y = surface.CurrentY();
    const qint32 ruleColor = m_model.data().lngForeColor;
    surface.Line(labelEnd, y, right, y, ruleColor);
    if (doubleRule) {
        const double below = y + double(height) / 10;
        surface.Line(labelEnd, below, right, below, ruleColor);
    }
    const qint32 fore = surface.ForeColor();
    surface.setForeColor(lngValueColor);
    // With an offset the value's cell starts at the label's left edge and is widened by the
    // offset. For a centred value, width 3 and label and offset 1, the middle falls at 2, halfway
    // between the label's end and the right edge. Without one the cell starts after the label,
    // with 0.16 free at each side.
    const float cellLeft = valueOffset != 0 ? left : labelEnd + 0.16f;
    const float cellWidth = valueOffset != 0 ? width + valueOffset : right - labelEnd - 0.32f;
    mdlKDFMisc::PrintInCell(value, cellWidth, height, cellLeft, top, surface, alignment, true, false);
    surface.setForeColor(fore);
    surface.setFontSize(fontSize);
}

// ---------------------------------------------------------------------------
// The header band

void ComparisonSheet::DrawHeader(TwipsSurface &surface, float logoWidth)
{
    const ComparisonData &d = m_model.data();
    const bool paper = surface.isPaper();
    const double W = paper ? surface.ScaleWidth() : surface.ScaleWidth();
    const double H = surface.ScaleHeight();
    double divider = 0, left = 0, right = 0;
    if (!paper) {
        surface.setBackColor(0xFFFFFF);
        surface.Cls();
        // The logo's width matters on screen only, where it sets the dividing line and so the
        // start of the title.
        divider = 1.5 * logoWidth;
        left = W * 0.05 / 7.6;
        right = W * 7.55 / 7.6;
    } else {
        right = 7.6 - 0.05;
    }
    surface.setForeColor(d.lngForeColor);
    FontSpec font = surface.font();
    font.name = QStringLiteral("Times New Roman");
    font.bold = font.italic = true;
    font.underline = font.strikethru = false;
    // The band's scale: 1 for a band of 7545 x 1545 twips weighted mostly by
    // its height, so a wide, low band does not grow the title past it.
    const double k = (0.2 * W / 7545 + 1.8 * H / 1545) / 1.5;
    // A screen band of 7545 by 1545 gives k = 2 / 1.5, about 1.33, and a title of about 18.7
    // points. Paper has a fixed size.
    font.size = paper ? 26 : 14 * k;
    surface.setFont(font);

    const QString line1 = text(168), line2 = text(169), line3 = text(170);
    double x = 0;
    double band = 0;
    // Turns the page top from twips into the surface's own units. With a page of 16000 twips, a
    // scale height of 16200 and a top of 400, the result is 405. Until a page height is recorded
    // it is zero, which also avoids a division by zero.
    const double pageTopUnits = lngPageHeight > 0 ? surface.ScaleHeight() * lngPageTop / lngPageHeight : 0;
    if (!paper) {
        // Three title lines that must fit the band: a low band takes a
        // smaller title.
        const double fits = (H - 60) / (3 * surface.TextHeight(line1));
        // Text height grows with the font size, so scaling by this ratio makes three lines fill H
        // - 60. A band under 60 high gives a negative ratio and keeps the size.
        if (fits < 1 && fits > 0) {
            font.size *= fits;
            surface.setFont(font);
        }
        x = divider + 210;
        surface.setCurrentY((H - 3 * surface.TextHeight(line1)) / 2);
    } else {
        x = surface.ScaleWidth() / 4 + 0.75 * surface.TextWidth(QStringLiteral("W"));
        band = lngPageHeight > 0 ? surface.ScaleHeight() * headerBand / lngPageHeight : 0;
        surface.setCurrentY((band - 3 * surface.TextHeight(QStringLiteral("A"))) / 2 + pageTopUnits);
    }
    // The horizontal position is set again before each title line, since ending a line moves it
    // away from x.
    surface.setCurrentX(x);
    surface.Print(line1);
    surface.setCurrentX(x);
    // The line is left open so that its right end can be read; the empty Print then ends it. On
    // screen the fields start 210 to the right of that end.
    surface.Print(line2, false);
    const double xe = surface.CurrentX();
    surface.Print(QString());
    surface.setCurrentX(x);
    surface.Print(line3, false);
    // The registered sign follows the third title line directly, at half its size.
    surface.setFontSize(surface.FontSize() / 2);
    surface.Print(QString(QChar(0x00AE)));
    if (!paper)
        surface.setFontSize((W + H) / 2030);
    surface.Print(QString());

    font = surface.font();
    font.bold = font.italic = false;
    surface.setFont(font);
    if (!paper) {
        surface.setFontSize(8 * k);
        x = xe + 210;
    } else {
        x = 0.55 * surface.ScaleWidth();
        surface.setFontSize(10);
    }
    const double width = right - x;
    surface.setFont(withName(surface.font(), QStringLiteral("Arial Narrow")));
    const QString preparedLabel = text(171);
    // PrintSection prints values in this colour. The header can be drawn before any section has
    // set it.
    lngValueColor = d.lngDataColor;
    // The two fields of a small band shrink to fit above the caption.
    if (!paper) {
        // After shrinking, three text lines fill H - 210, so with the 120 above them they end at H
        // - 90. For H = 900 and lines of 300 the factor is 690 / 900 and the lines become 230
        // high. The test for H over 210 keeps the factor positive.
        const double needed = 120 + 3 * surface.TextHeight(preparedLabel);
        if (needed > H - 90 && H > 210)
            surface.setFontSize(surface.FontSize() * (H - 210) / (needed - 120));
    }
    // Measured only after the font has its final size.
    const float lineHeight = float(surface.TextHeight(preparedLabel));
    const float labelWidth = float(surface.TextWidth(preparedLabel));
    if (!paper) {
        PrintSection(preparedLabel, d.strPreparedBy, float(x), 120, float(width - 0.1), lineHeight, surface, 2, false,
                     false, labelWidth);
    } else {
        surface.setDrawWidth(2);
        const double y = pageTopUnits + surface.TextHeight(QStringLiteral("A"));
        PrintSection(preparedLabel, d.strPreparedBy, float(x), float(y), float(width - 0.1), lineHeight, surface, 2,
                     false, false, labelWidth);
    }
    // A third of a line is left between the two fields. The second one also passes the width of
    // the first label as its offset, so both values are centred on the same axis.
    surface.setCurrentY(surface.CurrentY() + surface.TextHeight(preparedLabel) / 3);
    PrintSection(text(172), vb::formatDate(d.datLastUpdated, QStringLiteral("DD MMM YYYY")), float(x),
                 float(surface.CurrentY()), float(width - 0.1), lineHeight, surface, 2, false, false, labelWidth);

    font = surface.font();
    font.name = QStringLiteral("Times New Roman");
    font.bold = true;
    surface.setFont(font);
    const QString caption = text(174);
    if (!paper) {
        surface.setFontSize(7 * k);
        const double cw = W / 8.5;
        // The caption's cell spans the five company columns; a small band
        // takes a smaller caption.
        if (surface.TextHeight(caption) > H / 3)
            surface.setFontSize(surface.FontSize() * (H / 3) / surface.TextHeight(caption));
        const float th = float(surface.TextHeight(caption));
        surface.setCurrentY(H - 90 - th);
        mdlKDFMisc::PrintInCell(caption, float(5 * cw), th, float(3.5 * cw), float(surface.CurrentY()), surface, 2,
                                true, false);
        const double y = H - 60;
        surface.Line(left, y, right, y);
        surface.Line(divider, 10, divider, y);
        surface.Line(left, 10, left, y);
        surface.Line(right, 10, right, y);
        surface.Line(left, 10, right, 10);
    } else {
        // The caption stands one text line above the lower edge of the printed band, which is
        // moved down by the page top.
        const double top = pageTopUnits;
        mdlKDFMisc::PrintInCell(caption, float(surface.TextWidth(caption)), float(surface.TextHeight(caption)),
                                float(x), float(band + top - surface.TextHeight(QStringLiteral("A"))), surface, 2,
                                true, false);
    }
}

// ---------------------------------------------------------------------------
// The printed page

void ComparisonSheet::PreparePrintPage(TwipsSurface &printer)
{
    const ComparisonData &d = m_model.data();
    // The printable area, frame and footer are worked out in twips, so this scale must be set
    // first and replaced only at the end.
    printer.ScaleTwips();
    mdlPrint::SetTransparentText(1, &printer);
    qint32 left = 0, right = 0, top = 0, bottom = 0;
    mdlPrint::GetPrintableArea(&printer, left, right, top, bottom);
    lngPageTop = top;
    mdlPrint::PrintPageFrame(qint32(headerBand), d.lngForeColor, d.objLogo.isNull() ? nullptr : &d.objLogo, &printer);
    mdlPrint::PrintFooter(text(textFooterTitle), text(textFooterNote), d.lngForeColor, &printer);
    // Reads the print position straight after the footer and keeps it in device pixels, so it
    // stays valid when the scale changes below.
    m_footerTopPixels = printer.toDevice(0, printer.CurrentY()).y();
    // Must be taken while the scale is still in twips; DrawHeader and DrawSheet divide by it to
    // convert twips into the scale set next.
    lngPageHeight = qint32(std::lround(printer.ScaleHeight()));
    // From here on the page is 8 units wide, from -0.2 to 7.8, so the sheet's horizontal positions
    // work on it without conversion.
    printer.Scale(-0.2, 0, 7.8, bottom + 15800);
}

// ---------------------------------------------------------------------------
// The whole sheet

void ComparisonSheet::DrawSheet(TwipsSurface &target, TwipsSurface *strip)
{
    // The pointers are kept without ownership and used again by DrawSection and FitText, so the
    // surfaces must outlive the sheet's use of them.
    objSurface = &target;
    // Paper has no strip, so the drawing methods need to test only this pointer.
    objStrip = target.isPaper() ? nullptr : strip;
    TwipsSurface &s = target;
    if (s.isPaper()) {
        // The table starts below the page top and the printed header band, both converted from
        // twips to the page's units and rounded to a whole number.
        intTopOffset = lngPageHeight > 0 ? int(vb::roundHalfEven(s.ScaleHeight() * (lngPageTop + headerBand)
                                                                 / lngPageHeight))
                                         : 0;
        s.setDrawWidth(2);
        s.setFontSize(m_printFontSize);
    } else {
        s.setBackColor(0xFFFFFF);
        s.Cls();
        if (objStrip) {
            objStrip->setBackColor(0xFFFFFF);
            objStrip->Cls();
            objStrip->setFont(s.font());
        }
        intTopOffset = 0;
        s.setDrawWidth(1);
    }
    FontSpec font = s.font();
    font.name = QStringLiteral("Arial Narrow");
    font.bold = font.italic = font.underline = font.strikethru = false;
    s.setFont(font);
    // Row heights come from the font, so it must be complete by now. A text height of 240 gives
    // plain rows of 300 and tall rows of 540, which is two lines plus 60.
    const double sample = s.TextHeight(QStringLiteral("DD MMM YYYY"));
    sngLineHeight = float(sample + 60);
    // A row whose label takes two text lines is tall enough for both.
    sngHeadLineHeight = float(std::max(sngLineHeight + sample / 1.5, 2 * sample + 60));
    s.setCurrentX(0);
    s.setCurrentY(intTopOffset);
    // The order is fixed: each section begins at the print position left by the one before.
    Part1();
    Part2();
    Part3();
    Part4();
    // Comes last because Part1 blanks the header rows on screen and would wipe out titles drawn
    // before it.
    DrawCompanyHeader();
}

void ComparisonSheet::DrawSection(int section, bool companyHeader)
{
    if (!objSurface)
        return;
    switch (section) {
    case 1: Part1(); break;
    case 2:
        // Sections 2 to 4 read their top from the print position, so the stored top has to be set
        // before the call. Section 1 takes its top from intTopOffset instead.
        objSurface->setCurrentY(m_model.data().sngPart2Top);
        Part2();
        break;
    case 3:
        objSurface->setCurrentY(m_model.data().sngPart3Top);
        Part3();
        break;
    case 4:
        objSurface->setCurrentY(m_model.data().sngPart4Top);
        Part4();
        break;
    default: break;
    }
    // Drawing section 1 blanks the company titles, so they are always drawn again with it. For
    // other sections the caller decides, for instance when a changed mark alters the counts.
    if (companyHeader || section == 1)
        DrawCompanyHeader();
}

// Gives the frame of the marked section from the tops stored by the last drawing. The rectangle is
// empty when no section is marked or the stored tops give no height.
QRectF ComparisonSheet::sectionMarkRect() const
{
    const ComparisonData &d = m_model.data();
    float top = 0, height = 0;
    switch (d.enumMarkSection) {
    case 1: top = d.sngPart1Top; height = d.sngPart2Top - top; break;
    case 2: top = d.sngPart2Top; height = d.sngPart3Top - top; break;
    case 3: top = d.sngPart3Top; height = d.sngPart4Top - top; break;
    // No section follows, so the height is taken as 1.2 times that of section 1.
    case 4: top = d.sngPart4Top; height = (d.sngPart2Top - d.sngPart1Top) * 1.2f; break;
    default: break;
    }
    if (height <= 0)
        return {};
    // Moves the frame down a little and ends it before the next title cell. With a line height of
    // 300, a section from 0 to 2550 gets a frame from 30 to 2295.
    top += 0.1f * sngLineHeight;
    height -= 0.95f * sngLineHeight;
    if (height <= 0)
        return {};
    return QRectF(0.025, top, 7.55 + 0.025, height);
}
