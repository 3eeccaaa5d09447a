#pragma once

// Makes a file or a folder unwritable for a test: by its mode, or for the
// super-user, whom modes do not bind, by the immutable flag.

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

// Undone on destruction. done() is false where the file system cannot do
// it (the test then skips).
class Unwritable
{
public:
    explicit Unwritable(const QString &path) : m_path(QFile::encodeName(path)), m_folder(QFileInfo(path).isDir())
    {
        if (::geteuid() != 0) {
            m_done = ::chmod(m_path.constData(), m_folder ? 0500 : 0400) == 0;
            return;
        }
        setImmutable(true);
    }
    ~Unwritable()
    {
        if (::geteuid() != 0)
            ::chmod(m_path.constData(), m_folder ? 0700 : 0600);
        else if (m_done)
            setImmutable(false);
    }
    bool done() const { return m_done; }

private:
    void setImmutable(bool on)
    {
        const int fd = ::open(m_path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            m_done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0 && on;
        }
        ::close(fd);
    }

    QByteArray m_path;
    bool m_folder;
    bool m_done = false;
};
