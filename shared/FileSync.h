#pragma once

// Making what was written reach the disk: a file's contents, or a folder's
// entries (a new name in it, a rename, a removal). The one way the program
// syncs a folder, so that every copy, swap and update treats a folder it
// cannot sync alike.

#include <QString>

// fsync of the file's contents. False with the system's reason after the
// path in *error ("cannot sync </d/Tessel.db>: input/output error").
bool syncFile(const QString &path, QString *error);

// fsync of the folder's entries. A folder that cannot be opened to be
// synced (one its user may enter and write but not list, mode 0300) or
// whose file system syncs no folder is no failure: the files in it were
// synced each, and the entries are left to the system, as SQLite leaves
// them. False only when the sync itself fails, or the folder is not there,
// with the cause after its path in *error ("cannot sync </d>: input/output
// error", "cannot open </gone>: no such folder").
bool syncFolder(const QString &folder, QString *error);
