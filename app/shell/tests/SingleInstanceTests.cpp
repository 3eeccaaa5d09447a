// The hand-over between two processes: this test process runs the first
// instance, the real program is started as the second, with its settings
// and data folders pointed at the same temporary place. And a file handed
// over while the running copy saves, which waits for the save.

#include "StartupTestSupport.h"
#include "StudyCompany.h"

#include "MainWindowDocument.h"
#include "ZRDCompany.h"
#include "frmMarlow.h"
#include "mdlDocument.h"
#include "zrdLoader.h"

#include <QAction>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

class SecondStart
{
public:
    explicit SecondStart(const QString &root) : m_root(root) {}

    // Where the program keeps its settings and data under that environment.
    ZRDRegistryLocation firstInstanceLocation() const
    {
        ZRDRegistryLocation where;
        where.settingsFile = m_root + QStringLiteral("/config-home/ZRD/Tessel.ini");
        where.dataFolder = m_root + QStringLiteral("/data-home/ZRD/Tessel");
        where.programFolder = m_root;
        return where;
    }

    static QString program() { return QCoreApplication::applicationDirPath() + QStringLiteral("/Tessel"); }

    // Starts the program with the arguments, without waiting.
    std::unique_ptr<QProcess> start(const QStringList &arguments) const
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment());
        process->start(program(), arguments);
        return process;
    }

    // Runs the program with the arguments; its exit code, or -1 when it did
    // not end within waitMs.
    int run(const QStringList &arguments, int waitMs = 15000) const
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(program(), arguments);
        if (!process.waitForFinished(waitMs)) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    static int exitCode(QProcess &process)
    {
        return process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit
                   ? process.exitCode()
                   : -1;
    }

private:
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_root + QStringLiteral("/config-home"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_root + QStringLiteral("/data-home"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

    QString m_root;
};

// The raw hand-over slot of the settings, as another process wrote it.
QString handOverSlot(ZRDRegistry &settings)
{
    settings.store().refresh();
    return settings.store().ReadRegistryValue(QStringLiteral("Registration"), QStringLiteral("KDFNotify"),
                                              QStringLiteral("<none>"));
}

std::unique_ptr<mdlMarlow> firstInstance(const ZRDRegistryLocation &where, QStringList &messages)
{
    // An experienced user: a beginner's guide would open the check list's
    // data entry over the handed-over company.
    ZRDRegistry(where).setUserMode(1);
    mdlMarlow::Options options;
    options.registryLocation = where;
    options.commandLine = QString();
    auto ctx = std::make_unique<mdlMarlow>(options);
    // No start-up window waits for a user.
    ctx->tipWindow = [](zrdLoader &, Localizer &, ZRDRegistry &) {};
    ctx->introductionWindow = [](Localizer &, qint32) { return true; };
    ctx->setMessageHandler([&messages](const QString &text, mdlMarlow::MessageIcon) { messages << text; });
    return ctx;
}

} // namespace

TEST(SingleInstanceTest, SecondProcessHandsItsFileToTheRunningOne)
{
    StartupSandbox box;
    SecondStart second(box.root());
    ASSERT_TRUE(QFileInfo(SecondStart::program()).isExecutable()) << "build the Tessel program first";
    QStringList messages;
    auto first = firstInstance(second.firstInstanceLocation(), messages);
    ASSERT_EQ(first->Main(), mdlMarlow::StartResult::Running);
    const auto taken = recordHandOvers(*first);

    // Two second starts within one poll interval: only the later file
    // opens. Each waits until its file is taken or replaced by a later one.
    const QString one = writeDataFile(box.root() + QStringLiteral("/one.sdf"), QStringLiteral("ONE"));
    const QString two = writeDataFile(box.root() + QStringLiteral("/two.sdf"), QStringLiteral("TWO"));
    ZRDRegistry settings(second.firstInstanceLocation());
    const auto startOne = second.start({one});
    ASSERT_TRUE(waitWithoutEvents([&] { return handOverSlot(settings) == one; }, 10000));
    const auto startTwo = second.start({two});
    ASSERT_TRUE(startOne->waitForFinished(10000));
    EXPECT_EQ(SecondStart::exitCode(*startOne), 0);
    EXPECT_EQ(handOverSlot(settings), two);

    ASSERT_TRUE(waitUntil([&] { return startTwo->state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(SecondStart::exitCode(*startTwo), 0);
    EXPECT_EQ(*taken, QStringList{two});
    ASSERT_TRUE(first->objCurrentCompany);
    EXPECT_EQ(first->objCurrentCompany->strSymbol, QStringLiteral("TWO"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST(SingleInstanceTest, SecondProcessWithMissingFileOrNoneChangesNothing)
{
    StartupSandbox box;
    SecondStart second(box.root());
    ASSERT_TRUE(QFileInfo(SecondStart::program()).isExecutable()) << "build the Tessel program first";
    QStringList messages;
    auto first = firstInstance(second.firstInstanceLocation(), messages);
    ASSERT_EQ(first->Main(), mdlMarlow::StartResult::Running);
    ZRDRegistry settings(second.firstInstanceLocation());
    const auto slot = [&settings] { return handOverSlot(settings); };
    const QString before = slot();

    // A missing file ends the second process before it looks for the first.
    // It says so in a message box, which nobody answers here, so it is left
    // after a short while: what matters is that nothing was handed over.
    EXPECT_NE(second.run({box.root() + QStringLiteral("/gone.sdf")}, 1500), 0);
    EXPECT_EQ(slot(), before);

    // No file: the slot holds one blank and the first instance is untouched.
    EXPECT_EQ(second.run({}), 0);
    EXPECT_EQ(slot(), QStringLiteral(" "));
    const auto taken = recordHandOvers(*first);
    EXPECT_FALSE(waitUntil([&] { return !taken->isEmpty(); }, 1200));
    EXPECT_FALSE(first->objCurrentCompany);
}

// A file handed over while a save runs opens once the save is over: the
// save's progress window lets the event loop in while it takes its first
// paint, and the hand-over poll is due then.
TEST(SingleInstanceTest, AFileHandedOverDuringASaveOpensOnceTheSaveIsOver)
{
    StartupSandbox box;
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
    const ZRDCompanyPtr study = studyCompany(QStringLiteral("Study"), QStringLiteral("STU"), 1.0);
    ASSERT_TRUE(ctx->objLoader->Access_Update(*study));
    MainWindowDocument *document = MainWindowDocument::of(*ctx->mainWindow());
    ASSERT_NE(document, nullptr);
    document->document().OpenRecentEntry(QString::number(study->lngCompanyID));
    ASSERT_TRUE(ctx->objCurrentCompany);
    ctx->blnCompanyDirty = true;
    const auto taken = recordHandOvers(*ctx);

    const QString handed = writeDataFile(box.root() + QStringLiteral("/handed.sdf"), QStringLiteral("HAND"));
    box.settings()->setKDFNotification(handed);
    // The poll is due as the save begins.
    waitWithoutEvents([] { return false; }, 600);
    // Were the file opened in the middle, its question about the changed
    // company would be answered No.
    box.script->answers = {DocumentPrompts::No};
    QAction *save = ctx->mainWindow()->menuItem(QStringLiteral("mnuFileSave"));
    ASSERT_NE(save, nullptr);
    save->trigger();

    EXPECT_TRUE(taken->isEmpty()) << "opened in the middle of the save";
    EXPECT_TRUE(box.script->asked.isEmpty()) << box.script->asked.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(ctx->objCurrentCompany);
    EXPECT_EQ(ctx->objCurrentCompany->strSymbol, QStringLiteral("STU"));
    EXPECT_FALSE(ctx->blnCompanyDirty) << "saved";

    ASSERT_TRUE(waitUntil([&] { return !taken->isEmpty(); }, 3000));
    EXPECT_EQ(*taken, QStringList{handed});
    ASSERT_TRUE(ctx->objCurrentCompany);
    EXPECT_EQ(ctx->objCurrentCompany->strSymbol, QStringLiteral("HAND"));
}
