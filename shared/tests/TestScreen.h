#pragma once

// A test application on a screen of a chosen size. The offscreen platform
// the tests run on reports a small screen (800 x 800), and the windows and
// views lay themselves out from the screen's size; a test that checks a
// whole window as a user sees it asks for the user's screen instead. The
// offscreen platform takes its screens from a configuration file named in
// QT_QPA_PLATFORM ("offscreen:configfile=..."), read when the application
// is made, so this must run before any other test of the program makes one.
// On a real display (screenshots under an X server) the display's own
// screen is kept.

#include "GuiTestApp.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSize>
#include <QString>

#include <unistd.h>

// The application, on an offscreen screen of that size when no application
// exists yet and the platform is the offscreen one. Null as guiTestApp.
inline QApplication *guiTestAppWithScreen(QSize size)
{
    QString config;
    if (!QCoreApplication::instance()) {
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        if (platform == "offscreen") {
            config = QDir::temp().filePath(QStringLiteral("tessel-screen-%1x%2-%3.json")
                                                             .arg(size.width())
                                                             .arg(size.height())
                                                             .arg(::getpid()));
            QFile file(config);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                file.write(QStringLiteral("{\"screens\":[{\"name\":\"test\",\"x\":0,\"y\":0,\"width\":%1,"
                                          "\"height\":%2,\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1}]}")
                               .arg(size.width())
                               .arg(size.height())
                               .toUtf8());
                file.close();
                qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
            }
        }
    }
    QApplication *app = guiTestApp();
    // The platform read the file when it was made; programs the test starts
    // get the plain platform again.
    if (!config.isEmpty()) {
        QFile::remove(config);
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    return app;
}

// The size of the screen the tests' windows open on.
inline QSize testScreenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}
