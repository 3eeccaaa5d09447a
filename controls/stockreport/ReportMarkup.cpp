// The report's label texts: a text of the string table drawn word by word,
// wrapped to a width, with its word mark-up. A word holding "~" is a
// command once the "~" are taken out, read from the word's start:
//   T        section title (a leading digit drawn large), a rule under it;
//            the rest of the text is not read
//   B /B     bold on (size 0.975 of the base) / off (base size)
//   I /I     italic, U /U underline, likewise
//   CR       new line at the line's left edge; LF the same, a quarter line
//   CMDn     text n of the table drawn as an answer box with code n
//   Ff       font size f times the base; /F back to the base size
//   R /R     the inline values that follow are read-only / editable again
//   n        inline field: the value of item n, drawn as an answer box
// Letters after a command are drawn in the new state ("~B~Note" is a bold
// "Note"). Any other marked word is dropped.
//
// A line wraps before a word when what the word prints (the blank before
// it, an answer's box with its blanks, a closing mark that follows it)
// would pass the line's right end: the given width from the line's left
// edge, never past the page's right edge. An answer wider than a whole
// line wraps within the column in pieces.

#include "ReportPage.h"

#include "ReportFormats.h"
#include "TwipsSurface.h"
#include "VB.h"
#include "mdlKDFMisc.h"
#include "mdlKDFMiscNumbers.h"

#include <QDateTime>

#include <algorithm>
#include <optional>

namespace {

// A whole 16-bit number, blanks around it aside; nothing otherwise.
std::optional<int> wholeNumber(const QString &text)
{
    const std::optional<double> n = vb::toNumber(text);
    if (!n)
        return std::nullopt;
    const std::optional<int> i = vb::cint(*n);
    if (!i || double(*i) != *n)
        return std::nullopt;
    return i;
}

bool isPriceItem(int code)
{
    return (code >= 304 && code <= 306) || (code >= 308 && code <= 313) || code == 406 || (code >= 801 && code <= 804);
}

QString valueText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Float: return vb::cstrSingle(value.toFloat());
    case QMetaType::Double: return vb::cstrDouble(value.toDouble());
    default: return value.toString();
    }
}

// A plain word as it is printed: without the blanks it may start with.
QString shownWord(const QString &word)
{
    qsizetype from = 0;
    while (from < word.size() && word[from] == u' ')
        ++from;
    const QString shown = word.mid(from);
    return shown.trimmed().isEmpty() ? QString() : shown;
}

// A word that is only a mark closing a clause: ".", ",", ";", ":", "!",
// "?" or a run of them (".."); "" and "a." are not.
bool isPunctuationWord(const QString &word)
{
    if (word.isEmpty())
        return false;
    for (const QChar c : word) {
        if (!QStringView(u".,;:!?").contains(c))
            return false;
    }
    return true;
}

bool isBlank(const QString &text)
{
    return QStringView(text).trimmed().isEmpty();
}

// Rounding in the surface's measures must not wrap a line that fits.
constexpr double fitTolerance = 1e-6;

// The longest leading part of text made of whole words that is at most
// width wide on the surface ("widening margins widening" in the width of
// "widening margins" gives "widening margins"), blanks at its end left
// out. When not even the first word fits: "" when mayBreakWords is off,
// else the longest run of its characters that fits, at least one.
QString leadingPartThatFits(const QString &text, double width, const TwipsSurface &t, bool mayBreakWords)
{
    QString best;
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype end = text.indexOf(u' ', at);
        if (end < 0)
            end = text.size();
        const QString candidate = text.left(end);
        if (!candidate.trimmed().isEmpty() && t.TextWidth(candidate.trimmed()) > width + fitTolerance)
            break;
        best = candidate;
        at = end + 1;
    }
    while (best.endsWith(u' '))
        best.chop(1);
    if (!best.isEmpty() || !mayBreakWords || text.isEmpty())
        return best;
    QString chars = text.left(1);
    for (qsizetype n = 2; n <= text.size(); ++n) {
        if (t.TextWidth(text.left(n)) > width + fitTolerance)
            break;
        chars = text.left(n);
    }
    return chars;
}

bool holdsValidDate(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return mdlKDFMisc::IsValidDate(value.toDateTime());
    if (value.typeId() == QMetaType::QDate)
        return mdlKDFMisc::IsValidDate(value.toDate());
    return false;
}

} // namespace

QVariant ReportPage::GetItemValue(int code) const
{
    const QVariant v = m_model.GetItemValue(code);
    return v.isValid() && !v.isNull() ? v : QVariant(QString());
}

QString ReportPage::FormatInlineItem(int code) const
{
    const QVariant value = GetItemValue(code);
    DataItem item;
    if (isPriceItem(code)) {
        if (m_model.reportData().blnFractionPrice)
            return mdlKDFMisc::FormatFractionPrice(valueText(value), false);
        item.datatype = 8;
        return item.FormatItem(value, false);
    }
    switch (code) {
    case clostrKDR8g:
        if (!holdsValidDate(value))
            return QString();
        item.datatype = 14;
        break;
    case clostrKDR4a:
    case clostrKDR4g:
    case clostrKDR7b: item.datatype = 2; break;
    case clostrKDR4c: item.datatype = 11; break;
    case clostrKDR8h: item.datatype = 5; break;
    case clostrKDR2b:
    case clostrKDR4h: item.datatype = 4; break;
    default:
        if (code >= clostrKDR2e && code <= clostrKDR2k)
            item.datatype = 4;
        break;
    }
    return item.FormatItem(value, code == clostrKDR4a);
}

void ReportPage::DrawLabelText(bool blnPrint, int lngTextID, float sngX, float sngY, float sngMaxWidth,
                               float sngLineLeft, bool blnEnabled)
{
    if (!m_target)
        return;
    TwipsSurface &t = *m_target;
    const double baseSize = t.FontSize();
    t.setCurrentX(sngX);
    t.setCurrentY(sngY);
    QString text = m_host.loadString ? m_host.loadString(lngTextID) : QString();
    if (text.isEmpty() && lngTextID != 0)
        text = LabelText(lngTextID);
    // Whether the line being filled holds anything but blanks yet.
    bool lineHasText = false;
    t.setFontBold(false);
    t.setFontItalic(false);
    t.setFontUnderline(false);
    const double hA = t.TextHeight(QStringLiteral("A"));
    bool readOnlyMode = false;
    // Lines end at the given width from their left edge, and never past the
    // page's right edge (a full-width text is given the right edge as its
    // width, measured from the left margin).
    const double right = std::min(double(sngLineLeft) + double(sngMaxWidth), double(sngRightEdge));
    // Answers are boxed a little smaller on paper.
    const double boxSize = blnPrint ? 0.95 * baseSize : baseSize;
    auto newLabelLine = [&] {
        t.Print(QString(), true);
        t.setCurrentX(sngLineLeft);
        lineHasText = false;
    };
    // The width an answer takes on its line: its box with a blank before
    // and after, in the answers' size.
    auto answerBoxAdvance = [&](const QString &value, double size) {
        const double kept = t.FontSize();
        t.setFontSize(size);
        const double w = 2 * t.TextWidth(QStringLiteral(" ")) + t.TextWidth(value);
        t.setFontSize(kept);
        return w;
    };

    const QStringList words = labelWords(lngTextID, text);
    for (qsizetype index = 0; index < words.size(); ++index) {
        QString word = words[index];
        bool valueWord = false;
        bool newLineWord = false;
        int fieldId = 0;
        bool showZero = false;
        bool dropped = false;

        if (word.contains(u'~')) {
            word.remove(u'~');
            if (word.startsWith(u'T')) {
                // The section title: the whole text, its markers taken out.
                QString title = text;
                mdlKDFMisc::ReplaceString(title, QStringLiteral("~T~"), QString());
                t.setFontName(QStringLiteral("Times New Roman"));
                t.setFontBold(true);
                if (!title.isEmpty() && title.at(0).isDigit()) {
                    t.setFontSize(1.5 * baseSize);
                    t.Print(title.left(1), false);
                    title.remove(0, 1);
                    t.setFontSize(1.1 * baseSize);
                    t.setCurrentY(t.CurrentY() + 0.1 * hA);
                }
                t.setFontSize(1.1 * baseSize);
                t.Print(title, true);
                t.setFontSize(baseSize);
                const double y = t.CurrentY();
                t.Line(sngTitleRuleLeft, y, sngRightEdge, y,
                       blnPrint || blnEnabled ? data().lngForeColor : data().lngDisabledForeColor);
                t.setCurrentY(y + 0.5 * hA);
                t.setFontName(QStringLiteral("Arial Narrow"));
                t.setFontSize(baseSize);
                return;
            }
            if (word.startsWith(QLatin1String("B"))) {
                t.setFontBold(true);
                t.setFontSize(0.975 * baseSize);
                word.remove(0, 1);
            } else if (word.startsWith(QLatin1String("/B"))) {
                t.setFontBold(false);
                t.setFontSize(baseSize);
                word.remove(0, 2);
            } else if (word.startsWith(QLatin1String("I"))) {
                t.setFontItalic(true);
                t.setFontSize(0.975 * baseSize);
                word.remove(0, 1);
            } else if (word.startsWith(QLatin1String("/I"))) {
                t.setFontItalic(false);
                t.setFontSize(baseSize);
                word.remove(0, 2);
            } else if (word.startsWith(QLatin1String("U"))) {
                t.setFontUnderline(true);
                t.setFontSize(0.975 * baseSize);
                word.remove(0, 1);
            } else if (word.startsWith(QLatin1String("/U"))) {
                t.setFontUnderline(false);
                t.setFontSize(baseSize);
                word.remove(0, 2);
            } else if (word.startsWith(QLatin1String("CR")) || word.startsWith(QLatin1String("LF"))) {
                const bool lf = word.startsWith(QLatin1String("LF"));
                t.Print(QString(), true);
                t.setCurrentX(sngLineLeft);
                if (lf)
                    t.setCurrentY(t.CurrentY() - 0.75 * hA);
                newLineWord = true;
                word.remove(0, 2);
            } else if (word.startsWith(QLatin1String("CMD"))) {
                word.remove(0, 3);
                if (const std::optional<int> n = wholeNumber(word)) {
                    fieldId = *n;
                    word = m_host.loadString ? m_host.loadString(*n) : QString();
                    valueWord = true;
                }
            } else if (word.startsWith(QLatin1String("F"))) {
                if (const std::optional<double> f = vb::toNumber(word.mid(1)))
                    t.setFontSize(*f * baseSize);
                dropped = true; // draws nothing and takes no room on the line
            } else if (word.startsWith(QLatin1String("/F"))) {
                t.setFontSize(baseSize);
                word.remove(0, 2);
            } else if (word.startsWith(QLatin1String("R"))) {
                readOnlyMode = true;
                word.remove(0, 1);
            } else if (word.startsWith(QLatin1String("/R"))) {
                readOnlyMode = false;
                word.remove(0, 2);
            } else if (const std::optional<int> n = wholeNumber(word)) {
                fieldId = *n;
                showZero = *n == clostrKDR4a;
                word = FormatInlineItem(*n);
                valueWord = true;
            } else {
                dropped = true;
            }
        }

        if (dropped)
            continue;
        if (word.isEmpty() && !newLineWord)
            word = QStringLiteral("     ");

        if (newLineWord) {
            lineHasText = !isBlank(word);
        } else {
            // The line wraps when what this word prints (the blank before
            // it, and an answer's blanks around its box) would pass the
            // line's right end.
            const bool lineEmpty = !lineHasText;
            const bool blankBefore = !lineEmpty && !isBlank(word);
            const double wordWidth = valueWord ? answerBoxAdvance(word, boxSize) : t.TextWidth(shownWord(word));
            double needed = (blankBefore ? t.TextWidth(QStringLiteral(" ")) : 0.0) + wordWidth;
            // A mark that follows as a word of its own (" ." after an
            // answer) goes with this word rather than alone on a new line.
            if (index + 1 < words.size() && isPunctuationWord(words[index + 1]))
                needed += t.TextWidth(QStringLiteral(" ")) + t.TextWidth(words[index + 1]);
            // An answer wider than a whole line starts where the line stands
            // and wraps itself within the column.
            const bool wrapsItself = valueWord && wordWidth > right - sngLineLeft + fitTolerance;
            if (!lineEmpty && !wrapsItself && t.CurrentX() + needed > right + fitTolerance) {
                newLabelLine();
            } else if (blankBefore) {
                t.Print(QStringLiteral(" "), false);
            }
            lineHasText = lineHasText || !isBlank(word);
        }

        if (valueWord) {
            // An answer wrapped over lines leaves only its last piece on
            // the line the text goes on with.
            const QString lastPiece = drawInlineAnswer(blnPrint, word, fieldId, boxSize, sngLineLeft, right,
                                                       readOnlyMode, blnEnabled, showZero);
            t.setFontSize(baseSize);
            if (lastPiece != word)
                lineHasText = !isBlank(lastPiece);
        } else {
            const QString shown = shownWord(word);
            if (!shown.isEmpty())
                t.Print(shown, false);
        }
    }
}

const QStringList &ReportPage::labelWords(int textId, const QString &text)
{
    auto &[splitFrom, words] = m_labelWords[textId];
    if (words.isEmpty() || splitFrom != text) {
        splitFrom = text;
        words = text.split(u' ');
    }
    return words;
}

QString ReportPage::drawInlineAnswer(bool blnPrint, const QString &value, int fieldId, double boxSize,
                                     float sngLineLeft, double right, bool readOnly, bool blnEnabled, bool showZero)
{
    TwipsSurface &t = *m_target;
    const double labelSize = t.FontSize();
    auto drawBox = [&](const QString &piece) {
        const double y = t.CurrentY();
        t.setFontSize(boxSize);
        DrawItemValue(blnPrint, QStringLiteral(" "), QStringLiteral(" "), piece, QString(), float(t.CurrentX()),
                      float(y), float(t.TextWidth(piece)), float(0.8 * t.TextHeight(piece)), 0, fieldId, false, false,
                      QStringLiteral("     "), readOnly, blnEnabled, showZero);
        t.setCurrentY(y);
    };
    // Lines below start at the label's left edge, one line of the label's
    // font lower.
    auto newLine = [&] {
        t.setFontSize(labelSize);
        t.Print(QString(), true);
        t.setCurrentX(sngLineLeft);
    };

    t.setFontSize(boxSize);
    const double blanks = 2 * t.TextWidth(QStringLiteral(" "));
    const double boxWidth = blanks + t.TextWidth(value);
    t.setFontSize(labelSize);
    if (t.CurrentX() + boxWidth <= right + fitTolerance || boxWidth <= right - sngLineLeft + fitTolerance) {
        // It fits where it stands (the label has moved it to a line of its
        // own when it needed one): one box.
        drawBox(value);
        return value;
    }

    // An answer wider than its column is wrapped within it: as many whole
    // words as fit go on the rest of this line, the others on lines below
    // (a word wider than the column is broken). Each piece is a box of the
    // same item, and a click on any of them edits the whole answer.
    QString rest = value;
    QString piece;
    bool first = true;
    while (!rest.isEmpty()) {
        const bool lineStart = t.CurrentX() <= sngLineLeft + fitTolerance;
        t.setFontSize(boxSize);
        piece = leadingPartThatFits(rest, right - t.CurrentX() - blanks, t, lineStart);
        if (piece.isEmpty()) {
            newLine();
            continue;
        }
        drawBox(piece);
        if (first) {
            first = false;
            m_keepItemAreas = true; // later pieces add their areas to the first
        }
        rest = rest.mid(piece.size());
        while (rest.startsWith(u' '))
            rest.remove(0, 1);
        if (!rest.isEmpty())
            newLine();
    }
    m_keepItemAreas = false;
    for (const auto &area : std::as_const(m_clickAreas))
        if (area && area->enumObject() == fieldId)
            area->setVntValue(value);
    return piece;
}
