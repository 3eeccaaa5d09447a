// The comparison control as the host and the user drive it: its stored
// properties, layout and scrolling, keys, the pop-up menu, Refresh Data
// with the host, double clicks, help, the tip, a missing string table and
// printing.

#include "ComparisonDialog.h"
#include "ComparisonTestSupport.h"
#include "LayoutChecks.h"
#include "NextModal.h"
#include "RecordingSurface.h"
#include "TwipsView.h"
#include "ZRDComparison.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace ComparisonLayout;

// A control showing a stored comparison of some companies, as the host
// shows one.
struct Shown
{
    // Comes first because members are built in the order they are declared, and no widget can be
    // built before the QApplication exists.
    QApplication *app = guiTestApp();
    ZRDComparison control;
    ZRDComparePtr record = std::make_shared<ZRDCompare>();
    QVector<ZRDCompanyPtr> companies;
    QStringList messages;

    explicit Shown(int count = 3, QSize size = QSize(900, 600), QVariantMap bag = {})
    {
        for (int c = 0; c < count; ++c) {
            // The record lists the same ids in the same order as the companies, 101 for the first;
            // Refresh Data asks the host for companies by these ids.
            companies << studiedCompany(QStringLiteral("Company %1").arg(c + 1), QStringLiteral("C%1").arg(c), 101 + c);
            record->vntCompanyID << 101 + c;
        }
        // Set before anything else is done to the control, so messages raised during set-up are
        // collected too, and no box waits for a user.
        control.setMessageBox([this](const QString &text, int) { messages << text; });
        if (bag.isEmpty())
            bag = {{QStringLiteral("MarkWidth"), 4}, {QStringLiteral("ShowHeader"), true},
                   {QStringLiteral("ShowCircles"), false}};
        control.ReadProperties(bag);
        control.Clear();
        control.setMarkSection(-1);
        // The record goes in before the companies, as the model asks, and CompileData needs both
        // to work out the texts.
        control.setObjCompare(record);
        control.setVntCompanies(companies);
        control.CompileData();
        // As stored: the record holds what the sheet shows.
        control.objCompare();
        // Compiling has changed texts since the record was given. With the flag cleared, a dirty
        // control later on comes from what the test itself did.
        control.setBlnDirty(false);
        control.Refresh();
        control.resize(size);
        control.show();
        // Lets the show and resize events run, so that the layout is done before a test measures
        // it or points at a line.
        QApplication::processEvents();
    }
    // The x of the middle of company column c.
    static float column(int c) { return SheetRight - float(ColumnCount - c) * ColumnWidth + ColumnWidth / 2; }
    // Puts the pointer halfway down the area of an object, at the given x, as a mouse move would;
    // the control then takes that object as its current one.
    void pointAt(int code, float x)
    {
        ClickArea *area = control.sheet().clickArea(code);
        // A failed assertion leaves pointAt but not the test that called it.
        ASSERT_TRUE(area);
        const float y = (area->objUpperLeft()->Y + area->objLowerRight()->Y) / 2;
        control.sheetMouseMove(x, y, SheetSurface::Sheet);
    }
};

QStringList pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // A missing program or a run of over ten seconds gives an empty list, so the page count fails
    // and the test does not hang.
    if (!p.waitForFinished(10000))
        return {};
    // The tool ends each page with a form feed, so the split leaves an empty piece after the last
    // page. The loop below takes such pieces off, and the size of the list is then the number of
    // pages.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    while (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// A recording that answers as the printer's paper does.
class PaperOf : public RecordingSurface
{
public:
    // The surface is the printable part of the page: half an inch less than the paper each way, a
    // quarter at each edge. Letter at 300 dpi is 2550 by 3300 pixels, the surface 2400 by 3150 and
    // the offset 75.
    PaperOf(const QPageSize &size, double dpi)
        : RecordingSurface(size.sizePixels(int(dpi)) - QSize(int(dpi / 2), int(dpi / 2)), dpi, true)
    {
        const QSize whole = size.sizePixels(int(dpi));
        m_page.physicalWidth = whole.width();
        m_page.physicalHeight = whole.height();
        m_page.offsetX = m_page.offsetY = dpi / 4;
        m_page.printableWidth = deviceSize().width();
        m_page.printableHeight = deviceSize().height();
    }
    PageGeometry pageGeometry() const override { return m_page; }

private:
    PageGeometry m_page;
};

} // namespace

TEST(ComparisonWidget, PropertiesAndTheirReports)
{
    Shown s;
    ZRDComparison &c = s.control;
    // Attached after the set-up, so reports from reading the bag are not in it.
    QSignalSpy reports(&c, &ZRDComparison::propertyChanged);

    // A factor below 1 leaves the old value in place.
    c.setFontFactor(0.5f);
    EXPECT_EQ(c.FontFactor(), 1.0f);
    c.setFontFactor(1.5f);
    EXPECT_EQ(c.FontFactor(), 1.5f);
    c.setFontFactor(1.0f);

    c.setUserMode(0);
    c.setZoneType(1);
    EXPECT_EQ(c.ZoneType(), 0) << "a beginner sees thirds";
    c.setUserMode(1);
    c.setZoneType(1);
    EXPECT_EQ(c.ZoneType(), 1);
    c.setUserMode(0);
    // Going back to beginner mode is enough to bring the zone type back to 0; nobody set it.
    EXPECT_EQ(c.ZoneType(), 0);

    struct Case
    {
        int set, stored, gray;
        bool frame;
    };
    // Numbers out of range are brought to the nearest end, 7 to 4 and -5 to -1. Section 1 is kept
    // as 1 but greys as 2 does, and 0 is kept while nothing is greyed. A frame is drawn from
    // section 1 upwards.
    const Case sections[] = {{7, 4, 4, true}, {-5, -1, -1, false}, {2, 2, 2, true}, {1, 1, 2, true},
                             {0, 0, -1, false}};
    for (const Case &k : sections) {
        c.setMarkSection(k.set);
        EXPECT_EQ(c.MarkSection(), k.stored) << k.set;
        EXPECT_EQ(c.model().data().enumGraySection, k.gray) << k.set;
        EXPECT_EQ(!c.sectionFrame().isEmpty(), k.frame) << k.set;
    }

    // The properties set above have reported already. ShowHeader was true in the bag, so the first
    // call is a change and the second, with the same value, reports nothing.
    reports.clear();
    c.setShowHeader(false);
    c.setShowHeader(false);
    EXPECT_EQ(reports.count(), 1);

    // The host's stored bag comes back as it was; defaults are not written.
    Shown fresh;
    // MarkWidth went in as the whole number 4 and comes out as a float. The other properties are
    // at their defaults and stay out of the bag.
    EXPECT_EQ(fresh.control.WriteProperties(),
              QVariantMap({{QStringLiteral("MarkWidth"), 4.0f},
                           {QStringLiteral("ShowHeader"), true},
                           {QStringLiteral("ShowCircles"), false}}));
    // This control has read no bag, so the values checked next are the defaults.
    ZRDComparison placed;
    EXPECT_TRUE(placed.WriteProperties().isEmpty());
    EXPECT_EQ(placed.MarkColor(), 255);
    EXPECT_EQ(placed.EntrySelectStyle(), csSolidYellow);
    EXPECT_EQ(placed.DataColor(), 0xFF0000);
}

TEST(ComparisonWidget, TheSectionFrame)
{
    Shown s;
    const ComparisonData &d = s.control.model().data();
    const float h = s.control.sheet().lineHeight();
    s.control.setMarkSection(2);
    QRectF frame = s.control.sectionFrame();
    // The frame begins a tenth of a line below the section's top. With a height 0.95 of a line
    // short of the section, it ends 0.85 of a line above the next one.
    EXPECT_NEAR(frame.top(), d.sngPart2Top + 0.1 * h, 0.5);
    EXPECT_NEAR(frame.height(), d.sngPart3Top - d.sngPart2Top - 0.95 * h, 0.5);
    EXPECT_NEAR(frame.left(), 0.025, 1e-4);
    EXPECT_NEAR(frame.right(), 7.6, 1e-4);
    s.control.setMarkSection(4);
    frame = s.control.sectionFrame();
    // Section 4 is the last, with no next section to measure to, so its height is taken as 1.2
    // times that of section 1.
    EXPECT_NEAR(frame.height(), (d.sngPart2Top - d.sngPart1Top) * 1.2 - 0.95 * h, 0.5);
    s.control.setShowSection(false);
    // Section 4 is still marked; hiding the section alone empties the frame.
    EXPECT_TRUE(s.control.sectionFrame().isEmpty());
}

TEST(ComparisonWidget, LayoutFollowsTheControlAndTheFontFactor)
{
    Shown s(3, QSize(600, 400));
    ZRDComparison &c = s.control;
    // Twips for each pixel: 1440 to the inch, so 15 at 96 dpi. There the header is a fifth of 400
    // pixels less 50 twips, 1200 - 50 = 1150, and 1725 at a factor of 1.5.
    const double tpp = 1440.0 / c.sheetView()->logicalDpiY();
    EXPECT_NEAR(c.headerHeightTwips(), 400 * tpp / 5 - 50, 1);
    EXPECT_FALSE(c.horizontalBar()->isVisible());

    c.setFontFactor(1.5f);
    // One pixel wider, because resizing to the same size sends no event and the layout would not
    // run with the new factor. The height stays, so the same sum holds below.
    c.resize(601, 400);
    QApplication::processEvents();
    EXPECT_NEAR(c.headerHeightTwips(), (400 * tpp / 5 - 50) * 1.5, 1);
    ASSERT_TRUE(c.horizontalBar()->isVisible());
    EXPECT_GT(c.horizontalBar()->maximum(), 0);
}

TEST(ComparisonWidget, KeysScrollTheSheetToItsEndAtAnyFontFactor)
{
    for (float factor : {1.0f, 3.0f}) {
        SCOPED_TRACE(factor);
        Shown s(3, QSize(800, 500));
        ZRDComparison &c = s.control;
        c.setFontFactor(factor);
        c.resize(801, 500);
        QApplication::processEvents();
        QScrollBar *bar = c.verticalBar();
        ASSERT_GT(bar->maximum(), 0);
        // At the top of the sheet the company names are in view themselves; the strip that repeats
        // them appears once they have scrolled away.
        EXPECT_FALSE(c.stripView()->isVisible());
        // A line a step, a page the sheet in view under the names, less a
        // line: never further than the view shows.
        const double tpp = 1440.0 / c.sheetView()->logicalDpiY();
        EXPECT_NEAR(bar->singleStep(), c.sheet().lineHeight(), 1);
        // The horizontal bar takes its height from the view when it is there, as it may be at the
        // larger factor.
        const int shown = c.height() - (c.horizontalBar()->isVisible() ? c.horizontalBar()->height() : 0);
        EXPECT_LE(bar->pageStep(), shown * tpp);
        EXPECT_GT(bar->pageStep(), 2 * bar->singleStep());

        // Key code 40 is the down arrow and moves by one line; 34 is page down and moves by one
        // page.
        c.UserControl_KeyDown(40, 0);
        EXPECT_EQ(bar->value(), bar->singleStep());
        c.UserControl_KeyDown(34, 0);
        EXPECT_EQ(bar->value(), bar->singleStep() + bar->pageStep());
        int presses = 0;
        // The limit of 200 presses ends the loop if the bar stops short of its end, and the check
        // after it then fails.
        while (bar->value() < bar->maximum() && presses < 200) {
            c.UserControl_KeyDown(34, 0);
            ++presses;
        }
        EXPECT_EQ(bar->value(), bar->maximum());
        EXPECT_TRUE(c.stripView()->isVisible()) << "the names stay at the top";
        c.UserControl_KeyDown(34, 0); // page down at the end: the end, no further
        EXPECT_EQ(bar->value(), bar->maximum());
        // Sent as a real key event, so the way from Qt's key to the control's own handler is
        // covered too, not just the handler.
        QTest::keyClick(&c, Qt::Key_Home);
        EXPECT_EQ(bar->value(), 0);
        EXPECT_FALSE(c.stripView()->isVisible());
        QTest::keyClick(&c, Qt::Key_End);
        // At the end the sheet's last pixels are in view.
        auto *view = static_cast<TwipsView *>(c.sheetView());
        // One pixel is allowed for rounding between twips and pixels.
        EXPECT_GE(view->scrollOffset().y() + view->height(), view->fixedPaperSize().height() - 1);
    }
}

TEST(ComparisonWidget, AClickThatClosesTheMenuDoesNotMark)
{
    Shown s;
    ZRDComparison &c = s.control;
    // The runner takes the place of the menu's own loop and returns at once with nothing chosen.
    c.setMenuRunner([](QMenu &, const QPoint &) { return nullptr; }); // Escape
    s.pointAt(3, Shown::column(0));
    const bool before = c.model().data().mark(0, 2);
    c.HandleMouseDown(2, Shown::column(0));
    EXPECT_TRUE(c.menuShown());
    // The first left press after the menu only closes it, and the mark stays. The second press is
    // an ordinary one and turns the mark of row 2 over.
    c.HandleMouseDown(1, Shown::column(0));
    EXPECT_EQ(c.model().data().mark(0, 2), before);
    c.HandleMouseDown(1, Shown::column(0));
    EXPECT_NE(c.model().data().mark(0, 2), before);
    EXPECT_TRUE(c.blnDirty());
}

TEST(ComparisonWidget, DoubleClicksOpenTheCompanyOfTheColumn)
{
    Shown s;
    ZRDComparison &c = s.control;
    QSignalSpy opened(&c, &ZRDComparison::OpenCompany);
    struct Case
    {
        int object;
        float x;
        qint32 id;
    };
    // The signal comes for every double click, with 0 where no company is meant: left of the
    // columns at 3.0, on another object, or in column 3, which is empty with three companies. At
    // 3.5 the first company is hit and at 5.0 the third.
    const Case cases[] = {{0, 5.0f, 103}, {0, 3.0f, 0}, {3, 5.0f, 0}, {0, Shown::column(3), 0}, {0, 3.5f, 101}};
    for (const Case &k : cases) {
        c.model().current().enumObject = k.object;
        // The column is worked out from the stored location, so setting it by hand replaces a
        // mouse move.
        c.model().current().objLocation = Point{k.x, 100};
        c.sheetDoubleClick();
        ASSERT_FALSE(opened.isEmpty());
        EXPECT_EQ(opened.takeLast().at(0).toInt(), k.id) << k.object << " " << k.x;
    }
}

TEST(ComparisonWidget, RefreshDataDropsTheCompaniesThatAreGone)
{
    Shown s;
    ZRDComparison &c = s.control;
    c.objCompare();
    c.setBlnDirty(false);
    QVector<qint32> asked;
    c.setRefreshCompaniesHandler([&](const QVector<qint32> &ids) {
        // The host is asked for the record's ids and answers with the companies it still has.
        // Company 102 is left out, which is how the control learns that it was deleted.
        asked = ids;
        return std::optional<QVector<ZRDCompanyPtr>>({s.companies[0], s.companies[2]});
    });
    QSignalSpy removed(&c, &ZRDComparison::RemoveCompany);
    c.DoMenuCommand(ComparisonModel::cmdRefreshData);
    EXPECT_EQ(asked, QVector<qint32>({101, 102, 103}));
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.first().at(0).toInt(), 102);
    EXPECT_EQ(s.record->vntCompanyID, QVector<qint32>({101, 103}));
    EXPECT_EQ(c.model().data().intCompanyCount, 2);
    // Company 3 has moved up into the column of the one that is gone.
    EXPECT_EQ(c.model().data().text(1, NameIndex), "Company 3");
    EXPECT_TRUE(c.blnDirty());
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_EQ(s.messages.first(), "Some companies have been deleted from the database \r and were excluded from "
                                  "this comparison.");

    // Every company gone: the host answers nothing and the sheet stays.
    c.setRefreshCompaniesHandler([](const QVector<qint32> &) { return std::optional<QVector<ZRDCompanyPtr>>(); });
    c.DoMenuCommand(ComparisonModel::cmdRefreshData);
    EXPECT_EQ(c.model().data().intCompanyCount, 2);
    // An empty answer is not read as three deletions: no company is reported removed and the two
    // columns stay.
    EXPECT_EQ(removed.count(), 1);
}

TEST(ComparisonWidget, HelpAndTheTip)
{
    Shown s;
    ZRDComparison &c = s.control;
    QSignalSpy help(&c, &ZRDComparison::MoreHelp);
    // Over the header the current object is 34. Help numbers are 15000 plus the object, hence
    // 15034, and 15019 for object 19 below.
    c.sheetMouseMove(100, 100, SheetSurface::Header);
    QTest::keyClick(&c, Qt::Key_F1);
    EXPECT_EQ(help.takeLast().at(0).toInt(), 15034);
    // A y of -100 is above the sheet, where no line lies, and help is asked for under 15999.
    c.sheetMouseMove(7.59f, -100, SheetSurface::Sheet);
    c.ShowHelp();
    EXPECT_EQ(help.takeLast().at(0).toInt(), 15999);

    // The tip of line 17 (object 19), then F1: help on that object.
    s.pointAt(19, 1.0f);
    c.DoMenuCommand(ComparisonModel::cmdWhatsThis);
    ASSERT_TRUE(c.toolTipVisible());
    EXPECT_TRUE(c.toolTipText().startsWith("Lower - Buy zone."));
    c.UserControl_KeyDown(112, 0);
    EXPECT_EQ(help.takeLast().at(0).toInt(), 15019);
    EXPECT_FALSE(c.toolTipVisible());

    // A tip near the top-left corner stays inside the control.
    c.setShowHeader(false);
    c.sheetMouseMove(0.06f, 10, SheetSurface::Sheet);
    c.DoMenuCommand(ComparisonModel::cmdWhatsThis);
    ASSERT_TRUE(c.toolTipVisible());
    // The link sits inside the tip's box, so its parent is the widget whose place matters.
    const QWidget *box = c.moreHelpLink()->parentWidget();
    EXPECT_EQ(box->pos(), QPoint(0, 0));
    // Its link asks for help on the object and closes the tip.
    QTest::mouseClick(c.moreHelpLink(), Qt::LeftButton);
    EXPECT_EQ(help.takeLast().at(0).toInt(), 15000 + c.model().current().enumObject);
    EXPECT_FALSE(c.toolTipVisible());
}

TEST(ComparisonWidget, AMissingStringTableIsReportedOnce)
{
    Shown s;
    s.control.setLocalizer(nullptr);
    for (int i = 0; i < 3; ++i) {
        s.control.Refresh();
        // A new width each time, 901 to 903, so that each round brings a resize and a layout as
        // well as the refresh. Any of these could report the missing table again.
        s.control.resize(901 + i, 600);
        QApplication::processEvents();
    }
    QApplication::processEvents();
    EXPECT_EQ(s.messages.size(), 1);
    EXPECT_TRUE(s.messages.first().contains("Bad or missing localizer object."));
}

TEST(ComparisonWidget, DefiningALineThroughItsWindow)
{
    Shown s;
    ZRDComparison &c = s.control;
    s.pointAt(coSection4Row4, 1.0f);
    // Must be set up before the command runs, because the dialog's own loop holds DoMenuCommand
    // until the window closes. The click on OK at the end of the handler closes it.
    onNextModal([](QWidget *w) {
        auto *dialog = qobject_cast<ComparisonDialog *>(w);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->windowTitle(), "Define Comparison");
        EXPECT_EQ(dialog->lblDefine()->text(), "Other Comparison  (27) ");
        EXPECT_EQ(dialog->lblCompany(2)->text(), "Company 3");
        // There are three companies, so the fourth box has none to describe and takes no text.
        EXPECT_FALSE(dialog->txtCompany(3)->isEnabled());
        dialog->txtValue()->setText(QStringLiteral("Moat, brand"));
        dialog->txtCompany(0)->setText(QStringLiteral("wide, deep"));
        dialog->cmdOK()->click();
    });
    c.DoMenuCommand(ComparisonModel::cmdDefineUserLine);
    EXPECT_EQ(c.model().data().strField27, "Moat, brand");
    EXPECT_EQ(c.model().data().text(0, 26), "wide, deep");
    EXPECT_TRUE(c.blnDirty());
}

TEST(ComparisonWidget, PrintsOnePageOfLetterOrA4)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    Shown s;
    s.record->strField28 = QStringLiteral("Debt to Capital (%)");
    // The label was changed in the record alone. Giving the record again brings it to the sheet,
    // and CompileData then fills the row.
    s.control.setObjCompare(s.record);
    s.control.CompileData();
    QTemporaryDir dir;
    for (const QPageSize::PageSizeId paper : {QPageSize::Letter, QPageSize::A4}) {
        const QString path = dir.filePath(QStringLiteral("sheet%1.pdf").arg(int(paper)));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(paper));
        ASSERT_TRUE(s.control.PrintReport(printer));
        const QStringList pages = pdfText(path);
        ASSERT_EQ(pages.size(), 1);
        for (const char *expected :
             {"GROWTH COMPARISONS", "OTHER COMPARISONS", "(30) Where Traded", "Company 1", "Company 3",
              "NAME OF COMPANY", "Halvern Comparison Guide", "Debt to Capital (%)", "Prepared by"})
            EXPECT_TRUE(pages.first().contains(QString::fromLatin1(expected))) << expected;
    }
    // The screen was drawn again: the pointer finds the sheet's lines.
    s.pointAt(3, Shown::column(0));
    // Printing uses the same sheet object and places its areas for the paper. Had the screen not
    // been drawn again, the pointer would miss this line.
    EXPECT_EQ(s.control.model().current().enumObject, 3);
}

TEST(ComparisonWidget, ThePrintedSheetFitsAndNothingOverlaps)
{
    // Called for its effect: text can only be measured once a QApplication is there.
    guiTestApp();
    ComparisonModel model;
    ComparisonSheet sheet(model);
    QVector<ZRDCompanyPtr> companies;
    // Five long names fill the columns, the tightest case for width.
    for (int c = 0; c < 5; ++c)
        companies << studiedCompany(QStringLiteral("Company with a long name %1").arg(c), QStringLiteral("S%1").arg(c));
    model.setObjCompare(std::make_shared<ZRDCompare>());
    model.setVntCompanies(companies);
    model.CompileLines();
    for (const QPageSize::PageSizeId id : {QPageSize::Letter, QPageSize::A4}) {
        PaperOf paper{QPageSize(id), 300};
        // Comes before the drawing, since it fits the sheet to this paper's size and resolution.
        sheet.PreparePrintPage(paper);
        sheet.DrawHeader(paper, 0);
        sheet.DrawSheet(paper, nullptr);
        EXPECT_LT(sheet.lastBottomPixels(), sheet.footerTopPixels()) << int(id);
        const QRectF page(QPointF(0, 0), paper.deviceSize());
        // A section's title and subtitle sit close on paper: their boxes
        // meet within the title's descent, which capitals leave empty.
        const auto titleOverSubtitle = [](const DrawItem &a, const DrawItem &b) {
            return a.text.endsWith(QLatin1String("COMPARISONS")) && b.text.startsWith(QLatin1Char('('))
                   && b.rect.top() > a.rect.top() + a.rect.height() * 0.8;
        };
        EXPECT_EQ(overlappingTexts(paper.items(), 2.0, titleOverSubtitle), QStringList()) << int(id);
        EXPECT_EQ(textsOffPage(paper.items(), page), QStringList()) << int(id);
    }
}

TEST(ComparisonWidget, TheDefineWindow)
{
    guiTestApp();
    ComparisonDialog dialog;
    // The empty name in the middle shows that a box is enabled by its own name and not by how many
    // names there are. The last name is cut to 23 characters to fit its label.
    dialog.setVntNames({QStringLiteral("Alpha & Omega"), QString(), QStringLiteral("A name of thirty characters..")});
    EXPECT_TRUE(dialog.txtCompany(0)->isEnabled());
    EXPECT_FALSE(dialog.txtCompany(1)->isEnabled());
    EXPECT_TRUE(dialog.txtCompany(2)->isEnabled());
    EXPECT_FALSE(dialog.txtCompany(3)->isEnabled());
    EXPECT_FALSE(dialog.txtCompany(4)->isEnabled());
    EXPECT_EQ(dialog.lblCompany(0)->text(), "Alpha & Omega");
    EXPECT_EQ(dialog.lblCompany(1)->text(), "");
    EXPECT_EQ(dialog.lblCompany(2)->text(), "A name of thirty charac");
    EXPECT_EQ(dialog.lblCompany(4)->text(), "");

    for (int i = 0; i < 5; ++i)
        dialog.txtCompany(i)->setText(QStringLiteral("old"));
    dialog.setVntDefine({QStringLiteral("a"), QStringLiteral("b")});
    // Two texts fill the first two boxes and leave the others as they were. The answer has five
    // texts, those of disabled boxes included.
    EXPECT_EQ(dialog.vntDefine(), QStringList({"a", "b", "old", "old", "old"}));

    // Enter moves to the next field; in the last box it moves to OK without
    // pressing it.
    dialog.show();
    dialog.txtValue()->setFocus();
    QApplication::processEvents();
    QTest::keyClick(dialog.txtValue(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dialog.txtCompany(0));
    // The box has no company and is disabled, and a disabled widget cannot take the focus.
    dialog.txtCompany(4)->setEnabled(true);
    dialog.txtCompany(4)->setFocus();
    QTest::keyClick(dialog.txtCompany(4), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dialog.cmdOK());
    // Still empty, so moving to OK did not press it. Cancel then sets the result to 2.
    EXPECT_EQ(dialog.result(), "");
    dialog.cmdCancel()->click();
    EXPECT_EQ(dialog.result(), "2");
}
