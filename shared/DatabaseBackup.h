#pragma once

// The one way the company database is copied to be kept: Backup Database,
// the backup a restore makes first, the update utility's backup beside the
// library, and the copy of the library a migration starts from.
//
// A whole library is copied row by row into a compacted, consistent copy
// (VACUUM INTO), which takes its name only when complete. A damaged one
// cannot be copied so: the copy stops at the first damaged page, and what
// lies beyond it would be lost. Its file is then copied as it is, with the
// side files that hold its data, under a name that says it is damaged, so
// that nothing it holds is lost and it can be salvaged later.

#include <QString>

class ZRDDB;

namespace DatabaseBackup {

// Writes a consistent, compacted copy of the open database into an empty
// file (VACUUM INTO), commits still in the write-ahead log included; the
// file keeps its mode. A database that fails its whole-file check
// (ZRDDB::verifyContents) is not copied: the copy would hold what can still
// be read as if it were all. False with the cause after the file's path in
// *error ("/data/Tessel.db: database disk image is malformed").
bool writeCopy(ZRDDB &db, const QString &emptyFile, QString *error);

struct Result
{
    enum class Outcome {
        Copied,       // file: a whole, consistent copy at the target
        CopiedAsItIs, // the library is damaged; file: its bytes, as they are
        Failed,       // nothing was written; cause says why
    };
    Outcome outcome = Outcome::Failed;
    // The file written: the target, or the damaged copy's name.
    QString file;
    // Why the library could not be copied whole, as its own check says
    // after its path ("/data/Tessel.db: database disk image is malformed");
    // empty while it is whole.
    QString damage;
    // Why nothing was written, after the path it concerns: the target for
    // a fault of the copy, never the work name it is made under
    // ("/stick/TESSEL.BAK: the disk is full", "/d/Tessel.BAK: it is a
    // folder").
    QString cause;
};

// Backs the library databaseFile up to target. db is the program's open
// connection to it, or null when none is open: the file is then copied as
// it is and checked as an open checks a library. A whole library becomes a
// compacted copy at target (owner-only, replacing what was there only when
// complete). A damaged one, or a file no open takes for a database, is
// copied as it is, with its -wal and -journal, to damagedCopyPath(target);
// target is left as it was. The library itself is only read; target may
// not be the library.
Result backUp(ZRDDB *db, const QString &databaseFile, const QString &target);

// Where the damaged copy of a backup to target goes: "-damaged" before the
// extension, and a number after it when that name, or a side file of it,
// is taken by a file or a link, so that no file is replaced
// (ZRDDB::markedPath):
//   "/d/TESSEL.BAK"                  -> "/d/TESSEL-damaged.BAK"
//   "/d/Backup/Tessel-20260305-140700.bak"
//                                    -> "/d/Backup/Tessel-20260305-140700-damaged.bak"
//   "/d/club" (no extension)         -> "/d/club-damaged"
//   "/d/TESSEL-damaged.BAK" taken    -> "/d/TESSEL-damaged-2.BAK"
QString damagedCopyPath(const QString &target);

// Copies a database file as it is, with the side files that hold its data
// (-wal, -journal), to `to` and the same side names of it: each one
// owner-only, written whole and synced. What was at `to` and its side
// names goes first. The source is only read. False with the cause after
// the path it concerns in *error; nothing of `to` is then left.
bool copyAsItIs(const QString &from, const QString &to, QString *error);

} // namespace DatabaseBackup
