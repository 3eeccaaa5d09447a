// The guide chart control as its host drives it: the three sections laid
// out and drawn, the months, years and axis labels as the user reads them,
// the zones' tips, the scale commands of the menu, the display switches,
// printing to a PDF and the stored properties. With TESSEL_SCREENSHOT_DIR
// set the chart and its printed page are saved there as pictures.

#include "ZRDFYNGraph.h"

#include "GuiTestApp.h"
#include "LayoutChecks.h"
#include "PdfPages.h"
#include "QtPrinters.h"
#include "RecordingSurface.h"
#include "TestDates.h"
#include "ZRDClock.h"
#include "ZRDFactory.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace fyngraph;

namespace {

// The tests' expected months, years and zone bounds follow from these figures: a fiscal year
// ending in December 2007, quarters up to September 2008 and prices up to December 2008. A change
// here shifts them.
ZRDCompanyPtr drawnChartCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Acme Tools");
    c->strSymbol = QStringLiteral("ACME");
    c->datLastFY = day(2007, 12, 31);
    c->intLastFY = 2007;
    c->intLatestFYNFY = 2008;
    c->datLatestQData = day(2008, 9, 30);
    c->datLatestQEnding = day(2008, 9, 30);
    c->datLatestMData = day(2008, 12, 31);
    for (int k = 0; k < 36; ++k)
        c->vntQEPS[k] = 0.5;
    // Prices sink by 0.3 a step with a five-step ripple: entry 0 is 38, entry 4 is 38 - 1.2 + 4 =
    // 40.8, the highest, and entry 70 is 17, the lowest. They stay below the lowest sell bound,
    // 41.
    for (int i = 0; i < 72; ++i)
        c->vntMPrice[i] = 38 - 0.3 * i + (i % 5);
    for (int i = 0; i < 10; ++i) {
        c->vntYHigh[i] = 50;
        c->vntYLow[i] = 30;
        c->vntYEPS[i] = 2;
    }
    // Each index has its own pair of bounds, from 25 and 45 at 0 down to 21 and 41 at 4, so a test
    // can tell which year a zone belongs to. The new company must already hold a vntJFYN, since it
    // is written through without a null test.
    for (int g = 0; g < 5; ++g) {
        c->vntJFYN->vntBuyBelow[g] = 25 - g;
        c->vntJFYN->vntSellAbove[g] = 45 - g;
    }
    return c;
}

// A shown and drawn chart with its company loaded, under a clock fixed to 15 January 2009 so that
// results do not move with today's date. Members are destroyed from the last up, so the chart goes
// before the factory it holds a pointer to; keep that order.
struct ChartFixture
{
    ZRDFixedClock clock{QDate(2009, 1, 15)};
    ZRDFactory factory;
    std::unique_ptr<ZRDFYNGraph> chart;

    explicit ChartFixture(QSize size = QSize(1280, 800), const QString &name = QString())
    {
        guiTestApp();
        chart = std::make_unique<ZRDFYNGraph>(nullptr, &factory);
        chart->ReadProperties({});
        chart->setPreparedBy(QStringLiteral("JD"));
        chart->setShowCircles(true);
        chart->setUserMode(1);
        ZRDCompanyPtr company = drawnChartCompany();
        if (!name.isEmpty())
            company->strName = name;
        chart->setObjCompany(company);
        chart->CheckAssistantData();
        chart->resize(size);
        chart->show();
        chart->Draw();
    }

    // The chart drawn again on a recording of its size.
    std::unique_ptr<RecordingSurface> record()
    {
        // The surface has the widget's size in pixels at 96 dots per inch, which makes 15 twips a
        // pixel. The drawing state gets a bare pointer while ownership passes to the caller, who
        // must keep the result as long as its items are read.
        auto surface = std::make_unique<RecordingSurface>(QSizeF(chart->width(), chart->height()), 96);
        chart->drawState().state.surface = surface.get();
        for (int n = 1; n <= 3; ++n)
            chart->section(n)->Draw(false);
        chart->Draw();
        return surface;
    }
};

} // namespace

TEST(ZRDFYNGraphWidget, TheSectionsFillTheirBands)
{
    ChartFixture f;
    // Section bounds are twips, 15 to the pixel: a height of 800 gives 12000, so section 1 ends at
    // 1560, section 2 starts at 1620 and section 3 ends at 11998.8, just short of the bottom edge.
    const double h = f.chart->height() * 15.0;
    EXPECT_FLOAT_EQ(f.chart->section(1)->Y2, float(0.13 * h));
    EXPECT_FLOAT_EQ(f.chart->section(2)->Y1, float(0.135 * h));
    EXPECT_FLOAT_EQ(f.chart->section(3)->Y2, float(0.9999 * h));
    auto s = f.record();
    const QStringList texts = s->texts();
    // Month initials from D (Dec 2008) round the five years, year labels
    // 2005 to 2009, the price axis 0 to 50 and the relative value's percents.
    EXPECT_EQ(texts.count(QStringLiteral("D")), 6);
    QStringList trimmed;
    for (const QString &t : texts)
        trimmed << t.trimmed();
    for (const char *wanted : {"2005", "2009", "50", "40", "RELATIVE VALUE", "MARKET PRICE", "Company"})
        EXPECT_TRUE(trimmed.contains(QString::fromLatin1(wanted))) << wanted;
    // A zone's tip names its bounds.
    const auto zone = f.chart->drawState().state.GetDataObject(224);
    // The next two checks read through the zone, so a null has to end the test here. Of the
    // guide's five pairs only index 0 holds 25 and 45.
    ASSERT_TRUE(zone);
    EXPECT_TRUE(zone->vntValue().toString().contains(QStringLiteral("25.00")));
    EXPECT_TRUE(zone->vntValue().toString().contains(QStringLiteral("45.00")));
}

TEST(ZRDFYNGraphWidget, NothingOverlapsAtAnyWidth)
{
    for (const QSize size : {QSize(1024, 700), QSize(1280, 800), QSize(1920, 1080), QSize(2560, 1080)}) {
        ChartFixture f(size);
        auto s = f.record();
        EXPECT_EQ(overlappingTexts(s->items(), 1.0).join(QStringLiteral("\n")).toStdString(), "")
            << size.width() << "x" << size.height();
    }
}

// A company name of 300 letters is cut with an ellipsis, its symbol kept,
// at the end of its rule, inside the window.
TEST(ZRDFYNGraphWidget, ALongCompanyNameIsCutAtTheEndOfItsRule)
{
    for (const QSize size : {QSize(1024, 700), QSize(1920, 1080)}) {
        ChartFixture f(size, longCompanyName());
        auto s = f.record();
        EXPECT_EQ(textsOffPage(s->items(), QRectF(QPointF(0, 0), QSizeF(size)), 0.5).join(u'\n').toStdString(), "")
            << size.width();
        const DrawItem *name = longNameText(s->items());
        ASSERT_TRUE(name) << size.width();
        EXPECT_TRUE(name->text.endsWith(QString(QChar(0x2026)) + QStringLiteral(" (ACME)"))) << name->text.toStdString();
    }
}

// The chart is fitted to its window: no label and no line of a frame may
// fall past an edge, at the sizes of a full screen, of the main window's
// view area on those screens (narrower and shorter by its bars) and of
// smaller windows.
TEST(ZRDFYNGraphWidget, EverythingStaysInsideTheWindow)
{
    for (const QSize size : {QSize(1280, 800), QSize(1920, 1080), QSize(1074, 768), QSize(1618, 1048),
                             QSize(1280, 660), QSize(1024, 600), QSize(2560, 1080)}) {
        ChartFixture f(size);
        auto s = f.record();
        const QRectF window(QPointF(0, 0), QSizeF(size));
        EXPECT_EQ(textsOffPage(s->items(), window, 0.5).join(QStringLiteral("\n")).toStdString(), "")
            << size.width() << "x" << size.height();
        for (const DrawItem &line : s->itemsOf(DrawItem::Kind::Line)) {
            // A stroke is centred on its line, so half the pen width counts towards the edge: at a
            // height of 800 a 2-pixel line at 799 reaches 800 and passes, while one at 800 fails.
            const double half = line.penWidth / 2.0;
            const double bottom = std::max(line.p1.y(), line.p2.y()) + half;
            const double right = std::max(line.p1.x(), line.p2.x()) + half;
            EXPECT_LE(bottom, size.height()) << size.width() << "x" << size.height() << " line at " << line.p1.x()
                                             << "," << line.p1.y();
            EXPECT_LE(right, size.width()) << size.width() << "x" << size.height();
        }
    }
}

TEST(ZRDFYNGraphWidget, ScaleCommandsMoveTheAxisAndMarkTheChart)
{
    ChartFixture f;
    const double top = f.chart->model().scales().price;
    ASSERT_GT(top, 0);
    const auto point = f.chart->drawState().state.GetDataObject(80);
    ASSERT_TRUE(point);
    const float x = point->objUpperLeft()->X + 75, y = point->objUpperLeft()->Y + 75;
    f.chart->pointerMoved(0, 0, x, y);
    EXPECT_EQ(f.chart->pointerItem(), 80);
    // The menu's display is replaced by a function that picks the move-up entry at once, because a
    // real popup would wait for a user. If the entry were missing, null would come back and the
    // scale would not move.
    f.chart->execMenu = [](QMenu *menu, const QPoint &) -> QAction * {
        for (QAction *a : menu->actions())
            if (a->data().toInt() == zrdMoveUp)
                return a;
        return nullptr;
    };
    f.chart->pointerPressed(2, 0, x, y);
    EXPECT_EQ(f.chart->model().scales().price, *GetScaleValue(top, 1, 1));
    EXPECT_TRUE(f.chart->IsDirty());
    EXPECT_EQ(f.chart->objCompany()->vntJFYN->sngPriceZoneScaleFactor, float(f.chart->model().scales().price));

    // Empty space for a beginner: What's This alone.
    f.chart->setUserMode(0);
    f.chart->pointerMoved(0, 0, 3, 3);
    f.chart->SetPopUpMenu(cloGeneral);
    QMenu menu;
    mdlMenu::fillMenu(&menu, f.chart->popupMenu());
    QStringList shown;
    for (QAction *a : menu.actions())
        if (a->isVisible())
            shown << QString::number(a->data().toInt());
    EXPECT_EQ(shown, QStringList({QStringLiteral("50")}));
}

TEST(ZRDFYNGraphWidget, DisplaySwitchesAndTheHelpLink)
{
    ChartFixture f;
    f.chart->setDisplayPlot(5);
    EXPECT_EQ(f.chart->DisplayPlot(), 5);
    auto s = f.record();
    // Without the relative value plot its percents are not labelled.
    EXPECT_FALSE(s->texts().contains(QStringLiteral("200")));

    // The spy is attached before the key press, or the first signal would be lost. F1 with no item
    // pointed at asks for topic 23600; the link in the tip of item 85 asks for 23620.
    QSignalSpy help(f.chart.get(), &ZRDFYNGraph::MoreHelp);
    QTest::keyClick(f.chart.get(), Qt::Key_F1);
    ASSERT_EQ(help.size(), 1);
    EXPECT_EQ(help[0][0].toInt(), 23600);
    const auto point = f.chart->drawState().state.GetDataObject(85);
    ASSERT_TRUE(point);
    // The pointer goes onto item 85 first, because What's This explains the item under it, and the
    // tip must be open before its link is clicked.
    f.chart->pointerMoved(0, 0, point->objUpperLeft()->X + 75, point->objUpperLeft()->Y + 75);
    f.chart->DoMenuCommand(zrdWhatsThis);
    EXPECT_TRUE(f.chart->tipVisible());
    QTest::mouseClick(f.chart->moreHelpLink(), Qt::LeftButton);
    ASSERT_EQ(help.size(), 2);
    EXPECT_EQ(help[1][0].toInt(), 23620);
}

// Each axis label stands on the grid line of its value: the price and
// price-earnings axes beside the chart, the relative value's beside its own.
TEST(ZRDFYNGraphWidget, AxisLabelsStandOnTheirGridLines)
{
    for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        ChartFixture f(size);
        auto s = f.record();
        // The index of section() runs one ahead of the class names: section 2 is a
        // FYNGraphSection1 and section 3 a FYNGraphSection2. The casts give access to each chart's
        // rectangle.
        auto *prices = dynamic_cast<FYNGraphSection1 *>(f.chart->section(2));
        auto *values = dynamic_cast<FYNGraphSection2 *>(f.chart->section(3));
        ASSERT_TRUE(prices && values);
        const QTransform toDevice = s->userToDevice();
        auto deviceY = [&](double y) { return toDevice.map(QPointF(0, y)).y(); };
        auto deviceX = [&](double x) { return toDevice.map(QPointF(x, 0)).x(); };
        // An axis: its chart, the side of its labels, its labels found.
        struct Axis
        {
            const char *name;
            double top, height, left, right;
            bool leftSide;
            QVector<const DrawItem *> labels;
        };
        Axis axes[] = {
            {"price", prices->chartTop, prices->chartHeight, prices->chartLeft, prices->chartLeft + prices->chartWidth, true, {}},
            {"P/E", prices->chartTop, prices->chartHeight, prices->chartLeft, prices->chartLeft + prices->chartWidth, false, {}},
            {"relative value", values->chartTop, values->chartHeight, values->chartLeft, values->chartLeft + values->chartWidth, true, {}},
        };
        // Whole numbers alone pass, which drops month letters and titles. Years pass as well, so
        // the position test below has to keep them out.
        static const QRegularExpression figure(QStringLiteral("^\\d+$"));
        for (const DrawItem &item : s->itemsOf(DrawItem::Kind::Text)) {
            if (!figure.match(item.text.trimmed()).hasMatch())
                continue;
            for (Axis &axis : axes) {
                const double y = item.rect.center().y();
                const bool beside = axis.leftSide ? item.rect.right() <= deviceX(axis.left)
                                                  : item.rect.left() >= deviceX(axis.right);
                // A label's centre may lie up to one label height above or below the chart, so
                // that a misplaced label of an end line is still collected and the closer check
                // below can report it.
                if (beside && y >= deviceY(axis.top) - item.rect.height()
                    && y <= deviceY(axis.top + axis.height) + item.rect.height())
                    axis.labels << &item;
            }
        }
        for (const Axis &axis : axes) {
            SCOPED_TRACE(axis.name);
            // Without this minimum an axis whose labels were not found would pass with nothing
            // checked.
            ASSERT_GE(axis.labels.size(), 3);
            // The largest label is taken as the value at the chart's top, with 0 at its bottom. If
            // it is 50, label 40 belongs 1 - 40/50 = 0.2 of the height below the top, within 1.5
            // pixels.
            double top = 0;
            for (const DrawItem *label : axis.labels)
                top = std::max(top, label->text.trimmed().toDouble());
            for (const DrawItem *label : axis.labels) {
                const double line = deviceY(axis.top + axis.height * (1 - label->text.trimmed().toDouble() / top));
                EXPECT_NEAR(label->rect.center().y(), line, 1.5) << label->text.toStdString();
            }
        }
    }
}

TEST(ZRDFYNGraphWidget, PrintsOnePortraitPage)
{
    ChartFixture f;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    ASSERT_TRUE(printToPdf(pdf, [&](QPrinter &p) { return f.chart->PrintReport(p); }));
    const QStringList pages = pdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 1);
    for (const char *wanted : {"RELATIVE VALUE", "MARKET PRICE", "PRICE-EARNINGS RATIO", "Acme Tools (ACME)",
                               "Tessel Portfolio Guide"})
        EXPECT_TRUE(pages[0].contains(QString::fromLatin1(wanted))) << wanted;
    // Printing uses the drawing state that the screen uses too, so the printer mark must be off
    // again afterwards, or later screen drawing would still find it set.
    EXPECT_FALSE(f.chart->drawState().state.blnPrinter);
    const QString shots = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        QFile::copy(pdf, QDir(shots).filePath(QStringLiteral("fyngraph-print.pdf")));
        pdfToPngs(pdf, QDir(shots).filePath(QStringLiteral("fyngraph-print")));
    }
    for (const QSizeF inches : {QSizeF(8.5, 11), QSizeF(8.27, 11.69)}) {
        // Letter and A4 sheets at 600 dots per inch, less 300 dots each way for the margins: 4800
        // by 6300 and 4662 by 6714.
        RecordingSurface page(QSizeF(inches.width() * 600 - 300, inches.height() * 600 - 300), 600, true);
        f.chart->PrintOn(page);
        EXPECT_EQ(overlappingTexts(page.items(), 4.0).join(QStringLiteral("\n")).toStdString(), "");
        for (const DrawItem &item : page.items()) {
            if (item.kind == DrawItem::Kind::Text && !item.text.trimmed().isEmpty()) {
                EXPECT_GE(item.rect.left(), -1) << item.text.toStdString();
                EXPECT_LE(item.rect.right(), page.deviceSize().width() + 1) << item.text.toStdString();
                EXPECT_LE(item.rect.bottom(), page.deviceSize().height() + 1) << item.text.toStdString();
            }
        }
    }
}

TEST(ZRDFYNGraphWidget, StoredPropertiesComeBack)
{
    guiTestApp();
    ZRDFactory factory;
    ZRDFYNGraph a(nullptr, &factory);
    // An empty bag leaves the defaults, with 31 as the display value. The 5 set next differs from
    // it, so finding 5 in the second chart shows that it came out of the bag.
    a.ReadProperties({});
    EXPECT_EQ(a.DisplayPlot(), 31);
    a.setDisplayPlot(5);
    a.setPlotZoneStyle(0);
    a.setHighPEGuideCalcMethod(1);
    a.setCurrentSection(2);
    const QVariantMap bag = a.WriteProperties();
    EXPECT_EQ(bag.value(QStringLiteral("CurrentSection")).toInt(), 2);
    EXPECT_FALSE(bag.contains(QStringLiteral("blnResetScrollBar")));
    ZRDFYNGraph b(nullptr, &factory);
    b.ReadProperties(bag);
    EXPECT_EQ(b.DisplayPlot(), 5);
    EXPECT_EQ(b.PlotZoneStyle(), 0);
    EXPECT_EQ(b.HighPEGuideCalcMethod(), 1);
    // A chart that never drew is only armed by the setter's draw.
    EXPECT_TRUE(b.drawnOnce());
}

TEST(ZRDFYNGraphLook, ScreenshotsOfTheChart)
{
    const QString shots = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    if (shots.isEmpty())
        GTEST_SKIP() << "TESSEL_SCREENSHOT_DIR not set";
    for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)}) {
        ChartFixture f(size);
        // Pending show, resize and paint events are handled first, so that the picture has the
        // settled layout. Its file is named by width alone, so two sizes of equal width would
        // share one file.
        QApplication::processEvents();
        f.chart->grab().save(QDir(shots).filePath(QStringLiteral("fyngraph-%1.png").arg(size.width())));
    }
}
