#pragma once

// The desktop's programs (its desktop entries, "*.desktop") and the ones it
// lists for a file type, read the way the desktop's own openers (gio,
// xdg-mime) read them: the user's and the system's mimeapps.list files
// (those of the running desktop first, "gnome-mimeapps.list"), then the
// entries that declare the type. Nothing here starts a program.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QMimeType;

namespace DesktopApplications {

struct Application {
    QString id;   // "editor.desktop"
    QString file; // the entry's path
    QString exec; // its Exec line as written
};

// The programs the desktop opens files of the type with, in its order of
// choice: the defaults the lists give for the type, then for each type it
// is a kind of (text/x-log before text/plain), then the programs added or
// declared for them, each program once. Only entries that are there and
// can start (not Hidden, TryExec found) are listed; one taken away in
// "Removed Associations" counts only where the user chose it as a default.
//   text/plain=Tessel.TXTDocument.desktop;editor.desktop; in mimeapps.list
//     -> Tessel.TXTDocument.desktop, editor.desktop, then vim.desktop (it
//        declares text/plain)
QList<Application> openersOf(const QMimeType &type);

// The words of an Exec line, its escapes and quoting undone; field codes
// stay as written:
//   "/opt/my apps/Tessel" --x %f     -> /opt/my apps/Tessel, --x, %f
//   sh -c "exec /opt/t/Tessel" %f    -> sh, -c, exec /opt/t/Tessel, %f
QStringList execArguments(const QString &exec);

// The program an Exec line starts (its first word):
//   /opt/tessel/Tessel %f            -> /opt/tessel/Tessel
//   "/opt/my apps/Tessel" %f         -> /opt/my apps/Tessel
//   "/p/50%%/T" %f                   -> /p/50%/T
QString execProgram(const QString &exec);

// Whether the command (an Exec line's words) runs, in the end, a program
// that isProgram takes (it is given the program's path as found, or a path
// as a script writes it). Followed through, step by step, without running
// anything:
// - a bare name to the program the PATH gives for it, a link there to the
//   file it leads to (a link named tessel-link to the program, or to a
//   launcher script);
// - env, past its options (-i, -u NAME, -C DIR, -S STRING split into
//   words, --) and its NAME=VALUE settings, to the command it runs;
// - nice, nohup, setsid, ionice, stdbuf and timeout, past their options,
//   to the command they run;
// - a shell (sh, bash, dash, zsh, ksh) to every command of its -c text
//   (past "exec" and settings), or to the script it is given;
// - a script file (a small text file starting "#!") to every command of
//   its text;
// - any other program to the arguments that are paths of programs
//   (a sandbox: firejail /opt/t/Tessel).
// Bounded: eight steps deep, scripts of 64 KB at most, 32 of them.
//   env QT_SCALE_FACTOR=1 /opt/t/Tessel %f             -> /opt/t/Tessel
//   sh -c 'exec /opt/t/Tessel "$1"' sh %f              -> /opt/t/Tessel
//   /opt/t/run.sh %f, run.sh saying exec "$HERE/Tessel" -> $HERE/Tessel
//   nice -n 5 /opt/t/run.sh %f                         -> $HERE/Tessel
//   nice -n 5 tessel-link %f, tessel-link on the PATH a link to
//     /opt/t/Tessel                                    -> /opt/t/Tessel
//   env EDITOR=/opt/t/Tessel vi %f                     -> only vi
using ProgramTest = std::function<bool(const QString &program)>;
bool runsProgram(const QStringList &command, const ProgramTest &isProgram);

} // namespace DesktopApplications
