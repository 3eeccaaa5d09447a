// The report page drawn on a recording: label mark-up, answer and choice
// boxes, page fonts, the hit test, the circles and the section chain.

#include "ReportPage.h"

#include "Localizer.h"
#include "RecordingSurface.h"
#include "StockReportModel.h"
#include "GuiTestApp.h"

#include <QApplication>
#include <QPalette>
#include <QHash>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Every cell is an invalid variant, but the array has its full size, so tests can set an item by
// its code, which an array constructed without a size would not allow.
StockReport::ReportItemArray emptyItems()
{
    return StockReport::ReportItemArray(StockReport::ItemCount);
}

// A page with a string table of the test's own and a screen-like recording
// 800 pixels wide: 7.6 units across, twips down.
struct PageFixture
{
    ZRDStockReportModel model;
    QHash<int, QString> texts;
    // Built on a reference to model, so model has to be declared above it. The members are made in
    // the order of their declaration and destroyed in reverse, which lets the page go before the
    // model it refers to.
    ReportPage page{model, host()};
    RecordingSurface surface{QSizeF(800, 4000), 96, false};

    PageFixture()
    {
        guiTestApp();
        model.setReportItems(emptyItems());
        // Across, 800 pixels are 7.6 units, so one unit is about 105 pixels. Down, a pixel at 96
        // dots an inch is 15 twips. The x values and widths in the tests are therefore small
        // fractions, while y values run into the thousands.
        surface.Scale(0, 0, 7.6, 4000 * 15);
        surface.setFontName(QStringLiteral("Arial Narrow"));
        surface.setFontSize(10);
        // These tests call the drawing methods directly instead of going through DrawReport, which
        // is handed its surface, so the page is told here where to draw.
        page.setTarget(&surface);
    }

    ReportPage::Host host()
    {
        ReportPage::Host h;
        // A number that is not in the table gives an empty string, which is how a missing text is
        // played. The function holds the fixture's own address, so a fixture must not be copied or
        // moved.
        h.loadString = [this](int id) { return texts.value(id); };
        return h;
    }

    // Takes the whole array, changes one cell and hands the array back, so that the change goes
    // through the model's setter. This model has no company, so there is no answers record behind
    // it.
    void setItem(int code, const QVariant &value)
    {
        StockReport::ReportItemArray items = model.ReportItems();
        items[code] = value;
        model.setReportItems(items);
    }

    // Gives null when no such text was drawn, so a test has to check the pointer before it reads
    // the font or the place.
    const DrawItem *text(const QString &t) const { return surface.findText(t); }
};

// The real page texts over the report's own table.
const Localizer &pageStrings()
{
    // Loaded on the first call and kept for all tests that draw the real texts.
    static const Localizer strings(QStringLiteral(":/stockreport/strings.tsv"), QStringLiteral(":/stockreport/page.tsv"));
    return strings;
}

TEST(ReportMarkup, StylesSizesAndLines)
{
    struct Case
    {
        const char *text;
        const char *word;
        bool bold, italic, underline;
        double size;
    };
    // A style lasts until its closing marker or the end of the text. The factor after F multiplies
    // the font size, so 1.5 turns the fixture's 10 into 15.
    const Case cases[] = {
        {"~B~Bold ~/B~plain", "Bold", true, false, false, 9.75},
        {"~B~Bold ~/B~plain", "plain", false, false, false, 10},
        {"~I~slanted", "slanted", false, true, false, 9.75},
        {"~U~under", "under", false, false, true, 9.75},
        {"~F1.5~ big", "big", false, false, false, 15},
        {"~F~x big", "big", false, false, false, 10},       // no factor: nothing changes
        {"Bold~B~ next", "next", true, false, false, 9.75}, // markers behind a word: read from its start
    };
    for (const Case &c : cases) {
        PageFixture f;
        f.texts[500] = QString::fromUtf8(c.text);
        // The first argument chooses paper (true) or screen (false). After the text number come
        // the x and y where the text starts, its width, and the left edge that each new line goes
        // back to.
        f.page.DrawLabelText(false, 500, 0.1f, 0, 7.0f, 0.1f, true);
        const DrawItem *w = f.text(QString::fromUtf8(c.word));
        ASSERT_NE(w, nullptr) << c.text;
        EXPECT_EQ(w->font.bold, c.bold) << c.text;
        EXPECT_EQ(w->font.italic, c.italic) << c.text;
        EXPECT_EQ(w->font.underline, c.underline) << c.text;
        EXPECT_NEAR(w->font.size, c.size, 1e-6) << c.text;
    }
}

TEST(ReportMarkup, NewLinesWrapAndDroppedWords)
{
    PageFixture f;
    f.texts[500] = QStringLiteral("first ~CR~ second ~LF~ third ~Zap~ fourth");
    // The start at 2.0 and the left edge at 0.5 differ on purpose: only the first line is
    // indented, so a line that went back to the start would show up below.
    f.page.DrawLabelText(false, 500, 2.0f, 100, 5.0f, 0.5f, true);
    const DrawItem *first = f.text(QStringLiteral("first"));
    const DrawItem *second = f.text(QStringLiteral("second"));
    const DrawItem *third = f.text(QStringLiteral("third"));
    ASSERT_TRUE(first && second && third);
    EXPECT_NEAR(first->user1.x(), 2.0, 1e-6);
    EXPECT_NEAR(second->user1.x(), 0.5, 1e-6); // new lines start at the line's left edge
    EXPECT_GT(second->user1.y(), first->user1.y());
    // LF: a quarter line below the line after "second".
    const double line = second->user1.y() - first->user1.y();
    EXPECT_NEAR(third->user1.y() - second->user1.y(), 0.25 * line, line * 0.05);
    // A marker that means nothing to the page is dropped whole, without its name being printed,
    // and the text behind it goes on as usual.
    EXPECT_EQ(f.text(QStringLiteral("Zap")), nullptr);
    EXPECT_NE(f.text(QStringLiteral("fourth")), nullptr);

    // A narrow width wraps to the line's left edge; no word is cut.
    PageFixture g;
    g.texts[501] = QStringLiteral("alpha beta gamma delta epsilon");
    // A width of 0.5 is about 53 pixels, too little for the five words in two lines.
    g.page.DrawLabelText(false, 501, 0.1f, 0, 0.5f, 0.1f, true);
    // Words on one line share exactly the same y, so the number of distinct values is the number
    // of lines.
    QSet<double> rows;
    for (const char *word : {"alpha", "beta", "gamma", "delta", "epsilon"}) {
        const QString w = QString::fromLatin1(word);
        const DrawItem *item = g.text(w);
        ASSERT_NE(item, nullptr) << w.toStdString();
        rows.insert(item->user1.y());
    }
    EXPECT_GE(rows.size(), 3);
}

TEST(ReportMarkup, InlineFieldsBecomeAnswerBoxesWithClickAreas)
{
    PageFixture f;
    f.model.reportData().blnShowHighLight = true;
    // A number between two marks stands for the answer box of that item. Boxes between ~R~ and
    // ~/R~ are read-only, and ~CMD2003~ puts text 2003 on the page as something to click.
    f.texts[500] = QStringLiteral("Price ~801~ and ~R~ ~802~ ~/R~ then ~CMD2003~ and ~401~ and ~403~ .");
    f.texts[2003] = QStringLiteral("Shares");
    f.setItem(801, 12.5f);
    f.setItem(802, 7.25f);
    // The same zero in two items: 401 prints it as a count, while 403 takes it for no answer and
    // leaves an empty box. That box still gets a click area, or the item could never be filled in.
    f.setItem(401, 0);
    f.setItem(403, 0);
    f.page.DrawLabelText(false, 500, 0.1f, 0, 7.0f, 0.1f, true);

    const DrawItem *price = f.text(QStringLiteral("12.50"));
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->color, QColor(0, 0, 255)); // the data colour
    EXPECT_NE(f.text(QStringLiteral("7.25")), nullptr);
    EXPECT_NE(f.text(QStringLiteral("Shares")), nullptr);
    EXPECT_NE(f.text(QStringLiteral("0")), nullptr); // 4a shows its zero

    // Each item stands once in this text, so a table by item code loses no area.
    QHash<int, std::shared_ptr<ClickArea>> areas;
    for (const auto &a : f.page.clickAreas())
        areas[a->enumObject()] = a;
    ASSERT_TRUE(areas.contains(801) && areas.contains(802) && areas.contains(2003) && areas.contains(403));
    EXPECT_FALSE(areas[801]->ReadOnly());
    EXPECT_TRUE(areas[802]->ReadOnly());
    // The area carries the answer as it is shown, "12.50", and not the float 12.5 from the item
    // array.
    EXPECT_EQ(areas[801]->vntValue().toString(), QStringLiteral("12.50"));
    // Editable boxes are highlighted; the read-only one is not.
    int highlights = 0;
    for (const DrawItem &b : f.surface.itemsOf(DrawItem::Kind::Box))
        highlights += b.fillColor == QColor(255, 255, 128) ? 1 : 0;
    EXPECT_EQ(highlights, 4); // 801, CMD 2003, 401, 403 (empty: five blanks wide)
}

// What a line prints (the blanks between words, an answer's blanks around
// its box, words in bold) decides where it wraps: nothing passes the line's
// right end, and a full-width text stops at the page's right edge.
TEST(ReportMarkup, LinesWrapBeforeTheirRightEnd)
{
    struct Case
    {
        const char *text;
        float x, width;
        float rightEnd;
    };
    // The right end is normally the start plus the width: 0.1 + 1.0 = 1.1. In the last case that
    // sum would be 7.65, beyond the 7.6 units of the page, so the line is held to 7.55.
    const Case cases[] = {
        {"ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab", 0.1f, 1.0f, 1.1f},
        {"a ~101~ b ~102~ c ~103~ d ~104~ e ~105~ f ~106~ g ~107~ h ~108~", 0.1f, 1.2f, 1.3f},
        {"~B~Bold words ~/B~and ~B~more bold ~/B~words and ~B~bold again ~/B~to the end", 0.1f, 1.0f, 1.1f},
        // Given the right edge as its width from the left margin, a line
        // still ends at the right edge.
        {"word ~101~ word ~102~ word ~103~ word ~104~ word ~105~ word ~106~ word ~107~ word ~108~ word ~109~ "
         "word word word word word word word word word word word word word word word word word word",
         0.1f, 7.55f, 7.55f},
    };
    for (const Case &c : cases) {
        PageFixture f;
        for (int code = 101; code <= 109; ++code)
            f.setItem(code, QStringLiteral("Answer%1").arg(code));
        f.texts[500] = QString::fromLatin1(c.text);
        f.page.DrawLabelText(false, 500, c.x, 0, c.width, c.x, true);
        QSet<double> rows;
        for (const DrawItem &item : f.surface.itemsOf(DrawItem::Kind::Text)) {
            // Blanks are recorded as texts too, but only what can be seen has to stay within the
            // line.
            if (item.text.trimmed().isEmpty())
                continue;
            rows.insert(item.user1.y());
            // The recorded rectangle is in pixels and the position in page units, so the width is
            // converted first: 80 pixels are 0.76 units.
            const double right = item.user1.x() + f.surface.ScaleWidth() * item.rect.width() / 800.0;
            EXPECT_LE(right, c.rightEnd + 1e-3) << c.text << ": " << item.text.toStdString();
        }
        // Without a second line the check of the right end would prove nothing about wrapping.
        EXPECT_GE(rows.size(), 2) << c.text;
    }

    // The word after an answer's box, an empty one included, is measured
    // like any other: with no room left after the box it starts a line.
    for (const QString &answer : {QString(), QStringLiteral("level")}) {
        PageFixture probe;
        probe.setItem(101, answer);
        probe.texts[500] = QStringLiteral("the ratio is ~101~");
        probe.page.DrawLabelText(false, 500, 0.1f, 0, 7.0f, 0.1f, true);
        // Where the box ends depends on the font metrics of the machine, so it is measured on a
        // wide line first instead of being written down as a number.
        const float boxEnd = float(probe.surface.CurrentX());
        PageFixture f;
        f.setItem(101, answer);
        f.texts[500] = QStringLiteral("the ratio is ~101~ against it");
        // The line ends 0.01 units, about one pixel, behind the box, so the box still fits and the
        // word after it cannot.
        f.page.DrawLabelText(false, 500, 0.1f, 0, boxEnd - 0.1f + 0.01f, 0.1f, true);
        const DrawItem *first = f.text(QStringLiteral("the"));
        const DrawItem *after = f.text(QStringLiteral("against"));
        ASSERT_TRUE(first && after);
        // Text on one line may differ a little in height, so only a step of more than half a line
        // counts as a new line.
        EXPECT_GT(after->user1.y(), first->user1.y() + 0.5 * f.surface.TextHeight(QStringLiteral("A")))
            << answer.toStdString();
        EXPECT_NEAR(after->user1.x(), 0.1, 1e-3) << answer.toStdString();
    }
}

// An answer wider than its column goes on within the column, in pieces on
// the lines below; each piece is a box of the item and edits the whole
// answer, and the text after it follows its last piece.
TEST(ReportMarkup, AnAnswerWiderThanItsColumnWrapsWithinIt)
{
    PageFixture f;
    const QString answer = QStringLiteral("a steady rise in sales led by new products and a growing share of repairs");
    f.setItem(101, answer);
    f.texts[500] = QStringLiteral("Sales have ~101~ over the years.");
    // The column runs from 0.5 to 2.0, about 158 pixels, far too narrow for the answer in one
    // piece.
    f.page.DrawLabelText(false, 500, 0.5f, 0, 1.5f, 0.5f, true);

    QVector<const DrawItem *> pieces;
    QString joined;
    for (const DrawItem &item : f.surface.items()) {
        // The data colour tells the pieces of the answer from the words of the label around it.
        if (item.kind == DrawItem::Kind::Text && item.color == QColor(0, 0, 255) && !item.text.trimmed().isEmpty()) {
            // These pointers lead into the recording of f, so nothing more is drawn on f while
            // they are in use; the paper case below has a fixture of its own.
            pieces.push_back(&item);
            joined += (joined.isEmpty() ? QString() : QStringLiteral(" ")) + item.text;
        }
    }
    ASSERT_GE(pieces.size(), 3);
    EXPECT_EQ(joined, answer); // whole words, none lost or cut
    // The first piece goes on the line of the text before it.
    const DrawItem *before = f.text(QStringLiteral("have"));
    ASSERT_NE(before, nullptr);
    EXPECT_NEAR(pieces.first()->user1.y(), before->user1.y(), 1e-3);
    EXPECT_GT(pieces.first()->user1.x(), before->user1.x());
    for (const DrawItem *piece : pieces) {
        const double right = piece->user1.x() + 7.6 * piece->rect.width() / 800.0;
        EXPECT_GE(piece->user1.x(), 0.5 - 1e-3) << piece->text.toStdString();
        EXPECT_LE(right, 2.0 + 1e-3) << piece->text.toStdString();
    }
    const DrawItem *after = f.text(QStringLiteral("over"));
    ASSERT_NE(after, nullptr);
    EXPECT_NEAR(after->user1.y(), pieces.last()->user1.y(), 1e-3);
    EXPECT_GT(after->user1.x(), pieces.last()->user1.x());

    int areas = 0;
    for (const auto &a : f.page.clickAreas()) {
        if (a->enumObject() != 101)
            continue;
        ++areas;
        // Each area holds the whole answer and not the words it covers, because a click on a
        // single piece opens the complete text for editing.
        EXPECT_EQ(a->vntValue().toString(), answer);
    }
    // All pieces keep their areas side by side. This differs from saving a single area for an item
    // again, which replaces the earlier one, as the hit test below shows.
    EXPECT_EQ(areas, pieces.size());
    const DrawItem *second = pieces[1];
    // The point lies about 5 pixels to the right of the second piece's start and 3 below its top,
    // inside its area. GetReportObject then reports what this move found, so the move has to come
    // first.
    f.page.MouseMoveAt(float(second->user1.x() + 0.05), float(second->user1.y() + 50));
    EXPECT_EQ(int(f.page.GetReportObject().enumObject), 101);
    EXPECT_EQ(f.page.GetReportObject().vntValue.toString(), answer);

    // On paper the same: within the column, no click areas.
    PageFixture p;
    p.setItem(101, answer);
    p.texts[500] = f.texts[500];
    p.page.DrawLabelText(true, 500, 0.5f, 0, 1.5f, 0.5f, true);
    EXPECT_TRUE(p.page.clickAreas().isEmpty());
    for (const DrawItem &item : p.surface.itemsOf(DrawItem::Kind::Text))
        EXPECT_LE(item.user1.x() + 7.6 * item.rect.width() / 800.0, 2.0 + 1e-3) << item.text.toStdString();
}

// A closing mark written as a word of its own never starts a line: the
// word before it goes down with it.
TEST(ReportMarkup, AClosingMarkStaysWithTheWordBeforeIt)
{
    PageFixture probe;
    probe.setItem(101, QStringLiteral("faster"));
    probe.texts[500] = QStringLiteral("words of the line ~101~");
    probe.page.DrawLabelText(false, 500, 0.1f, 0, 7.0f, 0.1f, true);
    const float endOfAnswer = float(probe.surface.CurrentX());
    // The line ends 0, 1 or 3 pixels behind the answer's box. None of these leaves room for a
    // blank and the mark, so each must send the answer down as well.
    for (const float slack : {0.0f, 0.01f, 0.03f}) {
        PageFixture f;
        f.setItem(101, QStringLiteral("faster"));
        f.texts[500] = QStringLiteral("words of the line ~101~ . next");
        // The line ends just after the answer's box: no room for " .".
        f.page.DrawLabelText(false, 500, 0.1f, 0, endOfAnswer - 0.1f + slack, 0.1f, true);
        const DrawItem *mark = f.text(QStringLiteral("."));
        const DrawItem *answer = f.text(QStringLiteral("faster"));
        const DrawItem *first = f.text(QStringLiteral("words"));
        ASSERT_TRUE(mark && answer && first);
        const double halfLine = 0.5 * f.surface.TextHeight(QStringLiteral("A"));
        EXPECT_GT(answer->user1.y(), first->user1.y() + halfLine) << slack; // the answer went down with its mark
        // The mark must share the line of its answer. Checking only that the answer moved would
        // also pass with the mark left on yet another line.
        EXPECT_LT(std::abs(mark->user1.y() - answer->user1.y()), halfLine) << slack;
    }
}

TEST(ReportMarkup, FractionsPercentagesDatesAndMissingTexts)
{
    PageFixture f;
    // Each item brings its own format: 304 is a price, 408 a percentage with one decimal, 808 one
    // with two decimals and 807 a date.
    f.texts[500] = QStringLiteral("~304~ ~408~ ~808~ ~807~");
    f.setItem(304, 12.375f);
    f.setItem(408, 0.148698f);
    f.setItem(808, 0.0325f);
    f.setItem(807, QDateTime(QDate(2004, 5, 5), QTime(0, 0)));
    // Set on the data directly, because a new model is in the beginner mode, where
    // setFractionPrice(true) is refused. The flag turns 12.375 into 12 3/8, since 0.375 is three
    // eighths.
    f.model.reportData().blnFractionPrice = true;
    f.page.DrawLabelText(false, 500, 0.1f, 0, 7.0f, 0.1f, true);
    EXPECT_NE(f.text(QStringLiteral("12 3/8")), nullptr);
    EXPECT_NE(f.text(QStringLiteral("14.9%")), nullptr);
    EXPECT_NE(f.text(QStringLiteral("3.25%")), nullptr);
    EXPECT_NE(f.text(QStringLiteral("5/5/2004")), nullptr);

    // A number the table lacks leaves a marker, not a hole.
    PageFixture g;
    g.page.DrawLabelText(false, 777, 0.1f, 0, 7.0f, 0.1f, true);
    QStringList drawn = g.surface.texts();
    // The marker may be recorded in several pieces, so the search runs over all drawn texts joined
    // together and not over single items.
    EXPECT_TRUE(drawn.join(QString()).contains(QStringLiteral("Resource ID: 777")));
}

TEST(ReportMarkup, TitleDrawsItsDigitLargeAndARule)
{
    PageFixture f;
    f.texts[500] = QStringLiteral("~T~4 Price history ~B~ignored");
    f.page.DrawLabelText(true, 500, 0.3f, 0, 7.0f, 0.3f, true);
    const DrawItem *digit = f.text(QStringLiteral("4"));
    ASSERT_NE(digit, nullptr);
    // The leading digit is drawn at one and a half times the fixture's size of 10, in a typeface
    // of its own.
    EXPECT_NEAR(digit->font.size, 15, 1e-6);
    EXPECT_TRUE(digit->font.bold);
    EXPECT_EQ(digit->font.name, QStringLiteral("Times New Roman"));
    const QStringList drawn = f.surface.texts();
    EXPECT_TRUE(drawn.join(QString()).contains(QStringLiteral("Price history")));
    EXPECT_EQ(f.surface.itemsOf(DrawItem::Kind::Line).size(), 1);
    // The title has to put the typeface back, or whatever is drawn next on this surface would come
    // out in the font of the digit.
    EXPECT_EQ(f.surface.FontName(), QStringLiteral("Arial Narrow"));
}

// Every question of the page with its answers filled in, as the reader
// sees it: the answers offered for an item continue its sentence. Each
// answer given here is one of the item's offered choices.
TEST(ReportMarkup, QuestionsReadAsSentencesOnceAnswered)
{
    struct Answer
    {
        int item;
        QVariant value;
    };
    struct Case
    {
        int text;
        QVector<Answer> answers;
        const char *sentence;
    };
    const Case cases[] = {
        {127, {{101, "risen"}, {102, "held level"}},
         "Sales have risen over the years shown, and earnings per share have held level."},
        {128, {{103, "uneven"}, {104, "stronger"}},
         "Growth from year to year has been uneven, and the latest quarters look stronger."},
        {129,
         {{105, "a leader"}, {106, "above"}, {107, "about the same"}, {108, "new products"}, {109, "competition"}},
         "Among its competitors the company is a leader, and its growth is above that of the industry. Future growth "
         "should be about the same, driven by new products; the main risk to it is competition."},
        {133, {{202, 0.118f}, {201, "good"}, {203, "high"}, {204, "falling"}},
         "The historical sales growth of 11.8% is good. Margins are high and their trend is falling."},
        {135, {{210, 0.08}, {211, 0.182}, {212, "average"}, {213, "capable"}, {214, "moderate"}},
         "Return on equity ranged from 8.0% to 18.2%: this is average. Management looks capable and debt is moderate."},
        {137, {{301, "steady"}, {302, "about average"}, {303, "below average"}},
         "The price-earnings history looks steady; the current price-earnings ratio is about average against it, and "
         "the yield is below average."},
        {138,
         {{304, 85.0f}, {305, 31.5f}, {306, 42.5f}, {307, "buy"}, {308, 31.5f}, {309, 49.33f}, {310, 49.33f},
          {311, 67.17f}, {312, 67.17f}, {313, 85.0f}},
         "The estimated high price is 85.00, the projected low price 31.50 and the current price 42.50: the stock is "
         "in the buy range. Buy from 31.50 to 49.33, hold from 49.33 to 67.17, sell from 67.17 to 85.00."},
        {140, {{401, 3}, {402, "reassuring"}, {403, 3.4f}, {404, "favorable"}},
         "The current price lies within the yearly price range of 3 of the last five years; this is reassuring. The "
         "upside-downside ratio is 3.4, which is favorable."},
        {141, {{406, 85.0f}, {407, 5}, {408, 0.149f}, {405, "attractive"}},
         "Reaching the estimated high price of 85.00 in 5 years means a yearly price gain of 14.9%; the reward is "
         "attractive."},
        {143, {{501, "excellent"}, {502, "strong"}, {503, "heavy"}, {504, "little"}, {505, "adequate"}},
         "Its products are excellent. Its market position is strong. Competition is heavy. Management has little "
         "depth. Research and new products are adequate."},
        {144,
         {{506, "strong"}, {507, "adequate"}, {508, "generous"}, {509, "low"}, {510, "good"}, {511, "high"}},
         "Financial strength is strong. Cash flow is adequate. The dividend policy is generous. Insider ownership is "
         "low. The outlook is good. Overall quality is high."},
        {146, {{601, "Machine tools"}, {602, "at an average rate"}, {603, "strongly"}, {604, "light"}, {605, "hard"}},
         "Industry: Machine tools The industry grows at an average rate. Business cycles affect it strongly. "
         "Regulation is light. Entry for newcomers is hard."},
        {147, {{606, "a follower"}, {607, "moderate"}, {608, "large"}, {609, "leading"}, {610, "favorable"}},
         "Within its industry the company is a follower. Its pricing power is moderate. Its business abroad is large. "
         "Its technology is leading. In short, the industry is favorable for the company."},
        {149, {{701, "buy"}, {702, "100"}}, "My decision is to buy 100 shares."},
        {150, {{703, "quality"}, {704, "in a quarter"}},
         "The main reason is its quality. I will study it again in a quarter."},
        {152, {{801, 42.5f}, {807, QDateTime(QDate(2024, 3, 15), QTime(0, 0))}, {802, 10250.0f}, {803, 4120.5f},
               {804, 310.25f}},
         "The price today is 42.50. On 3/15/2024 the market averages stood at 10,250.00 for industrials, 4,120.50 for "
         "transports and 310.25 for utilities."},
        {153, {{805, "rising"}, {806, "falling"}, {808, 0.095f}},
         "The market is rising and interest rates are falling. You expect the market to return 9.50% a year."},
    };
    const Localizer &strings = pageStrings();
    for (const Case &c : cases) {
        PageFixture f;
        // Only the text under test is copied into the fixture's table; any other number the page
        // asked for would come out as a marker and break the sentence.
        f.texts[c.text] = strings.LoadString(c.text);
        for (const Answer &a : c.answers) {
            f.setItem(a.item, a.value);
            // The choices of an item stand in the same table under its code plus 1000, separated
            // by bars: those of item 101 are text 1101. An item without such a list takes free or
            // computed values and is not checked.
            const QString choices = strings.LoadString(a.item + 1000);
            if (!choices.isEmpty()) {
                // Ties the sentences to the table: a choice that is reworded there fails here,
                // until its sentence has been read again with the new words.
                EXPECT_TRUE(choices.split(u'|').contains(a.value.toString()))
                    << c.text << ": " << a.value.toString().toStdString() << " is not among " << choices.toStdString();
            }
        }
        f.page.DrawLabelText(false, c.text, 0.1f, 0, 7.0f, 0.1f, true);
        QString drawn = f.surface.texts().join(u' ').simplified();
        // A closing mark is a word of its own in the page texts, so joining the words leaves a
        // blank before it: "held level ." becomes "held level.".
        drawn.replace(QRegularExpression(QStringLiteral(" +([.,;:])")), QStringLiteral("\\1"));
        EXPECT_EQ(drawn.toStdString(), std::string(c.sentence)) << c.text;
    }
}

TEST(ReportBoxes, ChoiceRowTicksOneBoxAndRecordsThreeAreas)
{
    PageFixture f;
    // The 2 is the answer of the row, 5 the code of its first box. The other numbers give the
    // place, the width and the height of the row.
    f.page.DrawChoiceBoxes(false, QStringLiteral("Sales growth"), QString(), 2, 4.0f, 1000, 3.5f, 200, 5, true);
    ASSERT_EQ(f.page.clickAreas().size(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(f.page.clickAreas()[k]->enumObject(), 5 + k);
        // Every box carries the answer of the whole row and not its own number; which box was hit
        // is told by the code, 5, 6 or 7.
        EXPECT_EQ(f.page.clickAreas()[k]->vntValue().toInt(), 2);
    }
    // The tick (two strokes) lies in the average box.
    const float avgLeft = 4.0f + 0.7f * 3.5f;
    const float poorLeft = 4.0f + 0.85f * 3.5f;
    int strokes = 0;
    for (const DrawItem &l : f.surface.itemsOf(DrawItem::Kind::Line)) {
        // The strokes of the tick slant, so a line with both ends at the same height is not one of
        // them.
        if (l.user1.x() > avgLeft - 1e-3 && l.user2.x() < poorLeft && l.user1.y() != l.user2.y())
            ++strokes;
    }
    EXPECT_EQ(strokes, 2);

    // On paper: no click areas, and the rules under the three boxes.
    PageFixture p;
    // The answer is 0, so no tick is drawn and the three lines counted below can only be the
    // rules.
    p.page.DrawChoiceBoxes(true, QStringLiteral("Sales growth"), QString(), 0, 4.0f, 1000, 3.5f, 200, 5, true);
    EXPECT_TRUE(p.page.clickAreas().isEmpty());
    EXPECT_EQ(p.surface.itemsOf(DrawItem::Kind::Line).size(), 3);
}

// On paper a box is a rule with the tick standing on it. The rule stands
// under its own label's line of text, above the border with the next row,
// so that a box is read against its row as on the screen.
TEST(ReportBoxes, PrintedRulesStandUnderTheirOwnLabel)
{
    PageFixture p;
    // The height of a line serves as the height of a row, and the second row starts exactly where
    // the first one ends. Any rule drawn too low would then run into the next label.
    const float lh = float(p.surface.TextHeight(QStringLiteral("A")));
    p.page.DrawChoiceBoxes(true, QStringLiteral("Sales growth"), QString(), 1, 4.0f, 1000, 3.5f, lh, 5, true);
    // This row has no answer, so every slanting line in the recording belongs to the tick of the
    // first row.
    p.page.DrawChoiceBoxes(true, QStringLiteral("Earnings growth"), QString(), 0, 4.0f, 1000 + lh, 3.5f, lh, 8,
                           true);
    const DrawItem *first = p.surface.findText(QStringLiteral("Sales growth"));
    const DrawItem *second = p.surface.findText(QStringLiteral("Earnings growth"));
    ASSERT_TRUE(first && second);
    QList<double> rules;
    double tickFoot = 0;
    // Level lines are the rules and the others the strokes of the tick. y grows downwards, so the
    // greatest y of the strokes is the foot of the tick.
    for (const DrawItem &l : p.surface.itemsOf(DrawItem::Kind::Line)) {
        if (l.p1.y() == l.p2.y())
            rules << l.p1.y();
        else
            tickFoot = std::max({tickFoot, l.p1.y(), l.p2.y()});
    }
    ASSERT_EQ(rules.size(), 6);
    for (int k = 0; k < 6; ++k) {
        // The rules are recorded row by row: the first three belong to the upper label, the last
        // three to the lower one.
        const QRectF label = (k < 3 ? first : second)->rect;
        EXPECT_GT(rules[k], label.center().y()) << k;
        // The lowest tenth of the label's height is kept free, so a rule cannot be taken for the
        // top border of the row below.
        EXPECT_LT(rules[k], label.bottom() - 0.1 * label.height()) << k << ": not on the border with the next row";
    }
    EXPECT_NEAR(tickFoot, rules[0], 1.0) << "the tick stands on its rule";
}

// On screen the grid's rows stand one under the other with no space between
// them: each highlighted box keeps a margin above and below, so that a box
// column reads as one box per row, not as one tall bar.
TEST(ReportBoxes, HighlightedBoxesOfNeighbouringRowsStayApart)
{
    PageFixture f;
    f.model.setShowHighLight(true);
    const float lh = float(f.surface.TextHeight(QStringLiteral("A")));
    f.page.DrawChoiceBoxes(false, QStringLiteral("Sales growth"), QString(), 1, 4.0f, 1000, 3.5f, lh, 2, true);
    f.page.DrawChoiceBoxes(false, QStringLiteral("Earnings growth"), QString(), 0, 4.0f, 1000 + lh, 3.5f, lh, 5, true);
    QVector<QRectF> boxes;
    for (const DrawItem &b : f.surface.itemsOf(DrawItem::Kind::Box)) {
        // The brush is tested along with the colour, because a box that is only outlined may still
        // carry a fill colour.
        if (b.fillStyle != Qt::NoBrush && b.fillColor == QColor(0xFF, 0xFF, 0x80))
            boxes << b.rect;
    }
    ASSERT_EQ(boxes.size(), 6);
    const QRectF firstRow = f.text(QStringLiteral("Sales growth"))->rect;
    const double gap = 0.1 * firstRow.height();
    for (int k = 0; k < 3; ++k) {
        // Box k and box k + 3 stand in the same column of the two rows; equal left edges make sure
        // that the gap below is measured within one column.
        EXPECT_NEAR(boxes[k].left(), boxes[k + 3].left(), 0.5) << "box " << k;
        EXPECT_GE(boxes[k + 3].top() - boxes[k].bottom(), gap) << "box " << k << " runs into the next row's";
    }
    // The tick stays inside its box.
    for (const DrawItem &l : f.surface.itemsOf(DrawItem::Kind::Line)) {
        if (l.p1.y() == l.p2.y())
            continue;
        // One pixel of leeway on each side allows for rounding when page units become pixels.
        EXPECT_TRUE(boxes[0].adjusted(-1, -1, 1, 1).contains(l.p1) && boxes[0].adjusted(-1, -1, 1, 1).contains(l.p2))
            << l.p1.x() << "," << l.p1.y() << " - " << l.p2.x() << "," << l.p2.y();
    }
}

TEST(ReportPageFonts, SizesFollowTheWidthAndTheScreen)
{
    struct Case
    {
        float width;
        float screen;
        float base;
    };
    // For one width the size does not simply rise as the screen gets smaller: a width of 9000
    // gives 7.2 at 24000, 9.0 at 19200 and 11.25 at 12000, but only 9.9 at 9600.
    const Case cases[] = {
        {6000, 15360, 6.6f}, {9000, 24000, 7.2f}, {9000, 12000, 11.25f}, {9000, 19200, 9.0f}, {9000, 9600, 9.9f},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(ReportPage::ScreenFontSize(c.width, c.screen), c.base, 1e-4) << c.width << " " << c.screen;

    PageFixture f;
    f.page.SetupPageFonts(6000, 1000, f.surface, 15360);
    // A width of 6000 on a screen of 15360 has the base size 6.6, the first case above. The five
    // sizes made from it are whole points, and index 4 is the smallest, not the largest.
    const float expected[5] = {6, 7, 8, 10, 5};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(f.page.fontSize(i), expected[i], 1e-4) << i;
    EXPECT_NEAR(f.surface.FontSize(), 5, 1e-4); // left at size index 4, the size the page is drawn in

    // Short control: 125 base lines; taller control: its own height.
    const float shortPage = f.page.SetupPageFonts(6000, 1000, f.surface, 15360);
    // The returned page height is the larger of two: 125 lines at size index 1, or the height of
    // the control. 1000 is less than those lines and gives way to them, while 90000 is more and is
    // returned as it is.
    EXPECT_NEAR(shortPage, 125 * f.page.lineHeight(1), 1e-3);
    EXPECT_NEAR(f.page.SetupPageFonts(6000, 90000, f.surface, 15360), 90000, 1e-3);
}

TEST(ReportHitTest, SectionsAreasAndPointers)
{
    PageFixture f;
    StockReportData &d = f.model.reportData();
    // The bands are laid out by hand, 1000 twips each, so that the section of a y value can be
    // read off its thousands. Section 0 starts at 0.001, as it does after a full draw.
    for (int n = 0; n < 9; ++n)
        d.sngPartTop[size_t(n)] = n == 0 ? 0.001f : 1000.0f * float(n);
    // An area is given by its left edge, top, width and height, followed by the value, the item
    // code and the read-only flag.
    f.page.SaveClickArea(1, 1500, 1, 100, QStringLiteral("Yes"), 105, false);
    f.page.SaveClickArea(1, 2500, 1, 100, 12.5, 202, true);
    f.page.SaveClickArea(4, 300, 0.3f, 100, 1, 5, false);
    f.page.SaveClickArea(4, 300, 0.3f, 100, 2, 6, false); // overlaps: the first saved wins
    f.page.SaveClickArea(1, 7500, 1, 100, QString(), 702, false);
    // The area of 702 stays in place when its section is switched off. The hit test still names
    // the item, but the pointer must not offer to edit it.
    d.blnPartEnabled[7] = false;

    struct Case
    {
        float x, y;
        int code;
        ReportPointer pointer;
    };
    // Where no item is hit, the code is the section times 100: y = 500 gives 0 and y = 8000 gives
    // 800. A top edge belongs to the section it opens, and the last section takes everything below
    // it.
    const Case cases[] = {
        {0.5f, 500, 0, ReportPointer::Default},          // section 0, no item
        {1.5f, 1550, 105, ReportPointer::EditValue},     // an answer
        {1.5f, 2550, 202, ReportPointer::Default},       // read-only
        {4.1f, 350, 5, ReportPointer::ChoiceBox},        // the lower slot of two
        {1.5f, 7550, 702, ReportPointer::Default},       // a disabled section
        {0.5f, 8000, 800, ReportPointer::Default},       // on the top of section 8
        {0.5f, 99999, 800, ReportPointer::Default},      // below every band
        {1.0f, 1500, 105, ReportPointer::EditValue},     // an edge counts
    };
    for (const Case &c : cases) {
        // MouseMoveAt leaves its finding in the page and GetReportObject reads it, so the two
        // calls only make sense in this order.
        EXPECT_EQ(f.page.MouseMoveAt(c.x, c.y), c.pointer) << c.y;
        EXPECT_EQ(int(f.page.GetReportObject().enumObject), c.code) << c.y;
    }
    // Off every area: the section, with the last item's value kept.
    f.page.MouseMoveAt(1.5f, 1550);
    f.page.MouseMoveAt(6.0f, 3500);
    EXPECT_EQ(int(f.page.GetReportObject().enumObject), 300);
    // The value still comes from item 105, although the code has moved on to section 3. Whoever
    // uses the report object has to look at the code before the value.
    EXPECT_EQ(f.page.GetReportObject().vntValue.toString(), QStringLiteral("Yes"));
    EXPECT_FLOAT_EQ(f.page.GetReportObject().objLocation.Y, 3500);

    // An item saved again replaces its area.
    const int count = f.page.clickAreas().size();
    // The same item at another x: the number of areas stays as it was, so an item that is redrawn
    // elsewhere leaves no area at its old place.
    f.page.SaveClickArea(2, 1500, 1, 100, QStringLiteral("No"), 105, false);
    EXPECT_EQ(f.page.clickAreas().size(), count);
}

TEST(ReportCircles, OneRecordPerItem)
{
    ReportCircles c;
    c.ClearCircles();
    // A ring is kept by item code, with its colour and its line width.
    c.AddCircle(401, 0xFF, 2);
    c.AddCircle(402, 0xFF00, 3);
    c.AddCircle(401, 0x00FF00, 5); // a new colour and width where it stands
    ASSERT_EQ(c.items().size(), 2);
    EXPECT_EQ(c.items()[0].enumObject, 401);
    EXPECT_EQ(c.items()[0].enumColor, 0x00FF00);
    EXPECT_FLOAT_EQ(c.items()[0].sngWidth, 5);

    // Slot 0 freed; adding an item already ringed must not give it a
    // second ring in the free slot.
    c.RemoveCircle(401);
    // The list has to be searched for the item before the free slot is used. Otherwise 402 would
    // stand in slots 0 and 1, and removing it once would leave a ring on the page.
    c.AddCircle(402, 0x123456, 1);
    int rings402 = 0;
    for (const CircleItem &i : c.items())
        rings402 += i.enumObject == 402 ? 1 : 0;
    EXPECT_EQ(rings402, 1);
    c.RemoveCircle(402);
    bool on = true;
    // An odd starting colour shows that GetItemCircle clears the flag for an item without a ring
    // but does not touch the colour, so a caller must test the flag first.
    qint32 colour = 77;
    c.GetItemCircle(402, on, colour);
    EXPECT_FALSE(on); // no ring left behind
    EXPECT_EQ(colour, 77);

    // The free slot 0 takes the next new item; a middle record closes up.
    c.ClearCircles();
    c.AddCircle(1, 1, 1);
    c.AddCircle(2, 2, 1);
    c.AddCircle(3, 3, 1);
    c.RemoveCircle(2);
    ASSERT_EQ(c.items().size(), 2);
    // Item 3 has moved from index 2 to index 1, so an index into the list does not outlast a
    // removal.
    EXPECT_EQ(c.items()[1].enumObject, 3);
    c.RemoveCircle(1);
    // Slot 0 is the exception: its record stays in the list with the item -1 and is not closed up,
    // which is why a new item can take it again. Code that goes through the list has to expect
    // such an empty record.
    EXPECT_EQ(c.items()[0].enumObject, -1);
    c.AddCircle(9, 9, 1);
    EXPECT_EQ(c.items()[0].enumObject, 9);
    c.RemoveCircle(55); // not ringed: nothing changes
    EXPECT_EQ(c.items().size(), 2);
    c.GetItemCircle(3, on, colour);
    EXPECT_TRUE(on);
    EXPECT_EQ(colour, 3);
}

TEST(ReportCircles, DrawnAroundItemsWhileShown)
{
    PageFixture f;
    f.page.circles().AddCircle(801, 0xFF, 3);
    f.texts[500] = QStringLiteral("~801~ ~802~");
    f.setItem(801, 10.0f);
    f.setItem(802, 20.0f);
    f.page.DrawLabelText(false, 500, 0.1f, 0, 7.0f, 0.1f, true);
    EXPECT_TRUE(f.surface.itemsOf(DrawItem::Kind::Ellipse).isEmpty()); // circles off
    f.model.reportData().blnShowCircles = true;
    // The first drawing is thrown away, so the count below covers a single pass over the label.
    f.surface.clear();
    f.page.DrawLabelText(false, 500, 0.1f, 0, 7.0f, 0.1f, true);
    // Two items are drawn but only 801 has a record, so exactly one ring appears.
    EXPECT_EQ(f.surface.itemsOf(DrawItem::Kind::Ellipse).size(), 1);
}

// --- The section chain on a whole page -------------------------------------------------------

struct ChainFixture
{
    ZRDStockReportModel model;
    ReportPage page{model, host()};
    RecordingSurface surface{QSizeF(900, 6000), 96, false};

    // Draws the whole page once, so each test starts with recorded bands and with draw counts
    // above zero. The items are set before that, because the height of a section depends on its
    // answers.
    ChainFixture()
    {
        guiTestApp();
        StockReport::ReportItemArray items = emptyItems();
        items[clostrKDR0a] = QStringLiteral("A maker of small tools.");
        items[clostrKDR1j] = QStringLiteral("New products.");
        items[clostrKDR2e] = 12.5f;
        items[clostrKDR5a] = QStringLiteral("Strong");
        model.setReportItems(items);
        surface.Scale(0, 0, 7.6, 6000 * 15);
        // 13500 twips are the 900 pixels of the surface, so the fonts are chosen for the full
        // width of the drawing.
        page.SetupPageFonts(13500, 9000, surface, 0);
        page.DrawReport(surface, false);
    }

    ReportPage::Host host()
    {
        ReportPage::Host h;
        h.loadString = [](int id) { return pageStrings().LoadString(id); };
        return h;
    }

    // Changes the model only. The recording still shows the old answer until a test redraws the
    // section or the whole page.
    void setItem(int code, const QVariant &value)
    {
        StockReport::ReportItemArray items = model.ReportItems();
        items[code] = value;
        model.setReportItems(items);
    }

    float top(int n) const { return model.reportData().sngPartTop[size_t(n)]; }
    float height(int n) const { return model.reportData().sngPartHeight[size_t(n)]; }
};

TEST(ReportSectionChain, FullDrawRecordsEveryBandInOrder)
{
    ChainFixture f;
    // At least once and not exactly once, since a section may be drawn again when its height turns
    // out different.
    for (int n = 0; n < 9; ++n)
        EXPECT_GE(f.page.sectionDrawCounts()[size_t(n)], 1) << n;
    EXPECT_FLOAT_EQ(f.top(0), 0.001f);
    for (int n = 1; n < 9; ++n) {
        EXPECT_GT(f.height(n), 0) << n;
        // Each band begins where the one above it ends. The hit test finds a section by these
        // tops, so a gap or an overlap would send clicks to the wrong section.
        EXPECT_NEAR(f.top(n), f.top(n - 1) + f.height(n - 1), 1e-2) << n;
    }
    EXPECT_NEAR(f.page.pictureHeight(), f.top(8) + f.height(8), 1e-2);
}

TEST(ReportSectionChain, SectionsNotYetOpenAreGreyedInTheDesktopsButtonFace)
{
    ChainFixture f;
    auto &enabled = f.model.reportData().blnPartEnabled;
    for (int n = 2; n < 9; ++n)
        enabled[size_t(n)] = false;
    // The constructor has already drawn every title with its section open. Without clearing, the
    // search below, which takes the first match, would find those titles.
    f.surface.clear();
    f.page.DrawReport(f.surface, false);
    const QColor face = QGuiApplication::palette().color(QPalette::Button);
    // If the button face were black, open and closed sections could not be told apart and the
    // cases below would prove nothing.
    ASSERT_NE(face, QColor(Qt::black));
    struct Case
    {
        const char *text;
        QColor color;
    };
    const Case cases[] = {
        {"Summary of the study", Qt::black},
        {"Sales and earnings growth", Qt::black},
        {"Price history and zones", face},
        {"Market conditions", face},
    };
    for (const Case &c : cases) {
        const DrawItem *title = nullptr;
        for (const DrawItem &item : f.surface.items())
            if (!title && item.kind == DrawItem::Kind::Text && item.text.contains(QLatin1String(c.text)))
                title = &item;
        ASSERT_NE(title, nullptr) << c.text;
        // Comparing by rgb() looks at the colour values alone; comparing two QColor objects would
        // also take in how each colour is stored.
        EXPECT_EQ(title->color.rgb(), c.color.rgb()) << c.text;
    }
}

TEST(ReportSectionChain, AnEditThatKeepsItsHeightRepaintsOneSection)
{
    ChainFixture f;
    // A copy, so the comparison at the end is with the tops from before the edit and not with the
    // live array.
    const auto tops = f.model.reportData().sngPartTop;
    // Takes out the counts of the constructor's full draw, so that only the redraw is counted.
    f.page.resetSectionDrawCounts();
    // A single short word leaves the number of lines in section 5 as it was, so there is no reason
    // to move the sections below it.
    f.setItem(clostrKDR5b, QStringLiteral("Wide"));
    f.page.RedrawSection(5);
    const std::array<int, 9> expected{0, 0, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(f.page.sectionDrawCounts(), expected);
    EXPECT_EQ(f.model.reportData().sngPartTop, tops);
}

// An answer filled in after the page was drawn is wrapped as a page drawn
// afresh with it would be: the same bands for every section.
TEST(ReportSectionChain, AnAnswerFilledInIsWrappedAsOnAFreshPage)
{
    const QString longAnswer = QStringLiteral("more orders from abroad and a wider range of tools for repair shops");
    // One item each from sections 1, 3 and 5, so the sections above and below the edit are covered
    // in different numbers.
    for (int code : {int(clostrKDR1c), int(clostrKDR3a), int(clostrKDR5k)}) {
        ChainFixture edited;
        edited.setItem(code, longAnswer);
        edited.page.RedrawSection(ReportPage::SectionOfItem(code));

        ChainFixture fresh;
        fresh.setItem(code, longAnswer);
        // This fixture has also drawn the page without the answer. The old recording and picture
        // are dropped, so the full draw that serves as the measure starts from nothing.
        fresh.surface.clear();
        fresh.page.pictureReset();
        fresh.page.DrawReport(fresh.surface, false);
        for (int n = 0; n < 9; ++n) {
            EXPECT_NEAR(edited.top(n), fresh.top(n), 1e-2) << code << " " << n;
            EXPECT_NEAR(edited.height(n), fresh.height(n), 1e-2) << code << " " << n;
        }
        EXPECT_NEAR(edited.page.pictureHeight(), fresh.page.pictureHeight(), 1e-2) << code;
    }
}

TEST(ReportSectionChain, AGrowingSectionMovesEverySectionBelow)
{
    for (int section : {0, 1}) {
        ChainFixture f;
        // Section 2 lies below both sections edited here, so its top has to move in either run.
        const float oldTop2 = f.top(2);
        const float oldEnd = f.page.pictureHeight();
        f.page.resetSectionDrawCounts();
        const QString longAnswer = QStringLiteral("word ").repeated(400);
        f.setItem(section == 0 ? clostrKDR0a : clostrKDR1j, longAnswer);
        f.page.RedrawSection(section);
        const auto &counts = f.page.sectionDrawCounts();
        // Sections above the edit are not touched, the edited one is drawn twice and each one
        // below it once. For section 1 the counts are 0, 2, 1, 1 and so on. An edit that keeps its
        // height needs a single draw.
        for (int n = 0; n < 9; ++n)
            EXPECT_EQ(counts[size_t(n)], n < section ? 0 : n == section ? 2 : 1) << section << " " << n;
        EXPECT_GT(f.top(2), oldTop2) << section;
        EXPECT_GT(f.page.pictureHeight(), oldEnd) << section;
        // After the shift the bands must again follow each other without a gap, from the edited
        // section to the end of the page.
        for (int n = section + 1; n < 9; ++n)
            EXPECT_NEAR(f.top(n), f.top(n - 1) + f.height(n - 1), 1e-2) << n;
    }
}

TEST(ReportSectionChain, LongAnswerInTheLeftColumnPushesTheNextSectionOnPaper)
{
    ZRDStockReportModel model;
    ReportPage::Host host;
    host.loadString = [](int id) { return pageStrings().LoadString(id); };
    ReportPage page(model, host);
    guiTestApp();
    StockReport::ReportItemArray items = emptyItems();
    items[clostrKDR0a] = QStringLiteral("word ").repeated(150);
    model.setReportItems(items);
    // The size is a Letter sheet at 96 dots an inch, and the last argument marks the surface as
    // paper. No scale or fonts are set up beforehand, so DrawReport has to manage without them.
    RecordingSurface paper(QSizeF(816, 1056), 96, true);
    page.DrawReport(paper, true);
    // The last line of the answer lies above the title of section 1.
    double lastAnswerLine = 0;
    // -1 means that the title has not been seen. The first match is kept, so that the same words
    // further down cannot replace it.
    double section1Title = -1;
    for (const DrawItem &t : paper.items()) {
        if (t.kind != DrawItem::Kind::Text)
            continue;
        // A wrapped answer is recorded in several pieces which all begin with the repeated word,
        // and the greatest y among them is its last line.
        if (t.text.startsWith(QLatin1String("word")))
            lastAnswerLine = std::max(lastAnswerLine, t.user1.y());
        if (t.text.contains(QLatin1String("Sales and earnings")) && section1Title < 0)
            section1Title = t.user1.y();
    }
    ASSERT_GT(section1Title, 0);
    EXPECT_GT(section1Title, lastAnswerLine);
}

TEST(ReportSectionChain, EmptyOrUnloadedReportsDrawWithoutTexts)
{
    guiTestApp();
    // No item array at all, and no string table.
    ZRDStockReportModel model;
    ReportPage::Host host;
    // Every text is missing, and the model has no item array either, so drawing must neither index
    // into the empty array nor depend on a label being there.
    host.loadString = [](int) { return QString(); };
    ReportPage page(model, host);
    RecordingSurface surface(QSizeF(900, 6000), 96, false);
    surface.Scale(0, 0, 7.6, 6000 * 15);
    page.SetupPageFonts(13500, 9000, surface, 0);
    page.DrawReport(surface, false);
    const QString drawn = surface.texts().join(QString());
    EXPECT_TRUE(drawn.contains(QStringLiteral("Resource ID: 102")));
    // 153 is the text that holds the market questions of section 8. Its marker shows that the
    // drawing went on to the last section and did not stop at the first missing text.
    EXPECT_TRUE(drawn.contains(QStringLiteral("Resource ID: 153")));
    EXPECT_GT(model.reportData().sngPartHeight[8], 0);
}

} // namespace
