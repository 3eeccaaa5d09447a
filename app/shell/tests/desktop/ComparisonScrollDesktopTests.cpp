// The comparison guide in the main window on a real desktop, scrolled as a
// user scrolls it: the wheel over the sheet and over its scroll bar, the
// arrow keys, Page Up and Page Down, Home and End, the bar's arrows and its
// thumb dragged. After each, the lines whole in view are read from where
// the sheet stands on the screen, under the company names that stay at the
// top: every road from the top to the end and back shows every line, a
// notch or an arrow moves a line and never to the end at once, and the bar
// on the screen is the bar as it stands now, its thumb where the view is.
// Its steps of half and all of its range went from line 8 straight to the
// end, past lines 9 to 18.

#include "ComparisonData.h"
#include "DesktopChecks.h"
#include "DesktopInput.h"
#include "ModalWatcher.h"
#include "ScreenPixels.h"
#include "StartupTestSupport.h"
#include "StudyCompany.h"

#include "ClickArea.h"
#include "TwipsView.h"
#include "ZRDComparison.h"
#include "frmMarlow.h"

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace {

// The part of the bar a sub-control takes, on the screen.
QRect barPart(QScrollBar *bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    const QRect r = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
    return QRect(bar->mapToGlobal(r.topLeft()), r.size());
}

std::string lineList(const std::set<int> &lines)
{
    std::string text;
    for (int line : lines)
        text += (text.empty() ? "" : " ") + std::to_string(line);
    return text;
}

} // namespace

class ComparisonScrollOnTheDesktop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        guiTestApp();
        ASSERT_TRUE(onRealDesktop()) << "not run on the X server of run-on-desktop.sh";
        ASSERT_TRUE(DesktopInput::available());
        ctx = box.context(QString());
        ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
        window = ctx->mainWindow();
        ASSERT_TRUE(giveKeyboardTo(window));
        window->ShowView(ViewTypeConstants::vtComparison, false);
        comparison = window->findChild<ZRDComparison *>();
        ASSERT_TRUE(comparison);
        // Five companies side by side, as File > New > Halvern sets them.
        auto record = std::make_shared<ZRDCompare>();
        QVector<ZRDCompanyPtr> companies;
        const char *names[] = {"Acme Tools", "Birch Foods", "Cobalt Mining", "Juniper Tools Inc", "Leeds Corp"};
        for (int i = 0; i < 5; ++i) {
            companies << studyCompany(QString::fromLatin1(names[i]), QStringLiteral("C%1").arg(i), 1.0 + 0.2 * i);
            record->vntCompanyID << 101 + i;
        }
        comparison->Clear();
        comparison->setMarkSection(-1);
        comparison->setObjCompare(record);
        comparison->setVntCompanies(companies);
        comparison->CompileData();
        comparison->Refresh();
        comparison->setFocus();
        ASSERT_TRUE(waitOnDesktop([&] { return comparison->isVisible() && comparison->hasFocus(); }));
        DesktopInput::settle(100);
        bar = comparison->verticalBar();
        ASSERT_GT(bar->maximum(), 0) << "the sheet fits: nothing to scroll";
        for (int code = 0; code <= 35; ++code) {
            const int row = ComparisonLayout::rowOfObject(code);
            if (row >= 0 && row < ComparisonLayout::LineCount)
                lineCodes[row + 1] = code;
        }
        ASSERT_EQ(lineCodes.size(), size_t(ComparisonLayout::LineCount));
    }

    void TearDown() override
    {
        if (ctx) {
            ctx->objCurrentCompany.reset();
            ctx->blnCompanyDirty = false;
        }
    }

    // The lines whole on the screen: under the company names while they
    // stay at the top, above the control's foot.
    std::set<int> linesInView()
    {
        QCoreApplication::processEvents();
        auto *sheet = static_cast<TwipsView *>(comparison->sheetView());
        QWidget *strip = comparison->stripView();
        const int top = strip->isVisible() ? strip->mapTo(comparison, QPoint(0, strip->height())).y() : 0;
        const int bottom = comparison->height();
        std::set<int> lines;
        for (const auto &[line, code] : lineCodes) {
            ClickArea *area = comparison->sheet().clickArea(code);
            if (!area)
                continue;
            auto y = [&](float twips) {
                const QPointF device = sheet->paperSurface().toDevice(area->objUpperLeft()->X, twips);
                return sheet->mapTo(comparison, (device - QPointF(sheet->scrollOffset())).toPoint()).y();
            };
            const int upper = y(area->objUpperLeft()->Y);
            const int lower = y(area->objLowerRight()->Y);
            if (sheet->isVisible() && upper >= top && lower <= bottom && upper >= sheet->mapTo(comparison, QPoint()).y())
                lines.insert(line);
        }
        return lines;
    }

    // The bar on the screen is the bar as it stands (a fresh paint of it),
    // and its thumb stands as far down its groove as the view is down the
    // sheet.
    void expectTheThumbWhereTheViewIs(const std::string &where)
    {
        // The pointer off the bar: Qt paints a bar under the pointer itself
        // (its hovered part); away from it, the bar shows its kept picture.
        if (bar->underMouse()) {
            const QPoint away = overTheSheet();
            DesktopInput::fake(DesktopInput::Motion, 0, away.x(), away.y());
            DesktopInput::settle(50);
        }
        const QString folder = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
        QString name = QString::fromStdString(where);
        name.replace(u' ', u'-');
        EXPECT_EQ(screenAgainstFreshPaint(bar, folder, QStringLiteral("comparison-bar-") + name), "")
            << where << ": the bar on the screen";
        const QRect groove = barPart(bar, QStyle::SC_ScrollBarGroove);
        const QRect thumb = barPart(bar, QStyle::SC_ScrollBarSlider);
        const double room = groove.height() - thumb.height();
        ASSERT_GT(room, 0) << where;
        const double along = (thumb.top() - groove.top()) / room;
        EXPECT_NEAR(along, double(bar->value()) / bar->maximum(), 2.0 / room) << where << ": the thumb";
        // The thumb is as long a part of the groove as the view is of what
        // scrolls.
        const double shown = double(bar->pageStep()) / (bar->maximum() + bar->pageStep());
        EXPECT_NEAR(double(thumb.height()) / groove.height(), shown, 0.05) << where;
    }

    // Runs one road from where the sheet stands until its end (or its
    // top), each input a step; every line must come whole into view on the
    // way, no input moves further than the bar's own step for it, and the
    // thumb follows.
    void walk(const std::string &name, const std::function<bool()> &input, bool down, int step)
    {
        SCOPED_TRACE(name);
        std::set<int> seen = linesInView();
        const int goal = down ? bar->maximum() : bar->minimum();
        int inputs = 0;
        while (bar->value() != goal && inputs < 400) {
            const int before = bar->value();
            const std::set<int> shownBefore = linesInView();
            ASSERT_TRUE(input());
            ++inputs;
            const int moved = std::abs(bar->value() - before);
            ASSERT_GT(moved, 0) << "input " << inputs << " did not move the sheet from " << before;
            EXPECT_LE(moved, step) << "input " << inputs << " from " << before;
            const std::set<int> shownAfter = linesInView();
            seen.insert(shownAfter.begin(), shownAfter.end());
            // Between two inputs no line passes unseen: the new view starts
            // no further on than one line past the old one.
            if (!shownBefore.empty() && !shownAfter.empty()) {
                if (down)
                    EXPECT_LE(*shownAfter.begin(), *shownBefore.rbegin() + 1)
                        << "input " << inputs << ": lines " << lineList(shownBefore) << ", then " << lineList(shownAfter);
                else
                    EXPECT_GE(*shownAfter.rbegin(), *shownBefore.begin() - 1)
                        << "input " << inputs << ": lines " << lineList(shownBefore) << ", then " << lineList(shownAfter);
            }
            if (inputs % 4 == 1)
                expectTheThumbWhereTheViewIs("input " + std::to_string(inputs));
        }
        EXPECT_EQ(bar->value(), goal);
        std::set<int> missing;
        for (int line = 1; line <= ComparisonLayout::LineCount; ++line)
            if (!seen.count(line))
                missing.insert(line);
        EXPECT_EQ(lineList(missing), "") << "never whole in view";
        expectTheThumbWhereTheViewIs("at the " + std::string(down ? "end" : "top"));
    }

    QPoint overTheSheet() const
    {
        // The label column, clear of the assistant over the view's middle.
        QWidget *sheet = comparison->sheetView();
        return sheet->mapToGlobal(QPoint(sheet->width() / 8, sheet->height() * 2 / 3));
    }
    QPoint overTheBar() const { return bar->mapToGlobal(QPoint(bar->width() / 2, bar->height() / 2)); }

    StartupSandbox box;
    ModalWatcher watcher{&ModalWatcher::turnDown};
    std::unique_ptr<mdlMarlow> ctx;
    frmMarlow *window = nullptr;
    ZRDComparison *comparison = nullptr;
    QScrollBar *bar = nullptr;
    std::map<int, int> lineCodes; // line number -> object code
};

// One notch of the wheel from the top: the next line comes into view, the
// end does not; the wheel over the sheet and over the bar alike, the arrow
// keys and the bar's arrows walk the sheet a line at a time, every line in
// view on the way down and up.
TEST_F(ComparisonScrollOnTheDesktop, ANotchAnArrowAndTheBarsArrowsMoveALine)
{
    const int line = bar->singleStep();
    EXPECT_NEAR(line, comparison->sheet().lineHeight(), 1) << "a line step is a line of the sheet";

    ASSERT_EQ(bar->value(), 0);
    const std::set<int> atTop = linesInView();
    ASSERT_FALSE(atTop.empty());
    ASSERT_FALSE(atTop.count(ComparisonLayout::LineCount)) << "the whole sheet in view";
    ASSERT_TRUE(DesktopInput::wheel(overTheSheet(), 1));
    EXPECT_EQ(bar->value(), line) << "one notch, one line";
    const std::set<int> afterANotch = linesInView();
    EXPECT_FALSE(afterANotch.count(ComparisonLayout::LineCount)) << "one notch went to the end: "
                                                                << lineList(afterANotch);
    ASSERT_TRUE(DesktopInput::wheel(overTheBar(), 1));
    EXPECT_EQ(bar->value(), 2 * line) << "a notch over the bar goes as far as over the sheet";
    ASSERT_TRUE(DesktopInput::key(Qt::Key_Home));
    DesktopInput::settle(50);
    ASSERT_EQ(bar->value(), 0);

    walk("the wheel over the sheet, down", [&] { return DesktopInput::wheel(overTheSheet(), 1); }, true, line);
    walk("the wheel over the sheet, up", [&] { return DesktopInput::wheel(overTheSheet(), -1); }, false, line);
    walk("the wheel over the bar, down", [&] { return DesktopInput::wheel(overTheBar(), 1); }, true, line);
    walk("the wheel over the bar, up", [&] { return DesktopInput::wheel(overTheBar(), -1); }, false, line);
    auto press = [](Qt::Key key) {
        return [key] {
            const bool sent = DesktopInput::key(key);
            DesktopInput::settle(30);
            return sent;
        };
    };
    walk("the Down key", press(Qt::Key_Down), true, line);
    walk("the Up key", press(Qt::Key_Up), false, line);
    auto click = [this](QStyle::SubControl arrow) {
        return [this, arrow] { return DesktopInput::click(barPart(bar, arrow).center()); };
    };
    walk("the bar's lower arrow", click(QStyle::SC_ScrollBarAddLine), true, line);
    walk("the bar's upper arrow", click(QStyle::SC_ScrollBarSubLine), false, line);
}

// Page Down from the top shows the sheet a page at a time, never past a
// line, and so does Page Up; End and Home go to either end; the thumb
// dragged to the foot of its groove shows the end, to its middle the
// middle, to its head the top.
TEST_F(ComparisonScrollOnTheDesktop, PagesEndsAndTheThumbShowEveryLine)
{
    const int page = bar->pageStep();
    const double tpp = 1440.0 / comparison->sheetView()->logicalDpiY();
    EXPECT_LE(page, (comparison->height() - comparison->stripView()->height()) * tpp) << "a page passes the view";
    EXPECT_GT(page, 4 * bar->singleStep()) << "a page is more than a few lines";
    comparison->setFocus();
    auto press = [](Qt::Key key) {
        return [key] {
            const bool sent = DesktopInput::key(key);
            DesktopInput::settle(30);
            return sent;
        };
    };
    walk("Page Down", press(Qt::Key_PageDown), true, page);
    walk("Page Up", press(Qt::Key_PageUp), false, page);

    ASSERT_TRUE(DesktopInput::key(Qt::Key_End));
    DesktopInput::settle(50);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(linesInView().count(ComparisonLayout::LineCount));
    expectTheThumbWhereTheViewIs("after End");
    ASSERT_TRUE(DesktopInput::key(Qt::Key_Home));
    DesktopInput::settle(50);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_TRUE(linesInView().count(1));
    expectTheThumbWhereTheViewIs("after Home");

    const QRect groove = barPart(bar, QStyle::SC_ScrollBarGroove);
    auto dragTo = [&](int y) {
        const QRect thumb = barPart(bar, QStyle::SC_ScrollBarSlider);
        return DesktopInput::drag(thumb.center(), QPoint(thumb.center().x(), y));
    };
    ASSERT_TRUE(dragTo(groove.bottom() + 20));
    EXPECT_EQ(bar->value(), bar->maximum()) << "the thumb dragged to the foot";
    EXPECT_TRUE(linesInView().count(ComparisonLayout::LineCount));
    expectTheThumbWhereTheViewIs("dragged to the foot");
    ASSERT_TRUE(dragTo(groove.center().y()));
    EXPECT_GT(bar->value(), bar->maximum() / 4);
    EXPECT_LT(bar->value(), 3 * bar->maximum() / 4);
    const std::set<int> middle = linesInView();
    EXPECT_FALSE(middle.count(1) || middle.count(ComparisonLayout::LineCount)) << lineList(middle);
    expectTheThumbWhereTheViewIs("dragged to the middle");
    ASSERT_TRUE(dragTo(groove.top() - 20));
    EXPECT_EQ(bar->value(), 0) << "the thumb dragged to the head";
    EXPECT_TRUE(linesInView().count(1));
    expectTheThumbWhereTheViewIs("dragged to the head");
}
