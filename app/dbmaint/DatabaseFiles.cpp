/*
 * Tells a database file's kind from its first bytes, turns a file of the older engine into SQLite
 * through a child process, and picks a free name for an automatic backup. Copying and removing are
 * handed on to ZRDDB. The restore check calls fileKind first, converts only a Jet file, then calls
 * fileKind again on the result. No state is kept between calls.
 */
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
    // The literal's closing NUL counts, so all 16 bytes must match.
    if (head.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return FileKind::SQLite;
    // Bytes 4 to 18; a file too short for them, even an empty one, ends as Other, not Missing.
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

bool convertJetDatabase(const QString &jetFile, const QString &sqliteFile, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/Tessel_JetConvert");
    if (!QFileInfo(program).isExecutable())
        return fail(QStringLiteral("databases of the older file format cannot be read by this installation"));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    child.setProcessEnvironment(environment);
    child.start(program, {jetFile, sqliteFile});
    // A large file takes a while; a child that hangs is given up after
    // ten minutes.
    if (!child.waitForStarted() || !child.waitForFinished(10 * 60 * 1000)) {
        // The killed child is waited for before its partial output is removed, so it does not go
        // on writing there.
        child.kill();
        child.waitForFinished();
        removeDatabase(sqliteFile);
        return fail(QStringLiteral("the database file cannot be read"));
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        removeDatabase(sqliteFile);
        // An exit code means something only after a normal exit, so a crash counts as damage
        // whatever the code.
        return fail(child.exitCode() == 3 && child.exitStatus() == QProcess::NormalExit
                        ? QStringLiteral("the converted database cannot be written")
                        : QStringLiteral("the database file is damaged"));
    }
    QFile::setPermissions(sqliteFile, kOwnerOnly);
    return true;
}

QString automaticBackupPath(const QString &folder, const QDateTime &now)
{
    const QString stem = folder + QStringLiteral("/Tessel-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = stem + QStringLiteral(".bak");
    // With Tessel-20261218-093000.bak taken, n = 2 gives Tessel-20261218-093000-2.bak. The name is
    // only found free, not reserved.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = stem + QStringLiteral("-%1.bak").arg(n);
    return path;
}

} // namespace dbfiles
