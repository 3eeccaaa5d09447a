#include "AnalysisStrings.h"
#include "DUALDialog.h"
#include "TwipsView.h"
#include "ZRDAnalysis.h"
#include "GuiTestApp.h"
#include "LayoutChecks.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

ZRDCompanyPtr fullCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Fixture Tools");
    c->intLastFY = 2025;
    c->datLastFY = QDateTime(QDate(2025, 12, 31), QTime(0, 0));
    c->datLatestQEnding = c->datLastFY;
    c->datLatestQData = c->datLastFY;
    c->sngCurPrice = 30;
    c->sngHighPrice52W = 33;
    c->sngLowPrice52W = 22;
    c->sngCurDiv = 0.6f;
    c->sngEPSProjGrRate = 0.1f;
    c->vntYSales = QVector<double>(10, 100.0);
    c->vntYPTI = {14, 13, 12, 11, 10, 9, 9, 9, 9, 9};
    c->vntYNetInc = {10, 11, 12, 13, 14, 15, 15, 15, 15, 15};
    c->vntYComEquity = QVector<double>(10, 100.0);
    c->vntYLongTDebt = {11, 13, 12, 12, 12, 12, 12, 12, 12, 12};
    c->vntYEPS = {2.0, 1.8, 1.6, 1.5, 1.25, 1.2, 1.1, 1.0, 0.9, 0.8};
    c->vntYHigh = {44, 36, 32, 27, 25, 24, 22, 20, 18, 16};
    c->vntYLow = {24, 18, 17.6, 15, 12.5, 12, 11, 10, 9, 8};
    c->vntYDiv = {0.5, 0.45, 0.4, 0.375, 0.3125};
    c->vntQEPS = {0.55, 0.5, 0.5, 0.45};
    c->vntJGraph->sngFactorEPS = 1;
    c->vntJGraph->sngEPSProjY1 = float(std::log(2.0));
    c->vntJGraph->sngEPSProjY2 = float(std::log(3.22));
    c->vntOption->blnEPSPlot = true;
    c->vntOption->blnEPSProjLine = true;
    c->vntJAnalysis->sngEPSEstHigh = 3.22f;
    return c;
}

struct Shown
{
    QApplication *application = guiTestApp(); // before the first widget
    ZRDAnalysis w;
    ZRDCompanyPtr company = fullCompany();

    Shown()
    {
        w.resize(1000, 700);
        w.setObjCompany(company);
        w.show();
        w.Draw();
        w.setBlnDirty(false);
    }
    QPoint centre(int item)
    {
        ClickArea *a = w.module().page.clickArea(item);
        if (!a)
            return {};
        return w.viewPos((a->objUpperLeft()->X + a->objLowerRight()->X) / 2,
                         (a->objUpperLeft()->Y + a->objLowerRight()->Y) / 2);
    }
    QPoint strikeCentre(int entry)
    {
        const StrikeObject &s = w.module().page.strike(entry);
        return w.viewPos((s.objUpperLeft.X + s.objLowerRight.X) / 2, (s.objUpperLeft.Y + s.objLowerRight.Y) / 2);
    }
    // The item's centre after scrolling it into view, as a user would.
    QPoint reach(int item)
    {
        const QPoint pos = centre(item);
        if (pos.y() < 0 || pos.y() >= w.pageView()->height()) {
            w.verticalBar()->setValue(w.verticalBar()->value() + pos.y() - w.pageView()->height() / 2);
            QApplication::processEvents();
        }
        return centre(item);
    }
};

TEST(ZRDAnalysis, ClicksChangeTheJudgementAndRaiseCircleChange)
{
    Shown s;
    QSignalSpy circle(&s.w, &ZRDAnalysis::CircleChange);
    EXPECT_FALSE(s.w.blnDirty());

    // The trend cell of row A cycles its word.
    const QString before = s.w.data().strTrendPTI;
    QTest::mouseClick(s.w.pageView(), Qt::LeftButton, {}, s.centre(zrdPart2TrendA));
    EXPECT_NE(s.w.data().strTrendPTI, before);
    EXPECT_EQ(circle.count(), 1);
    EXPECT_TRUE(s.w.blnDirty());

    // A struck year marks the study changed, and the copy handed back
    // carries it; after the host takes it, the page is clean again.
    Shown t;
    QTest::mouseClick(t.w.pageView(), Qt::LeftButton, {}, t.strikeCentre(4));
    ASSERT_TRUE(t.w.data().vntExcPTI.value(0));
    EXPECT_TRUE(t.w.blnDirty());
    ZRDCompanyPtr copy = t.w.objCompany();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->vntJAnalysis->vntStrikePTI.value(0));
    EXPECT_FALSE(t.company->vntJAnalysis->vntStrikePTI.value(0)) << "the held company is not written";
    t.w.setBlnDirty(false);
    EXPECT_FALSE(t.w.blnDirty());

    // Loaded, stored and loaded again: nothing counts as a change.
    ZRDAnalysis again;
    again.setObjCompany(copy);
    EXPECT_FALSE(again.blnDirty());
}

// A host loads a study into the view while it is hidden, lays it out,
// marks it clean and shows it: the averages the page works out when first
// painted (no judged figures were stored) are what was opened, not a change.
TEST(ZRDAnalysis, APageFirstPaintedAfterItsCleanMarkIsNoChange)
{
    guiTestApp();
    ZRDCompanyPtr company = fullCompany();
    company->vntJAnalysis->sngAvgLowPrice = 0;
    company->vntJAnalysis->sngAvgPEHigh = 0;
    company->vntJAnalysis->sngAvgPELow = 0;
    company->vntJAnalysis->sngAvgPayout = 0;
    // The view sits hidden in a window already on screen, as a view not in
    // front does.
    QWidget window;
    window.resize(1000, 700);
    ZRDAnalysis w(&window);
    w.hide();
    window.show();
    w.resize(1000, 700);
    w.setObjCompany(company);
    w.Draw(); // hidden: laid out, drawn when shown
    w.setBlnDirty(false);
    w.show();
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    w.Draw();
    ASSERT_NE(w.data().sngAvgLowPr, 0) << "the page worked the average out";
    EXPECT_FALSE(w.blnDirty());
    // An edit after that still counts.
    w.setBlnDirty(true);
    EXPECT_TRUE(w.blnDirty());
}

TEST(ZRDAnalysis, PopupMenuTipAndHelp)
{
    Shown s;
    QSignalSpy help(&s.w, &ZRDAnalysis::MoreHelp);
    QStringList captions;
    int want = 0;
    s.w.setMenuRunner([&](QMenu &menu, const QPoint &) -> QAction * {
        QAction *chosen = nullptr;
        for (QAction *a : menu.actions()) {
            captions << a->text();
            if (a->data().isValid() && a->data().toInt() == want && !a->isSeparator())
                chosen = a;
        }
        return chosen;
    });
    const QPoint at = s.centre(zrdPart3PrLoAvg);
    QTest::mouseMove(s.w.pageView(), at);
    QTest::mouseClick(s.w.pageView(), Qt::RightButton, {}, at);
    EXPECT_TRUE(captions.contains(AnalysisStrings::Text(174))) << captions.join('|').toStdString();
    ASSERT_TRUE(s.w.tipVisible());
    EXPECT_TRUE(s.w.tipText().contains(AnalysisStrings::Text(324)));

    // The link asks for the item's help topic and hides the tip.
    QTest::mouseClick(s.w.moreHelpLink(), Qt::LeftButton);
    EXPECT_FALSE(s.w.tipVisible());
    ASSERT_EQ(help.count(), 1);
    EXPECT_EQ(help.at(0).at(0).toInt(), 9000 + zrdPart3PrLoAvg);

    // F1 asks for the page's topic; the arrow keys and End scroll.
    QTest::keyClick(&s.w, Qt::Key_F1);
    EXPECT_EQ(help.last().at(0).toInt(), 9999);
    QScrollBar *bar = s.w.verticalBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(0);
    QTest::keyClick(&s.w, Qt::Key_Down);
    EXPECT_EQ(bar->value(), bar->singleStep());
    QTest::keyClick(&s.w, Qt::Key_End);
    EXPECT_EQ(bar->value(), bar->maximum());
    QTest::keyClick(&s.w, Qt::Key_Down);
    EXPECT_EQ(bar->value(), bar->maximum());
    QTest::keyClick(&s.w, Qt::Key_Home);
    EXPECT_EQ(bar->value(), 0);

    // A double click sends the judgement window's position.
    QSignalSpy pos(&s.w, &ZRDAnalysis::SaveJWinPos);
    s.w.setPopupJWinPos(QStringLiteral("10,20"));
    QTest::mouseDClick(s.w.pageView(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(pos.count(), 1);
    EXPECT_EQ(pos.at(0).at(0).toString(), QStringLiteral("10,20"));

    // The assistant entry of a circled item carries its colour.
    QSignalSpy assistant(&s.w, &ZRDAnalysis::Assistant);
    s.w.CircleOn(zrdPart3PrLoAvg, 0x00FF00, 2);
    s.w.module().item.enumObject = zrdPart3PrLoAvg;
    s.w.DispatchMenuCommand(35);
    ASSERT_EQ(assistant.count(), 1);
    EXPECT_EQ(assistant.at(0).at(0).toInt(), zrdPart3PrLoAvg);
    EXPECT_TRUE(assistant.at(0).at(1).toBool());
    EXPECT_EQ(assistant.at(0).at(2).toInt(), 0x00FF00);
}

// A beginner's page opens part by part as the guide marks its sections.
// The selected low price's explanation tells what the user can do where it
// stands: how to get to it while its part is greyed (where neither a click
// nor the pop-up changes it), how to change it once the guide is there.
TEST(ZRDAnalysis, AGreyedItemsTipSaysHowToGetToIt)
{
    Shown s;
    s.w.setUserMode(0); // the guide starts at section 0: Part 4 is greyed
    QStringList captions;
    s.w.setMenuRunner([&](QMenu &menu, const QPoint &) -> QAction * {
        captions.clear();
        QAction *explain = nullptr;
        for (QAction *a : menu.actions()) {
            captions << a->text();
            if (a->data().isValid() && a->data().toInt() == 0 && !a->isSeparator())
                explain = a;
        }
        return explain;
    });
    const auto explainLowPrice = [&] {
        const QPoint at = s.reach(zrdPart4Be);
        QTest::mouseMove(s.w.pageView(), at);
        QTest::mouseClick(s.w.pageView(), Qt::RightButton, {}, at);
        return s.w.tipText();
    };
    using AnalysisStrings::Text;
    QString tip = explainLowPrice();
    EXPECT_FALSE(captions.contains(Text(181))) << "no choices while greyed";
    EXPECT_TRUE(tip.startsWith(Text(396))) << tip.toStdString();
    EXPECT_FALSE(tip.contains(Text(316)));

    // The guide at the low-price step: the choices and the usual tip.
    s.w.setMarkSection(8);
    tip = explainLowPrice();
    EXPECT_TRUE(captions.contains(Text(181))) << captions.join('|').toStdString();
    EXPECT_TRUE(tip.startsWith(Text(316))) << tip.toStdString();

    // A beginner's menu has no page options: the projected P/E's tip does
    // not send the user to the pop-up for them.
    s.w.setMarkSection(11);
    const QPoint at = s.reach(zrdPart3Projected);
    QTest::mouseMove(s.w.pageView(), at);
    QTest::mouseClick(s.w.pageView(), Qt::RightButton, {}, at);
    EXPECT_FALSE(s.w.tipText().contains(Text(307))) << s.w.tipText().toStdString();
    EXPECT_TRUE(s.w.tipText().contains(Text(343)));
}

TEST(ZRDAnalysis, OptionsPresetsAndSectionMarks)
{
    guiTestApp();
    ZRDAnalysis w;
    EXPECT_EQ(w.UserMode(), 1);
    EXPECT_TRUE(w.ShowCircles());
    EXPECT_EQ(w.MarkSection(), -1) << "full mode clears the mark";

    w.setUserMode(0);
    w.setShowCircles(false);
    w.setFractionPrice(true);
    w.setZoneType(1);
    w.setAverageMethod(1);
    EXPECT_TRUE(w.ShowCircles());
    EXPECT_FALSE(w.FractionPrice());
    EXPECT_EQ(w.ZoneType(), 0);
    EXPECT_EQ(w.AverageMethod(), 0);
    EXPECT_EQ(w.MarkSection(), 0);
    EXPECT_EQ(w.Part3ProjPECalc(), 2);

    w.setUserMode(1);
    w.setZoneType(1);
    w.setAverageMethod(1);
    EXPECT_EQ(w.ZoneType(), 1);
    EXPECT_EQ(w.AverageMethod(), 1);

    struct Mark
    {
        int set, mark, grey;
    };
    const Mark marks[] = {{12, 11, 11}, {-5, -1, -1}, {5, 5, 5}, {3, 3, 5}, {-1, -1, -1}, {7, 7, 7}};
    for (const Mark &m : marks) {
        w.setMarkSection(m.set);
        EXPECT_EQ(w.MarkSection(), m.mark) << m.set;
        EXPECT_EQ(w.data().enumGraySection, m.grey) << m.set;
    }
    w.setFontFactor(0.5f);
    EXPECT_EQ(w.FontFactor(), 1.0f);

    // Stored properties round-trip; a missing one takes its default.
    w.setStrikeColor(0x123456);
    ZRDAnalysis restored;
    restored.ReadProperties(w.WriteProperties());
    EXPECT_EQ(restored.StrikeColor(), 0x123456);
    EXPECT_EQ(restored.ZoneType(), 1);
    ZRDAnalysis fresh;
    fresh.ReadProperties({{QStringLiteral("UserMode"), 0}});
    EXPECT_EQ(fresh.UserMode(), 0);
    EXPECT_EQ(fresh.DataColor(), 0xFF0000);
}

// The page view paints only the part of the page on screen, and a command
// that changed Part 3 or 4 on draws from there down. What the user sees
// must be what a view holding the whole page as one picture shows.
TEST(ZRDAnalysis, TheScreenShowsWhatTheWholePagePictureShows)
{
    Shown shown;
    Shown whole;
    static_cast<TwipsView *>(whole.w.pageView())->setPaintShownPartOnly(false);
    whole.w.Draw();
    QScrollBar *bar = shown.w.verticalBar();
    ASSERT_GT(bar->maximum(), shown.w.pageView()->height() / 2) << "a page taller than the screen";
    const auto same = [&](const QString &step) {
        whole.w.verticalBar()->setValue(bar->value());
        const QImage a = shown.w.pageView()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage b = whole.w.pageView()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(a == b) << step.toStdString() << " at " << bar->value();
    };
    const auto both = [&](const std::function<void(ZRDAnalysis &)> &act) {
        act(shown.w);
        act(whole.w);
    };
    const auto scrollTo = [&](float y) {
        bar->setValue(int(shown.w.viewPos(0, y).y()) + bar->value());
    };
    for (int value : {0, bar->maximum() / 3, bar->maximum() / 2 + 7, bar->maximum()}) {
        bar->setValue(value);
        same(QStringLiteral("scrolled"));
    }

    // Rings of the assistant, then a Part 4 command with Part 4 on screen.
    both([](ZRDAnalysis &w) {
        w.CircleOn(zrdPart4A3, 0x0000FF, 2);
        w.CircleOn(zrdPart2TrendA, 0x00FF00, 3);
        w.DrawCircle();
    });
    scrollTo(shown.w.data().sngSection4Top);
    same(QStringLiteral("circles"));
    both([](ZRDAnalysis &w) {
        w.module().item.enumObject = zrdPart4C;
        EXPECT_TRUE(w.Analysis_MenuClick(13));
    });
    same(QStringLiteral("zone split"));
    for (int value : {bar->value() - 40, 0, bar->maximum()}) {
        bar->setValue(value);
        same(QStringLiteral("scrolled after the command"));
    }

    // A Part 3 strike clicked on screen, then a command that also changes
    // what Part 3 shows (the current earnings of 4B).
    const StrikeObject &price = shown.w.module().page.strike(17);
    const QPointF cell((price.objUpperLeft.X + price.objLowerRight.X) / 2, (price.objUpperLeft.Y + price.objLowerRight.Y) / 2);
    scrollTo(float(cell.y()) - 200);
    both([&](ZRDAnalysis &w) {
        QTest::mouseClick(w.pageView(), Qt::LeftButton, {}, w.viewPos(float(cell.x()), float(cell.y())));
    });
    ASSERT_TRUE(shown.w.data().vntExcPrice.value(2));
    same(QStringLiteral("struck price"));
    both([](ZRDAnalysis &w) {
        w.data().sngCurrentEPS = 1.1f;
        w.module().item.enumObject = zrdPart4Ba2;
        EXPECT_TRUE(w.Analysis_MenuClick(6));
    });
    same(QStringLiteral("current earnings reset"));
    bar->setValue(0);
    same(QStringLiteral("top after the commands"));
}

// The page picture ends a few lines below Part 5, or at the window's
// bottom when the window is taller; it follows the page when a command
// makes it longer.
TEST(ZRDAnalysis, ThePageEndsBelowItsLastPart)
{
    guiTestApp();
    for (const QSize size : {QSize(1280, 800), QSize(1920, 1080), QSize(1000, 3000)}) {
        ZRDAnalysis w;
        w.resize(size);
        w.setObjCompany(fullCompany());
        w.show();
        w.Draw();
        const auto *view = static_cast<const TwipsView *>(w.pageView());
        const auto lastRowBottom = [&] {
            ClickArea *area = w.module().page.clickArea(zrdPart5Cc);
            return area ? int(view->paperSurface().toDevice(area->objLowerRight()->X, area->objLowerRight()->Y).y())
                        : 0;
        };
        const auto check = [&](const char *when) {
            const int paper = view->fixedPaperSize().height(), bottom = lastRowBottom();
            const int line = int(std::lround(w.module().page.fontSize(1) * 96 / 72.0 * 1.2));
            ASSERT_GT(bottom, 0) << when;
            EXPECT_GE(paper, bottom + line / 2) << size.width() << "x" << size.height() << " " << when;
            if (paper > view->height())
                EXPECT_LE(paper, bottom + 6 * line) << size.width() << "x" << size.height() << " " << when;
            else
                EXPECT_EQ(paper, view->height()) << size.width() << "x" << size.height() << " " << when;
        };
        check("shown");
        // A typed forecast high price stands above the computed one: the
        // page grows by a line.
        w.module().data.sngSelHighPrice = 99;
        w.Draw();
        check("after a longer drawing");
    }
}

TEST(ZRDAnalysis, PrintedPageHasEveryPart)
{
    Shown s;
    s.w.CircleOn(zrdPart4A3, 0x0000FF, 2);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("analysis.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    ASSERT_TRUE(s.w.PrintReport(printer));

    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    for (int id : {102, 107, 128, 157})
        EXPECT_TRUE(out.contains(AnalysisStrings::Text(id), Qt::CaseInsensitive)) << id;
    EXPECT_TRUE(out.contains(QStringLiteral("Fixture Tools")));
    EXPECT_TRUE(out.contains(AnalysisStrings::Text(2)));
    // The screen page is laid out again after printing.
    EXPECT_GT(s.w.module().page.fontSize(1), 0);
    EXPECT_TRUE(s.w.module().page.clickArea(zrdPart2TrendA));

    // A file that cannot be written: the page did not print.
    QPrinter broken(QPrinter::HighResolution);
    broken.setOutputFormat(QPrinter::PdfFormat);
    broken.setOutputFileName(dir.filePath(QStringLiteral("missing/folder/x.pdf")));
    EXPECT_FALSE(s.w.PrintReport(broken));
}

// The guide's frame round a section encloses the section's texts and stops
// short of the next one's: no edge of it runs through the letters of a
// text (the two-line fraction of the dividend line in 4B, the heading of D
// under C), at the window widths users have. A frame may pass in the gap
// between two lines of text, so the letters' own outlines are looked at.
TEST(ZRDAnalysis, TheGuidesFrameRunsThroughNoText)
{
    guiTestApp();
    for (int width : {1024, 1280, 1920, 2560}) {
        ZRDAnalysis w;
        w.resize(width - 220, 700); // the window less the list bar
        w.setObjCompany(fullCompany());
        w.setUserMode(0);
        w.show();
        auto *view = static_cast<TwipsView *>(w.pageView());
        for (int section = 0; section <= 11; ++section) {
            w.setMarkSection(section);
            w.Draw();
            QVector<DrawItem> items = keptDrawing(view->paperSurface(), true);
            ASSERT_FALSE(items.isEmpty());
            const qsizetype drawn = items.size();
            const TwipsOverlay &overlay = view->overlay();
            int frames = 0;
            for (int id : overlay.ids()) {
                const OverlayItem *item = overlay.item(id);
                if (!item || !item->visible || item->kind != OverlayItem::Kind::Box)
                    continue;
                DrawItem frame;
                frame.kind = DrawItem::Kind::Box;
                frame.fillStyle = Qt::NoBrush;
                frame.rect = overlay.deviceBounds(id, view);
                items.push_back(frame);
                ++frames;
            }
            if (section == 2 && !w.data().blnDebt2Equity)
                continue;
            ASSERT_EQ(frames, 1) << width << " section " << section;
            // Only the frame's edges count: the page's own rules are checked
            // with its layout.
            const QStringList crossed = textsCrossedByLines(
                items, 1.0, [&](const DrawItem &item) { return &item >= items.constData() + drawn; });
            EXPECT_TRUE(crossed.isEmpty()) << width << " section " << section << ": " << crossed.join("; ").toStdString();
        }
    }
}

TEST(DUALDialog, UntouchedBoxesGiveBackTheirValues)
{
    guiTestApp();
    DUALDialog d;
    d.prepare(QStringLiteral("Avg. High and Low PE"), 20.04f, 19.5f, 10.0f, 9.0f, QString(), QStringLiteral("##0.0"),
              false, zrdPart4A1);
    EXPECT_EQ(d.firstBox(), 0);
    EXPECT_EQ(d.valueBox(0)->text(), QStringLiteral("20.0"));
    d.okButton()->click();
    EXPECT_FALSE(d.changed()) << "no rounding to what the box shows";
    EXPECT_EQ(d.newHigh(), 20.04f);

    DUALDialog e;
    e.prepare(QString(), 20, 19.5f, 10, 9, QString(), QStringLiteral("##0.0"), false, zrdPart4Ba1);
    EXPECT_EQ(e.firstBox(), 1);
    e.resetButton(0)->click();
    e.valueBox(1)->setText(QStringLiteral("12.x5"));
    QTest::keyClick(e.valueBox(1), Qt::Key_Minus); // no negatives here
    EXPECT_EQ(e.valueBox(1)->text(), QStringLiteral("12.x5"));
    e.okButton()->click();
    EXPECT_TRUE(e.changed());
    EXPECT_EQ(e.newHigh(), 19.5f);
    EXPECT_NEAR(e.newLow(), 12.5f, 1e-6);

    DUALDialog f;
    f.prepare(QString(), 20, 19.5f, 10, 9, QString(), QStringLiteral("##0.0"), false, zrdPart4A1);
    f.valueBox(0)->setText(QStringLiteral("31"));
    f.cancelButton()->click();
    EXPECT_FALSE(f.changed());
    EXPECT_EQ(f.newHigh(), 20.0f);
}

} // namespace

// The assistant adds its offsets (in twips) to the point the control gives
// for an item: the point is in twips too, where the item is drawn.
TEST(ZRDAnalysis, ObjectLocationIsTheItemsPointInTwips)
{
    Shown s;
    const auto *view = dynamic_cast<const TwipsView *>(s.w.pageView());
    ASSERT_TRUE(view);
    const double twipsPerPixel = view->paperSurface().TwipsPerPixelX();
    ASSERT_GT(twipsPerPixel, 1.0);
    const QPoint page = view->pos() - QPoint(view->scrollOffset().x(), 0);
    for (int item : {int(zrdPart4A2), int(zrdPart4Be)}) {
        ClickArea *area = s.w.module().page.clickArea(item);
        ASSERT_TRUE(area) << item;
        const QPoint top = s.w.viewPos(0, area->objUpperLeft()->Y) + view->pos();
        float x = -1, y = -1;
        s.w.ObjectLocation(item, x, y);
        EXPECT_NEAR(y, top.y() * twipsPerPixel, twipsPerPixel) << item;
        const double across = item == zrdPart4A2 ? 0.33 : 0.67;
        EXPECT_NEAR(x, (page.x() + across * view->fixedPaperSize().width()) * twipsPerPixel, twipsPerPixel) << item;
    }
}
