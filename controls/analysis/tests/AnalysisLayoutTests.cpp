// The analysis page at the window widths users have and on the papers they
// print on: no text runs into another or off its page, whatever the fonts
// the width gives.

#include "AnalysisObject.h"
#include "AnalysisPage.h"
#include "AnalysisStrings.h"
#include "GuiTestApp.h"
#include "LayoutChecks.h"
#include "RecordingSurface.h"

#include <QPrinter>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// A study that fills every line: four-figure prices, the extra Part 3
// lines, chosen values beside the computed ones (struck pairs in Parts 3
// and 4, the stacked forecast high price) and a full zoning.
AnalysisData crowdedStudy()
{
    AnalysisData d;
    d.strCompany = QStringLiteral("Fixture Tools Incorporated");
    d.datLastStudied = QDateTime(QDate(2025, 12, 17), QTime(0, 0));
    d.intLastFullYear = 2025;
    d.enumGraySection = -1;
    d.enumMarkSection = -1;
    d.vntRev = QVector<double>(10, 100.0);
    d.vntPreTax = {14, 13, 12, 11, 10, 9, 9, 9, 9, 9};
    d.vntComEquity = QVector<double>(10, 100.0);
    d.vntNetInc = {10, 11, 12, 13, 14, 15, 15, 15, 15, 15};
    d.vntTDebt = {11, 13, 12, 12, 12, 12, 12, 12, 12, 12};
    d.vntYEPS = {52.0, 41.8, 41.6, 41.5, 41.25, 41.2, 41.1, 41.0, 40.9, 40.8};
    d.vntHighPrice = {1244, 1136, 1132, 1127, 1125};
    d.vntLowPrice = {824, 818, 817.6, 815, 812.5};
    d.vntDiv = {10.5, 10.45, 10.4, 10.375, 10.3125};
    d.datLatestQEnding = QDateTime(QDate(2025, 12, 31), QTime(0, 0));
    d.datLatestQData = d.datLatestQEnding;
    d.vntQEPS = QVector<double>(36, 0.0);
    d.vntQEPS[0] = 13.55;
    d.vntQEPS[1] = 13.5;
    d.vntQEPS[2] = 13.5;
    d.vntQEPS[3] = 13.45;
    d.sngCurrentPrice = 1130.5f;
    d.sngHighPrice52W = 1233;
    d.sngLowPrice52W = 822;
    d.sngCommonDividends = 12.6f;
    d.sngEstEPSGrowth = 0.1f;
    d.sngEstEPS = 57.2f;
    d.sngCurrentEPS = 52;
    d.sngProjEPS = 83.22f;
    d.strCurSymbol = QStringLiteral("$");
    d.blnPart3Extras = true;
    d.sngAvgLowPr = 830;       // beside the computed average low price
    d.sngAvgPayout = 0.3f;     // beside the computed average payout
    d.sngAvgHighPE = 27.9f;    // beside the computed average high ratio
    d.sngJudAvgLowPE = 18.2f;  // beside the average low ratio in 4B(a)
    d.sngSelHighPrice = 2350;  // above the computed forecast high price
    d.sngSelLowPrice = 815;
    d.sngCalc10YrLow = 808;
    return d;
}

struct Drawn
{
    AnalysisData data = crowdedStudy();
    std::unique_ptr<AnalysisPage> page;
    std::unique_ptr<RecordingSurface> surface;
    QRectF paper; // the page's rectangle, device pixels
};

// The page as the control shows it in a window w pixels wide on a screen
// of that many pixels: the picture is the window less its border and
// scroll bar, and as tall as the page says.
void drawOnScreen(Drawn &out, int windowWidth, int screenWidth)
{
    const double twips = 15; // per pixel at 96 dpi
    out.page = std::make_unique<AnalysisPage>(out.data);
    RecordingSurface measure(QSizeF(100, 100), 96);
    const float height =
        out.page->SetupPageFonts(float(windowWidth * twips), 9000, 1, measure, float(screenWidth * twips));
    const QSizeF size(windowWidth - 20, std::ceil(height / twips));
    out.surface = std::make_unique<RecordingSurface>(size, 96);
    out.surface->Scale(0, 0, 7.6, height);
    out.page->DrawAnalysisPage(false, *out.surface);
    out.paper = QRectF(QPointF(0, 0), size);
}

// The page printed on a paper of that size, portrait, as a PDF printer
// lays it out.
void drawOnPaper(Drawn &out, QPageSize::PageSizeId paper)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(paper));
    printer.setPageOrientation(QPageLayout::Portrait);
    const QSizeF size(printer.width(), printer.height());
    out.surface = std::make_unique<RecordingSurface>(size, printer.logicalDpiX(), true);
    out.page = std::make_unique<AnalysisPage>(out.data);
    out.page->DrawAnalysisPage(true, *out.surface);
    out.paper = QRectF(QPointF(0, 0), size);
}

} // namespace

TEST(AnalysisLayout, NoTextOverlapsAnotherOrLeavesThePage)
{
    guiTestApp();
    struct Case
    {
        const char *name;
        int windowWidth; // 0: paper
        int screenWidth;
        QPageSize::PageSizeId paper;
    };
    const Case cases[] = {
        {"1024 on a 1024 screen", 1024, 1024, QPageSize::Letter},
        {"1024", 1024, 1920, QPageSize::Letter},
        {"1280", 1280, 1920, QPageSize::Letter},
        {"1920", 1920, 1920, QPageSize::Letter},
        {"2560", 2560, 2560, QPageSize::Letter},
        {"Letter", 0, 0, QPageSize::Letter},
        {"A4", 0, 0, QPageSize::A4},
    };
    for (const Case &c : cases) {
        Drawn drawn;
        if (c.windowWidth > 0)
            drawOnScreen(drawn, c.windowWidth, c.screenWidth);
        else
            drawOnPaper(drawn, c.paper);
        const QVector<QVector<DrawItem>> pages = splitPages(*drawn.surface);
        ASSERT_EQ(pages.size(), 1) << c.name;
        // A pixel of the screen, in the surface's pixels.
        const double tolerance = drawn.surface->dpiX() / 96;
        for (const QString &found : overlappingTexts(pages[0], tolerance))
            ADD_FAILURE() << c.name << ": " << found.toStdString();
        for (const QString &found : textsOffPage(pages[0], drawn.paper, tolerance))
            ADD_FAILURE() << c.name << ": " << found.toStdString();
        // The references of Part 5 are smaller than the rows they mark.
        const DrawItem *row = drawn.surface->findText(QStringLiteral("Average Yield"));
        ASSERT_TRUE(row) << c.name;
        for (const DrawItem &t : layoutTexts(pages[0])) {
            if (t.text == QStringLiteral("(4E)") || t.text == QStringLiteral("(5B)") || t.text == QStringLiteral("(5C)")) {
                EXPECT_LT(t.font.size, row->font.size) << c.name << ": " << t.text.toStdString();
            }
        }
        if (c.windowWidth > 0)
            continue;
        // On paper the averages of Part 3, a chosen one beside the computed
        // one, stay in their columns: the cells beside are hatched.
        for (int item : {zrdPart3PrLoAvg, zrdPart3PEHiAvg, zrdPart3PELoAvg, zrdPart3PayoutAvg}) {
            ClickArea *area = drawn.page->clickArea(item);
            ASSERT_TRUE(area) << c.name;
            const QPointF from = drawn.surface->toDevice(area->objUpperLeft()->X, area->objUpperLeft()->Y);
            const QPointF to = drawn.surface->toDevice(area->objLowerRight()->X, area->objLowerRight()->Y);
            const QRectF cell = QRectF(from, to).normalized();
            int inRow = 0;
            for (const DrawItem &t : layoutTexts(pages[0])) {
                if (t.rect.center().y() < cell.top() || t.rect.center().y() > cell.bottom()
                    || t.rect.right() < cell.left() || t.rect.left() > cell.right())
                    continue;
                ++inRow;
                EXPECT_GE(t.rect.left(), cell.left() - tolerance) << c.name << ": " << t.text.toStdString();
                EXPECT_LE(t.rect.right(), cell.right() + tolerance) << c.name << ": " << t.text.toStdString();
            }
            EXPECT_GE(inRow, 1) << c.name << ": item " << item;
        }
    }
}

// A company name of 300 letters shares the page's first line with the
// heading of Part 2: it is cut with an ellipsis short of the heading, on
// the screen and on paper.
TEST(AnalysisLayout, ALongCompanyNameIsCutShortOfThePartHeading)
{
    guiTestApp();
    for (int windowWidth : {1024, 1920, 0}) {
        Drawn drawn;
        drawn.data.strCompany = longCompanyName();
        if (windowWidth > 0)
            drawOnScreen(drawn, windowWidth, 1920);
        else
            drawOnPaper(drawn, QPageSize::Letter);
        const QVector<DrawItem> items = splitPages(*drawn.surface).value(0);
        const double tolerance = drawn.surface->dpiX() / 96;
        EXPECT_EQ(overlappingTexts(items, tolerance), QStringList()) << windowWidth;
        EXPECT_EQ(textsOffPage(items, drawn.paper, tolerance), QStringList()) << windowWidth;
        const DrawItem *name = longNameText(items);
        ASSERT_TRUE(name) << windowWidth;
        EXPECT_TRUE(name->text.contains(QChar(0x2026))) << name->text.toStdString();
    }
}
