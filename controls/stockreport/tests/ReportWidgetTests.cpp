// The report control as the host and the user drive it: keys and scrolling,
// guided mode, clicks, printing to PDF, and companies that lack parts.

#include "ZRDStockReport.h"

#include "Localizer.h"
#include "ReportPageView.h"
#include "TwipsView.h"
#include "ZRDCompany.h"
#include "ZRDJAnalysis.h"
#include "ZRDJReport.h"
#include "GuiTestApp.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A studied company: ten years of figures, analysis prices and answers in
// every section.
std::shared_ptr<ZRDCompany> filledCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Example Works");
    c->strIndustry = QStringLiteral("Machine tools");
    c->intLastFY = 2023;
    c->sngCurPrice = 42.5f;
    c->sngRevHistGrowth = 0.118f;
    c->datLastStudied = QDateTime(QDate(2024, 3, 15), QTime(0, 0));
    for (int i = 0; i < 10; ++i) {
        c->vntYSales[i] = 1200 * std::pow(1.11, 9 - i);
        c->vntYPTI[i] = c->vntYSales[i] * (0.12 + 0.004 * i);
        c->vntYNetInc[i] = c->vntYPTI[i] * 0.7;
        c->vntYComEquity[i] = c->vntYNetInc[i] * 5.5;
        c->vntYEPS[i] = 2.3 * std::pow(1.13, 9 - i);
        c->vntYHigh[i] = 50 * std::pow(1.08, 9 - i);
        c->vntYLow[i] = 30 * std::pow(1.08, 9 - i);
    }
    if (!c->vntJAnalysis)
        c->vntJAnalysis = std::make_shared<ZRDJAnalysis>();
    c->vntJAnalysis->sngEstHighPrice = 85;
    c->vntJAnalysis->sngProjPriceLow = 31.5f;
    auto r = std::make_shared<ZRDJReport>();
    r->strKDR0a = QStringLiteral("Maker of precision tools for small workshops; steady growth and little debt.");
    r->intKDR0b = 1;
    r->intKDR0c = 1;
    r->intKDR0d = 2;
    r->intKDR0e = 2;
    r->intKDR0f = 1;
    r->intKDR0g = 3;
    r->intKDR0j = 2;
    r->strKDR1a = QStringLiteral("risen");
    r->strKDR1b = QStringLiteral("risen");
    r->strKDR1j = QStringLiteral("New product lines and a growing share of the repair market.");
    r->strKDR2a = QStringLiteral("good");
    r->strKDR3a = QStringLiteral("steady");
    r->strKDR3g = QStringLiteral("buy");
    r->strKDR4b = QStringLiteral("reassuring");
    r->strKDR5a = QStringLiteral("excellent");
    r->strKDR5k = QStringLiteral("high");
    r->strKDR6b = QStringLiteral("fast");
    r->strKDR7a = QStringLiteral("buy");
    r->strKDR7b = QStringLiteral("100");
    r->sngKDR8b = 10250;
    r->sngKDR8h = 0.031f;
    r->datKDR8g = QDateTime(QDate(2024, 3, 15), QTime(0, 0));
    c->vntJKDR = r;
    return c;
}

struct AppFirst
{
    AppFirst() { guiTestApp(); }
};

struct ShownReport : AppFirst
{
    QWidget host;
    ZRDStockReport *report = nullptr;
    int hostKeys = 0;

    explicit ShownReport(const std::shared_ptr<ZRDCompany> &company = filledCompany(), QSize size = QSize(900, 600))
    {
        report = new ZRDStockReport(&host);
        host.resize(size);
        report->resize(size);
        report->setObjCompany(company);
        host.show();
        report->setFocus();
    }
};

// Texts of a PDF page by page (pdftotext ends each page with a form feed).
QStringList pdfPages(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(10000))
        return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    while (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QString printToPdf(ZRDStockReport &report, const QTemporaryDir &dir, bool *printed = nullptr)
{
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    const bool ok = report.PrintReport(printer);
    if (printed)
        *printed = ok;
    return path;
}

TEST(ReportWidget, KeysScrollAsTheHostPassesThem)
{
    ShownReport s;
    ZRDStockReport &r = *s.report;
    QScrollBar *bar = r.scrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const int small = bar->singleStep();
    EXPECT_GE(small, 1);
    EXPECT_EQ(bar->pageStep(), 2 * small);

    QTest::keyClick(&r, Qt::Key_Down);
    EXPECT_EQ(bar->value(), small);
    QTest::keyClick(&r, Qt::Key_Down, Qt::ShiftModifier); // Shift is not looked at
    EXPECT_EQ(bar->value(), 2 * small);
    QTest::keyClick(&r, Qt::Key_PageDown); // nothing
    EXPECT_EQ(bar->value(), 2 * small);
    QTest::keyClick(&r, Qt::Key_End);
    EXPECT_EQ(bar->value(), bar->maximum());
    QTest::keyClick(&r, Qt::Key_Down); // stays at the end
    EXPECT_EQ(bar->value(), bar->maximum());
    QTest::keyClick(&r, Qt::Key_Home);
    EXPECT_EQ(bar->value(), 0);
    QTest::keyClick(&r, Qt::Key_Up);
    EXPECT_EQ(bar->value(), 0);
    // The page follows: two twips a step.
    r.UserControl_KeyDown(40, 0);
    EXPECT_EQ(r.pageView()->scrollOffset().y(), int(std::lround(2.0 * small / 15.0)));
}

TEST(ReportWidget, F1AsksForHelpOnce)
{
    ShownReport s;
    QSignalSpy help(s.report, &ZRDStockReport::MoreHelp);
    // A key the control takes must not reach the host as well.
    struct Counter : QObject
    {
        int f1 = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F1)
                ++f1;
            return false;
        }
    } counter;
    s.host.installEventFilter(&counter);
    QTest::keyClick(s.report, Qt::Key_F1);
    ASSERT_EQ(help.count(), 1);
    EXPECT_EQ(help.at(0).at(0).toInt(), 13999);
    EXPECT_EQ(counter.f1, 0);
}

TEST(ReportWidget, ScrollPositionKeepsItsShareAcrossAResize)
{
    ShownReport s;
    QScrollBar *bar = s.report->scrollBar();
    bar->setValue(bar->maximum() / 2);
    s.report->resize(900, 400);
    EXPECT_NEAR(double(bar->value()) / bar->maximum(), 0.5, 0.02);
}

// The page is painted on screen from its kept drawing, a part at a time:
// what shows equals the same part of the whole page painted as one picture,
// at the top, in the middle, at the end and after scrolling back, and the
// report's memory holds no page picture.
TEST(ReportWidget, ShownPartEqualsTheWholePageAtEveryScrollPosition)
{
    ShownReport shown, whole;
    whole.report->pageView()->setPaintShownPartOnly(false);
    QCoreApplication::processEvents();
    TwipsView *page = shown.report->pageView();
    EXPECT_TRUE(page->paperSurface().window().isEmpty()) << "no pixels kept";
    QScrollBar *bar = shown.report->scrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const int step = bar->singleStep(), top = bar->maximum();
    // Steps smaller than the window (moved on screen), and jumps.
    for (int value : {0, step, 2 * step, top / 2, top / 2 - step, top, top - 1, 1}) {
        bar->setValue(value);
        whole.report->scrollBar()->setValue(value);
        ASSERT_EQ(page->scrollOffset(), whole.report->pageView()->scrollOffset());
        const QImage b = whole.report->pageView()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage a = page->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(a == b) << "painted anew, scroll value " << value;
        // What the window shows: the part kept on screen moved, the band
        // newly shown painted.
        QCoreApplication::processEvents();
        const QPoint corner = page->mapTo(&shown.host, QPoint(0, 0));
        const QImage screen = page->screen()
                                  ->grabWindow(shown.host.winId(), corner.x(), corner.y(), page->width(), page->height())
                                  .toImage()
                                  .convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(screen == b) << "on screen, scroll value " << value;
    }
}

// A company loaded while the report is hidden (before the view switch places
// and shows it) is drawn once, when shown, laid out for the size it shows at.
TEST(ReportWidget, LoadedHiddenItDrawsOnceWhenShownAtItsFinalSize)
{
    ShownReport s;
    ZRDStockReport &r = *s.report;
    QCoreApplication::processEvents();
    r.hide();
    r.page().resetSectionDrawCounts();
    r.setObjCompany(filledCompany());
    r.Draw();
    r.setBackColor(0xFFFFFF);
    r.resize(700, 500);
    EXPECT_EQ(r.page().sectionDrawCounts()[0], 0) << "nothing drawn while hidden";
    r.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(r.page().sectionDrawCounts()[0], 1);
    EXPECT_EQ(r.pageView()->width(), 700 - r.scrollBar()->width());
    EXPECT_EQ(r.pageView()->paperSurface().deviceSize().width(), r.pageView()->width());
}

// The host asks for section 8 while it loads a company into the report
// behind another view (or before the window was ever shown): the page is
// scrolled there once it is drawn for that company, as a report in front
// scrolls at once, not by the bands of the company shown before.
TEST(ReportWidget, ASectionAskedForWhileHiddenIsScrolledToWhenShown)
{
    ShownReport front;
    front.report->setHighlightSection(8);
    const int expected = front.report->scrollBar()->value();
    ASSERT_GT(expected, 0);

    for (bool shownBefore : {false, true}) {
        guiTestApp();
        QWidget host;
        auto *r = new ZRDStockReport(&host);
        host.resize(900, 600);
        r->resize(900, 600);
        if (shownBefore) {
            // Drawn for a short page first, then hidden by the view switch.
            r->setObjCompany(std::make_shared<ZRDCompany>());
            host.show();
            QCoreApplication::processEvents();
            r->hide();
        }
        r->setObjCompany(filledCompany());
        r->Refresh();
        r->setHighlightSection(8);
        EXPECT_EQ(r->page().sectionDrawCounts()[0], shownBefore ? 1 : 0) << "nothing drawn while hidden";
        r->show();
        host.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(r->scrollBar()->value(), expected) << "shown before: " << shownBefore;
        EXPECT_EQ(r->pageView()->scrollOffset(), front.report->pageView()->scrollOffset());
        // And it shows there what the report in front shows.
        EXPECT_TRUE(r->pageView()->grab().toImage() == front.report->pageView()->grab().toImage())
            << "shown before: " << shownBefore;
        // A section asked for a company that another replaces before the
        // report shows is dropped: the place in the page stays.
        r->hide();
        r->setObjCompany(filledCompany());
        r->setHighlightSection(2);
        r->setObjCompany(filledCompany());
        r->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(r->scrollBar()->value(), expected) << "a section asked for another company is dropped";
    }
}

TEST(ReportWidget, GuidedModeOpensSectionsAsTheyAreHighlighted)
{
    guiTestApp();
    QWidget host;
    auto *r = new ZRDStockReport(&host);
    r->resize(900, 600);
    r->setObjCompany(filledCompany());
    r->setShowSectionOutline(true);
    const auto &enabled = r->model().reportData().blnPartEnabled;
    EXPECT_TRUE(enabled[0] && enabled[1]);
    EXPECT_FALSE(enabled[2] || enabled[8]);
    host.show();

    r->setHighlightSection(5);
    EXPECT_EQ(r->HighlightSection(), 5);
    EXPECT_EQ(r->nMaxSection(), 5);
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(enabled[size_t(n)], n <= 5) << n;
    EXPECT_TRUE(r->page().outlineVisible());
    float top = 0, height = 0;
    r->page().GetSectionBand(5, top, height);
    EXPECT_NEAR(r->page().outlineRect().top(), top, 1e-3);
    EXPECT_NEAR(r->page().outlineRect().height(), height, 1e-3);

    r->setHighlightSection(3); // a lower section closes nothing again
    EXPECT_TRUE(enabled[4] && enabled[5]);
    EXPECT_EQ(r->HighlightSection(), 3);

    r->setShowSectionOutline(false);
    r->setHighlightSection(2);
    EXPECT_EQ(r->HighlightSection(), -1);
    EXPECT_FALSE(r->page().outlineVisible());
}

TEST(ReportWidget, AClickOnAChoiceBoxTicksItAndRepaintsSectionZero)
{
    ShownReport s;
    ZRDStockReport &r = *s.report;
    // The poor box of row e (codes 11..13) from its click area.
    std::shared_ptr<ClickArea> poor;
    for (const auto &a : r.page().clickAreas())
        if (a->enumObject() == 13)
            poor = a;
    ASSERT_TRUE(poor);
    const float x = poor->objUpperLeft()->X + 0.01f;
    const float y = poor->objUpperLeft()->Y + 10;
    r.page().MouseMoveAt(x, y);
    r.page().resetSectionDrawCounts();
    r.HandleReportMouseDown(1, x, y);
    EXPECT_EQ(r.model().GetItemValue(11).toInt(), 3);
    EXPECT_TRUE(r.IsDirty());
    const std::array<int, 9> onlySection0{1, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(r.page().sectionDrawCounts(), onlySection0);
    // The answer reaches the company.
    EXPECT_EQ(r.objCompany()->vntJKDR->intKDR0e, 3);
}

TEST(ReportWidget, ThePageEndsWhereItsContentEndsAfterEveryEdit)
{
    ShownReport s;
    ZRDStockReport &r = *s.report;
    auto contentEnd = [&] {
        float top = 0, height = 0;
        r.page().GetSectionBand(8, top, height);
        return top + height;
    };
    auto pageEnd = [&] { return double(r.pageHeightTwips()); };
    ASSERT_NEAR(pageEnd(), contentEnd(), 1.0);
    const int scrollEnd = r.scrollBar()->maximum();

    // Edits that keep every height: a tick in section 0, an answer of
    // section 5, both through the control as the user makes them.
    auto clickOn = [&](int code) {
        for (const auto &a : r.page().clickAreas()) {
            if (a->enumObject() != code)
                continue;
            const float x = a->objUpperLeft()->X + 0.01f;
            const float y = a->objUpperLeft()->Y + 5;
            r.page().MouseMoveAt(x, y);
            r.HandleReportMouseDown(1, x, y);
            return true;
        }
        return false;
    };
    for (int code : {13, 12, int(clostrKDR5b), int(clostrKDR5b)}) {
        ASSERT_TRUE(clickOn(code)) << code;
        EXPECT_NEAR(pageEnd(), contentEnd(), 1.0) << code;
        EXPECT_EQ(r.scrollBar()->maximum(), scrollEnd) << code;
    }

    // A menu command that makes a section taller moves the end down with
    // it; clearing the answer brings the end back.
    const QString longAnswer = QStringLiteral("a widening lead in every market it serves ").repeated(2).trimmed();
    r.DoMenuItem(longAnswer, clostrKDR1a);
    ASSERT_EQ(r.model().GetItemValue(clostrKDR1a).toString(), longAnswer);
    EXPECT_NEAR(pageEnd(), contentEnd(), 1.0);
    EXPECT_GT(r.scrollBar()->maximum(), scrollEnd);
    r.DoMenuItem(QStringLiteral("C&lear the Answer"), clostrKDR1a);
    EXPECT_NEAR(pageEnd(), contentEnd(), 1.0);
    EXPECT_EQ(r.scrollBar()->maximum(), scrollEnd);
}

TEST(ReportWidget, MenuChoicesForTheAssistantAndWhatsThis)
{
    ShownReport s;
    ZRDStockReport &r = *s.report;
    std::shared_ptr<ClickArea> price;
    for (const auto &a : r.page().clickAreas())
        if (a->enumObject() == clostrKDR3d)
            price = a;
    ASSERT_TRUE(price);
    r.page().MouseMoveAt(price->objUpperLeft()->X + 0.01f, price->objUpperLeft()->Y + 5);
    r.CircleOn(clostrKDR3d, 0x0000FF, 3);

    QSignalSpy assistant(&r, &ZRDStockReport::Assistant);
    r.DoMenuItem(QStringLiteral("&Ask the Assistant"), clostrKDR3d);
    ASSERT_EQ(assistant.count(), 1);
    EXPECT_EQ(assistant.at(0).at(0).toInt(), int(clostrKDR3d));
    EXPECT_TRUE(assistant.at(0).at(1).toBool());
    EXPECT_EQ(assistant.at(0).at(2).toInt(), 0x0000FF);

    QSignalSpy help(&r, &ZRDStockReport::MoreHelp);
    r.DoMenuItem(QStringLiteral("&What's This?"), clostrKDR3d);
    EXPECT_TRUE(r.toolTipVisible());
    QTest::mouseClick(r.moreHelpLink(), Qt::LeftButton);
    EXPECT_FALSE(r.toolTipVisible());
    ASSERT_EQ(help.count(), 1);
    EXPECT_EQ(help.at(0).at(0).toInt(), 13000 + int(clostrKDR3d));

    // The highlight switch is served by its code whatever the caption.
    const bool highlight = r.ShowHighLight();
    r.DoMenuItem(QString(), zrdShowHighlight);
    EXPECT_NE(r.ShowHighLight(), highlight);
}

TEST(ReportWidget, PrintsTwoPagesWithFootersAndTheBreakAfterSectionTwo)
{
    ShownReport s;
    QTemporaryDir dir;
    bool printed = false;
    const QStringList pages = pdfPages(printToPdf(*s.report, dir, &printed));
    EXPECT_TRUE(printed);
    ASSERT_EQ(pages.size(), 2);
    for (const QString &page : pages) {
        EXPECT_TRUE(page.contains(QStringLiteral("Stock study report"))) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("Tessel stock study workbench")));
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Continued on the next page")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Management")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Price history and zones")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Price history and zones")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Market conditions")));
    // The screen is drawn again after printing.
    float top = 0, height = 0;
    s.report->page().GetSectionBand(8, top, height);
    EXPECT_GT(top, 1000);
}

// The screen keeps what it measured and laid out (line heights, texts laid
// out once): none of it reaches the printer, whose pages read the same
// before the report was ever shown and after it was drawn and scrolled.
TEST(ReportWidget, PrintedTextIsTheSameWhateverTheScreenDrewBefore)
{
    guiTestApp();
    QTemporaryDir dir;
    QWidget host;
    auto *r = new ZRDStockReport(&host);
    host.resize(900, 600);
    r->resize(900, 600);
    r->setObjCompany(filledCompany());
    const QStringList unshown = pdfPages(printToPdf(*r, dir));
    ASSERT_EQ(unshown.size(), 2);
    host.show();
    QCoreApplication::processEvents();
    r->scrollBar()->setValue(r->scrollBar()->maximum() / 2);
    r->Draw();
    QCoreApplication::processEvents();
    EXPECT_EQ(pdfPages(printToPdf(*r, dir)), unshown);
}

TEST(ReportWidget, LongLowerSectionsBreakThePageOnlyWhenTheyOverflow)
{
    // Sections 5 and 6 (titled 6 and 7 on the page) with a column three
    // dozen lines long (texts 143 and 147).
    QTemporaryDir dir;
    const QString overlay = dir.filePath(QStringLiteral("long.tsv"));
    {
        QFile file(overlay);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray lines = QByteArray("line ~CR~ ").repeated(36);
        file.write("143\tProducts ~501~ . ~CR~ " + lines + "\n147\tPosition ~606~ . ~CR~ " + lines + "\n");
    }
    const Localizer strings(QStringLiteral(":/stockreport/page.tsv"), overlay);
    ShownReport s;
    s.report->setLocalizer(&strings);
    const QString path = printToPdf(*s.report, dir);
    const QStringList pages = pdfPages(path);
    ASSERT_EQ(pages.size(), 3) << pages.join(QStringLiteral("\n=====PAGE=====\n")).toStdString();
    for (const QString &page : pages)
        EXPECT_TRUE(page.contains(QStringLiteral("Stock study report")));
    // Section 5 still fits under sections 3 and 4; section 6 does not and
    // starts a page of its own, which sections 7 and 8 share.
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Risk and reward")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Quality of the company")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("The industry")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("The industry")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Market conditions")));

    // No text of a page runs into its footer: the footer lines come last.
    for (const QString &page : pages) {
        const QStringList lines = page.split(u'\n', Qt::SkipEmptyParts);
        int footer = -1;
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(QStringLiteral("Stock study report")))
                footer = i;
        ASSERT_GE(footer, 0);
        for (int i = footer + 1; i < lines.size(); ++i)
            EXPECT_TRUE(lines[i].contains(QStringLiteral("Tessel stock study workbench")) || lines[i].trimmed().isEmpty())
                << lines[i].toStdString();
    }
}

TEST(ReportWidget, CompaniesMissingPartsStillShow)
{
    guiTestApp();
    auto bare = std::make_shared<ZRDCompany>();
    bare->vntJKDR.reset();
    bare->vntJAnalysis.reset();
    bare->vntYPTI.resize(2);
    bare->vntYSales.resize(1);
    bare->vntYNetInc.clear();
    ShownReport s(bare);
    ZRDStockReport &r = *s.report;
    float top = 0, height = 0;
    r.page().GetSectionBand(8, top, height);
    EXPECT_GT(height, 0);

    r.Clear();
    EXPECT_FALSE(r.IsDirty());
    r.Draw();
    r.setLocalizer(nullptr); // no string table at all
    r.Draw();
    r.page().GetSectionBand(8, top, height);
    EXPECT_GT(height, 0);
    QTemporaryDir dir;
    bool printed = false;
    printToPdf(r, dir, &printed);
    EXPECT_TRUE(printed);
}

// Run by hand under Xvfb to look at the report (REPORT_SIZE, REPORT_GUIDED
// and REPORT_LONG optional; three pictures: top, middle and end of the
// page, and the printed PDF):
//   REPORT_SCREENSHOT=/tmp/report.png REPORT_SIZE=1280x800 xvfb-run -a -s "-screen 0 1920x1080x24"
//     ZRD_StockReport_tests --gtest_also_run_disabled_tests --gtest_filter=*Screenshot*
TEST(ReportWidget, DISABLED_Screenshot)
{
    guiTestApp();
    const QStringList size = qEnvironmentVariable("REPORT_SIZE", QStringLiteral("1000x760")).split(u'x');
    ZRDStockReport report;
    report.resize(size.value(0).toInt(), size.value(1).toInt());
    report.setUserMode(1);
    report.setShowHighLight(true);
    report.setShowCircles(true);
    if (qEnvironmentVariableIsSet("REPORT_GUIDED")) {
        report.setUserMode(0);
        report.setShowSectionOutline(true);
    }
    report.setObjCompany(filledCompany());
    if (qEnvironmentVariableIsSet("REPORT_LONG")) {
        // Every answer with choices typed as long as the editor takes.
        StockReport::ReportItemArray items = report.model().ReportItems();
        for (int code = clostrKDR1a; code <= clostrKDR6j; ++code)
            if (!report.model().LoadText(code + 1000).startsWith(QLatin1String("Resource ID")))
                items[code] = QStringLiteral("a wider range of tools sold to repair shops in more countries each year").left(80);
        report.model().setReportItems(items);
    }
    report.CircleOn(clostrKDR3d, 0x0000FF, 3);
    report.show();
    report.Draw();
    if (qEnvironmentVariableIsSet("REPORT_GUIDED"))
        report.setHighlightSection(2);
    QTest::qWait(100);
    const QString path = qEnvironmentVariable("REPORT_SCREENSHOT", QStringLiteral("report.png"));
    EXPECT_TRUE(report.grab().save(path));
    QString middle = path;
    middle.replace(QLatin1String(".png"), QLatin1String("-middle.png"));
    report.scrollBar()->setValue(report.scrollBar()->maximum() / 2);
    EXPECT_TRUE(report.grab().save(middle));
    report.UserControl_KeyDown(35, 0);
    QString second = path;
    second.replace(QLatin1String(".png"), QLatin1String("-end.png"));
    EXPECT_TRUE(report.grab().save(second));
    QTemporaryDir dir;
    dir.setAutoRemove(false);
    QString pdf = path;
    pdf.replace(QLatin1String(".png"), QLatin1String(".pdf"));
    QFile::remove(pdf);
    QFile::copy(printToPdf(report, dir), pdf);
}

} // namespace
