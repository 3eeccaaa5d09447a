#pragma once

// What the update windows' tests share: the application object and settings
// in a temporary folder.

#include "GuiTestApp.h"
#include "ZRDRegistry.h"

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

// Settings in their own INI file inside dir.
inline std::unique_ptr<ZRDRegistry> updateTestSettings(const QTemporaryDir &dir)
{
    ZRDRegistryLocation location;
    location.settingsFile = dir.filePath(QStringLiteral("settings.ini"));
    location.dataFolder = dir.path();
    location.programFolder = dir.path();
    return std::make_unique<ZRDRegistry>(location);
}
