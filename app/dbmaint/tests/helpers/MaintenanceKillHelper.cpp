// A child for the kill tests of database maintenance: one piece of work on
// a database, until its parent kills it.
//
//   MaintenanceKillHelper script <db> <folder>            runs folder/UPDATE.TXT
//   MaintenanceKillHelper restore <db> <folder> <chosen>  restores chosen over db
//   MaintenanceKillHelper backup <db> <target>            backs db up to target
//
// Writes "ready" once it is set to start and "done" after work that
// succeeded. Exit code 2 for a failure the parent should see.

#include "DatabaseBackup.h"
#include "DatabaseMaintenance.h"
#include "UpdateScript.h"
#include "ZRDDB.h"
#include "zrdSchema.h"

#include <cstring>

#include <unistd.h>

namespace {

bool say(const char *line)
{
    return ::write(STDOUT_FILENO, line, std::strlen(line)) > 0;
}

// The program as the restore command sees it, without windows: every
// question answered yes.
class Host : public MaintenanceHost
{
public:
    Host(const QString &path, const QString &folder, const QString &chosen)
        : m_path(path), m_folder(folder), m_chosen(chosen)
    {
        m_live.setSchemaCheck({QStringLiteral("Company"), 0, zrdSchema::kCurrentVersion});
    }
    bool open() { return m_live.blnOpenDatabase(m_path); }

    QString databaseFile() override { return m_path; }
    QString dataFolder() override { return m_folder; }
    QString backupDatabaseFile() override { return m_backup; }
    void setBackupDatabaseFile(const QString &path) override { m_backup = path; }
    QString restoreDatabaseFile() override { return m_chosen; }
    void setRestoreDatabaseFile(const QString &) override {}
    void saveOpenDocuments() override {}
    bool closeOpenDocuments() override { return true; }
    ZRDDB *liveDatabase() override { return m_live.isOpen() ? &m_live : nullptr; }
    void closeLiveDatabase() override { m_live.close(); }
    bool reopenLiveDatabase() override { return open(); }
    QString chooseBackupFile(const QString &) override { return QString(); }
    QString chooseRestoreFile(const QString &) override { return m_chosen; }
    void message(const QString &, Icon, const QString &) override {}
    bool askYesNo(const QString &) override { return true; }
    void progress(const QString &, const QString &) override {}

private:
    QString m_path, m_folder, m_chosen, m_backup;
    ZRDDB m_live;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4)
        return 2;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString path = QString::fromLocal8Bit(argv[2]);
    const QString other = QString::fromLocal8Bit(argv[3]);
    if (mode == QLatin1String("script")) {
        ZRDDB db;
        if (!db.blnOpenDatabase(path) || !say("ready\n"))
            return 2;
        const UpdateScriptResult result = runUpdateScript(db, other, {"Tessel", "3.0", QDate(2026, 12, 16)});
        return result.ran && !result.failed && say("done\n") ? 0 : 2;
    }
    if (mode == QLatin1String("restore") && argc == 5) {
        Host host(path, other, QString::fromLocal8Bit(argv[4]));
        if (!host.open() || !say("ready\n"))
            return 2;
        return DatabaseMaintenance(host).RestoreDatabase() && say("done\n") ? 0 : 2;
    }
    if (mode == QLatin1String("backup")) {
        ZRDDB db;
        if (!db.blnOpenDatabase(path) || !say("ready\n"))
            return 2;
        return DatabaseBackup::backUp(&db, path, other).outcome == DatabaseBackup::Result::Outcome::Copied
                       && say("done\n")
                   ? 0
                   : 2;
    }
    return 2;
}
