// Opening a company in the view in front: the document closes the old
// company and the open shows the view again. The view and the list bar stay
// up through it, and what did not change (the recent-file list, the list
// bar's items) is not written or drawn again.

#include "GuiTestApp.h"
#include "DocumentTestSupport.h"

#include "InstalledViews.h"
#include "MainWindowDocument.h"
#include "RecentMenuItems.h"
#include "RegistryStore.h"
#include "ZRDListBar.h"
#include "frmMarlow.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QListWidget>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

using VT = ViewTypeConstants;

namespace {

// Counts what the widgets it watches are told: hidden, shown, resized, and
// items of their lists changed.
class WidgetChanges : public QObject
{
public:
    int hides = 0;
    int shows = 0;
    int resizes = 0;
    int itemChanges = 0;

    void watch(QWidget *widget)
    {
        widget->installEventFilter(this);
        if (auto *list = qobject_cast<QListWidget *>(widget))
            connect(list->model(), &QAbstractItemModel::dataChanged, this, [this] { ++itemChanges; });
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        hides += event->type() == QEvent::Hide;
        shows += event->type() == QEvent::Show;
        resizes += event->type() == QEvent::Resize;
        return false;
    }
};

// The real main window with its views and its document, over a database of
// two companies.
struct ShownWindow
{
    DocumentFixture f;
    frmMarlow window{*f.ctx};
    std::unique_ptr<MainWindowDocument> attached;
    qint32 acme = 0;
    qint32 bolt = 0;

    ShownWindow()
    {
        installViews(window);
        attached = std::make_unique<MainWindowDocument>(*f.ctx, window, std::make_unique<FakePrompts>());
        acme = f.storeCompany(QStringLiteral("Acme"), QStringLiteral("ACM"));
        bolt = f.storeCompany(QStringLiteral("Bolt"), QStringLiteral("BLT"));
        window.resize(1280, 800);
        window.show();
        runPostedEvents();
    }

    mdlDocument &doc() { return attached->document(); }
    QWidget *view(VT kind) { return window.hostedView(kind)->widget(); }
    // Opens the company as the open command does and shows it in the view.
    bool open(qint32 id, VT kind)
    {
        if (!doc().OpenCurrentCompany(false, QString(), false, id))
            return false;
        window.ShowView(kind, true);
        runPostedEvents();
        return true;
    }
    QString shownName(VT kind)
    {
        auto *view = dynamic_cast<ICompanyView *>(window.hostedView(kind));
        return view && view->objCompany() ? view->objCompany()->strName : QString();
    }
    QList<QAction *> recentItems() { return recentMenuItems(window); }
};

} // namespace

TEST(ReopenInPlace, TheViewInFrontAndTheListBarStayUpAndUnchanged)
{
    for (VT kind : {VT::vtGraph, VT::vtAnalysis, VT::vtStockReport}) {
        SCOPED_TRACE(toInt(kind));
        ShownWindow w;
        ASSERT_TRUE(w.open(w.acme, kind));
        WidgetChanges view;
        view.watch(w.view(kind));
        WidgetChanges bar;
        bar.watch(w.window.listBar());
        for (QListWidget *list : w.window.listBar()->findChildren<QListWidget *>())
            bar.watch(list);

        ASSERT_TRUE(w.open(w.bolt, kind));
        EXPECT_EQ(view.hides, 0);
        EXPECT_EQ(view.shows, 0);
        EXPECT_EQ(view.resizes, 0);
        EXPECT_EQ(bar.hides + bar.shows + bar.resizes + bar.itemChanges, 0);
        // ... and the view shows the new company, in front.
        EXPECT_EQ(w.shownName(kind), QStringLiteral("Bolt"));
        EXPECT_EQ(w.f.ctx->ActiveView, kind);
        EXPECT_TRUE(w.window.isViewVisible(kind));
        EXPECT_EQ(w.window.listBar()->currentGroup(), 2);
        EXPECT_TRUE(w.window.listBar()->isItemMarked(2, toInt(kind)));
    }
}

// The analysis's load refreshes its alerts: a company opened in the
// analysis in front, which stays where it is, is not judged a second time;
// one shown by a view switch is judged again once placed.
TEST(ReopenInPlace, TheAnalysisKeptUpRefreshesItsAlertsOnce)
{
    ShownWindow w;
    ASSERT_TRUE(w.open(w.acme, VT::vtAnalysis));
    int refreshes = 0;
    w.window.services().refreshAlerts = [&refreshes](VT kind, const ZRDCompanyPtr &company) {
        refreshes += kind == VT::vtAnalysis && company && company->strName == QStringLiteral("Bolt");
    };
    ASSERT_TRUE(w.open(w.bolt, VT::vtAnalysis));
    EXPECT_EQ(refreshes, 1);

    w.window.ShowView(VT::vtGraph, false);
    refreshes = 0;
    w.window.ShowView(VT::vtAnalysis, false);
    EXPECT_EQ(refreshes, 2);
}

// The view switch leaves the title's marker of unsaved changes to the
// caption it sets last: the marker still follows the company.
TEST(ReopenInPlace, TheTitleMarksChangesAfterAViewSwitch)
{
    ShownWindow w;
    ASSERT_TRUE(w.open(w.acme, VT::vtGraph));
    EXPECT_FALSE(w.window.isWindowModified());
    w.f.ctx->blnCompanyDirty = true;
    w.window.ShowView(VT::vtAnalysis, false);
    EXPECT_TRUE(w.window.isWindowModified());
    w.f.ctx->blnCompanyDirty = false;
    w.window.ShowView(VT::vtGraph, false);
    EXPECT_FALSE(w.window.isWindowModified());
}

// The view left standing gives way to any other view shown next, and to
// none: a plain close hides it at once, and an open that shows no view
// hides it once the event loop turns.
TEST(ReopenInPlace, TheOldViewGoesWhenAnotherOrNoneIsShown)
{
    ShownWindow w;
    ASSERT_TRUE(w.open(w.acme, VT::vtGraph));
    ASSERT_TRUE(w.open(w.bolt, VT::vtAnalysis));
    EXPECT_TRUE(w.view(VT::vtGraph)->isHidden());
    EXPECT_FALSE(w.view(VT::vtAnalysis)->isHidden());
    EXPECT_TRUE(w.window.listBar()->isItemMarked(2, 4));
    EXPECT_FALSE(w.window.listBar()->isItemMarked(2, 3));
    EXPECT_EQ(w.f.ctx->PreviousView, vtNoView);

    ASSERT_TRUE(w.doc().OpenCurrentCompany(false, QString(), false, w.acme));
    EXPECT_FALSE(w.window.isViewVisible(VT::vtAnalysis));
    EXPECT_EQ(w.f.ctx->ActiveView, vtNoView);
    runPostedEvents();
    EXPECT_TRUE(w.view(VT::vtAnalysis)->isHidden());
    EXPECT_EQ(w.window.listBar()->currentGroup(), 1);

    w.window.ShowView(VT::vtStockReport, true);
    ASSERT_TRUE(w.doc().CompanyClose(true, false, false));
    EXPECT_TRUE(w.view(VT::vtStockReport)->isHidden());
    EXPECT_EQ(w.window.listBar()->currentGroup(), 1);
}

// Each open puts the company it leaves first in the recent-file list. When
// it is first already nothing waits to be written, and the File menu keeps
// its items, whose clicks open the entry they show now.
TEST(ReopenInPlace, AnUnchangedRecentListIsNeitherWrittenNorRebuilt)
{
    ShownWindow w;
    RegistryStore &store = w.f.ctx->registry().store();
    ASSERT_TRUE(w.open(w.acme, VT::vtGraph));
    ASSERT_TRUE(w.open(w.bolt, VT::vtGraph));
    ASSERT_TRUE(w.open(w.bolt, VT::vtGraph));
    ASSERT_TRUE(store.flush());
    const QList<QAction *> items = w.recentItems();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QStringLiteral("&1  Bolt"));

    ASSERT_TRUE(w.open(w.bolt, VT::vtGraph));
    EXPECT_FALSE(store.hasWaitingWrites());
    EXPECT_EQ(w.recentItems(), items);

    // Bolt closed for Acme is first already; Acme closed for Bolt moves up.
    // The same items show the new order, and a click opens what its item
    // shows now.
    ASSERT_TRUE(w.open(w.acme, VT::vtGraph));
    EXPECT_FALSE(store.hasWaitingWrites());
    ASSERT_TRUE(w.open(w.bolt, VT::vtGraph));
    EXPECT_TRUE(store.hasWaitingWrites());
    EXPECT_EQ(w.recentItems(), items);
    EXPECT_EQ(items[0]->text(), QStringLiteral("&1  Acme"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("&2  Bolt"));
    items[0]->trigger();
    runPostedEvents();
    ASSERT_TRUE(w.f.ctx->objCurrentCompany);
    EXPECT_EQ(w.f.ctx->objCurrentCompany->lngCompanyID, w.acme);

    // What waits is what the next start reads.
    ASSERT_TRUE(store.flush());
    RegistryStore reread(store.fileName());
    const QString list = QStringLiteral("File\\RecentFileList");
    EXPECT_EQ(reread.ReadRegistryValue(list, QStringLiteral("1"), QString()),
              QStringLiteral("Bolt") + QChar(13) + QString::number(w.bolt));
    EXPECT_EQ(reread.ReadRegistryValue(list, QStringLiteral("2"), QString()),
              QStringLiteral("Acme") + QChar(13) + QString::number(w.acme));
    EXPECT_EQ(reread.ReadRegistryValue(list, QStringLiteral("3"), QString()), QStringLiteral(" "));
}
