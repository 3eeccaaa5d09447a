/*
 * Reads the command line in one pass and only fills in a result; printing and ending are left to
 * the caller. Help, version and an unknown option stop the reading at once, so the first of them
 * decides and file stays empty even when a name came before it.
 */
#include "ProgramArguments.h"

#include <QFileInfo>

#ifndef TESSEL_VERSION
#define TESSEL_VERSION "0.0"
#endif

ProgramArguments ProgramArguments::parse(const QStringList &args)
{
    ProgramArguments out;
    // An empty list has no program name to take, so a fixed one is used and the loop below does
    // not run.
    const QString program = args.isEmpty() ? QStringLiteral("Tessel") : QFileInfo(args.constFirst()).fileName();
    QStringList words;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        // A lone "-" counts as a word. Options may also follow words: "a.sdf --quit-when-idle"
        // gives both the file and the flag.
        if (optionsEnded || !arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")) {
            words << arg;
            continue;
        }
        // After this even "--help" or a second "--" is a word of the file.
        if (arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            out.action = Action::Help;
            out.text = usage(program);
            return out;
        } else if (arg == QLatin1String("--version") || arg == QLatin1String("-v")) {
            out.action = Action::Version;
            out.text = versionText();
            return out;
        } else if (arg == QLatin1String("--quit-when-idle")) {
            out.quitWhenIdle = true;
        } else {
            out.action = Action::Error;
            out.text = program + QStringLiteral(": unknown option ") + arg + QStringLiteral("\nTry '") + program
                       + QStringLiteral(" --help' for more information.\n");
            return out;
        }
    }
    out.file = words.join(QLatin1Char(' ')).trimmed();
    return out;
}

QString ProgramArguments::usage(const QString &programName)
{
    static const char text[] =
        " [OPTION]... [FILE]\n"
        "Tessel, the stock-study workbench.\n"
        "\n"
        "FILE is a company data file (.SDF, .KDF) to open, or a price file\n"
        "(.CSV, .TXT, .PRC) to update the companies from. When Tessel is\n"
        "already running, the file is handed to it.\n"
        "\n"
        "  -h, --help            print this help and exit\n"
        "  -v, --version         print the version and exit\n"
        "      --quit-when-idle  start, then quit once the main window is idle\n"
        "      --                end of options; FILE may start with '-'\n";
    // The text is read as Latin-1, so a character outside it in the literal would print as wrong
    // letters.
    return QStringLiteral("Usage: ") + programName + QString::fromLatin1(text);
}

QString ProgramArguments::versionText()
{
    return QStringLiteral("Tessel ") + QStringLiteral(TESSEL_VERSION) + QLatin1Char('\n');
}
