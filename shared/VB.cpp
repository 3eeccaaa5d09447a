/*
 * Turns numbers and dates into text through pattern strings, reads them back from text, rounds,
 * does calendar arithmetic, and converts Windows-1252 bytes and packed colours. Pattern formatting
 * of numbers cuts a pattern into sections, tokens and a layout, then fills the placeholders from a
 * Decimal, a string of decimal digits on which the rounding is done. Dates go through formatDate,
 * which calls itself for named and composite forms; parseDate takes the time out of the text first
 * and then reads what is left as a date. Failures come back as an invalid date, an empty optional,
 * an empty string or zero, not as exceptions.
 */
#include "VB.h"

#include "ZRDClock.h"

#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace vb {

namespace {

// ---------------------------------------------------------------------------
// Decimal digits of a number, so that rounding works on the decimal form the
// user sees rather than on the binary value (1.005 is 1.00499999... in
// binary but 1.005 in its 15-digit form).

struct Decimal
{
    // 1234.5 is held as "12345" with point 4, and 0.05 as "5" with point -1. Zero is the empty
    // string with point 0.
    std::string digits; // significant digits, no leading or trailing zeros
    int point = 0;      // value = 0.digits * 10^point
    bool negative = false;

    bool isZero() const { return digits.empty(); }

    // Digit at position i counted from the first significant digit's
    // place of 10^(point-1); '0' outside the stored digits.
    char digitAt(int i) const
    {
        return i >= 0 && i < int(digits.size()) ? digits[size_t(i)] : '0';
    }

    // Restores the form that isZero and the rounding rely on. Trailing zeros go without touching
    // point, but each leading zero dropped moves it down by one: "00125" with point 3 becomes
    // "125" with point 1, still 1.25.
    void trim()
    {
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        size_t lead = 0;
        while (lead < digits.size() && digits[lead] == '0')
            ++lead;
        if (lead > 0) {
            digits.erase(0, lead);
            point -= int(lead);
        }
        if (digits.empty())
            point = 0;
    }

    // Adds one unit at the last kept digit (keep digits remain).
    void incrementAt(int keep)
    {
        // Cuts the digits after the kept ones, or pads with zeros when fewer are stored, so that
        // the last kept place exists before one is added to it.
        digits.resize(size_t(std::max(keep, 0)), '0');
        int i = keep - 1;
        while (i >= 0) {
            if (digits[size_t(i)] == '9') {
                digits[size_t(i)] = '0';
                --i;
            } else {
                ++digits[size_t(i)];
                break;
            }
        }
        // The carry ran past the first digit, or no digit was kept. "99" has become "00" and turns
        // into "100" with point one higher; 0.7 rounded to no decimals keeps nothing and becomes
        // "1" with point 1, which is 1.
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            ++point;
        }
        trim();
    }

    // Keeps `frac` decimals, halves away from zero (or to even).
    void roundToDecimals(int frac, bool halfEven)
    {
        if (isZero())
            return;
        // Number of stored digits that survive. 1.005 is "1005" with point 1, so two decimals keep
        // 3 digits; the next one is '5' and the result is 1.01 when halves go up.
        const int keep = point + frac;
        if (keep >= int(digits.size()))
            return;
        // The value is below a tenth of the last kept place, so it cannot round up to it: 0.004 at
        // one decimal gives keep -1 and becomes zero.
        if (keep < 0) {
            digits.clear();
            point = 0;
            return;
        }
        const char next = digits[size_t(keep)];
        bool up = next > '5' || (next == '5' && !halfEven);
        // A 5 is a tie only when nothing but zeros follows it. A tie goes up when the digit before
        // it is odd: 0.135 becomes 0.14 and 0.125 becomes 0.12. With no digit kept, the one before
        // counts as 0, so 0.05 at one decimal becomes 0.
        if (halfEven && next == '5') {
            bool beyond = false;
            for (size_t i = size_t(keep) + 1; i < digits.size(); ++i)
                beyond = beyond || digits[i] != '0';
            const int previous = keep > 0 ? digits[size_t(keep - 1)] - '0' : 0;
            up = beyond || (previous % 2 == 1);
        }
        if (up) {
            incrementAt(keep);
        } else {
            // Cutting may leave zeros at the end, as when 1.203 is cut to "120", and trim removes
            // them again.
            digits.resize(size_t(keep));
            trim();
        }
    }
};

// Rounds to the given number of significant digits through the scientific form, which hides binary
// noise: 1.005 is written as 1.00500000000000e+00 and kept as "1005". NaN and the infinities come
// back as zero, so a caller that must tell them apart has to test first.
Decimal decompose(double value, int significant = 15)
{
    Decimal d;
    if (!std::isfinite(value) || value == 0.0)
        return d;
    d.negative = value < 0;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                             significant - 1);
    std::string text(buf, res.ptr);
    const auto e = text.find('e');
    std::string mantissa = text.substr(0, e);
    const int exponent = std::stoi(text.substr(e + 1));
    for (char c : mantissa)
        if (c != '.')
            d.digits.push_back(c);
    // The scientific form has one digit before its point while Decimal has none, hence the extra
    // one: 1.2345e+03 gives point 4.
    d.point = exponent + 1;
    d.trim();
    return d;
}

// Writes the digits as text such as "0.1005e1" and lets from_chars find the nearest double,
// independent of the locale. Zero returns early, so a negative value that was rounded away does
// not come back as -0.0.
double fromDecimal(const Decimal &d)
{
    if (d.isZero())
        return 0.0;
    std::string text = (d.negative ? "-0." : "0.") + d.digits + "e" + std::to_string(d.point);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Text of a value with the given significant digits, exponent form as the
// runtime writes it (E+07, E-05), written at out; returns the end.
char *numberChars(char *out, double value, int significant)
{
    // Infinity and NaN have no spelling here and are written as "0". No terminator is written in
    // any branch: the returned end is the only mark of the length.
    if (!std::isfinite(value)) {
        *out = '0';
        return out + 1;
    }
    char buf[48];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, significant);
    const char *end = res.ptr;
    // to_chars "general" picks the exponent form by the same rule as %G
    // (exponent below -4 or at least the precision) and drops trailing
    // zeros; only the exponent's spelling differs ("e+07" becomes "E+07").
    const char *e = std::find(static_cast<const char *>(buf), end, 'e');
    if (e == end) {
        // Negative zero is written as "-0" by to_chars; the sign is dropped.
        if (end - buf == 2 && buf[0] == '-' && buf[1] == '0') {
            *out = '0';
            return out + 1;
        }
        return std::copy(static_cast<const char *>(buf), end, out);
    }
    out = std::copy(static_cast<const char *>(buf), e, out);
    *out++ = 'E';
    *out++ = e[1] == '-' ? '-' : '+';
    // The exponent has at least two digits. With 7 significant digits 1234567 stays plain, while
    // 12345678 becomes "1.234568E+07".
    const char *digits = e + 2;
    if (end - digits < 2)
        *out++ = '0';
    return std::copy(digits, end, out);
}

QString numberText(double value, int significant)
{
    char buf[NumberCharsMax];
    return QString::fromLatin1(buf, numberChars(buf, value, significant) - buf);
}

// Indexed by month number minus one and always English, whatever the locale. Both the formatting
// and the parsing of month words read this table, so a changed spelling affects both.
const std::array<const char *, 12> kMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                  "July",    "August",   "September", "October", "November", "December"};
// Monday comes first to match QDate::dayOfWeek, which counts Monday as 1, so the index is that
// number minus one.
const std::array<const char *, 7> kDayNames = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                               "Friday", "Saturday", "Sunday"};

// ---------------------------------------------------------------------------
// Numeric patterns

struct Item
{
    enum Kind { Digit, Point, Comma, Percent, Exponent, Literal } kind;
    QString text; // Digit: "0" or "#"; Exponent: "E+", "e-", ...; Literal: the text
};

// Cuts the pattern at semicolons outside quotes. Quotes and backslashes are copied along, because
// tokenizeNumber still has to read them. At least one section is returned, even for an empty
// pattern, which is why callers may take sections[0] unchecked.
QStringList splitSections(const QString &pattern)
{
    QStringList sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (c == u'\\' && !quoted && i + 1 < pattern.size()) {
            // The escaped character is taken together with its backslash, so that an escaped
            // semicolon does not split the pattern and an escaped quote does not open a quoted
            // part.
            current += c;
            current += pattern[++i];
            continue;
        } else if (c == u';' && !quoted) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

QVector<Item> tokenizeNumber(const QString &section)
{
    QVector<Item> items;
    bool seenPoint = false;
    // Neighbouring literal characters are gathered into one item, so plain text between
    // placeholders stays a single piece.
    auto literal = [&items](const QString &text) {
        if (!items.isEmpty() && items.back().kind == Item::Literal)
            items.back().text += text;
        else
            items.push_back({Item::Literal, text});
    };
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            // A quote without a partner runs to the end of the section. Otherwise i lands on the
            // closing quote and the loop steps over it.
            const qsizetype end = section.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            literal(section.mid(i + 1, stop - i - 1));
            i = stop;
        } else if (c == u'\\') {
            if (i + 1 < section.size())
                literal(QString(section[++i]));
        } else if (c == u'0' || c == u'#') {
            items.push_back({Item::Digit, QString(c)});
        } else if (c == u'.' && !seenPoint) {
            // The first point is the decimal point; a later one falls through to the literal text.
            seenPoint = true;
            items.push_back({Item::Point, QString()});
        } else if (c == u',') {
            items.push_back({Item::Comma, QString()});
        } else if (c == u'%') {
            items.push_back({Item::Percent, QStringLiteral("%")});
        } else if ((c == u'E' || c == u'e') && i + 1 < section.size()
                   && (section[i + 1] == u'+' || section[i + 1] == u'-')) {
            // An E marks an exponent only with a sign right behind it; any other E is literal
            // text. Both characters go into the item, because renderSection needs the letter's
            // case and the sign's kind.
            items.push_back({Item::Exponent, section.mid(i, 2)});
            ++i;
        } else {
            literal(QString(c));
        }
    }
    return items;
}

// What analyse learns from one section, so that renderSection can scale and round the value before
// any text is written.
struct NumberLayout
{
    qsizetype pointIndex = -1;    // item index of the decimal point
    qsizetype exponentIndex = -1; // item index of the exponent marker
    qsizetype intEnd = 0;         // items [0, intEnd) form the integer part
    int intPlaceholders = 0;
    int intMinDigits = 0;          // placeholders from the leftmost '0' rightwards
    int fracPlaceholders = 0;
    int expMinDigits = 0;
    int percents = 0;
    int scaleCommas = 0;
    bool grouping = false;
};

// For "#,##0.00" this gives four integer placeholders, one digit that must show, two decimals and
// grouping. The counts refer to item positions, so the layout is valid only for the items it was
// made from.
NumberLayout analyse(const QVector<Item> &items)
{
    NumberLayout l;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i].kind == Item::Point && l.pointIndex < 0)
            l.pointIndex = i;
        if (items[i].kind == Item::Exponent && l.exponentIndex < 0)
            l.exponentIndex = i;
        if (items[i].kind == Item::Percent)
            ++l.percents;
    }
    const qsizetype mantissaEnd = l.exponentIndex >= 0 ? l.exponentIndex : items.size();
    l.intEnd = l.pointIndex >= 0 ? l.pointIndex : mantissaEnd;

    int firstZero = -1;
    for (qsizetype i = 0; i < l.intEnd; ++i) {
        if (items[i].kind != Item::Digit)
            continue;
        if (items[i].text == QLatin1String("0") && firstZero < 0)
            firstZero = l.intPlaceholders;
        ++l.intPlaceholders;
    }
    // Each place from the leftmost '0' to the point shows a digit, even where a '#' follows: "0##"
    // needs three digits and "##0" one.
    l.intMinDigits = firstZero < 0 ? 0 : l.intPlaceholders - firstZero;

    // A comma with a placeholder on both sides turns grouping on; commas
    // after the last integer placeholder scale the number by 1000 each.
    int seen = 0;
    for (qsizetype i = 0; i < l.intEnd; ++i) {
        if (items[i].kind == Item::Digit) {
            ++seen;
        } else if (items[i].kind == Item::Comma) {
            // "#,##0" groups, "0,," divides by a million, and "#,##0," does both, dividing by a
            // thousand. A comma ahead of the first placeholder has no effect.
            if (seen > 0 && seen < l.intPlaceholders)
                l.grouping = true;
            else if (seen > 0 && seen == l.intPlaceholders)
                ++l.scaleCommas;
        }
    }
    if (l.pointIndex >= 0)
        for (qsizetype i = l.pointIndex + 1; i < mantissaEnd; ++i)
            if (items[i].kind == Item::Digit)
                ++l.fracPlaceholders;
    if (l.exponentIndex >= 0)
        for (qsizetype i = l.exponentIndex + 1; i < items.size(); ++i)
            if (items[i].kind == Item::Digit && items[i].text == QLatin1String("0"))
                ++l.expMinDigits;
    return l;
}

// Writes the integer part: digits fill the placeholders from the right, the
// leftmost placeholder takes every remaining digit.
QString renderInteger(const QVector<Item> &items, const NumberLayout &l, const std::string &digits)
{
    // The result is built from the right by prepending, so literals between placeholders keep
    // their place: 5551234 with "000-0000" gives "555-1234".
    QString out;
    int k = 0; // digit index from the right
    int placeholdersLeft = l.intPlaceholders;
    // Separators follow the count of digits already written, not the position of the comma in the
    // pattern, so 1234567 with "#,##0" gives 1,234,567. The caller must keep k below the number of
    // digits.
    auto emitDigit = [&](bool grouping) {
        if (grouping && k > 0 && k % 3 == 0)
            out.prepend(u',');
        out.prepend(QChar::fromLatin1(digits[digits.size() - 1 - size_t(k)]));
        ++k;
    };
    for (qsizetype i = l.intEnd - 1; i >= 0; --i) {
        const Item &item = items[i];
        switch (item.kind) {
        case Item::Digit:
            --placeholdersLeft;
            // The leftmost placeholder has been reached: whatever digits remain go here, so a
            // number longer than its pattern loses none of them.
            if (placeholdersLeft == 0) {
                while (k < int(digits.size()))
                    emitDigit(l.grouping);
            } else if (k < int(digits.size())) {
                emitDigit(l.grouping);
            }
            break;
        // Commas print nothing; their meaning is already in grouping and scaleCommas.
        case Item::Comma:
            break;
        default:
            out.prepend(item.text);
            break;
        }
    }
    // With ".00" the value 12.5 still shows its whole part, giving "12.50", while 0.5 has no
    // integer digits and gives ".50".
    if (l.intPlaceholders == 0 && l.pointIndex >= 0) {
        // No integer placeholder: the digits stand before the point.
        QString number;
        for (char c : digits)
            number += QChar::fromLatin1(c);
        out += number;
    }
    return out;
}

// Renders the size of the value through one section. The sign is added only when autoMinus is set;
// a section written for negative values passes false and shows the sign in its own text, such as
// parentheses.
QString renderSection(double value, const QString &section, bool autoMinus, int significant)
{
    const QVector<Item> items = tokenizeNumber(section);
    const NumberLayout l = analyse(items);

    double scaled = std::fabs(value);
    for (int i = 0; i < l.percents; ++i)
        scaled *= 100.0;
    for (int i = 0; i < l.scaleCommas; ++i)
        scaled /= 1000.0;

    // Taken after the scaling, so that noise from the multiplication is rounded away too: 0.07
    // times 100 is slightly above 7 in binary but 7 in its 15 digits.
    Decimal d = decompose(scaled, significant);
    int exponent = 0;
    if (l.exponentIndex >= 0) {
        // The exponent form puts as many digits before the point as there are integer
        // placeholders, at least one. 12345 with "0.00E+00" has point 5 and lead 1, so the
        // exponent is 4 and the text is "1.23E+04".
        const int lead = std::max(l.intPlaceholders, 1);
        if (!d.isZero()) {
            exponent = d.point - lead;
            d.point = lead;
            d.roundToDecimals(l.fracPlaceholders, false);
            if (d.point > lead) { // 9.99 rounded up to 10.0
                ++exponent;
                d.point = lead;
            }
        }
    } else {
        d.roundToDecimals(l.fracPlaceholders, false);
    }

    // Integer digits, padded with zeros to the placeholders that always show.
    std::string intDigits;
    // digitAt supplies the zeros that Decimal does not store: 1200 is "12" with point 4. For a
    // value below 1 the loop adds nothing, and a '0' placeholder brings the leading zero: 0.5 is
    // "0.5" with "0.0" but ".5" with "#.0".
    for (int i = 0; i < d.point; ++i)
        intDigits.push_back(d.digitAt(i));
    if (int(intDigits.size()) < l.intMinDigits)
        intDigits.insert(0, size_t(l.intMinDigits - int(intDigits.size())), '0');

    std::string fracDigits;
    // Reading starts at d.point, which may be negative; digitAt then gives the zeros after the
    // point, so 0.05 yields "05".
    for (int i = 0; i < l.fracPlaceholders; ++i)
        fracDigits.push_back(d.digitAt(d.point + i));
    // Trailing '#' placeholders drop zeros.
    {
        QVector<QString> fracKinds;
        if (l.pointIndex >= 0) {
            const qsizetype end = l.exponentIndex >= 0 ? l.exponentIndex : items.size();
            for (qsizetype i = l.pointIndex + 1; i < end; ++i)
                if (items[i].kind == Item::Digit)
                    fracKinds << items[i].text;
        }
        // Zeros are dropped from the right until a '0' placeholder or another digit stops it: 2.5
        // with "0.0#" gives "2.5". The point stays in any case, so 3 with "0.##" gives "3.".
        while (!fracDigits.empty() && fracDigits.back() == '0'
               && fracKinds[qsizetype(fracDigits.size()) - 1] == QLatin1String("#"))
            fracDigits.pop_back();
    }

    QString out = renderInteger(items, l, intDigits);
    size_t fracPos = 0;
    const qsizetype mantissaEnd = l.exponentIndex >= 0 ? l.exponentIndex : items.size();
    for (qsizetype i = l.intEnd; i < mantissaEnd; ++i) {
        const Item &item = items[i];
        if (item.kind == Item::Point) {
            out += u'.';
        } else if (item.kind == Item::Digit) {
            if (fracPos < fracDigits.size())
                out += QChar::fromLatin1(fracDigits[fracPos]);
            // Counts on even when the digit was dropped, so each placeholder keeps its own
            // position and literals among the decimals still print.
            ++fracPos;
        } else if (item.kind != Item::Comma) {
            out += item.text;
        }
    }
    if (l.exponentIndex >= 0) {
        // The letter is written in the case the pattern uses. "E+" shows the sign of either kind,
        // "E-" only a minus.
        const QString marker = items[l.exponentIndex].text;
        out += marker[0];
        if (exponent < 0)
            out += u'-';
        else if (marker[1] == u'+')
            out += u'+';
        QString expDigits = QString::number(std::abs(exponent));
        if (expDigits.size() < l.expMinDigits)
            expDigits = QString(l.expMinDigits - expDigits.size(), u'0') + expDigits;
        bool placed = false;
        for (qsizetype i = l.exponentIndex + 1; i < items.size(); ++i) {
            if (items[i].kind == Item::Digit) {
                // The whole exponent goes in at the first placeholder after the marker; later
                // placeholders print nothing, as they have been counted in the padding.
                if (!placed)
                    out += expDigits;
                placed = true;
            } else if (items[i].kind != Item::Comma) {
                out += items[i].text;
            }
        }
    }

    // A value that rounds to nothing shows no minus sign.
    if (autoMinus && value < 0 && !d.isZero())
        out.prepend(u'-');
    return out;
}

// Gives the pattern behind a format name, or an empty string when the text is no such name and is
// to be read as a pattern itself. Currency has a second section, so -1234.5 shows as
// "($1,234.50)".
QString namedNumberFormat(const QString &name)
{
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("currency"))
        return QStringLiteral("$#,##0.00;($#,##0.00)");
    if (n == QLatin1String("fixed"))
        return QStringLiteral("0.00");
    if (n == QLatin1String("standard"))
        return QStringLiteral("#,##0.00");
    if (n == QLatin1String("percent"))
        return QStringLiteral("0.00%");
    if (n == QLatin1String("scientific"))
        return QStringLiteral("0.00E+00");
    return QString();
}

// ---------------------------------------------------------------------------
// Dates

int vbWeekday(const QDate &date) // 1 = Sunday .. 7 = Saturday
{
    // Qt counts Monday as 1 and Sunday as 7: Sunday becomes 7 % 7 + 1 = 1 and Monday 2.
    return date.dayOfWeek() % 7 + 1;
}

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

// The years a date may have. makeDate, dateSerial, dateAdd and fromSerial turn a result outside
// them into an invalid date.
bool inDateRange(const QDate &date)
{
    return date.isValid() && date.year() >= 100 && date.year() <= 9999;
}

// Rounds down, where the / of C++ rounds towards zero: -1 by 12 gives -1, not 0. Borrowing months
// and times before midnight depend on this, as the remainder is then not negative. The divisor
// must not be 0.
qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Works like namedNumberFormat: an empty result means the text is not a name. The returned
// patterns are not names themselves, so formatDate calls itself once and then stops.
QString namedDateFormat(const QString &name)
{
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("long date"))
        return QStringLiteral("dddd, mmmm d, yyyy");
    if (n == QLatin1String("medium date"))
        return QStringLiteral("dd-mmm-yy");
    if (n == QLatin1String("short date"))
        return QStringLiteral("m/d/yyyy");
    if (n == QLatin1String("long time"))
        return QStringLiteral("h:mm:ss AM/PM");
    if (n == QLatin1String("medium time"))
        return QStringLiteral("hh:mm AM/PM");
    if (n == QLatin1String("short time"))
        return QStringLiteral("hh:mm");
    return QString();
}

// Leaves out what carries nothing: on the zero date only the time shows, at midnight too
// ("12:00:00 AM"); on any other date midnight is left off. It must pass explicit patterns, because
// an empty one would lead straight back here.
QString generalDate(const QDateTime &dt)
{
    const bool hasTime = dt.time().isValid() && dt.time() != QTime(0, 0);
    if (dt.date() == zeroDate().date())
        return formatDate(dt, QStringLiteral("h:mm:ss AM/PM"));
    if (!hasTime)
        return formatDate(dt, QStringLiteral("m/d/yyyy"));
    return formatDate(dt, QStringLiteral("m/d/yyyy h:mm:ss AM/PM"));
}

// The length of the text decides, not the value: "29" is 2029 and "30" is 1930, while "0029" stays
// 29, a year makeDate then refuses.
int twoDigitYear(int value, qsizetype textLength)
{
    if (textLength <= 2)
        return value < 30 ? 2000 + value : 1900 + value;
    return value;
}

// Accepts a month's name cut off anywhere after its third letter, in any case; three letters are
// enough to tell the months apart. 0 means no month, so the result can be used as a condition.
int monthFromWord(const QString &word)
{
    if (word.size() < 3)
        return 0;
    const QString w = word.toLower();
    for (int m = 0; m < 12; ++m) {
        const QString full = QString::fromLatin1(kMonthNames[size_t(m)]).toLower();
        if (full.startsWith(w))
            return m + 1;
    }
    if (w == QLatin1String("sept"))
        return 9;
    return 0;
}

bool isWeekdayWord(const QString &word)
{
    if (word.size() < 3)
        return false;
    const QString w = word.toLower();
    for (const char *name : kDayNames)
        if (QString::fromLatin1(name).toLower().startsWith(w))
            return true;
    return false;
}

// Reads a time "H:MM[:SS] [AM|PM]" out of the text; the time is removed.
bool takeTime(QString &text, QTime &time, bool &found)
{
    // The guards at both ends keep a match from beginning or ending inside a longer run of digits
    // and colons, so nothing in "1:2:3:4" is taken for a time. The mark after the time may be a
    // lone A or P, or have dots, as in "5:30 p.m.".
    static const QRegularExpression re(QStringLiteral(
        R"((?<![\d:])(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?(?:\s*([AaPp])\.?[Mm]?\.?(?![A-Za-z]))?(?![\d:]))"));
    // Two outcomes are kept apart: true with found still false means the text holds no time, which
    // is no error; false means it holds one that cannot be right, and parseDate gives up.
    found = false;
    const auto m = re.match(text);
    if (!m.hasMatch())
        return true;
    int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    const int second = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    const QString ampm = m.captured(4).toLower();
    // With an AM or PM mark the hour must be 1 to 12. 12 AM is hour 0 and 12 PM stays 12; without
    // a mark the hour is taken as 0 to 23.
    if (!ampm.isEmpty()) {
        if (hour < 1 || hour > 12)
            return false;
        if (ampm == QLatin1String("a"))
            hour = hour == 12 ? 0 : hour;
        else
            hour = hour == 12 ? 12 : hour + 12;
    }
    if (hour > 23 || minute > 59 || second > 59)
        return false;
    time = QTime(hour, minute, second);
    found = true;
    text.remove(m.capturedStart(), m.capturedLength());
    if (re.match(text).hasMatch())
        return false; // two times
    return true;
}

// QDate itself refuses days such as 30 February, and the year range is added to that. Callers try
// a reading and test isValid to go on to the next one.
QDate makeDate(int year, int month, int day)
{
    const QDate d(year, month, day);
    return inDateRange(d) ? d : QDate();
}

// Splits the text into numbers and at most one month word, then decides by their count and order
// which is day, month and year. yearTaken becomes true only where the current year was filled in
// for a missing one.
QDate parseDatePart(const QString &text, bool &yearTaken)
{
    yearTaken = false;
    static const QRegularExpression separators(QStringLiteral(R"([\s/,\-]+)"));
    static const QRegularExpression tokenShape(QStringLiteral(R"(^(\d+|[A-Za-z]+)$)"));
    static const QRegularExpression numericDate(QStringLiteral(R"(^\d+([/-]\d+){1,2}$)"));
    const QStringList parts = text.split(separators, Qt::SkipEmptyParts);
    struct Token
    {
        bool isMonth;
        int value;
        qsizetype length;
    };
    QVector<Token> tokens;
    for (const QString &part : parts) {
        if (!tokenShape.match(part).hasMatch())
            return QDate();
        if (part[0].isDigit()) {
            // More than four digits cannot be a day, month or year here; the limit also keeps
            // toInt within range.
            if (part.size() > 4)
                return QDate();
            tokens.push_back({false, part.toInt(), part.size()});
        } else if (const int month = monthFromWord(part)) {
            tokens.push_back({true, month, part.size()});
        } else if (isWeekdayWord(part) && tokens.isEmpty()) {
            // A weekday is skipped only ahead of the other parts, as in "Mon, 5 Jan 2024", and is
            // not compared with the date.
            continue;
        } else {
            return QDate();
        }
    }
    int monthWords = 0;
    for (const Token &t : tokens)
        monthWords += t.isMonth ? 1 : 0;
    if (monthWords > 1 || tokens.isEmpty())
        return QDate();
    // Numbers alone make a date only with "/" or "-" between them, so that
    // "1,5" or "1 5" is not taken for 5 January.
    if (monthWords == 0 && !numericDate.match(text).hasMatch())
        return QDate();
    const int currentYear = ZRDClock::today().year();

    // Three or more digits, or a value above 31, cannot be a day: "45" is a year, "12" may be
    // either.
    auto isYear = [](const Token &t) { return t.length >= 3 || t.value > 31; };

    if (monthWords == 1) {
        if (tokens.size() == 3) {
            Token a, b;
            int month = 0;
            if (tokens[0].isMonth) {
                month = tokens[0].value;
                a = tokens[1];
                b = tokens[2];
            } else if (tokens[1].isMonth) {
                month = tokens[1].value;
                a = tokens[0];
                b = tokens[2];
            } else {
                return QDate();
            }
            // The first number is taken as the day unless it alone must be a year: "5 Jan 12" is 5
            // January 2012, and in "2024 Jan 5" the two change places.
            if (isYear(a) && !isYear(b))
                std::swap(a, b);
            return makeDate(twoDigitYear(b.value, b.length), month, a.value);
        }
        if (tokens.size() == 2) {
            const Token n = tokens[0].isMonth ? tokens[1] : tokens[0];
            const int month = tokens[0].isMonth ? tokens[0].value : tokens[1].value;
            // Tried in turn: a sure year gives the first of the month, so "Jan 45" is 1 January
            // 1945; then a day of the current year; and a number that is no day of that month is a
            // year after all, so "Feb 30" is 1 February 1930.
            if (isYear(n))
                return makeDate(twoDigitYear(n.value, n.length), month, 1);
            if (const QDate d = makeDate(currentYear, month, n.value); d.isValid()) {
                yearTaken = true;
                return d;
            }
            return makeDate(twoDigitYear(n.value, n.length), month, 1);
        }
        return QDate();
    }

    if (tokens.size() == 3) {
        if (tokens[0].length >= 3) // year first, as in ISO dates
            return makeDate(tokens[0].value, tokens[1].value, tokens[2].value);
        int month = tokens[0].value;
        int day = tokens[1].value;
        // The month comes first, and the order changes only when the first number cannot be a
        // month and the second can: "3/4/2024" is 4 March, "25/12/2024" is 25 December.
        if (month > 12 && day <= 12)
            std::swap(month, day);
        return makeDate(twoDigitYear(tokens[2].value, tokens[2].length), month, day);
    }
    if (tokens.size() == 2) {
        // Month and day of the current year are tried first, then month and year: "5/2024" is 1
        // May 2024. Unlike with a month word, "2/30" is no date, since 30 does not count as a sure
        // year.
        if (const QDate d = makeDate(currentYear, tokens[0].value, tokens[1].value); d.isValid()
            && !isYear(tokens[1])) {
            yearTaken = true;
            return d;
        }
        if (tokens[0].value >= 1 && tokens[0].value <= 12 && isYear(tokens[1]))
            return makeDate(twoDigitYear(tokens[1].value, tokens[1].length), tokens[0].value, 1);
    }
    return QDate();
}

// ---------------------------------------------------------------------------
// Windows-1252

constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

// ---------------------------------------------------------------------------
// Numbers to text

namespace {

// The significant digits are 7 for a single and 15 for a double, and they steer the general form
// as well as the rounding in patterns. Names are tried before the text is read as a pattern,
// because their letters would otherwise print as literals.
QString formatNumber(double value, const QString &pattern, int significant)
{
    if (!std::isfinite(value))
        value = 0.0;
    const QString lower = pattern.trimmed().toLower();
    if (pattern.isEmpty() || lower == QLatin1String("general number"))
        return significant <= 7 ? cstrSingle(float(value)) : cstrDouble(value);
    if (lower == QLatin1String("yes/no"))
        return value != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
    if (lower == QLatin1String("true/false"))
        return value != 0 ? QStringLiteral("True") : QStringLiteral("False");
    if (lower == QLatin1String("on/off"))
        return value != 0 ? QStringLiteral("On") : QStringLiteral("Off");
    if (const QString named = namedNumberFormat(pattern); !named.isEmpty())
        return formatNumber(value, named, significant);

    // Sections stand for positive, negative and zero values in that order, and an empty or absent
    // one falls back to the first. -5 gives "-5" with "0" and "(5)" with "0;(0)": the minus sign
    // is added only when the first section is used.
    const QStringList sections = splitSections(pattern);
    if (value > 0)
        return renderSection(value, sections[0], true, significant);
    if (value < 0) {
        if (sections.size() >= 2 && !sections[1].isEmpty())
            return renderSection(value, sections[1], false, significant);
        return renderSection(value, sections[0], true, significant);
    }
    if (sections.size() >= 3 && !sections[2].isEmpty())
        return renderSection(0.0, sections[2], false, significant);
    return renderSection(0.0, sections[0], true, significant);
}

} // namespace

QString format(double value, const QString &pattern)
{
    return formatNumber(value, pattern, 15);
}

// Seven digits bring back what was meant by a float: 0.1f widened to a double is
// 0.100000001490116, which still formats as 0.1.
QString formatSingle(float value, const QString &pattern)
{
    return formatNumber(double(value), pattern, 7);
}

QString formatDate(const QDate &date, const QString &pattern)
{
    return formatDate(QDateTime(date, QTime(0, 0)), pattern);
}

// Walks the pattern once, taking quoted text, escapes and AM/PM marks before runs of one letter,
// whose length picks the form. An invalid date gives an empty string.
QString formatDate(const QDateTime &date, const QString &pattern)
{
    if (!date.isValid())
        return QString();
    const QString lower = pattern.trimmed().toLower();
    if (pattern.isEmpty() || lower == QLatin1String("general date"))
        return generalDate(date);
    if (const QString named = namedDateFormat(pattern); !named.isEmpty())
        return formatDate(date, named);

    const QDate d = date.date();
    const QTime t = date.time().isValid() ? date.time() : QTime(0, 0);
    // Found out before the loop, since the mark usually stands after the hour it changes.
    const bool twelveHour = lower.contains(QLatin1String("am/pm")) || lower.contains(QLatin1String("a/p"))
                            || lower.contains(QLatin1String("ampm"));
    // Hours 0 and 12 both read 12 on a twelve-hour clock, and 13 reads 1.
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    const int hour = twelveHour ? hour12 : t.hour();

    QString out;
    // An "m" means minutes after an hour and the month elsewhere. In "yyyy-mm-dd hh:mm" the first
    // mm follows a year and is the month; the second follows the hour, with the colon between them
    // not counting.
    bool lastWasHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        const QChar lc = c.toLower();
        if (c == u'"') {
            const qsizetype end = pattern.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (c == u'\\') {
            if (i + 1 < pattern.size())
                out += pattern[i + 1];
            i += 2;
            continue;
        }
        const QStringView rest = QStringView(pattern).mid(i);
        // The marks are looked for ahead of the letter runs, which would copy the "a" and read the
        // "m" as a month or minute. The case of the first letter sets the case of the output.
        if (rest.startsWith(QLatin1String("am/pm"), Qt::CaseInsensitive)) {
            const bool upper = rest[0].isUpper();
            const QString text = t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            out += upper ? text : text.toLower();
            i += 5;
            continue;
        }
        if (rest.startsWith(QLatin1String("a/p"), Qt::CaseInsensitive)) {
            const bool upper = rest[0].isUpper();
            const QString text = t.hour() < 12 ? QStringLiteral("A") : QStringLiteral("P");
            out += upper ? text : text.toLower();
            i += 3;
            continue;
        }
        if (rest.startsWith(QLatin1String("ampm"), Qt::CaseInsensitive)) {
            out += t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            i += 4;
            continue;
        }
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == lc)
            ++run;
        bool hourToken = false;
        switch (lc.unicode()) {
        case 'd':
            if (run == 1)
                out += QString::number(d.day());
            else if (run == 2)
                out += twoDigits(d.day());
            else if (run == 3)
                out += weekdayName(d.dayOfWeek(), true);
            else if (run == 4)
                out += weekdayName(d.dayOfWeek(), false);
            else if (run == 5)
                out += formatDate(date, QStringLiteral("m/d/yyyy"));
            else
                out += formatDate(date, QStringLiteral("dddd, mmmm d, yyyy"));
            break;
        case 'm':
            // Three or more letters always mean the month's name, even right after an hour.
            if (lastWasHour && run <= 2)
                out += run == 1 ? QString::number(t.minute()) : twoDigits(t.minute());
            else if (run == 1)
                out += QString::number(d.month());
            else if (run == 2)
                out += twoDigits(d.month());
            else
                out += monthName(d.month(), run == 3);
            break;
        case 'y':
            if (run == 1)
                out += QString::number(d.dayOfYear());
            else if (run == 2)
                out += twoDigits(d.year() % 100);
            else
                out += QString::number(d.year()).rightJustified(4, u'0');
            break;
        case 'q':
            out += QString::number((d.month() - 1) / 3 + 1);
            break;
        case 'w':
            if (run == 1) {
                out += QString::number(vbWeekday(d));
            } else {
                // Week 1 is the one holding 1 January, and weeks begin on Sunday. In 2024 that day
                // is a Monday, so jan1 is 2: 6 January gives 6 / 7 + 1 = 1 and 7 January, a
                // Sunday, gives 7 / 7 + 1 = 2.
                const int jan1 = vbWeekday(QDate(d.year(), 1, 1));
                out += QString::number((d.dayOfYear() + jan1 - 2) / 7 + 1);
            }
            break;
        case 'h':
            out += run == 1 ? QString::number(hour) : twoDigits(hour);
            hourToken = true;
            break;
        case 'n':
            out += run == 1 ? QString::number(t.minute()) : twoDigits(t.minute());
            break;
        case 's':
            out += run == 1 ? QString::number(t.second()) : twoDigits(t.second());
            break;
        case 'c':
            out += generalDate(date);
            break;
        case 't':
            if (run == 5)
                out += formatDate(date, QStringLiteral("h:mm:ss AM/PM"));
            else
                out += pattern.mid(i, run);
            break;
        default:
            out += pattern.mid(i, run);
            // Separators and blanks keep an hour token's hold on "m".
            if (lastWasHour && !c.isLetterOrNumber())
                hourToken = true;
            break;
        }
        // Any other token ends the hour's hold, so an "m" after the minutes or after a day is the
        // month again.
        lastWasHour = hourToken;
        i += run;
    }
    return out;
}

QString monthName(int month, bool abbreviated)
{
    if (month < 1 || month > 12)
        return QString();
    const QString name = QString::fromLatin1(kMonthNames[size_t(month - 1)]);
    return abbreviated ? name.left(3) : name;
}

// Takes Qt's numbering, 1 for Monday to 7 for Sunday, not the Sunday-first numbers vbWeekday
// returns. A number outside it gives an empty string, as in monthName.
QString weekdayName(int dayOfWeek, bool abbreviated)
{
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return QString();
    const QString name = QString::fromLatin1(kDayNames[size_t(dayOfWeek - 1)]);
    return abbreviated ? name.left(3) : name;
}

QString cstrSingle(float value)
{
    return numberText(double(value), 7);
}

// Writes straight into the caller's buffer, which should have room for NumberCharsMax characters,
// and returns the end. There is no terminator, so the length is that end minus out.
char *cstrSingleChars(char *out, float value)
{
    return numberChars(out, double(value), 7);
}

char *cstrDoubleChars(char *out, double value)
{
    return numberChars(out, value, 15);
}

// A number that is not negative gets a blank where the minus would stand: 5 becomes " 5".
// strDouble and strLong do the same.
QString strSingle(float value)
{
    const QString text = cstrSingle(value);
    return text.startsWith(u'-') ? text : u' ' + text;
}

QString cstrDouble(double value)
{
    return numberText(value, 15);
}

QString strDouble(double value)
{
    const QString text = cstrDouble(value);
    return text.startsWith(u'-') ? text : u' ' + text;
}

QString strLong(qint64 value)
{
    return value < 0 ? QString::number(value) : u' ' + QString::number(value);
}

// ---------------------------------------------------------------------------
// Text to numbers

namespace {

// Reads &H / &O digits from position i of s (s has no blanks).
std::optional<double> radixNumber(const QString &s, qsizetype &i)
{
    if (i + 1 >= s.size() || s[i] != u'&')
        return std::nullopt;
    const QChar kind = s[i + 1].toLower();
    int base = 0;
    if (kind == u'h')
        base = 16;
    else if (kind == u'o')
        base = 8;
    else
        return std::nullopt;
    qsizetype j = i + 2;
    quint64 value = 0;
    int count = 0;
    while (j < s.size()) {
        const char16_t ch = s[j].unicode();
        int digit = -1;
        if (ch >= u'0' && ch <= u'9')
            digit = ch - u'0';
        else if (ch >= u'a' && ch <= u'f')
            digit = ch - u'a' + 10;
        else if (ch >= u'A' && ch <= u'F')
            digit = ch - u'A' + 10;
        if (digit < 0 || digit >= base)
            break;
        value = value * quint64(base) + quint64(digit);
        ++count;
        ++j;
        // Tested after each digit, so the 64-bit sum cannot overflow before the number is refused
        // for needing more than 32 bits.
        if (value > 0xFFFFFFFFull) {
            i = j;
            return std::nullopt;
        }
    }
    i = j;
    // A bare "&H" counts as 0 here, which is what val wants; toNumber refuses it on its own.
    if (count == 0)
        return 0.0;
    // The value decides the width whose top bit is the sign, not the number of digits typed:
    // &HFFFF and &H0000FFFF are both -1, &H10000 is 65536 and &HFFFFFFFF is -1 again.
    if (value <= 0xFFFF)
        return double(qint16(quint16(value)));
    return double(qint32(quint32(value)));
}

// Reads [sign] digits [. digits] [E|D [sign] digits] from position i.
std::optional<double> decimalNumber(const QString &s, qsizetype &i)
{
    std::string text;
    qsizetype j = i;
    if (j < s.size() && (s[j] == u'+' || s[j] == u'-')) {
        // A plus sign is passed over without being copied, because from_chars does not accept one
        // in front of a number.
        if (s[j] == u'-')
            text.push_back('-');
        ++j;
    }
    int mantissaDigits = 0;
    while (j < s.size() && s[j] >= u'0' && s[j] <= u'9') {
        text.push_back(char(s[j].unicode()));
        ++j;
        ++mantissaDigits;
    }
    if (j < s.size() && s[j] == u'.') {
        text.push_back('.');
        ++j;
        while (j < s.size() && s[j] >= u'0' && s[j] <= u'9') {
            text.push_back(char(s[j].unicode()));
            ++j;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) {
        i = j;
        return std::nullopt;
    }
    // D is read like E. The exponent is scanned with its own index and taken only if it has
    // digits, so in "5E+" the number ends after the 5 and the rest is left for the caller to see.
    if (j < s.size() && (s[j].toLower() == u'e' || s[j].toLower() == u'd')) {
        qsizetype k = j + 1;
        std::string exp = "e";
        if (k < s.size() && (s[k] == u'+' || s[k] == u'-')) {
            exp.push_back(char(s[k].unicode()));
            ++k;
        }
        int expDigits = 0;
        while (k < s.size() && s[k] >= u'0' && s[k] <= u'9') {
            exp.push_back(char(s[k].unicode()));
            ++k;
            ++expDigits;
        }
        if (expDigits > 0) {
            text += exp;
            j = k;
        }
    }
    i = j;
    if (text.front() == '.' || (text.size() > 1 && text[0] == '-' && text[1] == '.'))
        text.insert(text.front() == '-' ? 1 : 0, "0");
    double value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number beyond the range of a double, such as "1E999", gives no value: val turns that into
    // 0 and toNumber passes it on.
    if (res.ec != std::errc() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

// Reads the number at the start of the text and ignores what follows. Blanks, tabs and line feeds
// are taken out first, also between digits, so "1 2 3 abc" gives 123. Text that begins with no
// number gives 0.
double val(const QString &text)
{
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n')
            s += c;
    qsizetype i = 0;
    if (s.startsWith(u'&'))
        return radixNumber(s, i).value_or(0.0);
    return decimalNumber(s, i).value_or(0.0);
}

// The strict counterpart of val: the number must fill the whole text apart from blanks around it,
// which the position left by the reader shows. "12 abc" and "5E" give nothing, where val gives 12
// and 5.
std::optional<double> toNumber(const QString &text)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    const std::optional<double> value = s.startsWith(u'&') ? radixNumber(s, i) : decimalNumber(s, i);
    if (!value || i != s.size())
        return std::nullopt;
    if (s.startsWith(u'&') && s.size() == 2)
        return std::nullopt;
    return value;
}

// ---------------------------------------------------------------------------
// Rounding

double roundHalfEven(double value, int digits)
{
    if (!std::isfinite(value))
        return value;
    digits = std::clamp(digits, 0, 15);
    // Under the default rounding mode nearbyint takes halves to the even number, 2.5 to 2 and 3.5
    // to 4. The comparison with 0.0 turns the -0.0 that -0.4 would give into plain zero.
    if (digits == 0)
        return std::nearbyint(value) == 0.0 ? 0.0 : std::nearbyint(value);
    // Decimals are rounded on the 15-digit form, so 2.675 counts as a true half and becomes 2.68,
    // although its binary value lies slightly below.
    Decimal d = decompose(value);
    d.roundToDecimals(digits, true);
    return fromDecimal(d);
}

std::optional<int> cint(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double r = std::nearbyint(value);
    if (r < -32768.0 || r > 32767.0)
        return std::nullopt;
    return int(r);
}

std::optional<qint32> clng(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double r = std::nearbyint(value);
    if (r < -2147483648.0 || r > 2147483647.0)
        return std::nullopt;
    return qint32(r);
}

// Values too large for a float are refused here, so none turns into infinity. Digits beyond a
// float's precision are lost silently.
std::optional<float> csng(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return float(value);
}

// ---------------------------------------------------------------------------
// Dates

QDateTime dateSerial(int year, int month, int day)
{
    if (year >= 0 && year <= 99)
        year = year < 30 ? 2000 + year : 1900 + year;
    // Counting in months lets any month number carry into the year: month 14 of 2023 is 24289
    // months, which is year 2024 and month 2; month 0 of 2024 is December 2023.
    const qint64 months = qint64(year) * 12 + (qint64(month) - 1);
    const qint64 y = floorDiv(months, 12);
    const int m = int(months - y * 12) + 1;
    if (y < 100 || y > 9999)
        return QDateTime();
    // The day is an offset from the first of the month, so day 0 of March 2024 is 29 February and
    // day 32 of January is 1 February. It can leave the allowed years, hence the second range
    // test.
    const QDate date = QDate(int(y), m, 1).addDays(qint64(day) - 1);
    if (!inDateRange(date))
        return QDateTime();
    return QDateTime(date, QTime(0, 0));
}

QDateTime dateAdd(const QString &interval, qint64 n, const QDateTime &date)
{
    if (!date.isValid())
        return QDateTime();
    const QString unit = interval.trimmed().toLower();
    QDate d = date.date();
    const QTime t = date.time();
    // The bound, 316,224,000,000, also keeps the products below from overflowing: the largest,
    // hours to milliseconds, stays near 1.14e18 in 64 bits.
    constexpr qint64 kLimit = 10000LL * 366 * 86400; // past any representable date
    if (n > kLimit || n < -kLimit)
        return QDateTime();
    if (unit == QLatin1String("yyyy") || unit == QLatin1String("q") || unit == QLatin1String("m")) {
        const qint64 months = unit == QLatin1String("yyyy") ? n * 12 : unit == QLatin1String("q") ? n * 3 : n;
        if (months > 120000 || months < -120000)
            return QDateTime();
        // addMonths keeps the day or falls back to the month's last day.
        d = d.addMonths(int(months));
    } else if (unit == QLatin1String("d") || unit == QLatin1String("y") || unit == QLatin1String("w")) {
        // "w" adds days here, just like "d" and "y"; whole weeks are "ww".
        d = d.addDays(n);
    } else if (unit == QLatin1String("ww")) {
        d = d.addDays(n * 7);
    } else if (unit == QLatin1String("h") || unit == QLatin1String("n") || unit == QLatin1String("s")) {
        // Wall-clock arithmetic: a day is always 24 hours.
        const qint64 unitSeconds = unit == QLatin1String("h") ? 3600 : unit == QLatin1String("n") ? 60 : 1;
        // The time may run past either end of the day and floorDiv splits off whole days: 23:00
        // plus 2 hours is one day and 01:00, and 00:30 minus 1 hour is -1 day and 23:30.
        const qint64 ms = qint64(t.msecsSinceStartOfDay()) + n * unitSeconds * 1000;
        const qint64 days = floorDiv(ms, 86400000);
        d = d.addDays(days);
        if (!inDateRange(d))
            return QDateTime();
        return QDateTime(d, QTime::fromMSecsSinceStartOfDay(int(ms - days * 86400000)));
    } else {
        return QDateTime();
    }
    if (!inDateRange(d))
        return QDateTime();
    return QDateTime(d, t);
}

// Counts the boundaries crossed rather than the time elapsed, except for "w": from 31 December to
// 1 January is one year, and 10:59 to 11:00 is one hour. The result is negative when d2 is
// earlier, and 0 for an invalid date or an unknown interval.
qint64 dateDiff(const QString &interval, const QDateTime &d1, const QDateTime &d2)
{
    if (!d1.isValid() || !d2.isValid())
        return 0;
    const QString unit = interval.trimmed().toLower();
    const QDate a = d1.date();
    const QDate b = d2.date();
    if (unit == QLatin1String("yyyy"))
        return b.year() - a.year();
    if (unit == QLatin1String("q"))
        return (qint64(b.year()) * 4 + (b.month() - 1) / 3) - (qint64(a.year()) * 4 + (a.month() - 1) / 3);
    if (unit == QLatin1String("m"))
        return (qint64(b.year()) * 12 + b.month()) - (qint64(a.year()) * 12 + a.month());
    const qint64 days = a.daysTo(b);
    if (unit == QLatin1String("d") || unit == QLatin1String("y"))
        return days;
    // Whole spans of seven days, so 13 days give 1; "ww" instead counts the Sundays reached,
    // giving 1 from a Saturday to the next day.
    if (unit == QLatin1String("w"))
        return days / 7;
    if (unit == QLatin1String("ww")) {
        // Weeks begin on Sunday; Julian day 0 fell on a Monday.
        auto week = [](const QDate &d) { return floorDiv(d.toJulianDay() + 1, 7); };
        return week(b) - week(a);
    }
    const QTime ta = d1.time();
    const QTime tb = d2.time();
    if (unit == QLatin1String("h"))
        return days * 24 + tb.hour() - ta.hour();
    if (unit == QLatin1String("n"))
        return days * 1440 + (tb.hour() * 60 + tb.minute()) - (ta.hour() * 60 + ta.minute());
    if (unit == QLatin1String("s"))
        return days * 86400 + tb.msecsSinceStartOfDay() / 1000 - ta.msecsSinceStartOfDay() / 1000;
    return 0;
}

// Whole part days from the zero date, fraction time of day. Before that date the fraction is
// subtracted, so that its size still gives the time: the day before at 06:00 is -1.25, not -0.75.
double toSerial(const QDateTime &date)
{
    if (!date.isValid())
        return 0.0;
    const qint64 days = zeroDate().date().daysTo(date.date());
    const double fraction = date.time().isValid() ? date.time().msecsSinceStartOfDay() / 86400000.0 : 0.0;
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

QDateTime fromSerial(double serial)
{
    if (!std::isfinite(serial) || std::fabs(serial) > 3.0e6)
        return QDateTime();
    // Undoes toSerial: cutting towards zero and taking the fraction without its sign makes -1.25
    // the day before the zero date at 06:00. It also means that -0.25 and 0.25 are the same
    // moment.
    double whole = std::trunc(serial);
    qint64 ms = qint64(std::llround(std::fabs(serial - whole) * 86400000.0));
    // Rounding to milliseconds can fill the day, and a QTime cannot hold 24:00: 1.9999999999
    // becomes day 2 at midnight.
    if (ms >= 86400000) {
        ms -= 86400000;
        whole += 1;
    }
    const QDate date = zeroDate().date().addDays(qint64(whole));
    if (!inDateRange(date))
        return QDateTime();
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

QDateTime parseDate(const QString &text, bool *yearTaken)
{
    if (yearTaken)
        *yearTaken = false;
    QString s = text.trimmed();
    if (s.isEmpty() || s.size() > 64)
        return QDateTime();
    // The T between date and time in ISO text becomes a blank, so that takeTime can cut the time
    // out and leave a date that splits cleanly. It needs a digit on both sides, so words such as
    // "Oct" are untouched.
    static const QRegularExpression isoT(QStringLiteral(R"((\d)[Tt](\d))"));
    s.replace(isoT, QStringLiteral("\\1 \\2"));
    QTime time(0, 0);
    bool hasTime = false;
    if (!takeTime(s, time, hasTime))
        return QDateTime();
    // Taking the time out leaves a blank behind, and the pattern in parseDatePart that admits
    // dates made of numbers would not match with it.
    s = s.trimmed();
    if (s.isEmpty())
        return hasTime ? QDateTime(zeroDate().date(), time) : QDateTime();
    bool taken = false;
    const QDate date = parseDatePart(s, taken);
    if (!date.isValid())
        return QDateTime();
    if (yearTaken)
        *yearTaken = taken;
    return QDateTime(date, time);
}

// ---------------------------------------------------------------------------
// Windows-1252

QString fromCp1252(const QByteArray &bytes)
{
    // Every byte but 0x80 to 0x9F is the Latin-1 character of its value:
    // the whole is converted as Latin-1, and only those bytes are looked
    // up. They are found eight bytes at a time: a byte is one of them when
    // its top three bits are 100.
    const qsizetype n = bytes.size();
    if (n == 0)
        return QString(0, Qt::Uninitialized);
    QString text = QString::fromLatin1(bytes);
    const char *data = bytes.constData();
    QChar *out = nullptr;
    // Looks at the byte itself again, so it may be called for bytes that need no change.
    auto patch = [&](qsizetype i) {
        const auto b = quint8(data[i]);
        if (b >= 0x80 && b <= 0x9F) {
            if (!out)
                out = text.data();
            out[i] = QChar(kCp1252High[b - 0x80]);
        }
    };
    constexpr quint64 Ones = 0x0101010101010101ull;
    constexpr quint64 Highs = 0x8080808080808080ull;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, sizeof word);
        // Byte 0x93 gives 0x80 ^ 0x80 = 0, while 0x41 gives 0xC0 and 0xE9 gives 0x60. The next
        // test is non-zero exactly when some byte of the word is 0; which one does not matter, as
        // patch goes over the eight, so byte order plays no part either.
        const quint64 marked = (word & (Ones * 0xE0)) ^ Highs; // 0 in a byte of 100xxxxx
        if (((marked - Ones) & ~marked & Highs) != 0) {
            for (qsizetype k = i; k < i + 8; ++k)
                patch(k);
        }
    }
    for (; i < n; ++i)
        patch(i);
    return text;
}

// True for the characters toCp1252 can write without falling back to "?". The control characters
// the table maps to themselves, such as 0x81, are among them; 0x80 is not, as that byte stands for
// the euro sign.
bool isCp1252(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return true;
    return std::find(kCp1252High.begin(), kCp1252High.end(), c) != kCp1252High.end();
}

QByteArray toCp1252(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            bytes.append(char(c));
            continue;
        }
        // Stays "?" when the table has no such character. Otherwise the position gives the byte:
        // the euro sign is at 0 and becomes 0x80.
        char mapped = '?';
        for (size_t k = 0; k < kCp1252High.size(); ++k) {
            if (kCp1252High[k] == c) {
                mapped = char(0x80 + k);
                break;
            }
        }
        // A character outside the basic plane is one "?", not two.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        bytes.append(mapped);
    }
    return bytes;
}

// ---------------------------------------------------------------------------
// Colours

namespace {

// Names a palette entry instead of a colour, so that the colour is looked up in the palette in
// force at the time of the call.
struct SystemColour
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The desktop colours by their index (scroll bar 0 … menu bar 30), as the
// palette roles that play the same part: a window's background is Base, a
// button's face Button, grey (disabled) text the disabled Text. Index 25 is
// unused and maps to nothing.
constexpr std::optional<SystemColour> systemColours[] = {
    SystemColour{QPalette::Active, QPalette::Button},            // 0 scroll bar
    SystemColour{QPalette::Active, QPalette::Dark},              // 1 desktop
    SystemColour{QPalette::Active, QPalette::Highlight},         // 2 active title bar
    SystemColour{QPalette::Inactive, QPalette::Highlight},       // 3 inactive title bar
    SystemColour{QPalette::Active, QPalette::Window},            // 4 menu
    SystemColour{QPalette::Active, QPalette::Base},              // 5 window background
    SystemColour{QPalette::Active, QPalette::Shadow},            // 6 window frame
    SystemColour{QPalette::Active, QPalette::WindowText},        // 7 menu text
    SystemColour{QPalette::Active, QPalette::Text},              // 8 window text
    SystemColour{QPalette::Active, QPalette::HighlightedText},   // 9 title bar text
    SystemColour{QPalette::Active, QPalette::Window},            // 10 active border
    SystemColour{QPalette::Inactive, QPalette::Window},          // 11 inactive border
    SystemColour{QPalette::Active, QPalette::Mid},               // 12 application workspace
    SystemColour{QPalette::Active, QPalette::Highlight},         // 13 selection
    SystemColour{QPalette::Active, QPalette::HighlightedText},   // 14 selected text
    SystemColour{QPalette::Active, QPalette::Button},            // 15 button face
    SystemColour{QPalette::Active, QPalette::Dark},              // 16 button shadow
    SystemColour{QPalette::Disabled, QPalette::Text},            // 17 grey text
    SystemColour{QPalette::Active, QPalette::ButtonText},        // 18 button text
    SystemColour{QPalette::Inactive, QPalette::HighlightedText}, // 19 inactive title bar text
    SystemColour{QPalette::Active, QPalette::Light},             // 20 button highlight
    SystemColour{QPalette::Active, QPalette::Shadow},            // 21 3-D dark shadow
    SystemColour{QPalette::Active, QPalette::Midlight},          // 22 3-D light
    SystemColour{QPalette::Active, QPalette::ToolTipText},       // 23 tool-tip text
    SystemColour{QPalette::Active, QPalette::ToolTipBase},       // 24 tool-tip background
    std::nullopt,                                                // 25
    SystemColour{QPalette::Active, QPalette::Link},              // 26 hot-tracked item
    SystemColour{QPalette::Active, QPalette::Highlight},         // 27 active title gradient
    SystemColour{QPalette::Inactive, QPalette::Highlight},       // 28 inactive title gradient
    SystemColour{QPalette::Active, QPalette::Highlight},         // 29 menu selection
    SystemColour{QPalette::Active, QPalette::Window},            // 30 menu bar
};

} // namespace

// Red is in the lowest byte, then green, then blue: 0xFF8000 is blue 255, green 128 and red 0.
// With the top bit set the rest is an index into systemColours, so 0x80000005 gives the palette's
// Base.
QColor colorFromLong(qint32 bgr)
{
    const auto v = quint32(bgr);
    if (v & 0x80000000u) {
        const quint32 index = v & 0x7FFFFFFFu;
        if (index < std::size(systemColours) && systemColours[index]) {
            // Without an application object there is no application palette to ask, and a default
            // one serves.
            const QPalette palette = qGuiApp ? QGuiApplication::palette() : QPalette();
            return palette.color(systemColours[index]->group, systemColours[index]->role);
        }
        return QColor(0, 0, 0); // an index the desktop has no colour for
    }
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// Packs the colour in the order colorFromLong reads. The way back is not complete: alpha is
// dropped, a desktop colour gives its present red, green and blue rather than its index, and an
// invalid colour gives 0, the same as black.
qint32 colorToLong(const QColor &color)
{
    if (!color.isValid())
        return 0;
    const QColor rgb = color.toRgb();
    return qint32(quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16));
}

} // namespace vb
