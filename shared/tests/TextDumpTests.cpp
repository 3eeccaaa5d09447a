/*
 * Runs TextDump against real folders and checks where a dump lands, which bytes it holds and when
 * it is refused. The fixture supplies two folders: temp, which TMPDIR names during a test, and
 * outside, which must stay as the test left it. Expected paths are built with inTemp, and files
 * are read back as raw bytes. Openers are lambdas that only record the call, so a test can tell
 * whether a file would have been shown.
 */
#include "TestFiles.h"
#include "TextDump.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The temporary folder is pointed at a folder of the test's own, so that the
// dumps land where the test can look and clean up.
class TextDumpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid() && outside.isValid());
        keptTmpDir = qgetenv("TMPDIR");
        // Must come before the test body calls TextDump, as Qt takes the temporary folder from
        // TMPDIR on Unix.
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
    }
    void TearDown() override { qputenv("TMPDIR", keptTmpDir); }

    QString inTemp(const QString &name) const { return QDir(temp.path()).filePath(name); }

    // Both folders are deleted with their contents when the fixture is destroyed, which is after
    // TearDown has put TMPDIR back.
    QTemporaryDir temp, outside;
    QByteArray keptTmpDir;
};

TEST_F(TextDumpTest, OnlyAPlainNameInTheTemporaryFolderIsUsed)
{
    struct Case { QString requested; QString expected; };
    // Only what follows the last slash counts: "../../etc/passwd" gives "passwd", while
    // "some/folder/" leaves nothing and so takes the default, as do the two dot names.
    const Case cases[] = {
        {QStringLiteral("list.txt"), QStringLiteral("list.txt")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("passwd")},
        {outside.filePath(QStringLiteral("away.txt")), QStringLiteral("away.txt")},
        {QString(), QStringLiteral("Default.txt")},
        {QStringLiteral("some/folder/"), QStringLiteral("Default.txt")},
        {QStringLiteral(".."), QStringLiteral("Default.txt")},
        {QStringLiteral("."), QStringLiteral("Default.txt")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TextDump::pathFor(c.requested, QStringLiteral("Default.txt")), inTemp(c.expected))
            << c.requested.toStdString();

    const QString path = TextDump::writeToTempFolder(outside.filePath(QStringLiteral("away.txt")),
                                                     QStringLiteral("Default.txt"), {}, false);
    EXPECT_EQ(path, inTemp(QStringLiteral("away.txt")));
    EXPECT_FALSE(QFile::exists(outside.filePath(QStringLiteral("away.txt"))));
}

TEST_F(TextDumpTest, WritesEveryLineAndOpensOnlyTheFileWritten)
{
    QList<QUrl> opened;
    const TextDump::Opener opener = [&opened](const QUrl &url) {
        opened << url;
        return true;
    };
    // The accented letters take two bytes each in UTF-8, and the empty last entry must still give
    // a line break of its own, hence the doubled ending expected below.
    const QStringList lines = {QStringLiteral("101\tSales"), QStringLiteral("102\tPrix \u00E0 la cl\u00F4ture"),
                               QString()};
    const QString path = TextDump::writeToTempFolder(QStringLiteral("list.txt"), QStringLiteral("Default.txt"),
                                                     lines, true, opener);
    ASSERT_EQ(path, inTemp(QStringLiteral("list.txt")));
    EXPECT_EQ(readTestFile(path), QStringLiteral("101\tSales\r\n102\tPrix \u00E0 la cl\u00F4ture\r\n\r\n").toUtf8());
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(path)});

    // Written again, the file is replaced; without open it is not shown.
    EXPECT_EQ(TextDump::writeToTempFolder(QStringLiteral("list.txt"), QString(), {QStringLiteral("1\tA")}, false,
                                          opener),
              path);
    // The new text is shorter than the first, so bytes left over from it would show here.
    EXPECT_EQ(readTestFile(path), QByteArray("1\tA\r\n"));
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(TextDumpTest, NothingIsWrittenThroughALinkOrOverAFolderNorOpened)
{
    bool opened = false;
    const TextDump::Opener opener = [&opened](const QUrl &) { return opened = true; };
    const QString target = outside.filePath(QStringLiteral("precious.txt"));
    ASSERT_TRUE(writeTestFile(target, "keep me"));
    ASSERT_TRUE(QFile::link(target, inTemp(QStringLiteral("linked.txt"))));
    // QFile::exists follows links and answers false for this one, so an existence check alone
    // would not notice it.
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("not-yet.txt")), inTemp(QStringLiteral("dangling.txt"))));
    ASSERT_TRUE(QDir(temp.path()).mkdir(QStringLiteral("folder.txt")));

    for (const char *name : {"linked.txt", "dangling.txt", "folder.txt"}) {
        EXPECT_EQ(TextDump::writeToTempFolder(QString::fromLatin1(name), QString(), {QStringLiteral("x")}, true,
                                              opener),
                  QString())
            << name;
    }
    // The empty path returned is not proof enough; the link's target must also be unchanged.
    EXPECT_EQ(readTestFile(target), QByteArray("keep me"));
    EXPECT_FALSE(QFile::exists(outside.filePath(QStringLiteral("not-yet.txt"))));
    EXPECT_FALSE(opened);

    // Without a temporary folder nothing lands in the working folder instead.
    qputenv("TMPDIR", QFile::encodeName(outside.filePath(QStringLiteral("no-such-folder"))));
    const QString stray = QDir::current().filePath(QStringLiteral("text-dump-stray.txt"));
    EXPECT_EQ(TextDump::writeToTempFolder(QStringLiteral("text-dump-stray.txt"), QString(), {}, true, opener),
              QString());
    EXPECT_FALSE(QFile::exists(stray));
    // EXPECT lets the test go on after a failure, so this still clears a stray file from the
    // working folder.
    QFile::remove(stray);
    EXPECT_FALSE(opened);
}
