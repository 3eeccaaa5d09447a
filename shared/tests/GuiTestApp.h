#pragma once

// One QApplication for the tests that draw or measure text (fonts need a
// GUI application; the tests run on the offscreen platform).

#include <QApplication>

inline QApplication *guiTestApp()
{
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        return app;
    static int argc = 1;
    static char name[] = "tessel_tests";
    static char *argv[] = {name, nullptr};
    return new QApplication(argc, argv);
}
