// The log file: appending or emptying, CR LF lines, an owner-only file,
// and errors kept rather than raised.

#include "ZRDLogFile.h"

#include "TestFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(LogFile, AppendKeepsLinesAndEveryOtherModeEmptiesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("log.txt");
    struct Case
    {
        int mode;
        const char *expected;
    };
    // Only mode 1 appends: "old" plus one message gives two lines there, while 0, 2 and even the
    // negative mode leave just "new".
    const Case cases[] = {{1, "old\r\nnew\r\n"}, {0, "new\r\n"}, {2, "new\r\n"}, {-7, "new\r\n"}};
    for (const Case &c : cases) {
        // The old line is written afresh for each case, so no mode starts from what the one before
        // it left.
        ASSERT_TRUE(writeTestFile(path, "old\r\n"));
        ZRDLogFile log;
        ASSERT_TRUE(log.OpenFile(path, c.mode)) << c.mode;
        log.LogMessage(QStringLiteral("new"));
        log.CloseFile();
        EXPECT_EQ(readTestFile(path), QByteArray(c.expected)) << c.mode;
        EXPECT_EQ(log.ErrorNum(), 0);
    }
}

TEST(LogFile, LinesEndInCrLfAndTheFileIsTheOwnersOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("new.log");
    {
        ZRDLogFile log;
        ASSERT_TRUE(log.OpenFile(path, 0));
        log.LogMessage(QStringLiteral("Heading\r\n"));
        log.LogMessage(QString());
        log.LogMessage(QStringLiteral("Zürich - updated"));
        // Released without CloseFile: every line is on disk.
    }
    // LogMessage adds its own line end even to text that already has one, so "Heading" is followed
    // by one blank line from that and a second from the null string. The ü is stored as the UTF-8
    // bytes C3 BC.
    EXPECT_EQ(readTestFile(path), QByteArray("Heading\r\n\r\n\r\nZ\xc3\xbcrich - updated\r\n"));
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                          | QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

TEST(LogFile, ErrorsAreKeptUntilTheNextError)
{
    QTemporaryDir dir;
    ZRDLogFile log;
    log.LogMessage(QStringLiteral("nothing open"));
    EXPECT_EQ(log.ErrorNum(), 52);

    // Missing parent folders are not made, even in append mode; the open fails instead.
    EXPECT_FALSE(log.OpenFile(dir.filePath("no/such/folder/log.txt"), 1));
    EXPECT_EQ(log.ErrorNum(), 76);
    EXPECT_TRUE(log.ErrorMessage().startsWith("Path not found"));
    EXPECT_FALSE(log.isOpen());

    // A later success leaves the old error where it was.
    ASSERT_TRUE(log.OpenFile(dir.filePath("log.txt"), 0));
    EXPECT_EQ(log.ErrorNum(), 76);
    // A folder in place of a file must fail with a number other than 76, which proves that a new
    // error replaces the kept one.
    EXPECT_FALSE(log.OpenFile(dir.path(), 0));
    EXPECT_NE(log.ErrorNum(), 0);
    EXPECT_NE(log.ErrorNum(), 76);
}
