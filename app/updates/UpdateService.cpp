// clsUpdate: the exchange with the update service and the version step.

#include "ProgramUpdate.h"

#include "Downloader.h"
#include "IniFile.h"
#include "PatchMgr.h"
#include "UpdateServiceHttp.h"
#include "frmUpdateProgress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Closing line for the failure paths that end an update; cancelling and a failed version check
// return without it.
const QString aborted = QStringLiteral("UPDATE PROCESS ABORTED!!");

} // namespace

// Splits at each delimiter and keeps empty parts, so "a,,b" gives "a", "" and "b". nLimit counts
// cuts, not parts: "a,b,c" with a limit of 1 gives "a" and "b,c". A limit of -1 means no limit,
// while 0 returns the text in one piece. An empty text still gives one part, the empty string.
QStringList clsUpdate::SplitText(const QString &text, const QString &sDelim, int nLimit, Qt::CaseSensitivity bCompare)
{
    // An empty delimiter is found at every position without moving forward, so without this return
    // the loop below would never end when there is no limit.
    if (sDelim.isEmpty())
        return {text};
    QStringList parts;
    qsizetype from = 0;
    for (;;) {
        if (nLimit != -1 && parts.size() >= nLimit)
            break;
        const qsizetype at = text.indexOf(sDelim, from, bCompare);
        if (at < 0)
            break;
        parts << text.mid(from, at - from);
        from = at + sDelim.size();
    }
    // Whatever follows the last cut is always added, which is why a limit of n can return n + 1
    // parts.
    parts << text.mid(from);
    return parts;
}

// Only picks a path under the data folder; the folder itself is created by the caller. Until then,
// a second call in the same second returns the same name.
QString clsUpdate::BackupFolderFor(const QDateTime &when) const
{
    // Zero-padded to the second, so two backups never share a name by
    // accident; one that exists already gets a number.
    const QDir root(QDir(m_settings.dataFolder).filePath(QStringLiteral("LXBackup")));
    const QString base = when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base;
    // Counting starts at 2, so when 20240305-140709 is taken the next candidates are
    // 20240305-140709-2 and then -3.
    for (int n = 2; QFileInfo::exists(root.filePath(name)); ++n)
        name = base + QLatin1Char('-') + QString::number(n);
    return root.filePath(name);
}

// The version becomes part of a file name, so it goes through pathInFolder. Callers treat an empty
// result as a version for which no file can be kept, and have to test for it before using the
// path.
QString clsUpdate::versionFilePath(const QString &version) const
{
    return Downloader::pathInFolder(updatesFolder(), version + QStringLiteral(".ini"));
}

// Extends the path of the configured base address: a base path of /updates with key "ABC" and
// parts "1.2" and "p.bin" becomes /updates/abc/1.2/p.bin. The key is lowercased, but the parts
// keep their case.
QUrl clsUpdate::serviceUrl(const QString &appKey, const QStringList &parts) const
{
    QUrl url = m_settings.serviceBase;
    QString path = url.path();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    path += appKey.toLower();
    for (const QString &part : parts)
        path += QLatin1Char('/') + part;
    // setPath takes decoded text by default, so a "?" or "#" inside a part is encoded and stays in
    // the path instead of starting a query or fragment.
    url.setPath(path);
    return url;
}

// Asks the service whether the installed version has an update. False alone does not mean the
// version is current: m_lastCheck tells that apart from no usable version and an unreachable
// service. A true result also leaves the version file on disk, and UpdateApplication reads the
// patch name from it.
bool clsUpdate::UpdateIsAvailable(const QString &currentExeVersion, const QString &appKey)
{
    // Set first, so that an early return for a cancel or a missing folder does not leave the
    // outcome of a previous check standing.
    m_lastCheck = CheckOutcome::Failed;
    if (m_cancelled)
        return false;
    ReportStatus(QStringLiteral("Checking for update..."), false);
    if (!FileMgr::MakePath(updatesFolder())) {
        ReportStatus(QStringLiteral("Could not create update directory!..."), true);
        ReportStatus(aborted, true);
        return false;
    }
    if (m_cancelled)
        return false;
    // A file without a version marker gives a text that is no version; the
    // service is not asked for it.
    if (!PrivateProfileString::IsUsableVersion(currentExeVersion) || versionFilePath(currentExeVersion).isEmpty()) {
        m_lastCheck = CheckOutcome::NoVersion;
        ReportStatus(QStringLiteral("Could not read the installed version!..."), true);
        return false;
    }
    if (Verbose())
        ReportStatus(QStringLiteral("Checking for update setting file...") + versionFilePath(currentExeVersion), false);
    // The service is asked every time: a version file kept from an earlier
    // check would hide a release published since.
    if (!DownloadUpdateInfo(appKey, currentExeVersion)) {
        // Cancel is tested before the outcome, because a transfer the user stopped should not be
        // reported as a service that cannot be reached.
        if (m_cancelled)
            return false;
        // A NotFound answer is not caught here; it goes on to the "Version Current" message at the
        // end.
        if (m_lastCheck == CheckOutcome::Unreachable) {
            ReportStatus(QStringLiteral("Could not reach the update service!..."), true);
            ReportFailure(m_checkFailure);
            return false;
        }
    } else {
        if (m_cancelled)
            return false;
        if (ReadUpdateAvailable(currentExeVersion)) {
            m_lastCheck = CheckOutcome::Available;
            return true;
        }
    }
    m_lastCheck = CheckOutcome::Current;
    ReportStatus(appKey + QStringLiteral(" Version Current..."), true);
    processEvents();
    return false;
}

// Fetches the version file, checks that it is one, and only then stores it under the path that
// ReadUpdateAvailable and UpdateApplication read. On a failed request or a reply of the wrong
// kind, m_lastCheck says why and nothing is written.
bool clsUpdate::DownloadUpdateInfo(const QString &appKey, const QString &version)
{
    // m_http is shared with the patch download, which sets its own longer-lived values, so the
    // timeout is set again before each kind of request.
    m_http->setTimeout(m_settings.versionRequestMs);
    const QUrl address = serviceUrl(appKey, {version + QStringLiteral(".ini")});
    m_checkFailure = DownloadFailure();
    m_lastReply = m_http->requestFileContentsFromURL(address);
    if (!m_http->succeeded()) {
        // The service answering that it has no file for this version is an
        // answer; anything else means it was not reached.
        m_lastCheck = m_http->lastCode() == Downloader::NotFound ? CheckOutcome::Current : CheckOutcome::Unreachable;
        if (m_lastCheck == CheckOutcome::Unreachable)
            m_checkFailure = m_http->failure();
        return false;
    }
    // A version file is judged by its content, not by words in its text: it
    // must say whether an update exists.
    IniFile reply;
    reply.setText(m_lastReply);
    if (!reply.contains(QStringLiteral("Product"), QStringLiteral("UpdateAvailable"))) {
        m_lastCheck = CheckOutcome::Unreachable;
        m_checkFailure = Downloader::failureOfReply(
            address, {}, DownloadFailureText::replyKind(m_lastReply.toLatin1(), QStringLiteral("version file")),
            QStringLiteral("A version file names UpdateAvailable in a section [Product]."));
        return false;
    }
    QSaveFile file(versionFilePath(version));
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // write leaves an earlier version file as it was. Latin-1 gives one byte per QChar, which is
    // why the bytes written can be compared with the length of the text.
    if (!file.open(QIODevice::WriteOnly) || file.write(m_lastReply.toLatin1()) != m_lastReply.size() || !file.commit()) {
        m_lastCheck = CheckOutcome::Failed;
        return false;
    }
    return true;
}

bool clsUpdate::ReadUpdateAvailable(const QString &version)
{
    const QString value = PrivateProfileString::ReadIniValue(QStringLiteral("Product"), QStringLiteral("UpdateAvailable"),
                                                             versionFilePath(version));
    // Only the first character counts: "1" and "10" mean an update exists, while "0", "true" and
    // an empty value do not.
    return value.toUpper().startsWith(QLatin1Char('1'));
}

// Downloads the patch and then its signature, which is stored beside it with ".sig" added. True
// means both arrived. After a failure that is not a cancel, m_patchFailure holds the reason for
// the caller to report.
bool clsUpdate::downloadPatch(const QString &appKey, const QString &version, const QString &patchName)
{
    const QString patchPath = Downloader::pathInFolder(updatesFolder(), patchName);
    const QUrl patchUrl = serviceUrl(appKey, {version, patchName});
    if (Verbose())
        ReportStatus(QStringLiteral("Checking for update setting file...") + patchUrl.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery),
                     false);
    m_progressOn = true;
    m_lastReply.clear();
    m_http->setTimeout(m_settings.patchRequestMs);
    m_http->setMaxSize(m_settings.patchLimits.maxTotalSize);
    // The window's Cancel must reach the transfer; the update copy shows no
    // other window.
    m_http->setAcceptUserInput(m_window != nullptr);
    m_lastReply = m_http->requestFileFromURL(patchUrl, patchPath);
    m_http->setAcceptUserInput(false);
    m_progressOn = false;
    if (m_window)
        m_window->terminateProgress();
    if (m_cancelled)
        return false;
    if (m_lastReply != QLatin1String("Success")) {
        m_patchFailure = m_http->failure();
        return false;
    }
    m_http->setTimeout(m_settings.versionRequestMs);
    // A signature is tiny compared with a patch, so the patch's size limit is replaced by 4096 for
    // this request.
    m_http->setMaxSize(4096);
    if (m_http->requestFileFromURL(serviceUrl(appKey, {version, patchName + QStringLiteral(".sig")}),
                                   patchPath + QStringLiteral(".sig"))
        != QLatin1String("Success")) {
        if (!m_cancelled)
            m_patchFailure = m_http->failure();
        // Also runs after a cancel, so no patch is left behind without its signature.
        QFile::remove(patchPath);
        return false;
    }
    return true;
}

// Does nothing for a failure that was never filled in, so callers may pass theirs without testing
// it first.
void clsUpdate::ReportFailure(const DownloadFailure &failure)
{
    if (!failure.failed())
        return;
    for (const QString &line : DownloadFailureText::lines(failure, ServiceAddressPlace()))
        ReportStatus(line, true);
}

// Copies the backed-up files over the program folder, then removes what the patch added. It stops
// at the first file that fails and leaves the rest untouched; an added file that is not there
// counts as done.
bool clsUpdate::recover(const QString &backupFolder, const QStringList &files, const QStringList &added)
{
    // Without a prompter both questions are answered with no, so an unattended run neither retries
    // nor replaces on request.
    const FileMgr::CopyPrompts prompts{
        [this](const QString &text) { return m_prompter && m_prompter->retryCancel(text); },
        [this](const QString &text) { return m_prompter && m_prompter->replaceFile(text); }};
    for (const QString &name : files) {
        if (!FileMgr::CopyFileChecked(backupFolder, name, m_settings.programFolder, name, false, false, prompts).isEmpty())
            return false;
    }
    // Files the patch added are taken away again.
    for (const QString &name : added) {
        const QString path = Downloader::pathInFolder(m_settings.programFolder, name);
        if (!path.isEmpty() && QFileInfo::exists(path) && !QFile::remove(path))
            return false;
    }
    return true;
}

// Needs the version file that UpdateIsAvailable stored for the same version. The order is
// download, signature, check, backup, patch, and recovery if patching fails; the program folder is
// not written to before ApplyPatch. m_patchedTo stays empty unless the patch was applied.
bool clsUpdate::UpdateApplication(const QString &, const QString &theVersion, const QString &appKey)
{
    m_patchedTo.clear();
    if (m_cancelled)
        return false;
    ReportStatus(QStringLiteral("Update Available..."), false);
    processEvents();
    const QString versionFile = versionFilePath(theVersion);
    const QString patchName =
        versionFile.isEmpty() ? QString()
                              : PrivateProfileString::ReadIniValue(QStringLiteral("PatchFile"), QStringLiteral("PatchLocation"), versionFile);
    ReportStatus(QStringLiteral("Downloading Patchfile...") + patchName, false);
    if (m_cancelled)
        return false;

    m_patchFailure = DownloadFailure();
    const auto downloadFailed = [this] {
        ReportStatus(QStringLiteral("Could not download patch file!..."), true);
        ReportFailure(m_patchFailure);
        ReportStatus(aborted, true);
        return false;
    };
    // The patch name comes from the service: a plain file name only.
    const QString patchPath =
        patchName == QLatin1String("Empty") ? QString() : Downloader::pathInFolder(updatesFolder(), patchName);
    if (patchPath.isEmpty())
        return downloadFailed();
    const QString signaturePath = patchPath + QStringLiteral(".sig");
    // Both files must be present to skip the download; if either is missing, both are fetched
    // again.
    if (!QFileInfo::exists(patchPath) || !QFileInfo::exists(signaturePath)) {
        const bool downloaded = downloadPatch(appKey, theVersion, patchName);
        if (m_cancelled)
            return false;
        if (!downloaded || !QFileInfo::exists(patchPath))
            return downloadFailed();
    }

    // Nothing of the patch is trusted before its signature is: a patch kept
    // from an earlier try is checked again.
    if (!PatchMgr::VerifyPatchFile(patchPath, m_settings.publicKey)) {
        // Both files go, otherwise the next try would find the pair, skip the download and fail on
        // the same patch again.
        QFile::remove(patchPath);
        QFile::remove(signaturePath);
        ReportStatus(QStringLiteral("The patch file is not signed by the publisher!..."), true);
        return downloadFailed();
    }
    // Versions, sizes and the files the patch expects are checked before
    // anything is backed up or written.
    const PatchMgr::CheckResult check = PatchMgr::CheckPatch(m_settings.programFolder, patchPath, theVersion, m_settings.patchLimits);
    if (check.code != PatchMgr::Applied) {
        // Only an invalid patch is deleted. After any other refusal the pair stays, and a later
        // try can use it without downloading.
        if (check.code == PatchMgr::InvalidPatch) {
            QFile::remove(patchPath);
            QFile::remove(signaturePath);
        }
        ReportStatus(QStringLiteral("PATCH PROCESS FAILED!..."), true);
        ReportStatus(check.reason, true);
        ReportStatus(aborted, true);
        return false;
    }

    ReportStatus(QStringLiteral("Backing up file to be patched..."), false);
    processEvents();
    const QString backupFolder = BackupFolderFor(m_settings.now ? m_settings.now() : QDateTime::currentDateTime());
    if (m_cancelled)
        return false;
    // The listed files, and every file the patch replaces or deletes, on
    // every channel: a failed patch must find its files to put back.
    QStringList backupFiles = SplitText(
        PrivateProfileString::ReadIniValue(QStringLiteral("Recovery"), QStringLiteral("backupfiles"), versionFile).trimmed(),
        QStringLiteral(","));
    QStringList added;
    // If the list names a.exe and b.dll, and the patch replaces b.dll and c.dll and adds d.dll,
    // then a.exe, b.dll and c.dll are backed up. d.dll has no earlier copy, so it goes into added
    // for recover to delete.
    for (const PatchMgr::FileEntry &entry : check.manifest.files) {
        if (entry.action == PatchMgr::FileAction::Add)
            added << entry.name;
        else if (!backupFiles.contains(entry.name))
            backupFiles << entry.name;
    }
    const FileMgr::CopyPrompts prompts{
        [this](const QString &text) { return m_prompter && m_prompter->retryCancel(text); },
        [this](const QString &text) { return m_prompter && m_prompter->replaceFile(text); }};
    if (!FileMgr::MakePath(backupFolder)) {
        ReportStatus(QStringLiteral("Could not backup file to patch !..."), true);
        ReportStatus(aborted, true);
        return false;
    }
    for (const QString &name : backupFiles) {
        if (m_settings.patchLimits.beforeStep && !m_settings.patchLimits.beforeStep(QStringLiteral("backup ") + name))
            return false;
        if (!FileMgr::CopyFileChecked(m_settings.programFolder, name, backupFolder, name, false, false, prompts).isEmpty()) {
            ReportStatus(QStringLiteral("Could not backup file to patch !..."), true);
            ReportStatus(aborted, true);
            processEvents();
            return false;
        }
    }

    if (m_window)
        m_window->setCancelEnabled(false);
    // The last place where a cancel is honoured; past this point the method runs through to
    // success or recovery.
    if (m_cancelled)
        return false;
    ReportStatus(QStringLiteral("Applying patch"), false);
    processEvents();
    m_recovered = true;
    // The journal beside the backup lets the next start or run complete or
    // undo a patch that a kill cut short.
    const QString journal = PatchMgr::JournalFor(backupFolder);
    const short result =
        PatchMgr::ApplyPatch(m_settings.programFolder, patchPath, theVersion, m_settings.patchLimits, journal);
    if (result == PatchMgr::Interrupted)
        return false; // stopped as a kill would stop it: nothing is undone
    if (result == PatchMgr::Applied) {
        m_patchedTo = check.manifest.to;
        ReportStatus(QStringLiteral("The patch was successfully applied..."), false);
        ReportStatus(PrivateProfileString::ReadIniValue(QStringLiteral("VersionInfo"), QStringLiteral("ReleaseNotes"), versionFile),
                     true);
        processEvents();
        if (m_window)
            m_window->setCancelEnabled(true);
        return true;
    }
    ReportStatus(QStringLiteral("PATCH PROCESS FAILED!..."), true);
    ReportStatus(QStringLiteral("Beginning Recovery Process!..."), true);
    if (!recover(backupFolder, backupFiles, added)) {
        // The journal stays: the next start or run tries again.
        m_recovered = false;
        ReportStatus(QStringLiteral("COULD NOT RECOVER!..."), true);
        ReportStatus(QStringLiteral("Recovery files located in ") + backupFolder, true);
        ReportStatus(QStringLiteral("CONTACT TECHNICAL SUPPORT!"), true);
        processEvents();
        return false;
    }
    // Removed only once the old files are back, because a journal left here would make the next
    // start act on a patch that is already undone. The result is still false, as the update did
    // not happen; m_recovered stays true to show that the files were restored.
    QFile::remove(journal);
    return false;
}
