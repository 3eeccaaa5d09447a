#pragma once

// The companies of a comparison or a review report, loaded from their
// entries. An entry is a database id when its number is above 0, otherwise
// the path of a company data file. A company counts as loaded when it has
// an id of at least 1, or both a name and a symbol.
//
// An entry that cannot be read is said as the open of a company says it:
// which company or file, and the cause the database or the file reader
// gave (unreadText). The loaders collect those texts for their callers,
// which tell the user once for all the entries of a document.

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <optional>

class Localizer;
class ZRDCompany;
class zrdLoader;
enum class ZRDListTable;
using ZRDCompanyPtr = std::shared_ptr<ZRDCompany>;

namespace DocumentCompanies {

// One company per entry; null for an entry that did not load, or for no
// loader. unread (may be null) then receives why (unreadText) for an entry
// that could not be read: a company of the library whose read failed, or a
// data file. A company no longer in the library (deleted) only leaves its
// place empty.
ZRDCompanyPtr loadEntry(zrdLoader *loader, const QString &entry, QStringList *unread = nullptr,
                        const Localizer *strings = nullptr);
// One slot per entry, in order; a slot stays null where its entry did not
// load. ("12", "bad", "14") -> (A, null, B), and unread gets the text of
// "bad".
QVector<ZRDCompanyPtr> positional(zrdLoader *loader, const QStringList &entries, QStringList *unread = nullptr,
                                  const Localizer *strings = nullptr);
// Only the companies that loaded, packed from index 0; nothing when none
// did. ("12", "bad", "14") -> (A, B); ("bad") -> nullopt.
std::optional<QVector<ZRDCompanyPtr>> packed(zrdLoader *loader, const QStringList &entries,
                                             QStringList *unread = nullptr, const Localizer *strings = nullptr);

// Reads a company data file by its kind: the own format for a name ending
// in ".SDF" (any letter case), the older one otherwise. False when the
// reader refused it; the loader's lastFileCause() then says why.
bool readDataFile(zrdLoader &loader, const QString &path, ZRDCompany &company);

QStringList entriesOf(const QVector<qint32> &ids);
// Each entry's number (a file path gives 0).
QVector<qint32> idsOf(const QStringList &entries);

// What the user is told of an entry that gave no company, right after the
// read that failed (the loader still holds its cause):
//   a database id  "Bad or missing from database." (string 356), "\r",
//                  "CompanyID = 12", the company's name and symbol where
//                  the company list still reads them (" (Acme Tools,
//                  ACME)"), and the database's cause after a blank line
//                  ("<library>: database disk image is malformed"); a
//                  company that is not there has no cause;
//   a data file    one that cannot be read: "Main\rBad or missing <path>";
//                  one that reads but holds no company: "Invalid file
//                  format.\r<path>", and the reader's cause after a blank
//                  line.
QString unreadText(zrdLoader &loader, const QString &entry, const Localizer *strings = nullptr);
// The data-file half of unreadText, for a path.
QString unreadFileText(zrdLoader &loader, const QString &path);

// The same for a stored record of the document tables (key "ComparisonID",
// "DOLMReportID") whose read failed: string 356, the key and id, the name
// when known (" (Tech stocks)"), the cause after a blank line.
QString unreadRecordText(const QString &key, qint32 id, const QString &name, const QString &cause,
                         const Localizer *strings = nullptr);

// The name the document table still reads for a stored record whose rows
// did not read ("Tech stocks"), or "": table Comparison or DOLMReport,
// key "ComparisonID" or "DOLMReportID".
QString storedRecordName(zrdLoader &loader, const QString &table, const QString &key, qint32 id);

// The name the library stores under a key of its companies (table
// Company), comparisons (Comparison) or review reports (DOLMReport), as
// its list reads it, blanks at the ends cut: read false when the list does
// not read (damage: nothing is known), found false when no record has the
// key.
struct StoredName
{
    bool read = false;
    bool found = false;
    QString name;
};
StoredName storedNameUnder(zrdLoader &loader, ZRDListTable table, qint32 id);

// unreadRecordText for a stored record whose read just failed, with the
// name the table still reads and the loader's cause (readCause); "" when
// the read failed for no cause (a record with no rows left).
QString unreadStoredRecord(zrdLoader &loader, const QString &table, const QString &key, qint32 id,
                           const Localizer *strings = nullptr);

// Whether the library's company of that key still has that ticker symbol
// (blanks at the ends and letter case aside): the stored company a data
// file was written from, not a later one under a key used again. False
// when the library holds no such company or its list does not read, or
// for an empty symbol.
bool storedUnderSymbol(zrdLoader &loader, qint32 id, const QString &symbol);

// The cause of the loader's last failed database read as the user reads
// it: the library's file and the database's words ("/home/u/.local/share/
// Tessel/Tessel.db: database disk image is malformed"); "" when the last
// read failed for no cause (nothing matched).
QString readCause(zrdLoader &loader);

// "Invalid file format.", the path, and what the reader found after a
// blank line (when it says anything).
QString invalidFileText(const QString &path, const QString &cause);

} // namespace DocumentCompanies
