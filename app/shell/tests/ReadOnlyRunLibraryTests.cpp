// A library that was read-only for a run, as the user meets it in the main
// window afterwards: the next start takes writes without a word; and a
// write that SQLite refuses as read-only only once the program runs ends on
// the road a library refused at the start takes: why, and a data file.

#include "UnwritableLibrary.h"

#include "OrdinaryUser.h"
#include "ViewInterfaces.h"
#include "ZRDCompare.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

void setMode(const QString &path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

QStringList sideFiles(const StartupSandbox &box)
{
    return QDir(box.dataFolder()).entryList({QStringLiteral("Tessel.db-*")}, QDir::Files | QDir::Hidden);
}

} // namespace

// As a user who is not root: a start on Tessel.db at mode 0444 in the
// user's own data folder says so and leaves nothing beside it; a read-only
// run that did not end so (killed, or an older program) left the log and
// the index beside it at 0444. With the write permission given back, the
// next start says nothing and Ctrl+S stores the company.
TEST(LibraryAReadOnlyRunLeft, TheNextStartTakesWritesWithoutAWord)
{
    if (!runsAsOrdinaryUser())
        return;
    StartupSandbox box;
    const qint32 id = storeStudyAndClose(box);
    const QString library = box.databaseFile();
    setMode(library, 0444);
    {
        auto dialogs = std::make_shared<LibraryPrompts::Dialogs>();
        std::unique_ptr<mdlMarlow> ctx = startOnLibrary(box, dialogs);
        EXPECT_EQ(box.messages.join(QLatin1Char('|')).toStdString(),
                  (QStringLiteral("The database is read-only:\n") + library
                   + QStringLiteral(": no permission to write the file\nCompanies can be viewed, but saving is "
                                    "disabled."))
                      .toStdString());
        EXPECT_TRUE(ctx->Form_QueryUnload());
    }
    EXPECT_TRUE(sideFiles(box).isEmpty()) << sideFiles(box).join(QLatin1Char(' ')).toStdString();

    // The side files a read-only connection of SQLite's own leaves.
    sqlite3 *reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(library).constData(), &reader, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(reader, "SELECT count(*) FROM Company", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(reader);
    ASSERT_EQ(sideFiles(box), (QStringList{"Tessel.db-shm", "Tessel.db-wal"}));
    setMode(library, 0644);

    box.messages.clear();
    auto dialogs = std::make_shared<LibraryPrompts::Dialogs>();
    std::unique_ptr<mdlMarlow> ctx = startOnLibrary(box, dialogs);
    EXPECT_TRUE(box.messages.isEmpty()) << box.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(ctx->libraryWriteRefusal().isEmpty()) << ctx->libraryWriteRefusal().toStdString();
    openAndChange(*ctx, id, 77.5f);
    EXPECT_TRUE(ctx->mainWindow()->menuItem(QStringLiteral("mnuFileSave"))->isEnabled());
    pressInMainWindow(*ctx, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(box.script->asked.isEmpty()) << box.script->asked.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(ctx->blnCompanyDirty);
    EXPECT_TRUE(ctx->Form_QueryUnload());
    ctx.reset();
    EXPECT_FLOAT_EQ(storedPrice(library, id), 77.5f);
}

// A library that opened writable and whose write SQLite refuses as
// read-only later (here by the connection's query_only setting): Ctrl+S
// says why with the refusal every road gives and offers a data file, and
// Save goes grey with that reason; at File > Exit, Yes to "Save changes?"
// leads to the question a refused library asks (a data file, no save, or
// staying), whose No ends the program.
TEST(LibraryAReadOnlyRunLeft, AWriteRefusedAsReadOnlyLaterTakesTheRefusalRoad)
{
    enum class Road { CtrlS, Exit };
    for (const Road road : {Road::CtrlS, Road::Exit}) {
        SCOPED_TRACE(road == Road::CtrlS ? "Ctrl+S" : "File > Exit");
        StartupSandbox box;
        const qint32 id = storeStudyAndClose(box);
        auto dialogs = std::make_shared<LibraryPrompts::Dialogs>();
        std::unique_ptr<mdlMarlow> ctx = startOnLibrary(box, dialogs);
        ASSERT_TRUE(box.messages.isEmpty()) << box.messages.join(QLatin1Char('|')).toStdString();
        openAndChange(*ctx, id, 66.25f);
        ASSERT_TRUE(ctx->objLoader->database().blnExecute(QStringLiteral("PRAGMA query_only=1")));
        const QString refusal =
            QStringLiteral("The database cannot be changed: it is read-only (the file cannot be written: ")
            + box.databaseFile() + QStringLiteral(").");
        box.script->answers = {road == Road::CtrlS ? DocumentPrompts::No : DocumentPrompts::Yes, DocumentPrompts::No};
        if (road == Road::CtrlS) {
            pressInMainWindow(*ctx, Qt::Key_S, Qt::ControlModifier);
            EXPECT_EQ(box.script->asked.join(QLatin1Char('|')).toStdString(),
                      (refusal + QStringLiteral("\r\rSave the company to a data file instead?")).toStdString());
            EXPECT_TRUE(ctx->blnCompanyDirty);
            ctx->mainWindow()->UpdateMenus();
            QAction *save = ctx->mainWindow()->menuItem(QStringLiteral("mnuFileSave"));
            EXPECT_FALSE(save->isEnabled());
            EXPECT_EQ(save->toolTip().toStdString(), refusal.toStdString());
            ctx->blnCompanyDirty = false;
        } else {
            EXPECT_TRUE(ctx->Form_QueryUnload());
            EXPECT_EQ(box.script->asked.join(QLatin1Char('|')).toStdString(),
                      (QStringLiteral("Company information has changed. Save changes?|") + refusal
                       + QStringLiteral("\r\rCompany information has changed. Save the changes to a data file?"))
                          .toStdString());
        }
        EXPECT_TRUE(box.messages.isEmpty()) << box.messages.join(QLatin1Char('|')).toStdString();
        ctx.reset();
        EXPECT_FLOAT_EQ(storedPrice(box.databaseFile(), id), 1.0f * 61.20f);
    }
}

// A stored comparison's Save that SQLite refuses as read-only says why as
// a comparison's Save on a library refused at the start does, not "Error
// saving to database." with SQLite's code.
TEST(LibraryAReadOnlyRunLeft, AComparisonSaveRefusedAsReadOnlyLaterSaysWhy)
{
    StartupSandbox box;
    qint32 comparisonID = 0;
    storeStudyAndClose(box, [&comparisonID](zrdLoader &loader, qint32 study) {
        ZRDCompare comparison;
        comparison.strName = QStringLiteral("Tool makers");
        comparison.vntCompanyID = {study};
        EXPECT_TRUE(loader.Access_UpdateComparison(comparison));
        comparisonID = comparison.lngComparisonID;
    });
    ASSERT_GT(comparisonID, 0);
    auto dialogs = std::make_shared<LibraryPrompts::Dialogs>();
    std::unique_ptr<mdlMarlow> ctx = startOnLibrary(box, dialogs);
    frmMarlow &window = *ctx->mainWindow();
    MainWindowDocument::of(window)->document().OpenRecentEntry(QString::number(comparisonID) + QLatin1Char('\r'));
    ASSERT_EQ(ctx->ActiveView, ViewTypeConstants::vtComparison);
    auto *sheet = window.hostedViewAs<IComparisonView>(ViewTypeConstants::vtComparison);
    ASSERT_NE(sheet, nullptr);
    sheet->setBlnDirty(true);
    window.UpdateMenus();
    ASSERT_TRUE(ctx->objLoader->database().blnExecute(QStringLiteral("PRAGMA query_only=1")));

    pressInMainWindow(*ctx, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(box.script->asked.join(QLatin1Char('|')).toStdString(),
              (QStringLiteral("The database cannot be changed: it is read-only (the file cannot be written: ")
               + box.databaseFile()
               + QStringLiteral(").\r\rA comparison is kept in the database only, so it cannot be saved now."))
                  .toStdString());
    sheet->setBlnDirty(false);
}
