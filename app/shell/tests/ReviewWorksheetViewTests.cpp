// Worksheets A and B as view kinds 26 and 27: installed from the table of
// views, loaded with the settings on their first load, and passing their
// help, pointer and assistant events on to the host.

#include "MainWindowFakes.h"

#include "DOLMAView.h"
#include "InstalledViews.h"
#include "mdlLoad.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using VT = ViewTypeConstants;

namespace {

// Stands in for the main window behind a view. Help, pointer and assistant calls are kept as
// strings in the order they arrive, each starting with a word and the number of the view kind that
// sent it, so a test can tell a missing event from one sent under the wrong kind. The other
// callbacks leave no trace in events.
class ReviewRecordingHost : public IViewHost
{
public:
    QStringList events;
    void viewMoreHelp(VT from, qint32 topic) override { events << QStringLiteral("help %1 %2").arg(toInt(from)).arg(topic); }
    void viewMouseMove(VT from) override { events << QStringLiteral("move %1").arg(toInt(from)); }
    void viewAssistantItem(VT, qint32) override {}
    void viewAssistantText(VT from, const QString &message) override
    {
        // An empty message is recorded as "-" and any other as "text", so the checks do not depend
        // on the assistant's wording.
        events << QStringLiteral("say %1 %2").arg(toInt(from)).arg(message.isEmpty() ? QStringLiteral("-") : QStringLiteral("text"));
    }
    void viewCircleChange(VT) override {}
    void graphSalesBasedEPS() override {}
    void comparisonRemoveCompany(qint32) override {}
    std::optional<QVector<ZRDCompanyPtr>> comparisonRefreshCompanies(const QVector<qint32> &) override
    {
        return std::nullopt;
    }
    void fynReportCalcHighPEGuideMethod() override {}
    void dolmReportRefresh(const QVector<qint32> &) override {}
    void mainPageAction(qint32, qint32) override {}
    void messageCenterAction(qint32, qint32) override {}
};

ZRDCompanyPtr reviewedCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Review Co");
    c->intLastFY = 2007;
    c->datLastFY = QDateTime(QDate(2007, 12, 31), QTime(0, 0));
    c->datLatestQData = c->datLastFY;
    c->datLatestQEnding = c->datLastFY;
    // Entry 0 is a loss (-0.2) and the other 35 are 0.5, on equal sales of 100, so the worksheets
    // are given a negative quarter as well as positive ones.
    for (int k = 0; k < 36; ++k) {
        c->vntQEPS[k] = k == 0 ? -0.2 : 0.5;
        c->vntQSales[k] = 100;
    }
    return c;
}

} // namespace

TEST(ReviewWorksheetViews, InstalledAsKinds26And27WithTheirEventsRouted)
{
    guiTestApp();
    // Counts the matching entries: with neither kind in the table the loop would check nothing and
    // still pass.
    int found = 0;
    for (const InstalledView &installed : installedViews()) {
        if (installed.kind != VT::vtDOLMA && installed.kind != VT::vtDOLMB)
            continue;
        ++found;
        std::unique_ptr<IHostedView> view(installed.make());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->viewKind(), installed.kind);
        auto *sheet = dynamic_cast<IDOLMWorksheetView *>(view.get());
        ASSERT_NE(sheet, nullptr);
        // Compares both ways: kind A must offer IDOLMAView and kind B must not.
        EXPECT_EQ(installed.kind == VT::vtDOLMA, dynamic_cast<IDOLMAView *>(view.get()) != nullptr);
        ReviewRecordingHost host;
        view->setViewHost(&host);
        sheet->setObjCompany(reviewedCompany());
        sheet->CheckAssistantData();
        view->widget()->resize(1000, 700);
        // Drawn once while the widget is still hidden and again after show(), so both states are
        // exercised.
        sheet->Draw();
        view->widget()->show();
        sheet->Draw();

        sheet->UserControl_KeyDown(112, 0);
        auto *control = dynamic_cast<ReportControl *>(view.get());
        ASSERT_NE(control, nullptr);
        control->pointerMoved(0, 0, 10, 10);
        const int kind = toInt(installed.kind);
        // Each sheet has its own help topic. The key press above must give "help 26 21999" for A
        // and "help 27 24600" for B.
        const int helpTopic = installed.kind == VT::vtDOLMA ? 21999 : 24600;
        EXPECT_TRUE(host.events.contains(QStringLiteral("help %1 %2").arg(kind).arg(helpTopic))) << kind;
        EXPECT_TRUE(host.events.contains(QStringLiteral("move %1").arg(kind))) << kind;
        control->DoMenuCommand(ReportControl::zrdAssistant);
        // Either form passes: what counts is that the command reaches the host under this kind,
        // not whether there is anything to say.
        EXPECT_TRUE(host.events.contains(QStringLiteral("say %1 -").arg(kind)) ||
                    host.events.contains(QStringLiteral("say %1 text").arg(kind)))
            << kind;
        EXPECT_EQ(sheet->objCompany()->strName, QStringLiteral("Review Co"));
        // Drawing, help, pointer and assistant commands must not mark the sheet as changed.
        EXPECT_FALSE(sheet->hasDirtyMember());
    }
    EXPECT_EQ(found, 2);
}

TEST(ReviewWorksheetViews, FirstLoadAppliesTheSettings)
{
    guiTestApp();
    QTemporaryDir dir;
    ZRDRegistry settings(dir.filePath(QStringLiteral("Tessel.ini")));
    settings.setUserInitials(QStringLiteral("JS"));
    settings.setUserMode(1);
    DOLMAView a;
    DOLMBView b;
    // The loader gets its views through this callback, which lends the two locals above and gives
    // null for other kinds. The cast gives both branches of the conditional a common pointer type.
    mdlLoad load(settings, [&](VT kind) -> IHostedView * {
        return kind == VT::vtDOLMA ? static_cast<IHostedView *>(&a) : kind == VT::vtDOLMB ? &b : nullptr;
    });
    auto company = reviewedCompany();
    load.LoadDOLMAView(company);
    load.LoadDOLMBView(company);
    // The initials are followed by at least five spaces on A and four on B; startsWith leaves the
    // rest of the text open.
    EXPECT_TRUE(a.PreparedBy().startsWith(QStringLiteral("JS     ")));
    EXPECT_TRUE(b.PreparedBy().startsWith(QStringLiteral("JS    ")));
    EXPECT_EQ(a.UserMode(), 1);
    EXPECT_EQ(a.values()[1].text, QStringLiteral("Review Co"));
    EXPECT_TRUE(a.isReady());
}
