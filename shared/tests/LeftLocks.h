#pragma once

// Lock files as a program leaves them behind when it ends without letting
// them go: the process number, the program's name and the host, one a line,
// as QLockFile writes them, with no process holding the file.
//
//   writeLeftLock(path, ::getpid());        // a crash in a container: the
//                                           // lock names this very process
//   writeLeftLock(path, goneProcessId());   // a copy that died

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QSysInfo>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// The file name of this test program, as a lock of an earlier run of the
// same program names it.
inline QString thisProgramName()
{
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).fileName();
}

// Writes a lock that names the process as this program on this machine.
inline bool writeLeftLock(const QString &path, qint64 pid)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray content = QByteArray::number(pid) + '\n' + thisProgramName().toUtf8() + '\n'
                               + QSysInfo::machineHostName().toUtf8() + '\n';
    return file.write(content) == content.size();
}

// The number of a process that has ended (a child that ran and was reaped).
inline qint64 goneProcessId()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}
