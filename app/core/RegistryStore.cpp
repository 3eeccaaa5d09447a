#include "RegistryStore.h"

#include "FileCause.h"
#include "ProgramLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QEvent>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Left to itself, QSettings writes its file at the next turn of the event
// loop after a change. The store alone says when the file is written (at
// once, at the end of the outermost batch, or once idle), so that a batch
// is one write even when something inside it turns the event loop (the
// keyring's wait, a message box): killed half-way, the file holds all of a
// batch or none of it.
class StoreSettings : public QSettings
{
public:
    using QSettings::QSettings;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            return true;
        return QSettings::event(event);
    }
};

// The lock every process of the program reads and writes the settings
// file under (see writersLockName()), beside the file.
QString writersLockOf(const QString &settingsFile)
{
    return settingsFile + QStringLiteral(".writers.lock");
}

} // namespace

RegistryStore::RegistryStore(const QString &settingsFile)
{
    // The settings object reads its file as it is made: in the turn.
    const WorkLock reading(writersLockOf(QFileInfo(settingsFile).absoluteFilePath()), LockWaitMs);
    m_settings = std::make_unique<StoreSettings>(settingsFile, QSettings::IniFormat);
}

RegistryStore::RegistryStore(const QString &organisation, const QString &application)
{
    // Where the settings object will find its file, as it finds it (a
    // folder that is not there yet holds no file to read, and no lock).
    const QString expected =
        QFileInfo(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/')
                  + organisation + QLatin1Char('/') + application + QStringLiteral(".ini"))
            .absoluteFilePath();
    const WorkLock reading(writersLockOf(expected), LockWaitMs);
    m_settings = std::make_unique<StoreSettings>(QSettings::IniFormat, QSettings::UserScope, organisation, application);
}

RegistryStore::~RegistryStore()
{
    flush();
    // The settings object stores what it still holds when it goes, and
    // would wait for ever on a lock that stays: it is stored here, in the
    // writers' turn, or given up with it when the lock stays.
    if (m_unsynced && !syncInTurn(0))
        (void)m_settings.release();
}

QString RegistryStore::fileName() const
{
    return m_settings->fileName();
}

QString RegistryStore::group(const QString &subKey)
{
    QString g = subKey;
    g.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (g.startsWith(QLatin1Char('/')))
        g.remove(0, 1);
    while (g.endsWith(QLatin1Char('/')))
        g.chop(1);
    return g;
}

QString RegistryStore::ReadRegistryValue(const QString &subKey, const QString &valueName,
                                         const QString &defaultValue) const
{
    const QString key = group(subKey) + QLatin1Char('/') + valueName;
    const auto waiting = m_later.constFind(key);
    if (waiting != m_later.cend())
        return waiting.value();
    if (!m_settings->contains(key))
        return defaultValue;
    const QVariant v = m_settings->value(key);
    // A hand-edited file may hold an unquoted "a,b", which the INI form
    // reads as a list: give the text back as it was written.
    if (v.metaType().id() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

bool RegistryStore::prepareFile()
{
    const QString path = m_settings->fileName();
    if (QFileInfo::exists(path))
        return true;
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder))
            return false;
        // The folder the settings need is the program's own: nobody else
        // lists it.
        ::chmod(QFile::encodeName(folder).constData(), S_IRWXU);
    }
    // Made owner-only before a byte is in it; a rewrite through a saving
    // file keeps the mode of the file it replaces.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                          S_IRUSR | S_IWUSR);
    if (fd < 0)
        return errno == EEXIST;
    ::close(fd);
    return true;
}

bool RegistryStore::store()
{
    m_pending = false;
    if (m_idle)
        m_idle->stop();
    // The values reach the settings object only once the lock is free: a
    // settings object stores what it holds whenever it, or another object
    // on the same file in this process, syncs, and would then wait for
    // ever on a lock that stays. Until then they wait here, where readers
    // see them, and go with the next write.
    m_waiting = !m_later.isEmpty();
    // A file that cannot be written (a read-only mount, a file made
    // read-only) keeps them waiting just so, and says why.
    if (!fileIsWritable())
        return false;
    const WorkLock turn(writersLockName(), m_lockStuck ? 0 : LockWaitMs);
    if (!haveTurn(turn) || !lockIsFree(LockWaitMs))
        return false;
    // Whatever waited goes with this write.
    for (auto it = m_later.cbegin(); it != m_later.cend(); ++it)
        m_settings->setValue(it.key(), it.value());
    m_later.clear();
    m_waiting = false;
    syncChanges();
    // The file could be opened, and yet not be replaced (its folder cannot
    // be written): the settings object keeps the values and tries again at
    // its next sync.
    m_unsynced = m_settings->status() != QSettings::NoError;
    if (!m_unsynced)
        m_unsavedSettings.clear();
    if (m_unsynced) {
        const QString cause = fileUseCause(m_settings->fileName(), FileUse::WriteFolder);
        m_fileProblem = m_settings->fileName() + QStringLiteral(": it cannot be written")
                        + (cause.isEmpty() ? QString() : QStringLiteral(" (") + cause + QLatin1Char(')'));
    }
    return !m_unsynced;
}

bool RegistryStore::fileIsWritable()
{
    m_fileProblem.clear();
    const QString path = m_settings->fileName();
    int error = 0;
    if (!prepareFile()) {
        error = errno;
    } else {
        // Opened as the settings object opens it to write; nothing in it
        // changes.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
        else
            error = errno;
    }
    if (error == 0)
        return true;
    m_fileProblem = path + QStringLiteral(": it cannot be written (") + fileErrorCause(error, FileUse::Write)
                    + QLatin1Char(')');
    return false;
}

QString RegistryStore::lockFileName() const
{
    return m_settings->fileName() + QStringLiteral(".lock");
}

QString RegistryStore::writersLockName() const
{
    return writersLockOf(m_settings->fileName());
}

bool RegistryStore::haveTurn(const WorkLock &turn) const
{
    // Where no lock can be made, the settings file cannot be replaced
    // either: the write goes on, and says why it could not be stored.
    if (turn.state() != WorkLock::State::Busy)
        return true;
    m_lockStuck = true;
    m_lockProblem = writersLockName() + QStringLiteral(": ") + turn.cause();
    return false;
}

void RegistryStore::syncChanges() const
{
    const QByteArray name = QFile::encodeName(m_settings->fileName());
    struct stat before {};
    const bool existed = ::stat(name.constData(), &before) == 0;
    m_settings->sync();
    ++m_syncs;
    if (!existed || m_settings->status() != QSettings::NoError)
        return;
    // A settings object reads the file again only when its size or its
    // time of change (to the millisecond) differs from what it read last,
    // and the file system's clock moves in steps of several milliseconds:
    // another process that read the version before this one, of the same
    // size, would take this one for it, and write its own changes over
    // it. So each version is given a later time than the one it replaces.
    const auto milliseconds = [](const struct timespec &t) { return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000; };
    struct stat after {};
    if (::stat(name.constData(), &after) != 0 || milliseconds(after.st_mtim) > milliseconds(before.st_mtim))
        return;
    const qint64 later = milliseconds(before.st_mtim) + 1;
    struct timespec times[2] {};
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = time_t(later / 1000);
    times[1].tv_nsec = long(later % 1000) * 1000000;
    ::utimensat(AT_FDCWD, name.constData(), times, 0);
}

bool RegistryStore::syncInTurn(int waitMs) const
{
    const WorkLock turn(writersLockName(), waitMs);
    if (!haveTurn(turn) || !lockIsFree(waitMs))
        return false;
    syncChanges();
    return true;
}

bool RegistryStore::lockIsFree(int waitMs) const
{
    // QSettings writes under "<file>.lock" and waits for it without limit.
    // A lock left behind is taken over at once: one left empty by a copy
    // killed while it made it (QSettings would wait for it to grow old,
    // half a minute), one naming a copy that is gone where it cannot be
    // removed (for ever), one naming this very process (a crash in a
    // container). Should a live writer lose that race all the same, both
    // write through a saving file, so the file holds one whole write or
    // the other.
    QString cause;
    if (settleLockForWriter(lockFileName(), m_lockStuck ? 0 : waitMs, &cause)) {
        m_lockStuck = false;
        m_lockProblem.clear();
        return true;
    }
    m_lockStuck = true;
    m_lockProblem = lockFileName() + QStringLiteral(": ") + cause;
    return false;
}

bool RegistryStore::WriteRegistryValue(const QString &subKey, const QString &valueName,
                                       const QString &value, Kind kind)
{
    const QString key = group(subKey) + QLatin1Char('/') + valueName;
    // A setting given the value the settings hold already changes nothing
    // the user would lose.
    if (kind == Kind::Setting) {
        if (!m_later.contains(key) && m_settings->contains(key)
            && ReadRegistryValue(subKey, valueName, QString()) == value)
            m_unsavedSettings.remove(key);
        else
            m_unsavedSettings.insert(key);
    }
    // Kept before it is stored: a write that cannot be stored is still
    // read from here, and goes with the next write that can be.
    m_later.insert(key, value);
    if (m_batchDepth > 0) {
        m_pending = true;
        return true;
    }
    return store();
}

bool RegistryStore::WriteRegistryValueLater(const QString &subKey, const QString &valueName, const QString &value)
{
    // Whether the file can be written is asked of the file system once per
    // burst of waiting writes (the store asks again when it writes them).
    const bool writable = m_waiting || fileIsWritable();
    const QString key = group(subKey) + QLatin1Char('/') + valueName;
    m_later.insert(key, value);
    if (!writable) {
        m_waiting = true;
        return false;
    }
    if (m_batchDepth > 0) {
        m_pending = true;
        return true;
    }
    return storeWhenIdle();
}

bool RegistryStore::storeWhenIdle()
{
    m_pending = false;
    // Without an event loop there is no idle moment to wait for; a lock in
    // the way is met (and told) now rather than later.
    if (!QCoreApplication::instance() || QFileInfo::exists(lockFileName()))
        return store();
    // Kept apart from the settings object, which would write the file at
    // the next turn of the event loop.
    m_waiting = true;
    if (!m_idle) {
        m_idle = std::make_unique<QTimer>();
        m_idle->setSingleShot(true);
        m_idle->setInterval(IdleDelayMs);
        QObject::connect(m_idle.get(), &QTimer::timeout, [this] { flush(); });
    }
    // Each write moves the moment on: a burst of them is stored once.
    m_idle->start();
    return true;
}

bool RegistryStore::flush()
{
    if (!m_waiting)
        return true;
    // A batch's values are stored together at its end.
    if (m_batchDepth > 0) {
        m_pending = true;
        return true;
    }
    return store();
}

void RegistryStore::dropWaiting(const QString &key, bool below)
{
    for (auto it = m_later.begin(); it != m_later.end();) {
        if (it.key() == key || (below && it.key().startsWith(key + QLatin1Char('/'))))
            it = m_later.erase(it);
        else
            ++it;
    }
    if (m_later.isEmpty())
        m_waiting = false;
}

void RegistryStore::forgetWaiting(const QString &subKey, const QString &valueName)
{
    dropWaiting(group(subKey) + QLatin1Char('/') + valueName, false);
}

qint32 RegistryStore::DeleteRegistryKey(const QString &subKey)
{
    const QString g = group(subKey);
    if (g.isEmpty())
        return -1;
    m_settings->beginGroup(g);
    const bool stored = !m_settings->allKeys().isEmpty();
    m_settings->endGroup();
    const bool waiting = std::any_of(m_later.keyBegin(), m_later.keyEnd(),
                                     [&g](const QString &key) { return key.startsWith(g + QLatin1Char('/')); });
    if (!stored && !waiting)
        return -1;
    if (!m_settings->isWritable())
        return 5;
    // A removal goes into the settings object at once: only while the lock
    // is free (see store). What waits below the key is forgotten only then:
    // a removal that cannot be stored leaves the key as readers see it,
    // waiting values included, and they go with the next write.
    if (stored && !lockIsFree(LockWaitMs))
        return 5;
    dropWaiting(g, true);
    if (!stored)
        return 0;
    m_settings->remove(g);
    m_unsynced = true;
    if (m_batchDepth > 0) {
        m_pending = true;
        return 0;
    }
    return store() ? 0 : 5;
}

bool RegistryStore::DeleteRegistryValue(const QString &subKey, const QString &valueName)
{
    if (!m_settings->isWritable())
        return false;
    const QString key = group(subKey) + QLatin1Char('/') + valueName;
    if (m_settings->contains(key) && !lockIsFree(LockWaitMs))
        return false;
    dropWaiting(key, false);
    if (!m_settings->contains(key))
        return true;
    m_settings->remove(key);
    m_unsynced = true;
    if (m_batchDepth > 0) {
        m_pending = true;
        return true;
    }
    return store();
}

bool RegistryStore::storeWhatWaits()
{
    if (!hasUnsavedChanges() || m_batchDepth > 0)
        return !hasUnsavedChanges();
    // A lock that stayed at the last write is waited on once more: the copy
    // that held it may have let it go since.
    m_lockStuck = false;
    return store() && !hasUnsavedChanges();
}

QStringList RegistryStore::valueNames(const QString &subKey) const
{
    const QString g = group(subKey);
    m_settings->beginGroup(g);
    QStringList names = m_settings->childKeys();
    m_settings->endGroup();
    for (auto it = m_later.cbegin(); it != m_later.cend(); ++it) {
        const qsizetype slash = it.key().lastIndexOf(QLatin1Char('/'));
        const QString name = it.key().mid(slash + 1);
        if (it.key().left(slash) == g && !names.contains(name))
            names << name;
    }
    return names;
}

bool RegistryStore::refresh() const
{
    // A sync would also store what a batch still collects or what waits,
    // and would make a missing file.
    if (m_pending || m_waiting)
        return false;
    if (!QFileInfo::exists(m_settings->fileName()))
        return true;
    // A write that could not be stored is stored with the sync, which
    // waits on the lock: only when the lock is free, in the writers' turn.
    if (m_unsynced) {
        if (!syncInTurn(0))
            return false;
    } else {
        // Read in the turn too: the settings object notes the file's size
        // and time of change after it read it, so a file replaced while it
        // reads leaves it with the old text taken for the new file, which
        // it then never reads again, and writes its next change over.
        const WorkLock reading(writersLockName(), LockWaitMs);
        if (!haveTurn(reading))
            return false;
        m_settings->sync();
    }
    m_unsynced = false;
    if (m_later.isEmpty() && m_settings->status() == QSettings::NoError)
        m_unsavedSettings.clear();
    return true;
}

bool RegistryStore::fileExists() const
{
    return QFileInfo::exists(m_settings->fileName());
}

RegistryStore::Batch::Batch(RegistryStore &store, Store when) : m_store(store), m_when(when)
{
    ++m_store.m_batchDepth;
}

RegistryStore::Batch::~Batch()
{
    commit();
}

bool RegistryStore::Batch::commit()
{
    if (m_done)
        return true;
    m_done = true;
    if (--m_store.m_batchDepth > 0 || !m_store.m_pending)
        return true;
    return m_when == Store::WhenIdle ? m_store.storeWhenIdle() : m_store.store();
}
