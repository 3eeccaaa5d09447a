/*
 * Turns report values into text by trying readings in a fixed order. FormatItem reads the value as
 * a number first, then as a date, and falls back to its plain text; its format code picks the
 * pattern. formatValue lets the pattern decide first: a named date pattern asks for a date, any
 * other for a number. Both share the helpers below, which signal "not readable this way" with an
 * empty optional or an empty string, so a failed reading passes on to the next one.
 */
#include "ReportFormats.h"

#include "VB.h"

#include <QDateTime>

#include <optional>

namespace {

bool isNumberType(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// The number a value holds: numbers, Booleans (-1/0), texts that are one
// number; an empty value counts as 0.
std::optional<double> numberOf(const QVariant &v)
{
    if (!v.isValid())
        return 0.0;
    if (isNumberType(v))
        return v.toDouble();
    // Booleans are kept out of isNumberType because QVariant would turn true into 1, while the
    // convention here is -1.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1.0 : 0.0;
    if (v.typeId() == QMetaType::QString)
        return vb::toNumber(v.toString());
    return std::nullopt;
}

std::optional<QDateTime> dateOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime && v.toDateTime().isValid())
        return v.toDateTime();
    // A bare date becomes midnight of that day, so callers handle one type.
    if (v.typeId() == QMetaType::QDate && v.toDate().isValid())
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QString) {
        const QDateTime d = vb::parseDate(v.toString());
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

// A value as plain text: numbers in their own short form, texts as they are.
QString plainText(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return QString();
    // A float has its own case: widened to double, its text could show digits the single never
    // held.
    case QMetaType::Float:
        return vb::cstrSingle(v.toFloat());
    case QMetaType::Double:
        return vb::cstrDouble(v.toDouble());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return vb::formatDate(v.toDateTime(), QStringLiteral("General Date"));
    default:
        return v.canConvert<QString>() ? v.toString() : QString();
    }
}

// An empty result means "no pattern", which FormatItem answers with the number's own text. Codes
// 14 and 15 land there too, so a number under a date code is not turned into a date.
QString patternOfCode(qint32 code)
{
    switch (code) {
    case 2: return DataItem::FORMAT_INTEGER();
    case 3: return DataItem::FORMAT_PERCENT_0();
    case 4: return DataItem::FORMAT_PERCENT_1();
    case 5: return DataItem::FORMAT_PERCENT_2();
    case 6: return DataItem::FORMAT_CURRENCY_0();
    case 7: return DataItem::FORMAT_CURRENCY_1();
    case 8: return DataItem::FORMAT_CURRENCY_2();
    case 9: return DataItem::FORMAT_CURRENCY_3();
    case 11: return DataItem::FORMAT_FLOAT_1();
    case 12: return DataItem::FORMAT_FLOAT_2();
    case 13: return DataItem::FORMAT_FLOAT_3();
    default: return QString();
    }
}

// "short date" and its kin as the shared date formatting names them.
QString namedDatePattern(const QString &pattern)
{
    if (pattern.compare(DataItem::FORMAT_DATE_SHORT(), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Short Date");
    if (pattern.compare(DataItem::FORMAT_DATE_MEDIUM(), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Medium Date");
    if (pattern.compare(DataItem::FORMAT_DATE_LONG(), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Long Date");
    return QString();
}

QString formatNumber(const QVariant &v, double number, const QString &pattern)
{
    // Single fields are formatted on their 7-digit form (2.675f -> "2.68").
    if (v.typeId() == QMetaType::Float)
        return vb::formatSingle(v.toFloat(), pattern);
    // The float case above matters because 2.675f widened to double is about 2.67499995, which
    // would round to 2.67.
    return vb::format(number, pattern);
}

} // namespace

QString DataItem::FormatItem(const QVariant &varItem, bool blnShowZeroValues) const
{
    const QVariant value = varItem;
    // An invalid value counts as 0 here, so it follows the zero rule and never reaches the date
    // reading.
    if (const std::optional<double> number = numberOf(value)) {
        // The test is for exactly 0: 0.001 under code 12 is still shown, as "0.00".
        if (*number == 0 && !blnShowZeroValues)
            return QString();
        const QString pattern = patternOfCode(datatype);
        if (pattern.isEmpty())
            return plainText(value);
        QString result = formatNumber(value, *number, pattern);
        // "#,###" shows nothing for zero; a shown zero is written out.
        if (datatype == 2 && blnShowZeroValues && *number == 0)
            result = QStringLiteral("0");
        return result;
    }
    // Reached when the value is no number; a text that reads as both is therefore shown as a
    // number.
    if (const std::optional<QDateTime> date = dateOf(value)) {
        if (datatype == 14)
            return vb::formatDate(*date, QStringLiteral("Short Date"));
        if (datatype == 15)
            return vb::formatDate(*date, QStringLiteral("Medium Date"));
        return vb::formatDate(*date, QStringLiteral("Long Date"));
    }
    return plainText(value);
}

QString DataItem::formatValue(const QVariant &value, const QString &pattern)
{
    const QString named = namedDatePattern(pattern);
    if (!named.isEmpty()) {
        if (const std::optional<QDateTime> date = dateOf(value))
            return vb::formatDate(*date, named);
        return plainText(value);
    }
    // Text that is not numeric is returned untouched. Unlike FormatItem, zero is not blanked
    // afterwards: 0 under "#,##0.00" gives "0.00".
    if (value.typeId() == QMetaType::QString && !vb::isNumeric(value.toString()))
        return value.toString();
    if (const std::optional<double> number = numberOf(value))
        return formatNumber(value, *number, pattern);
    // A date under a number pattern ends here and shows as a general date.
    return plainText(value);
}
