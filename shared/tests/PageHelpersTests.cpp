#include "GuiTestApp.h"
#include "RecordingSurface.h"
#include "mdlKDFMiscDraw.h"
#include "mdlKDFMiscPage.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QSet>

#include <cmath>

namespace {

// 1440 dpi: one device pixel is one twip, so positions read directly.
RecordingSurface twipsSurface()
{
    guiTestApp();
    return RecordingSurface(QSizeF(12000, 16000), 1440);
}

void useArial(TwipsSurface &page)
{
    page.setFontName(QStringLiteral("Arial"));
    page.setFontSize(10);
}

TEST(PrintInCellAtTextLeft, LeavesXAtTheTextsLeftEdge)
{
    RecordingSurface page = twipsSurface();
    useArial(page);
    const QString text = QStringLiteral("12.5");
    const double w = page.TextWidth(text), h = page.TextHeight(text);
    struct Case { qint32 align; double left; };
    for (const Case &c : {Case{0, 1000}, Case{1, 2000 - w}, Case{2, 1000 + (1000 - w) / 2}}) {
        mdlKDFMisc::PrintInCellAtTextLeft(text, 1000, 400, 1000, 3000, page, c.align, true);
        EXPECT_NEAR(page.CurrentX(), c.left, 0.01) << c.align;
        EXPECT_NEAR(page.CurrentY(), 3000 + (400 - h) / 2 + h, 0.5) << "one line below the text's top";
        mdlKDFMisc::PrintInCellAtTextLeft(text, 1000, 400, 1000, 3000, page, c.align, false);
        EXPECT_NEAR(page.CurrentY(), 3000 + (400 - h) / 2, 0.01) << "stays at the text's top";
    }
    // An empty text in a right-aligned cell leaves x at the cell's right edge.
    mdlKDFMisc::PrintInCellAtTextLeft(QString(), 1000, 400, 1000, 3000, page, 1, true);
    EXPECT_NEAR(page.CurrentX(), 2000, 0.01);
}

TEST(PrintStrikeText, StrikesInTheStrikeColourAndRestores)
{
    RecordingSurface page = twipsSurface();
    useArial(page);
    for (bool struck : {true, false}) {
        page.clear();
        mdlKDFMisc::PrintStrikeText(struck, 0xFF, 0xFF0000, QStringLiteral("17.60"), 1000, 300, 0, 0, 1, page);
        ASSERT_EQ(page.items().size(), 1);
        EXPECT_EQ(page.items()[0].font.strikethru, struck);
        EXPECT_EQ(page.items()[0].color, struck ? QColor(255, 0, 0) : QColor(0, 0, 255));
        EXPECT_FALSE(page.FontStrikethru());
        EXPECT_EQ(page.ForeColor(), 0xFF0000);
    }
}

TEST(FitTextToWidth, CutsAtBlanksAndSplitsAnOverlongWord)
{
    RecordingSurface page = twipsSurface();
    useArial(page);
    const auto w = [&](const char *s) { return float(page.TextWidth(QString::fromLatin1(s))); };
    struct Case { QString text; float width; QString expected; };
    const Case cases[] = {
        {QString(), 500, QString()},
        {QStringLiteral("one two three"), w("one two "), QStringLiteral("one two ")}, // equal width fits
        {QStringLiteral("one two three"), w("one two th"), QStringLiteral("one two ")},
        {QStringLiteral("one two"), w("one two"), QStringLiteral("one ")},  // a last word must be narrower
        {QStringLiteral("one two"), w("one two") + 1, QStringLiteral("one two")},
        // Not even the first word fits: characters up to the one that
        // makes them with two blanks too wide.
        {QStringLiteral("Extraordinary words"), w("Ext  ") + 0.5f, QStringLiteral("Extr")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mdlKDFMisc::FitTextToWidth(c.text, c.width, page), c.expected) << c.text.toStdString();

    // A caller printing line by line uses every character once.
    QString rest = QStringLiteral("A paragraph of several words that wraps over lines");
    QString joined;
    for (int guard = 0; !rest.isEmpty() && guard < 50; ++guard) {
        const QString line = mdlKDFMisc::FitTextToWidth(rest, w("several words"), page);
        ASSERT_FALSE(line.isEmpty());
        joined += line;
        rest.remove(0, line.size());
    }
    EXPECT_EQ(joined, QStringLiteral("A paragraph of several words that wraps over lines"));
}

TEST(FitTextToWidth, AHostileTextWithoutBlanksWrapsLineByLine)
{
    // A text of 100,000 characters with no blank, as a company file may
    // bring: every line takes its share, and wrapping the whole text costs
    // about what its lines cost (measuring the whole rest for each line
    // would take minutes here).
    RecordingSurface page = twipsSurface();
    useArial(page);
    const QString text(100000, u'8');
    const float width = float(page.TextWidth(QStringLiteral("8888888888")));
    qsizetype from = 0;
    int lines = 0;
    while (from < text.size()) {
        const QString line = mdlKDFMisc::FitTextToWidth(text.mid(from), width, page);
        ASSERT_FALSE(line.isEmpty());
        ASSERT_LE(line.size(), 10);
        from += line.size();
        ++lines;
    }
    EXPECT_GE(lines, 10000);
}

TEST(DrawCircleAround, RingWithAGapPlacedByPositionAndRestoredPen)
{
    RecordingSurface page = twipsSurface();
    useArial(page);
    page.setDrawWidth(1);
    mdlKDFMisc::DrawCircleAround(1000, 2000, 600, 300, 0xFF, 3, 0, false, 0, 0.6f, page);
    EXPECT_EQ(page.DrawWidth(), 1);
    const auto arcs = page.itemsOf(DrawItem::Kind::Ellipse);
    ASSERT_EQ(arcs.size(), 1);
    EXPECT_EQ(arcs[0].penWidth, 3);
    EXPECT_EQ(arcs[0].color, QColor(255, 0, 0));
    // Centred on the item, as wide as it; the arc leaves a 0.6 radian gap.
    EXPECT_NEAR(arcs[0].rect.center().x(), 1300, 1);
    EXPECT_NEAR(arcs[0].rect.center().y(), 2150, 1);
    EXPECT_NEAR(arcs[0].rect.width(), 600, 1);
    EXPECT_NEAR(std::abs(arcs[0].spanAngle16), (2 * M_PI - 0.6) * 180 / M_PI * 16, 16);

    // The same item gets the same ring again.
    page.clear();
    mdlKDFMisc::DrawCircleAround(1000, 2000, 600, 300, 0xFF, 3, 0, false, 0, 0.6f, page);
    EXPECT_EQ(page.itemsOf(DrawItem::Kind::Ellipse)[0].startAngle16, arcs[0].startAngle16);

    // A margin narrows the ring from the left.
    page.clear();
    mdlKDFMisc::DrawCircleAround(1000, 2000, 600, 300, 0xFF, 1, 200, false, 0, 0.6f, page);
    EXPECT_NEAR(page.itemsOf(DrawItem::Kind::Ellipse)[0].rect.width(), 400, 1);
}

TEST(DrawCircleAround, RandomGapsRepeatWithTheSameSeed)
{
    RecordingSurface page = twipsSurface();
    auto ringStarts = [&page](quint32 seed) {
        QRandomGenerator random(seed);
        page.clear();
        for (int i = 0; i < 5; ++i)
            mdlKDFMisc::DrawCircleAround(1000, 2000, 600, 300, 0xFF, 3, 0, true, 0, 0.6f, page, &random);
        QList<int> starts;
        for (const DrawItem &arc : page.itemsOf(DrawItem::Kind::Ellipse))
            starts << arc.startAngle16;
        return starts;
    };
    const QList<int> first = ringStarts(7);
    ASSERT_EQ(first.size(), 5);
    EXPECT_EQ(ringStarts(7), first);
    // The gaps do come from the generator: the same item's rings differ.
    EXPECT_NE(first, ringStarts(8));
    EXPECT_GT(QSet<int>(first.begin(), first.end()).size(), 1);
}

TEST(PrintLogoBlock, FooterLineOnlyAsThePagesUseIt)
{
    RecordingSurface page = twipsSurface();
    useArial(page);
    mdlKDFMisc::PrintLogoBlock(page, 360, 360, 11000, 15480, 0x808080, false, true, 0, QStringLiteral("Caption"),
                               QStringLiteral("\u00A9 Note"), QImage(), false);
    EXPECT_EQ(page.DrawWidth(), 5);
    EXPECT_TRUE(page.itemsOf(DrawItem::Kind::Box).isEmpty());
    const DrawItem *caption = page.findText(QStringLiteral("Caption"));
    const DrawItem *note = page.findText(QStringLiteral("\u00A9 Note"));
    ASSERT_TRUE(caption && note);
    EXPECT_TRUE(caption->font.bold && caption->font.italic);
    EXPECT_EQ(caption->font.size, 8);
    EXPECT_EQ(note->font.size, 6);
    EXPECT_NEAR(caption->user1.x(), 360, 0.01);
    EXPECT_NEAR(note->user1.x() + note->rect.width(), 11000, 1) << "the note ends at x2";
    EXPECT_NEAR(note->user1.y(), caption->user1.y(), 0.01) << "on the caption's line";
    EXPECT_FALSE(page.FontBold());

    // Block without a picture: only its outline.
    page.clear();
    mdlKDFMisc::PrintLogoBlock(page, 360, 360, 11000, 15480, 0, true, false, 1800, QString(), QString(), QImage(),
                               false);
    EXPECT_EQ(page.items().size(), 1);
}

TEST(FiveYearAnnualRate, CompoundsOverFiveYears)
{
    struct Case { float gain; float rate; };
    for (const Case &c : {Case{1.0f, 0.148698f}, Case{0.0f, 0.0f}, Case{-1.0f, -1.0f}, Case{-1.5f, -1.0f},
                          Case{0.5f, 0.084472f}})
        EXPECT_NEAR(mdlMath::FiveYearAnnualRate(c.gain), c.rate, 1e-5) << c.gain;
}

} // namespace
