#include "ExchangeEncoding.h"

#include "VB.h"
#include "mdlKDFMisc.h"

#include <cmath>
#include <limits>

namespace exchange {

namespace {

const QString Tab = QStringLiteral("\t");
constexpr QChar NotesBreak(0x00FE);      // þ
constexpr QChar NotesBreakUpper(0x00DE); // Þ

std::optional<float> toSingle(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return float(value);
}

double numberOf(const QVariant &element)
{
    bool ok = false;
    const double value = element.typeId() == QMetaType::QString ? 0.0 : element.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

} // namespace

QString singleLine(const QString &text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            result += u' ';
        } else {
            result += c;
        }
    }
    return result;
}

QString foldNotes(const QString &notes)
{
    QString result = notes;
    result.remove(u'\n');
    result.replace(u'\r', NotesBreak);
    return result;
}

QString unfoldNotes(const QString &line)
{
    QString result;
    result.reserve(line.size() + 16);
    for (const QChar c : line) {
        if (c == NotesBreak || c == NotesBreakUpper)
            result += QLatin1String("\r\n");
        else
            result += c;
    }
    return result;
}

QString decimalText(float value)
{
    return std::isfinite(value) ? vb::cstrSingle(value) : QString();
}

QString elementText(double value)
{
    if (!std::isfinite(value))
        return QString();
    if (const auto single = toSingle(value))
        return vb::cstrSingle(*single);
    return vb::cstrDouble(value);
}

std::optional<float> leadingSingle(const QString &text)
{
    return toSingle(vb::val(text));
}

std::optional<int> leadingInteger(const QString &text)
{
    return vb::cint(vb::val(text));
}

std::optional<float> strictSingle(const QString &text)
{
    const auto number = vb::toNumber(text);
    return number ? toSingle(*number) : std::nullopt;
}

std::optional<int> strictInteger(const QString &text)
{
    const auto number = vb::toNumber(text);
    return number ? vb::cint(*number) : std::nullopt;
}

std::optional<bool> strictBoolean(const QString &text)
{
    const auto number = strictInteger(text);
    return number ? std::optional<bool>(*number != 0) : std::nullopt;
}

QDateTime vbDate(const QDateTime &date)
{
    return date.isNull() ? vb::zeroDate() : date;
}

// The form the writers use, "Dec/31/2004", read directly: it is by far the
// most common date in a file, and the general reader takes microseconds.
QDateTime parseWrittenDate(const QString &text)
{
    if (text.size() != 11 || text[3] != u'/' || text[6] != u'/')
        return QDateTime();
    int day = 0;
    int year = 0;
    for (int i : {4, 5}) {
        if (!text[i].isDigit())
            return QDateTime();
        day = day * 10 + text[i].digitValue();
    }
    for (int i : {7, 8, 9, 10}) {
        if (!text[i].isDigit())
            return QDateTime();
        year = year * 10 + text[i].digitValue();
    }
    static const QStringList months = [] {
        QStringList names;
        for (int month = 1; month <= 12; ++month)
            names << vb::monthName(month, true);
        return names;
    }();
    const QStringView monthText = QStringView(text).left(3);
    for (int month = 1; month <= 12; ++month) {
        if (monthText.compare(months[month - 1], Qt::CaseInsensitive) == 0) {
            const QDate date(year, month, day);
            return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
        }
    }
    return QDateTime();
}

QDateTime parseDate(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QDateTime();
    const QDateTime written = parseWrittenDate(text);
    return written.isValid() ? written : vb::parseDate(text);
}

bool isValidDate(const QDateTime &date)
{
    return mdlKDFMisc::IsValidDate(date);
}

QString dateText(const QDateTime &date)
{
    if (!date.isValid())
        return QString();
    return vb::formatDate(date, QStringLiteral("mmm/dd/yyyy"));
}

QString joinDecimals(const QVector<double> &values, int count)
{
    int start = 0;
    int end = count - 1;
    return mdlKDFMisc::JoinArray(values, Tab, start, end, mdlKDFMisc::vbSingle);
}

QString joinBooleans(const QVector<bool> &values, int count)
{
    int start = 0;
    int end = count - 1;
    return mdlKDFMisc::JoinArray(values, Tab, start, end, mdlKDFMisc::vbBoolean);
}

QString joinIntegers(const QVector<int> &values, int count)
{
    QVariantList elements;
    elements.reserve(values.size());
    for (int value : values)
        elements.append(value);
    int start = 0;
    int end = count - 1;
    return mdlKDFMisc::JoinArray(elements, Tab, start, end, mdlKDFMisc::vbInteger);
}

QString joinDates(const QVector<QDateTime> &values, int count)
{
    int start = 0;
    int end = count - 1;
    return mdlKDFMisc::JoinArray(values, Tab, start, end, mdlKDFMisc::vbDate);
}

QVector<double> splitDecimals(const QString &line, int count)
{
    const QVariantList parts = mdlKDFMisc::SplitFixed(Tab, line, count, 0, mdlKDFMisc::vbSingle);
    QVector<double> values(count, 0.0);
    for (int i = 0; i < count && i < parts.size(); ++i)
        values[i] = numberOf(parts[i]);
    return values;
}

QVector<bool> splitBooleans(const QString &line, int count)
{
    const QVariantList parts = mdlKDFMisc::SplitFixed(Tab, line, count, false, mdlKDFMisc::vbBoolean);
    QVector<bool> values(count, false);
    for (int i = 0; i < count && i < parts.size(); ++i)
        values[i] = parts[i].typeId() == QMetaType::Bool && parts[i].toBool();
    return values;
}

QVector<int> splitIntegers(const QString &line, int count)
{
    const QVariantList parts = mdlKDFMisc::SplitFixed(Tab, line, count, 0, mdlKDFMisc::vbInteger);
    QVector<int> values(count, 0);
    for (int i = 0; i < count && i < parts.size(); ++i) {
        if (parts[i].typeId() == QMetaType::Int)
            values[i] = parts[i].toInt();
    }
    return values;
}

QVector<QDateTime> splitDates(const QString &line, int count)
{
    // Cut here rather than by the general splitter, so that each part goes
    // through the quick reader of the written date form.
    QVector<QDateTime> values(count);
    if (line.isEmpty())
        return values;
    int i = 0;
    for (const QStringView part : QStringView(line).split(u'\t')) {
        if (i >= count)
            break;
        values[i++] = parseDate(part.toString());
    }
    return values;
}

} // namespace exchange
