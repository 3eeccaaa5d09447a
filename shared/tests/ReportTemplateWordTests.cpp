// How the template renderers read one word of "~" mark-up.

#include "ReportTemplateWord.h"

#include <gtest/gtest.h>

namespace {

// Parsing splits a word into a tag, an optional number and the text left after the mark-up; all
// three are compared for each row.
TEST(ReportTemplateWord, ReadsEachKindOfMarkUp)
{
    using Tag = ReportTemplateWord::Tag;
    struct Case
    {
        const char *word;
        Tag tag;
        std::optional<double> number;
        const char *text;
    };
    // The closing "~" may be missing: "~101" is still a value, and "~/Trest" ends the title and
    // keeps "rest". A bad number keeps its tag but has no number: "~Fx~" swallows the x, while
    // "~CHKx" leaves it as text.
    const Case cases[] = {
        {"plain", Tag::Plain, std::nullopt, "plain"},
        {"~450~", Tag::Value, 450, ""},
        {"~101", Tag::Value, 101, ""},
        {"~B~Total", Tag::Bold, std::nullopt, "Total"},
        {"~/B~", Tag::EndBold, std::nullopt, ""},
        {"~T~Title", Tag::Title, std::nullopt, "Title"},
        {"~/Trest", Tag::EndTitle, std::nullopt, "rest"},
        {"~R~", Tag::ReadOnly, std::nullopt, ""},
        {"~F1.5~", Tag::FontScale, 1.5, ""},
        {"~Fx~", Tag::FontScale, std::nullopt, ""},
        {"~/F~after", Tag::EndFontScale, std::nullopt, "after"},
        {"~CHK20~", Tag::Check, 20, ""},
        {"~CHx20~", Tag::Check, 20, ""},
        {"~CHKx", Tag::Check, std::nullopt, "x"},
        {"~CLR1~", Tag::DataColour, 1, ""},
        {"~CR~next", Tag::LineBreak, std::nullopt, "next"},
        {"~Q~", Tag::Unknown, std::nullopt, ""},
        {"~/X~", Tag::Unknown, std::nullopt, ""},
    };
    for (const Case &c : cases) {
        const ReportTemplateWord w = ReportTemplateWord::parse(QString::fromLatin1(c.word));
        EXPECT_EQ(w.tag, c.tag) << c.word;
        // An absent number equals only nullopt, so it cannot pass for a 0.
        EXPECT_EQ(w.number, c.number) << c.word;
        EXPECT_EQ(w.text, QString::fromLatin1(c.text)) << c.word;
    }
    // Scales are held between 0.25 and 4, so 1000 comes down to 4 and 0 comes up to 0.25.
    EXPECT_EQ(ReportTemplateWord::clampedScale(1000), 4);
    EXPECT_EQ(ReportTemplateWord::clampedScale(0), 0.25);
}

} // namespace
