#pragma once

// The places a file page offers in place of a drive list, and the folder it
// starts in. A file page starts in the folder the user last used when that
// folder still exists, else in the documents folder (the home folder when
// the desktop has none); never inside the program's own data folder, which
// the user does not browse.

#include <QString>
#include <QVector>

namespace DesktopPlaces {

struct Place
{
    QString caption; // "Home", "Documents", "Desktop", or a volume's label
    QString path;    // absolute, cleaned
};

// Home, Documents and Desktop (each only when it exists and differs from
// the ones before), then the mounted removable volumes (under /media,
// /run/media or /mnt), in that order.
QVector<Place> places();

// The documents folder when it exists, else the home folder.
QString documentsFolder();

// True when path is folder itself or lies below it ("/a/bc" is not below
// "/a/b"). Either one empty: false.
bool isInside(const QString &path, const QString &folder);

// lastUsed when it is an existing folder outside hiddenFolder and outside
// the program's data location; else documentsFolder(). hiddenFolder may be
// empty.
QString startFolder(const QString &lastUsed, const QString &hiddenFolder = QString());

// Where a file dialog opened on the file a setting names starts: that
// file, when it is an absolute path whose folder exists and is not
// ownFolder itself (where the program keeps the setting's default, which
// the user never browses); else the file's name (fallbackName when it has
// none) in documentsFolder(). Never a folder that is gone, nor a relative
// path: a dialog takes either for the folder the program was started from.
//   "/media/usb/a.bak" (mounted)      -> "/media/usb/a.bak"
//   "/media/usb/a.bak" (unplugged)    -> "~/Documents/a.bak"
//   ownFolder + "/TESSEL.BAK"         -> "~/Documents/TESSEL.BAK"
//   ownFolder + "/Backup/T1.bak"      -> itself
QString dialogStartFile(const QString &named, const QString &ownFolder, const QString &fallbackName);

// The same for a folder dialog: the folder when it exists, else
// documentsFolder().
QString dialogStartFolder(const QString &named);

// The place that holds folder: the one with the longest path that folder
// lies inside; -1 when none does.
int placeOf(const QVector<Place> &list, const QString &folder);

// What a file page reports as the drive of a folder: the folder of the
// place that holds it, else the root of the volume it lies on.
QString driveOf(const QVector<Place> &list, const QString &folder);

} // namespace DesktopPlaces
