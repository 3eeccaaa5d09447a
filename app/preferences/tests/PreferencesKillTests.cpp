// Preferences Apply killed at any moment, or just before any change it
// makes to a file: the settings file holds the preferences as they were or
// as applied, never a mix.

#include "GuiTestApp.h"
#include "KillLoops.h"
#include "ZRDRegistry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// Every stored value by its key.
QMap<QString, QString> settingsFileValues(const QString &file)
{
    QSettings stored(file, QSettings::IniFormat);
    QMap<QString, QString> values;
    for (const QString &key : stored.allKeys())
        values.insert(key, stored.value(key).toString());
    return values;
}

// How two sets of values differ, for a failure's message.
QString changedKeys(const QMap<QString, QString> &a, const QMap<QString, QString> &b)
{
    QStringList keys;
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        if (b.value(it.key(), QStringLiteral("<missing>")) != it.value())
            keys << it.key();
    }
    return keys.join(QLatin1Char(' '));
}

} // namespace

TEST(PreferencesKill, ApplyLeavesTheOldPreferencesOrTheNewOnesNeverAMix)
{
    guiTestApp();
    QTemporaryDir dir{killTestFolderTemplate()};
    ASSERT_TRUE(dir.isValid());
    const QString program = dir.filePath("program");
    ASSERT_TRUE(QDir().mkpath(program));
    const QString settingsFile = dir.filePath("Tessel.ini");
    const QString seed = dir.filePath("seed.ini");
    {
        // Every setting stored, at the experienced level (every control on).
        ZRDRegistryLocation where;
        where.settingsFile = seed;
        where.programFolder = where.dataFolder = program;
        ZRDRegistry settings(where);
        settings.WriteDefaults();
        settings.setUserMode(1);
    }
    // The settings as they were before the Apply; a lock file that a run
    // killed while writing the settings left behind goes (a lock a killed
    // run left empty would make the next write wait until it is old).
    const auto reset = [&] {
        QFile::remove(settingsFile);
        QFile::remove(settingsFile + ".lock");
        ASSERT_TRUE(QFile::copy(seed, settingsFile));
    };
    const std::string helper = PREFERENCES_KILL_HELPER;
    const std::vector<std::string> arguments{settingsFile.toStdString(), program.toStdString()};

    const QMap<QString, QString> before = settingsFileValues(seed);
    reset();
    {
        ChildProcess clean(helper, arguments);
        ASSERT_TRUE(ChildProcess::endedCleanly(clean.waitForEnd(10000))) << clean.output();
    }
    const QMap<QString, QString> applied = settingsFileValues(settingsFile);
    // The run changes the preferences of every page.
    ASSERT_GE(changedKeys(applied, before).split(' ').size(), 30) << changedKeys(applied, before).toStdString();

    runKillLoops(helper, arguments, dir.filePath("count"), killRounds(40), reset, [&] {
        const QMap<QString, QString> now = settingsFileValues(settingsFile);
        EXPECT_TRUE(now == before || now == applied)
            << "changed: " << changedKeys(now, before).toStdString() << "; not yet: " << changedKeys(applied, now).toStdString();
    });
}
