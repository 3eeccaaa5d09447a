#pragma once

// The save panel's rules that need no window: the file-type list, the file
// pattern of a type, the path built by OK on the file page, which stored
// record a name names, and the "|"-separated column widths.

#include <QString>
#include <QStringList>

namespace ZRDSaveLogic {

// The entries of a file-type list text: its "|"-separated fields that are
// not blank, with every double quote removed (the field itself untrimmed).
QStringList filterListEntries(const QString &filterList);

// The file pattern of a file-type entry: the text inside its parentheses
// ("KDF files (*.KDF)" gives "*.KDF"), the trimmed entry when it has none,
// "*.*" for an empty entry.
QString filePatternOf(const QString &fileTypeText);

// The extension a file type adds to a name without one: its first pattern
// without stars (".KDF"); empty when the pattern names no extension
// ("*.*", "*", an empty type).
QString extensionOf(const QString &fileTypeText);

// The full path OK hands back on the file page: a name without a folder
// goes into the folder; a file name (not the folder part) without a point
// gets the type's extension. Empty when the name is blank.
QString buildSavePath(const QString &typedName, const QString &folder, const QString &fileTypeText);

// The files the file list shows for a folder and a file type: those whose
// names match the type's patterns, letter case ignored ("*.SDF" lists
// "rich.sdf"), in name order with letter case ignored. None for a folder
// that cannot be read.
QStringList listedFiles(const QString &folder, const QString &fileTypeText);

// The file a path names among the files listed in its folder: the path
// itself when one of them has exactly its name, or none has it with letter
// case ignored; otherwise the listed one (of several, the first whose name
// before the ending is as in the path). ("/d/rich.SDF", {"rich.sdf"}) ->
// "/d/rich.sdf"; ("/d/pair.SDF", {"Pair.SDF", "pair.sdf"}) -> "/d/pair.sdf";
// ("/d/new.SDF", {"rich.sdf"}) -> "/d/new.SDF".
QString listedSpelling(const QString &path, const QStringList &listed);

// The file OK names on the file page: buildSavePath, spelt as the listed
// file of its folder it differs from only in letter case (listedSpelling),
// for the user saw that file listed and meant it: it then exists, and is
// asked about before it is written over. Empty when the name is blank.
QString chosenSavePath(const QString &typedName, const QString &folder, const QString &fileTypeText);

// The line that tells what a grey Save waits for: the captions of the
// boxes still empty, as their labels show them (access-key marks and a
// closing colon left out). {} -> ""; {"Description"} -> "Fill in
// Description to save."; {"Name", "&Description:"} -> "Fill in Name and
// Description to save."; three or more are listed with commas.
QString saveWaitsFor(const QStringList &emptyCaptions);

// Whether a save under typedName and typedDescription names the record
// stored under storedName and storedDescription: the same texts once cut of
// their surrounding blanks, letter case ignored ("ACME " and "Acme" name one
// record). With nameAlone the names decide by themselves, for the records
// the library keeps one of per name (review reports).
bool namesTheRecord(const QString &typedName, const QString &typedDescription, const QString &storedName,
                    const QString &storedDescription, bool nameAlone = false);

// Field i (from 1) of a "|"-separated width text as a whole number; a
// missing or non-numeric field gives 0, a negative one 0.
int widthField(const QString &widths, int i);

} // namespace ZRDSaveLogic
