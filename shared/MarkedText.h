#pragma once

// The "~" word mark-up of the guidance pages (the message center's pages and
// the start page), laid out and drawn on a twips surface.
//
// A text is split into words at every single blank (two blanks in a row give
// an empty word). A word holding "~" is a tag once every "~" is taken out,
// read from its start, case-sensitively, the first match winning:
//   T  /T        title on (bold, underlined, red, base x 1.1, no indent) / off
//   B /B I /I U /U S /S   bold, italic, underline, strike-through on (base x
//                0.975) / off (base size)
//   *CR          a short line break (one line less 0.7 base lines); full
//                pages only
//   CR           a line break
//   CMDn         text n of the string table drawn as a link with id n
//   Ff           font size f x the base (the whole word is consumed); /F back
//   R /R         plain on (links and values black, unfilled, read-only) / off
//   n            data field n: its display text drawn as a value with id n
//                (full pages only)
// The rest of a tag word is printed in the new state ("~Tax" is a title "ax",
// "~CRNext" a line break and "Next"); anything else is dropped. A word left
// empty becomes the filler, six blanks, which prints nothing but is measured.
//
// Units: across, the surface's scale (the pages use 7.6 units); down, the
// surface's own unit. Every vertical step is a measured line height of the
// font in force: height of "A".
//
// Lines wrap at the right end of the text, start x + available width. On a
// full page a word goes to the next line when, printed at the pen after one
// blank, it would end past that end (a lone character and the filler never
// move; an active word that starts a line is never moved); so a word that
// fits a whole line never runs past the edge. A value wider than all the
// room its line has is shortened with "…"; its click area keeps the whole
// text.
//
// The two variants differ as the start page's reduced layout does: one wrap
// rule for every word (the line's start, its measuring text and the word
// against the right end), no fill of values, no short line break and no
// data fields (a number tag prints nothing).
//
// Nothing throws. A word that cannot be laid out (a data-field number outside
// 0..3000 or one that names no field, a number outside the 16-bit range)
// ends the layout there; what was drawn before it stays.

#include "ClickArea.h"
#include "FontSubstitution.h"

#include <QHash>
#include <QString>

#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <vector>

class TwipsSurface;

class MarkedText
{
public:
    enum class Variant { Page, StartPage };

    // Click areas are kept for ids 0 to MaxAreaId.
    static constexpr int MaxAreaId = 3000;
    // The text drawn for an empty word or an empty value.
    static QString filler() { return QStringLiteral("      "); }

    struct Host
    {
        // The text with that number, "" when the table has none.
        std::function<QString(int)> loadString;
        // The display text of data field n; nothing when n names no field.
        std::function<std::optional<QString>(int)> fieldText;
    };

    // How texts are measured in the surface's current font and units; an
    // empty member measures on the surface itself. Tests put fixed widths in
    // so that line breaks do not depend on the fonts installed.
    struct Measure
    {
        std::function<double(const TwipsSurface &, const QString &)> width;
        std::function<double(const TwipsSurface &, const QString &)> height;
    };

    struct Options
    {
        double startX = 0;
        double startY = 0;
        double availableWidth = 0;
        // Also the indent step: continued lines start at indent + margin,
        // with the indent 2 x margin outside a title.
        double margin = 0;
        // Values (data fields) are drawn on a cell painted in the background
        // colour (full pages).
        bool fillValues = false;
        // A new line after the last word (the start page always takes one).
        bool finalNewLine = true;
        // Measuring only: the layout may stop once the pen passes this y (a
        // caller that only asks whether the text is taller than a window).
        double stopBelow = std::numeric_limits<double>::infinity();
    };

    struct Result
    {
        double endY = 0;        // the pen's y after the text
        bool completed = true;  // false: a word ended the layout
        bool stopped = false;   // the measuring stopped at stopBelow
    };

    explicit MarkedText(Variant variant = Variant::Page);

    Variant variant() const { return m_variant; }
    void setHost(Host host) { m_host = std::move(host); }
    void setMeasure(Measure measure) { m_measure = std::move(measure); }

    // Lays out and draws the text from the start point. With draw false the
    // layout only measures: the fonts and the pen move as when drawing, and
    // nothing is painted or recorded. The font's styles are off and its size
    // is the size it had at the start when the call returns.
    Result Layout(TwipsSurface &surface, const QString &text, const Options &options, bool draw = true);

    // The click areas of the active words drawn since the last clearAreas(),
    // by id: a later word with an id takes its area over.
    const std::map<int, ClickArea> &areas() const { return m_areas; }
    void clearAreas() { m_areas.clear(); }
    // The area of the lowest id holding the point (edges included); null
    // when none does.
    ClickArea *areaAt(float x, float y);

    // Measures with the layout's measure (the surface's own by default).
    double textWidth(const TwipsSurface &surface, const QString &text) const;
    double textHeight(const TwipsSurface &surface, const QString &text) const;

private:
    struct State;
    void newLine(State &s) const;
    // The text shortened with "…" to fit the room (at least one character
    // is kept); unchanged when it fits.
    QString elided(const TwipsSurface &surface, const QString &text, double room) const;
    void setSize(State &s, double size) const;
    // Returns the cell's left edge.
    double drawActiveWord(State &s, double w, double h, bool fill, const QString &word) const;
    void saveClickArea(double x, double y, double w, double h, const QString &value, int id, bool plain);

    // Widths and heights measured during one layout, per font: a page
    // measures the same words and blanks many times over.
    struct Measured
    {
        FontSpec font;
        QHash<QString, double> widths;
        QHash<QString, double> heights;
    };
    Measured &measuredFor(const TwipsSurface &surface) const;

    Variant m_variant;
    Host m_host;
    Measure m_measure;
    std::map<int, ClickArea> m_areas;
    mutable std::vector<Measured> m_measured;
    mutable const TwipsSurface *m_measuredOn = nullptr;
    mutable size_t m_lastMeasured = 0;
};
