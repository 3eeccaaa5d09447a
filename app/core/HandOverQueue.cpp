#include "HandOverQueue.h"

#include "ProgramLock.h"
#include "RegistryStore.h"
#include "ZRDRegistry.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

const QString registration = QStringLiteral("Registration");
const QString queueName = QStringLiteral("KDFNotify");
const QString takenName = QStringLiteral("KDFNotifyTaken");
constexpr QChar separator = QChar(0);

// The queue's lock, held while it lives: taken, or not to be had for a
// reason (held past the wait by a running program, or no lock can be made
// where it goes).
class QueueLock
{
public:
    QueueLock(const QString &path, int waitMs) : m_lock(path, waitMs) {}

    // Whether the queue may be changed now: the lock is held, or none can
    // be made (then no process can write the settings there either).
    bool mayChange() const { return m_lock.state() != WorkLock::State::Busy; }
    QString busyCause() const { return m_lock.cause(); }

private:
    WorkLock m_lock;
};

} // namespace

HandOverQueue::HandOverQueue(ZRDRegistry &settings) : m_settings(settings)
{
}

QStringList HandOverQueue::entriesOf(const QString &stored)
{
    // Readers trim, so one blank is nothing; each request is trimmed as a
    // single one always was.
    if (stored.trimmed().isEmpty())
        return {};
    QStringList entries = stored.split(separator);
    for (QString &entry : entries)
        entry = entry.trimmed();
    return entries;
}

QString HandOverQueue::storedText(const QStringList &entries)
{
    const QString text = entries.join(separator);
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

QString HandOverQueue::lockPath() const
{
    return m_settings.store().fileName() + QStringLiteral(".handover.lock");
}

std::optional<HandOverQueue::Queue> HandOverQueue::read()
{
    RegistryStore &store = m_settings.store();
    // What this process keeps waiting goes first: a store holding waiting
    // writes does not read the file anew, and the queue must be the file's.
    // One that cannot be written keeps the queue for this run (the store
    // reads it so); one that a writer keeps the file from gives no queue.
    store.flush();
    if (!store.refresh() && !store.lockProblem().isEmpty())
        return std::nullopt;
    Queue queue;
    queue.entries = entriesOf(store.ReadRegistryValue(registration, queueName, QString()));
    bool number = false;
    const qint64 taken = store.ReadRegistryValue(registration, takenName, QStringLiteral("0")).trimmed().toLongLong(&number);
    queue.taken = number && taken > 0 ? taken : 0;
    return queue;
}

HandOverQueue::Written HandOverQueue::write(Queue &queue)
{
    while (!queue.entries.isEmpty() && queue.entries.front().isEmpty()) {
        queue.entries.removeFirst();
        ++queue.taken;
    }
    RegistryStore &store = m_settings.store();
    RegistryStore::Batch batch(store);
    store.WriteRegistryValue(registration, queueName, storedText(queue.entries), RegistryStore::Kind::Record);
    store.WriteRegistryValue(registration, takenName, QString::number(queue.taken), RegistryStore::Kind::Record);
    if (batch.commit())
        return Written::Stored;
    // A file that cannot be written keeps the queue for this run: no
    // process writes it meanwhile. One that a lock kept out is written by
    // other processes meanwhile, and this queue, read before, would go
    // over their requests with the next write: it is given up.
    if (store.lockProblem().isEmpty())
        return Written::KeptHere;
    store.forgetWaiting(registration, queueName);
    store.forgetWaiting(registration, takenName);
    return Written::NotWritten;
}

HandOverQueue::Handed HandOverQueue::hand(const QString &request)
{
    Handed handed;
    const QString text = request.trimmed();
    if (text.isEmpty())
        return handed;
    // The folder the lock goes in is the settings' own (a copy that has
    // not written its settings yet may not have made it).
    const QString folder = QFileInfo(m_settings.store().fileName()).absolutePath();
    if (!QFileInfo::exists(folder) && QDir().mkpath(folder))
        ::chmod(QFile::encodeName(folder).constData(), S_IRWXU);
    const QueueLock lock(lockPath(), LockWaitMs);
    if (!lock.mayChange()) {
        handed.problem = lockPath() + QStringLiteral(": ") + lock.busyCause();
        return handed;
    }
    std::optional<Queue> queue = read();
    if (!queue)
        return handed;
    queue->entries << text;
    const qint64 ticket = queue->taken + queue->entries.size();
    const Written written = write(*queue);
    handed.stored = written == Written::Stored;
    if (written != Written::NotWritten)
        handed.ticket = ticket;
    return handed;
}

bool HandOverQueue::taken(qint64 ticket)
{
    RegistryStore &store = m_settings.store();
    store.refresh();
    bool number = false;
    const qint64 count = store.ReadRegistryValue(registration, takenName, QStringLiteral("0")).trimmed().toLongLong(&number);
    return number && count >= ticket;
}

QString HandOverQueue::takeNext()
{
    // Most polls find nothing, and need no lock for it.
    if (m_settings.KDFNotification().isEmpty())
        return QString();
    const QueueLock lock(lockPath(), PollLockWaitMs);
    if (!lock.mayChange())
        return QString();
    std::optional<Queue> queue = read();
    if (!queue)
        return QString();
    QString next;
    while (next.isEmpty() && !queue->entries.isEmpty()) {
        next = queue->entries.takeFirst();
        ++queue->taken;
    }
    // Taken before it is acted on, so that a failure does not repeat it;
    // one the queue could not be written without waits for the next poll.
    if (write(*queue) == Written::NotWritten)
        return QString();
    return next;
}

HandOverQueue::Withdrawal HandOverQueue::withdraw(qint64 ticket)
{
    const QueueLock lock(lockPath(), LockWaitMs);
    if (!lock.mayChange())
        return taken(ticket) ? Withdrawal::Taken : Withdrawal::LockHeld;
    std::optional<Queue> queue = read();
    if (!queue)
        return Withdrawal::LockHeld;
    const qint64 at = ticket - queue->taken - 1;
    if (at < 0 || at >= queue->entries.size())
        return Withdrawal::Taken;
    queue->entries[at].clear();
    // Left in the queue, it is taken.
    return write(*queue) != Written::NotWritten ? Withdrawal::Withdrawn : Withdrawal::Taken;
}

bool HandOverQueue::takeIfFirst(qint64 ticket)
{
    const QueueLock lock(lockPath(), LockWaitMs);
    if (!lock.mayChange())
        return false;
    std::optional<Queue> queue = read();
    if (!queue)
        return false;
    const qint64 at = ticket - queue->taken - 1;
    // Taken by a copy that ended since, or no longer in the queue at all:
    // nobody else acts on it.
    if (at < 0 || at >= queue->entries.size())
        return true;
    for (qint64 before = 0; before < at; ++before) {
        if (!queue->entries.at(before).isEmpty())
            return false;
    }
    queue->entries[at].clear();
    // Left in the queue, it waits for this start's poll.
    return write(*queue) != Written::NotWritten;
}

QStringList HandOverQueue::waiting()
{
    m_settings.store().refresh();
    QStringList entries = entriesOf(m_settings.KDFNotification());
    entries.removeAll(QString());
    return entries;
}
