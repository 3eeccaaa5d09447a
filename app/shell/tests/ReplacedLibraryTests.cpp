// The library replaced while the program runs, as a file manager's replace,
// a sync tool or a restore by hand does it: another library moved over
// Tessel.db. The program's connection still holds the old file, into which
// SQLite would take every save without a word.

#include "UnwritableLibrary.h"

#include "RecentMenuItems.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdio>

// A save of the run goes into the library; then another library is moved
// over it. Ctrl+S of a renamed company says why and offers a data file
// (the title keeps its "*"), File > Exit asks the refused library's
// question, and the recent list keeps the name the library holds. The next
// start finds the library moved in whole, with its own figures: the old
// file's log and index lie beside it under their set-aside name.
TEST(LibraryReplacedWhileOpen, NothingIsSavedIntoTheOldFileAndTheNextStartFindsTheNewOneWhole)
{
    StartupSandbox box;
    const qint32 id = storeStudyAndClose(box);
    // The other library: this one as it is now, with a company of its own.
    const QString other = box.root() + QStringLiteral("/Other.db");
    ASSERT_TRUE(QFile::copy(box.databaseFile(), other));
    {
        zrdLoader loader;
        ASSERT_TRUE(loader.Access_blnOpenDatabase(other));
        const ZRDCompanyPtr own = studyCompany(QStringLiteral("Other Inc"), QStringLiteral("OTH"), 3.0);
        ASSERT_TRUE(loader.Access_Update(*own));
    }
    const float otherPrice = storedPrice(other, id);
    ASSERT_GT(otherPrice, 0);

    auto dialogs = std::make_shared<LibraryPrompts::Dialogs>();
    std::unique_ptr<mdlMarlow> ctx = startOnLibrary(box, dialogs);
    ASSERT_TRUE(box.messages.isEmpty()) << box.messages.join(QLatin1Char('|')).toStdString();
    openAndChange(*ctx, id, 70.5f);
    pressInMainWindow(*ctx, Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(ctx->blnCompanyDirty);
    ASSERT_GT(QFileInfo(box.databaseFile() + QStringLiteral("-wal")).size(), 0);

    renameInTheDataEntry(*ctx, QStringLiteral("Study Renamed"));
    ASSERT_EQ(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(box.databaseFile()).constData()), 0);
    const QString refusal = QStringLiteral("The database cannot be changed: it was moved or replaced while open (")
                            + box.databaseFile()
                            + QStringLiteral("). Start Tessel again to open the file that is now at that place.");
    box.script->asked.clear();
    box.script->answers = {DocumentPrompts::No};
    pressInMainWindow(*ctx, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(box.script->asked.join(QLatin1Char('|')).toStdString(),
              (refusal + QStringLiteral("\r\rSave the company to a data file instead?")).toStdString());
    EXPECT_TRUE(ctx->blnCompanyDirty);
    ctx->mainWindow()->updateModifiedMarker();
    EXPECT_TRUE(ctx->mainWindow()->isWindowModified());
    ctx->mainWindow()->UpdateMenus();
    EXPECT_EQ(ctx->mainWindow()->menuItem(QStringLiteral("mnuFileSave"))->toolTip().toStdString(),
              refusal.toStdString());

    box.script->asked.clear();
    box.script->answers = {DocumentPrompts::No};
    EXPECT_TRUE(ctx->Form_QueryUnload());
    EXPECT_EQ(box.script->asked.join(QLatin1Char('|')).toStdString(),
              (refusal + QStringLiteral("\r\rCompany information has changed. Save the changes to a data file?"))
                  .toStdString());
    ctx.reset();
    EXPECT_EQ(QDir(box.dataFolder())
                  .entryList({QStringLiteral("Tessel*.db*")}, QDir::Files, QDir::Name)
                  .join(QLatin1Char(' '))
                  .toStdString(),
              "Tessel-replaced.db-shm Tessel-replaced.db-wal Tessel.db");

    // The next start, with the whole-file check at once.
    box.messages.clear();
    box.databaseCheckDelayMs = 0;
    auto again = std::make_shared<LibraryPrompts::Dialogs>();
    ctx = startOnLibrary(box, again);
    ZRDDB &db = ctx->objLoader->database();
    ASSERT_TRUE(waitUntil([&db] { return db.contentState() != ZRDDB::ContentState::Checking; }, 5000));
    EXPECT_TRUE(db.verifyContents()) << db.errorDescription().toStdString();
    EXPECT_TRUE(box.messages.isEmpty()) << box.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(recentMenuCaptions(*ctx->mainWindow()).join(QLatin1Char('|')).toStdString(), "&1  Study");
    EXPECT_TRUE(ctx->Form_QueryUnload());
    ctx.reset();
    EXPECT_FLOAT_EQ(storedPrice(box.databaseFile(), id), otherPrice);
    ZRDDB moved;
    ASSERT_TRUE(moved.blnOpenDatabase(box.databaseFile()));
    QStringList fields;
    ZRDDBData names;
    ASSERT_TRUE(moved.blnExecute(QStringLiteral("SELECT strName FROM Company ORDER BY strName"), {}, fields, names));
    EXPECT_EQ(names.value(0), (QVariantList{QStringLiteral("Other Inc"), QStringLiteral("Study")}));
}
