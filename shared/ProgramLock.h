#pragma once

// The lock file by which the program and its tools tell that one of them
// runs: a QLockFile, held for as long as they run (its age limit set out of
// reach); and the lock files of QSettings, on which a writer waits without
// limit.
//
// Whether a lock is a running program's is decided here, once, for every
// taker and waiter (the program's start, the update utility, the program
// update, the settings' writer):
//
// - A live holder of a QLockFile holds the file's flock from a moment after
//   making it (before it writes its name into it) until it lets it go, so
//   a lock whose flock some process holds is a running program's, whatever
//   it names: also one naming this very process number, which a program of
//   another pid namespace may hold.
// - A lock whose flock nobody holds is one its program left behind: killed,
//   crashed, or cut off by a power cut that left the file empty or full of
//   NUL bytes. What it names does not matter then: a container or a
//   sandboxed desktop package starts every run as the same process number
//   (often 1), so the lock of a copy that crashed names every later start,
//   or a live process of the same program that holds no lock.
// - A lock that is empty and only just made is given a moment: its maker
//   takes the flock right after making it.
// - A lock made on another machine (a shared home folder) is that
//   machine's to judge: it counts as held.
// - On a file system that keeps no flock, the lock counts as held while
//   the process it names runs the program it names on this machine and is
//   not this process; one that names nobody, while it is younger than a
//   maker takes to write its name.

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

// Takes the lock without waiting; a lock left behind (above) is taken
// over. cause, when given, says why a lock was NotTaken, as a user reads
// it after the file's path ("it cannot be removed (Permission denied)").
ProgramLockResult takeProgramLock(QLockFile &lock, QString *cause = nullptr);
// Whether takeProgramLock took it.
bool tryProgramLock(QLockFile &lock);

// The running program that holds the lock at the path, as the lock names
// it (its process number and program file name, either unknown when the
// lock does not say).
struct ProgramLockHolder
{
    qint64 pid = 0;
    QString program;
};
// Whether a running program holds the lock at the path (above; this
// process too, when it holds it); holder, when given, is filled from the
// lock. Looks only: nothing is removed.
bool programLockHeld(const QString &path, ProgramLockHolder *holder = nullptr);

// Makes the QLockFile at the path free for a writer that waits on it
// without limit (QSettings::sync): a lock left behind is removed; one a
// live program holds is waited on for up to waitMs. True when the path is
// free. False when a lock stays there, with the cause: it cannot be
// removed (its folder cannot be written), it is no plain file, or a
// program holds it past waitMs. The writer must then not start.
bool settleLockForWriter(const QString &path, int waitMs, QString *cause = nullptr);

// Removes the lock at the path when its program left it behind (above).
// An empty lock younger than UnownedLockGraceMs is given the rest of that
// time first, so this may wait up to that long. A lock a running program
// holds is left alone, and a path that is no plain file (a link, a
// folder) is never removed. True when it was removed.
inline constexpr int UnownedLockGraceMs = 200;
bool removeLeftLockFile(const QString &path);
