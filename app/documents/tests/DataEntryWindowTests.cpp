// The full data-entry window and the module that runs it: OK hands the
// edited copy back, Cancel keeps the caller's company, the shared position
// is restored and saved, the display options travel both ways, and new
// lookup names reach the loader.

#include "DataEntryWindowSupport.h"

#include "mdlDataEntryWindow.h"
#include "zrdLoader.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QTest>

namespace {

struct WindowFixture
{
    WindowFixture()
    {
        guiTestApp();
        settings = makeTestSettings(dir);
        module.InitDataEntry(std::make_shared<Localizer>(), settings, nullptr);
        module.services().updateCaption = [this] { ++captionRefreshes; };
        company = std::make_shared<ZRDCompany>();
        company->strName = QStringLiteral("Acme Tools");
        company->strSymbol = QStringLiteral("ACM");
    }

    int run(int kind, bool &dirty)
    {
        return module.ShowDataEntryWindow(1, kind, dirty, company, -1);
    }

    QTemporaryDir dir;
    std::shared_ptr<ZRDRegistry> settings;
    mdlDataEntryWindow module;
    ZRDCompanyPtr company;
    int captionRefreshes = 0;
};

QString storedPosition(ZRDRegistry &settings)
{
    return settings.store().ReadRegistryValue(QStringLiteral("Location"), QStringLiteral("DataEntryPos"), QString());
}

} // namespace

// Whatever the settings hold for the shared position, the window opens at
// its design size wholly on the screen's free area, its title bar in reach:
// at the stored place moved onto the screen, centred where none is stored.
TEST(DataEntryWindow, AnyStoredPositionOpensTheWindowWhollyOnTheScreen)
{
    WindowFixture f;
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    bool dirty = false;
    QSize design;
    whenDataEntryShows([&](frmDataEntry &window) {
        design = window.size();
        window.reject();
    });
    f.run(1, dirty);
    // The window's top left corner (its client area's); centred or in the
    // lower right corner of the free area (its frame's).
    const QPoint centred(-1, -1);
    const QPoint lowRight(-2, -2);
    struct Case
    {
        QString stored;
        QPoint at;
    };
    const Case cases[] = {
        {QStringLiteral("-50000,-50000,0,0"), centred},
        {QStringLiteral("1500,1500,-50000,-50000"), QPoint(100, 100)},
        {QStringLiteral("-1e39,-1e39,-1e39,-1e39"), centred},
        {QStringLiteral("1e39,1e39,1e39,1e39"), centred},
        {QStringLiteral("NaN,NaN,NaN,NaN"), centred},
        {QStringLiteral("900000,900000,0,0"), lowRight},
        {QStringLiteral("0,-900000,0,0"), centred},
        // Low and right on a larger screen.
        {QStringLiteral("%1,%2,0,0").arg((free.width() + 300) * 15).arg((free.height() + 200) * 15), lowRight},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        ASSERT_TRUE(f.settings->store().WriteRegistryValue(QStringLiteral("Location"), QStringLiteral("DataEntryPos"),
                                                            c.stored));
        QRect frame;
        QRect client;
        whenDataEntryShows([&](frmDataEntry &window) {
            frame = window.frameGeometry();
            client = window.geometry();
            window.reject();
        });
        f.run(1, dirty);
        EXPECT_EQ(client.size(), design);
        EXPECT_TRUE(free.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                          << frame.height();
        if (c.at == centred) {
            const int thickness = std::max(2, frame.height() - client.height());
            EXPECT_LE(std::abs(frame.center().x() - free.center().x()), thickness);
            EXPECT_LE(std::abs(frame.center().y() - free.center().y()), thickness);
        } else if (c.at == lowRight) {
            EXPECT_EQ(frame.bottomRight(), free.bottomRight());
        } else {
            EXPECT_EQ(client.topLeft(), c.at);
        }
    }
}

TEST(DataEntryWindowCaption, FollowsTheViewKind)
{
    WindowFixture f;
    EXPECT_EQ(f.module.captionFor(1), QStringLiteral("Stock Data"));
    EXPECT_EQ(f.module.captionFor(3), QStringLiteral("KDF Graph - Stock Data"));
    EXPECT_EQ(f.module.captionFor(24), QStringLiteral("FYN Data Entry"));
    EXPECT_EQ(f.module.captionFor(27), QStringLiteral("DOLM Data Entry"));
    EXPECT_TRUE(f.module.captionFor(5).isEmpty());
}

// OK hands back the control's edited copy: the caller's object stays as it
// was, the new one holds the edit, and the change is reported.
TEST(DataEntryWindow, OkHandsTheEditedCopyBack)
{
    WindowFixture f;
    const ZRDCompanyPtr original = f.company;
    QString caption;
    whenDataEntryShows([&](frmDataEntry &window) {
        caption = window.windowTitle();
        typeOver(window, QStringLiteral("Acme Tools"), QStringLiteral("Zenith Works"));
        clickButton(window, QStringLiteral("OK"));
    });
    bool dirty = false;
    EXPECT_EQ(f.run(1, dirty), 0);

    EXPECT_EQ(caption, QStringLiteral("Stock Data"));
    ASSERT_TRUE(f.company);
    EXPECT_NE(f.company, original) << "the edited copy comes back";
    EXPECT_EQ(f.company->strName, QStringLiteral("Zenith Works"));
    EXPECT_EQ(original->strName, QStringLiteral("Acme Tools")) << "the caller's object is never edited";
    EXPECT_TRUE(dirty);
    EXPECT_EQ(f.captionRefreshes, 1);
}

// The window's pages join it as they are first shown: OK on the first page
// hands back the values of the pages never shown as they were, and a page
// shown later takes what is typed there.
TEST(DataEntryWindow, PagesShownLateOrNeverKeepAndTakeTheirValues)
{
    WindowFixture f;
    ZRDCompany &c = *f.company;
    c.strCity = QStringLiteral("Springfield");
    c.strNotes = QStringLiteral("Watch the margins.");
    c.intLastFY = 2023;
    c.datLastFY = QDateTime(QDate(2023, 12, 31), QTime(0, 0));
    c.datLatestQEnding = QDateTime(QDate(2024, 6, 30), QTime(0, 0));
    c.datLatestQData = QDateTime(QDate(2025, 6, 30), QTime(0, 0));
    c.vntOption->intUnit = 6;
    c.vntOption->blnTaxRate = false;
    c.vntOption->blnBookVal = false;
    for (int i = 0; i < ZRDCompany::YearCount; ++i) {
        c.vntYSales[i] = 1000.25 + i;
        c.vntYPTI[i] = 80.5 + i;
        c.vntYNetInc[i] = 60.125 + i;
        c.vntYEPS[i] = 1.5 + i;
        c.vntYHigh[i] = 30.0 + i;
        c.vntYLow[i] = 20.0 + i;
    }
    for (int i = 0; i < ZRDCompany::QuarterCount; ++i) {
        c.vntQSales[i] = 250.5 + i;
        c.vntQEPS[i] = 0.375;
    }
    const ZRDCompany before = c;

    whenDataEntryShows([](frmDataEntry &window) { clickButton(window, QStringLiteral("OK")); });
    bool dirty = false;
    f.run(1, dirty);
    ASSERT_TRUE(f.company);
    const ZRDCompany &back = *f.company;
    EXPECT_EQ(back.strCity, before.strCity);
    EXPECT_EQ(back.strNotes, before.strNotes);
    EXPECT_EQ(back.intLastFY, before.intLastFY);
    EXPECT_EQ(back.datLastFY, before.datLastFY);
    EXPECT_EQ(back.datLatestQEnding, before.datLatestQEnding);
    EXPECT_EQ(back.vntYSales, before.vntYSales);
    EXPECT_EQ(back.vntYPTI, before.vntYPTI);
    EXPECT_EQ(back.vntYNetInc, before.vntYNetInc);
    EXPECT_EQ(back.vntYEPS, before.vntYEPS);
    EXPECT_EQ(back.vntYHigh, before.vntYHigh);
    EXPECT_EQ(back.vntQSales, before.vntQSales);
    EXPECT_EQ(back.vntQEPS, before.vntQEPS);
    EXPECT_EQ(back.vntOption->intUnit, 6);
    EXPECT_FALSE(back.vntOption->blnTaxRate);
    EXPECT_FALSE(back.vntOption->blnBookVal);
    EXPECT_FALSE(dirty);

    whenDataEntryShows([](frmDataEntry &window) {
        window.control()->setCurrentTab(ZRDDataEntry::toOther);
        typeOver(window, QStringLiteral("Springfield"), QStringLiteral("Shelbyville"));
        window.control()->setCurrentTab(ZRDDataEntry::toYearly);
        typeOver(window, QStringLiteral("1.50"), QStringLiteral("1.75")); // the latest year's EPS
        clickButton(window, QStringLiteral("OK"));
    });
    f.run(1, dirty);
    EXPECT_EQ(f.company->strCity, QStringLiteral("Shelbyville"));
    EXPECT_DOUBLE_EQ(f.company->vntYEPS[0], 1.75);
    EXPECT_EQ(f.company->vntYSales, before.vntYSales);
    EXPECT_TRUE(dirty);
}

// A value typed into the field that still has the focus counts when OK is
// pressed by its access key (Alt+K: the O belongs to "Company &Other").
TEST(DataEntryWindow, OkByAccessKeyCommitsTheFieldBeingTyped)
{
    WindowFixture f;
    whenDataEntryShows([&](frmDataEntry &window) {
        typeOver(window, QStringLiteral("ACM"), QStringLiteral("ZNW"));
        pressKey(QApplication::focusWidget(), Qt::Key_K, Qt::AltModifier, QStringLiteral("k"));
    });
    bool dirty = false;
    f.run(1, dirty);
    EXPECT_EQ(f.company->strSymbol, QStringLiteral("ZNW"));
    EXPECT_TRUE(dirty);
}

// The letter underlined on a tab opens that tab, from any field and with a
// value still being typed: Alt+C and Alt+O are the tabs' and never Cancel's
// or OK's, so the window stays open and nothing typed is lost. Alt+A on the
// quarterly page adds a quarter (it asks first), not a year.
TEST(DataEntryWindow, TabAccessKeysOpenTheirPagesAndKeepWhatWasTyped)
{
    WindowFixture f;
    f.company->strCity = QStringLiteral("Springfield");
    QStringList asked;
    QList<int> pages;
    bool stayedOpen = true;
    whenDataEntryShows([&](frmDataEntry &window) {
        window.control()->setPromptFunction([&](const QString &text, QMessageBox::StandardButtons,
                                                QMessageBox::StandardButton, QMessageBox::Icon) {
            asked << text;
            return QMessageBox::No;
        });
        auto alt = [&](Qt::Key key, const char *letter) {
            pressKey(QApplication::focusWidget(), key, Qt::AltModifier, QString::fromLatin1(letter));
            QApplication::processEvents();
            pages << window.control()->CurrentTab();
            stayedOpen = stayedOpen && window.isVisible();
        };
        typeOver(window, QStringLiteral("ACM"), QStringLiteral("ZNW")); // the focus stays in the symbol
        alt(Qt::Key_O, "o");
        typeOver(window, QStringLiteral("Springfield"), QStringLiteral("Shelbyville"));
        alt(Qt::Key_C, "c");
        alt(Qt::Key_Y, "y");
        alt(Qt::Key_Q, "q");
        alt(Qt::Key_A, "a");
        // A button's access key clicks it a moment later.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }, 1000)) << "Alt+A did nothing";
        alt(Qt::Key_P, "p");
        alt(Qt::Key_C, "c");
        EXPECT_NE(fieldShowing(window, QStringLiteral("ZNW")), nullptr) << "the symbol typed is still shown";
        clickButton(window, QStringLiteral("OK"));
    });
    bool dirty = false;
    f.run(1, dirty);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(pages, (QList<int>{ZRDDataEntry::toOther, ZRDDataEntry::toCompany, ZRDDataEntry::toYearly,
                                 ZRDDataEntry::toQuarterly, ZRDDataEntry::toQuarterly, ZRDDataEntry::toOptions,
                                 ZRDDataEntry::toCompany}));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("quarter"), Qt::CaseInsensitive)) << qPrintable(asked[0]);
    EXPECT_EQ(f.company->strSymbol, QStringLiteral("ZNW"));
    EXPECT_EQ(f.company->strCity, QStringLiteral("Shelbyville"));
    EXPECT_TRUE(dirty);
}

// Cancel, by the button or by Escape, keeps the company passed in and
// reports no change, whatever was typed.
TEST(DataEntryWindow, CancelChangesNothing)
{
    for (const bool escape : {false, true}) {
        WindowFixture f;
        const ZRDCompanyPtr original = f.company;
        whenDataEntryShows([&](frmDataEntry &window) {
            typeOver(window, QStringLiteral("Acme Tools"), QStringLiteral("Zenith Works"));
            pressKey(QApplication::focusWidget(), Qt::Key_Tab);
            if (escape) {
                pressKey(QApplication::focusWidget(), Qt::Key_Escape);
            } else {
                clickButton(window, QStringLiteral("Cancel"));
            }
        });
        bool dirty = false;
        EXPECT_EQ(f.run(1, dirty), 0);
        EXPECT_EQ(f.company, original) << (escape ? "Escape" : "Cancel");
        EXPECT_EQ(original->strName, QStringLiteral("Acme Tools"));
        EXPECT_FALSE(dirty) << (escape ? "Escape" : "Cancel");
    }
}

// The shared position is the window's client area, both ways: the stored
// one places the client area, and where the user left the client area is
// stored (width and height as 0). A stored 0,0 centres the whole window,
// frame included, on the screen's free area.
TEST(DataEntryWindow, PositionIsRestoredAndSaved)
{
    WindowFixture f;
    f.settings->SetDataEntryPos(1500, 1200, 0, 0);
    QPoint openedAt;
    QPoint leftAt;
    whenDataEntryShows([&](frmDataEntry &window) {
        openedAt = window.geometry().topLeft();
        // The user drags the window by its frame.
        window.move(200, 150);
        leftAt = window.geometry().topLeft();
        window.reject();
    });
    bool dirty = false;
    f.run(1, dirty);
    EXPECT_EQ(openedAt, QPoint(100, 80));
    EXPECT_EQ(storedPosition(*f.settings), QStringLiteral("%1,%2,0,0").arg(leftAt.x() * 15).arg(leftAt.y() * 15));

    f.settings->SetDataEntryPos(0, 0, 0, 0);
    QRect box;
    QSize inside;
    whenDataEntryShows([&](frmDataEntry &window) {
        box = window.frameGeometry();
        inside = window.size();
        window.reject();
    });
    f.run(1, dirty);
    // A window manager that frames the window only once it is shown leaves
    // it centred up to its frame's thickness (the main window's frame, which
    // the program counts, is not there in this test).
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(std::abs(box.center().x() - free.center().x()), std::max(2, box.width() - inside.width()));
    EXPECT_LE(std::abs(box.center().y() - free.center().y()), std::max(2, box.height() - inside.height()));
}

// The user's display options go into the control, and what the user chose
// on its options page comes back into the settings, OK or Cancel.
TEST(DataEntryWindow, DisplayOptionsTravelBothWays)
{
    WindowFixture f;
    f.settings->setFractionPrice(true);
    f.settings->setColorDEQShade(0x00C0C0C0);
    bool fractionShown = false;
    qint32 quarterShade = 0;
    whenDataEntryShows([&](frmDataEntry &window) {
        fractionShown = window.control()->FractionDisplay();
        quarterShade = window.control()->ShadeColorQuarter();
        window.control()->setFractionDisplay(false);
        window.control()->setShadeColorYear(0x0000FFFF);
        window.reject();
    });
    bool dirty = false;
    f.run(1, dirty);
    EXPECT_TRUE(fractionShown);
    EXPECT_EQ(quarterShade, 0x00C0C0C0);
    EXPECT_FALSE(f.settings->FractionPrice());
    EXPECT_EQ(f.settings->ColorDEYShade(), 0x0000FFFF);
}

// Without a company, or for a kind without a window, nothing is shown and
// the changed flag is left alone; the position and caption steps still run.
TEST(DataEntryWindow, NothingToShow)
{
    WindowFixture f;
    f.settings->SetDataEntryPos(1500, 1200, 4000, 4000);
    for (const int kind : {1, 5}) {
        ZRDCompanyPtr none;
        if (kind == 1)
            f.company = none;
        bool dirty = true;
        EXPECT_EQ(f.module.ShowDataEntryWindow(2, kind, dirty, f.company, 3), 0) << kind;
        EXPECT_TRUE(dirty) << kind;
        EXPECT_EQ(shownDataEntryWindow(), nullptr);
    }
    EXPECT_FALSE(f.company);
    EXPECT_EQ(f.captionRefreshes, 2);
    EXPECT_EQ(storedPosition(*f.settings),
              QStringLiteral("1500,1200,0,0"));
}

// An exchange or industry typed in the window that the lookup tables lack
// joins them; the names the company came with are left alone (a window
// closed without a change writes nothing).
TEST(DataEntryWindow, NewLookupNamesReachTheLoader)
{
    WindowFixture f;
    auto loader = std::make_shared<zrdLoader>();
    ASSERT_TRUE(loader->Access_blnOpenDatabase(f.dir.filePath(QStringLiteral("lookup.db")),
                                               ZRDDB::OpenMode::CreateIfMissing));
    f.module.InitDataEntry(std::make_shared<Localizer>(), f.settings, loader);
    f.company->strExchange = QStringLiteral("Old Exchange");
    f.company->strIndustry = QStringLiteral("Old Industry");
    whenDataEntryShows([](frmDataEntry &window) {
        typeOver(window, QStringLiteral("Old Exchange"), QStringLiteral("MOON"));
        typeOver(window, QStringLiteral("Old Industry"), QStringLiteral("Lunar Mining"));
        clickButton(window, QStringLiteral("OK"));
    });
    bool dirty = false;
    f.run(1, dirty);
    EXPECT_EQ(f.company->strExchange, QStringLiteral("MOON"));
    EXPECT_TRUE(loader->vntExchange().contains(QStringLiteral("MOON")));
    EXPECT_TRUE(loader->vntIndustry().contains(QStringLiteral("Lunar Mining")));
    EXPECT_FALSE(loader->vntExchange().contains(QStringLiteral("Old Exchange")));
    EXPECT_FALSE(loader->vntIndustry().contains(QStringLiteral("Old Industry")));
}
