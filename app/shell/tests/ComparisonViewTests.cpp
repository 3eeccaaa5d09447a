// The comparison guide as view kind 8: installed from the program's table
// of views with its stored properties, its events routed to the window, and
// a comparison of five stored companies saved, reopened, shown in the main
// window and refreshed after one of its companies was deleted.

#include "MainWindowFakes.h"

#include "ComparisonView.h"
#include "DocumentCommandHost.h"
#include "InstalledViews.h"
#include "mdlCompare.h"
#include "zrdLoader.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using VT = ViewTypeConstants;

namespace {

// Keeps what the sheet told its host.
class ComparisonHostRecord : public IViewHost
{
public:
    QStringList events;
    // The answer to the next refresh request, set by the test beforehand. Until then it is an
    // empty optional, which differs from a list without companies.
    std::optional<QVector<ZRDCompanyPtr>> reload;
    void viewMoreHelp(VT from, qint32 topic) override { events << QStringLiteral("help %1 %2").arg(toInt(from)).arg(topic); }
    void viewMouseMove(VT from) override
    {
        if (!events.contains(QStringLiteral("move %1").arg(toInt(from))))
            events << QStringLiteral("move %1").arg(toInt(from));
    }
    void viewAssistantItem(VT, qint32) override {}
    void viewAssistantText(VT, const QString &) override {}
    void viewCircleChange(VT) override {}
    void graphSalesBasedEPS() override {}
    void comparisonRemoveCompany(qint32 id) override { events << QStringLiteral("remove %1").arg(id); }
    std::optional<QVector<ZRDCompanyPtr>> comparisonRefreshCompanies(const QVector<qint32> &ids) override
    {
        QStringList keys;
        for (qint32 id : ids)
            keys << QString::number(id);
        // The ids are joined by spaces in the order asked, so 7 and 8 become "reload 7 8".
        events << QStringLiteral("reload %1").arg(keys.join(u' '));
        return reload;
    }
    void fynReportCalcHighPEGuideMethod() override {}
    void dolmReportRefresh(const QVector<qint32> &) override {}
    void mainPageAction(qint32, qint32) override {}
    void messageCenterAction(qint32, qint32) override {}
};

// The comparison document's questions answered by the test; the sheet and
// the view switch are the main window's own.
class SheetDocumentHost : public DocumentCommandHost
{
public:
    // Keeps a reference, so the window has to outlive this host; the test declares its fixture
    // first.
    explicit SheetDocumentHost(frmMarlow &window) : m_window(window) {}

    QStringList chosen;
    QString saveName;
    QStringList asked;

    int messageBox(const QString &text, int, const QString &) override
    {
        // The text is kept and the answer is No, so no box waits for a user.
        asked << text;
        return DocumentPrompts::No;
    }
    bool companyDialog(CompanyDialogMode, int, QStringList &ids, QStringList &) override
    {
        // Replaces the dialog's selection with the prepared ids and reports acceptance, so the
        // list has to be filled before a new comparison is started.
        ids = chosen;
        return true;
    }
    bool recordDialog(int kind, QVector<qint32> &, QString *name, QString *, qint32 *id) override
    {
        // Answers the name question of a save. A name that differs is replaced and the id set to
        // 0, so the first save makes a new record. On a later save the name already matches and
        // the id stays untouched, so the same record is written again.
        if (kind == 13 && name && id && *name != saveName) {
            *name = saveName;
            *id = 0;
        }
        return true;
    }
    void showView(int kind) override { m_window.ShowView(toViewKind(kind), true); }
    QString userInitials() override { return QStringLiteral("ANN"); }
    IComparisonView *comparisonView() override { return m_window.hostedViewAs<IComparisonView>(VT::vtComparison); }

private:
    frmMarlow &m_window;
};

// Stores one company and returns a copy taken after the update, so that it carries the id the
// database gave it. For i = 2 this is "Company 3, Inc.", symbol C2, at a price of 60 with growth
// rates of 0.07 and 0.10.
ZRDCompanyPtr storedCompany(zrdLoader &loader, int i)
{
    ZRDCompany c;
    c.strName = QStringLiteral("Company %1, Inc.").arg(i + 1);
    c.strSymbol = QStringLiteral("C%1").arg(i);
    c.strExchange = QStringLiteral("NYSE");
    c.sngCurPrice = 50.0f + 5 * i;
    c.sngRevHistGrowth = 0.05f + 0.01f * i;
    c.sngEPSProjGrRate = 0.08f + 0.01f * i;
    loader.Access_Update(c);
    return std::make_shared<ZRDCompany>(c);
}

} // namespace

TEST(ComparisonViewShell, InstalledAsKindEightAndRoutesItsEvents)
{
    MainWindowFixture f;
    installViews(*f.window);
    auto *view = dynamic_cast<ComparisonView *>(f.window->hostedViewAs<IComparisonView>(VT::vtComparison));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->viewKind(), VT::vtComparison);
    // The main window's stored values.
    EXPECT_EQ(view->MarkWidth(), 4.0f);
    EXPECT_TRUE(view->ShowHeader());
    EXPECT_FALSE(view->ShowCircles());

    ComparisonHostRecord host;
    view->setViewHost(&host);
    // An empty function in place of the message box, so the refresh below cannot stop at a dialog.
    view->setMessageBox([](const QString &, int) {});
    IComparisonView &v = *view;
    auto record = std::make_shared<ZRDCompare>();
    // The ids match those of the two companies made below, in the same order; the refresh compares
    // what comes back against them.
    record->vntCompanyID = {7, 8};
    ZRDCompanyPtr a = std::make_shared<ZRDCompany>(), b = std::make_shared<ZRDCompany>();
    a->lngCompanyID = 7;
    a->strSymbol = QStringLiteral("A");
    b->lngCompanyID = 8;
    b->strSymbol = QStringLiteral("B");
    // The sheet is emptied first, then given the record and its companies, and only then compiled
    // and drawn, since compiling works on both.
    v.Clear();
    v.setMarkSection(-1);
    v.setObjCompare(record);
    v.setVntCompanies({a, b});
    v.CompileData();
    v.Refresh();
    view->resize(900, 600);
    view->show();

    v.UserControl_KeyDown(112, 0);
    EXPECT_TRUE(host.events.contains(QStringLiteral("help 8 15999")));
    view->sheetMouseMove(1, 1, SheetSurface::Sheet);

    // Refresh Data asks the window for the companies and drops the one that
    // did not come back.
    host.reload = QVector<ZRDCompanyPtr>{a};
    view->DoMenuCommand(ComparisonModel::cmdRefreshData);
    EXPECT_TRUE(host.events.contains(QStringLiteral("reload 7 8")));
    EXPECT_TRUE(host.events.contains(QStringLiteral("remove 8")));
    // The record is shared with the view, so the removal shows here without reading it back.
    EXPECT_EQ(record->vntCompanyID, QVector<qint32>({7}));
    EXPECT_TRUE(v.blnDirty());
}

TEST(ComparisonViewShell, FiveStoredCompaniesRoundTripThroughTheDatabase)
{
    MainWindowFixture f;
    installViews(*f.window);
    auto *view = dynamic_cast<ComparisonView *>(f.window->hostedViewAs<IComparisonView>(VT::vtComparison));
    ASSERT_NE(view, nullptr);
    QStringList sheetMessages;
    view->setMessageBox([&](const QString &text, int) { sheetMessages << text; });
    f.window->show();

    // Declared before the loader, so the folder is removed after the objects that use the database
    // in it are gone.
    QTemporaryDir dir;
    // The test and the comparison document share this loader, so a company deleted here is also
    // gone for the document.
    auto loader = std::make_shared<zrdLoader>();
    ASSERT_TRUE(loader->Access_blnOpenDatabase(dir.filePath(QStringLiteral("Tessel.db")),
                                               ZRDDB::OpenMode::CreateIfMissing));
    QVector<ZRDCompanyPtr> stored;
    for (int i = 0; i < 5; ++i)
        stored << storedCompany(*loader, i);

    SheetDocumentHost host(*f.window);
    mdlCompare compare(loader, std::make_shared<Localizer>(), host);
    // The window's services reach the document, as the document commands
    // plug them in.
    f.window->services().comparisonCompanies = [&compare](const QVector<qint32> &ids) {
        return compare.SupplyComparisonCompanies(ids);
    };
    f.window->services().comparisonRemoveCompany = [&compare](qint32 id) {
        compare.DeleteComparisonCompany(id, false);
    };
    // The ids go in as decimal text, in stored order, which also fixes the order of the columns.
    for (const ZRDCompanyPtr &c : stored)
        host.chosen << QString::number(c->lngCompanyID);

    compare.NewComparison();
    ASSERT_TRUE(compare.IsComparisonOpen());
    EXPECT_TRUE(f.window->isViewVisible(VT::vtComparison));
    EXPECT_EQ(f.ctx->ActiveView, VT::vtComparison);
    // A reference into the model, not a copy: the checks after closing, reopening and refreshing
    // read the live data through it.
    ComparisonData &d = view->model().data();
    ASSERT_EQ(d.intCompanyCount, 5);
    EXPECT_EQ(d.text(2, ComparisonLayout::NameIndex), "Company 3, Inc.");
    // A user line with commas in its label and values.
    view->model().SetUserLine(26, QStringLiteral("Moat, brand"),
                              {QStringLiteral("wide, deep"), QStringLiteral("b"), QStringLiteral("c, d"),
                               QStringLiteral("e"), QStringLiteral("f")});

    host.saveName = QStringLiteral("Growth, value and more");
    ASSERT_EQ(compare.SaveComparison(false), mdlCompare::SaveResult::Saved);
    // Read before closing, because the comparison is opened again by this id.
    const qint32 id = compare.record()->lngComparisonID;
    ASSERT_GT(id, 0);
    ASSERT_TRUE(compare.CloseComparison(false));

    compare.OpenComparison(id);
    ASSERT_TRUE(compare.IsComparisonOpen());
    EXPECT_FALSE(compare.IsDirty());
    EXPECT_EQ(compare.GetComparisonName(), "Growth, value and more");
    EXPECT_EQ(d.strField27, "Moat, brand");
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(d.text(c, ComparisonLayout::NameIndex), stored[c]->strName) << c;
    EXPECT_EQ(d.text(0, 26), "wide, deep");
    EXPECT_EQ(d.text(2, 26), "c, d");
    EXPECT_TRUE(f.window->isViewVisible(VT::vtComparison));

    // The middle company is deleted; Refresh Data keeps each typed value
    // with its company.
    ASSERT_TRUE(loader->Access_Delete(stored[2]->lngCompanyID));
    view->DoMenuCommand(ComparisonModel::cmdRefreshData);
    ASSERT_EQ(d.intCompanyCount, 4);
    EXPECT_EQ(d.text(2, ComparisonLayout::NameIndex), "Company 4, Inc.");
    EXPECT_EQ(d.text(2, 26), "e");
    EXPECT_EQ(d.text(0, 26), "wide, deep");
    // The sheet has spoken once in the whole test so far, so creating, saving and reopening raised
    // no message of their own.
    ASSERT_EQ(sheetMessages.size(), 1);
    // Dropping a company changes the document, so it has to be saved again before the shorter list
    // can be read back.
    EXPECT_TRUE(compare.IsDirty());
    ASSERT_EQ(compare.SaveComparison(false), mdlCompare::SaveResult::Saved);
    ASSERT_TRUE(compare.CloseComparison(false));
    compare.OpenComparison(id);
    // The first four entries are compared, so whatever the stored list holds after them does not
    // matter here.
    ASSERT_EQ(compare.record()->vntCompanyID.mid(0, 4),
              QVector<qint32>({stored[0]->lngCompanyID, stored[1]->lngCompanyID, stored[3]->lngCompanyID,
                               stored[4]->lngCompanyID}));
    EXPECT_EQ(d.text(3, 26), "f");
    EXPECT_EQ(d.text(2, ComparisonLayout::NameIndex), "Company 4, Inc.");
}
