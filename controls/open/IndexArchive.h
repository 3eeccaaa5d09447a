#pragma once

// Extraction of the member service's index archive. Only the index text is
// taken out of the archive: the entry named "kdfIndex.txt" (any letter
// case), at the top or inside a folder. No path is ever built from an entry
// name: the text is written to targetFolder + "kdfIndex.txt", replacing an
// existing file, with the entry's modification time (the index date is read
// from it). Entries with names that would leave the folder (absolute paths,
// "..", backslashes, drive letters), encrypted entries, links and entries
// larger than the index limit are refused.

#include <QString>

namespace IndexArchive {

// "OK", or a report of what went wrong (one or more lines, CR LF ended).
QString ExtractKDFIndex(const QString &archivePath, const QString &targetFolder);

// True when the entry name is a plain relative path that stays inside the
// folder it would be extracted to.
bool isSafeEntryName(const QString &name);

} // namespace IndexArchive
