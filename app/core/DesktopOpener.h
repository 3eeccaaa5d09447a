#pragma once

// The desktop's opener of documents and web addresses (xdg-open): it hands
// an address to the program the desktop opens such addresses with. Where
// there is none (no PDF viewer, no browser), the opener says so on its
// standard error and ends with an error, a moment after it started; the
// program reads both, so that the user is told instead of nothing
// happening. Without the opener itself, Qt's own search for a browser is
// tried.
//
// A file the program hands to the user to read (its logs, its listings,
// the manual) never goes to this program itself: once the user has made
// it the desktop's opener of text files (Preferences, File Associations),
// the desktop would start a second copy with the program's own log as a
// price file. Such a file goes to the next program the desktop lists for
// its type, the user's own (ReaderOfFile), started with gio; where the
// desktop lists none, or the program it lists cannot be started, the
// program shows the text in a window of its own.
//
// Tests put an opener of their own in its place (SetDesktopOpener), one
// that records what it was asked to open, or one that finds no program.

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace mdlKDFMisc {

// failed(words) is called, now or once the opener has looked, when nothing
// could open the address: words are the opener's own (its last line on
// standard error), empty when it gave none.
using OpenFailed = std::function<void(const QString &words)>;
// application: the desktop entry (a ".desktop" file) of the program to
// open the address with; empty for the desktop's own choice.
using DesktopOpener =
    std::function<void(const QUrl &address, const QString &application, OpenFailed failed)>;

// Hands the address to the opener in place, for the desktop's own choice.
void OpenOnDesktop(const QUrl &address, OpenFailed failed);

// Puts opener in place of the desktop's; an empty one puts the desktop's
// back. Returns the one in place before.
DesktopOpener SetDesktopOpener(DesktopOpener opener);

// Who reads a file the program hands to the user.
struct FileReader {
    enum class Way {
        Desktop,   // the desktop's own choice, which is not this program
        Program,   // the desktop entry in application, the desktop's
                   // choice being this program
        OwnWindow, // the program's own window: the desktop lists only
                   // this program for it
    };
    Way way = Way::Desktop;
    QString application;
};

// The one decision of who reads a file: the first program the desktop
// lists for the file's type (DesktopApplications::openersOf) when that is
// not this program; else the next one that is not; else the program's own
// window. An entry is this program when what it runs, followed through
// its wrappers (DesktopApplications::runsProgram: env and its settings,
// nice and nohup, a shell's command, a launcher script, a name on the
// PATH or a link there), is the program running (by its
// file, also under another name) or any program file named "Tessel"
// (another copy). A file of a type the desktop lists no program for is the
// desktop's, which says so.
//   Exec=env QT_SCALE_FACTOR=1 /opt/t/Tessel %f -> this program
//   PRICE_UP.TXT, mimeapps.list text/plain=Tessel.TXTDocument.desktop;editor.desktop;
//     -> Program, editor.desktop
//   the same with no editor            -> OwnWindow
//   text/plain=editor.desktop;         -> Desktop
FileReader ReaderOfFile(const QString &path);

// Whether the program's own window shows the file when no other program
// opens it: a text of any kind (a log, a listing, a CSV file), not a page
// (HTML is mark-up for a browser) nor any other document (a PDF manual).
//   PRICE_UP.TXT, UPDATE.LOG, quotes.csv -> true; Manual.pdf, help.html -> false
bool ShownAsText(const QString &path);

// Opens a local file for the user to read by ReaderOfFile: the opener in
// place for Desktop and Program, the program's own window (ShowTextFile,
// over owner) for OwnWindow. Where the opener fails (no program for the
// type, or one that cannot be started), a file ShownAsText is shown in the
// program's own window all the same, with what the desktop said beside
// it; for any other file failed is called as for OpenOnDesktop.
void OpenFileToRead(const QString &path, QWidget *owner, OpenFailed failed);

} // namespace mdlKDFMisc
