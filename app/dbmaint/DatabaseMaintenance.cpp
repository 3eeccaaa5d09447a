#include "DatabaseMaintenance.h"

#include "DatabaseFiles.h"
#include "FileCause.h"
#include "ZRDDB.h"
#include "ZRDUpgrade.h"
#include "zrdLoader.h"
#include "zrdSchema.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>

namespace {

const QString kBackupTitle = QStringLiteral("Database Backup");
const QString kBackupDone = QStringLiteral("Back up database successful.");
const QString kBackupFailed = QStringLiteral("Back up database failed.");
const QString kBackingUp = QStringLiteral("Backing up database");
const QString kInvalidFormat = QStringLiteral("Cannot restore. Invalid database format");
const QString kRestoreErrorTitle = QStringLiteral("Database restore error");
const QString kRestoreFailed = QStringLiteral("Restore has failed");

QString withCause(const QString &text, const QString &cause)
{
    return cause.isEmpty() ? text : text + QStringLiteral("\r\n") + cause;
}

// A new work file of the restore beside the live file, held by the
// preparation.
void takeWorkFile(RestorePreparation &p, const QString &livePath, QString *error)
{
    p.work = std::make_shared<WorkFile>(WorkFile::create(livePath, QStringLiteral("restore"), error));
    p.workFile = p.work->path();
}

} // namespace

RestorePreparation checkRestoreFile(const QString &chosen, const QString &livePath)
{
    // The chosen file is only ever read: every step works on copies, and
    // the work files get new names of their own, which no chosen file can
    // have.
    RestorePreparation p;
    // A refused file is named as the user chose it, whichever copy of it
    // the cause was found in.
    const auto invalid = [&p, &chosen](const QString &cause) {
        p.verdict = RestorePreparation::Verdict::Invalid;
        p.reason = chosen + QStringLiteral(": ") + cause;
        return p;
    };
    // A file of the older engine is read into a SQLite file first and then
    // taken like any other.
    QTemporaryDir converted;
    QString source = chosen;
    if (dbfiles::fileKind(chosen) == dbfiles::FileKind::Jet) {
        source = converted.filePath(QStringLiteral("converted.db"));
        QString why = QStringLiteral("no folder for its converted copy");
        if (!converted.isValid() || !dbfiles::convertJetDatabase(chosen, source, &why))
            return invalid(why);
    }
    switch (dbfiles::fileKind(source)) {
    case dbfiles::FileKind::Missing: {
        const QString cause = fileUseCause(chosen, FileUse::Read);
        return invalid(cause.isEmpty() ? QStringLiteral("the file cannot be read") : cause);
    }
    case dbfiles::FileKind::Other:
        return invalid(QFileInfo(source).size() == 0 ? QStringLiteral("the file is empty (zero bytes)")
                                                     : QStringLiteral("the file is not a database"));
    case dbfiles::FileKind::Jet:
        return invalid(QStringLiteral("the database file is damaged"));
    case dbfiles::FileKind::SQLite:
        break;
    }

    // Work files that an earlier restore left when it was killed; the
    // chosen file stays, whatever its name.
    removeLeftWorkFiles(QFileInfo(livePath).absolutePath(), {QStringLiteral("restore")}, chosen);
    QString error;
    takeWorkFile(p, livePath, &error);
    if (p.workFile.isEmpty() || !dbfiles::copyDatabase(source, p.workFile, &error)) {
        discardRestore(p);
        p.verdict = RestorePreparation::Verdict::Failed;
        p.reason = error;
        return p;
    }

    ZRDUpgrade upgrade;
    // A file of a newer version is refused before anything is written to
    // its copy: this program would drop what it does not know of it.
    upgrade.database().setSchemaCheck({QString(), 0, zrdSchema::kCurrentVersion});
    // The copy's faults are the chosen file's. The working file is closed
    // before it is removed, so no log of it is left behind.
    const auto refuse = [&](const QString &cause) {
        upgrade.close();
        discardRestore(p);
        return invalid(cause);
    };
    if (!upgrade.blnOpenDatabase(p.workFile))
        return refuse(upgrade.database().errorDescription());
    p.layout = upgrade.VerifyDatabase();
    if (p.layout == ZRDUpgrade::kUnusable)
        return refuse(upgrade.database().quickCheck() ? QStringLiteral("the file is not a company database")
                                                      : QStringLiteral("database disk image is malformed"));
    upgrade.close();
    p.verdict = RestorePreparation::Verdict::Checked;
    return p;
}

void discardRestore(RestorePreparation &p)
{
    if (!p.workFile.isEmpty())
        dbfiles::removeDatabase(p.workFile);
    p.workFile.clear();
    // Its lock goes once the file is gone.
    p.work.reset();
}

RestorePreparation prepareRestore(const QString &chosen, const QString &livePath, ZRDDB *live, QStringList *notes,
                                  clsProgressMeter *meter, QWidget *owner)
{
    RestorePreparation checked = checkRestoreFile(chosen, livePath);
    return checked.verdict == RestorePreparation::Verdict::Checked
               ? prepareRestore(checked, livePath, live, notes, meter, owner)
               : checked;
}

RestorePreparation prepareRestore(RestorePreparation p, const QString &livePath, ZRDDB *live, QStringList *notes,
                                  clsProgressMeter *meter, QWidget *owner)
{
    const auto fail = [&p](RestorePreparation::Verdict verdict, const QString &reason) {
        discardRestore(p);
        p.verdict = verdict;
        p.reason = reason;
        return p;
    };
    QString error;
    ZRDUpgrade upgrade;
    upgrade.database().setSchemaCheck({QString(), 0, zrdSchema::kCurrentVersion});
    auto failOpen = [&](RestorePreparation::Verdict verdict, const QString &reason) {
        upgrade.close();
        return fail(verdict, reason);
    };
    if (p.layout == ZRDUpgrade::kOlderLayout) {
        // The older product's data goes into a copy of the live database,
        // whose document tables the migration empties; the checked copy of
        // the chosen file is its source.
        if (!live)
            return fail(RestorePreparation::Verdict::Failed, livePath + QStringLiteral(": the database is not open"));
        const QString sourceCopy = p.workFile;
        std::shared_ptr<WorkFile> sourceHeld = p.work;
        takeWorkFile(p, livePath, &error);
        const bool copied = !p.workFile.isEmpty() && DatabaseBackup::writeCopy(*live, p.workFile, &error);
        const bool opened =
            copied && upgrade.blnOpenDatabase(p.workFile) && upgrade.blnOpenSourceDatabase(sourceCopy);
        dbfiles::removeDatabase(sourceCopy);
        sourceHeld.reset();
        if (!copied)
            return failOpen(RestorePreparation::Verdict::Failed, error);
        if (!opened)
            return failOpen(RestorePreparation::Verdict::Failed, QStringLiteral("The databases cannot be opened."));
        QStringList failures;
        upgrade.setProgressMeter(meter, owner);
        const bool migrated = upgrade.CopyFromSourceDatabase(&failures);
        if (notes)
            *notes = upgrade.migrationNotes();
        // The migration's working columns go again: the file ends at the
        // schema of a new database.
        ZRDSchemaUpgrade steps(upgrade.database());
        if (!migrated || !steps.conformToCurrentSchema(&failures))
            return failOpen(RestorePreparation::Verdict::Failed,
                        QStringLiteral("The database could not be migrated: ") + failures.join(QStringLiteral("; ")));
    } else {
        if (!upgrade.blnOpenDatabase(p.workFile))
            return failOpen(RestorePreparation::Verdict::Failed, upgrade.database().errorDescription());
        const auto result = upgrade.UpgradeToCurrent();
        if (!result.ok)
            return failOpen(RestorePreparation::Verdict::Failed,
                            QStringLiteral("The database could not be upgraded: ")
                                + result.failures.join(QStringLiteral("; ")));
    }
    // Closing checkpoints the copy's log into the file, so it is whole.
    upgrade.close();
    // The last check is the loader's own: the file must open as the live
    // database will, or the user would be left without one.
    if (!zrdLoader::opensAsCurrentDatabase(p.workFile, &error))
        return fail(RestorePreparation::Verdict::Failed, QStringLiteral("The restored database cannot be opened: ") + error);
    p.verdict = RestorePreparation::Verdict::Ready;
    return p;
}

DatabaseBackup::Result DatabaseMaintenance::AutoBackupDatabase()
{
    const QString folder = m_host.dataFolder() + QStringLiteral("/Backup");
    if (!QDir().mkpath(folder)) {
        DatabaseBackup::Result failed;
        // A file in the folder's place is no folder to write into.
        failed.cause = folder + QStringLiteral(": ")
                       + (QFileInfo::exists(folder) ? fileErrorCause(ENOTDIR, FileUse::WriteFolder)
                                                    : fileUseCause(folder, FileUse::WriteFolder));
        return failed;
    }
    // The name is made once and shown as made. It does not become Backup
    // Database's next offer: a backup there would write the library as
    // restored over the only copy of it as it was.
    return DatabaseBackup::backUp(m_host.liveDatabase(), m_host.databaseFile(),
                                  dbfiles::automaticBackupPath(folder, m_host.now()));
}

void DatabaseMaintenance::BackupDatabase()
{
    // Unsaved changes are offered for saving first: the backup holds what
    // is in the database.
    m_host.saveOpenDocuments();
    const QString target = m_host.chooseBackupFile(m_host.backupDatabaseFile());
    if (target.isEmpty())
        return;
    // A file the program writes itself is never written over: the library
    // would lose its log, a log the account it keeps.
    if (const QString refusal = m_host.backupRefusal(target); !refusal.isEmpty()) {
        m_host.message(withCause(kBackupFailed, target + QStringLiteral(": ") + refusal), MaintenanceHost::Icon::Warning,
                       kBackupTitle);
        return;
    }

    m_host.progress(kBackupTitle, kBackingUp);
    const DatabaseBackup::Result result = DatabaseBackup::backUp(m_host.liveDatabase(), m_host.databaseFile(), target);
    m_host.progress(QString(), QString());
    // The setting names the file the backup went to (a damaged library's
    // copy has a name of its own), and stays as it was when none was made.
    if (result.outcome != DatabaseBackup::Result::Outcome::Failed)
        m_host.setBackupDatabaseFile(result.file);
    switch (result.outcome) {
    case DatabaseBackup::Result::Outcome::Copied:
        // The file it went to, on a line of its own.
        m_host.message(kBackupDone + QStringLiteral("\r\n") + result.file, MaintenanceHost::Icon::Information,
                       kBackupTitle);
        break;
    case DatabaseBackup::Result::Outcome::CopiedAsItIs:
        m_host.message(withCause(kBackupFailed, result.damage)
                           + QStringLiteral("\r\nThe database's file was copied as it is to:\r\n") + result.file
                           + QStringLiteral("\r\nThat copy keeps what the damaged database holds, for salvage; it "
                                            "cannot be restored."),
                       MaintenanceHost::Icon::Warning, kBackupTitle);
        break;
    case DatabaseBackup::Result::Outcome::Failed:
        m_host.message(withCause(withCause(kBackupFailed, result.damage), result.cause), MaintenanceHost::Icon::Warning,
                       kBackupTitle);
        break;
    }
}

bool DatabaseMaintenance::RestoreDatabase()
{
    // A database opened read-only is not replaced; the refusal is the
    // sentence every refused write gives.
    if (ZRDDB *live = m_host.liveDatabase(); live && live->isReadOnly()) {
        m_host.message(withCause(kRestoreFailed, live->writeRefusal()), MaintenanceHost::Icon::Warning);
        return false;
    }
    const QString chosen = m_host.chooseRestoreFile(m_host.restoreDatabaseFile());
    if (chosen.isEmpty())
        return false;
    m_host.setRestoreDatabaseFile(chosen);
    const QString live = m_host.databaseFile();
    // The chosen file is judged first: one that cannot be restored is
    // refused with nothing else done, no document closed and no safety
    // copy made.
    m_host.progress(QStringLiteral("Restore Database"), QStringLiteral("Checking the database"));
    RestorePreparation prepared = checkRestoreFile(chosen, live);
    m_host.progress(QString(), QString());
    if (prepared.verdict == RestorePreparation::Verdict::Invalid) {
        m_host.message(withCause(kInvalidFormat, prepared.reason), MaintenanceHost::Icon::Critical,
                       kRestoreErrorTitle);
        return false;
    }
    if (prepared.verdict != RestorePreparation::Verdict::Checked) {
        m_host.message(withCause(kRestoreFailed, prepared.reason), MaintenanceHost::Icon::Warning);
        return false;
    }
    // The open documents go before anything is copied (each with its save
    // prompt): what they save is in the backup made next, and the restored
    // file may give their numbers to other companies, so that one kept open
    // would save over another record.
    if (!m_host.closeOpenDocuments()) {
        discardRestore(prepared);
        return false;
    }

    // The current database is replaced only once a copy of it is kept: a
    // whole one, or, of a damaged one, its file as it is. Without a file
    // at all, there is nothing to keep. The copy is written before the
    // user is told of it, so the notice says it as done.
    if (m_host.liveDatabase() || QFileInfo::exists(live)) {
        const DatabaseBackup::Result backup = AutoBackupDatabase();
        switch (backup.outcome) {
        case DatabaseBackup::Result::Outcome::Copied:
            m_host.message(QStringLiteral("Current database was backed up to:\r") + backup.file,
                           MaintenanceHost::Icon::None);
            break;
        case DatabaseBackup::Result::Outcome::CopiedAsItIs:
            m_host.message(QStringLiteral("Current database cannot be backed up whole:\r") + backup.damage
                               + QStringLiteral("\rIts file was copied as it is, for salvage, to:\r") + backup.file,
                           MaintenanceHost::Icon::Warning);
            break;
        case DatabaseBackup::Result::Outcome::Failed:
            discardRestore(prepared);
            m_host.message(QStringLiteral("Unable to backup current database file:\r") + live + QLatin1Char('\r')
                               + (backup.damage.isEmpty() ? QString() : backup.damage + QLatin1Char('\r'))
                               + backup.cause
                               + QStringLiteral("\rNothing was restored: your current database is not replaced "
                                                "without a backup of it."),
                           MaintenanceHost::Icon::Warning);
            return false;
        }
    }

    m_host.progress(QStringLiteral("Restore Database"), QStringLiteral("Checking and upgrading the database"));
    QStringList notes;
    prepared = prepareRestore(prepared, live, m_host.liveDatabase(), &notes, m_host.progressMeter(), m_host.window());
    m_host.progress(QString(), QString());
    switch (prepared.verdict) {
    case RestorePreparation::Verdict::Ready:
        break;
    case RestorePreparation::Verdict::Checked:
    case RestorePreparation::Verdict::Invalid:
        m_host.message(withCause(kInvalidFormat, prepared.reason), MaintenanceHost::Icon::Critical,
                       kRestoreErrorTitle);
        return false;
    case RestorePreparation::Verdict::Failed:
        m_host.message(withCause(kRestoreFailed, prepared.reason), MaintenanceHost::Icon::Warning);
        return false;
    }

    // Every connection to the live file is closed around the swap, so no
    // log of the old file is ever paired with the new one.
    m_host.closeLiveDatabase();
    QString swapError;
    const bool swapped = ZRDDB::replaceFile(prepared.workFile, live, &swapError);
    if (!swapped)
        dbfiles::removeDatabase(prepared.workFile);
    prepared.work.reset();
    const bool reopened = m_host.reopenLiveDatabase();
    if (!swapped) {
        m_host.message(withCause(kRestoreFailed, swapError), MaintenanceHost::Icon::Warning);
        return false;
    }
    if (reopened)
        m_host.message(QStringLiteral("Database was successfuly restored")
                           + (notes.isEmpty() ? QString()
                                              : QStringLiteral("\r\r%1 rows could not be brought over:\r").arg(notes.size())
                                                    + notes.mid(0, 10).join(QLatin1Char('\r'))),
                       MaintenanceHost::Icon::Information);
    else
        m_host.message(QStringLiteral("Restore Error. Unable to open database."), MaintenanceHost::Icon::None);
    return reopened;
}
