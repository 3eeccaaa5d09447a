#include "DatabaseUpdateRun.h"

#include "zrdSchemaUpgrade.h"

#include <QDir>
#include <QLocale>
#include <QLockFile>

#include <limits>

DatabaseUpdateRun::DatabaseUpdateRun(const QString &databaseFile, const QString &logFolder, Prompts prompts)
    : m_databaseFile(databaseFile), m_logFolder(logFolder), m_prompts(std::move(prompts))
{
}

void DatabaseUpdateRun::log(const QString &line)
{
    if (!m_log.isOpen())
        return;
    m_log.write(line.toUtf8() + "\r\n");
    m_log.flush(); // the account survives a run that is ended from outside
}

void DatabaseUpdateRun::status(const QString &text)
{
    if (m_prompts.status)
        m_prompts.status(text);
}

bool DatabaseUpdateRun::ask(const QString &text)
{
    return m_prompts.askYesNo && m_prompts.askYesNo(text);
}

DatabaseUpdateRun::Outcome DatabaseUpdateRun::run(const QDateTime &now)
{
    m_allSucceeded = false;
    QDir().mkpath(m_logFolder);
    m_log.setFileName(m_logFolder + QStringLiteral("/Update.Log"));
    m_log.open(QIODevice::WriteOnly | QIODevice::Append);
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
    if (!ask(QStringLiteral("You are about to run an update on an existing TARN Tessel database.\n\r"
                            "Would you like to update now?"))) {
        log(QStringLiteral("Update cancelled by user. No changes have been made."));
        status(QStringLiteral("You chose not to update! No changes made."));
        return Outcome::Cancelled;
    }

    // The program holds this lock while it runs; it is held here until the
    // run ends, so the program cannot start on a half-updated file.
    QLockFile lock(m_logFolder + QStringLiteral("/Tessel.lock"));
    lock.setStaleLockTime(std::numeric_limits<int>::max());
    ZRDDB db; // closed before the lock is given back
    db.setOutputFile(&m_log);
    status(QStringLiteral("Opening database..."));
    if (!lock.tryLock(0) || !db.blnOpenDatabase(m_databaseFile) || !db.quickCheck()) {
        status(QStringLiteral("Cannot access database!\rPlease ensure TARN Tessel is not running.\r"
                              "Tessel database has not been updated."));
        db.setOutputFile(nullptr);
        return Outcome::NotAccessible;
    }

    status(QStringLiteral("Request database backup..."));
    if (!ask(QStringLiteral("It is recommended that before any update, a backup of your database be performed.\r\r"
                            "Would you like to perform a backup now?"))) {
        log(QStringLiteral("Backup not requested"));
    } else {
        status(QStringLiteral("Backing up database..."));
        const bool backedUp = db.CloseNCompact(m_databaseFile);
        log(QStringLiteral("User requested database backup."));
        const QString backup = ZRDDB::backupPath(m_databaseFile);
        if (backedUp) {
            log(QStringLiteral("Backup completed successfully to ") + backup);
            status(QStringLiteral("Backup completed!"));
            if (m_prompts.message)
                m_prompts.message(QStringLiteral("The backup was performed successfully.\r\r"
                                                 "The backup filename is ")
                                  + backup);
        } else {
            log(QStringLiteral("Could not back up the database."));
            if (!ask(QStringLiteral("The database could not be backed up.\r\r"
                                    "Would you like to continue with the update?"))) {
                log(QStringLiteral("Update aborted by user! Tessel database is not updated."));
                status(QStringLiteral("Update Aborted!\rTessel database has not been updated."));
                db.setOutputFile(nullptr);
                return Outcome::Aborted;
            }
        }
    }

    status(QStringLiteral("Updating database!"));
    ZRDSchemaUpgrade upgrade(db);
    const auto to200 = upgrade.upgradeTo200([this](const QString &text) { status(text); });
    // The program works only on the current schema: the later generation
    // follows at once.
    const auto to300 = to200.ok ? upgrade.upgradeTo300() : ZRDSchemaUpgrade::ChainResult{};
    m_allSucceeded = to200.ok && to300.ok;
    if (m_allSucceeded) {
        log(QStringLiteral("Database brought to the current schema"));
        status(QStringLiteral("Update completed successfully!"));
    } else {
        log(QStringLiteral("Database not brought to the current schema: ")
            + (to200.ok ? to300.failures : to200.failures).join(QStringLiteral("; ")));
        status(QStringLiteral("Update not completed!\rSee Update.Log for the steps that failed."));
    }
    db.setOutputFile(nullptr);
    return Outcome::Completed;
}
