// The graph drawn on a recording surface, as the screen and as paper, on a
// PDF printer, and the widget's drag and print paths.

#include "GraphTestSupport.h"
#include "LayoutChecks.h"
#include "Localizer.h"
#include "RecordingSurface.h"
#include "TwipsView.h"
#include "ZRDGraph.h"

#include <QLabel>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Builds the company most tests here load. Index 0 is the latest year and index 9 the oldest, so
// the power 9 - i makes each series grow towards the present: sales run from 1000 at index 9 to
// 1000 * 1.12^9 = 2773 at index 0, EPS from 0.80 to 2.81. The rates are exact, so a trend fitted
// to these years must give 12.0% and 15.0%, which the first-draw test expects to the digit. Each
// call returns a new object that a test may change freely.
ZRDCompanyPtr tenYearCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Example Works");
    c->strSymbol = QStringLiteral("EXW");
    c->intLastFY = 2006;
    c->datLastFY = day(2006, 12, 31);
    c->datLatestQEnding = day(2007, 6, 30);
    c->datLatestQData = day(2007, 6, 30);
    // Stands for a study date never set; the header test checks that it is not printed as a date.
    c->datLastStudied = vb::zeroDate();
    for (int i = 0; i < 10; ++i) {
        c->vntYSales[i] = 1000 * std::pow(1.12, 9 - i);
        c->vntYEPS[i] = 0.8 * std::pow(1.15, 9 - i);
        c->vntYPTI[i] = 150 * std::pow(1.12, 9 - i);
        c->vntYHigh[i] = 30 * std::pow(1.1, 9 - i);
        c->vntYLow[i] = 18 * std::pow(1.1, 9 - i);
    }
    // Quarters too count back from the latest at 0, so quarter 4 is the same quarter a year
    // earlier: sales 800 against 760, EPS 0.75 against 0.71. Both are gains, so this company gives
    // no growth against a loss. Writing by index does not lengthen a QVector; the new company must
    // already have room for twelve quarters.
    for (int q = 0; q < 12; ++q) {
        c->vntQSales[q] = 800 - 10 * q;
        c->vntQEPS[q] = 0.75 - 0.01 * q;
    }
    c->sngCurPrice = 60;
    c->sngHighPrice52W = 70;
    c->sngLowPrice52W = 45;
    // Written through without being created here, so a new ZRDCompany has to bring its own
    // vntJAnalysis.
    c->vntJAnalysis->sngProjPriceLow = 40;
    c->vntJAnalysis->sngEstHighPrice = 130;
    return c;
}

// Checks both end points of each item, in device and in user coordinates, for NaN and infinity. It
// does not look at the items' rectangles, and an empty recording passes, so it says nothing about
// whether anything was drawn.
bool allFinite(const RecordingSurface &r)
{
    for (const DrawItem &i : r.items()) {
        for (double v : {i.p1.x(), i.p1.y(), i.p2.x(), i.p2.y(), i.user1.x(), i.user1.y(), i.user2.x(), i.user2.y()})
            if (!std::isfinite(v))
                return false;
    }
    return true;
}

// Drives the controller without a widget. Googletest builds a new fixture object for each test, so
// settings, company and label captions do not carry over from one test to the next.
class Drawing : public ::testing::Test
{
protected:
    GraphController graph;

    void SetUp() override
    {
        graphTestApp();
        // The module keeps only a pointer to the texts. Being static, they outlive each fixture
        // that points at them, and the table is loaded once for all tests of this fixture.
        static const Localizer texts(QStringLiteral(":/graph/strings.tsv"));
        graph.module.strings = &texts;
        graph.setUserMode(1);
        graph.setPlotRevenue(true);
        graph.setPlotEPS(true);
        graph.setPlotPrice(true);
        graph.setShowTrendRev(true);
        graph.setShowProjRev(true);
        graph.setShowTrendEPS(true);
        graph.setShowProjEPS(true);
        graph.setRecentQFigures(true);
        graph.setComputerProjection(true);
        graph.setObjCompany(tenYearCompany());
        // The company's options switch the lines off; the study shows them.
        graph.setShowTrendRev(true);
        graph.setShowProjRev(true);
        graph.setShowTrendEPS(true);
        graph.setShowProjEPS(true);
    }
};

TEST_F(Drawing, ScreenPaperCarriesGridSeriesAndLegend)
{
    RecordingSurface screen(QSizeF(1920, 1080), 96, false);
    graph.module.DrawGraph(screen, false);
    const QStringList texts = screen.texts();
    // The scale figures are padded with blanks to four characters, and the blanks belong to the
    // recorded text; a search for a bare 1 would not match.
    EXPECT_TRUE(texts.contains(QStringLiteral("   1")));
    EXPECT_TRUE(texts.contains(QStringLiteral(" 200")));
    EXPECT_FALSE(texts.contains(QStringLiteral("   8"))); // paper only
    EXPECT_TRUE(texts.contains(QStringLiteral("30%")));
    // The graph spans fifteen years: ten of history ending with the last fiscal year 2006, then
    // five projected ones, 2007 to 2011.
    EXPECT_TRUE(texts.contains(QStringLiteral("2011"))); // projection years are printed
    EXPECT_FALSE(texts.contains(QStringLiteral("2006"))); // history years are labels
    // Label 9 carries the year whose figures stand at index 0 of the company's arrays.
    EXPECT_EQ(graph.screen.yearLabels[9].caption, QStringLiteral("2006"));
    // Ten points joined in a row take nine segments. The count is a lower bound because other blue
    // lines of width 2 would be counted as well.
    int blue = 0;
    for (const DrawItem &i : screen.itemsOf(DrawItem::Kind::Line))
        blue += i.color == QColor(0, 0, 255) && i.penWidth == 2;
    EXPECT_GE(blue, 9); // the sales line joins ten years
    EXPECT_TRUE(graph.module.blnGraphReady);
    EXPECT_TRUE(screen.texts().contains(QStringLiteral("NMF")) == false);
    EXPECT_TRUE(graph.screen.eps.estGrowth.caption.endsWith(QLatin1Char('%')));
    EXPECT_TRUE(allFinite(screen));
}

// The screen is drawn first because that draw fills the captions kept in graph.screen; the paper
// must then print the very same strings.
TEST_F(Drawing, PaperShowsWhatTheScreenShows)
{
    RecordingSurface screen(QSizeF(1920, 1080), 96, false);
    graph.module.DrawGraph(screen, false);
    const QString trend = graph.screen.sales.trendGrowth.caption;
    const QString estimate = graph.screen.eps.estGrowth.caption;
    const QString endValue = graph.screen.eps.endValue.caption;
    // An empty caption could match some empty text on the page and prove nothing, so the test
    // stops here.
    ASSERT_FALSE(trend.isEmpty());

    // A printable area of 8 by 10.5 inches at 600 dots per inch, that is 4800 by 6300 dots, the
    // size other paper tests write out directly.
    RecordingSurface paper(QSizeF(8 * 600, 10.5 * 600), 600, true);
    graph.module.DrawGraph(paper, true);
    const QStringList texts = paper.texts();
    EXPECT_TRUE(texts.contains(trend));
    EXPECT_TRUE(texts.contains(estimate));
    EXPECT_TRUE(texts.contains(endValue));
    EXPECT_TRUE(texts.contains(graph.module.strings->LoadString(140)));
    EXPECT_TRUE(texts.contains(QStringLiteral("2006"))); // all fifteen years on paper
    EXPECT_TRUE(texts.contains(QStringLiteral("   8")));
    int red = 0, dashed = 0;
    for (const DrawItem &i : paper.itemsOf(DrawItem::Kind::Line)) {
        if (i.color == QColor(255, 0, 0) && i.penWidth == 8)
            ++red;
        dashed += i.penStyle != Qt::SolidLine;
    }
    EXPECT_EQ(red, 4); // two trend lines and two projections
    EXPECT_TRUE(allFinite(paper));
}

// Feeds in figures whose logarithm or growth ratio is not finite: zeros, losses and a single
// positive year among nothing. Each draw must still yield coordinates that can be painted.
TEST_F(Drawing, HardFiguresDrawWithoutNaN)
{
    auto c = std::make_shared<ZRDCompany>();
    c->intLastFY = 2006;
    c->vntYSales = {0, -5, 0, 12, 0, 0, 0, 0, 0, 0};
    c->vntYEPS = {-1.2, 0.5, 0, 0, 0, 0, 0, 0, 0, 0};
    // Empty series, not series of zeros: whatever reads quarter 0 or quarter 4 has to check the
    // length first.
    c->vntQSales.clear();
    c->vntQEPS.clear();
    graph.setObjCompany(c);
    RecordingSurface screen(QSizeF(800, 600), 96, false);
    graph.module.DrawGraph(screen, false);
    EXPECT_TRUE(allFinite(screen));
    // Set by hand, so the change of rate below does not depend on whether drawing these figures
    // marked the graph as ready.
    graph.module.blnGraphReady = true;
    // At 99999% a year an amount would grow about 1e15-fold in five years, a hard test for the
    // scale. The comparison with an optional holding true fails both for false and for no answer
    // at all.
    EXPECT_EQ(graph.ChangeProjPercent(QStringLiteral("99999"), 14, false), std::optional<bool>(true));
    RecordingSurface paper(QSizeF(4800, 6300), 600, true);
    graph.module.DrawGraph(paper, true);
    EXPECT_TRUE(allFinite(paper));
    // These positions live in graph.screen and not in the recording, so allFinite does not cover
    // them.
    for (const ScreenLabel *l : {&graph.screen.eps.endValue, &graph.screen.eps.startValue})
        EXPECT_TRUE(std::isfinite(l->top) && std::isfinite(l->left));
}

TEST_F(Drawing, RecentQuarterBoxSaysNMFAgainstAYearAgoLossOnBothTargets)
{
    auto c = tenYearCompany();
    // All 36 quarters are equal except the one changed below, so the loss a year ago is the only
    // thing that can upset the comparison with the latest quarter.
    c->vntQEPS = QVector<double>(36, 0.1);
    c->vntQEPS[4] = -0.2; // the year-ago quarter was a loss
    graph.setObjCompany(c);
    graph.setShowRecentQExtra(true);
    RecordingSurface screen(QSizeF(1920, 1080), 96, false);
    graph.module.DrawGraph(screen, false);
    EXPECT_TRUE(screen.texts().contains(QStringLiteral("NMF")));
    RecordingSurface paper(QSizeF(4800, 6300), 600, true);
    graph.module.DrawGraph(paper, true);
    EXPECT_TRUE(paper.texts().contains(QStringLiteral("NMF")));
    // The plain formula would give (0.1 - -0.2) / -0.2 = -1.5, a fall of 150% although earnings
    // rose; that figure must not reach the page.
    EXPECT_FALSE(paper.texts().contains(QStringLiteral("-150.0%")));
}

// Where the recent-quarter box puts its columns and labels: the screen's
// own fractions of the box's width and a label edge six blanks beyond the
// widest label, the paper's own fractions and two blanks beyond it and the
// date's margin.
TEST_F(Drawing, RecentQuarterBoxLaysOutItsColumnsForItsTarget)
{
    // One layout to check: the target, whether the pre-tax column is shown, and where the captions
    // and labels must then stand. Without the pre-tax column the other two captions move to the
    // right, on screen for example sales from 0.55 to 0.69 of the width.
    struct Case
    {
        bool paper;
        bool preTax;
        double sales, eps; // right edges of the captions, as fractions of the width
        int blanks;        // from the year-ago label to the label edge
    };
    const Case cases[] = {
        {false, true, 0.55, 0.77, 6},
        {false, false, 0.69, 0.97, 6},
        {true, true, 0.57, 0.77, 2},
        {true, false, 0.73, 0.98, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.paper ? "paper" : "screen") << (c.preTax ? " with" : " without")
                                        << " pre-tax");
        // Switches the pre-tax column on or off, and with it the growth rows checked at the end of
        // the loop.
        graph.setShowRecentQExtra(c.preTax);
        RecordingSurface surface = c.paper ? RecordingSurface(QSizeF(4800, 6300), 600, true)
                                           : RecordingSurface(QSizeF(1920, 1080), 96, false);
        graph.module.DrawGraph(surface, c.paper);
        // The box: the white one in the paper's top-left corner.
        const DrawItem *box = nullptr;
        for (const DrawItem &i : surface.items()) {
            if (i.kind == DrawItem::Kind::Box && i.fillColor == QColor(Qt::white) && i.user1.x() == 0) {
                box = &i;
                break;
            }
        }
        // A failed ASSERT leaves the whole test, not just this case, so the pointer is never
        // followed when no box was found.
        ASSERT_NE(box, nullptr);
        // Normalizing gives a positive width and a true left edge whichever corners the box was
        // drawn from; the fractions below depend on both.
        const QRectF frame = box->rect.normalized();
        // Kept in a local list because the lambda below hands out pointers into it; the list must
        // stay alive and unchanged while they are in use.
        const QVector<DrawItem> texts = surface.itemsOf(DrawItem::Kind::Text);
        // Finds a text by its exact wording and by its centre lying in the box, so the same
        // wording elsewhere on the graph is not taken for the box's own. Gives null when there is
        // none.
        auto textInBox = [&](const QString &text) -> const DrawItem * {
            for (const DrawItem &i : texts) {
                if (i.text == text && frame.contains(i.rect.center()))
                    return &i;
            }
            return nullptr;
        };
        auto inBox = [&](int id) { return textInBox(graph.module.strings->LoadString(id)); };
        // Text 305 heads the sales column and 304 the EPS column; 307 labels the year-ago row.
        // Text 306, the pre-tax caption, may be absent and is therefore checked separately below.
        const DrawItem *sales = inBox(305), *eps = inBox(304), *yearAgo = inBox(307);
        ASSERT_TRUE(sales && eps && yearAgo);
        // The captions are right-aligned, so the right edge is measured: in a box 1000 dots wide,
        // a fraction of 0.57 means an edge between 568 and 572 dots from the left.
        EXPECT_NEAR((sales->rect.right() - frame.left()) / frame.width(), c.sales, 0.002);
        EXPECT_NEAR((eps->rect.right() - frame.left()) / frame.width(), c.eps, 0.002);
        EXPECT_EQ(inBox(306) != nullptr, c.preTax);
        // The widest label stands right-aligned on the label edge: its left
        // end lies the blanks' width in from the box's edge (on paper from
        // the date's margin).
        const double perUnit = frame.width() / std::abs(box->user2.x() - box->user1.x());
        // The width of a blank depends on the font, so the label's own font must be set before
        // measuring. The measured width counts as user units and is turned into device units with
        // perUnit.
        surface.setFont(yearAgo->font);
        const double blanks = surface.TextWidth(QString(c.blanks, QLatin1Char(' '))) * perUnit;
        EXPECT_NEAR(yearAgo->rect.left() - frame.left(), (c.paper ? 0.1 * perUnit : 0) + blanks, 1.0);
        // With the growth rows: each label names the figures on its row.
        if (!c.preTax)
            continue;
        // Each pair names a row and tells whether its figures are percentages: R-squared is a
        // plain number, the two growth estimates end in a percent sign.
        for (const auto &[label, percent] : {std::pair{QStringLiteral("R-squared"), false},
                                             std::pair{QStringLiteral("Mid point"), true},
                                             std::pair{QStringLiteral("Least squares"), true}}) {
            const DrawItem *named = textInBox(label);
            ASSERT_NE(named, nullptr) << label.toStdString();
            QStringList cells;
            for (const DrawItem &i : texts) {
                // A row is the set of texts in the box whose tops agree to within half a device
                // unit. The label itself is left out by its address, which works because named
                // points into this same list.
                if (&i != named && frame.contains(i.rect.center()) && std::abs(i.rect.top() - named->rect.top()) < 0.5)
                    cells << i.text;
            }
            // With no cells the loop below would check nothing and pass.
            ASSERT_FALSE(cells.isEmpty()) << label.toStdString();
            for (const QString &cell : cells)
                EXPECT_EQ(cell.endsWith(QLatin1Char('%')), percent) << label.toStdString() << ": " << cell.toStdString();
        }
    }
}

// Figures far beyond any company's keep to their cells of the box, on
// screen and on paper.
TEST_F(Drawing, RecentQuarterBoxKeepsHugeFiguresInTheirCells)
{
    auto c = tenYearCompany();
    for (int q = 0; q < 12; ++q) {
        // Sales still differ from quarter to quarter, 4.0e15 against 3.96e15 a year ago, so the
        // growth cell has a real figure to show beside the huge amounts.
        c->vntQSales[q] = 4.0e15 - 1e13 * q;
        c->vntQPTI[q] = 3.0e15;
        c->vntQEPS[q] = 2.5e12;
    }
    graph.setObjCompany(c);
    graph.setShowRecentQExtra(true);
    const QString title = graph.module.strings->LoadString(142);
    for (bool paper : {false, true}) {
        SCOPED_TRACE(paper ? "paper" : "screen");
        RecordingSurface surface = paper ? RecordingSurface(QSizeF(4800, 6300), 600, true)
                                         : RecordingSurface(QSizeF(1920, 1080), 96, false);
        graph.module.DrawGraph(surface, paper);
        QRectF frame;
        for (const DrawItem &i : surface.items()) {
            if (i.kind == DrawItem::Kind::Box && i.fillColor == QColor(Qt::white) && i.user1.x() == 0) {
                frame = i.rect.normalized();
                break;
            }
        }
        // The rectangle starts out empty and stays so when no box matches, so this also catches a
        // missing box.
        ASSERT_FALSE(frame.isEmpty());
        QVector<DrawItem> inBox;
        for (const DrawItem &i : surface.itemsOf(DrawItem::Kind::Text)) {
            // Takes each text that touches the box, not only those inside it: one that spills over
            // the edge has to be collected here for the containment check below to fail on it.
            if (frame.intersects(i.rect) && !i.text.trimmed().isEmpty())
                inBox << i;
        }
        // Finding the title proves that the frame is the recent-quarter box and not some other
        // white box at the left edge.
        ASSERT_TRUE(std::any_of(inBox.begin(), inBox.end(), [&](const DrawItem &i) { return i.text == title; }));
        EXPECT_EQ(overlappingTexts(inBox).join(QLatin1Char('\n')).toStdString(), "");
        for (const DrawItem &i : inBox)
            EXPECT_TRUE(frame.contains(i.rect)) << i.text.toStdString();
    }
}

// The screen's box may be hidden; the printed page carries it always.
TEST_F(Drawing, PrintedPageCarriesTheRecentQuarterBoxAlsoWhenHiddenOnScreen)
{
    graph.setRecentQFigures(false);
    const QString title = graph.module.strings->LoadString(142);
    RecordingSurface screen(QSizeF(1920, 1080), 96, false);
    graph.module.DrawGraph(screen, false);
    EXPECT_FALSE(screen.texts().contains(title));
    EXPECT_TRUE(graph.module.quarterBox.isEmpty()) << "nothing to point at on screen";
    // The hidden screen draw has left quarterBox empty, so the last check shows that printing does
    // not fill it with the page's coordinates.
    RecordingSurface paper(QSizeF(4800, 6300), 600, true);
    graph.module.DrawGraph(paper, true);
    EXPECT_TRUE(paper.texts().contains(title));
    EXPECT_TRUE(paper.texts().contains(graph.module.strings->LoadString(308)));
    EXPECT_TRUE(graph.module.quarterBox.isEmpty()) << "the printed box is not the screen's";
}

TEST_F(Drawing, HeaderLeavesAnUnsetStudyDateEmpty)
{
    RecordingSurface header(QSizeF(1600, 200), 96, false);
    // The size is passed in twips. At 96 dots per inch a pixel is 1440 / 96 = 15 twips, so 1600 by
    // 200 pixels become 24000 by 3000.
    graph.module.DrawStudyHeader(header, false, 1600 * 15, 200 * 15);
    const QStringList texts = header.texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Example Works")));
    // The zero date is 30 December 1899, which formatted like any other date would read as the
    // text refused here.
    for (const QString &t : texts)
        EXPECT_FALSE(t.contains(QStringLiteral("Dec 30, 99"))) << t.toStdString();
    // The capitalization figures are hit areas for the hover test.
    graph.module.HeaderHoverTest(-10, -10);
    EXPECT_EQ(graph.module.currentObject().intObject, 29);
    const std::shared_ptr<Point> ul = graph.module.objHeaderAreas[3].objUpperLeft();
    graph.module.HeaderHoverTest(ul->X + 1, ul->Y + 1);
    EXPECT_EQ(graph.module.currentObject().intObject, 35);
}

// Runs the real widget, shown and drawn once before each test, so the mouse positions and the
// captions already belong to a laid-out plot.
class Widget : public ::testing::Test
{
protected:
    // Held by pointer because a QWidget may be constructed only once the application object
    // exists; SetUp sees to that first.
    std::unique_ptr<ZRDGraph> graph;

    void SetUp() override
    {
        graphTestApp();
        graph = std::make_unique<ZRDGraph>();
        graph->resize(1000, 700);
        graph->setObjCompany(tenYearCompany());
        // Set after the company, since loading one switches these lines off.
        graph->setShowTrendEPS(true);
        graph->setShowProjEPS(true);
        graph->show();
        graph->Draw();
    }
};

// Drags the end marker of the EPS projection twice by the same 40 pixels upwards, first letting go
// outside the plot and then inside it. Only the second release may keep the new rate.
TEST_F(Widget, DragStepMovesOverlayOnlyAndOffGraphReleaseIsUndone)
{
    TwipsView *plot = graph->plotView();
    // A copy, not a reference: the drag moves the marker, while both drags must start from where
    // it stood at first.
    const ScreenLabel end = graph->controller().screen.eps.projMarker[1];
    // The label's middle lies at top minus half the height because the plot's user coordinates
    // grow upwards, unlike the pixels of the result.
    const QPoint at = graph->plotViewPos(end.left + end.width / 2, end.top - end.height / 2);
    const float rateBefore = graph->data().sngProjEPSGr;
    const int paperDraws = plot->paperDrawCount();

    QTest::mousePress(plot, Qt::LeftButton, Qt::NoModifier, at);
    // Built by hand to state that the left button is held during the move; QTest::mouseMove has no
    // parameter for it. sendEvent returns after the handler has run, so the results can be checked
    // at once and the event sent again later.
    QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(0, -40)), plot->mapToGlobal(QPointF(at + QPoint(0, -40))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(plot, &move);
    // The paper layer is not drawn again during a drag step; a full redraw for each mouse move
    // would raise this count.
    EXPECT_EQ(plot->paperDrawCount(), paperDraws);
    EXPECT_NE(graph->data().sngProjEPSGr, rateBefore);

    // Released outside the plot: the drag is undone.
    QTest::mouseRelease(plot, Qt::LeftButton, Qt::NoModifier, QPoint(-50, -50));
    // An exact comparison of floats is right here, because the old rate must be put back and not
    // worked out anew from the marker's position.
    EXPECT_EQ(graph->data().sngProjEPSGr, rateBefore);

    QTest::mousePress(plot, Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::sendEvent(plot, &move);
    QTest::mouseRelease(plot, Qt::LeftButton, Qt::NoModifier, at + QPoint(0, -40));
    EXPECT_NE(graph->data().sngProjEPSGr, rateBefore);
    EXPECT_EQ(graph->data().enumMethod, 2);
    EXPECT_TRUE(graph->blnDirty());
}

TEST_F(Widget, PrintsToPdfAndReportsAFailedPrint)
{
    // Declared before the printers and the file, so it is destroyed after them and the folder goes
    // only when they have let go of it.
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("graph.pdf")));
    EXPECT_TRUE(graph->PrintReport(printer));
    QFile pdf(dir.filePath(QStringLiteral("graph.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    // A lower bound in bytes, to tell a drawn page from a PDF that is formally valid but has next
    // to nothing on it.
    EXPECT_GT(pdf.size(), 5000);

    QPrinter nowhere(QPrinter::HighResolution);
    nowhere.setOutputFormat(QPrinter::PdfFormat);
    // The folders do not exist, so the output file cannot be opened and the print has to report
    // failure by its return value.
    nowhere.setOutputFileName(dir.filePath(QStringLiteral("no/such/folder/graph.pdf")));
    EXPECT_FALSE(graph->PrintReport(nowhere));
    EXPECT_TRUE(graph->controller().module.blnGraphReady); // the screen was drawn again
}

TEST_F(Widget, StoredPropertiesRoundTrip)
{
    const QVariantMap defaults = ZRDGraph().WriteProperties();
    EXPECT_EQ(defaults.value(QStringLiteral("ForeColor")).toInt(), 0x808080);
    EXPECT_EQ(defaults.value(QStringLiteral("UserMode")).toInt(), 1);
    EXPECT_TRUE(defaults.value(QStringLiteral("RecentQFigures")).toBool());

    ZRDGraph other;
    // Starts from the full set of defaults and changes two values, so ReadProperties gets a
    // complete bag and any change must come from those two.
    QVariantMap bag = defaults;
    bag[QStringLiteral("RecentQFigures")] = false;
    bag[QStringLiteral("ZoneType")] = 1;
    other.ReadProperties(bag);
    EXPECT_FALSE(other.RecentQFigures());
    EXPECT_EQ(other.ZoneType(), 1);
    // Halves round to the even neighbour, as in Visual Basic: 2.5 gives 2 and 3.5 gives 4.
    // Ordinary rounding would give 3 for the first.
    other.setMarkWidth(2.5f);
    EXPECT_EQ(other.MarkWidth(), 2);
    other.setMarkWidth(3.5f);
    EXPECT_EQ(other.MarkWidth(), 4);
}

} // namespace

namespace {

TEST_F(Widget, ProjectionLineLocationForTheAssistant)
{
    float x = 0, y = 0;
    graph->ProjLineLoc(3, x, y);
    const double tpp = graph->plotView()->paperSurface().TwipsPerPixelX();
    // The x expected is 12 of the plot's 15 year units, in twips: a plot 900 pixels wide at 15
    // twips each gives 13500 * 12 / 15 = 10800.
    EXPECT_NEAR(x, graph->plotView()->width() * tpp * 12 / 15, 1e-3);
    const ScreenLine &line = graph->controller().screen.sales.projLine;
    // The line is straight in user coordinates, so the mean of its ends is the height of its
    // middle. Only the y of the converted point is used; the plot's own offset is added because
    // the result is measured from the top of the control.
    const QPoint mid = graph->plotViewPos(11.5, (line.Y1 + line.Y2) / 2);
    EXPECT_NEAR(y, (graph->plotView()->y() + mid.y()) * tpp, 2 * tpp);
}

} // namespace

namespace {

TEST_F(Widget, HelpBoxExplainsTheObjectAndLinksToItsTopic)
{
    int topic = 0;
    QObject::connect(graph.get(), &ZRDGraph::MoreHelp, [&](int t) { topic = t; });
    // A reference into the module, so the two assignments below set the object that ShowObjectHelp
    // explains, without moving a mouse.
    GraphObject &object = graph->controller().module.currentObject();
    object.intObject = 14;
    object.objLocation = Point{12, 1};
    graph->ShowObjectHelp();
    EXPECT_TRUE(graph->helpBoxVisible());
    QTest::mouseClick(static_cast<QWidget *>(graph->helpLink()), Qt::LeftButton);
    // The topic is 10000 plus the object's number, here 14. Following the link also closes the
    // box.
    EXPECT_EQ(topic, 10014);
    EXPECT_FALSE(graph->helpBoxVisible());

    QTest::keyClick(graph.get(), Qt::Key_F1);
    // F1 asks for the general topic 10999, even though object 14 was chosen above.
    EXPECT_EQ(topic, 10999);
}

} // namespace

namespace {

// The subtitles' size grows with the header's width; they still stay within
// a header as low as the control makes it (six and a half lines of the year
// labels).
TEST_F(Drawing, HeaderSubtitlesStayInsideALowWideHeader)
{
    for (int width : {1280, 1920}) {
        RecordingSurface low(QSizeF(width, 91), 96, false);
        // The last argument is one and a half eighths of the width in twips: 1280 * 15 / 8 * 1.5 =
        // 3600. The division is between integers but leaves no remainder for either width.
        graph.module.DrawStudyHeader(low, false, width * 15, 91 * 15, 0, width * 15 / 8 * 1.5);
        const DrawItem *subtitle = low.findText(graph.module.strings->LoadString(352));
        ASSERT_TRUE(subtitle);
        // Measured in pixels against the header's height of 91, with one pixel allowed for
        // rounding.
        EXPECT_LE(subtitle->rect.bottom(), 91 + 1) << width;
    }
}

TEST_F(Drawing, HeaderOnScreenAndOnPaper)
{
    // Colours are given as numbers with blue in the highest byte and red in the lowest, so
    // 0xFF0000 is blue here and 0x0000FF, used for the circle below, is red.
    graph.setDataColor(0xFF0000);  // blue
    graph.setForeColor(0x808080);
    const QString sign(QChar(0x00AE));
    RecordingSurface screen(QSizeF(1600, 200), 96, false);
    graph.module.DrawStudyHeader(screen, false, 1600 * 15, 200 * 15, 0, 1600 * 15 / 8 * 1.5);
    QStringList texts = screen.texts();
    for (int id : {348, 349, 351, 352})
        EXPECT_TRUE(texts.contains(graph.module.strings->LoadString(id))) << id;
    EXPECT_TRUE(texts.contains(sign));
    EXPECT_FALSE(texts.contains(graph.module.strings->LoadString(139))); // paper only
    // The section frame encloses the data block, right of the titles.
    const QRectF frame = graph.module.markSection;
    ASSERT_FALSE(frame.isEmpty());
    const DrawItem *company = screen.findText(QStringLiteral("Example Works"));
    ASSERT_TRUE(company);
    EXPECT_TRUE(frame.contains(company->user1));
    // The section is kept in twips, so the header's right edge is 1600 * 15 = 24000; the 30 allows
    // two pixels beyond it.
    EXPECT_LT(frame.right(), 1600 * 15 + 30);

    graph.module.circles[5].on = true;
    graph.module.circles[5].color = 0x0000FF;
    graph.module.circles[6].on = false;
    RecordingSurface paper(QSizeF(8 * 300, 10.5 * 300), 300, true);
    graph.module.DrawStudyHeader(paper, true, 0, 2120, 0);
    texts = paper.texts();
    EXPECT_TRUE(texts.contains(graph.module.strings->LoadString(139)));
    EXPECT_TRUE(texts.contains(sign));
    // The screen draw had set this section; drawing on paper clears it again, so it does not
    // describe the printed header.
    EXPECT_TRUE(graph.module.markSection.isEmpty());
    // The titles start at 4.5 of the 15.5 units across the printable width.
    const DrawItem *title = paper.findText(graph.module.strings->LoadString(348));
    ASSERT_TRUE(title);
    EXPECT_NEAR(title->user1.x(), 4.5, 1e-6);
    // In dots this is 4.5 / 15.5 * 2400, about 697, checked to within 2.
    EXPECT_NEAR(title->p1.x(), 4.5 / 15.5 * 8 * 300, 2);
    // Fill-in lines under the identity values, in the data colour.
    int underlines = 0;
    for (const DrawItem &i : paper.itemsOf(DrawItem::Kind::Line))
        underlines += i.color == QColor(0, 0, 255) && std::fabs(i.user1.y() - i.user2.y()) < 1e-6;
    EXPECT_EQ(underlines, 6);
    // Circle 5 (the debt share) is printed around its figure; 6 is off.
    const QVector<DrawItem> rings = paper.itemsOf(DrawItem::Kind::Ellipse);
    ASSERT_EQ(rings.size(), 1);
    EXPECT_EQ(rings.front().color, QColor(255, 0, 0));
    EXPECT_EQ(rings.front().penWidth, 4);
    const AssistantCircle &five = graph.module.circles[5];
    // The ring's centre must lie between the left and right edges of circle 5's area, so it
    // surrounds that figure and not a neighbour's.
    EXPECT_GT((rings.front().user1.x() + rings.front().user2.x()) / 2, five.upperLeft.X);
    EXPECT_LT((rings.front().user1.x() + rings.front().user2.x()) / 2, five.lowerRight.X);
}

} // namespace

namespace {

// A company read from a file of the older exchange layout: growth rates and
// figures, and a graph judgement with no line and no scale factor (the
// layout carries none), as the host loads it and draws it, the graph still
// hidden and being laid out for its first show.
TEST(GraphFirstDraw, RatesWithoutAGraphJudgementShowTheirFiguresAtTheFirstDraw)
{
    graphTestApp();
    ZRDCompanyPtr c = tenYearCompany();
    c->vntJGraph = std::make_shared<ZRDJGraph>();
    // The stored 14% and 11% differ from the 15% and 12% the yearly figures give, so the captions
    // reveal which of the two was used.
    c->sngEPSHistGrowth = 0.14f; // the file's own figures, not the fits'
    c->sngRevHistGrowth = 0.11f;
    c->sngEPSProjGrRate = 0.105f;
    c->sngRevProjGrRate = 0.10f;
    ZRDGraph graph;
    graph.resize(1000, 700);
    // With the computer's projection off, the projections follow the company's own rates of 10.5%
    // and 10% set above.
    graph.setComputerProjection(false);
    graph.setObjCompany(c);
    graph.setShowTrendEPS(true);
    graph.setShowProjEPS(true);
    graph.setShowTrendRev(true);
    graph.setShowProjRev(true);
    graph.Draw();

    // The trends are fitted to the years (sales grow 12 %, EPS 15 %), and
    // the projections start on the latest year with their amounts.
    const GraphScreen &shown = graph.controller().screen;
    EXPECT_EQ(shown.sales.trendGrowth.caption, QStringLiteral("12.0%"));
    EXPECT_EQ(shown.eps.trendGrowth.caption, QStringLiteral("15.0%"));
    const double sales = c->vntYSales[0];
    const double eps = c->vntYEPS[0];
    // Latest amount and amount after five years of growth: sales $2,773 M and 2773.08 * 1.10^5,
    // shown as $4,466 M; EPS $2.81 and 2.8143 * 1.105^5, shown as $4.64. The unrounded amounts are
    // compounded and only the result is formatted.
    const QStringList expected = {
        QStringLiteral("$") + vb::format(sales, QStringLiteral("###,##0")) + QStringLiteral(" M"),
        QStringLiteral("$") + vb::format(sales * std::pow(1.10, 5), QStringLiteral("###,##0")) + QStringLiteral(" M"),
        QStringLiteral("$") + vb::format(eps, QStringLiteral("#0.00")),
        QStringLiteral("$") + vb::format(eps * std::pow(1.105, 5), QStringLiteral("#0.00"))};
    const QStringList captions = {shown.sales.startValue.caption, shown.sales.endValue.caption,
                                  shown.eps.startValue.caption, shown.eps.endValue.caption};
    EXPECT_EQ(captions, expected);

    // The page printed straight away shows the same.
    RecordingSurface paper(QSizeF(8 * 600, 10.5 * 600), 600, true);
    graph.controller().module.DrawGraph(paper, true);
    const QStringList printed = paper.texts();
    for (const QString &figure : expected + QStringList{QStringLiteral("12.0%"), QStringLiteral("15.0%")})
        EXPECT_TRUE(printed.contains(figure)) << figure.toStdString();

    // Handed back and loaded again, the graph stays as it was.
    graph.setObjCompany(graph.objCompany());
    graph.Draw();
    EXPECT_EQ(shown.sales.trendGrowth.caption, QStringLiteral("12.0%"));
    EXPECT_EQ((QStringList{shown.sales.startValue.caption, shown.sales.endValue.caption, shown.eps.startValue.caption,
                           shown.eps.endValue.caption}),
              expected);
}

} // namespace
