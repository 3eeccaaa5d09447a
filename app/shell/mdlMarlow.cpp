#include "mdlMarlow.h"

#include "HandOverQueue.h"
#include "HandedFiles.h"
#include "WaitCursor.h"

#include "CommandGroups.h"
#include "DatabaseMaintenanceHost.h"
#include "DialogLook.h"
#include "InstalledViews.h"
#include "Localizer.h"
#include "ViewInterfaces.h"
#include "ZRDCloneCompany.h"
#include "ZRDCompany.h"
#include "frmMarlow.h"
#include "DeferredIcon.h"
#include "DropList.h"
#include "OwnFiles.h"
#include "DesktopPlaces.h"
#include "FrontWindow.h"
#include "frmSplash.h"
#include "StartWindowsInFront.h"
#include "MainWindowDocument.h"
#include "MessageCenterView.h"
#include "ModalOwner.h"
#include "ProgramLock.h"
#include "PreferencesCommands.h"
#include "ProgramUpdateCommand.h"
#include "SamePath.h"
#include "StartMessageBox.h"
#include "StartupPrefetch.h"
#include "StartupPrompts.h"
#include "WindowFrame.h"
#include "WorkFiles.h"
#include "clsProgressMeter.h"
#include "mdlDocument.h"
#include "mdlKDFMiscShell.h"
#include "zrdCompute.h"
#include "zrdLoader.h"
#include "zrdValue.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QMenuBar>
#include <QScreen>
#include <QSessionManager>
#include <QThread>
#include <QWindow>
#include <QTimer>

#include <sys/stat.h>

namespace {

constexpr int handOverIntervalMs = 500;
const QString lockFileName = QStringLiteral("Tessel.lock");
const QString databaseFileName = QStringLiteral("Tessel.db");
const QString updateCopyName = QStringLiteral("TMPUpd");
constexpr qint32 introductionPage = 970;

// The program's data folder is readable by its owner only: it holds the
// database, backups and logs. A folder made by an earlier version with a
// wider mode is narrowed: the group's and others' rights go, the owner's
// stay as the owner set them, so that a folder the owner made read-only
// stays so (and meets the road of a library that cannot be written). The
// folders above it are the user's and left as they are.
bool makeOwnerOnlyFolder(const QString &folder)
{
    if (!QFileInfo::exists(folder) && !QDir().mkpath(folder))
        return false;
    const QByteArray native = QFile::encodeName(folder);
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    const mode_t others = S_IRWXG | S_IRWXO;
    if ((info.st_mode & others) != 0 && info.st_uid == ::geteuid())
        ::chmod(native.constData(), info.st_mode & 07777 & ~others);
    return true;
}

// Ends the running event loop. Outside one there is nothing to end, and an
// exit would stay pending and end the next loop at once (the next modal
// window's).
void quitEventLoop(int code)
{
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(code);
}

} // namespace

// ---------------------------------------------------------------------------
// Creation

mdlMarlow::mdlMarlow() : mdlMarlow(Options{}) {}

mdlMarlow::mdlMarlow(Options options, QObject *parent)
    : QObject(parent), ProgramContext(options), m_options(std::move(options))
{
    programUpdate = [this] { runProgramUpdate(*this); };
    reopenLibrary = [this](const QString &path) {
        // The file now at the path is another one: its mark is taken anew,
        // the old one let go (its connection is closed by then).
        return openDatabaseFile(path, false);
    };
    // The look is set before the program's first window (the splash, a
    // start-up question) is made, and so is what every drop list of every
    // window does with the keys while its list is open.
    mdlDialogLook::UseProgramStyle();
    DropList::keepEveryList();
}

mdlMarlow::~mdlMarlow()
{
    // The check's thread reports to this object: it ends first.
    stopDatabaseCheck();
    if (m_handOverTimer)
        m_handOverTimer->stop();
    // The window goes before the objects it may still reach.
    m_splash.reset();
    m_document.reset();
    m_mainWindow.reset();
    // The lock goes last, once the database is closed (with the last owner
    // of the loader): a start that takes the lock must not find the
    // database still open and written here.
    objCurrentCompany.reset();
    releaseLoader();
    objLocalizer.reset();
    objProgressMeter.reset();
    m_lock.reset();
}

void mdlMarlow::releaseLoader()
{
    objLoader.reset();
    // The mark on the library goes once no connection of this process
    // holds the file; while another owner of the loader still has it open,
    // it stays until the process ends.
    const std::shared_ptr<zrdLoader> left = m_markedLoader.lock();
    if (left && left->isDatabaseOpen())
        m_library.keepUntilExit();
    else
        m_library.release();
}

QIcon mdlMarlow::programIcon()
{
    // Its pictures are decoded when a window or the desktop first asks for
    // them, not while the program starts.
    return deferredIcon([] {
        QIcon icon;
        for (int size : {32, 64, 256})
            icon.addFile(ZRDRegistry::builtInPicture(QStringLiteral("Tessel-%1.png").arg(size)), QSize(size, size));
        return icon;
    });
}

void mdlMarlow::registerLibraries(ZRDFactory &factory)
{
    registerZRD_Tessel(factory);
    registerZRD_Loader(factory);
    registerZRD_Values(factory);
    registerZRD_Clone(factory);
    // The computation library registers with the program's own factory only.
    if (&factory == &ZRDFactory::instance())
        registerZRD_Compute();
}

frmMarlow *mdlMarlow::mainWindow() const
{
    return m_mainWindow.get();
}

void mdlMarlow::setMessageHandler(MessageHandler handler)
{
    m_message = std::move(handler);
}

void mdlMarlow::setRetryHandler(RetryHandler handler)
{
    m_retry = std::move(handler);
}

bool mdlMarlow::askRetry(const QString &text)
{
    if (m_retry)
        return m_retry(text);
    if (m_message) {
        m_message(text, MessageIcon::Exclamation);
        return false;
    }
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    QMessageBox box(QMessageBox::Warning, programTitle(), text, QMessageBox::Retry | QMessageBox::Cancel,
                    modalAwareOwner(m_mainWindow.get()));
    box.setDefaultButton(QMessageBox::Retry);
    return box.exec() == QMessageBox::Retry;
}

void mdlMarlow::showMessage(const QString &text, MessageIcon icon)
{
    showMessageUntil(text, icon, nullptr);
}

void mdlMarlow::showMessageUntil(const QString &text, MessageIcon icon, const std::function<bool()> &over)
{
    if (m_message) {
        m_message(text, icon);
        return;
    }
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    QMessageBox::Icon boxIcon = QMessageBox::NoIcon;
    switch (icon) {
    case MessageIcon::None: boxIcon = QMessageBox::NoIcon; break;
    case MessageIcon::Information: boxIcon = QMessageBox::Information; break;
    case MessageIcon::Exclamation: boxIcon = QMessageBox::Warning; break;
    case MessageIcon::Critical: boxIcon = QMessageBox::Critical; break;
    }
    // Over a modal window that is up (the preferences), not behind it.
    QWidget *owner = modalAwareOwner(m_mainWindow.get());
    // A message of a start that has no window of its own (a second start,
    // a start that cannot go on) stays in front while it is up, and leaves
    // a running copy's windows in view with the keyboard.
    qint64 copy = 0;
    if (!owner && !holdsInstanceLock()) {
        ProgramLockHolder holder;
        if (programLockHeld(instanceLockPath(), &holder))
            copy = holder.pid;
    }
    std::unique_ptr<QMessageBox> box =
        owner ? std::make_unique<QMessageBox>(boxIcon, programTitle(), text, QMessageBox::Ok, owner)
              : std::make_unique<StartMessageBox>(boxIcon, programTitle(), text, copy);
    // A message whose cause can pass goes by itself once it has.
    QTimer look;
    if (over) {
        look.setInterval(100);
        connect(&look, &QTimer::timeout, box.get(), [&box, &over] {
            if (over())
                box->done(QMessageBox::Ok);
        });
        look.start();
    }
    box->exec();
}

void mdlMarlow::endProgram(int code)
{
    // Ends at once: windows go without their close handlers and nothing
    // further is saved. The caller of Main (or the running event loop)
    // takes it from here.
    m_ended = true;
    m_exitCode = code;
    quitEventLoop(code);
    if (m_handOverTimer)
        m_handOverTimer->stop();
    CloseSplashScreen();
    if (m_mainWindow)
        m_mainWindow->hide();
    stopDatabaseCheck();
    // The mark on the library stays until this object goes (the window's
    // modules may still hold the loader).
    objLoader.reset();
    objLocalizer.reset();
}

bool mdlMarlow::EnsureObject(const QString &name, bool present)
{
    if (present)
        return true;
    showMessage(QStringLiteral("Main\nBad or missing ") + name, MessageIcon::Exclamation);
    endProgram(1);
    return false;
}

// ---------------------------------------------------------------------------
// Single instance

QString mdlMarlow::instanceLockPath()
{
    return registry().dataFolder() + QLatin1Char('/') + lockFileName;
}

bool mdlMarlow::acquireInstanceLock()
{
    // A lock file in the user's data folder marks the running instance
    // while a live process holds it (ProgramLock decides, as for every
    // other taker of the lock); the age limit is set out of reach, as the
    // instance holds the lock for as long as it runs. The copy the
    // settings record (AppHandle) counts as running only so: a record that
    // a crash left names a process that is gone, another program or, in a
    // container, this very process, and is replaced by this start's own.
    //
    // A run that ends removes its lock; one that is killed or crashes
    // leaves it behind. A lock found and taken over so tells that the last
    // run (of the program or the update utility, which takes the same
    // lock) ended without closing the database.
    makeOwnerOnlyFolder(registry().dataFolder());
    const QString lockPath = instanceLockPath();
    const bool leftBehind = QFileInfo::exists(lockPath) || QFileInfo(lockPath).isSymLink();
    m_lock = std::make_unique<ProgramLockFile>(lockPath);
    QString cause;
    switch (m_lock->take(&cause)) {
    case ProgramLockResult::Taken:
        m_lastRunClosed = !leftBehind;
        return true;
    case ProgramLockResult::HeldByRunning:
        return false;
    case ProgramLockResult::NotTaken:
        break;
    }
    // Only a lock held by a live process counts as another instance. One
    // that cannot be made or taken over (a folder that cannot be written)
    // tells nothing: the start goes on as the first, and says why a second
    // start will not find it.
    m_startNotices << QStringLiteral("The program's lock file cannot be used:\n") + m_lock->fileName()
                          + QStringLiteral(": ") + cause
                          + QStringLiteral("\nThe program runs without it; a second start will not find this one.");
    return true;
}

QString mdlMarlow::settingsProblemNotice(const QString &what)
{
    const RegistryStore &store = registry().store();
    if (!store.lockProblem().isEmpty())
        return what + QStringLiteral(": the settings' lock file cannot be taken over.\n") + store.lockProblem();
    if (!store.fileProblem().isEmpty())
        return what + QStringLiteral(":\n") + store.fileProblem() + QLatin1Char('.');
    return QString();
}

void mdlMarlow::storeSettingsBeforeExit()
{
    RegistryStore &store = registry().store();
    // Only what the user changed is worth a word: the program's own records
    // are tried with it, and given up quietly.
    while (!store.storeWhatWaits() && store.hasUnsavedSettings()) {
        QString text = settingsProblemNotice(QStringLiteral("The settings changed in this run cannot be saved"));
        if (text.isEmpty())
            text = QStringLiteral("The settings changed in this run cannot be saved:\n") + store.fileName()
                   + QStringLiteral(": it cannot be written.");
        if (!askRetry(text + QStringLiteral("\nThey are lost when the program closes.\n"
                                            "Retry tries to save them again; Cancel closes without them.")))
            return;
    }
}

bool mdlMarlow::holdsInstanceLock() const
{
    return m_lock && m_lock->atItsPath();
}

bool mdlMarlow::takesHandOvers() const
{
    // Starts hand over to the copy whose lock is at its place in the data
    // folder (acquireInstanceLock): a copy whose data folder was renamed
    // under it leaves the hand-overs to the copy that holds the lock there
    // now, its own drops too.
    if (!m_lock || !m_lock->isHeld() || m_lock->atItsPath())
        return true;
    return !programLockHeld(m_lock->fileName());
}

mdlMarlow::HandOver mdlMarlow::awaitHandOver(const std::function<bool()> &taken, int waitMs)
{
    // The running copy looks every 500 ms, and empties the slot as it
    // takes it; a copy that ends lets its lock go.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (taken())
            return HandOver::Taken;
        if (acquireInstanceLock())
            return HandOver::GoOn;
        if (waited.elapsed() >= waitMs)
            return HandOver::NotTaken;
        QThread::msleep(50);
    }
}

QString mdlMarlow::handOverNotTakenNotice(const QString &text, bool *copyOfThisProgram)
{
    ProgramLockHolder holder;
    programLockHeld(instanceLockPath(), &holder);
    const QString holderProgram = QFileInfo(holder.program).fileName();
    *copyOfThisProgram =
        holderProgram.isEmpty() || holderProgram == QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString process = holder.pid > 0 ? QStringLiteral(" (process %1)").arg(holder.pid) : QString();
    // A start without a file asked to see the running copy.
    if (text.isEmpty() && !*copyOfThisProgram)
        return programTitle() + QStringLiteral(" cannot start while ") + holderProgram + process
               + QStringLiteral(" holds the program's lock file.\nStart ") + programTitle()
               + QStringLiteral(" again once it has ended.");
    if (text.isEmpty())
        return programTitle() + QStringLiteral(" is already running") + process
               + QStringLiteral(", but it has not answered the request to show its window: it may still be "
                                "starting, or be busy.\nIts window comes to the front as soon as it answers.");
    if (!*copyOfThisProgram)
        return QStringLiteral("The file cannot be opened while ") + holderProgram + process
               + QStringLiteral(" holds the program's lock file:\n") + text
               + QStringLiteral("\nStart ") + programTitle() + QStringLiteral(" again once it has ended.");
    return programTitle() + QStringLiteral(" is already running") + process
           + QStringLiteral(", but it has not taken the file handed to it:\n") + text
           + QStringLiteral("\nIt opens the file as soon as it is free again (one of its windows may be waiting "
                            "for an answer).");
}

void mdlMarlow::finishProgramUpdateCutShort(const QString &programFolder)
{
    // A program update that a kill cut short is completed or undone before
    // the program goes on with its files.
    const QString problem = finishInterruptedProgramUpdate(programFolder, registry().dataFolder());
    if (!problem.isEmpty())
        m_startNotices << problem;
}

// ---------------------------------------------------------------------------
// Start-up

mdlMarlow::StartResult mdlMarlow::Main()
{
    // The program-update copy does the update, starts the program again
    // and takes no part in the rest.
    const QString programFile =
        m_options.programFile.isEmpty() ? QCoreApplication::applicationFilePath() : m_options.programFile;
    const QFileInfo programInfo(programFile);
    if (QString::compare(programInfo.completeBaseName(), updateCopyName, Qt::CaseInsensitive) == 0) {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            QGuiApplication::setApplicationDisplayName(programTitle() + QStringLiteral(" Updating"));
        if (programUpdate)
            programUpdate();
        const QString program = programInfo.absolutePath() + QStringLiteral("/Tessel");
        const std::optional<QString> failure = startProgramFile(program);
        if (failure)
            showMessage(*failure, MessageIcon::None);
        return StartResult::UpdateCopy;
    }

    // A password that no keyring can keep lives for the run only; the user
    // is told, in front of whatever window is up.
    registry().setSecretNoticeHandler([this](const QString &text) {
        if (m_startNoticesSaid)
            showMessage(text, MessageIcon::Information);
        else
            m_startNotices << text;
    });

    // Another instance runs while a live process other than this one holds
    // the lock; the recorded instance is that one or none.
    const bool anotherInstance = !acquireInstanceLock();
    if (!anotherInstance)
        finishProgramUpdateCutShort(programInfo.absolutePath());

    // The shared objects, by class name.
    if (!m_options.factory)
        registerLibraries(factory());
    if (!CreateObjectChecked(QStringLiteral("IZRD_Tessel.Localizer"), objLocalizer))
        return StartResult::Ended;
    if (!CreateObjectChecked(QStringLiteral("IZRD_Loader.ZRDLoader"), objLoader))
        return StartResult::Ended;
    objLoader->setProgramPlatform(0);

    // Extra height for large window captions.
    const QString display = registry().GetDisplaySetting();
    intDisplayAllowance = 0;
    if (display == QLatin1String("extra large"))
        intDisplayAllowance += 150;
    else if (display == QLatin1String("large"))
        intDisplayAllowance += 66;
    else if (display == QLatin1String("XPstyle"))
        intDisplayAllowance += 150;

    // The command line: at most one path.
    QString commandLine;
    if (m_options.commandLine) {
        commandLine = m_options.commandLine->trimmed();
    } else {
        const QStringList arguments = QCoreApplication::arguments();
        commandLine = arguments.mid(1).join(QLatin1Char(' ')).trimmed();
    }

    // A file that does not exist is said, never silently dropped: a second
    // start says it and hands nothing over; a first start goes on without
    // it and says it once the main window shows.
    const bool fileMissing = !commandLine.isEmpty() && !mdlKDFMisc::FileExists(commandLine);
    if (fileMissing) {
        const QString notice = QStringLiteral("The file named on the command line does not exist:\n") + commandLine;
        if (anotherInstance) {
            showMessage(notice, MessageIcon::Exclamation);
            endProgram(1);
            return StartResult::Ended;
        }
        m_startNotices << notice;
    } else if (!commandLine.isEmpty()) {
        // A name given from the folder this start runs in (a shell, the
        // desktop's opener) means that folder's file, also to the running
        // copy a second start hands it to, which runs elsewhere.
        commandLine = QDir::cleanPath(QFileInfo(commandLine).absoluteFilePath());
    }
    // Whether the file on the command line waits in the hand-over, behind
    // files of other starts, for this start's own poll to open in turn.
    bool fileLeftToThePoll = false;
    if (anotherInstance) {
        // A start with a file hands it over: it goes to the end of the
        // running copy's queue, behind the files other starts handed over.
        // One without asks the running copy to show its window, and changes
        // nothing else there: its request goes apart from the hand-over.
        const bool showOnly = commandLine.isEmpty();
        const QString showRequest = QString::number(QCoreApplication::applicationPid());
        HandOverQueue queue(registry());
        HandOverQueue::Handed handed;
        QString notice;
        if (showOnly) {
            registry().setShowNotification(showRequest);
            notice = settingsProblemNotice(
                programTitle() + QStringLiteral(" is already running, but its window cannot be brought to the front"));
        } else {
            handed = queue.hand(commandLine);
            if (!handed.problem.isEmpty())
                notice = QStringLiteral("Nothing can be handed to the running copy: the hand-over's lock file cannot be "
                                        "taken.\n")
                         + handed.problem + QStringLiteral("\nStart ") + programTitle()
                         + QStringLiteral(" with the file again in a moment.");
            else if (!handed.stored)
                notice = settingsProblemNotice(QStringLiteral("Nothing can be handed to the running copy"));
        }
        // A request that could not be written is said, never dropped.
        if (!notice.isEmpty()) {
            showMessage(notice, MessageIcon::Exclamation);
            endProgram(1);
            return StartResult::Ended;
        }
        // A request to show the window is taken once the copy has emptied
        // its slot; a file, once the copy has taken it from the queue.
        const auto taken = [&] {
            return showOnly ? registry().ShowNotification() != showRequest : queue.taken(handed.ticket);
        };
        HandOver handOver = awaitHandOver(taken, m_options.handOverWaitMs);
        if (handOver == HandOver::NotTaken) {
            // Never an end without a word. The request stays with a copy of
            // the program, which takes it once it is free; another program
            // (the update utility) never takes it. The message goes by
            // itself once the copy has taken it (it would stay behind the
            // copy's window), and a last look follows the user's answer.
            bool copyOfThisProgram = true;
            const QString text = handOverNotTakenNotice(showOnly ? QString() : commandLine, &copyOfThisProgram);
            showMessageUntil(text, MessageIcon::Exclamation, [&] {
                handOver = awaitHandOver(taken, 0);
                return handOver != HandOver::NotTaken;
            });
            if (handOver == HandOver::NotTaken)
                handOver = awaitHandOver(taken, 0);
            if (handOver == HandOver::NotTaken && !copyOfThisProgram) {
                if (showOnly)
                    registry().setShowNotification(QString());
                else if (queue.withdraw(handed.ticket) == HandOverQueue::Withdrawal::Taken)
                    handOver = HandOver::Taken;
            }
        }
        switch (handOver) {
        case HandOver::Taken:
            endProgram(0);
            return StartResult::Ended;
        case HandOver::NotTaken:
            endProgram(1);
            return StartResult::Ended;
        case HandOver::GoOn:
            break;
        }
        // The copy ended without taking it: this start is the first. It
        // opens its file itself when no other start's file waits before
        // it (its own poll would open it a second time otherwise, so it is
        // taken out); else its poll opens the files in turn, its own too.
        if (showOnly) {
            if (registry().ShowNotification() == showRequest)
                registry().setShowNotification(QString());
        } else {
            fileLeftToThePoll = !queue.takeIfFirst(handed.ticket);
        }
        finishProgramUpdateCutShort(programInfo.absolutePath());
    }

    if (registry().ShowSplash())
        ShowSplashScreen();
    // The font list, the views' logos and the start page's picture are read
    // on other threads while the database opens and the main window is made
    // (started after the splash, which needs none of them and would wait
    // for a processor).
    m_prefetch = std::make_unique<StartupPrefetch>(registry().MainPageImage(),
                                                   QStringList{registry().FormLogo(), registry().FormDisplayLogo()});
    if (!InitApplication())
        return StartResult::Ended;
    m_prefetch.reset();
    ShowMainWindow();
    // What the user asked for before the main window was there (the update
    // script's log) stays in front of it and of the windows the start
    // opens from here on.
    const StartWindowsInFront askedFor(m_mainWindow.get());
    {
        // The start's only write of the settings: the defaults on a first
        // run, and the running instance. On a first run it waits until the
        // program is idle for a moment, or goes with the next write (the
        // close's), whichever comes first: the defaults are what a missing
        // value reads as anyway, and the lock file marks the running
        // instance, so nothing hangs on it but the first window.
        const bool firstRun = !registry().store().fileExists();
        RegistryStore::Batch batch(registry().store(), firstRun ? RegistryStore::Batch::Store::WhenIdle
                                                                : RegistryStore::Batch::Store::AtEnd);
        registry().WriteDefaults();
        registry().setAppHandle(static_cast<qint32>(QCoreApplication::applicationPid()));
        // File types an earlier version registered in a form that took the
        // user's other files (every .txt note typed as a price file) are
        // registered again as the desktop expects; nothing is done, and
        // nothing run, when there are none.
        registry().RenewFileAssociations();
    }
    const QString settingsNotice = settingsProblemNotice(QStringLiteral("The settings cannot be saved"));
    if (!settingsNotice.isEmpty())
        m_startNotices << settingsNotice;

    // The introduction for a start without a file.
    if (commandLine.isEmpty() && registry().ShowIntroduction()) {
        CloseSplashScreen();
        ShowIntroductionAtStart();
    }

    // The file on the command line.
    if (!commandLine.isEmpty() && !fileMissing && !fileLeftToThePoll && OpenCommandLineFile(commandLine))
        commandLine.clear(); // a price file: the tip may follow

    if (m_mainWindow)
        m_mainWindow->UpdateMenus();
    CloseSplashScreen();
    // A damage found, or a check that could not read the file, as the start
    // changed the file (the update script, a price file).
    noteDamagedDatabase();
    for (const QString &notice : std::as_const(m_startNotices))
        showMessage(notice, MessageIcon::Exclamation);
    m_startNotices.clear();
    m_startNoticesSaid = true;
    if (commandLine.isEmpty() && registry().ShowTipOfTheDay())
        ShowTipOfTheDay();
    // A termination signal taken while a start-up window was open ended
    // the program.
    if (m_ended)
        return StartResult::Ended;
    if (m_options.quitWhenIdle)
        QTimer::singleShot(0, this, [this] {
            if (m_mainWindow)
                m_mainWindow->close();
        });
    // The check the open left for later, once the window is up and the
    // start's own work is done.
    QTimer::singleShot(m_options.databaseCheckDelayMs, this, &mdlMarlow::startDatabaseCheck);
    return StartResult::Running;
}

std::optional<QString> mdlMarlow::startProgramFile(const QString &program)
{
    if (startProgram)
        return startProgram(program);
    QProcess process;
    process.setProgram(program);
    if (process.startDetached())
        return std::nullopt;
    return process.errorString();
}

bool mdlMarlow::InitApplication()
{
    if (!OpenDatabaseAtStart())
        return false;

    RunUpdateScript();
    if (m_ended)
        return false;

    // The modules take the shared objects from this context; the main
    // window is made here.
    WaitCursor wait;
    SetupMainWindow();
    return !m_ended;
}

bool mdlMarlow::openDatabaseFile(const QString &path, bool create, bool deferCheck)
{
    WaitCursor wait;
    m_libraryRefusal.clear();
    if (!objLoader)
        return false;
    // A library is marked as this copy's before it is opened (and a new
    // one once it is made), so that no two copies ever have one library
    // open, whatever names reach it (ProgramLock.h). A mark that cannot be
    // taken on this file system tells nothing: the library opens without.
    const auto refuse = [this] {
        m_libraryRefusal = libraryHeldCause();
        return false;
    };
    if (m_library.take(path) == LibraryLock::Result::HeldByRunning)
        return refuse();
    // A new database is made whole with its first lists, then named.
    objLoader->setNewDatabaseRows(&PreferencesCommands::SeedLists);
    // Damage found by any road (a write's own check, the background
    // check, a backup's) is told once, after the call that found it.
    objLoader->database().setDamageFound([this] {
        m_damageSaid = false;
        QMetaObject::invokeMethod(this, &mdlMarlow::noteDamagedDatabase, Qt::QueuedConnection);
    });
    if (!objLoader->Access_blnOpenDatabase(path, create ? ZRDDB::OpenMode::CreateIfMissing : ZRDDB::OpenMode::MustExist,
                                           deferCheck ? ZRDDB::ContentCheck::Deferred : ZRDDB::ContentCheck::AtOpen)) {
        // No connection holds the file: its mark goes.
        m_library.release();
        return false;
    }
    m_markedLoader = objLoader;
    // The file made by this open, or put at the name since the mark was
    // taken, is marked now.
    if (!m_library.holds(path) && m_library.take(path) == LibraryLock::Result::HeldByRunning) {
        objLoader->Access_CloseDatabase();
        return refuse();
    }
    return true;
}

QString mdlMarlow::libraryWriteRefusal() const
{
    // The database decides it, and refuses a write with the same words: a
    // road that did not ask still ends with this reason.
    return objLoader ? objLoader->database().writeRefusal() : QString();
}

bool mdlMarlow::tellLibraryDamage()
{
    const bool said = m_damageSaid;
    noteDamagedDatabase();
    return !said && m_damageSaid;
}

void mdlMarlow::startDatabaseCheck()
{
    if (m_ended || !objLoader || !objLoader->isDatabaseOpen())
        return;
    // The outcome is taken on this thread; the check's thread only posts.
    objLoader->database().startContentCheck([this] {
        QMetaObject::invokeMethod(this, &mdlMarlow::noteDamagedDatabase, Qt::QueuedConnection);
    });
}

void mdlMarlow::stopDatabaseCheck()
{
    if (!objLoader)
        return;
    objLoader->database().stopContentCheck();
    // The loader may outlive this object in the hands of others: nothing
    // reports here any more.
    objLoader->database().setDamageFound({});
}

void mdlMarlow::noteDamagedDatabase()
{
    if (m_ended || !objLoader || !objLoader->isDatabaseOpen())
        return;
    ZRDDB &db = objLoader->database();
    QString text;
    const ZRDDB::ContentState state = db.contentState();
    if (state == ZRDDB::ContentState::Damaged && !m_damageSaid) {
        m_damageSaid = true;
        text = QStringLiteral("The database is damaged:\n") + db.databaseFile()
               + QStringLiteral(": database disk image is malformed\n"
                                "Nothing more is saved to it, but a company can still be saved to a data "
                                "file with Save As in the File menu. Restore a backup of it with Restore "
                                "Database in the Options menu.");
    } else if (state == ZRDDB::ContentState::Unchecked && !db.uncheckedReason().isEmpty() && !m_uncheckedSaid) {
        // A check that could not read the file: what the start wrote (a
        // price file) was refused, and so is every save until a check
        // succeeds.
        m_uncheckedSaid = true;
        text = QStringLiteral("The database could not be checked:\n") + db.databaseFile() + QStringLiteral(": ")
               + db.uncheckedReason()
               + QStringLiteral("\nNothing is saved to it until a check succeeds; it is tried again at the "
                                "next save.");
    }
    if (text.isEmpty())
        return;
    if (m_mainWindow)
        m_mainWindow->UpdateMenus();
    if (m_startNoticesSaid)
        showMessage(text, MessageIcon::Exclamation);
    else
        m_startNotices << text;
}

void mdlMarlow::noteReadOnlyDatabase(const QString &path)
{
    if (!objLoader || !objLoader->database().isReadOnly())
        return;
    // The file the cause is about: the library, or a file beside it that
    // keeps it from taking writes (its log, its index).
    const ZRDDB &db = objLoader->database();
    const QString file = db.readOnlyFile().isEmpty() ? path : db.readOnlyFile();
    const QString why = db.readOnlyReason();
    m_startNotices << QStringLiteral("The database is read-only:\n") + file
                          + (why.isEmpty() ? QString() : QStringLiteral(": ") + why)
                          + QStringLiteral("\nCompanies can be viewed, but saving is disabled.");
}

bool mdlMarlow::OpenDatabaseAtStart()
{
    // The program's own database is created on the first run (owner-only);
    // a database the settings name elsewhere must exist.
    const QString ownPath = registry().dataFolder() + QLatin1Char('/') + databaseFileName;
    QString path = registry().DatabaseFile();
    const bool own = samePath(path, ownPath);
    if (own)
        makeOwnerOnlyFolder(QFileInfo(path).absolutePath());
    // What a run killed part-way left (a first start's unfinished library,
    // a restore's, an upgrade's or a backup's copy) goes; a file that a
    // running writer still writes stays.
    removeLeftWorkFilesOfRuns(path, registry().dataFolder());
    // The own library is made by the first start only: once a run had it
    // open, the settings name it, and a start that finds no file there
    // (moved, renamed or deleted since) says so and asks, rather than
    // putting a new empty library in its place without a word.
    const bool makeIt = own && !registry().DatabaseFileIsStored();
    // After a run that closed it the database is read whole only later,
    // in the background: a large file would otherwise keep every start
    // waiting. After one that did not, it is checked before it opens.
    if (openDatabaseFile(path, makeIt, m_lastRunClosed)) {
        noteReadOnlyDatabase(path);
        return true;
    }

    // The question is not to hide behind the splash picture.
    CloseSplashScreen();
    const std::unique_ptr<StartupPrompts> prompts = makeStartupPrompts();
    const QString startFolder = DesktopPlaces::documentsFolder();

    QString cause = objLoader ? objLoader->database().openFailureCause() : QString();
    // Another copy has the library open: that is the cause, not the file.
    if (!m_libraryRefusal.isEmpty())
        cause = m_libraryRefusal;
    // A run that found the library gone while open kept what it saved in
    // a whole copy beside it.
    else if (objLoader && objLoader->database().openFailure() == ZRDDB::OpenFailure::NotFound) {
        if (const QString kept = ZRDDB::keptCopyOf(path); !kept.isEmpty())
            cause += QStringLiteral("\nA run that found it gone while open kept every save in ") + kept
                     + QLatin1Char('.');
    }
    for (;;) {
        QString text = QStringLiteral("Unable to load database. Tessel may be already open.\n") + path;
        if (!cause.isEmpty())
            text += QStringLiteral(": ") + cause;
        if (!prompts) {
            showMessage(text, MessageIcon::None);
            endProgram(1);
            return false;
        }
        QString chosen;
        bool create = false;
        switch (prompts->databaseFailed(text)) {
        case StartupPrompts::DatabaseChoice::Quit:
            endProgram(1);
            return false;
        case StartupPrompts::DatabaseChoice::ChooseOther:
            chosen = prompts->chooseDatabase(startFolder);
            break;
        case StartupPrompts::DatabaseChoice::CreateNew:
            chosen = prompts->chooseNewDatabase(startFolder);
            create = true;
            break;
        }
        if (chosen.isEmpty())
            continue; // the file dialog was cancelled: the same question again
        path = chosen;
        // A new database never replaces a file that is there.
        if (create && (QFileInfo::exists(chosen) || QFileInfo(chosen).isSymLink())) {
            cause = QStringLiteral("the file already exists");
            continue;
        }
        if (openDatabaseFile(chosen, create)) {
            registry().setDatabaseFile(QFileInfo(chosen).absoluteFilePath());
            noteReadOnlyDatabase(chosen);
            return true;
        }
        cause = objLoader ? objLoader->database().openFailureCause() : QString();
        if (!m_libraryRefusal.isEmpty())
            cause = m_libraryRefusal;
    }
}

void mdlMarlow::RunUpdateScript()
{
    const std::unique_ptr<StartupPrompts> prompts = makeStartupPrompts();
    if (!runStartupUpdateScript(*this, m_options.updateScriptBound, prompts.get()))
        terminate();
}

std::unique_ptr<StartupPrompts> mdlMarlow::makeStartupPrompts() const
{
    if (m_options.startupPrompts)
        return m_options.startupPrompts();
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        return std::make_unique<QtStartupPrompts>(programTitle());
    return nullptr;
}

void mdlMarlow::SetupMainWindow()
{
    if (!m_mainWindow) {
        m_mainWindow = std::make_unique<frmMarlow>(*this);
        const frmMarlow::MenuUpdateBatch menus(*m_mainWindow);
        m_mainWindow->setProgramCaptions(programTitle());
        ApplyFormColors(m_mainWindow.get(), true);
        m_document = std::make_unique<MainWindowDocument>(
            *this, *m_mainWindow, m_options.documentPrompts ? m_options.documentPrompts() : nullptr);
        // Every view of the program's table; the window owns them.
        installViews(*m_mainWindow);
        m_mainWindow->installMessageCenter(new MessageCenterView);
        // The command groups that come once the window is set up.
        plugCommandGroups(CommandStage::Program, *this, *m_mainWindow);
    }
    frmMarlow &window = *m_mainWindow;
    const double tpp = window.twipsPerPixel() > 0 ? window.twipsPerPixel() : 15.0;

    // The stored position, kept on the screen; none (width or height 0),
    // or one smaller than the window needs to be of use: the whole screen,
    // which is the window's design. It needs its menus across, all in
    // reach, and below them room for a few lines of the list bar.
    float left = 0, top = 0, width = 0, height = 0;
    registry().GetWindowPos(left, top, width, height);
    m_maximiseOnShow = !(width != 0 && height != 0);
    if (!m_maximiseOnShow) {
        const QScreen *screen = screenOf(&window);
        const QSize whole = screen ? screen->availableGeometry().size() : QSize();
        const QRectF stored(left / tpp, top / tpp, width / tpp, height / tpp);
        const QSize needs(window.menuBar()->sizeHint().width(),
                          window.menuBar()->sizeHint().height() + 8 * window.fontMetrics().lineSpacing());
        m_maximiseOnShow = !placeWindow(window, stored, true, whole, KeepOnScreen::OnceFramed, needs);
    }

    // The panel's share of the window; a stored 0 becomes 0.2.
    sngPanelScale = registry().PanelScale();
    if (sngPanelScale == 0)
        sngPanelScale = 0.2f;

    // Logos of the installed views (paths: the views load them).
    const QString formLogo = registry().FormLogo();
    const QString displayLogo = registry().FormDisplayLogo();
    const QString screenLogo = displayLogo.isEmpty() ? formLogo : displayLogo;
    if (auto *graph = window.hostedViewAs<IGraphView>(ViewTypeConstants::vtGraph)) {
        graph->setStrPrintLogo(formLogo);
        graph->setStrLogo(screenLogo);
    }
    if (auto *checkList = window.hostedViewAs<ICheckListView>(ViewTypeConstants::vtCheckList)) {
        checkList->setStrPrintLogo(formLogo);
        checkList->setStrLogo(screenLogo);
    }
    if (auto *comparison = window.hostedViewAs<IComparisonView>(ViewTypeConstants::vtComparison)) {
        comparison->setStrPrintLogo(formLogo);
        comparison->setStrLogo(screenLogo);
    }
    if (auto *report = window.hostedViewAs<IDOLMReportView>(ViewTypeConstants::vtDOLMReport)) {
        report->setPrintLogoImage(formLogo);
        report->setDisplayLogoImage(displayLogo);
        report->setTempShadeColor(report->GridShadeColor());
    }
    for (ViewTypeConstants kind : {ViewTypeConstants::vtFYNReport, ViewTypeConstants::vtFYNGraph,
                                   ViewTypeConstants::vtDOLMA, ViewTypeConstants::vtDOLMB,
                                   ViewTypeConstants::vtDOLMGraph}) {
        if (auto *sheet = window.hostedViewAs<IPortfolioSheetView>(kind)) {
            sheet->setDisplayLogoImage(displayLogo);
            sheet->setPrintLogoImage(formLogo);
        }
    }

    // Text of the check list and analysis grows on a 640 x 480 screen.
    if (const QScreen *screen = screenOf(&window); screen && screen->size() == QSize(640, 480)) {
        if (auto *checkList = window.hostedViewAs<ICheckListView>(ViewTypeConstants::vtCheckList))
            checkList->setFontFactor(1.5f);
        if (auto *analysis = window.hostedViewAs<IAnalysisView>(ViewTypeConstants::vtAnalysis))
            analysis->setFontFactor(1.5f);
    }

    // The start page: pale yellow, with its picture.
    if (auto *mainPage = window.hostedViewAs<IMainPageView>(ViewTypeConstants::vtMainPage)) {
        mainPage->setBackColor(0xE1FFFF);
        const QString path = registry().MainPageImage();
        const QPixmap picture = QPixmap::fromImage(m_prefetch ? m_prefetch->picture(path) : StartupPrefetch::readPicture(path));
        if (!picture.isNull())
            mainPage->setBackgroundImage(picture);
    }
}

void mdlMarlow::ShowMainWindow()
{
    if (!m_mainWindow)
        return;
    frmMarlow &window = *m_mainWindow;
    window.LayoutMainWindow(0);
    if (m_maximiseOnShow) {
        // Fill the work area first: without a window manager (or with one
        // that ignores the request) a maximise alone leaves the window at
        // its minimum size.
        if (const QScreen *screen = screenOf(&window))
            window.setGeometry(screen->availableGeometry());
        window.showMaximized();
    }
    else
        window.show();
    window.ApplyUserLevelLayout();
    if (m_document)
        m_document->document().BuildRecentMenu();

    // The desktop session asks before a logout; the company's save prompt
    // answers it (Cancel cancels the logout).
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()); gui && !m_handOverTimer) {
        connect(gui, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
            if (!commitSessionData(manager.allowsInteraction()))
                manager.cancel();
            manager.release();
        });
    }

    // From now on a second start's hand-over is taken.
    if (!m_handOverTimer) {
        m_handOverTimer = new QTimer(this);
        m_handOverTimer->setInterval(handOverIntervalMs);
        connect(m_handOverTimer, &QTimer::timeout, this, &mdlMarlow::CheckHandOver);
    }
    m_handOverTimer->start();
}

bool mdlMarlow::handOverPolling() const
{
    return m_handOverTimer && m_handOverTimer->isActive();
}

// ---------------------------------------------------------------------------
// Splash, introduction, tip

void mdlMarlow::ShowSplashScreen()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    const QPixmap picture(registry().SplashImage());
    if (picture.isNull())
        return; // no picture, no splash window
    m_splash = std::make_unique<frmSplash>(picture);
    m_splash->show();
    // On the screen before the long initialisation starts.
    m_splash->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void mdlMarlow::CloseSplashScreen()
{
    m_splash.reset();
}

mdlMarlow::SplashStatus::SplashStatus(mdlMarlow &context, const QString &text) : m_context(context)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    // A splash that gave way to a window that asked the user no longer
    // gives way to the next: one of the work's own takes its place.
    if (!m_context.m_splash || !m_context.m_splash->isVisible()) {
        m_context.m_splash = std::make_unique<frmSplash>(QPixmap(m_context.registry().SplashImage()));
        m_shownForIt = true;
    }
    auto *splash = static_cast<frmSplash *>(m_context.m_splash.get());
    splash->setStatus(text);
    splash->show();
    // The window manager maps the window in its own time; a paint before
    // that reaches no screen, and no event loop runs while the work does.
    // Bounded: a desktop that never maps it costs the start a moment only.
    QDeadlineTimer deadline(2000);
    QTimer wake;
    wake.start(20);
    while (splash->isVisible() && !(splash->windowHandle() && splash->windowHandle()->isExposed())
           && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    splash->repaint();
    m_sincePainted.start();
}

mdlMarlow::SplashStatus::~SplashStatus()
{
    auto *splash = static_cast<frmSplash *>(m_context.m_splash.get());
    if (!splash)
        return;
    if (m_shownForIt)
        m_context.CloseSplashScreen();
    else
        splash->setStatus(QString());
}

void mdlMarlow::SplashStatus::keepPainted()
{
    QWidget *splash = m_context.m_splash.get();
    if (!splash || !splash->isVisible() || !m_sincePainted.isValid() || m_sincePainted.elapsed() < 100)
        return;
    // Painted and handed to the display at once, without an event loop.
    splash->repaint();
    m_sincePainted.restart();
}

bool mdlMarlow::isSplashShown() const
{
    // It hides by itself before a window that asks the user something.
    return m_splash && m_splash->isVisible();
}

void mdlMarlow::ShowIntroductionAtStart()
{
    if (!introductionWindow || !objLocalizer)
        return;
    IMessageCenter *messageCenter = m_mainWindow ? m_mainWindow->messageCenter() : nullptr;
    std::optional<qint32> rememberedPage;
    if (registry().UserMode() == 0 && messageCenter) {
        rememberedPage = messageCenter->CurrentPage();
        messageCenter->setCurrentPage(introductionPage);
    }
    const bool showAgain = introductionWindow(*objLocalizer, registry().UserMode());
    // Leaving the box ticked writes nothing.
    if (!showAgain)
        registry().setShowIntroduction(false);
    if (registry().UserMode() == 0 && rememberedPage && messageCenter)
        messageCenter->setCurrentPage(*rememberedPage);
}

void mdlMarlow::ShowTipOfTheDay()
{
    if (tipWindow && objLoader && objLocalizer)
        tipWindow(*objLoader, *objLocalizer, registry());
}

void mdlMarlow::ShowFormIntroduction(ViewTypeConstants kind)
{
    if (m_mainWindow && m_mainWindow->services().showFormIntroduction)
        m_mainWindow->services().showFormIntroduction(kind);
}

// ---------------------------------------------------------------------------
// Hand-over

bool mdlMarlow::OpenCommandLineFile(const QString &path)
{
    switch (HandedFiles::kindOf(path, registry())) {
    case HandedFiles::Kind::OwnFile:
        // A file the program writes itself (its log, handed back by the
        // desktop) is shown, never read as a price or data file.
        OwnFiles::shownInstead(path, registry(), m_mainWindow.get(), QStringLiteral("a price or data file"));
        return false;
    case HandedFiles::Kind::DataFile:
        if (openCompanyFile)
            openCompanyFile(path);
        return false;
    case HandedFiles::Kind::PriceFile:
        CloseSplashScreen();
        if (updateFromPriceFile)
            updateFromPriceFile(path);
        return true;
    case HandedFiles::Kind::Other:
        // Said as for a file dropped on a window, never dropped without
        // a word.
        CloseSplashScreen();
        showMessage(HandedFiles::refusal(path, registry()), MessageIcon::Exclamation);
        return false;
    }
    return false;
}

bool mdlMarlow::handOverMustWait() const
{
    // A modal window may hold the current company (data entry, notes,
    // print), and long work (a save, an update, a backup) lets the event
    // loop in while its progress window paints: the hand-over waits until
    // they are over.
    return m_handOverBusy || QApplication::activeModalWidget() || clsProgressMeter::anyAtWork();
}

void mdlMarlow::bringMainWindowToFront()
{
    if (m_mainWindow)
        bringToFront(m_mainWindow.get());
}

void mdlMarlow::takeShowRequest()
{
    const QString request = registry().ShowNotification();
    if (request.isEmpty())
        return;
    registry().setShowNotification(QString());
    // Only a start of the program asks so, by its process number; anything
    // else is dropped.
    bool number = false;
    if (request.toLongLong(&number) > 0 && number) {
        bringMainWindowToFront();
        emit showRequestTaken();
    }
}

void mdlMarlow::CheckHandOver()
{
    if (m_ended)
        return;
    // The title's marker follows changes a view keeps to itself.
    if (m_mainWindow)
        m_mainWindow->updateModifiedMarker();
    // What starts hand over goes to the copy they found running.
    if (!takesHandOvers())
        return;
    // Showing the window changes nothing else: a request to is taken also
    // while the hand-over waits.
    takeShowRequest();
    if (handOverMustWait())
        return;
    // Taken out of the queue before it is acted on, so that a failure does
    // not repeat it; one a poll, in the order they came.
    const QString text = HandOverQueue(registry()).takeNext();
    if (text.isEmpty())
        return;

    struct Busy {
        bool &flag;
        explicit Busy(bool &f) : flag(f) { flag = true; }
        ~Busy() { flag = false; }
    } busy(m_handOverBusy);

    bringMainWindowToFront();
    OpenCommandLineFile(text);
    if (m_mainWindow)
        m_mainWindow->UpdateMenus();
    emit handOverTaken(text);
}

// ---------------------------------------------------------------------------
// Shut-down

bool mdlMarlow::CloseApplication()
{
    // The documents, each with its save prompt; Cancel keeps running
    // with the view as it was.
    const ViewTypeConstants remembered = ActiveView;
    if (m_document
        && (!m_document->document().CloseOtherDocuments() || !m_document->document().CompanyClose(true, false, false))) {
        ActiveView = remembered;
        return false;
    }

    storeWindowState();
    storeSettingsBeforeExit();

    // No hand-over is taken any more.
    if (m_handOverTimer)
        m_handOverTimer->stop();
    stopDatabaseCheck();

    // The shared objects go. The settings object stays: the window's
    // modules hold it by reference, and a new one would read the same
    // store.
    objCurrentCompany.reset();
    objLoader.reset();
    objLocalizer.reset();
    objProgressMeter.reset();

    // Every other window, then the main window (unless its close request
    // is what runs this).
    CloseSplashScreen();
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            if (window != m_mainWindow.get() && window->isVisible())
                window->close();
        }
    }
    if (m_mainWindow && !m_closing)
        m_mainWindow->close();
    return true;
}

void mdlMarlow::storeWindowState()
{
    // One write of the settings: position and panel scale together (a
    // minimised window keeps the stored position).
    RegistryStore::Batch batch(registry().store());
    if (m_mainWindow && !m_mainWindow->isMinimized()) {
        const QRectF box = GetClampedFormPosition(m_mainWindow.get());
        registry().SetWindowPos(float(box.left()), float(box.top()), float(box.width()), float(box.height()));
    }
    registry().setPanelScale(sngPanelScale);
}

bool mdlMarlow::commitSessionData(bool allowsInteraction)
{
    if (!allowsInteraction || m_ended || !m_document)
        return true;
    return m_document->document().CompanyClose(true, false, false);
}

void mdlMarlow::terminate()
{
    if (m_ended)
        return;
    if (m_mainWindow)
        storeWindowState();
    m_closing = true;
    // The lock stays until this object goes, after the database is closed.
    // A start meanwhile hands its file over, finds it not taken and goes
    // on as the first once the lock is let go.
    endProgram(0);
}

bool mdlMarlow::Form_QueryUnload()
{
    if (m_closing)
        return true; // the window is already closing
    m_closing = true;
    if (!CloseApplication()) {
        m_closing = false;
        return false;
    }
    if (!strPendingUpdate.isEmpty())
        startProgramFile(strPendingUpdate); // a failure is not reported
    m_ended = true;
    quitEventLoop(0);
    return true;
}
