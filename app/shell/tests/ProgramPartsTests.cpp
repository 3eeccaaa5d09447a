// The program's one table of views and one list of command groups: each
// row of the view table makes a view of its own kind, the started program
// has every view of the table and every group's commands, and the groups
// that act on the current-company document come and go with it.

#include "MainWindowFakes.h"
#include "StartupTestSupport.h"

#include "InstalledViews.h"
#include "MainWindowDocument.h"
#include "ViewKinds.h"
#include "frmMarlow.h"

#include <QSet>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Menu items of each command group, as the groups plug them in.
constexpr const char *windowStageItems[] = {"mnuFileUpdatePrice", "mnuFileUpdateKDF"};
constexpr const char *documentStageItems[] = {"mnuViewDataEntry", "mnuFileNewComparison", "mnuFileNewDOLMReport",
                                              "mnuFilePrintReport", "mnuOptionsReset", "mnuOptionsShareSplit"};
constexpr const char *programStageItems[] = {"mnuOptionsBackup", "mnuOptionsRestore", "mnuHelpGetUpdates",
                                              "mnuOptionsPreferences", "mnuHelpContents", "mnuViewWebSites"};

template <std::size_t N>
void expectCommands(const frmMarlow &window, const char *const (&items)[N], bool plugged)
{
    for (const char *item : items)
        EXPECT_EQ(window.hasCommand(QString::fromLatin1(item)), plugged) << item;
}

} // namespace

TEST(ProgramParts, EachViewOfTheTableIsItsRowsKindOnce)
{
    guiTestApp();
    QSet<qint32> kinds;
    for (const InstalledView &row : installedViews()) {
        const std::unique_ptr<IHostedView> view(row.make());
        ASSERT_NE(view, nullptr) << toInt(row.kind);
        EXPECT_EQ(view->viewKind(), row.kind);
        EXPECT_NE(view->widget(), nullptr) << toInt(row.kind);
        // A view needs a place on the main window, or installing it does
        // nothing.
        EXPECT_TRUE(isHostedKind(row.kind)) << toInt(row.kind);
        EXPECT_FALSE(kinds.contains(toInt(row.kind))) << "kind " << toInt(row.kind) << " twice";
        kinds.insert(toInt(row.kind));
    }
    // The check list, the graph, the analysis and the stock report are the
    // program's views.
    for (ViewTypeConstants kind : {ViewTypeConstants::vtCheckList, ViewTypeConstants::vtGraph,
                                   ViewTypeConstants::vtAnalysis, ViewTypeConstants::vtStockReport})
        EXPECT_TRUE(kinds.contains(toInt(kind))) << toInt(kind);
}

TEST(ProgramParts, StartedProgramHasEveryViewAndEveryCommandGroup)
{
    StartupSandbox box;
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
    frmMarlow *window = ctx->mainWindow();
    ASSERT_NE(window, nullptr);

    for (const InstalledView &row : installedViews()) {
        IHostedView *view = window->hostedView(row.kind);
        ASSERT_NE(view, nullptr) << toInt(row.kind);
        EXPECT_EQ(view->viewKind(), row.kind);
    }
    expectCommands(*window, windowStageItems, true);
    expectCommands(*window, documentStageItems, true);
    expectCommands(*window, programStageItems, true);
}

TEST(ProgramParts, DocumentStageGroupsComeAndGoWithTheDocument)
{
    MainWindowFixture f;
    // The window's own stage is there from the start.
    expectCommands(*f.window, windowStageItems, true);
    expectCommands(*f.window, documentStageItems, false);
    {
        auto script = std::make_shared<ScriptedPrompts::Script>();
        MainWindowDocument document(*f.ctx, *f.window, std::make_unique<ScriptedPrompts>(script));
        EXPECT_EQ(MainWindowDocument::of(*f.window), &document);
        expectCommands(*f.window, documentStageItems, true);
        // The comparison and review report answer through the services the
        // group plugged in.
        EXPECT_TRUE(f.window->services().isComparisonOpen);
    }
    EXPECT_EQ(MainWindowDocument::of(*f.window), nullptr);
    expectCommands(*f.window, documentStageItems, false);
    EXPECT_FALSE(f.window->services().isComparisonOpen);
    expectCommands(*f.window, windowStageItems, true);
}
