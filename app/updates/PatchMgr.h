#pragma once

// Applies one program patch to the program folder and keeps the patch log.
//
// A patch is a zip archive holding "manifest.ini" and whole files:
//
//   [Patch]
//   From=1.4.1            the version the patch starts from
//   To=1.4.2              the version it makes
//   [File1]               File1, File2, ... without gaps
//   Name=Tessel           a plain file name in the program folder
//   Action=replace        replace, add or delete
//   OldSHA256=<hex>       the file before (replace, delete)
//   NewSHA256=<hex>       the file after (replace, add)
//   Mode=755              permission bits of the new file, octal
//
// and "files/<Name>" for each replaced or added file. The publisher signs
// the whole archive with Ed25519; the signature travels beside it as
// "<patch>.sig" (64 raw bytes) and is checked before anything else.
//
// Applying checks the manifest, the sizes and every old hash before it
// writes; new files are written beside their targets, synced, renamed over
// them and hashed again. The patch log ("<version>.log" beside the patch)
// is written new for every attempt, one line a message, CR LF.
//
// A patch of several files cannot be put in place in one step. Given a
// journal, ApplyPatch records the patch in it (the program folder, the
// versions and every file with its hashes) before it writes anything into
// the program folder, and removes it once every file is in place. The
// journal lies beside the backup of the files the patch changes
// ("LXBackup/20260305-140700.journal" beside "LXBackup/20260305-140700"). A
// process killed in between leaves the journal behind, and
// FinishInterruptedPatch completes the patch from the staged new files or,
// when they are not all there, puts the backup back: the program folder
// holds one version or the other, never a mix.

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace PatchMgr {

// Result codes of ApplyPatch. 0 is success; the others name the message
// that stopped the patch.
enum PatchResult : short {
    Applied = 0,
    InvalidPatch = 14,   // not a patch, damaged, or not for this version
    SystemMismatch = 20, // the folder does not hold the files the patch expects
    WriteFailed = 31,    // a file could not be written or renamed
    VerifyFailed = 32,   // a written file does not have the expected content
    Interrupted = 33,    // Limits::beforeStep stopped it; nothing was undone
};

// The messages of a patch run, by the id the patch log keys them on.
// Ids 1-4 and 9-12 carry a text of their own; 13-18 and 20 stop the patch.
enum MessageId : unsigned {
    InfoMessage = 1,
    StartingPatch = 7,
    PatchComplete = 8,
    AbortLocationDialog = 13,
    AbortInvalidPatch = 14,
    AbortPasswordDialog = 15,
    AbortInvalidPassword = 16,
    AbortNextDisk = 17,
    AbortInvalidDisk = 18,
    ConfirmLocation = 19,
    AbortLocation = 20,
    SearchingSystem = 22,
};

// The patch log line for a message id ("" when the id writes nothing), and
// whether the patch goes on after it.
QString LogLine(unsigned id, const QString &text = QString());
bool ContinuesAfter(unsigned id);

enum class FileAction { Replace, Add, Delete };

struct FileEntry {
    QString name;
    FileAction action = FileAction::Replace;
    QByteArray oldSha256; // lower-case hex
    QByteArray newSha256;
    int mode = 0644;
};

struct Manifest {
    QString from;
    QString to;
    QList<FileEntry> files;
};

// Caps that keep a damaged or hostile archive from filling the disk.
struct Limits {
    qint64 maxFileSize = qint64(512) << 20;
    qint64 maxTotalSize = qint64(1) << 30;
    // Called before each file is put in place; false stops the patch there
    // as a failed write (tests use it to fail a patch half-way).
    std::function<bool(const QString &name)> beforeReplace;
    // Called before each step on disk that a kill could cut short, with the
    // step's name: "journal", "stage Tessel", "rename Tessel", "delete
    // old.dat", "restore Tessel", "remove notes.txt", "finish" (and the
    // update run's "backup Tessel"). False stops at once and leaves
    // everything as it is, as a kill would; the kill tests stop there.
    std::function<bool(const QString &step)> beforeStep;
};

// Whether `to` is a later version than `from`. Both must be dotted numbers;
// they are compared number by number, and trailing zeros name the same
// version: ("1.0.9", "1.0.10") -> true, ("1.0.0", "1.0") -> false,
// ("1.0.0", "1.0.1-beta") -> false (a version that cannot be ordered).
bool IsNewerVersion(const QString &from, const QString &to);

// Whether signature is a valid Ed25519 signature of data under publicKey
// (32 raw bytes).
bool VerifySignature(const QByteArray &data, const QByteArray &signature, const QByteArray &publicKey);
// The same for a patch file and its "<patch>.sig".
bool VerifyPatchFile(const QString &patchPath, const QByteArray &publicKey);

// The public key that patches of this program are signed with.
QByteArray PublisherPublicKey();

struct CheckResult {
    PatchResult code = Applied;
    QString reason; // what failed, for the log; "" on success
    Manifest manifest;
};

// Reads the patch and checks it against the folder without writing
// anything: the manifest, From equal to version, To newer than From, plain
// names, entry sizes within the limits, and the old hash of every replaced
// or deleted file.
CheckResult CheckPatch(const QString &programFolder, const QString &patchPath, const QString &version,
                       const Limits &limits = {});

// Applies the patch. Writes the patch log "<version>.log" in the patch's
// folder. Returns Applied or the code of the failure. With a journal path,
// the journal is written before the program folder changes and removed
// after success; after a failure it stays until the caller has put the
// backup back (or FinishInterruptedPatch has).
short ApplyPatch(const QString &programFolder, const QString &patchPath, const QString &version,
                 const Limits &limits = {}, const QString &journalPath = QString());

// The journal that goes with a backup folder: its path plus ".journal".
QString JournalFor(const QString &backupFolder);
// Writes the journal of a patch to the program folder, synced to disk.
bool WriteJournal(const QString &journalPath, const QString &programFolder, const Manifest &manifest);
// The journals left in a folder of backups, oldest first.
QStringList PendingJournals(const QString &backupRoot);

enum class Recovery {
    Completed, // every file of the patch is in place
    Restored,  // every file is back as it was before the patch
    Failed,    // neither could be done; the journal stays
};

struct RecoveryResult {
    Recovery outcome = Recovery::Failed;
    QString from;         // the versions of the patch, from the journal
    QString to;
    QString backupFolder; // the backup that goes with the journal
    QString reason;       // what failed; "" otherwise
};

// Puts the program folder named in the journal in one piece again: the
// patch is completed when every file it still has to write lies staged and
// whole, otherwise the backup beside the journal is put back (the files the
// patch adds are removed). Staged and half-copied files are cleared, and
// the journal is removed unless the outcome is Failed. Running it again
// after a kill of its own gives the same outcome.
RecoveryResult FinishInterruptedPatch(const QString &journalPath, const Limits &limits = {});

// SHA-256 of a file as lower-case hex; empty when it cannot be read.
QByteArray FileSha256(const QString &path);

} // namespace PatchMgr
