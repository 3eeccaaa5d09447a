#pragma once

// The application object the helper and download tests need: widgets need a
// QApplication, the network layer an event loop. Created once per process and
// kept to the end, since Qt allows only one.

#include <QApplication>

inline QApplication *helperTestApp()
{
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        return app;
    if (QCoreApplication::instance())
        return nullptr; // another test made a non-GUI application first
    static int argc = 1;
    static char name[] = "Tessel_shell_tests";
    static char *argv[] = {name, nullptr};
    return new QApplication(argc, argv);
}
