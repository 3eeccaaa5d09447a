// The program's lock: taken when free or left by a program that died, also
// one that died before it could write its name into the lock.

#include "ProgramLock.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

#include <functional>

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
    struct Case
    {
        const char *name;
        std::function<void()> make;
        bool taken;
    };
    const Case cases[] = {
        {"free", [] {}, true},
        {"held by a running program", [&] { ASSERT_TRUE(held.tryLock(0)); QFile::copy(dir.filePath("held.lock"), path); }, false},
        {"no owner, just made", [&] { unnamed(0); }, false},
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
    }
}
