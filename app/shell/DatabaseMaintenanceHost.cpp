#include "DatabaseMaintenanceHost.h"

#include "DatabaseMaintenance.h"
#include "DesktopPlaces.h"
#include "MainWindowDocument.h"
#include "OwnFiles.h"
#include "StartupPrompts.h"
#include "TerminationSignal.h"
#include "UpdateScript.h"
#include "ZRDClock.h"
#include "ZRDRegistry.h"
#include "ICommandHost.h"
#include "clsProgressMeter.h"
#include "mdlDocument.h"
#include "mdlKDFMiscShell.h"
#include "mdlMarlow.h"
#include "zrdLoader.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

#include <optional>

namespace {

class ShellMaintenanceHost : public MaintenanceHost
{
public:
    ShellMaintenanceHost(ProgramContext &context, ICommandHost &window) : m_context(context), m_window(window) {}

    QString databaseFile() override { return m_context.registry().DatabaseFile(); }
    QString dataFolder() override { return m_context.registry().dataFolder(); }
    QString backupDatabaseFile() override { return m_context.registry().BackupDatabaseFile(); }
    void setBackupDatabaseFile(const QString &path) override { m_context.registry().setBackupDatabaseFile(path); }
    QString restoreDatabaseFile() override { return m_context.registry().RestoreDatabaseFile(); }
    void setRestoreDatabaseFile(const QString &path) override { m_context.registry().setRestoreDatabaseFile(path); }

    void saveOpenDocuments() override
    {
        MainWindowDocument *doc = MainWindowDocument::of(m_window);
        if (!doc || !doc->document().IsCompanyOpen() || !m_context.blnCompanyDirty)
            return;
        if (askYesNo(QStringLiteral("It is recommended that you save company information before proceeding.\n\n"
                                    "Save now?")))
            doc->document().SaveCompany(false);
    }

    bool closeOpenDocuments() override
    {
        MainWindowDocument *doc = MainWindowDocument::of(m_window);
        return !doc || doc->document().CloseEveryDocument();
    }

    ZRDDB *liveDatabase() override
    {
        auto loader = m_context.objLoader;
        return loader && loader->isDatabaseOpen() ? &loader->database() : nullptr;
    }
    void closeLiveDatabase() override
    {
        if (m_context.objLoader)
            m_context.objLoader->Access_CloseDatabase();
    }
    bool reopenLiveDatabase() override
    {
        if (m_context.reopenLibrary)
            return m_context.reopenLibrary(databaseFile());
        return m_context.objLoader && m_context.objLoader->Access_blnOpenDatabase(databaseFile());
    }

    QString backupRefusal(const QString &target) override
    {
        // "Tessel writes this file itself: it is the log of its update
        // script. A backup is not written over it."
        return OwnFiles::notWrittenBecause(target, m_context.registry(), QStringLiteral("A backup"));
    }
    QString chooseBackupFile(const QString &suggested) override
    {
        return QFileDialog::getSaveFileName(m_window.ownerWindow(), QStringLiteral("Database Backup"),
                                            startPath(suggested), QStringLiteral("Tessel Database Backup (*.bak)"));
    }
    QString chooseRestoreFile(const QString &suggested) override
    {
        return QFileDialog::getOpenFileName(
            m_window.ownerWindow(), QStringLiteral("Select Database File to Restore"), startPath(suggested),
            QStringLiteral("Backup Files (*.bak);;Database Files (*.db *.mdb);;All Files (*)"));
    }

    void message(const QString &text, Icon icon, const QString &title) override
    {
        QMessageBox box(icon == Icon::Information ? QMessageBox::Information
                        : icon == Icon::Warning   ? QMessageBox::Warning
                        : icon == Icon::Critical  ? QMessageBox::Critical
                                                  : QMessageBox::NoIcon,
                        title.isEmpty() ? mdlMarlow::programTitle() : title, text, QMessageBox::Ok,
                        m_window.ownerWindow());
        box.exec();
    }
    bool askYesNo(const QString &text) override
    {
        return QMessageBox::question(m_window.ownerWindow(), mdlMarlow::programTitle(), text,
                                     QMessageBox::Yes | QMessageBox::No)
               == QMessageBox::Yes;
    }
    void progress(const QString &title, const QString &text) override
    {
        if (text.isEmpty()) {
            if (m_context.objProgressMeter)
                m_context.objProgressMeter->Hide();
            QApplication::restoreOverrideCursor();
            return;
        }
        if (!m_context.objProgressMeter)
            m_context.objProgressMeter = std::make_shared<clsProgressMeter>();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_context.objProgressMeter->Show(title, text, false, 0, m_window.ownerWindow(), false);
        m_context.objProgressMeter->Refresh();
    }
    QDateTime now() override { return ZRDClock::now(); }
    clsProgressMeter *progressMeter() override { return m_context.objProgressMeter.get(); }
    QWidget *window() override { return m_window.ownerWindow(); }

private:
    // Dialogs start at the file the setting names, in its folder; the
    // setting's default beside the live database, or a folder that is gone,
    // starts in the documents folder.
    QString startPath(const QString &suggested)
    {
        return DesktopPlaces::dialogStartFile(suggested, dataFolder(), QStringLiteral("Tessel.bak"));
    }

    ProgramContext &m_context;
    ICommandHost &m_window;
};

} // namespace

void installDatabaseMaintenance(ProgramContext &context, ICommandHost &window)
{
    window.setCommandHandler(QStringLiteral("mnuOptionsBackup"), [&context, &window] {
        ShellMaintenanceHost host(context, window);
        DatabaseMaintenance(host).BackupDatabase();
    });
    window.setCommandHandler(QStringLiteral("mnuOptionsRestore"), [&context, &window] {
        ShellMaintenanceHost host(context, window);
        // The restored library numbers its records as it did: the recent
        // files list only what it holds under their numbers.
        if (DatabaseMaintenance(host).RestoreDatabase())
            if (MainWindowDocument *doc = MainWindowDocument::of(window))
                doc->document().KeepRecentListToLibrary();
        window.UpdateMenus();
    });
}

bool runStartupUpdateScript(mdlMarlow &context, const UpdateScriptBound &bound, StartupPrompts *prompts)
{
    if (!context.objLoader || !context.objLoader->isDatabaseOpen())
        return true;
    // The program's version reads "Tessel 3.0.1": the log gives "3.0".
    QString version = QCoreApplication::applicationVersion().section(QLatin1Char(' '), -1);
    if (version.isEmpty())
        version = QStringLiteral("3.0");
    UpdateScriptInfo info{mdlMarlow::programTitle(), version.section(QLatin1Char('.'), 0, 1), ZRDClock::today()};
    info.bound = bound;
    // Every start waits for the script, for as long as its bound: the
    // splash says so, and is painted as the script runs.
    std::optional<mdlMarlow::SplashStatus> running;
    info.started = [&running, &context, &bound] { running.emplace(context, updateScriptRunningText(bound)); };
    // The start runs no event loop meanwhile: the signal is asked for as
    // it arrives.
    info.stopRequested = [&running] {
        if (running)
            running->keepPainted();
        return TerminationSignal::requested();
    };
    const UpdateScriptResult result = runUpdateScript(context.objLoader->database(), context.registry().dataFolder(), info);
    running.reset();
    if (result.stopped)
        return false;
    // A script that ran before is removed without running: the user who
    // put it there learns it did not run, and how to have it run.
    if (result.alreadyApplied) {
        context.CloseSplashScreen();
        context.showMessage(updateScriptNotRunAgainText(result), mdlMarlow::MessageIcon::Exclamation);
        return true;
    }
    if ((!result.failed && result.passedOver == 0) || !prompts)
        return true;
    // The question is not to hide behind the splash picture.
    context.CloseSplashScreen();
    // The desktop may have no program for the log: the user is told.
    const QString text = result.failed ? updateScriptFailureText(result, context.registry().DovecrestSupportEMail(),
                                                                 context.registry().DovecrestSupportURL())
                                       : updateScriptPassedOverText(result);
    if (prompts->updateFailed(text) && result.logUnwritten.isEmpty())
        mdlKDFMisc::OpenDocument(nullptr, result.logPath);
    return true;
}
