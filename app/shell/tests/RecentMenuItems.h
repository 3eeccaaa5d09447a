#pragma once

// The entries of the main window's recent-file list as the File menu shows
// them, newest first (the disabled "&Recent Files" heading left out).

#include "frmMarlow.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QStringList>

inline QList<QAction *> recentMenuItems(const frmMarlow &window)
{
    QList<QAction *> items;
    QMenu *file = window.menu(QStringLiteral("mnuFile"));
    if (!file)
        return items;
    for (QAction *action : file->actions()) {
        if (action->objectName().startsWith(QLatin1String("mnuFileRecent"))
            && action->objectName() != QLatin1String("mnuFileRecent"))
            items << action;
    }
    return items;
}

// Their captions ("&1  Acme Tools").
inline QStringList recentMenuCaptions(const frmMarlow &window)
{
    QStringList captions;
    for (const QAction *action : recentMenuItems(window))
        captions << action->text();
    return captions;
}
