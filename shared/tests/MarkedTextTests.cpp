// The "~" mark-up of the guidance pages on a recording surface, with a fixed
// measure (a character is a tenth of the font size in hundredths of a unit
// wide, a line twenty times the size in twips high) so that every position
// below can be worked out by hand: at the base size 10 a character is 0.1
// units wide and a line 200 twips high.

#include "GuiTestApp.h"
#include "MarkedText.h"
#include "RecordingSurface.h"

#include <gtest/gtest.h>

#include <map>

namespace {

constexpr qint32 Red = 0x0000FF;
constexpr qint32 Blue = 0xFF0000;
constexpr qint32 PageColour = 0xE1FFFF;

MarkedText::Measure fixedMeasure()
{
    MarkedText::Measure m;
    m.width = [](const TwipsSurface &s, const QString &t) { return t.size() * 0.01 * s.FontSize(); };
    m.height = [](const TwipsSurface &s, const QString &) { return 20.0 * s.FontSize(); };
    return m;
}

QColor colour(qint32 value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

struct Page
{
    explicit Page(MarkedText::Variant variant = MarkedText::Variant::Page) : text(variant)
    {
        guiTestApp();
        surface.Scale(0, 0, 7.6, 2000 * 15);
        surface.setFontSize(10);
        surface.setBackColor(PageColour);
        text.setMeasure(fixedMeasure());
        MarkedText::Host host;
        host.loadString = [this](int id) { return strings.count(id) ? strings.at(id) : QString(); };
        host.fieldText = [this](int id) -> std::optional<QString> {
            if (!fields.count(id))
                return std::nullopt;
            return fields.at(id);
        };
        text.setHost(host);
        options.startX = 0.15;
        options.startY = 100;
        options.availableWidth = 7.0;
        options.margin = 0.15;
        options.fillValues = true;
    }

    MarkedText::Result lay(const QString &t) { return text.Layout(surface, t, options); }
    // The printed text holding the word: words of one font and colour on a
    // line are printed together.
    const DrawItem *item(const QString &word) const
    {
        for (const DrawItem &i : surface.itemsOf(DrawItem::Kind::Text)) {
            if (i.text.split(u' ', Qt::SkipEmptyParts).contains(word))
                return &i;
        }
        return nullptr;
    }
    // Where the word starts, by the fixed measure.
    double x(const QString &word) const
    {
        const DrawItem *i = item(word);
        if (!i)
            return -1;
        qsizetype at = 0;
        for (;;) {
            at = i->text.indexOf(word, at);
            const bool starts = at == 0 || i->text[at - 1] == u' ';
            const bool ends = at + word.size() == i->text.size() || i->text[at + word.size()] == u' ';
            if (at < 0 || (starts && ends))
                break;
            ++at;
        }
        return i->user1.x() + at * 0.01 * i->font.size;
    }

    RecordingSurface surface{QSizeF(760, 2000), 96};
    MarkedText text;
    MarkedText::Options options;
    std::map<int, QString> strings{{100, QStringLiteral("Next >>")}};
    std::map<int, QString> fields;
};

QVector<DrawItem> linesAt(const RecordingSurface &s, double y)
{
    QVector<DrawItem> found;
    for (const DrawItem &i : s.itemsOf(DrawItem::Kind::Line)) {
        if (std::abs(i.user1.y() - y) < 1e-6 && std::abs(i.user2.y() - y) < 1e-6)
            found << i;
    }
    return found;
}

} // namespace

TEST(MarkedText, TitleTextValueAndLinkLaidOutAsWorkedThrough)
{
    Page p;
    p.fields[2601] = QStringLiteral("23.50");
    const MarkedText::Result r = p.lay(QStringLiteral("~T Your company ~/T ~CR The price is ~2601 today. ~CR ~CMD100"));
    ASSERT_TRUE(r.completed);

    // The title: bold, underlined, red, 1.1 x the base, from the start point.
    const DrawItem *your = p.item(QStringLiteral("Your"));
    ASSERT_TRUE(your);
    EXPECT_NEAR(p.x(QStringLiteral("Your")), 0.15, 1e-9);
    EXPECT_NEAR(your->user1.y(), 100, 1e-9);
    EXPECT_TRUE(your->font.bold && your->font.underline);
    EXPECT_DOUBLE_EQ(your->font.size, 11);
    EXPECT_EQ(your->color, colour(Red));
    // One blank (at the title's size) before the next word.
    EXPECT_NEAR(p.x(QStringLiteral("company")), 0.15 + 0.44 + 0.11, 1e-9);

    // After the title a line break starts at indent + margin, in black.
    const DrawItem *the = p.item(QStringLiteral("The"));
    EXPECT_NEAR(p.x(QStringLiteral("The")), 0.45, 1e-9);
    EXPECT_NEAR(the->user1.y(), 300, 1e-9);
    EXPECT_FALSE(the->font.bold);
    EXPECT_EQ(the->color, colour(0));

    // The value: a cell painted in the page colour, underlined 0.8 of a line
    // below its top, the figure in blue, and its click area.
    const DrawItem *value = p.surface.findText(QStringLiteral("23.50"));
    ASSERT_TRUE(value);
    EXPECT_EQ(value->color, colour(Blue));
    EXPECT_NEAR(value->user1.x(), 1.75, 1e-9);
    EXPECT_NEAR(value->user1.y(), 280, 1e-9);
    bool painted = false;
    for (const DrawItem &box : p.surface.itemsOf(DrawItem::Kind::Box))
        painted = painted || (box.fillColor == colour(PageColour) && std::abs(box.user1.x() - 1.75) < 1e-9);
    EXPECT_TRUE(painted);
    EXPECT_EQ(linesAt(p.surface, 460).size(), 1);
    const ClickArea &area = p.text.areas().at(2601);
    EXPECT_NEAR(area.vntValue().toString().size(), 5, 0);
    EXPECT_FALSE(area.ReadOnly());
    EXPECT_NEAR(p.x(QStringLiteral("today.")), 2.35, 1e-9);

    // The link: not painted, underlined 0.9 of a line below its top.
    const DrawItem *next = p.surface.findText(QStringLiteral("Next >>"));
    ASSERT_TRUE(next);
    EXPECT_NEAR(p.x(QStringLiteral("Next")), 0.45, 1e-9);
    EXPECT_NEAR(next->user1.y(), 480, 1e-9);
    EXPECT_EQ(linesAt(p.surface, 680).size(), 1);
    ClickArea *link = p.text.areaAt(0.5f, 550.0f);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->enumObject(), 100);
    EXPECT_DOUBLE_EQ(r.endY, 700);
}

TEST(MarkedText, TagsChangeTheStateAndPrintTheirRest)
{
    struct Case
    {
        const char *text;
        const char *printed;
        bool bold;
        bool italic;
        double size;
    };
    const Case cases[] = {
        {"~Tax", "ax", true, false, 11},             // the title tag and "ax"
        {"~Bold", "old", true, false, 9.75},          // bold, 0.975 x the base
        {"~T ~B inside", "inside", true, false, 9.75}, // a style drops the title's size
        {"~Italic", "talic", false, true, 9.75},
        {"~CMDabc", "abc", false, false, 10},        // no number: printed as it is
        {"~F2 big", "big", false, false, 20},         // a factor of the base
        {"~F2 ~/F back", "back", false, false, 10},
        {"~F plain", "plain", false, false, 10},      // no number: nothing changes
        {"~CRNext", "Next", false, false, 10},        // a break, then the word
        {"a~b~c", "", false, false, 10},              // no tag: dropped
    };
    for (const Case &c : cases) {
        Page p;
        p.lay(QString::fromLatin1(c.text));
        QStringList texts = p.surface.texts();
        texts.removeIf([](const QString &t) { return t.trimmed().isEmpty(); });
        if (QByteArray(c.printed).isEmpty()) {
            EXPECT_TRUE(texts.isEmpty()) << c.text;
            continue;
        }
        const DrawItem *item = p.item(QString::fromLatin1(c.printed).split(u' ').first());
        ASSERT_TRUE(item) << c.text << " printed " << texts.join(u'|').toStdString();
        EXPECT_EQ(item->font.bold, c.bold) << c.text;
        EXPECT_EQ(item->font.italic, c.italic) << c.text;
        EXPECT_DOUBLE_EQ(item->font.size, c.size) << c.text;
    }
}

TEST(MarkedText, WrapRulesOfTheFullPage)
{
    Page p;
    p.options.availableWidth = 1.1; // the text ends at 0.15 + 1.1 = 1.25
    // A word goes to the next line when, one blank after the pen, it would
    // end past that end: "cc" would end at 1.35. The next line starts at
    // 0.45, and there "dddddd" would end at 1.55 although its line holds
    // only "cc ." before it. A lone "." never wraps.
    p.lay(QStringLiteral("aaaa bbbb cc . dddddd"));
    EXPECT_NEAR(p.item(QStringLiteral("bbbb"))->user1.y(), 100, 1e-9);
    EXPECT_NEAR(p.item(QStringLiteral("cc"))->user1.y(), 300, 1e-9);
    EXPECT_NEAR(p.x(QStringLiteral("cc")), 0.45, 1e-9);
    EXPECT_NEAR(p.item(QStringLiteral("."))->user1.y(), 300, 1e-9);
    EXPECT_NEAR(p.item(QStringLiteral("dddddd"))->user1.y(), 500, 1e-9);
    EXPECT_NEAR(p.x(QStringLiteral("dddddd")), 0.45, 1e-9);
    for (const DrawItem &i : p.surface.itemsOf(DrawItem::Kind::Text))
        EXPECT_LE(i.user1.x() + i.text.size() * 0.01 * i.font.size, 1.25 + 1e-9) << i.text.toStdString();

    // Two blanks in a row print nothing and break nothing.
    Page twice;
    twice.lay(QStringLiteral("one  two"));
    EXPECT_NEAR(twice.item(QStringLiteral("two"))->user1.y(), 100, 1e-9);
    EXPECT_NEAR(twice.x(QStringLiteral("two")), 0.15 + 0.3 + 0.1, 1e-9);

    // An active word that starts a line is never wrapped, however wide.
    Page wide;
    wide.options.availableWidth = 0.5;
    wide.strings[150] = QStringLiteral("a rather long link text");
    wide.lay(QStringLiteral("~CR ~CMD150"));
    EXPECT_NEAR(wide.surface.findText(QStringLiteral("a rather long link text"))->user1.x(), 0.45, 1e-9);

    // A word wider than the line takes a new line even as the first word.
    Page first;
    first.options.availableWidth = 0.5;
    first.lay(QStringLiteral("extraordinarily"));
    EXPECT_NEAR(first.item(QStringLiteral("extraordinarily"))->user1.y(), 300, 1e-9);
}

TEST(MarkedText, AValueWrapsByWhereItsLineEndsAndALongOneIsShortened)
{
    // The text ends at 0.15 + 2.0 = 2.15; a continued line starts at 0.45.
    struct Case
    {
        const char *name;
        double y;       // the value's line
        const char *shown;
    };
    const Case cases[] = {
        {"Acme Tools", 300, "Acme Tools"},                // ends at 1.85 after "one"
        {"Acme Tools Corp", 500, "Acme Tools Corp"},      // would end at 2.35: next line
        {"A very long company name indeed", 500, nullptr}, // wider than a line: shortened
    };
    for (const Case &k : cases) {
        Page p;
        p.options.availableWidth = 2.0;
        p.fields[2500] = QString::fromLatin1(k.name);
        p.lay(QStringLiteral("~CR one ~2500 ."));
        const DrawItem &value = p.surface.itemsOf(DrawItem::Kind::Text)[1];
        EXPECT_NEAR(value.user1.y() + 0.1 * 200, k.y, 1e-6) << k.name;
        if (k.shown) {
            EXPECT_EQ(value.text, QString::fromLatin1(k.shown));
        } else {
            EXPECT_TRUE(value.text.endsWith(QChar(0x2026))) << value.text.toStdString();
            EXPECT_TRUE(QString::fromLatin1(k.name).startsWith(value.text.chopped(1)));
        }
        EXPECT_LE(value.user1.x() + value.text.size() * 0.1, 2.15 + 1e-9) << k.name;
        // The area holds the whole name, for the pointer's tip.
        EXPECT_EQ(p.text.areas().at(2500).vntValue().toString(), QString::fromLatin1(k.name));
    }
}

TEST(MarkedText, NumbersOutOfRangeEndTheLayoutOrLoseTheirArea)
{
    struct Case
    {
        const char *text;
        bool completed;
        const char *lastPrinted;
    };
    const Case cases[] = {
        {"before ~3001 after", false, "before"},   // a field number past 3000
        {"before ~-1 after", false, "before"},     // or below 0
        {"before ~2000 after", false, "before"},   // a number that names no field
        {"before ~CMD99999 after", false, "before"}, // outside 16 bits
        {"before ~2301 after", true, "after"},
    };
    for (const Case &c : cases) {
        Page p;
        p.fields[2301] = QStringLiteral("9.9%");
        const MarkedText::Result r = p.lay(QString::fromLatin1(c.text));
        EXPECT_EQ(r.completed, c.completed) << c.text;
        EXPECT_EQ(p.surface.texts().last().trimmed(), QString::fromLatin1(c.lastPrinted)) << c.text;
    }

    // A link past 3000 is drawn but cannot be clicked; of two links with
    // one id only the later one can.
    Page links;
    links.strings[3500] = QStringLiteral("far");
    links.strings[101] = QStringLiteral("back");
    links.lay(QStringLiteral("~CMD3500 ~CMD101 and ~CMD101"));
    EXPECT_TRUE(links.item(QStringLiteral("far")));
    EXPECT_EQ(links.text.areas().count(3500), 0u);
    ASSERT_EQ(links.text.areas().count(101), 1u);
    const double secondBack = links.surface.itemsOf(DrawItem::Kind::Text).last().user1.x();
    ClickArea area = links.text.areas().at(101);
    EXPECT_NEAR(area.objUpperLeft()->X, secondBack, 1e-5);
}

TEST(MarkedText, EmptyValueShowsABlankSlotAndPlainLinksAreReadOnly)
{
    Page p;
    p.fields[2003] = QString();
    p.lay(QStringLiteral("Now ~2003 ~R ~CMD100 ~/R"));
    // The empty value: six blanks one blank to the right of the pen.
    const ClickArea &slot = p.text.areas().at(2003);
    ClickArea copy = slot;
    EXPECT_EQ(slot.vntValue().toString().trimmed(), QString());
    EXPECT_NEAR(copy.objUpperLeft()->X, 0.15 + 0.3 + 0.1 + 0.1, 1e-5);
    EXPECT_NEAR(copy.sngInnerWidth(), 0.6, 1e-5);
    // Under "~R" the link is black, its area read-only.
    EXPECT_EQ(p.surface.findText(QStringLiteral("Next >>"))->color, colour(0));
    EXPECT_TRUE(p.text.areas().at(100).ReadOnly());
}

TEST(MarkedText, OpenStyleAtTheEndGivesItsAllowanceBack)
{
    Page closed;
    Page open;
    const double closedEnd = closed.lay(QStringLiteral("~B word ~/B")).endY;
    const double openEnd = open.lay(QStringLiteral("~B word")).endY;
    // The open style's last line is a line at 0.975 x the base; then the
    // pen goes up by the allowance, 0.05 of such a line.
    EXPECT_NEAR(closedEnd - openEnd, (200 - 195) + 0.05 * 20 * 9.75, 1e-3);
    EXPECT_FALSE(open.surface.FontBold());
    EXPECT_DOUBLE_EQ(open.surface.FontSize(), 10);
}

TEST(MarkedText, ShortBreakAdvancesLessThanALine)
{
    Page p;
    p.lay(QStringLiteral("one ~*CR two"));
    EXPECT_NEAR(p.item(QStringLiteral("two"))->user1.y(), 100 + 200 - 0.7 * 200, 1e-9);
}

TEST(MarkedText, StartPageVariantHasOneWrapRuleAndNoFields)
{
    Page p(MarkedText::Variant::StartPage);
    p.options.fillValues = false;
    p.options.availableWidth = 0.9;
    // "aaaa" fills 0.4; the filler of a bare "~B" measured on "aaaa" (1.0)
    // breaks the line although nothing visible follows.
    p.lay(QStringLiteral("aaaa ~B z"));
    EXPECT_GT(p.item(QStringLiteral("z"))->user1.y(), 100);

    // A continued line starts at indent + margin (1.5 here), and its words
    // are measured from there: "ccccc" after "bb" would end at 2.2, past the
    // text's end at 0.5 + 1.6.
    Page c(MarkedText::Variant::StartPage);
    c.options.fillValues = false;
    c.options.startX = 0.5;
    c.options.margin = 0.5;
    c.options.availableWidth = 1.6;
    c.lay(QStringLiteral("aaaa ~CR bb ccccc"));
    EXPECT_NEAR(c.item(QStringLiteral("bb"))->user1.y(), 300, 1e-9);
    EXPECT_NEAR(c.item(QStringLiteral("ccccc"))->user1.y(), 500, 1e-9);
    EXPECT_NEAR(c.x(QStringLiteral("ccccc")), 1.5, 1e-9);

    Page q(MarkedText::Variant::StartPage);
    q.fields[2601] = QStringLiteral("23.50");
    const MarkedText::Result r = q.lay(QStringLiteral("a ~2601 ~*CR b ~CMD100"));
    EXPECT_TRUE(r.completed);
    // Neither the number nor the short break prints anything.
    const QString printed = q.surface.texts().join(u' ').simplified();
    EXPECT_EQ(printed, QStringLiteral("a b Next >>"));
    EXPECT_NEAR(q.item(QStringLiteral("b"))->user1.y(), 100, 1e-9);
    // Links are never painted: no boxes at all.
    EXPECT_TRUE(q.surface.itemsOf(DrawItem::Kind::Box).isEmpty());
}

TEST(MarkedText, UnderlinesStartUnderTheTextNotUnderTheBlanksBeforeIt)
{
    // On the start page the blank that joins the title's first word to the
    // bare tag's filler keeps its room, but the line starts at "What".
    Page p(MarkedText::Variant::StartPage);
    p.options.fillValues = false;
    p.options.startX = 0.1;
    p.lay(QStringLiteral("~T What now? ~/T plain"));
    const DrawItem *what = p.item(QStringLiteral("What"));
    ASSERT_TRUE(what);
    EXPECT_TRUE(what->font.underline);
    EXPECT_TRUE(what->text.startsWith(QStringLiteral("What"))) << what->text.toStdString();
    EXPECT_NEAR(what->user1.x(), 0.1 + 0.11, 1e-9);
    EXPECT_FALSE(p.item(QStringLiteral("plain"))->font.underline);

    // Underlined words in a line: the blank before them carries no line.
    Page q;
    q.lay(QStringLiteral("plain ~U marked words ~/U end"));
    const DrawItem *marked = q.item(QStringLiteral("marked"));
    ASSERT_TRUE(marked);
    EXPECT_TRUE(marked->font.underline);
    EXPECT_FALSE(marked->text.startsWith(u' ')) << marked->text.toStdString();
}

TEST(MarkedText, MeasuringOnlyDrawsNothingAndEndsWhereTheDrawingEnds)
{
    Page measured;
    Page drawn;
    const QString text = QStringLiteral("~T Title ~/T ~CR ~B some ~/B words that ~CMD100 wrap around the line");
    measured.options.availableWidth = drawn.options.availableWidth = 1.5;
    const double height = measured.text.Layout(measured.surface, text, measured.options, false).endY;
    EXPECT_TRUE(measured.surface.items().isEmpty());
    EXPECT_TRUE(measured.text.areas().empty());
    EXPECT_DOUBLE_EQ(drawn.lay(text).endY, height);
}
