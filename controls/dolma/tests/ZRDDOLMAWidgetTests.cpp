// Worksheet A as the user meets it: drawn on the report control at a
// window size, scrolled, highlighted, right-clicked, explained and printed.

#include "DOLMABands.h"
#include "DOLMATestSupport.h"
#include "GuiTestApp.h"
#include "LayoutChecks.h"
#include "PdfPages.h"
#include "QtPrinters.h"
#include "RecordingSurface.h"
#include "ReportSurfaceView.h"
#include "ScreenPixels.h"
#include "ZRDClock.h"
#include "ZRDDOLMA.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace dolma;

namespace {

// A worksheet in the state a user sees: company set, alerts checked, shown and painted. The
// members are built in the order they are declared, and the order matters.
struct ShownWorksheet
{
    // Comes first because a widget cannot be built before the application exists. The comma
    // expression turns the call into an initialiser.
    bool app = (guiTestApp(), true);
    // Declared before the widget, so the date is fixed when the widget is built and the clock is
    // destroyed after it. The preparer line then reads the same on whatever day the tests run.
    ZRDFixedClock clock{QDate(2024, 3, 5)};
    ZRDDOLMA w;
    explicit ShownWorksheet(const QSize &size = QSize(1280, 800))
    {
        guiTestApp();
        w.resize(size);
        // Set before the company, because setObjCompany writes the preparer line into the values.
        w.setPreparedBy(QStringLiteral("Study group"));
        w.setObjCompany(reviewCompany());
        // Follows setObjCompany, which zeroes the codes, and precedes the painting Draw, so the
        // circles are in the picture.
        w.CheckAssistantData();
        w.Draw(); // arms it
        w.show();
        w.Draw();
    }
};

// Lists the command ids that a right click on the item would offer, with "-" for a separator. The
// menu is filled but not opened, so nothing waits for a user.
QStringList menuOf(ZRDDOLMA &w, int item)
{
    w.SetPopUpMenu(item);
    QMenu menu;
    mdlMenu::fillMenu(&menu, w.popupMenu());
    QStringList out;
    for (QAction *a : menu.actions())
        out << (a->isSeparator() ? QStringLiteral("-") : QString::number(a->data().toInt()));
    return out;
}

} // namespace

TEST(ZRDDOLMA, FirstDrawOnlyArmsAndFontsFollowTheWidth)
{
    guiTestApp();
    ZRDDOLMA w;
    w.resize(800, 600); // 12000 twips at 96 dpi
    w.setObjCompany(reviewCompany());
    w.Draw();
    EXPECT_TRUE(w.isReady());
    // The first Draw makes the control ready without painting. Code that needs click areas must
    // call Draw a second time.
    EXPECT_EQ(w.surfaceView()->paperDrawCount(), 0);
    w.Draw();
    EXPECT_EQ(w.surfaceView()->paperDrawCount(), 1);
    // The base is a thousandth of the width, scaled on the screens the
    // sizes were laid out for (the offscreen screen is 12000 twips wide).
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The expected factor follows the screen the test runs on, so the test holds on other
    // platforms too. At 12000 twips the base is 12 x 1.15 = 13.8, which gives 12.8, 14.8 and 17.8.
    const int screenTwips = screen ? screen->geometry().width() * 15 : 0;
    const double factor = screenTwips == 12000 ? 1.15 : screenTwips == 24000 ? 0.7 : 1.0;
    EXPECT_NEAR(w.drawState().SmallFont.size, 12 * factor - 1, 1e-9);
    EXPECT_NEAR(w.drawState().LargeFont.size, 12 * factor + 1, 1e-9);
    EXPECT_NEAR(w.drawState().TitleFont.size, 12 * factor + 4, 1e-9);
    w.resize(200, 600); // 3000 twips: the smallest base of 4
    w.Draw();
    // The floor applies after the scaling: 3 x 1.15 = 3.45 is raised to 4, then 4 - 1 = 3 for the
    // small font and 4 + 4 = 8 for the title.
    EXPECT_DOUBLE_EQ(w.drawState().SmallFont.size, 3);
    EXPECT_DOUBLE_EQ(w.drawState().TitleFont.size, 8);
}

TEST(ZRDDOLMA, GridBandOnARecording)
{
    guiTestApp();
    RecordingSurface surface(QSizeF(2400, 1400), 96);
    // The band is drawn without a control, so the test sets the surface, tab width, font and
    // values that the control would otherwise supply.
    ReportDrawState d(drawSettings());
    d.surface = &surface;
    d.TabWidth = 400;
    d.SmallFont.name = QStringLiteral("Arial Narrow");
    d.SmallFont.size = 11;
    d.vntData = BuildValues(*reviewCompany(), QString(), {}, {});
    d.vntData[cloPart1bc0 + 20] = ReportValue::fromNumber(1234.5);
    d.vntData[cloPart1bc0 + 21] = ReportValue::fromNumber(-0.4);
    d.vntData[cloPart1d0 + 30] = ReportValue::fromText(QStringLiteral("NMF"));
    // An unchanged quarter prints 0.0%; the same zero in rows 0 to 3 prints blank.
    d.vntData[cloPart1e0 + 24] = d.vntData[cloPart1e0 + 28] = ReportValue::fromNumber(5);
    // E is 5 in row 28 and also four quarters earlier in row 24, so this 0 is a real result. Row 3
    // has no quarter four rows before it, so its 0 means there is nothing to compare.
    d.vntData[cloPart1g0 + 28] = ReportValue::fromNumber(0);
    d.CircleData(cloPart1bc0 + 35, true);
    ReportHighlights highlights(14);
    DOLMASection1 band;
    band.draw = &d;
    band.vntHighlight = &highlights;
    band.X1 = 0;
    band.X2 = float(surface.ScaleWidth());
    // The band starts below the top, as it does under a header, so the row height must come from
    // the space that remains and not from the full surface.
    band.Y1 = 1000;
    band.Draw();

    const QStringList texts = surface.texts();
    for (const char *expected : {"1,234.50", "-0.40 ", "NMF", "0.0%", "12/07   ", "PRE-TAX PROFIT", "B    C", "$ MIL"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(expected))) << expected;
    EXPECT_EQ(DOLMASection1::cellPattern(d, 5, 28), QStringLiteral("0.0%;-0.0%"));
    EXPECT_EQ(DOLMASection1::cellPattern(d, 5, 3), QStringLiteral("0.0%;-0.0% ;   ;  "));
    // The latest quarter (Dec 2007) is bold and italic.
    const DrawItem *latest = surface.findText(QStringLiteral("12/07   "));
    ASSERT_NE(latest, nullptr);
    EXPECT_TRUE(latest->font.bold && latest->font.italic);
    EXPECT_FALSE(surface.findText(QStringLiteral("09/07   "))->font.bold);
    // Geometry: 42 rows share the surface below the band's top, 40 are used;
    // the headings take three; the period column is 1.02 columns wide.
    surface.setFont(d.SmallFont);
    const double h = (surface.ScaleHeight() - 1.5 * surface.TextHeight(QStringLiteral("A")) - 1000) / 42;
    EXPECT_NEAR(d.GetDataObject(cloPart1a0)->sngInnerHeight(), h, 1e-2);
    EXPECT_NEAR(band.Y2 - band.Y1, 40.1 * h, 1e-2);
    // Three heading rows and a tenth of a row; the same tenth is part of the 40.1 rows above.
    EXPECT_NEAR(band.Y3 - band.Y1, 3.1 * h, 1e-2);
    // Half of the tab width of 400 is the left margin of 200. Both halves come off the width
    // before it is divided among the 18 columns.
    EXPECT_NEAR(band.X3, 200 + 1.02 * (band.X2 - 400) / 18, 1e-2);
    // Every cell has its area; the circled one its ellipse.
    int areas = 0;
    for (int c = 0; c < 18; ++c)
        for (int q = 0; q < 36; ++q)
            areas += d.GetDataObject(columnFirst(c) + q) != nullptr;
    // 18 columns x 36 quarters. A cell without an area could not be clicked or explained, and it
    // would lower this count.
    EXPECT_EQ(areas, 648);
    EXPECT_EQ(surface.itemsOf(DrawItem::Kind::Ellipse).size(), 1);
    // The grid band fills slots 1 to 13. Slot 0 stays null because it belongs to the header band,
    // which is not drawn here.
    for (int i = 1; i <= 13; ++i)
        EXPECT_NE(highlights[i], nullptr) << i;
    EXPECT_EQ(highlights[0], nullptr);
    EXPECT_TRUE(overlappingTexts(surface.items()).isEmpty()) << overlappingTexts(surface.items()).join('\n').toStdString();

    // Disabled on screen: grey values, white shading, read-only areas.
    surface.clear();
    // The recording was cleared first, so the lookup below cannot find the figure from the enabled
    // drawing.
    band.Enabled = false;
    band.Draw();
    EXPECT_EQ(surface.findText(QStringLiteral("1,234.50"))->color, vb::colorFromLong(qint32(0x80000011)));
    EXPECT_TRUE(d.GetDataObject(cloPart1bc0 + 20)->ReadOnly());
}

// The headings and figures of the grid keep inside their boxes at every
// window width and on paper: the three stacked lines of "INCOME / TAX /
// RATE" clear of each other and of the rules above and below them, "%
// CHANGE" clear of its box's sides, no figure reaching the one above it.
TEST(ZRDDOLMA, HeadingsAndFiguresKeepInsideTheirBoxesAtEveryWidthAndOnPaper)
{
    auto explain = [](const QStringList &found) { return found.join(QLatin1Char('\n')).toStdString(); };
    for (const QSize size : {QSize(1024, 700), QSize(1280, 800), QSize(1920, 1040), QSize(2560, 1400)}) {
        // A new worksheet for each size, so no scroll position or font is carried over from the
        // one before.
        ShownWorksheet f(size);
        const QVector<DrawItem> items = keptDrawing(f.w.surfaceView()->paperSurface());
        // Makes sure the headings were drawn at all; a drawing without texts would show no
        // overlaps and pass.
        ASSERT_TRUE(std::any_of(items.begin(), items.end(), [](const DrawItem &i) { return i.text == "RATE"; }));
        const QStringList faults = worksheetLayoutFaults(items);
        EXPECT_TRUE(faults.isEmpty()) << size.width() << " px\n" << explain(faults);
    }
    // Landscape pages at 96 dpi: Letter is 11 x 8.5 inches, so 1056 x 816, and A4 is 297 x 210 mm,
    // so about 1123 x 794.
    for (const auto &[name, pixels] : {std::pair{"Letter", QSizeF(1056, 816)}, std::pair{"A4", QSizeF(1123, 794)}}) {
        ShownWorksheet f;
        RecordingSurface page(pixels, 96, true);
        f.w.PrintReport(page);
        ASSERT_NE(page.findText(QStringLiteral("RATE")), nullptr) << name;
        QStringList faults = worksheetLayoutFaults(page.items());
        // Paper cannot be scrolled, so a text beyond the page edge counts as a fault here as well.
        faults << textsOffPage(page.items(), QRectF(QPointF(0, 0), pixels));
        EXPECT_TRUE(faults.isEmpty()) << name << "\n" << explain(faults);
    }
}

TEST(ZRDDOLMA, HeaderBandAndPreparer)
{
    ShownWorksheet f;
    // The five blanks between name and date are the preparedByBlanks of worksheetSettings.
    EXPECT_EQ(f.w.PreparedBy(), QStringLiteral("Study group     Mar 5, 2024"));
    EXPECT_EQ(f.w.values()[cloPart0b].text, f.w.PreparedBy());
    f.w.setPreparedBy(QString());
    // With no name the blanks go too, so the date does not start indented.
    EXPECT_EQ(f.w.PreparedBy(), QStringLiteral("Mar 5, 2024"));
    // Bands are numbered from 1 in the order in which the constructor adds them: the header is 1
    // and the grid is 2.
    ReportBand *header = f.w.band(1);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->MarkSectionY1, 0);
    // The grid begins exactly where the header ends, so a change in the header's height moves the
    // grid with it.
    EXPECT_EQ(f.w.band(2)->Y1, header->Y2);
    ASSERT_NE(f.w.highlights()[0], nullptr);

    // Header off: the grid starts at the top.
    f.w.setShowHeader(false);
    f.w.Draw();
    // A hidden header must give up its space as well, or the grid would start below an empty
    // strip.
    EXPECT_EQ(f.w.band(2)->Y1, 0);
}

TEST(ZRDDOLMA, AlertCodesCirclesAndTheAssistant)
{
    ShownWorksheet f;
    auto company = reviewCompany();
    // Changed before the company is set, since the control works on its own copy and would not see
    // a later change. Index 0 lands in row 35, item 150 + 35 = 185.
    company->vntQEPS[0] = -0.10; // the newest quarter is a loss
    f.w.setObjCompany(company);
    f.w.CheckAssistantData();
    EXPECT_EQ(f.w.alertCode(cloPart1bc0 + 35), 101);
    EXPECT_TRUE(f.w.drawState().IsDataCircled(cloPart1bc0 + 35));
    // Entry 54 is offered on the item with an alert and is absent on row 10, which has none. User
    // mode 1 adds 56 and 59 above a separator.
    EXPECT_EQ(menuOf(f.w, cloPart1bc0 + 35), (QStringList{"54", "50"}));
    EXPECT_EQ(menuOf(f.w, cloPart1bc0 + 10), (QStringList{"50"}));
    f.w.setUserMode(1);
    EXPECT_EQ(menuOf(f.w, cloPart1bc0 + 10), (QStringList{"56", "59", "-", "50"}));

    QSignalSpy said(&f.w, &ZRDDOLMA::Assistant);
    // One unit inside the corner, so the point falls within this cell and not on the edge it
    // shares with its neighbours. The menu command then acts on the item under the pointer.
    f.w.pointerMoved(0, 0, f.w.drawState().GetDataObject(185)->objUpperLeft()->X + 1,
                     f.w.drawState().GetDataObject(185)->objUpperLeft()->Y + 1);
    EXPECT_EQ(f.w.pointerItem(), 185);
    f.w.DoMenuCommand(ReportControl::zrdAssistant);
    // Must hold before the signal's arguments are read, since first() on an empty list is not
    // allowed.
    ASSERT_EQ(said.count(), 1);
    EXPECT_EQ(said.first().at(0).toInt(), 185);
    EXPECT_FALSE(said.first().at(1).toString().isEmpty());

    // A new company clears the codes.
    f.w.setObjCompany(reviewCompany());
    // No new check has run, so the 0 comes from setObjCompany itself. The old 101 would otherwise
    // explain a loss this company does not have.
    EXPECT_EQ(f.w.alertCode(cloPart1bc0 + 35), 0);
}

TEST(ZRDDOLMA, WhatsThisTipAndHelp)
{
    ShownWorksheet f;
    QSignalSpy help(&f.w, &ZRDDOLMA::MoreHelp);
    // Item 217 is row 17 of column D, which starts at 200. The tip speaks of the column, and the
    // help id below is the column's first item, not 217.
    const auto area = f.w.drawState().GetDataObject(217);
    f.w.pointerMoved(0, 0, area->objUpperLeft()->X + 5, area->objUpperLeft()->Y + 5);
    f.w.DoMenuCommand(ReportControl::zrdWhatsThis);
    EXPECT_TRUE(f.w.toolTipVisible());
    EXPECT_TRUE(f.w.toolTipText().startsWith(QStringLiteral("Column D")));
    // One click does two things: it closes the tip and raises MoreHelp a single time.
    QTest::mouseClick(f.w.moreHelpLink(), Qt::LeftButton);
    EXPECT_FALSE(f.w.toolTipVisible());
    ASSERT_EQ(help.count(), 1);
    EXPECT_EQ(help.first().at(0).toInt(), 200);

    // Empty space: item 998; F1 asks for the worksheet's help.
    f.w.pointerMoved(0, 0, -100, -100);
    f.w.DoMenuCommand(ReportControl::zrdWhatsThis);
    EXPECT_TRUE(f.w.toolTipText().startsWith(QStringLiteral("Worksheet A")));
    int key = 112;
    f.w.UserControl_KeyDown(key, 1);
    EXPECT_FALSE(f.w.toolTipVisible());
    // The helpKeyId from worksheetSettings. It is used here because the pointer is over no cell.
    EXPECT_EQ(help.last().at(0).toInt(), 21999);
}

TEST(ZRDDOLMA, TheTipClosesWhenTheUserClicksElsewhere)
{
    guiTestApp();
    ZRDFixedClock clock{QDate(2024, 3, 5)};
    // The worksheet in a window beside a field that takes the focus.
    QWidget window;
    window.resize(1300, 900);
    // The window owns both children and deletes them, so neither is freed here.
    auto *sheet = new ZRDDOLMA(&window);
    auto *field = new QLineEdit(&window);
    sheet->setGeometry(0, 0, 1280, 800);
    field->setGeometry(0, 810, 200, 30);
    sheet->setObjCompany(reviewCompany());
    sheet->Draw();
    window.show();
    window.activateWindow();
    // Focus moves between widgets only in an active window. Without the wait, the focus change
    // below might not arrive and the tip would stay open.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The Draw before show() armed the control; this one paints and so creates the area that is
    // looked up below.
    sheet->Draw();
    sheet->setFocus();
    QSignalSpy help(sheet, &ZRDDOLMA::MoreHelp);
    const auto area = sheet->drawState().GetDataObject(217);
    ASSERT_TRUE(area);
    sheet->pointerMoved(0, 0, area->objUpperLeft()->X + 5, area->objUpperLeft()->Y + 5);
    sheet->DoMenuCommand(ReportControl::zrdWhatsThis);
    ASSERT_TRUE(sheet->toolTipVisible());
    // The control is not clicked or called here, so losing the focus is what has to close the tip.
    field->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(sheet->toolTipVisible());
    // Closing the tip this way must not count as a request for help.
    EXPECT_EQ(help.count(), 0);
}

TEST(ZRDDOLMA, ScrollingKeysStripsAndReset)
{
    ShownWorksheet f;
    QScrollBar *v = f.w.verticalBar();
    QScrollBar *h = f.w.horizontalBar();
    // Both bars need room to move. With a maximum of 0 the checks below would pass without any
    // scrolling, and the halfway ratio would divide by zero.
    ASSERT_GT(v->maximum(), 0);
    ASSERT_GT(h->maximum(), 0);
    EXPECT_FALSE(f.w.stripsShown());
    int key = 40;
    f.w.UserControl_KeyDown(key, 0);
    // Key 40 is Down and moves one single step. The strips appear as soon as the sheet has left
    // the top left corner.
    EXPECT_EQ(v->value(), v->singleStep());
    EXPECT_TRUE(f.w.stripsShown());
    key = 35;
    f.w.UserControl_KeyDown(key, 0);
    EXPECT_EQ(v->value(), v->maximum());
    // Key 35 is End and takes both bars to their limits, not just the vertical one.
    EXPECT_EQ(h->value(), h->maximum());
    key = 40;
    f.w.UserControl_KeyDown(key, 0);
    // A further Down at the bottom must leave the bar at its maximum.
    EXPECT_EQ(v->value(), v->maximum());

    // Halfway down stays halfway after a resize.
    v->setValue(v->maximum() / 2);
    f.w.resize(1400, 800);
    // The share of the range is kept, not the value, because a resize changes the maximum.
    // Whole-number bar positions make the ratio slightly inexact.
    EXPECT_NEAR(double(v->value()) / v->maximum(), 0.5, 0.02);
    // A reset takes both bars to the top left.
    f.w.setBlnResetScrollBar(true);
    f.w.Draw();
    EXPECT_EQ(v->value(), 0);
    EXPECT_EQ(h->value(), 0);
    // The request works once: Draw carries it out and clears it, so later draws leave the user's
    // position alone.
    EXPECT_FALSE(f.w.blnResetScrollBar());
    EXPECT_FALSE(f.w.stripsShown());
}

// Scrolled right to the end and back left, then down and left, the screen
// shows at every step what a fresh paint of that place shows: nothing of
// the frozen date column is moved over the columns coming back into view.
TEST(ZRDDOLMA, ScrolledBackTheScreenShowsWhatAFreshPaintShows)
{
    ShownWorksheet f;
    // Pixels can be compared only once the window system has really shown the window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.w));
    QScrollBar *h = f.w.horizontalBar();
    ASSERT_GT(h->maximum(), 0);
    // The key presses are worked out from the bar's real range and step, so the trip reaches the
    // end whatever the window size.
    const std::vector<int> keys = scrollThereAndBackKeys(h->maximum(), h->singleStep());
    for (size_t i = 0; i < keys.size(); ++i) {
        int key = keys[i];
        f.w.UserControl_KeyDown(key, 0);
        // Names the key press and the bar positions in a failure message, since the same check
        // runs after every step.
        SCOPED_TRACE(QStringLiteral("press %1 (key %2), at %3,%4")
                         .arg(i + 1).arg(keys[i]).arg(h->value()).arg(f.w.verticalBar()->value()).toStdString());
        // Compared after each press and not just at the end, because a later repaint could cover
        // pixels that were moved wrongly. An empty text means that no difference was found.
        EXPECT_EQ(screenAgainstFreshPaint(f.w.surfaceView()), "");
    }
}

TEST(ZRDDOLMA, SectionsAndHighlights)
{
    ShownWorksheet f;
    f.w.setMaxEnabledSection(1);
    f.w.Draw();
    // A limit of 1 leaves the grid, band 2, disabled. Going to section 2 below lifts the limit to
    // 2 and enables it again.
    EXPECT_FALSE(f.w.band(2)->Enabled);
    f.w.GotoSection(2);
    EXPECT_TRUE(f.w.band(2)->Enabled);
    EXPECT_EQ(f.w.MaxEnabledSection(), 2);
    f.w.GotoSection(-1);
    // Section -1 stands for the top of the sheet, not for a band.
    EXPECT_EQ(f.w.verticalBar()->value(), 0);

    // With the outline off a highlight only records its area.
    f.w.HighlightSection(9);
    EXPECT_EQ(f.w.drawState().CurrentHighlightSection, 9);
    // The number is recorded but the view must stay where it is; the same call scrolls once the
    // outline is on.
    EXPECT_EQ(f.w.verticalBar()->value(), 0);
    f.w.setShowSectionOutline(true);
    f.w.HighlightSection(9);
    // Area 9 lies far enough down and to the right that showing it takes both bars to their ends.
    EXPECT_EQ(f.w.verticalBar()->value(), f.w.verticalBar()->maximum());
    EXPECT_EQ(f.w.horizontalBar()->value(), f.w.horizontalBar()->maximum());
    const auto area = f.w.highlights()[9];
    EXPECT_TRUE(f.w.drawState().mark().visible);
    // The mark stands 30 units inside the left edge of the area.
    EXPECT_NEAR(f.w.drawState().mark().rect.left(), area->objUpperLeft()->X + 30, 1);
}

TEST(ZRDDOLMA, ShadingCommandAndMouseMoves)
{
    ShownWorksheet f;
    f.w.setGridShadeColor(0xFFFFFF);
    f.w.DoMenuCommand(ReportControl::zrdShowShading); // nothing put aside yet: light grey
    EXPECT_EQ(f.w.GridShadeColor(), 0xE0E0E0);
    f.w.DoMenuCommand(ReportControl::zrdShowShading);
    // White means no shading. Switching off puts the grey aside, and the third command brings that
    // same grey back.
    EXPECT_EQ(f.w.GridShadeColor(), 0xFFFFFF);
    f.w.DoMenuCommand(ReportControl::zrdShowShading);
    EXPECT_EQ(f.w.GridShadeColor(), 0xE0E0E0);

    QSignalSpy moves(&f.w, &ZRDDOLMA::MouseMove);
    // The move goes to the inner view that covers the control, so the control has to pass it on as
    // its own signal, once per move.
    QTest::mouseMove(f.w.surfaceView(), QPoint(300, 300));
    EXPECT_EQ(moves.count(), 1);
}

TEST(ZRDDOLMA, PrintedPageAndTheScreenAfterwards)
{
    ShownWorksheet f;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("a.pdf"));
    const double screenSmall = f.w.drawState().SmallFont.size;
    const double screenTab = f.w.drawState().TabWidth;
    // Copied by value, because drawing again can replace the area and its corner.
    const auto areaBefore = *f.w.drawState().GetDataObject(185)->objUpperLeft();
    // Hidden on screen only: the page must still carry the header's company line, which the texts
    // below look for.
    f.w.setShowHeader(false);
    ASSERT_TRUE(printToPdf(pdf, [&](QPrinter &p) { return f.w.PrintReport(p); }));
    const QStringList pages = pdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 1);
    for (const char *text : {"Tessel Tools Inc. (TTI)", "PRE-TAX PROFIT", "TARN Tessel", "Company", "PERIOD"})
        EXPECT_TRUE(pages[0].contains(QString::fromLatin1(text))) << text;
    // The screen is back: fonts, tab width, click areas, the printer flag.
    EXPECT_FALSE(f.w.drawState().blnPrinter);
    EXPECT_DOUBLE_EQ(f.w.drawState().SmallFont.size, screenSmall);
    EXPECT_DOUBLE_EQ(f.w.drawState().TabWidth, screenTab);
    // The state must point back at the view's own paper. The printer's surface is gone by now, and
    // a later draw would otherwise use it.
    EXPECT_EQ(f.w.drawState().surface, &f.w.surfaceView()->paper());
    f.w.setShowHeader(true);
    f.w.Draw();
    // With the header back, the grid returns to its old height on the sheet, so the cell's top
    // must match the one noted before printing.
    EXPECT_FLOAT_EQ(f.w.drawState().GetDataObject(185)->objUpperLeft()->Y, areaBefore.Y);
}

TEST(ZRDDOLMA, PrintingBeforeTheFirstDrawPrintsTheCurrentCompany)
{
    guiTestApp();
    ZRDDOLMA w;
    w.resize(1000, 700);
    auto old = reviewCompany();
    w.setObjCompany(old);
    auto current = reviewCompany();
    current->strName = QStringLiteral("Current Company");
    // Replaces the first company before any drawing has taken place, so the print cannot rely on
    // values left by an earlier Draw.
    w.setObjCompany(current);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("early.pdf"));
    ASSERT_TRUE(printToPdf(pdf, [&](QPrinter &p) { return w.PrintReport(p); }));
    EXPECT_TRUE(pdfPageTexts(pdf).value(0).contains(QStringLiteral("Current Company")));
    EXPECT_FALSE(w.drawState().blnPrinter);
    EXPECT_EQ(w.drawState().GetDataObject(185), nullptr); // no printer coordinates left behind
}

TEST(ZRDDOLMA, Screenshots)
{
    // The pictures are for looking at and check nothing, so the test is skipped unless a folder is
    // named.
    const QString shots = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    if (shots.isEmpty())
        GTEST_SKIP() << "TESSEL_SCREENSHOT_DIR is not set";
    QDir().mkpath(shots);
    for (const QSize size : {QSize(1024, 700), QSize(1280, 800), QSize(1920, 1040), QSize(2560, 1400)}) {
        ShownWorksheet f(size);
        f.w.setShowSectionOutline(true);
        f.w.HighlightSection(4);
        f.w.HighlightSection(0);
        // Lets pending paint events run before the picture is taken.
        QTest::qWait(50);
        f.w.grab().save(shots + QStringLiteral("/dolma_%1.png").arg(size.width()));
        int key = 40;
        for (int i = 0; i < 6; ++i)
            f.w.UserControl_KeyDown(key, 0);
        // Six presses of Down and one of Right (key 39) move the sheet both ways, so the second
        // picture shows it scrolled.
        key = 39;
        f.w.UserControl_KeyDown(key, 0);
        QTest::qWait(50);
        f.w.grab().save(shots + QStringLiteral("/dolma_%1_scrolled.png").arg(size.width()));
    }
    ShownWorksheet f;
    const QString pdf = shots + QStringLiteral("/dolma_print.pdf");
    printToPdf(pdf, [&](QPrinter &p) { return f.w.PrintReport(p); });
    pdfToPngs(pdf, shots + QStringLiteral("/dolma_print"));
    // Printed again on A4, because its page proportions differ from those of the first print's
    // default size.
    printToPdf(shots + QStringLiteral("/dolma_print_a4.pdf"), [&](QPrinter &p) { return f.w.PrintReport(p); },
               QPageSize::A4);
    pdfToPngs(shots + QStringLiteral("/dolma_print_a4.pdf"), shots + QStringLiteral("/dolma_print_a4"));
}
