#pragma once

// Whether two names name one file.

#include "FileIdentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

// As names: a path as a window gave it and as it was stored may differ in
// "." and ".." steps, or be relative to the current folder. Links are not
// followed, and neither file need exist.
inline bool samePath(const QString &a, const QString &b)
{
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

// As files: both are there and are one file on one device, whatever leads
// to it (a link, a hard link under another name, "." and ".." steps).
//   /opt/t/Tessel and a hard link /usr/local/bin/ts to it -> true
//   a path that does not exist                            -> false
inline bool sameFile(const QString &a, const QString &b)
{
    return FileIdentity::at(QFile::encodeName(a)) == FileIdentity::at(QFile::encodeName(b));
}
