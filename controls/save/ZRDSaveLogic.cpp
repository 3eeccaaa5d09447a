/*
 * Works out, from texts alone, where a save goes and whether it names something that exists.
 * chosenSavePath runs the file side: buildSavePath joins folder, name and a missing extension,
 * listedFiles reads the target folder, and listedSpelling swaps in the spelling of a file already
 * there. filePatternOf feeds both the extension and the listing, so the two agree on the file
 * type. The functions share no state, and listedFiles is the one that reads the disk.
 */
#include "ZRDSaveLogic.h"

#include <QDir>
#include <QRegularExpression>

namespace ZRDSaveLogic {

// "A (*.a)||B (*.b)" gives two entries, as blank fields are skipped. Blanks around an entry stay.
QStringList filterListEntries(const QString &filterList)
{
    QStringList entries;
    // No cap on the number of fields: a long list is not cut short.
    for (QString field : filterList.split(QLatin1Char('|'))) {
        if (field.trimmed().isEmpty())
            continue;
        field.remove(QLatin1Char('"'));
        entries << field;
    }
    return entries;
}

// "Data (*.KDF;*.kdf)" gives "*.KDF;*.kdf". A text without "(" is taken whole as the pattern, and
// an empty one becomes "*.*".
QString filePatternOf(const QString &fileTypeText)
{
    QString t = fileTypeText.trimmed();
    const qsizetype open = t.indexOf(QLatin1Char('('));
    if (open >= 0) {
        // The text after the first "(" up to the next one.
        t = t.mid(open + 1);
        const qsizetype next = t.indexOf(QLatin1Char('('));
        if (next >= 0)
            t = t.left(next);
        t.remove(QLatin1Char(')'));
        t = t.trimmed();
    }
    if (t.isEmpty())
        t = QStringLiteral("*.*");
    return t;
}

QString extensionOf(const QString &fileTypeText)
{
    if (fileTypeText.trimmed().isEmpty())
        return QString();
    // Several patterns ("*.SDF;*.sdf" or "*.SDF *.sdf"): the first names it.
    QString pattern = filePatternOf(fileTypeText).section(QRegularExpression(QStringLiteral("[;, ]")), 0, 0,
                                                          QString::SectionSkipEmpty);
    // Without its wildcards "*.SDF" is ".SDF", while "*.*" is a bare "." that the size test below
    // turns into no extension. From "*.tar.gz" the last point leaves ".gz".
    pattern.remove(QLatin1Char('*'));
    pattern.remove(QLatin1Char('?'));
    const qsizetype dot = pattern.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return QString();
    const QString ext = pattern.mid(dot);
    return ext.size() > 1 ? ext : QString();
}

// "report" in "/data" with type "Data (*.KDF)" gives "/data/report.KDF". A blank name gives an
// empty path, which callers read as nothing to save.
QString buildSavePath(const QString &typedName, const QString &folder, const QString &fileTypeText)
{
    if (typedName.trimmed().isEmpty())
        return QString();
    QString name = typedName;
    // A name with a slash is a path of its own, and the folder is then ignored.
    if (!name.contains(QLatin1Char('/'))) {
        QString dir = folder;
        if (!dir.endsWith(QLatin1Char('/')))
            dir += QLatin1Char('/');
        name = dir + name;
    }
    // Only the file name decides whether an extension is missing: a point
    // in a folder name does not count.
    const QString fileName = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    // Any point counts, even a last one: "report.txt" and "report." stay as typed.
    if (!fileName.contains(QLatin1Char('.'))) {
        const QString ext = extensionOf(fileTypeText);
        if (!ext.isEmpty())
            name += ext;
    }
    return name;
}

QStringList listedFiles(const QString &folder, const QString &fileTypeText)
{
    // QDir takes an empty path for the current directory, so without this test its files would be
    // listed.
    if (folder.isEmpty())
        return {};
    // Patterns match without regard to case ("*.KDF" finds "acme.kdf").
    const QStringList patterns =
        filePatternOf(fileTypeText).split(QRegularExpression(QStringLiteral("[;, ]")), Qt::SkipEmptyParts);
    // The match ignores case because QDir::CaseSensitive is not among the filters. Bare file names
    // come back, without their folder.
    return QDir(folder).entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// Finds the listed file that differs from the path's name in case alone. With "ACME.KDF" and
// "acme.KDF" listed, "acme.kdf" becomes "acme.KDF", as the part before the extension matches
// exactly; "Acme.kdf" matches neither that closely and takes the first, "ACME.KDF".
QString listedSpelling(const QString &path, const QStringList &listed)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = path.mid(slash + 1);
    // An exact match must win before the caseless search, or a file could be swapped for a
    // neighbour that differs in case.
    if (name.isEmpty() || listed.contains(name))
        return path;
    const auto stem = [](const QString &file) {
        const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
        return dot < 0 ? file : file.left(dot);
    };
    QString found;
    for (const QString &file : listed) {
        if (file.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (stem(file) == stem(name))
            return path.left(slash + 1) + file;
        if (found.isEmpty())
            found = file;
    }
    return found.isEmpty() ? path : path.left(slash + 1) + found;
}

QString chosenSavePath(const QString &typedName, const QString &folder, const QString &fileTypeText)
{
    const QString path = buildSavePath(typedName, folder, fileTypeText);
    if (path.isEmpty())
        return path;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // The folder comes from the path, since the typed name may bring its own. For a file in the
    // root, left(0) would be empty and listedFiles would list nothing, hence "/".
    const QString inFolder = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
    return listedSpelling(path, listedFiles(inFolder, fileTypeText));
}

// Case and outer blanks do not count: " acme" names "ACME". With nameAlone the descriptions are
// not compared.
bool namesTheRecord(const QString &typedName, const QString &typedDescription, const QString &storedName,
                    const QString &storedDescription, bool nameAlone)
{
    const auto same = [](const QString &a, const QString &b) {
        return QString::compare(a.trimmed(), b.trimmed(), Qt::CaseInsensitive) == 0;
    };
    return same(typedName, storedName) && (nameAlone || same(typedDescription, storedDescription));
}

// Fields count from 1. In "12|8.5|x" field 1 is 12, field 2 is 8 (reading stops at the point), and
// fields 3 and 4 are 0. A number too large for int also gives 0.
int widthField(const QString &widths, int i)
{
    const QStringList fields = widths.split(QLatin1Char('|'));
    if (i < 1 || i > fields.size())
        return 0;
    // The number at the start of the field.
    const QString field = fields[i - 1].trimmed();
    qsizetype n = 0;
    while (n < field.size() && field[n].isDigit())
        ++n;
    bool ok = false;
    const int value = field.left(n).toInt(&ok);
    return ok ? value : 0;
}

// "&Name:" and "&Description:" give "Fill in Name and Description to save."; three captions read
// "A, B and C". No usable caption gives an empty text.
QString saveWaitsFor(const QStringList &emptyCaptions)
{
    QStringList shown;
    for (const QString &caption : emptyCaptions) {
        // As the label draws it: "&&" is an ampersand, a lone "&" marks
        // the access key.
        QString text;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            // Steps over the mark and takes the next character as it is, so "R&&D" becomes "R&D".
            // An "&" at the very end has nothing to mark and is dropped.
            if (caption[i] == u'&' && i + 1 < caption.size())
                ++i;
            else if (caption[i] == u'&')
                continue;
            text += caption[i];
        }
        text = text.trimmed();
        if (text.endsWith(u':'))
            text.chop(1);
        if (!text.trimmed().isEmpty())
            shown << text.trimmed();
    }
    if (shown.isEmpty())
        return QString();
    QString list = shown.last();
    if (shown.size() > 1)
        list = QStringList(shown.begin(), shown.end() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + list;
    return QStringLiteral("Fill in %1 to save.").arg(list);
}

} // namespace ZRDSaveLogic
