// The report drawing state: colours, circle flags and boxes, click areas,
// the highlight mark, labelled values and the template renderer, checked on
// a recording surface.

#include "GuiTestApp.h"
#include "LayoutChecks.h"
#include "QtPrinters.h"
#include "RecordingSurface.h"
#include "ReportDrawState.h"
#include "ReportHeaderBand.h"
#include "VB.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// Settings with id limits and circle proportions of their own. Two tests below give the same calls
// to a state with these and to a default one, and expect different answers, so a limit or factor
// fixed inside the state would show up.
ReportDrawSettings worksheetB()
{
    ReportDrawSettings s;
    s.lastItemId = 355;
    s.generalId = 999;
    s.gridLast = 355;
    // Each factor multiplies a size of the click area or of its circle. For an area 1000 wide and
    // 200 high at (5000, 3000), the circle is 1.05 * 200 = 210 high and 1.02 * 1000 = 1020 wide,
    // and starts 0.02 * 1000 = 20 further left.
    s.circleHeightFactor = 1.05;
    s.circleLeftFactor = 0.02;
    s.circleTopFactor = 0.02;
    s.circleWidthFactor = 1.02;
    s.rendererSpacedItem = 355;
    return s;
}

// A draw state wired to a surface that records what is drawn. The state keeps plain pointers to
// its two neighbours here, so they must live as long as it does, and a copy of the struct would
// still draw on the first one's surface.
struct StateOnRecording
{
    RecordingSurface surface{QSizeF(1920, 1080), 96};
    ReportDrawState state;
    // The fixed seed gives the same sequence of numbers on each run.
    QRandomGenerator random{7};
    StateOnRecording()
    {
        guiTestApp();
        state.surface = &surface;
        state.random = &random;
        state.TabWidth = 300;
        // Indices 0 to 998 all hold the number 0, so a test sets just the items it prints. An id
        // of 999 would lie past the end.
        state.vntData = QVector<ReportValue>(999, ReportValue::fromNumber(0));
        FontSpec f;
        f.name = QStringLiteral("Arial");
        f.size = 10;
        surface.setFont(f);
    }
};

} // namespace

// The colour fields hold small, distinct numbers instead of real colours, so that the number
// returned tells which field GetColor took it from.
TEST(ReportDrawState, ColourRule)
{
    ReportDrawState s;
    RecordingSurface surface;
    // Unlike any of the colour fields, so that an answer taken from the surface's background can
    // be recognised.
    surface.setBackColor(0x123456);
    s.surface = &surface;
    s.ForeColor = 1;
    s.TitleColor = 2;
    s.DataColor = 3;
    s.DisabledColor = 4;
    s.EditBoxColor = 5;
    s.CircleColor = 6;
    s.GridShadeColor = 8;
    struct Case
    {
        // A row reads id, enabled, printer, highlight, colour. {5, true, false, true, 5} gives the
        // edit box colour. Switch off the highlight or disable the item and the surface's
        // background 0x123456 comes back, while on the printer the enabled item is white.
        int id;
        bool enabled, printer, highlight;
        qint32 expected;
    } cases[] = {
        {1, true, false, true, 1},   {1, false, false, true, 4},    {1, false, true, true, 1},
        {2, false, false, true, 4},  {3, true, false, true, 3},     {4, true, true, true, 4},
        {5, true, true, true, 0xFFFFFF}, {5, true, false, true, 5}, {5, true, false, false, 0x123456},
        {5, false, false, true, 0x123456}, {6, false, true, true, 6}, {7, true, false, false, 255},
        {7, false, false, true, 4},   {8, false, false, true, 0xFFFFFF}, {8, false, true, true, 8},
        {0, true, false, true, 0},   {9, true, false, true, 0},   {2, true, false, true, 2},
        {2, false, true, true, 2},
    };
    for (const Case &c : cases) {
        // Printer and highlight are fields of the state, not arguments, so they must be set before
        // the call. Items 1, 2 and 7 turn to the disabled colour 4 on screen, while on paper a
        // disabled 1 or 2 keeps its own colour.
        s.blnPrinter = c.printer;
        s.blnShowHighlight = c.highlight;
        EXPECT_EQ(s.GetColor(c.id, c.enabled), c.expected) << "id " << c.id << " enabled " << c.enabled
                                                           << " printer " << c.printer;
    }

    // A report whose titles take the data colour.
    ReportDrawSettings settings;
    settings.titleColorIsData = true;
    ReportDrawState data(settings);
    data.TitleColor = 2;
    data.DataColor = 3;
    data.DisabledColor = 4;
    EXPECT_EQ(data.GetColor(2, true), 3);
    // Being disabled comes before the title rule: the answer is 4, not the data colour 3.
    EXPECT_EQ(data.GetColor(2, false), 4);
}

// Circle flags and click areas are both kept by item id, and the settings decide which ids count.
// The same checks run first on the default table and then on a smaller one.
TEST(ReportDrawState, CircleFlagsAndClickAreas)
{
    ReportDrawState s;
    // 998 is the general id of the default settings: one call sets the flags of the whole table,
    // checked here at its two ends, 1 and 985. Neither 0 nor 998 itself gets a flag.
    s.CircleData(998, true);
    EXPECT_TRUE(s.IsDataCircled(1));
    EXPECT_TRUE(s.IsDataCircled(985));
    EXPECT_FALSE(s.IsDataCircled(0));
    EXPECT_FALSE(s.IsDataCircled(998));
    // Clears the whole table again, so that the flag found on 200 is its own and 201 shows none.
    s.CircleData(998, false);
    s.CircleData(200, true);
    EXPECT_TRUE(s.IsDataCircled(200));
    EXPECT_FALSE(s.IsDataCircled(201));

    // Ids outside the table store nothing; overlapping areas give the lower
    // id; edges count.
    s.SaveClickObject(0, 0, 100, 100, ReportValue::fromNumber(1), 0, false);
    s.SaveClickObject(0, 0, 100, 100, ReportValue::fromNumber(1), 998, false);
    // The point lies inside both rectangles just passed, so a null answer shows that neither was
    // stored.
    EXPECT_EQ(s.GetCurrentDataObject(50, 50), nullptr);
    s.SaveClickObject(0, 0, 100, 100, ReportValue::fromNumber(2), 300, true);
    // Overlaps item 300 between 50 and 100 and is saved later, yet the point (60, 60) yields 150:
    // the id decides, not the order of saving.
    s.SaveClickObject(50, 50, 100, 100, ReportValue::fromNumber(3), 150, false);
    ASSERT_NE(s.GetCurrentDataObject(60, 60), nullptr);
    EXPECT_EQ(s.GetCurrentDataObject(60, 60)->enumObject(), 150);
    // On the right edge of item 300 and above item 150, which starts at y = 50.
    EXPECT_EQ(s.GetCurrentDataObject(100, 10)->enumObject(), 300);
    EXPECT_EQ(s.GetCurrentDataObject(150, 150)->enumObject(), 150);
    EXPECT_EQ(s.GetCurrentDataObject(151, 151), nullptr);
    EXPECT_TRUE(s.GetDataObject(300)->ReadOnly());

    // Pairs of id and expected section, taken on both sides of each limit: 100 to 985 is section
    // 2, and -1 stands for an id in no section.
    const int sections[][2] = {{1, 1}, {2, 1}, {3, -1}, {99, -1}, {100, 2}, {985, 2}, {986, -1}};
    for (const auto &c : sections)
        EXPECT_EQ(s.GetSectionByDataItemID(c[0]), c[1]) << c[0];

    // Worksheet B's table ends at 355; its general id is 999.
    ReportDrawState b(worksheetB());
    // With these settings 998 is no general id, so the call leaves item 100 without a circle.
    b.CircleData(998, true);
    EXPECT_FALSE(b.IsDataCircled(100));
    b.CircleData(999, true);
    EXPECT_TRUE(b.IsDataCircled(355));
    EXPECT_FALSE(b.IsDataCircled(400));
    b.SaveClickObject(0, 0, 10, 10, ReportValue::fromNumber(1), 401, false);
    EXPECT_EQ(b.GetDataObject(401), nullptr);
    EXPECT_EQ(b.GetSectionByDataItemID(356), -1);
}

// The first half checks the geometry alone, with no surface. The second checks the conditions for
// drawing, one missing at a time.
TEST(ReportDrawState, CircleBoxesFollowTheReport)
{
    ClickArea area;
    area.Save(5000, 3000, 1000, 200, QVariant(), false, 150, 0, 0);
    const QRectF a = ReportDrawState().circleBox(area);
    EXPECT_NEAR(a.left(), 4990, 1e-3);
    // The upward shift is a share of the circle's height, not of the area's: 0.05 * 220 = 11, so
    // the top is 2989.
    EXPECT_NEAR(a.top(), 3000 - 0.05 * 220, 1e-3);
    EXPECT_NEAR(a.width(), 990, 1e-3);
    EXPECT_NEAR(a.height(), 220, 1e-3);
    const QRectF b = ReportDrawState(worksheetB()).circleBox(area);
    EXPECT_NEAR(b.left(), 4980, 1e-3);
    // 3000 - 0.02 * 210 = 2995.8. A share of the area's own height of 200 would give 2996, which
    // the tolerance tells apart.
    EXPECT_NEAR(b.top(), 2995.8, 1e-3);
    EXPECT_NEAR(b.width(), 1020, 1e-3);
    EXPECT_NEAR(b.height(), 210, 1e-3);

    // Drawn only for a circled item with an area while circles are shown.
    StateOnRecording f;
    f.state.SaveClickObject(5000, 3000, 1000, 200, ReportValue::fromNumber(1), 150, false);
    // Item 150 has an area but no flag yet. Further down, 151 has a flag but no area, and then 150
    // has both while circles are switched off.
    f.state.DrawCircle(150, true);
    EXPECT_TRUE(f.surface.itemsOf(DrawItem::Kind::Ellipse).isEmpty());
    f.state.CircleData(150, true);
    f.state.CircleData(151, true);
    f.state.DrawCircle(151, true);
    f.state.blnShowCircles = false;
    f.state.DrawCircle(150, true);
    EXPECT_TRUE(f.surface.itemsOf(DrawItem::Kind::Ellipse).isEmpty());
    f.state.blnShowCircles = true;
    f.state.DrawCircle(150, false);
    const auto ellipses = f.surface.itemsOf(DrawItem::Kind::Ellipse);
    ASSERT_EQ(ellipses.size(), 1);
    EXPECT_EQ(ellipses[0].color, vb::colorFromLong(qint32(0x80000011)));
}

// The arguments run left, right, top, bottom. The mark starts 30 right of the given left edge and
// ends at the given right edge: 1000 + 30 = 1030, and 3000 - 1030 = 1970 wide.
TEST(ReportDrawState, HighlightMarkMovesOnlyBeyondItsTolerance)
{
    ReportDrawState s;
    s.DrawHighlight(true, 1000, 3000, 500, 900);
    EXPECT_TRUE(s.mark().visible);
    EXPECT_EQ(s.mark().rect, QRectF(1030, 500, 1970, 400));
    // Edges that differ by 10 to 30 leave the mark where it was; the next call shifts the left
    // edge by 100 and moves it.
    s.DrawHighlight(true, 1020, 3010, 520, 930);
    EXPECT_EQ(s.mark().rect, QRectF(1030, 500, 1970, 400));
    s.DrawHighlight(true, 1100, 3000, 500, 900);
    EXPECT_EQ(s.mark().rect.left(), 1130);
    s.blnPrinter = true;
    // While printing, even a call to hide the mark changes nothing.
    s.DrawHighlight(false, 0, 10, 0, 10);
    EXPECT_TRUE(s.mark().visible);
}

// Prints a value with its label, unit and default, then looks at the texts, boxes, lines and
// colours recorded and at the click area stored.
TEST(ReportDrawState, LabelledValue)
{
    StateOnRecording f;
    // A blank value shows its default, and the area keeps the blank.
    f.state.PrintSection(450, QStringLiteral("Price"), QStringLiteral("%"), QStringLiteral("n/a"),
                         QStringLiteral("   "), 1000, 1000, 800, 240, 1, false, true, false);
    const QStringList texts = f.surface.texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("n/a")));
    EXPECT_EQ(f.state.GetDataObject(450)->vntValue().toString(), QStringLiteral("   "));
    const auto boxes = f.surface.itemsOf(DrawItem::Kind::Box);
    ASSERT_EQ(boxes.size(), 1); // the edit box
    EXPECT_EQ(f.surface.itemsOf(DrawItem::Kind::Line).size(), 1); // the underline
    EXPECT_EQ(f.surface.ForeColor(), 0); // as it was on entry

    // Item 100 has no underline; read-only and paper have no box.
    f.surface.clear();
    f.state.PrintSection(100, QString(), QString(), QString(), QStringLiteral("12"), 0, 0, 500, 240, 0, true, true,
                         false);
    f.state.blnPrinter = true;
    f.state.PrintSection(101, QString(), QString(), QString(), QStringLiteral("12"), 0, 0, 500, 240, 0, false,
                         true, true);
    EXPECT_TRUE(f.surface.itemsOf(DrawItem::Kind::Box).isEmpty());
    // The one line left belongs to item 101, so the underline is drawn on paper too.
    EXPECT_EQ(f.surface.itemsOf(DrawItem::Kind::Line).size(), 1);
    // A struck value in the strike-out colour, the other in the data colour.
    QVector<QColor> colours;
    for (const DrawItem &t : f.surface.itemsOf(DrawItem::Kind::Text))
        if (t.text == QLatin1String("12"))
            colours << t.color;
    // In printing order: item 100 in blue, then item 101, whose last argument is true, in red.
    EXPECT_EQ(colours, (QVector<QColor>{QColor(0, 0, 255), QColor(255, 0, 0)}));
}

// Templates mix words with tags between tildes. A tag can change the font, print an item's value
// or draw a check box, and its own letters must not appear among the printed texts.
TEST(ReportDrawState, TemplateRenderer)
{
    StateOnRecording f;
    f.state.vntData[450] = ReportValue::fromNumber(12.5);
    f.state.vntData[335] = ReportValue::fromText(QStringLiteral("x"));
    f.state.vntData[20] = ReportValue::fromNumber(-1);
    const FontSpec entry = f.surface.font();

    struct Case
    {
        const char *templ;
        QStringList texts; // the texts printed, in order (blank texts left out)
    } cases[] = {
        {"Plain words fit.", {"Plain words fit."}},
        {"~B~Total sales", {"Total", "sales"}},
        {"Value ~450~ now", {"Value", "12.5", "now"}},
        {"~F1.5~ Bigger", {"Bigger"}},
        {"~CHx20~ ticked", {"ticked"}},
        {"~Q~ nothing", {"nothing"}},
    };
    for (const Case &c : cases) {
        f.surface.clear();
        // Each case starts from the same font, even when the one before failed to bring it back.
        f.surface.setFont(entry);
        f.state.PrintResourceSection(QString::fromLatin1(c.templ), 500, 500, true);
        QStringList printed;
        for (const QString &t : f.surface.texts())
            if (!t.trimmed().isEmpty())
                printed << t;
        EXPECT_EQ(printed, c.texts) << c.templ;
        // The caller's font comes back on every path.
        EXPECT_EQ(f.surface.font(), entry) << c.templ;
    }

    // Bold at 0.975 of the base size; a scale far beyond reason is held at 4.
    f.surface.clear();
    f.state.PrintResourceSection(QStringLiteral("~B~Total ~/B~ ~F1000~ huge"), 500, 500, true);
    EXPECT_TRUE(f.surface.findText(QStringLiteral("Total"))->font.bold);
    // The base size is 10, so bold text is 9.75 and the text after ~F1000~ is 40 instead of
    // 10,000.
    EXPECT_DOUBLE_EQ(f.surface.findText(QStringLiteral("Total"))->font.size, 0.975 * entry.size);
    EXPECT_DOUBLE_EQ(f.surface.findText(QStringLiteral("huge"))->font.size, 4 * entry.size);

    // An embedded value is a click area; the check box has its tick.
    EXPECT_NE(f.state.GetDataObject(20), nullptr);
    f.surface.clear();
    f.state.PrintResourceSection(QStringLiteral("a ~450~"), 500, 500, true);
    EXPECT_EQ(f.state.GetDataObject(450)->vntValue().toString(), QStringLiteral("12.5"));

    // A long text wraps at the right margin.
    f.surface.clear();
    QString longText;
    for (int i = 0; i < 80; ++i)
        longText += QStringLiteral("word ");
    f.state.PrintResourceSection(longText.trimmed(), 500, 500, true);
    // No text stands at a negative height, so the first one always counts as a new line.
    double lastY = -1;
    int lines = 0;
    for (const DrawItem &t : f.surface.itemsOf(DrawItem::Kind::Text)) {
        if (t.text.trimmed().isEmpty())
            continue;
        // With a TabWidth of 300 the limit is the surface's width less 450, plus 200 of leeway. It
        // is the start of each text that is compared, not its end.
        EXPECT_LE(t.user1.x() + 1, f.surface.ScaleWidth() - 1.5 * f.state.TabWidth + 200);
        if (t.user1.y() != lastY) {
            ++lines;
            lastY = t.user1.y();
        }
    }
    EXPECT_GT(lines, 1);
}

// The sections of a pattern serve, in order, positive, negative, zero and empty values. With two
// sections, zero takes the first. Text passes through unchanged.
TEST(ReportValue, FourSectionFormats)
{
    struct Case
    {
        ReportValue value;
        const char *pattern;
        // Spaces count: the negative section ends in one, zero gives three and an empty value two.
        // For -0.0004 as a percentage, -0.04 rounds to 0.0 and takes the first section, not the
        // blank zero section, whereas -0.0006 rounds to -0.1% and keeps its sign.
        const char *expected;
    } cases[] = {
        {ReportValue::fromNumber(1234.5), "#,##0.00;-#,##0.00 ;   ;  ", "1,234.50"},
        {ReportValue::fromNumber(-0.4), "#,##0.00;-#,##0.00 ;   ;  ", "-0.40 "},
        {ReportValue::fromNumber(0), "#,##0.00;-#,##0.00 ;   ;  ", "   "},
        {ReportValue::empty(), "#,##0.00;-#,##0.00 ;   ;  ", "  "},
        {ReportValue::fromNumber(1234.56), "#,##0.0;-#,##0.0 ;   ;  ", "1,234.6"},
        {ReportValue::fromNumber(0.125), "0.0%;-0.0% ;   ;  ", "12.5%"},
        {ReportValue::fromNumber(-0.125), "0.0%;-0.0% ;   ;  ", "-12.5% "},
        {ReportValue::fromNumber(0), "0.0%;-0.0%", "0.0%"},
        // A figure that rounds to zero shows no sign, whatever its sign.
        {ReportValue::fromNumber(-0.0004), "0.0%;-0.0% ;   ;  ", "0.0%"},
        {ReportValue::fromNumber(-0.0004), "0.0%;-0.0%", "0.0%"},
        {ReportValue::fromNumber(-0.4), "0;-0; ; ", "0"},
        {ReportValue::fromNumber(-0.6), "0;-0; ; ", "-1"},
        {ReportValue::fromNumber(-0.0006), "0.0%;-0.0%", "-0.1%"},
        {ReportValue::fromText(QStringLiteral("NMF")), "0.0%;-0.0% ;   ;  ", "NMF"},
        {ReportValue::fromDate(QDate(2004, 3, 31)), "MM/YY", "03/04"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatReportValue(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.expected))
            << c.pattern;
}

// The review worksheets' header band: a company value of 300 letters is set
// smaller and then cut with an ellipsis (its ticker symbol kept) on its
// line, short of the preparer's label.
TEST(ReportHeaderBand, ALongCompanyIsCutShortOfThePreparer)
{
    StateOnRecording f;
    // All three fonts must be set before Draw; here they share the surface's font.
    f.state.LargeFont = f.state.SmallFont = f.state.TitleFont = f.surface.font();
    f.state.vntData[1] = ReportValue::fromText(longCompanyName() + QStringLiteral(" (LONG)"));
    f.state.vntData[2] = ReportValue::fromText(QStringLiteral("Study group    Mar 5, 2024"));
    ReportHeaderBand band(ReportHeaderLook{QStringLiteral("Worksheet"), 0.1, 0.75, 0.7, true, false});
    band.draw = &f.state;
    // A band narrower than the surface: even at half its size the name
    // does not fit.
    band.X1 = 0;
    // Half the surface's width, which leaves the long name too little room.
    band.X2 = float(f.surface.ScaleWidth() / 2);
    band.Y1 = 0;
    band.Draw();
    const QVector<DrawItem> &items = f.surface.items();
    EXPECT_EQ(overlappingTexts(items), QStringList());
    EXPECT_EQ(textsOffPage(items, QRectF(QPointF(0, 0), f.surface.deviceSize())), QStringList());
    const DrawItem *name = longNameText(items);
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->text.endsWith(QString(QChar(0x2026)) + QStringLiteral(" (LONG)"))) << name->text.toStdString();
    // The two spaces at the end are part of the label as printed, and the search text carries them
    // too.
    const DrawItem *preparer = f.surface.findText(QStringLiteral("Prepared by  "));
    ASSERT_TRUE(preparer);
    EXPECT_LT(name->rect.right(), preparer->rect.left());
}
