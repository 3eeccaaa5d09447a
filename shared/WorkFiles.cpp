#include "WorkFiles.h"

#include "FileCause.h"
#include "ProgramLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

// What SQLite keeps beside a database file while it is in use, and the
// writer's lock.
const char *const kBesides[] = {"-wal", "-shm", "-journal", ".lock"};

constexpr int kSuffixLength = 6;

QString randomSuffix()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < kSuffixLength; ++i)
        suffix += QLatin1Char(letters[QRandomGenerator::system()->bounded(int(sizeof letters) - 1)]);
    return suffix;
}

void removeIfThere(const QString &path)
{
    ::unlink(QFile::encodeName(path).constData());
}

} // namespace

WorkFile::WorkFile() = default;

WorkFile::~WorkFile()
{
    release();
}

WorkFile::WorkFile(WorkFile &&other) noexcept = default;
WorkFile &WorkFile::operator=(WorkFile &&other) noexcept = default;

WorkFile WorkFile::create(const QString &beside, const QString &purpose, QString *error)
{
    const QFileInfo info(beside);
    const QString stem = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') + purpose
                         + QLatin1Char('-');
    int why = EEXIST;
    QString lockCause;
    // The lock first, then the file: a work file is never there without
    // the lock of its running writer. A name taken (by a file or a lock
    // another run left) is passed over for another.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = stem + randomSuffix();
        auto lock = std::make_unique<ProgramLockFile>(path + QStringLiteral(".lock"));
        const ProgramLockResult taken = lock->take(&lockCause);
        if (taken == ProgramLockResult::HeldByRunning)
            continue;
        if (taken == ProgramLockResult::NotTaken)
            break;
        lockCause.clear();
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            why = errno;
            if (why == EEXIST)
                continue;
            break;
        }
        ::close(fd);
        WorkFile work;
        work.m_path = path;
        work.m_lock = std::move(lock);
        return work;
    }
    if (error) {
        // What keeps a new file out of the folder, as the system says it.
        QString cause = fileUseCause(stem + QStringLiteral("XXXXXX"), FileUse::WriteFolder);
        if (cause.isEmpty())
            cause = lockCause.isEmpty() ? fileErrorCause(why, FileUse::WriteFolder) : lockCause;
        *error = QStringLiteral("cannot create a work file in <%1>: %2").arg(info.absolutePath(), cause);
    }
    return WorkFile();
}

void WorkFile::release()
{
    if (m_lock)
        m_lock->release();
    m_lock.reset();
}

void removeLeftWorkFiles(const QString &folder, const QStringList &purposes, const QString &keep,
                         WithoutLock withoutLock)
{
    if (purposes.isEmpty())
        return;
    const QDir dir(folder);
    QStringList escaped;
    for (const QString &purpose : purposes)
        escaped << QRegularExpression::escape(purpose);
    // ".<file>.<purpose>-XXXXXX", and what belongs to it.
    const QRegularExpression name(QStringLiteral("^(\\..+\\.(?:%1)-[A-Za-z0-9]{%2})(-wal|-shm|-journal|\\.lock)?$")
                                      .arg(escaped.join(QLatin1Char('|')))
                                      .arg(kSuffixLength));
    const QString kept = keep.isEmpty() ? QString() : QFileInfo(keep).absoluteFilePath();
    QHash<QString, bool> works;
    for (const QString &entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = name.match(entry);
        if (match.hasMatch())
            works.insert(dir.absoluteFilePath(match.captured(1)), true);
    }
    for (auto it = works.cbegin(); it != works.cend(); ++it) {
        const QString &work = it.key();
        if (!kept.isEmpty() && (work == kept || kept.startsWith(work + QLatin1Char('-'))))
            continue;
        const QString lock = work + QStringLiteral(".lock");
        // Its writer runs while it holds the lock.
        if (programLockHeld(lock))
            continue;
        if (withoutLock == WithoutLock::Kept && !QFileInfo::exists(lock))
            continue;
        removeIfThere(work);
        for (const char *beside : kBesides) {
            if (QLatin1String(beside) != QLatin1String(".lock"))
                removeIfThere(work + QLatin1String(beside));
        }
        // Last, and only as a lock left behind: a work file is never seen
        // without its lock while it could be written.
        removeLeftLockFile(lock);
    }
}

void removeLeftWorkFilesOfRuns(const QString &library, const QString &dataFolder)
{
    // A new library, a restore, an upgrade, a backup (the update
    // utility's beside the library, a restore's in the backups' folder),
    // the whole copy a run writes of a library found gone while open.
    const QStringList every{QStringLiteral("new"), QStringLiteral("restore"), QStringLiteral("upgrade"),
                            QStringLiteral("part"), QStringLiteral("kept")};
    QStringList folders{QFileInfo(library).absolutePath()};
    if (!dataFolder.isEmpty()) {
        folders << QDir(dataFolder).absolutePath() << QDir(dataFolder).absoluteFilePath(QStringLiteral("Backup"));
    }
    folders.removeDuplicates();
    for (const QString &folder : std::as_const(folders))
        removeLeftWorkFiles(folder, every);
}
