#pragma once

// mdlMarlow: the main program. It is the program's context (ProgramContext:
// the settings, loader and string-table objects, the layout values, the
// view state, the current company and file, the progress window and the
// print target), owned by the application (main.cpp) and reachable from the
// main window, and it runs the life of the program: start-up (Main), the
// initialisation and set-up of the main window with its views and command
// groups, the splash, introduction and tip windows, the hand-over from a
// second start, and the shut-down. Nothing here is a global, so tests build
// as many contexts as they like.
//
// Ending the program at once never calls exit(): the context is marked as
// ended (programEnded()), its windows are hidden without their close
// handlers, a running event loop is told to quit, and Main returns Ended so
// that its caller leaves without starting the loop. Nothing further is
// saved on that road.

#include "ProgramContext.h"
#include "ProgramLock.h"
#include "UpdateScript.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class frmMarlow;
class MainWindowDocument;
class DocumentPrompts;
class QWidget;
class QTimer;
class QIcon;
class StartupPrefetch;
class StartupPrompts;

class mdlMarlow : public QObject, public ProgramContext
{
    Q_OBJECT

public:
    // How Main ended.
    enum class StartResult {
        Running,      // the main window is up: run the event loop
        Ended,        // ended at once (handed over, missing file, a failure)
        UpdateCopy    // this process was the program-update copy; it is done
    };

    // What the program needs from outside, so tests can place the settings
    // and data in a temporary folder (the context's options) and answer the
    // message boxes.
    struct Options : ProgramContext::Options {
        // The command line after the program name; unset: read from the
        // process arguments.
        std::optional<QString> commandLine;
        // The program file's path (the update-copy test); empty: the
        // running program's.
        QString programFile;
        // Makes the prompts of the current-company document; unset: the
        // program's message boxes and dialogs.
        std::function<std::unique_ptr<DocumentPrompts>()> documentPrompts;
        // Makes the start-up's questions (a database that cannot be
        // opened); unset: the program's message box and file dialogs.
        std::function<std::unique_ptr<StartupPrompts>()> startupPrompts;
        // End as soon as the main window is idle, through the same close
        // as the user's (start-up and exit timing).
        bool quitWhenIdle = false;
        // After a run that closed the database, the start reads only its
        // header and schema; the whole file is checked in the background
        // this long after the main window is shown.
        int databaseCheckDelayMs = 2000;
        // How long a second start waits for the running copy to take the
        // file it handed over (the copy looks every 500 ms) before it says
        // that it was not taken.
        int handOverWaitMs = 3000;
        // How long and how large the update script may run at the start.
        UpdateScriptBound updateScriptBound;
    };

    // Message boxes of start-up and shut-down. Replaced in tests.
    enum class MessageIcon { None, Information, Exclamation, Critical };
    using MessageHandler = std::function<void(const QString &text, MessageIcon icon)>;
    // A failure the user may try again: true for Retry, false for Cancel.
    using RetryHandler = std::function<bool(const QString &text)>;

    mdlMarlow();
    explicit mdlMarlow(Options options, QObject *parent = nullptr);
    ~mdlMarlow() override;
    mdlMarlow(const mdlMarlow &) = delete;
    mdlMarlow &operator=(const mdlMarlow &) = delete;

    // The program's icon (window, task bar), built in.
    static QIcon programIcon();

    // Registers every library's classes with the factory (string table,
    // loader, computation, value and clone objects). Safe to call again.
    static void registerLibraries(ZRDFactory &factory);

    // --- Main window -------------------------------------------------------------
    // Null until InitApplication made it.
    frmMarlow *mainWindow() const;
    // The current-company document on the main window; made with it.
    MainWindowDocument *document() const { return m_document.get(); }

    // --- Start-up ---------------------------------------------------------------------
    // The whole start-up. Running: the caller runs the event loop.
    StartResult Main();
    // Opens the database (the program's own database in the data folder is
    // created on the first run, readable by its owner only), runs the
    // update script, makes the main window. False when the program ended
    // (a message was shown).
    bool InitApplication();
    void SetupMainWindow();
    void ShowMainWindow();
    // Opens the database the settings name. When it cannot be opened the
    // user is told the file and the cause, and may open another database
    // (which the settings then name), create a new one at a path of their
    // choice, or quit. False when the user quit.
    bool OpenDatabaseAtStart();
    // The database opened read-only (the file or its folder cannot be
    // written), or found damaged: nothing is written to it, and this says
    // why; empty otherwise.
    QString libraryWriteRefusal() const override;
    bool tellLibraryDamage() override;
    // Whether the last run of the program ended without closing (it left
    // its instance lock behind, or none could be taken): the start then
    // checks the whole database before it opens it.
    bool lastRunEndedUnclosed() const { return !m_lastRunClosed; }

    // Runs the data folder's database update script "UPDATE.TXT", when
    // there is one, on the open database, within the options' bound; a
    // failure is told with the log's place. A termination signal while it
    // runs stops it and ends the program (programEnded()).
    void RunUpdateScript();

    // Creates the object registered under className into ref; false, with
    // the "Bad or missing" message and the program ended, when none can be.
    template <typename T>
    bool CreateObjectChecked(const QString &className, std::shared_ptr<T> &ref)
    {
        ref = factory().create<T>(className);
        return EnsureObject(className, ref.get() != nullptr);
    }
    // Nothing when present; otherwise the "Bad or missing" message, the
    // program ends and false.
    bool EnsureObject(const QString &name, bool present);

    // --- Splash, introduction, tip -------------------------------------------
    void ShowSplashScreen();
    void CloseSplashScreen();
    bool isSplashShown() const;
    // While the start waits for long work that runs no event loop (the
    // update script), the splash says what it waits for and stays painted:
    // it is on the screen, painted, before the work starts (shown for the
    // work when the settings show none, and closed after it again), and
    // keepPainted, asked as the work goes on, paints it anew once a tenth
    // of a second has passed since it last did, so that a splash the
    // desktop uncovered meanwhile is not left blank. The line goes with the
    // object.
    class SplashStatus
    {
    public:
        SplashStatus(mdlMarlow &context, const QString &text);
        ~SplashStatus();
        SplashStatus(const SplashStatus &) = delete;
        SplashStatus &operator=(const SplashStatus &) = delete;
        void keepPainted();

    private:
        mdlMarlow &m_context;
        bool m_shownForIt = false;
        QElapsedTimer m_sincePainted;
    };
    void ShowIntroductionAtStart();
    void ShowTipOfTheDay();
    // The form introduction of a view kind (the window's service), unless
    // the user switched it off.
    void ShowFormIntroduction(ViewTypeConstants kind);

    // --- Hand-over from a second start ----------------------------------------
    // Takes the oldest pending hand-over (HandOverQueue) and acts on it.
    // Called every 500 ms once the main window is shown, so several files
    // handed over open one after another; a hand-over that arrives while a
    // modal window is open, or long work runs with its progress window,
    // waits until it is over. A second start's request to show the window
    // is taken at once: the window comes to the front and nothing else
    // changes.
    void CheckHandOver();
    // Acts on a path as the start-up acts on its command line: opens a data
    // file as the current company, hands a price file to the price update;
    // a file the program writes itself is shown, never read (OwnFiles.h).
    // True when the path named a price file (start-up then counts the
    // command line as empty).
    bool OpenCommandLineFile(const QString &path);
    // Whether this process holds the single-instance lock, still at its
    // place in the data folder (a copy whose data folder was renamed
    // holds it elsewhere: starts no longer find it there).
    bool holdsInstanceLock() const;
    // Whether this copy is the one that starts hand their files to: it
    // holds the lock at its place, or runs without one, or its lock was
    // moved away and no other copy holds the lock at the place.
    bool takesHandOvers() const;
    // Whether the 500 ms hand-over poll runs.
    bool handOverPolling() const;

    // --- Shut-down ---------------------------------------------------------------
    // Closes the documents (each with its save prompt), stores the window
    // position and panel scale, releases the shared objects. False when the
    // user cancelled a prompt.
    bool CloseApplication();
    // The main window's close request: true when it may close (the program
    // then ends), false to keep running. A request while closing is accepted
    // without running again.
    bool Form_QueryUnload();
    // The desktop session is ending. With interaction allowed the user is
    // asked to save the company; false when they cancelled (the logout is
    // then cancelled). Without interaction nothing is asked or saved.
    bool commitSessionData(bool allowsInteraction);
    // A termination signal: ends the program without questions, storing
    // what an exit stores (window position, panel scale); unsaved changes
    // of the company are not written. The instance lock goes with this
    // object, after the database is closed, so that no second start takes
    // it while the database is still open here.
    void terminate();

    // --- State of the run ------------------------------------------------------
    bool programEnded() const { return m_ended; }
    int exitCode() const { return m_exitCode; }
    void setMessageHandler(MessageHandler handler);
    // Without one, the program's message box with Retry and Cancel; where
    // only a message handler is set, the text goes there, as cancelled.
    void setRetryHandler(RetryHandler handler);
    void showMessage(const QString &text, MessageIcon icon = MessageIcon::Information);
    // The failure in a warning box with Retry (the default) and Cancel;
    // true when the user chose Retry.
    bool askRetry(const QString &text);
    // The same, gone by itself (as if answered) once over() holds; it is
    // asked every 100 ms while the message is up.
    void showMessageUntil(const QString &text, MessageIcon icon, const std::function<bool()> &over);

    // Steps of start-up itself, replaced in tests (the hooks other parts of
    // the program plug in are the context's).
    // The program update run by the update copy; unset: none.
    std::function<void()> programUpdate;
    // Starts a program file without arguments and without waiting; the
    // error's description when it cannot be started. Unset: QProcess.
    std::function<std::optional<QString>(const QString &program)> startProgram;

signals:
    // A hand-over was taken and acted on (tests wait for it).
    void handOverTaken(const QString &text);
    // A second start's request to show the window was taken.
    void showRequestTaken();

private:
    void endProgram(int code);
    void releaseShared();
    void storeWindowState();
    bool openDatabaseFile(const QString &path, bool create, bool deferCheck = false);
    // The loader goes, and with it the mark on the library (kept while
    // another owner of the loader still has it open).
    void releaseLoader();
    // The start-up's questions: the options', else the program's windows
    // (none without a QApplication).
    std::unique_ptr<StartupPrompts> makeStartupPrompts() const;
    void noteReadOnlyDatabase(const QString &path);
    // The whole-file check left by the start's open, once the window is up.
    void startDatabaseCheck();
    // Tells the user, once, that the database was found damaged, or that
    // its check could not read it (nothing is saved until one can).
    void noteDamagedDatabase();
    void stopDatabaseCheck();
    // False while another copy runs (a live process other than this one
    // holds the lock).
    bool acquireInstanceLock();
    QString instanceLockPath();
    // A second start's wait for the running copy to take its hand-over.
    enum class HandOver {
        Taken,     // taken
        GoOn,      // the running copy ended meanwhile: this start is the
                   // first now and holds the lock (or runs without it)
        NotTaken   // the copy still runs and has not taken it
    };
    HandOver awaitHandOver(const std::function<bool()> &taken, int waitMs);
    // What a second start says when its hand-over (the file; empty: the
    // request to show the window) was not taken; whether the lock's holder
    // is a copy of this program (which takes it later).
    QString handOverNotTakenNotice(const QString &text, bool *copyOfThisProgram);
    // Whether a hand-over must wait (a modal window, long work).
    bool handOverMustWait() const;
    void takeShowRequest();
    void bringMainWindowToFront();
    void finishProgramUpdateCutShort(const QString &programFolder);
    // What the user is told when the last write of the settings could not
    // be stored: what failed, then the lock file or the settings file and
    // why; empty when it was stored.
    QString settingsProblemNotice(const QString &what);
    // Before the program ends: stores every setting that still waits (a
    // lock or a file that cannot be written kept it out). When a setting
    // the user changed cannot be stored, the user hears why and may try
    // again (a lock another program holds for a moment); the program's own
    // records (the running copy, where the windows stood) go unsaid.
    void storeSettingsBeforeExit();
    std::optional<QString> startProgramFile(const QString &program);

    Options m_options;
    std::unique_ptr<frmMarlow> m_mainWindow;
    std::unique_ptr<MainWindowDocument> m_document;
    std::unique_ptr<QWidget> m_splash;
    std::unique_ptr<StartupPrefetch> m_prefetch;
    std::unique_ptr<ProgramLockFile> m_lock;
    // The mark on the library this copy has open (ProgramLock.h).
    LibraryLock m_library;
    // The loader whose connection the mark is for.
    std::weak_ptr<zrdLoader> m_markedLoader;
    // Why the last open of a library was refused before the database was
    // asked (another copy has it open); empty otherwise.
    QString m_libraryRefusal;
    QTimer *m_handOverTimer = nullptr;
    MessageHandler m_message;
    RetryHandler m_retry;
    bool m_ended = false;
    int m_exitCode = 0;
    bool m_closing = false;
    bool m_handOverBusy = false;
    bool m_maximiseOnShow = false;
    bool m_lastRunClosed = false;
    bool m_damageSaid = false;
    bool m_uncheckedSaid = false;
    // Said once the main window shows (a missing command-line file, a
    // read-only database); later notices are said at once.
    QStringList m_startNotices;
    bool m_startNoticesSaid = false;
};
