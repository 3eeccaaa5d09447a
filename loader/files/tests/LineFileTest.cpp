/*
 * Exercises LineFile in both directions: splitting text, decoding bytes, and reading and writing
 * whole files. Splitting is checked with a table of small cases and then against a simple
 * reference scan over pseudo-random text. The file tests work in temporary directories, where
 * writeBytes puts exact bytes in place for LineFile::read to judge by status and resulting lines.
 */
#include "ExchangeTestSupport.h"
#include "LineFile.h"
#include "VB.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace {

// The QFile closes when it goes out of scope on return, so the bytes are flushed before a caller
// hands the path to LineFile::read.
QString writeBytes(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

} // namespace

// A break ends a line instead of separating two, so a final break adds no empty line: "a\n\n"
// gives "a" and "", not three lines. "\r\n" counts as one break, "\n\r" as two.
TEST(LineFile, SplitsAtEveryKindOfLineEnd)
{
    const QList<QPair<QString, QStringList>> cases = {
        {"a\r\nb\r\n", {"a", "b"}},    {"a\nb", {"a", "b"}},       {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}}, {"a\n\n", {"a", ""}},       {"\r\n", {""}},
        {"", {}},                      {"one", {"one"}},           {"a\tb\r\nc", {"a\tb", "c"}},
        {"a\n\rb", {"a", "", "b"}},    {"\r\r\n", {"", ""}},       {"a\rb\r\nc\nd", {"a", "b", "c", "d"}},
        {"x\r\n\u20acy\r", {"x", "\u20acy"}},
    };
    for (const auto &[text, lines] : cases) {
        EXPECT_EQ(LineFile::splitLines(text), lines) << text.toStdString();
        // The same text as a file's Windows-1252 bytes.
        QStringList decoded;
        // Only the empty text may be refused by decode; splitLines gives an empty list for it.
        if (LineFile::decode(vb::toCp1252(text), decoded) == ExchangeStatus::Ok)
            EXPECT_EQ(decoded, lines) << text.toStdString();
        else
            EXPECT_TRUE(text.isEmpty());
    }
}

// Long texts are cut in blocks: lines of every length, with control
// characters and characters of every range, end where a plain scan ends
// them.
TEST(LineFile, LongTextsSplitAsAPlainScanSplitsThem)
{
    std::mt19937 rng(5);
    // The pieces include control characters close to "\r" and code units from 0x8000 up, which
    // would turn negative in a signed 16-bit comparison.
    const QString pieces[] = {QStringLiteral("1234.5"), QStringLiteral("\t"), QStringLiteral("\x0b\x0c\x0e"),
                              QStringLiteral("\u20ac\uffff\u8000"), QStringLiteral("x"), QString()};
    const QString breaks[] = {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r"),
                              QStringLiteral("\n\r")};
    for (int round = 0; round < 200; ++round) {
        QString text;
        for (int n = int(rng() % 40); n > 0; --n) {
            for (int k = int(rng() % 6); k > 0; --k)
                text += pieces[rng() % std::size(pieces)];
            text += breaks[rng() % std::size(breaks)];
        }
        for (int k = int(rng() % 9); k > 0; --k)
            text += pieces[rng() % std::size(pieces)];
        // The expected lines are worked out from the finished text, not while building it, because
        // a "\r" followed by an empty line ending in "\n" merges into one break.
        QStringList expected;
        qsizetype start = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] != u'\r' && text[i] != u'\n')
                continue;
            expected << text.mid(start, i - start);
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
        if (start < text.size())
            expected << text.mid(start);
        ASSERT_EQ(LineFile::splitLines(text), expected) << round;
    }
}

TEST(LineFile, WritesWindows1252WithCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.txt");
    // The omega has no Windows-1252 code and is written as "?", so it is the one character here
    // that does not survive reading back.
    ASSERT_TRUE(LineFile::write(path, {QStringLiteral("caf\u00e9 \u20ac5"), "", QStringLiteral("\u00fe \u03a9")}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("caf\xe9 \x80" "5\r\n\r\n\xfe ?\r\n"));

    QStringList lines;
    ASSERT_EQ(LineFile::read(path, lines), ExchangeStatus::Ok);
    EXPECT_EQ(lines, QStringList({QStringLiteral("caf\u00e9 \u20ac5"), "", QStringLiteral("\u00fe ?")}));

    EXPECT_FALSE(LineFile::write(dir.filePath("missing/out.txt"), {"x"}));
    EXPECT_FALSE(LineFile::write(QString(), {"x"}));
}

TEST(LineFile, ReadsOnlyBoundedTextFiles)
{
    QTemporaryDir dir;
    const QStringList untouched = {"keep"};
    struct Case
    {
        QString path;
        ExchangeStatus status;
    };
    const Case cases[] = {
        {dir.filePath("nothing-here"), ExchangeStatus::Unreadable},
        {dir.path(), ExchangeStatus::Unreadable},
        {writeBytes(dir, "empty", QByteArray()), ExchangeStatus::Empty},
        {writeBytes(dir, "binary", QByteArray("1.01\r\n\x00\x01\x02", 9)), ExchangeStatus::Binary},
        {writeBytes(dir, "large", QByteArray(LineFile::MaxBytes + 1, 'x')), ExchangeStatus::TooLarge},
    };
    for (const Case &c : cases) {
        // Starting from a filled list shows that a failing read leaves the caller's lines alone
        // and does not clear them.
        QStringList lines = untouched;
        EXPECT_EQ(LineFile::read(c.path, lines), c.status) << c.path.toStdString();
        EXPECT_EQ(lines, untouched);
    }

    // At the limit still fine; a byte-order mark selects UTF-8.
    QStringList lines;
    EXPECT_EQ(LineFile::read(writeBytes(dir, "limit", QByteArray(LineFile::MaxBytes, 'x')), lines),
              ExchangeStatus::Ok);
    // The mark must not reach the first line, and C3 A9 must become one letter; taken as
    // Windows-1252 they would be two.
    EXPECT_EQ(LineFile::read(writeBytes(dir, "bom", "\xEF\xBB\xBF" "caf\xC3\xA9\nx"), lines), ExchangeStatus::Ok);
    EXPECT_EQ(lines, QStringList({QStringLiteral("caf\u00e9"), "x"}));
}
