// Restoring a database of the older product: its data migrated into the
// program's database.

#include "DatabaseMaintenance.h"
#include "ZRDUpgrade.h"

#include "OlderProductFixture.h"
#include "OlderSchemaFixture.h"
#include "QtPrinters.h"
#include "zrdSchema.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

using olderschema::rowsOf;

namespace {

// Each test gets its own temporary directory with a live database of the current schema, held open
// in db while prepareRestore works from an older product's file beside it. The tests read the
// prepared workFile through a second ZRDDB and use db to see that the live data stayed as it was.
class MigrationTest : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can rely on live being
    // open and filled. The two 'Mine' rows are markers: the Company row must still be in the live
    // file afterwards, and the Comparison row must not turn up in the migrated one.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        live = dir.filePath("Tessel.db");
        ASSERT_TRUE(db.blnOpenDatabase(live, ZRDDB::OpenMode::CreateIfMissing));
        ASSERT_TRUE(zrdSchema::createSchema(db));
        ASSERT_TRUE(db.blnExecute("INSERT INTO Company (strName) VALUES ('Mine')"));
        ASSERT_TRUE(db.blnExecute("INSERT INTO Comparison (Name) VALUES ('Mine')"));
    }

    // First row of a query on the live database, or an empty string when there is no row.
    QString one(const QString &sql) { return rowsOf(db, sql).value(0); }

    // Declared before db, so it is destroyed after it: members go in reverse order, and the
    // directory outlives the database object that has a file in it.
    QTemporaryDir dir;
    QString live;
    ZRDDB db;
};

TEST_F(MigrationTest, OlderProductIsMigratedIntoACopyOfTheLiveDatabase)
{
    const QString source = dir.filePath("old.mdb");
    ASSERT_TRUE(olderproduct::build(source));
    QStringList notes;
    const RestorePreparation p = prepareRestore(source, live, &db, &notes);
    ASSERT_EQ(p.verdict, RestorePreparation::Verdict::Ready) << p.reason.toStdString();
    EXPECT_EQ(p.layout, ZRDUpgrade::kOlderLayout);
    EXPECT_EQ(one("SELECT strName FROM Company"), "Mine"); // the live file is untouched

    ZRDDB m;
    ASSERT_TRUE(m.blnOpenDatabase(p.workFile));
    // The file ends at the schema of a new database (no working columns).
    {
        // The reference schema is created here rather than written out, so this check follows
        // createSchema when the schema changes.
        ZRDDB fresh;
        ASSERT_TRUE(fresh.blnOpenDatabase(dir.filePath("fresh.db"), ZRDDB::OpenMode::CreateIfMissing));
        ASSERT_TRUE(zrdSchema::createSchema(fresh));
        EXPECT_EQ(olderschema::describe(m), olderschema::describe(fresh));
    }
    // The live file has a Comparison row 'Mine'; the work file must hold none of it, only what
    // came from the source.
    EXPECT_EQ(rowsOf(m, "SELECT Name FROM Comparison"), QStringList());
    EXPECT_EQ(rowsOf(m, "SELECT CurrencyName FROM Currency"), QStringList{"USA"});
    EXPECT_EQ(rowsOf(m, "SELECT Exchange FROM Exchange"), (QStringList{"NYSE", "NYSE"}));
    EXPECT_EQ(rowsOf(m, "SELECT Industry FROM Industry"), QStringList{"Men's wear"});

    // The company, field by field.
    EXPECT_EQ(rowsOf(m, "SELECT strName FROM Company ORDER BY CompanyID"), (QStringList{"O'Brien Co", "Blank"}));
    // Looked up by symbol, so the checks below don't depend on the CompanyID the migration gives
    // the company.
    const QString id = rowsOf(m, "SELECT CompanyID FROM Company WHERE strSymbol = 'OBC'").value(0);
    // rowsOf joins the columns of a row with '|'. The null test is made in SQL, so the 1 in the
    // sixth field means that sngCurPE has no value.
    EXPECT_EQ(rowsOf(m, "SELECT strAddress1, strCity, strPhoneNumber, strSPFinRating, sngCurPrice, sngCurPE IS NULL, "
                        "sngCSO, intLastFY, sngTaxRate FROM Company WHERE CompanyID = " + id),
              QStringList{"1 Main St|Springfield|555-1234|A+|10.5|1|1000|2004|35"});
    // Both exchanges are called NYSE, so a name could not tell which one the company points to.
    // The ID is compared with the highest one instead, and the 1 in the second field means that
    // they match.
    EXPECT_EQ(rowsOf(m, "SELECT (SELECT Sector FROM Sector s WHERE s.SectorID = c.SectorID), "
                        "(SELECT ExchangeID FROM Exchange e WHERE e.ExchangeID = c.ExchangeID) = "
                        "(SELECT max(ExchangeID) FROM Exchange), "
                        "(SELECT DataSource FROM DataSource d WHERE d.DataSourceID = c.DataSourceID), "
                        "sngInstHoldings, sngInsideOwnership FROM Company c WHERE CompanyID = " + id),
              QStringList{"Tech|1|Mine|2500|0.125"});
    EXPECT_EQ(rowsOf(m, "SELECT datLastFY, datLatestQEnding, datLatestQData, datLatestMData FROM Company "
                        "WHERE CompanyID = " + id),
              QStringList{"2004-06-30 00:00:00|2004-12-31 00:00:00|2004-12-31 00:00:00|2005-12-30 00:00:00"});
    EXPECT_EQ(rowsOf(m, "SELECT strAddress1, sngInstHoldings FROM Company WHERE strName = 'Blank'"),
              QStringList{"|2500000"});

    EXPECT_EQ(rowsOf(m, "SELECT Notes FROM Notes"), QStringList{"It's fine\nreally"});
    EXPECT_EQ(rowsOf(m, "SELECT Name, Owner, AccountNumber FROM Portfolio"), QStringList{"Smith|Anne|12345"});
    // BuyDate is expected as a bare date, while the Company dates above carry a midnight time. The
    // comparison is of text, so the format counts.
    EXPECT_EQ(rowsOf(m, "SELECT Shares, BuyDate, PurchasePrice, CurrencyID FROM PortfolioSecurity"),
              QStringList{"100|2003-01-02|12.5|0"});

    // Period rows, in their order; the tax rate as the program keeps it.
    EXPECT_EQ(rowsOf(m, "SELECT group_concat(Year, ',') FROM (SELECT Year FROM Yearly ORDER BY YearlyID)"),
              QStringList{"2004,2003,2002,2001,2000,1999,1998,1997,1996,1995"});
    // The tax rate follows from the two incomes: (12 - 22) / 12 * 100 = -83.3333. Rounding to four
    // places keeps floating-point noise out of the comparison.
    EXPECT_EQ(rowsOf(m, "SELECT Sales, PretaxIncome, NetIncome, round(TaxRate, 4), HighPrice, CSO, round(BookValue, 4) "
                        "FROM Yearly ORDER BY YearlyID LIMIT 1"),
              QStringList{"2|12|22|-83.3333|42|92|0.3478"});
    EXPECT_EQ(rowsOf(m, "SELECT count(*) FROM Quarterly"), QStringList{"36"});
    // Quarter 0 is the newest, and the years fit 2004 minus Quarter / 4 in whole numbers: 27 / 4
    // is 6, giving 1998. The first and last quarters, 0 and 35, have rows even though their
    // figures are empty.
    EXPECT_EQ(rowsOf(m, "SELECT Quarter, Year, EPS, Sales, PretaxIncome, NetIncome FROM Quarterly "
                        "WHERE Quarter IN (0, 4, 27, 35) ORDER BY Quarter"),
              (QStringList{"0|2004||||", "4|2003|25|49|73|97", "27|1998|2|26|50|74", "35|1996||||"}));
    EXPECT_EQ(rowsOf(m, "SELECT count(*), min(ClosingPrice), max(ClosingPrice) FROM Monthly"),
              QStringList{"72|98|169"});
    // Count, minimum and maximum would be the same with the months reversed; this pins the order,
    // with the highest price at month 0.
    EXPECT_EQ(rowsOf(m, "SELECT ClosingPrice FROM Monthly WHERE Month = 0 AND CompanyID = " + id), QStringList{"169"});

    // Judgments: five guide years always, the strike mask bit by bit, the
    // selected low price with the selected high price.
    EXPECT_EQ(rowsOf(m, "SELECT sngEPSProjLabel1X, sngFactorPrice52W, strYearStrike FROM JudgmentGraph WHERE "
                        "CompanyID = " + id),
              QStringList{"100|1.5|1010000000"});
    EXPECT_EQ(rowsOf(m, "SELECT strTrendROE, strTrendPTI, strTrendDebt2Eq, sngAvgPEHigh, sngProjAvgLowPrice, "
                        "sngProjPriceLow, sngEstHighPrice, strPart2Strike FROM JudgmentAnalysis WHERE CompanyID = " + id),
              QStringList{"UP|VARYING||25|0|7|20|0"});
    // Year 2 has only a HiPE, and its other fields are 0 rather than empty, as are all the fields
    // of years 1, 3 and 4.
    EXPECT_EQ(rowsOf(m, "SELECT Year, HiPE, LowPE, BuyBelow, SellAbove FROM JudgmentFYN WHERE CompanyID = " + id +
                        " ORDER BY Year"),
              (QStringList{"0|30|20|10|40", "1|0|0|0|0", "2|18|0|0|0", "3|0|0|0|0", "4|0|0|0|0"}));

    // What could not come over is told.
    EXPECT_TRUE(notes.filter("No year end").size() == 1) << notes.join("\n").toStdString();
    // These ask only for at least one note containing the text, case-sensitively, so the wording
    // around it may change. The last one is met by either of its two words.
    EXPECT_FALSE(notes.filter("note").isEmpty());
    EXPECT_FALSE(notes.filter("Portfolio 2").isEmpty());
    EXPECT_FALSE(notes.filter("TOOLONG").isEmpty() && notes.filter("currency").isEmpty());
}

TEST_F(MigrationTest, TextsOfTheOlderProductGetTheirApostrophesBack)
{
    // The older product kept an apostrophe of a text as the character 255;
    // a lookup name it kept as typed.
    const QString ff(QChar(0xFF));
    const QString source = dir.filePath("old.mdb");
    ASSERT_TRUE(olderproduct::build(source));
    {
        // The block ends the life of this connection before prepareRestore reads the changed file.
        // Despite its .mdb name, the file opens through ZRDDB like the others.
        ZRDDB old;
        ASSERT_TRUE(old.blnOpenDatabase(source));
        ASSERT_TRUE(old.blnExecute("UPDATE Company SET CoName = ?, City = ? WHERE CompanyID = 5",
                                   {"O" + ff + "Brien Co", "L" + ff + "Aquila"}));
        ASSERT_TRUE(old.blnExecute("UPDATE Notes SET Notes = ? WHERE CompanyID = 5", {"It" + ff + "s fine"}));
        ASSERT_TRUE(old.blnExecute("UPDATE Sector SET Sector = ? WHERE SectorID = 10", {"Ha" + ff}));
    }
    const RestorePreparation p = prepareRestore(source, live, &db);
    ASSERT_EQ(p.verdict, RestorePreparation::Verdict::Ready) << p.reason.toStdString();
    ZRDDB m;
    ASSERT_TRUE(m.blnOpenDatabase(p.workFile));
    EXPECT_EQ(rowsOf(m, "SELECT strName, strCity FROM Company WHERE strSymbol = 'OBC'"),
              QStringList{"O'Brien Co|L'Aquila"});
    EXPECT_EQ(rowsOf(m, "SELECT Notes FROM Notes"), QStringList{"It's fine"});
    // The counterpart to the checks above: in a lookup name, character 255 is data and must come
    // through unchanged.
    EXPECT_EQ(rowsOf(m, "SELECT Sector FROM Sector"), QStringList{"Ha" + ff});
    // A Ready result leaves the work file to the caller, so the test closes its connection and
    // then deletes the file.
    m.close();
    ZRDDB::removeDatabaseFile(p.workFile);
}

TEST_F(MigrationTest, AFailedStepLeavesNothingBehind)
{
    const QString source = dir.filePath("old.mdb");
    // With false, the fixture builds a source whose migration is expected to fail at the quarterly
    // data.
    ASSERT_TRUE(olderproduct::build(source, false));
    const RestorePreparation p = prepareRestore(source, live, &db);
    EXPECT_EQ(p.verdict, RestorePreparation::Verdict::Failed);
    EXPECT_TRUE(p.reason.contains("quarterly")) << p.reason.toStdString();
    EXPECT_FALSE(QFileInfo::exists(p.workFile));
    EXPECT_EQ(one("SELECT strName FROM Company"), "Mine");
}

TEST(MigrationValues, StrikeMasksAndTrendWords)
{
    // Bit 0 is the leftmost character: 5 is 1 + 4, so the first and third are set. For masks over
    // ten bits, the expected texts match the ten highest binary digits, not the ten lowest: 1025
    // is 10000000001, its leading ten digits are 1000000000, and reversed they read 0000000001.
    const std::pair<qint32, const char *> masks[] = {{0, "0000000000"},    {5, "1010000000"},
                                                     {511, "1111111110"},  {512, "0000000001"},
                                                     {640, "0000000101"},  {1023, "1111111111"},
                                                     {1024, "0000000001"}, {1536, "0000000011"},
                                                     {1025, "0000000001"}, {0x7FFFFFFF, "1111111111"}};
    for (const auto &[mask, expected] : masks)
        EXPECT_EQ(ZRDUpgrade::StrikeMaskToText(mask), QString::fromLatin1(expected)) << mask;
    // Repeating a sign changes nothing, and both signs together give VARYING in either order. The
    // last three inputs, among them a word that is already converted, give an empty text.
    const std::pair<const char *, const char *> words[] = {{"+", "UP"},      {"++", "UP"},  {"-", "DOWN"},
                                                           {"--", "DOWN"},   {"+-", "VARYING"}, {"-+", "VARYING"},
                                                           {"+++ +", ""},    {"UP", ""},    {"", ""}};
    for (const auto &[signs, word] : words)
        EXPECT_EQ(ZRDUpgrade::TrendSignsToWord(QString::fromLatin1(signs)), QString::fromLatin1(word)) << signs;
}

} // namespace
