#include "OwnFiles.h"

#include "DesktopOpener.h"
#include "ProgramContext.h"
#include "SamePath.h"
#include "TextFileWindow.h"
#include "ZRDRegistry.h"
#include "ZRDDB.h"
#include "mdlKDFMiscShell.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace OwnFiles {

namespace {

// The files beside a library that are part of it.
const char *const librarySides[] = {"", "-wal", "-shm", "-journal"};

// How a road would meet the file: reading one that is there, or writing
// one that may not be there yet.
enum class Use { Read, Write };

// The file the name reaches, or would reach once made: its own path with
// its links followed, or its folder's with the name after it. Empty when
// neither is there.
QString placeOf(const QString &path)
{
    const QFileInfo file(path);
    if (file.exists())
        return file.canonicalFilePath();
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + file.fileName();
}

// One file: the same file where both are there, else the same place.
bool sameTarget(const QString &path, const QString &other, Use use)
{
    if (sameFile(path, other))
        return true;
    if (use == Use::Read || other.isEmpty())
        return false;
    const QString place = placeOf(path);
    return !place.isEmpty() && place == placeOf(other);
}

bool isLibraryFile(const QString &path, const QString &library, Use use)
{
    for (const char *side : librarySides)
        if (sameTarget(path, library + QLatin1String(side), use))
            return true;
    return false;
}

// A copy of the library that the program set aside beside it, with its
// logs: the library's name with a word before its extension and maybe a
// number ("Tessel-replaced.db", "Tessel-damaged-2.db-wal").
bool isSetAsideCopy(const QString &path, const QString &library)
{
    const QFileInfo file(placeOf(path));
    const QFileInfo own(placeOf(library));
    if (file.fileName().isEmpty() || own.fileName().isEmpty() || file.absolutePath() != own.absolutePath())
        return false;
    const QString suffix = own.suffix().isEmpty() ? QString() : QLatin1Char('.') + own.suffix();
    const QRegularExpression name(QStringLiteral("^%1-[a-z]+(-[0-9]+)?%2(-wal|-shm|-journal)?$")
                                      .arg(QRegularExpression::escape(own.completeBaseName()),
                                           QRegularExpression::escape(suffix)));
    return name.match(file.fileName()).hasMatch();
}

QString recognise(const QString &path, ZRDRegistry &settings, Use use)
{
    if (path.trimmed().isEmpty())
        return QString();
    const QFileInfo file(path);
    if (use == Use::Read && !file.exists())
        return QString();
    if (sameTarget(path, settings.PriceUpdateLogFile(), use))
        return QStringLiteral("it is its log of the price updates");
    if (sameTarget(path, settings.KDFUpdateLogFile(), use))
        return QStringLiteral("it is its log of the data-file updates");
    const QString dataFolder = settings.dataFolder();
    const QString ownLibrary = dataFolder + QStringLiteral("/Tessel.db");
    if (isLibraryFile(path, settings.DatabaseFile(), use) || isLibraryFile(path, ownLibrary, use))
        return QStringLiteral("it is its library");
    if (use == Use::Write) {
        const QString settingsFile = settings.settingsFileName();
        if (sameTarget(path, settingsFile, use))
            return QStringLiteral("it is its settings");
        for (const QString &lock : {settingsFile + QStringLiteral(".lock"), settingsFile + QStringLiteral(".handover.lock"),
                                     settingsFile + QStringLiteral(".writers.lock")})
            if (sameTarget(path, lock, use))
                return QStringLiteral("it is a lock file of its settings");
        // The proxy and the update check's own settings, which the user
        // writes and the program rewrites (a password moved to the keyring).
        if (sameTarget(path, dataFolder + QStringLiteral("/Tessel.ini"), use))
            return QStringLiteral("it is the settings of its update check");
        for (const QString &library : {settings.DatabaseFile(), ownLibrary}) {
            if (sameTarget(path, ZRDDB::backupPath(library), use))
                return QStringLiteral("it is the update utility's backup of its library");
            if (isSetAsideCopy(path, library))
                return QStringLiteral("it is a copy of its library it set aside");
        }
    }

    // By its place in the data folder, whatever name leads there.
    const QString folder = QFileInfo(dataFolder).canonicalFilePath();
    const QString canonical = use == Use::Read ? file.canonicalFilePath() : placeOf(path);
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
        // Its downloads are read on purpose; written over, the next read
        // would take the backup for them.
        if (use == Use::Write && first == QLatin1String("TARNDATA"))
            return QStringLiteral("it is in its folder of downloads");
        return QString();
    }
    if (use == Use::Read)
        return QString();
    // Its locks beside its library.
    if (inside.endsWith(QLatin1String(".lock")))
        return QStringLiteral("it is one of its lock files");
    return QString();
}

} // namespace

QString whatItIs(const QString &path, ZRDRegistry &settings)
{
    return recognise(path, settings, Use::Read);
}

QString whatWritingWouldReplace(const QString &path, ZRDRegistry &settings)
{
    return recognise(path, settings, Use::Write);
}

QString notWrittenBecause(const QString &path, ZRDRegistry &settings, const QString &writtenAs)
{
    const QString what = whatWritingWouldReplace(path, settings);
    if (what.isEmpty())
        return QString();
    return ProgramContext::programTitle() + QStringLiteral(" writes this file itself: ") + what
           + QStringLiteral(". ") + writtenAs + QStringLiteral(" is not written over it.");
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
