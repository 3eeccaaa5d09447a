/*
 * Turns one word of a template into its kind of mark-up, its number and the text left over, and
 * limits font scales. parse() settles plain words first, then bare numbers, then runs through a
 * table of prefixes; a word that fits none of them comes back as Unknown without text.
 */
#include "ReportTemplateWord.h"

#include "VB.h"

#include <algorithm>

namespace {

std::optional<double> templateNumber(const QString &text)
{
    return text.isEmpty() ? std::nullopt : vb::toNumber(text);
}

} // namespace

ReportTemplateWord ReportTemplateWord::parse(const QString &word)
{
    ReportTemplateWord w;
    if (!word.contains(QLatin1Char('~'))) {
        w.text = word;
        return w;
    }
    QString tag = word;
    // Every tilde goes, so nothing marks where the mark-up ended: "~B~Total" becomes "BTotal", and
    // the length of the prefix alone splits it into "B" and "Total".
    tag.remove(QLatin1Char('~'));
    if (const auto n = templateNumber(tag)) {
        w.tag = Tag::Value;
        w.number = n;
        return w;
    }
    struct Prefix
    {
        const char *name;
        Tag tag;
    };
    // Check boxes and the colour take any third letter ("CHK", "CLR").
    static const Prefix prefixes[] = {
        {"CH?", Tag::Check},   {"CL?", Tag::DataColour}, {"CR", Tag::LineBreak},  {"/B", Tag::EndBold},
        {"/I", Tag::EndItalic}, {"/U", Tag::EndUnderline}, {"/S", Tag::EndStrike}, {"/T", Tag::EndTitle},
        {"/R", Tag::EndReadOnly}, {"/F", Tag::EndFontScale}, {"B", Tag::Bold},     {"I", Tag::Italic},
        {"U", Tag::Underline},  {"S", Tag::Strike},        {"T", Tag::Title},      {"R", Tag::ReadOnly},
        {"F", Tag::FontScale},
    };
    for (const Prefix &p : prefixes) {
        const QLatin1String name(p.name);
        const bool anyThird = name.endsWith(QLatin1Char('?'));
        // A "?" entry matches on its first two letters but needs three characters: "CHK5" matches
        // "CH" and mid(3) leaves "5", while "CH" alone falls through.
        if (!tag.startsWith(anyThird ? name.chopped(1) : name) || (anyThird && tag.size() < name.size()))
            continue;
        w.tag = p.tag;
        const QString rest = tag.mid(name.size());
        switch (p.tag) {
        case Tag::FontScale:
        case Tag::DataColour: w.number = templateNumber(rest); break;
        case Tag::Check:
            w.number = templateNumber(rest);
            // A check box without a readable item prints what follows.
            if (!w.number)
                w.text = rest;
            break;
        default: w.text = rest; break;
        }
        return w;
    }
    w.tag = Tag::Unknown;
    return w;
}

double ReportTemplateWord::clampedScale(double scale)
{
    return std::clamp(scale, 0.25, 4.0);
}
