// The stock report as view kind 5: the settings it takes on its first load
// and the answers it keeps when the company is handed to it anew.

#include "MainWindowFakes.h"

#include "StockReportView.h"
#include "ZRDJReport.h"
#include "mdlLoad.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Wires an mdlLoad to one real report view and its own settings file, so a test can run the load
// path without a main window. The lambda captures this, so the fixture must stay where it was
// built.
struct ReportLoadFixture
{
    explicit ReportLoadFixture(qint32 userMode)
    {
        settings = std::make_unique<ZRDRegistry>(dir.filePath(QStringLiteral("Tessel.ini")));
        settings->setUserMode(userMode);
        load = std::make_unique<mdlLoad>(*settings, [this](ViewTypeConstants kind) -> IHostedView * {
            return kind == ViewTypeConstants::vtStockReport ? report.get() : nullptr;
        });
    }

    // Members are built in declaration order: guiTestApp() runs before the initializer of report
    // creates the view. Destruction runs in reverse, so load goes first and the directory outlives
    // the settings kept in it.
    struct Application
    {
        Application() { guiTestApp(); }
    } application;
    QTemporaryDir dir;
    std::unique_ptr<ZRDRegistry> settings;
    std::unique_ptr<StockReportView> report = std::make_unique<StockReportView>();
    std::unique_ptr<mdlLoad> load;
};

std::shared_ptr<ZRDCompany> companyWithAnswer(const QString &answer)
{
    auto c = std::make_shared<ZRDCompany>();
    c->vntJKDR = std::make_shared<ZRDJReport>();
    c->vntJKDR->strKDR1a = answer;
    return c;
}

} // namespace

TEST(StockReportView, AnExperiencedUsersFractionSettingHolds)
{
    // A new fixture for each mode makes each load a first one. The setting is stored as true both
    // times, yet mode 0 must show false and mode 1 true.
    for (qint32 mode : {0, 1}) {
        ReportLoadFixture f(mode);
        f.settings->setFractionPrice(true);
        auto company = companyWithAnswer(QString());
        f.load->LoadStockReportView(company);
        EXPECT_EQ(f.report->FractionPrice(), mode == 1) << mode;
        EXPECT_EQ(f.report->UserMode(), mode);
    }
}

TEST(StockReportView, AReloadKeepsAnswersNotYetTakenBack)
{
    ReportLoadFixture f(1);
    auto company = companyWithAnswer(QStringLiteral("old"));
    f.load->LoadStockReportView(company);
    StockReport::ReportItemArray items = f.report->model().ReportItems();
    items[clostrKDR1a] = QStringLiteral("typed");
    f.report->model().setReportItems(items);
    f.report->setIsDirty(true);

    // The same object again (a price update), then a copy of it.
    f.load->LoadStockReportView(company);
    EXPECT_EQ(f.report->model().GetItemValue(clostrKDR1a).toString(), QStringLiteral("typed"));
    // Copying the company copies only the shared pointer to its report, so the report gets a copy
    // of its own; otherwise "stale" would be written into the first company too.
    auto copy = std::make_shared<ZRDCompany>(*company);
    copy->vntJKDR = std::make_shared<ZRDJReport>(*company->vntJKDR);
    copy->vntJKDR->strKDR1a = QStringLiteral("stale");
    f.load->LoadStockReportView(copy);
    EXPECT_EQ(f.report->model().GetItemValue(clostrKDR1a).toString(), QStringLiteral("typed"));
    // The load also writes the pending answer into the company handed over: "stale" becomes
    // "typed".
    EXPECT_EQ(copy->vntJKDR->strKDR1a, QStringLiteral("typed"));

    // A report without changes takes the company's answers as they are.
    f.report->setIsDirty(false);
    auto other = companyWithAnswer(QStringLiteral("other"));
    f.load->LoadStockReportView(other);
    EXPECT_EQ(f.report->model().GetItemValue(clostrKDR1a).toString(), QStringLiteral("other"));
}
