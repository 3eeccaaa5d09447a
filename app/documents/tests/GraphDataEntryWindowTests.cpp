// The graph's data-entry window run through the module as the commands run
// it: OK leaves the edits in the company passed in, Apply then Cancel keeps
// what was applied, Cancel alone changes nothing, and the guide's graph step
// switches on the plot it explains.

#include "DataEntryWindowSupport.h"

#include "RegistryStore.h"
#include "ZRDGraphDE.h"
#include "ZRDRegistry.h"
#include "frmDEGraph.h"
#include "mdlDataEntryWindow.h"

#include <QTest>

namespace {

void whenGraphWindowShows(std::function<void(frmDEGraph &)> act)
{
    whenWindowShows<frmDEGraph>(std::move(act), 1000);
}

void typeIntoGraphField(frmDEGraph &window, const char *name, const QString &text)
{
    typeIntoField(window, name, text);
}

struct GraphWindowFixture : DataEntryModuleFixture
{
    GraphWindowFixture()
    {
        company->strName = QStringLiteral("Acme Tools");
        company->vntYEPS[0] = 2.5;
    }

    int run(bool &dirty, int tab = 3)
    {
        return module.ShowDataEntryWindow(tab, 3, dirty, company, -1);
    }
};

} // namespace

TEST(GraphDataEntryWindow, OkLeavesTheEditInTheCompanyPassedIn)
{
    GraphWindowFixture f;
    const ZRDCompanyPtr original = f.company;
    int pages = 0;
    QString caption;
    whenGraphWindowShows([&](frmDEGraph &window) {
        caption = window.windowTitle();
        pages = window.control()->ShowTabs();
        typeIntoGraphField(window, "txtYearlyEPS0", QStringLiteral("3.75"));
        clickAsTheMouseDoes(window.control()->okButton());
    });
    bool dirty = false;
    EXPECT_EQ(f.run(dirty), 0);
    EXPECT_EQ(caption, QStringLiteral("KDF Graph - Stock Data"));
    EXPECT_EQ(pages, 3); // pages 1 to the page asked for
    EXPECT_EQ(f.company, original);
    EXPECT_DOUBLE_EQ(f.company->vntYEPS[0], 3.75);
    EXPECT_TRUE(dirty);
}

TEST(GraphDataEntryWindow, CancelLeavesTheCompanyAsItWas)
{
    for (const bool escape : {false, true}) {
        GraphWindowFixture f;
        whenGraphWindowShows([&](frmDEGraph &window) {
            typeIntoGraphField(window, "txtYearlyEPS0", QStringLiteral("9"));
            pressKey(QApplication::focusWidget(), Qt::Key_Tab);
            if (escape)
                pressKey(QApplication::focusWidget(), Qt::Key_Escape);
            else
                clickAsTheMouseDoes(window.control()->cancelButton());
        });
        bool dirty = false;
        EXPECT_EQ(f.run(dirty), -1);
        EXPECT_DOUBLE_EQ(f.company->vntYEPS[0], 2.5) << (escape ? "Escape" : "Cancel");
    }
}

TEST(GraphDataEntryWindow, ApplyThenCancelKeepsWhatWasApplied)
{
    GraphWindowFixture f;
    whenGraphWindowShows([&](frmDEGraph &window) {
        typeIntoGraphField(window, "txtYearlyEPS0", QStringLiteral("4"));
        pressKey(QApplication::focusWidget(), Qt::Key_Tab);
        // Apply has no button on this control; the window still honours it.
        emit window.control()->UnloadRequest(1);
        EXPECT_TRUE(window.isVisible());
        clickAsTheMouseDoes(window.control()->cancelButton());
    });
    bool dirty = false;
    EXPECT_EQ(f.run(dirty), -1);
    EXPECT_DOUBLE_EQ(f.company->vntYEPS[0], 4.0);
}

TEST(GraphDataEntryWindow, GuideStepShowsThePlotItExplains)
{
    GraphWindowFixture f;
    f.company->vntOption->blnEPSPlot = false;
    f.module.services().guidePage = [] { return 1108; };
    whenGraphWindowShows([&](frmDEGraph &window) { window.control()->okButton()->click(); });
    bool dirty = false;
    f.run(dirty);
    EXPECT_TRUE(f.company->vntOption->blnEPSPlot);
}

// The control's stored properties are the ones the window was designed
// with, handed over when the window installs the control; closing the
// window writes none of them (nor the changed flag) into the settings, and
// nothing a settings file holds under the control's name is read back.
TEST(GraphDataEntryWindow, StoredPropertiesAreGivenAtInstallAndNeverWrittenBack)
{
    GraphWindowFixture f;
    RegistryStore &store = f.settings->store();
    const QString controlKey = QStringLiteral("Controls\\ZRDGraphDE");
    // What an earlier version left in the settings.
    store.WriteRegistryValue(controlKey, QStringLiteral("IsDirty"), QStringLiteral("1"));
    store.WriteRegistryValue(controlKey, QStringLiteral("ShowTabs"), QStringLiteral("2"));

    frmDEGraph installed;
    EXPECT_EQ(installed.control()->CurrentTab(), 1);
    EXPECT_EQ(installed.control()->ProgramPlatform(), 0);
    EXPECT_EQ(installed.control()->ShowTabs(), 5);
    EXPECT_FALSE(installed.control()->IsDirty());

    bool dirtyBeforeTheHost = true;
    whenGraphWindowShows([&](frmDEGraph &window) {
        typeIntoGraphField(window, "txtYearlyEPS0", QStringLiteral("3.75"));
        clickAsTheMouseDoes(window.control()->okButton());
    });
    bool dirty = false;
    EXPECT_EQ(f.run(dirty), 0);
    EXPECT_TRUE(dirty);
    // Only what was there before: nothing written on close.
    store.refresh();
    EXPECT_EQ(store.ReadRegistryValue(controlKey, QStringLiteral("IsDirty"), QString()), QStringLiteral("1"));
    EXPECT_EQ(store.ReadRegistryValue(controlKey, QStringLiteral("ShowTabs"), QString()), QStringLiteral("2"));
    for (const char *name : {"CurrentTab", "ProgramPlatform"})
        EXPECT_TRUE(store.ReadRegistryValue(controlKey, QString::fromLatin1(name), QString()).isEmpty()) << name;

    // The next window's control is clean before the host sets anything.
    frmDEGraph window;
    QObject::connect(window.control(), &ZRDGraphDE::PropertyChanged, [&](const QString &name) {
        if (name == QLatin1String("ShowTabs"))
            dirtyBeforeTheHost = window.control()->IsDirty();
    });
    whenGraphWindowShows([&](frmDEGraph &shown) { clickAsTheMouseDoes(shown.control()->cancelButton()); });
    float left = 0, top = 0;
    ZRDCompanyPtr company = f.company;
    window.DELoad(1, 4, true, QStringLiteral("Graph"), left, top, company, nullptr);
    EXPECT_FALSE(dirtyBeforeTheHost);
    EXPECT_EQ(store.valueNames(controlKey).size(), 2);
}

// Tab on the yearly pages goes as a user reads them: the fiscal year and
// its end above the grid, the grid from its top row down (a row's high
// price before its low price), the boxes beside it, "Add new year", then the
// window's buttons and the tab strip; Shift+Tab goes the same way back.
TEST(GraphDataEntryWindow, TabFollowsTheYearlyPagesAsTheyRead)
{
    auto rows = [](const char *column) {
        QStringList names;
        for (int r = 9; r >= 0; --r)
            names << QStringLiteral("%1%2").arg(QLatin1String(column)).arg(r);
        return names;
    };
    const QStringList buttons = {"chkShowAgain", "cmdHelp", "cmdOK", "cmdCancel", "tbDataEntry"};
    QStringList prices;
    for (int r = 9; r >= 0; --r)
        prices << QStringLiteral("txtYearlyHighPrice%1").arg(r) << QStringLiteral("txtYearlyLowPrice%1").arg(r);
    const struct
    {
        int tab;
        QStringList order; // from the field the page opens on
    } pages[] = {
        {2, QStringList{"txtSalesLastFiscalYear", "txtSalesDateLastFY"} + rows("txtYearlySales")
                + QStringList{"cmdSalesAddYear"} + buttons},
        {3, QStringList{"txtEPSLastFiscalYear", "txtEPSDateLastFY"} + rows("txtYearlyEPS")
                + QStringList{"cmdEPSAddYear"} + buttons},
        {4, prices + QStringList{"txtCurrentPrice", "txt52WHigh", "txt52WLow", "txtPriceLastFiscalYear",
                                 "cmdPriceAddYear"}
                + buttons},
    };
    for (const auto &page : pages) {
        SCOPED_TRACE(page.tab);
        GraphWindowFixture f;
        QStringList forward, backward;
        whenGraphWindowShows([&](frmDEGraph &window) {
            auto focused = [] {
                QWidget *w = QApplication::focusWidget();
                return w ? w->objectName() : QString();
            };
            for (int i = 0; i < page.order.size(); ++i) {
                forward << focused();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            forward << focused();
            for (int i = 0; i < page.order.size(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
                backward.prepend(focused());
            }
            window.reject();
        });
        bool dirty = false;
        f.run(dirty, page.tab);
        EXPECT_EQ(forward.join(u' ').toStdString(), (page.order + page.order.mid(0, 1)).join(u' ').toStdString());
        EXPECT_EQ(backward.join(u' ').toStdString(), page.order.join(u' ').toStdString());
    }
}
