// A company library that takes no writes, damaged or on a file that cannot
// be written, as the user meets it in the main window: typed work is not
// trapped (a changed company goes to a data file, by Save As, by Ctrl+S or
// by the close prompt), every command that would write the library says
// why it does not, and nothing asks a question whose answer cannot be
// carried out.

#include "UnwritableLibrary.h"

#include "Unwritable.h"
#include "DataFileUpdateCommand.h"
#include "ModalWatcher.h"
#include "NextModal.h"
#include "ViewInterfaces.h"
#include "ZRDCompare.h"
#include "ZRDDOLMReport.h"
#include "ZRDListBar.h"
#include "ZRDSave.h"
#include "frmOptions.h"
#include "frmWebSites.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>

#include <optional>

#include <gtest/gtest.h>

namespace unwritablelibrary {

using VT = ViewTypeConstants;

// A changed company in a library that takes nothing goes to a data file:
// by Save As (F12), whose window offers its file page alone, or by Ctrl+S,
// which says why the library cannot take it and offers the file.
TEST(UnwritableLibrary, AChangedCompanyIsSavedToADataFile)
{
    enum class Road { SaveAs, CtrlS };
    for (const Library library : {Library::Damaged, Library::Replaced, Library::ReadOnly}) {
        for (const Road road : {Road::SaveAs, Road::CtrlS}) {
            SCOPED_TRACE(libraryName(library));
            SCOPED_TRACE(road == Road::SaveAs ? "F12" : "Ctrl+S");
            UnwritableProgram p(library);
            if (!p.started())
                GTEST_SKIP() << "no way to make the file read-only here";
            mdlMarlow &ctx = *p.ctx;
            openAndChange(ctx, p.id, 88.25f);
            EXPECT_FALSE(p.item("mnuFileSave")->isEnabled());
            EXPECT_TRUE(p.item("mnuFileSaveAs")->isEnabled());

            const QString target = p.box.root() + QStringLiteral("/Study.SDF");
            QStringList faults;
            saveOnTheFilePage(p.refusal, target, faults);
            // Yes to the offer of a data file, and to anything the file
            // asks.
            p.box.script->answers = {DocumentPrompts::Yes, DocumentPrompts::Yes, DocumentPrompts::Yes};
            pressInMainWindow(ctx, road == Road::SaveAs ? Qt::Key_F12 : Qt::Key_S,
                              road == Road::SaveAs ? Qt::NoModifier : Qt::ControlModifier);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();
            EXPECT_EQ(p.dialogs->shown, 1);
            const QStringList asked = p.box.script->asked;
            if (road == Road::CtrlS) {
                ASSERT_FALSE(asked.isEmpty());
                EXPECT_EQ(asked.first(), p.refusal + QStringLiteral("\r\rSave the company to a data file instead?"));
            }
            for (const QString &text : asked)
                EXPECT_FALSE(text.contains(QStringLiteral("Error saving"))) << text.toStdString();

            ASSERT_TRUE(QFileInfo::exists(target)) << asked.join(QLatin1Char('|')).toStdString();
            EXPECT_FLOAT_EQ(priceInFile(target), 88.25f);
            EXPECT_FALSE(ctx.blnCompanyDirty);
            EXPECT_EQ(ctx.strCompanyFile, target);
            // Nothing is left to ask at the close.
            p.box.script->asked.clear();
            EXPECT_TRUE(ctx.Form_QueryUnload());
            EXPECT_TRUE(p.box.script->asked.isEmpty()) << p.box.script->asked.join(QLatin1Char('|')).toStdString();
            p.ctx.reset();
            EXPECT_TRUE(p.libraryUntouched());
        }
    }
}

// Once a company went to a data file for want of the library, that file
// is where it is saved: the next Ctrl+S writes it again without a
// question or a window (File > Save is on again), and Save As proposes it
// in its folder, so that a hurried Enter never makes a second file. The
// company keeps its key in the library.
TEST(UnwritableLibrary, AfterADataFileSaveCtrlSWritesThatFileAgain)
{
    for (const Library library : {Library::Damaged, Library::Replaced, Library::ReadOnly}) {
        SCOPED_TRACE(libraryName(library));
        UnwritableProgram p(library);
        if (!p.started())
            GTEST_SKIP() << "no way to make the file read-only here";
        mdlMarlow &ctx = *p.ctx;
        openAndChange(ctx, p.id, 88.25f);
        const QString target = p.box.root() + QStringLiteral("/Study.SDF");
        QStringList faults;
        saveOnTheFilePage(p.refusal, target, faults);
        p.box.script->answers = {DocumentPrompts::Yes, DocumentPrompts::Yes, DocumentPrompts::Yes};
        pressInMainWindow(ctx, Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(QFileInfo::exists(target)) << faults.join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(p.dialogs->shown, 1);

        // The second change, and Ctrl+S.
        ctx.objCurrentCompany->sngCurPrice = 90.5f;
        ctx.blnCompanyDirty = true;
        p.window().SyncView(ctx.ActiveView, true);
        p.window().UpdateMenus();
        EXPECT_TRUE(p.item("mnuFileSave")->isEnabled());
        EXPECT_NE(p.item("mnuFileSave")->toolTip(), p.refusal);
        p.box.script->asked.clear();
        // What the file cannot hold is let go again.
        p.box.script->answers = {DocumentPrompts::Yes, DocumentPrompts::Yes};
        pressInMainWindow(ctx, Qt::Key_S, Qt::ControlModifier);
        for (const QString &text : std::as_const(p.box.script->asked))
            EXPECT_TRUE(text.endsWith(QStringLiteral("Save anyway?"))) << text.toStdString();
        EXPECT_EQ(p.dialogs->shown, 1) << "the save window came up again";
        EXPECT_FLOAT_EQ(priceInFile(target), 90.5f);
        EXPECT_FALSE(ctx.blnCompanyDirty);
        EXPECT_EQ(ctx.objCurrentCompany->lngCompanyID, p.id);
        EXPECT_EQ(QDir(p.box.root()).entryList({QStringLiteral("*.SDF")}, QDir::Files), QStringList{"Study.SDF"});

        // Save As proposes the company's own file in its folder.
        QString proposed;
        QString folder;
        onNextModal([&proposed, &folder](QWidget *window) {
            if (auto *name = window->findChild<QLineEdit *>(QStringLiteral("txtFile")))
                proposed = name->text();
            if (auto *panel = window->findChild<ZRDSave *>(QStringLiteral("ZRDSave")))
                folder = panel->InitDir();
            window->close();
        });
        pressInMainWindow(ctx, Qt::Key_F12);
        EXPECT_EQ(proposed, QStringLiteral("Study.SDF"));
        EXPECT_EQ(QFileInfo(folder).canonicalFilePath(), QFileInfo(p.box.root()).canonicalFilePath());
        p.ctx.reset();
        EXPECT_TRUE(p.libraryUntouched());
    }
}

// Closing a changed company whose library takes nothing asks what can
// still be done: save it to a data file, leave it unsaved, or stay.
TEST(UnwritableLibrary, TheClosePromptOffersADataFileNoSaveOrStaying)
{
    for (const Library library : {Library::Damaged, Library::Replaced}) {
        for (const int answer : {DocumentPrompts::Cancel, DocumentPrompts::No, DocumentPrompts::Yes}) {
            SCOPED_TRACE(libraryName(library));
            SCOPED_TRACE(answer);
            UnwritableProgram p(library);
            ASSERT_TRUE(p.started());
            mdlMarlow &ctx = *p.ctx;
            openAndChange(ctx, p.id, 91.5f);
            const QString target = p.box.root() + QStringLiteral("/Closed.SDF");
            QStringList faults;
            if (answer == DocumentPrompts::Yes)
                saveOnTheFilePage(p.refusal, target, faults);
            p.box.script->answers = {answer, DocumentPrompts::Yes, DocumentPrompts::Yes};
            ASSERT_TRUE(p.item("mnuFileClose")->isEnabled());
            p.item("mnuFileClose")->trigger();
            ASSERT_FALSE(p.box.script->asked.isEmpty());
            EXPECT_EQ(p.box.script->asked.first(),
                      p.refusal + QStringLiteral("\r\rCompany information has changed. Save the changes to a data file?"));
            for (const QString &text : p.box.script->asked)
                EXPECT_FALSE(text.contains(QStringLiteral("Error saving"))) << text.toStdString();
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();
            EXPECT_EQ(ctx.objCurrentCompany != nullptr, answer == DocumentPrompts::Cancel);
            EXPECT_EQ(QFileInfo::exists(target), answer == DocumentPrompts::Yes);
            if (answer == DocumentPrompts::Yes) {
                EXPECT_FLOAT_EQ(priceInFile(target), 91.5f);
            }
            EXPECT_EQ(p.box.messages.size(), p.startNotices);
            p.ctx.reset();
            EXPECT_TRUE(p.libraryUntouched());
        }
    }
}

// A comparison lives in the library alone: changed in a library that
// takes nothing, its Save and Save As are grey with the reason, their keys
// say it, and closing it asks only whether to let the changes go. A review
// report's Save says the same of it.
TEST(UnwritableLibrary, AComparisonThatCannotBeSavedSaysSo)
{
    for (const Library library : {Library::Damaged, Library::Replaced}) {
        SCOPED_TRACE(libraryName(library));
        qint32 comparisonID = 0;
        qint32 reportID = 0;
        UnwritableProgram p(library, [&comparisonID, &reportID](zrdLoader &loader, qint32 study) {
            ZRDCompare comparison;
            comparison.strName = QStringLiteral("Tool makers");
            comparison.vntCompanyID = {study};
            EXPECT_TRUE(loader.Access_UpdateComparison(comparison));
            comparisonID = comparison.lngComparisonID;
            ZRDDOLMReport report;
            report.strName = QStringLiteral("Club portfolio");
            report.vntCompanyID = {study};
            EXPECT_TRUE(loader.Access_UpdateDOLMReport(report));
            reportID = report.lngDOLMReportID;
        });
        ASSERT_TRUE(p.started());
        ASSERT_GT(comparisonID, 0);
        ASSERT_GT(reportID, 0);
        mdlMarlow &ctx = *p.ctx;
        MainWindowDocument::of(p.window())->document().OpenRecentEntry(QString::number(comparisonID) + QLatin1Char('\r'));
        ASSERT_EQ(ctx.ActiveView, VT::vtComparison);
        auto *sheet = p.window().hostedViewAs<IComparisonView>(VT::vtComparison);
        ASSERT_NE(sheet, nullptr);
        sheet->setBlnDirty(true);
        p.window().UpdateMenus();

        for (const char *name : {"mnuFileSave", "mnuFileSaveAs", "mnuFileDeleteComparison"}) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(p.item(name)->isEnabled());
            EXPECT_EQ(p.item(name)->toolTip(), p.refusal);
        }
        const QString why = p.refusal + QStringLiteral("\r\rA comparison is kept in the database only, so it cannot be "
                                                       "saved now.");
        pressInMainWindow(ctx, Qt::Key_S, Qt::ControlModifier);
        pressInMainWindow(ctx, Qt::Key_F12);
        EXPECT_EQ(p.box.script->asked, (QStringList{why, why}));
        EXPECT_EQ(p.dialogs->shown, 0);

        const QString closing = p.refusal + QStringLiteral("\r\rComparison information has changed, but a comparison "
                                                           "is kept in the database only and cannot be saved now. "
                                                           "Close it without saving the changes?");
        for (const int answer : {DocumentPrompts::Cancel, DocumentPrompts::OK}) {
            SCOPED_TRACE(answer);
            p.box.script->asked.clear();
            p.box.script->answers = {answer};
            p.item("mnuFileClose")->trigger();
            EXPECT_EQ(p.box.script->asked, QStringList{closing});
            EXPECT_EQ(p.window().services().isComparisonOpen(), answer == DocumentPrompts::Cancel);
        }

        p.box.script->asked.clear();
        MainWindowDocument::of(p.window())->document().OpenRecentEntry(QString::number(reportID) + QStringLiteral("P\r"));
        ASSERT_EQ(ctx.ActiveView, VT::vtDOLMReport);
        pressInMainWindow(ctx, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(p.box.script->asked,
                  QStringList{p.refusal
                              + QStringLiteral("\r\rA DOLM report is kept in the database only, so it cannot be saved now.")});
        EXPECT_EQ(p.dialogs->shown, 0);
        p.ctx.reset();
        EXPECT_TRUE(p.libraryUntouched());
    }
}

// Deletes in a library that takes nothing: File > Delete's items are grey
// with the reason, and so are the list bar's; a delete asked for all the
// same is refused with the reason before any list or question.
TEST(UnwritableLibrary, DeletesAreOffAndRefusedBeforeTheQuestion)
{
    UnwritableProgram p(Library::ReadOnly);
    if (!p.started())
        GTEST_SKIP() << "no way to make the file read-only here";
    frmMarlow &window = p.window();
    window.UpdateMenus();
    for (const char *name : {"mnuFileDeleteCompany", "mnuFileDeleteComparison", "mnuFileDeleteDOLMReport"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(p.item(name)->isEnabled());
        EXPECT_EQ(p.item(name)->toolTip(), p.refusal);
    }
    ZRDListBar *bar = window.listBar();
    QStringList keys;
    for (int group = 1; group <= bar->groupCount(); ++group) {
        for (int position = 1; position <= bar->itemCount(group); ++position) {
            const QString key = bar->itemKey(group, position);
            if (!key.startsWith(QLatin1String("delete"), Qt::CaseInsensitive))
                continue;
            keys << key;
            EXPECT_FALSE(bar->isItemEnabled(group, position)) << key.toStdString();
            EXPECT_EQ(bar->itemToolTip(group, position), p.refusal) << key.toStdString();
        }
    }
    EXPECT_EQ(keys.size(), 3);
    for (const QString &key : std::as_const(keys)) {
        SCOPED_TRACE(key.toStdString());
        p.box.script->asked.clear();
        p.dialogs->chosen = {QString::number(p.id)};
        window.DoCommand(key, false, VT::vtMainPage);
        EXPECT_EQ(p.box.script->asked, QStringList{p.refusal + QStringLiteral("\r\rNothing can be deleted from it.")});
        EXPECT_EQ(p.dialogs->shown, 0);
    }
    p.ctx.reset();
    EXPECT_TRUE(p.libraryUntouched());
}

// The updates write the library: with one that takes nothing, File >
// Update and its items are grey with the reason, and asked for all the
// same (a price file handed to the program, the data-file update's
// command) they are refused with it before any question or window.
TEST(UnwritableLibrary, UpdatesAreOffAndRefusedBeforeAnyWindow)
{
    for (const Library library : {Library::Damaged, Library::Replaced, Library::ReadOnly}) {
        SCOPED_TRACE(libraryName(library));
        UnwritableProgram p(library);
        if (!p.started())
            GTEST_SKIP() << "no way to make the file read-only here";
        frmMarlow &window = p.window();
        window.UpdateMenus();
        for (const char *name : {"mnuFileUpdate", "mnuFileUpdateKDF", "mnuFileUpdatePrice"}) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(p.item(name)->isEnabled());
            EXPECT_EQ(p.item(name)->toolTip(), p.refusal);
        }

        // Every window that comes up: a message by its text, any other by
        // its name.
        QStringList shown;
        ModalWatcher watcher([&shown](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            shown << (box ? box->text() : ModalWatcher::windowName(w));
            ModalWatcher::turnDown(w);
        });
        const QString prices = p.box.root() + QStringLiteral("/prices.csv");
        ASSERT_TRUE(writeTestFile(prices, "STU,12.5,6/30/2003\r\n"));
        p.ctx->OpenCommandLineFile(prices);
        ASSERT_TRUE(waitUntil([&shown] { return !shown.isEmpty(); }, 3000));
        EXPECT_EQ(shown, QStringList{p.refusal + QStringLiteral("\n\nNo price can be stored in it.")});

        shown.clear();
        DataFileUpdateCommand::UpdateFromDataFilesCommand(*p.ctx, &window);
        ASSERT_TRUE(waitUntil([&shown] { return !shown.isEmpty(); }, 3000));
        EXPECT_EQ(shown, QStringList{p.refusal + QStringLiteral("\n\nNo company can be updated in it.")});
        EXPECT_EQ(p.box.messages.size(), p.startNotices) << p.box.messages.join(QLatin1Char('|')).toStdString();
        p.ctx.reset();
        EXPECT_TRUE(p.libraryUntouched());
    }
}

// The lists of the data entry and the favourite web sites live in the
// library too: their editors are off with the reason (the company's own
// site, kept with the company, stays editable), and a list editor asked
// for all the same is refused with it before it opens.
TEST(UnwritableLibrary, TheListEditorsAndTheFavouriteSitesSayWhyTheyAreOff)
{
    UnwritableProgram p(Library::ReadOnly);
    if (!p.started())
        GTEST_SKIP() << "no way to make the file read-only here";
    mdlMarlow &ctx = *p.ctx;
    frmMarlow &window = p.window();
    openAndChange(ctx, p.id, 70.0f);
    QStringList faults;
    QStringList seen;
    // With TESSEL_SCREENSHOT_DIR set, each window as the user finds it.
    const QString shots = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    const auto shoot = [&shots](QWidget *w) {
        if (shots.isEmpty())
            return;
        QTest::qWait(200);
        w->grab().save(QDir(shots).filePath(ModalWatcher::windowName(w) + QStringLiteral("-read-only.png")));
    };
    ModalWatcher watcher([&](QWidget *w) {
        seen << ModalWatcher::windowName(w);
        if (auto *options = qobject_cast<frmOptions *>(w)) {
            for (int i = 0; i < options->tabs()->count(); ++i) {
                if (options->tabs()->tabText(i) == QLatin1String("Data Entry"))
                    options->tabs()->setCurrentIndex(i);
            }
            shoot(w);
            for (QPushButton *editor : {options->cmdIndustry(), options->cmdExchange(), options->cmdDataSource()}) {
                if (editor->isEnabled() || editor->toolTip() != p.refusal)
                    faults << editor->text() + QStringLiteral(" is on, or does not say why it is off: ")
                                  + editor->toolTip();
            }
        } else if (auto *sites = qobject_cast<frmWebSites *>(w)) {
            const auto offWithReason = [&](QPushButton *button, const QString &node) {
                if (button->isEnabled() || button->toolTip() != p.refusal)
                    faults << node + QStringLiteral(": ") + button->text()
                                  + QStringLiteral(" is on, or does not say why it is off");
            };
            offWithReason(sites->addButton(), QStringLiteral("no node"));
            sites->clickNode(QStringLiteral("WE1"));
            shoot(w);
            offWithReason(sites->editButton(), QStringLiteral("a stored link"));
            offWithReason(sites->deleteButton(), QStringLiteral("a stored link"));
            if (!sites->goButton()->isEnabled())
                faults << QStringLiteral("GO! is off on a stored link");
            sites->clickNode(QStringLiteral("WE0"));
            if (!sites->editButton()->isEnabled())
                faults << QStringLiteral("the company's own site cannot be edited");
        }
        ModalWatcher::turnDown(w);
    });
    for (const char *name : {"mnuOptionsPreferences", "mnuViewWebSites"}) {
        ASSERT_TRUE(p.item(name)->isEnabled()) << name;
        p.item(name)->trigger();
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("frmOptions"), QStringLiteral("frmWebSites")}));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();

    seen.clear();
    p.box.script->asked.clear();
    ASSERT_TRUE(window.services().editLookupList);
    window.services().editLookupList(1);
    EXPECT_TRUE(seen.isEmpty()) << seen.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(p.box.script->asked, QStringList{p.refusal + QStringLiteral("\r\rIts lists cannot be changed.")});
    ctx.blnCompanyDirty = false;
    p.ctx.reset();
    EXPECT_TRUE(p.libraryUntouched());
}

} // namespace unwritablelibrary
