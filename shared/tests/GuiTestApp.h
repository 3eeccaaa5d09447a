#pragma once

// One QApplication for the tests that need one: widgets and fonts need a GUI
// application, the network layer an event loop (the tests run on the
// offscreen platform). Made once per process and kept to the end, since Qt
// allows only one.

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

// Null when a test made a non-GUI application first.
inline QApplication *guiTestApp()
{
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        return app;
    if (QCoreApplication::instance())
        return nullptr;
    static int argc = 1;
    static char name[] = "tessel_tests";
    static char *argv[] = {name, nullptr};
    return new QApplication(argc, argv);
}

// Everything posted so far handled, the pending paints included: one turn
// of the event loop behind the posted events.
inline void runPostedEvents()
{
    QCoreApplication::sendPostedEvents();
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}
