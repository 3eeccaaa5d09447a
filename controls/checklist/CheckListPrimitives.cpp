// The sheet's metrics, line primitives, hit areas, section extents and
// colours, the assistant rings and the answer cycling.

#include "CheckListLoad.h"
#include "CheckListSheet.h"

#include "SafeDivide.h"
#include "TwipsSurface.h"
#include "VB.h"
#include "mdlKDFMiscCheckMark.h"
#include "mdlKDFMiscDraw.h"
#include "mdlKDFMiscPage.h"

#include <cmath>

namespace {

constexpr qint32 HighlightFill = 0x80FFFF;
constexpr qint32 GreyColour = 0x808080;
const QString LineFont = QStringLiteral("Arial Narrow");
const QString TitleFont = QStringLiteral("Times New Roman");

} // namespace

CheckListSheet::CheckListSheet(CheckListData &sheetData) : data(sheetData)
{
    // Slot 0 exists from the start and holds a null pointer, the same state RegisterClickArea
    // restores after it clears the table.
    objClickAreas.resize(1);
}

// ---------------------------------------------------------------------------
// Metrics

float CheckListSheet::ScreenFontSize(float controlWidthTwips) const
{
    // One point of font size for each 1000 twips of control width: a control 9000 twips wide gives
    // 9, and on a screen 24000 twips wide that becomes 7.2.
    float base = controlWidthTwips / 1000.0f;
    // Only these exact screen widths scale the base; a screen of any other
    // width leaves it as the control's width gives it.
    if (screenWidthTwips == 24000.0f)
        base *= 0.8f;
    else if (screenWidthTwips == 9600.0f || screenWidthTwips == 15360.0f)
        base *= 1.1f;
    else if (screenWidthTwips == 12000.0f)
        base *= 1.25f;
    return base;
}

float CheckListSheet::SetSheetMetrics(TwipsSurface &surface, float controlWidthTwips, float controlHeightTwips)
{
    // A font factor of zero or less counts as 1, so an unset factor leaves the base as it is.
    float step1 = ScreenFontSize(controlWidthTwips) * (data.sngFontFactor > 0 ? data.sngFontFactor : 1.0f);
    // The floor applies to the base step, not to the whole ladder: with a base of 7 the steps are
    // 6, 7, 8, 10 and 5. The last step is the smallest, so the ladder does not rise with its
    // index.
    if (step1 < 7)
        step1 = 7;
    sngFontSize = {step1 - 1, step1, step1 + 1, step1 + 3, step1 - 2};
    surface.setFontName(LineFont);
    // Row heights are measured on the surface itself, one font size at a time, so they hold only
    // for this surface's font and scale. They must be measured again when the control's width or
    // the font factor changes.
    for (int i = 0; i < 5; ++i) {
        surface.setFontSize(sngFontSize[size_t(i)]);
        sngRowHeight[size_t(i)] = float(surface.TextHeight(QStringLiteral("A")));
    }
    const float height = 87 * sngRowHeight[1];
    return height < controlHeightTwips ? controlHeightTwips : height;
}

// ---------------------------------------------------------------------------
// Primitives

void CheckListSheet::DrawPartHeading(bool printing, const QString &number, const QString &title, float y, int object)
{
    // Font size and name are saved on entry and put back at the end, because the lines that follow
    // are measured in whatever font the surface holds. On paper the heading is sized from that
    // current font, on screen from the ladder.
    if (!objTarget)
        return;
    TwipsSurface &s = *objTarget;
    const double size = s.FontSize();
    const QString name = s.FontName();
    y += 120;
    s.setCurrentY(y);
    s.setFontSize(printing ? size + 4 : sngFontSize[3]);
    s.setFontName(TitleFont);
    s.setFontBold(true);
    s.setCurrentX(sngLeftX);
    s.Print(number + QLatin1Char(' '), false);
    s.setFontSize(printing ? size + 2 : sngFontSize[2]);
    // The title is set smaller than the number, so it is moved down by the difference of the two
    // row heights on screen, or by a fixed 30 on paper. Without the shift the two would line up at
    // their tops instead of their feet.
    s.setCurrentY(s.CurrentY() + (printing ? 30 : sngRowHeight[3] - sngRowHeight[2]));
    s.Print(title, true);
    s.setDrawWidth(printing ? 4 : 2);
    s.Line(sngLeftX, s.CurrentY(), sngRightX, s.CurrentY());
    s.setDrawWidth(1);
    s.setFontBold(false);
    s.setFontSize(size);
    s.setFontName(name);
    s.setCurrentY(s.CurrentY() + 60);
    // The area starts below the 120 twips of lead added to y and runs to 60 past the rule. With
    // object 0 this call empties the table of areas, so that heading has to be drawn before
    // anything else that registers one.
    RegisterClickArea(sngLeftX, y, sngRightX - sngLeftX, float(s.CurrentY()) - y, QString(), object);
}

// The width is split by valueShare: with a width of 4 and a share of 0.25, the label and its dots
// get 3 units, the tag and the figure get 1. The right part is left to DrawFillInValue, which
// rules it and fits the figure.
void CheckListSheet::DrawLeaderLine(bool printing, const QString &label, const QString &tag, double value, float x,
                                    float y, float width, float height, float valueShare, int object,
                                    bool currency, bool showZero, bool doubleRule, bool unit)
{
    if (!objTarget)
        return;
    TwipsSurface &s = *objTarget;
    s.setCurrentY(y);
    const double size = s.FontSize();
    const float labelWidth = (1 - valueShare) * width;
    const float valueWidth = valueShare * width;
    QString labelText = label + QLatin1Char(' ');
    QString tagText = QLatin1Char(' ') + tag + QStringLiteral("  ");
    if (currency)
        tagText += data.strCurrencySymbol + QLatin1Char(' ');
    // What the label leaves free is filled with dots: 1.0 free and a dot 0.3 wide give three. A
    // label that fills its cell gets none.
    const double free = labelWidth - s.TextWidth(labelText);
    if (free > 0) {
        const double dot = s.TextWidth(QStringLiteral("."));
        // Whole dots only: a dot rounded up would run into the tag.
        const int count = int(std::floor(mdlKDFMisc::SafeDivide(free, dot, true, 0.0)));
        if (count > 0)
            labelText += QString(count, QLatin1Char('.'));
    }
    mdlKDFMisc::PrintInCell(labelText, labelWidth, height, x, y, s, 0, true, false);

    QString valueText;
    // A zero or negative value is printed only with showZero. Otherwise the text stays empty,
    // while the tag, the rule and the click area are still made, so a blank line can be clicked
    // too.
    if (value > 0 || showZero) {
        valueText = vb::format(value, QStringLiteral("#,##0.00"));
        if (unit)
            valueText += QLatin1Char(' ') + mdlCheckList::UnitLetter(data.intUnit);
        // The test is on the rounded text and not on the value: 0.004 is shown as 0.00 and so gets
        // no ring.
        if (data.blnShowCircles && vb::val(valueText) != 0)
            DrawItemCircle(printing, object, x + labelWidth, y, valueWidth, height, true);
    }
    // With the unit letter the value ends at the cell's right edge; without
    // it, one pad short of it.
    const float add = unit ? 0.005f * sngPadX : 0.0f;
    // A nonzero add does more than widen the cell: it also selects the first of the two ways
    // DrawFillInValue places a figure.
    DrawFillInValue(printing, tagText, valueText, x + labelWidth, y, valueWidth, height, 1, s, doubleRule, false,
                    add);
    // The area spans the label, the dots and the figure, so a click anywhere on the line reaches
    // the item.
    RegisterClickArea(x, y, width, height, valueText, object);
    s.setFontSize(size);
}

void CheckListSheet::DrawFillInValue(bool printing, const QString &label, const QString &value, float x, float y,
                                     float width, float height, int align, TwipsSurface &s, bool doubleRule,
                                     bool highlight, float valueWidthAdd)
{
    s.setCurrentY(y);
    const qint32 fore = s.ForeColor();
    const float cellRight = x + width;
    const float labelEnd = x + float(s.TextWidth(label));
    mdlKDFMisc::PrintInCell(label, width, height, x, y, s, 0, true, false);
    // The box is painted before the value, which it would otherwise cover, and starts where the
    // label ends so that the label stays readable. It is a screen aid only; paper gets none.
    if (highlight && !printing)
        mdlKDFMisc::DrawBox(labelEnd, y, cellRight - labelEnd, height, 0, HighlightFill, HighlightFill, true, false, s,
                            1);
    if (printing)
        s.setCurrentY(s.CurrentY() + 0.025 * s.TextHeight(QStringLiteral("A")));
    // The rule is placed from where printing the label left the current position, so the label
    // must be printed first, even when it is empty.
    const double ruleY = s.CurrentY();
    s.Line(labelEnd, ruleY, cellRight, ruleY);
    if (doubleRule)
        s.Line(labelEnd, ruleY + height / 10, cellRight, ruleY + height / 10);
    s.setForeColor(lngCurDataColor);
    // The figure keeps to the rule after its label: one wider than that is
    // set smaller or cut there, never printed over the label.
    const double size = s.FontSize();
    // With an added width the figure is fitted first and then set in a cell that starts at x,
    // under the label's own span. Without it the cell starts one pad after the label and ends one
    // pad before the right edge.
    if (valueWidthAdd != 0) {
        const QString shown = mdlKDFMisc::fitFigure(s, value, cellRight + valueWidthAdd - labelEnd - sngPadX);
        mdlKDFMisc::PrintInCell(shown, width + valueWidthAdd, height, x, y, s, align, true, false);
    } else {
        mdlKDFMisc::PrintFigureInCell(value, cellRight - labelEnd - 2 * sngPadX, height, labelEnd + sngPadX, y, s,
                                      align, true);
    }
    // Fitting may have left a smaller size on the surface; without this the next line would be
    // measured and drawn in it.
    s.setFontSize(size);
    s.setForeColor(fore);
}

QString CheckListSheet::ShownAnswer(const QString &stored)
{
    if (stored.size() <= AnswerLengthLimit)
        return stored;
    // One character less than the limit plus the ellipsis makes exactly the limit, so an answer
    // already cut passes through a second call unchanged.
    return stored.left(AnswerLengthLimit - 1) + QChar(0x2026);
}

// Takes one line after another off the front of the text until nothing is left. Each turn has to
// remove at least one character for the loop to end, which is why the shortening below stops at a
// single character.
QStringList CheckListSheet::WrapToWidth(const QString &text, float width, const TwipsSurface &s)
{
    QStringList lines;
    QString rest = text;
    while (!rest.isEmpty()) {
        QString line = mdlKDFMisc::FitTextToWidth(rest, width, s);
        // A word split over lines may take one character past the width.
        while (line.size() > 1 && s.TextWidth(line.trimmed()) > width)
            line.chop(1);
        // The untrimmed length is removed, so the blank at a break goes with the line it ends and
        // does not open the next one.
        rest.remove(0, line.size());
        lines << line.trimmed();
    }
    if (lines.isEmpty())
        lines << QString();
    return lines;
}

// The cell is the widest of three needs: a share of the question's width, the choice words, and
// the answer. It measures on objTarget without testing it, so callers must have made sure that
// there is one.
float CheckListSheet::AnswerCellWidth(float questionWidth, const QString &answer, const QString &choice1,
                                      const QString &choice2, float widthFactor) const
{
    const TwipsSurface &s = *objTarget;
    float answerWidth = questionWidth * widthFactor;
    // The choice words as they are printed under the cell, in parentheses
    // and a blank apart, so that two words never run into each other.
    float choices = float(s.TextWidth(FormatChoiceWord(choice1)) + s.TextWidth(FormatChoiceWord(choice2)));
    if (!choice1.isEmpty() && !choice2.isEmpty())
        choices += float(s.TextWidth(QStringLiteral(" ")));
    // The 0.2 taken off here is added back on return, so a cell set by its choice words is exactly
    // as wide as they are: 1.5 for the words gives 1.3, then 1.5. An answer, in contrast, gets 0.2
    // of room on top of its own width.
    if (answerWidth < choices)
        answerWidth = choices - 0.2f;
    if (answerWidth < s.TextWidth(answer))
        answerWidth = float(s.TextWidth(answer));
    return answerWidth + 0.2f;
}

QStringList CheckListSheet::AnswerCellLines(float answerLeft, const QString &answer, float trailingWidth,
                                            bool checkMark, float &cellWidth) const
{
    // An answer too long for what is left of the line wraps within a cell
    // that reaches the trailing words at the line's end. A line with next
    // to no room left (under a twentieth of the sheet) keeps its answer
    // whole rather than wrap it a letter a line.
    const float room = sngRightX - answerLeft - trailingWidth;
    // A check mark is drawn as one sign and so is not wrapped. In this branch cellWidth is left as
    // the caller passed it.
    if (checkMark || cellWidth <= room || room <= 0.4f)
        return {answer};
    // The caller's width is changed here, and it must draw with the new one. With the answer
    // starting at 3, trailing words 1 wide and the right edge at 7.55, a cell of 5 shrinks to 3.55
    // and its text is wrapped at 3.35.
    cellWidth = room;
    return WrapToWidth(answer, cellWidth - 0.2f, *objTarget);
}

// Measures in the surface's current font, so the font must already be the one the line will be
// drawn in. The blanks added to the question and the trailing words have to match those in
// DrawAnswerLine, or a line judged to fit would come out wider.
float CheckListSheet::AnswerLineWidth(QString question, const QString &answer, const QString &trailing,
                                      const QString &choice1, const QString &choice2, float widthFactor) const
{
    if (!objTarget)
        return 0;
    // A question that is just one blank is kept as it is, while an empty one becomes one blank;
    // both therefore take the same width.
    if (question != QLatin1String(" "))
        question += QLatin1Char(' ');
    const float questionWidth = float(objTarget->TextWidth(question));
    const float trailingWidth = trailing.isEmpty() ? 0.0f : float(objTarget->TextWidth(QLatin1Char(' ') + trailing));
    return questionWidth + AnswerCellWidth(questionWidth, ShownAnswer(answer), choice1, choice2, widthFactor)
           + trailingWidth;
}

// Goes through the same steps as DrawAnswerLine without drawing, so a caller can learn the row
// count beforehand. It counts as if there were no check mark, and gives 1 when there is no
// surface.
int CheckListSheet::AnswerLineRows(QString question, const QString &answer, const QString &trailing,
                                   const QString &choice1, const QString &choice2, float x, float widthFactor) const
{
    if (!objTarget)
        return 1;
    if (question != QLatin1String(" "))
        question += QLatin1Char(' ');
    const float questionWidth = float(objTarget->TextWidth(question));
    const float trailingWidth = trailing.isEmpty() ? 0.0f : float(objTarget->TextWidth(QLatin1Char(' ') + trailing));
    const QString shown = ShownAnswer(answer);
    float cellWidth = AnswerCellWidth(questionWidth, shown, choice1, choice2, widthFactor);
    return int(AnswerCellLines(x + questionWidth, shown, trailingWidth, false, cellWidth).size());
}

// Draws from the back to the front: question, highlight, ring, answer with its rules, choice
// words, trailing words. The current position is left under the choice words, or under the answer
// when there are none, so the next line can follow from there.
int CheckListSheet::DrawAnswerLine(bool printing, QString question, const QString &storedAnswer, QString trailing,
                                   QString choice1, QString choice2, float x, float y, float height,
                                   float widthFactor, int object, bool highlight, int align, bool checkMark,
                                   int choice1Object, int choice2Object)
{
    if (!objTarget)
        return 0;
    TwipsSurface &s = *objTarget;
    const QString answer = ShownAnswer(storedAnswer);
    if (question != QLatin1String(" "))
        question += QLatin1Char(' ');
    if (!trailing.isEmpty())
        trailing.prepend(QLatin1Char(' '));
    // Only the check mark uses this height, measured from the font and a tenth larger on paper;
    // text rows go by the height passed in.
    const float rowHeight = float(s.TextHeight(QStringLiteral("A"))) * (printing ? 1.1f : 1.0f);
    const float questionWidth = float(s.TextWidth(question));
    mdlKDFMisc::PrintInCell(question, questionWidth, height, x, y, s, 0, true, false);

    const float answerLeft = x + questionWidth;
    float answerWidth = AnswerCellWidth(questionWidth, answer, choice1, choice2, widthFactor);
    // A wrapped answer's trailing words follow its last line; the choice
    // words stand under it.
    const float trailingWidth = trailing.isEmpty() ? 0.0f : float(s.TextWidth(trailing));
    const QStringList lines = AnswerCellLines(answerLeft, answer, trailingWidth, checkMark, answerWidth);
    const int count = int(lines.size());
    const float blockHeight = count * height;

    if (highlight && !printing)
        mdlKDFMisc::DrawBox(answerLeft, y, answerWidth, blockHeight, 0, HighlightFill, HighlightFill, true, false, s,
                            1);
    // Only an answer that reads as a nonzero number gets a ring, and the ring spans the first row
    // even when the answer wraps.
    if (data.blnShowCircles && vb::val(answer) != 0)
        DrawItemCircle(printing, object, answerLeft, y, answerWidth, height, false);

    const qint32 fore = s.ForeColor();
    s.setForeColor(lngCurDataColor);
    if (checkMark) {
        mdlKDFMisc::DrawCheckMark(answerLeft, y, answerWidth, rowHeight, s, align, lngCurDataColor, printing ? 14 : 2);
        // The area's top is reckoned back from where drawing the mark left the current position,
        // so it has to be registered before anything else moves that position.
        RegisterClickArea(answerLeft, float(s.CurrentY()) - rowHeight, answerWidth, height, QStringLiteral("True"),
                          object);
        s.setForeColor(fore);
        s.Line(answerLeft, s.CurrentY(), answerLeft + answerWidth, s.CurrentY());
    } else {
        // The answer is printed in the data colour and its rule in the colour found on entry, so
        // the colour is switched twice for each row.
        for (int i = 0; i < count; ++i) {
            s.setForeColor(lngCurDataColor);
            mdlKDFMisc::PrintInCell(lines[i], answerWidth, height, answerLeft, y + i * height, s, align, true, false);
            s.setForeColor(fore);
            s.Line(answerLeft, s.CurrentY(), answerLeft + answerWidth, s.CurrentY());
        }
        // The area covers all rows and carries the whole shown answer, so a click on any row of a
        // wrapped answer gives the same item and value.
        RegisterClickArea(answerLeft, float(s.CurrentY()) - blockHeight, answerWidth, blockHeight, answer, object);
    }
    s.setForeColor(fore);

    if (!choice1.isEmpty()) {
        // The row is noted once, because printing the first word moves the current position and
        // the second word must stand on the same row.
        const float rowTop = float(s.CurrentY());
        choice1 = FormatChoiceWord(choice1);
        if (choice2.isEmpty()) {
            mdlKDFMisc::PrintInCell(choice1, answerWidth, height, answerLeft + 0.1f, rowTop, s, 2, true, false);
            // The test for a positive code matters: a choice word without an item passes 0 or
            // less, and registering 0 would empty the whole table of areas.
            if (choice1Object > 0)
                RegisterClickArea(answerLeft + 0.1f, rowTop, answerWidth, height, choice1, choice1Object);
        } else {
            choice2 = FormatChoiceWord(choice2);
            mdlKDFMisc::PrintInCell(choice1, answerWidth, height, answerLeft, rowTop, s, 0, true, false);
            mdlKDFMisc::PrintInCell(choice2, answerWidth, height, answerLeft, rowTop, s, 1, true, false);
            const float w1 = float(s.TextWidth(choice1)), w2 = float(s.TextWidth(choice2));
            if (choice1Object > 0)
                RegisterClickArea(answerLeft, rowTop, w1, height, choice1, choice1Object);
            // The second word is printed against the cell's right edge, so its area is measured
            // back from there. The gap between the two words belongs to neither.
            if (choice2Object > 0)
                RegisterClickArea(answerLeft + answerWidth - w2, rowTop, w2, height, choice2, choice2Object);
        }
    }
    // The trailing words go back up to the last answer row, above the choice words. The position
    // is saved before and restored after, or the next line would be printed over those words.
    const double after = s.CurrentY();
    if (!trailing.isEmpty())
        mdlKDFMisc::PrintInCell(trailing, trailingWidth, height, answerLeft + answerWidth, y + (count - 1) * height,
                                s, 0, true, false);
    s.setCurrentY(after);
    if (printing)
        s.setCurrentX(answerLeft + answerWidth + trailingWidth);
    return count;
}

void CheckListSheet::RegisterClickArea(float x, float y, float width, float height, const QVariant &value, int object)
{
    if (object < 0)
        return;
    if (object == 0) {
        // The Part 1 heading opens every full pass: the areas of the last
        // pass go.
        objClickAreas.clear();
        objClickAreas.resize(1);
    } else if (objClickAreas.size() <= object) {
        objClickAreas.resize(object + 1);
    }
    // A new area replaces the one held for the same item, so drawing a single part again refreshes
    // its own areas and leaves the others in place.
    auto area = std::make_shared<ClickArea>();
    area->Save(x, y, width, height, value, false, object, 0, 0);
    objClickAreas[object] = area;
}

void CheckListSheet::SetSectionExtent(float top, float height, int section)
{
    if (section < 0 || section > 10)
        return;
    objSectionExtents[size_t(section)] = Point{top, height};
}

void CheckListSheet::SetSectionColours(bool printing, int section, qint32 colour)
{
    // All three are taken afresh from the data for each section, so the grey set for one section
    // does not carry over into the next.
    blnCurHighlight = data.blnShowHighlight;
    lngCurDataColor = data.lngDataColor;
    lngCurStrikeColor = data.lngStrikeColor;
    // Sections after the grey one are greyed, not that one itself: with 2, sections 1 and 2 keep
    // their colours and 3 onwards turn grey. The value -1 turns this off, and paper is not greyed.
    if (!printing && data.enumGraySection != -1 && data.enumGraySection < section) {
        lngCurDataColor = lngCurStrikeColor = colour = GreyColour;
        blnCurHighlight = false;
    }
    if (objTarget)
        objTarget->setForeColor(colour);
}

QString CheckListSheet::FormatChoiceWord(const QString &text)
{
    // An empty word stays empty instead of becoming a pair of parentheses, so it adds no width
    // when a cell is measured.
    return text.isEmpty() ? QString() : QLatin1Char('(') + text.toLower() + QLatin1Char(')');
}

// With the words Yes and No and the answer Maybe, repeated calls give Yes, No, Maybe and Yes
// again. A slot that has not been filled gives an empty answer after the second word. A slot
// outside 0 to 6 returns the answer unchanged.
QString CheckListSheet::CycleAnswer(const QString &choice1, const QString &choice2, const QString &current, int slot)
{
    if (slot < 0 || slot > 6)
        return current;
    const auto same = [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; };
    // The own answer has to be stored before a choice is returned, since the caller then replaces
    // it and this slot is the way back to it.
    if (!same(current, choice2) && !same(current, choice1))
        strPriorAnswer[size_t(slot)] = current;
    if (same(current, choice1))
        return choice2;
    if (same(current, choice2))
        return strPriorAnswer[size_t(slot)];
    return choice1;
}

// ---------------------------------------------------------------------------
// Section mark

Point CheckListSheet::MarkExtent(int section) const
{
    if (section < 0 || section > 10)
        return Point{};
    const Point p = objSectionExtents[size_t(section)];
    return Point{p.X, p.Y + 30};
}

void CheckListSheet::PlaceSectionMark()
{
    // Starting from the defaults means that each early return below leaves the mark hidden, with
    // nothing kept from the last pass.
    mark = MarkPlacement{};
    const int s = data.enumMarkSection;
    if (s < 0 || s > 10)
        return;
    const Point extent = MarkExtent(s);
    // MarkExtent adds 30 even to a section without height, so the bare extent is tested too; a
    // section with no height recorded gets no mark.
    if (extent.Y - 30 == 0 && objSectionExtents[size_t(s)].Y == 0)
        return;
    // The mark spans the full content width by default. Sections 7 and 8 share that width, 7 to
    // the left of sngPEColumnX and 8 to its right, so that column must be set before the mark is
    // placed.
    float left = sngLeftX, width = sngRightX - sngLeftX;
    if (s == 0) {
        left = sngHeaderMarkLeft;
        width = sngHeaderMarkWidth;
    } else if (s == 7) {
        width = sngPEColumnX - sngLeftX;
    } else if (s == 8) {
        left = sngPEColumnX;
        width = sngRightX - sngPEColumnX;
    }
    mark.visible = true;
    mark.onHeader = s == 0;
    mark.rect = QRectF(left, extent.X, width, extent.Y);
    mark.color = data.lngMarkColor;
    // Halves round to the even number, so 2.5 gives 2 and 3.5 gives 4. A width that rounds to 0 is
    // raised to 1 to keep the mark visible.
    mark.width = std::max(1, int(vb::roundHalfEven(data.sngMarkWidth)));
}

// ---------------------------------------------------------------------------
// Assistant rings

void CheckListSheet::SetCircle(int item, qint32 colour, float width)
{
    if (udtCircles.isEmpty())
        udtCircles.append(CircleEntry{});
    // An item already in the table is updated in place before a free entry is looked for, so an
    // item does not get a second ring.
    for (CircleEntry &e : udtCircles) {
        if (e.enumObject == item) {
            e.lngColor = colour;
            e.sngWidth = width;
            return;
        }
    }
    for (CircleEntry &e : udtCircles) {
        if (e.enumObject == -1) {
            e = CircleEntry{item, colour, width};
            return;
        }
    }
    udtCircles.append(CircleEntry{item, colour, width});
}

void CheckListSheet::RemoveCircle(int item)
{
    for (qsizetype i = 0; i < udtCircles.size(); ++i) {
        if (udtCircles[i].enumObject != item)
            continue;
        // Entry 0 stays, freed; a later entry leaves the table.
        if (i == 0)
            udtCircles[0].enumObject = -1;
        else
            udtCircles.remove(i);
        // Stopping at the first match is enough, as SetCircle keeps one entry for an item, and the
        // loop does not go on over entries that have just moved up.
        return;
    }
}

// Leaves one free entry, not an empty table; the next SetCircle fills it.
void CheckListSheet::ClearCircles() { udtCircles = {CircleEntry{}}; }

// When the item has no ring the colour argument is left untouched, so callers must go by the
// result.
bool CheckListSheet::FindCircle(int item, qint32 &colour) const
{
    for (const CircleEntry &e : udtCircles) {
        if (e.enumObject == item) {
            colour = e.lngColor;
            return true;
        }
    }
    return false;
}

void CheckListSheet::DrawItemCircle(bool printing, int item, float x, float y, float width, float height,
                                    bool skipLead)
{
    if (!objTarget)
        return;
    // For a row 100 high and 4 wide, the ring's box starts 20 lower and is 60 high, and starts 0.6
    // further right and is 3.4 wide.
    if (printing && item < cloPart3a) {
        // A printed figure line's ring sits in the middle of the line.
        y += 0.2f * height;
        height *= 0.6f;
        x += 0.15f * width;
        width *= 0.85f;
    }
    const float lead = skipLead ? float(objTarget->TextWidth(QStringLiteral("     "))) : 0.0f;
    const CircleEntry *entry = nullptr;
    for (const CircleEntry &e : udtCircles) {
        if (e.enumObject == item) {
            entry = &e;
            break;
        }
    }
    if (!entry)
        return;
    // The section is needed for the greying below, but it also decides whether a ring is drawn at
    // all: codes 24 to 37 and those above 55 have none here, so they get no ring even with an
    // entry in the table.
    int section = -1;
    if (item >= 0 && item <= 7)
        section = 1;
    else if (item >= 8 && item <= 11)
        section = 2;
    else if (item >= 12 && item <= 19)
        section = 3;
    else if (item >= 20 && item <= 23)
        section = 4;
    else if (item >= 38 && item <= 54)
        section = 7;
    else if (item == 55)
        section = 8;
    if (section < 0)
        return;
    qint32 colour = entry->lngColor;
    // The same rule as in SetSectionColours, applied to the ring's own colour; the two must be
    // kept in step or a grey section would show a coloured ring.
    if (!printing && data.enumGraySection != -1 && data.enumGraySection < section)
        colour = GreyColour;
    const float pen = printing ? 4.0f : entry->sngWidth;
    mdlKDFMisc::DrawCircleAround(x, y, width, height, colour, pen, lead, true, 0.0f, 0.6f, *objTarget, &random);
}

// ---------------------------------------------------------------------------
// Table helpers

namespace mdlCheckList {

// Both ends are clipped to the array: for the values 5, 7 and 9 with first 1, last 5 and threshold
// 7, indexes 1 and 2 are read and the count is 2.
int CountYearsAtOrAbove(int first, int last, double threshold, const QVector<double> &values)
{
    int count = 0;
    for (int i = std::max(0, first); i <= last && i < values.size(); ++i) {
        if (values[i] >= threshold)
            ++count;
    }
    return count;
}

float StrikeTotal(const QVector<double> &values, const QVector<bool> &strikes, bool weighted, int last)
{
    if (values.isEmpty())
        return 0;
    // Because 0 stands for the whole array, the first value alone cannot be asked for in an array
    // of several. An index past the end is brought back to the last one, which also sets the
    // weights.
    if (last == 0 || last >= values.size())
        last = int(values.size()) - 1;
    float sum = 0;
    for (int i = 0; i <= last; ++i) {
        // An index the strike list does not reach counts as not struck, so a shorter or empty list
        // is allowed.
        if (vb::at(strikes, i, false))
            continue;
        // Weights fall towards the end and go by position, struck or not: for 10, 20 and 30 with
        // the middle one struck, the weighted total is 10 * 3 + 30 * 1 = 60.
        sum += float(weighted ? values[i] * (last - i + 1) : values[i]);
    }
    return sum;
}

} // namespace mdlCheckList
