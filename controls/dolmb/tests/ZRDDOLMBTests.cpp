// Worksheet B: its yearly values and averages, its alert rules, and the
// control as the user meets it (scrolling, the tip on the surface, keys,
// sections, printing).

#include "../../dolma/tests/DOLMATestSupport.h"
#include "DOLMBBands.h"
#include "DOLMBData.h"
#include "GuiTestApp.h"
#include "LayoutChecks.h"
#include "PdfPages.h"
#include "QtPrinters.h"
#include "RecordingSurface.h"
#include "ReportSurfaceView.h"
#include "ZRDClock.h"
#include "ZRDDOLMB.h"

#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace dolmb;

namespace {

double num(const QVector<ReportValue> &v, int id)
{
    return v[id].numberOrZero();
}

// Fills chosen rows of one column and leaves the rest of the table at 0, so an alert rule can be
// tried without the others answering.
QVector<ReportValue> column(int first, std::initializer_list<std::pair<int, double>> cells)
{
    QVector<ReportValue> v(ValueCount, ReportValue::fromNumber(0));
    for (const auto &[row, value] : cells)
        v[first + row] = ReportValue::fromNumber(value);
    return v;
}

// A worksheet ready for use: filled, checked, drawn and shown. The order of the members matters,
// since they are built as declared: the application must exist before the widget, and the fixed
// clock before anything asks for the date.
struct ShownWorksheet
{
    bool app = (guiTestApp(), true);
    ZRDFixedClock clock{QDate(2024, 3, 5)};
    ZRDDOLMB w;
    explicit ShownWorksheet(const QSize &size = QSize(1280, 800), ZRDCompanyPtr company = reviewCompany())
    {
        w.resize(size);
        // Set before the company, because setObjCompany copies the prepared-by text into the
        // values.
        w.setPreparedBy(QStringLiteral("Study group"));
        w.setObjCompany(company);
        w.CheckAssistantData();
        w.Draw();
        w.show();
        // Drawn again once visible, so that the tests read the layout of a shown control.
        w.Draw();
    }
};

} // namespace

TEST(DOLMBData, YearsRatiosAndAverages)
{
    auto c = std::make_shared<ZRDCompany>();
    c->intLastFY = 2007;
    // The last year's figures give simple ratios: 30 / 2 = 15, 20 / 2 = 10, a payout of 0.80 / 2 =
    // 0.4 and a yield of 0.80 / 20 = 0.04.
    c->vntYEPS[0] = 2.00;
    c->vntYHigh[0] = 30;
    c->vntYLow[0] = 20;
    c->vntYDiv[0] = 0.80;
    // The year before has a loss and a low price of 0, which covers "NMF" in all three ratio
    // columns and a division by zero in the yield.
    c->vntYEPS[1] = -1.00;
    c->vntYHigh[1] = 10;
    c->vntYLow[1] = 0;
    QVector<ReportValue> v = BuildValues(*c, QString());
    EXPECT_EQ(num(v, cloPart1a0 + 15), 2007);
    EXPECT_EQ(num(v, cloPart1a0 + 0), 1992);
    EXPECT_FLOAT_EQ(float(num(v, cloPart1e0 + 15)), 15);
    EXPECT_FLOAT_EQ(float(num(v, cloPart1f0 + 15)), 10);
    EXPECT_FLOAT_EQ(float(num(v, cloPart1k0 + 15)), 0.4f);
    EXPECT_FLOAT_EQ(float(num(v, cloPart1m0 + 15)), 0.04f);
    for (int first : {cloPart1e0, cloPart1f0, cloPart1k0})
        EXPECT_EQ(v[first + 14].text, QStringLiteral("NMF")) << first;
    EXPECT_EQ(num(v, cloPart1m0 + 14), 0); // a low price of 0
    EXPECT_EQ(num(v, cloPart1e0 + 13), 0); // no EPS

    // Ten years of data: averages from row 10 on.
    const ZRDCompanyPtr ten = reviewCompany();
    v = BuildValues(*ten, QString());
    // Ten years fill rows 6 to 15, so the count is 15 - 6 = 9. The first full window is rows 6 to
    // 10, hence an average in row 10 and none in row 9.
    EXPECT_EQ(num(v, cloHighYrsData), 9);
    EXPECT_EQ(num(v, cloLowYrsData), 9);
    EXPECT_NE(num(v, cloPart1g0 + 10), 0);
    EXPECT_EQ(num(v, cloPart1g0 + 9), 0);
    EXPECT_NE(num(v, cloPart1h0 + 15), 0);
    EXPECT_NE(num(v, cloPart1l0 + 15), 0);

    // A year with a loss inside a window is left out of the average and
    // still counts as a year with data.
    QVector<ReportValue> e = column(cloPart1e0, {{11, 10}, {12, 20}, {14, 30}, {15, 40}});
    e[cloPart1e0 + 13] = ReportValue::fromText(QStringLiteral("NMF"));
    EXPECT_FLOAT_EQ(AverageFiveYears(e, cloPart1e0 + 15), 25);
    // With the oldest figure turned into "NMF", row 11 must still be the first with data: 15 - 11
    // = 4.
    e[cloPart1e0 + 11] = ReportValue::fromText(QStringLiteral("NMF"));
    EXPECT_EQ(GetYearsWithData(e, cloPart1e0), 4);
}

TEST(DOLMBData, AlertRules)
{
    // Each case puts its latest figure in row 15, so the ids are 240 + 15, 280 + 15 and 300 + 15.
    // The jump is 4 / 14, about 29 %. The falls and rises stay near 7 % a year, below the 20 %
    // that would give code 100 instead.
    struct Case
    {
        const char *what;
        QVector<ReportValue> values;
        int id;
        qint16 code;
    } cases[] = {
        {"average P/E jumped", column(cloPart1h0, {{14, 14}, {15, 18}}), 255, 100},
        {"falling two years", column(cloPart1h0, {{13, 15}, {14, 14}, {15, 13}}), 255, 101},
        {"rising two years", column(cloPart1h0, {{13, 14}, {14, 15}, {15, 16}}), 255, 102},
        {"one year of averages", column(cloPart1h0, {{15, 16}}), 255, 0},
        {"dividend cut", column(cloPart1j0, {{14, 0.60}, {15, 0.50}}), 295, 103},
        {"dividend held", column(cloPart1j0, {{14, 0.60}, {15, 0.60}}), 295, 0},
        {"payout of 60%", column(cloPart1k0, {{14, 0.3}, {15, 0.6}}), 315, 104},
        {"payout of 59%", column(cloPart1k0, {{14, 0.3}, {15, 0.59}}), 315, 0},
    };
    for (const Case &c : cases) {
        const AlertResult r = CheckAlerts(c.values);
        EXPECT_EQ(r.codes[c.id], c.code) << c.what;
    }
    // The newest payout is a loss. The 0.7 of the year before must not be taken for the latest
    // figure and raise code 104.
    QVector<ReportValue> nmf = column(cloPart1k0, {{14, 0.7}});
    nmf[cloPart1k0 + 15] = ReportValue::fromText(QStringLiteral("NMF"));
    EXPECT_TRUE(CheckAlerts(nmf).circled.isEmpty());
    EXPECT_TRUE(CheckAlerts(QVector<ReportValue>(ValueCount, ReportValue::fromNumber(0))).circled.isEmpty());
}

TEST(ZRDDOLMB, GridBandAndHeaderOnTheScreen)
{
    ShownWorksheet f;
    // The date comes from the fixed clock, and the four blanks before it from preparedByBlanks.
    EXPECT_EQ(f.w.PreparedBy(), QStringLiteral("Study group    Mar 5, 2024"));
    const ReportBand *grid = f.w.band(2);
    EXPECT_EQ(grid->Y1, f.w.band(1)->Y2);
    // Slots 1 to 5 are the areas the grid band sets at the end of its drawing, so they are there
    // only once it has run.
    for (int i = 1; i <= 5; ++i)
        EXPECT_NE(f.w.highlights()[i], nullptr) << i;
    EXPECT_NE(f.w.highlights()[0], nullptr);
    // Click areas exist only for cells that were drawn, from offset 1 to 15.
    EXPECT_NE(f.w.drawState().GetDataObject(cloPart1e0 + 15), nullptr);
    EXPECT_EQ(f.w.drawState().GetDataObject(cloPart1e0 + 0), nullptr); // offset 0 is never drawn

    // The surface is as wide as the control less the bar.
    EXPECT_NEAR(f.w.surfaceView()->fixedPaperSize().width(),
                f.w.width() - f.w.verticalBar()->sizeHint().width(), 1);
}

// The headings and figures of the grid keep inside their boxes at every
// window width and on paper: the two lines of "DIV / SHARE", "THIS YEAR",
// "5 YEAR AVERAGE" and "% HIGH YIELD" clear of each other, "AVERAGE" clear
// of its box's sides, no figure reaching the one above it.
TEST(ZRDDOLMB, HeadingsAndFiguresKeepInsideTheirBoxesAtEveryWidthAndOnPaper)
{
    auto explain = [](const QStringList &found) { return found.join(QLatin1Char('\n')).toStdString(); };
    for (const QSize size : {QSize(1024, 700), QSize(1280, 800), QSize(1920, 1040), QSize(2560, 1400)}) {
        ShownWorksheet f(size);
        const QVector<DrawItem> items = keptDrawing(f.w.surfaceView()->paperSurface());
        // Makes sure that something was drawn, since an empty drawing would show no layout faults
        // and pass.
        ASSERT_TRUE(std::any_of(items.begin(), items.end(), [](const DrawItem &i) { return i.text == "AVERAGE"; }));
        const QStringList faults = worksheetLayoutFaults(items);
        EXPECT_TRUE(faults.isEmpty()) << size.width() << " px\n" << explain(faults);
    }
    // Both pages lie on their side, in pixels at 96 to the inch: Letter is 11 by 8.5 inches, so
    // 1056 by 816, and A4 is 297 by 210 mm, so about 1123 by 794.
    for (const auto &[name, pixels] : {std::pair{"Letter", QSizeF(1056, 816)}, std::pair{"A4", QSizeF(1123, 794)}}) {
        ShownWorksheet f;
        RecordingSurface page(pixels, 96, true);
        f.w.PrintReport(page);
        ASSERT_NE(page.findText(QStringLiteral("AVERAGE")), nullptr) << name;
        QStringList faults = worksheetLayoutFaults(page.items());
        // On paper the texts must also stay within the page, which the check of the boxes alone
        // would not show.
        faults << textsOffPage(page.items(), QRectF(QPointF(0, 0), pixels));
        EXPECT_TRUE(faults.isEmpty()) << name << "\n" << explain(faults);
    }
}

TEST(ZRDDOLMB, BarHidesWhenEverythingFitsAndKeys)
{
    // At a height of 4000 the whole surface fits, so the bar has nothing to scroll.
    ShownWorksheet tall(QSize(1280, 4000));
    EXPECT_FALSE(tall.w.verticalBar()->isVisible());
    QSignalSpy help(&tall.w, &ZRDDOLMB::MoreHelp);
    int key = 40;
    tall.w.UserControl_KeyDown(key, 0);
    // A key the control has dealt with is set to 0, even when there is nothing to scroll. Key 112
    // below asks for help and keeps its code.
    EXPECT_EQ(key, 0);
    key = 112;
    tall.w.UserControl_KeyDown(key, 0);
    EXPECT_EQ(key, 112);
    ASSERT_EQ(help.count(), 1);
    // No item has been pointed at, so the general topic is sent.
    EXPECT_EQ(help.first().at(0).toInt(), 24600);

    // At a height of 400 the surface is taller than the window, which the scrolling keys need.
    ShownWorksheet small(QSize(1280, 400));
    QScrollBar *v = small.w.verticalBar();
    ASSERT_TRUE(v->isVisible());
    key = 35;
    small.w.UserControl_KeyDown(key, 0);
    EXPECT_EQ(v->value(), v->maximum());
    key = 39; // sideways does nothing and keeps its code
    small.w.UserControl_KeyDown(key, 0);
    EXPECT_EQ(key, 39);
    // One step is 0.03 of the surface's height, the verticalSmallChange of the worksheet's
    // settings, rounded half to even.
    EXPECT_EQ(v->singleStep(), int(vb::roundHalfEven(0.03 * small.w.surfaceHeight())));
    // A set reset flag brings the report back to its top.
    small.w.setBlnResetScrollBar(true);
    small.w.Draw();
    EXPECT_EQ(v->value(), 0);
}

TEST(ZRDDOLMB, TipOnTheSurfaceAndItsHelpTopic)
{
    ShownWorksheet f;
    QSignalSpy help(&f.w, &ZRDDOLMB::MoreHelp);
    // One cell from each of columns C, D and E. Item 147 belongs to block 140, whose topic 24619
    // is the one out of numerical order.
    struct Case
    {
        int item;
        const char *startsWith;
        int topic;
    } cases[] = {{147, "Column C", 24619}, {165, "Column D", 24603}, {185, "Column E", 24605}};
    for (const Case &c : cases) {
        const auto area = f.w.drawState().GetDataObject(c.item);
        ASSERT_NE(area, nullptr) << c.item;
        // Two units inside the upper left corner is enough to point at the cell, since its click
        // area covers all of it.
        f.w.pointerMoved(0, 0, area->objUpperLeft()->X + 2, area->objUpperLeft()->Y + 2);
        f.w.DoMenuCommand(ReportControl::zrdWhatsThis);
        EXPECT_TRUE(f.w.toolTipVisible());
        EXPECT_TRUE(f.w.toolTipText().startsWith(QString::fromLatin1(c.startsWith))) << c.item;
        // Following the link sends the topic of the item's column and closes the tip.
        QTest::mouseClick(f.w.moreHelpLink(), Qt::LeftButton);
        EXPECT_EQ(help.last().at(0).toInt(), c.topic) << c.item;
        EXPECT_FALSE(f.w.toolTipVisible());
    }
    // Empty space is item 999 (the menu is answered without a choice).
    f.w.execMenu = [](QMenu *, const QPoint &) -> QAction * { return nullptr; };
    f.w.pointerMoved(0, 0, -50, -50);
    f.w.pointerPressed(2, 0, -50, -50);
    EXPECT_EQ(f.w.pointerItem(), 999);
}

TEST(ZRDDOLMB, SectionsHeaderAndCircles)
{
    // The low window leaves room to scroll, so that a bar standing still further down means
    // something.
    ShownWorksheet f(QSize(1280, 400));
    f.w.GotoSection(5); // past the last band: the last
    EXPECT_EQ(f.w.CurrentSection(), 2);
    const int before = f.w.verticalBar()->value();
    f.w.setShowSectionOutline(true);
    f.w.HighlightSection(3);
    EXPECT_EQ(f.w.verticalBar()->value(), before); // outlines without scrolling
    EXPECT_TRUE(f.w.drawState().mark().visible);
    f.w.HighlightSection(6);
    EXPECT_EQ(f.w.drawState().CurrentHighlightSection, 6);

    // Hiding the header must redraw the surface exactly once, and the grid then moves up to the
    // top.
    const int draws = f.w.surfaceView()->paperDrawCount();
    f.w.setShowHeader(false);
    EXPECT_EQ(f.w.surfaceView()->paperDrawCount(), draws + 1);
    EXPECT_EQ(f.w.band(2)->Y1, 0);

    // Id 999 stands for all items. The circles reach the last grid cell, 355, but not 400, which
    // holds a count of years and has no cell.
    f.w.CircleData(999, true);
    EXPECT_TRUE(f.w.drawState().IsDataCircled(355));
    EXPECT_FALSE(f.w.drawState().IsDataCircled(400));
}

TEST(ZRDDOLMB, PrintedPage)
{
    ShownWorksheet f;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("b.pdf"));
    ASSERT_TRUE(printToPdf(pdf, [&](QPrinter &p) { return f.w.PrintReport(p); }));
    const QStringList pages = pdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 1);
    // The title is set with blanks between its letters, so they are removed before comparing.
    EXPECT_TRUE(QString(pages[0]).remove(u' ').contains(QStringLiteral("DOLMWorksheet-B")));
    for (const char *text : {"PRICE RANGE", "5 YEAR AVERAGE P/E RATIO", "TARN Tessel",
                             "Tessel Tools Inc. (TTI)", "2007"})
        EXPECT_TRUE(pages[0].contains(QString::fromLatin1(text))) << text;
    // Printing borrows the draw state. Afterwards it must be back on the screen's surface, or the
    // next Draw would use the printer's settings.
    EXPECT_FALSE(f.w.drawState().blnPrinter);
    EXPECT_EQ(f.w.drawState().surface, &f.w.surfaceView()->paper());
}

TEST(ZRDDOLMB, Screenshots)
{
    // Only makes pictures to look at, and only when a folder is named. Apart from that the test is
    // skipped, and no result of saving or printing is checked.
    const QString shots = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    if (shots.isEmpty())
        GTEST_SKIP() << "TESSEL_SCREENSHOT_DIR is not set";
    QDir().mkpath(shots);
    for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)}) {
        auto company = reviewCompany();
        // Index 0 is the last fiscal year, so this dividend falls below the one before and raises
        // code 103.
        company->vntYDiv[0] = 0.3; // a cut dividend, circled
        ShownWorksheet f(size, company);
        f.w.setGridShadeColor(0xE0E0E0);
        // The shading colour was changed after the worksheet had been drawn, so it is drawn again
        // before the picture is taken.
        f.w.Draw();
        // Lets pending paint events run first, so that the picture shows the finished worksheet.
        QTest::qWait(50);
        f.w.grab().save(shots + QStringLiteral("/dolmb_%1.png").arg(size.width()));
    }
    ShownWorksheet f;
    const QString pdf = shots + QStringLiteral("/dolmb_print.pdf");
    printToPdf(pdf, [&](QPrinter &p) { return f.w.PrintReport(p); });
    pdfToPngs(pdf, shots + QStringLiteral("/dolmb_print"));
}
