#pragma once

// Whether two names name one file: a path as a window gave it and as it was
// stored may differ in "." and ".." steps, or be relative to the current
// folder. Links are not followed.

#include <QDir>
#include <QFileInfo>
#include <QString>

inline bool samePath(const QString &a, const QString &b)
{
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}
