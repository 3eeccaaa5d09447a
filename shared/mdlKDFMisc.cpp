/*
 * Turns arrays into delimited text and back, and adds small helpers for dates, quoting, blanks and
 * strike flags. The typed JoinArray overloads copy their elements into a variant list and meet in
 * one version, which writes each element through elementText. SplitFixed goes the other way
 * through convertPiece, which hands back the original text when a piece does not fit the kind.
 * Nothing is kept between calls; JoinArray corrects the caller's start and end, and ReplaceString
 * edits its text in place.
 */
#include "mdlKDFMisc.h"

#include "VB.h"

#include <cfloat>
#include <cmath>

namespace mdlKDFMisc {

namespace {

// Bool counts as a number here, so code that treats Booleans differently has to test for them
// first, as numberOf does.
bool isNumberType(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

bool isTextType(const QVariant &v)
{
    return v.typeId() == QMetaType::QString;
}

// The number a value stands for: a number, a Boolean (true is -1) or a text
// that reads as one number.
std::optional<double> numberOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1.0 : 0.0;
    if (isNumberType(v))
        return v.toDouble();
    if (isTextType(v))
        return vb::toNumber(v.toString());
    return std::nullopt;
}

// The date a value stands for: a date, or a text that reads as a date.
QDateTime dateOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (isTextType(v))
        return vb::parseDate(v.toString());
    // Numbers are not read as dates; an invalid result means there is no date.
    return QDateTime();
}

// Expects a value that isNumberType accepts. Booleans come first because toString would give
// "true", and with vbSingle even a double is narrowed to float before it is written.
QString numberText(const QVariant &v, int kind)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    if (v.typeId() == QMetaType::Float || kind == vbSingle)
        return vb::cstrSingle(v.toFloat());
    if (v.typeId() == QMetaType::Double)
        return vb::cstrDouble(v.toDouble());
    return v.toString(); // whole numbers
}

// The kind decides the form more than the stored type does: true becomes "True" for vbString, but
// "-1" for vbBoolean and vbLong.
QString elementText(const QVariant &v, int kind)
{
    switch (kind) {
    case vbDate: {
        const QDateTime d = dateOf(v);
        // A date out of range becomes empty text instead of being left out, so the later elements
        // keep their places in the line.
        return IsValidDate(d) ? vb::formatDate(d, QStringLiteral("MMM/DD/YYYY")) : QString();
    }
    case vbString:
        if (!v.isValid() || v.isNull())
            return QString();
        if (v.typeId() == QMetaType::Bool)
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        if (isNumberType(v))
            return numberText(v, kind);
        if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
            return vb::formatDate(dateOf(v), QString());
        return v.toString();
    case vbBoolean: {
        const std::optional<double> n = numberOf(v);
        return n && *n != 0 ? QStringLiteral("-1") : QStringLiteral("0");
    }
    default:
        if (!v.isValid())
            return QString(); // an element without a value
        if (isNumberType(v))
            return numberText(v, kind);
        // Numeric text goes through as it stands, without being reformatted.
        if (isTextType(v) && vb::isNumeric(v.toString()))
            return v.toString();
        return QStringLiteral("0");
    }
}

QVariant convertPiece(const QString &piece, int kind)
{
    // The fallback for each conversion that fails; a caller can recognise it by the variant still
    // holding a string.
    const QVariant asText(piece);
    if (kind == vbDate) {
        const QDateTime d = vb::parseDate(piece);
        return d.isValid() ? QVariant(d) : asText;
    }
    if (kind == vbBoolean) {
        const QString t = piece.trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        // Reads back the "-1" and "0" that elementText writes for vbBoolean.
        const std::optional<double> n = vb::toNumber(piece);
        return n ? QVariant(*n != 0) : asText;
    }
    const bool numeric = kind == vbInteger || kind == vbLong || kind == vbSingle || kind == vbDouble
                         || kind == vbCurrency || kind == vbDecimal || kind == vbByte;
    if (!numeric)
        return asText;
    const std::optional<double> n = vb::toNumber(piece);
    if (!n)
        return asText;
    switch (kind) {
    case vbInteger: {
        const std::optional<int> i = vb::cint(*n);
        return i ? QVariant(*i) : asText;
    }
    case vbLong: {
        const std::optional<qint32> i = vb::clng(*n);
        return i ? QVariant(int(*i)) : asText;
    }
    case vbByte: {
        const std::optional<int> i = vb::cint(*n);
        // The range is checked after rounding to a whole number, so 256 stays text.
        return i && *i >= 0 && *i <= 255 ? QVariant(*i) : asText;
    }
    case vbSingle:
        // Checked before the cast, because converting a double beyond float's range is undefined
        // in C++. NaN fails the comparison as well and stays text.
        return std::fabs(*n) <= double(FLT_MAX) ? QVariant(float(*n)) : asText;
    case vbCurrency:
        return vb::roundHalfEven(*n, 4);
    default:
        return *n;
    }
}

} // namespace

QString TrimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // For text made only of spaces first runs up to last, the second loop does not start, and the
    // result is empty.
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

QDateTime LastDayOfMonth(const QDateTime &datDate)
{
    if (!datDate.isValid())
        return QDateTime();
    const QDate date = datDate.date();
    // Goes by way of the first of the next month, so no month lengths are needed: 15 Feb 2024
    // leads to 1 Feb, 1 Mar and then 29 Feb.
    return QDateTime(QDate(date.year(), date.month(), 1).addMonths(1).addDays(-1), QTime(0, 0));
}

QDateTime FiscalYearEndAfter(const QDateTime &datLastFY, int years)
{
    if (!datLastFY.isValid())
        return QDateTime();
    const QDate end = datLastFY.date();
    // Has to be taken from the date before the move: 28 Feb 2023 ends its month, but a year later
    // 28 Feb 2024 does not, and only this flag carries it on to the 29th.
    const bool monthEnd = end.day() == end.daysInMonth();
    const QDate moved = end.addYears(years); // 29 Feb becomes 28 Feb
    return QDateTime(monthEnd ? QDate(moved.year(), moved.month(), moved.daysInMonth()) : moved, QTime(0, 0));
}

bool IsValidDate(const QDate &date)
{
    // Both limits are exclusive, so 1 Jan 1900 and 1 Dec 2999 themselves are refused.
    return date.isValid() && date > QDate(1900, 1, 1) && date < QDate(2999, 12, 1);
}

bool IsValidDate(const QDateTime &date)
{
    return date.isValid() && IsValidDate(date.date());
}

QString JoinArray(const QVariantList &values, const QString &delimiter, int &start, int &end, int kind)
{
    // An empty list makes this -1; end then becomes -1, start is at least 0, and the result is
    // empty. With five elements, a start of -1 and an end of 9 come back as 0 and 4.
    const int upper = int(values.size()) - 1;
    if (end < 0 || end > upper)
        end = upper;
    if (start < 0)
        start = 0;
    if (start > upper)
        return QString();
    QStringList texts;
    texts.reserve(end - start + 1);
    for (int i = start; i <= end; ++i)
        texts << elementText(values[i], kind);
    return texts.join(delimiter);
}

QString JoinArray(const QVector<double> &values, const QString &delimiter, int &start, int &end, int kind)
{
    QVariantList list;
    list.reserve(values.size());
    for (double v : values)
        list << v;
    // start and end are passed on by reference, so the corrections reach the caller of this
    // overload too.
    return JoinArray(list, delimiter, start, end, kind);
}

QString JoinArray(const QVector<bool> &values, const QString &delimiter, int &start, int &end, int kind)
{
    QVariantList list;
    list.reserve(values.size());
    for (bool v : values)
        list << v;
    return JoinArray(list, delimiter, start, end, kind);
}

QString JoinArray(const QVector<QDateTime> &values, const QString &delimiter, int &start, int &end, int kind)
{
    QVariantList list;
    list.reserve(values.size());
    // A null date goes in as an empty variant, which the number kinds write as ""; a valid date is
    // written as "0" there.
    for (const QDateTime &v : values)
        list << (v.isValid() ? QVariant(v) : QVariant());
    return JoinArray(list, delimiter, start, end, kind);
}

QString JoinArray(const QStringList &values, const QString &delimiter, int &start, int &end, int kind)
{
    QVariantList list;
    list.reserve(values.size());
    for (const QString &v : values)
        list << v;
    return JoinArray(list, delimiter, start, end, kind);
}

QString QuoteText(const QString &text, int quoteChar)
{
    const QString trimmed = TrimBlanks(text);
    QChar quote;
    // Any other code, the default 0 included, leaves the choice to the text: O'Neil gets double
    // quotes, ONL gets apostrophes.
    if (quoteChar == '\'' || quoteChar == '"')
        quote = QChar(char16_t(quoteChar));
    else
        quote = trimmed.contains(u'\'') ? u'"' : u'\'';
    return quote + trimmed + quote;
}

QString GetDelimitedField(int n, const QString &text, int charCode)
{
    // A code that does not fit one QChar cannot occur as a delimiter, so the whole text is field 1
    // and later fields are empty.
    if (charCode < 0 || charCode > 0xFFFF)
        return n <= 1 ? text : QString(); // no such character: one field
    const QChar delimiter{char16_t(charCode)};
    qsizetype start = 0;
    // Each round moves start just past the next delimiter. For field 3 of "a|b|c" it goes 0, 2, 4,
    // and with no further delimiter the rest, "c", is returned.
    for (int i = 1; i < n; ++i) {
        const qsizetype at = text.indexOf(delimiter, start);
        if (at < 0)
            return QString();
        start = at + 1;
    }
    const qsizetype end = text.indexOf(delimiter, start);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

void ReplaceString(QString &text, const QString &sought, const QString &replacement)
{
    if (sought.isEmpty())
        return;
    qsizetype pos = 0;
    while ((pos = text.indexOf(sought, pos, Qt::CaseInsensitive)) >= 0) {
        text.replace(pos, sought.size(), replacement);
        // The search never goes back before this point, so a match formed by the replacement and
        // the text before it stays: removing "ab" from "aabb" leaves "ab".
        pos += replacement.size();
    }
}

QStringList SplitString(const QString &delimiter, const QString &text)
{
    if (delimiter.isEmpty() || text.isEmpty())
        return QStringList();
    QStringList pieces = text.split(delimiter, Qt::KeepEmptyParts, Qt::CaseSensitive);
    // Only one empty piece goes: "a,b,," still gives a, b and an empty piece.
    if (pieces.size() > 1 && pieces.last().isEmpty())
        pieces.removeLast();
    return pieces;
}

QVariantList SplitFixed(const QString &delimiter, const QString &text, int count, const QVariant &defaultValue,
                        int kind)
{
    QVariantList values;
    if (count <= 0)
        return values;
    values.reserve(count);
    if (!delimiter.isEmpty() && !text.isEmpty()) {
        // Unlike SplitString, this keeps the empty piece after a last delimiter: "1,2," with
        // vbLong and a count of 4 gives 1, 2, an empty text and then the default.
        const QStringList pieces = text.split(delimiter, Qt::KeepEmptyParts, Qt::CaseSensitive);
        for (qsizetype i = 0; i < pieces.size() && i < count; ++i)
            values << convertPiece(pieces[i], kind);
    }
    while (values.size() < count)
        values << defaultValue;
    return values;
}

QString EscapeApostrophes(const QString &text)
{
    QString escaped = text;
    escaped.replace(u'\'', QStringLiteral("''"));
    return escaped;
}

QVector<bool> StrikeTextToArray(const QString &text, int start, int count)
{
    // The count is the full length of the text, whatever start is: "10110" from position 3 gives
    // five flags, true, true and three false.
    if (count == 0)
        count = int(text.size());
    if (count <= 0)
        return QVector<bool>();
    QVector<bool> flags(count, false);
    for (int i = 0; i < count; ++i) {
        // Computed in qsizetype so that start - 1 + i does not overflow an int. A start of 0 gives
        // position -1 first, which the bounds test turns into false before the text is read.
        const qsizetype pos = qsizetype(start) - 1 + i;
        flags[i] = pos >= 0 && pos < text.size() && text[pos] == u'1';
    }
    return flags;
}

// Reading the result back with StrikeTextToArray, start 1 and count 0, gives the same flags.
QString StrikeArrayToText(const QVector<bool> &flags)
{
    QString text;
    text.reserve(flags.size());
    for (bool flag : flags)
        text += flag ? u'1' : u'0';
    return text;
}

QString StrikeArrayToText(const QVariantList &flags)
{
    QString text;
    text.reserve(flags.size());
    for (const QVariant &flag : flags) {
        // Going through numberOf lets true, -1 and text that reads as a non-zero number all count
        // as set, while a date or an empty variant gives "0".
        const std::optional<double> n = numberOf(flag);
        text += n && *n != 0 ? u'1' : u'0';
    }
    return text;
}

} // namespace mdlKDFMisc
