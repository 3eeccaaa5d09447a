/*
 * Fills and reads the typed columns of a list result. The append methods add one cell at the end
 * and the readers find it by row number, so nulls and the vector that belongs to the column's kind
 * must grow together; the caller picks the append method that fits the kind. Dates stay text until
 * asked for: dateTime() builds on date(), and value() on dateTime().
 */
#include "ZRDListResult.h"

#include <QStringDecoder>

namespace {

// Digits of a fixed width at pos; -1 when any is not a digit.
int digitsAt(QStringView text, qsizetype pos, int width)
{
    if (pos + width > text.size())
        return -1;
    int value = 0;
    for (int i = 0; i < width; ++i) {
        const char16_t c = text[pos + i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + int(c - u'0');
    }
    return value;
}

} // namespace

QDate ZRDListColumn::date(qsizetype row) const
{
    if (kind != Kind::Date || isNull(row))
        return QDate();
    const QStringView text = textView(row);
    // "YYYY-MM-DD", read by hand: a list of many rows parses many dates.
    const int y = digitsAt(text, 0, 4);
    const int m = digitsAt(text, 5, 2);
    const int d = digitsAt(text, 8, 2);
    // The test of d comes before text[4] and text[7] are read: a d that is not negative proves at
    // least 10 characters.
    if (y < 0 || m < 0 || d < 0 || text[4] != u'-' || text[7] != u'-')
        return QDate();
    return QDate(y, m, d);
}

QDateTime ZRDListColumn::dateTime(qsizetype row) const
{
    const QDate day = date(row);
    if (!day.isValid())
        return QDateTime();
    const QStringView text = textView(row);
    QTime time(0, 0);
    if (text.size() >= 19 && (text[10] == u' ' || text[10] == u'T')) {
        const QTime t(digitsAt(text, 11, 2), digitsAt(text, 14, 2), digitsAt(text, 17, 2));
        // A part that is not two digits arrives as -1 and makes the QTime invalid, so the day is
        // kept with midnight.
        if (t.isValid())
            time = t;
    }
    return QDateTime(day, time);
}

QVariant ZRDListColumn::value(qsizetype row) const
{
    if (isNull(row))
        return QVariant();
    switch (kind) {
    case Kind::Text: return text(row);
    case Kind::Integer: return integer(row);
    case Kind::Real: return number(row);
    case Kind::Date: {
        const QDateTime when = dateTime(row);
        return when.isValid() ? QVariant(when) : QVariant();
    }
    }
    return QVariant();
}

void ZRDListColumn::appendNull()
{
    nulls.append(true);
    switch (kind) {
    case Kind::Text:
    // Repeating the last end makes an empty cell: after "AB" (end 2) a NULL adds another 2, and
    // the next cell still starts at 2.
    case Kind::Date: textEnds.append(chars.size()); break;
    case Kind::Integer: integers.append(0); break;
    case Kind::Real: reals.append(0); break;
    }
}

void ZRDListColumn::appendText(QStringView value)
{
    nulls.append(false);
    chars.append(value);
    textEnds.append(chars.size());
}

void ZRDListColumn::appendUtf8(QByteArrayView value)
{
    nulls.append(false);
    // UTF-8 never takes fewer bytes than UTF-16 takes code units, so the
    // bytes' count is room enough; the buffer grows geometrically.
    const qsizetype start = chars.size();
    const qsizetype room = start + value.size();
    if (chars.capacity() < room)
        chars.reserve(qMax(room, 2 * chars.capacity()));
    chars.resize(room);
    // Taken after the resize, which may move the buffer; nothing below may grow chars while out is
    // in use.
    QChar *out = chars.data() + start;
    const char *in = value.data();
    qsizetype i = 0;
    // Names and symbols are nearly always plain ASCII: widen those directly.
    for (; i < value.size() && uchar(in[i]) < 0x80; ++i)
        *out++ = QChar(uchar(in[i]));
    if (i < value.size()) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        out = decoder.appendToBuffer(out, value.sliced(i));
    }
    // Cuts off the room not used: "é" is two bytes but one code unit, so one of its two places
    // goes.
    chars.truncate(out - chars.constData());
    textEnds.append(chars.size());
}

void ZRDListColumn::appendInteger(qint64 value)
{
    nulls.append(false);
    integers.append(value);
}

void ZRDListColumn::appendReal(double value)
{
    nulls.append(false);
    reals.append(value);
}

void ZRDListColumn::reserve(qsizetype rows)
{
    nulls.reserve(rows);
    switch (kind) {
    case Kind::Text:
    case Kind::Date: textEnds.reserve(rows); break;
    case Kind::Integer: integers.reserve(rows); break;
    case Kind::Real: reals.reserve(rows); break;
    }
}

QStringList ZRDListResult::captions() const
{
    QStringList names;
    names.reserve(columns.size());
    for (const ZRDListColumn &c : columns)
        names << c.caption;
    return names;
}
