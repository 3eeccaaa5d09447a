// The sheet as drawn: columns, cells and marks, greyed sections, the
// company header, drawing one section again, the pointer over the sheet,
// the header band, and whether anything overlaps or leaves the page.

#include "ComparisonSheet.h"
#include "ComparisonTestSupport.h"
#include "LayoutChecks.h"
#include "RecordingSurface.h"
#include "VB.h"

#include <gtest/gtest.h>

namespace {

using namespace ComparisonLayout;

// At 96 dots per inch a pixel is 1440 / 96 = 15 twips, so a sheet 1280 pixels wide measures 19200
// twips.
constexpr double kDpi = 96;
constexpr double kTwipsPerPixel = 1440 / kDpi;

// A sheet of some companies, lines computed, drawn on a recording the way
// the control draws it on a screen of the given width.
struct Drawn
{
    // The model is declared before the sheet because members are built in that order and the sheet
    // is constructed from the model.
    ComparisonModel model;
    ComparisonSheet sheet{model};
    std::unique_ptr<RecordingSurface> surface;
    std::unique_ptr<RecordingSurface> strip;

    // The application must exist before text is measured, and the companies must be set before
    // CompileLines can compute their lines. A test that changes the model afterwards has to call
    // draw again to see the change.
    explicit Drawn(const QVector<ZRDCompanyPtr> &companies, int widthPixels = 1280, int gray = cosNone)
    {
        guiTestApp();
        model.setObjCompare(std::make_shared<ZRDCompare>());
        model.setVntCompanies(companies);
        model.CompileLines();
        model.data().enumGraySection = gray;
        model.data().lngForeColor = 0;
        // The colour is in the blue-green-red order of Visual Basic, so 0xFF0000 is pure blue,
        // which the tests look for as QColor(0, 0, 255).
        model.data().lngDataColor = 0xFF0000;
        model.data().enumCheckStyle = csSolidYellow;
        draw(widthPixels);
    }
    // Draws in two steps, because the height of the sheet is known only once it has been sized.
    // SizeSheet measures on a throwaway surface and returns the height in twips; the real surface
    // is then made that tall. Earlier recordings are replaced, so item pointers taken from them
    // must not be used after this call.
    void draw(int widthPixels)
    {
        const float width = float(widthPixels * kTwipsPerPixel);
        RecordingSurface sizing(QSizeF(widthPixels, 100), kDpi);
        const float start = sheet.SizeSheet(sizing, width, 800 * 15, 1, 28800);
        surface = std::make_unique<RecordingSurface>(QSizeF(widthPixels, start / kTwipsPerPixel), kDpi);
        // Across, the sheet runs from 0 to 7.6 whatever its width in pixels; down, it is measured
        // in twips. Column positions therefore stay the same at every width, while heights change.
        surface->Scale(0, 0, 7.6, start);
        // The font chosen while sizing has to be carried over, or the texts would be drawn and
        // measured in a size the layout was not made for.
        surface->setFont(sizing.font());
        strip = std::make_unique<RecordingSurface>(QSizeF(widthPixels, 200), kDpi);
        strip->Scale(0, 0, 7.6, 200 * kTwipsPerPixel);
        sheet.DrawSheet(*surface, strip.get());
    }
    // Items whose middle lies in a company column (a text: its left edge).
    QVector<DrawItem> inColumn(DrawItem::Kind kind, int column) const
    {
        const double left = SheetRight - (ColumnCount - column) * ColumnWidth;
        QVector<DrawItem> out;
        for (const DrawItem &i : surface->itemsOf(kind)) {
            const double x = kind == DrawItem::Kind::Text ? i.user1.x() : (i.user1.x() + i.user2.x()) / 2;
            // Boxes and rules that span the sheet can have their middle inside a column by chance;
            // the width test leaves them out.
            const bool narrow = std::abs(i.user2.x() - i.user1.x()) <= ColumnWidth + 0.01;
            // The margin of 0.01 leaves out the column rules, which stand exactly on the edges and
            // would otherwise make an unused column look occupied.
            if (x > left + 0.01 && x < left + ColumnWidth - 0.01 && narrow)
                out << i;
        }
        return out;
    }
    // Null when the recording holds no such text, which tests use to show that something was not
    // drawn.
    const DrawItem *text(const QString &t) const { return surface->findText(t); }
};

QVector<ZRDCompanyPtr> companies(int count)
{
    QVector<ZRDCompanyPtr> out;
    for (int c = 0; c < count; ++c)
        out << studiedCompany(QStringLiteral("Company %1").arg(c + 1), QStringLiteral("C%1").arg(c), c + 1);
    return out;
}

} // namespace

TEST(ComparisonSheet, TwoCompaniesFillTwoOfTheFiveColumns)
{
    Drawn d(companies(2));
    // The six column rules of section 1 run from the sheet's top.
    int columnRules = 0;
    for (const DrawItem &i : d.surface->itemsOf(DrawItem::Kind::Line)) {
        for (int k = 0; k <= 5; ++k) {
            // The labels take up 3.5 column widths, so the rules stand at 3.5, 4.5 and so on up to
            // 8.5 widths from the left: six rules around five columns.
            const double x = SheetLeft + (k + 3.5) * ColumnWidth;
            // A rule counts if it is vertical, starts at the very top and is longer than five line
            // heights, which is more than the three rows of the company header.
            if (std::abs(i.user1.x() - x) < 1e-3 && std::abs(i.user2.x() - x) < 1e-3 && i.user1.y() == 0
                && i.user2.y() > 5 * d.sheet.lineHeight())
                ++columnRules;
        }
    }
    EXPECT_EQ(columnRules, 6);
    for (int c = 0; c < 2; ++c) {
        EXPECT_FALSE(d.inColumn(DrawItem::Kind::Box, c).isEmpty()) << c;
        EXPECT_FALSE(d.inColumn(DrawItem::Kind::Text, c).isEmpty()) << c;
    }
    // The unused columns keep their rules, counted above, but get neither cells nor texts.
    for (int c = 2; c < 5; ++c) {
        EXPECT_TRUE(d.inColumn(DrawItem::Kind::Box, c).isEmpty()) << c;
        EXPECT_TRUE(d.inColumn(DrawItem::Kind::Text, c).isEmpty()) << c;
    }
    // The sheet ends seven line heights, less 30 twips, below its last rule.
    double lastRule = 0;
    // The lowest end of any line on the surface. Both ends are looked at, since a line may be
    // drawn in either direction.
    for (const DrawItem &i : d.surface->itemsOf(DrawItem::Kind::Line))
        lastRule = std::max(lastRule, std::max(i.user1.y(), i.user2.y()));
    EXPECT_NEAR(d.sheet.sheetHeight(), lastRule + 7 * d.sheet.lineHeight() - 30, 1.0);
    // The strip holds the company names and the column rules again.
    EXPECT_NE(d.strip->findText(QStringLiteral(" Company 1 ")), nullptr);
    EXPECT_NEAR(d.sheet.stripHeight(), 3 * d.sheet.lineHeight(), 1e-3);
}

TEST(ComparisonSheet, GreyedSectionsOnScreenAndOnPaper)
{
    // Here 2 is the last section reached, so sections 3 and 4 are the greyed ones.
    Drawn screen(companies(2), 1280, 2);
    const DrawItem *priceTitle = screen.text(QStringLiteral("PRICE COMPARISONS"));
    const DrawItem *growthTitle = screen.text(QStringLiteral("GROWTH COMPARISONS"));
    ASSERT_TRUE(priceTitle && growthTitle);
    EXPECT_EQ(priceTitle->color, QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(growthTitle->color, QColor(Qt::black));
    // Section 3 and 4 values are grey too, and get no cells.
    const DrawItem *price = screen.text(QStringLiteral("100.00"));
    ASSERT_TRUE(price);
    EXPECT_EQ(price->color, QColor(0x80, 0x80, 0x80));
    // Copied as a number, because preparing the printed page moves the section tops in the model.
    // The paper check below reads the value afresh for the same reason.
    const float part3 = screen.model.data().sngPart3Top;
    for (const DrawItem &box : screen.inColumn(DrawItem::Kind::Box, 0))
        EXPECT_LT(box.user1.y(), part3) << "a cell in a greyed section";

    // On paper the same sections print in their colours, still without cells.
    ComparisonModel &m = screen.model;
    // A Letter page at 600 dots per inch: 8.5 x 600 = 5100 by 11 x 600 = 6600.
    RecordingSurface paper(QSizeF(5100, 6600), 600, true);
    // Must come before DrawSheet, as it lays the sheet out anew for the page. Without it the
    // drawing would use the positions worked out for the screen.
    screen.sheet.PreparePrintPage(paper);
    screen.sheet.DrawSheet(paper, nullptr);
    const DrawItem *printed = paper.findText(QStringLiteral("100.00"));
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->color, QColor(0, 0, 255));
    const float printedPart3 = m.data().sngPart3Top;
    for (const DrawItem &i : paper.itemsOf(DrawItem::Kind::Box)) {
        // Only boxes filled in the marking yellow are checked on paper; other boxes may stand
        // anywhere.
        if (i.fillColor == QColor(255, 255, 128)) {
            EXPECT_LT(i.user1.y(), printedPart3) << "a mark in a greyed section";
        }
    }
}

TEST(ComparisonSheet, TheMarkStyles)
{
    for (int style : {csCheck, csCircle, csSolidYellow}) {
        Drawn d(companies(1));
        // The constructor has already drawn with the solid yellow style, so the new style shows
        // only after a second draw.
        d.model.data().enumCheckStyle = style;
        d.draw(1280);
        const QVector<DrawItem> boxes = d.inColumn(DrawItem::Kind::Box, 0);
        // Both colour and pattern are compared, since a box can carry a fill colour without being
        // filled solid.
        const int yellow = int(std::count_if(boxes.begin(), boxes.end(), [](const DrawItem &i) {
            return i.fillColor == QColor(255, 255, 128) && i.fillStyle == Qt::SolidPattern;
        }));
        const QVector<DrawItem> ellipses = d.inColumn(DrawItem::Kind::Ellipse, 0);
        if (style == csSolidYellow) {
            EXPECT_GT(yellow, 0);
            EXPECT_TRUE(ellipses.isEmpty());
        } else if (style == csCircle) {
            EXPECT_EQ(yellow, 0);
            // Stops the test if there is no ellipse, because taking the first item of an empty
            // vector is not allowed.
            ASSERT_FALSE(ellipses.isEmpty());
            // Inset one blank's width at the sides and 30 twips top and bottom.
            const DrawItem &e = ellipses.first();
            const double left = SheetRight - ColumnCount * ColumnWidth;
            EXPECT_GT(e.user1.x(), left);
        } else {
            EXPECT_EQ(yellow, 0);
            EXPECT_TRUE(ellipses.isEmpty());
            // A check mark is made of lines. The column rules do not count here, as inColumn
            // leaves out lines standing on the edges and those wider than a column.
            EXPECT_GT(d.inColumn(DrawItem::Kind::Line, 0).size(), 0);
        }
    }
}

TEST(ComparisonSheet, RangesNamesAndCounts)
{
    struct Range
    {
        const char *in, *out;
    };
    // Both sides of the first dash are read as numbers and given one decimal, so 45.26 becomes
    // 45.3. A side with nothing in it reads as 0: "-2-3" has an empty left side, and its right
    // side reads as 2. A text without a dash comes back unchanged.
    const Range ranges[] = {{"45.26-30.1", "45.3-30.1"}, {"7.26-3.5", "7.3-3.5"}, {"-2-3", "0.0-2.0"},
                            {"BUY", "BUY"},              {"-", "0.0-0.0"}};
    for (const Range &r : ranges)
        EXPECT_EQ(ComparisonSheet::FormatRange(QString::fromLatin1(r.in)), QString::fromLatin1(r.out)) << r.in;

    Drawn d(companies(1));
    // The small addition keeps the rounding from double to float from making the room narrower
    // than the text it was measured for.
    const float wide = float(d.surface->TextWidth(QStringLiteral("Beta Works"))) + 0.001f;
    EXPECT_EQ(d.sheet.FitText(QStringLiteral("  Beta Works "), wide), "Beta Works");
    // Three words too wide for the row: only the first, even when two fit.
    const float twoWords = float(d.surface->TextWidth(QStringLiteral("Alpha Beta"))) + 0.001f;
    EXPECT_EQ(d.sheet.FitText(QStringLiteral("Alpha Beta Gamma"), twoWords), "Alpha");
    // A long name without blanks: the characters that fit.
    const float some = float(d.surface->TextWidth(QStringLiteral("Abcdef"))) + 0.001f;
    // With no blank to break at, the text is cut by characters: the room was measured for six
    // letters, so six remain.
    EXPECT_EQ(d.sheet.FitText(QStringLiteral("AbcdefghijklmnopQ"), some), "Abcdef");
    EXPECT_EQ(ComparisonSheet::CountSelected({true, false, true}), 2);
    EXPECT_EQ(ComparisonSheet::CountSelected({}), 0);
}

TEST(ComparisonSheet, CompanyHeaderMarksEveryLeader)
{
    Drawn d(companies(4));
    ComparisonData &data = d.model.data();
    // The marks are set by hand after the lines were compiled, and draw does not compile again, so
    // they survive. Columns 1 and 3 tie with two marks each, column 2 has one, and column 0 has
    // one but loses its name.
    data.vntSelected = QVector<QVector<bool>>(5, QVector<bool>(EntryCount, false));
    data.vntSelected[1][0] = data.vntSelected[1][1] = true;
    data.vntSelected[3][0] = data.vntSelected[3][2] = true;
    data.vntSelected[2][0] = true;
    data.vntData[0][NameIndex] = QString(); // marks but no name
    data.vntSelected[0][0] = true;
    d.draw(1280);
    const float h = d.sheet.lineHeight();
    // Finds the header cell by its shape, a box from the top of the sheet down three line heights,
    // and returns a default item if there is none. It looks through d each time, so it also works
    // on the surface made by a later draw.
    auto headerCell = [&](int c) {
        for (const DrawItem &i : d.inColumn(DrawItem::Kind::Box, c)) {
            if (std::abs(i.user1.y()) < 1 && std::abs(i.user2.y() - 3 * h) < 1)
                return i;
        }
        return DrawItem();
    };
    EXPECT_EQ(headerCell(1).fillColor, QColor(255, 255, 128));
    EXPECT_EQ(headerCell(3).fillColor, QColor(255, 255, 128));
    EXPECT_EQ(headerCell(2).fillColor, QColor(Qt::white));
    // The counts stand in the third header row; none for a nameless column.
    QStringList counts;
    for (int c = 0; c < 4; ++c) {
        for (const DrawItem &i : d.inColumn(DrawItem::Kind::Text, c)) {
            // Picks texts that start in the third row, between two and three line heights down,
            // with one twip to spare for rounding.
            if (i.user1.y() > 2 * h - 1 && i.user1.y() < 3 * h)
                counts << i.text;
        }
    }
    // Read from left to right these are columns 1, 2 and 3; column 0 adds nothing although it has
    // a mark.
    EXPECT_EQ(counts, QStringList({"2", "1", "2"}));

    // No marks at all: no header cell marked, no count.
    data.vntSelected = QVector<QVector<bool>>(5, QVector<bool>(EntryCount, false));
    d.draw(1280);
    EXPECT_EQ(headerCell(1).fillColor, QColor(Qt::white));
    EXPECT_EQ(d.text(QStringLiteral("2")), nullptr);
}

TEST(ComparisonSheet, OneSectionDrawnAgainLeavesItsNeighbours)
{
    Drawn d(companies(2));
    const ComparisonData &data = d.model.data();
    const float h = d.sheet.lineHeight();
    struct Case
    {
        int section;
        float from, to;
    };
    // The band of section 3 starts a line height and 30 twips above its top and ends the same
    // distance above section 4. The box of section 4 starts at its top itself. With a line height
    // of 300 and section 4 at 10000, the first ends at 9670 and the second starts at 10000.
    const Case cases[] = {
        {3, data.sngPart3Top - h - 30, data.sngPart4Top - h - 30},
        {4, data.sngPart4Top, float(d.surface->ScaleHeight()) - 1140},
    };
    for (const Case &k : cases) {
        // Emptied so that what is recorded next comes from DrawSection alone. That method takes no
        // surface; it draws on the one DrawSheet was given.
        d.surface->clear();
        d.sheet.DrawSection(k.section, false);
        const QVector<DrawItem> &items = d.surface->items();
        ASSERT_FALSE(items.isEmpty());
        // The white box first, over the section's band only.
        EXPECT_EQ(items.first().kind, DrawItem::Kind::Box);
        EXPECT_NEAR(items.first().user1.y(), k.from, 0.5);
        EXPECT_NEAR(items.first().user2.y(), k.to, 0.5);
        for (const DrawItem &i : items) {
            if (i.kind == DrawItem::Kind::Text) {
                // A text above the band would be painted over the neighbouring section, whose
                // background is not cleared first.
                EXPECT_GE(i.user1.y(), k.from - 1) << i.text.toStdString();
            }
        }
    }
    // Section 3 again draws the merged cells and the price texts.
    d.surface->clear();
    // The second argument asks for the company header as well, since a changed mark also changes
    // the counts there.
    d.sheet.DrawSection(3, true);
    EXPECT_NE(d.text(QStringLiteral("Price Earnings")), nullptr);
    EXPECT_NE(d.text(QStringLiteral("100.00")), nullptr);
    EXPECT_EQ(d.text(QStringLiteral("10.0")), nullptr) << "section 1 is left alone";
    EXPECT_NE(d.text(QStringLiteral(" Company 1 ")), nullptr) << "with the company header";
}

TEST(ComparisonSheet, ThePointerFollowsWhatAClickWouldDo)
{
    QVector<ZRDCompanyPtr> list = companies(4);
    Drawn d(list);
    d.model.data().vntData[1][2] = QString(); // an empty cell of line 3
    // The middle height of the area with this code, or -1 if the sheet has no such area. Positions
    // come from the layout, so the cases need no heights of their own.
    auto middleOf = [&](int code) {
        ClickArea *area = d.sheet.clickArea(code);
        return area ? (area->objUpperLeft()->Y + area->objLowerRight()->Y) / 2 : -1.0f;
    };
    const float cell0 = SheetRight - 5 * ColumnWidth + ColumnWidth / 2;
    struct Case
    {
        const char *what;
        float x;
        int code;
        int gray;
        SheetPointer pointer;
    };
    const Case cases[] = {
        {"a filled cell of line 3", cell0, 3, cosNone, SheetPointer::Cell},
        {"an empty cell of line 3", cell0 + ColumnWidth, 3, cosNone, SheetPointer::Default},
        {"the label of line 27", 1.0f, 30, cosNone, SheetPointer::UserLine},
        {"the label of line 26", 1.0f, 29, cosNone, SheetPointer::Default},
        {"a cell of line 10", cell0, 12, cosNone, SheetPointer::Default},
        {"a cell of line 18", cell0, 20, cosNone, SheetPointer::Default},
        {"a greyed section", cell0, 27, 3, SheetPointer::Default},
        {"the column of a fifth company", cell0 + 4 * ColumnWidth, 3, cosNone, SheetPointer::Default},
    };
    for (const Case &k : cases) {
        d.model.data().enumGraySection = k.gray;
        EXPECT_EQ(d.sheet.TrackPointer(k.x, middleOf(k.code), SheetSurface::Sheet), k.pointer) << k.what;
        // The object is recorded even where the pointer stays at its default, as in an empty cell
        // or a greyed section. It names what lies under the pointer, not whether a click would do
        // anything.
        EXPECT_EQ(d.model.current().enumObject, k.code) << k.what;
    }
    d.sheet.TrackPointer(cell0, middleOf(3), SheetSurface::Header);
    EXPECT_EQ(d.model.current().enumObject, coHeader);
    // Outside the sheet both ways, right of its edge and above its top, so the comparison as a
    // whole is reported.
    d.sheet.TrackPointer(7.58f, -50, SheetSurface::Sheet);
    EXPECT_EQ(d.model.current().enumObject, coComparison);
}

TEST(ComparisonSheet, TheHeaderBandScalesWithItsSize)
{
    guiTestApp();
    ComparisonModel m;
    ComparisonSheet sheet(m);
    m.data().strPreparedBy = QString();
    m.data().datLastUpdated = QDateTime(QDate(2008, 3, 5), QTime(0, 0));
    struct Case
    {
        double width, height, k;
    };
    // The last number is the expected font scale: the title of 14 points comes out at about 18.67
    // in the first band and 14.67 in the second.
    const Case cases[] = {{7545, 1545, 4.0 / 3}, {8745, 1150, 1.0477}};
    for (const Case &c : cases) {
        RecordingSurface band(QSizeF(c.width / kTwipsPerPixel, c.height / kTwipsPerPixel), kDpi);
        sheet.DrawHeader(band, float(c.width / 8));
        const DrawItem *title = band.findText(QStringLiteral("Halvern"));
        ASSERT_TRUE(title);
        EXPECT_NEAR(title->font.size, 14 * c.k, 0.01) << c.width;
        const DrawItem *caption = band.findText(QStringLiteral("NAME OF COMPANY"));
        ASSERT_TRUE(caption);
        // The caption is centred over the company columns.
        const double cw = c.width / 8.5;
        // The labels take 3.5 column widths and the five columns 5, so their middle is at 3.5 +
        // 2.5 = 6 widths. For a band of 7545 twips that is 6 x 887.6, about 5326. The caption's
        // rectangle is in pixels and is turned into twips before it is halved.
        EXPECT_NEAR((caption->user1.x() + caption->rect.width() * kTwipsPerPixel / 2), 3.5 * cw + 2.5 * cw, 2)
            << c.width;
        ASSERT_TRUE(band.findText(QStringLiteral("05 Mar 2008")));
        ASSERT_TRUE(band.findText(QStringLiteral("Prepared by ")));
        EXPECT_TRUE(textsOffPage(band.items(), QRectF(QPointF(0, 0), band.deviceSize())).isEmpty()) << c.width;
    }
}

TEST(ComparisonSheet, AHeaderFieldRulesFromTheEndOfItsLabel)
{
    guiTestApp();
    ComparisonModel m;
    ComparisonSheet sheet(m);
    RecordingSurface s(QSizeF(760, 500), kDpi);
    // The scale is set before the label is measured, so that its width comes out in sheet units
    // and can be added to the x of 1.0.
    s.Scale(0, 0, 7.6, 500 * kTwipsPerPixel);
    const QString label = QStringLiteral("Prepared by ");
    const double end = 1.0 + s.TextWidth(label);
    sheet.PrintSection(label, QStringLiteral("ANN"), 1.0f, 100, 3.0f, 300, s, 2, false, false, 0);
    const QVector<DrawItem> lines = s.itemsOf(DrawItem::Kind::Line);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_NEAR(lines[0].user1.x(), end, 1e-3);
    // The field starts at 1.0 and is 3.0 wide, so its rule ends at 4.0.
    EXPECT_NEAR(lines[0].user2.x(), 4.0, 1e-3);
    const DrawItem *value = s.findText(QStringLiteral("ANN"));
    ASSERT_TRUE(value);
    const double middle = value->user1.x() + s.TextWidth(QStringLiteral("ANN")) / 2;
    // The value is centred between the label's end and the field's end, each moved in by 0.16. The
    // insets cancel out: a label ending at 2.0 would put the middle at 3.0.
    EXPECT_NEAR(middle, (end + 0.16 + 4.0 - 0.16) / 2, 1e-3);
}

// Lines 5 and 6 are labelled "(2A)" or "(2B)" over "Trend": the trend the
// user judged on the study stands in the company's cell on the line of
// "Trend", the value on the line above it, on screen and on paper.
TEST(ComparisonSheet, JudgedTrendsStandBesideTheTrendReferences)
{
    QVector<ZRDCompanyPtr> list = companies(3);
    list[0]->vntJAnalysis->strTrendPTI = QStringLiteral("UP");
    list[0]->vntJAnalysis->strTrendROE = QStringLiteral("DOWN");
    list[1]->vntJAnalysis->strTrendPTI = QStringLiteral("EVEN");
    Drawn d(list, 1280);
    RecordingSurface paper(QSizeF(5100, 6600), 600, true);
    d.sheet.PreparePrintPage(paper);
    // Drawing on paper lays the sheet out again, but the screen recording keeps its items, so the
    // two can be compared side by side below.
    d.sheet.DrawSheet(paper, nullptr);

    for (const RecordingSurface *surface : {d.surface.get(), &paper}) {
        const bool onPaper = surface == &paper;
        // Texts in the order drawn, matched without their trailing blanks.
        auto all = [&](const QString &text) {
            QVector<DrawItem> found;
            for (const DrawItem &i : surface->itemsOf(DrawItem::Kind::Text)) {
                if (i.text.trimmed() == text)
                    found << i;
            }
            return found;
        };
        // Drawn::inColumn searches the screen surface only, so the paper needs a test of its own.
        // It goes by the left edge of the text.
        auto inColumn = [](const DrawItem &i, int column) {
            const double left = SheetRight - (ColumnCount - column) * ColumnWidth;
            return i.user1.x() > left && i.user1.x() < left + ColumnWidth;
        };
        const QVector<DrawItem> trendLabels = all(QStringLiteral("Trend"));
        const QVector<DrawItem> margin = all(QStringLiteral("(2A)"));
        ASSERT_EQ(trendLabels.size(), 2) << onPaper;
        ASSERT_EQ(margin.size(), 1) << onPaper;
        const struct {
            const char *trend;
            int column;
            int line;
        } cases[] = {{"UP", 0, 0}, {"DOWN", 0, 1}, {"EVEN", 1, 0}};
        for (const auto &c : cases) {
            const QVector<DrawItem> words = all(QString::fromLatin1(c.trend));
            ASSERT_EQ(words.size(), 1) << c.trend << " " << onPaper;
            EXPECT_TRUE(inColumn(words[0], c.column)) << c.trend << " " << onPaper;
            // Compares middles in device pixels, since the trend and its label need not have the
            // same text height.
            EXPECT_NEAR(words[0].rect.center().y(), trendLabels[c.line].rect.center().y(), 1.0)
                << c.trend << " " << onPaper;
        }
        // Line 5's value of the first company stands on the line of "(2A)".
        bool valueOnItsLine = false;
        // The same value may be printed elsewhere on the sheet, so it is enough that one of its
        // occurrences stands in the first column at the height of "(2A)".
        for (const DrawItem &i : all(d.model.data().text(0, 4)))
            valueOnItsLine = valueOnItsLine || (inColumn(i, 0) && std::abs(i.rect.center().y() - margin[0].rect.center().y()) <= 1.0);
        EXPECT_TRUE(valueOnItsLine) << onPaper;
        // Neither the trends nor the values they push up meet another text.
        const double tolerance = onPaper ? 600.0 / 96.0 : 1.0;
        for (const QString &overlap : overlappingTexts(surface->items(), tolerance)) {
            // The messages quote the texts they name, so the word is searched for with its quotes
            // and does not match part of a longer text. Overlaps between other texts are not
            // judged here.
            for (const char *word : {"'UP'", "'DOWN'", "'EVEN'"})
                EXPECT_FALSE(overlap.contains(QLatin1String(word))) << overlap.toStdString();
            EXPECT_FALSE(overlap.contains(QLatin1Char('\'') + d.model.data().text(0, 4) + QLatin1Char('\'')))
                << overlap.toStdString();
        }
    }
}

TEST(ComparisonSheet, NothingOverlapsOrLeavesTheSheetAtAnyWidth)
{
    QVector<ZRDCompanyPtr> list = companies(5);
    list[0]->strName = QStringLiteral("International Widget Manufacturing Corporation");
    // A single word too long for a column, which cannot be wrapped at a blank. The first company's
    // name tests the case of several words, and the two stand in the outermost columns.
    list[4]->strName = QStringLiteral("Supercalifragilisticexpialidocious Holdings");
    for (int width : {1024, 1280, 1600, 1920, 2560}) {
        Drawn d(list, width);
        d.model.data().strField27 = QStringLiteral("Debt to Capital (%)");
        // Drawn again because the constructor drew before the field's label was set.
        d.draw(width);
        const QRectF page(QPointF(0, 0), d.surface->deviceSize());
        // Comparing with an empty list makes a failure print the texts concerned.
        EXPECT_EQ(overlappingTexts(d.surface->items()), QStringList()) << width;
        EXPECT_EQ(textsOffPage(d.surface->items(), page), QStringList()) << width;
    }
}

// A company name of 300 letters fills its column's two name lines and ends
// the second with an ellipsis, within the column.
TEST(ComparisonSheet, ALongCompanyNameEndsItsSecondLineWithAnEllipsis)
{
    QVector<ZRDCompanyPtr> list = companies(2);
    list[0]->strName = longCompanyName();
    for (int width : {1024, 1920}) {
        Drawn d(list, width);
        EXPECT_EQ(overlappingTexts(d.surface->items()), QStringList()) << width;
        const QVector<DrawItem> names = d.inColumn(DrawItem::Kind::Text, 0);
        bool ended = false;
        for (const DrawItem &t : names)
            ended = ended || t.text.trimmed().endsWith(QChar(0x2026));
        EXPECT_TRUE(ended) << width;
    }
}
