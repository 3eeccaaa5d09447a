#pragma once

// Which file a name reaches, by device and inode. A name can come to reach
// another file while the first one is held open: a file moved over it (a
// file manager's replace, a sync tool, a restore by hand) keeps the name and
// is another file. samePath (SamePath.h) compares names; this compares the
// files themselves.

#include <QByteArray>
#include <QtGlobal>

#include <sys/stat.h>

struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;
    // False for no file: nothing at the name, or the name could not be asked.
    bool known = false;

    static FileIdentity of(const struct stat &status) { return {quint64(status.st_dev), quint64(status.st_ino), true}; }
    // The file the name reaches, links followed.
    static FileIdentity at(const QByteArray &name)
    {
        struct stat status {};
        return ::stat(name.constData(), &status) == 0 ? of(status) : FileIdentity();
    }

    // One file; no file is the same as any other, nor as no file.
    bool operator==(const FileIdentity &other) const
    {
        return known && other.known && device == other.device && inode == other.inode;
    }
};
