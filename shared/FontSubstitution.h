#pragma once

// The one place where the font names the drawings ask for become fonts that
// this desktop has. Drawings and stored settings name the fonts of the pages
// they were laid out with; each is replaced by a metric-compatible family so
// that text keeps its width on screen and paper:
//   "Arial"            -> "Liberation Sans"
//   "Arial Narrow"     -> "Liberation Sans Narrow" (when missing: "Liberation
//                         Sans" drawn condensed to 82 %)
//   "Times New Roman"  -> "Liberation Serif"
//   "MS Sans Serif"    -> "DejaVu Sans"
//   "Comic Sans MS"    -> "DejaVu Sans" (the guidance pages)
// Names are compared without regard to letter case or surrounding blanks.
// Any other name is kept as given; a name the desktop lacks then falls to
// the desktop's default family, as Qt chooses it.

#include <QFont>
#include <QString>

// Everything a drawing says about a font. Size in points.
struct FontSpec
{
    QString name = QStringLiteral("MS Sans Serif");
    double size = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;

    bool operator==(const FontSpec &) const = default;
};

namespace FontSubstitution {

// The family drawn for a requested name ("Arial" -> "Liberation Sans").
QString familyFor(const QString &requestedName);

// A font for the spec: the substituted family, the point size (a size of 0
// or less becomes 1 point), bold, italic, underline and strike-through.
// Hinting is left to the device; kerning is off so that a text's width is
// the sum of its characters on every device.
QFont fontFor(const FontSpec &spec);

// A font as a control's stored properties keep it, and back:
// "name,size,bold,italic,underline,strike" ("Arial Narrow,8.25,0,0,0,0").
// A text that is not such a line (or names no font, or a size outside
// 0..200) gives the fallback.
QString specText(const FontSpec &spec);
FontSpec specFromText(const QString &text, const FontSpec &fallback);

} // namespace FontSubstitution
