// A start of the program as a user makes it, the whole start through
// mdlMarlow::Main on the user's own settings and data folders (which
// XDG_CONFIG_HOME and XDG_DATA_HOME place), telling on stdout what the user
// would see:
//
//   message <text>    a message box (its line breaks written as "\n")
//   window <pid>      the main window is up; the process number as this
//                     process sees it (1 in a fresh pid namespace)
//   ended <code>      the start ended without a main window
//   shown             a later start's request to show the window was
//                     taken (with --stay)
//
//   TesselStartProbe [--stay] [--update-script-ms N] [FILE]
//
// With --stay it runs on once the window is up, until it is killed or
// asked to end (SIGTERM ends it as the program does); otherwise it closes
// at once. --update-script-ms bounds the update script's run to N ms
// (instead of the program's own bound). The welcome and the tip of the
// day are not shown; a database that cannot be opened is a message, then
// the start ends; a failed update script is a message (its log is not
// opened), then the start goes on.

#include "StartupPrompts.h"
#include "TerminationSignal.h"
#include "frmMarlow.h"
#include "mdlMarlow.h"

#include <QApplication>
#include <QByteArray>
#include <QString>

#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace {

void say(const QString &line)
{
    const QByteArray text = line.toUtf8() + '\n';
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, text.constData(), size_t(text.size()));
}

class QuitPrompts : public StartupPrompts
{
public:
    DatabaseChoice databaseFailed(const QString &message) override
    {
        say(QStringLiteral("message ") + QString(message).replace(QLatin1Char('\n'), QStringLiteral("\\n")));
        return DatabaseChoice::Quit;
    }
    QString chooseDatabase(const QString &) override { return QString(); }
    QString chooseNewDatabase(const QString &) override { return QString(); }
    bool updateFailed(const QString &message) override
    {
        say(QStringLiteral("message ")
            + QString(message).remove(QLatin1Char('\r')).replace(QLatin1Char('\n'), QStringLiteral("\\n")));
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    bool stay = false;
    QString file;
    mdlMarlow::Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--stay") == 0)
            stay = true;
        else if (std::strcmp(argv[i], "--update-script-ms") == 0 && i + 1 < argc)
            options.updateScriptBound.milliseconds = std::atoi(argv[++i]);
        else
            file = QString::fromLocal8Bit(argv[i]);
    }
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("ZRD"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessel"));

    options.commandLine = file;
    options.startupPrompts = [] { return std::make_unique<QuitPrompts>(); };
    mdlMarlow context(options);
    context.introductionWindow = [](Localizer &, qint32) { return true; };
    context.tipWindow = [](zrdLoader &, Localizer &, ZRDRegistry &) {};
    context.setMessageHandler([](const QString &text, mdlMarlow::MessageIcon) {
        say(QStringLiteral("message ") + QString(text).replace(QLatin1Char('\n'), QStringLiteral("\\n")));
    });
    TerminationSignal termination;
    QObject::connect(&termination, &TerminationSignal::terminationRequested, &context, [&context] { context.terminate(); });

    if (context.Main() != mdlMarlow::StartResult::Running) {
        say(QStringLiteral("ended %1").arg(context.exitCode()));
        return context.exitCode();
    }
    if (context.mainWindow() && context.mainWindow()->isVisible())
        say(QStringLiteral("window %1").arg(::getpid()));
    QObject::connect(&context, &mdlMarlow::showRequestTaken, [] { say(QStringLiteral("shown")); });
    return stay ? app.exec() : 0;
}
