#pragma once

// A small INI file reader and writer with the rules of the classic Windows
// profile files, which the program's own "Tessel.ini" and hand-edited
// configuration follow:
//   - section and key names are compared without regard to letter case;
//   - blanks around a key and its value are dropped, and one pair of
//     matching quotes around a value is removed ("a b" reads as a b);
//   - everything else in a value is kept verbatim ("a,b" stays one text,
//     no escapes are interpreted);
//   - a line whose first non-blank character is ";" or "#" is a comment;
//   - the first occurrence of a section or key wins when one is repeated;
//   - a missing file reads as an empty file.
// Writing keeps every other line of the file as it was (comments, order,
// spelling); a new key goes after the last line of its section, a new
// section at the end of the file. A file is read as decodeFileText
// (FileText.h) finds its text (a mark, UTF-8, else Windows-1252) and saved
// in the form it was read in; a new file is Windows-1252. Lines end in
// CR LF; files are saved through QSaveFile.

#include "FileText.h"

#include <QString>
#include <QStringList>

#include <optional>

class IniFile
{
public:
    IniFile() = default;

    // Reads the file; false (and an empty object) when it cannot be read.
    bool load(const QString &path);
    // The same for a file of UTF-8 text (desktop entries, mimeapps.list).
    bool loadUtf8(const QString &path);
    // The object's lines replaced by the given text (lines cut at CR LF, LF
    // or CR).
    void setText(const QString &text);
    // The file's text as it would be saved.
    QString text() const;
    // Writes the file atomically. With ownerOnly the file is readable and
    // writable by its owner alone.
    bool save(const QString &path, bool ownerOnly = false) const;

    // The value of a key, or nothing when the section or the key is missing.
    std::optional<QString> value(const QString &section, const QString &key) const;
    QString value(const QString &section, const QString &key, const QString &defaultValue) const;
    bool contains(const QString &section, const QString &key) const;

    // Section names and the key names of one section, in file order, first
    // spelling of each.
    QStringList sections() const;
    QStringList keys(const QString &section) const;

    void setValue(const QString &section, const QString &key, const QString &value);
    void removeKey(const QString &section, const QString &key);
    void removeSection(const QString &section);

private:
    struct Entry {
        int line = -1;
        QString key;
        QString value;
    };
    // Line index of the section header, -1 when missing.
    int findSection(const QString &section) const;
    // End of the section's body (index of the next header, or line count).
    int sectionEnd(int header) const;
    std::optional<Entry> findKey(int header, const QString &key) const;

    QStringList m_lines;
    // The form the file was read in, which a save keeps.
    FileTextForm m_form = FileTextForm::Windows1252;
};

namespace mdlKDFMisc {

// The program's INI file "Tessel.ini" in the user's data folder (the
// program folder is not writable on this platform, so the user keeps the
// file beside the database).
QString ProgramIniPath();
// The module INI: the program's file name without extension and ".INI",
// in the user's data folder.
QString GetDefaultIniPath();

// Reads a value as the classic profile call does: the default when the
// file, section or key is missing, "" for a key with an empty value, and
// at most 127 characters of a value. useProgramIni picks "Tessel.ini",
// otherwise the module INI.
QString ReadIniSetting(const QString &section, const QString &key, const QString &defaultValue,
                       bool useProgramIni);
// The same on a named file.
QString ReadIniValue(const QString &path, const QString &section, const QString &key,
                     const QString &defaultValue);

// Writes a value into the module INI, creating the file and the section
// when needed. False when the file cannot be written.
bool WriteIniSetting(const QString &section, const QString &key, const QString &value);
bool WriteIniValue(const QString &path, const QString &section, const QString &key,
                   const QString &value);

} // namespace mdlKDFMisc
