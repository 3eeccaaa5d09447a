// The update script as the start runs it, before the main window, on a
// library of companies: a line that never ends is stopped within the
// start's bound and the start goes on, also at the next start, which finds
// the script again; a termination signal while it runs ends the start
// cleanly; a statement cut at a "|" does not run. Each time nothing of the
// script is kept, the log tells why, and the user is told where it is.

#include "ProbeStarts.h"
#include "StartupTestSupport.h"
#include "TestFiles.h"
#include "ZRDDB.h"
#include "frmSplash.h"
#include "zrdLoader.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <csignal>
#include <string>

namespace {

const QString kEndless = QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) "
                                        "UPDATE Company SET strName = (SELECT max(x) FROM c) WHERE CompanyID=1");

// The library's company names, as a later start reads them.
QStringList companyNames(const QString &databaseFile)
{
    ZRDDB db;
    QStringList fields, names;
    ZRDDBData data;
    if (db.blnOpenDatabase(databaseFile)
        && db.blnExecute(QStringLiteral("SELECT strName FROM Company ORDER BY CompanyID"), {}, fields, data)) {
        for (const QVariant &name : data.value(0))
            names << name.toString();
    }
    return names;
}

void addCompanies(const QString &databaseFile)
{
    ZRDDB db;
    ASSERT_TRUE(db.blnOpenDatabase(databaseFile));
    ASSERT_TRUE(db.blnExecute(QStringLiteral("INSERT INTO Company (CompanyID, strName) VALUES (1, 'Marlpit'), "
                                             "(2, 'Acme Tools'), (3, 'Zenith Foods')")))
        << db.errorDescription().toStdString();
}

// A library made by a first start of the program, with three companies.
void makeLibrary(const UserFolders &user)
{
    const auto first = startAs({TESSEL_START_PROBE}, user);
    ASSERT_TRUE(first->started());
    ASSERT_TRUE(ChildProcess::endedCleanly(first->waitForEnd(30000))) << first->output();
    ASSERT_NO_FATAL_FAILURE(addCompanies(user.databaseFile()));
}

QString logOf(const QString &dataFolder)
{
    return QString::fromUtf8(readTestFile(dataFolder + QStringLiteral("/UPDATE.LOG")));
}

const QStringList kCompanies{"Marlpit", "Acme Tools", "Zenith Foods"};

} // namespace

// The script stays until it succeeds, so a line that never ends would hang
// every start: each start stops it at the bound, keeps nothing of it, says
// where the log is and shows its window.
TEST(UpdateScriptAtStart, ALineThatNeverEndsIsStoppedAndEveryStartGoesOn)
{
    UserFolders user;
    ASSERT_TRUE(user.valid());
    ASSERT_NO_FATAL_FAILURE(makeLibrary(user));
    ASSERT_TRUE(writeTestFile(user.dataFolder() + QStringLiteral("/UPDATE.TXT"),
                              ("SQL - UPDATE|" + kEndless + "\r\n").toUtf8()));
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start == 1 ? "the start that finds the script" : "the next start");
        const auto probe = startAs({TESSEL_START_PROBE, "--update-script-ms", "1000"}, user);
        ASSERT_TRUE(probe->started());
        const int status = probe->waitForEnd(30000);
        const std::string &output = probe->output();
        EXPECT_TRUE(ChildProcess::endedCleanly(status)) << "status " << status << ": " << output;
        const std::vector<std::string> messages = linesOf(output, "message");
        ASSERT_EQ(messages.size(), 1u) << output;
        EXPECT_EQ(messages.front().rfind("There was a problem running the update.", 0), 0u) << output;
        EXPECT_NE(messages.front().find(native(user.dataFolder() + QStringLiteral("/UPDATE.LOG"))), std::string::npos)
            << output;
        EXPECT_EQ(linesOf(output, "window").size(), 1u) << output;

        const QString log = logOf(user.dataFolder());
        EXPECT_TRUE(log.contains(kEndless + QStringLiteral(" - Error\r\n  Code:    9\r\n  Details: interrupted: the "
                                                           "update ran longer than the 1 s it may take\r\n")))
            << log.toStdString();
        EXPECT_EQ(companyNames(user.databaseFile()), kCompanies);
        EXPECT_TRUE(QFileInfo::exists(user.dataFolder() + QStringLiteral("/UPDATE.TXT")));
    }
}

// The start runs no event loop while the script runs: the signal must
// reach the statement that runs, and the start end as the program ends on
// it, its lock let go.
TEST(UpdateScriptAtStart, ATerminationSignalWhileTheScriptRunsEndsTheStartCleanly)
{
    UserFolders user;
    ASSERT_TRUE(user.valid());
    ASSERT_NO_FATAL_FAILURE(makeLibrary(user));
    ASSERT_TRUE(writeTestFile(user.dataFolder() + QStringLiteral("/UPDATE.TXT"),
                              ("SQL - UPDATE|" + kEndless + "\r\n").toUtf8()));
    const auto probe = startAs({TESSEL_START_PROBE, "--update-script-ms", "60000"}, user);
    ASSERT_TRUE(probe->started());
    // The library's log appears as it opens; the script runs right after.
    ASSERT_TRUE(waitWithoutEvents([&] { return QFileInfo::exists(user.databaseFile() + QStringLiteral("-wal")); },
                                  20000))
        << probe->output();
    QThread::msleep(500);
    ASSERT_EQ(::kill(probe->pid(), SIGTERM), 0);
    const int status = probe->waitForEnd(10000);
    const std::string &output = probe->output();
    EXPECT_TRUE(ChildProcess::endedCleanly(status)) << "status " << status << ": " << output;
    EXPECT_EQ(linesOf(output, "ended"), std::vector<std::string>{"0"}) << output;
    EXPECT_TRUE(linesOf(output, "window").empty()) << output;
    EXPECT_FALSE(QFileInfo::exists(user.lockFile()));

    const QString log = logOf(user.dataFolder());
    EXPECT_TRUE(log.contains(kEndless
                             + QStringLiteral(" - Error\r\n  Code:    9\r\n  Details: interrupted: the program was "
                                              "asked to end\r\n")))
        << log.toStdString();
    EXPECT_EQ(companyNames(user.databaseFile()), kCompanies);
    EXPECT_TRUE(QFileInfo::exists(user.dataFolder() + QStringLiteral("/UPDATE.TXT")));
}

// "'Marlpit' || ' Valves'" once ran as "'Marlpit'", renaming every company,
// and the script was deleted as done.
TEST(UpdateScriptAtStart, AStatementCutAtABarDoesNotRunAndTheStartSaysWhereTheLogIs)
{
    StartupSandbox box;
    {
        auto first = box.context(QString());
        ASSERT_EQ(first->Main(), mdlMarlow::StartResult::Running);
    }
    ASSERT_NO_FATAL_FAILURE(addCompanies(box.databaseFile()));
    const QString line = QStringLiteral("UPDATE Company SET strName = 'Marlpit' || ' Valves' WHERE CompanyID=1");
    ASSERT_TRUE(writeTestFile(box.dataFolder() + QStringLiteral("/UPDATE.TXT"), ("SQL - UPDATE|" + line).toUtf8()));

    // As the program names its version; the log gives its major and minor number.
    const QString version = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("Tessel 4.5.6"));
    auto ctx = box.context(QString());
    const mdlMarlow::StartResult started = ctx->Main();
    QCoreApplication::setApplicationVersion(version);
    ASSERT_EQ(started, mdlMarlow::StartResult::Running);
    ASSERT_EQ(box.startScript->messages.size(), 1) << box.startScript->messages.join('\n').toStdString();
    EXPECT_TRUE(box.startScript->messages.front().startsWith(
        QStringLiteral("There was a problem running the update. \r\n\r\nLine 1 of UPDATE.TXT failed:\r\n") + line
        + QStringLiteral("\r\nText follows the \"|\" that ends the statement")))
        << box.startScript->messages.front().toStdString();
    EXPECT_TRUE(box.startScript->messages.front().contains(box.dataFolder() + QStringLiteral("/UPDATE.LOG")));
    ctx.reset();

    const QString log = logOf(box.dataFolder());
    EXPECT_TRUE(log.contains(QStringLiteral("\r\n  Version:       4.5\r\n"))) << log.toStdString();
    EXPECT_TRUE(log.contains(line + QStringLiteral(" - Error\r\n  Code:    ZRD\r\n"))) << log.toStdString();
    EXPECT_EQ(companyNames(box.databaseFile()), kCompanies);
    EXPECT_TRUE(QFileInfo::exists(box.dataFolder() + QStringLiteral("/UPDATE.TXT")));
}

// A line of a kind the program does not run ("SQL-UPDATE|", without the
// blanks) was passed over without a word and the script deleted as done:
// the start now says so, in front, and where the log names it.
TEST(UpdateScriptAtStart, ALinePassedOverIsToldAtTheStart)
{
    StartupSandbox box;
    {
        auto first = box.context(QString());
        ASSERT_EQ(first->Main(), mdlMarlow::StartResult::Running);
    }
    ASSERT_NO_FATAL_FAILURE(addCompanies(box.databaseFile()));
    ASSERT_TRUE(writeTestFile(box.dataFolder() + QStringLiteral("/UPDATE.TXT"),
                              "SQL-UPDATE|UPDATE Company SET strName = 'x' WHERE CompanyID=1\r\n"));
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
    ASSERT_EQ(box.startScript->messages.size(), 1) << box.startScript->messages.join('\n').toStdString();
    EXPECT_TRUE(box.startScript->messages.front().startsWith(
        QStringLiteral("The update ran, but 1 line of the script was of no kind this program runs and was passed over.")))
        << box.startScript->messages.front().toStdString();
    EXPECT_TRUE(box.startScript->messages.front().contains(box.dataFolder() + QStringLiteral("/UPDATE.LOG")));
    // The line is named, and that the script went with it.
    EXPECT_TRUE(box.startScript->messages.front().contains(
        QStringLiteral("Line 1 of UPDATE.TXT: SQL-UPDATE|UPDATE Company SET strName = 'x' WHERE CompanyID=1\r\nIt did "
                       "not run, and the script was removed as done")))
        << box.startScript->messages.front().toStdString();
    ctx.reset();
    EXPECT_TRUE(logOf(box.dataFolder()).contains(QStringLiteral("SQL-UPDATE|UPDATE Company SET strName = 'x' WHERE "
                                                                "CompanyID=1 - Passed over")));
    EXPECT_EQ(companyNames(box.databaseFile()), kCompanies);
    EXPECT_FALSE(QFileInfo::exists(box.dataFolder() + QStringLiteral("/UPDATE.TXT")));
}

// The question after a failed run said only where the log is: why the
// script failed ("no such table: NoSuchTable") was in the log alone. It
// names the first line that failed, a long one cut, and its cause, then
// where the log is; a later failure is left to the log.
TEST(UpdateScriptAtStart, TheQuestionNamesTheFirstLineThatFailedAndWhy)
{
    StartupSandbox box;
    {
        auto first = box.context(QString());
        ASSERT_EQ(first->Main(), mdlMarlow::StartResult::Running);
    }
    ASSERT_NO_FATAL_FAILURE(addCompanies(box.databaseFile()));
    const QString failing =
        QStringLiteral("UPDATE NoSuchTable SET strName = '%1' WHERE CompanyID = 1").arg(QString(300, u'x'));
    ASSERT_TRUE(writeTestFile(box.dataFolder() + QStringLiteral("/UPDATE.TXT"),
                              ("; the names\r\n"
                               "SQL - UPDATE|UPDATE Company SET strName = 'Renamed' WHERE CompanyID = 2\r\n"
                               "SQL - UPDATE|"
                               + failing
                               + "\r\n"
                                 "SQL - UPDATE|UPDATE OtherMissing SET a = 1\r\n")
                                  .toUtf8()));

    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
    ASSERT_EQ(box.startScript->messages.size(), 1) << box.startScript->messages.join('\n').toStdString();
    const QString message = box.startScript->messages.front();
    EXPECT_TRUE(message.startsWith(QStringLiteral("There was a problem running the update. \r\n\r\n"
                                                  "Line 3 of UPDATE.TXT failed:\r\n")
                                   + failing.left(117)
                                   + QStringLiteral("...\r\nno such table: NoSuchTable\r\n\r\n"
                                                    "Please contact Dovecrest Technical support\r\n")))
        << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("OtherMissing"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("and have the contents of the file ") + box.dataFolder()
                                 + QStringLiteral("/UPDATE.LOG available.")))
        << message.toStdString();
    ctx.reset();
    EXPECT_EQ(companyNames(box.databaseFile()), kCompanies);
}

// A script put there again with the same bytes was removed without running
// and without a word, and the user took it to have run. The start names it,
// the day it ran and how to have it run: with a line of its own added it
// runs.
TEST(UpdateScriptAtStart, AScriptThatRanBeforeIsNamedAndRunsOnceChanged)
{
    StartupSandbox box;
    {
        auto first = box.context(QString());
        ASSERT_EQ(first->Main(), mdlMarlow::StartResult::Running);
    }
    ASSERT_NO_FATAL_FAILURE(addCompanies(box.databaseFile()));
    const QString script = box.dataFolder() + QStringLiteral("/UPDATE.TXT");
    const QByteArray rename = "SQL - UPDATE|UPDATE Company SET strName = printf('%s Co', strName) WHERE CompanyID = 2\r\n";
    const QStringList renamedOnce{"Marlpit", "Acme Tools Co", "Zenith Foods"};
    const struct
    {
        const char *name;
        QByteArray bytes;
        bool told;
        QStringList names; // the library's companies afterwards
    } starts[] = {
        {"the script", rename, false, renamedOnce},
        {"the same script again", rename, true, renamedOnce},
        {"the script with a comment line added", "; run again\r\n" + rename, false,
         {"Marlpit", "Acme Tools Co Co", "Zenith Foods"}},
    };
    for (const auto &start : starts) {
        SCOPED_TRACE(start.name);
        ASSERT_TRUE(writeTestFile(script, start.bytes));
        box.messages.clear();
        box.startScript->messages.clear();
        auto ctx = box.context(QString());
        ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
        EXPECT_TRUE(box.startScript->messages.isEmpty()) << box.startScript->messages.join('\n').toStdString();
        if (start.told) {
            ASSERT_EQ(box.messages.size(), 1) << box.messages.join('\n').toStdString();
            const QString &said = box.messages.front();
            EXPECT_TRUE(said.startsWith(QStringLiteral("The update script ") + script
                                        + QStringLiteral(" did not run: the same script already ran on this "
                                                         "library on ")))
                << said.toStdString();
            EXPECT_TRUE(said.contains(QStringLiteral("It was removed.\r\n\r\nTo run it again, change it (a comment line "
                                                     "of its own at the top, such as \"; run again\", will do)")))
                << said.toStdString();
        } else {
            EXPECT_TRUE(box.messages.isEmpty()) << box.messages.join('\n').toStdString();
        }
        ctx.reset();
        EXPECT_FALSE(QFileInfo::exists(script));
        EXPECT_EQ(companyNames(box.databaseFile()), start.names);
    }
}

// For as long as the script may run (every start, until it runs whole) the
// splash was a black box, never painted, and the user took the program for
// hung. While the script runs the splash says so and is painted again and
// again, the splash the settings show and one shown for the script alone
// (gone with it) alike.
TEST(UpdateScriptAtStart, TheSplashSaysTheScriptRunsAndIsPaintedWhileItRuns)
{
    for (const bool splashSetting : {true, false}) {
        SCOPED_TRACE(splashSetting ? "the splash the settings show" : "no splash in the settings");
        StartupSandbox box;
        {
            auto first = box.context(QString());
            ASSERT_EQ(first->Main(), mdlMarlow::StartResult::Running);
        }
        ASSERT_NO_FATAL_FAILURE(addCompanies(box.databaseFile()));
        ASSERT_TRUE(writeTestFile(box.dataFolder() + QStringLiteral("/UPDATE.TXT"),
                                  ("SQL - UPDATE|" + kEndless + "\r\n").toUtf8()));
        box.settings()->setShowSplash(splashSetting);
        box.updateScriptBound.milliseconds = 1500;
        const QString running = updateScriptRunningText(box.updateScriptBound);
        EXPECT_EQ(running, QStringLiteral("The update script UPDATE.TXT is running on the library. The start goes on "
                                          "once it is done, in 2 seconds at most."));
        auto ctx = box.context(QString());

        // The splash's paints while the script's transaction is open.
        struct PaintWatch : QObject
        {
            mdlMarlow *ctx = nullptr;
            QString running;
            int whileRunning = 0;
            QStringList said;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                auto *splash = qobject_cast<frmSplash *>(watched);
                if (!splash || event->type() != QEvent::Paint || !ctx->objLoader || !ctx->objLoader->isDatabaseOpen()
                    || !ctx->objLoader->database().inTransaction())
                    return false;
                ++whileRunning;
                if (!said.contains(splash->status()))
                    said << splash->status();
                return false;
            }
        } watch;
        watch.ctx = ctx.get();
        qApp->installEventFilter(&watch);
        const mdlMarlow::StartResult started = ctx->Main();
        qApp->removeEventFilter(&watch);
        ASSERT_EQ(started, mdlMarlow::StartResult::Running);
        EXPECT_EQ(watch.said, QStringList{running});
        // Again and again as the statement ran.
        EXPECT_GE(watch.whileRunning, 2);
        // The failure is asked, the splash out of its way.
        EXPECT_EQ(box.startScript->messages.size(), 1);
        EXPECT_FALSE(ctx->isSplashShown());
    }
}
