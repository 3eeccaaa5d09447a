#include "AnalysisPage.h"
#include "AnalysisStrings.h"
#include "RecordingSurface.h"
#include "GuiTestApp.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cmath>

using AnalysisStrings::Text;

namespace {

AnalysisData part2Company()
{
    AnalysisData d;
    d.strCompany = QStringLiteral("Fixture Tools");
    d.intLastFullYear = 2025;
    d.vntRev = QVector<double>(10, 100.0);
    d.vntPreTax = {14, 13, 12, 11, 10, 9, 9, 9, 9, 9};
    d.vntComEquity = QVector<double>(10, 100.0);
    d.vntNetInc = {10, 11, 12, 13, 14, 15, 15, 15, 15, 15};
    d.vntTDebt = {11, 13, 12, 12, 12, 12, 12, 12, 12, 12};
    return d;
}

// A screen picture 1200 pixels wide at 96 dpi, scaled as the page uses it.
struct ScreenPage
{
    RecordingSurface surface{QSizeF(1200, 4000), 96};
    AnalysisData data = part2Company();
    AnalysisPage page{data};

    ScreenPage()
    {
        guiTestApp();
        page.SetupPageFonts(18000, 9000, 1, surface, 19200);
        surface.Scale(0, 0, 7.6, surface.ScaleHeight());
    }
};

TEST(AnalysisPage, Part2DrawsYearsValuesAveragesAndWords)
{
    ScreenPage p;
    p.data.enumGraySection = -1;
    p.data.vntExcPTI = {false, true, false, false, false}; // the year before the latest struck
    p.page.DrawAnalysisPage(false, p.surface);

    const QStringList texts = p.surface.texts();
    for (const char *t : {"2016", "2025", "TREND", "14.0", "10.0", "9.0", "11.8%", "12.0%", "UP", "DOWN", "VARYING"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(t))) << t;
    EXPECT_EQ(p.data.strTrendPTI, QStringLiteral("UP"));

    // 13.0 stands in rows A (year 1, struck), B (year 3) and C (year 1):
    // only row A's is struck, in the strike colour.
    int struckCount = 0;
    for (const DrawItem &item : p.surface.itemsOf(DrawItem::Kind::Text)) {
        if (item.text != QStringLiteral("13.0"))
            continue;
        if (item.font.strikethru) {
            ++struckCount;
            EXPECT_EQ(item.color, QColor(255, 0, 0));
        } else {
            EXPECT_EQ(item.color, QColor(0, 0, 255));
        }
    }
    EXPECT_EQ(struckCount, 1);

    // Cells run oldest to latest: entry 0 holds year 4 (10.0), entry 4 the
    // latest year (14.0); row B starts at entry 5.
    EXPECT_EQ(p.page.strike(0).strValue, QStringLiteral("10.0"));
    EXPECT_EQ(p.page.strike(4).strValue, QStringLiteral("14.0"));
    EXPECT_EQ(p.page.strike(5).strValue, QStringLiteral("14.0"));
    EXPECT_EQ(p.page.strike(9).strValue, QStringLiteral("10.0"));
    EXPECT_LT(p.page.strike(0).objUpperLeft.X, p.page.strike(4).objUpperLeft.X);

    // The average and trend areas carry what they show.
    ClickArea *avgA = p.page.clickArea(5);
    ASSERT_TRUE(avgA);
    EXPECT_NEAR(avgA->vntValue().toFloat(), 11.75, 1e-4);
    EXPECT_EQ(p.page.clickArea(7)->vntValue().toString(), QStringLiteral("UP"));
    EXPECT_GT(p.page.sectionCorner(0).Y, 0);
}

TEST(AnalysisPage, HiddenDebtRowAndGreyedSections)
{
    ScreenPage p;
    p.data.blnDebt2Equity = false;
    p.data.enumGraySection = 0; // rows B and C lie beyond the guided study
    p.page.DrawAnalysisPage(false, p.surface);
    EXPECT_FALSE(p.page.clickArea(3)) << "no area for the hidden row";
    EXPECT_FALSE(p.surface.texts().contains(QStringLiteral("VARYING")));
    ClickArea *strikeArea = p.page.clickArea(4);
    ASSERT_TRUE(strikeArea);
    EXPECT_NEAR(strikeArea->sngInnerHeight(), 2 * (p.page.clickArea(2)->sngInnerHeight()), 1e-3);

    const DrawItem *rowB = p.surface.findText(QStringLiteral("15.0")); // row B, an older year
    ASSERT_TRUE(rowB);
    EXPECT_EQ(rowB->color, QColor(128, 128, 128));
    const DrawItem *rowA = p.surface.findText(QStringLiteral("9.0")); // row A, an older year
    EXPECT_EQ(rowA->color, QColor(0, 0, 255));
}

TEST(AnalysisPage, PrintedPageHasTheFooterAndNoHighlight)
{
    guiTestApp();
    RecordingSurface paper(QSizeF(8 * 600, 10.5 * 600), 600, true);
    AnalysisData data = part2Company();
    data.enumGraySection = 0; // never grey on paper
    AnalysisPage page(data);
    page.DrawAnalysisPage(true, paper);
    EXPECT_TRUE(paper.findText(QStringLiteral("\u00A9 Tessel stock study")));
    EXPECT_EQ(page.fontSize(1), 9);
    for (const DrawItem &box : paper.itemsOf(DrawItem::Kind::Box))
        EXPECT_NE(box.fillColor, QColor(255, 255, 128)) << "no highlight on paper";
    EXPECT_EQ(paper.findText(QStringLiteral("15.0"))->color, QColor(0, 0, 255));
}

TEST(AnalysisPage, NothingDrawnBeforeTheFontsAreSetUp)
{
    guiTestApp();
    RecordingSurface surface(QSizeF(800, 600), 96);
    AnalysisData data = part2Company();
    AnalysisPage page(data);
    page.DrawAnalysisPage(false, surface);
    EXPECT_TRUE(surface.items().isEmpty());
}

} // namespace

namespace {

TEST(AnalysisPage, Part3TableValuesStrikesAndRatioLine)
{
    ScreenPage p;
    AnalysisData &d = p.data;
    d.enumGraySection = -1;
    d.strCurSymbol = QStringLiteral("\u20AC");
    d.vntYEPS = {2.0, 1.8, 1.6, 1.5, 1.25, 1.2, 1.1, 1.0, 0.9, 0.8};
    d.vntHighPrice = {44, 36, 32, 27, 0};       // the oldest high missing
    d.vntLowPrice = {24, 18, 17.6, 15, 12.5};
    d.vntDiv = {0.5, 0.45, 0.4, 0.375, 0.3125};
    d.vntExcPrice = {true};                     // the latest low struck
    d.vntQEPS = {0.55, 0.5, 0.5, 0.45};
    d.sngCurrentPrice = 30;
    d.sngCommonDividends = 0.6f;
    d.sngCurrentEPS = 2;
    d.sngEstEPS = 2.4f;
    d.sngAvgLowPr = 25;                          // a chosen average beside the computed one
    p.page.DrawAnalysisPage(false, p.surface);

    const QStringList texts = p.surface.texts();
    for (const char *t : {"\u20AC44.00", "\u20AC0.00", "22.0", "25.0%", "2021", "TOTAL", "15.0"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(texts.contains(QStringLiteral("$0.00"))) << "a zero price keeps the company's currency";

    const DrawItem *struckLow = p.surface.findText(QStringLiteral("\u20AC24.00"));
    ASSERT_TRUE(struckLow);
    EXPECT_TRUE(struckLow->font.strikethru);
    EXPECT_EQ(p.page.strike(15).strValue, QStringLiteral("\u20AC24.00")) << "low price entry 15 is the latest year";

    // The computed average low (of the four years left) struck beside the
    // chosen 25.00.
    const DrawItem *computed = p.surface.findText(QStringLiteral("\u20AC15.78"));
    const DrawItem *chosen = p.surface.findText(QStringLiteral("\u20AC25.00"));
    ASSERT_TRUE(computed && chosen);
    EXPECT_TRUE(computed->font.strikethru);
    EXPECT_FALSE(chosen->font.strikethru);
    EXPECT_LT(computed->user1.x(), chosen->user1.x());

    // Years run oldest at the top to the latest at the bottom (the last
    // prints of the year numbers; Part 2 printed them across first).
    const auto lastY = [&](const QString &text) {
        double y = 0;
        for (const DrawItem &item : p.surface.itemsOf(DrawItem::Kind::Text))
            if (item.text == text)
                y = item.user1.y();
        return y;
    };
    EXPECT_LT(lastY(QStringLiteral("2021")), lastY(QStringLiteral("2025")));
    ASSERT_TRUE(p.page.clickArea(30));
    EXPECT_TRUE(p.page.clickArea(12));
    EXPECT_EQ(p.page.clickArea(12)->vntValue().toString(), QStringLiteral("\u20AC30.00"));
}

// In fraction mode a price is the currency symbol followed by the fraction
// text, whole prices included: "$48", never "$ 48".
TEST(AnalysisPage, FractionPricesFollowTheSymbolWithoutABlank)
{
    ScreenPage p;
    AnalysisData &d = p.data;
    d.enumGraySection = -1;
    d.blnFraction = true;
    d.strCurSymbol = QStringLiteral("$");
    d.vntYEPS = {2.0, 1.8, 1.6, 1.5, 1.25};
    d.vntHighPrice = {44, 36.5, 32.125, 27, 25};
    d.vntLowPrice = {24, 18, 17.75, 15, 12.5};
    d.vntDiv = {0.5, 0.45, 0.4, 0.375, 0.3125};
    d.sngCurrentPrice = 48;
    d.sngHighPrice52W = 48.5f;
    d.sngLowPrice52W = 22;
    d.sngCommonDividends = 0.6f;
    p.page.DrawAnalysisPage(false, p.surface);

    QStringList texts; // the present figures are printed with blanks after them
    for (const QString &t : p.surface.texts())
        texts << t.trimmed();
    for (const char *t : {"$48", "$48 1/2", "$22", "$44", "$36 1/2", "$32 1/8", "$17 3/4", "$12 1/2"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(t))) << t;
    for (const QString &t : texts)
        EXPECT_FALSE(t.startsWith(QStringLiteral("$ "))) << t.toStdString();
    EXPECT_EQ(p.page.clickArea(12)->vntValue().toString(), QStringLiteral("$48"));
}

} // namespace

namespace {

AnalysisData riskCompany()
{
    AnalysisData d = part2Company();
    d.enumGraySection = -1;
    d.strCurSymbol = QStringLiteral("$");
    d.vntYEPS = {2.0, 1.8, 1.6, 1.5, 1.25, 1.2, 1.1, 1.0, 0.9, 0.8};
    d.vntHighPrice = {44, 36, 32, 27, 25};
    d.vntLowPrice = {24, 18, 17.6, 15, 12.5};
    d.vntDiv = {0.5, 0.45, 0.4, 0.375, 0.3125};
    d.vntQEPS = {0.55, 0.5, 0.5, 0.45};
    d.sngCurrentPrice = 30;
    d.sngHighPrice52W = 33;
    d.sngLowPrice52W = 22;
    d.sngCommonDividends = 0.6f;
    d.sngCurrentEPS = 2;
    d.sngEstEPS = 2.4f;
    d.sngEstEPSGrowth = 0.1f;
    d.sngProjEPS = 3.22f;
    d.sngSelLowPrice = 17.6f;
    return d;
}

TEST(AnalysisPage, Part4ForecastsAndZones)
{
    ScreenPage p;
    p.data = riskCompany();
    p.page.DrawAnalysisPage(false, p.surface);
    const QStringList texts = p.surface.texts();
    for (const char *t : {"$64.40", "$3.22", "20.0", "$21.20", "$17.60", "$24.00", "$46.80", "$15.60", "$33.20",
                          "$48.80", "BUY", "33/33/33", "(4B1)"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(t))) << t;
    EXPECT_FALSE(texts.contains(QStringLiteral("Caution-Estimated Lo Pr exceeds Forecast Hi Pr")));
    ASSERT_TRUE(p.page.clickArea(58));
    EXPECT_GT(p.page.ClickAreaTop(58), p.page.ClickAreaTop(34));

    // A chosen low price above the forecast high: the caution, in red.
    p.surface.clear();
    p.data = riskCompany();
    p.data.sngSelLowPrice = 70;
    p.page.DrawAnalysisPage(false, p.surface);
    const DrawItem *caution = p.surface.findText(QStringLiteral("Caution-Estimated Lo Pr exceeds Forecast Hi Pr"));
    ASSERT_TRUE(caution);
    EXPECT_EQ(caution->color, QColor(255, 0, 0));
    EXPECT_TRUE(caution->font.bold);
    EXPECT_TRUE(p.surface.texts().contains(QStringLiteral("N/A"))) << "a negative range";
}

// The lines of 4B and 4C carry the form's small references beside their
// labels, and the dividend line its fraction "Present Divd." over "High
// Yield" with "(H)" under it, on the screen and on paper.
TEST(AnalysisPage, Part4LinesCarryTheirReferencesAndTheDividendFraction)
{
    guiTestApp();
    for (const bool printing : {false, true}) {
        RecordingSurface surface(printing ? QSizeF(8 * 300, 10.5 * 300) : QSizeF(1200, 4000), printing ? 300 : 96,
                                 printing);
        AnalysisData data = riskCompany();
        data.sngSelHighPrice = 60;
        AnalysisPage page(data);
        if (!printing) {
            page.SetupPageFonts(18000, 9000, 1, surface, 19200);
            surface.Scale(0, 0, 7.6, surface.ScaleHeight());
        }
        page.DrawAnalysisPage(printing, surface);
        const char *on = printing ? "paper" : "screen";
        const auto item = [&](const QString &text) -> const DrawItem * {
            const DrawItem *found = surface.findText(text);
            EXPECT_TRUE(found) << on << ": " << text.toStdString();
            return found;
        };
        // The decoration on the label's row whose box starts nearest x.
        const auto onRow = [&](const DrawItem &label, const QString &text, double x) -> const DrawItem * {
            const DrawItem *best = nullptr;
            for (const DrawItem &t : surface.items()) {
                if (t.kind != DrawItem::Kind::Text || t.text != text || t.rect.bottom() < label.rect.top() || t.rect.top() > label.rect.bottom())
                    continue;
                if (!best || std::abs(t.rect.left() - x) < std::abs(best->rect.left() - x))
                    best = &t;
            }
            EXPECT_TRUE(best) << on << ": " << text.toStdString() << " beside " << label.text.toStdString();
            return best;
        };
        const double smaller = page.fontSize(4) - 3;
        enum Where { LeftOfLabel, AfterLabel, AfterCell };
        struct Case
        {
            QString label, decoration;
            Where where;
            int item; // the line's cell
        };
        const Case cases[] = {
            {QStringLiteral("Buy Zone ="), QStringLiteral("(4C2)"), LeftOfLabel, zrdPart4Ce},
            {QStringLiteral("Buy Zone ="), QStringLiteral("(4B1)"), AfterLabel, zrdPart4Ce},
            {QStringLiteral("Hold Zone ="), QStringLiteral("(4C3)"), LeftOfLabel, zrdPart4Cg},
            {QStringLiteral("Sell Zone ="), QStringLiteral("(4C4)"), LeftOfLabel, zrdPart4Ci},
            {QStringLiteral("(a) Avg Low PE"), QStringLiteral(" (3E7 as adj.)"), AfterLabel, zrdPart4Ba1},
            {QStringLiteral("(b) Avg Low Price of Last 5 Years ="), QStringLiteral(" (3B7)"), AfterCell, zrdPart4Bb},
        };
        for (const Case &c : cases) {
            const DrawItem *label = item(c.label);
            ASSERT_TRUE(label);
            ClickArea *cell = page.clickArea(c.item);
            ASSERT_TRUE(cell);
            const double cellRight = surface.toDevice(cell->objLowerRight()->X, 0).x();
            const double expectedLeft = c.where == AfterLabel  ? label->rect.right()
                                        : c.where == AfterCell ? cellRight
                                                               : label->rect.left();
            const DrawItem *d = onRow(*label, c.decoration, expectedLeft);
            ASSERT_TRUE(d);
            EXPECT_NEAR(d->font.size, smaller, 0.01) << on << ": " << c.decoration.toStdString();
            if (c.where == LeftOfLabel)
                EXPECT_LE(d->rect.right(), label->rect.left()) << on << ": " << c.decoration.toStdString();
            else
                EXPECT_NEAR(d->rect.left(), expectedLeft, 1.5) << on << ": " << c.decoration.toStdString();
        }

        // (d): the fraction starts where the label ends, its numerator above
        // the rule and its divisor below it, "(H)" under the fraction's end.
        const DrawItem *label = item(QStringLiteral("(d) Price Dividend Will Support ="));
        const DrawItem *divd = item(QStringLiteral(" Present Divd. "));
        const DrawItem *yield = item(QStringLiteral(" High Yield"));
        const DrawItem *h = item(QStringLiteral("(H)"));
        ASSERT_TRUE(label && divd && yield && h);
        EXPECT_NEAR(divd->rect.left(), label->rect.right(), 1.5) << on;
        EXPECT_NEAR(yield->rect.left(), label->rect.right(), 1.5) << on;
        EXPECT_LT(divd->rect.top(), label->rect.top()) << on;
        EXPECT_GT(yield->rect.center().y(), label->rect.bottom()) << on;
        EXPECT_GT(h->rect.center().y(), label->rect.bottom()) << on;
        EXPECT_GT(h->rect.left(), yield->rect.left()) << on;
        EXPECT_LE(h->rect.right(), divd->rect.right() + 0.5) << on;
        bool bar = false;
        for (const DrawItem &line : surface.itemsOf(DrawItem::Kind::Line))
            bar = bar
                  || (std::abs(line.p1.x() - divd->rect.left()) < 1.5 && std::abs(line.p2.x() - divd->rect.right()) < 1.5
                      && line.p1.y() > divd->rect.top() && line.p1.y() < yield->rect.bottom());
        EXPECT_TRUE(bar) << on << ": the fraction bar";
        // The value stands after the fraction and its " = ".
        const DrawItem *value = onRow(*label, QStringLiteral("$24.00"), divd->rect.right()); // 0.60 / 2.5 %
        ASSERT_TRUE(value);
        EXPECT_GT(value->rect.left(), divd->rect.right()) << on;
    }
}

} // namespace

namespace {

TEST(AnalysisPage, Part4RatioAndPart5Returns)
{
    ScreenPage p;
    p.data = riskCompany();
    p.data.sngSelHighPrice = 60;
    p.data.sngSelLowPrice = 20;
    p.data.sngCurrentPrice = 40;
    p.data.sngAvgPayout = 0.25f;
    p.data.sngProjEPS = 2;
    p.page.DrawAnalysisPage(false, p.surface);
    const QStringList texts = p.surface.texts();
    // Up-down (60 - 40) / (40 - 20) = 1.0 : 1; target 60 / 40 - 1 = 50 %.
    for (const char *t : {"1.0 : 1", "50.0%", "(4D)", "(4E)", "(5A)", "(5B)", "(5C)", "Simple", "Compound"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(t))) << t;
    EXPECT_EQ(p.page.clickArea(60)->vntValue().toString(), QStringLiteral("1.0 : 1"));
    EXPECT_EQ(p.page.clickArea(62)->vntValue().toString(), QStringLiteral("50.0%"));
    // Present yield 0.60 / 40 = 1.5; simple appreciation 10.0 %, compound 8.4 %.
    EXPECT_TRUE(texts.contains(QStringLiteral("1.5")));
    EXPECT_TRUE(texts.contains(QStringLiteral("10.0%")));
    EXPECT_TRUE(texts.contains(QStringLiteral("8.4%")));
    EXPECT_NEAR(p.data.sngPriceApp, std::pow(1.5, 0.2) - 1, 1e-5);
    // Part 5 starts below the price-target line, and the parts follow in order.
    ClickArea *target = p.page.clickArea(62);
    EXPECT_GT(p.data.sngSection5Top, target->objLowerRight()->Y);
    EXPECT_LT(p.data.sngSection2Top, p.data.sngSection3Top);
    EXPECT_LT(p.data.sngSection3Top, p.data.sngSection4Top);

    // Without a forecast low price no result value is shown.
    p.surface.clear();
    p.data.sngSelLowPrice = 0;
    p.data.vntLowPriceList.clear();
    p.page.DrawAnalysisPage(false, p.surface);
    EXPECT_EQ(p.page.clickArea(60)->vntValue().toString(), QString());
    EXPECT_FALSE(p.surface.texts().contains(QStringLiteral("10.0%")));
    // The unchosen low price shows as not known, not as a price of 0.
    EXPECT_TRUE(p.surface.texts().contains(QStringLiteral("$40.00 - n/a")));
    EXPECT_FALSE(p.surface.texts().contains(QStringLiteral("$40.00 - $0.00")));
    EXPECT_EQ(p.data.sngUpDownRatio, 0);
}

// The result lines of 4D, 4E, 5A and 5B read "label over label = figures
// over figures = result": the figures start right of the label and its
// " = ", on the screen at two widths and on paper.
TEST(AnalysisPage, FormulaFiguresStartRightOfTheirLabels)
{
    guiTestApp();
    const QString labels[] = {Text(136), Text(138), Text(204), Text(207)};
    struct Surface
    {
        const char *name;
        float controlWidth;
        bool printing;
    };
    for (const Surface &on : {Surface{"narrow screen", 12000, false}, Surface{"wide screen", 28800, false},
                              Surface{"paper", 0, true}}) {
        RecordingSurface surface(QSizeF(on.controlWidth / 15 + 1, 4000), 96, on.printing);
        AnalysisData data = riskCompany();
        data.sngSelHighPrice = 60;
        data.sngAvgPayout = 0.25f;
        AnalysisPage page(data);
        if (!on.printing) {
            page.SetupPageFonts(on.controlWidth, 9000, 1, surface, 19200);
            surface.Scale(0, 0, 7.6, surface.ScaleHeight());
        }
        page.DrawAnalysisPage(on.printing, surface);
        const QVector<DrawItem> texts = surface.itemsOf(DrawItem::Kind::Text);
        for (const QString &label : labels) {
            // In drawing order: label, " = ", label below, figures, figures below.
            qsizetype at = 0;
            while (at < texts.size() && texts[at].text != label)
                ++at;
            ASSERT_LT(at + 4, texts.size()) << on.name << ": " << label.toStdString();
            const DrawItem &top = texts[at], &equals = texts[at + 1], &bottom = texts[at + 2];
            const DrawItem &figures = texts[at + 3], &figuresBelow = texts[at + 4];
            ASSERT_EQ(equals.text.trimmed(), QStringLiteral("=")) << on.name << ": " << label.toStdString();
            const double labelEnd = std::max({top.rect.right(), bottom.rect.right(), equals.rect.right()});
            EXPECT_GE(figures.rect.left(), labelEnd - 0.5) << on.name << ": " << figures.text.toStdString();
            EXPECT_GE(figuresBelow.rect.left(), labelEnd - 0.5) << on.name << ": " << figuresBelow.text.toStdString();
        }
    }
}

} // namespace
