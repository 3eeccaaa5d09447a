#pragma once

// The files the program writes itself, recognised here once for every
// road: its logs (wherever the settings PriceUpdateLogFile and
// KDFUpdateLogFile put them), its library and the files beside it, and
// what it keeps in its data folder ("Update.Log", "UPDATE.LOG", "updates",
// "Backup", "LXBackup"). Such a file reaches the
// program by many roads (the command line, a second start, a drop, the
// price window's file choice, the data-file update's folder) once the
// desktop hands the program's own log back to it; read as a price file it
// would be refused line by line, and the log written over the very file
// the user asked to see. No road reads one as a price file or a data file.
//
// The downloads in the data folder ("TARNDATA": the member data service's
// data files, the quote service's "quotes.csv") are not among them: they
// are the program's input, read on purpose by the same roads, and reading
// one writes nothing over it. A road that writes a file the user chooses
// (whatWritingWouldReplace) writes none of them either.

#include <QString>

class QWidget;
class ZRDRegistry;

namespace OwnFiles {

// What the file is to the program, in words that follow "Tessel writes
// this file itself: "; empty for a file the program does not write (or
// one that is not there).
//   <data>/PRICE_UP.TXT, the price log      -> "it is its log of the price updates"
//   <data>/UPDATE.LOG                       -> "it is the log of its update script"
//   <data>/Backup/Tessel.bak                -> "it is in its folder of library backups"
//   <data>/TARNDATA/quotes.csv, ~/a.csv     -> ""
QString whatItIs(const QString &path, ZRDRegistry &settings);

// What writing over the file at the path would replace of the program's
// own, for a road that writes a file the user chooses (Backup Database, a
// company saved to a data file): the files whatItIs names, also by their
// name where nothing is there yet (the library's -wal, -shm and -journal
// come and go with its use; a log is made at its first use); and the files
// the program writes that no road reads: its settings and their locks, the
// settings of its update check (Tessel.ini in the data folder), its
// lock files, the update utility's backup beside the library, the copies
// of the library it sets aside, its downloads. Empty for a file it does
// not write.
//   <data>/Tessel.db-wal                   -> "it is its library"
//   <data>/UPDATE.LOG (not yet there)      -> "it is the log of its update script"
//   <data>/Tessel.lock                     -> "it is one of its lock files"
//   ~/Documents/TESSEL.BAK                 -> ""
QString whatWritingWouldReplace(const QString &path, ZRDRegistry &settings);

// Why a road does not write writtenAs ("A backup") over the file; empty
// when it may:
//   <data>/UPDATE.LOG, "A backup" -> "Tessel writes this file itself: it
//     is the log of its update script. A backup is not written over it."
QString notWrittenBecause(const QString &path, ZRDRegistry &settings, const QString &writtenAs);

// Why a road does not read the file as readAs ("a price file", "a data
// file"); empty when it may:
//   the price log, "a price file" -> "Tessel writes this file itself: it is
//     its log of the price updates. It is not read as a price file."
QString notReadBecause(const QString &path, ZRDRegistry &settings, const QString &readAs);

// The one guard of every road that reads a price file or a data file,
// asked before the file is read: true when the program writes the file
// itself. The file is then shown to the user in the program's own
// read-only window over owner (a text; with notReadBecause as its note),
// or named in a message (any other file); the road reads nothing. A road
// that reads many files in one run (the data-file update) names such a
// file with notReadBecause among those it could not read instead.
bool shownInstead(const QString &path, ZRDRegistry &settings, QWidget *owner, const QString &readAs);

} // namespace OwnFiles
