// Where the program's windows open on a real desktop of a 1280 x 800
// screen, with a window manager that frames them, whatever the settings
// hold for their places: negative, zero, not a number, too large, off the
// screen, or written on a 1920 x 1080 screen. Each window opens wholly on
// the screen with its title bar in reach, as the window manager frames it,
// as near its stored place and size as the screen allows; a window whose
// stored size is no size at all opens at its design size (the main window
// maximised).

#include "../StartupTestSupport.h"

#include "DesktopInput.h"
#include "PlacementChecks.h"

#include "ZRDRegistry.h"
#include "frmMarlow.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QScreen>

#include <gtest/gtest.h>


namespace {

QString pixelsAsTwips(int pixels)
{
    return QString::number(pixels * 15);
}

// A place in pixels written as the settings keep it (twips).
QString storedBox(int left, int top, int width, int height)
{
    return pixelsAsTwips(left) + QLatin1Char(',') + pixelsAsTwips(top) + QLatin1Char(',') + pixelsAsTwips(width)
           + QLatin1Char(',') + pixelsAsTwips(height);
}

// The places every window is tried with whose size is no size: what a
// damaged or foreign settings file may hold.
const QStringList &badPlaces()
{
    static const QStringList places = {
        QStringLiteral("100,100,-50000,-50000"),
        QStringLiteral("100,100,-1e39,-1e39"),
        QStringLiteral("1e39,1e39,1e39,1e39"),
        QStringLiteral("-1e39,-1e39,-1e39,-1e39"),
        QStringLiteral("1500,1500,0,0"),
        QStringLiteral("NaN,NaN,NaN,NaN"),
        QStringLiteral("-900000,900000,-5,-5"),
    };
    return places;
}

// Places with a size larger than the screen: cut to it, the window fills
// the screen.
const QStringList &tooLargePlaces()
{
    static const QStringList places = {
        QStringLiteral("1500,1500,9e9,9e9"),
        // Maximised on a 1920 x 1080 screen.
        storedBox(0, 23, 1920, 1057),
    };
    return places;
}

// A sandbox whose settings hold the place under that name.
void storePlace(StartupSandbox &box, const char *name, const QString &place)
{
    ASSERT_TRUE(box.settings()->store().WriteRegistryValue(QStringLiteral("Location"), QString::fromLatin1(name),
                                                           place));
}

// With TESSEL_SCREENSHOT_DIR set, the screen as the user sees it.
void screenshot(const QString &name)
{
    static int count = 0;
    saveDesktopScreenshot(QStringLiteral("placement-%1-%2.png").arg(++count, 2, 10, QLatin1Char('0')).arg(name));
}

std::string describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

} // namespace

TEST(PlacementOnTheDesktop, MainWindowOpensWhollyOnTheScreen)
{
    guiTestApp();
    ASSERT_TRUE(onRealDesktop());
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1280, 800));
    struct Case
    {
        QString stored;
        QSize size; // empty: maximised
        bool fills = false; // its frame fills the screen's free area
    };
    QList<Case> cases;
    for (const QString &place : badPlaces())
        cases << Case{place, QSize()};
    for (const QString &place : tooLargePlaces())
        cases << Case{place, QSize(), true};
    // A box that fits the screen keeps its size: low and right on a larger
    // screen it comes back to this one's edge; at the top left corner, which
    // puts the title bar above the screen, it is centred; where the user left
    // it, it stays.
    cases << Case{storedBox(700, 500, 900, 600), QSize(900, 600)} << Case{storedBox(0, 0, 900, 600), QSize(900, 600)}
          << Case{storedBox(380, 200, 900, 600), QSize(900, 600)} << Case{storedBox(60, 80, 900, 600), QSize(900, 600)};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        StartupSandbox box;
        storePlace(box, "WindowPos", c.stored);
        auto ctx = box.context(QString());
        ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
        QWidget *window = ctx->mainWindow();
        ASSERT_TRUE(waitOnDesktop([window] { return desktopFramed(window); }));
        if (c.fills) {
            EXPECT_FALSE(desktopMaximised(window));
            waitOnDesktop([window, free] { return desktopFrameGeometry(window) == free; });
            EXPECT_EQ(desktopFrameGeometry(window), free) << describe(desktopFrameGeometry(window));
        } else if (c.size.isEmpty()) {
            EXPECT_TRUE(waitOnDesktop([window] { return desktopMaximised(window); }));
        } else {
            EXPECT_FALSE(desktopMaximised(window));
            EXPECT_EQ(window->size(), c.size);
        }
        // Once framed, the window stands wholly on the screen.
        waitOnDesktop([window] { return placementFault(window).isEmpty(); });
        EXPECT_EQ(placementFault(window), QString());
        EXPECT_TRUE(free.contains(desktopFrameGeometry(window))) << describe(desktopFrameGeometry(window));
        EXPECT_EQ(shownWindowPlacementFaults(), QStringList());
        screenshot(QStringLiteral("main"));
    }
}

// The main window as the user first meets it, under the start-up windows
// (the welcome window, then the tip, modal over it): already wholly on the
// screen with its title bar in reach while they are up, whatever size the
// settings hold; a size smaller than the window needs (a place of 1 x 1
// twips) gives its design size, the whole screen, as a place that is no
// size at all does.
TEST(PlacementOnTheDesktop, MainWindowIsOnTheScreenUnderTheStartUpWindows)
{
    guiTestApp();
    ASSERT_TRUE(onRealDesktop());
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case
    {
        QString stored;
        bool maximised; // else: its frame fills the free area
    };
    QList<Case> cases;
    for (const QString &place : tooLargePlaces())
        cases << Case{place, false};
    cases << Case{QStringLiteral("1000,1000,1,1"), true} << Case{QStringLiteral("1000,1000,15,15"), true}
          << Case{storedBox(100, 100, 40, 30), true};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        StartupSandbox box;
        storePlace(box, "WindowPos", c.stored);
        box.settings()->setShowIntroduction(true);
        box.settings()->setShowTipOfTheDay(true);
        auto ctx = box.context(QString());
        // The program's own start-up windows.
        ctx->introductionWindow = nullptr;
        ctx->tipWindow = nullptr;
        QStringList seen;
        answerFramedModals(2, [&](QWidget &modal) {
            seen << QString::fromLatin1(modal.metaObject()->className());
            QWidget *window = ctx->mainWindow();
            ASSERT_NE(window, nullptr);
            EXPECT_TRUE(waitOnDesktop([window] { return desktopFramed(window); }));
            // No waiting for the main window to come onto the screen:
            // the user sees it now.
            DesktopInput::settle(100);
            EXPECT_EQ(placementFault(window), QString()) << "under " << seen.last().toStdString();
            if (c.maximised)
                EXPECT_TRUE(desktopMaximised(window)) << describe(desktopFrameGeometry(window));
            else
                EXPECT_EQ(desktopFrameGeometry(window), free) << describe(desktopFrameGeometry(window));
            screenshot(QStringLiteral("main-under-") + seen.last());
        });
        ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
        EXPECT_EQ(seen, (QStringList{QStringLiteral("frmIntroduction"), QStringLiteral("frmTip")}));
        QWidget *window = ctx->mainWindow();
        waitOnDesktop([window] { return placementFault(window).isEmpty(); });
        EXPECT_EQ(placementFault(window), QString());
        EXPECT_EQ(shownWindowPlacementFaults(), QStringList());
    }
}

// The data-entry windows share one place and keep only it: their size is
// their design's.
TEST(PlacementOnTheDesktop, DataEntryWindowOpensWhollyOnTheScreen)
{
    guiTestApp();
    ASSERT_TRUE(onRealDesktop());
    QStringList places = badPlaces() + tooLargePlaces();
    places << QStringLiteral("0,0,0,0") << storedBox(1300, 700, 0, 0) << storedBox(1100, 600, 0, 0);
    QSize design;
    for (const QString &place : places) {
        SCOPED_TRACE(place.toStdString());
        StartupSandbox box;
        storePlace(box, "DataEntryPos", place);
        const QString dataFile = writeDataFile(box.root() + QStringLiteral("/delta.sdf"), QStringLiteral("DEL"));
        auto ctx = box.context(dataFile);
        ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
        ASSERT_TRUE(ctx->objCurrentCompany);
        QAction *dataEntry = ctx->mainWindow()->menuItem(QStringLiteral("mnuViewDataEntry"));
        ASSERT_TRUE(dataEntry && dataEntry->isEnabled());
        bool seen = false;
        whenFramedModalShows([&](QWidget &window) {
            seen = true;
            if (design.isEmpty())
                design = window.size();
            EXPECT_EQ(window.size(), design);
            waitOnDesktop([&window] { return placementFault(&window).isEmpty(); });
            EXPECT_EQ(placementFault(&window), QString());
            screenshot(QStringLiteral("dataentry"));
            if (auto *dialog = qobject_cast<QDialog *>(&window))
                dialog->reject();
            else
                window.close();
        });
        dataEntry->trigger();
        EXPECT_TRUE(seen);
    }
}

// A dialog that keeps its place and size: the favourite web sites.
TEST(PlacementOnTheDesktop, DialogOpensWhollyOnTheScreen)
{
    guiTestApp();
    ASSERT_TRUE(onRealDesktop());
    enum class Size { Design, Stored, Fills };
    struct Case
    {
        QString stored;
        Size size;
    };
    QList<Case> cases;
    for (const QString &place : badPlaces())
        cases << Case{place, Size::Design};
    for (const QString &place : tooLargePlaces())
        cases << Case{place, Size::Fills};
    // Off this screen (kept on a larger one), on it but for the frame, or
    // on it: the stored size.
    cases << Case{storedBox(1400, 700, 640, 420), Size::Stored} << Case{storedBox(900, 500, 640, 420), Size::Stored}
          << Case{storedBox(640, 380, 640, 420), Size::Stored} << Case{storedBox(100, 80, 640, 420), Size::Stored};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        StartupSandbox box;
        storePlace(box, "FavoriteWebSitesPos", c.stored);
        auto ctx = box.context(QString());
        ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
        bool seen = false;
        whenFramedModalShows([&](QWidget &window) {
            seen = true;
            const QSize box(qRound(ZRDRegistry::DialogBoxWidth / 15), qRound(ZRDRegistry::DialogBoxHeight / 15));
            const QSize design = box.expandedTo(window.minimumSize());
            waitOnDesktop([&window] { return placementFault(&window).isEmpty(); });
            if (c.size == Size::Fills)
                EXPECT_EQ(desktopFrameGeometry(&window), QGuiApplication::primaryScreen()->availableGeometry())
                    << describe(desktopFrameGeometry(&window));
            else
                EXPECT_EQ(window.size(), c.size == Size::Design ? design : QSize(640, 420));
            EXPECT_EQ(placementFault(&window), QString());
            // The main window under it as well.
            EXPECT_EQ(shownWindowPlacementFaults(), QStringList());
            screenshot(QStringLiteral("dialog"));
            window.close();
        });
        ctx->mainWindow()->menuItem(QStringLiteral("mnuViewWebSites"))->trigger();
        EXPECT_TRUE(seen);
    }
}

// The checks above see a window whose title bar is off the screen.
TEST(PlacementOnTheDesktop, ChecksSeeATitleBarOffTheScreen)
{
    guiTestApp();
    ASSERT_TRUE(onRealDesktop());
    QWidget window;
    window.setWindowTitle(QStringLiteral("Off the top"));
    window.setGeometry(200, 0, 400, 300);
    window.show();
    ASSERT_TRUE(waitOnDesktop([&window] { return desktopFramed(&window); }));
    EXPECT_LT(desktopFrameGeometry(&window).top(), 0);
    EXPECT_TRUE(placementFault(&window).contains(QLatin1String("title bar is out of reach")))
        << placementFault(&window).toStdString();
    EXPECT_EQ(shownWindowPlacementFaults().size(), 1);
}
