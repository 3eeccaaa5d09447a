#pragma once

// Small helpers of the program update: one value of an INI file, the product
// version of a program file, and file copies that check their target first.
//
// The product version is a marker compiled into the program binary
// ("@(#)TESSEL-PRODUCT-VERSION:" followed by the version and a null byte),
// so the version of a file on disk is read without running it.

#include <QString>

#include <functional>

namespace PrivateProfileString {

// The text a file without a version marker gives. It is never a version:
// the update code refuses it before it asks the update service anything.
inline constexpr char16_t NoVersionInfo[] = u"No Version Info available!";

// The value of a key, cut to 511 characters; "Empty" when the file, the
// section or the key is missing; "" for a key present with an empty value.
// Sections and keys are found without regard to case.
QString ReadIniValue(const QString &section, const QString &key, const QString &file);

// The product version compiled into the program file: "1.4.2"; the text
// NoVersionInfo when the file holds no marker or cannot be read.
QString GetProductVersion(const QString &file);

// The version compiled into this program.
QString RunningProductVersion();

// Whether a text from GetProductVersion is a usable version (not empty and
// not the NoVersionInfo text).
bool IsUsableVersion(const QString &version);

} // namespace PrivateProfileString

namespace FileMgr {

// The questions a checked copy may ask. Unset members answer Cancel / No.
struct CopyPrompts {
    // Retry (true) or Cancel (false).
    std::function<bool(const QString &text)> retryCancel;
    // Whether the target that exists is written over: Yes (true) or No.
    std::function<bool(const QString &text)> replaceFile;
};

// The file's length in bytes as a decimal number; "" for an empty path or a
// file that cannot be measured.
QString GetFileLength(const QString &path);
// The ending of the temporary file a copy is written to beside its target
// before it is renamed over it.
inline constexpr char16_t CopySuffix[] = u".tessel-copy";

// Free bytes of the file system holding the path (or its nearest existing
// folder); 0 when unknown.
double GetDriveFreeSpace(const QString &path);
// Whether the file system holding the path (or its nearest existing folder)
// is mounted and ready.
bool IsDriveReady(const QString &path);

// Copies (or with move, renames) sourceFolder/sourceName to
// targetFolder/targetName. Empty on success, otherwise "DRIVENOTREADY",
// "NOROOM", "FILEEXISTS", "NOTPLAINNAME" (a name that is not a plain file
// name), "WRITEPROTECTED" (no permission, the user gave up) or the
// upper-cased text of the error that stopped the copy. A copy goes to a
// temporary file beside the target and is renamed over it, so a failed copy
// leaves the old target as it was.
QString CopyFileChecked(const QString &sourceFolder, const QString &sourceName, const QString &targetFolder,
                        const QString &targetName, bool move, bool askBeforeOverwrite,
                        const CopyPrompts &prompts = {});

// True when every level of the folder path exists afterwards.
bool MakePath(const QString &path);

} // namespace FileMgr
