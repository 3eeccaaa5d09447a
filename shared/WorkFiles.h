#pragma once

// The work files of a change made to a database as a whole: a restore, an
// upgrade, a backup, a new library. The change is written as a copy under
// a hidden name of its own beside where it goes, and takes its place only
// when whole (ZRDDB::replaceFile). A run killed part-way leaves that copy,
// as large as the library, with its -wal and -shm.
//
// While a work file may be written, its writer holds a lock beside it
// ("<work file>.lock", a ProgramLockFile), so that whether its writer still
// runs is told by the one rule of ProgramLock.h: a lock whose flock nobody
// holds was left behind. The next run removes what a killed run left, and
// never a file that a running writer (another copy of the program, the
// update utility, a backup of another run) is writing.
//
//   "/d/.Tessel.db.restore-a8Zq3k"         a restore's copy of the chosen file
//   "/d/.Tessel.db.restore-a8Zq3k-wal"     its log while it is open
//   "/d/.Tessel.db.restore-a8Zq3k.lock"    held while its writer runs
//   "/d/Backup/.Tessel-20260305-140700.bak.part-Q0b1xY"   a backup's copy

#include <QString>
#include <QStringList>

#include <memory>

class ProgramLockFile;

class WorkFile
{
public:
    WorkFile();
    ~WorkFile();
    WorkFile(WorkFile &&other) noexcept;
    WorkFile &operator=(WorkFile &&other) noexcept;

    // A new, empty, owner-only file in the folder of `beside`, named
    // ".<file name of beside>.<purpose>-XXXXXX" with a suffix of its own,
    // never one that was there (so nothing the user chose is written by
    // the work), its lock held until this object goes or lets it go.
    // Invalid, with the reason after the folder's path in *error, when
    // none can be made there.
    static WorkFile create(const QString &beside, const QString &purpose, QString *error);

    bool isValid() const { return !m_path.isEmpty(); }
    QString path() const { return m_path; }
    // Lets the lock go; the file stays as it is (it took its place, or the
    // caller removed it).
    void release();

private:
    QString m_path;
    std::unique_ptr<ProgramLockFile> m_lock;
};

// Removes what runs killed part-way left in the folder: the work files of
// these purposes (beside any file), with their -wal, -shm, -journal and
// lock, whose writer no longer runs, and a lock left without its file. A
// work file whose lock a running writer holds is kept, and so is keep (a
// file the user chose, and its side files). A work file without a lock
// (an older version made none) goes too where the program keeps its own
// files (the library's folder, the data folder); in a folder of the
// user's, only a file with its writer's lock left beside it is the
// program's to remove.
enum class WithoutLock { Removed, Kept };
void removeLeftWorkFiles(const QString &folder, const QStringList &purposes, const QString &keep = QString(),
                         WithoutLock withoutLock = WithoutLock::Removed);

// What the program's start and the update utility's run remove, before
// their own work: every work file a killed run left in the library's
// folder, in the data folder and in its folder of backups ("Backup").
void removeLeftWorkFilesOfRuns(const QString &library, const QString &dataFolder);
