#pragma once

// File work around the company database: telling a file's kind by its
// header, copying a closed database with its write-ahead log, converting a
// file of the older engine, and the automatic backup's name. Backups
// themselves are DatabaseBackup's. A finished file goes into place through
// ZRDDB::replaceFile.

#include <QDateTime>
#include <QString>

namespace dbfiles {

enum class FileKind {
    Missing, // no such file, or it cannot be read
    SQLite,  // "SQLite format 3" header
    Jet,     // "Standard Jet DB" / "Standard ACE DB" at offset 4
    Other,
};
FileKind fileKind(const QString &path);

// Copies a database file that no connection of ours holds to a new file
// (owner-only), its write-ahead log with it, so that commits still in the
// log are not lost. A file at the target is replaced.
bool copyDatabase(const QString &from, const QString &to, QString *error);

// Removes a database file with its log and shared-memory files.
void removeDatabase(const QString &path);

// Converts a database file of the older engine (Jet) into a new SQLite file
// with the same tables, columns and column order, in a child process
// (Tessel_JetConvert beside the program) run in the C locale. A crash or
// failure of the child reports the file as damaged. False with the cause
// as said after the file's path ("the database file is damaged") in *error.
bool convertJetDatabase(const QString &jetFile, const QString &sqliteFile, QString *error);

// The automatic backup's name in folder: "Tessel-YYYYMMDD-HHMMSS.bak";
// when that name is taken, "-2", "-3", ... before the extension, so no
// backup replaces another.
QString automaticBackupPath(const QString &folder, const QDateTime &now);

} // namespace dbfiles
