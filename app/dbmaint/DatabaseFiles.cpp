#include "DatabaseFiles.h"

#include "ZRDDB.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QFile>
#include <QFileInfo>

namespace dbfiles {

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

FileKind fileKind(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileKind::Missing;
    const QByteArray head = file.read(32);
    if (head.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return FileKind::SQLite;
    const QByteArray jetMark = head.mid(4, 15);
    if (jetMark == QByteArrayLiteral("Standard Jet DB") || jetMark == QByteArrayLiteral("Standard ACE DB"))
        return FileKind::Jet;
    return FileKind::Other;
}

void removeDatabase(const QString &path)
{
    ZRDDB::removeDatabaseFile(path);
}

bool copyDatabase(const QString &from, const QString &to, QString *error)
{
    return ZRDDB::copyDatabaseFile(from, to, error);
}

bool writeCopy(ZRDDB &db, const QString &emptyFile, QString *error)
{
    // VACUUM INTO writes a consistent copy from the connection's view of the
    // database, commits still in the write-ahead log included, into the
    // empty file, which keeps its owner-only mode. A damaged file is not
    // copied: the copy would hold what can still be read as if it were all.
    if (!db.verifyContents() || !db.blnExecute(QStringLiteral("VACUUM INTO ?"), {emptyFile})) {
        if (error)
            *error = db.errorDescription();
        return false;
    }
    return true;
}

bool backupDatabase(ZRDDB &db, const QString &target, QString *error)
{
    // The copy is written under a work name of its own beside the target
    // (owner-only from its first byte) and takes the target's name only
    // when complete.
    const QString work = ZRDDB::createWorkFile(target, QStringLiteral("part"), error);
    if (work.isEmpty())
        return false;
    if (!writeCopy(db, work, error) || !ZRDDB::replaceFile(work, target, error)) {
        removeDatabase(work);
        return false;
    }
    return true;
}

bool convertJetDatabase(const QString &jetFile, const QString &sqliteFile, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/Tessel_JetConvert");
    if (!QFileInfo(program).isExecutable())
        return fail(QStringLiteral("Databases of the older file format cannot be read by this installation."));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    child.setProcessEnvironment(environment);
    child.start(program, {jetFile, sqliteFile});
    // A large file takes a while; a child that hangs is given up after
    // ten minutes.
    if (!child.waitForStarted() || !child.waitForFinished(10 * 60 * 1000)) {
        child.kill();
        child.waitForFinished();
        removeDatabase(sqliteFile);
        return fail(QStringLiteral("The database file cannot be read."));
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        removeDatabase(sqliteFile);
        return fail(child.exitCode() == 3 && child.exitStatus() == QProcess::NormalExit
                        ? QStringLiteral("The converted database cannot be written.")
                        : QStringLiteral("The database file is damaged."));
    }
    QFile::setPermissions(sqliteFile, kOwnerOnly);
    return true;
}

QString automaticBackupPath(const QString &folder, const QDateTime &now)
{
    const QString stem = folder + QStringLiteral("/Tessel-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = stem + QStringLiteral(".bak");
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = stem + QStringLiteral("-%1.bak").arg(n);
    return path;
}

} // namespace dbfiles
