// The update script, a restore and a backup killed at any moment, or just
// before any change they make to a file: the database opens whole with
// either its old or its new contents, never a mix, and a script is never
// applied twice; no file of a backup is readable by others at any moment.

#include "KillLoops.h"
#include "OlderSchemaFixture.h"
#include "QtPrinters.h"
#include "UpdateScript.h"
#include "ZRDDB.h"
#include "zrdSchema.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>

class MaintenanceKillTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath("data");
        path = folder + "/Tessel.db";
        seed = dir.filePath("seed.db");
        ZRDDB db;
        ASSERT_TRUE(db.blnOpenDatabase(seed, ZRDDB::OpenMode::CreateIfMissing));
        ASSERT_TRUE(zrdSchema::createSchema(db));
        ASSERT_TRUE(db.blnExecute("INSERT INTO Company (strName) VALUES ('Live')"));
        ASSERT_TRUE(db.blnExecute("INSERT INTO Sector (Sector) VALUES ('Old')"));
        oldContents = olderschema::contents(db);
    }

    // The data folder as it was before the work: the database, and what
    // extra() adds.
    void freshFolder(const std::function<void()> &extra = {})
    {
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(ZRDDB::copyDatabaseFile(seed, path, nullptr));
        if (extra)
            extra();
    }

    QMap<QString, QStringList> liveContents()
    {
        ZRDDB db;
        // As the program opens it.
        db.setSchemaCheck({QStringLiteral("Company"), 0, zrdSchema::kCurrentVersion});
        if (!db.blnOpenDatabase(path)) {
            ADD_FAILURE() << "the database does not open: " << db.strErr().toStdString();
            return {};
        }
        EXPECT_TRUE(db.quickCheck());
        EXPECT_TRUE(db.foreignKeyCheck());
        return olderschema::contents(db);
    }

    // The helper's work killed just before each change to a file of a clean
    // run, then (rounds > 0) at random moments of it; reset() sets the
    // files up before each run, check() looks at them after it.
    void killLoops(const std::vector<std::string> &arguments, int rounds, const std::function<void()> &reset,
                   const std::function<void()> &check)
    {
        runKillLoops(helper, arguments, dir.filePath("count"), rounds, reset, check);
    }

    const std::string helper = MAINTENANCE_KILL_HELPER;
    QTemporaryDir dir{killTestFolderTemplate()};
    QString folder, path, seed;
    QMap<QString, QStringList> oldContents;
};

namespace {

QByteArray fileChecksum(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

} // namespace

TEST_F(MaintenanceKillTest, UpdateScriptIsAppliedWholeAndOnce)
{
    const QByteArray script = "SQL - UPDATE|UPDATE Sector SET Sector = 'Tech' WHERE Sector = 'Old'\r\n"
                              "SQL - INSERT|INSERT INTO Sector (Sector) VALUES ('New')\r\n"
                              "SQL - INSERT|INSERT INTO Company (strName) VALUES ('Added')\r\n";
    const auto reset = [&] {
        freshFolder([&] {
            QFile file(folder + "/UPDATE.TXT");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(script);
        });
    };
    const auto names = [](const QMap<QString, QStringList> &c) {
        return c.value("Sector.Sector").join(',') + "/" + c.value("Company.strName").join(',');
    };
    const auto check = [&] {
        const auto now = liveContents();
        const QString seen = names(now);
        const QStringList ran = now.value("UpdateScriptRun.Checksum");
        EXPECT_TRUE((seen == "Old/Live" && ran.isEmpty()) || (seen == "Tech,New/Live,Added" && ran.size() == 1))
            << seen.toStdString() << ", recorded " << ran.size();
        // The next start: the script is applied if it was not, and only once.
        ZRDDB db;
        ASSERT_TRUE(db.blnOpenDatabase(path));
        const UpdateScriptResult next = runUpdateScript(db, folder, {"Tessel", "3.0", QDate(2026, 12, 16)});
        EXPECT_FALSE(next.failed);
        EXPECT_EQ(names(olderschema::contents(db)), "Tech,New/Live,Added");
        EXPECT_FALSE(QFileInfo::exists(folder + "/UPDATE.TXT"));
    };
    killLoops({"script", path.toStdString(), folder.toStdString()}, 25, reset, check);
}

TEST_F(MaintenanceKillTest, RestoreLeavesTheOldDatabaseOrTheRestoredOne)
{
    // A backup of this program: the swap over the live database is what a
    // kill can meet here (the upgrade of an older file on its copy is the
    // update utility's kill test).
    const QString chosen = dir.filePath("Saved.bak");
    {
        ZRDDB db;
        ASSERT_TRUE(db.blnOpenDatabase(chosen, ZRDDB::OpenMode::CreateIfMissing));
        ASSERT_TRUE(zrdSchema::createSchema(db));
        ASSERT_TRUE(db.blnExecute("INSERT INTO Company (strName) VALUES ('Saved')"));
        ASSERT_TRUE(db.blnExecute("INSERT INTO Yearly (CompanyID, Year, Sales) VALUES (1, 2003, 100)"));
    }
    const QByteArray chosenSum = fileChecksum(chosen);
    freshFolder();
    {
        ChildProcess clean(helper, {"restore", path.toStdString(), folder.toStdString(), chosen.toStdString()});
        ASSERT_TRUE(ChildProcess::endedCleanly(clean.waitForEnd(10000))) << clean.output();
    }
    const auto restored = liveContents();
    ASSERT_EQ(restored.value("Company.strName"), QStringList{"Saved"});

    const auto check = [&] {
        const auto now = liveContents();
        EXPECT_TRUE(now == oldContents || now == restored) << now.value("Company.strName").join(',').toStdString();
        EXPECT_EQ(fileChecksum(chosen), chosenSum);
    };
    killLoops({"restore", path.toStdString(), folder.toStdString(), chosen.toStdString()}, 25,
              [&] { freshFolder(); }, check);
}

// And what a killed backup left is removed by the next one.
TEST_F(MaintenanceKillTest, NoFileOfABackupIsEverReadableByOthers)
{
    const QString out = dir.filePath("out");
    const QString target = out + "/Saved.bak";
    const auto reset = [&] {
        freshFolder();
        QDir(out).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(out));
    };
    const auto check = [&] {
        for (const QFileInfo &info : QDir(out).entryInfoList(QDir::Files | QDir::Hidden)) {
            struct stat st;
            ASSERT_EQ(::stat(QFile::encodeName(info.filePath()).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 077, 0u) << info.fileName().toStdString();
        }
        if (QFileInfo::exists(target)) {
            ZRDDB copy;
            ASSERT_TRUE(copy.blnOpenDatabase(target)) << copy.strErr().toStdString();
            EXPECT_EQ(olderschema::contents(copy), oldContents);
        }
        // The next backup into the folder removes the part a killed one
        // left there, and leaves its own whole copy only.
        ChildProcess next(helper, {"backup", path.toStdString(), target.toStdString()});
        ASSERT_TRUE(ChildProcess::endedCleanly(next.waitForEnd(10000))) << next.output();
        EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{"Saved.bak"});
    };
    // A usual umask: a file made without a mode of its own would be
    // readable by others.
    const mode_t umask = ::umask(022);
    killLoops({"backup", path.toStdString(), target.toStdString()}, 0, reset, check);
    ::umask(umask);
}
