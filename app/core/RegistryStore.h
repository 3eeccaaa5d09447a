#pragma once

// The store under the settings object: one per-user settings file in which
// every value is a text under a key path such as "General" or
// "File\RecentFileList" ("\" or "/" between levels). It stands where the
// program once kept its settings key in the system registry; the key paths
// are relative to the program's own root.
//
// Failures are reported only through the results: a read that fails gives
// the caller's default, a write that cannot be stored returns false and
// leaves the file as it was. Nothing throws, logs or shows a message. What
// such a write wrote is not lost: it is still read from this store, goes
// with the next write that can be stored, and hasUnsavedChanges() tells
// that it waits; lockProblem() or fileProblem() says why it could not be
// stored, so that the program can tell the user before it ends.
//
// Reading never writes: a missing file stays missing until the first
// write. The file is created readable and writable by its owner only (and
// the folder it needs, by its owner only), and every later rewrite keeps
// that mode. Each write reaches the disk at once, unless a Batch is open:
// then the writes are collected and stored together, with one sync, when
// the outermost Batch ends. A write that may wait (WriteRegistryValueLater:
// the recent-file list, view state) is kept in memory and stored with the
// next write, once the program has been idle for a moment, or when the
// store goes, whichever comes first: opening a company never waits on the
// disk for it.
//
// Every process of the program reads and writes the file in turn (a lock
// of their own beside the file, see writersLockName()), and each version
// it writes has a later time of change than the one it replaced. So a store never
// takes an old version of the file for the one that replaced it, and never
// writes its change over another process's.
//
// A write never waits on a lock that no running copy holds, and never
// waits without end: a lock left behind (empty, made by a copy killed
// while it made it; naming a copy that is gone, or this very process, as a
// crash in a container leaves it) is taken over at once; one a running
// copy holds is waited on for a few seconds at most. When the lock stays
// (its folder cannot be written, a copy holds it on), the write fails and
// lockProblem() names the lock file and why; what it wrote is still read
// from this store and goes with the next write that can be stored.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class QSettings;
class QTimer;
class WorkLock;

class RegistryStore
{
public:
    // The settings file at this path (INI form), e.g. a temporary file in
    // tests.
    explicit RegistryStore(const QString &settingsFile);
    // The per-user settings file of an organisation and application.
    RegistryStore(const QString &organisation, const QString &application);
    ~RegistryStore();
    RegistryStore(const RegistryStore &) = delete;
    RegistryStore &operator=(const RegistryStore &) = delete;

    QString fileName() const;

    // The stored text, or the default when the key or the value is missing.
    QString ReadRegistryValue(const QString &subKey, const QString &valueName,
                              const QString &defaultValue) const;
    // What a write is to the user: a setting they chose, or a record the
    // program keeps of its runs by itself (the running copy, the defaults,
    // where its windows stood, the files opened last), whose loss they
    // need not hear of.
    enum class Kind { Setting, Record };
    // Stores the text at once. False when the store cannot be written.
    bool WriteRegistryValue(const QString &subKey, const QString &valueName, const QString &value,
                            Kind kind = Kind::Setting);
    // Keeps the text (readers see it at once) and stores it later, as said
    // above; always a record. False when the store cannot be written.
    bool WriteRegistryValueLater(const QString &subKey, const QString &valueName, const QString &value);
    // Stores what waits now; true when nothing waits or it was stored.
    bool flush();
    // Forgets a value that waits to be stored (a write that could not be
    // stored), for a value worked out from what the file held under a lock
    // of the caller's: stored later, it would go over what other processes
    // wrote since.
    void forgetWaiting(const QString &subKey, const QString &valueName);
    bool hasWaitingWrites() const { return m_waiting; }
    // Whether something written or removed has not reached the file yet
    // (it waits, or the lock kept it out).
    bool hasUnsavedChanges() const { return !m_later.isEmpty() || m_unsynced; }
    // Whether a setting (no record) was given a value other than the one it
    // had, and that has not reached the file yet: what the user would lose.
    bool hasUnsavedSettings() const { return hasUnsavedChanges() && !m_unsavedSettings.isEmpty(); }
    // Stores all of that now, waiting on a lock a running copy holds as a
    // first write does, also when the lock stayed at the last write: what
    // the program does before it ends. True when nothing is left unsaved;
    // else lockProblem() or fileProblem() says why. Inside a batch
    // nothing is stored.
    bool storeWhatWaits();
    // How long the program must be idle before waiting writes are stored.
    static constexpr int IdleDelayMs = 1500;
    // Deletes a key with every value and key under it: 0 when it was
    // deleted, -1 when it does not exist, 5 (access denied) when the store
    // cannot be written. A delete that fails changes nothing: the values
    // waiting under the key stay and are stored with the next write.
    qint32 DeleteRegistryKey(const QString &subKey);
    // Deletes one value; false when it cannot be written (and then the
    // value stays, also one that waits).
    bool DeleteRegistryValue(const QString &subKey, const QString &valueName);
    // The names of the values directly under a key.
    QStringList valueNames(const QString &subKey) const;

    // Picks up what another process wrote since the last read. Never
    // writes, also while a batch holds unsaved values. False when what
    // this store shows may be older than the file: writes of its own wait
    // to be stored, or a writer kept the file past the wait (lockProblem()
    // says so when a lock is in the way).
    bool refresh() const;

    // Whether the settings file exists (it does once anything was written).
    bool fileExists() const;
    // Why the last write could not be stored because of the settings'
    // lock: the lock file's path and the cause ("...Tessel.ini.lock: it
    // cannot be removed (no permission to write the folder)"); empty when
    // it was stored or failed for another reason.
    QString lockProblem() const { return m_lockProblem; }
    // Why the last write could not be stored because of the settings file
    // itself: its path and the cause ("...Tessel.ini: it cannot be written
    // (on a read-only file system)"); empty when it was stored or failed
    // for another reason.
    QString fileProblem() const { return m_fileProblem; }
    // How long a write waits for a running copy to let the lock go.
    static constexpr int LockWaitMs = 3000;
    // How many times the file was written by this object (tests, benches).
    int syncCount() const { return m_syncs; }

    // Writes made while an object of this class lives are stored together
    // when the outermost one goes; with WhenIdle, they wait then as a
    // WriteRegistryValueLater does (readers see them at once).
    class Batch
    {
    public:
        enum class Store { AtEnd, WhenIdle };
        explicit Batch(RegistryStore &store, Store when = Store::AtEnd);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;
        // The result of storing the collected writes (true when none).
        bool commit();

    private:
        RegistryStore &m_store;
        Store m_when;
        bool m_done = false;
    };

private:
    static QString group(const QString &subKey);
    // Creates the folder (owner only) and an empty file (owner only) when
    // they are missing, so that the settings file never exists with a
    // wider mode.
    bool prepareFile();
    // Whether the file can be written now; fileProblem() says why not.
    bool fileIsWritable();
    bool store();
    // Stores what waits once the program has been idle for a moment (at
    // once without an event loop).
    bool storeWhenIdle();
    // Whether the settings' lock is free for a sync; a lock that stayed at
    // the last write is not waited on again.
    bool lockIsFree(int waitMs) const;
    QString lockFileName() const;
    // Every write of the file by this program's processes is made in turn,
    // under a lock of their own ("<file>.writers.lock", a WorkLock) beside
    // the settings' lock, which is QSettings' and so a QLockFile: QLockFile
    // lets its flock go before it removes the file, a writer that took such
    // a lock over as left behind in that moment could have its own lock
    // removed under it, and two writers would then each write the file from
    // what they read, one of them without the other's change. The turn also
    // covers the later time of change each version is given, and every
    // read: the settings object takes no lock to read, and one that reads
    // the file while it is replaced keeps the old text as the new file's.
    QString writersLockName() const;
    // Whether the turn is this store's; else lockProblem() says why.
    bool haveTurn(const WorkLock &turn) const;
    // The settings object's sync that writes what it holds, in the turn.
    void syncChanges() const;
    // Takes the turn and syncs; false (lockProblem() says why) when the
    // turn or the settings' lock is not had within waitMs.
    bool syncInTurn(int waitMs) const;
    // Forgets the waiting value at the key (and below it).
    void dropWaiting(const QString &key, bool below);

    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<QTimer> m_idle;
    // Values not yet in the settings object, by full key: writes that may
    // wait, a batch's writes, and writes that the lock held up.
    QHash<QString, QString> m_later;
    // The settings, by full key, whose change has not reached the file.
    mutable QSet<QString> m_unsavedSettings;
    bool m_waiting = false;
    int m_batchDepth = 0;
    bool m_pending = false;
    // The settings object holds changes its file has not had yet (a
    // refresh stores them too).
    mutable bool m_unsynced = false;
    // What the last look at the settings' lock found (a refresh looks too).
    mutable bool m_lockStuck = false;
    mutable QString m_lockProblem;
    QString m_fileProblem;
    mutable int m_syncs = 0;
};
