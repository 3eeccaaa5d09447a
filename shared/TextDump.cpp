#include "TextDump.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace TextDump {

QString pathFor(const QString &requestedName, const QString &defaultName)
{
    // Only a plain file name is taken from the caller.
    QString name = QFileInfo(requestedName).fileName();
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        name = defaultName;
    // Without a temporary folder the name alone would land in the working
    // folder: no path then.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return QString();
    return QDir(folder).filePath(name);
}

QString writeToTempFolder(const QString &requestedName, const QString &defaultName, const QStringList &lines,
                          bool open, const Opener &opener)
{
    const QString path = pathFor(requestedName, defaultName);
    if (path.isEmpty())
        return QString();
    // A save file writes through a link to wherever it points: a link planted
    // in the shared temporary folder would send the dump outside it.
    const QFileInfo existing(path);
    if (existing.isSymLink() || (existing.exists() && !existing.isFile()))
        return QString();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    for (const QString &line : lines)
        file.write((line + QStringLiteral("\r\n")).toUtf8());
    if (!file.commit())
        return QString();
    if (open) {
        const QUrl url = QUrl::fromLocalFile(path);
        if (opener)
            opener(url);
        else
            QDesktopServices::openUrl(url);
    }
    return path;
}

} // namespace TextDump
