// Restore Database and Backup Database as the user meets them. A restored
// library may give the open company's number to another company, so every
// open document (the company, a comparison, a review report) is closed
// first, each with its save prompt, and Cancel on one stops the restore
// before anything is copied; afterwards the recent files list only what
// the restored library holds under their numbers. Backup Database offers
// the file the user's own last backup went to: never the safety copy a
// restore made, nor a file a refused backup did not go to.

#include "UnwritableLibrary.h"

#include "FileCommandRun.h"
#include "ProgramLock.h"
#include "RecentMenuItems.h"

#include "ZRDCompare.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

namespace restoreroads {

// The library's record of id, read by a connection of its own.
ZRDCompany storedRecord(const QString &library, qint32 id)
{
    zrdLoader loader;
    ZRDCompany company;
    EXPECT_TRUE(loader.Access_blnOpenDatabase(library));
    EXPECT_TRUE(loader.Access_Get(id, QString(), QString(), company));
    return company;
}

// A backup of the library in which record id is another company.
QString backupWithAnotherCompany(StartupSandbox &box, qint32 id)
{
    const QString backup = box.root() + QStringLiteral("/Other.bak");
    EXPECT_TRUE(ZRDDB::copyDatabaseFile(box.databaseFile(), backup, nullptr));
    zrdLoader loader;
    ZRDCompany company;
    EXPECT_TRUE(loader.Access_blnOpenDatabase(backup));
    EXPECT_TRUE(loader.Access_Get(id, QString(), QString(), company));
    company.strName = QStringLiteral("Other Co");
    company.strSymbol = QStringLiteral("OTH");
    EXPECT_TRUE(loader.Access_Update(company));
    EXPECT_EQ(company.lngCompanyID, id);
    return backup;
}

QStringList safetyCopies(StartupSandbox &box)
{
    return QDir(box.dataFolder() + QStringLiteral("/Backup")).entryList({QStringLiteral("*.bak")}, QDir::Files);
}

const QString companyPrompt = QStringLiteral("Company information has changed. Save changes?");
const QString comparisonPrompt = QStringLiteral("Comparison information has changed. Save changes?");
const QString reportPrompt = QStringLiteral("DOLM Report information has changed. Save changes?");
const QString restored = QStringLiteral("Database was successfuly restored");

// The company alone, then the company with a new comparison and a new
// review report, are open: the restore closes each (No to the prompts of
// the two new documents), and afterwards nothing is open that could save
// over the restored record: the caption names no company, Close and Save
// are grey, and Ctrl+S asks nothing, opens nothing and leaves the restored
// record as it is.
TEST(RestoreDatabaseRoads, EveryDocumentIsClosedBeforeTheLibraryIsReplaced)
{
    StartupSandbox box;
    const qint32 id = storeStudyAndClose(box);
    const QString backup = backupWithAnotherCompany(box, id);
    const auto dialogs = std::make_shared<LibraryPrompts::Dialogs>();
    const std::unique_ptr<mdlMarlow> program = startOnLibrary(box, dialogs);
    mdlMarlow &ctx = *program;
    frmMarlow &window = *ctx.mainWindow();
    dialogs->chosen = {QString::number(id)};

    struct Road
    {
        const char *name;
        QString company; // the caption while it is open
        bool otherDocuments;
        QStringList prompts;
    };
    const Road roads[] = {
        {"the company alone", QStringLiteral("Study (STU)"), false, {}},
        {"the company, a comparison and a review report", QStringLiteral("Other Co (OTH)"), true,
         {comparisonPrompt, reportPrompt}},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        MainWindowDocument::of(window)->document().OpenRecentEntry(QString::number(id));
        ASSERT_TRUE(ctx.objCurrentCompany);
        ASSERT_TRUE(window.windowTitle().contains(road.company)) << window.windowTitle().toStdString();
        if (road.otherDocuments) {
            window.menuItem(QStringLiteral("mnuFileNewComparison"))->trigger();
            window.menuItem(QStringLiteral("mnuFileNewDOLMReport"))->trigger();
            ASSERT_EQ(ctx.ActiveView, ViewTypeConstants::vtDOLMReport);
        }
        box.script->asked.clear();
        box.script->answers = {DocumentPrompts::No, DocumentPrompts::No};

        const QStringList said = runFileCommand(window, "mnuOptionsRestore", backup);
        ASSERT_EQ(said.size(), 2) << said.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(said.last(), restored);
        EXPECT_EQ(box.script->asked, road.prompts);
        // The file put in the library's place is this copy's from the
        // moment it opens: no other copy opens it under another name.
        EXPECT_TRUE(libraryHeldByRunning(box.databaseFile()));
        EXPECT_FALSE(ctx.objCurrentCompany);
        EXPECT_FALSE(window.windowTitle().contains(road.company)) << window.windowTitle().toStdString();
        EXPECT_FALSE(window.menuItem(QStringLiteral("mnuFileClose"))->isEnabled());
        EXPECT_FALSE(window.menuItem(QStringLiteral("mnuFileSave"))->isEnabled());

        // A document kept open would ask or open its save window (closed
        // here).
        box.script->asked.clear();
        QStringList opened;
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&opened] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                opened << QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        watch.start();
        pressInMainWindow(ctx, Qt::Key_S, Qt::ControlModifier);
        watch.stop();
        EXPECT_TRUE(box.script->asked.isEmpty()) << box.script->asked.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(opened.isEmpty()) << opened.join(QLatin1Char('|')).toStdString();
        const ZRDCompany record = storedRecord(box.databaseFile(), id);
        EXPECT_EQ(record.strName, QStringLiteral("Other Co"));
        EXPECT_EQ(record.strSymbol, QStringLiteral("OTH"));
    }
    EXPECT_TRUE(ctx.Form_QueryUnload());
}

// A restore from a smaller library, which numbers its records otherwise:
// one listed company is gone from it, the number of another is another
// company's there, and a listed comparison's is another comparison's.
// The File menu then lists only the records the restored library holds
// under the entries' numbers. An entry of the replaced library left in the
// list (by another road) never opens the record that has its number now:
// the user is told which record that is, and the entry goes.
TEST(RestoreDatabaseRoads, TheRecentFilesListOnlyWhatTheRestoredLibraryHolds)
{
    StartupSandbox box;
    qint32 killtest = 0;
    qint32 gears = 0;
    qint32 tools = 0;
    qint32 growth = 0;
    const qint32 study = storeStudyAndClose(box, [&](zrdLoader &loader, qint32 id) {
        const ZRDCompanyPtr two = studyCompany(QStringLiteral("Killtest Two"), QStringLiteral("KTT"), 3.0);
        const ZRDCompanyPtr pellmark = studyCompany(QStringLiteral("Pellmark Gears W"), QStringLiteral("PGW"), 4.0);
        EXPECT_TRUE(loader.Access_Update(*two));
        EXPECT_TRUE(loader.Access_Update(*pellmark));
        killtest = two->lngCompanyID;
        gears = pellmark->lngCompanyID;
        for (const auto &[name, key] : {std::pair{"Tool makers", &tools}, std::pair{"Growth", &growth}}) {
            ZRDCompare comparison;
            comparison.strName = QString::fromLatin1(name);
            comparison.vntCompanyID = {id};
            EXPECT_TRUE(loader.Access_UpdateComparison(comparison));
            *key = comparison.lngComparisonID;
        }
    });
    const QString smaller = box.root() + QStringLiteral("/Smaller.bak");
    ASSERT_TRUE(ZRDDB::copyDatabaseFile(box.databaseFile(), smaller, nullptr));
    {
        zrdLoader loader;
        ASSERT_TRUE(loader.Access_blnOpenDatabase(smaller));
        EXPECT_TRUE(loader.Access_Delete(killtest));
        ZRDCompany other;
        ASSERT_TRUE(loader.Access_Get(gears, QString(), QString(), other));
        other.strName = QStringLiteral("Pellmark Gears Inc");
        other.strSymbol = QStringLiteral("PGI");
        EXPECT_TRUE(loader.Access_Update(other));
        ZRDCompare income;
        income.lngComparisonID = growth;
        ASSERT_TRUE(loader.Access_GetComparison(income));
        income.strName = QStringLiteral("Income");
        EXPECT_TRUE(loader.Access_UpdateComparison(income));
    }
    const auto dialogs = std::make_shared<LibraryPrompts::Dialogs>();
    const std::unique_ptr<mdlMarlow> program = startOnLibrary(box, dialogs);
    mdlMarlow &ctx = *program;
    frmMarlow &window = *ctx.mainWindow();
    mdlDocument &document = MainWindowDocument::of(window)->document();
    const auto number = [](qint32 key) { return QString::number(key); };
    // Lines and entries as the failure reads them.
    const auto shown = [](const QStringList &lines) {
        return lines.join(QLatin1Char('|')).replace(QChar(13), QStringLiteral("<CR>")).toStdString();
    };
    const QString cr(QChar(13));
    const QString studyEntry = QStringLiteral("Study") + cr + number(study);
    const QString toolsEntry = QStringLiteral("Tool makers") + cr + cr + number(tools);
    const QString gearsEntry = QStringLiteral("Pellmark Gears W") + cr + number(gears);
    const QString growthEntry = QStringLiteral("Growth") + cr + cr + number(growth);
    ctx.registry().setRecentFileList(QStringList{gearsEntry, QStringLiteral("Killtest Two") + cr + number(killtest),
                                                 studyEntry, growthEntry, toolsEntry});
    document.BuildRecentMenu();

    const QStringList said = runFileCommand(window, "mnuOptionsRestore", smaller);
    ASSERT_EQ(said.size(), 2) << said.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(said.last(), restored);
    EXPECT_EQ(shown(recentMenuCaptions(window)), "&1  Study|&2  Tool makers");
    EXPECT_EQ(shown(ctx.registry().RecentFileList().value_or(QStringList())), shown({studyEntry, toolsEntry}));

    const struct
    {
        const char *name;
        QString entry;
        QString said;
    } stale[] = {
        {"a company", gearsEntry,
         QStringLiteral("Pellmark Gears W is not in this library: its number, CompanyID = %1, now holds Pellmark "
                        "Gears Inc.\r\rIt is taken off the recent files.")
             .arg(gears)},
        {"a comparison", growthEntry,
         QStringLiteral("Growth is not in this library: its number, ComparisonID = %1, now holds Income.\r\rIt is "
                        "taken off the recent files.")
             .arg(growth)},
    };
    for (const auto &c : stale) {
        SCOPED_TRACE(c.name);
        ctx.registry().setRecentFileList(QStringList{c.entry, studyEntry});
        document.BuildRecentMenu();
        box.script->asked.clear();
        const QList<QAction *> items = recentMenuItems(window);
        ASSERT_EQ(items.size(), 2);
        items[0]->trigger();
        EXPECT_EQ(shown(box.script->asked), shown({c.said}));
        EXPECT_FALSE(ctx.objCurrentCompany);
        EXPECT_NE(ctx.ActiveView, ViewTypeConstants::vtComparison);
        EXPECT_EQ(shown(recentMenuCaptions(window)), "&1  Study");
    }
    // The entry of the restored library's own record still opens it.
    recentMenuItems(window).value(0)->trigger();
    ASSERT_TRUE(ctx.objCurrentCompany);
    EXPECT_EQ(ctx.objCurrentCompany->lngCompanyID, study);
    EXPECT_TRUE(ctx.Form_QueryUnload());
}

// A changed company: Cancel on its prompt cancels the restore before
// anything is copied (no safety copy, the library as it was, the company
// open and changed); Yes saves it first, so that the safety copy holds the
// change, and then restores.
TEST(RestoreDatabaseRoads, TheSavePromptOfAChangedCompanyComesBeforeAnyCopy)
{
    StartupSandbox box;
    const qint32 id = storeStudyAndClose(box);
    const QString backup = backupWithAnotherCompany(box, id);
    const auto dialogs = std::make_shared<LibraryPrompts::Dialogs>();
    const std::unique_ptr<mdlMarlow> program = startOnLibrary(box, dialogs);
    mdlMarlow &ctx = *program;
    frmMarlow &window = *ctx.mainWindow();
    openAndChange(ctx, id, 77.5f);
    const QByteArray before = readTestFile(box.databaseFile());

    box.script->asked.clear();
    box.script->answers = {DocumentPrompts::Cancel};
    EXPECT_EQ(runFileCommand(window, "mnuOptionsRestore", backup), QStringList());
    EXPECT_EQ(box.script->asked, QStringList{companyPrompt});
    EXPECT_EQ(safetyCopies(box), QStringList());
    EXPECT_TRUE(readTestFile(box.databaseFile()) == before);
    ASSERT_TRUE(ctx.objCurrentCompany);
    EXPECT_TRUE(ctx.blnCompanyDirty);
    EXPECT_EQ(storedRecord(box.databaseFile(), id).strName, QStringLiteral("Study"));

    box.script->asked.clear();
    box.script->answers = {DocumentPrompts::Yes};
    const QStringList said = runFileCommand(window, "mnuOptionsRestore", backup);
    EXPECT_EQ(box.script->asked, QStringList{companyPrompt});
    ASSERT_EQ(said.size(), 2) << said.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(said.last(), restored);
    EXPECT_FALSE(ctx.objCurrentCompany);
    const QStringList copies = safetyCopies(box);
    ASSERT_EQ(copies.size(), 1);
    const ZRDCompany kept = storedRecord(box.dataFolder() + QStringLiteral("/Backup/") + copies[0], id);
    EXPECT_EQ(kept.strName, QStringLiteral("Study"));
    EXPECT_FLOAT_EQ(kept.sngCurPrice, 77.5f);
    EXPECT_EQ(storedRecord(box.databaseFile(), id).strName, QStringLiteral("Other Co"));
    EXPECT_TRUE(ctx.Form_QueryUnload());
}

// A changed company is open and the chosen backup is damaged: the restore
// refuses it at once, with nothing else done. No save prompt, the company
// still open and changed, no safety copy, the library as it was; a second
// try is the same.
TEST(RestoreDatabaseRoads, ADamagedBackupIsRefusedBeforeAnyDocumentIsClosedOrCopied)
{
    StartupSandbox box;
    const qint32 id = storeStudyAndClose(box);
    const QString damaged = box.root() + QStringLiteral("/Damaged.bak");
    ASSERT_TRUE(ZRDDB::copyDatabaseFile(box.databaseFile(), damaged, nullptr));
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_GE(file.size(), 4 * 4096);
        file.seek((file.size() / 4096 / 2) * 4096);
        file.write(QByteArray(4096, '\xA5'));
    }
    const auto dialogs = std::make_shared<LibraryPrompts::Dialogs>();
    const std::unique_ptr<mdlMarlow> program = startOnLibrary(box, dialogs);
    mdlMarlow &ctx = *program;
    frmMarlow &window = *ctx.mainWindow();
    openAndChange(ctx, id, 77.5f);
    const QByteArray before = readTestFile(box.databaseFile());

    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        box.script->asked.clear();
        box.script->answers = {DocumentPrompts::Yes};
        const QStringList said = runFileCommand(window, "mnuOptionsRestore", damaged);
        ASSERT_EQ(said.size(), 1) << said.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(said[0].startsWith(QStringLiteral("Cannot restore. Invalid database format\r\n") + damaged
                                       + QStringLiteral(": ")))
            << said[0].toStdString();
        EXPECT_EQ(box.script->asked, QStringList());
        ASSERT_TRUE(ctx.objCurrentCompany);
        EXPECT_TRUE(ctx.blnCompanyDirty);
        EXPECT_EQ(safetyCopies(box), QStringList());
        EXPECT_TRUE(readTestFile(box.databaseFile()) == before);
    }
    box.script->answers = {DocumentPrompts::No};
    EXPECT_TRUE(ctx.Form_QueryUnload());
}

// Backup Database to a file of the user's, then once to the library
// itself (refused), then Restore Database, which makes its safety copy:
// after each, Backup Database offers the user's file, so that Enter never
// writes over the library as it was before the restore.
TEST(RestoreDatabaseRoads, BackupOffersTheFileTheUsersLastBackupWentTo)
{
    StartupSandbox box;
    const qint32 id = storeStudyAndClose(box);
    const QString backup = backupWithAnotherCompany(box, id);
    const std::unique_ptr<mdlMarlow> program = startOnLibrary(box, std::make_shared<LibraryPrompts::Dialogs>());
    mdlMarlow &ctx = *program;
    frmMarlow &window = *ctx.mainWindow();
    const QString club = box.root() + QStringLiteral("/Club.bak");

    EXPECT_EQ(runFileCommand(window, "mnuOptionsBackup", club),
              QStringList{QStringLiteral("Back up database successful.\r\n") + club});
    QString offered;
    const QStringList refused = runFileCommand(window, "mnuOptionsBackup", box.databaseFile(), &offered);
    EXPECT_EQ(offered, club);
    // Yes to the dialog's question of writing over the file, then the refusal.
    ASSERT_EQ(refused.size(), 2) << refused.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(refused[1], QStringLiteral("Back up database failed.\r\n") + box.databaseFile()
                              + QStringLiteral(": Tessel writes this file itself: it is its library. A backup is "
                                               "not written over it."));
    EXPECT_EQ(ctx.registry().BackupDatabaseFile(), club);

    const QStringList said = runFileCommand(window, "mnuOptionsRestore", backup);
    ASSERT_EQ(said.size(), 2) << said.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(said.last(), restored);
    ASSERT_EQ(safetyCopies(box).size(), 1);
    EXPECT_EQ(ctx.registry().BackupDatabaseFile(), club);
    const QByteArray safety = readTestFile(box.dataFolder() + QStringLiteral("/Backup/") + safetyCopies(box)[0]);

    // Enter in the backup window, and Yes to its question: the user's own
    // file is written over.
    offered.clear();
    const QStringList again = runFileCommand(window, "mnuOptionsBackup", QString(), &offered);
    EXPECT_EQ(offered, club);
    ASSERT_EQ(again.size(), 2) << again.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(again[0].contains(QStringLiteral("already exists"))) << again[0].toStdString();
    EXPECT_EQ(again[1], QStringLiteral("Back up database successful.\r\n") + club);
    EXPECT_EQ(storedRecord(club, id).strName, QStringLiteral("Other Co"));
    EXPECT_TRUE(readTestFile(box.dataFolder() + QStringLiteral("/Backup/") + safetyCopies(box)[0]) == safety);
    EXPECT_EQ(storedRecord(box.dataFolder() + QStringLiteral("/Backup/") + safetyCopies(box)[0], id).strName,
              QStringLiteral("Study"));
    EXPECT_TRUE(ctx.Form_QueryUnload());
}

// Backup Database onto a file the program writes itself: the library's
// log, index and journal (there or not yet), the logs, the program's lock,
// its settings, a safety copy, a copy of the library set aside, a
// download. Each is refused with the file and why, after the dialog's own
// question; the file stays byte for byte as it was (or stays away), and
// the setting keeps naming the user's last backup. A file of the user's
// in the same folders is written.
TEST(RestoreDatabaseRoads, BackupIsNeverWrittenOverAFileTheProgramWritesItself)
{
    StartupSandbox box;
    const qint32 id = storeStudyAndClose(box);
    const std::unique_ptr<mdlMarlow> program = startOnLibrary(box, std::make_shared<LibraryPrompts::Dialogs>());
    mdlMarlow &ctx = *program;
    frmMarlow &window = *ctx.mainWindow();
    const QString data = box.dataFolder();
    QDir().mkpath(data + QStringLiteral("/Backup"));
    QDir().mkpath(data + QStringLiteral("/TARNDATA"));
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write(data + QStringLiteral("/UPDATE.LOG"), "SQL - UPDATE|UPDATE Company SET strName = 'A'\r\n");
    write(data + QStringLiteral("/Backup/Tessel-20261216-140500.bak"), "a safety copy");
    write(data + QStringLiteral("/Tessel-replaced.db-wal"), "the saves of a replaced library");
    write(data + QStringLiteral("/TARNDATA/quotes.csv"), "AAA,10.5\r\n");
    write(data + QStringLiteral("/Tessel.ini"), "[Proxy Info]\r\nServer=proxy.example\r\nPort=8080\r\n");
    const QString club = box.root() + QStringLiteral("/Club.bak");
    ASSERT_EQ(runFileCommand(window, "mnuOptionsBackup", club),
              QStringList{QStringLiteral("Back up database successful.\r\n") + club});

    const struct
    {
        QString file;
        const char *what;
    } cases[] = {
        {box.databaseFile() + QStringLiteral("-wal"), "it is its library"},
        {box.databaseFile() + QStringLiteral("-shm"), "it is its library"},
        {box.databaseFile() + QStringLiteral("-journal"), "it is its library"},
        {data + QStringLiteral("/UPDATE.LOG"), "it is the log of its update script"},
        {data + QStringLiteral("/Update.Log"), "it is the log of its program updates"},
        {data + QStringLiteral("/PRICE_UP.TXT"), "it is its log of the price updates"},
        {data + QStringLiteral("/Tessel.lock"), "it is one of its lock files"},
        {ctx.registry().settingsFileName(), "it is its settings"},
        {data + QStringLiteral("/Tessel.ini"), "it is the settings of its update check"},
        {data + QStringLiteral("/Backup/Tessel-20261216-140500.bak"), "it is in its folder of library backups"},
        {data + QStringLiteral("/Tessel-replaced.db-wal"), "it is a copy of its library it set aside"},
        {data + QStringLiteral("/Tessel.BAK"), "it is the update utility's backup of its library"},
        {data + QStringLiteral("/TARNDATA/quotes.csv"), "it is in its folder of downloads"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const bool existed = QFileInfo::exists(c.file);
        const QByteArray before = existed ? readTestFile(c.file) : QByteArray();
        const QStringList said = runFileCommand(window, "mnuOptionsBackup", c.file);
        ASSERT_FALSE(said.isEmpty());
        EXPECT_EQ(said.last(), QStringLiteral("Back up database failed.\r\n") + c.file
                                   + QStringLiteral(": Tessel writes this file itself: ") + QString::fromLatin1(c.what)
                                   + QStringLiteral(". A backup is not written over it."));
        EXPECT_EQ(QFileInfo::exists(c.file), existed);
        if (existed && c.file != ctx.registry().settingsFileName())
            EXPECT_TRUE(readTestFile(c.file) == before);
        EXPECT_EQ(ctx.registry().BackupDatabaseFile(), club);
    }
    // The library still holds every save, and opens.
    EXPECT_EQ(storedRecord(box.databaseFile(), id).strName, QStringLiteral("Study"));
    // A file of the user's own beside them is written.
    const QString mine = data + QStringLiteral("/Backup-of-mine.bak");
    EXPECT_EQ(runFileCommand(window, "mnuOptionsBackup", mine),
              QStringList{QStringLiteral("Back up database successful.\r\n") + mine});
    EXPECT_TRUE(ctx.Form_QueryUnload());
}

} // namespace restoreroads
