#pragma once

// A desktop whose only program for text files is this program, as the
// user makes it by ticking TXT in the preferences while no text viewer is
// installed: a log the program hands to the user is then shown in the
// program's own window (DesktopOpener.h). Only the desktop's lists of
// programs are the test's own while the object lives; the display and the
// rest of the session stay as they are.

#include "IsolatedDesktop.h"
#include "TestFiles.h"

#include "TextFileWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class OnlyTesselReadsText
{
public:
    OnlyTesselReadsText()
    {
        const QDir sandbox(m_dir.path());
        sandbox.mkpath(QStringLiteral("config"));
        const QString systemTypes = systemFileTypesOnly(sandbox);
        EXPECT_FALSE(systemTypes.isEmpty()) << "the system's database of file types is not there";
        m_env.set("XDG_DATA_DIRS", systemTypes);
        m_env.set("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")));
        m_env.set("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")));
        m_env.set("XDG_CONFIG_DIRS", m_dir.filePath(QStringLiteral("config-dirs")));
        // A copy of the program, which is never started here.
        writeStandIn(m_dir.filePath(QStringLiteral("bin/Tessel")), m_dir.filePath(QStringLiteral("started")));
        writeViewerEntry(m_dir.filePath(QStringLiteral("data")), QStringLiteral("Tessel.TXTDocument.desktop"),
                         m_dir.filePath(QStringLiteral("bin/Tessel")));
        EXPECT_TRUE(writeTestFile(m_dir.filePath(QStringLiteral("config/mimeapps.list")),
                                  "[Default Applications]\ntext/plain=Tessel.TXTDocument.desktop;\n"));
    }

    // Whether anything started the copy of the program.
    bool programStarted() const { return QFileInfo::exists(m_dir.filePath(QStringLiteral("started"))); }

private:
    QTemporaryDir m_dir;
    ScopedEnvironment m_env;
};

// The program's own window of the file, when one is shown.
inline TextFileWindow *shownTextWindow(const QString &path)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<TextFileWindow *>(w);
            window && window->isVisible() && QFileInfo(window->path()) == QFileInfo(path))
            return window;
    return nullptr;
}
