/*
 * Offers the program's self-update and carries it through separate runs. In the running program,
 * CheckForUpdates asks the service, gets the user's consent, copies the program beside itself and
 * registers that copy as the pending update before it closes the program. runProgramUpdate is the
 * work of the copy, and finishInterruptedProgramUpdate deals at a start with what a broken-off
 * update left behind. CheckForUpdates reaches windows and settings through the callbacks that
 * installCheckForUpdates fills in, so the order of its steps is kept apart from the user
 * interface.
 */
#include "ProgramUpdateCommand.h"

#include "DownloadFailure.h"
#include "FileCause.h"
#include "IniFile.h"
#include "ProgramUpdate.h"
#include "UpdateServiceHttp.h"
#include "ZRDRegistry.h"
#include "ICommandHost.h"
#include "clsProgressMeter.h"
#include "ProgramContext.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include <sys/stat.h>
#include <unistd.h>

// Must differ from clsUpdate::AppExeName(): CheckForUpdates tells the copy from the program by
// that name alone.
QString UpdateCopyName()
{
    return QStringLiteral("TMPUpd");
}

// Looks at owner and mode bits of the folder itself, not of its parents. A folder of this user
// with mode 0755 passes; with 0775 the group's write bit is set and the answer is false, as it is
// for a folder owned by root when an ordinary user runs the program.
bool FolderWritableByUserAlone(const QString &folder)
{
    struct stat info {};
    const QByteArray native = QFile::encodeName(folder);
    // A path that cannot be examined, or is no folder, counts as not writable, so self-update is
    // not offered.
    if (::stat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    // access adds what the mode bits cannot show, such as a file system mounted read-only.
    return info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0
           && ::access(native.constData(), W_OK) == 0;
}

// The progress callbacks and testSwitch may be unset. The other callbacks are called without a
// test, and an empty std::function throws, so a host must fill them in.
void CheckForUpdates(const CheckForUpdatesHost &host)
{
    // Only the program under its own name checks; the update copy never does.
    const QFileInfo program(host.programFile);
    if (program.completeBaseName().compare(clsUpdate::AppExeName(), Qt::CaseInsensitive) != 0)
        return;
    const QString folder = program.absolutePath();
    if (!FolderWritableByUserAlone(folder)) {
        host.message(QStringLiteral("This copy of Tessel was installed for all users of the computer.  "
                                    "Updates of Tessel come from your system's package manager."));
        return;
    }

    if (host.showProgress)
        host.showProgress(QStringLiteral("TARN Tessel Updater"), QStringLiteral("Checking for updates ..."));
    const QString key = clsUpdate::AppKeyFor(host.testSwitch ? host.testSwitch() : QString());
    std::unique_ptr<clsUpdate> checker = host.makeChecker();
    const bool available = checker->UpdateIsAvailable(
        PrivateProfileString::GetProductVersion(QDir(folder).filePath(clsUpdate::AppExeName())), key);
    // Outcome, failure and folder are copied out here because the messages below need them after
    // the checker is gone.
    const clsUpdate::CheckOutcome outcome = checker->lastCheck();
    const DownloadFailure checkFailure = checker->lastCheckFailure();
    const QString updatesFolder = checker->updatesFolder();
    checker.reset();
    if (host.hideProgress)
        host.hideProgress();

    if (!available) {
        // Only a service that answered "nothing newer" means up to date.
        switch (outcome) {
        case clsUpdate::CheckOutcome::Current:
            host.message(QStringLiteral("No updates available.  Tessel is up to date."));
            break;
        case clsUpdate::CheckOutcome::NoVersion:
            host.message(QStringLiteral("The installed version of Tessel cannot be read, so no update can be "
                                        "checked for."));
            break;
        case clsUpdate::CheckOutcome::Failed: {
            // The service answered; its answer could not be kept.
            const QString cause = fileUseCause(updatesFolder, FileUse::WriteFolder);
            // Both texts go into one arg call, so a "%2" inside the folder's path is not taken for
            // a placeholder. Without a cause the brackets are left out too.
            host.message(QStringLiteral("Tessel could not check for updates: its folder for updates, %1, cannot be "
                                        "written%2.")
                             .arg(updatesFolder, cause.isEmpty() ? QString() : QStringLiteral(" (") + cause + u')'));
            break;
        }
        default: {
            // The service's address is the program's own, not a setting.
            const QStringList details = DownloadFailureText::lines(checkFailure, clsUpdate::ServiceAddressPlace());
            host.message(QStringLiteral("Tessel could not reach its update service.\r\r") + details.join(u'\r')
                         + QStringLiteral("\r\rPlease try again later."));
            break;
        }
        }
        return;
    }
    if (!host.askYesNo(QStringLiteral("Tessel Update Manager"),
                       QStringLiteral("An update is available. In order to update Tessel must close now. \r"
                                      "Click Yes to update now or No to cancel.")))
        return;

    const QString copy = QDir(folder).filePath(UpdateCopyName());
    // QFile::copy refuses to write over a file that exists, so a copy left by an earlier update
    // has to go first.
    QFile::remove(copy);
    QFile source(program.absoluteFilePath());
    if (!source.copy(copy)) {
        host.message(QStringLiteral("Tessel GetUpdates error: ") + QString::number(int(source.error()))
                     + QLatin1Char('\r') + source.errorString());
        return;
    }
    // The copy runs the update and rewrites the program: only its owner may
    // change it.
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCoreApplication::processEvents();
    // The path is set before the close because a successful close leaves no later step here to set
    // it. When the user keeps the program open, it is cleared again below; otherwise the next
    // ordinary exit would start the update.
    host.setPendingUpdate(copy);
    if (host.closeProgram())
        return;
    host.message(QStringLiteral("You have chosen not to close TARN Tessel. Update cancelled!\r\r"
                                "Save any changes and try again."));
    host.setPendingUpdate(QString());
}

// The handler keeps references to context and window, so both must outlive it. A new host is built
// for each use of the command.
void installCheckForUpdates(ProgramContext &context, ICommandHost &window)
{
    window.setCommandHandler(QStringLiteral("mnuHelpGetUpdates"), [&context, &window] {
        CheckForUpdatesHost host;
        host.programFile = QCoreApplication::applicationFilePath();
        host.dataFolder = context.registry().dataFolder();
        host.testSwitch = [] {
            return mdlKDFMisc::ReadIniSetting(QStringLiteral("Update"), QStringLiteral("TT"), QStringLiteral("False"), true);
        };
        // The checker gets only this object's address. Being static, it is made at the first use
        // of the command and stays for later ones.
        static WindowUpdatePrompter prompter;
        // Refers to this very host, which works because CheckForUpdates finishes before the
        // handler returns. A copy of the host kept for longer would hold a dangling reference.
        host.makeChecker = [&host, &context] {
            UpdateSettings settings =
                UpdateSettings::forProgram(QFileInfo(host.programFile).absolutePath(), host.dataFolder);
            settings.proxyPassword = [&context] { return context.registry().ProxyPassword(); };
            return std::make_unique<clsUpdate>(settings, &prompter);
        };
        // Override cursors are stacked, so each call needs exactly one hideProgress.
        // CheckForUpdates hides before it shows a result or a question, and those boxes appear
        // with the normal cursor.
        host.showProgress = [&context, &window](const QString &title, const QString &text) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            context.objProgressMeter = std::make_shared<clsProgressMeter>();
            context.objProgressMeter->Show(title, QString(), false, 0, window.ownerWindow(), false, false);
            context.objProgressMeter->SetMessage(text);
            context.objProgressMeter->Refresh();
        };
        host.hideProgress = [&context] {
            QApplication::restoreOverrideCursor();
            if (context.objProgressMeter)
                context.objProgressMeter->Hide();
            context.objProgressMeter.reset();
        };
        host.message = [&window](const QString &text) {
            QMessageBox::information(window.ownerWindow(), ProgramContext::programTitle(), text);
        };
        host.askYesNo = [&window](const QString &caption, const QString &text) {
            return QMessageBox::question(window.ownerWindow(), caption, text, QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::Yes)
                   == QMessageBox::Yes;
        };
        host.closeProgram = [&window] { return window.ownerWindow()->close(); };
        host.setPendingUpdate = [&context](const QString &path) { context.strPendingUpdate = path; };
        CheckForUpdates(host);
    });
}

// Runs in the copy, whose own path is the one read here. Its folder is also the program's folder,
// because CheckForUpdates puts the copy beside the program.
void runProgramUpdate(ProgramContext &context)
{
    const QString programFolder = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    WindowUpdatePrompter prompter;
    UpdateSettings settings = UpdateSettings::forProgram(programFolder, context.registry().dataFolder());
    settings.proxyPassword = [&context] { return context.registry().ProxyPassword(); };
    clsUpdate update(settings, &prompter);
    update.UpdateProcess();
}

// An empty result covers two cases: no pending journal under "LXBackup", or journals that
// FinishInterruptedUpdates could settle. It works without a prompter, and the caller shows the
// returned text.
QString finishInterruptedProgramUpdate(const QString &programFolder, const QString &dataFolder)
{
    // Most starts find nothing to do and make no update object.
    if (PatchMgr::PendingJournals(QDir(dataFolder).filePath(QStringLiteral("LXBackup"))).isEmpty())
        return QString();
    clsUpdate update(UpdateSettings::forProgram(programFolder, dataFolder), nullptr);
    if (update.FinishInterruptedUpdates())
        return QString();
    return QStringLiteral("An update of Tessel was interrupted, and its files could neither be completed nor put "
                          "back.  Tessel may not work as it should.\r\rThe files as they were before the update "
                          "are in ")
           + update.unrecoveredBackup()
           + QStringLiteral(".  Please install Tessel again or contact technical support.");
}
