// The program started with --quit-when-idle (start-up timing, smoke tests)
// ends on its own, also on a first run, where a start with a user shows the
// welcome window: nobody is there to close it.

#include "GuiTestApp.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(QuitWhenIdleTest, FirstAndLaterRunsEndOnTheirOwn)
{
    guiTestApp();
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/Tessel");
    if (!QFileInfo(program).isExecutable())
        GTEST_SKIP() << "the program is not built beside the tests";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char *run : {"first run", "second run"}) {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(program, {QStringLiteral("--quit-when-idle")});
        // The limit only keeps a hang from stalling the suite.
        const bool ended = process.waitForFinished(60000);
        if (!ended)
            process.kill();
        ASSERT_TRUE(ended) << run;
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << run;
        EXPECT_EQ(process.exitCode(), 0) << run;
    }
    // The first run made its settings and database, as a start with a user
    // does.
    EXPECT_TRUE(QFileInfo::exists(home.filePath(QStringLiteral(".config/ZRD/Tessel.ini"))));
}
