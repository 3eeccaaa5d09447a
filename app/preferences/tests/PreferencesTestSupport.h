/*
 * Builds a throwaway program environment for one test, together with a command host that tests can
 * drive by hand. The sandbox constructor points the two XDG variables into its temporary folder
 * before it creates the context, then adds localizer, loader and database, and last gives the host
 * a pointer to the context's registry. Code under test puts its handlers into the host's hashes,
 * and a test calls them from there. The destructor puts the environment variables back.
 */
#pragma once

// What the preferences tests share: a program context in a temporary
// folder with a new company database, and a command host that records
// what the commands ask of the main window.

#include "GuiTestApp.h"
#include "ICommandHost.h"
#include "Localizer.h"
#include "ProgramContext.h"
#include "ZRDCompany.h"
#include "ZRDRegistry.h"
#include "zrdLoader.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

#include <gtest/gtest.h>

class RecordingCommandHost : public ICommandHost
{
public:
    QWidget window;
    QHash<QString, std::function<void()>> commands;
    QHash<QString, std::function<void()>> barKeys;
    Services serviceTable;
    // (view kind, entering) of every SyncView.
    QVector<std::pair<qint32, bool>> syncs;
    QVector<qint32> levels;
    // Not owned. While this is null, SetUserLevel only records the level.
    ZRDRegistry *settings = nullptr;
    // Set to false to decline level changes: the request is still recorded in levels, but the
    // stored user mode stays as it was.
    bool agreeToLevel = true;
    int modifiedMarkers = 0;

    QWidget *ownerWindow() override { return &window; }
    void setCommandHandler(const QString &name, std::function<void()> handler) override
    {
        // An empty function removes the entry, so hasCommand turns false instead of reporting a
        // handler whose call would throw std::bad_function_call.
        if (handler)
            commands.insert(name, std::move(handler));
        else
            commands.remove(name);
    }
    bool hasCommand(const QString &name) const override { return commands.contains(name); }
    void setListBarHandler(const QString &key, std::function<void()> handler) override
    {
        // Keys are folded to lower case here but not when a test reads barKeys directly, so look
        // them up in lower case: "CompanySite" is found as "companysite".
        if (handler)
            barKeys.insert(key.toLower(), std::move(handler));
        else
            barKeys.remove(key.toLower());
    }
    Services &services() override { return serviceTable; }
    QAction *menuItem(const QString &) const override { return nullptr; }
    void UpdateMenus() override {}
    void UpdateListBar(ViewTypeConstants) override {}
    IHostedView *hostedView(ViewTypeConstants) const override { return nullptr; }
    IMessageCenter *messageCenter() const override { return nullptr; }
    void ShowView(ViewTypeConstants, bool) override {}
    IHostedView *SyncView(ViewTypeConstants kind, bool enter) override
    {
        syncs.push_back({toInt(kind), enter});
        return nullptr;
    }
    void LayoutActiveView(ViewTypeConstants) override {}
    void SetUserLevel(qint32 newLevel) override
    {
        levels << newLevel;
        if (agreeToLevel && settings)
            settings->setUserMode(newLevel);
    }
    void PromptNoCompany() override {}
    void updateModifiedMarker() override { ++modifiedMarkers; }
};

// Settings, a string table, a new database, the program file and the
// desktop's file-type folders in a temporary folder; the desktop tools are
// not run and the keyring is not asked.
struct PreferencesSandbox
{
    // Members are initialised in the order declared, so this comes ahead of host, whose window is
    // a QWidget and needs the application.
    QApplication *app = guiTestApp(); // before the first widget
    QTemporaryDir dir;
    // Read before the constructor body overwrites the variables. An unset variable gives a null
    // array, which restore() tells apart from an empty one.
    QByteArray savedData = qgetenv("XDG_DATA_HOME");
    QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    // Declared after dir and before host: host, which points into the registry, is destroyed
    // first, then the context, and only then is the folder removed.
    std::unique_ptr<ProgramContext> ctx;
    RecordingCommandHost host;

    PreferencesSandbox()
    {
        guiTestApp();
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("xdgdata")).toUtf8());
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("xdgconfig")).toUtf8());
        QDir(dir.path()).mkpath(QStringLiteral("program"));
        QFile program(dir.filePath(QStringLiteral("program/Tessel")));
        // Opening for writing creates the empty file that programFile names; the folder must exist
        // first, since QFile does not create it.
        EXPECT_TRUE(program.open(QIODevice::WriteOnly));
        program.close();
        ProgramContext::Options options;
        ZRDRegistryLocation where;
        where.settingsFile = dir.filePath(QStringLiteral("Tessel.ini"));
        where.dataFolder = dir.filePath(QStringLiteral("data"));
        where.programFolder = dir.filePath(QStringLiteral("program"));
        where.programFile = dir.filePath(QStringLiteral("program/Tessel"));
        options.registryLocation = where;
        ctx = std::make_unique<ProgramContext>(options);
        ctx->registry().setCommandRunner([](const QString &, const QStringList &) { return true; });
        ctx->registry().secrets().setKeyringEnabled(false);
        ctx->objLocalizer = std::make_shared<Localizer>();
        ctx->objLoader = std::make_shared<zrdLoader>();
        // EXPECT, because the return inside ASSERT does not compile in a constructor. After a
        // failed open the test therefore still runs on.
        EXPECT_TRUE(ctx->objLoader->Access_blnOpenDatabase(dir.filePath(QStringLiteral("Tessel.db")),
                                                          ZRDDB::OpenMode::CreateIfMissing));
        host.settings = &ctx->registry();
    }
    ~PreferencesSandbox()
    {
        restore("XDG_DATA_HOME", savedData);
        restore("XDG_CONFIG_HOME", savedConfig);
    }
    static void restore(const char *name, const QByteArray &value)
    {
        // Tests for null, not empty, so a variable that was set to nothing gets that back instead
        // of being removed.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ZRDRegistry &settings() { return ctx->registry(); }
    zrdLoader &loader() { return *ctx->objLoader; }

    // A stored company with a symbol (and its own address when given).
    qint32 addCompany(const QString &name, const QString &symbol, const QString &url = QString())
    {
        ZRDCompany c;
        c.strName = name;
        c.strSymbol = symbol;
        c.strURLAddress = url;
        EXPECT_TRUE(loader().Access_Update(c));
        return c.lngCompanyID;
    }
};
