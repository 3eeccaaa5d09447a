/*
 * Turns a list of texts into one row and back, in a plain comma-joined form or a marked, escaped
 * one. Writing picks the form from the texts and the joined row, while reading goes by the first
 * character alone. The two escaping helpers serve only the marked form.
 */
#include "ComparisonFieldData.h"

#include "mdlKDFMisc.h"

#include <algorithm>

namespace {

constexpr QChar kMark(0x001E);

QString encodeText(QString text)
{
    // "%" must go first: the other way round, "," would become "%2C" and then "%252C", which
    // decodes to "%2C".
    text.replace(QLatin1Char('%'), QStringLiteral("%25"));
    text.replace(QLatin1Char(','), QStringLiteral("%2C"));
    return text;
}

QString decodeText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A single pass that never looks again at what it has put out, so "%252C" gives "%2C" and
        // not ",". A "%" with fewer than two characters after it is copied as it is.
        if (text[i] == QLatin1Char('%') && i + 2 < text.size() && text[i + 1] == QLatin1Char('2')) {
            const QChar code = text[i + 2].toUpper();
            if (code == QLatin1Char('5') || code == QLatin1Char('C')) {
                out += code == QLatin1Char('5') ? QLatin1Char('%') : QLatin1Char(',');
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace

namespace comparisonFieldData {

QString join(const QStringList &texts)
{
    const QString plain = texts.join(QLatin1Char(','));
    // The plain form loses a last empty text ("a," reads as "a", "" as no
    // text at all): such a row is marked too.
    const bool marked = std::any_of(texts.cbegin(), texts.cend(),
                                    [](const QString &t) { return t.contains(QLatin1Char(',')); })
                        || plain.startsWith(kMark) || (!texts.isEmpty() && texts.last().isEmpty());
    if (!marked)
        return plain;
    QStringList encoded;
    encoded.reserve(texts.size());
    for (const QString &t : texts)
        encoded << encodeText(t);
    return kMark + encoded.join(QLatin1Char(','));
}

QStringList split(const QString &row)
{
    if (!row.startsWith(kMark)) // an older row, or one without a ","
        return mdlKDFMisc::SplitString(QStringLiteral(","), row);
    QStringList texts;
    // Splitting comes before decoding, or a decoded "," would cut its own text in two. A row of
    // the mark alone gives one empty text, which keeps it apart from the empty list.
    for (const QString &piece : row.mid(1).split(QLatin1Char(',')))
        texts << decodeText(piece);
    return texts;
}

} // namespace comparisonFieldData
