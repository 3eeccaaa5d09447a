/*
 * Checks the KUDIndex helpers that the loader and the company list depend on: building the request
 * address, reading the service's replies, judging symbols, and converting, reading, finding and
 * dating index files. The tests on text use tables of input and expected output; those on files
 * work in a temporary folder of their own. No test touches the network.
 */
#include "KUDIndex.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// "a&b" must become "a%26b", or the "&" would start a new query field. The "%09" that already
// stands in the template stays as it is, since only the filled-in values are encoded.
TEST(KUDIndexTest, FillTemplateEncodesEveryValueAndIgnoresPlaceholderCase)
{
    struct Case {
        const char *tmpl;
        const char *email;
        const char *password;
        const char *expected;
    } cases[] = {
        {"h/kdffile?email=<E>&password=<P>&key=<K>&ticker=", "ann@x.org", "pw", "h/kdffile?email=ann%40x.org&password=pw&key=KEY12345&ticker="},
        {"h/kdfindex/<e>%09<p>%09<k>", "a&b", "p#%=w", "h/kdfindex/a%26b%09p%23%25%3Dw%09KEY12345"},
        // A value never brings in a placeholder of its own.
        {"h?e=<E>&p=<P>", "<P>", "x y", "h?e=%3CP%3E&p=x%20y"},
        {"h/plain", "a", "b", "h/plain"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(KUDIndex::fillTemplate(QString::fromLatin1(c.tmpl), QString::fromLatin1(c.email),
                                         QString::fromLatin1(c.password), QStringLiteral("KEY12345")),
                  QString::fromLatin1(c.expected))
            << c.tmpl;
    }
}

// An address without a scheme gets https, and plain http to another machine is raised to https.
// Port 80 is dropped on the way, because https would otherwise be spoken to the plain http port; a
// local address keeps its scheme and port.
TEST(KUDIndexTest, RequestUrlKeepsHttpsAndAllowsPlainHttpOnlyOnThisMachine)
{
    struct Case {
        const char *in;
        const char *out; // "" = refused
    } cases[] = {
        {"member.example.org/kdfindex/a", "https://member.example.org/kdfindex/a"},
        {"https://member.example.org/x?a=1", "https://member.example.org/x?a=1"},
        {"http://member.example.org/x", "https://member.example.org/x"},
        {"http://member.example.org:80/x", "https://member.example.org/x"},
        {"http://127.0.0.1:8080/x", "http://127.0.0.1:8080/x"},
        {"http://localhost/x", "http://localhost/x"},
        {"http://[::1]:81/x", "http://[::1]:81/x"},
        {"ftp://member.example.org/x", ""},
        {"file:///etc/passwd", ""},
        {"", ""},
    };
    for (const Case &c : cases) {
        const QUrl url = KUDIndex::requestUrl(QString::fromLatin1(c.in));
        // A refused address counts as an empty text, which Qt compares as equal to the "" in the
        // table.
        EXPECT_EQ(url.isValid() ? url.toString(QUrl::FullyEncoded) : QString(), QString::fromLatin1(c.out)) << c.in;
    }
}

TEST(KUDIndexTest, ReplyReasonIsTheTextBeforeTheFirstColon)
{
    EXPECT_EQ(KUDIndex::replyReason(QStringLiteral("Bad key: 1234")), QStringLiteral("Bad key"));
    EXPECT_EQ(KUDIndex::replyReason(QStringLiteral("Ticker not found:ABC:x")), QStringLiteral("Ticker not found"));
    // Without a colon there is no reason at all, not the whole text; clsKUDLoader::reasonText()
    // then gives its general message.
    EXPECT_EQ(KUDIndex::replyReason(QStringLiteral("no colon here")), QString());
    EXPECT_EQ(KUDIndex::statusText(qint32(0x800C000Bu)), QStringLiteral("Request timed out"));
    // An unknown code still gives a text, with nothing after the colon.
    EXPECT_EQ(KUDIndex::statusText(12345), QStringLiteral("Processing error: "));
}

TEST(KUDIndexTest, SafeSymbols)
{
    for (const char *good : {"ACM", "BRK.B", "BF-B", "^DJI", "A_B"})
        EXPECT_TRUE(KUDIndex::isSafeSymbol(QString::fromLatin1(good))) << good;
    // The symbol becomes part of a file name, so separators, a drive colon, a leading dot and a
    // line break are refused. The last one has 33 characters and fails by its length alone.
    for (const char *bad : {"", ".", "..", "../x", "a/b", "a\\b", "C:x", ".hidden", "a\nb",
                            "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456"})
        EXPECT_FALSE(KUDIndex::isSafeSymbol(QString::fromLatin1(bad))) << bad;
}

TEST(KUDIndexTest, PreProcessSwapsCompanyAndSymbolAndSkipsBrokenLines)
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("kdfIndex.txt"));
    const QString out = dir.filePath(QStringLiteral("companyIndex.txt"));
    // The middle line has no tabs and must vanish without stopping the conversion. The byte FF in
    // the third is there to show where text is decoded.
    ASSERT_TRUE(writeTestFile(in, "Acme Corp\tACM\tChemicals\tNYSE\r\nbroken line\r\nO\xFFNeil Inc\tONL\tRetail\tNASDAQ\r\n"));
    EXPECT_EQ(KUDIndex::preProcess(in, out), QStringLiteral("OK"));
    // The first two columns change places and the byte FF passes through unchanged; only
    // readIndexFile() below turns it into an apostrophe.
    EXPECT_EQ(readTestFile(out), QByteArray("ACM\tAcme Corp\tChemicals\tNYSE\r\nONL\tO\xFFNeil Inc\tRetail\tNASDAQ\r\n"));

    QVector<QStringList> rows;
    ASSERT_TRUE(KUDIndex::readIndexFile(out, rows));
    // This has to stop the test on a wrong count, since rows[1] is read next.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1], (QStringList{QStringLiteral("ONL"), QStringLiteral("O'Neil Inc"), QStringLiteral("Retail"),
                                    QStringLiteral("NASDAQ")}));

    EXPECT_EQ(KUDIndex::preProcess(dir.filePath(QStringLiteral("missing.txt")), out), QStringLiteral("File not found"));

    // An index without a single company line is an error, and the old
    // derived file stays.
    ASSERT_TRUE(writeTestFile(in, "<html>error page</html>\r\n"));
    EXPECT_TRUE(KUDIndex::preProcess(in, out).startsWith(QStringLiteral("PreProcessKDFIndex: ")));
    EXPECT_TRUE(readTestFile(out).startsWith("ACM\t"));
}

TEST(KUDIndexTest, IndexFilesRoundTripAndAreFoundWithoutRegardToCase)
{
    QTemporaryDir dir;
    const QVector<QStringList> rows{{QStringLiteral("B"), QStringLiteral("Bee's"), QString(), QStringLiteral("X")},
                                    {QStringLiteral("A"), QStringLiteral("Ay"), QStringLiteral("I"), QStringLiteral("Y")}};
    ASSERT_TRUE(KUDIndex::writeIndexFile(dir.filePath(QStringLiteral("symbolIndex.txt")), rows));
    // The name asked for differs in case from the one written, and the result must carry the
    // spelling on disk.
    const QString found = KUDIndex::findFileNoCase(dir.path(), QStringLiteral("symbolindex.txt"));
    EXPECT_EQ(QFileInfo(found).fileName(), QStringLiteral("symbolIndex.txt"));
    QVector<QStringList> back;
    ASSERT_TRUE(KUDIndex::readIndexFile(found, back));
    // B still stands before A, so neither writing nor reading sorts the rows. The empty third
    // column survives as well.
    EXPECT_EQ(back, rows);
    EXPECT_TRUE(KUDIndex::findFileNoCase(dir.path(), QStringLiteral("other.txt")).isEmpty());

    // Short lines are padded, LF and CR line ends both read.
    ASSERT_TRUE(writeTestFile(dir.filePath(QStringLiteral("mixed.txt")), "A\tB\nC\rD\tE\tF\tG\tH\r\n\r\n"));
    ASSERT_TRUE(KUDIndex::readIndexFile(dir.filePath(QStringLiteral("mixed.txt")), back));
    // The text splits into "A B", "C", "D E F G H" and an empty line. The empty line gives no row,
    // and the five fields of the third are cut to four.
    ASSERT_EQ(back.size(), 3);
    EXPECT_EQ(back[0], (QStringList{QStringLiteral("A"), QStringLiteral("B"), QString(), QString()}));
    EXPECT_EQ(back[2].size(), 4);

    // An index in UTF-8 reads as that text; one that is no text is refused.
    ASSERT_TRUE(writeTestFile(dir.filePath(QStringLiteral("utf8.txt")), "SG\tSoci\xC3\xA9t\xC3\xA9 G\xC3\xA9n\xC3\xA9rale\r\n"));
    ASSERT_TRUE(KUDIndex::readIndexFile(dir.filePath(QStringLiteral("utf8.txt")), back));
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0][1], QStringLiteral(u"Soci\u00E9t\u00E9 G\u00E9n\u00E9rale"));
    // The length is given because the text holds zero bytes, at the first of which a plain literal
    // would end.
    ASSERT_TRUE(writeTestFile(dir.filePath(QStringLiteral("data.txt")), QByteArray("PK\3\4\0\0", 6)));
    QString error;
    EXPECT_FALSE(KUDIndex::readIndexFile(dir.filePath(QStringLiteral("data.txt")), back, &error));
    EXPECT_EQ(error, QStringLiteral("the file is not text"));
    // The row from the UTF-8 file is still there: a refused read leaves the caller's rows alone.
    ASSERT_EQ(back.size(), 1);
}

// Half past midnight UTC on 2 March 2024 gives 1 March. In a time zone behind UTC the local day
// would still be 1 March and the result 29 February, so a mix-up of the two shows there.
TEST(KUDIndexTest, FileDateIsTheUtcWriteDayLessOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kdfIndex.txt"));
    ASSERT_TRUE(writeTestFile(path, "x"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The time is set after the content is written, because writing would move it to the present
    // again. Qt needs the file open for this.
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2024, 3, 2), QTime(0, 30), Qt::UTC), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(KUDIndex::fileDate(path), QDate(2024, 3, 1));
    // A missing file gives no date at all rather than an invalid one.
    EXPECT_FALSE(KUDIndex::fileDate(dir.filePath(QStringLiteral("none.txt"))).has_value());
}
