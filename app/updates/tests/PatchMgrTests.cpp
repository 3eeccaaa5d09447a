// Patches the tests build and sign: what the patch log says, what changes on
// disk, and what must stay untouched when a patch is refused.

#include "PatchMgr.h"
#include "ProgramUpdateTestSupport.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs a table of message numbers through the two pure lookups behind the patch log: LogLine picks
// the text to write, ContinuesAfter says whether the run goes on. The numbers that stop a run are
// 13 to 18 and 20. Numbers 5, 19, 21 and the unlisted 99 give an empty line and let the run
// continue.
TEST(PatchLogTest, MessagesWriteTheirLinesAndStopOnTheQuestions)
{
    struct Case {
        unsigned id;
        const char *line;
        bool goesOn;
    };
    const Case cases[] = {
        {1, "info text", true},
        {4, "info text", true},
        {5, "", true},
        {7, "Starting Patch Process", true},
        {8, "Patch Processing Complete", true},
        {12, "info text", true},
        {13, "Aborted on Patch File Loaction Dialog (ID #13)", false},
        {14, "Aborted on Invalid Patch File (ID #14)", false},
        {15, "Aborted on Password Dialog (ID #15)", false},
        {16, "Aborted on Invalid Password (ID #16)", false},
        {17, "Aborted on Next Disk Dialog (ID #17)", false},
        {18, "Aborted on Invalid Disk Alert (ID #18)", false},
        {19, "", true},
        {20, "Aborted on Location Dialog (ID #20)", false},
        {21, "", true},
        {22, "Searching for system to update", true},
        {99, "", true},
    };
    for (const Case &c : cases) {
        // The same argument goes in with each number, so an expected "info text" shows that the
        // message passes its argument through, and a fixed line shows that it ignores it.
        EXPECT_EQ(PatchMgr::LogLine(c.id, QStringLiteral("info text")), QString::fromLatin1(c.line)) << c.id;
        EXPECT_EQ(PatchMgr::ContinuesAfter(c.id), c.goesOn) << c.id;
    }
}

// Signs a short text with one key, then varies the data, the key and the signature one at a time,
// so that each refusal has a single cause.
TEST(PatchSignatureTest, OnlyTheSignedBytesUnderTheRightKeyPass)
{
    const TestSigningKey key;
    const TestSigningKey otherKey;
    const QByteArray data = "patch bytes";
    const QByteArray signature = key.sign(data);
    // The length is asserted first because the shortened signature further down takes 63 bytes and
    // counts on that being one too few.
    ASSERT_EQ(signature.size(), 64);

    EXPECT_TRUE(PatchMgr::VerifySignature(data, signature, key.publicKey()));
    QByteArray tampered = data;
    // 'p' is 0x70 and 'P' is 0x50, so the tampered copy differs from the signed data in a single
    // bit. QByteArray detaches on write, which leaves data itself unchanged for the checks that
    // follow.
    tampered[0] = 'P';
    EXPECT_FALSE(PatchMgr::VerifySignature(tampered, signature, key.publicKey()));
    EXPECT_FALSE(PatchMgr::VerifySignature(data, signature, otherKey.publicKey()));
    EXPECT_FALSE(PatchMgr::VerifySignature(data, signature.left(63), key.publicKey()));
    EXPECT_FALSE(PatchMgr::VerifySignature(data, signature, QByteArray(32, '\0')));
    EXPECT_EQ(PatchMgr::PublisherPublicKey().size(), 32);
}

// A program folder (with a blank in its name) holding version 1.0.0 and a
// helper file, and an updates folder for the patch and its log.
class PatchFixture : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so every test starts with its own folder and
    // the two old files. A failed assertion here also keeps the test body from running on a
    // half-built folder. The folders have to exist before the files are written into them.
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        program = root.filePath(QStringLiteral("Program Files"));
        updates = root.filePath(QStringLiteral("updates"));
        QDir().mkpath(program);
        QDir().mkpath(updates);
        ASSERT_TRUE(writeTestFile(programFile(QStringLiteral("Tessel")), oldProgram));
        ASSERT_TRUE(writeTestFile(programFile(QStringLiteral("helper.dat")), oldHelper));
        // This sets the path and nothing more; each test writes its own archive there, and a test
        // that loops overwrites the one before.
        patch = QDir(updates).filePath(QStringLiteral("p100.zip"));
    }
    QString programFile(const QString &name) const { return QDir(program).filePath(name); }
    // The log lies beside the patch and is named after the installed version handed to ApplyPatch,
    // so this finds it just for runs made with 1.0.0.
    QStringList patchLog() const { return readLines(QDir(updates).filePath(QStringLiteral("1.0.0.log"))); }
    // Hidden files are listed too, so a temporary or backup file left in the folder would break
    // the comparisons. The sort is case sensitive, which puts "Tessel" before "helper.dat" and
    // "notes.txt".
    QStringList programFolderEntries() const
    {
        return QDir(program).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // One file for each action. A replace carries old and new bytes, a delete has no new bytes and
    // an add has no old ones. The old bytes must equal what SetUp wrote, or the patch is refused
    // as a mismatch.
    QList<TestPatchFile> goodFiles() const
    {
        return {{QStringLiteral("Tessel"), QStringLiteral("replace"), oldProgram, newProgram},
                {QStringLiteral("helper.dat"), QStringLiteral("delete"), oldHelper, {}},
                {QStringLiteral("notes.txt"), QStringLiteral("add"), {}, "new notes", QStringLiteral("644")}};
    }

    QTemporaryDir root;
    QString program;
    QString updates;
    QString patch;
    // These are member initialisers, so they are ready before SetUp writes the old contents to
    // disk.
    const QByteArray oldProgram = programBytes(QStringLiteral("1.0.0"));
    const QByteArray newProgram = programBytes(QStringLiteral("1.0.1"), "better code");
    const QByteArray oldHelper = "helper data";
};

TEST_F(PatchFixture, GoodPatchReplacesAddsAndDeletesAndLogsEachStep)
{
    // The manifest and the archive are made from the same list; the entries have to agree for the
    // patch to be accepted.
    ASSERT_TRUE(writePatch(patch, manifestText(QStringLiteral("1.0.0"), QStringLiteral("1.0.1"), goodFiles()), goodFiles(),
                           nullptr));

    EXPECT_EQ(PatchMgr::ApplyPatch(program, patch, QStringLiteral("1.0.0")), PatchMgr::Applied);

    EXPECT_EQ(readTestFile(programFile(QStringLiteral("Tessel"))), newProgram);
    EXPECT_EQ(readTestFile(programFile(QStringLiteral("notes.txt"))), QByteArray("new notes"));
    EXPECT_EQ(programFolderEntries(), (QStringList{QStringLiteral("Tessel"), QStringLiteral("notes.txt")}));
    // Tessel is listed without a mode and must come out executable, while notes.txt carries "644",
    // which has no execute bit.
    EXPECT_TRUE(QFileInfo(programFile(QStringLiteral("Tessel"))).isExecutable());
    EXPECT_FALSE(QFileInfo(programFile(QStringLiteral("notes.txt"))).isExecutable());
    // The file lines follow the order of the manifest: replace, delete, add.
    EXPECT_EQ(patchLog(), (QStringList{QStringLiteral("Searching for system to update"),
                                       QStringLiteral("Starting Patch Process"), QStringLiteral("Updating Tessel"),
                                       QStringLiteral("Deleting helper.dat"), QStringLiteral("Adding notes.txt"),
                                       QStringLiteral("Patch Processing Complete")}));

    // A second attempt writes a new log: the files no longer match.
    EXPECT_EQ(PatchMgr::ApplyPatch(program, patch, QStringLiteral("1.0.0")), PatchMgr::SystemMismatch);
    // Three lines rather than nine show that the log was replaced, not appended to. Tessel now
    // holds the new bytes, so the run stops at the first file, before "Starting Patch Process".
    EXPECT_EQ(patchLog(), (QStringList{QStringLiteral("Searching for system to update"),
                                       QStringLiteral("Tessel is not the expected version."),
                                       QStringLiteral("Aborted on Location Dialog (ID #20)")}));
}

// The cases run one after another on the same folder without a reset, so a change that slipped
// through in one would also upset those after it.
TEST_F(PatchFixture, RefusedPatchesChangeNothing)
{
    struct Case {
        const char *what;
        QString from;
        QList<TestPatchFile> files;
        PatchMgr::Limits limits;
        short code;
        QString reason;
    };
    // Changes the bytes stored for the entry and leaves its declared contents alone. In the case
    // below "right" and "wrong" are both five bytes long, so a comparison of sizes would not
    // notice the swap.
    const auto withPayload = [](TestPatchFile file, const QByteArray &payload) {
        file.payload = payload;
        return file;
    };
    PatchMgr::Limits small;
    // The other limits keep their defaults, so a refusal can be put down to file size. The case
    // relies on the program's contents being longer than 20 bytes.
    small.maxFileSize = 20;
    const TestPatchFile replace{QStringLiteral("Tessel"), QStringLiteral("replace"), oldProgram, newProgram};
    // A copy of the same length with one byte changed: the mismatch has to be found from the
    // contents, not the size.
    QByteArray otherOld = oldProgram;
    otherOld[10] = 'x';
    // In the last case a sound replacement comes before the damaged entry. Tessel must still be
    // old afterwards, so the whole patch has to be checked before the first file is written.
    const Case cases[] = {
        {"wrong version", QStringLiteral("0.9.0"), {replace}, {}, PatchMgr::InvalidPatch,
         QStringLiteral("The patch is for version 0.9.0, not 1.0.0.")},
        {"unsafe name", QStringLiteral("1.0.0"),
         {{QStringLiteral("../Tessel"), QStringLiteral("add"), {}, "evil"}}, {}, PatchMgr::InvalidPatch,
         QStringLiteral("The patch names a file outside the program folder.")},
        {"oversize entry", QStringLiteral("1.0.0"), {replace}, small, PatchMgr::InvalidPatch,
         QStringLiteral("The file Tessel is too large.")},
        {"old file differs", QStringLiteral("1.0.0"),
         {{QStringLiteral("Tessel"), QStringLiteral("replace"), otherOld, newProgram}}, {}, PatchMgr::SystemMismatch,
         QStringLiteral("Tessel is not the expected version.")},
        {"damaged payload", QStringLiteral("1.0.0"),
         {replace, withPayload({QStringLiteral("extra.dat"), QStringLiteral("add"), {}, "right"}, "wrong")}, {},
         PatchMgr::InvalidPatch, QStringLiteral("extra.dat in the patch is damaged.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writePatch(patch, manifestText(c.from, QStringLiteral("1.0.1"), c.files), c.files, nullptr));

        // The installed version stays 1.0.0 throughout; c.from changes just what the manifest
        // claims.
        EXPECT_EQ(PatchMgr::ApplyPatch(program, patch, QStringLiteral("1.0.0"), c.limits), c.code);

        EXPECT_EQ(readTestFile(programFile(QStringLiteral("Tessel"))), oldProgram);
        EXPECT_EQ(programFolderEntries(), (QStringList{QStringLiteral("Tessel"), QStringLiteral("helper.dat")}));
        // "../Tessel" seen from the program folder is this path, where the unsafe entry would land
        // if its name were followed.
        EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("Tessel"))));
        const QStringList log = patchLog();
        // Guards the index below: with fewer than two lines, size() - 2 would be negative.
        ASSERT_GE(log.size(), 2);
        EXPECT_EQ(log.at(log.size() - 2), c.reason);
        // A refusal ends the log with its reason and then the abort line. A mismatch maps to
        // message 20, an invalid patch to message 14.
        EXPECT_EQ(log.last(), c.code == PatchMgr::SystemMismatch ? QStringLiteral("Aborted on Location Dialog (ID #20)")
                                                                 : QStringLiteral("Aborted on Invalid Patch File (ID #14)"));
    }
}

TEST_F(PatchFixture, OnlyAPatchToANewerVersionPasses)
{
    // Versions are dotted numbers compared number by number; trailing zeros
    // name the same version. Anything that does not lead forward, or cannot
    // be ordered, is refused before a file is touched.
    struct Case {
        const char *from;
        const char *to;
        bool passes;
    };
    const Case cases[] = {
        {"1.0.0", "1.0.1", true},   {"1.0.9", "1.0.10", true},  {"1.0", "1.0.0.1", true},
        {"1.9.9", "2", true},       {"1.0.1", "1.0.0", false},  {"1.0.10", "1.0.9", false},
        {"1.0.0", "1.0", false},    {"1.0", "1.0.0.0", false},  {"2.0", "1.99", false},
        {"1.0.0", "1.0.1-beta", false}, {"1.0.0", "latest", false}, {"1.0.0", "1..1", false},
        {"old", "1.0.1", false},
    };
    // The old bytes match the file on disk, so the versions alone decide each case.
    const TestPatchFile replace{QStringLiteral("Tessel"), QStringLiteral("replace"), oldProgram, newProgram};
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
        const QString from = QString::fromLatin1(c.from);
        ASSERT_TRUE(writePatch(patch, manifestText(from, QString::fromLatin1(c.to), {replace}), {replace}, nullptr));
        // from is also given as the installed version, so the refusal for a patch meant for
        // another version cannot come first. CheckPatch leaves Tessel as it was, which lets the
        // passing cases share one folder.
        const PatchMgr::CheckResult check = PatchMgr::CheckPatch(program, patch, from);
        EXPECT_EQ(check.code, c.passes ? PatchMgr::Applied : PatchMgr::InvalidPatch);
        if (!c.passes) {
            EXPECT_EQ(check.reason, QStringLiteral("The patch leads from %1 to %2, not to a newer version.")
                                        .arg(from, QString::fromLatin1(c.to)));
        }
    }

    // Applying a patch back to an older version writes nothing but its log.
    ASSERT_TRUE(writePatch(patch, manifestText(QStringLiteral("1.0.0"), QStringLiteral("0.9.0"), {replace}), {replace},
                           nullptr));
    EXPECT_EQ(PatchMgr::ApplyPatch(program, patch, QStringLiteral("1.0.0")), PatchMgr::InvalidPatch);
    EXPECT_EQ(readTestFile(programFile(QStringLiteral("Tessel"))), oldProgram);
    EXPECT_EQ(programFolderEntries(), (QStringList{QStringLiteral("Tessel"), QStringLiteral("helper.dat")}));
    // "Starting Patch Process" is absent: the refusal comes before that step.
    EXPECT_EQ(patchLog(), (QStringList{QStringLiteral("Searching for system to update"),
                                       QStringLiteral("The patch leads from 1.0.0 to 0.9.0, not to a newer version."),
                                       QStringLiteral("Aborted on Invalid Patch File (ID #14)")}));
}

TEST_F(PatchFixture, DamagedJournalsChangeNothing)
{
    // A journal lies in the user's data folder; whatever it holds, only a
    // whole one naming plain files in an absolute folder is acted on.
    const QString journal = root.filePath(QStringLiteral("LXBackup/20260305-140700.journal"));
    QDir().mkpath(root.filePath(QStringLiteral("LXBackup")));
    // Its contents match the old bytes given in deleteOutside, so a contents check would not
    // protect it; the name has to be refused.
    ASSERT_TRUE(writeTestFile(root.filePath(QStringLiteral("outside.dat")), oldHelper));
    const QList<TestPatchFile> deleteHelper = {{QStringLiteral("helper.dat"), QStringLiteral("delete"), oldHelper, {}}};
    const QList<TestPatchFile> deleteOutside = {{QStringLiteral("../outside.dat"), QStringLiteral("delete"), oldHelper, {}}};
    // A journal is a [Journal] section naming the program folder, followed by ordinary manifest
    // text. This is the second half, used with and without a proper first half.
    const QByteArray versions = manifestText(QStringLiteral("1.0.0"), QStringLiteral("1.0.1"), deleteHelper);
    struct Case {
        const char *what;
        QByteArray text;
    };
    const Case cases[] = {
        {"not a journal", "just some text"},
        {"no folder", versions},
        {"relative folder", "[Journal]\r\nProgram=Program Files\r\n" + versions},
        {"a name outside the folder",
         "[Journal]\r\nProgram=" + program.toUtf8() + "\r\n"
             + manifestText(QStringLiteral("1.0.0"), QStringLiteral("1.0.1"), deleteOutside)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeTestFile(journal, c.text));

        const PatchMgr::RecoveryResult result = PatchMgr::FinishInterruptedPatch(journal);

        EXPECT_EQ(result.outcome, PatchMgr::Recovery::Failed);
        EXPECT_FALSE(result.reason.isEmpty());
        // A journal that cannot be acted on stays where it is; one that is completed is removed,
        // as the end of this test checks.
        EXPECT_TRUE(QFileInfo::exists(journal));
        EXPECT_EQ(programFolderEntries(), (QStringList{QStringLiteral("Tessel"), QStringLiteral("helper.dat")}));
        EXPECT_TRUE(QFileInfo::exists(root.filePath(QStringLiteral("outside.dat"))));
    }
    // The same journal, whole, is acted on.
    ASSERT_TRUE(writeTestFile(journal, "[Journal]\r\nProgram=" + program.toUtf8() + "\r\n" + versions));
    EXPECT_EQ(PatchMgr::FinishInterruptedPatch(journal).outcome, PatchMgr::Recovery::Completed);
    EXPECT_EQ(programFolderEntries(), QStringList{QStringLiteral("Tessel")});
    EXPECT_FALSE(QFileInfo::exists(journal));
}

TEST_F(PatchFixture, DamagedArchivesAndManifestsAreInvalid)
{
    // The third entry has a well-formed hash of 64 hex digits, so what is left to refuse is its
    // unchanged version. The last has "xyz" where such a hash belongs.
    const QList<QByteArray> manifests = {
        "[Patch]\r\nFrom=1.0.0\r\n",                                                      // no target version
        "[Patch]\r\nFrom=1.0.0\r\nTo=1.0.1\r\n",                                          // no files
        "[Patch]\r\nFrom=1.0.0\r\nTo=1.0.0\r\n[File1]\r\nName=a\r\nAction=delete\r\nOldSHA256=" + QByteArray(64, 'a'),
        "[Patch]\r\nFrom=1.0.0\r\nTo=1.0.1\r\n[File1]\r\nName=Tessel\r\nAction=patch\r\n", // unknown action
        "[Patch]\r\nFrom=1.0.0\r\nTo=1.0.1\r\n[File1]\r\nName=Tessel\r\nAction=delete\r\nOldSHA256=xyz\r\n",
    };
    for (const QByteArray &manifest : manifests) {
        // The file list is empty, so the archive is built without any file contents and the
        // manifest text is what varies.
        ASSERT_TRUE(writePatch(patch, manifest, {}, nullptr));
        EXPECT_EQ(PatchMgr::ApplyPatch(program, patch, QStringLiteral("1.0.0")), PatchMgr::InvalidPatch) << manifest.constData();
        EXPECT_EQ(readTestFile(programFile(QStringLiteral("Tessel"))), oldProgram);
    }
    ASSERT_TRUE(writeTestFile(patch, "this is not a zip archive"));
    EXPECT_EQ(PatchMgr::ApplyPatch(program, patch, QStringLiteral("1.0.0")), PatchMgr::InvalidPatch);
}

} // namespace
