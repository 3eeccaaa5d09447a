#include "ProgramUpdate.h"

#include "IniFile.h"
#include "PatchMgr.h"
#include "ProgramLock.h"
#include "UpdateServiceHttp.h"
#include "frmUpdateProgress.h"
#include "mdlKDFMiscShell.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QThread>

#include <cstdlib>

namespace {

// The name of the running program's lock in the data folder; the program
// takes it at start-up and holds it until it ends.
const QString programLockName = QStringLiteral("Tessel.lock");
// The lock an update run holds in the data folder while it works.
const QString runLockName = QStringLiteral("TMPUpd.lock");

} // namespace

// ---------------------------------------------------------------------------
// Prompter of the program

std::optional<bool> WindowUpdatePrompter::askOkCancel(const QString &text)
{
    clsCollector collector;
    collector.Add(text, QStringLiteral("prompt"));
    frmPrompt prompt(collector);
    prompt.exec();
    const QVariant result = collector.item(QStringLiteral("result"));
    if (!result.isValid())
        return std::nullopt;
    return result.toBool();
}

void WindowUpdatePrompter::critical(const QString &title, const QString &text)
{
    QMessageBox::critical(nullptr, title, text);
}

bool WindowUpdatePrompter::retryCancel(const QString &text)
{
    return QMessageBox::warning(nullptr, QStringLiteral("TARN Tessel Plus Updating"), text,
                                QMessageBox::Retry | QMessageBox::Cancel)
           == QMessageBox::Retry;
}

bool WindowUpdatePrompter::replaceFile(const QString &text)
{
    return mdlKDFMisc::AskReplaceFile(nullptr, text, QStringLiteral("TARN Tessel Plus Updating"));
}

// ---------------------------------------------------------------------------
// Settings

UpdateSettings UpdateSettings::forProgram(const QString &programFolder, const QString &dataFolder)
{
    UpdateSettings settings;
    settings.programFolder = programFolder;
    settings.dataFolder = dataFolder;
    settings.publicKey = PatchMgr::PublisherPublicKey();
    settings.lockFile = QDir(dataFolder).filePath(programLockName);
    settings.runLockFile = QDir(dataFolder).filePath(runLockName);
    settings.iniFile = mdlKDFMisc::ProgramIniPath();
    return settings;
}

// ---------------------------------------------------------------------------
// clsUpdate: the run

clsUpdate::clsUpdate(UpdateSettings settings, UpdatePrompter *prompter, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_prompter(prompter)
    , m_http(new clsHTTP(this))
{
    m_http->setSilenceTimeout(m_settings.silenceMs);
    // Every request of the run and of the check goes through the proxy of
    // the settings.
    m_http->setProxySource([this] {
        // Without a settings file there is no proxy either.
        ProxySettings proxy =
            m_settings.iniFile.isEmpty() ? ProxySettings{} : ProxyInfo::GetProxySettings(m_settings.iniFile);
        if (m_settings.proxyPassword)
            proxy.password = m_settings.proxyPassword();
        return proxy;
    });
    connect(m_http, &clsHTTP::progress, this, [this](qint64 received, qint64 total) {
        if (!m_progressOn || !m_window)
            return;
        if (total > 0 && !m_window->progressShown())
            m_window->initProgress(total);
        bool cancelNow = false;
        m_window->incrementProgress(received, cancelNow);
        if (cancelNow)
            m_http->cancelRequest();
    });
}

clsUpdate::~clsUpdate()
{
    CloseUpdateWindow();
}

QString clsUpdate::AppKeyFor(const QString &ttSetting)
{
    return ttSetting.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 ? QStringLiteral("TesselTest")
                                                                             : QStringLiteral("Tessel");
}

QString clsUpdate::logPath() const
{
    return QDir(m_settings.dataFolder).filePath(QStringLiteral("Update.Log"));
}

QString clsUpdate::updatesFolder() const
{
    return QDir(m_settings.dataFolder).filePath(QStringLiteral("updates"));
}

void clsUpdate::setWindow(FrmUpdate *window)
{
    if (m_window == window)
        return;
    if (m_window)
        m_window->disconnect(this);
    m_window = window;
    m_ownsWindow = false;
    if (m_window) {
        connect(m_window, &FrmUpdate::ClickedCancel, this, [this](bool cancelled) {
            if (!cancelled)
                return;
            m_cancelled = true;
            m_http->cancelRequest();
        });
    }
}

void clsUpdate::processEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

void clsUpdate::ReportStatus(const QString &text, bool toNotes)
{
    // The log is written line by line, so a run that ends abruptly keeps
    // every line so far. A log that cannot be written does not stop the run.
    QFile log(logPath());
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write(QByteArray("\"") + text.toUtf8() + QByteArray("\"\r\n"));
    if (m_window)
        m_window->UpdateStatusProcess(text, toNotes);
    processEvents();
}

void clsUpdate::CloseUpdateWindow()
{
    if (!m_window)
        return;
    m_window->hide();
    if (m_ownsWindow)
        delete m_window.data();
    m_window = nullptr;
    m_ownsWindow = false;
}

bool clsUpdate::Verbose() const
{
    const QString value =
        mdlKDFMisc::ReadIniValue(m_settings.iniFile, QStringLiteral("Update"), QStringLiteral("Verbose"),
                                 QStringLiteral("False"))
            .trimmed();
    if (value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    bool number = false;
    const double n = value.toDouble(&number);
    // Any other text reads as False.
    return number && n != 0.0;
}

std::optional<QString> clsUpdate::startProgram(const QString &program)
{
    if (m_settings.startProgram)
        return m_settings.startProgram(program);
    if (QProcess::startDetached(program, {}, QFileInfo(program).absolutePath()))
        return std::nullopt;
    return QStringLiteral("The program ") + QFileInfo(program).fileName() + QStringLiteral(" could not be started.");
}

void clsUpdate::UpdateProcess()
{
    const QString appKey = AppKeyFor(mdlKDFMisc::ReadIniValue(m_settings.iniFile, QStringLiteral("Update"),
                                                              QStringLiteral("TT"), QStringLiteral("False")));
    QDir().mkpath(m_settings.dataFolder);
    // One run at a time: the log and the journals of a run at work are its
    // own.
    const bool alone = takeRunLock();
    if (alone)
        QFile::remove(logPath());

    if (!m_window && qobject_cast<QApplication *>(QCoreApplication::instance())) {
        setWindow(new FrmUpdate);
        m_ownsWindow = true;
        m_window->setCursor(Qt::BusyCursor);
    }
    ReportStatus(QStringLiteral("Beginning Update Process..."), true);
    if (!alone) {
        ReportStatus(QStringLiteral("Another update is running!..."), true);
        m_cancelled = true;
    }
    ReportStatus(QStringLiteral("Checking system status..."), false);
    if (m_window)
        m_window->show();
    processEvents();
    ReportStatus(QStringLiteral("Checking Application Status..."), false);

    if (!m_cancelled)
        PauseBeforeUpdate();
    if (!m_cancelled)
        WaitForProgramExit();
    // A run killed half-way left a patch to complete or undo; nothing is
    // patched over a folder that could not be put in one piece.
    if (!m_cancelled)
        FinishInterruptedUpdates();
    if (!m_cancelled)
        UpdateUpdater();
    if (m_programStarted)
        return; // the process ends with the program started again
    if (!m_cancelled)
        PatchApplication(AppExeName(), appKey);
    if (!m_cancelled) {
        ReportStatus(QStringLiteral("Update Processing Completed!"), true);
        CloseUpdateWindow();
        processEvents();
        return;
    }
    ReportStatus(QStringLiteral("Update Processing Canceled!"), false);
    CloseUpdateWindow();
}

bool clsUpdate::takeRunLock()
{
    if (m_settings.runLockFile.isEmpty() || (m_runLock && m_runLock->isHeld()))
        return true;
    // The lock of a run that died is taken over, also one that names this
    // very process (a crash in a container); a live run may hold it for as
    // long as it takes.
    m_runLock = std::make_unique<ProgramLockFile>(m_settings.runLockFile);
    // Only a live process holding the lock is another run; where no lock
    // can be made or taken over at all there is no run to respect.
    return m_runLock->take() != ProgramLockResult::HeldByRunning;
}

QString clsUpdate::backupRoot() const
{
    return QDir(m_settings.dataFolder).filePath(QStringLiteral("LXBackup"));
}

bool clsUpdate::FinishInterruptedUpdates()
{
    m_unrecoveredBackup.clear();
    // The journal of a run at work is not an interrupted one.
    if (!takeRunLock())
        return true;
    for (const QString &journal : PatchMgr::PendingJournals(backupRoot())) {
        ReportStatus(QStringLiteral("Finishing an interrupted update..."), true);
        const PatchMgr::RecoveryResult result = PatchMgr::FinishInterruptedPatch(journal, m_settings.patchLimits);
        switch (result.outcome) {
        case PatchMgr::Recovery::Completed:
            ReportStatus(QStringLiteral("The interrupted update to ") + result.to + QStringLiteral(" was completed..."),
                         true);
            break;
        case PatchMgr::Recovery::Restored:
            ReportStatus(QStringLiteral("The interrupted update was undone; the program is back at ") + result.from
                             + QStringLiteral("..."),
                         true);
            break;
        case PatchMgr::Recovery::Failed:
            m_recovered = false;
            m_unrecoveredBackup = result.backupFolder;
            ReportStatus(result.reason, true);
            ReportStatus(QStringLiteral("COULD NOT RECOVER!..."), true);
            ReportStatus(QStringLiteral("Recovery files located in ") + result.backupFolder, true);
            ReportStatus(QStringLiteral("CONTACT TECHNICAL SUPPORT!"), true);
            return false;
        }
    }
    return true;
}

bool clsUpdate::IsAppRunning(const QString &)
{
    // The program holds its lock file for as long as it runs; a lock its
    // program left behind (killed, crashed in a container) is no running
    // program, also where it cannot be removed.
    return !m_settings.lockFile.isEmpty() && programLockHeld(m_settings.lockFile);
}

void clsUpdate::PauseBeforeUpdate()
{
    // The closing program needs a moment to end; the run goes on as soon as
    // its lock is free.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < m_settings.pauseMs && IsAppRunning(ProductTitle())) {
        processEvents();
        QThread::msleep(100);
    }
}

void clsUpdate::WaitForProgramExit()
{
    if (!IsAppRunning(ProductTitle()))
        return;
    const QString text = QStringLiteral("The update process could NOT continue because the application, ")
                         + ProductTitle()
                         + QStringLiteral(", is still running.  Please close the application then click on \"Ok\" "
                                          "to continue.  Otherwise please click on \"Cancel\".");
    for (;;) {
        const std::optional<bool> answer = m_prompter ? m_prompter->askOkCancel(text) : std::optional<bool>(false);
        if (answer && !*answer)
            break;
        // OK, or closed without a choice: look again.
        if (!IsAppRunning(ProductTitle()))
            return;
    }
    ReportStatus(QStringLiteral("Application still running!..."), true);
    ReportStatus(QStringLiteral("Update cannot Continue!....."), true);
    ReportStatus(QStringLiteral("Update Processing Canceled!"), true);
    m_cancelled = true;
    processEvents();
}

void clsUpdate::UpdateUpdater()
{
    if (m_cancelled || !m_recovered)
        return;
    ReportStatus(QStringLiteral("Checking Updater Version Information..."), false);
    const QString program = QDir(m_settings.programFolder).filePath(AppExeName());
    QString version = PrivateProfileString::GetProductVersion(program);
    const QString appKey = AppKeyFor(mdlKDFMisc::ReadIniValue(m_settings.iniFile, QStringLiteral("Update"),
                                                              QStringLiteral("TT"), QStringLiteral("False")));
    if (!UpdateIsAvailable(version, appKey))
        return;
    ReportStatus(QStringLiteral("Temporary Updater started..."), false);
    for (;;) {
        if (!UpdateIsAvailable(version, appKey)) {
            if (const std::optional<QString> failure = startProgram(program)) {
                if (m_prompter)
                    m_prompter->critical(QStringLiteral("Update Error!"), QStringLiteral("Unable to restart updater update."));
                return;
            }
            m_programStarted = true;
            CloseUpdateWindow();
            if (m_settings.endProcess)
                m_settings.endProcess(0);
            else
                std::exit(0);
            return;
        }
        if (!UpdateApplication(AppExeName(), version, appKey)) {
            if (m_prompter)
                m_prompter->critical(QStringLiteral("Update Error!"), QStringLiteral("Unable to process updater update."));
            return;
        }
        ReportStatus(QStringLiteral("Checking Updater Version Information..."), false);
        const QString patched = PrivateProfileString::GetProductVersion(program);
        if (patched == version || patched != m_patchedTo) {
            // A step must move the program to the version its patch names;
            // asking again for the same version would repeat it for ever.
            ReportStatus(QStringLiteral("The patch did not change the program's version!..."), true);
            m_patchedTo.clear();
            m_stopPatching = true;
            return;
        }
        version = patched;
    }
}

void clsUpdate::PatchApplication(const QString &appExeName, const QString &appKey)
{
    // A failed step whose files could not all be put back is not tried
    // again over the half-patched files.
    if (!m_recovered || m_stopPatching)
        return;
    const QString program = QDir(m_settings.programFolder).filePath(appExeName);
    for (;;) {
        ReportStatus(QStringLiteral("Checking ") + appKey + QStringLiteral(" Version Information..."), false);
        const QString version = PrivateProfileString::GetProductVersion(program);
        if (!UpdateIsAvailable(version, appKey))
            return;
        if (!UpdateApplication(appExeName, version, appKey))
            return;
        const QString patched = PrivateProfileString::GetProductVersion(program);
        if (patched == version || patched != m_patchedTo) {
            ReportStatus(QStringLiteral("The patch did not change the program's version!..."), true);
            return;
        }
    }
}
