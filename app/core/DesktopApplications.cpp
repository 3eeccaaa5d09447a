#include "DesktopApplications.h"

#include "IniFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QMimeType>
#include <QSet>
#include <QStandardPaths>

#include <optional>

namespace DesktopApplications {

namespace {

const QString entrySection = QStringLiteral("Desktop Entry");
const QString defaultsSection = QStringLiteral("Default Applications");
const QString addedSection = QStringLiteral("Added Associations");
const QString removedSection = QStringLiteral("Removed Associations");

QStringList idsIn(const IniFile &list, const QString &section, const QString &type)
{
    QStringList ids;
    for (const QString &id : list.value(section, type, QString()).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!id.trimmed().isEmpty())
            ids << id.trimmed();
    return ids;
}

// The running desktop's names, lower case ("GNOME:GNOME-Classic" -> gnome,
// gnome-classic): their own lists come before the common one.
QStringList desktopNames()
{
    QStringList names;
    for (const QString &name : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        names << name.trimmed().toLower();
    return names;
}

// The mimeapps.list files, the one that counts most first: the user's
// configuration, the system's configuration, the user's data folder, the
// system's data folders; in each the running desktop's own before the
// common one, and the older "defaults.list" of a data folder last.
QStringList listFiles()
{
    const QStringList names = desktopNames();
    QStringList files;
    const auto addFrom = [&](const QString &folder, bool older) {
        for (const QString &name : names)
            files << folder + QLatin1Char('/') + name + QStringLiteral("-mimeapps.list");
        files << folder + QStringLiteral("/mimeapps.list");
        if (older)
            files << folder + QStringLiteral("/defaults.list");
    };
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        addFrom(folder, false);
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        addFrom(folder + QStringLiteral("/applications"), true);
    return files;
}

QStringList applicationFolders()
{
    QStringList folders;
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << QDir::cleanPath(folder + QStringLiteral("/applications"));
    return folders;
}

// An entry that can start: there, not hidden, its TryExec found.
std::optional<Application> entryAt(const QString &id, const QString &path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    IniFile entry;
    if (!entry.loadUtf8(path))
        return std::nullopt;
    if (entry.value(entrySection, QStringLiteral("Hidden"), QString()).trimmed() == QLatin1String("true"))
        return std::nullopt;
    const QString tryExec = entry.value(entrySection, QStringLiteral("TryExec"), QString()).trimmed();
    if (!tryExec.isEmpty()) {
        const QFileInfo tried(tryExec);
        if (tried.isAbsolute() ? !tried.isExecutable() : QStandardPaths::findExecutable(tryExec).isEmpty())
            return std::nullopt;
    }
    const QString exec = entry.value(entrySection, QStringLiteral("Exec"), QString()).trimmed();
    if (exec.isEmpty())
        return std::nullopt;
    return Application{id, path, exec};
}

// The entry of an id: "<folder>/applications/a-b.desktop", or one of a
// folder below it ("a/b.desktop" has the id "a-b.desktop"); the folder
// that counts most first.
std::optional<Application> findEntry(const QString &id)
{
    if (!id.endsWith(QLatin1String(".desktop")) || id.contains(QLatin1Char('/')))
        return std::nullopt;
    for (const QString &folder : applicationFolders()) {
        QString relative = id;
        for (;;) {
            const QString path = folder + QLatin1Char('/') + relative;
            if (QFileInfo::exists(path))
                return entryAt(id, path);
            const qsizetype dash = relative.indexOf(QLatin1Char('-'));
            if (dash < 0)
                break;
            relative[dash] = QLatin1Char('/');
        }
    }
    return std::nullopt;
}

// Every entry of the application folders with the types it declares, the
// folder that counts most first; an id met again lower down is the same
// program, overridden.
struct Declared {
    Application application;
    QStringList types;
};

QList<Declared> declaredEntries()
{
    QList<Declared> entries;
    QSet<QString> seen;
    for (const QString &folder : applicationFolders()) {
        QStringList paths;
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            paths << it.next();
        paths.sort();
        for (const QString &path : std::as_const(paths)) {
            QString id = path.mid(folder.size() + 1);
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            if (seen.contains(id))
                continue;
            seen.insert(id);
            const std::optional<Application> application = entryAt(id, path);
            if (!application)
                continue;
            IniFile entry;
            entry.loadUtf8(path);
            QStringList types;
            for (const QString &type :
                 entry.value(entrySection, QStringLiteral("MimeType"), QString()).split(QLatin1Char(';'), Qt::SkipEmptyParts))
                types << type.trimmed().toLower();
            entries.append({*application, types});
        }
    }
    return entries;
}

} // namespace

QList<Application> openersOf(const QMimeType &type)
{
    QStringList types;
    if (type.isValid()) {
        types << type.name();
        for (const QString &ancestor : type.allAncestors())
            if (!types.contains(ancestor))
                types << ancestor;
    }
    QList<IniFile> lists;
    for (const QString &path : listFiles()) {
        IniFile list;
        if (QFileInfo(path).isFile() && list.loadUtf8(path))
            lists.append(list);
    }

    QList<Application> found;
    QSet<QString> listed;
    const auto add = [&](const QString &id) {
        if (listed.contains(id))
            return;
        if (const std::optional<Application> application = findEntry(id)) {
            listed.insert(id);
            found.append(*application);
        }
    };
    // The defaults, of the type first and then of the kinds it is.
    for (const QString &t : std::as_const(types))
        for (const IniFile &list : std::as_const(lists))
            for (const QString &id : idsIn(list, defaultsSection, t))
                add(id);
    // Then what the lists add and the entries declare, less what a list
    // takes away (in that list and in every one that counts less).
    const QList<Declared> declared = declaredEntries();
    for (const QString &t : std::as_const(types)) {
        QSet<QString> removed;
        for (const IniFile &list : std::as_const(lists)) {
            for (const QString &id : idsIn(list, removedSection, t))
                removed.insert(id);
            for (const QString &id : idsIn(list, addedSection, t))
                if (!removed.contains(id))
                    add(id);
        }
        for (const Declared &entry : declared) {
            if (entry.types.contains(t.toLower()) && !removed.contains(entry.application.id)
                && !listed.contains(entry.application.id)) {
                listed.insert(entry.application.id);
                found.append(entry.application);
            }
        }
    }
    return found;
}

QString execProgram(const QString &exec)
{
    QString s;
    for (int i = 0; i < exec.size(); ++i) {
        if (exec[i] == QLatin1Char('\\') && i + 1 < exec.size()) {
            const QChar n = exec[++i];
            s += n == QLatin1Char('s') ? QChar(' ') : n == QLatin1Char('n') ? QChar('\n')
               : n == QLatin1Char('t') ? QChar('\t') : n == QLatin1Char('r') ? QChar('\r') : n;
        } else {
            s += exec[i];
        }
    }
    s = s.trimmed();
    QString program;
    if (s.startsWith(QLatin1Char('"'))) {
        for (int i = 1; i < s.size(); ++i) {
            if (s[i] == QLatin1Char('\\') && i + 1 < s.size()) {
                program += s[++i];
            } else if (s[i] == QLatin1Char('"')) {
                break;
            } else {
                program += s[i];
            }
        }
    } else {
        program = s.section(QLatin1Char(' '), 0, 0);
    }
    program.replace(QLatin1String("%%"), QLatin1String("%"));
    return program;
}

} // namespace DesktopApplications
