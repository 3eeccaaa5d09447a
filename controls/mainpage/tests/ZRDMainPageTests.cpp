// The start page: its texts placed from 42.5 % of the height, the ticks on
// the chosen study and data source, the choices and Start and Tutorial as a
// user clicks them, F1, the stored properties and the string table listing.

#include "GuiTestApp.h"
#include "Localizer.h"
#include "PageTipBox.h"
#include "RecordingSurface.h"
#include "PagePictureView.h"
#include "ZRDMainPage.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

// The page colour is written blue first, so 0xE1FFFF is blue 0xE1, green 0xFF, red 0xFF.
// clearedBox looks for the same colour as QColor(0xFF, 0xFF, 0xE1), so the two have to change
// together.
constexpr qint32 PageColour = 0xE1FFFF;

// Replaces real font metrics, so the expected positions don't depend on the fonts of the machine.
// A character is 0.01 times the font size wide, so a blank takes 0.11 at size 11 and 0.075 at size
// 7.5. A line is 20 times the font size high, whatever its text.
MarkedText::Measure fixedMeasure()
{
    MarkedText::Measure m;
    m.width = [](const TwipsSurface &s, const QString &t) { return t.size() * 0.01 * s.FontSize(); };
    m.height = [](const TwipsSurface &s, const QString &) { return 20.0 * s.FontSize(); };
    return m;
}

// The ticks are lines of pen width 3 in blue.
int tickStrokes(const QVector<DrawItem> &items, const ClickArea &area)
{
    ClickArea a = area;
    int strokes = 0;
    for (const DrawItem &i : items) {
        // Only the start point of a line is tested against the area, so a stroke that begins
        // inside and ends outside still counts. The slack is larger in y because the page is 9000
        // units high but only 7.6 wide.
        if (i.kind == DrawItem::Kind::Line && i.penWidth == 3 && i.color == QColor(0, 0, 255)
            && i.user1.x() >= a.objUpperLeft()->X - 1e-4 && i.user1.x() <= a.objLowerRight()->X + 1e-4
            && i.user1.y() >= a.objUpperLeft()->Y - 1e-3 && i.user1.y() <= a.objLowerRight()->Y + 1e-3)
            ++strokes;
    }
    return strokes;
}

// True when a box filled with the page colour starts at the area's upper left corner, which is how
// an unticked choice shows in the recording. The size of the box isn't compared.
bool clearedBox(const QVector<DrawItem> &items, const ClickArea &area)
{
    ClickArea a = area;
    for (const DrawItem &i : items) {
        if (i.kind == DrawItem::Kind::Box && i.fillColor == QColor(0xFF, 0xFF, 0xE1)
            && std::abs(i.user1.x() - a.objUpperLeft()->X) < 1e-4 && std::abs(i.user1.y() - a.objUpperLeft()->Y) < 1e-3)
            return true;
    }
    return false;
}

// The printed text that holds the word (words of one font on a line are
// printed together).
const DrawItem *textHolding(const RecordingSurface &s, const QString &word)
{
    for (const DrawItem &i : s.itemsOf(DrawItem::Kind::Text)) {
        if (i.text.contains(word))
            return &i;
    }
    return nullptr;
}

// A base class is constructed before the members of the derived struct, so the application exists
// before the page member, a QWidget, is built. Moving this call into a fixture's constructor body
// would run it too late.
struct AppFirst
{
    AppFirst() { guiTestApp(); }
};

// Renders the layout onto a recording surface without showing the widget, so a test can read back
// what was drawn, in page units.
struct Recorded : AppFirst
{
    Recorded()
    {
        page.layout().markup().setMeasure(fixedMeasure());
        surface.Scale(0, 0, 7.6, 9000);
        surface.setFontSize(10);
        surface.setBackColor(PageColour);
    }
    ZRDMainPage page;
    RecordingSurface surface{QSizeF(760, 600), 96};
};

// Shows a real widget for tests that click and type. Reading an empty property bag gives the
// default choices 110 and 120. The events are processed so that the first drawing has happened and
// the click areas exist before a test asks for them.
struct Shown : AppFirst
{
    Shown()
    {
        page.ReadProperties({});
        page.resize(900, 700);
        page.show();
        QCoreApplication::processEvents();
    }

    // Takes the middle of the item's click area in page units and converts it to a pixel of the
    // picture. The page must have been drawn, since the areas come from the rendering.
    QPoint pointOf(int id)
    {
        ClickArea area = page.layout().markup().areas().at(id);
        const QPointF middle((area.objUpperLeft()->X + area.objLowerRight()->X) / 2,
                             (area.objUpperLeft()->Y + area.objLowerRight()->Y) / 2);
        return page.picture()->paperSurface().toDevice(middle).toPoint();
    }

    void click(int id)
    {
        const QPoint at = pointOf(id);
        QTest::mouseMove(page.picture(), at);
        QTest::mouseClick(page.picture(), Qt::LeftButton, {}, at);
    }

    ZRDMainPage page;
};

} // namespace

TEST(ZRDMainPage, TextsFromTheLowerPartWithTheChosenItemsTicked)
{
    Recorded r;
    // Rendering has to come before DrawChoiceMarks, because it sets up the click areas where the
    // marks go.
    r.page.layout().RenderStartPage(r.surface);
    // The heading at 42.5 % of the height, 0.1 across, after the room of
    // one blank (the filler of "~T" stands before its first word), which
    // carries no underline; choices at 0.5, their (empty) command word
    // first.
    const DrawItem *heading = textHolding(r.surface, QStringLiteral("What"));
    ASSERT_TRUE(heading);
    // With a height of 9000 the heading belongs at 0.425 x 9000 = 3825.
    EXPECT_NEAR(heading->user1.y(), 0.425 * 9000, 1e-6);
    EXPECT_NEAR(heading->user1.x(), 0.1 + 0.11, 1e-9);
    EXPECT_TRUE(heading->text.startsWith(QStringLiteral("What")));
    const auto &areas = r.page.layout().markup().areas();
    for (int id : {100, 101, 110, 111, 120, 121, 122, 123})
        EXPECT_EQ(areas.count(id), 1u) << id;
    ClickArea study = areas.at(110);
    EXPECT_NEAR(study.objUpperLeft()->X, 0.5 + 0.075, 1e-5); // one blank (at 0.75 x 10) before the slot
    const DrawItem *closing = textHolding(r.surface, QStringLiteral("When"));
    ASSERT_TRUE(closing);
    ClickArea lastChoice = areas.at(123);
    EXPECT_GT(closing->user1.y(), lastChoice.objLowerRight()->Y);

    // Drops the recorded page texts, so that the items examined below come from the choice marks
    // alone.
    r.surface.clear();
    r.page.layout().DrawChoiceMarks(r.surface, 110, 120);
    const QVector<DrawItem> items = r.surface.items();
    EXPECT_GT(tickStrokes(items, areas.at(110)), 0);
    EXPECT_GT(tickStrokes(items, areas.at(120)), 0);
    EXPECT_EQ(tickStrokes(items, areas.at(111)), 0);
    EXPECT_TRUE(clearedBox(items, areas.at(111)));
    for (int id : {121, 122, 123})
        EXPECT_TRUE(clearedBox(items, areas.at(id))) << id;
}

TEST(ZRDMainPage, ChoiceWithoutItsWordOnThePageIsNotTicked)
{
    // The string table written here has words for 110, 120 and 121 but none for 123. Choosing 123
    // as the data source therefore leaves no slot in which a tick could go.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("page.tsv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1001\t~CMD110 Check list\n1101\t~CMD120 Database\n1102\t~CMD121 File\n");
    // Closing writes out the buffered text before the Localizer opens the same file.
    file.close();
    // Declared before the page, so it is destroyed after the page whose model is handed its
    // address.
    const Localizer strings(file.fileName());
    Recorded r;
    r.page.model().setLocalizer(&strings);
    r.page.layout().RenderStartPage(r.surface);
    r.surface.clear();
    r.page.layout().DrawChoiceMarks(r.surface, 110, 123);
    const auto &areas = r.page.layout().markup().areas();
    const int strokes = tickStrokes(r.surface.items(), areas.at(110));
    EXPECT_GT(strokes, 0);
    EXPECT_TRUE(clearedBox(r.surface.items(), areas.at(120)));
    EXPECT_TRUE(clearedBox(r.surface.items(), areas.at(121)));
    // No other lines: the study's tick alone.
    EXPECT_EQ(r.surface.itemsOf(DrawItem::Kind::Line).size(), strokes);
}

TEST(ZRDMainPage, ChoicesStartAndTutorialAsClicked)
{
    Shown s;
    QSignalSpy actions(&s.page, &ZRDMainPage::Action);
    EXPECT_EQ(s.page.DefaultStudyChoice(), 110);
    EXPECT_EQ(s.page.DefaultDataChoice(), 120);
    // Counted after the first showing, so that a redraw caused by the two choice clicks would show
    // as a difference.
    const int draws = s.page.picture()->paperDrawCount();
    s.click(111);
    s.click(122);
    EXPECT_EQ(s.page.DefaultStudyChoice(), 111);
    EXPECT_EQ(s.page.DefaultDataChoice(), 122);
    // A choice moves its tick only: the page is not drawn again.
    EXPECT_EQ(s.page.picture()->paperDrawCount(), draws);
    EXPECT_TRUE(actions.isEmpty());
    s.click(100);
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions[0][0].toInt(), 111);
    EXPECT_EQ(actions[0][1].toInt(), 122);
    // Tutorial reports 101 and 0 although 111 and 122 are chosen; the choices go out with Start
    // alone.
    s.click(101);
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[1][0].toInt(), 101);
    EXPECT_EQ(actions[1][1].toInt(), 0);
    // The pointer is the link pointer over every choice.
    QTest::mouseMove(s.page.picture(), s.pointOf(121));
    EXPECT_EQ(s.page.picture()->cursor().shape(), Qt::PointingHandCursor);
}

TEST(ZRDMainPage, StartWaitsForBothChoicesAndAssessmentCounts)
{
    // A model that has read no properties has no choices yet, unlike the page in Shown, so Start
    // can be tested with one or both of them absent.
    MainPageModel fresh;
    EXPECT_FALSE(fresh.LeftClick(100).action); // nothing chosen yet
    EXPECT_EQ(fresh.LeftClick(101).action, std::make_pair(qint32(101), qint32(0)));
    fresh.LeftClick(112);
    EXPECT_FALSE(fresh.LeftClick(100).action); // no data source yet
    fresh.LeftClick(123);
    EXPECT_EQ(fresh.LeftClick(100).action, std::make_pair(qint32(112), qint32(123)));
    // 130 is not the id of a choice, so a click on it changes nothing.
    EXPECT_FALSE(fresh.LeftClick(130).choiceChanged);
}

TEST(ZRDMainPage, HelpKeyAndWhatsThisTip)
{
    Shown s;
    QSignalSpy help(&s.page, &ZRDMainPage::MoreHelp);
    // The help number is 4000 plus the id under the pointer: 4100 over Start (100), and plain 4000
    // at pixel (5, 5), which lies above the texts and over no item.
    QTest::mouseMove(s.page.picture(), s.pointOf(100));
    QTest::keyClick(&s.page, Qt::Key_F1);
    QTest::mouseMove(s.page.picture(), QPoint(5, 5));
    QTest::keyClick(&s.page, Qt::Key_F1);
    ASSERT_EQ(help.size(), 2);
    EXPECT_EQ(help[0][0].toInt(), 4100);
    EXPECT_EQ(help[1][0].toInt(), 4000);

    QTest::mouseMove(s.page.picture(), s.pointOf(121));
    // The press is passed at 0, 0, yet the tip expected is that of 121: the item comes from the
    // pointer move before it, not from these coordinates.
    s.page.HandleMouseDown(2, 0, 0);
    s.page.popupMenu()->actions().first()->trigger();
    ASSERT_TRUE(s.page.tipBox()->isVisible());
    EXPECT_EQ(s.page.tipBox()->textLabel()->text(), QStringLiteral("Opens a company data file."));
    QTest::mouseClick(s.page.tipBox()->link(), Qt::LeftButton);
    EXPECT_EQ(help.last()[0].toInt(), 4121);
}

TEST(ZRDMainPage, BackgroundPictureTakenAtTheNextResize)
{
    Shown s;
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    s.page.setBackgroundImage(red);
    // Refresh draws the page again but must leave the new picture waiting. The resize by one pixel
    // below is what brings it in.
    s.page.Refresh();
    EXPECT_NE(s.page.picture()->grab().toImage().pixelColor(3, 3), QColor(Qt::red));
    s.page.resize(901, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(s.page.picture()->grab().toImage().pixelColor(3, 3), QColor(Qt::red));
}

TEST(ZRDMainPage, StoredPropertiesAndListing)
{
    guiTestApp();
    MainPageModel m;
    m.ReadProperties({});
    EXPECT_EQ(m.DefaultStudyChoice(), 110);
    EXPECT_EQ(m.DefaultDataChoice(), 120);
    // Properties that still have their defaults aren't stored, so the bag is empty until a choice
    // differs from its default.
    EXPECT_TRUE(m.WriteProperties().isEmpty());
    m.setDefaultDataChoice(123);
    EXPECT_EQ(m.WriteProperties().value(QStringLiteral("DefaultDataChoice")).toInt(), 123);

    // The listing holds every text and is opened even when it is empty.
    QUrl opened;
    // Records the address and reports success, so the test launches no viewer.
    auto opener = [&opened](const QUrl &url) {
        opened = url;
        return true;
    };
    const QString path = m.ListResourceItems(QStringLiteral("StartTexts.txt"), opener);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(QStringLiteral("4123\tDownloads")));
    file.remove();
    // Without a string table the listing has no lines, but its file is still written and handed to
    // the opener.
    m.setLocalizer(nullptr);
    opened.clear();
    const QString empty = m.ListResourceItems(QStringLiteral("StartTexts.txt"), opener);
    EXPECT_FALSE(empty.isEmpty());
    EXPECT_EQ(opened.toLocalFile(), empty);
    QFile::remove(empty);
    EXPECT_EQ(m.ShowResourceFileContents(QStringLiteral("Other.txt"), opener), QString());
}
