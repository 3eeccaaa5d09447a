#pragma once

// Runs a piece of a test with a folder on a read-only mount, as on a
// read-only medium or share, where the system refuses every write with
// EROFS whoever asks (the super-user too). The work runs in a forked child
// with a mount namespace of its own (inside a user namespace of its own
// when the tests do not run as the super-user), where the folder is bound
// onto itself read-only: nothing outside the child sees the mount, and
// nothing is left behind when the child ends.

#include "ChildWork.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

class ReadOnlyMount
{
public:
    explicit ReadOnlyMount(const QString &folder) : m_folder(QFile::encodeName(folder)) {}

    // The text the work returns; nothing when this machine gives the test
    // no mount namespace (the test then skips, saying so).
    std::optional<std::string> run(const std::function<std::string()> &work) const
    {
        const QByteArray folder = m_folder;
        return runInChild([folder] { return mountReadOnly(folder); }, work);
    }

private:
    static bool writeFile(const char *path, const std::string &text)
    {
        const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
        ::close(fd);
        return written;
    }

    static bool mountReadOnly(const QByteArray &folder)
    {
        if (::geteuid() == 0) {
            if (::unshare(CLONE_NEWNS) != 0)
                return false;
        } else {
            // The user's own ids stand for the namespace's super-user, who
            // may mount there.
            const std::string uid = std::to_string(::geteuid()), gid = std::to_string(::getegid());
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !writeFile("/proc/self/setgroups", "deny")
                || !writeFile("/proc/self/uid_map", "0 " + uid + " 1") || !writeFile("/proc/self/gid_map", "0 " + gid + " 1"))
                return false;
        }
        // Mounts made here stay here.
        return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
               && ::mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr) == 0
               && ::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }

    QByteArray m_folder;
};
