#pragma once

// The lock file by which the program and its tools tell that one of them
// runs: a QLockFile, held for as long as they run (its age limit set out of
// reach); and the lock files of QSettings, on which a writer waits without
// limit.
//
// A live holder of a QLockFile holds the file's flock from a moment after
// making it until it lets it go; a lock that nobody holds so is one its
// program left behind, when it also names a process that no longer runs
// here, a process of another program, or the very process that looks at
// it. The last is what a container or a sandboxed desktop package leaves:
// each start there runs as the same process number (often 1), so the lock
// of a copy that crashed names every later start, and QLockFile takes it
// for a live one for ever.

#include <QString>

class QLockFile;

// What came of taking the program's lock.
enum class ProgramLockResult {
    Taken,            // this process holds it now
    HeldByRunning,    // a running program holds it
    NotTaken          // no running program holds it, and yet it cannot be
                      // made or taken over: a folder that cannot be written,
                      // something there that is no lock file (see cause)
};

// Takes the lock without waiting. A lock left behind (above) is taken
// over; so is a lock left empty that no process holds
// (removeUnownedLockFile), and one that names no owner and is older than a
// few seconds: its program was killed between making the file and writing
// its name into it. cause, when given, says why a lock was NotTaken, as a
// user reads it after the file's path ("it cannot be removed (Permission
// denied)").
ProgramLockResult takeProgramLock(QLockFile &lock, QString *cause = nullptr);
// Whether takeProgramLock took it.
bool tryProgramLock(QLockFile &lock);

// Makes the QLockFile at the path free for a writer that waits on it
// without limit (QSettings::sync): a lock left behind, or left empty, is
// removed; one a live program holds is waited on for up to waitMs. True
// when the path is free. False when a lock stays there, with the cause: it
// cannot be removed (its folder cannot be written), it is no plain file,
// or a program holds it past waitMs. The writer must then not start.
bool settleLockForWriter(const QString &path, int waitMs, QString *cause = nullptr);

// Removes the QLockFile at the path when it is empty and no process holds
// it: what a program leaves when it is killed between making the lock and
// writing its name into it. QLockFile takes such a lock for a live one
// until it is older than its stale time (30 s for the settings' lock), so
// whoever waits on it would wait that long. True when it was removed.
//
// A live maker holds the file (flock) from a moment after making it until
// it lets it go, and writes its name into it right after; an empty lock
// younger than UnownedLockGraceMs is given the rest of that time, so this
// may wait up to that long. A lock that names an owner, or that some
// process holds, is left alone: QLockFile itself takes over a lock whose
// named owner no longer runs. A path that is no plain file (a link, a
// folder) is never removed.
inline constexpr int UnownedLockGraceMs = 200;
bool removeUnownedLockFile(const QString &path);
