#pragma once

// Why a file or a folder could not be used, in the words a user reads
// after its path ("/media/stick/Tessel.db: on a read-only file system"):
// every message of the program that names a file-access cause takes it
// from here, so that one cause reads the same in every window and log.

#include <QString>

class QFileDevice;

// What was to be done with the file.
enum class FileUse {
    Read,        // read the file
    Write,       // change the file itself
    WriteFolder, // make, rename or remove files in its folder (a saving
                 // file, a lock, a journal)
    Any,         // none in particular (a sync, a rename)
};

// The system's error number as said of that use:
//   ENOENT, ENOTDIR  "no such file" ("no such folder" for WriteFolder)
//   EACCES, EPERM    "no permission to read the file", "no permission to
//                    write the file", "no permission to write the folder",
//                    "no permission"
//   EROFS            "on a read-only file system"
//   ENOSPC, EDQUOT   "the disk is full"
//   EBUSY, ETXTBSY   "in use by another program"
//   EISDIR           "it is a folder"
//   any other        the system's own text from a small letter
//                    ("input/output error")
QString fileErrorCause(int error, FileUse use);

// Why the file at path cannot be used so now, asked of the system: a
// folder on the way that cannot be entered ("no permission to open its
// folder"), a missing file or folder, then the permission of the folder
// (WriteFolder, and Write, which a saving file needs) and of the file.
// Empty when nothing stops it (the cause was of the moment: a full disk
// at the write).
QString fileUseCause(const QString &path, FileUse use);

// Why an operation on the file at path failed with the system's error
// number: asked of the system as above (a folder that cannot be entered is
// named as such, whatever the call's own error said), else the error's.
QString fileFailureCause(const QString &path, FileUse use, int error);

// Why an operation on a Qt file failed: asked of the system as above,
// else Qt's text of the error (the system's own words).
QString fileDeviceCause(const QFileDevice &file, FileUse use);
