/*
 * Runs zrdLoader against real SQLite files in temporary folders and checks both what its calls
 * return and what the tables hold afterwards. The fixture tests start from a newly created
 * database and reach the loader's own connection through db(), so they can plant rows the loader
 * would not write itself and read results back without it. The remaining tests build their own
 * loader, because they need no database, a file of another make or a folder closed to writing.
 * Where the file itself matters, the writing loader or connection is closed or goes out of scope
 * before the file is opened or read again.
 */
#include "zrdLoader.h"

#include "ZRDCompany.h"
#include "HeldContentCheck.h"
#include "OrdinaryUser.h"
#include "Unwritable.h"
#include "ZRDFactory.h"
#include "zrdLoaderSql.h"
#include "zrdSchema.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <functional>

namespace {

// The first apostrophe would end a quoted SQL literal right after the O, and the rest would be
// read as further SQL. The text therefore comes back equal only if it is bound as a value and not
// pasted into the statement.
const QString kHostile = QStringLiteral("O'Neil's \"Co\"'; DROP TABLE Company;--");

// GoogleTest makes a new fixture object for each test, so every test gets its own folder and file
// and no rows carry over from one to the next.
class LoaderDbTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on an open
    // database without checking again.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Kept as a member because several tests close this file and open the same one again, some
        // of them with a second loader.
        path = dir.filePath("Tessel.db");
        ASSERT_TRUE(loader.Access_blnOpenDatabase(path, ZRDDB::OpenMode::CreateIfMissing))
            << loader.lastError().toStdString();
    }

    // This is the loader's own connection, not a second one. Rows planted through it are at once
    // visible to the loader, and lastInsertId() and lngRowCount() refer to what was last run on
    // it. After the loader closes, it is usable again only once a database has been opened.
    ZRDDB &db() { return loader.database(); }

    // A stored company row (and its key) without going through a full save.
    qint32 addCompany(const QString &name, float price = 0, float pe = 0, const QDateTime &latestMonth = QDateTime())
    {
        // EXPECT and not ASSERT, since ASSERT returns without a value and can stand only in
        // functions returning void. The symbol is the first three characters of the name, so names
        // with the same beginning share a symbol.
        EXPECT_TRUE(db().blnExecute("INSERT INTO Company (strName, strSymbol, sngCurPrice, sngCurPE, datLatestMData) "
                                    "VALUES (?, ?, ?, ?, ?)",
                                    {name, name.left(3), price, pe, latestMonth}));
        // The key has to be fetched before another insert on this connection, which would replace
        // it.
        return qint32(db().lastInsertId());
    }

    // Returns the first cell of the first row as a whole number. The statement need not be a
    // COUNT: tests also use it to fetch a smallest key or a single stored value.
    qint32 count(const QString &sql, const QVariantList &binds = {})
    {
        QStringList fields;
        ZRDDBData data;
        EXPECT_TRUE(db().blnExecute(sql, binds, fields, data)) << db().strErr().toStdString();
        return zrdLoaderSql::CellLong(zrdLoaderSql::Cell(data, 0, 0));
    }

    // Members are destroyed in reverse order of declaration, so the loader goes before the folder
    // is removed. Moving dir below loader would delete the files while the loader still exists.
    QTemporaryDir dir;
    QString path;
    zrdLoader loader;
};

// Imitates an older file by dropping each index that zrdSchema::queryIndexes() names, then opens
// it twice: the first open has to add them all, the second has to accept them as they are.
TEST_F(LoaderDbTest, OlderFileGetsTheQueryIndexesAtOpen)
{
    const qint32 id = addCompany("Acme");
    for (const zrdSchema::QueryIndex &index : zrdSchema::queryIndexes())
        ASSERT_TRUE(db().blnExecute(QStringLiteral("DROP INDEX ") + QLatin1String(index.name)));
    // The fixture's loader lets go of the file first, so the loaders below are the only ones
    // working on it.
    loader.Access_CloseDatabase();

    for (int open = 0; open < 2; ++open) { // a second open finds them all
        zrdLoader reopened;
        ASSERT_TRUE(reopened.Access_blnOpenDatabase(path)) << reopened.lastError().toStdString();
        ZRDDB &file = reopened.database();
        QStringList fields;
        ZRDDBData data;
        for (const zrdSchema::QueryIndex &index : zrdSchema::queryIndexes()) {
            ASSERT_TRUE(file.blnExecute("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?",
                                        {QString::fromLatin1(index.name)}, fields, data));
            // Exactly one on both rounds: none would mean the open did not add the index.
            EXPECT_EQ(zrdLoaderSql::CellLong(zrdLoaderSql::Cell(data, 0, 0)), 1) << index.name;
        }
        // Adding indexes must not leave a transaction open. Later writes would join it and be lost
        // if the connection closed without a commit.
        EXPECT_FALSE(file.inTransaction());
        EXPECT_TRUE(reopened.Access_DoesRecordExist(id, "Company", "CompanyID"));

        // A month's row is found through its index, not by scanning the
        // company's rows.
        ASSERT_TRUE(file.blnExecute("EXPLAIN QUERY PLAN UPDATE Monthly SET ClosingPrice = ? "
                                    "WHERE CompanyID = ? AND Month = ?",
                                    {1.0, id, 0}, fields, data));
        // EXPLAIN QUERY PLAN describes the UPDATE without running it, so the Monthly table is not
        // touched. All cells are joined into one text because only the presence of the index name
        // counts, not the row or column it stands in.
        QString plan;
        for (const QVariantList &column : std::as_const(data))
            for (const QVariant &cell : column)
                plan += cell.toString() + QLatin1Char(' ');
        EXPECT_TRUE(plan.contains("Monthly_CompanyID_Month")) << plan.toStdString();
    }
}

// The loader's own writes and its reopen while the background check of a
// database opened after a clean end runs, or after it ended and before its
// verdict was taken: each waits for (or takes) the verdict, or ends the
// check, and goes on.
TEST_F(LoaderDbTest, WritesAndReopenGoOnWhileTheBackgroundCheckRunsOrEndedUnseen)
{
    // The price update below needs a stored company with this key; the other calls do not use it.
    const qint32 id = addCompany("Acme", 10.0f, 20.0f);
    loader.Access_CloseDatabase();
    struct Call
    {
        // Each call takes the loader as an argument instead of capturing one, because every pass
        // opens a loader of its own. It returns true on success.
        const char *name;
        std::function<bool(zrdLoader &)> run;
    };
    const Call calls[] = {
        {"the query indexes", [](zrdLoader &l) { return zrdSchema::ensureQueryIndexes(l.database()); }},
        {"a price update",
         [id](zrdLoader &l) { return l.Access_UpdateCompanyPrice(id, 12.0f, QDateTime::currentDateTime(), 13, 9); }},
        {"a compaction", [this](zrdLoader &l) { return l.Access_CompactDB(path); }},
        {"a reopen", [this](zrdLoader &l) { return l.Access_blnOpenDatabase(path); }},
    };
    // Works through a bare SQLite connection, so the file changes without ZRDDB taking part.
    const auto rawExec = [this](const char *sql) {
        sqlite3 *raw = nullptr;
        bool ok = sqlite3_open(QFile::encodeName(path).constData(), &raw) == SQLITE_OK
                  && sqlite3_exec(raw, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
        // Closed on failure too: sqlite3_open can hand out a handle even when it fails, and
        // closing a null handle does nothing.
        sqlite3_close(raw);
        return ok;
    };
    // Two states of the check times four calls give eight passes, all on the same file. Each pass
    // therefore has to set up its own starting state and not rely on what the one before left.
    for (const bool running : {true, false}) {
        SCOPED_TRACE(running ? "while the check runs" : "after the check ended, its verdict not taken");
        for (const Call &call : calls) {
            SCOPED_TRACE(call.name);
            {
                // In write-ahead-log mode, as the program leaves it (a
                // compaction's copy is not).
                ZRDDB wal;
                // Opened and closed again just for its effect on the file: write-ahead-log mode is
                // stored in the database and outlasts the connection.
                ASSERT_TRUE(wal.blnOpenDatabase(path));
            }
            zrdLoader opened;
            // Declared after the loader whose database it is given, so it is destroyed before that
            // loader. It is also made before the open, which is what asks for the deferred check.
            HeldContentCheck hold(opened.database());
            // Each pass drops this index further down, and not every call puts it back. An open
            // adds missing query indexes, as the test above shows, so the index is restored first
            // to leave the open nothing of it to add.
            ASSERT_TRUE(rawExec("CREATE INDEX IF NOT EXISTS Monthly_CompanyID_Month ON Monthly (CompanyID, Month)"));
            ASSERT_TRUE(opened.Access_blnOpenDatabase(path, ZRDDB::OpenMode::MustExist, ZRDDB::ContentCheck::Deferred));
            // An index missing, as in a file of an older version; taken away
            // by a connection of its own, so that the loader's is still
            // unchecked.
            ASSERT_TRUE(rawExec("DROP INDEX Monthly_CompanyID_Month"));
            // Brings the check into the state named by the outer loop, still running or ended with
            // its verdict not yet taken. It comes after the index is dropped and directly before
            // the call under test.
            ASSERT_TRUE(hold.startAndPlace(opened.database(), running));
            // Starts as false, so a call that throws fails both expectations and the loader's
            // error text is still printed.
            bool ok = false;
            EXPECT_NO_THROW(ok = call.run(opened));
            EXPECT_TRUE(ok) << opened.lastError().toStdString() << opened.database().strErr().toStdString();
        }
    }
}

// Checks what creating a database alone gives: file permissions, schema version, tables, column
// counts, starting rows and indexes.
TEST_F(LoaderDbTest, NewDatabaseGetsSchemaOwnerOnly)
{
    // Masks out the read and write bits of group and others and expects none left. A file of mode
    // 0600 gives an empty set, one of mode 0644 leaves two read bits and fails. Execute bits are
    // not looked at.
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_EQ(db().userVersion(), zrdSchema::kCurrentVersion);
    for (const char *t : {"Company", "Notes", "Options", "Yearly", "Quarterly", "Monthly", "JudgmentGraph",
                          "JudgmentAnalysis", "JudgmentCheckList", "JudgmentStockReport", "JudgmentPrefProc",
                          "JudgmentAssessment", "JudgmentFYN", "JudgmentDOLM", "Comparison", "ComparisonCompany",
                          "DOLMReport", "DOLMReportCompany", "DJAverages", "Sector", "Exchange", "Industry", "DataSource",
                          "Currency", "Portfolio", "PortfolioSecurity", "WebGroup", "WebEntry", "URLTag", "Tip"})
        EXPECT_TRUE(db().tableExists(t)) << t;
    // The key, the 107 columns the loader reads and writes, and 27 later ones.
    EXPECT_EQ(db().columnNames("Company").size(), 1 + 107 + 27);
    // A fixed count, so a column added to or taken from this table shows up here and the number
    // has to be changed on purpose.
    EXPECT_EQ(db().columnNames("JudgmentStockReport").size(), 57);
    // A new database is not quite empty: it comes with two currency rows.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Currency"), 2);

    // The indexes of the loader's queries come with a new database.
    for (const zrdSchema::QueryIndex &index : zrdSchema::queryIndexes())
        EXPECT_EQ(count("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?",
                        {QString::fromLatin1(index.name)}),
                  1)
            << index.name;

    // Reopening an existing database keeps it as it is.
    const qint32 id = addCompany("Acme");
    // The fixture's loader still has the file open, so this also covers two loaders on one
    // database. Finding the row by its key shows that the second open did not create the tables
    // afresh.
    zrdLoader second;
    ASSERT_TRUE(second.Access_blnOpenDatabase(path));
    EXPECT_TRUE(second.Access_DoesRecordExist(id, "Company", "CompanyID"));
}

// An open that fails must cost the user nothing: the lookup list read before it is still there
// after it.
TEST_F(LoaderDbTest, OpenFailureKeepsCaches)
{
    ASSERT_TRUE(loader.Access_AddExchange("NYSE"));
    const QStringList before = loader.vntExchange();
    // With no mode given, a missing file is an error and is not created, which the next line
    // confirms. Only CreateIfMissing makes a new one.
    EXPECT_FALSE(loader.Access_blnOpenDatabase(dir.filePath("missing.db")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing.db")));
    EXPECT_EQ(loader.vntExchange(), before);
    EXPECT_TRUE(loader.lastError().contains("Location: Access_blnOpenDatabase"));
}

// Needs no database: LoaderErrorText is called on the class and builds the report from its
// arguments alone.
TEST(LoaderErrorReport, Text)
{
    // The parts are separated by carriage returns, not line feeds. The Parameter line comes last
    // and has no return after it, so with an empty parameter the text ends with the return that
    // follows Location, as the next case shows.
    EXPECT_EQ(zrdLoader::LoaderErrorText(19, "constraint failed", "Access_Update", "strTable: Company"),
              "Code: 19\rError: constraint failed\rLocation: Access_Update\rParameter: strTable: Company");
    // Automation errors carry negative numbers: no code or error line.
    EXPECT_EQ(zrdLoader::LoaderErrorText(-2147217900, "x", "mdlAccess_Delete", ""), "Location: mdlAccess_Delete\r");
    // With code 0 and empty texts no label is left standing either; the report is an empty string.
    EXPECT_EQ(zrdLoader::LoaderErrorText(0, "", "", ""), "");
}

TEST(LoaderEdition, CreatedByClassName)
{
    // The class is registered with this test's own factory, and registration has to come before
    // the class can be created by its text name.
    ZRDFactory factory;
    registerZRD_Loader(factory);
    EXPECT_TRUE(factory.create<zrdLoader>("IZRD_Loader.ZRDLoader"));
}

// Walks one loader through the edition numbers. A number other than 0 and 1 is not taken over, yet
// setting it still closes the database that was open.
TEST(LoaderEdition, OnlyOneAndZero)
{
    QTemporaryDir dir;
    zrdLoader loader;
    EXPECT_EQ(loader.ProgramPlatform(), 0);
    EXPECT_FALSE(loader.vntTrend().isValid());
    EXPECT_TRUE(loader.vntSector().isEmpty()); // no database yet

    // Opened before the edition is set, since otherwise the closing checked below could not be
    // seen.
    ASSERT_TRUE(loader.Access_blnOpenDatabase(dir.filePath("t.db"), ZRDDB::OpenMode::CreateIfMissing));
    loader.setProgramPlatform(2);
    EXPECT_EQ(loader.ProgramPlatform(), 0);
    // The edition switch closed the database.
    EXPECT_FALSE(loader.isDatabaseOpen());
    // The outputs are filled beforehand, so the test can tell a refused call that empties them
    // from one that merely leaves them alone.
    ZRDDBData data{{1}};
    QStringList fields{"stale"};
    ZRDListQuery q;
    q.blnCount = true;
    // Even a plain count fails here, because no database is open any more.
    EXPECT_FALSE(loader.Access_GetCompanies(q, data, fields));
    EXPECT_TRUE(data.isEmpty());
    EXPECT_TRUE(fields.isEmpty());
    loader.setProgramPlatform(1);
    EXPECT_EQ(loader.ProgramPlatform(), 1);
}

// Follows the lookup tables through adding, finding, renaming and deleting. The steps build on
// each other, so the counts and lists further down depend on the names added above.
TEST_F(LoaderDbTest, LookupLists)
{
    // An empty table gives one empty element.
    EXPECT_EQ(loader.vntExchange(), QStringList{QString()});
    EXPECT_EQ(loader.vntIndustry(), QStringList{QString()});

    EXPECT_TRUE(loader.Access_AddExchange("NYSE"));
    EXPECT_FALSE(loader.Access_AddExchange("nyse")); // letter case ignored
    EXPECT_FALSE(loader.Access_AddSector(""));
    // The refused empty name left no row, but the list of an empty table shows one empty element
    // all the same. The list alone thus cannot tell an empty table from one holding an empty name;
    // row counts are used for that.
    EXPECT_EQ(loader.vntSector(), QStringList{QString()});
    EXPECT_TRUE(loader.Access_AddSector("O'Neil"));
    EXPECT_EQ(loader.vntSector(), QStringList{"O'Neil"});
    // Finds the name with its apostrophe and in other letter case; a key above 0 means found.
    EXPECT_GT(loader.LookupID(ZRDLookup::Sector, "o'neil"), 0);

    // An empty industry name is stored once like any other.
    EXPECT_TRUE(loader.Access_AddIndustry(""));
    EXPECT_FALSE(loader.Access_AddIndustry(""));
    EXPECT_TRUE(loader.Access_AddIndustry("Banks"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Industry"), 2);
    // The exchange-file code is a column of its own, not the row's ID.
    ASSERT_TRUE(db().blnExecute("INSERT INTO Industry (Industry, IndustryCode) VALUES ('Oil', 4711)"));
    // The code comes from the row's IndustryCode column, found by name with letter case ignored.
    // Banks was added by name only and has code 0, and an unknown name gives 0 as well, so 0 does
    // not say whether the industry exists.
    EXPECT_EQ(loader.IndustryCode("oil"), 4711);
    EXPECT_EQ(loader.IndustryCode("Banks"), 0);
    EXPECT_EQ(loader.IndustryCode("none such"), 0);

    // Rename by ID; an ID without a row inserts the name.
    QVector<qint32> ids;
    QStringList names;
    loader.Access_GetExchange(ids, names);
    // One row and not two, as "nyse" was refused above.
    ASSERT_EQ(ids.size(), 1);
    // Keys and names are parallel lists. The first pair renames NYSE under its own key, the second
    // has key 0 and so inserts TSX.
    EXPECT_TRUE(loader.Access_UpdateExchange({ids[0], 0}, {"New York", "TSX"}));
    EXPECT_EQ(loader.vntExchange(), QStringList({"New York", "TSX"}));
    EXPECT_EQ(loader.LookupName(ZRDLookup::Exchange, ids[0]), "New York");

    // A deleted industry leaves its ID in companies, and its name is gone.
    const qint32 banks = loader.LookupID(ZRDLookup::Industry, "BANKS");
    ASSERT_GT(banks, 0);
    EXPECT_TRUE(loader.Access_DeleteIndustry({banks}));
    // There were three industries, the empty one, Banks and Oil, and one is deleted.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Industry"), 2);
    EXPECT_EQ(loader.LookupName(ZRDLookup::Industry, banks), QString());
    EXPECT_TRUE(loader.Access_DeleteExchange({ids[0]}));
    EXPECT_EQ(loader.vntExchange(), QStringList{"TSX"});
}

// In SQL a NULL equals nothing, not even another NULL. An empty name stored as NULL would
// therefore not be found by a plain comparison, and each save of a company without an industry
// could add one more row.
TEST_F(LoaderDbTest, EmptyLookupNameIsStoredOnceAndFoundAgain)
{
    // A company without an industry (a null text), as a data-entry window
    // hands it over at every close, and the other spellings of nothing.
    const ZRDCompany blank;
    // Guards the premise: if a new company ever started with an industry name, the cases below
    // would no longer test the empty one.
    ASSERT_TRUE(blank.strIndustry.isEmpty());
    const QString empties[] = {blank.strIndustry, QString(), "", "   "};
    EXPECT_TRUE(loader.Access_AddIndustry(empties[0]));
    // Three rounds of four spellings make twelve adds, and all are refused, since the first add
    // above stored the name.
    for (int round = 0; round < 3; ++round) {
        for (const QString &name : empties)
            EXPECT_FALSE(loader.Access_AddIndustry(name)) << "round " << round;
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM Industry"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Industry WHERE Industry IS NULL"), 0);
    const qint32 empty = loader.LookupID(ZRDLookup::Industry, QString());
    EXPECT_GT(empty, 0);
    // A name of blanks only counts as the empty name and leads to the same key.
    EXPECT_EQ(loader.LookupID(ZRDLookup::Industry, "  "), empty);
    EXPECT_EQ(loader.LookupName(ZRDLookup::Industry, empty), "");

    // The list editor's empty entry is the same name, not another one.
    EXPECT_TRUE(loader.Access_UpdateIndustry({0}, {QString()}));
    // The list editor's update accepts an empty exchange name, while adding one directly is
    // refused below. Both ways into the table need to be kept in mind when the rule for empty
    // names changes.
    EXPECT_TRUE(loader.Access_UpdateExchange({0}, {QString()}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Industry WHERE Industry IS NULL"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Exchange WHERE Exchange IS NULL"), 0);
    EXPECT_GT(loader.LookupID(ZRDLookup::Exchange, QString()), 0);
    EXPECT_FALSE(loader.Access_AddExchange(QString())); // the other lists refuse an empty name
    // Empties the table so that the NULL rows planted next are the only industries.
    ASSERT_TRUE(db().blnExecute("DELETE FROM Industry"));

    // A file whose earlier saves left empty industries as NULL rows: the
    // first of them is the empty name, and no further row is added.
    ASSERT_TRUE(db().blnExecute("INSERT INTO Industry (Industry, IndustryCode) VALUES (NULL, 7), (NULL, 0)"));
    // The smallest key marks the first of the two NULL rows, the one every empty spelling has to
    // find.
    const qint32 older = count("SELECT min(IndustryID) FROM Industry");
    for (const QString &name : empties)
        EXPECT_FALSE(loader.Access_AddIndustry(name));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Industry"), 2);
    EXPECT_EQ(loader.LookupID(ZRDLookup::Industry, QString()), older);
    // The two rows differ in their code, 7 and 0, so the 7 shows that the first row was the one
    // chosen.
    EXPECT_EQ(loader.IndustryCode(QString()), 7);
}

// Checks the price update against a company whose latest month is June 2024: the 52-week range,
// the PE, the date and the monthly closing price that goes with the date.
TEST_F(LoaderDbTest, PriceUpdate)
{
    const QDateTime latest(QDate(2024, 6, 30), QTime(0, 0));
    const qint32 id = addCompany("Acme", 10, 20, latest);
    // Every month starts with a closing price of 1, which no case uses as its new price, so a
    // changed row can be recognised by its value.
    for (int m = 0; m < 72; ++m)
        ASSERT_TRUE(db().blnExecute("INSERT INTO Monthly (CompanyID, Month, ClosingPrice) VALUES (?, ?, 1)", {id, m}));

    // The key after the last one in use belongs to no company, and the update reports that as a
    // failure.
    EXPECT_FALSE(loader.Access_UpdateCompanyPrice(id + 1, 12, latest, 15, 8));

    // Each case starts from a stored price of 10 and a PE of 20.
    struct Case
    {
        // Every case passes a high of 15 and a low of 8. What varies is the new price, which may
        // lie outside that range, and its date.
        const char *name;
        float price;
        QDateTime when;
        // The new price widens the range passed in: 16 raises the high from 15 to 16, and 7 lowers
        // the low from 8 to 7. The PE moves in proportion to the price: 20 * 12 / 10 = 24, 20 * 16
        // / 10 = 32 and 20 * 7 / 10 = 14.
        float wantHigh, wantLow, wantPE;
        // Counts months back from the latest one: June 2024 is 0 and April 2024 is 2. July 2024
        // lies after the latest month, has no row of its own and must change none.
        int month; // monthly index changed, -1 none
    } cases[] = {
        {"in the latest month", 12, QDateTime(QDate(2024, 6, 3), QTime(10, 0)), 15, 8, 24, 0},
        {"two months before, high raised", 16, QDateTime(QDate(2024, 4, 30), QTime(0, 0)), 16, 8, 32, 2},
        {"after the latest month, low lowered", 7, QDateTime(QDate(2024, 7, 1), QTime(0, 0)), 15, 7, 14, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The case before has changed both values, and the expected PE holds only for a stored
        // price of 10 and PE of 20.
        ASSERT_TRUE(db().blnExecute("UPDATE Company SET sngCurPrice = 10, sngCurPE = 20 WHERE CompanyID = ?", {id}));
        ASSERT_TRUE(db().blnExecute("UPDATE Monthly SET ClosingPrice = 1 WHERE CompanyID = ?", {id}));
        ASSERT_TRUE(loader.Access_UpdateCompanyPrice(id, c.price, c.when, 15, 8));
        QStringList f;
        ZRDDBData d;
        ASSERT_TRUE(db().blnExecute("SELECT sngCurPrice, sngHighPrice52W, sngLowPrice52W, sngCurPE, datDataUpdated "
                                    "FROM Company WHERE CompanyID = ?",
                                    {id}, f, d));
        EXPECT_FLOAT_EQ(d[0][0].toFloat(), c.price);
        EXPECT_FLOAT_EQ(d[1][0].toFloat(), c.wantHigh);
        EXPECT_FLOAT_EQ(d[2][0].toFloat(), c.wantLow);
        EXPECT_FLOAT_EQ(d[3][0].toFloat(), c.wantPE);
        // Only the day is compared; the time of day is left out of the test.
        EXPECT_EQ(zrdLoaderSql::CellDate(d[4][0]).date(), c.when.date());
        ASSERT_TRUE(db().blnExecute("SELECT Month FROM Monthly WHERE CompanyID = ? AND ClosingPrice <> 1", {id}, f, d));
        if (c.month < 0) {
            // The row count is read instead of the data, because without rows there is no column
            // to index into.
            EXPECT_EQ(db().lngRowCount(), 0);
        } else {
            ASSERT_EQ(db().lngRowCount(), 1);
            EXPECT_EQ(d[0][0].toInt(), c.month);
        }
    }

    // An old price of 0 gives a PE of 0.
    ASSERT_TRUE(db().blnExecute("UPDATE Company SET sngCurPrice = 0, sngCurPE = 20 WHERE CompanyID = ?", {id}));
    // Scaling the PE divides by the old price, so a stored 0 needs its own answer: the PE becomes
    // 0 instead of an infinite value.
    ASSERT_TRUE(loader.Access_UpdateCompanyPrice(id, 12, latest, 15, 8));
    EXPECT_EQ(count("SELECT sngCurPE FROM Company WHERE CompanyID = ?", {id}), 0);
}

// Gives two companies the same rows everywhere and deletes one of them, so that both a row left
// behind and a row taken too many would show.
TEST_F(LoaderDbTest, DeleteCompanyTakesEveryChildRow)
{
    const qint32 id = addCompany("Gone");
    const qint32 other = addCompany("Stays");
    // Tables holding rows of one company by its key. A new table of this kind has to be added here
    // to be covered by the test.
    const char *children[] = {"Notes", "Options", "Yearly", "Quarterly", "Monthly", "JudgmentGraph", "JudgmentAnalysis",
                              "JudgmentCheckList", "JudgmentStockReport", "JudgmentPrefProc", "JudgmentAssessment",
                              "JudgmentFYN", "JudgmentDOLM"};
    for (qint32 c : {id, other}) {
        for (const char *t : children)
            ASSERT_TRUE(db().blnExecute(QStringLiteral("INSERT INTO %1 (CompanyID) VALUES (?)").arg(t), {c})) << t;
    }
    ZRDCompare cmp;
    cmp.strName = "pair";
    // Both companies are members of the comparison, and of the report below, so each has to lose
    // one member and keep the other.
    cmp.vntCompanyID = {id, other};
    ASSERT_TRUE(loader.Access_UpdateComparison(cmp));
    ZRDDOLMReport rep;
    rep.strName = "review";
    rep.vntCompanyID = {id, other};
    ASSERT_TRUE(loader.Access_UpdateDOLMReport(rep));
    ASSERT_TRUE(db().blnExecute("INSERT INTO Portfolio (Name) VALUES ('P')"));
    // The portfolio just added is the first in a new database, so its key is 1.
    ASSERT_TRUE(db().blnExecute("INSERT INTO PortfolioSecurity (CompanyID, PortfolioID) VALUES (?, 1)", {id}));

    ASSERT_TRUE(loader.Access_Delete(id));
    for (const char *t : children) {
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CompanyID = ?").arg(t), {id}), 0) << t;
        // The other company's row is still there, so the delete went by key and did not clear the
        // table.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CompanyID = ?").arg(t), {other}), 1) << t;
    }
    for (const char *t : {"ComparisonCompany", "DOLMReportCompany", "PortfolioSecurity"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CompanyID = ?").arg(t), {id}), 0) << t;
    EXPECT_EQ(count("SELECT COUNT(*) FROM Company"), 1);
}

// A document saved in place of another stored record: the record keeps its
// key, so the comparisons, review reports and portfolios that name it keep
// naming it, and its rows are the document's alone, nothing of the former
// ones left beside them; a replaced comparison or report holds the
// document's companies, in its order.
TEST_F(LoaderDbTest, ReplacingAStoredRecordLeavesNothingOfTheFormerOne)
{
    // The former company gets notes and a price that the replacing document lacks or changes; each
    // is looked for again after the replacement.
    ZRDCompany former;
    former.strName = QStringLiteral("Acme Tools");
    former.strSymbol = QStringLiteral("ACME");
    former.strNotes = QStringLiteral("the former notes");
    former.vntMPrice[0] = 11;
    ASSERT_TRUE(loader.Access_Update(former)) << loader.lastError().toStdString();
    // The save writes the new key into the record passed to it.
    const qint32 id = former.lngCompanyID;
    // Rows the former company had beyond a company's usual number.
    ASSERT_TRUE(db().blnExecute("INSERT INTO Monthly (CompanyID, Month, ClosingPrice) VALUES (?, ?, 99)",
                                {id, ZRDCompany::MonthCount + 3}));
    // Together with the extra month above, this is a row that overwriting the usual rows one by
    // one would miss. Only removing the former rows gets rid of it.
    ASSERT_TRUE(db().blnExecute("INSERT INTO JudgmentDOLM (CompanyID, GraphType) VALUES (?, 9)", {id}));
    const qint32 other = addCompany(QStringLiteral("Birch"));
    ZRDCompare pair;
    pair.strName = QStringLiteral("pair");
    pair.vntCompanyID = {id, other};
    ASSERT_TRUE(loader.Access_UpdateComparison(pair));
    ZRDDOLMReport review;
    review.strName = QStringLiteral("review");
    // The report names the companies in the opposite order to the comparison.
    review.vntCompanyID = {other, id};
    ASSERT_TRUE(loader.Access_UpdateDOLMReport(review));
    ASSERT_TRUE(db().blnExecute("INSERT INTO Portfolio (Name) VALUES ('P')"));
    ASSERT_TRUE(db().blnExecute("INSERT INTO PortfolioSecurity (CompanyID, PortfolioID) VALUES (?, 1)", {id}));

    ZRDCompany document;
    document.strName = QStringLiteral("Acme Tools");
    document.strSymbol = QStringLiteral("ACME");
    document.vntMPrice[0] = 22;
    // The key says which stored record is replaced; the matching name and symbol alone are not
    // relied on here.
    document.lngCompanyID = id;
    ASSERT_TRUE(loader.Access_ReplaceStored(document)) << loader.lastError().toStdString();
    EXPECT_EQ(document.lngCompanyID, id);
    // Acme and Birch: the document took over the row of the former company and did not become a
    // third one.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Company"), 2);
    ZRDCompany back;
    ASSERT_TRUE(loader.Access_Get(id, QString(), QString(), back));
    EXPECT_EQ(back.strNotes, QString()) << "the former notes are left";
    EXPECT_EQ(back.vntMPrice[0], 22);
    // The planted month beyond the usual number is gone, and the usual months are there once each.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Monthly WHERE CompanyID = ?", {id}), ZRDCompany::MonthCount);
    EXPECT_EQ(count("SELECT COUNT(*) FROM JudgmentDOLM WHERE CompanyID = ?", {id}),
              qint32(document.vntJDOLM.size()));
    for (const QString &table : zrdSchema::companyRowTables()) {
        // The tables named here are left out of the check for exactly one row per company. Monthly
        // and JudgmentDOLM have had their own count above.
        if (table != QLatin1String("Monthly") && table != QLatin1String("JudgmentDOLM")
            && table != QLatin1String("Yearly") && table != QLatin1String("Quarterly")
            && table != QLatin1String("JudgmentFYN") && table != QLatin1String("JudgmentAssessment")) {
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CompanyID = ?").arg(table), {id}), 1)
                << table.toStdString();
        }
    }
    // The memberships still number one each. Had the company row been deleted and stored anew,
    // deleting it would have taken them along, as DeleteCompanyTakesEveryChildRow shows.
    for (const char *t : {"ComparisonCompany", "DOLMReportCompany", "PortfolioSecurity"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CompanyID = ?").arg(t), {id}), 1) << t;

    // No stored record to replace: nothing is written.
    ZRDCompany unsaved;
    // Only a name is set and no key, so there is nothing the loader could replace.
    unsaved.strName = QStringLiteral("Nowhere");
    EXPECT_FALSE(loader.Access_ReplaceStored(unsaved));
    EXPECT_FALSE(loader.lastError().isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Company"), 2);

    // The comparison and the review report replaced by documents of other
    // companies, in another order.
    const qint32 third = addCompany(QStringLiteral("Cobalt"));
    ZRDCompare newPair;
    newPair.strName = QStringLiteral("pair");
    newPair.vntCompanyID = {third, id};
    newPair.lngComparisonID = pair.lngComparisonID;
    // The last argument asks for a replacement, the list before it names companies to drop and is
    // empty here.
    ASSERT_TRUE(loader.Access_UpdateComparison(newPair, {}, true)) << loader.lastError().toStdString();
    ZRDCompare pairBack;
    pairBack.lngComparisonID = pair.lngComparisonID;
    ASSERT_TRUE(loader.Access_GetComparison(pairBack));
    // A loaded comparison has five places, unused ones 0. The order is the document's, Cobalt
    // before Acme, although Acme was a member before; an ordinary update puts new companies last,
    // as ComparisonRoundTrip shows.
    EXPECT_EQ(pairBack.vntCompanyID, QVector<qint32>({third, id, 0, 0, 0}));
    ZRDDOLMReport newReview;
    // The same name in other letter case. Report names are unique without regard to case, but a
    // record does not collide with itself.
    newReview.strName = QStringLiteral("REVIEW");
    newReview.vntCompanyID = {id, third};
    newReview.lngDOLMReportID = review.lngDOLMReportID;
    ASSERT_TRUE(loader.Access_UpdateDOLMReport(newReview, true)) << loader.lastError().toStdString();
    ZRDDOLMReport reviewBack;
    reviewBack.lngDOLMReportID = review.lngDOLMReportID;
    ASSERT_TRUE(loader.Access_GetDOLMReport(reviewBack));
    EXPECT_EQ(reviewBack.strName, QStringLiteral("REVIEW"));
    EXPECT_EQ(reviewBack.vntCompanyID, QVector<qint32>({id, third}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOLMReport"), 1);
}

// A delete that lacks a usable condition would empty the table, so it has to fail before it
// touches any row.
TEST_F(LoaderDbTest, DeleteWithoutConditionIsRefused)
{
    addCompany("One");
    addCompany("Two");
    EXPECT_FALSE(loader.Access_DeleteRows(ZRDListTable::Company, {}));
    EXPECT_FALSE(loader.lastError().isEmpty());
    // A value that makes no condition (a date) is no licence to delete all.
    EXPECT_FALSE(zrdLoaderSql::DeleteRows(db(), "Company", {{"CompanyID", QDateTime::currentDateTime()}}));
    EXPECT_FALSE(zrdLoaderSql::DeleteRows(db(), "Company", {}));
    // The table name becomes part of the statement text and cannot be bound as a value, so
    // anything but a plain known name is refused, even with a good condition.
    EXPECT_FALSE(zrdLoaderSql::DeleteRows(db(), "Company; DROP TABLE Notes", {{"CompanyID", 1}}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Company"), 2);

    // A conditioned delete of the main program's tables works.
    qint64 webID = 0;
    // The key of the new row is returned through the last argument and serves as the condition of
    // the delete that follows.
    ASSERT_TRUE(loader.Access_InsertRow(ZRDListTable::WebEntry, {"WebGroupID", "Name", "URL"}, {1, "a", "b"}, &webID));
    EXPECT_TRUE(loader.Access_DeleteRows(ZRDListTable::WebEntry, {{"WebEntryID", ZRDListOp::Equal, webID}}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM WebEntry"), 0);
}

// Takes the list query through joins, captions, conditions, counts, order and limit, with a name
// full of quotes among the data.
TEST_F(LoaderDbTest, ListingsAndHostileText)
{
    ASSERT_TRUE(loader.Access_AddExchange("NYSE"));
    const qint32 nyse = loader.LookupID(ZRDLookup::Exchange, "NYSE");
    const qint32 b = addCompany("Beta");
    const qint32 a = addCompany(kHostile);
    // Beta gets a date but no exchange, the other company an exchange but no date. Each of these
    // two columns thus shows one value and one null.
    ASSERT_TRUE(db().blnExecute("UPDATE Company SET datLatestQEnding = ? WHERE CompanyID = ?",
                                {QDateTime(QDate(2024, 3, 31), QTime(0, 0)), b}));
    ASSERT_TRUE(db().blnExecute("UPDATE Company SET ExchangeID = ? WHERE CompanyID = ?", {nyse, a}));

    ZRDListQuery q;
    // Makes the exchange table available to the query, which the column E.Exchange below needs.
    q.joins = ZRDJoinExchange;
    q.columns = QStringList{"C.strName", "C.strSymbol", "E.Exchange", "C.datLatestQEnding", "CompanyID"};
    q.orderBy = {{"C.strName", false}};
    ZRDDBData data;
    QStringList fields;
    ASSERT_TRUE(loader.Access_GetCompanies(q, data, fields)) << loader.lastError().toStdString();
    // The table prefix is dropped from the headings, so C.strName comes back as strName.
    EXPECT_EQ(fields, QStringList({"strName", "strSymbol", "Exchange", "datLatestQEnding", "CompanyID"}));
    // Results are stored by column first and row second: data[2][1] is the exchange of the second
    // company.
    ASSERT_EQ(data.size(), 5);
    ASSERT_EQ(data[0].size(), 2);
    EXPECT_EQ(data[0][0].toString(), "Beta");
    EXPECT_EQ(data[0][1].toString(), kHostile); // stored and read back verbatim
    EXPECT_EQ(data[2][1].toString(), "NYSE");
    EXPECT_TRUE(data[2][0].isNull());
    EXPECT_EQ(data[3][0].toDateTime(), QDateTime(QDate(2024, 3, 31), QTime(0, 0))); // a date, not text
    EXPECT_TRUE(data[3][1].isNull());
    EXPECT_EQ(data[4][0].toInt(), b);

    // Headings in place of column names.
    q.captions = QStringList{"Company", "Symbol"};
    // Two captions for five columns: they replace the first two headings, and the rest keep their
    // column names.
    ASSERT_TRUE(loader.Access_GetCompanies(q, data, fields));
    EXPECT_EQ(fields, QStringList({"Company", "Symbol", "Exchange", "datLatestQEnding", "CompanyID"}));
    q.captions.clear();

    // Filters are bound, so the hostile text only ever matches itself.
    q.conditions = {{"C.strName", ZRDListOp::Equal, kHostile}};
    ASSERT_TRUE(loader.Access_GetCompanies(q, data, fields));
    ASSERT_EQ(data[0].size(), 1);
    EXPECT_EQ(data[4][0].toInt(), a);

    ZRDListQuery countQuery;
    countQuery.blnCount = true;
    ASSERT_TRUE(loader.Access_GetCompanies(countQuery, data, fields));
    EXPECT_EQ(data[0][0].toInt(), 2);
    // A query with nothing set counts the companies, so the company table is the default.
    EXPECT_EQ(loader.Access_CountRows(ZRDListQuery{}), 2);
    ZRDListQuery onNyse;
    onNyse.conditions = {{"ExchangeID", ZRDListOp::Equal, nyse}};
    EXPECT_EQ(loader.Access_CountRows(onNyse), 1);
    // The 0 for a refused query looks the same as the 0 for no match. A caller who needs to tell
    // them apart has to use Access_GetCompanies, which returns false for an unknown name.
    onNyse.conditions = {{"NoSuchColumn", ZRDListOp::Equal, nyse}};
    EXPECT_EQ(loader.Access_CountRows(onNyse), 0) << "a refused query counts nothing";

    // The next tip after one shown: a condition, an order and a limit.
    for (int i : {3, 5, 9})
        ASSERT_TRUE(loader.Access_InsertRow(ZRDListTable::Tip, {"TipID", "Tip"}, {i, QString("tip %1").arg(i)}));
    ZRDListQuery tip;
    tip.table = ZRDListTable::Tip;
    tip.columns = QStringList{"TipID", "Tip"};
    // Above 3 in rising order come 5 and 9, and the limit of 1 leaves 5. Gaps between the keys do
    // no harm, which is why the tips are numbered 3, 5 and 9.
    tip.conditions = {{"TipID", ZRDListOp::Greater, 3}};
    tip.orderBy = {{"TipID", false}};
    tip.intLimit = 1;
    ASSERT_TRUE(loader.Access_GetCompanies(tip, data, fields));
    ASSERT_EQ(data[1].size(), 1);
    EXPECT_EQ(data[1][0].toString(), "tip 5");

    // Nothing found, or an unknown name: outputs emptied, nothing run.
    tip.conditions = {{"TipID", ZRDListOp::Greater, 9}};
    // Finding nothing is a success with empty outputs, while an unknown column returns false. Both
    // leave the outputs empty, so only the return value tells them apart.
    ASSERT_TRUE(loader.Access_GetCompanies(tip, data, fields));
    EXPECT_TRUE(data.isEmpty());
    EXPECT_TRUE(fields.isEmpty());
    // An unknown column, a known column with more SQL after it, and a prefix that belongs to no
    // table of the query.
    for (const QString &bad : {QString("Nope"), QString("C.strName; DROP TABLE Company"), QString("X.TipID")}) {
        tip.columns = QStringList{bad};
        data = {{1}};
        EXPECT_FALSE(loader.Access_GetCompanies(tip, data, fields)) << bad.toStdString();
        EXPECT_TRUE(data.isEmpty());
    }
    EXPECT_TRUE(db().tableExists("Company"));

    // Record test: names must be those of the database.
    EXPECT_TRUE(loader.Access_DoesRecordExist(a, "Company", "CompanyID"));
    EXPECT_FALSE(loader.Access_DoesRecordExist(0, "Company", "CompanyID"));
    EXPECT_FALSE(loader.Access_DoesRecordExist(a, "Company WHERE 1=1;--", "CompanyID"));
    EXPECT_FALSE(loader.Access_DoesRecordExist(a, "Company", "NoSuchColumn"));

    // Typed update of a main-program table.
    qint64 web = 0;
    ASSERT_TRUE(loader.Access_InsertRow(ZRDListTable::WebEntry, {"WebGroupID", "Name", "URL"}, {1, "x", "y"}, &web));
    ASSERT_TRUE(loader.Access_UpdateRows(ZRDListTable::WebEntry, {"Name", "URL"}, {kHostile, "http://e/?a='b'"},
                                         {{"WebEntryID", ZRDListOp::Equal, web}}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM WebEntry WHERE Name = ?", {kHostile}), 1);
}

// Names come back character for character whatever their script: plain
// ASCII, accented letters, CJK and a character outside the basic plane, each
// mixed with ASCII, and an empty name that is not NULL.
TEST_F(LoaderDbTest, ListedTextsKeepEveryCharacter)
{
    // The characters are written as escapes, so the test does not depend on how the source file is
    // encoded. The one outside the basic plane takes two QChars in a QString and would be the
    // first to suffer if text were copied by a wrong length.
    const QStringList names{QStringLiteral("Acme"), QStringLiteral("Soci\u00e9t\u00e9 G\u00e9n\u00e9rale"),
                            QStringLiteral("\u65e5\u672c\u96fb\u4fe1 NTT"),
                            QStringLiteral("Fraktur \U0001D518 Ltd"), QStringLiteral("")};
    for (const QString &name : names)
        addCompany(name);
    ZRDListQuery q;
    q.columns = QStringList{"C.strName"};
    q.orderBy = {{"CompanyID", false}};
    ZRDListResult list;
    ASSERT_TRUE(loader.Access_GetCompanies(q, list)) << loader.lastError().toStdString();
    ASSERT_EQ(list.rowCount(), names.size());
    for (qsizetype r = 0; r < names.size(); ++r) {
        EXPECT_EQ(list.columns[0].text(r), names[r]) << r;
        // The empty name has to come back as an empty text; text() alone would not show whether it
        // had turned into NULL.
        EXPECT_FALSE(list.columns[0].isNull(r)) << r;
    }
}

// Saves a comparison with awkward texts, reads it back, then changes, copies and deletes it. Later
// steps reuse the same record and key.
TEST_F(LoaderDbTest, ComparisonRoundTrip)
{
    const qint32 c1 = addCompany("One");
    const qint32 c2 = addCompany("Two");
    const qint32 c3 = addCompany("Three");

    ZRDCompare cmp;
    cmp.strName = QStringLiteral("  ") + kHostile + QStringLiteral(" ");
    cmp.strDescription = "ÿ stays ÿ";
    cmp.strPreparedBy = "Ann";
    cmp.strField27 = "f27";
    cmp.intDoneSection = 3;
    cmp.datLastUpdate = QDateTime(QDate(2024, 3, 15), QTime(8, 0));
    // The middle place is empty. Companies, selections and texts are parallel lists, so the third
    // entry of each belongs to c2.
    cmp.vntCompanyID = {c1, 0, c2};
    cmp.vntSelected = {{true, false, true}, {}, {false, true}};
    cmp.vntData = {{"1.5", "a"}, {}, {"x,y", "100%", "%2C", "", "Alpha, Inc."}};
    ASSERT_TRUE(loader.Access_UpdateComparison(cmp)) << loader.lastError().toStdString();
    const qint32 key = cmp.lngComparisonID;
    ASSERT_GT(key, 0);

    ZRDCompare back;
    back.lngComparisonID = key;
    ASSERT_TRUE(loader.Access_GetComparison(back));
    EXPECT_EQ(back.strName, kHostile); // trimmed, apostrophes kept
    EXPECT_EQ(back.strDescription, "ÿ stays ÿ");
    EXPECT_EQ(back.strPreparedBy, "Ann");
    EXPECT_EQ(back.strField27, "f27");
    EXPECT_EQ(back.intDoneSection, 3);
    EXPECT_EQ(back.datLastUpdate, cmp.datLastUpdate);
    // The empty place closes up: c2 moves from the third place to the second, and its selections
    // and texts have to move with it. Unused places are filled with 0 up to five.
    EXPECT_EQ(back.vntCompanyID, QVector<qint32>({c1, c2, 0, 0, 0}));
    EXPECT_EQ(back.vntSelected[0], QVector<bool>({true, false, true}));
    // Texts with a "," (and "%" next to them) come back whole and in place.
    EXPECT_EQ(back.vntData[1], QStringList({"x,y", "100%", "%2C", "", "Alpha, Inc."}));
    EXPECT_EQ(back.vntData[0], QStringList({"1.5", "a"}));
    EXPECT_TRUE(back.vntData[2].isEmpty());
    // A row without a "," is stored as it always was; one with a "," is
    // marked and its texts escaped.
    QStringList fields;
    ZRDDBData data;
    ASSERT_TRUE(db().blnExecute("SELECT FieldData FROM ComparisonCompany WHERE ComparisonID = ? ORDER BY CompanyID",
                                {key}, fields, data));
    // Sorted by company, the first row is that of c1, whose texts contain no comma.
    EXPECT_EQ(zrdLoaderSql::CellText(zrdLoaderSql::Cell(data, 0, 0)), "1.5,a");
    EXPECT_EQ(zrdLoaderSql::CellText(zrdLoaderSql::Cell(data, 0, 1)),
              QChar(0x001E) + QStringLiteral("x%2Cy,100%25,%252C,,Alpha%2C Inc."));

    // An older row (or a migrated one) is split at every ",".
    const qint32 older = addCompany("Older");
    ASSERT_TRUE(db().blnExecute("INSERT INTO ComparisonCompany (ComparisonID, CompanyID, SelectedFields, FieldData) "
                                "VALUES (?, ?, '10', 'x,y')",
                                {key, older}));
    ASSERT_TRUE(loader.Access_GetComparison(back));
    // The planted row has no mark in front, so its comma counts as a separator even though the
    // rows around it are escaped.
    EXPECT_EQ(back.vntData[2], QStringList({"x", "y"}));
    ASSERT_TRUE(db().blnExecute("DELETE FROM ComparisonCompany WHERE CompanyID = ?", {older}));

    // A company added: the others are updated, the new one loads last.
    cmp.vntCompanyID = {c1, c3, c2};
    cmp.vntSelected = {{true}, {true}, {false}};
    cmp.vntData = {{"z"}, {"new"}, {"w"}};
    ASSERT_TRUE(loader.Access_UpdateComparison(cmp));
    EXPECT_EQ(cmp.lngComparisonID, key);
    ASSERT_TRUE(loader.Access_GetComparison(back));
    // c3 was given in the middle but loads last, because the rows of c1 and c2 are updated where
    // they are and only c3 gets a new one.
    EXPECT_EQ(back.vntCompanyID, QVector<qint32>({c1, c2, c3, 0, 0}));
    EXPECT_EQ(back.vntData[0], QStringList{"z"});

    // A second comparison of the same name gets its own key and rows.
    ZRDCompare twin = cmp;
    // Key 0 makes the save store a new comparison; with the copied key it would have overwritten
    // the first one.
    twin.lngComparisonID = 0;
    twin.vntCompanyID = {c3};
    ASSERT_TRUE(loader.Access_UpdateComparison(twin));
    EXPECT_GT(twin.lngComparisonID, key);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ComparisonCompany WHERE ComparisonID = ?", {key}), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ComparisonCompany WHERE ComparisonID = ?", {twin.lngComparisonID}), 1);

    // Deleting one membership leaves the company's other memberships.
    ASSERT_TRUE(loader.Access_DeleteComparisonCompany(key, c3));
    // c3 was in both comparisons, and the one row left is that of the second.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ComparisonCompany WHERE CompanyID = ?", {c3}), 1);

    // Deleting the comparison takes its rows; storing it again re-inserts.
    ASSERT_TRUE(loader.Access_DeleteComparison(key));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ComparisonCompany WHERE ComparisonID = ?", {key}), 0);
    // The record still carries the key of the deleted comparison. No row has that key any more, so
    // the save inserts the comparison again and writes the new key into the record.
    ASSERT_TRUE(loader.Access_UpdateComparison(cmp));
    EXPECT_NE(cmp.lngComparisonID, key);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ComparisonCompany WHERE ComparisonID = ?", {cmp.lngComparisonID}), 3);

    // A comparison without company rows loads nothing.
    ZRDCompare empty;
    empty.strName = "empty";
    ASSERT_TRUE(loader.Access_UpdateComparison(empty));
    ZRDCompare probe;
    probe.lngComparisonID = empty.lngComparisonID;
    probe.strName = "unchanged";
    // The comparison itself is stored, but without companies the load reports failure and leaves
    // the caller's record untouched.
    EXPECT_FALSE(loader.Access_GetComparison(probe));
    EXPECT_EQ(probe.strName, "unchanged");
}

TEST_F(LoaderDbTest, ReviewReportRoundTripAndUniqueName)
{
    const qint32 c1 = addCompany("One");
    const qint32 c2 = addCompany("Two");
    ZRDDOLMReport rep;
    rep.strName = "Review";
    rep.strDescription = "d";
    rep.strPreparedBy = "not stored";
    rep.vntCompanyID = {c2, c1};
    ASSERT_TRUE(loader.Access_UpdateDOLMReport(rep)) << loader.lastError().toStdString();
    ASSERT_GT(rep.lngDOLMReportID, 0);

    ZRDDOLMReport back;
    back.lngDOLMReportID = rep.lngDOLMReportID;
    // Filled in beforehand to show that the load clears this field and does not just leave it
    // alone, since it is not stored.
    back.strPreparedBy = "x";
    ASSERT_TRUE(loader.Access_GetDOLMReport(back));
    EXPECT_EQ(back.strName, "Review");
    EXPECT_EQ(back.strPreparedBy, QString());
    // The order is the one saved, c2 before c1, not the order of the keys.
    EXPECT_EQ(back.vntCompanyID, QVector<qint32>({c2, c1}));

    // A second report of the same name (letter case aside) is refused and
    // leaves nothing behind; the record keeps its key.
    ZRDDOLMReport twin;
    twin.strName = "REVIEW";
    twin.vntCompanyID = {c1};
    EXPECT_FALSE(loader.Access_UpdateDOLMReport(twin));
    // The refused report keeps its key of 0, so a later save under another name would still count
    // as a new report.
    EXPECT_EQ(twin.lngDOLMReportID, 0);
    EXPECT_TRUE(loader.lastError().startsWith("Code: "));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOLMReport"), 1);
    // The two rows belong to the first report; the refused one left no company row without a
    // report.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOLMReportCompany"), 2);

    // A deleted member drops out of the load; deleting the report takes its rows.
    ASSERT_TRUE(loader.Access_Delete(c2));
    ASSERT_TRUE(loader.Access_GetDOLMReport(back));
    EXPECT_EQ(back.vntCompanyID, QVector<qint32>({c1}));
    ASSERT_TRUE(loader.Access_DeleteDOLMReport(rep.lngDOLMReportID));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOLMReportCompany"), 0);
}

TEST_F(LoaderDbTest, RefusedStatementFailsTheWholeStoreWithItsCause)
{
    // A statement the database refuses (an error, not a missing row) fails
    // the store and leaves every row as it was: never a second row for the
    // company, never part of a save.
    const qint32 c1 = addCompany("One");
    const qint32 c2 = addCompany("Two");
    const qint32 c3 = addCompany("Three");
    // Turns a whole table into text, one line per row, so that any changed, added or missing value
    // shows when it is compared before and after.
    const auto rows = [&](const char *table) {
        QStringList fields;
        ZRDDBData data;
        EXPECT_TRUE(db().blnExecute(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(table)), {},
                                    fields, data));
        QStringList out;
        // The row count belongs to the statement just run, so no other statement may come between
        // the two.
        for (qsizetype r = 0; r < db().lngRowCount(); ++r) {
            QStringList cells;
            for (const QVariantList &column : std::as_const(data))
                cells << column.value(r).toString();
            out << cells.join('|');
        }
        return out;
    };

    ZRDCompare cmp;
    cmp.strName = "Sheet";
    cmp.vntCompanyID = {c1, c2, c3};
    cmp.vntData = {{"a"}, {"b"}, {"c"}};
    ASSERT_TRUE(loader.Access_UpdateComparison(cmp)) << loader.lastError().toStdString();
    const qint32 key = cmp.lngComparisonID;
    ZRDDOLMReport rep;
    rep.strName = "Review";
    rep.vntCompanyID = {c1};
    ASSERT_TRUE(loader.Access_UpdateDOLMReport(rep)) << loader.lastError().toStdString();

    struct Case
    {
        const char *name;
        // The company keys are known only at run time, so {c2} and {c3} stand for them until they
        // are filled in below.
        const char *trigger; // refuses with "refused here"
        bool report;
    };
    const Case cases[] = {
        {"comparison row", "BEFORE UPDATE ON Comparison", false},
        {"second company row", "BEFORE UPDATE ON ComparisonCompany WHEN OLD.CompanyID = {c2}", false},
        {"dropped company", "BEFORE DELETE ON ComparisonCompany", false},
        {"report row", "BEFORE UPDATE ON DOLMReport", true},
        {"report's new company", "BEFORE INSERT ON DOLMReportCompany WHEN NEW.CompanyID = {c3}", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The triggers strike at different points of a save: at its first statement, or after
        // earlier statements have already gone through. ABORT takes back only the refused
        // statement, so undoing the earlier ones is left to the loader's own rollback.
        const QString when = QString::fromLatin1(c.trigger)
                                 .replace("{c2}", QString::number(c2))
                                 .replace("{c3}", QString::number(c3));
        ASSERT_TRUE(db().blnExecute(
            QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'refused here'); END").arg(when)));
        const QMap<QString, QStringList> before{{"Comparison", rows("Comparison")},
                                                {"ComparisonCompany", rows("ComparisonCompany")},
                                                {"DOLMReport", rows("DOLMReport")},
                                                {"DOLMReportCompany", rows("DOLMReportCompany")}};
        if (c.report) {
            // Works on a copy, so the next case starts again from the record as it was stored.
            ZRDDOLMReport changed = rep;
            changed.strDescription = "new text";
            changed.vntCompanyID = {c1, c2, c3};
            EXPECT_FALSE(loader.Access_UpdateDOLMReport(changed));
            EXPECT_EQ(changed.lngDOLMReportID, rep.lngDOLMReportID);
        } else {
            ZRDCompare changed = cmp;
            changed.strDescription = "new text";
            changed.vntCompanyID = {c1, c2};
            changed.vntData = {{"a2"}, {"b2"}};
            // The second argument names the company to drop; its delete is what the third trigger
            // refuses.
            EXPECT_FALSE(loader.Access_UpdateComparison(changed, {c3}));
            EXPECT_EQ(changed.lngComparisonID, key);
        }
        // The words of the trigger have to reach the caller, not just the news that the save
        // failed.
        EXPECT_TRUE(loader.lastError().contains("refused here")) << loader.lastError().toStdString();
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            EXPECT_EQ(rows(it.key().toLatin1().constData()), it.value()) << it.key().toStdString();
        // The next case uses the same trigger name, and the save after the loop has to run without
        // any refusal.
        ASSERT_TRUE(db().blnExecute("DROP TRIGGER refuse"));
    }

    // Without a refusal the same save is whole: texts, rows and the dropped
    // company at once.
    ZRDCompare changed = cmp;
    changed.strDescription = "new text";
    changed.vntCompanyID = {c1, c2};
    changed.vntData = {{"a2"}, {"b2"}};
    // The list of companies to drop may contain a 0, which is passed over.
    ASSERT_TRUE(loader.Access_UpdateComparison(changed, {0, c3})) << loader.lastError().toStdString();
    ZRDCompare back;
    back.lngComparisonID = key;
    ASSERT_TRUE(loader.Access_GetComparison(back));
    EXPECT_EQ(back.strDescription, "new text");
    EXPECT_EQ(back.vntCompanyID, QVector<qint32>({c1, c2, 0, 0, 0}));
    EXPECT_EQ(back.vntData[1], QStringList{"b2"});
}

TEST_F(LoaderDbTest, DowJonesAveragesOneRowPerDay)
{
    ZRDCompany company;
    ASSERT_TRUE(company.vntJKDR);
    // A reference into the company, so each change to r below is part of what the next
    // UpdateDJAverages call sees.
    ZRDJReport &r = *company.vntJKDR;

    // All three 0: nothing written.
    r.sngKDR8b = r.sngKDR8c = r.sngKDR8d = 0;
    r.datKDR8g = QDateTime(QDate(2024, 3, 15), QTime(9, 0));
    // Having nothing to store counts as success, so the return value does not tell whether a row
    // was written; the count does.
    EXPECT_TRUE(loader.UpdateDJAverages(company));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DJAverages"), 0);

    // Out-of-range dates: nothing written.
    r.sngKDR8d = 5;
    // One of the values is now above 0, so only the dates can be the reason that no row is
    // written. Both are expected to count as out of range.
    for (const QDate &d : {QDate(1900, 1, 1), QDate(2999, 12, 1)}) {
        r.datKDR8g = QDateTime(d, QTime(0, 0));
        EXPECT_TRUE(loader.UpdateDJAverages(company));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM DJAverages"), 0);

    // Only 8d positive: utilities from 8d, the others 0.
    r.datKDR8g = QDateTime(QDate(2024, 3, 15), QTime(9, 0));
    ASSERT_TRUE(loader.UpdateDJAverages(company));
    QStringList f;
    ZRDDBData d;
    ASSERT_TRUE(db().blnExecute("SELECT sngUtilities, sngTransportation, sngIndustrials FROM DJAverages", {}, f, d));
    ASSERT_EQ(db().lngRowCount(), 1);
    EXPECT_DOUBLE_EQ(d[0][0].toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(d[1][0].toDouble(), 0.0);

    // A later save of the same day, at another time, updates that row.
    r.sngKDR8b = 38000.5f;
    // The three values go to different columns: 8b to the industrials, 8c to the transportation
    // and 8d to the utilities average.
    r.sngKDR8c = 15000.25f;
    r.sngKDR8d = 300.1f;
    r.datKDR8g = QDateTime(QDate(2024, 3, 15), QTime(17, 45));
    ASSERT_TRUE(loader.UpdateDJAverages(company));
    ASSERT_TRUE(db().blnExecute("SELECT sngUtilities, sngTransportation, sngIndustrials FROM DJAverages", {}, f, d));
    // Still one row, although the time of day changed from 9:00 to 17:45: the row is found by its
    // day.
    ASSERT_EQ(db().lngRowCount(), 1);
    EXPECT_DOUBLE_EQ(d[0][0].toDouble(), 300.1); // seven digits, not 300.100006
    EXPECT_DOUBLE_EQ(d[1][0].toDouble(), 15000.25);
    EXPECT_DOUBLE_EQ(d[2][0].toDouble(), 38000.5);

    r.datKDR8g = QDateTime(QDate(2024, 3, 16), QTime(0, 0));
    ASSERT_TRUE(loader.UpdateDJAverages(company));
    // The next day, even at midnight, gets a row of its own.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DJAverages"), 2);
}

TEST_F(LoaderDbTest, CompactClosesTheDatabase)
{
    addCompany("Kept");
    // Compacting closes the loader's database even when it succeeds, so it has to be opened again
    // before the next query.
    ASSERT_TRUE(loader.Access_CompactDB(path));
    EXPECT_FALSE(loader.isDatabaseOpen());
    ASSERT_TRUE(loader.Access_blnOpenDatabase(path));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Company"), 1);
    // The compacted copy must keep the schema version along with the rows.
    EXPECT_EQ(db().userVersion(), zrdSchema::kCurrentVersion);
}

TEST_F(LoaderDbTest, ClearDocumentsEmptiesDocumentTables)
{
    const qint32 id = addCompany("A");
    ASSERT_TRUE(db().blnExecute("INSERT INTO Yearly (CompanyID) VALUES (?)", {id}));
    ZRDCompare cmp;
    cmp.strName = "c";
    ASSERT_TRUE(loader.Access_UpdateComparison(cmp));
    ASSERT_TRUE(loader.Access_AddSector("Tech"));
    // Clears the documents and their rows but keeps the lookup lists, which is why a sector is
    // added first and still counted at the end.
    ASSERT_TRUE(loader.Access_ClearDocuments());
    for (const char *t : {"Company", "Yearly", "Comparison", "Portfolio", "DOLMReport"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)), 0) << t;
    EXPECT_EQ(count("SELECT COUNT(*) FROM Sector"), 1);
}

TEST_F(LoaderDbTest, ListOrderCanIgnoreLetterCase)
{
    // A file of an older make, whose text columns sort by character codes.
    ASSERT_TRUE(db().blnExecute("DROP TABLE WebEntry"));
    // Name is declared without a collation, so SQLite compares it byte by byte and puts capital
    // letters before small ones.
    ASSERT_TRUE(db().blnExecute("CREATE TABLE WebEntry (WebEntryID INTEGER PRIMARY KEY AUTOINCREMENT, "
                                "WebGroupID INTEGER, Name TEXT, URL TEXT)"));
    for (const char *name : {"banana", "Apple", "Cherry"})
        ASSERT_TRUE(loader.Access_InsertRow(ZRDListTable::WebEntry, {"WebGroupID", "Name", "URL"}, {1, name, "u"}));
    auto names = [this](bool noCase) {
        ZRDListQuery q;
        q.table = ZRDListTable::WebEntry;
        q.columns = {"Name"};
        // The third value asks for an order that ignores letter case, whatever the column itself
        // was declared with.
        q.orderBy = {{"Name", false, noCase}};
        ZRDListResult r;
        EXPECT_TRUE(loader.Access_GetCompanies(q, r));
        QStringList found;
        for (qsizetype row = 0; row < r.rowCount(); ++row)
            found << r.columns[0].text(row);
        return found;
    };
    EXPECT_EQ(names(true), QStringList({"Apple", "banana", "Cherry"}));
    // By character codes "banana" comes last, since a small b sorts after a capital C.
    EXPECT_EQ(names(false), QStringList({"Apple", "Cherry", "banana"}));
}

} // namespace

// Another program's SQLite file, or a company database of a later schema,
// is refused and left as it was: opening it must not add our tables to it.
TEST(LoaderOpenTest, ForeignOrNewerDatabaseIsRefusedUntouched)
{
    // Setup holds statements separated by semicolons, and cause is a piece of text the error
    // description has to contain.
    struct Case
    {
        const char *name;
        const char *setup;
        const char *cause;
    };
    const Case cases[] = {
        {"foreign", "CREATE TABLE Other (x INTEGER)", "Company"},
        {"newer", "CREATE TABLE Company (CompanyID INTEGER PRIMARY KEY); PRAGMA user_version = 999", "999"},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.db"));
        {
            ZRDDB raw;
            ASSERT_TRUE(raw.blnOpenDatabase(path, ZRDDB::OpenMode::CreateIfMissing));
            // The statements are run one at a time. The setup texts have no semicolon at the end,
            // since that would give an empty last statement.
            for (const QString &statement : QString::fromLatin1(c.setup).split(QLatin1Char(';')))
                ASSERT_TRUE(raw.blnExecute(statement.trimmed())) << c.name;
            // Closed before the bytes are read, so that what was written is in the file and no
            // connection can change it in between.
            raw.close();
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        zrdLoader loader;
        EXPECT_FALSE(loader.Access_blnOpenDatabase(path)) << c.name;
        // The refusal has to name its reason: the Company table for the foreign file, the version
        // number 999 for the newer one.
        EXPECT_TRUE(loader.database().errorDescription().contains(QLatin1String(c.cause)))
            << c.name << ": " << loader.database().errorDescription().toStdString();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Compared byte for byte, so a changed header or mode would count as well as an added
        // table.
        EXPECT_EQ(file.readAll(), before) << c.name;
    }
}

// A database in a folder that cannot be written opens for reading, with its
// lookup lists, and says why it is read-only.
TEST(LoaderOpenTest, DatabaseInAnUnwritableFolderOpensReadOnly)
{
    QTemporaryDir dir;
    // A folder inside the temporary one is closed to writing, not the temporary folder itself.
    ASSERT_TRUE(QDir(dir.path()).mkdir("shared"));
    const QString path = dir.filePath("shared/Tessel.db");
    {
        // The scope ends this loader before the folder is closed to writing, so it can still
        // finish its work on the file.
        zrdLoader writer;
        ASSERT_TRUE(writer.Access_blnOpenDatabase(path, ZRDDB::OpenMode::CreateIfMissing));
        ASSERT_TRUE(writer.Access_AddSector("Tech"));
    }
    Unwritable unwritable(dir.filePath("shared"));
    if (!unwritable.done())
        GTEST_SKIP() << "this file system cannot make a folder unwritable here";
    // Opened in the usual way, without asking for read-only: the loader has to find that out by
    // itself and still succeed.
    zrdLoader loader;
    ASSERT_TRUE(loader.Access_blnOpenDatabase(path)) << loader.lastError().toStdString();
    EXPECT_TRUE(loader.database().isReadOnly());
    EXPECT_EQ(loader.database().readOnlyReason(), "no permission to write the folder");
    EXPECT_TRUE(loader.vntSector().contains("Tech"));
    EXPECT_FALSE(loader.Access_AddSector("Energy"));
    // Reading must not leave a log, journal or other helper file beside the database.
    EXPECT_EQ(QDir(dir.filePath("shared")).entryList(QDir::Files), QStringList{"Tessel.db"});
}

// The same as an ordinary user, whom file modes bind (the super-user gets
// another answer from the database for the same folder): the user's own
// database in the user's folder closed to writing.
TEST(LoaderOpenTest, OrdinaryUsersDatabaseInAFolderTheyCannotWriteOpensReadOnly)
{
    OrdinaryUser user;
    if (!user.ready())
        GTEST_SKIP() << "no ordinary user to run as";
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("shared"));
    const QString folder = dir.filePath("shared");
    const QString path = folder + "/Tessel.db";
    {
        zrdLoader writer;
        ASSERT_TRUE(writer.Access_blnOpenDatabase(path, ZRDDB::OpenMode::CreateIfMissing));
        ASSERT_TRUE(writer.Access_AddSector("Tech"));
    }
    // Checked before the folder is closed, so a file found later cannot be one that the writer
    // left behind.
    ASSERT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"Tessel.db"});
    ASSERT_TRUE(user.giveTo(dir.path()));
    // Mode 0500 lets the owner list and enter the folder but not create or remove files in it. The
    // database file keeps its own mode.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0500), 0);
    // All that was seen is put into one text and compared outside the call, so a difference shows
    // the whole picture at once: how the file opened, whether the lists were read and whether a
    // write went through.
    const std::optional<std::string> seen = user.run([&] {
        zrdLoader loader;
        if (!loader.Access_blnOpenDatabase(path))
            return "refused: " + loader.lastError().toStdString();
        std::string out = loader.database().isReadOnly()
                              ? "read-only (" + loader.database().readOnlyReason().toStdString() + ")"
                              : "writable";
        out += loader.vntSector().contains("Tech") ? ", lists read" : ", lists missing";
        out += loader.Access_AddSector("Energy") ? ", written" : ", not written";
        return out;
    });
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    // No value means the run gave no answer at all, which is a different failure from a wrong
    // answer.
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(*seen, "read-only (no permission to write the folder), lists read, not written");
    // Neither the read nor the refused write left another file in the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"Tessel.db"});
}
