/*
 * Converts number texts between decimals, eighths and plain values, and words the refusal of a
 * figure beyond its kind's limit. The functions keep no state, and a text they cannot read gives
 * an unchanged text, an empty one or 0 rather than an error. FormatFractionPrice rounds by way of
 * a formatted text and reduces its fraction with GreatestCommonDivisor; FigureLimitMessage scales
 * the limit that LargestFigure gives.
 */
#include "mdlKDFMiscNumbers.h"
#include "SafeDivide.h"

#include "VB.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace mdlKDFMisc {

qint32 GreatestCommonDivisor(qint32 lngA, qint32 lngB)
{
    // 64-bit so that the magnitude of the smallest 32-bit number fits.
    qint64 a = std::abs(qint64(lngA));
    qint64 b = std::abs(qint64(lngB));
    if (b == 0)
        return 0;
    // For 500 and 1000 the first remainder is 500, then 1000 % 500 is 0 and b holds 500. A smaller
    // first number just costs one extra round.
    qint64 r = a % b;
    while (r > 0) {
        a = b;
        b = r;
        r = a % b;
    }
    // Only a magnitude of 2,147,483,648 gets here too large, as when both numbers are the smallest
    // 32-bit one; it has no positive qint32, so the result is 0.
    return b > std::numeric_limits<qint32>::max() ? 0 : qint32(b);
}

QString FormatFractionPrice(const QString &strText, bool blnShowZero)
{
    if (strText.isEmpty())
        return QString();
    // The leading number decides: a text that starts with none ("abc",
    // "$12.5") reads as 0 and shows nothing, like a zero price.
    if (vb::val(strText) == 0 && !blnShowZero)
        return QString();
    // Stricter than val: "12.5x" has a leading number but is not one as a whole, so number stays
    // empty.
    const std::optional<double> number = vb::toNumber(strText);

    const qsizetype point = strText.indexOf(u'.');
    if (point < 0)
        return strText;
    const QString decimals = strText.mid(point + 1).trimmed();
    bool onlyZeros = true;
    for (const QChar c : decimals)
        onlyZeros = onlyZeros && c == u'0';
    if (onlyZeros)
        return strText.left(point);
    if (!number)
        return strText;

    // Three decimals, halves away from zero.
    const QString fixed = vb::format(*number, QStringLiteral("0.000"));
    const qsizetype fixedPoint = fixed.indexOf(u'.');
    if (fixedPoint < 0)
        return strText;
    const QString wholeText = fixed.left(fixedPoint);
    // The sign is read from the text, because "-0" turned into an integer loses it.
    const bool negative = wholeText.startsWith(u'-');
    qint64 whole = std::llabs(wholeText.toLongLong());
    int t = fixed.mid(fixedPoint + 1).toInt();

    // To the nearest eighth: 62 thousandths and less go down.
    const int r = t % 125;
    // "12.06" gives 60 thousandths, r is 60 and t becomes 0. "12.95" gives 950, r is 75 and t
    // becomes 1000, which the next step carries.
    t = r <= 62 ? t - r : t + 125 - r;
    if (t == 1000) {
        // An eighth that reaches a whole carries into the whole number.
        ++whole;
        t = 0;
    }
    const QString sign = negative ? QStringLiteral("-") : QString();
    if (t == 0)
        return whole == 0 ? QStringLiteral("0") : sign + QString::number(whole);

    // t is a multiple of 125 from 125 to 875 here: 750 has the divisor 250 with 1000 and gives
    // 3/4.
    const qint32 g = GreatestCommonDivisor(t, 1000);
    const QString fraction = QStringLiteral("%1/%2").arg(t / g).arg(1000 / g);
    // A whole part of 0 is left out; its sign stays with the fraction.
    if (whole == 0)
        return sign + fraction;
    return sign + QString::number(whole) + u' ' + fraction;
}

// Works in two passes: the first filters the characters, the second reads the longest leading
// number from what was kept.
float ParseNumber(const QString &strText)
{
    QString kept;
    for (const QChar c : strText) {
        if (c >= u'0' && c <= u'9') {
            kept += c;
        } else if (c == u'-') {
            if (!kept.contains(u'-'))
                kept += c;
        } else if (c == u'.') {
            if (kept.contains(u'.'))
                continue;
            // Empty, "-" or only zeros read as 0: the point gets its zero.
            bool readsAsZero = true;
            for (const QChar k : kept)
                readsAsZero = readsAsZero && (k == u'0' || k == u'-');
            kept += readsAsZero ? QStringLiteral("0.") : QStringLiteral(".");
        }
    }

    // The leading number: an optional minus, digits and one point.
    qsizetype end = 0;
    if (end < kept.size() && kept[end] == u'-')
        ++end;
    bool point = false;
    // A "-" kept after a digit stops the reading here, as in "5-3".
    while (end < kept.size() && (kept[end].isDigit() || (kept[end] == u'.' && !point))) {
        point = point || kept[end] == u'.';
        ++end;
    }
    bool ok = false;
    const double value = kept.left(end).toDouble(&ok);
    // Nothing kept, or a lone "-", does not convert and counts as 0.
    if (!ok)
        return 0;
    const float single = float(value);
    // A 1 followed by forty zeros is finite as a double but not as a float.
    return std::isfinite(single) ? single : 0.0f;
}

QString FractionTextToDecimal(const QString &text)
{
    const qsizetype slash = text.indexOf(u'/');
    if (slash <= 0)
        return text;
    const qsizetype blank = text.indexOf(u' ');
    if (blank > slash)
        return QString();
    // In "12 3/4" blank is 2 and slash is 4, so one character from position 3 is taken: "3".
    const QString numeratorText = blank < 0 ? text.left(slash) : text.mid(blank + 1, slash - blank - 1);
    const std::optional<double> numerator = vb::toNumber(numeratorText);
    if (!numerator)
        return QString();
    const QString wholeText = blank < 0 ? QString() : text.left(blank).trimmed();
    // A whole part that is missing or not a number counts as 0, and the fraction still stands.
    const double whole = vb::toNumber(wholeText).value_or(0.0);
    const double denominator = vb::val(text.mid(slash + 1));
    const double fraction = SafeDivide(*numerator, denominator, true, 0.0);
    // The whole number's sign applies to the fraction, also for "-0 1/2".
    const bool negative = whole < 0 || wholeText.startsWith(u'-');
    // "-12 3/4" becomes -12 - 0.75; adding the fraction would give -11.25.
    const double value = negative ? whole - fraction : whole + fraction;
    if (!std::isfinite(value))
        return QString();
    return vb::cstrDouble(value);
}

double LargestFigure(FigureKind kind)
{
    switch (kind) {
    case FigureKind::Price:
    case FigureKind::PerShare: return 1e8;
    case FigureKind::Total: return 1e12;
    case FigureKind::Shares: return 1e9;
    case FigureKind::Percent: return 1e6;
    }
    // Reached only by a value that is none of the enumerators.
    return 1e6;
}

QString FigureLimitMessage(const QString &strTyped, double value, FigureKind kind, FieldSign sign,
                           double shownPerKept)
{
    // A factor of 0, below 0 or not finite would spoil the limit, so it counts as 1.
    const double factor = std::isfinite(shownPerKept) && shownPerKept > 0 ? shownPerKept : 1.0;
    // The limit is now in the shown unit, so value must be in that unit too: a total shown in
    // thousands may reach 1e15.
    const double largest = LargestFigure(kind) * factor;
    if (std::isfinite(value) && std::abs(value) <= largest)
        return QString();
    const char *name = "figure";
    switch (kind) {
    case FigureKind::Price: name = "price"; break;
    case FigureKind::PerShare: name = "per-share figure"; break;
    case FigureKind::Total: name = "company total"; break;
    case FigureKind::Shares: name = "share count"; break;
    case FigureKind::Percent: name = "percentage"; break;
    }
    // All the parts go into one arg call, which replaces the markers in a single pass, so a typed
    // "%2" stays as typed.
    return QStringLiteral("\"%1\" is too large for a %2. Type a %2 of at most %3%4.")
        .arg(strTyped.trimmed(), QString::fromLatin1(name), vb::format(largest, QStringLiteral("#,##0")),
             sign == FieldSign::Either ? QStringLiteral(" (either sign)") : QString());
}

} // namespace mdlKDFMisc
