#pragma once

// One word of a "~" template as the template renderers read it: the mark-up
// between tildes turns a style, the title font or read-only on or off,
// scales the font, takes the data colour, breaks the line, or stands for an
// item's value or check box; the word's own text follows the mark-up
// ("~B~Total" is bold on, then "Total").
//
//   ~n~        the value of item n          ~Fx~     the font at x times its size
//   ~B~ ~I~ ~U~ ~S~  bold, italic, underline, strike-through on; ~/B~ ... off
//   ~T~ ~/T~   the bold title font on, off  ~/F~     the font back to its size
//   ~R~ ~/R~   read-only on, off            ~CR~     a line break
//   ~CHKn~     a check box of item n        ~CLRn~   the data colour
//   (any third letter does for CHK and CLR)
//
// Mark-up of any other kind prints nothing.

#include <QString>

#include <optional>

struct ReportTemplateWord
{
    enum class Tag {
        Plain, // no mark-up
        Value,
        Bold,
        Italic,
        Underline,
        Strike,
        Title,
        ReadOnly,
        EndBold,
        EndItalic,
        EndUnderline,
        EndStrike,
        EndTitle,
        EndReadOnly,
        FontScale,
        EndFontScale,
        Check,
        DataColour,
        LineBreak,
        Unknown,
    };

    Tag tag = Tag::Plain;
    // The item of a value or check box, the scale of a font, the number of
    // a colour: absent when the mark-up's number does not read.
    std::optional<double> number;
    QString text; // what follows the mark-up

    static ReportTemplateWord parse(const QString &word);

    // A font scale kept within 0.25 to 4 times the size, so that a stored
    // template cannot ask for a font of a million points.
    static double clampedScale(double scale);
};
