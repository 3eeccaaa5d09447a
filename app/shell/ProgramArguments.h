#pragma once

// What the program was asked to do on its command line:
//   Tessel [FILE]                open a data file or take a price file
//   Tessel --help | -h           print the usage and end
//   Tessel --version | -v        print the version and end
//   Tessel --quit-when-idle      start, and end as soon as the main window
//                                is idle (start-up timing)
// "--" ends the options, so a file name may start with "-". Words after
// the options are one path (a path with blanks that the shell split is
// joined again with single blanks).

#include <QString>
#include <QStringList>

struct ProgramArguments
{
    enum class Action { Run, Help, Version, Error };

    Action action = Action::Run;
    // The file named on the command line, trimmed; empty for none.
    QString file;
    bool quitWhenIdle = false;
    // For Help and Version the text to print on standard output; for Error
    // the message for standard error.
    QString text;

    // args holds the program name first, as the process received them.
    static ProgramArguments parse(const QStringList &args);
    static QString usage(const QString &programName);
    static QString versionText();
};
