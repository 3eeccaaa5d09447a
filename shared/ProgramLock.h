#pragma once

// The lock file by which the program and its tools tell that one of them
// runs: a QLockFile, held for as long as they run (its age limit set out of
// reach).

class QLockFile;

// Takes the lock without waiting. A lock whose process no longer runs is
// taken over (QLockFile looks the process up). So is a lock that names no
// owner and is older than a few seconds: its program was killed between
// making the file and writing its name into it, and QLockFile would
// otherwise take that lock for a live one for ever.
bool tryProgramLock(QLockFile &lock);
