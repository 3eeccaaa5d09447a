/*
 * Works out which folders a file page or dialog offers and where it opens. Paths are made absolute
 * and cleaned before they are compared, so the comparisons are plain text ones that do not resolve
 * links. The start functions check that a remembered folder still exists and otherwise fall back
 * on the documents folder, then home. The drive functions match a folder against a list such as
 * the one places() builds.
 */
#include "DesktopPlaces.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

namespace DesktopPlaces {

namespace {

QString cleanFolder(const QString &path)
{
    // Empty must stay empty: QDir takes an empty path for the working directory, which would then
    // pass for a real choice.
    return path.isEmpty() ? QString() : QDir::cleanPath(QDir(path).absolutePath());
}

bool isRemovableMount(const QString &root)
{
    // Desktops mount removable media here; fixed system volumes live
    // elsewhere and are no place a user keeps data files.
    for (const char *prefix : {"/media/", "/run/media/", "/mnt/"}) {
        if (root.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

} // namespace

QVector<Place> places()
{
    QVector<Place> list;
    auto add = [&list](const QString &caption, const QString &path) {
        const QString clean = cleanFolder(path);
        if (clean.isEmpty() || !QFileInfo(clean).isDir())
            return;
        for (const Place &p : std::as_const(list)) {
            // The first caption wins: a desktop whose Documents folder is the home folder shows
            // just "Home".
            if (p.path == clean)
                return;
        }
        list.append({caption, clean});
    };
    add(QStringLiteral("Home"), QDir::homePath());
    add(QStringLiteral("Documents"), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    add(QStringLiteral("Desktop"), QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady() || !isRemovableMount(volume.rootPath()))
            continue;
        const QString name = volume.displayName().isEmpty() ? volume.rootPath() : volume.displayName();
        add(name, volume.rootPath());
    }
    return list;
}

QString documentsFolder()
{
    const QString documents = cleanFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return cleanFolder(QDir::homePath());
}

bool isInside(const QString &path, const QString &folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    const QString p = cleanFolder(path);
    const QString f = cleanFolder(folder);
    if (p == f)
        return true;
    // The closing slash keeps "/a/bc" out of "/a/b". The root already ends in one, and a second
    // would make "//", which no cleaned path starts with.
    return p.startsWith(f.endsWith(QLatin1Char('/')) ? f : f + QLatin1Char('/'));
}

QString startFolder(const QString &lastUsed, const QString &hiddenFolder)
{
    const QString folder = cleanFolder(lastUsed.trimmed());
    const QString programData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // An empty hiddenFolder or data location excludes nothing, since isInside is false for it.
    if (!folder.isEmpty() && QFileInfo(folder).isDir() && !isInside(folder, hiddenFolder)
        && !isInside(folder, programData))
        return folder;
    return documentsFolder();
}

QString dialogStartFile(const QString &named, const QString &ownFolder, const QString &fallbackName)
{
    const QFileInfo info(named.trimmed());
    const QString folder = info.isAbsolute() ? cleanFolder(info.absolutePath()) : QString();
    // Equality, not isInside: a subfolder of ownFolder is still accepted as a start.
    if (!folder.isEmpty() && QFileInfo(folder).isDir() && !info.fileName().isEmpty()
        && (ownFolder.isEmpty() || folder != cleanFolder(ownFolder)))
        return info.absoluteFilePath();
    const QString name = info.fileName().isEmpty() ? fallbackName : info.fileName();
    return documentsFolder() + QLatin1Char('/') + name;
}

QString dialogStartFolder(const QString &named)
{
    const QFileInfo info(named.trimmed());
    if (info.isAbsolute() && info.isDir())
        return cleanFolder(info.absoluteFilePath());
    return documentsFolder();
}

int placeOf(const QVector<Place> &list, const QString &folder)
{
    int best = -1;
    for (int i = 0; i < list.size(); ++i) {
        // Places can nest: for "/home/u/Documents/x" both "/home/u" and "/home/u/Documents" match,
        // and the longer path is kept. On equal lengths the earlier place stays.
        if (isInside(folder, list[i].path) && (best < 0 || list[i].path.size() > list[best].path.size()))
            best = i;
    }
    return best;
}

QString driveOf(const QVector<Place> &list, const QString &folder)
{
    const int place = placeOf(list, folder);
    if (place >= 0)
        return list[place].path;
    const QStorageInfo volume(folder);
    return volume.isValid() ? volume.rootPath() : QStringLiteral("/");
}

} // namespace DesktopPlaces
