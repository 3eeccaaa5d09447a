#pragma once

// The desktop's own tools (xdg-open, xdg-mime, gio) run in a test as on a
// user's desktop, with nothing of this machine's desktop taking part: the
// environment of a sandbox folder, programs that record what they were
// started with, and the tools run with a deadline.

#include "TestFiles.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// Environment values set for one test and put back after it.
class ScopedEnvironment
{
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;
    ~ScopedEnvironment()
    {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second.isNull())
                qunsetenv(it->first.constData());
            else
                qputenv(it->first.constData(), it->second);
        }
    }
    void set(const char *name, const QString &value)
    {
        save(name);
        qputenv(name, value.toUtf8());
    }
    void unset(const char *name)
    {
        save(name);
        qunsetenv(name);
    }

private:
    void save(const char *name)
    {
        m_saved.emplace_back(QByteArray(name), qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
    }
    std::vector<std::pair<QByteArray, QByteArray>> m_saved;
};

// A program that writes the arguments it was started with, one a line, to
// the file given, all at once.
inline void writeStandIn(const QString &path, const QString &record)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(writeTestFile(path, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record.toUtf8() + ".part' && mv '"
                                        + record.toUtf8() + ".part' '" + record.toUtf8() + "'\n"));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// A desktop entry of the user's own for such a program, as a text viewer
// the user installed: applications/<id> under the data folder.
inline void writeViewerEntry(const QString &dataHome, const QString &id, const QString &program,
                             const QString &types = QStringLiteral("text/plain;"))
{
    QDir().mkpath(dataHome + QStringLiteral("/applications"));
    ASSERT_TRUE(writeTestFile(dataHome + QStringLiteral("/applications/") + id,
                              ("[Desktop Entry]\nType=Application\nName=Viewer\nExec=" + program + " %f\nMimeType="
                               + types + "\n")
                                  .toUtf8()));
}

// The file's text once it is there, waiting up to ms; empty when it never
// came.
inline QString waitForFile(const QString &path, int ms = 5000)
{
    QDeadlineTimer deadline(ms);
    while (!QFileInfo::exists(path) && !deadline.hasExpired())
        QThread::msleep(20);
    return QString::fromUtf8(readTestFile(path));
}

// Nothing of this machine's desktop takes part: no session, no opener of
// the system's, the system's folders of file types only where dataDirs
// holds them. xdg-open looks for file types only with a display named;
// none is opened. A browser is never the answer.
inline void isolateDesktop(ScopedEnvironment &env, const QDir &sandbox, const QString &dataDirs)
{
    sandbox.mkpath(QStringLiteral("empty"));
    sandbox.mkpath(QStringLiteral("home"));
    env.set("XDG_DATA_DIRS", dataDirs);
    env.set("XDG_CONFIG_DIRS", sandbox.filePath(QStringLiteral("empty")));
    env.set("HOME", sandbox.filePath(QStringLiteral("home")));
    for (const char *name : {"XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                             "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID", "LXQT_SESSION_CONFIG",
                             "WAYLAND_DISPLAY", "TERMINAL"})
        env.unset(name);
    env.set("DBUS_SESSION_BUS_ADDRESS", QStringLiteral("unix:path=") + sandbox.filePath(QStringLiteral("no-bus")));
    env.set("DISPLAY", QStringLiteral(":4711"));
    env.set("BROWSER", QStringLiteral("false"));
}

// The system's database of file types, and nothing else of the system's:
// <sandbox>/system/mime links to it. The folder to give isolateDesktop as
// dataDirs; empty when the system has no such database.
inline QString systemFileTypesOnly(const QDir &sandbox)
{
    const QString systemTypes = QStringLiteral("/usr/share/mime");
    if (!QFileInfo::exists(systemTypes + QStringLiteral("/globs2")))
        return QString();
    sandbox.mkpath(QStringLiteral("system"));
    const QString link = sandbox.filePath(QStringLiteral("system/mime"));
    if (!QFileInfo(link).isSymLink() && !QFile::link(systemTypes, link))
        return QString();
    return sandbox.filePath(QStringLiteral("system"));
}

struct ToolRun {
    int exitCode = -1;
    QString output; // standard output and error, trimmed
};

inline ToolRun runTool(const QStringList &command)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(command.first(), command.mid(1));
    if (!tool.waitForFinished(5000)) {
        tool.kill();
        tool.waitForFinished(1000);
        return {-1, QStringLiteral("(did not end)")};
    }
    return {tool.exitCode(), QString::fromUtf8(tool.readAll()).trimmed()};
}
