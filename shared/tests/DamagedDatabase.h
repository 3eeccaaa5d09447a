#pragma once

// A database file damaged on purpose, as a fault of the disk damages one: a
// page of a table's rows overwritten, away from the header and the schema,
// so that an open that reads only those succeeds and only a read of the
// whole file (or of that table) finds the damage.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sqlite3.h>

// Overwrites the middle one of the pages that hold the table's rows in the
// closed database file, keeping the file's size; false when the table has
// no page of its own or the file cannot be written.
inline bool damageTablePage(const QString &path, const char *table)
{
    qint64 page = 0;
    qint64 pageSize = 0;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt *find = nullptr;
        if (sqlite3_prepare_v2(db,
                               "SELECT (SELECT page_size FROM pragma_page_size), pageno FROM dbstat "
                               "WHERE name = ?1 AND pagetype = 'leaf' ORDER BY pageno LIMIT 1 OFFSET "
                               "(SELECT count(*) / 2 FROM dbstat WHERE name = ?1 AND pagetype = 'leaf')",
                               -1, &find, nullptr)
            == SQLITE_OK) {
            sqlite3_bind_text(find, 1, table, -1, SQLITE_STATIC);
            if (sqlite3_step(find) == SQLITE_ROW) {
                pageSize = sqlite3_column_int64(find, 0);
                page = sqlite3_column_int64(find, 1);
            }
        }
        sqlite3_finalize(find);
    }
    sqlite3_close(db);
    if (page < 2 || pageSize <= 0)
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.seek((page - 1) * pageSize)
           && file.write(QByteArray(int(pageSize), '\xA5')) == pageSize;
}

// Overwrites the first page of the closed database file's list of free
// pages (the pages that rows left): a damage that only the whole-file check
// reads, as no query and no copy of the rows looks at that list. False when
// the file has no free page or cannot be written.
inline bool damageFreeList(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const QByteArray header = file.read(100);
    if (header.size() < 100)
        return false;
    const auto number = [&header](int at, int bytes) {
        qint64 n = 0;
        for (int i = 0; i < bytes; ++i)
            n = (n << 8) | quint8(header[at + i]);
        return n;
    };
    // The page size (1 stands for 65536) and the first trunk page of the
    // free list.
    const qint64 pageSize = number(16, 2) == 1 ? 65536 : number(16, 2);
    const qint64 trunk = number(32, 4);
    if (trunk < 2 || pageSize <= 0)
        return false;
    return file.seek((trunk - 1) * pageSize) && file.write(QByteArray(int(pageSize), '\xA5')) == pageSize;
}

// Runs one statement on the closed database file (in write-ahead-log mode)
// and closes it without folding the log into the file, as a program ended
// after its commit leaves it: the commit is in "<path>-wal" alone. The new
// row's key, or 0 when the statement failed or nothing was left in a log.
inline qint64 commitIntoTheLogOnly(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    qint64 key = 0;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
        && sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr) == SQLITE_OK
        && sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        key = sqlite3_last_insert_rowid(db);
    sqlite3_close(db);
    return QFile::exists(path + QStringLiteral("-wal")) ? key : 0;
}
