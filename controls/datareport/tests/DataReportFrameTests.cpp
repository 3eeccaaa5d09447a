// The report's frame: font sizes from the control's width, the five bands
// one under the other with the heights their layouts give, enabled and
// disabled bands, GotoSection, and the layout on screens and paper.

#include "DataReportTestSupport.h"
#include "LayoutChecks.h"
#include "QtPrinters.h"
#include "VB.h"

#include <gtest/gtest.h>

namespace {

// The top of an item's click area.
double areaTop(DataReportModel &m, int id)
{
    // Needs a finished screen pass, since the areas are saved while drawing. A missing area fails
    // the expectation and gives 0 instead of reading through null.
    const auto area = m.drawState().GetDataObject(id);
    EXPECT_TRUE(area) << id;
    return area ? area->objUpperLeft()->Y : 0;
}

double heightOfA(TwipsSurface &s, const FontSpec &font)
{
    // The font stays set on the surface afterwards, so measure once the report has been drawn, not
    // in the middle of a pass.
    s.setFont(font);
    return s.TextHeight(QStringLiteral("A"));
}

// Texts of a recording drawn within a band's top and bottom (twips).
QVector<DrawItem> textsWithin(const RecordingSurface &s, double top, double bottom)
{
    // A text belongs to the band in which its top lies. The bottom is excluded because a band ends
    // where the next begins; a text on that line counts for the lower band alone.
    QVector<DrawItem> found;
    for (const DrawItem &item : s.itemsOf(DrawItem::Kind::Text))
        if (!item.text.trimmed().isEmpty() && item.user1.y() >= top && item.user1.y() < bottom)
            found << item;
    return found;
}

} // namespace

TEST(DataReportFrame, BaseFontSizeFollowsTheControlAndScreenWidths)
{
    struct Case
    {
        double control;
        double screen;
        double expected;
    };
    // The base is a thousandth of the control's width, times a factor for some screen widths: 9 *
    // 1.15 = 10.35 at 12000 and 9 * 0.7 = 6.3 at 24000. The width of 3000 would give 3 and is
    // raised to the minimum of 4.
    const Case cases[] = {
        {9000, 15360, 9}, {9000, 9600, 9}, {9000, 12000, 10.35}, {9000, 24000, 6.3}, {3000, 15360, 4},
        {28800, 28800, 28.8},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(DataReportModel::BaseFontSize(c.control, c.screen), c.expected, 1e-9) << c.control;
    guiTestApp();
    DataReportModel m;
    m.InitProperties();
    RecordingSurface s(QSizeF(600, 800), 96);
    // The control is 600 pixels of 15 twips, so the base size is 9, from which the pass sets the
    // three fonts to 6, 8 and 10. It replaces the fonts the model had before.
    m.SetupScreenPass(s, 9000, 15360);
    EXPECT_DOUBLE_EQ(m.SmallFont().size, 6);
    EXPECT_DOUBLE_EQ(m.LargeFont().size, 8);
    EXPECT_DOUBLE_EQ(m.TitleFont().size, 10);
}

TEST(DataReportFrame, BandsFollowEachOtherWithTheirOwnHeights)
{
    auto company = filledCompany();
    LaidOutReport r(company.get());
    DataReportModel &m = r.model;
    const double hT = heightOfA(r.surface, m.TitleFont());
    const double th = heightOfA(r.surface, m.LargeFont());
    // A row of the tables is 1.1 times the height of the large font; the heights expected below
    // are counted in such rows or in that font height.
    const double rh = 1.1 * th;

    EXPECT_NEAR(m.band(1).Y1, 0.2 * r.rowHeight, 0.01);
    EXPECT_NEAR(m.band(1).Y2 - m.band(1).Y1, 5.25 * hT, 0.5);
    for (int n = 2; n <= 5; ++n)
        EXPECT_FLOAT_EQ(m.band(n).Y1, m.band(n - 1).Y2) << n;
    // Profile: twelve rows in edition 0.
    EXPECT_NEAR(m.band(2).Y2 - areaTop(m, cloPart1a), 13.6 * th, 1);
    // Yearly and quarterly tables: fixed heights below their rules.
    EXPECT_NEAR(m.band(3).Y2 - (areaTop(m, cloPart2a) - 0.5 * rh), 15.5 * rh, 1);
    EXPECT_NEAR(m.band(4).Y2 - (areaTop(m, cloPart3a) - 0.5 * rh), 14.5 * rh, 1);
    // A table column's area covers its whole grid column.
    const auto column = m.drawState().GetDataObject(cloPart2g);
    ASSERT_TRUE(column);
    EXPECT_NEAR(column->sngInnerHeight(), 13 * rh, 1);
    // A point five rows down is well inside the 13 rows of the column, so a click on a figure
    // there must find the column's item and not just one on its heading.
    EXPECT_EQ(m.drawState().GetCurrentDataObject(column->objUpperLeft()->X + 10, column->objUpperLeft()->Y + 5 * rh)
                  ->enumObject(),
              cloPart2g);
    EXPECT_EQ(r.bottom, m.band(5).Y2);

    // Other editions leave out the money rows: ten rows.
    DataReportModel other;
    other.InitProperties();
    other.setProgramPlatform(1);
    other.setShowHeader(true);
    other.setObjCompany(company.get());
    RecordingSurface s2(QSizeF(1200, 4000), 96);
    other.SetupScreenPass(s2, 1200 * 15.0, 1920 * 15.0);
    other.DrawScreenBands(s2);
    EXPECT_NEAR(other.band(2).Y2 - areaTop(other, cloPart1a), 11.4 * th, 1);
    // A row left out must leave no click area either, or a click could still reach an item that is
    // not on the report.
    EXPECT_EQ(other.drawState().GetDataObject(cloPart1l), nullptr);
    EXPECT_NE(other.drawState().GetDataObject(cloPart1z), nullptr);
}

TEST(DataReportFrame, HiddenHeaderStartsWithTheProfileAndLeavesNoAreas)
{
    auto company = filledCompany();
    LaidOutReport r(company.get());
    ASSERT_NE(r.model.drawState().GetDataObject(cloPart0a), nullptr);
    // The switch changes nothing already drawn; the bands and areas move with the next pass. The
    // first pass left header areas at the top, where the profile band now starts.
    r.model.setShowHeader(false);
    r.draw(1200);
    EXPECT_FLOAT_EQ(r.model.band(2).Y1, 0);
    // No area of the header is left over the profile band.
    for (int id : {1, 2, 3})
        EXPECT_EQ(r.model.drawState().GetDataObject(id), nullptr) << id;
    const float y = r.model.band(2).Y1 + 10;
    // The pointer is 10 twips inside the profile. A header band still holding its old place would
    // claim this point.
    r.model.PointerMove(10, y);
    EXPECT_EQ(r.model.bandUnderPointer(), 2);
    EXPECT_EQ(r.surface.findText(QStringLiteral("Company:")), nullptr);
}

TEST(DataReportFrame, DisabledBandsAreGreyUntilGotoSectionReachesThem)
{
    auto company = filledCompany();
    guiTestApp();
    DataReportModel m;
    m.InitProperties();
    m.setShowHeader(true);
    // A grey that no enabled text uses, set before the pass, lets the recorded colours tell
    // disabled bands from enabled ones.
    m.setDisabledColor(0x808080);
    m.setMaxEnabledSection(3);
    m.setCurrentSection(3);
    m.setObjCompany(company.get());
    m.setReady();
    RecordingSurface s(QSizeF(1200, 4000), 96);
    m.SetupScreenPass(s, 1200 * 15.0, 1920 * 15.0);
    m.DrawScreenBands(s);
    // Collects by position from the whole recording, so it is valid for the first pass alone:
    // texts redrawn later lie in the same places and would mix with the old ones.
    auto coloursIn = [&](int band) {
        QSet<QRgb> found;
        for (const DrawItem &t : textsWithin(s, m.band(band).Y1, m.band(band).Y2))
            found.insert(t.color.rgb());
        return found;
    };
    EXPECT_FALSE(coloursIn(3).contains(vbColour(0x808080).rgb()));
    EXPECT_EQ(coloursIn(4), QSet<QRgb>({vbColour(0x808080).rgb()}));
    EXPECT_EQ(coloursIn(5), QSet<QRgb>({vbColour(0x808080).rgb()}));

    // The recording keeps the grey texts of the first pass. Counting the items here lets the check
    // below look at just those that GotoSection adds.
    const int drawn = int(s.items().size());
    m.GotoSection(5, &s);
    EXPECT_EQ(m.MaxEnabledSection(), 5);
    EXPECT_EQ(m.CurrentSection(), 5);
    EXPECT_TRUE(m.band(4).Enabled);
    QSet<QRgb> redrawn;
    for (const DrawItem &t : s.items().mid(drawn))
        if (t.kind == DrawItem::Kind::Text && !t.text.trimmed().isEmpty())
            redrawn.insert(t.color.rgb());
    EXPECT_TRUE(redrawn.contains(vbColour(0xFF0000).rgb()));
    EXPECT_FALSE(redrawn.contains(vbColour(0x808080).rgb()));

    // Below the bands already enabled nothing is redrawn; the band stays
    // grey until the next Draw.
    m.setMaxEnabledSection(1);
    m.setCurrentSection(4);
    // Cleared by hand, so that the check can tell the two states apart: going back to band 2
    // raises the highest enabled number from 1 to 2 but leaves the band's own flag as it was.
    m.band(2).Enabled = false;
    const int before = int(s.items().size());
    m.GotoSection(2, &s);
    EXPECT_EQ(m.MaxEnabledSection(), 2);
    EXPECT_FALSE(m.band(2).Enabled);
    EXPECT_EQ(s.items().size(), before);
}

TEST(DataReportFrame, GotoSectionTargetsAndOutline)
{
    auto company = filledCompany();
    LaidOutReport r(company.get());
    DataReportModel &m = r.model;
    m.setShowSectionOutline(true);
    // The result is a scroll position in tenths of the surface's twips: a band whose top is at
    // 4000 gives 400.
    EXPECT_NEAR(m.GotoSection(3, &r.surface), m.band(3).Y1 * 0.1, 1e-6);
    EXPECT_TRUE(m.drawState().shpMark.visible);
    EXPECT_NEAR(m.drawState().shpMark.rect.left(), m.band(3).X1 + 30, 1e-3);
    // Zero and negative numbers are taken as band 1, both for the position and for the stored
    // section. Numbers that are too high, below, are stored as given.
    for (qint32 low : {0, -1}) {
        EXPECT_NEAR(m.GotoSection(low, &r.surface), m.band(1).Y1 * 0.1, 1e-6) << low;
        EXPECT_EQ(m.CurrentSection(), 1);
    }
    // A number above 5 names no band: the top, and no outline moves.
    const QRectF mark = m.drawState().shpMark.rect;
    EXPECT_EQ(m.GotoSection(7, &r.surface), 0);
    EXPECT_EQ(m.CurrentSection(), 7);
    EXPECT_EQ(m.MaxEnabledSection(), 7);
    EXPECT_EQ(m.drawState().shpMark.rect, mark);
}

TEST(DataReportFrame, ScreenLayoutFitsAtEveryWidth)
{
    auto company = filledCompany();
    // A long name, a long address and a nine-digit figure put pressure on the fields, which have
    // to shrink or cut their text to stay clear of their neighbours.
    company->strName = QStringLiteral("International Consolidated Machine Tool Holdings Incorporated");
    company->strURLAddress = QStringLiteral("https://www.international-consolidated-machine-tools.example/investors");
    company->sngTotalCap = 123456789.0f;
    for (int width : {1024, 1366, 1920, 2560}) {
        LaidOutReport r(company.get(), width - 20);
        const QVector<DrawItem> items = r.surface.items();
        EXPECT_EQ(overlappingTexts(items), QStringList()) << width;
        // The page is given a height that no report reaches, because the surface scrolls; what is
        // tested is that no text leaves it at the sides or the top.
        EXPECT_EQ(textsOffPage(items, QRectF(0, 0, width - 20, 1e6)), QStringList()) << width;
    }
}

TEST(DataReportFrame, PrintedReportFitsLetterAndA4AndKeepsTheScreenAreas)
{
    auto company = filledCompany();
    QStringList longNotes;
    for (int i = 0; i < 60; ++i)
        longNotes << QStringLiteral("Paragraph %1 of the notes, long enough to wrap once or twice across the "
                                    "printed page so that the notes run on to further pages.")
                         .arg(i + 1);
    company->strNotes = longNotes.join(QStringLiteral("\r\n"));
    // Letter and A4 printable areas at 600 dots per inch.
    const QSizeF papers[] = {QSizeF(4900, 6400), QSizeF(4760, 6820)};
    for (const QSizeF &paper : papers) {
        LaidOutReport r(company.get());
        // Taken before printing and compared afterwards as the same object: printing draws the
        // same items at paper positions, and those must not replace the areas that clicks on the
        // screen rely on.
        const auto screenArea = r.model.drawState().GetDataObject(cloPart1a);
        RecordingSurface page(paper, 600, true);
        const int pages = r.model.PrintReport(page);
        EXPECT_GE(pages, 2) << paper.width();
        EXPECT_EQ(page.pageCount(), pages);
        int footers = 0;
        // The footer's texts stand 288 twips in from either edge, on one line.
        const double margin = 288.0 * 600 / 1440;
        // Positions start again on each page, so the pages are checked one by one; taken together,
        // texts of different pages would seem to overlap.
        for (const QVector<DrawItem> &onePage : splitPages(page)) {
            EXPECT_EQ(overlappingTexts(onePage), QStringList()) << paper.width();
            EXPECT_EQ(textsOffPage(onePage, QRectF(QPointF(0, 0), paper)), QStringList()) << paper.width();
            const DrawItem *title = nullptr, *note = nullptr;
            for (const DrawItem &t : onePage) {
                // The size is part of the test because the same words may stand elsewhere on the
                // page in another font; the footer's are set in 8 and 6 points.
                if (t.text == QStringLiteral("Company Data Report") && t.font.size == 8)
                    title = &t;
                if (t.text == QStringLiteral("Printed with Tessel") && t.font.size == 6)
                    note = &t;
            }
            ASSERT_TRUE(title && note) << paper.width();
            ++footers;
            EXPECT_NEAR(title->p1.x(), margin, 0.5) << paper.width();
            EXPECT_NEAR(note->rect.right(), paper.width() - margin, 0.5) << paper.width();
            EXPECT_NEAR(note->p1.y(), title->p1.y(), 0.5) << paper.width();
        }
        EXPECT_EQ(footers, pages);
        // The last paragraph reached paper; the screen's areas are back.
        EXPECT_NE(page.findText(QStringLiteral("further")), nullptr);
        EXPECT_EQ(r.model.drawState().GetDataObject(cloPart1a), screenArea);
    }
}
