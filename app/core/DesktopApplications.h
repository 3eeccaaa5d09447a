#pragma once

// The desktop's programs (its desktop entries, "*.desktop") and the ones it
// lists for a file type, read the way the desktop's own openers (gio,
// xdg-mime) read them: the user's and the system's mimeapps.list files
// (those of the running desktop first, "gnome-mimeapps.list"), then the
// entries that declare the type. Nothing here starts a program.

#include <QList>
#include <QString>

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

// The program an Exec line starts, its escapes and quoting undone:
//   /opt/tessel/Tessel %f            -> /opt/tessel/Tessel
//   "/opt/my apps/Tessel" %f         -> /opt/my apps/Tessel
//   "/p/50%%/T" %f                   -> /p/50%/T
QString execProgram(const QString &exec);

} // namespace DesktopApplications
