#pragma once

// Line encodings shared by the two company exchange formats: how one value
// becomes the text of one line and back. Everything is independent of the
// user's locale ("." decimal point, English month names).
//
// Readers hand back std::nullopt where a line is not taken, so that the
// caller can leave its field as it was.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace exchange {

// Line index of a file, or nullptr when the file has no such line.
inline const QString *lineAt(const QStringList &lines, int index)
{
    return index >= 0 && index < lines.size() ? &lines[index] : nullptr;
}

// Sets a line when the array has it; a writer never grows or overruns the
// array it was handed.
inline void setLine(QStringList &lines, int index, const QString &text)
{
    if (index >= 0 && index < lines.size())
        lines[index] = text;
}

// A single-line text field: each line break (CR LF, CR or LF) becomes one
// blank, since a break would move every later line of the file.
QString singleLine(const QString &text);

// Company notes folded into one line: LF dropped, CR replaced by the
// character U+00FE (byte 0xFE in Windows-1252). Unfolding turns every
// U+00FE or U+00DE back into CR LF.
QString foldNotes(const QString &notes);
QString unfoldNotes(const QString &line);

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
std::optional<float> leadingSingle(const QString &text);
// The same rounded to a whole number, halves to even, in -32768..32767.
std::optional<int> leadingInteger(const QString &text);
// Strict rule: the whole line, blanks around it aside, is one number.
std::optional<float> strictSingle(const QString &text);
std::optional<int> strictInteger(const QString &text);
// Strict whole number; any value but 0 is true.
std::optional<bool> strictBoolean(const QString &text);
inline QString booleanText(bool value) { return value ? QStringLiteral("-1") : QStringLiteral("0"); }

// Dates. The null date (no date) counts as the zero date in arithmetic.
QDateTime vbDate(const QDateTime &date);
// The date of a line in any accepted form ("Dec/31/2004", "12/31/2004",
// "2004-12-31", ...); null when the line is no date.
QDateTime parseDate(const QString &text);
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
QVector<double> splitDecimals(const QString &line, int count);
QVector<bool> splitBooleans(const QString &line, int count);
QVector<int> splitIntegers(const QString &line, int count);
QVector<QDateTime> splitDates(const QString &line, int count);

} // namespace exchange
