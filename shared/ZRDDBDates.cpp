/*
 * Turns a QDateTime into fixed-position text and back, digit by digit. Both parse overloads share
 * one template, which reads 8-bit and 16-bit characters through unit(), so the two accept exactly
 * the same forms. Nothing here keeps state or allocates text; a refusal is a false or a null
 * QDateTime.
 */
#include "ZRDDBDates.h"

namespace zrddbDates {

namespace {

// Through unsigned char, so that a byte above 0x7F is not sign-extended where char is signed.
inline char16_t unit(char c) { return char16_t(static_cast<unsigned char>(c)); }
inline char16_t unit(QChar c) { return c.unicode(); }

// count digits at text[at]; -1 when a character is not a digit.
template<class Ch>
int digits(const Ch *text, int at, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = unit(text[at + i]);
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

template<class Ch>
QDateTime parseStored(const Ch *t, qsizetype length)
{
    // The length is settled first: every fixed index below relies on it, and no terminator is
    // needed.
    if (length != 10 && length != 16 && length != 19)
        return QDateTime();
    if (unit(t[4]) != u'-' || unit(t[7]) != u'-')
        return QDateTime();
    const int year = digits(t, 0, 4), month = digits(t, 5, 2), day = digits(t, 8, 2);
    // A -1 from digits() fails these tests too, as it does in QTime::isValid below.
    if (year < 1 || month < 0 || day < 0 || !QDate::isValid(year, month, day))
        return QDateTime();
    int hour = 0, minute = 0, second = 0;
    if (length > 10) {
        if ((unit(t[10]) != u' ' && unit(t[10]) != u'T') || unit(t[13]) != u':')
            return QDateTime();
        hour = digits(t, 11, 2);
        minute = digits(t, 14, 2);
        if (length == 19) {
            if (unit(t[16]) != u':')
                return QDateTime();
            second = digits(t, 17, 2);
        }
        if (!QTime::isValid(hour, minute, second))
            return QDateTime();
    }
    const QDateTime result(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime);
    // In a zone whose clock skips from 02:00 to 03:00, 02:30 may come back as 03:30; the changed
    // hour gives it away.
    if (!result.isValid() || result.date().day() != day || result.time().hour() != hour
        || result.time().minute() != minute)
        return QDateTime();
    return result;
}

// Filled from the right, zero-padded: 7 with count 2 gives "07".
void put(char *out, int &at, int value, int count)
{
    for (int i = count - 1; i >= 0; --i) {
        out[at + i] = char('0' + value % 10);
        value /= 10;
    }
    at += count;
}

} // namespace

bool format(const QDateTime &date, char (&out)[19])
{
    if (!date.isValid())
        return false;
    // A local time is written as it reads; only another time spec needs
    // converting (which looks up the time zone).
    const QDateTime local = date.timeSpec() == Qt::LocalTime ? date : date.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    // Tested after the conversion, which can move a date across a year's end.
    if (d.year() < 1 || d.year() > 9999)
        return false;
    // Exactly 19 characters, with no terminating zero; milliseconds are dropped.
    int at = 0;
    put(out, at, d.year(), 4);
    out[at++] = '-';
    put(out, at, d.month(), 2);
    out[at++] = '-';
    put(out, at, d.day(), 2);
    out[at++] = ' ';
    put(out, at, t.hour(), 2);
    out[at++] = ':';
    put(out, at, t.minute(), 2);
    out[at++] = ':';
    put(out, at, t.second(), 2);
    return true;
}

QDateTime parse(const char *text, qsizetype length)
{
    return parseStored(text, length);
}

QDateTime parse(const QChar *text, qsizetype length)
{
    return parseStored(text, length);
}

} // namespace zrddbDates
