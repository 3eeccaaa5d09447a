// The summary report control: drawing and scrolling, the pointer, menu and
// tip, the refresh request answered inside the command, printing over
// several pages, and the stored properties.

#include "DOLMReportFixture.h"
#include "ReportSurfaceView.h"
#include "ScreenPixels.h"
#include "GuiTestApp.h"
#include "LayoutChecks.h"
#include "PdfPages.h"
#include "RecordingSurface.h"
#include "ZRDClock.h"
#include "WhatsThisTip.h"
#include "ZRDDOLMReportControl.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace dolmreport;

namespace {

QVector<std::shared_ptr<ZRDCompany>> companies(int count)
{
    QVector<std::shared_ptr<ZRDCompany>> list;
    for (int i = 0; i < count; ++i) {
        auto c = reviewFixtureCompany(i + 1, QStringLiteral("Company%1").arg(i + 1, 3, 10, QLatin1Char('0')));
        c->sngCurPrice = 15 + i % 30; // relative values on both sides of 80
        list.append(c);
    }
    return list;
}

// Companies priced at $1,000 and more, with estimates to match: the widest
// figures a row prints in its narrow columns.
QVector<std::shared_ptr<ZRDCompany>> dearCompanies(int count)
{
    QVector<std::shared_ptr<ZRDCompany>> list;
    for (int i = 0; i < count; ++i) {
        auto c = reviewFixtureCompany(i + 1, QStringLiteral("Dear Company %1").arg(i + 1));
        c->sngCurPrice = 1227.80f + 100 * i;
        c->sngCurDiv = 12.5f;
        c->vntJAnalysis->sngSelLowPrice = 1100.5f;
        c->vntJAnalysis->sngProjPriceLow = 1010.75f;
        c->vntJAnalysis->sngEstHighPrice = 1500.25f + 100 * i;
        c->vntJAnalysis->sngAvgPEHigh = 1250.5f; // five-year P/E figures in the thousands
        c->vntJAnalysis->sngAvgPELow = 1150.5f;
        c->vntQSales[1] = -12345.6;
        c->vntQSales[5] = 11111.1;
        c->vntQPTI[1] = -2222.2;
        c->vntQPTI[5] = 3333.3;
        c->vntJGraph->sngFactorEPS = 55.55f;
        list.append(c);
    }
    return list;
}

// A drawn report of the companies given, as a host shows it.
struct ShownReport
{
    explicit ShownReport(int n, QSize size = QSize(1280, 800))
        : ShownReport(companies(n), size)
    {
    }
    ShownReport(const QVector<std::shared_ptr<ZRDCompany>> &list, QSize size)
    {
        report.resize(size);
        report.setCurrentSection(1);
        report.setVntCompanies(list);
        report.setTitle(QStringLiteral("  Club review  "));
        report.CheckAssistantData();
        report.Draw(); // arms
        report.Draw();
    }
    struct Application
    {
        Application() { guiTestApp(); }
    } application;
    ZRDFixedClock today{QDate(2026, 12, 17)};
    dolmreport::ZRDDOLMReport report;
};

// The texts a column line runs through.
QStringList textsCrossedByColumnLines(const QVector<DrawItem> &items)
{
    return textsCrossedByLines(items, 1.0, [](const DrawItem &item) {
        return item.kind == DrawItem::Kind::Line && std::fabs(item.p1.x() - item.p2.x()) < 0.5;
    });
}

// The centre of a cell's hit area in surface twips.
QPointF cellCentre(dolmreport::ZRDDOLMReport &report, int cell, int row)
{
    const auto area = report.drawState().GetDataObject(itemId(row, cell));
    if (!area)
        return {};
    return QPointF((area->objUpperLeft()->X + area->objLowerRight()->X) / 2,
                   (area->objUpperLeft()->Y + area->objLowerRight()->Y) / 2);
}

} // namespace

TEST(DOLMReportControl, FirstDrawArmsAndTheSurfaceHoldsEveryRow)
{
    guiTestApp();
    dolmreport::ZRDDOLMReport report;
    EXPECT_TRUE(report.ShowCircles()); // a newly placed control
    EXPECT_EQ(report.CurrentSection(), 2);
    EXPECT_EQ(report.MaxEnabledSection(), 1);
    report.resize(1280, 800);
    report.setVntCompanies(companies(1));
    report.Draw();
    EXPECT_TRUE(report.isReady());
    EXPECT_EQ(report.surfaceView()->paperDrawCount(), 0);
    report.Draw();
    EXPECT_GT(report.surfaceView()->paperDrawCount(), 0);
    EXPECT_EQ(report.Title(), QString());

    // 120 companies: far past 32767 twips, and the last row still shows
    // after End.
    ShownReport big(120);
    EXPECT_GT(big.report.surfaceSize().height(), 40000);
    int end = 35;
    big.report.UserControl_KeyDown(end, 0);
    QScrollBar *v = big.report.verticalBar();
    EXPECT_EQ(v->value(), v->maximum());
    const auto last = big.report.drawState().GetDataObject(itemId(119, cloColumnQ1));
    ASSERT_TRUE(last);
    const double viewBottom = v->value() + big.report.surfaceView()->height() * big.report.surfaceView()->paperSurface().TwipsPerPixelY();
    EXPECT_LE(last->objLowerRight()->Y, viewBottom);
    EXPECT_GE(last->objUpperLeft()->Y, v->value());
    // Rows past 99 carry their circles on screen as well.
    EXPECT_TRUE(big.report.model().IsDataCircled(cloColumnR1, 100));
    EXPECT_TRUE(big.report.drawState().IsDataCircled(itemId(100, cloColumnR1)));
    EXPECT_TRUE(big.report.stripsShown());
    EXPECT_EQ(big.report.Title(), QStringLiteral("Club review"));
}

TEST(DOLMReportControl, PointerMenuAssistantAndTip)
{
    ShownReport shown(3);
    dolmreport::ZRDDOLMReport &report = shown.report;
    QStringList events;
    QObject::connect(&report, &dolmreport::ZRDDOLMReport::Assistant, [&](int cell, int row, const QString &text) {
        events << QStringLiteral("assistant %1 %2 %3").arg(cell).arg(row).arg(text.left(14));
    });
    QObject::connect(&report, &dolmreport::ZRDDOLMReport::MoreHelp, [&](int id) { events << QStringLiteral("help %1").arg(id); });
    QObject::connect(&report, &dolmreport::ZRDDOLMReport::OpenCompany, [&](qint32 k) { events << QStringLiteral("open %1").arg(k); });
    QVector<int> offered;
    int choose = 0;
    report.execMenu = [&](QMenu *menu, const QPoint &) -> QAction * {
        offered.clear();
        QAction *chosen = nullptr;
        for (QAction *a : menu->actions()) {
            if (a->isSeparator())
                continue;
            offered << a->data().toInt();
            if (a->data().toInt() == choose)
                chosen = a;
        }
        return chosen;
    };

    ASSERT_TRUE(report.model().IsDataCircled(cloColumnR1, 0));
    const QPointF r1 = cellCentre(report, cloColumnR1, 0);
    report.pointerMoved(0, 0, float(r1.x()), float(r1.y()));
    ASSERT_TRUE(report.currentCell());
    EXPECT_EQ(*report.currentCell(), (std::pair{cloColumnR1, 0}));
    choose = 54;
    report.pointerPressed(2, 0, float(r1.x()), float(r1.y()));
    EXPECT_EQ(offered, (QVector<int>{59, 54, 50})); // Refresh, Assistant, What's This (beginner)
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.last(), QStringLiteral("assistant 46 0 A relative val"));

    // What's This, then its link.
    choose = 50;
    report.pointerPressed(2, 0, float(r1.x()), float(r1.y()));
    EXPECT_TRUE(report.toolTipVisible());
    EXPECT_TRUE(report.toolTipText().startsWith(QStringLiteral("The relative value")));
    report.toolTip()->onMoreHelp(report.toolTip()->topic());
    EXPECT_EQ(events.last(), QStringLiteral("help 22646"));
    int f1 = 112;
    report.UserControl_KeyDown(f1, 0);
    EXPECT_EQ(events.last(), QStringLiteral("help 22600"));
    EXPECT_FALSE(report.toolTipVisible());

    // Empty space: the general area, never Assistant; a double click opens
    // the row of a figure and nothing over empty space.
    report.pointerMoved(0, 0, 5, 5);
    EXPECT_FALSE(report.currentCell());
    choose = 0;
    report.setUserMode(1);
    report.pointerPressed(2, 0, 5, 5);
    EXPECT_EQ(offered, (QVector<int>{56, 60, 59, 50}));
    EXPECT_EQ(*report.currentCell(), (std::pair{cloGeneral, 0}));
    report.pointerDoubleClicked();
    EXPECT_NE(events.last(), QStringLiteral("open 1"));
    const QPointF q2 = cellCentre(report, cloColumnQ1, 2);
    report.pointerPressed(1, 0, float(q2.x()), float(q2.y()));
    report.pointerDoubleClicked();
    EXPECT_EQ(events.last(), QStringLiteral("open 3"));
}

TEST(DOLMReportControl, RefreshAnsweredInsideTheCommandLeavesNothingStale)
{
    ShownReport shown(4);
    dolmreport::ZRDDOLMReport &report = shown.report;
    QVector<qint32> asked;
    // The host reloads fewer companies and draws, inside the signal.
    QObject::connect(&report, &dolmreport::ZRDDOLMReport::Refresh, [&](const QVector<qint32> &ids) {
        asked = ids;
        report.setVntCompanies(companies(2));
        report.CheckAssistantData();
        report.Draw();
    });
    const QPointF cell = cellCentre(report, cloColumnQ1, 3);
    report.pointerMoved(0, 0, float(cell.x()), float(cell.y()));
    ASSERT_TRUE(report.currentCell());
    report.DoMenuCommand(59);
    EXPECT_EQ(asked, (QVector<qint32>{1, 2, 3, 4}));
    EXPECT_EQ(report.model().rowCount(), 2);
    EXPECT_FALSE(report.currentCell()); // the old row 3's area went with it
    report.DoMenuCommand(54);           // nothing to explain, nothing raised
    report.pointerMoved(0, 0, float(cell.x()), float(cell.y()));
    EXPECT_FALSE(report.currentCell() && report.currentCell()->second >= 2);
}

TEST(DOLMReportControl, ShadingHeaderAndOutlineCommands)
{
    ShownReport shown(2);
    dolmreport::ZRDDOLMReport &report = shown.report;
    report.setGridShadeColor(0xFFFFFF);
    report.setTempShadeColor(0xE0E0E0);
    report.DoMenuCommand(60);
    EXPECT_EQ(report.GridShadeColor(), 0xE0E0E0);
    report.DoMenuCommand(60);
    EXPECT_EQ(report.GridShadeColor(), 0xFFFFFF);
    const bool header = report.ShowHeader();
    report.DoMenuCommand(56);
    EXPECT_NE(report.ShowHeader(), header);

    report.setShowSectionOutline(true);
    report.HighlightSection(6);
    EXPECT_EQ(report.horizontalBar()->value(), report.horizontalBar()->maximum());
    EXPECT_EQ(report.drawState().CurrentHighlightSection, 6);
    EXPECT_TRUE(report.drawState().mark().visible);
    report.HighlightSection(3);
    EXPECT_EQ(report.horizontalBar()->value(), 0);
    report.HighlightSection(9);
    EXPECT_FALSE(report.drawState().mark().visible);
    EXPECT_EQ(report.horizontalBar()->value(), report.horizontalBar()->maximum());
    report.setShowSectionOutline(false);
    report.HighlightSection(1);
    EXPECT_EQ(report.horizontalBar()->value(), report.horizontalBar()->maximum()); // no outline: no scrolling
    EXPECT_EQ(report.drawState().CurrentHighlightSection, 1);
}

TEST(DOLMReportControl, StoredPropertiesAndNewControlValues)
{
    guiTestApp();
    dolmreport::ZRDDOLMReport loaded;
    loaded.ReadProperties({});
    EXPECT_EQ(loaded.CurrentSection(), 1);
    EXPECT_EQ(loaded.MaxEnabledSection(), 2);
    EXPECT_EQ(loaded.GridShadeColor(), 0xFFFFFF);
    EXPECT_FALSE(loaded.ShowCircles());
    EXPECT_TRUE(loaded.ShowHighlight());
    EXPECT_TRUE(loaded.AutoRedraw());
    EXPECT_TRUE(loaded.blnResetScrollBar());
    const QVariantMap bag = loaded.WriteProperties();
    EXPECT_EQ(bag.size(), 3); // the three fonts
    dolmreport::ZRDDOLMReport fresh;
    EXPECT_EQ(fresh.GridShadeColor(), qint32(0x80000011));
    EXPECT_FALSE(fresh.AutoRedraw());
    fresh.setShowCircles(false);
    fresh.setTitle(QStringLiteral("A"));
    dolmreport::ZRDDOLMReport again;
    again.ReadProperties(fresh.WriteProperties());
    EXPECT_FALSE(again.ShowCircles());
    EXPECT_EQ(again.Title(), QStringLiteral("A"));
    EXPECT_EQ(again.GridShadeColor(), qint32(0x80000011));
}

TEST(DOLMReportControl, PrintsEveryCompanyOnceOverSeveralPages)
{
    if (!pdfToolsInstalled())
        GTEST_SKIP() << "pdftotext is not installed";
    ShownReport shown(44);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setOutputFileName(dir.filePath(QStringLiteral("review.pdf")));
    ASSERT_TRUE(shown.report.PrintReport(printer));
    const QStringList pages = pdfPageTexts(dir.filePath(QStringLiteral("review.pdf")));
    // 13 on the first page, then 15 a page: 4 pages for 44 companies.
    ASSERT_EQ(pages.size(), 4);
    const QVector<QSizeF> sizes = pdfPageSizes(dir.filePath(QStringLiteral("review.pdf")));
    ASSERT_FALSE(sizes.isEmpty());
    EXPECT_GT(sizes[0].width(), sizes[0].height()); // landscape
    const QString all = pages.join(QLatin1Char('\n'));
    for (int i = 1; i <= 44; ++i) {
        const QString name = QStringLiteral("Company%1").arg(i, 3, 10, QLatin1Char('0'));
        EXPECT_EQ(all.count(name), 1) << name.toStdString();
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Company013")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Company014")));
    EXPECT_TRUE(pages[3].contains(QStringLiteral("Company044")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("TARN Tessel")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Club review")));
    for (int p = 2; p <= 4; ++p)
        EXPECT_TRUE(pages[p - 1].contains(QStringLiteral("Page: %1").arg(p))) << p;
    // The screen is drawn again afterwards: hit areas back on the screen.
    EXPECT_FALSE(shown.report.drawState().blnPrinter);
    EXPECT_EQ(shown.report.drawState().surface, &shown.report.surfaceView()->paper());

    // A printer that cannot write its file reports the failure.
    QPrinter broken(QPrinter::HighResolution);
    broken.setOutputFormat(QPrinter::PdfFormat);
    broken.setOutputFileName(QStringLiteral("/nonexistent-folder/review.pdf"));
    EXPECT_FALSE(shown.report.PrintReport(broken));
}

TEST(DOLMReportControl, NoNonFiniteCoordinateReachesTheSurface)
{
    guiTestApp();
    ZRDFixedClock today{QDate(2026, 12, 17)};
    // A company with nothing in it and one with extreme figures.
    auto extreme = reviewFixtureCompany();
    extreme->sngCurPrice = 1e30f;
    dolmreport::ZRDDOLMReport report;
    report.resize(1024, 700);
    report.setVntCompanies({std::make_shared<ZRDCompany>(), extreme});
    report.CheckAssistantData();
    report.Draw();
    RecordingSurface recording(QSizeF(1600, 900));
    recording.ScaleTwips();
    ReportDrawState &state = report.drawState();
    state.surface = &recording;
    state.TabWidth = 300;
    report.headerBand().draw = report.tableBand().draw = &state;
    report.tableBand().vntDOLMReportData = &report.model().rows();
    report.tableBand().X1 = 0;
    report.tableBand().X2 = 24000;
    report.tableBand().Y1 = 100;
    report.tableBand().Draw();
    ASSERT_FALSE(recording.items().isEmpty());
    for (const DrawItem &item : recording.items()) {
        for (double v : {item.p1.x(), item.p1.y(), item.p2.x(), item.p2.y(), item.rect.x(), item.rect.width()})
            ASSERT_TRUE(std::isfinite(v));
    }
}

TEST(DOLMReportControl, FiguresKeepToTheirColumnsAtEveryWidthAndOnPaper)
{
    // Four-figure prices and estimates in one-unit columns: each figure is
    // set small enough to stay in its column, so that none prints over its
    // neighbour or across a column line, on screen and on paper.
    const auto list = dearCompanies(3);
    auto explain = [](const QStringList &found) { return found.join(QLatin1Char('\n')).toStdString(); };
    for (int width : {1024, 1280, 1920, 2560}) {
        ShownReport shown(list, QSize(width, 900));
        const QSize paper = shown.report.surfaceView()->fixedPaperSize();
        RecordingSurface recording(QSizeF(paper), 96);
        shown.report.drawScreenOn(recording);
        ASSERT_NE(recording.findText(QStringLiteral("1,227.80")), nullptr) << width;
        const QStringList overlaps = overlappingTexts(recording.items());
        EXPECT_TRUE(overlaps.isEmpty()) << width << " px\n" << explain(overlaps);
        const QStringList crossed = textsCrossedByColumnLines(recording.items());
        EXPECT_TRUE(crossed.isEmpty()) << width << " px\n" << explain(crossed);
    }
    for (const auto &[name, pixels] : {std::pair{"Letter", QSizeF(1056, 816)}, std::pair{"A4", QSizeF(1123, 794)}}) {
        ShownReport shown(list, QSize(1280, 900));
        RecordingSurface recording(pixels, 96, true);
        shown.report.PrintReport(recording);
        ASSERT_NE(recording.findText(QStringLiteral("1,227.80")), nullptr) << name;
        const QStringList overlaps = overlappingTexts(recording.items());
        EXPECT_TRUE(overlaps.isEmpty()) << name << "\n" << explain(overlaps);
        const QStringList off = textsOffPage(recording.items(), QRectF(QPointF(0, 0), pixels));
        EXPECT_TRUE(off.isEmpty()) << name << "\n" << explain(off);
        const QStringList crossed = textsCrossedByColumnLines(recording.items());
        EXPECT_TRUE(crossed.isEmpty()) << name << "\n" << explain(crossed);
    }
}

TEST(DOLMReportControl, ARedrawKeepsTheReadersPlaceDownTheCompanies)
{
    ShownReport shown(40);
    dolmreport::ZRDDOLMReport &report = shown.report;
    QScrollBar *v = report.verticalBar();
    QScrollBar *h = report.horizontalBar();
    ASSERT_GT(v->maximum(), 0);
    v->setValue(v->maximum() / 2);
    h->setValue(h->maximum() / 2);
    // The host resets the bars each time it shows the report: the row goes
    // back to its left, the view stays halfway down.
    report.setBlnResetScrollBar(true);
    report.Draw();
    EXPECT_NEAR(double(v->value()) / v->maximum(), 0.5, 0.01);
    EXPECT_EQ(h->value(), 0);
    EXPECT_FALSE(report.blnResetScrollBar());
    EXPECT_TRUE(report.stripsShown());
    // A narrower window with a longer surface keeps the same part of it.
    report.resize(1024, 700);
    EXPECT_NEAR(double(v->value()) / v->maximum(), 0.5, 0.01);
    report.Draw();
    EXPECT_NEAR(double(v->value()) / v->maximum(), 0.5, 0.01);
}

TEST(DOLMReportControl, TitleColourIdGivesTheDataColour)
{
    ShownReport shown(1);
    shown.report.setTitleColor(0x00FF00);
    shown.report.setDataColor(0x0000FF);
    shown.report.Draw();
    EXPECT_EQ(shown.report.drawState().GetColor(idTitleColor, true), 0x0000FF);
    EXPECT_EQ(shown.report.drawState().GetColor(idDataColor, true), 0x0000FF);
}

TEST(DOLMReportControl, ALeftClickMarksTheGroupOnTheHeadingStrip)
{
    ShownReport shown(3);
    dolmreport::ZRDDOLMReport &report = shown.report;
    report.setShowSectionOutline(true);
    report.HighlightSection(4);
    ASSERT_FALSE(report.surfaceView()->columnStrip().isNull());
    ClickArea &group = *report.highlights()[4];
    const double tpp = report.surfaceView()->paperSurface().TwipsPerPixelX();
    const int left = int(std::lround(group.objUpperLeft()->X / tpp));
    const int right = int(std::lround(group.objLowerRight()->X / tpp));
    const int top = int(std::lround(report.tableBand().Y1 / tpp));
    // Points on the four sides of a frame round the group's headings.
    auto framed = [&] {
        const QImage &strip = report.surfaceView()->columnStrip();
        const int foot = strip.height() - 2, middle = (left + right) / 2, halfway = (top + foot) / 2;
        int black = 0;
        for (QPoint p : {QPoint(left + 1, halfway), QPoint(right - 2, halfway), QPoint(middle, top + 1),
                         QPoint(middle, foot)})
            black += strip.pixelColor(p) == QColor(Qt::black);
        return black;
    };
    EXPECT_LT(framed(), 4);

    // A left click over empty space renews the outline: the group's columns
    // are framed in black on the strip, and the mark stays round them.
    report.pointerPressed(1, 0, 5, 5);
    EXPECT_EQ(framed(), 4);
    EXPECT_TRUE(report.drawState().mark().visible);
    EXPECT_EQ(report.surfaceView()->headerFrame(), 0);
    // The next Draw takes the strip from the paper again.
    report.Draw();
    EXPECT_LT(framed(), 4);
}

TEST(DOLMReportControl, Screenshots)
{
    const QString folder = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "TESSEL_SCREENSHOT_DIR is not set";
    QDir().mkpath(folder);
    auto list = dearCompanies(2);
    list += companies(10);
    for (QSize size : {QSize(1024, 700), QSize(1280, 800), QSize(1920, 1040), QSize(2560, 1400)}) {
        ShownReport shown(list, size);
        shown.report.setGridShadeColor(0xE0E0E0);
        shown.report.show();
        shown.report.Draw();
        QCoreApplication::processEvents();
        shown.report.grab().save(QStringLiteral("%1/dolmreport-%2.png").arg(folder).arg(size.width()));
        int key = 40;
        for (int i = 0; i < 6; ++i)
            shown.report.UserControl_KeyDown(key, 0);
        key = 39;
        shown.report.UserControl_KeyDown(key, 0);
        shown.report.setShowSectionOutline(true);
        shown.report.HighlightSection(4);
        shown.report.pointerPressed(1, 0, 5, 5);
        QCoreApplication::processEvents();
        shown.report.grab().save(QStringLiteral("%1/dolmreport-%2-scrolled.png").arg(folder).arg(size.width()));
        shown.report.setShowSectionOutline(false);
        key = 36;
        shown.report.UserControl_KeyDown(key, 0);
        key = 39;
        for (int i = 0; i < 40; ++i)
            shown.report.UserControl_KeyDown(key, 0);
        QCoreApplication::processEvents();
        shown.report.grab().save(QStringLiteral("%1/dolmreport-%2-right.png").arg(folder).arg(size.width()));
    }
    list += companies(10);
    ShownReport shown(list, QSize(1280, 800));
    for (const auto &[name, paper] : {std::pair{"letter", QPageSize::Letter}, std::pair{"a4", QPageSize::A4}}) {
        const QString pdf = QStringLiteral("%1/dolmreport-%2.pdf").arg(folder, QLatin1String(name));
        EXPECT_TRUE(printToPdf(pdf, [&](QPrinter &p) { return shown.report.PrintReport(p); }, paper));
        pdfToPngs(pdf, QStringLiteral("%1/dolmreport-%2").arg(folder, QLatin1String(name)));
    }
}

// Scrolled sideways, with the arrow keys, to the end or to a group on the
// right, the view shows no part of a figure or ring of a column that lies
// under the frozen company column: only whole columns stand beside it. The
// widest figures have rings that run over their column's line.
TEST(DOLMReportControl, ScrolledSidewaysOnlyWholeColumnsStandBesideTheCompanies)
{
    auto list = dearCompanies(2);
    list += companies(4);
    for (int width : {1024, 1280, 1920}) {
        SCOPED_TRACE(width);
        ShownReport shown(list, QSize(width, 800));
        dolmreport::ZRDDOLMReport &report = shown.report;
        const QSize paper = report.surfaceView()->fixedPaperSize();
        RecordingSurface recording(QSizeF(paper), 96);
        report.drawScreenOn(recording);
        const double tpp = report.surfaceView()->paperSurface().TwipsPerPixelX();
        const double tableTop = report.tableBand().Y1 / tpp;
        QScrollBar *h = report.horizontalBar();
        ASSERT_GT(h->maximum(), 0);
        // What is cut by the frozen column's edge at the bar's value: more
        // than half a pixel of a ring's pen, or more than a glyph's side
        // bearing of a text (where a ring runs up to the next column's
        // figure, the edge hides the ring), on either side.
        auto slivers = [&] {
            QStringList cut;
            const double edge = report.surfaceView()->rowStrip().width() + h->value() / tpp;
            for (const DrawItem &item : recording.items()) {
                if (item.kind != DrawItem::Kind::Text && item.kind != DrawItem::Kind::Ellipse)
                    continue;
                QRectF box = item.rect;
                if (item.kind == DrawItem::Kind::Ellipse) {
                    box.adjust(-1, 0, 1, 0); // a ring's pen is 2 pixels wide
                } else {
                    // The column letters start with blanks.
                    const QString blanks = item.text.left(item.text.size() - item.text.trimmed().size());
                    box.setLeft(box.left() + QFontMetricsF(QFont(item.family, int(item.font.size))).horizontalAdvance(blanks));
                }
                const double margin = item.kind == DrawItem::Kind::Ellipse ? 0.5 : 1.5;
                if (box.top() > tableTop && box.left() < edge - margin && box.right() > edge + margin)
                    cut << QStringLiteral("%1 at %2..%3 (edge %4)")
                               .arg(item.kind == DrawItem::Kind::Text ? item.text : QStringLiteral("a ring"))
                               .arg(box.left())
                               .arg(box.right())
                               .arg(edge);
            }
            return cut.join(QStringLiteral(", ")).toStdString();
        };
        int right = 39;
        for (int press = 0; press < 60 && h->value() < h->maximum(); ++press) {
            report.UserControl_KeyDown(right, 0);
            EXPECT_EQ(slivers(), "") << "after " << press + 1 << " presses, at " << h->value();
        }
        int home = 36, end = 35;
        report.UserControl_KeyDown(home, 0);
        EXPECT_EQ(h->value(), 0);
        report.UserControl_KeyDown(end, 0);
        EXPECT_EQ(slivers(), "") << "at the end";
        // Dragged to any place, the bar settles where a column starts.
        for (int at = 0; at <= h->maximum(); at += h->maximum() / 7 + 1) {
            h->setValue(at);
            EXPECT_EQ(slivers(), "") << "dragged to " << at;
        }
    }
}

// Right and Left, with the keys and with the bar's arrows, stop at the same
// column groups: Left from the end comes back through the places Right went
// through, in the opposite order, down to the start.
TEST(DOLMReportControl, RightAndLeftStopAtTheSameColumnGroups)
{
    for (int width : {1024, 1280, 1920}) {
        SCOPED_TRACE(width);
        ShownReport shown(5, QSize(width, 800));
        dolmreport::ZRDDOLMReport &report = shown.report;
        QScrollBar *h = report.horizontalBar();
        ASSERT_GT(h->maximum(), 0);
        const std::function<void(int)> keys = [&report](int direction) {
            int key = direction > 0 ? 39 : 37;
            report.UserControl_KeyDown(key, 0);
        };
        const std::function<void(int)> arrows = [h](int direction) {
            h->triggerAction(direction > 0 ? QAbstractSlider::SliderSingleStepAdd
                                           : QAbstractSlider::SliderSingleStepSub);
        };
        for (const auto &[how, press] : {std::pair{"keys", keys}, std::pair{"arrows", arrows}}) {
            SCOPED_TRACE(how);
            h->setValue(0);
            QVector<int> right{0};
            while (right.last() < h->maximum() && right.size() < 60) {
                press(1);
                right << h->value();
            }
            ASSERT_EQ(right.last(), h->maximum());
            ASSERT_GT(right.size(), 2) << "a report wide enough for stops between the ends";
            QVector<int> left{h->value()};
            while (left.last() > 0 && left.size() < 60) {
                press(-1);
                left << h->value();
            }
            std::reverse(left.begin(), left.end());
            EXPECT_EQ(left, right);
        }
    }
}

// Scrolled right to the end and back left, then down and left, the screen
// shows at every step what a fresh paint of that place shows: nothing of
// the frozen company column is moved over the column groups coming back
// into view, nor of its letter under the table.
TEST(DOLMReportControl, ScrolledBackTheScreenShowsWhatAFreshPaintShows)
{
    ShownReport shown(5);
    dolmreport::ZRDDOLMReport &report = shown.report;
    report.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&report));
    QScrollBar *h = report.horizontalBar();
    ASSERT_GT(h->maximum(), 0);
    const std::vector<int> keys = scrollThereAndBackKeys(h->maximum(), h->singleStep());
    for (size_t i = 0; i < keys.size(); ++i) {
        int key = keys[i];
        report.UserControl_KeyDown(key, 0);
        SCOPED_TRACE(QStringLiteral("press %1 (key %2), at %3,%4")
                         .arg(i + 1).arg(keys[i]).arg(h->value()).arg(report.verticalBar()->value()).toStdString());
        EXPECT_EQ(screenAgainstFreshPaint(report.surfaceView()), "");
    }
}

// A long report steps down no further than the view shows under its
// heading rows: a tenth of a report of a dozen companies already passed
// it, and of fifty several screens, and the rows between two page steps
// never came into view.
TEST(DOLMReportControl, ALongReportStepsNoFurtherThanTheViewShows)
{
    for (int count : {12, 50}) {
        SCOPED_TRACE(count);
        ShownReport shown(count, QSize(1280, 800));
        dolmreport::ZRDDOLMReport &report = shown.report;
        QScrollBar *v = report.verticalBar();
        ASSERT_GT(v->maximum(), 0);
        ReportSurfaceView *view = report.surfaceView();
        const double tpp = view->paperSurface().TwipsPerPixelY();
        const double under = (view->height() - view->columnStrip().height()) * tpp;
        EXPECT_LE(v->pageStep(), under + 1) << "of " << v->maximum();
        EXPECT_LE(v->singleStep(), v->pageStep() / 2 + 1);
        // Down walks it to its end, never past the view's height a press.
        int presses = 0;
        while (v->value() < v->maximum() && presses < 1000) {
            const int before = v->value();
            int down = 40;
            report.UserControl_KeyDown(down, 0);
            ASSERT_GT(v->value(), before);
            EXPECT_LE(v->value() - before, under);
            ++presses;
        }
        EXPECT_EQ(v->value(), v->maximum());
    }
}
