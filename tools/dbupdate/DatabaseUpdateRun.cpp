#include "DatabaseUpdateRun.h"

#include "DatabaseBackup.h"
#include "FileCause.h"
#include "ProgramLock.h"
#include "WorkFiles.h"
#include "zrdLoader.h"
#include "zrdSchema.h"
#include "zrdSchemaUpgrade.h"

#include <QDir>
#include <QLocale>

DatabaseUpdateRun::DatabaseUpdateRun(const QString &databaseFile, const QString &logFolder, Prompts prompts)
    : m_databaseFile(databaseFile), m_logFolder(logFolder), m_prompts(std::move(prompts))
{
}

void DatabaseUpdateRun::log(const QString &line)
{
    if (!m_log.isOpen())
        return;
    const QByteArray bytes = line.toUtf8() + "\r\n";
    // the account survives a run that is ended from outside
    if ((m_log.write(bytes) != bytes.size() || !m_log.flush()) && m_logCause.isEmpty())
        m_logCause = fileDeviceCause(m_log, FileUse::Write);
}

void DatabaseUpdateRun::status(const QString &text)
{
    // A log that could not be written is said under every status, so that
    // the user does not look for an account that is not there.
    if (m_prompts.status)
        m_prompts.status(m_logCause.isEmpty() ? text : text + QStringLiteral("\r\r") + logNotice());
}

QString DatabaseUpdateRun::logNotice() const
{
    if (m_logCause.isEmpty())
        return QString();
    return QStringLiteral("The log could not be written:\r") + m_log.fileName() + QStringLiteral(": ") + m_logCause;
}

bool DatabaseUpdateRun::ask(const QString &text, bool noIsDefault)
{
    if (noIsDefault && m_prompts.askYesNoDefaultNo)
        return m_prompts.askYesNoDefaultNo(text);
    return m_prompts.askYesNo && m_prompts.askYesNo(text);
}

void DatabaseUpdateRun::refuseReadOnly(const QString &refusal)
{
    log(refusal + QStringLiteral(" No changes have been made."));
    status(QStringLiteral("Cannot update database!\r") + refusal + QStringLiteral("\rTessel database has not been updated."));
}

DatabaseUpdateRun::Outcome DatabaseUpdateRun::run(const QDateTime &now)
{
    m_allSucceeded = false;
    QDir().mkpath(m_logFolder);
    m_log.setFileName(m_logFolder + QStringLiteral("/Update.Log"));
    m_logCause.clear();
    if (!m_log.open(QIODevice::WriteOnly | QIODevice::Append))
        m_logCause = fileDeviceCause(m_log, FileUse::Write);
    log(QStringLiteral("TARN Tessel update utility v2.2"));
    log(QString(41, QLatin1Char('*')));
    log(QStringLiteral("Update Date: ") + QLocale::c().toString(now, QStringLiteral("M/d/yyyy h:mm:ss AP")));
    log(QString());

    // The log ends with two empty lines on every road out.
    struct CloseLog
    {
        DatabaseUpdateRun &run;
        ~CloseLog()
        {
            run.log(QString());
            run.log(QString());
            run.m_log.close();
        }
    } closeLog{*this};

    status(QStringLiteral("Update existing TARN Tessel database"));
    // A file that cannot be written is not replaced by an updated copy:
    // whoever made it read-only meant it to stay as it is. That is said
    // before the user is asked to go ahead with an update that cannot be.
    if (const QString refusal = ZRDDB::fileWriteRefusal(m_databaseFile); !refusal.isEmpty()) {
        refuseReadOnly(refusal);
        return Outcome::NotAccessible;
    }
    if (!ask(QStringLiteral("You are about to run an update on an existing TARN Tessel database.\n\r"
                            "Would you like to update now?"))) {
        log(QStringLiteral("Update cancelled by user. No changes have been made."));
        status(QStringLiteral("You chose not to update! No changes made."));
        return Outcome::Cancelled;
    }

    // The program holds this lock while it runs; it is held here until the
    // run ends, so the program cannot start on a file being replaced. The
    // library is marked as well: a copy of the program that has it open
    // under another name (its data folder renamed, another settings'
    // library) holds its mark, whatever lock its data folder has.
    ProgramLockFile lock(m_logFolder + QStringLiteral("/Tessel.lock"));
    LibraryLock library;
    ZRDDB db; // closed before the library's mark and the lock are given back
    db.setOutputFile(&m_log);
    // Only a company database of a version this program knows: a file of a
    // newer program would lose the tables and columns this one does not
    // know, and is left exactly as it is.
    db.setSchemaCheck({QStringLiteral("Company"), 0, zrdSchema::kCurrentVersion});
    status(QStringLiteral("Opening database..."));
    QString lockCause;
    ProgramLockResult locked = lock.take(&lockCause);
    if (locked == ProgramLockResult::Taken && library.take(m_databaseFile) == LibraryLock::Result::HeldByRunning)
        locked = ProgramLockResult::HeldByRunning;
    // A lock that cannot be made at all (its folder cannot be written)
    // tells nothing of the program: the cause is said instead.
    if (locked == ProgramLockResult::NotTaken) {
        const QString problem = lock.fileName() + QStringLiteral(": ") + lockCause;
        log(QStringLiteral("The program's lock file cannot be used (") + problem
            + QStringLiteral("). No changes have been made."));
        status(QStringLiteral("Cannot access database!\rThe program's lock file cannot be used:\r") + problem
               + QStringLiteral("\rTessel database has not been updated."));
        db.setOutputFile(nullptr);
        return Outcome::NotAccessible;
    }
    // What a run killed part-way left (this utility's, a restore's, a
    // backup's) goes while the lock is held; a file a running writer
    // still writes stays.
    if (locked == ProgramLockResult::Taken)
        removeLeftWorkFilesOfRuns(m_databaseFile, m_logFolder);
    const bool opened = locked == ProgramLockResult::Taken && db.blnOpenDatabase(m_databaseFile) && db.verifyContents();
    if (!opened && db.openFailure() == ZRDDB::OpenFailure::NewerVersion) {
        log(QStringLiteral("The database was made by a newer version of TARN Tessel (") + db.errorDescription()
            + QStringLiteral("). No changes have been made."));
        status(QStringLiteral("Cannot update database!\rIt was made by a newer version of TARN Tessel.\r"
                              "Tessel database has not been updated."));
        db.setOutputFile(nullptr);
        return Outcome::NewerVersion;
    }
    if (!opened) {
        // While the program runs, it holds the lock. With the lock taken
        // here, the program is not the cause: the database says what is.
        // The log names the cause the window names.
        const bool running = locked == ProgramLockResult::HeldByRunning;
        const QString cause = running ? QStringLiteral("TARN Tessel is running")
                                      : m_databaseFile + QStringLiteral(": ") + db.openFailureCause();
        log(QStringLiteral("Cannot access database: ") + cause + QStringLiteral(". No changes have been made."));
        status(running ? QStringLiteral("Cannot access database!\rPlease ensure TARN Tessel is not running.\r"
                                        "Tessel database has not been updated.")
                       : QStringLiteral("Cannot access database!\r") + cause
                             + QStringLiteral("\rTessel database has not been updated."));
        db.setOutputFile(nullptr);
        return Outcome::NotAccessible;
    }
    // A file that cannot be written is not replaced by an updated copy
    // either: whoever made it read-only meant it to stay as it is.
    if (db.isReadOnly()) {
        // The sentence every refused write gives, with the cause and the
        // file or folder it is about.
        refuseReadOnly(db.writeRefusal());
        db.setOutputFile(nullptr);
        return Outcome::NotAccessible;
    }

    status(QStringLiteral("Request database backup..."));
    if (!ask(QStringLiteral("It is recommended that before any update, a backup of your database be performed.\r\r"
                            "Would you like to perform a backup now?"))) {
        log(QStringLiteral("Backup not requested"));
    } else {
        status(QStringLiteral("Backing up database..."));
        // The program's own backup, beside the library under its backup
        // name.
        const DatabaseBackup::Result backup =
            DatabaseBackup::backUp(&db, m_databaseFile, ZRDDB::backupPath(m_databaseFile));
        log(QStringLiteral("User requested database backup."));
        if (backup.outcome == DatabaseBackup::Result::Outcome::Copied) {
            log(QStringLiteral("Backup completed successfully to ") + backup.file);
            status(QStringLiteral("Backup completed!"));
            if (m_prompts.message)
                m_prompts.message(QStringLiteral("The backup was performed successfully.\r\r"
                                                 "The backup filename is ")
                                  + backup.file);
        } else {
            // The window says what the log says: the file and the cause, and
            // where a damaged library's file went.
            const QString why = backup.outcome == DatabaseBackup::Result::Outcome::CopiedAsItIs
                                    ? backup.damage + QStringLiteral("; its file was copied as it is to ") + backup.file
                                    : backup.cause;
            log(QStringLiteral("Could not back up the database."));
            log(why);
            // Going on without a backup is never what Enter does.
            if (!ask(QStringLiteral("The database could not be backed up:\r") + why
                         + QStringLiteral("\r\rWould you like to continue with the update?"),
                     true)) {
                log(QStringLiteral("Update aborted by user! Tessel database is not updated."));
                status(QStringLiteral("Update Aborted!\rTessel database has not been updated."));
                db.setOutputFile(nullptr);
                return Outcome::Aborted;
            }
        }
    }

    status(QStringLiteral("Updating database!"));
    db.setOutputFile(nullptr);
    db.close();
    QStringList failures;
    m_allSucceeded = upgradeOnCopy(failures);
    if (m_allSucceeded) {
        log(QStringLiteral("Database brought to the current schema"));
        status(QStringLiteral("Update completed successfully!"));
    } else {
        log(QStringLiteral("Database not brought to the current schema: ") + failures.join(QStringLiteral("; ")));
        log(QStringLiteral("Tessel database has not been updated."));
        // Without the log, the window names the steps that failed.
        status(QStringLiteral("Update not completed!\rTessel database has not been updated.\r")
               + (m_logCause.isEmpty() ? QStringLiteral("See Update.Log for the steps that failed.")
                                       : failures.join(QLatin1Char('\r'))));
    }
    return Outcome::Completed;
}

bool DatabaseUpdateRun::upgradeOnCopy(QStringList &failures)
{
    // Every step and fix runs on a copy beside the database, which takes
    // the database's place only when all of them succeeded: a run that
    // fails, or is killed at any moment, leaves the database as it was,
    // and the next run starts over from it.
    QString error;
    const WorkFile held = WorkFile::create(m_databaseFile, QStringLiteral("upgrade"), &error);
    const QString work = held.path();
    bool ok = !work.isEmpty() && ZRDDB::copyDatabaseFile(m_databaseFile, work, &error);
    if (ok) {
        ZRDDB copy;
        copy.setOutputFile(&m_log);
        ok = copy.blnOpenDatabase(work);
        if (!ok)
            error = copy.errorDescription();
        if (ok) {
            ZRDSchemaUpgrade upgrade(copy);
            const auto result = upgrade.upgradeToCurrent([this](const QString &text) { status(text); });
            ok = result.ok;
            failures += result.failures;
        }
        copy.setOutputFile(nullptr);
        // Closing folds the copy's log into it: the file is whole by itself.
        copy.close();
    }
    ok = ok && zrdLoader::opensAsCurrentDatabase(work, &error) && ZRDDB::replaceFile(work, m_databaseFile, &error);
    if (!ok) {
        if (!error.isEmpty())
            failures << error;
        if (!work.isEmpty())
            ZRDDB::removeDatabaseFile(work);
    }
    return ok;
}
