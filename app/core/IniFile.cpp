/*
 * Keeps an INI file as a plain list of lines and answers each lookup by scanning that list, so an
 * edit changes its own lines and leaves the rest alone. The load functions feed setText, which
 * fills the list; value, contains, setValue and removeKey reach their line through findSection and
 * then findKey; save turns the list back into bytes by way of text. The free functions at the end
 * build a fresh object for each call, so they share nothing but the file on disk.
 */
#include "IniFile.h"

#include "FileText.h"
#include "VB.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Expects text already trimmed; a leading blank would hide the marker.
bool isComment(const QString &trimmed)
{
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

// The name of a section header line ("[ Name ]" gives "Name"), or nothing.
std::optional<QString> headerName(const QString &line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    // Text after the bracket is ignored, so "[A] x" is the header "A". For "[ Name ]" the bracket
    // is at 7, and the six characters from 1 are trimmed to "Name". "[]" gives an empty name,
    // which still counts as a header and ends the section before it.
    const int close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    return t.mid(1, close - 1).trimmed();
}

// Key and raw value of a "key=value" line.
bool splitKeyLine(const QString &line, QString &key, QString &value)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || isComment(t) || t.startsWith(QLatin1Char('[')))
        return false;
    // The first "=" divides the line, so "a=b=c" gives key "a" and value "b=c".
    const int eq = t.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    key = t.left(eq).trimmed();
    value = t.mid(eq + 1).trimmed();
    // A value that is a single quote character would match itself as both ends, hence the length
    // check. Blanks inside the quotes survive, because trimming came before.
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            value = value.mid(1, value.size() - 2);
    }
    return true;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

} // namespace

bool IniFile::load(const QString &path)
{
    // Cleared before the file is opened, so a failed load leaves an empty object rather than the
    // lines of an earlier file.
    m_lines.clear();
    m_form = FileTextForm::Windows1252;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A file the user wrote is read as the text it is, and saved again in
    // that form. Bytes that are no text stay as they are, one character a
    // byte, so that a save changes none of them.
    const QByteArray bytes = file.readAll();
    QString text;
    if (!decodeFileText(bytes, text, &m_form)) {
        m_form = FileTextForm::Windows1252;
        text = vb::fromCp1252(bytes);
    }
    setText(text);
    return true;
}

bool IniFile::loadUtf8(const QString &path)
{
    m_lines.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    setText(QString::fromUtf8(file.readAll()));
    return true;
}

void IniFile::setText(const QString &text)
{
    QString t = text;
    // The pairs must go first: replacing single CRs first would turn each CR LF into two line ends
    // and put a blank line after every line.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Empty text splits into one empty string, which is dropped below, so it gives no lines.
    // "a\n\n" splits into three and keeps "a" and one blank line.
    m_lines = t.split(QLatin1Char('\n'));
    // A final line end leaves one empty string that is not a line.
    if (!m_lines.isEmpty() && m_lines.back().isEmpty())
        m_lines.removeLast();
}

// Each line gets a CR LF, the last one too, even when the file that was read had no final line
// end.
QString IniFile::text() const
{
    QString out;
    for (const QString &line : m_lines) {
        out += line;
        out += QLatin1String("\r\n");
    }
    return out;
}

bool IniFile::save(const QString &path, bool ownerOnly) const
{
    const QFileInfo info(path);
    // Also succeeds when the folder is already there.
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    // The content goes to a temporary file that replaces the target at commit, so a failure before
    // then leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Set before any content is written, so a secret never sits in a file
    // that others may read.
    if (ownerOnly && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return false;
    }
    const QByteArray bytes = encodeFileText(text(), m_form);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return false;
    // Repeated on the final name once the new content is in place; the outcome no longer changes
    // the result.
    if (ownerOnly)
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

int IniFile::findSection(const QString &section) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        const auto name = headerName(m_lines[i]);
        if (name && sameName(*name, section))
            return i;
    }
    // findKey accepts this -1, so callers can pass the result straight on without a check.
    return -1;
}

// Needs the index of a real header. A "[" line without its closing bracket is no header and so
// does not end the section.
int IniFile::sectionEnd(int header) const
{
    for (int i = header + 1; i < m_lines.size(); ++i) {
        if (headerName(m_lines[i]))
            return i;
    }
    return m_lines.size();
}

std::optional<IniFile::Entry> IniFile::findKey(int header, const QString &key) const
{
    if (header < 0)
        return std::nullopt;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        Entry e;
        if (splitKeyLine(m_lines[i], e.key, e.value) && sameName(e.key, key)) {
            // The index holds only until m_lines changes, so setValue and removeKey use it at
            // once.
            e.line = i;
            return e;
        }
    }
    return std::nullopt;
}

std::optional<QString> IniFile::value(const QString &section, const QString &key) const
{
    const auto e = findKey(findSection(section), key);
    if (!e)
        return std::nullopt;
    return e->value;
}

QString IniFile::value(const QString &section, const QString &key, const QString &defaultValue) const
{
    // The default stands in for a missing key only; a key with nothing after its "=" gives an
    // empty string.
    return value(section, key).value_or(defaultValue);
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    return findKey(findSection(section), key).has_value();
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (const QString &line : m_lines) {
        const auto name = headerName(line);
        if (!name)
            continue;
        bool seen = false;
        for (const QString &s : out)
            seen = seen || sameName(s, *name);
        if (!seen)
            out << *name;
    }
    return out;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList out;
    const int header = findSection(section);
    if (header < 0)
        return out;
    // Only the body of the first section of that name is listed, the same one that findKey
    // searches.
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        QString key, value;
        if (!splitKeyLine(m_lines[i], key, value))
            continue;
        bool seen = false;
        for (const QString &k : out)
            seen = seen || sameName(k, key);
        if (!seen)
            out << key;
    }
    return out;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString line = key + QLatin1Char('=') + value;
    int header = findSection(section);
    if (header < 0) {
        m_lines << QLatin1Char('[') + section + QLatin1Char(']') << line;
        return;
    }
    if (const auto e = findKey(header, key)) {
        // The key keeps the spelling it has in the file, while blanks around "=" and quotes around
        // the old value go: setting "name" to y turns Name = "x" into Name=y.
        m_lines[e->line] = e->key + QLatin1Char('=') + value;
        return;
    }
    // After the section's last non-blank line, so blank separator lines
    // stay between the sections.
    int insertAt = sectionEnd(header);
    // With the header at 0, a key at 1, a blank at 2 and the next header at 3, the insertion point
    // moves from 3 to 2. The lower bound keeps it below the header when the whole body is blank.
    while (insertAt > header + 1 && m_lines[insertAt - 1].trimmed().isEmpty())
        --insertAt;
    m_lines.insert(insertAt, line);
}

void IniFile::removeKey(const QString &section, const QString &key)
{
    // Removes the first match only; if the key is repeated in the section, the next one is then
    // the one read.
    if (const auto e = findKey(findSection(section), key))
        m_lines.removeAt(e->line);
}

void IniFile::removeSection(const QString &section)
{
    const int header = findSection(section);
    if (header < 0)
        return;
    const int end = sectionEnd(header);
    // Takes the section's comments and blank lines along with its keys, up to the next header.
    m_lines.erase(m_lines.begin() + header, m_lines.begin() + end);
}

namespace mdlKDFMisc {

QString ProgramIniPath()
{
    return dataFolder() + QLatin1String("/Tessel.ini");
}

QString GetDefaultIniPath()
{
    // Only the last extension is dropped: "tool.v2.bin" gives "tool.v2".
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return dataFolder() + QLatin1Char('/') + (exe.isEmpty() ? QStringLiteral("Tessel") : exe)
        + QLatin1String(".INI");
}

QString ReadIniValue(const QString &path, const QString &section, const QString &key,
                     const QString &defaultValue)
{
    // The classic call reads into a 128-character buffer: the value comes
    // back cut to 127 characters, and so does the default.
    constexpr int maxChars = 127;
    IniFile ini;
    // The result is not needed: a failed load leaves no lines, and the lookup then gives the
    // default.
    ini.load(path);
    return ini.value(section, key, defaultValue).left(maxChars);
}

QString ReadIniSetting(const QString &section, const QString &key, const QString &defaultValue,
                       bool useProgramIni)
{
    return ReadIniValue(useProgramIni ? ProgramIniPath() : GetDefaultIniPath(), section, key,
                        defaultValue);
}

bool WriteIniValue(const QString &path, const QString &section, const QString &key,
                   const QString &value)
{
    IniFile ini;
    ini.load(path);
    ini.setValue(section, key, value);
    return ini.save(path);
}

bool WriteIniSetting(const QString &section, const QString &key, const QString &value)
{
    return WriteIniValue(GetDefaultIniPath(), section, key, value);
}

} // namespace mdlKDFMisc
