// File associations of ZRDRegistry. The extensions the preferences offer
// and their descriptions are settings; the registration itself is the
// desktop's. For an extension E and a document type D the program writes
//   <data home>/applications/D.desktop  the opener, Exec=<program> %f
// and puts D.desktop first among the default openers of E's type in the
// user's mimeapps.list (and among its added openers). E's type is the
// system's own where the system types E as text (".txt" text/plain,
// ".csv" text/csv): every file keeps the type it had, and only its opener
// changes, as when the user picks a default program in the desktop. Where
// the system has no type for E, or only types of other kinds (".prc" is a
// Palm database or an e-book there), the program declares its own:
//   <data home>/mime/packages/D.xml     a shared-mime-info entry: the type
//                                       application/x-<d> for "*.e", a
//                                       kind of text, its glob weighed
//                                       below the system's types
// Removing the registration takes D.desktop out of mimeapps.list again, so
// the user's own default opener is the default again and the file is as
// it was. The desktop tools are run with argument lists; when one is
// missing the files still stand and nothing fails.
//
// The Exec line names the program unquoted. xdg-open's own opener (used
// where no desktop environment is detected) takes the line's first word
// as it stands and splits it at blanks, so a quoted path, or one with a
// blank in it, starts nothing. A program path that would need quotes is
// therefore named through a link whose path needs none: in the program's
// data folder, or in the user's own folder of programs (~/.local/bin)
// where the data folder's path needs quotes too. The quoted path is
// written only when neither can hold the link (the home folder's path has
// a blank), and then only openers that follow the desktop entry rules
// start it.

#include "ZRDRegistry.h"

#include "DesktopApplications.h"
#include "IniFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <vector>

namespace {

const QString keyAssociations = QStringLiteral("File\\FileAssociations");
const QString keyDataDescriptions = QStringLiteral("File\\FileAssociations\\DataFileDescriptions");
const QString keyPriceDescriptions = QStringLiteral("File\\FileAssociations\\PriceFileDescriptions");
const QString mimeNamespace = QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info");

QString dataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString configHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString packagesFolder()
{
    return dataHome() + QLatin1String("/mime/packages");
}

QString applicationsFolder()
{
    return dataHome() + QLatin1String("/applications");
}

// ".ext" for "ext"; an extension that has a "." anywhere stays as it is.
QString withDot(const QString &extension)
{
    const QString e = extension.trimmed();
    return e.contains(QLatin1Char('.')) ? e : QLatin1Char('.') + e;
}

// Extensions and document types become file names and glob patterns:
// only letters, digits, "_", "-" and "." are taken.
bool isPlainExtension(const QString &dotted)
{
    static const QRegularExpression plain(QStringLiteral("^\\.[A-Za-z0-9_.-]+$"));
    return plain.match(dotted).hasMatch();
}

bool isPlainDocumentType(const QString &type)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9_.-]*$"));
    return plain.match(type).hasMatch();
}

QString mimeTypeOf(const QString &documentType)
{
    QString t = documentType.toLower();
    t.replace(QLatin1Char('.'), QLatin1Char('-'));
    return QLatin1String("application/x-") + t;
}

// True when a path reads the same unquoted to every opener: letters,
// digits and "/._+-,:@" only ("/opt/tessel/Tessel" yes; "/opt/my apps/Tessel",
// "/home/a~b/x" and "/p/50%/T" no). Blanks, quotes, "\\", "$", "%", "~",
// "*?[]" and the other reserved characters of the desktop entry rules
// need quoting there, or are split, expanded or escaped by xdg-open.
bool needsNoQuoting(const QString &path)
{
    if (path.isEmpty())
        return false;
    static const QString allowed = QStringLiteral("/._+-,:@");
    for (const QChar c : path) {
        if (!c.isLetterOrNumber() && !allowed.contains(c))
            return false;
    }
    return true;
}

// Exec value of a desktop file for one program path: the path as it is
// when it needs no quoting, else quoted by the desktop entry rules and
// escaped as a desktop string value.
QString execLine(const QString &program)
{
    if (needsNoQuoting(program))
        return program + QLatin1String(" %f");
    QString quoted;
    for (const QChar c : program) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')
            || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted.replace(QLatin1Char('%'), QLatin1String("%%"));
    QString value = QLatin1Char('"') + quoted + QLatin1String("\" %f");
    value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    return value;
}

using DesktopApplications::execProgram;

QString canonical(const QString &path)
{
    const QFileInfo info(path);
    const QString c = info.canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : c;
}

// The cause of a file that could not be written, as the user is told it.
QString cannotWrite(const QString &path, const QString &cause)
{
    return path + QStringLiteral(": it cannot be written (") + cause + QLatin1Char(')');
}

bool makeFolderOf(const QString &path, QString *error)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (QDir().mkpath(folder))
        return true;
    *error = folder + QStringLiteral(": the folder cannot be made");
    return false;
}

// What a package file of the user's data folder declares for the glob
// "*<dotted>": the type, the glob's weight (50 when it gives none) and the
// type's comment.
struct PackageGlob {
    QString mimeType;
    int weight = 50;
    QString comment;
};

std::vector<PackageGlob> packageGlobsFor(const QString &packagePath, const QString &dotted)
{
    std::vector<PackageGlob> found;
    QFile file(packagePath);
    if (!file.open(QIODevice::ReadOnly))
        return found;
    QXmlStreamReader xml(&file);
    QString current;
    QString comment;
    const QString wanted = QLatin1Char('*') + dotted;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("mime-type")) {
            current = xml.attributes().value(QLatin1String("type")).toString();
            comment.clear();
        } else if (xml.name() == QLatin1String("comment") && xml.attributes().value(QLatin1String("xml:lang")).isEmpty()) {
            comment = xml.readElementText();
        } else if (xml.name() == QLatin1String("glob") && !current.isEmpty()
                   && xml.attributes().value(QLatin1String("pattern")).toString().compare(
                          wanted, Qt::CaseInsensitive) == 0) {
            PackageGlob glob;
            glob.mimeType = current;
            glob.comment = comment;
            bool ok = false;
            const int weight = xml.attributes().value(QLatin1String("weight")).toInt(&ok);
            if (ok)
                glob.weight = weight;
            found.push_back(glob);
        }
    }
    return found;
}

// The types the system's own database gives files named "*<dotted>", the
// heaviest glob first: the databases of the system's data folders
// (XDG_DATA_DIRS), never the user's own, where the program's types live.
QStringList systemTypesOf(const QString &dotted)
{
    struct Claim {
        int weight;
        QString type;
    };
    std::vector<Claim> claims;
    const QString wanted = QLatin1Char('*') + dotted.toLower();
    const QString own = QDir::cleanPath(dataHome());
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        if (QDir::cleanPath(folder) == own)
            continue;
        QFile globs(folder + QLatin1String("/mime/globs2"));
        if (!globs.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        // "weight:type:pattern[:flags]" a line.
        while (!globs.atEnd()) {
            const QString line = QString::fromUtf8(globs.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList fields = line.split(QLatin1Char(':'));
            if (fields.size() < 3 || fields[2].toLower() != wanted)
                continue;
            const bool known = std::any_of(claims.begin(), claims.end(),
                                           [&](const Claim &c) { return c.type == fields[1]; });
            if (!known)
                claims.push_back({fields[0].toInt(), fields[1]});
        }
    }
    std::stable_sort(claims.begin(), claims.end(), [](const Claim &a, const Claim &b) { return a.weight > b.weight; });
    QStringList types;
    for (const Claim &c : claims)
        types << c.type;
    return types;
}

// The system's type of an ending when the system types it as text: the
// program's files of that ending (prices and studies, all text) are files
// of that type, so the program registers as an opener of the type and
// every file keeps it (".txt" text/plain, ".csv" text/csv). Empty when the
// system has no type for the ending, or only types of other kinds (".prc"
// is a Palm database or an e-book to the system): the program then
// declares a type of its own.
QString systemTextTypeOf(const QString &dotted)
{
    const QString plain = QStringLiteral("text/plain");
    const QMimeDatabase database;
    for (const QString &name : systemTypesOf(dotted)) {
        if (name == plain || database.mimeTypeForName(name).inherits(plain))
            return name;
    }
    return QString();
}

// The user's mimeapps.list, changed line by line: every line the program
// does not change stays as it was (comments, order, spacing), so that
// taking the program's openers out again gives back the file as it was.
class MimeAppsList
{
public:
    static QString path() { return configHome() + QLatin1String("/mimeapps.list"); }

    // A missing file reads as an empty one; false when it is there and
    // cannot be read.
    bool load()
    {
        QFile file(path());
        if (!file.exists())
            return true;
        if (!file.open(QIODevice::ReadOnly))
            return false;
        QString text = QString::fromUtf8(file.readAll());
        m_existed = true;
        m_finalNewline = text.isEmpty() || text.endsWith(QLatin1Char('\n'));
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        m_lines = text.isEmpty() && m_finalNewline ? QStringList() : text.split(QLatin1Char('\n'));
        return true;
    }

    // The raw value of a key; nothing when the key or its section is missing.
    std::optional<QString> value(const QString &section, const QString &key) const
    {
        const int line = findKey(section, key);
        if (line < 0)
            return std::nullopt;
        const QString &text = m_lines[line];
        return stripReturn(text.mid(valueStart(text)));
    }

    // The desktop files a value names, in order ("a.desktop;b.desktop;").
    QStringList openers(const QString &section, const QString &key) const
    {
        QStringList ids;
        for (const QString &id : value(section, key).value_or(QString()).split(QLatin1Char(';')))
            if (!id.trimmed().isEmpty())
                ids << id.trimmed();
        return ids;
    }

    // Puts the opener first in the key's list (the rest stays in its order).
    void putFirst(const QString &section, const QString &key, const QString &id)
    {
        const std::optional<QString> old = value(section, key);
        if (openers(section, key).value(0) == id)
            return;
        const QString rest = old ? withoutOpener(*old, id) : QString();
        setValue(section, key, id + QLatin1Char(';') + rest);
    }

    // Takes the opener out of the key's list; the key goes when no opener
    // is left in it, and its section when nothing is left in that.
    void takeOut(const QString &section, const QString &key, const QString &id)
    {
        const std::optional<QString> old = value(section, key);
        if (!old || !openers(section, key).contains(id))
            return;
        const QString rest = withoutOpener(*old, id);
        const QStringList left = rest.split(QLatin1Char(';'));
        if (std::all_of(left.begin(), left.end(), [](const QString &p) { return p.trimmed().isEmpty(); }))
            removeKey(section, key);
        else
            setValue(section, key, rest);
    }

    bool changed() const { return m_changed; }

    // Writes the file; a file left with nothing but blank lines is removed.
    // The cause of a failure goes to *error.
    bool save(QString *error) const
    {
        const bool empty = std::all_of(m_lines.begin(), m_lines.end(),
                                       [](const QString &l) { return l.trimmed().isEmpty(); });
        if (empty) {
            if (!m_existed || QFile::remove(path()))
                return true;
            *error = path() + QStringLiteral(": it cannot be removed");
            return false;
        }
        if (!makeFolderOf(path(), error))
            return false;
        QSaveFile file(path());
        QString text = m_lines.join(QLatin1Char('\n'));
        if (m_finalNewline)
            text += QLatin1Char('\n');
        const QByteArray bytes = text.toUtf8();
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            *error = cannotWrite(path(), file.errorString());
            return false;
        }
        return true;
    }

private:
    static QString stripReturn(QString text)
    {
        if (text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        return text;
    }

    static bool isHeader(const QString &line)
    {
        const QString t = line.trimmed();
        return t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'));
    }

    // The key of a line, "" for a header, a comment or a line without "=".
    static QString keyOf(const QString &line)
    {
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1Char('#')) || isHeader(t))
            return QString();
        const int eq = t.indexOf(QLatin1Char('='));
        return eq > 0 ? t.left(eq).trimmed() : QString();
    }

    // Where the value of a key line begins: after the "=" and its blanks.
    static int valueStart(const QString &line)
    {
        int i = line.indexOf(QLatin1Char('=')) + 1;
        while (i < line.size() && (line[i] == QLatin1Char(' ') || line[i] == QLatin1Char('\t')))
            ++i;
        return i;
    }

    // "a;id;b;" without id: "a;b;"; the other openers as they were written.
    static QString withoutOpener(const QString &value, const QString &id)
    {
        QStringList parts = value.split(QLatin1Char(';'));
        parts.erase(std::remove_if(parts.begin(), parts.end(), [&](const QString &p) { return p.trimmed() == id; }),
                    parts.end());
        return parts.join(QLatin1Char(';'));
    }

    int findSection(const QString &section) const
    {
        const QString header = QLatin1Char('[') + section + QLatin1Char(']');
        for (int i = 0; i < m_lines.size(); ++i)
            if (m_lines[i].trimmed() == header)
                return i;
        return -1;
    }

    int sectionEnd(int header) const
    {
        int i = header + 1;
        while (i < m_lines.size() && !isHeader(m_lines[i]))
            ++i;
        return i;
    }

    int findKey(const QString &section, const QString &key) const
    {
        const int header = findSection(section);
        if (header < 0)
            return -1;
        for (int i = header + 1, end = sectionEnd(header); i < end; ++i)
            if (keyOf(m_lines[i]) == key)
                return i;
        return -1;
    }

    void setValue(const QString &section, const QString &key, const QString &value)
    {
        m_changed = true;
        const int line = findKey(section, key);
        if (line >= 0) {
            const QString &old = m_lines[line];
            const QString ending = old.endsWith(QLatin1Char('\r')) ? QStringLiteral("\r") : QString();
            m_lines[line] = old.left(valueStart(old)) + value + ending;
            return;
        }
        const QString entry = key + QLatin1Char('=') + value;
        const int header = findSection(section);
        if (header >= 0) {
            // After the section's last line that is not blank.
            int at = sectionEnd(header);
            while (at > header + 1 && m_lines[at - 1].trimmed().isEmpty())
                --at;
            m_lines.insert(at, entry);
            return;
        }
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines << QString();
        m_lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
    }

    void removeKey(const QString &section, const QString &key)
    {
        const int line = findKey(section, key);
        if (line < 0)
            return;
        m_changed = true;
        m_lines.removeAt(line);
        const int header = findSection(section);
        const int end = sectionEnd(header);
        for (int i = header + 1; i < end; ++i)
            if (!m_lines[i].trimmed().isEmpty())
                return;
        // The section is empty: it goes, and at the end of the file the
        // blank line that set it apart goes with it.
        int from = header;
        if (end == m_lines.size() && from > 0 && m_lines[from - 1].trimmed().isEmpty())
            --from;
        m_lines.erase(m_lines.begin() + from, m_lines.begin() + end);
    }

    QStringList m_lines;
    bool m_existed = false;
    bool m_finalNewline = true;
    bool m_changed = false;
};

const QString defaultOpeners = QStringLiteral("Default Applications");
const QString addedOpeners = QStringLiteral("Added Associations");

struct Registration {
    QString documentType;  // D
    QString mimeType;      // M: the system's type of the ending, or the program's own
    QString desktopFile;   // path of D.desktop
    bool ownType = false;  // M is declared by the package D.xml
};

// The registration of the ending through a type of the program's own: a
// package of the user's folder that claims the ending, with its opener in
// place.
std::optional<Registration> ownTypeRegistration(const QString &dotted)
{
    const QDir packages(packagesFolder());
    const QStringList files = packages.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        const std::vector<PackageGlob> globs = packageGlobsFor(packages.filePath(name), dotted);
        if (globs.empty())
            continue;
        Registration r;
        r.documentType = QFileInfo(name).completeBaseName();
        r.mimeType = globs.front().mimeType;
        r.desktopFile = applicationsFolder() + QLatin1Char('/') + r.documentType + QLatin1String(".desktop");
        r.ownType = true;
        if (QFileInfo::exists(r.desktopFile))
            return r;
    }
    return std::nullopt;
}

// The program's registration of the ending. Where the system types the
// ending as text, it is the user's default opener of that type when that
// is a desktop file of the user's own folder; else the program's own type.
std::optional<Registration> findRegistration(const QString &dotted)
{
    const QString systemType = systemTextTypeOf(dotted);
    if (!systemType.isEmpty()) {
        MimeAppsList apps;
        apps.load();
        const QString first = apps.openers(defaultOpeners, systemType).value(0);
        const QString desktop = applicationsFolder() + QLatin1Char('/') + first;
        if (first.endsWith(QLatin1String(".desktop")) && !first.contains(QLatin1Char('/'))
            && QFileInfo::exists(desktop)) {
            Registration r;
            r.documentType = first.chopped(int(qstrlen(".desktop")));
            r.mimeType = systemType;
            r.desktopFile = desktop;
            return r;
        }
    }
    return ownTypeRegistration(dotted);
}

// The desktop file's opener when it declares the MIME type; "" otherwise.
QString desktopExec(const Registration &r)
{
    IniFile desktop;
    if (!desktop.loadUtf8(r.desktopFile))
        return QString();
    const QStringList types = desktop.value(QStringLiteral("Desktop Entry"), QStringLiteral("MimeType"),
                                            QString())
                                  .split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (!types.contains(r.mimeType, Qt::CaseInsensitive))
        return QString();
    return desktop.value(QStringLiteral("Desktop Entry"), QStringLiteral("Exec"), QString()).trimmed();
}

// True when the registration's opener starts the program at that path,
// also through a wrapper the user put before it (env and its settings).
bool opensWith(const Registration &r, const QString &applicationPath)
{
    const QString exec = desktopExec(r);
    const QString program = canonical(applicationPath);
    return !exec.isEmpty()
           && DesktopApplications::runsProgram(DesktopApplications::execArguments(exec),
                                               [&program](const QString &p) { return canonical(p) == program; });
}

// False when the user's default opener of the type is another program. The
// program's own type has no other opener unless the user chose one.
bool isDefaultOpener(const Registration &r)
{
    MimeAppsList apps;
    apps.load();
    const QString first = apps.openers(defaultOpeners, r.mimeType).value(0);
    return first.isEmpty() ? r.ownType : first == QFileInfo(r.desktopFile).fileName();
}

// The weight of the glob of the program's own type, below the default (50)
// of the system's types. Where the system claims the ending too (".prc",
// a Palm database or an e-book), a desktop that looks at the contents then
// keeps the system's type for the system's files and gives the program's,
// a kind of text, to the files that are text: the price files. Where no
// other type claims the ending, the weight changes nothing.
constexpr int ownGlobWeight = 40;

// The program's type of an ending is text, of the kinds the desktop knows:
// comma-separated text for a price file, plain text for a data file. The
// desktop's programs for those kinds are still offered for it.
QStringList textKindsOf(bool priceFile)
{
    return priceFile ? QStringList{QStringLiteral("text/csv"), QStringLiteral("text/plain")}
                     : QStringList{QStringLiteral("text/plain")};
}

bool writePackage(const QString &path, const QString &mimeType, const QString &description,
                  const QString &dotted, const QStringList &parents, QString *error)
{
    if (!makeFolderOf(path, error))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = cannotWrite(path, file.errorString());
        return false;
    }
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(mimeNamespace);
    xml.writeStartElement(mimeNamespace, QStringLiteral("mime-info"));
    xml.writeStartElement(mimeNamespace, QStringLiteral("mime-type"));
    xml.writeAttribute(QStringLiteral("type"), mimeType);
    xml.writeTextElement(mimeNamespace, QStringLiteral("comment"), description);
    for (const QString &parent : parents) {
        xml.writeEmptyElement(mimeNamespace, QStringLiteral("sub-class-of"));
        xml.writeAttribute(QStringLiteral("type"), parent);
    }
    xml.writeEmptyElement(mimeNamespace, QStringLiteral("glob"));
    xml.writeAttribute(QStringLiteral("pattern"), QLatin1Char('*') + dotted.toLower());
    xml.writeAttribute(QStringLiteral("weight"), QString::number(ownGlobWeight));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    if (xml.hasError() || !file.commit()) {
        *error = cannotWrite(path, file.errorString());
        return false;
    }
    return true;
}

bool writeDesktopFile(const QString &path, const QString &mimeType, const QString &description,
                      const QString &program, QString *error)
{
    if (!makeFolderOf(path, error))
        return false;
    QString comment = description;
    comment.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    comment.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    comment.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    QString text;
    text += QLatin1String("[Desktop Entry]\n");
    text += QLatin1String("Type=Application\n");
    text += QLatin1String("Name=Tessel\n");
    if (!comment.isEmpty())
        text += QLatin1String("Comment=") + comment + QLatin1Char('\n');
    text += QLatin1String("Exec=") + execLine(program) + QLatin1Char('\n');
    text += QLatin1String("MimeType=") + mimeType + QLatin1String(";\n");
    text += QLatin1String("NoDisplay=true\n");
    text += QLatin1String("Terminal=false\n");
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = cannotWrite(path, file.errorString());
        return false;
    }
    return true;
}

// The folders a link to the program may live in, in this order: the
// data folder's "bin", then the user's own folder of programs
// (~/.local/bin), for a data folder whose path needs quoting itself (a
// blank in it).
QStringList launcherFolders(const QString &dataFolder)
{
    return {QDir::cleanPath(dataFolder + QLatin1String("/bin")),
            QDir::cleanPath(QDir::homePath() + QLatin1String("/.local/bin"))};
}

// The link through which the opener starts a program whose own path needs
// quoting: "<folder>/Tessel-<8 hex digits of the program's path>", so that
// each program has its own, in the first folder of launcherFolders whose
// path needs no quoting and where the link can be made. Empty when there
// is none.
QString makeLauncher(const QString &dataFolder, const QString &program)
{
    const QString target = canonical(program);
    const QString name = QLatin1String("Tessel-")
        + QString::fromLatin1(QCryptographicHash::hash(target.toUtf8(), QCryptographicHash::Sha256).toHex().left(8));
    for (const QString &folder : launcherFolders(dataFolder)) {
        const QString link = QDir::cleanPath(folder + QLatin1Char('/') + name);
        if (!needsNoQuoting(link) || !QDir().mkpath(folder))
            continue;
        const QFileInfo existing(link);
        if (existing.isSymLink() && canonical(link) == target)
            return link;
        // Only a link of ours gives way: another file of that name in the
        // user's own folder of programs is left alone.
        if (existing.isSymLink())
            QFile::remove(link);
        else if (existing.exists())
            continue;
        if (QFile::link(target, link))
            return link;
    }
    return QString();
}

// Removes a link of ours that no desktop file of ours names any longer.
void removeUnusedLauncher(const QString &dataFolder, const QString &opener)
{
    const QFileInfo info(opener);
    if (!info.isSymLink() || !info.fileName().startsWith(QLatin1String("Tessel-"))
        || !launcherFolders(dataFolder).contains(QDir::cleanPath(info.absolutePath())))
        return;
    const QDir applications(applicationsFolder());
    for (const QString &name : applications.entryList({QStringLiteral("*.desktop")}, QDir::Files)) {
        IniFile desktop;
        if (desktop.loadUtf8(applications.filePath(name))
            && execProgram(desktop.value(QStringLiteral("Desktop Entry"), QStringLiteral("Exec"), QString()))
                   == QDir::cleanPath(opener))
            return;
    }
    QFile::remove(opener);
}

bool runProgram(const QString &program, const QStringList &arguments)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return false;
    QProcess process;
    process.setProgram(path);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

QString ZRDRegistry::DataFileAssociations()
{
    // A blank stored list gives the default (and stays as it is stored).
    const QString fallback = QStringLiteral("SDF|KDF");
    const QString list = readText(keyAssociations, QStringLiteral("Datafile"), fallback).trimmed();
    return list.isEmpty() ? fallback : list;
}

QString ZRDRegistry::PriceFileAssociations()
{
    // A blank stored list gives the default (and stays as it is stored).
    const QString fallback = QStringLiteral("CSV|TXT|PRC");
    const QString list = readText(keyAssociations, QStringLiteral("Price"), fallback).trimmed();
    return list.isEmpty() ? fallback : list;
}

namespace {

// The description of a file kind where the settings give none: the name
// the program's file windows give the kind, for an ending the user added to
// a list one made of the ending ("XYZ" -> "XYZ Data File").
QString ownDescription(const QString &extension, bool dataFile)
{
    const QString ending = extension.trimmed().remove(QLatin1Char('.')).toUpper();
    if (ending.isEmpty())
        return QString();
    static const QHash<QString, QString> kinds = {
        {QStringLiteral("SDF"), QStringLiteral("TARN Tessel File")},
        {QStringLiteral("KDF"), QStringLiteral("KDF File")},
        {QStringLiteral("CSV"), QStringLiteral("Comma Separated Values File")},
        {QStringLiteral("PRC"), QStringLiteral("Price Update File")},
        {QStringLiteral("TXT"), QStringLiteral("Text File")},
    };
    const auto known = kinds.constFind(ending);
    if (known != kinds.constEnd())
        return *known;
    return ending + (dataFile ? QStringLiteral(" Data File") : QStringLiteral(" Price Update File"));
}

} // namespace

QString ZRDRegistry::GetDataFileDescription(const QString &extension)
{
    if (extension.isEmpty())
        return QString();
    // A description stored blank (the default an earlier version wrote
    // back) names nothing: the kind's own stands in for it.
    const QString own = ownDescription(extension, true);
    const QString stored = readText(keyDataDescriptions, extension, own).trimmed();
    return stored.isEmpty() ? own : stored;
}

QString ZRDRegistry::GetPriceFileDescription(const QString &extension)
{
    if (extension.isEmpty())
        return QString();
    const QString own = ownDescription(extension, false);
    const QString stored = readText(keyPriceDescriptions, extension, own).trimmed();
    return stored.isEmpty() ? own : stored;
}

namespace {

// The description of an ending ".sdf" as the preferences list it: by the
// list that holds it, the data files' first.
QString descriptionOf(ZRDRegistry &registry, const QString &extension)
{
    const QString bare = withDot(extension).mid(1);
    const auto listed = [&bare](const QString &list) {
        for (const QString &entry : list.split(QLatin1Char('|')))
            if (entry.trimmed().compare(bare, Qt::CaseInsensitive) == 0)
                return entry.trimmed();
        return QString();
    };
    const QString data = listed(registry.DataFileAssociations());
    if (!data.isEmpty())
        return registry.GetDataFileDescription(data);
    const QString price = listed(registry.PriceFileAssociations());
    return price.isEmpty() ? ownDescription(bare, false) : registry.GetPriceFileDescription(price);
}

} // namespace

bool ZRDRegistry::blnFileAssociationExists(const QString &extension, const QString &applicationPath)
{
    if (extension.trimmed().isEmpty() || applicationPath.isEmpty())
        return false;
    const auto r = findRegistration(withDot(extension));
    return r && opensWith(*r, applicationPath) && isDefaultOpener(*r);
}

QString ZRDRegistry::GetAssociatedProgram(const QString &extension)
{
    if (extension.trimmed().isEmpty())
        return QString();
    const auto r = findRegistration(withDot(extension));
    return r ? desktopExec(*r) : QString();
}

bool ZRDRegistry::CreateFileAssociation(const QString &extension, const QString &documentType,
                                        const QString &applicationPath, const QString &description)
{
    m_associationProblem.clear();
    if (extension.trimmed().isEmpty() || !QFileInfo(applicationPath).isFile())
        return false;
    const QString dotted = withDot(extension);
    if (!isPlainExtension(dotted) || !isPlainDocumentType(documentType))
        return false;

    DeleteFileAssociation(dotted);
    if (!m_associationProblem.isEmpty())
        return false;
    // The desktop shows the type by its description: never a blank one.
    const QString shown = description.trimmed().isEmpty() ? descriptionOf(*this, dotted) : description.trimmed();

    const QString systemType = systemTextTypeOf(dotted);
    const bool ownType = systemType.isEmpty();
    const QString mimeType = ownType ? mimeTypeOf(documentType) : systemType;
    const QString package = packagesFolder() + QLatin1Char('/') + documentType + QLatin1String(".xml");
    const QString desktopId = documentType + QLatin1String(".desktop");
    const QString desktop = applicationsFolder() + QLatin1Char('/') + desktopId;
    QString program = QFileInfo(applicationPath).absoluteFilePath();
    if (!needsNoQuoting(program)) {
        const QString launcher = makeLauncher(m_dataFolder, program);
        if (!launcher.isEmpty())
            program = launcher;
    }
    const auto listed = [bare = dotted.mid(1)](const QString &list) {
        for (const QString &entry : list.split(QLatin1Char('|')))
            if (entry.trimmed().compare(bare, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    const bool priceFile = listed(PriceFileAssociations()) && !listed(DataFileAssociations());

    MimeAppsList apps;
    if (!apps.load()) {
        m_associationProblem = MimeAppsList::path() + QStringLiteral(": it cannot be read");
        return false;
    }
    apps.putFirst(defaultOpeners, mimeType, desktopId);
    apps.putFirst(addedOpeners, mimeType, desktopId);
    QString error;
    const bool written = (!ownType || writePackage(package, mimeType, shown, dotted, textKindsOf(priceFile), &error))
                         && writeDesktopFile(desktop, mimeType, shown, program, &error) && apps.save(&error);
    const CommandRunner run = m_runCommand ? m_runCommand : CommandRunner(runProgram);
    if (!written) {
        QFile::remove(desktop);
        if (ownType && QFile::remove(package))
            run(QStringLiteral("update-mime-database"), {dataHome() + QLatin1String("/mime")});
        removeUnusedLauncher(m_dataFolder, program);
        m_associationProblem = error;
        return false;
    }
    // An earlier version declared a type of its own for such an ending,
    // which took every file of the system's type: it goes.
    if (!ownType)
        QFile::remove(package);
    run(QStringLiteral("update-mime-database"), {dataHome() + QLatin1String("/mime")});
    run(QStringLiteral("update-desktop-database"), {applicationsFolder()});
    return true;
}

void ZRDRegistry::DeleteFileAssociation(const QString &extension)
{
    m_associationProblem.clear();
    if (extension.trimmed().isEmpty())
        return;
    const QString dotted = withDot(extension);
    const auto r = findRegistration(dotted);
    if (!r || !blnFileAssociationExists(dotted, m_programFile))
        return;
    // The user's openers first: while they cannot be given back, the
    // registration stays whole.
    MimeAppsList apps;
    QString error;
    if (!apps.load()) {
        m_associationProblem = MimeAppsList::path() + QStringLiteral(": it cannot be read");
        return;
    }
    const QString desktopId = QFileInfo(r->desktopFile).fileName();
    apps.takeOut(defaultOpeners, r->mimeType, desktopId);
    apps.takeOut(addedOpeners, r->mimeType, desktopId);
    if (apps.changed() && !apps.save(&error)) {
        m_associationProblem = error;
        return;
    }
    const QString opener = execProgram(desktopExec(*r));
    QFile::remove(r->desktopFile);
    removeUnusedLauncher(m_dataFolder, opener);
    if (r->ownType)
        QFile::remove(packagesFolder() + QLatin1Char('/') + r->documentType + QLatin1String(".xml"));
    const CommandRunner run = m_runCommand ? m_runCommand : CommandRunner(runProgram);
    run(QStringLiteral("update-mime-database"), {dataHome() + QLatin1String("/mime")});
    run(QStringLiteral("update-desktop-database"), {applicationsFolder()});
}

bool ZRDRegistry::SystemTypesExtensionOtherwise(const QString &extension)
{
    const QString dotted = withDot(extension);
    return isPlainExtension(dotted) && !systemTypesOf(dotted).isEmpty() && systemTextTypeOf(dotted).isEmpty();
}

int ZRDRegistry::RenewFileAssociations()
{
    if (!QFileInfo(packagesFolder()).isDir())
        return 0;
    int renewed = 0;
    const QStringList endings = (DataFileAssociations() + QLatin1Char('|') + PriceFileAssociations())
                                    .split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString &ending : endings) {
        const QString dotted = withDot(ending);
        if (!isPlainExtension(dotted))
            continue;
        const auto r = ownTypeRegistration(dotted);
        if (!r || !opensWith(*r, m_programFile) || !isDefaultOpener(*r))
            continue;
        const std::vector<PackageGlob> globs =
            packageGlobsFor(packagesFolder() + QLatin1Char('/') + r->documentType + QLatin1String(".xml"), dotted);
        if (globs.empty())
            continue;
        // A type declared as the desktop expects, with its description
        // (one registered before the program gave them has none), stays.
        if (systemTextTypeOf(dotted).isEmpty() && globs.front().weight == ownGlobWeight
            && !globs.front().comment.trimmed().isEmpty())
            continue;
        renewed += CreateFileAssociation(dotted, r->documentType, m_programFile, globs.front().comment) ? 1 : 0;
    }
    return renewed;
}
