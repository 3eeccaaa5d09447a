#pragma once

// Line encodings shared by the two company exchange formats: how one value
// becomes the text of one line and back. Everything is independent of the
// user's locale ("." decimal point, English month names).
//
// Readers hand back std::nullopt where a line is not taken, so that the
// caller can leave its field as it was.

#include "LineFile.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace exchange {

// Line index of a file, or nullptr when the file has no such line.
inline const QStringView *lineAt(const FileLines &lines, int index)
{
    return lines.at(index);
}

// Sets a line when the array has it; a writer never grows or overruns the
// array it was handed.
inline void setLine(QStringList &lines, int index, const QString &text)
{
    if (index >= 0 && index < lines.size())
        lines[index] = text;
}

// What writing a text into an exchange file does to it. A file holds
// Windows-1252 text, one value a line, and the reader takes a file of at
// most LineFile::MaxBytes; these rules keep every written text inside that.
enum TextChange : unsigned {
    LineBreaks = 1u << 0,        // a single-line field's line breaks became blanks
    Unencodable = 1u << 1,       // characters outside Windows-1252 became "?"
    ControlCharacters = 1u << 2, // control characters (TAB aside) were left out
    NotesMarker = 1u << 3,       // notes hold the letter U+00FE or U+00DE, which reads back as a line break
    Cut = 1u << 4,               // longer than the field's limit: cut
};

// Longest text a single-line field and the notes are written with. Every
// text of a company at its limit still gives a file the reader takes.
constexpr qsizetype MaxTextLength = 16000;
constexpr qsizetype MaxNotesLength = 1000000;

struct FileText
{
    QString text;          // what the line holds
    unsigned changes = 0;  // TextChange flags
};

// A single-line text field: each line break (CR LF, CR or LF) becomes one
// blank, since a break would move every later line of the file; control
// characters go, characters outside Windows-1252 become "?" (one for a
// character outside the basic plane), and the text is cut at MaxTextLength.
// "a\r\nb" gives "a b"; "x\u4e2dy" gives "x?y".
FileText fileText(const QString &text);
inline QString singleLine(const QString &text) { return fileText(text).text; }

// Company notes folded into one line: each line break (CR LF, LF CR, a lone
// CR or a lone LF) becomes the character U+00FE (byte 0xFE in
// Windows-1252); otherwise as fileText, cut at MaxNotesLength. Unfolding
// turns every U+00FE or U+00DE back into CR LF, so "a\nb" comes back as
// "a\r\nb".
FileText fileNotes(const QString &notes);
inline QString foldNotes(const QString &notes) { return fileNotes(notes).text; }
QString unfoldNotes(QStringView line);

// A single-precision value as text: up to 7 significant digits, "." as the
// decimal point, no grouping ("1.5", "-0.25", "0"). Empty for a value that
// is not finite.
QString decimalText(float value);
// An array element: written at single precision when it fits, so that it
// reads back the same as the element the reader would make.
QString elementText(double value);

// Number-prefix rule: the leading number of the text (blanks skipped,
// 0 when there is none), at single precision; nullopt when it lies
// outside the single-precision range.
std::optional<float> leadingSingle(QStringView text);
// The same rounded to a whole number, halves to even, in -32768..32767.
std::optional<int> leadingInteger(QStringView text);
// Strict rule: the whole line, blanks around it aside, is one number.
std::optional<double> strictNumber(QStringView text);
std::optional<float> strictSingle(QStringView text);
std::optional<int> strictInteger(QStringView text);
// Strict whole number; any value but 0 is true.
std::optional<bool> strictBoolean(QStringView text);
inline QString booleanText(bool value) { return value ? QStringLiteral("-1") : QStringLiteral("0"); }

// Dates. The null date (no date) counts as the zero date in arithmetic.
QDateTime vbDate(const QDateTime &date);
// The date of a line in any accepted form ("Dec/31/2004", "12/31/2004",
// "2004-12-31", ...); null when the line is no date.
QDateTime parseDate(QStringView text);
// Between 2 Jan 1900 and 30 Nov 2999: what the own format accepts.
bool isValidDate(const QDateTime &date);
// "MMM/DD/YYYY" with English month names; empty for a null date.
QString dateText(const QDateTime &date);

// Array lines: elements joined by TAB. Reading always gives count
// elements; a missing part or one that does not convert gives the default
// (0, false, no date).
QString joinDecimals(const QVector<double> &values, int count);
QString joinBooleans(const QVector<bool> &values, int count);
QString joinIntegers(const QVector<int> &values, int count);
QString joinDates(const QVector<QDateTime> &values, int count);
QVector<double> splitDecimals(QStringView line, int count);
QVector<bool> splitBooleans(QStringView line, int count);
QVector<int> splitIntegers(QStringView line, int count);
QVector<QDateTime> splitDates(QStringView line, int count);

} // namespace exchange
