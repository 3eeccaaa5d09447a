#include "GuiTestApp.h"
#include "IniFile.h"
#include "LeftLocks.h"
#include "TestFiles.h"
#include "Unwritable.h"
#include "ZRDClock.h"
#include "ZRDRegistry.h"
#include "mdlKDFMiscShell.h"
#include "ProgramLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QSizeF screen1024(15360, 11520);

// A settings object on a temporary settings file, with its program and
// data folders inside the same temporary folder and the keyring off.
class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("prog"));
        QDir(m_dir.path()).mkpath(QStringLiteral("data"));
        m_location.settingsFile = m_dir.filePath(QStringLiteral("settings.ini"));
        m_location.programFolder = m_dir.filePath(QStringLiteral("prog"));
        m_location.dataFolder = m_dir.filePath(QStringLiteral("data"));
        m_location.programFile = m_dir.filePath(QStringLiteral("prog/Tessel"));
        touch(m_location.programFile);
    }

    std::unique_ptr<ZRDRegistry> makeRegistry()
    {
        auto reg = std::make_unique<ZRDRegistry>(m_location);
        reg->secrets().setKeyringEnabled(false);
        reg->setScreenSizeProvider([] { return screen1024; });
        return reg;
    }

    static void touch(const QString &path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    // What the store holds, or "<missing>".
    QString stored(ZRDRegistry &reg, const QString &subKey, const QString &name)
    {
        return reg.store().ReadRegistryValue(subKey, name, QStringLiteral("<missing>"));
    }

    void put(ZRDRegistry &reg, const QString &subKey, const QString &name, const QString &value)
    {
        ASSERT_TRUE(reg.store().WriteRegistryValue(subKey, name, value));
    }

    QByteArray settingsFileBytes()
    {
        return readTestFile(m_location.settingsFile);
    }

    QTemporaryDir m_dir;
    ZRDRegistryLocation m_location;
};

// ---------------------------------------------------------------------------
// Reading rule

TEST_F(RegistryTest, MissingValueGivesItsDefaultWithoutWriting)
{
    auto reg = makeRegistry();
    EXPECT_EQ(stored(*reg, "General", "UserInitials"), "<missing>");
    EXPECT_EQ(reg->UserInitials(), "Dovecrest User");
    EXPECT_EQ(stored(*reg, "General", "UserInitials"), "<missing>");

    // "-1" marks a missing value: the default is given, the text stays.
    put(*reg, "Graph", "ProjectionMethod", "-1");
    EXPECT_EQ(reg->ProjectionMethod(), 1);
    EXPECT_EQ(stored(*reg, "Graph", "ProjectionMethod"), "-1");
    // The defaults of a first run replace it.
    reg->WriteDefaults();
    EXPECT_EQ(stored(*reg, "Graph", "ProjectionMethod"), "1");

    // An empty text gives the default but stays empty.
    put(*reg, "General", "UserInitials", "");
    EXPECT_EQ(reg->UserInitials(), "Dovecrest User");
    EXPECT_EQ(stored(*reg, "General", "UserInitials"), "");
}

TEST_F(RegistryTest, StoredTextsReadByEachConversion)
{
    using Getter = std::function<double(ZRDRegistry &)>;
    struct Case {
        const char *subKey;
        const char *name;
        const char *text;
        Getter get;
        double expected;
    };
    const Getter fractionPrice = [](ZRDRegistry &r) { return double(r.FractionPrice()); };
    const Getter showIntro = [](ZRDRegistry &r) { return double(r.ShowIntroduction()); };
    const Getter splash = [](ZRDRegistry &r) { return double(r.ShowSplash()); };
    const Getter autoHide = [](ZRDRegistry &r) { return double(r.AutoHideFavoriteSites()); };
    const Getter highPE = [](ZRDRegistry &r) { return double(r.FYNHighPECalcMethod()); };
    const Getter zonning = [](ZRDRegistry &r) { return double(r.Zonning()); };
    const Getter projection = [](ZRDRegistry &r) { return double(r.ProjectionMethod()); };
    const Getter bankRate = [](ZRDRegistry &r) { return double(r.BankRate()); };
    const Getter yShade = [](ZRDRegistry &r) { return double(r.ColorDEYShade()); };
    const Getter qShade = [](ZRDRegistry &r) { return double(r.ColorDEQShade()); };
    const Getter trend = [](ZRDRegistry &r) { return double(r.DOLMGraphicsPlotTrendLines()); };
    const Getter panel = [](ZRDRegistry &r) { return double(r.PanelScale()); };
    const Getter header = [](ZRDRegistry &r) { return double(r.GetShowHeader(2)); };

    const Case cases[] = {
        // flag: true exactly when the leading number is 1
        {"General", "FractionPrice", "1", fractionPrice, 1},
        {"General", "FractionPrice", " 1", fractionPrice, 1},
        {"General", "FractionPrice", "1.0", fractionPrice, 1},
        {"General", "FractionPrice", "True", fractionPrice, 0},
        {"General", "FractionPrice", "2", fractionPrice, 0},
        {"General", "FractionPrice", "", fractionPrice, 0},
        {"General", "Splash", "", splash, 0},
        {"General", "Splash", "2", splash, 0},
        {"CheckList", "Header", "2", header, 0},
        {"CheckList", "Header", "", header, 0},
        // not "0"
        {"General", "ShowIntroduction", "2", showIntro, 1},
        {"General", "ShowIntroduction", "00", showIntro, 1},
        {"General", "ShowIntroduction", "no", showIntro, 1},
        {"General", "ShowIntroduction", "", showIntro, 1},
        {"General", "ShowIntroduction", "0", showIntro, 0},
        // non-zero whole number
        {"General", "AutoHideFavoriteSites", "2", autoHide, 1},
        {"General", "AutoHideFavoriteSites", "x", autoHide, 0},
        // leading number, halves to even
        {"FYNReport", "FYNHighPECalcMethod", "2", highPE, 2},
        {"FYNReport", "FYNHighPECalcMethod", "2.5", highPE, 2},
        {"FYNReport", "FYNHighPECalcMethod", "x", highPE, 0},
        {"FYNReport", "FYNHighPECalcMethod", "", highPE, 1},
        // whole: the text as a whole is a number or 0
        {"General", "Zonning", "1", zonning, 1},
        {"General", "Zonning", "x", zonning, 0},
        {"General", "Zonning", "1x", zonning, 0},
        {"Graph", "ProjectionMethod", "", projection, 1},
        // leading single
        {"General", "BankRate", "0.05", bankRate, double(0.05f)},
        {"General", "BankRate", "x", bankRate, 0},
        {"General", "BankRate", "", bankRate, double(0.05f)},
        // number on the stored text itself
        {"DataEntry", "ColorDEYShade", "", yShade, 0},
        {"DataEntry", "ColorDEYShade", "-1", yShade, 16777152},
        {"DataEntry", "ColorDEQShade", "12abc", qShade, 12},
        {"DataEntry", "ColorDEQShade", "&HFF", qShade, 255},
        {"DataEntry", "ColorDEQShade", "abc", qShade, 0},
        // non-zero leading
        {"FYNGraph", "DOLMGraphicsPlotTrend", "2", trend, 1},
        {"FYNGraph", "DOLMGraphicsPlotTrend", "0.5", trend, 1},
        {"FYNGraph", "DOLMGraphicsPlotTrend", "0", trend, 0},
        {"FYNGraph", "DOLMGraphicsPlotTrend", "x", trend, 0},
        // panel scale: at most 0.2
        {"Location", "PanelScale", "0.5", panel, double(0.2f)},
        {"Location", "PanelScale", "0.2", panel, double(0.2f)},
        {"Location", "PanelScale", "0.05", panel, double(0.05f)},
        {"Location", "PanelScale", "abc", panel, 0},
        {"Location", "PanelScale", "", panel, 0},
    };
    auto reg = makeRegistry();
    for (const Case &c : cases) {
        put(*reg, c.subKey, c.name, c.text);
        EXPECT_EQ(c.get(*reg), c.expected) << c.name << " stored as \"" << c.text << "\"";
    }
    // A colour stored as -1 reads as its default and is not rewritten.
    EXPECT_EQ(stored(*reg, "DataEntry", "ColorDEYShade"), "-1");
}

TEST_F(RegistryTest, SettersWriteText)
{
    auto reg = makeRegistry();
    reg->setShowSplash(false);
    reg->setFractionPrice(true);
    reg->setBankRate(0.05f);
    reg->setPanelScale(0.15f);
    reg->setZonning(1);
    reg->setColorDELockShade(12632256);
    reg->setAppHandle(4711);
    EXPECT_EQ(stored(*reg, "General", "Splash"), "0");
    EXPECT_EQ(stored(*reg, "General", "FractionPrice"), "1");
    EXPECT_EQ(stored(*reg, "General", "BankRate"), "0.05");
    EXPECT_EQ(stored(*reg, "Location", "PanelScale"), "0.15");
    EXPECT_EQ(stored(*reg, "General", "Zonning"), "1");
    EXPECT_EQ(stored(*reg, "DataEntry", "ColorDELockShade"), "12632256");
    EXPECT_EQ(reg->AppHandle(), 4711);

    // Setting an empty text stores it; the getter then gives the default.
    reg->setUserInitials(QString());
    EXPECT_EQ(reg->UserInitials(), "Dovecrest User");
    EXPECT_EQ(stored(*reg, "General", "UserInitials"), "");
}

TEST_F(RegistryTest, InstancesShareEverythingButTheKeptValues)
{
    auto first = makeRegistry();
    auto second = makeRegistry();
    first->setShowAlert(false);
    EXPECT_FALSE(second->ShowAlert());

    first->setUserMode(1);
    EXPECT_EQ(first->UserMode(), 1);
    EXPECT_EQ(second->UserMode(), 0);
    EXPECT_EQ(makeRegistry()->UserMode(), 1);
}

TEST_F(RegistryTest, UserModeRoundsWhenReadAndIsLimitedWhenSet)
{
    struct Case {
        const char *text;
        qint32 expected;
    };
    const Case cases[] = {{"1.5", 2}, {"0.5", 0}, {"2", 2}, {"x", 0}};
    for (const Case &c : cases) {
        put(*makeRegistry(), "General", "Mode", c.text);
        EXPECT_EQ(makeRegistry()->UserMode(), c.expected) << c.text;
    }
    auto reg = makeRegistry();
    for (qint32 value : {2, -1}) {
        reg->setUserMode(value);
        EXPECT_EQ(reg->UserMode(), 0);
        EXPECT_EQ(stored(*reg, "General", "Mode"), "0");
    }
}

TEST_F(RegistryTest, ShowIntroductionWritesOnlyOnChangeAndThenEveryForm)
{
    auto reg = makeRegistry();
    put(*reg, "General", "ShowIntroduction", "1");
    put(*reg, "General", "ShowKDFGraphIntroduction", "0");

    reg->setShowIntroduction(true);
    EXPECT_EQ(stored(*reg, "General", "ShowKDFGraphIntroduction"), "0");
    EXPECT_EQ(stored(*reg, "General", "ShowDOLMReportIntroduction"), "<missing>");

    reg->setShowIntroduction(false);
    EXPECT_EQ(stored(*reg, "General", "ShowIntroduction"), "0");
    for (const char *name : {"ShowCheckListIntroduction", "ShowKDFGraphIntroduction",
                             "ShowKDFAnalysisIntroduction", "ShowKDFReportIntroduction",
                             "ShowFYNReportIntroduction", "ShowFYNGraphIntroduction",
                             "ShowDOLMAIntroduction", "ShowDOLMBIntroduction",
                             "ShowDOLMGraphIntroduction", "ShowComparisonGuideIntroduction",
                             "ShowDOLMReportIntroduction"})
        EXPECT_EQ(stored(*reg, "General", name), "0") << name;

    // The tip switch also writes only on a change.
    put(*reg, "General", "ShowTipOfTheDay", "yes");
    reg->setShowTipOfTheDay(true);
    EXPECT_EQ(stored(*reg, "General", "ShowTipOfTheDay"), "yes");
}

TEST_F(RegistryTest, RecentFilesAreReadPackedAndTrimmed)
{
    {
        auto reg = makeRegistry();
        EXPECT_FALSE(reg->RecentFileList().has_value());
        put(*reg, "File\\RecentFileList", "1", "A");
        put(*reg, "File\\RecentFileList", "2", "");
        put(*reg, "File\\RecentFileList", "3", "   ");
        put(*reg, "File\\RecentFileList", "4", " B ");
        reg->store().DeleteRegistryValue("File\\RecentFileList", "5");
    }
    auto reg = makeRegistry();
    ASSERT_TRUE(reg->RecentFileList().has_value());
    EXPECT_EQ(*reg->RecentFileList(), QStringList({"A", "B"}));
    EXPECT_EQ(stored(*reg, "File\\RecentFileList", "5"), "<missing>");
}

TEST_F(RegistryTest, RecentFilesSetterPacksTheEntriesAndBlanksTheRest)
{
    ASSERT_NE(guiTestApp(), nullptr);
    auto reg = makeRegistry();
    reg->setRecentFileList(QStringList{"a", "", "b"});
    EXPECT_EQ(*reg->RecentFileList(), QStringList({"a", "", "b"}));
    const char *expected[] = {"a", "b", " ", " ", " "};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(stored(*reg, "File\\RecentFileList", QString::number(i + 1)), expected[i]);
    ASSERT_TRUE(reg->store().flush());
    EXPECT_EQ(*makeRegistry()->RecentFileList(), QStringList({"a", "b"}));

    reg->setRecentFileList(std::nullopt);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(stored(*reg, "File\\RecentFileList", QString::number(i)), " ");
    ASSERT_TRUE(reg->store().flush());
    EXPECT_FALSE(makeRegistry()->RecentFileList().has_value());
}

// Every open and close changes the recent list: the file is written once
// the program has been idle for a moment, or when the settings object goes,
// never on the way to showing a company; an immediate write takes it along.
TEST_F(RegistryTest, RecentListIsWrittenWhenIdleOrAtTheEnd)
{
    ASSERT_NE(guiTestApp(), nullptr);
    {
        auto reg = makeRegistry();
        const int syncs = reg->store().syncCount();
        reg->setRecentFileList(QStringList{"A\r1"});
        reg->setRecentFileList(QStringList{"B\r2", "A\r1"});
        EXPECT_EQ(reg->store().syncCount(), syncs) << "nothing written yet";
        EXPECT_FALSE(makeRegistry()->RecentFileList().has_value());
        EXPECT_EQ(stored(*reg, "File\\RecentFileList", "1"), "B\r2") << "the writer reads what waits";

        QElapsedTimer clock;
        clock.start();
        while (reg->store().hasWaitingWrites() && clock.elapsed() < 10 * RegistryStore::IdleDelayMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(reg->store().syncCount(), syncs + 1) << "one write for the burst";
        EXPECT_EQ(*makeRegistry()->RecentFileList(), QStringList({"B\r2", "A\r1"}));

        reg->setRecentFileList(QStringList{"C\r3"});
        reg->setUserInitials(QStringLiteral("JQ"));
        EXPECT_EQ(*makeRegistry()->RecentFileList(), QStringList({"C\r3"})) << "went with the next write";

        reg->setRecentFileList(QStringList{"D\r4"});
    }
    EXPECT_EQ(*makeRegistry()->RecentFileList(), QStringList({"D\r4"})) << "written when the object went";
}

// A batch is one write of the file, also when something inside it turns the
// event loop (the keyring's wait): killed before its end, the file holds
// none of it.
TEST_F(RegistryTest, BatchIsOneWriteEvenWhenTheEventLoopTurnsInside)
{
    ASSERT_NE(guiTestApp(), nullptr);
    auto reg = makeRegistry();
    reg->setUserInitials(QStringLiteral("AA"));
    const QByteArray before = settingsFileBytes();
    const int syncs = reg->store().syncCount();
    {
        RegistryStore::Batch batch(reg->store());
        reg->setUserInitials(QStringLiteral("BB"));
        reg->setShowSplash(false);
        ASSERT_TRUE(reg->store().DeleteRegistryValue(QStringLiteral("General"), QStringLiteral("UserEmail")));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        reg->setUserEmail(QStringLiteral("b@example.org"));
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(settingsFileBytes(), before) << "nothing of the batch on disk before its end";
        EXPECT_EQ(reg->UserInitials(), "BB") << "the writer reads what the batch holds";
    }
    EXPECT_EQ(reg->store().syncCount(), syncs + 1);
    auto other = makeRegistry();
    EXPECT_EQ(other->UserInitials(), "BB");
    EXPECT_FALSE(other->ShowSplash());
    EXPECT_EQ(other->UserEmail(), "b@example.org");
}

// A copy killed while it made the settings' lock leaves it empty; one
// killed later leaves a lock that names a process that is gone. Either way
// the next copy reads its settings and writes them at once (the lock's own
// stale time is half a minute), and nothing stored is lost.
TEST_F(RegistryTest, LockLeftByAKilledCopyIsTakenOverAtOnce)
{
    const QString lock = m_location.settingsFile + QStringLiteral(".lock");
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const struct {
        const char *name;
        QByteArray content;
    } cases[] = {
        {"empty", QByteArray()},
        {"owner gone", QByteArray::number(gone) + "\nTessel\n" + QSysInfo::machineHostName().toUtf8() + "\n"},
        // A crash inside a container: the next copy there runs as the same
        // process, which the lock then names.
        {"naming this very process",
         QByteArray::number(::getpid()) + '\n' + thisProgramName().toUtf8() + '\n'
             + QSysInfo::machineHostName().toUtf8() + '\n'},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(m_location.settingsFile);
        {
            auto reg = makeRegistry();
            reg->setUserMode(1);
            reg->setPanelScale(0.125f);
        }
        {
            QFile file(lock);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        QElapsedTimer clock;
        clock.start();
        {
            auto reg = makeRegistry();
            EXPECT_EQ(reg->UserMode(), 1);
            EXPECT_FLOAT_EQ(reg->PanelScale(), 0.125f);
            reg->setPanelScale(0.175f);
        }
        EXPECT_LT(clock.elapsed(), 5000);
        auto afterwards = makeRegistry();
        EXPECT_EQ(afterwards->UserMode(), 1);
        EXPECT_FLOAT_EQ(afterwards->PanelScale(), 0.175f);
        EXPECT_FALSE(QFileInfo::exists(lock));
    }
}

// A lock that cannot be taken over (left where the settings' folder cannot
// be written) never holds a write up: the write fails at once and says which
// lock stays and why, what it wrote is still read and is stored with the
// next write that can be, and the settings object goes without waiting.
TEST_F(RegistryTest, LockThatStaysFailsTheWriteAndSaysWhy)
{
    ZRDRegistryLocation where = m_location;
    where.settingsFile = m_dir.filePath(QStringLiteral("config/Tessel.ini"));
    const QString lock = where.settingsFile + QStringLiteral(".lock");
    const auto registry = [&where] {
        auto reg = std::make_unique<ZRDRegistry>(where);
        reg->secrets().setKeyringEnabled(false);
        return reg;
    };
    registry()->setUserMode(1);
    ASSERT_TRUE(writeLeftLock(lock, goneProcessId()));

    auto reg = registry();
    {
        Unwritable folder(m_dir.filePath(QStringLiteral("config")));
        if (!folder.done())
            GTEST_SKIP() << "no way to make a folder unwritable here";
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(reg->store().WriteRegistryValue(QStringLiteral("Location"), QStringLiteral("PanelScale"),
                                                     QStringLiteral("0.125")));
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_TRUE(reg->store().lockProblem().startsWith(lock + QStringLiteral(": it cannot be removed")))
            << reg->store().lockProblem().toStdString();
        EXPECT_EQ(stored(*reg, "Location", "PanelScale"), "0.125");
        EXPECT_EQ(reg->UserMode(), 1);
        // Gone while the lock stays: what it could not store is given up.
        {
            auto other = registry();
            EXPECT_FALSE(other->store().WriteRegistryValue(QStringLiteral("General"), QStringLiteral("Splash"),
                                                           QStringLiteral("0")));
        }
        EXPECT_LT(clock.elapsed(), 5000);
    }
    // The folder can be written again: the next write stores the one that
    // failed as well.
    EXPECT_TRUE(reg->store().WriteRegistryValue(QStringLiteral("Location"), QStringLiteral("ProjectionMethod"),
                                                QStringLiteral("0")));
    EXPECT_TRUE(reg->store().lockProblem().isEmpty());
    reg.reset();
    auto afterwards = registry();
    EXPECT_EQ(stored(*afterwards, "Location", "PanelScale"), "0.125");
    EXPECT_EQ(stored(*afterwards, "Location", "ProjectionMethod"), "0");
    EXPECT_TRUE(afterwards->ShowSplash());
    EXPECT_FALSE(QFileInfo::exists(lock));
}

// Every process writes the settings in its turn, under the writers' lock
// beside the file: a write that another process keeps out for longer than
// the wait says so and waits, and goes once the turn is free. And each
// version of the file is later than the one it replaces, also where the
// file system's clock has not moved on since that one (a time ahead of the
// clock stands in for it): a process that read the version before, of the
// same size, would take the new one for it and write its own change over
// it.
TEST_F(RegistryTest, WritesTakeTurnsAndEachVersionIsLaterThanTheOneBefore)
{
    const QString file = m_dir.filePath(QStringLiteral("config/Tessel.ini"));
    const QString turn = file + QStringLiteral(".writers.lock");
    const QString key = QStringLiteral("File\\RecentFileList");
    const auto changed = [&file] {
        struct stat info {};
        EXPECT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
        return qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
    };
    RegistryStore store(file);
    ASSERT_TRUE(store.WriteRegistryValue(key, QStringLiteral("1"), QStringLiteral("/home/u/a.sdf")));
    EXPECT_FALSE(QFileInfo::exists(turn)) << "the turn is let go with the write";

    const qint64 ahead = changed() + 5000;
    struct timespec times[2] {};
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = time_t(ahead / 1000);
    times[1].tv_nsec = long(ahead % 1000) * 1000000;
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
    ASSERT_TRUE(store.WriteRegistryValue(key, QStringLiteral("1"), QStringLiteral("/home/u/b.sdf")));
    EXPECT_GT(changed(), ahead);

    {
        ProgramLockFile other(turn);
        ASSERT_EQ(other.take(), ProgramLockResult::Taken);
        EXPECT_FALSE(store.WriteRegistryValue(key, QStringLiteral("1"), QStringLiteral("/home/u/c.sdf")));
        EXPECT_TRUE(store.lockProblem().startsWith(turn + QStringLiteral(": it is held by process %1").arg(::getpid())))
            << store.lockProblem().toStdString();
        EXPECT_EQ(store.ReadRegistryValue(key, QStringLiteral("1"), QString()), "/home/u/c.sdf");
        EXPECT_EQ(RegistryStore(file).ReadRegistryValue(key, QStringLiteral("1"), QString()), "/home/u/b.sdf");
    }
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(store.lockProblem().isEmpty());
    EXPECT_EQ(RegistryStore(file).ReadRegistryValue(key, QStringLiteral("1"), QString()), "/home/u/c.sdf");
}

// A removal that the settings' lock keeps out changes nothing: what waits
// under the key stays as readers see it, and reaches the file with the
// next write that can be stored.
TEST_F(RegistryTest, RemovalTheLockKeepsOutForgetsNothing)
{
    const QString file = m_dir.filePath(QStringLiteral("config/Tessel.ini"));
    const QString lock = file + QStringLiteral(".lock");
    const QString key = QStringLiteral("File\\RecentFileList");
    RegistryStore store(file);
    ASSERT_TRUE(store.WriteRegistryValue(key, QStringLiteral("2"), QStringLiteral("older")));
    ASSERT_TRUE(writeLeftLock(lock, goneProcessId()));
    {
        Unwritable folder(m_dir.filePath(QStringLiteral("config")));
        if (!folder.done())
            GTEST_SKIP() << "no way to make a folder unwritable here";
        EXPECT_FALSE(store.WriteRegistryValue(key, QStringLiteral("1"), QStringLiteral("newer")));
        EXPECT_EQ(mdlKDFMisc::DeleteRegistryTree(store, key), 5);
        EXPECT_FALSE(store.DeleteRegistryValue(key, QStringLiteral("2")));
        EXPECT_EQ(store.ReadRegistryValue(key, QStringLiteral("1"), QStringLiteral("<missing>")), "newer");
        EXPECT_EQ(store.ReadRegistryValue(key, QStringLiteral("2"), QStringLiteral("<missing>")), "older");
        EXPECT_TRUE(store.hasUnsavedChanges());
        EXPECT_FALSE(store.storeWhatWaits());
        EXPECT_FALSE(store.lockProblem().isEmpty());
    }
    EXPECT_TRUE(store.storeWhatWaits());
    EXPECT_FALSE(store.hasUnsavedChanges());
    RegistryStore afterwards(file);
    EXPECT_EQ(afterwards.ReadRegistryValue(key, QStringLiteral("1"), QStringLiteral("<missing>")), "newer");
    EXPECT_EQ(afterwards.ReadRegistryValue(key, QStringLiteral("2"), QStringLiteral("<missing>")), "older");
}

TEST_F(RegistryTest, HandOverValueIsBlankWhenClearedAndTrimmedWhenRead)
{
    auto reg = makeRegistry();
    EXPECT_EQ(reg->KDFNotification(), "");
    reg->setKDFNotification(QString());
    EXPECT_EQ(stored(*reg, "Registration", "KDFNotify"), " ");
    EXPECT_EQ(reg->KDFNotification(), "");
    reg->setKDFNotification(" /home/u/IBM.SDF ");
    EXPECT_EQ(makeRegistry()->KDFNotification(), "/home/u/IBM.SDF");
}

TEST_F(RegistryTest, ComposedDefaults)
{
    auto reg = makeRegistry();
    const QString db = m_location.dataFolder + "/Tessel.db";
    EXPECT_EQ(reg->DatabaseFile(), db);
    reg->WriteDefaults();
    EXPECT_EQ(stored(*reg, "File", "Database"), db);
    // A moved data folder does not move the stored database.
    m_location.dataFolder = m_dir.filePath("elsewhere");
    EXPECT_EQ(makeRegistry()->DatabaseFile(), db);

    // Logos default along a chain to the built-in logo, each link stored by
    // the defaults.
    const QString logo = ":/pictures/ZRD.png";
    EXPECT_EQ(reg->ProgramLogo(), logo);
    EXPECT_EQ(stored(*reg, "Logo", "ZRDLogo"), logo);
    EXPECT_EQ(stored(*reg, "Logo", "FormLogo"), logo);
    EXPECT_EQ(stored(*reg, "Logo", "ProgramLogo"), logo);
    // A chain link the user set is what the later links default to.
    put(*reg, "Logo", "ProgramLogo", "");
    put(*reg, "Logo", "FormLogo", "/pictures/form.png");
    EXPECT_EQ(reg->ProgramLogo(), "/pictures/form.png");

    // Member-service templates get a scheme in front; the stored default
    // has none.
    put(*reg, "URL", "TARNKUDURL", "");
    const QString kud = reg->TARNKUDURL();
    EXPECT_TRUE(kud.startsWith("https://")) << kud.toStdString();
    EXPECT_TRUE(kud.endsWith("/kdffile?email=<E>&password=<P>&key=<K>&ticker=")) << kud.toStdString();
    EXPECT_FALSE(stored(*reg, "URL", "TARNKUDURL").startsWith("http"));
    EXPECT_TRUE(reg->TARNKDFIndexURL().endsWith("/kdfindex/<E>%09<P>%09<K>"));
    EXPECT_TRUE(reg->YAHOOPriceURL().endsWith("/d/quotes.csv?s=<SYMBOLLIST>&f=sl1d1t1c1ohgv&e=.csv"));
}

// Requests to the member data service name the program by its client key:
// on a fresh installation it is the program's own, a key the installation
// stores wins, and the key is never written to the settings file.
TEST_F(RegistryTest, ClientKeyOfTheMemberService)
{
    auto reg = makeRegistry();
    const QString key = reg->ClientKey();
    EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9]{8}$").match(key).hasMatch()) << key.toStdString();
    reg->WriteDefaults();
    EXPECT_EQ(stored(*reg, "General", "ClientKey"), "<missing>");
    EXPECT_FALSE(settingsFileBytes().contains(key.toUtf8()));

    put(*reg, "General", "ClientKey", "AB12CD34");
    EXPECT_EQ(makeRegistry()->ClientKey(), "AB12CD34");
    put(*reg, "General", "ClientKey", "");
    EXPECT_EQ(makeRegistry()->ClientKey(), key);
}

TEST_F(RegistryTest, ViewKeyedSettings)
{
    auto reg = makeRegistry();
    // Each caller's default while nothing is stored.
    EXPECT_EQ(reg->GetBackColor(3, 32768), 32768);
    EXPECT_EQ(reg->GetBackColor(3, 8), 8);
    reg->SetBackColor(3, 255);
    EXPECT_EQ(reg->GetBackColor(3, 8), 255);

    EXPECT_EQ(reg->GetForeColor(29), 16711680);
    EXPECT_EQ(stored(*reg, "DOLMReport", "ForeColor"), "<missing>");

    reg->SetShowHeader(2, false);
    EXPECT_EQ(stored(*reg, "CheckList", "Header"), "0");
    EXPECT_FALSE(reg->GetShowHeader(2));

    // A view kind without a key of its own touches nothing.
    reg->SetForeColor(1, 255);
    EXPECT_EQ(reg->GetForeColor(1), 16711680);
    EXPECT_EQ(reg->GetBackColor(7, 99), 99);
    EXPECT_TRUE(reg->store().valueNames(QString()).isEmpty());

    // Reading the summary mode switches the shading off.
    reg->setShadeVNLData(true);
    EXPECT_FALSE(reg->SummaryMode());
    EXPECT_EQ(stored(*reg, "DataEntry", "ShadeVNLData"), "0");
}

TEST_F(RegistryTest, BlankExtensionListsGiveTheirDefault)
{
    auto reg = makeRegistry();
    put(*reg, "File\\FileAssociations", "Datafile", "   ");
    EXPECT_EQ(reg->DataFileAssociations(), "SDF|KDF");
    EXPECT_EQ(stored(*reg, "File\\FileAssociations", "Datafile"), "   ");
    EXPECT_EQ(reg->PriceFileAssociations(), "CSV|TXT|PRC");

    put(*reg, "File\\FileAssociations\\DataFileDescriptions", "SDF", "  Stock study  ");
    EXPECT_EQ(reg->GetDataFileDescription("SDF"), "Stock study");
    // None stored, or a blank one: the file kind's own.
    EXPECT_EQ(reg->GetPriceFileDescription("CSV"), "Comma Separated Values File");
    EXPECT_EQ(stored(*reg, "File\\FileAssociations\\PriceFileDescriptions", "CSV"), "<missing>");
    put(*reg, "File\\FileAssociations\\DataFileDescriptions", "KDF", "  ");
    EXPECT_EQ(reg->GetDataFileDescription("KDF"), "KDF File");
    EXPECT_EQ(reg->GetDataFileDescription("XYZ"), "XYZ Data File");
}

// ---------------------------------------------------------------------------
// Positions

TEST(RegistryPositions, ClampIntoTheScreen)
{
    struct Case {
        const char *text;
        float left, top, width, height;
    };
    // The caller passes 1, 2, 3, 4: numbers the text does not give keep them.
    const Case cases[] = {
        {"100,200", 100, 200, 3, 4},
        {"100,200,300", 100, 200, 300, 4},
        {"no comma", 1, 2, 3, 4},
        {"1,2,3,4,5", 1, 2, 3, 4},
        {"120.5,240,9000,6000", 120.5f, 240, 9000, 6000},
        {"6360,5520,9000,6000", 6360, 5520, 9000, 6000},
        // Moved and cut into the screen, the user's size kept where it fits.
        {"20000,100,9000,6000", 6360, 100, 9000, 6000},
        {"6361,5521,9000,6000", 6360, 5520, 9000, 6000},
        {"-300,-15,9000,6000", 0, 0, 9000, 6000},
        {"-300,-15,20000,14000", 0, 0, 15360, 11520},
        {"100,100,9000,11521", 100, 0, 9000, 11520},
        {"100,100,9e9,9e9", 0, 0, 15360, 11520},
        {"16000,12000,0,0", 15360, 11520, 0, 0},
        // A size no clamp can mend is none: the window takes its design
        // size.
        {"100,100,-50,-50", 100, 100, 0, 0},
        {"100,100,-50000,-50000", 100, 100, 0, 0},
        {"100,100,-1e39,-1e39", 100, 100, 0, 0},
        {"1e39,1e39,1e39,1e39", 0, 0, 0, 0},
        {"-1e39,-1e39,9000,6000", 0, 0, 9000, 6000},
        {"-900000,900000,-5,-5", 0, 11520, 0, 0},
    };
    for (const Case &c : cases) {
        float l = 1, t = 2, w = 3, h = 4;
        ZRDRegistry::ReadPositionSetting(c.text, screen1024, l, t, w, h);
        EXPECT_EQ(l, c.left) << c.text;
        EXPECT_EQ(t, c.top) << c.text;
        EXPECT_EQ(w, c.width) << c.text;
        EXPECT_EQ(h, c.height) << c.text;
    }
}

TEST_F(RegistryTest, WindowPositionRoundTripAndSmallerScreen)
{
    auto reg = makeRegistry();
    float l = 5, t = 5, w = 5, h = 5;
    reg->GetWindowPos(l, t, w, h);
    EXPECT_EQ(stored(*reg, "Location", "WindowPos"), "<missing>");
    EXPECT_EQ(w, 0);

    reg->SetWindowPos(7200.5f, 1440, 8000, 6000);
    EXPECT_EQ(stored(*reg, "Location", "WindowPos"), "7200.5,1440,8000,6000");
    reg->GetWindowPos(l, t, w, h);
    EXPECT_EQ(l, 7200.5f);
    EXPECT_EQ(t, 1440);
    EXPECT_EQ(w, 8000);
    EXPECT_EQ(h, 6000);

    // Opened later on a smaller screen, the window moves back onto it with
    // its size. The setting stays.
    reg->setScreenSizeProvider([] { return QSizeF(9600, 7200); });
    reg->GetWindowPos(l, t, w, h);
    EXPECT_EQ(l, 1600);
    EXPECT_EQ(t, 1200);
    EXPECT_EQ(w, 8000);
    EXPECT_EQ(h, 6000);
    EXPECT_EQ(stored(*reg, "Location", "WindowPos"), "7200.5,1440,8000,6000");
}

TEST_F(RegistryTest, DialogPositionsAndTheirValues)
{
    auto reg = makeRegistry();
    float l = 0, t = 0, w = 0, h = 0;
    QString cols, folder = "caller", second;
    reg->GetOpenSavePos(9, l, t, w, h, cols, folder, second);
    EXPECT_EQ(stored(*reg, "Location", "OpenPos"), "<missing>");
    EXPECT_EQ(l, 4020);
    EXPECT_EQ(t, 2895);
    EXPECT_EQ(cols, "23|6|17|6");
    EXPECT_EQ(second, "6|23|17|6");
    EXPECT_EQ(folder, m_location.dataFolder);

    // Storing kind 9 with no start folder keeps the stored one.
    reg->SetOpenSavePos(9, 10, 20, 7000, 5000, "1|2|3|4", "/srv/studies", "4|3|2|1");
    reg->SetOpenSavePos(9, 10, 20, 7000, 5000, "1|2|3|4", QString());
    EXPECT_EQ(stored(*reg, "File", "OpenPath"), "/srv/studies");
    EXPECT_EQ(stored(*reg, "Location", "OpenPos"), "10,20,7000,5000");
    EXPECT_EQ(stored(*reg, "Location", "OpenKUDColWidth"), "4|3|2|1");

    // Kind 12 keeps no folder and leaves the argument; kind 17 empties it.
    folder = "caller";
    reg->GetOpenSavePos(12, l, t, w, h, cols, folder);
    EXPECT_EQ(folder, "caller");
    EXPECT_EQ(cols, "15|30|7");
    reg->GetOpenSavePos(17, l, t, w, h, cols, folder);
    EXPECT_EQ(folder, "");
    EXPECT_EQ(cols, "");

    // The print selection keeps its choices in place of column widths.
    reg->SetOpenSavePos(19, 1, 2, 3, 4, "1|0|1", "ignored");
    reg->GetOpenSavePos(19, l, t, w, h, cols, folder);
    EXPECT_EQ(cols, "1|0|1");
    EXPECT_EQ(folder, "");

    // An odd screen width leaves a half twip in the centred box.
    reg->setScreenSizeProvider([] { return QSizeF(15361, 11520); });
    reg->GetOpenSavePos(20, l, t, w, h, cols, folder);
    EXPECT_EQ(l, 4020.5f);
    EXPECT_EQ(t, 2895);

    // An unknown kind reads and writes nothing, and still clamps.
    l = -5;
    reg->GetOpenSavePos(99, l, t, w, h, cols, folder);
    EXPECT_EQ(l, 0);
    reg->SetOpenSavePos(99, 1, 2, 3, 4, "x", "y");
}

TEST_F(RegistryTest, IntroductionWindowDetails)
{
    auto reg = makeRegistry();
    put(*reg, "Location", "KDFGraphIntroductionPos", "0,0,0,0");
    put(*reg, "General", "ShowKDFGraphIntroduction", "false");
    float l = 0, t = 0, w = 0, h = 0;
    bool show = false;
    reg->GetFormIntroDetails(3, l, t, w, h, show);
    EXPECT_TRUE(show);
    EXPECT_EQ(l, 4020);
    EXPECT_EQ(w, 7320);
    EXPECT_EQ(stored(*reg, "Location", "KDFGraphIntroductionPos"), "0,0,0,0");

    reg->SetFormIntroDetails(3, 100, 200, 7000, 5000, false);
    reg->GetFormIntroDetails(3, l, t, w, h, show);
    EXPECT_FALSE(show);
    EXPECT_EQ(l, 100);
    EXPECT_EQ(t, 200);

    // A view kind without an introduction leaves every argument alone.
    l = -1;
    show = true;
    reg->GetFormIntroDetails(1, l, t, w, h, show);
    EXPECT_EQ(l, -1);
    EXPECT_TRUE(show);
}

// ---------------------------------------------------------------------------
// Secrets

// A keyring in memory, shared by the settings objects of a test as the
// desktop's is by the program's runs; switched off, it does not answer.
struct FakeKeyring : SecretStore::Keyring
{
    QHash<QString, QString> entries;
    bool answers = true;

    Result write(const QString &key, const QString &secret) override
    {
        if (!answers)
            return Result::Unavailable;
        entries.insert(key, secret);
        return Result::Done;
    }
    Result read(const QString &key, QString &secret) override
    {
        if (!answers)
            return Result::Unavailable;
        if (!entries.contains(key))
            return Result::NotFound;
        secret = entries.value(key);
        return Result::Done;
    }
    Result remove(const QString &key) override
    {
        if (!answers)
            return Result::Unavailable;
        return entries.remove(key) ? Result::Done : Result::NotFound;
    }
};

class SecretsTest : public RegistryTest
{
protected:
    // One run of the program: a settings object on the test's folders
    // with the test's keyring, counting the notices it gives.
    std::unique_ptr<ZRDRegistry> run()
    {
        auto reg = makeRegistry();
        reg->secrets().setKeyring(m_keyring);
        reg->setSecretNoticeHandler([this](const QString &message) { m_notices << message; });
        return reg;
    }

    // True when a file in the test's folder holds the text, plain or in
    // base64.
    bool onDisk(const QString &secret)
    {
        QDirIterator files(m_dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QByteArray bytes = readTestFile(files.next());
            if (bytes.contains(secret.toUtf8()) || bytes.contains(secret.toUtf8().toBase64()))
                return true;
        }
        return false;
    }

    QString secretsFile() { return QFileInfo(m_location.settingsFile).absolutePath() + "/Tessel.secrets"; }
    QString programIni() { return m_location.dataFolder + "/Tessel.ini"; }

    std::shared_ptr<FakeKeyring> m_keyring = std::make_shared<FakeKeyring>();
    QStringList m_notices;
};

TEST_F(SecretsTest, PasswordGoesToTheKeyringOnly)
{
    auto reg = run();
    reg->setUserPassword("s3cret");
    EXPECT_EQ(m_keyring->entries.value("UserPassword"), "s3cret");
    EXPECT_EQ(stored(*reg, "General", "UserPassword"), "<keyring>");
    EXPECT_EQ(run()->UserPassword(), "s3cret");
    EXPECT_FALSE(onDisk("s3cret"));
    EXPECT_TRUE(m_notices.isEmpty());

    reg->setUserPassword(QString());
    EXPECT_FALSE(m_keyring->entries.contains("UserPassword"));
    EXPECT_EQ(run()->UserPassword(), "");
}

TEST_F(SecretsTest, WithoutKeyringAPasswordLivesForTheRunOnly)
{
    m_keyring->answers = false;
    auto reg = run();
    reg->setUserPassword("s3cret");
    reg->setUserPassword("s3cret-2");
    EXPECT_EQ(reg->UserPassword(), "s3cret-2");
    EXPECT_FALSE(onDisk("s3cret"));
    ASSERT_EQ(m_notices.size(), 1); // told once
    EXPECT_FALSE(m_notices.first().contains("s3cret"));
    EXPECT_EQ(run()->UserPassword(), ""); // the next run has none

    // A password typed while the keyring is silent is the one the user
    // gave last: the next run never falls back on the older one the
    // keyring still holds, but has none and asks for it again.
    m_keyring->answers = true;
    run()->setUserPassword("older");
    m_keyring->answers = false;
    auto offline = run();
    offline->setUserPassword("typed");
    EXPECT_EQ(offline->UserPassword(), "typed");
    EXPECT_EQ(stored(*offline, "General", "UserPassword"), "");
    m_keyring->answers = true;
    EXPECT_EQ(run()->UserPassword(), "");
}

// A keyring that did not answer once is asked again: at once for a
// password the user gives, and for reads once a moment has passed (until
// then a burst of reads pays no further time limit).
TEST_F(SecretsTest, AKeyringThatDidNotAnswerIsAskedAgain)
{
    ZRDFixedClock clock(QDateTime(QDate(2024, 5, 6), QTime(9, 0)));
    m_keyring->entries.insert("ProxyPassword", "proxy-pw");
    auto reg = run();
    put(*reg, "General", "ProxyPassword", "<keyring>");
    m_keyring->answers = false;
    EXPECT_EQ(reg->ProxyPassword(), "");
    m_keyring->answers = true;
    EXPECT_EQ(reg->ProxyPassword(), "") << "not asked again within the moment";

    reg->setUserPassword("s3cret");
    EXPECT_EQ(m_keyring->entries.value("UserPassword"), "s3cret");
    EXPECT_EQ(stored(*reg, "General", "UserPassword"), "<keyring>");
    EXPECT_EQ(run()->UserPassword(), "s3cret");
    EXPECT_TRUE(m_notices.isEmpty());

    m_keyring->answers = false;
    EXPECT_EQ(reg->ProxyPassword(), "");
    m_keyring->answers = true;
    ZRDClock::setFixed(QDateTime(QDate(2024, 5, 6), QTime(9, 0)).addMSecs(SecretStore::RetryAfterMs));
    EXPECT_EQ(reg->ProxyPassword(), "proxy-pw");
}

// A secrets file of an earlier version that cannot be read holds secrets
// that are nowhere else: it stays, the settings keep naming it, and the
// user is told which file and why.
TEST_F(SecretsTest, AnOldSecretsFileThatCannotBeReadIsKept)
{
    {
        auto before = makeRegistry();
        put(*before, "General", "UserPassword", "<file>");
    }
    // A file whose reading fails (an input/output error), for every user.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), secretsFile()));
    {
        auto reg = run();
        EXPECT_EQ(reg->UserPassword(), "");
        EXPECT_TRUE(QFileInfo(secretsFile()).isSymLink()) << "the file was removed unread";
        EXPECT_EQ(stored(*reg, "General", "UserPassword"), "<file>");
        ASSERT_EQ(m_notices.size(), 1);
        EXPECT_TRUE(m_notices.first().contains(secretsFile())) << m_notices.first().toStdString();
    }
    // Readable again: the next run takes it over.
    ASSERT_TRUE(QFile::remove(secretsFile()));
    ASSERT_TRUE(writeTestFile(secretsFile(), "[Secrets]\r\nUserPassword=" + QByteArray("old-pw").toBase64() + "\r\n"));
    EXPECT_EQ(run()->UserPassword(), "old-pw");
    EXPECT_EQ(m_keyring->entries.value("UserPassword"), "old-pw");
    EXPECT_FALSE(QFileInfo::exists(secretsFile()));
}

// Earlier versions kept the password, with no keyring, base64-encoded in
// "Tessel.secrets" and a plain one in the settings: either is moved to the
// keyring when it answers, else kept for this run, and the clear copy goes.
TEST_F(SecretsTest, ClearCopiesOfEarlierVersionsAreMovedOut)
{
    struct Case {
        const char *name;
        bool keyring;
        bool inSecretsFile; // else plain in the settings
    };
    for (const Case &c : {Case{"secrets file, keyring", true, true}, Case{"secrets file, no keyring", false, true},
                          Case{"plain, keyring", true, false}, Case{"plain, no keyring", false, false}}) {
        SCOPED_TRACE(c.name);
        m_keyring->entries.clear();
        m_keyring->answers = c.keyring;
        m_notices.clear();
        {
            auto before = makeRegistry();
            if (c.inSecretsFile) {
                put(*before, "General", "UserPassword", "<file>");
                put(*before, "General", "ProxyPassword", "<file>");
                ASSERT_TRUE(writeTestFile(secretsFile(), "[Secrets]\r\nUserPassword=" + QByteArray("old-pw").toBase64()
                                                             + "\r\nProxyPassword=" + QByteArray("old-proxy").toBase64()
                                                             + "\r\n"));
            } else {
                put(*before, "General", "UserPassword", "old-pw");
            }
        }
        auto reg = run();
        EXPECT_EQ(reg->UserPassword(), "old-pw");
        if (c.inSecretsFile) {
            EXPECT_EQ(reg->ProxyPassword(), "old-proxy");
        }
        EXPECT_FALSE(QFileInfo::exists(secretsFile()));
        EXPECT_FALSE(onDisk("old-pw"));
        EXPECT_FALSE(onDisk("old-proxy"));
        EXPECT_EQ(m_notices.size(), c.keyring ? 0 : 1);
        EXPECT_EQ(stored(*reg, "General", "UserPassword"), c.keyring ? "<keyring>" : "");
        EXPECT_EQ(run()->UserPassword(), c.keyring ? "old-pw" : "");
        if (c.inSecretsFile) {
            EXPECT_EQ(run()->ProxyPassword(), c.keyring ? "old-proxy" : "");
        }
    }
}

// The data folder's INI file is the user's own: written in UTF-8 (as
// editors save), or UTF-16 with its mark, it is read as that text, and the
// password taken out of it leaves the rest of the file in the form the
// user wrote it in.
TEST_F(SecretsTest, TheProgramIniIsReadAsTheTextTheUserWroteItIn)
{
    const QString text = QStringLiteral(u"[Proxy Info]\r\nServer=proxy.lan\r\nLogin=J\u00FCrgen\r\n");
    const QString password = QStringLiteral(u"p\u00E4sswort \u20AC");
    const struct
    {
        const char *form;
        QByteArray (*encode)(const QString &);
    } forms[] = {
        {"UTF-8", [](const QString &t) { return t.toUtf8(); }},
        {"UTF-8 marked", [](const QString &t) { return "\xEF\xBB\xBF" + t.toUtf8(); }},
        {"UTF-16", [](const QString &t) { return utf16TestText(t); }},
    };
    for (const auto &f : forms) {
        SCOPED_TRACE(f.form);
        m_keyring->entries.clear();
        ASSERT_TRUE(writeTestFile(programIni(), f.encode(text + "Password=" + password + "\r\n")));
        EXPECT_EQ(mdlKDFMisc::ReadIniValue(programIni(), "Proxy Info", "Login", ""), QStringLiteral(u"J\u00FCrgen"));
        EXPECT_EQ(run()->ProxyPassword(), password);
        EXPECT_EQ(m_keyring->entries.value("ProxyPassword"), password);
        EXPECT_EQ(readTestFile(programIni()), f.encode(text));
    }
}

TEST_F(SecretsTest, ProxyPasswordOfTheProgramIniIsMovedToTheKeyring)
{
    const QByteArray ini = "[Proxy Info]\r\nServer=proxy.lan\r\npassword=ini-plain\r\n";
    auto reg = run();
    EXPECT_EQ(reg->ProxyPassword(), "");

    // With no keyring the file is the only place it can be given: it
    // stays there, and nothing else holds it.
    m_keyring->answers = false;
    ASSERT_TRUE(writeTestFile(programIni(), ini));
    EXPECT_EQ(run()->ProxyPassword(), "ini-plain");
    EXPECT_EQ(readTestFile(programIni()), ini);

    m_keyring->answers = true;
    EXPECT_EQ(run()->ProxyPassword(), "ini-plain");
    EXPECT_EQ(m_keyring->entries.value("ProxyPassword"), "ini-plain");
    EXPECT_EQ(readTestFile(programIni()), "[Proxy Info]\r\nServer=proxy.lan\r\n");
    EXPECT_FALSE(onDisk("ini-plain"));
    EXPECT_EQ(run()->ProxyPassword(), "ini-plain");

    // A password set without a keyring lives for the run.
    m_keyring->answers = false;
    auto offline = run();
    offline->setProxyPassword("typed");
    EXPECT_EQ(offline->ProxyPassword(), "typed");
    EXPECT_FALSE(onDisk("typed"));
    EXPECT_EQ(m_notices.size(), 1);
}

} // namespace
