/*
 * Loads price grid rows from a small test database, edits them as a user would, and checks what a
 * price run stores, logs and reports. Rows go from loadRows into ApplyPriceUpdates, which writes
 * the ticked ones and adds a line for each company it handles; its result then feeds logLines and
 * summaryText. The rows are a snapshot, so a change made to the database after loading is met
 * during the run. Further runs cover a cancel, libraries that refuse writes, and an open company
 * whose unsaved values take the place of the stored ones.
 */
#include "PriceApply.h"

#include "DamagedDatabase.h"
#include "TestFiles.h"
#include "Unwritable.h"
#include "PriceFile.h"
#include "PriceTestSupport.h"
#include "ZRDCompany.h"

#include <optional>

using namespace PriceGrid;

namespace {

class PriceApplyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The numbers after the symbol and exchange are price, date, 52 week high, 52 week low and
        // price/earnings ratio; later checks work from these.
        acme = db.add({"Acme", "ABC", "NYSE", 80, {2003, 6, 1}, 90, 70, 16});
        // Stored as typed: the apostrophe is the user's own.
        beta = db.add({QStringLiteral("Beta's Bakery and Biscuit Company"), "BRK.B", "", 50, {2003, 6, 1}, 60, 40, 10});
        gamma = db.add({"Gamma", "GHI", "", 10, {2003, 6, 1}, 12, 9, 5});
        delta = db.add({"Delta", "DEL", "", 20, {2003, 6, 1}, 25, 15, 8});
        // Rows come back ordered by name, so Delta stands before Gamma although it was added
        // later. Tests therefore look rows up by id.
        ASSERT_TRUE(loadRows(db.loader, nullptr, texts, rows));
        ASSERT_EQ(rows.size(), 4);
    }
    // Ids are compared as text because the grid holds strings. The result is -1 for a company that
    // is not in the grid, and price() uses it unchecked as an index, so its id must have been
    // loaded.
    int rowOf(qint32 id) const
    {
        for (int r = 0; r < rows.size(); ++r)
            if (rows[r].cells[colCompanyID] == QString::number(id))
                return r;
        return -1;
    }
    void price(qint32 id, const QString &price, bool tick = true)
    {
        rows[rowOf(id)].cells[colPrice] = price;
        rows[rowOf(id)].ticked = tick;
    }
    PriceDatabase db;
    AlertTexts texts;
    QVector<UpdateGridRow> rows;
    qint32 acme = 0, beta = 0, gamma = 0, delta = 0;
    // A fixed clock, passed into the run and the log, keeps the expected dates independent of the
    // day the tests run.
    const QDateTime today{QDate(2026, 12, 17), QTime(9, 0)};
};

TEST_F(PriceApplyTest, RunStoresTickedRowsAndWritesTheLog)
{
    // The grid shows the stored names with their apostrophe, by name.
    EXPECT_EQ(rows[0].cells[colCompany], "Acme");
    EXPECT_EQ(rows[1].cells[colCompany], "Beta's Bakery and Biscuit Company");
    EXPECT_EQ(rows[1].cells[colDate], "01-Jun-2003");

    price(acme, "100.000");
    // This high is below the new price of 100, so the run has to raise it; 95 must not reach the
    // database.
    rows[rowOf(acme)].cells[colHigh] = "95.000";
    price(beta, "55");
    rows[rowOf(beta)].cells[colDate].clear(); // emptied: today
    price(gamma, "-4");                        // refused, logged as not updated
    // Deleted after the rows were loaded, so the grid still offers a company that no longer has a
    // record.
    db.loader.Access_Delete(delta);
    price(delta, "21");                        // gone from the database

    QStringList rowLines;
    const PriceApply::RunResult result = PriceApply::ApplyPriceUpdates(rows, db.loader, nullptr, today, rowLines);
    // Refused and missing companies count as selected: four ticked, two stored.
    EXPECT_EQ(result.selected, 4);
    EXPECT_EQ(result.updated, 2);
    EXPECT_EQ(rowLines, (QStringList{"Acme - updated", "Beta's Bakery and Biscuit Company - updated",
                                     "Delta - not updated", "Gamma - not updated"}));

    EXPECT_FLOAT_EQ(db.value(acme, "sngCurPrice").toFloat(), 100);
    EXPECT_FLOAT_EQ(db.value(acme, "sngHighPrice52W").toFloat(), 100); // widened to the price
    // The ratio moves with the price: 16 * 100 / 80 = 20.
    EXPECT_FLOAT_EQ(db.value(acme, "sngCurPE").toFloat(), 20);
    EXPECT_TRUE(db.value(beta, "datDataUpdated").toString().startsWith("2026-12-17"));
    // The refused price leaves the whole record alone, so Gamma keeps both its price of 10 and its
    // ratio of 5.
    EXPECT_FLOAT_EQ(db.value(gamma, "sngCurPrice").toFloat(), 10);
    EXPECT_FLOAT_EQ(db.value(gamma, "sngCurPE").toFloat(), 5);

    // The table is read from the database after the run, not from the grid: Delta is missing and
    // Gamma shows its old figures.
    const QStringList table = PriceApply::WriteUpdateLogTable(db.loader, texts);
    const QStringList log = PriceApply::logLines("Update Company Prices", today, rowLines, table, result);
    // The company column is 25 characters wide, which cuts the name after "Biscuit". Acme gets its
    // alert because its price equals the raised high; Beta's 55 lies between 40 and 60 and gets
    // none.
    const QStringList expected{
        "Update Company Prices Thursday, December 17, 2026",
        "",
        "",
        "Acme - updated",
        "Beta's Bakery and Biscuit Company - updated",
        "Delta - not updated",
        "Gamma - not updated",
        "",
        "",
        "",
        "Company                   Symbol  Exchange   Updated         Price   52W High    52W Low  Alert                    ",
        "",
        "Acme                      ABC     NYSE       01-Jun-03     100.000    100.000     70.000  New 52 week high price   ",
        "Beta's Bakery and Biscuit BRK.B              17-Dec-26      55.000     60.000     40.000                           ",
        "Gamma                     GHI                01-Jun-03      10.000     12.000      9.000                           ",
        "",
        "",
        "4 companies selected to update",
        "2 companies updated.",
        "",
        ""};
    // The size is expected rather than asserted, and the loop stops at the shorter list, so a
    // missing line still shows where the logs part.
    EXPECT_EQ(log.size(), expected.size());
    for (int i = 0; i < qMin(log.size(), expected.size()); ++i)
        EXPECT_EQ(log[i], expected[i]) << "line " << i;
    EXPECT_EQ(PriceApply::summaryText(result),
              "Update complete!\r\n\r\n4 companies selected to update\r\n2 companies updated.\r\n\r\n"
              "Would you like to review the details?");
}

TEST_F(PriceApplyTest, CancelLogsTheRowInHandAndStopsThere)
{
    for (qint32 id : {acme, beta, gamma, delta})
        price(id, "33");
    QStringList rowLines;
    int asked = 0;
    PriceApply::RunHooks hooks;
    // Answers yes the second time it is asked. Beta, the second row, is still stored and logged,
    // so a cancel takes effect after the row in hand; Delta and Gamma are neither counted nor
    // logged.
    hooks.cancelled = [&asked]() { return ++asked == 2; };
    const PriceApply::RunResult result = PriceApply::ApplyPriceUpdates(rows, db.loader, nullptr, today, rowLines, hooks);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.selected, 2);
    EXPECT_EQ(result.updated, 2);
    EXPECT_EQ(rowLines, (QStringList{"Acme - updated", "Beta's Bakery and Biscuit Company - updated"}));
    EXPECT_FLOAT_EQ(db.value(beta, "sngCurPrice").toFloat(), 33);
    EXPECT_FLOAT_EQ(db.value(delta, "sngCurPrice").toFloat(), 20);
}

// A library that takes no writes ends the run at its first price with the
// reason every road gives, in the summary and the log: not "0 companies
// updated" with no word of why. Damage the first write's own check finds
// counts as well as a file opened read-only, and as a write SQLite itself
// refuses as read-only (here by the connection's query_only setting) on a
// library that opened writable.
TEST_F(PriceApplyTest, ALibraryThatTakesNoPricesEndsTheRunWithItsReason)
{
    enum class Library { DamageFoundByTheWrite, ReadOnly, ReadOnlyFoundByTheWrite };
    for (const Library library : {Library::DamageFoundByTheWrite, Library::ReadOnly, Library::ReadOnlyFoundByTheWrite}) {
        SCOPED_TRACE(library == Library::ReadOnly                  ? "read-only"
                     : library == Library::ReadOnlyFoundByTheWrite ? "found read-only by the write"
                                                                   : "damaged");
        // Each kind gets its own database, because the file is closed and then altered or locked.
        PriceDatabase other;
        const qint32 first = other.add({"Acme", "ABC", "NYSE", 80, {2003, 6, 1}, 90, 70, 16});
        other.add({"Beta", "BET", "", 50, {2003, 6, 1}, 60, 40, 10});
        // Pages left free, where only the whole-file check looks.
        ASSERT_TRUE(other.loader.database().blnExecute(QStringLiteral("CREATE TABLE Bulk (x)")));
        // The large blob takes up many pages, about 49 at 4096 bytes each, and dropping the table
        // moves them to the free list that damageFreeList works on.
        ASSERT_TRUE(other.loader.database().blnExecute(QStringLiteral("INSERT INTO Bulk VALUES (randomblob(200000))")));
        ASSERT_TRUE(other.loader.database().blnExecute(QStringLiteral("DROP TABLE Bulk")));
        const QString path = other.loader.database().databaseFile();
        // The file has to be closed before it is changed from outside the connection.
        other.loader.Access_CloseDatabase();
        // The optional lets the guard be created for one kind and still last until the end of this
        // pass, through the run and the final comparison.
        std::optional<Unwritable> unwritable;
        if (library == Library::ReadOnly) {
            unwritable.emplace(path);
            if (!unwritable->done())
                GTEST_SKIP() << "no way to make the file read-only here";
        } else if (library == Library::DamageFoundByTheWrite) {
            ASSERT_TRUE(damageFreeList(path));
        }
        // Taken after any damage was done, so the comparison at the end covers the run alone.
        const QByteArray before = readTestFile(path);
        // The deferred content check lets the damaged file open, leaving the damage for the first
        // write to find.
        ASSERT_TRUE(other.loader.Access_blnOpenDatabase(path, ZRDDB::OpenMode::MustExist, ZRDDB::ContentCheck::Deferred));
        if (library == Library::ReadOnlyFoundByTheWrite) {
            ASSERT_TRUE(other.loader.database().writeRefusal().isEmpty());
            // query_only belongs to the connection, so it is set after opening, once the library
            // has been seen to report no refusal.
            ASSERT_TRUE(other.loader.database().blnExecute(QStringLiteral("PRAGMA query_only=1")));
        }
        QVector<UpdateGridRow> grid;
        ASSERT_TRUE(loadRows(other.loader, nullptr, texts, grid));
        ASSERT_EQ(grid.size(), 2);
        for (UpdateGridRow &row : grid) {
            row.ticked = true;
            row.cells[colPrice] = QStringLiteral("99");
        }

        QStringList rowLines;
        const PriceApply::RunResult result = PriceApply::ApplyPriceUpdates(grid, other.loader, nullptr, today, rowLines);
        // The two read-only kinds differ in the words in brackets: one was known when the file was
        // opened, the other came from the failed write.
        const QString refusal =
            library == Library::ReadOnly
                ? QStringLiteral("The database cannot be changed: it is read-only (no permission to write the file: ")
                      + path + QStringLiteral(").")
            : library == Library::ReadOnlyFoundByTheWrite
                ? QStringLiteral("The database cannot be changed: it is read-only (the file cannot be written: ") + path
                      + QStringLiteral(").")
                : QStringLiteral("The database cannot be changed: it is damaged (") + path + QStringLiteral(").");
        EXPECT_TRUE(result.refused);
        EXPECT_EQ(result.failure, refusal);
        EXPECT_EQ(result.updated, 0);
        // The run ends at the first price, yet both companies are logged and counted as selected.
        // A cancelled run, by contrast, leaves out the rows it did not reach.
        EXPECT_EQ(rowLines, (QStringList{"Acme - not updated", "Beta - not updated"}));
        EXPECT_EQ(PriceApply::summaryText(result),
                  QStringLiteral("Update complete!\r\n\r\n2 companies selected to update\r\n0 companies updated.\r\n"
                                 "\r\nThe update stopped: ")
                      + refusal + QStringLiteral("\r\n\r\nWould you like to review the details?"));
        const QStringList log = PriceApply::logLines("Update Company Prices", today, rowLines, {}, result);
        EXPECT_TRUE(log.contains(QStringLiteral("The update stopped: ") + refusal)) << log.join('|').toStdString();
        EXPECT_FLOAT_EQ(other.value(first, "sngCurPrice").toFloat(), 80);
        other.loader.Access_CloseDatabase();
        // Compared after closing, when nothing is still waiting to be written. EXPECT_TRUE keeps a
        // failure from printing the whole file.
        EXPECT_TRUE(readTestFile(path) == before);
    }
}

TEST_F(PriceApplyTest, OpenCompanyShowsItsOwnStateAndTakesWhatIsWritten)
{
    ZRDCompany open;
    open.lngCompanyID = acme;
    open.strSymbol = "ABC";
    open.sngCurPrice = 85; // typed but not saved yet
    open.sngCurPE = 17;
    open.sngHighPrice52W = 90;
    open.sngLowPrice52W = 70;
    open.datDataUpdated = QDateTime(QDate(2003, 6, 20), QTime(0, 0));
    // Loads the grid again with the open company, whose 85 and 20 June replace the stored 80 and 1
    // June in its row.
    ASSERT_TRUE(loadRows(db.loader, &open, texts, rows));
    EXPECT_EQ(rows[rowOf(acme)].cells[colPrice], "85.000");
    EXPECT_EQ(rows[rowOf(acme)].cells[colDate], "20-Jun-2003");

    price(acme, "102");
    QStringList rowLines;
    const PriceApply::RunResult result = PriceApply::ApplyPriceUpdates(rows, db.loader, &open, today, rowLines);
    EXPECT_TRUE(result.openCompanyChanged);
    EXPECT_FLOAT_EQ(open.sngCurPrice, 102);
    EXPECT_FLOAT_EQ(open.sngHighPrice52W, 102);
    // Scaled from the open company's own figures, not the stored ones: 17 * 102 / 85 = 20.4.
    EXPECT_FLOAT_EQ(open.sngCurPE, 17 * 102.0f / 85);
    // The date cell was left as loaded, so the company keeps that date; today is filled in when
    // the cell is empty.
    EXPECT_EQ(open.datDataUpdated.date(), QDate(2003, 6, 20));
}

} // namespace
