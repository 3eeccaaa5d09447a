/*
 * Draws labelled items, underlined values, tagged templates and literal text on one surface, and
 * remembers where each item landed so that a point can be traced back to it. The surface, fonts,
 * colours, tab width and item values are public state to be set before drawing; the drawing
 * routines return at once while the surface is null. PrintItem and PrintSection record a click
 * area per item id, and a later drawing of the same id replaces it. PrintResourceSection and
 * PrintLiteralText cut text into words and share renderWords, which wraps them, acts on tags and
 * calls PrintSection for values.
 */
#include "DataReportDraw.h"

#include "Localizer.h"
#include "TwipsSurface.h"
#include "VB.h"
#include "mdlKDFMisc.h"
#include "mdlKDFMiscCheckMark.h"
#include "mdlKDFMiscDraw.h"

#include <cmath>

namespace {

// Serves three ends in renderWords: what an empty word counts as, the separator assumed in the
// wrap test, and the text shown for an item without a value.
const QString threeBlanks = QStringLiteral("   ");

bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// A word that converts to a number as a whole; the item id is the nearest
// whole number.
std::optional<int> wholeNumber(const QString &text)
{
    // Text that is no number, or a number clng cannot convert, gives no id, so the caller treats
    // the tag as something else.
    const std::optional<double> number = vb::toNumber(text);
    if (!number)
        return std::nullopt;
    const std::optional<qint32> whole = vb::clng(*number);
    if (!whole)
        return std::nullopt;
    return int(*whole);
}

} // namespace

DataReportDraw::DataReportDraw()
{
    ResetClickArea();
}

QString DataReportDraw::loadString(int id, const QString &defaultText) const
{
    return objLocalizer ? objLocalizer->LoadString(id, defaultText) : defaultText;
}

QString DataReportDraw::itemText(int id) const
{
    if (id < 0 || id >= vntData.size())
        return QString();
    const DataReportValue &value = vntData[id];
    return value.isSeries() ? QString() : value.text;
}

// With a room of 900, text 1000 wide at size 10 is set at 9. Text 2000 wide would need 4.5, so it
// stops at 7.5, still about 1500 wide, and is then cut. A room of zero or less returns the text
// untouched.
QString DataReportDraw::FitText(TwipsSurface &surface, const QString &text, double room)
{
    if (room <= 0 || surface.TextWidth(text) <= room)
        return text;
    const double size = surface.FontSize();
    surface.setFontSize(size * std::max(0.75, room / surface.TextWidth(text)));
    if (surface.TextWidth(text) <= room)
        return text;
    const QString ellipsis = QString(QChar(0x2026));
    QString cut = text;
    // One character stays in front of the ellipsis however narrow the room is, so the result can
    // still be wider than the room.
    while (cut.size() > 1 && surface.TextWidth(cut + ellipsis) > room)
        cut.chop(1);
    return cut.trimmed() + ellipsis;
}

// --- Click areas -------------------------------------------------------------------------

void DataReportDraw::ResetClickArea()
{
    // Areas are shared pointers: one that a caller got earlier stays valid after the reset, but is
    // no longer found here.
    m_areas = ClickAreas{};
}

void DataReportDraw::SaveClickObject(float sngLeft, float sngTop, float sngWidth, float sngHeight,
                                     const QVariant &vntValue, int intOrder, bool blnReadOnly)
{
    if (intOrder < FirstArea || intOrder > LastArea)
        return;
    // A fresh object is stored rather than the old one changed, so a caller holding the previous
    // area keeps its old position and value.
    auto area = std::make_shared<ClickArea>();
    area->Save(sngLeft, sngTop, sngWidth, sngHeight, vntValue, blnReadOnly, intOrder, 0, 0);
    m_areas[size_t(intOrder)] = std::move(area);
}

std::shared_ptr<ClickArea> DataReportDraw::GetCurrentDataObject(float X, float Y) const
{
    for (int id = FirstArea; id <= LastArea; ++id) {
        const auto &area = m_areas[size_t(id)];
        if (area && area->blnOnObject(X, Y))
            return area;
    }
    return nullptr;
}

std::shared_ptr<ClickArea> DataReportDraw::GetDataObject(int id) const
{
    if (id < FirstArea || id > LastArea)
        return nullptr;
    return m_areas[size_t(id)];
}

// These ranges are narrower than the ids that can hold a click area: 129 can be stored by
// SaveClickObject yet belongs to no band here. A new item id needs its range extended.
int DataReportDraw::GetSectionByDataItemID(int enumObjectID)
{
    if (enumObjectID >= 1 && enumObjectID <= 4)
        return 1;
    if (enumObjectID >= 101 && enumObjectID <= 128)
        return 2;
    if (enumObjectID >= 201 && enumObjectID <= 213)
        return 3;
    if (enumObjectID >= 301 && enumObjectID <= 306)
        return 4;
    if (enumObjectID == 401)
        return 5;
    return -1;
}

// --- Colours -------------------------------------------------------------------------------

qint32 DataReportDraw::GetColor(int idColor, bool blnEnabled) const
{
    // Printing counts as enabled, which keeps the disabled colour off paper for ids 1 to 3.
    const bool usable = blnEnabled || blnPrinter;
    switch (idColor) {
    case 1: return usable ? ForeColor : DisabledColor;
    case 2: return usable ? TitleColor : DisabledColor;
    case 3: return usable ? DataColor : DisabledColor;
    case 4: return DisabledColor;
    default: return 0;
    }
}

// --- Primitives ------------------------------------------------------------------------------

void DataReportDraw::ClearSectionArea(float X1, float Y1, float X2, float Y2)
{
    if (blnPrinter || !picDataReportReport)
        return;
    TwipsSurface &s = *picDataReportReport;
    s.Line(X1, Y1, X2, Y2, s.BackColor(), LineBox::BoxFilled);
}

void DataReportDraw::DrawHighlight(bool blnShow, float left, float right, float top, float bottom)
{
    if (blnPrinter)
        return;
    // Only the left edge moves in; the width shrinks by the same 30 so the right edge holds. Left
    // 100 and right 1100 give a rectangle from 130, 970 wide, ending at 1100. Nothing is painted
    // here, the mark is only stored.
    shpMark.rect = QRectF(left + 30, top, right - left - 30, bottom - top);
    shpMark.visible = blnShow;
}

void DataReportDraw::PrintItem(float sngXPos1, float sngXPos2, float sngWidth, float sngYPos, float sngHeight,
                               int itemId, int Alignment, bool blnEnabled)
{
    Q_UNUSED(Alignment);
    if (!picDataReportReport)
        return;
    TwipsSurface &s = *picDataReportReport;
    const QString value = itemText(itemId);

    s.setCurrentY(sngYPos);
    s.setCurrentX(sngXPos1);
    s.setForeColor(GetColor(idForeColor, blnEnabled));
    s.Print(loadString(itemId), false);

    s.setCurrentX(sngXPos2);
    s.setForeColor(GetColor(idDataColor, blnEnabled));
    // A value longer than its field (a long web address) never runs into
    // the next column or off the page; the click area keeps it whole.
    const FontSpec font = s.font();
    // sngWidth is an x position, so the field is the difference: a value at 3000 with a limit of
    // 5000 has 2000 twips. FitText may leave a smaller font size behind, hence the font saved
    // before and set back after.
    const QString shown = FitText(s, value, sngWidth - sngXPos2);
    s.Print(shown, false);
    s.setFont(font);

    const float y = sngYPos + 0.99f * sngHeight;
    s.Line(sngXPos2, y, sngWidth, y, GetColor(idDataColor, blnEnabled));
    // The position returns to the top of the row, so a caller that reads it must add the row
    // height itself.
    s.setCurrentY(sngYPos);
    SaveClickObject(sngXPos1, sngYPos, sngWidth - sngXPos1, sngHeight, value, itemId, true);
}

// Here sngWidth is the width of the value's cell, unlike in PrintItem. The cell starts after the
// measured prefix, and the suffix starts where the cell ends.
void DataReportDraw::PrintSection(int itemId, const QString &strPrefix, const QString &strSuffix,
                                  const QString &strDefault, const QString &strValue, float sngLeft, float sngTop,
                                  float sngWidth, float sngHeight, int enumValueAlig, bool blnReadOnly,
                                  bool blnEnabled)
{
    if (!picDataReportReport)
        return;
    TwipsSurface &s = *picDataReportReport;
    // The default is only shown; the click area below stores strValue as passed, so a blank item
    // stays blank for whoever reads the area.
    const QString shown = isBlank(strValue) ? strDefault : strValue;
    s.setCurrentY(sngTop);
    const double size = s.FontSize();
    const float xv = float(sngLeft + s.TextWidth(strPrefix));

    mdlKDFMisc::PrintInCell(strPrefix, sngWidth, sngHeight, sngLeft, sngTop, s, 0, true, false);
    const qint32 before = s.ForeColor();
    s.setForeColor(GetColor(idDataColor, blnEnabled));
    // Must be read between the two cells: the rule is drawn at the y the prefix cell leaves,
    // before the value's cell can move it.
    const float underline = float(s.CurrentY());
    mdlKDFMisc::PrintInCell(shown, sngWidth, sngHeight, xv, sngTop, s, enumValueAlig, false, false);
    s.setForeColor(GetColor(idForeColor, blnEnabled));
    s.setFontSize(size);
    SaveClickObject(xv, sngTop, sngWidth, sngHeight, strValue, itemId, blnReadOnly);
    s.Line(xv, underline, xv + sngWidth, underline, s.ForeColor());
    // The caller's colour comes back before the suffix is printed, so a colour set by a CLR tag
    // lasts beyond the values that follow it.
    s.setForeColor(before);
    mdlKDFMisc::PrintInCell(strSuffix, sngWidth, sngHeight, xv + sngWidth, sngTop, s, 0, false, false);
}

void DataReportDraw::PrintResourceSection(const QString &sItem, float sngLeft, float sngTop, bool blnEnabled)
{
    if (!picDataReportReport)
        return;
    QVector<Word> words;
    // The split keeps empty parts, so two blanks in a row yield an empty word, which renderWords
    // counts as three blanks.
    for (const QString &w : sItem.split(QLatin1Char(' ')))
        words.push_back({w, false});
    // Short text without mark-up is printed whole.
    TwipsSurface &s = *picDataReportReport;
    const FontSpec saved = s.font();
    FontSpec plain = saved;
    plain.bold = plain.italic = plain.underline = plain.strikethru = false;
    s.setFont(plain);
    const double available = s.ScaleWidth() - TabWidth - sngLeft;
    if (s.TextWidth(sItem) < available && !sItem.contains(QLatin1Char('~'))) {
        s.setCurrentX(sngLeft);
        s.setCurrentY(sngTop);
        s.Print(sItem, true);
        return;
    }
    // renderWords takes its base size from the font it finds, and restores that font at the end,
    // so the entry font must be back first.
    s.setFont(saved);
    renderWords(words, false, sngLeft, sngTop, blnEnabled);
}

void DataReportDraw::PrintLiteralText(const QStringList &paragraphs, float sngLeft, float sngTop, bool blnEnabled)
{
    if (!picDataReportReport)
        return;
    QVector<Word> words;
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        const QStringList parts = paragraphs[p].split(QLatin1Char(' '));
        // Only the first word of the second and later paragraphs carries a break. An empty
        // paragraph still splits into one empty word, so "a b", "", "c" becomes a, b, an empty
        // word with a break, and c with a break, which keeps the blank line.
        for (qsizetype i = 0; i < parts.size(); ++i)
            words.push_back({parts[i], p > 0 && i == 0});
    }
    TwipsSurface &s = *picDataReportReport;
    const FontSpec saved = s.font();
    FontSpec plain = saved;
    plain.bold = plain.italic = plain.underline = plain.strikethru = false;
    s.setFont(plain);
    const double available = s.ScaleWidth() - TabWidth - sngLeft;
    // A single line that would end below pageBottom must not take this short way, because only
    // renderWords can start a new page.
    if (paragraphs.size() == 1 && s.TextWidth(paragraphs[0]) < available
        && !(blnPrinter && pageBottom > 0 && sngTop + s.TextHeight(QStringLiteral("A")) > pageBottom)) {
        s.setCurrentX(sngLeft);
        s.setCurrentY(sngTop);
        s.Print(paragraphs[0], true);
        return;
    }
    s.setFont(saved);
    renderWords(words, true, sngLeft, sngTop, blnEnabled);
}

void DataReportDraw::newLine(float sngLeft)
{
    TwipsSurface &s = *picDataReportReport;
    s.Print(QString(), true);
    s.setCurrentX(sngLeft);
}

// Places words one at a time at the surface's print position, while lineText mirrors the current
// line purely for measuring. Each word passes the same steps: break, tag, wrap, page check, then
// drawing by kind. Font changes, the read-only flag and the gap carry over from word to word. The
// surface must not be null, which both callers check.
void DataReportDraw::renderWords(const QVector<Word> &words, bool literal, float sngLeft, float sngTop,
                                 bool blnEnabled)
{
    TwipsSurface &s = *picDataReportReport;
    const FontSpec saved = s.font();
    const double limit = s.ScaleWidth() - TabWidth;
    const double available = limit - sngLeft;
    const double baseSize = saved.size;
    s.setCurrentX(sngLeft);
    s.setCurrentY(sngTop);

    QString lineText;
    double gap = 0;
    bool readOnly = false;
    {
        FontSpec plain = saved;
        plain.bold = plain.italic = plain.underline = plain.strikethru = false;
        s.setFont(plain);
    }
    auto heightOfA = [&s] { return s.TextHeight(QStringLiteral("A")); };
    // The gap is a twentieth of the line height, 12 twips for a height of 240, and lowers the row
    // after a value printed in a styled run. A second style opened inside the first adds nothing.
    auto openGap = [&] {
        if (gap <= 0)
            gap += 0.05 * heightOfA();
    };
    auto closeGap = [&] {
        if (gap > 0)
            gap -= 0.05 * heightOfA();
    };
    // On paper, a word that starts a line below the page's last line goes
    // to the top of the next page.
    auto roomForLine = [&] {
        // An empty lineText marks the start of a line; a line already begun is never split over
        // two pages.
        if (!blnPrinter || pageBottom <= 0 || !newPage || !lineText.isEmpty())
            return;
        if (s.CurrentY() + heightOfA() <= pageBottom)
            return;
        // newPage may change font, colour and x, so these are carried over, while y stays where
        // newPage put it. With pageBottom 15000 and a line height of 300, a line starting at 14800
        // would end at 15100 and moves.
        const FontSpec font = s.font();
        const qint32 colour = s.ForeColor();
        const double x = s.CurrentX();
        newPage();
        s.setFont(font);
        s.setForeColor(colour);
        s.setCurrentX(x);
    };

    enum class Kind { Plain, Value, Check };
    for (const Word &input : words) {
        if (input.breakBefore) {
            newLine(sngLeft);
            lineText.clear();
        }
        QString word = input.text;
        Kind kind = Kind::Plain;
        int itemId = 0;
        bool flag = false;

        if (!literal && word.contains(QLatin1Char('~'))) {
            QString tag = word;
            tag.remove(QLatin1Char('~'));
            auto startsWith = [&tag](const char *name) { return tag.startsWith(QLatin1String(name)); };
            auto restAfter = [&tag](const char *name) { return tag.mid(qsizetype(qstrlen(name))); };
            auto setStyle = [&](void (TwipsSurface::*setter)(bool), bool on) {
                (s.*setter)(on);
                s.setFontSize(on ? baseSize * 0.975 : baseSize);
                if (on)
                    openGap();
                else
                    closeGap();
            };
            // Tags match by prefix and the first hit wins, so the letters after it become the
            // word: "~Rate" turns read-only on and prints "ate". A new tag must not begin with one
            // tested earlier.
            if (startsWith("R")) {
                readOnly = true;
                word = restAfter("R");
            } else if (startsWith("/R")) {
                readOnly = false;
                word = restAfter("/R");
            } else if (startsWith("T")) {
                // Replaces the whole font, size included; the closing tag restores the entry font,
                // which also drops any style or size set in between.
                s.setFont(TitleFont);
                s.setFontBold(true);
                word = restAfter("T");
            } else if (startsWith("/T")) {
                s.setFont(saved);
                word = restAfter("/T");
            } else if (startsWith("B")) {
                setStyle(&TwipsSurface::setFontBold, true);
                word = restAfter("B");
            } else if (startsWith("/B")) {
                setStyle(&TwipsSurface::setFontBold, false);
                word = restAfter("/B");
            } else if (startsWith("I")) {
                setStyle(&TwipsSurface::setFontItalic, true);
                word = restAfter("I");
            } else if (startsWith("/I")) {
                setStyle(&TwipsSurface::setFontItalic, false);
                word = restAfter("/I");
            } else if (startsWith("U")) {
                setStyle(&TwipsSurface::setFontUnderline, true);
                word = restAfter("U");
            } else if (startsWith("/U")) {
                setStyle(&TwipsSurface::setFontUnderline, false);
                word = restAfter("/U");
            } else if (startsWith("S")) {
                setStyle(&TwipsSurface::setFontStrikethru, true);
                word = restAfter("S");
            } else if (startsWith("/S")) {
                setStyle(&TwipsSurface::setFontStrikethru, false);
                word = restAfter("/S");
            } else if (startsWith("F")) {
                // The factor applies to the base size, not the current one: with a base of 10,
                // "~F2" followed by "~F1.5" gives 15. A factor that is no number leaves the size
                // alone.
                if (const std::optional<double> n = vb::toNumber(restAfter("F")))
                    s.setFontSize(*n * baseSize);
                word.clear();
            } else if (startsWith("/F")) {
                s.setFontSize(baseSize);
                closeGap();
                word = restAfter("/F");
            } else if (startsWith("CR")) {
                newLine(sngLeft);
                lineText.clear();
                word = restAfter("CR");
            } else if (startsWith("CHK")) {
                const QString rest = restAfter("CHK");
                if (const std::optional<int> id = wholeNumber(rest)) {
                    kind = Kind::Check;
                    itemId = *id;
                    const QString value = itemText(itemId).trimmed();
                    // A number counts as ticked unless it is zero, so "2" ticks the box; other
                    // text ticks it only when it reads "True", in either case.
                    if (const std::optional<double> number = vb::toNumber(value))
                        flag = *number != 0;
                    else
                        flag = value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
                    // This word is only measured, never printed, since the box is drawn instead.
                    // Bold stays on for the label that follows, and a read-only run ends here.
                    word = flag ? QStringLiteral("-1") : QStringLiteral("0");
                    s.setFontBold(true);
                    readOnly = false;
                } else {
                    word = rest;
                }
            } else if (startsWith("CLR")) {
                // The number is only tested for being one; whichever it is, the data colour is
                // set.
                if (vb::toNumber(restAfter("CLR")))
                    s.setForeColor(GetColor(idDataColor, blnEnabled));
                continue; // takes no room
            } else if (const std::optional<int> id = wholeNumber(tag)) {
                kind = Kind::Value;
                itemId = *id;
                word = itemText(itemId);
            } else {
                word.clear();
            }
        }

        // A tag that leaves no text still takes part in the wrap test and in lineText, though no
        // glyph is printed for it.
        if (word.isEmpty())
            word = threeBlanks;
        const QString separator = lineText.isEmpty() ? QString() : threeBlanks;
        // The test assumes three blanks where one is printed, leaving some slack. With 3000
        // available, a line of 2500, blanks of 50 each and a word of 400, the sum is 3050 and the
        // word wraps, although 2950 would be printed.
        if (s.TextWidth(lineText + separator + word) > available) {
            newLine(sngLeft);
            lineText.clear();
        } else if (!lineText.isEmpty() && !isBlank(word)) {
            s.Print(QStringLiteral(" "), false);
        }
        // Has to come after the wrap decision, which may start a line, and before the word joins
        // lineText, which ends the line's empty state.
        roomForLine();
        lineText += (lineText.isEmpty() ? QString() : QStringLiteral(" ")) + word;

        switch (kind) {
        case Kind::Value: {
            // Taken before PrintSection, whose cells move the print position; setting it again
            // keeps the next words on this row, lowered by the gap if one is open.
            const double y1 = s.CurrentY() + gap;
            PrintSection(itemId, QStringLiteral(" "), QStringLiteral(" "), threeBlanks, word, float(s.CurrentX()),
                         float(s.CurrentY()), float(s.TextWidth(word)), float(0.8 * s.TextHeight(word)), 1, readOnly,
                         blnEnabled);
            s.setCurrentY(y1);
            break;
        }
        case Kind::Check: {
            const double x0 = s.CurrentX();
            const double y0 = s.CurrentY();
            const double boxWidth = s.TextWidth(QStringLiteral("AA"));
            const double boxHeight = s.TextHeight(QStringLiteral("A"));
            // The line feed serves only to find the y of the box's lower edge; y0 is restored
            // below. The label starts three A widths on, so with an A of 120 the box is 240 wide
            // and 120 stays free.
            s.Print(QString(), true);
            s.Line(x0, s.CurrentY(), x0 + boxWidth, s.CurrentY(), s.ForeColor());
            if (flag)
                mdlKDFMisc::DrawCheckMark(float(x0), float(y0), float(boxWidth), float(boxHeight), s, 2,
                                          GetColor(idDataColor, blnEnabled), blnPrinter ? 12 : 3);
            // For a check box the area holds a true or false value, not the item's text.
            SaveClickObject(float(x0), float(y0), float(boxWidth), float(boxHeight), flag, itemId, readOnly);
            s.setCurrentY(y0);
            s.setCurrentX(x0 + s.TextWidth(QStringLiteral("AAA")));
            break;
        }
        case Kind::Plain:
            if (!isBlank(word))
                s.Print(word, false);
            break;
        }
    }

    // Ends the last line, so the print position is left below the text at the left edge.
    newLine(sngLeft);
    const FontSpec now = s.font();
    // A style still open at the end has its gap taken back here. The base size is set first
    // because closeGap measures the line height in the current font.
    if (now.bold || now.italic || now.underline || now.strikethru) {
        s.setFontSize(baseSize);
        closeGap();
        s.setCurrentY(s.CurrentY() - gap);
    }
    // Only the font is restored; the colour stays as the last tag left it.
    s.setFont(saved);
}
