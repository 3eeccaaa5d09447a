#include "OwnFiles.h"

#include "DesktopOpener.h"
#include "ProgramContext.h"
#include "SamePath.h"
#include "TextFileWindow.h"
#include "ZRDRegistry.h"
#include "mdlKDFMiscShell.h"

#include <QDir>
#include <QFileInfo>

namespace OwnFiles {

namespace {

// The files beside a library that are part of it.
const char *const librarySides[] = {"", "-wal", "-shm", "-journal"};

bool isLibraryFile(const QString &path, const QString &library)
{
    for (const char *side : librarySides)
        if (sameFile(path, library + QLatin1String(side)))
            return true;
    return false;
}

} // namespace

QString whatItIs(const QString &path, ZRDRegistry &settings)
{
    const QFileInfo file(path);
    if (path.trimmed().isEmpty() || !file.exists())
        return QString();
    if (sameFile(path, settings.PriceUpdateLogFile()))
        return QStringLiteral("it is its log of the price updates");
    if (sameFile(path, settings.KDFUpdateLogFile()))
        return QStringLiteral("it is its log of the data-file updates");
    const QString dataFolder = settings.dataFolder();
    if (isLibraryFile(path, settings.DatabaseFile()) || isLibraryFile(path, dataFolder + QStringLiteral("/Tessel.db")))
        return QStringLiteral("it is its library");

    // By its place in the data folder, whatever name leads there.
    const QString folder = QFileInfo(dataFolder).canonicalFilePath();
    const QString canonical = file.canonicalFilePath();
    if (folder.isEmpty() || canonical.isEmpty() || !canonical.startsWith(folder + QLatin1Char('/')))
        return QString();
    const QString inside = canonical.mid(folder.size() + 1);
    if (inside == QLatin1String("Update.Log"))
        return QStringLiteral("it is the log of its program updates");
    if (inside == QLatin1String("UPDATE.LOG"))
        return QStringLiteral("it is the log of its update script");
    const QString first = inside.section(QLatin1Char('/'), 0, 0);
    if (inside.contains(QLatin1Char('/'))) {
        if (first == QLatin1String("updates"))
            return QStringLiteral("it is in its folder of program updates");
        if (first == QLatin1String("Backup"))
            return QStringLiteral("it is in its folder of library backups");
        if (first == QLatin1String("LXBackup"))
            return QStringLiteral("it is in its folder of what program updates replaced");
    }
    return QString();
}

QString notReadBecause(const QString &path, ZRDRegistry &settings, const QString &readAs)
{
    const QString what = whatItIs(path, settings);
    if (what.isEmpty())
        return QString();
    return ProgramContext::programTitle() + QStringLiteral(" writes this file itself: ") + what
           + QStringLiteral(". It is not read as ") + readAs + QLatin1Char('.');
}

bool shownInstead(const QString &path, ZRDRegistry &settings, QWidget *owner, const QString &readAs)
{
    const QString why = notReadBecause(path, settings, readAs);
    if (why.isEmpty())
        return false;
    if (mdlKDFMisc::ShownAsText(path))
        mdlKDFMisc::ShowTextFile(path, owner, why + QStringLiteral(" It is shown here as it is."));
    else
        mdlKDFMisc::ShowMessageBox(owner, QDir::toNativeSeparators(path) + QStringLiteral("\r\r") + why, 48,
                                   ProgramContext::programTitle());
    return true;
}

} // namespace OwnFiles
