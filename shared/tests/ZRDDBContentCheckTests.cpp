// The whole-file check left for after the open: whatever needs its verdict
// while it runs, or after it ended and before anyone took its verdict,
// takes it once and goes on; nothing is written before the file passed it,
// and reads never wait for it.

#include "DamagedDatabase.h"
#include "HeldContentCheck.h"
#include "NoFreeDescriptors.h"
#include "TestFiles.h"
#include "ZRDDB.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace contentcheck {

bool waitFor(const std::atomic<bool> &flag)
{
    for (int i = 0; i < 1000 && !flag; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return flag;
}

// Where the check stands when the call comes.
enum class When { NotStarted, Running, FinishedUntaken };

const char *whenName(When when)
{
    switch (when) {
    case When::NotStarted: return "before any check";
    case When::Running: return "while the check runs";
    case When::FinishedUntaken: break;
    }
    return "after the check ended, its verdict not taken";
}

class ContentCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // A file of ours as the program leaves it: in write-ahead-log mode,
        // closed.
        ZRDDB db;
        ASSERT_TRUE(db.blnOpenDatabase(path(), ZRDDB::OpenMode::CreateIfMissing));
        ASSERT_TRUE(db.blnExecute("CREATE TABLE Company (CompanyID INTEGER PRIMARY KEY, strName TEXT)"));
        for (int i = 0; i < 300; ++i)
            ASSERT_TRUE(db.blnExecute("INSERT INTO Company (strName) VALUES (?)",
                                      {QString("company %1 with a name long enough to fill pages").arg(i)}));
    }
    QString path() const { return dir.filePath("Tessel.db"); }
    // A copy of the file for one case that changes it.
    QString copy()
    {
        const QString to = dir.filePath(QString("copy%1.db").arg(++copies));
        EXPECT_TRUE(QFile::copy(path(), to));
        return to;
    }

    // Opens the file with its check deferred and puts the check where
    // `when` says; the hold is released when it is not needed.
    void openWithCheck(ZRDDB &db, HeldContentCheck &hold, When when, const QString &file = QString())
    {
        ASSERT_TRUE(db.blnOpenDatabase(file.isEmpty() ? path() : file, ZRDDB::OpenMode::MustExist,
                                       ZRDDB::ContentCheck::Deferred));
        if (when == When::NotStarted)
            return;
        ASSERT_TRUE(hold.startAndPlace(db, when == When::Running));
    }

    QTemporaryDir dir;
    int copies = 0;
    std::atomic<bool> finished{false};
};

TEST_F(ContentCheckTest, WhatNeedsTheVerdictTakesACheckThatRunsOrEndedUnseen)
{
    struct Call
    {
        const char *name;
        std::function<bool(ZRDDB &, const QString &)> run;
    };
    const Call calls[] = {
        {"verifyContents", [](ZRDDB &db, const QString &) { return db.verifyContents(); }},
        {"CloseNCompact", [](ZRDDB &db, const QString &file) { return db.CloseNCompact(file); }},
        {"contentState", [](ZRDDB &db, const QString &) {
             return db.contentState() != ZRDDB::ContentState::Checking || db.verifyContents();
         }},
    };
    for (const When when : {When::Running, When::FinishedUntaken}) {
        SCOPED_TRACE(whenName(when));
        for (const Call &call : calls) {
            SCOPED_TRACE(call.name);
            ZRDDB db;
            HeldContentCheck hold(db);
            openWithCheck(db, hold, when);
            bool ok = false;
            EXPECT_NO_THROW(ok = call.run(db, path()));
            EXPECT_TRUE(ok) << db.strErr().toStdString();
            EXPECT_FALSE(db.isDamaged());
            // Taken once: nothing is left running, and the file reads.
            EXPECT_NO_THROW(db.verifyContents());
            EXPECT_TRUE(db.blnExecute("SELECT count(*) FROM Company"));
        }
    }
}

// The same, with a file damaged where only a read of its rows finds it:
// the verdict the check found is the one the call goes by.
TEST_F(ContentCheckTest, ADamagedVerdictTakenThatWayStopsTheCall)
{
    ASSERT_TRUE(damageTablePage(path(), "Company"));
    const QByteArray before = readTestFile(path());
    for (const When when : {When::Running, When::FinishedUntaken}) {
        SCOPED_TRACE(whenName(when));
        for (const bool compact : {false, true}) {
            SCOPED_TRACE(compact ? "CloseNCompact" : "verifyContents");
            ZRDDB db;
            int found = 0;
            db.setDamageFound([&found] { ++found; });
            HeldContentCheck hold(db);
            openWithCheck(db, hold, when);
            bool ok = true;
            EXPECT_NO_THROW(ok = compact ? db.CloseNCompact(path()) : db.verifyContents());
            EXPECT_FALSE(ok);
            EXPECT_TRUE(db.errorDescription().endsWith("database disk image is malformed"))
                << db.strErr().toStdString();
            EXPECT_EQ(found, 1);
            EXPECT_FALSE(QFileInfo::exists(ZRDDB::backupPath(path())));
        }
    }
    EXPECT_TRUE(readTestFile(path()) == before);
}

// Every way a caller writes: the first write of the connection waits for
// the check (or runs it), and goes in only when the file is whole.
struct Write
{
    const char *name;
    std::function<bool(ZRDDB &)> run;
};

const std::vector<Write> &writes()
{
    static const std::vector<Write> all = {
        {"a statement", [](ZRDDB &db) { return db.blnExecute("INSERT INTO Company (strName) VALUES ('new')"); }},
        {"a prepared statement",
         [](ZRDDB &db) {
             ZRDStatement *update = db.prepared("UPDATE Company SET strName = ? WHERE CompanyID = 3");
             if (!update)
                 return false;
             update->bindText(1, QStringLiteral("renamed"));
             return update->exec();
         }},
        {"a transaction",
         [](ZRDDB &db) {
             ZRDDBTransaction transaction(db);
             return transaction.isActive() && db.blnExecute("DELETE FROM Company WHERE CompanyID = 4")
                    && transaction.commit();
         }},
        {"a schema change", [](ZRDDB &db) { return db.blnExecute("CREATE INDEX ixName ON Company (strName)"); }},
        {"the schema version", [](ZRDDB &db) { return db.setUserVersion(301); }},
    };
    return all;
}

TEST_F(ContentCheckTest, TheFirstWriteWaitsForTheCheckAndGoesInOnlyWhenTheFileIsWhole)
{
    for (const When when : {When::NotStarted, When::Running, When::FinishedUntaken}) {
        SCOPED_TRACE(whenName(when));
        for (const Write &write : writes()) {
            SCOPED_TRACE(write.name);
            ZRDDB db;
            HeldContentCheck hold(db);
            openWithCheck(db, hold, when, copy());
            bool ok = false;
            EXPECT_NO_THROW(ok = write.run(db));
            EXPECT_TRUE(ok) << db.strErr().toStdString();
            EXPECT_EQ(db.contentState(), ZRDDB::ContentState::Sound);
        }
    }
}

TEST_F(ContentCheckTest, ADamagedFileTakesNoWriteAndTheWriteSaysWhy)
{
    ASSERT_TRUE(damageTablePage(path(), "Company"));
    const QByteArray before = readTestFile(path());
    for (const When when : {When::NotStarted, When::Running, When::FinishedUntaken}) {
        SCOPED_TRACE(whenName(when));
        for (const Write &write : writes()) {
            SCOPED_TRACE(write.name);
            {
                ZRDDB db;
                // Its user hears of the damage once, whichever road found it.
                int found = 0;
                db.setDamageFound([&found] { ++found; });
                HeldContentCheck hold(db);
                openWithCheck(db, hold, when);
                // Refused with the reason every road gives, not SQLite's
                // own words.
                const QString refusal = "The database cannot be changed: it is damaged (" + path() + ").";
                EXPECT_FALSE(write.run(db));
                EXPECT_EQ(db.errorDescription(), refusal) << db.strErr().toStdString();
                EXPECT_EQ(db.writeRefusal(), refusal);
                EXPECT_TRUE(db.isDamaged());
                // Every later write too; reads go on.
                EXPECT_FALSE(db.blnExecute("INSERT INTO Company (strName) VALUES ('later')"));
                EXPECT_EQ(db.errorDescription(), refusal);
                EXPECT_TRUE(db.blnExecute("SELECT strName FROM Company WHERE CompanyID = 1"));
                EXPECT_FALSE(db.verifyContents());
                EXPECT_EQ(found, 1);
            }
            EXPECT_FALSE(QFileInfo::exists(path() + "-wal") && QFileInfo(path() + "-wal").size() > 0);
            EXPECT_TRUE(readTestFile(path()) == before);
        }
    }
}

TEST_F(ContentCheckTest, ReadsDoNotWaitForTheCheck)
{
    ZRDDB db;
    HeldContentCheck hold(db);
    ASSERT_TRUE(db.blnOpenDatabase(path(), ZRDDB::OpenMode::MustExist, ZRDDB::ContentCheck::Deferred));
    ASSERT_TRUE(db.startContentCheck());
    ASSERT_TRUE(hold.waitUntilHeld());
    // The check holds until released: a read that waited for it would
    // not come back before that.
    QStringList fields;
    ZRDDBData data;
    EXPECT_TRUE(db.blnExecute("SELECT count(*) FROM Company", {}, fields, data));
    ZRDStatement *names = db.prepared("SELECT strName FROM Company ORDER BY CompanyID");
    ASSERT_NE(names, nullptr);
    EXPECT_TRUE(names->next());
    names->reset();
    EXPECT_TRUE(db.BeginTrans());
    EXPECT_TRUE(db.blnExecute("SELECT count(*) FROM Company"));
    EXPECT_TRUE(db.CommitTrans());
    EXPECT_EQ(db.contentState(), ZRDDB::ContentState::Checking);
    hold.release();
}

// A check that could not read the file (this process has no file
// descriptor left, so the check's own connection cannot open) tells
// nothing: the write it stands before is refused with the cause, and the
// next write tries the check again.
TEST_F(ContentCheckTest, ACheckThatCouldNotTellIsTriedAgainBeforeTheNextWrite)
{
    for (const bool background : {true, false}) {
        SCOPED_TRACE(background ? "the background check could not tell" : "no check ran before the write");
        ZRDDB db;
        ASSERT_TRUE(db.blnOpenDatabase(path(), ZRDDB::OpenMode::MustExist, ZRDDB::ContentCheck::Deferred));
        {
            NoFreeDescriptors none;
            ASSERT_TRUE(none.done());
            if (background) {
                finished = false;
                ASSERT_TRUE(db.startContentCheck([this] { finished = true; }));
                ASSERT_TRUE(waitFor(finished));
                EXPECT_EQ(db.contentState(), ZRDDB::ContentState::Unchecked);
                EXPECT_EQ(db.uncheckedReason(), "unable to open database file");
            }
            EXPECT_FALSE(db.blnExecute("INSERT INTO Company (strName) VALUES ('new')"));
            EXPECT_EQ(db.errorDescription(),
                      "the database could not be checked, so nothing was written to it: unable to open database file");
            EXPECT_EQ(db.errorCode(), SQLITE_CANTOPEN);
            EXPECT_EQ(db.uncheckedReason(), "unable to open database file");
            EXPECT_FALSE(db.isDamaged());
            EXPECT_TRUE(db.blnExecute("SELECT count(*) FROM Company"));
        }
        EXPECT_TRUE(db.blnExecute("INSERT INTO Company (strName) VALUES ('new')")) << db.strErr().toStdString();
        EXPECT_EQ(db.contentState(), ZRDDB::ContentState::Sound);
        EXPECT_TRUE(db.uncheckedReason().isEmpty());
    }
}

} // namespace contentcheck
