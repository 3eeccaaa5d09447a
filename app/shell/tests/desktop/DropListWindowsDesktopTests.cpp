// The drop lists of the program's windows beyond the data entries (which
// the documents' desktop tests and the walk go through), on a real desktop
// as a user meets them: the preferences, the favourite site editor, the
// data-file update, the open and save windows on each of their pages, the
// desktop's file dialog the price update opens and its print dialog. With
// each list open, the window's access keys work as with the list shut, and
// the list closes having chosen nothing; what is typed into an editable one
// stays as typed.

#include "../StartupTestSupport.h"

#include "DesktopChecks.h"
#include "DropListChecks.h"
#include "NextModal.h"

#include "Localizer.h"
#include "PricePrompts.h"
#include "QtDocumentPrompts.h"
#include "frmEditWebSite.h"
#include "frmKDFUpdate.h"
#include "frmMarlow.h"
#include "frmOptions.h"
#include "mdlOpenSave.h"
#include "zrdLoader.h"

#include <QAction>
#include <QDialog>
#include <QPrinter>
#include <QTabBar>

#include <gtest/gtest.h>

namespace {

// The check of one window, shown and active, on each page of its tab strip
// (the open and save windows' database and file pages) when it has one.
DropListChecks::KeysOutcome checkEveryPage(QWidget *window)
{
    waitOnDesktop([window] { return keysGoTo(window); });
    DropListChecks::KeysOutcome all;
    auto *tabs = window->findChild<QTabBar *>(QStringLiteral("tabCompany"));
    const int pages = tabs && tabs->isVisible() ? tabs->count() : 1;
    for (int page = 0; page < pages; ++page) {
        if (tabs && tabs->isVisible()) {
            if (!tabs->isTabEnabled(page) || !tabs->isTabVisible(page))
                continue;
            tabs->setCurrentIndex(page);
            DesktopInput::settle(100);
        }
        DropListChecks::KeysOutcome one = DropListChecks::accessKeysWithEveryListOpen(window);
        // What is typed into an editable one stays as typed.
        if (!DropListChecks::dropListsOf(window).isEmpty())
            one.faults << DropListChecks::typeIntoEveryDropList(window).faults;
        all.lists += one.lists;
        for (const QString &fault : std::as_const(one.faults))
            all.faults << (tabs ? QStringLiteral("page %1: ").arg(page + 1) : QString()) + fault;
    }
    return all;
}

} // namespace

TEST(DropListsOfEveryWindow, TheWindowsAccessKeysWorkWithEachListOpen)
{
    guiTestApp();
    ASSERT_TRUE(onRealDesktop()) << "not run on the X server of run-on-desktop.sh";
    ASSERT_TRUE(DesktopInput::available());
    // The program as it starts, with its main window up.
    StartupSandbox box;
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
    frmMarlow *main = ctx->mainWindow();
    ASSERT_TRUE(main);
    mdlOpenSave dialogs(ctx->objLoader, ctx->objLocalizer, &ctx->registry());
    dialogs.setOwner(main);
    ZRDCompany company;
    company.strName = QStringLiteral("Acme");
    company.strSymbol = QStringLiteral("ACM");
    QVector<qint32> ids;
    QStringList files;

    struct Road
    {
        const char *window;
        int leastLists; // the lists it shows with names in them
        std::function<void()> open; // opens it modal, for onNextModal
    };
    const Road roads[] = {
        {"Options", 7, [&] { main->menuItem(QStringLiteral("mnuOptionsPreferences"))->trigger(); }},
        {"Add new site", 1,
         [&] {
             frmEditWebSite editor(main);
             qint32 group = 0;
             QString name, address;
             editor.EditWebSite(true, ctx->objLocalizer.get(), *ctx->objLoader, group, name, address);
         }},
        {"data-file update", 1,
         [&] {
             frmKDFUpdate update(ctx->registry(), *ctx->objLocalizer, *ctx->objLoader, 0, nullptr, main);
             update.prepare();
             update.Me_Load();
         }},
        {"Open Company", 2, [&] { dialogs.ShowCompanyDialog(9, false, QString(), 0, &company, ids, files, false); }},
        {"Save Company", 2, [&] { dialogs.ShowCompanyDialog(10, false, QString(), 0, &company, ids, files, false); }},
        {"price file", 2,
         [&] {
             PricePrompts().choosePriceFile(main, box.dataFolder(), QStringLiteral("Price file"),
                                            QStringLiteral("Price files (*.txt)|*.txt|All files (*.*)|*.*"));
         }},
        {"Print", 1,
         [&] {
             QPrinter printer;
             int copies = 1;
             QtDocumentPrompts(main, ctx->objLoader).selectPrinter(printer, copies);
         }},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.window);
        DropListChecks::KeysOutcome keys;
        bool seen = false;
        onNextModal([&](QWidget *window) {
            seen = true;
            keys = checkEveryPage(window);
            if (window->isVisible())
                if (auto *dialog = qobject_cast<QDialog *>(window))
                    dialog->reject();
        });
        road.open();
        ASSERT_TRUE(seen) << "the window did not come up";
        EXPECT_GE(keys.lists, road.leastLists) << "drop lists gone through";
        EXPECT_TRUE(keys.faults.isEmpty()) << qPrintable(keys.faults.join(u'\n'));
    }
}
