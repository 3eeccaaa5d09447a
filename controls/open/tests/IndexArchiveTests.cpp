/*
 * Runs IndexArchive::ExtractKDFIndex() on small archives built for each case and checks both its
 * report and what is on disk afterwards. The fixture gives each test a temporary root with an
 * empty target folder and a path for the archive. Files are listed below the target and below the
 * root, so an entry that climbs out of the target is noticed too.
 */
#include "IndexArchive.h"
#include "TestFiles.h"
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every file below the folder, as relative paths.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    // Hidden and system entries are listed as well, so a dot file or a dangling link left by an
    // extraction cannot go unseen.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    // The iterator promises no order, and the lists are compared as a whole.
    files.sort();
    return files;
}

} // namespace

class IndexArchiveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // The target lies two levels below the root, so "../../evil.txt" would land in the root
        // itself, where filesBelow(root) finds it.
        target = root.filePath(QStringLiteral("data/TARNDATA"));
        ASSERT_TRUE(QDir().mkpath(target));
        archive = root.filePath(QStringLiteral("in.zip"));
    }

    QTemporaryDir root;
    QString target;
    QString archive;
};

// The entry sits in a subfolder and is spelled in capitals, yet it must arrive directly in the
// target as kdfIndex.txt, with its own time.
TEST_F(IndexArchiveTest, TakesOnlyTheIndexEntryWithItsTimeAndReplacesTheOldOne)
{
    ASSERT_TRUE(writeTestFile(target + QStringLiteral("/kdfIndex.txt"), "old"));
    // A ZIP entry's classic time field counts in steps of two seconds, so a time on the full
    // minute comes back exactly.
    const QDateTime stamp(QDate(2024, 5, 3), QTime(12, 0));
    ASSERT_TRUE(writeZip(archive, {{"readme.txt", "ignored"},
                                   {"idx/KDFINDEX.TXT", "Acme\tACM\tChem\tNYSE\r\n", stamp},
                                   {"other/run.sh", "echo"}}));
    EXPECT_EQ(IndexArchive::ExtractKDFIndex(archive, target), QStringLiteral("OK"));
    EXPECT_EQ(filesBelow(target), QStringList{QStringLiteral("kdfIndex.txt")});
    EXPECT_EQ(readTestFile(target + QStringLiteral("/kdfIndex.txt")), QByteArray("Acme\tACM\tChem\tNYSE\r\n"));
    EXPECT_EQ(QFileInfo(target + QStringLiteral("/kdfIndex.txt")).lastModified(), stamp);
}

TEST_F(IndexArchiveTest, HostileEntriesAreRefusedAndNothingLandsOutsideTheFolder)
{
    struct Case {
        std::vector<ZipEntry> entries;
        const char *expect; // a part of the report
    };
    // The names try parent folders, an absolute path, backslashes and a drive letter. The entry
    // with the extra true is a link whose content is the path it points to, and the last archive
    // simply has no index.
    const std::vector<Case> cases = {
        {{{"../kdfIndex.txt", "up"}, {"../../evil.txt", "x"}}, "unsafe name"},
        {{{"/tmp/kdfIndex.txt", "abs"}}, "unsafe name"},
        {{{"..\\..\\kdfIndex.txt", "dos"}}, "unsafe name"},
        {{{"C:/kdfIndex.txt", "drive"}}, "unsafe name"},
        {{{"kdfIndex.txt", "/etc/passwd", {}, true}}, "link"},
        {{{"evil.txt", "x"}}, "holds no kdfIndex.txt"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(writeZip(archive, c.entries));
        const QString report = IndexArchive::ExtractKDFIndex(archive, target);
        EXPECT_NE(report, QStringLiteral("OK"));
        EXPECT_TRUE(report.contains(QString::fromLatin1(c.expect))) << report.toStdString();
        EXPECT_TRUE(filesBelow(target).isEmpty()) << c.entries.front().name.constData();
        // Only the archive itself may remain. The cases share one root, so a stray file would fail
        // the later cases as well.
        EXPECT_EQ(filesBelow(root.path()), (QStringList{QStringLiteral("in.zip")}));
    }
}

// The bad entry comes first, so the extraction has to pass over it and go on rather than stop or
// report an error.
TEST_F(IndexArchiveTest, ASafeIndexEntryWinsOverAHostileOne)
{
    ASSERT_TRUE(writeZip(archive, {{"../kdfIndex.txt", "bad"}, {"kdfIndex.txt", "good"}}));
    EXPECT_EQ(IndexArchive::ExtractKDFIndex(archive, target), QStringLiteral("OK"));
    EXPECT_EQ(readTestFile(target + QStringLiteral("/kdfIndex.txt")), QByteArray("good"));
}

TEST_F(IndexArchiveTest, ABrokenArchiveGivesALibraryReport)
{
    // 300 letters "z" contain no ZIP structure at all, so opening the archive has to fail.
    ASSERT_TRUE(writeTestFile(archive, QByteArray(300, 'z')));
    const QString report = IndexArchive::ExtractKDFIndex(archive, target);
    EXPECT_TRUE(report.contains(QStringLiteral("error: "))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("--------------")));
    EXPECT_TRUE(report.contains(QStringLiteral("No Files Extracted")));
    EXPECT_NE(IndexArchive::ExtractKDFIndex(root.filePath(QStringLiteral("missing.zip")), target), QStringLiteral("OK"));
}
