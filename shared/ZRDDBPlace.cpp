// Whether the file a connection holds is still the file at the database's
// path, as the connection left it, and what is kept when it is not: the one
// rule every road of the program asks, through ZRDDB (a save, a commit, the
// close, a backup, a restore, "does the library take writes").
//
// A file can stop being the file at its path in two ways:
// - another file takes the name (a move over it, a rename away, a delete):
//   the device and inode at the path differ from the file held, or there is
//   none;
// - another program writes its bytes in place (cp, rsync --inplace): the
//   device and inode stay, the bytes are another library's.
// The second is found by what the connection's own writes never change
// behind its back. In write-ahead-log mode the connection writes the file
// itself only when it folds its log in (a checkpoint), and this class runs
// every checkpoint of the connection itself (the automatic one included),
// so it takes the file down as it leaves it each time: size, time of last
// change (nanoseconds) and the 100 bytes of its header. A copy over it
// changes the time of last change (cp and rsync write it; a copy that sets
// it back, cp -p or rsync -t, sets the source's, which equals this file's
// only for a copy of this very file as it was left); the header, which
// holds the file's change counter, size in pages, free-list and schema
// cookie, tells another library apart where the file system's clock is too
// coarse for the time to. The time of the last status change is left out:
// chmod, chown, a hard link or extended attributes change it and no byte
// of the file. Reading the header costs one read of 100 bytes through
// SQLite's own handle, cheap enough for every transaction's start.

#include "ZRDDB.h"
#include "FileCause.h"
#include "FileSync.h"
#include "WorkFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <cerrno>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char *const kHeldLog = "-wal";
const char *const kHeldIndex = "-shm";

// As SQLite's own automatic checkpoint: once the log is this many pages.
constexpr int kCheckpointFrames = 1000;

constexpr qint64 kHeaderBytes = 100;
constexpr qint64 kLogHeaderBytes = 32;

qint64 changedNs(const struct stat &status)
{
    return qint64(status.st_mtim.tv_sec) * 1000000000 + qint64(status.st_mtim.tv_nsec);
}

// Where the file the connection holds is now: whether this process holds
// it at all (found), and its name, when it has one that still reaches it.
// The kernel keeps the name of every file a process holds open, through
// renames within its file system; a file without a name left (deleted,
// moved to another file system, which copies it and deletes it) has none.
struct Whereabouts
{
    bool found = false;
    QString name;
};

Whereabouts whereaboutsOf(const FileIdentity &held)
{
    Whereabouts where;
    DIR *fds = ::opendir("/proc/self/fd");
    if (!fds)
        return where;
    while (const dirent *entry = ::readdir(fds)) {
        if (entry->d_name[0] == '.')
            continue;
        const QByteArray link = QByteArrayLiteral("/proc/self/fd/") + entry->d_name;
        // stat follows the link to the open file without opening it again
        // (which would drop the connection's locks when closed).
        struct stat status {};
        if (::stat(link.constData(), &status) != 0 || FileIdentity::of(status) != held)
            continue;
        where.found = true;
        if (status.st_nlink == 0)
            continue;
        char target[PATH_MAX + 1];
        const ssize_t length = ::readlink(link.constData(), target, PATH_MAX);
        if (length <= 0)
            continue;
        const QByteArray name(target, int(length));
        // The name it was opened by may be gone while another link stays:
        // only a name that reaches the file counts.
        if (FileIdentity::at(name) == held) {
            where.name = QFile::decodeName(name);
            break;
        }
    }
    ::closedir(fds);
    return where;
}

const char *markOf(ZRDDB::PlaceChange change)
{
    switch (change) {
    case ZRDDB::PlaceChange::Moved:
        return "moved";
    case ZRDDB::PlaceChange::Deleted:
        return "deleted";
    default:
        return "replaced";
    }
}

// Where a link at the path leads in the end (every link followed); empty
// for a path that is no link, or one that leads nowhere.
QByteArray linkedName(const QByteArray &path, const struct stat &status)
{
    if (!S_ISLNK(status.st_mode))
        return QByteArray();
    char *resolved = ::realpath(path.constData(), nullptr);
    const QByteArray name(resolved ? resolved : "");
    ::free(resolved);
    return name;
}

// Whether the name is the file's own, not a link that leads to it.
bool isOwnName(const QByteArray &name, const FileIdentity &file)
{
    struct stat status {};
    return ::lstat(name.constData(), &status) == 0 && !S_ISLNK(status.st_mode) && FileIdentity::of(status) == file;
}

bool removeOwn(const QString &file, const FileIdentity &own)
{
    const QByteArray name = QFile::encodeName(file);
    return own.known && FileIdentity::at(name) == own && ::unlink(name.constData()) == 0;
}

} // namespace

void ZRDDB::recordOpenFiles()
{
    m_moved = false;
    m_change = PlaceChange::None;
    m_openPath = QFile::encodeName(m_strDBFile);
    m_openFile = FileIdentity::at(m_openPath);
    struct stat name {};
    m_openReached = ::lstat(m_openPath.constData(), &name) == 0 ? linkedName(m_openPath, name) : QByteArray();
    // SQLite's own full name of the file (links resolved), after which it
    // names the side files it opened by now (the open read the file).
    const char *own = sqlite3_db_filename(m_connection, "main");
    m_sideFilesBase = own && *own ? QByteArray(own) : QFile::encodeName(m_strDBFile);
    m_openLog = FileIdentity::at(m_sideFilesBase + kHeldLog);
    m_openIndex = FileIdentity::at(m_sideFilesBase + kHeldIndex);
    // A log a killed run left holds saves that were reported done.
    struct stat log {};
    m_saved = ::stat((m_sideFilesBase + kHeldLog).constData(), &log) == 0 && log.st_size > 0;
    recordLeftFile();
    // Every checkpoint is this class's own (checkpointAfterCommit), in the
    // place of SQLite's automatic one.
    if (!m_blnReadOnly)
        sqlite3_wal_hook(m_connection, &ZRDDB::logCommitted, this);
}

QByteArray ZRDDB::headerOnDisk() const
{
    sqlite3_file *file = nullptr;
    if (!m_connection || sqlite3_file_control(m_connection, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK
        || !file || !file->pMethods)
        return QByteArray();
    QByteArray header(kHeaderBytes, '\0');
    // A short read fills the rest with zeros, which is what a file cut
    // shorter than its header holds as far as this compares.
    const int rc = file->pMethods->xRead(file, header.data(), int(kHeaderBytes), 0);
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ)
        return QByteArray();
    return header;
}

QByteArray ZRDDB::logHeaderOnDisk() const
{
    sqlite3_file *log = nullptr;
    if (!m_connection || sqlite3_file_control(m_connection, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) != SQLITE_OK
        || !log || !log->pMethods)
        return QByteArray();
    QByteArray header(kLogHeaderBytes, '\0');
    const int rc = log->pMethods->xRead(log, header.data(), int(kLogHeaderBytes), 0);
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ)
        return QByteArray();
    return header;
}

void ZRDDB::recordLeftFile() const
{
    m_leftLogHeader = logHeaderOnDisk();
    m_leftKnown = false;
    struct stat now {};
    if (!m_openFile.known || ::stat(m_openPath.constData(), &now) != 0 || FileIdentity::of(now) != m_openFile)
        return;
    m_leftSize = qint64(now.st_size);
    m_leftChangedNs = changedNs(now);
    m_leftHeader = headerOnDisk();
    m_leftKnown = true;
}

ZRDDB::PlaceChange ZRDDB::changeAtPath() const
{
    if (!m_connection || !m_openFile.known)
        return PlaceChange::None;
    // No file there any more; a path that cannot be asked (a folder
    // without search permission) tells nothing.
    const auto unasked = [] { return errno == ENOENT || errno == ENOTDIR ? PlaceChange::Deleted : PlaceChange::None; };
    struct stat name {};
    if (::lstat(m_openPath.constData(), &name) != 0)
        return unasked();
    struct stat now = name;
    if (S_ISLNK(name.st_mode) && ::stat(m_openPath.constData(), &now) != 0)
        return unasked();
    if (FileIdentity::of(now) != m_openFile)
        return PlaceChange::Replaced;
    // The path reaches the file held by another name than at the open: it
    // was moved and a link to it put in its place, or a link gave way to
    // the file itself. An open from now on names the log after that name,
    // and would not find this connection's: a run killed with saves in it
    // would lose them.
    if (linkedName(m_openPath, name) != m_openReached)
        return PlaceChange::Moved;
    if (!m_leftKnown)
        return PlaceChange::None;
    if (qint64(now.st_size) != m_leftSize || changedNs(now) != m_leftChangedNs || headerOnDisk() != m_leftHeader)
        return PlaceChange::CopiedOver;
    return PlaceChange::None;
}

bool ZRDDB::isMovedWhileOpen() const
{
    return noteMoved();
}

ZRDDB::PlaceChange ZRDDB::placeChange() const
{
    return noteMoved() ? m_change : PlaceChange::None;
}

QString ZRDDB::savesKeptIn() const
{
    noteMoved();
    return m_savesKeptIn;
}

bool ZRDDB::noteMoved() const
{
    if (!m_moved) {
        const PlaceChange change = changeAtPath();
        if (change == PlaceChange::None)
            return false;
        takeInChange(change);
    }
    keepSaves();
    return true;
}

void ZRDDB::takeInChange(PlaceChange change) const
{
    m_moved = true;
    if (change != PlaceChange::CopiedOver) {
        const Whereabouts where = whereaboutsOf(m_openFile);
        m_heldName = where.name;
        if (change == PlaceChange::Deleted && !m_heldName.isEmpty())
            change = PlaceChange::Moved;
        // Reached through a link: the name it leads to is the file's.
        if (change == PlaceChange::Moved && m_heldName.isEmpty()) {
            char *resolved = ::realpath(m_openPath.constData(), nullptr);
            m_heldName = resolved ? QFile::decodeName(resolved) : QString();
            ::free(resolved);
        }
    }
    m_change = change;
    // No check reads the file any more: its own connection would read the
    // path's file, or pair this connection's log with bytes it does not
    // fit, and call either damaged.
    const_cast<ZRDDB *>(this)->stopContentCheck();
    // SQLite's close folds the log into the file and removes the side
    // files by their names: not into bytes copied over the file, and not
    // from under another file. It does neither for a file it finds moved;
    // for one copied over it cannot tell.
    sqlite3_db_config(m_connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    setSideFilesAside();
}

void ZRDDB::setSideFilesAside() const
{
    m_sideFilesNow.clear();
    // Where the side files live, the file beside them may still be the
    // connection's own (the path reached it through a link that now points
    // elsewhere): they belong with it, and stay, and SQLite's close,
    // which finds its file where it opened it, folds and removes them.
    if (m_sideFilesBase.isEmpty())
        return;
    if (m_change != PlaceChange::CopiedOver && isOwnName(m_sideFilesBase, m_openFile)) {
        sqlite3_db_config(m_connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        for (const char *side : {kHeldLog, kHeldIndex})
            m_sideFilesNow << QFile::decodeName(m_sideFilesBase + side);
        return;
    }
    // A log copied over this connection's own with the file (the same
    // file, another header) holds the commits of the file copied in: it
    // stays, and so does the index, which the next open builds anew from
    // it.
    if (m_change == PlaceChange::CopiedOver && logHeaderOnDisk() != m_leftLogHeader)
        return;
    // Bytes copied over the file keep nothing of this run's saves: their
    // log is kept only when it holds some (its pages fit the bytes that
    // were overwritten, for salvage).
    const bool keep = m_change != PlaceChange::CopiedOver || m_saved;
    for (const auto &[side, own] : {std::pair{kHeldLog, m_openLog}, std::pair{kHeldIndex, m_openIndex}}) {
        const QByteArray name = m_sideFilesBase + side;
        // Only the connection's own: a log that came with the new file
        // holds that file's commits.
        if (!own.known || FileIdentity::at(name) != own)
            continue;
        if (!keep) {
            ::unlink(name.constData());
            continue;
        }
        if (m_asideBase.isEmpty())
            m_asideBase = markedPath(QFile::decodeName(m_sideFilesBase), QString::fromLatin1(markOf(m_change)));
        const QByteArray to = QFile::encodeName(m_asideBase) + side;
        if (::rename(name.constData(), to.constData()) == 0) {
            m_sideFilesNow << QFile::decodeName(to);
        } else {
            m_sideFilesNow << QFile::decodeName(name);
            logLine(QStringLiteral("%1: %2 could not be set aside: %3")
                        .arg(QFile::decodeName(m_sideFilesBase), QFile::decodeName(name),
                             fileErrorCause(errno, FileUse::WriteFolder)));
        }
    }
    if (m_change == PlaceChange::CopiedOver && keep) {
        for (const QString &file : std::as_const(m_sideFilesNow)) {
            if (file.endsWith(QLatin1String(kHeldLog)) && !file.startsWith(QFile::decodeName(m_sideFilesBase)))
                m_savesKeptIn = file;
        }
    }
}

void ZRDDB::dropSideFiles() const
{
    for (const QString &file : std::exchange(m_sideFilesNow, QStringList()))
        removeOwn(file, file.endsWith(QLatin1String(kHeldLog)) ? m_openLog : m_openIndex);
}

void ZRDDB::keepSaves() const
{
    if (m_savesSettled || !m_moved || !m_connection)
        return;
    settleSaves();
    // The log of a caller that keeps one (the update utility) says what
    // happened, once.
    if (m_savesSettled)
        logLine(placeSentence(QStringLiteral("changed")));
}

void ZRDDB::settleSaves() const
{
    if (m_change == PlaceChange::CopiedOver) {
        // Nothing to fold: the log fits no bytes on the disk any more.
        m_savesSettled = true;
        return;
    }
    // A checkpoint and a copy need the connection with no transaction and
    // no statement part-way through its rows: later, then (the end of the
    // transaction, the next question, the close).
    if (!sqlite3_get_autocommit(m_connection))
        return;
    for (sqlite3_stmt *statement = sqlite3_next_stmt(m_connection, nullptr); statement;
         statement = sqlite3_next_stmt(m_connection, statement)) {
        if (sqlite3_stmt_busy(statement))
            return;
    }
    m_savesSettled = true;
    // The log goes into the file the connection holds, through its own
    // handles of both (never by name: the path may hold another file): a
    // file renamed or moved within its file system then holds every save.
    // A connection that never wrote has nothing to fold.
    bool folded = !m_saved;
    if (!m_blnReadOnly) {
        int frames = -1;
        int copied = -1;
        const int rc = sqlite3_wal_checkpoint_v2(m_connection, "main", SQLITE_CHECKPOINT_TRUNCATE, &frames, &copied);
        folded = rc == SQLITE_OK && frames == copied;
    }
    if (folded && !m_heldName.isEmpty()) {
        m_savesKeptIn = m_heldName;
        dropSideFiles();
        return;
    }
    // A file without a name goes with the connection's end: what it holds
    // is written whole beside the path, when this run saved anything.
    if (!m_saved) {
        dropSideFiles();
        return;
    }
    if (m_asideBase.isEmpty())
        m_asideBase = markedPath(QFile::decodeName(m_sideFilesBase), QString::fromLatin1(markOf(m_change)));
    if (writeKeptCopy(m_asideBase)) {
        m_savesKeptIn = m_asideBase;
        return;
    }
    for (const QString &file : std::as_const(m_sideFilesNow)) {
        if (file.endsWith(QLatin1String(kHeldLog)))
            m_savesKeptIn = file;
    }
}

bool ZRDDB::writeKeptCopy(const QString &path) const
{
    QString error;
    WorkFile workFile = WorkFile::create(QFile::decodeName(m_sideFilesBase), QStringLiteral("kept"), &error);
    const QString work = workFile.path();
    const auto failed = [&](const QString &why) {
        if (!work.isEmpty())
            removeDatabaseFile(work);
        logLine(QStringLiteral("%1: the saves could not be kept in %2: %3")
                    .arg(QFile::decodeName(m_sideFilesBase), path, why));
        return false;
    };
    if (work.isEmpty())
        return failed(error);
    // Every save is in what the connection reads: the file it holds and
    // its log. The copy holds both in one file, with no log of its own; it
    // is written into the empty work file (owner-only) and synced before
    // it takes its name.
    sqlite3_stmt *vacuum = nullptr;
    int rc = sqlite3_prepare_v2(m_connection, "VACUUM INTO ?", -1, &vacuum, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray into = QFile::encodeName(work);
        sqlite3_bind_text(vacuum, 1, into.constData(), int(into.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(vacuum);
    }
    const QString message = QString::fromUtf8(sqlite3_errmsg(m_connection));
    sqlite3_finalize(vacuum);
    if (rc != SQLITE_DONE)
        return failed(message);
    if (!syncFile(work, &error))
        return failed(error);
    // The set-aside log and index are named after the copy's name: they go
    // first, so that no open ever pairs them with the copy.
    dropSideFiles();
    const QByteArray from = QFile::encodeName(work);
    const QByteArray to = QFile::encodeName(path);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0
        && (errno != EINVAL || ::link(from.constData(), to.constData()) != 0 || ::unlink(from.constData()) != 0))
        return failed(fileErrorCause(errno, FileUse::WriteFolder));
    if (!syncFolder(QFileInfo(path).absolutePath(), &error))
        logLine(error);
    return true;
}

QString ZRDDB::placeSentence(const QString &verb) const
{
    const QString path = m_strDBFile;
    QString what;
    QString next = QStringLiteral(" Start Tessel again to open the file that is now at that place.");
    switch (m_change) {
    case PlaceChange::None:
        return QString();
    case PlaceChange::CopiedOver:
        what = QStringLiteral("another file was copied over it while open");
        break;
    case PlaceChange::Replaced:
        what = m_heldName.isEmpty()
                   ? QStringLiteral("another file was put in its place while open")
                   : QStringLiteral("it was moved to %1 and another file put in its place while open").arg(m_heldName);
        break;
    case PlaceChange::Moved:
        what = QStringLiteral("it was moved to %1 while open").arg(m_heldName);
        next = QStringLiteral(" Start Tessel again to open it there, or move it back first.");
        break;
    case PlaceChange::Deleted:
        what = QStringLiteral("it was deleted while open, or moved to another disk");
        next = QStringLiteral(" Start Tessel again to open another.");
        break;
    }
    QString kept;
    if (!m_savesKeptIn.isEmpty()) {
        if (m_change == PlaceChange::CopiedOver)
            kept = QStringLiteral(" This run's saves went with the bytes copied over; their log is kept in %1.")
                       .arg(m_savesKeptIn);
        else if (m_savesKeptIn == m_heldName)
            kept = m_change == PlaceChange::Moved ? QStringLiteral(" Every save is in that file.")
                                                  : QStringLiteral(" Every save is in %1.").arg(m_savesKeptIn);
        else if (m_savesKeptIn.endsWith(QLatin1String(kHeldLog)))
            kept = QStringLiteral(" What this run saved is kept only in the log %1.").arg(m_savesKeptIn);
        else
            kept = QStringLiteral(" Every save of this run is kept in %1.").arg(m_savesKeptIn);
    }
    return QStringLiteral("The database cannot be ") + verb + QStringLiteral(": ") + what + QStringLiteral(" (")
           + path + QStringLiteral(").") + kept + next;
}

bool ZRDDB::admitAtPlace(sqlite3_stmt *statement, const char *source, bool foldsLog)
{
    // A statement that runs already was let through at its first step; one
    // inside a transaction, at the transaction's first (the commit asks
    // again), unless it would fold the log into the file itself.
    if (sqlite3_stmt_busy(statement))
        return true;
    if (!m_moved && !foldsLog && sqlite3_txn_state(m_connection, "main") != SQLITE_TXN_NONE)
        return true;
    if (!noteMoved() || m_change != PlaceChange::CopiedOver)
        return true;
    // The connection's log and cache fit the bytes that were overwritten:
    // what it would read mixes two libraries.
    captureError(QString::fromLatin1(source), QString::number(SQLITE_READONLY),
                 placeSentence(sqlite3_stmt_readonly(statement) ? QStringLiteral("used") : QStringLiteral("changed")));
    return false;
}

int ZRDDB::logCommitted(void *self, sqlite3 *, const char *, int frames)
{
    static_cast<const ZRDDB *>(self)->checkpointAfterCommit(frames);
    return SQLITE_OK;
}

void ZRDDB::checkpointAfterCommit(int frames) const
{
    m_saved = true;
    // A commit that started the log anew gave it new salts.
    m_leftLogHeader = logHeaderOnDisk();
    if (frames < kCheckpointFrames || m_moved || changeAtPath() != PlaceChange::None)
        return;
    // As SQLite's own: a passive checkpoint, which waits for nobody. The
    // file is taken down as it leaves it, whatever the checkpoint did.
    sqlite3_wal_checkpoint_v2(m_connection, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    recordLeftFile();
}

QString ZRDDB::markedPath(const QString &file, QStringView mark)
{
    const QFileInfo info(file);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    const QString folder = info.absolutePath() + QLatin1Char('/');
    // A link counts, one that leads nowhere too: a copy written there
    // would go where it leads.
    const auto taken = [](const QString &path) {
        struct stat status {};
        return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
    };
    for (int n = 1;; ++n) {
        const QString path = folder + stem + QLatin1Char('-') + mark.toString()
                             + (n > 1 ? QStringLiteral("-%1").arg(n) : QString()) + extension;
        if (!taken(path) && !taken(path + QLatin1String(kHeldLog)) && !taken(path + QLatin1String(kHeldIndex))
            && !taken(path + QStringLiteral("-journal")))
            return path;
    }
}

QString ZRDDB::setAsidePath(const QString &databaseFile)
{
    return markedPath(databaseFile, u"replaced");
}

QString ZRDDB::keptCopyOf(const QString &databaseFile)
{
    const QFileInfo info(databaseFile);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    const QString first = stem + QStringLiteral("-deleted") + extension;
    // markedPath's names: the mark, then a number from 2 on.
    const QRegularExpression numbered(QStringLiteral("^%1-deleted-[0-9]+%2$")
                                          .arg(QRegularExpression::escape(stem), QRegularExpression::escape(extension)));
    QString newest;
    QDateTime newestTime;
    const QFileInfoList candidates =
        info.absoluteDir().entryInfoList({stem + QStringLiteral("-deleted*")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo &candidate : candidates) {
        if (candidate.fileName() != first && !numbered.match(candidate.fileName()).hasMatch())
            continue;
        if (newest.isEmpty() || candidate.lastModified() > newestTime) {
            newest = candidate.absoluteFilePath();
            newestTime = candidate.lastModified();
        }
    }
    return newest;
}
