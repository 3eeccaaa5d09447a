// Tessel: the stock-study workbench.

#include "ProgramArguments.h"
#include "TerminationSignal.h"
#include "mdlMarlow.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>

#include <cstdio>

int main(int argc, char *argv[])
{
    // --help and --version answer at once, without a display.
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const ProgramArguments parsed = ProgramArguments::parse(args);
    switch (parsed.action) {
    case ProgramArguments::Action::Help:
    case ProgramArguments::Action::Version:
        std::fputs(parsed.text.toLocal8Bit().constData(), stdout);
        return 0;
    case ProgramArguments::Action::Error:
        std::fputs(parsed.text.toLocal8Bit().constData(), stderr);
        return 2;
    case ProgramArguments::Action::Run:
        break;
    }

    // Without TZ the C library re-reads the zone file for every local date
    // it converts, and a company holds dozens of dates: name the system zone
    // once so it is read once.
    if (qEnvironmentVariableIsEmpty("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");

    QApplication app(argc, argv);
    // The user's settings and data live under these names.
    QCoreApplication::setOrganizationName(QStringLiteral("ZRD"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessel"));
    QCoreApplication::setApplicationVersion(ProgramArguments::versionText().trimmed());
    QApplication::setWindowIcon(mdlMarlow::programIcon());

    mdlMarlow::Options options;
    options.commandLine = parsed.file;
    options.quitWhenIdle = parsed.quitWhenIdle;
    mdlMarlow context(options);

    // A termination signal (logout without a session manager, kill, Ctrl+C
    // in a terminal) ends the program cleanly.
    TerminationSignal termination;
    QObject::connect(&termination, &TerminationSignal::terminationRequested, &context, [&context] { context.terminate(); });

    if (context.Main() != mdlMarlow::StartResult::Running)
        return context.exitCode();
    return app.exec();
}
