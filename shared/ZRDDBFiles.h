#pragma once

// File steps of ZRDDB that must reach the disk in order: creating a file
// with its final mode, and syncing a file or a folder. Used by ZRDDB only.

#include <QString>

namespace zrddbFiles {

// Creates an empty file readable and writable by its owner only (mode 0600
// from the start, never narrowed afterwards); false when it exists or
// cannot be made.
bool createOwnerOnly(const QString &path);

// fsync of a file's contents, or of a folder's entries (after a rename or
// a new name in it). False with the system's reason in *error.
bool syncFile(const QString &path, QString *error);
bool syncFolder(const QString &folder, QString *error);

} // namespace zrddbFiles
