// The program's lock: taken when free or left by a program that died, also
// one that died before it could write its name into the lock, and one that
// names the very process that takes it; a lock that cannot be taken over
// says why; a writer of the settings never waits on a lock without end;
// and the removal of a lock left empty, which QLockFile would wait on.

#include "ProgramLock.h"

#include "LeftLocks.h"
#include "OrdinaryUser.h"
#include "Unwritable.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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
    // A running program holds its lock from the moment it made it.
    QLockFile held(path);
    int maker = -1;
    const LiveChild liveChild;
    ASSERT_GT(liveChild.pid(), 0);
    using R = ProgramLockResult;
    struct Case
    {
        const char *name;
        std::function<void()> make;
        R result;
    };
    const Case cases[] = {
        {"free", [] {}, R::Taken},
        {"held by a running program", [&] { ASSERT_TRUE(held.tryLock(0)); }, R::HeldByRunning},
        {"left by a program that died", [&] { ASSERT_TRUE(writeLeftLock(path, goneProcessId())); }, R::Taken},
        // A crash inside a container or a sandboxed package: every start
        // there runs as the same process number, which the lock names.
        {"naming this very process, which does not hold it", [&] { ASSERT_TRUE(writeLeftLock(path, ::getpid())); },
         R::Taken},
        {"naming this very process, held by another lock of it",
         [&] {
             ASSERT_TRUE(held.tryLock(0));
             ASSERT_TRUE(writeLeftLock(path, ::getpid()));
         },
         R::HeldByRunning},
        {"no owner, just made, left by a killed maker", [&] { unnamed(0); }, R::Taken},
        {"no owner, just made, its maker holds it", [&] {
             unnamed(0);
             maker = ::open(QFile::encodeName(path).constData(), O_RDONLY);
             ASSERT_EQ(::flock(maker, LOCK_EX | LOCK_NB), 0);
         }, R::HeldByRunning},
        {"no owner, a minute old", [&] { unnamed(60); }, R::Taken},
        // What a file system that zero-fills a file written just before a
        // crash leaves.
        {"NUL bytes, just made, nobody holds it", [&] { ASSERT_TRUE(writeNulLock(path)); }, R::Taken},
        {"NUL bytes, its maker holds it", [&] {
             ASSERT_TRUE(writeNulLock(path));
             maker = ::open(QFile::encodeName(path).constData(), O_RDONLY);
             ASSERT_EQ(::flock(maker, LOCK_EX | LOCK_NB), 0);
         }, R::HeldByRunning},
        // The number of a crashed copy given to a live process of the same
        // program (another start in a pid namespace, a later run here),
        // which holds no lock.
        {"naming a live process of this program that does not hold it",
         [&] { ASSERT_TRUE(writeLeftLock(path, liveChild.pid())); }, R::Taken},
        {"naming a live process of this program that holds it",
         [&] {
             ASSERT_TRUE(writeLeftLock(path, liveChild.pid()));
             maker = ::open(QFile::encodeName(path).constData(), O_RDONLY);
             ASSERT_EQ(::flock(maker, LOCK_EX | LOCK_NB), 0);
         },
         R::HeldByRunning},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        c.make();
        ProgramLockFile lock(path);
        EXPECT_EQ(lock.take(), c.result);
        EXPECT_EQ(lock.isHeld(), c.result == R::Taken);
        if (maker >= 0)
            ::close(maker);
        maker = -1;
        held.unlock();
    }
}

// A lock that no running program holds but that cannot be made or taken
// over tells nothing of another copy: it is NotTaken, with a cause the user
// can act on, and never taken for a running program.
TEST(ProgramLock, LockThatCannotBeTakenOverSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath("data");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Tessel.lock");
    struct Case
    {
        const char *name;
        std::function<void()> make;
        bool unwritable;
        const char *cause;
    };
    const Case cases[] = {
        {"left by a program that died, in a folder that cannot be written",
         [&] { ASSERT_TRUE(writeLeftLock(path, goneProcessId())); }, true, "it cannot be removed"},
        {"naming this very process, in a folder that cannot be written",
         [&] { ASSERT_TRUE(writeLeftLock(path, ::getpid())); }, true, "it cannot be removed"},
        {"none, in a folder that cannot be written", [] {}, true, "it cannot be made"},
        {"a folder in its place", [&] { ASSERT_TRUE(QDir().mkdir(path)); }, false, "it is not a plain file"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        {
            std::optional<Unwritable> locked;
            if (c.unwritable) {
                locked.emplace(folder);
                if (!locked->done())
                    GTEST_SKIP() << "no way to make a folder unwritable here";
            }
            ProgramLockFile lock(path);
            QString cause;
            EXPECT_EQ(lock.take(&cause), ProgramLockResult::NotTaken);
            EXPECT_TRUE(cause.startsWith(QLatin1String(c.cause))) << cause.toStdString();
            EXPECT_FALSE(lock.isHeld());
        }
        QFile::remove(path);
        QDir().rmdir(path);
    }
}

// A folder the user may write but not enter (mode 0600) takes no lock
// either: the cause names it so, not a folder that cannot be written, nor
// nothing at all. Modes bind an ordinary user only: run as one.
TEST(ProgramLock, AFolderThatCannotBeEnteredIsNamedAsTheCause)
{
    OrdinaryUser user;
    if (!user.ready())
        GTEST_SKIP() << "no ordinary user to run as";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath("data");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(user.giveTo(dir.path()));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0600), 0);
    const QString path = folder + QStringLiteral("/Tessel.lock");
    const std::optional<std::string> seen = user.run([&path] {
        ProgramLockFile lock(path);
        QString cause;
        const ProgramLockResult result = lock.take(&cause);
        return std::string(result == ProgramLockResult::NotTaken ? "not taken: " : "taken or held: ")
               + cause.toStdString();
    });
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(*seen, "not taken: it cannot be made (no permission to open its folder)");
}

// Before a writer that waits on a lock without limit: a lock left behind is
// removed at once, one a running program holds is waited on for a while
// (and the writer goes on when it is let go), and one that stays says why.
TEST(ProgramLock, WriterNeverWaitsWithoutEnd)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath("config");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Tessel.ini.lock");
    QLockFile held(path);
    std::thread letGo;
    struct Case
    {
        const char *name;
        std::function<void()> make;
        bool unwritable;
        bool free;
        const char *cause;
    };
    const Case cases[] = {
        {"no lock", [] {}, false, true, ""},
        {"naming this very process, which does not hold it", [&] { ASSERT_TRUE(writeLeftLock(path, ::getpid())); },
         false, true, ""},
        {"held by a running program that lets it go",
         [&] {
             ASSERT_TRUE(held.tryLock(0));
             letGo = std::thread([&held] {
                 std::this_thread::sleep_for(std::chrono::milliseconds(100));
                 held.unlock();
             });
         },
         false, true, ""},
        {"held by a running program past the wait", [&] { ASSERT_TRUE(held.tryLock(0)); }, false, false,
         "it is held by process"},
        {"left by a program that died, in a folder that cannot be written",
         [&] { ASSERT_TRUE(writeLeftLock(path, goneProcessId())); }, true, false, "it cannot be removed"},
        {"a folder in its place", [&] { ASSERT_TRUE(QDir().mkdir(path)); }, false, false, "it is not a plain file"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        {
            std::optional<Unwritable> locked;
            if (c.unwritable) {
                locked.emplace(folder);
                if (!locked->done())
                    GTEST_SKIP() << "no way to make a folder unwritable here";
            }
            QString cause;
            EXPECT_EQ(settleLockForWriter(path, 1000, &cause), c.free);
            if (c.free) {
                EXPECT_TRUE(cause.isEmpty()) << cause.toStdString();
            } else {
                EXPECT_TRUE(cause.startsWith(QLatin1String(c.cause))) << cause.toStdString();
            }
            // The path is free exactly when the writer may go on.
            EXPECT_EQ(QFileInfo(path).exists(), !c.free);
        }
        if (letGo.joinable())
            letGo.join();
        held.unlock();
        QFile::remove(path);
        QDir().rmdir(path);
    }
}

// A lock that nobody holds is removed at once, whatever it names (a lock
// left empty by a program killed while it made it, NUL bytes, a live
// process); a lock that a live program holds is left, and so is whatever is
// no plain file.
TEST(ProgramLock, LockThatNobodyHoldsIsRemoved)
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
    QLockFile live(path);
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
        {"held by a running program", [&] { ASSERT_TRUE(live.tryLock(0)); }, false},
        // A copy of a running program's lock that nobody holds: what a
        // crash in another pid namespace leaves, naming a live process.
        {"naming a running program that does not hold it",
         [&] {
             QLockFile other(dir.filePath("live.lock"));
             ASSERT_TRUE(other.tryLock(0));
             ASSERT_TRUE(QFile::copy(other.fileName(), path));
         },
         true},
        {"NUL bytes, just made", [&] { ASSERT_TRUE(writeNulLock(path)); }, true},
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
        EXPECT_EQ(removeLeftLockFile(path), c.removed);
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

// A lock is its holder's by the file it made, not by its name: the folder
// renamed under a held lock takes it along, and another program may take
// the name meanwhile. The first holder then neither counts as the lock at
// the name nor removes the other's lock when it lets its own go; its own
// goes from where it is now.
TEST(ProgramLock, AHolderRemovesOnlyTheLockItHolds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath("data");
    const QString renamed = dir.filePath("data-old");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Tessel.lock");

    ProgramLockFile first(path);
    ASSERT_EQ(first.take(), ProgramLockResult::Taken);
    EXPECT_TRUE(first.atItsPath());
    EXPECT_TRUE(programLockHeld(path));

    ASSERT_TRUE(QDir().rename(folder, renamed));
    EXPECT_TRUE(first.isHeld());
    EXPECT_FALSE(first.atItsPath());
    EXPECT_FALSE(programLockHeld(path));
    EXPECT_TRUE(programLockHeld(renamed + QStringLiteral("/Tessel.lock")));

    ASSERT_TRUE(QDir().mkpath(folder));
    ProgramLockFile second(path);
    ASSERT_EQ(second.take(), ProgramLockResult::Taken);
    first.release();
    EXPECT_FALSE(QFileInfo::exists(renamed + QStringLiteral("/Tessel.lock")));
    EXPECT_TRUE(second.atItsPath());
    EXPECT_TRUE(programLockHeld(path));
    second.release();
    EXPECT_FALSE(QFileInfo::exists(path));
}

// A library is marked on its file: another name, a hard link or a move
// reach the same mark; a writer keeps every other taker out, a reader only
// writers; the mark goes with its holder.
TEST(ProgramLock, ALibraryIsMarkedOnItsFileWhateverNameReachesIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString library = dir.filePath("Tessel.db");
    {
        QFile file(library);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("SQLite format 3");
    }
    const QString link = dir.filePath("club.db");
    ASSERT_EQ(::link(QFile::encodeName(library).constData(), QFile::encodeName(link).constData()), 0);

    LibraryLock running;
    ASSERT_EQ(running.take(library), LibraryLock::Result::Taken);
    EXPECT_TRUE(running.holds(library));
    EXPECT_TRUE(running.holds(link));
    EXPECT_EQ(running.take(library), LibraryLock::Result::Taken); // its own, again
    {
        LibraryLock second;
        EXPECT_EQ(second.take(link), LibraryLock::Result::HeldByRunning);
        const QString moved = dir.filePath("moved.db");
        ASSERT_TRUE(QFile::rename(library, moved));
        EXPECT_EQ(second.take(moved), LibraryLock::Result::HeldByRunning);
        EXPECT_TRUE(libraryHeldByRunning(moved));
        ASSERT_TRUE(QFile::rename(moved, library));
        EXPECT_EQ(second.take(dir.filePath("none.db")), LibraryLock::Result::NoFile);
    }
    running.release();
    EXPECT_FALSE(libraryHeldByRunning(library));
    LibraryLock next;
    EXPECT_EQ(next.take(link), LibraryLock::Result::Taken);
    next.release();

    // A read-only library: readers side by side. Modes bind an ordinary
    // user only: run as one.
    ASSERT_EQ(::chmod(QFile::encodeName(library).constData(), 0444), 0);
    OrdinaryUser user;
    if (!user.ready())
        return;
    ASSERT_TRUE(user.giveTo(dir.path()));
    const std::optional<std::string> seen = user.run([&] {
        LibraryLock reader, otherReader;
        const bool both = reader.take(library) == LibraryLock::Result::Taken
                          && otherReader.take(link) == LibraryLock::Result::Taken;
        return std::string(both ? "both read" : "one kept out");
    });
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(*seen, "both read");
}
