#pragma once

// The stored date text of the database, "YYYY-MM-DD HH:MM:SS" in local time,
// written and read without Qt's general date formatter and parser, which
// cost several time-zone lookups per value. Used by ZRDDB and ZRDStatement
// only.

#include <QDateTime>

namespace zrddbDates {

// Writes the 19 characters of a valid date of the years 1 to 9999 (local
// time; another time spec is converted); false for any other date.
bool format(const QDateTime &date, char (&out)[19]);

// The stored forms "yyyy-MM-dd", "yyyy-MM-dd HH:mm" and "yyyy-MM-dd
// HH:mm:ss" (a "T" in place of the blank), exactly, as local time. Null for
// any other text (the caller may then try the general parser), and for a
// local time that does not exist (a clock moved forward).
QDateTime parse(const char *text, qsizetype length);
QDateTime parse(const QChar *text, qsizetype length);

} // namespace zrddbDates
