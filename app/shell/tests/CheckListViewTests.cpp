// The check list as view kind 2: installed from the program's table of
// views with its stored properties, its events routed to the host, and the
// settings it takes on its first load.

#include "MainWindowFakes.h"

#include "CheckListView.h"
#include "DataEntryCommands.h"
#include "InstalledViews.h"
#include "mdlLoad.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using VT = ViewTypeConstants;

namespace {

// Keeps what the check list told its host.
class CheckListHostRecord : public IViewHost
{
public:
    QStringList events;
    // The kind goes into the text as its number, so kind 2 with topic 1999 is kept as "help 2
    // 1999", the form the tests compare with.
    void viewMoreHelp(VT from, qint32 topic) override { events << QStringLiteral("help %1 %2").arg(toInt(from)).arg(topic); }
    void viewMouseMove(VT from) override
    {
        // A move is kept once per kind, so a long run of pointer moves cannot swell the list, and
        // a test can ask whether a move came but not how many.
        if (!events.contains(QStringLiteral("move %1").arg(toInt(from))))
            events << QStringLiteral("move %1").arg(toInt(from));
    }
    void viewAssistantItem(VT from, qint32 item) override
    {
        events << QStringLiteral("assistant %1 %2").arg(toInt(from)).arg(item);
    }
    void viewAssistantText(VT, const QString &) override {}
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

// The yearly rows run from the newest year back: index 0 belongs to 2025, the last fiscal year.
// The price of 30 over the latest EPS of 2 gives a P/E of 15.
ZRDCompanyPtr checkListStudy()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Acme Check");
    c->intLastFY = 2025;
    c->sngCurPrice = 30;
    c->sngLatestQEPS = 2;
    c->vntYSales = {120, 110, 100, 90, 80, 60, 55, 50, 45, 40};
    c->vntYEPS = {2.0, 1.8, 1.6, 1.5, 1.25, 1.1, 1.0, 0.9, 0.8, 0.7};
    // Highs and lows are filled for five years and are zero before that. Divided by the EPS of the
    // same year, the highs give 22, 20, 20, 18 and 20 (average 20) and the lows 12, 10, 11, 10 and
    // 10 (average 10.6), so a P/E of 15 lies between the two averages.
    c->vntYHigh = {44, 36, 32, 27, 25, 0, 0, 0, 0, 0};
    c->vntYLow = {24, 18, 17.6, 15, 12.5, 0, 0, 0, 0, 0};
    return c;
}

} // namespace

TEST(CheckListViewShell, InstalledAsKindTwoAndRoutesItsEvents)
{
    MainWindowFixture f;
    installViews(*f.window);
    auto *view = dynamic_cast<CheckListView *>(f.window->hostedViewAs<ICheckListView>(VT::vtCheckList));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->viewKind(), VT::vtCheckList);
    EXPECT_EQ(view->MarkWidth(), 4.0f); // the main window's stored value
    EXPECT_TRUE(static_cast<ICheckListView *>(view)->objCompany()) << "never null, even before a company";

    CheckListHostRecord host;
    view->setViewHost(&host);
    ICheckListView &v = *view;
    v.Clear();
    v.setUserMode(1);
    v.setObjCompany(checkListStudy());
    view->resize(1000, 700);
    view->show();
    v.Refresh();
    // The flag is cleared after loading and drawing, so that the dirty state expected further down
    // can come from the click alone.
    v.setBlnDirty(false);

    v.UserControl_KeyDown(112, 0);
    EXPECT_TRUE(host.events.contains(QStringLiteral("help 2 1999")));

    // A pointer move and a click on the price condition at the foot.
    v.UserControl_KeyDown(35, 0);
    // The key goes in before the area is looked up, so the point below is worked out for the sheet
    // as it stands after the key. An area can be null, hence the assertion before it is
    // dereferenced.
    const auto &area = view->sheet().objClickAreas[cloPart4d];
    ASSERT_TRUE(area);
    // The middle of the area, taken from its two corners and turned from sheet into view
    // coordinates. Corners at 100 and 300 would give 200, well clear of either edge.
    const QPoint at = view->viewPos((area->objUpperLeft()->X + area->objLowerRight()->X) / 2,
                                    (area->objUpperLeft()->Y + area->objLowerRight()->Y) / 2);
    for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const QPointF pos(at);
        QMouseEvent event(type, pos, view->sheetView()->mapToGlobal(pos),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers synchronously, so the handlers have finished when it returns and the
        // expectations below need no event loop. The event stays owned by this loop, which is why
        // it can live on the stack.
        QApplication::sendEvent(view->sheetView(), &event);
    }
    EXPECT_TRUE(host.events.contains(QStringLiteral("move 2")));
    EXPECT_TRUE(v.readDirty());
    // The answer is read from the company and not from the sheet, which shows that the click wrote
    // through to the study. Which answer it gave is left open.
    EXPECT_FALSE(v.objCompany()->vntJVNL->strStockPrice.isEmpty());

    // The assistant entry of the pop-up menu, for a ringed item.
    view->CircleOn(cloPart1k, 0xFF, 2);
    // The menu command is run directly, with no click to select an item first, so the current item
    // is set by hand. The same item number has to come back in the assistant event.
    view->sheet().objCurrentItem.enumObject = cloPart1k;
    view->RunMenuCommand(21);
    EXPECT_TRUE(host.events.contains(QStringLiteral("assistant 2 %1").arg(cloPart1k)));
}

TEST(CheckListViewShell, FirstLoadTakesTheChoicesOfAnExperiencedUser)
{
    // Qt needs its application object before a widget is constructed, and this test makes a
    // CheckListView without the main window fixture.
    guiTestApp();
    // Declared ahead of the settings so that the folder outlives them; it is removed when the test
    // ends.
    QTemporaryDir dir;
    ZRDRegistry settings(dir.filePath(QStringLiteral("Tessel.ini")));
    settings.setUserMode(1);
    settings.setFractionPrice(true);
    settings.setShowAlert(false);
    CheckListView view;
    // The view starts at the opposite of the stored mode, so the 1 expected below can only have
    // come from the load.
    view.setUserMode(0); // as a beginner's check list was left
    // Hands out the view for the check list and null for other kinds. The view is captured by
    // reference and therefore has to be declared before the loader.
    mdlLoad load(settings, [&view](VT kind) -> IHostedView * { return kind == VT::vtCheckList ? &view : nullptr; });
    ZRDCompanyPtr company = checkListStudy();
    load.LoadCheckListView(company);
    EXPECT_EQ(view.UserMode(), 1);
    EXPECT_TRUE(view.FractionPrice());
    // Follows the alert setting stored as false above.
    EXPECT_FALSE(view.ShowCircles());
    // Taking over settings and loading a company does not count as an edit by the user.
    EXPECT_FALSE(view.blnDirty());
}

TEST(CheckListViewShell, ShowsTheOpenedCompanyAndHandsBackItsAnswers)
{
    MainWindowFixture f;
    installViews(*f.window);
    ZRDCompanyPtr company = f.openCompany(QStringLiteral("Acme Check"));
    const ZRDCompanyPtr study = checkListStudy();
    // The figures are filled in before the view is shown, so that they are already there when the
    // sheet loads the company.
    company->vntYSales = study->vntYSales;
    company->vntYEPS = study->vntYEPS;
    company->vntYHigh = study->vntYHigh;
    company->vntYLow = study->vntYLow;
    company->sngCurPrice = 30;
    f.window->show();
    f.window->ShowView(VT::vtCheckList, true);
    auto *view = dynamic_cast<CheckListView *>(f.window->hostedViewAs<ICheckListView>(VT::vtCheckList));
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isHidden());
    EXPECT_EQ(view->data().strCompanyName, QStringLiteral("Acme Check"));
    EXPECT_GT(view->sheetHeightTwips(), 0);
    // A picture is written when the environment variable names a folder; a normal run leaves no
    // file behind.
    if (const QString shots = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR"); !shots.isEmpty())
        f.window->grab().save(QDir(shots).filePath(QStringLiteral("checklist-mainwindow.png")));

    // An answer given on the sheet goes back with the company when the
    // view is left.
    view->data().strPriceCondition = QStringLiteral("REASONABLE");
    // Leaving for another view is what triggers the hand-back: the sheet's text lands in the
    // current company and the document becomes dirty.
    f.window->ShowView(VT::vtGraph, true);
    EXPECT_TRUE(f.ctx->blnCompanyDirty);
    EXPECT_EQ(f.ctx->objCurrentCompany->vntJVNL->strStockPrice, QStringLiteral("REASONABLE"));
}

TEST(CheckListViewShell, DataEntryEditReachesTheSheet)
{
    MainWindowFixture f(1);
    installViews(*f.window);
    ZRDCompanyPtr company = f.openCompany(QStringLiteral("Acme Check"));
    // The EPS of the last year starts at 2.0, so the 4.00 looked for at the end cannot be a
    // leftover from the first drawing.
    company->vntYEPS = checkListStudy()->vntYEPS;
    f.window->show();
    f.window->ShowView(VT::vtCheckList, true);
    auto *view = dynamic_cast<CheckListView *>(f.window->hostedViewAs<ICheckListView>(VT::vtCheckList));
    ASSERT_NE(view, nullptr);

    DataEntryCommands commands(*f.ctx, *f.window);
    int kindAsked = 0;
    // Takes the place of the data entry window. It reports its edit through the dirty reference
    // and changes the company in place, and it notes the kind it was asked for; since that starts
    // at 0, a 2 also proves that the function was called.
    commands.setWindowFunction([&kindAsked](int, int kind, bool &dirty, ZRDCompanyPtr &edited, int) {
        kindAsked = kind;
        edited->vntYEPS[0] = 4.0; // the window writes into the company it is given
        dirty = true;
        return 0;
    });
    commands.EditViewData(2, 3, DataEntryCommands::idCancel);
    EXPECT_EQ(kindAsked, 2);
    EXPECT_TRUE(f.ctx->blnCompanyDirty);
    // The sheet was loaded again and drawn: line 1 of Part 2 shows 4.00.
    const auto &area = view->sheet().objClickAreas[cloPart2a];
    ASSERT_TRUE(area);
    EXPECT_EQ(area->vntValue().toString(), QStringLiteral("4.00"));
}
