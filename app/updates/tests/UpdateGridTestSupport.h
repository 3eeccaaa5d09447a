#pragma once

// What the update windows' tests share: one QApplication for the process
// (widgets need it, the network layer needs its event loop) and settings in
// a temporary folder.

#include "ZRDRegistry.h"

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

inline QApplication *updateTestApp()
{
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        return app;
    if (QCoreApplication::instance())
        return nullptr;
    static int argc = 1;
    static char name[] = "Tessel_updates_tests";
    static char *argv[] = {name, nullptr};
    return new QApplication(argc, argv);
}

// Settings in their own INI file inside dir.
inline std::unique_ptr<ZRDRegistry> updateTestSettings(const QTemporaryDir &dir)
{
    ZRDRegistryLocation location;
    location.settingsFile = dir.filePath(QStringLiteral("settings.ini"));
    location.dataFolder = dir.path();
    location.programFolder = dir.path();
    return std::make_unique<ZRDRegistry>(location);
}
