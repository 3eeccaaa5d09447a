// The program's lock: taken when free or left by a program that died, also
// one that died before it could write its name into the lock; and the
// removal of a lock left empty, which QLockFile would wait on.

#include "ProgramLock.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

TEST(ProgramLock, TakenWhenFreeOrLeftByAProgramThatDied)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Tessel.lock");
    const auto unnamed = [&path](qint64 ageSeconds) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                                     QFileDevice::FileModificationTime));
    };
    QLockFile held(dir.filePath("held.lock"));
    int maker = -1;
    struct Case
    {
        const char *name;
        std::function<void()> make;
        bool taken;
    };
    const Case cases[] = {
        {"free", [] {}, true},
        {"held by a running program", [&] { ASSERT_TRUE(held.tryLock(0)); QFile::copy(dir.filePath("held.lock"), path); }, false},
        {"no owner, just made, left by a killed maker", [&] { unnamed(0); }, true},
        {"no owner, just made, its maker holds it", [&] {
             unnamed(0);
             maker = ::open(QFile::encodeName(path).constData(), O_RDONLY);
             ASSERT_EQ(::flock(maker, LOCK_EX | LOCK_NB), 0);
         }, false},
        {"no owner, a minute old", [&] { unnamed(60); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        c.make();
        QLockFile lock(path);
        lock.setStaleLockTime(std::numeric_limits<int>::max());
        EXPECT_EQ(tryProgramLock(lock), c.taken);
        EXPECT_EQ(lock.isLocked(), c.taken);
        if (maker >= 0)
            ::close(maker);
        maker = -1;
    }
}

// A lock left empty by a program killed while it made it is removed at
// once; a lock that a live program holds or that names an owner is left
// to QLockFile, and so is whatever is no plain file.
TEST(ProgramLock, EmptyLockThatNobodyHoldsIsRemoved)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("settings.ini.lock");
    const auto emptyFile = [&path](qint64 ageSeconds) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                                     QFileDevice::FileModificationTime));
    };
    // A maker holds the file from a moment after making it.
    int holder = -1;
    QLockFile live(dir.filePath("live.lock"));
    struct Case
    {
        const char *name;
        std::function<void()> make;
        bool removed;
    };
    const Case cases[] = {
        {"no lock", [] {}, false},
        {"empty, a minute old", [&] { emptyFile(60); }, true},
        {"empty, just made", [&] { emptyFile(0); }, true},
        {"empty, held by its maker",
         [&] {
             emptyFile(0);
             holder = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
             ASSERT_GE(holder, 0);
             ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
         },
         false},
        {"named by a running program",
         [&] {
             ASSERT_TRUE(live.tryLock(0));
             ASSERT_TRUE(QFile::copy(live.fileName(), path));
         },
         false},
        {"a link to an empty file",
         [&] {
             QFile target(dir.filePath("target"));
             ASSERT_TRUE(target.open(QIODevice::WriteOnly));
             ASSERT_TRUE(QFile::link(target.fileName(), path));
         },
         false},
        {"a folder", [&] { ASSERT_TRUE(QDir(dir.path()).mkdir("settings.ini.lock")); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        const bool existed = QFileInfo(path).exists() || QFileInfo(path).isSymLink();
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(removeUnownedLockFile(path), c.removed);
        // Nothing waits longer than the moment a maker is given.
        EXPECT_LT(clock.elapsed(), 3000);
        EXPECT_EQ(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), existed && !c.removed);
        if (holder >= 0)
            ::close(holder);
        holder = -1;
        live.unlock();
        QFile::remove(path);
        QDir(dir.path()).rmdir("settings.ini.lock");
    }
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("target")));
}
