#pragma once

// A program context in a temporary folder: its own settings file, data
// folder (database and lock file) and program folder, with the message
// boxes and the document's prompts answered by the test.

#include "GuiTestApp.h"

#include "DocumentPrompts.h"
#include "StartupPrompts.h"
#include "ZRDCompany.h"
#include "ZRDRegistry.h"
#include "mdlMarlow.h"
#include "zrdLoader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSysInfo>
#include <QThread>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

// Answers every question from a queue (Cancel when it runs dry) and keeps
// the texts asked.
class ScriptedPrompts : public DocumentPrompts
{
public:
    struct Script {
        std::deque<int> answers;
        QStringList asked;
    };

    explicit ScriptedPrompts(std::shared_ptr<Script> script) : m_script(std::move(script)) {}

    int messageBox(const QString &text, int, const QString &) override
    {
        m_script->asked << text;
        if (m_script->answers.empty())
            return Cancel;
        const int answer = m_script->answers.front();
        m_script->answers.pop_front();
        return answer;
    }
    bool companyDialog(CompanyDialogMode, bool, const QString &, int, ZRDCompany *, QStringList &,
                       QStringList &, bool) override
    {
        return false;
    }
    bool editNotes(const QString &, QString &, bool &changed) override
    {
        changed = false;
        return false;
    }
    bool selectPrinter(QPrinter &, int &) override { return false; }
    StartResult startProgram(const QString &, const QStringList &) override { return StartResult::Failed; }

private:
    std::shared_ptr<Script> m_script;
};

// Answers the start-up's questions from a script: the database choices in
// order (Quit when it runs dry) and the files picked; keeps the messages
// (an update script's failure among them).
class ScriptedStartupPrompts : public StartupPrompts
{
public:
    struct Script {
        std::deque<DatabaseChoice> choices;
        std::deque<QString> files;
        QStringList messages;
        int fileDialogs = 0;
        // The answer to the update script's question: OK opens its log.
        bool reviewLog = false;
    };

    explicit ScriptedStartupPrompts(std::shared_ptr<Script> script) : m_script(std::move(script)) {}

    DatabaseChoice databaseFailed(const QString &message) override
    {
        m_script->messages << message;
        if (m_script->choices.empty())
            return DatabaseChoice::Quit;
        const DatabaseChoice choice = m_script->choices.front();
        m_script->choices.pop_front();
        return choice;
    }
    QString chooseDatabase(const QString &) override { return nextFile(); }
    QString chooseNewDatabase(const QString &) override { return nextFile(); }
    // Kept with the messages; Cancel (the log is not opened) unless the
    // script says OK.
    bool updateFailed(const QString &message) override
    {
        m_script->messages << message;
        return m_script->reviewLog;
    }

private:
    QString nextFile()
    {
        ++m_script->fileDialogs;
        if (m_script->files.empty())
            return QString();
        const QString file = m_script->files.front();
        m_script->files.pop_front();
        return file;
    }

    std::shared_ptr<Script> m_script;
};

// Waits without running this process's events (a running copy's poll in this
// process stays still meanwhile).
inline bool waitWithoutEvents(const std::function<bool()> &condition, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (condition())
            return true;
        if (clock.elapsed() >= milliseconds)
            return false;
        QThread::msleep(10);
    }
}

// Lets the event loop run until the condition holds or the time is up.
inline bool waitUntil(const std::function<bool()> &condition, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return condition();
}

// The texts of the hand-overs a context took.
inline std::shared_ptr<QStringList> recordHandOvers(mdlMarlow &ctx)
{
    auto taken = std::make_shared<QStringList>();
    QObject::connect(&ctx, &mdlMarlow::handOverTaken, [taken](const QString &text) { *taken << text; });
    return taken;
}

// The real program started as a second start beside a running copy that a
// test runs in its own process (firstInstance), with the settings and data
// folders of both pointed at the same temporary place through
// XDG_CONFIG_HOME and XDG_DATA_HOME. On the offscreen platform unless the
// test asks for the desktop it runs on (its windows then are real ones).
class SecondStart
{
public:
    enum class Platform { Offscreen, ThisDesktop };
    explicit SecondStart(const QString &root, Platform platform = Platform::Offscreen)
        : m_root(root), m_platform(platform)
    {
    }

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
        if (m_platform == Platform::Offscreen)
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

    QString m_root;
    Platform m_platform;
};

// The raw hand-over slot of the settings, as another process wrote it.
inline QString handOverSlot(ZRDRegistry &settings)
{
    settings.store().refresh();
    return settings.store().ReadRegistryValue(QStringLiteral("Registration"), QStringLiteral("KDFNotify"),
                                              QStringLiteral("<none>"));
}

// The running copy of a second start, in the test's own process; its
// messages go to messages.
inline std::unique_ptr<mdlMarlow> firstInstance(const ZRDRegistryLocation &where, QStringList &messages)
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

// Writes an own-format data file of a company with that symbol.
inline QString writeDataFile(const QString &path, const QString &symbol)
{
    zrdLoader loader;
    ZRDCompany company;
    company.strName = symbol + QStringLiteral(" Inc");
    company.strSymbol = symbol;
    company.strExchange = QStringLiteral("NYSE");
    EXPECT_TRUE(loader.ZRD_Update(company, path));
    return path;
}

class StartupSandbox
{
public:
    enum Start { ExperiencedUser, FreshMachine };

    // An experienced user unless a test says otherwise: a beginner's guide
    // opens the shown form's data-entry window, which waits for the user.
    // A fresh machine has no settings file at all.
    explicit StartupSandbox(Start start = ExperiencedUser)
    {
        guiTestApp();
        QDir().mkpath(dataFolder());
        QDir().mkpath(programFolder());
        if (start == ExperiencedUser)
            settings()->setUserMode(1);
    }

    QString root() const { return m_dir.path(); }
    QString settingsFile() const { return m_dir.filePath(QStringLiteral("config/Tessel.ini")); }
    QString dataFolder() const { return m_dir.filePath(QStringLiteral("data")); }
    QString programFolder() const { return m_dir.filePath(QStringLiteral("program")); }
    QString databaseFile() const { return dataFolder() + QStringLiteral("/Tessel.db"); }

    ZRDRegistryLocation location() const
    {
        ZRDRegistryLocation where;
        where.settingsFile = settingsFile();
        where.dataFolder = dataFolder();
        where.programFolder = programFolder();
        return where;
    }

    // Settings of this sandbox, read afresh.
    std::unique_ptr<ZRDRegistry> settings() const { return std::make_unique<ZRDRegistry>(location()); }

    // A context of this sandbox with the given command line; its messages
    // go to messages, its document's questions to script.
    std::unique_ptr<mdlMarlow> context(const QString &commandLine, ZRDFactory *factory = nullptr)
    {
        mdlMarlow::Options options;
        options.registryLocation = location();
        options.commandLine = commandLine;
        options.factory = factory;
        options.programFile = programFolder() + QStringLiteral("/Tessel");
        options.databaseCheckDelayMs = databaseCheckDelayMs;
        options.handOverWaitMs = handOverWaitMs;
        options.updateScriptBound = updateScriptBound;
        auto script = this->script;
        options.documentPrompts = [script] { return std::make_unique<ScriptedPrompts>(script); };
        auto startScript = this->startScript;
        options.startupPrompts = [startScript] { return std::make_unique<ScriptedStartupPrompts>(startScript); };
        auto ctx = std::make_unique<mdlMarlow>(options);
        // No start-up window waits for a user unless the test plugs its own.
        ctx->tipWindow = [](zrdLoader &, Localizer &, ZRDRegistry &) {};
        ctx->introductionWindow = [](Localizer &, qint32) { return true; };
        QStringList *sink = &messages;
        ctx->setMessageHandler([sink](const QString &text, mdlMarlow::MessageIcon) { *sink << text; });
        // A failure the user may try again goes to messages too; retry, when
        // a test sets it, answers it (true for Retry).
        const std::function<bool(const QString &)> *answer = &retry;
        ctx->setRetryHandler([sink, answer](const QString &text) {
            *sink << text;
            return *answer ? (*answer)(text) : false;
        });
        return ctx;
    }

    // Leaves the instance lock as a run that was killed leaves it: naming a
    // process of this machine that has ended.
    void leaveLockOfAKilledRun() const
    {
        QProcess ended;
        ended.start(QStringLiteral("true"), QStringList());
        ASSERT_TRUE(ended.waitForStarted());
        const qint64 pid = ended.processId();
        ASSERT_TRUE(ended.waitForFinished());
        QFile lock(dataFolder() + QStringLiteral("/Tessel.lock"));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(pid) + "\nTessel\n" + QSysInfo::machineHostName().toUtf8() + '\n');
    }

    QStringList messages;
    // Answers a failure the user may try again; unset: Cancel.
    std::function<bool(const QString &)> retry;
    // When the start's deferred check of the database runs (Options).
    int databaseCheckDelayMs = mdlMarlow::Options().databaseCheckDelayMs;
    // How long a second start waits for its hand-over to be taken (Options).
    int handOverWaitMs = mdlMarlow::Options().handOverWaitMs;
    // How long and large the update script may run (Options).
    UpdateScriptBound updateScriptBound = mdlMarlow::Options().updateScriptBound;
    std::shared_ptr<ScriptedPrompts::Script> script = std::make_shared<ScriptedPrompts::Script>();
    std::shared_ptr<ScriptedStartupPrompts::Script> startScript = std::make_shared<ScriptedStartupPrompts::Script>();

private:
    QTemporaryDir m_dir;
};
