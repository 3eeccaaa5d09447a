#pragma once

// Small text, array and date routines shared by the libraries: joining and
// splitting the array lines of the exchange files, quoting and escaping
// texts, the date range the files accept, and strike flags kept as text
// ("1"/"0" per element).

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace mdlKDFMisc {

// Value kinds for JoinArray and SplitFixed (the codes of the variant types).
enum VarType : int {
    vbInteger = 2,  // 16-bit whole number
    vbLong = 3,     // 32-bit whole number
    vbSingle = 4,
    vbDouble = 5,
    vbCurrency = 6, // four decimals
    vbDate = 7,
    vbString = 8,
    vbBoolean = 11,
    vbDecimal = 14,
    vbByte = 17,
};

// True when the calendar day lies from 2 Jan 1900 to 30 Nov 2999 (time of
// day ignored). The zero date and a null date are not valid.
bool IsValidDate(const QDate &date);
bool IsValidDate(const QDateTime &date);

// The last day of the date's month, at midnight. A null date gives a null
// date.
QDateTime LastDayOfMonth(const QDateTime &datDate);

// A fiscal year's end moved by whole years (Add Year 1, Remove Year -1), at
// midnight: a month's last day stays its month's last day (Dec/31/2025 ->
// Dec/31/2026, Feb/29/2024 -> Feb/28/2025, Feb/28/2023 -> Feb/29/2024), any
// other day keeps its day (Sep/27/2025 -> Sep/27/2026). A null date gives a
// null date. Every window that opens or drops a fiscal year moves the end
// date with it, so that the quarters after it are named after the right
// fiscal year.
QDateTime FiscalYearEndAfter(const QDateTime &datLastFY, int years);

// Joins elements start..end of an array as text, each turned into text by
// the value kind:
//   vbDate     a date (or a text that reads as a date) that IsValidDate
//              accepts, as "MMM/DD/YYYY" with English month names
//              ("Dec/16/2026"); anything else "".
//   vbString   the element's text.
//   vbBoolean  -1 for a non-zero number (true included), 0 otherwise.
//   others     a number (or a text that reads as one) as its text, an
//              element without a value as "", anything else 0. With
//              vbSingle a number is written at single precision (7 digits).
// An end below 0 or past the last index becomes the last index; a start
// below 0 becomes 0; both corrections are written back. The result is ""
// when start then lies past the last index.
QString JoinArray(const QVariantList &values, const QString &delimiter, int &start, int &end, int kind);
QString JoinArray(const QVector<double> &values, const QString &delimiter, int &start, int &end, int kind);
QString JoinArray(const QVector<bool> &values, const QString &delimiter, int &start, int &end, int kind);
QString JoinArray(const QVector<QDateTime> &values, const QString &delimiter, int &start, int &end, int kind);
QString JoinArray(const QStringList &values, const QString &delimiter, int &start, int &end, int kind);

// Removes leading and trailing blanks (spaces only: tabs and line breaks
// stay), as stored texts are trimmed: " ONL " gives "ONL", "a\n " gives "a\n".
QString TrimBlanks(const QString &text);

// Trims blanks and wraps the text in quotes: in the quote character when it
// is an apostrophe (39) or a double quote (34); otherwise in double quotes
// when the text holds an apostrophe, else in apostrophes. Characters inside
// are not changed.
QString QuoteText(const QString &text, int quoteChar = 0);

// Replaces every occurrence of sought (letter case ignored) in text, going
// on after each inserted replacement, so a replacement that contains the
// sought text does not loop. An empty sought text changes nothing.
void ReplaceString(QString &text, const QString &sought, const QString &replacement);

// Cuts the text at each delimiter (exact comparison). One empty piece after
// the last delimiter is dropped ("a,b," gives a and b; "," gives one empty
// piece). An empty delimiter or text gives an empty list.
QStringList SplitString(const QString &delimiter, const QString &text);

// Cuts the text at each delimiter into exactly count elements. Piece i is
// converted to the value kind (vbInteger, vbLong, vbSingle, vbDouble,
// vbCurrency, vbDate, vbBoolean, vbDecimal, vbByte; other kinds keep the
// text); a piece that does not convert (empty, a word where a number is
// due, out of range) stays as text. Elements without a piece, and all
// elements when the delimiter or the text is empty, get the default value.
// Pieces beyond count are dropped; a count of 0 or less gives an empty list.
// Numbers come back as double (float for vbSingle), whole numbers as int,
// Booleans as bool, dates as QDateTime.
QVariantList SplitFixed(const QString &delimiter, const QString &text, int count, const QVariant &defaultValue, int kind);

// Field n (1-based; n <= 1 gives the first) of the text cut at the
// character with that code; empty when the text has fewer than n fields.
// "|(000)|(Mil.)|" field 1 is "", field 3 "(Mil.)", field 5 "".
QString GetDelimitedField(int n, const QString &text, int charCode);

// Doubles every apostrophe (O'Neil -> O''Neil).
QString EscapeApostrophes(const QString &text);

// Strike flags as text: one character per element, "1" for true.
// StrikeTextToArray reads count flags from the 1-based start position;
// count 0 means the whole text. A character other than "1", or a position
// outside the text, gives false. Empty when the count comes out 0 or less.
QVector<bool> StrikeTextToArray(const QString &text, int start, int count);
QString StrikeArrayToText(const QVector<bool> &flags);
// Variant elements: "1" for a non-zero number or true, "0" otherwise.
QString StrikeArrayToText(const QVariantList &flags);

} // namespace mdlKDFMisc
