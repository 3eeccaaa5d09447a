// The first run on a fresh machine and the desktop's conventions: what the
// settings file holds and when it is written, owner-only files, the command
// line's options, built-in pictures, the title's marker, a termination
// signal and the session's logout.

#include "StartupTestSupport.h"

#include "MainMenuModel.h"
#include "ProgramArguments.h"
#include "TerminationSignal.h"
#include "ZRDCompany.h"
#include "ZRDListBar.h"
#include "frmMarlow.h"
#include "zrdLoader.h"

#include <QAction>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

namespace {

using Result = mdlMarlow::StartResult;

// A file that cannot be opened gives a marker text, not an empty array, so a missing file never
// compares equal to an empty one in the before and after checks.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Keeps the nine permission bits and drops the file type, so the result compares directly with
// values such as 0600. A failed stat gives 0, which makes a comparison with an exact mode fail for
// a missing path.
mode_t modeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

// Reads every kind of setting the program reads at start and in its views.
void readEverything(ZRDRegistry &settings)
{
    // The return values are dropped. What the callers check is the trace the reads leave: whether
    // a file appears, whether its bytes change and how many syncs the store counts.
    settings.ShowIntroduction();
    settings.ShowTipOfTheDay();
    settings.ShowSplash();
    settings.UserInitials();
    settings.BankRate();
    settings.DatabaseFile();
    settings.HelpFile();
    settings.ProgramLogo();
    settings.SplashImage();
    settings.TARNKUDURL();
    settings.PanelScale();
    settings.AppHandle();
    settings.KDFNotification();
    settings.DataFileAssociations();
    settings.GetShowHeader(3);
    settings.SummaryMode();
    float left = 0, top = 0, width = 0, height = 0;
    settings.GetWindowPos(left, top, width, height);
    QString columns, folder;
    settings.GetOpenSavePos(9, left, top, width, height, columns, folder);
}

} // namespace

// --- Settings writes ---------------------------------------------------------------

TEST(SettingsWritesTest, ReadingNeverWrites)
{
    StartupSandbox box(StartupSandbox::FreshMachine);
    // A fresh machine: reading makes no file at all.
    {
        auto settings = box.settings();
        readEverything(*settings);
        EXPECT_FALSE(QFileInfo::exists(box.settingsFile()));
        EXPECT_EQ(settings->store().syncCount(), 0);
    }
    // A file with some values, one marked missing and one blank list: read
    // back unchanged to the byte.
    {
        // The writing object lives in its own block and is gone before the bytes are taken, so the
        // comparison further down covers the reads alone.
        auto settings = box.settings();
        settings->setUserInitials(QStringLiteral("AB"));
        settings->store().WriteRegistryValue(QStringLiteral("General"), QStringLiteral("Splash"), QStringLiteral("-1"));
        settings->store().WriteRegistryValue(QStringLiteral("File\\FileAssociations"), QStringLiteral("Datafile"),
                                             QStringLiteral(" "));
    }
    // This is the reference state. The values were written by hand, without WriteDefaults, so many
    // keys are still absent and a read that stored its fallback would change these bytes.
    const QByteArray before = fileBytes(box.settingsFile());
    auto settings = box.settings();
    readEverything(*settings);
    EXPECT_EQ(settings->UserInitials(), QStringLiteral("AB"));
    EXPECT_TRUE(settings->ShowSplash()) << "-1 reads as missing";
    // The stored list is a single blank. It counts as no list, and the built-in pair comes back as
    // the answer without replacing the blank in the file.
    EXPECT_EQ(settings->DataFileAssociations(), QStringLiteral("SDF|KDF"));
    EXPECT_EQ(settings->store().syncCount(), 0);
    EXPECT_EQ(fileBytes(box.settingsFile()), before);
}

// WriteDefaults fills in only what is missing and returns how many values it wrote. The test calls
// it twice: the first call must write many values in a single sync, the second must return 0 and
// leave the file alone.
TEST(SettingsWritesTest, DefaultsAreWrittenOnceWithOneSyncAndNoProgramPath)
{
    StartupSandbox box(StartupSandbox::FreshMachine);
    auto settings = box.settings();
    const int written = settings->WriteDefaults();
    // A lower bound, not an exact count, so a new default can be added without touching this test.
    EXPECT_GT(written, 40);
    EXPECT_EQ(settings->store().syncCount(), 1);

    auto raw = [&](const char *key, const char *name) {
        return box.settings()->store().ReadRegistryValue(QString::fromLatin1(key), QString::fromLatin1(name),
                                                         QStringLiteral("<none>"));
    };
    EXPECT_EQ(raw("General", "ShowTipOfTheDay"), QStringLiteral("1"));
    EXPECT_EQ(raw("General", "Mode"), QStringLiteral("0"));
    EXPECT_EQ(raw("File", "Database"), box.databaseFile());
    EXPECT_EQ(raw("Logo", "SplashImage"), QStringLiteral(":/pictures/TesselSplash.png"));
    EXPECT_EQ(raw("Logo", "ProgramLogo"), QStringLiteral(":/pictures/ZRD.png"));
    EXPECT_EQ(raw("Location", "WindowPos"), QStringLiteral("0,0,0,0"));
    // Paths into the program's own folder are composed at each reading.
    EXPECT_EQ(raw("File", "Help"), QStringLiteral("<none>"));
    // Searches the whole file, so a program path under a key that the checks above do not name is
    // caught too.
    EXPECT_FALSE(fileBytes(box.settingsFile()).contains(box.programFolder().toUtf8()));
    // Secrets and the hand-over are not part of the defaults.
    EXPECT_EQ(raw("General", "UserPassword"), QStringLiteral("<none>"));
    EXPECT_EQ(raw("Registration", "KDFNotify"), QStringLiteral("<none>"));

    // A second time finds nothing missing and writes nothing; a value the
    // user changed stays.
    settings->setShowTipOfTheDay(false);
    // Taken after the user's change, so the file and the sync count already include whatever that
    // setter wrote. Any difference later comes from the second WriteDefaults.
    const QByteArray before = fileBytes(box.settingsFile());
    const int syncs = settings->store().syncCount();
    EXPECT_EQ(settings->WriteDefaults(), 0);
    EXPECT_EQ(settings->store().syncCount(), syncs);
    EXPECT_EQ(fileBytes(box.settingsFile()), before);
    EXPECT_FALSE(box.settings()->ShowTipOfTheDay());
}

TEST(SettingsWritesTest, FirstStartWritesWithTheCloseLaterStartsWriteOnceAndExitOnce)
{
    StartupSandbox box(StartupSandbox::FreshMachine);
    const QString pid = QString::number(QCoreApplication::applicationPid());
    auto raw = [&](const char *key, const char *name) {
        return box.settings()->store().ReadRegistryValue(QString::fromLatin1(key), QString::fromLatin1(name),
                                                         QStringLiteral("<none>"));
    };
    // Both runs share one sandbox, so the second finds the settings left by the first. Expected
    // syncs: run 0 has 0 after Main and 1 after the close; run 1 has 1 after Main and 2 after the
    // close. Each run looks at the store of its own context.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        auto ctx = box.context(QString());
        ASSERT_EQ(ctx->Main(), Result::Running);
        RegistryStore &store = ctx->registry().store();
        // The first start's defaults and running instance wait for the
        // close's write; the program reads them all the same.
        EXPECT_EQ(store.syncCount(), run == 0 ? 0 : 1) << "defaults (first run) and the running instance together";
        // Asked of the running context's own registry. In run 0 nothing has been synced yet, so
        // this shows that a waiting value can already be read.
        EXPECT_EQ(QString::number(ctx->registry().AppHandle()), pid);
        EXPECT_TRUE(ctx->mainWindow()->close());
        EXPECT_EQ(store.syncCount(), run == 0 ? 1 : 2) << "position and panel scale together";
        // What the file holds after the session is the same either way.
        EXPECT_EQ(raw("General", "ShowTipOfTheDay"), QStringLiteral("1"));
        EXPECT_EQ(raw("File", "Database"), box.databaseFile());
        EXPECT_EQ(raw("Registration", "AppHandle"), pid);
        // The default position is four zeros, so any other text shows that the close stored the
        // real one.
        EXPECT_NE(raw("Location", "WindowPos"), QStringLiteral("0,0,0,0"));
    }
}

TEST(SettingsWritesTest, FirstStartStoresItsDefaultsOnceIdle)
{
    StartupSandbox box(StartupSandbox::FreshMachine);
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), Result::Running);
    RegistryStore &store = ctx->registry().store();
    // The window stays open here, so the write has to come from the idle delay and not from a
    // close. qWaitFor keeps the event loop turning, which a delayed write needs, and returns as
    // soon as the count is 1; the extra 3000 ms is slack for a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return store.syncCount() == 1; }, RegistryStore::IdleDelayMs + 3000));
    EXPECT_EQ(box.settings()->store().ReadRegistryValue(QStringLiteral("General"), QStringLiteral("Mode"),
                                                        QStringLiteral("<none>")),
              QStringLiteral("0"));
}

TEST(SettingsWritesTest, SettingsFileAndFoldersAreOwnerOnly)
{
    StartupSandbox box(StartupSandbox::FreshMachine);
    {
        auto settings = box.settings();
        settings->setUserInitials(QStringLiteral("AB"));
        EXPECT_EQ(modeOf(box.settingsFile()), mode_t(0600));
        EXPECT_EQ(modeOf(QFileInfo(box.settingsFile()).absolutePath()), mode_t(0700));
        // A rewrite of the file keeps its mode.
        settings->setUserInitials(QStringLiteral("CD"));
        EXPECT_EQ(modeOf(box.settingsFile()), mode_t(0600));
    }

    // The data folder: made owner-only, and narrowed when an older start
    // left it open to others.
    ASSERT_EQ(::chmod(QFile::encodeName(box.dataFolder()).constData(), 0755), 0);
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), Result::Running);
    EXPECT_EQ(modeOf(box.dataFolder()), mode_t(0700));
    // Looks only at the bits for group and others and leaves the owner's open. For example, 0600 &
    // 0077 is 0 and passes, while 0644 & 0077 is 0044 and fails.
    EXPECT_EQ(modeOf(box.databaseFile()) & 0077, mode_t(0));
    EXPECT_EQ(modeOf(box.settingsFile()), mode_t(0600));
}

// --- Command line -------------------------------------------------------------

TEST(ProgramArgumentsTest, OptionsAndFile)
{
    using Action = ProgramArguments::Action;
    // One command line with the parse result it must give. The first entry of args is the
    // program's name, as in argv, and is not taken as a file.
    struct Case {
        QStringList args;
        Action action;
        QString file;
        bool quitWhenIdle;
    };
    // Loose words are joined with one blank: "/data/a" and "b.sdf" give "/data/a b.sdf". With
    // --version the file after it is dropped. After "--" a leading dash no longer marks an option,
    // so "-odd.sdf" is a file. An unknown option is an error instead of a file name.
    const Case cases[] = {
        {{"Tessel"}, Action::Run, {}, false},
        {{"Tessel", "/data/a b.sdf"}, Action::Run, "/data/a b.sdf", false},
        {{"Tessel", "/data/a", "b.sdf"}, Action::Run, "/data/a b.sdf", false}, // split by the shell
        {{"Tessel", "--version", "x.sdf"}, Action::Version, {}, false},
        {{"Tessel", "-h"}, Action::Help, {}, false},
        {{"Tessel", "--quit-when-idle", "x.sdf"}, Action::Run, "x.sdf", true},
        {{"Tessel", "--", "-odd.sdf"}, Action::Run, "-odd.sdf", false},
        {{"Tessel", "--frobnicate"}, Action::Error, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const ProgramArguments parsed = ProgramArguments::parse(c.args);
        EXPECT_EQ(parsed.action, c.action);
        EXPECT_EQ(parsed.file, c.file);
        EXPECT_EQ(parsed.quitWhenIdle, c.quitWhenIdle);
    }
    // The message has to repeat the rejected option, so that the user can see which word was
    // wrong.
    EXPECT_TRUE(ProgramArguments::parse({"Tessel", "--frobnicate"}).text.contains(QStringLiteral("--frobnicate")));
}

TEST(ProgramArgumentsTest, TheProgramPrintsVersionAndHelpWithoutADisplay)
{
    // applicationDirPath needs an application object to exist, so this call comes first.
    guiTestApp();
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/Tessel");
    if (!QFileInfo(program).isExecutable())
        GTEST_SKIP() << "the program is not built beside the tests";
    struct Case {
        QString option;
        QString starts;
    };
    for (const Case &c : {Case{QStringLiteral("--version"), QStringLiteral("Tessel ")},
                          Case{QStringLiteral("--help"), QStringLiteral("Usage: Tessel ")}}) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child gets an environment with no display and no platform choice inherited from the
        // test run. Both options must therefore be answered before the program needs a connection
        // to a screen.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        process.setProcessEnvironment(env);
        process.start(program, {c.option});
        // An assertion, because the exit code and the output below mean something only once the
        // process has ended.
        ASSERT_TRUE(process.waitForFinished(5000));
        EXPECT_EQ(process.exitCode(), 0);
        EXPECT_TRUE(QString::fromLocal8Bit(process.readAllStandardOutput()).startsWith(c.starts));
    }
}

// --- Desktop conventions -------------------------------------------------------

TEST(DesktopTest, FreshInstallShowsBuiltInSplashLogoAndIcon)
{
    StartupSandbox box(StartupSandbox::FreshMachine);
    auto ctx = box.context(QString());
    ctx->ShowSplashScreen(); // the default picture setting
    EXPECT_TRUE(ctx->isSplashShown());
    ctx->CloseSplashScreen();

    ASSERT_EQ(ctx->Main(), Result::Running);
    frmMarlow *window = ctx->mainWindow();
    auto *logo = window->findChild<QLabel *>(QStringLiteral("imgLogo"));
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(logo->pixmap().isNull());
    EXPECT_FALSE(window->windowIcon().isNull());
    // Compared with Qt's standard Quit key, which depends on the platform, instead of a fixed key
    // combination.
    EXPECT_EQ(window->menuItem(QStringLiteral("mnuFileExit"))->shortcut(), QKeySequence(QKeySequence::Quit));

    // A logo file that cannot be read leaves the built-in one.
    box.settings()->setProgramLogo(box.root() + QStringLiteral("/gone.png"));
    frmMarlow second(*ctx);
    EXPECT_FALSE(second.findChild<QLabel *>(QStringLiteral("imgLogo"))->pixmap().isNull());
}

TEST(DesktopTest, TitleMarksUnsavedChanges)
{
    StartupSandbox box;
    const QString dataFile = box.root() + QStringLiteral("/alpha.sdf");
    {
        // Writes the data file in a block of its own, so the loader is gone before the program
        // opens the same file.
        zrdLoader loader;
        ZRDCompany company;
        company.strName = QStringLiteral("Alpha Widgets");
        company.strSymbol = QStringLiteral("ALP");
        company.strExchange = QStringLiteral("NYSE");
        ASSERT_TRUE(loader.ZRD_Update(company, dataFile));
    }
    auto ctx = box.context(dataFile);
    ASSERT_EQ(ctx->Main(), Result::Running);
    ASSERT_TRUE(ctx->objCurrentCompany);
    frmMarlow *window = ctx->mainWindow();
    // Qt replaces "[*]" in a title with its modified marker when the window is flagged as
    // modified, and with nothing otherwise. Without the placeholder the flag would have no place
    // to show.
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("[*]")));
    EXPECT_TRUE(window->isWindowModified()) << "a company read from a file counts as changed";

    // The flag belongs to the context and the window does not watch it here; UpdateMenus carries
    // it over to the window's modified state. Code that changes the flag needs that call before
    // the title follows.
    ctx->blnCompanyDirty = false;
    window->UpdateMenus();
    EXPECT_FALSE(window->isWindowModified());
}

TEST(DesktopTest, PrintNeedsAPrintableViewAndSaveAWritableDatabase)
{
    struct Case {
        bool printable;
        bool saveAllowed;
    };
    // Going from one case to the next changes one input at a time. Print must follow the printable
    // view alone, and Save and Save As the permission to save alone.
    for (const Case &c : {Case{false, true}, Case{true, true}, Case{true, false}}) {
        MenuStateInputs in;
        in.companyOpen = true;
        in.printableViewShown = c.printable;
        in.saveAllowed = c.saveAllowed;
        in.saveAsAllowed = c.saveAllowed;
        QHash<QString, bool> enabled;
        // The menu rules are worked out from plain inputs, so these cases need no window and no
        // context.
        for (const MenuSetting &setting : menuStateSettings(in, nullptr)) {
            // A setting may leave the enabled state open, and such entries are skipped. An item
            // that never gets a state reads as false below, so the cases expecting true also prove
            // that the item was set.
            if (setting.enabled)
                enabled.insert(setting.item, *setting.enabled);
        }
        EXPECT_EQ(enabled.value(QStringLiteral("mnuFilePrint")), c.printable);
        EXPECT_EQ(enabled.value(QStringLiteral("mnuFileSave")), c.saveAllowed);
        EXPECT_EQ(enabled.value(QStringLiteral("mnuFileSaveAs")), c.saveAllowed);
    }

    // The program with no view installed: nothing to print.
    StartupSandbox box;
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), Result::Running);
    EXPECT_FALSE(ctx->mainWindow()->menuItem(QStringLiteral("mnuFilePrint"))->isEnabled());
}

TEST(DesktopTest, ReadOnlyDatabaseOpensAndDisablesSavingWithTheReason)
{
    StartupSandbox box;
    {
        // The database has to exist before its mode can be changed, and the loader that creates it
        // goes out of scope before the chmod.
        zrdLoader loader;
        ASSERT_TRUE(loader.Access_blnOpenDatabase(box.databaseFile(), ZRDDB::OpenMode::CreateIfMissing));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(box.databaseFile()).constData(), 0400), 0);
    // File modes do not bind the super-user; the immutable flag does.
    struct Immutable {
        QString path;
        // Becomes true only after chattr has set the flag, so the destructor does not try to clear
        // a flag that was never there.
        bool set = false;
        // Clears the flag on each way out of the test, including a failed assertion or a skip,
        // since both return early. The guard is declared after the sandbox and before the context,
        // so it runs once the context is gone and while the sandbox still exists.
        ~Immutable()
        {
            if (set)
                QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
        }
    } immutable{box.databaseFile()};
    if (::geteuid() == 0) {
        // QProcess::execute returns a negative number when the command cannot start or crashes, so
        // comparing with 0 covers a missing chattr as well as a refused flag.
        immutable.set = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), box.databaseFile()}) == 0;
        if (!immutable.set)
            GTEST_SKIP() << "no way to make the file read-only for the super-user here";
    }
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), Result::Running);

    // Must hold before constFirst is called, which needs a list that is not empty. It also shows
    // that the start reports the condition once.
    ASSERT_EQ(box.messages.size(), 1);
    EXPECT_TRUE(box.messages.constFirst().startsWith(QStringLiteral("The database is read-only:")));
    // One text serves everywhere: the same refusal is expected as the menu item's status tip and
    // as the tool tip of the list bar's items.
    const QString refusal = ctx->libraryWriteRefusal();
    EXPECT_FALSE(refusal.isEmpty());
    // A stored company's Save would go to the database alone; its Save As
    // may still go to a data file.
    ctx->objCurrentCompany = std::make_shared<ZRDCompany>();
    ctx->objCurrentCompany->strName = QStringLiteral("Stored Co");
    ctx->objCurrentCompany->strSymbol = QStringLiteral("STO");
    // The id is given by hand. The test saves nothing and looks only at which commands the state
    // allows.
    ctx->objCurrentCompany->lngCompanyID = 7;
    frmMarlow *window = ctx->mainWindow();
    window->UpdateMenus();
    QAction *save = window->menuItem(QStringLiteral("mnuFileSave"));
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(save->statusTip(), refusal);
    EXPECT_TRUE(window->menuItem(QStringLiteral("mnuFileSaveAs"))->isEnabled());
    ZRDListBar *bar = window->listBar();
    // Groups and positions both count from 1, so the loops include the count itself.
    for (int group = 1; group <= bar->groupCount(); ++group) {
        for (int position = 1; position <= bar->itemCount(group); ++position) {
            const QString key = bar->itemKey(group, position);
            // Items are picked by the start of their key, ignoring case, so a further save or
            // delete item falls under the same rule without a change here.
            if (key.startsWith(QLatin1String("save"), Qt::CaseInsensitive)
                || key.startsWith(QLatin1String("delete"), Qt::CaseInsensitive)) {
                EXPECT_FALSE(bar->isItemEnabled(group, position)) << key.toStdString();
                EXPECT_EQ(bar->itemToolTip(group, position), refusal) << key.toStdString();
            }
        }
    }
}

TEST(DesktopTest, TerminationSignalEndsCleanlyAndReleasesTheLock)
{
    StartupSandbox box;
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), Result::Running);
    ctx->mainWindow()->showNormal();
    // Gives the window a real size, so that the position stored at the end can be told from the
    // default of four zeros.
    ctx->mainWindow()->setGeometry(50, 40, 500, 300);
    TerminationSignal termination;
    // Has to be an assertion: with no handler in place, the SIGTERM raised below would end the
    // test process itself.
    ASSERT_TRUE(termination.isWatching());
    // The context is the receiver, so the connection ends with it and the lambda is not called
    // after the context is destroyed.
    QObject::connect(&termination, &TerminationSignal::terminationRequested, ctx.get(), [&ctx] { ctx->terminate(); });

    ::raise(SIGTERM);
    // The signal reaches terminate through a Qt signal and not directly from raise, so the test
    // waits up to 3 seconds for the end.
    ASSERT_TRUE(waitUntil([&] { return ctx->programEnded(); }, 3000));

    float left = 0, top = 0, width = 0, height = 0;
    box.settings()->GetWindowPos(left, top, width, height);
    EXPECT_GT(width, 0.0f);
    EXPECT_FALSE(ctx->mainWindow()->isVisible());
    // The lock goes last, with the program, once its database is closed.
    EXPECT_TRUE(ctx->holdsInstanceLock());
    // Destroying the context is what releases the lock; programEnded alone does not, as the check
    // above shows.
    ctx.reset();
    QLockFile next(box.dataFolder() + QStringLiteral("/Tessel.lock"));
    // A timeout of 0 means one attempt without waiting, so the lock must already be free at this
    // point.
    EXPECT_TRUE(next.tryLock(0)) << "a new start is not handed over to the ended one";
}

TEST(DesktopTest, LogoutAsksToSaveAndCancelKeepsTheSession)
{
    StartupSandbox box;
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), Result::Running);
    ctx->objCurrentCompany = std::make_shared<ZRDCompany>();
    ctx->blnCompanyDirty = true;

    // The scripted answer stands in for the user, and `asked` records the questions. Cancel has to
    // turn the logout down and leave the company open.
    box.script->answers = {DocumentPrompts::Cancel};
    EXPECT_FALSE(ctx->commitSessionData(true));
    EXPECT_TRUE(ctx->objCurrentCompany);
    EXPECT_EQ(box.script->asked.size(), 1);

    // Without interaction nothing is asked.
    EXPECT_TRUE(ctx->commitSessionData(false));
    EXPECT_EQ(box.script->asked.size(), 1);

    // No gives up the changes: the logout may go on and the company is closed, in contrast to
    // Cancel above.
    box.script->answers = {DocumentPrompts::No};
    EXPECT_TRUE(ctx->commitSessionData(true));
    EXPECT_FALSE(ctx->objCurrentCompany);
}

TEST(DesktopTest, TerminationDuringAStartMessageEndsTheStart)
{
    StartupSandbox box;
    // The file is never created, so Main has something to report while it is still starting.
    auto ctx = box.context(box.root() + QStringLiteral("/gone.sdf"));
    // The handler is kept by the context itself, so it takes a plain pointer, which stays valid
    // for as long as the handler can be called from Main.
    mdlMarlow *raw = ctx.get();
    // The signal arrives while the message about the missing file is open.
    ctx->setMessageHandler([raw](const QString &, mdlMarlow::MessageIcon) { raw->terminate(); });

    // Main has to notice on its return from the message that the program was ended, and report
    // Ended instead of going on to Running.
    EXPECT_EQ(ctx->Main(), Result::Ended);
    EXPECT_TRUE(ctx->programEnded());
    ctx.reset();
    QLockFile next(box.dataFolder() + QStringLiteral("/Tessel.lock"));
    EXPECT_TRUE(next.tryLock(0)) << "the ended start left its lock";
}
