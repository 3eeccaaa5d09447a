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

bool copyOne(const QString &from, const QString &to, QString *error)
{
    QFile::remove(to);
    if (!QFile::copy(from, to)) {
        if (error)
            *error = QStringLiteral("Cannot copy %1 to %2").arg(from, to);
        return false;
    }
    QFile::setPermissions(to, kOwnerOnly);
    return true;
}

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
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    QFile::remove(path + QStringLiteral("-journal"));
}

bool copyDatabase(const QString &from, const QString &to, QString *error)
{
    removeDatabase(to);
    if (!copyOne(from, to, error))
        return false;
    const QString wal = from + QStringLiteral("-wal");
    if (QFileInfo::exists(wal) && !copyOne(wal, to + QStringLiteral("-wal"), error)) {
        removeDatabase(to);
        return false;
    }
    return true;
}

bool backupDatabase(ZRDDB &db, const QString &target, QString *error)
{
    const QString work = target + QStringLiteral(".part");
    removeDatabase(work);
    // VACUUM INTO writes a consistent copy from the connection's view of the
    // database, commits still in the write-ahead log included.
    if (!db.blnExecute(QStringLiteral("VACUUM INTO ?"), {work})) {
        if (error)
            *error = db.errorDescription();
        removeDatabase(work);
        return false;
    }
    QFile::setPermissions(work, kOwnerOnly);
    if (!ZRDDB::replaceFile(work, target, error)) {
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
