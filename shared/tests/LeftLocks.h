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

#include <csignal>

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

// A lock of NUL bytes as long as a real one: what a file system that
// zero-fills a file written just before a crash (or a power cut) leaves.
inline bool writeNulLock(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray content(90, '\0');
    return file.write(content) == content.size();
}

// A live process of this very program that holds no lock: a child forked
// from it, waiting until it is let go.
class LiveChild
{
public:
    LiveChild()
    {
        m_pid = ::fork();
        if (m_pid == 0) {
            ::pause();
            ::_exit(0);
        }
    }
    ~LiveChild()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    LiveChild(const LiveChild &) = delete;
    LiveChild &operator=(const LiveChild &) = delete;
    qint64 pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
};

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
