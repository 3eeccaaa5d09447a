#include "MarkedText.h"

#include "TwipsSurface.h"
#include "VB.h"
#include "mdlKDFMiscDraw.h"

#include <cmath>

namespace {

constexpr qint32 colourBlack = 0x000000;
constexpr qint32 colourRed = 0x0000FF;
constexpr qint32 colourBlue = 0xFF0000;

// Blanks only, as the page texts separate words by blanks; line-break
// characters belong to the words.
QString trimBlanks(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text[from] == u' ')
        ++from;
    while (to > from && text[to - 1] == u' ')
        --to;
    return text.mid(from, to - from);
}

bool hasNonBlank(const QString &text)
{
    for (QChar c : text) {
        if (c != u' ')
            return true;
    }
    return false;
}

qsizetype leadingBlanks(const QString &text)
{
    qsizetype n = 0;
    while (n < text.size() && text[n] == u' ')
        ++n;
    return n;
}

QString withoutLeadingBlanks(const QString &text)
{
    qsizetype from = 0;
    while (from < text.size() && text[from] == u' ')
        ++from;
    return text.mid(from);
}

// A whole number from a tag's number: halves to even, within 16 bits.
std::optional<int> tagNumber(double value)
{
    return vb::cint(value);
}

enum class Tag {
    None,       // no "~": an ordinary word
    TitleOn, TitleOff,
    BoldOn, BoldOff, ItalicOn, ItalicOff, UnderlineOn, UnderlineOff, StrikeOn, StrikeOff,
    ShortBreak, Break, Command, Size, SizeOff, PlainOn, PlainOff,
    Number,
    Dropped,
};

struct ParsedTag
{
    Tag tag = Tag::None;
    QString rest;
};

ParsedTag parseTag(const QString &word, MarkedText::Variant variant)
{
    if (!word.contains(u'~'))
        return {Tag::None, word};
    QString r = word;
    r.remove(u'~');
    struct Name
    {
        const char *name;
        Tag tag;
    };
    static const Name names[] = {
        {"T", Tag::TitleOn},     {"/T", Tag::TitleOff},     {"B", Tag::BoldOn},     {"/B", Tag::BoldOff},
        {"I", Tag::ItalicOn},    {"/I", Tag::ItalicOff},    {"U", Tag::UnderlineOn}, {"/U", Tag::UnderlineOff},
        {"S", Tag::StrikeOn},    {"/S", Tag::StrikeOff},    {"*CR", Tag::ShortBreak}, {"CR", Tag::Break},
        {"CMD", Tag::Command},   {"F", Tag::Size},          {"/F", Tag::SizeOff},   {"R", Tag::PlainOn},
        {"/R", Tag::PlainOff},
    };
    for (const Name &n : names) {
        if (n.tag == Tag::ShortBreak && variant == MarkedText::Variant::StartPage)
            continue;
        const QLatin1StringView name(n.name);
        if (r.startsWith(name))
            return {n.tag, r.mid(name.size())};
    }
    if (variant == MarkedText::Variant::Page && vb::toNumber(r))
        return {Tag::Number, r};
    return {Tag::Dropped, QString()};
}

} // namespace

struct MarkedText::State
{
    explicit State(TwipsSurface &t) : surface(t) {}
    TwipsSurface &surface;
    bool draw = true;
    double x = 0;
    double y = 0;
    double baseSize = 0;
    double baseLineHeight = 0;
    double margin = 0;
    double indent = 0;
    // Where the current line's text starts: the start x on the first line,
    // indent + margin on every line after it.
    double lineStart = 0;
    // The words of the line so far, as the wrap rules measure them, and
    // their width in the font it was taken in: widths add up (the fonts
    // draw without kerning), so the width grows with each piece and is
    // taken afresh only when the font changes.
    QString measuring;
    double measuringWidth = 0;
    FontSpec measuringFont;
    // Kept in single precision, as the pages' arithmetic was.
    float allowance = 0;
    bool plain = false;
};

MarkedText::MarkedText(Variant variant) : m_variant(variant) {}

MarkedText::Measured &MarkedText::measuredFor(const TwipsSurface &surface) const
{
    if (m_measuredOn != &surface) {
        m_measured.clear();
        m_measuredOn = &surface;
    }
    // The font in force is most often the one asked for last.
    const FontSpec &font = surface.font();
    if (m_lastMeasured < m_measured.size() && m_measured[m_lastMeasured].font == font)
        return m_measured[m_lastMeasured];
    for (size_t i = 0; i < m_measured.size(); ++i) {
        if (m_measured[i].font == font) {
            m_lastMeasured = i;
            return m_measured[i];
        }
    }
    m_lastMeasured = m_measured.size();
    m_measured.push_back(Measured{surface.font(), {}, {}});
    return m_measured.back();
}

double MarkedText::textWidth(const TwipsSurface &surface, const QString &text) const
{
    Measured &m = measuredFor(surface);
    const auto it = m.widths.constFind(text);
    if (it != m.widths.constEnd())
        return *it;
    const double width = m_measure.width ? m_measure.width(surface, text) : surface.TextWidth(text);
    m.widths.insert(text, width);
    return width;
}

double MarkedText::textHeight(const TwipsSurface &surface, const QString &text) const
{
    Measured &m = measuredFor(surface);
    const auto it = m.heights.constFind(text);
    if (it != m.heights.constEnd())
        return *it;
    const double height = m_measure.height ? m_measure.height(surface, text) : surface.TextHeight(text);
    m.heights.insert(text, height);
    return height;
}

QString MarkedText::elided(const TwipsSurface &surface, const QString &text, double room) const
{
    const QString ellipsis(QChar(0x2026));
    if (textWidth(surface, text) <= room)
        return text;
    // The longest start of the text that fits with the ellipsis after it,
    // and at least its first character.
    const qsizetype n = mdlKDFMisc::longestFittingStart(
        text, ellipsis, room, [&](const QString &piece) { return textWidth(surface, piece); });
    return text.left(std::max<qsizetype>(n, 1)).trimmed() + ellipsis;
}

void MarkedText::newLine(State &s) const
{
    s.y += textHeight(s.surface, QStringLiteral("A"));
    s.x = 0;
}

void MarkedText::setSize(State &s, double size) const
{
    s.surface.setFontSize(size);
}

ClickArea *MarkedText::areaAt(float x, float y)
{
    for (auto &[id, area] : m_areas) {
        if (area.blnOnObject(x, y))
            return &area;
    }
    return nullptr;
}

void MarkedText::saveClickArea(double x, double y, double w, double h, const QString &value, int id, bool plain)
{
    if (id < 0 || id > MaxAreaId)
        return;
    ClickArea area;
    area.Save(float(x), float(y), float(w), float(h), value, plain, id, 0, 0);
    m_areas.insert_or_assign(id, std::move(area));
}

// One link or value at the pen: an empty text shows as the filler one blank
// to the right; the text is right-aligned in a cell w wide and h (0.8 of the
// word's height) high, underlined below it (0.9 of the word's height down,
// 0.8 when the cell is painted), blue or black under "~R".
double MarkedText::drawActiveWord(State &s, double w, double h, bool fill, const QString &word) const
{
    TwipsSurface &t = s.surface;
    QString text = word;
    if (const std::optional<double> n = vb::toNumber(word); n && *n == 0)
        text.clear();
    QString lead;
    if (trimBlanks(text).isEmpty()) {
        text = filler();
        lead = QStringLiteral(" ");
    }
    const double x = s.x;
    const double y = s.y;
    const double cellLeft = x + (lead.isEmpty() ? 0.0 : textWidth(t, lead));
    const double wordHeight = textHeight(t, word);
    double underlineY = y + 0.9 * wordHeight;
    const bool painted = m_variant == Variant::Page && fill && !s.plain;
    if (painted)
        underlineY = y + h;

    if (s.draw) {
        if (painted)
            mdlKDFMisc::DrawBox(float(cellLeft), float(y), float(w), float(h), 0, t.BackColor(), t.BackColor(), true,
                                false, t, 1);
        t.Line(cellLeft, underlineY, cellLeft + w, underlineY, t.ForeColor());
        t.setForeColor(s.plain ? colourBlack : colourBlue);
        const double textTop = y + (h - textHeight(t, text)) / 2;
        t.setCurrentX(cellLeft + w - textWidth(t, text));
        t.setCurrentY(textTop);
        t.Print(text, false);
    }
    // Every active word leaves the pen black, also inside a title.
    t.setForeColor(colourBlack);
    s.x = cellLeft + w;
    return cellLeft;
}

MarkedText::Result MarkedText::Layout(TwipsSurface &surface, const QString &text, const Options &options, bool draw)
{
    // Measures hold for one layout: the surface's scale may differ next time.
    m_measured.clear();
    m_measuredOn = &surface;
    State s(surface);
    s.draw = draw;
    s.baseSize = surface.FontSize();
    s.baseLineHeight = textHeight(surface, QStringLiteral("A"));
    s.x = options.startX;
    s.y = options.startY;
    s.lineStart = options.startX;
    s.margin = options.margin;
    s.indent = 2 * options.margin;
    surface.setFontBold(false);
    surface.setFontItalic(false);
    surface.setFontUnderline(false);
    surface.setFontStrikethru(false);

    const bool page = m_variant == Variant::Page;
    Result result;

    auto takeAllowance = [&] {
        if (s.allowance <= 0)
            s.allowance += float(textHeight(surface, QStringLiteral("A")) * 0.05);
    };
    auto giveAllowance = [&] {
        if (s.allowance > 0) {
            const double kept = surface.FontSize();
            setSize(s, s.baseSize);
            s.allowance -= float(textHeight(surface, QStringLiteral("A")) * 0.05);
            setSize(s, kept);
        }
    };
    auto continueLine = [&] {
        s.x = s.indent + s.margin;
        s.lineStart = s.x;
        s.measuring.clear();
        s.measuringWidth = 0;
    };
    // The measuring text's width in the font in force.
    auto measuringWidth = [&]() -> double {
        if (!(s.measuringFont == surface.font())) {
            s.measuringFont = surface.font();
            s.measuringWidth = s.measuring.isEmpty() ? 0.0 : textWidth(surface, s.measuring);
        }
        return s.measuringWidth;
    };
    auto appendMeasuring = [&](const QString &piece) {
        const double before = measuringWidth();
        s.measuring += piece;
        s.measuringWidth = before + textWidth(surface, piece);
    };
    // Consecutive words of one font and colour on a line are printed as one
    // text: widths add up (the fonts draw without kerning), so the words
    // land where they were measured, and the surface draws far fewer texts.
    struct Run
    {
        QString text;
        double x = 0;
        double y = 0;
        double end = 0;
        FontSpec font;
        qint32 colour = 0;
    };
    std::optional<Run> run;
    auto flush = [&] {
        if (!run)
            return;
        if (s.draw && hasNonBlank(run->text)) {
            const FontSpec keptFont = surface.font();
            const qint32 keptColour = surface.ForeColor();
            surface.setFont(run->font);
            surface.setForeColor(run->colour);
            // A line under or through the text starts where the text does,
            // not under the blanks before it (a bare tag's filler, the
            // blank that joins it to the line): the blanks are only room.
            double x = run->x;
            QString text = run->text;
            const qsizetype blanks = leadingBlanks(text);
            if (blanks > 0 && (run->font.underline || run->font.strikethru)) {
                x += textWidth(surface, text.left(blanks));
                text.remove(0, blanks);
            }
            surface.setCurrentX(x);
            surface.setCurrentY(run->y);
            surface.Print(text, false);
            surface.setFont(keptFont);
            surface.setForeColor(keptColour);
        } else if (s.draw && (run->font.underline || run->font.strikethru)) {
            // Blanks alone still carry the line under or through them.
            surface.setCurrentX(run->x);
            surface.setCurrentY(run->y);
            surface.Print(run->text, false);
        }
        run.reset();
    };
    auto printOnLine = [&](const QString &piece) {
        const double width = textWidth(surface, piece);
        const bool joins = run && run->y == s.y && std::abs(run->end - s.x) < 1e-9 && run->font == surface.font()
                           && run->colour == surface.ForeColor();
        if (!joins) {
            flush();
            run = Run{QString(), s.x, s.y, s.x, surface.font(), surface.ForeColor()};
        }
        run->text += piece;
        run->end += width;
        s.x += width;
    };

    const QStringList words = text.split(u' ');
    for (const QString &raw : words) {
        if (!draw && s.y > options.stopBelow) {
            result.stopped = true;
            break;
        }
        bool active = false;
        bool link = false;
        bool lineBreak = false;
        int id = 0;
        QString word;

        const ParsedTag parsed = parseTag(raw, m_variant);
        switch (parsed.tag) {
        case Tag::None: word = parsed.rest; break;
        case Tag::TitleOn:
            surface.setFontBold(true);
            surface.setFontUnderline(true);
            surface.setForeColor(colourRed);
            setSize(s, s.baseSize * 1.1);
            s.indent = 0;
            word = parsed.rest;
            break;
        case Tag::TitleOff:
            surface.setForeColor(colourBlack);
            surface.setFontBold(false);
            surface.setFontUnderline(false);
            setSize(s, s.baseSize);
            s.indent = 2 * s.margin;
            word = parsed.rest;
            break;
        case Tag::BoldOn:
        case Tag::ItalicOn:
        case Tag::UnderlineOn:
        case Tag::StrikeOn:
            if (parsed.tag == Tag::BoldOn)
                surface.setFontBold(true);
            else if (parsed.tag == Tag::ItalicOn)
                surface.setFontItalic(true);
            else if (parsed.tag == Tag::UnderlineOn)
                surface.setFontUnderline(true);
            else
                surface.setFontStrikethru(true);
            setSize(s, s.baseSize * 0.975);
            takeAllowance();
            word = parsed.rest;
            break;
        case Tag::BoldOff:
        case Tag::ItalicOff:
        case Tag::UnderlineOff:
        case Tag::StrikeOff:
            if (parsed.tag == Tag::BoldOff)
                surface.setFontBold(false);
            else if (parsed.tag == Tag::ItalicOff)
                surface.setFontItalic(false);
            else if (parsed.tag == Tag::UnderlineOff)
                surface.setFontUnderline(false);
            else
                surface.setFontStrikethru(false);
            setSize(s, s.baseSize);
            giveAllowance();
            word = parsed.rest;
            break;
        case Tag::ShortBreak:
            newLine(s);
            s.y -= 0.7 * s.baseLineHeight;
            continueLine();
            lineBreak = true;
            word = parsed.rest;
            break;
        case Tag::Break:
            newLine(s);
            continueLine();
            lineBreak = true;
            word = parsed.rest;
            break;
        case Tag::Command:
            if (const std::optional<double> n = vb::toNumber(parsed.rest)) {
                const std::optional<int> number = tagNumber(*n);
                if (!number) {
                    result.completed = false;
                    break;
                }
                id = *number;
                word = m_host.loadString ? m_host.loadString(id) : QString();
                active = true;
                link = page;
            } else {
                word = parsed.rest;
            }
            break;
        case Tag::Size:
            if (const std::optional<double> f = vb::toNumber(parsed.rest))
                setSize(s, *f * s.baseSize);
            break;
        case Tag::SizeOff:
            setSize(s, s.baseSize);
            giveAllowance();
            word = parsed.rest;
            break;
        case Tag::PlainOn:
            s.plain = true;
            word = parsed.rest;
            break;
        case Tag::PlainOff:
            s.plain = false;
            word = parsed.rest;
            break;
        case Tag::Number: {
            const std::optional<int> number = tagNumber(*vb::toNumber(parsed.rest));
            if (!number || *number < 0 || *number > MaxAreaId) {
                result.completed = false;
                break;
            }
            const std::optional<QString> shown = m_host.fieldText ? m_host.fieldText(*number) : std::nullopt;
            if (!shown) {
                result.completed = false;
                break;
            }
            id = *number;
            word = *shown;
            active = true;
            break;
        }
        case Tag::Dropped: break;
        }
        if (!result.completed)
            break;
        if (word.isEmpty() && !lineBreak)
            word = filler();

        const bool hasL = hasNonBlank(s.measuring);
        const QString W = trimBlanks(word);
        const double blank = textWidth(surface, QStringLiteral(" "));
        // The right end of the text: a word that would end past it goes to
        // the next line. The test measures from where the line starts (a
        // continued line starts indent + margin in), so that a word that
        // fits a whole line never runs past the edge.
        const double lineEnd = options.startX + options.availableWidth;
        if (page) {
            if (!active) {
                // The pen, one blank and the word, against the right end.
                const double end = s.x + (hasL ? blank : 0.0) + textWidth(surface, W);
                if (end > lineEnd && W.size() >= 2 && !lineBreak) {
                    newLine(s);
                    continueLine();
                } else if (!W.isEmpty() && hasL) {
                    printOnLine(QStringLiteral(" "));
                    appendMeasuring(QStringLiteral(" "));
                }
            } else if (hasL) {
                const double end = s.x + blank + textWidth(surface, W.isEmpty() ? filler() : W);
                if (end > lineEnd) {
                    newLine(s);
                    continueLine();
                } else {
                    printOnLine(QStringLiteral(" "));
                    appendMeasuring(QStringLiteral(" "));
                }
            }
        } else {
            // The start page: one rule for every word, the filler included,
            // on the measuring text from the line's start.
            if (s.lineStart + measuringWidth() + textWidth(surface, word) > lineEnd && !lineBreak) {
                newLine(s);
                continueLine();
            } else if (hasNonBlank(word) && !s.measuring.isEmpty()) {
                printOnLine(QStringLiteral(" "));
            }
        }
        // A value wider than all the room its line has left (it starts a
        // line, or nothing wraps it) is shortened with "…" to fit; its area
        // keeps the whole text, which the pointer's tip shows.
        const QString wholeWord = word;
        if (page && active && !link && W.size() >= 2 && s.x + textWidth(surface, word) > lineEnd)
            word = elided(surface, W, lineEnd - s.x);

        if (!s.measuring.isEmpty())
            appendMeasuring(QStringLiteral(" "));
        appendMeasuring(word);

        if (active) {
            flush();
            const double keptY = s.y;
            const double w = textWidth(surface, word);
            const double h = 0.8 * textHeight(surface, word);
            const double left = drawActiveWord(s, w, h, options.fillValues && !link, word);
            if (s.draw)
                saveClickArea(left, keptY, w, h, wholeWord, id, s.plain);
            s.y = keptY;
        } else if (hasNonBlank(word)) {
            printOnLine(withoutLeadingBlanks(word));
            if (page && s.x >= surface.ScaleWidth()) {
                newLine(s);
                continueLine();
            }
        }
    }

    flush();
    if (options.finalNewLine || !page)
        newLine(s);
    if (surface.FontBold() || surface.FontItalic() || surface.FontUnderline() || surface.FontStrikethru()) {
        surface.setFontBold(false);
        surface.setFontItalic(false);
        surface.setFontUnderline(false);
        surface.setFontStrikethru(false);
        setSize(s, s.baseSize);
        // The pen goes back up by the allowance the open style took.
        s.y -= s.allowance;
        giveAllowance();
    }
    setSize(s, s.baseSize);
    result.endY = s.y;
    return result;
}
