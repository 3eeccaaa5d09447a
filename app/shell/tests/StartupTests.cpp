// Start-up, initialisation and shut-down of the program context, each run
// in a temporary folder of its own.

#include "StartupTestSupport.h"
#include "StudyCompany.h"

#include "DamagedDatabase.h"
#include "DisabledLook.h"
#include "EarlierFileTypes.h"
#include "HandOverQueue.h"
#include "LeftLocks.h"
#include "Localizer.h"
#include "PatchMgr.h"
#include "Unwritable.h"
#include "ZRDCompany.h"
#include "StartupPrefetch.h"
#include "TwipsView.h"
#include "ZRDFactory.h"
#include "frmMarlow.h"
#include "TestFiles.h"
#include "mdlKDFMiscShell.h"
#include "zrdLoader.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

namespace {

using Result = mdlMarlow::StartResult;

QString writeTextFile(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x\n");
    return path;
}

// Counts the windows the start-up offers a new user.
struct StartWindows {
    int introductions = 0;
    int tips = 0;
    bool keepIntroduction = true;

    void plugInto(mdlMarlow &ctx)
    {
        ctx.introductionWindow = [this](Localizer &, qint32) {
            ++introductions;
            return keepIntroduction;
        };
        ctx.tipWindow = [this](zrdLoader &, Localizer &, ZRDRegistry &) { ++tips; };
    }
};

QString rawHandOver(StartupSandbox &box)
{
    return box.settings()->store().ReadRegistryValue(QStringLiteral("Registration"), QStringLiteral("KDFNotify"),
                                                     QStringLiteral("<none>"));
}

} // namespace

TEST(StartupTest, FreshMachineCreatesOwnerOnlyDatabaseAndShowsTheWindow)
{
    StartupSandbox box;
    auto ctx = box.context(QString());
    StartWindows windows;
    windows.plugInto(*ctx);

    ASSERT_EQ(ctx->Main(), Result::Running);

    EXPECT_TRUE(box.messages.isEmpty()) << box.messages.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(QFileInfo::exists(box.databaseFile()));
    EXPECT_EQ(QFile::permissions(box.databaseFile()) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup
                                                        | QFile::WriteOther),
              QFile::Permissions());
    ASSERT_NE(ctx->mainWindow(), nullptr);
    EXPECT_TRUE(ctx->mainWindow()->isVisible());
    ASSERT_TRUE(ctx->objLoader);
    EXPECT_TRUE(ctx->objLoader->isDatabaseOpen());
    EXPECT_TRUE(ctx->objLocalizer);
    EXPECT_TRUE(ctx->holdsInstanceLock());
    EXPECT_TRUE(ctx->handOverPolling());
    EXPECT_EQ(box.settings()->AppHandle(), qint32(QCoreApplication::applicationPid()));
    // A start without a file greets a new user.
    EXPECT_EQ(windows.introductions, 1);
    EXPECT_EQ(windows.tips, 1);
    EXPECT_FALSE(ctx->objCurrentCompany);
}

// A beginner's start page is drawn once, at the size it shows at once the
// main window is on the screen: neither its show before the window's layout
// nor the size the window takes from the desktop afterwards draws it again.
// It shows the picture the settings name.
TEST(StartupTest, StartPageIsDrawnOnceAtTheSizeItShowsAt)
{
    StartupSandbox box(StartupSandbox::FreshMachine);
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString picture = box.root() + QStringLiteral("/red.png");
    ASSERT_TRUE(red.save(picture));
    box.settings()->setMainPageImage(picture);
    auto ctx = box.context(QString());
    StartWindows windows;
    windows.plugInto(*ctx);
    ASSERT_EQ(ctx->Main(), Result::Running);
    frmMarlow *window = ctx->mainWindow();
    ASSERT_NE(window, nullptr);
    QDeadlineTimer deadline(3000);
    while (!(window->windowHandle() && window->windowHandle()->isExposed()) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->windowHandle()->isExposed());

    IHostedView *page = window->hostedView(ViewTypeConstants::vtMainPage);
    ASSERT_TRUE(page && page->widget()->isVisible());
    auto *view = page->widget()->findChild<TwipsView *>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->paperDrawCount(), 1);
    EXPECT_EQ(view->paperSurface().deviceSize().toSize(), view->size());
    EXPECT_EQ(view->size(), page->widget()->size());
    EXPECT_EQ(view->grab().toImage().pixelColor(3, 3), QColor(Qt::red));
}

// The start page's picture read while the start goes on is the picture the
// file holds; a setting changed meanwhile names the file that is read.
TEST(StartupTest, PictureReadMeanwhileIsTheFilesPicture)
{
    guiTestApp();
    const QString picture = ZRDRegistry::builtInPicture(QStringLiteral("MainPage.png"));
    const QString other = ZRDRegistry::builtInPicture(QStringLiteral("TARN.png"));
    auto asFile = [](const QString &path) { return QPixmap(path).toImage().convertToFormat(QImage::Format_ARGB32); };
    StartupPrefetch prefetch(picture);
    const QImage read = prefetch.picture(picture);
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.convertToFormat(QImage::Format_ARGB32), asFile(picture));
    EXPECT_EQ(prefetch.picture(other).convertToFormat(QImage::Format_ARGB32), asFile(other));
    EXPECT_TRUE(prefetch.picture(QStringLiteral("/nonexistent/picture.png")).isNull());
    EXPECT_TRUE(StartupPrefetch(QString()).picture(QString()).isNull());
}

// A copy killed while it made the settings' lock left it empty: the next
// start reads its settings and shows the window without waiting for the
// lock to grow old (half a minute), and what it writes lands.
TEST(StartupTest, SettingsLockLeftEmptyByAKilledCopyHoldsNothingUp)
{
    StartupSandbox box;
    box.settings()->setPanelScale(0.125f);
    {
        QFile lock(box.settingsFile() + QStringLiteral(".lock"));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    }
    auto ctx = box.context(QString());
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(ctx->Main(), Result::Running);
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_TRUE(ctx->mainWindow()->isVisible());
    EXPECT_FLOAT_EQ(ctx->sngPanelScale, 0.125f);
    EXPECT_EQ(box.settings()->UserMode(), 1);
    EXPECT_EQ(box.settings()->AppHandle(), qint32(QCoreApplication::applicationPid()));
}

TEST(StartupTest, ExistingDatabaseIsOpenedWithItsCompanies)
{
    StartupSandbox box;
    qint32 id = 0;
    {
        auto first = box.context(QString());
        ASSERT_EQ(first->Main(), Result::Running);
        ZRDCompany company;
        company.strName = QStringLiteral("Stored Co");
        company.strSymbol = QStringLiteral("STO");
        company.strExchange = QStringLiteral("NYSE");
        ASSERT_TRUE(first->objLoader->Access_Update(company));
        id = company.lngCompanyID;
        ASSERT_GT(id, 0);
        ASSERT_TRUE(first->Form_QueryUnload());
    }

    auto second = box.context(QString());
    ASSERT_EQ(second->Main(), Result::Running);
    ZRDCompany read;
    EXPECT_TRUE(second->objLoader->Access_Get(id, QString(), QString(), read));
    EXPECT_EQ(read.strSymbol, QStringLiteral("STO"));
    EXPECT_TRUE(box.messages.isEmpty());
}

TEST(StartupTest, UnopenableDatabaseOffersAnotherOrANewOne)
{
    using Choice = StartupPrompts::DatabaseChoice;
    struct Case {
        const char *name;
        std::deque<Choice> choices;
        // Files the dialogs give, relative to the sandbox root ("" cancels).
        std::deque<QString> files;
        bool running;
        QString databaseAfter; // relative; empty: the setting is unchanged
        int questions;
    };
    const Case cases[] = {
        {"quit", {Choice::Quit}, {}, false, {}, 1},
        {"another", {Choice::ChooseOther}, {QStringLiteral("good.db")}, true, QStringLiteral("good.db"), 1},
        {"cancel, then another", {Choice::ChooseOther, Choice::ChooseOther}, {QString(), QStringLiteral("good.db")},
         true, QStringLiteral("good.db"), 2},
        {"new", {Choice::CreateNew}, {QStringLiteral("fresh.db")}, true, QStringLiteral("fresh.db"), 1},
        // A new database never replaces a file that is there.
        {"new over a file", {Choice::CreateNew, Choice::Quit}, {QStringLiteral("junk.db")}, false, {}, 2},
        {"another damaged", {Choice::ChooseOther, Choice::Quit}, {QStringLiteral("junk.db")}, false, {}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StartupSandbox box;
        // A database the settings name elsewhere is never made up; a file
        // that is no database gives its cause.
        const QString junk = box.root() + QStringLiteral("/junk.db");
        {
            QFile file(junk);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4096, 'x'));
        }
        const QByteArray junkBytes = QByteArray(4096, 'x');
        {
            // A good database made by the loader.
            zrdLoader loader;
            ASSERT_TRUE(loader.Access_blnOpenDatabase(box.root() + QStringLiteral("/good.db"),
                                                      ZRDDB::OpenMode::CreateIfMissing));
        }
        box.settings()->setDatabaseFile(junk);
        box.startScript->choices = c.choices;
        for (const QString &file : c.files)
            box.startScript->files.push_back(file.isEmpty() ? QString() : box.root() + QLatin1Char('/') + file);
        auto ctx = box.context(QString());

        EXPECT_EQ(ctx->Main(), c.running ? Result::Running : Result::Ended);

        ASSERT_EQ(box.startScript->messages.size(), c.questions);
        EXPECT_EQ(box.startScript->messages.constFirst(),
                  QStringLiteral("Unable to load database. Tessel may be already open.\n") + junk
                      + QStringLiteral(": file is not a database"));
        if (std::string(c.name) == "new over a file") {
            EXPECT_TRUE(box.startScript->messages.last().endsWith(QStringLiteral(": the file already exists")));
        }
        const QString stored = box.settings()->DatabaseFile();
        EXPECT_EQ(stored, c.databaseAfter.isEmpty() ? junk : box.root() + QLatin1Char('/') + c.databaseAfter);
        EXPECT_EQ(ctx->mainWindow() != nullptr, c.running);
        EXPECT_EQ(ctx->programEnded(), !c.running);
        if (c.running) {
            EXPECT_TRUE(ctx->objLoader->isDatabaseOpen());
            const QFile::Permissions open = QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther;
            EXPECT_EQ(QFile::permissions(stored) & open, QFile::Permissions());
        }
        // The damaged file is left exactly as it was.
        QFile file(junk);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), junkBytes);
        EXPECT_FALSE(QFileInfo::exists(box.databaseFile()));
    }
}

// A database damaged where the start reads nothing (a page of monthly
// prices). After a run that closed it, the start reads only its header and
// schema, and the check of the whole file finds the damage once the window
// is up; after a run that was killed, the start checks the whole file before
// it opens it and refuses it. Either way nothing is written to it. A sound
// database passes the check without a word.
TEST(StartupTest, DatabaseIsCheckedWholeAfterAKilledRunAndOtherwiseOnceTheWindowIsUp)
{
    struct Case {
        const char *name;
        bool damaged;
        bool killedRun;
        bool running;
    };
    const Case cases[] = {
        {"sound, closed by the last run", false, false, true},
        {"damaged, closed by the last run", true, false, true},
        {"damaged, the last run killed", true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StartupSandbox box;
        box.databaseCheckDelayMs = 0;
        {
            // A run of the program that stores the studies and ends.
            auto first = box.context(QString());
            ASSERT_EQ(first->Main(), Result::Running);
            for (int i = 0; i < 8; ++i) {
                const ZRDCompanyPtr company = studyCompany(QStringLiteral("Study %1").arg(i),
                                                           QStringLiteral("ST%1").arg(i), 1.0 + i);
                ASSERT_TRUE(first->objLoader->Access_Update(*company));
            }
            ASSERT_TRUE(first->Form_QueryUnload());
        }
        ASSERT_TRUE(box.messages.isEmpty());
        if (c.damaged) {
            ASSERT_TRUE(damageTablePage(box.databaseFile(), "Monthly"));
        }
        if (c.killedRun)
            box.leaveLockOfAKilledRun();
        const QByteArray before = readTestFile(box.databaseFile());
        {
            auto ctx = box.context(QString());
            ASSERT_EQ(ctx->Main(), c.running ? Result::Running : Result::Ended);
            EXPECT_EQ(ctx->lastRunEndedUnclosed(), c.killedRun);
            if (c.running) {
                ZRDDB &db = ctx->objLoader->database();
                EXPECT_TRUE(waitUntil(
                    [&] {
                        const ZRDDB::ContentState state = db.contentState();
                        return state == ZRDDB::ContentState::Sound || state == ZRDDB::ContentState::Damaged;
                    },
                    5000));
                waitUntil([&] { return !box.messages.isEmpty(); }, c.damaged ? 5000 : 100);
            }
            if (c.damaged && c.running) {
                EXPECT_EQ(box.messages,
                          QStringList{QStringLiteral("The database is damaged:\n") + box.databaseFile()
                                      + QStringLiteral(": database disk image is malformed\nNothing more is saved "
                                                       "to it, but a company can still be saved to a data file with "
                                                       "Save As in the File menu. Restore a backup of it with "
                                                       "Restore Database in the Options menu.")});
                EXPECT_EQ(ctx->libraryWriteRefusal(), QStringLiteral("The database cannot be changed: it is damaged (")
                                                          + box.databaseFile() + QStringLiteral(")."));
            } else {
                EXPECT_TRUE(box.messages.isEmpty()) << box.messages.join(QLatin1Char('|')).toStdString();
                EXPECT_TRUE(ctx->libraryWriteRefusal().isEmpty());
            }
            if (!c.running) {
                ASSERT_EQ(box.startScript->messages.size(), 1);
                EXPECT_EQ(box.startScript->messages.constFirst(),
                          QStringLiteral("Unable to load database. Tessel may be already open.\n") + box.databaseFile()
                              + QStringLiteral(": database disk image is malformed"));
            }
            if (c.running) {
                EXPECT_TRUE(ctx->Form_QueryUnload());
            }
        }
        if (c.damaged) {
            EXPECT_TRUE(readTestFile(box.databaseFile()) == before);
        }
    }
}

TEST(StartupTest, MissingClassEndsWithBadOrMissing)
{
    struct Case {
        bool registerStrings;
        QString missing;
    };
    for (const Case &c : {Case{false, QStringLiteral("IZRD_Tessel.Localizer")},
                          Case{true, QStringLiteral("IZRD_Loader.ZRDLoader")}}) {
        StartupSandbox box;
        ZRDFactory factory;
        if (c.registerStrings)
            registerZRD_Tessel(factory);
        auto ctx = box.context(QString(), &factory);

        EXPECT_EQ(ctx->Main(), Result::Ended);

        EXPECT_EQ(box.messages, QStringList{QStringLiteral("Main\nBad or missing ") + c.missing});
        EXPECT_EQ(ctx->mainWindow(), nullptr);
        EXPECT_FALSE(QFileInfo::exists(box.databaseFile()));
        EXPECT_EQ(rawHandOver(box), QStringLiteral("<none>"));
    }
}

// The running copy here (the test's lock) never takes what it is handed:
// a file handed over is said to be waiting, an empty hand-over is not.
TEST(StartupTest, SecondStartHandsItsCommandLineOver)
{
    StartupSandbox box;
    box.handOverWaitMs = 0;
    const QString dataFile = writeDataFile(box.root() + QStringLiteral("/alpha.sdf"), QStringLiteral("ALP"));
    QLockFile running(box.dataFolder() + QStringLiteral("/Tessel.lock"));
    ASSERT_TRUE(running.tryLock(0));
    const QString process = QStringLiteral("Tessel is already running (process %1), ").arg(QCoreApplication::applicationPid());

    // Nothing polls here, so nothing is taken: each start says so.
    struct Case {
        QString commandLine;
        QString handedOver; // raw value of the hand-over slot afterwards
        QString showAsked;  // and of the request to show the window
        QString said;       // how the message begins
        QString folder;     // the folder the start runs in, when not the test's
    };
    const Case cases[] = {
        // A file goes behind the one an earlier start handed over, which
        // stays.
        {QStringLiteral("  ") + dataFile + QStringLiteral(" "), QStringLiteral("<unchanged>") + QChar(0) + dataFile,
         QStringLiteral("<unchanged>"), process + QStringLiteral("but it has not taken the file handed to it:\n") + dataFile},
        // A name given from the file's own folder is handed over as the
        // whole path: the running copy runs in another folder.
        {QStringLiteral("alpha.sdf"), QStringLiteral("<unchanged>") + QChar(0) + dataFile, QStringLiteral("<unchanged>"),
         process + QStringLiteral("but it has not taken the file handed to it:\n") + dataFile, box.root()},
        // No file: the running copy is asked to show its window, and a
        // file handed to it earlier stays.
        {QString(), QStringLiteral("<unchanged>"), QString::number(QCoreApplication::applicationPid()),
         process + QStringLiteral("but it has not answered the request to show its window")},
        // A missing file is said and not handed over.
        {box.root() + QStringLiteral("/gone.sdf"), QStringLiteral("<unchanged>"), QStringLiteral("<unchanged>"),
         QStringLiteral("The file named on the command line does not exist:\n") + box.root()
             + QStringLiteral("/gone.sdf")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.commandLine.toStdString());
        for (const char *slot : {"KDFNotify", "ShowNotify"})
            box.settings()->store().WriteRegistryValue(QStringLiteral("Registration"), QString::fromLatin1(slot),
                                                       QStringLiteral("<unchanged>"));
        auto ctx = box.context(c.commandLine);
        StartWindows windows;
        windows.plugInto(*ctx);
        const QString testFolder = QDir::currentPath();
        if (!c.folder.isEmpty())
            QDir::setCurrent(c.folder);

        EXPECT_EQ(ctx->Main(), Result::Ended);
        QDir::setCurrent(testFolder);

        EXPECT_EQ(rawHandOver(box), c.handedOver);
        EXPECT_EQ(box.settings()->store().ReadRegistryValue(QStringLiteral("Registration"), QStringLiteral("ShowNotify"),
                                                            QStringLiteral("<none>")),
                  c.showAsked);
        EXPECT_EQ(ctx->mainWindow(), nullptr);
        ASSERT_EQ(box.messages.size(), 1);
        EXPECT_TRUE(box.messages.first().startsWith(c.said)) << box.messages.first().toStdString();
        EXPECT_EQ(ctx->exitCode(), 1);
        box.messages.clear();
        EXPECT_EQ(windows.introductions + windows.tips, 0);
    }
    // None of them created the database: nothing past the hand-over ran.
    EXPECT_FALSE(QFileInfo::exists(box.databaseFile()));
}

// A running copy that ends before it takes the file handed to it (a
// termination signal, its window closed in that moment) lets its lock go:
// the second start then goes on as the first and opens the file itself,
// which the slot no longer holds.
TEST(StartupTest, SecondStartGoesOnWhenTheRunningCopyEndsWithoutTakingItsFile)
{
    StartupSandbox box;
    const QString dataFile = writeDataFile(box.root() + QStringLiteral("/alpha.sdf"), QStringLiteral("ALP"));
    QLockFile running(box.dataFolder() + QStringLiteral("/Tessel.lock"));
    ASSERT_TRUE(running.tryLock(0));
    std::thread ending([&running] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        running.unlock();
    });
    auto ctx = box.context(dataFile);

    const Result result = ctx->Main();
    ending.join();

    EXPECT_EQ(result, Result::Running);
    EXPECT_TRUE(box.messages.isEmpty()) << box.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(ctx->holdsInstanceLock());
    ASSERT_TRUE(ctx->mainWindow() && ctx->mainWindow()->isVisible());
    ASSERT_TRUE(ctx->objCurrentCompany);
    EXPECT_EQ(ctx->objCurrentCompany->strSymbol, QStringLiteral("ALP"));
    EXPECT_EQ(rawHandOver(box), QStringLiteral(" "));
}

// So too while an earlier start's file waits before its own: it leaves
// both waiting, and its poll opens them in the order they were handed
// over, the earlier one first.
TEST(StartupTest, SecondStartThatGoesOnOpensTheFilesHandedOverBeforeItsOwnFirst)
{
    StartupSandbox box;
    const QString earlier = writeDataFile(box.root() + QStringLiteral("/earlier.sdf"), QStringLiteral("EAR"));
    const QString dataFile = writeDataFile(box.root() + QStringLiteral("/alpha.sdf"), QStringLiteral("ALP"));
    QLockFile running(box.dataFolder() + QStringLiteral("/Tessel.lock"));
    ASSERT_TRUE(running.tryLock(0));
    ASSERT_GT(HandOverQueue(*box.settings()).hand(earlier).ticket, 0);
    std::thread ending([&running] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        running.unlock();
    });
    auto ctx = box.context(dataFile);
    const auto taken = recordHandOvers(*ctx);
    // The earlier file's open asks nothing of an unchanged company; the
    // own one then replaces it, its changes answered No.
    box.script->answers = {DocumentPrompts::No};

    const Result result = ctx->Main();
    ending.join();

    ASSERT_EQ(result, Result::Running);
    EXPECT_TRUE(box.messages.isEmpty()) << box.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(ctx->objCurrentCompany) << "opened before the file handed over earlier";
    ASSERT_TRUE(waitUntil([&] { return taken->size() == 2; }, 3000)) << taken->join(u'|').toStdString();
    EXPECT_EQ(*taken, (QStringList{earlier, dataFile}));
    ASSERT_TRUE(ctx->objCurrentCompany);
    EXPECT_EQ(ctx->objCurrentCompany->strSymbol, QStringLiteral("ALP"));
    EXPECT_EQ(rawHandOver(box), QStringLiteral(" "));
}

TEST(StartupTest, MissingCommandLineFileOpensTheWindowWithAMessage)
{
    StartupSandbox box;
    // Quotes are part of the path, which then does not exist.
    const QString quoted = QLatin1Char('"') + writeDataFile(box.root() + QStringLiteral("/q.sdf"), QStringLiteral("Q"))
                           + QLatin1Char('"');
    auto ctx = box.context(quoted);
    StartWindows windows;
    windows.plugInto(*ctx);

    EXPECT_EQ(ctx->Main(), Result::Running);

    EXPECT_EQ(box.messages, QStringList{QStringLiteral("The file named on the command line does not exist:\n") + quoted});
    ASSERT_NE(ctx->mainWindow(), nullptr);
    EXPECT_TRUE(ctx->mainWindow()->isVisible());
    EXPECT_FALSE(ctx->objCurrentCompany);
    EXPECT_EQ(rawHandOver(box), QStringLiteral("<none>"));
    // A start with a file, even a missing one, skips the greetings.
    EXPECT_EQ(windows.introductions + windows.tips, 0);
}

// A password that no keyring keeps lives for the run only, and the user is
// told so once, in a message that does not show it.
TEST(StartupTest, PasswordKeptForTheRunOnlyIsSaidOnce)
{
    StartupSandbox box;
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), Result::Running);
    box.messages.clear();
    ctx->registry().secrets().setKeyringEnabled(false);
    ctx->registry().setUserPassword(QStringLiteral("pw-1234"));
    ctx->registry().setUserPassword(QStringLiteral("pw-5678"));
    ASSERT_EQ(box.messages.size(), 1);
    EXPECT_TRUE(box.messages.first().contains(QStringLiteral("keyring"))) << box.messages.first().toStdString();
    EXPECT_FALSE(box.messages.first().contains(QStringLiteral("pw-")));
}

TEST(StartupTest, StaleRecordedInstanceIsClearedAndStartGoesOn)
{
    StartupSandbox box;
    box.settings()->setAppHandle(0x7ffffff0); // no process holds the lock under it
    auto ctx = box.context(QString());

    EXPECT_EQ(ctx->Main(), Result::Running);
    EXPECT_EQ(box.settings()->AppHandle(), qint32(QCoreApplication::applicationPid()));
}

// After a crash inside a container (or a sandboxed desktop package) every
// later start there runs as the same process number, which the locks the
// crashed copy left then name. The start takes them over and opens its
// window without a word, and without waiting for them to grow old.
TEST(StartupTest, LocksNamingTheStartingProcessAreTakenOver)
{
    for (const bool settingsLock : {false, true}) {
        SCOPED_TRACE(settingsLock ? "the settings' lock" : "the program's lock");
        StartupSandbox box;
        const QString lock =
            settingsLock ? box.settingsFile() + QStringLiteral(".lock") : box.dataFolder() + QStringLiteral("/Tessel.lock");
        ASSERT_TRUE(writeLeftLock(lock, ::getpid()));
        auto ctx = box.context(QString());
        QElapsedTimer clock;
        clock.start();

        const Result result = ctx->Main();

        EXPECT_LT(clock.elapsed(), 10000);
        EXPECT_TRUE(box.messages.isEmpty()) << box.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(result, Result::Running);
        EXPECT_TRUE(ctx->holdsInstanceLock());
        EXPECT_TRUE(ctx->mainWindow() && ctx->mainWindow()->isVisible());
        EXPECT_EQ(box.settings()->AppHandle(), qint32(QCoreApplication::applicationPid()));
    }
}

// A lock that no running copy holds but that cannot be taken over (left in
// a folder the user cannot write) never ends or holds up the start without
// a word: the start goes on and says which file stays and why. A second
// start whose hand-over cannot be written says so before it ends.
TEST(StartupTest, LockThatCannotBeTakenOverIsSaid)
{
    enum Lock { ProgramLock, SettingsLock, SettingsLockAtASecondStart };
    for (const Lock which : {ProgramLock, SettingsLock, SettingsLockAtASecondStart}) {
        SCOPED_TRACE(int(which));
        StartupSandbox box;
        // The database is there from an earlier run.
        ASSERT_TRUE(zrdLoader().Access_blnOpenDatabase(box.databaseFile(), ZRDDB::OpenMode::CreateIfMissing));
        QLockFile running(box.dataFolder() + QStringLiteral("/Tessel.lock"));
        if (which == SettingsLockAtASecondStart) {
            ASSERT_TRUE(running.tryLock(0));
        }
        const QString lock = which == ProgramLock ? box.dataFolder() + QStringLiteral("/Tessel.lock")
                                                  : box.settingsFile() + QStringLiteral(".lock");
        ASSERT_TRUE(writeLeftLock(lock, goneProcessId()));
        const QString dataFile = writeDataFile(box.root() + QStringLiteral("/alpha.sdf"), QStringLiteral("ALP"));
        Unwritable folder(QFileInfo(lock).absolutePath());
        if (!folder.done())
            GTEST_SKIP() << "no way to make a folder unwritable here";
        auto ctx = box.context(which == SettingsLockAtASecondStart ? dataFile : QString());
        QElapsedTimer clock;
        clock.start();

        const Result result = ctx->Main();

        EXPECT_LT(clock.elapsed(), 10000);
        const QString said = box.messages.join(QLatin1Char('|'));
        EXPECT_TRUE(said.contains(lock + QStringLiteral(": it cannot be removed"))) << said.toStdString();
        if (which == SettingsLockAtASecondStart) {
            EXPECT_EQ(result, Result::Ended);
            EXPECT_EQ(ctx->exitCode(), 1);
            EXPECT_EQ(box.messages.size(), 1) << said.toStdString();
            EXPECT_TRUE(said.startsWith(QStringLiteral("Nothing can be handed to the running copy")))
                << said.toStdString();
        } else {
            EXPECT_EQ(result, Result::Running);
            EXPECT_TRUE(ctx->mainWindow() && ctx->mainWindow()->isVisible());
        }
        ctx.reset();
    }
}

TEST(StartupTest, CommandLineFileDecidesWhatFollows)
{
    struct Case {
        QString fileName;
        bool companyOpened;
        bool priceUpdate;
        int tips;
    };
    const Case cases[] = {
        {QStringLiteral("alpha.SDF"), true, false, 0},
        {QStringLiteral("prices.csv"), false, true, 1},
        {QStringLiteral("notes.doc"), false, false, 0},
    };
    for (const Case &c : cases) {
        StartupSandbox box;
        const QString path = box.root() + QLatin1Char('/') + c.fileName;
        if (c.companyOpened)
            writeDataFile(path, QStringLiteral("ALP"));
        else
            writeTextFile(path);
        auto ctx = box.context(path);
        StartWindows windows;
        windows.plugInto(*ctx);
        QStringList priceFiles;
        ctx->updateFromPriceFile = [&priceFiles](const QString &file) { priceFiles << file; };

        ASSERT_EQ(ctx->Main(), Result::Running) << c.fileName.toStdString();

        EXPECT_EQ(bool(ctx->objCurrentCompany), c.companyOpened) << c.fileName.toStdString();
        if (c.companyOpened) {
            EXPECT_EQ(ctx->objCurrentCompany->strSymbol, QStringLiteral("ALP"));
        }
        EXPECT_EQ(priceFiles, c.priceUpdate ? QStringList{path} : QStringList{});
        EXPECT_EQ(windows.introductions, 0) << c.fileName.toStdString();
        EXPECT_EQ(windows.tips, c.tips) << c.fileName.toStdString();
    }
}

TEST(StartupTest, IntroductionUntickedIsRememberedTickedWritesNothing)
{
    for (bool keep : {false, true}) {
        StartupSandbox box;
        auto ctx = box.context(QString());
        StartWindows windows;
        windows.keepIntroduction = keep;
        windows.plugInto(*ctx);
        box.settings()->setShowTipOfTheDay(false);

        ASSERT_EQ(ctx->Main(), Result::Running);

        EXPECT_EQ(windows.introductions, 1);
        EXPECT_EQ(windows.tips, 0);
        EXPECT_EQ(box.settings()->ShowIntroduction(), keep);
    }
}

// A user who ticked TXT in an earlier version had every .txt file typed as
// a price file: the start gives those files their type back and keeps the
// program their opener, as the tick asked.
TEST(StartupTest, StartRenewsFileTypesAnEarlierVersionRegistered)
{
    StartupSandbox box;
    const QString dataHome = box.root() + QStringLiteral("/xdgdata");
    const QString configHome = box.root() + QStringLiteral("/xdgconfig");
    const QByteArray savedData = qgetenv("XDG_DATA_HOME"), savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_DATA_HOME", dataHome.toUtf8());
    qputenv("XDG_CONFIG_HOME", configHome.toUtf8());
    // The settings name the running program as the opener.
    ASSERT_TRUE(writeEarlierFileTypeRegistration(dataHome, QStringLiteral("TXT"),
                                                 QCoreApplication::applicationFilePath()));
    ASSERT_TRUE(QDir().mkpath(configHome));
    ASSERT_TRUE(writeTestFile(configHome + QStringLiteral("/mimeapps.list"),
                              "[Default Applications]\napplication/x-tessel-txtdocument=Tessel.TXTDocument.desktop;\n"));
    auto ctx = box.context(QString());
    StartWindows windows;
    windows.plugInto(*ctx);

    const Result started = ctx->Main();

    qputenv("XDG_DATA_HOME", savedData);
    qputenv("XDG_CONFIG_HOME", savedConfig);
    if (savedData.isNull())
        qunsetenv("XDG_DATA_HOME");
    if (savedConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    ASSERT_EQ(started, Result::Running);
    EXPECT_FALSE(QFileInfo::exists(dataHome + QStringLiteral("/mime/packages/Tessel.TXTDocument.xml")));
    EXPECT_EQ(readTestFile(configHome + QStringLiteral("/mimeapps.list")),
              "[Default Applications]\ntext/plain=Tessel.TXTDocument.desktop;\n\n"
              "[Added Associations]\ntext/plain=Tessel.TXTDocument.desktop;\n");
}

TEST(StartupTest, SplashNeedsItsPicture)
{
    StartupSandbox box;
    auto settings = box.settings();
    settings->setShowSplash(true);
    settings->setSplashImage(box.root() + QStringLiteral("/nosuch.jpg"));
    auto ctx = box.context(QString());
    ctx->ShowSplashScreen();
    EXPECT_FALSE(ctx->isSplashShown());

    QPixmap picture(40, 10);
    picture.fill(Qt::red);
    const QString file = box.root() + QStringLiteral("/splash.png");
    ASSERT_TRUE(picture.save(file));
    settings->setSplashImage(file);
    ctx->ShowSplashScreen();
    EXPECT_TRUE(ctx->isSplashShown());
    ctx->CloseSplashScreen();
    EXPECT_FALSE(ctx->isSplashShown());
}

// The splash stands above the main window while the program starts, and
// gives way to any window that asks the user something: a message box or
// a dialog never opens hidden under it. Menus and plain windows leave it.
TEST(StartupTest, SplashGivesWayToAWindowThatAsksTheUser)
{
    StartupSandbox box;
    auto ctx = box.context(QString());
    struct Case {
        const char *name;
        std::function<std::unique_ptr<QWidget>()> make;
        bool splashStays;
    };
    const Case cases[] = {
        {"a plain window, as the main window", [] { return std::make_unique<QWidget>(); }, true},
        {"a pop-up menu", [] { return std::make_unique<QWidget>(nullptr, Qt::Popup); }, true},
        {"a dialog", [] { return std::make_unique<QDialog>(); }, false},
        {"a message box, modal",
         [] {
             auto message = std::make_unique<QMessageBox>(QMessageBox::Warning, QStringLiteral("Tessel"),
                                                          QStringLiteral("Invalid file format."));
             message->setWindowModality(Qt::ApplicationModal);
             return message;
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ctx->ShowSplashScreen();
        ASSERT_TRUE(ctx->isSplashShown());
        std::unique_ptr<QWidget> window = c.make();
        window->show();
        EXPECT_EQ(ctx->isSplashShown(), c.splashStays);
        window.reset();
        ctx->CloseSplashScreen();
    }
}

TEST(StartupTest, UpdateCopyStartsTheProgramAndNothingElse)
{
    for (bool startFails : {false, true}) {
        StartupSandbox box;
        mdlMarlow::Options options;
        options.registryLocation = box.location();
        options.programFile = box.programFolder() + QStringLiteral("/tmpUPD");
        mdlMarlow ctx(options);
        QStringList messages;
        ctx.setMessageHandler([&messages](const QString &text, mdlMarlow::MessageIcon) { messages << text; });
        QStringList started;
        int updates = 0;
        ctx.programUpdate = [&updates] { ++updates; };
        ctx.startProgram = [&started, startFails](const QString &program) -> std::optional<QString> {
            started << program;
            if (startFails)
                return QStringLiteral("No such file");
            return std::nullopt;
        };

        EXPECT_EQ(ctx.Main(), mdlMarlow::StartResult::UpdateCopy);

        EXPECT_EQ(updates, 1);
        EXPECT_EQ(started, QStringList{box.programFolder() + QStringLiteral("/Tessel")});
        EXPECT_EQ(messages, startFails ? QStringList{QStringLiteral("No such file")} : QStringList{});
        EXPECT_FALSE(ctx.holdsInstanceLock()); // the restarted program must not hand over to it
        EXPECT_FALSE(QFileInfo::exists(box.databaseFile()));
    }
}

TEST(StartupTest, InterruptedProgramUpdateIsCompletedOrReportedAtTheStart)
{
    struct Case {
        const char *what;
        PatchMgr::FileEntry entry;
        QByteArray onDisk; // the file as the kill left it
        bool mended;
        bool runLockLeft = false; // the run's lock, left naming this process
    };
    const QByteArray old = "old data";
    const QByteArray oldSha = QCryptographicHash::hash(old, QCryptographicHash::Sha256).toHex();
    const QByteArray newSha = QCryptographicHash::hash("new data", QCryptographicHash::Sha256).toHex();
    const Case cases[] = {
        // A deletion left to do is done.
        {"completed", {QStringLiteral("file.dat"), PatchMgr::FileAction::Delete, oldSha, {}, 0644}, old, true},
        // Neither the new file nor a backup of the old one is left.
        {"beyond repair", {QStringLiteral("file.dat"), PatchMgr::FileAction::Replace, oldSha, newSha, 0644}, "damaged", false},
        // A crash in a container left the run's lock, which names every
        // later start there: it is no run at work.
        {"completed after a crash in a container",
         {QStringLiteral("file.dat"), PatchMgr::FileAction::Delete, oldSha, {}, 0644}, old, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        StartupSandbox box;
        const QString file = box.programFolder() + QStringLiteral("/file.dat");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.onDisk);
        out.close();
        const QString backupRoot = box.dataFolder() + QStringLiteral("/LXBackup");
        QDir().mkpath(backupRoot);
        const QString journal = PatchMgr::JournalFor(backupRoot + QStringLiteral("/20260305-140700"));
        ASSERT_TRUE(PatchMgr::WriteJournal(journal, box.programFolder(),
                                           {QStringLiteral("1.0.0"), QStringLiteral("1.0.1"), {c.entry}}));
        if (c.runLockLeft) {
            ASSERT_TRUE(writeLeftLock(box.dataFolder() + QStringLiteral("/TMPUpd.lock"), ::getpid()));
        }
        auto ctx = box.context(QString());

        ASSERT_EQ(ctx->Main(), Result::Running);

        EXPECT_EQ(QFileInfo::exists(journal), !c.mended);
        EXPECT_EQ(QFileInfo::exists(file), !c.mended);
        const bool told = box.messages.filter(QStringLiteral("An update of Tessel was interrupted")).size() == 1;
        EXPECT_EQ(told, !c.mended) << box.messages.join(QLatin1Char('|')).toStdString();
    }
}

// --- Hand-over taken by the running instance ---------------------------------

TEST(HandOverTest, RunningInstanceOpensAHandedOverDataFile)
{
    StartupSandbox box;
    const QString dataFile = writeDataFile(box.root() + QStringLiteral("/beta.sdf"), QStringLiteral("BET"));
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), Result::Running);
    ctx->mainWindow()->showMinimized();

    box.settings()->setKDFNotification(dataFile);
    ctx->CheckHandOver();

    ASSERT_TRUE(ctx->objCurrentCompany);
    EXPECT_EQ(ctx->objCurrentCompany->strSymbol, QStringLiteral("BET"));
    EXPECT_FALSE(ctx->mainWindow()->isMinimized());
    EXPECT_EQ(rawHandOver(box), QStringLiteral(" "));
}

TEST(HandOverTest, EmptyOrUnknownHandOverLeavesTheInstanceAlone)
{
    StartupSandbox box;
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), Result::Running);
    const auto taken = recordHandOvers(*ctx);
    QStringList priceFiles;
    ctx->updateFromPriceFile = [&priceFiles](const QString &file) { priceFiles << file; };

    box.settings()->setKDFNotification(QString());
    ctx->CheckHandOver();
    EXPECT_TRUE(taken->isEmpty());

    // An unlisted kind is taken and dropped; a price file goes to the update.
    box.settings()->setKDFNotification(QStringLiteral("/tmp/readme.doc"));
    ctx->CheckHandOver();
    box.settings()->setKDFNotification(QStringLiteral("/tmp/quotes.PRC"));
    ctx->CheckHandOver();
    EXPECT_EQ(taken->size(), 2);
    EXPECT_EQ(priceFiles, QStringList{QStringLiteral("/tmp/quotes.PRC")});
    EXPECT_FALSE(ctx->objCurrentCompany);
    EXPECT_EQ(rawHandOver(box), QStringLiteral(" "));
}

TEST(HandOverTest, WaitsWhileAModalWindowIsOpen)
{
    StartupSandbox box;
    const QString dataFile = writeDataFile(box.root() + QStringLiteral("/gamma.sdf"), QStringLiteral("GAM"));
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), Result::Running);
    box.settings()->setKDFNotification(dataFile);

    {
        QDialog editor(ctx->mainWindow());
        editor.setModal(true);
        editor.show();
        ASSERT_NE(QApplication::activeModalWidget(), nullptr);
        ctx->CheckHandOver();
        EXPECT_FALSE(ctx->objCurrentCompany);
        EXPECT_EQ(box.settings()->KDFNotification(), dataFile);
    }

    ctx->CheckHandOver();
    ASSERT_TRUE(ctx->objCurrentCompany);
    EXPECT_EQ(ctx->objCurrentCompany->strSymbol, QStringLiteral("GAM"));
}

// Whatever the settings hold for the window's place, the main window opens
// wholly on the screen's free area: the stored box moved and cut into the
// screen; a size that is no size gives its design, the whole screen.
TEST(StartupTest, AnyStoredWindowPlaceOpensTheMainWindowWhollyOnTheScreen)
{
    guiTestApp();
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect free = screen->availableGeometry();
    const double tpp = 1440.0 / screen->logicalDotsPerInch();
    const auto twips = [tpp](int pixels) { return QString::number(qRound(pixels * tpp)); };
    struct Case
    {
        QString stored;
        QRect normal; // the client area; empty: maximised
        bool frameInCorner = false; // the frame in the lower right corner
    };
    const Case cases[] = {
        {QStringLiteral("100,100,-50000,-50000"), {}},
        {QStringLiteral("100,100,-1e39,-1e39"), {}},
        {QStringLiteral("1e39,1e39,1e39,1e39"), {}},
        {QStringLiteral("100,100,0,600"), {}},
        {QStringLiteral("NaN,NaN,NaN,NaN"), {}},
        {twips(40) + ',' + twips(30) + ',' + twips(400) + ',' + twips(300), {40, 30, 400, 300}},
        // A size that fits, placed off the screen: at its edge.
        {QStringLiteral("900000,900000,") + twips(400) + ',' + twips(300), {0, 0, 400, 300}, true},
    };
    // Far too large, or left maximised on a larger screen: the whole
    // screen, as a window the user sized, its frame filling the free area.
    const QString tooLarge[] = {
        QStringLiteral("100,100,9e9,9e9"),
        QStringLiteral("0,345,%1,%2").arg(twips(free.width() + 640), twips(free.height() + 280)),
    };
    for (const QString &stored : tooLarge) {
        SCOPED_TRACE(stored.toStdString());
        StartupSandbox box;
        ASSERT_TRUE(box.settings()->store().WriteRegistryValue(QStringLiteral("Location"), QStringLiteral("WindowPos"),
                                                               stored));
        auto ctx = box.context(QString());
        ASSERT_EQ(ctx->Main(), Result::Running);
        EXPECT_FALSE(ctx->mainWindow()->isMaximized());
        EXPECT_EQ(ctx->mainWindow()->frameGeometry(), free);
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        StartupSandbox box;
        ASSERT_TRUE(box.settings()->store().WriteRegistryValue(QStringLiteral("Location"), QStringLiteral("WindowPos"),
                                                               c.stored));
        auto ctx = box.context(QString());
        ASSERT_EQ(ctx->Main(), Result::Running);
        const QWidget *window = ctx->mainWindow();
        EXPECT_EQ(window->isMaximized(), c.normal.isEmpty());
        if (c.normal.isEmpty())
            continue;
        const QRect frame = window->frameGeometry();
        if (c.frameInCorner) {
            EXPECT_EQ(window->size(), c.normal.size());
            EXPECT_EQ(frame.bottomRight(), free.bottomRight());
        } else {
            EXPECT_EQ(window->geometry(), c.normal);
        }
        EXPECT_TRUE(free.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                          << frame.height();
    }
}

// --- Shut-down ------------------------------------------------------------------

TEST(ShutDownTest, ClosingStoresPositionAndPanelScaleAndStartsPendingUpdate)
{
    StartupSandbox box;
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), Result::Running);
    ctx->mainWindow()->showNormal();
    ctx->mainWindow()->setGeometry(40, 30, 600, 400);
    ctx->sngPanelScale = 0.125f;
    ctx->strPendingUpdate = box.programFolder() + QStringLiteral("/TMPUpd");
    QStringList started;
    ctx->startProgram = [&started](const QString &program) -> std::optional<QString> {
        started << program;
        return std::nullopt;
    };

    // The window's close box.
    EXPECT_TRUE(ctx->mainWindow()->close());
    EXPECT_FALSE(ctx->mainWindow()->isVisible());

    auto settings = box.settings();
    float left = -1, top = -1, width = -1, height = -1;
    settings->GetWindowPos(left, top, width, height);
    const double tpp = 1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInch();
    EXPECT_NEAR(left, 40 * tpp, 1);
    EXPECT_NEAR(top, 30 * tpp, 1);
    EXPECT_NEAR(width, 600 * tpp, 1);
    EXPECT_NEAR(height, 400 * tpp, 1);
    EXPECT_FLOAT_EQ(settings->PanelScale(), 0.125f);
    EXPECT_EQ(started, QStringList{ctx->strPendingUpdate});
    EXPECT_FALSE(ctx->objLoader);
    EXPECT_FALSE(ctx->handOverPolling());
    EXPECT_TRUE(ctx->programEnded());
}

TEST(ShutDownTest, CancelAtTheSavePromptKeepsTheProgramRunning)
{
    StartupSandbox box;
    const QString dataFile = writeDataFile(box.root() + QStringLiteral("/delta.sdf"), QStringLiteral("DEL"));
    auto ctx = box.context(dataFile);
    ASSERT_EQ(ctx->Main(), Result::Running);
    ASSERT_TRUE(ctx->objCurrentCompany);
    ASSERT_TRUE(ctx->blnCompanyDirty); // a company read from a file counts as changed
    const ViewTypeConstants shown = ctx->ActiveView;
    box.script->answers = {DocumentPrompts::Cancel};
    ctx->strPendingUpdate = QStringLiteral("/nowhere/TMPUpd");
    QStringList started;
    ctx->startProgram = [&started](const QString &program) -> std::optional<QString> {
        started << program;
        return std::nullopt;
    };

    EXPECT_FALSE(ctx->mainWindow()->close());

    EXPECT_TRUE(ctx->mainWindow()->isVisible());
    EXPECT_EQ(box.script->asked.size(), 1);
    EXPECT_TRUE(ctx->objCurrentCompany);
    EXPECT_TRUE(ctx->blnCompanyDirty);
    EXPECT_EQ(ctx->ActiveView, shown);
    EXPECT_TRUE(ctx->objLoader);
    EXPECT_TRUE(ctx->handOverPolling());
    EXPECT_FALSE(ctx->programEnded());
    EXPECT_TRUE(started.isEmpty());

    // No at the next attempt ends without saving.
    box.script->answers = {DocumentPrompts::No};
    EXPECT_TRUE(ctx->mainWindow()->close());
    EXPECT_TRUE(ctx->programEnded());
}

// --- Form helpers -------------------------------------------------------------------

TEST(FormHelpersTest, ClampedFormPosition)
{
    const QSizeF screen(15360, 11520);
    struct Case {
        QRectF form;
        QRectF expected;
    };
    const Case cases[] = {
        {{100, 200, 3000, 2000}, {100, 200, 3000, 2000}},       // inside: unchanged
        {{-60, -60, 15480, 11000}, {-120, 0, 15480, 11000}},    // wider than the screen by its border
        {{14000, 100, 3000, 2000}, {12360, 100, 3000, 2000}},   // right edge meets the screen's
        {{0, 0, 20000, 2000}, {-4640, 0, 20000, 2000}},         // wider than the screen
        {{100, 11000, 3000, 2000}, {100, 9520, 3000, 2000}},    // bottom edge
        {{500, 400, 0, -5}, {500, 400, 14860, 11120}},          // no size: the rest of the screen
    };
    for (const Case &c : cases)
        EXPECT_EQ(mdlMarlow::GetClampedFormPosition(c.form, screen), c.expected);
    // Without a screen size only the negative corners move.
    EXPECT_EQ(mdlMarlow::GetClampedFormPosition(QRectF(-5, 20000, 0, 0), QSizeF()), QRectF(0, 20000, 0, 0));
}

TEST(FormHelpersTest, FormColours)
{
    guiTestApp();
    QWidget form;
    auto *edit = new QLineEdit(&form);
    auto *check = new QCheckBox(&form);
    auto *label = new QLabel(&form);
    auto *button = new QPushButton(QStringLiteral("&GO!"), &form);
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);

    mdlMarlow::ApplyFormColors(&form, true);
    EXPECT_EQ(form.palette().color(QPalette::Window), buttonFace);
    EXPECT_NE(edit->palette().color(QPalette::Text), QColor(Qt::blue));

    mdlMarlow::ApplyFormColors(&form, false);
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::blue));
    EXPECT_EQ(check->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(label->palette().color(QPalette::Window), buttonFace);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    // They are the colours of enabled controls: disabled, each keeps the
    // desktop's greyed text.
    for (QWidget *control : std::initializer_list<QWidget *>{edit, check, label, button}) {
        control->setEnabled(false);
        EXPECT_EQ(disabledLookFault(control), QString());
    }
}
