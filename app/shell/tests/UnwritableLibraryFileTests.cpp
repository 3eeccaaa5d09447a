// A company kept in a data file because its library takes no writes,
// damaged or read-only, as the user meets it in the main window: the
// recent-file list opens what was saved under an entry's name, and Save
// writes without a question only the file the program itself wrote for
// want of the library, never a file the user opened.

#include "UnwritableLibrary.h"

#include "RecentMenuItems.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace unwritablelibrary {

namespace {

const QString offerOfAFile = QStringLiteral("\r\rSave the company to a data file instead?");

// A change typed into the open company, as its view holds it.
void change(mdlMarlow &ctx, float price)
{
    ctx.objCurrentCompany->sngCurPrice = price;
    ctx.blnCompanyDirty = true;
    ctx.mainWindow()->SyncView(ctx.ActiveView, true);
    ctx.mainWindow()->UpdateMenus();
}

// The study, opened from the library's record, is saved to the data file
// target by Ctrl+S and Yes to the offer of a file, and closed; name, when
// given, is typed over its name first.
void saveForWantOfTheLibraryAndClose(UnwritableProgram &p, const QString &target, float price,
                                     const QString &name = QString())
{
    mdlMarlow &ctx = *p.ctx;
    openAndChange(ctx, p.id, price);
    ASSERT_TRUE(ctx.objCurrentCompany);
    if (!name.isEmpty())
        renameInTheDataEntry(*p.ctx, name);
    QStringList faults;
    saveOnTheFilePage(p.refusal, target, faults);
    p.box.script->answers = {DocumentPrompts::Yes, DocumentPrompts::Yes, DocumentPrompts::Yes};
    pressInMainWindow(ctx, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();
    ASSERT_TRUE(QFileInfo::exists(target));
    ASSERT_FALSE(ctx.blnCompanyDirty);
    p.item("mnuFileClose")->trigger();
    ASSERT_FALSE(ctx.objCurrentCompany);
}

} // namespace

// A company renamed and saved to a data file for want of the library, by
// Ctrl+S before File > Close or by the close prompt's Yes, is listed under
// its new name; the entry opens that file, not the library's record under
// the old name, and the record's own entry gave way to it. The company
// keeps its key in the library. A file found missing leaves the list.
TEST(UnwritableLibraryFile, ARecentEntryOpensTheDataFileSavedUnderItsName)
{
    enum class Road { CtrlSThenClose, ClosePrompt };
    for (const Library library : {Library::Damaged, Library::Replaced, Library::ReadOnly}) {
        for (const Road road : {Road::CtrlSThenClose, Road::ClosePrompt}) {
            SCOPED_TRACE(libraryName(library));
            SCOPED_TRACE(road == Road::CtrlSThenClose ? "Ctrl+S, then File > Close" : "the close prompt");
            UnwritableProgram p(library);
            if (!p.started())
                GTEST_SKIP() << "no way to make the file read-only here";
            mdlMarlow &ctx = *p.ctx;
            // The study was opened and closed once: its record is listed.
            MainWindowDocument::of(p.window())->document().OpenRecentEntry(QString::number(p.id));
            p.item("mnuFileClose")->trigger();
            ASSERT_EQ(recentMenuCaptions(p.window()), QStringList{QStringLiteral("&1  Study")});

            const QString target = p.box.root() + QStringLiteral("/Study Renamed.SDF");
            if (road == Road::CtrlSThenClose) {
                saveForWantOfTheLibraryAndClose(p, target, 88.25f, QStringLiteral("Study Renamed"));
            } else {
                openAndChange(ctx, p.id, 88.25f);
                renameInTheDataEntry(*p.ctx, QStringLiteral("Study Renamed"));
                QStringList faults;
                saveOnTheFilePage(p.refusal, target, faults);
                p.box.script->answers = {DocumentPrompts::Yes, DocumentPrompts::Yes, DocumentPrompts::Yes};
                p.item("mnuFileClose")->trigger();
                EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();
                ASSERT_TRUE(QFileInfo::exists(target));
                ASSERT_FALSE(ctx.objCurrentCompany);
            }

            EXPECT_EQ(recentMenuCaptions(p.window()), QStringList{QStringLiteral("&1  Study Renamed")});
            const QList<QAction *> items = recentMenuItems(p.window());
            ASSERT_EQ(items.size(), 1);
            p.box.script->asked.clear();
            items.first()->trigger();
            EXPECT_TRUE(p.box.script->asked.isEmpty()) << p.box.script->asked.join(QLatin1Char('|')).toStdString();
            ASSERT_TRUE(ctx.objCurrentCompany);
            EXPECT_EQ(ctx.objCurrentCompany->strName, QStringLiteral("Study Renamed"));
            EXPECT_FLOAT_EQ(ctx.objCurrentCompany->sngCurPrice, 88.25f);
            EXPECT_EQ(ctx.strCompanyFile, target);
            EXPECT_EQ(ctx.objCurrentCompany->lngCompanyID, p.id);

            if (road == Road::CtrlSThenClose) {
                // Closed without saving, and the file gone meanwhile.
                p.box.script->answers = {DocumentPrompts::No};
                p.item("mnuFileClose")->trigger();
                ASSERT_FALSE(ctx.objCurrentCompany);
                ASSERT_TRUE(QFile::remove(target));
                p.box.script->asked.clear();
                ASSERT_EQ(recentMenuItems(p.window()).size(), 1);
                recentMenuItems(p.window()).first()->trigger();
                EXPECT_EQ(p.box.script->asked, QStringList{QStringLiteral("Main\rBad or missing ") + target});
                EXPECT_FALSE(ctx.objCurrentCompany);
                EXPECT_TRUE(recentMenuCaptions(p.window()).isEmpty());
            }
            p.ctx.reset();
            EXPECT_TRUE(p.libraryUntouched());
        }
    }
}

// A data file the user opens is the user's, whatever wrote it: here the
// recent-file list's entry of one the program wrote for want of the
// library. Its Ctrl+S says why the library cannot take the company and
// offers a data file (Save is grey with the reason, as for any stored
// company); No leaves the file as it was. Yes goes through the save
// window, which proposes the file and asks before writing over it; the
// file is then the program's own, and the next Ctrl+S writes it again
// without a question or a window.
TEST(UnwritableLibraryFile, CtrlSOfAFileTheUserOpenedOffersADataFile)
{
    for (const Library library : {Library::Damaged, Library::Replaced, Library::ReadOnly}) {
        SCOPED_TRACE(libraryName(library));
        UnwritableProgram p(library);
        if (!p.started())
            GTEST_SKIP() << "no way to make the file read-only here";
        mdlMarlow &ctx = *p.ctx;
        const QString target = p.box.root() + QStringLiteral("/Study.SDF");
        saveForWantOfTheLibraryAndClose(p, target, 88.25f);
        ASSERT_EQ(recentMenuItems(p.window()).size(), 1);
        recentMenuItems(p.window()).first()->trigger();
        ASSERT_TRUE(ctx.objCurrentCompany);
        ASSERT_EQ(ctx.strCompanyFile, target);

        change(ctx, 90.5f);
        EXPECT_FALSE(p.item("mnuFileSave")->isEnabled());
        EXPECT_EQ(p.item("mnuFileSave")->toolTip(), p.refusal);
        const int windows = p.dialogs->shown;
        p.box.script->asked.clear();
        p.box.script->answers = {DocumentPrompts::No};
        pressInMainWindow(ctx, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(p.box.script->asked, QStringList{p.refusal + offerOfAFile});
        EXPECT_EQ(p.dialogs->shown, windows);
        EXPECT_FLOAT_EQ(priceInFile(target), 88.25f) << "the file the user opened was written over";
        EXPECT_TRUE(ctx.blnCompanyDirty);

        // Yes: the save window, and its question before the file is
        // written over.
        FilePageSeen seen;
        QStringList faults;
        saveOnTheFilePage(p.refusal, target, faults, &seen);
        p.box.script->asked.clear();
        p.box.script->answers = {DocumentPrompts::Yes, DocumentPrompts::Yes, DocumentPrompts::Yes};
        pressInMainWindow(ctx, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(p.dialogs->shown, windows + 1);
        EXPECT_EQ(seen.proposed, QStringLiteral("Study.SDF"));
        EXPECT_EQ(seen.replaceQuestion, QStringLiteral("Overwrite file ") + target + QStringLiteral(" ?"));
        EXPECT_FLOAT_EQ(priceInFile(target), 90.5f);
        EXPECT_FALSE(ctx.blnCompanyDirty);

        // The second save goes to the file the program has now written.
        change(ctx, 91.75f);
        EXPECT_TRUE(p.item("mnuFileSave")->isEnabled());
        p.box.script->asked.clear();
        p.box.script->answers = {DocumentPrompts::Yes, DocumentPrompts::Yes};
        pressInMainWindow(ctx, Qt::Key_S, Qt::ControlModifier);
        for (const QString &text : std::as_const(p.box.script->asked))
            EXPECT_TRUE(text.endsWith(QStringLiteral("Save anyway?"))) << text.toStdString();
        EXPECT_EQ(p.dialogs->shown, windows + 1) << "the save window came up again";
        EXPECT_FLOAT_EQ(priceInFile(target), 91.75f);
        EXPECT_FALSE(ctx.blnCompanyDirty);
        p.ctx.reset();
        EXPECT_TRUE(p.libraryUntouched());
    }
}

// A copy the user saved to a data file while the library still took
// writes was not written for want of it: once a save finds the library
// damaged, Ctrl+S does not write over that copy but says why and offers a
// data file.
TEST(UnwritableLibraryFile, ACopySavedBeforeTheDamageWasFoundIsNotWrittenOver)
{
    StartupSandbox box;
    const qint32 id = storeStudyAndClose(box);
    ASSERT_TRUE(damageFreeList(box.databaseFile()));
    // The background check waits: the damage is found by the save's own.
    box.databaseCheckDelayMs = 600000;
    auto dialogs = std::make_shared<LibraryPrompts::Dialogs>();
    std::unique_ptr<mdlMarlow> started = startOnLibrary(box, dialogs);
    mdlMarlow &ctx = *started;
    ASSERT_TRUE(ctx.libraryWriteRefusal().isEmpty());
    openAndChange(ctx, id, 88.25f);

    // File > Save As, the save window's file page.
    const QString copy = box.root() + QStringLiteral("/Study copy.SDF");
    bool saved = false;
    onNextModal([&copy, &saved](QWidget *window) {
        auto *tabs = window->findChild<QTabBar *>(QStringLiteral("tabCompany"));
        auto *name = window->findChild<QLineEdit *>(QStringLiteral("txtFile"));
        auto *ok = window->findChild<QPushButton *>(QStringLiteral("cmdOK"));
        if (!tabs || !name || !ok || tabs->count() < 2 || !tabs->isTabEnabled(1)) {
            window->close();
            return;
        }
        tabs->setCurrentIndex(1);
        name->setText(copy);
        QTest::mouseClick(ok, Qt::LeftButton);
        saved = !window->isVisible();
        if (!saved)
            window->close();
    });
    box.script->answers = {DocumentPrompts::Yes, DocumentPrompts::Yes};
    pressInMainWindow(ctx, Qt::Key_F12);
    ASSERT_TRUE(saved) << "no save window with a file page";
    ASSERT_TRUE(QFileInfo::exists(copy));
    EXPECT_FLOAT_EQ(priceInFile(copy), 88.25f);
    ASSERT_FALSE(ctx.blnCompanyDirty);

    // A change saved to the library, whose write finds the damage.
    change(ctx, 90.5f);
    box.script->asked.clear();
    pressInMainWindow(ctx, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(box.messages, QStringList{damageNotice(box.databaseFile())});
    const QString refusal = ctx.libraryWriteRefusal();
    ASSERT_FALSE(refusal.isEmpty());
    EXPECT_TRUE(ctx.blnCompanyDirty);

    box.script->asked.clear();
    box.script->answers = {DocumentPrompts::No};
    const int windows = dialogs->shown;
    pressInMainWindow(ctx, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(box.script->asked, QStringList{refusal + offerOfAFile});
    EXPECT_EQ(dialogs->shown, windows);
    EXPECT_FLOAT_EQ(priceInFile(copy), 88.25f) << "the user's copy was written over";
    EXPECT_TRUE(ctx.blnCompanyDirty);
    ctx.blnCompanyDirty = false;
    ctx.Form_QueryUnload();
}

} // namespace unwritablelibrary
