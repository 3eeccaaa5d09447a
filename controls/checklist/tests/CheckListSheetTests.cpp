#include "CheckListFixture.h"

#include "LayoutChecks.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(CheckListSheet, PartsOneAndTwoFiguresReadBackFromTheirAreas)
{
    DrawnSheet s;
    s.draw();
    const struct
    {
        int item;
        const char *value;
    } cases[] = {
        {cloPart1a, "120.00 M"}, {cloPart1b, "110.00 M"}, {cloPart1c, "230.00 M"}, {cloPart1d, "115.00 M"},
        {cloPart1e, "60.00 M"},  {cloPart1f, "55.00 M"},  {cloPart1g, "115.00 M"}, {cloPart1h, "57.50 M"},
        {cloPart1i, "57.50 M"},  {cloPart1j, "100.00"},   {cloPart1k, "14.87"},
        {cloPart2a, "2.00"},     {clopart2b, "1.80"},     {cloPart2c, "3.80"},     {cloPart2d, "1.90"},
        {cloPart2e, "1.10"},     {cloPart2f, "1.00"},     {cloPart2g, "2.10"},     {cloPart2h, "1.05"},
        {cloPart2i, "0.85"},     {cloPart2j, "80.95"},    {cloPart2k, "12.59"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(s.value(c.item), QString::fromLatin1(c.value)) << c.item;
    // EPS grew slower than sales.
    EXPECT_EQ(s.value(cloPart2l), checkListText(267));
    EXPECT_NEAR(s.data.sngSalesGrowth, 14.87, 0.005);
    EXPECT_NEAR(s.data.sngEPSGrowth, 12.59, 0.005);
}

TEST(CheckListSheet, UnitLetterAndEmptyCellsOfPartOne)
{
    const struct
    {
        int unit;
        const char *first;
    } cases[] = {{3, "120,000.00 T"}, {6, "120.00 M"}, {9, "0.12 B"}};
    for (const auto &c : cases) {
        auto company = checkListCompany();
        company->vntOption->intUnit = c.unit;
        company->vntYSales[5] = 0; // an empty year: blank cell, still counted
        DrawnSheet s(company);
        s.draw();
        EXPECT_EQ(s.value(cloPart1a), QString::fromLatin1(c.first)) << c.unit;
        EXPECT_EQ(s.value(cloPart1e), QString()) << c.unit;
    }
}

TEST(CheckListSheet, GrowthAnswerFollowsTheRates)
{
    const struct
    {
        std::function<void(ZRDCompany &)> change;
        int text; // 0: empty
    } cases[] = {
        {[](ZRDCompany &) {}, 267},
        {[](ZRDCompany &c) { c.vntYEPS = {4, 4, 1, 1, 1, 1, 1, 1, 1, 1}; }, 266},
        {[](ZRDCompany &c) {
             c.vntYEPS = QVector<double>(10, 0.0);
             c.vntYSales = QVector<double>(10, 0.0);
         },
         0},
    };
    for (const auto &c : cases) {
        auto company = checkListCompany();
        c.change(*company);
        DrawnSheet s(company);
        s.draw();
        EXPECT_EQ(s.value(cloPart2l), c.text ? checkListText(c.text) : QString());
    }
}

TEST(CheckListSheet, PriceEarningsTableAveragesAndStrikes)
{
    // EPS 1 for every year makes the PEs the prices: highs 18, 16, 14, 12, 10.
    auto company = checkListCompany();
    company->vntYEPS = QVector<double>(10, 1.0);
    company->vntYHigh = {18, 16, 14, 12, 10, 0, 0, 0, 0, 0};
    const struct
    {
        int method;
        int struck;   // year index struck out of the high PEs, -1 none
        double negative; // EPS of year 1 (negative gives a negative PE)
        float total, average;
    } cases[] = {
        {avgSimple, -1, 1, 70, 14},
        {avgWeighted, -1, 1, 230, 230.0f / 15},
        {avgSimple, 4, 1, 60, 15},
        {avgWeighted, 4, 1, 220, 220.0f / 14},
        {avgWeighted, -1, -1, 18 * 4 + 14 * 3 + 12 * 2 + 10, (18 * 4 + 14 * 3 + 12 * 2 + 10) / 10.0f},
        {avgSimple, -1, 0, 54, 13.5f},
    };
    for (const auto &c : cases) {
        company->vntYEPS[1] = c.negative;
        DrawnSheet s(company);
        s.data.enumAverageMethod = c.method;
        if (c.struck >= 0)
            s.data.vntPEHighStrike[c.struck] = true;
        s.draw();
        EXPECT_FLOAT_EQ(s.data.sngYPEHighTot, c.total) << c.method << c.struck << c.negative;
        EXPECT_NEAR(s.data.sngYPEHighAvg, c.average, 1e-4) << c.method << c.struck << c.negative;
        EXPECT_EQ(s.data.sngYHighTot, c.method == avgSimple ? 70.0f : 230.0f);
    }
    // A negative PE shows the negative text and is left out.
    company->vntYEPS[1] = -1;
    DrawnSheet s(company);
    s.draw();
    EXPECT_TRUE(s.surface.texts().contains(checkListText(322)));
}

TEST(CheckListSheet, ClickingAPeCellStrikesAndRestoresTheYear)
{
    DrawnSheet s;
    s.draw();
    const float before = s.data.sngYPEHighAvg;
    // Row 0 of the table is the oldest year, index 4.
    ASSERT_TRUE(s.click(cloPart3ca));
    EXPECT_TRUE(s.data.vntPEHighStrike[4]);
    EXPECT_NE(s.data.sngYPEHighAvg, before);
    ASSERT_TRUE(s.click(cloPart3ca));
    EXPECT_FALSE(s.data.vntPEHighStrike[4]);
    EXPECT_FLOAT_EQ(s.data.sngYPEHighAvg, before);

    // A cell without a PE above 0 does nothing.
    auto company = checkListCompany();
    company->vntYEPS[0] = 0;
    DrawnSheet z(company);
    z.draw();
    EXPECT_FALSE(z.click(cloPart3ce));
    EXPECT_FALSE(z.data.vntPEHighStrike[0]);
}

TEST(CheckListSheet, AnswerCycling)
{
    DrawnSheet s;
    const QString a = QStringLiteral("YES"), b = QStringLiteral("NO");
    // From empty: first, second, empty again.
    EXPECT_EQ(s.sheet.CycleAnswer(a, b, QString(), 3), a);
    EXPECT_EQ(s.sheet.CycleAnswer(a, b, a, 3), b);
    EXPECT_EQ(s.sheet.CycleAnswer(a, b, b, 3), QString());
    // An own answer comes back after the two words; other case counts.
    EXPECT_EQ(s.sheet.CycleAnswer(a, b, QStringLiteral("MAYBE"), 4), a);
    EXPECT_EQ(s.sheet.CycleAnswer(a, b, QStringLiteral("yes"), 4), b);
    EXPECT_EQ(s.sheet.CycleAnswer(a, b, b, 4), QStringLiteral("MAYBE"));
    // A slot outside 0 to 6 leaves the answer.
    EXPECT_EQ(s.sheet.CycleAnswer(a, b, b, 7), b);
}

TEST(CheckListSheet, ClicksAnswerTheQuestions)
{
    DrawnSheet s;
    s.draw();
    // Stepping the price condition: first word, second, empty.
    EXPECT_TRUE(s.click(cloPart4d));
    EXPECT_EQ(s.data.strPriceCondition, checkListText(279));
    EXPECT_TRUE(s.click(cloPart4d));
    EXPECT_EQ(s.data.strPriceCondition, checkListText(278));
    s.click(cloPart4d);
    EXPECT_EQ(s.data.strPriceCondition, QString());
    // A choice word sets its answer; the chosen word again changes nothing.
    EXPECT_TRUE(s.click(cloPart4ab));
    EXPECT_EQ(s.data.strSalesObjMeet, checkListText(275));
    EXPECT_FALSE(s.click(cloPart4ab));
    // The unusual-PE words are stored in upper case.
    EXPECT_TRUE(s.click(cloPart3ia));
    EXPECT_EQ(s.data.strUnusualPE, checkListText(256).toUpper());
    // Past PE: one tick of three, a second click unticks.
    EXPECT_TRUE(s.click(cloPart3k));
    EXPECT_EQ(s.data.enumPastPECompare, pecHigher);
    EXPECT_TRUE(s.click(cloPart3l));
    EXPECT_EQ(s.data.enumPastPECompare, pecSame);
    EXPECT_TRUE(s.click(cloPart3l));
    EXPECT_EQ(s.data.enumPastPECompare, pecNone);
    // The growth discussion: 6 to 8 keep at most one tick.
    s.data.vntGrowthDiscuss[6] = s.data.vntGrowthDiscuss[8] = true;
    EXPECT_TRUE(s.click(cloPart2w));
    EXPECT_EQ(s.data.vntGrowthDiscuss.mid(6), (QVector<bool>{false, true, false}));
    EXPECT_TRUE(s.click(cloPart2w));
    EXPECT_EQ(s.data.vntGrowthDiscuss.mid(6), (QVector<bool>{false, false, false}));
    EXPECT_TRUE(s.click(cloPart2o));
    EXPECT_TRUE(s.data.vntGrowthDiscuss[0]);
}

TEST(CheckListSheet, InactiveItemsFollowTheGreySection)
{
    DrawnSheet s;
    const struct
    {
        int grey;
        int item;
        bool inactive;
    } cases[] = {
        {0, cloPart1a, true},   {4, cloPart2o, true},   {5, cloPart2m, false}, {5, cloPart2o, true},
        {6, cloPart2x, false},  {6, cloPart3, true},    {7, cloPart3cj, false}, {8, cloPart3ck, true},
        {9, cloPart3p, false},  {9, cloPart4a, true},   {10, cloPart4d, false}, {-1, cloPart4d, false},
    };
    for (const auto &c : cases) {
        s.data.enumGraySection = c.grey;
        EXPECT_EQ(s.sheet.IsItemInactive(c.item), c.inactive) << c.grey << " " << c.item;
    }
    // An inactive item does not react to a click.
    s.data.enumGraySection = -1;
    s.draw();
    s.data.enumGraySection = 5;
    EXPECT_FALSE(s.click(cloPart4d));
    EXPECT_EQ(s.data.strPriceCondition, QString());
}

TEST(CheckListSheet, GreySectionsDrawGreyOnScreenOnly)
{
    DrawnSheet s;
    s.data.enumGraySection = 1;
    s.draw();
    const auto colourOf = [&s](const QString &text) {
        const DrawItem *item = s.surface.findText(text);
        return item ? item->color : QColor();
    };
    EXPECT_EQ(colourOf(QStringLiteral("120.00 M")), QColor(0, 0, 255)); // section 1: data colour
    EXPECT_EQ(colourOf(QStringLiteral("100.00")), QColor(128, 128, 128)); // line 10, section 2: grey
}

TEST(CheckListSheet, WhatsThisIds)
{
    const struct
    {
        int item;
        int id;
    } cases[] = {
        {cloHeader, 101},    {cloPart1, 102},     {cloPart2u, 135},   {cloPart2w, 136},  {cloPart3b, 139},
        {cloPart3d, 140},    {cloPart3f, 142},    {cloPart3g, 143},   {cloPart3h, 144},  {cloPart3i, 144},
        {cloPart3ca, 148},   {cloPart3cj, 149},   {cloPart3ck, 156},  {cloPart3EPSc, 164}, {cloPart4, 150},
        {cloPart4d, 154},    {cloPart4db, 163},   {cloCheckList, 155}, {100, 155},        {cloPart3LoPEAvg, 174},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CheckListSheet::WhatsThisId(c.item), c.id) << c.item;
    // Without the text, the number itself.
    CheckListData data;
    CheckListSheet bare(data);
    EXPECT_EQ(bare.strWhatThis(cloPart4), QStringLiteral("150"));
}

TEST(CheckListSheet, CircleTable)
{
    CheckListData data;
    CheckListSheet s(data);
    qint32 colour = 0;
    EXPECT_FALSE(s.FindCircle(9, colour));
    s.SetCircle(9, 0xFF, 2);
    s.SetCircle(9, 0xFF0000, 2);
    ASSERT_EQ(s.udtCircles.size(), 1);
    EXPECT_TRUE(s.FindCircle(9, colour));
    EXPECT_EQ(colour, 0xFF0000);
    s.RemoveCircle(9);
    EXPECT_FALSE(s.FindCircle(9, colour));

    s.ClearCircles();
    s.SetCircle(5, 1, 2);
    s.SetCircle(9, 1, 2);
    s.RemoveCircle(5);
    ASSERT_EQ(s.udtCircles.size(), 2);
    EXPECT_EQ(s.udtCircles[0].enumObject, -1);
    s.SetCircle(12, 1, 2);
    EXPECT_EQ(s.udtCircles[0].enumObject, 12);
    s.RemoveCircle(9);
    EXPECT_EQ(s.udtCircles.size(), 1);
}

TEST(CheckListSheet, RingsDrawnOnlyForTheirRanges)
{
    DrawnSheet s;
    s.data.blnShowCircles = true;
    s.sheet.SetCircle(cloPart1a, 0xFF, 2);
    s.sheet.SetCircle(cloPart2r, 0xFF, 2); // found by the menu, never drawn
    s.draw();
    EXPECT_EQ(s.surface.itemsOf(DrawItem::Kind::Ellipse).size(), 1);
}

TEST(CheckListSheet, FontLadderAndScreenWidths)
{
    CheckListData data;
    data.sngFontFactor = 1;
    CheckListSheet s(data);
    const struct
    {
        float screen;
        float control;
        float base;
    } cases[] = {{15360, 6000, 6.6f}, {24000, 10000, 8}, {12000, 10000, 12.5f}, {9600, 10000, 11}, {28800, 10000, 10}};
    for (const auto &c : cases) {
        s.screenWidthTwips = c.screen;
        EXPECT_FLOAT_EQ(s.ScreenFontSize(c.control), c.base) << c.screen;
    }
    guiTestApp();
    RecordingSurface surface;
    s.screenWidthTwips = 15360;
    s.SetSheetMetrics(surface, 6000, 9000);
    EXPECT_EQ(s.sngFontSize, (std::array<float, 5>{6, 7, 8, 10, 5}));
}

TEST(CheckListSheet, SheetLaysOutWithoutOverlaps)
{
    DrawnSheet s;
    s.data.strPart2Explanation = QStringLiteral("Margins widened as the company bought back shares and "
                                                "sold its slower division; the tax rate fell as well.");
    s.draw();
    EXPECT_EQ(overlappingTexts(s.surface.items()), QStringList());
}

namespace {

// The texts drawn inside an item's click area, joined by blanks.
QString textsInArea(const DrawnSheet &s, const RecordingSurface &surface, int item)
{
    const auto &area = s.sheet.objClickAreas.value(item);
    if (!area)
        return QStringLiteral("<no area>");
    const QRectF box(surface.toDevice(area->objUpperLeft()->X, area->objUpperLeft()->Y),
                     surface.toDevice(area->objLowerRight()->X, area->objLowerRight()->Y));
    QStringList found;
    for (const DrawItem &t : surface.itemsOf(DrawItem::Kind::Text))
        if (box.adjusted(-1, -1, 1, 1).contains(t.rect.center()) && !t.text.trimmed().isEmpty())
            found << t.text.trimmed();
    return found.join(QLatin1Char(' '));
}

} // namespace

TEST(CheckListSheet, LongOwnAnswersWrapWithinTheSheetAndThePage)
{
    const QString words = QStringLiteral("ABOVE IT IN TWO OF THE FIVE YEARS AND BELOW IT IN THE OTHER THREE ");
    const QString longest = words.repeated(4).left(255).trimmed();
    const struct
    {
        const char *name;
        QString own;     // every own answer
        QString past;    // the first of the two questions of one row
        QString unusual; // the second
    } cases[] = {
        {"short", QStringLiteral("NO"), QStringLiteral("ABOVE"), QStringLiteral("HIGH")},
        {"too long to share a row", QStringLiteral("NO"), QStringLiteral("ABOVE IT IN TWO OF THE FIVE YEARS"),
         QStringLiteral("BELOW IT IN THREE OF THE FIVE")},
        {"longest", longest, longest, longest},
        {"one long word", QString(255, QLatin1Char('W')), QString(255, QLatin1Char('W')),
         QString(255, QLatin1Char('W'))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DrawnSheet s;
        setOwnAnswers(s.data, c.own);
        s.data.strPart2Explanation = c.own.toLower();
        s.data.strPast5YSold = c.past;
        s.data.strUnusualPE = c.unusual;

        // On screen, at the widths of common screens: nothing past the
        // sheet's right edge, nothing overprinted, every answer whole.
        for (const int width : {1024, 1280, 1920, 2560}) {
            SCOPED_TRACE(width);
            RecordingSurface screen(QSizeF(width, 20000), 96);
            screen.ScaleTwips();
            s.sheet.SetSheetMetrics(screen, width * 15.0f, 9000);
            screen.Scale(0, 0, 7.6, 20000 * 15);
            s.sheet.DrawSheet(screen, false);
            EXPECT_EQ(textsOffPage(screen.items(), QRectF(0, 0, width, 20000)), QStringList());
            EXPECT_EQ(overlappingTexts(screen.items()), QStringList());
            for (const int item : {int(cloPart3h), int(cloPart3i), int(cloPart4d)}) {
                const QString shown = item == cloPart3h ? c.past : item == cloPart3i ? c.unusual : c.own;
                QString drawn = textsInArea(s, screen, item);
                if (!shown.contains(QLatin1Char(' ')))
                    drawn.remove(QLatin1Char(' '));
                EXPECT_EQ(drawn, shown) << item;
            }
            EXPECT_LT(s.sheet.sngSheetHeight / 15, 20000);
        }

        // On paper, Letter and A4 at 600 dpi: the same, a page break where
        // the answers need one.
        for (const QSizeF inches : {QSizeF(8.0, 10.5), QSizeF(7.77, 11.19)}) {
            SCOPED_TRACE(inches.height());
            RecordingSurface paper(QSizeF(inches.width() * 600, inches.height() * 600), 600, true);
            s.sheet.SetupPrintPage(paper, true);
            s.sheet.DrawSheetHeader(paper, true, 0);
            s.sheet.DrawSheet(paper, true);
            const QRectF page(QPointF(0, 0), paper.deviceSize());
            for (const QVector<DrawItem> &items : splitPages(paper)) {
                EXPECT_EQ(textsOffPage(items, page), QStringList());
                const auto raisedSign = [](const DrawItem &a, const DrawItem &b) {
                    return a.text.startsWith(QChar(0x00AE)) || b.text.startsWith(QChar(0x00AE));
                };
                EXPECT_EQ(overlappingTexts(items, 1.0, raisedSign), QStringList());
            }
            EXPECT_EQ(paper.pageCount(), c.own.size() > 100 ? 3 : 2);
            // The notes close the last page.
            const QVector<DrawItem> lastPage = splitPages(paper).last();
            EXPECT_TRUE(std::any_of(lastPage.begin(), lastPage.end(),
                                    [](const DrawItem &t) { return t.text == checkListText(328); }));
            // Short answers share a row, a blank apart; longer ones do not.
            const DrawItem *first = paper.findText(QLatin1Char(' ') + checkListText(247));
            const DrawItem *second = paper.findText(checkListText(248) + QLatin1Char(' '));
            ASSERT_TRUE(first && second);
            const bool shared = std::abs(first->rect.top() - second->rect.top()) < 1;
            EXPECT_EQ(shared, c.past.size() < 10);
            if (shared) {
                EXPECT_GT(second->rect.left() - first->rect.right(), 0.2 * first->rect.height());
            }
        }
    }
}

TEST(CheckListSheet, OverlongStoredAnswersShowShortenedAndStayAsStored)
{
    // Answers far past what the answer boxes take, as a company file may
    // bring them: with blanks and as one word. Laying such a text out line
    // by line over the whole of it takes minutes; the sheet shows the
    // box's length and so lays out at once.
    const QString spaced = QStringLiteral("MARGINS GREW ").repeated(100000 / 13 + 1).left(100000);
    const QString solid(100000, QLatin1Char('X'));
    for (const QString &hostile : {spaced, solid}) {
        auto company = checkListCompany();
        auto judgement = std::make_shared<ZRDJCheckList>();
        judgement->strReason = hostile.toLower();
        judgement->strStockSold = judgement->strUnusualPE = judgement->strStockPrice = hostile;
        company->vntJVNL = judgement;
        DrawnSheet s(company);
        s.draw();
        RecordingSurface paper(QSizeF(4800, 6300), 600, true);
        s.sheet.SetupPrintPage(paper, true);
        s.sheet.DrawSheetHeader(paper, true, 0);
        s.sheet.DrawSheet(paper, true);

        const QString shown = hostile.left(AnswerLengthLimit - 1) + QChar(0x2026);
        EXPECT_EQ(CheckListSheet::ShownAnswer(hostile), shown);
        for (const RecordingSurface *surface : {&s.surface, &paper}) {
            int longestText = 0, ellipses = 0;
            for (const DrawItem &t : surface->itemsOf(DrawItem::Kind::Text)) {
                longestText = std::max(longestText, int(t.text.size()));
                ellipses += t.text.endsWith(QChar(0x2026));
            }
            EXPECT_LE(longestText, AnswerLengthLimit);
            EXPECT_EQ(ellipses, 4) << "three answers and the explanation";
        }
        // The sheet keeps the texts as they came: nothing to save.
        EXPECT_EQ(s.data.strPast5YSold, hostile);
        EXPECT_EQ(mdlCheckList::StoreAnswers(s.data)->strReason, hostile.toLower());
        EXPECT_FALSE(mdlCheckList::IsSheetDirty(s.data, company->vntJVNL.get()));
    }
    // At the limit an answer shows whole.
    const QString full(AnswerLengthLimit, QLatin1Char('Y'));
    EXPECT_EQ(CheckListSheet::ShownAnswer(full), full);
    EXPECT_EQ(CheckListSheet::ShownAnswer(QString()), QString());
}

TEST(CheckListSheet, WithoutTheTextTableLabelsAreEmptyAndFiguresStay)
{
    DrawnSheet s;
    s.sheet.loadString = [](int) { return QString(); };
    s.draw();
    EXPECT_EQ(s.value(cloPart1k), QStringLiteral("14.87"));
    EXPECT_FALSE(s.surface.texts().contains(checkListText(201)));
    EXPECT_EQ(s.sheet.strWhatThis(cloPart4), QStringLiteral("150"));
    // The answer of Part 2 and the choice words are empty texts too.
    EXPECT_EQ(s.value(cloPart2l), QString());
}

TEST(CheckListSheet, SeededRingsOpenAtTheSamePlace)
{
    const auto rings = [](quint32 seed) {
        DrawnSheet s;
        s.data.blnShowCircles = true;
        s.sheet.fixedSeed = seed;
        s.sheet.SetCircle(cloPart1k, 0xFF, 2);
        s.sheet.SetCircle(cloPart3ck, 0xFF, 2);
        s.draw();
        QVector<int> starts;
        for (const DrawItem &e : s.surface.itemsOf(DrawItem::Kind::Ellipse))
            starts << e.startAngle16;
        return starts;
    };
    EXPECT_EQ(rings(7).size(), 2);
    EXPECT_EQ(rings(7), rings(7));
    EXPECT_NE(rings(7), rings(8));
}

// A company name of 300 letters is cut with an ellipsis in its blank of the
// header, on the screen's header and on paper: it runs into neither the
// titles nor the page's edge.
TEST(CheckListSheet, ALongCompanyNameIsCutInTheHeader)
{
    auto company = checkListCompany();
    company->strName = longCompanyName();
    DrawnSheet s(company);
    s.draw();
    // Only what the name runs into counts here.
    const auto besideTheName = [](const DrawItem &a, const DrawItem &b) {
        const QVector<DrawItem> pair{a, b};
        return !longNameText(pair);
    };
    // The header of a check list 1280 pixels wide and 800 high.
    RecordingSurface screen(QSizeF(1258, 130), 96);
    screen.ScaleTwips();
    s.sheet.DrawSheetHeader(screen, false, float(screen.ScaleWidth() / 10));
    RecordingSurface paper(QSizeF(8.0 * 600, 10.5 * 600), 600, true);
    s.sheet.SetupPrintPage(paper, true);
    s.sheet.DrawSheetHeader(paper, true, 0);
    for (const RecordingSurface *drawn : {&screen, &paper}) {
        const QVector<DrawItem> &items = drawn->items();
        const double tolerance = drawn->dpiX() / 96;
        EXPECT_EQ(overlappingTexts(items, tolerance, besideTheName), QStringList());
        const DrawItem *name = longNameText(items);
        ASSERT_TRUE(name);
        EXPECT_TRUE(QRectF(QPointF(0, 0), drawn->deviceSize()).contains(name->rect));
        EXPECT_TRUE(name->text.endsWith(QChar(0x2026))) << name->text.toStdString();
    }
}
