#pragma once

// Starts of the program as a user makes them, each in a process of its own
// (the start probe, or the program itself), on the folders of one user
// under a temporary root: what they show is read from the probe's lines.

#include "ChildProcess.h"
#include "GuiTestApp.h"
#include "ZRDRegistry.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

inline std::string native(const QString &text)
{
    return QFile::encodeName(text).toStdString();
}

// The user's folders under one temporary root, as the program finds them
// through XDG_CONFIG_HOME and XDG_DATA_HOME.
class UserFolders
{
public:
    UserFolders()
    {
        guiTestApp();
        // An experienced user who has run the program before: no guide
        // opens over the window.
        ZRDRegistry settings(location());
        settings.setUserMode(1);
        settings.setShowIntroduction(false);
        settings.setShowTipOfTheDay(false);
    }

    bool valid() const { return m_dir.isValid(); }
    QString dataFolder() const { return m_dir.filePath(QStringLiteral("data-home/ZRD/Tessel")); }
    QString lockFile() const { return dataFolder() + QStringLiteral("/Tessel.lock"); }
    QString databaseFile() const { return dataFolder() + QStringLiteral("/Tessel.db"); }
    ZRDRegistryLocation location() const
    {
        ZRDRegistryLocation where;
        where.settingsFile = m_dir.filePath(QStringLiteral("config-home/ZRD/Tessel.ini"));
        where.dataFolder = dataFolder();
        where.programFolder = m_dir.path();
        return where;
    }
    std::vector<std::string> environment() const
    {
        return {"XDG_CONFIG_HOME=" + native(m_dir.filePath(QStringLiteral("config-home"))),
                "XDG_DATA_HOME=" + native(m_dir.filePath(QStringLiteral("data-home"))), "QT_QPA_PLATFORM=offscreen"};
    }
    qint32 recordedInstance() const { return ZRDRegistry(location()).AppHandle(); }
    QString handOver() const
    {
        return ZRDRegistry(location()).store().ReadRegistryValue(QStringLiteral("Registration"),
                                                                 QStringLiteral("KDFNotify"), QStringLiteral("<none>"));
    }

private:
    QTemporaryDir m_dir;
};

// The command started as a process of the user's, with their folders.
inline std::unique_ptr<ChildProcess> startAs(const std::vector<std::string> &command, const UserFolders &user)
{
    return std::make_unique<ChildProcess>(command.front(), std::vector<std::string>(command.begin() + 1, command.end()),
                                          user.environment());
}

// The lines the probe wrote that begin with the word.
inline std::vector<std::string> linesOf(const std::string &output, const std::string &word)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < output.size()) {
        const std::size_t end = output.find('\n', at);
        const std::string line = output.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.rfind(word + ' ', 0) == 0)
            lines.push_back(line.substr(word.size() + 1));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return lines;
}
