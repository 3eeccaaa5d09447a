#pragma once

// The main program's part of the helper module: downloads and the check of a
// downloaded data file; files and folders; list and combo boxes; the shell,
// message boxes and windows; delimited texts; century dates. The routines
// keep no state between calls. The module's text, array, fraction price and
// division routines live in shared/ (mdlKDFMisc.h, mdlKDFMiscNumbers.h,
// SafeDivide.h) under the same namespace.
//
// Lists: a list argument is a QComboBox (combo box), a QListWidget (list
// box) or another QAbstractItemView over a list model (file list). An
// entry's item data is the int held in its Qt::UserRole; the file list has
// none. Any other widget is a kind the list routines do not know.

#include "mdlKDFMisc.h" // GetDelimitedField and the other shared text routines
#include "mdlKDFMiscNumbers.h" // FractionTextToDecimal

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class Downloader;
class QLineEdit;
class RegistryStore;

namespace mdlKDFMisc {

// ---------------------------------------------------------------------------
// Downloads and the data-file check

// Downloads base address & symbol into folder/symbol.kdf; 0 on success,
// otherwise a Downloader failure code (nothing is deleted on failure; an
// earlier file of that name stays as it was). The symbol is percent-encoded
// in the address, so it cannot add query fields, and must be a plain file
// name: a symbol such as "../x" gives Downloader::UnsafeTarget without a
// request. The address carries the member's login, so plain http to another
// machine is sent as https instead.
qint32 DownloadCompanyDatafile(const QString &symbol, const QString &folder, const QString &baseAddress);

// The quote file: <data folder>/TARNDATA/quotes.csv, the data folder being
// the user's application data folder.
QString QuoteFilePath();

// Downloads the quote service's answer for a "+"-separated symbol list into
// the quote file (replacing it only when the download succeeds). An empty
// list gives -1 without a request. One trailing "+" is cut from the list;
// each symbol is percent-encoded; every "<SYMBOLLIST>" in the template, in
// any letter case, is replaced by the list. A list whose address would be
// longer than kLongestQuoteAddress characters is asked for in parts, each
// within it, and their answers joined in order into the one file. A part
// that is an HTML page or an empty reply fails the whole download with
// Downloader::NotData, the file left as it was. The caller makes sure the
// TARNDATA folder exists.
inline constexpr qsizetype kLongestQuoteAddress = 2000;
qint32 DownloadQuoteFile(const QString &symbolList, const QString &addressTemplate);
// The same with the folder that holds TARNDATA named by the caller.
qint32 DownloadQuoteFile(const QString &symbolList, const QString &addressTemplate, const QString &dataFolder);
// The same through the caller's downloader (its limits; its cancel() ends
// the request).
qint32 DownloadQuoteFile(const QString &symbolList, const QString &addressTemplate, const QString &dataFolder,
                         Downloader &downloader);

// Judges a downloaded company data file: "File not found"; for a file of
// fewer than 200 characters, the service's error word (the text before the
// first ":", or "" when it has none) after the file is deleted; otherwise
// "OK". A file that cannot be read gives "mdlMisc_VerifyKDFFile: " and the
// reason.
QString VerifyKDFFile(const QString &path);

// ---------------------------------------------------------------------------
// Files and folders

// True when the path names an existing file (not a folder); false for an
// empty or invalid path.
bool FileExists(const QString &path);

// Deletes the file; a missing or undeletable file is ignored. Folders are
// never removed.
void DeleteFileIfAny(const QString &path);

// An existing folder becomes the process's current folder and gives 1.
// Otherwise the folder is created, one level only: 1 when that worked, 0
// when not (the current folder is then unchanged).
qint32 EnsureFolder(const QString &path);

// The system's folder for temporary files, ending with a separator.
QString GetTempFolder();

// There are no short names here: the canonical form of an existing path,
// empty when the path does not exist.
QString GetShortPath(const QString &path);

// The text after the last "." of the whole argument (it may belong to a
// folder name); empty when there is none.
QString GetFileExtension(const QString &path);

// The text after the last separator: "\" when the argument holds one, else
// "/". Empty when there is no separator at all.
QString GetFileNameFromPath(const QString &path);

// Asks the user for a folder; the chosen path trimmed of blanks, or empty
// when the user cancels.
QString BrowseForFolder(const QString &title, QWidget *owner);

// ---------------------------------------------------------------------------
// Shell and windows

// Opens a web page, a mail address or one of the program's documents with
// the desktop's program for it. Accepted: http, https and mailto addresses
// (an address beginning "www." is taken as http), and existing local files
// of the document kinds pdf, txt, log, htm, html and csv that are not
// executable. Everything else is refused as having no program for it. A
// failure is shown in a warning box owned by the window, titled with the
// program's title, naming the file or address; so is a desktop that finds
// no program for it (DesktopOpener.h), with what it said, when it has
// looked: a moment later, over whichever window is up by then if the
// asking one has gone. A file goes to a program that is not this one
// (OpenFileToRead, DesktopOpener.h): the user's own when the desktop's
// choice is this program, else the program's own window of its text.
void OpenDocument(QWidget *owner, const QString &fileOrAddress);

// The opener a control is handed for the files it writes for the user to
// read (its text listings): each opens through OpenDocument over owner (or
// over the window up by then, when owner has gone). It answers true: what
// becomes of the opening is the user's to see.
std::function<bool(const QUrl &)> DocumentOpener(QWidget *owner);

// The message-box flags (buttons 0-5, icon 16/32/48/64, default button
// 0/256/512/768) and button codes (1 OK, 2 Cancel, 3 Abort, 4 Retry,
// 5 Ignore, 6 Yes, 7 No). Shows a modal box and returns the button pressed;
// a box closed without a button gives 2 (Cancel). A carriage return alone
// counts as a line break.
qint32 ShowMessageBox(QWidget *owner, const QString &text, qint32 type, const QString &caption);
// Asks before a file is written over, for every such question of the
// program: Yes and No, No the default, so that a hurried Enter keeps the
// file. True for Yes.
bool AskReplaceFile(QWidget *owner, const QString &question, const QString &caption);

void BringToTop(QWidget *window);

// 0 stops the window's repainting, any other value resumes it.
void SetRedraw(QWidget *window, int redraw);

// True when the widget is a window of the application that has not been
// unloaded. Safe with a pointer to a window that no longer exists. (One
// routine with the controls' own, in shared/mdlKDFMiscWidgets.cpp; that
// header is not included here, as its UnloadForm would take the calls with
// a plain QWidget pointer from the templates below.)
bool IsFormLoaded(const QWidget *form);

// Closes and releases a loaded window. Returns true when the window is gone
// (closing was not refused); false leaves it loaded.
bool UnloadWindow(QWidget *form);

// Unloads the form when it is loaded, and clears the caller's variable when
// the form is then gone. A form that is not loaded is left alone and the
// variable keeps its value.
template <typename T>
void UnloadForm(T *&form)
{
    if (form && IsFormLoaded(form) && UnloadWindow(form))
        form = nullptr;
}

template <typename T>
void UnloadForm(QPointer<T> &form)
{
    if (form && IsFormLoaded(form.data()) && UnloadWindow(form.data()))
        form = nullptr;
}

// ---------------------------------------------------------------------------
// Lists (index-first argument order, except FindItemDataIndex)

// Item data of the entry as a 32-bit value, when 0 <= index < the count and
// the list is a list box or a combo box; otherwise the default, unchanged.
QVariant GetListItemData(int index, const QWidget *list, const QVariant &defaultValue);
qint32 GetListItemData(int index, const QWidget *list, qint32 defaultValue);

// The entry's text when 0 <= index < the count; otherwise the default.
QString GetListItemText(int index, const QWidget *list, const QString &defaultValue);

// Sets the entry's item data and returns true when 0 <= index < the count
// (list box or combo box); otherwise changes nothing and returns false.
bool SetListItemData(int index, QWidget *list, qint32 value);

// Selects the entry (raising the list's own selection signals) when
// 0 <= index < the count and returns the current index read back; otherwise
// -1 and the selection stays.
int SetListIndex(int index, QWidget *list);

// The first index from start to count - 1 whose item data equals the value;
// -1 when none. The start is clamped into 0 .. count - 1.
int FindItemDataIndex(const QWidget *list, qint32 value, int start);

// Finds an entry by text, -1 when none.
// exact: the first entry equal to the text without regard to case, searched
//   from the entry after `first` to the end and on from the top (a missing
//   first, or 0, searches from the top); `last` plays no part.
// not exact: the first entry from first to last whose beginning equals the
//   text without regard to case. A missing first is 0; a missing last, or
//   one at or past the count, is the last entry.
int FindListItem(const QString &text, bool exact, const QWidget *list, std::optional<int> first = std::nullopt,
                 std::optional<int> last = std::nullopt);

void SelectAllText(QLineEdit *textBox);

// ---------------------------------------------------------------------------
// Texts

// The text before the first NUL; the whole text when it holds none.
QString StripAtNull(const QString &text);

// Non-overlapping occurrences of search in text, case-sensitive; 0 for an
// empty search text.
int CountOccurrences(const QString &text, const QString &search);

// True when the item equals one field of the list without regard to case.
// The delimiter is the first character of the delimiter text. The search
// stops at the first empty field, and after the 255th field.
bool IsInDelimitedList(const QString &item, const QString &list, const QString &delimiter);

// ---------------------------------------------------------------------------
// Dates and numbers

// A date before 1950 gets 100 years added (the time of day stays); a null
// date and later dates come back unchanged.
QDateTime FixCenturyDate(const QDateTime &date);

// ---------------------------------------------------------------------------
// Settings

// Deletes the key with every key and value below it. The settings store
// stands for the registry root. The store's status, so that a delete that
// could not be stored is not taken for done: 0 deleted, -1 no such key, 5
// not stored (nothing was changed).
qint32 DeleteRegistryTree(RegistryStore &store, const QString &subKey);

} // namespace mdlKDFMisc
