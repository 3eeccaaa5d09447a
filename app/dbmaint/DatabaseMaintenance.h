#pragma once

// The Backup Database and Restore Database commands.
//
// Backup writes a copy of the live database to the file the user chooses
// (DatabaseBackup: a consistent copy, or the damaged library's file as it
// is under a name that says so). Restore first judges the chosen file (one
// it refuses changes nothing: no document is closed, no copy made), then
// closes every open document (each with its save prompt; a document kept open
// would save over the record that has its number in the restored file),
// backs the live database up and replaces nothing that was not copied. It
// never writes over the live file while it is in use: it copies the chosen
// file to a working file beside the live one, checks it (a file that is no
// database, damaged, or of no known layout is reported with its path and
// left alone), brings the copy to the current schema, and only when all
// that succeeded closes the program's connections to the live file, swaps
// the copy in (sync, rename, sync the folder) and reopens. Any failure
// before the swap leaves the live database as it was.
//
// What the commands need of the program comes through MaintenanceHost, so
// the logic runs in tests without the main window.

#include "DatabaseBackup.h"
#include "WorkFiles.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class ZRDDB;
class QWidget;
class clsProgressMeter;

class MaintenanceHost
{
public:
    virtual ~MaintenanceHost() = default;

    // Settings.
    virtual QString databaseFile() = 0;
    virtual QString dataFolder() = 0;
    virtual QString backupDatabaseFile() = 0;
    virtual void setBackupDatabaseFile(const QString &path) = 0;
    virtual QString restoreDatabaseFile() = 0;
    virtual void setRestoreDatabaseFile(const QString &path) = 0;

    // Documents: offer to save them (backup), or save-prompt and close them
    // (restore: the restored file may number its companies differently).
    // False when the user cancelled.
    virtual void saveOpenDocuments() = 0;
    virtual bool closeOpenDocuments() = 0;

    // The live database, open through the loader; null when none is open.
    virtual ZRDDB *liveDatabase() = 0;
    // Closes every connection of the program to the live file.
    virtual void closeLiveDatabase() = 0;
    virtual bool reopenLiveDatabase() = 0;

    // Why a backup is not written over the file the user chose: the
    // program writes it itself (its library and the files beside it, its
    // logs, its lock, its settings, what it keeps in its data folder), in
    // the words after the file's path; empty when it may be written.
    virtual QString backupRefusal(const QString &) { return QString(); }

    // Dialogs. An empty path means cancelled.
    virtual QString chooseBackupFile(const QString &suggested) = 0;
    virtual QString chooseRestoreFile(const QString &suggested) = 0;
    enum class Icon { None, Information, Warning, Critical };
    virtual void message(const QString &text, Icon icon, const QString &title = QString()) = 0;
    virtual bool askYesNo(const QString &text) = 0;
    // Progress of long work (an empty text takes the window away).
    virtual void progress(const QString &title, const QString &text) = 0;

    // The meter the long migration steps move, and its owner; none in tests.
    virtual clsProgressMeter *progressMeter() { return nullptr; }
    virtual QWidget *window() { return nullptr; }

    virtual QDateTime now() { return QDateTime::currentDateTime(); }
};

// The outcome of preparing a restore.
struct RestorePreparation
{
    enum class Verdict {
        Ready,        // workFile holds the restored database at the current schema
        Checked,      // workFile holds a copy of the chosen file, judged usable
        Invalid,      // no database, damaged, or no known layout: nothing done
        Failed,       // copying or upgrading failed: nothing done
    };
    Verdict verdict = Verdict::Failed;
    int layout = 99;  // ZRDUpgrade::VerifyDatabase of the copy
    QString workFile; // beside the live file, a name of its own; removed unless Ready
    // Holds the work file's lock for as long as the preparation lives, so
    // that no sweep takes it for one a killed run left (WorkFiles.h).
    std::shared_ptr<WorkFile> work;
    // Why not Ready; for Invalid the chosen file's path and the cause
    // ("/stick/Old.bak: database disk image is malformed").
    QString reason;
};

// The restore in two halves, so that a file that cannot be restored is
// refused before anything else is done (no document closed, no safety copy
// made).
//
// checkRestoreFile judges the chosen file: it is refused (Invalid) when it
// is empty, no database, damaged, of no known layout or of a newer
// version. It only reads it: a usable file is Checked, with its copy (a
// file of the older engine converted) as workFile beside livePath and its
// layout.
RestorePreparation checkRestoreFile(const QString &chosen, const QString &livePath);
// Completes a Checked preparation: a backup of this program's layout is
// brought to the current schema; a database of the older product is
// migrated into a copy of the live database (live, open). The result must
// open as the loader opens the live database (else Failed). notes receives
// the rows a migration skipped.
RestorePreparation prepareRestore(RestorePreparation checked, const QString &livePath, ZRDDB *live,
                                  QStringList *notes = nullptr, clsProgressMeter *meter = nullptr,
                                  QWidget *owner = nullptr);
// Both halves at once.
RestorePreparation prepareRestore(const QString &chosen, const QString &livePath, ZRDDB *live,
                                  QStringList *notes = nullptr, clsProgressMeter *meter = nullptr,
                                  QWidget *owner = nullptr);
// Removes the preparation's work file (a restore that goes no further).
void discardRestore(RestorePreparation &p);

class DatabaseMaintenance
{
public:
    explicit DatabaseMaintenance(MaintenanceHost &host) : m_host(host) {}

    // mnuOptionsBackup.
    void BackupDatabase();
    // mnuOptionsRestore; true when a file was restored.
    bool RestoreDatabase();
    // Backs the live database up into the data folder's Backup folder
    // under a new name (never replacing a file). The BackupDatabaseFile
    // setting is left alone: it names the file the user's own last backup
    // went to, never this safety copy.
    DatabaseBackup::Result AutoBackupDatabase();

private:
    MaintenanceHost &m_host;
};
