// The guide report control as its host drives it: the sheet drawn and
// stacked, its headings and values as the user reads them, scrolling to the
// foot, editing and clearing guide values, the menu's commands, printing to
// a PDF and the stored properties. With TESSEL_SCREENSHOT_DIR set the sheet
// and its printed page are saved there as pictures.

#include "ZRDFYNReport.h"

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
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace fynreport;

namespace {

// The sheet tests look for texts that come from these figures: 12.5 must read "12.50" and, in
// fractions, "12 1/2", and 1234.5 must read "1,234.50". Change a number here and the expected
// texts change with it.
ZRDCompanyPtr reportCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Acme Tools");
    c->strSymbol = QStringLiteral("ACME");
    c->datLastFY = day(2007, 12, 31);
    c->intLastFY = 2007;
    c->intLatestFYNFY = 2008; // the guide starts with the year after
    c->datLatestQData = day(2008, 9, 30);
    c->datLatestQEnding = day(2008, 6, 30);
    c->datLatestMData = day(2008, 12, 31);
    // The quarters cycle through 0.50 to 0.54, so four in a row that miss the loss below sum to
    // between 2.06 and 2.10.
    for (int k = 0; k < 36; ++k)
        c->vntQEPS[k] = 0.5 + 0.01 * (k % 5);
    // Four quarters in a row that take this one in sum to between -1.47 and -1.44.
    c->vntQEPS[14] = -3; // a year that lost money: its months have no ratio
    // The prices fall by an eighth a month, from 40.5 to 31.625 at the last of the 72, so none
    // reaches zero.
    for (int i = 0; i < 72; ++i)
        c->vntMPrice[i] = 40.5 - 0.125 * i;
    // Ten equal years: 50 over 2 is a high P/E of 25, and 30 over 2 a low P/E of 15.
    for (int i = 0; i < 10; ++i) {
        c->vntYHigh[i] = 50;
        c->vntYLow[i] = 30;
        c->vntYEPS[i] = 2;
    }
    c->vntJFYN->vntBuyBelow[0] = 12.5;
    c->vntJFYN->vntSellAbove[0] = 1234.5;
    return c;
}

struct ReportFixture
{
    ZRDFixedClock clock{QDate(2009, 1, 15)};
    // Declared before the report and so destroyed after it: the report is given a pointer to this
    // factory.
    ZRDFactory factory;
    std::unique_ptr<ZRDFYNReport> report;

    // Leaves a report that is shown and has been drawn once for real. A name, if given, replaces
    // the company's own before the report receives the company.
    explicit ReportFixture(QSize size = QSize(1280, 800), const QString &name = QString())
    {
        // Qt needs its application object before the first widget. The report is therefore made
        // here in the body and not in a member initialiser, which would run before this call.
        guiTestApp();
        report = std::make_unique<ZRDFYNReport>(nullptr, &factory);
        // The grey stored here is the one the Show Shading test expects to get back after
        // switching it off and on.
        report->ReadProperties({{QStringLiteral("BackShadeColor"), 0xE0E0E0}, {QStringLiteral("ShowCircles"), true}});
        report->setPreparedBy(QStringLiteral("JD"));
        report->setUserMode(1);
        ZRDCompanyPtr company = reportCompany();
        if (!name.isEmpty())
            company->strName = name;
        report->setObjCompany(company);
        report->CheckAssistantData();
        report->resize(size);
        report->show();
        report->Draw(); // arms
        report->Draw();
    }

    // The sheet as it stands, drawn again on a recording of the view's size.
    std::unique_ptr<RecordingSurface> record()
    {
        // The recording is as wide as the view but four times as tall, which leaves room for the
        // part of the sheet below the view's foot.
        auto surface = std::make_unique<RecordingSurface>(QSizeF(report->sheetView()->width(), report->sheetView()->height() * 4), 96);
        // The drawing state holds a plain pointer, while the recording belongs to the caller in
        // the end. The pointer must be back on the screen before the recording is destroyed.
        report->drawState().state.surface = surface.get();
        // The sections are drawn one by one because the report's own Draw goes to the screen, as
        // its use just below shows.
        for (int n = 1; n <= 4; ++n)
            report->section(n)->Draw(false);
        report->Draw(); // the screen back
        return surface;
    }
};

} // namespace

TEST(ZRDFYNReportWidget, TheFirstDrawArmsAndTheSectionsStack)
{
    guiTestApp();
    ZRDFactory factory;
    ZRDFYNReport report(nullptr, &factory);
    report.setObjCompany(reportCompany());
    report.resize(1024, 700);
    report.show();
    // The count is taken after show, so that only the two Draw calls below can account for a
    // difference: the first must leave it alone, the second must raise it.
    const int before = report.sheetView()->paperDrawCount();
    report.Draw();
    EXPECT_TRUE(report.isReady());
    EXPECT_EQ(report.sheetView()->paperDrawCount(), before);
    report.Draw();
    EXPECT_GT(report.sheetView()->paperDrawCount(), before);
    // Three seams between four sections, compared exactly: neither a gap nor an overlap of any
    // size is allowed.
    for (int n = 1; n < 4; ++n)
        EXPECT_EQ(report.section(n + 1)->Y1, report.section(n)->Y2) << n;
    // Without its header the sheet starts a line down.
    const float withHeader = report.section(2)->Y1;
    // No Draw follows, so the setter itself has to move the sections.
    report.setShowHeader(false);
    EXPECT_LT(report.section(2)->Y1, withHeader);
}

TEST(ZRDFYNReportWidget, TheSheetReadsAsTheGuideFormDoes)
{
    ReportFixture f;
    auto s = f.record();
    const QStringList texts = s->texts();
    for (const char *wanted : {"1  PRICE EARNINGS ZONES", "2  PRICE ZONES", "Column 5", "Multiplied by 1 1/2",
                               "N/A", "12.50", "1,234.50", "Sep 30", "09/08", "Acme Tools (ACME)"}) {
        // A text has to match whole, apart from spaces at its ends. A longer text that merely
        // contains the wanted words does not count.
        EXPECT_TRUE(texts.contains(QString::fromLatin1(wanted)) ||
                    std::any_of(texts.begin(), texts.end(),
                                [&](const QString &t) { return t.trimmed() == QLatin1String(wanted); }))
            << wanted;
    }
    EXPECT_FALSE(texts.contains(QStringLiteral("-1.0")));
    // Method 1 heads column 6 "Column 2" over "Average High P/E".
    f.report->setHighPEGuideCalcMethod(1);
    // A recording is a snapshot, so the sheet is recorded afresh after each change of a setting.
    const QStringList method1 = f.record()->texts();
    EXPECT_TRUE(method1.contains(QStringLiteral("Column 2")));
    EXPECT_FALSE(method1.contains(QStringLiteral("Column 5")));
    // Fractions: a buy price of 12.5 shows as 12 1/2.
    f.report->setFractionPrice(true);
    EXPECT_TRUE(f.record()->texts().contains(QStringLiteral("12 1/2")));
}

TEST(ZRDFYNReportWidget, NothingOverlapsAtAnyWidth)
{
    for (int width : {1024, 1280, 1920, 2560}) {
        ReportFixture f(QSize(width, 900));
        auto s = f.record();
        // The overlaps are joined into one string and compared with an empty one, so a failure
        // prints the texts that collide and not just a count.
        EXPECT_EQ(overlappingTexts(s->items(), 1.0).join(QStringLiteral("\n")).toStdString(), "") << width;
    }
}

// A company name of 300 letters is cut with an ellipsis on its line, its
// symbol kept, short of the preparer's label.
TEST(ZRDFYNReportWidget, ALongCompanyNameIsCutShortOfThePreparer)
{
    for (int width : {1024, 1920}) {
        ReportFixture f(QSize(width, 900), longCompanyName());
        auto s = f.record();
        EXPECT_EQ(overlappingTexts(s->items(), 1.0).join(QStringLiteral("\n")).toStdString(), "") << width;
        const DrawItem *name = longNameText(s->items());
        // An assertion that stops the test, since the pointer is dereferenced on the next line.
        ASSERT_TRUE(name) << width;
        EXPECT_TRUE(name->text.endsWith(QString(QChar(0x2026)) + QStringLiteral(" (ACME)"))) << name->text.toStdString();
        const DrawItem *preparer = s->findText(QStringLiteral("Prepared by  "));
        ASSERT_TRUE(preparer) << width;
        EXPECT_LT(name->rect.right(), preparer->rect.left()) << width;
    }
}

TEST(ZRDFYNReportWidget, TheSheetScrollsToItsFootAtAnySize)
{
    for (const QSize size : {QSize(1024, 300), QSize(1280, 800), QSize(1920, 1080), QSize(700, 2000)}) {
        ReportFixture f(size);
        QScrollBar *bar = f.report->scrollBar();
        // The scroll bar counts in twips, 1440 to the inch, which is 15 to a pixel at 96 pixels an
        // inch. A view 300 pixels tall thus covers 4500 of them.
        const double viewTwips = f.report->sheetView()->height() * 15.0;
        // At the bar's end, the part scrolled past plus the part in view must reach the content's
        // foot. The extra 1 allows for the bar's whole-number maximum. Where the view already
        // holds the whole sheet, a maximum of 0 passes too.
        EXPECT_GE(bar->maximum() + viewTwips + 1, f.report->contentHeight()) << size.width() << "x" << size.height();
        f.report->UserControl_KeyDown(35, 0); // End
        EXPECT_EQ(bar->value(), bar->maximum());
        f.report->UserControl_KeyDown(36, 0); // Home
        EXPECT_EQ(bar->value(), 0);
    }
}

TEST(ZRDFYNReportWidget, EditingAndClearingAGuideValue)
{
    ReportFixture f;
    QString asked;
    std::optional<float> answer = 14.0f;
    // Answers in place of an input dialog, which would hold the test up. The lambda refers to the
    // two locals, so a later change to the answer takes effect without setting the hook again.
    f.report->askValue = [&](const QString &prompt, float) {
        asked = prompt;
        return answer;
    };
    // A press on the low P/E of 2006 (item 122).
    const auto area = f.report->drawState().state.GetDataObject(122);
    ASSERT_TRUE(area);
    // Ten units in from the corner, so that the press lands inside the cell and not on its edge.
    const float x = area->objUpperLeft()->X + 10, y = area->objUpperLeft()->Y + 10;
    f.report->pointerMoved(0, 0, x, y);
    f.report->pointerPressed(1, 0, x, y);
    EXPECT_EQ(asked, QStringLiteral("Enter Low P/E Ratio for 2006"));
    EXPECT_EQ(f.report->model().number(122), 14);
    EXPECT_TRUE(f.report->IsDirty());
    // The entry must reach the company's record as well as the model; element 2 of the list is the
    // year 2006.
    EXPECT_EQ(f.report->objCompany()->vntJFYN->vntLowPE[2], 14);

    // Cancel changes nothing.
    f.report->setIsDirty(false);
    // An empty optional is how the hook reports a cancelled entry.
    answer.reset();
    f.report->pointerPressed(1, 0, x, y);
    EXPECT_FALSE(f.report->IsDirty());

    // Clear from the menu: empty, and the year's sum with it.
    f.report->execMenu = [](QMenu *menu, const QPoint &) -> QAction * {
        for (QAction *a : menu->actions())
            if (a->data().toInt() == zrdClear)
                return a;
        // No action means the menu was dismissed. If it offered no Clear, the value would stay and
        // the checks below would fail.
        return nullptr;
    };
    f.report->pointerPressed(2, 0, x, y);
    EXPECT_TRUE(f.report->model().isCleared(122));
    EXPECT_EQ(f.report->model().number(132), 0);
    EXPECT_TRUE(f.report->IsDirty());
}

TEST(ZRDFYNReportWidget, MenuCommandsAsTheUserChoosesThem)
{
    ReportFixture f;
    // An unknown command (a caption the string table gave a separator)
    // changes nothing.
    const ZRDCompanyPtr before = f.report->objCompany();
    f.report->pointerMoved(0, 0, 100, 100);
    f.report->DoMenuCommand(57);
    f.report->DoMenuCommand(999);
    EXPECT_FALSE(f.report->IsDirty());
    EXPECT_EQ(f.report->objCompany()->vntJFYN->vntHiPE, before->vntJFYN->vntHiPE);

    // Show Shading: off puts the grey aside, on brings it back; with nothing
    // put aside it comes back light grey, never black.
    f.report->DoMenuCommand(zrdShowShading);
    EXPECT_EQ(f.report->GridShadeColor(), 0xFFFFFF);
    f.report->DoMenuCommand(zrdShowShading);
    EXPECT_EQ(f.report->GridShadeColor(), 0xE0E0E0);
    ReportFixture plain;
    plain.report->setGridShadeColor(0xFFFFFF);
    plain.report->DoMenuCommand(zrdShowShading);
    EXPECT_EQ(plain.report->GridShadeColor(), DefaultShadeColor);

    // The guide method from the guide line's submenu.
    QSignalSpy method(f.report.get(), &ZRDFYNReport::CalcHighPEGuideMethod);
    const auto guide = f.report->drawState().state.GetDataObject(154);
    ASSERT_TRUE(guide);
    f.report->pointerMoved(0, 0, guide->objUpperLeft()->X + 5, guide->objUpperLeft()->Y + 5);
    f.report->SetPopUpMenu(154);
    // The submenu's entries count from 0 and the methods from 1: entry 0 must arrive in the signal
    // as method 1.
    f.report->DoMenuCommand(zrdHighPEGuide, 0);
    ASSERT_EQ(method.size(), 1);
    EXPECT_EQ(method[0][0].toInt(), 1);
    // Under method 1 the guide line, item 154, takes its number from item 114.
    EXPECT_EQ(f.report->model().number(154), f.report->model().number(114));

    // What's This on empty space: text 1999 and help topic 23000.
    QSignalSpy help(f.report.get(), &ZRDFYNReport::MoreHelp);
    f.report->pointerMoved(0, 0, 5, 5);
    f.report->execMenu = [](QMenu *menu, const QPoint &) -> QAction * {
        for (QAction *a : menu->actions())
            if (a->data().toInt() == zrdWhatsThis)
                return a;
        return nullptr;
    };
    f.report->pointerPressed(2, 0, 5, 5);
    EXPECT_TRUE(f.report->tipVisible());
    EXPECT_TRUE(f.report->tipText().contains(QStringLiteral("Brenmark")));
    // The click on the link has to do two things: emit the help topic and close the tip.
    QTest::mouseClick(f.report->moreHelpLink(), Qt::LeftButton);
    ASSERT_EQ(help.size(), 1);
    EXPECT_EQ(help[0][0].toInt(), 23000);
    EXPECT_FALSE(f.report->tipVisible());
}

TEST(ZRDFYNReportWidget, PrintsOnePortraitPageAndComesBack)
{
    ReportFixture f;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("guide.pdf"));
    ASSERT_TRUE(printToPdf(pdf, [&](QPrinter &p) { return f.report->PrintReport(p); }));
    const QStringList pages = pdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 1);
    // The page comes back as one run of text, so these are looked for inside it, unlike the whole
    // texts matched on the sheet.
    for (const char *wanted : {"PRICE EARNINGS ZONES", "PRICE ZONES", "CUMULATIVE EARNINGS", "Acme Tools (ACME)",
                               "N/A", "Tessel Portfolio Guide"})
        EXPECT_TRUE(pages[0].contains(QString::fromLatin1(wanted))) << wanted;
    // Printing borrows the drawing state the screen uses. Were it not given back, the next screen
    // draw would still be aimed at the printer.
    EXPECT_FALSE(f.report->drawState().state.blnPrinter);
    EXPECT_EQ(f.report->drawState().state.surface, &f.report->sheetView()->paper());
    const QString shots = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        QFile::copy(pdf, QDir(shots).filePath(QStringLiteral("fynreport-print.pdf")));
        pdfToPngs(pdf, QDir(shots).filePath(QStringLiteral("fynreport-print")));
    }

    // Nothing leaves the page or overlaps on Letter or A4.
    for (const QSizeF inches : {QSizeF(8.5, 11), QSizeF(8.27, 11.69)}) {
        // 600 units to the inch, less half an inch in all each way: Letter gives 4800 by 6300, A4
        // 4662 by 6714.
        RecordingSurface page(QSizeF(inches.width() * 600 - 300, inches.height() * 600 - 300), 600, true);
        f.report->PrintOn(page);
        EXPECT_EQ(overlappingTexts(page.items(), 4.0).join(QStringLiteral("\n")).toStdString(), "");
        for (const DrawItem &item : page.items()) {
            // Blank texts put no ink on the page, so they may reach past its edge.
            if (item.kind == DrawItem::Kind::Text && !item.text.trimmed().isEmpty()) {
                EXPECT_LE(item.rect.bottom(), page.deviceSize().height() + 1) << item.text.toStdString();
                EXPECT_LE(item.rect.right(), page.deviceSize().width() + 1) << item.text.toStdString();
            }
        }
    }

    // Printing before the sheet was ever drawn gives the screen its state
    // back, and only arms the sheet.
    ZRDFactory factory;
    ZRDFYNReport fresh(nullptr, &factory);
    fresh.setObjCompany(reportCompany());
    printToPdf(dir.filePath(QStringLiteral("early.pdf")), [&](QPrinter &p) { return fresh.PrintReport(p); });
    // The print counts as the first, arming draw.
    EXPECT_TRUE(fresh.isReady());
    EXPECT_FALSE(fresh.drawState().state.blnPrinter);
    EXPECT_EQ(fresh.drawState().state.SmallFont, fresh.SmallFont());
}

TEST(ZRDFYNReportWidget, StoredPropertiesComeBack)
{
    guiTestApp();
    ZRDFactory factory;
    ZRDFYNReport a(nullptr, &factory);
    // The values stored here include some that differ from the defaults checked at the end
    // (section 1, no circles), so a property that was not carried over shows up.
    a.setGridShadeColor(0xE0E0E0);
    a.setCurrentSection(3);
    a.setHighPEGuideCalcMethod(1);
    a.setZoneType(1);
    a.setShowCircles(true);
    a.setIsDirty(true);
    const QVariantMap bag = a.WriteProperties();
    // The grid's shade is stored under the key BackShadeColor; the key and the accessor have
    // different names.
    EXPECT_EQ(bag.value(QStringLiteral("BackShadeColor")).toInt(), 0xE0E0E0);
    EXPECT_FALSE(bag.contains(QStringLiteral("IsDirty")));
    ZRDFYNReport b(nullptr, &factory);
    b.ReadProperties(bag);
    EXPECT_EQ(b.GridShadeColor(), 0xE0E0E0);
    EXPECT_EQ(b.CurrentSection(), 3);
    EXPECT_EQ(b.HighPEGuideCalcMethod(), 1);
    EXPECT_EQ(b.ZoneType(), 1);
    EXPECT_TRUE(b.ShowCircles());
    EXPECT_FALSE(b.IsDirty());
    // With an empty bag each property falls back to its default.
    ZRDFYNReport empty(nullptr, &factory);
    empty.ReadProperties({});
    EXPECT_EQ(empty.CurrentSection(), 1);
    EXPECT_FALSE(empty.ShowCircles());
}

TEST(ZRDFYNReportLook, ScreenshotsOfTheSheet)
{
    const QString shots = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    if (shots.isEmpty())
        GTEST_SKIP() << "TESSEL_SCREENSHOT_DIR not set";
    for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)}) {
        ReportFixture f(size);
        // Lets waiting layout and paint events run, so that the picture shows the finished sheet.
        QApplication::processEvents();
        f.report->grab().save(QDir(shots).filePath(QStringLiteral("fynreport-%1.png").arg(size.width())));
        f.report->UserControl_KeyDown(35, 0);
        QApplication::processEvents();
        f.report->grab().save(QDir(shots).filePath(QStringLiteral("fynreport-%1-foot.png").arg(size.width())));
    }
}
