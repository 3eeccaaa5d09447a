// The exchange files read numbers, arrays and dates in place and write them
// into buffers of their own. These tests hold those quick paths to the
// general routines every other part of the program uses, over many inputs:
// a file must read and write byte for byte as before.

#include "ExchangeEncoding.h"
#include "LineFile.h"
#include "VB.h"
#include "mdlKDFMisc.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <random>

using namespace exchange;

namespace {

// Texts that look like numbers, nearly numbers, or nothing like them.
QStringList numberLikeTexts()
{
    // The fixed seed draws the same texts on each run with one standard library, so a failure can
    // be repeated. Another library's distributions may draw different ones from the same seed.
    std::mt19937 rng(7);
    QStringList texts;
    const QString alphabet = QStringLiteral("0123456789.-+eEdD &Hx,\t\n");
    std::uniform_int_distribution<int> length(0, 12);
    std::uniform_int_distribution<int> pick(0, int(alphabet.size()) - 1);
    for (int i = 0; i < 20000; ++i) {
        QString text;
        for (int n = length(rng); n > 0; --n)
            text += alphabet[pick(rng)];
        texts << text;
    }
    // Any 32-bit pattern is as likely as another, so the singles spread over all exponents, tiny
    // subnormal values included, instead of crowding around ordinary sizes. NaN and the infinities
    // are dropped below.
    std::uniform_int_distribution<quint32> bits;
    for (int i = 0; i < 20000; ++i) {
        const quint32 pattern = bits(rng);
        float value;
        std::memcpy(&value, &pattern, sizeof value);
        if (std::isfinite(value))
            texts << vb::cstrSingle(value);
    }
    // Edges that chance would hardly meet: 32767.5 and -32768.5 lie half a unit outside the 16-bit
    // range, where rounding decides whether they fit; 3.402823E+38 is still a single, 3.5E+38 is
    // beyond one.
    texts << "" << "-" << "." << "-.5" << "5." << "1e" << "1e+" << "1E400" << "-1E-400" << "1D3" << "&HFFFF"
          << " 12 " << "12abc" << "0.0000001" << "32767.5" << "-32768.5" << "3.402823E+38" << "3.5E+38";
    return texts;
}

// Two empty results agree. Two values are compared by their bits, so 0 and -0 count as different,
// which == would let pass.
bool sameSingle(std::optional<float> a, std::optional<float> b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || std::memcmp(&*a, &*b, sizeof(float)) == 0;
}

// Narrows a general reader's double to what a single reader should give. The range is tested
// before the cast, because converting a double outside the range of float is undefined: 3.5E+38
// gives no value. Values too small for a single are not refused but round towards zero.
std::optional<float> singleOf(std::optional<double> value)
{
    if (!value || !std::isfinite(*value) || std::fabs(*value) > double(FLT_MAX))
        return std::nullopt;
    return float(*value);
}

} // namespace

// The leading readers are held to vb::val, the strict ones to vb::toNumber, which may refuse a
// text. The first mismatch ends the test, and the trace shows its text.
TEST(ExchangeEncoding, InPlaceNumberReadersAgreeWithTheGeneralReaders)
{
    for (const QString &text : numberLikeTexts()) {
        SCOPED_TRACE(text.toStdString());
        ASSERT_TRUE(sameSingle(leadingSingle(text), singleOf(vb::val(text))));
        ASSERT_EQ(leadingInteger(text), vb::cint(vb::val(text)));
        const std::optional<double> strict = vb::toNumber(text);
        ASSERT_TRUE(sameSingle(strictSingle(text), singleOf(strict)));
        // A text that is no number must leave strictInteger empty; for a number, vb::cint decides
        // alone, also on whether it fits.
        ASSERT_EQ(strictInteger(text), strict ? vb::cint(*strict) : std::nullopt);
    }
}

// Numbers in the forms the writers use are read to the same double as a
// full decimal conversion gives, to the last bit and the sign of zero: few
// digits and small exponents, long digit strings, exponents far out, and
// the edges of the range.
TEST(ExchangeEncoding, WrittenNumberFormsReadToTheFullConversionsValue)
{
    std::mt19937 rng(13);
    std::uniform_int_distribution<int> digitCount(1, 24);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> coin(0, 3);
    std::uniform_int_distribution<int> exponent(-60, 60);
    QStringList texts;
    for (int i = 0; i < 40000; ++i) {
        QString text = coin(rng) == 0 ? QStringLiteral("-") : QString();
        const int digits = digitCount(rng);
        // The point goes before digit number `point`: with three digits, 0 gives ".123", 1 gives
        // "1.23" and 3 gives "123.", which is added after the loop. A quarter of the texts get -1,
        // no point.
        const int point = coin(rng) == 0 ? -1 : std::uniform_int_distribution<int>(0, digits)(rng);
        for (int k = 0; k < digits; ++k) {
            if (k == point)
                text += u'.';
            text += QChar(u'0' + digit(rng));
        }
        if (point == digits)
            text += u'.';
        // Half the texts get an exponent. A plus sign can meet a negative exponent, as in "E+-5";
        // std::from_chars stops before such an exponent, so the check further down skips the text.
        if (coin(rng) < 2)
            text += QStringLiteral("E%1%2").arg(coin(rng) == 0 ? "+" : "").arg(exponent(rng));
        texts << text;
    }
    std::uniform_int_distribution<quint32> bits;
    for (int i = 0; i < 20000; ++i) {
        const quint32 pattern = bits(rng);
        float single;
        std::memcpy(&single, &pattern, sizeof single);
        if (std::isfinite(single))
            texts << vb::cstrSingle(single);
        const quint64 wide = (quint64(bits(rng)) << 32) | bits(rng);
        double value;
        std::memcpy(&value, &wide, sizeof value);
        if (std::isfinite(value))
            texts << vb::cstrDouble(value);
    }
    // 9007199254740993 is 2^53 + 1, halfway between two doubles, and must round to the even one,
    // 9007199254740992. 1E22 is the largest power of ten a double holds exactly; 1E23 already
    // needs rounding. The twenty-digit number no longer fits a signed 64-bit integer.
    texts << "0" << "-0" << "-0.0" << ".5" << "-.5" << "5." << "9007199254740992" << "9007199254740993"
          << "1E22" << "1E23" << "1E-22" << "1E-23" << "123456789012345678" << "1234567890123456789"
          << "12345678901234567890" << "4.9E-324" << "1.7976931348623157E+308" << "0.000000000000000000001";
    for (const QString &text : texts) {
        const QByteArray chars = text.toLatin1();
        double expected = 0;
        const auto res = std::from_chars(chars.constData(), chars.constData() + chars.size(), expected);
        // std::from_chars is the measure just where it takes the whole text and finds a finite
        // value; other texts are passed over, not expected to fail.
        if (res.ec != std::errc() || res.ptr != chars.constData() + chars.size() || !std::isfinite(expected))
            continue;
        const std::optional<double> read = strictNumber(text);
        ASSERT_TRUE(read) << text.toStdString();
        ASSERT_EQ(std::memcmp(&*read, &expected, sizeof expected), 0)
            << text.toStdString() << " read " << *read << " against " << expected;
    }
}

TEST(ExchangeEncoding, ArrayLinesAgreeWithTheGeneralSplitAndJoin)
{
    const QStringList texts = numberLikeTexts();
    const QString tab = QStringLiteral("\t");
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> pick(0, int(texts.size()) - 1);
    // Lines of none to seven pieces are split into five elements, so both missing and surplus
    // pieces occur. Tabs are taken out of the pieces, as one would add an element.
    std::uniform_int_distribution<int> parts(0, 7);
    for (int i = 0; i < 5000; ++i) {
        QStringList pieces;
        for (int n = parts(rng); n > 0; --n)
            pieces << QString(texts[pick(rng)]).remove(u'\t');
        const QString line = pieces.join(tab);
        SCOPED_TRACE(line.toStdString());

        const QVariantList decimals = mdlKDFMisc::SplitFixed(tab, line, 5, 0, mdlKDFMisc::vbSingle);
        const QVector<double> quick = splitDecimals(line, 5);
        const QVariantList flags = mdlKDFMisc::SplitFixed(tab, line, 5, false, mdlKDFMisc::vbBoolean);
        const QVector<bool> quickFlags = splitBooleans(line, 5);
        const QVariantList whole = mdlKDFMisc::SplitFixed(tab, line, 5, 0, mdlKDFMisc::vbInteger);
        const QVector<int> quickWhole = splitIntegers(line, 5);
        for (int k = 0; k < 5; ++k) {
            // The general split returns variants, and an element's type tells whether it was
            // converted. Where it is not the expected type, the quick split must hold 0 or false,
            // as its plain arrays cannot keep the text.
            const bool number = decimals[k].typeId() != QMetaType::QString;
            ASSERT_EQ(quick[k], number ? decimals[k].toDouble() : 0.0) << k;
            ASSERT_EQ(quickFlags[k], flags[k].typeId() == QMetaType::Bool && flags[k].toBool()) << k;
            ASSERT_EQ(quickWhole[k], whole[k].typeId() == QMetaType::Int ? whole[k].toInt() : 0) << k;
        }
    }

    std::uniform_int_distribution<quint32> bits;
    for (int i = 0; i < 5000; ++i) {
        QVector<double> values(parts(rng));
        QVector<bool> flags(values.size());
        QVector<int> whole(values.size());
        for (qsizetype k = 0; k < values.size(); ++k) {
            const quint64 pattern = (quint64(bits(rng)) << 32) | bits(rng);
            std::memcpy(&values[k], &pattern, sizeof(double));
            // Even places keep raw bit patterns, NaN and infinities among them; odd places get
            // ordinary amounts from -1000.00 to 1000.00. A remainder of 112345, for instance,
            // gives 123.45.
            if (k % 2)
                values[k] = double(int(bits(rng) % 200001) - 100000) / 100.0;
            flags[k] = bits(rng) % 2;
            // Covers the full 16-bit range, -32768 to 32767.
            whole[k] = int(bits(rng) % 65536) - 32768;
        }
        int start = 0;
        int end = 4;
        ASSERT_EQ(joinDecimals(values, 5), mdlKDFMisc::JoinArray(values, tab, start, end, mdlKDFMisc::vbSingle));
        // The bounds are inclusive and are set anew before each call, so no comparison depends on
        // what the previous JoinArray left in them.
        start = 0;
        end = 4;
        ASSERT_EQ(joinBooleans(flags, 5), mdlKDFMisc::JoinArray(flags, tab, start, end, mdlKDFMisc::vbBoolean));
        QVariantList wholeList;
        for (int value : whole)
            wholeList << value;
        start = 0;
        end = 4;
        ASSERT_EQ(joinIntegers(whole, 5), mdlKDFMisc::JoinArray(wholeList, tab, start, end, mdlKDFMisc::vbInteger));
    }
}

TEST(ExchangeEncoding, DatesAgreeWithTheGeneralFormatAndReader)
{
    QVector<QDateTime> dates;
    // A step of 37 days is longer than a month, so the day of the month keeps shifting while about
    // 10,900 dates cover eleven centuries.
    for (QDate day(1899, 12, 30); day < QDate(3001, 1, 1); day = day.addDays(37))
        dates << QDateTime(day, QTime(0, 0));
    dates << QDateTime() << QDateTime(QDate(999, 5, 1), QTime(0, 0));
    for (const QDateTime &date : dates) {
        const QString text = dateText(date);
        ASSERT_EQ(text, date.isValid() ? vb::formatDate(date, QStringLiteral("mmm/dd/yyyy")) : QString());
        // The invalid date and the one in year 999 take part in the text comparison alone; reading
        // back is compared from year 1000 on.
        if (date.isValid() && date.date().year() >= 1000) {
            ASSERT_EQ(parseDate(text), vb::parseDate(text)) << text.toStdString();
        }
    }
    int start = 0;
    int end = 9;
    EXPECT_EQ(joinDates(dates.mid(0, 10), 10), mdlKDFMisc::JoinArray(dates.mid(0, 10), QStringLiteral("\t"), start,
                                                                       end, mdlKDFMisc::vbDate));
}

// The written date form is read with its month in any case, as the
// general comparison of texts without regard to case takes it.
TEST(ExchangeEncoding, WrittenDatesTakeTheMonthInAnyCase)
{
    // An empty QDate marks a text that must be refused: a wrong letter, a digit in the month, or a
    // day that February lacks. The last case starts with U+017F, the long s, which equals s when
    // case is folded; comparing ASCII letters alone would miss it.
    const struct
    {
        const char *text;
        QDate date;
    } cases[] = {
        {"Dec/31/2004", QDate(2004, 12, 31)}, {"DEC/31/2004", QDate(2004, 12, 31)},
        {"dEc/31/2004", QDate(2004, 12, 31)}, {"jan/01/1999", QDate(1999, 1, 1)},
        {"MAY/15/2010", QDate(2010, 5, 15)},  {"Dex/31/2004", QDate()},
        {"D3c/31/2004", QDate()},             {"Feb/30/2004", QDate()},
        {"\u017fep/01/2004", QDate(2004, 9, 1)},
    };
    for (const auto &c : cases) {
        const QDateTime read = parseDate(QString::fromUtf8(c.text));
        EXPECT_EQ(read.date(), c.date) << c.text;
    }
}

TEST(ExchangeEncoding, LineFileBytesAgreeWithTheCodePageRoutines)
{
    // Every character up to U+02FF, the Windows-1252 letters above it, one
    // outside the basic plane and a lone surrogate, in lines of all kinds.
    QString all;
    // CR and LF are left out because they would end a line in the middle, and the bytes would
    // decode to other lines than were encoded.
    for (char16_t c = 1; c < 0x300; ++c) {
        if (c != u'\r' && c != u'\n')
            all += QChar(c);
    }
    all += QStringLiteral("\u20ac\u2122\u0152\U0001F600x") + QChar(0xD800) + QStringLiteral("y\u4e2d");
    QStringList lines;
    // The pieces must not cut the surrogate pair in two. It stands at 768 and 769, inside the last
    // piece, which starts at 740; characters added before it can move it onto a border.
    for (qsizetype at = 0; at < all.size(); at += 37)
        lines << all.mid(at, 37);
    lines << QString() << QStringLiteral("plain");

    QByteArray expected;
    for (const QString &line : lines)
        expected += vb::toCp1252(line) + "\r\n";
    const QByteArray bytes = LineFile::encode(lines);
    ASSERT_EQ(bytes, expected);

    QStringList decoded;
    ASSERT_EQ(LineFile::decode(bytes, decoded), ExchangeStatus::Ok);
    // The measure is the general decoding of the same bytes, not the lines themselves: characters
    // such as U+4E2D have no Windows-1252 byte and cannot come back.
    EXPECT_EQ(decoded, LineFile::splitLines(vb::fromCp1252(bytes)));
}
