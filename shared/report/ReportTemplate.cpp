// The template renderer of the report drawing state: running text with "~"
// mark-up for styles, fonts, colour, line breaks, embedded values and check
// boxes, wrapped at the right margin.

#include "ReportDrawState.h"

#include "TwipsSurface.h"
#include "VB.h"
#include "mdlKDFMiscCheckMark.h"

#include <algorithm>
#include <cmath>

namespace {

// A font scale of the template is kept within this range, so that a stored
// template cannot ask for a font of a million points.
constexpr double MinFontScale = 0.25;
constexpr double MaxFontScale = 4.0;

// The empty check matters for a word made of "~" alone, which has nothing left once the marks are
// removed.
std::optional<double> numberIn(const QString &text)
{
    return text.isEmpty() ? std::nullopt : vb::toNumber(text);
}

// Decides whether a check box is ticked. A number counts when it is not 0, so both 1 and -1 do;
// text counts unless it is empty, "0" or "False" in any case.
bool checkedValue(const ReportValue &v)
{
    switch (v.kind) {
    case ReportValue::Kind::Number: return v.number != 0;
    case ReportValue::Kind::Text:
        return !v.text.isEmpty() && v.text.compare(QStringLiteral("False"), Qt::CaseInsensitive) != 0
               && v.text != QStringLiteral("0");
    case ReportValue::Kind::Date: return v.date.isValid();
    case ReportValue::Kind::Empty: return false;
    }
    return false;
}

} // namespace

// Walks the text word by word. Mark-up in a word first changes the font or the running state and
// leaves behind the text to show; a shared tail then measures that text, wraps, and prints it as
// plain text, an embedded value or a check box. Style, read-only and strike states last across
// words until their closing tag.
void ReportDrawState::PrintResourceSection(const QString &sItem, float sngLeft, float sngTop, bool blnEnabled)
{
    if (!surface)
        return;
    TwipsSurface &s = *surface;
    // Both the reference for the relative sizes and the font put back at either exit.
    const FontSpec entryFont = s.font();
    // With a surface 12000 wide, a TabWidth of 400 and sngLeft at 600, the limit is 11400 and a
    // line has 10800 to fill.
    const double rightLimit = s.ScaleWidth() - 1.5 * TabWidth;
    const double baseSize = entryFont.size;
    const double available = rightLimit - sngLeft;

    s.setCurrentX(sngLeft);
    s.setCurrentY(sngTop);
    s.setFontBold(false);
    s.setFontItalic(false);
    s.setFontUnderline(false);
    s.setFontStrikethru(false);

    // Plain text that fits on one line needs no word handling and is printed in one go.
    if (!sItem.contains(QLatin1Char('~')) && s.TextWidth(sItem) < available) {
        s.Print(sItem, true);
        s.setFont(entryFont);
        return;
    }

    QString lineText;
    bool strike = false;
    bool readOnly = false;
    // Keeps the id of the last value or check box, and still decides the spacing of the words that
    // come after it.
    int lastId = 0;
    double baseline = 0;
    const int spaced = m_settings.rendererSpacedItem;

    auto styleOn = [&] {
        s.setFontSize(0.975 * baseSize);
        // Only the first open style lowers the line, so nested styles do not add up. The two
        // lambdas measure at different font sizes, so baseline need not return to exactly 0; hence
        // tests on its sign rather than for equality.
        if (baseline <= 0) {
            const double d = 0.05 * s.TextHeight(QStringLiteral("A"));
            baseline += d;
            s.setCurrentY(s.CurrentY() + d);
        }
    };
    auto styleOff = [&] {
        s.setFontSize(baseSize);
        if (baseline > 0) {
            const double d = 0.05 * s.TextHeight(QStringLiteral("A"));
            baseline -= d;
            s.setCurrentY(s.CurrentY() - d);
        }
    };

    // Two blanks in a row give an empty word, which takes room in the measuring below but prints
    // nothing.
    const QStringList words = sItem.split(QLatin1Char(' '));
    for (QString word : words) {
        bool isValue = false;
        bool isCheck = false;
        bool skipped = false;
        if (word.contains(QLatin1Char('~'))) {
            // All marks in the word go at once, so "~B~Total" becomes "BTotal": bold goes on and
            // "Total" remains to print. A word that reads as a number is an item id instead.
            word.remove(QLatin1Char('~'));
            if (const auto id = numberIn(word)) {
                // Converting a double outside int's range is undefined, so the id is limited
                // first.
                lastId = int(std::clamp(*id, -1.0e6, 1.0e6));
                word = value(lastId).toText();
                isValue = true;
                // An empty value is dropped only inside struck-out text; elsewhere it still gets
                // its cell through PrintSection.
                skipped = word.isEmpty() && strike;
            } else {
                const QString tag = word.left(1);
                QString rest = word.mid(1);
                if (tag == QLatin1String("B")) {
                    styleOn();
                    s.setFontBold(true);
                    word = rest;
                } else if (tag == QLatin1String("I")) {
                    styleOn();
                    s.setFontItalic(true);
                    word = rest;
                } else if (tag == QLatin1String("U")) {
                    styleOn();
                    s.setFontUnderline(true);
                    word = rest;
                } else if (tag == QLatin1String("S")) {
                    styleOn();
                    s.setFontStrikethru(true);
                    strike = true;
                    word = rest;
                } else if (tag == QLatin1String("T")) {
                    FontSpec title = TitleFont;
                    title.bold = true;
                    s.setFont(title);
                    word = rest;
                } else if (tag == QLatin1String("R")) {
                    readOnly = true;
                    word = rest;
                } else if (tag == QLatin1String("F")) {
                    // The scale refers to the entry size, not the current one: at a base of 10,
                    // 1.5 gives 15 and 9 is held at 4, giving 40. A scale that does not read
                    // leaves the size alone.
                    if (const auto scale = numberIn(rest))
                        s.setFontSize(std::clamp(*scale, MinFontScale, MaxFontScale) * baseSize);
                    word.clear();
                } else if (tag == QLatin1String("C")) {
                    const QString kind = rest.left(1);
                    if (kind == QLatin1String("H")) {
                        // One character between the H and the id is passed over: "CH:12" yields
                        // 12.
                        const QString idText = rest.mid(2);
                        if (const auto id = numberIn(idText)) {
                            lastId = int(std::clamp(*id, -1.0e6, 1.0e6));
                            // The text "-1" or "0" is never printed; it is measured for the wrap
                            // and tells the drawing step below whether to tick the box.
                            word = checkedValue(value(lastId)) ? QStringLiteral("-1") : QStringLiteral("0");
                            s.setFontBold(true);
                            readOnly = false;
                            isCheck = true;
                        } else {
                            word = idText;
                        }
                    } else if (kind == QLatin1String("L")) {
                        // The number only has to read as one; its value is not used.
                        if (numberIn(rest.mid(2)))
                            s.setForeColor(GetColor(idDataColor, blnEnabled));
                        word.clear();
                        skipped = true;
                    } else if (kind == QLatin1String("R")) {
                        // A forced break does what the wrap below does: end the line, return to
                        // the text's left edge and empty lineText so that measuring starts afresh.
                        s.Print(QString(), true);
                        s.setCurrentX(sngLeft);
                        lineText.clear();
                        word = rest.mid(1);
                    } else {
                        word.clear();
                    }
                } else if (tag == QLatin1String("/")) {
                    const QString closing = rest.left(1);
                    const QString after = rest.mid(1);
                    if (closing == QLatin1String("R")) {
                        readOnly = false;
                        word = after;
                    } else if (closing == QLatin1String("T")) {
                        s.setFont(entryFont);
                        word = after;
                    } else if (closing == QLatin1String("B") || closing == QLatin1String("I")
                               || closing == QLatin1String("U") || closing == QLatin1String("S")) {
                        if (closing == QLatin1String("B"))
                            s.setFontBold(false);
                        else if (closing == QLatin1String("I"))
                            s.setFontItalic(false);
                        else if (closing == QLatin1String("U"))
                            s.setFontUnderline(false);
                        else {
                            s.setFontStrikethru(false);
                            // Cleared along with the font's own flag, since the spacing and the
                            // value printing go by this variable.
                            strike = false;
                        }
                        styleOff();
                        word = after;
                    } else if (closing == QLatin1String("F")) {
                        styleOff();
                        word = after;
                    } else {
                        word.clear();
                    }
                } else {
                    word.clear();
                }
            }
        }
        if (skipped)
            continue;

        if (word.isEmpty())
            word = QStringLiteral("   ");
        // The candidate is joined with three blanks although lineText keeps one, so a line breaks
        // slightly before it is full. The whole line is measured in the font current now, whatever
        // its earlier words were printed in.
        const QString trial = lineText + (lineText.isEmpty() ? QString() : QStringLiteral("   ")) + word;
        const bool blank = word.trimmed().isEmpty();
        // The word moves to the new line whole; one wider than the line is not split.
        if (s.TextWidth(trial) > available) {
            s.Print(QString(), true);
            s.setCurrentX(sngLeft);
            lineText.clear();
        } else if (!lineText.isEmpty() && !blank) {
            if (strike) {
                // The gap is printed without strikeout, so the stroke covers the words and not the
                // space between them.
                s.setFontStrikethru(false);
                s.Print(QStringLiteral(" "), false);
                s.setFontStrikethru(true);
            } else if (lastId != spaced || value(spaced).isEmpty()) {
                s.Print(QStringLiteral(" "), false);
            }
        }
        lineText += (lineText.isEmpty() ? QString() : QStringLiteral(" ")) + word;

        if (isValue) {
            // The flow continues on the same line, so the height is put back after the cell and
            // its circle. The circle's call is also bracketed by saving X, because the next word
            // starts where PrintSection left the cursor.
            const double y0 = s.CurrentY();
            QString prefix, suffix;
            // Struck-out values get no surrounding blanks.
            if (!strike) {
                prefix = lastId == spaced ? QString() : QStringLiteral(" ");
                suffix = QStringLiteral(" ");
            }
            const int align = lastId == spaced ? 2 : 1;
            PrintSection(lastId, prefix, suffix, QStringLiteral("   "), word, float(s.CurrentX()), float(s.CurrentY()),
                         float(s.TextWidth(word + QStringLiteral("  "))), float(0.8 * s.TextHeight(word)), align,
                         readOnly, blnEnabled, strike);
            if (IsDataCircled(lastId) && blnShowCircles) {
                const double x = s.CurrentX();
                DrawCircle(lastId, blnEnabled);
                s.setCurrentX(x);
            }
            s.setCurrentY(y0);
        } else if (isCheck) {
            const double x0 = s.CurrentX(), y0 = s.CurrentY();
            // Ends the line only to learn where the next one starts; that height is the box's
            // foot. The cursor goes back to y0 afterwards.
            s.Print(QString(), true);
            const double boxWidth = s.TextWidth(QStringLiteral("AA"));
            const double boxHeight = s.TextHeight(QStringLiteral("A"));
            const double y = s.CurrentY();
            // The filled box is for the screen; a printed page gets just the line at the foot.
            if (!blnPrinter)
                s.Line(x0, y - boxHeight, x0 + boxWidth, y, GetColor(idEditBoxColor, blnEnabled), LineBox::BoxFilled);
            s.Line(x0, y, x0 + boxWidth, y);
            const bool ticked = word == QLatin1String("-1");
            if (ticked)
                mdlKDFMisc::DrawCheckMark(float(x0), float(y0), float(boxWidth), float(boxHeight), s, 2,
                                          GetColor(idDataColor, blnEnabled), blnPrinter ? 12 : 3);
            SaveClickObject(float(x0), float(y0), float(boxWidth), float(boxHeight),
                            ReportValue::fromNumber(ticked ? -1 : 0), lastId, readOnly);
            if (IsDataCircled(lastId) && blnShowCircles)
                DrawCircle(lastId, blnEnabled);
            s.setCurrentY(y0);
            // The box is two letters wide and the cursor moves three: with an A 120 wide, a box
            // from 1000 to 1240 is followed by text at 1360.
            s.setCurrentX(x0 + s.TextWidth(QStringLiteral("AAA")));
        } else if (!blank) {
            s.Print(word, false);
        }
    }

    // Closes the last line, leaving the cursor below the text.
    s.Print(QString(), true);
    // Takes back the shift of a style the template never closed. It has to run before the entry
    // font returns, as it reads the styles still set on the surface.
    if (s.FontBold() || s.FontItalic() || s.FontUnderline() || s.FontStrikethru()) {
        s.setFontSize(baseSize);
        if (baseline > 0)
            s.setCurrentY(s.CurrentY() - baseline);
    }
    s.setFont(entryFont);
}
