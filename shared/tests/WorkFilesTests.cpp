// The work files of a database change: made under a name of their own with
// their writer's lock beside them, and removed by a later run only when
// their writer no longer runs (its lock left behind, or none), with their
// side files; the file of a running writer, a file the user chose and the
// files that only look alike stay.

#include "WorkFiles.h"

#include "LeftLocks.h"
#include "ProgramLock.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

void writeFile(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("SQLite format 3");
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

TEST(WorkFiles, MadeNewOwnerOnlyWithTheWritersLockBeside)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString library = dir.filePath("Tessel.db");
    QString error;
    WorkFile work = WorkFile::create(library, QStringLiteral("restore"), &error);
    ASSERT_TRUE(work.isValid()) << error.toStdString();
    const QString name = QFileInfo(work.path()).fileName();
    EXPECT_TRUE(name.startsWith(".Tessel.db.restore-")) << name.toStdString();
    EXPECT_EQ(name.size(), QStringLiteral(".Tessel.db.restore-").size() + 6);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(work.path()).constData(), &info), 0);
    EXPECT_EQ(info.st_size, 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(programLockHeld(work.path() + ".lock"));

    // Another work file never takes its name.
    WorkFile other = WorkFile::create(library, QStringLiteral("restore"), &error);
    ASSERT_TRUE(other.isValid());
    EXPECT_NE(other.path(), work.path());

    // Let go: the lock goes, the file stays for its caller.
    work.release();
    EXPECT_FALSE(QFileInfo::exists(work.path() + ".lock"));
    EXPECT_TRUE(QFileInfo::exists(work.path()));

    // Where none can be made, the folder and the cause are said.
    const QString gone = dir.filePath("unplugged");
    WorkFile none = WorkFile::create(gone + "/Tessel.db", QStringLiteral("part"), &error);
    EXPECT_FALSE(none.isValid());
    EXPECT_EQ(error, "cannot create a work file in <" + gone + ">: no such folder");
}

TEST(WorkFiles, ALaterRunRemovesOnlyWhatAWriterThatIsGoneLeft)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();
    const QString library = dir.filePath("Tessel.db");
    writeFile(library);
    writeFile(library + "-wal");

    // Left by killed runs: a restore's copy with its log, index and lock;
    // an update's copy without its lock (it was killed before the first
    // write, or made by an older version); a backup's part beside another
    // file; a lock left alone.
    const QString restore = dir.filePath(".Tessel.db.restore-a8Zq3k");
    for (const char *name : {"", "-wal", "-shm"})
        writeFile(restore + name);
    ASSERT_TRUE(writeLeftLock(restore + ".lock", goneProcessId()));
    writeFile(dir.filePath(".Tessel.db.upgrade-Q0b1xY"));
    writeFile(dir.filePath(".Tessel-20260305-140700.bak.part-Zz9900"));
    writeFile(dir.filePath(".Tessel.db.new-000000-journal"));
    ASSERT_TRUE(writeLeftLock(dir.filePath(".Tessel.db.part-lonely.lock"), goneProcessId()));

    // Written now: a running writer's, and the user's own files.
    QString error;
    WorkFile running = WorkFile::create(library, QStringLiteral("upgrade"), &error);
    ASSERT_TRUE(running.isValid()) << error.toStdString();
    writeFile(running.path() + "-wal");
    const QString chosen = dir.filePath(".Tessel.db.restore-Ab3dE9");
    writeFile(chosen);
    const QStringList alike{".Tessel.db.restore-abc", "Tessel.db.restore", "notes.part", ".notes.txt.part-abcdef.bak"};
    for (const QString &name : alike)
        writeFile(dir.filePath(name));

    removeLeftWorkFiles(folder, {QStringLiteral("new"), QStringLiteral("restore"), QStringLiteral("upgrade"),
                                 QStringLiteral("part")},
                        chosen);

    QStringList expected{"Tessel.db", "Tessel.db-wal", QFileInfo(chosen).fileName()};
    const QString runningName = QFileInfo(running.path()).fileName();
    expected << runningName << runningName + "-wal" << runningName + ".lock" << alike;
    expected.sort();
    EXPECT_EQ(filesIn(folder), expected);

    // In a folder of the user's, a file without its writer's lock is not
    // the program's to remove.
    const QString mine = dir.filePath(".Club.bak.part-Mine00");
    writeFile(mine);
    const QString left = dir.filePath(".Club.bak.part-Left00");
    writeFile(left);
    ASSERT_TRUE(writeLeftLock(left + ".lock", goneProcessId()));
    removeLeftWorkFiles(folder, {QStringLiteral("part")}, QString(), WithoutLock::Kept);
    EXPECT_TRUE(QFileInfo::exists(mine));
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_FALSE(QFileInfo::exists(left + ".lock"));
    ASSERT_TRUE(QFile::remove(mine));

    // Once its writer has let go (or was killed), its files go too.
    running.release();
    removeLeftWorkFiles(folder, {QStringLiteral("upgrade")});
    expected.removeAll(runningName);
    expected.removeAll(runningName + "-wal");
    expected.removeAll(runningName + ".lock");
    EXPECT_EQ(filesIn(folder), expected);
}
