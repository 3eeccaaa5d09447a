#pragma once

// Lists of texts dumped to a file for the user to read (the controls list
// their string tables this way): always a plain file in the temporary
// folder, written whole or not at all, and only that file is opened.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace TextDump {

// Opens a file for the user; the desktop's viewer by default.
using Opener = std::function<bool(const QUrl &)>;

// Where a dump named requestedName goes: its plain file name (any folder
// part dropped; defaultName when nothing is left, or only "." or "..") in
// the temporary folder; "" when there is no temporary folder.
QString pathFor(const QString &requestedName, const QString &defaultName);

// Writes lines, each ended by CR LF, as UTF-8 to pathFor(requestedName,
// defaultName) through a save file, so that a failed write leaves what was
// there. A name already taken by a link or by something other than a plain
// file is not written through. When written and open is set, opens that
// file through opener (the desktop's viewer when empty). Returns the path
// written, "" when nothing was written (and nothing is opened then).
QString writeToTempFolder(const QString &requestedName, const QString &defaultName, const QStringList &lines,
                          bool open = true, const Opener &opener = {});

} // namespace TextDump
