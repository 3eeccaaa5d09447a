// A program update killed at any moment leaves the program folder holding
// one version or the other once the program starts again: never some files
// new and others old. A helper program applies a patch of several files (a
// replaced program, a replaced and a deleted data file, an added file) and
// is killed (SIGKILL) before each of its steps on disk in turn, and at
// random moments; the start's own routine then completes or undoes the
// patch, and may itself be killed first.

#include "ChildProcess.h"
#include "ProgramUpdate.h"
#include "ProgramUpdateCommand.h"
#include "ProgramUpdateTestSupport.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>

#include <gtest/gtest.h>

#include <unistd.h>

class ProgramUpdateKillTest : public ::testing::Test
{
protected:
    enum class State { Old, New, Mixed };

    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        program = root.filePath(QStringLiteral("program"));
        data = root.filePath(QStringLiteral("data"));
    }

    // The files of both versions and the signed patch between them. The two
    // large files are random, so that the archive cannot shrink them.
    void makePatch(qsizetype largeFileSize)
    {
        QRandomGenerator bytes(7);
        const auto filler = [&bytes](qsizetype size) {
            QByteArray out(size, Qt::Uninitialized);
            bytes.fillRange(reinterpret_cast<quint32 *>(out.data()), size / 4);
            return out;
        };
        oldFiles = {{QStringLiteral("Tessel"), programBytes(QStringLiteral("1.0.0"), filler(largeFileSize))},
                    {QStringLiteral("helper.dat"), filler(largeFileSize)},
                    {QStringLiteral("old.dat"), "retired data"}};
        newFiles = {{QStringLiteral("Tessel"), programBytes(QStringLiteral("1.0.1"), filler(largeFileSize))},
                    {QStringLiteral("helper.dat"), filler(largeFileSize)},
                    {QStringLiteral("notes.txt"), "what is new"}};
        patchFiles = {{QStringLiteral("Tessel"), QStringLiteral("replace"), oldFiles[QStringLiteral("Tessel")],
                       newFiles[QStringLiteral("Tessel")]},
                      {QStringLiteral("helper.dat"), QStringLiteral("replace"), oldFiles[QStringLiteral("helper.dat")],
                       newFiles[QStringLiteral("helper.dat")], QStringLiteral("644")},
                      {QStringLiteral("old.dat"), QStringLiteral("delete"), oldFiles[QStringLiteral("old.dat")], {}},
                      {QStringLiteral("notes.txt"), QStringLiteral("add"), {}, newFiles[QStringLiteral("notes.txt")],
                       QStringLiteral("644")}};
        patch = root.filePath(QStringLiteral("p.zip"));
        ASSERT_TRUE(writePatch(patch, manifestText(QStringLiteral("1.0.0"), QStringLiteral("1.0.1"), patchFiles),
                               patchFiles, &key));
    }

    // The program at 1.0.0, and the patch to 1.0.1 downloaded and waiting.
    void reset()
    {
        QDir(program).removeRecursively();
        QDir(data).removeRecursively();
        QDir().mkpath(program);
        QDir().mkpath(QDir(data).filePath(QStringLiteral("updates")));
        for (auto it = oldFiles.cbegin(); it != oldFiles.cend(); ++it)
            ASSERT_TRUE(writeTestFile(QDir(program).filePath(it.key()), it.value()));
        QFile::setPermissions(QDir(program).filePath(QStringLiteral("Tessel")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QDir updates(QDir(data).filePath(QStringLiteral("updates")));
        ASSERT_TRUE(writeTestFile(updates.filePath(QStringLiteral("1.0.0.ini")),
                                  "[Product]\r\nUpdateAvailable=1\r\n[PatchFile]\r\nPatchLocation=p.zip\r\n"
                                  "[Recovery]\r\nbackupfiles=helper.dat\r\n"));
        ASSERT_TRUE(QFile::copy(patch, updates.filePath(QStringLiteral("p.zip"))));
        ASSERT_TRUE(QFile::copy(patch + QStringLiteral(".sig"), updates.filePath(QStringLiteral("p.zip.sig"))));
    }

    QStringList entries() const
    {
        return QDir(program).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Old or New only when the folder holds exactly one version's files,
    // with their contents, the program executable, and nothing left over.
    State state() const
    {
        const auto holds = [this](const QMap<QString, QByteArray> &files) {
            if (entries() != QStringList(files.keys()))
                return false;
            for (auto it = files.cbegin(); it != files.cend(); ++it) {
                if (readTestFile(QDir(program).filePath(it.key())) != it.value())
                    return false;
            }
            return QFileInfo(QDir(program).filePath(QStringLiteral("Tessel"))).isExecutable();
        };
        if (holds(oldFiles))
            return State::Old;
        if (holds(newFiles))
            return State::New;
        return State::Mixed;
    }

    std::vector<std::string> helperArguments(const char *mode, int stopAt) const
    {
        return {mode, program.toStdString(), data.toStdString(), key.publicKey().toHex().toStdString(), "1.0.0",
                std::to_string(stopAt)};
    }

    QStringList pendingJournals() const
    {
        return PatchMgr::PendingJournals(QDir(data).filePath(QStringLiteral("LXBackup")));
    }

    // The next start puts the folder in one piece; when that leaves the old
    // version, the next update run brings the new one.
    void startAndCheck(State &after)
    {
        EXPECT_EQ(finishInterruptedProgramUpdate(program, data), QString());
        EXPECT_TRUE(pendingJournals().isEmpty());
        after = state();
        ASSERT_NE(after, State::Mixed) << entries().join(QLatin1Char(' ')).toStdString();
        if (after == State::Old) {
            UpdateSettings settings;
            settings.programFolder = program;
            settings.dataFolder = data;
            settings.publicKey = key.publicKey();
            clsUpdate update(settings, nullptr);
            EXPECT_TRUE(update.UpdateApplication(QStringLiteral("Tessel"), QStringLiteral("1.0.0"), QStringLiteral("Tessel")));
            EXPECT_EQ(state(), State::New);
        }
    }

    TestApplication application;
    // Seed shown in a failure, so that a run can be repeated.
    QRandomGenerator random{quint32(::getpid())};
    // In memory where the machine offers it: a kill leaves what the page
    // cache holds, and the syncs a disk would need only slow the test.
    QTemporaryDir root{QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                           ? QStringLiteral("/dev/shm/tessel-kill-XXXXXX")
                           : QDir::tempPath() + QStringLiteral("/tessel-kill-XXXXXX")};
    TestSigningKey key;
    QString program;
    QString data;
    QString patch;
    QMap<QString, QByteArray> oldFiles;
    QMap<QString, QByteArray> newFiles;
    QList<TestPatchFile> patchFiles;
};

namespace {

const std::string helperProgram = PROGRAM_UPDATE_KILL_HELPER;

// The steps a helper named, in order.
QStringList stepsOf(const std::string &output)
{
    QStringList steps;
    for (const QString &line : QString::fromStdString(output).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("step ")))
            steps << line.section(QLatin1Char(' '), 2);
    }
    return steps;
}

TEST_F(ProgramUpdateKillTest, KilledBeforeEachStepTheNextStartLeavesOneVersion)
{
    makePatch(4096);
    reset();
    QStringList steps;
    {
        ChildProcess helper(helperProgram, helperArguments("apply", 0));
        ASSERT_TRUE(helper.started());
        ASSERT_TRUE(helper.waitForEnd(10000) >= 0);
        ASSERT_NE(helper.output().find("result 1\n"), std::string::npos) << helper.output();
        steps = stepsOf(helper.output());
    }
    ASSERT_EQ(state(), State::New);
    EXPECT_TRUE(pendingJournals().isEmpty());
    // Every backup copy, the journal, each staged file, each rename and
    // delete, and the journal's removal.
    ASSERT_EQ(steps, (QStringList{QStringLiteral("backup helper.dat"), QStringLiteral("backup Tessel"),
                                  QStringLiteral("backup old.dat"), QStringLiteral("journal"),
                                  QStringLiteral("stage Tessel"), QStringLiteral("stage helper.dat"),
                                  QStringLiteral("stage notes.txt"), QStringLiteral("rename Tessel"),
                                  QStringLiteral("rename helper.dat"), QStringLiteral("delete old.dat"),
                                  QStringLiteral("rename notes.txt"), QStringLiteral("finish")}));

    QMap<State, int> outcomes;
    for (int k = 1; k <= steps.size(); ++k) {
        SCOPED_TRACE(::testing::Message() << "killed before " << steps.at(k - 1).toStdString() << ", seed " << ::getpid());
        reset();
        {
            ChildProcess helper(helperProgram, helperArguments("apply", k));
            ASSERT_TRUE(helper.started());
            ASSERT_TRUE(helper.waitFor("stopped\n", 5000)) << helper.output();
            ASSERT_TRUE(helper.kill());
        }
        // The start that follows may be killed too, before one of its steps.
        if (!pendingJournals().isEmpty()) {
            ChildProcess helper(helperProgram, helperArguments("finish", 1 + int(random.bounded(4))));
            ASSERT_TRUE(helper.started());
            if (!helper.waitFor("stopped\n", 5000)) {
                ASSERT_NE(helper.output().find("result 1\n"), std::string::npos) << helper.output();
            }
        }
        State after = State::Mixed;
        startAndCheck(after);
        ++outcomes[after];
    }
    // A kill before every new file lies staged undoes the patch; one after
    // that completes it.
    EXPECT_EQ(outcomes.value(State::Old), 7);
    EXPECT_EQ(outcomes.value(State::New), 5);
}

TEST_F(ProgramUpdateKillTest, KilledAtRandomMomentsTheNextStartLeavesOneVersion)
{
    makePatch(512 * 1024);
    // When, after the helper's start of work, the program folder starts to
    // change, and when the patch is done: the kills fall in between, give
    // or take a little, mostly while files are written and renamed.
    reset();
    qint64 changing = 0;
    qint64 done = 0;
    {
        ChildProcess helper(helperProgram, helperArguments("apply", 0));
        ASSERT_TRUE(helper.waitFor("ready\n", 5000)) << helper.output();
        QElapsedTimer timer;
        timer.start();
        ASSERT_TRUE(helper.waitFor(" journal\n", 5000)) << helper.output();
        changing = timer.nsecsElapsed() / 1000;
        ASSERT_TRUE(helper.waitForEnd(10000) >= 0);
        done = timer.nsecsElapsed() / 1000;
        ASSERT_NE(helper.output().find("result 1\n"), std::string::npos) << helper.output();
    }
    const qint64 from = changing / 2;
    const qint64 span = done + done / 10 - from;

    // Twelve rounds at least; on a loaded machine the timing measured above
    // may drift, so rounds go on (up to 48) until one kill has fallen while
    // the folder was being changed. Every other round counts its delay from
    // the helper's word that it writes the journal, not from its start, so
    // that a machine slowed down between the measure and the rounds still
    // sees kills land among the renames.
    const qint64 changeSpan = std::max<qint64>(done - changing, 1);
    int interrupted = 0;
    for (int round = 0; round < 12 || (interrupted == 0 && round < 48); ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round << ", seed " << ::getpid());
        reset();
        {
            ChildProcess helper(helperProgram, helperArguments("apply", 0));
            ASSERT_TRUE(helper.waitFor("ready\n", 5000)) << helper.output();
            if (round % 2 == 0) {
                ::usleep(useconds_t(from + qint64(random.bounded(quint32(span)))));
            } else {
                helper.waitFor(" journal\n", 5000);
                ::usleep(useconds_t(random.bounded(quint32(changeSpan))));
            }
            helper.kill();
        }
        interrupted += pendingJournals().isEmpty() ? 0 : 1;
        State after = State::Mixed;
        startAndCheck(after);
    }
    // Some kills do fall while the program folder is being changed.
    EXPECT_GT(interrupted, 0);
}

} // namespace
