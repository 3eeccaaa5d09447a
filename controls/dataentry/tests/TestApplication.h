#pragma once

// The one application object the widget tests of this folder share.

#include <QApplication>

inline QApplication *dataEntryTestApp()
{
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        return app;
    static int argc = 1;
    static char name[] = "ZRD_DataEntry_tests";
    static char *argv[] = {name, nullptr};
    return new QApplication(argc, argv);
}
