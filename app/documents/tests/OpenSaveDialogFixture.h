#pragma once

// Settings, a database with its loader and the open and save module, in a
// temporary folder: what the company, comparison and review-report dialogs
// need to open as the program opens them.

#include "GuiTestApp.h"
#include "Localizer.h"
#include "ZRDCompany.h"
#include "ZRDRegistry.h"
#include "mdlOpenSave.h"
#include "zrdLoader.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <memory>

struct OpenSaveDialogFixture
{
    OpenSaveDialogFixture()
    {
        guiTestApp();
        ZRDRegistryLocation where;
        where.settingsFile = dir.filePath(QStringLiteral("Tessel.ini"));
        where.dataFolder = dir.filePath(QStringLiteral("data"));
        where.programFolder = dir.path();
        QDir().mkpath(where.dataFolder);
        settings = std::make_unique<ZRDRegistry>(where);
        loader = std::make_shared<zrdLoader>();
        loader->Access_blnOpenDatabase(dir.filePath(QStringLiteral("data/Tessel.db")),
                                       ZRDDB::OpenMode::CreateIfMissing);
        dialogs.InitOpenSave(loader, strings, settings.get());
    }

    // A company stored under name and symbol on the NYSE; its key.
    qint32 store(const QString &name, const QString &symbol)
    {
        ZRDCompany c;
        c.strName = name;
        c.strSymbol = symbol;
        c.strExchange = QStringLiteral("NYSE");
        loader->Access_AddExchange(c.strExchange);
        loader->Access_Update(c);
        return c.lngCompanyID;
    }

    // As many companies as a large library holds, in one statement: named
    // "Company 00001" on, with symbols of eight characters ("S0000001"),
    // studied on 28 Dec 2026. False when the database refused.
    bool storeCompanies(int count)
    {
        return loader->database().blnExecute(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO Company (strName, strSymbol, datLastStudied) "
                           "SELECT printf('Company %05d', i), printf('S%07d', i), '2026-12-28 09:00:00' FROM n")
                .arg(count));
    }

    QTemporaryDir dir;
    std::unique_ptr<ZRDRegistry> settings;
    std::shared_ptr<zrdLoader> loader;
    std::shared_ptr<Localizer> strings = std::make_shared<Localizer>();
    mdlOpenSave dialogs;
};
