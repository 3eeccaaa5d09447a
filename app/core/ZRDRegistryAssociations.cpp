// File associations of ZRDRegistry. The extensions the preferences offer
// and their descriptions are settings; the registration itself is the
// desktop's: for an extension E and a document type D the program writes
//   <data home>/mime/packages/D.xml     a shared-mime-info entry: the type
//                                       application/x-<d> for "*.e", a
//                                       kind of text, its glob weighed
//                                       above the system's types
//   <data home>/applications/D.desktop  the opener, Exec=<program> %f
// and makes D.desktop the default opener of the type with xdg-mime. The
// desktop tools are run with argument lists; when one is missing the files
// still stand and nothing fails.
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

#include "IniFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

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

// The program of an Exec value: undo the string escapes, then take the
// first argument by the quoting rules.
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

QString canonical(const QString &path)
{
    const QFileInfo info(path);
    const QString c = info.canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : c;
}

// Desktop files and mimeapps.list are UTF-8 text.
bool loadUtf8(IniFile &ini, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    ini.setText(QString::fromUtf8(file.readAll()));
    return true;
}

struct Registration {
    QString documentType;  // D
    QString mimeType;      // M
    QString desktopFile;   // path of D.desktop
};

// The MIME types an own package file declares for the glob "*<dotted>".
QStringList packageTypesFor(const QString &packagePath, const QString &dotted)
{
    QStringList types;
    QFile file(packagePath);
    if (!file.open(QIODevice::ReadOnly))
        return types;
    QXmlStreamReader xml(&file);
    QString current;
    const QString wanted = QLatin1Char('*') + dotted;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("mime-type"))
            current = xml.attributes().value(QLatin1String("type")).toString();
        else if (xml.name() == QLatin1String("glob") && !current.isEmpty()
                 && xml.attributes().value(QLatin1String("pattern")).toString().compare(
                        wanted, Qt::CaseInsensitive) == 0)
            types << current;
    }
    return types;
}

// The registration under the user's data folder that claims the extension
// and has its opener in place.
std::optional<Registration> findRegistration(const QString &dotted)
{
    const QDir packages(packagesFolder());
    const QStringList files = packages.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        const QStringList types = packageTypesFor(packages.filePath(name), dotted);
        if (types.isEmpty())
            continue;
        Registration r;
        r.documentType = QFileInfo(name).completeBaseName();
        r.mimeType = types.first();
        r.desktopFile = applicationsFolder() + QLatin1Char('/') + r.documentType + QLatin1String(".desktop");
        if (QFileInfo::exists(r.desktopFile))
            return r;
    }
    return std::nullopt;
}

// The desktop file's opener when it declares the MIME type; "" otherwise.
QString desktopExec(const Registration &r)
{
    IniFile desktop;
    if (!loadUtf8(desktop, r.desktopFile))
        return QString();
    const QStringList types = desktop.value(QStringLiteral("Desktop Entry"), QStringLiteral("MimeType"),
                                            QString())
                                  .split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (!types.contains(r.mimeType, Qt::CaseInsensitive))
        return QString();
    return desktop.value(QStringLiteral("Desktop Entry"), QStringLiteral("Exec"), QString()).trimmed();
}

// False when the user's default opener of the type is another program.
bool isDefaultOpener(const Registration &r)
{
    IniFile apps;
    if (!loadUtf8(apps, configHome() + QLatin1String("/mimeapps.list")))
        return true;
    const QString value = apps.value(QStringLiteral("Default Applications"), r.mimeType, QString());
    const QString first = value.section(QLatin1Char(';'), 0, 0).trimmed();
    return first.isEmpty() || first == QFileInfo(r.desktopFile).fileName();
}

// The weight of the program's glob of an ending the user registered for
// it, above the default (50) of the system's types: where another type
// claims the same ending (the system's *.prc, *.txt, *.csv), the
// program's comes first, as the user chose.
constexpr int ownGlobWeight = 80;

// The program's type of an ending is text, of the kinds the desktop knows:
// comma-separated text for a price file, plain text for a data file. The
// desktop's programs for those kinds are still offered for it, and a
// desktop that also looks at a file's contents (and finds text) takes the
// program's type: of the types that claim the ending, it is the one that
// is text.
QStringList textKindsOf(bool priceFile)
{
    return priceFile ? QStringList{QStringLiteral("text/csv"), QStringLiteral("text/plain")}
                     : QStringList{QStringLiteral("text/plain")};
}

bool writePackage(const QString &path, const QString &mimeType, const QString &description,
                  const QString &dotted, const QStringList &parents)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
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
    return !xml.hasError() && file.commit();
}

bool writeDesktopFile(const QString &path, const QString &mimeType, const QString &description,
                      const QString &program)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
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
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    return file.write(bytes) == bytes.size() && file.commit();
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
        if (loadUtf8(desktop, applications.filePath(name))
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

QString ZRDRegistry::GetDataFileDescription(const QString &extension)
{
    if (extension.isEmpty())
        return QString();
    return readText(keyDataDescriptions, extension, QString()).trimmed();
}

QString ZRDRegistry::GetPriceFileDescription(const QString &extension)
{
    if (extension.isEmpty())
        return QString();
    return readText(keyPriceDescriptions, extension, QString()).trimmed();
}

bool ZRDRegistry::blnFileAssociationExists(const QString &extension, const QString &applicationPath)
{
    if (extension.trimmed().isEmpty() || applicationPath.isEmpty())
        return false;
    const auto r = findRegistration(withDot(extension));
    if (!r)
        return false;
    const QString exec = desktopExec(*r);
    if (exec.isEmpty())
        return false;
    return canonical(execProgram(exec)) == canonical(applicationPath) && isDefaultOpener(*r);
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
    if (extension.trimmed().isEmpty() || !QFileInfo(applicationPath).isFile())
        return false;
    const QString dotted = withDot(extension);
    if (!isPlainExtension(dotted) || !isPlainDocumentType(documentType))
        return false;

    DeleteFileAssociation(dotted);

    const QString mimeType = mimeTypeOf(documentType);
    const QString package = packagesFolder() + QLatin1Char('/') + documentType + QLatin1String(".xml");
    const QString desktop = applicationsFolder() + QLatin1Char('/') + documentType + QLatin1String(".desktop");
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
    if (!writePackage(package, mimeType, description, dotted, textKindsOf(priceFile))
        || !writeDesktopFile(desktop, mimeType, description, program))
        return false;

    const CommandRunner run = m_runCommand ? m_runCommand : CommandRunner(runProgram);
    run(QStringLiteral("update-mime-database"), {dataHome() + QLatin1String("/mime")});
    run(QStringLiteral("update-desktop-database"), {applicationsFolder()});
    run(QStringLiteral("xdg-mime"), {QStringLiteral("default"), documentType + QLatin1String(".desktop"), mimeType});
    return true;
}

void ZRDRegistry::DeleteFileAssociation(const QString &extension)
{
    if (extension.trimmed().isEmpty())
        return;
    const QString dotted = withDot(extension);
    const auto r = findRegistration(dotted);
    if (!r || !blnFileAssociationExists(dotted, m_programFile))
        return;
    const QString opener = execProgram(desktopExec(*r));
    QFile::remove(r->desktopFile);
    removeUnusedLauncher(m_dataFolder, opener);
    QFile::remove(packagesFolder() + QLatin1Char('/') + r->documentType + QLatin1String(".xml"));
    const CommandRunner run = m_runCommand ? m_runCommand : CommandRunner(runProgram);
    run(QStringLiteral("update-mime-database"), {dataHome() + QLatin1String("/mime")});
    run(QStringLiteral("update-desktop-database"), {applicationsFolder()});
}
