/*
 * Checks a signed patch archive, applies it to a program folder, and completes or undoes an
 * application that was cut short. ApplyPatch runs CheckPatch, records the plan with WriteJournal,
 * unpacks each new file beside its target, renames the files into place, compares the result with
 * the manifest's checksums and then removes the journal. A journal that remains is found by
 * PendingJournals and handed to FinishInterruptedPatch, which works out from checksums on disk how
 * far the patch got. The journal is written in the manifest's own format, so parseManifest reads
 * both. VerifyPatchFile is a separate call: neither CheckPatch nor ApplyPatch looks at the
 * signature.
 */
#include "PatchMgr.h"

#include "Downloader.h"
#include "FileCause.h"
#include "FileSync.h"
#include "IniFile.h"
#include "ProgramUpdateFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <openssl/evp.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef TESSEL_UPDATE_PUBLIC_KEY
// Hex text that PublisherPublicKey turns into bytes. A build may define its own value, which must
// decode to exactly 32 bytes, or VerifySignature refuses every signature.
#define TESSEL_UPDATE_PUBLIC_KEY "39167ec98f606209c4c637ec7f4e878ea79652952b2f76cfcb451a7df7addfcc"
#endif

namespace PatchMgr {

namespace {

// Caps the manifest entry while it is unpacked into memory, and also the journal when
// FinishInterruptedPatch reads it back.
constexpr qint64 maxManifestSize = 64 * 1024;
const QString manifestName = QStringLiteral("manifest.ini");
// Prefix of the new files inside the archive: an entry named bin/tool is stored as files/bin/tool.
// The prefix is not part of the name in the manifest.
const QString payloadFolder = QStringLiteral("files/");
// Staged new files carry this ending until they are renamed over their
// targets.
const QString stagedSuffix = QStringLiteral(".tessel-new");
// Ties a journal to its backup folder: JournalFor appends this ending and FinishInterruptedPatch
// chops it off to find the backup again.
const QString journalSuffix = QStringLiteral(".journal");

struct ZipCloser {
    // Closes the archive without writing anything back, which suits one opened read-only.
    // unique_ptr does not call this for a null pointer, so a failed open needs no special case.
    void operator()(zip_t *z) const { zip_discard(z); }
};
struct ZipFileCloser {
    // An entry must be closed before its archive is. readEntry keeps to this because the entry is
    // its local and the archive belongs to the caller.
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;
using ZipFilePtr = std::unique_ptr<zip_file_t, ZipFileCloser>;

ZipPtr openZip(const QString &path)
{
    int error = 0;
    // Gives a null pointer when the file cannot be opened as an archive. The libzip error code is
    // dropped, and callers have to test the pointer.
    return ZipPtr(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
}

// Streams one archive entry to a sink, stopping past the cap whatever the
// archive claims the entry's size is. False when the entry is missing, damaged
// or larger than the cap.
template <typename Sink>
bool readEntry(zip_t *archive, const QString &name, qint64 cap, Sink &&sink)
{
    // Returns the entry's position, or -1 when there is none. Zero is a valid index, hence the
    // test for less than zero.
    const zip_int64_t index = zip_name_locate(archive, name.toUtf8().constData(), 0);
    if (index < 0)
        return false;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, zip_uint64_t(index), 0, &stat) != 0)
        return false;
    // An early refusal that saves unpacking when the archive admits to a size over the cap. The
    // running total below is what enforces the limit.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > zip_uint64_t(cap))
        return false;
    ZipFilePtr file(zip_fopen_index(archive, zip_uint64_t(index), 0));
    if (!file)
        return false;
    char buffer[64 * 1024];
    qint64 total = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        total += n;
        // Exactly cap bytes are still accepted: with a cap of 65536, an entry of 65536 bytes
        // passes and one of 65537 fails. The test comes before the sink, so the sink never
        // receives more than cap bytes. It may already hold part of the entry when false is
        // returned, so callers must discard what they collected.
        if (total > cap)
            return false;
        if (!sink(buffer, qint64(n)))
            return false;
    }
}

// Accepts 64 lower-case hex digits, the form FileSha256 produces. Checksums are later compared as
// plain bytes, so an upper-case digest would never match; parseManifest lowers the case before
// calling this.
bool isHexDigest(const QByteArray &text)
{
    if (text.size() != 64)
        return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// Reads a manifest or a journal; sections it does not know, such as the journal's own, are
// ignored. On failure it returns nothing and puts the cause in reason. A returned manifest has
// both versions, at least one file, no name twice, and valid checksums wherever the action needs
// them, and the rest of the code relies on that.
std::optional<Manifest> parseManifest(const QByteArray &text, QString &reason)
{
    IniFile ini;
    ini.setText(QString::fromUtf8(text));
    Manifest manifest;
    manifest.from = ini.value(QStringLiteral("Patch"), QStringLiteral("From"), QString());
    manifest.to = ini.value(QStringLiteral("Patch"), QStringLiteral("To"), QString());
    if (manifest.from.isEmpty() || manifest.to.isEmpty()) {
        reason = QStringLiteral("The patch names no versions.");
        return std::nullopt;
    }
    // Sections are numbered from 1 without gaps, since reading ends at the first number that has
    // no Name: with File1, File2 and File4, only two entries are read. WriteJournal numbers its
    // sections the same way.
    for (int i = 1;; ++i) {
        const QString section = QStringLiteral("File%1").arg(i);
        if (!ini.contains(section, QStringLiteral("Name")))
            break;
        FileEntry entry;
        entry.name = ini.value(section, QStringLiteral("Name"), QString());
        const QString action = ini.value(section, QStringLiteral("Action"), QString()).toLower();
        if (action == QLatin1String("replace"))
            entry.action = FileAction::Replace;
        else if (action == QLatin1String("add"))
            entry.action = FileAction::Add;
        else if (action == QLatin1String("delete"))
            entry.action = FileAction::Delete;
        else {
            reason = QStringLiteral("Unknown action for ") + entry.name + QLatin1Char('.');
            return std::nullopt;
        }
        entry.oldSha256 = ini.value(section, QStringLiteral("OldSHA256"), QString()).toLatin1().toLower();
        entry.newSha256 = ini.value(section, QStringLiteral("NewSHA256"), QString()).toLatin1().toLower();
        bool modeOk = false;
        // The mode is octal text: 644 becomes 420 decimal and 755 becomes 493. The upper bound of
        // 0777 leaves only the permission bits, so a patch cannot ask for set-user-ID or similar
        // bits.
        entry.mode = ini.value(section, QStringLiteral("Mode"), QStringLiteral("644")).toInt(&modeOk, 8);
        if (!modeOk || entry.mode < 0 || entry.mode > 0777) {
            reason = QStringLiteral("Bad mode for ") + entry.name + QLatin1Char('.');
            return std::nullopt;
        }
        // An added file has no earlier content and a deleted one has no new content, so those
        // checksums may be absent. Replace needs both.
        const bool needsOld = entry.action != FileAction::Add;
        const bool needsNew = entry.action != FileAction::Delete;
        if ((needsOld && !isHexDigest(entry.oldSha256)) || (needsNew && !isHexDigest(entry.newSha256))) {
            reason = QStringLiteral("Missing or bad checksum for ") + entry.name + QLatin1Char('.');
            return std::nullopt;
        }
        // Two entries with one name would share a target and a staged file, and the second would
        // overwrite the first before the renames begin.
        for (const FileEntry &other : manifest.files) {
            if (other.name == entry.name) {
                reason = QStringLiteral("The patch names ") + entry.name + QStringLiteral(" twice.");
                return std::nullopt;
            }
        }
        manifest.files.append(entry);
    }
    if (manifest.files.isEmpty()) {
        reason = QStringLiteral("The patch changes no file.");
        return std::nullopt;
    }
    return manifest;
}

// The patch log: new for every attempt; a log that cannot be written does
// not stop the patch.
class PatchLog
{
public:
    PatchLog(const QString &patchPath, const QString &version)
    {
        // The log lies in the patch's own folder and is named after the version passed in, so
        // version 1.2 gives 1.2.log. Opening it truncates the log of an earlier attempt.
        const QString path = Downloader::pathInFolder(QFileInfo(patchPath).absolutePath(), version + QStringLiteral(".log"));
        if (path.isEmpty())
            return;
        m_file.setFileName(path);
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            m_file.setFileName(QString());
    }
    // Writes the message's line; returns whether the patch goes on.
    bool message(unsigned id, const QString &text = QString())
    {
        const QString line = LogLine(id, text);
        if (!line.isEmpty() && m_file.isOpen()) {
            m_file.write(line.toUtf8() + "\r\n");
            // Flushed line by line, so that the lines written so far survive if the process is
            // killed during the patch.
            m_file.flush();
        }
        return ContinuesAfter(id);
    }

private:
    QFile m_file;
};

bool writeAllAndSync(QFile &file)
{
    // The flush has to come first: fsync covers only what has reached the system, not what QFile
    // still holds in its own buffer.
    return file.flush() && ::fsync(file.handle()) == 0;
}


// Whether the step may be taken (a test may stop the work before it).
bool mayTake(const Limits &limits, const QString &step)
{
    // With no callback set, every step goes ahead. A refusal makes the callers return at once
    // without cleaning up, which leaves the disk as a kill at that point would; recovery can be
    // tried out that way. Step names look like "stage bin/tool" or "rename bin/tool".
    return !limits.beforeStep || limits.beforeStep(step);
}

// These words go into the journal and must stay the ones parseManifest understands, or an
// interrupted patch could not be read back.
QByteArray actionText(FileAction action)
{
    switch (action) {
    case FileAction::Add:
        return "add";
    case FileAction::Delete:
        return "delete";
    case FileAction::Replace:
        break;
    }
    return "replace";
}

bool removeJournal(const QString &journalPath)
{
    // A journal that is already gone counts as removed; only one that still exists after the
    // attempt is a failure.
    if (!QFile::remove(journalPath) && QFileInfo::exists(journalPath))
        return false;
    syncFolder(QFileInfo(journalPath).absolutePath(), nullptr);
    return true;
}

} // namespace

// Gives the log text for a message number. The first group passes the caller's text through, the
// named ones have fixed wording and ignore it, and an unknown number gives an empty string, for
// which PatchLog writes no line.
QString LogLine(unsigned id, const QString &text)
{
    switch (id) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 9:
    case 10:
    case 11:
    case 12:
        return text;
    case StartingPatch:
        return QStringLiteral("Starting Patch Process");
    case PatchComplete:
        return QStringLiteral("Patch Processing Complete");
    case AbortLocationDialog:
        return QStringLiteral("Aborted on Patch File Loaction Dialog (ID #13)");
    case AbortInvalidPatch:
        return QStringLiteral("Aborted on Invalid Patch File (ID #14)");
    case AbortPasswordDialog:
        return QStringLiteral("Aborted on Password Dialog (ID #15)");
    case AbortInvalidPassword:
        return QStringLiteral("Aborted on Invalid Password (ID #16)");
    case AbortNextDisk:
        return QStringLiteral("Aborted on Next Disk Dialog (ID #17)");
    case AbortInvalidDisk:
        return QStringLiteral("Aborted on Invalid Disk Alert (ID #18)");
    case AbortLocation:
        return QStringLiteral("Aborted on Location Dialog (ID #20)");
    case SearchingSystem:
        return QStringLiteral("Searching for system to update");
    default:
        return QString();
    }
}

bool ContinuesAfter(unsigned id)
{
    // The numbers 13 to 18 and AbortLocation end a patch; every other number, known or not, lets
    // it go on.
    return !((id >= 13 && id <= 18) || id == AbortLocation);
}

// Compares versions part by part as numbers, so 1.9 to 1.10 is a step forward although it would
// not be as text. False also covers equal versions and any version that is not made of digits and
// single dots.
bool IsNewerVersion(const QString &from, const QString &to)
{
    const auto numbers = [](const QString &version) -> std::optional<QList<quint32>> {
        QList<quint32> parts;
        for (const QString &part : version.split(QLatin1Char('.'))) {
            // Nine digits at most, so that every part fits.
            if (part.isEmpty() || part.size() > 9)
                return std::nullopt;
            for (const QChar c : part) {
                if (c < u'0' || c > u'9')
                    return std::nullopt;
            }
            parts << part.toUInt();
        }
        // Trailing zeros are dropped so that 1.2 and 1.2.0 both become the list 1, 2 and count as
        // equal. Without this the longer list would compare as newer.
        while (!parts.isEmpty() && parts.last() == 0)
            parts.removeLast();
        return parts;
    };
    const std::optional<QList<quint32>> older = numbers(from);
    const std::optional<QList<quint32>> newer = numbers(to);
    if (!older || !newer)
        return false;
    return std::lexicographical_compare(older->begin(), older->end(), newer->begin(), newer->end());
}

bool VerifySignature(const QByteArray &data, const QByteArray &signature, const QByteArray &publicKey)
{
    // The lengths are checked before the raw pointers go to OpenSSL, which is told to read 32 key
    // bytes regardless of the array's real size.
    if (publicKey.size() != 32 || signature.size() != 64)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char *>(publicKey.constData()), 32),
        &EVP_PKEY_free);
    if (!key)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // The digest argument stays null because Ed25519 does its own hashing; OpenSSL rejects a
    // digest here.
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // Ed25519 is verified in one call over the whole data. The result is 1 for a good signature,
    // and 0 or a negative number otherwise, so it must be compared with 1 and not merely tested
    // for non-zero.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                            size_t(signature.size()), reinterpret_cast<const unsigned char *>(data.constData()),
                            size_t(data.size()))
           == 1;
}

// Expects the signature as 64 raw bytes in a file beside the patch, with .sig added to the full
// name: p.zip goes with p.zip.sig. The patch is read into memory whole, since the verification
// takes its data in one piece. A missing or unreadable file counts as not verified.
bool VerifyPatchFile(const QString &patchPath, const QByteArray &publicKey)
{
    QFile patch(patchPath);
    QFile signature(patchPath + QStringLiteral(".sig"));
    if (!patch.open(QIODevice::ReadOnly) || !signature.open(QIODevice::ReadOnly) || signature.size() != 64)
        return false;
    return VerifySignature(patch.readAll(), signature.readAll(), publicKey);
}

QByteArray PublisherPublicKey()
{
    return QByteArray::fromHex(QByteArrayLiteral(TESSEL_UPDATE_PUBLIC_KEY));
}

// Returns lower-case hex, or an empty array when the file is missing or cannot be read. An empty
// array never equals a checksum that parseManifest required, so callers can compare directly and a
// missing file simply does not match.
QByteArray FileSha256(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return QByteArray();
    return hash.result().toHex();
}

// Changes nothing on disk. InvalidPatch means the patch itself is unusable, SystemMismatch that
// the program folder is not in the state it expects. The manifest is put into the result as soon
// as it is parsed, so it is also there when a later test fails.
CheckResult CheckPatch(const QString &programFolder, const QString &patchPath, const QString &version,
                       const Limits &limits)
{
    CheckResult result;
    const auto fail = [&result](PatchResult code, const QString &reason) {
        result.code = code;
        result.reason = reason;
        return result;
    };
    const ZipPtr archive = openZip(patchPath);
    if (!archive)
        return fail(InvalidPatch, QStringLiteral("The patch file is not a readable archive."));
    QByteArray manifestText;
    if (!readEntry(archive.get(), manifestName, maxManifestSize, [&](const char *data, qint64 n) {
            manifestText.append(data, n);
            return true;
        }))
        return fail(InvalidPatch, QStringLiteral("The patch holds no readable manifest."));
    QString reason;
    const std::optional<Manifest> manifest = parseManifest(manifestText, reason);
    if (!manifest)
        return fail(InvalidPatch, reason);
    result.manifest = *manifest;
    // The patch must start from exactly the given version text; here 1.2 and 1.2.0 differ, unlike
    // in IsNewerVersion.
    if (manifest->from != version)
        return fail(InvalidPatch, QStringLiteral("The patch is for version ") + manifest->from
                                      + QStringLiteral(", not ") + version + QLatin1Char('.'));
    // A signed patch is still refused when it does not lead forward: one
    // run would otherwise step back and forth between two versions.
    if (!IsNewerVersion(manifest->from, manifest->to))
        return fail(InvalidPatch, QStringLiteral("The patch leads from ") + manifest->from + QStringLiteral(" to ")
                                      + manifest->to + QStringLiteral(", not to a newer version."));

    qint64 total = 0;
    for (const FileEntry &entry : manifest->files) {
        // Every name is resolved before its file is touched; an empty path means that the name
        // does not lead into the program folder.
        const QString target = Downloader::pathInFolder(programFolder, entry.name);
        if (target.isEmpty())
            return fail(InvalidPatch, QStringLiteral("The patch names a file outside the program folder."));
        if (entry.action != FileAction::Delete) {
            // Only the presence and stated size of the new file are checked at this point. Its
            // content is hashed when ApplyPatch unpacks it.
            const zip_int64_t index =
                zip_name_locate(archive.get(), (payloadFolder + entry.name).toUtf8().constData(), 0);
            zip_stat_t stat;
            zip_stat_init(&stat);
            if (index < 0 || zip_stat_index(archive.get(), zip_uint64_t(index), 0, &stat) != 0
                || !(stat.valid & ZIP_STAT_SIZE))
                return fail(InvalidPatch, QStringLiteral("The patch lacks the file ") + entry.name + QLatin1Char('.'));
            // Each size is held to the per-file limit before it is converted to a signed number
            // and added to the total.
            if (stat.size > zip_uint64_t(limits.maxFileSize))
                return fail(InvalidPatch, QStringLiteral("The file ") + entry.name + QStringLiteral(" is too large."));
            total += qint64(stat.size);
            if (total > limits.maxTotalSize)
                return fail(InvalidPatch, QStringLiteral("The patch is too large."));
        }
        const QFileInfo info(target);
        if (entry.action == FileAction::Add) {
            // A file that is already there is accepted only when it is the
            // one the patch would write (an earlier attempt got this far).
            if (info.exists() && FileSha256(target) != entry.newSha256)
                return fail(SystemMismatch, entry.name + QStringLiteral(" is already present."));
            continue;
        }
        // Replace and Delete both need the old file present with its old checksum. A file that an
        // earlier attempt already replaced or deleted therefore ends as SystemMismatch, so a
        // half-applied patch has to go through FinishInterruptedPatch instead of being applied
        // again.
        if (!info.isFile())
            return fail(SystemMismatch, entry.name + QStringLiteral(" is missing."));
        if (FileSha256(target) != entry.oldSha256)
            return fail(SystemMismatch, entry.name + QStringLiteral(" is not the expected version."));
    }
    return result;
}

// Applies the patch in phases: check, journal, staging, renames and deletions, final comparison.
// Until the third phase is over no target has changed, so a failure there only drops the staged
// files. Any return other than Applied after the journal was written leaves the journal behind for
// FinishInterruptedPatch. An empty journalPath means that no record is kept.
short ApplyPatch(const QString &programFolder, const QString &patchPath, const QString &version, const Limits &limits,
                 const QString &journalPath)
{
    PatchLog log(patchPath, version);
    log.message(SearchingSystem);
    const CheckResult check = CheckPatch(programFolder, patchPath, version, limits);
    if (check.code != Applied) {
        log.message(InfoMessage, check.reason);
        log.message(check.code == SystemMismatch ? AbortLocation : AbortInvalidPatch);
        return check.code;
    }
    log.message(StartingPatch);

    // What is about to be done is recorded before the program folder
    // changes, so that a process killed half-way leaves enough behind to
    // complete or undo it.
    if (!journalPath.isEmpty()) {
        if (!mayTake(limits, QStringLiteral("journal")))
            return Interrupted;
        // The folder is stored as an absolute path because recovery may run from another working
        // directory; FinishInterruptedPatch refuses a relative one.
        if (!WriteJournal(journalPath, QDir::cleanPath(QDir(programFolder).absolutePath()), check.manifest)) {
            log.message(InfoMessage, QStringLiteral("Could not record the patch before applying it."));
            return WriteFailed;
        }
    }

    // Every new file is written and checked beside its target before any
    // target changes.
    QStringList staged;
    // Removes only staged files and does not take back renames or deletions already made. Recovery
    // then finds no staged copy for the new files still outstanding and turns to the backup.
    const auto dropStaged = [&staged] {
        for (const QString &path : staged)
            QFile::remove(path);
    };
    // CheckPatch closed its own handle on return, so the archive is opened again here.
    const ZipPtr archive = openZip(patchPath);
    if (!archive) {
        log.message(AbortInvalidPatch);
        return InvalidPatch;
    }
    for (const FileEntry &entry : check.manifest.files) {
        if (entry.action == FileAction::Delete)
            continue;
        if (!mayTake(limits, QStringLiteral("stage ") + entry.name))
            return Interrupted;
        const QString stagedPath = Downloader::pathInFolder(programFolder, entry.name) + stagedSuffix;
        QFile out(stagedPath);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            log.message(InfoMessage, QStringLiteral("Could not write ") + entry.name + QStringLiteral(": ")
                                         + out.errorString());
            dropStaged();
            return WriteFailed;
        }
        // Listed as soon as the file exists, so that a partly written one is removed too.
        staged << stagedPath;
        QCryptographicHash hash(QCryptographicHash::Sha256);
        bool written = true;
        // The cap applies again to the bytes really unpacked. The checksum is taken over the same
        // bytes that are written, which saves reading the file back. A short write makes the sink
        // return false and so ends the reading.
        const bool read = readEntry(archive.get(), payloadFolder + entry.name, limits.maxFileSize,
                                    [&](const char *data, qint64 n) {
                                        hash.addData(QByteArrayView(data, n));
                                        written = out.write(data, n) == n;
                                        return written;
                                    });
        if (!read || !written || !writeAllAndSync(out)) {
            log.message(InfoMessage, QStringLiteral("Could not unpack ") + entry.name + QLatin1Char('.'));
            log.message(written ? AbortInvalidPatch : InfoMessage);
            out.close();
            dropStaged();
            return written ? InvalidPatch : WriteFailed;
        }
        out.close();
        if (hash.result().toHex() != entry.newSha256) {
            log.message(InfoMessage, entry.name + QStringLiteral(" in the patch is damaged."));
            log.message(AbortInvalidPatch);
            dropStaged();
            return InvalidPatch;
        }
        // The mode is set before the rename, so the target never appears under its final name with
        // the wrong permissions. Unlike a mode given at creation, chmod is not narrowed by the
        // umask.
        if (::chmod(QFile::encodeName(stagedPath).constData(), mode_t(entry.mode)) != 0) {
            log.message(InfoMessage, QStringLiteral("Could not set the mode of ") + entry.name + QLatin1Char('.'));
            dropStaged();
            return WriteFailed;
        }
    }

    // From here on targets change one by one, in manifest order. The staged names are rebuilt from
    // target and suffix and must match those used above.
    for (const FileEntry &entry : check.manifest.files) {
        const QString target = Downloader::pathInFolder(programFolder, entry.name);
        if (!mayTake(limits, (entry.action == FileAction::Delete ? QStringLiteral("delete ") : QStringLiteral("rename "))
                                 + entry.name))
            return Interrupted;
        if (entry.action == FileAction::Delete) {
            if (limits.beforeReplace && !limits.beforeReplace(entry.name)) {
                log.message(InfoMessage, QStringLiteral("Could not delete ") + entry.name + QLatin1Char('.'));
                dropStaged();
                return WriteFailed;
            }
            log.message(InfoMessage, QStringLiteral("Deleting ") + entry.name);
            // A file that has vanished in the meantime is as good as deleted; only one that is
            // still there is an error.
            if (!QFile::remove(target) && QFileInfo::exists(target)) {
                log.message(InfoMessage, QStringLiteral("Could not delete ") + entry.name + QLatin1Char('.'));
                dropStaged();
                return WriteFailed;
            }
            continue;
        }
        if (limits.beforeReplace && !limits.beforeReplace(entry.name)) {
            log.message(InfoMessage, QStringLiteral("Could not replace ") + entry.name + QLatin1Char('.'));
            dropStaged();
            return WriteFailed;
        }
        log.message(InfoMessage, (entry.action == FileAction::Add ? QStringLiteral("Adding ")
                                                                   : QStringLiteral("Updating "))
                                     + entry.name);
        // Staged file and target share a folder, so the rename stays within one file system and
        // swaps the file in a single step: a reader sees either the old file or the new one, never
        // a partial one.
        if (::rename(QFile::encodeName(target + stagedSuffix).constData(), QFile::encodeName(target).constData())
            != 0) {
            log.message(InfoMessage, QStringLiteral("Could not replace ") + entry.name + QStringLiteral(": ")
                                         + fileErrorCause(errno, FileUse::WriteFolder));
            dropStaged();
            return WriteFailed;
        }
        // Its staged name no longer exists after the rename, so a later dropStaged has nothing to
        // do for it.
        staged.removeAll(target + stagedSuffix);
    }
    syncFolder(programFolder, nullptr);

    // The program is started only when what is on disk is what was signed.
    for (const FileEntry &entry : check.manifest.files) {
        const QString target = Downloader::pathInFolder(programFolder, entry.name);
        const bool good = entry.action == FileAction::Delete ? !QFileInfo::exists(target)
                                                             : FileSha256(target) == entry.newSha256;
        // The journal is still in place on this return, so the mismatch can be settled by
        // FinishInterruptedPatch.
        if (!good) {
            log.message(InfoMessage, entry.name + QStringLiteral(" does not match the patch after writing."));
            return VerifyFailed;
        }
    }
    if (!journalPath.isEmpty()) {
        if (!mayTake(limits, QStringLiteral("finish")))
            return Interrupted;
        // Comes last, once the folder is known to match. A failure to remove it does not fail the
        // patch: recovery would find every entry done and only have to clear the record.
        removeJournal(journalPath);
    }
    log.message(PatchComplete);
    return Applied;
}

// The journal: the program folder, then the manifest as the patch gave it
// (already checked), so that reading it back uses the manifest's reader.
bool WriteJournal(const QString &journalPath, const QString &programFolder, const Manifest &manifest)
{
    // A line break in the path would end the Program line early and let the rest be read as
    // further lines of the journal, so such a folder is refused.
    if (programFolder.contains(QLatin1Char('\n')) || programFolder.contains(QLatin1Char('\r')))
        return false;
    QByteArray text = "[Journal]\r\nProgram=" + programFolder.toUtf8() + "\r\n[Patch]\r\nFrom=" + manifest.from.toUtf8()
                      + "\r\nTo=" + manifest.to.toUtf8() + "\r\n";
    int n = 0;
    for (const FileEntry &entry : manifest.files) {
        text += "[File" + QByteArray::number(++n) + "]\r\nName=" + entry.name.toUtf8() + "\r\nAction="
                + actionText(entry.action) + "\r\n";
        // Writes just the checksums that parseManifest demands for the action, so an added file
        // gets only NewSHA256. The mode goes out in base 8, since it is read back that way: 420 is
        // written as 644.
        if (entry.action != FileAction::Add)
            text += "OldSHA256=" + entry.oldSha256 + "\r\n";
        if (entry.action != FileAction::Delete)
            text += "NewSHA256=" + entry.newSha256 + "\r\n";
        text += "Mode=" + QByteArray::number(entry.mode, 8) + "\r\n";
    }
    // QSaveFile writes to a temporary file and renames it on commit, so a kill leaves either a
    // complete journal or none under this name. The patch does not start unless the folder sync
    // succeeds as well.
    QSaveFile file(journalPath);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit()
           && syncFolder(QFileInfo(journalPath).absolutePath(), nullptr);
}

QString JournalFor(const QString &backupFolder)
{
    // Cleaning the path drops a trailing slash, so /b/1.2/ gives /b/1.2.journal beside the backup
    // folder and not a file inside it.
    return QDir::cleanPath(backupFolder) + journalSuffix;
}

// Lists the journals directly in the backup root, sorted by name; a missing folder gives an empty
// list.
QStringList PendingJournals(const QString &backupRoot)
{
    const QDir root(backupRoot);
    QStringList journals;
    for (const QString &name :
         root.entryList({QStringLiteral("*") + journalSuffix}, QDir::Files | QDir::Hidden, QDir::Name))
        journals << root.filePath(name);
    return journals;
}

// Brings a half-applied patch to one of two clean ends, all new or all old. It decides by
// checksums on disk and not by any progress record, so it can be stopped and run again from
// wherever it got to. The journal goes last; while the outcome is Failed the files may be in
// between.
RecoveryResult FinishInterruptedPatch(const QString &journalPath, const Limits &limits)
{
    RecoveryResult result;
    // A path without the journal ending leaves backupFolder empty, which the test below turns into
    // a failure.
    if (journalPath.endsWith(journalSuffix))
        result.backupFolder = journalPath.chopped(journalSuffix.size());
    const auto failed = [&result](const QString &reason) {
        result.outcome = Recovery::Failed;
        result.reason = reason;
        return result;
    };
    QFile file(journalPath);
    if (result.backupFolder.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > maxManifestSize)
        return failed(QStringLiteral("The record of the interrupted update cannot be read."));
    const QByteArray text = file.readAll();
    file.close();
    IniFile ini;
    ini.setText(QString::fromUtf8(text));
    const QString program = ini.value(QStringLiteral("Journal"), QStringLiteral("Program"), QString());
    QString reason;
    const std::optional<Manifest> manifest = parseManifest(text, reason);
    if (!manifest || program.isEmpty() || !QDir::isAbsolutePath(program))
        return failed(QStringLiteral("The record of the interrupted update is damaged."));
    result.from = manifest->from;
    result.to = manifest->to;

    // Holds an entry with its paths resolved once. All names are checked while the list is built,
    // before any file is changed.
    struct Item {
        FileEntry entry;
        QString target;
        QString staged;
    };
    QList<Item> items;
    for (const FileEntry &entry : manifest->files) {
        const QString target = Downloader::pathInFolder(program, entry.name);
        if (target.isEmpty())
            return failed(QStringLiteral("The record of the interrupted update is damaged."));
        items.append({entry, target, target + stagedSuffix});
    }
    // Tells whether the target is as the patch wants it. Together with isUndone this sorts each
    // file: the new checksum means done, the old one undone, and a damaged or missing file to be
    // replaced is neither and needs work in both directions.
    const auto isDone = [](const Item &item) {
        return item.entry.action == FileAction::Delete ? !QFileInfo::exists(item.target)
                                                       : FileSha256(item.target) == item.entry.newSha256;
    };
    const auto isUndone = [](const Item &item) {
        return item.entry.action == FileAction::Add ? !QFileInfo::exists(item.target)
                                                    : FileSha256(item.target) == item.entry.oldSha256;
    };
    // Staged files that were never renamed, and copies cut short.
    const auto clearLeftovers = [&]() -> bool {
        for (const Item &item : std::as_const(items)) {
            for (const QString &leftover : {item.staged, item.target + QString::fromUtf16(FileMgr::CopySuffix)}) {
                if (!QFileInfo::exists(leftover))
                    continue;
                if (!mayTake(limits, QStringLiteral("clear ") + QFileInfo(leftover).fileName()))
                    return false;
                QFile::remove(leftover);
            }
        }
        syncFolder(program, nullptr);
        return true;
    };
    // Cleans up first and removes the journal last, so that a stop in between leaves the record
    // and the next run can repeat the cleaning.
    const auto finish = [&](Recovery outcome) {
        if (!clearLeftovers() || !mayTake(limits, QStringLiteral("finish")))
            return failed(QStringLiteral("Stopped."));
        if (!removeJournal(journalPath))
            return failed(QStringLiteral("The record of the interrupted update cannot be removed."));
        result.outcome = outcome;
        return result;
    };

    // Complete the patch when every file it still has to write lies staged
    // and whole: the journal was written only after every check passed.
    bool complete = true;
    // One missing piece rules out completion. With A already renamed, B staged whole and C staged
    // only in part, C fails the test and all three go back to the old state. A pending deletion
    // needs nothing staged and never stands in the way.
    for (const Item &item : std::as_const(items)) {
        if (item.entry.action != FileAction::Delete && !isDone(item)
            && FileSha256(item.staged) != item.entry.newSha256)
            complete = false;
    }
    if (complete) {
        for (const Item &item : std::as_const(items)) {
            if (isDone(item))
                continue;
            if (!mayTake(limits, QStringLiteral("complete ") + item.entry.name))
                return failed(QStringLiteral("Stopped."));
            if (item.entry.action == FileAction::Delete) {
                // The result is not looked at here, because the pass over all items below checks
                // whether the file is really gone.
                QFile::remove(item.target);
                continue;
            }
            // A kill may have come between the staged file's writing and its
            // mode.
            const QByteArray staged = QFile::encodeName(item.staged);
            // A failure only ends the loop. The check below then finds an entry not done, and
            // control goes on to the backup.
            if (::chmod(staged.constData(), mode_t(item.entry.mode)) != 0
                || ::rename(staged.constData(), QFile::encodeName(item.target).constData()) != 0)
                break;
        }
        syncFolder(program, nullptr);
        bool done = true;
        for (const Item &item : std::as_const(items))
            done = done && isDone(item);
        if (done)
            return finish(Recovery::Completed);
    }

    // Otherwise the backup goes back. Every copy needed is checked first,
    // so that a missing backup leaves the folder as it was found.
    for (const Item &item : std::as_const(items)) {
        // An added file is undone by removing it, and an untouched file needs nothing, so neither
        // requires a backup copy.
        if (item.entry.action == FileAction::Add || isUndone(item))
            continue;
        const QString backup = Downloader::pathInFolder(result.backupFolder, item.entry.name);
        // The copy must match the old checksum in the manifest, so a wrong or shortened backup is
        // noticed before any file is overwritten.
        if (backup.isEmpty() || FileSha256(backup) != item.entry.oldSha256)
            return failed(QStringLiteral("The backup of ") + item.entry.name + QStringLiteral(" is missing or damaged."));
    }
    for (const Item &item : std::as_const(items)) {
        // Files already back in their old state are skipped, which lets a run that was stopped
        // here carry on where it left off.
        if (isUndone(item))
            continue;
        if (item.entry.action == FileAction::Add) {
            if (!mayTake(limits, QStringLiteral("remove ") + item.entry.name))
                return failed(QStringLiteral("Stopped."));
            if (!QFile::remove(item.target) && QFileInfo::exists(item.target))
                return failed(item.entry.name + QStringLiteral(" could not be removed."));
            continue;
        }
        if (!mayTake(limits, QStringLiteral("restore ") + item.entry.name))
            return failed(QStringLiteral("Stopped."));
        const QString copy =
            FileMgr::CopyFileChecked(result.backupFolder, item.entry.name, program, item.entry.name, false, false);
        // An empty string means the copy succeeded; otherwise the text is the cause and is passed
        // on in the reason.
        if (!copy.isEmpty())
            return failed(item.entry.name + QStringLiteral(" could not be put back: ") + copy);
    }
    syncFolder(program, nullptr);
    // Reads every file again rather than relying on the copy's answer. The journal and the staged
    // files are cleared only after all entries are back in their old state.
    for (const Item &item : std::as_const(items)) {
        if (!isUndone(item))
            return failed(item.entry.name + QStringLiteral(" could not be put back."));
    }
    return finish(Recovery::Restored);
}

} // namespace PatchMgr
