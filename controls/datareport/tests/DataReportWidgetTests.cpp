// The control as a host and a user drive it: defaults of new and restored
// controls, properties that redraw, the right-click menu and the tip, the
// scroll range, printing to PDF, and a screenshot for the eye.

#include "ZRDDataReport.h"

#include "DataReportTestSupport.h"
#include "DataReportView.h"
#include "QtPrinters.h"
#include "TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A control shown at a size, with a company, drawn (the first Draw arms).
struct ShownReport
{
    // Members are built in the order they are declared, so this one has to stay above report: a
    // QWidget constructed before the QApplication exists ends the program.
    QApplication *app = guiTestApp(); // before the first widget
    ZRDDataReport report;

    // Tests create the company before this object, so it is destroyed after the control that was
    // given a pointer to it.
    explicit ShownReport(const ZRDCompany *company, QSize size = QSize(1200, 800))
    {
        report.setUserMode(1);
        report.setShowHeader(true);
        report.setObjCompany(company);
        report.resize(size);
        report.show();
        // Both calls are needed. The first only arms the control, and the second lays the report
        // out; after one call alone no item would have an area and corner() would fail.
        report.Draw();
        report.Draw();
    }
    DataReportModel &model() { return report.model(); }
    // The top-left corner of an item's area (twips of the surface).
    QPointF corner(int id)
    {
        // EXPECT and not ASSERT, because ASSERT returns void and cannot stand in a function with a
        // result. When the area is missing the failure is recorded with the item's id and the test
        // goes on with the point (0, 0).
        const auto area = model().drawState().GetDataObject(id);
        EXPECT_TRUE(area) << id;
        return area ? QPointF(area->objUpperLeft()->X, area->objUpperLeft()->Y) : QPointF();
    }
    // Right press at a point and a chosen menu command.
    void rightClick(QPointF at, int command)
    {
        // The chooser stands in for the popup and returns the command whatever the menu holds, so
        // no window opens and the test does not wait for a user. Being captured by value, the
        // command stays valid for as long as the control keeps the chooser.
        report.setMenuChooser([command](const mdlMenu::PopupMenu &) { return command; });
        // The pointer goes to the point first, as a real mouse would, so that the model's current
        // area matches the place pressed.
        report.model().PointerMove(float(at.x()), float(at.y()));
        // Button 2 is the right button; the coordinates are twips of the surface, as corner()
        // returns them.
        report.HandleMouseDown(2, float(at.x()), float(at.y()));
    }
};

// Flattens a menu to its tags, the item group before the bottom group, with a star on checked
// entries: a checked 56 followed by an unchecked 53 gives "56*", "53". The loop ends at intCount,
// which is the number of entries in use.
QStringList menuEntries(const mdlMenu::PopupMenu &menu)
{
    QStringList entries;
    for (const mdlMenu::MenuGroup *group : {&menu.mnuItem, &menu.mnuItemBottom})
        for (int i = 0; i < group->intCount; ++i)
            entries << group->elements[i].tag + (group->elements[i].checked ? QStringLiteral("*") : QString());
    return entries;
}

} // namespace

TEST(DataReportControl, NewAndRestoredControlsTakeTheirOwnDefaults)
{
    guiTestApp();
    ZRDDataReport made;
    EXPECT_EQ(made.CurrentSection(), csSection1);
    EXPECT_FALSE(made.ShowHeader());
    EXPECT_FALSE(made.AutoRedraw());
    // The sections between the semicolons are for positive, negative, zero and null values. The
    // third is three blanks, which is why a zero amount appears as blanks and not as 0.000.
    EXPECT_EQ(made.model().strNumberFormat(), "#,##0.000;-#,##0.000 ;   ;  "); // edition 0 in full
    EXPECT_EQ(made.LargeFont().name, "Arial Narrow");
    EXPECT_EQ(made.TitleFont().name, "Times New Roman");

    ZRDDataReport restored;
    // An empty bag makes every property fall back on the default for restored controls. These
    // differ from those of a new control: header and automatic redraw are on here and off above.
    restored.ReadProperties({});
    EXPECT_EQ(restored.CurrentSection(), csSection0);
    EXPECT_TRUE(restored.ShowHeader());
    EXPECT_TRUE(restored.AutoRedraw());

    // A stored edition brings its number format and texts along.
    ZRDDataReport sibling;
    sibling.ReadProperties({{QStringLiteral("ProgramPlatform"), 1}, {QStringLiteral("DataColor"), 0x00FF00}});
    EXPECT_EQ(sibling.model().strNumberFormat(), "#,##0.00;-#,##0.00 ;   ;  ");
    EXPECT_EQ(sibling.model().loadString(5), "All stored figures, two decimals");
    auto company = filledCompany();
    sibling.setObjCompany(company.get());
    // The texts are built when the company is assigned, so they can be read although this control
    // was neither shown nor drawn. Edition 1 turns 42.5 into two decimals without a currency
    // symbol.
    EXPECT_EQ(sibling.model().values()[cloPart1f].text, "42.50");
    const QVariantMap bag = sibling.WriteProperties();
    EXPECT_EQ(bag.value("ProgramPlatform"), 1);
    EXPECT_EQ(bag.value("DataColor"), 0x00FF00);
    // Neither ForeColor nor LargeFont was in the bag that was read, yet only the font is written
    // back, so code that reads a written bag must cope with absent keys.
    EXPECT_FALSE(bag.contains("ForeColor"));
    EXPECT_TRUE(bag.contains("LargeFont"));
}

TEST(DataReportControl, FirstDrawOnlyArmsTheControl)
{
    guiTestApp();
    auto company = filledCompany();
    ZRDDataReport report;
    report.setObjCompany(company.get());
    report.resize(900, 600);
    report.show();
    // Queued show, resize and paint events have to run first; otherwise the blank check would pass
    // merely because nothing had yet had a chance to draw.
    QCoreApplication::processEvents();
    // Shown, resized, given a redrawing assignment and armed: the surface
    // stays blank and no item answers the pointer until the host's second
    // Draw.
    const auto blank = [&report](const char *step) {
        EXPECT_EQ(report.view()->paper().keptCount(), 0) << step;
        EXPECT_FALSE(report.model().drawState().GetDataObject(cloPart1a)) << step;
        // Two different points, so that at least one of them is a real change of position wherever
        // the pointer stood before.
        QTest::mouseMove(report.view(), QPoint(60, 60));
        QTest::mouseMove(report.view(), QPoint(100, 100));
        EXPECT_FALSE(report.model().currentArea()) << step;
    };
    blank("shown");
    report.resize(1000, 700);
    QCoreApplication::processEvents();
    blank("resized");
    // A new control has its header off, so this assignment is a real change and not one that could
    // be passed over as equal.
    report.setShowHeader(true);
    QCoreApplication::processEvents();
    blank("assigned");
    report.Draw();
    QCoreApplication::processEvents();
    blank("armed");
    report.Draw();
    EXPECT_GT(report.view()->paper().keptCount(), 0);
    const auto area = report.model().drawState().GetDataObject(cloPart1a);
    ASSERT_TRUE(area);
    // The area is in twips of the surface: toDevice turns it into pixels, and subtracting the
    // scroll offset gives the point within the view. The 20 twips lead inside the item; at 15
    // twips to the pixel they are 1.33 pixels, more than the half pixel toPoint can round away.
    const QPoint at = (report.view()->paperSurface().toDevice(area->objUpperLeft()->X + 20,
                                                               area->objUpperLeft()->Y + 20)
                       - QPointF(report.view()->scrollOffset()))
                          .toPoint();
    QTest::mouseMove(report.view(), at);
    ASSERT_TRUE(report.model().currentArea());
    EXPECT_EQ(report.model().currentArea()->enumObject(), cloPart1a);
}

TEST(DataReportControl, FractionsOnlyInExperiencedMode)
{
    auto company = filledCompany();
    ShownReport r(company.get());
    QSignalSpy changed(&r.report, &ZRDDataReport::propertyChanged);

    r.report.setUserMode(0);
    // Counted after the mode change, so that a redraw caused by the mode itself is not charged to
    // the refused assignment.
    const int draws = r.report.view()->paperDrawCount();
    r.report.setFractionPrice(true);
    EXPECT_FALSE(r.report.FractionPrice());
    EXPECT_EQ(r.report.view()->paperDrawCount(), draws); // nothing changed, nothing drawn
    // The signal is sent even though the value was refused. takeLast reads the newest one,
    // whatever the mode change may have sent before it.
    EXPECT_EQ(changed.takeLast().at(0).toString(), "FractionPrice");

    r.report.setUserMode(1);
    r.report.setFractionPrice(true);
    EXPECT_TRUE(r.report.FractionPrice());
    EXPECT_EQ(r.model().values()[cloPart1h].text, "$31 1/8");
    // values() holds the text built from the company and itemText() the one in the draw state;
    // both change with the assignment, without a call to Draw here.
    EXPECT_EQ(r.model().drawState().itemText(cloPart1h), "$31 1/8");

    // Back to beginner: fractions off and the header shown, the price texts
    // left until the next company or fraction change.
    r.report.setShowHeader(false);
    r.report.setUserMode(0);
    EXPECT_FALSE(r.report.FractionPrice());
    EXPECT_TRUE(r.report.ShowHeader());
    EXPECT_EQ(r.model().values()[cloPart1h].text, "$31 1/8");
    // Assigning the same company again still rebuilds the texts; it is not skipped as unchanged.
    r.report.setObjCompany(company.get());
    EXPECT_EQ(r.model().values()[cloPart1h].text, "$31.125");
}

TEST(DataReportControl, MenuByUserMode)
{
    auto company = filledCompany();
    ShownReport r(company.get());
    struct Case
    {
        qint32 mode;
        bool header;
        bool fractions;
        QStringList entries;
    };
    // Entry 56 carries the star with the header on, 53 with fractions on. Modes 0 and 2 leave 50
    // as the single entry.
    const Case cases[] = {
        {1, true, false, {"56*", "53", "51", "50"}},
        {1, false, true, {"56", "53*", "51", "50"}},
        {0, true, false, {"50"}},
        {2, true, false, {"50"}},
    };
    for (const Case &c : cases) {
        // The mode has to be set first: fractions are refused in mode 0, and changing to mode 0
        // resets both fractions and header.
        r.report.setUserMode(c.mode);
        r.report.setShowHeader(c.header);
        r.report.setFractionPrice(c.fractions);
        r.report.SetPopUpMenu(cloPart1a);
        EXPECT_EQ(menuEntries(r.report.popupMenu()), c.entries) << c.mode;
    }
    // The separator's caption draws a line; What's This has its caption.
    r.report.setUserMode(1);
    r.report.SetPopUpMenu(cloGeneral);
    EXPECT_EQ(r.report.popupMenu().mnuItemBottom.elements[0].caption, "-");
    EXPECT_EQ(r.report.popupMenu().mnuItemBottom.elements[1].caption, "What's This?");
}

TEST(DataReportControl, HeaderCommandRedrawsWithoutStoringTheProperty)
{
    auto company = filledCompany();
    ShownReport r(company.get());
    QSignalSpy changed(&r.report, &ZRDDataReport::propertyChanged);
    const float profileTop = r.model().band(2).Y1;
    r.rightClick(r.corner(cloPart1a), zrdShowHeader);
    EXPECT_FALSE(r.report.ShowHeader());
    // Without the header, band 2 moves up to the very top of the surface.
    EXPECT_EQ(r.model().band(2).Y1, 0);
    EXPECT_GT(profileTop, 0);
    // The command toggles ShowHeader without sending propertyChanged, unlike an assignment through
    // a setter such as setFractionPrice, so a host listening to the signal does not hear of it.
    EXPECT_EQ(changed.count(), 0);
    // The corner is asked for again because the redraw laid the report out anew.
    r.rightClick(r.corner(cloPart1a), zrdShowHeader);
    EXPECT_TRUE(r.report.ShowHeader());
}

TEST(DataReportControl, WhatsThisTipAsksTheHostForHelp)
{
    auto company = filledCompany();
    ShownReport r(company.get());
    QSignalSpy help(&r.report, &ZRDDataReport::MoreHelp);

    r.rightClick(r.corner(cloPart1a) + QPointF(20, 20), zrdWhatsThis);
    ASSERT_TRUE(r.report.toolTipVisible());
    EXPECT_EQ(r.report.toolTipLabel()->text(), "The ticker symbol the company trades under.");
    EXPECT_EQ(r.report.moreHelpLink()->text(), "more help");
    // The tip's corner is the item's corner.
    const QPointF corner = r.report.view()->paperSurface().toDevice(r.corner(cloPart1a));
    EXPECT_NEAR(r.report.toolTipBox()->x(), corner.x(), 2);
    EXPECT_NEAR(r.report.toolTipBox()->y(), corner.y() - r.report.view()->scrollOffset().y(), 2);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(r.report.moreHelpLink(), &release);
    // ASSERT, since takeFirst on an empty list would crash. Taking the signal out also leaves the
    // spy empty for the next step.
    ASSERT_EQ(help.count(), 1);
    EXPECT_EQ(help.takeFirst().at(0).toInt(), 1101);
    EXPECT_FALSE(r.report.toolTipVisible());

    // On no item: the report as a whole, at the point clicked.
    const QPointF empty(30, r.model().band(1).Y1 + 30);
    r.rightClick(empty, zrdWhatsThis);
    EXPECT_EQ(r.report.toolTipLabel()->text(), "The data report lists every stored figure of the company.");
    QApplication::sendEvent(r.report.moreHelpLink(), &release);
    EXPECT_EQ(help.takeFirst().at(0).toInt(), 1999);

    // An item without a text names its help number; any key closes the tip.
    r.rightClick(r.corner(cloPart2m) + QPointF(5, 5), zrdWhatsThis);
    EXPECT_EQ(r.report.toolTipLabel()->text(), "Shares outstanding at the end of each year.");
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(&r.report, &f1);
    EXPECT_FALSE(r.report.toolTipVisible());
    // F1 closes the tip like any other key and does not ask the host for help. The check works
    // because both earlier signals were taken out of the spy.
    EXPECT_TRUE(help.isEmpty());
    // Asked of the model directly, since no item fills entry 117 and there is nothing on the
    // surface to click.
    EXPECT_EQ(r.model().WhatsThisText(117), "Help Context ID = 1117");
}

TEST(DataReportControl, PointerEventsOnlyFromTheControlsOwnFace)
{
    auto company = filledCompany();
    ShownReport r(company.get());
    QSignalSpy moves(&r.report, &ZRDDataReport::MouseMove);
    QMouseEvent overSurface(QEvent::MouseMove, QPointF(50, 50), QPointF(50, 50), Qt::NoButton, Qt::NoButton,
                            Qt::NoModifier);
    QApplication::sendEvent(r.report.view(), &overSurface);
    EXPECT_EQ(moves.count(), 0);
    // A point just right of the view, where the control's own face shows. sendEvent does no hit
    // testing, so the receiver is the one named in the call and the position is only what the
    // control reads.
    const QPointF strip(r.report.view()->width() + 0.5, 40);
    QMouseEvent overFace(QEvent::MouseMove, strip, strip, Qt::NoButton, Qt::NoButton, Qt::ShiftModifier);
    QApplication::sendEvent(&r.report, &overFace);
    ASSERT_EQ(moves.count(), 1);
    // The second argument carries the modifier keys, and Shift alone arrives as 1.
    EXPECT_EQ(moves.first().at(1).toInt(), 1);
}

TEST(DataReportControl, ScrollRangeFollowsTheReport)
{
    auto company = filledCompany();
    company->strNotes.clear();
    // A control taller than its report: range 0, never negative.
    {
        ShownReport r(company.get(), QSize(600, 2000));
        EXPECT_EQ(r.report.scrollBar()->maximum(), 0);
        // The surface fills at least the control's height: 2000 pixels at 15 twips are 30000
        // twips, less one for rounding.
        EXPECT_GE(r.report.surfaceHeightTwips(), 2000 * 15.0 - 1);
    }
    ShownReport r(company.get(), QSize(1200, 500));
    QScrollBar *bar = r.report.scrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // One step of the bar is 10 twips, and the range is the part of the surface that does not fit.
    // With 500 pixels, or 7500 twips, in view, a surface of 20000 twips gives 12500 * 0.1 = 1250
    // steps. A half is rounded to the even number, so 1250.5 also gives 1250.
    EXPECT_EQ(bar->maximum(), int(vb::roundHalfEven((r.report.surfaceHeightTwips() - 500 * 15.0) * 0.1)));
    bar->setValue(bar->maximum() / 2);
    const int half = bar->value();
    r.report.Draw();
    // Draw lays out the report and keeps the place the user scrolled to, within one step.
    EXPECT_NEAR(bar->value(), half, 1);
    // Steps become pixels by way of twips: a value of 600 is 6000 twips, or 400 pixels.
    EXPECT_EQ(r.report.view()->scrollOffset().y(), int(std::lround(10.0 * bar->value() / 15.0)));

    // GotoSection scrolls the band's top into view, at most to the end.
    r.report.GotoSection(csSection3);
    // The band's top is in twips and the bar counts tens of them, hence the factor 0.1; a band
    // close to the end stops at the maximum.
    EXPECT_NEAR(bar->value(), std::min(double(bar->maximum()), r.model().band(csSection3).Y1 * 0.1), 1);
    r.report.GotoSection(csSection4 + 2);
    EXPECT_EQ(bar->value(), 0);
}

TEST(DataReportControl, WithoutACompanyItIsASmallPicture)
{
    guiTestApp();
    ZRDDataReport report;
    report.show();
    report.resize(800, 600);
    QCoreApplication::processEvents();
    // The size asked for is overruled: 382.5 / 15 is 25.5 pixels, rounded to 26.
    EXPECT_EQ(report.size(), QSize(26, 26)); // 382.5 twips
    EXPECT_FALSE(report.pictureLabel()->isHidden());
    EXPECT_TRUE(report.view()->isHidden());
}

TEST(DataReportControl, LogoThatIsNoPictureKeepsThePreviousOne)
{
    guiTestApp();
    QTemporaryDir dir;
    const QString picture = dir.filePath("logo.png");
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(picture));
    const QString text = dir.filePath("logo.txt");
    ASSERT_TRUE(writeTestFile(text, "not a picture"));

    ZRDDataReport report;
    report.setLogoImage(picture);
    EXPECT_EQ(report.model().drawState().imgLogo.size(), QSize(40, 20));
    report.setLogoImage(text);
    EXPECT_EQ(report.model().drawState().imgLogo.size(), QSize(40, 20));
    // The property takes the new path although the old picture stays, so path and picture need not
    // belong together.
    EXPECT_EQ(report.LogoImage(), text);
    report.setLogoImage(dir.filePath("missing.png"));
    // A missing file is treated differently from an unreadable one: it clears the picture.
    EXPECT_TRUE(report.model().drawState().imgLogo.isNull());
}

TEST(DataReportControl, PrintsLongNotesOnFurtherPagesAndKeepsTheScreen)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    auto company = filledCompany();
    QStringList notes;
    for (int i = 1; i <= 80; ++i)
        notes << QStringLiteral("Note %1: the order book ~F50 stayed full ~203 through the quarter.").arg(i);
    company->strNotes = notes.join(QStringLiteral("\r\n"));
    ShownReport r(company.get());
    const auto screenArea = r.model().drawState().GetDataObject(cloPart1a);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("report.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    ASSERT_TRUE(r.report.PrintReport(printer));

    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // False when the program did not start or took longer than ten seconds, in which case there is
    // no output to examine.
    ASSERT_TRUE(text.waitForFinished(10000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so the split leaves an empty part after the last
    // page, which would otherwise count as a page without title and footer.
    const QStringList pages = printed.split(QChar(0x0C), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 3);
    for (const QString &page : pages)
        EXPECT_TRUE(page.contains("Company Data Report") && page.contains("Printed with Tessel")) << page.toStdString();
    // The last note shows that the text was carried through to the end, and that the tags within
    // it are printed as they stand.
    EXPECT_TRUE(printed.contains("Note 80: the order book ~F50 stayed full ~203 through the quarter."));
    EXPECT_TRUE(printed.contains("Example Works"));
    // The screen kept its areas and draws again.
    EXPECT_FALSE(r.model().drawState().blnPrinter);
    EXPECT_NE(r.model().drawState().GetDataObject(cloPart1a), nullptr);
    EXPECT_NE(screenArea, nullptr);
    EXPECT_EQ(r.model().drawState().picDataReportReport, nullptr);
}

// Pictures of the report for the eye, at the widths of common screens, and
// its printed pages on Letter and A4; run under a real X server with
// TESSEL_SCREENSHOT_DIR set.
TEST(DataReportControl, Screenshots)
{
    const QString folder = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "TESSEL_SCREENSHOT_DIR is not set";
    auto company = filledCompany();
    for (const QSize size : {QSize(1024, 768), QSize(1280, 800), QSize(1920, 1080), QSize(2560, 1440)}) {
        // A new control for each size, so that the outline and scroll position set below do not
        // carry over into the next size's top picture.
        ShownReport r(company.get(), size);
        QCoreApplication::processEvents();
        r.report.grab().save(QDir(folder).filePath(QStringLiteral("datareport-%1-top.png").arg(size.width())));
        r.report.setShowSectionOutline(true);
        r.report.GotoSection(csSection1);
        // Pending layout and paint events run before the grab, so that the picture shows the new
        // position.
        QCoreApplication::processEvents();
        r.report.grab().save(QDir(folder).filePath(QStringLiteral("datareport-%1.png").arg(size.width())));
        r.report.scrollBar()->setValue(r.report.scrollBar()->maximum());
        QCoreApplication::processEvents();
        r.report.grab().save(QDir(folder).filePath(QStringLiteral("datareport-%1-end.png").arg(size.width())));
    }
    for (const QPageSize::PageSizeId paperSize : {QPageSize::Letter, QPageSize::A4}) {
        ShownReport r(company.get());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(paperSize));
        printer.setOutputFileName(QDir(folder).filePath(
            QStringLiteral("datareport-%1.pdf").arg(paperSize == QPageSize::A4 ? "a4" : "letter")));
        r.report.PrintReport(printer);
    }
}
