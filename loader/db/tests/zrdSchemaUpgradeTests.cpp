// The 2.00 and 3.00 upgrade chains on files of the older layouts.

#include "zrdSchemaUpgrade.h"

#include "OlderSchemaFixture.h"
#include "QtPrinters.h"
#include "zrdSchema.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QSet>
#include <QTemporaryDir>

using olderschema::rowsOf;
using Step = ZRDSchemaUpgrade::StepResult;

namespace {

// Every test gets its own instance, so its own temporary directory and its own database object. No
// file or upgrade state passes from one test to the next.
class SchemaUpgradeTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test tries to build files in
    // a directory that was not created.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // An older file with one company of 24 quarter slots, one monthly
    // price, a yearly row, a comparison, and a note of a company that no
    // longer exists.
    void openOlder(olderschema::Layout layout)
    {
        // The ASSERT macros below return from this helper alone. The calling test goes on after a
        // failed setup and then reports follow-up failures, so read the first message.
        const QString path = dir.filePath("old.db");
        ASSERT_TRUE(olderschema::build(path, layout));
        ASSERT_TRUE(db.blnOpenDatabase(path)) << db.strErr().toStdString();
        // The leap day is deliberate: 2005 has no 29 February, so the date one year on has to be
        // clamped. The mixed-case name is later looked up as 'ACME', which finds it only if the
        // upgraded column compares without regard to case.
        ASSERT_TRUE(db.blnExecute("INSERT INTO Company (CompanyID, strName, datLastFY, datLatestQData) "
                                  "VALUES (7, 'Acme', '2004-02-29 00:00:00', '2004-03-31 00:00:00')"));
        // Slots 0..19 run in full years of four, from 2004 down to 2000. The last four break off
        // inside a year, which makes the continued slots start with a single 1998. Every slot has
        // EPS 1.5, so the sum over all 24 is 36.
        for (int slot = 0; slot < 24; ++slot) {
            // Slots 20..23: 1999, 1998, 1998, 1998.
            const int year = slot < 20 ? 2004 - slot / 4 : (slot == 20 ? 1999 : 1998);
            ASSERT_TRUE(db.blnExecute("INSERT INTO Quarterly (CompanyID, Quarter, Year, EPS) VALUES (7, ?, ?, 1.5)",
                                      {slot, year}));
        }
        ASSERT_TRUE(db.blnExecute("INSERT INTO Monthly (CompanyID, Month, ClosingPrice) VALUES (7, 0, 12.5)"));
        ASSERT_TRUE(db.blnExecute("INSERT INTO Yearly (CompanyID, Year, Sales) VALUES (7, 2003, 100)"));
        ASSERT_TRUE(db.blnExecute("INSERT INTO Comparison (ComparisonID, Name) VALUES (3, 'Mine')"));
        ASSERT_TRUE(db.blnExecute("INSERT INTO Options (CompanyID, intUnit) VALUES (7, 2)"));
        ASSERT_TRUE(db.blnExecute("INSERT INTO Notes (CompanyID, Notes) VALUES (0, 'lost')"));
    }

    // Describes a database made directly by createSchema, as the reference an upgraded file must
    // equal. It is built on the first call and kept for later calls in the same test.
    QStringList freshSchema()
    {
        if (fresh.isEmpty()) {
            // This local object hides the member of the same name, so the upgraded file stays open
            // in the fixture while the reference is built.
            ZRDDB db;
            // EXPECT is needed here because the fatal ASSERT macros work only in functions
            // returning void.
            EXPECT_TRUE(db.blnOpenDatabase(dir.filePath("fresh.db"), ZRDDB::OpenMode::CreateIfMissing));
            EXPECT_TRUE(zrdSchema::createSchema(db));
            fresh = olderschema::describe(db);
        }
        return fresh;
    }

    // Empty means not built yet.
    QStringList fresh;

    // Declared before db, so it is destroyed after it: the database object is gone before the
    // directory and its files are removed.
    QTemporaryDir dir;
    ZRDDB db;
};

TEST_F(SchemaUpgradeTest, BaseFileReachesExactlyTheNewSchemaAndKeepsItsData)
{
    openOlder(olderschema::Layout::Base);
    ZRDSchemaUpgrade upgrade(db);

    const auto to200 = upgrade.upgradeTo200();
    EXPECT_TRUE(to200.ok) << to200.failures.join("; ").toStdString();
    EXPECT_TRUE(to200.anythingAdded);
    EXPECT_EQ(db.userVersion(), 200);
    // Value fixes of a base file: prices to 0, the month anchor one year
    // after the fiscal year end (29 Feb -> 28 Feb), the creation day from
    // the data date.
    EXPECT_EQ(rowsOf(db, "SELECT ClosingPrice FROM Monthly"), QStringList{"0"});
    // The month anchor starts from datLastFY, 2004-02-29, and the creation day from
    // datLatestQData, 2004-03-31. Neither column was given a value on insert.
    EXPECT_EQ(rowsOf(db, "SELECT datLatestMData, datDataCreated, intLatestFYNFY FROM Company"),
              QStringList{"2005-02-28 00:00:00|2004-03-31 00:00:00|0"});
    // Quarter completion: twelve slots on backwards in time.
    EXPECT_EQ(rowsOf(db, "SELECT group_concat(Year, ',') FROM (SELECT Year FROM Quarterly WHERE Quarter >= 24 "
                         "ORDER BY QuarterlyID)"),
              QStringList{"1998,1997,1997,1997,1997,1996,1996,1996,1996,1995,1995,1995"});

    const auto to300 = upgrade.upgradeTo300();
    EXPECT_TRUE(to300.ok) << to300.failures.join("; ").toStdString();
    EXPECT_EQ(db.userVersion(), 300);
    // Compares the whole description, so a difference in any part that describe reports fails
    // here, even if the data is right.
    EXPECT_EQ(olderschema::describe(db), freshSchema());

    // The data came through the rebuilds; the new columns hold their
    // defaults; the note of the missing company could not stay.
    EXPECT_EQ(rowsOf(db, "SELECT strName, sngSecInvest, strReference IS NULL FROM Company WHERE strName = 'ACME'"),
              QStringList{"Acme|0|1"});
    // 24 old slots plus 12 new ones give 36 rows. The sum is still 24 * 1.5 = 36, so the new slots
    // carry no earnings of their own.
    EXPECT_EQ(rowsOf(db, "SELECT count(*), sum(EPS) FROM Quarterly"), QStringList{"36|36"});
    // The row was inserted with a name and an ID only, so VRQ is what the upgrade gives a
    // comparison that had no type.
    EXPECT_EQ(rowsOf(db, "SELECT ComparisonType, OpenPos IS NULL FROM Comparison"), QStringList{"VRQ|1"});
    EXPECT_EQ(rowsOf(db, "SELECT Sales, UserField1 FROM Yearly"), QStringList{"100|0"});
    EXPECT_EQ(rowsOf(db, "SELECT intUnit, intUserField1Fmt FROM Options"), QStringList{"2|0"});
    // The upgrade fills the new table itself: the test inserts no currency.
    EXPECT_EQ(rowsOf(db, "SELECT CurrencyName, ExchangeRatio FROM Currency ORDER BY CurrencyID"),
              (QStringList{"USA|1", "CAN|1.1"}));
    EXPECT_EQ(rowsOf(db, "SELECT count(*) FROM Notes"), QStringList{"0"});

    // Constraints and cascades of the new schema hold.
    EXPECT_FALSE(db.blnExecute("INSERT INTO Comparison (Name, ComparisonType) VALUES ('x', 'ABCD')"));
    // There is no company 99. SQLite refuses such a row only while foreign keys are enforced on
    // the connection, so this also shows that enforcement is on after the rebuilds.
    EXPECT_FALSE(db.blnExecute("INSERT INTO Yearly (CompanyID, Year) VALUES (99, 2000)"));
    // The next insert names PortfolioID 1, which relies on this being the first row of the table.
    ASSERT_TRUE(db.blnExecute("INSERT INTO Portfolio (Name) VALUES ('P')"));
    ASSERT_TRUE(db.blnExecute("INSERT INTO PortfolioSecurity (CompanyID, PortfolioID) VALUES (7, 1)"));
    ASSERT_TRUE(db.blnExecute("INSERT INTO JudgmentFYN (CompanyID, Year) VALUES (7, 0)"));
    // Leaves out datDataCreated, so the check below sees the column's default. This company has no
    // child rows and does not disturb the counts after the delete.
    ASSERT_TRUE(db.blnExecute("INSERT INTO Company (strName) VALUES ('New')"));
    EXPECT_EQ(rowsOf(db, "SELECT datDataCreated IS NOT NULL FROM Company WHERE strName = 'New'"), QStringList{"1"});
    ASSERT_TRUE(db.blnExecute("DELETE FROM Company WHERE CompanyID = 7"));
    // Counts are never negative, so a total of 0 means that all four tables are empty. They can be
    // counted whole because company 7 owned all their rows.
    EXPECT_EQ(rowsOf(db, "SELECT (SELECT count(*) FROM Quarterly) + (SELECT count(*) FROM Monthly) + "
                         "(SELECT count(*) FROM PortfolioSecurity) + (SELECT count(*) FROM JudgmentFYN)"),
              QStringList{"0"});
}

// Covers both meanings of repeating: a file that already has the 2.00 columns, and a file on which
// the chains have already run.
TEST_F(SchemaUpgradeTest, RerunChangesNothingAndAPartlyUpgradedFileKeepsItsPrices)
{
    openOlder(olderschema::Layout::V200);
    // A 2.00 file: the Company columns are there, so its prices stay.
    ZRDSchemaUpgrade upgrade(db);
    // The price reset goes with adding the Company columns, not with running the chain. With
    // nothing to add, 12.5 must survive, whereas the base file ends up with 0.
    const auto to200 = upgrade.upgradeTo200();
    EXPECT_TRUE(to200.ok);
    EXPECT_FALSE(to200.anythingAdded);
    EXPECT_EQ(rowsOf(db, "SELECT ClosingPrice FROM Monthly"), QStringList{"12.5"});
    ASSERT_TRUE(upgrade.upgradeTo300().ok);
    EXPECT_EQ(olderschema::describe(db), freshSchema());

    // Taken after the first full upgrade. These two tables receive rows from the upgrade itself,
    // so a step that did its work twice would show up as extra quarters or currencies.
    const QStringList before = rowsOf(db, "SELECT * FROM Quarterly") + rowsOf(db, "SELECT * FROM Currency");
    // Called one by one, the steps must recognise their own result and report Present, not Added
    // or Failed.
    EXPECT_EQ(upgrade.UPDATE200_UpdateCompanyTable(), Step::Present);
    EXPECT_EQ(upgrade.UPDATE200_CreateJudgmentFYNTable(), Step::Present);
    EXPECT_EQ(upgrade.UPDATE300_CreateCurrencyTable(), Step::Present);
    EXPECT_EQ(upgrade.UPDATE300_UpdateComparisonTable(), Step::Present);
    // The file is already at the 3.00 layout here, and the older chain must still accept it
    // without adding anything.
    const auto again = upgrade.upgradeTo200();
    EXPECT_TRUE(again.ok && !again.anythingAdded);
    EXPECT_TRUE(upgrade.upgradeTo300().ok);
    EXPECT_EQ(rowsOf(db, "SELECT * FROM Quarterly") + rowsOf(db, "SELECT * FROM Currency"), before);
    EXPECT_EQ(olderschema::describe(db), freshSchema());
}

TEST_F(SchemaUpgradeTest, StepsWriteTheirLogLines)
{
    openOlder(olderschema::Layout::Base);
    QBuffer log;
    log.open(QIODevice::WriteOnly);
    db.setOutputFile(&log);
    ZRDSchemaUpgrade upgrade(db);
    upgrade.upgradeTo200();
    // These two steps run again on purpose, to get the lines written when there is nothing left to
    // do.
    upgrade.UPDATE200_UpdateOptionTable();
    upgrade.UPDATE200_CreateDOLMReportTable();
    // The database object belongs to the fixture and outlives the local buffer, so the pointer has
    // to be withdrawn before the test returns.
    db.setOutputFile(nullptr);
    // The order of the lines also fixes the order of the steps. Each line ends in CR LF, so the
    // split leaves an empty last entry; the empty entry in the middle is a blank line written
    // before the company check.
    EXPECT_EQ(QString::fromLatin1(log.data()).split("\r\n"),
              (QStringList{"Company Date Data Created initialized", "Company Table Updated Successfully",
                           "Dolm Judgment area added", "FYN Judgment area added", "Options table updated successfully",
                           "Dolm Report area added", "Dolm Report Company area added", "Monthly FYN initialized",
                           "New company fields initialized", "New Options fields initialized", "",
                           "Checking Existing companies", "Acme updated", "Finished checking existing companies",
                           "Options table already updated", "Dolm Report area already present.", ""}));
}

TEST_F(SchemaUpgradeTest, FailuresRollBackAndKeepTheVersion)
{
    openOlder(olderschema::Layout::Base);
    ZRDSchemaUpgrade upgrade(db);
    // A table of the same name in another letter case blocks the step.
    ASSERT_TRUE(db.blnExecute("CREATE TABLE judgmentdolm (x INTEGER)"));
    // SQLite ignores case in table names and refuses the second table. The result is Failed and
    // not Present, so the step does not take the differently spelled table for its own.
    EXPECT_EQ(upgrade.UPDATE200_CreateJudgmentDOLMTable(), Step::Failed);
    // The second relation needs DOLMReport: nothing of the step stays.
    EXPECT_EQ(upgrade.UPDATE200_CreateDOLMReportCompanyTable(), Step::Failed);
    // The table must be gone although it was the second relation that failed: the step is undone
    // as a whole.
    EXPECT_FALSE(db.tableExists("DOLMReportCompany"));
    // A missing table is no success, and the generation is not complete.
    ASSERT_TRUE(db.blnExecute("DROP TABLE Options"));
    EXPECT_EQ(upgrade.UPDATE200_UpdateOptionTable(), Step::TableMissing);
    // The blocked table name and the dropped Options table are both still in place, so the chain
    // cannot complete and the version stays at 0.
    const auto to200 = upgrade.upgradeTo200();
    EXPECT_FALSE(to200.ok);
    EXPECT_EQ(db.userVersion(), 0);
    // Columns already there are skipped, the rest added.
    ASSERT_TRUE(db.blnExecute("CREATE TABLE Options (CompanyID INTEGER, strUserField1 TEXT)"));
    // The hand-made table already has strUserField1. Adding that column again would be an SQL
    // error, so Added shows that the step checks column by column.
    EXPECT_EQ(upgrade.UPDATE300_UpdateOptionsTable(), Step::Added);
    EXPECT_TRUE(db.columnExists("Options", "intUserField3Fmt"));
}

TEST_F(SchemaUpgradeTest, OlderFilesGetThePartsFixesOnTheColumnsTheyLackedAndNothingElse)
{
    // The older program kept every apostrophe of a text as the character
    // 255; a lookup name it stored as typed.
    const QString ff(QChar(0xFF));
    // One row per column whose value the upgrade may set, with the expected result for each
    // starting layout. Several rows of a table are joined with '|'.
    struct Fix
    {
        // A key of olderschema::contents, in the form Table.Column; user_version is a key of its
        // own.
        const char *column;
        QString base, partial, v200;
    };
    // The middle layout shows that fixes depend on single columns. It already has datLatestMData,
    // so prices and month date stay, but it lacks datDataCreated, which is filled from the data
    // date 2004-03-31. The apostrophe fixes apply to all three layouts.
    const Fix fixes[] = {
        {"user_version", "300", "300", "300"},
        {"Monthly.ClosingPrice", "0|0", "12.5|11.25", "12.5|11.25"},
        {"Company.datLatestMData", "2005-02-28 00:00:00", "2004-06-30 00:00:00", "2004-06-30 00:00:00"},
        {"Company.intLatestFYNFY", "0", "2003", "2003"},
        {"Company.intFYNGraphDisplay", "0", "0", "1"},
        {"Company.datDataCreated", "2004-03-31 00:00:00", "2004-03-31 00:00:00", "2001-01-01 00:00:00"},
        {"Options.sngFYNPEScaleFactor", "0", "0", "1.5"},
        {"Options.sngFYNRVScaleFactor", "0", "0", "3.5"},
        {"Company.strName", "O'Hara's Mills", "O'Hara's Mills", "O'Hara's Mills"},
        {"Company.strCity", "L'Aquila", "L'Aquila", "L'Aquila"},
        {"Notes.Notes", "Don't sell", "Don't sell", "Don't sell"},
        {"Comparison.Description", "Bob's pick", "Bob's pick", "Bob's pick"},
    };
    using L = olderschema::Layout;
    for (const L layout : {L::Base, L::Partial200, L::V200}) {
        // Adds the layout number to every failure message of this round.
        SCOPED_TRACE(int(layout));
        db.close();
        const QString path = dir.filePath(QStringLiteral("layout%1.db").arg(int(layout)));
        ASSERT_TRUE(olderschema::build(path, layout));
        ASSERT_TRUE(db.blnOpenDatabase(path));
        // The company below refers to sector 2, so the sectors have to be there first.
        ASSERT_TRUE(db.blnExecute("INSERT INTO Sector (SectorID, Sector) VALUES (1, 'General'), (2, ?)",
                                  {"Ha" + ff + " Holdings"}));
        ASSERT_TRUE(db.blnExecute("INSERT INTO Company (CompanyID, SectorID, strName, strCity, sngBeta, datLastFY, "
                                  "datLatestQData) VALUES (7, 2, ?, ?, 1.25, '2004-02-29 00:00:00', "
                                  "'2004-03-31 00:00:00')",
                                  {"O" + ff + "Hara" + ff + "s Mills", "L" + ff + "Aquila"}));
        // The base layout does not have these columns yet, so the statement would fail there.
        if (layout != L::Base) {
            ASSERT_TRUE(db.blnExecute(
                "UPDATE Company SET datLatestMData = '2004-06-30 00:00:00', intLatestFYNFY = 2003"));
        }
        ASSERT_TRUE(db.blnExecute("INSERT INTO Options (CompanyID, intUnit) VALUES (7, 2)"));
        if (layout == L::V200) {
            ASSERT_TRUE(db.blnExecute(
                "UPDATE Company SET intFYNGraphDisplay = 1, datDataCreated = '2001-01-01 00:00:00'"));
            // The price zone factor is missing from the table of fixes on purpose or not, it falls
            // under the unchanged values: 2.5 must come out as 2.5.
            ASSERT_TRUE(db.blnExecute("UPDATE Options SET sngFYNPEScaleFactor = 1.5, sngFYNPriceZoneScaleFactor = 2.5, "
                                      "sngFYNRVScaleFactor = 3.5"));
        }
        ASSERT_TRUE(db.blnExecute("INSERT INTO Monthly (CompanyID, Month, ClosingPrice) VALUES (7, 0, 12.5), "
                                  "(7, 1, 11.25)"));
        ASSERT_TRUE(db.blnExecute("INSERT INTO Yearly (CompanyID, Year, Sales, EPS) VALUES (7, 2003, 100, 1.5)"));
        // With a single slot instead of 24, no quarters may be added: the Quarterly columns are
        // not among the fixes, so their value lists must come out equal.
        ASSERT_TRUE(db.blnExecute("INSERT INTO Quarterly (CompanyID, Quarter, Year, EPS) VALUES (7, 0, 2004, 0.5)"));
        ASSERT_TRUE(db.blnExecute("INSERT INTO Notes (CompanyID, Notes) VALUES (7, ?)", {"Don" + ff + "t sell"}));
        ASSERT_TRUE(db.blnExecute("INSERT INTO Comparison (ComparisonID, Name, Description) VALUES (3, 'Mine', ?)",
                                  {"Bob" + ff + "s pick"}));
        // Must follow the last insert and precede the upgrade, as it is the yardstick for
        // everything not listed in the fixes.
        const QMap<QString, QStringList> before = olderschema::contents(db);

        ZRDSchemaUpgrade upgrade(db);
        const auto result = upgrade.upgradeToCurrent();
        ASSERT_TRUE(result.ok) << result.failures.join("; ").toStdString();
        EXPECT_EQ(db.userVersion(), zrdSchema::kCurrentVersion);
        const QMap<QString, QStringList> after = olderschema::contents(db);

        // The fixed columns hold what the fixes give a file of this layout...
        QSet<QString> fixed;
        for (const Fix &f : fixes) {
            fixed << f.column;
            const QString &expected = layout == L::Base ? f.base : layout == L::Partial200 ? f.partial : f.v200;
            // A missing column yields an empty text, which matches none of the expected values, so
            // a lost column fails too.
            EXPECT_EQ(after.value(f.column).join('|'), expected) << f.column;
        }
        // ...and every other value the file held is as it was, the lookup
        // name with its own character 255 included.
        for (auto it = before.constBegin(); it != before.constEnd(); ++it) {
            if (!fixed.contains(it.key())) {
                // The loop walks the old columns, so columns new in the upgrade are not compared,
                // while an old one that lost its values is caught.
                EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
            }
        }
        EXPECT_EQ(after.value("Sector.Sector").value(1), "Ha" + ff + " Holdings");

        // Once only: a text typed later with the character keeps it.
        ASSERT_TRUE(db.blnExecute("UPDATE Company SET strName = ?", {"Ha" + ff}));
        // The name now holds the character again. A second run must succeed and leave it alone,
        // since it can no longer be told from one the user typed.
        ASSERT_TRUE(upgrade.upgradeToCurrent().ok);
        EXPECT_EQ(rowsOf(db, "SELECT strName FROM Company"), QStringList{"Ha" + ff});
    }
}

// Needs no file: the function computes twelve years from four. Each new slot is one year before
// the slot four places earlier, so the pattern of the last four repeats, a year lower each time.
TEST(SchemaUpgradeQuarters, NewSlotYearsFollowTheLastFourSlots)
{
    struct Case
    {
        // The years of slots 20..23; expected holds those of slots 24..35.
        int y20, y21, y22, y23;
        QVector<int> expected;
    };
    // In the second case slot 23 is 2003, so slot 27 is 2002 and slot 31 is 2001, while the three
    // slots before each are a year later. The third case has the years that openOlder writes.
    const Case cases[] = {
        {2004, 2004, 2004, 2004, {2003, 2003, 2003, 2003, 2002, 2002, 2002, 2002, 2001, 2001, 2001, 2001}},
        {2004, 2004, 2004, 2003, {2003, 2003, 2003, 2002, 2002, 2002, 2002, 2001, 2001, 2001, 2001, 2000}},
        {1999, 1998, 1998, 1998, {1998, 1997, 1997, 1997, 1997, 1996, 1996, 1996, 1996, 1995, 1995, 1995}},
    };
    // The year of slot 23 differs in all three cases, so printing it is enough to tell which one
    // failed.
    for (const Case &c : cases)
        EXPECT_EQ(ZRDSchemaUpgrade::newQuarterYears(c.y20, c.y21, c.y22, c.y23), c.expected) << c.y23;
}

} // namespace
