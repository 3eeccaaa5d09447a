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

#include <cstring>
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

namespace {

// How deep wrappers are followed (nice, a link on the PATH, a launcher
// script, env, the program): a script that starts itself ends here.
constexpr int kDeepestWrapper = 8;
// A launcher script is a few lines; a larger file is no launcher.
constexpr qint64 kLargestScript = 64 * 1024;
// How many scripts one question reads at most, so that scripts naming
// many others cannot make it read without end.
constexpr int kMostScriptsRead = 32;

// The commands of a shell text and their words, as the shell splits them
// before it expands anything: '...' kept as written, "..." with its
// backslash escapes undone, a backslash elsewhere keeping the next
// character; with commands, they end at an unquoted ; & | ( ) or line end,
// and a word starting with # begins a comment to the end of the line
// (without, the whole text is one command's words).
//   exec env A=1 "$HERE/Tessel" "$@"; echo done
//     -> [exec, env, A=1, $HERE/Tessel, $@], [echo, done]
QList<QStringList> shellWords(const QString &text, bool splitCommands)
{
    QList<QStringList> commands;
    QStringList command;
    QString word;
    bool inWord = false;
    const auto endWord = [&] {
        if (inWord)
            command << word;
        word.clear();
        inWord = false;
    };
    const auto endCommand = [&] {
        endWord();
        if (!command.isEmpty())
            commands << command;
        command.clear();
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\'')) {
            inWord = true;
            for (++i; i < text.size() && text[i] != QLatin1Char('\''); ++i)
                word += text[i];
        } else if (c == QLatin1Char('"')) {
            inWord = true;
            for (++i; i < text.size() && text[i] != QLatin1Char('"'); ++i) {
                if (text[i] == QLatin1Char('\\') && i + 1 < text.size()
                    && QStringLiteral("$`\"\\\n").contains(text[i + 1]))
                    ++i;
                word += text[i];
            }
        } else if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            inWord = true;
            word += text[++i];
        } else if (splitCommands && c == QLatin1Char('#') && !inWord) {
            while (i + 1 < text.size() && text[i + 1] != QLatin1Char('\n'))
                ++i;
        } else if (splitCommands && QStringLiteral(";&|()\n").contains(c)) {
            endCommand();
        } else if (c.isSpace()) {
            endWord();
        } else {
            word += c;
            inWord = true;
        }
    }
    endCommand();
    return commands;
}

// NAME=VALUE, as env and a shell take a setting before the command.
bool isSetting(const QString &word)
{
    const qsizetype equals = word.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return false;
    for (qsizetype i = 0; i < equals; ++i) {
        const QChar c = word[i];
        if (!(c == QLatin1Char('_') || c.isLetterOrNumber()) || (i == 0 && c.isDigit()))
            return false;
    }
    return true;
}

} // namespace

QStringList execArguments(const QString &exec)
{
    // The value's own escapes first, then the line's quoting, which the
    // desktop's openers read as a shell does ('...' too).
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
    QStringList words = shellWords(s, false).value(0);
    for (QString &w : words)
        w.replace(QLatin1String("%%"), QLatin1String("%"));
    return words;
}

QString execProgram(const QString &exec)
{
    return execArguments(exec).value(0);
}

namespace {

// One question's walk through what a command runs.
struct Walk {
    const ProgramTest &isProgram;
    int scriptsLeft = kMostScriptsRead;
};

bool runs(QStringList command, Walk &walk, int depth);

// The command env runs, past its options and settings (GNU env's).
bool runsUnderEnv(QStringList words, Walk &walk, int depth)
{
    while (!words.isEmpty()) {
        const QString word = words.takeFirst();
        if (word == QLatin1String("--"))
            break;
        if (word == QLatin1String("-") || isSetting(word))
            continue;
        if (word.startsWith(QLatin1String("--"))) {
            // The long options that take a value take it after "=", or
            // (--unset, --chdir, --split-string) as the next word.
            const bool withValue = word.startsWith(QLatin1String("--unset")) || word.startsWith(QLatin1String("--chdir"))
                                   || word.startsWith(QLatin1String("--split-string"));
            QString value;
            if (withValue && !word.contains(QLatin1Char('=')))
                value = words.isEmpty() ? QString() : words.takeFirst();
            else if (withValue)
                value = word.section(QLatin1Char('='), 1);
            if (word.startsWith(QLatin1String("--split-string")))
                words = shellWords(value, false).value(0) + words;
            continue;
        }
        if (!word.startsWith(QLatin1Char('-'))) {
            words.prepend(word);
            break;
        }
        // Short options, several in one word: -i, -0, -v alone; -u, -C,
        // -S with the rest of the word or the next word as their value.
        for (int i = 1; i < word.size(); ++i) {
            const QChar option = word[i];
            if (option != QLatin1Char('u') && option != QLatin1Char('C') && option != QLatin1Char('S'))
                continue;
            QString value = word.mid(i + 1);
            if (value.isEmpty() && !words.isEmpty())
                value = words.takeFirst();
            if (option == QLatin1Char('S'))
                words = shellWords(value, false).value(0) + words;
            break;
        }
    }
    return runs(words, walk, depth + 1);
}

bool runsScript(const QString &path, Walk &walk, int depth);

// What a shell runs: every command of its -c text, or its script.
bool runsUnderShell(const QStringList &words, Walk &walk, int depth)
{
    bool commandText = false;
    for (const QString &word : words) {
        if (word.startsWith(QLatin1Char('-')) || word.startsWith(QLatin1Char('+'))) {
            if (!word.startsWith(QLatin1String("--")) && word.contains(QLatin1Char('c')))
                commandText = true;
            continue;
        }
        if (!commandText)
            return runsScript(word, walk, depth + 1);
        for (const QStringList &command : shellWords(word, true))
            if (runs(command, walk, depth + 1))
                return true;
        return false;
    }
    return false;
}

// What a launcher script runs, read without running it.
bool runsScript(const QString &path, Walk &walk, int depth)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || file.size() > kLargestScript || walk.scriptsLeft <= 0
        || !file.open(QIODevice::ReadOnly))
        return false;
    --walk.scriptsLeft;
    const QByteArray text = file.readAll();
    if (!text.startsWith("#!"))
        return false;
    const QString lines = QString::fromUtf8(text.mid(text.indexOf('\n') + 1));
    for (const QStringList &command : shellWords(lines, true))
        if (runs(command, walk, depth + 1))
            return true;
    return false;
}

// The programs that only start a command given after their options (and,
// for timeout, its duration), with the options that take a value:
//   nice -n 5 CMD, nice -5 CMD, nice --adjustment=5 CMD, nohup CMD,
//   setsid -f CMD, ionice -c 3 CMD, stdbuf -o L CMD, timeout -s INT 1h CMD
struct Starter {
    const char *name;
    const char *shortWithValue;   // "n": -n 5, -n5
    const char *longWithValue[3]; // "--adjustment": --adjustment 5 (--adjustment=5 is one word)
    const char *shortWithoutCommand; // ionice -p 42 names running processes
    int wordsBeforeCommand;
};
const Starter starters[] = {
    {"nice", "n", {"--adjustment"}, "", 0},
    {"nohup", "", {}, "", 0},
    {"setsid", "", {}, "", 0},
    {"ionice", "cn", {"--class", "--classdata"}, "pPu", 0},
    {"stdbuf", "ioe", {"--input", "--output", "--error"}, "", 0},
    {"timeout", "sk", {"--signal", "--kill-after"}, "", 1},
};

// The command a starter runs: its words past the starter's options;
// empty when it runs none (ionice -p 42 names a running process).
QStringList commandOfStarter(const Starter &starter, QStringList words)
{
    while (!words.isEmpty()) {
        const QString word = words.first();
        if (word == QLatin1String("--")) {
            words.removeFirst();
            break;
        }
        if (!word.startsWith(QLatin1Char('-')) || word.size() < 2)
            break;
        words.removeFirst();
        if (word.startsWith(QLatin1String("--"))) {
            for (const char *option : starter.longWithValue)
                if (option && word == QLatin1String(option) && !words.isEmpty())
                    words.removeFirst();
            continue;
        }
        // Short options, several in one word; one that takes a value
        // takes the rest of the word, or the next word.
        for (int i = 1; i < word.size(); ++i) {
            const char option = word[i].toLatin1();
            if (option != 0 && std::strchr(starter.shortWithoutCommand, option))
                return {};
            if (option == 0 || !std::strchr(starter.shortWithValue, option))
                continue;
            if (i + 1 == word.size() && !words.isEmpty())
                words.removeFirst();
            break;
        }
    }
    for (int i = 0; i < starter.wordsBeforeCommand && !words.isEmpty(); ++i)
        words.removeFirst();
    return words;
}

bool runs(QStringList command, Walk &walk, int depth)
{
    if (depth > kDeepestWrapper)
        return false;
    // A shell command's settings and the words that only start what
    // follows them.
    while (!command.isEmpty()
           && (isSetting(command.first()) || command.first() == QLatin1String("exec")
               || command.first() == QLatin1String("command")))
        command.removeFirst();
    if (command.isEmpty())
        return false;
    // A bare name is the program the PATH gives for it, as the desktop
    // starts it; a link there is the file it leads to.
    const QString word = command.first();
    const QString program = word.contains(QLatin1Char('/')) ? word : QStandardPaths::findExecutable(word);
    if (program.isEmpty())
        return false;
    if (walk.isProgram(program))
        return true;
    const QStringList rest = command.mid(1);
    const QString canonical = QFileInfo(program).canonicalFilePath();
    const QStringList names{QFileInfo(program).fileName(), QFileInfo(canonical).fileName()};
    if (names.contains(QLatin1String("env")))
        return runsUnderEnv(rest, walk, depth);
    for (const char *shell : {"sh", "bash", "dash", "zsh", "ksh"})
        if (names.contains(QLatin1String(shell)))
            return runsUnderShell(rest, walk, depth);
    for (const Starter &starter : starters)
        if (names.contains(QLatin1String(starter.name)))
            return runs(commandOfStarter(starter, rest), walk, depth + 1);
    if (runsScript(program, walk, depth))
        return true;
    // Any other starter (a sandbox) names the program it starts.
    for (const QString &argument : rest) {
        const QFileInfo file(argument);
        if (file.isAbsolute() && file.isFile() && file.isExecutable() && walk.isProgram(argument))
            return true;
    }
    return false;
}

} // namespace

bool runsProgram(const QStringList &command, const ProgramTest &isProgram)
{
    if (!isProgram)
        return false;
    Walk walk{isProgram};
    return runs(command, walk, 0);
}

} // namespace DesktopApplications
