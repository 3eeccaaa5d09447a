#include "ExchangeEncoding.h"

#include "VB.h"
#include "mdlKDFMisc.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace exchange {

namespace {

constexpr char16_t NotesBreak = 0x00FE;      // þ
constexpr char16_t NotesBreakUpper = 0x00DE; // Þ

std::optional<float> toSingle(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return float(value);
}

const char MonthAbbreviations[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Characters a line takes as they are: printable ASCII, TAB and the
// Latin-1 letters (which Windows-1252 holds at the same codes).
inline bool plainChar(char16_t c)
{
    return (c >= 0x20 && c < 0x7F) || c == u'\t' || (c >= 0xA0 && c <= 0xFF);
}

// C0 and C1 controls and DEL; TAB is a plain character of a line.
inline bool controlChar(char16_t c)
{
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F);
}

FileText convertText(const QString &text, bool notes)
{
    const qsizetype limit = notes ? MaxNotesLength : MaxTextLength;
    const qsizetype n = text.size();
    const char16_t *data = reinterpret_cast<const char16_t *>(text.constData());
    qsizetype i = 0;
    while (i < n && plainChar(data[i]) && !(notes && (data[i] == NotesBreak || data[i] == NotesBreakUpper)))
        ++i;
    if (i == n && n <= limit)
        return {text, 0};

    FileText result;
    QString &out = result.text;
    out.reserve(n);
    out.append(QStringView(data, i));
    for (; i < n; ++i) {
        const char16_t c = data[i];
        if (c == u'\r' || c == u'\n') {
            // A pair of CR LF, and in the notes LF CR, is one line break.
            if (i + 1 < n && ((c == u'\r' && data[i + 1] == u'\n') || (notes && c == u'\n' && data[i + 1] == u'\r')))
                ++i;
            if (notes) {
                out += NotesBreak;
            } else {
                out += u' ';
                result.changes |= LineBreaks;
            }
        } else if (controlChar(c) && c != u'\t') {
            result.changes |= ControlCharacters;
        } else if (c < 0x100) {
            if (notes && (c == NotesBreak || c == NotesBreakUpper))
                result.changes |= NotesMarker;
            out += QChar(c);
        } else if (vb::isCp1252(c)) {
            out += QChar(c);
        } else {
            // One "?" for a character outside the basic plane, too.
            if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(data[i + 1]))
                ++i;
            out += u'?';
            result.changes |= Unencodable;
        }
    }
    if (out.size() > limit) {
        out.truncate(limit);
        result.changes |= Cut;
    }
    return result;
}

} // namespace

FileText fileText(const QString &text)
{
    return convertText(text, false);
}

FileText fileNotes(const QString &notes)
{
    return convertText(notes, true);
}

QString unfoldNotes(QStringView line)
{
    QString result;
    result.reserve(line.size() + 16);
    const char16_t *data = line.utf16();
    const qsizetype n = line.size();
    qsizetype from = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (data[i] == NotesBreak || data[i] == NotesBreakUpper) {
            result.append(line.sliced(from, i - from));
            result.append(QLatin1String("\r\n"));
            from = i + 1;
        }
    }
    result.append(line.sliced(from));
    return result;
}

QString decimalText(float value)
{
    if (!std::isfinite(value))
        return QString();
    char buf[vb::NumberCharsMax];
    return QString::fromLatin1(buf, vb::cstrSingleChars(buf, value) - buf);
}

QString elementText(double value)
{
    if (!std::isfinite(value))
        return QString();
    char buf[vb::NumberCharsMax];
    char *end = toSingle(value) ? vb::cstrSingleChars(buf, float(value)) : vb::cstrDoubleChars(buf, value);
    return QString::fromLatin1(buf, end - buf);
}

namespace {

// The number forms the writers produce, read in place: [-] digits [. digits]
// or [-] . digits, then [E or e [sign] digits], and nothing else. nullopt
// for any other text, which then goes to the general readers (blanks,
// "&H", "D" exponents, a trailing text); for the forms read here those give
// exactly this value.
//
// Most figures have few digits and a small exponent ("48.25", "1.234568E+08"):
// their digits make an exact whole number and the power of ten is exact,
// so one division or multiplication gives the correctly rounded value, the
// same as the full conversion; the others are converted in full.
std::optional<double> quickNumber(QStringView text)
{
    constexpr qsizetype MaxChars = 40;
    const qsizetype n = text.size();
    if (n == 0 || n > MaxChars)
        return std::nullopt;
    static constexpr double exactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr int MaxExactPower = 22;
    constexpr quint64 MaxExactWhole = quint64(1) << 53;
    constexpr int MaxDigits = 19; // a whole number of 19 digits fits 64 bits
    const char16_t *p = text.utf16();
    qsizetype i = 0;
    const bool negative = p[0] == u'-';
    if (negative)
        ++i;
    quint64 whole = 0;
    int significant = 0; // digits from the first that is not 0
    int scale = 0;       // the power of ten the digits are taken at
    int digits = 0;
    auto takeDigits = [&](bool fraction) {
        while (i < n && p[i] >= u'0' && p[i] <= u'9') {
            const unsigned digit = unsigned(p[i] - u'0');
            if (significant < MaxDigits) {
                whole = whole * 10 + digit;
                if (whole != 0)
                    ++significant;
                if (fraction)
                    --scale;
            } else {
                // Past what 64 bits hold: the full conversion decides.
                significant = MaxDigits + 1;
            }
            ++digits;
            ++i;
        }
    };
    takeDigits(false);
    if (i < n && p[i] == u'.') {
        ++i;
        takeDigits(true);
    }
    if (digits == 0)
        return std::nullopt;
    int exponent = 0;
    if (i < n && (p[i] == u'E' || p[i] == u'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (p[i] == u'+' || p[i] == u'-'))
            negativeExponent = p[i++] == u'-';
        int exponentDigits = 0;
        while (i < n && p[i] >= u'0' && p[i] <= u'9') {
            if (exponent < 100000)
                exponent = exponent * 10 + int(p[i] - u'0');
            ++exponentDigits;
            ++i;
        }
        if (exponentDigits == 0)
            return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != n)
        return std::nullopt;
    const int power = exponent + scale;
    if (significant <= MaxDigits && whole <= MaxExactWhole && power >= -MaxExactPower && power <= MaxExactPower) {
        const double exact = double(whole);
        const double value = power < 0 ? exact / exactPowers[-power] : exact * exactPowers[power];
        return negative ? -value : value;
    }
    // The same text in the C locale's characters for the full conversion.
    char buf[MaxChars];
    for (qsizetype k = 0; k < n; ++k)
        buf[k] = p[k] == u'E' ? 'e' : char(p[k]);
    double value = 0;
    const auto res = std::from_chars(buf, buf + n, value);
    if (res.ec != std::errc() || res.ptr != buf + n || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double leadingNumber(QStringView text)
{
    if (const auto quick = quickNumber(text))
        return *quick;
    return vb::val(text.toString());
}

} // namespace

std::optional<float> leadingSingle(QStringView text)
{
    return toSingle(leadingNumber(text));
}

std::optional<int> leadingInteger(QStringView text)
{
    return vb::cint(leadingNumber(text));
}

std::optional<double> strictNumber(QStringView text)
{
    if (const auto quick = quickNumber(text))
        return quick;
    return vb::toNumber(text.toString());
}

std::optional<float> strictSingle(QStringView text)
{
    const auto number = strictNumber(text);
    return number ? toSingle(*number) : std::nullopt;
}

std::optional<int> strictInteger(QStringView text)
{
    const auto number = strictNumber(text);
    return number ? vb::cint(*number) : std::nullopt;
}

std::optional<bool> strictBoolean(QStringView text)
{
    const auto number = strictInteger(text);
    return number ? std::optional<bool>(*number != 0) : std::nullopt;
}

QDateTime vbDate(const QDateTime &date)
{
    return date.isNull() ? vb::zeroDate() : date;
}

namespace {

// Midnight of a day in local time. Making a local date-time asks the C
// library for the time zone, which reads the zone file's status every time
// (microseconds each, and a file holds dozens of dates); the days already
// made are kept, per thread, up to a bound.
QDateTime localMidnight(const QDate &date)
{
    thread_local QHash<qint64, QDateTime> made;
    const qint64 day = date.toJulianDay();
    const auto found = made.constFind(day);
    if (found != made.constEnd())
        return *found;
    if (made.size() >= 20000)
        made.clear();
    return *made.insert(day, QDateTime(date, QTime(0, 0)));
}

// The month of an English abbreviation in any case ("Dec", "dec", "DEC"),
// 0 for none. Plain letters are looked up directly; any other character
// goes through the case folding of the general comparison.
int monthOfAbbreviation(QStringView text)
{
    auto letter = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    if (text.size() == 3 && letter(text[0].unicode()) && letter(text[1].unicode()) && letter(text[2].unicode())) {
        const char lower[3] = {char(text[0].unicode() | 0x20), char(text[1].unicode() | 0x20),
                               char(text[2].unicode() | 0x20)};
        for (int month = 1; month <= 12; ++month) {
            const char *name = MonthAbbreviations[month - 1];
            if (lower[0] == (name[0] | 0x20) && lower[1] == name[1] && lower[2] == name[2])
                return month;
        }
        return 0;
    }
    for (int month = 1; month <= 12; ++month) {
        if (text.compare(QLatin1String(MonthAbbreviations[month - 1]), Qt::CaseInsensitive) == 0)
            return month;
    }
    return 0;
}

} // namespace

// The form the writers use, "Dec/31/2004", read directly: it is by far the
// most common date in a file, and the general reader takes microseconds.
QDateTime parseWrittenDate(QStringView text)
{
    if (text.size() != 11 || text[3] != u'/' || text[6] != u'/')
        return QDateTime();
    int day = 0;
    int year = 0;
    for (int i : {4, 5}) {
        if (text[i] < u'0' || text[i] > u'9')
            return QDateTime();
        day = day * 10 + (text[i].unicode() - u'0');
    }
    for (int i : {7, 8, 9, 10}) {
        if (text[i] < u'0' || text[i] > u'9')
            return QDateTime();
        year = year * 10 + (text[i].unicode() - u'0');
    }
    const int month = monthOfAbbreviation(text.left(3));
    if (month == 0)
        return QDateTime();
    const QDate date(year, month, day);
    return date.isValid() ? localMidnight(date) : QDateTime();
}

QDateTime parseDate(QStringView text)
{
    if (text.trimmed().isEmpty())
        return QDateTime();
    const QDateTime written = parseWrittenDate(text);
    return written.isValid() ? written : vb::parseDate(text.toString());
}

bool isValidDate(const QDateTime &date)
{
    return mdlKDFMisc::IsValidDate(date);
}

QString dateText(const QDateTime &date)
{
    if (!date.isValid())
        return QString();
    const QDate day = date.date();
    const int year = day.year();
    if (year < 1000 || year > 9999)
        return vb::formatDate(date, QStringLiteral("mmm/dd/yyyy"));
    // "Dec/31/2004", written without the general pattern formatter.
    char buf[11];
    std::memcpy(buf, MonthAbbreviations[day.month() - 1], 3);
    buf[3] = '/';
    buf[4] = char('0' + day.day() / 10);
    buf[5] = char('0' + day.day() % 10);
    buf[6] = '/';
    buf[7] = char('0' + year / 1000);
    buf[8] = char('0' + year / 100 % 10);
    buf[9] = char('0' + year / 10 % 10);
    buf[10] = char('0' + year % 10);
    return QString::fromLatin1(buf, 11);
}

namespace {

// Array lines: the first min(count, size) elements joined by TAB, built in
// one buffer.
template <class T, class Write>
QString joinElements(const QVector<T> &values, int count, int widest, Write write)
{
    const qsizetype n = std::min<qsizetype>(count, values.size());
    if (n <= 0)
        return QString();
    QVarLengthArray<char, 2048> buf(n * (widest + 1));
    char *out = buf.data();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0)
            *out++ = '\t';
        out = write(out, values[i]);
    }
    return QString::fromLatin1(buf.data(), out - buf.data());
}

// Cuts a line at TAB into count parts and converts each; missing parts
// keep the default.
template <class T, class Convert>
QVector<T> splitElements(QStringView line, int count, T fallback, Convert convert)
{
    QVector<T> values(count, fallback);
    if (line.isEmpty())
        return values;
    const char16_t *p = line.utf16();
    const qsizetype n = line.size();
    qsizetype from = 0;
    for (int i = 0; i < count; ++i) {
        qsizetype to = from;
        while (to < n && p[to] != u'\t')
            ++to;
        values[i] = convert(line.sliced(from, to - from));
        if (to == n)
            break;
        from = to + 1;
    }
    return values;
}

} // namespace

QString joinDecimals(const QVector<double> &values, int count)
{
    // Written at single precision; a value beyond it as 0.
    return joinElements(values, count, vb::NumberCharsMax, [](char *out, double value) {
        if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max())) {
            *out = '0';
            return out + 1;
        }
        return vb::cstrSingleChars(out, float(value));
    });
}

QString joinBooleans(const QVector<bool> &values, int count)
{
    return joinElements(values, count, 2, [](char *out, bool value) {
        if (value)
            *out++ = '-';
        *out++ = value ? '1' : '0';
        return out;
    });
}

QString joinIntegers(const QVector<int> &values, int count)
{
    return joinElements(values, count, 12, [](char *out, int value) {
        return std::to_chars(out, out + 12, value).ptr;
    });
}

QString joinDates(const QVector<QDateTime> &values, int count)
{
    const qsizetype n = std::min<qsizetype>(count, values.size());
    QString line;
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0)
            line += u'\t';
        if (isValidDate(values[i]))
            line += dateText(values[i]);
    }
    return line;
}

QVector<double> splitDecimals(QStringView line, int count)
{
    // A part that is not one number, or lies beyond single precision, is 0.
    return splitElements(line, count, 0.0, [](QStringView part) {
        const auto number = strictSingle(part);
        return number ? double(*number) : 0.0;
    });
}

QVector<bool> splitBooleans(QStringView line, int count)
{
    return splitElements(line, count, false, [](QStringView part) {
        if (const auto number = quickNumber(part))
            return *number != 0;
        const QString text = part.toString();
        const QString word = text.trimmed();
        if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        const auto number = vb::toNumber(text);
        return number && *number != 0;
    });
}

QVector<int> splitIntegers(QStringView line, int count)
{
    return splitElements(line, count, 0, [](QStringView part) { return strictInteger(part).value_or(0); });
}

QVector<QDateTime> splitDates(QStringView line, int count)
{
    return splitElements(line, count, QDateTime(), [](QStringView part) { return parseDate(part); });
}

} // namespace exchange
