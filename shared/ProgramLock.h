#pragma once

// The lock file by which the program and its tools tell that one of them
// runs (ProgramLockFile, held for as long as they run), the mark a copy
// keeps on the library it has open (LibraryLock), and the lock files of
// QSettings, on which a writer waits without limit.
//
// Whether a lock is a running program's, and whether a lock is this
// process's own, is decided here, once, for every taker and waiter (the
// program's start and its hand-over, the update utility, the program
// update, the settings' writer, the work files of a restore, an upgrade or
// a backup):
//
// - A live holder of a lock file (ProgramLockFile, QLockFile) holds the
//   file's flock from a moment after making it (before it writes its name
//   into it) until it lets it go, so a lock whose flock some process holds
//   is a running program's, whatever it names: also one naming this very
//   process number, which a program of another pid namespace may hold.
// - A lock is a holder's own by the file it made, not by its name (a
//   folder renamed under it takes it along): see ProgramLockFile.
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

#include <sys/stat.h>

// What came of taking the program's lock.
enum class ProgramLockResult {
    Taken,            // this process holds it now
    HeldByRunning,    // a running program holds it
    NotTaken          // no running program holds it, and yet it cannot be
                      // made or taken over: a folder that cannot be written,
                      // something there that is no lock file (see cause)
};

// A lock file this process holds: made new (never one that was there), its
// flock taken at once and its owner written into it as QLockFile writes
// one (the process number, the program's name, the host), so that every
// taker and waiter judges it by the rules above.
//
// It is this object's own by the file it made, not by its name: a folder
// renamed while the lock is held takes the lock along, and the name may
// come to hold another program's lock, which is not this object's to
// remove; nor does this one mark this process at its name any more
// (atItsPath). Let go, it is removed where it is now.
class ProgramLockFile
{
public:
    explicit ProgramLockFile(const QString &path);
    ~ProgramLockFile();
    ProgramLockFile(const ProgramLockFile &) = delete;
    ProgramLockFile &operator=(const ProgramLockFile &) = delete;

    // Takes the lock without waiting; a lock left behind (above) is taken
    // over. cause, when given, says why a lock was NotTaken, as a user
    // reads it after the file's path ("it cannot be removed (Permission
    // denied)").
    ProgramLockResult take(QString *cause = nullptr);
    // Whether this object holds a lock (taken and not let go), wherever
    // its file is now.
    bool isHeld() const { return m_fd >= 0; }
    // Whether it is held and still the file at its name: false once the
    // folder it is in was renamed or moved, or the file removed or
    // replaced.
    bool atItsPath() const;
    // Lets it go and removes its file, at its name or where its folder
    // went; never a file another program made at the name.
    void release();
    QString fileName() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
    struct stat m_file {};
};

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

// A lock file held for one short piece of work on a file that several
// processes change (one read and one write of the hand-over queue, one
// write of the settings), while the object lives: a ProgramLockFile, so
// judged as every lock above. One a running program holds is waited on for
// up to waitMs; one left behind is taken over.
class WorkLock
{
public:
    enum class State {
        Held,        // this object holds it
        Busy,        // a running program held it past the wait (cause)
        CannotBeMade // nothing can be made at the path (cause): its folder
                     // cannot be written, something there is no lock file
    };
    WorkLock(const QString &path, int waitMs);
    WorkLock(const WorkLock &) = delete;
    WorkLock &operator=(const WorkLock &) = delete;

    State state() const { return m_state; }
    // Why it is not held, as a user reads it after the lock's path ("it is
    // held by process 4711 (/usr/bin/Tessel)"); empty while held.
    QString cause() const { return m_cause; }

private:
    ProgramLockFile m_file;
    State m_state = State::Busy;
    QString m_cause;
};

// The mark of the copy of the program that has a library open, held on the
// library file itself: a lock of the open file (an open-file-description
// lock) on one byte past every byte SQLite locks, which SQLite never meets.
// It goes wherever the file goes, so that a library is one library by the
// file, not by its name: a folder renamed or the file moved under a running
// copy, another name or a hard link reaching it, a data folder of another
// settings naming it. No second copy opens a library while one has it open,
// and a copy that ends, killed too, leaves no mark behind.
//
// A copy that can write the library marks it so that no other copy opens
// it; one that only reads it (a read-only file) keeps writers out but lets
// other readers in.
//
// Let it go only once every connection of this process to the library is
// closed: closing the file it holds would end the locks SQLite holds on the
// library in this process too (a lock of a process ends with any of its
// files of that library).
class LibraryLock
{
public:
    LibraryLock() = default;
    ~LibraryLock();
    LibraryLock(const LibraryLock &) = delete;
    LibraryLock &operator=(const LibraryLock &) = delete;

    enum class Result {
        Taken,          // this object holds the library's mark now
        HeldByRunning,  // another copy has the library open
        NoFile,         // there is no file to mark (yet)
        CannotTell      // the file cannot be marked here (a file system
                        // that keeps no such locks): the copy goes on
                        // without, as without the program's lock
    };
    // Marks the library at the path for this object, letting go of the one
    // it held before (see above: only once that one is closed). Taken at
    // once when it holds this very file already.
    Result take(const QString &library);
    // Whether this object holds the mark of the file now at the path.
    bool holds(const QString &library) const;
    void release();
    // Keeps the mark until the process ends: for a library that a
    // connection of this process may still hold when its holder goes.
    void keepUntilExit();

private:
    int m_fd = -1;
    struct stat m_file {};
};

// Whether another copy has the library at the path open (looks only; for
// a caller that has no connection to it, as LibraryLock says); and what
// the user reads after the library's path ("it is open in another running
// copy of Tessel").
bool libraryHeldByRunning(const QString &library);
QString libraryHeldCause();
