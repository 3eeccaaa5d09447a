#pragma once

// clsUpdate: the program update. The update copy of the program ("TMPUpd"
// beside "Tessel") runs UpdateProcess: it waits until the program has
// closed, moves it one version step at a time to the newest version the
// update service offers, and starts it again. The program's own Check for
// updates calls UpdateIsAvailable.
//
// Files: the program folder holds the program's files (patched in place);
// the data folder holds "Update.Log" (one quoted line a status message),
// the folder "updates" (version files, patches, their signatures and patch
// logs) and the backups under "LXBackup".
//
// A version step: the version file "<key>/<version>.ini" of the update
// service names the patch; the patch and its signature are downloaded,
// the signature, versions, sizes and old hashes checked, the files the
// patch changes backed up, the patch applied (PatchMgr) and, when that
// fails, the backup copied back.

#include "DownloadFailure.h"
#include "PatchMgr.h"
#include "ProgramUpdateFiles.h"
#include "frmUpdateProgress.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class ProgramLockFile;
class clsHTTP;

// The questions and messages of the update run; tests answer them.
class UpdatePrompter
{
public:
    virtual ~UpdatePrompter() = default;
    // The OK/Cancel prompt: true OK, false Cancel, nothing when it closed
    // without a choice.
    virtual std::optional<bool> askOkCancel(const QString &text) = 0;
    // A message with a critical icon and the given title.
    virtual void critical(const QString &title, const QString &text) = 0;
    // Retry (true) or Cancel.
    virtual bool retryCancel(const QString &text) = 0;
    // Whether a file that exists is written over: Yes (true) or No.
    virtual bool replaceFile(const QString &text) = 0;
};

// The program's own prompter: frmPrompt and message boxes.
class WindowUpdatePrompter : public UpdatePrompter
{
public:
    std::optional<bool> askOkCancel(const QString &text) override;
    void critical(const QString &title, const QString &text) override;
    bool retryCancel(const QString &text) override;
    bool replaceFile(const QString &text) override;
};

struct UpdateSettings {
    // The folder of the program files ("Tessel", "TMPUpd").
    QString programFolder;
    // Where the run writes: "Update.Log", "updates", "LXBackup".
    QString dataFolder;
    // The update service; a product key's folder lies below it.
    QUrl serviceBase = QUrl(QStringLiteral("https://updates.tessel.example/webservices/updates/"));
    // The key patches are signed with (32 raw bytes).
    QByteArray publicKey;
    // The lock file the running program holds; the run waits until it is free.
    QString lockFile;
    // The lock file an update run holds while it works, so that a program
    // starting meanwhile leaves the run's journal alone. Empty: no lock.
    QString runLockFile;
    // "Tessel.ini" with the settings TT and Verbose of section Update, and
    // the proxy of section "Proxy Info" that every request goes through.
    QString iniFile;
    // The proxy password, from the desktop keyring. Unset: the Password of
    // "Proxy Info" in iniFile, where older set-ups kept it.
    std::function<QString()> proxyPassword;
    // How long the run waits for the closing program before it asks.
    int pauseMs = 5000;
    // Caps of a patch's files (and the tests' hook into applying it).
    PatchMgr::Limits patchLimits;
    // Limits of a version file and of a patch download: the whole transfer,
    // and the longest silence of the service.
    int versionRequestMs = 60000;
    int patchRequestMs = 30 * 60 * 1000;
    int silenceMs = 15000;
    // Starts a program file; the error's text when it cannot. Unset: QProcess.
    std::function<std::optional<QString>(const QString &program)> startProgram;
    // Ends the process at once (after the program was started again).
    // Unset: std::exit.
    std::function<void(int code)> endProcess;
    // The current time (backup folder names). Unset: the clock.
    std::function<QDateTime()> now;

    // The settings of the installed program: its folder, the user's data
    // folder, the built-in key, the program's lock file.
    static UpdateSettings forProgram(const QString &programFolder, const QString &dataFolder);
};

class clsUpdate : public QObject
{
    Q_OBJECT

public:
    // What the last UpdateIsAvailable found.
    enum class CheckOutcome {
        Current,     // the service says there is nothing newer
        Available,   // a newer version exists
        Unreachable, // the service could not be asked or gave no version file
        NoVersion,   // the installed version cannot be read
        Failed,      // the updates folder cannot be made, or cancelled
    };

    clsUpdate(UpdateSettings settings, UpdatePrompter *prompter, QObject *parent = nullptr);
    ~clsUpdate() override;

    static QString AppExeName() { return QStringLiteral("Tessel"); }
    static QString ProductTitle() { return QStringLiteral("TARN Tessel Plus"); }
    // Where the update service's address is set, as a failure names it
    // after the address and the cause.
    static QString ServiceAddressPlace() { return QStringLiteral("The address is built into Tessel; no setting changes it."); }
    // "TesselTest" when TT of section Update is "true" in any case,
    // "Tessel" otherwise.
    static QString AppKeyFor(const QString &ttSetting);

    // --- The run (update copy) ---------------------------------------------
    void UpdateProcess();
    // Whether the program still runs (holds its lock file).
    bool IsAppRunning(const QString &theAppCaption);
    void PatchApplication(const QString &appExeName, const QString &appKey);

    // --- The exchange with the update service ----------------------------------
    bool UpdateIsAvailable(const QString &currentExeVersion, const QString &appKey);
    CheckOutcome lastCheck() const { return m_lastCheck; }
    // Why the last check found the service Unreachable: the address asked
    // and the cause.
    const DownloadFailure &lastCheckFailure() const { return m_checkFailure; }
    bool UpdateApplication(const QString &theFileToPatch, const QString &theVersion, const QString &appKey);
    // The version the last applied patch made; empty before.
    QString patchedToVersion() const { return m_patchedTo; }
    // Whether the last failed step put every changed file back.
    bool lastRecoverySucceeded() const { return m_recovered; }

    // Completes or undoes each patch that a killed run left half-done (its
    // journal lies beside its backup), unless another run holds the run
    // lock. False when one could be neither: the program folder may be
    // mixed, nothing more is patched, and unrecoveredBackup() names the
    // backup. The run calls it before it asks the service anything; the
    // program calls it as it starts.
    bool FinishInterruptedUpdates();
    QString unrecoveredBackup() const { return m_unrecoveredBackup; }

    // Splits text at each delimiter; with a limit other than -1 at most
    // limit pieces are split off and the rest is the last element. An empty
    // delimiter gives the text as one element; "a,b," gives "a", "b", "".
    static QStringList SplitText(const QString &text, const QString &sDelim, int nLimit = -1,
                                 Qt::CaseSensitivity bCompare = Qt::CaseSensitive);

    // The backup folder for a time: "LXBackup/20260305-140700" in the data
    // folder, with "-2", "-3" ... when one of that name exists already.
    QString BackupFolderFor(const QDateTime &when) const;

    // The window of the run (null when the check runs from the program).
    FrmUpdate *window() const { return m_window; }
    void setWindow(FrmUpdate *window);
    bool cancelled() const { return m_cancelled; }
    // Whether the run started the updated program itself.
    bool programStarted() const { return m_programStarted; }
    void cancel() { m_cancelled = true; }

    QString logPath() const;
    QString updatesFolder() const;

private:
    void ReportStatus(const QString &text, bool toNotes);
    // The address tried, the cause and where the address or the proxy is
    // set, a status line each, to the notes; nothing for no failure.
    void ReportFailure(const DownloadFailure &failure);
    void PauseBeforeUpdate();
    void WaitForProgramExit();
    void UpdateUpdater();
    void CloseUpdateWindow();
    bool DownloadUpdateInfo(const QString &appKey, const QString &version);
    bool ReadUpdateAvailable(const QString &version);
    bool Verbose() const;
    QString versionFilePath(const QString &version) const;
    QUrl serviceUrl(const QString &appKey, const QStringList &parts) const;
    bool downloadPatch(const QString &appKey, const QString &version, const QString &patchName);
    bool recover(const QString &backupFolder, const QStringList &files, const QStringList &added);
    bool takeRunLock();
    QString backupRoot() const;
    std::optional<QString> startProgram(const QString &program);
    void processEvents();

    UpdateSettings m_settings;
    UpdatePrompter *m_prompter = nullptr;
    clsHTTP *m_http = nullptr;
    QPointer<FrmUpdate> m_window;
    bool m_ownsWindow = false;
    bool m_cancelled = false;
    bool m_progressOn = false;
    bool m_recovered = true;
    bool m_programStarted = false;
    // A step left the version as it was: asking again would repeat it.
    bool m_stopPatching = false;
    CheckOutcome m_lastCheck = CheckOutcome::Current;
    DownloadFailure m_checkFailure;
    // Why the last patch or signature download failed.
    DownloadFailure m_patchFailure;
    QString m_lastReply;
    QString m_patchedTo;
    QString m_unrecoveredBackup;
    std::unique_ptr<ProgramLockFile> m_runLock;
};
