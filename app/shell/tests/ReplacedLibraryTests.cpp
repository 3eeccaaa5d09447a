// The library file changed under the running program, as users do it:
// another library moved over Tessel.db (a file manager's replace, a sync
// tool), a backup copied over it in place (cp, rsync --inplace), the file
// renamed, moved to another folder or deleted. The program's connection
// still holds the old file: SQLite would take every save into it without a
// word, and at the close fold its log into whatever the file now holds.

#include "UnwritableLibrary.h"

#include "RecentMenuItems.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdio>

namespace {

QString libraryFiles(StartupSandbox &box)
{
    return QDir(box.dataFolder())
        .entryList({QStringLiteral("Tessel*.db*")}, QDir::Files | QDir::Hidden, QDir::Name)
        .join(QLatin1Char(' '));
}

// Another library: this one as it is now, with a company of its own at a
// price of its own, and far larger (pages of its own beyond the size this
// one has), as a restored backup of a grown library is.
QString makeTheOtherLibrary(StartupSandbox &box, const QString &name)
{
    const QString other = box.root() + QLatin1Char('/') + name;
    EXPECT_TRUE(QFile::copy(box.databaseFile(), other));
    {
        zrdLoader loader;
        EXPECT_TRUE(loader.Access_blnOpenDatabase(other));
        const ZRDCompanyPtr own = studyCompany(QStringLiteral("Other Inc"), QStringLiteral("OTH"), 3.0);
        EXPECT_TRUE(loader.Access_Update(*own));
        EXPECT_TRUE(loader.database().blnExecute(QStringLiteral("CREATE TABLE Ballast (x BLOB)")));
        for (int i = 0; i < 400; ++i)
            EXPECT_TRUE(loader.database().blnExecute(QStringLiteral("INSERT INTO Ballast VALUES (zeroblob(4000))")));
    }
    EXPECT_FALSE(QFileInfo::exists(other + QStringLiteral("-wal")));
    return other;
}

} // namespace

// A save of the run goes into the library; then another library is moved
// over it. Ctrl+S of a renamed company says why and where the run's saves
// are kept, and offers a data file (the title keeps its "*"), File > Exit
// asks the refused library's question, and the recent list keeps the name
// the library holds. The next start finds the library moved in whole, with
// its own figures; what the run saved is in a whole copy beside it.
TEST(LibraryReplacedWhileOpen, NothingIsSavedIntoTheOldFileAndTheNextStartFindsTheNewOneWhole)
{
    StartupSandbox box;
    const qint32 id = storeStudyAndClose(box);
    const QString other = makeTheOtherLibrary(box, QStringLiteral("Other.db"));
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
    const QString kept = box.dataFolder() + QStringLiteral("/Tessel-replaced.db");
    const QString refusal =
        QStringLiteral("The database cannot be changed: another file was put in its place while open (")
        + box.databaseFile() + QStringLiteral("). Every save of this run is kept in ") + kept
        + QStringLiteral(". Start Tessel again to open the file that is now at that place.");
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
    EXPECT_EQ(libraryFiles(box).toStdString(), "Tessel-replaced.db Tessel.db");
    EXPECT_FLOAT_EQ(storedPrice(kept, id), 70.5f);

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

// A backup copied over the open library in place with a real cp, after a
// save of the run or before any: Ctrl+S says why (never "database disk
// image is malformed") and keeps the "*", File > Exit asks the refused
// library's question, a company opened from the recent list is refused
// with the same cause, and a plain Exit after the copy asks nothing. The
// file copied in stays byte for byte what was copied, nothing of the run
// lies under its name, and the next start opens it without a word, with
// its own figures.
TEST(LibraryCopiedOverWhileOpen, TheFileCopiedInStaysAsCopiedAndTheNextStartOpensIt)
{
    enum class Road { SavedThenCtrlS, CtrlSBeforeAnySave, SavedThenExit, SavedThenOpened };
    const struct
    {
        const char *name;
        Road road;
    } roads[] = {
        {"saved, copied over, Ctrl+S, Exit", Road::SavedThenCtrlS},
        {"copied over before any save, Ctrl+S, Exit", Road::CtrlSBeforeAnySave},
        {"saved, copied over, Exit", Road::SavedThenExit},
        {"saved, copied over, a company opened, Exit", Road::SavedThenOpened},
    };
    for (const auto &r : roads) {
        SCOPED_TRACE(r.name);
        StartupSandbox box;
        const qint32 id = storeStudyAndClose(box);
        const QString other = makeTheOtherLibrary(box, QStringLiteral("Backup of Tessel.db"));
        const float otherPrice = storedPrice(other, id);
        const QByteArray copied = readTestFile(other);
        ASSERT_GT(copied.size(), QFileInfo(box.databaseFile()).size() + 1000 * 1000);

        auto dialogs = std::make_shared<LibraryPrompts::Dialogs>();
        std::unique_ptr<mdlMarlow> ctx = startOnLibrary(box, dialogs);
        ASSERT_TRUE(box.messages.isEmpty()) << box.messages.join(QLatin1Char('|')).toStdString();
        const bool saved = r.road != Road::CtrlSBeforeAnySave;
        openAndChange(*ctx, id, 70.5f);
        if (saved) {
            pressInMainWindow(*ctx, Qt::Key_S, Qt::ControlModifier);
            ASSERT_FALSE(ctx->blnCompanyDirty);
            ASSERT_GT(QFileInfo(box.databaseFile() + QStringLiteral("-wal")).size(), 0);
            ctx->objCurrentCompany->sngCurPrice = 71.25f;
            ctx->blnCompanyDirty = true;
        }
        ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {other, box.databaseFile()}), 0);
        ASSERT_TRUE(readTestFile(box.databaseFile()) == copied);

        const QString refusal =
            QStringLiteral("The database cannot be changed: another file was copied over it while open (")
            + box.databaseFile() + QStringLiteral(").")
            + (saved ? QStringLiteral(" This run's saves went with the bytes copied over; their log is kept in ")
                           + box.dataFolder() + QStringLiteral("/Tessel-replaced.db-wal.")
                     : QString())
            + QStringLiteral(" Start Tessel again to open the file that is now at that place.");
        if (r.road == Road::SavedThenOpened) {
            // A road that only reads is refused too (what the connection
            // would read mixes two libraries), and says why, never
            // "database disk image is malformed".
            ctx->blnCompanyDirty = false;
            box.script->asked.clear();
            MainWindowDocument::of(*ctx->mainWindow())->document().OpenRecentEntry(QString::number(id));
            EXPECT_EQ(box.script->asked.join(QLatin1Char('|')).toStdString(),
                      (QStringLiteral("Bad or missing from database.\rCompanyID = %1\r\r").arg(id) + box.databaseFile()
                       + QStringLiteral(": The database cannot be used: another file was copied over it while open (")
                       + box.databaseFile() + QStringLiteral(").")
                       + QStringLiteral(" This run's saves went with the bytes copied over; their log is kept in ")
                       + box.dataFolder() + QStringLiteral("/Tessel-replaced.db-wal.")
                       + QStringLiteral(" Start Tessel again to open the file that is now at that place."))
                          .toStdString());
            box.script->asked.clear();
            ctx->blnCompanyDirty = false;
            EXPECT_TRUE(ctx->Form_QueryUnload());
        } else if (r.road != Road::SavedThenExit) {
            box.script->asked.clear();
            box.script->answers = {DocumentPrompts::No};
            pressInMainWindow(*ctx, Qt::Key_S, Qt::ControlModifier);
            EXPECT_EQ(box.script->asked.join(QLatin1Char('|')).toStdString(),
                      (refusal + QStringLiteral("\r\rSave the company to a data file instead?")).toStdString());
            EXPECT_TRUE(ctx->blnCompanyDirty);
            ctx->mainWindow()->updateModifiedMarker();
            EXPECT_TRUE(ctx->mainWindow()->isWindowModified());
            box.script->asked.clear();
            box.script->answers = {DocumentPrompts::No};
            EXPECT_TRUE(ctx->Form_QueryUnload());
            EXPECT_EQ(box.script->asked.join(QLatin1Char('|')).toStdString(),
                      (refusal
                       + QStringLiteral("\r\rCompany information has changed. Save the changes to a data file?"))
                          .toStdString());
        } else {
            // Nothing unsaved: Exit asks nothing, and its close is the
            // first to look.
            ctx->blnCompanyDirty = false;
            box.script->asked.clear();
            EXPECT_TRUE(ctx->Form_QueryUnload());
            EXPECT_TRUE(box.script->asked.isEmpty()) << box.script->asked.join(QLatin1Char('|')).toStdString();
        }
        // The roads that refused a write said why themselves: nothing more.
        QCoreApplication::processEvents();
        EXPECT_TRUE(box.messages.isEmpty()) << box.messages.join(QLatin1Char('|')).toStdString();
        ctx.reset();
        EXPECT_TRUE(readTestFile(box.databaseFile()) == copied)
            << "the file copied in is " << QFileInfo(box.databaseFile()).size() << " bytes, not " << copied.size();
        EXPECT_EQ(libraryFiles(box).toStdString(),
                  saved ? "Tessel-replaced.db-shm Tessel-replaced.db-wal Tessel.db" : "Tessel.db");

        // The next start: not a word, the file whole, its own figures.
        box.messages.clear();
        box.databaseCheckDelayMs = 0;
        auto again = std::make_shared<LibraryPrompts::Dialogs>();
        ctx = startOnLibrary(box, again);
        ZRDDB &db = ctx->objLoader->database();
        ASSERT_TRUE(waitUntil([&db] { return db.contentState() != ZRDDB::ContentState::Checking; }, 5000));
        EXPECT_TRUE(db.verifyContents()) << db.errorDescription().toStdString();
        EXPECT_TRUE(box.messages.isEmpty()) << box.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(ctx->libraryWriteRefusal().isEmpty()) << ctx->libraryWriteRefusal().toStdString();
        EXPECT_TRUE(ctx->Form_QueryUnload());
        ctx.reset();
        EXPECT_FLOAT_EQ(storedPrice(box.databaseFile(), id), otherPrice);
    }
}

// The library moved to another folder, or deleted, while open, after a
// save: Ctrl+S says where every save is (the moved file, which the run's
// log was folded into, or a whole copy beside the old name), the moved file
// holds the save, nothing of the run lies in the data folder but that
// copy, and the next start, finding no library where the settings name
// one, says so (and where the copy is) instead of making a new empty one.
TEST(LibraryMovedWhileOpen, EverySaveIsInTheFileNamedAndTheNextStartSaysTheLibraryIsGone)
{
    enum class Change { ToAnotherFolder, Deleted };
    for (const Change change : {Change::ToAnotherFolder, Change::Deleted}) {
        SCOPED_TRACE(change == Change::ToAnotherFolder ? "moved to another folder" : "deleted");
        StartupSandbox box;
        const qint32 id = storeStudyAndClose(box);
        auto dialogs = std::make_shared<LibraryPrompts::Dialogs>();
        std::unique_ptr<mdlMarlow> ctx = startOnLibrary(box, dialogs);
        openAndChange(*ctx, id, 70.5f);
        pressInMainWindow(*ctx, Qt::Key_S, Qt::ControlModifier);
        ASSERT_FALSE(ctx->blnCompanyDirty);
        ctx->objCurrentCompany->sngCurPrice = 71.25f;
        ctx->blnCompanyDirty = true;

        const QString moved = box.root() + QStringLiteral("/Documents/Tessel.db");
        const QString kept = box.dataFolder() + QStringLiteral("/Tessel-deleted.db");
        QString refusal;
        if (change == Change::ToAnotherFolder) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(moved).absolutePath()));
            ASSERT_EQ(std::rename(QFile::encodeName(box.databaseFile()).constData(), QFile::encodeName(moved).constData()),
                      0);
            refusal = QStringLiteral("The database cannot be changed: it was moved to ") + moved
                      + QStringLiteral(" while open (") + box.databaseFile()
                      + QStringLiteral("). Every save is in that file. Start Tessel again to open it there, or move "
                                       "it back first.");
        } else {
            ASSERT_TRUE(QFile::remove(box.databaseFile()));
            refusal = QStringLiteral("The database cannot be changed: it was deleted while open, or moved to another "
                                     "disk (")
                      + box.databaseFile() + QStringLiteral("). Every save of this run is kept in ") + kept
                      + QStringLiteral(". Start Tessel again to open another.");
        }
        box.script->asked.clear();
        box.script->answers = {DocumentPrompts::No};
        pressInMainWindow(*ctx, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(box.script->asked.join(QLatin1Char('|')).toStdString(),
                  (refusal + QStringLiteral("\r\rSave the company to a data file instead?")).toStdString());
        EXPECT_TRUE(ctx->blnCompanyDirty);
        box.script->answers = {DocumentPrompts::No};
        EXPECT_TRUE(ctx->Form_QueryUnload());
        ctx.reset();
        EXPECT_EQ(libraryFiles(box).toStdString(), change == Change::ToAnotherFolder ? "" : "Tessel-deleted.db");
        const QString holder = change == Change::ToAnotherFolder ? moved : kept;
        EXPECT_FALSE(QFileInfo::exists(holder + QStringLiteral("-wal")));
        EXPECT_FLOAT_EQ(storedPrice(holder, id), 70.5f);

        // The next start asks, and makes nothing in the library's place.
        box.messages.clear();
        box.startScript->messages.clear();
        box.startScript->choices = {StartupPrompts::DatabaseChoice::Quit};
        auto next = box.context(QString());
        EXPECT_EQ(next->Main(), mdlMarlow::StartResult::Ended);
        EXPECT_EQ(box.startScript->messages.join(QLatin1Char('|')).toStdString(),
                  (QStringLiteral("Unable to load database. Tessel may be already open.\n") + box.databaseFile()
                   + QStringLiteral(": no such file")
                   + (change == Change::Deleted
                          ? QStringLiteral("\nA run that found it gone while open kept every save in ") + kept
                                + QLatin1Char('.')
                          : QString()))
                      .toStdString());
        next.reset();
        EXPECT_FALSE(QFileInfo::exists(box.databaseFile()));
        // Open Another Database: the file that holds the saves.
        box.startScript->messages.clear();
        box.startScript->choices = {StartupPrompts::DatabaseChoice::ChooseOther};
        box.startScript->files = {holder};
        next = box.context(QString());
        EXPECT_EQ(next->Main(), mdlMarlow::StartResult::Running);
        EXPECT_EQ(next->objLoader->database().databaseFile(), holder);
        EXPECT_TRUE(next->Form_QueryUnload());
    }
}
