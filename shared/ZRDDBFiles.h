#pragma once

// File steps of ZRDDB: creating a file with its final mode, and asking
// whether a connection holds a database (syncing is FileSync.h's).

#include <QString>

namespace zrddbFiles {

// Creates an empty file readable and writable by its owner only (mode 0600
// from the start, never narrowed afterwards); false when it exists or
// cannot be made.
bool createOwnerOnly(const QString &path);

// Whether any connection, of this process or another, holds the database
// whose shared-memory file ("<file>-shm") is at shmPath: every connection
// in write-ahead-log mode keeps a read lock on its byte 128 for its life.
// No -shm: none does. Asks without opening the file while this process may
// hold a lock on it (closing any descriptor of a file drops all of the
// process's locks on it, its connections' too). When it cannot tell, it
// counts as held.
bool sharedMemoryHeld(const QString &shmPath);

} // namespace zrddbFiles
