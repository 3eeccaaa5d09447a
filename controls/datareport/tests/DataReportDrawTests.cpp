// The drawing state: colours by id, click areas and their lookup, the item
// and value primitives, and the "~" template renderer, checked on a
// recording surface.

#include "DataReportDraw.h"
#include "DataReportEnums.h"
#include "DataReportTestSupport.h"
#include "QtPrinters.h"
#include "VB.h"

#include <gtest/gtest.h>

namespace {

// A drawing state on a recording surface 800 pixels wide, Arial 10 points,
// a tab of 300 twips.
struct Renderer
{
    // At 96 dots per inch a pixel is 15 twips, so the surface is 12000 twips wide; with the tab of
    // 300 a line may reach x = 11700. It is declared before draw, which points at it, so it is
    // destroyed after draw.
    RecordingSurface surface{QSizeF(800, 600), 96};
    DataReportDraw draw;

    Renderer()
    {
        guiTestApp();
        // The state holds a plain pointer to the member beside it. A copied Renderer would go on
        // drawing into the surface of the one it was copied from, so make a new one for each case
        // instead.
        draw.picDataReportReport = &surface;
        draw.TabWidth = 300;
        // One slot per item id. set() and the tests index this list by id without a check, so it
        // must have its full size before either runs.
        draw.vntData.resize(DataReportItems::ItemCount);
        // The three colours differ, so a recorded colour tells which role the text was drawn in.
        // They are 0x00BBGGRR: 0xFF0000 is blue, and vbColour turns it into the form that recorded
        // items carry.
        draw.DataColor = 0xFF0000;
        draw.ForeColor = 0x000000;
        draw.DisabledColor = 0x808080;
        draw.TitleFont = FontSpec{QStringLiteral("Times New Roman"), 14};
        surface.setFont(FontSpec{QStringLiteral("Arial"), 10});
    }
    void set(int id, const QString &text) { draw.vntData[id].text = text; }
    // Texts in the order they were drawn, without those made of blanks alone. The renderer prints
    // separating blanks and empty values as texts of their own; a test that cares about them must
    // look at surface.texts().
    QStringList printed() const
    {
        QStringList words;
        for (const QString &t : surface.texts())
            if (!t.trimmed().isEmpty())
                words << t;
        return words;
    }
    // The recorded text equal to t. If none was drawn the expectation fails and a blank item is
    // returned, so the checks that follow still run instead of reading through null.
    const DrawItem &text(const QString &t) const
    {
        const DrawItem *item = surface.findText(t);
        static const DrawItem none;
        EXPECT_NE(item, nullptr) << t.toStdString();
        return item ? *item : none;
    }
    // Twips in the font the surface has at the time of the call. This matches words drawn in the
    // base font as long as the render has put that font back.
    double width(const QString &t) { return surface.TextWidth(t); }
};

} // namespace

TEST(DataReportDraw, ColoursByIdOnScreenAndPaper)
{
    DataReportDraw d;
    d.ForeColor = 1;
    d.TitleColor = 2;
    d.DataColor = 3;
    d.DisabledColor = 4;
    struct Case
    {
        int id;
        bool enabled;
        bool printer;
        qint32 expected;
    };
    // The title colour shows the rule: disabled on screen gives the disabled colour (4), disabled
    // on paper keeps its own (2). The circle id and the unknown id 77 both give 0.
    const Case cases[] = {
        {idForeColor, true, false, 1},  {idTitleColor, true, false, 2},    {idDataColor, true, false, 3},
        {idTitleColor, false, false, 4}, {idTitleColor, false, true, 2},   {idDataColor, false, true, 3},
        {idDisabledColor, true, false, 4}, {idCircleColor, true, false, 0}, {77, true, false, 0},
    };
    for (const Case &c : cases) {
        d.blnPrinter = c.printer;
        EXPECT_EQ(d.GetColor(c.id, c.enabled), c.expected) << c.id << " " << c.enabled << " " << c.printer;
    }
}

TEST(DataReportDraw, PaperLeavesBandsAndOutlineAlone)
{
    Renderer r;
    r.draw.DrawHighlight(true, 100, 900, 50, 500);
    // The arguments are left, right, top, bottom. The left edge moves in by 30 and the right
    // stays: 100 + 30 = 130, width 900 - 130 = 770, height 500 - 50 = 450.
    EXPECT_EQ(r.draw.shpMark.rect, QRectF(130, 50, 770, 450));
    EXPECT_TRUE(r.draw.shpMark.visible);
    r.draw.blnPrinter = true;
    // On screen this call would hide the mark and move it. On paper both calls must do nothing,
    // because the mark belongs to the screen report and has to survive a print.
    r.draw.DrawHighlight(false, 0, 10, 0, 10);
    r.draw.ClearSectionArea(0, 0, 1000, 1000);
    EXPECT_EQ(r.draw.shpMark.rect, QRectF(130, 50, 770, 450));
    EXPECT_TRUE(r.draw.shpMark.visible);
    EXPECT_TRUE(r.surface.items().isEmpty());
    r.draw.blnPrinter = false;
    // The same call as on paper, now on screen: one filled box, which shows that the empty
    // recording before it came from the printer flag and not from the arguments.
    r.draw.ClearSectionArea(0, 0, 1000, 1000);
    EXPECT_EQ(r.surface.itemsOf(DrawItem::Kind::Box).size(), 1);
}

TEST(DataReportDraw, LowestItemWinsAndEdgesCount)
{
    DataReportDraw d;
    // Areas are given as left, top, width and height. This one spans 0 to 1000 and the next 500 to
    // 1500, so (600, 600) lies in both and goes to 101, the lower id, although 104 was saved
    // first.
    d.SaveClickObject(0, 0, 1000, 1000, QStringLiteral("b"), 104, true);
    d.SaveClickObject(500, 500, 1000, 1000, QStringLiteral("a"), 101, false);
    d.SaveClickObject(0, 0, 5, 5, QString(), 402, true); // outside 1..401: kept nowhere
    ASSERT_TRUE(d.GetCurrentDataObject(600, 600));
    EXPECT_EQ(d.GetCurrentDataObject(600, 600)->enumObject(), 101);
    EXPECT_EQ(d.GetCurrentDataObject(1500, 1500)->enumObject(), 101); // lower-right corner
    EXPECT_EQ(d.GetCurrentDataObject(10, 10)->enumObject(), 104);
    EXPECT_EQ(d.GetCurrentDataObject(1501, 10), nullptr);
    EXPECT_EQ(d.GetDataObject(402), nullptr);
    EXPECT_EQ(d.GetDataObject(104)->vntValue().toString(), "b");
    d.ResetClickArea();
    EXPECT_EQ(d.GetCurrentDataObject(600, 600), nullptr);
}

TEST(DataReportDraw, SectionOfEachItem)
{
    // The hundreds of an id choose the band: 1xx is band 2, 2xx band 3, 3xx band 4, and 401 is
    // band 5. The header has the low ids, 1 and 4 here. Numbers in the gaps, such as 5 and 100,
    // and beyond the end give -1.
    const std::pair<int, int> cases[] = {{4, 1},   {5, -1},   {100, -1}, {117, 2}, {128, 2},
                                         {213, 3}, {306, 4},  {401, 5},  {999, -1}, {1, 1}};
    for (const auto &[item, section] : cases)
        EXPECT_EQ(DataReportDraw::GetSectionByDataItemID(item), section) << item;
}

TEST(DataReportDraw, ItemPrintsLabelValueAndUnderline)
{
    Renderer r;
    r.draw.objLocalizer = &reportStrings();
    r.set(cloPart1a, QStringLiteral("EXW"));
    // A field from x = 100 to 4000, top 500, height 240, printed as disabled. The underline lies
    // at 99 hundredths of the height, 500 + 237.6 = 737.6, and the click area covers label and
    // value together.
    r.draw.PrintItem(100, 2000, 4000, 500, 240, cloPart1a, 0, false);
    EXPECT_EQ(r.printed(), QStringList({"Symbol:", "EXW"}));
    EXPECT_EQ(r.text("EXW").color, vbColour(0x808080)); // disabled on screen
    const auto lines = r.surface.itemsOf(DrawItem::Kind::Line);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_NEAR(lines[0].user1.y(), 500 + 0.99 * 240, 1);
    EXPECT_NEAR(lines[0].user2.x(), 4000, 1);
    const auto area = r.draw.GetDataObject(cloPart1a);
    ASSERT_TRUE(area);
    EXPECT_FLOAT_EQ(area->objUpperLeft()->X, 100);
    EXPECT_FLOAT_EQ(area->objLowerRight()->X, 4000);
    EXPECT_TRUE(area->ReadOnly());

    // A value longer than its field is set smaller and cut, never past it.
    r.surface.clear();
    r.set(cloPart1y, QString(60, u'w'));
    r.draw.PrintItem(100, 2000, 3000, 900, 240, cloPart1y, 0, true);
    const DrawItem &value = r.surface.itemsOf(DrawItem::Kind::Text).back();
    EXPECT_LE(value.rect.right() * r.surface.TwipsPerPixelX(), 3000 + 15);
    EXPECT_LT(value.font.size, 10);
    EXPECT_TRUE(value.text.endsWith(QChar(0x2026)));
    // Shortening affects the print alone: the click area keeps all 60 characters, so whoever reads
    // the value from it gets the stored one.
    EXPECT_EQ(r.draw.GetDataObject(cloPart1y)->vntValue().toString(), QString(60, u'w'));
}

TEST(DataReportDraw, TemplatesPrintTheirWords)
{
    struct Case
    {
        const char *sItem;
        QStringList words;
    };
    // A word with a tilde is read as a tag wherever the tilde stands. An unknown tag ("~q") and a
    // tilde inside a word ("a~b") print nothing at all, while "~CHKx", which has no item number,
    // still prints what follows the tag.
    const Case cases[] = {
        {"Sales ~101 for the year", {"Sales", "12.5", "for", "the", "year"}},
        {"~BNet ~/B", {"Net"}},
        {"~CHKx", {"x"}},
        {"~q", {}},
        {"a~b", {}},
        {"~203", {}},                 // a series is no single value: three blanks
        {"~T Title ~/T rest", {"Title", "rest"}},
        {"one  two ~q", {"one", "two"}}, // the empty word between counts, prints one blank
    };
    for (const Case &c : cases) {
        // A new state for each template: colours set by a tag outlive the call, and click areas
        // and recorded texts would add up.
        Renderer r;
        r.set(101, QStringLiteral("12.5"));
        r.draw.vntData[203].series = QStringList(11, QStringLiteral("0"));
        r.draw.PrintResourceSection(QString::fromLatin1(c.sItem), 200, 100, true);
        EXPECT_EQ(r.printed(), c.words) << c.sItem;
    }
}

TEST(DataReportDraw, ValueWordsAreUnderlinedCellsWithClickAreas)
{
    Renderer r;
    r.set(101, QStringLiteral("12.5"));
    // The number after the tilde is an item id; its text from vntData takes the place of the word.
    // The arguments after the template are left edge, top and enabled, and enabled is what makes
    // the area below not read-only.
    r.draw.PrintResourceSection(QStringLiteral("Sales ~101 for the year"), 200, 100, true);
    const DrawItem &value = r.text(QStringLiteral("12.5"));
    EXPECT_EQ(value.color, vbColour(0xFF0000));
    EXPECT_EQ(r.text(QStringLiteral("Sales")).color, vbColour(0x000000));
    const auto area = r.draw.GetDataObject(101);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->vntValue().toString(), "12.5");
    EXPECT_FALSE(area->ReadOnly());
    // The cell starts after "Sales", a blank and the prefix blank.
    EXPECT_NEAR(area->objUpperLeft()->X, 200 + r.width("Sales") + 2 * r.width(" "), 2);
    // The inner width is that of the value alone; the prefix blank in front of it is not part of
    // the cell.
    EXPECT_NEAR(area->sngInnerWidth(), r.width("12.5"), 1);
    // The underline runs under the cell, in the fore colour.
    const auto lines = r.surface.itemsOf(DrawItem::Kind::Line);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_NEAR(lines[0].user1.x(), area->objUpperLeft()->X, 1);
    EXPECT_EQ(lines[0].color, vbColour(0x000000));

    // An empty value prints three blanks, underlined all the same.
    Renderer e;
    e.draw.PrintResourceSection(QStringLiteral("~101 x"), 200, 100, true);
    EXPECT_TRUE(e.surface.texts().contains("   "));
    EXPECT_EQ(e.surface.itemsOf(DrawItem::Kind::Line).size(), 1);
}

TEST(DataReportDraw, StyleSizeAndColourTags)
{
    Renderer r;
    // Bold text is set a quarter point smaller, 10 - 0.25 = 9.75, and the closing tag must bring
    // back both the weight and the size.
    r.draw.PrintResourceSection(QStringLiteral("~BNet ~/B after"), 200, 100, true);
    EXPECT_TRUE(r.text("Net").font.bold);
    EXPECT_DOUBLE_EQ(r.text("Net").font.size, 9.75);
    EXPECT_FALSE(r.text("after").font.bold);
    EXPECT_DOUBLE_EQ(r.text("after").font.size, 10);

    Renderer f;
    // The number is a factor on the current size, not a size in points: 10 * 1.5 = 15.
    f.draw.PrintResourceSection(QStringLiteral("~F1.5 Big ~/F"), 200, 100, true);
    EXPECT_DOUBLE_EQ(f.text("Big").font.size, 15);
    // The size word takes three blanks of the line, so a blank comes first.
    EXPECT_TRUE(f.surface.texts().contains(" "));

    Renderer c;
    c.draw.PrintResourceSection(QStringLiteral("~CLR3 text"), 200, 100, true);
    EXPECT_EQ(c.text("text").color, vbColour(0xFF0000));
    EXPECT_NEAR(c.text("text").user1.x(), 200, 1); // no blank before it
    // Unlike the font, the colour is not put back at the end of the call. Code that draws next on
    // this surface must set its own.
    EXPECT_EQ(c.surface.ForeColor(), 0xFF0000);    // and it stays set

    Renderer t;
    // The title font comes out bold although the fixture gives just its name and size. The text
    // after the closing tag is back in the font the call began with.
    t.draw.PrintResourceSection(QStringLiteral("~T Title ~/T rest"), 200, 100, true);
    EXPECT_EQ(t.text("Title").font.name, "Times New Roman");
    EXPECT_TRUE(t.text("Title").font.bold);
    EXPECT_EQ(t.text("rest").font.name, "Arial");
    EXPECT_EQ(t.surface.font().name, "Arial"); // the font of the call comes back
}

TEST(DataReportDraw, CheckBoxesAreTickedByTheirItem)
{
    for (const bool ticked : {true, false}) {
        Renderer r;
        // "-1" is Visual Basic's True and "0" its False. The box has a click area in both states,
        // whose value is the state as a truth value.
        r.set(302, ticked ? QStringLiteral("-1") : QStringLiteral("0"));
        r.draw.PrintResourceSection(QStringLiteral("~CHK302 Label"), 200, 100, true);
        // The box's underline, and the two strokes of a tick when ticked.
        EXPECT_EQ(r.surface.itemsOf(DrawItem::Kind::Line).size(), ticked ? 3 : 1) << ticked;
        EXPECT_TRUE(r.text("Label").font.bold);
        const auto area = r.draw.GetDataObject(302);
        ASSERT_TRUE(area);
        EXPECT_EQ(area->vntValue().toBool(), ticked);
        EXPECT_FALSE(area->ReadOnly());
    }
}

TEST(DataReportDraw, LinesBreakAtTagsAndWrapAtTheRightLimit)
{
    Renderer r;
    // With no blank after the tag, the word starts exactly at the left edge. With one, as in the
    // next case, that blank is printed on the new line and shifts the word by its width.
    r.draw.PrintResourceSection(QStringLiteral("first ~CRsecond"), 200, 100, true);
    EXPECT_NEAR(r.text("second").user1.x(), 200, 1);
    EXPECT_GT(r.text("second").user1.y(), r.text("first").user1.y());

    Renderer b;
    b.draw.PrintResourceSection(QStringLiteral("first ~CR second"), 200, 100, true);
    EXPECT_NEAR(b.text("second").user1.x(), 200 + b.width(" "), 1);

    // A word wider than the line goes on a line of its own, unbroken, after
    // an empty first line.
    Renderer w;
    const QString wide(120, u'm');
    w.draw.PrintResourceSection(QStringLiteral("~B ") + wide, 200, 100, true);
    const DrawItem &item = w.text(wide);
    EXPECT_NEAR(item.user1.x(), 200, 1);
    // Half a line is enough to tell the second line from the first without depending on the exact
    // line height of the bold font.
    EXPECT_GT(item.user1.y(), 100 + 0.5 * w.surface.TextHeight("A"));

    // Two blanks in a row give an empty word: one blank is printed.
    Renderer o;
    // The trailing "~q" prints nothing but puts a tilde into the text, which makes the renderer
    // split it into words. Without a tilde, as in the next case, the text is drawn in one piece
    // and keeps both blanks.
    o.draw.PrintResourceSection(QStringLiteral("one  two ~q"), 200, 100, true);
    EXPECT_NEAR(o.text("two").user1.x(), 200 + o.width("one "), 1);

    // Plain text that fits is printed whole.
    Renderer p;
    p.draw.PrintResourceSection(QStringLiteral("Just  a line"), 200, 100, true);
    EXPECT_EQ(p.surface.texts(), QStringList({"Just  a line"}));

    // Many words wrap within ScaleWidth - TabWidth.
    Renderer m;
    QStringList words;
    for (int i = 0; i < 60; ++i)
        words << QStringLiteral("word%1").arg(i);
    m.draw.PrintResourceSection(QStringLiteral("~B ") + words.join(' '), 200, 100, true);
    // The limit is a position on the surface, not a width counted from the left edge: 12000 - 300
    // = 11700. The extra twip allows for rounding.
    const double limit = m.surface.ScaleWidth() - 300;
    for (const DrawItem &t : m.surface.itemsOf(DrawItem::Kind::Text))
        EXPECT_LE(t.user1.x() + m.surface.TextWidth(t.text), limit + 1) << t.text.toStdString();
}

TEST(DataReportDraw, LiteralTextPrintsTildesAsTyped)
{
    Renderer r;
    // Item 203 has a value here so that a lookup would show: the typed "~203" must neither print
    // it nor leave a click area.
    r.set(203, QStringLiteral("secret"));
    const QStringList paragraphs = {QStringLiteral("a~b ~F50 ~203 ~CRx"), QString(), QStringLiteral("last")};
    r.draw.PrintLiteralText(paragraphs, 400, 100, false);
    EXPECT_EQ(r.printed(), QStringList({"a~b", "~F50", "~203", "~CRx", "last"}));
    EXPECT_DOUBLE_EQ(r.text("~F50").font.size, 10);
    EXPECT_EQ(r.draw.GetDataObject(203), nullptr);
    // Each paragraph starts at the left edge; the empty one is an empty line.
    const double line = r.surface.TextHeight("A");
    EXPECT_NEAR(r.text("last").user1.x(), 400, 1);
    // The empty paragraph takes a full line, so "last" stands on the third line, two line heights
    // below the first.
    EXPECT_NEAR(r.text("last").user1.y() - r.text("a~b").user1.y(), 2 * line, 1);
}

TEST(DataReportDraw, LiteralTextOnPaperContinuesOnNewPages)
{
    Renderer r;
    r.draw.blnPrinter = true;
    const double line = r.surface.TextHeight("A");
    // Room for three lines: the third ends at 100 + 3 lines, the fourth would end half a line too
    // low. The pages that start at 144 also hold three, so the seven lines fall as 3, 3 and 1,
    // with two page changes.
    r.draw.pageBottom = float(100 + 3.5 * line);
    int pages = 0;
    // The renderer leaves the page change to this callback and goes on from the surface's current
    // position, so the callback has to set the top of the new page itself.
    r.draw.newPage = [&] {
        ++pages;
        r.surface.NewPage();
        r.surface.setCurrentY(144);
    };
    r.draw.PrintLiteralText({"one", "two", "three", "four", "five", "six", "seven"}, 400, 100, false);
    EXPECT_EQ(pages, 2);
    EXPECT_NEAR(r.text("four").user1.y(), 144, 1);
    EXPECT_NEAR(r.text("seven").user1.y(), 144, 1);
}
