#pragma once

// The lock file by which the program and its tools tell that one of them
// runs: a QLockFile, held for as long as they run (its age limit set out of
// reach).

class QLockFile;
class QString;

// Takes the lock without waiting. A lock whose process no longer runs is
// taken over (QLockFile looks the process up). So is a lock left empty
// that no process holds (removeUnownedLockFile), and one that names no
// owner and is older than a few seconds: its program was killed between
// making the file and writing its name into it, and QLockFile would
// otherwise take that lock for a live one for ever.
bool tryProgramLock(QLockFile &lock);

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
