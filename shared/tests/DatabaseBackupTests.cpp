// The one backup of the company database: a whole copy when it can be
// made, else the library's file as it is under a name that says it is
// damaged; never a file replaced by the damaged copy, and the causes said
// after the path they concern.

#include "DatabaseBackup.h"
#include "FileSync.h"
#include "ZRDDB.h"

#include "DamagedDatabase.h"
#include "OrdinaryUser.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

using Outcome = DatabaseBackup::Result::Outcome;

QByteArray fileHash(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray("<none>");
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A closed library of a few hundred rows, with free pages.
void makeLibrary(const QString &path)
{
    ZRDDB db;
    ASSERT_TRUE(db.blnOpenDatabase(path, ZRDDB::OpenMode::CreateIfMissing));
    ASSERT_TRUE(db.blnExecute("CREATE TABLE Company (CompanyID INTEGER PRIMARY KEY, strName TEXT)"));
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(db.blnExecute("INSERT INTO Company (strName) VALUES (?)",
                                  {QString("Company %1 with a name long enough to fill pages").arg(i)}));
    ASSERT_TRUE(db.blnExecute("DELETE FROM Company WHERE CompanyID > 200"));
}

QString firstName(const QString &path)
{
    ZRDDB db;
    if (!db.blnOpenDatabase(path))
        return db.errorDescription();
    QStringList fields;
    ZRDDBData data;
    if (!db.blnExecute("SELECT strName FROM Company ORDER BY CompanyID LIMIT 1", {}, fields, data) || data.isEmpty())
        return db.errorDescription();
    return data[0].value(0).toString();
}

} // namespace

TEST(DatabaseBackup, TheDamagedCopyTakesANameOfItsOwn)
{
    QTemporaryDir dir;
    const QString d = dir.path() + "/";
    struct Case
    {
        QString target;
        QStringList taken;
        QString copy;
    };
    const Case cases[] = {
        {d + "TESSEL.BAK", {}, d + "TESSEL-damaged.BAK"},
        {d + "Tessel-20260305-140700.bak", {}, d + "Tessel-20260305-140700-damaged.bak"},
        {d + "club", {}, d + "club-damaged"},
        {d + ".hidden", {}, d + ".hidden-damaged"},
        {d + "TESSEL.BAK", {"TESSEL-damaged.BAK"}, d + "TESSEL-damaged-2.BAK"},
        // A side file left alone is not taken for part of a new copy.
        {d + "TESSEL.BAK", {"TESSEL-damaged.BAK-wal"}, d + "TESSEL-damaged-2.BAK"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        for (const QString &name : c.taken)
            ASSERT_TRUE(writeBytes(d + name, "x"));
        EXPECT_EQ(DatabaseBackup::damagedCopyPath(c.target), c.copy);
        for (const QString &name : c.taken)
            QFile::remove(d + name);
    }
    // A link there takes the name, one that leads nowhere too: the copy
    // would be written where it leads.
    ASSERT_TRUE(QFile::link(d + "nowhere/TESSEL.BAK", d + "TESSEL-damaged.BAK"));
    EXPECT_EQ(DatabaseBackup::damagedCopyPath(d + "TESSEL.BAK"), d + "TESSEL-damaged-2.BAK");
}

// With no connection of the program to it, the library's file is copied
// and checked as an open checks one: a whole one becomes the backup, a
// damaged one or a file that is no database is copied as it is, and a
// missing one is said. A rollback journal left by a write cut short comes
// along with the file.
TEST(DatabaseBackup, WithoutAConnectionTheFileIsCopiedAndChecked)
{
    QTemporaryDir dir;
    const QString library = dir.filePath("Tessel.db");
    const QString target = dir.filePath("Saved.bak");
    makeLibrary(library);
    DatabaseBackup::Result whole = DatabaseBackup::backUp(nullptr, library, target);
    EXPECT_EQ(whole.outcome, Outcome::Copied) << whole.cause.toStdString();
    EXPECT_EQ(whole.file, target);
    EXPECT_EQ(firstName(target), "Company 0 with a name long enough to fill pages");

    struct Case
    {
        const char *name;
        std::function<bool()> make;
        QString damage;
    };
    const Case cases[] = {
        {"damaged", [&] { return damageFreeList(library); }, library + ": database disk image is malformed"},
        {"no database", [&] { return writeBytes(library, "Name,Price\r\nAcme,12.5\r\n") && writeBytes(library + "-journal", "journal"); },
         library + ": file is not a database"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.make());
        const QByteArray before = fileHash(library);
        const QByteArray saved = fileHash(target);
        const DatabaseBackup::Result result = DatabaseBackup::backUp(nullptr, library, target);
        EXPECT_EQ(result.outcome, Outcome::CopiedAsItIs) << result.cause.toStdString();
        EXPECT_EQ(result.damage, c.damage);
        EXPECT_EQ(result.file, dir.filePath("Saved-damaged.bak"));
        EXPECT_EQ(fileHash(result.file), before);
        EXPECT_EQ(fileHash(result.file + "-journal"), fileHash(library + "-journal"));
        EXPECT_FALSE(QFileInfo::exists(result.file + "-shm"));
        EXPECT_EQ(fileHash(library), before);
        EXPECT_EQ(fileHash(target), saved) << "the earlier backup was replaced";
        ZRDDB::removeDatabaseFile(result.file);
    }
    EXPECT_EQ(QDir(dir.path()).entryList({".*"}, QDir::Files | QDir::Hidden), QStringList());

    ZRDDB::removeDatabaseFile(library);
    const DatabaseBackup::Result missing = DatabaseBackup::backUp(nullptr, library, target);
    EXPECT_EQ(missing.outcome, Outcome::Failed);
    EXPECT_EQ(missing.cause, library + ": no such file");
}

// A copy that cannot be made says why, after the path it concerns; the
// library itself is never its own backup.
TEST(DatabaseBackup, AFailedCopySaysWhereAndWhy)
{
    QTemporaryDir dir;
    const QString library = dir.filePath("Tessel.db");
    makeLibrary(library);
    ZRDDB db;
    ASSERT_TRUE(db.blnOpenDatabase(library));

    const DatabaseBackup::Result itself = DatabaseBackup::backUp(&db, library, library);
    EXPECT_EQ(itself.outcome, Outcome::Failed);
    EXPECT_EQ(itself.cause, library + ": the backup cannot replace the database itself");

    const QString gone = dir.filePath("unplugged");
    const DatabaseBackup::Result noFolder = DatabaseBackup::backUp(&db, library, gone + "/Saved.bak");
    EXPECT_EQ(noFolder.outcome, Outcome::Failed);
    EXPECT_EQ(noFolder.cause, "cannot create a work file in <" + gone + ">: no such folder");
    EXPECT_TRUE(noFolder.damage.isEmpty());
}

// A folder its user may enter and write but not list (mode 0300) cannot
// be opened to be synced after a copy takes its name there: that is no
// failure of the copy, whole or as it is. A folder that is gone is one,
// said with its path.
TEST(DatabaseBackup, AFolderThatCannotBeListedTakesEveryCopy)
{
    OrdinaryUser user;
    if (!user.ready())
        GTEST_SKIP() << "no ordinary user to run as";
    QTemporaryDir dir;
    const QString folder = dir.filePath("data");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString whole = folder + "/Tessel.db";
    const QString damaged = folder + "/Damaged.db";
    makeLibrary(whole);
    makeLibrary(damaged);
    ASSERT_TRUE(damageFreeList(damaged));
    ASSERT_TRUE(user.giveTo(dir.path()));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0300), 0);
    const std::optional<std::string> seen = user.run([&] {
        QStringList said;
        ZRDDB db;
        if (!db.blnOpenDatabase(whole))
            return "not opened: " + db.errorDescription().toStdString();
        const auto copied = DatabaseBackup::backUp(&db, whole, folder + "/Saved.bak");
        said << QString::number(int(copied.outcome)) + " " + copied.file + copied.cause;
        const auto asItIs = DatabaseBackup::backUp(nullptr, damaged, folder + "/Other.bak");
        said << QString::number(int(asItIs.outcome)) + " " + asItIs.file + asItIs.cause;
        QString error;
        said << (DatabaseBackup::copyAsItIs(whole, folder + "/Copy.db", &error) ? "copied" : error);
        return said.join('\n').toStdString();
    });
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(*seen, (QStringList{QString::number(int(Outcome::Copied)) + " " + folder + "/Saved.bak",
                                  QString::number(int(Outcome::CopiedAsItIs)) + " " + folder + "/Other-damaged.bak",
                                  "copied"})
                         .join('\n')
                         .toStdString());
    EXPECT_EQ(firstName(folder + "/Saved.bak"), "Company 0 with a name long enough to fill pages");
    EXPECT_EQ(fileHash(folder + "/Other-damaged.bak"), fileHash(damaged));
    EXPECT_EQ(fileHash(folder + "/Copy.db"), fileHash(whole));

    QString error;
    EXPECT_FALSE(syncFolder(dir.filePath("unplugged"), &error));
    EXPECT_EQ(error, "cannot open <" + dir.filePath("unplugged") + ">: no such folder");
}
