#pragma once

// Helpers that reproduce the behaviour stored files and formats depend on:
// dates with the zero date, bounds-checked array reads, number and date
// formatting, leading-number parsing, rounding, date arithmetic, the
// Windows-1252 text codec and colours held as 0x00BBGGRR longs.
//
// Everything here is independent of the user's locale: numbers use "." as
// the decimal point and "," for grouping, dates use English month and day
// names and "/" as the date separator.

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QString>
#include <QVector>

#include <optional>

namespace vb {

// The zero date, 30 Dec 1899 00:00: what an unset date member holds.
inline QDateTime zeroDate()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

inline bool isZeroDate(const QDateTime &d)
{
    return d.isValid() && d == zeroDate();
}

// Element of an array, or 0 when the index lies outside it: arrays loaded
// from old data can be shorter than their full length.
template <typename T>
inline T at(const QVector<T> &values, qsizetype index, T fallback = T())
{
    return index >= 0 && index < values.size() ? values[index] : fallback;
}

// ---------------------------------------------------------------------------
// Numbers to text

// Formats a number by a numeric pattern:
//   0  digit always shown          #  digit shown only when significant
//   .  decimal point               ,  thousands grouping between digit
//                                     placeholders; commas right before the
//                                     point (or the end) divide by 1000 each
//   %  multiplies by 100, shown    E+ E- e+ e-  scientific notation
//   "text" and \c  literal text; any other character is shown as it is.
// Up to four sections separated by ";": positive; negative; zero; null.
// A negative section replaces the minus sign; an empty negative or zero
// section falls back to the first section. Halves round away from zero on
// the number's 15-digit decimal form (1.005 with "0.00" gives "1.01").
// A negative value that rounds to zero in the first section shows no
// minus sign ("-0.00" is never produced).
// Named formats (any case): "General Number", "Currency" ($#,##0.00, with
// parentheses when negative), "Fixed", "Standard", "Percent", "Scientific",
// "Yes/No", "True/False", "On/Off". An empty pattern gives cstrDouble().
QString format(double value, const QString &pattern);
// The same for a single-precision value, rounded on its 7-digit decimal
// form, so that 2.675f (stored as 2.67499995...) gives "2.68" with "0.00"
// as it reads. Use it for sng members.
QString formatSingle(float value, const QString &pattern);

// Formats a date by a date pattern (letters in any case):
//   d dd ddd dddd   day, two-digit day, day name abbreviated, full
//   m mm mmm mmmm   month, two-digit month, English month name abbr., full
//                   (m/mm right after h/hh are minutes)
//   y yy yyyy       day of the year, two-digit year, four-digit year
//   q  quarter      w  weekday 1 (Sunday) to 7    ww  week of the year
//   h hh n nn s ss  hours, minutes, seconds; AM/PM am/pm A/P a/p AMPM
//   ddddd dddddd    short date (m/d/yyyy), long date
//   c               general date   ttttt  long time   /  ":"  separators
//   "text" and \c   literal text.
// Named formats: "General Date", "Long Date", "Medium Date", "Short Date",
// "Long Time", "Medium Time", "Short Time". A null date gives "".
QString formatDate(const QDateTime &date, const QString &pattern);
QString formatDate(const QDate &date, const QString &pattern);

// English month name of month 1-12 ("Dec" or "December"); "" outside.
QString monthName(int month, bool abbreviated = false);

// English day name of a day of the week 1 (Monday) to 7 (Sunday), the
// numbering of QDate::dayOfWeek(); "" outside.
QString weekdayName(int dayOfWeek, bool abbreviated = false);

// Number to text as a single-precision value is turned into text: at most
// 7 significant digits, no trailing zeros or point, "-" for negatives,
// exponent form ("1.234568E+07", "1E-05") when the digits do not fit.
// The str... forms add one leading blank for a value that is not negative.
QString cstrSingle(float value);
QString strSingle(float value);
// The same for a double-precision value, with 15 significant digits.
QString cstrDouble(double value);
QString strDouble(double value);
// The characters of cstrSingle / cstrDouble written at out, without
// allocating; returns the end. out needs room for NumberCharsMax.
constexpr int NumberCharsMax = 32;
char *cstrSingleChars(char *out, float value);
char *cstrDoubleChars(char *out, double value);
// A whole number with a leading blank when it is not negative (" 5", "-5").
QString strLong(qint64 value);

// ---------------------------------------------------------------------------
// Text to numbers

// The leading number of a text, 0 when there is none. Blanks, tabs and line
// feeds anywhere are skipped; [sign] digits [. digits] [E|D [sign] digits];
// "&H" hex and "&O" octal digits are read in those bases as 16-bit two's
// complement values when they fit 16 bits ("&HFFFF" gives -1), else as
// 32-bit ones; more digits than 32 bits hold give 0. The first character
// that cannot continue the number ends it ("1,5" gives 1).
double val(const QString &text);

// The whole text, blanks around it aside, read as one number in the C
// locale: sign, digits, optional point and digits, optional exponent, or
// &H/&O forms. Empty when it is not exactly one number or not finite.
std::optional<double> toNumber(const QString &text);
inline bool isNumeric(const QString &text) { return toNumber(text).has_value(); }

// ---------------------------------------------------------------------------
// Rounding

// Rounds to the given number of decimals, halves to the even digit
// (2.5 -> 2, 3.5 -> 4, 2.675 with 2 -> 2.68 on its decimal form).
// Decimals are limited to 0..15; a non-finite value comes back unchanged.
double roundHalfEven(double value, int digits = 0);

// Whole-number conversions with halves to even. cint keeps the 16-bit range
// of the stored files (-32768..32767), clng the 32-bit range; a value
// outside the range (or not finite) gives no value.
std::optional<int> cint(double value);
std::optional<qint32> clng(double value);

// A value rounded to single precision; no value when it lies beyond the
// single range or is not finite.
std::optional<float> csng(double value);

// ---------------------------------------------------------------------------
// Dates

// The date of year, month and day, where a month outside 1..12 moves into
// the neighbouring years and a day outside the month moves into the
// neighbouring months (day 0 is the last day of the month before). Years
// 0-29 mean 2000-2029 and 30-99 mean 1930-1999. Time is 00:00. Null when
// the result lies outside years 100..9999.
QDateTime dateSerial(int year, int month, int day);

// Adds n intervals to a date. Intervals (any case): "yyyy" years, "q"
// quarters, "m" months, "d", "y" and "w" days, "ww" weeks, "h" hours,
// "n" minutes, "s" seconds. Adding months keeps the day when the target
// month has it and otherwise gives that month's last day (Jan 31 + 1 m =
// Feb 28/29). Null for an unknown interval, a null date or a result
// outside years 100..9999.
QDateTime dateAdd(const QString &interval, qint64 n, const QDateTime &date);

// Intervals between two dates, d2 minus d1, by counting the boundaries
// crossed: "yyyy" year ends, "q" quarter ends, "m" month ends, "d"/"y"
// midnights, "ww" Sundays, "h"/"n"/"s" hour, minute, second boundaries;
// "w" counts whole weeks of days (7 days). So Dec 31 to Jan 1 is 1 year,
// 1 quarter and 1 month. 0 for an unknown interval or a null date.
qint64 dateDiff(const QString &interval, const QDateTime &d1, const QDateTime &d2);

// Dates as day numbers: day 0 is the zero date, the fraction is the time of
// day (for negative numbers the fraction still counts forward from
// midnight: -1.25 is 29 Dec 1899 06:00). A null date gives 0; a number
// outside years 100..9999 or not finite gives a null date.
double toSerial(const QDateTime &date);
QDateTime fromSerial(double serial);

// Reads the date texts that files and typed input hold, independent of the
// locale: "Dec/16/2026", "Dec 16, 2026", "16 Dec 2026", "16-Dec-26",
// "December 2026", "12/16/2026", "12-16-26", "2026-12-16" with an optional
// "HH:MM[:SS]" (or "T" and the time; "AM"/"PM" accepted) after the date,
// and a time alone (on the zero date). Month names in English, abbreviated
// or full, any case. Two-digit years 0-29 are 2000-2029, 30-99 are
// 1930-1999. A month and day without a year take the current year (from
// ZRDClock); yearTaken, when given, tells whether that happened ("12/31",
// "Dec 16"), for readers of files, where a year left out is a line cut
// short rather than this year. Null when the text is not such a date.
QDateTime parseDate(const QString &text, bool *yearTaken = nullptr);
inline bool isDate(const QString &text) { return parseDate(text).isValid(); }

// ---------------------------------------------------------------------------
// Windows-1252 text, used by every exchange and settings file.

// Bytes to text; the five unused bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to
// the control characters of the same value, so every byte survives a round
// trip.
QString fromCp1252(const QByteArray &bytes);
// Text to bytes; a character the code page lacks becomes "?".
QByteArray toCp1252(const QString &text);
// Whether the code page holds the character (the five unused bytes count
// as the control characters they decode to).
bool isCp1252(char16_t c);

// ---------------------------------------------------------------------------
// Colours stored as longs, 0x00BBGGRR.

// The colours the forms name, as long values (0x00BBGGRR).
namespace color {
constexpr qint32 Black = 0x000000;
constexpr qint32 Red = 0x0000FF;
constexpr qint32 Green = 0x008000;
constexpr qint32 Yellow = 0x00FFFF;
constexpr qint32 Blue = 0xFF0000;
constexpr qint32 Purple = 0x800080;
constexpr qint32 White = 0xFFFFFF;
} // namespace color

// 0x00BBGGRR as its colour (0x0000FF red). A value with the top bit set,
// 0x80000000 + index, is a colour of the desktop: the application
// palette's colour for that index (0x8000000F button face, 0x80000011 grey
// text, 0x80000008 window text), black for an index it has none for.
QColor colorFromLong(qint32 bgr);
qint32 colorToLong(const QColor &color);

} // namespace vb
